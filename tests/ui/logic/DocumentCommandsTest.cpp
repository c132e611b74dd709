// SPDX-License-Identifier: GPL-3.0-or-later
// The document commands without a window: which question is asked, what each answer does, what
// the user is told, the recent files, and the start-up and shutdown steps, on real files in a
// temporary folder.
#include "logic/DocumentCommands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "PortfolioFixtures.h"
#include "RecordingMessages.h"
#include "ScratchFolder.h"
#include "portfolio/GlobalInfo.h"
#include "portfolio/PortfolioFile.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The window as the commands see it: its inputs, its Modified mark and what was asked of it.
class TFakeView : public IDocumentView {
public:
    bool IsModified = false;
    TAssetInfo Custom;
    // The amounts are text as typed, so turning them into numbers is left to the commands. The
    // last field points at Custom in this same object: a change to Custom is seen through Inputs,
    // but a copy of the view would still point at the first one's Custom.
    TSaveInputs Inputs{"2500", "1000", "Income", &Custom};
    // Holds the calls to ShowPortfolio, FocusInvested and ComeForward in the order they came.
    // Caption, Modified and the save dialog are recorded in fields of their own, so they do not
    // disturb comparisons with this list.
    std::vector<std::string> Calls;
    std::string Caption;
    std::string Documents = "/home/ann/Documents";
    std::vector<std::string> SaveDialogStarts; // the save dialog, shown this often, cancelled each time

    bool Modified() const override { return IsModified; }
    void SetModified(bool modified) override { IsModified = modified; }
    TSaveInputs SaveInputs() const override { return Inputs; }
    // Setting Modified here forces an order on the commands: one that opens a file has to clear
    // the mark after showing the portfolio. Cleared before, a file just opened would count as
    // edited and the next command would ask about saving it.
    void ShowPortfolio() override {
        Calls.push_back("show");
        IsModified = true; // showing a portfolio runs a goal button's click
    }
    void UpdateCaption(const std::string& path) override { Caption = path; }
    void FocusInvested() override { Calls.push_back("focus invested"); }
    void ComeForward() override { Calls.push_back("come forward"); }
    // The empty optional stands for Cancel. A save that goes through this dialog therefore never
    // gets a path, and tests can check where the dialog would have started and that nothing was
    // written.
    std::optional<std::string> ChooseSavePath(const std::string& startPath) override {
        SaveDialogStarts.push_back(startPath);
        return std::nullopt;
    }
    std::string DocumentsFolder() const override { return Documents; }
};

// A settings key in memory.
class TMemoryKey : public ISettingsKey {
public:
    // False stands for the very first start, where loading the settings writes the defaults; true
    // makes loading leave the key as it is.
    bool KeyExists = false;
    // The transparent comparison std::less<> lets Read look up a string_view without first
    // building a string.
    std::map<std::string, std::string, std::less<>> Values;
    // Keeps the names in writing order, repeats included. Values alone could not show a write that
    // stored the value already there.
    std::vector<std::string> Written;

    bool Exists() const override { return KeyExists; }
    // A value that is missing reads the same as one stored empty, so the commands have to treat
    // both alike.
    std::string Read(std::string_view name) const override {
        const auto found = Values.find(name);
        return found == Values.end() ? std::string() : found->second;
    }
    void Write(std::string_view name, std::string_view value) override {
        KeyExists = true;
        Values[std::string(name)] = value;
        Written.emplace_back(name);
    }
};

// Joins the commands to a portfolio, a message recorder and a fake window, so a test sets up
// state, runs a command and reads the results from those three. The member commands is built from
// the others and has to stay declared after them.
class DocumentCommandsTest : public ScratchFolderTest {
protected:
    TPortfolioInfo portfolio;
    TRecordingMessages messages;
    TFakeView view;
    TDocumentCommands commands{portfolio, messages, view};

    void SetUp() override {
        ScratchFolderTest::SetUp();
        // The slash at the end is needed because the expected paths are made by plain joining, as
        // in ProgramDir + "New Portfolio.prt".
        ProgramDir = folder_.string() + "/";
        // This is only a path: no such file exists yet. A test can therefore tell from its
        // existence whether a save took place.
        CurrentFile = PathOf("Current.prt");
        portfolio.Clear();
        SetGoal(view.Custom, 10.0L, 20.0L, 70.0L);
    }

    // The goal holds its shares in the file's own number format, which is why tests read them back
    // through FromReal6 before comparing.
    static void SetGoal(TAssetInfo& goal, Extended stocks, Extended bonds, Extended cash) {
        goal.Stocks = stocks;
        goal.Bonds = bonds;
        goal.Cash = cash;
    }

    // A portfolio file of one fund with the given amount invested.
    std::string PortfolioFile(const std::string& name, std::int32_t invested) const {
        TPortfolioInfo stored;
        stored.Invested = invested;
        AddFund(stored, "Stored Fund", 6.5, 50.0L, 50.0L, 0.0L);
        std::string path = PathOf(name);
        // The file is written directly, not through the commands, so no caption, message or recent
        // file results from it. EXPECT is used because the ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(WritePortfolioFile(path, stored).Saved);
        return path;
    }

