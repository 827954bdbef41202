// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TOpenSaveDialog.h"
#include "book/BookFiles.h"
#include "framework/WinTypes.h"
#include "support/SeamFixture.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kFilter = "Datelark Files (*.DLK) | *.dlk|";

TOpenSaveDialog::TData DatelarkData()
{
    return {OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, "DLK"};
}

TEST(TOpenSaveDialogData, TurnsEveryBarIntoANulAndKeepsTheBlanksOfBothParts)
{
    const TOpenSaveDialog::TData data = DatelarkData();

    EXPECT_EQ(data.Flags, 6u);
    EXPECT_EQ(data.Filter, std::string("Datelark Files (*.DLK) \0 *.dlk\0", 31));
    const std::vector<TOpenSaveDialog::TData::NameFilter> expected = {
        {"Datelark Files (*.DLK) ", " *.dlk"}};
    EXPECT_EQ(data.NameFilters(), expected);
    EXPECT_EQ(data.DefExt, "DLK");
    EXPECT_TRUE(data.FileName.empty());
    EXPECT_TRUE(data.InitialDir.empty());
}

TEST(TOpenSaveDialogData, ADescriptionWithoutItsPatternEndsTheFilters)
{
    const TOpenSaveDialog::TData data(0, "Books|*.dlk|Texts|", nullptr);

    const std::vector<TOpenSaveDialog::TData::NameFilter> expected = {{"Books", "*.dlk"}};
    EXPECT_EQ(data.NameFilters(), expected);
    EXPECT_TRUE(data.DefExt.empty());
}

TEST(CompleteFileName, AddsTheDefaultExtensionOnlyToANameWithoutOne)
{
    struct Case
    {
        const char* name;
        const char* typed;
        const char* extension;
        const char* completed;
    };
    const Case cases[] = {
        // clang-format off
        {"bare name",                "book",             "DLK", "book.DLK"},
        {"full path",                "/home/a/book",     "DLK", "/home/a/book.DLK"},
        {"dot only in a directory",  "/home/a.b/book",   "DLK", "/home/a.b/book.DLK"},
        {"own extension lower case", "/home/a/book.dlk", "DLK", "/home/a/book.dlk"},
        {"other extension",          "notes.txt",        "DLK", "notes.txt"},
        {"no default extension",     "book",             "",    "book"},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompleteFileName(c.typed, c.extension), c.completed) << c.name;
    }
}

TEST(CompleteFileName, KeepsAPathLongerThanAnyOldBuffer)
{
    const std::string deep = "/tmp/" + std::string(300, 'd') + "/" + std::string(200, 'n');

    EXPECT_EQ(CompleteFileName(deep, "DLK"), deep + ".DLK");
}

using ScriptedFileDialogTest = SeamTest;

TEST_F(ScriptedFileDialogTest, RecordsTheKindAndTheRecordAndCompletesTheTypedName)
{
    TOpenSaveDialog::TData data = DatelarkData();
    seam.AnswerFile(IDOK, "/books/family");
    seam.AnswerFile(IDCANCEL);

    EXPECT_EQ(TFileSaveDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(data.FileName, "/books/family.DLK");
    TOpenSaveDialog::TData second = DatelarkData();
    EXPECT_EQ(TFileOpenDialog(nullptr, second).Execute(), IDCANCEL);
    EXPECT_TRUE(second.FileName.empty());

    ASSERT_EQ(seam.History().size(), 2u);
    EXPECT_EQ(seam.History()[0].kind, ScriptedSeam::Shown::Kind::SaveFile);
    EXPECT_EQ(seam.History()[0].text, "/books/family.DLK");
    EXPECT_EQ(seam.History()[0].file.Flags, 6u);
    EXPECT_TRUE(seam.History()[0].file.FileName.empty());
    EXPECT_EQ(seam.History()[1].kind, ScriptedSeam::Shown::Kind::OpenFile);
    EXPECT_EQ(seam.History()[1].result, IDCANCEL);
    EXPECT_EQ(seam.Events(), (std::vector<std::string>{"save file", "open file"}));
}

// The Qt dialogs themselves: no scripted seam is installed, so Execute shows a real
// QFileDialog, which the test drives from inside its modal loop.
class QtFileDialogTest : public testing::Test
{
protected:
    // As a click on the dialog's Open or Save button; QFileDialog keeps accept() protected.
    static void Accept(QDialog& window) { window.accept(); }

    static QFileDialog* AsFileDialog(QWidget* modal)
    {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "the modal window is no file dialog";
            modal->close();
        }
        return dialog;
    }

    TempDir dir;
};

