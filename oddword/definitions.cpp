/*
 * Holds the dictionary entries as constant strings in a table indexed by entry number. chooseentry
 * derives an index from the clock's hundredths, and writeentry follows the pointer found there and
 * prints characters up to the terminating NUL. The line breaks are therefore part of the data:
 * nothing on the way to standard output wraps, indents or adds a line feed. The table is never
 * modified, and the header included here gives it external linkage, which a const array at
 * namespace scope would otherwise lack.
 */
#include "oddword/definitions.h"

// Adjacent literals join into one string, so the commas alone separate entries. Leave one out
// after entry 3 and entries 3 and 4 become one, the later ones move down a place and slot 34 is
// filled with a null pointer, which writeentry would dereference; it still compiles, as a
// fixed-size array may have too few initialisers. One entry too many does not compile. To add or
// remove an entry, change definitioncount as well: chooseentry takes its upper limit and its
// fallback modulus from it. The numbers in the comments are the indexes and have to be kept in
// step by hand.
const char* const definitiontable[definitioncount] = {
    // 0
    "Refrigazing (ree-FRIJ-uh-zing) - n. Opening the refrigerator for the\n"
    "fourth time in an hour, in case something new has grown in there since\n"
    "the third.\n",
    // 1
    "Escalump - n. A person who steps off an escalator and stops dead to\n"
    "decide where to go next, while the stairs go on delivering everyone\n"
    "else into his back.\n",
    // 2
    "Blisterlock - n. The state of a new pair of scissors sealed in a\n"
    "plastic pack that can only be opened with scissors.\n",
    // 3
    "Crumbulation - n. The layer of old breakfasts found under the keys of\n"
    "any keyboard more than a week old, enough to feed a small bird through\n"
    "the winter.\n",
    // 4
    "Tapeskate - v. To run a thumbnail round and round a roll of sticky tape\n"
    "in search of the end that was right there a moment ago.\n",
    // 5
    "Jogligation (jog-lih-GAY-shun) - n. The little trot a stranger is\n"
    "forced into because someone is holding a door open for him from thirty\n"
    "feet away.\n",
    // 6
    "Placebo Button - n. Any button, such as the one marked CLOSE DOOR in a\n"
    "lift, fitted only so that there is something to press while waiting.\n",
    // 7
    "Almostware - n. A program whose progress bar races to nearly done and\n"
    "then rests there for the remainder of the afternoon.\n",
    // 8
    "Shutterlid - n. The one person in every group photograph whose eyes\n"
    "close at the exact moment the picture is taken, every time, and who\n"
    "swears it was not on purpose.\n",
    // 9
    "Lanefall - n. The moment you move to the faster queue at the checkout\n"
    "and it stops dead, while the one you left begins to race.\n",
    // 10
    "Soupography - n. The twelve screens of a cook's childhood memories that\n"
    "stand between the reader and the list of ingredients.\n",
    // 11
    "Inkhibition (ink-hih-BISH-un) - n. The refusal of a pen that scribbled\n"
    "happily on scrap paper to write a single letter on the form that\n"
    "matters.\n",
    // 12
    "Drawer Archaeology - n. The study of the kitchen drawer that holds\n"
    "rubber bands, dead batteries, one chopstick, a birthday candle and a\n"
    "key to nothing at all.\n",
    // 13
    "Introblivion - n. The state in which a name you were told four seconds\n"
    "ago has already left the building.\n",
    // 14
    "Chewstion - n. A waiter's question, timed to arrive with a full mouth.\n",
    // 15
    "Nukleus - n. The frozen core left in the middle of any dish that the\n"
    "microwave oven has declared done.\n",
    // 16
    "Timeblind - adj. Having just looked at the clock on one's telephone and\n"
    "still not knowing what time it is.\n",
    // 17
    "Passwordle - n. The guessing game played against a login page that\n"
    "refuses each new password for a different reason it did not mention\n"
    "before.\n",
    // 18
    "Tablelurch - n. The jolt of a cafe table whose one short leg is\n"
    "discovered only after the coffee has been poured.\n",
    // 19
    "Overheft - v. To brace yourself for a heavy box that turns out to be\n"
    "empty, and very nearly throw it over your shoulder.\n",
    // 20
    "Glue Ghost - n. The grey shadow of a price sticker that stays on a new\n"
    "mug through every wash for the rest of its life.\n",
    // 21
    "Mutelogue - n. A long and passionate speech delivered to a video\n"
    "meeting with the microphone switched off, ended by eleven people saying\n"
    "\"You're on mute.\"\n",
    // 22
    "Bus Bait - n. Giving up on a late bus and setting off on foot, which is\n"
    "the only known way to make it arrive. It then passes you at the next\n"
    "stop.\n",
    // 23
    "Remotion - n. The shaking, tapping and slapping of a remote control\n"
    "whose batteries, everyone agrees, are merely tired.\n",
    // 24
    "Farewalk - n. The walk in the same direction, in silence, with someone\n"
    "you have just said a warm and final goodbye to.\n",
    // 25
    "Chargle - v. To hold a charging cable at the one angle at which the\n"
    "telephone agrees to charge, then try to put it down without moving it.\n",
    // 26
    "Rebuttonist - n. A person who presses the lift button that is already\n"
    "lit, in case it works better when pressed by someone important.\n",
    // 27
    "Umbrellapse (UM-bruh-laps) - n. The way rain stops the moment an\n"
    "umbrella is opened and begins again as soon as it is folded.\n",
    // 28
    "Agreeflex - n. The reflex that ticks the box marked I HAVE READ THE\n"
    "TERMS faster than the eye can find the first line of them.\n",
    // 29
    "Staplessness - n. The condition of every stapler in an office at the\n"
    "moment a document actually needs stapling.\n",
    // 30
    "Rubbinate - v. To rub the top of a thin produce bag between finger and\n"
    "thumb for a full minute in the belief that it has an opening.\n",
    // 31
    "Lockback - n. The trip home, halfway to work, to check a front door\n"
    "that was locked all along, as it was yesterday.\n",
    // 32
    "Pocket Macrame - n. The elaborate knots that earphone cords tie\n"
    "themselves into when left alone in a pocket for more than a minute.\n",
    // 33
    "Dilutionist - n. One who adds a little water to the empty shampoo\n"
    "bottle every morning for a month rather than buy another.\n",
    // 34
    "Shrinkwriting - n. Handwriting that grows smaller and smaller as it\n"
    "nears the edge of a box on a form that was drawn too short for your\n"
    "name.\n",
};
