// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TSingleInstance.h"

#include "framework/qt/BusConnection.h"
#include "framework/qt/BusMessage.h"
#include "framework/qt/InstanceRequest.h"
#include "framework/qt/ModalRun.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// The claim speaks the bus's protocol itself, on the user-interface thread: Qt's own connection
// starts a thread of its own and costs a start some milliseconds before its first window, and
// libdbus waits for the bus daemon at each step of the authentication. Here the whole claim goes
// out in one write before Qt starts, and its answers are read once Qt is up. Qt's connection,
// for notifications and the tray, is opened once the window is up.

constexpr const char* kInterface = "org.freedesktop.Application";
constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";
constexpr const char* kPeer = "org.freedesktop.DBus.Peer";
constexpr const char* kBusName = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr const char* kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr const char* kNotSupported = "org.freedesktop.DBus.Error.NotSupported";
constexpr const char* kUnknownMethod = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr const char* kUnknownObject = "org.freedesktop.DBus.Error.UnknownObject";
constexpr const char* kFailed = "org.freedesktop.DBus.Error.Failed";
// The bus's answers to RequestName, and the flag that asks it not to queue this start.
constexpr std::uint32_t kDoNotQueue = 4;
constexpr std::uint32_t kPrimaryOwner = 1;
constexpr std::uint32_t kExists = 3;
constexpr std::uint32_t kAlreadyOwner = 4;
// The bus daemon answers its own calls at once; this is only for one that hangs.
constexpr int kBusAnswerMs = 25000;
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

// The string a value of a variant is, also inside a variant (or a variant in a variant, as
// some callers wrap it); "" for any other type, read past.
std::string VariantString(BusReader& in)
{
    std::string type = in.Signature();
    for (int depth = 0; type == "v" && depth < 8; ++depth) {
        type = in.Signature();
    }
    if (type == "s") {
        return in.String();
    }
    in.Skip(type);
    return "";
}

// The platform data of a request (a{sv}): what the desktop gave it to bring a window up with.
void ReadPlatformData(BusReader& in, TSingleInstance::Request& request)
{
    const std::size_t end = in.BeginArray(8);
    while (in.InArray(end)) {
        in.BeginStruct();
        const std::string key = in.String();
        const std::string value = VariantString(in);
        if (key == kActivationToken) {
            request.activationToken = value;
        } else if (key == kStartupId) {
            request.startupId = value;
        }
    }
    in.EndArray(end);
}

// The last string of an array of strings; nothing for an empty array.
std::optional<std::string> LastString(BusReader& in)
{
    std::optional<std::string> last;
    const std::size_t end = in.BeginArray(4);
    while (in.InArray(end)) {
        last = in.String();
    }
    in.EndArray(end);
    return last;
}

void WritePlatformEntry(BusWriter& out, const char* key, const std::string& value)
{
    // The bus carries only UTF-8: a token that is not is left out, not sent broken.
    if (value.empty() || !IsBusString(value)) {
        return;
    }
    out.BeginStruct();
    out.String(key);
    out.Signature("s");
    out.String(value);
}

// The arguments of Open (the document's URI) or Activate, and the platform data of either.
std::string RequestBody(const TSingleInstance::Request& request)
{
    BusWriter out;
    if (request.kind == TSingleInstance::Request::Kind::Open) {
        const BusWriter::OpenArray uris = out.BeginArray(4);
        out.String(UriOf(request.document).toStdString());
        out.EndArray(uris);
    }
    const BusWriter::OpenArray data = out.BeginArray(8);
    WritePlatformEntry(out, kActivationToken, request.activationToken);
    WritePlatformEntry(out, kStartupId, request.startupId);
    out.EndArray(data);
    return out.Bytes();
}

// What a call of org.freedesktop.Application asks for, or the error to answer it with.
struct Asked
{
    std::optional<TSingleInstance::Request> request;
    const char* errorName = kInvalidArgs;
    std::string errorText;
};

Asked OpenIn(BusReader& in)
{
    using Request = TSingleInstance::Request;
    Asked asked;
    // One book at a time: of several, the last is opened, as the last of several starts would be.
    const std::optional<std::string> uri = LastString(in);
    const std::optional<std::string> document =
        uri ? DocumentOf(QString::fromUtf8(uri->c_str())) : std::nullopt;
    if (!document) {
        asked.errorText = "only the URI of a local file can be opened";
        return asked;
    }
    Request request{Request::Kind::Open, *document};
    ReadPlatformData(in, request);
    asked.request = request;
    return asked;
}

Asked RequestIn(const BusMessage& call)
{
    const std::string& member = call.member;
    const std::string& signature = call.signature;
    BusReader in(call.body, call.bigEndian);
    Asked asked;
    if (member == "Activate" && signature == "a{sv}") {
        TSingleInstance::Request request;
        ReadPlatformData(in, request);
        asked.request = request;
    } else if (member == "Open" && signature == "asa{sv}") {
        asked = OpenIn(in);
    } else if (member == "ActivateAction" && signature == "sava{sv}") {
        asked.errorName = kNotSupported;
        asked.errorText = "there is no action named " + in.String();
    } else if (member == "Activate" || member == "Open" || member == "ActivateAction") {
        asked.errorText = "arguments of the wrong types: " + signature;
    } else {
        asked.errorName = kUnknownMethod;
        asked.errorText = "no method " + member;
    }
    if (!in.Ok()) {
        asked = {};
        asked.errorText = "malformed arguments";
    }
    return asked;
}

