// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a fund table: libcsv splits the rows into fields; this file finds the lines, the
// separator and the columns, and checks every value as create checks it.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <csv.h>

#include "formats/CsvText.h"
#include "formats/FieldProblems.h"
#include "formats/FundsCsv.h"
#include "formats/FundsCsvColumns.h"
#include "logic/AsciiCase.h"
#include "logic/FundEntry.h"
#include "portfolio/ShortText.h"
#include "portfolio/Utf8.h"

namespace {

// Pieces of input longer than a line are cut here (at a character's start); a field that grows
// beyond the longest holds no value of a fund and is refused before it fills the memory.
constexpr std::size_t LongestPiece = std::size_t(1) << 16;
constexpr std::size_t LongestField = std::size_t(1) << 20;
// What a message quotes of a value.
constexpr std::size_t QuotedCharacters = 40;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The input, one line at a time (a line break ends its line: LF, CR LF or a lone CR, as libcsv
// takes them), a long line in pieces.
class TLineSource {
public:
    explicit TLineSource(std::istream& in) : in_(*in.rdbuf()) {}

    // The next piece, or false at the end of the input.
    bool Next(std::string& piece) {
        piece.clear();
        using Traits = std::streambuf::traits_type;
        for (Traits::int_type c = in_.sgetc(); c != Traits::eof(); c = in_.sgetc()) {
            const auto byte = Traits::to_char_type(c);
            const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
            if (piece.size() >= LongestPiece && !continuation) {
                break;
            }
            in_.sbumpc();
            piece += byte;
            if (byte == '\n' || (byte == '\r' && in_.sgetc() != Traits::to_int_type('\n'))) {
                break;
            }
        }
        if (first_ && piece.starts_with(ByteOrderMark)) {
            piece.erase(0, ByteOrderMark.size());
        }
        first_ = false;
        return !piece.empty() || in_.sgetc() != Traits::eof();
    }

private:
    std::streambuf& in_;
    bool first_ = true;
};

bool EndsLine(std::string_view piece) { return !piece.empty() && IsLineBreak(piece.back()); }

bool IsBlankLine(std::string_view piece) { return piece.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// UTF-8 text without NUL characters: what a spreadsheet writes, unlike a binary file.
bool IsText(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const TUtf8Char c = DecodeUtf8Char(text, pos);
        if (!c.Valid || c.CodePoint == 0) {
            return false;
        }
        pos += c.Length;
    }
    return true;
}

// The first comma or semicolon of the header line outside quotes; a comma when there is none.
char SeparatorOf(std::string_view header) {
    bool quoted = false;
    for (char c : header) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == ';')) {
            return c;
        }
    }
    return ',';
}

std::string Quoted(std::string_view value) {
    const std::string shown = CutToCharacters(value, QuotedCharacters);
    return "'" + shown + (shown.size() < value.size() ? "...'" : "'");
}

std::string LineText(std::int64_t line) { return "line " + std::to_string(line); }

// The rows after libcsv has split them: the header first, then one fund a row.
class TTableReader {
public:
    TTableReader(char separator, TFundInfoList& funds, std::vector<std::int64_t>* rowLines)
        : decimalComma_(separator == ';'), funds_(funds), rowLines_(rowLines) {}

    static void OnField(void* bytes, std::size_t size, void* self) {
        static_cast<TTableReader*>(self)->Field(std::string_view(static_cast<const char*>(bytes), size));
    }
    static void OnRowEnd(int /*terminator*/, void* self) { static_cast<TTableReader*>(self)->RowEnd(); }

    // Before a piece of input that starts on line.
    void StartPiece(std::string_view piece, std::int64_t line) {
        if (!inRow_ && !IsBlankLine(piece)) {
            inRow_ = true;
            rowLine_ = line;
        }
    }

