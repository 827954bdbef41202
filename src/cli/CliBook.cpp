#include "cli/CliBook.h"

#include "book/Cp1252.h"
#include "cli/CliOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// C0 controls, DEL and the five bytes the code page leaves undefined, which become C1 controls.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

} // namespace

bool LoadBookOrReport(const char* path, BdayDoc& book)
{
    if (book.Load(path) != 0) {
        return true;
    }
    std::fprintf(stderr, "%s: %s: %s\n", kProgramName, path, book.LastLoadError().c_str());
    return false;
}

void PrintBookText(std::string_view text)
{
    std::string shown(text);
    for (char& c : shown) {
        if (IsControl(static_cast<unsigned char>(c))) {
            c = '?';
        }
    }
    const std::string utf8 = Cp1252ToUtf8(shown);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

bool FinishOutput()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
        return true;
    }
    std::fprintf(stderr, "%s: cannot write output: %s\n", kProgramName, std::strerror(errno));
    return false;
}
