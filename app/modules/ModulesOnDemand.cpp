// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli's choice: the collator and the exact sums from modules of the program, each opened at
// its first use, so that a run that sorts nothing (show, create, import, explain, every --json and
// --csv) loads no ICU and one that needs no exact sums (every command but explain) loads no GMP.
#include "logic/NameOrder.h"
#include "modules/CollationModule.h"
#include "modules/ExactSumsModule.h"
#include "modules/LibraryChoice.h"
#include "modules/ModuleOnDemand.h"

namespace {

int CompareNamesInModule(std::string_view a, std::string_view b) {
    // The collator inside lives until the program ends.
    static const auto compare = ModuleFunction<decltype(&kestova_compare_names)>(
        CollationModuleFile, CollationModuleEntry, "The names cannot be sorted");
    return compare(a.data(), a.size(), b.data(), b.size());
}

std::unique_ptr<IExactSums> ExactSumsInModule() {
    static const auto make = ModuleFunction<decltype(&kestova_new_exact_sums)>(
        ExactSumsModuleFile, ExactSumsModuleEntry, "The return limits cannot be worked out");
    return std::unique_ptr<IExactSums>(make());
}

} // namespace

void UseModulesOnDemand() {
    UseNameOrder(&CompareNamesInModule);
    UseExactSums(&ExactSumsInModule);
}
