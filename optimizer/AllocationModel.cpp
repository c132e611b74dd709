// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/AllocationModel.h"

#include <algorithm>

#include "optimizer/ExactReturn.h"
#include "portfolio/FieldRanges.h"

Real6 AnalysedShare(Real6 share) { return share == 0.0L ? Epsilon : share; }

// The test is exact equality, so a share equal to Epsilon reads as 0 however it came by that
// value.
Extended ShareAsSet(Real6 analysedShare) {
    return Extended(analysedShare) == Extended(Epsilon) ? 0.0L : Extended(analysedShare);
}

namespace {

constexpr int ClassCount = TAllocationModel::ClassCount;

std::array<Real6*, ClassCount> SharesOf(TAssetInfo& goal) { return {&goal.Stocks, &goal.Bonds, &goal.Cash}; }

std::array<Real6, ClassCount> SharesOf(const TAssetInfo& goal) { return {goal.Stocks, goal.Bonds, goal.Cash}; }

// Takes the coefficients of one column, row by row of one kind: the subject of each row and the
// coefficient, subjects in increasing order.
class TColumnEntries {
public:
    TColumnEntries(TAllocationProgram& program, int firstRow) : program_(program), firstRow_(firstRow) {}
    void Add(int subject, Real6 coefficient) {
        program_.AddEntry({.Row = firstRow_ + subject, .Coefficient = coefficient});
    }

private:
    TAllocationProgram& program_;
    int firstRow_;
};

// What a kind of row is. The rows of a kind have subjects 0 .. Rows - 1.
struct TKindRule {
    TLimitKind Kind;
    TRowSense Sense;
    bool SubjectIsFund;
    int (*Rows)(const TPortfolioInfo& portfolio);
    Real6 (*RightHandSide)(const TPortfolioInfo& portfolio, int subject);
    // The coefficients of this kind's rows in the column of a fund.
    void (*Coefficients)(const TPortfolioInfo& portfolio, int fund, TColumnEntries& entries);
    bool (*IsSet)(const TPortfolioInfo& portfolio, int subject);
    Real6 (*Value)(const TPortfolioInfo& portfolio, int subject);
    bool (*Relax)(TPortfolioInfo& portfolio, int subject);
    // The rows of this kind are one limit of the portfolio, not one limit each.
    bool OneLimit = false;
    // The effect of the step is measured on the whole total (see EffectOnTotal).
    bool EffectOnTotal = false;
    // In this portfolio each row is a bound on its fund's amount, which the solver takes as a
    // bound rather than as a row (TProgramRow::ColumnBound); none when null.
    bool (*ColumnBound)(const TPortfolioInfo& portfolio) = nullptr;
};

// With a cap on one fund's share, each fund's cap and minimum are bounds on its amount: the
// tableau keeps only the class rows, the risk row and the plan's rows, a few rows whatever the
// number of funds. Without one, the program keeps the rows (and the steps and the bits of every
// analysis) it has always had.
bool BoundsWithFundCap(const TPortfolioInfo& portfolio) { return portfolio.MaxFundShare != 0; }

const TFundInfo& FundOf(const TPortfolioInfo& portfolio, int fund) { return portfolio.Funds.Items(fund); }

// A fund kept at its holding needs no minimum: what it holds is already there.
Real6 MinimumRightHandSide(const TFundInfo& fund) {
    return fund.HasMinimum && !TAllocationModel::KeptAtHolding(fund) ? Extended(fund.Minimum) : 0.0L;
}

bool AnyFund(const TPortfolioInfo& portfolio, bool (*test)(const TPortfolioInfo&, const TFundInfo&)) {
    for (int j = 0; j < portfolio.Funds.Count(); ++j) {
        if (test(portfolio, portfolio.Funds.Items(j))) {
            return true;
        }
    }
    return false;
}

bool IsKept(const TPortfolioInfo&, const TFundInfo& fund) { return TAllocationModel::KeptAtHolding(fund); }

bool IsBound(const TPortfolioInfo& portfolio, const TFundInfo& fund) {
    return TAllocationModel::HasHoldingBound(portfolio, fund);
}

constexpr TKindRule ClassCapRule{
    .Kind = TLimitKind::ClassCap,
    .Sense = TRowSense::AtMost,
    .SubjectIsFund = false,
    .Rows = [](const TPortfolioInfo&) { return ClassCount; },
    .RightHandSide =
        [](const TPortfolioInfo& portfolio, int k) {
            return TAllocationModel::ClassRightHandSides(portfolio.Goal, portfolio.TotalInvestment())
                .at(std::size_t(k));
        },
    .Coefficients =
        [](const TPortfolioInfo& portfolio, int fund, TColumnEntries& entries) {
            const std::array<Real6, ClassCount> split = SharesOf(FundOf(portfolio, fund).Allocation);
            for (int k = 0; k < ClassCount; ++k) {
                entries.Add(k, Extended(split.at(std::size_t(k))) * 0.01L);
            }
        },
    .IsSet = [](const TPortfolioInfo&, int) { return true; },
    .Value = [](const TPortfolioInfo& portfolio,
                int k) { return Real6(ShareAsSet(SharesOf(portfolio.Goal).at(std::size_t(k)))); },
    .Relax =
        [](TPortfolioInfo& portfolio, int k) {
            const std::optional<TAssetInfo> raised = GoalWithCapRaised(portfolio.Goal, k);
            if (raised) {
                portfolio.Goal = *raised;
            }
            return raised.has_value();
        },
};

// A cap that is set raised by its step, up to the top of its range.
constexpr bool RaiseCap(int& cap, int step, double highest) {
    if (cap == 0 || cap + step > int(highest)) {
        return false;
    }
    cap += step;
    return true;
}

// Each fund's amount at most the cap's share of the total: the total times the whole percent,
// divided by 100 (an exact product of integers, rounded once).
constexpr TKindRule FundCapRule{
    .Kind = TLimitKind::FundCap,
    .Sense = TRowSense::AtMost,
    .SubjectIsFund = false, // its step raises the cap of every fund
    .Rows = [](const TPortfolioInfo& portfolio) { return portfolio.MaxFundShare != 0 ? portfolio.Funds.Count() : 0; },
    .RightHandSide =
        [](const TPortfolioInfo& portfolio, int) {
            return TAllocationModel::FundCapAmount(portfolio.MaxFundShare, portfolio.TotalInvestment());
        },
    .Coefficients =
        [](const TPortfolioInfo& portfolio, int fund, TColumnEntries& entries) {
            if (portfolio.MaxFundShare != 0) {
                entries.Add(fund, 1.0L);
            }
        },
    .IsSet = [](const TPortfolioInfo& portfolio, int) { return portfolio.MaxFundShare != 0; },
    .Value = [](const TPortfolioInfo& portfolio, int) { return Real6(Extended(portfolio.MaxFundShare)); },
    .Relax = [](TPortfolioInfo& portfolio,
                int) { return RaiseCap(portfolio.MaxFundShare, FundCapStep, MaxFundShareRange.Highest); },
    .OneLimit = true,
    .ColumnBound = BoundsWithFundCap,
};

// The amounts' scores, each times its amount, at most R times the total, in tenths of a score so
// that every coefficient is a whole number: where the optimum places the whole total, or places
// less with a mean score of at most R, that optimum is the one of the row below too. Otherwise the
// optimizer runs the program again with RiskCapOverPlaced: the sum of (score - R) times each
// amount at most 0, which holds the mean of whatever the optimum places. That row alone would do,
// but its right-hand side of 0 with coefficients of both signs costs the simplex an exchange for
// nearly every fund (seconds at 10,000 funds).
constexpr TKindRule RiskCapRule{
    .Kind = TLimitKind::RiskCap,
    .Sense = TRowSense::AtMost,
    .SubjectIsFund = false,
    .Rows = [](const TPortfolioInfo& portfolio) { return portfolio.MaxAverageRisk != 0 ? 1 : 0; },
    .RightHandSide =
        [](const TPortfolioInfo& portfolio, int) {
            return Real6(
                portfolio.RiskCapOverPlaced ? 0.0L : portfolio.TotalInvestment() * Extended(portfolio.MaxAverageRisk));
        },
    .Coefficients =
        [](const TPortfolioInfo& portfolio, int fund, TColumnEntries& entries) {
            if (portfolio.MaxAverageRisk != 0) {
                const int tenths = 10 * TAllocationModel::AnalysedRiskScore(FundOf(portfolio, fund));
                entries.Add(0, Extended(tenths - (portfolio.RiskCapOverPlaced ? portfolio.MaxAverageRisk : 0)));
            }
        },
    .IsSet = [](const TPortfolioInfo& portfolio, int) { return portfolio.MaxAverageRisk != 0; },
    .Value = [](const TPortfolioInfo& portfolio, int) { return Real6(Extended(portfolio.MaxAverageRisk) / 10.0L); },
    .Relax = [](TPortfolioInfo& portfolio,
                int) { return RaiseCap(portfolio.MaxAverageRisk, RiskCapStepTenths, MaxAverageRiskRange.Highest); },
};

constexpr TKindRule KeptRule{
    .Kind = TLimitKind::Kept,
    .Sense = TRowSense::AtMost,
    .SubjectIsFund = true,
    .Rows = [](const TPortfolioInfo& portfolio) { return AnyFund(portfolio, IsKept) ? portfolio.Funds.Count() : 0; },
    .RightHandSide =
        [](const TPortfolioInfo& portfolio, int fund) {
            const TFundInfo& kept = FundOf(portfolio, fund);
            return Real6(TAllocationModel::KeptAtHolding(kept) ? Extended(kept.Held) : 0.0L);
        },
    .Coefficients =
        [](const TPortfolioInfo& portfolio, int fund, TColumnEntries& entries) {
            if (TAllocationModel::KeptAtHolding(FundOf(portfolio, fund))) {
                entries.Add(fund, 1.0L);
            }
        },
    // Not a limit of its own: what binds a kept fund is its holding (Holding) or its untick.
    .IsSet = [](const TPortfolioInfo&, int) { return false; },
    .Value = [](const TPortfolioInfo& portfolio, int fund) { return Real6(Extended(FundOf(portfolio, fund).Held)); },
    .Relax = [](TPortfolioInfo&, int) { return false; },
};

constexpr TKindRule MinimumRule{
    .Kind = TLimitKind::Minimum,
    .Sense = TRowSense::AtLeast,
    .SubjectIsFund = true,
    .Rows = [](const TPortfolioInfo& portfolio) { return portfolio.Funds.Count(); },
    .RightHandSide = [](const TPortfolioInfo& portfolio,
                        int fund) { return MinimumRightHandSide(FundOf(portfolio, fund)); },
    .Coefficients = [](const TPortfolioInfo&, int fund, TColumnEntries& entries) { entries.Add(fund, 1.0L); },
    .IsSet = [](const TPortfolioInfo& portfolio, int fund) { return FundOf(portfolio, fund).HasMinimum; },
    .Value = [](const TPortfolioInfo& portfolio, int fund) { return FundOf(portfolio, fund).Minimum; },
    .Relax =
        [](TPortfolioInfo& portfolio, int j) {
            TFundInfo& fund = portfolio.Funds.Items(j);
            if (!fund.HasMinimum || !(fund.Minimum > 0.0L)) {
                return false;
            }
            if (fund.Minimum < MinimumStep) {
                fund.HasMinimum = false;
            } else {
                fund.Minimum = Extended(fund.Minimum) - MinimumStep;
            }
            return true;
        },
    .ColumnBound = BoundsWithFundCap,
};

constexpr TKindRule HoldingRule{
    .Kind = TLimitKind::Holding,
    .Sense = TRowSense::AtLeast,
    .SubjectIsFund = true,
    .Rows = [](const TPortfolioInfo& portfolio) { return AnyFund(portfolio, IsBound) ? portfolio.Funds.Count() : 0; },
    .RightHandSide =
        [](const TPortfolioInfo& portfolio, int fund) {
            const TFundInfo& held = FundOf(portfolio, fund);
            return Real6(TAllocationModel::HasHoldingBound(portfolio, held) ? Extended(held.Held) : 0.0L);
        },
    .Coefficients = [](const TPortfolioInfo&, int fund, TColumnEntries& entries) { entries.Add(fund, 1.0L); },
    // The investor's choice of Buy only holds each holding; with selling allowed none is a limit.
    .IsSet = [](const TPortfolioInfo& portfolio,
                int fund) { return portfolio.PlanMode == TPlanMode::BuyOnly && FundOf(portfolio, fund).Held > 0; },
    .Value = [](const TPortfolioInfo& portfolio, int fund) { return Real6(Extended(FundOf(portfolio, fund).Held)); },
    // The amount invested stays as it is: the money of a sale stays in the plan.
    .Relax =
        [](TPortfolioInfo& portfolio, int fund) {
            TFundInfo& held = portfolio.Funds.Items(fund);
            if (held.Held <= 0) {
                return false;
            }
            held.Held = 0;
            return true;
        },
    .EffectOnTotal = true,
};

constexpr TKindRule TotalRule{
    .Kind = TLimitKind::Total,
    .Sense = TRowSense::AtMost,
    .SubjectIsFund = false,
    .Rows = [](const TPortfolioInfo&) { return 0; },
    .RightHandSide = [](const TPortfolioInfo&, int) { return Real6(0.0L); },
    .Coefficients = [](const TPortfolioInfo&, int, TColumnEntries&) {},
    .IsSet = [](const TPortfolioInfo&, int) { return true; },
    .Value = [](const TPortfolioInfo& portfolio, int) { return Real6(portfolio.TotalInvestment()); },
    .Relax =
        [](TPortfolioInfo& portfolio, int) {
            portfolio.ToInvest += TotalStep;
            return true;
        },
};

// The kinds in the order of their rows: at-most kinds first, as the solver takes them.
constexpr std::array<TKindRule, 7> KindRules = {ClassCapRule, FundCapRule, RiskCapRule, KeptRule,
                                                MinimumRule,  HoldingRule, TotalRule};

const TKindRule& RuleOf(TLimitKind kind) { return KindRules.at(std::size_t(kind)); }

// Each kind at its enumerator's place, and no at-most rows after an at-least kind with rows.
constexpr bool KindsInOrder() {
    bool atLeastSeen = false;
    for (std::size_t i = 0; i < KindRules.size(); ++i) {
        const TKindRule& rule = KindRules.at(i);
        if (std::size_t(rule.Kind) != i ||
            (atLeastSeen && rule.Sense == TRowSense::AtMost && rule.Kind != TLimitKind::Total)) {
            return false;
        }
        atLeastSeen = atLeastSeen || rule.Sense == TRowSense::AtLeast;
    }
    return true;
}
static_assert(KindsInOrder(), "the kinds in enumerator order, at-most kinds before at-least ones");

} // namespace

