// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogStat.h"

#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/EntryKind.h"
#include "book/StatisticsTexts.h"
#include "calendar/Clock.h"
#include "dialogs/MessageOwners.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The control that should show each text: 417, 422, the caption of 421, 418.
struct ShownBy
{
    int id;
    std::string StatisticsTexts::*text;
};
constexpr ShownBy kShownBy[] = {
    {IDC_INFOTEXT, &StatisticsTexts::info},
    {IDC_TODAYTEXT, &StatisticsTexts::today},
    {IDC_NEXTGROUP, &StatisticsTexts::nextCaption},
    {IDC_NEXTTEXT, &StatisticsTexts::next},
};

std::vector<std::string> ShownTexts(TDialog& dialog)
{
    std::vector<std::string> texts;
    for (const ShownBy& control : kShownBy) {
        texts.push_back(dialog.ChildWithId(control.id)->GetWindowText());
    }
    return texts;
}

TEdit& Notes(TDialog& dialog)
{
    return *dynamic_cast<TEdit*>(dialog.ChildWithId(IDC_NOTES));
}

bool SameBytes(const BdayEntry& a, const BdayEntry& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class TBDialogStatTest : public OwnerSeamTest
{
protected:
    TBDialogStatTest()
    {
        BdayDoc book;
        book.GetSettings(settings);
        int64_t seconds = 0;
        ParseLocalMoment("2025-05-05 12:00:00", seconds);
        clock.Set(seconds);
    }

    int Run(BdayEntry& entry, const char* caption, ScriptedSeam::DialogStep step)
    {
        seam.OnDialog(std::move(step));
        TBDialogStat dialog(nullptr, caption, &settings, &entry, IDD_STAT);
        return dialog.Execute();
    }

    static std::vector<std::string> Expected(const StatisticsTexts& texts)
    {
        std::vector<std::string> expected;
        for (const ShownBy& control : kShownBy) {
            expected.push_back(texts.*control.text);
        }
        return expected;
    }

    StatisticsTexts TextsAtTheClock(const BdayEntry& entry) const
    {
        DateStamp now;
        now.SetNow();
        return ComputeStatisticsTexts(entry, settings, now, 2025);
    }

    BookSettings settings;
    FixedClock clock{0};
    ScopedClock installed{clock};
};

} // namespace

TEST_F(TBDialogStatTest, ShowsTheTextsOfTheEntryAtTheMomentItOpens)
{
    struct Case
    {
        const char* name;
        BdayEntry entry;
        const char* nextCaption;
    };
    const Case kCases[] = {
        {"current woman", MakeEntry("Mary", "Major", 2015, 5, 6, 'C'), "Next Birthday..."},
        {"current man", Male(MakeEntry("Max", "Minor", 1931, 12, 24, 'C')), "Next Birthday..."},
        {"historical person", Male(MakeEntry("Julius", "Caesar", -99, 7, 12, 'H')),
         "Next Birthday..."},
        {"anniversary", MakeEntry("Wedding", "Day", 1990, 5, 5, 'A'), "Next Anniversary..."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BdayEntry entry = c.entry;
        const StatisticsTexts expected = TextsAtTheClock(entry);
        ASSERT_EQ(expected.nextCaption, c.nextCaption);
        std::vector<std::string> shown;
        Run(entry, "Statistical Information", [&shown](TDialog& dialog) {
            shown = ShownTexts(dialog);
            return IDCANCEL;
        });
        EXPECT_EQ(shown, Expected(expected));
    }
}

TEST_F(TBDialogStatTest, ShowsTheNextAnniversaryAYearAheadOnTheDayItself)
{
    BdayEntry entry = MakeEntry("Wedding", "Day", 1990, 5, 5, 'A');
    std::string next;
    Run(entry, "Statistical Information", [&next](TDialog& dialog) {
        next = dialog.ChildWithId(IDC_NEXTTEXT)->GetWindowText();
        return IDCANCEL;
    });
    EXPECT_EQ(next, "Will have occurred\n36 years or 13149 days ago.\n");
}

TEST_F(TBDialogStatTest, TakesTheCallersCaptionUpTo99Characters)
{
    BdayEntry entry = MakeEntry("A", "B", 2000, 1, 1, 'C');
    Run(entry, "Statistical Information", [](TDialog&) { return IDCANCEL; });
    const std::string longCaption(120, 'c');
    Run(entry, longCaption.c_str(), [](TDialog&) { return IDCANCEL; });
    ASSERT_EQ(seam.History().size(), 2U);
    EXPECT_EQ(seam.History()[0].text, "Statistical Information");
    EXPECT_EQ(seam.History()[1].text, longCaption.substr(0, 99));
}

TEST_F(TBDialogStatTest, SaysImpossibleEntryTypeAndKeepsThePlaceholdersForAnEntryOfNoKind)
{
    BdayEntry entry = MakeEntry("No", "Kind", 2000, 1, 1, '-');
    seam.AnswerMessage(IDOK);
    const TWindow* running = nullptr;
    std::vector<std::string> shown;
    const int result = Run(entry, "Statistical Information", [&](TDialog& dialog) {
        running = &dialog;
        shown = ShownTexts(dialog);
        Notes(dialog).Type("still kept");
        return IDOK;
    });
    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "Impossible Entry Type");
    EXPECT_EQ(messages[0].caption, "Datelark - Error");
    EXPECT_EQ(messages[0].style, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(seam.Owners()[0], running);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Static information text.", "Today information text.",
                                        "On next birthday...", "Next birthday information text."}));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(FieldText(entry.notes)), "still kept");
}

