// The schedule windows with the database server stopped under them: each
// action tells its own text, then "データベースに接続されていません。" and the
// reason, each on a line of its own, in one message; what was shown or typed
// stays, nothing is written, and the server back, the same windows work on.
#include "schedule/attend_schedule_form.h"
#include "schedule/client_drag.h"
#include "schedule/client_list_query.h"
#include "schedule/day_attend_form.h"
#include "schedule/day_schedule_form.h"
#include "schedule/month_book.h"
#include "schedule/open_cure_dialog.h"
#include "schedule/schedule_data.h"
#include "schedule/staff_drag.h"
#include "schedule/stuff_change_form.h"
#include "schedule/stuff_schedule_form.h"
#include "schedule/time_table_form.h"
#include "schedule/user_book_form.h"
#include "schedule/user_schedule_form.h"
#include "schedule/user_sheet_form.h"
#include "schedule/week_request_clients.h"
#include "frame_dialog_answers.h"
#include "schedule_fixture.h"

#include "app/staff_box.h"
#include "platform/db/facility_database.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/private_postgres.h"
#include "widgets/horizontal_up_down.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using lum::MsgButton;
using lum::MsgKind;
using lum::TDateTime;
using lum::test::hm;
using lum::test::typeFrame;
namespace text = lum::booking_text;
namespace rtext = lum::request_text;

enum class Board { Day, Staff };

// The two roads by which an action meets a stopped server: its first
// statement finds the connection lost, or the connection, idle for a while
// (or failed before), is found gone and cannot be opened again before the
// action sends anything.
struct Road {
    const char* name;
    std::chrono::milliseconds idleCheckAfter;
};
const Road kRoads[] = {
    {"lost under the action", lum::db::Database::kIdleCheckAfter},
    {"found gone before it", std::chrono::milliseconds(0)},
};

// What an action tells with the server stopped: its own text (empty: none)
// with the connection's lines under it, in one box; nothing: the window tells
// it itself. The dialog it opens before it reads or writes, and its answer.
struct Told {
    std::optional<QString> own;
    MsgButton answer = MsgButton::Ok;
    QString modal = {};
    lum::ScriptedDialogs::ModalAction answerModal = nullptr;
};

// The text an action shows when the connection failed under it: its own
// text and the two lines.
QString connectionLinesAfter(const QString& own) {
    const QString lines = lum::db::kNotConnected + u'\n';
    return own.isEmpty() ? lines : own + u'\n' + lines;
}

// The text starts with the own text and the connection's line, and goes on with a reason.
void expectConnectionLines(const QString& told, const QString& own) {
    const QString start = connectionLinesAfter(own);
    EXPECT_TRUE(told.startsWith(start)) << told.toStdString();
    EXPECT_GT(told.size(), start.size()) << "the reason under it: " << told.toStdString();
}

class ServerStoppedTest : public lum::test::OnPrivatePostgres<lum::test::ScheduleTest> {
protected:
    void SetUp() override {
        OnPrivatePostgres::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        storeStaff();
        listStaff(module_);
        previous_ = MainModule;
        MainModule = &module_;
        scope_ = std::make_unique<lum::ScopedFacilityDatabase>(db());
        lum::scheduleData().ClearFrames();
        client_ = addClient(QStringLiteral("山田　花子"), day(1));
        other_ = addClient(QStringLiteral("河合　次郎"), day(1));
        std::array<TDateTime, lum::WeekDays> reserve{};
        std::array<int, lum::WeekDays> funn{};
        reserve[1] = hm("10:00");  // Tuesdays
        funn[1] = 40;
        lum::PersonStore(db()).updateWeekRequests(client_, reserve, funn);
        // Staff member A on the 20th: an individual frame and a group, the client in both.
        single_ = addFrame(day(20), 1, "09:00", 30, 1);
        group_ = addFrame(day(20), 1, "13:00", 60, 3);
        book(single_, client_);
        book(group_, client_);
    }
    void TearDown() override {
        window_.reset();
        board_.reset();
        delete OpenCureDialog;
        scope_.reset();
        MainModule = previous_;
        OnPrivatePostgres::TearDown();
    }

