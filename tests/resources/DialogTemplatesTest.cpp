// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog, filled with the longest values its fields take, drawn whole: no control lies
// over another (a frame or group box and what it holds aside) and every text has the room it
// needs, by the font's metrics against the control's rectangle.
#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "dialogs/ConfConversions.h"
#include "dialogs/TBDialogAbout.h"
#include "dialogs/TBDialogConf.h"
#include "dialogs/TBDialogEdit.h"
#include "dialogs/TBDialogMissed.h"
#include "dialogs/TBDialogStat.h"
#include "dialogs/TConfTransferBuffer.h"
#include "dialogs/TEditTransferBuffer.h"
#include "framework/DialogTemplate.h"
#include "framework/ModuleResources.h"
#include "framework/TDialog.h"
#include "framework/TListBox.h"
#include "framework/TStatic.h"
#include "framework/Translations.h"
#include "framework/WinTypes.h"
#include "reminder/MissedEvents.h"
#include "resources/ResourceIds.h"
#include "support/SeamFixture.h"
#include "support/SessionLanguage.h"
#include "support/TemplatePlaces.h"
#include "text/Cp1252.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include "framework/qt/DialogUnits.h"
#include "framework/qt/WindowImpl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << "x" << size.height();
}
QT_END_NAMESPACE

namespace {

const std::string kWideName(19, 'W'); // the widest name a name field holds

std::string Describe(const QWidget* widget)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
    } else if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        text = group->title();
    }
    return (widget->metaObject()->className() + (" " + widget->objectName()) + " \"" +
            text.left(40) + "\"")
        .toStdString();
}

bool IsBackdrop(const QWidget* widget)
{
    return qobject_cast<const QGroupBox*>(widget) != nullptr ||
           widget->metaObject() == &QFrame::staticMetaObject;
}

bool IsLine(const QWidget* widget)
{
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return frame != nullptr && widget->metaObject() == &QFrame::staticMetaObject &&
           (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

QString WithoutMnemonic(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

// What the text of each kind of control needs, against what it has.
void CheckTextRoom(const QWidget* widget, std::vector<std::string>& problems)
{
    const QFontMetrics metrics(widget->font());
    const QStyle* style = widget->style();
    const QSize size = widget->size();
    auto problem = [&](const std::string& what) {
        problems.push_back(Describe(widget) + ": " + what);
    };
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (!label->pixmap().isNull()) {
            const QSize icon = label->pixmap().deviceIndependentSize().toSize();
            if (icon.width() > size.width() || icon.height() > size.height()) {
                problem("icon cut");
            }
            return;
        }
        const int width = label->contentsRect().width();
        for (const QString& word :
             label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > width) {
                problem("the word \"" + word.toStdString() + "\" is wider than the text");
            }
        }
        // Each line but the last takes Qt's line box; the last one the font's height.
        const QRect room(0, 0, width, 1 << 20);
        const int lineBox =
            metrics.boundingRect(room, Qt::TextWordWrap, QStringLiteral("X")).height();
        const int lines =
            metrics.boundingRect(room, Qt::TextWordWrap, label->text()).height() / lineBox;
        const int needed = (lines - 1) * lineBox + metrics.height();
        if (needed > label->contentsRect().height()) {
            problem(std::to_string(lines) + " lines need " + std::to_string(needed) +
                    " pixels of height, it has " + std::to_string(size.height()));
        }
        return;
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (metrics.horizontalAdvance(WithoutMnemonic(button->text())) + 2 > room.width() ||
            metrics.height() > room.height()) {
            problem("caption needs more room");
        }
        return;
    }
    if (qobject_cast<const QCheckBox*>(widget) != nullptr ||
        qobject_cast<const QRadioButton*>(widget) != nullptr) {
        // The mark and the caption beside it; the hint's extra room for a focus frame aside.
        const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
        const int mark = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight
                                                  : QStyle::PM_IndicatorHeight);
        const QSize needed(widget->sizeHint().width(), std::max(mark, metrics.height()));
        if (needed.width() > size.width() || needed.height() > size.height()) {
            problem("needs " + std::to_string(needed.width()) + "x" +
                    std::to_string(needed.height()) + ", has " + std::to_string(size.width()) +
                    "x" + std::to_string(size.height()));
        }
        return;
    }
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        if (metrics.horizontalAdvance(group->title()) + 2 * metrics.averageCharWidth() >
            size.width()) {
            problem("title cut");
        }
        return;
    }
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(line);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const QRect text = style->subElementRect(QStyle::SE_LineEditContents, &option, line);
        if (metrics.height() > text.height()) {
            problem("line taller than the edit");
        }
        // Names and the source are scrolled when long; the values the program puts in the
        // numeric fields must show whole.
        const bool scrolls = line->maxLength() > 9;
        if (!scrolls && metrics.horizontalAdvance(line->text()) + 4 > text.width()) {
            problem("value \"" + line->text().toStdString() + "\" cut");
        }
        if (line->cursorPosition() != 0 && !line->hasFocus()) {
            problem("does not show the start of its value");
        }
        return;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const QSize needed = style->sizeFromContents(
                QStyle::CT_ComboBox, &option,
                QSize(metrics.horizontalAdvance(combo->itemText(i)), metrics.height()), combo);
            if (needed.width() > size.width() || needed.height() > size.height()) {
                problem("item \"" + combo->itemText(i).toStdString() + "\" cut");
            }
        }
        return;
    }
    if (auto* list = qobject_cast<const QListWidget*>(widget)) {
        if (list->sizeHintForColumn(0) > list->viewport()->width()) {
            problem("widest line needs " + std::to_string(list->sizeHintForColumn(0)) +
                    " pixels, has " + std::to_string(list->viewport()->width()));
        }
        if (list->horizontalScrollBar()->isVisible()) {
            problem("horizontal scroll bar");
        }
    }
}