    // The portfolio on screen with funds of its own, edited since it was last saved.
    void EditedPortfolio() {
        // 777 differs from the 2500 in the view's inputs, so a test can tell the amount held in
        // memory from the one a save takes from the controls.
        portfolio.Invested = 777;
        portfolio.Funds.Resize(0);
        AddFund(portfolio, "Edited Fund", 4.0, 0.0L, 100.0L, 0.0L);
        view.IsModified = true;
    }
    void ExpectEditedPortfolioKept() const {
        EXPECT_EQ(portfolio.Invested, 777);
        // Guards the access to Items(0). An ASSERT in a helper leaves only the helper, so the
        // calling test goes on with its remaining checks.
        ASSERT_EQ(portfolio.Funds.Count(), 1);
        EXPECT_EQ(portfolio.Funds.Items(0).Name.str(), "Edited Fund");
    }

    TRecentFiles::TEntries Recent() const { return commands.RecentFiles().Entries(); }
};

// Name and shares of the saved goal come from two places: the name from the checked button, the
// shares from the custom split. SavePortfolio also only writes and sets the caption; making the
// path current and clearing Modified is left to its callers.
TEST_F(DocumentCommandsTest, SaveTakesAmountsTheCheckedButtonAndTheCustomShares) {
    view.Inputs = {"2500", "  ", "Income", &view.Custom};
    const std::string path = PathOf("Saved.prt");

    EXPECT_TRUE(commands.SavePortfolio(path));

    TPortfolioInfo saved;
    // The fields checked below mean something only after a successful read, so a failure here ends
    // the test.
    ASSERT_EQ(ReadPortfolioFile(path, saved), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(saved.Invested, 2500);
    EXPECT_EQ(saved.ToInvest, 0); // only blanks count as nothing
    EXPECT_EQ(saved.Goal.Name.str(), "Income");
    EXPECT_EQ(FromReal6(saved.Goal.Stocks), 10.0L); // the user's own split, not Income's 20/60/20
    EXPECT_EQ(FromReal6(saved.Goal.Bonds), 20.0L);
    EXPECT_EQ(FromReal6(saved.Goal.Cash), 70.0L);
    EXPECT_EQ(view.Caption, path);
    EXPECT_EQ(CurrentFile, PathOf("Current.prt")); // neither CurrentFile ...
    EXPECT_FALSE(view.IsModified);                 // ... nor Modified changes
    EXPECT_TRUE(messages.Shown.empty());
}

// Without a checked button GoalName holds nothing, and the save falls back on the name already in
// the portfolio.
TEST_F(DocumentCommandsTest, SaveWithoutCheckedButtonKeepsTheGoalName) {
    portfolio.Goal.Name = "Moderate Growth";
    view.Inputs.GoalName.reset();
    const std::string path = PathOf("Saved.prt");
    ASSERT_TRUE(commands.SavePortfolio(path));
    TPortfolioInfo saved;
    ASSERT_EQ(ReadPortfolioFile(path, saved), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(saved.Goal.Name.str(), "Moderate Growth");
}

TEST_F(DocumentCommandsTest, FailedSaveSaysSoAndKeepsTheFolderAsItWas) {
    const std::string path = PathOf("Plans.prt");
    fs::create_directory(path); // a folder of that name
    // The file inside makes a loss visible: an empty folder could be removed and made again
    // without a trace.
    Store(path + "/inside", {'x'});

    EXPECT_FALSE(commands.SavePortfolio(path));

    ASSERT_EQ(messages.Shown.size(), 1U);
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Error);
    // The text is built from the path, the advice and, after an empty line, the reason the write
    // failed. A \r ends a line within the box.
    EXPECT_EQ(messages.Shown[0].Text, path +
                                          " cannot be saved.  Try saving\runder a different filename.\r\rCannot "
                                          "replace " +
                                          path + ": it is a folder, not a file.");
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgButtons::OK);
    EXPECT_EQ(view.Caption, path); // the caption names the path in both cases
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Contents(path + "/inside"), Bytes{'x'});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1); // no temporary file
}

// Opening does not look for the path in the list: it is put in front and the others move down.
// Opening first twice gives first, first, empty; opening second then gives second, first, first.
TEST_F(DocumentCommandsTest, OpeningTheSameFileTwiceListsItTwice) {
    const std::string first = PortfolioFile("First.prt", 1);
    const std::string second = PortfolioFile("Second.prt", 2);
    commands.OpenPortfolio(first);
    commands.OpenPortfolio(first);
    EXPECT_EQ(Recent(), (TRecentFiles::TEntries{first, first, ""}));
    commands.OpenPortfolio(second);
    EXPECT_EQ(Recent(), (TRecentFiles::TEntries{second, first, first}));
    EXPECT_EQ(CurrentFile, second);
}

