// SPDX-License-Identifier: GPL-3.0-or-later
// The fund table that import reads and show --csv writes: what is accepted, what is refused with
// which message, and that writing then reading gives back every stored bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PortfolioDifference.h"
#include "formats/CsvText.h"
#include "formats/FundsCsv.h"
#include "portfolio/FieldRanges.h"
#include "portfolio/NumberFormat.h"
#include "portfolio/PortfolioFile.h"
#include "portfolio/ShortText.h"

namespace {

// Checks the reading and writing of fund tables on text held in memory. Small helpers wrap the
// streams, and tables of cases give the exact message of each refused table and the funds of each
// accepted one. Further cases fix the form of single numbers and of cells that look like formulas.
// At the end, random funds go through the writer and back through the reader, and both portfolios
// are compared field by field and then as file images. The random generators start from fixed
// seeds and carry their state from round to round, so the order of the draws matters.
TFundInfoList Read(const std::string& table) {
    std::istringstream in(table);
    return ReadFundsCsv(in);
}

std::string Written(const TFundInfoList& funds) {
    std::ostringstream out;
    WriteFundsCsv(out, funds);
    return out.str();
}

// Gives the message of the refusal, or a text that no refusal uses, so that a table accepted by
// mistake shows up as a plain difference between two strings. Exceptions of other types pass
// through and fail the test.
std::string RefusalOf(const std::string& table) {
    try {
        Read(table);
    } catch (const EFundsCsvError& error) {
        return error.what();
    }
    return "(accepted)";
}

// The five columns that a table must have. Cases that need an optional column, another separator
// or another line break spell out their own header.
const std::string Header = "name,return,stocks,bonds,cash\n";

// Message is the whole text of the exception, not a part of it, so any change in the wording of a
// message has to be made here too.
struct TRefusedCase {
    const char* Name;
    std::string Table;
    std::string Message;
};

class RefusedTableTest : public testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedTableTest, NamesTheFault) { EXPECT_EQ(RefusalOf(GetParam().Table), GetParam().Message); }

// The column names as the messages list them, in that order and spelling. A new column changes the
// messages for an empty table and for an unknown column, and this list with them.
const std::string Columns = "name, return, stocks, bonds, cash, minimum, selected, held, riskScore, identifier";

