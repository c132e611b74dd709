// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/ReturnLimits.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "optimizer/ExactReturn.h"

// How the relaxed programs are solved. Each relaxation changes only right-hand sides: the program
// of the relaxed portfolio minus the present one (TRoomFinder). A portfolio may have hundreds of
// binding minimums, and analysing each relaxed portfolio afresh would cost as many solves. A step
// rarely changes which variables are basic at the optimum, and while it does not, the relaxed
// optimum is read from the analysis's answer (see TFinalTableauReader): the same basis, its
// variables moved by the change. Only a relaxation that leaves that basis infeasible is analysed
// afresh by an optimizer of its own.
//
// Feasible means every basic value at least minus the solver's rounding tolerance
// (TSimplexSolver::RoundingTolerance of the largest right-hand side), not at least 0: where funds
// fill two class caps together, as funds that all hold the goal's split do, the optimum's own basis
// holds one cap's slack a few units of the last place below 0, and every relaxation moves it by a
// rate that rounding alone made nonzero. Phase 1 takes a basis as feasible within the same
// tolerance, so a relaxed basis read within it is as feasible as the analysis's own; requiring 0
// would analyse every such relaxation afresh, one solve per binding minimum.

namespace {

// How much more room a relaxation gives a row: how much its slack or surplus grows at the same
// amounts. An at-most row's slack grows with its right-hand side, an at-least row's surplus as its
// right-hand side falls.
struct TRoomChange {
    int Row = 0;
    Extended Room = 0.0L;
};

// The rows a relaxation changes, from the program of the relaxed portfolio against the present
// one. A row whose subject is a fund reads no other fund, and one whose subject is not a fund reads
// no fund at all (AllocationModel.h): so a relaxed portfolio of the settings and one fund gives
// every right-hand side, each fund's rows from a copy of that fund, without copying them all. A
// step that edits one fund changes only that fund's rows, so only those are compared; any other
// step is compared over every row.
class TRoomFinder {
public:
    TRoomFinder(const TPortfolioInfo& analysed, const TAllocationProgram& program)
        : analysed_(analysed), program_(program), firstRowOfFund_(std::size_t(analysed.Funds.Count()) + 1, 0) {
        relaxed_.AssignSettings(analysed);
        relaxed_.Funds.Resize(1);
        for (const TProgramRow& row : program.Rows) {
            if (TAllocationModel::SubjectIsFund(row.Kind)) {
                ++firstRowOfFund_.at(std::size_t(row.Subject) + 1);
            }
        }
        for (std::size_t j = 1; j < firstRowOfFund_.size(); ++j) {
            firstRowOfFund_[j] += firstRowOfFund_[j - 1];
        }
        rowsOfFunds_.resize(firstRowOfFund_.back());
        std::vector<int> next(firstRowOfFund_.begin(), firstRowOfFund_.end() - 1);
        for (int r = 0; r < program.RowCount(); ++r) {
            const TProgramRow& row = program.Rows[std::size_t(r)];
            if (TAllocationModel::SubjectIsFund(row.Kind)) {
                rowsOfFunds_.at(std::size_t(next.at(std::size_t(row.Subject))++)) = r;
            }
        }
    }

    // The room the limit's step gives, row by row; none when the limit has no step.
    std::optional<std::vector<TRoomChange>> Changes(const TReturnLimit& limit) {
        std::vector<TRoomChange> changes;
        if (TAllocationModel::SubjectIsFund(limit.Kind)) {
            PutFund(limit.Index);
            fundInPlace_ = NoFund; // relaxed below
            if (!TAllocationModel::Relax(relaxed_, limit.Kind, 0)) {
                return std::nullopt;
            }
            const std::size_t fund = std::size_t(limit.Index);
            for (std::size_t i = firstRowOfFund_.at(fund); i < firstRowOfFund_.at(fund + 1); ++i) {
                Compare(rowsOfFunds_[i], 0, changes);
            }
            return changes;
        }
        const bool relaxable = TAllocationModel::Relax(relaxed_, limit.Kind, limit.Index);
        if (relaxable) {
            for (int r = 0; r < program_.RowCount(); ++r) {
                const TProgramRow& row = program_.Rows[std::size_t(r)];
                if (TAllocationModel::SubjectIsFund(row.Kind)) {
                    PutFund(row.Subject);
                    Compare(r, 0, changes);
                } else {
                    Compare(r, row.Subject, changes);
                }
            }
        }
        relaxed_.AssignSettings(analysed_);
        return relaxable ? std::optional(std::move(changes)) : std::nullopt;
    }

private:
    static constexpr int NoFund = -1;