BusMessage BusCall(const char* member, std::string signature, std::string body)
{
    BusMessage call;
    call.destination = kBusName;
    call.path = kBusPath;
    call.interface = kBusName;
    call.member = member;
    call.signature = std::move(signature);
    call.body = std::move(body);
    return call;
}

BusMessage RequestNameCall(const std::string& name)
{
    BusWriter args;
    args.String(name);
    args.Uint32(kDoNotQueue);
    return BusCall("RequestName", "su", args.Bytes());
}

BusMessage ReplyTo(const BusMessage& call)
{
    BusMessage reply;
    reply.type = BusMessage::Type::Return;
    reply.replySerial = call.serial;
    reply.destination = call.sender;
    return reply;
}

BusMessage StringReplyTo(const BusMessage& call, const std::string& text)
{
    BusMessage reply = ReplyTo(call);
    BusWriter out;
    out.String(text);
    reply.signature.assign(1, 's'); // not = "s": GCC 12 warns of an overlap it imagines
    reply.body = out.Bytes();
    return reply;
}

BusMessage ErrorReplyTo(const BusMessage& call, const char* errorName, const std::string& text)
{
    BusMessage reply = StringReplyTo(call, IsBusString(text) ? text : "invalid request");
    reply.type = BusMessage::Type::Error;
    reply.errorName = errorName;
    return reply;
}

// The error an answer carries: its name, and the text that came with it.
std::string ErrorText(const BusMessage& answer)
{
    if (answer.signature.empty() || answer.signature[0] != 's') {
        return answer.errorName;
    }
    BusReader in(answer.body, answer.bigEndian);
    const std::string text = in.String();
    return in.Ok() ? answer.errorName + ": " + text : answer.errorName;
}

// The machine's id, which a peer may ask any object for.
std::string MachineId()
{
    for (const char* place : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(place);
        std::string id;
        if (file >> id && !id.empty()) {
            return id;
        }
    }
    return "";
}

// A node of the object path's ancestry: what introspection finds at "/org" for "/org/a/B".
std::string ChildNodeXml(const std::string& parent, const std::string& path)
{
    const std::string prefix = parent == "/" ? "/" : parent + "/";
    if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) {
        return "";
    }
    const std::string child =
        path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
    return "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
           "<node>\n  <node name=\"" +
           child + "\"/>\n</node>\n";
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
    BusConnection bus;
    bool begun = false;            // the claim went out, or failed to
    std::uint32_t nameRequest = 0; // the serial of RequestName, 0 unless it went
    std::string connectError;      // why it did not go
    bool serving = false;
    // Lives in the thread that claimed; timers and notifiers hang from it. Made when the
    // serving begins, which is after Qt started.
    std::unique_ptr<QObject> context;
    std::unique_ptr<QSocketNotifier> readable;
    std::function<void(const Request&)> arrived;
    std::function<void(const Request&)> handler;
    std::optional<Request> pending; // what waits for a modal run to end
    QMetaObject::Connection idleWatch;

    std::string Path() const { return ObjectPathFor(name); }
    void Begin();
    void Serve();
    void Pump();
    void Handle(const BusMessage& call);
    std::optional<BusMessage> Answer(const BusMessage& call);
    void Take(const Request& request);
    void DeliverWhenIdle();
    void Leave();
};

void TSingleInstance::Impl::Begin()
{
    begun = true;
    if (bus.Open(address, connectError)) {
        nameRequest = bus.Send(RequestNameCall(name));
        if (nameRequest == 0) {
            connectError = bus.Failure();
        }
    }
}

// Calls are read when the bus's socket has news, and once at once for what came in while the
// claim waited for its answers.
void TSingleInstance::Impl::Serve()
{
    context = std::make_unique<QObject>();
    readable = std::make_unique<QSocketNotifier>(bus.Socket(), QSocketNotifier::Read);
    QObject::connect(readable.get(), &QSocketNotifier::activated, context.get(),
                     [this] { Pump(); });
    QTimer::singleShot(0, context.get(), [this] { Pump(); });
}

void TSingleInstance::Impl::Pump()
{
    while (std::optional<BusMessage> message = bus.Next()) {
        if (message->type == BusMessage::Type::Call) {
            Handle(*message);
        }
    }
    if (!bus.IsOpen() && readable != nullptr) {
        readable->setEnabled(false);
    }
}

void TSingleInstance::Impl::Handle(const BusMessage& call)
{
    std::optional<BusMessage> reply = Answer(call);
    if (reply && (call.flags & BusMessage::kNoReplyExpected) == 0) {
        bus.Send(std::move(*reply));
    }
}