INSTANTIATE_TEST_SUITE_P(
    Tables, RefusedTableTest,
    testing::Values(
        TRefusedCase{"Empty", "", "the table is empty: its first line must name the columns, " + Columns},
        TRefusedCase{"BlankLinesAndMark", "\xEF\xBB\xBF\n  \r\n\t\n",
                     "the table is empty: its first line must name the columns, " + Columns},
        TRefusedCase{"OnlyHeader", Header, "the table holds no funds, only its header row"},
        TRefusedCase{"HeaderAndEmptyRows", Header + ",,,,\n , ,\"\",,\n",
                     "the table holds no funds, only its header row"},
        TRefusedCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                     "line 1: not UTF-8 text (a binary file, or a table saved in another encoding)"},
        TRefusedCase{"Latin1", Header + "Caf\xE9,1,100,0,0\n",
                     "line 2: not UTF-8 text (a binary file, or a table saved in another encoding)"},
        TRefusedCase{"QuoteNeverEnds", Header + "\"Blue Chip,9.5,95,0,5\nBond,4,0,100,0\n",
                     "line 2: a quoted field starts in this row and never ends"},
        TRefusedCase{"QuoteInsideField", Header + "Blue \"Chip\",9.5,95,0,5\n",
                     "line 2: a quote inside a field that does not start with one, or text after a closing quote (a "
                     "field that holds quotes is enclosed in quotes, and its own quotes are doubled)"},
        TRefusedCase{"UnknownColumn", "name,return,stocks,bonds,cash,Fee\n",
                     "line 1: 'Fee' is not a column; the columns are " + Columns},
        TRefusedCase{"ColumnTwice", "name,return,stocks,bonds,cash,RETURN\n",
                     "line 1: the column return is named twice"},
        TRefusedCase{"ColumnMissing", "name,return,stocks,bonds\nA,1,100,0\n",
                     "line 1: the column cash is missing; name, return, stocks, bonds and cash are needed"},
        TRefusedCase{"ColumnWithoutName", "name,return,stocks,bonds,cash,\n", "line 1: column 6 has no name"},
        TRefusedCase{"NotANumber", Header + "A,abc,100,0,0\n", "line 2, column return: 'abc' is not a number"},
        TRefusedCase{"EmptyNumber", Header + "A,5,,100,0\n", "line 2, column stocks: is empty"},
        TRefusedCase{"NotANumberNan", Header + "A,nan,100,0,0\n", "line 2, column return: 'nan' is not a number"},
        TRefusedCase{"NotANumberInfinity", Header + "A,-inf,100,0,0\n",
                     "line 2, column return: '-inf' is not a number"},
        TRefusedCase{"NotANumberHex", Header + "A,0x10,100,0,0\n", "line 2, column return: '0x10' is not a number"},
        TRefusedCase{"NotANumberBareExponent", Header + "A,1e,100,0,0\n",
                     "line 2, column return: '1e' is not a number"},
        TRefusedCase{"NotANumberTwoPoints", Header + "A,1.2.3,100,0,0\n",
                     "line 2, column return: '1.2.3' is not a number"},
        TRefusedCase{"DecimalCommaInCommaTable", Header + "A,\"9,5\",100,0,0\n",
                     "line 2, column return: '9,5' is not a number (in a table separated by commas, a comma groups "
                     "thousands: write 9.5)"},
        TRefusedCase{"TooManyFields", Header + "A,5,100,0,0,\n", "line 2: 6 fields, but the header names 5 columns"},
        TRefusedCase{"MillionFields", Header + "A" + std::string(1000000, ',') + "\n",
                     "line 2: 1000001 fields, but the header names 5 columns"},
        TRefusedCase{"TooFewFields", Header + "A,5,100,0\n", "line 2: 4 fields, but the header names 5 columns"},
        TRefusedCase{"ReturnTooHigh", Header + "A,150,100,0,0\n",
                     "line 2, column return: '150' must lie between -100 and 100"},
        TRefusedCase{"ShareTooHigh", Header + "A,5,101,0,0\n",
                     "line 2, column stocks: '101' must lie between 0 and 100"},
        TRefusedCase{"ShareNegative", Header + "A,5,100,-1,0\n",
                     "line 2, column bonds: '-1' must lie between 0 and 100"},
        TRefusedCase{"NumberBeyondDouble", Header + "A,1e400,100,0,0\n",
                     "line 2, column return: '1e400' is a number too large or too small to hold"},
        TRefusedCase{"MinimumTooLarge", "name,return,stocks,bonds,cash,minimum\nA,5,100,0,0,10000000\n",
                     "line 2, column minimum: '10000000' must lie between 0 and 9999999"},
        TRefusedCase{"MinimumOffWithoutAmount", "name,return,stocks,bonds,cash,minimum\nA,5,100,0,0,off\n",
                     "line 2, column minimum: 'off' has no amount after off"},
        TRefusedCase{"MinimumWord", "name,return,stocks,bonds,cash,minimum\nA,5,100,0,0,500 dollars\n",
                     "line 2, column minimum: '500 dollars' is not a number"},
        TRefusedCase{"SelectedMark", "name,return,stocks,bonds,cash,selected\nA,5,100,0,0,x\n",
                     "line 2, column selected: 'x' is not yes or no"},
        TRefusedCase{"HeldFractional", "name,return,stocks,bonds,cash,held\nA,5,100,0,0,10.5\n",
                     "line 2, column held: '10.5' is not a whole number"},
        TRefusedCase{"HeldNegative", "name,return,stocks,bonds,cash,held\nA,5,100,0,0,-1\n",
                     "line 2, column held: '-1' must lie between 0 and 9999999"},
        TRefusedCase{"RiskScoreZero", "name,return,stocks,bonds,cash,RiskScore\nA,5,100,0,0,0\n",
                     "line 2, column riskScore: '0' must lie between 1 and 7"},
        TRefusedCase{"RiskScoreEight", "name,return,stocks,bonds,cash,riskscore\nA,5,100,0,0,8\n",
                     "line 2, column riskScore: '8' must lie between 1 and 7"},
        TRefusedCase{"IdentifierWithABlank", "name,return,stocks,bonds,cash,identifier\nA,5,100,0,0,VB TLX\n",
                     "line 2, column identifier: 'VB TLX' must be at most 12 letters, digits or other visible ASCII "
                     "characters, without blanks"},
        TRefusedCase{"IdentifierTooLong", "name,return,stocks,bonds,cash,identifier\nA,5,100,0,0,US92290876901\n",
                     "line 2, column identifier: 'US92290876901' must be at most 12 letters, digits or other visible "
                     "ASCII characters, without blanks"},
        TRefusedCase{"NameTooLong", Header + "A Name Of Thirty-One Characters,5,100,0,0\n",
                     "line 2, column name: 'A Name Of Thirty-One Characters' must be at most 30 characters long"},
        TRefusedCase{"NameNotStorable", Header + "\xE6\x97\xA5\xE6\x9C\xAC Equity,5,100,0,0\n",
                     "line 2, column name: '\xE6\x97\xA5\xE6\x9C\xAC Equity' holds a character that a portfolio file "
                     "cannot store"},
        // Lines are counted as the file has them: line breaks inside quotes, blank lines and CR LF.
        TRefusedCase{"LineAfterQuotedLineBreaks", Header + "\"Two\nLines\",5,100,0,0\n\nB,x,100,0,0\n",
                     "line 5, column return: 'x' is not a number"},
        TRefusedCase{"LineOfRowThatSpansLines", Header + "A,5,100,0,0\n\"Two\r\nLines\",5,\"100\n\",0,x\n",
                     "line 3, column cash: 'x' is not a number"},
        TRefusedCase{"LineWithCarriageReturnLineFeed",
                     "name,return,stocks,bonds,cash\r\nA,5,100,0,0\r\nB,5,1000,0,0\r\n",
                     "line 3, column stocks: '1000' must lie between 0 and 100"},
        TRefusedCase{"LineWithCarriageReturns", "name,return,stocks,bonds,cash\rA,5,100,0,0\rB,5,1000,0,0\r",
                     "line 3, column stocks: '1000' must lie between 0 and 100"},
        TRefusedCase{"LongValueQuotedShort", Header + "A," + std::string(60, '7') + ",100,0,0\n",
                     "line 2, column return: '" + std::string(40, '7') + "...' must lie between -100 and 100"}),
    [](const testing::TestParamInfo<TRefusedCase>& row) { return std::string(row.param.Name); });

