// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/BusConnection.h"

#include "book/BookFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kWait = 3000;

std::string SessionAddress()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address != nullptr ? address : "";
}

// The bus's own GetId: the plainest call that shows the connection authenticated and said Hello.
std::optional<BusMessage> AskForTheBusId(BusConnection& bus)
{
    BusMessage call;
    call.destination = "org.freedesktop.DBus";
    call.path = "/org/freedesktop/DBus";
    call.interface = "org.freedesktop.DBus";
    call.member = "GetId";
    return bus.AnswerTo(bus.Send(call), kWait);
}

void ExpectTheBusAnswers(BusConnection& bus)
{
    const std::optional<BusMessage> answer = AskForTheBusId(bus);
    ASSERT_TRUE(answer) << bus.Failure();
    EXPECT_EQ(answer->type, BusMessage::Type::Return);
    EXPECT_EQ(answer->signature, "s");
}

TEST(BusConnection, FindsTheBusAmongTheAddressesItIsGiven)
{
    // The test's bus is at "unix:path=/...,guid=..."; every byte of its path escaped.
    const std::string address = SessionAddress();
    const std::size_t path = address.find("path=") + 5;
    const std::size_t end = address.find(',', path);
    std::string escaped;
    for (const char c : address.substr(path, end - path)) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        escaped += {'%', kHex[static_cast<unsigned char>(c) >> 4], kHex[c & 0xf]};
    }
    BusConnection bus;
    std::string error;

    ASSERT_TRUE(bus.Open(
        "tcp:host=127.0.0.1,port=1;unix:path=/nonexistent/bus;unix:guid=1,path=" + escaped, error))
        << error;
    ExpectTheBusAnswers(bus);
}

TEST(BusConnection, FindsTheSessionsBusInTheRuntimeFolderWhenTheEnvironmentNamesNone)
{
    const std::string address = SessionAddress();
    const std::size_t path = address.find("path=") + 5;
    TempDir runtime;
    const char* previousRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string keptRuntime = previousRuntime != nullptr ? previousRuntime : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    BusConnection bus;
    std::string before;
    std::string error;

    const bool openedWithoutBus = bus.Open("", before);
    std::filesystem::create_symlink(address.substr(path, address.find(',', path) - path),
                                    runtime / "bus");
    const bool opened = bus.Open("", error);
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    previousRuntime != nullptr ? setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1)
                               : unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(openedWithoutBus);
    EXPECT_EQ(before, "DBUS_SESSION_BUS_ADDRESS is not set, and XDG_RUNTIME_DIR holds no bus");
    ASSERT_TRUE(opened) << error;
    ExpectTheBusAnswers(bus);
}

TEST(BusConnection, SaysWhyItFindsNoBus)
{
    struct Case
    {
        const char* address;
        const char* why;
    };
    const Case cases[] = {
        {"unix:path=/nonexistent/bus", "cannot connect to /nonexistent/bus"},
        {"tcp:host=127.0.0.1,port=1", "names no Unix socket"},
        {"unix:path=%zz", "names no Unix socket"},
    };
    for (const Case& row : cases) {
        BusConnection bus;
        std::string error;
        EXPECT_FALSE(bus.Open(row.address, error)) << row.address;
        EXPECT_NE(error.find(row.why), std::string::npos) << error;
    }
}

TEST(BusConnection, AServerThatRefusesTheUserIsNoBus)
{
    TempDir dir;
    const std::string path = dir / "refusing";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un place = {};
    place.sun_family = AF_UNIX;
    path.copy(place.sun_path, sizeof place.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&place), sizeof place), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    std::thread server([listener] {
        const int peer = accept(listener, nullptr, nullptr);
        char ignored[256];
        (void)!read(peer, ignored, sizeof ignored);
        const char refusal[] = "REJECTED EXTERNAL\r\n";
        (void)!write(peer, refusal, sizeof refusal - 1);
        close(peer);
    });
    BusConnection bus;
    std::string error;

    EXPECT_TRUE(bus.Open("unix:path=" + path, error)) << "it does not wait to be let in";
    EXPECT_FALSE(AskForTheBusId(bus));
    EXPECT_FALSE(bus.TimedOut());
    EXPECT_NE(bus.Failure().find("refused the authentication (REJECTED EXTERNAL)"),
              std::string::npos)
        << bus.Failure();
    server.join();
    close(listener);
}

} // namespace
