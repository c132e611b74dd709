// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/NameOrder.h"

#include <stdexcept>

namespace {
// Keeps one comparison function for the whole process, which UseNameOrder sets and CompareNames
// calls; until then comparing throws, with no fallback order.
TNameComparison ChosenComparison = nullptr;
} // namespace

void UseNameOrder(TNameComparison compare) { ChosenComparison = compare; }

int CompareNames(std::string_view a, std::string_view b) {
    if (ChosenComparison == nullptr) {
        throw std::logic_error("The program chose no order of names (UseNameOrder)");
    }
    return ChosenComparison(a, b);
}
