// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/ExactSumsModule.h"

// Releases a new IExactSums to the caller, who then owns it.
extern "C" __attribute__((visibility("default"))) IExactSums* kestova_new_exact_sums() {
    return NewExactSums().release();
}
