/*
 * Runs the setup command in-process through runSetupCommand and checks its exit codes, its output
 * and what it leaves in the settings and the database. runTool captures standard output and error
 * in strings and gives the command a closed pipe holding the typed text as its standard input. The
 * SetupTool fixture is instantiated once per database backend; it points the settings root at a
 * temporary folder around the base fixture's scratch database, which starts unmigrated so that
 * init does the work. The tests cover init, the demo data in detail, staff, logins and the
 * facility, refused arguments, refused files and folders, and passwords read from standard input,
 * both piped and on a pseudo-terminal. scalar and count read the scratch database back through
 * db().
 */
#include "setup_command.h"

#include "app/dbseting.h"
#include "common/db/sql_date.h"
#include "demo_data.h"
#include "plans/practice_plan_record.h"
#include "platform/settings/settings_key.h"
#include "results/month_record_report.h"
#include "support/database_fixture.h"
#include "tools/setup/piped_input.h"
#include "tools/setup/pseudo_terminal.h"
#include "support/folder_snapshot.h"
#include "support/refused_path.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

using lum::SettingsKey;
using namespace lum::setup;

namespace {

// What one runSetupCommand call gave back: its exit code and everything it wrote to standard
// output and to standard error.
struct ToolRun {
    int code;
    QString out;
    QString err;
};

// typed: the tool's standard input, a pipe.
ToolRun runTool(const QStringList& args, const QByteArray& typed = {}) {
    // Both streams write into strings, so a test can search them; they are flushed before
    // returning so no buffered text is lost from the result.
    QString out, err;
    QTextStream o(&out), e(&err);
    // The pipe's writing end is already closed, so reading past the typed text meets end of input;
    // with nothing typed the input ends at once, which the refusal cases rely on. The pipe stays
    // open until runTool returns.
    const lum::test::PipedInput input(typed);
    // The pipe's descriptor goes in with false as the second member; the pseudo-terminal test
    // passes the terminal with true instead.
    const int code = runSetupCommand(args, o, e, input.input());
    o.flush();
    e.flush();
    return {code, out, err};
}

// Parameterized over the database backends; each test gets a scratch database from DatabaseTest
// and a settings folder of its own.
class SetupTool : public lum::test::DatabaseTest {
protected:
    // The settings root moves before the base fixture's SetUp and is cleared only after its
    // TearDown, so the scratch database's whole life sees the temporary settings and the next test
    // starts from the default root.
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        SettingsKey::setRootFolder(settings_.path());
        DatabaseTest::SetUp();
    }
    void TearDown() override {
        DatabaseTest::TearDown();
        SettingsKey::setRootFolder(QString());
    }
    // The scratch database starts without the schema, so init is what creates it; the PostgreSQL
    // check of zero tables after a failed init depends on this.
    bool migrateOnSetUp() const override { return false; }

    // password: its --password value, none for no --password.
    QStringList connectionArgs(const std::optional<QString>& password = lum::test::testPgPassword()) const {
        // scratch() is not const, hence the cast. By default --password carries the test server's
        // password; nullopt leaves the option out, and "-" asks for the password on standard
        // input.
        QStringList args = {QStringLiteral("--connection"), const_cast<SetupTool*>(this)->scratch().connectionString(),
                            QStringLiteral("--user"), lum::test::testPgUser()};
        if (password) args << QStringLiteral("--password") << *password;
        return args;
    }
    // Appends the connection, user and default password to the given command.
    ToolRun runOnScratch(QStringList args) { return runTool(args << connectionArgs()); }
    // What init stored: the enciphered bytes and the password they decipher to.
    std::pair<QByteArray, QString> storedPassword() {
        const auto key = SettingsKey::open(TDBSeting::KeyPath);
        if (!key) return {};
        TDBSeting seting;
        EXPECT_TRUE(seting.ReadRegistry().isEmpty());
        return {key->readBinary(QStringLiteral("DBSeting")), seting.GetPassword()};
    }
    // init with the scratch connection; on failure the helper stops with the command's error text.
    void initScratch() {
        const ToolRun r = runOnScratch({QStringLiteral("init")});
        ASSERT_EQ(r.code, Ok) << r.err.toStdString();
    }
    // values bind to the "?" placeholders by position; no row gives a null QVariant, which count
    // turns into 0.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = db().prepare(sql);
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        db().exec(q);
        return q.next() ? q.value(0) : QVariant();
    }
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(sql, values).toInt(); }

    QTemporaryDir settings_;
};

// A fixed today makes the demo dates repeatable; the date is written with slashes, and the dashed
// form is among the refused arguments.
const QStringList kDemo = {QStringLiteral("demo"), QStringLiteral("--today"), QStringLiteral("2026/12/10")};

}  // namespace

