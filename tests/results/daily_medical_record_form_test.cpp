// The daily medical record "治療実績入力 （日別）": its totals as a table,
// its template values, and the window driven by its control names on both
// backends: showing, the load checks in order, the rows of one day, staff
// member and type (a CureDate with a time of day included), the up-down
// that does not reload, edits and 保存 with the totals after, and printing
// under the day, staff member and type of the last load; and its own
// columns whole on every screen size from 1024×768 up.
#include "results/daily_medical_record_form.h"

#include "medical_record_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "common/text_helpers.h"
#include "platform/ui/screen_fit.h"
#include "support/drawn_texts.h"
#include "support/longest_values.h"
#include "support/report_pdf.h"
#include "widgets/horizontal_up_down.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using lum::CureResult;
using lum::DailyRecordTotals;
using lum::MsgButton;
using lum::MsgKind;
using lum::TDateTime;

// The screen size a run of the program was started with, to be checked ("1366x768").
constexpr const char* kScreenSizeAsked = "LUMORIND_TEST_SCREEN_SIZE";

// Each case lists (PMinute, RMinute) pairs and the four totals they must give: planned count,
// planned minutes, done count, done minutes. For example, {40,35},{20,20},{0,0} gives 2 planned
// rows with 60 minutes and 2 done rows with 55 minutes. The all-zero row counts on neither side.
TEST(DailyRecordTotals, PlannedAndDoneAreCountedApart) {
    struct Case {
        std::vector<std::pair<int, int>> planDone;  // PMinute, RMinute
        DailyRecordTotals expected;
    };
    const Case cases[] = {
        {{}, {0, 0, 0, 0}},
        {{{30, 0}}, {1, 30, 0, 0}},  // planned, not done
        {{{0, 20}}, {0, 0, 1, 20}},  // done without a plan
        {{{40, 35}, {20, 20}, {0, 0}}, {2, 60, 2, 55}},
        {{{-10, -5}, {30, 45}}, {1, 30, 1, 45}},  // negative values count nowhere
    };
    for (const Case& c : cases) {
        // Fresh rows for each case, with only the two minute fields set and everything else left
        // default.
        std::vector<CureResult> rows;
        for (auto [plan, done] : c.planDone) {
            CureResult r;
            r.PMinute = plan;
            r.RMinute = done;
            rows.push_back(r);
        }
        // The row count is streamed so that a failure names the case it came from.
        EXPECT_EQ(DailyRecordTotals::Of(rows), c.expected) << c.planDone.size() << " rows";
    }
}

