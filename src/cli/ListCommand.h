#pragma once

// datelark-cli list BOOK
int RunListCommand(int argc, char* const argv[]);
