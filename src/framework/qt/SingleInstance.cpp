#include "framework/TSingleInstance.h"

#include "framework/qt/InstanceRequest.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// The wire: a 32-bit big-endian length, then that many bytes (InstanceRequest.h for a request's
// body). Answers are framed the same way.
constexpr qsizetype kPrefixSize = 4;
constexpr quint32 kMaxAnswer = 64;
const QByteArray kOk = QByteArrayLiteral("ok");
const QByteArray kRefused = QByteArrayLiteral("refused");

QByteArray Framed(const QByteArray& body)
{
    QByteArray frame(kPrefixSize, '\0');
    qToBigEndian(static_cast<quint32>(body.size()), frame.data());
    return frame + body;
}

// The length a frame announces, once its prefix is there.
std::optional<quint32> AnnouncedLength(QLocalSocket& socket)
{
    if (socket.bytesAvailable() < kPrefixSize) {
        return std::nullopt;
    }
    const QByteArray prefix = socket.peek(kPrefixSize);
    return qFromBigEndian<quint32>(prefix.constData());
}

// The socket folder only lets this user in; where the system can say who is at the other end,
// a program of another user (the superuser, who passes any folder) is turned away as well.
bool PeerIsThisUser(QLocalSocket& socket)
{
    const int fd = static_cast<int>(socket.socketDescriptor());
#if defined(SO_PEERCRED)
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(fd, &uid, &gid) == 0 && uid == geteuid();
#else
    (void)fd;
    return true;
#endif
}

std::string SocketPathFor(const std::string& name)
{
    if (name.find('/') != std::string::npos) {
        return name;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        // QLocalServer's own place, where the socket's rights are all that keeps others out.
        folder = QDir::tempPath();
    }
    return QDir(folder).filePath(QString::fromStdString(name)).toStdString();
}

// Makes the claims of one place take turns, across programs. The kernel lets go of the lock when
// its holder ends, however it ends, so a crash leaves nothing that blocks; the file itself stays.
class PlaceLock
{
public:
    PlaceLock(const std::string& path, int waitMs)
        : m_fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        const QDeadlineTimer deadline(waitMs);
        while (m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                close(m_fd);
                m_fd = -1;
            } else {
                QThread::msleep(2);
            }
        }
    }
    ~PlaceLock()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    PlaceLock(const PlaceLock&) = delete;
    PlaceLock& operator=(const PlaceLock&) = delete;

private:
    int m_fd;
};

// A request is handed on only when no modal dialog or message box runs: those run nested event
// loops, and the command that opened one still has to come back to the book.
bool ModalRunGoingOn()
{
    return QApplication::activeModalWidget() != nullptr ||
           QThread::currentThread()->loopLevel() > 1;
}

} // namespace

struct TSingleInstance::Impl
{
    std::string name;
    std::string path;
    int connectMs = 1000;
    int answerMs = 3000;
    std::unique_ptr<QLocalServer> server;
    std::unique_ptr<QLocalSocket> toFirst;
    std::function<void()> arrived;
    std::function<void(const Request&)> handler;
    std::optional<Request> pending; // what waits for a modal run to end
    QMetaObject::Connection idleWatch;

    bool ConnectToFirst();
    bool Listen();
    void Accept(QLocalSocket* socket);
    void Read(QLocalSocket& socket);
    void Answer(QLocalSocket& socket, const QByteArray& answer);
    void Take(const Request& request);
    void DeliverWhenIdle();
};

bool TSingleInstance::Impl::ConnectToFirst()
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(QString::fromStdString(path));
    if (!socket->waitForConnected(connectMs)) {
        return false;
    }
    if (!PeerIsThisUser(*socket)) {
        socket->abort();
        return false;
    }
    toFirst = std::move(socket);
    return true;
}

bool TSingleInstance::Impl::Listen()
{
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(QString::fromStdString(path))) {
        return false;
    }
    QLocalServer* listening = server.get();
    QObject::connect(listening, &QLocalServer::newConnection, listening, [this, listening] {
        while (QLocalSocket* socket = listening->nextPendingConnection()) {
            Accept(socket);
        }
    });
    return true;
}

void TSingleInstance::Impl::Accept(QLocalSocket* socket)
{
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(*socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A start that connects and then says nothing must not hold a connection open forever.
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    deadline->start(answerMs);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(*socket); });
    Read(*socket);
}

void TSingleInstance::Impl::Read(QLocalSocket& socket)
{
    const std::optional<quint32> length = AnnouncedLength(socket);
    if (!length) {
        return;
    }
    if (*length == 0 || *length > kMaxRequestBody) {
        Answer(socket, kRefused);
        return;
    }
    const qsizetype whole = kPrefixSize + static_cast<qsizetype>(*length);
    if (socket.bytesAvailable() < whole) {
        return;
    }
    // A start sends one request and waits; anything after it is not ours to guess at.
    const bool trailing = socket.bytesAvailable() > whole;
    socket.skip(kPrefixSize);
    const std::optional<Request> request = RequestIn(socket.read(*length));
    if (trailing || !request) {
        Answer(socket, kRefused);
        return;
    }
    Answer(socket, kOk);
    // The answer goes out before anything here may open a message box.
    QTimer::singleShot(0, server.get(), [this, taken = *request] { Take(taken); });
}

