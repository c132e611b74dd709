// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/PositionsCsv.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "formats/FormattedNumber.h"
#include "logic/AsciiCase.h"
#include "logic/FundEntry.h"

namespace {

// Turns a CSV table of positions into a holdings statement. ReadCsvTable drives a
// TPositionsReader, which takes the first row it gets as the header, works out which column gives
// what, and reads later rows through that map. The separator has to be known before the first
// number is read, because it decides how commas in numbers are understood. A row that cannot be
// used comes back as a message, an empty result meaning that reading may go on. The enumeration's
// values index ShownNames and the column maps, so their order and PositionColumnCount must stay in
// step.
enum class TPositionColumn { Name, Isin, Ticker, Units, Price, Value };
constexpr std::size_t PositionColumnCount = 6;

struct TColumnName {
    std::string_view Name;
    TPositionColumn Column;
};

// Header cells are trimmed and put in lower case before the comparison, so entries here must be
// lower case. The array's size must equal the number of entries: a spare one would have an empty
// name and make a blank header cell count as the name column.
constexpr std::array<TColumnName, 20> ColumnNames = {{
    {"name", TPositionColumn::Name},           {"description", TPositionColumn::Name},
    {"security", TPositionColumn::Name},       {"fund", TPositionColumn::Name},
    {"security name", TPositionColumn::Name},  {"fund name", TPositionColumn::Name},
    {"isin", TPositionColumn::Isin},           {"cusip", TPositionColumn::Isin},
    {"ticker", TPositionColumn::Ticker},       {"symbol", TPositionColumn::Ticker},
    {"units", TPositionColumn::Units},         {"quantity", TPositionColumn::Units},
    {"shares", TPositionColumn::Units},        {"price", TPositionColumn::Price},
    {"last price", TPositionColumn::Price},    {"unit price", TPositionColumn::Price},
    {"value", TPositionColumn::Value},         {"market value", TPositionColumn::Value},
    {"current value", TPositionColumn::Value}, {"amount", TPositionColumn::Value},
}};

// In the order of TPositionColumn, which indexes it; messages use these words whatever the table
// calls the column.
constexpr std::array<std::string_view, PositionColumnCount> ShownNames = {"name",  "isin",  "ticker",
                                                                          "units", "price", "value"};

// A header of more columns than this is not a table of positions; it bounds what a row keeps.
constexpr std::size_t MostColumns = 256;

// Only a whole name matches, and a header cell without a match is not an error: ReadHeader passes
// over that column.
std::optional<TPositionColumn> ColumnNamed(std::string_view name) {
    for (const TColumnName& entry : ColumnNames) {
        if (entry.Name == name) {
            return entry.Column;
        }
    }
    return std::nullopt;
}

class TPositionsReader : public ICsvRowReader {
public:
    explicit TPositionsReader(THoldingsStatement& statement) : statement_(statement) {}

    // A table separated by semicolons is taken to write its decimals with a comma; with any other
    // separator this stays off.
    void Start(char separator) override { decimalComma_ = separator == ';'; }
    // Until the header is understood any column may matter; afterwards only those up to the last
    // recognised one do. For the columns name, note, value, remark that is 3.
    std::size_t KeptFields() const override { return header_ ? kept_ : MostColumns; }

    std::optional<std::string> Row(const TCsvRow& row) override {
        if (!header_) {
            return ReadHeader(row);
        }
        // Tested before the count of fields, since a blank line seldom has as many fields as the
        // header and would otherwise be refused.
        if (row.AllEmpty) {
            return std::nullopt;
        }
        // A surplus or missing separator shifts the cells after it into the wrong columns. An
        // unquoted 1,234.50 in a comma-separated table, for example, makes one field too many, and
        // the row is refused rather than misread.
        if (row.FieldCount != columnCount_) {
            return LineText(row.Line) + ": " + std::to_string(row.FieldCount) + " fields, but the header names " +
                   std::to_string(columnCount_) + " columns";
        }
        return ReadPosition(row);
    }

private:
    std::optional<std::string> ReadHeader(const TCsvRow& row) {
        if (row.FieldCount > MostColumns) {
            return LineText(row.Line) + ": more than " + std::to_string(MostColumns) + " columns";
        }
        std::array<std::optional<std::size_t>, PositionColumnCount> found{};
        for (std::size_t i = 0; i < row.Fields.size(); ++i) {
            const std::string name = AsciiLowerCase(TrimBlanks(row.Fields[i]));
            const std::optional<TPositionColumn> column = ColumnNamed(name);
            if (!column) {
                continue;
            }
            auto& index = found[std::size_t(*column)];
            // Two names for the same thing, such as "value" and "amount", leave open which one to
            // believe, so the table is refused and both header cells are quoted.
            if (index) {
                return LineText(row.Line) + ": two columns give the " + std::string(ShownNames[std::size_t(*column)]) +
                       " (" + QuotedValue(row.Fields[*index]) + " and " + QuotedValue(row.Fields[i]) + ")";
            }
            index = i;
            kept_ = std::max(kept_, i + 1);
        }
        const auto has = [&](TPositionColumn column) { return found[std::size_t(column)].has_value(); };
        if (!has(TPositionColumn::Name) && !has(TPositionColumn::Isin) && !has(TPositionColumn::Ticker)) {
            return LineText(row.Line) +
                   ": no column names the positions; a table of positions needs a column name, isin or ticker";
        }
        // Units alone or price alone give no worth, so without a value column both must be there.
        if (!has(TPositionColumn::Value) && !(has(TPositionColumn::Units) && has(TPositionColumn::Price))) {
            return LineText(row.Line) +
                   ": no column gives what the positions are worth; a table of positions needs a column value, "
                   "or units and price";
        }
        // The map and the count are stored only once every check has passed; header_ then makes
        // Row treat what follows as positions.
        columns_ = found;
        columnCount_ = row.FieldCount;
        header_ = true;
        return std::nullopt;
    }