    // The analysed fund as the relaxed portfolio's one fund.
    void PutFund(int fund) {
        if (fundInPlace_ != fund) {
            relaxed_.Funds.Items(0).Assign(analysed_.Funds.Items(fund));
            fundInPlace_ = fund;
        }
    }

    // Adds the change of row r, if any: its right-hand side for subject in the relaxed portfolio.
    void Compare(int r, int subject, std::vector<TRoomChange>& changes) const {
        const TProgramRow& row = program_.Rows[std::size_t(r)];
        const Extended now = row.RightHandSide;
        const Extended relaxed = TAllocationModel::RightHandSide(relaxed_, row.Kind, subject);
        if (relaxed != now) {
            changes.push_back({.Row = r, .Room = row.Sense == TRowSense::AtMost ? relaxed - now : now - relaxed});
        }
    }

    const TPortfolioInfo& analysed_;
    const TAllocationProgram& program_;
    TPortfolioInfo relaxed_;   // the analysed portfolio's settings and one fund
    int fundInPlace_ = NoFund; // the analysed fund that is relaxed_'s one, unrelaxed
    std::vector<std::size_t> firstRowOfFund_;
    std::vector<int> rowsOfFunds_; // the rows of each fund in turn
};

using TAmountsReturn = TAllocationModel::TAmountsReturn;

// A relaxed optimum: its objective and the return of its amounts (TExactReturn).
struct TRelaxedOptimum {
    Real6 Objective = 0.0L;
    TAmountsReturn Return;
};

// A relaxation read from the answer of the analysis. Each basic variable holds its value plus its
// rates times the nonbasic variables, which are 0. With more room for a row, the same amounts have
// that row's variable larger by the room: a basic one is simply larger, and the point where a
// nonbasic one is 0 again lies where, in the old terms, it is -room, so every basic variable moves
// by -room times its rate in that variable, and the objective likewise. The objective's rates, the
// reduced costs, do not change. So when every basic variable stays at or above 0 (within the
// rounding tolerance, above) the basis is still feasible, hence still optimal, and this is the
// relaxed program's optimum; otherwise the relaxed optimum has another basis, which only a solve
// finds.
//
// A change reaches only the positions of its variable's nonzero rates, a handful among thousands:
// the reader keeps the present values, amounts and their exact mean return, moves just the
// positions reached, and changes the mean by their funds' amounts alone, setting it back after the
// read.
class TFinalTableauReader {
public:
    TFinalTableauReader(const TSimplexAnswer& answer, const TAllocationProgram& program,
                        std::span<const double> returns, Real6 total)
        : answer_(answer),
          belowZero_(-TSimplexSolver::RoundingTolerance(LargestRightHandSide(program))),
          total_(total),
          fundAt_(std::size_t(answer.RowCount()), NoFund),
          amounts_(std::size_t(program.ColumnCount())),
          exact_(returns),
          reachedAt_(fundAt_.size(), NotReached) {
        const std::span<const Real6> values = answer.BasicValues();
        for (int i = 0; i < answer.RowCount(); ++i) {
            const Real6 value = values[std::size_t(i)];
            if (Extended(value) < belowZero_) {
                negativePositions_.push_back(i);
            }
            const int variable = answer.BasicVariables()[std::size_t(i)];
            if (variable < answer.ColumnCount()) {
                const int fund = program.Columns.at(std::size_t(variable)).Fund;
                fundAt_[std::size_t(i)] = fund;
                amounts_.at(std::size_t(fund)) = value;
                exact_.Change(fund, 0.0L, value);
            }
        }
        present_ = {.OfPlaced = exact_.Mean(), .OnTotal = exact_.MeanOver(total_)};
    }