    // Stops the server, runs the action on the road and checks what it told
    // and that nothing was written; then starts the server again.
    void whileStopped(const Road& road, const Told& told, const std::function<void()>& act) {
        const QStringList before = stored();
        db().setIdleCheckAfter(road.idleCheckAfter);
        ASSERT_TRUE(server_.stop());
        {
            lum::ScriptedDialogs d;
            if (told.answerModal) d.expectModal(told.modal, told.answerModal);
            if (told.own) d.expect(MsgKind::Error, told.answer);
            act();
            if (told.own) {
                EXPECT_EQ(d.messages().size(), 1) << d.report().toStdString();
                if (!d.messages().isEmpty()) {
                    expectConnectionLines(d.messages().front().text, *told.own);
                    EXPECT_EQ(d.messages().front().buttons, lum::MsgButtons(told.answer));
                }
            } else {
                EXPECT_TRUE(d.messages().isEmpty()) << d.report().toStdString();
            }
            EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        }
        ASSERT_TRUE(server_.startAgain());
        db().setIdleCheckAfter(lum::db::Database::kIdleCheckAfter);
        EXPECT_EQ(stored(), before) << "nothing written";
        EXPECT_FALSE(db().inTransaction());
    }
    // What is stored: frames with their staff, minutes and capacity;
    // bookings with their comments; the clients' Tuesday minutes.
    QStringList stored() {
        QStringList rows;
        QSqlQuery f = db().prepare(QStringLiteral("SELECT ReserveNo, StuffCode, WorkingMin, Capacity FROM TimeTable ORDER BY ReserveNo"));
        db().exec(f);
        while (f.next()) rows << QStringLiteral("F%1 %2 %3 %4").arg(f.value(0).toInt()).arg(f.value(1).toInt()).arg(f.value(2).toInt()).arg(f.value(3).toInt());
        QSqlQuery s = db().prepare(QStringLiteral("SELECT ScheduleNo, WorkingNo, CureNo, Comment FROM Schedule ORDER BY ScheduleNo"));
        db().exec(s);
        while (s.next()) rows << QStringLiteral("S%1 %2 %3 %4").arg(s.value(0).toInt()).arg(s.value(1).toInt()).arg(s.value(2).toInt()).arg(s.value(3).toString());
        QSqlQuery p = db().prepare(QStringLiteral("SELECT CureNo, Funn02 FROM Person ORDER BY CureNo"));
        db().exec(p);
        while (p.next()) rows << QStringLiteral("P%1 %2").arg(p.value(0).toInt()).arg(p.value(1).toInt());
        return rows;
    }

    // ---- the boards
    void makeBoard(Board kind) {
        if (kind == Board::Day) {
            board_ = std::make_unique<TDayScheduleForm>();
        } else {
            board_ = std::make_unique<TStuffScheduleForm>();
        }
        board_->show();
    }
    // The inputs of a display from the 20th (the staff chart: of staff
    // member A); the frames of A on the 20th are in column 0 on either board.
    void typeInputs(Board kind) {
        if (kind == Board::Staff) {
            auto& chart = static_cast<TStuffScheduleForm&>(*board_);
            chart.StuffBox->setCurrentIndex(0);
            chart.StuffBoxChange();
        }
        board_->RVDate->setDate(day(20).date());
    }
    void display(Board kind) {
        typeInputs(kind);
        board_->DispButton->click();
    }
    QLabel* labelOf(const TIMETABLE_ITEM& frame) const {
        const TTimeTable& frames = lum::scheduleData().Frames;
        for (int i = 0; i < frames.Count(); ++i) {
            if (frames.GetItem(i).ResNo == frame.ResNo) return board_->FrameLabelNamed(frames.GetItem(i).LName);
        }
        return nullptr;
    }
    QWidget* column(int i) const { return board_->findChild<QWidget*>(QStringLiteral("P%1").arg(i)); }
    // Each label on show with its caption.
    std::map<QString, QString> captions() const {
        std::map<QString, QString> shown;
        const TTimeTable& frames = lum::scheduleData().Frames;
        for (int i = 0; i < frames.Count(); ++i) {
            if (const QLabel* l = board_->FrameLabelNamed(frames.GetItem(i).LName)) shown[l->objectName()] = l->text();
        }
        return shown;
    }

