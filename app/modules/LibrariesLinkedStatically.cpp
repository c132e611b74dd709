// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/CsvLibrary.h"
#include "logic/Collation.h"
#include "logic/NameOrder.h"
#include "modules/LibraryChoice.h"
#include "optimizer/GmpSums.h"

// Hands over function addresses without calling them here, and leaves the choice of statement
// reader untouched.
void UseLibrariesLinkedStatically() {
    UseNameOrder(&CompareWithCollator);
    UseExactSums(&NewGmpSums);
    UseCsvLibrary(&LinkedCsvLibrary);
}
