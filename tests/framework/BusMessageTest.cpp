// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/BusMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

BusMessage ACall()
{
    BusMessage call;
    call.type = BusMessage::Type::Error;
    call.flags = BusMessage::kNoReplyExpected;
    call.serial = 7;
    call.replySerial = 3;
    call.path = "/org/datelark/Datelark";
    call.interface = "org.freedesktop.Application";
    call.member = "Open";
    call.errorName = "org.freedesktop.DBus.Error.Failed";
    call.destination = ":1.4";
    call.sender = ":1.9";
    call.signature = "s";
    BusWriter body;
    body.String("Zo\xc3\xab");
    call.body = body.Bytes();
    return call;
}

TEST(BusMessage, ComesBackWithEveryHeaderFieldAndItsBody)
{
    const BusMessage sent = ACall();
    const std::string bytes = sent.Encoded();

    ASSERT_EQ(BusMessage::SizeAt(bytes), bytes.size());
    const std::optional<BusMessage> got = BusMessage::Decoded(bytes);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->type, sent.type);
    EXPECT_EQ(got->flags, sent.flags);
    EXPECT_EQ(got->serial, sent.serial);
    EXPECT_EQ(got->replySerial, sent.replySerial);
    EXPECT_EQ(got->path, sent.path);
    EXPECT_EQ(got->interface, sent.interface);
    EXPECT_EQ(got->member, sent.member);
    EXPECT_EQ(got->errorName, sent.errorName);
    EXPECT_EQ(got->destination, sent.destination);
    EXPECT_EQ(got->sender, sent.sender);
    EXPECT_EQ(got->signature, sent.signature);
    EXPECT_EQ(got->body, sent.body);
    EXPECT_EQ(bytes.size() - sent.body.size(), (bytes.size() - sent.body.size() + 7) / 8 * 8)
        << "the body begins on a multiple of eight";
}

TEST(BusMessage, ItsSizeIsKnownOnceItsFixedHeaderCame)
{
    const std::string bytes = ACall().Encoded();

    for (std::size_t size = 0; size < 16; ++size) {
        EXPECT_EQ(BusMessage::SizeAt(std::string_view(bytes).substr(0, size)), 0u) << size;
    }
    for (std::size_t size = 16; size < bytes.size(); ++size) {
        const std::string_view part = std::string_view(bytes).substr(0, size);
        EXPECT_EQ(BusMessage::SizeAt(part), bytes.size()) << size;
        EXPECT_FALSE(BusMessage::Decoded(part)) << size;
    }
    EXPECT_FALSE(BusMessage::SizeAt("X" + bytes.substr(1))) << "no byte order";
}

struct Patch
{
    const char* name;
    std::size_t at;
    char byte;
};

TEST(BusMessage, OneThatBreaksTheProtocolIsRefused)
{
    // The fixed header: byte order, type, flags, version, body length, serial.
    const Patch patches[] = {
        {"ATypeThatDoesNotExist", 1, '\x05'},
        {"AnotherVersion", 3, '\x02'},
        {"SerialZero", 8, '\0'},
        // The first field is the path (code 1, type "o"); as a string it is not a path.
        {"APathAsAString", 18, 's'},
        {"ABodyLongerThanThere", 4, '\x40'},
    };
    for (const Patch& patch : patches) {
        std::string bytes = ACall().Encoded();
        bytes[patch.at] = patch.byte;
        EXPECT_FALSE(BusMessage::Decoded(bytes)) << patch.name;
    }
}

// A body of a dictionary of variants of many types, then a string; what a desktop's platform
// data can hold.
std::string PlatformData()
{
    BusWriter out;
    const BusWriter::OpenArray dict = out.BeginArray(8);
    out.BeginStruct();
    out.String("struct");
    out.Signature("(yu)");
    out.BeginStruct();
    out.Byte(9);
    out.Uint32(70000);
    out.BeginStruct();
    out.String("strings");
    out.Signature("as");
    const BusWriter::OpenArray strings = out.BeginArray(4);
    out.String("a");
    out.String("bc");
    out.EndArray(strings);
    out.BeginStruct();
    out.String("variant");
    out.Signature("v");
    out.Signature("s");
    out.String("inside");
    out.BeginStruct();
    out.String("empty");
    out.Signature("a{ss}");
    out.EndArray(out.BeginArray(8));
    out.EndArray(dict);
    out.String("after");
    return out.Bytes();
}

