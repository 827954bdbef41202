/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Runs a program once as a whole process and prints "<milliseconds> <peak KiB> <shown ms>": the
 * wall time from fork to its end, its peak resident memory, and the time from fork to its first
 * window on the screen as libbench_quit_when_shown.so, preloaded, tells it ("-" without it).
 * Usage: whole_process PROGRAM [ARGS...] */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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
        fprintf(stderr, "usage: whole_process PROGRAM [ARGS...]\n");
        return 2;
    }
    /* The preloaded shim writes the moment of the first window, on the same clock, here. */
    int shown[2];
    if (pipe(shown) != 0) {
        perror("whole_process");
        return 1;
    }
    char fd[16];
    snprintf(fd, sizeof fd, "%d", shown[1]);
    setenv("BENCH_SHOWN_FD", fd, 1);
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        close(shown[0]);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    close(shown[1]);
    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        perror("whole_process");
        return 1;
    }
    const double elapsed = Now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s ended with status %d\n", argv[1], status);
        return 1;
    }
    char moment[64] = "";
    const ssize_t got = read(shown[0], moment, sizeof moment - 1);
    char first[32] = "-";
    if (got > 0) {
        moment[got] = '\0';
        snprintf(first, sizeof first, "%.3f", atof(moment) - start);
    }
    printf("%.3f %ld %s\n", elapsed, usage.ru_maxrss, first);
    return 0;
}