TEST(RefusedTableTest, MoreFundsThanAnAnalysisTakes) {
    std::string table = Header;
    // The bound is inclusive, so the table gets one fund more than allowed.
    for (int i = 0; i <= MaxAnalysedFunds; ++i) {
        table += "Fund " + std::to_string(i) + ",5,100,0,0\n";
    }
    EXPECT_EQ(RefusalOf(table), "line " + std::to_string(MaxAnalysedFunds + 2) + ": a table holds at most " +
                                    FormatFloat(",0", MaxAnalysedFunds) + " funds, the most that an analysis can take");
    // Cuts off the last row, which leaves exactly the permitted number. The same table must now be
    // accepted, so both sides of the limit are checked.
    table.resize(table.rfind("Fund"));
    EXPECT_EQ(Read(table).Count(), MaxAnalysedFunds);
}

TEST(RefusedTableTest, FieldThatRunsOnIsRefusedBeforeItFillsTheMemory) {
    std::string table = Header + "\"Without end";
    // Eight MiB of text after a quote that is never closed. The expected message is not the one
    // for a quote that never ends, which shows that the reader gave up at a limit of its own and
    // not at the end of the input.
    table += std::string(std::size_t(8) << 20, 'x');
    EXPECT_EQ(RefusalOf(table), "line 2: a field runs on beyond any value of a fund (a quote that never ends?)");
}

// The funds a table gives, field by field.
struct TFundFields {
    // The cases fill these fields by position, so their order is part of every row below: a new
    // field belongs at the end, with a default, or the existing rows change their meaning.
    std::string Name;
    double Return;
    Extended Stocks, Bonds, Cash;
    // From here on the defaults are what a fund must hold when its table leaves the optional
    // column out, so a row of five values also checks those.
    bool HasMinimum = false;
    // The amount stays with the fund even when no minimum applies: an empty cell gives 500
    // switched off, and "Off 1000" gives 1000 switched off.
    Extended Minimum = 500;
    bool Selected = true;
    std::int32_t Held = 0;
    int RiskScore = NoRiskScore;
    std::string Identifier = "";
};

struct TAcceptedCase {
    const char* Name;
    std::string Table;
    std::vector<TFundFields> Funds;
};

class AcceptedTableTest : public testing::TestWithParam<TAcceptedCase> {};