std::optional<TAssetInfo> GoalWithCapRaised(const TAssetInfo& goal, int k) {
    const std::array<Real6, ClassCount> shares = SharesOf(goal);
    Extended rest = 0.0L;
    for (int i = 0; i < ClassCount; ++i) {
        rest += i == k ? 0.0L : ShareAsSet(shares.at(std::size_t(i)));
    }
    if (!(rest >= CapStep)) {
        return std::nullopt;
    }
    TAssetInfo raised = goal;
    for (int i = 0; i < ClassCount; ++i) {
        const Extended share = ShareAsSet(shares.at(std::size_t(i)));
        const Extended changed = i == k ? share + CapStep : share - share * CapStep / rest;
        *SharesOf(raised).at(std::size_t(i)) = AnalysedShare(Real6(changed));
    }
    return raised;
}

std::array<Real6, TAllocationModel::ClassCount> TAllocationModel::ClassRightHandSides(const TAssetInfo& goal,
                                                                                      Extended total) {
    // A goal of 60/30/10 on a total of 50,000 gives caps of 30,000, 15,000 and 5,000.
    return {goal.Stocks * 0.01L * total, goal.Bonds * 0.01L * total, goal.Cash * 0.01L * total};
}

TAllocationProgram TAllocationModel::Program() const {
    TAllocationProgram program;
    std::array<int, KindRules.size()> rowsOfKind{};
    std::size_t rowCount = 0;
    for (std::size_t i = 0; i < KindRules.size(); ++i) {
        rowsOfKind.at(i) = KindRules.at(i).Rows(portfolio_);
        rowCount += std::size_t(rowsOfKind.at(i));
    }
    // Most columns have a coefficient in each class cap and in their own minimum.
    const std::size_t columnCount = std::size_t(FundCount());
    program.Reserve(rowCount, columnCount, columnCount * (ClassCount + 1));
    std::array<int, KindRules.size()> firstRow{};
    std::array<bool, KindRules.size()> hasRows{};
    for (std::size_t i = 0; i < KindRules.size(); ++i) {
        const TKindRule& rule = KindRules.at(i);
        firstRow.at(i) = program.RowCount();
        const int rows = rowsOfKind.at(i);
        hasRows.at(i) = rows > 0;
        for (int subject = 0; subject < rows; ++subject) {
            program.Rows.push_back({.Kind = rule.Kind,
                                    .Subject = subject,
                                    .Sense = rule.Sense,
                                    .RightHandSide = rule.RightHandSide(portfolio_, subject),
                                    .ColumnBound = rule.ColumnBound != nullptr && rule.ColumnBound(portfolio_)});
        }
    }
    for (int j = 0; j < FundCount(); ++j) {
        program.AddColumn({.Fund = j, .Cost = Extended(portfolio_.Funds.Items(j).Return) * 0.01L});
        for (std::size_t i = 0; i < KindRules.size(); ++i) {
            if (hasRows.at(i)) { // a kind this portfolio has no rows of has no coefficients either
                TColumnEntries entries(program, firstRow.at(i));
                KindRules.at(i).Coefficients(portfolio_, j, entries);
            }
        }
    }
    return program;
}

