// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mutual funds and the ordered fund list.
#include <cstdint>
#include <string>

#include "portfolio/AssetInfo.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/OwnedList.h"
#include "portfolio/Real6.h"
#include "portfolio/ShortText.h"

class TFundInfo {
public:
    TShortText<LongestName> Name;
    TAssetInfo Allocation;
    double Return = 0.0; // expected annual return in percent
    bool HasMinimum = false;
    Real6 Minimum = Real6(500.0L);
    bool Selected = true;
    // The plan data, kept in the file's plan block rather than in the fund record.
    std::int32_t Held = 0; // whole dollars held today; 0 is nothing
    int RiskScore = NoRiskScore;
    TShortText<LongestIdentifier> Identifier; // ticker or ISIN; empty is none

    // Whether Held, RiskScore or Identifier is set.
    bool HasPlanData() const;
    void Assign(const TFundInfo& source);

    // The 96-byte fund record of the portfolio file.
    void WriteToStream(TByteWriter& stream) const;
    void ReadFromStream(TByteReader& stream);
};

// The portfolio's funds in the order they were added; never sorts itself. Owns its funds;
// references to them stay valid until they are removed.
class TFundInfoList : public TOwnedList<TFundInfo> {
public:
    // The first free name of "Fund 1", "Fund 2", ...
    std::string NewFundName() const;
    // Sum of the minimums of the selected funds that have one, rounded after each addition.
    Real6 MinimumTotal() const;
    // The sum of what every fund holds, ticked or not; 64 bits hold it for any list.
    std::int64_t HeldTotal() const;
    bool AnyHeld() const;
    void Assign(const TFundInfoList& source);

    void WriteToStream(TByteWriter& stream) const;
    void ReadFromStream(TByteReader& stream);
};
