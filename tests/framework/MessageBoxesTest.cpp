// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/MessageBoxes.h"

#include "framework/UiSeam.h"
#include "framework/WinTypes.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Acts on the message box once its modal loop runs, then presses the button with that text.
void WhenShown(std::function<void(QDialog&)> look, const QString& press)
{
    QTimer::singleShot(0, qApp, [look = std::move(look), press] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        look(*box);
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->text() == press) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << press.toStdString();
        box->reject();
    });
}

// Once the box's modal loop runs, looks at it and then presses key where a user's key goes: at
// the control with the focus.
void PressWhenShown(Qt::Key key, std::function<void(QDialog&)> look)
{
    QTimer::singleShot(0, qApp, [key, look = std::move(look)] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        look(*box);
        QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        if (QApplication::activeModalWidget() == box && box->isVisible()) {
            ADD_FAILURE() << "the key left the box open";
            box->reject();
        }
    });
}

// The box's buttons from left to right, and the one Enter presses.
std::pair<std::vector<QString>, QString> ButtonsOf(const QDialog& box)
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            buttons.push_back(button);
        }
    }
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    std::pair<std::vector<QString>, QString> seen;
    for (QPushButton* button : buttons) {
        seen.first.push_back(button->text());
        if (button->isDefault()) {
            seen.second = button->text();
        }
    }
    return seen;
}

QString ButtonText(int answer)
{
    switch (answer) {
    case IDCANCEL:
        return QStringLiteral("Cancel");
    case IDYES:
        return QStringLiteral("&Yes");
    case IDNO:
        return QStringLiteral("&No");
    default:
        return QStringLiteral("OK");
    }
}

using ShowFunction = int (*)(QWidget*, const QString&, const QString&, unsigned);

struct Look
{
    const char* name;
    ShowFunction show;
    bool keepsTheOrder; // the system look orders the buttons as the desktop does
};
const Look kLooks[] = {
    {"system", framework::ShowSystemMessageBox, false},
    {"custom", framework::ShowCustomMessageBox, true},
};

} // namespace

// Enter answers the style's first button (or the one it names the default), Escape and the close box Cancel, or No where there is
// no Cancel, whichever order the desktop puts the buttons in; a click answers its button.
// A window asks the seam before a question of its own: while a box runs, a modal run goes on.
TEST(MessageBoxes, TheSeamSaysAModalRunGoesOnWhileABoxIsShown)
{
    EXPECT_FALSE(CurrentSeam().ModalRunGoingOn());
    bool during = false;
    WhenShown([&during](QDialog&) { during = CurrentSeam().ModalRunGoingOn(); }, "OK");
    EXPECT_EQ(CurrentSeam().MessageBox(nullptr, "Saved.", "Datelark", MB_OK), IDOK);
    EXPECT_TRUE(during);
    EXPECT_FALSE(CurrentSeam().ModalRunGoingOn());
}

TEST(MessageBoxes, EveryStyleAnswersAsTheOldBoxesDidInBothLooks)
{
    struct Case
    {
        const char* name;
        unsigned style;
        std::vector<int> buttons; // their answers, left to right in the old order
        int enter;
        int escape;
    };
    const Case kCases[] = {
        // clang-format off
        {"error",        MB_OK | MB_ICONEXCLAMATION,   {IDOK},                  IDOK,  IDOK},
        {"OK or Cancel", MB_OKCANCEL,                  {IDOK, IDCANCEL},        IDOK,  IDCANCEL},
        {"delete",       MB_YESNO | MB_ICONQUESTION,   {IDYES, IDNO},           IDYES, IDNO},
        {"unsaved",      MB_YESNOCANCEL | MB_ICONSTOP, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
        {"default No",   MB_YESNO | MB_DEFBUTTON2,     {IDYES, IDNO},           IDNO,  IDNO},
        {"default Cancel", MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3,
                                                       {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
        // clang-format on
    };
    for (const Look& look : kLooks) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(look.name) + ", " + c.name);
            std::vector<QString> order;
            for (const int answer : c.buttons) {
                order.push_back(ButtonText(answer));
            }
            std::pair<std::vector<QString>, QString> seen;
            PressWhenShown(Qt::Key_Return, [&seen](QDialog& box) { seen = ButtonsOf(box); });
            EXPECT_EQ(look.show(nullptr, "Sure?", "Datelark", c.style), c.enter);
            EXPECT_EQ(seen.second, ButtonText(c.enter));
            if (!look.keepsTheOrder) {
                std::sort(order.begin(), order.end());
                std::sort(seen.first.begin(), seen.first.end());
            }
            EXPECT_EQ(seen.first, order);
            PressWhenShown(Qt::Key_Escape, [](QDialog&) {});
            EXPECT_EQ(look.show(nullptr, "Sure?", "Datelark", c.style), c.escape);
            for (const int answer : c.buttons) {
                WhenShown([](QDialog&) {}, ButtonText(answer));
                EXPECT_EQ(look.show(nullptr, "Sure?", "Datelark", c.style), answer);
            }
        }
    }
}

