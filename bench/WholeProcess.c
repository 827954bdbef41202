/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Runs a program once as a whole process and prints "<milliseconds> <peak KiB>": the wall time
 * from fork to its end and its peak resident memory. Usage: whole_process PROGRAM [ARGS...] */
#define _GNU_SOURCE
#include <stdio.h>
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
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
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
    printf("%.3f %ld\n", elapsed, usage.ru_maxrss);
    return 0;
}
