// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/BusConnection.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kBusName = "org.freedesktop.DBus";
constexpr std::uint32_t kHelloSerial = 1;
// More than any line of the authentication can take.
constexpr std::size_t kLongestAuthLine = 4096;

struct UnixAddress
{
    std::string path;
    bool abstract = false;
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A value of an address, with its %xx escapes undone; nothing for a broken escape.
std::optional<std::string> Unescaped(std::string_view value)
{
    std::string plain;
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (value[at] != '%') {
            plain += value[at];
            continue;
        }
        const int high = at + 2 < value.size() ? HexDigit(value[at + 1]) : -1;
        const int low = high >= 0 ? HexDigit(value[at + 2]) : -1;
        if (low < 0) {
            return std::nullopt;
        }
        plain += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return plain;
}

// The Unix sockets an address names, in its order ("unix:path=/a;unix:abstract=b,guid=..."):
// the ones a client connects to. Other transports are passed over.
std::vector<UnixAddress> UnixSocketsIn(std::string_view address)
{
    std::vector<UnixAddress> sockets;
    while (!address.empty()) {
        const std::size_t end = address.find(';');
        std::string_view entry = address.substr(0, end);
        address = end == std::string_view::npos ? std::string_view{} : address.substr(end + 1);
        if (entry.substr(0, 5) != "unix:") {
            continue;
        }
        entry.remove_prefix(5);
        while (!entry.empty()) {
            const std::size_t comma = entry.find(',');
            const std::string_view pair = entry.substr(0, comma);
            entry = comma == std::string_view::npos ? std::string_view{} : entry.substr(comma + 1);
            const bool path = pair.substr(0, 5) == "path=";
            const bool abstract = pair.substr(0, 9) == "abstract=";
            const std::optional<std::string> value =
                path || abstract ? Unescaped(pair.substr(path ? 5 : 9)) : std::nullopt;
            if (value && !value->empty()) {
                sockets.push_back({*value, abstract});
            }
        }
    }
    return sockets;
}

// Where the session's bus is when the environment does not say: the socket a user's bus has in
// the runtime folder, if it is the user's own.
std::vector<UnixAddress> SessionBusInRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return {};
    }
    const std::string path = std::string(runtime) + "/bus";
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
        status.st_uid != getuid()) {
        return {};
    }
    return {{path, false}};
}

int ConnectTo(const UnixAddress& address, std::string& error)
{
    sockaddr_un place = {};
    place.sun_family = AF_UNIX;
    const std::size_t offset = address.abstract ? 1 : 0;
    if (address.path.size() + offset >= sizeof place.sun_path) {
        error = "the bus's socket name is too long: " + address.path;
        return -1;
    }
    std::memcpy(place.sun_path + offset, address.path.data(), address.path.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                             address.path.size() + (address.abstract ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&place), size) != 0) {
        error = "cannot connect to " + address.path + ": " + std::strerror(errno);
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    return fd;
}

// The EXTERNAL mechanism: the bus knows the user from the socket, and the user's id goes along
// in hex-encoded decimal digits.
std::string Authentication()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (const char digit : std::to_string(getuid())) {
        id += kHex[static_cast<unsigned char>(digit) >> 4];
        id += kHex[static_cast<unsigned char>(digit) & 0xf];
    }
    return std::string(1, '\0') + "AUTH EXTERNAL " + id + "\r\nBEGIN\r\n";
}

BusMessage Hello()
{
    BusMessage hello;
    hello.serial = kHelloSerial;
    hello.destination = kBusName;
    hello.path = "/org/freedesktop/DBus";
    hello.interface = kBusName;
    hello.member = "Hello";
    return hello;
}

} // namespace

BusConnection::~BusConnection()
{
    Close();
}

bool BusConnection::Open(const std::string& address, std::string& error)
{
    Close();
    m_failure.clear();
    m_unsent.clear();
    m_buffer.clear();
    m_early.clear();
    m_authenticated = false;
    if (!Connect(address, error)) {
        return false;
    }
    m_lastSerial = kHelloSerial;
    // They go out with the first call: every write wakes the bus daemon.
    m_unsent = Authentication() + Hello().Encoded();
    return true;
}