TEST(BusReader, PassesOverValuesOfEveryKindToWhatFollows)
{
    const std::string body = PlatformData();
    BusReader in(body, false);
    std::vector<std::string> keys;
    const std::size_t end = in.BeginArray(8);
    while (in.InArray(end)) {
        in.BeginStruct();
        keys.push_back(in.String());
        in.Skip(in.Signature());
    }
    in.EndArray(end);

    EXPECT_EQ(keys, (std::vector<std::string>{"struct", "strings", "variant", "empty"}));
    EXPECT_EQ(in.String(), "after");
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Position(), body.size());
}

TEST(BusReader, ReadsEitherByteOrder)
{
    const std::string big = "\0\0\0\x03"
                            "abc\0"
                            "\0\x01\0\x02"s;
    BusReader in(big, true);

    EXPECT_EQ(in.String(), "abc");
    EXPECT_EQ(in.Uint32(), 0x10002u);
    EXPECT_TRUE(in.Ok());
}

struct Malformed
{
    const char* name;
    std::string bytes;
    const char* type;
};

TEST(BusReader, FailsOnWhatIsMalformedAndReadsNothingAfter)
{
    std::string deepVariant;
    for (int i = 0; i < 100; ++i) {
        deepVariant += "\x01v\0"s;
    }
    const Malformed cases[] = {
        {"AStringLongerThanThere", "\x05\0\0\0ab\0"s, "s"},
        {"AStringWithoutItsNul", "\x02\0\0\0abX"s, "s"},
        {"AStringThatIsNotUtf8", "\x02\0\0\0\xc3\x28\0"s, "s"},
        {"PaddingThatIsNotNul", "\x01\xff\0\0\x05\0\0\0"s, "(yu)"},
        {"AnArrayLongerThanThere", "\x10\0\0\0"s, "as"},
        {"AnElementPastItsArraysEnd", "\x05\0\0\0\x01\0\0\0a\0"s, "as"},
        {"AVariantOfABrokenType",
         "\x02"
         "a(\0"s,
         "v"},
        {"AVariantOfNoKnownType", "\x01z\0"s, "v"},
        {"VariantsNestedTooDeep", deepVariant + "\x01y\0\x01"s, "v"},
        {"AnEmptyStruct", "\0\0\0\0"s, "()"},
    };
    for (const Malformed& row : cases) {
        BusReader in(row.bytes, false);
        in.Skip(row.type);
        EXPECT_FALSE(in.Ok()) << row.name;
        EXPECT_EQ(in.Uint32(), 0u) << row.name;
    }
}

TEST(BusReader, FindsTheFirstCompleteTypeOfASignature)
{
    EXPECT_EQ(BusReader::FirstType("a{sv}s"), "a{sv}");
    EXPECT_EQ(BusReader::FirstType("(ia(yv))u"), "(ia(yv))");
    EXPECT_EQ(BusReader::FirstType("aas"), "aas");
    EXPECT_EQ(BusReader::FirstType("u"), "u");
    for (const char* broken : {"", "a", "(ii", "{s", "()", "z"}) {
        EXPECT_EQ(BusReader::FirstType(broken), "") << broken;
    }
}

TEST(BusString, IsUtf8WithoutANul)
{
    for (const char* good : {"", "plain", "Zo\xc3\xab", "\xe2\x82\xac", "\xf0\x9f\x8e\x82"}) {
        EXPECT_TRUE(IsBusString(good)) << good;
    }
    const std::string bad[] = {
        "a\0b"s,             // a NUL
        "\xc0\xaf"s,         // an overlong '/'
        "\xed\xa0\x80"s,     // a UTF-16 surrogate
        "\xf4\x90\x80\x80"s, // past U+10FFFF
        "\xe2\x82"s,         // cut short
        "\xff"s,             // no lead byte at all
        "\xc3"
        "a"s, // a lead byte without its continuation
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(IsBusString(text)) << testing::PrintToString(text);
    }
}

} // namespace
