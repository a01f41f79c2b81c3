/*
 * Specialises the schedule board for one staff member across a run of days. The constructor puts a
 * staff combo box ahead of the board's own inputs and adds three day-header menu actions; the
 * overrides supply what the board asks of a subclass. Display is refused until a staff member is
 * chosen. LoadFrames then loads that staff member's frames and booking summaries from FirstDay to
 * thirty days on, and FillHeaders labels each column with its weekday and date. Every column maps
 * to the same chosen staff member and to the day FirstDay plus its index, which is what the copy
 * and paste actions use.
 */
#include "schedule/stuff_schedule_form.h"

#include "app/staff_box.h"
#include "common/code_tables.h"
#include "platform/ui/dialogs.h"
#include "schedule/board_layout.h"
#include "schedule/booking_store.h"
#include "schedule/schedule_data.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

TStuffScheduleForm* StuffScheduleForm = nullptr;

namespace {

// Handed to the board's constructor: the form's object name, its title, the panel holding the day
// headers, and the prefix the headers are named with (Day0, Day1, ...), which HeaderPrefix and
// HeaderColumn later read back.
const TScheduleBoardForm::Names kNames{"StuffScheduleForm", "介護担当者作業表", "DayPanel", "Day"};
const QString kNoStaff = QStringLiteral("担当者を指定してください。");

// Only the Window role is replaced; every other palette colour stays as the widget had it.
void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

}  // namespace

TStuffScheduleForm::TStuffScheduleForm(QWidget* parent) : TScheduleBoardForm(kNames, parent) {
    StuffBox = new QComboBox(TopPanel);
    StuffBox->setObjectName(QStringLiteral("StuffBox"));
    StuffBox->setMinimumWidth(170);
    auto* caption = new QLabel(QStringLiteral("担当者"), TopPanel);
    // Inserted at positions 0, 1 and 2 so the caption, the box and a gap come before whatever the
    // board already placed in its top bar.
    TopBarLayout()->insertWidget(0, caption);
    TopBarLayout()->insertWidget(1, StuffBox);
    TopBarLayout()->insertSpacing(2, 12);
    // activated is emitted only for a choice the user makes, so refilling the box in ResetInputs
    // does not enable the display button.
    connect(StuffBox, &QComboBox::activated, this, [this] { StuffBoxChange(); });
    QWidget::setTabOrder(StuffBox, RVDate);  // the staff box first, as it reads

    CopyDaysBoxFromPanelMenu = EditPopupMenu->addAction(QStringLiteral("当日時間枠コピー"));
    CopyDaysBoxFromPanelMenu->setObjectName(QStringLiteral("CopyDaysBoxFromPanelMenu"));
    CopyDaysAllFromPanelMenu = EditPopupMenu->addAction(QStringLiteral("当日全てコピー"));
    CopyDaysAllFromPanelMenu->setObjectName(QStringLiteral("CopyDaysAllFromPanelMenu"));
    PasteDaysToPanelMenu = EditPopupMenu->addAction(QStringLiteral("貼り付け"));
    PasteDaysToPanelMenu->setObjectName(QStringLiteral("PasteDaysToPanelMenu"));
    // Starts disabled; EditPopupMenuPopup sets it again each time the menu opens.
    PasteDaysToPanelMenu->setEnabled(false);
    // MenuHeader is read when an action fires, not when it is connected, so each action works on
    // the header the menu was last opened for.
    connect(CopyDaysBoxFromPanelMenu, &QAction::triggered, this, [this] { CopyDaysBoxFromPanelMenuClick(MenuHeader); });
    connect(CopyDaysAllFromPanelMenu, &QAction::triggered, this, [this] { CopyDaysAllFromPanelMenuClick(MenuHeader); });
    connect(PasteDaysToPanelMenu, &QAction::triggered, this, [this] { PasteDaysToPanelMenuClick(MenuHeader); });
}

// Same test as the guard in PasteDaysToPanelMenuClick: something held, and a clip kind of 1.
void TStuffScheduleForm::EditPopupMenuPopup() { PasteDaysToPanelMenu->setEnabled(Clip.HasClip && Clip.ClipKind == 1); }

