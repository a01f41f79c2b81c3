/*
 * Builds a window that lists people who have no plan record, or no practice record, and prints
 * that list through a report template. Each of the two upper buttons runs its own SQL through
 * ShowList. ShowList opens the result into PrintOutStandingQuery, loads it into the kana-filtered
 * list, and enables the list and Print buttons only when rows came back. PrintBtnClick attaches
 * the open query to frDBDataSet1, loads OutStandingList.frf and shows the report. While the report
 * runs, it asks GetValue for each named field of the query's current row. CloseQuery detaches the
 * data set before freeing the query, and it runs on every new list, on close and on destruction.
 */
#include "plans/print_outstanding_form.h"

#include "app/app_folder.h"
#include "app/main_form.h"
#include "app/registory.h"
#include "common/code_tables.h"
#include "common/db/sql_date.h"
#include "common/era_text.h"
#include "common/text_helpers.h"
#include "plans/document_form.h"
#include "plans/paper_menu_form.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TPrintOutstandingForm* PrintOutstandingForm = nullptr;

namespace lum {

// The LEFT JOIN keeps every Person row. The Is Null test keeps the rows with no matching RihaPlan
// row, or whose joined PlanRegistDay is null, ordered by CureNo.
const QString OutstandingPlanSql = QStringLiteral(
    "SELECT Person.CureNo, Person.Name, Person.Kana, Person.NYUSHOBI_YMD, Person.RihaType, Person.KubunCode, "
    "RihaPlan.PlanRegistDay "
    "FROM Person LEFT JOIN RihaPlan ON Person.CureNo = RihaPlan.CureNo "
    "WHERE ( RihaPlan.PlanRegistDay Is Null ) "
    "ORDER BY Person.CureNo");

// This is the same shape as OutstandingPlanSql, but it keeps Person rows with no Practice row or a
// null PrcticeDay.
const QString OutstandingPracticeSql = QStringLiteral(
    "SELECT Person.CureNo, Person.Name, Person.Kana, Person.NYUSHOBI_YMD, Person.RihaType, Person.KubunCode, "
    "Practice.PrcticeDay "
    "FROM Person LEFT JOIN Practice ON Person.CureNo = Practice.CureNo "
    "WHERE ( Practice.PrcticeDay Is Null ) "
    "ORDER BY Person.CureNo");

QString outstandingAdmissionText(const QVariant& stored) {
    // No admission date (0 or NULL) shows nothing, not the first day of the calendar.
    try {
        // If readDate throws on a stored value it cannot read, the catch below turns that into an
        // empty cell, so one bad row never stops the list or the report.
        const TDateTime day = db::readDate(stored);
        return day.isEmpty() ? QString() : DateToEraText(day);
    } catch (const std::exception&) {
        return QString();
    }
}

// The stored integer picks the caption from RihaTypeNames. Both the list column and the report's
// RType field use it, so the screen and the printout show the same text.
QString outstandingTypeText(const QVariant& rihaType) { return RihaTypeNames.at(rihaType.toInt()); }

// Only the list column uses this; the report's RKubun field goes through the form's Kubun member
// instead.
QString outstandingKubunText(const QVariant& kubunCode) { return KubunLongText(kubunCode.toInt()); }

}  // namespace lum

namespace {

const QString kTemplate = QStringLiteral("OutStandingList.frf");
// When listing fails, ShowList passes this text through db::failureMessage before showing it.
const QString kListFailed = QStringLiteral("System Error\n表示に失敗しました。");

QLabel* panelLabel(const QString& text, QWidget* parent, int size = 10, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(text, parent);
    label->setFont(lum::uiFont(size, weight));
    return label;
}

QPushButton* panelButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(true);  // Enter presses it while it has the focus
    return button;
}

