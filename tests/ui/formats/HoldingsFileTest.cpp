// SPDX-License-Identifier: GPL-3.0-or-later
// The brokers' files of holdings: what the statements (OFX 1.x, 2.x, QFX) and the two kinds of
// position tables give, and every kind of file that is refused with its message.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "formats/HoldingsFile.h"
#include "formats/OfxPortions.h"
#include "formats/OfxStatement.h"

namespace {

// Folder of the fixture files, given by a macro. It needs no trailing slash, since the test puts
// one before each file's name.
const std::string Statements = KESTOVA_STATEMENTS;

// What one position must read as. An empty Ticker or Id is itself checked: the reader must leave
// that field empty, not fill it from elsewhere.
struct TExpectedPosition {
    std::string Name;
    std::string Ticker;
    std::string Id;
    double Value;
    // Percentages of stocks, bonds and cash. std::nullopt demands that the reader gives no split
    // at all, which is not the same as a split of zeros.
    std::optional<TStatementSplit> Split;
};

// One fixture file and its full contents. Name becomes the end of the test's name, so it must be
// unique in the suite and hold only letters, digits and underscores.
struct TFixtureCase {
    const char* Name;
    std::string File;
    // Written as year-month-day for the statements, and empty for the tables, which must read as
    // undated.
    std::string Date;
    std::vector<TExpectedPosition> Positions;
};

class FixtureTest : public testing::TestWithParam<TFixtureCase> {};

// Positions are compared by index, so the rows of a case must stand in the order in which the
// reader returns them.
TEST_P(FixtureTest, GivesEveryPosition) {
    const THoldingsStatement statement = ReadHoldingsFile(Statements + "/" + GetParam().File);
    EXPECT_EQ(statement.Date, GetParam().Date);
    // This must be an ASSERT: the loop indexes the expected positions by the count of those read,
    // and would run past their end if the reader gave too many.
    ASSERT_EQ(statement.Positions.size(), GetParam().Positions.size());
    for (std::size_t i = 0; i < statement.Positions.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i + 1));
        const THeldPosition& read = statement.Positions[i];
        const TExpectedPosition& expected = GetParam().Positions[i];
        EXPECT_EQ(read.Name, expected.Name);
        EXPECT_EQ(read.Ticker, expected.Ticker);
        EXPECT_EQ(read.SecurityId, expected.Id);
        // Values may come from a multiplication, so this comparison forgives a difference of a few
        // units in the last binary place.
        EXPECT_DOUBLE_EQ(read.Value, expected.Value);
        // Stops the test when only one side has a split, so that the dereferences below never
        // touch an empty optional.
        ASSERT_EQ(read.Split.has_value(), expected.Split.has_value());
        if (expected.Split) {
            EXPECT_DOUBLE_EQ(read.Split->Stocks, expected.Split->Stocks);
            EXPECT_DOUBLE_EQ(read.Split->Bonds, expected.Split->Bonds);
            EXPECT_DOUBLE_EQ(read.Split->Cash, expected.Split->Cash);
        }
    }
}

