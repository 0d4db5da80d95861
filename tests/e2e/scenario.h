// A scenario for the headless program: one instruction per line, times in milliseconds of the virtual clock.
//
//   clock <ms>                        start value of the clock
//   key <ms> <name> down|up           a key event (names of the host's key table: Z, X, Up, LeftCtrl, ...)
//   event <ms> activate|deactivate|expose|close
//   fail <function> <count> [<after>] the next count calls of a platform function fail, after that many pass
//   work <tick> <ms>                  the tick numbered <tick> (from 1) takes <ms> of clock time
//   png <frame> <file>                saves the presented frame numbered <frame> (from 1) as PNG
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Scenario {
    struct Work {
        int tick;
        uint32_t ms;
    };
    struct Png {
        int frame;
        std::string file;
    };
    std::vector<Work> work;
    std::vector<Png> pngs;
};

// Applies the clock, events and faults to the headless host and returns what the program itself must do;
// false (with a message on stderr) when a line cannot be read.
bool LoadScenario(const char* path, Scenario* scenario);
