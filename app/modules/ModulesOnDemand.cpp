// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli's choice: the collator, the exact sums and the OFX reader from modules of the
// program, each opened at its first use, so that a run that sorts nothing (show, create, import,
// explain, every --json and --csv) loads no ICU, one that needs no exact sums (every command but
// explain) loads no GMP, and one that reads no statement loads neither libofx nor OpenSP.
#include "logic/NameOrder.h"
#include "modules/CollationModule.h"
#include "modules/ExactSumsModule.h"
#include "modules/LibraryChoice.h"
#include "modules/ModuleOnDemand.h"
#include "modules/OfxModule.h"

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

TOfxReading ReadOfxInModule(const char* path) {
    static const auto read =
        ModuleFunction<decltype(&kestova_read_ofx_file)>(OfxModuleFile, OfxModuleEntry, "The statement cannot be read");
    TOfxReading reading;
    read(path, &reading);
    return reading;
}

} // namespace

void UseModulesOnDemand() {
    UseNameOrder(&CompareNamesInModule);
    UseExactSums(&ExactSumsInModule);
    UseOfxReader(&ReadOfxInModule);
}
