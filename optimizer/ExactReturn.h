// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The amount-weighted mean return of a solution's amounts, kept exactly. Spreading the remainder
// scales every placed amount alike, so in exact arithmetic the mean is the same before and after
// the spread: the sum of amount times return over the sum of the amounts, both kept exactly
// (ExactSums.h) and the quotient rounded once.
#include <memory>
#include <span>

#include "optimizer/ExactSums.h"
#include "portfolio/Real6.h"

class TExactReturn {
public:
    // One return (per cent) per fund, in fund order; every amount starts at 0.
    explicit TExactReturn(std::span<const double> returns);

    // The amount of fund j goes from `from`, its amount so far, to `to`.
    void Change(int fund, Real6 from, Real6 to);
    // The mean return of the amounts (per cent); 0 when nothing is placed.
    Real6 Mean() const;
    // Their return on the whole of total (above 0; per cent): money they leave unplaced earns
    // nothing.
    Real6 MeanOver(Real6 total) const;

private:
    std::span<const double> returns_;
    std::unique_ptr<IExactSums> sums_;
};
