// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the C library's fsync, so that a test can make the moments of a save that the
// machine will not fail on request fail: linked into a test program, or preloaded into a real
// one (LD_PRELOAD). DATELARK_TEST_SYNC_FAULT chooses, read at every call:
//   directory   a sync of a folder fails with EIO, as a failing disk reports it
//   file        a sync of a plain file fails with EIO
//   kill        a sync of a plain file ends the process at once, as a crash would
// Unset, or anything else, every call goes to the real fsync.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool FaultIs(const char* wanted)
{
    const char* fault = std::getenv("DATELARK_TEST_SYNC_FAULT");
    return fault != nullptr && std::strcmp(fault, wanted) == 0;
}

int RealFsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync real = [] {
        Fsync function = nullptr;
        void* address = dlsym(RTLD_NEXT, "fsync");
        std::memcpy(&function, &address, sizeof function);
        return function;
    }();
    return real(fd);
}

} // namespace

extern "C" int fsync(int fd)
{
    struct stat info = {};
    if (fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode) && FaultIs("directory")) {
            errno = EIO;
            return -1;
        }
        if (S_ISREG(info.st_mode) && FaultIs("file")) {
            errno = EIO;
            return -1;
        }
        if (S_ISREG(info.st_mode) && FaultIs("kill")) {
            raise(SIGKILL);
        }
    }
    return RealFsync(fd);
}
