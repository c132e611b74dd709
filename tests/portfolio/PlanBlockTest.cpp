// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/PlanBlock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PortfolioDifference.h"
#include "ScratchFolder.h"
#include "SpoiledImages.h"
#include "portfolio/PortfolioFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two funds, the first with every plan field at a bound of its range, and every plan setting set.
TPortfolioInfo PlannedPortfolio() {
    TPortfolioInfo portfolio;
    // The top of the range for amounts, which ends at $9,999,999.
    portfolio.Invested = 9999999;
    portfolio.ToInvest = 800;
    for (const char* name : {"Index 500", "Bond Market"}) {
        TFundInfo& fund = portfolio.Funds.Add();
        fund.Name = name;
        fund.Return = 7.5;
        fund.Allocation.Stocks = 50.0L;
        fund.Allocation.Bonds = 50.0L;
        fund.Allocation.Cash = 0.0L;
    }
    TFundInfo& first = portfolio.Funds.Items(0);
    // Held and RiskScore stand at their upper bounds, and the identifier fills all twelve
    // characters the block has room for.
    first.Held = 9999999;
    first.RiskScore = 7;
    first.Identifier = "US9229087690";
    // The second fund keeps nothing held and no identifier, so the block also shows how unset
    // fields are written.
    portfolio.Funds.Items(1).RiskScore = 1;
    portfolio.PlanMode = TPlanMode::SellAllowed;
    portfolio.SmallestBuy = 250;
    portfolio.MaxFundShare = 100;
    // Counted in tenths: 70 means an average risk of 7.0, the highest allowed.
    portfolio.MaxAverageRisk = 70;
    return portfolio;
}

// The fixed part takes 93 bytes and each fund record 96, so with two funds the block starts at
// offset 285.
constexpr std::size_t RecordsEnd = 93 + 2 * 96;
// Tag (8), version (2) and length (4) make the header of 14; then come the fund count (4), 18
// bytes per fund and 7 bytes of settings. That is 61 in all, and the length field holds the 47
// that follow the header. A fund's 18 bytes are Held (4), RiskScore (1), the identifier's length
// (1) and its 12 characters.
constexpr std::size_t BlockSize = 14 + 4 + 2 * 18 + 7;

Bytes PlannedImage() { return PortfolioImage(PlannedPortfolio()); }

TEST(PlanBlock, FollowsTheLastFundRecordInItsLayout) {
    const Bytes image = PlannedImage();
    // Must stop the test on a mismatch: with a shorter image, the iterator below would lie past
    // the end.
    ASSERT_EQ(image.size(), RecordsEnd + BlockSize);
    const Bytes block(image.begin() + RecordsEnd, image.end());
    // Numbers are stored with the low byte first: 9999999 is 0x98967F and appears as 7F 96 98 00.
    // Unused identifier bytes are zero.
    const Bytes expected = {
        'K',  'S',  'T',  'V',  'P', 'L', 'A', 'N', 1,   0,   47,  0,   0,   0, // tag, version 1, length 47
        2,    0,    0,    0,                                                    // fund count
        0x7F, 0x96, 0x98, 0x00, 7,                                              // Held 9999999, RiskScore 7
        12,   'U',  'S',  '9',  '2', '2', '9', '0', '8', '7', '6', '9', '0',    // Identifier
        0,    0,    0,    0,    1,   0,   0,   0,   0,   0,   0,   0,   0,   0,
        0,    0,    0,    0,                   // the second fund: risk score 1 only
        1,    0xFA, 0,    0,    0,   100, 70}; // sell allowed, 250, 100 %, 7.0
    EXPECT_EQ(block, expected);
}

