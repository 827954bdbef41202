// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/AccessibleTree.h"

#include "framework/ModuleResources.h"
#include "framework/qt/Text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

namespace framework {

namespace {

// Dynamic properties, read by the accessible interfaces below and by LabelTextChanged.
constexpr const char* kDecoration = "readerDecoration"; // left out of the tree
constexpr const char* kRole = "readerRole";             // served by ReadingAccessible
constexpr const char* kNameParts = "readerNameParts";   // the widgets whose texts make the name
constexpr const char* kNames = "readerNames";           // the widgets a part's text names
constexpr const char* kOrder = "readerOrder";           // a container's children, as read

// How far, in dialog units, a static may stand off the field or frame it labels.
constexpr int kLabelReach = 4;
// Empty space at least this wide between two blocks makes them columns read one after the
// other, rather than neighbours on one line.
constexpr int kGutter = 8;

constexpr int kNone = -1;

// A dialog window, or a group, whose children are the controls a reader meets, in reading order.
class ReadingAccessible : public QAccessibleWidget
{
public:
    ReadingAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(ReadChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = ReadChildren();
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) {
            return -1;
        }
        return static_cast<int>(ReadChildren().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // The children in the order set for reading, then any that came later, in stacking order;
    // windows of their own and decoration are no one's children here.
    QWidgetList ReadChildren() const
    {
        const QObjectList& current = widget()->children();
        QWidgetList shown;
        auto add = [&shown](QObject* object) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !child->property(kDecoration).toBool() &&
                !shown.contains(child)) {
                shown.append(child);
            }
        };
        for (const QVariant& ordered : widget()->property(kOrder).toList()) {
            // Compared before use: a child that has gone is no longer among the children.
            if (QObject* object = ordered.value<QObject*>(); current.contains(object)) {
                add(object);
            }
        }
        for (QObject* object : current) {
            add(object);
        }
        return shown;
    }
};

QAccessibleInterface* ReadingFactory(const QString& className, QObject* object)
{
    (void)className;
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    const QVariant role = widget->property(kRole);
    if (!role.isValid()) {
        return nullptr;
    }
    return new ReadingAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

// Qt may have made an interface of its own for the widget before it was marked, while a reader
// was already listening; the next question must reach ours.
void ServeThroughReadingFactory(QWidget& widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(ReadingFactory);
        return true;
    }();
    (void)installed;
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(&widget);
    if (current != nullptr && dynamic_cast<ReadingAccessible*>(current) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    }
}

struct Box
{
    int left, top, right, bottom;
};

Box BoxOf(const ControlTemplate& control)
{
    // A drop-down list's template height includes the dropped list.
    const int height = control.kind == ControlKind::DropDownList ? 12 : control.h;
    return {control.x, control.y, control.x + control.w, control.y + height};
}

Box Union(const Box& a, const Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool Contains(const Box& outer, const Box& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

int Area(const Box& box)
{
    return (box.right - box.left) * (box.bottom - box.top);
}

bool Within(int value, int low, int high)
{
    return low <= value && value <= high;
}

bool IsField(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit ||
           kind == ControlKind::ListBox || kind == ControlKind::DropDownList;
}

bool IsStatic(ControlKind kind)
{
    return kind == ControlKind::StaticLeft || kind == ControlKind::StaticCenter ||
           kind == ControlKind::StaticRight;
}

bool IsPanel(ControlKind kind)
{
    return kind == ControlKind::ShadeSunken || kind == ControlKind::ShadeRaised;
}

// Punctuation alone (the ":" between hour and minute) says nothing when read out.
bool SaysSomething(const char* text)
{
    for (const char c : std::string_view(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte) != 0) {
            return true;
        }
    }
    return false;
}

// "Notify me ..." and "Females at age..." read on into what completes them.
bool ReadsOn(const char* text)
{
    std::string_view view(text);
    while (!view.empty() && view.back() == ' ') {
        view.remove_suffix(1);
    }
    return view.size() >= 3 && view.substr(view.size() - 3) == "...";
}

// What the template's geometry says about each control, by template index.
struct Layout
{
    explicit Layout(const DialogTemplate& dialogTemplate);

    // A label is read with its field, unless a group lies between them.
    bool ReadsAlone(int index) const
    {
        return !decoration[index] &&
               (labelOf[index] == kNone || group[labelOf[index]] != group[index]);
    }
    std::vector<int> NameParts(int field) const;

    std::span<const ControlTemplate> controls;
    std::vector<Box> boxes;
    std::vector<int> before;   // of a field: the static before it on its line
    std::vector<int> above;    // of a field: the static right above it
    std::vector<int> after;    // of a field: the static after it on its line
    std::vector<int> labelOf;  // of a static: the field it labels
    std::vector<int> caption;  // of a shade frame: the static right above it
    std::vector<bool> isGroup; // a group box, or a shade frame with a caption
    std::vector<bool> decoration;
    std::vector<int> group; // the innermost group holding the control

private:
    template <class Near> int FindStatic(Near near) const;
    void FindLabels();
    void FindGroups();
};

template <class Near> int Layout::FindStatic(Near near) const
{
    for (size_t i = 0; i < controls.size(); ++i) {
        const int index = static_cast<int>(i);
        if (IsStatic(controls[i].kind) && SaysSomething(controls[i].text) && labelOf[i] == kNone &&
            near(boxes[i])) {
            return index;
        }
    }
    return kNone;
}

Layout::Layout(const DialogTemplate& dialogTemplate)
    : controls(dialogTemplate.controls), before(controls.size(), kNone),
      above(controls.size(), kNone), after(controls.size(), kNone), labelOf(controls.size(), kNone),
      caption(controls.size(), kNone), isGroup(controls.size(), false),
      decoration(controls.size(), false), group(controls.size(), kNone)
{
    for (const ControlTemplate& control : controls) {
        boxes.push_back(BoxOf(control));
    }
    FindLabels();
    FindGroups();
}

void Layout::FindLabels()
{
    for (size_t f = 0; f < controls.size(); ++f) {
        if (!IsField(controls[f].kind)) {
            continue;
        }
        const Box field = boxes[f];
        auto onItsLine = [&field](const Box& box) {
            return Within((box.top + box.bottom) / 2, field.top, field.bottom);
        };
        before[f] = FindStatic([&](const Box& box) {
            return onItsLine(box) && Within(field.left - box.right, -1, kLabelReach);
        });
        if (before[f] == kNone) {
            above[f] = FindStatic([&](const Box& box) {
                return Within(field.top - box.bottom, -1, kLabelReach) &&
                       std::abs(box.left - field.left) <= kLabelReach;
            });
        }
        for (int label : {before[f], above[f]}) {
            if (label != kNone) {
                labelOf[label] = static_cast<int>(f);
            }
        }
        after[f] = FindStatic([&](const Box& box) {
            return onItsLine(box) && Within(box.left - field.right, -1, kLabelReach);
        });
        if (after[f] != kNone) {
            labelOf[after[f]] = static_cast<int>(f);
        }
    }
}

void Layout::FindGroups()
{
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlKind kind = controls[i].kind;
        if (IsPanel(kind)) {
            const Box frame = boxes[i];
            caption[i] = FindStatic([&frame](const Box& box) {
                return Within(frame.top - box.bottom, -1, kLabelReach) &&
                       Within(box.left - frame.left, -1, kLabelReach);
            });
            if (caption[i] != kNone) {
                labelOf[caption[i]] = static_cast<int>(i);
                decoration[caption[i]] = true; // its text names the group instead
            }
        }
        isGroup[i] = kind == ControlKind::GroupBox || caption[i] != kNone;
        const bool onlyDecorates =
            (IsPanel(kind) && !isGroup[i]) || kind == ControlKind::ShadeLineHorizontal ||
            kind == ControlKind::ShadeLineVertical || kind == ControlKind::Icon ||
            (IsStatic(kind) && !SaysSomething(controls[i].text));
        decoration[i] = decoration[i] || onlyDecorates;
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        int smallest = INT_MAX;
        for (size_t g = 0; g < controls.size(); ++g) {
            if (g != i && isGroup[g] && Contains(boxes[g], boxes[i]) && Area(boxes[g]) < smallest) {
                smallest = Area(boxes[g]);
                group[i] = static_cast<int>(g);
            }
        }
    }
}

std::vector<int> Layout::NameParts(int field) const
{
    const int primary = before[field] != kNone ? before[field] : above[field];
    if (primary == kNone) {
        return after[field] != kNone ? std::vector<int>{after[field]} : std::vector<int>{};
    }
    const int holder = group[field];
    if (before[field] != kNone && holder != kNone) {
        const int heading =
            controls[holder].kind == ControlKind::GroupBox ? holder : caption[holder];
        if (heading != kNone && ReadsOn(controls[heading].text)) {
            return {heading, primary};
        }
    }
    if (after[field] != kNone && ReadsOn(controls[primary].text)) {
        return {primary, after[field]};
    }
    return {primary};
}

// The reading order of boxes: split into columns at a wide gutter, else into rows, else into
// columns at any gap, and read each part in turn; what cannot be split goes by top, then left.
class ReadingOrder
{
public:
    static std::vector<size_t> Of(const std::vector<Box>& boxes)
    {
        ReadingOrder reading(boxes);
        std::vector<size_t> all(boxes.size());
        for (size_t i = 0; i < all.size(); ++i) {
            all[i] = i;
        }
        reading.Read(all);
        return reading.m_order;
    }

private:
    explicit ReadingOrder(const std::vector<Box>& boxes) : m_boxes(boxes) {}