// Checks that init stores the connection, user and password, then that demo fills every table the
// application reads with data that keeps its rules.
TEST_P(SetupTool, InitThenDemoGiveADatabaseTheApplicationCanLogInto) {
    initScratch();
    TDBSeting seting;
    EXPECT_TRUE(seting.ReadRegistry().isEmpty());
    EXPECT_EQ(seting.Connection, scratch().connectionString());
    EXPECT_EQ(seting.ID, lum::test::testPgUser());
    EXPECT_EQ(seting.GetPassword(), lum::test::testPgPassword());

    // No --connection here: demo works on the database named by the settings init just wrote.
    const ToolRun demo = runTool(kDemo);  // the database of the connection key
    ASSERT_EQ(demo.code, Ok) << demo.err.toStdString();
    EXPECT_TRUE(demo.out.contains(QStringLiteral("ユーザー名 101 / パスワード lumorind")));

    // What the data module reads at start-up.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FACILITIES_NAME FROM Facilities ORDER BY ID LIMIT 1")).toString(),
              QStringLiteral("介護老人保健施設 ルモリンド苑"));
    // Eight staff members in the demo.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KaigoStuff")), 8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LoginNAME FROM LoginUser WHERE STAFF_CD = ? AND PASS_WORD = ?"),
                     {kDemoLoginCode, kDemoPassword})
                  .toString(),
              QStringLiteral("佐藤　健一"));

    // Sixty clients of all four types, with half-width kana readings.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Person")), 60);
    // All four client types appear among the sixty clients.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT RihaType) FROM Person")), 4);
    QSqlQuery kana = db().prepare(QStringLiteral("SELECT Kana FROM Person"));
    db().exec(kana);
    // Each reading is two runs of half-width katakana (U+FF66 to U+FF9F) separated by one ASCII
    // space.
    const QRegularExpression halfWidth(QStringLiteral("^[\\x{FF66}-\\x{FF9F}]+ [\\x{FF66}-\\x{FF9F}]+$"));
    while (kana.next()) EXPECT_TRUE(halfWidth.match(kana.value(0).toString()).hasMatch()) << kana.value(0).toString().toStdString();

    // This month and the next: frames with bookings that keep the booking rules.
    const lum::DateRange december = lum::monthRange(2026, 12);
    // monthRange gives a half-open range, so "< end" ends at the first of the following month;
    // frames lie only between the first of December and the end of January.
    const lum::DateRange january = lum::monthRange(2027, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimeTable WHERE ReserveDay < ? OR ReserveDay >= ?"),
                    {lum::db::sqlDate(december.begin), lum::db::sqlDate(january.end)}),
              0);
    // Frames reach at least January 30, so next month is filled to its end.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TimeTable WHERE ReserveDay >= ?"),
                    {lum::db::sqlDate(lum::TDateTime::fromYmd(2027, 1, 30))}),
              0)
        << "frames up to the end of next month";
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Schedule")), 600);
    // Each therapist (101 to 106) has closed frames on one weekday of their own, without bookings.
    QSqlQuery closed = db().prepare(QStringLiteral("SELECT StuffCode, ReserveDay FROM TimeTable WHERE Capacity = 0"));
    db().exec(closed);
    // Maps each staff code with closed frames (capacity 0) to the weekdays those frames fall on;
    // six staff with exactly one weekday each is what the loop below requires.
    std::map<int, std::set<int>> closedWeekdays;
    while (closed.next()) {
        closedWeekdays[closed.value(0).toInt()].insert(lum::db::readDate(closed.value(1)).date().dayOfWeek());
    }
    EXPECT_EQ(closedWeekdays.size(), 6u);
    for (const auto& [staff, weekdays] : closedWeekdays) {
        EXPECT_TRUE(staff >= 101 && staff <= 106) << staff;
        EXPECT_EQ(weekdays.size(), 1u) << staff;
    }
    // A closed frame never holds a booking.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Schedule JOIN TimeTable ON ReserveNo = WorkingNo "
                                   "WHERE Capacity = 0")),
              0);
    // Every day with frames has a full group session and one with room.
    const int days = count(QStringLiteral("SELECT COUNT(DISTINCT ReserveDay) FROM TimeTable"));
    EXPECT_GE(days, 50);
    // %1 becomes "=" for days with a full group frame and "<" for days with a group frame that has
    // room; both counts equal the number of days with frames, so every such day has both kinds.
    const QString groups = QStringLiteral(
        "SELECT COUNT(DISTINCT ReserveDay) FROM TimeTable t WHERE Capacity > 1 AND "
        "(SELECT COUNT(*) FROM Schedule s WHERE s.WorkingNo = t.ReserveNo) %1 Capacity");
    EXPECT_EQ(count(groups.arg(QStringLiteral("="))), days);
    EXPECT_EQ(count(groups.arg(QStringLiteral("<"))), days);
    // Weekly requests, booked through the month but for its last days, which
    // wait in the client month schedule.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Person WHERE Funn01 > 0 OR Funn02 > 0 OR Funn03 > 0 OR "
                                   "Funn04 > 0 OR Funn05 > 0 OR Funn06 > 0 OR Funn07 > 0")),
              5);
    // More than twenty bookings made from weekly requests.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Schedule WHERE Comment = '週間希望'")), 20);
    // None of the weekly-request bookings fall from December 22 to the end of the month: those
    // days are left waiting.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Schedule s JOIN TimeTable t ON t.ReserveNo = s.WorkingNo "
                                   "WHERE s.Comment = '週間希望' AND t.ReserveDay >= ? AND t.ReserveDay < ?"),
                    {lum::db::sqlDate(lum::TDateTime::fromYmd(2026, 12, 22)), lum::db::sqlDate(january.begin)}),
              0);
    // The booking phrases, and bookings that use them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Comment WHERE ProgramName = 'Schd' AND CommentCode = 0")), 7);
    // Seven booking phrases, used by more than twenty bookings.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Schedule WHERE Comment IN "
                                   "(SELECT CommentText FROM Comment WHERE ProgramName = 'Schd')")),
              20);
    // No frame has more bookings than its capacity.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT WorkingNo FROM Schedule JOIN TimeTable ON "
                                   "ReserveNo = WorkingNo GROUP BY WorkingNo, Capacity HAVING COUNT(*) > Capacity) x")),
              0);
    // A few clients come twice on a day, never at overlapping times.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT ReserveDay, CureNo FROM Schedule JOIN TimeTable ON "
                                   "ReserveNo = WorkingNo GROUP BY ReserveDay, CureNo HAVING COUNT(*) > 1) x")),
              20);
    {
        // Ordered by client, day and start, so two bookings of one client on one day are
        // neighbours: a booking at 9:00 of 40 minutes sets previousEnd to 580, and the client's
        // next booking that day must start at 9:40 or later.
        QSqlQuery q = db().prepare(QStringLiteral(
            "SELECT s.CureNo, t.ReserveDay, t.StartTime, t.WorkingMin FROM Schedule s "
            "JOIN TimeTable t ON t.ReserveNo = s.WorkingNo ORDER BY s.CureNo, t.ReserveDay, t.StartTime"));
        db().exec(q);
        int previousClient = -1;
        lum::TDateTime previousDay;
        int previousEnd = 0;
        while (q.next()) {
            const int client = q.value(0).toInt();
            const lum::TDateTime reserveDay = lum::db::readDate(q.value(1));
            const QTime at = lum::db::readDate(q.value(2)).time();
            // Minutes since midnight, the unit WorkingMin is added in.
            const int start = at.hour() * 60 + at.minute();
            if (client == previousClient && reserveDay == previousDay) {
                EXPECT_GE(start, previousEnd) << "client " << client << " booked twice at once";
            }
            previousClient = client;
            previousDay = reserveDay;
            previousEnd = start + q.value(3).toInt();
        }
    }
    // No booking falls before the client's admission date.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Schedule s JOIN TimeTable t ON t.ReserveNo = s.WorkingNo "
                                   "JOIN Person p ON p.CureNo = s.CureNo WHERE t.ReserveDay < p.NYUSHOBI_YMD")),
              0);

    // Three months of results (each of them, for the statistics) and this
    // month's bookings before today copied into results, their flags
    // following type and categories.
    const lum::DateRange results{lum::TDateTime::fromYmd(2026, 9, 1), lum::TDateTime::fromYmd(2026, 12, 10)};
    // Results lie from September 1 up to, but not including, today (December 10).
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CureResults WHERE CureDate < ? OR CureDate >= ?"),
                    {lum::db::sqlDate(results.begin), lum::db::sqlDate(results.end)}),
              0);
    // This month's and last month's results cover the four types, each
    // result with its staff member's mark; this month's are the copies of
    // their bookings.
    for (const lum::DateRange& m : {lum::monthRange(2026, 11), december}) {
        // November and December each hold results of all four types.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT RihaType) FROM CureResults WHERE CureDate >= ? AND "
                                       "CureDate < ?"),
                        {lum::db::sqlDate(m.begin), lum::db::sqlDate(m.end)}),
                  4);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CureResults WHERE StuffKigo IS NULL OR StuffKigo = ''")), 0);
    // More than a hundred December results match a booking by frame and client: they are the
    // copied bookings.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM CureResults r JOIN Schedule s ON s.WorkingNo = r.ReserveNo "
                                   "AND s.CureNo = r.CureNo WHERE r.CureDate >= ?"),
                    {lum::db::sqlDate(december.begin)}),
              100);
    // No December result lacks a booking number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CureResults WHERE CureDate >= ? AND ReserveNo < 0"),
                    {lum::db::sqlDate(december.begin)}),
              0);
    // September to November each hold over three hundred results.
    for (int month : {9, 10, 11}) {
        const lum::DateRange m = lum::monthRange(2026, month);
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM CureResults WHERE CureDate >= ? AND CureDate < ?"),
                        {lum::db::sqlDate(m.begin), lum::db::sqlDate(m.end)}),
                  300)
            << month;
    }
    // The flags follow type and categories: HoumonTanki only on type 3, NyushoKobetsu only on type
    // 0, and on type 2 TsushoKobetsu set exactly when bit 8 of KubunCode is set.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CureResults WHERE (HoumonTanki = 'True' AND RihaType <> 3) "
                                   "OR (NyushoKobetsu = 'True' AND RihaType <> 0) OR (RihaType = 2 AND "
                                   "((KubunCode & 8) > 0) <> (TsushoKobetsu = 'True'))")),
              0);
    // Rehabilitation and preventive-care plans: one client with two of each,
    // whole records of version 30, and the phrases of both windows.
    for (const char* table : {"UrinKeikaku", "UrinYobou"}) {
        // Seven plans per table, one client with two, all of format version 30.
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 7);
        EXPECT_EQ(count(QStringLiteral("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM %1 GROUP BY CureNo) x")
                            .arg(QLatin1String(table))),
                  2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DataFormatVersion <> 30").arg(QLatin1String(table))),
                  0);
    }
    // Phrases for both plan windows.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Comment WHERE ProgramName = 'UrinPlan'")), 10);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Comment WHERE ProgramName = 'UrinYobou'")), 30);

    // Conference records: one client with two dates, whole records of
    // version 30, and the window's phrases.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Conference")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM Conference GROUP BY CureNo) x")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Conference WHERE DataFormatVersion <> 30")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Comment WHERE ProgramName = 'Conference'")), 15);

    // Treatment plans with marks and overlays for four clients in five, one
    // client with two, six programme lines each, and the plan window's phrases.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RihaPlan")), 49);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT CureNo) FROM RihaPlan")), 48);
    // The first client has a plan whose programme lines are all filled; the fifth has none.
    const auto heading = lum::LatestPlanQuery(db(), 1);
    ASSERT_TRUE(heading.has_value());
    for (const QString& line : heading->Program) EXPECT_FALSE(line.isEmpty());
    EXPECT_FALSE(lum::LatestPlanQuery(db(), 5).has_value()) << "the fifth client has none";
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM RihaPlan GROUP BY CureNo) x")), 2);
    // Overlays of both kinds, Parts = 3 and below 3.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Figure WHERE Parts = 3")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Figure WHERE Parts < 3")), 20);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Comment WHERE ProgramName = 'CurePlan'")), 40);

    // Daily-life function evaluations: one at the maximum, one client twice
    // with items unanswered; the unshown columns 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Estimate")), 15);
    // One evaluation has the item scores summing to 19, the maximum.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Estimate WHERE Yukaue + UdeAge + Negaeri + Okiagari + "
                                   "ZaiHoji + Ijyou + Idou + Kouku + Shokuji + Ifuku + Omoiyari + Shinryo + Kikenn = 19")),
              1);
    // -1 marks an unanswered item; two evaluations have Kikenn unanswered.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Estimate WHERE Kikenn = -1")), 2);
    // The columns the window does not show stay 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Estimate WHERE Old <> 0 OR Kaigodo <> 0 OR RihaStuff <> 0")), 0);
    // Practice plans: six clients, one with two dates, whole records that read
    // back with both tables and a team; the phrases of the window and its dialogs.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Practice")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM Practice GROUP BY CureNo) x")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Practice WHERE DataFormatVersion <> 30")), 0);
    {
        QSqlQuery q = db().prepare(QStringLiteral("SELECT PracticeData FROM Practice ORDER BY PractNo"));
        db().exec(q);
        while (q.next()) {
            // Each stored record must decode; the checks below look at filled fields of both
            // tables and the team.
            const std::optional<lum::TPracticePlan> plan = lum::decodePracticePlan(q.value(0).toByteArray());
            ASSERT_TRUE(plan);
            EXPECT_FALSE(plan->UserName.isEmpty());
            EXPECT_NE(plan->Table0[0].ABC, (std::array<QString, 5>{}));
            EXPECT_FALSE(plan->Table1[6].Goods.isEmpty());
            EXPECT_NE(plan->Team[1], -1);
            // Encoding the decoded plan must give back the first PracticePlanSize bytes of the
            // stored record, so the record round-trips.
            EXPECT_EQ(lum::encodePracticePlan(*plan), q.value(0).toByteArray().left(lum::PracticePlanSize));
        }
    }
    // Each of these windows and dialogs has more than five phrases.
    for (const char* program : {"PracticePlan", "Goods", "Kaigo"})
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Comment WHERE ProgramName = ?"), {QString::fromLatin1(program)}), 5)
            << program;
    // Start-of-stay conference surveys: one client with two dates, whole
    // records of version 30, and the survey window's phrases.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BeforeConfer")), 7);
    // Survey records: one client with two, all of version 30, and more than thirty phrases.
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM BeforeConfer GROUP BY CureNo) x")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BeforeConfer WHERE DataFormatVersion <> 30")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Comment WHERE ProgramName = 'BfConfer'")), 30);
    // Some clients stay without a treatment plan for the list of clients without plans.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Person LEFT JOIN RihaPlan ON Person.CureNo = RihaPlan.CureNo "
                                   "WHERE RihaPlan.PlanRegistDay IS NULL")),
              5);
}

