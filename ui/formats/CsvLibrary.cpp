// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/CsvLibrary.h"

#include <stdexcept>

namespace {
// Keeps the program's single choice of where libcsv's functions come from; asking before
// UseCsvLibrary throws instead of calling through null.
TCsvLibrarySource ChosenSource = nullptr;
} // namespace

void UseCsvLibrary(TCsvLibrarySource source) { ChosenSource = source; }

const TCsvLibrary& CsvLibrary() {
    if (ChosenSource == nullptr) {
        throw std::logic_error("The program chose no CSV library (UseCsvLibrary)");
    }
    return ChosenSource();
}
