// Terminal bytes as a test failure shows them: ESC by name, printable characters as they are,
// everything else in hex, one blank between.
#pragma once
#include <cstdio>
#include <string>

inline std::string shown(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        char buf[8];
        if (c == 0x1B)
            s += "ESC ";
        else if (c >= 0x21 && c < 0x7F)
            s += static_cast<char>(c), s += ' ';
        else
            std::snprintf(buf, sizeof buf, "%02X ", c), s += buf;
    }
    return s;
}
