// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One message of the D-Bus wire protocol, as the claim of the session's name and the serving of
// the application interface need it: the header fields by name and the body as marshalled bytes,
// which BusWriter writes and BusReader reads.
struct BusMessage
{
    enum class Type : std::uint8_t
    {
        Call = 1,
        Return = 2,
        Error = 3,
        Signal = 4,
    };
    static constexpr std::uint8_t kNoReplyExpected = 0x1;

    Type type = Type::Call;
    std::uint8_t flags = 0;
    std::uint32_t serial = 0;
    std::uint32_t replySerial = 0; // 0: the message answers none
    std::string path;
    std::string interface;
    std::string member;
    std::string errorName;
    std::string destination;
    std::string sender;
    std::string signature; // of the body
    std::string body;
    bool bigEndian = false; // how the body is written; this program writes little-endian

    // The whole message, little-endian.
    std::string Encoded() const;
    // How many bytes the message at the front of buffered takes, once they are all there: 0
    // while its header is not complete; nothing for bytes that are no message.
    static std::optional<std::size_t> SizeAt(std::string_view buffered);
    // The message that whole holds (exactly SizeAt bytes); nothing for a malformed one.
    static std::optional<BusMessage> Decoded(std::string_view whole);
};

// Marshals values in the wire's alignment, little-endian. Alignment counts from the first byte
// written, which is where a message or a body begins.
class BusWriter
{
public:
    void Byte(std::uint8_t value);
    void Uint32(std::uint32_t value);
    void String(std::string_view text);    // s and o
    void Signature(std::string_view text); // g, and the type of a variant before its value
    // An array's length comes first; the array is closed with EndArray(what BeginArray gave).
    struct OpenArray
    {
        std::size_t lengthAt;
        std::size_t elementsAt;
    };
    OpenArray BeginArray(std::size_t elementAlignment);
    void EndArray(OpenArray opened);
    void BeginStruct() { Align(8); } // a struct and a dict entry
    void Align(std::size_t alignment);
    void Append(std::string_view bytes) { m_bytes += bytes; }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads values marshalled in either byte order, checking every length and alignment against the
// bytes there are: once a read runs past them or finds a value malformed, Ok() is false and
// every later read gives nothing.
class BusReader
{
public:
    BusReader(std::string_view data, bool bigEndian, std::size_t position = 0);

    bool Ok() const { return m_ok; }
    std::size_t Position() const { return m_position; }

    std::uint8_t Byte();
    std::uint32_t Uint32();
    std::string String();
    std::string Signature();
    // The position the array's elements end at; read them while InArray(that end).
    std::size_t BeginArray(std::size_t elementAlignment);
    bool InArray(std::size_t end) const { return m_ok && m_position < end; }
    void EndArray(std::size_t end);
    void BeginStruct() { Align(8); }
    // Reads past one value of the complete type given, "a{sv}" or "(ii)" as well as "u".
    void Skip(std::string_view type);

    // The first complete type of a signature: "a{sv}" of "a{sv}s"; "" for a malformed one.
    static std::string_view FirstType(std::string_view signature);
    static std::size_t AlignmentOf(char typeCode);

private:
    bool Take(std::size_t count);
    void Align(std::size_t alignment);
    void Fail() { m_ok = false; }
    void Skip(std::string_view type, int depth);

    std::string_view m_data;
    bool m_bigEndian;
    std::size_t m_position;
    bool m_ok = true;
};

// Whether text is valid UTF-8 without a NUL, which is all a string on the bus may be.
bool IsBusString(std::string_view text);
