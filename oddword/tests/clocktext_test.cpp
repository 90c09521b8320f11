/*
 * Checks the date and time formatters against tables of expected results, then the getters against
 * a scripted clock, and last the time getter against the host clock. Each formatting call gets a
 * new buffer full of a known byte, so the checks cover the returned address and what was left
 * alone as well as the text or bytes written. The scripted clock counts its reads in globals,
 * which its fixture sets back to zero before each of its tests.
 */
#include "oddword/clocktext.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>

#include "platform/clock/clock.h"

namespace {

// No text form contains this character. In the hex dumps it shows as 23.
constexpr char fill = '#';

// A buffer of 32 fill bytes; what a formatter writes can then be told from what it left.
struct buffer32 {
    // All 32 bytes start as fill, with no NUL among them, so a terminator found later was written
    // by the formatter.
    std::array<char, 32> bytes;
    buffer32() { bytes.fill(fill); }
    std::span<char> all() { return bytes; }
    // Narrows only the capacity the formatter is told. The array behind it keeps its 32 bytes, so
    // a write past n still lands in it and untouched() sees it.
    std::span<char> first(std::size_t n) { return std::span<char>(bytes).first(n); }
    bool untouched() const {
        for (char c : bytes)
            if (c != fill) return false;
        return true;
    }
    // The cast through uint8_t matters where char is signed: 0xA5 would otherwise widen to a
    // negative number and print as FFFFFFA5. Each part is two digits, a blank and the NUL, which
    // fills the four bytes exactly.
    std::string hex(std::size_t n) const {
        std::string s;
        char part[4];
        for (std::size_t i = 0; i < n; ++i) {
            std::snprintf(part, sizeof part, "%02X ", unsigned(std::uint8_t(bytes[i])));
            s += part;
        }
        return s;
    }
};

// A text result: the text and its NUL, the result on the NUL, nothing written after it.
void expecttext(const buffer32& b, const char* result, const std::string& expected) {
    // Has to stop here on null: the buffer may then hold no NUL, and building a string from it
    // would read past its end. ASSERT leaves only this helper, so the caller's loop goes on to its
    // next case.
    ASSERT_NE(result, nullptr) << "expected \"" << expected << "\"";
    EXPECT_EQ(std::string(b.bytes.data()), expected);
    EXPECT_EQ(result, b.bytes.data() + expected.size());
    // Needs expected.size() + 1 to stay below 32. The longest text in these tests has 18
    // characters, so the last index read is 19.
    EXPECT_EQ(b.bytes[expected.size() + 1], fill) << "written past the terminator";
}

// The members stand in the order of the table rows: type first, then the date, then the text.
struct datecase {
    std::int16_t type, year, month, day;
    const char* expected;
};

TEST(formatdatetext, texts) {
    const datecase cases[] = {
        {1, 1987, 1, 5, "870105"},
        {2, 1987, 1, 5, "87/01/05"},
        {3, 1987, 1, 5, "87-01-05"},
        {4, 1987, 1, 5, "JAN 5, 1987"},
        {5, 1987, 1, 5, "January 5, 1987"},
        {6, 1987, 1, 5, "05 JAN 87"},
        {7, 1987, 1, 5, "05 JAN 1987"},
        // Two-digit days, the last month.
        {4, 1999, 12, 31, "DEC 31, 1999"},
        {5, 1999, 12, 31, "December 31, 1999"},
        {6, 1999, 12, 31, "31 DEC 99"},
        {7, 1999, 12, 31, "31 DEC 1999"},
        // The longest date text: 18 characters.
        {5, 1987, 9, 30, "September 30, 1987"},
        // y is year - 1900, not year mod 100: three digits from 2000 on.
        {1, 2005, 1, 5, "1050105"},
        {2, 2005, 1, 5, "105/01/05"},
        {3, 2005, 1, 5, "105-01-05"},
        {6, 2005, 1, 5, "05 JAN 105"},
        {7, 2005, 1, 5, "05 JAN 2005"},
        {2, 1905, 3, 9, "05/03/09"},
        {4, 2026, 6, 1, "JUN 1, 2026"},
    };
    for (const datecase& c : cases) {
        // The rows share the same assertions, so this trace is what tells which row failed.
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << ", " << c.year << "-" << c.month << "-" << c.day);
        buffer32 b;
        expecttext(b, formatdatetext(b.all(), c.type, c.year, c.month, c.day), c.expected);
    }
}

