// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a fund table: CsvTable.h splits it into rows; this file finds the columns and checks
// every value as create checks it.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/CsvTable.h"
#include "formats/CsvText.h"
#include "formats/FieldProblems.h"
#include "formats/FormattedNumber.h"
#include "formats/FundsCsv.h"
#include "formats/FundsCsvColumns.h"
#include "logic/AsciiCase.h"
#include "logic/FundEntry.h"

namespace {

// Turns the rows of a CSV table into funds and stops at the first fault. ReadFundsCsv hands a
// TTableReader to ReadCsvTable, which calls it back: Start settles how a comma in a number is
// read, then Row takes the first row as the header and later ones as funds. The header fills
// columns_, by which ReadFund sends each field to its case in ReadValue. The readers of single
// values report through Refuse and Fail into fault_, which Row returns to the splitter.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The rows after CsvTable.h has split them: the header first, then one fund a row.
class TTableReader : public ICsvRowReader {
public:
    TTableReader(TFundInfoList& funds, std::vector<std::int64_t>* rowLines) : funds_(funds), rowLines_(rowLines) {}

    void Start(char separator) override { decimalComma_ = separator == ';'; }
    // A valid header names at most ten columns, since each name must be known and may stand only
    // once, so fields past the tenth are not needed. The row's length is checked by FieldCount
    // instead.
    std::size_t KeptFields() const override { return FundColumnCount; }

    std::optional<std::string> Row(const TCsvRow& row) override {
        fields_ = row.Fields;
        fieldCount_ = row.FieldCount;
        allEmpty_ = row.AllEmpty;
        rowLine_ = row.Line;
        // columns_ doubles as the state: empty means that the header is still to come, and an
        // accepted header leaves at least the five needed columns in it.
        if (columns_.empty()) {
            ReadHeader();
        } else {
            ReadFund();
        }
        return fault_;
    }

private:
    void Fail(const std::string& message) {
        // The first fault stays; a later one does not replace its message. The loops over fields
        // and columns test fault_ to stop early.
        if (!fault_) {
            fault_ = message;
        }
    }

    // Takes the names from left to right, so columns_[i] is the column of field i: a header that
    // starts "Cash,Name" gives Cash for field 0 and Name for field 1. Only then can seen tell
    // which needed columns are missing.
    void ReadHeader() {
        std::array<bool, FundColumnCount> seen{};
        for (std::size_t i = 0; i < fields_.size() && !fault_; ++i) {
            const std::string name = AsciiLowerCase(TrimBlanks(fields_[i]));
            const std::optional<TFundColumn> column = FundColumnNamed(name);
            if (name.empty()) {
                Fail(LineText(rowLine_) + ": column " + std::to_string(i + 1) + " has no name");
            } else if (!column) {
                Fail(LineText(rowLine_) + ": " + QuotedValue(TrimBlanks(fields_[i])) +
                     " is not a column; the columns are " + FundColumnList());
            } else if (seen[std::size_t(*column)]) {
                Fail(LineText(rowLine_) + ": the column " + name + " is named twice");
            } else {
                seen[std::size_t(*column)] = true;
                columns_.push_back(*column);
            }
        }
        for (std::size_t c = 0; c < FundColumnCount && !fault_; ++c) {
            if (!seen[c] && FundColumnRequired(TFundColumn(c))) {
                Fail(LineText(rowLine_) + ": the column " + std::string(FundColumnName(TFundColumn(c))) +
                     " is missing; name, return, stocks, bonds and cash are needed");
            }
        }
        // Drops the names taken before the fault, so columns_ is never left filled by a refused
        // header.
        if (fault_) {
            columns_.clear();
        }
    }