    void Read(std::vector<size_t> items)
    {
        if (items.size() > 1) {
            constexpr std::pair<bool, int> kCuts[] = {{true, kGutter}, {false, 0}, {true, 0}};
            for (const auto& [columns, gap] : kCuts) {
                const std::vector<std::vector<size_t>> parts = Split(items, columns, gap);
                if (parts.size() > 1) {
                    for (const std::vector<size_t>& part : parts) {
                        Read(part);
                    }
                    return;
                }
            }
        }
        std::sort(items.begin(), items.end(), [this](size_t a, size_t b) {
            return std::pair(m_boxes[a].top, m_boxes[a].left) <
                   std::pair(m_boxes[b].top, m_boxes[b].left);
        });
        m_order.insert(m_order.end(), items.begin(), items.end());
    }

    std::vector<std::vector<size_t>> Split(std::vector<size_t> items, bool columns, int gap) const
    {
        auto start = [&](size_t i) { return columns ? m_boxes[i].left : m_boxes[i].top; };
        auto end = [&](size_t i) { return columns ? m_boxes[i].right : m_boxes[i].bottom; };
        std::stable_sort(items.begin(), items.end(),
                         [&](size_t a, size_t b) { return start(a) < start(b); });
        std::vector<std::vector<size_t>> parts;
        int reached = INT_MIN;
        for (size_t item : items) {
            if (parts.empty() || start(item) - reached >= gap) {
                parts.emplace_back();
            }
            parts.back().push_back(item);
            reached = std::max(reached, end(item));
        }
        return parts;
    }

