// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/OfxLibrary.h"
#include "modules/LibraryChoice.h"

// Adds the libofx reader to the three choices that the static set registers.
void UseLibrariesInProcess() {
    UseLibrariesLinkedStatically();
    UseOfxReader(&ReadOfxWithLibofx);
}
