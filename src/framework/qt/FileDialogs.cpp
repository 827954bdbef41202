// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/FileDialogs.h"

#include "framework/TOpenSaveDialog.h"
#include "framework/WinTypes.h"
#include "framework/qt/Text.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace framework {

namespace {

// Qt reads the patterns from the last parentheses of a filter and shows only what stands
// before them (HideNameFilterDetails), so the description keeps its own "(*.DLK)". A pattern
// goes in without its blanks and in both cases of its letters: a file made on a system that
// ignores case may carry either.
QStringList QtNameFilters(const TOpenSaveDialog::TData& data)
{
    QStringList filters;
    for (const TOpenSaveDialog::TData::NameFilter& filter : data.NameFilters()) {
        QStringList patterns;
        for (const QString& pattern :
             FromAnsi(filter.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (trimmed.isEmpty()) {
                continue;
            }
            for (const QString& variant : {trimmed, trimmed.toLower(), trimmed.toUpper()}) {
                if (!patterns.contains(variant)) {
                    patterns << variant;
                }
            }
        }
        filters << Translated(ToAnsi(FromAnsi(filter.description).trimmed())) +
                       QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

// The details view with its size, type and date as wide as what they show, and the name taking
// the rest: Qt's fixed widths cut the size and the date ("21....KiB").
void ShowColumnsWhole(QFileDialog& window)
{
    window.setViewMode(QFileDialog::Detail);
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (tree == nullptr) {
        return;
    }
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    constexpr int kRoomyWidth = 720;
    window.resize(std::max(window.sizeHint().width(), kRoomyWidth), window.sizeHint().height());
}

} // namespace

int RunFileDialog(QWidget* parent, TOpenSaveDialog& dialog)
{
    TOpenSaveDialog::TData& data = dialog.Data;
    const bool save = dialog.Kind() == FileDialogKind::Save;

    QFileDialog window(parent);
    window.setObjectName(save ? QStringLiteral("saveFileDialog")
                              : QStringLiteral("openFileDialog"));
    window.setOption(QFileDialog::DontUseNativeDialog);
    window.setOption(QFileDialog::HideNameFilterDetails);
    window.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without the must-exist flag a typed name that does not exist is taken as it is, and the
    // caller reports what it cannot open.
    window.setFileMode(save || (data.Flags & OFN_FILEMUSTEXIST) == 0 ? QFileDialog::AnyFile
                                                                     : QFileDialog::ExistingFile);
    window.setOption(QFileDialog::DontConfirmOverwrite,
                     !(save && (data.Flags & OFN_OVERWRITEPROMPT) != 0));
    const QStringList filters = QtNameFilters(data);
    if (!filters.isEmpty()) {
        window.setNameFilters(filters);
    }
    if (!data.DefExt.empty()) {
        window.setDefaultSuffix(FromAnsi(data.DefExt));
    }
    if (!data.Title.empty()) {
        window.setWindowTitle(Translated(data.Title));
    }
    if (!data.InitialDir.empty()) {
        window.setDirectory(QFile::decodeName(data.InitialDir.c_str()));
    }
    if (!data.FileName.empty()) {
        window.selectFile(QFile::decodeName(data.FileName.c_str()));
    }
    ShowColumnsWhole(window);
    if (window.exec() != QDialog::Accepted) {
        return IDCANCEL;
    }
    const QStringList chosen = window.selectedFiles();
    if (chosen.isEmpty()) {
        return IDCANCEL;
    }
    // Names are the file system's bytes, not the program's text.
    data.FileName = QFile::encodeName(chosen.first()).toStdString();
    return IDOK;
}

} // namespace framework
