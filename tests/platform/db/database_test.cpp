/*
 * Tests of the Database layer, run as the DatabaseLayer suite on each backend, with isSqlite()
 * picking the checks where SQLite and PostgreSQL differ. They cover nested Transaction levels and
 * what commit, scope exit and a throwing inTransaction leave behind, what a second connection
 * sees, key generation and execTouching's row count, bound text and LIKE patterns, code-point
 * ordering, column widths, the booking-to-frame link, and the session set up at connect. The
 * fixture's helpers write TimeTable and Comment rows through db() and read back counts or sorted
 * texts. The DatabaseOpen tests call Database::open directly: a missing SQLite file, a file or
 * folder this user may not use, and a wrong PostgreSQL password.
 */
#include "platform/db/database.h"

#include "support/comment_rows.h"
#include "support/database_fixture.h"
#include "support/folder_snapshot.h"
#include "support/refused_path.h"

#include <QFile>
#include <QSqlRecord>

#include <algorithm>
#include <cerrno>
#include <optional>

using namespace lum::db;

namespace {

// Adds write and read helpers to the shared database fixture; every helper goes through db(), so
// its statements join whatever transaction is open there.
class DatabaseLayer : public lum::test::DatabaseTest {
protected:
    // Inserts one time frame with a fixed day, start and length and returns its ReserveNo from the
    // RETURNING clause; tests pick the staff number so they can count their own rows later.
    qint64 addStaffFrame(int staff) {
        QSqlQuery q = db().prepare(QStringLiteral(
            "INSERT INTO TimeTable (ReserveDay, StuffCode, StartTime, WorkingMin, Capacity) "
            "VALUES ('2024-05-01 00:00:00', :s, '1899-12-30 09:00:00', 30, 1) RETURNING ReserveNo"));
        q.bindValue(QStringLiteral(":s"), staff);
        return db().execReturningKey(q);
    }
    // Returns the first column of the first row, or -1 when no row came back, so a query that
    // finds nothing fails a count check instead of passing as zero.
    int count(const QString& sql) {
        QSqlQuery q = db().prepare(sql);
        db().exec(q);
        return q.next() ? q.value(0).toInt() : -1;
    }
    void addComment(const QString& text) { lum::test::addComment(db(), text); }
    // The condition must use :p, since pattern is always bound to it; the rows come back in the
    // database's own order for CommentText, which the kana test compares with code-point order.
    QStringList commentsWhere(const QString& condition, const QString& pattern) {
        QSqlQuery q = db().prepare(QStringLiteral("SELECT CommentText FROM Comment WHERE ") + condition +
                                   QStringLiteral(" ORDER BY CommentText"));
        q.bindValue(QStringLiteral(":p"), pattern);
        db().exec(q);
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }
};

}  // namespace

