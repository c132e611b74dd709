// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/ExactSums.h"

#include <stdexcept>

namespace {
// Holds the one maker that NewExactSums calls, null until UseExactSums sets it; a later call
// replaces it.
TExactSumsMaker ChosenMaker = nullptr;
} // namespace

void UseExactSums(TExactSumsMaker maker) { ChosenMaker = maker; }

std::unique_ptr<IExactSums> NewExactSums() {
    if (ChosenMaker == nullptr) {
        throw std::logic_error("The program chose no exact sums (UseExactSums)");
    }
    return ChosenMaker();
}