    std::string Text(const TCsvRow& row, TPositionColumn column) const {
        // A column the table lacks gives an empty text, just like a blank cell, so the callers
        // need not tell the two apart. The index lies below kept_, hence within the fields asked
        // for.
        const auto index = columns_[std::size_t(column)];
        return index ? TrimBlanks(row.Fields[*index]) : std::string();
    }

    // The number in a column, none when the column or its cell is empty.
    std::optional<std::string> Number(const TCsvRow& row, TPositionColumn column, std::optional<double>& value) const {
        const std::string text = Text(row, column);
        if (text.empty()) {
            return std::nullopt;
        }
        double number = 0.0;
        const std::string where =
            LineText(row.Line) + ", column " + std::string(ShownNames[std::size_t(column)]) + ": ";
        switch (ReadFormattedNumber(text, decimalComma_, number)) {
        case TNumberFault::NotANumber:
            return where + QuotedValue(text) + " is not a number" + DecimalCommaHint(text, decimalComma_);
        case TNumberFault::TooLarge:
            return where + QuotedValue(text) + " is a number too large or too small to hold";
        case TNumberFault::None:
            break;
        }
        // The number goes out through value, while the returned text carries only problems; an
        // empty result can thus also mean that there was no number.
        value = number;
        return std::nullopt;
    }

    std::optional<std::string> ReadPosition(const TCsvRow& row) {
        THeldPosition position;
        position.Name = Text(row, TPositionColumn::Name);
        position.SecurityId = Text(row, TPositionColumn::Isin);
        position.Ticker = Text(row, TPositionColumn::Ticker);
        position.Place = LineText(row.Line);
        // A closing row of totals would count everything twice. It is passed over in any letter
        // case, but only without an ISIN and ticker, so a security that is really called Total is
        // kept when it has either.
        if (position.SecurityId.empty() && position.Ticker.empty() && AsciiLowerCase(position.Name) == "total") {
            return std::nullopt;
        }
        if (position.Name.empty() && position.SecurityId.empty() && position.Ticker.empty()) {
            return LineText(row.Line) + ": the position has no name, ISIN or ticker";
        }
        std::optional<double> value;
        std::optional<double> units;
        std::optional<double> price;
        // All three cells are read even when the value alone would do, so an unreadable price
        // refuses the row although its value is fine.
        for (auto [column, number] :
             {std::pair{TPositionColumn::Value, &value}, std::pair{TPositionColumn::Units, &units},
              std::pair{TPositionColumn::Price, &price}}) {
            if (auto problem = Number(row, column, *number)) {
                return problem;
            }
        }
        // A value given in the table wins over the product. Only without one do 10 units at 25.5
        // become 255.
        if (!value && units && price) {
            value = *units * *price;
            // Two numbers that each fit in a double can still multiply to infinity.
            if (!std::isfinite(*value)) {
                return LineText(row.Line) + ": " + Text(row, TPositionColumn::Units) + " units at a price of " +
                       Text(row, TPositionColumn::Price) + " are worth more than a number holds";
            }
        }
        if (!value) {
            return LineText(row.Line) + ": the position has no value, and no units and price to give one";
        }
        position.Value = *value;
        statement_.Positions.push_back(std::move(position));
        return std::nullopt;
    }

    // Positions are added to the caller's statement, which must outlive the reader.
    THoldingsStatement& statement_;
    bool decimalComma_ = false;
    bool header_ = false;
    std::array<std::optional<std::size_t>, PositionColumnCount> columns_{};
    std::size_t columnCount_ = 0;
    std::size_t kept_ = 0;
};

} // namespace

THoldingsStatement ReadPositionsCsv(std::istream& in) {
    THoldingsStatement statement;
    TPositionsReader reader(statement);
    ReadCsvTable(in, reader,
                 "the table is empty: its first line must name the columns (name, isin, ticker, units, price, value)");
    // Blank rows and a row of totals add no position, so a table with nothing else below its
    // header is refused here too.
    if (statement.Positions.empty()) {
        throw ECsvTableError("the table lists no positions, only its header row");
    }
    return statement;
}
