// The three booking lists (月別担当者別予約表, 月別利用者別予約表, 当日作業予約表):
// their cell texts and printout variables as tables, and the windows driven
// by their control names on both backends: the periods listed, the checks,
// when printing is on, the printouts prepared from the real templates and
// read back from PDF, and the notice's byte limit.
#include "schedule/attend_schedule_form.h"
#include "schedule/attend_texts.h"
#include "schedule/day_attend_form.h"
#include "schedule/user_attend_form.h"
#include "schedule_fixture.h"

#include "app/main_form.h"
#include "app/main_module.h"
#include "app/registory.h"
#include "clients/user_search_form.h"
#include "platform/clock.h"
#include "platform/db/facility_database.h"
#include "platform/ui/scripted_dialogs.h"
#include "report/engine/tfr_report.h"
#include "report/objects/memo_view.h"
#include "support/page_layout.h"
#include "support/report_pdf.h"
#include "widgets/comment_form.h"
#include "widgets/horizontal_up_down.h"
#include "widgets/radio_group.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using lum::AttendRow;
using lum::MsgButton;
using lum::MsgKind;
using lum::TDateTime;
namespace attend = lum::attend;

// Builds one booking row that the cases below read back. KubunCode 1 | 4 sets the two category
// bits that the cases show as 短期集中 and 集団, and HasStartTime is set so StartCell prints the time.
AttendRow sampleRow() {
    AttendRow r;
    r.ReserveDay = TDateTime::fromYmd(2024, 2, 5);  // a Monday
    r.CureNo = 12;
    r.Name = QStringLiteral("山田　花子");
    r.NYUSHOBI_YMD = TDateTime::fromYmd(2023, 4, 1);
    r.RihaType = 2;
    r.KubunCode = 1 | 4;
    r.HasStartTime = true;
    r.StartTime = lum::test::hm("09:30");
    r.WorkingMin = 40;
    r.Capacity = 3;
    r.StuffCode = 2;
    r.StuffName = QStringLiteral("佐藤　花子");
    return r;
}

// Each case pairs a cell function's output with the exact text the grid shows, padding included.
// Cure numbers are right-aligned to ten places and counts to four. Zero, negative, out-of-range or
// empty inputs give an empty cell, not a padded zero or a default date.
TEST(AttendTexts, GridCells) {
    const AttendRow r = sampleRow();
    struct Case {
        QString actual;
        const char* expected;
    };
    // A copy of the row with only the start-time flag cleared, so StartCell is checked on the same
    // time value both ways.
    AttendRow noStart = r;
    noStart.HasStartTime = false;
    const Case cases[] = {
        {attend::DateCell(r.ReserveDay), "令和 06年02月05日"},
        {attend::DateCell(TDateTime()), ""},  // never 明治32年12月30日
        {attend::WeekdayName(r.ReserveDay), "月曜日"},
        {attend::WeekdayName(TDateTime::fromYmd(2024, 2, 4)), "日曜日"},
        {attend::CureNoCell(12), "        12"},
        {attend::CureNoCell(0), ""},
        {attend::CategoryCell(15), "短期集中  認知症  集団  個別"},
        {attend::CategoryCell(1 | 4), "短期集中  集団  "},
        {attend::CategoryCell(-1), ""},
        {attend::CategoryText(15), "短期集中 認知症 集団 個別"},
        {attend::CategoryText(-3), ""},
        {attend::StartCell(r), "09:30"},
        {attend::StartCell(noStart), ""},
        {attend::CountCell(40), "  40"},
        {attend::CountCell(0), ""},
        {attend::CountCell(-5), ""},
        {attend::TypeName(2), "通所リハビリ"},
        {attend::TypeName(7), ""},
    };
    // The expected text also goes into the failure message, so a failing case can be picked out
    // among the eighteen.
    for (const Case& c : cases) EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.expected;
}

