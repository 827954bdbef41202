// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/ListBoxWidget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace framework {

ListBoxWidget::ListBoxWidget(QWidget* parent) : QListWidget(parent) {}

void ListBoxWidget::SetEmptyHint(const QString& hint)
{
    m_emptyHint = hint;
    LinesChanged();
}

void ListBoxWidget::LinesChanged()
{
    // Read with the list while it is empty, never as one of its lines.
    const QString description = count() == 0 ? m_emptyHint : QString();
    if (accessibleDescription() != description) {
        setAccessibleDescription(description);
    }
    viewport()->update();
}

bool ListBoxWidget::ShowsListFocus() const
{
    return hasFocus() && selectedItems().isEmpty();
}

void ListBoxWidget::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (count() > 0 || m_emptyHint.isEmpty()) {
        return;
    }
    QPainter painter(viewport());
    const int margin = fontMetrics().averageCharWidth() * 2;
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, m_emptyHint);
}

bool ListBoxWidget::event(QEvent* event)
{
    const bool handled = QListWidget::event(event);
    // Over the list's own border, clear of its lines: the style's focus rectangle is a dotted
    // line of one pixel, or none at all, and the frame must be seen at a glance, in light and
    // dark palettes alike.
    if (event->type() == QEvent::Paint && ShowsListFocus()) {
        QPainter painter(this);
        const int width = std::max({2, frameWidth(), fontMetrics().height() / 8});
        painter.setPen(QPen(palette().color(QPalette::Highlight), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
    return handled;
}

void ListBoxWidget::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    update();
}

void ListBoxWidget::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    update();
}

void ListBoxWidget::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected)
{
    QListWidget::selectionChanged(selected, deselected);
    update();
}

bool ListBoxWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_keepsWidth) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data().toString();
        const QRect place = visualRect(index);
        // The line's text and the margins the style puts on either side of it.
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const int needed = fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (index.isValid() && needed > place.width()) {
            QToolTip::showText(help->globalPos(), text, viewport(), place);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QListWidget::viewportEvent(event);
}

} // namespace framework
