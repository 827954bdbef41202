// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/MessageBoxes.h"

#include "framework/WinTypes.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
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