// Asks each of the three lists' variable lookups for every printout variable name, with the same
// row and heading. One table row therefore shows how the staff, client and day lists differ for
// that name.
TEST(AttendTexts, PrintValues) {
    const AttendRow r = sampleRow();
    // The creation time of 17:30 and the period text are what Sakuseibi and YYMMDD or YYMM echo
    // back in the table.
    const attend::PrintHeading heading{QStringLiteral("みどり苑"), TDateTime::fromYmdHms(2024, 2, 5, 17, 30),
                                       QStringLiteral("令和 06年02月 1日～29日")};
    auto text = [](std::optional<lum::ExprValue> v) { return v ? v->toString() : QStringLiteral("<none>"); };
    auto staffName = [](int code) { return code == 2 ? QStringLiteral("鈴木　一郎") : QString(); };
    struct Case {
        const char* name;
        const char* staff;   // the staff list
        const char* client;  // the client list
        const char* day;     // the day list
    };
    const Case cases[] = {
        {"Yoteibi", "5日", "5日", "5日"},
        {"Youbi", "月曜日", "月曜日", "月"},  // the day list's is its label's
        {"CureNo", "12", "00000012", "12"},
        {"Shimei", "山田　花子", "山田 花子", "山田　花子"},
        {"NyuShobi", "令和05年04月01日", "<none>", "<none>"},
        {"Keikakubi", "<none>", "<none>", "令和 05年04月01日"},
        {"Rihabiri", "通所リハビリ", "通所リハビリ", "通所リハビリ"},
        {"RihaKubun", "短期集中 集団 ", "短期集中 集団 ", "短期集中 集団 "},
        {"StartTime", "09:30", "09:30", "09:30"},
        {"WorkTime", "40", "40", "40"},
        {"Ninzuu", "3", "<none>", "3"},
        // Looked up from the code on the staff list; the row's name on the
        // client list; the staff member of the display on the day list.
        {"TantouName", "鈴木　一郎", "佐藤　花子", "田中　実"},
        {"Homemei", "みどり苑", "みどり苑", "みどり苑"},
        {"Sakuseibi", "令和06年02月05日17時30分", "令和06年02月05日17時30分", "令和06年02月05日17時30分"},
        {"YYMMDD", "令和 06年02月 1日～29日", "<none>", "令和 06年02月 1日～29日"},
        {"YYMM", "<none>", "令和 06年02月 1日～29日", "<none>"},
        {"Renraku", "<none>", "ご家族へ", "<none>"},
        {"Other", "<none>", "<none>", "<none>"},
    };
    // The client list's heading. The client column's CureNo and Shimei match these texts (00000012
    // and a half-width space) rather than the row's 12 and its full-width-spaced name.
    const attend::ClientHeading client{QStringLiteral("00000012"), QStringLiteral("山田 花子"), QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"),
                                       QStringLiteral("昭和 15年01月01日"), QStringLiteral("女性"),
                                       QStringLiteral("ご家族へ")};
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(text(attend::StaffListValue(name, &r, heading, staffName, 2)), QString::fromUtf8(c.staff)) << c.name;
        EXPECT_EQ(text(attend::ClientListValue(name, &r, heading, client)), QString::fromUtf8(c.client)) << c.name;
        // The day list is given its weekday label 月 and the displayed staff member's name, and
        // these are what its Youbi and TantouName return.
        EXPECT_EQ(text(attend::DayListValue(name, &r, heading, QStringLiteral("月"), QStringLiteral("田中　実"))),
                  QString::fromUtf8(c.day))
            << c.name;
    }
    // Past the last row only the heading answers.
    EXPECT_EQ(text(attend::StaffListValue(QStringLiteral("Shimei"), nullptr, heading, staffName, 2)),
              QStringLiteral("<none>"));
    EXPECT_EQ(text(attend::StaffListValue(QStringLiteral("TantouName"), nullptr, heading, staffName, 2)),
              QStringLiteral("鈴木　一郎"));
    // The client list's Shimei comes from its heading, so it answers even without a row.
    EXPECT_EQ(text(attend::ClientListValue(QStringLiteral("Shimei"), nullptr, heading, client)),
              QStringLiteral("山田 花子"));
}

// No two boxes of a printout overlap: a line printed into a neighbouring box
// is crossed by that box's frame.
TEST(AttendTemplates, NoTwoMemosOverlap) {
    // Each template is loaded from the shared template directory; a failed load stops the checks
    // for that file only.
    for (const char* file : {"AttendSchedule.frf", "UserAttend.frf", "DayAttend.frf"}) {
        SCOPED_TRACE(file);
        lum::TfrReport report;
        ASSERT_TRUE(report.LoadTemplateFromFile(QStringLiteral(LUMORIND_TEMPLATE_DIR "/") + QString::fromLatin1(file)));
        // Counting memo views guards the overlap check: more than ten proves the page really has
        // its boxes, so an empty or misread page cannot pass for having no overlaps.
        int memos = 0;
        for (const auto& v : report.Template.Pages[0].Objects) memos += dynamic_cast<const lum::TfrMemoView*>(v.get()) != nullptr;
        ASSERT_GT(memos, 10);
        // An empty list means no two boxes overlap; otherwise the returned list is printed in the
        // failure.
        EXPECT_EQ(lum::test::overlappingMemoBoxes(report.Template.Pages[0].Objects), QStringList());
    }
}

