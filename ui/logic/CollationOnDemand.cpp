// SPDX-License-Identifier: GPL-3.0-or-later
// CompareNames for kestova-cli: the collation module is opened at the first comparison, so that
// a run that sorts nothing (show, create, import, explain, every --json and --csv) loads no ICU.
#include "logic/Collation.h"
#include "logic/CollationModule.h"
#include "logic/ModuleOnDemand.h"

int CompareNames(std::string_view a, std::string_view b) {
    // The collator inside lives until the program ends.
    static const auto compare = ModuleFunction<decltype(&kestova_compare_names)>(
        CollationModuleFile, CollationModuleEntry, "The names cannot be sorted");
    return compare(a.data(), a.size(), b.data(), b.size());
}