// Everything wrong with the drawn dialog: controls outside it, controls over each other, texts
// without the room they need.
std::vector<std::string> LayoutProblems(QWidget& dialog)
{
    dialog.show();
    QCoreApplication::processEvents();
    // The template's controls, those inside a group too, placed in the dialog's coordinates.
    std::vector<QWidget*> controls;
    std::vector<QRect> rects;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->property("dialogPlacement").isValid() && widget->window() == dialog.window() &&
            !widget->isHidden()) {
            controls.push_back(widget);
            rects.push_back(QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()));
        }
    }
    std::vector<std::string> problems;
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect a = rects[i];
        if (!dialog.rect().contains(a)) {
            problems.push_back(Describe(controls[i]) + ": outside the dialog");
        }
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QRect b = rects[j];
            if (!a.intersects(b)) {
                continue;
            }
            const bool aHolds = IsBackdrop(controls[i]) && a.contains(b);
            const bool bHolds = IsBackdrop(controls[j]) && b.contains(a);
            const bool linesMeet = IsLine(controls[i]) && IsLine(controls[j]);
            if (!aHolds && !bHolds && !linesMeet) {
                problems.push_back(Describe(controls[i]) + " overlaps " + Describe(controls[j]));
            }
        }
        CheckTextRoom(controls[i], problems);
    }
    dialog.hide();
    return problems;
}

QWidget& Shown(TWindow& window)
{
    return *framework::WidgetOf(&window);
}

// Runs a modal dialog and collects the problems of its layout while it is open.
QSize TemplateSize(TDialog& dialog)
{
    const DialogTemplate& shape = dialog.Template();
    const QFont font = Shown(dialog).font();
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int baseX = (letters / 26 + 1) / 2;
    return {shape.w * baseX / 4, shape.h * metrics.height() / 8};
}

struct Drawn
{
    std::vector<std::string> problems;
    QSize size;
    QSize templateSize;
};

Drawn DrawModal(ScriptedSeam& seam, TDialog& dialog)
{
    Drawn drawn;
    seam.OnDialog([&drawn](TDialog& running) {
        drawn.problems = LayoutProblems(Shown(running));
        drawn.size = Shown(running).size();
        drawn.templateSize = TemplateSize(running);
        return IDCANCEL;
    });
    dialog.Execute();
    return drawn;
}

// The day of a month that makes its date line longest: two digits and a Wednesday.
int32_t LongestDay(int32_t year, int32_t month)
{
    for (int32_t day = 10; day <= 28; ++day) {
        DateStamp stamp;
        stamp.SetFromFields(DateFields{year, month, day, 0, 0, 0, 0});
        if (stamp.DayOfWeek() == 3) {
            return day;
        }
    }
    return 28;
}

class DialogTemplatesTest : public SeamTest
{
protected:
    void SetUp() override
    {
#ifdef DATELARK_TEST_LANGUAGE
        // The same layouts in a language whose words run longer than the English.
        ASSERT_NE(StartSessionIn(DATELARK_TEST_LANGUAGE), "");
#endif
        ASSERT_EQ(getcwd(m_previousDir, sizeof m_previousDir), m_previousDir);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        int64_t seconds = 0;
        ParseLocalMoment("2025-05-05 12:00:00", seconds);
        clock.Set(seconds);
    }
    void TearDown() override
    {
        ASSERT_EQ(chdir(m_previousDir), 0);
        SeamTest::TearDown();
    }