    const std::vector<Box>& m_boxes;
    std::vector<size_t> m_order;
};

// The controls of one container (the dialog, or one group) in reading order; a field brings its
// labels along, each where it stands.
std::vector<int> ReadingOrderIn(const Layout& layout, int container)
{
    std::vector<std::vector<int>> units;
    std::vector<Box> boxes;
    for (size_t i = 0; i < layout.controls.size(); ++i) {
        const int index = static_cast<int>(i);
        if (layout.group[i] != container || !layout.ReadsAlone(index)) {
            continue;
        }
        std::vector<int> unit{index};
        Box box = layout.boxes[i];
        for (int label : {layout.before[i], layout.above[i], layout.after[i], layout.caption[i]}) {
            if (label != kNone && layout.group[label] == container) {
                unit.push_back(label);
                box = Union(box, layout.boxes[label]);
            }
        }
        if (unit.size() > 1) {
            std::vector<Box> memberBoxes;
            for (int member : unit) {
                memberBoxes.push_back(layout.boxes[member]);
            }
            std::vector<int> ordered;
            for (size_t at : ReadingOrder::Of(memberBoxes)) {
                ordered.push_back(unit[at]);
            }
            unit = ordered;
        }
        units.push_back(unit);
        boxes.push_back(box);
    }
    std::vector<int> order;
    for (size_t at : ReadingOrder::Of(boxes)) {
        order.insert(order.end(), units[at].begin(), units[at].end());
    }
    return order;
}

QString PartText(const QObject* part)
{
    if (const auto* label = qobject_cast<const QLabel*>(part)) {
        return label->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(part)) {
        return box->title();
    }
    return {};
}

// A name is read, not shown: the colon or dots that lead the eye on to the field go.
QString SpokenName(const QVariantList& parts)
{
    QStringList words;
    for (const QVariant& part : parts) {
        QString text = PartText(part.value<QObject*>()).trimmed();
        while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
            text = text.trimmed();
        }
        if (!text.isEmpty()) {
            words << text;
        }
    }
    return words.join(QLatin1Char(' '));
}

