/*
 * A window that shows one client's month of treatment bookings as day columns on a time chart. A
 * staff list on the right can be dragged onto an item to assign that staff member, and each item
 * has a popup menu to erase it, view its booking or change its staff. Rebuild runs on every show.
 * It loads the staff list and the client's stored bookings from the facility database, then adds
 * undecided items from MonthBook. Items and labels are paired by the label's object name, the same
 * "L<n>" string stored as the item's LName. Each BookingRules call updates RequestTable first, and
 * the label is only redrawn when the outcome reports done.
 */
#include "schedule/user_schedule_form.h"

#include "app/main_form.h"
#include "app/main_module.h"
#include "app/registory.h"
#include "app/staff_box.h"
#include "app/staff_list.h"
#include "common/code_tables.h"
#include "common/era_text.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "schedule/board_layout.h"
#include "schedule/booking_rules.h"
#include "schedule/booking_store.h"
#include "schedule/drag_person_grid.h"
#include "schedule/staff_drag.h"
#include "schedule/staff_pick_forms.h"
#include "schedule/time_span.h"
#include "schedule/time_table_form.h"
#include "schedule/user_book_form.h"
#include "platform/ui/wheel_rule.h"
#include "widgets/lazy_window.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>

TUserScheduleForm* UserScheduleForm = nullptr;

namespace board = lum::board;
using lum::MsgButton;
using lum::MsgKind;
using lum::TDateTime;

namespace {

// Prefixes passed with the DbError to failureMessage when reading the staff list or the bookings
// fails.
const QString kStaffListFailed = QStringLiteral("System Error 担当者DBエラー");
const QString kBookingsFailed = QStringLiteral("System Error 予約ＤＢエラー");
// Staff line of the caption for items built from MonthBook, which have no staff yet.
const QString kUndecided = QStringLiteral("担当者未定");
// Pixel height of the client info band and width of the staff column; LayOut gives the chart
// whatever is left.
constexpr int kTopHeight = 64;
constexpr int kStaffWidth = 210;

int dayNumber(TDateTime t) { return t.dayNumber(); }

}  // namespace

// The status bar must exist before LayOut, because LayOut reads its size hint. The chart and staff
// panels stay hidden until Rebuild finishes.
TUserScheduleForm::TUserScheduleForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("UserScheduleForm"));
    setWindowTitle(QStringLiteral("利用者治療予定表"));
    setFont(lum::uiFont(10));
    BuildTop();
    BuildStaffList();

    // The chart is built inside a host widget so LayOut can size the host and stretch the chart
    // area over it. Its parts are copied into members so the rest of the form uses them by name.
    chartHost_ = new QWidget(this);
    chart_ = board::buildBoardChart(chartHost_, "DayPanel", "Day", nullptr);
    chart_.Area->setParent(chartHost_);
    DayPanel = chart_.HeaderPanel;
    Days = chart_.Headers;
    TimePanel = chart_.TimePanel;
    SchedulePanel = chart_.SchedulePanel;
    Columns = chart_.Columns;
    DayScrollBar = chart_.DayScrollBar;
    TimeScrollBar = chart_.TimeScrollBar;
    // Moving either bar also records it in WheelMode, so the mouse wheel goes on stepping the bar
    // touched last.
    connect(DayScrollBar, &QScrollBar::valueChanged, this, &TUserScheduleForm::DayScrollBarScroll);
    connect(TimeScrollBar, &QScrollBar::valueChanged, this, &TUserScheduleForm::TimeScrollBarScroll);
    BuildMenu();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    statusPanel_ = new QLabel(StatusBar1);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel0"));
    StatusBar1->addWidget(statusPanel_, 1);

    // The wheel steps the chart wherever the pointer is on the board; the staff
    // list, a list, scrolls itself.
    lum::scrollByOwnRule(this, [this](const QWheelEvent& turn) { FormMouseWheel(turn.angleDelta().y()); });

    resize(1180, 760);
    LayOut();
    SchedulePanel->hide();
    StuffPanel->hide();
}

