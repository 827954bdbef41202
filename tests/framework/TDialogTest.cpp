// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TDialog.h"
#include "framework/DialogTemplate.h"
#include "framework/TStatic.h"
#include "framework/WinTypes.h"
#include "framework/qt/DialogUnits.h"
#include "framework/qt/WindowImpl.h"
#include "support/LayoutProbe.h"
#include "support/SeamFixture.h"
#include "support/TestResources.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

#include <set>

namespace {

// A modal dialog over the form template, with a close check that can be told to refuse.
class ProbeDialog : public TDialog
{
public:
    explicit ProbeDialog(TWindow* parent) : TDialog(parent, kFormDialog)
    {
        version = new TStatic(this, kFormText, 256);
    }
    bool CanClose() override
    {
        ++canCloseCalls;
        return allowClose;
    }

    TStatic* version;
    int canCloseCalls = 0;
    bool allowClose = true;
};

class ListTemplateDialog : public TDialog
{
public:
    ListTemplateDialog() : TDialog(nullptr, kListDialog) {}
};

// The editor template, whose Help button counts its clicks.
class HelpButtonDialog : public TDialog
{
public:
    HelpButtonDialog() : TDialog(nullptr, kEditDialog) {}
    bool Respond(const WindowEvent& event) override
    {
        if (event.kind == WindowEvent::Kind::Notify && event.id == kHelpButton &&
            event.code == BN_CLICKED) {
            ++helpClicks;
            return true;
        }
        return TDialog::Respond(event);
    }

    int helpClicks = 0;
};

using TDialogTest = SeamTest;

TEST_F(TDialogTest, PlacesControlsFromDialogUnitsByTheFontsBaseUnits)
{
    ListTemplateDialog dialog;
    dialog.Create();
    QWidget* window = framework::WidgetOf(&dialog);
    const framework::BaseUnits base = framework::BaseUnitsOf(window->font());

    EXPECT_EQ(QFontInfo(window->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_GT(base.x, 3);
    EXPECT_GT(base.y, 8);
    EXPECT_EQ(window->size(), QSize(282 * base.x / 4, 153 * base.y / 8));
    QWidget* list = window->findChild<QListWidget*>(QStringLiteral("ctl%1").arg(kListBox));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->geometry(),
              QRect(7 * base.x / 4, 17 * base.y / 8, 169 * base.x / 4, 113 * base.y / 8));
    auto* quit = window->findChild<QPushButton*>(QStringLiteral("ctl%1").arg(kQuitButton));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(quit->geometry().topLeft(), QPoint(208 * base.x / 4, 109 * base.y / 8));
}

TEST_F(TDialogTest, OkAsksCanCloseBeforeEndingAndCancelDoesNot)
{
    ProbeDialog refusing(nullptr);
    refusing.allowClose = false;
    seam.OnDialog([](TDialog& dialog) {
        ClickControl(dialog, IDOK);
        EXPECT_FALSE(dialog.HasEnded());
        return IDCANCEL;
    });
    EXPECT_EQ(refusing.Execute(), IDCANCEL);
    EXPECT_EQ(refusing.canCloseCalls, 1);

    ProbeDialog agreeing(nullptr);
    seam.OnDialog([](TDialog&) { return IDOK; });
    EXPECT_EQ(agreeing.Execute(), IDOK);
    EXPECT_EQ(agreeing.canCloseCalls, 1);
    EXPECT_FALSE(agreeing.IsWindow());
}

TEST_F(TDialogTest, StaticsCutTheirTextToTheirLength)
{
    ProbeDialog dialog(nullptr);
    TStatic* shortStatic = new TStatic(&dialog, kNoteText, 6);
    seam.OnDialog([&](TDialog&) {
        shortStatic->SetText("Datelark");
        auto* label = qobject_cast<QLabel*>(framework::WidgetOf(shortStatic));
        EXPECT_EQ(label->text(), QStringLiteral("Datel"));
        return IDCANCEL;
    });
    dialog.Execute();
}

TEST_F(TDialogTest, StaticsShowMarkupAsTheTextItIs)
{
    ProbeDialog dialog(nullptr);
    seam.OnDialog([&](TDialog&) {
        dialog.version->SetText("<b>Ann</b> & Bob");
        auto* label = qobject_cast<QLabel*>(framework::WidgetOf(dialog.version));
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), QStringLiteral("<b>Ann</b> & Bob"));
        return IDCANCEL;
    });
    dialog.Execute();
}

