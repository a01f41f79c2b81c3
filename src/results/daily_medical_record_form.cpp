/*
 * Adds to the shared results grid the criteria of one day, one staff member and one rehabilitation
 * type, and the counts of what was planned and done. 読込 checks the criteria, stores them as the
 * loaded day, staff code and type, then has the base read the rows through ReadRows. Because
 * ReadRows reads the stored values, a reload after 保存 fetches the same rows even if the criteria
 * on screen have changed since. The totals are recounted from the rows in memory on 集計, after a
 * save and before printing. The printout walks those rows with cursor_.
 */
#include "results/daily_medical_record_form.h"

#include "app/main_module.h"
#include "common/code_tables.h"
#include "common/era.h"
#include "common/era_text.h"
#include "platform/clock.h"
#include "platform/db/db_error.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "common/text_helpers.h"
#include "widgets/horizontal_up_down.h"
#include "widgets/key_edit_binding.h"
#include "widgets/ui_font.h"
#include "widgets/whole_text_column.h"
#include "widgets/widget_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TDailyMedicalRecordForm* DailyMedicalRecordForm = nullptr;

using lum::CureResult;
using lum::MsgButton;
using lum::MsgKind;
using lum::TDateTime;

// Turned into a full path by TemplatePath each time 印刷 is pressed.
const QString TDailyMedicalRecordForm::kTemplateFile = QStringLiteral("DailyMedicalRecord.frf");

namespace {
// Indexes of the window's own leading columns, in the order they are given to the base
// constructor; OwnText switches on them.
enum OwnColumn { CureNoColumn, NameColumn, DateColumn };

// Shown both when the typed day is refused and when 読込 finds no valid day.
const QString kDayError = QStringLiteral("SystemError : 実施入力日 error ");

// Error box with an Abort button, used for every criteria error in this window.
void abortBox(const QString& text, QWidget* parent) { lum::message(MsgKind::Error, text, MsgButton::Abort, parent); }

// What the 利用日 column holds at its widest: a date of each era, with each
// digit in every place.
QStringList widestEraDates() {
    QStringList texts;
    for (const lum::Era& era : lum::eras()) texts << lum::withEveryDigit(lum::DateToEraText(TDateTime::fromDate(era.firstDay)));
    return texts;
}
}  // namespace

