/*
 * Provides a window for entering each client's weekly booking wishes for a month and turning them
 * into that client's month schedule. OpenButtonClick asks for a month, a RihaType and a KubunCode
 * through the open dialog and loads the matching clients into UserSrchQuery, which DBGrid1 shows.
 * Choosing a row shows that client with seven start-time and minutes fields. SaveButtonClick
 * checks and writes those fields in a transaction and reloads the list. ReserveButtonClick builds
 * the month from the stored row and hands it, with the client's details, to the shared user
 * schedule form. ShownCureNo ties the fields to a list row, and ReserveButton is turned off as
 * soon as a field is edited, because it works from stored values, not from the fields.
 */
#include "schedule/user_book_form.h"

#include "app/main_form.h"
#include "app/registory.h"
#include "clients/person_store.h"
#include "common/calendar_helpers.h"
#include "common/code_tables.h"
#include "common/era_text.h"
#include "platform/clock.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "schedule/open_cure_dialog.h"
#include "schedule/schedule_data.h"
#include "schedule/schedule_menu_form.h"
#include "schedule/time_span.h"
#include "schedule/user_schedule_form.h"
#include "schedule/week_request_check.h"
#include "schedule/week_request_clients.h"
#include "widgets/enter_release.h"
#include "widgets/key_edit_binding.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TUserBookForm* UserBookForm = nullptr;

using lum::MsgButton;
using lum::MsgKind;
using lum::TDateTime;

namespace {

const QString kQueryFailed = QStringLiteral("SystemError : 利用者の抽出 error ");
const QString kRowMissing = QStringLiteral("*** System Error 要望テーブルデータエラー");

QString timeText(TDateTime time) {
    const int m = lum::minutesOfDay(time);
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}

// Zero-padded to two digits; the field names run from StartTime01 and Funn01 to StartTime07 and
// Funn07.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

// The shared schedule form is created on first use; the destroyed connection clears the pointer so
// the next call creates a new one.
TUserScheduleForm& scheduleForm() {
    if (!UserScheduleForm) {
        UserScheduleForm = new TUserScheduleForm;
        QObject::connect(UserScheduleForm, &QObject::destroyed, [] { UserScheduleForm = nullptr; });
    }
    return *UserScheduleForm;
}

}  // namespace