void TSingleInstance::Impl::Answer(QLocalSocket& socket, const QByteArray& answer)
{
    for (QTimer* deadline : socket.findChildren<QTimer*>()) {
        deadline->stop();
    }
    QObject::disconnect(&socket, &QLocalSocket::readyRead, nullptr, nullptr);
    socket.write(Framed(answer));
    socket.disconnectFromServer();
}

void TSingleInstance::Impl::Take(const Request& request)
{
    if (arrived) {
        arrived();
    }
    // A later document wins, but a later start without one must not lose it.
    if (request.kind == Request::Kind::Open || !pending) {
        pending = request;
    }
    DeliverWhenIdle();
}

void TSingleInstance::Impl::DeliverWhenIdle()
{
    if (!pending || !handler) {
        return;
    }
    if (ModalRunGoingOn()) {
        // Checked again each time the event loop goes idle; while the modal run is on, that
        // costs one test and wakes nothing.
        if (!idleWatch) {
            idleWatch = QObject::connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                server.get(), [this] {
                    if (!ModalRunGoingOn()) {
                        QObject::disconnect(idleWatch);
                        idleWatch = {};
                        QTimer::singleShot(0, server.get(), [this] { DeliverWhenIdle(); });
                    }
                });
        }
        return;
    }
    const Request request = *pending;
    pending.reset();
    handler(request);
}

TSingleInstance::TSingleInstance(std::string name) : m_impl(std::make_unique<Impl>())
{
    m_impl->name = std::move(name);
}

TSingleInstance::~TSingleInstance()
{
    if (m_impl->idleWatch) {
        QObject::disconnect(m_impl->idleWatch);
    }
}

std::string TSingleInstance::NameForHere()
{
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    const std::filesystem::path canonical = std::filesystem::canonical(here, error);
    if (!error) {
        here = canonical;
    }
    // 64-bit FNV-1a: short enough for a socket name, and nothing here needs to be secret.
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char byte : here.native()) {
        hash = (hash ^ byte) * 0x100000001b3ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return "datelark-" + std::to_string(geteuid()) + "-" + digits;
}

TSingleInstance::Request TSingleInstance::RequestFor(const std::string& document)
{
    if (document.empty()) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(document, error);
    return {Request::Kind::Open, error ? document : absolute.string()};
}

TSingleInstance::Claim TSingleInstance::ClaimPlace(std::string& error)
{
    Impl& impl = *m_impl;
    impl.path = SocketPathFor(impl.name);
    // Two starts at once: the lock makes the second wait until the first listens. Without it
    // (a folder that takes no lock file) the steps below still settle all but a close race.
    const PlaceLock lock(impl.path + ".lock", impl.connectMs);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (impl.ConnectToFirst()) {
            return Claim::Second;
        }
        // Nobody answers there: what is left is the socket of a program that ended.
        QLocalServer::removeServer(QString::fromStdString(impl.path));
        if (impl.Listen()) {
            return Claim::First;
        }
        if (impl.server->serverError() != QAbstractSocket::AddressInUseError) {
            error = "cannot serve " + impl.path + ": " + impl.server->errorString().toStdString();
            impl.server.reset();
            return Claim::Alone;
        }
        // Another start took the place between the removal and the listen: ask it.
        impl.server.reset();
    }
    error = "cannot settle who serves " + impl.path;
    return Claim::Alone;
}

bool TSingleInstance::HandOver(const Request& request, std::string& error)
{
    Impl& impl = *m_impl;
    if (impl.toFirst == nullptr) {
        error = "no Datelark to hand the request to";
        return false;
    }
    const std::optional<QByteArray> body = BodyOf(request);
    if (!body) {
        error = "the document name cannot be handed over (it must be UTF-8): " + request.document;
        return false;
    }
    QLocalSocket& socket = *impl.toFirst;
    socket.write(Framed(*body));
    socket.flush();
    const QDeadlineTimer deadline(impl.answerMs);
    std::optional<quint32> length;
    while (!(length = AnnouncedLength(socket)) ||
           socket.bytesAvailable() < kPrefixSize + static_cast<qsizetype>(*length)) {
        if ((length && *length > kMaxAnswer) ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            break;
        }
    }
    const bool whole = length && *length <= kMaxAnswer &&
                       socket.bytesAvailable() >= kPrefixSize + static_cast<qsizetype>(*length);
    if (!whole) {
        error = "the Datelark that runs in this folder did not answer";
        return false;
    }
    socket.skip(kPrefixSize);
    if (socket.read(*length) != kOk) {
        error = "the Datelark that runs in this folder refused the request";
        return false;
    }
    return true;
}

void TSingleInstance::OnRequest(std::function<void()> arrived,
                                std::function<void(const Request&)> handler)
{
    m_impl->arrived = std::move(arrived);
    m_impl->handler = std::move(handler);
    m_impl->DeliverWhenIdle();
}

void TSingleInstance::SetTimeouts(int connectMs, int answerMs)
{
    m_impl->connectMs = connectMs;
    m_impl->answerMs = answerMs;
}

std::string TSingleInstance::SocketPath() const
{
    return m_impl->path;
}
