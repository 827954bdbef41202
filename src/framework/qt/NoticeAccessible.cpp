// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/NoticeAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace framework {

namespace {

constexpr const char* kAnnounces = "datelarkAnnounces";

class NoticeAccessible : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(QLabel& label) : QAccessibleWidget(&label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* NoticeFactory(const QString& className, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (className != QStringLiteral("QLabel") || label == nullptr ||
        !label->property(kAnnounces).toBool()) {
        return nullptr;
    }
    return new NoticeAccessible(*label);
}

} // namespace

void ExposeAsNotification(QLabel& label)
{
    if (!label.property(kAnnounces).toBool()) {
        static const bool installed = [] {
            QAccessible::installFactory(NoticeFactory);
            return true;
        }();
        (void)installed;
        label.setProperty(kAnnounces, true);
        // An interface Qt made before (laying the dialog out for readers) is a plain label's;
        // the next question must reach ours.
        if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(&label);
            current != nullptr && dynamic_cast<NoticeAccessible*>(current) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
        }
    }
}

void AnnounceText(QLabel& label)
{
    ExposeAsNotification(label);
    if (label.isVisible()) {
        QAccessibleEvent nameChanged(&label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
        // A reader speaks a notification as it comes into sight.
        QAccessibleEvent shown(&label, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

} // namespace framework