void TAllocationModel::ReadAmounts(const TSimplexAnswer& answer, TRealList& amounts) const {
    // The program's column j is fund j.
    amounts.Resize(FundCount());
    for (int j = 0; j < FundCount(); ++j) {
        const TSimplexAnswer::TVariable& amount = answer.Variable(j);
        if (amount.Basic) {
            amounts.Items(j).Value = amount.Value;
        }
    }
}

Real6 TAllocationModel::RightHandSide(const TPortfolioInfo& portfolio, TLimitKind kind, int subject) {
    return RuleOf(kind).RightHandSide(portfolio, subject);
}

bool TAllocationModel::IsSet(const TPortfolioInfo& portfolio, TLimitKind kind, int subject) {
    return RuleOf(kind).IsSet(portfolio, subject);
}

Real6 TAllocationModel::LimitValue(const TPortfolioInfo& portfolio, TLimitKind kind, int subject) {
    return RuleOf(kind).Value(portfolio, subject);
}

bool TAllocationModel::Relax(TPortfolioInfo& portfolio, TLimitKind kind, int subject) {
    return RuleOf(kind).Relax(portfolio, subject);
}

bool TAllocationModel::SubjectIsFund(TLimitKind kind) { return RuleOf(kind).SubjectIsFund; }

bool TAllocationModel::IsOneLimit(TLimitKind kind) { return RuleOf(kind).OneLimit; }

