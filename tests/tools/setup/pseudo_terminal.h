#pragma once
// A pseudo-terminal for the tests of what the setup tool does on a terminal:
// the side the tool reads and writes as its terminal, and the side a person's
// keyboard and screen are on. The tool runs either on a thread of the test,
// or as a process of its own that leads its session on the terminal.
#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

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
    // The terminal side's echo, read from the keyboard side (on Linux both
    // read the terminal side's settings), so also once a process that had it
    // is gone.
    bool echoes() const {
        termios t{};
        EXPECT_EQ(::tcgetattr(keyboard_, &t), 0);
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
    // Runs program with args as a process of its own, as a login on a
    // terminal does: it leads a new session whose controlling terminal is
    // the terminal side, its standard input, output and error, with every
    // signal at its default action and no core files. The test's own handle
    // of the terminal side is closed, so the screen ends when the process
    // and whatever it started have closed theirs.
    pid_t spawn(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
        std::vector<std::string> strings{program.toStdString()};
        for (const QString& a : args) strings.push_back(a.toStdString());
        const std::size_t argCount = strings.size();
        for (const QString& e : env.toStringList()) strings.push_back(e.toStdString());
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::size_t i = 0; i < strings.size(); ++i) (i < argCount ? argv : envp).push_back(strings[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const char* name = ::ptsname(keyboard_);
        const std::string terminalName = name ? name : "";
        // Closed by the exec: until then the test keeps its handle of the
        // terminal side, so that the screen does not end before the process
        // has opened it.
        int started[2];
        EXPECT_EQ(::pipe2(started, O_CLOEXEC), 0);

        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only async-signal-safe calls until exec: the test has threads.
            ::close(keyboard_);
            ::close(terminal_);
            ::close(started[0]);
            if (::setsid() < 0) ::_exit(126);
            const int fd = ::open(terminalName.c_str(), O_RDWR);  // becomes the controlling terminal
            if (fd < 0) ::_exit(126);
            for (int standard = 0; standard <= 2; ++standard) ::dup2(fd, standard);
            if (fd > 2) ::close(fd);
            for (int signal = 1; signal < NSIG; ++signal) {
                if (signal != SIGKILL && signal != SIGSTOP) std::signal(signal, SIG_DFL);
            }
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        EXPECT_GT(pid, 0);
        ::close(started[1]);
        char none = 0;
        while (::read(started[0], &none, 1) < 0 && errno == EINTR) {
        }
        ::close(started[0]);
        closeTerminal();
        return pid;
    }
    void type(const QByteArray& keys) {
        EXPECT_EQ(::write(keyboard_, keys.constData(), size_t(keys.size())), keys.size());
    }
    // The screen up to and with `text` shown after what the last wait found;
    // false when the terminal closed before.
    bool waitFor(const QByteArray& text) {
        qsizetype at = -1;
        while ((at = screen_.indexOf(text, seen_)) < 0) {
            if (!readScreen()) return false;
        }
        seen_ = at + text.size();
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
    qsizetype seen_ = 0;
};

}  // namespace lum::test
