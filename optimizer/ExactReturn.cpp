// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/ExactReturn.h"

// Keeps a mean current by updating sums as single amounts change; returns_ is only a view, so the
// caller's array must outlive this object.
TExactReturn::TExactReturn(std::span<const double> returns) : returns_(returns), sums_(NewExactSums()) {}

void TExactReturn::Change(int fund, Real6 from, Real6 to) {
    const double fundReturn = returns_[std::size_t(fund)];
    // Taking the old amount out needs the same return it was added with.
    sums_->Add(from.AsDouble(), fundReturn, -1);
    sums_->Add(to.AsDouble(), fundReturn, 1);
}

Real6 TExactReturn::Mean() const { return sums_->Mean(); }

Real6 TExactReturn::MeanOver(Real6 total) const { return sums_->MeanOver(total.AsDouble()); }
