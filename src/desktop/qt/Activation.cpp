// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt/Activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#ifdef DATELARK_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#endif

namespace desktop {

namespace {

#ifdef DATELARK_HAVE_XCB
// A value of a startup-notification message, quoted where its blanks, quotes or backslashes
// would end it early.
QByteArray Quoted(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    if (!bytes.contains(' ') && !bytes.contains('"') && !bytes.contains('\\')) {
        return bytes;
    }
    QByteArray quoted = "\"";
    for (const char c : bytes) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Tells the X11 desktop that the launch it marked (a busy pointer, a taskbar entry) has ended
// in this window: a "remove" message to the root window, in the pieces of 20 bytes that a
// client message holds.
void EndStartup(const QString& startupId, QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || startupId.isEmpty()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QByteArray message = "remove: ID=" + Quoted(startupId) + '\0';
    constexpr qsizetype kPiece = 20;
    for (qsizetype at = 0; at < message.size(); at += kPiece) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = static_cast<xcb_window_t>(window.winId());
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, message.constData() + at,
                    static_cast<size_t>(std::min(kPiece, message.size() - at)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}
#else
void EndStartup(const QString& startupId, QWidget& window)
{
    (void)startupId;
    (void)window;
}
#endif

} // namespace

void BringToFront(QWidget* window, const ActivationHint& hint)
{
    QWidget* target = QApplication::activeModalWidget();
    if (target == nullptr && window != nullptr) {
        target = window->window();
    }
    if (target == nullptr) {
        return;
    }
    target->show();
    target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
    target->raise();
    // Wayland lets a window take the focus only with a token from the launch or the click.
    if (!hint.activationToken.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", hint.activationToken.toUtf8());
    }
    target->activateWindow();
    EndStartup(hint.startupId, *target);
}

} // namespace desktop