TEST_F(DocumentCommandsTest, AFourthFilePushesTheOldestOut) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 4; ++i) {
        paths.push_back(PortfolioFile("Plan" + std::to_string(i) + ".prt", i));
        // No answers are queued, which works because each opening leaves Modified cleared;
        // otherwise the second opening would ask about saving. The amounts 1 to 4 show which file
        // was loaded last: the list ends as Plan4, Plan3, Plan2, and Plan1 has dropped out.
        commands.OpenPortfolio(paths.back());
    }
    EXPECT_EQ(Recent(), (TRecentFiles::TEntries{paths[3], paths[2], paths[1]}));
    EXPECT_EQ(portfolio.Invested, 4);
    EXPECT_EQ(portfolio.FileName, paths[3]);
    EXPECT_FALSE(view.IsModified); // shown, then unmodified
    EXPECT_TRUE(messages.Shown.empty());
}

// A file that cannot be opened: what the user is told, and nothing else changes.
struct TLoadFailure {
    const char* Name;
    Bytes FileBytes;        // none: no file at all, or the named pipe
    const char* FirstBox;   // the box before "Unable to load", after the path; null for none
    bool NamedPipe = false; // a named pipe without a writer, which opening must not wait for
    std::uint64_t Size = 0; // above the bytes' size: the file goes on to this size as a hole
};

// Puts the file of a load-failure case at path; above the bytes' size, it goes on to size as a hole.
void MakeFailingFile(const std::string& path, const Bytes& bytes, bool namedPipe, std::uint64_t size = 0) {
    // With no pipe and no bytes nothing is created, which gives the rows for a missing file. A
    // size above zero needs some bytes as well, because resize_file fails on a path that does not
    // exist.
    if (namedPipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else if (!bytes.empty()) {
        // The stream is a temporary and closes at the end of the statement, so the bytes have been
        // written out before resize_file extends the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    if (size > bytes.size()) {
        fs::resize_file(path, size);
    }
}

class LoadFailureTest : public DocumentCommandsTest, public testing::WithParamInterface<TLoadFailure> {};

TEST_P(LoadFailureTest, LeavesThePortfolioOnScreenAndTheRecentFiles) {
    const std::string path = PathOf("Broken.prt");
    MakeFailingFile(path, GetParam().FileBytes, GetParam().NamedPipe, GetParam().Size);
    // A good file is opened first so that CurrentFile and the recent files hold known values,
    // which the failing opening must then leave alone.
    commands.OpenPortfolio(PortfolioFile("Good.prt", 5));
    EditedPortfolio();
    view.IsModified = false; // no question before opening
    // Drops the "show" left by opening the good file, so that an entry found later can come only
    // from the failing one.
    view.Calls.clear();

    commands.OpenPortfolio(path);

    std::vector<std::string> expected;
    // A damaged file, a pipe or too many funds gives two boxes, the reason first and then the
    // general one. A missing file or one without the right signature gives the general box alone.
    if (GetParam().FirstBox != nullptr) {
        expected.push_back(path + GetParam().FirstBox);
    }
    expected.push_back("Unable to load " + path);
    EXPECT_EQ(messages.Texts(), expected);
    for (const TShownMessage& shown : messages.Shown) {
        EXPECT_EQ(shown.Kind, TMsgKind::Error);
        EXPECT_EQ(shown.Buttons, TMsgButtons::OK);
    }
    ExpectEditedPortfolioKept();
    EXPECT_TRUE(view.Calls.empty()); // not shown again
    EXPECT_EQ(CurrentFile, PathOf("Good.prt"));
    EXPECT_EQ(Recent(), (TRecentFiles::TEntries{PathOf("Good.prt"), "", ""}));
}

// The image has a header of 93 bytes and 96 bytes for each fund, so 381 bytes is the whole file
// with its three funds. A size of 335 ends 50 bytes into the third fund, 100 ends 7 bytes into the
// first, and 20 ends inside the header.
Bytes GoodFileCutAfter(std::size_t size) {
    TPortfolioInfo three;
    for (const char* name : {"One", "Two", "Three"}) {
        AddFund(three, name, 5.0, 100.0L, 0.0L, 0.0L);
    }
    std::vector<std::uint8_t> image = PortfolioImage(three);
    image.resize(size);
    return image;
}

Bytes WrongSignature() {
    // The file keeps its full length, so the signature is the only thing wrong with it. Changing
    // just the case of its first letter, at index 1, shows that the signature is compared exactly.
    Bytes bytes = GoodFileCutAfter(93 + 3 * 96);
    bytes[1] = 'o'; // "oPTIMIZER"
    return bytes;
}

// A portfolio as create reads it: another program's file, not a damaged portfolio.
Bytes JsonDocument() {
    // The text is 114 bytes long, more than the 93 of the header, so it is turned down for its
    // signature and not for being too short.
    const std::string text = R"({"invested": 2500, "toInvest": 500, "goal": {"name": "Growth", "stocks": 80, )"
                             R"("bonds": 20, "cash": 0}, "funds": []})";
    return Bytes(text.begin(), text.end());
}

// A portfolio whose fund count says 22,369,621, in a sparse file that size holds.
constexpr std::int32_t ManyFunds = 22369621;
// Overwrites the fund count, the last four bytes of the header at offsets 89 to 92, lowest byte
// first: 22,369,621 is 0x01555555 and is stored as 55 55 55 01. The three real funds stay behind
// it.
Bytes WithManyFunds() {
    Bytes bytes = GoodFileCutAfter(93 + 3 * 96);
    for (int i = 0; i < 4; ++i) {
        bytes[89 + std::size_t(i)] = std::uint8_t(std::uint32_t(ManyFunds) >> (8 * i));
    }
    return bytes;
}

// In the last row the file size matches the count, so the limit on funds is what refuses it, not a
// file that is too short. The size is 93 + 96 * 22,369,621 = 2,147,483,709, just above the largest
// 32-bit signed number, and 96ULL keeps the calculation in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LoadFailureTest,
    testing::Values(
        TLoadFailure{"Missing", {}, nullptr}, TLoadFailure{"WrongSignature", WrongSignature(), nullptr},
        TLoadFailure{"CutInTheThirdFund", GoodFileCutAfter(93 + 2 * 96 + 50), " is not a valid file or is corrupted."},
        TLoadFailure{"ShorterThanTheHeader", GoodFileCutAfter(20), " is not a valid file or is corrupted."},
        TLoadFailure{"NamedPipe", {}, " is not a file: it is a named pipe.", true},
        TLoadFailure{"JsonDocument", JsonDocument(), nullptr},
        TLoadFailure{"MoreFundsThanTheLimit", WithManyFunds(),
                     " holds 22,369,621 funds; this program reads at most 100,000.", false, 93 + 96ULL * ManyFunds}),
    [](const auto& row) { return std::string(row.param.Name); });

