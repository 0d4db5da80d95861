/*
 * Runs the archiver and returns its result as exit code.
 */
#include "tools/archiver/archiver.h"

int main() {
    return RunArchiver();
}
