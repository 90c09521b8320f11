// The word file: the bytes the list maker writes, the order in which records are read back
// (end-of-file byte, missing end byte, short tails, broken records, a list replaced under the
// reader) and the colour conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/dosfile.h"
#include "platform/dos/replacefile.h"
#include "platform/machine/machine.h"
#include "wordfile/tests/wordfiledirectory.h"
#include "wordfile/wordfile.h"

namespace {

namespace fs = std::filesystem;
using bytes = std::string;

// The 23 bytes of a record as the editor writes it: word, NUL, blanks to byte 15, NUL at 16;
// colour text, NUL, and 00 20 00 when empty.
bytes record(const std::string& word, const std::string& shadow, const std::string& foreground) {
    bytes field(16, ' ');
    field.replace(0, word.size(), word);
    if (word.size() < 16) field[word.size()] = '\0';
    field += '\0';
    for (const std::string& color : {shadow, foreground}) {
        bytes colorfield =
            color.empty() ? bytes("\0 \0", 3) : color + bytes(3 - color.size(), '\0');
        field += colorfield;
    }
    return field;
}

std::string hex(const bytes& b) {
    std::string out;
    char cell[4];
    for (unsigned char c : b) {
        std::snprintf(cell, sizeof cell, "%02X ", c);
        out += cell;
    }
    return out;
}

class wordfilereading : public wordfiledirectory {
protected:
    void SetUp() override {
        pc::resetmachine(pc::adapter::vga);
        wordfiledirectory::SetUp();
    }
    static void writefile(const bytes& content) {
        std::ofstream(wordfilename, std::ios::binary) << content;
    }