// A text too long for its static grows it down; what lies below moves down as far, the frames
// around it stretch, and the dialog grows; a shorter text gives the room back.
TEST_F(TDialogTest, AStaticGrowsDownAndMakesRoomBelowRatherThanCutItsLastLine)
{
    ProbeDialog dialog(nullptr);
    seam.OnDialog([&](TDialog& running) {
        QWidget* window = framework::WidgetOf(&running);
        auto* label = qobject_cast<QLabel*>(framework::WidgetOf(dialog.version));
        QWidget* group = window->findChild<QWidget*>(QStringLiteral("ctl%1").arg(kFormGroup));
        QWidget* ok = window->findChild<QWidget*>(QStringLiteral("ctl%1").arg(IDOK));
        const QRect before[] = {label->geometry(), group->geometry(), ok->geometry(),
                                window->rect()};

        dialog.version->SetText("one\ntwo\nthree\nfour\nfive\nsix");
        const QFontMetrics metrics(label->font());
        const int lineBox = metrics.boundingRect(QStringLiteral("X")).height();
        EXPECT_GE(label->height(), 5 * lineBox + metrics.height());
        const int grown = label->height() - before[0].height();
        EXPECT_GT(grown, 0);
        EXPECT_LE(label->geometry().bottom(), group->geometry().bottom());
        EXPECT_GT(group->height(), before[1].height());
        EXPECT_GT(ok->y(), before[2].y());
        EXPECT_EQ(window->height() - before[3].height(), ok->y() - before[2].y());
        EXPECT_EQ(ok->size(), before[2].size());

        dialog.version->SetText("one");
        EXPECT_EQ(label->geometry(), before[0]);
        EXPECT_EQ(group->geometry(), before[1]);
        EXPECT_EQ(ok->geometry(), before[2]);
        EXPECT_EQ(window->rect(), before[3]);
        return IDCANCEL;
    });
    dialog.Execute();
}

// The status line takes a new text every second. One that fits the static's place changes no
// layout and lays nothing out again; one that does not fit grows the dialog, and the next that
// fits gives the room back.
TEST_F(TDialogTest, ANewTextLaysTheDialogOutAgainOnlyWhereItCanChangeTheLayout)
{
    ListTemplateDialog dialog;
    auto* status = new TStatic(&dialog, kStatusLine, 256);
    dialog.Create();
    QWidget* window = framework::WidgetOf(&dialog);
    auto* probe = new LayoutProbe(*window, QRect(0, 0, 12, 40)); // the corner above the list
    const QWidget* label = framework::WidgetOf(status);
    const QRect placed = label->geometry();
    const QSize size = window->size();
    const struct
    {
        const char* text;
        bool laysOut;
        bool grown;
    } steps[] = {
        {"Next check in 02:59:59.", false, false},
        {"Next check in 02:59:58.", false, false},
        {"Next check in 02:59:57.\nOne more line\nand another", true, true},
        {"Next check in 02:59:56.", true, false},
        {"Next check in 02:59:55.", false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        probe->measured = 0;
        status->SetText(step.text);
        EXPECT_EQ(probe->measured > 0, step.laysOut);
        EXPECT_EQ(label->height() > placed.height(), step.grown);
        EXPECT_EQ(window->size() != size, step.grown);
    }
    EXPECT_EQ(label->geometry(), placed);
}

TEST_F(TDialogTest, ACloseBoxOrEscapeEndsAModalRunAsCancel)
{
    ProbeDialog dialog(nullptr);
    seam.OnDialog([](TDialog& running) {
        qobject_cast<QDialog*>(framework::WidgetOf(&running))->reject();
        return 0;
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(dialog.canCloseCalls, 0);
}

TEST_F(TDialogTest, F1PressesTheHelpButtonOfTheDialogThatHasOne)
{
    HelpButtonDialog withHelp;
    ProbeDialog withoutHelp(nullptr);
    const auto pressF1 = [](TDialog& running) {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(framework::WidgetOf(&running), &f1);
        return IDCANCEL;
    };
    seam.OnDialog(pressF1);
    seam.OnDialog(pressF1);

    withHelp.Execute();
    withoutHelp.Execute();

    EXPECT_EQ(withHelp.helpClicks, 1);
}

// One palette for the grey look: a copy for each window or control would give the style's
// pixmap cache new keys with every dialog, and memory would grow with each one opened.
TEST_F(TDialogTest, EveryGreyDialogAndEachOfItsControlsShareOnePalette)
{
    std::set<qint64> keys;
    size_t widgets = 0;
    for (int run = 0; run < 2; ++run) {
        ProbeDialog dialog(nullptr);
        seam.OnDialog([&](TDialog& running) {
            QWidget* window = framework::WidgetOf(&running);
            keys.insert(window->palette().cacheKey());
            for (const QWidget* control : window->findChildren<QWidget*>()) {
                keys.insert(control->palette().cacheKey());
                ++widgets;
            }
            EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
            return IDCANCEL;
        });
        dialog.Execute();
    }
    EXPECT_GT(widgets, 10u);
    EXPECT_EQ(keys.size(), 1u);
}

using TDialogDeathTest = SeamTest;

TEST_F(TDialogDeathTest, AControlObjectWithoutATemplateControlIsReportedAtSetUp)
{
    ProbeDialog dialog(nullptr);
    new TStatic(&dialog, 9999, 10);
    EXPECT_DEATH(dialog.Create(), "has no control 9999");
}

} // namespace
