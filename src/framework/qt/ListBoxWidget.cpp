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
    const bool hint = count() == 0 && !m_emptyHint.isEmpty();
    if (!hint && !ShowsListFocus()) {
        return;
    }
    QPainter painter(viewport());
    const QRect inside = viewport()->rect();
    if (hint) {
        const int margin = fontMetrics().averageCharWidth() * 2;
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(inside.adjusted(margin, margin, -margin, -margin),
                         Qt::AlignCenter | Qt::TextWordWrap, m_emptyHint);
    }
    if (ShowsListFocus()) {
        // The style's focus rectangle is a dotted line of one pixel, or none at all; the frame
        // must be seen at a glance, in light and dark palettes alike.
        const int width = std::max(2, fontMetrics().height() / 8);
        painter.setPen(QPen(palette().color(QPalette::Highlight), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inside.adjusted(width / 2, width / 2, -(width + 1) / 2, -(width + 1) / 2));
    }
}

void ListBoxWidget::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void ListBoxWidget::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void ListBoxWidget::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected)
{
    QListWidget::selectionChanged(selected, deselected);
    viewport()->update();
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
