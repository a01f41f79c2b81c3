// The one text of a window's failure road: its own text, and under it either
// the connection's failure with its reason, or (where the window shows it)
// what the statement's failure said.
#include "platform/db/db_error.h"

#include <gtest/gtest.h>

using lum::db::DbError;
using lum::db::Detail;
using lum::db::failureMessage;

namespace {

// The window's own text, which starts every expected message.
const QString kOwn = QStringLiteral("登録に失敗しました。");

// The text of a connection failure never reaches the message, as lostMidway's SQL line shows: the
// result is the own text, then kNotConnected, then the reason, for both Detail values. With an
// empty reason, as noDatabase has, the kNotConnected line ends it. A TransactionStartError holding
// such a failure counts as one too.
TEST(FailureMessage, TellsTheConnectionUnderTheWindowsOwnTextWhateverTheDetail) {
    const DbError reopenRefused = DbError::connectionFailure(
        QStringLiteral("データベースに接続されていません。\nデータベースに接続できません: Connection refused"),
        QStringLiteral("データベースに接続できません: Connection refused"));
    const DbError lostMidway = DbError::connectionFailure(
        QStringLiteral("SQL を実行できません: terminating connection due to administrator command\n[SELECT 1]"),
        QStringLiteral("terminating connection due to administrator command\nserver closed the connection"));
    const DbError noDatabase = DbError::connectionFailure(lum::db::kNotConnected, QString());
    const lum::db::TransactionStartError beginRefused(0, reopenRefused);
    struct Case {
        const DbError& error;
        QString expected;
    } cases[] = {
        {reopenRefused, kOwn + QStringLiteral("\nデータベースに接続されていません。\nデータベースに接続できません: "
                                              "Connection refused")},
        {lostMidway, kOwn + QStringLiteral("\nデータベースに接続されていません。\nterminating connection due to "
                                           "administrator command\nserver closed the connection")},
        {noDatabase, kOwn + QStringLiteral("\nデータベースに接続されていません。")},
        {beginRefused, kOwn + QStringLiteral("\nデータベースに接続されていません。\nデータベースに接続できません: "
                                             "Connection refused")},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(lum::db::isConnectionFailure(c.error));
        for (Detail detail : {Detail::None, Detail::Driver}) {
            EXPECT_EQ(failureMessage(kOwn, c.error, detail), c.expected) << c.error.what();
        }
    }
}

// A failure that is not of the connection gives the own text alone under Detail::None;
// Detail::Driver adds a line with the DbError's text or, for any other std::exception, its what().
TEST(FailureMessage, OtherFailuresKeepTheWindowsTextWithTheDetailItShows) {
    const DbError statement(QStringLiteral("SQL を実行できません: no such table\n[SELECT 1]"));
    EXPECT_FALSE(lum::db::isConnectionFailure(statement));
    EXPECT_EQ(failureMessage(kOwn, statement), kOwn);
    EXPECT_EQ(failureMessage(kOwn, statement, Detail::Driver), kOwn + u'\n' + statement.text());
    // A text that ends in a line feed already gets no empty line.
    EXPECT_EQ(failureMessage(kOwn + u'\n', statement, Detail::Driver), kOwn + u'\n' + statement.text());
    const std::runtime_error other("disk full");
    EXPECT_EQ(failureMessage(kOwn, other), kOwn);
    EXPECT_EQ(failureMessage(kOwn, other, Detail::Driver), kOwn + QStringLiteral("\ndisk full"));
}

// The one-argument form takes the exception now being handled, so it is called inside a catch; an
// exception that is no std::exception, here an int, leaves only the own text even with
// Detail::Driver.
TEST(FailureMessage, TakesTheExceptionBeingHandled) {
    try {
        throw DbError::connectionFailure(lum::db::kNotConnected, QStringLiteral("reason"));
    } catch (...) {
        EXPECT_EQ(failureMessage(kOwn), kOwn + QStringLiteral("\nデータベースに接続されていません。\nreason"));
    }
    try {
        throw 42;
    } catch (...) {
        EXPECT_EQ(failureMessage(kOwn, Detail::Driver), kOwn);
    }
}

}  // namespace
