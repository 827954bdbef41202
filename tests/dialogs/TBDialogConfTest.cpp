// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogConf.h"
#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "dialogs/ConfConversions.h"
#include "framework/TEdit.h"
#include "framework/Translations.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "support/SessionLanguage.h"
#include "text/Cp1252.h"

#include <QCheckBox>
#include <QLineEdit>

#include "framework/qt/WindowImpl.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The controls in the order the record's fields lie.
std::vector<int> TransferOrder()
{
    std::vector<int> ids = {IDC_NOTIFYCURRENT, IDC_NOTIFYHISTORICAL, IDC_NOTIFYANNIVERSARY,
                            IDC_DAYSAHEAD,     IDC_CHECKHOUR,        IDC_CHECKMINUTE};
    for (int id = IDC_SUNDAYS; id >= IDC_SATURDAYS; --id) {
        ids.push_back(id);
    }
    for (int age = 0; age < 11; ++age) {
        ids.push_back(IDC_FEMALELIFE + age);
    }
    for (int age = 0; age < 11; ++age) {
        ids.push_back(IDC_MALELIFE + age);
    }
    ids.push_back(IDC_LIFESOURCE);
    return ids;
}

QLineEdit* EditWidget(TDialog& dialog, int id)
{
    return qobject_cast<QLineEdit*>(framework::WidgetOf(dialog.ChildWithId(id)));
}

QCheckBox* CheckWidget(TDialog& dialog, int id)
{
    return qobject_cast<QCheckBox*>(framework::WidgetOf(dialog.ChildWithId(id)));
}

