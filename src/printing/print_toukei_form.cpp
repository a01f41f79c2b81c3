/*
 * Shows and prints statistics for the three months ending at a chosen month, and writes a CSV file
 * for each of those months. 表示 counts the period's result flags into StatisticsTable, sets
 * Counted, fills the grid and the month captions, and shows the controls that need a count. キャンセル
 * undoes all of this. Counted gates printing, CSV output and every value the report asks for. Each
 * month's CSV path is kept in an edit box and, when settings exist, in a TRegistory field: Toukei2
 * for the earliest month, Toukei0 for the chosen month.
 */
#include "printing/print_toukei_form.h"

#include "app/registory.h"
#include "common/era_text.h"
#include "platform/clock.h"
#include "platform/db/db_error.h"
#include "platform/db/facility_database.h"
#include "platform/error_handler.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "printing/csv_report_writer.h"
#include "printing/print_window.h"
#include "printing/statistics_csv.h"
#include "report/engine/tfr_report.h"
#include "results/cure_results_store.h"
#include "widgets/ui_font.h"
#include "widgets/up_down.h"
#include "widgets/widget_helpers.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

TPrintToukeiForm* PrintToukeiForm = nullptr;

namespace {

const QString kTemplate = QStringLiteral("Toukei.frf");
// The caption tables and the grid share these sizes, so their cells line up. The top caption table
// is 104 + 80 + columns × 88 pixels wide.
constexpr int kRowHeight = 26;
constexpr int kColumnWidth = 88;
constexpr int kTypeWidth = 104;
constexpr int kCategoryWidth = 80;

// A count cell: the window's colour, the count as "%3d" in black at size 14,
// 16 pixels from the left and 4 from the top.
class CountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Selection and focus are never drawn: every cell gets the window background and left-aligned
    // text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        painter->fillRect(option.rect, option.palette.color(QPalette::Window));
        painter->setPen(Qt::black);
        painter->setFont(lum::uiFont(14));
        const QRect text = option.rect.adjusted(16, 4, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        painter->restore();
    }
};

// A table of fixed cells: no headers, no scrolling, nothing to select.
void fixCells(QTableWidget* t) {
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    // A minimum section size of 1 keeps the header from enlarging the fixed widths and heights set
    // below.
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    t->verticalHeader()->setDefaultSectionSize(kRowHeight);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFrameShape(QFrame::NoFrame);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
}

// The captions around the grid, in cells of the grid's size.
QTableWidget* captionTable(int rows, int columns, QWidget* parent) {
    auto* t = new QTableWidget(rows, columns, parent);
    fixCells(t);
    QPalette p = t->palette();
    // Captions are filled with the button colour, which sets them apart from the count cells.
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    t->setPalette(p);
    return t;
}

void setCaption(QTableWidget* t, int row, int column, const QString& text, int rowSpan = 1, int columnSpan = 1) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    t->setItem(row, column, item);
    // A span is set only when it covers more than one cell.
    if (rowSpan > 1 || columnSpan > 1) t->setSpan(row, column, rowSpan, columnSpan);
}

// Hidden controls keep their place, so the panel does not jump between a
// count and キャンセル.
void keepPlaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// The category rows: the type (入所 rows 0-3, 短期入所 4-7, 通所リハビリ 8-11,
// 訪問 12-13) and the category of each flag.
const char* const kTypeCaptions[] = {"入所", "短期入所", "通所リハビリ", "訪問"};
// The 訪問 rows use only the first two of these captions.
const char* const kCategoryCaptions[] = {"短期集中", "認知症", "集団", "個別"};
// Each month has three measure columns, in this order.
const char* const kMeasureCaptions[] = {"日　数（人）", "実人数（人）", "延人数（人）"};
// Indexed by the CSV month: 0 is two months back, 2 is the chosen month.
const char* const kMonthFailures[] = {"３ヶ月前のデータの保存に失敗しました。", "２ヶ月前のデータの保存に失敗しました。",
                                      "１ヶ月前のデータの保存に失敗しました。"};

}  // namespace

