// SPDX-License-Identifier: GPL-3.0-or-later
// The allocation program as a value and the solver's answer as a value: rows and columns say what
// they stand for, and the answer says where each variable is and how the basis moves with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "TableauPrograms.h"
#include "optimizer/AllocationModel.h"
#include "optimizer/SimplexAnswer.h"

namespace {

TEST(AllocationProgramTest, NamesEveryRowAndColumn) {
    TPortfolioInfo portfolio;
    FillFourFundExample(portfolio);            // T = 10,000, goal 60/30/10, C's minimum of 500 set
    portfolio.Funds.Items(3).Minimum = 700.0L; // not set: its row asks for 0

    const TAllocationProgram program = TAllocationModel(portfolio).Program();

    struct TRowCase {
        TLimitKind kind;
        int subject;
        TRowSense sense;
        Extended rightHandSide;
    };
    const std::vector<TRowCase> rows = {
        {TLimitKind::ClassCap, 0, TRowSense::AtMost, Real6(60.0L * 0.01L * 10000.0L)},
        {TLimitKind::ClassCap, 1, TRowSense::AtMost, Real6(30.0L * 0.01L * 10000.0L)},
        {TLimitKind::ClassCap, 2, TRowSense::AtMost, Real6(10.0L * 0.01L * 10000.0L)},
        {TLimitKind::Minimum, 0, TRowSense::AtLeast, 0.0L},
        {TLimitKind::Minimum, 1, TRowSense::AtLeast, 0.0L},
        {TLimitKind::Minimum, 2, TRowSense::AtLeast, 500.0L},
        {TLimitKind::Minimum, 3, TRowSense::AtLeast, 0.0L},
    };
    ASSERT_EQ(program.RowCount(), int(rows.size()));
    EXPECT_EQ(program.AtMostCount(), 3);
    for (int r = 0; r < program.RowCount(); ++r) {
        const TProgramRow& row = program.Rows[std::size_t(r)];
        const TRowCase& expected = rows[std::size_t(r)];
        EXPECT_EQ(row.Kind, expected.kind) << "row " << r;
        EXPECT_EQ(row.Subject, expected.subject) << "row " << r;
        EXPECT_EQ(row.Sense, expected.sense) << "row " << r;
        EXPECT_EQ(Extended(row.RightHandSide), expected.rightHandSide) << "row " << r;
        EXPECT_EQ(program.RowOf(expected.kind, expected.subject), r);
    }
    EXPECT_EQ(program.RowOf(TLimitKind::Minimum, 4), std::nullopt);
    EXPECT_EQ(program.RowOf(TLimitKind::Total, 0), std::nullopt); // the total has no row of its own

    ASSERT_EQ(program.ColumnCount(), 4);
    EXPECT_EQ(program.Columns[3].Fund, 3);
    EXPECT_EQ(Extended(program.Columns[3].Cost), Real6(8.0L * 0.01L));
    // D holds 60 % stocks and 40 % bonds, no cash: only its nonzero coefficients, in row order.
    const std::span<const TProgramEntry> d = program.EntriesOf(3);
    ASSERT_EQ(d.size(), 3U);
    EXPECT_EQ(d[0].Row, 0);
    EXPECT_EQ(Extended(d[0].Coefficient), Real6(60.0L * 0.01L));
    EXPECT_EQ(d[1].Row, 1);
    EXPECT_EQ(Extended(d[1].Coefficient), Real6(40.0L * 0.01L));
    EXPECT_EQ(d[2].Row, 6);
    EXPECT_EQ(Extended(d[2].Coefficient), 1.0L);
}

// Maximise 3 x1 + 2 x2 with x1 + x2 <= 4 and x1 >= 1: the optimum x1 = 4, x2 = 0, objective 12,
// the first row's slack 0 and the second's surplus 3.
TEST(SimplexAnswerTest, SaysWhereEachVariableIsAndHowTheBasisMovesWithIt) {
    TRecordingMessages messages;
    TSimplexSolver solver(messages);
    LoadProgram(solver, {{{0, 3, 2}, {4, -1, -1}, {1, -1, 0}}, 1, 1, 0});
    solver.Solve();

    const TSimplexAnswer answer(solver);
    ASSERT_EQ(answer.Status, TSimplexSolver::StatusOptimum);
    EXPECT_EQ(answer.Objective, Real6(12.0L));
    ASSERT_EQ(answer.ColumnCount(), 2);
    ASSERT_EQ(answer.RowCount(), 2);
    const TSimplexAnswer::TVariable& x1 = answer.Variable(0);
    EXPECT_TRUE(x1.Basic);
    EXPECT_EQ(Extended(x1.Value), 4.0L);
    const TSimplexAnswer::TVariable& surplus = answer.Variable(answer.VariableOfRow(1));
    EXPECT_TRUE(surplus.Basic);
    EXPECT_EQ(Extended(surplus.Value), 3.0L);
    EXPECT_FALSE(answer.Variable(1).Basic);
    EXPECT_TRUE(answer.AtZero(answer.VariableOfRow(0)));
    EXPECT_FALSE(answer.AtZero(answer.VariableOfRow(1)));
    EXPECT_EQ(Extended(answer.BasicValues()[std::size_t(x1.Position)]), 4.0L);
    EXPECT_EQ(answer.BasicVariables()[std::size_t(surplus.Position)], answer.VariableOfRow(1));

    // One more unit of x2 takes one unit of x1 away, and with it one of the surplus: the objective
    // gains 2 and loses 3.
    std::vector<TSimplexAnswer::TRate> rates;
    answer.ForEachRate(1, [&](const TSimplexAnswer::TRate& rate) { rates.push_back(rate); });
    ASSERT_EQ(rates.size(), 3U);
    EXPECT_EQ(rates[0].Position, TSimplexAnswer::ObjectivePosition);
    EXPECT_EQ(Extended(rates[0].Rate), -1.0L);
    for (std::size_t i = 1; i < rates.size(); ++i) {
        EXPECT_EQ(Extended(rates[i].Rate), -1.0L);
    }
    EXPECT_LT(rates[1].Position, rates[2].Position);
}

// The rates of a nonbasic variable by the basic variable they move, the objective's at
// ObjectivePosition: two answers of one basis may hold its variables in other positions.
std::map<int, double> RatesOf(const TSimplexAnswer& answer, int variable) {
    std::map<int, double> rates;
    answer.ForEachRate(variable, [&](const TSimplexAnswer::TRate& rate) {
        if (std::fabs(double(rate.Rate.AsDouble())) > 1e-9) {
            const bool objective = rate.Position == TSimplexAnswer::ObjectivePosition;
            rates[objective ? rate.Position : answer.BasicVariables()[std::size_t(rate.Position)]] =
                rate.Rate.AsDouble();
        }
    });
    return rates;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-7 * (1.0 + std::fabs(b)); }

// A program with a fund cap is solved with the cap and the minimums as bounds on the amounts; its
// answer must read as the answer of the same program with those bounds as rows: where the optimum
// has one basis only (no basic value at 0, no reduced cost at 0), every variable basic or not
// alike, at the same value, and every nonbasic variable's rates alike.
TEST(SimplexAnswerTest, WithBoundsAnswersAsWithRows) {
    std::mt19937 random(20270104);
    auto below = [&random](std::uint32_t n) { return int(random() % n); };
    int compared = 0;
    int atBounds = 0;
    for (int run = 0; run < 400; ++run) {
        SCOPED_TRACE(run);
        TPortfolioInfo portfolio;
        SetGoal(portfolio, 50.0L, 30.0L, 20.0L);
        portfolio.ToInvest = 10000;
        const int funds = 3 + below(6);
        for (int j = 0; j < funds; ++j) {
            const int stocks = 10 * below(11);
            const int bonds = 10 * below(11 - stocks / 10);
            AddFund(portfolio, "F" + std::to_string(j), 1.0 + below(1200) / 100.0, stocks, bonds, 100 - stocks - bonds);
            TFundInfo& fund = portfolio.Funds.Items(j);
            fund.HasMinimum = below(3) == 0;
            fund.Minimum = Extended(100 * (1 + below(10)));
        }
        portfolio.MaxFundShare = (100 + funds - 1) / funds + below(40);
        const TAllocationProgram bounded = TAllocationModel(portfolio).Program();
        TAllocationProgram rows = bounded;
        for (TProgramRow& row : rows.Rows) {
            row.ColumnBound = false;
        }
        TRecordingMessages messages;
        TSimplexSolver withBounds(messages);
        TSimplexSolver withRows(messages);
        bounded.WriteTableau(withBounds);
        rows.WriteTableau(withRows);
        ASSERT_TRUE(withBounds.HasBounds());
        ASSERT_FALSE(withRows.HasBounds());
        withBounds.Solve();
        withRows.Solve();
        ASSERT_EQ(withBounds.Status, withRows.Status);
        if (withRows.Status != TSimplexSolver::StatusOptimum) {
            continue;
        }
        const TSimplexAnswer ours(withBounds);
        const TSimplexAnswer theirs(withRows);
        ASSERT_EQ(ours.RowCount(), theirs.RowCount());
        EXPECT_TRUE(Near(double(*ours.Objective), double(*theirs.Objective)));
        const int variables = theirs.ColumnCount() + theirs.RowCount();
        bool oneBasis = true;
        for (int v = 0; v < variables; ++v) {
            const TSimplexAnswer::TVariable& x = theirs.Variable(v);
            if (x.Basic ? std::fabs(x.Value.AsDouble()) < 1e-6
                        : RatesOf(theirs, v).count(TSimplexAnswer::ObjectivePosition) == 0) {
                oneBasis = false;
            }
        }
        if (!oneBasis) {
            continue;
        }
        ++compared;
        for (int v = 0; v < variables; ++v) {
            const TSimplexAnswer::TVariable& a = ours.Variable(v);
            const TSimplexAnswer::TVariable& b = theirs.Variable(v);
            ASSERT_EQ(a.Basic, b.Basic) << "variable " << v;
            if (a.Basic) {
                EXPECT_TRUE(Near(a.Value.AsDouble(), b.Value.AsDouble())) << "variable " << v;
            } else {
                const std::map<int, double> ourRates = RatesOf(ours, v);
                const std::map<int, double> theirRates = RatesOf(theirs, v);
                ASSERT_EQ(ourRates.size(), theirRates.size()) << "variable " << v;
                for (const auto& [moved, rate] : theirRates) {
                    ASSERT_EQ(ourRates.count(moved), 1U) << "variable " << v << " moves " << moved;
                    EXPECT_TRUE(Near(ourRates.at(moved), rate)) << "variable " << v << " moves " << moved;
                }
            }
        }
        atBounds += std::count(withBounds.Complemented.begin(), withBounds.Complemented.end(), 1);
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(atBounds, 20); // funds at the cap, complemented
}

TEST(SimplexAnswerTest, WithoutATableauHasNoObjective) {
    TRecordingMessages messages;
    TSimplexSolver solver(messages); // never filled or solved, as when too few funds are selected
    const TSimplexAnswer answer(solver);
    EXPECT_EQ(answer.Objective, std::nullopt);
}

} // namespace
