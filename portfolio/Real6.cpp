#include "Real6.h"

#include <bit>
#include <cmath>

double Real6::RoundAtLimits(Extended x) {
    if (x == 0) {
        return 0.0;
    }
    if (!std::isfinite(x)) {
        throw EOverflow();
    }
    TExtendedParts parts = Decompose(x);
    if (parts.exponent < -129) {
        return 0.0; // too small even when rounding carries; subnormal extended values included
    }
    int exponent = 0;
    double value = Compose(parts, exponent);
    int biased = exponent + 129;
    if (biased <= 0) {
        return 0.0;
    }
    if (biased > 255) {
        throw EOverflow();
    }
    return value;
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
