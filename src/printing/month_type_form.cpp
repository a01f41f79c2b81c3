/*
 * A monthly print window: it lays out a month stepper, a choice between one staff member and all
 * rehabilitation staff, a CSV path row and the command buttons, and registers the requested number
 * of user datasets with its report. The month is set to today's month when the window is built and
 * again on every show, and each step refreshes the era-month label. Each show reloads the staff
 * list into the combo. StaffCondition turns the radio choice into an optional staff code, and
 * ReadResults runs a caller's read against the cure results and refuses empty or failed reads with
 * a message. The CSV path lives in whichever settings field the caller names through a member
 * pointer.
 */
#include "printing/month_type_form.h"

#include "app/registory.h"
#include "common/era_text.h"
#include "platform/clock.h"
#include "platform/db/db_error.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "printing/print_window.h"
#include "report/engine/tfr_report.h"
#include "widgets/ui_font.h"
#include "widgets/up_down.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// csvSetting points at a QString member of TRegistory. The same field fills the edit on each show
// and takes the path chosen in the dialog, so one class serves windows that keep their paths in
// different settings.
TMonthTypeForm::TMonthTypeForm(const QString& objectName, const QString& caption, const QString& title,
                               int dataSources, QString TRegistory::*csvSetting, QWidget* parent)
    : QWidget(parent, Qt::Window), Components(objectName), csvSetting_(csvSetting) {
    MainPanel = lum::setUpPrintWindow(*this, objectName, caption, {640, 400});
    auto* heading = lum::printWindowTitle(title, MainPanel);

    YearMonthLabel = new QLabel(MainPanel);
    YearMonthLabel->setObjectName(QStringLiteral("YearMonthLabel"));
    YearMonthLabel->setFont(lum::uiFont(14, QFont::Bold));
    YearMonthLabel->setMinimumWidth(170);
    YearMonthLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Hizuke = new lum::UpDown(QStringLiteral("Hizuke"), MainPanel);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(QStringLiteral("対象年月"), MainPanel));
    monthRow->addWidget(YearMonthLabel);
    monthRow->addWidget(Hizuke);
    monthRow->addStretch(1);

    RadioButton1 = new QRadioButton(QStringLiteral("担当者"), MainPanel);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    Joken3Box = new QComboBox(MainPanel);
    Joken3Box->setObjectName(QStringLiteral("Joken3Box"));
    Joken3Box->setMinimumWidth(200);
    RadioButton2 = new QRadioButton(QStringLiteral("　  リハスタッフ全員"), MainPanel);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // All staff is the starting choice, so the combo starts disabled. ChooseStaff later enables it
    // only while 担当者 is chosen.
    RadioButton2->setChecked(true);
    Joken3Box->setEnabled(false);
    Conditions = new QGridLayout;
    Conditions->setHorizontalSpacing(12);
    Conditions->addWidget(RadioButton1, 0, 0);
    Conditions->addWidget(Joken3Box, 0, 1);
    Conditions->addWidget(RadioButton2, 1, 0, 1, 2);
    Conditions->setColumnStretch(2, 1);

    auto* csvLabel = new QLabel(QStringLiteral("CSVファイルの保存場所"), MainPanel);
    CsvEdit = new QLineEdit(MainPanel);
    CsvEdit->setObjectName(QStringLiteral("CsvEdit"));
    csvLabel->setBuddy(CsvEdit);
    CSVSearchButton = lum::printWindowButton("CSVSearchButton", QStringLiteral("設　定"), MainPanel);
    auto* path = new QHBoxLayout;
    path->addWidget(CsvEdit, 1);
    path->addWidget(CSVSearchButton);

    CSVOutButton = lum::printWindowButton("CSVOutButton", QStringLiteral("CSV出力"), MainPanel);
    PrintButton = lum::printWindowButton("PrintButton", QStringLiteral("印　刷"), MainPanel);
    ReturnButton = lum::printWindowButton("ReturnButton", QStringLiteral("戻る"), MainPanel);
    auto* commands = new QHBoxLayout;
    commands->setSpacing(12);
    commands->addWidget(CSVOutButton);
    commands->addStretch(1);
    commands->addWidget(PrintButton);
    commands->addWidget(ReturnButton);

    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addLayout(monthRow);
    layout->addLayout(Conditions);
    layout->addSpacing(8);
    layout->addWidget(csvLabel);
    layout->addLayout(path);
    layout->addStretch(1);
    layout->addLayout(commands);

    // Datasets are numbered from 1 but stored from index 0. For example, dataSources 2 fills
    // frUserDatasets[0] as frUserDataset1 and frUserDatasets[1] as frUserDataset2, and both are
    // added to Components.
    for (int n = 1; n <= dataSources; ++n) {
        auto& ds = frUserDatasets[static_cast<size_t>(n - 1)];
        ds = std::make_unique<lum::TfrUserDataset>(QStringLiteral("frUserDataset%1").arg(n));
        ds->RangeEnd = lum::reCount;
        Components.addDataSource(ds.get());
    }
    // The report is handed Components only after every user dataset has been added to it.
    frReport1 = std::make_unique<lum::TfrReport>(&Components);

    connect(Hizuke, &lum::UpDown::stepped, this, &TMonthTypeForm::HizukeClick);
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { ChooseStaff(true); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { ChooseStaff(false); });
    connect(CSVSearchButton, &QPushButton::clicked, this, &TMonthTypeForm::CSVSearchButtonClick);
    connect(ReturnButton, &QPushButton::clicked, this, &QWidget::close);
    // This gives Month a value before the first show. showEvent sets it to today again anyway.
    const QDate today = lum::today();
    Month.Set(today.year(), today.month());
}