TPrintToukeiForm::TPrintToukeiForm(QWidget* parent)
    : QWidget(parent, Qt::Window), frReport1(std::make_unique<lum::TfrReport>(&Components)) {
    MainPanel = lum::setUpPrintWindow(*this, QStringLiteral("PrintToukeiForm"), QStringLiteral("統計情報（印刷）"),
                                      {kPanelWidth, kPanelHeight});
    auto* title = lum::printWindowTitle(QStringLiteral("統計情報"), MainPanel);
    YearMonthLabel = new QLabel(MainPanel);
    YearMonthLabel->setObjectName(QStringLiteral("YearMonthLabel"));
    YearMonthLabel->setFont(lum::uiFont(14, QFont::Bold));
    YearMonthLabel->setMinimumWidth(180);
    YearMonthLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Hizuke = new lum::UpDown(QStringLiteral("Hizuke"), MainPanel);
    ResultLoadBtn = lum::printWindowButton("ResultLoadBtn", QStringLiteral("表示"), MainPanel);
    CancelButton = lum::printWindowButton("CancelButton", QStringLiteral("キャンセル"), MainPanel);
    auto* heading = new QHBoxLayout;
    heading->addWidget(title);
    heading->addStretch(1);
    heading->addWidget(YearMonthLabel);
    heading->addWidget(Hizuke);
    heading->addSpacing(16);
    heading->addWidget(ResultLoadBtn);
    heading->addWidget(CancelButton);

    // The grid with its captions: a caption table above it (形態, 区分,
    // 実績, the three month titles, the measures) and one beside it (the type
    // and category of each row), each cell the size of a grid cell.
    const int rows = lum::StatisticsTable::Rows;
    const int columns = lum::StatisticsTable::Columns;
    // The three caption rows cover the type and category columns plus one column per grid column.
    auto* captions = captionTable(3, 2 + columns, MainPanel);
    captions->setColumnWidth(0, kTypeWidth);
    captions->setColumnWidth(1, kCategoryWidth);
    captions->setFixedSize(kTypeWidth + kCategoryWidth + columns * kColumnWidth, 3 * kRowHeight);
    setCaption(captions, 0, 0, QStringLiteral("形　態"), 3, 1);
    setCaption(captions, 0, 1, QStringLiteral("区　分"), 3, 1);
    setCaption(captions, 0, 2, QStringLiteral("実　　　　績"), 1, columns);
    B2Label = new QLabel;
    B1Label = new QLabel;
    B0Label = new QLabel;
    const std::array<QLabel*, 3> monthLabels = {B2Label, B1Label, B0Label};
    const char* const monthNames[] = {"B2Label", "B1Label", "B0Label"};
    for (int m = 0; m < 3; ++m) {
        QLabel* month = monthLabels[static_cast<size_t>(m)];
        month->setObjectName(QString::fromLatin1(monthNames[m]));
        month->setAlignment(Qt::AlignCenter);
        // Month m's title spans three columns starting at 2 + 3m: columns 2–4 for m = 0, 5–7 for m
        // = 1, 8–10 for m = 2.
        captions->setSpan(1, 2 + 3 * m, 1, 3);
        captions->setCellWidget(1, 2 + 3 * m, month);
        for (int k = 0; k < 3; ++k) setCaption(captions, 2, 2 + 3 * m + k, QString::fromUtf8(kMeasureCaptions[k]));
    }
    auto* side = captionTable(rows, 2, MainPanel);
    side->setColumnWidth(0, kTypeWidth);
    side->setColumnWidth(1, kCategoryWidth);
    side->setFixedSize(kTypeWidth + kCategoryWidth, rows * kRowHeight);
    for (int type = 0; type < 4; ++type) {
        // 訪問 has two category rows and the other types have four. For example, type 2 (通所リハビリ)
        // covers rows 8–11.
        const int typeRows = type == 3 ? 2 : 4;
        setCaption(side, 4 * type, 0, QString::fromUtf8(kTypeCaptions[type]), typeRows, 1);
        for (int c = 0; c < typeRows; ++c) setCaption(side, 4 * type + c, 1, QString::fromUtf8(kCategoryCaptions[c]));
    }
    StringGrid1 = new QTableWidget(rows, columns, MainPanel);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    fixCells(StringGrid1);
    StringGrid1->setFixedSize(columns * kColumnWidth, rows * kRowHeight);
    StringGrid1->setItemDelegate(new CountDelegate(StringGrid1));
    // Every cell gets an item now, so RepaintGrid can set text through item(r, c) without a null
    // check.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem);
    auto* table = new QGridLayout;
    table->setSpacing(0);
    table->addWidget(captions, 0, 0, 1, 2);
    table->addWidget(side, 1, 0);
    table->addWidget(StringGrid1, 1, 1);
    // Stretching the empty third column pushes the table to the left.
    table->setColumnStretch(2, 1);

    // A path row per month, M-2 first.
    auto* paths = new QGridLayout;
    paths->setHorizontalSpacing(8);
    const auto makePathRow = [&](int row, const char* lbl, const char* edit, const char* button, QLabel*& l,
                                 QLineEdit*& e, QPushButton*& b) {
        l = new QLabel(MainPanel);
        l->setObjectName(QString::fromLatin1(lbl));
        e = new QLineEdit(MainPanel);
        e->setObjectName(QString::fromLatin1(edit));
        l->setBuddy(e);
        b = lum::printWindowButton(button, QStringLiteral("設　定"), MainPanel);
        // Each of the three widgets in a row keeps its place while hidden, so showing and hiding
        // them does not move the layout.
        for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(e), static_cast<QWidget*>(b)})
            keepPlaceWhenHidden(w);
        paths->addWidget(l, row, 0);
        paths->addWidget(e, row, 1);
        paths->addWidget(b, row, 2);
    };
    makePathRow(0, "B2Lbl", "B2Edit", "B2Button", B2Lbl, B2Edit, B2Button);
    makePathRow(1, "B1Lbl", "B1Edit", "B1Button", B1Lbl, B1Edit, B1Button);
    makePathRow(2, "B0Lbl", "B0Edit", "B0Button", B0Lbl, B0Edit, B0Button);
    paths->setColumnStretch(1, 1);
    paths->setColumnMinimumWidth(0, 300);

    PrintButton = lum::printWindowButton("PrintButton", QStringLiteral("印　刷"), MainPanel);
    CSVButton = lum::printWindowButton("CSVButton", QStringLiteral("CSV出力"), MainPanel);
    ReturnButton = lum::printWindowButton("ReturnButton", QStringLiteral("戻る"), MainPanel);
    keepPlaceWhenHidden(PrintButton);
    keepPlaceWhenHidden(CSVButton);
    auto* commands = new QHBoxLayout;
    commands->setSpacing(12);
    commands->addStretch(1);
    commands->addWidget(PrintButton);
    commands->addWidget(CSVButton);
    commands->addWidget(ReturnButton);

    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(heading);
    layout->addLayout(table);
    layout->addSpacing(6);
    layout->addLayout(paths);
    layout->addStretch(1);
    layout->addLayout(commands);

    frUserDataset1.RangeEnd = lum::reCount;
    frUserDataset2.RangeEnd = lum::reCount;
    Components.addDataSource(&frUserDataset1);
    Components.addDataSource(&frUserDataset2);
    frReport1->OnGetValue = [this](const QString& name, lum::ExprValue& value) {
        // Before a count exists, no field is answered. Hizuke3B to Hizuke1B name the three months,
        // earliest first. TokeiData is the count at frUserDataset1's row and frUserDataset2's
        // column.
        if (!Counted) return;
        if (name == u"Hizuke") value = lum::ExprValue(lum::DateToEraText(lum::TDateTime::fromDateTime(lum::now())));
        else if (name == u"Hizuke3B") value = lum::ExprValue(lum::DateToEraMonthText(Counted->first(0)));
        else if (name == u"Hizuke2B") value = lum::ExprValue(lum::DateToEraMonthText(Counted->first(1)));
        else if (name == u"Hizuke1B") value = lum::ExprValue(lum::DateToEraMonthText(Counted->first(2)));
        else if (name == u"Shisetusu") value = lum::ExprValue(lum::printFacilityName());
        else if (name == u"TokeiData")
            value = lum::ExprValue(StatisticsTable.cell(frUserDataset1.RecNo(), frUserDataset2.RecNo()));
    };

    connect(Hizuke, &lum::UpDown::stepped, this, &TPrintToukeiForm::HizukeClick);
    connect(ResultLoadBtn, &QPushButton::clicked, this, &TPrintToukeiForm::ResultLoadBtnClick);
    connect(CancelButton, &QPushButton::clicked, this, &TPrintToukeiForm::CancelButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TPrintToukeiForm::PrintButtonClick);
    connect(CSVButton, &QPushButton::clicked, this, &TPrintToukeiForm::CSVButtonClick);
    // Each 設定 button ties its edit box to one settings field: B2 to Toukei2, B1 to Toukei1, B0 to
    // Toukei0.
    connect(B2Button, &QPushButton::clicked, this, [this] { ChoosePath(B2Edit, &TRegistory::Toukei2); });
    connect(B1Button, &QPushButton::clicked, this, [this] { ChoosePath(B1Edit, &TRegistory::Toukei1); });
    connect(B0Button, &QPushButton::clicked, this, [this] { ChoosePath(B0Edit, &TRegistory::Toukei0); });
    connect(ReturnButton, &QPushButton::clicked, this, &QWidget::close);
    // The form starts in the uncounted state, with the count controls hidden.
    CancelButtonClick();
}