// A staff member added first makes the database count as holding data; demo must fail, name that
// table, and add nothing, as the untouched Facilities shows.
TEST_P(SetupTool, DemoRefusesADatabaseWithDataAndLeavesItAsItWas) {
    initScratch();
    ASSERT_EQ(runTool({QStringLiteral("add-staff"), QStringLiteral("--code"), QStringLiteral("7"),
                       QStringLiteral("--name"), QStringLiteral("既存　職員")})
                  .code,
              Ok);
    const ToolRun r = runTool(kDemo);
    EXPECT_EQ(r.code, Failed);
    EXPECT_TRUE(r.err.contains(QStringLiteral("KaigoStuff")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KaigoStuff")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facilities")), 0);
}

// Staff, logins and the facility, each run against the settings init wrote.
TEST_P(SetupTool, StaffLoginsAndTheFacility) {
    initScratch();
    auto run = [](std::initializer_list<const char*> args) {
        QStringList list;
        for (const char* a : args) list << QString::fromUtf8(a);
        return runTool(list).code;
    };
    // Codes, names and passwords as separate arguments, so quotes and spaces reach the command
    // unchanged.
    EXPECT_EQ(run({"add-staff", "--code", "12", "--name", "田中　花子", "--symbol", "田"}), Ok);
    // A second staff member with code 12 is refused.
    EXPECT_EQ(run({"add-staff", "--code", "12", "--name", "別人"}), Failed);
    // A name of 31 characters is refused.
    EXPECT_EQ(run({"add-staff", "--code", "13", "--name", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"}), Failed);  // 31
    // A name with an emoji is refused.
    EXPECT_EQ(run({"add-staff", "--code", "13", "--name", "絵文字😀"}), Failed);
    // A quote in the login password is taken as it is.
    EXPECT_EQ(run({"add-login", "--staff-code", "12", "--login-password", "pa'ss"}), Ok);
    // Without --name the login takes the staff member's name.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LoginNAME FROM LoginUser WHERE STAFF_CD = '12'")).toString(),
              QStringLiteral("田中　花子"));
    // A second login for the same code needs --replace; with it the password becomes "new".
    EXPECT_EQ(run({"add-login", "--staff-code", "12", "--login-password", "new"}), Failed);
    EXPECT_EQ(run({"add-login", "--staff-code", "12", "--login-password", "new", "--replace"}), Ok);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LoginUser WHERE STAFF_CD = '12' AND PASS_WORD = 'new'")), 1);
    // Code 99 has no staff member and no --name is given, so there is no name for the login.
    EXPECT_EQ(run({"add-login", "--staff-code", "99", "--login-password", "x"}), Failed);  // no staff, no name
    // A code that is not a staff member's works when --name gives the name.
    EXPECT_EQ(run({"add-login", "--staff-code", "admin", "--login-password", "x", "--name", "管理者"}), Ok);
    // set-facility keeps one row: the second name replaces the first.
    EXPECT_EQ(run({"set-facility", "--name", "第一施設"}), Ok);
    EXPECT_EQ(run({"set-facility", "--name", "第二施設"}), Ok);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Facilities")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FACILITIES_NAME FROM Facilities")).toString(), QStringLiteral("第二施設"));
}

