#pragma once
// The amount-weighted mean return of a solution's amounts, kept exactly. Spreading the remainder
// scales every placed amount alike, so in exact arithmetic the mean is the same before and after
// the spread: the sum of amount times return over the sum of the amounts. Both sums are kept as
// exact binary integers (GMP), so that changing a few amounts changes the mean in the time of those
// few, and gives the same bits, in any order, as summing all amounts afresh. The mean is rounded
// once, as a store rounds: to 40 significant bits, a first dropped bit of 1 adding one.
#include <gmp.h>

#include <span>

#include "portfolio/Real6.h"

class TExactReturn {
public:
    // One return (per cent) per fund, in fund order; every amount starts at 0.
    explicit TExactReturn(std::span<const double> returns);
    ~TExactReturn();
    TExactReturn(const TExactReturn&) = delete;
    TExactReturn& operator=(const TExactReturn&) = delete;

    // The amount of fund j goes from `from`, its amount so far, to `to`.
    void Change(int fund, Real6 from, Real6 to);
    // The mean return of the amounts (per cent); 0 when nothing is placed.
    Real6 Mean() const;

private:
    void Add(int fund, Real6 amount, int sign);

    std::span<const double> returns_;
    mpz_t weighted_; // the sum of amount times return, in units of 2^WeightedUnit
    mpz_t amounts_;  // the sum of the amounts, in units of 2^AmountUnit
    mpz_t term_;     // scratch
    mutable mpz_t quotient_;
    mutable mpz_t divisor_;
};