void TUserScheduleForm::BuildTop() {
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    board::setBackground(TopPanel, board::SkyBlue);
    TopPanel->installEventFilter(this);
    auto* grid = new QGridLayout(TopPanel);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Makes a sunken, white-filled label for one read-only value; the minimum width keeps empty
    // values from collapsing.
    auto value = [this](const char* name, int width) {
        auto* l = new QLabel(TopPanel);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(width);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
        l->setAutoFillBackground(true);
        return l;
    };
    UserNoLabel = value("UserNoLabel", 60);
    NameLabel = value("NameLabel", 140);
    KanaLabel = value("KanaLabel", 140);
    SexLabel = value("SexLabel", 40);
    BirthLabel = value("BirthLabel", 130);
    OldLabel = value("OldLabel", 60);
    CureStartLabel = value("CureStartLabel", 130);
    CureEndLabel = value("CureEndLabel", 130);
    RihaTypeLabel = value("RihaTypeLabel", 100);
    RihaKubunLabel = value("RihaKubunLabel", 200);
    RVDate = value("RVDate", 130);
    int column = 0;
    // Puts a right-aligned caption in one grid column and its value in the next, then moves on two
    // columns. Row 0 uses columns 0 to 9 and row 1 uses 0 to 11.
    auto put = [this, grid, &column](int row, const QString& caption, QLabel* label) {
        if (row == 0 && column == 0) column = 0;
        grid->addWidget(new QLabel(caption, TopPanel), row, column, Qt::AlignRight);
        grid->addWidget(label, row, column + 1);
        column += 2;
    };
    put(0, QStringLiteral("予定月"), RVDate);
    put(0, QStringLiteral("番号"), UserNoLabel);
    put(0, QStringLiteral("氏名"), NameLabel);
    put(0, QStringLiteral("カナ"), KanaLabel);
    put(0, QStringLiteral("性別"), SexLabel);
    // The second row starts again from the left edge.
    column = 0;
    put(1, QStringLiteral("生年月日"), BirthLabel);
    put(1, QStringLiteral("年齢"), OldLabel);
    put(1, QStringLiteral("入所日"), CureStartLabel);
    put(1, QStringLiteral("退所日"), CureEndLabel);
    put(1, QStringLiteral("形態"), RihaTypeLabel);
    put(1, QStringLiteral("区分"), RihaKubunLabel);
    // Column 12 lies past the last value, so stretching it pushes both rows to the left.
    grid->setColumnStretch(12, 1);
}

void TUserScheduleForm::BuildStaffList() {
    StuffPanel = new QWidget(this);
    StuffPanel->setObjectName(QStringLiteral("StuffPanel"));
    board::setBackground(StuffPanel, board::MoneyGreen);
    StuffPanel->installEventFilter(this);
    auto* box = new QVBoxLayout(StuffPanel);
    box->setContentsMargins(4, 4, 4, 4);
    auto* title = new QLabel(QStringLiteral("介護治療担当者"), StuffPanel);
    title->setAlignment(Qt::AlignCenter);
    box->addWidget(title);
    // Column order is code, name, symbol. StaffName and DragStuffDBGridMouseUp read these cells by
    // index 0, 1 and 2.
    DragStuffQuery = new QStandardItemModel(0, 3, this);
    DragStuffQuery->setObjectName(QStringLiteral("DragStuffQuery"));
    DragStuffQuery->setHorizontalHeaderLabels({QStringLiteral("CD"), QStringLiteral("担当者"), QStringLiteral("記号")});
    DragStuffDBGrid = new DragPersonGrid(StuffPanel, QStringLiteral("DragStuffDBGrid"), lum::StaffDragMimeType);
    DragStuffDBGrid->setModel(DragStuffQuery);
    DragStuffDBGrid->setColumnWidth(0, 44);
    DragStuffDBGrid->setColumnWidth(1, 100);
    DragStuffDBGrid->setColumnWidth(2, 36);
    box->addWidget(DragStuffDBGrid, 1);
    // Releasing the mouse on the grid either arms a drag or, with the right button, clears the
    // selection.
    connect(DragStuffDBGrid, &DragPersonGrid::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers) { DragStuffDBGridMouseUp(button); });
    connect(DragStuffDBGrid, &DragPersonGrid::dragEnded, this, &TUserScheduleForm::LabelEndDrag);
}

