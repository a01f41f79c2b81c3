#include "password_input.h"

#include "facility_admin.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <utility>
#include <vector>

#include <pthread.h>
#include <termios.h>
#include <unistd.h>

namespace lum::setup {
namespace {

// Every signal whose default action ends the process (signal(7): "Term" and
// "Core"), the real-time ones included: each gives the terminal its echo back
// first. SIGKILL cannot be caught, so after a kill -9 echo stays off (as
// everything else of the process stays unfinished); SIGSTOP cannot be caught
// either, and SIGCONT sets echo off again after it.
std::vector<int> endingSignals() {
    std::vector<int> ending = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
                               SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,  SIGXFSZ};
#ifdef SIGSTKFLT
    ending.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    ending.push_back(SIGPWR);
#endif
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) ending.push_back(realTime);
    return ending;
}

// Why the prompt is shown again once reading goes on after Ctrl+Z: the
// terminal discarded the line typed so far with the signal.
enum PromptAgain : sig_atomic_t {
    NoPromptAgain = 0,
    PromptOnNewLine = 1,   // never stopped: the cursor is still on the prompt's line
    PromptAfterShell = 2,  // stopped and resumed: the shell's lines ended with a line feed
};

// What the handlers restore and set again, while a QuietTerminal lives. The
// handlers call only async-signal-safe functions (tcgetpgrp, getpgrp,
// tcsetattr, sigaction, pthread_sigmask, raise).
int echoFd = -1;
termios echoSaved{};
termios echoQuiet{};
volatile sig_atomic_t echoIsOff = 0;
volatile sig_atomic_t promptAgain = NoPromptAgain;

// Whether the terminal is this process's to set now. From the background
// tcsetattr would stop the process (SIGTTOU) instead of ending or resuming
// it, and there the shell has the terminal in its own state anyway. A
// terminal that is not the controlling one has no foreground (ENOTTY).
bool mayTouchTerminal() {
    const pid_t foreground = ::tcgetpgrp(echoFd);
    return foreground < 0 || foreground == ::getpgrp();
}

void restoreEcho() {
    if (echoIsOff && mayTouchTerminal()) ::tcsetattr(echoFd, TCSANOW, &echoSaved);
}

// Echo off, and whatever was typed before dropped: the line starts when its
// prompt is shown.
bool setQuiet() { return ::tcsetattr(echoFd, TCSAFLUSH, &echoQuiet) == 0; }

// Reading goes on after a stop or an ignored Ctrl+Z: echo off again, and the
// prompt shown again by the reading loop.
void quietAgain(PromptAgain why) {
    if (!echoIsOff || !mayTouchTerminal()) return;
    setQuiet();
    if (promptAgain != PromptAfterShell) promptAgain = why;
}

struct sigaction handlerFor(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    return action;
}

// A signal that ends the program: echo back, then the signal's own action.
// SA_RESETHAND has put the default action back, so the signal raised again
// ends the program as it would have, at the latest when this handler returns.
void restoreEchoAndRaise(int signal) {
    restoreEcho();
    ::raise(signal);
}

// Ctrl+Z: echo back for the shell while the tool is stopped, and off again
// once raise() returns. It returns after SIGCONT, or at once where the kernel
// discards the stop: in an orphaned process group, as when the tool leads its
// own session (ssh -t, a container's exec -it). Echo must not stay on there.
void stopQuietly(int) {
    const int savedErrno = errno;
    restoreEcho();
    struct sigaction ours {};
    const struct sigaction byDefault = handlerFor(SIG_DFL, 0);
    ::sigaction(SIGTSTP, &byDefault, &ours);
    sigset_t stop;
    sigset_t before;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    // Unblocked, so that the stop happens inside raise() and not only after
    // this handler has returned.
    ::pthread_sigmask(SIG_UNBLOCK, &stop, &before);
    ::raise(SIGTSTP);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
    quietAgain(PromptOnNewLine);  // after a real stop, SIGCONT has asked for the prompt already
    errno = savedErrno;
}

