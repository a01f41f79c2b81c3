/*
 * The client list window: its tick boxes and two radio groups become ClientListConditions.
 * PrepareList records those conditions and the current time, builds the bound statement and opens
 * it as AllUserPrintQuery. The report's value callback and the CSV rows both read that one list,
 * so the printout and the file share its conditions and time. Printing binds the query to
 * frDBDataSet1 and runs AllUser.frf. The CSV button hands PrepareList to CsvReportWriter as the
 * data step. closeList unbinds and drops the list on close, on destruction and before each new
 * list.
 */
#include "printing/print_all_user_form.h"

#include "app/registory.h"
#include "platform/clock.h"
#include "platform/db/db_error.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "printing/csv_report_writer.h"
#include "printing/print_window.h"
#include "report/engine/tfr_report.h"
#include "widgets/radio_group.h"
#include "widgets/ui_font.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPrintAllUserForm* PrintAllUserForm = nullptr;

namespace {

const QString kTemplate = QStringLiteral("AllUser.frf");

void showError(const QString& text, QWidget* parent) {
    lum::message(lum::MsgKind::Error, text, lum::MsgButton::Yes, parent);
}

}  // namespace

// Components is declared before frReport1, so it already exists when the report is given its
// address.
TPrintAllUserForm::TPrintAllUserForm(QWidget* parent)
    : QWidget(parent, Qt::Window), frReport1(std::make_unique<lum::TfrReport>(&Components)) {
    MainPanel = lum::setUpPrintWindow(*this, QStringLiteral("PrintAllUserForm"), QStringLiteral("利用者一覧表(印刷)"),
                                      {kPanelWidth, kPanelHeight});
    auto* title = lum::printWindowTitle(QStringLiteral("利用者一覧表"), MainPanel);

    auto* types = new QGroupBox(QStringLiteral(" 条件１ "), MainPanel);
    types->setObjectName(QStringLiteral("GroupBox1"));
    // Captions are read as UTF-8 and object names as Latin-1.
    auto makeBox = [types](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), types);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    NyushoBox = makeBox("NyushoBox", "入所");
    TankiBox = makeBox("TankiBox", "短期入所");
    TsushoBox = makeBox("TsushoBox", "通所リハビリ");
    HoumonBox = makeBox("HoumonBox", "訪問リハビリ");
    auto* typeLayout = new QHBoxLayout(types);
    for (QCheckBox* box : {NyushoBox, TankiBox, TsushoBox, HoumonBox}) typeLayout->addWidget(box);

    RadioGroup1 = new lum::RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("条件２"),
                                      {QStringLiteral("退所者を除く"), QStringLiteral("退所者を含む")}, MainPanel);
    RadioGroup2 = new lum::RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral(" 条件３ "),
                                      {QStringLiteral("３ヶ月以内"), QStringLiteral("過去分の全て")}, MainPanel);
    // The starting choices are 退所者を除く and ３ヶ月以内.
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setItemIndex(0);

    auto* csvLabel = new QLabel(QStringLiteral("CSVファイルの保存場所"), MainPanel);
    Fnrm1910_1Edit = new QLineEdit(MainPanel);
    Fnrm1910_1Edit->setObjectName(QStringLiteral("Fnrm1910_1Edit"));
    csvLabel->setBuddy(Fnrm1910_1Edit);
    CSVSearchButton = lum::printWindowButton("CSVSearchButton", QStringLiteral("設定"), MainPanel);
    CSVOutButton = lum::printWindowButton("CSVOutButton", QStringLiteral("CSV出力"), MainPanel);
    PrintButton = lum::printWindowButton("PrintButton", QStringLiteral("印　刷"), MainPanel);
    ReturnButton = lum::printWindowButton("ReturnButton", QStringLiteral("戻る"), MainPanel);

    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(types);
    auto* radios = new QHBoxLayout;
    radios->setSpacing(12);
    radios->addWidget(RadioGroup1);
    radios->addWidget(RadioGroup2);
    layout->addLayout(radios);
    layout->addSpacing(8);
    layout->addWidget(csvLabel);
    auto* path = new QHBoxLayout;
    path->addWidget(Fnrm1910_1Edit, 1);
    path->addWidget(CSVSearchButton);
    layout->addLayout(path);
    layout->addStretch(1);
    auto* commands = new QHBoxLayout;
    commands->setSpacing(12);
    commands->addWidget(CSVOutButton);
    commands->addStretch(1);
    commands->addWidget(PrintButton);
    commands->addWidget(ReturnButton);
    layout->addLayout(commands);

    Components.addDataSource(&frDBDataSet1);
    // Page-level names (conditions, facility name, list time) are tried first. Only when none of
    // them matches is the query's current row asked. A name neither part knows leaves value
    // untouched.
    frReport1->OnGetValue = [this](const QString& name, lum::ExprValue& value) {
        std::optional<QString> text =
            lum::clientListPageValue(name, listConditions_, lum::printFacilityName(), listTime_);
        if (!text && AllUserPrintQuery) {
            if (const TPerson* row = currentRow_.of(AllUserPrintQuery->query()))
                text = lum::clientListRowValue(name, *row, listTime_);
        }
        if (text) value = lum::ExprValue(*text);
    };

    connect(PrintButton, &QPushButton::clicked, this, &TPrintAllUserForm::PrintButtonClick);
    connect(CSVSearchButton, &QPushButton::clicked, this, &TPrintAllUserForm::CSVSearchButtonClick);
    connect(CSVOutButton, &QPushButton::clicked, this, &TPrintAllUserForm::CSVOutButtonClick);
    connect(ReturnButton, &QPushButton::clicked, this, &QWidget::close);
}