void TUserScheduleForm::BuildMenu() {
    LabelPopupMenu = new QMenu(this);
    LabelPopupMenu->setObjectName(QStringLiteral("LabelPopupMenu"));
    EraseMenu = LabelPopupMenu->addAction(QStringLiteral("消去"));
    EraseMenu->setObjectName(QStringLiteral("EraseMenu"));
    // Every menu action works on SelectedLabel, which DispLabelMouseUp sets just before showing
    // the menu.
    connect(EraseMenu, &QAction::triggered, this, [this] { EraseMenuClick(SelectedLabel); });
    ReserveInfoMenu = LabelPopupMenu->addAction(QStringLiteral("予約詳細"));
    ReserveInfoMenu->setObjectName(QStringLiteral("ReserveInfoMenu"));
    connect(ReserveInfoMenu, &QAction::triggered, this, [this] { ReserveInfoMenuClick(SelectedLabel); });
    StuffChangeMenu = LabelPopupMenu->addAction(QStringLiteral("担当者変更"));
    StuffChangeMenu->setObjectName(QStringLiteral("StuffChangeMenu"));
    connect(StuffChangeMenu, &QAction::triggered, this,
            [this] { StuffChangeMenuClick(SelectedLabel, QCursor::pos() - QPoint(30, 70)); });
}

// Lays the form out from its size. For example, at 1180 by 760 with a 20-pixel status bar, the top
// band is 64 high, and the staff panel sits at x 970, 210 wide and 676 high. The chart host fills
// the remaining 970 by 676.
void TUserScheduleForm::LayOut() {
    const int status = StatusBar1->sizeHint().height();
    const int w = width();
    const int h = height();
    TopPanel->setGeometry(0, 0, w, kTopHeight);
    StatusBar1->setGeometry(0, h - status, w, status);
    StuffPanel->setGeometry(w - kStaffWidth, kTopHeight, kStaffWidth, h - kTopHeight - status);
    chartHost_->setGeometry(0, kTopHeight, w - kStaffWidth, h - kTopHeight - status);
    chart_.Area->setGeometry(0, 0, chartHost_->width(), chartHost_->height());
    chart_.LayOut();
}

void TUserScheduleForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

// A new BookingRules is built on each call, over the facility database with lum::staffName as its
// name lookup.
lum::BookingRules TUserScheduleForm::Rules() const {
    return lum::BookingRules(lum::requireFacilityDatabase(), lum::staffName);
}

// Scans the loaded staff rows for a matching code. If the code is absent, for example when the
// list is empty, it falls back to lum::staffName.
QString TUserScheduleForm::StaffName(int code) const {
    for (int r = 0; r < DragStuffQuery->rowCount(); ++r) {
        if (DragStuffQuery->item(r, 0)->data(Qt::DisplayRole).toInt() == code) return DragStuffQuery->item(r, 1)->text();
    }
    return lum::staffName(code);
}

// Builds the two-line item caption from the start minute and length. For example, a start of 545
// minutes with Fnn 40 gives "09.05 -> 40分", with the staff name on the next line.
QString TUserScheduleForm::BuildRequestCaption(const TREQUEST_ITEM& item, const QString& staffName) {
    const int m = lum::minutesOfDay(item.StartTime);
    return QStringLiteral("%1.%2").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0')) +
           QStringLiteral(" -> ") + QString::number(item.Fnn) + QStringLiteral("分\n") + staffName;
}

// Searches only the direct children of each day column, where CreateRequestLabel puts the labels.
QLabel* TUserScheduleForm::RequestLabelNamed(const QString& name) const {
    for (QWidget* column : Columns) {
        if (auto* label = column->findChild<FrameLabel*>(name, Qt::FindDirectChildrenOnly)) return label;
    }
    return nullptr;
}

int TUserScheduleForm::LabelTotal() const {
    int n = 0;
    // Counts the labels held directly by the day columns.
    for (QWidget* column : Columns) n += static_cast<int>(column->findChildren<FrameLabel*>(Qt::FindDirectChildrenOnly).size());
    return n;
}

QString TUserScheduleForm::StatusText() const { return statusPanel_->text(); }

// PNo is the day column index. Outside 0 to Columns-1, no label is made and null is returned.
FrameLabel* TUserScheduleForm::CreateRequestLabel(const TREQUEST_ITEM& item, const QString& caption) {
    if (item.PNo < 0 || item.PNo >= board::Columns) return nullptr;
    auto* label = new FrameLabel(item.LName, *this, Columns[static_cast<size_t>(item.PNo)], lum::StaffDragMimeType);
    PlaceRequestLabel(label, item, caption);
    label->show();
    return label;
}

