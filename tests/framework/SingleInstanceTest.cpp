#include "framework/TSingleInstance.h"

#include "book/BookFiles.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <latch>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Claim = TSingleInstance::Claim;
using Request = TSingleInstance::Request;
constexpr auto Open = Request::Kind::Open;
constexpr int kWait = 3000; // the longest any socket step here may take, in ms

// Runs the event loop as the program's own loop runs, until condition holds or ms passed.
bool WaitFor(const std::function<bool()>& condition, int ms = kWait)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || elapsed.hasExpired(ms)) {
            loop.quit();
        }
    });
    check.start(5);
    if (!condition()) {
        loop.exec();
    }
    return condition();
}

struct SecondStart
{
    Claim claim = Claim::Alone;
    bool handed = false;
    std::string error;
};

// A later start at path, in a thread of its own as another process would be: it blocks on its
// socket while the first answers from this thread's event loop, which runs only when
// firstAnswers.
SecondStart StartSecond(const std::string& path, const Request& request, int answerMs = kWait,
                        bool firstAnswers = true)
{
    SecondStart result;
    QThread* thread = QThread::create([&] {
        TSingleInstance second(path);
        second.SetTimeouts(kWait, answerMs);
        result.claim = second.ClaimPlace(result.error);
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

QByteArray Framed(const QByteArray& body)
{
    QByteArray frame(4, '\0');
    qToBigEndian(static_cast<quint32>(body.size()), frame.data());
    return frame + body;
}

// What the first answers to these bytes: "ok", "refused", or "" when it closes without a word.
std::string AnswerTo(const std::string& path, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    if (!socket.waitForConnected(kWait)) {
        return "no connection";
    }
    socket.write(bytes);
    QByteArray received;
    WaitFor([&] {
        received += socket.readAll();
        return socket.state() == QLocalSocket::UnconnectedState;
    });
    received += socket.readAll();
    if (received.size() < 4) {
        return "";
    }
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    return received.size() == 4 + static_cast<qsizetype>(length) ? received.mid(4).toStdString()
                                                                 : "a broken answer";
}

// The socket file a program leaves when it ends without closing: bound, and nobody listens.
void LeaveStaleSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(std::filesystem::is_socket(path));
}

class SingleInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        first.SetTimeouts(kWait, kWait);
        std::string error;
        ASSERT_EQ(first.ClaimPlace(error), Claim::First) << error;
        first.OnRequest([this] { ++arrivals; },
                        [this](const Request& request) { handled.push_back(request); });
    }

    TempDir dir;
    const std::string path = dir / "place";
    int arrivals = 0;
    std::vector<Request> handled;
    TSingleInstance first{path};
};

struct HandedCase
{
    const char* name;
    Request request;
};

const HandedCase kHanded[] = {
    // clang-format off
    {"OnlyToComeToTheFront",         {}},
    {"ADocument",                    {Open, "/home/ann/Birthdays.dlk"}},
    {"ANameWithBlanksNewlineAndUtf8", {Open, "/tmp/Zo\xc3\xab's\nbook 2.dlk"}},
    // clang-format on
};

class HandedTest : public SingleInstanceTest, public testing::WithParamInterface<HandedCase>
{
};

TEST_P(HandedTest, ReachesTheFirstWhichAnswersOk)
{
    const SecondStart second = StartSecond(path, GetParam().request);

    EXPECT_EQ(second.claim, Claim::Second) << second.error;
    EXPECT_TRUE(second.handed) << second.error;
    ASSERT_TRUE(WaitFor([this] { return !handled.empty(); }));
    EXPECT_EQ(arrivals, 1);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0], GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(Requests, HandedTest, testing::ValuesIn(kHanded),
                         [](const auto& row) { return std::string(row.param.name); });

struct MalformedCase
{
    const char* name;
    QByteArray bytes;
};

