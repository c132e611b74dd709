// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a CSV table: libcsv splits the rows into fields; this file finds the lines and the
// separator, keeps binary files and endless fields out, and hands each row to the table's reader.
#include "formats/CsvTable.h"

#include <memory>
#include <string_view>

#include "formats/CsvLibrary.h"
#include "formats/CsvText.h"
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

// The fields of each row as libcsv gives them, handed on at the row's end.
class TRowCollector {
public:
    explicit TRowCollector(ICsvRowReader& reader) : reader_(reader) {}

    static void OnField(void* bytes, std::size_t size, void* self) {
        static_cast<TRowCollector*>(self)->Field(std::string_view(static_cast<const char*>(bytes), size));
    }
    static void OnRowEnd(int /*terminator*/, void* self) { static_cast<TRowCollector*>(self)->RowEnd(); }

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
    // A row keeps no more fields than its reader needs, and one more to tell that it has too many;
    // the others are only counted, so that a line of a million commas takes no memory.
    void Field(std::string_view bytes) {
        ++fieldCount_;
        allEmpty_ = allEmpty_ && TrimBlanks(bytes).empty();
        if (!fault_ && fields_.size() <= reader_.KeptFields()) {
            fields_.emplace_back(UnguardedCsvCell(bytes));
        }
    }

    void RowEnd() {
        inRow_ = false;
        if (!fault_) {
            if (auto problem = reader_.Row({fields_, fieldCount_, allEmpty_, rowLine_})) {
                Fail(*problem);
            }
        }
        fields_.clear();
        fieldCount_ = 0;
        allEmpty_ = true;
    }

    ICsvRowReader& reader_;
    std::vector<std::string> fields_;
    std::size_t fieldCount_ = 0;
    bool allEmpty_ = true;
    bool inRow_ = false;
    std::int64_t rowLine_ = 0;
    std::optional<std::string> fault_;
};

struct TParserDeleter {
    void operator()(csv_parser* parser) const {
        CsvLibrary().Free(parser);
        delete parser;
    }
};

std::unique_ptr<csv_parser, TParserDeleter> NewParser(char separator) {
    auto parser = std::make_unique<csv_parser>();
    if (CsvLibrary().Init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw std::bad_alloc();
    }
    CsvLibrary().SetDelimiter(parser.get(), static_cast<unsigned char>(separator));
    return std::unique_ptr<csv_parser, TParserDeleter>(parser.release());
}

[[noreturn]] void Refuse(const std::string& message) { throw ECsvTableError(message); }

} // namespace

std::string LineText(std::int64_t line) { return "line " + std::to_string(line); }

std::string QuotedValue(std::string_view value) {
    const std::string shown = CutToCharacters(value, QuotedCharacters);
    return "'" + shown + (shown.size() < value.size() ? "...'" : "'");
}

void ReadCsvTable(std::istream& in, ICsvRowReader& reader, const std::string& emptyTable) {
    TLineSource source(in);
    std::string piece;
    std::int64_t line = 1;
    while (source.Next(piece) && IsBlankLine(piece)) {
        line += EndsLine(piece) ? 1 : 0;
    }
    if (piece.empty()) {
        Refuse(emptyTable);
    }
    const char separator = SeparatorOf(piece);
    reader.Start(separator);
    TRowCollector rows(reader);
    const TCsvLibrary& csv = CsvLibrary();
    const auto parser = NewParser(separator);
    do {
        if (!IsText(piece)) {
            Refuse(LineText(line) + ": not UTF-8 text (a binary file, or a table saved in another encoding)");
        }
        rows.StartPiece(piece, line);
        csv.Parse(parser.get(), piece.data(), piece.size(), TRowCollector::OnField, TRowCollector::OnRowEnd, &rows);
        if (csv.Error(parser.get()) == CSV_EPARSE) {
            rows.Fail(LineText(line) +
                      ": a quote inside a field that does not start with one, or text after a "
                      "closing quote (a field that holds quotes is enclosed in quotes, and its "
                      "own quotes are doubled)");
        } else if (csv.BufferSize(parser.get()) > LongestField) {
            rows.Fail(LineText(rows.RowLine()) +
                      ": a field runs on beyond any value of a fund (a quote that "
                      "never ends?)");
        }
        if (rows.Fault()) {
            Refuse(*rows.Fault());
        }
        line += EndsLine(piece) ? 1 : 0;
    } while (source.Next(piece));
    const bool unfinished = rows.InRow();
    if (csv.Finish(parser.get(), TRowCollector::OnField, TRowCollector::OnRowEnd, &rows) != 0 && unfinished) {
        rows.Fail(LineText(rows.RowLine()) + ": a quoted field starts in this row and never ends");
    }
    if (rows.Fault()) {
        Refuse(*rows.Fault());
    }
}
