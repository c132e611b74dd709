// SPDX-License-Identifier: GPL-3.0-or-later
#include "optimizer/AllocationProgram.h"

#include <algorithm>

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

// The tableau's row 1 is the objective, row r + 2 holds row r: its right-hand side in column 1 and
// its coefficients, signs reversed, in column j + 2 for column j.
void TAllocationProgram::WriteTableau(TSimplexSolver& solver) const {
    const int rows = RowCount();
    const int columns = ColumnCount();
    solver.ConstraintCount = rows;
    solver.VariableCount = columns;
    solver.M = rows;
    solver.N = columns;
    solver.RowCount = rows + 2;
    solver.ColCount = columns + 1;
    solver.Tableau.SetSize(rows + 2, columns + 1);
    solver.M1 = AtMostCount();
    solver.M2 = rows - solver.M1;
    solver.M3 = 0;

    TMatrix& a = solver.Tableau;
    a.Put(1, 1, 0.0L);
    for (int r = 0; r < rows; ++r) {
        a.Put(r + 2, 1, Rows[std::size_t(r)].RightHandSide);
    }
    for (int j = 0; j < columns; ++j) {
        a.Put(1, j + 2, Columns[std::size_t(j)].Cost);
        for (const TProgramEntry& entry : EntriesOf(j)) {
            a.Put(entry.Row + 2, j + 2, entry.Coefficient.Negated());
        }
    }
}