// Builds the expected funds by hand and compares them one by one with those read. FundDifference
// returns an empty text for equal funds, so a failure names the fund and what differs in it.
TEST_P(AcceptedTableTest, GivesTheFunds) {
    TFundInfoList expected;
    for (const TFundFields& fields : GetParam().Funds) {
        TFundInfo& fund = expected.Add();
        fund.Name = fields.Name;
        fund.Return = fields.Return;
        fund.Allocation.Stocks = fields.Stocks;
        fund.Allocation.Bonds = fields.Bonds;
        fund.Allocation.Cash = fields.Cash;
        // This and the following fields are set even where the case leaves them at their defaults,
        // so the expectation rests on TFundFields and not on what a new TFundInfo happens to hold.
        fund.HasMinimum = fields.HasMinimum;
        fund.Minimum = fields.Minimum;
        fund.Selected = fields.Selected;
        fund.Held = fields.Held;
        fund.RiskScore = fields.RiskScore;
        fund.Identifier = fields.Identifier;
    }
    const TFundInfoList read = Read(GetParam().Table);
    // Must stop the test when the counts differ, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(read.Count(), expected.Count());
    for (int i = 0; i < read.Count(); ++i) {
        EXPECT_EQ(FundDifference("fund " + std::to_string(i), read.Items(i), expected.Items(i)), "");
    }
}

// In a table with semicolons a comma may be the decimal sign, so 95,5 is 95.5, and a point is
// accepted as well. The apostrophe is taken off only where it guards something: '=A becomes =A and
// '-5 the number -5, but 'abc keeps it. Rows whose cells are all empty are skipped before their
// fields are counted: the last row of RowsOfEmptyCellsLeftOut has more fields than the header has
// columns and is still no error.
INSTANTIATE_TEST_SUITE_P(
    Tables, AcceptedTableTest,
    testing::Values(
        TAcceptedCase{"OptionalColumnsLeftOut", Header + "Blue Chip,9.5,95,0,5\n", {{"Blue Chip", 9.5, 95, 0, 5}}},
        TAcceptedCase{"ColumnsInAnyOrderAndCase",
                      " Selected ,CASH,\" bonds\",Stocks,Return,NAME,minimum\nno,5,0,95,9.5,Blue Chip,2500\n",
                      {{"Blue Chip", 9.5, 95, 0, 5, true, 2500, false}}},
        TAcceptedCase{
            "ByteOrderMarkAndBlankLines", "\xEF\xBB\xBF\n" + Header + "\nA,1,100,0,0\n\n", {{"A", 1, 100, 0, 0}}},
        TAcceptedCase{"SemicolonsWithDecimalComma",
                      "name;return;stocks;bonds;cash;minimum\nA;9,5;95,5;0;4,5;1250,75\n",
                      {{"A", 9.5, 95.5, 0, 4.5, true, 1250.75L}}},
        TAcceptedCase{"SemicolonsWithDecimalPoint",
                      "name;return;stocks;bonds;cash\n\"A; B\";-2.25;0;0;100\n",
                      {{"A; B", -2.25, 0, 0, 100}}},
        TAcceptedCase{"QuotedSeparatorsQuotesAndLineBreaks",
                      Header + "\"Smith, \"\"Jones\"\"\r\n& Co\",1,100,0,0\n\"  Padded \",2,0,100,0\n",
                      {{"Smith, \"Jones\"\r\n& Co", 1, 100, 0, 0}, {"  Padded ", 2, 0, 100, 0}}},
        TAcceptedCase{"BlanksAroundUnquotedValues",
                      Header + "  Bond Index  , 4.5 ,\t0,100 , 0\n",
                      {{"Bond Index", 4.5, 0, 100, 0}}},
        TAcceptedCase{"NamesBeyondAscii",
                      Header + "Fonds \xC3\x89pargne \xE2\x82\xAC,3,0,0,100\n",
                      {{"Fonds \xC3\x89pargne \xE2\x82\xAC", 3, 0, 0, 100}}},
        TAcceptedCase{"EmptyName", Header + ",3,0,0,100\n", {{"", 3, 0, 0, 100}}},
        TAcceptedCase{"NumberForms",
                      Header + "A,+1e-05,1E2,.5,0.\nB,-0,100.000,0,0\n",
                      {{"A", 1e-05, 100, 0.5, 0}, {"B", -0.0, 100, 0, 0}}},
        TAcceptedCase{"Minimums",
                      "name,return,stocks,bonds,cash,minimum\nA,1,100,0,0,\nB,1,100,0,0,0\n"
                      "C,1,100,0,0,Off 1000\nD,1,100,0,0,off\t0.5\n",
                      {{"A", 1, 100, 0, 0, false, 500},
                       {"B", 1, 100, 0, 0, true, 0},
                       {"C", 1, 100, 0, 0, false, 1000},
                       {"D", 1, 100, 0, 0, false, 0.5}}},
        TAcceptedCase{"SelectedWords",
                      "name,return,stocks,bonds,cash,selected\nA,1,100,0,0,NO\nB,1,100,0,0,False\n"
                      "C,1,100,0,0,0\nD,1,100,0,0,Yes\nE,1,100,0,0,TRUE\nF,1,100,0,0,1\nG,1,100,0,0,\n",
                      {{"A", 1, 100, 0, 0, false, 500, false},
                       {"B", 1, 100, 0, 0, false, 500, false},
                       {"C", 1, 100, 0, 0, false, 500, false},
                       {"D", 1, 100, 0, 0},
                       {"E", 1, 100, 0, 0},
                       {"F", 1, 100, 0, 0},
                       {"G", 1, 100, 0, 0}}},
        TAcceptedCase{"ApostropheBeforeFormulaTakenOff",
                      Header + "'=A,'-5,100,0,0\n'abc,1,100,0,0\n',1,100,0,0\n",
                      {{"=A", -5, 100, 0, 0}, {"'abc", 1, 100, 0, 0}, {"'", 1, 100, 0, 0}}},
        TAcceptedCase{"PlanColumns",
                      "name,return,stocks,bonds,cash,Held,riskScore, IDENTIFIER \nA,1,100,0,0,2500,7,US9229087690\n"
                      "B,1,100,0,0,,,\n\"C,1\",1,100,0,0,0,1,  VBTLX \n",
                      {{"A", 1, 100, 0, 0, false, 500, true, 2500, 7, "US9229087690"},
                       {"B", 1, 100, 0, 0},
                       {"C,1", 1, 100, 0, 0, false, 500, true, 0, 1, "VBTLX"}}},
        TAcceptedCase{"PlanColumnsWithDecimalComma",
                      "name;return;stocks;bonds;cash;held\nA;1;100;0;0;1250,0\n",
                      {{"A", 1, 100, 0, 0, false, 500, true, 1250}}},
        TAcceptedCase{"LastRowWithoutLineBreak", Header + "A,1,100,0,0", {{"A", 1, 100, 0, 0}}},
        TAcceptedCase{"FormattedCells",
                      "name,return,stocks,bonds,cash,minimum\nA,5 %,60%,30 %,10%,\"$2,500\"\n",
                      {{"A", 5, 60, 30, 10, true, 2500}}},
        TAcceptedCase{"FormattedCellsWithDecimalCommas",
                      "name;return;stocks;bonds;cash;minimum\nA;\"7,5 %\";100;0;0;1.234,56 \xE2\x82\xAC\n",
                      {{"A", 7.5, 100, 0, 0, true, 1234.56L}}},
        TAcceptedCase{"RowsOfEmptyCellsLeftOut",
                      Header + "A,1,100,0,0\n,,,,\nB,2,0,0,100\n, ,,,,,,,,,,,,\n",
                      {{"A", 1, 100, 0, 0}, {"B", 2, 0, 0, 100}}}),
    [](const testing::TestParamInfo<TAcceptedCase>& row) { return std::string(row.param.Name); });

