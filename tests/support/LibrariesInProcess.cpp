// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program orders names and keeps exact sums in process, as the window program does;
// linked into each one by the test functions of tests/CMakeLists.txt, before any test runs.
#include "modules/LibraryChoice.h"

namespace {
const bool Chosen = (UseLibrariesInProcess(), true);
} // namespace