// Each column gives a record field, its width in pixels, its header and an optional formatter. The
// Name column gives none ({}).
QVector<lum::KanaRowListColumn> listColumns() {
    using lum::KanaRowListColumn;
    // The field helper ties a column name to a formatter, so each formatter receives that column's
    // raw value from the record. The name is a string literal, so the captured pointer stays valid
    // after listColumns returns.
    const auto field = [](const char* name, auto text) {
        return [name, text](const QSqlRecord& r) { return text(r.value(QString::fromLatin1(name))); };
    };
    return {
        lum::cureNoColumn(70, QStringLiteral("利用者番号")),
        {QStringLiteral("Name"), 120, QStringLiteral("氏名"), {}},
        {QStringLiteral("NYUSHOBI_YMD"), 112, QStringLiteral("入所(開始)日"),
         field("NYUSHOBI_YMD", lum::outstandingAdmissionText)},
        {QStringLiteral("RihaType"), 93, QStringLiteral("リハビリ形態"), field("RihaType", lum::outstandingTypeText)},
        {QStringLiteral("KubunCode"), 185, QStringLiteral("区分"), field("KubunCode", lum::outstandingKubunText)},
    };
}

}  // namespace

TPrintOutstandingForm::TPrintOutstandingForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PrintOutstandingForm"));
    setWindowTitle(QStringLiteral("計画書未登録者リスト(印刷)"));
    setFont(lum::uiFont(10));
    resize(800, 640);
    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setFixedSize(kPanelWidth, kPanelHeight);

    auto* title = panelLabel(QStringLiteral("利　用　者　リ　ス　ト"), MainPanel, 16, QFont::Bold);
    title->setAlignment(Qt::AlignCenter);
    auto* note = panelLabel(QStringLiteral("入所中の人で、計画書がない"), MainPanel);
    PlanBtn = panelButton("PlanBtn", QStringLiteral("リハビリ治療計画書表示"), MainPanel);
    PlanBtn->setToolTip(QStringLiteral("３ヶ月以内の利用者"));
    PractBtn = panelButton("PractBtn", QStringLiteral("リハビリ実施計画書表示"), MainPanel);
    PractBtn->setToolTip(QStringLiteral("全ての利用者"));
    for (QPushButton* b : {PlanBtn, PractBtn}) b->setMinimumSize(200, 34);

    lum::KanaRowListOptions options;
    options.showAllCaption = QStringLiteral("全て");
    List = new lum::KanaRowPrintList(MainPanel, listColumns(), options);
    List->setObjectName(QStringLiteral("KanaRowList"));
    PrintBtn = panelButton("PrintBtn", QStringLiteral("印刷"), MainPanel);
    ReturnButton = panelButton("ReturnButton", QStringLiteral("戻る"), MainPanel);
    for (QPushButton* b : {PrintBtn, ReturnButton}) b->setMinimumSize(120, 34);
    List->LayOutPanel(MainPanel, title, note, {PlanBtn, PractBtn}, {PrintBtn, ReturnButton}, lum::uiFont(10));

    lum::keepCentred(*MainPanel, {lum::Centring::Area::Outer, std::nullopt});

    // The data source is registered here and removed by Name in the destructor. It has no rows
    // until PrintBtnClick attaches the query.
    Components.addDataSource(&frDBDataSet1);
    frReport1.Title = QStringLiteral("計画書一覧");
    frReport1.OnGetValue = [this](const QString& name, lum::ExprValue& value) { GetValue(name, value); };

    connect(PlanBtn, &QPushButton::clicked, this, &TPrintOutstandingForm::PlanBtnClick);
    connect(PractBtn, &QPushButton::clicked, this, &TPrintOutstandingForm::PractBtnClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TPrintOutstandingForm::PrintBtnClick);
    // Return only closes the window; closeEvent does the cleanup.
    connect(ReturnButton, &QPushButton::clicked, this, &QWidget::close);
}

TPrintOutstandingForm::~TPrintOutstandingForm() {
    // The data set is detached and the query freed before the data source is unregistered, so the
    // data source never points at a freed query.
    CloseQuery();
    Components.remove(frDBDataSet1.Name);
}

void TPrintOutstandingForm::EnableListButtons(bool on) { List->EnableListButtons(on); }

void TPrintOutstandingForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The paper menu hides while this window shows, and closeEvent shows it again.
    if (PaperMenuForm) PaperMenuForm->hide();
    if (MainForm && MainForm->Registory) lum::applyWindowState(*this, MainForm->Registory->WinState);
    // The list and Print buttons stay off until a list has loaded.
    EnableListButtons(false);
    PrintBtn->setEnabled(false);
    // It takes the menu's place, keyboard included.
    activateWindow();
    PlanBtn->setFocus();
}

