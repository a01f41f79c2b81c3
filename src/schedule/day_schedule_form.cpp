/*
 * Day board with one staff member per column: it loads the frames of FirstDay and places each one
 * at its staff member's list index minus the offset. The offset is read from StuffNameShift only
 * in LoadFrames. FillHeaders and StaffOfColumn then use that same offset_, so names and columns
 * agree until the next display. The header popup menu copies a column's frames and pastes them
 * into another column. It can also move all of one staff member's frames to another staff member
 * through a dialog and the booking rules, then clear and redisplay.
 */
#include "schedule/day_schedule_form.h"

#include "app/main_module.h"
#include "platform/ui/dialogs.h"
#include "schedule/board_layout.h"
#include "schedule/booking_rules.h"
#include "schedule/booking_store.h"
#include "schedule/schedule_data.h"
#include "schedule/shift_up_down.h"
#include "schedule/staff_pick_forms.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

TDayScheduleForm* DayScheduleForm = nullptr;

namespace {

const TScheduleBoardForm::Names kNames{"DayScheduleForm", "当日担当者作業表", "StuffPanel", "Stuff"};

// Without MainModule an empty static list is returned, so the helpers below count zero staff
// members.
const std::vector<int>& staffCodes() {
    static const std::vector<int> none;
    return MainModule ? MainModule->StuffCD : none;
}

int staffCount() { return static_cast<int>(staffCodes().size()); }

// Out-of-range indexes give an empty name, which leaves headers past the last staff member blank.
QString staffNameAt(int index) {
    if (!MainModule || index < 0 || index >= MainModule->StuffNames.size()) return {};
    return MainModule->StuffNames.at(index);
}

}  // namespace

TDayScheduleForm::TDayScheduleForm(QWidget* parent) : TScheduleBoardForm(kNames, parent) {
    auto* caption = new QLabel(QStringLiteral("担当者"), TopPanel);
    StuffNameShift = new ShiftUpDown(TopPanel);
    StuffNameShift->setObjectName(QStringLiteral("StuffNameShift"));
    // ResetInputs narrows this range to the real staff count.
    StuffNameShift->setRange(0, 1000);
    StuffNameShift->setIncrement(10);
    StartStuffNo = new QLabel(QStringLiteral("1人～"), TopPanel);
    StartStuffNo->setObjectName(QStringLiteral("StartStuffNo"));
    StartStuffNo->setMinimumWidth(70);
    TopBarLayout()->insertWidget(0, caption);
    TopBarLayout()->insertWidget(1, StuffNameShift);
    TopBarLayout()->insertWidget(2, StartStuffNo);
    TopBarLayout()->insertSpacing(3, 12);
    connect(StuffNameShift, &ShiftUpDown::clicked, this, &TDayScheduleForm::StuffNameShiftClick);

    // No copy with bookings on this board.
    delete AllCopyMenu;
    AllCopyMenu = nullptr;

    CopyStuffBoxFromPanelMenu = EditPopupMenu->addAction(QStringLiteral("全ての枠コピー"));
    CopyStuffBoxFromPanelMenu->setObjectName(QStringLiteral("CopyStuffBoxFromPanelMenu"));
    PasteBoxesToPanelMenu = EditPopupMenu->addAction(QStringLiteral("貼り付け"));
    PasteBoxesToPanelMenu->setObjectName(QStringLiteral("PasteBoxesToPanelMenu"));
    PasteBoxesToPanelMenu->setEnabled(false);
    EditPopupMenu->addSeparator();
    ChangeStuffOfPanelMenu = EditPopupMenu->addAction(QStringLiteral("担当者一括変更"));
    ChangeStuffOfPanelMenu->setObjectName(QStringLiteral("ChangeStuffOfPanelMenu"));
    // Each action passes MenuHeader as it stands when the action fires.
    connect(CopyStuffBoxFromPanelMenu, &QAction::triggered, this,
            [this] { CopyStuffBoxFromPanelMenuClick(MenuHeader); });
    connect(PasteBoxesToPanelMenu, &QAction::triggered, this, [this] { PasteBoxesToPanelMenuClick(MenuHeader); });
    connect(ChangeStuffOfPanelMenu, &QAction::triggered, this, [this] { ChangeStuffOfPanelMenuClick(MenuHeader); });
}

int TDayScheduleForm::BoardWidth(int count) {
    // The count is clamped to [0, Columns]: five staff members give five columns' width, more than
    // Columns give Columns' width, and a negative count gives 0.
    return lum::board::ColumnWidth * std::clamp(count, 0, lum::board::Columns);
}

// ---- showing, the offset and the width ------------------------------------------

void TDayScheduleForm::ResetInputs() {
    const int count = staffCount();
    StuffNameShift->setPosition(0);
    // Never past the last staff member: the largest multiple of 10 below the count.
    StuffNameShift->setRange(0, count > 0 ? (count - 1) / 10 * 10 : 0);
    // With 25 staff members the range is 0 to 20, since (25-1)/10*10 = 20, so the last step shows
    // staff from the 21st on; the control is enabled only when staff members outnumber the board's
    // columns.
    StuffNameShift->setEnabled(count > lum::board::Columns);
    StartStuffNo->setText(QStringLiteral("1人～"));
    // The headers show the list from its start, matching position 0, until the next display reads
    // the offset.
    for (int c = 0; c < lum::board::Columns; ++c) Headers[static_cast<size_t>(c)]->setText(staffNameAt(c));
    FormResize();
    RVDate->setFocus();
}

void TDayScheduleForm::StuffNameShiftClick() {
    // Only the label follows the control, for example position 10 gives "11人目～"; the columns move
    // at the next display, when LoadFrames reads the position.
    StartStuffNo->setText(QStringLiteral("%1人目～").arg(StuffNameShift->position() + 1));
}

