// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecentBooks.h"
#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/EntryList.h"
#include "desktop/TUserSettings.h"
#include "framework/TFrameWindow.h"
#include "framework/TListBox.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/FileDialogDriver.h"
#include "support/MainDialogFixture.h"
#include "text/Cp1252.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QWindow>

#include "framework/qt/WindowImpl.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned kTimerId = 1234;
constexpr const char* kPrompt = "File has not been saved.\nSave it now?";

// The last names of a book's entries in the order of its list, blank-separated; "-" when the
// file cannot be loaded.
std::string NamesIn(const std::string& path)
{
    BdayDoc book;
    if (book.Load(path) == 0) {
        return "-";
    }
    std::string names;
    for (const ListedEntry& listed : ListEntries(book)) {
        BdayEntry entry;
        int16_t slot = listed.slot;
        book.GetEntry(EntryQuery::At, slot, entry);
        names += (names.empty() ? "" : " ") + std::string(FieldText(entry.lastName));
    }
    return names;
}

// How a scenario begins. The folder holds old.dlk (Adams) and other.dlk (Clark); a change
// stores Baker.
enum class Start
{
    Fresh,           // started without a name
    Loaded,          // old.dlk, as read
    LoadedChanged,   // old.dlk with Baker added
    UntitledChanged, // no name, Baker added
};

struct FileAnswer
{
    FileDialogKind kind;
    int result;
    const char* name = ""; // in the folder
};

struct OnDisk
{
    const char* file;
    const char* names; // NamesIn the file; "-" for no such book
};

struct After
{
    const char* names; // the list, as NamesIn gives it
    bool modified;
    bool pristine;
    const char* fileName; // in the folder; "" for none
    std::vector<OnDisk> disk;
};

struct Scenario
{
    const char* name;
    Start start;
    int command;
    std::vector<int> answers; // to the unsaved-changes prompt
    std::vector<FileAnswer> files;
    After after;
    const char* unopened = nullptr; // the name "Unable to open file" reports
};

constexpr auto Open = FileDialogKind::Open;
constexpr auto Save = FileDialogKind::Save;

class FileCommandsBase : public MainDialogTest
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        WriteBook(dir / "old.dlk", "Adams");
        WriteBook(dir / "other.dlk", "Clark");
    }

    static void WriteBook(const std::string& path, const char* lastName)
    {
        BdayDoc book;
        book.StoreEntry(3, Person("Ann", lastName));
        ASSERT_EQ(book.Save(path), 1);
    }

    // The main dialog as the scenario starts, its old document (if any) in folder; inside
    // the program's frame when inFrame.
    void Begin(Start start, const std::string& folder, bool inFrame = false)
    {
        const bool loaded = start == Start::Loaded || start == Start::LoadedChanged;
        OpenWindow(loaded ? folder + "/old.dlk" : std::string(), inFrame);
        if (start == Start::LoadedChanged || start == Start::UntitledChanged) {
            int16_t slot = 0;
            ASSERT_EQ(main->Book().FindFreeSlot(slot), 1);
            main->Book().StoreEntry(slot, Person("Bob", "Baker"));
            main->FillEntryList();
        }
        seam.ClearHistory();
    }

    void Script(const std::vector<int>& answers, const std::vector<FileAnswer>& files,
                const std::string& folder)
    {
        for (int answer : answers) {
            seam.AnswerMessage(answer);
        }
        for (const FileAnswer& file : files) {
            seam.AnswerFile(file.result, folder + "/" + file.name);
        }
    }

    // The file dialogs that ran, in order.
    std::vector<FileDialogKind> FileDialogsShown() const
    {
        std::vector<FileDialogKind> kinds;
        for (const auto& shown : seam.History()) {
            if (shown.kind == ScriptedSeam::Shown::Kind::OpenFile) {
                kinds.push_back(Open);
            } else if (shown.kind == ScriptedSeam::Shown::Kind::SaveFile) {
                kinds.push_back(Save);
            }
        }
        return kinds;
    }

    void ExpectState(const After& after, const std::string& folder)
    {
        EXPECT_EQ(ListedNames(), after.names);
        EXPECT_EQ(main->Book().IsModified(), after.modified ? 1 : 0);
        EXPECT_EQ(main->Book().IsPristine(), after.pristine ? 1 : 0);
        EXPECT_EQ(main->FileName(),
                  *after.fileName == '\0' ? std::string() : folder + "/" + after.fileName);
        for (const OnDisk& disk : after.disk) {
            EXPECT_EQ(NamesIn(folder + "/" + disk.file), disk.names) << disk.file;
        }
    }

    void ExpectPromptsThen(size_t prompts, const std::vector<std::string>& others)
    {
        const auto messages = seam.Messages();
        ASSERT_EQ(messages.size(), prompts + others.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            if (i < prompts) {
                EXPECT_EQ(messages[i].text, kPrompt);
                EXPECT_EQ(messages[i].caption, "Datelark - Information");
                EXPECT_EQ(messages[i].style, MB_YESNOCANCEL | MB_ICONSTOP);
            } else {
                EXPECT_EQ(messages[i].text, others[i - prompts]);
                EXPECT_EQ(messages[i].caption, "Datelark - Error");
                EXPECT_EQ(messages[i].style, MB_OK | MB_ICONEXCLAMATION);
            }
        }
    }

    bool TimerRuns() const { return seam.TimerActive(*main, kTimerId); }
};