// The second argument switches the boxes off, so the return value is the only sign of failure. The
// file ends 7 bytes into its first fund and would otherwise give two boxes.
TEST_F(DocumentCommandsTest, LoadingWithoutMessagesIsSilentAlsoForADamagedFile) {
    const std::string path = PathOf("Damaged.prt");
    Store(path, GoodFileCutAfter(100));
    EXPECT_FALSE(commands.LoadPortfolio(path, false));
    EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(DocumentCommandsTest, NoBeforeOpeningDiscardsTheChanges) {
    EditedPortfolio();
    messages.Answers = {TMsgAnswer::No};
    const std::string other = PortfolioFile("Other.prt", 42);

    commands.OpenPortfolio(other);

    ASSERT_EQ(messages.Shown.size(), 1U);
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Confirmation);
    // The question names the portfolio on screen, the one that would be saved, not the file about
    // to be opened.
    EXPECT_EQ(messages.Shown[0].Text, "Do you want to save " + PathOf("Current.prt") + "?");
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_FALSE(fs::exists(PathOf("Current.prt")));
    EXPECT_EQ(portfolio.Invested, 42);
    EXPECT_EQ(CurrentFile, other);
}

// The save has to come before the load, which replaces the portfolio in memory. The saved file
// mixes two sources: its fund is the edited one from memory, while its amount is the 2500 from the
// controls and not the 777 set by EditedPortfolio.
TEST_F(DocumentCommandsTest, YesBeforeOpeningSavesFirst) {
    EditedPortfolio();
    messages.Answers = {TMsgAnswer::Yes};
    commands.OpenPortfolio(PortfolioFile("Other.prt", 42));

    TPortfolioInfo saved;
    ASSERT_EQ(ReadPortfolioFile(PathOf("Current.prt"), saved), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(saved.Funds.Items(0).Name.str(), "Edited Fund");
    EXPECT_EQ(saved.Invested, 2500); // from the controls
    EXPECT_EQ(portfolio.Invested, 42);
}

// When the save fails after a Yes, the opening has to stop, or the edits the user asked to keep
// would be replaced by the other file.
TEST_F(DocumentCommandsTest, AFailedSaveAfterYesOpensNothing) {
    fs::create_directory(CurrentFile); // cannot be saved over
    EditedPortfolio();
    // Gives the controls the same amount as the portfolio in memory, so the check for 777 below
    // holds whether or not the failed save took over the inputs.
    view.Inputs.Invested = "777";
    messages.Answers = {TMsgAnswer::Yes};

    commands.OpenPortfolio(PortfolioFile("Other.prt", 42));

    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Do you want to save " + CurrentFile + "?",
                                                          CurrentFile +
                                                              " cannot be saved.  Try saving\runder a "
                                                              "different filename.\r\rCannot replace " +
                                                              CurrentFile + ": it is a folder, not a file."}));
    ExpectEditedPortfolioKept();
    EXPECT_TRUE(view.IsModified);
    EXPECT_EQ(CurrentFile, PathOf("Current.prt"));
    EXPECT_EQ(Recent(), TRecentFiles::TEntries{});
}

TEST_F(DocumentCommandsTest, NewAsksAndStartsAnEmptyPortfolio) {
    EditedPortfolio();
    messages.Answers = {TMsgAnswer::No};
    commands.New();
    ASSERT_EQ(messages.Shown.size(), 1U);
    EXPECT_EQ(messages.Shown[0].Text,
              "Your current data will be deleted from memory.\rAre you sure you want to create a new portfolio?");
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Confirmation);
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgButtons::YesNo);
    // After No the portfolio is unchanged. The view was not called either: the list compared
    // further down holds just the two calls made after Yes.
    ExpectEditedPortfolioKept();

    messages.Answers = {TMsgAnswer::Yes};
    commands.New();
    EXPECT_EQ(portfolio.Invested, 0);
    EXPECT_EQ(portfolio.Funds.Count(), 0);
    EXPECT_EQ(CurrentFile, ProgramDir + "New Portfolio.prt");
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"show", "focus invested"}));
    // Showing the portfolio sets the mark, and New leaves it set, while opening a file clears it.
    // A new portfolio therefore counts as unsaved from the start.
    EXPECT_TRUE(view.IsModified);
    EXPECT_FALSE(fs::exists(PathOf("Current.prt"))); // New does not offer to save
}

