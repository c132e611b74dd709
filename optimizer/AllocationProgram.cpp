// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/AllocationProgram.h"

#include <algorithm>
#include <limits>
#include <utility>

// Looks up rows and column entries of a filled program and writes the program into a simplex
// solver. WriteTableau first empties the solver's bound vectors, then copies every row as it
// stands if none is a column bound. Otherwise WriteBoundedTableau turns the bound rows into a
// shift and an upper bound per column, and only the remaining rows enter the tableau. Both paths
// size the tableau through WriteCounts before they put a cell in it.
int TAllocationProgram::AtMostCount() const {
    return int(
        std::count_if(Rows.begin(), Rows.end(), [](const TProgramRow& row) { return row.Sense == TRowSense::AtMost; }));
}

std::optional<int> TAllocationProgram::RowOf(TLimitKind kind, int subject) const {
    const auto row = std::find_if(Rows.begin(), Rows.end(),
                                  [&](const TProgramRow& r) { return r.Kind == kind && r.Subject == subject; });
    // The iterator's distance from the start is the row number, counted from 0; of several
    // matching rows the first wins.
    return row == Rows.end() ? std::nullopt : std::optional<int>(int(row - Rows.begin()));
}

std::span<const TProgramEntry> TAllocationProgram::EntriesOf(int column) const {
    const std::size_t first = firstEntry_.at(std::size_t(column));
    // The last column has no next start to end at, so its entries run to the end of entries_: with
    // starts {0, 2} and 5 entries, column 1 gets entries 2 to 4.
    const std::size_t end =
        std::size_t(column) + 1 < firstEntry_.size() ? firstEntry_[std::size_t(column) + 1] : entries_.size();
    return std::span<const TProgramEntry>(entries_).subspan(first, end - first);
}

void TAllocationProgram::Reserve(std::size_t rows, std::size_t columns, std::size_t entries) {
    Rows.reserve(rows);
    Columns.reserve(columns);
    firstEntry_.reserve(columns);
    entries_.reserve(entries);
}

void TAllocationProgram::WriteCounts(TSimplexSolver& solver, int constraints, int atMost) const {
    const int columns = ColumnCount();
    solver.ConstraintCount = constraints;
    solver.VariableCount = columns;
    solver.M = constraints;
    solver.N = columns;
    // Row 1 and the constraints fill rows 1 to constraints + 1; neither writer puts anything in
    // the last row.
    solver.RowCount = constraints + 2;
    solver.ColCount = columns + 1;
    solver.Tableau.SetSize(constraints + 2, columns + 1);
    solver.M1 = atMost;
    solver.M2 = constraints - atMost;
    solver.M3 = 0;
}

// The tableau's row 1 is the objective, row r + 2 holds row r: its right-hand side in column 1 and
// its coefficients, signs reversed, in column j + 2 for column j.
void TAllocationProgram::WriteTableau(TSimplexSolver& solver) const {
    // A solver used before may still hold bounds and places of another program; the plain path
    // below leaves all three empty.
    solver.UpperBounds.clear();
    solver.Shifts.clear();
    solver.RowPlaces.clear();
    if (std::any_of(Rows.begin(), Rows.end(), [](const TProgramRow& row) { return row.ColumnBound; })) {
        WriteBoundedTableau(solver);
        return;
    }
    const int rows = RowCount();
    WriteCounts(solver, rows, AtMostCount());
    TMatrix& a = solver.Tableau;
    a.Put(1, 1, 0.0L);
    for (int r = 0; r < rows; ++r) {
        a.Put(r + 2, 1, Rows[std::size_t(r)].RightHandSide);
    }
    for (int j = 0; j < ColumnCount(); ++j) {
        a.Put(1, j + 2, Columns[std::size_t(j)].Cost);
        for (const TProgramEntry& entry : EntriesOf(j)) {
            a.Put(entry.Row + 2, j + 2, entry.Coefficient.Negated());
        }
    }
}

