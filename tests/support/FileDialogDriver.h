// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/WhenModal.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// Fills in the next real file dialog as the user would: keeps what it showed, types name into
// it and presses its Open or Save button. For tests that install no scripted seam.
struct FileDialogDriver
{
    void TypeInNext(const std::string& name)
    {
        WhenModal([this, name](QWidget* modal) {
            auto* window = qobject_cast<QFileDialog*>(modal);
            if (window == nullptr) {
                ADD_FAILURE() << "the modal window is no file dialog";
                modal->close();
                return;
            }
            title = window->windowTitle().toStdString();
            folder = window->directory().absolutePath().toStdString();
            if (auto* model = window->findChild<QFileSystemModel*>()) {
                patterns = model->nameFilters();
            }
            window->selectFile(QString::fromStdString(name));
            // QFileDialog keeps accept() protected; QDialog's is the button's.
            static_cast<QDialog*>(window)->accept();
        });
    }

    std::string title;
    std::string folder;
    QStringList patterns; // the names the dialog lists
};
