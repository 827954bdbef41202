// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TSingleInstance.h"

#include "book/BookFiles.h"
#include "support/PrivateBus.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDialog>
#include <QThread>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <vector>

namespace {

using Claim = desktop::TSingleInstance::Claim;
using Handed = desktop::TSingleInstance::Handed;
using Request = desktop::TSingleInstance::Request;
constexpr auto Open = Request::Kind::Open;
constexpr auto Raise = Request::Kind::Raise;
constexpr int kWait = 3000; // the longest any bus step here may take, in ms
const std::string kName = "org.datelark.Datelark";
const QString kPath = QStringLiteral("/org/datelark/Datelark");
const QString kInterface = QStringLiteral("org.freedesktop.Application");

// The test's private bus: the first serves on Qt's own connection to it, as the program does;
// later starts and the desktop, which stand for other processes, get connections of their own.
std::string BusAddress()
{
    return std::getenv("DBUS_SESSION_BUS_ADDRESS");
}

QDBusConnection Desktop()
{
    static const QDBusConnection desktop = QDBusConnection::connectToBus(
        QString::fromStdString(BusAddress()), QStringLiteral("desktop"));
    return desktop;
}

} // namespace

void PrintTo(const Request& request, std::ostream* out)
{
    *out << (request.kind == Open ? "Open \"" : "Raise \"") << request.document << "\" token \""
         << request.activationToken << "\" startup \"" << request.startupId << '"';
}

namespace {

struct SecondStart
{
    Claim claim = Claim::Alone;
    Handed handed = Handed::Failed;
    std::string error;
};

// A later start on the test's bus, in a thread of its own as another process would be: it
// blocks on its call while the first answers from this thread's event loop, which runs only
// when firstAnswers.
SecondStart StartSecond(const Request& request, int answerMs = kWait, bool firstAnswers = true)
{
    SecondStart result;
    QThread* thread = QThread::create([&] {
        desktop::TSingleInstance second(kName, BusAddress());
        second.SetTimeout(answerMs);
        result.claim = second.ClaimSession(result.error);
        if (result.claim == Claim::Second) {
            result.handed = second.HandOver(request, result.error);
        }
    });
    thread->start();
    if (firstAnswers) {
        WaitFor([thread] { return thread->isFinished(); }, 2 * kWait);
    }
    thread->wait();
    delete thread;
    return result;
}

// A desktop's own call of the first, made without waiting: the error name it got, "" for a
// plain answer.
std::string Call(const QString& member, const QList<QVariant>& arguments)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromStdString(kName), kPath, kInterface, member);
    call.setArguments(arguments);
    QDBusPendingCall pending = Desktop().asyncCall(call, kWait);
    WaitFor([&] { return pending.isFinished(); });
    const QDBusMessage reply = pending.reply();
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName().toStdString() : "";
}

// A desktop's call without the application interface: the answer's first string, or the error.
QString Answer(const QString& path, const QString& interface, const QString& member)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromStdString(kName), path, interface, member);
    QDBusPendingCall pending = Desktop().asyncCall(call, kWait);
    WaitFor([&] { return pending.isFinished(); });
    const QDBusMessage reply = pending.reply();
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName()
                                                      : reply.arguments().value(0).toString();
}

QVariantMap NoPlatformData()
{
    return {};
}

class SingleInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_EQ(first.ClaimSession(error), Claim::First) << error;
        first.OnRequest([this](const Request& request) { arrived.push_back(request); },
                        [this](const Request& request) { handled.push_back(request); });
    }

    std::vector<Request> arrived;
    std::vector<Request> handled;
    desktop::TSingleInstance first{kName};
};

struct HandedCase
{
    const char* name;
    Request request;
};

const HandedCase kHanded[] = {
    // clang-format off
    {"OnlyToComeToTheFront",          {}},
    {"ADocument",                     {Open, "/home/ann/Birthdays.dlk"}},
    {"ANameWithBlanksNewlineAndUtf8", {Open, "/tmp/Zo\xc3\xab's\nbook 2%.dlk"}},
    {"ANameThatIsNotUtf8",            {Open, "/tmp/\xff\xfe.dlk"}},
    {"TheDesktopsTokens",             {Open, "/tmp/book.dlk", "wayland-token", "x11-launch_TIME42"}},
    {"TokensWithoutADocument",        {Raise, "", "wayland-token", ""}},
    // clang-format on
};

class HandedTest : public SingleInstanceTest, public testing::WithParamInterface<HandedCase>
{
};

