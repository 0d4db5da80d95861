/*
 * Turns a scenario text into calls on the headless host and a list of work for the program. Clock,
 * key, event and fail lines act on the host as soon as they are read, while work and png lines are
 * only stored in the Scenario. Reading stops at the first bad line, and what the lines before it
 * did stays in force.
 */
#include "tests/e2e/scenario.h"

#include "platform/host/headless/headless.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

bool EventKindOf(const std::string& name, host::EventKind* kind) {
    static const struct {
        const char* name;
        host::EventKind kind;
    } kKinds[] = {{"activate", host::EventKind::Activate},
                  {"deactivate", host::EventKind::Deactivate},
                  {"expose", host::EventKind::Expose},
                  {"close", host::EventKind::Close}};
    for (const auto& k : kKinds) {
        if (name == k.name) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

bool ApplyLine(const std::string& line, Scenario* scenario) {
    std::istringstream in(line);
    std::string op;
    // A blank line fails the extraction, so op[0] is not looked at; spaces may stand before the
    // '#'.
    if (!(in >> op) || op[0] == '#') return true;
    if (op == "clock") {
        uint32_t ms;
        if (!(in >> ms)) return false;
        headless::SetClock(ms);
        return true;
    }
    if (op == "key") {
        uint32_t at;
        std::string name, dir;
        // A false from ScheduleKey makes the whole line unreadable, just as a wrong direction
        // does.
        return (in >> at >> name >> dir) && (dir == "down" || dir == "up") &&
               headless::ScheduleKey(at, name.c_str(), dir == "down");
    }
    if (op == "event") {
        uint32_t at;
        std::string name;
        host::EventKind kind;
        if (!(in >> at >> name) || !EventKindOf(name, &kind)) return false;
        headless::ScheduleEvent(at, kind);
        return true;
    }
    if (op == "fail") {
        std::string function;
        int count, after = 0;
        if (!(in >> function >> count)) return false;
        // Skipping blanks first tells a missing number from a bad one: "fail CreateDevice 2"
        // reaches the end and keeps after at 0, "fail CoCreateInstance 1 3" sets it to 3, and a
        // word in its place rejects the line.
        if (!(in >> std::ws).eof() && !(in >> after)) return false; // after is optional
        headless::FailNext(function.c_str(), count, after);
        return true;
    }
    if (op == "work") {
        Scenario::Work w;
        if (!(in >> w.tick >> w.ms)) return false;
        scenario->work.push_back(w);
        return true;
    }
    if (op == "png") {
        Scenario::Png p;
        if (!(in >> p.frame >> p.file)) return false;
        scenario->pngs.push_back(p);
        return true;
    }
    return false;
}

} // namespace

bool LoadScenario(const char* path, Scenario* scenario) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read the scenario %s\n", path);
        return false;
    }
    std::string line;
    // Blank and comment lines are counted too, so the number in the message matches the line in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!ApplyLine(line, scenario)) {
            std::fprintf(stderr, "%s:%d: cannot read: %s\n", path, number, line.c_str());
            return false;
        }
    }
    return true;
}