// DailyRecordValue answers one report field name from a row, the heading, the totals, the facility
// name and the print time. Names it does not know, such as "Kubun15" or "Other", give no value at
// all.
TEST(DailyRecordValue, RowHeadingAndTotals) {
    CureResult r;
    r.CureNo = 12;
    r.Name = QStringLiteral("山田　花子");
    r.NYUSHOBI_YMD = TDateTime::fromYmd(2024, 3, 25);
    // The planned start holds only a time, on the 1899-12-30 base date, while the result start
    // also carries a real day. Both must print as hours and minutes, so only the time part is
    // used.
    r.PStartTime = TDateTime::fromYmdHms(1899, 12, 30, 9, 30);
    r.PMinute = 40;
    r.RStartTime = TDateTime::fromYmdHms(2024, 5, 7, 9, 35);  // older rows hold a date too
    r.RMinute = 35;
    // With these flags, Kubun09 and Kubun12 print "○" and Kubun01, 10 and 14 print a single blank.
    r.Flags = lum::CategoryFlagsOf(2, 8 | 1);  // 通所: 短期集中 and 個別
    r.LoginName = QStringLiteral("鈴木 一郎");
    const lum::DailyRecordHeading heading{QStringLiteral("令和06年05月07日"), QStringLiteral("通所リハビリ"),
                                          QStringLiteral("佐藤 花子")};
    // SumCnt and SumFun print the done pair (2 and 75), never the planned pair (3 and 100).
    const DailyRecordTotals totals{3, 100, 2, 75};
    const TDateTime printed = TDateTime::fromYmdHms(2024, 5, 7, 17, 30, 45);
    auto value = [&](const char* name, const CureResult* row) {
        const auto v = lum::DailyRecordValue(QString::fromLatin1(name), row, heading, totals,
                                             QStringLiteral("みどり苑"), printed);
        return v ? v->toString() : QStringLiteral("<none>");
    };
    struct Expected {
        const char* name;
        const char* text;
    };
    // CureNo is right-aligned in eight characters ("      12"). An empty comment prints a
    // full-width space, and Sakuseibi is the print time as an era date with hours and minutes.
    const Expected rows[] = {
        {"CureNo", "      12"}, {"Shimei", "山田　花子"}, {"Nyushobi", "令和06年03月25日"}, {"PlanStart", "09:30"},
        {"PlanTime", "40"}, {"ResultStart", "09:35"}, {"ResultTime", "35"}, {"Kubun01", " "}, {"Kubun09", "○"},
        {"Kubun12", "○"}, {"Kubun10", " "}, {"Kubun14", " "}, {"Kubun15", "<none>"}, {"Comment", "　"},
        {"Editor", "鈴木 一郎"}, {"Sakuseibi", "令和06年05月07日17時30分"}, {"Homemei", "みどり苑"},
        {"YYMM", "令和06年05月07日"}, {"RihaType", "通所リハビリ"}, {"TantouName", "佐藤 花子"}, {"SumFun", "75"},
        {"SumCnt", "2"}, {"Other", "<none>"},
    };
    for (const Expected& e : rows) EXPECT_EQ(value(e.name, &r), QString::fromUtf8(e.text)) << e.name;
    r.Comment = QStringLiteral("歩行訓練");
    EXPECT_EQ(value("Comment", &r), QStringLiteral("歩行訓練"));
    r.NYUSHOBI_YMD = TDateTime();
    // A default TDateTime must give an empty string, not the formatted text of whatever day an
    // empty date holds.
    EXPECT_EQ(value("Nyushobi", &r), QString()) << "no admission date, not the empty date's day";
    // Past the last row only the heading and totals answer.
    EXPECT_EQ(value("Shimei", nullptr), QStringLiteral("<none>"));
    EXPECT_EQ(value("YYMM", nullptr), QStringLiteral("令和06年05月07日"));
    // When the heading has no staff name, TantouName prints a full-width space rather than
    // nothing.
    const lum::DailyRecordHeading noStaff{QStringLiteral("令和06年05月07日"), QStringLiteral("入所"), QString()};
    EXPECT_EQ(lum::DailyRecordValue(QStringLiteral("TantouName"), nullptr, noStaff, totals, QString(), printed)->toString(),
              QStringLiteral("　"));
}

// Runs once per database backend through TEST_P. Each test gets two registered clients and a new
// form whose report is pointed at ui_, so previews and errors are recorded in ui_ and can be
// checked afterwards.
class DailyMedicalRecordTest : public lum::test::MedicalRecordTest {
protected:
    void SetUp() override {
        MedicalRecordTest::SetUp();
        // A skipped or fatally failed base setup leaves form_ null. TearDown's reset of a null
        // unique_ptr does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        a_ = registered(lum::test::makeClient(QStringLiteral("山田　花子"), 2, 9));  // 通所: 短期集中, 個別
        b_ = registered(lum::test::makeClient(QStringLiteral("川口　次郎"), 2, 1));
        form_ = std::make_unique<TDailyMedicalRecordForm>();
        // Set before any action in the test, so that every print made by the test goes to ui_.
        form_->frReport1.Ui = &ui_;
    }
    void TearDown() override {
        // The form is destroyed before the base fixture's teardown runs.
        form_.reset();
        MedicalRecordTest::TearDown();
    }

