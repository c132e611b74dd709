// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/HoldingsPlan.h"
#include "optimizer/ReturnLimits.h"
#include "optimizer/SimplexAnswer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "GlpkProgram.h"
#include "PortfolioFixtures.h"
#include "RecordingMessages.h"

namespace {

// Goal 60/30/10 and $10,000 still to invest. A (stocks, 10 %) holds $30,000, B (bonds, 6 %)
// $10,000, C (cash, 3 %) $5,000; D (60/40/0, 8 %) holds nothing. The total is $55,000: caps of
// $33,000, $16,500 and $5,500, which the best plan fills with A, B and C.
void FillHeldExample(TPortfolioInfo& portfolio) {
    portfolio.ToInvest = 10000;
    SetGoal(portfolio, 60.0L, 30.0L, 10.0L);
    AddFund(portfolio, "A", 10.0, 100.0L, 0.0L, 0.0L);
    AddFund(portfolio, "B", 6.0, 0.0L, 100.0L, 0.0L);
    AddFund(portfolio, "C", 3.0, 0.0L, 0.0L, 100.0L);
    AddFund(portfolio, "D", 8.0, 60.0L, 40.0L, 0.0L);
    portfolio.Funds.Items(0).Held = 30000;
    portfolio.Funds.Items(1).Held = 10000;
    portfolio.Funds.Items(2).Held = 5000;
}

TFundInfo& FundNamed(TPortfolioInfo& portfolio, const std::string& name) {
    for (int i = 0; i < portfolio.Funds.Count(); ++i) {
        if (portfolio.Funds.Items(i).Name.str() == name) {
            return portfolio.Funds.Items(i);
        }
    }
    throw std::out_of_range(name);
}

void SetSplit(TFundInfo& fund, Extended stocks, Extended bonds, Extended cash) {
    fund.Allocation.Stocks = stocks;
    fund.Allocation.Bonds = bonds;
    fund.Allocation.Cash = cash;
}

// E (stocks, 12 %) holds $2,000 and is not ticked.
void AddUntickedHolding(TPortfolioInfo& portfolio) {
    AddFund(portfolio, "E", 12.0, 100.0L, 0.0L, 0.0L, std::nullopt, false);
    FundNamed(portfolio, "E").Held = 2000;
}

struct TPlanned {
    TRecordingMessages Messages;
    std::unique_ptr<TPortfolioOptimizer> Optimizer;
    std::uint8_t Result = 0;
};

void Plan(const TPortfolioInfo& portfolio, TPlanned& planned, bool spread = true) {
    planned.Optimizer = std::make_unique<TPortfolioOptimizer>(planned.Messages);
    planned.Optimizer->Load(portfolio);
    planned.Optimizer->DistributeRemainder = spread;
    planned.Result = planned.Optimizer->Run();
}

using TTrades = std::map<std::string, double>; // by fund: after - held

TTrades TradesOf(const TPlan& plan) {
    TTrades trades;
    for (const TPlanFund& fund : plan.Funds) {
        trades[fund.Name] = double(fund.Trade());
    }
    return trades;
}

struct TPlanCase {
    const char* Name;
    std::function<void(TPortfolioInfo&)> Change; // of the held example
    TTrades Trades;                              // every fund the plan lists
    double NotPlaced = 0.0;
};

void PrintTo(const TPlanCase& plan, std::ostream* out) { *out << plan.Name; }

class PlanTradesTest : public ::testing::TestWithParam<TPlanCase> {};

TEST_P(PlanTradesTest, BuysAndSellsWhatTheBoundsAllow) {
    TPortfolioInfo portfolio;
    FillHeldExample(portfolio);
    GetParam().Change(portfolio);
    TPlanned planned;
    Plan(portfolio, planned);
    ASSERT_EQ(planned.Result, TPortfolioOptimizer::ResultSolved);
    const TPlan plan = PlanOf(*planned.Optimizer);
    const TTrades trades = TradesOf(plan);
    ASSERT_EQ(trades.size(), GetParam().Trades.size());
    for (const auto& [name, trade] : GetParam().Trades) {
        ASSERT_TRUE(trades.contains(name)) << name;
        EXPECT_NEAR(trades.at(name), trade, 0.01) << name;
    }
    EXPECT_NEAR(double(plan.NotPlaced), GetParam().NotPlaced, 0.01);
    EXPECT_NEAR(double(plan.Before.Invested), double(portfolio.Funds.HeldTotal()), 0.01);
}

const TPlanCase PlanCases[] = {
    {"BuyOnlyFillsEveryCap", [](TPortfolioInfo&) {}, {{"A", 3000}, {"B", 6500}, {"C", 500}}},
    // Above its cap, A is sold down to it; with only buying there would be no plan.
    {"SellAllowedSellsWhatIsAboveItsCap",
     [](TPortfolioInfo& p) {
         p.PlanMode = TPlanMode::SellAllowed;
         FundNamed(p, "A").Held = 40000;
         p.ToInvest = 0;
     },
     {{"A", -7000}, {"B", 6500}, {"C", 500}}},
    // E stays at its $2,000, which takes up that much of the stocks cap (now $34,200).
    {"BuyOnlyKeepsAnUntickedHolding", AddUntickedHolding, {{"A", 2200}, {"B", 7100}, {"C", 700}, {"E", 0}}},
    {"SellAllowedSellsAnUntickedHolding",
     [](TPortfolioInfo& p) {
         AddUntickedHolding(p);
         p.PlanMode = TPlanMode::SellAllowed;
     },
     {{"A", 4200}, {"B", 7100}, {"C", 700}, {"E", -2000}}},
    // C's $500 is below the smallest buy: C keeps what it holds, and the $500 the cash cap then
    // leaves unplaced goes to A and B in proportion to their buys of 3,000 and 6,500.
    {"SmallestBuyDropsSmallerBuys",
     [](TPortfolioInfo& p) { p.SmallestBuy = 1000; },
     {{"A", 3000 + 500 * 3000 / 9500.0}, {"B", 6500 + 500 * 6500 / 9500.0}, {"C", 0}}},
    // C, which holds nothing, would get the $900 of a 2 % cash share of $45,000, less than the
    // smallest buy: it leaves the plan, and A and B share the $900.
    {"SmallestBuyDropsAFundThatHoldsNothing",
     [](TPortfolioInfo& p) {
         p.SmallestBuy = 1000;
         SetGoal(p, 60.0L, 38.0L, 2.0L);
         FundNamed(p, "A").Held = 20000;
         FundNamed(p, "C").Held = 0;
         p.ToInvest = 15000;
     },
     {{"A", 7000 + 900 * 7000 / 14100.0}, {"B", 7100 + 900 * 7100 / 14100.0}}},
    // Every fund that might buy is negative: nothing is bought, and the new money stays unplaced.
    {"MoneyNoFundBuysStaysUnplaced",
     [](TPortfolioInfo& p) {
         for (int i = 0; i < p.Funds.Count(); ++i) {
             p.Funds.Items(i).Return = -1.0;
         }
     },
     {{"A", 0}, {"B", 0}, {"C", 0}},
     10000},
};

INSTANTIATE_TEST_SUITE_P(Plans, PlanTradesTest, ::testing::ValuesIn(PlanCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(PlanTest, NoFinalBuyIsBelowTheSmallestBuy) {
    std::mt19937 random(29);
    for (int round = 0; round < 40; ++round) {
        TPortfolioInfo portfolio;
        FillHeldExample(portfolio);
        for (int i = 0; i < portfolio.Funds.Count(); ++i) {
            portfolio.Funds.Items(i).Held = std::int32_t(random() % 20000);
        }
        portfolio.ToInvest = std::int32_t(10000 + random() % 40000);
        portfolio.SmallestBuy = std::int32_t(random() % 8000);
        portfolio.PlanMode = random() % 2 == 0 ? TPlanMode::BuyOnly : TPlanMode::SellAllowed;
        if (!ClassesOverTheirCaps(portfolio).empty()) {
            continue;
        }
        TPlanned planned;
        Plan(portfolio, planned);
        ASSERT_EQ(planned.Result, TPortfolioOptimizer::ResultSolved) << round;
        for (const TPlanFund& fund : PlanOf(*planned.Optimizer).Funds) {
            const double trade = double(fund.Trade());
            EXPECT_FALSE(trade > double(LeastBuy) && trade < portfolio.SmallestBuy)
                << round << " " << fund.Name << " buys " << trade;
            if (portfolio.PlanMode == TPlanMode::BuyOnly) {
                EXPECT_GT(trade, -0.01) << round << " " << fund.Name;
            }
        }
    }
}

struct TOverCapCase {
    const char* Name;
    std::function<void(TPortfolioInfo&)> Change;
    int Class;
    double Excess;
    std::optional<std::int32_t> Least;
};

void PrintTo(const TOverCapCase& over, std::ostream* out) { *out << over.Name; }

class OverCapTest : public ::testing::TestWithParam<TOverCapCase> {};

// The least contribution is the least: with it there is a plan that only buys, a dollar less none.
TEST_P(OverCapTest, NamesTheClassAndTheLeastContribution) {
    TPortfolioInfo portfolio;
    FillHeldExample(portfolio);
    GetParam().Change(portfolio);
    const std::vector<TClassOverCap> over = ClassesOverTheirCaps(portfolio);
    ASSERT_EQ(over.size(), 1U);
    EXPECT_EQ(over[0].Class, GetParam().Class);
    EXPECT_NEAR(double(over[0].Excess()), GetParam().Excess, 0.01);

    TRecordingMessages messages;
    const std::optional<std::int32_t> least = LeastContribution(portfolio, messages);
    EXPECT_EQ(least, GetParam().Least);
    if (least) {
        for (const std::int32_t amount : {*least, *least - 1}) {
            portfolio.ToInvest = amount;
            TPlanned planned;
            Plan(portfolio, planned);
            EXPECT_EQ(ClassesOverTheirCaps(portfolio).empty() && planned.Result == TPortfolioOptimizer::ResultSolved,
                      amount == *least)
                << amount;
        }
    }
}

const TOverCapCase OverCapCases[] = {
    // $40,000 of stocks over a cap of 60 % of $55,000; the least total for it is $66,667, and C's
    // minimum of $500 asks for no more than that gives cash.
    {"StocksAboveTheirShare",
     [](TPortfolioInfo& p) {
         FundNamed(p, "A").Held = 40000;
         FundNamed(p, "C").Held = 0;
         FundNamed(p, "C").HasMinimum = true;
         FundNamed(p, "C").Minimum = 500.0L;
         p.ToInvest = 5000;
     },
     0, 7000, 16667},
    // A minimum counts as a lower bound: C's $9,000 needs a total of $90,000 for its cash, more
    // than the $66,667 that A's stocks need.
    {"AMinimumRaisesTheLeastContribution",
     [](TPortfolioInfo& p) {
         FundNamed(p, "A").Held = 40000;
         FundNamed(p, "C").HasMinimum = true;
         FundNamed(p, "C").Minimum = 9000.0L;
         p.ToInvest = 5000;
     },
     0, 4000, 90000 - 55000},
    // No amount makes room in a class of share 0 for the cash that C holds.
    {"NoneForAClassOfShareZero", [](TPortfolioInfo& p) { SetGoal(p, 60.0L, 40.0L, 0.0L); }, 2, 5000, std::nullopt},
    // More than the amount range would be needed.
    {"NoneWithinTheAmountRange",
     [](TPortfolioInfo& p) {
         SetGoal(p, 98.0L, 1.0L, 1.0L);
         FundNamed(p, "B").Held = 0;
         FundNamed(p, "C").Held = 200000;
     },
     2, 200000 - 2400, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Plans, OverCapTest, ::testing::ValuesIn(OverCapCases),
                         [](const auto& param) { return std::string(param.param.Name); });

// Every fund that may buy holds some cash: A 95/0/5, B 0/95/5, and C's $8,000 of cash on top of them
// put $10,000 of the $48,000 held in cash, over a 10 % cash share. At $52,000 more the holdings fit
// the cash cap of $100,000, but each dollar bought adds cash, so that plan buys nothing and leaves
// all $52,000 unplaced. The least amount whose plan buys with all of it: 10,000 + 5 % of N = 10 % of
// 48,000 + N, N = $104,000, which buys $66,000 of A and $38,000 of B and meets the goal.
TEST(PlanTest, TheLeastContributionIsBoughtWithinTheCaps) {
    TPortfolioInfo portfolio;
    FillHeldExample(portfolio);
    SetSplit(FundNamed(portfolio, "A"), 95, 0, 5);
    SetSplit(FundNamed(portfolio, "B"), 0, 95, 5);
    SetSplit(FundNamed(portfolio, "D"), 60, 35, 5);
    FundNamed(portfolio, "C").Held = 8000;
    portfolio.ToInvest = 1000;
    TRecordingMessages messages;
    const std::optional<std::int32_t> least = LeastContribution(portfolio, messages);
    ASSERT_TRUE(least.has_value());
    EXPECT_NEAR(*least, 104000, 1);

    portfolio.ToInvest = 52000;
    TPlanned holdingsFit;
    Plan(portfolio, holdingsFit);
    ASSERT_EQ(holdingsFit.Result, TPortfolioOptimizer::ResultSolved);
    EXPECT_NEAR(double(PlanOf(*holdingsFit.Optimizer).NotPlaced), 52000, 1);

    portfolio.ToInvest = *least;
    TPlanned planned;
    Plan(portfolio, planned);
    ASSERT_EQ(planned.Result, TPortfolioOptimizer::ResultSolved);
    const TPlan plan = PlanOf(*planned.Optimizer);
    EXPECT_NEAR(double(plan.NotPlaced), 0, 0.01);
    const TTrades trades = TradesOf(plan);
    EXPECT_NEAR(trades.at("A"), 66000, 2);
    EXPECT_NEAR(trades.at("B"), 38000, 2);
    EXPECT_NEAR(double(plan.After.Cash), 10, 1e-4);
}

TEST(PlanTest, SellingAllowedOrNoHoldingsIsNeverOverACap) {
    TPortfolioInfo portfolio;
    FillHeldExample(portfolio);
    FundNamed(portfolio, "A").Held = 90000;
    portfolio.PlanMode = TPlanMode::SellAllowed;
    EXPECT_TRUE(ClassesOverTheirCaps(portfolio).empty());
    TPortfolioInfo unheld;
    FillFourFundExample(unheld);
    EXPECT_TRUE(ClassesOverTheirCaps(unheld).empty());
}

// B (bonds, 6 %) holds $10,000 and F (bonds, 9 %) nothing: Buy only keeps B, which binds; selling
// it would move its $10,000 to F, three points more on $55,000. A's holding does not bind: the plan
// buys on top of it. E, unticked, is kept at its holding, which binds as every kept fund's does;
// selling it sells it entirely, as Sell allowed does, and A's 10 % takes the place of E's 12 %.
TEST(PlanTest, PricesABindingHoldingBySellingIt) {
    TPortfolioInfo portfolio;
    FillHeldExample(portfolio);
    AddFund(portfolio, "F", 9.0, 0.0L, 100.0L, 0.0L);
    AddUntickedHolding(portfolio);
    portfolio.ToInvest = 8000; // the total stays $55,000
    TPlanned planned;
    Plan(portfolio, planned);
    ASSERT_EQ(planned.Result, TPortfolioOptimizer::ResultSolved);
    const TReturnLimits limits = FindReturnLimits(*planned.Optimizer, planned.Messages);
    std::map<std::string, const TReturnLimit*> holdings;
    for (const TReturnLimit& limit : limits.Limits) {
        if (limit.Kind == TLimitKind::Holding) {
            holdings[planned.Optimizer->Portfolio.Funds.Items(limit.Index).Name.str()] = &limit;
        }
    }
    ASSERT_EQ(holdings.size(), 4U); // A, B, C and E
    ASSERT_TRUE(holdings.at("B")->HasEffect());
    EXPECT_NEAR(double(holdings.at("B")->Effect), 10000 * 3.0 / 55000, 1e-6);
    EXPECT_EQ(limits.Costliest.has_value() ? limits.Limits[*limits.Costliest].Kind : TLimitKind::Total,
              TLimitKind::Holding);
    EXPECT_FALSE(holdings.at("A")->Binds);
    EXPECT_NEAR(double(holdings.at("A")->Room), 33000 - 2000 - 30000, 0.01);
    ASSERT_TRUE(holdings.at("E")->HasEffect());
    EXPECT_NEAR(double(holdings.at("E")->Effect), -2000 * 2.0 / 55000, 1e-6);

    // Read from the final tableau or analysed afresh, the same effect.
    const TReturnLimits resolved = FindReturnLimits(*planned.Optimizer, planned.Messages, TRelaxedSolve::Resolve);
    ASSERT_EQ(resolved.Limits.size(), limits.Limits.size());
    for (std::size_t i = 0; i < limits.Limits.size(); ++i) {
        EXPECT_NEAR(double(resolved.Limits[i].Effect), double(limits.Limits[i].Effect), 1e-9) << i;
    }
}

// With a smallest buy of $1,000, C's $500 is dropped and C kept at its $5,000: the optimum leaves
// that $500 of cash unplaced. Selling C, kept at its holding, sells all of it, and no other fund may
// take its cash within the cash cap: the sale gives up C's 3 % on $5,000 and places nothing in its
// stead. On the whole $55,000 that is 150 / 550 points less; over the money placed alone the mean
// would rise, from 4,440 / 54,500 to 4,290 / 49,500. The caps keep their mean over the money placed.
TEST(PlanTest, PricesASaleOnTheWholeTotal) {
    TPortfolioInfo portfolio;
    FillHeldExample(portfolio);
    portfolio.SmallestBuy = 1000;
    TPlanned planned;
    Plan(portfolio, planned);
    ASSERT_EQ(planned.Result, TPortfolioOptimizer::ResultSolved);
    for (TRelaxedSolve how : {TRelaxedSolve::FromFinalTableau, TRelaxedSolve::Resolve}) {
        const TReturnLimits limits = FindReturnLimits(*planned.Optimizer, planned.Messages, how);
        EXPECT_NEAR(double(limits.Unplaced), 500, 1e-6);
        const TReturnLimit* sale = nullptr;
        const TReturnLimit* stocks = nullptr;
        for (const TReturnLimit& limit : limits.Limits) {
            const std::string name = planned.Optimizer->Portfolio.Funds.Items(limit.Index).Name.str();
            sale = limit.Kind == TLimitKind::Holding && name == "C" ? &limit : sale;
            stocks = limit.Kind == TLimitKind::ClassCap && limit.Index == 0 ? &limit : stocks;
        }
        ASSERT_TRUE(sale != nullptr && sale->HasEffect());
        EXPECT_NEAR(double(sale->RelaxedObjective), 4290, 1e-6);
        EXPECT_NEAR(double(sale->RelaxedReturn), 4290 * 100.0 / 55000, 1e-9);
        EXPECT_NEAR(double(sale->Effect), -150 * 100.0 / 55000, 1e-9);
        EXPECT_NE(limits.Costliest.has_value() ? &limits.Limits[*limits.Costliest] : nullptr, sale);
        // A point more of stocks, from bonds and cash in proportion (61/29.25/9.75): 33,550 of A,
        // 16,087.50 of B and C's 5,000, below the cash cap.
        ASSERT_TRUE(stocks != nullptr && stocks->HasEffect());
        const double earned = 3355 + 965.25 + 150;
        const double placed = 33550 + 16087.5 + 5000;
        EXPECT_NEAR(double(stocks->RelaxedReturn), earned * 100 / placed, 1e-9);
        EXPECT_NEAR(double(stocks->Effect), earned * 100 / placed - 4440 * 100.0 / 54500, 1e-9);
    }
}

// The plan's program solved by GLPK's exact simplex: the same optimum, and for a unique one the
// same return, within the 2^-26 that explain states for its relaxed programs; and so is each
// binding holding's relaxed program, selling allowed in that fund, whose return on the whole total
// (its objective over the total) is the same at every optimum of a program that has several.
double OptimumBound(double value) { return std::ldexp(std::fabs(value) + 1.0, -26); }

// A random goal and 3 to 14 funds, a fifth of them unticked, a third holding less than heldBelow.
void FillRandomHoldings(TPortfolioInfo& portfolio, std::mt19937& random, std::uint32_t heldBelow) {
    portfolio.ToInvest = std::int32_t(1000 + random() % 100000);
    const std::uint32_t stocks = random() % 101;
    const std::uint32_t bonds = random() % (101 - stocks);
    SetGoal(portfolio, stocks, bonds, 100 - stocks - bonds);
    const int funds = 3 + int(random() % 12);
    for (int i = 0; i < funds; ++i) {
        // Each draw in its own statement: the order of a call's arguments differs between compilers.
        const std::uint32_t s = random() % 101;
        const std::uint32_t b = random() % (101 - s);
        const double fundReturn = double(100 + random() % 1400) / 100.0;
        const bool selected = random() % 5 != 0;
        AddFund(portfolio, "F" + std::to_string(i), fundReturn, s, b, 100 - s - b, std::nullopt, selected);
        portfolio.Funds.Items(i).Held = random() % 3 == 0 ? std::int32_t(random() % heldBelow) : 0;
    }
}

TEST(PlanTest, AgreesWithGlpkOnTheSameProgram) {
    std::mt19937 random(2029);
    int compared = 0;
    int relaxations = 0;
    for (int round = 0; round < 200; ++round) {
        TPortfolioInfo portfolio;
        FillRandomHoldings(portfolio, random, 20000);
        portfolio.PlanMode = random() % 3 == 0 ? TPlanMode::SellAllowed : TPlanMode::BuyOnly;
        portfolio.SmallestBuy = random() % 2 == 0 ? std::int32_t(random() % 3000) : 0;
        TPlanned planned;
        Plan(portfolio, planned, false);
        if (!ClassesOverTheirCaps(portfolio).empty() || planned.Result != TPortfolioOptimizer::ResultSolved) {
            continue;
        }
        const TPortfolioInfo& analysed = planned.Optimizer->Portfolio;
        const TGlpkSolution exact = TGlpkProgram(analysed).Solve(TGlpkProgram::TArithmetic::Exact);
        ASSERT_TRUE(exact.Solved) << round;
        const double objective = double(*TSimplexAnswer(planned.Optimizer->Solver).Objective);
        EXPECT_NEAR(objective, exact.Objective, OptimumBound(exact.Objective)) << round;
        if (exact.Unique) {
            const double plan = double(TAllocationModel(analysed).ReturnOfAmounts(planned.Optimizer->Amounts).OfPlaced);
            EXPECT_NEAR(plan, exact.Return(analysed), OptimumBound(exact.Return(analysed))) << round;
        }
        ++compared;
        for (const TReturnLimit& limit : FindReturnLimits(*planned.Optimizer, planned.Messages).Limits) {
            if (limit.Kind != TLimitKind::Holding || !limit.HasEffect()) {
                continue;
            }
            TPortfolioInfo relaxed;
            relaxed.Assign(analysed);
            ASSERT_TRUE(RelaxLimit(relaxed, limit));
            const TGlpkSolution sold = TGlpkProgram(relaxed).Solve(TGlpkProgram::TArithmetic::Exact);
            ASSERT_TRUE(sold.Solved) << round;
            EXPECT_NEAR(double(limit.RelaxedObjective), sold.Objective, OptimumBound(sold.Objective)) << round;
            const double total = double(analysed.TotalInvestment());
            const double soldReturn = sold.Objective * 100 / total;
            EXPECT_NEAR(double(limit.RelaxedReturn), soldReturn, OptimumBound(soldReturn)) << round;
            EXPECT_NEAR(double(limit.Effect), soldReturn - exact.Objective * 100 / total, 2 * OptimumBound(soldReturn))
                << round;
            ++relaxations;
        }
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(relaxations, 20);
}

// With a cap on one fund's share the solver takes each fund's minimum and the cap as bounds and
// keeps the plan's rows: the plan and every binding limit's relaxed program (some of them solved
// from the optimum) against GLPK's exact optimum of the same program.
TEST(PlanTest, AgreesWithGlpkWithAFundCap) {
    std::mt19937 random(2031);
    int compared = 0;
    int relaxations = 0;
    int fromTheOptimum = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TPortfolioInfo portfolio;
        FillRandomHoldings(portfolio, random, 8000);
        for (int i = 0; i < portfolio.Funds.Count(); ++i) {
            TFundInfo& fund = portfolio.Funds.Items(i);
            fund.HasMinimum = random() % 3 == 0;
            fund.Minimum = Extended(100 * (1 + random() % 20));
        }
        portfolio.PlanMode = random() % 3 == 0 ? TPlanMode::SellAllowed : TPlanMode::BuyOnly;
        portfolio.MaxFundShare = 20 + int(random() % 81);
        TPlanned planned;
        Plan(portfolio, planned, false);
        TRecordingMessages checks;
        if (!ClassesOverTheirCaps(portfolio).empty() || !portfolio.CheckMinimums(checks) ||
            !portfolio.CheckCaps(checks) || planned.Result != TPortfolioOptimizer::ResultSolved) {
            continue;
        }
        const TPortfolioInfo& analysed = planned.Optimizer->Portfolio;
        ASSERT_TRUE(planned.Optimizer->Solver.HasBounds());
        const TGlpkSolution exact = TGlpkProgram(analysed).Solve(TGlpkProgram::TArithmetic::Exact);
        ASSERT_TRUE(exact.Solved);
        EXPECT_NEAR(double(*TSimplexAnswer(planned.Optimizer->Solver).Objective), exact.Objective,
                    OptimumBound(exact.Objective));
        ++compared;
        for (const TReturnLimit& limit : FindReturnLimits(*planned.Optimizer, planned.Messages).Limits) {
            if (!limit.Binds || !limit.Relaxable) {
                continue;
            }
            TPortfolioInfo relaxed;
            relaxed.Assign(analysed);
            ASSERT_TRUE(RelaxLimit(relaxed, limit));
            const TGlpkSolution theirs = TGlpkProgram(relaxed).Solve(TGlpkProgram::TArithmetic::Exact);
            const std::string what =
                "kind " + std::to_string(int(limit.Kind)) + " index " + std::to_string(limit.Index);
            EXPECT_EQ(limit.RelaxedResult == TPortfolioOptimizer::ResultSolved, theirs.Solved) << what;
            if (limit.HasEffect() && theirs.Solved) {
                EXPECT_NEAR(double(limit.RelaxedObjective), theirs.Objective, OptimumBound(theirs.Objective)) << what;
                ++relaxations;
                fromTheOptimum += limit.AnalysedAfresh ? 1 : 0;
            }
        }
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(relaxations, 100);
    EXPECT_GT(fromTheOptimum, 10);
}

} // namespace
