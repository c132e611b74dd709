// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's two input warnings, and counts that do not describe the tableau.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "RecordingMessages.h"
#include "TableauPrograms.h"
#include "optimizer/SimplexSolver.h"

namespace {

// Runs the solver on small programs and checks which messages it shows, the status it ends with
// and whether the tableau was touched. A recording message sink stores an image of the tableau at
// each message, so a test can tell that a warning came before the first exchange. The fixture ties
// sink and solver together; the parameterised tests load one valid program, spoil its counts or
// its tableau, and expect the solve to stop with everything as it was.
const char CountWarning[] = "Number of rows <> number of constraints";
const char NegativeWarning[] = "some of the tableau values are negative";

// Copies the tableau whenever a message is shown.
class TSnapshotMessages : public TRecordingMessages {
public:
    // Must be set before the first message, since Show dereferences it unchecked.
    const TSimplexSolver* solver = nullptr;
    std::vector<TMatrixImage> tableaus;

    TMsgAnswer Show(TMsgKind kind, const std::string& text, TMsgButtons buttons, int helpTopic) override {
        // One image is stored per message, so tableaus and Shown run in parallel.
        tableaus.push_back(ImageOf(solver->Tableau));
        return TRecordingMessages::Show(kind, text, buttons, helpTopic);
    }
};

class SimplexInputTest : public testing::Test {
protected:
    // Declared ahead of the solver, which is constructed with it and is destroyed first.
    TSnapshotMessages messages;
    TSimplexSolver solver{messages};

    // Closes the circle: the solver needs the sink at construction, so the sink gets its pointer
    // back only here.
    void SetUp() override { messages.solver = &solver; }
};

TEST_F(SimplexInputTest, NegativeRightHandSideIsWarnedOncePerRowBeforeAnyExchange) {
    // Maximise x1 + x2 subject to x1 <= -1, x2 <= 3, x1 + x2 <= -2.
    LoadProgram(solver, {{{0, 1, 1}, {-1, -1, 0}, {3, 0, -1}, {-2, -1, -1}}, 3, 0, 0});
    auto input = ImageOf(solver.Tableau);
    solver.Solve();
    // Column 0 holds the right-hand sides -1, 3 and -2, so two of the three rows warn.
    ASSERT_EQ(messages.Texts(), (std::vector<std::string>{NegativeWarning, NegativeWarning}));
    for (const TShownMessage& shown : messages.Shown) {
        EXPECT_EQ(shown.Kind, TMsgKind::Plain);
        EXPECT_EQ(shown.Buttons, TMsgButtons::OK);
        EXPECT_EQ(shown.HelpTopic, NoHelpTopic);
    }
    for (const TMatrixImage& shown : messages.tableaus) {
        EXPECT_EQ(shown, input);
    }
    // The solve went on past the warnings and exchanged variables.
    EXPECT_NE(solver.Status, TSimplexSolver::StatusInconsistent);
    EXPECT_EQ(solver.BasicVars.Count(), 3);
    EXPECT_NE(ImageOf(solver.Tableau), input);
}

TEST_F(SimplexInputTest, ConsistentProgramShowsNoWarning) {
    LoadProgram(solver, {{{0, 3, 2}, {4, -1, -1}, {1, -1, 0}}, 1, 1, 0});
    solver.Solve();
    EXPECT_TRUE(messages.Shown.empty());
}

// Without a column that could enter, a positive phase-1 objective (from a negative right-hand
// side) cannot be lowered either: no feasible solution.
TEST_F(SimplexInputTest, NegativeGreaterOrEqualRowWithoutVariablesIsInfeasible) {
    LoadProgram(solver, {{{0}, {-1}}, 0, 1, 0});
    solver.Solve();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{NegativeWarning}));
    // Zero variables is a valid count: the result is infeasible, not inconsistent.
    EXPECT_EQ(solver.Status, TSimplexSolver::StatusInfeasible);
}

struct TInconsistentCase {
    const char* name;
    std::function<void(TSimplexSolver&)> spoil; // applied to the loaded worked example
    // Compared as a whole, so order and repeats matter. With M1 = 3 and M2 = -1 the sum is still 2
    // = M, so only the negative right-hand side is reported.
    std::vector<std::string> warnings;
};

void PrintTo(const TInconsistentCase& c, std::ostream* os) { *os << c.name; }

class InconsistentCountsTest : public SimplexInputTest, public testing::WithParamInterface<TInconsistentCase> {};

TEST_P(InconsistentCountsTest, StopBeforeAnyExchangeWithTheirOwnStatus) {
    const TInconsistentCase& c = GetParam();
    LoadProgram(solver, {{{0, 3, 2}, {4, -1, -1}, {-1, -1, 0}}, 1, 1, 0});
    // Spoiling follows loading, so that the load cannot overwrite the spoilt counts.
    c.spoil(solver);
    // Taken after spoiling, because some cases resize the tableau itself.
    auto input = ImageOf(solver.Tableau);
    solver.Solve();
    EXPECT_EQ(messages.Texts(), c.warnings);
    EXPECT_EQ(solver.Status, TSimplexSolver::StatusInconsistent);
    // The solver is new for each test, so empty lists mean that Solve stopped before filling them.
    EXPECT_EQ(solver.BasicVars.Count(), 0);
    EXPECT_EQ(solver.NonBasicVars.Count(), 0);
    EXPECT_EQ(ImageOf(solver.Tableau), input);
}

// The loaded program has M = 2 and N = 2 and a negative right-hand side in constraint 2.
const TInconsistentCase InconsistentCases[] = {
    {"CountsAboveM", [](TSimplexSolver& s) { s.M3 = 1; }, {CountWarning, NegativeWarning}},
    {"CountsBelowM", [](TSimplexSolver& s) { s.M2 = 0; }, {CountWarning, NegativeWarning}},
    {"NegativeCount", [](TSimplexSolver& s) { s.M1 = 3, s.M2 = -1; }, {NegativeWarning}},
    {"NegativeM", [](TSimplexSolver& s) { s.M = -1, s.M1 = 0, s.M2 = -1; }, {}},
    {"NegativeN", [](TSimplexSolver& s) { s.N = -1; }, {NegativeWarning}},
    {"MoreRowsThanTheTableau", [](TSimplexSolver& s) { s.M = 3, s.M1 = 2; }, {NegativeWarning}},
    {"MoreColumnsThanTheTableau", [](TSimplexSolver& s) { s.N = 3; }, {NegativeWarning}},
    {"EmptyTableau", [](TSimplexSolver& s) { s.Tableau.SetSize(0, 0); }, {}},
    {"ShortColumn", [](TSimplexSolver& s) { s.Tableau.ColumnList(2).Resize(3); }, {NegativeWarning}},
    {"CountsThatOverflow",
     [](TSimplexSolver& s) { s.M = INT_MAX, s.M1 = INT_MAX, s.M2 = INT_MAX, s.M3 = 2; },
     {CountWarning, NegativeWarning}},
    {"HugeMWithMatchingCounts", [](TSimplexSolver& s) { s.M = INT_MAX, s.M1 = INT_MAX - 1; }, {NegativeWarning}},
    {"HugeN", [](TSimplexSolver& s) { s.N = INT_MAX; }, {NegativeWarning}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InconsistentCountsTest, testing::ValuesIn(InconsistentCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
