// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole portfolio being edited or analysed.
#include <cstdint>
#include <string>

#include "portfolio/AssetInfo.h"
#include "portfolio/FundInfo.h"
#include "portfolio/Messages.h"

// Whether a plan may only buy more of what is held, or may also sell it.
enum class TPlanMode : std::uint8_t { BuyOnly = 0, SellAllowed = 1 };

class TPortfolioInfo {
public:
    std::string FileName; // UTF-8 path; not part of the file
    std::int32_t Invested = 0;
    std::int32_t ToInvest = 0;
    TAssetInfo Goal;
    TFundInfoList Funds;
    // The plan settings, kept in the file's plan block; each default is "off".
    TPlanMode PlanMode = TPlanMode::BuyOnly;
    std::int32_t SmallestBuy = 0; // whole dollars; 0 is none
    int MaxFundShare = 0;         // whole percent of the total in any one fund; 0 is no cap
    int MaxAverageRisk = 0;       // tenths of a risk score; 0 is off
    // Not part of the file: the analysis holds the cap on the average risk over the money it
    // places rather than over the total (see TPortfolioOptimizer::Run).
    bool RiskCapOverPlaced = false;

    TPortfolioInfo() { Clear(); }
    // A new, empty portfolio: ProgramDir + "New Portfolio.prt", no money, goal defaults, no funds.
    void Clear();
    // Invested + ToInvest, added as integers.
    Extended TotalInvestment() const;
    void Assign(const TPortfolioInfo& source);
    // Every field of source but its funds.
    void AssignSettings(const TPortfolioInfo& source);
    // Any fund with plan data, or any plan setting away from its default. Without plan data the
    // portfolio is written, shown and exported exactly as it was before plans existed.
    bool HasPlanData() const;
    // With holdings, the amount invested now is what the funds hold: Invested becomes HeldTotal()
    // (capped at what the field can hold, for the range check to refuse). Without holdings it is
    // left as typed.
    void TakeInvestedFromHoldings();
    // True when the minimums of the selected funds fit the goal; otherwise shows one warning
    // (help topic 43) and returns false.
    bool CheckMinimums(IMessages& messages) const;
    // True when the caps can be met; otherwise shows one warning (help topic 58) and returns
    // false. With a cap on one fund's share: enough ticked funds to hold the whole total, no
    // ticked fund whose minimum lies above the cap, and in a plan that only buys no holding above
    // it. With a cap on the average risk: a risk score on every fund in the plan (the ticked ones,
    // and in a plan that only buys every fund that holds something), and a ticked fund's score at
    // or below the cap.
    bool CheckCaps(IMessages& messages) const;

    // The body of the portfolio file, from offset 32 on.
    void WriteToStream(TByteWriter& stream) const;
    void ReadFromStream(TByteReader& stream);
};
