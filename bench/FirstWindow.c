// SPDX-License-Identifier: GPL-3.0-or-later
/* Measures a GUI program's start-up: the time from exec to the X server mapping its first
 * top-level window, and the program's peak resident memory up to then. Usage:
 *   first_window PROGRAM [ARGS...]     (inside an X server, e.g. under xvfb-run)
 * Prints "<milliseconds> <peak KiB>". The program is ended once its window is mapped. */
#define _GNU_SOURCE
#include <X11/Xlib.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: first_window PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "first_window: no X display\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    double start = Now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root) {
            break;
        }
    }
    double elapsed = Now() - start;
    /* Peak memory up to the first frame: read before the program is ended. */
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)child);
    long peak = -1;
    FILE* status = fopen(path, "r");
    if (status != NULL) {
        char line[256];
        while (fgets(line, sizeof line, status) != NULL) {
            if (sscanf(line, "VmHWM: %ld", &peak) == 1) {
                break;
            }
        }
        fclose(status);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    printf("%.2f %ld\n", elapsed, peak);
    return 0;
}