bool BusConnection::Connect(const std::string& address, std::string& error)
{
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string named = address.empty() && session != nullptr ? session : address;
    const std::vector<UnixAddress> sockets =
        named.empty() ? SessionBusInRuntimeFolder() : UnixSocketsIn(named);
    if (sockets.empty()) {
        error = named.empty()
                    ? "DBUS_SESSION_BUS_ADDRESS is not set, and XDG_RUNTIME_DIR holds no bus"
                    : "the address names no Unix socket: " + named;
        return false;
    }
    for (const UnixAddress& place : sockets) {
        m_socket = ConnectTo(place, error);
        if (m_socket >= 0) {
            return true;
        }
    }
    return false;
}

void BusConnection::Close()
{
    if (m_socket >= 0) {
        close(m_socket);
        m_socket = -1;
    }
}

void BusConnection::Lose(const std::string& why)
{
    if (m_failure.empty()) {
        m_failure = why;
    }
    Close();
}

std::uint32_t BusConnection::Send(BusMessage message)
{
    if (!IsOpen()) {
        return 0;
    }
    message.serial = ++m_lastSerial;
    std::string bytes = std::move(m_unsent);
    m_unsent.clear();
    bytes += message.Encoded();
    return Write(bytes) ? message.serial : 0;
}

bool BusConnection::Write(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written =
            send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Lose(std::string("cannot write to the bus: ") + std::strerror(errno));
            return false;
        }
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

bool BusConnection::Read(int timeoutMs)
{
    if (!IsOpen() || (!m_unsent.empty() && !Write(std::exchange(m_unsent, {})))) {
        return false;
    }
    if (timeoutMs > 0) {
        pollfd readable = {m_socket, POLLIN, 0};
        const int ready = poll(&readable, 1, timeoutMs);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            return false;
        }
    }
    char chunk[4096];
    const ssize_t got = recv(m_socket, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
        m_buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return false;
    }
    Lose(got == 0 ? std::string("the bus closed the connection")
                  : std::string("cannot read from the bus: ") + std::strerror(errno));
    return false;
}

bool BusConnection::TakeAuthAnswer()
{
    const std::size_t end = m_buffer.find("\r\n");
    if (end == std::string::npos) {
        if (m_buffer.size() > kLongestAuthLine) {
            Lose("the bus answered the authentication with no line");
        }
        return false;
    }
    const std::string line = m_buffer.substr(0, end);
    if (line.rfind("OK ", 0) != 0) {
        Lose("the bus refused the authentication (" + line + ")");
        return false;
    }
    m_buffer.erase(0, end + 2);
    m_authenticated = true;
    return true;
}

std::optional<BusMessage> BusConnection::TakeBuffered()
{
    if (!m_authenticated && !TakeAuthAnswer()) {
        return std::nullopt;
    }
    for (;;) {
        const std::optional<std::size_t> size = BusMessage::SizeAt(m_buffer);
        if (size && (*size == 0 || m_buffer.size() < *size)) {
            return std::nullopt;
        }
        std::optional<BusMessage> message =
            size ? BusMessage::Decoded(std::string_view(m_buffer).substr(0, *size)) : std::nullopt;
        if (!message) {
            Lose("the bus sent a malformed message");
            return std::nullopt;
        }
        m_buffer.erase(0, *size);
        if (message->replySerial != kHelloSerial) {
            return message;
        }
        if (message->type == BusMessage::Type::Error) {
            Lose("the bus refused Hello (" + message->errorName + ")");
            return std::nullopt;
        }
    }
}

std::optional<BusMessage> BusConnection::AnswerTo(std::uint32_t serial, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    m_timedOut = false;
    for (;;) {
        while (std::optional<BusMessage> message = TakeBuffered()) {
            const bool answer = message->type == BusMessage::Type::Return ||
                                message->type == BusMessage::Type::Error;
            if (answer && message->replySerial == serial) {
                return message;
            }
            m_early.push_back(std::move(*message));
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (!IsOpen()) {
            return std::nullopt;
        }
        if (left <= 0) {
            m_timedOut = true;
            return std::nullopt;
        }
        Read(static_cast<int>(left));
    }
}

std::optional<BusMessage> BusConnection::Next()
{
    if (!m_early.empty()) {
        BusMessage message = std::move(m_early.front());
        m_early.pop_front();
        return message;
    }
    if (std::optional<BusMessage> message = TakeBuffered()) {
        return message;
    }
    while (Read(0)) {
        if (std::optional<BusMessage> message = TakeBuffered()) {
            return message;
        }
    }
    return std::nullopt;
}
