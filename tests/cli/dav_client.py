#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An independent client for the tests, on python3-caldav: reads back what datelark-cli
published and puts there what other programs would. The user and password come from DAV_USER
and DAV_PASSWORD.

    dav_client.py read URL CALENDAR.ics   prints "UID<tab>ETag" per object, sorted by UID, and
                                          writes every VEVENT into one calendar file
    dav_client.py put-event URL FILE.ics  saves an event as another calendar program would
    dav_client.py delete URL              deletes one object
    dav_client.py make-addressbook URL    makes a CardDAV address book
    dav_client.py make-folder URL         makes a plain WebDAV collection
    dav_client.py make-calendar URL       makes a CalDAV calendar
    dav_client.py put URL FILE [TYPE]     puts a file at URL as TYPE (text/vcard by default)
    dav_client.py put-bytes URL FILE      puts a card's bytes at URL as they are, in any charset
    dav_client.py get URL FILE            writes the bytes the server serves at URL to FILE
"""

import os
import sys

import caldav
import icalendar
import requests

ADDRESSBOOK = """<?xml version="1.0" encoding="utf-8"?>
<d:mkcol xmlns:d="DAV:" xmlns:card="urn:ietf:params:xml:ns:carddav">
  <d:set><d:prop><d:resourcetype><d:collection/><card:addressbook/></d:resourcetype>
  </d:prop></d:set>
</d:mkcol>"""


def client(url):
    return caldav.DAVClient(url, username=os.environ["DAV_USER"],
                            password=os.environ["DAV_PASSWORD"])


def read(url, output):
    calendar = caldav.Calendar(client=client(url), url=url)
    combined = icalendar.Calendar()
    lines = []
    for item in calendar.objects(load_objects=True):
        # A sync report also names what was deleted since; such an object has no data.
        if item.data is None:
            continue
        parsed = icalendar.Calendar.from_ical(item.data)
        if "PRODID" not in combined:
            combined.add("PRODID", parsed["PRODID"])
            combined.add("VERSION", parsed["VERSION"])
        for event in parsed.walk("VEVENT"):
            combined.add_component(event)
            lines.append(f"{event['UID']}\t{item.props.get(caldav.dav.GetEtag.tag, '')}")
    with open(output, "wb") as out:
        out.write(combined.to_ical())
    for line in sorted(lines):
        print(line)


def check(response, what):
    if response.status >= 300:
        sys.exit(f"{what}: {response.status}")


def main():
    command, url = sys.argv[1:3]
    if command == "read":
        read(url, sys.argv[3])
    elif command == "put-event":
        with open(sys.argv[3], encoding="utf-8") as source:
            caldav.Calendar(client=client(url), url=url).save_event(source.read())
    elif command == "get":
        response = requests.get(url, auth=(os.environ["DAV_USER"], os.environ["DAV_PASSWORD"]))
        response.raise_for_status()
        with open(sys.argv[3], "wb") as out:
            out.write(response.content)
    elif command == "put-bytes":
        # The client above reads a body as UTF-8; an old card in its own code page is no text
        # to it, so the bytes go as they are.
        with open(sys.argv[3], "rb") as source:
            response = requests.put(url, data=source.read(),
                                    auth=(os.environ["DAV_USER"], os.environ["DAV_PASSWORD"]),
                                    headers={"Content-Type": "text/vcard"})
        response.raise_for_status()
    elif command == "delete":
        check(client(url).delete(url), "DELETE")
    elif command == "make-addressbook":
        check(client(url).request(url, "MKCOL", ADDRESSBOOK,
                                  {"Content-Type": "application/xml"}), "MKCOL")
    elif command == "make-calendar":
        check(client(url).request(url, "MKCALENDAR"), "MKCALENDAR")
    elif command == "make-folder":
        check(client(url).request(url, "MKCOL"), "MKCOL")
    elif command == "put":
        kind = sys.argv[4] if len(sys.argv) > 4 else "text/vcard"
        with open(sys.argv[3], "rb") as source:
            check(client(url).put(url, source.read(), {"Content-Type": kind}), "PUT")
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