    // ---- the other windows
    template <class Form>
    Form& open() {
        window_ = std::make_unique<Form>();
        window_->show();
        return window<Form>();
    }
    template <class Form>
    Form& window() {
        return static_cast<Form&>(*window_);
    }
    // A month of the client lists: February 2024, every type.
    static lum::ScriptedDialogs::ModalAction openFebruary() {
        return [](QDialog& dialog) {
            auto& months = static_cast<TOpenCureDialog&>(dialog);
            months.UseMonth = TDateTime::fromYmd(2024, 2, 1);
            months.RihaType = lum::PersonStore::AllRihaTypes;
            months.KubunCode = 0;
            return int(QDialog::Accepted);
        };
    }
    // The client month schedule of February 2024, the client asking for Tuesdays 10:00.
    TUserScheduleForm& showClientMonth() {
        window_ = std::make_unique<TUserScheduleForm>();
        auto& form = window<TUserScheduleForm>();
        lum::TUserMonthBook book;
        lum::WeekSlots week{};
        week[1] = {hm("10:00"), 40};
        book.SetWeek(week);
        form.CureNo = client_;
        form.NyushoDate = day(1);
        form.UseMonth = day(1);
        book.MakeMonth(form.MonthBook, form.UseMonth);
        form.UserName = QStringLiteral("山田　花子");
        form.show();
        return form;
    }
    // The month schedule's label of the individual frame on the 20th.
    QLabel* individualOnThe20th() {
        for (QLabel* l : window<TUserScheduleForm>().Columns[19]->findChildren<QLabel*>()) {
            if (l->text().startsWith(QStringLiteral("09.00"))) return l;
        }
        return nullptr;
    }
    TTimeTableForm& showBookings() {
        window_ = std::make_unique<TTimeTableForm>();
        auto& form = window<TTimeTableForm>();
        form.WorkingNo = group_.ResNo;
        form.CancelAllowed = true;
        form.show();
        return form;
    }

    TMainModule module_;
    TMainModule* previous_ = nullptr;
    std::unique_ptr<lum::ScopedFacilityDatabase> scope_;
    std::unique_ptr<TScheduleBoardForm> board_;
    std::unique_ptr<QWidget> window_;
    int client_ = 0;
    int other_ = 0;
    TIMETABLE_ITEM single_;
    TIMETABLE_ITEM group_;
};

// ---- the boards

struct BoardCase {
    const char* name;
    Told told;
    bool displayedFirst;  // 表示 before the server stops
    bool dayBoardOnly;
    bool displayedAfter;
    std::function<void()> before;  // with the server up, after the display
    std::function<void()> act;
};