    TDailyMedicalRecordForm& f() { return *form_; }
    void showForm() {
        f().show();
        // Makes the form the active window, so key clicks reach it and the hasFocus checks can
        // pass.
        QApplication::setActiveWindow(&f());
    }
    // Types the day into the mask key by key and Enter.
    void typeDay(const QString& keys) {
        f().ResultInputDay->setFocus();
        // With the cursor at the start, the keys overwrite the mask from the era onward. "R060507"
        // becomes 令和06年05月07日, and Day becomes 2024-05-07.
        f().ResultInputDay->setCursorPosition(0);
        QTest::keyClicks(f().ResultInputDay, keys);
        QTest::keyClick(f().ResultInputDay, Qt::Key_Return);
    }
    void choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice. It is
        // emitted here by hand so that whatever the form connects to it runs as if a user had
        // chosen.
        emit box->activated(index);
    }
    // A day of 佐藤 花子 (staff index 1, code 7), 通所リハビリ.
    void load(const QString& dayKeys) {
        typeDay(dayKeys);
        choose(f().TantouBox, 1);
        // Index 2 is the type whose heading prints as 通所リハビリ.
        choose(f().RihaTypeBox, 2);
        f().ResultLoadBtn->click();
    }
    std::vector<QString> names() {
        std::vector<QString> n;
        for (const CureResult& r : f().Rows()) n.push_back(r.Name);
        return n;
    }
    QString totals() {
        // Joins the four labels with single spaces. An empty form reads "   " (three spaces), and
        // a load reads, for example, "2 70 1 35".
        return QStringLiteral("%1 %2 %3 %4")
            .arg(f().PlanCountLbl->text(), f().PlanFunnLbl->text(), f().ExecCountLbl->text(), f().ExecFunnLbl->text());
    }
    // Stores one result for the client on the given day with this staff code and type, starting at
    // 09:00. Code 7 gets the 佐藤 花子 name and symbol; any other code gets the other staff member's.
    // Returns the stored id for later find and setRaw calls.
    qint64 addTyped(const TPerson& client, TDateTime day, int staff, int type, int planned, int done) {
        CureResult r = lum::test::resultOn(client, day, type);
        r.StuffCode = staff;
        r.StuffName = staff == 7 ? QStringLiteral("佐藤 花子") : QStringLiteral("鈴木 一郎");
        r.StuffKigo = staff == 7 ? QStringLiteral("サ") : QStringLiteral("ス");
        r.PStartTime = r.RStartTime = hm(9, 0);
        r.PMinute = planned;
        r.RMinute = done;
        r.LoginName = QStringLiteral("入力 太郎");
        return store().insert(r);
    }

    // Declared before form_, so it also outlives the form when members are destroyed in reverse
    // order.
    lum::HeadlessReportUi ui_;
    std::unique_ptr<TDailyMedicalRecordForm> form_;
    TPerson a_;
    TPerson b_;
};

