// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>

#include "formats/OfxLibrary.h"

namespace {
// Holds the one reader of the whole process: UseOfxReader has to set it before ReadOfxFile hands
// it a path, since without a reader ReadOfxFile throws.
TOfxReader ChosenReader = nullptr;
} // namespace

void UseOfxReader(TOfxReader reader) { ChosenReader = reader; }

TOfxReading ReadOfxFile(const char* path) {
    if (ChosenReader == nullptr) {
        throw std::runtime_error(
            "The statement cannot be read: this kestova-cli is a static program without the "
            "OFX reader; export the positions as a table (CSV), or use the window program");
    }
    return ChosenReader(path);
}
