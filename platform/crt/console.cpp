/*
 * Switches the terminal out of line mode and echo for one blocking read, then restores the saved
 * settings.
 */
#include "platform/crt.h"

#include <termios.h>
#include <unistd.h>

namespace crt {

int _getch() {
    if (!::isatty(STDIN_FILENO)) return EOF;
    termios saved;
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return EOF;
    termios raw = saved;
    raw.c_lflag &= ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    // Unsigned, so byte 0xFF returns 255, not EOF.
    unsigned char key;
    ssize_t n = ::read(STDIN_FILENO, &key, 1);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return n == 1 ? key : EOF;
}

} // namespace crt