// Current.prt is not one of the names given to a new portfolio, so Save writes it directly. Unlike
// SavePortfolio on its own, Save clears Modified once the write has succeeded.
TEST_F(DocumentCommandsTest, SaveWritesCurrentFileWithoutADialog) {
    view.IsModified = true;
    commands.Save();
    EXPECT_TRUE(fs::exists(PathOf("Current.prt")));
    EXPECT_FALSE(view.IsModified);
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_TRUE(view.SaveDialogStarts.empty());
}

// Only the names a new portfolio is given count as never saved; a file of that name elsewhere is
// saved where it is.
struct TNeverSavedCase {
    const char* Name;
    // A function and not a fixed text, because the scratch folder is not known when the table of
    // cases is built. The lambdas in the table capture nothing, so they convert to this plain
    // pointer.
    std::string (*CurrentFileIn)(const std::string& folder);
    bool AsksTheDialog;
};

class NeverSavedTest : public DocumentCommandsTest, public testing::WithParamInterface<TNeverSavedCase> {};

TEST_P(NeverSavedTest, SaveGoesThroughTheDialogStartingInTheDocumentsFolder) {
    // Needed by the row that saves inside "plans", but made for every row, which is why the folder
    // listing below expects it.
    fs::create_directory(PathOf("plans"));
    CurrentFile = GetParam().CurrentFileIn(folder_.string());
    view.IsModified = true;
    commands.Save();
    if (GetParam().AsksTheDialog) {
        EXPECT_EQ(view.SaveDialogStarts, std::vector<std::string>{"/home/ann/Documents/New Portfolio.prt"});
        // A cancelled dialog must leave Modified set, so that the edits are still asked about
        // later.
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"plans"}); // nothing written after the cancel
        EXPECT_TRUE(view.IsModified);
    } else {
        EXPECT_TRUE(view.SaveDialogStarts.empty());
        EXPECT_TRUE(fs::is_regular_file(CurrentFile));
        EXPECT_FALSE(view.IsModified);
    }
}

// The questions before opening another file and before closing name a never-saved portfolio as the
// save dialog proposes it, not by the program's folder, and say that Yes goes through the dialog.
TEST_P(NeverSavedTest, TheSaveQuestionsNameWhatYesDoes) {
    fs::create_directory(PathOf("plans"));
    CurrentFile = GetParam().CurrentFileIn(folder_.string());
    const std::string expected = GetParam().AsksTheDialog
                                     ? "Do you want to save New Portfolio.prt?\rIt has never been saved: Yes opens the "
                                       "Save As dialog to choose its folder and name."
                                     : "Do you want to save " + CurrentFile + "?";
    view.IsModified = true;
    // The answers are used in order: Cancel keeps the window open, and No lets the opening go on
    // without saving. The file to open does not exist, so its failure adds a box after the two
    // questions; hence the check for at least two.
    messages.Answers = {TMsgAnswer::Cancel, TMsgAnswer::No};
    EXPECT_FALSE(commands.CloseQuery());
    commands.OpenPortfolio(PathOf("missing.prt"));
    ASSERT_GE(messages.Shown.size(), 2U);
    EXPECT_EQ(messages.Shown[0].Text, expected);
    EXPECT_EQ(messages.Shown[1].Text, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NeverSavedTest,
    testing::Values(TNeverSavedCase{"Bare", [](const std::string&) { return std::string("New Portfolio.prt"); }, true},
                    TNeverSavedCase{"InTheProgramsFolder",
                                    [](const std::string& folder) { return folder + "/New Portfolio.prt"; }, true},
                    TNeverSavedCase{"ElsewhereUnderTheSameName",
                                    [](const std::string& folder) { return folder + "/plans/New Portfolio.prt"; },
                                    false}),
    [](const auto& row) { return std::string(row.param.Name); });

// Two ways a save fails: the portfolio holds a name the file cannot store (nothing is written),
// or the file is read-only (not replaced, not even by root, which could write it).
struct TFailedSave {
    const char* Name;
    bool ReadOnly; // else the unstorable name
};

class FailedSaveTest : public DocumentCommandsTest, public testing::WithParamInterface<TFailedSave> {};

TEST_P(FailedSaveTest, KeepsTheOldFileAndModified) {
    const std::string path = PortfolioFile("Current.prt", 1);
    const Bytes before = Contents(path);
    if (GetParam().ReadOnly) {
        // Takes away every write permission, so the file can be read for comparison but counts as
        // read-only for the save.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    } else {
        // The three bytes are the UTF-8 form of a single character that the file's names cannot
        // hold. The checked button is reset as well, since otherwise the save would take "Income"
        // from it and succeed.
        portfolio.Goal.Name = "Growth \xe4\xb8\xad";
        view.Inputs.GoalName.reset();
    }
    view.IsModified = true;

    commands.Save();

    const std::string reason = GetParam().ReadOnly ? "Cannot replace " + path + ": it is read-only."
                                                   : "The name of the goal \"Growth \xe4\xb8\xad\" holds characters "
                                                     "that cannot be stored in a portfolio file.";
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{path +
                                                         " cannot be saved.  Try saving\runder a different "
                                                         "filename.\r\r" +
                                                         reason});
    EXPECT_TRUE(view.IsModified);
    // The old file must be the same byte for byte, which shows that a failing save does not first
    // empty or shorten it.
    EXPECT_EQ(Contents(path), before);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedSaveTest,
                         testing::Values(TFailedSave{"UnstorableName", false}, TFailedSave{"ReadOnlyFile", true}),
                         [](const auto& row) { return std::string(row.param.Name); });