TEST_P(ServerStoppedTest, EachActionOfTheBoardsTellsItsTextAndTheConnectionsReasonOnceAndKeepsTheBoard) {
    const BoardCase cases[] = {
        {"表示", {QStringLiteral("System Error 予約の表示でエラーが発生しました。")}, false, false, false, nullptr,
         [this] { board_->DispButton->click(); }},
        {"ドロップ", {text::BeginFailed}, true, false, true, nullptr,
         [this] { board_->LabelDragDrop(labelOf(group_), lum::encodeClientDrag(other_)); }},
        {"新規作成", {text::FrameOpenFailed, MsgButton::Ok, QStringLiteral("StuffTimeForm"), typeFrame("15:00", "30", 1)},
         true, false, true, nullptr, [this] { board_->NewBoxMenuClick(column(0)); }},
        {"時間枠の変更",
         {text::UpdateFailed, MsgButton::Ok, QStringLiteral("StuffTimeForm"), typeFrame("09:00", "45", 1)}, true,
         false, true, nullptr, [this] { board_->BoxUpdateClick(labelOf(single_)); }},
        {"担当者変更",
         {text::UpdateFailed, MsgButton::Ok, QStringLiteral("StuffChangeForm"),
          [](QDialog& dialog) {
              auto& change = static_cast<TStuffChangeForm&>(dialog);
              change.KaigoStuffBox->setCurrentIndex(1);
              change.SetButton->click();
              return change.result();
          }},
         true, false, true, nullptr, [this] { board_->TantouChangeMenuClick(labelOf(single_)); }},
        {"貼り付け", {text::FrameOpenFailed}, true, false, true, [this] { board_->TimeCopyMenuClick(labelOf(single_)); },
         [this] { board_->PasteTimeMenuClick(column(1)); }},
        {"利用者一覧", {QStringLiteral("System Error リハビリ形態テーブル オープンで失敗しました。")}, true, false, true,
         nullptr,
         [this] {
             board_->RihaTypeBox->setCurrentIndex(0);
             board_->RihaTypeBoxChange();
             EXPECT_FALSE(board_->DragPersonQuery->Active());
         }},
        // 予約状況 tells it in its status bar; the caption stays as it was.
        {"予約詳細",
         {std::nullopt, MsgButton::Ok, QStringLiteral("TimeTableForm"),
          [](QDialog& dialog) {
              const auto& bookings = static_cast<TTimeTableForm&>(dialog);
              expectConnectionLines(bookings.StatusText(1), QStringLiteral("予約表示に失敗しました。"));
              EXPECT_EQ(bookings.ScheduleDispGrid->rowCount(), 0);
              EXPECT_FALSE(bookings.DeleteButton->isEnabled());
              return int(QDialog::Accepted);
          }},
         true, false, true, nullptr, [this] { board_->ReserveUpdateMenuClick(labelOf(group_)); }},
        // Two frames to move: the first failure ends it, and the board waits for 表示.
        {"担当者一括変更",
         {text::UpdateFailed, MsgButton::Ok, QStringLiteral("StuffAllChangeForm"), lum::test::chooseStaff(1)}, true,
         true, false, nullptr,
         [this] {
             static_cast<TDayScheduleForm&>(*board_).ChangeStuffOfPanelMenuClick(
                 board_->findChild<QLabel*>(QStringLiteral("Stuff0")));
         }},
    };
    for (const Road& road : kRoads) {
        for (const Board kind : {Board::Day, Board::Staff}) {
            for (const BoardCase& c : cases) {
                if (c.dayBoardOnly && kind != Board::Day) continue;
                SCOPED_TRACE(std::string(road.name) + (kind == Board::Day ? " 当日 " : " 作業表 ") + c.name);
                makeBoard(kind);
                if (c.displayedFirst) {
                    display(kind);
                    ASSERT_TRUE(board_->Displayed());
                    ASSERT_EQ(board_->LabelTotal(), 2);
                } else {
                    typeInputs(kind);
                }
                if (c.before) c.before();
                const std::map<QString, QString> shown = captions();
                whileStopped(road, c.told, [&] {
                    c.act();
                    EXPECT_EQ(board_->Displayed(), c.displayedAfter);
                    if (c.displayedAfter) {
                        EXPECT_EQ(captions(), shown) << "the board as it was";
                    } else {
                        EXPECT_TRUE(board_->DispButton->isEnabled());
                        EXPECT_EQ(board_->RVDate->date(), day(20).date()) << "the day typed stays";
                    }
                });
                if (HasFatalFailure()) return;
                // The same window displays again.
                lum::ScriptedDialogs d;
                if (board_->Displayed()) board_->ClearButtonClick();
                display(kind);
                EXPECT_TRUE(board_->Displayed());
                EXPECT_EQ(board_->LabelTotal(), 2);
                EXPECT_TRUE(d.messages().isEmpty()) << d.report().toStdString();
                board_.reset();
            }
        }
    }
}