// Two demo runs on two fresh SQLite databases must give the same data.
TEST_P(SetupTool, DemoIsTheSameEveryTime) {
    if (!isSqlite()) GTEST_SKIP() << "one backend is enough to compare two runs";
    // Joins every client's name, reading and admission date, the results' count and total minutes,
    // and the booking count into one string.
    auto digest = [&](lum::db::Database& d) {
        QSqlQuery q = d.prepare(QStringLiteral(
            "SELECT (SELECT group_concat(Name || Kana || NYUSHOBI_YMD, ',') FROM Person), "
            "(SELECT COUNT(*) || '/' || SUM(RMinute) FROM CureResults), (SELECT COUNT(*) FROM Schedule)"));
        d.exec(q);
        EXPECT_TRUE(q.next());
        return q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
    };
    initScratch();
    ASSERT_EQ(runTool(kDemo).code, Ok);
    lum::test::ScratchDatabase second;
    ASSERT_TRUE(second.create(lum::db::Backend::SQLite));
    // init with the second database points the settings at it, so the next demo fills the second
    // one while db() still reads the first.
    ASSERT_EQ(runTool(QStringList{QStringLiteral("init"), QStringLiteral("--connection"), second.connectionString()}).code, Ok);
    ASSERT_EQ(runTool(kDemo).code, Ok);
    EXPECT_EQ(digest(db()), digest(*second.open()));
}

