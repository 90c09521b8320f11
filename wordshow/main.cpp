// wordshow: words of "WORD.DAT" growing in colour, one after another. Arguments are ignored.
#include "platform/dos/programend.h"
#include "platform/power/power.h"
#include "wordshow/startgraphics.h"

int main()
{
    pc::poweron();
    pc::dosexit(wordshowmain(builtinimages));
}