void TDayScheduleForm::FormResize() {
    // The width is the clamped staff count times ColumnWidth, so the bar's maximum below is that
    // count minus one: five staff members give 4, and none give 0.
    const int width = BoardWidth(staffCount());
    HeaderPanel->resize(width, HeaderPanel->height());
    SchedulePanel->resize(width, SchedulePanel->height());
    // The bar stops at the last staff column: past it lies nothing but blank board.
    DayScrollBar->setMaximum(std::max(0, width / lum::board::ColumnWidth - 1));
}

void TDayScheduleForm::resizeEvent(QResizeEvent* event) {
    TScheduleBoardForm::resizeEvent(event);
    FormResize();
}

void TDayScheduleForm::SetInputsEnabled(bool enabled) {
    RVDate->setEnabled(enabled);
    DispButton->setEnabled(enabled);
}

// ---- display ---------------------------------------------------------------------

void TDayScheduleForm::LoadFrames(lum::FrameBookingSummaries& booked) {
    TScheduleData& list = lum::scheduleData();
    list.LoadDayFrames(FirstDay);
    booked = lum::BookingStore(Db()).dayFrameSummaries(FirstDay);
    // The offset is fixed here for the whole display, so later moves of the control do not shift
    // the columns under frames already placed.
    offset_ = StuffNameShift->position();
    // A frame's column is its staff member's place in the list, when shown;
    // the others (and those of staff members no longer listed) keep none.
    for (int i = 0; i < list.FrameCount(); ++i) {
        const TIMETABLE_ITEM frame = list.GetFrame(i);
        const int index = MainModule ? MainModule->IndexOfStuff(frame.Stf) : -1;
        // For example, with offset 10, the staff member at index 12 lands in column 2, index 5
        // gives -5, and index 10 + Columns lies past the board; both of those get -1.
        const int column = index < 0 ? -1 : index - offset_;
        list.SetFramePNo(frame.LName, column >= 0 && column < lum::board::Columns ? column : -1);
    }
}

void TDayScheduleForm::FillHeaders() {
    // The headers use offset_ and not the control's position, so the names line up with the
    // columns LoadFrames set.
    for (int c = 0; c < lum::board::Columns; ++c) Headers[static_cast<size_t>(c)]->setText(staffNameAt(offset_ + c));
}

// The column's staff member by its place in the list: two staff members of
// one name are still told apart.
int TDayScheduleForm::StaffOfColumn(int column) {
    const int index = offset_ + column;
    // A negative column, or an index past the staff list (a blank header), shows an error and
    // gives -1; PasteBoxesToPanelMenuClick stops on -1.
    if (column >= 0 && index < staffCount()) return staffCodes()[static_cast<size_t>(index)];
    lum::message(lum::MsgKind::Error, lum::booking_text::StaffUnknown, lum::MsgButton::Ok, this);
    return -1;
}

// Every column of this board is the same day.
lum::TDateTime TDayScheduleForm::DayOfColumn(int) const { return FirstDay; }

// ---- the staff header menu ---------------------------------------------------------

void TDayScheduleForm::EditPopupMenuPopup() {
    // Pasting is offered only while the clipboard holds a clip of kind 1.
    PasteBoxesToPanelMenu->setEnabled(Clip.HasClip && Clip.ClipKind == 1);
}

void TDayScheduleForm::CopyStuffBoxFromPanelMenuClick(QLabel* header) {
    CopyColumn(header, false, QStringLiteral(" 枠コピー"));
}

void TDayScheduleForm::PasteBoxesToPanelMenuClick(QLabel* header) {
    if (!header || !Clip.HasClip || Clip.ClipKind != 1) return;
    // Both columns come from header object names with the board's prefix; if either name does not
    // parse, the paste does nothing.
    const std::optional<int> source = HeaderColumn(Clip.ClipSource, HeaderPrefix());
    const std::optional<int> target = HeaderColumn(header->objectName(), HeaderPrefix());
    if (!source || !target) return;
    const int staff = StaffOfColumn(*target);
    if (staff < 0) return;
    PasteColumn(lum::PasteKind::StaffColumn, *source, *target, staff, FirstDay);
}

void TDayScheduleForm::ChangeStuffOfPanelMenuClick(QLabel* header) {
    const std::optional<int> column = header ? HeaderColumn(header->objectName(), HeaderPrefix()) : std::nullopt;
    const int index = column ? offset_ + *column : -1;
    // A header column whose offset index lies past the staff list gets an error message instead of
    // the dialog.
    if (!column || index >= staffCount()) {
        // A blank header past the last staff member names nobody.
        lum::message(lum::MsgKind::Error, lum::booking_text::StaffConfirmFailed, lum::MsgButton::Ok, this);
        return;
    }
    const int fromStaff = staffCodes()[static_cast<size_t>(index)];
    // The dialog is made once and reused; the destroyed connection resets the global pointer, so a
    // deleted dialog is made again next time.
    if (!StuffAllChangeForm) {
        StuffAllChangeForm = new TStuffAllChangeForm(this);
        connect(StuffAllChangeForm, &QObject::destroyed, [] { StuffAllChangeForm = nullptr; });
    }
    if (lum::runModal(*StuffAllChangeForm) != QDialog::Accepted) return;
    // The change works on the shared schedule data's frames, moving those of fromStaff to the code
    // chosen in the dialog.
    const lum::Notices notices =
        Rules().ChangeStaffOfFrames(lum::scheduleData().Frames, fromStaff, StuffAllChangeForm->StuffCode);
    lum::showNotices(notices, this);
    ClearButtonClick();
    // Without the server the display would only fail again: it waits for 表示.
    if (!lum::connectionFailed(notices)) DispButtonClick();
}