// Geometry comes from FrameGeometry, using a timetable frame with the item's start and length.
// Stored bookings (Flag true) are coloured by Cap, and undecided items by colour 2.
void TUserScheduleForm::PlaceRequestLabel(QLabel* label, const TREQUEST_ITEM& item, const QString& caption) {
    TIMETABLE_ITEM frame;
    frame.StartTime = item.StartTime;
    frame.Fnn = item.Fnn;
    label->setGeometry(board::FrameGeometry(frame));
    board::setBackground(label, item.Flag ? board::FrameColour(item.Cap) : board::FrameColour(2));
    label->setText(caption);
}

// Deleting a label also takes it out of its column, so later searches no longer find it.
void TUserScheduleForm::DestroyLabels() {
    for (QWidget* column : Columns) {
        for (FrameLabel* label : column->findChildren<FrameLabel*>(Qt::FindDirectChildrenOnly)) delete label;
    }
}

// ---- show and close -----------------------------------------------------------

void TUserScheduleForm::showEvent(QShowEvent* event) {
    // Restores the saved window state, then hides the opener: Opener if it is set, otherwise
    // UserBookForm. The board is rebuilt on every show.
    QWidget::showEvent(event);
    if (MainForm && MainForm->Registory) lum::applyWindowState(*this, MainForm->Registory->WinState);
    if (QWidget* opener = Opener ? Opener.data() : UserBookForm) opener->hide();
    Rebuild();
}

// Clears labels, columns, table and selection first, so showing the form again never duplicates
// items. built_ stays false and the panels stay hidden unless every database read succeeds.
void TUserScheduleForm::Rebuild() {
    built_ = false;
    SchedulePanel->hide();
    StuffPanel->hide();
    WheelMode = 0;
    DestroyLabels();
    chart_.ResetColumns();
    RequestTable.Clear();
    SelectedLabel = nullptr;
    const QDate first = UseMonth.date();
    for (int i = 0; i < board::Columns; ++i) {
        const QDate day = first.addDays(i);
        QLabel* header = Days[static_cast<size_t>(i)];
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so subtracting 1 gives index 0 to 6.
        header->setText(day.toString(QStringLiteral("yyyy/MM/dd")) + u' ' + lum::WeekdayNames[day.dayOfWeek() - 1]);
        const QColor* weekend = day.dayOfWeek() == 6 ? &board::Saturday : day.dayOfWeek() == 7 ? &board::Sunday : nullptr;
        if (weekend) {
            board::setBackground(header, *weekend);
            board::setBackground(Columns[static_cast<size_t>(i)], *weekend);
        }
    }
    UserNoLabel->setText(QString::number(CureNo));
    NameLabel->setText(UserName);
    KanaLabel->setText(UserKana);
    SexLabel->setText(SexText);
    OldLabel->setText(AgeText);
    BirthLabel->setText(BirthText);
    RihaTypeLabel->setText(TypeText);
    RihaKubunLabel->setText(KubunText);
    CureStartLabel->setText(lum::DateToEraText(NyushoDate));
    CureEndLabel->setText(TaishoDate.isEmpty() ? QString() : lum::DateToEraText(TaishoDate));

    lum::db::Database& db = lum::requireFacilityDatabase();
    // Cancels any armed drag before the rows it may refer to are removed.
    DragStuffDBGrid->disarm();
    DragStuffQuery->removeRows(0, DragStuffQuery->rowCount());
    try {
        for (const lum::StaffMember& s : lum::ReadStaffList(db)) {
            auto* code = new QStandardItem;
            code->setData(s.code, Qt::DisplayRole);
            DragStuffQuery->appendRow({code, new QStandardItem(s.name), new QStandardItem(s.symbol)});
        }
    } catch (const lum::db::DbError& e) {
        lum::message(MsgKind::Error, lum::db::failureMessage(kStaffListFailed, e), MsgButton::Ok, this);
        return;
    }
    RVDate->setText(lum::DateToEraText(UseMonth));
    std::vector<lum::ClientMonthBooking> booked;
    try {
        booked = lum::BookingStore(db).clientMonthBookings(CureNo, UseMonth);
    } catch (const lum::db::DbError& e) {
        lum::message(MsgKind::Error, lum::db::failureMessage(kBookingsFailed, e), MsgButton::Ok, this);
        return;
    }
    for (const lum::ClientMonthBooking& b : booked) {
        TREQUEST_ITEM item;
        item.Flag = true;
        // The column is the day offset from UseMonth. For example, a booking on the 3rd gives 2
        // when UseMonth is the 1st.
        item.PNo = b.ReserveDay.dayNumber() - UseMonth.dayNumber();
        // LabelCount is never reset here, so names stay unique across rebuilds.
        item.LName = QStringLiteral("L%1").arg(LabelCount++);
        item.ResNo = b.WorkingNo;
        item.RegistDay = b.ReserveDay;
        item.Stf = b.StuffCode;
        item.StartTime = b.StartTime;
        item.Fnn = b.WorkingMin;
        item.Cap = b.Capacity;
        RequestTable.Add(item);
        CreateRequestLabel(item, BuildRequestCaption(item, b.StuffName));
    }
    // A requested day becomes an undecided item unless it overlaps a stored booking, falls before
    // admission, or falls after a set discharge date. ResNo and Stf of -1 mark it as not yet
    // booked.
    for (int d = 0; d < board::Columns; ++d) {
        const lum::TMonthBookDay& request = MonthBook[static_cast<size_t>(d)];
        if (!request.Requested) continue;
        const TDateTime day = UseMonth.addDays(d);
        // Nothing is asked for where the client is booked already.
        if (RequestTable.OverlapsOnDay(day, request.StartTime, request.Minutes)) continue;
        // Whole-day numbers are compared, so admission on the same day still counts.
        if (dayNumber(day) < dayNumber(NyushoDate)) continue;
        if (!TaishoDate.isEmpty() && dayNumber(day) > dayNumber(TaishoDate)) continue;
        TREQUEST_ITEM item;
        item.Flag = false;
        item.PNo = d;
        item.LName = QStringLiteral("L%1").arg(LabelCount++);
        item.ResNo = -1;
        item.RegistDay = day;
        item.Stf = -1;
        item.StartTime = request.StartTime;
        item.Fnn = request.Minutes;
        item.Cap = 1;
        RequestTable.Add(item);
        CreateRequestLabel(item, BuildRequestCaption(item, kUndecided));
    }
    statusPanel_->clear();
    SchedulePanel->show();
    StuffPanel->show();
    built_ = true;
}