TEST(AcceptedTableTest, NumbersAsCreateReadsThem) {
    // The double nearest to the decimal, then the six-byte real of that double: 0.1 is not the
    // six-byte real nearest to 0.1, and both ways of reading must agree on it.
    const TFundInfoList funds = Read(Header + "A,0.1,33.3,33.3,33.4\n");
    // Comparing the bits rather than the values asks for the very same double, with no tolerance.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(funds.Items(0).Return), std::bit_cast<std::uint64_t>(0.1));
    // The literal 33.3 is a double on purpose. With 33.3L the expected value would skip the
    // rounding to double and could end in another last bit of the six-byte real.
    EXPECT_EQ(funds.Items(0).Allocation.Stocks.Bytes(), Real6(Extended(33.3)).Bytes());
}

struct TNumberCase {
    double Value;
    const char* Text;
};

class CsvNumberFormTest : public testing::TestWithParam<TNumberCase> {};

TEST_P(CsvNumberFormTest, IsShortAndPlain) { EXPECT_EQ(CsvNumber(GetParam().Value), GetParam().Text); }

// Small numbers are written out in plain digits, 1.25e-10 as 0.000000000125, until that would
// become too long: 1.2345e-20 keeps its exponent. Negative zero is -0 here, since the table's
// reader keeps the sign of that form.
INSTANTIATE_TEST_SUITE_P(Numbers, CsvNumberFormTest,
                         testing::Values(TNumberCase{9.5, "9.5"}, TNumberCase{1e6, "1000000"},
                                         TNumberCase{9999999, "9999999"}, TNumberCase{1e-7, "0.0000001"},
                                         TNumberCase{-0.0, "-0"}, TNumberCase{0.1, "0.1"},
                                         TNumberCase{1.25e-10, "0.000000000125"}, TNumberCase{1.2345e-20, "1.2345e-20"},
                                         TNumberCase{5e-324, "5e-324"}));

