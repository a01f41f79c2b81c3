// Reading a password given as "-": one line from a pipe, and from a
// terminal with a prompt and without echo.
#include "password_input.h"

#include "facility_admin.h"
#include "tools/setup/piped_input.h"
#include "tools/setup/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include <poll.h>

using lum::setup::PasswordInput;
using lum::setup::readPasswordLine;
using lum::test::PipedInput;
using lum::test::PseudoTerminal;

namespace {

const QString kPrompt = QStringLiteral("パスワード: ");

// What comes in (from a pipe, or typed on a terminal) and the line read.
struct LineCase {
    QByteArray input;
    std::optional<QString> line;
};

struct Read {
    std::optional<QString> line;
    QString shown;  // what went to the prompt's stream
};

Read readFrom(const PasswordInput& in) {
    QString shown;
    QTextStream promptOut(&shown);
    Read r{readPasswordLine(in, kPrompt, promptOut), {}};
    promptOut.flush();
    r.shown = shown;
    return r;
}

}  // namespace

TEST(PasswordLine, FromAPipeOneLineWithoutItsLineEndAndNoPrompt) {
    const LineCase cases[] = {
        {"s3cret\n", QStringLiteral("s3cret")},
        {"s3cret\r\n", QStringLiteral("s3cret")},
        {"s3cret", QStringLiteral("s3cret")},  // the last line without a line end
        {"\n", QString()},
        {"\r\n", QString()},
        {"", std::nullopt},  // no line at all
        {" pa'ss \"パス\"　ワード \n", QStringLiteral(" pa'ss \"パス\"　ワード ")},
        {"a\rb\r\r\n", QStringLiteral("a\rb\r")},  // only the line end goes
        {QByteArray(lum::setup::kPasswordLineLimit, 'x') + "\n", QString(lum::setup::kPasswordLineLimit, u'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.left(40).toStdString());
        PipedInput pipe(c.input);
        const Read r = readFrom(pipe.input());
        EXPECT_EQ(r.line, c.line);
        EXPECT_TRUE(r.shown.isEmpty()) << r.shown.toStdString();
    }
}

TEST(PasswordLine, TakesNothingAfterItsLine) {
    PipedInput pipe("first\r\nsecond\nthird");
    EXPECT_EQ(readFrom(pipe.input()).line, QStringLiteral("first"));
    EXPECT_EQ(readFrom(pipe.input()).line, QStringLiteral("second"));
    EXPECT_EQ(pipe.rest(), "third");
}

TEST(PasswordLine, RefusesALineLongerThanAnyPasswordAndAMissingInputReadsNothing) {
    PipedInput pipe(QByteArray(lum::setup::kPasswordLineLimit + 1, 'x') + "\n");
    EXPECT_THROW(readFrom(pipe.input()), lum::setup::SetupError);
    EXPECT_EQ(readFrom(PasswordInput{}).line, std::nullopt);
}

// The terminal road: the prompt is shown, the typed characters are not, a line
// feed follows, and echo is back afterwards. The keys are typed once the
// prompt is on the screen, as a person does.
TEST(PasswordLine, OnATerminalPromptsAndDoesNotEchoWhatIsTyped) {
    const LineCase cases[] = {
        {"s3cret\n", QStringLiteral("s3cret")},
        {"s3cret\r", QStringLiteral("s3cret")},  // Enter as the terminal sends it
        {"\xE3\x83\x91\xE3\x82\xB9\n", QStringLiteral("パス")},
        {"typo\x7F\x7F\x7F" "es\n", QStringLiteral("tes")},  // Backspace still edits the line
        {"\n", QString()},
        {"\x04", std::nullopt},  // Ctrl+D at once: no line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        PseudoTerminal pty;
        if (!pty.isOpen()) GTEST_SKIP() << "no pseudo-terminal here";
        ASSERT_TRUE(pty.echoes());
        std::optional<QString> line;
        std::thread program = pty.start(
            [&](QTextStream& promptOut) { line = readPasswordLine({pty.terminal(), true}, kPrompt, promptOut); });
        EXPECT_TRUE(pty.waitFor(kPrompt.toUtf8())) << pty.screen().toStdString();
        pty.type(c.input);
        program.join();
        EXPECT_EQ(line, c.line);
        EXPECT_TRUE(pty.echoes()) << "echo restored";
        EXPECT_EQ(pty.closeAndRest(), kPrompt.toUtf8() + "\r\n") << "nothing typed shown, one line feed";
    }
}

// Keys typed before the prompt appears (an Enter pressed twice with the
// command) are dropped when it appears: the line read is the one typed after.
TEST(PasswordLine, OnATerminalWhatWasTypedBeforeThePromptIsDropped) {
    const QByteArray early[] = {"\r", "early\r", "early\rmore\r", "half a line"};
    for (const QByteArray& keys : early) {
        SCOPED_TRACE(keys.toStdString());
        PseudoTerminal pty;
        if (!pty.isOpen()) GTEST_SKIP() << "no pseudo-terminal here";
        pty.type(keys);
        // Waits until the terminal holds them: a whole line can be read, or
        // the partial line is on the screen.
        if (keys.endsWith('\r')) {
            pollfd ready{pty.terminal(), POLLIN, 0};
            ASSERT_EQ(::poll(&ready, 1, -1), 1);
        } else {
            ASSERT_TRUE(pty.waitFor(keys));
        }
        std::optional<QString> line;
        std::thread program = pty.start(
            [&](QTextStream& promptOut) { line = readPasswordLine({pty.terminal(), true}, kPrompt, promptOut); });
        EXPECT_TRUE(pty.waitFor(kPrompt.toUtf8())) << pty.screen().toStdString();
        pty.type("s3cret\r");
        program.join();
        EXPECT_EQ(line, QStringLiteral("s3cret"));
        EXPECT_TRUE(pty.closeAndRest().endsWith(kPrompt.toUtf8() + "\r\n")) << "nothing typed after it shown";
    }
}