bool TAllocationModel::EffectOnTotal(TLimitKind kind) { return RuleOf(kind).EffectOnTotal; }

Real6 TAllocationModel::FundCapAmount(int maxFundShare, Extended total) {
    return Extended(std::int64_t(total) * maxFundShare) / 100.0L;
}

int TAllocationModel::AnalysedRiskScore(const TFundInfo& fund) {
    return fund.RiskScore == NoRiskScore ? int(RiskScoreRange.Highest) : fund.RiskScore;
}

bool TAllocationModel::StepChangesCoefficients(const TPortfolioInfo& portfolio, TLimitKind kind) {
    return kind == TLimitKind::RiskCap && portfolio.RiskCapOverPlaced;
}

bool TAllocationModel::HasHoldingBound(const TPortfolioInfo& portfolio, const TFundInfo& fund) {
    return fund.Held > 0 && (portfolio.PlanMode == TPlanMode::BuyOnly || KeptAtHolding(fund));
}

void TAllocationModel::SpreadOverBuys(TRealList& amounts) const {
    Real6 sum = 0.0L;
    Real6 buys = 0.0L;
    for (int i = 0; i < amounts.Count(); ++i) {
        const Real6 amount = amounts.Items(i).Value;
        sum = sum + amount;
        const Real6 buy = amount - Extended(portfolio_.Funds.Items(i).Held);
        if (buy > LeastBuy) {
            buys = buys + buy;
        }
    }
    const Real6 remainder = portfolio_.TotalInvestment() - sum;
    if (remainder <= 0.0L || buys <= 0.0L) {
        return;
    }
    for (int i = 0; i < amounts.Count(); ++i) {
        Real6& amount = amounts.Items(i).Value;
        const Real6 buy = amount - Extended(portfolio_.Funds.Items(i).Held);
        if (buy > LeastBuy) {
            amount = amount + remainder * (buy / buys);
        }
    }
}