// A server restarted while the board stood idle (overnight, say): the next
// 表示 opens the connection again before it reads, and shows the frames
// without a word.
TEST_P(ServerStoppedTest, TheBoardsDisplayWithoutAMessageAfterTheServerRestartedWhileTheyStoodIdle) {
    using namespace std::chrono_literals;
    db().setIdleCheckAfter(100ms);
    for (const Board kind : {Board::Day, Board::Staff}) {
        SCOPED_TRACE(kind == Board::Day ? "当日" : "作業表");
        lum::ScriptedDialogs d;
        makeBoard(kind);
        display(kind);
        ASSERT_EQ(board_->LabelTotal(), 2);
        board_->ClearButtonClick();
        QElapsedTimer idle;
        idle.start();
        ASSERT_TRUE(server_.stop());
        ASSERT_TRUE(server_.startAgain());
        // Idle for longer than the check waits for, however quick the restart was.
        if (idle.elapsed() < 150) QThread::msleep(static_cast<unsigned long>(150 - idle.elapsed()));
        const quint64 checks = db().idleChecks();
        display(kind);
        EXPECT_TRUE(board_->Displayed());
        EXPECT_EQ(board_->LabelTotal(), 2);
        ASSERT_NE(labelOf(single_), nullptr);
        EXPECT_EQ(labelOf(single_)->parentWidget(), column(0));
        EXPECT_GT(db().idleChecks(), checks) << "asked whether it was still there";
        EXPECT_TRUE(d.messages().isEmpty()) << d.report().toStdString();
        EXPECT_TRUE(d.allDone()) << d.report().toStdString();
        board_.reset();
    }
}

// ---- the other windows

struct WindowCase {
    const char* name;
    Told told;
    std::function<void()> before;  // with the server up: the window and what it shows
    std::function<void()> act;     // the action and what the window keeps
};

