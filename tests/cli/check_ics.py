#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a calendar written by `datelark-cli export-ics` with readers that share no code with it
(python3-icalendar for the file, python3-dateutil for the recurrences) and compares what they
find with what the test expects.

    check_ics.py CALENDAR.ics EXPECTED.json

EXPECTED.json is a list of events, each with "summary", "description", "start" (YYYY-MM-DD),
"alarm" (the TRIGGER, or null for none) and "days": {"YEAR": "YYYY-MM-DD"}, the one day on
which the event falls in that year. Prints every mismatch and exits 1 when there is one.
"""

import datetime
import json
import sys

import icalendar
from dateutil.rrule import rrulestr


def occurrences_by_year(rule, years):
    """The days of the rule in each of the years, walking the series once."""
    first = datetime.datetime(min(years), 1, 1)
    last = datetime.datetime(max(years), 12, 31, 23, 59, 59)
    found = {year: [] for year in years}
    for moment in rule.between(first, last, inc=True):
        if moment.year in found:
            found[moment.year].append(moment.date().isoformat())
    return found


def check_event(event, expected, problems):
    name = expected["summary"]

    def compare(what, found, wanted):
        if found != wanted:
            problems.append(f"{name}: {what} is {found!r}, expected {wanted!r}")

    start_property = event["DTSTART"]
    start = event.decoded("DTSTART")
    compare("DTSTART type", type(start).__name__, "date")
    compare("DTSTART VALUE", start_property.params.get("VALUE"), "DATE")
    compare("DTSTART TZID", start_property.params.get("TZID"), None)
    compare("DTSTART", start.isoformat(), expected["start"])
    compare("DESCRIPTION", str(event.get("DESCRIPTION")), expected["description"])

    rule_text = event["RRULE"].to_ical().decode()
    rule = rrulestr(rule_text, dtstart=datetime.datetime.combine(start, datetime.time()))
    # The first instance of a series is its DTSTART only when the two agree.
    compare("first instance", rule[0].date().isoformat(), start.isoformat())
    found = occurrences_by_year(rule, [int(year) for year in expected["days"]])
    for year, day in expected["days"].items():
        compare(f"days of {year}", found[int(year)], [day])

    alarms = [part for part in event.subcomponents if part.name == "VALARM"]
    if expected["alarm"] is None:
        compare("alarm count", len(alarms), 0)
    elif len(alarms) != 1:
        compare("alarm count", len(alarms), 1)
    else:
        alarm = alarms[0]
        compare("alarm ACTION", str(alarm.get("ACTION")), "DISPLAY")
        compare("alarm TRIGGER", alarm["TRIGGER"].to_ical().decode(), expected["alarm"])
        compare("alarm DESCRIPTION", str(alarm.get("DESCRIPTION")), expected["summary"])


def main():
    calendar_path, expected_path = sys.argv[1:3]
    with open(calendar_path, "rb") as source:
        calendar = icalendar.Calendar.from_ical(source.read())
    with open(expected_path, encoding="utf-8") as source:
        expected_events = json.load(source)

    problems = []
    if str(calendar.get("VERSION")) != "2.0":
        problems.append(f"VERSION is {calendar.get('VERSION')!r}")
    if str(calendar.get("PRODID")) != "-//Datelark//datelark-cli 1.0//EN":
        problems.append(f"PRODID is {calendar.get('PRODID')!r}")

    events = {}
    uids = set()
    for event in calendar.walk("VEVENT"):
        summary = str(event.get("SUMMARY"))
        uid = str(event.get("UID"))
        if summary in events:
            problems.append(f"{summary}: more than one event")
        if uid in uids or not uid.endswith("@datelark"):
            problems.append(f"{summary}: UID {uid!r} is repeated or not ours")
        if "DTSTAMP" not in event:
            problems.append(f"{summary}: no DTSTAMP")
        events[summary] = event
        uids.add(uid)

    wanted = {item["summary"]: item for item in expected_events}
    for summary in sorted(set(events) - set(wanted)):
        problems.append(f"{summary}: not expected")
    for summary in sorted(set(wanted) - set(events)):
        problems.append(f"{summary}: missing")
    for summary in sorted(set(events) & set(wanted)):
        check_event(events[summary], wanted[summary], problems)

    for problem in problems:
        print(problem)
    print(f"{len(events)} events read, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
