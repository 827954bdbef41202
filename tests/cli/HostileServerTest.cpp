// SPDX-License-Identifier: GPL-3.0-or-later
// The companion against a server that answers what no well-behaved one would: the answers come
// from a script (scripted_server.py), and the server logs every request it was sent.
#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "cli/IcsExpectations.h"
#include "cli/LoopbackServer.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUser = "ann";
constexpr const char* kPassword = "Tr0ub4dor-and-3";
// What the companion may take, mapped libraries included: a comparison that grew with the
// square of the nesting took gigabytes for the objects below.
constexpr const char* kAddressSpace = "--as=402653184"; // 384 MiB
// AddressSanitizer reserves terabytes of address space for its shadow memory at every start.
// GCC says it is on with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DATELARK_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(DATELARK_ADDRESS_SANITIZER)
constexpr bool kAddressSpaceLimited = false;
#else
constexpr bool kAddressSpaceLimited = true;
#endif

std::string Multistatus(const std::string& responses)
{
    return "<?xml version=\"1.0\"?>\n<d:multistatus xmlns:d=\"DAV:\" "
           "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">" +
           responses + "</d:multistatus>";
}

std::string CalendarResponse(const std::string& href)
{
    return "<d:response><d:href>" + href +
           "</d:href><d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/>"
           "</d:resourcetype></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
           "</d:response>";
}

std::string ObjectResponse(const std::string& href, const std::string& etag,
                           const std::string& data)
{
    return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop><d:getetag>" + etag +
           "</d:getetag><c:calendar-data>" + data +
           "</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
           "</d:response>";
}

// An event of UID whose alarms lie k deep, one inside the other, k properties in the last.
// An event of the book kBookId names, unless bookId says otherwise.
constexpr const char* kBookId = "feedfacefeedfacefeedfacefeedface";