// Base widths are 70, 88 and 118. 治療番号 and 利用日 pass their widest texts, so the base can widen
// those columns to fit. 氏名 passes none and stays at 88. The base's first tool button is named and
// captioned as 読込.
TDailyMedicalRecordForm::TDailyMedicalRecordForm(QWidget* parent)
    : TMedicalRecordForm("DailyMedicalRecordForm", QStringLiteral("治療実績入力 （日別）"), "ResultLoadBtn",
                         QStringLiteral("読込"),
                         {{QStringLiteral("治療番号"), 70, lum::withEveryDigit(lum::CureNoText(0))},
                          {QStringLiteral("氏名"), 88},
                          {QStringLiteral("利用日"), 118, widestEraDates()}},
                         parent) {
    // The base built this button from the name and caption passed above; keeping it here lets it
    // be connected and placed in the tab chain.
    ResultLoadBtn = FirstButton();

    auto caption = [this](const QString& text) { return CaptionLabel(text); };
    ResultInputDay = new QLineEdit(MainPanel);
    ResultInputDay->setObjectName(QStringLiteral("ResultInputDay"));
    ResultInputDay->setFixedWidth(170);
    ResultInputDay->setFont(lum::uiFont(11));
    // The binding parses the era date typed in the box and reports accepted or rejected;
    // DayEntered and DayRefused handle those signals.
    dayBinding_ = lum::KeyEditBinding::bindEraDate(ResultInputDay);
    RihaTypeBox = new QComboBox(MainPanel);
    RihaTypeBox->setObjectName(QStringLiteral("RihaTypeBox"));
    RihaTypeBox->setMinimumWidth(130);
    // Items follow RihaTypeNames, so the chosen index is what 読込 stores as the loaded type.
    for (const QString& name : lum::RihaTypeNames) RihaTypeBox->addItem(name);
    SumButton = new QPushButton(QStringLiteral("集計"), MainPanel);
    SumButton->setObjectName(QStringLiteral("SumButton"));
    SumButton->setAutoDefault(false);
    // Builds one framed, right-aligned total label; the four totals differ only in object name.
    auto total = [this](const char* name) {
        auto* l = new QLabel(MainPanel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumSize(56, 24);
        l->setFont(lum::uiFont(11));
        return l;
    };
    PlanCountLbl = total("PlanCountLbl");
    PlanFunnLbl = total("PlanFunnLbl");
    ExecCountLbl = total("ExecCountLbl");
    ExecFunnLbl = total("ExecFunnLbl");

    auto* criteria = new QHBoxLayout;
    criteria->setSpacing(8);
    criteria->addWidget(caption(QStringLiteral("実施入力日")));
    criteria->addWidget(ResultInputDay);
    criteria->addWidget(Hizuke);
    criteria->addSpacing(20);
    criteria->addWidget(caption(QStringLiteral("担当者")));
    criteria->addWidget(TantouBox);
    criteria->addSpacing(20);
    criteria->addWidget(caption(QStringLiteral("リハビリ形態")));
    criteria->addWidget(RihaTypeBox);
    criteria->addStretch();
    auto* totals = new QHBoxLayout;
    totals->setSpacing(8);
    totals->addWidget(SumButton);
    totals->addSpacing(16);
    totals->addWidget(caption(QStringLiteral("計画　回数")));
    totals->addWidget(PlanCountLbl);
    totals->addWidget(caption(QStringLiteral("計画　時間")));
    totals->addWidget(PlanFunnLbl);
    totals->addSpacing(16);
    totals->addWidget(caption(QStringLiteral("実施　回数")));
    totals->addWidget(ExecCountLbl);
    totals->addWidget(caption(QStringLiteral("実施　時間")));
    totals->addWidget(ExecFunnLbl);
    totals->addStretch();
    // Inserted at positions 0 to 2, the criteria row, a gap and the totals row sit above the group
    // captions and grid that the base added earlier.
    PanelLayout()->insertLayout(0, criteria);
    PanelLayout()->insertSpacing(1, 10);
    PanelLayout()->insertLayout(2, totals);
    // Must come after the inserts: it fixes the panel to its size hint, so controls added later
    // would not fit.
    FinishLayout();

    // Tab goes through the criteria to 読込, 集計, the grid, then the other commands.
    SetTabChain({ResultInputDay, Hizuke->previousButton(), Hizuke->nextButton(), TantouBox, RihaTypeBox, ResultLoadBtn,
                 SumButton});

    // The printout walks the rows on show.
    frUserDataset1.OnFirst = [this](lum::TfrDataset*) { cursor_ = 0; };
    frUserDataset1.OnNext = [this](lum::TfrDataset*) { ++cursor_; };
    frUserDataset1.OnCheckEOF = [this](lum::TfrDataset*, bool& eof) { eof = cursor_ >= Rows().size(); };
    // Past the last row `row` is null, so heading and footer fields can still be answered from
    // Loaded, Totals, the facility name and printed_. A name DailyRecordValue does not answer
    // leaves `answer` untouched.
    frReport1.OnGetValue = [this](const QString& name, lum::ExprValue& answer) {
        const CureResult* row = cursor_ < Rows().size() ? &Rows()[cursor_] : nullptr;
        // With no main module the facility name prints empty.
        const QString facility = MainModule ? MainModule->FacilityName : QString();
        if (auto v = lum::DailyRecordValue(name, row, Loaded, Totals, facility, printed_)) {
            answer = *v;
        }
    };

    connect(ResultLoadBtn, &QToolButton::clicked, this, &TDailyMedicalRecordForm::ResultLoadBtnClick);
    connect(PrintButton, &QToolButton::clicked, this, &TDailyMedicalRecordForm::PrintButtonClick);
    connect(SumButton, &QPushButton::clicked, this, &TDailyMedicalRecordForm::SumButtonClick);
    connect(Hizuke, &lum::HorizontalUpDown::stepped, this, &TDailyMedicalRecordForm::HizukeClick);
    connect(dayBinding_, &lum::KeyEditBinding::accepted, this, &TDailyMedicalRecordForm::DayEntered);
    connect(dayBinding_, &lum::KeyEditBinding::rejected, this, &TDailyMedicalRecordForm::DayRefused);
}

// ---- showing and the criteria

void TDailyMedicalRecordForm::FormShow() {
    // Called from the base's showEvent on every showing. FillStaffBox rereads the staff and leaves
    // the box with nothing chosen.
    ClearTotals();
    staff_ = FillStaffBox(TantouBox);
    // The form reset: today, no staff member, no type, nothing loaded.
    Day = TDateTime::fromDate(lum::today());
    dayBinding_->reset(-2);
    RihaTypeBox->setCurrentIndex(-1);
    SaveButton->setEnabled(false);
    PrintButton->setEnabled(false);
    SumButton->setEnabled(false);
    // The heading and grid are emptied too, so a new showing never prints or edits the rows of an
    // earlier one.
    Loaded = {};
    CloseRows();
    ResultInputDay->setFocus();
}

// Any time of day in the accepted value is dropped, so Day always holds a date alone.
void TDailyMedicalRecordForm::DayEntered(TDateTime day) { Day = day.dateOnly(); }

// Focus returns to the day box so it can be typed again.
void TDailyMedicalRecordForm::DayRefused() {
    abortBox(kDayError, this);
    ResultInputDay->setFocus();
}

// The day moves; the rows on show stay until 読込.
void TDailyMedicalRecordForm::HizukeClick(int step) {
    // Only the sign of the step is used: a positive step goes one day forward, and zero or a
    // negative step goes one day back.
    Day = Day.addDays(step > 0 ? 1 : -1);
    ResultInputDay->setText(lum::DateToEraText(Day));
}

// ---- loading

std::vector<CureResult> TDailyMedicalRecordForm::ReadRows() {
    // Uses the criteria stored at the last 読込, not the ones on screen; dayRange turns the loaded
    // day into the period that staffPeriod reads.
    return lum::CureResultsStore(lum::requireFacilityDatabase()).staffPeriod(loadedStaff_, loadedType_,
                                                                             lum::dayRange(loadedDay_));
}

// The day, staff member and type are checked in that order. The first one missing gets the focus
// and stops the load. Pending typing is then written to the old rows before they are closed.
void TDailyMedicalRecordForm::ResultLoadBtnClick() {
    const std::optional<TDateTime> day = dayBinding_->value();
    if (!day) {
        abortBox(kDayError, this);
        ResultInputDay->setFocus();
        return;
    }
    Day = day->dateOnly();
    const int staff = TantouBox->currentIndex();
    // The index is -1 while nothing is chosen. The box was filled from staff_, so a valid index
    // picks that list's entry.
    if (staff < 0 || staff >= static_cast<int>(staff_.size())) {
        abortBox(QStringLiteral("SystemError : 担当者 error "), this);
        TantouBox->setFocus();
        return;
    }
    const int type = RihaTypeBox->currentIndex();
    if (type < 0) {
        abortBox(QStringLiteral("SystemError : リハビリ形態 error "), this);
        RihaTypeBox->setFocus();
        return;
    }
    if (!CommitTyping()) return;  // the rows read now would only meet the same failure
    // 集計 stays off unless this load shows rows.
    SumButton->setEnabled(false);
    ClearTotals();
    CloseRows();
    loadedDay_ = Day;
    loadedStaff_ = staff_[static_cast<size_t>(staff)].code;
    loadedType_ = type;
    // The printout is headed with what this load was for.
    Loaded = {lum::DateToEraText(Day), RihaTypeBox->currentText(), TantouBox->currentText()};
    // On a read failure ReadNewRows has already shown the error, and the grid stays closed.
    std::optional<std::vector<CureResult>> rows = ReadNewRows();
    if (!rows) return;
    // No rows: the user is told, the grid stays empty, and 集計 stays disabled.
    if (rows->empty()) {
        lum::message(MsgKind::Confirm, QStringLiteral("該当するスケジュールがありません。\n条件を変更してください。"),
                     MsgButton::Yes, this);
        return;
    }
    // ShowNewRows turns 保存 and 印刷 on and gives the grid the focus; the totals then count the rows
    // just shown.
    ShowNewRows(std::move(*rows));
    ShowTotals();
    SumButton->setEnabled(true);
}

// Texts of the window's own leading columns; the base fills the plan columns itself. A result with
// no CureDate shows an empty 利用日 cell.
QString TDailyMedicalRecordForm::OwnText(const CureResult& row, int column) const {
    switch (column) {
    case CureNoColumn:
        return lum::CureNoText(row.CureNo);
    case NameColumn:
        return row.Name;
    case DateColumn:
        return row.CureDate.isEmpty() ? QString() : lum::DateToEraText(row.CureDate);
    default:
        return QString();
    }
}

// ---- totals and printing

void TDailyMedicalRecordForm::ClearTotals() {
    // Used before each load, so totals of earlier rows never stay on screen next to new ones.
    Totals = {};
    for (QLabel* l : {PlanCountLbl, PlanFunnLbl, ExecCountLbl, ExecFunnLbl}) l->clear();
}

void TDailyMedicalRecordForm::ShowTotals() {
    // Counted from the rows in memory, which WriteChange keeps up to date, so edits show without
    // reading the database again.
    Totals = lum::DailyRecordTotals::Of(Rows());
    PlanCountLbl->setText(QString::number(Totals.PlanCount));
    PlanFunnLbl->setText(QString::number(Totals.PlanMinutes));
    ExecCountLbl->setText(QString::number(Totals.ExecCount));
    ExecFunnLbl->setText(QString::number(Totals.ExecMinutes));
}

void TDailyMedicalRecordForm::SumButtonClick() {
    // An open cell editor is committed first, so its value is in the rows before they are counted.
    CommitTyping();
    ShowTotals();
}

// Called by the base after 保存 has read the rows again.
void TDailyMedicalRecordForm::RowsSaved() { ShowTotals(); }

// Commits typing and recounts first, so the printout matches the grid. It then resets the row
// cursor and stamps the print time. If the template does not load, no report is shown.
void TDailyMedicalRecordForm::PrintButtonClick() {
    CommitTyping();
    ShowTotals();
    cursor_ = 0;
    printed_ = TDateTime::fromDateTime(lum::now());
    if (!frReport1.LoadTemplateFromFile(TemplatePath(kTemplateFile))) return;
    frReport1.PrepareAndShow();
}
