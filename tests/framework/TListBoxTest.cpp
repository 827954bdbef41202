// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TListBox.h"
#include "framework/TDialog.h"
#include "framework/WinTypes.h"
#include "framework/qt/WindowImpl.h"
#include "support/LayoutProbe.h"
#include "support/SeamFixture.h"
#include "support/TestResources.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolTip>

#include <cctype>
#include <functional>
#include <string>
#include <string_view>

namespace {

int CaseBlind(std::string_view a, std::string_view b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x - y;
        }
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

class ListDialog : public TDialog
{
public:
    ListDialog() : TDialog(nullptr, kListDialog)
    {
        list = new TListBox(this, kListBox);
        list->SetSortCompare(&CaseBlind);
    }
    bool Respond(const WindowEvent& event) override
    {
        if (event.kind == WindowEvent::Kind::Notify) {
            notified.push_back(event.code);
        }
        return TDialog::Respond(event);
    }

    TListBox* list;
    std::vector<int> notified;
};

using TListBoxTest = SeamTest;

TEST_F(TListBoxTest, ASortedListPutsEachLineAtItsPlaceAfterItsEquals)
{
    ListDialog dialog;
    dialog.Create();
    TListBox& list = *dialog.list;

    EXPECT_EQ(list.AddString("Brown"), 0);
    EXPECT_EQ(list.AddString("adams"), 0);
    EXPECT_EQ(list.AddString("Adams"), 1);
    EXPECT_EQ(list.AddString("young"), 3);
    list.SetItemData(1, 63);

    auto* widget = qobject_cast<QListWidget*>(framework::WidgetOf(&list));
    ASSERT_EQ(widget->count(), 4);
    EXPECT_EQ(widget->item(1)->text(), QStringLiteral("Adams"));
    EXPECT_EQ(list.GetString(2), "Brown");
    EXPECT_EQ(list.GetItemData(1), 63u);
    EXPECT_EQ(list.GetItemData(7), 0u);
}

TEST_F(TListBoxTest, TheUsersSelectionAndDoubleClickReachTheProgram)
{
    ListDialog dialog;
    dialog.Create();
    TListBox& list = *dialog.list;
    list.AddString("one");
    list.AddString("two");
    EXPECT_EQ(list.GetSelIndex(), -1);

    auto* widget = qobject_cast<QListWidget*>(framework::WidgetOf(&list));
    widget->setCurrentRow(1);
    EXPECT_EQ(list.GetSelIndex(), 1);

    list.DoubleClick(0);
    EXPECT_EQ(list.GetSelIndex(), 0);
    EXPECT_EQ(dialog.notified, std::vector<int>{LBN_DBLCLK});

    list.ClearList();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetSelIndex(), -1);
}

} // namespace

// After a rebuild nothing is selected, so nothing may look selected: no line is current, none
// gets the focus frame when the list takes the focus, and Down selects the first line.
TEST_F(TListBoxTest, ARebuiltListShowsNoCurrentLineAndDownSelectsTheFirst)
{
    ListDialog dialog;
    dialog.Create();
    TListBox& list = *dialog.list;
    auto* widget = qobject_cast<QListWidget*>(framework::WidgetOf(&list));
    QWidget* window = framework::WidgetOf(&dialog);
    window->show();
    for (const int previous : {-1, 1}) {
        SCOPED_TRACE(previous);
        list.SetSelIndex(previous);
        list.ClearList();
        for (const char* line : {"Adams", "Brown", "Young"}) {
            list.AddString(line);
        }
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &focus);

        EXPECT_FALSE(widget->currentIndex().isValid());
        EXPECT_EQ(list.GetSelIndex(), -1);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(widget, &down);
        EXPECT_EQ(list.GetSelIndex(), 0);
    }
}

