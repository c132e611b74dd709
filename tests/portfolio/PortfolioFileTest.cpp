// SPDX-License-Identifier: GPL-3.0-or-later
#include "portfolio/PortfolioFile.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PortfolioDifference.h"
#include "ScratchFolder.h"
#include "SpoiledImages.h"
#include "portfolio/ByteStream.h"
#include "portfolio/FieldRanges.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Checks the portfolio file byte by byte, and loading and saving with real files. FromHex, Zeros
// and Join spell out the expected bytes, while SamplePortfolio supplies an image that tests cut or
// overwrite at known offsets. A read must fill the portfolio only when its outcome is Ok;
// otherwise the one being edited stays as it was. The tests on a scratch folder add replaced and
// linked files, failed saves, things that are not files, and the limit on funds. Where a file must
// be refused early, the bytes loaded are counted too.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    // The loop header has no step because the step varies: one character for a blank, two for a
    // pair of digits. "06 47" gives the two bytes 0x06 and 0x47.
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// A length byte, nine letters and eleven bytes of padding make 21 bytes, so the version starts at
// offset 21.
const Bytes Signature = Join({FromHex("09 4F 50 54 49 4D 49 5A 45 52"), Zeros(11)});
// Eleven bytes, which end the header at offset 32.
const Bytes Version = Join({FromHex("03 31 2E 32"), Zeros(7)});
// A name field of 31 bytes, its length byte included, followed by the three shares at six bytes
// each: 49 bytes from offset 40 to 88.
const Bytes DefaultGoal = Join(
    {FromHex("06 47 72 6F 77 74 68"), Zeros(24), FromHex("86 00 00 00 00 08 86 00 00 00 00 04 86 00 00 00 00 04")});
// The eight zeros are the two amounts and the last four the fund count: 32 + 8 + 49 + 4 = 93. It
// has to stand after the constants it joins, since they are initialized in the order of their
// definitions.
const Bytes EmptyPortfolio = Join({Signature, Version, Zeros(8), DefaultGoal, Zeros(4)});

// A portfolio whose every field differs from its default and from the other funds' fields.
TPortfolioInfo SamplePortfolio() {
    TPortfolioInfo portfolio;
    portfolio.Invested = 2500;
    // A negative amount makes sure that the sign survives the file.
    portfolio.ToInvest = -7;
    portfolio.Goal.Name = "Custom";
    portfolio.Goal.Stocks = 16.2L;
    portfolio.Goal.Bonds = 83.8L;
    portfolio.Goal.Cash = 0.0L;
    // The second name holds characters that take several bytes in UTF-8 but one each in the file.
    // The third fills the name field to its last byte.
    const char* names[] = {"Fund A", "Caf\u00e9 \u20ac \u201cBond\u201d \u0081", "A name of exactly thirty chars"};
    for (int i = 0; i < 3; ++i) {
        TFundInfo& fund = portfolio.Funds.Add();
        fund.Name = names[i];
        fund.Return = 10.5 + 0.1 * i;
        // The two flags run true, false, true and true, true, false over the three funds, so
        // swapping them in the writer or reader would show.
        fund.Selected = i != 1;
        fund.HasMinimum = i != 2;
        fund.Minimum = 500.0L + 0.01L * i;
        fund.Allocation.Name = i == 0 ? "Growth" : "";
        // The shares still add up to 100 for each fund; the third has 58 + 30.2 + 11.8.
        fund.Allocation.Stocks = 60.0L - i;
        fund.Allocation.Bonds = 30.0L + 0.1L * i;
        fund.Allocation.Cash = 10.0L - 0.1L * i + i;
    }
    return portfolio;
}

TPortfolioReadOutcome ReadImage(const Bytes& image, TPortfolioInfo& target) {
    return ReadPortfolioImage(image, target);
}

TEST(PortfolioImage, EmptyPortfolioIsTheNinetyThreeByteFile) {
    TPortfolioInfo portfolio;
    EXPECT_EQ(PortfolioImage(portfolio), EmptyPortfolio);
}