    TempDir dir;
    FixedClock clock{0};
    ScopedClock installed{clock};

private:
    char m_previousDir[4096] = {};
};

} // namespace

TEST_F(DialogTemplatesTest, TheEditorShowsTheLongestValuesOfEitherKindWhole)
{
    for (const bool anniversary : {false, true}) {
        SCOPED_TRACE(anniversary ? "anniversary" : "person");
        TEditTransferBuffer transfer;
        transfer.SetDefaults();
        SetFieldText(transfer.firstName, kWideName);
        SetFieldText(transfer.lastName, kWideName);
        SetFieldText(transfer.dayText, "28");
        SetFieldText(transfer.yearText, "-4000");
        transfer.monthList.Select(8); // September, the longest month name
        SetFieldText(transfer.notes, std::string(255, 'W'));
        transfer.isCurrent = anniversary ? 0 : 1;
        transfer.isAnniversary = anniversary ? 1 : 0;
        TBDialogEdit editor(nullptr, IDD_EDIT, &transfer);
        const Drawn drawn = DrawModal(seam, editor);
        EXPECT_EQ(drawn.problems, std::vector<std::string>{});
    }
}

TEST_F(DialogTemplatesTest, TheStatisticsShowTheLongestTextsOfEveryKindWhole)
{
    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    SetFieldText(settings.lifeSource, std::string(60, 'W'));
    for (const char kind : {'C', 'H', 'A'}) {
        for (const int32_t year : {-4000, 4000}) {
            for (int32_t month = 1; month <= 12; ++month) {
                for (const int32_t day : {LongestDay(year, month), 22}) {
                    SCOPED_TRACE(std::string("kind ") + kind + ", " + std::to_string(year) + "-" +
                                 std::to_string(month) + "-" + std::to_string(day));
                    BdayEntry entry = MakeEntry(kWideName, kWideName, year, month, day, kind);
                    TBDialogStat statistics(nullptr, "Datelark - Upcoming Event!", &settings,
                                            &entry, IDD_STAT);
                    const Drawn drawn = DrawModal(seam, statistics);
                    ASSERT_EQ(drawn.problems, std::vector<std::string>{});
                }
            }
        }
    }
}

TEST_F(DialogTemplatesTest, TheConfigurationShowsItsValuesWhole)
{
    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    settings.daysAhead = 365;
    settings.checkHour = 23;
    settings.checkMinute = 59;
    SetFieldText(settings.lifeSource, std::string(255, 'W'));
    TConfTransferBuffer transfer;
    FillConfTransfer(settings, transfer);
    TBDialogConf configuration(nullptr, IDD_CONF, &transfer);
    const Drawn drawn = DrawModal(seam, configuration);
    EXPECT_EQ(drawn.problems, std::vector<std::string>{});
}

TEST_F(DialogTemplatesTest, TheAboutBoxShowsItsTextsWhole)
{
    TBDialogAbout about(nullptr, "About Datelark", IDD_ABOUT);
    const Drawn drawn = DrawModal(seam, about);
    EXPECT_EQ(drawn.problems, std::vector<std::string>{});
}

TEST_F(DialogTemplatesTest, TheMainWindowShowsTheLongestLinesAndStatusWhole)
{
    BdayDoc book;
    for (int16_t slot = 0; slot < 64; ++slot) {
        book.StoreEntry(slot, MakeEntry(kWideName, kWideName, 2000, 9, 27, "CHA"[slot % 3]));
    }
    const std::string path = dir / "book.dlk";
    ASSERT_EQ(book.Save(path), 1);
    TBDialogMain main(nullptr, IDD_MAIN, path);
    main.Create();
    auto& status = *dynamic_cast<TStatic*>(main.ChildWithId(IDC_STATUSLINE));
    for (const std::string& text :
         {std::string("Initializing"), std::string("Next check in 23:59:59."),
          "Checking " + kWideName + " " + kWideName, std::string("-- Done Checking --")}) {
        SCOPED_TRACE(text);
        status.SetText(text.c_str());
        EXPECT_EQ(LayoutProblems(Shown(main)), std::vector<std::string>{});
    }
}