void TStuffScheduleForm::CopyDaysBoxFromPanelMenuClick(QLabel* header) {
    // false copies the day's frames without their bookings; CopyDaysAllFromPanelMenuClick passes
    // true to copy them with bookings.
    CopyColumn(header, false, QStringLiteral(" 日付の枠コピー"));
}

void TStuffScheduleForm::CopyDaysAllFromPanelMenuClick(QLabel* header) {
    CopyColumn(header, true, QStringLiteral(" 日付けの全てコピー"));
}

void TStuffScheduleForm::PasteDaysToPanelMenuClick(QLabel* header) {
    // The menu check is repeated because the method is public and can be reached without the menu.
    if (!header || !Clip.HasClip || Clip.ClipKind != 1) return;
    // Both columns come from header object names through the prefix. If either name yields no
    // column, nothing is pasted. A clip from "Day3" pasted on "Day10" gives source 3 and target
    // 10, onto Days(10) for the chosen staff member.
    const std::optional<int> source = HeaderColumn(Clip.ClipSource, HeaderPrefix());
    const std::optional<int> target = HeaderColumn(header->objectName(), HeaderPrefix());
    if (!source || !target) return;
    PasteColumn(lum::PasteKind::Day, *source, *target, lum::chosenStaffCode(StuffBox), Days(*target));
}

// A new choice only re-enables the display button; the frames on the board stay those of the
// earlier staff member until it is pressed.
void TStuffScheduleForm::StuffBoxChange() { DispButton->setEnabled(true); }

bool TStuffScheduleForm::CanDisplay() {
    // A negative code means no staff member is chosen.
    if (lum::chosenStaffCode(StuffBox) >= 0) return true;
    // Beside the staff box.
    const QPoint box = StuffBox->mapTo(this, QPoint(0, 0));
    // The box's offset within the form, added to the form's own position plus a small shift. With
    // the form at (100, 50) and the box at (8, 4), the message goes to (118, 114).
    lum::messageAt(QPoint(x() + box.x() + 10, y() + box.y() + 60), lum::MsgKind::Error, kNoStaff,
                   lum::MsgButton::Ok, this);
    return false;
}

void TStuffScheduleForm::LoadFrames(lum::FrameBookingSummaries& booked) {
    // Thirty days after FirstDay, so the range is 31 days inclusive, one per column.
    LastDay = FirstDay.addDays(30);
    const int staff = lum::chosenStaffCode(StuffBox);
    lum::scheduleData().LoadStaffFrames(staff, FirstDay, LastDay);
    // The summaries go back to the board through the out-parameter.
    booked = lum::BookingStore(Db()).staffFrameSummaries(staff, FirstDay, LastDay);
}

void TStuffScheduleForm::FillHeaders() {
    for (int i = 0; i < lum::board::Columns; ++i) {
        const QDate day = Days(i).date();
        QLabel* header = Headers[static_cast<size_t>(i)];
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so Monday reads WeekdayNames[0].
        header->setText(lum::WeekdayNames.at(day.dayOfWeek() - 1) + u' ' + Days(i).toDateText());
        const int weekday = day.dayOfWeek();
        // Only Saturday (6) and Sunday (7) columns are coloured, header and column alike; weekday
        // columns are left as they are.
        if (weekday == 6 || weekday == 7) {
            const QColor& colour = weekday == 6 ? lum::board::Saturday : lum::board::Sunday;
            setBackground(header, colour);
            setBackground(Columns[static_cast<size_t>(i)], colour);
        }
    }
}

void TStuffScheduleForm::SetInputsEnabled(bool enabled) {
    StuffBox->setEnabled(enabled);
    RVDate->setEnabled(enabled);
    DispButton->setEnabled(enabled);
}

void TStuffScheduleForm::ResetInputs() {
    lum::fillStaffBox(StuffBox);
    StuffBox->setFocus();
}

// Every column belongs to the same staff member, so the column index is ignored.
int TStuffScheduleForm::StaffOfColumn(int) { return lum::chosenStaffCode(StuffBox); }

// Column i is FirstDay plus i days.
lum::TDateTime TStuffScheduleForm::DayOfColumn(int column) const { return Days(column); }