// Each column's variable is its amount less its lower bound (the largest at-least bound, else
// 0), bounded above by its upper bound (the smallest at-most bound) less the lower one. The other
// rows keep their order, at-most rows first, each with its right-hand side less what the lower
// bounds already hold of it; a row left below 0 by that changes sense (signs reversed), so that
// every right-hand side is at least 0. Its variable is still the room the row has.
void TAllocationProgram::WriteBoundedTableau(TSimplexSolver& solver) const {
    const int rows = RowCount();
    const int columns = ColumnCount();
    constexpr Extended none = std::numeric_limits<Extended>::infinity();
    std::vector<Extended> lower(std::size_t(columns), 0.0L);
    std::vector<Extended> upper(std::size_t(columns), none);
    std::vector<TSimplexSolver::TRowPlace> places(static_cast<std::size_t>(rows));
    std::vector<Extended> held(std::size_t(rows), 0.0L); // of each row, by the lower bounds
    Extended objective = 0.0L;
    for (int j = 0; j < columns; ++j) {
        // All bounds of the column must be read before its shift is used, hence two passes over
        // its entries. At-least bounds of 500 and 800 give a shift of 800, and a row with
        // coefficient 0.6 then has 480 held.
        for (const TProgramEntry& entry : EntriesOf(j)) {
            const TProgramRow& row = Rows[std::size_t(entry.Row)];
            if (row.ColumnBound) {
                const bool atLeast = row.Sense == TRowSense::AtLeast;
                Extended& bound = atLeast ? lower[std::size_t(j)] : upper[std::size_t(j)];
                bound = atLeast ? std::max(bound, Extended(row.RightHandSide))
                                : std::min(bound, Extended(row.RightHandSide));
                // Row 0 marks a row that is not in the tableau; places there count from 1.
                places[std::size_t(entry.Row)] = {.Row = 0, .Variable = j + 1, .Lower = atLeast};
            }
        }
        const Extended shift = lower[std::size_t(j)];
        objective += Extended(Columns[std::size_t(j)].Cost) * shift;
        for (const TProgramEntry& entry : EntriesOf(j)) {
            held[std::size_t(entry.Row)] += Extended(entry.Coefficient) * shift;
        }
    }
    std::vector<Real6> rightHandSides(static_cast<std::size_t>(rows));
    std::vector<bool> turned(std::size_t(rows), false);
    int atMost = 0;
    for (int r = 0; r < rows; ++r) {
        const TProgramRow& row = Rows[std::size_t(r)];
        rightHandSides[std::size_t(r)] = Extended(row.RightHandSide) - held[std::size_t(r)];
        // The sign is taken from the stored Real6, the same value written below, so rounding
        // cannot make the two disagree.
        turned[std::size_t(r)] = rightHandSides[std::size_t(r)] < 0.0L;
        // The inequality swaps the sense of a turned row: an at-most row of 1000 with 1200 held is
        // left at -200 and counts as an at-least row of 200.
        atMost += !row.ColumnBound && (row.Sense == TRowSense::AtMost) != turned[std::size_t(r)] ? 1 : 0;
    }
    int constraints = 0;
    // At-least rows are numbered after all at-most ones, so atMost must be complete by now; after
    // the loop nextAtLeast is the number of tableau rows.
    int nextAtLeast = atMost;
    for (int r = 0; r < rows; ++r) {
        const TProgramRow& row = Rows[std::size_t(r)];
        if (!row.ColumnBound) {
            const bool atMostNow = (row.Sense == TRowSense::AtMost) != turned[std::size_t(r)];
            places[std::size_t(r)] = {.Row = atMostNow ? ++constraints : ++nextAtLeast};
        }
    }
    WriteCounts(solver, nextAtLeast, atMost);
    TMatrix& a = solver.Tableau;
    // What the lower bounds already earn, which the shifted variables no longer include.
    a.Put(1, 1, objective);
    for (int r = 0; r < rows; ++r) {
        if (places[std::size_t(r)].Row > 0) {
            const Real6 b = rightHandSides[std::size_t(r)];
            a.Put(places[std::size_t(r)].Row + 1, 1, turned[std::size_t(r)] ? b.Negated() : b);
        }
    }
    solver.UpperBounds.resize(std::size_t(columns));
    solver.Shifts.resize(std::size_t(columns));
    for (int j = 0; j < columns; ++j) {
        a.Put(1, j + 2, Columns[std::size_t(j)].Cost);
        for (const TProgramEntry& entry : EntriesOf(j)) {
            const int place = places[std::size_t(entry.Row)].Row;
            if (place > 0) {
                a.Put(place + 1, j + 2,
                      turned[std::size_t(entry.Row)] ? entry.Coefficient : entry.Coefficient.Negated());
            }
        }
        const Extended shift = lower[std::size_t(j)];
        const Extended bound = upper[std::size_t(j)];
        solver.Shifts[std::size_t(j)] = Real6(shift).AsDouble();
        // The upper bound is measured from the shift: 2000 with a shift of 800 gives 1200.
        // Infinity bypasses the Real6.
        solver.UpperBounds[std::size_t(j)] = bound == none ? double(none) : Real6(bound - shift).AsDouble();
    }
    solver.RowPlaces = std::move(places);
}
