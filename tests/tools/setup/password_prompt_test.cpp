// lumorind-setup's prompt for `--password -` as a person meets it: the tool
// as a process of its own on a terminal, stopped with Ctrl+Z where it can be
// and where it cannot, and ended by signals. What is typed is never shown,
// and the terminal has its echo back whatever ended the tool.
#include "app/dbseting.h"
#include "platform/settings/settings_key.h"
#include "tools/setup/pseudo_terminal.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

namespace {

using lum::test::PseudoTerminal;

const QByteArray kPrompt = QStringLiteral("データベースのパスワード: ").toUtf8();
const QString kTool = QStringLiteral(LUMORIND_BUILD_DIR "/src/lumorind-setup");

int waitForExit(pid_t pid) {
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return status;
}

class PasswordPrompt : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override { lum::SettingsKey::setRootFolder(QString()); }

    QString configDir() const { return dir_.filePath(QStringLiteral("config")); }
    // init of a SQLite database, its password from the terminal.
    QStringList initArgs() const {
        return {QStringLiteral("init"), QStringLiteral("--connection"),
                QStringLiteral("Provider=SQLite;Data Source=") + dir_.filePath(QStringLiteral("facility.db")),
                QStringLiteral("--password"), QStringLiteral("-")};
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUMORIND_CONFIG_DIR"), configDir());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }
    // The password init stored in the connection settings.
    QString storedPassword() const {
        lum::SettingsKey::setRootFolder(configDir());
        TDBSeting seting;
        EXPECT_TRUE(seting.ReadRegistry().isEmpty());
        EXPECT_TRUE(seting.Found);
        return seting.GetPassword();
    }

    QTemporaryDir dir_;
};

// As under `ssh -t host lumorind-setup …` or a container's `exec -it`: the
// tool leads its own session, so Ctrl+Z cannot stop it (the kernel drops the
// stop of an orphaned process group). The line typed before Ctrl+Z is gone
// with it, the prompt comes again, and what is typed next is not shown and
// is the password.
TEST_F(PasswordPrompt, CtrlZWhereTheToolCannotBeStoppedShowsNothingAfterwards) {
    PseudoTerminal pty;
    if (!pty.isOpen()) GTEST_SKIP() << "no pseudo-terminal here";
    const pid_t tool = pty.spawn(kTool, initArgs(), environment());
    ASSERT_TRUE(pty.waitFor(kPrompt)) << pty.screen().toStdString();
    EXPECT_FALSE(pty.echoes());
    pty.type("dropped\x1a");
    ASSERT_TRUE(pty.waitFor("\r\n" + kPrompt)) << "the prompt again, on a line of its own: "
                                               << pty.screen().toStdString();
    EXPECT_FALSE(pty.echoes());
    pty.type("s3cret\r");
    const QByteArray screen = pty.closeAndRest();
    const int status = waitForExit(tool);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << screen.toStdString();
    EXPECT_FALSE(screen.contains("s3cret")) << screen.toStdString();
    EXPECT_FALSE(screen.contains("dropped")) << screen.toStdString();
    EXPECT_TRUE(pty.echoes());
    EXPECT_EQ(storedPassword(), QStringLiteral("s3cret"));
}

// Under a shell with job control: Ctrl+Z stops the tool and gives the shell
// its terminal back; after fg echo is off again and the prompt is back.
TEST_F(PasswordPrompt, StoppedUnderAShellAndBroughtBackWithFgShowsNothing) {
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (bash.isEmpty()) GTEST_SKIP() << "no bash here";
    PseudoTerminal pty;
    if (!pty.isOpen()) GTEST_SKIP() << "no pseudo-terminal here";
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("PS1"), QStringLiteral("shell> "));
    env.insert(QStringLiteral("TERM"), QStringLiteral("dumb"));
    env.insert(QStringLiteral("HISTFILE"), QStringLiteral("/dev/null"));
    const pid_t shell = pty.spawn(bash, {QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("-i")}, env);
    ASSERT_TRUE(pty.waitFor("shell> ")) << pty.screen().toStdString();
    QString command = kTool;
    for (const QString& a : initArgs()) command += QStringLiteral(" '") + a + u'\'';
    pty.type(command.toUtf8() + "\r");
    ASSERT_TRUE(pty.waitFor(kPrompt)) << pty.screen().toStdString();
    pty.type("\x1a");
    ASSERT_TRUE(pty.waitFor("Stopped")) << pty.screen().toStdString();
    ASSERT_TRUE(pty.waitFor("shell> ")) << pty.screen().toStdString();
    pty.type("fg\r");
    ASSERT_TRUE(pty.waitFor(kPrompt)) << "the prompt again after fg: " << pty.screen().toStdString();
    EXPECT_FALSE(pty.echoes());
    pty.type("s3cret\r");
    ASSERT_TRUE(pty.waitFor("shell> ")) << pty.screen().toStdString();
    pty.type("exit\r");
    const QByteArray screen = pty.closeAndRest();
    const int status = waitForExit(shell);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_FALSE(screen.contains("s3cret")) << screen.toStdString();
    EXPECT_EQ(storedPassword(), QStringLiteral("s3cret"));
}

// Every signal that ends a process gives the terminal its echo back first,
// then ends the tool as that signal does; from the keyboard or by kill.
TEST_F(PasswordPrompt, ASignalThatEndsTheToolGivesEchoBack) {
    struct SignalCase {
        int signal;
        QByteArray key;  // typed, else sent with kill
    };
    const SignalCase cases[] = {
        {SIGINT, "\x03"},  {SIGQUIT, "\x1c"}, {SIGTERM, {}},   {SIGHUP, {}},      {SIGUSR1, {}},
        {SIGUSR2, {}},     {SIGALRM, {}},     {SIGPIPE, {}},   {SIGVTALRM, {}},   {SIGPROF, {}},
        {SIGXCPU, {}},     {SIGXFSZ, {}},     {SIGIO, {}},     {SIGABRT, {}},     {SIGSEGV, {}},
        {SIGRTMIN, {}},    {SIGRTMAX, {}},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(::strsignal(c.signal));
        PseudoTerminal pty;
        if (!pty.isOpen()) GTEST_SKIP() << "no pseudo-terminal here";
        const pid_t tool = pty.spawn(kTool, initArgs(), environment());
        ASSERT_TRUE(pty.waitFor(kPrompt)) << pty.screen().toStdString();
        ASSERT_FALSE(pty.echoes());
        if (c.key.isEmpty()) {
            ASSERT_EQ(::kill(tool, c.signal), 0);
        } else {
            pty.type(c.key);
        }
        pty.closeAndRest();
        const int status = waitForExit(tool);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_TRUE(pty.echoes());
    }
}

}  // namespace
