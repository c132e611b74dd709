// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/ExactSumsModule.h"

#include "optimizer/GmpSums.h"

// Releases the smart pointer's ownership, so that the sums outlive this call.
extern "C" __attribute__((visibility("default"))) IExactSums* kestova_new_exact_sums() {
    return NewGmpSums().release();
}
