// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogEdit.h"

#include "dialogs/MessageOwners.h"
#include "dialogs/TEditTransferBuffer.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

template <class Control> Control& ControlOf(TDialog& dialog, int id)
{
    auto* control = dynamic_cast<Control*>(dialog.ChildWithId(id));
    if (control == nullptr) {
        throw std::runtime_error("no such control " + std::to_string(id));
    }
    return *control;
}

TEdit& Edit(TDialog& dialog, int id)
{
    return ControlOf<TEdit>(dialog, id);
}

unsigned Check(TDialog& dialog, int id)
{
    return ControlOf<TRadioButton>(dialog, id).GetCheck();
}

// The texts of 201, 202, 203 and 206, and whether 210, 211 and 212 are enabled.
struct Labels
{
    std::vector<std::string> texts;
    std::vector<bool> sexEnabled;
    bool operator==(const Labels&) const = default;
};

Labels LabelsOf(TDialog& dialog)
{
    Labels labels;
    for (const int id : {IDC_NAMEHEADING, IDC_FIRSTLABEL, IDC_LASTLABEL, IDC_DATEHEADING}) {
        labels.texts.push_back(dialog.ChildWithId(id)->GetWindowText());
    }
    for (const int id : {IDC_SEXLABEL, IDC_FEMALE, IDC_MALE}) {
        labels.sexEnabled.push_back(dialog.ChildWithId(id)->IsWindowEnabled());
    }
    return labels;
}

const Labels kPersonLabels{{"Name", "First", "Last", "Birth Date"}, {true, true, true}};
const Labels kAnniversaryLabels{{"Anniversary", "Specific", "General", "Anniversary Date"},
                                {false, false, false}};

// Every field of a record in one readable line, so that two records compare in one check.
std::string Snapshot(const TEditTransferBuffer& record)
{
    std::string text;
    for (const std::string_view field :
         {FieldText(record.firstName), FieldText(record.lastName), FieldText(record.dayText),
          FieldText(record.yearText), FieldText(record.notes)}) {
        text += "[" + std::string(field) + "]";
    }
    for (const std::string& month : record.monthList.GetStrings()) {
        text += month + ",";
    }
    text += " selected " + std::to_string(record.monthList.GetSelIndex());
    for (const uint16_t word : {record.female, record.male, record.isCurrent, record.isHistorical,
                                record.isAnniversary}) {
        text += " " + std::to_string(word);
    }
    return text;
}

class TBDialogEditTest : public OwnerSeamTest
{
protected:
    TBDialogEditTest() { record.SetDefaults(); }

    // Runs the editor over the record; step acts on it while it runs.
    int Run(ScriptedSeam::DialogStep step)
    {
        seam.OnDialog(std::move(step));
        TBDialogEdit editor(nullptr, IDD_EDIT, &record);
        return editor.Execute();
    }

    // Presses OK; when the editor refuses to close, Cancel ends the run.
    static int PressOkOrElseCancel(TDialog& dialog)
    {
        ClickControl(dialog, IDOK);
        return dialog.HasEnded() ? 0 : IDCANCEL;
    }

    TEditTransferBuffer record;
};

} // namespace

TEST(TEditTransferBuffer, DefaultsAreANewEntry)
{
    TEditTransferBuffer record;
    EXPECT_TRUE(record.monthList.GetStrings().empty());
    record.SetDefaults();
    record.SetDefaults(); // the month names are loaded afresh, not appended
    EXPECT_EQ(Snapshot(record), "[][][01][1900][]January,February,March,April,May,June,July,"
                                "August,September,October,November,December, selected 0 1 0 1 0 0");
}

TEST_F(TBDialogEditTest, ShowsAFreshRecordWithThePersonLabels)
{
    Run([](TDialog& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Datelark - Information Edit");
        EXPECT_EQ(Edit(dialog, IDC_FIRSTNAME).GetWindowText(), "");
        EXPECT_EQ(Edit(dialog, IDC_LASTNAME).GetWindowText(), "");
        EXPECT_EQ(Edit(dialog, IDC_DAY).GetWindowText(), "01");
        auto& month = ControlOf<TComboBox>(dialog, IDC_MONTH);
        EXPECT_EQ(month.GetCount(), 12);
        EXPECT_EQ(month.GetSelIndex(), 0);
        EXPECT_EQ(month.GetString(0), "January");
        EXPECT_EQ(month.GetString(11), "December");
        EXPECT_EQ(Edit(dialog, IDC_YEAR).GetWindowText(), "1900");
        EXPECT_EQ(Edit(dialog, IDC_NOTES).GetWindowText(), "");
        const unsigned expected[] = {1, 0, 1, 0, 0};
        for (int id = IDC_FEMALE; id <= IDC_ANNIVERSARY; ++id) {
            EXPECT_EQ(Check(dialog, id), expected[id - IDC_FEMALE]) << "button " << id;
        }
        EXPECT_EQ(LabelsOf(dialog), kPersonLabels);
        return IDCANCEL;
    });
}