// Text that a spreadsheet would run as a formula gets an apostrophe that the reader takes off
// again; numbers, also as the results write them, stay as they are.
struct TGuardCase {
    const char* Name;
    // The value as a fund holds it, before any guard or quotes.
    std::string Text;
    // The complete cell as it stands in the file, with the guarding apostrophe and with the
    // enclosing and doubled quotes.
    std::string Written;
};

class GuardedCellTest : public testing::TestWithParam<TGuardCase> {};

// The reader is given the expected cell and not what CsvField returned, so the two directions are
// checked independently: a wrong writer cannot hide behind a reader that is wrong in the same way.
TEST_P(GuardedCellTest, IsWrittenSoAndReadBack) {
    EXPECT_EQ(CsvField(GetParam().Text), GetParam().Written);
    const TFundInfoList funds = Read(Header + GetParam().Written + ",1,100,0,0\n");
    EXPECT_EQ(funds.Items(0).Name.str(), GetParam().Text);
}

// The apostrophe is added first and the quotes after it, so it stands inside them, as in
// Hyperlink. Numbers get no apostrophe, though -1,234 is quoted for its comma. Blanks, line breaks
// and non-breaking spaces before a formula sign do not hide it. A text that starts with an
// apostrophe gets a second one, so that taking one off gives the text back: 'A is written ''A.
INSTANTIATE_TEST_SUITE_P(
    Cells, GuardedCellTest,
    testing::Values(TGuardCase{"Hyperlink", "=HYPERLINK(\"http://x\",\"y\")",
                               "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
                    TGuardCase{"Plus", "+1+1", "'+1+1"}, TGuardCase{"Minus", "-1+1", "'-1+1"},
                    TGuardCase{"At", "@SUM(A1)", "'@SUM(A1)"}, TGuardCase{"Tab", "\tA", "\"'\tA\""},
                    TGuardCase{"CarriageReturn", "\rA", "\"'\rA\""}, TGuardCase{"Apostrophe", "'A", "''A"},
                    TGuardCase{"TwoApostrophes", "''", "'''"}, TGuardCase{"LoneMinus", "-", "'-"},
                    TGuardCase{"MinusWord", "-Growth", "'-Growth"}, TGuardCase{"NegativeNumber", "-2.5", "-2.5"},
                    TGuardCase{"Exponent", "-1e-07", "-1e-07"}, TGuardCase{"Percent", "-5.0%", "-5.0%"},
                    TGuardCase{"Grouped", "-1,234", "\"-1,234\""}, TGuardCase{"PlusNumber", "+5", "+5"},
                    TGuardCase{"BareExponent", "-1e", "'-1e"}, TGuardCase{"Plain", "Blue Chip", "Blue Chip"},
                    TGuardCase{"ApostropheInside", "O'Neil", "O'Neil"}, TGuardCase{"EqualsInside", "A=B", "A=B"},
                    TGuardCase{"BlanksBeforeEquals", "  =1+1", "\"'  =1+1\""},
                    TGuardCase{"NonBreakingSpaceBeforePlus", "\xC2\xA0+1+1", "'\xC2\xA0+1+1"},
                    TGuardCase{"BlankAndNonBreakingSpaceBeforeAt", " \xC2\xA0@SUM(A1)", "\"' \xC2\xA0@SUM(A1)\""},
                    TGuardCase{"LineFeedBeforeMinus", "\n-1+1", "\"'\n-1+1\""},
                    TGuardCase{"NonBreakingSpacesBeforeEquals", "\xC2\xA0\xC2\xA0=1", "'\xC2\xA0\xC2\xA0=1"},
                    TGuardCase{"BlankBeforeText", " Blue Chip", "\" Blue Chip\""},
                    TGuardCase{"NonBreakingSpaceAlone", "\xC2\xA0", "\xC2\xA0"},
                    TGuardCase{"ApostropheAfterBlank", " 'A", "\" 'A\""}),
    [](const testing::TestParamInfo<TGuardCase>& row) { return std::string(row.param.Name); });

// Random funds with every kind of awkward name and number: a table written of them reads back as
// the same portfolio file, byte for byte.
class TAwkwardFunds {
public:
    // The same seed gives the same sequence of random bits on every run, so a failing round can be
    // repeated.
    explicit TAwkwardFunds(std::uint64_t seed) : random_(seed) {}

    // withPlan: each fund may also hold something and have a risk score and an identifier.
    void Fill(TFundInfoList& funds, bool withPlan = false) {
        // From 1 to 40 funds, never none, because the reader refuses a table that has only its
        // header.
        const int count = 1 + Below(40);
        for (int i = 0; i < count; ++i) {
            TFundInfo& fund = funds.Add();
            fund.Name = Name();
            fund.Return = Return();
            // The three shares are drawn independently and seldom add up to 100. The round trip
            // therefore relies on the reader checking each share's range but not their sum.
            fund.Allocation.Stocks = Share();
            fund.Allocation.Bonds = Share();
            fund.Allocation.Cash = Share();
            fund.HasMinimum = Below(2) == 0;
            // The amount is drawn whether or not the minimum applies, because an amount that is
            // switched off must survive the table too. One in four is 500, the amount a new fund
            // has, which the writer can leave as an empty cell when it is off.
            fund.Minimum = Below(4) == 0 ? Extended(500) : Extended(Uniform(0, 9999999));
            fund.Selected = Below(3) != 0;
            // Without a plan these fields keep their defaults and draw nothing from the generator.
            if (withPlan) {
                // Zero is drawn on purpose in a third of the funds, since the writer leaves that
                // cell empty; the + 1 makes LargestAmount itself possible.
                fund.Held = Below(3) == 0 ? 0 : Below(LargestAmount + 1);
                // Gives 0 to 7. The reader refuses a written 0, so a fund with 0 must come out
                // with an empty cell for the round trip to hold.
                fund.RiskScore = Below(8);
                fund.Identifier = Identifier();
            }
        }
    }

private:
    // Gives 0 to n - 1 and needs n above zero, as the remainder of a division by zero is
    // undefined. The remainder favours small results very slightly, which does not matter for such
    // small n.
    int Below(int n) { return int(random_() % std::uint64_t(n)); }
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    std::string Name() {
        // Separators, quotes, line breaks, formula signs, the apostrophe, blanks and words with a
        // meaning in other columns. Each piece is made of whole UTF-8 characters, so that no
        // combination of them can give invalid text.
        static const std::vector<std::string> pieces = {
            "a",    "Z", " ",        "\t",           ",",        ";", "\"", "\"\"", "\r",   "\n",
            "\r\n", "'", "\xC3\xA9", "\xE2\x82\xAC", "\xC3\x9F", "0", "-",  "=",    "off ", "yes",
            "+",    "@", "e",        "\xC2\xA0"};
        std::string name;
        // From 0 to 30 pieces; with 0 the name is empty, which a table may hold as well.
        const int length = Below(31);
        for (int i = 0; i < length; ++i) {
            const std::string& piece = pieces[std::size_t(Below(int(pieces.size())))];
            // A piece is taken only if cutting the longer name to 30 characters would change
            // nothing. At 28 characters "off " is passed over, but a later single character can
            // still fill the name up to the limit, which is counted in characters and not in
            // bytes.
            if (CutToCharacters(name + piece, 30) == name + piece) {
                name += piece;
            }
        }
        return name;
    }

    // Any double from -100 to 100, its bits drawn at random, and the edges.
    double Return() {
        // Both ends of the permitted range, both zeros, the smallest subnormal numbers and a value
        // just below 100: random bits would hardly ever hit them.
        static const std::vector<double> edges = {-100.0, 100.0, 0.0, -0.0, 5e-324, -5e-324, 1e-300, 99.99999999999999};
        if (Below(5) == 0) {
            return edges[std::size_t(Below(int(edges.size())))];
        }
        // Drawing the bits instead of a value spreads the numbers over the exponents, tiny ones
        // included, where a uniform draw would give almost nothing below 0.001. About half of the
        // patterns lie within the range, so two draws are enough on average.
        for (;;) {
            const double value = std::bit_cast<double>(std::uint64_t(random_()));
            // NaN fails this comparison like the infinities and the numbers beyond 100, so it
            // needs no test of its own.
            if (std::fabs(value) <= 100.0) {
                return value;
            }
        }
    }

    // Any visible ASCII, separators, quotes and formula signs included; often none.
    std::string Identifier() {
        // A third of the identifiers are empty; the others have 1 to LongestIdentifier characters.
        // The blanks are just placeholders that the loop overwrites.
        std::string identifier(std::size_t(Below(3) == 0 ? 0 : 1 + Below(int(LongestIdentifier))), ' ');
        for (char& c : identifier) {
            // Picks one of the 94 characters from '!' to '~'. The blank lies just below '!' and
            // must stay out, because the reader refuses identifiers that contain one.
            c = char('!' + Below('~' - '!' + 1));
        }
        return identifier;
    }

    // A quarter are whole numbers from 0 to 100, both ends included; the others are fractions
    // rounded to the six-byte real, whose digits the writer has to give in full for the same bytes
    // to come back.
    Real6 Share() { return Below(4) == 0 ? Real6(Extended(Below(101))) : Real6(Extended(Uniform(0, 100))); }

    // The one state of the class. Every draw moves it on, so adding, removing or reordering a draw
    // changes all the funds that follow, even with the same seed.
    std::mt19937_64 random_;
};

TEST(FundsCsvRoundTrip, GivesTheSameFileByteForByte) {
    // Created once, outside the loop: made anew in each round, it would give the same funds 300
    // times.
    TAwkwardFunds awkward(20261222);
    for (int round = 0; round < 300; ++round) {
        TPortfolioInfo written;
        awkward.Fill(written.Funds);
        TPortfolioInfo read;
        const std::string table = Written(written.Funds);
        read.Funds = Read(table);
        // Comes before the comparison of the images because it says in words which field differs,
        // and the table is printed with it. The images then catch what a comparison by value could
        // overlook, such as the sign of a zero.
        ASSERT_EQ(PortfolioDifference(read, written), "") << table;
        // The two portfolios are created alike and only their funds are filled, so a difference in
        // the bytes can come only from the funds.
        ASSERT_EQ(PortfolioImage(read), PortfolioImage(written)) << table;
    }
}

// A table of funds with plan data has the plan columns and gives back every field; one column is
// written only when some fund has a value in it.
TEST(FundsCsvRoundTrip, PlanColumnsToo) {
    // A seed of its own, as the plan fields need additional draws and so lead to other funds than
    // in the test above.
    TAwkwardFunds awkward(20270104);
    for (int round = 0; round < 100; ++round) {
        TPortfolioInfo written;
        awkward.Fill(written.Funds, true);
        TPortfolioInfo read;
        const std::string table = Written(written.Funds);
        read.Funds = Read(table);
        ASSERT_EQ(PortfolioDifference(read, written), "") << table;
        ASSERT_EQ(PortfolioImage(read), PortfolioImage(written)) << table;
    }
    TFundInfoList funds;
    funds.Add().Name = "A";
    funds.Add().Name = "B";
    // Two funds with nothing but a name: without plan data no plan column appears, and the minimum
    // of 500 that is switched off is an empty cell.
    EXPECT_EQ(Written(funds), "name,return,stocks,bonds,cash,minimum,selected\nA,0,34,33,33,,yes\nB,0,34,33,33,,yes\n");
    // One value in one fund is enough to bring in its column, and the fund without a score gets an
    // empty cell there.
    funds.Items(1).RiskScore = 3;
    EXPECT_EQ(Written(funds),
              "name,return,stocks,bonds,cash,minimum,selected,riskScore\n"
              "A,0,34,33,33,,yes,\nB,0,34,33,33,,yes,3\n");
    // The identifier itself starts with an apostrophe, so it is written with a second one, ''=1,
    // and reads back unchanged. Names are not the only cells that are guarded.
    funds.Items(0).Identifier = "'=1";
    // Set after the score and the identifier, yet held comes before both in the header: the order
    // of the columns is fixed and does not depend on which fields were filled first. The fund that
    // holds nothing gets an empty cell and not a 0.
    funds.Items(0).Held = 12;
    EXPECT_EQ(Written(funds),
              "name,return,stocks,bonds,cash,minimum,selected,held,riskScore,identifier\n"
              "A,0,34,33,33,,yes,12,,''=1\nB,0,34,33,33,,yes,,3,\n");
}

} // namespace
