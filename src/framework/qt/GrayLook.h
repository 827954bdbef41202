// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QWidget>

class QPalette;

namespace framework {

// The light-grey look of "BorDlg_Gray" windows and of the grey message boxes. Their windows
// are of these classes, to which the application gives the grey palette as the palette of
// their class: every such window and every control in it then shares that one palette. A
// palette set on each window would be copied anew for the window and for each of its controls,
// giving the style's pixmap cache new keys every time, and memory would grow with every dialog
// opened until the cache is full.
// Gives the classes below their palette, before the first of them exists; returns parent.
QWidget* WithGrayPalette(QWidget* parent);

class GrayDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GrayDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {})
        : QDialog(WithGrayPalette(parent), flags)
    {
    }
};

class GrayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GrayWidget(QWidget* parent = nullptr) : QWidget(WithGrayPalette(parent)) {}
};

// The whole palette of the look, whatever the desktop's: dark text on the grey face and on
// white fields, a navy selection, greyed text in the classic dark grey.
const QPalette& GrayPalette();
// For a window of one of the classes above.
void ApplyGrayLook(QWidget& window);

} // namespace framework