// February 2024 with "today" the 5th: staff member A (code 1) has bookings
// on the 5th (two clients), the 6th, the 29th and the 1st of March; B has one
// on the 5th.
class AttendListTest : public lum::test::ScheduleTest {
protected:
    // Stores the staff, then installs this test's module and main form in the MainModule and
    // MainForm globals, keeping the previous ones for TearDown to restore. AppDir points at the
    // template directory so printing finds the real templates.
    void SetUp() override {
        ScheduleTest::SetUp();
        // Stops before any global is replaced when the backend could not be set up.
        if (IsSkipped() || HasFatalFailure()) return;
        storeStaff();
        listStaff(module_);
        module_.FacilityName = QStringLiteral("介護老人保健施設 みどり苑");
        previousModule_ = MainModule;
        MainModule = &module_;
        mainForm_ = std::make_unique<TMainForm>();
        mainForm_->AppDir = QStringLiteral(LUMORIND_TEMPLATE_DIR);
        mainForm_->Registory = std::make_unique<TRegistory>();
        previousForm_ = MainForm;
        MainForm = mainForm_.get();
        // Held until TearDown, which releases it only after the forms are gone.
        scope_ = std::make_unique<lum::ScopedFacilityDatabase>(db());

        // Yamada gets type 2 and category bits 1 | 4, like sampleRow, and Kawai gets category 8.
        // These values feed the grid's type and category columns.
        yamada_ = addClient(QStringLiteral("山田　花子"), TDateTime::fromYmd(2023, 4, 1), {}, 2, 1 | 4);
        kawai_ = addClient(QStringLiteral("河合　次郎"), TDateTime::fromYmd(2023, 6, 1), {}, 0, 8);
        // Staff A (code 1) gets four February rows (the 5th twice, the 6th, the 29th) and one in
        // March; B (code 2) gets one on the 5th. Yamada thus has three February bookings, across
        // both staff members, and one in March.
        book(addFrame(day(5), 1, "09:00", 40, 3), yamada_);
        // Zero minutes and zero capacity make the grid's minute and capacity cells empty, as
        // CountCell does for 0.
        const auto group = addFrame(day(5), 1, "13:00", 0, 0);  // no minutes, no capacity
        book(group, kawai_);
        book(addFrame(day(6), 1, "10:00", 20, 1), kawai_);
        book(addFrame(day(29), 1, "14:00", 30, 1), yamada_);
        book(addFrame(TDateTime::fromYmd(2024, 3, 1), 1, "09:00", 30, 1), yamada_);
        book(addFrame(day(5), 2, "11:00", 30, 1), yamada_);
    }
    // Tears down in the reverse order of SetUp: forms first, then the database scope, then the
    // globals, so no form outlives what it was shown with.
    void TearDown() override {
        forms_.clear();
        scope_.reset();
        MainForm = previousForm_;
        MainModule = previousModule_;
        mainForm_.reset();
        ScheduleTest::TearDown();
    }

