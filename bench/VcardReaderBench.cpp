// SPDX-License-Identifier: GPL-3.0-or-later
// The vCard reader on files that grow in the ways that once cost it quadratic time or many times
// their size in memory: one card whose property has a long folded head and a long value of
// quoted-printable soft line breaks, a file of empty lines, one card that repeats its birthday
// line. The time per byte should stay flat as the size grows (the fitted complexity says O(N)),
// and "peak/byte" is the most heap the reader held at once beside the file, per byte of it,
// counted by a replaced global operator new.
//   bench_vcard_reader --benchmark_counters_tabular=true

#include "exchange/VcardReader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

namespace {

size_t g_live = 0;
size_t g_peak = 0;

} // namespace

// GCC sees malloc behind the replaced new and free behind the replaced delete and takes them
// for a mismatch; they are the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    if (void* memory = std::malloc(size != 0 ? size : 1)) {
        g_live += malloc_usable_size(memory);
        g_peak = std::max(g_peak, g_live);
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    if (memory != nullptr) {
        g_live -= malloc_usable_size(memory);
        std::free(memory);
    }
}

void operator delete(void* memory, size_t) noexcept
{
    operator delete(memory);
}

#pragma GCC diagnostic pop

namespace {

// Half of the bytes are the folded head, half the soft line breaks of the value.
std::string LongQuotedPrintableCard(size_t bytes)
{
    std::string card = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE;X-PAD=";
    while (card.size() < bytes / 2) {
        card += std::string(70, 'p') + "\r\n ";
    }
    card += ":";
    while (card.size() < bytes) {
        card += "=41=\r\n";
    }
    return card + "B\r\nEND:VCARD\r\n";
}

std::string EmptyLines(size_t bytes)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n" + std::string(bytes, '\n');
}

std::string RepeatedBirthday(size_t bytes)
{
    std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\n";
    while (card.size() < bytes) {
        card += "BDAY:1985-04-12\r\n";
    }
    return card + "END:VCARD\r\n";
}

void Read(benchmark::State& state, std::string (*make)(size_t))
{
    const std::string bytes = make(static_cast<size_t>(state.range(0)));
    size_t peak = 0;
    for (auto _ : state) {
        const size_t before = g_live;
        g_peak = g_live;
        std::vector<Vcard> cards;
        std::string error;
        benchmark::DoNotOptimize(ReadVcards(bytes, cards, error));
        benchmark::DoNotOptimize(cards.data());
        peak = std::max(peak, g_peak - before);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.SetComplexityN(static_cast<int64_t>(bytes.size()));
    state.counters["peak/byte"] = static_cast<double>(peak) / static_cast<double>(bytes.size());
}

void BM_LongQuotedPrintableCard(benchmark::State& state)
{
    Read(state, LongQuotedPrintableCard);
}

void BM_EmptyLines(benchmark::State& state)
{
    Read(state, EmptyLines);
}

void BM_RepeatedBirthday(benchmark::State& state)
{
    Read(state, RepeatedBirthday);
}

} // namespace

BENCHMARK(BM_LongQuotedPrintableCard)->RangeMultiplier(4)->Range(16 << 10, 4 << 20)->Complexity();
BENCHMARK(BM_EmptyLines)->RangeMultiplier(4)->Range(16 << 10, 16 << 20)->Complexity();
BENCHMARK(BM_RepeatedBirthday)->RangeMultiplier(4)->Range(16 << 10, 16 << 20)->Complexity();

BENCHMARK_MAIN();
