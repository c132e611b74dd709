// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/PortfolioInfo.h"

#include <algorithm>
#include <limits>

#include "portfolio/ByteStream.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/HelpTopics.h"
#include "portfolio/NumberFormat.h"

// Resets, copies and streams a portfolio, and tests whether its fund minimums, goal and caps can
// be met together. The stream methods carry only the amounts, the goal and the fund records; the
// plan fields travel in the plan block, which is written only when HasPlanData says so. The plan
// values set here are the ones HasPlanData takes as no data, so a cleared portfolio gets no block.
// Clear and AssignSettings name the fields one by one, so a new field must be added to both.
// CheckMinimums and CheckCaps change nothing: they show one warning for the first conflict found
// and return false.
void TPortfolioInfo::Clear() {
    FileName = ProgramDir + "New Portfolio.prt";
    Invested = 0;
    ToInvest = 0;
    Goal.SetDefaults();
    Funds.Resize(0);
    PlanMode = TPlanMode::BuyOnly;
    SmallestBuy = 0;
    MaxFundShare = 0;
    MaxAverageRisk = 0;
    RiskCapOverPlaced = false;
}

// The amounts are added as integers; 64 bits keep the sum defined for any pair a file may hold.
Extended TPortfolioInfo::TotalInvestment() const { return Extended(std::int64_t(Invested) + ToInvest); }

void TPortfolioInfo::Assign(const TPortfolioInfo& source) {
    AssignSettings(source);
    Funds.Assign(source.Funds);
}

// Copies everything but the fund list, FileName included, so afterwards this portfolio names the
// same file as source.
void TPortfolioInfo::AssignSettings(const TPortfolioInfo& source) {
    FileName = source.FileName;
    Invested = source.Invested;
    ToInvest = source.ToInvest;
    Goal.Assign(source.Goal);
    PlanMode = source.PlanMode;
    SmallestBuy = source.SmallestBuy;
    MaxFundShare = source.MaxFundShare;
    MaxAverageRisk = source.MaxAverageRisk;
    RiskCapOverPlaced = source.RiskCapOverPlaced;
}

// One value that differs from its default is enough, here or in a single fund. RiskCapOverPlaced
// is not consulted, as it is not part of the plan block.
bool TPortfolioInfo::HasPlanData() const {
    if (PlanMode != TPlanMode::BuyOnly || SmallestBuy != 0 || MaxFundShare != 0 || MaxAverageRisk != 0) {
        return true;
    }
    for (int i = 0; i < Funds.Count(); ++i) {
        if (Funds.Items(i).HasPlanData()) {
            return true;
        }
    }
    return false;
}

void TPortfolioInfo::TakeInvestedFromHoldings() {
    // With nothing held, Invested keeps the amount it had instead of dropping to zero.
    if (Funds.AnyHeld()) {
        // The total is held to what the 32-bit field can store: 4,000,000,000 becomes
        // 2,147,483,647 rather than wrapping to a negative amount.
        Invested = std::int32_t(std::min<std::int64_t>(Funds.HeldTotal(), std::numeric_limits<std::int32_t>::max()));
    }
}

