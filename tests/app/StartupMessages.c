/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Prints, one a line, the startup-notification messages that X11 clients send to the root
 * window ("new: ...", "remove: ID=..."), as a launcher that marks a starting program sees them.
 * Prints "ready" once it listens; runs until it is ended. */
#include <X11/Xlib.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    char message[4096];
    size_t length = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.format != 8 ||
            (event.xclient.message_type != begin && event.xclient.message_type != more)) {
            continue;
        }
        if (event.xclient.message_type == begin) {
            length = 0;
        }
        /* A message ends with its NUL; each piece holds up to 20 of its bytes. */
        for (int i = 0; i < 20 && length + 1 < sizeof message; ++i) {
            const char c = event.xclient.data.b[i];
            if (c == '\0') {
                message[length] = '\0';
                printf("%s\n", message);
                fflush(stdout);
                length = 0;
                break;
            }
            message[length++] = c;
        }
    }
}
