#include "password_input.h"

#include "facility_admin.h"

#include <cerrno>
#include <csignal>
#include <iterator>

#include <termios.h>
#include <unistd.h>

namespace lum::setup {
namespace {

// While echo is off: the signals that end the program (Ctrl+C, Ctrl+\, a
// kill, the terminal closed) give the terminal its echo back first; Ctrl+Z
// gives it back to the shell while the tool is stopped, and SIGCONT takes it
// away again.
constexpr int kHandledSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};

// What the handlers restore and set again, while an EchoOff lives.
int echoFd = -1;
termios echoSaved{};
termios echoQuiet{};
volatile sig_atomic_t echoIsOff = 0;

struct sigaction handlerFor(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    return action;
}

// The signal's own action, once echo is back: SA_RESETHAND has put the
// default action back, so the signal raised again ends (or stops) the
// program as it would have, as soon as this handler returns.
void restoreEchoAndRaise(int signal) {
    ::tcsetattr(echoFd, TCSANOW, &echoSaved);
    ::raise(signal);
}

// Going on after Ctrl+Z (fg), the password not yet typed: echo off again,
// and the next Ctrl+Z handled as the first.
void quietAgain(int) {
    if (!echoIsOff) return;
    ::tcsetattr(echoFd, TCSANOW, &echoQuiet);
    const struct sigaction stop = handlerFor(restoreEchoAndRaise, SA_RESETHAND);
    ::sigaction(SIGTSTP, &stop, nullptr);
}

QString errnoText() { return qt_error_string(errno); }

// Echo off on a terminal for its lifetime; line editing (ICANON) and the
// signal keys stay as they are.
class EchoOff {
public:
    explicit EchoOff(int fd) {
        if (::tcgetattr(fd, &echoSaved) != 0) {
            throw SetupError(QStringLiteral("端末の設定を読めません: %1").arg(errnoText()));
        }
        echoFd = fd;
        echoQuiet = echoSaved;
        echoQuiet.c_lflag &= ~tcflag_t(ECHO | ECHONL);
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
            const int signal = kHandledSignals[i];
            ::sigaction(signal, nullptr, &previous_[i]);
            // An ignored signal (nohup, a background job) stays ignored.
            if (previous_[i].sa_handler == SIG_IGN) continue;
            const struct sigaction action = signal == SIGCONT ? handlerFor(quietAgain, 0)
                                                              : handlerFor(restoreEchoAndRaise, SA_RESETHAND);
            ::sigaction(signal, &action, nullptr);
        }
        echoIsOff = 1;
        if (::tcsetattr(fd, TCSANOW, &echoQuiet) != 0) {
            const QString reason = errnoText();
            echoIsOff = 0;
            restoreHandlers();
            throw SetupError(QStringLiteral("端末の表示を止められません: %1").arg(reason));
        }
    }
    ~EchoOff() {
        echoIsOff = 0;  // first, so that a late SIGCONT does not take echo away again
        ::tcsetattr(echoFd, TCSANOW, &echoSaved);
        restoreHandlers();
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    void restoreHandlers() {
        for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) ::sigaction(kHandledSignals[i], &previous_[i], nullptr);
        echoFd = -1;
    }

    struct sigaction previous_[std::size(kHandledSignals)] {};
};

// One line, read a byte at a time so that nothing after it is taken from
// the input: the next password may be on the next line.
std::optional<QByteArray> readLine(int fd) {
    QByteArray line;
    bool anything = false;
    bool ended = false;
    while (!ended) {
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SetupError(QStringLiteral("標準入力を読めません: %1").arg(errnoText()));
        }
        if (n == 0) break;
        anything = true;
        ended = c == '\n';
        if (ended) break;
        if (line.size() >= kPasswordLineLimit) {
            throw SetupError(
                QStringLiteral("標準入力のパスワードの行が長すぎます（%1 バイトまで）。").arg(kPasswordLineLimit));
        }
        line.append(c);
    }
    if (!anything) return std::nullopt;
    if (ended && line.endsWith('\r')) line.chop(1);
    return line;
}

}  // namespace

PasswordInput PasswordInput::standardInput() { return {STDIN_FILENO, ::isatty(STDIN_FILENO) == 1}; }

std::optional<QString> readPasswordLine(const PasswordInput& in, const QString& prompt, QTextStream& promptOut) {
    if (in.fd < 0) return std::nullopt;
    std::optional<QByteArray> line;
    if (in.terminal) {
        const EchoOff quiet(in.fd);
        promptOut << prompt;
        promptOut.flush();
        // The typed line feed was not shown either: the next output starts
        // on a line of its own, an error message too.
        const auto newLine = [&] {
            promptOut << u'\n';
            promptOut.flush();
        };
        try {
            line = readLine(in.fd);
        } catch (...) {
            newLine();
            throw;
        }
        newLine();
    } else {
        line = readLine(in.fd);
    }
    if (!line) return std::nullopt;
    // As QCoreApplication decodes the arguments.
    return QString::fromLocal8Bit(*line);
}

}  // namespace lum::setup