    // Creates and shows a form whose report sends previews and errors to ui_ instead of a real
    // window; forms_ owns the form until TearDown.
    template <class Form>
    Form& show() {
        auto form = std::make_unique<Form>();
        form->frReport1.Ui = &ui_;
        Form& f = *form;
        forms_.push_back(std::move(form));
        f.show();
        return f;
    }
    // Reads the text of column c in every row; each cell must have an item.
    static QStringList column(const QTableWidget* grid, int c) {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r) texts << grid->item(r, c)->text();
        return texts;
    }
    // Renders the report's prepared pages to a PDF named by list and backend, then returns its
    // text with blanks removed. That is why the expected strings below have no spaces.
    QString printedText(lum::TfrReport& report, const char* name) {
        lum::test::PdfOutput out;
        const QString file = out.file(QStringLiteral("%1-%2.pdf").arg(QString::fromLatin1(name),
                                                                       isSqlite() ? QStringLiteral("sqlite")
                                                                                  : QStringLiteral("pg")));
        lum::test::writePdf(report.EMFPages, file);
        return lum::test::withoutBlanks(lum::test::pdfText(file));
    }

    // Fixes the current time at 10:15 on 5 February 2024. The lists open on that month and day,
    // and the printouts' creation time reads 令和06年02月05日10時15分.
    lum::FixedClock clock_{QDateTime(QDate(2024, 2, 5), QTime(10, 15))};
    TMainModule module_;
    TMainModule* previousModule_ = nullptr;
    std::unique_ptr<TMainForm> mainForm_;
    TMainForm* previousForm_ = nullptr;
    std::unique_ptr<lum::ScopedFacilityDatabase> scope_;
    lum::HeadlessReportUi ui_;
    std::vector<std::unique_ptr<QWidget>> forms_;
    int yamada_ = 0;
    int kawai_ = 0;
};

TEST_P(AttendListTest, TheStaffListListsTheMonthOrTheDaysAskedFor) {
    lum::ScriptedDialogs d;
    auto& f = show<TAttendScheduleForm>();
    // Opens on the clock's month with the first staff member and the whole month chosen. The day
    // fields are off, and the last day is 29 because 2024 is a leap year.
    EXPECT_EQ(f.YearMonthLabel->text(), QStringLiteral("令和 06年02月"));
    EXPECT_EQ(f.TantouBox->currentIndex(), 0);
    EXPECT_FALSE(f.FromEdit->isEnabled());
    EXPECT_EQ(f.ToEdit->value(), 29);
    EXPECT_FALSE(f.PrintButton->isEnabled());

    // The whole month: the 29th is in, the 1st of March is not.
    f.DisplayButton->click();
    // Staff A's four February rows; the March booking falls outside the month.
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("4"));
    EXPECT_EQ(column(f.ScheduleGrid, 0),
              (QStringList{QStringLiteral("令和 06年02月05日"), QStringLiteral("令和 06年02月05日"),
                           QStringLiteral("令和 06年02月06日"), QStringLiteral("令和 06年02月29日")}));
    EXPECT_EQ(column(f.ScheduleGrid, 1).first(), QStringLiteral("月曜日"));
    // The cure number is right-aligned to ten places, as CureNoCell pads it.
    EXPECT_EQ(column(f.ScheduleGrid, 2).first(), QStringLiteral("%1").arg(yamada_, 10));
    EXPECT_EQ(column(f.ScheduleGrid, 6).first(), QStringLiteral("短期集中  集団  "));
    EXPECT_EQ(column(f.ScheduleGrid, 7), (QStringList{"09:00", "13:00", "10:00", "14:00"}));
    // The frame without minutes or capacity shows empty cells for them.
    EXPECT_EQ(column(f.ScheduleGrid, 8), (QStringList{"  40", "", "  20", "  30"}));
    EXPECT_EQ(column(f.ScheduleGrid, 9), (QStringList{"   3", "", "   1", "   1"}));
    EXPECT_TRUE(f.PrintButton->isEnabled());

    // 指定日 5 to 5 lists one day; a change of criteria closes the list.
    f.SagyoGroup->item(1)->click();
    EXPECT_TRUE(f.FromEdit->isEnabled());
    EXPECT_FALSE(f.PrintButton->isEnabled());
    EXPECT_EQ(f.ScheduleGrid->rowCount(), 0);
    f.FromEdit->setValue(5);
    f.ToEdit->setValue(5);
    f.DisplayButton->click();
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("2"));
    EXPECT_EQ(f.FromDate, day(5));
    EXPECT_EQ(f.ToDate, day(5));

    // 6 to 5 is refused and lists nothing.
    f.FromEdit->setValue(6);
    // The message is expected before the click so the scripted dialog can answer it. It is the
    // only message in this test, as the final count checks.
    d.expect(MsgKind::Error, QStringLiteral("作業日の指定に誤りがあります。"), MsgButton::Abort);
    f.DisplayButton->click();
    EXPECT_EQ(f.ScheduleGrid->rowCount(), 0);
    EXPECT_FALSE(f.PrintButton->isEnabled());
    EXPECT_TRUE(f.Hizuke->isEnabled());

    // Another staff member lists only theirs.
    f.SagyoGroup->item(0)->click();
    // Index 1 is staff B, who has one booking, on the 5th.
    f.TantouBox->setCurrentIndex(1);
    f.DisplayButton->click();
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("1"));

    // A month without bookings: count 0, printing off.
    f.Hizuke->previousButton()->click();
    // Going back to January gives 31 days and no bookings.
    EXPECT_EQ(f.YearMonthLabel->text(), QStringLiteral("令和 06年01月"));
    EXPECT_EQ(f.ToEdit->value(), 31);
    f.DisplayButton->click();
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.PrintButton->isEnabled());
    EXPECT_EQ(d.messages().size(), 1);
}

