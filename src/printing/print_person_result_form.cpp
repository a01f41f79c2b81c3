/*
 * Lists the clients whose rehabilitation plan overlaps a chosen month and prints the monthly
 * record template once for each client the user selects. 抽出 runs SelectPlanPersonQuery for Month
 * and fills the list. 印刷 collects the selected CureNo values, reads the staff list, prepares
 * Record for the month and starts the report. While the report runs, the page-start handler builds
 * Record once per client, and the value handler answers fields from Record for the current day
 * row. builtRecord_ and runFailed_ are reset at each document start and are shared by the page
 * handler and the end-of-document handler.
 */
#include "printing/print_person_result_form.h"

#include "common/code_tables.h"
#include "common/db/sql_date.h"
#include "common/era_text.h"
#include "plans/print_outstanding_form.h"
#include "platform/clock.h"
#include "platform/db/db_error.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "printing/print_window.h"
#include "widgets/ui_font.h"
#include "widgets/up_down.h"
#include "widgets/widget_helpers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TPrintPersonResultForm* PrintPersonResultForm = nullptr;

// The template is loaded from this file on every 印刷, so a change to the file takes effect on the
// next print without restarting.
const QString TPrintPersonResultForm::kTemplateFile = QStringLiteral("PrintPersonKirokusho.frf");

using lum::MsgButton;
using lum::MsgKind;

namespace lum {

// A plan overlaps the month when it was registered before range.end and ends on or after
// range.begin. For example, a plan from 10 March to 15 April matches April but not May. Rows are
// sorted by CureNo, then PlanNo, so a client with two plans in the month gets two adjacent rows.
QSqlQuery SelectPlanPersonQuery(db::Database& database, TDateTime month) {
    // The list needs no PlanData: the print reads the latest plan again.
    QSqlQuery q = database.prepare(QStringLiteral(
        "SELECT RihaPlan.PlanNo, RihaPlan.CureNo, Person.Kana, Person.Name, Person.Sex, Person.Birth, "
        "Person.RihaType, Person.Jiritsu_KBN, Person.Ninchi_KBN, Person.YOUKAIGO_KBN, "
        "RihaPlan.PlanRegistDay, RihaPlan.PlanEndDay "
        "FROM RihaPlan INNER JOIN Person ON RihaPlan.CureNo = Person.CureNo "
        "WHERE ( RihaPlan.PlanRegistDay < :nextMonth ) AND ( RihaPlan.PlanEndDay >= :firstDay ) "
        "ORDER BY RihaPlan.CureNo, RihaPlan.PlanNo"));
    // Only the two bounds of the month are used, so any day within the month selects the same
    // rows.
    const DateRange range = monthRange(month);
    db::bindDate(q, QStringLiteral(":nextMonth"), range.end);
    db::bindDate(q, QStringLiteral(":firstDay"), range.begin);
    return q;
}

}  // namespace lum

namespace {

// The same text serves as the window caption and the report title.
const QString kCaption = QStringLiteral("リハビリ実績記録書（印刷）");

// Plan days are shown the way the outstanding-admission list shows its days.
QString planDayText(const QVariant& stored) { return lum::outstandingAdmissionText(stored); }

QVector<lum::KanaRowListColumn> listColumns() {
    // Adapts a converter that takes the raw QVariant into a column formatter that reads the named
    // field from the row. The name must be a literal, because only its pointer is captured.
    const auto field = [](const char* name, auto text) {
        return [name, text](const QSqlRecord& r) { return text(r.value(QString::fromLatin1(name))); };
    };
    return {
        lum::cureNoColumn(76, QStringLiteral("治療番号")),
        {QStringLiteral("Kana"), 130, QStringLiteral("カナ"), {}},
        {QStringLiteral("Name"), 130, QStringLiteral("氏名"), {}},
        {QStringLiteral("RihaType"), 100, QStringLiteral("リハビリ形態"), field("RihaType", lum::outstandingTypeText)},
        {QStringLiteral("PlanRegistDay"), 130, QStringLiteral("計画登録日"), field("PlanRegistDay", planDayText)},
    };
}

}  // namespace