    void Fail(const std::string& message) {
        if (!fault_) {
            fault_ = message;
        }
    }
    const std::optional<std::string>& Fault() const { return fault_; }
    bool InRow() const { return inRow_; }
    std::int64_t RowLine() const { return rowLine_; }

private:
    // A row holds no more fields than the columns there are, and one more to tell that it has too
    // many; the others are only counted, so that a line of a million commas takes no memory.
    void Field(std::string_view bytes) {
        ++fieldCount_;
        allEmpty_ = allEmpty_ && TrimBlanks(bytes).empty();
        if (!fault_ && fields_.size() <= FundColumnCount) {
            fields_.emplace_back(UnguardedCsvCell(bytes));
        }
    }

    void RowEnd() {
        inRow_ = false;
        if (!fault_) {
            if (columns_.empty()) {
                ReadHeader();
            } else {
                ReadFund();
            }
        }
        fields_.clear();
        fieldCount_ = 0;
        allEmpty_ = true;
    }

    void ReadHeader() {
        std::array<bool, FundColumnCount> seen{};
        for (std::size_t i = 0; i < fields_.size() && !fault_; ++i) {
            const std::string name = AsciiLowerCase(TrimBlanks(fields_[i]));
            const std::optional<TFundColumn> column = FundColumnNamed(name);
            if (name.empty()) {
                Fail(LineText(rowLine_) + ": column " + std::to_string(i + 1) + " has no name");
            } else if (!column) {
                Fail(LineText(rowLine_) + ": " + Quoted(TrimBlanks(fields_[i])) + " is not a column; the columns are " +
                     FundColumnList());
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
        if (fault_) {
            columns_.clear();
        }
    }

    void ReadFund() {
        if (allEmpty_) {
            return;
        }
        if (fieldCount_ != columns_.size()) {
            Fail(LineText(rowLine_) + ": " + std::to_string(fieldCount_) + " fields, but the header names " +
                 std::to_string(columns_.size()) + " columns");
            return;
        }
        if (funds_.Count() == MaxAnalysedFunds) {
            Fail(LineText(rowLine_) + ": a table holds " + MostFundsText());
            return;
        }
        TFundInfo& fund = funds_.Add();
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
                Refuse(column, Quoted(field) + " " + *problem);
            }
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
        if (value && *value != std::floor(*value)) {
            Refuse(column, Quoted(TrimBlanks(field)) + " is not a whole number");
            return std::nullopt;
        }
        return value ? std::optional<std::int32_t>(std::int32_t(*value)) : std::nullopt;
    }

    void ReadIdentifier(const std::string& text, TFundInfo& fund) {
        if (!IsIdentifier(text)) {
            Refuse(TFundColumn::Identifier, Quoted(text) + " " + IdentifierRuleText());
        }
        fund.Identifier = text;
    }

    static Real6& Share(TFundColumn column, TAssetInfo& allocation) {
        return column == TFundColumn::Stocks  ? allocation.Stocks
               : column == TFundColumn::Bonds ? allocation.Bonds
                                              : allocation.Cash;
    }

    void ReadMinimum(const std::string& text, TFundInfo& fund) {
        if (text.empty()) {
            return; // the fund's own default: no minimum, $500 behind it
        }
        const std::string off = AsciiLowerCase(text.substr(0, 3));
        const bool switchedOff = off == "off" && (text.size() == 3 || IsBlank(text[3]));
        const std::string amount = switchedOff ? TrimBlanks(std::string_view(text).substr(3)) : text;
        if (switchedOff && amount.empty()) {
            Refuse(TFundColumn::Minimum, Quoted(text) + " has no amount after off");
            return;
        }
        if (const auto value = Number(TFundColumn::Minimum, amount, TField::FundMinimum)) {
            fund.HasMinimum = !switchedOff;
            fund.Minimum = Extended(*value);
        }
    }

    void ReadSelected(const std::string& text, TFundInfo& fund) {
        const std::string word = AsciiLowerCase(text);
        if (word.empty() || word == "yes" || word == "true" || word == "1") {
            fund.Selected = true;
        } else if (word == "no" || word == "false" || word == "0") {
            fund.Selected = false;
        } else {
            Refuse(TFundColumn::Selected, Quoted(text) + " is not yes or no");
        }
    }

    std::optional<double> Number(TFundColumn column, const std::string& field, TField rangeOf) {
        const std::string text = TrimBlanks(field);
        double value = 0.0;
        if (text.empty()) {
            Refuse(column, "is empty");
            return std::nullopt;
        }
        switch (ReadCsvNumber(text, decimalComma_, value)) {
        case TNumberFault::NotANumber:
            Refuse(column, Quoted(text) + " is not a number");
            return std::nullopt;
        case TNumberFault::TooLarge:
            Refuse(column, Quoted(text) + " is a number too large or too small to hold");
            return std::nullopt;
        case TNumberFault::None:
            break;
        }
        if (const auto problem = RangeProblem(value, rangeOf)) {
            Refuse(column, Quoted(text) + " " + *problem);
            return std::nullopt;
        }
        return value;
    }

    void Refuse(TFundColumn column, const std::string& problem) {
        Fail(LineText(rowLine_) + ", column " + std::string(FundColumnName(column)) + ": " + problem);
    }

    bool decimalComma_;
    TFundInfoList& funds_;
    std::vector<std::int64_t>* rowLines_;
    std::vector<TFundColumn> columns_; // empty until the header has been read
    std::vector<std::string> fields_;
    std::size_t fieldCount_ = 0;
    bool allEmpty_ = true;
    bool inRow_ = false;
    std::int64_t rowLine_ = 0;
    std::optional<std::string> fault_;
};

struct TParserDeleter {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

std::unique_ptr<csv_parser, TParserDeleter> NewParser(char separator) {
    auto parser = std::make_unique<csv_parser>();
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw std::bad_alloc();
    }
    csv_set_delim(parser.get(), static_cast<unsigned char>(separator));
    return std::unique_ptr<csv_parser, TParserDeleter>(parser.release());
}

[[noreturn]] void Refuse(const std::string& message) { throw EFundsCsvError(message); }

} // namespace

