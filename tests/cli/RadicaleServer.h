// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BookFiles.h"
#include "cli/LoopbackServer.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

// A Radicale of the test's own, started by radicale_server.py in folder (see there) and stopped
// when the object ends.
class RadicaleServer : public LoopbackServer
{
public:
    RadicaleServer(const std::string& folder, const std::string& user, const std::string& password,
                   const std::vector<std::string>& tls = {})
        : LoopbackServer(Args(folder, user, password, tls))
    {
    }

private:
    static std::vector<std::string> Args(const std::string& folder, const std::string& user,
                                         const std::string& password,
                                         const std::vector<std::string>& tls)
    {
        std::vector<std::string> args = {RADICALE_PYTHON, RADICALE_SERVER, folder, user, password};
        args.insert(args.end(), tls.begin(), tls.end());
        return args;
    }
};

// A folder for a server's files inside the test's own.
inline std::string MakeFolder(const TempDir& dir, const std::string& name)
{
    const std::string path = dir / name;
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    return path;
}