// Each argument list must exit with BadArguments and some text on standard error.
TEST_P(SetupTool, BadArgumentsAreRefusedClearlyAndWriteNothing) {
    // Among them: an empty argument list, an unknown command, init without or with an empty
    // --connection, an unknown provider, a 57-character password, a non-numeric or missing --code,
    // --replace with a value, a dashed date, a stray word, a repeated --name, and password "-" on
    // lists refused for other reasons.
    const QStringList bad[] = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("init")},
        {QStringLiteral("init"), QStringLiteral("--connection"), QStringLiteral("Provider=Nope")},
        {QStringLiteral("init"), QStringLiteral("--connection")},
        {QStringLiteral("init"), QStringLiteral("--connection=Provider=SQLite;Data Source=/tmp/x.db"),
         QStringLiteral("--password"), QString(57, u'p')},
        {QStringLiteral("add-staff"), QStringLiteral("--code"), QStringLiteral("x"), QStringLiteral("--name"), QStringLiteral("a")},
        {QStringLiteral("add-staff"), QStringLiteral("--name"), QStringLiteral("a")},
        {QStringLiteral("add-login"), QStringLiteral("--staff-code"), QStringLiteral("1"), QStringLiteral("--replace=yes")},
        {QStringLiteral("demo"), QStringLiteral("--today"), QStringLiteral("2026-12-10")},
        {QStringLiteral("demo"), QStringLiteral("stray")},
        {QStringLiteral("set-facility"), QStringLiteral("--name"), QStringLiteral("a"), QStringLiteral("--name"), QStringLiteral("b")},
        // Refused before any password is read (the input is empty here).
        {QStringLiteral("add-login"), QStringLiteral("--login-password"), QStringLiteral("-")},
        {QStringLiteral("add-staff"), QStringLiteral("--code"), QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("a"),
         QStringLiteral("--password"), QStringLiteral("-")},
    };
    for (const QStringList& args : bad) {
        const ToolRun r = runTool(args);
        EXPECT_EQ(r.code, BadArguments) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << args.join(u' ').toStdString();
    }
    // No settings were written, and the file the 57-character case names was never made.
    EXPECT_FALSE(QFile::exists(SettingsKey::filePathOf(TDBSeting::KeyPath)));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x.db")));
}

