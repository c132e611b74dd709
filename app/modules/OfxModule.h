// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The OFX module: a small shared object of the program that links libofx and reads an OFX file as
// ReadOfxWithLibofx does. kestova-cli opens it when it first reads a statement, so that its other
// commands start without loading libofx and OpenSP.
#include "formats/OfxLibrary.h"

// Its file, beside kestova-cli in the build tree and in the program's library folder when installed.
inline constexpr const char* OfxModuleFile = "kestova-ofx.so";

// The one symbol it exports: ReadOfxWithLibofx, its result in *reading.
inline constexpr const char* OfxModuleEntry = "kestova_read_ofx_file";
extern "C" void kestova_read_ofx_file(const char* path, TOfxReading* reading);
