// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/StatisticsTexts.h"

#include "assets/StringTable.h"
#include "book/EntryDate.h"
#include "book/EntryKind.h"
#include "calendar/AstroSign.h"
#include "calendar/CalendarNames.h"
#include "calendar/Occurrence.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"
#include "text/DecimalSeparator.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace {

// A float, not a double: the ages and times left are computed in 32-bit floats, and a double
// would print a different third decimal for some day counts.
constexpr float kYearLength = 365.25f;

constexpr size_t kNameBufferSize = 20;
constexpr int32_t kLifeTableSize = 11;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Measures first, so that no text, however long its names, is ever cut or overflows.
std::string Format(const char* format, ...)
{
    // In the person's language where the window installed one; the companion prints English.
    const std::string shown = Catalogue::TrFormat(format);
    format = shown.c_str();
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

// "%2.3f" of the years with the decimal separator of the window's language, never the process
// locale's: Qt sets that to the user's even for an English window, and the companion prints
// '.' in every locale.
std::string YearsText(double years)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, years, std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    if (text.size() < 2) {
        text.insert(0, 2 - text.size(), ' ');
    }
    return WithDecimalSeparator(text);
}

// 32-bit arithmetic that wraps as the machine's does instead of being undefined: day numbers
// and years read from a file can be anything.
int32_t Minus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t Plus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Truncation toward zero. A life table read from a file may hold a NaN or a huge value, whose
// conversion C++ leaves undefined; those give the processor's own answer, the lowest int32.
int32_t TruncateToInt32(float value)
{
    constexpr float kLimit = 2'147'483'648.0f; // 2^31, exact in a float
    if (std::isnan(value) || value >= kLimit || value < -kLimit) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// A name from the string table, loaded as the window always did into a 20-byte buffer.
std::string TableName(int id)
{
    char buffer[kNameBufferSize];
    LoadString(id, buffer, sizeof buffer);
    return Catalogue::Tr(buffer);
}

// Empty for an index without a name, so that a month or sign from a damaged file reads no other
// text; the id is worked out only inside the range, as for an index from a file it may not fit.
std::string MonthName(int32_t month)
{
    return month >= 1 && month <= 12 ? TableName(MonthNameId(month)) : std::string();
}

std::string WeekdayName(int32_t weekday)
{
    return weekday >= 0 && weekday <= 6 ? TableName(WeekdayNameId(weekday)) : std::string();
}

std::string SignName(int32_t sign)
{
    return sign >= 0 && sign <= 11 ? TableName(SignNameId(sign)) : std::string();
}

// The expected lifetime in days for an age index (completed decades). A date ten or more years
// ahead gives a negative index; the table's first row, the expectation at birth, stands for it.
int32_t ExpectedLifetime(const BdayEntry& entry, const BookSettings& settings, int32_t index)
{
    if (index >= kLifeTableSize) {
        return 0;
    }
    const LifeTable& table = entry.female != 0 ? settings.femaleLife : settings.maleLife;
    const float years = table.age[index < 0 ? 0 : index];
    return TruncateToInt32(years * kYearLength);
}

// The day of the yearly event in year. A 29 February in a common year falls on 1 March. A month
// and day that make no date come from a damaged file; they get what the plain conversion leaves
// in a fresh stamp, which is all the texts ever had for them.
int32_t OccurrenceIn(int32_t year, const DateFields& date)
{
    int32_t dayNumber = 0;
    if (OccurrenceDay(year, date.month, date.day, dayNumber)) {
        return dayNumber;
    }
    DateStamp stamp;
    stamp.SetFromFields(DateFields{year, date.month, date.day, 0, 0, 0, 0});
    return stamp.day;
}

struct Occurrence
{
    int32_t years; // YN
    int32_t days;  // DN
};

struct NextDay
{
    int32_t year;
    int32_t day;
};

// On the day itself the next occurrence is the one a year later.
NextDay NextDayOf(const BdayEntry& entry, const DateStamp& now, int32_t currentYear)
{
    int32_t year = currentYear;
    int32_t day = OccurrenceIn(year, entry.date);
    if (now.day >= day) {
        year = Plus(currentYear, 1);
        day = OccurrenceIn(year, entry.date);
    }
    return {year, day};
}

Occurrence NextOccurrence(const BdayEntry& entry, const DateStamp& now, int32_t currentYear)
{
    const NextDay next = NextDayOf(entry, now, currentYear);
    return {Minus(next.year, entry.date.year), Minus(next.day, entry.stamp.day)};
}

long Long(int32_t value)
{
    return static_cast<long>(value);
}

struct Names
{
    std::string first;
    std::string last;
    std::string month;
    std::string weekday;
};

Names NamesOf(const BdayEntry& entry)
{
    return {std::string(FieldText(entry.firstName)), std::string(FieldText(entry.lastName)),
            MonthName(entry.date.month), WeekdayName(entry.stamp.DayOfWeek())};
}

struct TimeLeft
{
    int32_t days; // L
    double years; // LY, a float widened only for printing
};

TimeLeft TimeLeftOf(const BdayEntry& entry, const BookSettings& settings, int32_t ageIndex,
                    int32_t daysLived)
{
    const int32_t days = Minus(ExpectedLifetime(entry, settings, ageIndex), daysLived);
    const float years = static_cast<float>(days) / kYearLength;
    return {days, static_cast<double>(years)};
}

std::string BirthdayTodayText(const BdayEntry& entry, const BookSettings& settings,
                              const DateStamp& now)
{
    const int32_t daysLived = Minus(now.day, entry.stamp.day);
    if (entry.isCurrent == 0) {
        return Format(Catalogue::Mark("Age: %ld days old.\n"), Long(daysLived));
    }
    const float yearsLived = static_cast<float>(daysLived) / kYearLength;
    const int32_t ageIndex = TruncateToInt32(yearsLived) / 10;
    const TimeLeft left = TimeLeftOf(entry, settings, ageIndex, daysLived);
    const std::string source(FieldText(settings.lifeSource));
    return Format(Catalogue::Mark("Age:       %ld days old.\nTime left: %s years or %ld days\n"
                                  "(according to %.35s)."),
                  Long(daysLived), YearsText(left.years).c_str(), Long(left.days), source.c_str());
}

std::string NextBirthdayText(const BdayEntry& entry, const BookSettings& settings,
                             const DateStamp& now, int32_t currentYear)
{
    const Occurrence next = NextOccurrence(entry, now, currentYear);
    if (entry.isCurrent == 0) {
        return Format(Catalogue::Mark("Age: %ld years or %ld days old.\n"), Long(next.years),
                      Long(next.days));
    }
    const TimeLeft left = TimeLeftOf(entry, settings, next.years / 10, next.days);
    const std::string source(FieldText(settings.lifeSource));
    return Format(Catalogue::Mark("Age:       %ld years or %ld days old.\nTime left: %s years or "
                                  "%ld days\n(according to %.35s)."),
                  Long(next.years), Long(next.days), YearsText(left.years).c_str(), Long(left.days),
                  source.c_str());
}

void ShowBirthdayTexts(const BdayEntry& entry, const BookSettings& settings, const DateStamp& now,
                       int32_t currentYear, StatisticsTexts& texts)
{
    const Names names = NamesOf(entry);
    const std::string sign = SignName(AstroSignOf(entry.date.month, entry.date.day));
    texts.info =
        Format(Catalogue::Mark("%s %s was born on \n%s, %s %ld, %ld.\nAstrological sign: %s"),
               names.first.c_str(), names.last.c_str(), names.weekday.c_str(), names.month.c_str(),
               Long(entry.date.day), Long(entry.date.year), sign.c_str());
    texts.today = BirthdayTodayText(entry, settings, now);
    texts.nextCaption = Catalogue::Tr("Next Birthday...");
    texts.next = NextBirthdayText(entry, settings, now, currentYear);
}

void ShowAnniversaryTexts(const BdayEntry& entry, const DateStamp& now, int32_t currentYear,
                          StatisticsTexts& texts)
{
    const Names names = NamesOf(entry);
    texts.info = Format(Catalogue::Mark("%s %s\noccurred on %s, %s %ld, %ld."), names.first.c_str(),
                        names.last.c_str(), names.weekday.c_str(), names.month.c_str(),
                        Long(entry.date.day), Long(entry.date.year));
    texts.today = Format(Catalogue::Mark("Event occurred %ld days ago.\n"),
                         Long(Minus(now.day, entry.stamp.day)));
    texts.nextCaption = Catalogue::Tr("Next Anniversary...");
    const Occurrence next = NextOccurrence(entry, now, currentYear);
    texts.next = Format(Catalogue::Mark("Will have occurred\n%ld years or %ld days ago.\n"),
                        Long(next.years), Long(next.days));
}

// "On Monday, May 17, 2027.": the next occurrence, which a date without its year still has.
std::string NextOnText(const BdayEntry& entry, const DateStamp& now, int32_t currentYear)
{
    const NextDay next = NextDayOf(entry, now, currentYear);
    DateStamp stamp;
    stamp.day = next.day;
    const DateFields date = DateOfDay(next.day);
    return Format(Catalogue::Mark("On %s, %s %ld, %ld.\n"), WeekdayName(stamp.DayOfWeek()).c_str(),
                  MonthName(date.month).c_str(), Long(date.day), Long(date.year));
}

// A day and month with no year: no weekday, age or time left can be told of it.
void ShowYearlessTexts(const BdayEntry& entry, const DateStamp& now, int32_t currentYear,
                       bool person, StatisticsTexts& texts)
{
    const Names names = NamesOf(entry);
    if (person) {
        const std::string sign = SignName(AstroSignOf(entry.date.month, entry.date.day));
        texts.info = Format(
            Catalogue::Mark("%s %s was born on \n%s %ld, year unknown.\nAstrological sign: %s"),
            names.first.c_str(), names.last.c_str(), names.month.c_str(), Long(entry.date.day),
            sign.c_str());
        texts.today = Catalogue::Tr("Age unknown: the year of\nbirth is not known.\n");
        texts.nextCaption = Catalogue::Tr("Next Birthday...");
        texts.next = NextOnText(entry, now, currentYear) + Catalogue::Tr("Age unknown.\n");
        return;
    }
    texts.info =
        Format(Catalogue::Mark("%s %s\noccurred on %s %ld, year unknown."), names.first.c_str(),
               names.last.c_str(), names.month.c_str(), Long(entry.date.day));
    texts.today = Catalogue::Tr("Years unknown: the year it\noccurred is not known.\n");
    texts.nextCaption = Catalogue::Tr("Next Anniversary...");
    texts.next = NextOnText(entry, now, currentYear) + Catalogue::Tr("Years unknown.\n");
}

// A damaged date: the numbers as they stand, so that the person can put them right, and nothing
// counted from them.
void ShowInvalidTexts(const BdayEntry& entry, bool person, StatisticsTexts& texts)
{
    const Names names = NamesOf(entry);
    const DateFields& date = entry.date;
    const char* format =
        person
            ? Catalogue::Mark("%s %s was born on \nan invalid date: day %ld,\nmonth %ld, year %ld.")
            : Catalogue::Mark("%s %s\noccurred on an invalid date:\nday %ld, month %ld, year %ld.");
    texts.info = Format(format, names.first.c_str(), names.last.c_str(), Long(date.day),
                        Long(date.month), Long(date.year));
    const char* today = person ? Catalogue::Mark("No age: invalid date.\n")
                               : Catalogue::Mark("No years: invalid date.\n");
    const char* caption =
        person ? Catalogue::Mark("Next Birthday...") : Catalogue::Mark("Next Anniversary...");
    texts.today = Catalogue::Tr(today);
    texts.nextCaption = Catalogue::Tr(caption);
    texts.next = texts.today;
}

} // namespace

StatisticsTexts ComputeStatisticsTexts(const BdayEntry& entry, const BookSettings& settings,
                                       const DateStamp& now, int32_t currentYear)
{
    StatisticsTexts texts;
    const EntryKind kind = KindOf(entry);
    const DateKind dateKind = DateKindOf(entry);
    if (kind != EntryKind::None && dateKind != DateKind::Dated) {
        const bool person = kind != EntryKind::Anniversary;
        if (dateKind == DateKind::Yearless) {
            ShowYearlessTexts(entry, now, currentYear, person, texts);
        } else {
            ShowInvalidTexts(entry, person, texts);
        }
        return texts;
    }
    switch (kind) {
    case EntryKind::Current:
    case EntryKind::Historical:
        ShowBirthdayTexts(entry, settings, now, currentYear, texts);
        break;
    case EntryKind::Anniversary:
        ShowAnniversaryTexts(entry, now, currentYear, texts);
        break;
    case EntryKind::None:
        texts.impossible = true;
        break;
    }
    return texts;
}
