// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Significant bits, the leading one included: one unit of the last place of a value in
    // [2^e, 2^(e + 1)) is 2^(e + 1 - SignificantBits).
    static constexpr int SignificantBits = 40;

    constexpr Real6() = default;
    // The store: rounds a working-precision number to 40 significant bits (first dropped bit 1 adds
    // one), underflow gives zero, overflow throws EOverflow. Inline, as the solver stores at every
    // step (see Round).
    Real6(Extended x) : value_(Round(x)) {} // NOLINT(google-explicit-constructor): storing converts
    // Reading is exact.
    constexpr operator Extended() const { return value_; } // NOLINT(google-explicit-constructor)
    // The same value as a double, which holds every Real6 exactly (zero always as +0.0): loops
    // that only compare stored values need no working precision for it.
    constexpr double AsDouble() const { return value_; }
    // The store of minus this value, which is exact: the format is symmetric, and 0 stays +0.
    constexpr Real6 Negated() const {
        Real6 r;
        r.value_ = value_ == 0 ? 0.0 : -value_;
        return r;
    }

    // The six-byte image; an exponent byte of 0 reads as 0 whatever the other bytes hold.
    static constexpr Real6 FromBytes(const Real6Bytes& b);
    Real6Bytes Bytes() const;

private:
    // The short way goes through the nearest double (53 bits) and rounds its 13 extra bits away
    // from zero; adding half a unit to the magnitude carries into the exponent where it must. That
    // gives the store's result unless the double lies exactly halfway between two Real6 values
    // while x does not: x was then just below the halfway point and rounds down, so such values
    // and those near the format's limits take the exact way of RoundBits. Zero, frequent in the
    // solver, stays on the short way.
    static double Round(Extended x) {
        constexpr std::uint64_t extraBits = (std::uint64_t(1) << 13) - 1;
        constexpr std::uint64_t half = std::uint64_t(1) << 12;
        double nearest = static_cast<double>(x);
        std::uint64_t bits = std::bit_cast<std::uint64_t>(nearest);
        // Both tests always run, and branch once: halfway values come and go unpredictably.
        bool halfwayButInexact = ((bits & extraBits) == half) & (static_cast<Extended>(nearest) != x);
        bits = (bits + half) & ~extraBits;
        std::uint64_t exponent = (bits >> 52) & 0x7FF; // biased by 1023
        bool zero = (bits << 1) == 0;
        bool outsideRange = (exponent - (1023 - 128) > 254) & !zero; // not 2^-128 .. 2^126
        if (halfwayButInexact | outsideRange) {
            return RoundBits(x);
        }
        return std::bit_cast<double>(zero ? 0 : bits);
    }
    // The store as the format defines it, on the bits of x, for every x.
    static double RoundBits(Extended x);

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