// Mirrors showEvent: it drops the staff rows, labels and table, and shows the opener again.
void TUserScheduleForm::closeEvent(QCloseEvent* event) {
    event->accept();
    DragStuffDBGrid->disarm();
    DragStuffQuery->removeRows(0, DragStuffQuery->rowCount());
    DestroyLabels();
    RequestTable.Clear();
    built_ = false;
    if (QWidget* opener = Opener ? Opener.data() : UserBookForm) opener->show();
}

// ---- picking and dragging a staff member ---------------------------------------------

void TUserScheduleForm::DragStuffDBGridMouseUp(Qt::MouseButton button) {
    // Does nothing with an empty list or no current row. Otherwise it copies the row's code, name
    // and symbol before acting on the button.
    const QModelIndex current = DragStuffDBGrid->currentIndex();
    if (DragStuffQuery->rowCount() == 0 || !current.isValid()) return;
    DragStuffCD = DragStuffQuery->item(current.row(), 0)->data(Qt::DisplayRole).toInt();
    DragStuffName = DragStuffQuery->item(current.row(), 1)->text();
    DragStuffKigo = DragStuffQuery->item(current.row(), 2)->text();
    if (button == Qt::LeftButton) {
        // Arms the grid with the staff code; a later drop carries it as payload.
        DragStuffDBGrid->arm(DragStuffCD);
    } else if (button == Qt::RightButton) {
        LabelEndDrag();
    }
}

// Both panel handlers are called from eventFilter and cancel a drag armed in the grid when the
// release lands elsewhere.
void TUserScheduleForm::TopPanelMouseUp() { DragStuffDBGrid->disarm(); }

void TUserScheduleForm::StuffPanelMouseUp() { DragStuffDBGrid->disarm(); }

// Also clears the grid's selection and current row, so the next pick starts fresh.
void TUserScheduleForm::LabelEndDrag() {
    DragStuffDBGrid->disarm();
    DragStuffDBGrid->clearSelection();
    DragStuffDBGrid->setCurrentIndex({});
}

// Reports a drop failure when there is no label or the payload does not decode to a staff code.
// Otherwise RequestDragDrop updates the table entry.
void TUserScheduleForm::LabelDragDrop(QLabel* label, const QByteArray& payload) {
    DragStuffDBGrid->disarm();
    const std::optional<int> staff = lum::decodeStaffDrag(payload);
    if (!label || !staff) {
        lum::message(MsgKind::Error, lum::booking_text::DropFailed, MsgButton::Ok, this);
        return;
    }
    const lum::RequestOutcome out = Rules().RequestDragDrop(RequestTable, label->objectName(), CureNo, *staff);
    if (out.done) {
        PlaceRequestLabel(label, out.item, BuildRequestCaption(out.item, StaffName(*staff)));
        // On success the colour that PlaceRequestLabel picked is replaced by colour 1.
        board::setBackground(label, board::FrameColour(1));
    }
    // Notices are shown whether or not the change was done.
    lum::showNotices(out.notices, this);
}

