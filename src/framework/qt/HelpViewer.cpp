#include "framework/qt/HelpViewer.h"

#include "framework/qt/IconPixmap.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace framework {

namespace {

QPointer<QTextBrowser> g_viewer;

constexpr const char* kHelpDocument = "qrc:/help/datelark.html";

} // namespace

QTextBrowser* HelpViewer()
{
    return g_viewer.data();
}

bool ShowHelpTopic(QWidget* owner, const QString& helpFile, unsigned long context)
{
    (void)owner;
    // The old help file's name stands for the document built into the program.
    if (helpFile.compare(QStringLiteral("datelark.hlp"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    if (g_viewer == nullptr) {
        g_viewer = new QTextBrowser;
        g_viewer->setAttribute(Qt::WA_DeleteOnClose);
        g_viewer->setAttribute(Qt::WA_QuitOnClose, false);
        g_viewer->setWindowTitle(QStringLiteral("Datelark Help"));
        g_viewer->setWindowIcon(QIcon(IconPixmap(5000)));
        g_viewer->setOpenLinks(true);
        g_viewer->resize(560, 520);
        g_viewer->setSource(QUrl(QString::fromLatin1(kHelpDocument)));
    }
    g_viewer->scrollToAnchor(QStringLiteral("ctx%1").arg(context));
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
    return true;
}

} // namespace framework
