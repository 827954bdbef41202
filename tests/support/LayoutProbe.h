// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/qt/DialogLayout.h"

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

// A wrapped text in a dialog laid out from a template that counts how often a layout of the
// dialog measures it: a layout measures every text, so the count shows whether one ran.
class LayoutProbe : public QLabel
{
public:
    // At place, in dialog pixels, where it fits and lies in nobody's way.
    LayoutProbe(QWidget& dialog, QRect place) : QLabel(QStringLiteral("i"), &dialog)
    {
        setWordWrap(true);
        setGeometry(place);
        framework::RememberPlacement(*this, place);
    }
    int heightForWidth(int width) const override
    {
        ++measured;
        return QLabel::heightForWidth(width);
    }

    mutable int measured = 0;
};
