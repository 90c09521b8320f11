// Build-time tool: turns a readable word list into "WORD.DAT" as the word list editor writes
// it. Usage: makewordfile <list> <WORD.DAT>
//
// A list line is "<shadow> <foreground> <word>": two colour numbers of at most two digits and
// the rest of the line as the word (up to 16 digits, letters and blanks). Blank lines and
// lines starting with # are skipped.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "textscreen/fieldkeys.h"
#include "wordfile/wordfile.h"

namespace {

// Word field: the word, NUL, filler blanks up to byte 15, NUL at byte 16.
void appendword(std::vector<unsigned char>& out, const std::string& word) {
    std::string field(wordfieldsize - 1, ' ');
    field.replace(0, word.size(), word);
    if (word.size() < field.size()) field[word.size()] = '\0';
    out.insert(out.end(), field.begin(), field.end());
    out.push_back(0);
}

// Colour field: j digits, NUL; with no digits 00 20 00.
void appendcolor(std::vector<unsigned char>& out, const std::string& digits) {
    unsigned char field[colorfieldsize] = {0, ' ', 0};
    if (!digits.empty()) {
        field[1] = 0;
        for (std::size_t i = 0; i < digits.size(); ++i)
            field[i] = static_cast<unsigned char>(digits[i]);
    }
    out.insert(out.end(), field, field + colorfieldsize);
}

bool colordigits(const std::string& text) {
    if (text.empty() || text.size() > 2) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: makewordfile <list> <WORD.DAT>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "makewordfile: cannot read " << argv[1] << "\n";
        return 1;
    }

    std::vector<unsigned char> bytes;
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t first = line.find(' ');
        std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        std::string shadow = line.substr(0, first);
        std::string foreground =
            first == std::string::npos ? "" : line.substr(first + 1, second - first - 1);
        std::string word = second == std::string::npos ? "" : line.substr(second + 1);
        bool typed = word.size() <= std::size_t(wordfieldsize - 1);
        for (char c : word)
            typed = typed && fieldtakes(static_cast<unsigned char>(c), wordfieldmode);
        if (second == std::string::npos || !colordigits(shadow) || !colordigits(foreground) ||
            !typed) {
            std::cerr
                << argv[1] << ":" << number
                << ": expected \"<shadow> <foreground> <word>\" with colours of one or two digits"
                   " and a word of up to 16 digits, letters and blanks\n";
            return 1;
        }
        appendword(bytes, word);
        appendcolor(bytes, shadow);
        appendcolor(bytes, foreground);
    }
    bytes.push_back(endoffilebyte);

    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
        std::cerr << "makewordfile: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
