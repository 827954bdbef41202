// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TUserSettings.h"

#include "framework/ModuleResources.h"

#include <QSettings>
#include <QStringList>

namespace desktop {

namespace {

// <program>/<program>.conf in the user's configuration folder.
QString Program()
{
    return QString::fromLatin1(GetModuleResources().programName);
}

} // namespace

std::vector<std::string> TUserSettings::ReadList(const std::string& key)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Program(), Program());
    std::vector<std::string> values;
    for (const QString& value : settings.value(QString::fromStdString(key)).toStringList()) {
        values.push_back(value.toStdString());
    }
    return values;
}

bool TUserSettings::WriteList(const std::string& key, const std::vector<std::string>& values)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, Program(), Program());
    QStringList list;
    for (const std::string& value : values) {
        list.push_back(QString::fromStdString(value));
    }
    settings.setValue(QString::fromStdString(key), list);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace desktop