TEST_F(DialogTemplatesTest, TheMissedWindowShowsTheLongestLinesWhole)
{
    BdayDoc book;
    TBDialogMain parent(nullptr, IDD_MAIN, "");
    parent.Create();
    TBDialogMissed window(&parent, book, [] {});
    std::vector<MissedEvent> events;
    for (const EntryKind kind : {EntryKind::Current, EntryKind::Anniversary}) {
        DateStamp day;
        day.SetFromFields(DateFields{2025, 9, 24, 0, 0, 0, 0});
        events.push_back({day.day, 63, kWideName, kWideName, kind, -8000});
    }
    window.ShowEvents(events);
    EXPECT_EQ(LayoutProblems(Shown(window)), std::vector<std::string>{});
}

// The templates fit what an ordinary book shows: only extreme values make a dialog grow.
TEST_F(DialogTemplatesTest, OrdinaryValuesKeepTheTemplatesSizes)
{
    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    TConfTransferBuffer confTransfer;
    FillConfTransfer(settings, confTransfer);
    TEditTransferBuffer editTransfer;
    editTransfer.SetDefaults();
    SetFieldText(editTransfer.firstName, "Marguerite");
    SetFieldText(editTransfer.lastName, "Oakhurst");
    BdayEntry entry = MakeEntry(kWideName, kWideName, 1948, 3, 14);
    SetFieldText(entry.firstName, "Marguerite");
    SetFieldText(entry.lastName, "Oakhurst-Lindqvist");

    TBDialogEdit editor(nullptr, IDD_EDIT, &editTransfer);
    TBDialogConf configuration(nullptr, IDD_CONF, &confTransfer);
    TBDialogAbout about(nullptr, "About Datelark", IDD_ABOUT);
    TBDialogStat statistics(nullptr, "Statistical Information", &settings, &entry, IDD_STAT);
    for (TDialog* dialog :
         std::initializer_list<TDialog*>{&editor, &configuration, &about, &statistics}) {
        SCOPED_TRACE(dialog->ResourceId());
        const Drawn drawn = DrawModal(seam, *dialog);
        EXPECT_EQ(drawn.problems, std::vector<std::string>{});
        EXPECT_EQ(drawn.size, drawn.templateSize);
    }
}

namespace {

double Luminance(const QColor& colour)
{
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double x = Luminance(a) + 0.05;
    const double y = Luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

// The colours each kind of control draws its text in and on, by its palette as the style
// reads it: captions on the dialog's face, buttons and closed drop-down lists on the button
// face, fields and lists on their base, a selected line in its highlight.
std::vector<std::string> ContrastProblems(QWidget& dialog)
{
    std::vector<std::string> problems;
    const QColor face = dialog.palette().color(QPalette::Window);
    if (face != QColor(0xC0, 0xC0, 0xC0)) {
        problems.push_back("the face is " + face.name().toStdString() + ", not the grey look's");
    }
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsBackdrop(control) && qobject_cast<QGroupBox*>(control) == nullptr) {
            continue;
        }
        const QPalette& palette = control->palette();
        const QPalette::ColorGroup group =
            control->isEnabled() ? QPalette::Active : QPalette::Disabled;
        std::vector<std::pair<QPalette::ColorRole, QColor>> pairs;
        if (qobject_cast<QPushButton*>(control) != nullptr ||
            qobject_cast<QComboBox*>(control) != nullptr) {
            pairs.emplace_back(QPalette::ButtonText, palette.color(group, QPalette::Button));
        } else if (qobject_cast<QAbstractScrollArea*>(control) != nullptr ||
                   qobject_cast<QLineEdit*>(control) != nullptr) {
            pairs.emplace_back(QPalette::Text, palette.color(group, QPalette::Base));
            pairs.emplace_back(QPalette::HighlightedText,
                               palette.color(group, QPalette::Highlight));
        } else {
            pairs.emplace_back(QPalette::WindowText, face);
        }
        // Greyed text is no text to read now, only a sign that it is not for now: it needs to
        // be seen, not read at length (the contrast rules leave it out); everything else 4.5:1.
        const double least = control->isEnabled() ? 4.5 : 2.0;
        for (const auto& [role, background] : pairs) {
            const double contrast = Contrast(palette.color(group, role), background);
            if (contrast < least) {
                problems.push_back(Describe(control) + ": contrast " + std::to_string(contrast));
            }
        }
    }
    return problems;
}

// A desktop palette with light text on dark faces, as dark themes have it.
QPalette DarkDesktop()
{
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7F, 0x7F, 0x7F));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7F, 0x7F, 0x7F));
    return dark;
}

} // namespace