// A line wider than the list's place grows the list to the right, and the dialog with it; lines
// that fit, and a line no wider than the widest, lay nothing out again; emptying the list gives
// the room back.
TEST_F(TListBoxTest, OnlyALineWiderThanAnyBeforeLaysTheDialogOutAgain)
{
    ListDialog dialog;
    dialog.Create();
    TListBox& list = *dialog.list;
    QWidget* window = framework::WidgetOf(&dialog);
    const QWidget* widget = framework::WidgetOf(&list);
    auto* probe = new LayoutProbe(*window, QRect(0, 0, 12, 40)); // the corner above the list
    const QRect placed = widget->geometry();
    const QSize size = window->size();
    const std::string wide(60, 'W');
    const struct
    {
        const char* what;
        std::function<void()> act;
        bool laysOut;
        bool grown;
    } steps[] = {
        {"a line that fits", [&] { list.AddString("Adams, Ann"); }, false, false},
        {"another", [&] { list.AddString("Brown, Bob"); }, false, false},
        {"a line too wide", [&] { list.AddString(wide.c_str()); }, true, true},
        {"a line that fits beside it", [&] { list.AddString("Young, Yves"); }, false, true},
        {"emptied", [&] { list.ClearList(); }, true, false},
        {"a line that fits again", [&] { list.AddString("Adams, Ann"); }, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        probe->measured = 0;
        step.act();
        EXPECT_EQ(probe->measured > 0, step.laysOut);
        EXPECT_EQ(widget->width() > placed.width(), step.grown);
        EXPECT_EQ(window->width() > size.width(), step.grown);
    }
    EXPECT_EQ(widget->geometry(), placed);
    EXPECT_EQ(window->size(), size);
}

// Each line keeps the size measured when it came; the list still puts its lines where a plain
// Qt list of the same lines, font and style puts them, also after it was emptied and a line too
// wide for it made it grow.
TEST_F(TListBoxTest, ItsLinesTakeThePlacesAPlainListGivesThem)
{
    ListDialog dialog;
    dialog.Create();
    TListBox& list = *dialog.list;
    auto* widget = qobject_cast<QListWidget*>(framework::WidgetOf(&list));
    list.AddString("Zeta");
    list.ClearList();
    const std::string lines[] = {"Young, Yves  (Current)", "Adams, Ann", "", "Brown & Lee",
                                 std::string(60, 'W')};
    for (const std::string& line : lines) {
        list.AddString(line.c_str());
    }

    QListWidget plain;
    plain.setFont(widget->font());
    plain.setStyle(widget->style());
    plain.setVerticalScrollBarPolicy(widget->verticalScrollBarPolicy());
    plain.setHorizontalScrollBarPolicy(widget->horizontalScrollBarPolicy());
    plain.resize(widget->size());
    for (int row = 0; row < widget->count(); ++row) {
        plain.addItem(widget->item(row)->text());
    }
    widget->show();
    plain.show();
    ASSERT_EQ(plain.count(), 5);
    for (int row = 0; row < plain.count(); ++row) {
        SCOPED_TRACE(plain.item(row)->text().toStdString());
        EXPECT_EQ(widget->visualItemRect(widget->item(row)), plain.visualItemRect(plain.item(row)));
    }
}

namespace {

// The list's widget drawn as it stands.
QImage Drawn(QWidget& widget)
{
    return widget.grab().toImage();
}

// Whether any pixel of the image's column x, from y0 to y1, has the colour.
bool ColumnHas(const QImage& image, int x, int y0, int y1, QColor colour)
{
    for (int y = y0; y < y1; ++y) {
        if (image.pixelColor(x, y) == colour) {
            return true;
        }
    }
    return false;
}

} // namespace

// Where the keyboard is must show: a rebuilt list has no current line to carry Qt's focus
// frame, so the list draws one over its border while it has the focus and no line is selected.
TEST_F(TListBoxTest, AFocusedListWithoutASelectionDrawsAFrameAroundItself)
{
    ListDialog dialog;
    dialog.Create();
    TListBox& list = *dialog.list;
    auto* widget = qobject_cast<QListWidget*>(framework::WidgetOf(&list));
    QWidget* window = framework::WidgetOf(&dialog);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WaitFor([window] { return window->isActiveWindow(); }));
    for (const char* line : {"Adams", "Brown"}) {
        list.AddString(line);
    }
    const QColor frame = widget->palette().color(QPalette::Highlight);
    // A column through the list's left border, clear of the lines and their highlight.
    const int x = 0;
    const int bottom = widget->height();
    struct Step
    {
        const char* what;
        bool focus;
        int selection;
        bool framed;
    };
    const Step steps[] = {
        // clang-format off
        {"no focus",                  false, -1, false},
        {"focus, no line selected",   true,  -1, true},
        {"focus, a line selected",    true,   1, false},
        {"rebuilt with the focus",    true,  -1, true},
        // clang-format on
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.focus) {
            widget->setFocus();
        } else {
            widget->clearFocus();
        }
        ASSERT_EQ(widget->hasFocus(), step.focus);
        list.SetSelIndex(step.selection);

        const QImage image = Drawn(*widget);

        EXPECT_EQ(ColumnHas(image, x, bottom - 20, bottom - 2, frame), step.framed);
    }
}