TEST_F(QtFileDialogTest, SaveStartsEmptyOffersTheFilterAndAddsTheDefaultExtension)
{
    TOpenSaveDialog::TData data = DatelarkData();
    const std::string typed = dir / "family";
    QStringList filters;
    QString startText = QStringLiteral("unset");
    bool native = true;
    QStringList modelPatterns;
    WhenModal([&](QWidget* modal) {
        QFileDialog* window = AsFileDialog(modal);
        if (window == nullptr) {
            return;
        }
        filters = window->nameFilters();
        native = !window->testOption(QFileDialog::DontUseNativeDialog);
        if (auto* edit = window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            startText = edit->text();
        }
        if (auto* model = window->findChild<QFileSystemModel*>()) {
            modelPatterns = model->nameFilters();
        }
        window->selectFile(QString::fromStdString(typed));
        Accept(*window);
    });

    EXPECT_EQ(TFileSaveDialog(nullptr, data).Execute(), IDOK);

    EXPECT_FALSE(native);
    EXPECT_EQ(startText, QString());
    EXPECT_EQ(filters, QStringList{QStringLiteral("Datelark Files (*.DLK) (*.dlk *.DLK)")});
    EXPECT_TRUE(modelPatterns.contains(QStringLiteral("*.dlk")));
    EXPECT_TRUE(modelPatterns.contains(QStringLiteral("*.DLK")));
    EXPECT_EQ(data.FileName, typed + ".DLK");
}

TEST_F(QtFileDialogTest, SaveAsksBeforeReplacingAFileAndNoKeepsTheDialogOpen)
{
    const std::string existing = dir / "old.dlk";
    WriteBytes(existing, {1, 2, 3});
    struct Round
    {
        QMessageBox::StandardButton answer;
        int result;
    };
    for (const Round& round : {Round{QMessageBox::No, IDCANCEL}, Round{QMessageBox::Yes, IDOK}}) {
        TOpenSaveDialog::TData data = DatelarkData();
        QString question;
        bool stayedOpen = false;
        WhenModal([&](QWidget* modal) {
            QFileDialog* window = AsFileDialog(modal);
            if (window == nullptr) {
                return;
            }
            WhenModal([&](QWidget* box) {
                auto* message = qobject_cast<QMessageBox*>(box);
                if (message == nullptr) {
                    ADD_FAILURE() << "no overwrite question";
                    return;
                }
                question = message->text();
                message->button(round.answer)->click();
            });
            window->selectFile(QString::fromStdString(existing));
            Accept(*window);
            stayedOpen = window->isVisible();
            if (stayedOpen) {
                window->reject();
            }
        });

        EXPECT_EQ(TFileSaveDialog(nullptr, data).Execute(), round.result);

        EXPECT_TRUE(question.contains(QStringLiteral("old.dlk"))) << question.toStdString();
        EXPECT_EQ(stayedOpen, round.answer == QMessageBox::No);
        EXPECT_EQ(data.FileName, round.result == IDOK ? existing : std::string());
    }
    EXPECT_EQ(ReadBytes(existing), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(QtFileDialogTest, OpenTakesATypedNameThatDoesNotExist)
{
    TOpenSaveDialog::TData data = DatelarkData();
    const std::string missing = dir / "missing.dlk";
    WhenModal([&](QWidget* modal) {
        if (QFileDialog* window = AsFileDialog(modal)) {
            window->selectFile(QString::fromStdString(missing));
            Accept(*window);
        }
    });

    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDOK);

    EXPECT_EQ(data.FileName, missing);
}

TEST_F(QtFileDialogTest, CancelLeavesTheNameAsItWas)
{
    TOpenSaveDialog::TData data = DatelarkData();
    WhenModal([&](QWidget* modal) {
        if (QFileDialog* window = AsFileDialog(modal)) {
            window->selectFile(QString::fromStdString(dir / "typed.dlk"));
            window->reject();
        }
    });

    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDCANCEL);

    EXPECT_TRUE(data.FileName.empty());
}

TEST_F(QtFileDialogTest, OpenShowsTheSizeTypeAndDateOfAFileWhole)
{
    WriteBytes(dir / "family.dlk", std::vector<uint8_t>(22'392, 0));
    TOpenSaveDialog::TData data = DatelarkData();
    data.InitialDir = dir.Path();
    // Qt keeps the widths of the columns from one file dialog to the next, in the user's
    // settings, however little a later size or date then shows of itself.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir / "config"));
    {
        QFileDialog earlier;
        earlier.setOption(QFileDialog::DontUseNativeDialog);
        earlier.setViewMode(QFileDialog::Detail);
        auto* tree = earlier.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        for (int column = 1; column < tree->header()->count(); ++column) {
            tree->header()->resizeSection(column, 20);
        }
    }
    std::vector<std::pair<int, int>> widths; // each column's width and what its cells need
    WhenModal([&](QWidget* modal) {
        QFileDialog* window = AsFileDialog(modal);
        if (window == nullptr) {
            return;
        }
        auto* tree = window->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* model = window->findChild<QFileSystemModel*>();
        if (tree == nullptr || model == nullptr || !tree->isVisible()) {
            ADD_FAILURE() << "no details view";
            window->reject();
            return;
        }
        // The folder is read on another thread; wait for its row, with a deadline.
        QDeadlineTimer deadline(10'000);
        while (tree->model()->rowCount(tree->rootIndex()) == 0 && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QCoreApplication::processEvents();
        for (int column = 1; column < tree->header()->count(); ++column) {
            widths.emplace_back(tree->header()->sectionSize(column),
                                static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(column));
        }
        window->reject();
    });

    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDCANCEL);

    ASSERT_EQ(widths.size(), 3u);
    for (const auto& [width, needed] : widths) {
        EXPECT_GT(needed, 0);
        EXPECT_GE(width, needed);
    }
}

} // namespace
