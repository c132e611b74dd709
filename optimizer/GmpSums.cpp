// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/GmpSums.h"

#include <gmp.h>

#include <cmath>
#include <cstdint>

namespace {

// A finite double as integer times a power of two: value = Mantissa * 2^Exponent, the mantissa
// of at most 53 bits.
struct TBinary {
    std::int64_t Mantissa = 0;
    int Exponent = 0;
};

TBinary BinaryOf(double value) {
    if (!std::isfinite(value)) {
        throw EOverflow();
    }
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    return {.Mantissa = std::int64_t(std::ldexp(fraction, 53)), .Exponent = exponent - 53};
}

// The lowest bits either sum can hold: a Real6 amount's lowest bit lies above 2^-200 (its mantissa
// as a double's ends at 2^-180), a double return's above 2^-1126 (its subnormal end, 2^-1074,
// with a 53-bit mantissa). Every term is an integer in these units.
constexpr int AmountUnit = -200;
constexpr int ReturnUnit = -1126;
constexpr int WeightedUnit = AmountUnit + ReturnUnit;

constexpr unsigned MantissaBits = 40; // of a Real6

class TGmpSums final : public IExactSums {
public:
    TGmpSums() { mpz_inits(weighted_, amounts_, term_, quotient_, divisor_, total_, nullptr); }
    ~TGmpSums() override { mpz_clears(weighted_, amounts_, term_, quotient_, divisor_, total_, nullptr); }
    TGmpSums(const TGmpSums&) = delete;
    TGmpSums& operator=(const TGmpSums&) = delete;

    void Add(double amount, double fundReturn, int sign) override;
    Extended Mean() const override;
    Extended MeanOver(double total) const override;

private:
    // weighted_ over a divisor above 0 in units of 2^AmountUnit, rounded to 40 significant bits.
    Extended Quotient(const mpz_t divisor) const;

    mpz_t weighted_; // the sum of amount times return, in units of 2^WeightedUnit
    mpz_t amounts_;  // the sum of the amounts, in units of 2^AmountUnit
    mpz_t term_;     // scratch
    mutable mpz_t quotient_;
    mutable mpz_t divisor_;
    mutable mpz_t total_; // scratch of MeanOver
};

void TGmpSums::Add(double amount, double fundReturn, int sign) {
    if (amount == 0.0) {
        return;
    }
    const TBinary a = BinaryOf(amount);
    mpz_set_si(term_, long(a.Mantissa));
    mpz_mul_2exp(term_, term_, mp_bitcnt_t(a.Exponent - AmountUnit));
    (sign > 0 ? mpz_add : mpz_sub)(amounts_, amounts_, term_);

    if (fundReturn == 0.0) {
        return;
    }
    const TBinary r = BinaryOf(fundReturn);
    mpz_set_si(term_, long(a.Mantissa));
    mpz_mul_si(term_, term_, long(r.Mantissa));
    mpz_mul_2exp(term_, term_, mp_bitcnt_t(a.Exponent + r.Exponent - WeightedUnit));
    (sign > 0 ? mpz_add : mpz_sub)(weighted_, weighted_, term_);
}

Extended TGmpSums::Mean() const {
    if (mpz_sgn(amounts_) <= 0) {
        return 0.0L;
    }
    return Quotient(amounts_);
}

Extended TGmpSums::MeanOver(double total) const {
    const TBinary t = BinaryOf(total);
    mpz_set_si(total_, long(t.Mantissa));
    mpz_mul_2exp(total_, total_, mp_bitcnt_t(t.Exponent - AmountUnit));
    return Quotient(total_);
}

Extended TGmpSums::Quotient(const mpz_t divisor) const {
    if (mpz_sgn(weighted_) == 0) {
        return 0.0L;
    }
    // quotient = floor(|weighted| 2^shift / divisor) with 41 bits: the mantissa and the first bit
    // dropped. Shifted so, the quotient has 41 to 43 bits; the extra ones are floored away.
    mpz_abs(quotient_, weighted_);
    const long shift = long(MantissaBits + 2) - (long(mpz_sizeinbase(quotient_, 2)) - long(mpz_sizeinbase(divisor, 2)));
    if (shift >= 0) {
        mpz_mul_2exp(quotient_, quotient_, mp_bitcnt_t(shift));
        mpz_set(divisor_, divisor);
    } else {
        mpz_mul_2exp(divisor_, divisor, mp_bitcnt_t(-shift));
    }
    mpz_fdiv_q(quotient_, quotient_, divisor_);
    long dropped = 0;
    while (mpz_sizeinbase(quotient_, 2) > MantissaBits + 1) {
        mpz_fdiv_q_2exp(quotient_, quotient_, 1);
        ++dropped;
    }
    // The quotient's lowest bit is the first one dropped: 1 adds one to the mantissa.
    const std::uint64_t mantissa = (mpz_get_ui(quotient_) + 1) >> 1;
    const long exponent = 1 + dropped - shift + WeightedUnit - AmountUnit;
    const Extended magnitude = std::ldexp(Extended(mantissa), int(exponent));
    return mpz_sgn(weighted_) < 0 ? -magnitude : magnitude;
}

} // namespace

std::unique_ptr<IExactSums> NewGmpSums() { return std::make_unique<TGmpSums>(); }