TEST(formatdatetext, monthnames) {
    const char* fullnames[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
    for (std::int16_t month = 1; month <= 12; ++month) {
        SCOPED_TRACE(testing::Message() << "month " << month);
        std::string full = fullnames[month - 1];
        // The short name is derived from the full one, "September" giving "SEP", so one list
        // checks both tables: type 5 prints from fullmonths and type 7 from shortmonths.
        std::string upper = full.substr(0, 3);
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        buffer32 b;
        expecttext(b, formatdatetext(b.all(), 5, 1987, month, 5), full + " 5, 1987");
        buffer32 s;
        expecttext(s, formatdatetext(s.all(), 7, 1987, month, 5), "05 " + upper + " 1987");
    }
}

// The expected bytes are unsigned, so 0x87 and 0xA0 can be written as they are whatever the sign
// of char.
struct packedcase {
    std::int16_t year, month, day;
    std::array<std::uint8_t, 3> bytes;
};

// For 2000 the year field is 100, and 10 * 16 + 0 is 0xA0. For 2060 it is 160, and 16 * 16 + 0 is
// 256, whose low 8 bits are 0.
TEST(formatdatetext, packeddecimal) {
    const packedcase cases[] = {
        {1987, 1, 5, {0x87, 0x01, 0x05}},
        {1999, 12, 31, {0x99, 0x12, 0x31}},
        {1900, 10, 20, {0x00, 0x10, 0x20}},
        // y of 100 and more: the low 8 bits of tens * 16 + units.
        {2000, 2, 29, {0xA0, 0x02, 0x29}},
        {2005, 1, 5, {0xA5, 0x01, 0x05}},
        {2060, 7, 4, {0x00, 0x07, 0x04}},
    };
    for (const packedcase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        buffer32 b;
        char* result = formatdatetext(b.all(), 0, c.year, c.month, c.day);
        EXPECT_EQ(result, b.bytes.data() + 3);
        // Copied into an array of uint8_t so that the comparison is between unsigned bytes, like
        // those in the table.
        std::array<std::uint8_t, 3> got;
        std::memcpy(got.data(), b.bytes.data(), 3);
        EXPECT_EQ(got, c.bytes) << "bytes " << b.hex(4);
        EXPECT_EQ(b.bytes[3], fill) << "type 0 writes no terminator";
    }
}

// Each row gives all four time fields, even for types that print fewer. Type 5 ignores the seconds
// and hundredths.
struct timecase {
    std::int16_t type, hours, minutes, seconds, hundredths;
    const char* expected;
};

TEST(formattimetext, texts) {
    const timecase cases[] = {
        {1, 13, 45, 2, 17, "134502"},
        {2, 13, 45, 2, 17, "13:45:02"},
        {3, 13, 45, 2, 17, "13450217"},
        {4, 13, 45, 2, 17, "13:45:02.17"},
        {5, 13, 45, 2, 17, "13:45"},
        {6, 13, 45, 2, 17, "01:45:02 PM"},
        {7, 13, 45, 2, 17, "01:45 PM"},
        // The 12-hour clock: 0 is 12 AM, 12 is 12 PM.
        {7, 0, 5, 0, 0, "12:05 AM"},
        {7, 1, 5, 0, 0, "01:05 AM"},
        {7, 11, 5, 0, 0, "11:05 AM"},
        {7, 12, 5, 0, 0, "12:05 PM"},
        {7, 13, 5, 0, 0, "01:05 PM"},
        {7, 23, 5, 0, 0, "11:05 PM"},
        {6, 0, 0, 0, 0, "12:00:00 AM"},
        {6, 12, 0, 9, 0, "12:00:09 PM"},
        {6, 23, 59, 59, 99, "11:59:59 PM"},
        // The 24-hour types keep the hours as they are.
        {1, 0, 0, 0, 0, "000000"},
        {2, 23, 59, 59, 99, "23:59:59"},
        {3, 0, 7, 8, 9, "00070809"},
        {4, 0, 0, 0, 0, "00:00:00.00"},
        {4, 23, 59, 59, 99, "23:59:59.99"},
        {5, 0, 30, 0, 0, "00:30"},
        {5, 12, 30, 0, 0, "12:30"},
    };
    for (const timecase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.hours << ":" << c.minutes
                                        << ":" << c.seconds << "." << c.hundredths);
        buffer32 b;
        expecttext(b, formattimetext(b.all(), c.type, c.hours, c.minutes, c.seconds, c.hundredths),
                   c.expected);
    }
}

