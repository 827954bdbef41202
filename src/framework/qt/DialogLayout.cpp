// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/DialogLayout.h"

#include "framework/qt/TitleBar.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace framework {

namespace {

constexpr const char* kTemplateSize = "dialogTemplateSize";
constexpr const char* kPlacement = "dialogPlacement";
constexpr const char* kNeededRoom = "dialogNeededRoom";
constexpr const char* kWidestLine = "listWidestLine";

struct Placed
{
    QWidget* widget;
    QRect rect;          // the template's place, then the one made for it
    bool needed = false; // more room than its place, for its present text
};

bool IsText(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label != nullptr && label->wordWrap();
}

bool IsBackdrop(const QWidget* widget)
{
    return qobject_cast<const QGroupBox*>(widget) != nullptr ||
           widget->metaObject() == &QFrame::staticMetaObject;
}

// Frames, group boxes and texts may reach across the room made for another control; they
// stretch with it. Controls one works with keep their size.
bool Stretches(const QWidget* widget)
{
    return IsText(widget) || IsBackdrop(widget);
}

bool IsAsciiSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

// Qt lays out lines in whole pixels of the unrounded font height, a pixel more than the font's
// rounded height; the last line needs only the font's height.
int TextHeight(const QLabel& label, int width)
{
    const int lineBox = static_cast<int>(std::ceil(QFontMetricsF(label.font()).height()));
    const int slack = lineBox - QFontMetrics(label.font()).height();
    return label.heightForWidth(width) - std::max(0, slack);
}

// A wrapped text breaks between words only: its widest word must fit on a line. Words are
// what lies between the ASCII white space.
int WidestWord(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const QString text = label.text();
    int widest = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && !IsAsciiSpace(text[end])) {
            ++end;
        }
        if (end > start) {
            widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, end - start)));
        }
        start = end + 1;
    }
    return widest;
}

int MoreWidthForLine(const QListWidget& list, const QRect& rect, int widestLine)
{
    const int scrollBar = list.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                              ? 0
                              : list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                          list.verticalScrollBar());
    const int viewport = rect.width() - 2 * list.frameWidth() - scrollBar;
    return std::max(0, widestLine - viewport);
}

// The widest line as the list's owner last told it, else measured: each line costs a text
// layout, and a long list would be measured at every layout.
int WidestLineOf(const QListWidget& list)
{
    const QVariant told = list.property(kWidestLine);
    if (told.isValid()) {
        return told.toInt();
    }
    return list.count() == 0 ? 0 : list.sizeHintForColumn(0);
}

int MoreWidthNeeded(const QWidget* widget, const QRect& rect)
{
    if (IsText(widget)) {
        const auto* label = static_cast<const QLabel*>(widget);
        const QMargins margins = label->contentsMargins();
        const int room = rect.width() - margins.left() - margins.right() - 2 * label->margin();
        return std::max(0, WidestWord(*label) - room);
    }
    const auto* list = qobject_cast<const QListWidget*>(widget);
    return list == nullptr ? 0 : MoreWidthForLine(*list, rect, WidestLineOf(*list));
}

int MoreHeightNeeded(const QWidget* widget, const QRect& rect)
{
    if (!IsText(widget)) {
        return 0;
    }
    return std::max(0,
                    TextHeight(*static_cast<const QLabel*>(widget), rect.width()) - rect.height());
}

// One axis of a rectangle: along it (start, end) and across it (from, to), ends exclusive.
struct Span
{
    int start, end, from, to;
};

Span SpanOf(const QRect& rect, bool down)
{
    return down ? Span{rect.top(), rect.top() + rect.height(), rect.left(),
                       rect.left() + rect.width()}
                : Span{rect.left(), rect.left() + rect.width(), rect.top(),
                       rect.top() + rect.height()};
}

// Pixels a control can grow along the axis before it reaches a neighbour, the edge of the
// frame that holds it (less a little margin) or the dialog's edge.
int FreeBeyond(const std::vector<Placed>& controls, size_t index, int dialogEnd, bool down)
{
    constexpr int kInset = 2;
    const Span grower = SpanOf(controls[index].rect, down);
    int limit = dialogEnd;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Span other = SpanOf(controls[i].rect, down);
        if (i == index || other.to <= grower.from || other.from >= grower.to) {
            continue;
        }
        if (IsBackdrop(controls[i].widget) && controls[i].rect.contains(controls[index].rect)) {
            limit = std::min(limit, other.end - kInset);
        } else if (other.start > grower.start) {
            limit = std::min(limit, other.start);
        }
    }
    return std::max(0, limit - grower.end);
}

