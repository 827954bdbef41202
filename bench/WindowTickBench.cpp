// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second tick as the window lives it: the main window inside its frame on a full book,
// today's check done, each tick counting the status line down by a second and painting it.
// Beside it the status line's text alone through its static, and the floor: a plain QLabel of
// the same size and font taking the same text and painting it. And the tick while a publish of
// the book waits in the background for a server that never answers.
//   bench_window_tick --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/AppResources.h"
#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "framework/TFrameWindow.h"
#include "framework/TStatic.h"
#include "framework/qt/ProgramStyle.h"
#include "resources/ResourceIds.h"
#include "text/Cp1252.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "BenchDirectory.h"
#include "FullBook.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kReminderTimer = 1234;
// 2024-06-12 09:00:00 UTC, the check of the day done; the countdown runs towards tomorrow's.
constexpr int64_t kNine = 1'718'182'800;

std::string SaveFullBook()
{
    BdayDoc book = FullBook();
    const std::string path = std::filesystem::absolute("full.dlk");
    book.Save(path);
    return path;
}

// The main window as the program shows it, on a full book whose check of today is done.
class ShownMainWindow
{
public:
    ShownMainWindow() : m_installed(m_clock)
    {
        std::ofstream("timer.txt") << (kNine / 86'400 + 2'180'498) << '\n';
        auto dialog = std::make_unique<TBDialogMain>(nullptr, IDD_MAIN, SaveFullBook());
        main = dialog.get();
        m_frame = std::make_unique<TFrameWindow>(nullptr, "Datelark", dialog.release(), true);
        m_frame->AssignMenu(IDM_MAIN);
        m_frame->Create();
        QApplication::processEvents();
    }

    // A second later, as the next tick finds it; back to nine within the hour.
    void NextSecond()
    {
        m_seconds = (m_seconds + 1) % 3'600;
        m_clock.Set(kNine + m_seconds);
    }

    TBDialogMain* main = nullptr;

private:
    FixedClock m_clock{kNine};
    ScopedClock m_installed;
    int64_t m_seconds = 0;
    std::unique_ptr<TFrameWindow> m_frame;
};

void StatusText(char (&text)[32], int second)
{
    std::snprintf(text, sizeof text, "Next check in %2.2d:%2.2d:%2.2d.", 3 - second / 3'600,
                  59 - second / 60 % 60, 59 - second % 60);
}

void BM_TickInTheMainWindow(benchmark::State& state)
{
    const BenchDirectory directory("datelark-window-tick");
    ShownMainWindow window;
    for (auto _ : state) {
        window.NextSecond();
        window.main->Respond({WindowEvent::Kind::Timer, kReminderTimer});
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TickInTheMainWindow);

// A server on 127.0.0.1 that takes connections into its backlog and never answers them.
class SilentServer
{
public:
    SilentServer()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), size);
        listen(m_socket, 8);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_socket); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string CalendarUrl() const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/cal/";
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

void BM_TickWhileAPublishWaits(benchmark::State& state)
{
    const BenchDirectory directory("datelark-window-tick");
    setenv("XDG_CONFIG_HOME", std::filesystem::absolute("config").c_str(), 1);
    const SilentServer server;
    ShownMainWindow window;
    std::string error;
    BookAccount account;
    account.caldavUrl = server.CalendarUrl();
    if (!window.main->Accounts().Settings().Write(window.main->FileName(), account, error) ||
        !window.main->Accounts().Publish(window.main->FileName(), window.main->Book(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        window.NextSecond();
        window.main->Respond({WindowEvent::Kind::Timer, kReminderTimer});
        QApplication::processEvents();
    }
    unsetenv("XDG_CONFIG_HOME");
}
BENCHMARK(BM_TickWhileAPublishWaits);

void BM_StatusLineText(benchmark::State& state)
{
    const BenchDirectory directory("datelark-window-tick");
    ShownMainWindow window;
    auto* status = dynamic_cast<TStatic*>(window.main->ChildWithId(IDC_STATUSLINE));
    int second = 0;
    char text[32];
    for (auto _ : state) {
        second = (second + 1) % 3'600;
        StatusText(text, second);
        status->SetText(text);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StatusLineText);

void BM_PlainLabelText(benchmark::State& state)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Initializing"), &window);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setGeometry(18, 222, 390, 14);
    window.setFixedSize(423, 249);
    window.show();
    QApplication::processEvents();
    int second = 0;
    char text[32];
    for (auto _ : state) {
        second = (second + 1) % 3'600;
        StatusText(text, second);
        label->setText(QString::fromLatin1(text));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PlainLabelText);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    setenv("TZ", "UTC", 1);
    tzset();
    QApplication app(argc, argv);
    QApplication::setStyle(new framework::ProgramStyle);
    SetModuleResources(AppResources());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