TEST(PortfolioImage, FundRecordsFollowTheFileLayout) {
    TPortfolioInfo portfolio = SamplePortfolio();
    Bytes image = PortfolioImage(portfolio);
    // The size is checked first, because the slices below rely on these offsets.
    ASSERT_EQ(image.size(), 93u + 96u * 3u);
    // 2500 is 0x09C4 and is stored low byte first; -7 is stored in two's complement as F9 FF FF
    // FF. The goal's name field follows.
    const Bytes body = Join({FromHex("C4 09 00 00 F9 FF FF FF"), FromHex("06 43 75 73 74 6F 6D"), Zeros(24)});
    EXPECT_EQ(Bytes(image.begin() + 32, image.begin() + 71), body);
    EXPECT_EQ(Bytes(image.begin() + 89, image.begin() + 93), FromHex("03 00 00 00"));
    // The parts add up to the 96 bytes of a record: 31 for the name, 8 for the return, 2 for the
    // flags, 6 for the minimum, 31 for the split's name and 18 for its shares.
    const Bytes firstFund = Join({FromHex("06 46 75 6E 64 20 41"), Zeros(24), // Name
                                  FromHex("00 00 00 00 00 00 25 40"),         // Return 10.5
                                  FromHex("01 01"),                           // Selected, HasMinimum
                                  FromHex("89 00 00 00 00 7A"),               // Minimum 500
                                  FromHex("06 47 72 6F 77 74 68"), Zeros(24), // Allocation.Name
                                  FromHex("86 00 00 00 00 70 85 00 00 00 00 70 84 00 00 00 00 20")});
    EXPECT_EQ(Bytes(image.begin() + 93, image.begin() + 189), firstFund);
    // The second name in Windows-1252: one byte per character.
    EXPECT_EQ(Bytes(image.begin() + 189, image.begin() + 189 + 15),
              FromHex("0F 43 61 66 E9 20 80 20 93 42 6F 6E 64 94 20"));
    // The name's fifteenth and last character, just past the slice above, which holds the length
    // byte and fourteen characters. Windows-1252 assigns no printable character to 0x81, yet the
    // byte must be kept.
    EXPECT_EQ(image[189 + 15], 0x81);
}