TPrintToukeiForm::~TPrintToukeiForm() = default;

void TPrintToukeiForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    lum::enterFromPrintMenu(*this);
    lum::centrePanel(*MainPanel);
    const QDate today = lum::today();
    // Each showing returns to the current month and drops any earlier count.
    setChosenMonth(today.year(), today.month());
    YearMonthLabel->setText(lum::DateToEraSpacedMonthText(ChosenMonth));
    CancelButtonClick();
    // Paths are loaded only when print settings exist. Otherwise the edits keep their current
    // text.
    if (TRegistory* settings = lum::printSettings()) {
        B0Edit->setText(settings->Toukei0);
        B1Edit->setText(settings->Toukei1);
        B2Edit->setText(settings->Toukei2);
    }
}

void TPrintToukeiForm::closeEvent(QCloseEvent* event) {
    event->accept();
    lum::returnToPrintMenu();
}

void TPrintToukeiForm::setChosenMonth(int year, int month) {
    // Year, Month and ChosenMonth always change together, and ChosenMonth is the first day of that
    // month.
    Year = year;
    Month = month;
    ChosenMonth = lum::TDateTime::fromYmd(year, month, 1);
}

void TPrintToukeiForm::HizukeClick(int direction) {
    // Moving back from January gives December of the previous year.
    const QDate moved = QDate(Year, Month, 1).addMonths(direction > 0 ? 1 : -1);
    setChosenMonth(moved.year(), moved.month());
    YearMonthLabel->setText(lum::DateToEraMonthText(ChosenMonth));
}