// An empty list may say how to fill it: the hint is drawn in it and read with the list, and is
// none of its lines; the first line takes its place.
TEST_F(TListBoxTest, AnEmptyListShowsItsHintWhichIsNoneOfItsLines)
{
    ListDialog dialog;
    dialog.Create();
    TListBox& list = *dialog.list;
    auto* widget = qobject_cast<QListWidget*>(framework::WidgetOf(&list));
    framework::WidgetOf(&dialog)->show();
    const QImage bare = Drawn(*widget);
    list.SetEmptyHint("Press Add to begin.");

    const QImage hinted = Drawn(*widget);

    EXPECT_NE(hinted, bare);
    EXPECT_EQ(widget->count(), 0);
    EXPECT_EQ(widget->accessibleDescription(), QStringLiteral("Press Add to begin."));
    list.AddString("Adams");
    EXPECT_EQ(widget->accessibleDescription(), QString());
    list.ClearList();
    EXPECT_EQ(widget->accessibleDescription(), QStringLiteral("Press Add to begin."));
    EXPECT_EQ(Drawn(*widget), hinted);
}

// A list that keeps its width never lays the dialog out again for a line: a line too long for
// it gives way in the middle, keeps its whole text (which a screen reader reads) and shows it
// whole as its tool tip; a line that fits has none.
TEST_F(TListBoxTest, AListThatKeepsItsWidthCutsALongLineAndShowsItWholeAsItsToolTip)
{
    ListDialog dialog;
    dialog.Create();
    TListBox& list = *dialog.list;
    list.KeepWidth();
    auto* widget = qobject_cast<QListWidget*>(framework::WidgetOf(&list));
    QWidget* window = framework::WidgetOf(&dialog);
    window->show();
    const QSize size = window->size();
    const QRect placed = widget->geometry();
    const std::string wide = "Adams, " + std::string(60, 'W') + "  (Anniversary)";
    list.AddString("Brown, Bob");
    list.AddString(wide.c_str());

    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(widget->geometry(), placed);
    EXPECT_EQ(widget->item(0)->text().toStdString(), wide);
    struct Case
    {
        int row;
        QString tip;
    };
    // The short line first: a tip once shown fades out in its own time.
    for (const Case& c : {Case{1, QString()}, Case{0, QString::fromStdString(wide)}}) {
        const QRect place = widget->visualItemRect(widget->item(c.row));
        ASSERT_LE(place.right(), widget->viewport()->width()) << c.row;
        QHelpEvent hover(QEvent::ToolTip, place.center(),
                         widget->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(widget->viewport(), &hover);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip) << c.row;
    }
}