// Between them the rows cover positions with and without a ticker, an identifier or a split. The
// tables expect no date and no split; the one with symbols leaves Id empty, the one with ISINs
// leaves Ticker empty. The last two values are written as units times price: 85.25 * 117.40 is
// 10008.35 and 1200 * 10.505 is 12606.
INSTANTIATE_TEST_SUITE_P(
    Files, FixtureTest,
    testing::Values(
        TFixtureCase{"Sgml",
                     "broker-sgml.ofx",
                     "2026-12-31",
                     {{"Harbor Total Market Index", "HTMIX", "123456789", 4976.65, TStatementSplit{80, 15, 5}},
                      {"Lakeside Bond Fund", "", "987654321", 3075.0, std::nullopt}}},
        TFixtureCase{
            "Xml",
            "broker-xml.ofx",
            "2026-11-30",
            {{"Northwind Total Stock Market Index Fund Admiral Shares", "NWTSX", "US9229087690", 10008.35,
              TStatementSplit{100, 0, 0}},
             {"Riverside Short-Term Treasury", "RSTTX", "US4642874576", 2499.6, TStatementSplit{0, 92.5, 7.5}}}},
        TFixtureCase{"Qfx",
                     "broker.qfx",
                     "2026-10-15",
                     {{"Example Money Market Fund", "EXMXX", "31634R109", 1000.0, TStatementSplit{0, 0, 100}},
                      {"Example Real Estate Fund", "EXREX", "74316J102", 1000.32, std::nullopt}}},
        TFixtureCase{"TableWithSymbols",
                     "broker-symbols.csv",
                     "",
                     {{"Harbor Total Market Index", "HTMIX", "", 4976.65, std::nullopt},
                      {"Northwind Total Stock Market", "NWTSX", "", 1174.0, std::nullopt},
                      {"Cash Reserves, Core", "CASHX", "", 2500.0, std::nullopt}}},
        TFixtureCase{"TableWithIsinsAndDecimalCommas",
                     "broker-isin.csv",
                     "",
                     {{"Northwind Total Stock Market Index Fund Admiral Shares", "", "US9229087690", 85.25 * 117.40,
                       std::nullopt},
                      {"Kanal Euro Anleihen", "", "LU0000000001", 1200.0 * 10.505, std::nullopt}}}),
    [](const auto& row) { return std::string(row.param.Name); });

// A statement built around its positions and securities, in the OFX 1.x form.
std::string SgmlStatement(const std::string& body) {
    // In this form the fields, such as CODE, have no closing tag, while the aggregates around them
    // do. The blank line ends the header. Keep ENCODING:USASCII and CHARSET:1252 spelled as they
    // are: two refusal cases replace exactly these texts.
    return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
           "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0"
           "<SEVERITY>INFO</STATUS><DTSERVER>20261231<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\n" +
           body + "</OFX>\n";
}

// Wraps the given positions in an investment account's statement dated 2026-12-31. The caller
// brings the INVPOSLIST tags too, so an empty argument makes a statement without any list, which
// is what the NoPositions case needs.
std::string InvestmentStatement(const std::string& positions) {
    return SgmlStatement(
        "<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
        "<INVSTMTRS><DTASOF>20261231<CURDEF>USD<INVACCTFROM><BROKERID>b.example<ACCTID>1"
        "</INVACCTFROM>\n" +
        positions + "</INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>\n");
}

// One unit at a price of 2, worth 2. Other tests lean on its details: the short position's message
// quotes 123456789, the large statement expects the value 2, and several cases replace its tags by
// their exact text. It must stay above Utf16Bytes, whose initializer uses it, because globals in
// one source file are initialized in the order they are defined.
const std::string OnePosition =
    "<INVPOSLIST><POSMF><INVPOS><SECID><UNIQUEID>123456789<UNIQUEIDTYPE>CUSIP</SECID>"
    "<HELDINACCT>CASH<POSTYPE>LONG<UNITS>1<UNITPRICE>2<MKTVAL>2<DTPRICEASOF>20261231"
    "</INVPOS></POSMF></INVPOSLIST>\n";

// Changes the first occurrence only. If the text to replace is absent, find gives npos and replace
// throws std::out_of_range, so a case whose template has changed fails loudly instead of testing
// an unaltered statement.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

struct TRefusedCase {
    const char* Name;
    // A std::string rather than a C string, because the UTF-16 case holds zero bytes that would
    // end a C string early.
    std::string Bytes;
    std::string Problem; // after "PATH"
};

// The parameter comes through WithParamInterface because ScratchFolderTest already brings
// testing::Test; TestWithParam would add a second copy of that base.
class RefusedFileTest : public ScratchFolderTest, public testing::WithParamInterface<TRefusedCase> {};

TEST_P(RefusedFileTest, NamesTheFileAndTheFault) {
    // The name has no extension, so nothing in it tells the reader which format to expect; the
    // contents have to.
    const std::string path = PathOf("holdings");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << GetParam().Bytes;
    try {
        ReadHoldingsFile(path);
        ADD_FAILURE() << "accepted";
    } catch (const EHoldingsFileError& error) {
        // The whole message is compared, path included. An exception of another type is not caught
        // here and fails the test.
        EXPECT_EQ(error.what(), path + GetParam().Problem);
    }
}