TPrintPersonResultForm::TPrintPersonResultForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    MainPanel = lum::setUpPrintWindow(*this, QStringLiteral("PrintPersonResultForm"), kCaption, QSize(680, 600));
    auto* title = lum::printWindowTitle(QStringLiteral("リハビリ実績記録書"), MainPanel);
    title->setAlignment(Qt::AlignCenter);

    auto* monthCaption = lum::printWindowLabel(QStringLiteral("実施年月"), MainPanel, 11);
    YearMonthLabel = new QLabel(MainPanel);
    YearMonthLabel->setObjectName(QStringLiteral("YearMonthLabel"));
    YearMonthLabel->setFont(lum::uiFont(14, QFont::Bold));
    YearMonthLabel->setMinimumWidth(170);
    YearMonthLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Hizuke = new lum::UpDown(QStringLiteral("Hizuke"), MainPanel);
    DisplayBtn = lum::printWindowButton("DisplayBtn", QStringLiteral("抽出"), MainPanel);
    CountLabel = lum::printWindowLabel(QString(), MainPanel, 11);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    CountLabel->setMinimumWidth(140);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(monthCaption);
    monthRow->addWidget(YearMonthLabel);
    monthRow->addWidget(Hizuke);
    monthRow->addSpacing(16);
    monthRow->addWidget(DisplayBtn);
    monthRow->addSpacing(16);
    monthRow->addWidget(CountLabel);
    monthRow->addStretch(1);

    lum::KanaRowListOptions options;
    options.selectionButtons = true;
    options.titles = true;
    List = new lum::KanaRowPrintList(MainPanel, listColumns(), options);
    List->setObjectName(QStringLiteral("KanaRowList"));
    // The extra 18 pixels leave room for the vertical scroll bar, so no column is covered when the
    // list scrolls.
    List->DBGrid1->setFixedWidth(List->GridWidth() + 18);  // and the scroll bar
    List->DBGrid1->setFont(lum::uiFont(9));

    PrintBtn = lum::printWindowButton("PrintBtn", QStringLiteral("印刷"), MainPanel);
    ReturnButton = lum::printWindowButton("ReturnButton", QStringLiteral("戻る"), MainPanel);
    auto* hint = lum::printWindowLabel(QStringLiteral("リストから利用者を\n選択し印刷します。"), MainPanel);

    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);
    layout->addWidget(title);
    layout->addLayout(monthRow);
    layout->addWidget(List->DBGrid1, 1);
    layout->addLayout(List->KanaButtonRow(80));
    auto* commands = new QHBoxLayout;
    commands->addWidget(hint);
    commands->addStretch(1);
    commands->addWidget(List->AllSelectBtn);
    commands->addWidget(List->EraseBtn);
    commands->addSpacing(12);
    commands->addWidget(PrintBtn);
    commands->addWidget(ReturnButton);
    for (QPushButton* b : {List->AllSelectBtn, List->EraseBtn}) b->setMinimumSize(80, 34);
    layout->addLayout(commands);

    // Sets the tab order: month control, 抽出, the grid, each kana button in list order, then the
    // list and command buttons.
    QList<QWidget*> chain = {Hizuke, DisplayBtn, List->DBGrid1};
    for (QPushButton* b : List->KanaButtons) chain << b;
    chain << List->AllDispBtn << List->AllSelectBtn << List->EraseBtn << PrintBtn << ReturnButton;
    lum::setTabChain(chain);

    // One copy of the template's pages per selected client; the day band
    // counts the month's days.
    frUserDataset1.RangeEnd = lum::reCount;
    // The counts for both datasets are set in PrintBtnClick, once the number of clients and the
    // days of the month are known.
    frUserDataset2.RangeEnd = lum::reCount;
    Components.addDataSource(&frUserDataset1);
    Components.addDataSource(&frUserDataset2);
    frReport1.ReportType = lum::rtMultiple;
    frReport1.Dataset = &frUserDataset1;
    frReport1.Title = kCaption;
    // A Cancel lets the client in hand print whole.
    frReport1.FinishRecordOnCancel = true;
    // Resetting builtRecord_ to -1 makes the first page of each run build record 0 again, even
    // when the previous run ended on record 0.
    frReport1.OnBeginDoc = [this] {
        builtRecord_ = -1;
        runFailed_ = false;
    };
    frReport1.OnBeginPage = [this](int) { BeginPage(); };
    // A run stopped by a failure shows nothing, as a single record would.
    frReport1.OnEndDoc = [this] {
        // Clearing the prepared pages drops any pages produced before the failing client, so
        // nothing partial is shown.
        if (runFailed_) frReport1.EMFPages.Clear();
    };
    // When Record has no value for the name, answer is left as the engine supplied it. The day
    // comes from frUserDataset2's current row.
    frReport1.OnGetValue = [this](const QString& name, lum::ExprValue& answer) {
        if (std::optional<lum::ExprValue> v = Record.Value(name, frUserDataset2.RecNo())) answer = *v;
    };

    connect(Hizuke, &lum::UpDown::stepped, this, &TPrintPersonResultForm::HizukeClick);
    connect(DisplayBtn, &QPushButton::clicked, this, &TPrintPersonResultForm::DisplayBtnClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TPrintPersonResultForm::PrintBtnClick);
    connect(ReturnButton, &QPushButton::clicked, this, &QWidget::close);

    // Starts on the current month with the commands disabled, because no list has been loaded yet.
    SetMonth(lum::TDateTime::fromDate(lum::today()));
    EnableCommands(false);
}

