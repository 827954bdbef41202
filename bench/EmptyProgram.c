// SPDX-License-Identifier: GPL-3.0-or-later
/* The yardstick for the command-line companion's start-up: a C program that does nothing. */
int main(void)
{
    return 0;
}
