// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TSingleInstance.h"

#include "framework/qt/Activation.h"
#include "framework/qt/InstanceRequest.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Application");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString kNotSupported = QStringLiteral("org.freedesktop.DBus.Error.NotSupported");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString kActivationToken = QStringLiteral("activation-token");
const QString kStartupId = QStringLiteral("desktop-startup-id");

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

QString Text(const QVariant& value)
{
    if (value.canConvert<QDBusVariant>()) {
        return value.value<QDBusVariant>().variant().toString();
    }
    return value.toString();
}

// The platform data of a request: what the desktop gave it to bring a window up with.
void ReadPlatformData(const QVariant& argument, TSingleInstance::Request& request)
{
    const QVariantMap data = qdbus_cast<QVariantMap>(argument.value<QDBusArgument>());
    request.activationToken = Text(data.value(kActivationToken)).toStdString();
    request.startupId = Text(data.value(kStartupId)).toStdString();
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

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The object a running program serves at its path: org.freedesktop.Application. Each call is
// answered at once; what it asks for follows from the event loop.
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

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != kInterface && !message.interface().isEmpty()) {
            return false;
        }
        QString errorName;
        QString errorText;
        const std::optional<TSingleInstance::Request> request =
            RequestIn(message, errorName, errorText);
        if (!request) {
            connection.send(message.createErrorReply(errorName, errorText));
            return true;
        }
        connection.send(message.createReply());
        QTimer::singleShot(0, this, [this, taken = *request] { m_take(taken); });
        return true;
    }

private:
    static std::optional<TSingleInstance::Request> RequestIn(const QDBusMessage& message,
                                                             QString& errorName, QString& errorText)
    {
        using Request = TSingleInstance::Request;
        const QList<QVariant> arguments = message.arguments();
        const QString member = message.member();
        errorName = kInvalidArgs;
        if (member == QStringLiteral("Activate") &&
            message.signature() == QStringLiteral("a{sv}")) {
            Request request;
            ReadPlatformData(arguments[0], request);
            return request;
        }
        if (member == QStringLiteral("Open") && message.signature() == QStringLiteral("asa{sv}")) {
            // One book at a time: of several, the last is opened, as the last of several
            // starts would be.
            const QStringList uris = arguments[0].toStringList();
            const std::optional<std::string> document =
                uris.isEmpty() ? std::nullopt : DocumentOf(uris.last());
            if (!document) {
                errorText = QStringLiteral("only the URI of a local file can be opened");
                return std::nullopt;
            }
            Request request{Request::Kind::Open, *document};
            ReadPlatformData(arguments[1], request);
            return request;
        }
        if (member == QStringLiteral("ActivateAction") &&
            message.signature() == QStringLiteral("sava{sv}")) {
            errorName = kNotSupported;
            errorText = QStringLiteral("there is no action named ") + arguments[0].toString();
            return std::nullopt;
        }
        if (member == QStringLiteral("Activate") || member == QStringLiteral("Open") ||
            member == QStringLiteral("ActivateAction")) {
            errorText = QStringLiteral("arguments of the wrong types: ") + message.signature();
            return std::nullopt;
        }
        errorName = kUnknownMethod;
        errorText = QStringLiteral("no method ") + member;
        return std::nullopt;
    }

    std::function<void(const TSingleInstance::Request&)> m_take;
};

} // namespace

struct TSingleInstance::Impl
{
    std::string name;
    std::string address;
    QString connectionName;
    int answerMs = 3000;
    std::optional<QDBusConnection> bus;
    std::unique_ptr<ApplicationObject> object; // registered while this program serves
    std::function<void(const Request&)> arrived;
    std::function<void(const Request&)> handler;
    std::optional<Request> pending; // what waits for a modal run to end
    QMetaObject::Connection idleWatch;

    QString Path() const { return QString::fromStdString(ObjectPathFor(name)); }
    void Take(const Request& request);
    void DeliverWhenIdle();
};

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
    if (!pending || !handler || object == nullptr) {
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
    static std::atomic<int> instances{0};
    m_impl->name = std::move(busName);
    m_impl->address = std::move(busAddress);
    m_impl->connectionName =
        QStringLiteral("%1 %2").arg(QString::fromStdString(m_impl->name)).arg(instances++);
}

TSingleInstance::~TSingleInstance()
{
    if (m_impl->idleWatch) {
        QObject::disconnect(m_impl->idleWatch);
    }
    if (m_impl->bus) {
        // The name is given up at once, for the next start.
        if (m_impl->object != nullptr) {
            m_impl->bus->unregisterObject(m_impl->Path());
            m_impl->bus->interface()->unregisterService(QString::fromStdString(m_impl->name));
        }
        m_impl->bus.reset();
        if (!m_impl->address.empty()) {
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

TSingleInstance::Claim TSingleInstance::ClaimSession(std::string& error)
{
    Impl& impl = *m_impl;
    impl.bus = impl.address.empty()
                   ? QDBusConnection::sessionBus()
                   : QDBusConnection::connectToBus(QString::fromStdString(impl.address),
                                                   impl.connectionName);
    if (!impl.bus->isConnected()) {
        error = "no session bus (" + impl.bus->lastError().message().toStdString() + ")";
        return Claim::Alone;
    }
    // The object is there before the name, so that no call can find the name without it.
    impl.object = std::make_unique<ApplicationObject>(
        [this](const Request& request) { m_impl->Take(request); });
    if (!impl.bus->registerVirtualObject(impl.Path(), impl.object.get())) {
        error = "cannot serve " + impl.Path().toStdString();
        impl.object.reset();
        return Claim::Alone;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        impl.bus->interface()->registerService(QString::fromStdString(impl.name),
                                               QDBusConnectionInterface::DontQueueService,
                                               QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        return Claim::First;
    }
    impl.bus->unregisterObject(impl.Path());
    impl.object.reset();
    if (!reply.isValid()) {
        error = "cannot own " + impl.name + " (" + reply.error().message().toStdString() + ")";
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
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromStdString(impl.name), impl.Path(), kInterface,
                                       open ? QStringLiteral("Open") : QStringLiteral("Activate"));
    if (open) {
        call << QStringList{UriOf(request.document)};
    }
    call << PlatformDataOf(request);
    const QDBusMessage reply = impl.bus->call(call, QDBus::Block, impl.answerMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return Handed::Taken;
    }
    const QString name = reply.errorName();
    if (name == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
        name == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return Handed::Gone;
    }
    if (name == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
        name == QStringLiteral("org.freedesktop.DBus.Error.Timeout")) {
        error = "the " + running + " already running did not answer";
    } else {
        error = "the " + running + " already running refused the request (" +
                reply.errorMessage().toStdString() + ")";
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