TFundInfoList ReadFundsCsv(std::istream& in, std::vector<std::int64_t>* rowLines) {
    TFundInfoList funds;
    TLineSource source(in);
    std::string piece;
    std::int64_t line = 1;
    while (source.Next(piece) && IsBlankLine(piece)) {
        line += EndsLine(piece) ? 1 : 0;
    }
    if (piece.empty()) {
        Refuse("the table is empty: its first line must name the columns, " + FundColumnList());
    }
    const char separator = SeparatorOf(piece);
    TTableReader table(separator, funds, rowLines);
    const auto parser = NewParser(separator);
    do {
        if (!IsText(piece)) {
            Refuse(LineText(line) + ": not UTF-8 text (a binary file, or a table saved in another encoding)");
        }
        table.StartPiece(piece, line);
        csv_parse(parser.get(), piece.data(), piece.size(), TTableReader::OnField, TTableReader::OnRowEnd, &table);
        if (csv_error(parser.get()) == CSV_EPARSE) {
            table.Fail(LineText(line) +
                       ": a quote inside a field that does not start with one, or text after a "
                       "closing quote (a field that holds quotes is enclosed in quotes, and its "
                       "own quotes are doubled)");
        } else if (csv_get_buffer_size(parser.get()) > LongestField) {
            table.Fail(LineText(table.RowLine()) +
                       ": a field runs on beyond any value of a fund (a quote that "
                       "never ends?)");
        }
        if (table.Fault()) {
            Refuse(*table.Fault());
        }
        line += EndsLine(piece) ? 1 : 0;
    } while (source.Next(piece));
    const bool unfinished = table.InRow();
    if (csv_fini(parser.get(), TTableReader::OnField, TTableReader::OnRowEnd, &table) != 0 && unfinished) {
        table.Fail(LineText(table.RowLine()) + ": a quoted field starts in this row and never ends");
    }
    if (table.Fault()) {
        Refuse(*table.Fault());
    }
    if (funds.Count() == 0) {
        Refuse("the table holds no funds, only its header row");
    }
    return funds;
}