TEST(PortfolioImage, ReadsBackEveryFieldInOrder) {
    TPortfolioInfo written = SamplePortfolio();
    TPortfolioInfo read;
    ASSERT_EQ(ReadImage(PortfolioImage(written), read), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(PortfolioDifference(read, written), "");
    // A name of the full thirty characters comes back uncut.
    EXPECT_EQ(read.Funds.Items(2).Name, "A name of exactly thirty chars");
}

// A valid file for the tests below to spoil.
Bytes SampleImage() { return PortfolioImage(SamplePortfolio()); }

std::vector<TSpoiledCase> SpoiledCases() {
    const Bytes sample = SampleImage();
    // Two whole records precede the third fund, so it starts at 93 + 192 = 285.
    const std::size_t thirdFund = 93 + 2 * 96;
    // Offsets used below: 0 is the signature's length, 21 the version, 40 the goal's name, 89 the
    // fund count and 93 + 47 the name of the first fund's split. Padding after the signature and
    // the whole version are ignored, so other values there still read. Below 32 bytes a file is
    // Damaged whether or not it starts with the signature. A name length of 0x1F is 31, one more
    // than a name can have.
    return {
        {"GarbageAfterTheSignatureWord", With(sample, 10, FromHex("FF 01 02 03 04 05 06 07 08 09 0A")),
         TPortfolioReadOutcome::Ok},
        {"LowerCaseSignature", With(sample, 1, FromHex("6F 70 74 69 6D 69 7A 65 72")),
         TPortfolioReadOutcome::WrongSignature},
        {"SignatureLengthEight", With(sample, 0, FromHex("08")), TPortfolioReadOutcome::WrongSignature},
        {"SignatureLengthTen", With(sample, 0, FromHex("0A")), TPortfolioReadOutcome::WrongSignature},
        {"AnotherVersion", With(sample, 21, FromHex("04 39 2E 39 39")), TPortfolioReadOutcome::Ok},
        {"EmptyVersion", With(sample, 21, FromHex("00 31 2E 32")), TPortfolioReadOutcome::Ok},
        {"VersionLengthAboveItsCapacity", With(sample, 21, FromHex("FF")), TPortfolioReadOutcome::Ok},
        {"EmptyFile", {}, TPortfolioReadOutcome::Damaged},
        {"ShorterThanThirtyTwoBytes", Cut(sample, 31), TPortfolioReadOutcome::Damaged},
        {"ShortFileWithoutSignature", FromHex("00 01 02"), TPortfolioReadOutcome::Damaged},
        {"EndsInTheGoal", Cut(sample, 60), TPortfolioReadOutcome::Damaged},
        {"EndsBeforeTheFundCount", Cut(sample, 91), TPortfolioReadOutcome::Damaged},
        {"EndsInTheThirdFund", Cut(sample, thirdFund + 50), TPortfolioReadOutcome::Damaged},
        {"EndsOneByteShort", Cut(sample, sample.size() - 1), TPortfolioReadOutcome::Damaged},
        {"HugeFundCount", With(sample, 89, FromHex("FF FF FF 7F")), TPortfolioReadOutcome::Damaged},
        {"FundNameLengthAboveThirty", With(sample, thirdFund, FromHex("1F")), TPortfolioReadOutcome::Damaged},
        {"GoalNameLengthAboveThirty", With(sample, 40, FromHex("FF")), TPortfolioReadOutcome::Damaged},
        {"AllocationNameLengthAboveThirty", With(sample, 93 + 47, FromHex("1F")), TPortfolioReadOutcome::Damaged},
    };
}

class SpoiledFilesTest : public testing::TestWithParam<TSpoiledCase> {};

TEST_P(SpoiledFilesTest, GiveTheirOutcomeAndTouchThePortfolioOnlyWhenRead) {
    TPortfolioInfo edited;
    edited.Invested = 123;
    // A fund the sample does not contain: it must survive a refused read and be gone after a
    // successful one.
    edited.Funds.Add().Name = "On screen";
    TPortfolioReadOutcome outcome = ReadImage(GetParam().image, edited);
    EXPECT_EQ(outcome, GetParam().outcome);
    if (outcome == TPortfolioReadOutcome::Ok) {
        EXPECT_EQ(PortfolioDifference(edited, SamplePortfolio()), "");
    } else {
        EXPECT_EQ(edited.Invested, 123);
        ASSERT_EQ(edited.Funds.Count(), 1);
        EXPECT_EQ(edited.Funds.Items(0).Name, "On screen");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiledFilesTest, testing::ValuesIn(SpoiledCases()),
                         [](const auto& row) { return std::string(row.param.title); });

TEST(PortfolioImage, ReadersAreLenientWhereTheFormatAllows) {
    Bytes image = SampleImage();
    // The writer stores 1 for a set flag, but 2 and 0x80 must count as set too.
    image[93 + 39] = 2;                               // Selected of the first fund
    image[93 + 40] = 0x80;                            // HasMinimum
    // Bytes of a name field beyond its length are leftovers and must not show up in the name.
    image[93 + 7] = 'X';                              // after the name's six characters
    image.insert(image.end(), {1, 2, 3, 4, 5, 6, 7}); // after the last record
    TPortfolioInfo read;
    ASSERT_EQ(ReadImage(image, read), TPortfolioReadOutcome::Ok);
    EXPECT_TRUE(read.Funds.Items(0).Selected);
    EXPECT_TRUE(read.Funds.Items(0).HasMinimum);
    EXPECT_EQ(read.Funds.Items(0).Name, "Fund A");
    EXPECT_EQ(read.Funds.Count(), 3);
}

TEST(PortfolioImage, NegativeFundCountGivesAnEmptyList) {
    // The count bytes FB FF FF FF are -5. It is read as no funds at all, and the three records
    // behind it are then ignored. A negative count inside the plan block is treated differently:
    // there the file is damaged.
    TPortfolioInfo read;
    ASSERT_EQ(ReadImage(With(SampleImage(), 89, FromHex("FB FF FF FF")), read), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(read.Funds.Count(), 0);
    EXPECT_EQ(read.Invested, 2500);
}

TEST(PortfolioImage, RefusesNamesTheFileCannotHold) {
    TPortfolioInfo portfolio = SamplePortfolio();
    // Two of these letters do not exist in Windows-1252, while the accented o does; one such
    // letter is enough to refuse the name.
    portfolio.Funds.Items(1).Name = "\u0141\u00f3d\u017a Growth";
    EXPECT_EQ(UnstorableNameError(portfolio),
              "The name of the fund \"\u0141\u00f3d\u017a Growth\" holds characters that cannot be stored in a "
              "portfolio file.");
    // PortfolioImage throws on such a name, so ask UnstorableNameError first when a message for
    // the user is wanted.
    EXPECT_THROW(PortfolioImage(portfolio), ETextNotStorable);
    EXPECT_EQ(UnstorableNameError(SamplePortfolio()), "");
}

using PortfolioFiles = ScratchFolderTest;

TEST_F(PortfolioFiles, SavedFileReadsBackWithItsPath) {
    const std::string path = PathOf("mine.prt");
    TPortfolioSaveResult saved = WritePortfolioFile(path, SamplePortfolio());
    ASSERT_TRUE(saved.Saved) << saved.ErrorText;
    // The file holds exactly the image made in memory, with nothing before or after it.
    EXPECT_EQ(Contents(path), SampleImage());
    TPortfolioInfo read;
    ASSERT_EQ(ReadPortfolioFile(path, read), TPortfolioReadOutcome::Ok);
    // The portfolio takes over the path it was read from.
    EXPECT_EQ(read.FileName, path);
    EXPECT_EQ(PortfolioDifference(read, SamplePortfolio()), "");
}

TEST_F(PortfolioFiles, SaveReplacesTheOldFileAndKeepsItsPermissions) {
    const std::string path = PathOf("mine.prt");
    // The old file is longer than the 93 bytes that replace it, so writing over it without cutting
    // it would leave remains.
    Store(path, Bytes(500, 0xAA));
    // Owner read and write plus group read; a replacement file created with default permissions
    // could differ from this.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WritePortfolioFile(path, TPortfolioInfo()).Saved);
    EXPECT_EQ(Contents(path), EmptyPortfolio);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // No temporary file may stay behind after a successful save either.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"mine.prt"});
}

TEST_F(PortfolioFiles, SaveThroughALinkReplacesTheLinkedFile) {
    const std::string path = PathOf("real.prt");
    Store(path, Bytes(3, 1));
    fs::create_symlink(path, PathOf("link.prt"));
    ASSERT_TRUE(WritePortfolioFile(PathOf("link.prt"), TPortfolioInfo()).Saved);
    // Had the save replaced the link itself, a regular file would stand here and the linked file
    // would still hold its old bytes.
    EXPECT_TRUE(fs::is_symlink(PathOf("link.prt")));
    EXPECT_EQ(Contents(path), EmptyPortfolio);
}

TEST_F(PortfolioFiles, FailedSavesLeaveTheOldFileAndNoTemporaryFile) {
    const std::string path = PathOf("mine.prt");
    const Bytes old = SampleImage();
    Store(path, old);

    TPortfolioInfo unstorable;
    // Refused because of its name, with a message that quotes the fund.
    unstorable.Funds.Add().Name = "\u65e5\u672c";
    TPortfolioSaveResult refused = WritePortfolioFile(path, unstorable);
    EXPECT_FALSE(refused.Saved);
    EXPECT_NE(refused.ErrorText.find("\"\u65e5\u672c\""), std::string::npos) << refused.ErrorText;

    // A file size limit lets the writing stop part-way, even for a user who may write anywhere.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // program. The old limit is kept so that it can be put back.
    rlimit original{};
    ::getrlimit(RLIMIT_FSIZE, &original);
    rlimit small = original;
    // Only the soft limit is lowered, as a process may raise it again up to the hard limit. 50
    // bytes are fewer than the 93 of an empty portfolio, so the save is bound to stop part-way.
    small.rlim_cur = 50;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TPortfolioSaveResult cut = WritePortfolioFile(path, TPortfolioInfo());
    ::setrlimit(RLIMIT_FSIZE, &original);
    EXPECT_FALSE(cut.Saved);
    EXPECT_NE(cut.ErrorText.find("Cannot write"), std::string::npos) << cut.ErrorText;

    // Checked after both failures: the old contents are complete and the folder holds no
    // half-written file.
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"mine.prt"});
}

TEST_F(PortfolioFiles, SaveFailsWhereNoFileCanBe) {
    // A folder has the name the save asks for. It must stay a folder, and nothing may be left
    // beside it.
    fs::create_directory(PathOf("folder.prt"));
    TPortfolioSaveResult onFolder = WritePortfolioFile(PathOf("folder.prt"), TPortfolioInfo());
    EXPECT_FALSE(onFolder.Saved);
    EXPECT_FALSE(onFolder.ErrorText.empty());
    EXPECT_TRUE(fs::is_directory(PathOf("folder.prt")));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"folder.prt"});

    // Here the parent folder does not exist.
    TPortfolioSaveResult noFolder = WritePortfolioFile(PathOf("missing/mine.prt"), TPortfolioInfo());
    EXPECT_FALSE(noFolder.Saved);
    EXPECT_FALSE(noFolder.ErrorText.empty());
}

