// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/IcsExportWriter.h"

#include "exchange/SharedLibrary.h"
#include "text/Catalogue.h"

#include <libical/ical.h>

namespace {

// Linked in, libical and the ICU libraries it brings along would be loaded at every start of
// the companion, doubling the time `list` takes. So the one command that needs it loads it;
// the headers still give every function its exact type.
#define DATELARK_LIBICAL_FUNCTIONS(X)                                                              \
    X(icalerror_set_errors_are_fatal)                                                              \
    X(icalcomponent_new)                                                                           \
    X(icalcomponent_free)                                                                          \
    X(icalcomponent_add_component)                                                                 \
    X(icalcomponent_add_property)                                                                  \
    X(icalcomponent_as_ical_string_r)                                                              \
    X(icalmemory_free_buffer)                                                                      \
    X(icalproperty_new_prodid)                                                                     \
    X(icalproperty_new_version)                                                                    \
    X(icalproperty_new_uid)                                                                        \
    X(icalproperty_new_dtstamp)                                                                    \
    X(icalproperty_new_dtstart)                                                                    \
    X(icalproperty_new_rrule)                                                                      \
    X(icalproperty_new_summary)                                                                    \
    X(icalproperty_new_description)                                                                \
    X(icalproperty_new_action)                                                                     \
    X(icalproperty_new_trigger)                                                                    \
    X(icalproperty_new_x)                                                                          \
    X(icalproperty_set_x_name)                                                                     \
    X(icalrecurrencetype_from_string)                                                              \
    X(icaltime_null_date)                                                                          \
    X(icaltime_null_time)                                                                          \
    X(icaltime_from_timet_with_zone)                                                               \
    X(icaltimezone_get_utc_timezone)                                                               \
    X(icaldurationtype_from_int)

DATELARK_FUNCTION_TABLE(Libical, DATELARK_LIBICAL_FUNCTIONS)

bool StartLibical(const Libical& ical, std::string&)
{
    // A value libical refuses must come back as a null result here, not end the process.
    ical.icalerror_set_errors_are_fatal(0);
    return true;
}

const Libical* LoadLibical(std::string& error)
{
    return LoadFunctionTable<Libical>("libical", DATELARK_LIBICAL_SONAME, error, StartLibical);
}

// Owns a component tree until it is handed to a parent or the end of the scope.
class Component
{
public:
    Component(const Libical& ical, icalcomponent_kind kind)
        : m_ical(ical), m_component(ical.icalcomponent_new(kind))
    {
    }
    ~Component()
    {
        if (m_component != nullptr) {
            m_ical.icalcomponent_free(m_component);
        }
    }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    bool Valid() const { return m_component != nullptr; }
    icalcomponent* Get() const { return m_component; }
    // Takes property; false when libical could not make it.
    bool Add(icalproperty* property)
    {
        if (property == nullptr) {
            return false;
        }
        m_ical.icalcomponent_add_property(m_component, property);
        return true;
    }
    void Adopt(Component& child)
    {
        m_ical.icalcomponent_add_component(m_component, child.m_component);
        child.m_component = nullptr;
    }

private:
    const Libical& m_ical;
    icalcomponent* m_component;
};

bool AddAlarm(const Libical& ical, const IcsEvent& event, Component& vevent)
{
    Component alarm(ical, ICAL_VALARM_COMPONENT);
    icaltriggertype trigger;
    trigger.time = ical.icaltime_null_time();
    // In days, hours and minutes, not seconds: a notice of 24'856 days or more is past the
    // range of an int of seconds, and would wrap to an alarm after the event.
    trigger.duration = ical.icaldurationtype_from_int(0);
    trigger.duration.is_neg = event.alarm->beforeStart ? 1 : 0;
    trigger.duration.days = event.alarm->days;
    trigger.duration.hours = event.alarm->hours;
    trigger.duration.minutes = event.alarm->minutes;
    if (!alarm.Valid() || !alarm.Add(ical.icalproperty_new_action(ICAL_ACTION_DISPLAY)) ||
        !alarm.Add(ical.icalproperty_new_trigger(trigger)) ||
        !alarm.Add(ical.icalproperty_new_description(event.summary.c_str()))) {
        return false;
    }
    vevent.Adopt(alarm);
    return true;
}

bool AddEvent(const Libical& ical, const IcsEvent& event, icaltimetype stamp, Component& calendar)
{
    Component vevent(ical, ICAL_VEVENT_COMPONENT);
    icaltimetype start = ical.icaltime_null_date();
    start.year = event.startYear;
    start.month = event.startMonth;
    start.day = event.startDay;
    const icalrecurrencetype rule = ical.icalrecurrencetype_from_string(
        event.onYearDay60 ? "FREQ=YEARLY;BYYEARDAY=60" : "FREQ=YEARLY");
    if (!vevent.Valid() || !vevent.Add(ical.icalproperty_new_uid(event.uid.c_str())) ||
        !vevent.Add(ical.icalproperty_new_dtstamp(stamp)) ||
        !vevent.Add(ical.icalproperty_new_dtstart(start)) ||
        !vevent.Add(ical.icalproperty_new_rrule(rule)) ||
        !vevent.Add(ical.icalproperty_new_summary(event.summary.c_str())) ||
        !vevent.Add(ical.icalproperty_new_description(event.description.c_str()))) {
        return false;
    }
    if (!event.bookId.empty()) {
        icalproperty* book = ical.icalproperty_new_x(event.bookId.c_str());
        if (book != nullptr) {
            ical.icalproperty_set_x_name(book, "X-DATELARK-BOOK");
        }
        if (!vevent.Add(book)) {
            return false;
        }
    }
    if (event.alarm && !AddAlarm(ical, event, vevent)) {
        return false;
    }
    calendar.Adopt(vevent);
    return true;
}

} // namespace

bool BuildIcsCalendar(const std::vector<IcsEvent>& events, int64_t stampUtcSeconds,
                      std::string& text, std::string& error)
{
    const Libical* ical = LoadLibical(error);
    if (ical == nullptr) {
        return false;
    }
    Component calendar(*ical, ICAL_VCALENDAR_COMPONENT);
    if (!calendar.Valid() ||
        !calendar.Add(ical->icalproperty_new_prodid("-//Datelark//datelark-cli 1.0//EN")) ||
        !calendar.Add(ical->icalproperty_new_version("2.0"))) {
        error = Catalogue::TrUtf8("libical could not start a calendar");
        return false;
    }
    const icaltimetype stamp = ical->icaltime_from_timet_with_zone(
        static_cast<time_t>(stampUtcSeconds), 0, ical->icaltimezone_get_utc_timezone());
    for (const IcsEvent& event : events) {
        if (!AddEvent(*ical, event, stamp, calendar)) {
            error = Catalogue::TrUtf8("libical refused the event of slot %1",
                                      {std::to_string(event.slot)});
            return false;
        }
    }
    char* written = ical->icalcomponent_as_ical_string_r(calendar.Get());
    if (written == nullptr) {
        error = Catalogue::TrUtf8("libical could not write the calendar");
        return false;
    }
    text = written;
    ical->icalmemory_free_buffer(written);
    return true;
}