// As the user replacing what an edit holds by typing text.
void Retype(TDialog& dialog, int id, const char* text)
{
    auto* edit = dynamic_cast<TEdit*>(dialog.ChildWithId(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetWindowText("");
    edit->Type(text);
}

using ConfDialogTest = SeamTest;

TEST_F(ConfDialogTest, CreatesOneControlPerFieldInTheRecordsOrder)
{
    TConfTransferBuffer transfer;
    TBDialogConf dialog(nullptr, IDD_CONF, &transfer);

    std::vector<int> ids;
    for (TWindow* child : dialog.Children()) {
        ids.push_back(child->GetId());
        if (auto* edit = dynamic_cast<TEdit*>(child)) {
            EXPECT_EQ(edit->GetBufferSize(), child->GetId() == IDC_LIFESOURCE ? 256 : 10);
        }
        EXPECT_TRUE(dynamic_cast<TControl*>(child)->IsBound()) << child->GetId();
    }
    EXPECT_EQ(ids, TransferOrder());
}

TEST_F(ConfDialogTest, EditsTakeNineCharactersAndTheSource255)
{
    TConfTransferBuffer transfer;
    TBDialogConf dialog(nullptr, IDD_CONF, &transfer);
    seam.OnDialog([](TDialog& running) {
        Retype(running, IDC_DAYSAHEAD, "1234567890123");
        Retype(running, IDC_LIFESOURCE, std::string(300, 's').c_str());
        return IDOK;
    });

    EXPECT_EQ(dialog.Execute(), IDOK);

    EXPECT_STREQ(transfer.daysAhead, "123456789");
    EXPECT_EQ(std::strlen(transfer.lifeSource), 255u);
}

TEST_F(ConfDialogTest, OkClosesWhateverTheTextsSay)
{
    TConfTransferBuffer transfer;
    TBDialogConf dialog(nullptr, IDD_CONF, &transfer);
    seam.OnDialog([](TDialog& running) {
        for (int id : TransferOrder()) {
            if (EditWidget(running, id) != nullptr) {
                Retype(running, id, "?!");
            }
        }
        return IDOK;
    });

    EXPECT_EQ(dialog.Execute(), IDOK);

    EXPECT_STREQ(transfer.checkHour, "?!");
    EXPECT_STREQ(transfer.maleLife[10], "?!");
    EXPECT_TRUE(seam.Messages().empty());
}

TEST_F(ConfDialogTest, HelpOpensContext258AndLeavesTheDialogOpen)
{
    TConfTransferBuffer transfer;
    TBDialogConf dialog(nullptr, IDD_CONF, &transfer);
    seam.OnDialog([this](TDialog& running) {
        ClickControl(running, IDC_CONFHELP);
        EXPECT_FALSE(running.HasEnded());
        EXPECT_EQ(seam.History().size(), 1u);
        if (seam.History().empty()) {
            return IDCANCEL;
        }
        const auto& help = seam.History()[0];
        EXPECT_EQ(help.kind, ScriptedSeam::Shown::Kind::Help);
        EXPECT_EQ(help.caption, "datelark.hlp");
        EXPECT_EQ(help.style, HELP_CONTEXT);
        EXPECT_EQ(help.helpData, 258u);
        return IDCANCEL;
    });

    EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

const int32_t kToday = DayOf(2024, 6, 12);

// 2024-06-12 at a time of day on a UTC clock.
int64_t Moment(int hour, int minute, int second)
{
    return (int64_t{kToday} - kUnixEpochDay) * 86'400 + hour * 3'600 + minute * 60 + second;
}

// The Configure command of the main dialog.
class ConfigureFixture : public MainDialogTest
{
protected:
    BookSettings Settings() const
    {
        BookSettings settings;
        main->Book().GetSettings(settings);
        return settings;
    }

    // Runs Configure; step acts on the running dialog and returns the button it presses.
    void Configure(ScriptedSeam::DialogStep step)
    {
        seam.OnDialog(std::move(step));
        main->Respond({WindowEvent::Kind::Command, CM_CONFIGURE});
    }

    // What the dialog shows when it opens next.
    std::vector<std::string> ShownNextTime()
    {
        std::vector<std::string> shown;
        Configure([&shown](TDialog& running) {
            for (int id : TransferOrder()) {
                if (QLineEdit* edit = EditWidget(running, id)) {
                    shown.push_back(edit->text().toStdString());
                } else if (QCheckBox* check = CheckWidget(running, id)) {
                    shown.push_back(check->isChecked() ? "on" : "off");
                }
            }
            return IDCANCEL;
        });
        return shown;
    }

    FixedClock clock{Moment(9, 0, 0)};
    ScopedClock installed{clock};
};

// In the "C" locale and in a German one, whose decimal separator is a comma, while the window
// speaks English: the texts and the stored values must be the same in both.
class ConfigureTest : public ConfigureFixture, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        if (std::setlocale(LC_ALL, GetParam()) == nullptr) {
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
        }
        OpenWindow("");
    }
    void TearDown() override
    {
        MainDialogTest::TearDown();
        std::setlocale(LC_ALL, "C");
    }
};

TEST_P(ConfigureTest, ShowsTheDefaultsOfANewBook)
{
    const std::vector<std::string> expected = {
        "on",
        "on",
        "on",
        "01",
        "12",
        "00", // notify
        "off",
        "on",
        "on",
        "on",
        "on",
        "on",
        "off", // weekdays
        "79.7",
        "80.5",
        "80.7",
        "80.9",
        "81.2",
        "81.9",
        "83.7",
        "85.4",
        "88.9",
        "94.5",
        "100.8", // female
        "73",
        "73.9",
        "74.4",
        "74.9",
        "75.5",
        "76.5",
        "78.4",
        "81.8",
        "86.9",
        "93.7",
        "100.8", // male
        "Statistics Canada, 1986",
    };

    EXPECT_EQ(ShownNextTime(), expected);
    EXPECT_EQ(main->Book().IsModified(), 0);
}

struct Typed
{
    const char* name;
    int id;
    const char* text;
    double (*stored)(const BookSettings&);
    double value;
    const char* shownNextTime;
};

const Typed kTyped[] = {
    // clang-format off
    {"DaysWithATrailingLetter", IDC_DAYSAHEAD, "7x",
     [](const BookSettings& s) { return static_cast<double>(s.daysAhead); }, 7, "07"},
    {"DaysLeftEmpty", IDC_DAYSAHEAD, "",
     [](const BookSettings& s) { return static_cast<double>(s.daysAhead); }, 0, "00"},
    {"DaysMinusOne", IDC_DAYSAHEAD, "-1",
     [](const BookSettings& s) { return static_cast<double>(s.daysAhead); }, 65535, "-01"},
    {"MinuteBeyond16Bits", IDC_CHECKMINUTE, "70000",
     [](const BookSettings& s) { return static_cast<double>(s.checkMinute); }, 4464, "4464"},
    {"HourOutsideTheDay", IDC_CHECKHOUR, "25",
     [](const BookSettings& s) { return static_cast<double>(s.checkHour); }, 25, "25"},
    {"TableValueThatIsNoNumber", IDC_FEMALELIFE, "abc",
     [](const BookSettings& s) { return static_cast<double>(s.femaleLife.age[0]); }, 0, "0"},
    {"TableValueWithAnExponent", IDC_MALELIFE + 10, "1e3",
     [](const BookSettings& s) { return static_cast<double>(s.maleLife.age[10]); }, 1000, "1000"},
    {"TableValueWithADecimalPoint", IDC_FEMALELIFE + 3, "81.25",
     [](const BookSettings& s) { return static_cast<double>(s.femaleLife.age[3]); }, 81.25, "81.25"},
    {"TableValueWithAComma", IDC_FEMALELIFE + 3, "81,25",
     [](const BookSettings& s) { return static_cast<double>(s.femaleLife.age[3]); }, 81, "81"},
    {"TableValueTooLongForPercentG", IDC_MALELIFE, "1234567",
     [](const BookSettings& s) { return static_cast<double>(s.maleLife.age[0]); }, 1234567, "1234567"},
    // clang-format on
};

TEST_P(ConfigureTest, StoresEachTypedTextAsItsNumberAndShowsThatNumberNextTime)
{
    for (const Typed& typed : kTyped) {
        Configure([&typed](TDialog& running) {
            Retype(running, typed.id, typed.text);
            return IDOK;
        });

        EXPECT_EQ(typed.stored(Settings()), typed.value) << typed.name;
        const std::vector<int> order = TransferOrder();
        const size_t index =
            static_cast<size_t>(std::find(order.begin(), order.end(), typed.id) - order.begin());
        EXPECT_EQ(ShownNextTime().at(index), typed.shownNextTime) << typed.name;
    }
    EXPECT_EQ(main->Book().IsModified(), 1);
}

TEST_P(ConfigureTest, AllWeekdaysClearedAreStoredAsSevenZeros)
{
    Configure([](TDialog& running) {
        for (int id = IDC_SUNDAYS; id >= IDC_SATURDAYS; --id) {
            if (CheckWidget(running, id)->isChecked()) {
                ClickControl(running, id);
            }
        }
        return IDOK;
    });

    const BookSettings settings = Settings();
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(settings.notifyOnDay[day], 0) << day;
    }
    EXPECT_EQ(settings.notifyCurrent, 1);
}