// Without settings demo fails and its message mentions init.
TEST_P(SetupTool, WithoutSettingsOrWithABrokenDatabaseNothingIsWritten) {
    const ToolRun noKey = runTool(kDemo);
    EXPECT_EQ(noKey.code, Failed);
    EXPECT_TRUE(noKey.err.contains(QStringLiteral("init")));

    // The broken database case needs a file, so only SQLite.
    if (!isSqlite()) return;
    const QString garbage = scratch().folder() + QStringLiteral("/garbage.db");
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of "x": a file that exists but is not a database.
    f.write(QByteArray(4096, 'x'));
    f.close();
    const ToolRun r = runTool({QStringLiteral("init"), QStringLiteral("--connection"),
                           QStringLiteral("Provider=SQLite;Data Source=") + garbage});
    EXPECT_EQ(r.code, Failed);
    // init fails on it, leaves the file where it was and writes no settings.
    EXPECT_TRUE(QFile::exists(garbage));  // not ours to remove
    EXPECT_FALSE(QFile::exists(SettingsKey::filePathOf(TDBSeting::KeyPath)));
}

// "-" reads the password from standard input; it stores what the same text
// given on the command line stores. Off a terminal there is no prompt.
TEST_P(SetupTool, InitStoresAPasswordFromStandardInputAsTheSameTextOnTheCommandLine) {
    // PostgreSQL checks the password: there only the server's own is tried.
    // No value: --password left out, which an empty line matches.
    std::vector<std::optional<QString>> passwords = {lum::test::testPgPassword()};
    // SQLite accepts any password, so three are tried there: a plain one, one with spaces, quotes
    // and a full-width space, and none at all.
    if (isSqlite()) passwords = {QStringLiteral("s3cret"), QStringLiteral(" pa'ss \"パス\"　ワード "), std::nullopt};
    const QString key = SettingsKey::filePathOf(TDBSeting::KeyPath);
    for (const std::optional<QString>& password : passwords) {
        SCOPED_TRACE(password.value_or(QStringLiteral("(none)")).toStdString());
        const ToolRun literal = runTool(QStringList{QStringLiteral("init")} << connectionArgs(password));
        ASSERT_EQ(literal.code, Ok) << literal.err.toStdString();
        const auto stored = storedPassword();
        // The stored data has the same size whatever the password's length.
        EXPECT_EQ(stored.first.size(), TDBSeting::SetingSize);
        EXPECT_EQ(stored.second, password.value_or(QString()));
        const QByteArray text = password.value_or(QString()).toUtf8();
        std::vector<QByteArray> typed = {text + "\n", text + "\r\n"};
        // An empty text with no line end would be input ending before any line, which is refused;
        // so that form is tried only when there is text.
        if (!text.isEmpty()) typed.push_back(text);  // a last line without its line end
        for (const QByteArray& input : typed) {
            SCOPED_TRACE(input.toStdString());
            // Removing the settings before each run makes the comparison see only what this run
            // stored; the ASSERT also shows the previous run wrote them.
            ASSERT_TRUE(QFile::remove(key));
            const ToolRun r = runTool(QStringList{QStringLiteral("init")} << connectionArgs(QStringLiteral("-")), input);
            EXPECT_EQ(r.code, Ok) << r.err.toStdString();
            // Off a terminal nothing is written to standard error: no prompt.
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
            EXPECT_EQ(storedPassword(), stored);
        }
    }
}