// Levels count up from 1 for the outermost Transaction; the inner commit drops the level back to
// 1, and both frames reach the table only once the outer one commits.
TEST_P(DatabaseLayer, EachTransactionHasItsNestingLevelAndACommitEndsOnlyItsOwn) {
    EXPECT_FALSE(db().inTransaction());
    {
        Transaction outer(db());
        EXPECT_EQ(outer.level(), 1);
        EXPECT_TRUE(db().inTransaction());
        addStaffFrame(1);
        {
            Transaction inner(db());
            EXPECT_EQ(db().transactionLevel(), 2);
            addStaffFrame(2);
            inner.commit();
        }
        EXPECT_EQ(db().transactionLevel(), 1);
        outer.commit();
        // A committed Transaction has no level left, so a second commit throws DbError.
        EXPECT_THROW(outer.commit(), DbError) << "nothing is left to commit";
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimeTable WHERE StuffCode IN (1, 2)")), 2);
}

// The DbError from the missing table leaves inTransaction, and the two frames written before it
// are gone, so the count is 0.
TEST_P(DatabaseLayer, AnExceptionInsideATransactionRollsItBack) {
    EXPECT_THROW(inTransaction(db(), [&] {
                     addStaffFrame(3);
                     addStaffFrame(4);
                     // A failing statement, as a real write would meet one.
                     db().execute(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
                 }),
                 DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimeTable")), 0);
    // inTransaction hands back what its function returns, here the new frame's key.
    const qint64 key = inTransaction(db(), [&] { return addStaffFrame(5); });
    EXPECT_GT(key, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimeTable")), 1);
}

// A Transaction destroyed without commit rolls back its own level only: staff 8 is undone while
// staff 7 survives the outer commit; an uncommitted outermost level undoes everything, as staff 9
// shows.
TEST_P(DatabaseLayer, AScopedTransactionLeftWithoutCommitRollsBackOnlyItsOwnLevel) {
    {
        Transaction outer(db());
        EXPECT_EQ(outer.level(), 1);
        addStaffFrame(7);
        {
            Transaction inner(db());
            EXPECT_EQ(inner.level(), 2);
            addStaffFrame(8);
            // Left by an early return: the inner level alone is undone.
        }
        EXPECT_EQ(db().transactionLevel(), 1);
        outer.commit();
        EXPECT_TRUE(outer.committed());
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimeTable WHERE StuffCode = 7")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimeTable WHERE StuffCode = 8")), 0);
    {
        Transaction dropped(db());
        addStaffFrame(9);
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimeTable WHERE StuffCode = 9")), 0);
}

// The second connection comes from scratch(), so it sees the table only as committed: 0 rows while
// tx is open, 1 after the commit.
TEST_P(DatabaseLayer, AnotherConnectionSeesOnlyCommittedRows) {
    auto other = scratch().open();
    Transaction tx(db());
    ASSERT_EQ(tx.level(), 1);
    addStaffFrame(6);
    // While this transaction writes, the other connection still reads the committed state.
    QSqlQuery q = other->prepare(QStringLiteral("SELECT COUNT(*) FROM TimeTable"));
    other->exec(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // Frees the first result so the same prepared query can run again after the commit.
    q.finish();
    tx.commit();
    other->exec(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// Deleting the highest key and inserting again must not hand out that key again: with keys 1 and
// 2, deleting 2 still gives a next key above 2.
TEST_P(DatabaseLayer, KeysAreNeverReusedAfterADelete) {
    const qint64 first = addStaffFrame(1);
    const qint64 second = addStaffFrame(1);
    EXPECT_GT(second, first);
    QSqlQuery del = db().prepare(QStringLiteral("DELETE FROM TimeTable WHERE ReserveNo = :n"));
    del.bindValue(QStringLiteral(":n"), second);
    EXPECT_EQ(db().execTouching(del), 1);
    EXPECT_GT(addStaffFrame(1), second);
}

// execTouching throws NoRowTouched when a statement changes no row (no frame has key 999) and
// returns the count otherwise; the prepared query is rebound and reused.
TEST_P(DatabaseLayer, AnUpdateOrDeleteThatTouchesNothingFails) {
    QSqlQuery upd = db().prepare(QStringLiteral("UPDATE TimeTable SET Capacity = 2 WHERE ReserveNo = :n"));
    upd.bindValue(QStringLiteral(":n"), 999);
    EXPECT_THROW(db().execTouching(upd), NoRowTouched);
    const qint64 key = addStaffFrame(1);
    upd.bindValue(QStringLiteral(":n"), key);
    EXPECT_EQ(db().execTouching(upd), 1);
}

// Quotes, a statement separator, a comment marker, a backslash, a full-width percent sign and
// half-width kana all come back unchanged when bound, and match by equality.
TEST_P(DatabaseLayer, BoundTextIsStoredLiterally) {
    const QString hostile = QStringLiteral("o'hara\"; DROP TABLE Comment; -- \\ ％ ﾘﾊﾋﾞﾘ");
    addComment(hostile);
    EXPECT_EQ(commentsWhere(QStringLiteral("CommentText = :p"), hostile), QStringList{hostile});
}

TEST_P(DatabaseLayer, LikeTreatsUserWildcardsAsTextAndFoldsOnlyAscii) {
    for (const char* t : {"100%", "100x", "a_b", "axb", "ABC", "Ａｂｃ", "back\\slash"}) addComment(QString::fromUtf8(t));
    const QString like = db().likeCondition(QStringLiteral("CommentText"), QStringLiteral(":p"));
    EXPECT_EQ(commentsWhere(like, likePrefix(u"100%")), QStringList{QStringLiteral("100%")});
    EXPECT_EQ(commentsWhere(like, likeContains(u"_")), QStringList{QStringLiteral("a_b")});
    EXPECT_EQ(commentsWhere(like, likePrefix(u"back\\")), QStringList{QStringLiteral("back\\slash")});
    EXPECT_EQ(commentsWhere(like, likePrefix(u"abc")), QStringList{QStringLiteral("ABC")});
    EXPECT_EQ(commentsWhere(like, likePrefix(u"ＡＢＣ")), QStringList());
}

// Half-width voiced kana are two code points, a base and a mark, so "ｶﾄｳ" (ｶ, then ﾄ U+FF84) sorts
// before "ｶﾞﾄｳ" (ｶ, then ﾞ U+FF9E), and "ﾊｼﾓﾄ" comes before "ﾊﾞﾝﾊﾞ" and "ﾊﾟｸ". "Abc" comes before
// "abc", and both come before any kana.
TEST_P(DatabaseLayer, KanaSortsByCodePointOnBothBackends) {
    QStringList names = {QStringLiteral("ﾜﾀﾅﾍﾞ ﾊﾅｺ"), QStringLiteral("ｱｵｷ ﾀﾛｳ"), QStringLiteral("ｶﾞﾄｳ ｼﾞﾛｳ"),
                         QStringLiteral("ｶﾄｳ ﾐﾂﾙ"),   QStringLiteral("abc"),       QStringLiteral("ﾊﾟｸ ｼﾞﾕﾝ"),
                         QStringLiteral("ﾊﾞﾝﾊﾞ ｱｲ"),  QStringLiteral("ﾊｼﾓﾄ ｹﾝ"),   QStringLiteral("Abc")};
    for (const QString& n : names) addComment(n);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.toUcs4() < b.toUcs4();
    });
    // The empty :p only gives the placeholder a use; every added name has to come back through
    // CommentCode = 0.
    EXPECT_EQ(commentsWhere(QStringLiteral("CommentCode = 0 OR CommentText = :p"), QString()), names);
}

// Twenty kanji fit in Name while twenty-one ASCII letters do not, so its width is counted in
// characters, not bytes; Sex refuses "男性" on both backends alike.
TEST_P(DatabaseLayer, WidthsAndNumberColumnsAreEnforcedAlike) {
    auto insertName = [&](const QString& name) {
        QSqlQuery q = db().prepare(QStringLiteral(
            "INSERT INTO Person (Name, NYUSHOBI_YMD) VALUES (:n, '2024-05-01 00:00:00') RETURNING CureNo"));
        q.bindValue(QStringLiteral(":n"), name);
        return db().execReturningKey(q);
    };
    EXPECT_GT(insertName(QString(20, u'山')), 0);
    EXPECT_THROW(insertName(QString(21, u'a')), DbError);
    QSqlQuery q = db().prepare(QStringLiteral("UPDATE Person SET Sex = :s"));
    q.bindValue(QStringLiteral(":s"), QStringLiteral("男性"));
    EXPECT_THROW(db().exec(q), DbError);
}

// A Schedule row needs an existing frame, and a client can be booked only once per frame; deleting
// the frames takes their bookings with them.
TEST_P(DatabaseLayer, ABookingBelongsToItsFrame) {
    const qint64 frame = addStaffFrame(1);
    auto book = [&](qint64 working, int client) {
        QSqlQuery q = db().prepare(QStringLiteral(
            "INSERT INTO Schedule (WorkingNo, CureNo, Comment, CreateDate) "
            "VALUES (:w, :c, '', '2024-05-01 08:00:00') RETURNING ScheduleNo"));
        q.bindValue(QStringLiteral(":w"), working);
        q.bindValue(QStringLiteral(":c"), client);
        return db().execReturningKey(q);
    };
    book(frame, 1);
    book(frame, 2);
    EXPECT_THROW(book(frame, 1), DbError);       // one booking per client and frame
    EXPECT_THROW(book(frame + 100, 3), DbError);  // no booking without its frame
    db().execute(QStringLiteral("DELETE FROM TimeTable"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Schedule")), 0);
}

// SQLite must be in WAL mode with foreign keys on, a busy timeout and synchronous FULL; PostgreSQL
// must run in UTC. The text is lowercased before the comparison because the two report the value
// in different case.
TEST_P(DatabaseLayer, TheSessionIsConfiguredAtConnect) {
    QSqlQuery q = db().prepare(isSqlite() ? QStringLiteral("PRAGMA journal_mode") : QStringLiteral("SELECT current_setting('TimeZone')"));
    db().exec(q);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().toLower(), isSqlite() ? QStringLiteral("wal") : QStringLiteral("utc"));
    if (isSqlite()) {
        EXPECT_EQ(count(QStringLiteral("PRAGMA foreign_keys")), 1);
        EXPECT_GT(count(QStringLiteral("PRAGMA busy_timeout")), 0);
        EXPECT_EQ(count(QStringLiteral("PRAGMA synchronous")), 2) << "FULL: every commit synced to the disk";
    }
}

// The user and password are empty for SQLite. Without Create::Yes, a missing file throws and is
// left unmade; an unknown Provider throws as well.
TEST(DatabaseOpen, AMissingSqliteFileIsNotCreatedUnlessAsked) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("none.db"));
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + file;
    EXPECT_THROW(Database::open(connection, QString(), QString()), DbError);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(Database::open(connection, QString(), QString(), Database::Create::Yes)->isOpen());
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_THROW(Database::open(QStringLiteral("Provider=Other"), QString(), QString()), DbError);
}

// A SQLite file this user may not use is told by what refuses (the file, its
// folder, a folder on the way, a -wal file) and the system's reason, before
// SQLite opens it; a missing one as missing. Nothing is made or changed.
TEST(DatabaseOpen, AFileOrFolderThisUserMayNotUseIsToldByTheSystemsReason) {
    using namespace lum::file_access;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString data = tmp.filePath(QStringLiteral("data"));
    const QString file = data + QStringLiteral("/facility.db");
    const QString wal = file + QStringLiteral("-wal");
    const QString fresh = data + QStringLiteral("/new.db");
    const auto sqlite = [](const QString& path) { return QStringLiteral("Provider=SQLite;Data Source=") + path; };
    {
        auto db = Database::open(sqlite(file), {}, {}, Database::Create::Yes);
        inTransaction(*db, [&] { db->execute(QStringLiteral("CREATE TABLE Probe (x INTEGER)")); });
    }
    const QString open = QStringLiteral("データベースファイルを開けません: %1\n").arg(file);
    const QString denied = reason(EACCES);
    // Bit flags that say whether a case applies when opening (Create::No), when creating
    // (Create::Yes), or both.
    enum Road { Opening = 1, Creating = 2, Both = 3 };
    struct Case {
        const char* name;
        QString path;
        QString refused;  // none: the path itself is the cause
        // The access bits handed to RefusedPath for the refused path.
        int need;
        int roads;
        QString message;
    };
    // A missing file counts only when opening, since creating it is allowed; a new file in a
    // read-only folder counts only when creating.
    const Case cases[] = {
        {"missing file", fresh, {}, 0, Opening, QStringLiteral("データベースファイルがありません: ") + fresh},
        {"missing folder", tmp.filePath(QStringLiteral("none/facility.db")), {}, 0, Opening,
         QStringLiteral("データベースファイルがありません: ") + tmp.filePath(QStringLiteral("none/facility.db"))},
        {"folder at the path", data, {}, 0, Both,
         QStringLiteral("データベースファイルを開けません: %1\n").arg(data) + reason(EISDIR)},
        {"folder refusing everything", file, data, Read | Write | Search, Both,
         open + QStringLiteral("フォルダーを開けません: %1\n").arg(data) + denied},
        {"read-only folder", file, data, Write, Both,
         open + QStringLiteral("フォルダーに書き込めません: %1\n").arg(data) + denied},
        {"new file in a read-only folder", fresh, data, Write, Creating,
         QStringLiteral("データベースのファイルを作れません: %1\n").arg(fresh) + denied},
        {"unreadable file", file, file, Read | Write, Both, open + denied},
        {"read-only file", file, file, Write, Both,
         QStringLiteral("データベースファイルに書き込めません: %1\n").arg(file) + denied},
        {"read-only -wal file", file, wal, Write, Both,
         open + QStringLiteral("ファイルに書き込めません: %1\n").arg(wal) + denied},
    };
    // Every case is tried in each refusal way and in each create mode its roads allow.
    for (const lum::test::Refuse how : lum::test::refusalWays()) {
        for (const Case& c : cases) {
            for (const Database::Create create : {Database::Create::No, Database::Create::Yes}) {
                if (!(c.roads & (create == Database::Create::Yes ? Creating : Opening))) continue;
                SCOPED_TRACE(std::string(c.name) + (create == Database::Create::Yes ? ", creating" : ", opening") +
                             ", through the " + lum::test::refusalName(how));
                // The -wal case needs a real -wal file to refuse; it is made before the snapshot
                // and removed after the check, so each pass starts from the same folder.
                if (c.refused == wal) {
                    QFile side(wal);
                    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
                }
                // The snapshot is compared only after the inner scope has ended, that is, after
                // the RefusedPath is gone.
                const std::string before = lum::test::folderSnapshot(tmp.path());
                {
                    std::optional<lum::test::RefusedPath> refusal;
                    if (!c.refused.isEmpty()) refusal.emplace(c.refused, c.need, how);
                    try {
                        Database::open(sqlite(c.path), {}, {}, create);
                        ADD_FAILURE() << "opened";
                    } catch (const DbError& e) {
                        // Compared as std::string so a mismatch shows both texts.
                        EXPECT_EQ(e.text().toStdString(), c.message.toStdString());
                    }
                }
                EXPECT_EQ(lum::test::folderSnapshot(tmp.path()), before) << "nothing made or changed";
                if (c.refused == wal) QFile::remove(wal);
            }
        }
    }
    // Once nothing refuses, the same file opens.
    EXPECT_TRUE(Database::open(sqlite(file), {}, {})->isOpen());
}

// Runs only when a test PostgreSQL server is configured; the error's text starts with the
// can't-connect message, whatever the server's reason after it.
TEST(DatabaseOpen, AWrongPostgresPasswordIsAClearError) {
    if (lum::test::testPgConnection().isEmpty()) GTEST_SKIP() << "LUMORIND_TEST_PG is not set";
    try {
        Database::open(lum::test::testPgConnection(), lum::test::testPgUser(), QStringLiteral("wrong"));
        FAIL() << "opened with a wrong password";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("データベースに接続できません"))) << e.what();
    }
}

// Instantiates DatabaseLayer for each backend the macro lists.
LUM_INSTANTIATE_DATABASE_TESTS(DatabaseLayer);