// A little-endian byte order mark, then each character followed by a zero byte: '<' becomes 3C 00.
// That is correct UTF-16 only because the statement is pure ASCII. The zeros are appended one at a
// time, since a literal assigned to a string would stop at the first.
const std::string Utf16Bytes = [] {
    std::string bytes = "\xFF\xFE";
    for (char c : InvestmentStatement(OnePosition)) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}();

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    testing::Values(
        TRefusedCase{"Empty", "",
                     ", the table is empty: its first line must name the columns (name, isin, ticker, units, price, "
                     "value)"},
        TRefusedCase{"CutShort", InvestmentStatement(OnePosition).substr(0, 600),
                     ": the statement is cut short (it does not end with </OFX>)"},
        TRefusedCase{"XmlWithoutOfxHeader", "<?xml version=\"1.0\"?>\n<html></html>",
                     ": it is XML, but not an OFX or QFX statement (no OFX header)"},
        TRefusedCase{"Malformed", InvestmentStatement(Replaced(OnePosition, "</INVPOS>", "</SECLIST>")),
                     ": the OFX reader found it malformed (tags out of order, or unknown to OFX)"},
        TRefusedCase{"Utf16", Utf16Bytes,
                     ": it is saved as UTF-16, which the OFX reader does not read (save or export it as UTF-8)"},
        TRefusedCase{"UnknownCharacterSet",
                     Replaced(InvestmentStatement(OnePosition), "CHARSET:1252", "CHARSET:EBCDIC"),
                     ": its header names the character set EBCDIC, which the OFX reader does not read (1252 or "
                     "ISO-8859-1)"},
        TRefusedCase{"UnknownEncoding",
                     Replaced(InvestmentStatement(OnePosition), "ENCODING:USASCII", "ENCODING:UCS-4"),
                     ": its header names the encoding UCS-4, which the OFX reader does not read (USASCII or UTF-8)"},
        TRefusedCase{"XmlInUtf16", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<?OFX OFXHEADER=\"200\"?><OFX></OFX>",
                     ": it is XML in the encoding UTF-16, which the OFX reader does not read (UTF-8)"},
        TRefusedCase{"BankStatement",
                     SgmlStatement("<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                                   "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>121000248<ACCTID>1<ACCTTYPE>CHECKING"
                                   "</BANKACCTFROM><LEDGERBAL><BALAMT>12.00<DTASOF>20261231</LEDGERBAL></STMTRS>"
                                   "</STMTTRNRS></BANKMSGSRSV1>\n"),
                     ": it is a statement of a checking account, not of an investment account"},
        TRefusedCase{"CreditCardStatement",
                     SgmlStatement("<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO"
                                   "</STATUS><CCSTMTRS><CURDEF>USD<CCACCTFROM><ACCTID>4111</CCACCTFROM><LEDGERBAL>"
                                   "<BALAMT>-80.00<DTASOF>20261231</LEDGERBAL></CCSTMTRS></CCSTMTTRNRS>"
                                   "</CREDITCARDMSGSRSV1>\n"),
                     ": it is a statement of a credit card, not of an investment account"},
        TRefusedCase{"NoPositions", InvestmentStatement(""),
                     ": its investment statement lists no positions (INVPOSLIST)"},
        TRefusedCase{"ShortPosition", InvestmentStatement(Replaced(OnePosition, "<POSTYPE>LONG", "<POSTYPE>SHORT")),
                     ": position 1 (123456789) is a short position, which a fund cannot hold"},
        TRefusedCase{"TableWithoutValues", "name,units\nA,3\n",
                     ", line 1: no column gives what the positions are worth; a table of positions needs a column "
                     "value, or units and price"},
        TRefusedCase{"TableWithoutNames", "units,price,value\n1,2,2\n",
                     ", line 1: no column names the positions; a table of positions needs a column name, isin or "
                     "ticker"},
        TRefusedCase{"TableWithTwoValueColumns", "symbol,value,market value\nA,1,2\n",
                     ", line 1: two columns give the value ('value' and 'market value')"},
        TRefusedCase{"ValueNotANumber", "symbol,value\nA,$12x\n", ", line 2, column value: '$12x' is not a number"},
        TRefusedCase{"ValueWithDecimalComma", "symbol,value\nA,\"$ 1 250,5\"\n",
                     ", line 2, column value: '$ 1 250,5' is not a number (in a table separated by commas, a comma "
                     "groups thousands: write $ 1 250.5)"},
        TRefusedCase{"RowWithoutValue", "symbol,units,price,value\nA,3,,\n",
                     ", line 2: the position has no value, and no units and price to give one"},
        TRefusedCase{"UnitsTimesPriceBeyondANumber", "symbol,units,price\nA,1e300,1e300\n",
                     ", line 2: 1e300 units at a price of 1e300 are worth more than a number holds"},
        TRefusedCase{"RowWithoutName", "name,ticker,value\n,,5\n",
                     ", line 2: the position has no name, ISIN or ticker"},
        TRefusedCase{"TableInLatin1", "name,value\nCaf\xE9,5\n",
                     ", line 2: not UTF-8 text (a binary file, or a table saved in another encoding)"},
        TRefusedCase{"OnlyTotal", "name,value\nTotal,5\n", ", the table lists no positions, only its header row"}),
    [](const auto& row) { return std::string(row.param.Name); });

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Malformed statements on which libofx's time grows with the square of the misplaced tags: each of
// these took it seconds. A short deadline refuses them; the message says why.
struct TSlowCase {
    const char* Name;
    // Goes inside InvestmentStatement, so it brings its own INVPOSLIST tags.
    std::string Positions;
};