void TAllocationModel::SpreadWithinCaps(TRealList& amounts, bool overBuys) const {
    const Extended total = portfolio_.TotalInvestment();
    const bool fundCap = portfolio_.MaxFundShare != 0;
    const Real6 cap = fundCap ? FundCapAmount(portfolio_.MaxFundShare, total) : Real6(total);
    const auto withinRisk = [&](int i) {
        return portfolio_.MaxAverageRisk == 0 ||
               10 * AnalysedRiskScore(portfolio_.Funds.Items(i)) <= portfolio_.MaxAverageRisk;
    };
    // What each fund's share of the spread in proportion is measured by.
    std::vector<Real6> weights(std::size_t(amounts.Count()), Real6(0.0L));
    Real6 allWeights = 0.0L;
    for (int i = 0; i < amounts.Count(); ++i) {
        const Real6 amount = amounts.Items(i).Value;
        const Real6 buy = amount - Extended(portfolio_.Funds.Items(i).Held);
        const Real6 weight = !overBuys                         ? (amount > 0.0L ? amount : Real6(0.0L))
                             : buy > LeastBuy && withinRisk(i) ? buy
                                                               : Real6(0.0L);
        weights[std::size_t(i)] = weight;
        allWeights = allWeights + weight;
    }
    Real6 remainder = PlacementOf(amounts, total).Unplaced;
    if (remainder <= 0.0L) {
        return;
    }
    if (allWeights > 0.0L) {
        // The spread stops where the first fund reaches the cap.
        Real6 spread = remainder;
        for (int i = 0; i < amounts.Count(); ++i) {
            const Real6 weight = weights[std::size_t(i)];
            if (weight > 0.0L) {
                const Real6 left = cap - amounts.Items(i).Value;
                const Real6 reach = left > 0.0L ? Real6(left * (allWeights / weight)) : Real6(0.0L);
                spread = reach < spread ? reach : spread;
            }
        }
        for (int i = 0; i < amounts.Count(); ++i) {
            const Real6 weight = weights[std::size_t(i)];
            if (weight > 0.0L) {
                Real6& amount = amounts.Items(i).Value;
                const Real6 raised = amount + spread * (weight / allWeights);
                amount = raised < cap ? raised : cap;
            }
        }
        remainder = PlacementOf(amounts, total).Unplaced;
    }
    if (!fundCap || remainder <= 0.0L) {
        return;
    }
    std::vector<Real6> room(std::size_t(amounts.Count()), Real6(0.0L));
    Real6 allRoom = 0.0L;
    for (int i = 0; i < amounts.Count(); ++i) {
        const Real6 left = cap - amounts.Items(i).Value;
        if (portfolio_.Funds.Items(i).Selected && withinRisk(i) && left > 0.0L) {
            room[std::size_t(i)] = left;
            allRoom = allRoom + left;
        }
    }
    for (int i = 0; i < amounts.Count(); ++i) {
        const Real6 left = room[std::size_t(i)];
        if (left > 0.0L) {
            Real6& amount = amounts.Items(i).Value;
            const Real6 raised = remainder >= allRoom ? Extended(cap) : amount + remainder * (left / allRoom);
            amount = raised < cap ? raised : cap;
        }
    }
}

