/*
 * Checks the form of every entry in definitiontable, not its wording. The loop tests each entry by
 * itself and also gathers headwords, pronunciations and parts of speech, whose totals are checked
 * after it. A failed ASSERT ends the test before those totals, while a failed EXPECT lets the loop
 * go on.
 */
#include "oddword/definitions.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// The line feeds are dropped, and so is anything after the last one, which is why the test checks
// the final character separately.
std::vector<std::string> linesof(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Every entry: headword of one or two capitalised words, maybe a pronunciation, " - ", a part
// of speech, the definition; one to four lines of at most 71 characters, each ending in LF.
TEST(definitiontable, everyentryhasthedictionaryform) {
    // Group 1 is the headword, group 2 the optional pronunciation with its blank and brackets,
    // group 3 the part of speech.
    const std::regex opening(
        R"(^([A-Z][a-z]+(?: [A-Z][a-z]+)?)( \([A-Za-z-]+\))? - (n|v|adj)\. [A-Za-z"])");
    std::map<std::string, int> partsofspeech;
    std::set<std::string> headwords;
    int pronounced = 0;
    for (int i = 0; i < definitioncount; ++i) {
        ASSERT_NE(definitiontable[i], nullptr) << "entry " << i;
        const std::string text = definitiontable[i];
        SCOPED_TRACE(testing::Message() << "entry " << i << ":\n" << text);

        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, opening));
        EXPECT_TRUE(headwords.insert(m[1]).second) << "headword used twice: " << m[1];
        pronounced += m[2].matched;
        ++partsofspeech[m[3]];

        EXPECT_GE(text.size(), 53u);
        EXPECT_LE(text.size(), 228u);
        // back() needs a character to look at. The size check above does not stop the test.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        for (char c : text) {
            EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << "character code " << int(c);
            EXPECT_NE(c, '%');
        }
        const std::vector<std::string> lines = linesof(text);
        EXPECT_GE(lines.size(), 1u);
        EXPECT_LE(lines.size(), 4u);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            EXPECT_LE(lines[l].size(), 71u) << "line " << l << ": " << lines[l];
            // front() and back() below need a line that is not empty.
            ASSERT_FALSE(lines[l].empty()) << "empty line " << l;
            EXPECT_NE(lines[l].front(), ' ') << "line " << l << " starts with a blank";
            EXPECT_NE(lines[l].back(), ' ') << "line " << l << " ends with a blank";
        }
    }
    // operator[] gives 0 for a part of speech that never occurred.
    EXPECT_EQ(partsofspeech["adj"], 1);
    EXPECT_GE(partsofspeech["v"], 2);
    EXPECT_LE(partsofspeech["v"], 7);
    // 35 / 2 is 17 in integers, so at least 18 nouns are required.
    EXPECT_GT(partsofspeech["n"], definitioncount / 2) << "most entries are nouns";
    EXPECT_GE(pronounced, 2);
    EXPECT_LE(pronounced, 8);
}

}  // namespace