TEST_P(HandedTest, ReachesTheFirstWholeOnceItAnswered)
{
    const SecondStart second = StartSecond(GetParam().request);

    EXPECT_EQ(second.claim, Claim::Second) << second.error;
    EXPECT_EQ(second.handed, Handed::Taken) << second.error;
    ASSERT_TRUE(WaitFor([this] { return !handled.empty(); }));
    EXPECT_EQ(arrived, std::vector<Request>{GetParam().request});
    EXPECT_EQ(handled, std::vector<Request>{GetParam().request});
}

INSTANTIATE_TEST_SUITE_P(Requests, HandedTest, testing::ValuesIn(kHanded),
                         [](const auto& row) { return std::string(row.param.name); });

struct RefusedCase
{
    const char* name;
    QString member;
    QList<QVariant> arguments;
    const char* error;
};

const RefusedCase kRefused[] = {
    // clang-format off
    {"ARelativeName",       "Open", {QStringList{"file:book.dlk"}, NoPlatformData()},       "org.freedesktop.DBus.Error.InvalidArgs"},
    {"AnotherScheme",       "Open", {QStringList{"https://example.org/a.dlk"}, NoPlatformData()}, "org.freedesktop.DBus.Error.InvalidArgs"},
    {"AnotherHost",         "Open", {QStringList{"file://elsewhere/a.dlk"}, NoPlatformData()}, "org.freedesktop.DBus.Error.InvalidArgs"},
    {"ANulInTheName",       "Open", {QStringList{"file:///tmp/a%00b.dlk"}, NoPlatformData()}, "org.freedesktop.DBus.Error.InvalidArgs"},
    {"NoUriAtAll",          "Open", {QStringList{}, NoPlatformData()},                       "org.freedesktop.DBus.Error.InvalidArgs"},
    {"OpenWithoutPlatform", "Open", {QStringList{"file:///tmp/a.dlk"}},                      "org.freedesktop.DBus.Error.InvalidArgs"},
    {"ActivateWithAString", "Activate", {QStringLiteral("now")},                             "org.freedesktop.DBus.Error.InvalidArgs"},
    {"AnAction",            "ActivateAction", {QStringLiteral("quit"), QVariantList{}, NoPlatformData()},
                                                                                             "org.freedesktop.DBus.Error.NotSupported"},
    {"AnotherMethod",       "Quit", {},                                                      "org.freedesktop.DBus.Error.UnknownMethod"},
    {"ANameOfPathMaxBytes", "Open", {QStringList{"file://" + QString(PATH_MAX, 'a').replace(0, 1, '/')}, NoPlatformData()},
                                                                                             "org.freedesktop.DBus.Error.InvalidArgs"},
    {"AMegabyteOfName",     "Open", {QStringList{"file:///" + QString(1 << 20, 'a')}, NoPlatformData()},
                                                                                             "org.freedesktop.DBus.Error.InvalidArgs"},
    // clang-format on
};

class RefusedTest : public SingleInstanceTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedTest, IsAnsweredWithAnErrorAndNeverActedOn)
{
    const RefusedCase& row = GetParam();
    QList<QVariant> arguments = row.arguments;
    if (row.member == QStringLiteral("ActivateAction")) {
        QDBusArgument noParameter; // "av", which a plain list does not marshal to
        noParameter.beginArray(QMetaType::fromType<QDBusVariant>());
        noParameter.endArray();
        arguments[1] = QVariant::fromValue(noParameter);
    }