TPrintAllUserForm::~TPrintAllUserForm() { closeList(); }

void TPrintAllUserForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    lum::enterFromPrintMenu(*this);
    lum::centrePanel(*MainPanel);
    // Every show reloads the path from the AllUser setting, which replaces anything typed before
    // the window was closed.
    if (TRegistory* settings = lum::printSettings()) Fnrm1910_1Edit->setText(settings->AllUser);
}

void TPrintAllUserForm::closeEvent(QCloseEvent* event) {
    event->accept();
    closeList();
    lum::returnToPrintMenu();
}

lum::ClientListConditions TPrintAllUserForm::conditions() const {
    lum::ClientListConditions c;
    c.nyusho = NyushoBox->isChecked();
    c.tanki = TankiBox->isChecked();
    c.tsusho = TsushoBox->isChecked();
    c.houmon = HoumonBox->isChecked();
    c.leavers = RadioGroup1->ItemIndex();
    c.period = RadioGroup2->ItemIndex();
    return c;
}

// The report dataset is unbound before the query is freed, so frDBDataSet1 never refers to a query
// that no longer exists.
void TPrintAllUserForm::closeList() {
    frDBDataSet1.SetDataSet(nullptr);
    AllUserPrintQuery.reset();
    currentRow_.forget();
}

// The previous list is closed first. The conditions and time are fixed before the query runs, so
// the title date, ages and days in care all come from listTime_. On a warning the opened, empty
// query stays in place until the next closeList.
bool TPrintAllUserForm::PrepareList() {
    closeList();
    listConditions_ = conditions();
    listTime_ = lum::now();
    TypeChosen = listConditions_.typeChosen();
    // The statement is built for today's date, while the printout's times use listTime_.
    const lum::BoundStatement statement = lum::clientListStatement(listConditions_, lum::today());
    try {
        lum::db::Database& db = lum::requireFacilityDatabase();
        QSqlQuery query = db.prepare(statement.sql);
        for (const auto& [name, value] : statement.values) query.bindValue(name, value);
        AllUserPrintQuery = std::make_unique<lum::SqlQueryDataSet>(std::move(query));
        AllUserPrintQuery->open();
    } catch (const std::exception& e) {
        AllUserPrintQuery.reset();
        showError(lum::db::failureMessage(QStringLiteral("データの抽出に失敗しました。"), e), this);
        return false;
    }
    if (AllUserPrintQuery->eof()) {
        lum::message(lum::MsgKind::Warning, QStringLiteral("条件に該当するデータがありません。"), lum::MsgButton::Yes,
                     this);
        return false;
    }
    return true;
}

void TPrintAllUserForm::PrintButtonClick() {
    if (!PrepareList()) return;
    // The dataset is bound only after a successful PrepareList. A template that fails to load
    // returns quietly and leaves the list open.
    frDBDataSet1.SetDataSet(AllUserPrintQuery.get());
    if (!frReport1->LoadTemplateFromFile(lum::printTemplatePath(kTemplate))) return;
    frReport1->PrepareAndShow();
}

void TPrintAllUserForm::CSVSearchButtonClick() {
    TRegistory* settings = lum::printSettings();
    // The edit is first reset from the setting, so a path typed by hand is replaced before the
    // dialog opens. Without settings, the dialog starts from the edit's current text.
    if (settings) Fnrm1910_1Edit->setText(settings->AllUser);
    CsvSaveDialog.FileName = Fnrm1910_1Edit->text();
    if (!CsvSaveDialog.Execute(this)) return;
    Fnrm1910_1Edit->setText(CsvSaveDialog.FileName);
    if (settings) settings->AllUser = CsvSaveDialog.FileName;
}

// The writer runs prepareData only after its path and overwrite checks. writeRows starts again
// from the first row and stamps each row with listTime_ from that preparation. A CsvLineError
// thrown by a failing data line is not caught here, so it passes up to the caller.
void TPrintAllUserForm::CSVOutButtonClick() {
    lum::CsvReportMember member;
    member.quoting = lum::CsvQuoting::EveryValue;
    member.refuseUnsetPath = true;
    member.prepareData = [this] { return PrepareList(); };
    member.headingLines = [] { return std::vector<lum::CsvHeadingLine>{{lum::clientListCsvHeader()}}; };
    member.writeRows = [this](lum::CsvLineWriter& out) {
        for (AllUserPrintQuery->first(); !AllUserPrintQuery->eof(); AllUserPrintQuery->next())
            out.writeLine(lum::clientListCsvValues(lum::clientListRow(AllUserPrintQuery->query()), listTime_));
    };
    member.endMessage = QStringLiteral("終了しました。");
    // The outcome is not used, because the writer shows its own messages in every case.
    lum::CsvReportWriter(this).write(Fnrm1910_1Edit->text(), member);
}