// Removes the two data sources that the constructor registered, by name.
TPrintPersonResultForm::~TPrintPersonResultForm() {
    Components.remove(frUserDataset1.Name);
    Components.remove(frUserDataset2.Name);
}

// Each showing starts over: the list is emptied and the month goes back to the current one.
void TPrintPersonResultForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    lum::enterFromPrintMenu(*this);
    CloseList();
    SetMonth(lum::TDateTime::fromDate(lum::today()));
    YearMonthLabel->setText(lum::DateToEraSpacedMonthText(Month));
    DisplayBtn->setFocus();
}

// CureNos is cleared so that a later print cannot reuse the clients of this session.
void TPrintPersonResultForm::closeEvent(QCloseEvent* event) {
    event->accept();
    CloseList();
    CureNos.clear();
    lum::returnToPrintMenu();
}

void TPrintPersonResultForm::SetMonth(lum::TDateTime anyDay) {
    // Month is always the first day of its month: any day in May gives 1 May.
    Month = lum::monthRange(anyDay).begin;
    YearMonthLabel->setText(lum::DateToEraMonthText(Month));
}

void TPrintPersonResultForm::EnableCommands(bool on) {
    List->EnableListButtons(on);
    List->AllSelectBtn->setEnabled(on);
    List->EraseBtn->setEnabled(on);
    PrintBtn->setEnabled(on);
}

// Disables the commands together with emptying the list, so 印刷 and the selection buttons never act
// on rows that are gone.
void TPrintPersonResultForm::CloseList() {
    List->clear();
    CountLabel->clear();  // the count goes with the rows it counted
    EnableCommands(false);
}

// The list belongs to the old month, so it is emptied first. Only the sign of direction matters:
// stepping back from 1 January gives 1 December of the previous year.
void TPrintPersonResultForm::HizukeClick(int direction) {
    CloseList();
    Hizuke->setEnabled(false);
    SetMonth(lum::TDateTime::fromDate(Month.date().addMonths(direction > 0 ? 1 : -1)));
    Hizuke->setEnabled(true);
}

void TPrintPersonResultForm::DisplayBtnClick() {
    // Emptying the list first means that a failed or empty query leaves the commands disabled.
    CloseList();
    try {
        lum::db::Database& db = lum::requireFacilityDatabase();
        QSqlQuery q = lum::SelectPlanPersonQuery(db, Month);
        db.exec(q);
        List->load(q);
    } catch (const std::exception& e) {
        List->clear();
        lum::message(MsgKind::Information, lum::db::failureMessage(lum::PrintListFailedText, e), MsgButton::Ok, this);
        return;
    }
    // No matching plan is reported as an error with an Abort button, and the list stays empty.
    if (List->loadedCount() == 0) {
        List->clear();
        lum::message(MsgKind::Error, QStringLiteral("条件に該当する計画書がありません。"), MsgButton::Abort, this);
        return;
    }
    CountLabel->setText(QStringLiteral("抽出件数　%1件").arg(List->loadedCount()));
    EnableCommands(true);
}

