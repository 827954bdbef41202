// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up: a minimal Qt program that shows one dialog with a list and six
// buttons, as plain as Qt allows.
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setFixedSize(423, 249);
    auto* list = new QListWidget(&dialog);
    list->setGeometry(10, 27, 253, 184);
    const char* texts[] = {"Configure", "Edit", "Add", "Delete", "Statistics", "Quit"};
    int y = 14;
    for (const char* text : texts) {
        auto* button = new QPushButton(QString::fromLatin1(text), &dialog);
        button->setGeometry(312, y, 60, 23);
        y += 28;
    }
    dialog.show();
    return app.exec();
}