struct TSaveAsName {
    const char* Name;
    const char* Typed;
    const char* Saved;
};

class SaveAsNameTest : public DocumentCommandsTest, public testing::WithParamInterface<TSaveAsName> {};

// Only the last part of the path counts when looking for a dot. "plans.2024/Retirement" has one in
// its folder and still becomes "plans.2024/Retirement.prt", while "my.plan" stays as typed.
TEST_P(SaveAsNameTest, AppendsTheExtensionWhenTheNameHasNoDot) {
    fs::create_directory(PathOf("plans.2024"));
    view.IsModified = true;
    commands.SaveAs(PathOf(GetParam().Typed));
    EXPECT_EQ(CurrentFile, PathOf(GetParam().Saved));
    EXPECT_TRUE(fs::is_regular_file(CurrentFile));
    EXPECT_FALSE(view.IsModified);
    EXPECT_EQ(view.Caption, CurrentFile);
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(Recent(), TRecentFiles::TEntries{}); // Save As does not add to the recent files
    EXPECT_TRUE(commands.CloseQuery());            // and closing asks nothing
    EXPECT_TRUE(messages.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, SaveAsNameTest,
                         testing::Values(TSaveAsName{"NoDot", "Retirement", "Retirement.prt"},
                                         TSaveAsName{"OtherExtension", "my.plan", "my.plan"},
                                         TSaveAsName{"Extension", "Retirement.prt", "Retirement.prt"},
                                         TSaveAsName{"DotInTheFolderOnly", "plans.2024/Retirement",
                                                     "plans.2024/Retirement.prt"}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(DocumentCommandsTest, SaveAsOverAnExistingFileAsks) {
    const std::string existing = PortfolioFile("Retirement.prt", 1);
    const Bytes before = Contents(existing);
    view.IsModified = true;

    messages.Answers = {TMsgAnswer::No};
    // The name is typed without its extension, yet the question names Retirement.prt: the check
    // for an existing file has to follow the adding of ".prt". Made on the typed name, it would
    // find nothing, and the file would be replaced without a question.
    commands.SaveAs(PathOf("Retirement"));
    ASSERT_EQ(messages.Shown.size(), 1U);
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Confirmation);
    EXPECT_EQ(messages.Shown[0].Text, existing + " exists.  Overwrite?");
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(Contents(existing), before);
    // No undoes nothing because nothing has happened yet: the question comes before the current
    // file is changed.
    EXPECT_EQ(CurrentFile, PathOf("Current.prt"));
    EXPECT_TRUE(view.IsModified);

    messages.Answers = {TMsgAnswer::Yes};
    commands.SaveAs(PathOf("Retirement"));
    TPortfolioInfo saved;
    ASSERT_EQ(ReadPortfolioFile(existing, saved), TPortfolioReadOutcome::Ok);
    EXPECT_EQ(saved.Invested, 2500);
    EXPECT_EQ(CurrentFile, existing);
    EXPECT_FALSE(view.IsModified);
}

// Save As makes the new path current before it writes, and a failure does not bring the old one
// back. Modified stays set, so the edits still count as unsaved. A folder of that name brings up
// the error alone, without the overwrite question.
TEST_F(DocumentCommandsTest, AFailedSaveAsAlreadyNamesTheNewFile) {
    const std::string target = PathOf("Taken.prt");
    fs::create_directory(target);
    view.IsModified = true;
    commands.SaveAs(target);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{target +
                                                         " cannot be saved.  Try saving\runder a different "
                                                         "filename.\r\rCannot replace " +
                                                         target + ": it is a folder, not a file."});
    EXPECT_EQ(CurrentFile, target);
    EXPECT_EQ(view.Caption, target);
    EXPECT_TRUE(view.IsModified);
}

TEST_F(DocumentCommandsTest, AMissingRecentFileIsReportedAndStaysListed) {
    const std::string kept = PortfolioFile("Kept.prt", 3);
    commands.OpenPortfolio(kept);
    const std::string gone = PortfolioFile("Gone.prt", 4);
    commands.OpenPortfolio(gone);
    fs::remove(gone);

    // Index 0 is the newest entry. The missing file is caught before any load, so the user gets
    // one warning and not the error box of a failed load, and the list keeps its order.
    commands.OpenRecent(0);
    ASSERT_EQ(messages.Shown.size(), 1U);
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(messages.Shown[0].Text, "Unable to locate " + gone + ".");
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgButtons::OK);
    EXPECT_EQ(Recent(), (TRecentFiles::TEntries{gone, kept, ""}));

    // A recent file opens like any other and is put in front without removing its old entry: gone,
    // kept, empty becomes kept, gone, kept.
    commands.OpenRecent(1);
    EXPECT_EQ(portfolio.Invested, 3);
    EXPECT_EQ(Recent(), (TRecentFiles::TEntries{kept, gone, kept}));
    EXPECT_EQ(messages.Shown.size(), 1U);
}