// Lays one axis out: each control that needs more room grows into the free space beyond it;
// what it needs past that is made room for at its end, where everything further on moves by
// as much and the frames and texts reaching across stretch. Rooms at one place are one room.
// Returns the room made in all.
int LayOut(std::vector<Placed>& controls, int dialogEnd, bool down)
{
    std::vector<int> growth(controls.size(), 0);
    std::map<int, int> rooms; // at the place, so many pixels
    for (size_t i = 0; i < controls.size(); ++i) {
        const Placed& placed = controls[i];
        growth[i] = down ? MoreHeightNeeded(placed.widget, placed.rect)
                         : MoreWidthNeeded(placed.widget, placed.rect);
        if (growth[i] == 0) {
            continue;
        }
        controls[i].needed = true;
        const int extra = growth[i] - FreeBeyond(controls, i, dialogEnd, down);
        if (extra > 0) {
            int& room = rooms[SpanOf(placed.rect, down).end];
            room = std::max(room, extra);
        }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        const Span span = SpanOf(controls[i].rect, down);
        int shift = 0;
        int stretch = growth[i];
        for (const auto& [at, extra] : rooms) {
            if (span.start >= at) {
                shift += extra;
            } else if ((at < span.end && Stretches(controls[i].widget)) ||
                       (at == span.end && IsBackdrop(controls[i].widget))) {
                stretch += extra;
            }
        }
        QRect& rect = controls[i].rect;
        if (down) {
            rect.translate(0, shift);
            rect.setHeight(rect.height() + stretch);
        } else {
            rect.translate(shift, 0);
            rect.setWidth(rect.width() + stretch);
        }
    }
    int total = 0;
    for (const auto& [at, extra] : rooms) {
        total += extra;
    }
    return total;
}

// A control of this dialog, maybe inside one of its groups, and not of a window it owns.
bool InDialog(const QWidget& widget, const QWidget& dialog)
{
    for (const QWidget* at = &widget; at != &dialog; at = at->parentWidget()) {
        if (at == nullptr || at->isWindow()) {
            return false;
        }
    }
    return true;
}

} // namespace

void RememberTemplateSize(QWidget& dialog, QSize size)
{
    dialog.setProperty(kTemplateSize, size);
}

void RememberPlacement(QWidget& control, QRect placement)
{
    control.setProperty(kPlacement, placement);
}

void MakeRoomForTexts(QWidget& dialog)
{
    const QVariant templateSize = dialog.property(kTemplateSize);
    if (!templateSize.isValid()) {
        return;
    }
    // Places are the dialog's, also for a control that a group holds.
    std::vector<Placed> controls;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->property(kPlacement).isValid() && InDialog(*widget, dialog)) {
            controls.push_back({widget, widget->property(kPlacement).toRect()});
        }
    }
    // Widths first: a text that gets wider may need fewer lines.
    const QSize base = templateSize.toSize();
    const int wider = LayOut(controls, base.width(), false);
    const int taller = LayOut(controls, base.height(), true);
    QSize size = base + QSize(wider, taller);
    // A dialog too narrow for the caption in its title bar grows, and keeps its controls in
    // the middle.
    if (const int titled = WidthForTitle(dialog); titled > size.width()) {
        const int inset = (titled - size.width()) / 2;
        for (Placed& placed : controls) {
            placed.rect.translate(inset, 0);
        }
        size.setWidth(titled);
    }
    // The contents begin below a title bar of the program's own.
    const QMargins margins = dialog.contentsMargins();
    for (Placed& placed : controls) {
        placed.rect.translate(margins.left(), margins.top());
    }
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    std::map<const QWidget*, QPoint> origins;
    for (const Placed& placed : controls) {
        origins[placed.widget] = placed.rect.topLeft();
    }
    for (const Placed& placed : controls) {
        const QWidget* holder = placed.widget->parentWidget();
        const auto origin = origins.find(holder);
        const QPoint offset = holder == &dialog         ? QPoint(0, 0)
                              : origin != origins.end() ? origin->second
                                                        : holder->mapTo(&dialog, QPoint(0, 0));
        const QRect local = placed.rect.translated(-offset);
        if (placed.widget->geometry() != local) {
            placed.widget->setGeometry(local);
        }
        if (IsText(placed.widget) &&
            placed.widget->property(kNeededRoom).toBool() != placed.needed) {
            placed.widget->setProperty(kNeededRoom, placed.needed);
        }
    }
    if (dialog.minimumSize() != size || dialog.maximumSize() != size) {
        dialog.setFixedSize(size);
    }
}

void MakeRoomForNewText(QWidget& control)
{
    const QVariant placement = control.property(kPlacement);
    if (!IsText(&control) || !placement.isValid()) {
        return;
    }
    // Its width is the one the last layout gave it: wider than its place where it reaches
    // across the room made for another control.
    const QRect place = placement.toRect();
    const QRect laidOut(place.topLeft(), QSize(control.width(), place.height()));
    if (control.property(kNeededRoom).toBool() || MoreWidthNeeded(&control, place) > 0 ||
        MoreHeightNeeded(&control, laidOut) > 0) {
        MakeRoomAround(control);
    }
}

int WidestLine(const QListWidget& list)
{
    return list.property(kWidestLine).toInt();
}

void MakeRoomForLines(QListWidget& list, int widestLine)
{
    const QVariant told = list.property(kWidestLine);
    if (told.isValid() && told.toInt() == widestLine) {
        return;
    }
    const int before = told.toInt();
    list.setProperty(kWidestLine, widestLine);
    const QVariant placement = list.property(kPlacement);
    if (!placement.isValid()) {
        return;
    }
    const QRect place = placement.toRect();
    if (MoreWidthForLine(list, place, before) > 0 ||
        MoreWidthForLine(list, place, widestLine) > 0) {
        MakeRoomAround(list);
    }
}

void MakeRoomAround(QWidget& control)
{
    for (QWidget* holder = control.parentWidget(); holder != nullptr;
         holder = holder->parentWidget()) {
        if (holder->property(kTemplateSize).isValid()) {
            MakeRoomForTexts(*holder);
            return;
        }
        if (holder->isWindow()) {
            return;
        }
    }
}

} // namespace framework