TUserBookForm::TUserBookForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("UserBookForm"));
    setWindowTitle(QStringLiteral("利用者予約希望"));
    setFont(lum::uiFont(11));
    // The panel's size plus room for the tool bar and margins.
    resize(kPanelWidth + 40, kPanelHeight + 70);

    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("ToolBarPanel"));
    auto* bar = new QHBoxLayout(toolBar);
    bar->setContentsMargins(6, 2, 6, 2);
    auto makeTool = [this, toolBar, bar](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(caption);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setMinimumWidth(80);
        bar->addWidget(b);
        return b;
    };
    OpenButton = makeTool("OpenButton", QStringLiteral("開く"), QStyle::SP_DialogOpenButton);
    SaveButton = makeTool("SaveButton", QStringLiteral("保存"), QStyle::SP_DialogSaveButton);
    ReserveButton = makeTool("ReserveButton", QStringLiteral("希望表作成"), QStyle::SP_FileDialogDetailedView);
    ToolButton4 = makeTool("ToolButton4", QStringLiteral("閉じる"), QStyle::SP_DialogCloseButton);
    bar->addStretch();

    auto* area = new QWidget(this);
    MainPanel = new QWidget(area);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    // Fixed size; keepCentred and centrePanel keep it in the middle of the area around it.
    MainPanel->setFixedSize(kPanelWidth, kPanelHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(toolBar);
    outer->addWidget(area, 1);

    auto value = [this](const char* name, int width) {
        auto* l = new QLabel(MainPanel);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(width);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    SchduleDate = value("SchduleDate", 130);
    CureNoLabel = value("CureNoLabel", 80);
    NameLabel = value("NameLabel", 160);
    KanaLabel = value("KanaLabel", 160);
    SexLabel = value("SexLabel", 50);
    BirthLabel = value("BirthLabel", 150);
    OldLabel = value("OldLabel", 50);
    NyushoLabel = value("NyushoLabel", 150);
    TaishoLabel = value("TaishoLabel", 150);
    TypeLabel = value("TypeLabel", 110);
    KubunLabel = value("KubunLabel", 220);

    auto* panel = new QVBoxLayout(MainPanel);
    panel->setContentsMargins(8, 8, 8, 8);
    auto* info = new QGridLayout;
    info->setHorizontalSpacing(8);
    info->setVerticalSpacing(6);
    // Each caption goes in an even grid column and its value in the next column; logical column 2
    // puts the caption at grid column 4 and the value at 5.
    auto put = [this, info](const QString& caption, QLabel* label, int row, int column, int span = 1) {
        info->addWidget(new QLabel(caption, MainPanel), row, column * 2, Qt::AlignRight);
        info->addWidget(label, row, column * 2 + 1, 1, span);
    };
    put(QStringLiteral("利用年月"), SchduleDate, 0, 0);
    put(QStringLiteral("治療番号"), CureNoLabel, 1, 0);
    put(QStringLiteral("氏名"), NameLabel, 1, 1);
    put(QStringLiteral("カナ"), KanaLabel, 1, 2);
    put(QStringLiteral("性別"), SexLabel, 1, 3);
    put(QStringLiteral("生年月日"), BirthLabel, 2, 0);
    put(QStringLiteral("年齢"), OldLabel, 2, 1);
    put(QStringLiteral("入所日"), NyushoLabel, 2, 2);
    put(QStringLiteral("退所日"), TaishoLabel, 2, 3);
    put(QStringLiteral("リハビリ形態"), TypeLabel, 3, 0);
    put(QStringLiteral("区分"), KubunLabel, 3, 1, 3);
    panel->addLayout(info);

    auto* week = new QGridLayout;
    week->setHorizontalSpacing(6);
    week->setVerticalSpacing(4);
    week->addWidget(new QLabel(QStringLiteral("開始"), MainPanel), 1, 0, Qt::AlignRight);
    week->addWidget(new QLabel(QStringLiteral("分"), MainPanel), 2, 0, Qt::AlignRight);
    QList<QWidget*> chain;
    // Row 0 holds the weekday captions, row 1 the start times and row 2 the minutes, in grid
    // columns 1 to 7; column 0 holds the row captions.
    for (int d = 0; d < 7; ++d) {
        auto* caption = new QLabel(lum::WeekdayNames[d], MainPanel);
        caption->setAlignment(Qt::AlignCenter);
        week->addWidget(caption, 0, d + 1);
        QLineEdit*& start = StartTime[static_cast<size_t>(d)];
        start = new QLineEdit(MainPanel);
        start->setObjectName(QStringLiteral("StartTime") + twoDigits(d + 1));
        start->setFixedWidth(110);
        auto* binding = lum::KeyEditBinding::bindTime(start);
        // Typing in a start or minutes field turns ReserveButton off through EditChanged.
        connect(binding, &lum::KeyEditBinding::keyTyped, this, &TUserBookForm::EditChanged);
        QLineEdit*& minutes = Funn[static_cast<size_t>(d)];
        minutes = new QLineEdit(MainPanel);
        minutes->setObjectName(QStringLiteral("Funn") + twoDigits(d + 1));
        minutes->setFixedWidth(110);
        minutes->setAttribute(Qt::WA_InputMethodEnabled, false);
        connect(minutes, &QLineEdit::textEdited, this, &TUserBookForm::EditChanged);
        week->addWidget(start, 1, d + 1);
        week->addWidget(minutes, 2, d + 1);
    }
    // The stretch after the seventh day keeps the fields packed to the left.
    week->setColumnStretch(8, 1);
    panel->addLayout(week);

    UserSrchQuery = new WeekRequestClients(this);
    DBGrid1 = new QTableView(MainPanel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(UserSrchQuery);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->setColumnWidth(0, 70);
    DBGrid1->setColumnWidth(1, 150);
    // From column 2 on, even columns are 52 pixels wide and odd ones 42.
    for (int c = 2; c < WeekRequestClients::ColumnTotal; ++c) DBGrid1->setColumnWidth(c, c % 2 == 0 ? 52 : 42);
    // Mouse releases come through the viewport and key releases through the view itself.
    DBGrid1->viewport()->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    panel->addWidget(DBGrid1, 1);

    // Tab goes through all seven start times, then all seven minutes fields, then the grid and the
    // tool buttons.
    for (int d = 0; d < 7; ++d) chain << StartTime[static_cast<size_t>(d)];
    for (int d = 0; d < 7; ++d) chain << Funn[static_cast<size_t>(d)];
    chain << DBGrid1 << OpenButton << SaveButton << ReserveButton << ToolButton4;
    for (QToolButton* b : {OpenButton, SaveButton, ReserveButton, ToolButton4}) {
        // Tool buttons take focus only by Tab, and Enter released on an enabled one clicks it.
        b->setFocusPolicy(Qt::TabFocus);
        lum::onEnterReleased(b, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    lum::setTabChain(chain);
    lum::keepCentred(*MainPanel);

    connect(OpenButton, &QToolButton::clicked, this, &TUserBookForm::OpenButtonClick);
    connect(SaveButton, &QToolButton::clicked, this, &TUserBookForm::SaveButtonClick);
    connect(ReserveButton, &QToolButton::clicked, this, &TUserBookForm::ReserveButtonClick);
    connect(ToolButton4, &QToolButton::clicked, this, &QWidget::close);
}

void TUserBookForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (MainForm && MainForm->Registory) lum::applyWindowState(*this, MainForm->Registory->WinState);
    // The menu is hidden while this window is up; closeEvent shows it again.
    if (ScheduleMenuForm) ScheduleMenuForm->hide();
    lum::centrePanel(*MainPanel);
    // Fields are cleared only when no list is open, so coming back from a client's month schedule
    // keeps the list and the client shown.
    if (!UserSrchQuery->Active()) {
        SchduleDate->clear();
        ClearClient();
    }
}

void TUserBookForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // While the month schedule of a client is shown this window is hidden,
    // not closed; a close of its own ends the list.
    UserSrchQuery->Close();
    SchduleDate->clear();
    ClearClient();
    if (ScheduleMenuForm) ScheduleMenuForm->show();
}

bool TUserBookForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // After the view has made the row under the mouse current.
        QMetaObject::invokeMethod(this, &TUserBookForm::DBGrid1MouseUp, Qt::QueuedConnection);
    } else if (watched == DBGrid1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
            key == Qt::Key_Home || key == Qt::Key_End) {
            DBGrid1MouseUp();  // a row taken with the keys counts as a click on it
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUserBookForm::ClearClient() {
    // 0 means no client is shown, so ShownRow gives -1 and the save and reserve handlers do
    // nothing.
    ShownCureNo = 0;
    // filling_ keeps EditChanged from acting while the fields are cleared.
    filling_ = true;
    for (QLabel* l : {CureNoLabel, NameLabel, KanaLabel, SexLabel, BirthLabel, OldLabel, NyushoLabel, TaishoLabel,
                      TypeLabel, KubunLabel}) {
        l->clear();
    }
    for (int d = 0; d < 7; ++d) {
        StartTime[static_cast<size_t>(d)]->clear();
        Funn[static_cast<size_t>(d)]->clear();
    }
    filling_ = false;
    SaveButton->setEnabled(false);
    ReserveButton->setEnabled(false);
}

void TUserBookForm::OpenButtonClick() {
    TOpenCureDialog& dialog = lum::openCureDialog();
    if (lum::runModal(dialog) != QDialog::Accepted) return;
    // MonthStart is the first day of the chosen month. addMonths carries the year, so a December
    // month gives the first of January of the next year as NextMonthStart.
    MonthStart = lum::FirstDayOfMonth(dialog.UseMonth);
    const QDate next = MonthStart.date().addMonths(1);
    NextMonthStart = TDateTime::fromYmd(next.year(), next.month(), 1);
    RihaType = dialog.RihaType;
    KubunCode = dialog.KubunCode;
    SchduleDate->setText(lum::DateToEraMonthText(MonthStart));
    // Another month's list: nobody is shown, so neither button can act on a
    // client the list no longer holds.
    ClearClient();
    // Closed before opening, so a failed query leaves no list of the earlier month behind.
    UserSrchQuery->Close();
    try {
        UserSrchQuery->Open(lum::requireFacilityDatabase(), MonthStart, RihaType, KubunCode);
    } catch (const lum::db::DbError& e) {
        lum::message(MsgKind::Error, lum::db::failureMessage(kQueryFailed, e), MsgButton::Abort);
    }
}

// The shown client's row in the current list, or -1 when no one is shown or the list no longer
// holds them.
int TUserBookForm::ShownRow() const { return ShownCureNo > 0 ? UserSrchQuery->RowOf(ShownCureNo) : -1; }

void TUserBookForm::DBGrid1MouseUp() {
    // Turned off first, so it stays off when no valid row is current.
    ReserveButton->setEnabled(false);
    const QModelIndex current = DBGrid1->currentIndex();
    if (!UserSrchQuery->Active() || UserSrchQuery->rowCount() == 0 || !current.isValid()) return;
    ShowClient(UserSrchQuery->Row(current.row()));
    StartTime[0]->setFocus();
    SaveButton->setEnabled(true);
    ReserveButton->setEnabled(true);
}

void TUserBookForm::ShowClient(const TPerson& p) {
    ShownCureNo = p.CureNo;
    CureNoLabel->setText(QString::number(p.CureNo));
    NameLabel->setText(p.Name);
    KanaLabel->setText(p.Kana);
    SexLabel->setText(lum::SexNames[p.Sex]);
    BirthLabel->setText(lum::DateToEraText(p.Birth));
    // Age in full years as of today.
    OldLabel->setText(QString::number(lum::AgeInYears(p.Birth, TDateTime::fromDate(lum::today()))));
    NyushoLabel->setText(lum::DateToEraText(p.NYUSHOBI_YMD));
    // An empty TAISHOBI_YMD leaves the label blank.
    TaishoLabel->setText(p.TAISHOBI_YMD.isEmpty() ? QString() : lum::DateToEraText(p.TAISHOBI_YMD));
    TypeLabel->setText(lum::RihaTypeNames[p.RihaType]);
    kubun_.SetCode(p.KubunCode);
    KubunLabel->setText(kubun_.LongText());
    // The fields are filled under filling_, so this is not taken as an edit.
    filling_ = true;
    for (int d = 0; d < 7; ++d) {
        StartTime[static_cast<size_t>(d)]->setText(timeText(p.Reserve[static_cast<size_t>(d)]));
        Funn[static_cast<size_t>(d)]->setText(QString::number(p.Funn[static_cast<size_t>(d)]));
    }
    filling_ = false;
}

void TUserBookForm::EditChanged() {
    if (!filling_) ReserveButton->setEnabled(false);
}

void TUserBookForm::SaveButtonClick() {
    // A save needs an open list that still holds the shown client.
    if (!UserSrchQuery->Active() || UserSrchQuery->rowCount() == 0 || ShownRow() < 0) return;
    std::array<QString, 7> starts, minutes;
    for (size_t d = 0; d < 7; ++d) {
        starts[d] = StartTime[d]->text();
        minutes[d] = Funn[d]->text();
    }
    const lum::WeekRequestInput input = lum::checkWeekRequests(starts, minutes);
    if (!input.ok) {
        lum::message(MsgKind::Error, input.error, MsgButton::Ok);
        // The field index runs 0 to 6 over the start times and 7 to 13 over the minutes; 9 puts
        // focus on Funn[2].
        QLineEdit* field = input.field < 7 ? StartTime[static_cast<size_t>(input.field)]
                                           : Funn[static_cast<size_t>(input.field - 7)];
        field->setFocus();
        return;
    }
    Week = input.week;
    // Copied because a failed reload runs ClearClient, which resets ShownCureNo.
    const int cureNo = ShownCureNo;
    std::array<TDateTime, lum::WeekDays> reserve{};
    std::array<int, lum::WeekDays> funn{};
    for (size_t d = 0; d < 7; ++d) {
        reserve[d] = Week[d].StartTime;
        funn[d] = Week[d].Minutes;
    }
    lum::db::Database& db = lum::requireFacilityDatabase();
    QString failure;
    MsgButton failureButton = MsgButton::Ok;
    try {
        lum::db::Transaction tx(db);
        // The write has its own try, so its failure is told with the row text and an Ok button.
        try {
            lum::PersonStore(db).updateWeekRequests(cureNo, reserve, funn);
            tx.commit();
        } catch (const lum::db::DbError& e) {
            failure = lum::db::failureMessage(kRowMissing, e);  // rolled back as the transaction ends
        }
    } catch (const lum::db::TransactionStartError& e) {
        // A failure to start the transaction gets Abort, with its level in the text; every other
        // failure here gets Ok.
        failure = lum::db::failureMessage(QStringLiteral("*** SystemError : DB Trans Start error %1").arg(e.level()), e);
        failureButton = MsgButton::Abort;
    } catch (const lum::db::DbError& e) {
        failure = lum::db::failureMessage(kRowMissing, e);
    }
    if (!failure.isEmpty()) {
        lum::message(MsgKind::Error, failure, failureButton);
        return;
    }
    // The list again, with the saved client still the one shown and selected.
    try {
        // Reopened with the same month, RihaType and KubunCode; the fields now match what was
        // stored.
        UserSrchQuery->Open(db, MonthStart, RihaType, KubunCode);
    } catch (const lum::db::DbError& e) {
        lum::message(MsgKind::Error, lum::db::failureMessage(kQueryFailed, e), MsgButton::Abort);
        ClearClient();
        return;
    }
    const int row = UserSrchQuery->RowOf(cureNo);
    // If the client no longer matches the list, the selection and the fields are left as they are.
    if (row >= 0) {
        DBGrid1->setCurrentIndex(UserSrchQuery->index(row, 0));
        ShowClient(UserSrchQuery->Row(row));
        ReserveButton->setEnabled(true);
    }
    // Told even when the client is no longer in the reloaded list.
    lum::message(MsgKind::Information, QStringLiteral("治療番号 : %1を保存しました").arg(cureNo), MsgButton::Ok);
}

void TUserBookForm::ReserveButtonClick() {
    const int row = ShownRow();
    if (!UserSrchQuery->Active() || UserSrchQuery->rowCount() == 0 || row < 0) return;
    // Uses the stored row, not the fields, so an unsaved edit never reaches the schedule.
    const TPerson& p = UserSrchQuery->Row(row);
    lum::WeekSlots week{};
    // Each day pairs its stored start time with its stored minutes.
    for (size_t d = 0; d < 7; ++d) week[d] = {p.Reserve[d], p.Funn[d]};
    monthBook_.SetWeek(week);
    TUserScheduleForm& form = scheduleForm();
    // MakeMonth fills the form's MonthBook for MonthStart from the week just set.
    monthBook_.MakeMonth(form.MonthBook, MonthStart);
    form.CureNo = p.CureNo;
    form.NyushoDate = p.NYUSHOBI_YMD;
    form.TaishoDate = p.TAISHOBI_YMD;
    form.UseMonth = MonthStart;
    form.UserName = p.Name;
    form.UserKana = p.Kana;
    form.SexText = lum::SexNames[p.Sex];
    form.AgeText = QStringLiteral("(%1歳)").arg(lum::AgeInYears(p.Birth, TDateTime::fromDate(lum::today())));
    form.BirthText = lum::DateToEraText(p.Birth);
    form.TypeText = lum::RihaTypeNames[p.RihaType];
    kubun_.SetCode(p.KubunCode);
    form.KubunText = kubun_.LongText();
    // Opener points back to this window.
    form.Opener = this;
    // show, raise and activateWindow together bring the form to the front even when it was already
    // open.
    form.show();
    form.raise();
    form.activateWindow();
}
