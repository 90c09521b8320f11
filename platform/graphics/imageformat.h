// The image format of the drivers and stroked fonts linked into the program (and of a driver
// file loaded from disk). Shared by the graphics layer and the build-time generator.
//
// Header, 16 bytes, little-endian:
//   0  4  signature "PCGI"
//   4  1  kind: 1 driver, 2 stroked font
//   5  1  id: the driver number the image is registered as, or the font number
//   6  2  format version, 1
//   8  4  payload length in bytes
//  12  4  FNV-1a checksum of the payload
// Driver payload: name, 8 bytes NUL-padded ("CGA", "EGAVGA", "HERC", "PC3270"); count of the
//   driver numbers it serves (1 byte); those numbers, one byte each.
// Font payload: first character code (1 byte), glyph count (1 byte), cap top and baseline in
//   font units (signed bytes, y grows downward); then per glyph 6 bytes: first vertex (2 bytes),
//   vertex count (2 bytes), left and right edge (signed bytes); then the vertices, two signed
//   bytes x, y each; a vertex with x == penup lifts the pen before the next one.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc::image {

constexpr unsigned char signature[4] = {'P', 'C', 'G', 'I'};
constexpr std::uint8_t kinddriver = 1;
constexpr std::uint8_t kindfont = 2;
constexpr std::uint16_t version = 1;
constexpr std::size_t headersize = 16;
constexpr std::uint32_t maxpayload = 65535 - headersize;  // an image fits one segment
constexpr std::size_t drivernamesize = 8;
constexpr std::size_t glyphentrysize = 6;
constexpr std::size_t fontheadersize = 4;
constexpr std::int8_t penup = -128;

constexpr std::uint32_t checksum(const unsigned char* data, std::size_t count) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < count; ++i) {
        h ^= data[i];
        h *= 16777619u;
    }
    return h;
}

constexpr std::uint16_t get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
constexpr std::uint32_t get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Writes the header for a payload already placed at out + headersize.
inline void writeheader(unsigned char* out, std::uint8_t kind, std::uint8_t id,
                        std::uint32_t length) {
    for (int i = 0; i < 4; ++i) out[i] = signature[i];
    out[4] = kind;
    out[5] = id;
    out[6] = version & 0xFF;
    out[7] = version >> 8;
    std::uint32_t sum = checksum(out + headersize, length);
    for (int i = 0; i < 4; ++i) {
        out[8 + i] = static_cast<unsigned char>(length >> (8 * i));
        out[12 + i] = static_cast<unsigned char>(sum >> (8 * i));
    }
}

// Header checks shared by registration and driver loading. available: bytes known to be
// readable, or 0 when only the header's own length can be trusted (an image linked in).
inline bool headerok(const unsigned char* p, std::size_t available, std::uint8_t kind) {
    if (p == nullptr) return false;
    if (available != 0 && available < headersize) return false;
    for (int i = 0; i < 4; ++i)
        if (p[i] != signature[i]) return false;
    if (p[4] != kind || get16(p + 6) != version) return false;
    std::uint32_t length = get32(p + 8);
    if (length > maxpayload) return false;
    if (available != 0 && headersize + length != available) return false;
    return checksum(p + headersize, length) == get32(p + 12);
}

}  // namespace pc::image
