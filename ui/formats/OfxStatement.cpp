// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/OfxStatement.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/OfxChildReading.h"
#include "formats/OfxLibrary.h"
#include "formats/OfxPortions.h"
#include "logic/AsciiCase.h"
#include "logic/FundEntry.h"
#include "portfolio/TextCodec.h"
#include "portfolio/Utf8.h"
#include "system/FileAccess.h"

namespace {

// Turns the bytes of an OFX or QFX statement into a THoldingsStatement, or throws
// EOfxStatementError with the reason. ReadOfxStatement first checks the text itself, then puts it
// in a temporary file for the reader in the child process, and then judges the accounts and
// positions that come back. The date and the funds' splits come from passes of their own over the
// same bytes, and the splits are joined to positions by raw id. LooksLikeOfx is a separate, looser
// test of how the bytes begin.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void Refuse(const std::string& message) { throw EOfxStatementError(message); }

// Drops a byte order mark, then leading blanks. The result is a view into the caller's bytes,
// empty when there is nothing but blanks.
std::string_view AfterBlanks(std::string_view bytes) {
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view() : bytes.substr(start);
}

bool StartsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && EqualIgnoringAsciiCase(text.substr(0, word.size()), word);
}

// One bad sequence makes the whole text count as not UTF-8, so TextOf decodes a text one way or
// the other and never mixes the two.
bool IsUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const TUtf8Char c = DecodeUtf8Char(text, pos);
        if (!c.Valid) {
            return false;
        }
        pos += c.Length;
    }
    return true;
}

// A text of libofx's as UTF-8: it hands on UTF-8 where it could convert, else the statement's own
// bytes, which OFX 1.x writes in Windows-1252 nearly always.
std::string TextOf(std::string_view bytes) { return IsUtf8(bytes) ? std::string(bytes) : DecodeWindows1252(bytes); }

// The value of KEY:VALUE in an OFX 1.x header, or of KEY="VALUE" in an XML declaration, or empty.
std::string HeaderValue(std::string_view header, std::string_view key, char assign) {
    // The lowered copy serves the search only. Lowering ASCII letters keeps each position, so the
    // value can be cut from the header itself and keeps its case for messages.
    const std::string lower = AsciiLowerCase(header);
    const std::size_t at = lower.find(AsciiLowerCase(key) + assign);
    if (at == std::string::npos) {
        return {};
    }
    std::string_view value = header.substr(at + key.size() + 1);
    if (assign == '=') {
        // Skips the opening quote and stops at the next one: encoding="UTF-8" gives UTF-8.
        value = value.substr(value.starts_with('"') || value.starts_with('\'') ? 1 : 0);
        return std::string(value.substr(0, value.find_first_of("\"'")));
    }
    // A header value ends with its line, so CHARSET:1252 followed by a line break gives 1252.
    return TrimBlanks(value.substr(0, value.find_first_of("\r\n")));
}

void CheckSgmlHeader(std::string_view text) {
    // The header ends at the first tag, so the same words further down in the statement are not
    // taken for it.
    const std::string_view header = text.substr(0, text.find('<'));
    const std::string encoding = AsciiLowerCase(HeaderValue(header, "ENCODING", ':'));
    // A header that names no encoding passes, as does one without a character set below.
    if (!(encoding.empty() || encoding == "usascii" || encoding == "utf-8" || encoding == "unicode")) {
        Refuse("its header names the encoding " + HeaderValue(header, "ENCODING", ':') +
               ", which the OFX reader does not read (USASCII or UTF-8)");
    }
    const std::string charset = AsciiLowerCase(HeaderValue(header, "CHARSET", ':'));
    if (!(charset.empty() || charset == "none" || charset == "1252" || charset == "iso-8859-1" ||
          charset == "8859-1")) {
        Refuse("its header names the character set " + HeaderValue(header, "CHARSET", ':') +
               ", which the OFX reader does not read (1252 or ISO-8859-1)");
    }
}

void CheckXmlDeclaration(std::string_view text) {
    // Stops at the end of the declaration, so an encoding= later in the text does not count.
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::string encoding = AsciiLowerCase(HeaderValue(declaration, "encoding", '='));
    if (!(encoding.empty() || encoding == "utf-8" || encoding == "us-ascii" || encoding == "iso-8859-1" ||
          encoding == "windows-1252")) {
        Refuse("it is XML in the encoding " + HeaderValue(declaration, "encoding", '=') +
               ", which the OFX reader does not read (UTF-8)");
    }
}

