// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact-sum module: a small shared object of the program that links GMP and makes the exact
// sums of NewGmpSums. kestova-cli opens it when it first needs them (explain), so that its other
// commands start without loading GMP.
#include "optimizer/ExactSums.h"

// Its file, beside kestova-cli in the build tree and in the program's library folder when installed.
inline constexpr const char* ExactSumsModuleFile = "kestova-exact-sums.so";

// The one symbol it exports: NewGmpSums, the sums handed over to the caller, who deletes them.
inline constexpr const char* ExactSumsModuleEntry = "kestova_new_exact_sums";
extern "C" IExactSums* kestova_new_exact_sums();
