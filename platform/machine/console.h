// The console of the run-time environment: clear screen, cursor placement and character
// output, in the console's text attribute (taken at start from the cell under the cursor,
// blink bit cleared).
#pragma once
#include <cstdint>

namespace pc {

void console_start();  // take the console attribute from the cell under the cursor
void console_clear();  // every cell blank in the console attribute, cursor to the top left
void console_gotoxy(int col, int row);  // 1-based; outside the screen the cursor stays
void console_putch(char c);             // into the cell under the cursor, cursor one cell on
std::uint8_t console_attribute();

}  // namespace pc
