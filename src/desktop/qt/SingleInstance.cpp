// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TSingleInstance.h"

#include "desktop/qt/InstanceRequest.h"
#include "framework/qt/ModalRun.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace desktop {

namespace {

// The claim goes over Qt's own session connection, which the tray, the notifications and, on
// a desktop, Qt itself use too: the bus daemon and Qt D-Bus answer what a peer asks of any
// object (Ping, GetMachineId, the introspection of the path's ancestry); this file serves
// org.freedesktop.Application at the program's path.

const QString kInterface = QStringLiteral("org.freedesktop.Application");
const QString kIntrospectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString kBusName = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString kNotSupported = QStringLiteral("org.freedesktop.DBus.Error.NotSupported");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString kActivationToken = QStringLiteral("activation-token");
const QString kStartupId = QStringLiteral("desktop-startup-id");
// The bus's answers to RequestName, and the flag that asks it not to queue this start.
constexpr std::uint32_t kDoNotQueue = 4;
constexpr std::uint32_t kPrimaryOwner = 1;
constexpr std::uint32_t kExists = 3;
constexpr std::uint32_t kAlreadyOwner = 4;
// The bus daemon answers its own calls at once; this is only for one that hangs.
constexpr int kBusAnswerMs = 25000;

const QString kIntrospection =
    QStringLiteral("  <interface name=\"org.freedesktop.Application\">\n"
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
                   "  </interface>\n");

// The string a value of the platform data is, also inside a variant (or a variant in a
// variant, as some callers wrap it); "" for any other type.
std::string VariantString(QVariant value)
{
    for (int depth = 0; value.canConvert<QDBusVariant>() && depth < 8; ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString().toStdString() : "";
}

// The platform data of a request (a{sv}): what the desktop gave it to bring a window up with.
void ReadPlatformData(const QVariant& argument, TSingleInstance::Request& request)
{
    const QVariantMap data = qdbus_cast<QVariantMap>(argument);
    request.activationToken = VariantString(data.value(kActivationToken));
    request.startupId = VariantString(data.value(kStartupId));
}

QVariantMap PlatformDataOf(const TSingleInstance::Request& request)
{
    QVariantMap data;
    if (!request.activationToken.empty()) {
        data.insert(kActivationToken, QString::fromStdString(request.activationToken));
    }
    if (!request.startupId.empty()) {
        data.insert(kStartupId, QString::fromStdString(request.startupId));
    }
    return data;
}

// What a call of org.freedesktop.Application asks for, or the error to answer it with.
struct Asked
{
    std::optional<TSingleInstance::Request> request;
    QString errorName = kInvalidArgs;
    QString errorText;
};

QString TooLongText()
{
    return QStringLiteral("a name longer than %1 bytes cannot be opened").arg(kLongestDocument);
}

Asked OpenIn(const QList<QVariant>& arguments)
{
    using Request = TSingleInstance::Request;
    Asked asked;
    // One book at a time: of several, the last is opened, as the last of several starts would be.
    const QStringList uris = arguments[0].toStringList();
    if (!uris.isEmpty() && TooLongForADocument(uris.last())) {
        asked.errorText = TooLongText();
        return asked;
    }
    const std::optional<std::string> document =
        uris.isEmpty() ? std::nullopt : DocumentOf(uris.last());
    if (!document) {
        asked.errorText = QStringLiteral("only the URI of a local file can be opened");
        return asked;
    }
    if (document->size() > kLongestDocument) {
        asked.errorText = TooLongText();
        return asked;
    }
    Request request{Request::Kind::Open, *document};
    ReadPlatformData(arguments[1], request);
    asked.request = request;
    return asked;
}

Asked RequestIn(const QDBusMessage& call)
{
    const QString member = call.member();
    const QString signature = call.signature();
    Asked asked;
    if (member == QStringLiteral("Activate") && signature == QStringLiteral("a{sv}")) {
        TSingleInstance::Request request;
        ReadPlatformData(call.arguments()[0], request);
        asked.request = request;
    } else if (member == QStringLiteral("Open") && signature == QStringLiteral("asa{sv}")) {
        asked = OpenIn(call.arguments());
    } else if (member == QStringLiteral("ActivateAction") &&
               signature == QStringLiteral("sava{sv}")) {
        asked.errorName = kNotSupported;
        asked.errorText =
            QStringLiteral("there is no action named ") + call.arguments()[0].toString();
    } else if (member == QStringLiteral("Activate") || member == QStringLiteral("Open") ||
               member == QStringLiteral("ActivateAction")) {
        asked.errorText = QStringLiteral("arguments of the wrong types: ") + signature;
    } else {
        asked.errorName = kUnknownMethod;
        asked.errorText = QStringLiteral("no method ") + member;
    }
    return asked;
}

// The object a running program serves at its path. Each call is answered at once; what it asks
// for follows from the event loop.
class ApplicationObject : public QDBusVirtualObject
{
public:
    explicit ApplicationObject(std::function<void(const TSingleInstance::Request&)> take)
        : m_take(std::move(take))
    {
    }

    QString introspect(const QString& path) const override
    {
        (void)path;
        return kIntrospection;
    }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override
    {
        const QString interface = call.interface();
        if (interface == kIntrospectable) {
            return false; // Qt answers it from introspect()
        }
        QDBusMessage reply;
        if (interface.isEmpty() && call.member() == QStringLiteral("Ping")) {
            reply = call.createReply(); // the bus library answers it only with its interface
        } else if (!interface.isEmpty() && interface != kInterface) {
            reply =
                call.createErrorReply(kUnknownMethod, QStringLiteral("no interface ") + interface);
        } else if (const Asked asked = RequestIn(call); asked.request) {
            reply = call.createReply();
            QTimer::singleShot(0, this, [this, taken = *asked.request] { m_take(taken); });
        } else {
            reply = call.createErrorReply(asked.errorName, asked.errorText);
        }
        if (call.isReplyRequired()) {
            connection.send(reply);
        }
        return true;
    }

private:
    std::function<void(const TSingleInstance::Request&)> m_take;
};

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
    QString connectionName; // of the connection to address; none for the session's
    int answerMs = 3000;
    std::optional<QDBusConnection> bus;
    std::optional<QDBusPendingCall> nameRequest; // RequestName, until ClaimSession takes it
    std::unique_ptr<ApplicationObject> object;   // registered while this program may serve
    bool serving = false;
    std::function<void(const Request&)> arrived;
    std::function<void(const Request&)> handler;
    std::optional<Request> pending; // what waits for a modal run to end
    QMetaObject::Connection idleWatch;

    QString Name() const { return QString::fromStdString(name); }
    QString Path() const { return QString::fromStdString(ObjectPathFor(name)); }
    void Begin();
    void StopServing();
    void Take(const Request& request);
    void DeliverWhenIdle();
};

void TSingleInstance::Impl::Begin()
{
    bus = address.empty()
              ? QDBusConnection::sessionBus()
              : QDBusConnection::connectToBus(QString::fromStdString(address), connectionName);
    if (!bus->isConnected()) {
        return;
    }
    // The object is there before the name, so that no call can find the name without it.
    object = std::make_unique<ApplicationObject>([this](const Request& request) { Take(request); });
    if (!bus->registerVirtualObject(Path(), object.get())) {
        object.reset();
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kBusName, kBusPath, kBusName, QStringLiteral("RequestName"));
    call << Name() << kDoNotQueue;
    nameRequest = bus->asyncCall(call, kBusAnswerMs);
}

void TSingleInstance::Impl::StopServing()
{
    if (object != nullptr) {
        bus->unregisterObject(Path());
        object.reset();
    }
    if (serving) {
        // The name goes at once, for the next start; its answer is not waited for.
        QDBusMessage release = QDBusMessage::createMethodCall(kBusName, kBusPath, kBusName,
                                                              QStringLiteral("ReleaseName"));
        release << Name();
        bus->send(release);
        serving = false;
    }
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
                object.get(), [this] {
                    if (!framework::ModalRunGoingOn()) {
                        QObject::disconnect(idleWatch);
                        idleWatch = {};
                        QTimer::singleShot(0, object.get(), [this] { DeliverWhenIdle(); });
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
    static std::atomic<int> connections{0};
    m_impl->name = std::move(busName);
    m_impl->address = std::move(busAddress);
    if (!m_impl->address.empty()) {
        m_impl->connectionName =
            QStringLiteral("%1 %2").arg(QString::fromStdString(m_impl->name)).arg(connections++);
    }
}

TSingleInstance::~TSingleInstance()
{
    if (m_impl->idleWatch) {
        QObject::disconnect(m_impl->idleWatch);
    }
    if (m_impl->bus) {
        m_impl->StopServing();
        m_impl->nameRequest.reset();
        m_impl->bus.reset();
        if (!m_impl->connectionName.isEmpty()) {
            QDBusConnection::disconnectFromBus(m_impl->connectionName);
        }
    }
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
    if (!m_impl->bus) {
        m_impl->Begin();
    }
}

TSingleInstance::Claim TSingleInstance::ClaimSession(std::string& error)
{
    Impl& impl = *m_impl;
    BeginClaim();
    if (!impl.bus->isConnected()) {
        error = "no session bus (" + impl.bus->lastError().message().toStdString() + ")";
        return Claim::Alone;
    }
    if (!impl.nameRequest) {
        error = "cannot serve " + impl.Path().toStdString() + " on the session bus";
        return Claim::Alone;
    }
    impl.nameRequest->waitForFinished();
    const QDBusPendingReply<std::uint32_t> reply = *impl.nameRequest;
    impl.nameRequest.reset();
    if (reply.isValid() && (reply.value() == kPrimaryOwner || reply.value() == kAlreadyOwner)) {
        impl.serving = true;
        impl.DeliverWhenIdle();
        return Claim::First;
    }
    impl.StopServing();
    if (!reply.isValid() || reply.value() != kExists) {
        error = "cannot own " + impl.name + " (" +
                (reply.isError() ? reply.error().message().toStdString() : "refused") + ")";
        return Claim::Alone;
    }
    return Claim::Second;
}

TSingleInstance::Handed TSingleInstance::HandOver(const Request& request, std::string& error)
{
    Impl& impl = *m_impl;
    const std::string running = QCoreApplication::applicationName().toStdString();
    if (!impl.bus || !impl.bus->isConnected()) {
        error = "no session bus to hand the request over on";
        return Handed::Failed;
    }
    const bool open = request.kind == Request::Kind::Open;
    if (open && (request.document.empty() || request.document[0] != '/')) {
        error = "only an absolute name can be handed over: " + request.document;
        return Handed::Failed;
    }
    if (open && request.document.size() > kLongestDocument) {
        error = "a name longer than " + std::to_string(kLongestDocument) +
                " bytes cannot be handed over";
        return Handed::Failed;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(impl.Name(), impl.Path(), kInterface,
                                       open ? QStringLiteral("Open") : QStringLiteral("Activate"));
    if (open) {
        call << QStringList{UriOf(request.document)};
    }
    call << PlatformDataOf(request);
    const QDBusMessage reply = impl.bus->call(call, QDBus::Block, impl.answerMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return Handed::Taken;
    }
    const QString failed = reply.errorName();
    if (failed == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
        failed == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return Handed::Gone;
    }
    if (failed == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
        failed == QStringLiteral("org.freedesktop.DBus.Error.Timeout")) {
        error = "the " + running + " already running did not answer";
    } else {
        error = "the " + running + " already running refused the request (" + failed.toStdString() +
                ": " + reply.errorMessage().toStdString() + ")";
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

} // namespace desktop