const MalformedCase kMalformed[] = {
    // clang-format off
    {"AnotherVersion",        Framed("datelark 2\nraise\n")},
    {"AnUnknownVerb",         Framed("datelark 1\nclose\n")},
    {"NoEndToTheVerb",        Framed("datelark 1\nraise")},
    {"ARelativeName",         Framed("datelark 1\nopen\nbook.dlk")},
    {"OpenWithoutAName",      Framed("datelark 1\nopen\n")},
    {"RaiseWithAName",        Framed("datelark 1\nraise\n/tmp/book.dlk")},
    {"ANameThatIsNotUtf8",    Framed("datelark 1\nopen\n/tmp/\xff.dlk")},
    {"ANulInTheName",         Framed(QByteArray("datelark 1\nopen\n/tmp/a\0b.dlk", 28))},
    {"AnEmptyRequest",        Framed("")},
    {"ALengthBeyondTheLimit", QByteArray("\x00\x10\x00\x00", 4) + "datelark 1\nraise\n"},
    {"BytesAfterTheRequest",  Framed("datelark 1\nraise\n") + "raise"},
    // clang-format on
};

class MalformedTest : public SingleInstanceTest, public testing::WithParamInterface<MalformedCase>
{
};

TEST_P(MalformedTest, IsRefusedAndNeverActedOn)
{
    EXPECT_EQ(AnswerTo(path, GetParam().bytes), "refused");

    QCoreApplication::processEvents();
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(handled.empty());
}

INSTANTIATE_TEST_SUITE_P(Requests, MalformedTest, testing::ValuesIn(kMalformed),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SingleInstanceTest, TheWireFormatIsTheOneDocumented)
{
    EXPECT_EQ(AnswerTo(path, Framed("datelark 1\nopen\n/tmp/book.dlk")), "ok");

    ASSERT_TRUE(WaitFor([this] { return !handled.empty(); }));
    EXPECT_EQ(handled[0], (Request{Open, "/tmp/book.dlk"}));
}

TEST_F(SingleInstanceTest, ARequestThatStopsHalfwayIsDroppedWithoutAWord)
{
    first.SetTimeouts(kWait, 100);

    EXPECT_EQ(AnswerTo(path, Framed("datelark 1\nraise\n").left(9)), "");
    EXPECT_TRUE(handled.empty());
}

TEST_F(SingleInstanceTest, ANameThatIsNotUtf8IsNotSent)
{
    const SecondStart second = StartSecond(path, {Open, "/tmp/\xff.dlk"});

    EXPECT_EQ(second.claim, Claim::Second);
    EXPECT_FALSE(second.handed);
    EXPECT_NE(second.error.find("UTF-8"), std::string::npos) << second.error;
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled.empty());
}

TEST_F(SingleInstanceTest, AFirstThatDoesNotAnswerLetsTheSecondEndWithTheReason)
{
    // This thread's event loop stays still while the second waits: a first that hangs.
    const SecondStart second = StartSecond(path, {}, 200, false);

    EXPECT_EQ(second.claim, Claim::Second);
    EXPECT_FALSE(second.handed);
    EXPECT_NE(second.error.find("did not answer"), std::string::npos) << second.error;
}

TEST_F(SingleInstanceTest, ARequestWaitsUntilNoModalDialogRuns)
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    EXPECT_TRUE(StartSecond(path, {Open, "/tmp/old.dlk"}).handed);
    EXPECT_TRUE(StartSecond(path, {Open, "/tmp/book.dlk"}).handed);
    EXPECT_TRUE(StartSecond(path, {}).handed);
    EXPECT_TRUE(WaitFor([this] { return arrivals == 3; }));
    EXPECT_FALSE(WaitFor([this] { return !handled.empty(); }, 100))
        << "the book may only change once the dialog is gone";

    dialog.hide();
    EXPECT_TRUE(WaitFor([this] { return !handled.empty(); }));
    // The last document asked for, once; the start without one only came to the front.
    EXPECT_EQ(handled, (std::vector<Request>{{Open, "/tmp/book.dlk"}}));
}

TEST_F(SingleInstanceTest, AProgramOfAnotherUserIsTurnedAway)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can start a program as another user";
    }
    // The socket's own rights keep other users out before any check of ours; open them so
    // that the check of who is at the other end is what stops the request.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(path.c_str(), 0777), 0);
    const QByteArray request = Framed("datelark 1\nraise\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Plain system calls only: the child of a threaded program.
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(2);
        }
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (fd < 0 ||
            connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            _exit(3);
        }
        // Turned away: the connection is closed before the request is written, or after it
        // without an answer.
        const size_t size = static_cast<size_t>(request.size());
        if (send(fd, request.constData(), size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
            _exit(errno == EPIPE || errno == ECONNRESET ? 0 : 4);
        }
        char answer[16];
        ssize_t got = 0;
        while ((got = read(fd, answer, sizeof answer)) < 0 && errno == EINTR) {
        }
        _exit(got <= 0 ? 0 : 1);
    }
    int status = -1;
    bool ended = false;
    EXPECT_TRUE(
        WaitFor([&] { return ended = ended || waitpid(child, &status, WNOHANG) == child; }));
    if (!WIFEXITED(status)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child got an answer or could not ask: status " << status;
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(handled.empty());
}

