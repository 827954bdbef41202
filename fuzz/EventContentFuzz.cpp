// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a calendar object a server holds, read for the comparison publish makes: read
// twice it reads the same, a whole reading equals itself, and the same lines folded otherwise
// say the same.

#include "exchange/IcsEventContent.h"
#include "fuzz/FuzzInput.h"

namespace {

// The text with LF line ends and each line cut after its first byte into a fold. A line
// keeps its CR, since only one at its end is taken off, and one that begins with a CR, a space
// or a tab stays whole.
std::string Refolded(std::string_view text)
{
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(at, end - at);
        const size_t length = line.size() - (!line.empty() && line.back() == '\r' ? 1 : 0);
        if (length > 1 && line.front() != ' ' && line.front() != '\t' && line.front() != '\r') {
            out += line.substr(0, 1);
            out += "\n ";
            out += line.substr(1);
        } else {
            out += line;
        }
        out += '\n';
        at = end + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const IcsEventContent content = ReadIcsEventContent(text);
    const IcsEventContent again = ReadIcsEventContent(text);
    Require(content.canonical == again.canonical && content.uid == again.uid &&
            content.problem == again.problem);
    Require(content.SameEvents(again) == content.problem.empty());
    Require(content.problem.empty() || content.canonical.empty());
    if (content.problem.empty()) {
        const IcsEventContent refolded = ReadIcsEventContent(Refolded(text));
        Require(refolded.problem.empty() ? refolded.SameEvents(content)
                                         : refolded.problem.rfind("is larger", 0) == 0);
    }
    return 0;
}
