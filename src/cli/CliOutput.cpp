// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOutput.h"

#include "cli/CliOptions.h"
#include "text/Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

void PrintBookText(std::string_view text)
{
    const std::string utf8 = Cp1252ToUtf8(MaskControls(text));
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