TEST_P(ConfigureTest, CancelAfterChangesLeavesTheBookItsFlagAndTheScheduleAlone)
{
    clock.Set(Moment(12, 0, 1));
    seam.FireTimers(); // today's pass: the book is empty, nothing is announced
    ASSERT_EQ(main->Checker()->LastCheck().day, kToday);
    const BookSettings before = Settings();

    Configure([](TDialog& running) {
        Retype(running, IDC_DAYSAHEAD, "9");
        Retype(running, IDC_FEMALELIFE, "1");
        ClickControl(running, IDC_NOTIFYCURRENT);
        return IDCANCEL;
    });

    const BookSettings after = Settings();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
    EXPECT_EQ(main->Book().IsModified(), 0);
    EXPECT_EQ(main->Checker()->LastCheck().day, kToday);
}

TEST_P(ConfigureTest, OkAfterTheDaysPassLetsTheNextTickRunItAgain)
{
    BdayEntry entry;
    SetFieldText(entry.firstName, "Ann");
    SetFieldText(entry.lastName, "Example");
    entry.date = {1980, 6, 13, 0, 0, 0, 0}; // tomorrow: due with one day's notice
    entry.stamp.SetFromFields(entry.date);
    main->Book().StoreEntry(6, entry);
    clock.Set(Moment(12, 0, 1));
    seam.OnDialog([](TDialog&) { return IDCANCEL; }); // today's announcement
    seam.FireTimers();
    ASSERT_EQ(main->Checker()->LastCheck().day, kToday);

    Configure([](TDialog&) { return IDOK; }); // no change, still stored

    EXPECT_EQ(main->Checker()->LastCheck().day, 0);
    int announcements = 0;
    seam.OnDialog([&announcements](TDialog& announcement) {
        announcements += announcement.GetWindowText() == "Datelark - Upcoming Event!" ? 1 : 0;
        return IDCANCEL;
    });
    clock.Set(Moment(12, 0, 2));
    seam.FireTimers();
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(main->Checker()->LastCheck().day, kToday);
}

