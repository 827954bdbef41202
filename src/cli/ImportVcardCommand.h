#pragma once

// datelark-cli import-vcard BOOK FILE.vcf
int RunImportVcardCommand(int argc, char* const argv[]);