// What libofx would read wrongly or not at all, refused with a message of this program's own.
void CheckText(std::string_view bytes) {
    // Comes before the NUL test so that marked UTF-16 gets the more exact message. UTF-16 without
    // a mark is caught below, because its ASCII letters carry zero bytes.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        Refuse("it is saved as UTF-16, which the OFX reader does not read (save or export it as UTF-8)");
    }
    if (bytes.find('\0') != std::string_view::npos) {
        Refuse("it holds NUL bytes (a binary file, or text saved as UTF-16, which the OFX reader does not read)");
    }
    const std::string_view text = AfterBlanks(bytes);
    if (StartsWithWord(text, "OFXHEADER:")) {
        CheckSgmlHeader(text);
    } else if (StartsWithWord(text, "<?xml")) {
        CheckXmlDeclaration(text);
        // Looks only before the <OFX tag, where OFX 2.x has its <?OFX OFXHEADER=...?> line. The
        // question mark keeps that line from matching "<OFX" itself.
        if (AsciiLowerCase(text.substr(0, text.find("<OFX"))).find("ofxheader") == std::string::npos) {
            Refuse("it is XML, but not an OFX or QFX statement (no OFX header)");
        }
    } else if (!StartsWithWord(text, "<?OFX") && !StartsWithWord(text, "<OFX")) {
        Refuse("it is not an OFX or QFX statement (no OFX header)");
    }
    // The last end tag of the file must be </OFX>. A line break after it does no harm, but a file
    // that breaks off after an inner end tag is refused.
    const std::size_t end = bytes.rfind("</");
    if (end == std::string_view::npos || !StartsWithWord(bytes.substr(end), "</OFX>")) {
        Refuse("the statement is cut short (it does not end with </OFX>)");
    }
}

// The statement's bytes in a file of their own, which libofx reads by name.
class TTemporaryFile {
public:
    explicit TTemporaryFile(std::string_view bytes) {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        path_ = (error ? std::filesystem::path("/tmp") : folder) / "kestova-statement-XXXXXX";
        // mkstemp replaces the six X in path_ itself, so from here on path_ is the name to hand
        // out and to delete.
        const int fd = ::mkstemp(path_.data());
        if (fd < 0) {
            Refuse(std::string("no temporary file for the OFX reader: ") + std::strerror(errno));
        }
        if (!WriteAll(fd, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) {
            // Saved at once, since close and unlink may change errno before the message is made.
            // The file is also removed by hand here, because a destructor does not run when its
            // constructor throws.
            const int fault = errno;
            ::close(fd);
            ::unlink(path_.c_str());
            Refuse(std::string("no temporary file for the OFX reader: ") + std::strerror(fault));
        }
        ::close(fd);
    }
    ~TTemporaryFile() { ::unlink(path_.c_str()); }
    // A copy would delete the file while the other object still names it.
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const char* Path() const { return path_.c_str(); }

private:
    std::string path_;
};

std::string AccountName(TOfxAccountKind kind) {
    switch (kind) {
    case TOfxAccountKind::Checking:
        return "a checking account";
    case TOfxAccountKind::Savings:
        return "a savings account";
    case TOfxAccountKind::MoneyMarket:
        return "a money market account";
    case TOfxAccountKind::CreditLine:
        return "a line of credit";
    case TOfxAccountKind::CashManagement:
        return "a cash management account";
    case TOfxAccountKind::CreditCard:
        return "a credit card";
    case TOfxAccountKind::Investment:
        break;
    }
    return "an investment account";
}

TOfxReading ReadWithLibofx(std::string_view bytes, std::chrono::milliseconds deadline) {
    // Lives until this function returns. ReadOfxFileInChild waits for the child to end, so the
    // file is not removed while it is being read.
    const TTemporaryFile file(bytes);
    // A reader that is missing (kestova-cli without its module) throws std::runtime_error, which
    // says so and is no fault of the statement's.
    TOfxChildReading child = ReadOfxFileInChild(file.Path(), deadline);
    switch (child.Outcome) {
    case TOfxChildOutcome::Read:
        break;
    case TOfxChildOutcome::TooSlow:
        Refuse(
            "the OFX reader could not read it in time (tags out of order so often that reading it would take "
            "very long)");
    case TOfxChildOutcome::Failed:
        Refuse("the OFX reader failed on it (it stopped without a reading)");
    }
    // Read only means that the child answered. A reading with Parsed false may hold what came
    // before the error, and is refused rather than used in part.
    if (!child.Reading.Parsed) {
        Refuse("the OFX reader found it malformed (tags out of order, or unknown to OFX)");
    }
    // child.Reading is a member, which a plain return would copy, so the move is spelled out.
    return std::move(child.Reading);
}

} // namespace