// Whatever criterion changes, by the keys or the mouse, the count goes with
// the rows: never a count over an empty grid.
TEST_P(AttendListTest, AChangedCriterionClearsTheCountWithTheRows) {
    auto& f = show<TAttendScheduleForm>();
    f.activateWindow();
    // Each change starts from a listed state. The days flag marks changes to the day fields, which
    // need 指定日 chosen first so that the fields are enabled.
    struct Change {
        const char* name;
        bool days;  // listed by 指定日 (the whole month, 1 to 29) first
        std::function<void()> act;
    };
    const std::vector<Change> changes = {
        {"staff by the keys", false, [&f] { QTest::keyClick(f.TantouBox, Qt::Key_Down); }},
        {"指定日", false, [&f] { f.SagyoGroup->item(1)->click(); }},
        {"first day by the keys", true, [&f] { QTest::keyClick(f.FromEdit, Qt::Key_Up); }},
        {"last day by the keys", true, [&f] { QTest::keyClick(f.ToEdit, Qt::Key_Down); }},
        {"１ヵ月分", true, [&f] { f.SagyoGroup->item(0)->click(); }},
        {"month", false, [&f] { QTest::mouseClick(f.Hizuke->nextButton(), Qt::LeftButton); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Hiding and showing resets the form, so every change starts from the same four-row
        // February list.
        f.hide();
        f.show();  // again: February, the first staff member, the whole month
        f.SagyoGroup->item(c.days ? 1 : 0)->click();
        f.DisplayButton->click();
        ASSERT_EQ(f.CountLabel->text(), QStringLiteral("4"));
        ASSERT_EQ(f.ScheduleGrid->rowCount(), 4);
        c.act();
        // An empty count label, not 0, marks a closed list.
        EXPECT_TRUE(f.CountLabel->text().isEmpty());
        EXPECT_EQ(f.ScheduleGrid->rowCount(), 0);
        EXPECT_FALSE(f.PrintButton->isEnabled());
    }

    auto& u = show<TUserAttendForm>();
    const TPerson client = *lum::PersonStore(db()).find(yamada_);
    lum::ScriptedDialogs d;
    // Scripts the client search dialog to return p, then opens it; the dialog must be expected
    // before the click.
    const auto choose = [&d, &u](const TPerson& p) {
        d.expectModal(QStringLiteral("UserSearchForm"), [p](QDialog& dialog) {
            static_cast<TUserSearchForm&>(dialog).Person = p;
            return int(QDialog::Accepted);
        });
        u.UserSearch->click();
    };
    choose(client);
    u.Display->click();
    // Yamada's three February bookings.
    ASSERT_EQ(u.CountLabel->text(), QStringLiteral("3"));
    QTest::mouseClick(u.Hizuke->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(u.CountLabel->text().isEmpty());
    EXPECT_EQ(u.ScheduleGrid->rowCount(), 0);
    u.Hizuke->previousButton()->click();
    u.Display->click();
    ASSERT_EQ(u.CountLabel->text(), QStringLiteral("3"));
    // Choosing another client also closes the list.
    choose(*lum::PersonStore(db()).find(kawai_));
    EXPECT_TRUE(u.CountLabel->text().isEmpty());
    EXPECT_EQ(u.ScheduleGrid->rowCount(), 0);
    EXPECT_TRUE(d.allDone()) << d.report().toStdString();
}

TEST_P(AttendListTest, WithoutStaffNothingCanBeDisplayedAndAFailedReadSaysSo) {
    lum::ScriptedDialogs d;
    {
        // An empty staff list: 表示 and 印刷 stay off.
        module_.StuffCount = 0;
        auto& f = show<TAttendScheduleForm>();
        EXPECT_EQ(f.TantouBox->currentIndex(), -1);
        EXPECT_FALSE(f.DisplayButton->isEnabled());
        EXPECT_FALSE(f.PrintButton->isEnabled());
        auto& day = show<TDayAttendForm>();
        EXPECT_EQ(day.Rows().size(), 0u);
        EXPECT_FALSE(day.PrintButton->isEnabled());
        module_.StuffCount = 3;
    }
    auto& f = show<TAttendScheduleForm>();
    // Dropping the Schedule table makes the read fail. The form must show the error and leave the
    // list closed, with the month stepper still usable.
    db().execute(QStringLiteral("DROP TABLE Schedule"));
    d.expect(MsgKind::Error, QStringLiteral("System Error:表示に失敗しました。"), MsgButton::Abort);
    f.DisplayButton->click();
    EXPECT_FALSE(f.ListOpen());
    EXPECT_FALSE(f.PrintButton->isEnabled());
    EXPECT_TRUE(f.Hizuke->isEnabled());
}

TEST_P(AttendListTest, TheStaffListPrintsItsRowsUnderTheStaffMembersName) {
    // The printout is read back through pdftotext, so the test is skipped without it.
    if (!lum::test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    lum::ScriptedDialogs d;
    auto& f = show<TAttendScheduleForm>();
    f.DisplayButton->click();
    f.PrintButton->click();
    // The headless UI records one preview for each successful print and records any engine error.
    ASSERT_TRUE(ui_.errors.isEmpty()) << ui_.errors.join(u' ').toStdString();
    ASSERT_EQ(ui_.previews.size(), 1);
    const QString text = printedText(f.frReport1, "attend-schedule");
    for (const char* expected : {"月別担当者別予約表", "介護老人保健施設みどり苑", "令和06年02月1日〜29日", "山田花子",
                                 "河合次郎", "5日", "29日", "09:00", "14:00", "通所リハビリ", "短期集中集団",
                                 "令和06年02月05日10時15分", "1/1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // The staff member looked up from the rows' code: A.
    EXPECT_TRUE(text.contains(QStringLiteral("担当者A"))) << text.toStdString();

    // A missing template stops the print with the engine's message.
    QTemporaryDir empty;
    // An empty directory holds no template, so the print fails with an engine error and adds no
    // preview.
    mainForm_->AppDir = empty.path();
    f.PrintButton->click();
    EXPECT_EQ(ui_.previews.size(), 1);
    EXPECT_FALSE(ui_.errors.isEmpty());
}

TEST_P(AttendListTest, TheClientListPrintsTheClientsMonthWithTheNoticeUpTo512Bytes) {
    lum::ScriptedDialogs d;
    // Display and printing stay off until a client is chosen.
    auto& f = show<TUserAttendForm>();
    EXPECT_FALSE(f.Display->isEnabled());
    EXPECT_FALSE(f.PrintButton->isEnabled());
    const TPerson client = *lum::PersonStore(db()).find(yamada_);
    // The search dialog is scripted to hand back Yamada, whose number, name and birth date then
    // fill the labels.
    d.expectModal(QStringLiteral("UserSearchForm"), [&client](QDialog& dialog) {
        static_cast<TUserSearchForm&>(dialog).Person = client;
        return int(QDialog::Accepted);
    });
    f.UserSearch->click();
    EXPECT_EQ(f.CureNoLabel->text(), QString::number(yamada_));
    EXPECT_EQ(f.NameLabel->text(), QStringLiteral("山田　花子"));
    EXPECT_EQ(f.BirthLabel->text(), QStringLiteral("昭和 15年01月01日"));
    ASSERT_TRUE(f.Display->isEnabled());
    f.Display->click();
    // The month's bookings with every staff member, not March's.
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("3"));
    // Column 4 holds the staff name: A and B for the 5th, then A for the 29th.
    EXPECT_EQ(column(f.ScheduleGrid, 4), (QStringList{"A", "B", "A"}));
    EXPECT_TRUE(f.PrintButton->isEnabled());

    // Another month closes the list and printing with it.
    f.Hizuke->nextButton()->click();
    EXPECT_FALSE(f.PrintButton->isEnabled());
    f.Display->click();
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("1"));
    f.Hizuke->previousButton()->click();
    f.Display->click();

    // The stock phrases go to the clipboard through the hidden memo.
    d.expectModal(QStringLiteral("StringsForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TStringsForm&>(dialog);
        EXPECT_EQ(picker.ProgramName, QStringLiteral("UserAttend"));
        EXPECT_EQ(picker.CommentCode, 0);
        picker.TextBox1->setEditText(QStringLiteral("送迎は9時です。"));
        picker.TextBox3->setEditText(QStringLiteral("タオルをお持ちください。"));
        return int(QDialog::Accepted);
    });
    // Double-clicking the memo opens the phrase picker for UserAttend; the two chosen phrases
    // reach the clipboard joined by a newline.
    QTest::mouseDClick(f.Memo->viewport(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("送迎は9時です。\nタオルをお持ちください。"));

    // 513 bytes are refused, 512 (256 double-byte characters) print whole.
    f.Memo->setPlainText(QString(256, QChar(u'あ')) + u'A');
    // 256 double-byte characters plus one ASCII letter count 2 × 256 + 1 = 513 bytes, one over the
    // limit, so the print is refused before any preview.
    d.expect(MsgKind::Error, QStringLiteral("連絡事項の文字数が許容数を超えました。"), MsgButton::Abort);
    f.PrintButton->click();
    EXPECT_TRUE(ui_.previews.isEmpty());
    // 255 あ plus 終 make 256 double-byte characters, exactly 512 bytes; a printed 終 shows the end
    // was not cut off.
    const QString notice = QString(255, QChar(u'あ')) + QStringLiteral("終");
    f.Memo->setPlainText(notice);
    f.PrintButton->click();
    ASSERT_TRUE(ui_.errors.isEmpty()) << ui_.errors.join(u' ').toStdString();
    ASSERT_EQ(ui_.previews.size(), 1);
    // The print itself is checked first; only reading the PDF needs pdftotext.
    if (!lum::test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    const QString text = printedText(f.frReport1, "user-attend");
    for (const char* expected : {"月別利用者別予約表", "令和06年02月", "山田花子", "昭和15年01月01日", "5日", "29日",
                                 "11:00", "連絡欄", "終"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // Counting あ confirms that all 255 were printed.
    EXPECT_EQ(text.count(QChar(u'あ')), 255) << "the notice prints whole";
    // No March booking appears in the February printout.
    EXPECT_FALSE(text.contains(QStringLiteral("3月"))) << text.toStdString();
}

TEST_P(AttendListTest, TheDayListShowsTodayAndPrintsUnderTheStaffMemberOfTheDisplay) {
    if (!lum::test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    lum::ScriptedDialogs d;
    // The day list shows the clock's day for the first staff member as soon as the form is shown,
    // without a display click.
    auto& f = show<TDayAttendForm>();
    EXPECT_EQ(f.YearMonthLabel->text(), QStringLiteral("令和 06年02月05日"));
    EXPECT_EQ(f.WeekLabel->text(), QStringLiteral("月曜日"));
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("2"));
    // Yamada's 9:00 frame and Kawai's 13:00 frame, both staff A's, in time order.
    EXPECT_EQ(column(f.ScheduleGrid, 0), (QStringList{QString::number(yamada_), QString::number(kawai_)}));
    EXPECT_EQ(column(f.ScheduleGrid, 4).first(), QStringLiteral("短期集中 集団 "));

    // A step of the day displays again; choosing another staff member alone does not.
    f.Hizuke->nextButton()->click();
    // Stepping to the 6th reads again and finds one booking; the 7th has none, and printing turns
    // off.
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("1"));
    f.Hizuke->nextButton()->click();
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.PrintButton->isEnabled());
    f.Hizuke->previousButton()->click();
    f.Hizuke->previousButton()->click();
    // Choosing staff B without stepping leaves A's list for the 5th in place.
    f.TantouBox->setCurrentIndex(1);
    EXPECT_EQ(f.CountLabel->text(), QStringLiteral("2"));
    f.PrintButton->click();
    ASSERT_EQ(ui_.previews.size(), 1);
    const QString text = printedText(f.frReport1, "day-attend");
    for (const char* expected : {"当日作業予約表", "令和06年02月05日", "月曜日", "担当者A", "山田花子", "河合次郎",
                                 "09:00", "13:00"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("担当者B"))) << "not the staff member chosen since";
}

// Instantiates each case once per database backend.
LUM_INSTANTIATE_DATABASE_TESTS(AttendListTest);

}  // namespace