// Expects showing the form to set today's date in the day field and in Day, and to leave both
// boxes with no choice. Save, print and sum start off, the totals are blank, the grid has 23
// columns and the comment box holds one entry.
TEST_P(DailyMedicalRecordTest, ShowingResetsToTodayWithNothingChosen) {
    lum::ScriptedDialogs d;
    showForm();
    EXPECT_EQ(f().windowTitle(), QStringLiteral("治療実績入力 （日別）"));
    EXPECT_EQ(f().ResultInputDay->text(), QStringLiteral("令和06年05月20日"));
    EXPECT_EQ(f().Day, ymd(2024, 5, 20));
    EXPECT_EQ(f().TantouBox->count(), 3);
    EXPECT_EQ(f().TantouBox->currentIndex(), -1);
    EXPECT_EQ(f().RihaTypeBox->count(), 4);
    EXPECT_EQ(f().RihaTypeBox->currentIndex(), -1);
    for (QWidget* w : std::initializer_list<QWidget*>{f().SaveButton, f().PrintButton, f().SumButton}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_EQ(totals(), QStringLiteral("   "));
    EXPECT_EQ(f().ResultGrid->columnCount(), 23);
    EXPECT_EQ(f().CommentBox->count(), 1);
}

TEST_P(DailyMedicalRecordTest, LoadChecksTheDayThenTheStaffMemberThenTheType) {
    lum::ScriptedDialogs d;
    showForm();
    // A day that does not exist: told on Enter, and again on 読込.
    f().ResultInputDay->setText(QStringLiteral("令和06年02月30日"));
    // Each expected message is queued before the action that raises it, and the script answers it
    // with the given button.
    d.expect(MsgKind::Error, QStringLiteral("SystemError : 実施入力日 error "), MsgButton::Abort);
    QTest::keyClick(f().ResultInputDay, Qt::Key_Return);
    choose(f().TantouBox, 1);
    choose(f().RihaTypeBox, 2);
    d.expect(MsgKind::Error, QStringLiteral("SystemError : 実施入力日 error "), MsgButton::Abort);
    f().ResultLoadBtn->click();
    // After a failed check, focus goes back to the control that failed it.
    EXPECT_TRUE(f().ResultInputDay->hasFocus());

    typeDay(QStringLiteral("R060507"));
    EXPECT_EQ(f().Day, ymd(2024, 5, 7));
    // Clearing the choice without emitting activated leaves the form seeing no staff member
    // chosen.
    f().TantouBox->setCurrentIndex(-1);
    d.expect(MsgKind::Error, QStringLiteral("SystemError : 担当者 error "), MsgButton::Abort);
    f().ResultLoadBtn->click();
    EXPECT_TRUE(f().TantouBox->hasFocus());
    choose(f().TantouBox, 1);
    f().RihaTypeBox->setCurrentIndex(-1);
    d.expect(MsgKind::Error, QStringLiteral("SystemError : リハビリ形態 error "), MsgButton::Abort);
    f().ResultLoadBtn->click();
    EXPECT_TRUE(f().RihaTypeBox->hasFocus());

    // Nothing that day: said so, and 印刷 stays as it was.
    choose(f().RihaTypeBox, 2);
    d.expect(MsgKind::Confirm, QStringLiteral("該当するスケジュールがありません。\n条件を変更してください。"), MsgButton::Yes);
    f().ResultLoadBtn->click();
    EXPECT_FALSE(f().PrintButton->isEnabled());
    EXPECT_FALSE(f().RowsOpen());
}

// Five results are stored, and only two match day 7, staff code 7 and type 2. Planned: 40 + 30 =
// 70 minutes in 2 rows. Done: 35 minutes in 1 row, since the other row has 0. That gives "2 70 1
// 35".
TEST_P(DailyMedicalRecordTest, ALoadListsTheDaysResultsOfTheStaffMemberAndTypeWithTheirTotals) {
    lum::ScriptedDialogs d;
    const TDateTime may7 = ymd(2024, 5, 7);
    addTyped(a_, may7, 7, 2, 40, 35);
    const qint64 timed = addTyped(b_, may7, 7, 2, 30, 0);  // planned, not done
    // A stored CureDate with a time of day (13:15) must still match the loaded day, and it must
    // survive the save further down.
    setRaw(timed, "CureDate", TDateTime::fromYmdHms(2024, 5, 7, 13, 15));
    addTyped(a_, may7, 3, 2, 40, 40);                // another staff member
    addTyped(a_, may7, 7, 0, 40, 40);                // another type
    addTyped(a_, ymd(2024, 5, 8), 7, 2, 40, 40);     // the next day
    showForm();
    load(QStringLiteral("R060507"));
    EXPECT_EQ(names(), (std::vector<QString>{QStringLiteral("山田　花子"), QStringLiteral("川口　次郎")}));
    EXPECT_EQ(totals(), QStringLiteral("2 70 1 35"));
    for (QWidget* w : std::initializer_list<QWidget*>{f().SaveButton, f().PrintButton, f().SumButton}) {
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }
    // Column 0 is the client number, column 2 the date, column 4 the planned minutes and column 6
    // the done minutes. Column 7 + 8 = 15 carries the category as a check state rather than as
    // text.
    EXPECT_EQ(f().ResultGrid->item(0, 0)->text(), lum::CureNoText(a_.CureNo));
    EXPECT_EQ(f().ResultGrid->item(1, 2)->text(), QStringLiteral("令和06年05月07日"));
    EXPECT_EQ(f().ResultGrid->item(0, 4)->text(), QStringLiteral("40"));
    EXPECT_EQ(f().ResultGrid->item(0, 6)->text(), QStringLiteral("35"));
    EXPECT_EQ(f().ResultGrid->item(0, 7 + 8)->data(Qt::CheckStateRole).toInt(), Qt::Checked) << "通所 短期集中";

    // Only the start, minutes and remark take input: 5, 6 and 21.
    f().ResultGrid->setFocus();
    // Moving to a column that takes no input lands on one that does. Columns 0 to 4 land on 5,
    // column 6 stays where it is, and columns 7 to 22 land on 21.
    for (auto [to, lands] : {std::pair{0, 5}, {4, 5}, {6, 6}, {7, 21}, {20, 21}, {22, 21}}) {
        f().ResultGrid->setCurrentCell(1, to);
        EXPECT_EQ(f().ResultGrid->currentColumn(), lands) << to;
    }

    // -5 minutes become 0; 保存 reads the rows again and counts anew.
    d.expect(MsgKind::Warning, QStringLiteral("負の値です。"), MsgButton::Abort);
    // The warning is raised as the text changes, and the row already holds 0 on the very next
    // line.
    f().ResultGrid->item(0, 6)->setText(QStringLiteral("-5"));
    EXPECT_EQ(f().Rows()[0].RMinute, 0);
    // This edit alone leaves the labels unchanged, because totals are only recounted by 集計, 保存 and
    // printing.
    f().ResultGrid->item(1, 6)->setText(QStringLiteral("25"));
    EXPECT_EQ(totals(), QStringLiteral("2 70 1 35")) << "counted on 集計, 保存 and printing";
    f().SumButton->click();
    // Row 0 now has 0 done minutes and is not counted, so done becomes 1 row with 25 minutes.
    EXPECT_EQ(totals(), QStringLiteral("2 70 1 25"));
    EXPECT_FALSE(f().SaveButton->isEnabled()) << "each edit written at once";
    f().ResultGrid->setCurrentCell(1, 6);
    // Opening an editor on the cell is what turns 保存 back on, as the next line checks.
    f().ResultGrid->editItem(f().ResultGrid->item(1, 6));
    EXPECT_TRUE(f().SaveButton->isEnabled()) << "a cell being typed in";
    f().SaveButton->click();
    EXPECT_EQ(totals(), QStringLiteral("2 70 1 25"));
    // The stored row takes the 25 typed into the grid.
    EXPECT_EQ(store().find(timed)->RMinute, 25);
    EXPECT_EQ(store().find(timed)->CureDate, TDateTime::fromYmdHms(2024, 5, 7, 13, 15)) << "its day left as it was";
    EXPECT_FALSE(f().SaveButton->isEnabled());
    EXPECT_TRUE(f().PrintButton->isEnabled());
}

// The shared fixture check runs right after a load, with 保存 already on.
TEST_P(DailyMedicalRecordTest, EditsWrittenAtOnceCloseWithoutAQuestion) {
    lum::ScriptedDialogs d;
    const qint64 id = addTyped(a_, ymd(2024, 5, 7), 7, 2, 40, 20);
    showForm();
    load(QStringLiteral("R060507"));
    ASSERT_TRUE(f().SaveButton->isEnabled()) << "loaded: 保存 on before any edit";
    expectWrittenEditsCloseWithoutAQuestion(f(), id);
}

TEST_P(DailyMedicalRecordTest, TheUpDownMovesTheDayButThePrintoutStaysWithWhatWasLoaded) {
    lum::ScriptedDialogs d;
    addTyped(a_, ymd(2024, 5, 7), 7, 2, 40, 35);
    addTyped(b_, ymd(2024, 5, 7), 7, 2, 30, 30);
    addTyped(a_, ymd(2024, 5, 8), 7, 2, 20, 20);
    showForm();
    load(QStringLiteral("R060507"));
    ASSERT_EQ(f().Rows().size(), 2u);

    // The day field and Day both move to 8 May, but the rows stay the ones loaded for 7 May.
    f().Hizuke->nextButton()->click();
    EXPECT_EQ(f().ResultInputDay->text(), QStringLiteral("令和06年05月08日"));
    EXPECT_EQ(f().Day, ymd(2024, 5, 8));
    EXPECT_EQ(f().Rows().size(), 2u) << "nothing is reloaded";
    EXPECT_EQ(f().Rows()[0].CureDate, ymd(2024, 5, 7));
    // Another staff member and type chosen, not loaded.
    choose(f().TantouBox, 0);
    choose(f().RihaTypeBox, 0);

    f().PrintButton->click();
    // The headless UI must record exactly one preview and no errors.
    ASSERT_TRUE(ui_.errors.isEmpty()) << ui_.errors.join(u' ').toStdString();
    ASSERT_EQ(ui_.previews.size(), 1);
    EXPECT_EQ(f().Loaded.DayText, QStringLiteral("令和06年05月07日"));
    EXPECT_EQ(f().Loaded.StaffName, QStringLiteral("佐藤 花子"));
    EXPECT_EQ(f().Loaded.TypeName, QStringLiteral("通所リハビリ"));
    // The Loaded checks above run before this skip, so they still count on machines without
    // pdftotext.
    if (!lum::test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    lum::test::PdfOutput out;
    // The backend is part of the file name, so runs on the two backends do not overwrite each
    // other's PDF.
    const QString file = out.file(QStringLiteral("daily-record-%1.pdf").arg(isSqlite() ? "sqlite" : "pg"));
    lum::test::writePdf(f().frReport1.EMFPages, file);
    // Blanks are stripped so names and dates match however the PDF spaces them, e.g. "佐藤 花子" is
    // matched as "佐藤花子".
    const QString text = lum::test::withoutBlanks(lum::test::pdfText(file));
    // "2回" and "65分" are the done totals: 2 rows, 35 + 30 = 65 minutes. The 令和06年05月20日10時15分 text
    // is the time of printing.
    for (const char* expected : {"治療実績記録（日別）", "令和06年05月07日", "通所リハビリ", "佐藤花子", "山田花子",
                                 "川口次郎", "09:00", "2回", "65分", "介護老人保健施設みどり苑",
                                 "令和06年05月20日10時15分", "入力太郎"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("令和06年05月08日"))) << "not the day stepped to";
    EXPECT_FALSE(text.contains(QStringLiteral("鈴木一郎"))) << "not the staff member chosen since";
}

// The window's own columns on the screen the test program has: 治療番号 and
// 利用日 as wide as their widest values and titles need in the grid's font,
// drawn whole (a cell the view cuts is drawn as "000000…"), and the grid's
// columns inside the window and the screen, with nothing scrolled in.
TEST_P(DailyMedicalRecordTest, TheOwnColumnsShowTheirWholeValuesAndTitles) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Set only in a child run started by the screen-size test further down. It checks that the
    // child really got the screen size it was asked for.
    if (const QString asked = qEnvironmentVariable(kScreenSizeAsked); !asked.isEmpty()) {
        ASSERT_EQ(QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height()), asked);
    }
    lum::ScriptedDialogs d;
    // The client with the widest number, 99999999, drawn with the name given on the next line.
    TPerson widest = lum::test::longestClient();  // 99999999
    widest.Name = QStringLiteral("山田　花子");     // a name as wide as its column takes
    const TDateTime day = ymd(2018, 12, 28);        // 平成30年12月28日 (every era's date text is as wide)
    addTyped(widest, day, 7, 2, 40, 35);
    addTyped(a_, day, 7, 2, 30, 30);
    showForm();
    load(QStringLiteral("H301228"));
    ASSERT_EQ(f().Rows().size(), 2u);
    // Flushes layout requests and then other events, so column widths and the window's fit to the
    // screen are final before anything is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();  // the frame settled and fitted to the screen

    QTableWidget* grid = f().ResultGrid;
    const QFontMetrics cells(grid->font());
    // Columns 0 and 2. Each must be at least as wide as its widest value and its title, and each
    // cell's text must be strictly narrower than the column.
    for (int column : {0, 2}) {
        SCOPED_TRACE(grid->horizontalHeaderItem(column)->text().toStdString());
        const int width = grid->columnWidth(column);
        // Called through the base class, where sizeHintForColumn is public. The call still reaches
        // the table's own override.
        EXPECT_GE(width, static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column)) << "the widest value";
        EXPECT_GE(width, grid->horizontalHeader()->sectionSizeHint(column)) << "the title";
        for (int row = 0; row < grid->rowCount(); ++row)
            EXPECT_LT(cells.horizontalAdvance(grid->item(row, column)->text()), width) << row;
    }
    lum::test::DrawnTexts drawn(*grid->viewport());
    // Renders the viewport into a recorder of the texts drawn. The date must appear once per row
    // (twice), each number once, and no text may be cut with "…".
    grid->viewport()->render(&drawn);
    const QString day28 = QStringLiteral("平成30年12月28日");
    EXPECT_EQ(drawn.texts().count(day28), 2) << drawn.texts().join(u'|').toStdString();
    for (const QString& number : {lum::CureNoText(99999999), lum::CureNoText(a_.CureNo)})
        EXPECT_EQ(drawn.texts().count(number), 1) << number.toStdString();
    for (const QString& text : drawn.texts()) EXPECT_FALSE(text.contains(QChar(u'…'))) << text.toStdString();
    lum::test::DrawnTexts titles(*grid->horizontalHeader());
    // The header is rendered the same way, so that both titles are shown drawn whole.
    grid->horizontalHeader()->render(&titles);
    for (const char* title : {"治療番号", "利用日"})
        EXPECT_TRUE(titles.texts().contains(QString::fromUtf8(title))) << titles.texts().join(u'|').toStdString();

    // The columns in sight: inside the grid, the window and the screen.
    EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
    // The whole frame must lie inside the screen's available area, and the grid inside the form in
    // global coordinates.
    EXPECT_TRUE(screen->availableGeometry().contains(f().frameGeometry()));
    EXPECT_TRUE(QRect(f().mapToGlobal(QPoint(0, 0)), f().size()).contains(QRect(grid->mapToGlobal(QPoint(0, 0)), grid->size())));
    // Fails if the form created its fitted-content scroll area: the columns must fit without
    // scrolling.
    EXPECT_EQ(f().findChild<QWidget*>(QLatin1String(lum::kFittedContentScroll)), nullptr);
}

