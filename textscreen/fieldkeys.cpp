/*
 * Decides by ranges of key codes which keys a field accepts.
 */
#include "textscreen/fieldkeys.h"

bool fieldtakes(std::int16_t key, std::int16_t mode) {
    if (mode == 0) return key >= 32 && key <= 127;
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') ||
           key == ' ';
}
