// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole portfolio being edited or analysed.
#include <cstdint>
#include <string>

#include "portfolio/AssetInfo.h"
#include "portfolio/FundInfo.h"
#include "portfolio/Messages.h"

class TPortfolioInfo {
public:
    std::string FileName; // UTF-8 path; not part of the file
    std::int32_t Invested = 0;
    std::int32_t ToInvest = 0;
    TAssetInfo Goal;
    TFundInfoList Funds;

    TPortfolioInfo() { Clear(); }
    // A new, empty portfolio: ProgramDir + "New Portfolio.prt", no money, goal defaults, no funds.
    void Clear();
    // Invested + ToInvest, added as integers.
    Extended TotalInvestment() const;
    void Assign(const TPortfolioInfo& source);
    // True when the minimums of the selected funds fit the goal; otherwise shows one warning
    // (help topic 43) and returns false.
    bool CheckMinimums(IMessages& messages) const;

    // The body of the portfolio file, from offset 32 on.
    void WriteToStream(TByteWriter& stream) const;
    void ReadFromStream(TByteReader& stream);
};
