// A file checked as a word list the editor could have written: by its length, then record by
// record through the show's reader, which is left on the list it was reading.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/machine/machine.h"
#include "wordfile/listcheck.h"
#include "wordfile/tests/wordfiledirectory.h"

namespace {

using bytes = std::string;

// A record as the editor writes it; filler is what stands after the word's terminator.
bytes record(const std::string& word, const std::string& shadow, const std::string& foreground,
             char filler = ' ') {
    bytes field(16, filler);
    field.replace(0, word.size(), word);
    if (word.size() < 16) field[word.size()] = '\0';
    field += '\0';
    for (const std::string& color : {shadow, foreground})
        field += color.empty() ? bytes("\0 \0", 3) : color + bytes(3 - color.size(), '\0');
    return field;
}

const bytes end = "\x1A";

struct listcase {
    const char* name;
    bytes content;
    listfault fault;
    long record;
};

class listcheck : public wordfiledirectory {
protected:
    void SetUp() override {
        pc::resetmachine(pc::adapter::vga);
        wordfiledirectory::SetUp();
    }
};

TEST_F(listcheck, readsalistasthereaderdoes) {
    bytes damaged = record("Moon", "2", "10");
    damaged[20] = '\x89';  // a byte of a picture where the foreground colour stands
    bytes unterminated = record("Star", "7", "15");
    unterminated[16] = 'x';  // the word field's last byte is always its 00h
    const listcase cases[] = {
        {"no bytes at all", "", listfault::empty, 0},
        {"the end byte alone: a list of no words", end, listfault::empty, 0},
        {"a tail shorter than a record", "abc", listfault::partrecord, 0},
        {"one record and its end byte", record("Hi", "8", "14") + end, listfault::none, 0},
        {"records without the end byte", record("Hi", "8", "14") + record("Yo", "", ""),
         listfault::none, 0},
        {"a full word, an empty one, colours of a letter and a blank",
         record("Sixteen letters1", "", "") + record("", "a", " 7") + end, listfault::none, 0},
        {"punctuation, which typing never gives", record("Hi!", "1", "2") + end,
         listfault::nottyped, 1},
        {"erased characters left in the filler",
         record("Sun", "1", "14", 'q') + record("Full sixteen abc", "99", "0") + end,
         listfault::none, 0},
        {"one record and a line end", record("Hi", "8", "14") + "\r\n", listfault::partrecord, 0},
        {"one record and another byte where the end byte goes", record("Hi", "8", "14") + "\n",
         listfault::partrecord, 0},
        {"a picture's byte in the second record", record("Sun", "1", "14") + damaged + end,
         listfault::nottyped, 2},
        {"a word field run past its last byte", record("Sun", "1", "14") + unterminated + end,
         listfault::nottyped, 2},
    };
    for (const listcase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream("LOADED.DAT", std::ios::binary) << c.content;
        // The show's own list, open where it was, must be where it was afterwards.
        std::ofstream(wordfilename, std::ios::binary) << record("Show", "1", "2") + end;
        wordhandle = openwordfile();
        ASSERT_GE(wordhandle, 0);
        const std::int16_t showing = wordhandle;
        pc::dos_seek(showing, 5, pc::seek_set);

        long at = -1;
        EXPECT_EQ(checkwordlist("LOADED.DAT", at), c.fault);
        EXPECT_EQ(at, c.record);
        EXPECT_EQ(wordhandle, showing);
        EXPECT_EQ(pc::dos_seek(showing, 0, pc::seek_cur), 5);
        closewordfile();
    }
}

TEST_F(listcheck, amissingfilecannotberead) {
    long at = -1;
    EXPECT_EQ(checkwordlist("NONE.DAT", at), listfault::unreadable);
}

TEST(listsize, thelargestlistiswholerecordsandanendbytewithinadosfilepointer) {
    EXPECT_EQ(largestlist % wordrecordsize, 1);
    EXPECT_LE(largestlist, 0x7FFFFFFFLL);
    EXPECT_GT(largestlist + wordrecordsize, 0x7FFFFFFFLL);
    EXPECT_EQ(listsizefault(largestlist), listfault::none);
    EXPECT_EQ(listsizefault(largestlist + wordrecordsize - 1), listfault::toolarge);
    EXPECT_EQ(listsizefault(3LL << 30), listfault::toolarge);
    EXPECT_EQ(listsizefault(0), listfault::empty);
}

}  // namespace
