// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// Why ReplaceFileSafely failed, in words for a message.
struct SafeFileError
{
    std::string reason; // UTF-8: the system's words ("Permission denied"), or "Not a regular file"
    std::string folder; // the folder no temporary could be made in; empty for any other failure
    // The new file is in place, but its folder could not be synced, so a crash may still bring
    // back the old one. False for every other failure, after which the old file is whole.
    bool replaced = false;
};

// Replaces the file at path with bytes so that no reader, and no crash, ever sees it half
// written: the bytes go to a temporary beside the file (named after it, hidden, and locked while
// it is written), are synced to disk, and the temporary is renamed over the file, whose folder is
// synced in turn. A symbolic link stays a link and the file it names is replaced, also one that
// does not exist yet. The file keeps its permission bits, owner and group; a new one gets
// newFileMode, or by default what the umask leaves of 0666. A file the user could not write in
// place is not replaced, nor is one whose owner and group the process cannot keep. Temporaries
// of the same file left by a save that never ended are removed once they are a few minutes old.
// False, with error saying why, when the target is not a regular file or any step fails; the old
// file is then whole and no temporary is left. After a failed sync of the folder alone the new
// file is in place, but its name may not survive a crash: that too counts as failure, and
// error.replaced says so.
bool ReplaceFileSafely(const std::string& path, std::string_view bytes, SafeFileError& error,
                       std::optional<mode_t> newFileMode = std::nullopt);
