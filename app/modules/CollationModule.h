// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The collation module: a small shared object of the program that links ICU and orders names as
// CompareWithCollator does. kestova-cli opens it when it first sorts names, so that its other commands
// start without loading ICU.
#include <cstddef>

// Its file, beside kestova-cli in the build tree and in the program's library folder when installed.
inline constexpr const char* CollationModuleFile = "kestova-collation.so";

// The one symbol it exports: CompareWithCollator of the two UTF-8 texts.
inline constexpr const char* CollationModuleEntry = "kestova_compare_names";
extern "C" int kestova_compare_names(const char* a, std::size_t aSize, const char* b, std::size_t bSize);
