#pragma once
// A pseudo-terminal for the tests of what the setup tool does on a terminal:
// the side the tool reads and writes as its terminal, and the side a person's
// keyboard and screen are on.
#include <QByteArray>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

namespace lum::test {

class PseudoTerminal {
public:
    PseudoTerminal() {
        keyboard_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (keyboard_ < 0 || ::grantpt(keyboard_) != 0 || ::unlockpt(keyboard_) != 0) return;
        terminal_ = ::open(::ptsname(keyboard_), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        closeTerminal();
        if (keyboard_ >= 0) ::close(keyboard_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return terminal_ >= 0; }
    int terminal() const { return terminal_; }
    bool echoes() const {
        termios t{};
        EXPECT_EQ(::tcgetattr(terminal_, &t), 0);
        return (t.c_lflag & ECHO) != 0;
    }
    // Runs program(stream) on a thread of its own, the stream writing to the
    // terminal as stderr does when the tool runs in one. Join it once typed.
    template <class Program>
    std::thread start(Program program) {
        return std::thread([this, program] {
            QFile screen;
            EXPECT_TRUE(screen.open(terminal_, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle));
            QTextStream stream(&screen);
            program(stream);
            stream.flush();
        });
    }
    void type(const QByteArray& keys) {
        EXPECT_EQ(::write(keyboard_, keys.constData(), size_t(keys.size())), keys.size());
    }
    // The screen up to and with `text`; false when the terminal closed before.
    bool waitFor(const QByteArray& text) {
        while (!screen_.endsWith(text)) {
            if (!readScreen()) return false;
        }
        return true;
    }
    // Everything shown until the terminal side closed.
    QByteArray closeAndRest() {
        closeTerminal();
        while (readScreen()) {
        }
        return screen_;
    }
    QByteArray screen() const { return screen_; }

private:
    bool readScreen() {
        char buffer[256];
        const ssize_t n = ::read(keyboard_, buffer, sizeof buffer);
        if (n <= 0) return false;  // EIO once the terminal side is closed
        screen_.append(buffer, n);
        return true;
    }
    void closeTerminal() {
        if (terminal_ >= 0) ::close(terminal_);
        terminal_ = -1;
    }

    int keyboard_ = -1;
    int terminal_ = -1;
    QByteArray screen_;
};

}  // namespace lum::test