const Scenario kScenarios[] = {
    // clang-format off
    {"NewOnAnUnchangedBookAsksNothing", Start::Loaded, CM_FILENEW, {}, {},
     {"", false, true, "", {{"old.dlk", "Adams"}}}},
    {"NewCancelledAtThePromptChangesNothing", Start::LoadedChanged, CM_FILENEW, {IDCANCEL}, {},
     {"Adams Baker", true, false, "old.dlk", {{"old.dlk", "Adams"}}}},
    {"NewAnsweredNoDropsTheChanges", Start::LoadedChanged, CM_FILENEW, {IDNO}, {},
     {"", false, true, "", {{"old.dlk", "Adams"}}}},
    {"NewAnsweredYesSavesUnderTheNameFirst", Start::LoadedChanged, CM_FILENEW, {IDYES}, {},
     {"", false, true, "", {{"old.dlk", "Adams Baker"}}}},
    {"NewOnAnUntitledBookAnsweredYesSavesUnderTheChosenName", Start::UntitledChanged, CM_FILENEW,
     {IDYES}, {{Save, IDOK, "new.dlk"}},
     {"", false, true, "", {{"new.dlk", "Baker"}}}},
    {"NewStopsWhenThePromptsSaveDialogIsCancelled", Start::UntitledChanged, CM_FILENEW,
     {IDYES}, {{Save, IDCANCEL}},
     {"Baker", true, false, "", {{"new.dlk", "-"}}}},
    {"OpenOnAnUnchangedBookAsksOnlyForTheFile", Start::Loaded, CM_FILEOPEN,
     {}, {{Open, IDOK, "other.dlk"}},
     {"Clark", false, false, "other.dlk", {{"old.dlk", "Adams"}}}},
    {"OpenAnsweredYesKeepsTheSavedBookWhenTheOpenIsCancelled", Start::LoadedChanged, CM_FILEOPEN,
     {IDYES}, {{Open, IDCANCEL}},
     {"Adams Baker", false, false, "old.dlk", {{"old.dlk", "Adams Baker"}}}},
    {"OpenCancelledAtThePromptShowsNoDialog", Start::LoadedChanged, CM_FILEOPEN, {IDCANCEL}, {},
     {"Adams Baker", true, false, "old.dlk", {{"old.dlk", "Adams"}}}},
    {"OpenOnAnUntitledBookSavesItThenOpens", Start::UntitledChanged, CM_FILEOPEN,
     {IDYES}, {{Save, IDOK, "new.dlk"}, {Open, IDOK, "other.dlk"}},
     {"Clark", false, false, "other.dlk", {{"new.dlk", "Baker"}}}},
    {"OpenOfAMissingNameIsReportedAndKeepsTheUnsavedBook", Start::LoadedChanged, CM_FILEOPEN,
     {IDNO}, {{Open, IDOK, "missing.dlk"}},
     {"Adams Baker", true, false, "old.dlk", {{"old.dlk", "Adams"}}}, "missing.dlk"},
    {"SaveWithANameWritesWithoutAsking", Start::LoadedChanged, CM_FILESAVE, {}, {},
     {"Adams Baker", false, false, "old.dlk", {{"old.dlk", "Adams Baker"}}}},
    {"SaveWithoutANameAsksForOne", Start::UntitledChanged, CM_FILESAVE,
     {}, {{Save, IDOK, "new.dlk"}},
     {"Baker", false, false, "new.dlk", {{"new.dlk", "Baker"}}}},
    {"SaveWithoutANameCancelledKeepsTheBookModified", Start::UntitledChanged, CM_FILESAVE,
     {}, {{Save, IDCANCEL}},
     {"Baker", true, false, "", {{"new.dlk", "-"}}}},
    {"SaveAsCompletesANameTypedWithoutExtension", Start::LoadedChanged, CM_FILESAVEAS,
     {}, {{Save, IDOK, "copy"}},
     {"Adams Baker", false, false, "copy.dlk", {{"copy.dlk", "Adams Baker"}, {"old.dlk", "Adams"}}}},
    {"SaveAsCancelledChangesNothing", Start::LoadedChanged, CM_FILESAVEAS,
     {}, {{Save, IDCANCEL}},
     {"Adams Baker", true, false, "old.dlk", {{"old.dlk", "Adams"}}}},
    // clang-format on
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class FileCommandTest : public FileCommandsBase, public testing::WithParamInterface<Scenario>
{
};

TEST_P(FileCommandTest, LeavesTheBookTheNameTheListAndTheTimerAsTheStateTableSays)
{
    const Scenario& scenario = GetParam();
    Begin(scenario.start, dir.Path());
    Script(scenario.answers, scenario.files, dir.Path());
    if (scenario.unopened != nullptr) {
        seam.AnswerMessage(IDOK);
    }

    Run(scenario.command);

    ExpectState(scenario.after, dir.Path());
    std::vector<std::string> errors;
    if (scenario.unopened != nullptr) {
        errors.push_back("Unable to open file\n" + dir / scenario.unopened);
    }
    ExpectPromptsThen(scenario.answers.size(), errors);
    std::vector<FileDialogKind> kinds;
    for (const FileAnswer& file : scenario.files) {
        kinds.push_back(file.kind);
    }
    EXPECT_EQ(FileDialogsShown(), kinds);
    EXPECT_TRUE(TimerRuns()) << "the file commands leave the reminder's timer alone";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FileCommandTest, testing::ValuesIn(kScenarios),
                         [](const auto& row) { return std::string(row.param.name); });

struct CloseScenario
{
    const char* name;
    Start start;
    std::vector<int> answers;
    std::vector<FileAnswer> files;
    bool closes;
    After after;
};

const CloseScenario kCloseScenarios[] = {
    // clang-format off
    {"AnUnchangedBookClosesWithoutAQuestion", Start::Loaded, {}, {}, true,
     {"Adams", false, false, "old.dlk", {{"old.dlk", "Adams"}}}},
    {"AnsweredNoClosesAndDropsTheChanges", Start::LoadedChanged, {IDNO}, {}, true,
     {"Adams Baker", true, false, "old.dlk", {{"old.dlk", "Adams"}}}},
    {"AnsweredCancelStaysOpen", Start::LoadedChanged, {IDCANCEL}, {}, false,
     {"Adams Baker", true, false, "old.dlk", {{"old.dlk", "Adams"}}}},
    {"AnsweredYesSavesUnderTheNameAndCloses", Start::LoadedChanged, {IDYES}, {}, true,
     {"Adams Baker", false, false, "old.dlk", {{"old.dlk", "Adams Baker"}}}},
    {"AnUntitledBookStaysOpenWhenTheSaveDialogIsCancelled", Start::UntitledChanged,
     {IDYES}, {{Save, IDCANCEL}}, false,
     {"Baker", true, false, "", {{"new.dlk", "-"}}}},
    {"AnUntitledBookIsSavedUnderTheChosenNameAndCloses", Start::UntitledChanged,
     {IDYES}, {{Save, IDOK, "new.dlk"}}, true,
     {"Baker", false, false, "new.dlk", {{"new.dlk", "Baker"}}}},
    // clang-format on
};

void PrintTo(const CloseScenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class CloseCheckTest : public FileCommandsBase, public testing::WithParamInterface<CloseScenario>
{
};

TEST_P(CloseCheckTest, AnswersAsTheStateTableSays)
{
    const CloseScenario& scenario = GetParam();
    Begin(scenario.start, dir.Path());
    Script(scenario.answers, scenario.files, dir.Path());

    EXPECT_EQ(main->CanClose(), scenario.closes);

    ExpectState(scenario.after, dir.Path());
    ExpectPromptsThen(scenario.answers.size(), {});
    // Agreeing to close a changed book stops the timer first, so that no announcement can
    // open over the closing window; an unchanged book leaves it to end with the window.
    const bool agreedOnAChange = scenario.closes && !scenario.answers.empty();
    EXPECT_EQ(TimerRuns(), !agreedOnAChange);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CloseCheckTest, testing::ValuesIn(kCloseScenarios),
                         [](const auto& row) { return std::string(row.param.name); });

// A save that fails: the book is still modified, the name is the one it had, the New, Open or
// close that asked does not go on, and the old file is whole.
struct FailingSave
{
    const char* name;
    Start start;
    int command; // 0: the close check
    std::vector<int> answers;
    std::vector<FileAnswer> files; // names in the read-only folder
    const char* unsaved;           // the name the message reports, in the read-only folder
    const char* names;             // the list afterwards
};

const FailingSave kFailingSaves[] = {
    // clang-format off
    {"SaveUnderTheCurrentName", Start::LoadedChanged, CM_FILESAVE, {}, {},
     "old.dlk", "Adams Baker"},
    {"SaveAsUnderANewName", Start::LoadedChanged, CM_FILESAVEAS, {}, {{Save, IDOK, "new.dlk"}},
     "new.dlk", "Adams Baker"},
    {"SaveOfAnUntitledBook", Start::UntitledChanged, CM_FILESAVE, {}, {{Save, IDOK, "new.dlk"}},
     "new.dlk", "Baker"},
    {"ThePromptOfNew", Start::LoadedChanged, CM_FILENEW, {IDYES}, {},
     "old.dlk", "Adams Baker"},
    {"ThePromptOfNewOnAnUntitledBook", Start::UntitledChanged, CM_FILENEW,
     {IDYES}, {{Save, IDOK, "new.dlk"}}, "new.dlk", "Baker"},
    {"ThePromptOfOpen", Start::LoadedChanged, CM_FILEOPEN, {IDYES}, {},
     "old.dlk", "Adams Baker"},
    {"ThePromptOfClosing", Start::LoadedChanged, 0, {IDYES}, {},
     "old.dlk", "Adams Baker"},
    {"ThePromptOfClosingAnUntitledBook", Start::UntitledChanged, 0,
     {IDYES}, {{Save, IDOK, "new.dlk"}}, "new.dlk", "Baker"},
    // clang-format on
};

void PrintTo(const FailingSave& scenario, std::ostream* out)
{
    *out << scenario.name;
}

// The folder of the book cannot be written to. The superuser writes anywhere, so the part
// that saves runs in a child process that has given up those rights.
class FailingSaveTest : public FileCommandsBase, public testing::WithParamInterface<FailingSave>
{
protected:
    void SetUp() override
    {
        FileCommandsBase::SetUp();
        ASSERT_EQ(mkdir(readOnly.c_str(), 0755), 0);
        WriteBook(readOnly + "/old.dlk", "Adams");
        oldBytes = ReadBytes(readOnly + "/old.dlk");
        ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
    }
    void TearDown() override
    {
        chmod(readOnly.c_str(), 0755);
        FileCommandsBase::TearDown();
    }

    // Runs body in a child process that cannot write to the read-only folder even when the
    // test runs as the superuser; the child's failures are printed by the child and fail the
    // test here.
    static void InChildWithoutRights(const std::function<void()>& body)
    {
        constexpr uid_t kNobody = 65534;
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                std::perror("giving up the superuser's rights");
                _exit(2);
            }
            body();
            std::fflush(stdout);
            _exit(testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended with status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";
    }

    const std::string readOnly = dir / "ro";
    std::vector<uint8_t> oldBytes;
};

TEST_P(FailingSaveTest, IsReportedAndNeverTakenForASavedBook)
{
    const FailingSave& scenario = GetParam();
    const bool named = scenario.start == Start::LoadedChanged;
    Begin(scenario.start, readOnly);

    InChildWithoutRights([&] {
        Script(scenario.answers, scenario.files, readOnly);
        seam.AnswerMessage(IDOK);
        if (scenario.command == 0) {
            EXPECT_FALSE(main->CanClose());
        } else {
            Run(scenario.command);
        }

        ExpectState({scenario.names, true, false, named ? "old.dlk" : "", {}}, readOnly);
        ExpectPromptsThen(scenario.answers.size(),
                          {"Unable to save file\n" + readOnly + "/" + scenario.unsaved});
        std::vector<FileDialogKind> kinds(scenario.files.size(), Save);
        EXPECT_EQ(FileDialogsShown(), kinds);
        EXPECT_TRUE(TimerRuns());
        for (const std::string& problem : seam.Problems()) {
            ADD_FAILURE() << problem;
        }
    });

    EXPECT_EQ(ReadBytes(readOnly + "/old.dlk"), oldBytes);
    std::vector<std::string> left;
    for (const auto& item : std::filesystem::directory_iterator(readOnly)) {
        left.push_back(item.path().filename());
    }
    EXPECT_EQ(left, std::vector<std::string>{"old.dlk"});
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FailingSaveTest, testing::ValuesIn(kFailingSaves),
                         [](const auto& row) { return std::string(row.param.name); });

class UnsureSaveTest : public FileCommandsBase
{
};

// After the rename a failed sync of the folder leaves the new book in the file, though a crash
// may still bring back the old one: the message says so, and the book still counts as unsaved,
// so that Save stays offered. A stand-in for fsync in this test program fails the sync.
TEST_F(UnsureSaveTest, SaysTheBookIsInTheFileButMayNotBeOnDisk)
{
    Begin(Start::LoadedChanged, dir.Path());
    seam.AnswerMessage(IDOK);
    setenv("DATELARK_TEST_SYNC_FAULT", "directory", 1);
    Run(CM_FILESAVE);
    unsetenv("DATELARK_TEST_SYNC_FAULT");

    ExpectState({"Adams Baker", true, false, "old.dlk", {{"old.dlk", "Adams Baker"}}}, dir.Path());
    ExpectPromptsThen(0, {"The book was saved as\n" + dir / "old.dlk" +
                          "\nbut the system could not confirm that it is on disk. Save it again "
                          "to be sure."});
    EXPECT_TRUE(TimerRuns());
}

// Every way of closing the program reaches the close check once per attempt: the prompt is
// the check's only trace, and a second one would go unanswered.
enum class Way
{
    Exit,       // the File menu's item
    Quit,       // the button
    CloseBox,   // the frame's close box, its system menu and Alt+F4: the window system's close
    SessionEnd, // the desktop session ending: what the commit-data request does
};

class ClosingTest : public FileCommandsBase, public testing::WithParamInterface<Way>
{
protected:
    QMainWindow* FrameWidget() const
    {
        return qobject_cast<QMainWindow*>(framework::WidgetOf(frame.get()));
    }

    void Attempt(Way way)
    {
        switch (way) {
        case Way::Exit:
            for (QAction* action : FrameWidget()->findChildren<QAction*>()) {
                if (action->data().toInt() == CM_EXIT) {
                    action->trigger();
                }
            }
            break;
        case Way::Quit:
            ClickControl(*main, CM_QUIT);
            break;
        case Way::CloseBox: {
            QCloseEvent event;
            QCoreApplication::sendEvent(FrameWidget()->windowHandle(), &event);
            break;
        }
        case Way::SessionEnd:
            frame->TryClose();
            break;
        }
        // Exit and Quit close the frame from the event loop.
        QCoreApplication::processEvents();
    }

    size_t Prompts() const
    {
        size_t prompts = 0;
        for (const auto& message : seam.Messages()) {
            prompts += message.text == kPrompt ? 1 : 0;
        }
        return prompts;
    }
};

TEST_P(ClosingTest, AChangedBookIsAskedAboutOncePerAttempt)
{
    Begin(Start::LoadedChanged, dir.Path(), true);

    seam.AnswerMessage(IDCANCEL);
    Attempt(GetParam());
    EXPECT_EQ(Prompts(), 1u);
    EXPECT_TRUE(FrameWidget()->isVisible());
    EXPECT_TRUE(main->IsWindow());
    EXPECT_TRUE(TimerRuns());

    seam.AnswerMessage(IDNO);
    Attempt(GetParam());
    EXPECT_EQ(Prompts(), 2u);
    EXPECT_FALSE(FrameWidget()->isVisible());
    EXPECT_FALSE(main->IsWindow());
    const std::vector<std::string>& events = seam.Events();
    const auto lastPrompt =
        std::find(events.rbegin(), events.rend(), std::string("message ") + kPrompt);
    EXPECT_NE(std::find(events.rbegin(), lastPrompt, "kill 1234"), lastPrompt)
        << "the timer is stopped once closing is agreed";
    EXPECT_EQ(NamesIn(dir / "old.dlk"), "Adams");
}

TEST_P(ClosingTest, AnUnchangedBookClosesWithoutAQuestion)
{
    Begin(Start::Loaded, dir.Path(), true);

    Attempt(GetParam());

    EXPECT_EQ(Prompts(), 0u);
    EXPECT_FALSE(FrameWidget()->isVisible());
    EXPECT_FALSE(main->IsWindow());
}

const char* NameOf(Way way)
{
    const char* names[] = {"Exit", "Quit", "CloseBox", "SessionEnd"};
    return names[static_cast<int>(way)];
}

void PrintTo(Way way, std::ostream* out)
{
    *out << NameOf(way);
}

std::string WayName(const testing::TestParamInfo<Way>& way)
{
    return NameOf(way.param);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTest,
                         testing::Values(Way::Exit, Way::Quit, Way::CloseBox, Way::SessionEnd),
                         WayName);

// New, Save and Save As as the File menu shows them when it drops down.
struct Items
{
    bool newItem, save, saveAs;
    bool operator==(const Items&) const = default;
};

void PrintTo(const Items& items, std::ostream* out)
{
    *out << "New " << (items.newItem ? "on" : "off") << ", Save " << (items.save ? "on" : "off")
         << ", Save As " << (items.saveAs ? "on" : "off");
}

class FileMenuTest : public FileCommandsBase
{
protected:
    Items Opened()
    {
        QMenu* file = nullptr;
        for (QMenu* menu : framework::WidgetOf(frame.get())->findChildren<QMenu*>()) {
            if (menu->title() == QStringLiteral("&File")) {
                file = menu;
            }
        }
        if (file == nullptr) {
            ADD_FAILURE() << "no File menu";
            return {};
        }
        file->popup(QPoint(0, 0));
        auto enabled = [file](int command) {
            for (QAction* action : file->actions()) {
                if (action->data().toInt() == command) {
                    return action->isEnabled();
                }
            }
            return false;
        };
        const Items items{enabled(CM_FILENEW), enabled(CM_FILESAVE), enabled(CM_FILESAVEAS)};
        EXPECT_TRUE(enabled(CM_FILEOPEN));
        EXPECT_TRUE(enabled(CM_EXIT));
        file->hide();
        return items;
    }
};

TEST_F(FileMenuTest, FollowsTheBookOverATypicalRun)
{
    Begin(Start::Fresh, dir.Path(), true);
    EXPECT_EQ(Opened(), (Items{false, false, false})) << "started without a file";

    seam.OnDialog([](TDialog& configuration) {
        configuration.ChildWithId(IDC_DAYSAHEAD)->SetWindowText("3");
        return IDOK;
    });
    Run(CM_CONFIGURE);
    EXPECT_EQ(Opened(), (Items{false, true, false})) << "only the settings changed";

    main->Book().StoreEntry(0, Person("Bob", "Baker"));
    EXPECT_EQ(Opened(), (Items{true, true, true})) << "the first entry stored";

    seam.AnswerFile(IDOK, dir / "new.dlk");
    Run(CM_FILESAVE);
    EXPECT_EQ(Opened(), (Items{true, false, true})) << "saved";

    Run(CM_FILENEW);
    EXPECT_EQ(Opened(), (Items{false, false, false})) << "after New";
}

TEST_F(FileMenuTest, ABookReadFromAFileOffersNewAndSaveAsButNotSave)
{
    Begin(Start::Loaded, dir.Path(), true);

    EXPECT_EQ(Opened(), (Items{true, false, true}));
}

using FileDialogRecordTest = FileCommandsBase;

TEST_F(FileDialogRecordTest, EveryDialogStartsEmptyWithTheDatelarkFilterAndExtension)
{
    Begin(Start::UntitledChanged, dir.Path());
    seam.AnswerFile(IDOK, dir / "first.dlk"); // the untitled Save
    seam.AnswerFile(IDCANCEL);                // Save As, with a name now
    seam.AnswerFile(IDCANCEL);                // Open
    Run(CM_FILESAVE);
    Run(CM_FILESAVEAS);
    Run(CM_FILEOPEN);

    const std::vector<TOpenSaveDialog::TData::NameFilter> filters = {
        {"Datelark Files (*.DLK) ", " *.dlk"}};
    ASSERT_EQ(FileDialogsShown(), (std::vector<FileDialogKind>{Save, Save, Open}));
    for (const auto& shown : seam.History()) {
        EXPECT_EQ(shown.file.Flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        EXPECT_EQ(shown.file.NameFilters(), filters);
        EXPECT_EQ(shown.file.DefExt, "dlk");
        EXPECT_TRUE(shown.file.FileName.empty());
        EXPECT_TRUE(shown.file.InitialDir.empty());
    }
}

// The program's own file dialogs as the user meets them: no scripted seam, so each command shows
// a real QFileDialog.
using RealFileDialogTest = MainDialogFixture<testing::Test>;

TEST_F(RealFileDialogTest, SaveAsAddsALowerCaseExtensionAndKeepsOneTheUserTyped)
{
    struct Case
    {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {{"friends", "friends.dlk"}, {"Family.DLK", "Family.DLK"}};
    OpenWindow("");
    main->Book().StoreEntry(0, Person("Ann", "Adams"));
    for (const Case& c : cases) {
        FileDialogDriver driver;
        driver.TypeInNext(dir / c.typed);

        Run(CM_FILESAVEAS);

        EXPECT_EQ(main->FileName(), dir / c.written) << c.typed;
        EXPECT_EQ(NamesIn(dir / c.written), "Adams") << c.typed;
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Family.DLK", "friends.dlk", "timer.txt"}));
}

TEST_F(RealFileDialogTest, OpenListsBooksWrittenWithEitherCaseOfTheExtension)
{
    OpenWindow("");
    FileDialogDriver driver;
    driver.TypeInNext(SaveBook({{2, Person("Ann", "Adams")}}, "OLD.DLK"));

    Run(CM_FILEOPEN);

    EXPECT_TRUE(driver.patterns.contains(QStringLiteral("*.dlk")))
        << driver.patterns.join(' ').toStdString();
    EXPECT_TRUE(driver.patterns.contains(QStringLiteral("*.DLK")))
        << driver.patterns.join(' ').toStdString();
    EXPECT_EQ(ListedNames(), "Adams");
}

// The recent books at the end of the File menu, as the menu shows them when it drops down.
class RecentBooksMenuTest : public FileCommandsBase
{
protected:
    void SetUp() override
    {
        FileCommandsBase::SetUp();
        desktop::TUserSettings::WriteList("recentBooks", {});
    }

    QMenu& FileMenu()
    {
        for (QMenu* menu : framework::WidgetOf(frame.get())->findChildren<QMenu*>()) {
            if (menu->title() == QStringLiteral("&File")) {
                return *menu;
            }
        }
        ADD_FAILURE() << "no File menu";
        throw std::logic_error("no File menu");
    }

    // The texts of the items shown between Save As and Exit.
    std::vector<std::string> Shown()
    {
        QMenu& menu = FileMenu();
        emit menu.aboutToShow();
        std::vector<std::string> texts;
        for (QAction* action : menu.actions()) {
            const int command = action->data().toInt();
            if (!action->isSeparator() && action->isVisible() && command >= CM_FILERECENT1 &&
                command <= CM_FILERECENT4) {
                texts.push_back(action->text().toStdString());
            }
        }
        return texts;
    }

    void Choose(int index)
    {
        QMenu& menu = FileMenu();
        emit menu.aboutToShow();
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == CM_FILERECENT1 + index) {
                action->trigger();
            }
        }
    }

    void Restart(Start start)
    {
        frame.reset();
        Begin(start, dir.Path(), true);
    }
};

// A recent-book item without a book is taken out of the menu, not just hidden, so that a screen
// reader meets no empty item; the lines around the group stay single.
TEST_F(RecentBooksMenuTest, HoldsNoItemForABookThatIsNotThere)
{
    OpenWindow("", true);
    const std::string book = SaveBook({{0, Person("Ann", "Adams")}}, "one.dlk");
    struct Step
    {
        const char* what;
        std::function<void()> act;
        size_t recentItems;
    };
    const Step steps[] = {
        {"none yet", [] {}, 0},
        {"one opened", [&] { main->OpenDocument(book); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        QMenu& menu = FileMenu();
        emit menu.aboutToShow();
        size_t recent = 0;
        bool lineBefore = true; // nothing above the first item
        for (QAction* action : menu.actions()) {
            const int command = action->data().toInt();
            if (action->isSeparator()) {
                EXPECT_FALSE(lineBefore) << "two lines in a row, or a line first";
                lineBefore = true;
                continue;
            }
            lineBefore = false;
            EXPECT_TRUE(action->isVisible()) << action->text().toStdString();
            if (command >= CM_FILERECENT1 && command <= CM_FILERECENT4) {
                ++recent;
            }
        }
        EXPECT_FALSE(lineBefore) << "a line last";
        EXPECT_EQ(recent, step.recentItems);
    }
}

TEST_F(RecentBooksMenuTest, TheBooksOpenedOrSavedLastStayListedLatestFirstAfterARestart)
{
    Begin(Start::Fresh, dir.Path(), true);
    EXPECT_TRUE(Shown().empty());
    QMenu& menu = FileMenu();
    ASSERT_EQ(menu.actions().back()->text(), QStringLiteral("E&xit"));

    Restart(Start::Loaded);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 " + dir / "old.dlk"}));
    seam.AnswerFile(IDOK, dir / "other.dlk");
    Run(CM_FILEOPEN);
    int16_t slot = 0;
    main->Book().FindFreeSlot(slot);
    main->Book().StoreEntry(slot, Person("Bob", "Baker"));
    seam.AnswerFile(IDOK, dir / "copy.dlk");
    Run(CM_FILESAVEAS);

    Restart(Start::Fresh);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"&1 " + dir / "copy.dlk", "&2 " + dir / "other.dlk",
                                        "&3 " + dir / "old.dlk"}));
    Choose(1);
    EXPECT_EQ(main->FileName(), dir / "other.dlk");
    EXPECT_EQ(ListedNames(), "Clark");
    EXPECT_EQ(Shown()[0], "&1 " + dir / "other.dlk");
}

TEST_F(RecentBooksMenuTest, ChoosingOneAsksAboutUnsavedChangesAsOpenDoes)
{
    RecentBooks::Add(dir / "other.dlk");
    Begin(Start::LoadedChanged, dir.Path(), true);

    seam.AnswerMessage(IDCANCEL);
    Choose(1);
    EXPECT_EQ(ListedNames(), "Adams Baker");
    EXPECT_EQ(main->FileName(), dir / "old.dlk");

    seam.AnswerMessage(IDNO);
    Choose(1);
    EXPECT_EQ(ListedNames(), "Clark");
    EXPECT_EQ(main->FileName(), dir / "other.dlk");
    ExpectPromptsThen(2, {});
}

TEST_F(RecentBooksMenuTest, OneThatIsGoneIsReportedAndLeavesTheList)
{
    RecentBooks::Add(dir / "other.dlk");
    Begin(Start::Loaded, dir.Path(), true);
    ASSERT_EQ(unlink((dir / "other.dlk").c_str()), 0);

    seam.AnswerMessage(IDOK);
    Choose(1);

    ExpectPromptsThen(0, {"Unable to open file\n" + dir / "other.dlk"});
    EXPECT_EQ(main->FileName(), dir / "old.dlk");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"&1 " + dir / "old.dlk"}));
}

} // namespace
