// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mutual funds and the ordered fund list.
#include <string>

#include "portfolio/AssetInfo.h"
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
    void Assign(const TFundInfoList& source);

    void WriteToStream(TByteWriter& stream) const;
    void ReadFromStream(TByteReader& stream);
};
