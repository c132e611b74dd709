// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ChooseColumn as a scan over candidate columns in order, for the simplex workspace.
#include <cmath>
#include <cstdint>
#include <span>

#include "optimizer/SimplexSteps.h"

namespace ColumnScan {

// Whether v replaces best: d := v - best (or |v| - |best|) is stored as a Real6 and must be above
// 0. The difference has the sign of the comparison, which the doubles give exactly, and its
// store gives 0 only when it underflows; so only a larger v, rare in a scan, needs the store.
template <bool ByMagnitude>
bool Beats(double v, double best) {
    double a = ByMagnitude ? std::fabs(v) : v;
    double b = ByMagnitude ? std::fabs(best) : best;
    return a > b && Real6(Extended(a) - Extended(b)) > 0;
}

template <bool ByMagnitude, typename ValueOf>
TColumnChoice Choose(std::span<const std::int32_t> candidates, ValueOf valueOf) {
    if (candidates.empty()) {
        return {};
    }
    std::int32_t kp = candidates.front();
    double best = valueOf(kp);
    for (std::int32_t k : candidates.subspan(1)) {
        double v = valueOf(k);
        if (Beats<ByMagnitude>(v, best)) {
            best = v;
            kp = k;
        }
    }
    return {true, kp, Extended(best)};
}

// valueOf(k) is the cell of column k as a double.
template <typename ValueOf>
TColumnChoice Choose(std::span<const std::int32_t> candidates, bool byMagnitude, ValueOf valueOf) {
    return byMagnitude ? Choose<true>(candidates, valueOf) : Choose<false>(candidates, valueOf);
}

} // namespace ColumnScan
