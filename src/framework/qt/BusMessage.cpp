// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/BusMessage.h"

#include <array>

namespace {

// The header's fixed part: byte order, type, flags, version, body length, serial, then the
// length of the header fields' array.
constexpr std::size_t kFixedHeader = 16;
constexpr std::uint8_t kProtocolVersion = 1;
// The protocol's own limits: a message of at most 128 MiB, an array of at most 64 MiB, and
// containers nested at most 64 deep.
constexpr std::size_t kMaxMessage = std::size_t{128} << 20;
constexpr std::size_t kMaxArray = std::size_t{64} << 20;
constexpr int kMaxDepth = 64;

enum Field : std::uint8_t
{
    kPath = 1,
    kInterface = 2,
    kMember = 3,
    kErrorName = 4,
    kReplySerial = 5,
    kDestination = 6,
    kSender = 7,
    kSignature = 8,
};

std::size_t Padded(std::size_t size, std::size_t alignment)
{
    return (size + alignment - 1) / alignment * alignment;
}

void WriteField(BusWriter& out, Field code, const char* type, std::string_view value)
{
    out.BeginStruct();
    out.Byte(code);
    out.Signature(type);
    if (code == kSignature) {
        out.Signature(value);
    } else {
        out.String(value);
    }
}

// The header fields that hold text, each with its code and wire type.
struct TextField
{
    Field code;
    const char* type;
    std::string BusMessage::*member;
};
constexpr std::array<TextField, 6> kTextFields{{
    {kPath, "o", &BusMessage::path},
    {kInterface, "s", &BusMessage::interface},
    {kMember, "s", &BusMessage::member},
    {kErrorName, "s", &BusMessage::errorName},
    {kDestination, "s", &BusMessage::destination},
    {kSender, "s", &BusMessage::sender},
}};

void WriteHeaderFields(BusWriter& out, const BusMessage& message)
{
    for (const TextField& field : kTextFields) {
        if (const std::string& value = message.*field.member; !value.empty()) {
            WriteField(out, field.code, field.type, value);
        }
    }
    if (message.replySerial != 0) {
        out.BeginStruct();
        out.Byte(kReplySerial);
        out.Signature("u");
        out.Uint32(message.replySerial);
    }
    if (!message.signature.empty()) {
        WriteField(out, kSignature, "g", message.signature);
    }
}

std::uint32_t Uint32At(std::string_view bytes, std::size_t at, bool bigEndian)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + (bigEndian ? i : 3 - i)]);
        value = value << 8 | byte;
    }
    return value;
}

// One header field into message; false for a field of the wrong type.
bool ReadField(BusReader& in, BusMessage& message)
{
    in.BeginStruct();
    const std::uint8_t code = in.Byte();
    const std::string type = in.Signature();
    for (const TextField& field : kTextFields) {
        if (field.code == code) {
            message.*field.member = in.String();
            return type == field.type;
        }
    }
    switch (code) {
    case kReplySerial:
        message.replySerial = in.Uint32();
        return type == "u";
    case kSignature:
        message.signature = in.Signature();
        return type == "g";
    default:
        // Fields a later protocol adds are passed over.
        in.Skip(type);
        return true;
    }
}

} // namespace

std::string BusMessage::Encoded() const
{
    BusWriter out;
    out.Byte('l');
    out.Byte(static_cast<std::uint8_t>(type));
    out.Byte(flags);
    out.Byte(kProtocolVersion);
    out.Uint32(static_cast<std::uint32_t>(body.size()));
    out.Uint32(serial);
    const BusWriter::OpenArray fields = out.BeginArray(8);
    WriteHeaderFields(out, *this);
    out.EndArray(fields);
    out.Align(8);
    out.Append(body);
    return out.Bytes();
}

std::optional<std::size_t> BusMessage::SizeAt(std::string_view buffered)
{
    if (buffered.size() < kFixedHeader) {
        return 0;
    }
    const char order = buffered[0];
    if (order != 'l' && order != 'B') {
        return std::nullopt;
    }
    const bool big = order == 'B';
    const std::size_t bodySize = Uint32At(buffered, 4, big);
    const std::size_t fieldsSize = Uint32At(buffered, 12, big);
    if (bodySize > kMaxMessage || fieldsSize > kMaxArray) {
        return std::nullopt;
    }
    const std::size_t size = Padded(kFixedHeader + fieldsSize, 8) + bodySize;
    if (size > kMaxMessage) {
        return std::nullopt;
    }
    return size;
}

