// SPDX-License-Identifier: GPL-3.0-or-later
// ReadOfxFile for a kestova-cli linked as a static program: Debian ships OpenSP, under libofx, as a
// shared library only, so such a program reads tables of positions but no OFX statement.
#include <stdexcept>

#include "formats/OfxLibrary.h"

TOfxReading ReadOfxFile(const char* /*path*/) {
    throw std::runtime_error(
        "The statement cannot be read: this kestova-cli is a static program without the "
        "OFX reader; export the positions as a table (CSV), or use the window program");
}
