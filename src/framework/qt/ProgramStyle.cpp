// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/ProgramStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>

namespace framework {

namespace {

// The name of the style Qt chose, beneath a style of ours already set.
QString ChosenStyleName()
{
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style); proxy != nullptr) {
        style = proxy->baseStyle();
    }
    return style != nullptr ? style->name() : QString();
}

// A double chevron pointing where the hidden popups are.
QIcon MoreIcon(bool horizontal, const QWidget* widget)
{
    constexpr int kSize = 16;
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink =
        widget != nullptr ? widget->palette().color(QPalette::ButtonText) : QColor(Qt::black);
    painter.setPen(QPen(ink, 1.5));
    for (const qreal at : {4.0, 8.0}) {
        painter.drawPolyline(
            horizontal ? QPolygonF({QPointF(at, 4), QPointF(at + 4, 8), QPointF(at, 12)})
                       : QPolygonF({QPointF(4, at), QPointF(8, at + 4), QPointF(12, at)}));
    }
    painter.end();
    return QIcon(picture);
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(ChosenStyleName()) {}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_DrawMenuBarSeparator) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        return MoreIcon(icon == SP_ToolBarHorizontalExtensionButton, widget);
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace framework