    // The return of the present amounts.
    TAmountsReturn PresentReturn() const { return present_; }

    // The relaxed optimum, its return as the effect of a limit of kind is measured; none when a
    // basic variable falls below 0 by more than rounding.
    std::optional<TRelaxedOptimum> Read(const std::vector<TRoomChange>& changes, TLimitKind kind) {
        for (const TRoomChange& change : changes) {
            const int variable = answer_.VariableOfRow(change.Row);
            const TSimplexAnswer::TVariable& state = answer_.Variable(variable);
            if (!state.Basic) {
                answer_.ForEachRate(variable, [&](const TSimplexAnswer::TRate& rate) {
                    Reach(rate.Position) -= change.Room * Extended(rate.Rate);
                });
            } else {
                Reach(state.Position) += change.Room;
            }
        }
        const std::optional<Real6> objective = Settle();
        for (const TReachedPosition& position : reached_) {
            reachedAt_[std::size_t(position.Position)] = NotReached;
        }
        reached_.clear();
        objectiveReached_ = false;
        std::optional<TRelaxedOptimum> relaxed;
        if (objective) {
            for (const auto& [fund, amount] : moved_) {
                exact_.Change(fund, amounts_[std::size_t(fund)], amount);
            }
            // Only the measure of the limit's kind: one exact division per read.
            TAmountsReturn measured;
            if (TAllocationModel::EffectOnTotal(kind)) {
                measured.OnTotal = exact_.MeanOver(total_);
            } else {
                measured.OfPlaced = exact_.Mean();
            }
            relaxed = TRelaxedOptimum{.Objective = *objective, .Return = measured};
            for (const auto& [fund, amount] : moved_) {
                exact_.Change(fund, amount, amounts_[std::size_t(fund)]);
            }
        }
        moved_.clear();
        return relaxed;
    }

private:
    static constexpr int NoFund = -1;
    static constexpr int NotReached = -1;

    static Extended LargestRightHandSide(const TAllocationProgram& program) {
        Extended largest = 0.0L;
        for (const TProgramRow& row : program.Rows) {
            largest = std::max(largest, Extended(row.RightHandSide));
        }
        return largest;
    }

    struct TReachedPosition {
        int Position = 0;
        Extended Value = 0.0L;
    };

    // The moved value of a basic position or of the objective, from its present value on the first
    // change that reaches it.
    Extended& Reach(int position) {
        if (position == TSimplexAnswer::ObjectivePosition) {
            if (!objectiveReached_) {
                objectiveReached_ = true;
                objective_ = *answer_.Objective;
            }
            return objective_;
        }
        int& at = reachedAt_[std::size_t(position)];
        if (at == NotReached) {
            at = int(reached_.size());
            reached_.push_back({.Position = position, .Value = answer_.BasicValues()[std::size_t(position)]});
        }
        return reached_[std::size_t(at)].Value;
    }

    // Stores the positions reached, in order, noting their funds' moved amounts, up to the first
    // position below belowZero_, reached or not; then the objective. None when a position is below.
    std::optional<Real6> Settle() {
        std::sort(reached_.begin(), reached_.end(),
                  [](const TReachedPosition& a, const TReachedPosition& b) { return a.Position < b.Position; });
        int firstBelowZero = answer_.RowCount(); // of the positions the changes do not reach
        for (int position : negativePositions_) {
            if (reachedAt_[std::size_t(position)] == NotReached) {
                firstBelowZero = position;
                break;
            }
        }
        for (const TReachedPosition& position : reached_) {
            if (position.Position > firstBelowZero) {
                return std::nullopt;
            }
            const Real6 value = position.Value;
            if (Extended(value) < belowZero_) {
                return std::nullopt;
            }
            const int fund = fundAt_[std::size_t(position.Position)];
            if (fund != NoFund) {
                moved_.emplace_back(fund, value);
            }
        }
        if (firstBelowZero < answer_.RowCount()) {
            return std::nullopt;
        }
        return objectiveReached_ ? Real6(objective_) : *answer_.Objective;
    }

