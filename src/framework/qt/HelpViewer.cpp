// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/HelpViewer.h"

#include "framework/ModuleResources.h"
#include "framework/Translations.h"
#include "framework/qt/DesktopHooks.h"
#include "framework/qt/HelpDocumentAccessible.h"
#include "framework/qt/Placement.h"
#include "framework/qt/Text.h"
#include "text/Catalogue.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace framework {

namespace {

// The size it opens in; the screen and the window it is about may ask for less.
constexpr int kWidth = 560;
constexpr int kHeight = 520;

// The viewer's window: Escape and Ctrl+W close it, as they close a reader's window elsewhere.
class HelpBrowser : public QTextBrowser
{
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) ||
            event->matches(QKeySequence::Close)) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
    bool event(QEvent* event) override;
};

QPointer<QTextBrowser> g_viewer;

// A modal dialog keeps every window but its own from taking input, so while one runs the
// viewer belongs to it; when it goes, the viewer is a window of its own again, where it was.
class ModalOwnerWatch : public QObject
{
public:
    explicit ModalOwnerWatch(QWidget& dialog) : QObject(&dialog)
    {
        setObjectName(kName);
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent() && g_viewer != nullptr &&
            g_viewer->parentWidget() == watched) {
            SetOwner(nullptr);
        }
        return false;
    }

public:
    static constexpr const char* kName = "help viewer's owner";

    static void SetOwner(QWidget* dialog)
    {
        const bool shown = g_viewer->isVisible();
        const QRect place = g_viewer->geometry();
        g_viewer->setParent(dialog, Qt::Window);
        g_viewer->setGeometry(place);
        if (dialog != nullptr &&
            dialog->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly) == nullptr) {
            new ModalOwnerWatch(*dialog);
        }
        if (shown) {
            g_viewer->show();
        }
    }
};

// A modal dialog that opens while the viewer is up takes it along, so that it stays usable.
bool HelpBrowser::event(QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked) {
        QTimer::singleShot(0, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && parentWidget() != modal && isVisible()) {
                ModalOwnerWatch::SetOwner(modal);
            }
        });
    }
    return QTextBrowser::event(event);
}

// Whether the viewer can read the document at url: a Qt resource or a local file.
bool Readable(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc")) {
        return QFile::exists(QLatin1Char(':') + url.path());
    }
    return url.isLocalFile() && QFile::exists(url.toLocalFile());
}

// The document in the first of the person's languages that has one, named with the language
// before its extension ("help/datelark_de.html" beside "help/datelark.html"); else the English.
QUrl DocumentInTheirLanguage(const QUrl& english)
{
    const QString path = english.path();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash) {
        dot = path.size();
    }
    for (const std::string& language : TranslationLanguages()) {
        QUrl translated = english;
        translated.setPath(path.left(dot) + QLatin1Char('_') + QString::fromStdString(language) +
                           path.mid(dot));
        if (Readable(translated)) {
            return translated;
        }
    }
    return english;
}

QTextBrowser& Viewer()
{
    if (g_viewer == nullptr) {
        g_viewer = new HelpBrowser;
        ReadAsDocument(*g_viewer);
        g_viewer->setAttribute(Qt::WA_DeleteOnClose);
        g_viewer->setAttribute(Qt::WA_QuitOnClose, false);
        const ModuleResources& resources = GetModuleResources();
        g_viewer->setWindowTitle(
            Translated(Catalogue::Mark("%1 Help")).arg(QString::fromLatin1(resources.title)));
        g_viewer->setWindowIcon(WindowIconFromDesktop(resources.programIconId));
        g_viewer->setOpenLinks(true);
        g_viewer->resize(kWidth, kHeight);
        g_viewer->setSource(
            DocumentInTheirLanguage(QUrl(QString::fromLatin1(resources.helpDocument))));
    }
    return *g_viewer;
}

} // namespace

QTextBrowser* HelpViewer()
{
    return g_viewer.data();
}

bool ShowHelpTopic(QWidget* owner, const QString& helpFile, unsigned long context)
{
    // The old help file's name stands for the document built into the program.
    const char* ownFile = GetModuleResources().helpFile;
    if (*ownFile == '\0' ||
        helpFile.compare(QString::fromLatin1(ownFile), Qt::CaseInsensitive) != 0) {
        return false;
    }
    QTextBrowser& viewer = Viewer();
    QWidget* modal = QApplication::activeModalWidget();
    if (viewer.parentWidget() != modal) {
        ModalOwnerWatch::SetOwner(modal);
    }
    // Beside the window it is about, also when it was open already over another one, and
    // wholly on the screen, whatever the scale.
    if (owner != nullptr && (!viewer.isVisible() ||
                             viewer.frameGeometry().intersects(owner->window()->frameGeometry()))) {
        if (!viewer.isVisible()) {
            viewer.resize(kWidth, kHeight);
        }
        PlaceWindowBeside(viewer, *owner);
    }
    viewer.scrollToAnchor(QStringLiteral("ctx%1").arg(context));
    viewer.show();
    viewer.raise();
    viewer.activateWindow();
    return true;
}

} // namespace framework