TEST(MessageBoxes, AreWideEnoughForTheirWholeCaptionInBothLooksAndAnswerAsTheButtonSays)
{
    struct Case
    {
        const char* name;
        unsigned style;
        const char* press;
        int answer;
    };
    const Case kCases[] = {
        // clang-format off
        {"exclamation, OK",   MB_OK | MB_ICONEXCLAMATION, "OK",     IDOK},
        {"question, No",      MB_YESNO | MB_ICONQUESTION, "&No",    IDNO},
        {"stop, Cancel",      MB_YESNOCANCEL | MB_ICONSTOP, "Cancel", IDCANCEL},
        // clang-format on
    };
    const QString caption = QStringLiteral("Datelark - Validation Error");
    for (const Look& look : kLooks) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(look.name) + ", " + c.name);
            int width = 0;
            WhenShown([&](QDialog& box) { width = box.width(); }, QString::fromLatin1(c.press));
            EXPECT_EQ(look.show(nullptr, QStringLiteral("Yes?"), caption, c.style), c.answer);
            QFont titleFont = QApplication::font();
            titleFont.setBold(true);
            // The caption beside the title bar's buttons, though the message is one short word.
            EXPECT_GT(width, QFontMetrics(titleFont).horizontalAdvance(caption) + 64);
        }
    }
}

// The message icon and the button glyphs are drawn for the screen's pixels, not scaled up from
// fixed-pixel pictures; this test runs once more at a scale of 2 (QT_SCALE_FACTOR).
TEST(CustomMessageBox, DrawsItsIconsAtTheScreensDevicePixelRatio)
{
    qreal ratio = 0;
    std::vector<qreal> iconRatios;
    WhenShown(
        [&](QDialog& box) {
            ratio = box.devicePixelRatioF();
            for (const QLabel* label : box.findChildren<QLabel*>()) {
                if (!label->pixmap().isNull()) {
                    iconRatios.push_back(label->pixmap().devicePixelRatio());
                    EXPECT_EQ(label->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
                }
            }
            for (const QPushButton* button : box.findChildren<QPushButton*>()) {
                const QPixmap glyph = button->icon().pixmap(QSize(16, 16), ratio);
                iconRatios.push_back(glyph.devicePixelRatio());
                EXPECT_EQ(glyph.size(), QSize(qRound(16 * ratio), qRound(16 * ratio)));
            }
        },
        QStringLiteral("&No"));
    framework::ShowCustomMessageBox(nullptr, QStringLiteral("Delete?"),
                                    QStringLiteral("Datelark - Delete"),
                                    MB_YESNO | MB_ICONQUESTION);
    ASSERT_EQ(iconRatios.size(), 3u);
    for (const qreal iconRatio : iconRatios) {
        EXPECT_EQ(iconRatio, ratio);
    }
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
        EXPECT_EQ(ratio, 2.0);
    }
}

// A name of a megabyte (a path handed over by another program, say) is shown by its start and
// end, in a box a few hundred pixels wide; a screen reader and a copy still get all of it.
TEST(MessageBoxes, ALongNameIsShownElidedButKeptWholeForAScreenReaderAndACopy)
{
    const QString name = QStringLiteral("/home/ann/") + QString(1 << 20, u'x') +
                         QStringLiteral("/the-last-folder/birthdays.dlk");
    const QString text = QStringLiteral("Unable to open file\n") + name;
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        QString shown;
        QString accessible;
        int width = 0;
        int widest = 0; // a hundred letters, with room for the icon and the margins
        QGuiApplication::clipboard()->clear();
        WhenShown(
            [&](QDialog& box) {
                for (const QLabel* label : box.findChildren<QLabel*>()) {
                    if (label->text().startsWith(QStringLiteral("Unable"))) {
                        shown = label->text();
                        accessible = label->accessibleName();
                    }
                }
                width = box.width();
                widest = QFontMetrics(box.font()).averageCharWidth() * 100;
                // As a window manager makes a new box the active window.
                QApplication::setActiveWindow(&box);
                QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
            },
            QStringLiteral("OK"));
        look.show(nullptr, text, QStringLiteral("Datelark - Error"), MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Unable to open file\n/home/ann/xx")))
            << shown.left(80).toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("birthdays.dlk")))
            << shown.right(80).toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026)));
        EXPECT_LT(shown.size(), 200);
        EXPECT_LT(width, widest);
        EXPECT_EQ(accessible, text);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    }
}

// A message of ordinary lines is shown as it stands, also one long sentence, which wraps.
TEST(MessageBoxes, ShortNamesAndSentencesAreShownAsTheyStand)
{
    const QString text =
        QStringLiteral("The file\n/home/ann/birthdays.dlk\nwas changed by another program since "
                       "it was opened or saved here.\nReplace it with this book?");
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        QString shown;
        WhenShown(
            [&](QDialog& box) {
                for (const QLabel* label : box.findChildren<QLabel*>()) {
                    if (label->text().startsWith(QStringLiteral("The file"))) {
                        shown = label->text();
                    }
                }
            },
            QStringLiteral("OK"));
        look.show(nullptr, text, QStringLiteral("Datelark - Information"),
                  MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(shown, text);
    }
}
