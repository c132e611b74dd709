// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The allocation program as a value: maximise the sum of each column's cost times its amount, all
// amounts at least 0, subject to rows of the form "coefficients times amounts at most (or at least)
// the right-hand side". Every row and column says what it stands for (its kind and subject), so a
// reader finds a row by what it means, never by its number. Rows and columns are numbered from 0.
// TAllocationModel (AllocationModel.h) builds it from a portfolio; WriteTableau hands it to the
// solver, and the reference cross-check of the tests hands the same value to GLPK.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "optimizer/SimplexSolver.h"
#include "portfolio/Real6.h"

// What a row or a limit stands for. Each kind of row is described once, in the table of kinds of
// AllocationModel.cpp (its sense, what it reads, its right-hand side and coefficients, its step).
// Total is the one limit without a row of its own: the amount invested enters the class caps.
enum class TLimitKind : std::uint8_t {
    ClassCap, // a class's money at most the goal's share of the total; subject: the class
    FundCap,  // a fund's amount at most the cap on one fund's share of the total; subject: the fund
    RiskCap,  // the amounts' mean risk score at most the cap on the average; one row, subject 0
    Kept,     // a fund kept at its holding gets no more than it holds; subject: the fund
    Minimum,  // a fund's amount at least its minimum (0 without one); subject: the fund
    Holding,  // a fund's amount at least what it holds, where selling it is not allowed; subject: the fund
    Total,    // the amount invested
};

enum class TRowSense : std::uint8_t { AtMost, AtLeast };

struct TProgramRow {
    TLimitKind Kind = TLimitKind::ClassCap;
    // The asset class (0 stocks, 1 bonds, 2 cash) or the fund's position, as the kind says.
    int Subject = 0;
    TRowSense Sense = TRowSense::AtMost;
    Real6 RightHandSide = 0.0L;
    // A row of one coefficient 1, which the solver takes as a bound on its column (an upper one
    // for an at-most row, a lower one for an at-least row) rather than as a row of the tableau
    // (WriteTableau).
    bool ColumnBound = false;
};

// A fund's amount: its position among the optimizer's funds and its return per dollar.
struct TProgramColumn {
    int Fund = 0;
    Real6 Cost = 0.0L;
};

// One coefficient of a column, with its own sign.
struct TProgramEntry {
    int Row = 0;
    Real6 Coefficient = 0.0L;
};

class TAllocationProgram {
public:
    // The at-most rows come before the at-least rows, the order the solver takes them in.
    std::vector<TProgramRow> Rows;
    std::vector<TProgramColumn> Columns;

    int RowCount() const { return int(Rows.size()); }
    int ColumnCount() const { return int(Columns.size()); }
    int AtMostCount() const;
    // The row of that kind and subject, if the program has one.
    std::optional<int> RowOf(TLimitKind kind, int subject) const;
    // The nonzero coefficients of a column, in increasing row order.
    std::span<const TProgramEntry> EntriesOf(int column) const;

    // Room for so many rows, columns and nonzero coefficients, so that filling it reallocates
    // nothing (the estimate may be short; it only saves the growing).
    void Reserve(std::size_t rows, std::size_t columns, std::size_t entries);
    // Filled column by column: the entries added belong to the last column added.
    void AddColumn(const TProgramColumn& column) {
        Columns.push_back(column);
        firstEntry_.push_back(entries_.size());
    }
    // A coefficient of 0 is not stored.
    void AddEntry(const TProgramEntry& entry) {
        if (entry.Coefficient != 0.0L) {
            entries_.push_back(entry);
        }
    }

    // The program as the solver's input: counts, objective row, right-hand sides and coefficients,
    // the coefficients with their signs reversed as the tableau holds them; the rows that are
    // column bounds as the solver's upper bounds, with the place of every row (RowPlaces) for
    // the answer to number its rows as the program does.
    void WriteTableau(TSimplexSolver& solver) const;

private:
    void WriteCounts(TSimplexSolver& solver, int constraints, int atMost) const;
    void WriteBoundedTableau(TSimplexSolver& solver) const;

    std::vector<TProgramEntry> entries_;
    std::vector<std::size_t> firstEntry_; // by column, and one past the last
};