// The earlier files are passed over entirely: they do not reach the recent files, and the
// portfolio is shown once. The window comes forward after the portfolio has been shown.
TEST_F(DocumentCommandsTest, OnlyTheLastDroppedFileIsOpened) {
    const std::vector<std::string> dropped = {PortfolioFile("A.prt", 1), PortfolioFile("B.prt", 2),
                                              PortfolioFile("C.prt", 3)};
    commands.OpenDropped(dropped);
    EXPECT_EQ(portfolio.Invested, 3);
    EXPECT_EQ(Recent(), (TRecentFiles::TEntries{dropped[2], "", ""}));
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"show", "come forward"}));
}

TEST_F(DocumentCommandsTest, AMissingDroppedFileIsOnlyReported) {
    const std::string gone = PathOf("Gone.prt");
    commands.OpenDropped({PortfolioFile("A.prt", 1), gone});
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unable to locate " + gone + "."});
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Warning);
    EXPECT_TRUE(view.Calls.empty());
    EXPECT_EQ(Recent(), TRecentFiles::TEntries{});
}

// The close question: the answer, whether the save succeeds, and whether the window may close.
struct TCloseCase {
    const char* Name;
    TMsgAnswer Answer;
    bool SaveFails;
    bool Closes;
    // Whether a regular file is expected at CurrentFile afterwards. In the row with the failing
    // save a folder stands there, so a check for mere existence would not do.
    bool Saved;
};

class CloseQueryTest : public DocumentCommandsTest, public testing::WithParamInterface<TCloseCase> {};

