// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/ProgramStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleOption>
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

// A double chevron pointing where the hidden popups are, drawn at whatever size it is shown:
// most bars never show their extension button, so nothing is drawn at start.
class MoreIconEngine : public QIconEngine
{
public:
    MoreIconEngine(bool horizontal, QColor ink) : m_horizontal(horizontal), m_ink(ink) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        (void)mode;
        (void)state;
        constexpr qreal kDrawnSize = 16;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / kDrawnSize, rect.height() / kDrawnSize);
        painter->setPen(QPen(m_ink, 1.5));
        for (const qreal at : {4.0, 8.0}) {
            painter->drawPolyline(
                m_horizontal ? QPolygonF({QPointF(at, 4), QPointF(at + 4, 8), QPointF(at, 12)})
                             : QPolygonF({QPointF(4, at), QPointF(8, at + 4), QPointF(12, at)}));
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            paint(&painter, picture.rect(), mode, state);
        }
        if (mode == QIcon::Normal) {
            return picture;
        }
        // Greyed or highlighted as the style does it for any picture.
        const QStyleOption option;
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    QIconEngine* clone() const override { return new MoreIconEngine(*this); }

private:
    bool m_horizontal;
    QColor m_ink;
};

QIcon MoreIcon(bool horizontal, const QWidget* widget)
{
    const QColor ink =
        widget != nullptr ? widget->palette().color(QPalette::ButtonText) : QColor(Qt::black);
    return QIcon(new MoreIconEngine(horizontal, ink));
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