std::string NestedEvent(const std::string& uid, size_t k, const std::string& bookId = kBookId)
{
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" + uid +
                       "\r\nX-DATELARK-BOOK:" + bookId + "\r\n";
    for (size_t i = 0; i < k; ++i) {
        text += "BEGIN:VALARM\r\n";
    }
    for (size_t i = 0; i < k; ++i) {
        text += "ACTION:DISPLAY\r\n";
    }
    for (size_t i = 0; i < k; ++i) {
        text += "END:VALARM\r\n";
    }
    return text + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

struct Request
{
    std::string method;
    std::string path;
    std::string ifMatch;
    bool operator==(const Request&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Request& request)
{
    return out << request.method << " " << request.path << " If-Match: " << request.ifMatch;
}

class HostileServer : public testing::Test
{
protected:
    void SetUp() override
    {
        BdayDoc book;
        ASSERT_EQ(book.Save(BookPath()), 1);
        NewScript();
    }

    // A script that answers the probe of the collection and nothing else yet.
    void NewScript()
    {
        server.reset();
        std::remove((dir / "requests.log").c_str());
        answers = nlohmann::json::array();
        Answer("PROPFIND", "/cal/", 207, Multistatus(CalendarResponse("/cal/")));
    }

    std::string BookPath() const { return dir / "book.dlk"; }
    std::string CalendarUrl() const { return server->Origin() + "/cal/"; }

    // The book as published before, with the id the scripted events name.
    void GiveTheBookItsId()
    {
        std::filesystem::create_directories(configDir / "datelark");
        std::ofstream(configDir / "datelark/accounts.conf")
            << "[" << std::filesystem::canonical(dir.Path()).string()
            << "/book.dlk]\nid=" << kBookId << "\n";
    }

    void Answer(const std::string& method, const std::string& path, int status,
                const std::string& body, const nlohmann::json& headers = nlohmann::json::object())
    {
        answers.push_back(
            {{"method", method}, {"path", path}, {"status", status}, {"headers", headers}});
        if (body.size() < 4096) {
            answers.back()["body"] = body;
        } else {
            const std::string file = dir / ("body" + std::to_string(answers.size()));
            WriteText(file, body);
            answers.back()["body_file"] = file;
        }
    }

    void Start()
    {
        const nlohmann::json script = {
            {"user", kUser}, {"password", kPassword}, {"answers", answers}};
        WriteText(dir / "script.json", script.dump());
        server = std::make_unique<LoopbackServer>(std::vector<std::string>{
            DATELARK_PYTHON, SCRIPTED_SERVER, dir / "script.json", dir / "requests.log"});
        ASSERT_NE(server->Port(), 0) << "the scripted server did not start";
    }

    // A command of the companion with at most kAddressSpace of memory.
    ProgramResult Cli(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {kAddressSpace, DATELARK_CLI};
        all.insert(all.end(), args.begin(), args.end());
        ProgramResult result = kAddressSpaceLimited ? RunProgram("/usr/bin/prlimit", all)
                                                    : RunProgram(DATELARK_CLI, args);
        EXPECT_EQ(result.out.find(kPassword), std::string::npos);
        EXPECT_EQ(result.err.find(kPassword), std::string::npos);
        return result;
    }

    ProgramResult Publish()
    {
        return Cli({"publish", BookPath(), "--caldav", CalendarUrl(), "--user", kUser});
    }

    // The requests the server was sent with the user's password, after the collection's probe
    // and listing.
    std::vector<Request> Writes() const
    {
        std::vector<Request> writes;
        std::ifstream log(dir / "requests.log");
        for (std::string line; std::getline(log, line);) {
            const nlohmann::json request = nlohmann::json::parse(line);
            if (request["method"] == "PROPFIND" || request["method"] == "REPORT") {
                continue;
            }
            writes.push_back({request["method"], request["path"],
                              request["if_match"].is_null() ? "" : request["if_match"]});
        }
        return writes;
    }

    TempDir dir;
    nlohmann::json answers;
    std::unique_ptr<LoopbackServer> server;
    ScopedEnv password{"DATELARK_PASSWORD", kPassword};
    // The book ids a publish keeps, away from the user's own configuration.
    TempDir configDir;
    ScopedEnv config{"XDG_CONFIG_HOME", configDir.Path().c_str()};
};

} // namespace

TEST_F(HostileServer, ADeeplyNestedObjectIsReadInMemoryOfItsOwnSize)
{
    BdayDoc book;
    book.StoreEntry(0, MakeEntry("Ann", "Adams", {1985, 4, 12}, 'C'));
    ASSERT_EQ(book.Save(BookPath()), 1);
    // export-ics gives the UIDs of a book published before.
    GiveTheBookItsId();
    const ProgramResult exported = RunProgram(DATELARK_CLI, {"export-ics", BookPath()});
    const size_t uidAt = exported.out.find("UID:") + 4;
    const std::string uid = exported.out.substr(uidAt, exported.out.find('\r', uidAt) - uidAt);
    ASSERT_EQ(uid.size(), 25u) << exported.out;
    // 480 KB and 840 KB: the one ours, to be written anew, the other of a UID the book lacks.
    Answer("REPORT", "/cal/", 207,
           Multistatus(ObjectResponse("/cal/mine.ics", "\"1\"", NestedEvent(uid, 11'500)) +
                       ObjectResponse("/cal/gone.ics", "\"2\"",
                                      NestedEvent("0000000000000000@datelark", 20'000))));
    Answer("PUT", "/cal/mine.ics", 204, "");
    Answer("DELETE", "/cal/gone.ics", 204, "");
    Start();

    const ProgramResult result = Publish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "changed\t" + uid +
                              "\tAnn Adams's birthday\n"
                              "deleted\t0000000000000000@datelark\t\n");
    EXPECT_EQ(result.err, "datelark-cli: " + CalendarUrl() +
                              "mine.ics: the server's copy nests components more than 32 deep; "
                              "written anew without a comparison\n");
    EXPECT_EQ(Writes(), (std::vector<Request>{{"PUT", "/cal/mine.ics", "\"1\""},
                                              {"DELETE", "/cal/gone.ics", "\"2\""}}));
}

TEST_F(HostileServer, AWriteIsRedirectedOnlyWithinTheCollection)
{
    GiveTheBookItsId();
    struct Case
    {
        const char* name;
        std::string location;
        std::string followedTo; // empty: not followed
    };
    const Case cases[] = {
        // clang-format off
        {"an absolute path inside",     "/cal/moved.ics",                        "/cal/moved.ics"},
        {"a relative path inside",      "moved.ics",                             "/cal/moved.ics"},
        {"an absolute URL inside",      "http://127.0.0.1:{PORT}/cal/moved.ics", "/cal/moved.ics"},
        {"the folder above",            "/moved.ics",                            ""},
        {"another collection",          "/other/moved.ics",                      ""},
        {"a collection inside",         "/cal/sub/moved.ics",                    ""},
        {"out by an escaped dot-dot",   "/cal/%2e%2e/moved.ics",                 ""},
        {"the collection itself",       "/cal/",                                 ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScript();
        Answer("REPORT", "/cal/", 207,
               Multistatus(ObjectResponse("/cal/old.ics", "\"7\"",
                                          NestedEvent("0000000000000000@datelark", 1))));
        for (const char* path :
             {"/cal/moved.ics", "/moved.ics", "/other/moved.ics", "/cal/sub/moved.ics"}) {
            Answer("DELETE", path, 204, "");
        }
        Answer("DELETE", "/cal/old.ics", 301, "", {{"Location", c.location}});
        Start();

        const ProgramResult result = Publish();
        std::vector<Request> expected = {{"DELETE", "/cal/old.ics", "\"7\""}};
        if (c.followedTo.empty()) {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find("datelark-cli: not deleted: 0000000000000000@datelark\t: "
                                      "cannot reach " +
                                      server->Origin() +
                                      ": the server redirected the request out of " +
                                      CalendarUrl() + "; not followed\n"),
                      std::string::npos)
                << result.err;
        } else {
            EXPECT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(result.out, "deleted\t0000000000000000@datelark\t\n");
            expected.push_back({"DELETE", c.followedTo, "\"7\""});
        }
        EXPECT_EQ(Writes(), expected);
    }
}

TEST_F(HostileServer, AnAnswerTooLargeForTheMemoryLeftEndsWithOneLine)
{
    if (!kAddressSpaceLimited) {
        GTEST_SKIP() << "the sanitizers' shadow memory takes more address space than the limit";
    }
    // 250 MB that travel as a few hundred KB.
    Answer("REPORT", "/cal/", 207, "");
    answers.back()["body_repeat"] = {" ", 250'000'000};
    answers.back()["gzip"] = true;
    Start();
    const ProgramResult result = Publish();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "datelark-cli: out of memory\n");
}