TEST_P(CloseQueryTest, AsksWithThePathAsItIs) {
    // Capitals, blanks and a letter outside ASCII would show any change of case or shortening of
    // the path in the question.
    CurrentFile = PathOf("My Plans/RETIREMENT Ünd Mehr.prt");
    // The folder has to exist before the Yes row can save into it, and before the failing row can
    // put a folder in the file's place.
    fs::create_directory(PathOf("My Plans"));
    if (GetParam().SaveFails) {
        fs::create_directory(CurrentFile);
    }
    view.IsModified = true;
    messages.Answers = {GetParam().Answer};

    EXPECT_EQ(commands.CloseQuery(), GetParam().Closes);

    ASSERT_FALSE(messages.Shown.empty());
    EXPECT_EQ(messages.Shown[0].Kind, TMsgKind::Confirmation);
    // File names are case-sensitive here: the question names the very file it would save.
    EXPECT_EQ(messages.Shown[0].Text, "Do you want to save " + CurrentFile + "?");
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgButtons::YesNoCancel);
    EXPECT_EQ(fs::is_regular_file(CurrentFile), GetParam().Saved);
    // A failed save adds its error box after the question; in the other rows the question is the
    // only box.
    EXPECT_EQ(messages.Shown.size(), GetParam().SaveFails ? 2U : 1U);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseQueryTest,
                         testing::Values(TCloseCase{"Yes", TMsgAnswer::Yes, false, true, true},
                                         TCloseCase{"YesButTheSaveFails", TMsgAnswer::Yes, true, false, false},
                                         TCloseCase{"No", TMsgAnswer::No, false, true, false},
                                         TCloseCase{"Cancel", TMsgAnswer::Cancel, false, false, false}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(DocumentCommandsTest, AnUnmodifiedPortfolioClosesWithoutAQuestion) {
    EXPECT_TRUE(commands.CloseQuery());
    EXPECT_TRUE(messages.Shown.empty());
}

// ---- Start-up and shutdown

class StartUpTest : public DocumentCommandsTest {
protected:
    TMemoryKey key;

    // Runs the start-up steps in the order they depend on: the settings supply the last file, an
    // argument may then replace it, and only after that is the chosen file opened into an emptied
    // portfolio.
    void StartWith(const std::vector<std::string>& arguments) {
        commands.LoadSettings(key);
        commands.TakeCommandLine(arguments);
        portfolio.Clear();
        commands.OpenStartFile();
    }
};

TEST_F(StartUpTest, ANewKeyGetsItsDefaults) {
    StartWith({});
    EXPECT_TRUE(key.KeyExists);
    // Comparing the whole map shows that a new key gets exactly these four values. The empty ones
    // are stored too, not left out.
    EXPECT_EQ(key.Values, (std::map<std::string, std::string, std::less<>>{
                              {"LastFile", "New Portfolio.prt"}, {"MRU1", ""}, {"MRU2", ""}, {"MRU3", ""}}));
    EXPECT_EQ(CurrentFile, "New Portfolio.prt");
}

TEST_F(StartUpTest, AnExistingKeyIsReadAsItIsAndMissingValuesReadEmpty) {
    const std::string last = PortfolioFile("Last.prt", 9);
    key.KeyExists = true;
    key.Values = {{"LastFile", last}, {"MRU2", "/elsewhere/b.prt"}};
    StartWith({});
    EXPECT_TRUE(key.Written.empty());
    // The missing MRU1 leaves a gap at the front: the entries keep their places and are not moved
    // up.
    EXPECT_EQ(Recent(), (TRecentFiles::TEntries{"", "/elsewhere/b.prt", ""}));
    EXPECT_EQ(CurrentFile, last);
    EXPECT_EQ(portfolio.Invested, 9);
    EXPECT_FALSE(view.IsModified);
    EXPECT_EQ(Recent()[0], ""); // a file opened at start-up is not a recent file
}

// LastFile is not in the key at all here and so reads as empty, which start-up takes to mean that
// there is no last file.
TEST_F(StartUpTest, AnEmptyLastFileStartsANewPortfolio) {
    key.KeyExists = true;
    key.Values = {{"MRU1", "x"}};
    StartWith({});
    EXPECT_EQ(CurrentFile, "New Portfolio.prt");
}

TEST_F(StartUpTest, TheArgumentWinsOverTheLastFile) {
    key.KeyExists = true;
    key.Values = {{"LastFile", PortfolioFile("Last.prt", 9)}};
    const std::string named = PortfolioFile("Named.prt", 11);
    // The first argument names the file; the second is neither opened nor reported.
    StartWith({named, "ignored"});
    EXPECT_EQ(CurrentFile, named);
    EXPECT_EQ(portfolio.Invested, 11);
    EXPECT_EQ(portfolio.FileName, named);
    EXPECT_FALSE(view.IsModified);
    EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(StartUpTest, ARelativeArgumentIsRememberedAsAWholePath) {
    const std::string named = PortfolioFile("Named.prt", 11);
    const fs::path before = fs::current_path();
    fs::current_path(folder_);
    StartWith({"Named.prt"});
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow. The program itself may also change folders later, which is why the relative name
    // must already be a whole path by now.
    fs::current_path(before);
    EXPECT_EQ(fs::path(CurrentFile), fs::path(named));
    EXPECT_EQ(portfolio.Invested, 11);
}

struct TUnreadableStart {
    const char* Name;
    Bytes FileBytes; // none: no file, or the named pipe
    bool NamedPipe = false;
};

class UnreadableStartTest : public StartUpTest, public testing::WithParamInterface<TUnreadableStart> {};

// The last file is readable and holds 9, but the amount expected is 0: when the named file cannot
// be read, start-up goes to a new portfolio and does not fall back on the last file.
TEST_P(UnreadableStartTest, StartsANewPortfolioWithoutAnyMessage) {
    const std::string named = PathOf("Named.prt");
    MakeFailingFile(named, GetParam().FileBytes, GetParam().NamedPipe);
    key.KeyExists = true;
    key.Values = {{"LastFile", PortfolioFile("Last.prt", 9)}};
    StartWith({named});
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_EQ(CurrentFile, "New Portfolio.prt");
    EXPECT_EQ(portfolio.Invested, 0);
    // The portfolio carries the full path in the program's folder, while CurrentFile holds the
    // bare name. Save treats both forms as never saved.
    EXPECT_EQ(portfolio.FileName, ProgramDir + "New Portfolio.prt");
    EXPECT_EQ(view.Calls, std::vector<std::string>{"show"});
    EXPECT_TRUE(view.IsModified);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableStartTest,
                         testing::Values(TUnreadableStart{"Missing", {}},
                                         TUnreadableStart{"WrongSignature", WrongSignature()},
                                         TUnreadableStart{"Damaged", GoodFileCutAfter(100)},
                                         TUnreadableStart{"NamedPipe", {}, true}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(StartUpTest, ShutdownStoresTheLastFileAndTheRecentFiles) {
    key.KeyExists = true;
    key.Values = {{"MRU1", "/old/one.prt"}, {"MRU2", "/old/two.prt"}, {"MRU3", "/old/three.prt"}};
    StartWith({});
    const std::string opened = PortfolioFile("Opened.prt", 1);
    // The new portfolio of the start is not saved: Yes would write New Portfolio.prt into the
    // folder the tests run in.
    messages.Answers = {TMsgAnswer::No};
    commands.OpenPortfolio(opened);
    // The last file is stored from CurrentFile as it stands, even though no such file was opened
    // or written.
    CurrentFile = PathOf("Never saved.prt");

    commands.StoreSettings(key);

    // Opening a file has put it in front of the three entries read at the start, so one and two
    // move down a place and three drops out.
    EXPECT_EQ(key.Values, (std::map<std::string, std::string, std::less<>>{{"LastFile", PathOf("Never saved.prt")},
                                                                           {"MRU1", opened},
                                                                           {"MRU2", "/old/one.prt"},
                                                                           {"MRU3", "/old/two.prt"}}));
}

} // namespace