// Every field here is below 100, so the hex digits of each byte read as the decimal number: 59 is
// 0x59.
TEST(formattimetext, packeddecimal) {
    struct {
        std::int16_t hours, minutes, seconds, hundredths;
        std::array<std::uint8_t, 4> bytes;
    } const cases[] = {
        {13, 45, 2, 17, {0x13, 0x45, 0x02, 0x17}},
        {0, 0, 0, 0, {0x00, 0x00, 0x00, 0x00}},
        {23, 59, 59, 99, {0x23, 0x59, 0x59, 0x99}},
        {9, 10, 1, 90, {0x09, 0x10, 0x01, 0x90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hours << ":" << c.minutes << ":" << c.seconds << "." << c.hundredths);
        buffer32 b;
        char* result = formattimetext(b.all(), 0, c.hours, c.minutes, c.seconds, c.hundredths);
        EXPECT_EQ(result, b.bytes.data() + 4);
        std::array<std::uint8_t, 4> got;
        std::memcpy(got.data(), b.bytes.data(), 4);
        EXPECT_EQ(got, c.bytes) << "bytes " << b.hex(5);
        EXPECT_EQ(b.bytes[4], fill) << "type 0 writes no terminator";
    }
}

// Outside 0 to 7 nothing is written. A month with no name must not matter either: names are
// looked up only for the types that print them.
TEST(clocktext, unknowntypeleavesbuffer) {
    // The nearest values outside the range, 8 and -1, then some further off and both ends of the
    // 16-bit type.
    const std::int16_t types[] = {8, -1, 9, 100, SHRT_MIN, SHRT_MAX};
    const std::int16_t months[] = {1, 0, 13};
    for (std::int16_t type : types) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        // Months 0 and 13 would index just outside the name tables if the name were looked up
        // before the type is checked.
        for (std::int16_t month : months) {
            buffer32 b;
            EXPECT_EQ(formatdatetext(b.all(), type, 1987, month, 5), nullptr) << "month " << month;
            EXPECT_TRUE(b.untouched()) << b.hex(8);
        }
        // Outside the month loop, because a time has no month to vary.
        buffer32 t;
        EXPECT_EQ(formattimetext(t.all(), type, 13, 45, 2, 17), nullptr);
        EXPECT_TRUE(t.untouched()) << t.hex(8);
    }
}