void NameFrom(QWidget& widget, const std::vector<QWidget*>& parts, bool isField)
{
    QVariantList list;
    for (QWidget* part : parts) {
        list << QVariant::fromValue(static_cast<QObject*>(part));
    }
    widget.setProperty(kNameParts, list);
    for (QWidget* part : parts) {
        QVariantList named = part->property(kNames).toList();
        named << QVariant::fromValue(static_cast<QObject*>(&widget));
        part->setProperty(kNames, named);
    }
    widget.setAccessibleName(SpokenName(list));
    // One label is also the field's label to a reader, which says it with the field; Qt names
    // a drop-down list only that way. A name made of two would lose its first half.
    if (isField && parts.size() == 1) {
        if (auto* label = qobject_cast<QLabel*>(parts.front())) {
            label->setBuddy(&widget);
        }
    }
}

QAccessible::Role ContainerRole(const QWidget& container)
{
    if (qobject_cast<const QDialog*>(&container) != nullptr) {
        return QAccessible::Dialog;
    }
    return container.isWindow() ? QAccessible::Window : QAccessible::Client;
}

void NameControls(const Layout& layout, int dialogId, const std::vector<QWidget*>& widgets)
{
    for (size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = layout.controls[i];
        QWidget& widget = *widgets[i];
        std::vector<QWidget*> parts;
        if (IsField(control.kind)) {
            for (int part : layout.NameParts(static_cast<int>(i))) {
                parts.push_back(widgets[part]);
            }
        } else if (IsPanel(control.kind) && layout.isGroup[i]) {
            parts.push_back(widgets[layout.caption[i]]);
        }
        const char* fixed =
            control.id == kNoControlId ? nullptr : FindAccessibleName(dialogId, control.id);
        if (fixed != nullptr) {
            widget.setAccessibleName(Translated(fixed));
        } else if (!parts.empty()) {
            NameFrom(widget, parts, IsField(control.kind));
        }
    }
}

// Moves the members of every group into it, in reading order, where they stood.
void FillGroups(const Layout& layout, QWidget& container, const std::vector<QWidget*>& widgets)
{
    std::vector<QPoint> origin;
    for (QWidget* widget : widgets) {
        origin.push_back(widget->mapTo(&container, QPoint(0, 0)));
    }
    for (size_t g = 0; g < widgets.size(); ++g) {
        if (!layout.isGroup[g]) {
            continue;
        }
        QWidget* holder = widgets[g];
        // The old shade frames let clicks through to the controls drawn over them.
        holder->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        if (IsPanel(layout.controls[g].kind)) {
            holder->setProperty(kRole, static_cast<int>(QAccessible::Grouping));
            ServeThroughReadingFactory(*holder);
        }
        for (int member : ReadingOrderIn(layout, static_cast<int>(g))) {
            widgets[member]->setParent(holder);
            widgets[member]->move(origin[member] - origin[g]);
        }
    }
}

} // namespace

void ArrangeForReaders(const DialogTemplate& dialogTemplate, QWidget& container,
                       const std::vector<QWidget*>& widgets)
{
    const Layout layout(dialogTemplate);
    container.setProperty(kRole, static_cast<int>(ContainerRole(container)));
    ServeThroughReadingFactory(container);
    NameControls(layout, dialogTemplate.id, widgets);
    FillGroups(layout, container, widgets);
    QVariantList order;
    for (int index : ReadingOrderIn(layout, kNone)) {
        order << QVariant::fromValue(static_cast<QObject*>(widgets[index]));
    }
    container.setProperty(kOrder, order);
    for (size_t i = 0; i < widgets.size(); ++i) {
        if (layout.decoration[i]) {
            widgets[i]->setProperty(kDecoration, true);
        }
    }
}

void LabelTextChanged(QLabel& label)
{
    // The status line changes every second: only the few fields it names are named again.
    for (const QVariant& named : label.property(kNames).toList()) {
        auto* widget = qobject_cast<QWidget*>(named.value<QObject*>());
        widget->setAccessibleName(SpokenName(widget->property(kNameParts).toList()));
    }
}

} // namespace framework