    const TSimplexAnswer& answer_;
    Extended belowZero_;                 // the lowest basic value that is 0 but for rounding
    Real6 total_;                        // of the program, which a relaxation read here leaves as it is
    std::vector<int> fundAt_;            // the fund basic at each position, or NoFund
    std::vector<int> negativePositions_; // of the optimum, below belowZero_
    std::vector<Real6> amounts_;         // by fund: the present ones
    TExactReturn exact_;                 // of the present amounts between reads
    TAmountsReturn present_;
    std::vector<std::pair<int, Real6>> moved_; // fund, relaxed amount
    std::vector<int> reachedAt_;               // by position: its place in reached_, or NotReached
    std::vector<TReachedPosition> reached_;
    bool objectiveReached_ = false;
    Extended objective_ = 0.0L;
};

// The relaxed return and the present one as the effect of the limit's kind is measured.
void TakeRelaxed(TReturnLimit& limit, std::uint8_t result, const TRelaxedOptimum& relaxedOptimum,
                 const TAmountsReturn& present) {
    limit.RelaxedResult = result;
    if (result == TPortfolioOptimizer::ResultSolved) {
        const Real6 relaxedReturn = relaxedOptimum.Return.For(limit.Kind);
        const Real6 now = present.For(limit.Kind);
        limit.RelaxedObjective = relaxedOptimum.Objective;
        limit.RelaxedReturn = relaxedReturn;
        const Extended difference = Extended(relaxedReturn) - Extended(now);
        limit.Effect =
            std::fabs(difference) <= std::ldexp(std::fabs(Extended(now)), -EffectPrecisionBits) ? 0.0L : difference;
    }
}

// The relaxed portfolio analysed afresh by an optimizer of its own; now is the present return.
void Resolve(TReturnLimit& limit, const TPortfolioOptimizer& solved, const TAmountsReturn& now, IMessages& messages) {
    auto relaxed = std::make_unique<TPortfolioOptimizer>(messages);
    relaxed->Portfolio.Assign(solved.Portfolio);
    relaxed->DistributeRemainder = false; // the return is read from the solution's own amounts
    relaxed->ChoosesRiskForm = false;
    relaxed->Portfolio.SmallestBuy = 0; // the buys the analysis dropped stay dropped, and no more
    limit.Relaxable = RelaxLimit(relaxed->Portfolio, limit);
    if (limit.Relaxable) {
        const std::uint8_t result = relaxed->Run();
        const bool solvedToo = result == TPortfolioOptimizer::ResultSolved;
        TakeRelaxed(limit, result,
                    {.Objective = TSimplexAnswer(relaxed->Solver).Objective.value_or(0.0L),
                     .Return = solvedToo ? TAllocationModel(relaxed->Portfolio).ReturnOfAmounts(relaxed->Amounts)
                                         : TAmountsReturn{}},
                    now);
    }
}

// A relaxed program with bounds (a fund cap) from the analysis's own optimum: its tableau with the
// rooms the relaxation gives (TSimplexSolver::Reoptimize). Raising the fund cap or the total
// moves every capped fund at once, which leaves the basis infeasible, and a solve afresh costs a
// whole analysis each time.
void ResolveFromOptimum(TReturnLimit& limit, const TPortfolioOptimizer& solved, const std::vector<TRoomChange>& changes,
                        const TAmountsReturn& now, IMessages& messages) {
    std::vector<TSimplexSolver::TRoom> rooms;
    rooms.reserve(changes.size());
    for (const TRoomChange& change : changes) {
        rooms.push_back({.Constraint = change.Row, .Room = change.Room});
    }
    TSimplexSolver solver(messages);
    solver.CopySolve(solved.Solver);
    solver.Reoptimize(rooms);
    const TSimplexAnswer answer(solver);
    const bool optimum = answer.Status == TSimplexSolver::StatusOptimum;
    if (!optimum) {
        // Tightening first may pass through a program without a solution (a kept fund's holding
        // given up: at most 0 before at least 0), and only a solve afresh tells.
        Resolve(limit, solved, now, messages);
        return;
    }
    // The relaxed amounts are those of the analysed funds, whose returns no step changes, and no
    // step whose effect is measured on the total changes the total (EffectOnTotal).
    const TAllocationModel model(solved.Portfolio);
    TRealList amounts;
    model.ReadAmounts(answer, amounts);
    TakeRelaxed(limit, TPortfolioOptimizer::ResultSolved,
                {.Objective = answer.Objective.value_or(0.0L), .Return = model.ReturnOfAmounts(amounts)}, now);
}

// Relaxes the limits that bind: read from the analysis's answer where its basis stays feasible,
// analysed afresh otherwise (from the analysis's optimum where its program has bounds).
class TLimitRelaxer {
public:
    TLimitRelaxer(const TPortfolioOptimizer& solved, const TAllocationModel& model, const TAllocationProgram& program,
                  const TSimplexAnswer& answer, TRelaxedSolve how, IMessages& messages)
        : solved_(solved),
          rooms_(solved.Portfolio, program),
          returns_(model.Returns()),
          reader_(answer, program, returns_, solved.Portfolio.TotalInvestment()),
          how_(how),
          messages_(messages) {}