// A database or settings this user may not use, or settings that are not
// there: each command says what refuses, by the system's reason, or how to
// make the settings, and writes nothing (an existing database file is never
// taken for one the command made and removed).
TEST(SetupRefusals, EachCommandTellsTheCauseAndWritesNothing) {
    using namespace lum::file_access;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString config = tmp.filePath(QStringLiteral("config"));
    const QString data = tmp.filePath(QStringLiteral("data"));
    const QString file = data + QStringLiteral("/lumorind.db");
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + file;
    SettingsKey::setRootFolder(config);
    // Puts the default settings root back however the test ends, ASSERT failures included.
    const auto back = qScopeGuard([] { SettingsKey::setRootFolder(QString()); });
    const QString key = SettingsKey::filePathOf(TDBSeting::KeyPath);
    // init first, so the settings and the database file exist for the cases that refuse them.
    ASSERT_EQ(runTool({QStringLiteral("init"), QStringLiteral("--connection"), connection}).code, Ok);

    // The system's text for a permission refusal, which ends most expected messages.
    const QString denied = reason(EACCES);
    const QString cannotOpen = QStringLiteral("エラー: データベースファイルを開けません: %1\n").arg(file);
    const QString missing = QStringLiteral("エラー: 接続の設定がありません: %1\n"
                                           "設定は lumorind-setup init --connection \"接続文字列\" で作ります。\n"
                                           "デモの設定は ./run.sh が作ります。\n")
                                .arg(key);
    const QStringList init = {QStringLiteral("init"), QStringLiteral("--connection"), connection};
    const QStringList demoOn = {QStringLiteral("demo"), QStringLiteral("--connection"), connection};
    const QStringList addStaff = {QStringLiteral("add-staff"), QStringLiteral("--code"), QStringLiteral("9"),
                                  QStringLiteral("--name"), QStringLiteral("試験")};
    // refused is the path made unusable, need the permissions taken from it, withoutSettings moves
    // the settings file aside for the case, and err is the exact standard error expected.
    struct Case {
        const char* name;
        QStringList args;
        QString refused;  // none: nothing refused
        int need;
        bool withoutSettings;
        QString err;
    };
    const Case cases[] = {
        {"init, folder refusing everything", init, data, Read | Write | Search, false,
         cannotOpen + QStringLiteral("フォルダーを開けません: %1\n").arg(data) + denied + u'\n'},
        {"demo, folder refusing everything", demoOn, data, Read | Write | Search, false,
         cannotOpen + QStringLiteral("フォルダーを開けません: %1\n").arg(data) + denied + u'\n'},
        {"add-staff on the settings, folder refusing everything", addStaff, data, Read | Write | Search, false,
         cannotOpen + QStringLiteral("フォルダーを開けません: %1\n").arg(data) + denied + u'\n'},
        {"init, read-only folder", init, data, Write, false,
         cannotOpen + QStringLiteral("フォルダーに書き込めません: %1\n").arg(data) + denied + u'\n'},
        {"add-staff on the settings, read-only file", addStaff, file, Write, false,
         QStringLiteral("エラー: データベースファイルに書き込めません: %1\n").arg(file) + denied + u'\n'},
        {"demo, missing file", {QStringLiteral("demo"), QStringLiteral("--connection"),
                                QStringLiteral("Provider=SQLite;Data Source=") + data + QStringLiteral("/none.db")},
         {}, 0, false, QStringLiteral("エラー: データベースファイルがありません: %1/none.db\n").arg(data)},
        {"demo without settings", {QStringLiteral("demo")}, {}, 0, true, missing},
        {"add-staff without settings", addStaff, {}, 0, true, missing},
        {"demo, settings this user may not read", {QStringLiteral("demo")}, key, Read, false,
         QStringLiteral("エラー: 接続の設定を読めません: %1\n").arg(key) + denied + u'\n'},
    };
    const QString keptKey = tmp.filePath(QStringLiteral("kept.reg"));
    // Every case is run once for each way of refusing a path.
    for (const lum::test::Refuse how : lum::test::refusalWays()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", refused through the " + lum::test::refusalName(how));
            if (c.withoutSettings) {
                // The settings file goes outside the settings folder, so the snapshot taken next
                // already lacks it and the comparison still holds.
                ASSERT_TRUE(QFile::rename(key, keptKey));
            }
            const std::string configBefore = lum::test::folderSnapshot(config);
            const std::string dataBefore = lum::test::folderSnapshot(data);
            ToolRun r;
            {
                // The refusal lives only inside this block, so it has ended before the folders are
                // read again and compared.
                std::optional<lum::test::RefusedPath> refusal;
                if (!c.refused.isEmpty()) refusal.emplace(c.refused, c.need, how);
                r = runTool(c.args);
            }
            EXPECT_EQ(r.code, Failed);
            // Compared as std::string so a mismatch prints both texts.
            EXPECT_EQ(r.err.toStdString(), c.err.toStdString());
            EXPECT_EQ(lum::test::folderSnapshot(config), configBefore) << "the settings as they were";
            EXPECT_EQ(lum::test::folderSnapshot(data), dataBefore) << "the database folder as it was";
            if (c.withoutSettings) {
                // The settings come back for the cases that follow.
                ASSERT_TRUE(QFile::rename(keptKey, key));
            }
        }
    }
}

