/*
 * Builds the day booking list on TAttendListForm, adding a date row with day arrows and a staff
 * combo above the grid. FormShow starts at today, and each arrow step goes through DisplayDay.
 * DisplayDay reads the chosen staff member's bookings for one day and moves Day only when that
 * read succeeds. CellText fills the grid cell by cell, and Value supplies print fields from the
 * heading, the weekday and the staff member of the last display. PrintButtonClick stamps the print
 * time, then prints the template.
 */
#include "schedule/day_attend_form.h"

#include "app/main_module.h"
#include "app/staff_box.h"
#include "platform/clock.h"
#include "schedule/attend_texts.h"
#include "widgets/horizontal_up_down.h"
#include "widgets/widget_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

TDayAttendForm* DayAttendForm = nullptr;

using lum::AttendRow;
using lum::TDateTime;
namespace attend = lum::attend;

const QString TDayAttendForm::kTemplateFile = QStringLiteral("DayAttend.frf");

namespace {
// These indexes follow the order of the header list passed in the constructor; CellText switches
// on them, so both must change together.
enum ColumnIndex { CureNoColumn, NameColumn, AdmissionColumn, TypeColumn, CategoryColumn, StartColumn, MinuteColumn,
                   CapacityColumn };
}

TDayAttendForm::TDayAttendForm(QWidget* parent)
    : TAttendListForm("DayAttendForm", QStringLiteral("当日作業予約表"),
                      {{QStringLiteral("利用者番号"), 84},
                       {QStringLiteral("氏名"), 130},
                       {QStringLiteral("入所日"), 130},
                       {QStringLiteral("リハビリ形態"), 96},
                       {QStringLiteral("区分"), 170},
                       {QStringLiteral("開始"), 50},
                       {QStringLiteral("時間"), 44, true},
                       {QStringLiteral("人数"), 44, true}},
                      QStringLiteral("印　刷"), parent) {
    YearMonthLabel = BoxLabel("YearMonthLabel", 150);
    WeekLabel = BoxLabel("WeekLabel", 60);
    Hizuke = DateArrows();
    TantouBox = new QComboBox(MainPanel);
    TantouBox->setObjectName(QStringLiteral("TantouBox"));
    TantouBox->setMinimumWidth(150);
    lum::fillStaffBox(TantouBox);
    // With an empty staff list the box keeps no current item, the case DisplayDay handles as no
    // staff member chosen.
    TantouBox->setCurrentIndex(TantouBox->count() > 0 ? 0 : -1);

    auto* criteria = new QHBoxLayout;
    criteria->setSpacing(8);
    criteria->addWidget(YearMonthLabel);
    criteria->addWidget(WeekLabel);
    criteria->addWidget(Hizuke);
    criteria->addSpacing(16);
    criteria->addWidget(CaptionLabel(QStringLiteral("担当者")));
    criteria->addWidget(TantouBox);
    criteria->addStretch();
    // The criteria row goes in at index 1 of the base form's panel layout, before FinishLayout is
    // called.
    PanelLayout()->insertLayout(1, criteria);
    FinishLayout();
    lum::setTabChain({Hizuke->previousButton(), Hizuke->nextButton(), TantouBox, ScheduleGrid, PrintButton,
                      ReturnButton});

    connect(Hizuke, &lum::HorizontalUpDown::stepped, this, &TDayAttendForm::HizukeClick);
    connect(PrintButton, &QPushButton::clicked, this, &TDayAttendForm::PrintButtonClick);
}

void TDayAttendForm::FormShow() {
    Day = TDateTime::fromDate(lum::today());
    ShowDayLabels();
    // The old list is closed first, so a failed read leaves an empty grid under today's labels
    // rather than another day's rows.
    CloseList();
    DisplayList();
    Hizuke->nextButton()->setFocus();
}

// Another staff member alone lists nothing new; the next step of the day does.
void TDayAttendForm::HizukeClick(int step) { DisplayDay(Day.addDays(step > 0 ? 1 : -1)); }

void TDayAttendForm::DisplayList() { DisplayDay(Day); }

// The day moves only with its list: a list that could not be read leaves
// the day on show with its own list, rather than an empty one that would
// read as a day without bookings.
void TDayAttendForm::DisplayDay(TDateTime day) {
    // The staff member is read once here and used both for the query and for the branch below.
    const int staff = lum::chosenStaffCode(TantouBox);
    std::vector<AttendRow> rows;
    if (staff >= 0) {
        // The arrows and the staff box are disabled while the read runs, so no other step or staff
        // change can start mid-read.
        Hizuke->setEnabled(false);
        TantouBox->setEnabled(false);
        std::optional<std::vector<AttendRow>> read = ReadList({staff, -1, lum::dayRange(day)});
        Hizuke->setEnabled(true);
        TantouBox->setEnabled(true);
        // An empty optional means the read failed: returning here leaves Day, its labels and the
        // grid as they were.
        if (!read) return;
        rows = std::move(*read);
    }
    Day = day;
    ShowDayLabels();
    if (staff < 0) {
        // No staff member chosen (an empty staff list): nothing to list.
        shownStaff_.clear();
        CloseList();
        return;
    }
    // The staff name is kept from this display, so a later print names the staff member of the
    // list on show even if the box has changed since.
    shownStaff_ = TantouBox->currentText();
    ShowList(std::move(rows));
}

void TDayAttendForm::ShowDayLabels() {
    YearMonthLabel->setText(attend::DateCell(Day));
    WeekLabel->setText(attend::WeekdayName(Day));
}

QString TDayAttendForm::CellText(const AttendRow& row, int column) const {
    switch (column) {
    case CureNoColumn: return QString::number(row.CureNo);
    case NameColumn: return row.Name;
    case AdmissionColumn: return attend::DateCell(row.NYUSHOBI_YMD);
    case TypeColumn: return attend::TypeName(row.RihaType);
    case CategoryColumn: return attend::CategoryText(row.KubunCode);
    case StartColumn: return attend::StartCell(row);
    case MinuteColumn: return attend::CountCell(row.WorkingMin);
    case CapacityColumn: return attend::CountCell(row.Capacity);
    default: return QString();
    }
}

std::optional<lum::ExprValue> TDayAttendForm::Value(const QString& name, const AttendRow* row) const {
    // The heading is built on each call: the facility name (empty without MainModule), the last
    // print time and the year-month label text.
    const attend::PrintHeading heading{MainModule ? MainModule->FacilityName : QString(), printed_,
                                       YearMonthLabel->text()};
    return attend::DayListValue(name, row, heading, WeekLabel->text(), shownStaff_);
}

void TDayAttendForm::PrintButtonClick() {
    // Nothing prints without an open list; printed_ is set just before PrintTemplate so the
    // heading carries this print's time.
    if (!ListOpen()) return;
    printed_ = TDateTime::fromDateTime(lum::now());
    PrintTemplate(kTemplateFile);
}
