#pragma once
// The six-byte real number: 40 significant bits, exponent bias 129.
//
// Every Real6 value is exactly representable in a double (53 significant bits, a wider exponent
// range), so the value is kept as a double in memory: reading it is exact and free, and the matrix
// cells stay plain contiguous numbers. The rounding to 40 bits happens once, when a
// working-precision result is stored (the Real6 constructor); the six-byte image is made only for
// files and tests.
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <stdexcept>

static_assert(LDBL_MANT_DIG == 64, "working precision must be the 80-bit extended format");

// Working precision: every expression on stored numbers is evaluated in it and stored once.
using Extended = long double;

// The floating-point overflow error of a store that does not fit the format.
class EOverflow : public std::overflow_error {
public:
    EOverflow() : std::overflow_error("Floating point overflow") {}
};

using Real6Bytes = std::array<std::uint8_t, 6>;

class Real6 {
public:
    constexpr Real6() = default;
    // The store: rounds a working-precision number to 40 significant bits (first dropped bit 1 adds
    // one), underflow gives zero, overflow throws EOverflow. Inline, as the solver stores at every
    // step; values at or beyond the format's limits take the longer way of RoundAtLimits.
    Real6(Extended x) : value_(Round(x)) {} // NOLINT(google-explicit-constructor): storing converts
    // Reading is exact.
    constexpr operator Extended() const { return value_; } // NOLINT(google-explicit-constructor)
    // The same value as a double, which holds every Real6 exactly (zero always as +0.0): loops
    // that only compare stored values need no working precision for it.
    constexpr double AsDouble() const { return value_; }

    // The six-byte image; an exponent byte of 0 reads as 0 whatever the other bytes hold.
    static constexpr Real6 FromBytes(const Real6Bytes& b);
    Real6Bytes Bytes() const;

private:
    // The x87 extended format: 64-bit significand with an explicit integer bit, then 15 exponent
    // bits (bias 16383) and the sign.
    struct TExtendedParts {
        std::uint64_t significand;
        int exponent; // unbiased
        bool negative;
    };
    static TExtendedParts Decompose(Extended x) {
        TExtendedParts parts{};
        std::uint16_t signAndExponent = 0;
        std::memcpy(&parts.significand, &x, 8);
        std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
        parts.negative = (signAndExponent & 0x8000) != 0;
        parts.exponent = int(signAndExponent & 0x7FFF) - 16383;
        return parts;
    }
    // The significand cut to its top 40 bits, plus one when the first dropped bit is 1; a carry out
    // of the top bit raises the exponent. Returned as the same number in a double.
    static double Compose(TExtendedParts parts, int& exponent) {
        std::uint64_t kept = (parts.significand >> 24) + ((parts.significand >> 23) & 1);
        std::uint64_t carry = kept >> 40;
        kept >>= carry;
        exponent = parts.exponent + int(carry);
        std::uint64_t fraction = kept & ((std::uint64_t(1) << 39) - 1); // the top 39 of the double's 52
        return std::bit_cast<double>(std::uint64_t(exponent + 1023) << 52 | fraction << 13 |
                                     std::uint64_t(parts.negative) << 63);
    }
    // Even with a carry, an exponent in this range stays inside the format (biased 1..255).
    static double Round(Extended x) {
        TExtendedParts parts = Decompose(x);
        if (parts.exponent < -128 || parts.exponent > 125) {
            return RoundAtLimits(x);
        }
        int exponent = 0;
        return Compose(parts, exponent);
    }
    // Zero, values that may underflow or overflow, infinities and NaNs.
    static double RoundAtLimits(Extended x);

    double value_ = 0.0; // always +0.0 for zero
};

Real6 ToReal6(Extended x);
constexpr Extended FromReal6(Real6 r) { return static_cast<Extended>(r); }

constexpr Real6 Real6::FromBytes(const Real6Bytes& b) {
    Real6 r;
    if (b[0] == 0) {
        return r;
    }
    std::uint64_t fraction = std::uint64_t(b[1]) | std::uint64_t(b[2]) << 8 | std::uint64_t(b[3]) << 16 |
                             std::uint64_t(b[4]) << 24 | std::uint64_t(b[5] & 0x7F) << 32;
    double v = double((std::uint64_t(1) << 39) | fraction); // the 40-bit significand as an integer
    int exponent = int(b[0]) - 129 - 39;
    for (; exponent > 0; --exponent) {
        v *= 2.0;
    }
    for (; exponent < 0; ++exponent) {
        v *= 0.5;
    }
    r.value_ = (b[5] & 0x80) ? -v : v;
    return r;
}

// The shared tolerance 10^-6: bytes 6D AF 05 BD 37 06.
inline constexpr Real6 Epsilon = Real6::FromBytes({0x6D, 0xAF, 0x05, 0xBD, 0x37, 0x06});
