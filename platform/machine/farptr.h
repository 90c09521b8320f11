// A real-mode segment:offset address, as the PC lays memory out.
#pragma once
#include <cstdint>

namespace pc {

struct farptr {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

// Linear (20-bit) address: segment × 16 + offset.
constexpr std::uint32_t linear(farptr p) { return std::uint32_t(p.segment) * 16u + p.offset; }

constexpr farptr mkfp(std::uint16_t segment, std::uint16_t offset) {
    return farptr{segment, offset};
}

// Address arithmetic within a segment, as a far pointer does it.
constexpr farptr operator+(farptr p, std::uint16_t n) {
    return farptr{p.segment, std::uint16_t(p.offset + n)};
}

}  // namespace pc
