// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of a program that opens the statistics dialog again and again, as a
// long-running window does with each Statistics and each announcement: after the first 10
// dialogs and after 600. Each dialog runs modally through the program's own seam, is painted
// whole, closed with Cancel and deleted, as in the program.
//   bench_dialog_memory [COUNT]          COUNT dialogs in all (default 600)
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "book/BdayDoc.h"
#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "dialogs/TBDialogStat.h"
#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"
#include "text/Cp1252.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

void RunOneStatisticsDialog(BookSettings& settings, BdayEntry& entry)
{
    QTimer::singleShot(0, qApp, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            (void)dialog->grab(); // painted whole, through the style, as on the screen
            dialog->close();
        }
    });
    TBDialogStat statistics(nullptr, "Statistical Information", &settings, &entry, IDD_STAT);
    statistics.Execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    SetModuleResources(ProgramResources());
    const int count = argc > 1 ? std::atoi(argv[1]) : 600;
    constexpr int kFirst = 10;

    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    BdayEntry entry;
    entry.inUse = 1;
    SetFieldText(entry.firstName, "Marguerite");
    SetFieldText(entry.lastName, "Oakhurst");
    entry.date = DateFields{1948, 3, 14, 0, 0, 0, 0};
    entry.stamp.SetFromFields(entry.date);
    entry.female = 1;
    entry.isCurrent = 1;

    for (int i = 0; i < kFirst; ++i) {
        RunOneStatisticsDialog(settings, entry);
    }
    const long afterFirst = ResidentKiB();
    for (int i = kFirst; i < count; ++i) {
        RunOneStatisticsDialog(settings, entry);
    }
    const long afterAll = ResidentKiB();
    std::printf("resident after %d dialogs: %.1f MiB\n", kFirst, afterFirst / 1024.0);
    std::printf("resident after %d dialogs: %.1f MiB\n", count, afterAll / 1024.0);
    std::printf("growth per dialog after the first %d: %.2f KiB\n", kFirst,
                count > kFirst ? double(afterAll - afterFirst) / (count - kFirst) : 0.0);
    return 0;
}