TEST_F(TBDialogEditTest, OpensAnAnniversaryWithItsLabelsAndTheSexControlsGreyedWithTheirMarks)
{
    record.female = 0;
    record.male = 1;
    record.isCurrent = 0;
    record.isAnniversary = 1;
    const std::string before = Snapshot(record);
    const int result = Run([](TDialog& dialog) {
        EXPECT_EQ(LabelsOf(dialog), kAnniversaryLabels);
        EXPECT_EQ(Check(dialog, IDC_FEMALE), BF_UNCHECKED);
        EXPECT_EQ(Check(dialog, IDC_MALE), BF_CHECKED);
        return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Snapshot(record), before); // the greyed sex travels back as it was
}

TEST_F(TBDialogEditTest, RelabelsForTheKindClickedAndKeepsTheSexMarks)
{
    Run([](TDialog& dialog) {
        ClickControl(dialog, IDC_MALE);
        ClickControl(dialog, IDC_ANNIVERSARY);
        EXPECT_EQ(LabelsOf(dialog), kAnniversaryLabels);
        EXPECT_EQ(Check(dialog, IDC_MALE), BF_CHECKED);
        ClickControl(dialog, IDC_CURRENT);
        EXPECT_EQ(LabelsOf(dialog), kPersonLabels);
        EXPECT_EQ(Check(dialog, IDC_MALE), BF_CHECKED);
        ClickControl(dialog, IDC_ANNIVERSARY);
        ClickControl(dialog, IDC_HISTORICAL);
        EXPECT_EQ(LabelsOf(dialog), kPersonLabels);
        ClickControl(dialog, IDC_CURRENT);
        EXPECT_EQ(LabelsOf(dialog), kPersonLabels);
        ClickControl(dialog, IDC_HISTORICAL);
        return IDOK;
    });
    EXPECT_EQ(record.female, 0);
    EXPECT_EQ(record.male, 1);
    EXPECT_EQ(record.isCurrent, 0);
    EXPECT_EQ(record.isHistorical, 1);
    EXPECT_EQ(record.isAnniversary, 0);
}

TEST_F(TBDialogEditTest, ChecksTheDateBeforeOkCloses)
{
    struct Case
    {
        const char* name;
        const char* year;
        int monthIndex;
        const char* day;
        std::vector<std::string> messages; // none: the date is accepted
    };
    const Case kCases[] = {
        // clang-format off
        {"year above the range", "4001",  0, "1",  {"The year 4001 is not in the allowed range of -4000 to 4000",
                                                    " 4001.01.01 is not a valid date."}},
        {"year below the range", "-4001", 0, "1",  {"The year -4001 is not in the allowed range of -4000 to 4000",
                                                    "-4001.01.01 is not a valid date."}},
        {"lowest year",          "-4000", 0, "1",  {}},
        {"highest year",         "4000", 11, "31", {}},
        {"negative year padded", "-44",   2, "45", {"-0044.03.45 is not a valid date."}},
        {"day 0",                "1900",  0, "0",  {" 1900.01.00 is not a valid date."}},
        {"empty day",            "1900",  0, "",   {" 1900.01.00 is not a valid date."}},
        {"year of letters",      "abc",   0, "01", {}},
        {"empty year",           "",      0, "01", {}},
        {"blanks and a sign",    " +12",  0, "1",  {}},
        {"digits then letters",  "19x5",  0, "1",  {}},
        {"30 February 1999",     "1999",  1, "30", {" 1999.02.30 is not a valid date."}},
        {"29 February 1996",     "1996",  1, "29", {}},
        {"29 February 1997",     "1997",  1, "29", {" 1997.02.29 is not a valid date."}},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        record.SetDefaults();
        const std::string before = Snapshot(record);
        seam.ClearHistory();
        for (size_t i = 0; i < c.messages.size(); ++i) {
            seam.AnswerMessage(IDOK);
        }
        const int result = Run([&c](TDialog& dialog) {
            Edit(dialog, IDC_YEAR).SetWindowText("");
            Edit(dialog, IDC_YEAR).Type(c.year);
            ControlOf<TComboBox>(dialog, IDC_MONTH).SetSelIndex(c.monthIndex);
            Edit(dialog, IDC_DAY).SetWindowText("");
            Edit(dialog, IDC_DAY).Type(c.day);
            return PressOkOrElseCancel(dialog);
        });

        const auto messages = seam.Messages();
        ASSERT_EQ(messages.size(), c.messages.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].text, c.messages[i]);
            EXPECT_EQ(messages[i].caption, "Datelark - Validation Error");
            EXPECT_EQ(messages[i].style, MB_ICONEXCLAMATION | MB_OK);
        }
        if (c.messages.empty()) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(std::string(record.yearText), c.year);
            EXPECT_EQ(std::string(record.dayText), c.day);
            EXPECT_EQ(record.monthList.GetSelIndex(), c.monthIndex);
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(Snapshot(record), before);
        }
    }
}