// add-login's password given on the command line and given on standard input must store the same
// text.
TEST_P(SetupTool, AddLoginStoresAPasswordFromStandardInputAsTheSameTextOnTheCommandLine) {
    initScratch();
    auto addLogin = [&](const QString& code, const QString& password, const QByteArray& typed) {
        return runTool(QStringList{QStringLiteral("add-login"), QStringLiteral("--staff-code"), code, QStringLiteral("--name"),
                                   QStringLiteral("管理者"), QStringLiteral("--login-password"), password}
                           << connectionArgs(),
                       typed);
    };
    // Reads back the stored password of a login code.
    auto storedFor = [&](const QString& code) {
        return scalar(QStringLiteral("SELECT PASS_WORD FROM LoginUser WHERE STAFF_CD = ?"), {code}).toString();
    };
    // Leading and trailing spaces, quotes, Japanese and a full-width space must all survive.
    const QString password = QStringLiteral(" pa'ss \"パス\"　ワード ");
    const ToolRun literal = addLogin(QStringLiteral("literal"), password, {});
    ASSERT_EQ(literal.code, Ok) << literal.err.toStdString();
    ASSERT_EQ(storedFor(QStringLiteral("literal")), password);
    const QByteArray text = password.toUtf8();
    // A line end of "\n" or "\r\n", no line end at all, and a line followed by another line that
    // is left unread.
    const QByteArray typed[] = {text + "\n", text + "\r\n", text, text + "\nthe next line\n"};
    for (std::size_t i = 0; i < std::size(typed); ++i) {
        SCOPED_TRACE(typed[i].toStdString());
        // A fresh login code for each input, so no --replace is needed.
        const QString code = QStringLiteral("typed%1").arg(i);
        const ToolRun r = addLogin(code, QStringLiteral("-"), typed[i]);
        EXPECT_EQ(r.code, Ok) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_EQ(storedFor(code), password);
    }
    // A login needs a password: an empty line is refused as an empty value is.
    const std::pair<QString, QByteArray> empty[] = {{QString(), {}}, {QStringLiteral("-"), "\n"}, {QStringLiteral("-"), "\r\n"}};
    for (const auto& [value, input] : empty) {
        const ToolRun r = addLogin(QStringLiteral("empty"), value, input);
        EXPECT_EQ(r.code, Failed);
        EXPECT_TRUE(r.err.contains(QStringLiteral("パスワードを指定してください。"))) << r.err.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LoginUser WHERE STAFF_CD = 'empty'")), 0);
}

// Both passwords "-": the database's is the first line, the login's the
// second, whatever their order on the command line; on a terminal each has a
// prompt of its own and neither is shown.
TEST_P(SetupTool, BothPasswordsFromStandardInputAreReadTheDatabasesFirst) {
    // The first run pipes both lines, the database's ending in "\r\n" and the login's in "\n"; the
    // second types them on a pseudo-terminal.
    initScratch();
    const QStringList args = QStringList{QStringLiteral("add-login"), QStringLiteral("--staff-code"), QStringLiteral("both"),
                                         QStringLiteral("--name"), QStringLiteral("管理者"),
                                         QStringLiteral("--login-password"), QStringLiteral("-")}
                             << connectionArgs(QStringLiteral("-"));
    const QByteArray database = lum::test::testPgPassword().toUtf8();
    const ToolRun piped = runTool(args, database + "\r\n" + "ログイン1\n");
    ASSERT_EQ(piped.code, Ok) << piped.err.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT PASS_WORD FROM LoginUser WHERE STAFF_CD = 'both'")).toString(),
              QStringLiteral("ログイン1"));

    lum::test::PseudoTerminal pty;
    if (!pty.isOpen()) GTEST_SKIP() << "no pseudo-terminal here";
    int code = -1;
    QString out;
    // The command runs on a thread with its error stream on the terminal and the terminal as
    // input; code and out are read only after join.
    std::thread tool = pty.start([&](QTextStream& err) {
        QTextStream o(&out);
        // --replace because the piped run already made the login "both".
        code = runSetupCommand(QStringList(args) << QStringLiteral("--replace"), o, err, {pty.terminal(), true});
    });
    const QByteArray databasePrompt = QStringLiteral("データベースのパスワード: ").toUtf8();
    const QByteArray loginPrompt = QStringLiteral("ログインのパスワード: ").toUtf8();
    EXPECT_TRUE(pty.waitFor(databasePrompt)) << pty.screen().toStdString();
    pty.type(database + "\r");
    EXPECT_TRUE(pty.waitFor(loginPrompt)) << pty.screen().toStdString();
    pty.type("ログイン2\r");
    // Joined before the screen is read to its end, so the command's writes are all there.
    tool.join();
    EXPECT_EQ(code, Ok);
    // The screen holds only the two prompts, each followed by a line end: neither typed password
    // is shown.
    EXPECT_EQ(pty.closeAndRest(), databasePrompt + "\r\n" + loginPrompt + "\r\n");
    EXPECT_EQ(scalar(QStringLiteral("SELECT PASS_WORD FROM LoginUser WHERE STAFF_CD = 'both'")).toString(),
              QStringLiteral("ログイン2"));
}

// Standard input ending before a password's line: an error that names the
// option, exit code 1, and nothing written.
TEST_P(SetupTool, InputEndingBeforeAPasswordLineWritesNothing) {
    // For SQLite a file that does not exist yet, to show a failed init does not leave it behind.
    const QString newFile = scratch().folder() + QStringLiteral("/new.db");
    const QStringList init = isSqlite() ? QStringList{QStringLiteral("init"), QStringLiteral("--connection"),
                                                      QStringLiteral("Provider=SQLite;Data Source=") + newFile,
                                                      QStringLiteral("--password"), QStringLiteral("-")}
                                        : QStringList{QStringLiteral("init")} << connectionArgs(QStringLiteral("-"));
    // Empty input: the password's line never comes.
    const ToolRun noLine = runTool(init, {});
    EXPECT_EQ(noLine.code, Failed);
    EXPECT_TRUE(noLine.err.contains(QStringLiteral("--password - のパスワードを読む前に標準入力が終わりました")))
        << noLine.err.toStdString();
    EXPECT_FALSE(QFile::exists(SettingsKey::filePathOf(TDBSeting::KeyPath)));
    EXPECT_FALSE(QFile::exists(newFile));
    // On PostgreSQL the scratch database must still have no tables.
    if (!isSqlite()) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()")),
                  0);
    }

    // init succeeds now, so the login run below reaches its second password.
    initScratch();
    // The database's line only: the login's is missing.
    const ToolRun oneLine = runTool(QStringList{QStringLiteral("add-login"), QStringLiteral("--staff-code"), QStringLiteral("x"),
                                                QStringLiteral("--name"), QStringLiteral("管理者"),
                                                QStringLiteral("--login-password"), QStringLiteral("-")}
                                        << connectionArgs(QStringLiteral("-")),
                                    lum::test::testPgPassword().toUtf8() + "\n");
    EXPECT_EQ(oneLine.code, Failed);
    // The error names the option whose line was missing, and no login was added.
    EXPECT_TRUE(oneLine.err.contains(QStringLiteral("--login-password -"))) << oneLine.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LoginUser")), 0);
}

// Help exits with Ok and names each command and both password options with "-".
TEST(SetupHelp, ExplainsEveryCommand) {
    const ToolRun r = runTool({QStringLiteral("--help")});
    EXPECT_EQ(r.code, Ok);
    for (const char* c : {"init", "add-staff", "add-login", "set-facility", "demo", "demo-link", "--connection",
                          "--password -", "--login-password -"})
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(c))) << c;
}

// Runs every SetupTool test once per database backend; isSqlite() tells which one a run has.
LUM_INSTANTIATE_DATABASE_TESTS(SetupTool);
