// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>
#include <QString>

namespace framework {

// A list box's widget. Beyond Qt's list: with the focus and no line selected, a focus frame
// over the list's border shows where the keyboard is (a rebuilt list has no current line to
// carry one); an empty list may show a hint in its middle, which is no line of it; and a list
// told to keep its width cuts a line too long for it with an ellipsis, showing the whole line as
// its tool tip (a screen reader reads the whole line as it is).
class ListBoxWidget : public QListWidget
{
public:
    explicit ListBoxWidget(QWidget* parent);

    void SetEmptyHint(const QString& hint);
    const QString& EmptyHint() const { return m_emptyHint; }
    // After lines came or went.
    void LinesChanged();
    void SetKeepsWidth(bool keeps)
    {
        m_keepsWidth = keeps;
        // The middle gives way, so that the end of a line (an entry's kind) stays in sight.
        setTextElideMode(keeps ? Qt::ElideMiddle : Qt::ElideRight);
    }
    bool KeepsWidth() const { return m_keepsWidth; }
    // Whether the frame that shows the focus is drawn.
    bool ShowsListFocus() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    bool viewportEvent(QEvent* event) override;

private:
    QString m_emptyHint;
    bool m_keepsWidth = false;
};

} // namespace framework
