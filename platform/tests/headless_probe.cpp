// A tiny program on the virtual PC for the headless tests: reports its machine, then reads
// keys. "poll": six rounds of test-then-read; then (and always) blocking reads until the
// front-end ends the program.
#include <cstdio>
#include <cstring>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/power.h"
#include "platform/videobios.h"

int main(int argc, char** argv) {
    pc::poweron();
    const pc::machinestate& m = pc::machine();
    std::printf("%s mode %d paced %d record %s\n", pc::info(m.fitted).name, pc::bios_getvideomode(), m.paced,
                m.recordto != nullptr ? m.recordto : "-");
    if (argc > 1 && std::strcmp(argv[1], "poll") == 0) {
        for (int i = 0; i < 6; ++i) {
            if (pc::dos_keywaiting()) {
                std::printf("%04X\n", pc::bios_readkey());
            } else {
                std::printf("none\n");
            }
        }
    }
    for (;;) std::printf("%04X\n", pc::bios_readkey());
}