TEST_F(PortfolioFiles, ReadingTellsMissingWrongAndDamagedApart) {
    TPortfolioInfo edited;
    edited.Invested = 77;
    EXPECT_EQ(ReadPortfolioFile(PathOf("none.prt"), edited), TPortfolioReadOutcome::MissingFile);
    // A missing folder on the way counts the same as a missing file, and so does a folder in the
    // file's place.
    EXPECT_EQ(ReadPortfolioFile(PathOf("none/none.prt"), edited), TPortfolioReadOutcome::MissingFile);
    fs::create_directory(PathOf("folder.prt"));
    EXPECT_EQ(ReadPortfolioFile(PathOf("folder.prt"), edited), TPortfolioReadOutcome::MissingFile);

    Store(PathOf("lower.prt"), With(SampleImage(), 1, FromHex("6F 70 74 69 6D 69 7A 65 72")));
    EXPECT_EQ(ReadPortfolioFile(PathOf("lower.prt"), edited), TPortfolioReadOutcome::WrongSignature);
    // Ends ten bytes into the third record.
    Store(PathOf("cut.prt"), Cut(SampleImage(), 93 + 2 * 96 + 10));
    EXPECT_EQ(ReadPortfolioFile(PathOf("cut.prt"), edited), TPortfolioReadOutcome::Damaged);
    Store(PathOf("huge.prt"), With(SampleImage(), 89, FromHex("FF FF FF 7F")));
    EXPECT_EQ(ReadPortfolioFile(PathOf("huge.prt"), edited), TPortfolioReadOutcome::Damaged);
    EXPECT_EQ(edited.Invested, 77);
    // None of the failed reads may leave its path in the portfolio, or a later save could go to
    // the wrong file.
    EXPECT_EQ(edited.FileName, TPortfolioInfo().FileName);

    Bytes withTail = SampleImage();
    // A long tail that is not a plan block is ignored, and the three funds before it are read as
    // usual.
    withTail.resize(withTail.size() + 100000, 0x55);
    Store(PathOf("tail.prt"), withTail);
    EXPECT_EQ(ReadPortfolioFile(PathOf("tail.prt"), edited), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(edited.FileName, PathOf("tail.prt"));
    EXPECT_EQ(edited.Funds.Count(), 3);
}

// Nothing that is not a regular file is read: opening a named pipe would wait for a writer, and
// a device such as /dev/zero would feed the reader without end.
TEST_F(PortfolioFiles, WhatIsNotAFileIsRefusedWithoutWaiting) {
    // A pipe without a writer: a plain open for reading would block, and the test would hang
    // instead of failing.
    const std::string pipe = PathOf("pipe.prt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", PathOf("zero.prt"));
    // The second path is a link, so it is the link's target that must be judged, not the link.
    for (const auto& [path, kind] : {std::pair{pipe, "a named pipe"}, std::pair{PathOf("zero.prt"), "a device"}}) {
        TPortfolioInfo read;
        std::string problem;
        // The third argument receives the kind of thing found, which ReadProblemText then puts
        // into its sentence.
        EXPECT_EQ(ReadPortfolioFile(path, read, problem), TPortfolioReadOutcome::NotAFile) << path;
        EXPECT_EQ(problem, kind);
        EXPECT_EQ(ReadProblemText(TPortfolioReadOutcome::NotAFile, path, problem),
                  path + " is not a file: it is " + kind + ".");
    }
}

// Run as another user, a file of root's that others may not read says why it cannot be read.
TEST_F(PortfolioFiles, AnUnreadableFileSaysWhy) {
    // Only root can take on another user's identity, so the test is skipped for everyone else.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to play two users";
    }
    const std::string path = PathOf("private.prt");
    Store(path, SampleImage());
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Giving up root cannot be undone, so it happens in a child process and the test program keeps
    // its rights.
    pid_t child = ::fork();
    // A failed expectation in the child would not reach the parent's report, so the child answers
    // through its exit code. It leaves with _exit, which skips the cleanup that belongs to the
    // parent.
    if (child == 0) {
        TPortfolioInfo read;
        std::string problem;
        // The order matters: once setuid has given up root, changing the groups would be refused.
        const bool user = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        const bool refused = ReadPortfolioFile(path, read, problem) == TPortfolioReadOutcome::Unreadable &&
                             ReadProblemText(TPortfolioReadOutcome::Unreadable, path, problem) ==
                                 path + " cannot be read: Permission denied.";
        ::_exit(user && refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Both parts are needed, because a child ended by a signal has no exit code to look at.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

Bytes ContentsOf(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives no bytes; the
    // empty file made from them would not read as WrongSignature, so the test would fail and not
    // pass by accident.
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Bytes TextOfSize(std::size_t size) {
    const std::string line = "This is a note about my funds, not a portfolio.\n";
    Bytes text;
    while (text.size() < size) {
        // Repeats the line from its start whenever it runs out, so the text ends at exactly the
        // size asked for, if need be in the middle of a word.
        text.push_back(std::uint8_t(line[text.size() % line.size()]));
    }
    return text;
}

struct TOtherFile {
    const char* name;
    Bytes bytes;
};

// Prints the short name of a failing case instead of all its bytes.
void PrintTo(const TOtherFile& c, std::ostream* os) { *os << c.name; }

class OtherFilesTest : public ScratchFolderTest, public testing::WithParamInterface<TOtherFile> {};

// Another program's file is not a portfolio, whatever its size: from 93 bytes on, the bytes where a
// portfolio keeps its fund count hold some other number, which the file's size cannot hold.
TEST_P(OtherFilesTest, AreNotPortfolioFiles) {
    const std::string path = PathOf("other.prt");
    Store(path, GetParam().bytes);
    TPortfolioInfo edited;
    edited.Invested = 77;
    EXPECT_EQ(ReadPortfolioFile(path, edited), TPortfolioReadOutcome::WrongSignature);
    EXPECT_EQ(edited.Invested, 77);
}

// The sizes lie around the borders of the format: 32 bytes is the least at which a signature is
// judged, and 92, 93 and 94 surround the end of the fixed part. The folders come from macros that
// expand to string literals and are joined with the file names when compiling.
INSTANTIATE_TEST_SUITE_P(Files, OtherFilesTest,
                         testing::Values(TOtherFile{"TextOf32Bytes", TextOfSize(32)},
                                         TOtherFile{"TextOf92Bytes", TextOfSize(92)},
                                         TOtherFile{"TextOf93Bytes", TextOfSize(93)},
                                         TOtherFile{"TextOf94Bytes", TextOfSize(94)},
                                         TOtherFile{"TextOf200Bytes", TextOfSize(200)},
                                         TOtherFile{"PortfolioJson", ContentsOf(KESTOVA_EXAMPLES "/retirement.json")},
                                         TOtherFile{"Pdf", ContentsOf(KESTOVA_OTHER_FILES "/one-line.pdf")},
                                         TOtherFile{"Png", ContentsOf(KESTOVA_OTHER_FILES "/gradient.png")}),
                         [](const auto& row) { return std::string(row.param.name); });

// Puts another fund count at offset 89 and leaves the rest alone, so count and size agree only if
// the caller sees to it.
Bytes WithFundCount(Bytes image, std::int32_t count) {
    std::vector<std::uint8_t> bytes;
    TByteWriter(bytes).WriteInt32(count);
    return With(std::move(image), 89, bytes);
}

// A file that holds more funds than the program reads is refused before any of them is read: a
// sparse file of 2 GiB whose fund count, 22,369,621, its size holds.
TEST_F(PortfolioFiles, MoreFundsThanTheLimitAreRefusedUnread) {
    const std::string path = PathOf("sparse.prt");
    const std::int32_t count = 22369621;
    Store(path, WithFundCount(SampleImage(), count));
    // The size comes to 2,147,483,709 bytes, which a 32-bit int cannot hold, hence the ULL. It
    // matches the count exactly, so only the limit on funds can be the reason to refuse the file.
    fs::resize_file(path, 93 + 96ULL * count);
    TPortfolioInfo read;
    read.Invested = 77;
    std::string problem;
    const long long loaded = BytesReadDuring(
        [&] { EXPECT_EQ(ReadPortfolioFile(path, read, problem), TPortfolioReadOutcome::TooManyFunds); });
    // Far less than one percent of the file, so the refusal came from the header and not from
    // reading the records.
    EXPECT_LT(loaded, 4096);
    EXPECT_EQ(read.Invested, 77);
    EXPECT_EQ(ReadProblemText(TPortfolioReadOutcome::TooManyFunds, path, problem),
              path + " holds 22,369,621 funds; this program reads at most 100,000.");
}

// The limit itself is read, one fund more is refused, from a file and from its bytes alike; and
// no save writes a file that could not be read back.
TEST_F(PortfolioFiles, TheLimitIsReadAndNeverWrittenPast) {
    TPortfolioInfo most;
    most.Funds.Resize(MaxFileFunds);
    // A name on the last fund proves that the reader got as far as the last record.
    most.Funds.Items(MaxFileFunds - 1).Name = "Last";
    const std::string path = PathOf("most.prt");
    ASSERT_TRUE(WritePortfolioFile(path, most).Saved);
    TPortfolioInfo read;
    ASSERT_EQ(ReadPortfolioFile(path, read), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(read.Funds.Count(), MaxFileFunds);
    EXPECT_EQ(read.Funds.Items(MaxFileFunds - 1).Name, "Last");

    Bytes oneMore = WithFundCount(PortfolioImage(most), MaxFileFunds + 1);
    // Room for one more record of 96 bytes. Without it the file would be too small for its count
    // and be refused as damaged, not for the limit.
    oneMore.resize(oneMore.size() + 96);
    Store(PathOf("one-more.prt"), oneMore);
    std::string problem;
    EXPECT_EQ(ReadPortfolioFile(PathOf("one-more.prt"), read, problem), TPortfolioReadOutcome::TooManyFunds);
    EXPECT_EQ(problem, "100,001");
    // The reader that works on bytes in memory applies the same limit.
    EXPECT_EQ(ReadImage(oneMore, read), TPortfolioReadOutcome::TooManyFunds);
    // Still the path of the read that succeeded; the refused ones left the portfolio alone.
    EXPECT_EQ(read.FileName, path);

    // Now 100,001 funds. The save must refuse before it creates a file.
    most.Funds.Add();
    const TPortfolioSaveResult refused = WritePortfolioFile(PathOf("too-many.prt"), most);
    EXPECT_FALSE(refused.Saved);
    EXPECT_EQ(refused.ErrorText, "The portfolio holds 100,001 funds; a portfolio file holds at most 100,000.");
    EXPECT_FALSE(fs::exists(PathOf("too-many.prt")));
}

// A count of 2^31 - 1 funds in a file of 64 MiB (sparse, all zeros after the header): refused on
// the file's size, before a fund is read.
TEST_F(PortfolioFiles, AFundCountTheFileCannotHoldIsRefusedUnread) {
    const std::string path = PathOf("huge.prt");
    Store(path, With(SampleImage(), 89, FromHex("FF FF FF 7F")));
    // 64 MiB has room for about 699,000 records, far fewer than the count claims. The count is
    // also above the limit on funds, yet the outcome is Damaged, so the size of the file has to be
    // compared before the limit.
    fs::resize_file(path, 64 << 20);
    TPortfolioInfo read;
    const long long loaded =
        BytesReadDuring([&] { EXPECT_EQ(ReadPortfolioFile(path, read), TPortfolioReadOutcome::Damaged); });
    EXPECT_GE(loaded, 0);
    EXPECT_LT(loaded, 4096);
}

} // namespace
