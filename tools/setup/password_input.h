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
// is typed is not echoed, and a line feed follows the line; echo comes back
// afterwards, also when an exception or a signal (Ctrl+C) ends the reading.
// Throws SetupError when the input cannot be read or the line is too long.
std::optional<QString> readPasswordLine(const PasswordInput& in, const QString& prompt, QTextStream& promptOut);

}  // namespace lum::setup
