// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/AllocationProgram.h"

#include <algorithm>
#include <limits>
#include <utility>

int TAllocationProgram::AtMostCount() const {
    return int(
        std::count_if(Rows.begin(), Rows.end(), [](const TProgramRow& row) { return row.Sense == TRowSense::AtMost; }));
}

std::optional<int> TAllocationProgram::RowOf(TLimitKind kind, int subject) const {
    const auto row = std::find_if(Rows.begin(), Rows.end(),
                                  [&](const TProgramRow& r) { return r.Kind == kind && r.Subject == subject; });
    return row == Rows.end() ? std::nullopt : std::optional<int>(int(row - Rows.begin()));
}

std::span<const TProgramEntry> TAllocationProgram::EntriesOf(int column) const {
    const std::size_t first = firstEntry_.at(std::size_t(column));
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

// The tableau's row 1 is the objective, row i + 1 holds constraint i: its right-hand side in
// column 1 and its coefficients, signs reversed, in column j + 2 for column j. Without column
// bounds constraint i is row i - 1; with them the other rows keep their order.
void TAllocationProgram::WriteTableau(TSimplexSolver& solver) const {
    const int rows = RowCount();
    const int columns = ColumnCount();
    const bool bounds =
        std::any_of(Rows.begin(), Rows.end(), [](const TProgramRow& row) { return row.ColumnBound; });
    std::vector<std::int32_t> places;
    int constraints = rows;
    int atMost = AtMostCount();
    if (bounds) {
        places.resize(std::size_t(rows));
        constraints = 0;
        for (int r = 0; r < rows; ++r) {
            const TProgramRow& row = Rows[std::size_t(r)];
            places[std::size_t(r)] = row.ColumnBound ? 0 : ++constraints;
            atMost -= row.ColumnBound ? 1 : 0;
        }
    }
    auto constraintOf = [&](int r) { return bounds ? places[std::size_t(r)] : r + 1; };
    solver.ConstraintCount = constraints;
    solver.VariableCount = columns;
    solver.M = constraints;
    solver.N = columns;
    solver.RowCount = constraints + 2;
    solver.ColCount = columns + 1;
    solver.Tableau.SetSize(constraints + 2, columns + 1);
    solver.M1 = atMost;
    solver.M2 = constraints - atMost;
    solver.M3 = 0;
    solver.UpperBounds.assign(bounds ? std::size_t(columns) : 0, std::numeric_limits<double>::infinity());

    TMatrix& a = solver.Tableau;
    a.Put(1, 1, 0.0L);
    for (int r = 0; r < rows; ++r) {
        if (!Rows[std::size_t(r)].ColumnBound) {
            a.Put(constraintOf(r) + 1, 1, Rows[std::size_t(r)].RightHandSide);
        }
    }
    for (int j = 0; j < columns; ++j) {
        a.Put(1, j + 2, Columns[std::size_t(j)].Cost);
        for (const TProgramEntry& entry : EntriesOf(j)) {
            const TProgramRow& row = Rows[std::size_t(entry.Row)];
            if (row.ColumnBound) {
                double& upper = solver.UpperBounds[std::size_t(j)];
                upper = std::min(upper, row.RightHandSide.AsDouble());
                places[std::size_t(entry.Row)] = -(j + 1);
            } else {
                a.Put(constraintOf(entry.Row) + 1, j + 2, entry.Coefficient.Negated());
            }
        }
    }
    solver.RowPlaces = std::move(places);
}