TEST_F(TBDialogStatTest, CopiesTheEditedNotesIntoTheEntryOnlyOnOk)
{
    BdayEntry entry = MakeEntry("Mary", "Major", 2015, 5, 6, 'C');
    SetFieldText(entry.notes, "books\r\nscarves");
    const BdayEntry before = entry;
    std::string shownNotes;
    const auto editNotes = [&shownNotes](int button) {
        return [&shownNotes, button](TDialog& dialog) {
            shownNotes = Notes(dialog).GetWindowText();
            Notes(dialog).Type("\nno socks");
            return button;
        };
    };

    EXPECT_EQ(Run(entry, "Statistical Information", editNotes(IDCANCEL)), IDCANCEL);
    EXPECT_EQ(shownNotes, "books\r\nscarves");
    EXPECT_TRUE(SameBytes(entry, before));

    EXPECT_EQ(Run(entry, "Statistical Information", editNotes(IDOK)), IDOK);
    EXPECT_EQ(std::string(FieldText(entry.notes)), "books\r\nscarves\r\nno socks");
    BdayEntry notesPutBack = entry;
    std::memcpy(notesPutBack.notes, before.notes, sizeof before.notes);
    EXPECT_TRUE(SameBytes(notesPutBack, before)); // nothing but the notes changed
}

TEST_F(TBDialogStatTest, TakesAtMost255CharactersOfNotes)
{
    BdayEntry entry = MakeEntry("Mary", "Major", 2015, 5, 6, 'C');
    Run(entry, "Statistical Information", [](TDialog& dialog) {
        Notes(dialog).Type(std::string(300, 'n'));
        return IDOK;
    });
    EXPECT_EQ(std::string(FieldText(entry.notes)), std::string(255, 'n'));
}

TEST_F(TBDialogStatTest, HelpOpensTheStatisticsTopic)
{
    BdayEntry entry = MakeEntry("Mary", "Major", 2015, 5, 6, 'C');
    Run(entry, "Statistical Information", [](TDialog& dialog) {
        ClickControl(dialog, IDC_STATHELP);
        return IDCANCEL;
    });
    ASSERT_FALSE(seam.History().empty());
    const ScriptedSeam::Shown& help = seam.History().front();
    EXPECT_EQ(help.kind, ScriptedSeam::Shown::Kind::Help);
    EXPECT_EQ(help.caption, "datelark.hlp");
    EXPECT_EQ(help.style, HELP_CONTEXT);
    EXPECT_EQ(help.helpData, 260U);
}