// ---- the item menu -------------------------------------------------------------------

void TUserScheduleForm::DispLabelMouseUp(FrameLabel* label, Qt::MouseButton, QPoint globalPos) {
    SelectedLabel = label;
    LabelPopupMenu->popup(globalPos);
}

void TUserScheduleForm::EraseMenuClick(QLabel* label) {
    if (!label) {
        lum::message(MsgKind::Error, lum::request_text::NotFound, MsgButton::Ok, this);
        return;
    }
    // The label is deleted only when the rule reports the item as erased.
    const lum::RequestOutcome out = Rules().EraseRequest(RequestTable, label->objectName(), CureNo);
    if (out.done) delete label;
    lum::showNotices(out.notices, this);
}

void TUserScheduleForm::ReserveInfoMenuClick(QLabel* label) {
    // Looks up the item by the label's object name. Undecided items (ResNo below 0) and items with
    // Cap 0 open nothing.
    const int i = label ? RequestTable.IndexOf(label->objectName()) : -1;
    if (i < 0) {
        lum::message(MsgKind::Error, lum::request_text::ItemNotFound, MsgButton::Ok, this);
        return;
    }
    const TREQUEST_ITEM item = RequestTable.GetItem(i);
    if (item.Cap == 0 || item.ResNo < 0) return;
    // Shows the booking's timetable modally, with cancelling turned off.
    TTimeTableForm& bookings = lum::lazyWindow(TimeTableForm, this);
    bookings.WorkingNo = item.ResNo;
    bookings.CancelAllowed = false;
    lum::runModal(bookings);
}

void TUserScheduleForm::StuffChangeMenuClick(QLabel* label, QPoint pickerAt) {
    const int i = label ? RequestTable.IndexOf(label->objectName()) : -1;
    if (i < 0) {
        lum::message(MsgKind::Error, lum::request_text::ItemNotFound, MsgButton::Ok, this);
        return;
    }
    const TREQUEST_ITEM item = RequestTable.GetItem(i);
    // Only stored bookings (Flag true) can change staff. The picker opens preset to the current
    // staff code.
    if (!item.Flag) return;
    TStuffSelectForm& picker = lum::lazyWindow(StuffSelectForm, this);
    picker.StuffCode = item.Stf;
    picker.move(pickerAt);
    // Closing the picker without accepting leaves both the item and the label as they were.
    if (lum::runModal(picker) != QDialog::Accepted) return;
    const lum::RequestOutcome out = Rules().ChangeRequestStaff(RequestTable, label->objectName(), picker.StuffCode);
    if (out.done) {
        PlaceRequestLabel(label, out.item, BuildRequestCaption(out.item, picker.StuffName));
        board::setBackground(label, board::FrameColour(1));
    }
    lum::showNotices(out.notices, this);
}

// ---- scrolling ------------------------------------------------------------------------

void TUserScheduleForm::DayScrollBarScroll(int position) {
    // Both scroll handlers move the chart and then record which bar moved last.
    chart_.ScrollDays(position);
    WheelMode = 1;
}

void TUserScheduleForm::TimeScrollBarScroll(int position) {
    chart_.ScrollTimes(position);
    WheelMode = 2;
}

// A negative delta, a turn toward the user, steps forward one position. WheelMode is 0 after
// Rebuild, so the wheel does nothing until a bar has been moved.
void TUserScheduleForm::FormMouseWheel(int delta) {
    if (delta == 0) return;
    const int step = delta < 0 ? 1 : -1;
    QScrollBar* bar = WheelMode == 1 ? DayScrollBar : WheelMode == 2 ? TimeScrollBar : nullptr;
    if (bar) bar->setValue(bar->value() + step);  // the bar keeps to its range
}

bool TUserScheduleForm::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse releases on the top and staff panels are acted on; the event still passes on
    // unchanged.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == TopPanel) TopPanelMouseUp();
        if (watched == StuffPanel) StuffPanelMouseUp();
    }
    return QWidget::eventFilter(watched, event);
}