void TPrintToukeiForm::ResultLoadBtnClick() {
    // The month control is locked during counting, so the month cannot change while its data is
    // being read.
    Hizuke->setEnabled(false);
    const lum::StatisticsMonths months = lum::StatisticsMonths::ending(Year, Month);
    try {
        const lum::CureResultsStore store(lum::requireFacilityDatabase());
        // StatisticsTable is assigned only when the read and the count both succeed. A failure
        // leaves the previous table and Counted unchanged.
        StatisticsTable = lum::CountStatistics(store.periodFlags(months.span()), months);
    } catch (const std::exception& e) {
        Hizuke->setEnabled(true);
        lum::message(lum::MsgKind::Error, lum::db::failureMessage(QStringLiteral("SystemError : 統計 集計 Error "), e),
                     lum::MsgButton::Abort, this);
        return;
    }
    Hizuke->setEnabled(true);
    // Counted is set only after a successful count, so print and CSV use exactly the months that
    // were counted.
    Counted = months;
    RepaintGrid();
    const std::array<QLabel*, 3> titles = {B2Label, B1Label, B0Label};
    const std::array<QLabel*, 3> pathLabels = {B2Lbl, B1Lbl, B0Lbl};
    for (int m = 0; m < 3; ++m) {
        const QString month = lum::DateToEraMonthText(months.first(m));
        titles[static_cast<size_t>(m)]->setText(month);
        // Each path label names its month, for example the title of the earliest month followed by
        // CSVファイルの保存場所.
        pathLabels[static_cast<size_t>(m)]->setText(month + QStringLiteral("CSVファイルの保存場所"));
    }
    ShowCountedControls(true);
    lum::handOverCommand(ResultLoadBtn, CancelButton);
}

// Clears the count and the table, restores 表示 in place of キャンセル, hides the dependent controls and
// redraws the grid.
void TPrintToukeiForm::CancelButtonClick() {
    Counted.reset();
    StatisticsTable.clear();
    lum::handOverCommand(CancelButton, ResultLoadBtn);
    ShowCountedControls(false);
    RepaintGrid();
}

void TPrintToukeiForm::ShowCountedControls(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{B2Label, B1Label, B0Label, B2Lbl, B1Lbl, B0Lbl, B2Edit, B1Edit,
                                                      B0Edit, B2Button, B1Button, B0Button, PrintButton, CSVButton})
        w->setVisible(on);
}