std::optional<BusMessage> BusMessage::Decoded(std::string_view whole)
{
    const std::optional<std::size_t> size = SizeAt(whole);
    if (!size || *size == 0 || *size != whole.size() ||
        static_cast<std::uint8_t>(whole[3]) != kProtocolVersion) {
        return std::nullopt;
    }
    BusMessage message;
    message.bigEndian = whole[0] == 'B';
    const auto type = static_cast<std::uint8_t>(whole[1]);
    if (type < 1 || type > 4) {
        return std::nullopt;
    }
    message.type = static_cast<Type>(type);
    message.flags = static_cast<std::uint8_t>(whole[2]);
    message.serial = Uint32At(whole, 8, message.bigEndian);
    const std::size_t bodySize = Uint32At(whole, 4, message.bigEndian);
    BusReader in(whole.substr(0, whole.size() - bodySize), message.bigEndian, 12);
    const std::size_t fieldsEnd = in.BeginArray(8);
    bool fieldsFit = true;
    while (in.InArray(fieldsEnd)) {
        fieldsFit = ReadField(in, message) && fieldsFit;
    }
    in.EndArray(fieldsEnd);
    if (!in.Ok() || !fieldsFit || message.serial == 0) {
        return std::nullopt;
    }
    message.body = whole.substr(whole.size() - bodySize);
    return message;
}

void BusWriter::Byte(std::uint8_t value)
{
    m_bytes += static_cast<char>(value);
}

void BusWriter::Uint32(std::uint32_t value)
{
    Align(4);
    for (int shift = 0; shift < 32; shift += 8) {
        m_bytes += static_cast<char>(value >> shift & 0xff);
    }
}

void BusWriter::String(std::string_view text)
{
    Uint32(static_cast<std::uint32_t>(text.size()));
    m_bytes += text;
    m_bytes += '\0';
}

void BusWriter::Signature(std::string_view text)
{
    Byte(static_cast<std::uint8_t>(text.size()));
    m_bytes += text;
    m_bytes += '\0';
}

BusWriter::OpenArray BusWriter::BeginArray(std::size_t elementAlignment)
{
    Uint32(0);
    const std::size_t lengthAt = m_bytes.size() - 4;
    // The padding before the first element does not count in the array's length.
    Align(elementAlignment);
    return {lengthAt, m_bytes.size()};
}

void BusWriter::EndArray(OpenArray opened)
{
    const auto length = static_cast<std::uint32_t>(m_bytes.size() - opened.elementsAt);
    for (std::size_t i = 0; i < 4; ++i) {
        m_bytes[opened.lengthAt + i] = static_cast<char>(length >> (8 * i) & 0xff);
    }
}

void BusWriter::Align(std::size_t alignment)
{
    m_bytes.resize(Padded(m_bytes.size(), alignment), '\0');
}

BusReader::BusReader(std::string_view data, bool bigEndian, std::size_t position)
    : m_data(data), m_bigEndian(bigEndian), m_position(position)
{
}

bool BusReader::Take(std::size_t count)
{
    if (!m_ok || count > m_data.size() - m_position) {
        Fail();
        return false;
    }
    m_position += count;
    return true;
}

void BusReader::Align(std::size_t alignment)
{
    const std::size_t from = m_position;
    if (!Take(Padded(m_position, alignment) - m_position)) {
        return;
    }
    // Padding is nul bytes, always.
    if (m_data.substr(from, m_position - from).find_first_not_of('\0') != std::string_view::npos) {
        Fail();
    }
}

std::uint8_t BusReader::Byte()
{
    if (!Take(1)) {
        return 0;
    }
    return static_cast<std::uint8_t>(m_data[m_position - 1]);
}