void TPrintPersonResultForm::PrintBtnClick() {
    if (!List->isLoaded()) {
        lum::message(MsgKind::Information, QStringLiteral("抽出データがありません。"), MsgButton::Ok, this);
        return;
    }
    const QVector<QSqlRecord> selected = List->selectedRows();
    if (selected.isEmpty()) {
        lum::message(MsgKind::Information, QStringLiteral("選択データがありません。"), MsgButton::Ok, this);
        return;
    }
    CureNos.clear();
    // The order follows the selected rows. A client selected on two plan rows appears twice in
    // CureNos and is printed twice.
    for (const QSqlRecord& row : selected) CureNos.push_back(row.value(QStringLiteral("CureNo")).toInt());
    try {
        // Any failure other than a lost connection leaves staff_ empty, and the print goes on
        // without staff names.
        staff_ = lum::RunStaffList();
    } catch (const std::exception& e) {
        staff_.clear();
        // Without the connection no record could be read: the printout ends
        // here, with the message its first record would give.
        if (lum::db::isConnectionFailure(e)) {
            lum::message(MsgKind::Error,
                         lum::db::failureMessage(
                             lum::MonthRecordReport::FailureText(lum::MonthRecordReport::Outcome::PlanFailed), e),
                         MsgButton::Ok, this);
            return;
        }
    }
    Record.Clear();
    Record.SetMonth(Month);
    // One copy of the template per entry in CureNos. frUserDataset2 runs over the days that Record
    // counts for the month.
    frUserDataset1.RangeEndCount = static_cast<int>(CureNos.size());
    frUserDataset2.RangeEndCount = Record.DayCount();
    // If the template fails to load, nothing is printed, but the list is still cleared below.
    if (frReport1.LoadTemplateFromFile(lum::printTemplatePath(kTemplateFile))) frReport1.PrepareAndShow();
    // Printed or not, the list is empty until the next 抽出 (印刷 then says
    // so), and its count goes with it.
    List->clear();
    CountLabel->clear();
}

// Runs at each page start. frUserDataset1's current row is the index into CureNos of the client
// being printed.
void TPrintPersonResultForm::BeginPage() {
    const int r = frUserDataset1.RecNo();
    // Once a run has failed, later pages build nothing. An index outside CureNos is ignored.
    if (runFailed_ || r < 0 || r >= static_cast<int>(CureNos.size())) return;
    // A client's continuation pages keep the record built for its first.
    if (r == builtRecord_) return;
    // The index is recorded before Build, so a client whose build failed is not retried on its
    // continuation pages.
    builtRecord_ = r;
    using Outcome = lum::MonthRecordReport::Outcome;
    // A lost connection is met, and told, by the record's first read.
    const Outcome outcome = Record.Build(lum::requireFacilityDatabase(), CureNos[static_cast<size_t>(r)], Month, staff_);
    // The facility name is set after every Build, whatever the outcome, so all pages carry it.
    Record.FacilityName = lum::printFacilityName();
    switch (outcome) {
    case Outcome::Built:
        return;
    case Outcome::NoPlan:
        // The plan went after 抽出: the pages carry the client's number and
        // day lines and no one else's heading.
        lum::message(MsgKind::Information, lum::MonthRecordReport::NoPlanText(), MsgButton::Ok, this);
        return;
    case Outcome::PlanFailed:
    case Outcome::LinesFailed:
        // runFailed_ makes the end-of-document handler discard the pages, and Terminated stops the
        // engine. A plan failure is shown as an error and a line failure as information.
        runFailed_ = true;
        frReport1.Terminated = true;
        lum::message(outcome == Outcome::PlanFailed ? MsgKind::Error : MsgKind::Information,
                     Record.FailureMessage(outcome), MsgButton::Ok, this);
        return;
    }
}