TEST(PlanBlock, EveryPlanFieldReadsBack) {
    TPortfolioInfo read;
    ASSERT_EQ(ReadPortfolioImage(PlannedImage(), read), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(PortfolioDifference(read, PlannedPortfolio()), "");
    // Writing the portfolio that was read must give the same bytes again, so nothing is lost or
    // altered on the way.
    EXPECT_EQ(PortfolioImage(read), PlannedImage());
}

// Each plan field alone is plan data and brings the block; at its default it writes nothing.
TEST(PlanBlock, IsWrittenOnlyWithPlanData) {
    // Each function sets one field to a value within its range, since the block must also read
    // back. The fund fields are set on the second fund, so a check that looked at the first fund
    // only would fail.
    const std::vector<std::pair<const char*, std::function<void(TPortfolioInfo&)>>> fields = {
        {"Held", [](TPortfolioInfo& p) { p.Funds.Items(1).Held = 1; }},
        {"RiskScore", [](TPortfolioInfo& p) { p.Funds.Items(1).RiskScore = 4; }},
        {"Identifier", [](TPortfolioInfo& p) { p.Funds.Items(1).Identifier = "VBTLX"; }},
        {"PlanMode", [](TPortfolioInfo& p) { p.PlanMode = TPlanMode::SellAllowed; }},
        {"SmallestBuy", [](TPortfolioInfo& p) { p.SmallestBuy = 1; }},
        {"MaxFundShare", [](TPortfolioInfo& p) { p.MaxFundShare = 30; }},
        {"MaxAverageRisk", [](TPortfolioInfo& p) { p.MaxAverageRisk = 10; }},
    };
    // Takes the planned portfolio and puts every plan field back to its default, keeping names,
    // returns, splits and amounts. Its image therefore ends right after the fund records.
    TPortfolioInfo plain = PlannedPortfolio();
    plain.Funds.Items(0).Held = 0;
    plain.Funds.Items(0).RiskScore = NoRiskScore;
    plain.Funds.Items(0).Identifier = "";
    plain.Funds.Items(1).RiskScore = NoRiskScore;
    plain.PlanMode = TPlanMode::BuyOnly;
    plain.SmallestBuy = 0;
    plain.MaxFundShare = 0;
    plain.MaxAverageRisk = 0;
    EXPECT_FALSE(plain.HasPlanData());
    EXPECT_EQ(PortfolioImage(plain).size(), RecordsEnd);
    for (const auto& [name, set] : fields) {
        SCOPED_TRACE(name);
        // A fresh copy for each row keeps the field set by one row from hiding a failure in the
        // next.
        TPortfolioInfo planned;
        planned.Assign(plain);
        set(planned);
        EXPECT_TRUE(planned.HasPlanData());
        const Bytes image = PortfolioImage(planned);
        // Even a single field brings the whole block of 61 bytes; there is no shorter form.
        ASSERT_EQ(image.size(), RecordsEnd + BlockSize);
        // Plan data must leave the bytes before the block alone, because readers that do not know
        // the block depend on them.
        EXPECT_EQ(Bytes(image.begin(), image.begin() + RecordsEnd), PortfolioImage(plain));
        TPortfolioInfo read;
        ASSERT_EQ(ReadPortfolioImage(image, read), TPortfolioReadOutcome::Ok);
        EXPECT_EQ(PortfolioDifference(read, planned), "");
    }
}

// The reader of the layout before plans reads the fixed part and the fund records and ignores
// every byte after them: the records alone, as it sees them, give the same funds and amounts.
TEST(PlanBlock, TheRecordsAloneGiveTheSameFundsAndAmounts) {
    const Bytes image = PlannedImage();
    TPortfolioInfo old;
    ASSERT_EQ(ReadPortfolioImage(Bytes(image.begin(), image.begin() + RecordsEnd), old), TPortfolioReadOutcome::Ok);
    // Only what lives in the block goes back to its default here. Everything else must arrive
    // through the records, including Invested at its full amount.
    TPortfolioInfo expected = PlannedPortfolio();
    for (int i = 0; i < expected.Funds.Count(); ++i) {
        TFundInfo& fund = expected.Funds.Items(i);
        fund.Held = 0;
        fund.RiskScore = NoRiskScore;
        fund.Identifier = "";
    }
    expected.PlanMode = TPlanMode::BuyOnly;
    expected.SmallestBuy = 0;
    expected.MaxFundShare = 0;
    expected.MaxAverageRisk = 0;
    EXPECT_EQ(PortfolioDifference(old, expected), "");
    EXPECT_EQ(old.Invested, 9999999);
}

// The image is taken by value, so the caller's bytes stay as they are and a temporary can be
// passed straight in.
Bytes Appended(Bytes image, const Bytes& more) {
    image.insert(image.end(), more.begin(), more.end());
    return image;
}

std::vector<TSpoiledCase> BlockCases() {
    const Bytes planned = PlannedImage();
    // The offsets follow the layout in order: length at 295, body at 299, first fund at 303,
    // second fund at 321 and settings at 339. The 7 bytes of settings then end at 346, the size of
    // the whole image. When a field is added to the block, these sums have to change with it.
    const std::size_t length = RecordsEnd + 10;
    const std::size_t body = RecordsEnd + 14;
    const std::size_t firstFund = body + 4;
    const std::size_t secondFund = firstFund + 18;
    const std::size_t settings = secondFund + 18;
    const Bytes records = Cut(planned, RecordsEnd);
    using O = TPortfolioReadOutcome;
    // Without the full tag of eight bytes, what follows the records is an unknown tail and is
    // ignored, so those rows are Ok. Once the tag is there, the block must be complete and valid.
    // Its length has to fit the file and the funds, its fund count has to equal that of the
    // records, and each field has to lie in its range. LengthTooSmallForTheFunds also cuts a byte
    // off the file, so length and file agree and only the contents fall short.
    return {
        {"Whole", planned, O::Ok},
        {"AnotherTag", With(planned, RecordsEnd + 7, {'X'}), O::Ok},
        {"TagCutShort", Cut(planned, RecordsEnd + 7), O::Ok},
        {"CutAfterTheTag", Cut(planned, RecordsEnd + 8), O::Damaged},
        {"CutInTheLength", Cut(planned, length + 3), O::Damaged},
        {"CutAfterTheHeader", Cut(planned, body), O::Damaged},
        {"CutInTheSecondFund", Cut(planned, secondFund + 5), O::Damaged},
        {"CutOneByteShort", Cut(planned, planned.size() - 1), O::Damaged},
        {"LengthBeyondTheFile", With(planned, length, {48}), O::Damaged},
        {"LengthHuge", With(planned, length, {0xFF, 0xFF, 0xFF, 0xFF}), O::Damaged},
        {"LengthTooSmallForTheFunds", Cut(With(planned, length, {46}), planned.size() - 1), O::Damaged},
        {"LengthZero", Cut(With(planned, length, {0}), body), O::Damaged},
        {"FundCountOneMore", With(planned, body, {3}), O::Damaged},
        {"FundCountOneLess", With(planned, body, {1}), O::Damaged},
        {"FundCountNegative", With(planned, body, {0xFF, 0xFF, 0xFF, 0xFF}), O::Damaged},
        {"VersionZero", With(planned, RecordsEnd + 8, {0}), O::Damaged},
        {"LaterVersionWithMoreFields", Appended(With(planned, RecordsEnd + 8, {2, 0, 50}), {9, 9, 9}), O::Ok},
        {"BytesAfterTheBlock", Appended(planned, {1, 2, 3}), O::Ok},
        {"HeldNegative", With(planned, secondFund, {0xFF, 0xFF, 0xFF, 0xFF}), O::Damaged},
        {"HeldAboveTheAmountRange", With(planned, firstFund, {0x80, 0x96, 0x98, 0x00}), O::Damaged},
        {"RiskScoreEight", With(planned, firstFund + 4, {8}), O::Damaged},
        {"IdentifierLengthThirteen", With(planned, firstFund + 5, {13}), O::Damaged},
        {"IdentifierWithABlank", With(planned, firstFund + 6, {' '}), O::Damaged},
        {"IdentifierNotAscii", With(planned, firstFund + 6, {0xC9}), O::Damaged},
        {"IdentifierBytesAfterItsLength", With(planned, secondFund + 6, {'Z'}), O::Ok},
        {"PlanModeTwo", With(planned, settings, {2}), O::Damaged},
        {"SmallestBuyNegative", With(planned, settings + 1, {0xFF, 0xFF, 0xFF, 0xFF}), O::Damaged},
        {"MaxFundShareAbove100", With(planned, settings + 5, {101}), O::Damaged},
        {"MaxAverageRiskBelowOne", With(planned, settings + 6, {9}), O::Damaged},
        {"MaxAverageRiskAboveSeven", With(planned, settings + 6, {71}), O::Damaged},
        {"RecordsWithoutTheBlock", records, O::Ok},
    };
}

// Each case is read from memory and from a file, whose reader loads only part of the tail.
class PlanBlockCasesTest : public ScratchFolderTest, public testing::WithParamInterface<TSpoiledCase> {};

TEST_P(PlanBlockCasesTest, ReadAsTheLayoutSays) {
    const TSpoiledCase& c = GetParam();
    TPortfolioInfo fromImage;
    // Differs from the 9999999 in the image, so a refused read that still wrote into the portfolio
    // would show.
    fromImage.Invested = 123;
    EXPECT_EQ(ReadPortfolioImage(c.image, fromImage), c.outcome);
    const std::string path = PathOf("case.prt");
    Store(path, c.image);
    TPortfolioInfo fromFile;
    fromFile.Invested = 123;
    EXPECT_EQ(ReadPortfolioFile(path, fromFile), c.outcome);
    if (c.outcome == TPortfolioReadOutcome::Ok) {
        // The two readers must agree on the contents as well as on the outcome.
        EXPECT_EQ(PortfolioDifference(fromFile, fromImage), "");
        EXPECT_EQ(fromImage.Funds.Count(), 2);
    } else {
        EXPECT_EQ(fromImage.Invested, 123);
        EXPECT_EQ(fromFile.Invested, 123);
    }
}

// The titles become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PlanBlockCasesTest, testing::ValuesIn(BlockCases()),
                         [](const auto& row) { return std::string(row.param.title); });

