/*
 * Prints rehabilitation practice plans chosen from the shared plan list. TPlanPrintListForm
 * supplies the list, the selection and PrintChosen, and this form supplies the query, the template
 * and the per-page reading. frUserDataset3 drives the report with one pass per chosen plan, and
 * frUserDataset1 and frUserDataset2 give fixed row counts within each page. At each page start,
 * the stored plan for that pass is loaded into plan_. Each field request then reads plan_ at the
 * current rows of the two inner datasets.
 */
#include "printing/print_pract_form.h"

#include "app/main_module.h"
#include "app/staff_box.h"
#include "common/code_tables.h"
#include "common/db/sql_date.h"
#include "common/kubun.h"
#include "plans/blob_document_store.h"
#include "plans/document_kinds.h"
#include "plans/practice_plan_values.h"
#include "platform/db/facility_database.h"
#include "printing/print_window.h"

#include <QSqlRecord>

#include <stdexcept>

TPrintPractForm* PrintPractForm = nullptr;

// The text thrown from BeginPage when a stored plan cannot be decoded.
const QString PracticeFormatErrorText = QStringLiteral("System DB Read Error:実施計画データの形式エラーです。");

namespace {

const QString kTemplate = QStringLiteral("PracticePlan.frf");

QVector<lum::KanaRowListColumn> listColumns() {
    return {
        lum::cureNoColumn(80, QStringLiteral("利用者番号")),
        {QStringLiteral("Kana"), 120, QStringLiteral("カナ"), {}},
        {QStringLiteral("Name"), 120, QStringLiteral("氏名"), {}},
        TPlanPrintListForm::DateColumn(QStringLiteral("PrcticeDay"), 100, QStringLiteral("評価実施日"),
                                       [](lum::TDateTime day) { return day.toDateText(); }),
        TPlanPrintListForm::TypeColumn(100),
        TPlanPrintListForm::KubunColumn(150),
    };
}

}  // namespace

TPrintPractForm::TPrintPractForm(QWidget* parent)
    : TPlanPrintListForm({QStringLiteral("PrintPractForm"), QStringLiteral("リハビリ実施計画書（印刷）"),
                          QStringLiteral("リハビリ実施計画書（印刷）"), listColumns(), QSize(760, 600)},
                         parent) {
    frUserDataset1.RangeEnd = lum::reCount;
    frUserDataset1.RangeEndCount = lum::PracticeFirstSourceRecords;
    frUserDataset2.RangeEnd = lum::reCount;
    frUserDataset2.RangeEndCount = lum::PracticeSecondSourceRecords;
    frUserDataset3.RangeEnd = lum::reCount;
    // The row count stays 0 until a print run. PrintChosen receives this dataset when printing
    // starts.
    frUserDataset3.RangeEndCount = 0;
    for (lum::TfrUserDataset* ds : {&frUserDataset1, &frUserDataset2, &frUserDataset3}) Components.addDataSource(ds);
    frReport1.ReportType = lum::rtMultiple;
    // The report repeats the template once per record of frUserDataset3.
    frReport1.Dataset = &frUserDataset3;
    frReport1.OnBeginPage = [this](int) { BeginPage(); };
    frReport1.OnGetValue = [this](const QString& name, lum::ExprValue& value) { GetValue(name, value); };
}

TPrintPractForm::~TPrintPractForm() {
    for (lum::TfrUserDataset* ds : {&frUserDataset1, &frUserDataset2, &frUserDataset3}) Components.remove(ds->Name);
}

// With recent, only practices on or after :from are listed. Rows are sorted by kana, then day,
// then PractNo, so equal days keep a fixed order.
QString TPrintPractForm::ListSql(bool recent) const {
    // The plan itself (PracticeData) is read page by page, by its PractNo.
    return QStringLiteral(
               "SELECT Practice.PractNo, Person.CureNo, Practice.PrcticeDay, Person.Kana, Person.Name, "
               "Person.RihaType, Person.KubunCode, Practice.DataFormatVersion "
               "FROM Person INNER JOIN Practice ON Person.CureNo = Practice.CureNo ") +
           (recent ? QStringLiteral("WHERE ( Practice.PrcticeDay >= :from ) ") : QString()) +
           QStringLiteral("ORDER BY Person.Kana, Practice.PrcticeDay, Practice.PractNo");
}

QString TPrintPractForm::NoListMessage() const { return QStringLiteral("*** SystemError : 印刷データがありません。"); }

void TPrintPractForm::PrintRows(const QVector<QSqlRecord>& rows) {
    // The list then shows the last plan a page was formed for.
    if (const std::optional<int> last = PrintChosen(rows, QStringLiteral("PractNo"), frUserDataset3, kTemplate)) {
        List->ShowOnly([last](const QSqlRecord& r) { return r.value(QStringLiteral("PractNo")).toInt() == *last; });
    }
}

void TPrintPractForm::BeginPage() {
    const std::optional<int> practNo = PlanToRead(frUserDataset3.RecNo());
    // Without a plan to read, plan_ keeps whatever it last held.
    if (!practNo) return;
    lum::BlobDocumentStore::Loaded loaded;
    // The load runs inside readForPage, so a read failure is handled the way other page reads are.
    lum::readForPage([&] {
        loaded = lum::BlobDocumentStore(lum::requireFacilityDatabase(), lum::documentKind(lum::DocumentId::PracticePlan))
                     .loadByNumber(*practNo);
    });
    switch (loaded.status) {
    case lum::BlobDocumentStore::LoadStatus::Ok:
        // A record that does not decode prints as an empty plan.
        plan_ = lum::decodePracticePlan(loaded.record).value_or(lum::TPracticePlan{});
        break;
    case lum::BlobDocumentStore::LoadStatus::NotFound:
        // A plan deleted since the list was read prints nothing of another plan.
        plan_ = lum::TPracticePlan{};
        break;
    case lum::BlobDocumentStore::LoadStatus::FormatError:
    case lum::BlobDocumentStore::LoadStatus::ShortRecord:
        // Ends the printout; the engine shows the text.
        throw std::runtime_error(PracticeFormatErrorText.toStdString());
    }
}

void TPrintPractForm::GetValue(const QString& name, lum::ExprValue& value) {
    // The row positions are read at each call, so every field reflects the dataset rows that are
    // current at that moment.
    const lum::PracticePlanPrint print{plan_, frUserDataset1.RecNo(), frUserDataset2.RecNo(), lum::staffName};
    if (std::optional<lum::ExprValue> v = lum::practicePlanValue(print, name)) value = *v;
}