    EXPECT_EQ(Call(row.member, arguments), row.error);
    QCoreApplication::processEvents();
    EXPECT_TRUE(arrived.empty());
    EXPECT_TRUE(handled.empty());
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedTest, testing::ValuesIn(kRefused),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SingleInstanceTest, OpensANameOfTheLongestLengthTheSystemTakesWrittenEitherWay)
{
    const std::string longest = "/" + std::string(PATH_MAX - 2, 'b'); // and its NUL: PATH_MAX
    QString escaped = QStringLiteral("file://");
    for (const char c : longest) {
        escaped += c == '/' ? QStringLiteral("/") : QStringLiteral("%62");
    }

    EXPECT_EQ(Call(QStringLiteral("Open"),
                   {QStringList{"file://" + QString::fromStdString(longest)}, NoPlatformData()}),
              "");
    EXPECT_EQ(Call(QStringLiteral("Open"), {QStringList{escaped}, NoPlatformData()}), "");

    ASSERT_TRUE(WaitFor([this] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived, (std::vector<Request>{{Open, longest}, {Open, longest}}));
}

TEST_F(SingleInstanceTest, AnswersAtOnceAfterRefusingNamesOfMegabytes)
{
    const QString huge = QStringLiteral("file:///") + QString(4 << 20, 'c');

    EXPECT_EQ(Call(QStringLiteral("Open"), {QStringList{huge}, NoPlatformData()}),
              "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(Answer(kPath, QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
              "");
    EXPECT_EQ(Call(QStringLiteral("Activate"), {NoPlatformData()}), "");
    ASSERT_TRUE(WaitFor([this] { return !handled.empty(); }));
    EXPECT_EQ(arrived, std::vector<Request>{Request{}});
}

TEST_F(SingleInstanceTest, ServesTheFreedesktopApplicationInterfaceAsDesktopsCallIt)
{
    EXPECT_EQ(desktop::TSingleInstance::ObjectPathFor(kName), kPath.toStdString());
    // What else a desktop puts there, of other types, is passed over.
    const QVariantMap platform{
        {QStringLiteral("desktop-startup-id"),
         QVariant::fromValue(QDBusVariant(QStringLiteral("launch-1")))},
        {QStringLiteral("a-number"), QVariant::fromValue(QDBusVariant(42))},
        {QStringLiteral("b-list"), QVariant::fromValue(QDBusVariant(QStringList{"x", "y"}))},
        {QStringLiteral("c-map"),
         QVariant::fromValue(QDBusVariant(QVariantMap{{QStringLiteral("k"), 1.5}}))},
    };

    EXPECT_EQ(Call(QStringLiteral("Open"),
                   {QStringList{QStringLiteral("file:///tmp/first.dlk"),
                                QStringLiteral("file://localhost/tmp/Zo%C3%AB%20book.dlk")},
                    platform}),
              "");
    EXPECT_EQ(Call(QStringLiteral("Activate"), {platform}), "");

    ASSERT_TRUE(WaitFor([this] { return arrived.size() == 2; }));
    // Of two names the last, as of two starts.
    const std::vector<Request> expected{{Open, "/tmp/Zo\xc3\xab book.dlk", "", "launch-1"},
                                        {Raise, "", "", "launch-1"}};
    EXPECT_EQ(arrived, expected);
    EXPECT_TRUE(WaitFor([this] { return handled.size() == 2; }));
    EXPECT_EQ(handled, expected);

    QDBusMessage introspect = QDBusMessage::createMethodCall(
        QString::fromStdString(kName), kPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect"));
    QDBusPendingCall pending = Desktop().asyncCall(introspect, kWait);
    WaitFor([&] { return pending.isFinished(); });
    const QString xml = pending.reply().arguments().value(0).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<interface name=\"org.freedesktop.Application\">")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"ActivateAction\">")));
}

TEST_F(SingleInstanceTest, AnswersPeersAndIntrospectionAlongItsPath)
{
    const QString peer = QStringLiteral("org.freedesktop.DBus.Peer");
    const QString introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");

    EXPECT_EQ(Answer(kPath, peer, QStringLiteral("Ping")), "");
    EXPECT_EQ(Answer(kPath, QString(), QStringLiteral("Ping")), "");
    // The bus daemon reads the same id, where the machine has one.
    QDBusMessage daemon = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                         QStringLiteral("/org/freedesktop/DBus"),
                                                         peer, QStringLiteral("GetMachineId"));
    const QDBusMessage id = Desktop().call(daemon, QDBus::Block, kWait);
    EXPECT_EQ(Answer(QStringLiteral("/"), peer, QStringLiteral("GetMachineId")),
              id.type() == QDBusMessage::ReplyMessage ? id.arguments().value(0).toString()
                                                      : "org.freedesktop.DBus.Error.Failed");
    EXPECT_TRUE(Answer(QStringLiteral("/org"), introspectable, QStringLiteral("Introspect"))
                    .contains(QStringLiteral("<node name=\"datelark\"/>")));
    EXPECT_TRUE(Answer(QStringLiteral("/"), introspectable, QStringLiteral("Introspect"))
                    .contains(QStringLiteral("<node name=\"org\"/>")));
    EXPECT_EQ(Answer(QStringLiteral("/org/other"), introspectable, QStringLiteral("Introspect")),
              "org.freedesktop.DBus.Error.UnknownObject");
    EXPECT_EQ(Answer(kPath, QStringLiteral("org.example.Other"), QStringLiteral("Open")),
              "org.freedesktop.DBus.Error.UnknownMethod");
}

TEST_F(SingleInstanceTest, AFirstThatDoesNotAnswerLetsTheSecondEndWithTheReason)
{
    // This thread's event loop stays still while the second waits: a first that hangs.
    const SecondStart second = StartSecond({}, 200, false);

    EXPECT_EQ(second.claim, Claim::Second);
    EXPECT_EQ(second.handed, Handed::Failed);
    EXPECT_NE(second.error.find("did not answer"), std::string::npos) << second.error;
}

TEST_F(SingleInstanceTest, ARelativeNameIsNotSent)
{
    const SecondStart second = StartSecond({Open, "book.dlk"});

    EXPECT_EQ(second.handed, Handed::Failed);
    EXPECT_NE(second.error.find("absolute"), std::string::npos) << second.error;
    QCoreApplication::processEvents();
    EXPECT_TRUE(arrived.empty());
}

