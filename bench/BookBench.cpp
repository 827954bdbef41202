// SPDX-License-Identifier: GPL-3.0-or-later
// Load against one raw fread of a document, Save against a plain fwrite. Set DATELARK_BENCH_DIR
// to choose the file system; the default is /dev/shm where it exists, so that the disk does not
// drown the code's own cost, and the system's temporary directory elsewhere.

#include "book/BdayDoc.h"
#include "text/Cp1252.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string BenchDirectory()
{
    if (const char* chosen = std::getenv("DATELARK_BENCH_DIR")) {
        return chosen;
    }
    if (std::filesystem::is_directory("/dev/shm")) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

std::string BenchPath(const char* name)
{
    return BenchDirectory() + "/datelark-bench-" + std::to_string(getpid()) + "-" + name;
}

BdayDoc FullBook()
{
    BdayDoc book;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        BdayEntry entry;
        SetFieldText(entry.firstName, "Firstname" + std::to_string(slot));
        SetFieldText(entry.lastName, "Lastname" + std::to_string(slot));
        entry.date = {1950 + slot, 1 + slot % 12, 1 + slot % 28, 0, 0, 0, 0};
        entry.stamp.SetFromFields(entry.date);
        SetFieldText(entry.notes, "A line of notes\r\nand another one.");
        book.StoreEntry(slot, entry);
    }
    return book;
}

void BM_LoadFullBook(benchmark::State& state)
{
    const std::string path = BenchPath("load.dlk");
    if (FullBook().Save(path) == 0) {
        state.SkipWithError("cannot write the book");
        return;
    }
    BdayDoc book;
    for (auto _ : state) {
        benchmark::DoNotOptimize(book.Load(path));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadFullBook)->Unit(benchmark::kMicrosecond);

void BM_RawFread(benchmark::State& state)
{
    const std::string path = BenchPath("fread.dlk");
    FullBook().Save(path);
    static unsigned char buffer[kDocumentSize];
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
        benchmark::ClobberMemory();
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_RawFread)->Unit(benchmark::kMicrosecond);

void BM_SaveFullBook(benchmark::State& state)
{
    const std::string path = BenchPath("save.dlk");
    BdayDoc book = FullBook();
    for (auto _ : state) {
        if (book.Save(path) == 0) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveFullBook)->Unit(benchmark::kMicrosecond);

void BM_PlainFwrite(benchmark::State& state)
{
    const std::string path = BenchPath("fwrite.dlk");
    static unsigned char buffer[kDocumentSize] = {1};
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(buffer, 1, sizeof buffer, file));
        std::fclose(file);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_PlainFwrite)->Unit(benchmark::kMicrosecond);

// The price of durability alone: what Save adds beyond this is its temporary and rename.
void BM_FwriteWithFsync(benchmark::State& state)
{
    const std::string path = BenchPath("fsync.dlk");
    static unsigned char buffer[kDocumentSize] = {1};
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(buffer, 1, sizeof buffer, file);
        std::fflush(file);
        benchmark::DoNotOptimize(fsync(fileno(file)));
        std::fclose(file);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_FwriteWithFsync)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