    // The return of the analysis's solution, as every relaxed return is measured.
    TAmountsReturn PresentReturn() const { return reader_.PresentReturn(); }

    std::optional<std::vector<TRoomChange>> Changes(const TReturnLimit& limit) { return rooms_.Changes(limit); }

    // Relaxes limit, whose step gives the room of changes (none: it has no step).
    void Relax(TReturnLimit& limit, const std::optional<std::vector<TRoomChange>>& changes) {
        limit.Relaxable = changes.has_value();
        if (!changes) {
            return;
        }
        const bool readable = how_ == TRelaxedSolve::FromFinalTableau &&
                              !TAllocationModel::StepChangesCoefficients(solved_.Portfolio, limit.Kind);
        const std::optional<TRelaxedOptimum> read = readable ? reader_.Read(*changes, limit.Kind) : std::nullopt;
        if (read) {
            TakeRelaxed(limit, TPortfolioOptimizer::ResultSolved, *read, PresentReturn());
        } else if (readable && solved_.Solver.HasBounds()) {
            limit.AnalysedAfresh = true;
            ResolveFromOptimum(limit, solved_, *changes, PresentReturn(), messages_);
        } else {
            limit.AnalysedAfresh = true;
            Resolve(limit, solved_, PresentReturn(), messages_);
        }
    }

private:
    const TPortfolioOptimizer& solved_;
    TRoomFinder rooms_;
    std::vector<double> returns_; // by fund
    TFinalTableauReader reader_;
    TRelaxedSolve how_;
    IMessages& messages_;
};

// An at-least row asking for 0 or less asks for nothing beyond what every amount already is, so it
// never binds (a minimum of $0).
bool RowBinds(const TProgramRow& row, const TSimplexAnswer& answer, int r) {
    const bool asksSomething = row.Sense == TRowSense::AtMost || row.RightHandSide > 0.0L;
    return asksSomething && answer.AtZero(answer.VariableOfRow(r));
}

// The rows of a kind that make one limit, from its first row on: whether any binds, and the row
// with the least room (the one that binds, if any).
struct TRowsOfKind {
    bool Binds = false;
    int Closest = 0;
};

TRowsOfKind RowsOfKind(const TAllocationProgram& program, const TSimplexAnswer& answer, int first) {
    const TLimitKind kind = program.Rows[std::size_t(first)].Kind;
    TRowsOfKind rows{.Binds = false, .Closest = first};
    Extended least = answer.Variable(answer.VariableOfRow(first)).Value;
    for (int r = first; r < program.RowCount() && program.Rows[std::size_t(r)].Kind == kind; ++r) {
        if (RowBinds(program.Rows[std::size_t(r)], answer, r)) {
            return {.Binds = true, .Closest = r};
        }
        const Extended room = answer.Variable(answer.VariableOfRow(r)).Value;
        if (room < least) {
            least = room;
            rows.Closest = r;
        }
    }
    return rows;
}

// How far the mean score of the optimum's amounts stays below the cap on it.
Real6 RiskRoom(const TAllocationModel& model, const TSimplexAnswer& answer, Real6 cap) {
    TRealList amounts;
    model.ReadAmounts(answer, amounts);
    return Extended(cap) - Extended(model.CapsReached(amounts).AverageRisk);
}

} // namespace