TEST_P(ServerStoppedTest, EachActionOfTheOtherWindowsTellsItsTextAndTheConnectionsReasonOnceAndKeepsWhatWasTyped) {
    const WindowCase cases[] = {
        // 利用者治療予定表: the staff list is its first read; nothing after it is tried.
        {"利用者治療予定表 表示", {QStringLiteral("System Error 担当者DBエラー")}, nullptr,
         [this] { EXPECT_FALSE(showClientMonth().Built()); }},
        {"利用者治療予定表 ドロップ", {rtext::BeginFailed}, [this] { ASSERT_TRUE(showClientMonth().Built()); },
         [this] {
             auto& form = window<TUserScheduleForm>();
             QLabel* request = form.Columns[5]->findChildren<QLabel*>().value(0);  // Tuesday the 6th
             ASSERT_NE(request, nullptr);
             const QString caption = request->text();
             form.LabelDragDrop(request, lum::encodeStaffDrag(2));
             EXPECT_EQ(request->text(), caption);
         }},
        {"利用者治療予定表 消去", {rtext::EraseFailed}, [this] { ASSERT_TRUE(showClientMonth().Built()); },
         [this] {
             auto& form = window<TUserScheduleForm>();
             const int items = form.RequestTable.Count();
             ASSERT_NE(individualOnThe20th(), nullptr);
             form.EraseMenuClick(individualOnThe20th());
             EXPECT_EQ(form.RequestTable.Count(), items);
             EXPECT_NE(individualOnThe20th(), nullptr);
         }},
        {"利用者治療予定表 担当者変更",
         {text::UpdateFailed, MsgButton::Ok, QStringLiteral("StuffSelectForm"), lum::test::pickStaff(1)},
         [this] { ASSERT_TRUE(showClientMonth().Built()); },
         [this] {
             ASSERT_NE(individualOnThe20th(), nullptr);
             const QString caption = individualOnThe20th()->text();
             window<TUserScheduleForm>().StuffChangeMenuClick(individualOnThe20th(), {100, 100});
             EXPECT_EQ(individualOnThe20th()->text(), caption);
         }},
        {"利用者予約希望 開く",
         {QStringLiteral("SystemError : 利用者の抽出 error "), MsgButton::Abort, QStringLiteral("OpenCureDialog"),
          openFebruary()},
         [this] { open<TUserBookForm>(); },
         [this] {
             auto& form = window<TUserBookForm>();
             form.OpenButton->click();
             EXPECT_FALSE(form.UserSrchQuery->Active());
         }},
        // The client's Tuesday changed to 45 minutes and saved: the typed text stays.
        {"利用者予約希望 保存", {QStringLiteral("*** SystemError : DB Trans Start error 0"), MsgButton::Abort},
         [this] {
             auto& form = open<TUserBookForm>();
             lum::ScriptedDialogs d;
             d.expectModal(QStringLiteral("OpenCureDialog"), openFebruary());
             form.OpenButton->click();
             const int row = form.UserSrchQuery->RowOf(client_);
             ASSERT_GE(row, 0);
             form.DBGrid1->setCurrentIndex(form.UserSrchQuery->index(row, 0));
             form.DBGrid1MouseUp();
             ASSERT_TRUE(form.SaveButton->isEnabled());
             form.Funn[1]->setText(QStringLiteral("45"));
         },
         [this] {
             auto& form = window<TUserBookForm>();
             form.SaveButton->click();
             EXPECT_EQ(form.Funn[1]->text(), QStringLiteral("45"));
             EXPECT_EQ(form.StartTime[1]->text(), QStringLiteral("10:00"));
         }},
        {"治療予約状況サマリー 開く",
         {QStringLiteral("SystemError : 利用者の抽出 error "), MsgButton::Abort, QStringLiteral("OpenCureDialog"),
          openFebruary()},
         [this] { open<TUserSheetForm>(); }, [this] { window<TUserSheetForm>().OpenButton->click(); }},
        // 予約状況 opened with the server stopped: its status bar says it, no box.
        {"予約状況 表示", {std::nullopt}, nullptr,
         [this] {
             const TTimeTableForm& form = showBookings();
             expectConnectionLines(form.StatusText(1), QStringLiteral("予約表示に失敗しました。"));
             EXPECT_EQ(form.BookedCount, 0);
         }},
        // A typed comment: told once (the list is not read again), and kept in the box.
        {"予約状況 コメント", {QStringLiteral("System Error コメントの登録に失敗しました。")},
         [this] {
             TTimeTableForm& form = showBookings();
             ASSERT_EQ(form.BookedCount, 1);
             form.ScheduleDispGrid->setCurrentCell(0, TTimeTableForm::ColComment);
             ASSERT_TRUE(form.CommentBox->isVisible());
         },
         [this] {
             auto& form = window<TTimeTableForm>();
             form.CommentBox->setEditText(QStringLiteral("午前のみ"));
             emit form.CommentBox->lineEdit()->editingFinished();
             EXPECT_EQ(form.CommentBox->currentText(), QStringLiteral("午前のみ"));
             EXPECT_EQ(form.ScheduleDispGrid->rowCount(), 1);
         }},
        // The cancel of one booking: its own text, then the connection's lines.
        {"予約状況 予約取消し", {QStringLiteral("System Error 予約の取り消しに失敗しました。")},
         [this] { showBookings().ScheduleDispGrid->setCurrentCell(0, TTimeTableForm::ColCureNo); },
         [this] {
             auto& form = window<TTimeTableForm>();
             form.DeleteButton->click();
             EXPECT_EQ(form.ScheduleDispGrid->rowCount(), 1);
             EXPECT_EQ(form.BookedCount, 1);
         }},
        {"予約状況 予約全取消", {QStringLiteral("SystemError : ScheduleTable Open error "), MsgButton::Abort},
         [this] { showBookings(); },
         [this] {
             auto& form = window<TTimeTableForm>();
             form.AllDeleteButton->click();
             EXPECT_EQ(form.ScheduleDispGrid->rowCount(), 1);
         }},
        {"担当者別予約表 表示", {QStringLiteral("System Error:表示に失敗しました。"), MsgButton::Abort},
         [this] { open<TAttendScheduleForm>(); },
         [this] {
             auto& form = window<TAttendScheduleForm>();
             form.DisplayButton->click();
             EXPECT_FALSE(form.ListOpen());
             EXPECT_TRUE(form.Hizuke->isEnabled());
         }},
    };
    for (const Road& road : kRoads) {
        for (const WindowCase& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ' ' + c.name);
            if (c.before) c.before();
            if (HasFatalFailure()) return;
            whileStopped(road, c.told, c.act);
            if (HasFatalFailure()) return;
            window_.reset();
        }
    }
}

