#pragma once

// datelark-cli export-ics BOOK [-o FILE]
int RunExportIcsCommand(int argc, char* const argv[]);
