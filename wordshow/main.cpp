// wordshow: words of "WORD.DAT" growing in colour, one after another. The arguments are the
// machine's settings, read at power-on; the program itself never sees them.
#include "platform/dos/programend.h"
#include "platform/power/power.h"
#include "wordshow/startgraphics.h"

int main(int argc, char** argv) {
    pc::poweron(argc, argv, "Shows the words of WORD.DAT growing in colour, one after another.");
    pc::dosexit(wordshowmain(builtinimages));
}