TMonthTypeForm::~TMonthTypeForm() = default;

void TMonthTypeForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    lum::enterFromPrintMenu(*this);
    lum::centrePanel(*MainPanel);
    // printSettings can give null. In that case the edit keeps whatever text it already had.
    if (TRegistory* settings = lum::printSettings()) CsvEdit->setText(settings->*csvSetting_);
    const QDate today = lum::today();
    // Every show starts from today's month, so a month stepped to before the window was closed is
    // not kept.
    Month.Set(today.year(), today.month());
    YearMonthLabel->setText(lum::DateToEraMonthText(Month.UseMonth));
    // A failed staff read is not reported. It leaves Staff and the combo empty, and StaffCondition
    // then refuses the 担当者 choice.
    try {
        Staff = lum::RunStaffList();
    } catch (const std::exception&) {
        Staff.clear();
    }
    Joken3Box->clear();
    for (const lum::StaffMember& s : Staff) Joken3Box->addItem(s.name);
    // Index -1 leaves no one preselected, and StaffCondition treats it as no staff chosen.
    Joken3Box->setCurrentIndex(-1);
}

void TMonthTypeForm::closeEvent(QCloseEvent* event) {
    event->accept();
    Closing();
    lum::returnToPrintMenu();
}

void TMonthTypeForm::HizukeClick(int direction) {
    Hizuke->setEnabled(false);
    Month.Step(direction);
    YearMonthLabel->setText(lum::DateToEraMonthText(Month.UseMonth));
    Hizuke->setEnabled(true);
}

// Both buttons are set explicitly here, so the radios, the combo's enabled state and the choice
// always agree.
void TMonthTypeForm::ChooseStaff(bool one) {
    RadioButton1->setChecked(one);
    RadioButton2->setChecked(!one);
    Joken3Box->setEnabled(one);
}

void TMonthTypeForm::CSVSearchButtonClick() {
    // The dialog starts from the setting; the edit changes only on a choice.
    TRegistory* settings = lum::printSettings();
    // Without settings, the dialog starts from its previous FileName and the choice reaches only
    // the edit.
    if (settings) CsvSaveDialog.FileName = settings->*csvSetting_;
    // A cancelled dialog returns here, leaving both the edit and the setting unchanged.
    if (!CsvSaveDialog.Execute(this)) return;
    CsvEdit->setText(CsvSaveDialog.FileName);
    if (settings) settings->*csvSetting_ = CsvSaveDialog.FileName;
}

// The code is cleared first, so the all-staff choice returns true with no code. With 担当者 chosen,
// an index of -1 or one past the end of Staff (for example after a failed staff load) shows the
// error and gives false.
bool TMonthTypeForm::StaffCondition(std::optional<int>& stuffCode) {
    stuffCode.reset();
    if (!RadioButton1->isChecked()) return true;
    const int index = Joken3Box->currentIndex();
    if (index < 0 || index >= static_cast<int>(Staff.size())) {
        lum::message(lum::MsgKind::Error, QStringLiteral("担当者を指定してください。"), lum::MsgButton::Yes, this);
        return false;
    }
    stuffCode = Staff[static_cast<size_t>(index)].code;
    return true;
}

// The read gets a CureResultsStore over the facility database. A missing database throws inside
// the try, so it ends in the same error message as a failed query. The result is true only when at
// least one row came back, and on a false result rows is empty or holds nothing to print.
bool TMonthTypeForm::ReadResults(
    std::function<std::vector<lum::MonthTypeResult>(const lum::CureResultsStore&)> read,
    std::vector<lum::MonthTypeResult>& rows) {
    try {
        rows = read(lum::CureResultsStore(lum::requireFacilityDatabase()));
    } catch (const std::exception& e) {
        rows.clear();
        lum::message(lum::MsgKind::Error, lum::db::failureMessage(QStringLiteral("データの抽出に失敗しました。"), e),
                     lum::MsgButton::Yes, this);
        return false;
    }
    if (rows.empty()) {
        lum::message(lum::MsgKind::Warning, QStringLiteral("条件に該当するデータがありません。"), lum::MsgButton::Yes,
                     this);
        return false;
    }
    return true;
}

void TMonthTypeForm::PrintStartError() {
    // Unlike the other messages here, this one offers Abort rather than Yes.
    lum::message(lum::MsgKind::Error, QStringLiteral("SystemError : Print Start Error "), lum::MsgButton::Abort, this);
}
