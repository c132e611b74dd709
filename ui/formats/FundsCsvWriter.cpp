// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/CsvText.h"
#include "formats/FundsCsv.h"
#include "formats/FundsCsvColumns.h"

#include <string>
#include <vector>

namespace {

// Writes a fund list as a table that ReadFundsCsv takes back. WriteFundsCsv lets ColumnsOf settle
// the columns from the whole list, then builds the header and every row from that one choice, so
// each row has as many cells as the header, as the reader demands. CellOf turns one field of a
// fund into text.
std::string ShareText(Real6 share) { return CsvNumber(double(Extended(share))); }

// Empty for the fund's own default (no minimum, $500 behind it), "off N" for another amount kept
// behind a minimum that is switched off.
std::string MinimumText(const TFundInfo& fund) {
    std::string amount = CsvNumber(double(Extended(fund.Minimum)));
    if (fund.HasMinimum) {
        return amount;
    }
    // Compares with a fresh TFundInfo because an empty cell makes the reader keep exactly that
    // default. A switched-off 2500 becomes "off 2500"; a switched-on amount has returned above,
    // even when it equals the default.
    return Extended(fund.Minimum) == Extended(TFundInfo().Minimum) ? std::string() : "off " + amount;
}

// The columns every table has, then each plan-data column that some fund has a value in.
std::vector<TFundColumn> ColumnsOf(const TFundInfoList& funds) {
    std::vector<TFundColumn> columns;
    for (std::size_t c = 0; c < FundColumnCount; ++c) {
        const auto column = TFundColumn(c);
        bool used = !FundColumnIsPlanData(column);
        // Stops at the first fund with a value. If one fund of three holds 300, the held column is
        // written for all three, with empty cells for the other two.
        for (int i = 0; i < funds.Count() && !used; ++i) {
            const TFundInfo& fund = funds.Items(i);
            used = (column == TFundColumn::Held && fund.Held != 0) ||
                   (column == TFundColumn::RiskScore && fund.RiskScore != NoRiskScore) ||
                   (column == TFundColumn::Identifier && !fund.Identifier.empty());
        }
        if (used) {
            columns.push_back(column);
        }
    }
    return columns;
}

std::string CellOf(TFundColumn column, const TFundInfo& fund) {
    switch (column) {
    case TFundColumn::Name:
        return fund.Name.str();
    case TFundColumn::Return:
        return CsvNumber(fund.Return);
    case TFundColumn::Stocks:
        return ShareText(fund.Allocation.Stocks);
    case TFundColumn::Bonds:
        return ShareText(fund.Allocation.Bonds);
    case TFundColumn::Cash:
        return ShareText(fund.Allocation.Cash);
    case TFundColumn::Minimum:
        return MinimumText(fund);
    case TFundColumn::Selected:
        return fund.Selected ? "yes" : "no";
    case TFundColumn::Held:
        // Zero is written as an empty cell, which the reader takes as nothing held.
        return fund.Held != 0 ? std::to_string(fund.Held) : std::string();
    case TFundColumn::RiskScore:
        return fund.RiskScore != NoRiskScore ? std::to_string(fund.RiskScore) : std::string();
    case TFundColumn::Identifier:
        return fund.Identifier.str();
    }
    // Every enumerator returns above; this line is only for a value outside the enum.
    return {};
}

} // namespace

void WriteFundsCsv(std::ostream& out, const TFundInfoList& funds) {
    const std::vector<TFundColumn> columns = ColumnsOf(funds);
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const TFundColumn column : columns) {
        cells.emplace_back(FundColumnName(column));
    }
    WriteCsvRow(out, cells);
    for (int i = 0; i < funds.Count(); ++i) {
        cells.clear();
        for (const TFundColumn column : columns) {
            cells.push_back(CellOf(column, funds.Items(i)));
        }
        WriteCsvRow(out, cells);
    }
}