TEST(SingleInstanceStart, ASocketLeftByAProgramThatEndedDoesNotBlockTheNextStart)
{
    TempDir dir;
    const std::string path = dir / "place";
    LeaveStaleSocket(path);

    TSingleInstance next(path);
    std::vector<Request> handled;
    std::string error;
    ASSERT_EQ(next.ClaimPlace(error), Claim::First) << error;
    next.OnRequest({}, [&](const Request& request) { handled.push_back(request); });

    EXPECT_TRUE(StartSecond(path, {}).handed);
    EXPECT_TRUE(WaitFor([&] { return handled.size() == 1; }));
}

TEST(SingleInstanceStart, OfStartsAtTheSameMomentOneServesAndTheOthersFindIt)
{
    TempDir dir;
    const std::string path = dir / "place";
    constexpr int kStarts = 6;
    std::latch ready(kStarts);
    std::latch claimed(kStarts);
    std::vector<Claim> claims(kStarts, Claim::Alone);
    std::vector<std::unique_ptr<QThread>> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.emplace_back(QThread::create([&, i] {
            TSingleInstance start(path);
            std::string error;
            ready.arrive_and_wait();
            claims[static_cast<size_t>(i)] = start.ClaimPlace(error);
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

TEST(SingleInstanceStart, AFirstThatClosedLeavesNoSocketBehind)
{
    TempDir dir;
    const std::string path = dir / "place";
    {
        TSingleInstance first(path);
        std::string error;
        ASSERT_EQ(first.ClaimPlace(error), Claim::First) << error;
        EXPECT_TRUE(std::filesystem::is_socket(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SingleInstanceStart, ANameWithoutAFolderLivesInTheUsersRuntimeFolderForTheUserAlone)
{
    const std::string name = "datelark-test-" + std::to_string(getpid());
    TSingleInstance first(name);
    std::string error;
    ASSERT_EQ(first.ClaimPlace(error), Claim::First) << error;

    const std::string path = first.SocketPath();
    EXPECT_EQ(std::filesystem::path(path).filename(), name);
    EXPECT_NE(path, name);
    EXPECT_EQ(ModeOf(std::filesystem::path(path).parent_path()), 0700u);
    EXPECT_EQ(ModeOf(path) & 077, 0u);
}

// Changes the working directory for one scope.
class InFolder
{
public:
    explicit InFolder(const std::string& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(m_previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

TEST(SingleInstanceName, IsOnePerUserAndFolderHoweverTheFolderIsReached)
{
    TempDir one;
    TempDir two;
    std::filesystem::create_directory_symlink(one.Path(), two / "link");
    const auto nameIn = [](const std::string& folder) {
        InFolder here(folder);
        return TSingleInstance::NameForHere();
    };

    const std::string name = nameIn(one.Path());

    const std::string prefix = "datelark-" + std::to_string(geteuid()) + "-";
    EXPECT_EQ(name.substr(0, prefix.size()), prefix);
    EXPECT_EQ(name.size(), prefix.size() + 16);
    EXPECT_EQ(nameIn(two / "link"), name);
    EXPECT_NE(nameIn(two.Path()), name);
}

TEST(SingleInstanceName, ADocumentIsHandedOverAbsoluteAgainstTheWorkingDirectory)
{
    TempDir dir;
    InFolder here(dir.Path());
    const std::string cwd = std::filesystem::current_path();

    EXPECT_EQ(TSingleInstance::RequestFor(""), Request{});
    EXPECT_EQ(TSingleInstance::RequestFor("/a/b.dlk"), (Request{Open, "/a/b.dlk"}));
    EXPECT_EQ(TSingleInstance::RequestFor("b.dlk"), (Request{Open, cwd + "/b.dlk"}));
    EXPECT_EQ(TSingleInstance::RequestFor("sub/../b.dlk"), (Request{Open, cwd + "/sub/../b.dlk"}));
}

} // namespace
