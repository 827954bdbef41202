// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/GrayLook.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace framework {

namespace {

QPalette MakeGrayPalette()
{
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor face(0xC0, 0xC0, 0xC0);
    const QColor darkGrey(0x80, 0x80, 0x80);
    const QColor navy(0x00, 0x00, 0x80);
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::WindowText, black);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::ButtonText, black);
        palette.setColor(group, QPalette::Base, white);
        palette.setColor(group, QPalette::AlternateBase, QColor(0xE8, 0xE8, 0xE8));
        palette.setColor(group, QPalette::Text, black);
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::PlaceholderText, QColor(0x60, 0x60, 0x60));
        palette.setColor(group, QPalette::Highlight, navy);
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::Link, QColor(0x00, 0x00, 0xC0));
        palette.setColor(group, QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
        palette.setColor(group, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        palette.setColor(group, QPalette::ToolTipText, black);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, face);
    palette.setColor(QPalette::Disabled, QPalette::Button, face);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::AlternateBase, face);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, darkGrey);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, face);
    palette.setColor(QPalette::Disabled, QPalette::BrightText, white);
    palette.setColor(QPalette::Disabled, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::Disabled, QPalette::ToolTipText, black);
    palette.setColor(QPalette::Disabled, QPalette::Link, darkGrey);
    palette.setColor(QPalette::Disabled, QPalette::LinkVisited, darkGrey);
    // Greyed text in the classic dark grey: Qt's own disabled grey is nearly the face's.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::PlaceholderText}) {
        palette.setColor(QPalette::Disabled, role, darkGrey);
    }
    // The bevels of frames and buttons, in every group.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
        palette.setColor(group, QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
        palette.setColor(group, QPalette::Dark, darkGrey);
        palette.setColor(group, QPalette::Shadow, black);
    }
    // A palette given to a class serves as the natural palette of its widgets; with nothing
    // marked as set, Qt hands the one palette on to every control unchanged, as it does the
    // desktop's own.
    palette.setResolveMask(0);
    return palette;
}

void GiveTheClassesTheirPalette()
{
    QApplication::setPalette(GrayPalette(), GrayDialog::staticMetaObject.className());
    QApplication::setPalette(GrayPalette(), GrayWidget::staticMetaObject.className());
}

// Qt forgets the palettes of classes whenever the application's palette changes, as it does
// when the desktop changes its theme; they are given again at once.
class KeepClassPalettes : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !m_giving) {
            m_giving = true;
            GiveTheClassesTheirPalette();
            m_giving = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_giving = false;
};

} // namespace

QWidget* WithGrayPalette(QWidget* parent)
{
    static const bool given = [] {
        GiveTheClassesTheirPalette();
        qApp->installEventFilter(new KeepClassPalettes(qApp));
        return true;
    }();
    (void)given;
    return parent;
}

const QPalette& GrayPalette()
{
    static const QPalette palette = MakeGrayPalette();
    return palette;
}

void ApplyGrayLook(QWidget& window)
{
    // Built, the window is one of its class, which it was not yet while its base was made: it
    // takes its natural palette again, now its class's.
    window.setPalette(QPalette());
    // A client inside the frame paints its own face.
    window.setAutoFillBackground(true);
}

} // namespace framework
