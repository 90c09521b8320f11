// Test helpers for the text screen kit: a machine with a chosen adapter and mode, and the text
// screen as readable dumps.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/machine/machine.h"

// Resets the machine with the adapter, switches to mode (when it is not the start mode) and
// runs videosetup; the map is whatever videosetup chose.
void startkit(pc::adapter fitted, std::uint8_t mode);

// n cells of a row from col: their characters ('.' for codes outside 32..126), and their
// attributes as hex pairs "07 1E ...".
std::string celltext(int row, int col, int n);
std::string cellattrs(int row, int col, int n);

// Every cell a different mark: character 'A' + (row + col) % 26, attribute row + 1.
void markscreen();
std::uint8_t markchar(int row, int col);

// Rows first..last, each "text|attrs" over the whole row, one row a line.
std::string screenrows(int first, int last);

// Keys for the keyboard BIOS: single characters, or the names of keybyname separated by blanks.
void typekeys(const char* names);
