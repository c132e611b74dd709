// SPDX-License-Identifier: GPL-3.0-or-later
// kestova-cli's choice: the collator, the exact sums and the OFX reader from modules of the
// program and libcsv from the system, each opened at its first use, so that a run that sorts
// nothing (show, create, import, explain, every --json and --csv) loads no ICU, one that needs no
// exact sums (every command but explain) loads no GMP, one that reads no statement loads neither
// libofx nor OpenSP, and one that reads no table (every command but import and holdings) no libcsv.
#include "formats/CsvLibrary.h"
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

// libcsv's soname, as Debian's libcsv3 installs it (the package depends on it through the window
// program, which links it).
constexpr const char* CsvSoname = "libcsv.so.3";

template <class TFunction>
void Take(TFunction& function, const char* name) {
    function = reinterpret_cast<TFunction>(LibraryEntry(CsvSoname, name, "The table cannot be read"));
}

const TCsvLibrary& CsvLibraryOpened() {
    static const TCsvLibrary opened = [] {
        TCsvLibrary functions{};
        Take(functions.Init, "csv_init");
        Take(functions.SetDelimiter, "csv_set_delim");
        Take(functions.Parse, "csv_parse");
        Take(functions.Error, "csv_error");
        Take(functions.BufferSize, "csv_get_buffer_size");
        Take(functions.Finish, "csv_fini");
        Take(functions.Free, "csv_free");
        return functions;
    }();
    return opened;
}

} // namespace

void UseModulesOnDemand() {
    UseCsvLibrary(&CsvLibraryOpened);
    UseNameOrder(&CompareNamesInModule);
    UseExactSums(&ExactSumsInModule);
    UseOfxReader(&ReadOfxInModule);
}