class SlowStatementTest : public testing::TestWithParam<TSlowCase> {};

TEST_P(SlowStatementTest, IsRefusedAtTheDeadline) {
    try {
        // Calls the statement reader directly, to pass a deadline of its own. Should the reader
        // ever get through a shape within these 500 ms, the expected message would not come, and
        // the shape would need more repetitions.
        ReadOfxStatement(InvestmentStatement(GetParam().Positions), std::chrono::milliseconds(500));
        ADD_FAILURE() << "accepted";
    } catch (const EOfxStatementError& error) {
        // The message has no path, because this reader is given text and not a file. STREQ
        // compares the characters, where EQ on two C strings would compare addresses.
        EXPECT_STREQ(error.what(),
                     "the OFX reader could not read it in time (tags out of order so often that "
                     "reading it would take very long)");
    }
}

// The first shape puts 20,000 values straight into the list, with no position around them; the
// second opens 6,000 aggregates inside one another and closes none.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SlowStatementTest,
    testing::Values(TSlowCase{"MisplacedValues", "<INVPOSLIST>" + Repeated("<UNITS>1\n", 20'000) + "</INVPOSLIST>"},
                    TSlowCase{"NestedAggregates", "<INVPOSLIST>" + Repeated("<POSMF>", 6'000) + "</INVPOSLIST>"}),
    [](const auto& row) { return std::string(row.param.Name); });

// The counterpart of the slow shapes: size alone must not bring a refusal. The positions take 164
// bytes each, about 3.1 MB together, and no deadline is passed, so the reader's default applies.
// All share one identifier, so the count also shows that repeated securities are not merged.
TEST(LargeStatementTest, NineteenThousandPositionsAreReadWithinTheDeadline) {
    std::string positions = "<INVPOSLIST>";
    for (int i = 0; i < 19'000; ++i) {
        // Strips the list's own tags from each copy, so that all the positions stand in a single
        // list.
        positions += Replaced(Replaced(OnePosition, "<INVPOSLIST>", ""), "</INVPOSLIST>\n", "");
    }
    const THoldingsStatement statement = ReadOfxStatement(InvestmentStatement(positions + "</INVPOSLIST>\n"));
    // Must stop the test on a wrong count, since back() on an empty vector is undefined.
    ASSERT_EQ(statement.Positions.size(), 19'000u);
    EXPECT_EQ(statement.Positions.back().Value, 2.0);
}

class UnreadFileTest : public ScratchFolderTest {};

TEST_F(UnreadFileTest, LargeFilesAndPipesAreRefusedUnread) {
    const std::string large = PathOf("large.ofx");
    std::ofstream(large) << InvestmentStatement(OnePosition);
    // Grows the file to 100 MiB, the added part reading as zeros. It still begins with a valid
    // statement, so its start gives no ground for refusal.
    std::filesystem::resize_file(large, std::uintmax_t(100) << 20);
    const std::string pipe = PathOf("pipe.csv");
    // Nothing ever opens this pipe for writing, so a reader that opened it in the ordinary
    // blocking way would hang here instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The three pairs must have the same type for the braces to form a list, so each is a
    // std::string with a literal. The last path is never created, and its message ends in the
    // system's own text for a missing file.
    for (const auto& [path, problem] :
         {std::pair{large, ": it is larger than any statement or table of positions (at most 8 MB)"},
          std::pair{pipe, ": cannot be read: it is not a file"},
          std::pair{PathOf("missing.csv"), ": cannot be read: No such file or directory"}}) {
        try {
            ReadHoldingsFile(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const EHoldingsFileError& error) {
            EXPECT_EQ(error.what(), path + problem);
        }
    }
}

// Fund A adds up to 100: bonds 30 + 30 = 60, with a class in lower case counted too, and stocks
// 40. The others must get no split: B has 10 in OTHER although it reaches 100, C reaches only 90,
// and D lists only fixed-income portions. A's SECID lies within SECINFO, the others' directly in
// MFINFO; both places must be read.
TEST(OfxSplitTest, PortionsAddUpByClassAndOtherLeavesTheSplitUnknown) {
    const auto splits = OfxFundSplits(
        "<MFINFO><SECINFO><SECID><UNIQUEID>A</SECID></SECINFO><MFASSETCLASS>"
        "<PORTION><ASSETCLASS>INTLBOND<PERCENT>30</PORTION>"
        "<PORTION><ASSETCLASS>domesticbond<PERCENT>30</PORTION>"
        "<PORTION><ASSETCLASS>SMALLSTOCK<PERCENT>40</PORTION></MFASSETCLASS></MFINFO>"
        "<MFINFO><SECID><UNIQUEID>B</SECID><MFASSETCLASS><PORTION><ASSETCLASS>OTHER"
        "<PERCENT>10</PORTION><PORTION><ASSETCLASS>LARGESTOCK<PERCENT>90</PORTION>"
        "</MFASSETCLASS></MFINFO>"
        "<MFINFO><SECID><UNIQUEID>C</SECID><MFASSETCLASS><PORTION><ASSETCLASS>"
        "LARGESTOCK<PERCENT>90</PORTION></MFASSETCLASS></MFINFO>"
        "<MFINFO><SECID><UNIQUEID>D</SECID><FIMFASSETCLASS><FIPORTION><FIASSETCLASS>"
        "X<PERCENT>100</FIPORTION></FIMFASSETCLASS></MFINFO>");
    // One entry means that B, C and D are absent from the map, not present with zeros.
    ASSERT_EQ(splits.size(), 1U);
    EXPECT_DOUBLE_EQ(splits.at("A").Stocks, 40.0);
    EXPECT_DOUBLE_EQ(splits.at("A").Bonds, 60.0);
    EXPECT_DOUBLE_EQ(splits.at("A").Cash, 0.0);
}

// The first moment, 23:00 at ten hours behind UTC, is 09:00 on 1 January 2027 in UTC, yet
// 2026-12-31 must come back.
TEST(OfxDateTest, TheStatementsDateAsItIsWritten) {
    // The sign-on's date comes first but is not the statement's; a time and zone that put the
    // moment on another day in some places leave the date as written.
    EXPECT_EQ(OfxStatementDate("<SONRS><DTSERVER>20270101<DTASOF>20270101</SONRS><INVSTMTRS>"
                               "<DTASOF>20261231230000.000[-10:HST]<CURDEF>USD"),
              "2026-12-31");
    // A date with dashes, one with month 13 and a statement with no date all give an empty string
    // rather than an error.
    EXPECT_EQ(OfxStatementDate("<INVSTMTRS><DTASOF>2026-12-31"), "");
    EXPECT_EQ(OfxStatementDate("<INVSTMTRS><DTASOF>20261331"), "");
    EXPECT_EQ(OfxStatementDate("<INVSTMTRS><CURDEF>USD"), "");
}

} // namespace