// The answer to a call of any object of this connection; a request it makes follows from the
// event loop, once it was answered.
std::optional<BusMessage> TSingleInstance::Impl::Answer(const BusMessage& call)
{
    if (call.interface == kPeer || (call.interface.empty() && call.member == "Ping")) {
        if (call.member == "Ping") {
            return ReplyTo(call);
        }
        if (call.member == "GetMachineId") {
            const std::string id = MachineId();
            return id.empty() ? ErrorReplyTo(call, kFailed, "this machine has no id")
                              : StringReplyTo(call, id);
        }
        return ErrorReplyTo(call, kUnknownMethod, "no method " + call.member);
    }
    const bool introspect = call.member == "Introspect" &&
                            (call.interface.empty() || call.interface == kIntrospectable);
    if (call.path != Path()) {
        const std::string nodes = introspect ? ChildNodeXml(call.path, Path()) : "";
        return nodes.empty() ? ErrorReplyTo(call, kUnknownObject, "no object at " + call.path)
                             : StringReplyTo(call, nodes);
    }
    if (introspect) {
        return StringReplyTo(call, kIntrospection);
    }
    if (!call.interface.empty() && call.interface != kInterface) {
        return ErrorReplyTo(call, kUnknownMethod, "no interface " + call.interface);
    }
    const Asked asked = RequestIn(call);
    if (!asked.request) {
        return ErrorReplyTo(call, asked.errorName, asked.errorText);
    }
    QTimer::singleShot(0, context.get(), [this, taken = *asked.request] { Take(taken); });
    return ReplyTo(call);
}

void TSingleInstance::Impl::Leave()
{
    readable.reset();
    serving = false;
    // Closing the connection gives the name up: the bus releases every name of a connection
    // that goes, at once, for the next start. A release of its own would cost one more wake-up
    // of the bus daemon.
    bus.Close();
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
            idleWatch = QObject::connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                context.get(), [this] {
                    if (!framework::ModalRunGoingOn()) {
                        QObject::disconnect(idleWatch);
                        idleWatch = {};
                        QTimer::singleShot(0, context.get(), [this] { DeliverWhenIdle(); });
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

void TSingleInstance::BeginClaim()
{
    if (!m_impl->begun) {
        m_impl->Begin();
    }
}

TSingleInstance::Claim TSingleInstance::ClaimSession(std::string& error)
{
    Impl& impl = *m_impl;
    BeginClaim();
    if (impl.nameRequest == 0) {
        error = "no session bus (" + impl.connectError + ")";
        return Claim::Alone;
    }
    const std::optional<BusMessage> answer = impl.bus.AnswerTo(impl.nameRequest, kBusAnswerMs);
    if (!answer) {
        error = "no session bus (" +
                (impl.bus.TimedOut() ? std::string("it did not answer") : impl.bus.Failure()) + ")";
        impl.Leave();
        return Claim::Alone;
    }
    BusReader in(answer->body, answer->bigEndian);
    const std::uint32_t reply =
        answer->type == BusMessage::Type::Return && answer->signature == "u" ? in.Uint32() : 0;
    if (reply == kPrimaryOwner || reply == kAlreadyOwner) {
        impl.serving = true;
        impl.Serve();
        return Claim::First;
    }
    if (reply != kExists) {
        error = "cannot own " + impl.name + " (" + ErrorText(*answer) + ")";
        impl.Leave();
        return Claim::Alone;
    }
    return Claim::Second;
}

TSingleInstance::Handed TSingleInstance::HandOver(const Request& request, std::string& error)
{
    Impl& impl = *m_impl;
    const std::string running = QCoreApplication::applicationName().toStdString();
    if (!impl.bus.IsOpen()) {
        error = "no session bus to hand the request over on";
        return Handed::Failed;
    }
    const bool open = request.kind == Request::Kind::Open;
    if (open && (request.document.empty() || request.document[0] != '/')) {
        error = "only an absolute name can be handed over: " + request.document;
        return Handed::Failed;
    }
    BusMessage call;
    call.destination = impl.name;
    call.path = impl.Path();
    call.interface = kInterface;
    call.member = open ? "Open" : "Activate";
    call.signature = open ? "asa{sv}" : "a{sv}";
    call.body = RequestBody(request);
    const std::uint32_t sent = impl.bus.Send(std::move(call));
    if (sent == 0) {
        error = "the session bus went away (" + impl.bus.Failure() + ")";
        return Handed::Failed;
    }
    const std::optional<BusMessage> answer = impl.bus.AnswerTo(sent, impl.answerMs);
    if (answer && answer->type == BusMessage::Type::Return) {
        return Handed::Taken;
    }
    const std::string failed = answer ? answer->errorName : "";
    if (failed == "org.freedesktop.DBus.Error.ServiceUnknown" ||
        failed == "org.freedesktop.DBus.Error.NameHasNoOwner") {
        return Handed::Gone;
    }
    if (!answer || failed == "org.freedesktop.DBus.Error.NoReply" ||
        failed == "org.freedesktop.DBus.Error.Timeout") {
        error = "the " + running + " already running did not answer";
    } else {
        error =
            "the " + running + " already running refused the request (" + ErrorText(*answer) + ")";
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