TAllocationModel::TPlacement TAllocationModel::PlacementOf(const TRealList& amounts, Extended total) {
    TPlacement placement;
    for (int i = 0; i < amounts.Count(); ++i) {
        placement.Placed = placement.Placed + amounts.Items(i).Value;
    }
    const Real6 remainder = total - placement.Placed;
    placement.Unplaced = remainder > 0.0L ? remainder : Real6(0.0L);
    return placement;
}

void TAllocationModel::SpreadRemainder(TRealList& amounts, Extended total) {
    const TPlacement placement = PlacementOf(amounts, total);
    const Real6 remainder = placement.Unplaced;
    const Real6 sum = placement.Placed;
    if (remainder <= 0.0L) {
        return;
    }
    for (int i = 0; i < amounts.Count(); ++i) {
        Real6& amount = amounts.Items(i).Value;
        if (amount > 0.0L) {
            amount = amount + remainder * (amount / sum);
        }
    }
}

// The loop sums money, and the division afterwards turns the sums into percentages: 300 at 10 per
// cent and 100 at 6 earn 36, which is 9 per cent of 400. With nothing invested the division is
// skipped.
TAllocationModel::TTotals TAllocationModel::TotalsOf(const TRealList& amounts) const {
    TTotals totals;
    for (int i = 0; i < FundCount(); ++i) {
        const TFundInfo& fund = portfolio_.Funds.Items(i);
        const Real6 x = amounts.Items(i).Value;
        const Real6 s = fund.Allocation.Stocks * 0.01L;
        const Real6 b = fund.Allocation.Bonds * 0.01L;
        const Real6 c = fund.Allocation.Cash * 0.01L;
        totals.Invested = totals.Invested + x;
        totals.Return = totals.Return + x * Extended(fund.Return) * 0.01L;
        totals.Stocks = totals.Stocks + x * s;
        totals.Bonds = totals.Bonds + x * b;
        totals.Cash = totals.Cash + x * c;
    }
    if (totals.Invested > 0.0L) {
        totals.Return = totals.Return / totals.Invested * 100.0L;
        totals.Stocks = totals.Stocks / totals.Invested * 100.0L;
        totals.Bonds = totals.Bonds / totals.Invested * 100.0L;
        totals.Cash = totals.Cash / totals.Invested * 100.0L;
    }
    return totals;
}

