// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/OfxModule.h"

// Assigns the result through the pointer, so *reading must already be a constructed object.
extern "C" __attribute__((visibility("default"))) void kestova_read_ofx_file(const char* path, TOfxReading* reading) {
    *reading = ReadOfxWithLibofx(path);
}
