// Writes the program's icon as a PNG for the desktop's icon theme, the picture scaled up by a
// whole factor with every pixel kept square and sharp.
//   datelark_write_icon_png OUTPUT.png SCALE
// The image data goes into stored deflate blocks: the icon is tiny, and a build tool without a
// compression library needs nothing installed.

#include "resources/IconImage.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

uint32_t Crc32(const unsigned char* data, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

uint32_t Adler32(const Bytes& data)
{
    uint32_t a = 1;
    uint32_t b = 0;
    for (const unsigned char byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutBigEndian(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, 4 + data.size()));
}

// A zlib stream of stored blocks, each at most the 65,535 bytes a block can hold.
Bytes StoredZlib(const Bytes& raw)
{
    Bytes out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t length = raw.size() - at < 65'535 ? raw.size() - at : 65'535;
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        const auto length16 = static_cast<uint16_t>(length);
        const auto inverted = static_cast<uint16_t>(~length16);
        out.push_back(static_cast<unsigned char>(length16 & 0xFF));
        out.push_back(static_cast<unsigned char>(length16 >> 8));
        out.push_back(static_cast<unsigned char>(inverted & 0xFF));
        out.push_back(static_cast<unsigned char>(inverted >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Filter byte 0 before every row, then RGB triples. False when a row of the picture is not
// as wide as the picture says or holds something other than a colour digit.
bool ScaledScanlines(const IconImage& icon, int scale, Bytes& out)
{
    for (int y = 0; y < icon.height * scale; ++y) {
        const std::string_view row = icon.rows[y / scale];
        if (row.size() != static_cast<size_t>(icon.width)) {
            return false;
        }
        out.push_back(0);
        for (int x = 0; x < icon.width * scale; ++x) {
            const int index = HexDigit(row[static_cast<size_t>(x / scale)]);
            if (index < 0) {
                return false;
            }
            const uint32_t colour = kStandardColours[index];
            out.push_back(static_cast<unsigned char>(colour >> 16));
            out.push_back(static_cast<unsigned char>(colour >> 8));
            out.push_back(static_cast<unsigned char>(colour));
        }
    }
    return true;
}

bool EncodePng(const IconImage& icon, int scale, Bytes& png)
{
    Bytes scanlines;
    if (!ScaledScanlines(icon, scale, scanlines)) {
        return false;
    }
    png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<uint32_t>(icon.width * scale));
    PutBigEndian(header, static_cast<uint32_t>(icon.height * scale));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, truecolour, deflate, filters, flat
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(scanlines));
    PutChunk(png, "IEND", {});
    return true;
}

bool WriteFile(const char* path, const Bytes& data)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char* argv[])
{
    const int scale = argc == 3 ? std::atoi(argv[2]) : 0;
    if (scale < 1 || scale > 16) {
        std::fprintf(stderr, "usage: %s OUTPUT.png SCALE (1 to 16)\n", argv[0]);
        return 2;
    }
    Bytes png;
    if (!EncodePng(ProgramIcon(), scale, png)) {
        std::fprintf(stderr, "%s: the icon's rows do not match its size or its colours\n", argv[0]);
        return 1;
    }
    if (!WriteFile(argv[1], png)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], std::strerror(errno));
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