// Going on after any stop (fg after Ctrl+Z, kill -STOP and -CONT): the shell
// set the terminal to its own state meanwhile.
void resumeQuietly(int) {
    const int savedErrno = errno;
    quietAgain(PromptAfterShell);
    errno = savedErrno;
}

QString errnoText() { return qt_error_string(errno); }

// Echo off on a terminal for its lifetime; line editing (ICANON) and the
// signal keys stay as they are. The terminal's own state comes back when it
// ends, on a normal return or an exception, and on every signal that ends
// the program.
class QuietTerminal {
public:
    explicit QuietTerminal(int fd) {
        if (::tcgetattr(fd, &echoSaved) != 0) {
            throw SetupError(QStringLiteral("端末の設定を読めません: %1").arg(errnoText()));
        }
        echoFd = fd;
        echoQuiet = echoSaved;
        echoQuiet.c_lflag &= ~tcflag_t(ECHO | ECHONL);
        promptAgain = NoPromptAgain;
        take(SIGTSTP, handlerFor(stopQuietly, 0));
        take(SIGCONT, handlerFor(resumeQuietly, 0));
        for (const int signal : endingSignals()) take(signal, handlerFor(restoreEchoAndRaise, SA_RESETHAND));
        echoIsOff = 1;
        if (!setQuiet()) {
            const QString reason = errnoText();
            echoIsOff = 0;
            restoreHandlers();
            throw SetupError(QStringLiteral("端末の表示を止められません: %1").arg(reason));
        }
    }
    ~QuietTerminal() {
        echoIsOff = 0;  // first, so that a late SIGCONT does not take echo away again
        ::tcsetattr(echoFd, TCSANOW, &echoSaved);
        restoreHandlers();
    }
    QuietTerminal(const QuietTerminal&) = delete;
    QuietTerminal& operator=(const QuietTerminal&) = delete;

    // Whether a stop or Ctrl+Z asked for the prompt again since last asked.
    static PromptAgain takePromptAgain() {
        const auto why = PromptAgain(promptAgain);
        promptAgain = NoPromptAgain;
        return why;
    }

private:
    // Without SA_RESTART: a read that Ctrl+Z or SIGCONT interrupted returns,
    // so that the prompt can be shown again.
    void take(int signal, const struct sigaction& action) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        // An ignored signal (nohup, a background job) stays ignored.
        if (previous.sa_handler == SIG_IGN) return;
        ::sigaction(signal, &action, nullptr);
        previous_.emplace_back(signal, previous);
    }
    void restoreHandlers() {
        for (const auto& [signal, action] : previous_) ::sigaction(signal, &action, nullptr);
        previous_.clear();
        echoFd = -1;
    }

    std::vector<std::pair<int, struct sigaction>> previous_;
};

// One line, read a byte at a time so that nothing after it is taken from
// the input: the next password may be on the next line. beforeRead runs
// before each read, a read a signal interrupted included.
std::optional<QByteArray> readLine(int fd, const std::function<void(bool started)>& beforeRead = {}) {
    QByteArray line;
    bool anything = false;
    bool ended = false;
    while (!ended) {
        if (beforeRead) beforeRead(anything);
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
        const QuietTerminal quiet(in.fd);
        const auto show = [&](const QString& text) {
            promptOut << text;
            promptOut.flush();
        };
        show(prompt);
        // After Ctrl+Z the line starts again, the prompt with it; once part
        // of a whole line has been taken, the rest of it is the password.
        const auto showPromptAgain = [&](bool started) {
            const PromptAgain why = QuietTerminal::takePromptAgain();
            if (started || why == NoPromptAgain) return;
            show(why == PromptOnNewLine ? QStringLiteral("\n") + prompt : prompt);
        };
        // The typed line feed was not shown either: the next output starts
        // on a line of its own, an error message too.
        try {
            line = readLine(in.fd, showPromptAgain);
        } catch (...) {
            show(QStringLiteral("\n"));
            throw;
        }
        show(QStringLiteral("\n"));
    } else {
        line = readLine(in.fd);
    }
    if (!line) return std::nullopt;
    // As QCoreApplication decodes the arguments.
    return QString::fromLocal8Bit(*line);
}

}  // namespace lum::setup