TEST(PlanBlock, ALaterVersionKeepsTheFieldsThisReaderKnows) {
    // Version 7 with a length of 50: the 47 known bytes and three more. A reader goes by the
    // length to pass over fields it does not know, so new fields may only be added at the end.
    Bytes image = Appended(With(PlannedImage(), RecordsEnd + 8, {7, 0, 50}), {9, 9, 9});
    TPortfolioInfo read;
    ASSERT_EQ(ReadPortfolioImage(image, read), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(PortfolioDifference(read, PlannedPortfolio()), "");
}

using PlanBlockFiles = ScratchFolderTest;

// A later version's 64 MiB of fields (sparse) after version 1's are skipped, never loaded.
TEST_F(PlanBlockFiles, FieldsOfALaterVersionAreNotLoaded) {
    const std::string path = PathOf("later.prt");
    // The 47 bytes of version 1 plus 67,108,864 more.
    const std::uint32_t length = 47 + (64u << 20);
    // Overwrites version and length together, low byte first, starting right after the tag.
    Store(path, With(PlannedImage(), RecordsEnd + 8,
                     {2, 0, std::uint8_t(length), std::uint8_t(length >> 8), std::uint8_t(length >> 16),
                      std::uint8_t(length >> 24)}));
    // The file must reach the end that the length announces, or it would be refused as damaged.
    // The added part reads as zeros.
    std::filesystem::resize_file(path, RecordsEnd + 14 + length);
    TPortfolioInfo read;
    const long long loaded =
        BytesReadDuring([&] { EXPECT_EQ(ReadPortfolioFile(path, read), TPortfolioReadOutcome::Ok); });
    // A negative result would pass the upper limit below without having measured anything.
    EXPECT_GE(loaded, 0);
    EXPECT_LT(loaded, 4096);
    EXPECT_EQ(PortfolioDifference(read, PlannedPortfolio()), "");
}

// What the file could not read back is refused before the old file is touched.
TEST_F(PlanBlockFiles, APlanFieldOutsideItsRangeIsNotSaved) {
    // Each row spoils one field and gives the full message expected. Messages about a fund quote
    // its name, so the user can find it. The average risk of 5 means 0.5, below the lowest cap of
    // 1.0.
    const std::vector<std::pair<std::function<void(TPortfolioInfo&)>, std::string>> cases = {
        {[](TPortfolioInfo& p) { p.Funds.Items(1).Held = -5; },
         "The amount held in \"Bond Market\" must lie between $0 and $9,999,999."},
        {[](TPortfolioInfo& p) { p.Funds.Items(0).RiskScore = 8; },
         "The risk score of \"Index 500\" must lie between 1 and 7."},
        {[](TPortfolioInfo& p) { p.Funds.Items(1).Identifier = "VB TLX"; },
         "The identifier of \"Bond Market\" must be at most 12 letters, digits or other visible ASCII characters, "
         "without blanks."},
        {[](TPortfolioInfo& p) { p.SmallestBuy = 10000000; }, "The smallest buy must lie between $0 and $9,999,999."},
        {[](TPortfolioInfo& p) { p.MaxFundShare = 101; }, "The cap on one fund's share must lie between 0% and 100%."},
        {[](TPortfolioInfo& p) { p.MaxAverageRisk = 5; }, "The cap on the average risk must lie between 1.0 and 7.0."},
        {[](TPortfolioInfo& p) { p.PlanMode = TPlanMode(2); }, "The plan mode must be buy only or sell allowed."},
    };
    const std::string path = PathOf("mine.prt");
    // Three bytes that no save would write, so any touch of the old file is noticed.
    Store(path, {1, 2, 3});
    // The portfolio is in range before it is spoiled, so each message below comes from the spoiled
    // field alone.
    EXPECT_EQ(PlanRangeError(PlannedPortfolio()), "");
    for (const auto& [spoil, message] : cases) {
        TPortfolioInfo portfolio = PlannedPortfolio();
        spoil(portfolio);
        EXPECT_EQ(PlanRangeError(portfolio), message);
        // The save gives the same text as PlanRangeError and leaves the file as it was.
        TPortfolioSaveResult saved = WritePortfolioFile(path, portfolio);
        EXPECT_FALSE(saved.Saved);
        EXPECT_EQ(saved.ErrorText, message);
        EXPECT_EQ(Contents(path), Bytes({1, 2, 3}));
    }
}

} // namespace