void TPrintOutstandingForm::closeEvent(QCloseEvent* event) {
    // Closing is always accepted. The query and the rows are dropped, so the next showing starts
    // empty.
    event->accept();
    CloseQuery();
    List->clear();
    if (PaperMenuForm) PaperMenuForm->show();
}

void TPrintOutstandingForm::CloseQuery() {
    // The data set is detached before the reset, so frDBDataSet1 never holds a pointer to the
    // freed query.
    frDBDataSet1.SetDataSet(nullptr);
    PrintOutStandingQuery.reset();
}

void TPrintOutstandingForm::PlanBtnClick() { ShowList(lum::OutstandingPlanSql); }
void TPrintOutstandingForm::PractBtnClick() { ShowList(lum::OutstandingPracticeSql); }

// ShowList disables the buttons and drops any old query first, so a failed or empty load leaves
// nothing to print.
void TPrintOutstandingForm::ShowList(const QString& sql) {
    EnableListButtons(false);
    PrintBtn->setEnabled(false);
    CloseQuery();
    // A new list starts unfiltered.
    List->ShowAll();
    List->clear();
    try {
        PrintOutStandingQuery = std::make_unique<lum::SqlQueryDataSet>(lum::requireFacilityDatabase().prepare(sql));
        // The list's row filter is given to the data set before open().
        PrintOutStandingQuery->rowFilter = List->rowFilter();
        PrintOutStandingQuery->open();
        List->load(PrintOutStandingQuery->query());
    } catch (const std::exception&) {
        // On any failure the half-built query and the rows are thrown away before the message is
        // shown. The buttons stay disabled.
        CloseQuery();
        List->clear();
        lum::message(lum::MsgKind::Information, lum::db::failureMessage(kListFailed), lum::MsgButton::Ok, this);
        return;
    }
    // With zero rows the buttons stay disabled from the start of ShowList, so Print cannot run on
    // an empty list.
    if (List->loadedCount() == 0) return;
    EnableListButtons(true);
    PrintBtn->setEnabled(true);
}

void TPrintOutstandingForm::PrintBtnClick() {
    if (!PrintOutStandingQuery || !PrintOutStandingQuery->isOpen()) return;
    frDBDataSet1.SetDataSet(PrintOutStandingQuery.get());
    // An empty TemplateDir falls back to the application folder. For example, with TemplateDir
    // empty the file read is applicationFolder()/OutStandingList.frf.
    const QString dir = TemplateDir.isEmpty() ? lum::applicationFolder() : TemplateDir;
    // If the template fails to load, printing is abandoned. The data set stays attached until the
    // next CloseQuery.
    if (!frReport1.LoadTemplateFromFile(QDir(dir).filePath(kTemplate))) return;
    frReport1.PrepareAndShow();
}

void TPrintOutstandingForm::GetValue(const QString& name, lum::ExprValue& value) {
    // The report reads the query's current row. With no query or no valid position, value is left
    // as the report passed it.
    if (!PrintOutStandingQuery || !PrintOutStandingQuery->query().isValid()) return;
    const QSqlRecord row = PrintOutStandingQuery->query().record();
    // Field names match without regard to case. A name matching none of the five branches leaves
    // value untouched.
    if (name.compare(u"CureNo", Qt::CaseInsensitive) == 0)
        value = lum::ExprValue(lum::CureNoText(row.value(QStringLiteral("CureNo")).toInt()));
    else if (name.compare(u"Name", Qt::CaseInsensitive) == 0)
        value = lum::ExprValue(row.value(QStringLiteral("Name")).toString());
    else if (name.compare(u"Nyusho", Qt::CaseInsensitive) == 0)
        value = lum::ExprValue(lum::outstandingAdmissionText(row.value(QStringLiteral("NYUSHOBI_YMD"))));
    else if (name.compare(u"RType", Qt::CaseInsensitive) == 0)
        value = lum::ExprValue(lum::outstandingTypeText(row.value(QStringLiteral("RihaType"))));
    else if (name.compare(u"RKubun", Qt::CaseInsensitive) == 0) {
        // The one Kubun member is set again for each row the report asks about.
        Kubun.SetCode(row.value(QStringLiteral("KubunCode")).toInt());
        value = lum::ExprValue(Kubun.LongText());
    }
}
