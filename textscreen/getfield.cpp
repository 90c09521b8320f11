/*
 * Blanks the caller's buffer, then loops on readkey, storing and echoing each key that fieldtakes
 * accepts, until Enter, Esc or a full field ends the entry. The index i counts the characters kept
 * and also places the next cell.
 */
#include "textscreen/getfield.h"

#include <cstring>

#include "platform/machine/console.h"
#include "textscreen/fieldkeys.h"
#include "textscreen/readkey.h"

// Pre: the field fits its row. Nothing is ever stored past the buffer's own terminator.
std::int16_t getfield(char* buffer, std::int16_t column, std::int16_t row, std::int16_t mode) {
    const std::size_t n = std::strlen(buffer);
    std::memset(buffer, ' ', n);
    std::size_t i = 0;
    std::int16_t key = 0;
    while (key != key_enter && i < n) {
        pc::console_gotoxy(column + int(i), row);
        key = readkey();
        if (key == key_esc) return -1;
        if (fieldtakes(key, mode)) {
            buffer[i] = char(key);
            pc::console_gotoxy(column + int(i), row);
            pc::console_putch(char(key));
            ++i;
        } else if ((key == key_backspace || key == key_left) && i > 0) {
            --i;
            pc::console_gotoxy(column + int(i), row);
            pc::console_putch(' ');
        }
    }
    // Cuts off the remaining blanks; in a full field i equals n and the old terminator is
    // rewritten.
    buffer[i] = 0;
    return 0;
}