    // Reads n records, each as the 23 bytes the three buffers hold afterwards. The buffers
    // start zeroed and are kept from one record to the next, as the show keeps them; guard
    // bytes after each buffer must stay untouched.
    static std::vector<bytes> readrecords(int n) {
        constexpr char guard = 0x55;
        char word[wordfieldsize + 4];
        char shadow[colorfieldsize + 4];
        char foreground[colorfieldsize + 4];
        std::memset(word, 0, wordfieldsize);
        std::memset(shadow, 0, colorfieldsize);
        std::memset(foreground, 0, colorfieldsize);
        std::memset(word + wordfieldsize, guard, 4);
        std::memset(shadow + colorfieldsize, guard, 4);
        std::memset(foreground + colorfieldsize, guard, 4);
        std::vector<bytes> records;
        for (int i = 0; i < n; ++i) {
            readwordrecord(word, shadow, foreground);
            records.push_back(bytes(word, wordfieldsize) + bytes(shadow, colorfieldsize) +
                              bytes(foreground, colorfieldsize));
        }
        EXPECT_EQ(bytes(word + wordfieldsize, 4), bytes(4, guard)) << "read beyond the word buffer";
        EXPECT_EQ(bytes(shadow + colorfieldsize, 4), bytes(4, guard))
            << "read beyond the shadow buffer";
        EXPECT_EQ(bytes(foreground + colorfieldsize, 4), bytes(4, guard))
            << "read beyond the foreground buffer";
        return records;
    }
};

TEST_F(wordfilereading, existenceandopen) {
    EXPECT_FALSE(wordfileexists());
    EXPECT_EQ(openwordfile(), -1);

    writefile("\x1A");
    EXPECT_TRUE(wordfileexists());
    wordhandle = openwordfile();
    ASSERT_GE(wordhandle, 0);
    // Opened read-only: the file cannot be written through the handle.
    EXPECT_EQ(pc::dos_write(wordhandle, "x", 1), -1);
}

TEST_F(wordfilereading, directorynamedlikethefileisnotopened) {
    fs::create_directory(wordfilename);
    EXPECT_EQ(openwordfile(), -1);
}

// A whole list comes back in order and starts again with the first record, whatever ends the
// file: the end-of-file byte, nothing, or a tail of up to 17 bytes.
TEST_F(wordfilereading, afterthelastrecordthefirstfollows) {
    const bytes first = record("Hello", "4", "14");
    const bytes second = record("Sunshine", "1", "11");
    const bytes third = record("ABCDEFGHIJKLMNOP", "", "7");
    const struct {
        const char* name;
        bytes tail;
    } cases[] = {
        {"end-of-file byte", "\x1A"},
        {"no end byte", ""},
        {"line end", "\r\n"},
        {"17-byte tail", bytes(17, 'Z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writefile(first + second + third + c.tail);
        wordhandle = openwordfile();
        ASSERT_GE(wordhandle, 0);
        std::vector<bytes> records = readrecords(7);
        const bytes expected[] = {first, second, third, first, second, third, first};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(hex(records[i]), hex(expected[i])) << "record " << i;
        pc::dos_close(wordhandle);
        wordhandle = -1;
    }
}

TEST_F(wordfilereading, onerecordrepeats) {
    const bytes only = record("Hi", "8", "14");
    writefile(only + "\x1A");
    wordhandle = openwordfile();
    ASSERT_GE(wordhandle, 0);
    for (const bytes& r : readrecords(4)) EXPECT_EQ(hex(r), hex(only));
    // The reader stops right after the record, so the next read finds the end byte.
    EXPECT_EQ(pc::dos_seek(wordhandle, 0, pc::seek_cur), long(wordrecordsize));
}

// A broken last record: its word and shadow fields arrive, the foreground read gets nothing
// and keeps the previous record's bytes; the next read finds the end and starts again.
TEST_F(wordfilereading, brokenlastrecordkeepsearlierbytes) {
    const bytes first = record("Hello", "4", "14");
    const bytes broken = record("Smile", "2", "10").substr(0, wordfieldsize + colorfieldsize);
    writefile(first + broken);
    wordhandle = openwordfile();
    ASSERT_GE(wordhandle, 0);
    std::vector<bytes> records = readrecords(3);
    EXPECT_EQ(hex(records[0]), hex(first));
    EXPECT_EQ(hex(records[1]), hex(broken + first.substr(wordfieldsize + colorfieldsize)));
    EXPECT_EQ(hex(records[2]), hex(first));
}

// No whole record: the reads deliver what there is into the zeroed buffers and nothing more.
TEST_F(wordfilereading, nowholerecord) {
    const struct {
        const char* name;
        bytes content;
        bytes expected;
    } cases[] = {
        {"end byte only", "\x1A", bytes("\x1A", 1) + bytes(22, '\0')},
        {"empty file", "", bytes(23, '\0')},
        {"ten bytes", bytes("Hi\0       ", 10), bytes("Hi\0       ", 10) + bytes(13, '\0')},
        {"twenty bytes", bytes(17, 'W') + "8\0\0",
         bytes(17, 'W') + bytes("8\0\0", 3) + bytes(3, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writefile(c.content);
        wordhandle = openwordfile();
        ASSERT_GE(wordhandle, 0);
        for (const bytes& r : readrecords(3)) EXPECT_EQ(hex(r), hex(c.expected));
        pc::dos_close(wordhandle);
        wordhandle = -1;
    }
}

// The list replaced in place under the show (the web page's load): the show's handle reads the
// new list from its first record on; a new list being written in wordhandle keeps its place.
TEST_F(wordfilereading, rewindreadsthereplacedlistfromitsstart) {
    writefile(record("Old", "1", "2") + record("List", "3", "4") + "\x1A");
    wordhandle = openwordfile();
    ASSERT_GE(wordhandle, 0);
    readrecords(1);
    const bytes first = record("New", "5", "6");
    writefile(first + record("Words", "7", "8") + "\x1A");  // the same file, truncated
    rewindwordfile();
    EXPECT_EQ(hex(readrecords(1)[0]), hex(first));

    closewordfile();
    wordhandle = std::int16_t(pc::startreplacing(wordfilename));
    ASSERT_GE(wordhandle, 0);
    ASSERT_EQ(pc::dos_write(wordhandle, first.data(), std::uint16_t(first.size())),
              int(first.size()));
    rewindwordfile();
    EXPECT_EQ(pc::dos_seek(wordhandle, 0, pc::seek_cur), long(first.size()));
    pc::abandonreplacing(wordhandle);
    wordhandle = -1;
}

TEST(wordfilecolor, conversions) {
    const struct {
        const char field[4];  // the 3-byte field and one byte after it
        int expected;
    } cases[] = {
        {{'7', 0, 0}, 7},
        {{' ', '7', 0}, 7},
        {{'0', '7', 0}, 7},
        {{'7', ' ', 0}, 7},
        {{'A', '7', 0}, 0},
        {{0, ' ', 0}, 0},
        {{' ', 0, 0}, 0},
        {{'9', '9', 0}, 99},
        {{'1', '5', 0}, 15},
        {{'-', '5', 0}, -5},
        {{'+', '5', 0}, 5},
        {{'-', '-', '5'}, 0},
        {{'\t', '\r', '9'}, 9},
        {{0x0E, '7', 0}, 0},
        {{'1', '2', '3', '4'}, 123},  // never past the field
        {{' ', ' ', ' ', '7'}, 0},
        {{'-', '9', '9', '9'}, -99},
    };
    for (const auto& c : cases) {
        char shown[16];
        std::snprintf(shown, sizeof shown, "%02X %02X %02X", (unsigned char)c.field[0],
                      (unsigned char)c.field[1], (unsigned char)c.field[2]);
        EXPECT_EQ(colorfromtext(c.field), c.expected) << shown;
    }
}

// The list maker writes the bytes the word list editor would.
class wordfilemaker : public wordfilereading {
protected:
    static int make(const std::string& list) {
        std::ofstream("words.txt") << list;
        std::string command = std::string(MAKEWORDFILE) + " words.txt OUT.DAT 2>/dev/null";
        return std::system(command.c_str());
    }
    static bytes output() {
        std::ifstream in("OUT.DAT", std::ios::binary);
        return bytes(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(wordfilemaker, recordsastheeditorwritesthem) {
    ASSERT_EQ(make("8 14 Hi\n"), 0);
    EXPECT_EQ(hex(output()),
              "48 69 00 20 20 20 20 20 20 20 20 20 20 20 20 20 00 38 00 00 31 34 00 1A ");

    ASSERT_EQ(make("# a comment\n\n0 15 ABCDEFGHIJKLMNOP\n7 99 \n1 2 a b\n"), 0);
    EXPECT_EQ(hex(output()), hex(record("ABCDEFGHIJKLMNOP", "0", "15") + record("", "7", "99") +
                                 record("a b", "1", "2") + "\x1A"));

    ASSERT_EQ(make(""), 0);
    EXPECT_EQ(hex(output()), "1A ");
}

TEST_F(wordfilemaker, refuseswhattheeditorcannotwrite) {
    const char* lines[] = {
        "8 14\n",                    // no word separator
        "100 14 Hi\n",               // three digits
        "8 x Hi\n",                  // not a number
        "8 14 ABCDEFGHIJKLMNOPQ\n",  // seventeen characters
        "8 14 Hi!\n",                // not typable
    };
    for (const char* line : lines) EXPECT_NE(make(line), 0) << line;
}

}  // namespace
