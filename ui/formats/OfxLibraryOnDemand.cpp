// SPDX-License-Identifier: GPL-3.0-or-later
// ReadOfxFile for kestova-cli: the OFX module is opened at the first statement, so that a run that
// reads none loads neither libofx nor OpenSP.
#include "formats/OfxLibraryModule.h"
#include "logic/ModuleOnDemand.h"

TOfxReading ReadOfxFile(const char* path) {
    static const auto read =
        ModuleFunction<decltype(&kestova_read_ofx_file)>(OfxModuleFile, OfxModuleEntry, "The statement cannot be read");
    TOfxReading reading;
    read(path, &reading);
    return reading;
}