    void ReadFund() {
        if (allEmpty_) {
            return;
        }
        // Must come before the loop below, which indexes fields_ by the header's columns. With
        // five columns in the header, a row of four fields is refused as "4 fields, but the header
        // names 5 columns".
        if (fieldCount_ != columns_.size()) {
            Fail(LineText(rowLine_) + ": " + std::to_string(fieldCount_) + " fields, but the header names " +
                 std::to_string(columns_.size()) + " columns");
            return;
        }
        // Tested before Add, so the row past the limit never becomes a fund. Rows with only empty
        // cells have returned above and do not count.
        if (funds_.Count() == MaxAnalysedFunds) {
            Fail(LineText(rowLine_) + ": a table holds " + MostFundsText());
            return;
        }
        TFundInfo& fund = funds_.Add();
        // One line is stored for each Add, which keeps rowLines_ in step with funds_;
        // ReadNewFundsCsv looks up a fund's line by its index.
        if (rowLines_ != nullptr) {
            rowLines_->push_back(rowLine_);
        }
        for (std::size_t i = 0; i < columns_.size() && !fault_; ++i) {
            ReadValue(columns_[i], fields_[i], fund);
        }
    }

    void ReadValue(TFundColumn column, const std::string& field, TFundInfo& fund) {
        switch (column) {
        case TFundColumn::Name:
            if (const auto problem = ShortTextProblem(field)) {
                Refuse(column, QuotedValue(field) + " " + *problem);
            }
            // The name is checked and stored with the blanks around it, while the other text cells
            // are trimmed first.
            fund.Name = field;
            break;
        case TFundColumn::Return:
            if (const auto value = Number(column, field, TField::FundReturn)) {
                fund.Return = *value;
            }
            break;
        case TFundColumn::Stocks:
        case TFundColumn::Bonds:
        case TFundColumn::Cash:
            if (const auto value = Number(column, field, TField::FundShare)) {
                Share(column, fund.Allocation) = Extended(*value);
            }
            break;
        case TFundColumn::Minimum:
            ReadMinimum(TrimBlanks(field), fund);
            break;
        case TFundColumn::Selected:
            ReadSelected(TrimBlanks(field), fund);
            break;
        case TFundColumn::Held:
            if (const auto value = OptionalWholeNumber(column, field, TField::FundHeld)) {
                fund.Held = *value;
            }
            break;
        case TFundColumn::RiskScore:
            if (const auto value = OptionalWholeNumber(column, field, TField::FundRiskScore)) {
                fund.RiskScore = *value;
            }
            break;
        case TFundColumn::Identifier:
            ReadIdentifier(TrimBlanks(field), fund);
            break;
        }
    }

    // An empty cell leaves the field at its default (nothing held, no score).
    std::optional<std::int32_t> OptionalWholeNumber(TFundColumn column, const std::string& field, TField rangeOf) {
        if (TrimBlanks(field).empty()) {
            return std::nullopt;
        }
        const std::optional<double> value = Number(column, field, rangeOf);
        // The range was checked first, by Number, and the fraction comes second: a risk score of
        // 2.5 lies within 1 to 7, but its floor is 2, so it is refused, while 3.0 passes as 3.
        if (value && *value != std::floor(*value)) {
            Refuse(column, QuotedValue(TrimBlanks(field)) + " is not a whole number");
            return std::nullopt;
        }
        return value ? std::optional<std::int32_t>(std::int32_t(*value)) : std::nullopt;
    }

    void ReadIdentifier(const std::string& text, TFundInfo& fund) {
        if (!IsIdentifier(text)) {
            Refuse(TFundColumn::Identifier, QuotedValue(text) + " " + IdentifierRuleText());
        }
        fund.Identifier = text;
    }

    static Real6& Share(TFundColumn column, TAssetInfo& allocation) {
        return column == TFundColumn::Stocks  ? allocation.Stocks
               : column == TFundColumn::Bonds ? allocation.Bonds
                                              : allocation.Cash;
    }