TAllocationModel::TCapsReached TAllocationModel::CapsReached(const TRealList& amounts) const {
    Extended sum = 0.0L;
    Extended largest = 0.0L;
    Extended scored = 0.0L;
    for (int i = 0; i < FundCount(); ++i) {
        const Extended amount = amounts.Items(i).Value;
        sum += amount;
        largest = std::max(largest, amount);
        scored += amount * AnalysedRiskScore(portfolio_.Funds.Items(i));
    }
    if (!(sum > 0.0L)) {
        return {};
    }
    // The fund cap is a share of the whole total, placed or not, and so is how close it comes
    // (never of less than what is placed).
    const Extended total = std::max(sum, Extended(portfolio_.TotalInvestment()));
    return {.LargestShare = largest / total * 100.0L, .AverageRisk = scored / sum};
}

std::vector<double> TAllocationModel::Returns() const {
    std::vector<double> returns;
    returns.reserve(std::size_t(FundCount()));
    for (int j = 0; j < FundCount(); ++j) {
        returns.push_back(portfolio_.Funds.Items(j).Return);
    }
    return returns;
}

TAllocationModel::TAmountsReturn TAllocationModel::ReturnOfAmounts(const TRealList& amounts) const {
    const std::vector<double> returns = Returns();
    TExactReturn exact(returns);
    for (int j = 0; j < amounts.Count(); ++j) {
        exact.Change(j, 0.0L, amounts.Items(j).Value);
    }
    return {.OfPlaced = exact.Mean(), .OnTotal = exact.MeanOver(portfolio_.TotalInvestment())};
}
