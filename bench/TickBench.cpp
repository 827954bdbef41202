// SPDX-License-Identifier: GPL-3.0-or-later
// The reminder's one-second tick on a full book when no pass is due, against the parts it
// cannot do without, measured alone in the same run: one settings copy, one reading of the
// local clock, one formatting of the status line. Allocations are counted by replacing the
// global operator new; the goal is none per tick. Then a whole pass over 64 entries with
// nothing due, beside 64 date conversions.
//   bench_tick --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true
// keeps a busy machine from favouring whichever of the two ran in a quieter moment.

#include "book/BdayDoc.h"
#include "calendar/DateStamp.h"
#include "reminder/BdyChecker.h"
#include "text/Cp1252.h"

#include "BenchDirectory.h"
#include "FullBook.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

namespace {

size_t g_allocations = 0;

} // namespace

// GCC sees malloc behind the replaced new and free behind the replaced delete and takes them
// for a mismatch; they are the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    ++g_allocations;
    if (void* memory = std::malloc(size != 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

#pragma GCC diagnostic pop

namespace {

// What a window costs the engine is not the engine's: here setting the status text is free.
class NullHost final : public CheckerHost
{
public:
    void SetStatusText(const char* text) override { benchmark::DoNotOptimize(text); }
    void ShowError(const char*) override {}
    int RunAnnouncement(const BookSettings&, Announcement&) override { return 2; }
};

void ReportAllocations(benchmark::State& state, size_t before)
{
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations - before) /
                                                       static_cast<double>(state.iterations()));
}

void BM_TickNoPassDue(benchmark::State& state)
{
    const BenchDirectory directory("datelark-tick");
    NullHost host;
    BdayDoc book = FullBook();
    BdyChecker checker("timer.txt", host);
    checker.RecordCheck(); // today's pass is done
    const size_t before = g_allocations;
    for (auto _ : state) {
        checker.Tick(book);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TickNoPassDue);

void BM_TickPartsAlone(benchmark::State& state)
{
    NullHost host;
    const BdayDoc book = FullBook();
    const size_t before = g_allocations;
    for (auto _ : state) {
        BookSettings settings;
        book.GetSettings(settings);
        benchmark::DoNotOptimize(settings);
        DateStamp now;
        now.SetNow();
        const DateFields parts = now.TimeFields();
        char text[96];
        std::snprintf(text, sizeof text, "Next check in %2.2ld:%2.2ld:%2.2ld.", long{parts.hour},
                      long{parts.minute}, long{parts.second});
        host.SetStatusText(text);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TickPartsAlone);

void BM_PassOver64NothingDue(benchmark::State& state)
{
    const BenchDirectory directory("datelark-tick");
    NullHost host;
    BdayDoc book = FullBook();
    BookSettings settings;
    book.GetSettings(settings);
    BdyChecker checker("timer.txt", host);
    checker.RecordCheck(); // every window holding today holds the last pass too
    const size_t before = g_allocations;
    for (auto _ : state) {
        checker.CheckAll(book, settings);
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kSlotCount);
}
BENCHMARK(BM_PassOver64NothingDue);

void BM_SetFromFields64(benchmark::State& state)
{
    const BdayDoc book = FullBook();
    DateFields dates[kSlotCount];
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        BdayEntry entry;
        int16_t at = slot;
        book.GetEntry(EntryQuery::At, at, entry);
        dates[slot] = entry.date;
    }
    DateStamp stamp;
    for (auto _ : state) {
        for (const DateFields& fields : dates) {
            benchmark::DoNotOptimize(stamp.SetFromFields(fields));
            benchmark::DoNotOptimize(stamp.day);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSlotCount);
}
BENCHMARK(BM_SetFromFields64);

} // namespace

BENCHMARK_MAIN();