// Each selected fund with a minimum puts at least that much into the portfolio, split by the
// fund's own allocation; no part may exceed what the goal allows in its class, neither for one
// fund nor for all of them together. Goal amounts, shares and running sums are stored as Real6;
// the products compared with the goal amounts are not.
bool TPortfolioInfo::CheckMinimums(IMessages& messages) const {
    const std::int64_t total = std::int64_t(Invested) + ToInvest;
    // The goal's percentages become amounts: 60 for stocks with a total of 10,000 gives 6,000.
    const Real6 goalStocks = Goal.Stocks * 0.01L * total;
    const Real6 goalBonds = Goal.Bonds * 0.01L * total;
    const Real6 goalCash = Goal.Cash * 0.01L * total;
    Real6 sumStocks = 0.0L;
    Real6 sumBonds = 0.0L;
    Real6 sumCash = 0.0L;
    for (int i = 0; i < Funds.Count(); ++i) {
        const TFundInfo& fund = Funds.Items(i);
        if (!fund.Selected || !fund.HasMinimum) {
            continue;
        }
        const Real6 minimum = fund.Minimum;
        const Real6 fundStocks = fund.Allocation.Stocks * 0.01L;
        const Real6 fundBonds = fund.Allocation.Bonds * 0.01L;
        const Real6 fundCash = fund.Allocation.Cash * 0.01L;
        sumStocks = sumStocks + minimum * fundStocks;
        sumBonds = sumBonds + minimum * fundBonds;
        sumCash = sumCash + minimum * fundCash;
        // For example, a minimum of 5,000 in a fund with 80 % stocks puts 4,000 into stocks, which
        // fails when the goal allows only 3,000. An amount equal to the goal's passes.
        if (minimum * fundStocks > goalStocks || minimum * fundBonds > goalBonds || minimum * fundCash > goalCash) {
            messages.Show(TMsgKind::Warning,
                          "\"" + fund.Name.str() + "\" has a minimum investment amount which should be set\r" +
                              "lower or disabled in order for it to meet the allocation goals.",
                          TMsgButtons::OKHelp, HelpTopics::AnalysisErrors);
            return false;
        }
    }
    // Funds that pass one by one can still fail together: two minimums of 4,000, both all in
    // stocks, pass a goal of 6,000 singly but add up to 8,000. The text names no fund, since
    // lowering any of several could help.
    if (sumStocks > goalStocks || sumBonds > goalBonds || sumCash > goalCash) {
        messages.Show(TMsgKind::Warning,
                      "Some of the funds have minimum investment amounts which should be set\r"
                      "lower or disabled in order for them to meet the allocation goals.",
                      TMsgButtons::OKHelp, HelpTopics::AnalysisErrors);
        return false;
    }
    return true;
}

namespace {

std::string CapText(int maxFundShare) { return std::to_string(maxFundShare) + " % cap on one fund's share"; }

// Returns false so that a check can show its warning and end in one statement.
bool Refuse(IMessages& messages, const std::string& text) {
    messages.Show(TMsgKind::Warning, text, TMsgButtons::OKHelp, HelpTopics::Caps);
    return false;
}

// A fund the analysis takes in: a ticked one, and in a plan that only buys one that holds
// something, which keeps its holding.
bool TakesPart(const TPortfolioInfo& portfolio, const TFundInfo& fund) {
    return fund.Selected || (portfolio.PlanMode == TPlanMode::BuyOnly && fund.Held > 0);
}

std::string TickedText(int ticked) {
    if (ticked == 0) {
        return "but none is ticked";
    }
    return ticked == 1 ? "but only 1 is ticked" : "but " + std::to_string(ticked) + " are ticked";
}

// Needs a share above zero, because the text below divides by it; CheckCaps skips the call when
// there is no cap.
bool CheckFundCap(const TPortfolioInfo& portfolio, IMessages& messages) {
    const int share = portfolio.MaxFundShare;
    // The cap is a whole percentage of a whole total: compared in cents there is no rounding.
    const std::int64_t capCents = (std::int64_t(portfolio.Invested) + portfolio.ToInvest) * share;
    // The division by 100 serves only the text. A total of 1,234 with a 5 % cap gives 6,170 cents,
    // shown as "$61.7"; the comparisons below use the cents.
    const std::string cap = FormatFloat("$,0.##", Extended(capCents) / 100.0L);
    int ticked = 0;
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        ticked += portfolio.Funds.Items(i).Selected ? 1 : 0;
    }
    // Even if each ticked fund is filled to the cap, too few cannot hold the whole. At 30 %, three
    // funds reach only 90, and the rounded-up division (100 + 30 - 1) / 30 asks for 4.
    if (std::int64_t(ticked) * share < 100) {
        return Refuse(messages, "The " + CapText(share) + " needs at least " +
                                    std::to_string((100 + share - 1) / share) +
                                    " ticked funds to hold the whole amount,\r" + TickedText(ticked) +
                                    ". Tick more funds or raise the cap.");
    }
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        if (fund.Selected && fund.HasMinimum && Extended(fund.Minimum) * 100.0L > Extended(capCents)) {
            return Refuse(messages, "\"" + fund.Name.str() + "\" has a minimum investment of " +
                                        FormatFloat("$,0.##", fund.Minimum) + ", above the " + CapText(share) + " (" +
                                        cap + ").\rLower the minimum or raise the cap.");
        }
        // An unticked holding counts too, because a plan that only buys keeps it. When selling is
        // allowed, a holding above the cap can be reduced and is no conflict. The product is taken
        // in 64 bits, as Held * 100 could overflow 32.
        if (TakesPart(portfolio, fund) && portfolio.PlanMode == TPlanMode::BuyOnly &&
            std::int64_t(fund.Held) * 100 > capCents) {
            return Refuse(messages,
                          "\"" + fund.Name.str() + "\" holds " + FormatFloat("$,0", fund.Held) + ", above the " +
                              CapText(share) + " (" + cap +
                              "),\rand a plan that only buys cannot sell it. Raise the cap or allow selling.");
        }
    }
    return true;
}