    // For "off 2500" the first three characters match, the fourth is a blank and the amount is
    // "2500", so the fund gets no minimum with 2500 kept behind it. A plain "2500" switches the
    // minimum on. Both fields are set only once the amount has been accepted.
    void ReadMinimum(const std::string& text, TFundInfo& fund) {
        if (text.empty()) {
            return; // the fund's own default: no minimum, $500 behind it
        }
        const std::string off = AsciiLowerCase(text.substr(0, 3));
        // The word must end after three characters: "offer" is not taken as switched off, but goes
        // whole to Number and is refused as not a number.
        const bool switchedOff = off == "off" && (text.size() == 3 || IsBlank(text[3]));
        const std::string amount = switchedOff ? TrimBlanks(std::string_view(text).substr(3)) : text;
        if (switchedOff && amount.empty()) {
            Refuse(TFundColumn::Minimum, QuotedValue(text) + " has no amount after off");
            return;
        }
        if (const auto value = Number(TFundColumn::Minimum, amount, TField::FundMinimum)) {
            fund.HasMinimum = !switchedOff;
            fund.Minimum = Extended(*value);
        }
    }

    void ReadSelected(const std::string& text, TFundInfo& fund) {
        // The cell is compared as a word and not read as a number, so "1" means yes but "1.0" is
        // refused.
        const std::string word = AsciiLowerCase(text);
        if (word.empty() || word == "yes" || word == "true" || word == "1") {
            fund.Selected = true;
        } else if (word == "no" || word == "false" || word == "0") {
            fund.Selected = false;
        } else {
            Refuse(TFundColumn::Selected, QuotedValue(text) + " is not yes or no");
        }
    }

    // Trims the field, reads it by the table's decimal rule and checks it against the range of
    // rangeOf; a result is given only when all three steps succeed, and otherwise the fault is
    // already recorded. "2,5" gives 2.5 in a table separated by semicolons and is refused in one
    // separated by commas. An empty field is a fault here, so callers whose cell may be empty test
    // for that first.
    std::optional<double> Number(TFundColumn column, const std::string& field, TField rangeOf) {
        const std::string text = TrimBlanks(field);
        double value = 0.0;
        if (text.empty()) {
            Refuse(column, "is empty");
            return std::nullopt;
        }
        switch (ReadFormattedNumber(text, decimalComma_, value)) {
        case TNumberFault::NotANumber:
            Refuse(column, QuotedValue(text) + " is not a number" + DecimalCommaHint(text, decimalComma_));
            return std::nullopt;
        case TNumberFault::TooLarge:
            Refuse(column, QuotedValue(text) + " is a number too large or too small to hold");
            return std::nullopt;
        case TNumberFault::None:
            break;
        }
        if (const auto problem = RangeProblem(value, rangeOf)) {
            Refuse(column, QuotedValue(text) + " " + *problem);
            return std::nullopt;
        }
        return value;
    }

    void Refuse(TFundColumn column, const std::string& problem) {
        Fail(LineText(rowLine_) + ", column " + std::string(FundColumnName(column)) + ": " + problem);
    }

    bool decimalComma_ = false;
    TFundInfoList& funds_;
    std::vector<std::int64_t>* rowLines_;
    std::vector<TFundColumn> columns_; // empty until the header has been read
    std::vector<std::string> fields_;
    std::size_t fieldCount_ = 0;
    bool allEmpty_ = true;
    std::int64_t rowLine_ = 0;
    std::optional<std::string> fault_;
};

} // namespace

// Lines are appended to rowLines, so entry i belongs to fund i only if the caller passes an empty
// vector. The reader keeps a reference to funds, which must therefore outlive it.
TFundInfoList ReadFundsCsv(std::istream& in, std::vector<std::int64_t>* rowLines) {
    TFundInfoList funds;
    TTableReader table(funds, rowLines);
    ReadCsvTable(in, table, "the table is empty: its first line must name the columns, " + FundColumnList());
    // Reached when the header was accepted but no row after it gave a fund, for instance when they
    // were all empty.
    if (funds.Count() == 0) {
        throw EFundsCsvError("the table holds no funds, only its header row");
    }
    return funds;
}