// A form fits only whole: the text and its NUL, or all the packed bytes. Otherwise the result is
// null and not one byte is written.
TEST(clocktext, capacity) {
    // Date fields are year, month, day; time fields hours, minutes, seconds, hundredths.
    struct {
        const char* what;
        bool date;
        std::int16_t type;
        // A date row fills three of the four fields. The last is then zero and is not passed on.
        std::array<std::int16_t, 4> fields;
        // The smallest capacity that works, counting the NUL of a text: "September 30, 1987" has
        // 18 characters and needs 19.
        std::size_t needs;
    } const cases[] = {
        {"September 30, 1987", true, 5, {1987, 9, 30}, 19},
        {"05 JAN 1987", true, 7, {1987, 1, 5}, 12},
        {"105/01/05", true, 2, {2005, 1, 5}, 10},
        {"date packed", true, 0, {1987, 1, 5}, 3},
        {"13:45:02.17", false, 4, {13, 45, 2, 17}, 12},
        {"01:45:02 PM", false, 6, {13, 45, 2, 17}, 12},
        {"13:45", false, 5, {13, 45, 2, 17}, 6},
        {"time packed", false, 0, {13, 45, 2, 17}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& f = c.fields;
        auto format = [&](std::span<char> into) {
            return c.date ? formatdatetext(into, c.type, f[0], f[1], f[2])
                          : formattimetext(into, c.type, f[0], f[1], f[2], f[3]);
        };
        buffer32 fits;
        // Where the result must point: just past the last byte for packed forms, on the NUL for
        // texts, which is one less than the bytes needed.
        std::size_t length = c.type == 0 ? c.needs : c.needs - 1;
        EXPECT_EQ(format(fits.first(c.needs)), fits.bytes.data() + length);
        // With needs - 1 a text would fit without its NUL, which must still be refused. Capacity 0
        // is an empty span.
        for (std::size_t capacity : {c.needs - 1, std::size_t(1), std::size_t(0)}) {
            buffer32 b;
            EXPECT_EQ(format(b.first(capacity)), nullptr) << "capacity " << capacity;
            // Looks at all 32 bytes, beyond the capacity given too.
            EXPECT_TRUE(b.untouched()) << "capacity " << capacity << ": " << b.hex(c.needs);
        }
    }
}

// The getters: the clock read once per call, its fields passed straight on.
int datereads = 0;
int timereads = 0;
// 7 September 2005, with a year field of 105 and a month and day that need a leading zero. No date
// form prints the fourth value.
pc::dosdate scripteddate() {
    ++datereads;
    return pc::dosdate{2005, 9, 7, 3};
}
// Hour 0 keeps the 12-hour forms apart from the others: they must show 12 and AM where the rest
// show 00.
pc::dostime scriptedtime() {
    ++timereads;
    return pc::dostime{0, 5, 9, 42};
}

// The counters and the clock sources outlive a single test. SetUp therefore starts the counts at
// zero, and TearDown takes the scripted functions out again, since the host clock test must not
// read them.
struct scriptedclock : testing::Test {
    void SetUp() override {
        datereads = timereads = 0;
        pc::setdatesource(scripteddate);
        pc::settimesource(scriptedtime);
    }
    void TearDown() override {
        pc::setdatesource(nullptr);
        pc::settimesource(nullptr);
    }
};

// The running count is compared after every call, so a getter that read the clock twice, and could
// mix two moments in one text, would fail at that row.
TEST_F(scriptedclock, getdatetext) {
    const std::pair<std::int16_t, const char*> cases[] = {{1, "1050907"},
                                                          {2, "105/09/07"},
                                                          {5, "September 7, 2005"},
                                                          {6, "07 SEP 105"},
                                                          {7, "07 SEP 2005"}};
    int reads = 0;
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        buffer32 b;
        expecttext(b, getdatetext(b.all(), type), expected);
        EXPECT_EQ(datereads, ++reads);
    }
    buffer32 packed;
    EXPECT_EQ(getdatetext(packed.all(), 0), packed.bytes.data() + 3);
    // The year field 105 packs to A5. The final 23 is the fill byte, which shows that only three
    // bytes were written.
    EXPECT_EQ(packed.hex(4), "A5 09 07 23 ");
    buffer32 none;
    EXPECT_EQ(getdatetext(none.all(), 8), nullptr);
    EXPECT_TRUE(none.untouched());
    // Getting a date must not read the time source.
    EXPECT_EQ(timereads, 0);
}

TEST_F(scriptedclock, gettimetext) {
    const std::pair<std::int16_t, const char*> cases[] = {
        {3, "00050942"}, {4, "00:05:09.42"}, {6, "12:05:09 AM"}, {7, "12:05 AM"}};
    int reads = 0;
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        buffer32 b;
        expecttext(b, gettimetext(b.all(), type), expected);
        EXPECT_EQ(timereads, ++reads);
    }
    buffer32 packed;
    EXPECT_EQ(gettimetext(packed.all(), 0), packed.bytes.data() + 4);
    // Four packed bytes, then the fill byte 23 left in place.
    EXPECT_EQ(packed.hex(5), "00 05 09 42 23 ");
    EXPECT_EQ(datereads, 0);
}

// With the host clock: type 4 has its fixed shape of 11 characters.
TEST(gettimetext, hostclockshape) {
    buffer32 b;
    char* result = gettimetext(b.all(), 4);
    // Asserted, because the checks below index the text up to position 10.
    ASSERT_EQ(result, b.bytes.data() + 11);
    std::string text(b.bytes.data());
    ASSERT_EQ(text.size(), 11u) << text;
    // The digit positions, leaving out the separators at 2, 5 and 8. chooseentry takes the
    // hundredths from positions 9 and 10 of this same form, so a change of shape would break it.
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10})
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << text;
    EXPECT_EQ(text[2], ':');
    EXPECT_EQ(text[5], ':');
    EXPECT_EQ(text[8], '.');
    EXPECT_LE(std::stoi(text.substr(0, 2)), 23) << text;
}

}  // namespace