bool CheckRiskCap(const TPortfolioInfo& portfolio, IMessages& messages) {
    // The cap is stored in tenths, so 35 is shown as "3.5".
    const std::string cap = FormatFloat("0.0", Extended(portfolio.MaxAverageRisk) / 10.0L);
    int lowest = NoRiskScore; // of the ticked funds, which may get money
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        const TFundInfo& fund = portfolio.Funds.Items(i);
        if (!TakesPart(portfolio, fund)) {
            continue;
        }
        // Without a score the fund's part in the average is unknown, so this applies to kept
        // holdings as well. Unticking is suggested only for a ticked fund.
        if (fund.RiskScore == NoRiskScore) {
            return Refuse(messages, "\"" + fund.Name.str() +
                                        "\" has no risk score, which the cap on the average risk of " + cap +
                                        "\rneeds for every fund in the plan. Give it a score" +
                                        (fund.Selected ? " or untick it." : "."));
        }
        if (fund.Selected) {
            // NoRiskScore marks that no ticked fund has been met yet, so the first score is taken
            // as it is and must not go through min.
            lowest = lowest == NoRiskScore ? fund.RiskScore : std::min(lowest, fund.RiskScore);
        }
    }
    // An average over the ticked funds cannot lie below their lowest score. Scores are whole and
    // the cap is in tenths, hence the factor: a lowest score of 4 gives 40 and fails a cap of 35,
    // while 3 gives 30 and passes.
    if (lowest != NoRiskScore && 10 * lowest > portfolio.MaxAverageRisk) {
        return Refuse(messages, "Every ticked fund has a risk score above the cap on the average risk of " + cap +
                                    ",\rso no money could be placed. Raise the cap or tick a fund with a lower score.");
    }
    return true;
}

} // namespace

// Zero means no cap and skips that check. The risk cap is tested only once the fund cap has
// passed, so the user sees one warning at a time.
bool TPortfolioInfo::CheckCaps(IMessages& messages) const {
    return (MaxFundShare == 0 || CheckFundCap(*this, messages)) &&
           (MaxAverageRisk == 0 || CheckRiskCap(*this, messages));
}

// The order of these writes is the file's layout, and ReadFromStream must take the fields in the
// same order.
void TPortfolioInfo::WriteToStream(TByteWriter& stream) const {
    stream.WriteInt32(Invested);
    stream.WriteInt32(ToInvest);
    Goal.WriteToStream(stream);
    Funds.WriteToStream(stream);
}

// Nothing is validated here: the caller tests the stream's Good() afterwards, as ReadImage does.
// The plan fields are left alone, and ReadPlanBlock fills them once the funds are in the list.
void TPortfolioInfo::ReadFromStream(TByteReader& stream) {
    Invested = stream.ReadInt32();
    ToInvest = stream.ReadInt32();
    Goal.ReadFromStream(stream);
    Funds.ReadFromStream(stream);
}
