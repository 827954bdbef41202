// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DateStamp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Years 1..4000 only, so that neither side gets dates the other handles specially.
const std::vector<DateFields>& RandomDates()
{
    static const std::vector<DateFields> dates = [] {
        std::mt19937 random(20'260'329);
        std::uniform_int_distribution<int32_t> yearOf(1, 4000);
        std::uniform_int_distribution<int32_t> monthOf(1, 12);
        std::vector<DateFields> generated(4096);
        for (DateFields& fields : generated) {
            fields.year = yearOf(random);
            fields.month = monthOf(random);
            const std::chrono::year_month_day_last last{
                std::chrono::year{fields.year} /
                std::chrono::month{static_cast<unsigned>(fields.month)} / std::chrono::last};
            std::uniform_int_distribution<int32_t> dayOf(1, int32_t(unsigned{last.day()}));
            fields.day = dayOf(random);
        }
        return generated;
    }();
    return dates;
}

void BM_SetFromFields(benchmark::State& state)
{
    const std::vector<DateFields>& dates = RandomDates();
    DateStamp stamp;
    for (auto _ : state) {
        for (const DateFields& fields : dates) {
            const int16_t bad = stamp.SetFromFields(fields);
            benchmark::DoNotOptimize(bad);
            benchmark::DoNotOptimize(stamp.day);
            benchmark::DoNotOptimize(stamp.ms);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dates.size()));
}
BENCHMARK(BM_SetFromFields);

// The standard library's validity check and day count, which is all a date needs.
int32_t ChronoDayNumber(const DateFields& fields, bool& ok)
{
    using namespace std::chrono;
    const year_month_day date{year{fields.year}, month{static_cast<unsigned>(fields.month)},
                              day{static_cast<unsigned>(fields.day)}};
    ok = date.ok();
    return ok ? static_cast<int32_t>(sys_days{date}.time_since_epoch().count()) : 0;
}

void BM_ChronoSysDays(benchmark::State& state)
{
    const std::vector<DateFields>& dates = RandomDates();
    for (auto _ : state) {
        for (const DateFields& fields : dates) {
            bool ok = false;
            const int32_t dayNumber = ChronoDayNumber(fields, ok);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(dayNumber);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dates.size()));
}
BENCHMARK(BM_ChronoSysDays);

// SetFromFields also folds the time fields into ms; this row does that too, so that the two
// differ only in how they count days.
void BM_ChronoSysDaysWithTimeOfDay(benchmark::State& state)
{
    const std::vector<DateFields>& dates = RandomDates();
    for (auto _ : state) {
        for (const DateFields& fields : dates) {
            bool ok = false;
            const int32_t dayNumber = ChronoDayNumber(fields, ok);
            const int32_t ms = fields.hour * 3'600'000 + fields.minute * 60'000 +
                               fields.second * 1'000 + fields.millisecond;
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(dayNumber);
            benchmark::DoNotOptimize(ms);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dates.size()));
}
BENCHMARK(BM_ChronoSysDaysWithTimeOfDay);

} // namespace

BENCHMARK_MAIN();