bool LooksLikeOfx(std::string_view bytes) {
    constexpr std::size_t HeaderBytes = 200;
    // UTF-16 is recognised here although CheckText refuses it, so such a file counts as OFX and
    // can get that message.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const std::string_view header = bytes.substr(0, HeaderBytes);
        // The length 6 is given because the zero bytes would otherwise end the literal. The first
        // pattern is OFX with the low byte first, the second with the high byte first.
        return header.find(std::string_view("O\0F\0X\0", 6)) != std::string_view::npos ||
               header.find(std::string_view("\0O\0F\0X", 6)) != std::string_view::npos;
    }
    const std::string_view text = AfterBlanks(bytes);
    // Looser than CheckText: it asks for no colon after OFXHEADER and takes any XML declaration.
    return StartsWithWord(text, "OFXHEADER") || StartsWithWord(text, "<?xml") || StartsWithWord(text, "<?OFX") ||
           StartsWithWord(text, "<OFX");
}

THoldingsStatement ReadOfxStatement(std::string_view bytes, std::chrono::milliseconds deadline) {
    // Goes first, so text that fails these tests costs neither a temporary file nor a child
    // process.
    CheckText(bytes);
    const TOfxReading read = ReadWithLibofx(bytes, deadline);
    // One investment account is enough, even beside a checking account. When there is none, the
    // message names the first account found.
    const auto investment = std::find(read.Accounts.begin(), read.Accounts.end(), TOfxAccountKind::Investment);
    if (investment == read.Accounts.end()) {
        Refuse(read.Accounts.empty()
                   ? "it holds no statement of an investment account"
                   : "it is a statement of " + AccountName(read.Accounts.front()) + ", not of an investment account");
    }
    if (read.Positions.empty()) {
        Refuse("its investment statement lists no positions (INVPOSLIST)");
    }
    // Works on the original bytes, because the reader's result has no lists of portions.
    const std::map<std::string, TStatementSplit> splits = OfxFundSplits(bytes);
    THoldingsStatement statement;
    statement.Date = OfxStatementDate(bytes);
    for (std::size_t i = 0; i < read.Positions.size(); ++i) {
        const TOfxPosition& raw = read.Positions[i];
        THeldPosition position;
        position.SecurityId = TextOf(raw.Id);
        // Counted from 1 for the reader of a message: the second position with the id X is
        // "position 2 (X)".
        position.Place =
            "position " + std::to_string(i + 1) + (position.SecurityId.empty() ? "" : " (" + position.SecurityId + ")");
        // Infinity and NaN are refused like a missing value. One bad position refuses the whole
        // statement, so the caller never gets part of the holdings.
        if (!raw.Value || !std::isfinite(*raw.Value)) {
            Refuse(position.Place + " has no market value (MKTVAL)");
        }
        if (raw.Short) {
            Refuse(position.Place + " is a short position, which a fund cannot hold");
        }
        position.Value = *raw.Value;
        // Looked up by the raw id, as the map's keys are the reader's own bytes, while SecurityId
        // may have been decoded. A position without a matching security keeps an empty name and
        // ticker.
        if (const auto security = read.Securities.find(raw.Id); security != read.Securities.end()) {
            position.Name = TextOf(security->second.Name);
            position.Ticker = TextOf(security->second.Ticker);
            if (!security->second.AssetClass.empty()) {
                // With the default of 100 percent, LARGESTOCK makes the split all stocks.
                position.Split = OfxClassSplit(security->second.AssetClass);
            }
        }
        // Comes after the single class so that the fund's own list of portions wins: a LARGESTOCK
        // fund with portions of 60, 30 and 10 gets those instead of 100 percent stocks.
        if (const auto split = splits.find(raw.Id); split != splits.end()) {
            position.Split = split->second;
        }
        statement.Positions.push_back(std::move(position));
    }
    return statement;
}
