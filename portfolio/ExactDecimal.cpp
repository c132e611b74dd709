// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/ExactDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// An unsigned integer of any size, with just the operations the rounding needs.
class TBigUnsigned {
public:
    // The limbs never end in a zero limb: 5 is held as one limb and 0 as none. ToDecimal and the
    // shifts count on the vector's size to tell where the number ends.
    explicit TBigUnsigned(std::uint64_t value) : limbs_{std::uint32_t(value), std::uint32_t(value >> 32)} { Trim(); }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            // Cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 is still less than 2^64, so
            // what is carried on fits one limb.
            std::uint64_t product = std::uint64_t(limb) * factor + carry;
            limb = std::uint32_t(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(std::uint32_t(carry));
        }
    }

    void AddOne() {
        for (std::uint32_t& limb : limbs_) {
            // A limb that wraps to 0 carries into the next one. When every limb wraps, or there is
            // none because the number is 0, a new top limb of 1 is added.
            if (++limb != 0) {
                return;
            }
        }
        limbs_.push_back(1);
    }

    bool Bit(std::size_t index) const {
        std::size_t limb = index / 32;
        return limb < limbs_.size() && (limbs_[limb] >> (index % 32) & 1) != 0;
    }

    void ShiftLeft(std::size_t bits) {
        limbs_.insert(limbs_.begin(), bits / 32, 0);
        ShiftWithinLimbs(bits % 32, true);
    }

    void ShiftRight(std::size_t bits) {
        // A shift past the top of the number removes every limb and so leaves 0.
        limbs_.erase(limbs_.begin(), limbs_.begin() + std::ptrdiff_t(std::min(bits / 32, limbs_.size())));
        ShiftWithinLimbs(bits % 32, false);
    }

    std::string ToDecimal() const {
        constexpr std::uint32_t Chunk = 1'000'000'000; // nine digits at a time
        std::vector<std::uint32_t> rest = limbs_;
        std::string reversed;
        do {
            std::uint64_t remainder = 0;
            for (std::size_t i = rest.size(); i-- > 0;) {
                std::uint64_t current = remainder << 32 | rest[i];
                rest[i] = std::uint32_t(current / Chunk);
                remainder = current % Chunk;
            }
            while (!rest.empty() && rest.back() == 0) {
                rest.pop_back();
            }
            // While higher limbs remain, a chunk gives all nine digits, its leading zeros
            // included: 1000000005 gives 5 and eight zeros, then 1 from the next round. The
            // topmost chunk stops at its last nonzero digit, and digit == 0 lets the number 0 come
            // out as "0".
            for (int digit = 0; digit < 9 && (!rest.empty() || remainder != 0 || digit == 0); ++digit) {
                reversed.push_back(char('0' + remainder % 10));
                remainder /= 10;
            }
        } while (!rest.empty());
        return {reversed.rbegin(), reversed.rend()};
    }

private:
    void ShiftWithinLimbs(std::size_t bits, bool left) {
        // A shift by 0 bits is left out because the other half of each limb would then be shifted
        // by 32, which is undefined for a 32-bit value.
        if (bits != 0) {
            if (left) {
                std::uint32_t carry = 0;
                for (std::uint32_t& limb : limbs_) {
                    std::uint32_t next = limb >> (32 - bits);
                    limb = limb << bits | carry;
                    carry = next;
                }
                if (carry != 0) {
                    limbs_.push_back(carry);
                }
            } else {
                // Runs upwards so that limb i + 1 still has its old bits when limb i takes its low
                // ones.
                for (std::size_t i = 0; i < limbs_.size(); ++i) {
                    std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - bits) : 0;
                    limbs_[i] = limbs_[i] >> bits | high;
                }
            }
        }
        Trim();
    }

    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_; // least significant first; empty for zero
};

} // namespace

std::string RoundedDecimalDigits(Extended value, int places) {
    int exponent = 0;
    Extended fraction = std::frexp(std::fabs(value), &exponent); // |value| = fraction × 2^exponent
    // fraction has at most 64 significant bits, so this integer is exact.
    TBigUnsigned scaled(static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
    // scaled is the fraction times 2^64, so the exponent gives that factor back. Multiplying by
    // the powers of ten before any bit is dropped keeps the product exact, and the only rounding
    // is the one below.
    exponent -= 64;
    for (int i = 0; i < places; ++i) {
        scaled.MultiplyBy(10);
    }
    if (exponent >= 0) {
        scaled.ShiftLeft(std::size_t(exponent));
    } else {
        // The first bit shifted out weighs half a unit: set means at least a half, so round up.
        auto dropped = std::size_t(-exponent);
        // For 2.25 with one place the fraction is 0.5625 and the exponent 2 - 64 = -62. scaled is
        // then 22.5 × 2^62, bit 61 is set, and the shift leaves 22, which becomes 23. dropped is
        // at least 1 here, so dropped - 1 cannot wrap.
        bool roundUp = scaled.Bit(dropped - 1);
        scaled.ShiftRight(dropped);
        if (roundUp) {
            scaled.AddOne();
        }
    }
    return scaled.ToDecimal();
}
