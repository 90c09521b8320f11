// The entries oddword prints, chosen by position 0 to 34. Each is a headword, sometimes a
// pronunciation, " - ", a part of speech and the definition: one to four lines of at most 71
// characters, every line ending in a line feed.
#pragma once

constexpr int definitioncount = 35;
extern const char* const definitiontable[definitioncount];
