// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/VcardFile.h"

#include "text/Catalogue.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Address books with photos run to tens of megabytes; past this it is not one.
constexpr size_t kLargestCardFile = size_t{256} << 20;

} // namespace

bool ReadVcardFile(const std::string& path, std::string& bytes, std::string& error)
{
    // O_NONBLOCK keeps a FIFO from holding the open; fstat turns away all but plain files.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? Catalogue::TrUtf8("Is a directory")
                                      : Catalogue::TrUtf8("Not a regular file");
        close(fd);
        return false;
    }
    if (static_cast<size_t>(info.st_size) > kLargestCardFile) {
        error = Catalogue::TrUtf8("too large for a vCard file");
        close(fd);
        return false;
    }
    std::string content;
    char buffer[65'536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0 || content.size() > kLargestCardFile) {
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    bytes = std::move(content);
    return true;
}