bool RelaxLimit(TPortfolioInfo& analysed, const TReturnLimit& limit) {
    return TAllocationModel::Relax(analysed, limit.Kind, limit.Index);
}

TReturnLimits FindReturnLimits(const TPortfolioOptimizer& solved, IMessages& messages, TRelaxedSolve relaxed,
                               ILimitsProgress* progress) {
    const TPortfolioInfo& analysed = solved.Portfolio;
    const TAllocationModel model(analysed);
    const TAllocationProgram program = model.Program();
    const TSimplexAnswer answer(solved.Solver);
    TLimitRelaxer relaxer(solved, model, program, answer, relaxed, messages);
    TReturnLimits found;
    found.Return = solved.OptimizedReturn;
    TRealList optimum;
    model.ReadAmounts(answer, optimum);
    const TAllocationModel::TPlacement placement = TAllocationModel::PlacementOf(optimum, analysed.TotalInvestment());
    found.Placed = placement.Placed;
    found.Unplaced = placement.Unplaced;

    for (int r = 0; r < program.RowCount(); ++r) {
        if (progress != nullptr && !progress->Continue(std::size_t(r), std::size_t(program.RowCount()))) {
            return found;
        }
        const TProgramRow& row = program.Rows[std::size_t(r)];
        if (!TAllocationModel::IsSet(analysed, row.Kind, row.Subject)) {
            continue;
        }
        const bool oneLimit = TAllocationModel::IsOneLimit(row.Kind);
        if (oneLimit && row.Subject != 0) {
            continue; // taken with the kind's first row
        }
        TReturnLimit limit{.Kind = row.Kind,
                           .Index = row.Subject,
                           .Limit = TAllocationModel::LimitValue(analysed, row.Kind, row.Subject)};
        const TRowsOfKind rows = oneLimit ? RowsOfKind(program, answer, r) : TRowsOfKind{RowBinds(row, answer, r), r};
        limit.Binds = rows.Binds;
        if (limit.Binds) {
            relaxer.Relax(limit, relaxer.Changes(limit));
        } else {
            limit.Room = answer.Variable(answer.VariableOfRow(rows.Closest)).Value;
            if (row.Kind == TLimitKind::RiskCap) {
                limit.Room = RiskRoom(model, answer, limit.Limit);
            }
        }
        found.Limits.push_back(limit);
    }

    TReturnLimit total{.Kind = TLimitKind::Total,
                       .Limit = TAllocationModel::LimitValue(analysed, TLimitKind::Total, 0)};
    const std::optional<std::vector<TRoomChange>> changes = relaxer.Changes(total);
    total.Binds = changes && std::any_of(changes->begin(), changes->end(), [&](const TRoomChange& change) {
                      return RowBinds(program.Rows[std::size_t(change.Row)], answer, change.Row);
                  });
    if (total.Binds) {
        relaxer.Relax(total, changes);
    }
    found.Limits.push_back(total);

    for (std::size_t i = 0; i < found.Limits.size(); ++i) {
        const TReturnLimit& limit = found.Limits[i];
        const Extended best = found.Costliest ? Extended(found.Limits[*found.Costliest].Effect) : 0.0L;
        if (limit.HasEffect() && limit.Effect > best) {
            found.Costliest = i;
        }
    }
    return found;
}