// Where the window speaks German: a table value shows with a decimal comma, and is read back
// typed with a comma or a point.
class GermanConfigureTest : public ConfigureFixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(StartSessionIn("de_DE.UTF-8"), "de");
        MainDialogTest::SetUp();
        OpenWindow("");
    }
    void TearDown() override
    {
        MainDialogTest::TearDown();
        setenv("LANG", "C.UTF-8", 1);
        InstallTranslations();
    }
};

TEST_F(GermanConfigureTest, ShowsTheTablesWithADecimalComma)
{
    const std::vector<std::string> shown = ShownNextTime();
    const std::vector<std::string> female(shown.begin() + 13, shown.begin() + 24);
    const std::vector<std::string> male(shown.begin() + 24, shown.begin() + 35);
    EXPECT_EQ(female, (std::vector<std::string>{"79,7", "80,5", "80,7", "80,9", "81,2", "81,9",
                                                "83,7", "85,4", "88,9", "94,5", "100,8"}));
    EXPECT_EQ(male, (std::vector<std::string>{"73", "73,9", "74,4", "74,9", "75,5", "76,5", "78,4",
                                              "81,8", "86,9", "93,7", "100,8"}));
}

TEST_F(GermanConfigureTest, ReadsATableValueTypedWithACommaOrAPoint)
{
    struct Case
    {
        const char* name;
        const char* text;
        float stored;
        const char* shownNextTime;
    };
    const Case kCases[] = {
        // clang-format off
        {"comma",                      "81,25",   81.25f, "81,25"},
        {"point",                      "81.25",   81.25f, "81,25"},
        {"comma and an exponent",      "8,125e1", 81.25f, "81,25"},
        {"no whole digits",            ",5",      0.5f,   "0,5"},
        {"a word after it",            "81,25 J", 81.25f, "81,25"},
        {"a second separator ends it", "81,2,5",  81.2f,  "81,2"},
        {"no number at all",           "abc",     0.0f,   "0"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        Configure([&c](TDialog& running) {
            Retype(running, IDC_FEMALELIFE + 3, c.text);
            return IDOK;
        });

        EXPECT_EQ(Settings().femaleLife.age[3], c.stored) << c.name;
        EXPECT_EQ(ShownNextTime().at(13 + 3), c.shownNextTime) << c.name;
    }
    EXPECT_TRUE(seam.Messages().empty());
}

// The book holds floats, not texts: typed in German, it stores the bytes English stores.
TEST_F(GermanConfigureTest, TheDefaultsRetypedWithACommaAndAPointStoreTheBytesOfANewBook)
{
    Configure([](TDialog& running) {
        Retype(running, IDC_FEMALELIFE, "79,7");
        Retype(running, IDC_MALELIFE + 1, "73.9");
        return IDOK;
    });

    EXPECT_EQ(main->Book().IsModified(), 1);
    EXPECT_TRUE(main->Book().Bytes() == BdayDoc().Bytes());
}

INSTANTIATE_TEST_SUITE_P(Locales, ConfigureTest, testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& row) {
                             return std::string(row.param) == "C" ? "C" : "German";
                         });

} // namespace
