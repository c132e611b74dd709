// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules/CollationModule.h"

#include "logic/Collation.h"

// Takes each name as a pointer and a length through a C entry, so neither text needs a terminating
// zero.
extern "C" __attribute__((visibility("default"))) int kestova_compare_names(const char* a, std::size_t aSize,
                                                                            const char* b, std::size_t bSize) {
    return CompareWithCollator({a, aSize}, {b, bSize});
}
