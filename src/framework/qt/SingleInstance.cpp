// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TSingleInstance.h"

#include "framework/qt/InstanceRequest.h"
#include "framework/qt/ModalRun.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <dbus/dbus.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// The claim talks to the bus with libdbus itself, on the user-interface thread: Qt's own
// connection starts a thread of its own and costs a start some milliseconds before its first
// window, where these few calls cost a fraction of one. Qt's connection, for notifications and
// the tray, is opened once the window is up.

constexpr const char* kInterface = "org.freedesktop.Application";
constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";
constexpr const char* kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr const char* kNotSupported = "org.freedesktop.DBus.Error.NotSupported";
constexpr const char* kUnknownMethod = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr const char* kActivationToken = "activation-token";
constexpr const char* kStartupId = "desktop-startup-id";

constexpr const char* kIntrospection =
    "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
    "<node>\n"
    "  <interface name=\"org.freedesktop.Application\">\n"
    "    <method name=\"Activate\">\n"
    "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <method name=\"Open\">\n"
    "      <arg type=\"as\" name=\"uris\" direction=\"in\"/>\n"
    "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <method name=\"ActivateAction\">\n"
    "      <arg type=\"s\" name=\"action_name\" direction=\"in\"/>\n"
    "      <arg type=\"av\" name=\"parameter\" direction=\"in\"/>\n"
    "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
    "    </method>\n"
    "  </interface>\n"
    "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
    "    <method name=\"Introspect\">\n"
    "      <arg type=\"s\" name=\"xml_data\" direction=\"out\"/>\n"
    "    </method>\n"
    "  </interface>\n"
    "  <interface name=\"org.freedesktop.DBus.Peer\">\n"
    "    <method name=\"Ping\"/>\n"
    "    <method name=\"GetMachineId\">\n"
    "      <arg type=\"s\" name=\"machine_uuid\" direction=\"out\"/>\n"
    "    </method>\n"
    "  </interface>\n"
    "</node>\n";

// A libdbus error, freed when it goes.
struct BusError
{
    BusError() { dbus_error_init(&error); }
    ~BusError() { dbus_error_free(&error); }
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;

    bool Is(const char* name) const { return dbus_error_has_name(&error, name) != 0; }
    std::string Message() const { return error.message != nullptr ? error.message : ""; }

    DBusError error;
};

struct MessageRef
{
    explicit MessageRef(DBusMessage* m) : message(m) {}
    ~MessageRef()
    {
        if (message != nullptr) {
            dbus_message_unref(message);
        }
    }
    MessageRef(const MessageRef&) = delete;
    MessageRef& operator=(const MessageRef&) = delete;

    DBusMessage* message;
};

// The string an iterator stands at, also inside a variant (or a variant in a variant, as some
// callers wrap it); "" for any other type.
std::string StringAt(const DBusMessageIter& at)
{
    DBusMessageIter it = at;
    while (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
        DBusMessageIter inside;
        dbus_message_iter_recurse(&it, &inside);
        it = inside;
    }
    if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) {
        return "";
    }
    const char* text = nullptr;
    dbus_message_iter_get_basic(&it, &text);
    return text != nullptr ? text : "";
}

// The platform data of a request (a{sv}): what the desktop gave it to bring a window up with.
void ReadPlatformData(DBusMessageIter& data, TSingleInstance::Request& request)
{
    DBusMessageIter entries;
    dbus_message_iter_recurse(&data, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        const std::string key = StringAt(entry);
        dbus_message_iter_next(&entry);
        if (key == kActivationToken) {
            request.activationToken = StringAt(entry);
        } else if (key == kStartupId) {
            request.startupId = StringAt(entry);
        }
    }
}

// The last string of an array of strings; nothing for an empty array.
std::optional<std::string> LastString(DBusMessageIter& array)
{
    std::optional<std::string> last;
    DBusMessageIter items;
    dbus_message_iter_recurse(&array, &items);
    for (; dbus_message_iter_get_arg_type(&items) == DBUS_TYPE_STRING;
         dbus_message_iter_next(&items)) {
        last = StringAt(items);
    }
    return last;
}

bool AppendString(DBusMessageIter& to, int type, const std::string& text)
{
    const char* bytes = text.c_str();
    return dbus_message_iter_append_basic(&to, type, &bytes) != 0;
}

