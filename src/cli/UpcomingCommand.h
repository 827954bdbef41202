#pragma once

// datelark-cli upcoming BOOK [--days N] [--now TIME]
int RunUpcomingCommand(int argc, char* const argv[]);
