// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TEdit.h"

#include "framework/TDialog.h"
#include "framework/qt/WindowImpl.h"
#include "support/TestResources.h"
#include "text/Cp1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

namespace {

// The editor template offers a single-line edit and a multi-line one; a bare dialog over it
// holds just the edits under test.
struct EditorEdits
{
    EditorEdits()
    {
        line = new TEdit(&dialog, kFirstEdit, 20);
        notes = new TEdit(&dialog, kNotesEdit, 256);
        line->Bind(name);
        notes->Bind(text);
    }

    void Create() { dialog.Create(); }

    TDialog dialog{nullptr, kEditDialog};
    char name[20] = {};
    char text[256] = {};
    TEdit* line;
    TEdit* notes;
};

std::string Utf8(const std::string& ansi)
{
    return Cp1252ToUtf8(ansi);
}

QPlainTextEdit& NotesWidget(const EditorEdits& edits)
{
    return *qobject_cast<QPlainTextEdit*>(framework::WidgetOf(edits.notes));
}

} // namespace

TEST(TEdit, TakesAtMostOneCharacterLessThanItsTextLength)
{
    EditorEdits edits;
    edits.Create();
    EXPECT_EQ(edits.line->Type("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(edits.line->Type("T"), "ABCDEFGHIJKLMNOPQRS");
}

TEST(TEdit, LeavesOutWhatTheCodePageLacksAndKeepsTheRest)
{
    EditorEdits edits;
    edits.Create();
    EXPECT_EQ(Utf8(edits.line->Type("Zoë 漢字 😀")), "Zoë  ");
    EXPECT_EQ(Utf8(edits.line->Type("€ß\t\n")), "Zoë  €ß");
    EXPECT_EQ(Utf8(edits.notes->Type("Ünïcødé ✓ 😀\tok")), "Ünïcødé  \tok");
}

TEST(TEdit, InsertingIntoAFullLineKeepsWhatWasThere)
{
    EditorEdits edits;
    edits.Create();
    edits.line->Type("abcdefghijklmnopqrs");
    auto* widget = qobject_cast<QLineEdit*>(framework::WidgetOf(edits.line));
    widget->setCursorPosition(5);
    widget->insert("XYZ");
    EXPECT_EQ(edits.line->GetWindowText(), "abcdefghijklmnopqrs");
    EXPECT_EQ(widget->cursorPosition(), 5);
}

TEST(TEdit, CountsALineBreakOfAMultiLineEditAsTwoCharacters)
{
    EditorEdits edits;
    edits.Create();
    edits.notes->Type(std::string(253, 'a'));
    EXPECT_EQ(edits.notes->Type("\n"), std::string(253, 'a') + "\r\n");
    EXPECT_EQ(edits.notes->Type("b"), std::string(253, 'a') + "\r\n");

    EditorEdits oneShort;
    oneShort.Create();
    oneShort.notes->Type(std::string(254, 'a'));
    EXPECT_EQ(oneShort.notes->Type("\nb"), std::string(254, 'a'));
}

TEST(TEdit, PasteIntoAMultiLineEditKeepsThePartThatFits)
{
    EditorEdits edits;
    edits.Create();
    edits.notes->Type(std::string(250, 'a'));
    EXPECT_EQ(edits.notes->Type("1\n2\n3\n4"), std::string(250, 'a') + "1\r\n2");
}

TEST(TEdit, UndoCannotBringBackARefusedCharacter)
{
    EditorEdits edits;
    edits.Create();
    edits.notes->Type("first");
    edits.notes->Type(" 漢second");
    NotesWidget(edits).undo();
    EXPECT_EQ(edits.notes->GetWindowText(), "first second");
    NotesWidget(edits).redo();
    EXPECT_EQ(edits.notes->GetWindowText(), "first second");
}

TEST(TEdit, TransfersLineBreaksAsCrLfBothWays)
{
    EditorEdits edits;
    SetFieldText(edits.text, "one\r\ntwo\r\n\r\nfour\xA0!");
    edits.Create();
    EXPECT_EQ(NotesWidget(edits).document()->blockCount(), 4);
    edits.notes->Type("\nfive");
    edits.dialog.TransferData(TransferDirection::GetData);
    EXPECT_EQ(std::string(edits.text), "one\r\ntwo\r\n\r\nfour\xA0!\r\nfive");
}

TEST(TEdit, TransfersANameThatFillsItsFieldWithoutTerminator)
{
    EditorEdits edits;
    for (char& c : edits.name) {
        c = 'n';
    }
    edits.Create();
    EXPECT_EQ(edits.line->GetWindowText(), std::string(19, 'n'));
    edits.dialog.TransferData(TransferDirection::GetData);
    EXPECT_EQ(std::string(edits.name), std::string(19, 'n'));
}

TEST(TEdit, SettingTooLongATextCutsItToWhatTheEditTakes)
{
    EditorEdits edits;
    edits.Create();
    edits.line->SetWindowText(std::string(30, 'x').c_str());
    edits.notes->SetWindowText((std::string(254, 'y') + "\r\nz").c_str());
    EXPECT_EQ(edits.line->GetWindowText(), std::string(19, 'x'));
    EXPECT_EQ(edits.notes->GetWindowText(), std::string(254, 'y'));
}

TEST(TEdit, KnowsWhetherItIsMultiLine)
{
    EditorEdits edits;
    edits.Create();
    EXPECT_FALSE(edits.line->IsMultiLine());
    EXPECT_TRUE(edits.notes->IsMultiLine());
}

TEST(TEditDeathTest, StopsTheProgramWhenTheBoundFieldHasAnotherWidth)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TDialog dialog(nullptr, kEditDialog);
            char tooWide[21] = {};
            (new TEdit(&dialog, kFirstEdit, 20))->Bind(tooWide);
            dialog.Create();
        },
        "edit 302 has a buffer of 20 bytes but is bound to a field of 21");
}