bool AppendPlatformEntry(DBusMessageIter& dict, const char* key, const std::string& value)
{
    if (value.empty()) {
        return true;
    }
    DBusMessageIter entry;
    DBusMessageIter variant;
    return dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) != 0 &&
           AppendString(entry, DBUS_TYPE_STRING, key) &&
           dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant) != 0 &&
           AppendString(variant, DBUS_TYPE_STRING, value) &&
           dbus_message_iter_close_container(&entry, &variant) != 0 &&
           dbus_message_iter_close_container(&dict, &entry) != 0;
}

// The arguments of Open (the document's URI) or Activate, and the platform data of either.
bool AppendRequest(DBusMessage* call, const TSingleInstance::Request& request)
{
    DBusMessageIter args;
    dbus_message_iter_init_append(call, &args);
    if (request.kind == TSingleInstance::Request::Kind::Open) {
        DBusMessageIter uris;
        if (dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &uris) == 0 ||
            !AppendString(uris, DBUS_TYPE_STRING, UriOf(request.document).toStdString()) ||
            dbus_message_iter_close_container(&args, &uris) == 0) {
            return false;
        }
    }
    DBusMessageIter dict;
    return dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict) != 0 &&
           AppendPlatformEntry(dict, kActivationToken, request.activationToken) &&
           AppendPlatformEntry(dict, kStartupId, request.startupId) &&
           dbus_message_iter_close_container(&args, &dict) != 0;
}

// What a call of org.freedesktop.Application asks for, or the error to answer it with.
struct Asked
{
    std::optional<TSingleInstance::Request> request;
    const char* errorName = kInvalidArgs;
    std::string errorText;
};

Asked RequestIn(DBusMessage* message)
{
    using Request = TSingleInstance::Request;
    const char* named = dbus_message_get_member(message);
    const std::string member = named != nullptr ? named : "";
    const std::string signature = dbus_message_get_signature(message);
    Asked asked;
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    if (member == "Activate" && signature == "a{sv}") {
        Request request;
        ReadPlatformData(args, request);
        asked.request = request;
    } else if (member == "Open" && signature == "asa{sv}") {
        // One book at a time: of several, the last is opened, as the last of several starts
        // would be.
        const std::optional<std::string> uri = LastString(args);
        const std::optional<std::string> document =
            uri ? DocumentOf(QString::fromUtf8(uri->c_str())) : std::nullopt;
        if (!document) {
            asked.errorText = "only the URI of a local file can be opened";
            return asked;
        }
        Request request{Request::Kind::Open, *document};
        dbus_message_iter_next(&args);
        ReadPlatformData(args, request);
        asked.request = request;
    } else if (member == "ActivateAction" && signature == "sava{sv}") {
        asked.errorName = kNotSupported;
        asked.errorText = "there is no action named " + StringAt(args);
    } else if (member == "Activate" || member == "Open" || member == "ActivateAction") {
        asked.errorText = "arguments of the wrong types: " + signature;
    } else {
        asked.errorName = kUnknownMethod;
        asked.errorText = "no method " + member;
    }
    return asked;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

struct TSingleInstance::Impl
{
    std::string name;
    std::string address;
    int answerMs = 3000;
    DBusConnection* bus = nullptr;
    bool serving = false;
    QObject context; // lives in the thread that claimed; timers and notifiers hang from it
    std::unique_ptr<QSocketNotifier> readable;
    std::function<void(const Request&)> arrived;
    std::function<void(const Request&)> handler;
    std::optional<Request> pending; // what waits for a modal run to end
    QMetaObject::Connection idleWatch;

    std::string Path() const { return ObjectPathFor(name); }
    bool Connect(std::string& error);
    void Serve();
    void Pump();
    DBusHandlerResult Handle(DBusMessage* message);
    static DBusHandlerResult HandleCall(DBusConnection* connection, DBusMessage* message,
                                        void* impl)
    {
        (void)connection;
        return static_cast<Impl*>(impl)->Handle(message);
    }
    void Answer(DBusMessage* reply);
    void Take(const Request& request);
    void DeliverWhenIdle();
    void Leave();
};

bool TSingleInstance::Impl::Connect(std::string& error)
{
    BusError failure;
    if (address.empty()) {
        bus = dbus_bus_get_private(DBUS_BUS_SESSION, &failure.error);
    } else {
        bus = dbus_connection_open_private(address.c_str(), &failure.error);
        if (bus != nullptr && dbus_bus_register(bus, &failure.error) == 0) {
            Leave();
        }
    }
    if (bus == nullptr) {
        error = "no session bus (" + failure.Message() + ")";
        return false;
    }
    // The bus going away must not end the program, which then goes on on its own.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    return true;
}

// Calls are read when the bus's socket has news, and once at once for what came in while the
// claim waited for its answers.
void TSingleInstance::Impl::Serve()
{
    int fd = -1;
    if (dbus_connection_get_unix_fd(bus, &fd) != 0) {
        readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read, &context);
        QObject::connect(readable.get(), &QSocketNotifier::activated, &context, [this] { Pump(); });
    }
    QTimer::singleShot(0, &context, [this] { Pump(); });
}

