// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for datelark's start-up: plain Qt showing the same window, written as anyone would
// with Qt's widgets and nothing of ours. A main window with a menu bar of four menus, a list of
// 64 rows (the lines datelark shows for the benchmarks' full book), six buttons and a status
// line, in the font and at the size datelark draws them.
//   bench_floor_window [--own-name] [--whole-window]
// With --own-name it first owns a well-known name on the session bus, as any program that runs
// once per session must before it shows a window. With --whole-window it also shows what else
// datelark's window holds: the heading above the list and the three shaded frames (around the
// buttons, above them, and behind the status line).
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList options = QApplication::arguments().mid(1);
    if (options.contains(QStringLiteral("--own-name"))) {
        const auto owned = QDBusConnection::sessionBus().interface()->registerService(
            QStringLiteral("org.datelark.FloorWindow"), QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (owned.value() != QDBusConnectionInterface::ServiceRegistered) {
            return 1;
        }
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Datelark"));
    const char* menus[][6] = {
        {"&File", "&New", "&Open...", "&Save", "Save &as...", "E&xit"},
        {"&Configuration", "&Configure", nullptr},
        {"&Edit", "E&dit", "&Add", "&Delete", "&Statistics", nullptr},
        {"&Help", "&Overview", "&About", nullptr},
    };
    for (const auto& items : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(items[0]));
        for (int i = 1; i < 6 && items[i] != nullptr; ++i) {
            menu->addAction(QString::fromLatin1(items[i]));
        }
    }
    auto* client = new QWidget;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    client->setFont(font);
    client->setFixedSize(423, 249);
    auto* list = new QListWidget(client);
    list->setGeometry(10, 27, 253, 184);
    // The lines datelark shows for the book bench_make_full_book writes, in its order.
    QStringList lines;
    const char* kinds[] = {"Current", "Historical", "Anniversary"};
    for (int slot = 0; slot < 64; ++slot) {
        lines.append(QStringLiteral("Family%1, Person%2  (%3)")
                         .arg((slot * 37) % 64)
                         .arg(slot)
                         .arg(QString::fromLatin1(kinds[slot % 3])));
    }
    lines.sort(Qt::CaseInsensitive);
    list->addItems(lines);
    const char* buttons[] = {"C&onfigure", "E&dit", "&Add", "De&lete", "&Statistics", "&Quit"};
    int y = 14;
    for (const char* text : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(text), client);
        button->setGeometry(312, y, 60, 23);
        y += 28;
    }
    if (options.contains(QStringLiteral("--whole-window"))) {
        const struct
        {
            int x, y, width, height;
            QFrame::Shadow shadow;
        } frames[] = {
            {276, 47, 132, 119, QFrame::Sunken},
            {276, 8, 132, 39, QFrame::Sunken},
            {8, 215, 408, 29, QFrame::Raised},
        };
        for (const auto& shade : frames) {
            auto* frame = new QFrame(client);
            frame->setFrameStyle(QFrame::Panel | shade.shadow);
            frame->setGeometry(shade.x, shade.y, shade.width, shade.height);
            frame->lower();
        }
        auto* heading = new QLabel(QStringLiteral("List Of Current Entries"), client);
        heading->setGeometry(12, 8, 120, 13);
    }
    auto* status = new QLabel(QStringLiteral("Initializing"), client);
    status->setAlignment(Qt::AlignCenter);
    status->setGeometry(18, 222, 390, 14);
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
