#pragma once
// Passwords given as "-" (--password -, --login-password -) are read from
// standard input, so that they show neither in the process list nor in the
// shell history.
#include <QString>
#include <QTextStream>

#include <optional>

namespace lum::setup {

// Where such a password is read from.
struct PasswordInput {
    int fd = -1;  // -1: no input at all, as if it had ended at once
    bool terminal = false;

    // The process's standard input, and whether it is a terminal.
    static PasswordInput standardInput();
};

// Longer lines are refused rather than kept growing (a file without line
// ends given as input); every password the tool stores is far shorter.
inline constexpr int kPasswordLineLimit = 4096;

// One line of the input: its text without the line end ("\n" or "\r\n"),
// decoded as the command line is, so the same characters store the same
// password. Nothing when the input ends before a single byte (an empty line
// is an empty text). On a terminal the prompt goes to promptOut first, what
// was typed before it is dropped, what is typed is not echoed, and a line
// feed follows the line. Ctrl+Z gives the shell its echo back while the tool
// is stopped; when reading goes on (after fg, or at once where the tool
// cannot be stopped) echo is off again and the prompt shown again, the
// terminal having dropped the line typed so far. Echo comes back afterwards,
// also when an exception or any signal that ends a process ends the reading;
// only SIGKILL leaves it off.
// Throws SetupError when the input cannot be read or the line is too long.
std::optional<QString> readPasswordLine(const PasswordInput& in, const QString& prompt, QTextStream& promptOut);

}  // namespace lum::setup