// 当日作業予約表's arrows with the server stopped: the day stays on show with
// its list (not the next day with an empty one, which would read as a day
// without bookings); the server back, the same arrow moves the day.
TEST_P(ServerStoppedTest, TheDayListsArrowLeavesTheDayAndItsListWhenTheBookingsCannotBeRead) {
    const struct {
        const char* name;
        std::function<QToolButton*(TDayAttendForm&)> arrow;
        int step;
    } arrows[] = {
        {"next", [](TDayAttendForm& f) { return f.Hizuke->nextButton(); }, 1},
        {"previous", [](TDayAttendForm& f) { return f.Hizuke->previousButton(); }, -1},
    };
    for (const Road& road : kRoads) {
        for (const auto& a : arrows) {
            SCOPED_TRACE(std::string(road.name) + ' ' + a.name);
            auto& form = open<TDayAttendForm>();
            ASSERT_EQ(lum::chosenStaffCode(form.TantouBox), 1);
            form.Day = day(20);
            form.DisplayList();
            ASSERT_EQ(form.Rows().size(), 2u);
            const QString date = form.YearMonthLabel->text();
            const QString weekday = form.WeekLabel->text();
            whileStopped(road, {QStringLiteral("System Error:表示に失敗しました。"), MsgButton::Abort}, [&] {
                a.arrow(form)->click();
                EXPECT_EQ(form.Day, day(20));
                EXPECT_EQ(form.YearMonthLabel->text(), date);
                EXPECT_EQ(form.WeekLabel->text(), weekday);
                EXPECT_TRUE(form.ListOpen());
                EXPECT_EQ(form.Rows().size(), 2u);
                EXPECT_EQ(form.ScheduleGrid->rowCount(), 2);
                EXPECT_EQ(form.CountLabel->text(), QStringLiteral("2"));
                EXPECT_TRUE(form.PrintButton->isEnabled());
                EXPECT_TRUE(form.Hizuke->isEnabled());
                EXPECT_TRUE(form.TantouBox->isEnabled());
            });
            if (HasFatalFailure()) return;
            lum::ScriptedDialogs d;
            a.arrow(form)->click();
            EXPECT_EQ(form.Day, day(20 + a.step));
            EXPECT_NE(form.YearMonthLabel->text(), date);
            EXPECT_EQ(form.CountLabel->text(), QStringLiteral("0")) << "a day without bookings, read";
            EXPECT_FALSE(form.ListOpen());
            EXPECT_TRUE(d.messages().isEmpty()) << d.report().toStdString();
            window_.reset();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerStoppedTest, ::testing::Values(lum::db::Backend::PostgreSQL),
                         lum::test::backendName);

}  // namespace