void TSingleInstance::Impl::Pump()
{
    if (bus == nullptr) {
        return;
    }
    dbus_connection_read_write(bus, 0);
    while (dbus_connection_dispatch(bus) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    if (dbus_connection_get_is_connected(bus) == 0 && readable != nullptr) {
        readable->setEnabled(false);
    }
}

DBusHandlerResult TSingleInstance::Impl::Handle(DBusMessage* message)
{
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    if (dbus_message_is_method_call(message, kIntrospectable, "Introspect") != 0) {
        DBusMessage* reply = dbus_message_new_method_return(message);
        if (reply != nullptr && dbus_message_append_args(reply, DBUS_TYPE_STRING, &kIntrospection,
                                                         DBUS_TYPE_INVALID) == 0) {
            dbus_message_unref(reply);
            reply = nullptr;
        }
        Answer(reply);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    const char* interface = dbus_message_get_interface(message);
    if (interface != nullptr && std::strcmp(interface, kInterface) != 0) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    const Asked asked = RequestIn(message);
    if (!asked.request) {
        Answer(dbus_message_new_error(message, asked.errorName, asked.errorText.c_str()));
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    Answer(dbus_message_new_method_return(message));
    // Each call is answered at once; what it asks for follows from the event loop.
    QTimer::singleShot(0, &context, [this, taken = *asked.request] { Take(taken); });
    return DBUS_HANDLER_RESULT_HANDLED;
}

void TSingleInstance::Impl::Answer(DBusMessage* reply)
{
    if (reply == nullptr) {
        return;
    }
    dbus_connection_send(bus, reply, nullptr);
    dbus_message_unref(reply);
    dbus_connection_flush(bus);
}

void TSingleInstance::Impl::Leave()
{
    readable.reset();
    if (bus == nullptr) {
        return;
    }
    if (serving) {
        dbus_connection_unregister_object_path(bus, Path().c_str());
        serving = false;
    }
    // Closing the connection gives the name up: the bus releases every name of a connection
    // that goes, at once, for the next start. A release of its own would cost one more wake-up
    // of the bus daemon.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    bus = nullptr;
}

void TSingleInstance::Impl::Take(const Request& request)
{
    if (arrived) {
        arrived(request);
    }
    // A later document wins, but a later start without one must not lose it.
    if (request.kind == Request::Kind::Open || !pending) {
        pending = request;
    }
    DeliverWhenIdle();
}

void TSingleInstance::Impl::DeliverWhenIdle()
{
    if (!pending || !handler || !serving) {
        return;
    }
    // A request waits while a modal dialog or message box runs.
    if (framework::ModalRunGoingOn()) {
        // Checked again each time the event loop goes idle; while the modal run is on, that
        // costs one test and wakes nothing.
        if (!idleWatch) {
            idleWatch = QObject::connect(QAbstractEventDispatcher::instance(),
                                         &QAbstractEventDispatcher::aboutToBlock, &context, [this] {
                                             if (!framework::ModalRunGoingOn()) {
                                                 QObject::disconnect(idleWatch);
                                                 idleWatch = {};
                                                 QTimer::singleShot(0, &context,
                                                                    [this] { DeliverWhenIdle(); });
                                             }
                                         });
        }
        return;
    }
    const Request request = *pending;
    pending.reset();
    handler(request);
}

TSingleInstance::TSingleInstance(std::string busName, std::string busAddress)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->name = std::move(busName);
    m_impl->address = std::move(busAddress);
}

TSingleInstance::~TSingleInstance()
{
    if (m_impl->idleWatch) {
        QObject::disconnect(m_impl->idleWatch);
    }
    m_impl->Leave();
}

std::string TSingleInstance::ObjectPathFor(const std::string& busName)
{
    std::string path = "/" + busName;
    for (char& c : path) {
        if (c == '.') {
            c = '/';
        } else if (c == '-') {
            c = '_';
        }
    }
    return path;
}

TSingleInstance::Request TSingleInstance::RequestFor(const std::string& document)
{
    Request request;
    if (!document.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(document, error);
        request = {Request::Kind::Open, error ? document : absolute.string()};
    }
    request.activationToken = Environment("XDG_ACTIVATION_TOKEN");
    request.startupId = Environment("DESKTOP_STARTUP_ID");
    return request;
}

TSingleInstance::Claim TSingleInstance::ClaimSession(std::string& error)
{
    Impl& impl = *m_impl;
    if (impl.bus == nullptr && !impl.Connect(error)) {
        return Claim::Alone;
    }
    // The object is there before the name, so that no call can find the name without it.
    static const DBusObjectPathVTable kApplicationObject = {nullptr, &Impl::HandleCall, nullptr,
                                                            nullptr, nullptr,           nullptr};
    BusError failure;
    if (dbus_connection_try_register_object_path(impl.bus, impl.Path().c_str(), &kApplicationObject,
                                                 &impl, &failure.error) == 0) {
        error = "cannot serve " + impl.Path() + " (" + failure.Message() + ")";
        return Claim::Alone;
    }
    const int reply = dbus_bus_request_name(impl.bus, impl.name.c_str(),
                                            DBUS_NAME_FLAG_DO_NOT_QUEUE, &failure.error);
    if (reply == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER ||
        reply == DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER) {
        impl.serving = true;
        impl.Serve();
        return Claim::First;
    }
    dbus_connection_unregister_object_path(impl.bus, impl.Path().c_str());
    if (reply != DBUS_REQUEST_NAME_REPLY_EXISTS) {
        error = "cannot own " + impl.name + " (" + failure.Message() + ")";
        return Claim::Alone;
    }
    return Claim::Second;
}

TSingleInstance::Handed TSingleInstance::HandOver(const Request& request, std::string& error)
{
    Impl& impl = *m_impl;
    const std::string running = QCoreApplication::applicationName().toStdString();
    if (impl.bus == nullptr || dbus_connection_get_is_connected(impl.bus) == 0) {
        error = "no session bus to hand the request over on";
        return Handed::Failed;
    }
    const bool open = request.kind == Request::Kind::Open;
    if (open && (request.document.empty() || request.document[0] != '/')) {
        error = "only an absolute name can be handed over: " + request.document;
        return Handed::Failed;
    }
    const MessageRef call(dbus_message_new_method_call(impl.name.c_str(), impl.Path().c_str(),
                                                       kInterface, open ? "Open" : "Activate"));
    if (call.message == nullptr || !AppendRequest(call.message, request)) {
        error = "out of memory";
        return Handed::Failed;
    }
    BusError failure;
    const MessageRef reply(dbus_connection_send_with_reply_and_block(
        impl.bus, call.message, impl.answerMs, &failure.error));
    if (reply.message != nullptr) {
        return Handed::Taken;
    }
    if (failure.Is(DBUS_ERROR_SERVICE_UNKNOWN) || failure.Is(DBUS_ERROR_NAME_HAS_NO_OWNER)) {
        return Handed::Gone;
    }
    if (failure.Is(DBUS_ERROR_NO_REPLY) || failure.Is(DBUS_ERROR_TIMEOUT)) {
        error = "the " + running + " already running did not answer";
    } else {
        error =
            "the " + running + " already running refused the request (" + failure.Message() + ")";
    }
    return Handed::Failed;
}

void TSingleInstance::OnRequest(std::function<void(const Request&)> arrived,
                                std::function<void(const Request&)> handler)
{
    m_impl->arrived = std::move(arrived);
    m_impl->handler = std::move(handler);
    m_impl->DeliverWhenIdle();
}

void TSingleInstance::SetTimeout(int answerMs)
{
    m_impl->answerMs = answerMs;
}