void TPrintToukeiForm::RepaintGrid() {
    for (int r = 0; r < lum::StatisticsTable::Rows; ++r)
        for (int c = 0; c < lum::StatisticsTable::Columns; ++c)
            StringGrid1->item(r, c)->setText(QString::asprintf("%3d", StatisticsTable.cell(r, c)));
    StringGrid1->viewport()->update();
}

void TPrintToukeiForm::PrintButtonClick() {
    if (!Counted) return;
    // The report visits every row against every column, one cell per pass.
    frUserDataset1.RangeEndCount = lum::StatisticsTable::Rows;
    frUserDataset2.RangeEndCount = lum::StatisticsTable::Columns;
    // A template that fails to load ends the print without a message.
    if (!frReport1->LoadTemplateFromFile(lum::printTemplatePath(kTemplate))) return;
    frReport1->PrepareAndShow();
}

// The edit first shows the stored path. If the dialog is cancelled, it keeps that path. A chosen
// file updates both the edit and the setting.
void TPrintToukeiForm::ChoosePath(QLineEdit* edit, QString TRegistory::*setting) {
    TRegistory* settings = lum::printSettings();
    if (settings) edit->setText(settings->*setting);
    // The dialog opens with the file name it had last.
    if (!CSVSaveDialog.Execute(this)) return;
    edit->setText(CSVSaveDialog.FileName);
    if (settings) settings->*setting = CSVSaveDialog.FileName;
}

// Returns false on a failed read, after its message, and records whether the connection was lost.
// A month with no rows gets a warning and also returns false.
bool TPrintToukeiForm::OpenMonthRowsQuery(lum::DateRange month, std::vector<lum::CureResultEntry>& rows) {
    try {
        rows = lum::CureResultsStore(lum::requireFacilityDatabase()).periodEntries(month);
    } catch (const std::exception& e) {
        lum::message(lum::MsgKind::Error, lum::db::failureMessage(QStringLiteral("データの抽出に失敗しました。"), e),
                     lum::MsgButton::Yes, this);
        lostConnection_ = lum::db::isConnectionFailure(e);
        return false;
    }
    if (rows.empty()) {
        lum::message(lum::MsgKind::Warning, QStringLiteral("条件に該当するデータがありません。"), lum::MsgButton::Yes,
                     this);
        return false;
    }
    return true;
}

// month runs from 0 to 2, earliest first, and picks both the counted date range and the matching
// path edit.
bool TPrintToukeiForm::WriteMonthCsv(int month) {
    if (!Counted) return false;
    const lum::DateRange range = Counted->ranges[static_cast<size_t>(month)];
    std::vector<lum::CureResultEntry> rows;
    lum::CsvReportMember member;
    member.quoting = lum::CsvQuoting::EveryValue;
    // prepareData fills rows, which writeRows later reads through the same reference.
    member.prepareData = [&] { return OpenMonthRowsQuery(range, rows); };
    member.headingLines = [] { return std::vector<lum::CsvHeadingLine>{{lum::statisticsCsvHeader()}}; };
    member.writeRows = [&](lum::CsvLineWriter& out) {
        for (const lum::CureResultEntry& row : rows) out.writeLine(lum::statisticsCsvValues(row));
    };
    // Only the Written outcome counts as success. Any other outcome makes the caller show that
    // month's failure message.
    return lum::CsvReportWriter(this).write(edits()[static_cast<size_t>(month)]->text(), member) ==
           lum::CsvReportWriter::Outcome::Written;
}

void TPrintToukeiForm::CSVButtonClick() {
    if (!Counted) return;
    // M-2, M-1, then M; a month that fails does not stop the next, but a
    // failure of the connection, told once, ends the run: the next months
    // would only meet it again.
    lostConnection_ = false;
    // An exception from one month is reported and treated as a month not written.
    for (int month = 0; month < 3; ++month) {
        bool written = false;
        try {
            written = WriteMonthCsv(month);
        } catch (...) {
            lum::reportException(std::current_exception());
        }
        // A lost connection returns at once, so neither that month's failure message nor the
        // closing message is shown.
        if (lostConnection_) return;
        if (!written) {
            lum::message(lum::MsgKind::Error, QString::fromUtf8(kMonthFailures[month]), lum::MsgButton::Yes, this);
        }
    }
    // This closing message appears even when some months failed.
    lum::message(lum::MsgKind::Information, QStringLiteral("ＣＳＶ出力を終了しました。"), lum::MsgButton::Ok, this);
}
