// SPDX-License-Identifier: GPL-3.0-or-later
// NewExactSums for kestova-cli: the exact-sum module is opened at the first call, so that a run
// that needs no exact sums (every command but explain) loads no GMP.
#include "logic/ExactSumsModule.h"
#include "logic/ModuleOnDemand.h"

std::unique_ptr<IExactSums> NewExactSums() {
    static const auto make = ModuleFunction<decltype(&kestova_new_exact_sums)>(
        ExactSumsModuleFile, ExactSumsModuleEntry, "The return limits cannot be worked out");
    return std::unique_ptr<IExactSums>(make());
}