TEST_F(TBDialogEditTest, OwnsItsDateMessages)
{
    seam.AnswerMessage(IDOK);
    const TWindow* running = nullptr;
    Run([&running](TDialog& dialog) {
        running = &dialog;
        Edit(dialog, IDC_DAY).SetWindowText("32");
        return PressOkOrElseCancel(dialog);
    });
    ASSERT_EQ(seam.Owners().size(), 1U);
    EXPECT_EQ(seam.Owners()[0], running);
}

TEST_F(TBDialogEditTest, CancelLeavesTheRecordUntouched)
{
    SetFieldText(record.firstName, "Ada");
    SetFieldText(record.notes, "line one\r\nline two");
    const std::string before = Snapshot(record);
    const int result = Run([](TDialog& dialog) {
        Edit(dialog, IDC_FIRSTNAME).Type("line");
        Edit(dialog, IDC_LASTNAME).Type("Lovelace");
        Edit(dialog, IDC_DAY).SetWindowText("10");
        ControlOf<TComboBox>(dialog, IDC_MONTH).SetSelIndex(11);
        Edit(dialog, IDC_YEAR).SetWindowText("1815");
        ClickControl(dialog, IDC_MALE);
        ClickControl(dialog, IDC_HISTORICAL);
        Edit(dialog, IDC_NOTES).Type("\nthree");
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Snapshot(record), before);
}

TEST_F(TBDialogEditTest, TakesOnlyWhatItsFieldsHold)
{
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Run([&letters](TDialog& dialog) {
        EXPECT_EQ(Edit(dialog, IDC_FIRSTNAME).Type(letters), letters.substr(0, 19));
        EXPECT_EQ(Edit(dialog, IDC_LASTNAME).Type(letters), letters.substr(0, 19));
        Edit(dialog, IDC_DAY).SetWindowText("");
        EXPECT_EQ(Edit(dialog, IDC_DAY).Type("123"), "12");
        Edit(dialog, IDC_YEAR).SetWindowText("");
        EXPECT_EQ(Edit(dialog, IDC_YEAR).Type("-40001"), "-4000");
        TEdit& notes = Edit(dialog, IDC_NOTES);
        EXPECT_EQ(notes.Type("Zoë 漢字 😀"), "Zo\xEB  ");
        notes.Type(std::string(248, 'n'));
        EXPECT_EQ(notes.Type("\nxyz").size(), 255U); // 253 and the two of CR LF
        return IDOK;
    });
    EXPECT_EQ(std::string(record.firstName), letters.substr(0, 19));
    EXPECT_EQ(std::string(record.lastName), letters.substr(0, 19));
    EXPECT_EQ(std::string(record.dayText), "12");
    EXPECT_EQ(std::string(record.yearText), "-4000");
    EXPECT_EQ(std::string(record.notes), "Zo\xEB  " + std::string(248, 'n') + "\r\n");
}

TEST_F(TBDialogEditTest, HelpOpensTheEditorTopic)
{
    Run([](TDialog& dialog) {
        ClickControl(dialog, IDC_EDITHELP);
        return IDCANCEL;
    });
    ASSERT_FALSE(seam.History().empty());
    const ScriptedSeam::Shown& help = seam.History().front();
    EXPECT_EQ(help.kind, ScriptedSeam::Shown::Kind::Help);
    EXPECT_EQ(help.caption, "datelark.hlp");
    EXPECT_EQ(help.style, HELP_CONTEXT);
    EXPECT_EQ(help.helpData, 259U);
}
