// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/Real6.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The x87 extended format: 64-bit significand with an explicit integer bit, then 15 exponent
// bits (bias 16383) and the sign.
struct TExtendedParts {
    std::uint64_t significand;
    int exponent; // unbiased
    bool negative;
};

TExtendedParts Decompose(Extended x) {
    unsigned char raw[sizeof(Extended)] = {};
    std::memcpy(raw, &x, 10);
    TExtendedParts parts{};
    std::memcpy(&parts.significand, raw, 8);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, raw + 8, 2);
    parts.negative = (signAndExponent & 0x8000) != 0;
    parts.exponent = int(signAndExponent & 0x7FFF) - 16383;
    return parts;
}

} // namespace

double Real6::RoundBits(Extended x) {
    if (x == 0) {
        return 0.0;
    }
    if (!std::isfinite(x)) {
        throw EOverflow();
    }
    TExtendedParts parts = Decompose(x);
    if (parts.exponent == -16383) {
        return 0.0; // subnormal extended values lie far below the format's range
    }
    std::uint64_t kept = parts.significand >> 24;
    if ((parts.significand >> 23) & 1) {
        ++kept;
    }
    int k = parts.exponent;
    if (kept >> 40) {
        kept >>= 1;
        ++k;
    }
    int biased = k + 129;
    if (biased <= 0) {
        return 0.0;
    }
    if (biased > 255) {
        throw EOverflow();
    }
    // The same number as a double: exponent k, the 39 fraction bits at the top of its 52.
    std::uint64_t fraction = kept & ((std::uint64_t(1) << 39) - 1);
    return std::bit_cast<double>(std::uint64_t(k + 1023) << 52 | fraction << 13 |
                                 (parts.negative ? std::uint64_t(1) << 63 : 0));
}

Real6Bytes Real6::Bytes() const {
    Real6Bytes b{};
    if (value_ == 0.0) {
        return b;
    }
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value_);
    int biased = int((bits >> 52) & 0x7FF) - 1023 + 129;
    std::uint64_t fraction = (bits & ((std::uint64_t(1) << 52) - 1)) >> 13;
    b[0] = std::uint8_t(biased);
    for (int i = 0; i < 4; ++i) {
        b[1 + i] = std::uint8_t(fraction >> (8 * i));
    }
    b[5] = std::uint8_t((fraction >> 32) & 0x7F) | (value_ < 0 ? 0x80 : 0x00);
    return b;
}

Real6 ToReal6(Extended x) { return Real6(x); }