// The same on a screen of each size README names (from 1024×768 up: the
// facility's, a common laptop's, a large one), each in a run of this program
// of its own, as a program's screens are fixed when it starts.
TEST(DailyMedicalRecordScreens, TheOwnColumnsShowTheirWholeValuesOnEveryScreenSize) {
    // For each size, writes a one-screen configuration (96 dpi, device pixel ratio 1) for the
    // offscreen platform. It then reruns this program on that screen with only the SQLite instance
    // of the column test.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        const QString config = folder.filePath(name + QStringLiteral(".json"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2, )"
                                  R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8());
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        // Passed on so the child can assert that its screen has this size.
        environment.insert(QString::fromLatin1(kScreenSizeAsked), name);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // The filter names a single test instance. The same executable is rerun with the new
        // environment.
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=Backends/DailyMedicalRecordTest.TheOwnColumnsShowTheirWholeValuesAndTitles/SQLite")});
        // Waits up to 120 seconds for the child run to end.
        ASSERT_TRUE(run.waitForFinished(120'000)) << "the run did not end";
        const QString out = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
        // A filter that matches nothing, or a test that skips, still exits with code 0. Requiring
        // "1 test." passed catches both.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test."))) << out.toStdString();
    }
}

// Instantiates every TEST_P above for each database backend.
LUM_INSTANTIATE_DATABASE_TESTS(DailyMedicalRecordTest);

}  // namespace