TEST_F(DialogTemplatesTest, EveryTextOfEveryDialogKeepsItsContrastOnALightOrADarkDesktop)
{
    const QPalette usual = QApplication::palette();
    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    for (const bool darkDesktop : {false, true}) {
        SCOPED_TRACE(darkDesktop ? "dark desktop" : "default palette");
        QApplication::setPalette(darkDesktop ? DarkDesktop() : usual);
        auto check = [this](TDialog& dialog) {
            seam.OnDialog([](TDialog& running) {
                EXPECT_EQ(ContrastProblems(Shown(running)), std::vector<std::string>{});
                return IDCANCEL;
            });
            dialog.Execute();
        };
        for (const bool anniversary : {false, true}) {
            TEditTransferBuffer transfer;
            transfer.SetDefaults();
            transfer.isCurrent = anniversary ? 0 : 1;
            transfer.isAnniversary = anniversary ? 1 : 0;
            TBDialogEdit editor(nullptr, IDD_EDIT, &transfer);
            check(editor);
        }
        BdayEntry entry = MakeEntry(kWideName, kWideName, 1948, 3, 14);
        TBDialogStat statistics(nullptr, "Statistical Information", &settings, &entry, IDD_STAT);
        check(statistics);
        TConfTransferBuffer confTransfer;
        FillConfTransfer(settings, confTransfer);
        TBDialogConf configuration(nullptr, IDD_CONF, &confTransfer);
        check(configuration);
        TBDialogAbout about(nullptr, "About Datelark", IDD_ABOUT);
        check(about);

        BdayDoc listed;
        listed.StoreEntry(0, entry);
        const std::string path = dir / "book.dlk";
        ASSERT_EQ(listed.Save(path), 1);
        TBDialogMain main(nullptr, IDD_MAIN, path);
        main.Create();
        dynamic_cast<TListBox*>(main.ChildWithId(IDC_ENTRYLIST))->SetSelIndex(0);
        EXPECT_EQ(ContrastProblems(Shown(main)), std::vector<std::string>{});
        TBDialogMissed missed(&main, listed, [] {});
        missed.ShowEvents({{entry.stamp.day, 0, "A", "B", EntryKind::Current, 77}});
        EXPECT_EQ(ContrastProblems(Shown(missed)), std::vector<std::string>{});
    }
    QApplication::setPalette(usual);
}

// The program's dialogs through the accessible tree, which moves controls into the groups that
// hold them.
namespace {

} // namespace

// Moving a control into the group that holds it must not move it on the screen.
TEST_F(DialogTemplatesTest, EveryControlOfEveryDialogStaysWhereItsTemplatePutsItInsideItsGroup)
{
    for (int id : {IDD_MAIN, IDD_EDIT, IDD_CONF, IDD_STAT, IDD_ABOUT, IDD_MISSED}) {
        ExpectControlsWhereTheTemplatePutsThem(id);
    }
}

// Tab walks the template's order, whichever group a control now lives in.
TEST_F(DialogTemplatesTest, TabWalksTheEditorAndTheConfigurationInTheirTemplatesOrder)
{
    struct Case
    {
        int dialog;
        std::vector<int> tabOrder;
    };
    const Case cases[] = {
        {IDD_EDIT,
         {IDC_FIRSTNAME, IDC_LASTNAME, IDC_DAY, IDC_MONTH, IDC_YEAR, IDC_FEMALE, IDC_MALE,
          IDC_NOTES, IDC_CURRENT, IDC_HISTORICAL, IDC_ANNIVERSARY, IDOK, IDCANCEL, IDC_EDITHELP}},
        {IDD_CONF,
         {IDC_NOTIFYCURRENT,
          IDC_NOTIFYHISTORICAL,
          IDC_NOTIFYANNIVERSARY,
          IDC_DAYSAHEAD,
          IDC_CHECKHOUR,
          IDC_CHECKMINUTE,
          326,
          325,
          324,
          323,
          322,
          321,
          320,
          330,
          331,
          332,
          333,
          334,
          335,
          336,
          337,
          338,
          339,
          340,
          350,
          351,
          352,
          353,
          354,
          355,
          356,
          357,
          358,
          359,
          360,
          IDC_LIFESOURCE,
          IDOK,
          IDCANCEL,
          IDC_CONFHELP}},
    };
    for (const Case& c : cases) {
        TDialog dialog(nullptr, c.dialog);
        dialog.Create();
        QWidget* window = framework::WidgetOf(&dialog);
        EXPECT_EQ(TabOrderFrom(window, c.tabOrder.front(), c.tabOrder.size()), c.tabOrder)
            << "dialog " << c.dialog;
    }
}