std::uint32_t BusReader::Uint32()
{
    Align(4);
    if (!Take(4)) {
        return 0;
    }
    return Uint32At(m_data, m_position - 4, m_bigEndian);
}

std::string BusReader::String()
{
    const std::uint32_t size = Uint32();
    if (!m_ok || size > m_data.size() - m_position || !Take(std::size_t{size} + 1) ||
        m_data[m_position - 1] != '\0') {
        Fail();
        return {};
    }
    std::string text(m_data.substr(m_position - size - 1, size));
    if (!IsBusString(text)) {
        Fail();
        return {};
    }
    return text;
}

std::string BusReader::Signature()
{
    const std::uint8_t size = Byte();
    if (!m_ok || !Take(std::size_t{size} + 1) || m_data[m_position - 1] != '\0') {
        Fail();
        return {};
    }
    return std::string(m_data.substr(m_position - size - 1, size));
}

std::size_t BusReader::BeginArray(std::size_t elementAlignment)
{
    const std::uint32_t size = Uint32();
    Align(elementAlignment);
    if (!m_ok || size > kMaxArray || size > m_data.size() - m_position) {
        Fail();
        return m_position;
    }
    return m_position + size;
}

void BusReader::EndArray(std::size_t end)
{
    if (m_position != end) {
        Fail();
    }
}

void BusReader::Skip(std::string_view type)
{
    Skip(type, 0);
}

void BusReader::Skip(std::string_view type, int depth)
{
    if (type.empty() || depth > kMaxDepth || FirstType(type).size() != type.size()) {
        Fail();
        return;
    }
    switch (type[0]) {
    case 's':
    case 'o':
        String();
        return;
    case 'g':
        Signature();
        return;
    case 'v': {
        const std::string inside = Signature();
        Skip(inside, depth + 1);
        return;
    }
    case 'a': {
        const std::string_view element = type.substr(1);
        const std::size_t end = BeginArray(AlignmentOf(element[0]));
        while (InArray(end)) {
            Skip(element, depth + 1);
        }
        EndArray(end);
        return;
    }
    case '(':
    case '{': {
        BeginStruct();
        std::string_view members = type.substr(1, type.size() - 2);
        while (m_ok && !members.empty()) {
            const std::string_view member = FirstType(members);
            Skip(member, depth + 1);
            members.remove_prefix(member.size());
        }
        return;
    }
    default: {
        const std::size_t size = AlignmentOf(type[0]);
        Align(size);
        Take(size);
        return;
    }
    }
}

std::string_view BusReader::FirstType(std::string_view signature)
{
    if (signature.empty()) {
        return {};
    }
    const char code = signature[0];
    if (code == 'a') {
        const std::string_view element = FirstType(signature.substr(1));
        return element.empty() ? std::string_view{} : signature.substr(0, element.size() + 1);
    }
    if (code == '(' || code == '{') {
        const char close = code == '(' ? ')' : '}';
        std::size_t at = 1;
        while (at < signature.size() && signature[at] != close) {
            const std::string_view member = FirstType(signature.substr(at));
            if (member.empty()) {
                return {};
            }
            at += member.size();
        }
        const bool empty = at == 1;
        return at < signature.size() && !empty ? signature.substr(0, at + 1) : std::string_view{};
    }
    return AlignmentOf(code) != 0 ? signature.substr(0, 1) : std::string_view{};
}

std::size_t BusReader::AlignmentOf(char typeCode)
{
    switch (typeCode) {
    case 'y':
    case 'g':
    case 'v':
        return 1;
    case 'n':
    case 'q':
        return 2;
    case 'b':
    case 'i':
    case 'u':
    case 'h':
    case 's':
    case 'o':
    case 'a':
        return 4;
    case 'x':
    case 't':
    case 'd':
    case '(':
    case '{':
        return 8;
    default:
        return 0;
    }
}

bool IsBusString(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead == 0) {
            return false;
        } else if (lead < 0x80) {
            ++at;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            point = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            point = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (length > text.size() - at) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            point = point << 6 | (next & 0x3f);
        }
        constexpr std::array<std::uint32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
        if (point < kLeast[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return false;
        }
        at += length;
    }
    return true;
}