TEST_F(SingleInstanceTest, ARequestWaitsUntilNoModalDialogRuns)
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    EXPECT_EQ(StartSecond({Open, "/tmp/old.dlk"}).handed, Handed::Taken);
    EXPECT_EQ(StartSecond({Open, "/tmp/book.dlk"}).handed, Handed::Taken);
    EXPECT_EQ(StartSecond({}).handed, Handed::Taken);
    EXPECT_TRUE(WaitFor([this] { return arrived.size() == 3; }));
    EXPECT_FALSE(WaitFor([this] { return !handled.empty(); }, 100))
        << "the book may only change once the dialog is gone";

    dialog.hide();
    EXPECT_TRUE(WaitFor([this] { return !handled.empty(); }));
    // The last document asked for, once; the start without one only came to the front.
    EXPECT_EQ(handled, (std::vector<Request>{{Open, "/tmp/book.dlk"}}));
}

TEST(SingleInstanceStart, AFirstThatEndedLeavesTheSessionToTheNextStart)
{
    std::string error;
    {
        desktop::TSingleInstance first(kName);
        ASSERT_EQ(first.ClaimSession(error), Claim::First) << error;
    }
    desktop::TSingleInstance next(kName);
    EXPECT_EQ(next.ClaimSession(error), Claim::First) << error;
}

TEST(SingleInstanceStart, AFirstThatEndsBeforeTheHandOverLeavesTheSessionToBeClaimedAgain)
{
    std::string error;
    auto first = std::make_unique<desktop::TSingleInstance>(kName);
    ASSERT_EQ(first->ClaimSession(error), Claim::First) << error;
    desktop::TSingleInstance second(kName, BusAddress());
    ASSERT_EQ(second.ClaimSession(error), Claim::Second) << error;

    first.reset();
    ASSERT_TRUE(WaitFor([] {
        return !QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QString::fromStdString(kName));
    }));
    EXPECT_EQ(second.HandOver({}, error), Handed::Gone) << error;
}

TEST(SingleInstanceStart, OfStartsAtTheSameMomentOneServesAndTheOthersFindIt)
{
    constexpr int kStarts = 6;
    std::latch ready(kStarts);
    std::latch claimed(kStarts);
    std::vector<Claim> claims(kStarts, Claim::Alone);
    std::vector<std::unique_ptr<QThread>> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.emplace_back(QThread::create([&, i] {
            desktop::TSingleInstance start(kName, BusAddress());
            std::string error;
            ready.arrive_and_wait();
            claims[static_cast<size_t>(i)] = start.ClaimSession(error);
            // The first keeps serving until every other start has looked.
            claimed.arrive_and_wait();
        }));
        starts.back()->start();
    }
    for (const auto& start : starts) {
        start->wait();
    }

    EXPECT_EQ(std::count(claims.begin(), claims.end(), Claim::First), 1);
    EXPECT_EQ(std::count(claims.begin(), claims.end(), Claim::Second), kStarts - 1);
}

TEST(SingleInstanceStart, WithoutABusEachStartRunsOnItsOwn)
{
    desktop::TSingleInstance first(kName, kNoBusAddress);
    desktop::TSingleInstance second(kName, kNoBusAddress);
    std::string error;

    EXPECT_EQ(first.ClaimSession(error), Claim::Alone);
    EXPECT_NE(error.find("no session bus"), std::string::npos) << error;
    EXPECT_EQ(second.ClaimSession(error), Claim::Alone);
}

// Sets an environment variable for one scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) { setenv(name, value, 1); }
    ~ScopedEnv() { unsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
};

TEST(SingleInstanceRequest, HasTheDocumentAbsoluteAndTheDesktopsTokens)
{
    TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::string cwd = std::filesystem::current_path();

    EXPECT_EQ(desktop::TSingleInstance::RequestFor(""), Request{});
    EXPECT_EQ(desktop::TSingleInstance::RequestFor("/a/b.dlk"), (Request{Open, "/a/b.dlk"}));
    EXPECT_EQ(desktop::TSingleInstance::RequestFor("b.dlk"), (Request{Open, cwd + "/b.dlk"}));
    EXPECT_EQ(desktop::TSingleInstance::RequestFor("sub/../b.dlk"),
              (Request{Open, cwd + "/sub/../b.dlk"}));
    {
        ScopedEnv token("XDG_ACTIVATION_TOKEN", "token-7");
        ScopedEnv startup("DESKTOP_STARTUP_ID", "launch-7");
        EXPECT_EQ(desktop::TSingleInstance::RequestFor(""),
                  (Request{Raise, "", "token-7", "launch-7"}));
    }
    std::filesystem::current_path(previous);
}

} // namespace
