// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/MessageBoxes.h"

#include "framework/WinTypes.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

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

} // namespace

TEST(CustomMessageBox, IsWideEnoughForItsWholeCaptionAndAnswersAsTheButtonSays)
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
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        int width = 0;
        WhenShown([&](QDialog& box) { width = box.width(); }, QString::fromLatin1(c.press));
        EXPECT_EQ(
            framework::ShowCustomMessageBox(nullptr, QStringLiteral("Yes?"), caption, c.style),
            c.answer);
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        // The caption beside the title bar's buttons, though the message is one short word.
        EXPECT_GT(width, QFontMetrics(titleFont).horizontalAdvance(caption) + 64);
    }
}
