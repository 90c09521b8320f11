#pragma once

// The word show: every word of wordhandle growing out of its trail, page after page, until
// ESC or the command keys screen says stop. Returns at once without "WORD.DAT".
void showwords();
