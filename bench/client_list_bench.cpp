// The client list's printout (利用者一覧表, AllUser.frf) on 500 clients, every
// client taken (利用者全員、退所者を含む、過去分の全て), in the same run:
// - BM_ListSql, its SQL alone: the list statement run and every column of
//   every row read once;
// - BM_RowValues: the window's list opened and each record asked the
//   template's 28 values (14 names in each of its two passes) as the engine
//   asks them, the window's value event first, then the data set's field;
// - BM_Printout: 印刷 without the preview, the list opened and the pages
//   prepared;
// - BM_PagesFromMemory, the engine's floor: the same pages (checked byte for
//   byte) prepared from the values already in memory.
// The goal: the list and its values within 10 times the SQL; the printout
// costs the floor's page layout beyond that. For instruction counts run one
// case once under callgrind with --benchmark_min_time=0 and
// --toggle-collect='*askValues*' (or listSql, printList, printFromMemory).
//   QT_QPA_PLATFORM=offscreen client_list_bench --benchmark_counters_tabular=true
// SQLite always; PostgreSQL too when LUMORIND_TEST_PG names a server (with
// LUMORIND_TEST_PG_USER and LUMORIND_TEST_PG_PASSWORD).
#include "clients/person_store.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/facility_database.h"
#include "platform/ui/scripted_dialogs.h"
#include "printing/client_list.h"
#include "printing/print_all_user_form.h"
#include "report/data/report_components.h"
#include "report/engine/tfr_report.h"
#include "widgets/radio_group.h"

#include "bench_databases.h"
#include "platform/application.h"

#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace lum;

namespace {

constexpr int kClients = 500;

std::vector<lum::bench::BenchDatabase>& backends() {
    static std::vector<lum::bench::BenchDatabase> list;
    return list;
}

// Clients of every type, category and degree; one in three discharged, one
// in seven without a birth date, one in four without a room.
void seed(db::Database& db) {
    db::Transaction tx(db);
    const PersonStore store(db);
    for (int i = 0; i < kClients; ++i) {
        TPerson p;
        p.Name = QStringLiteral("利用者　%1").arg(i + 1);
        p.Kana = QStringLiteral("ﾘﾖｳｼｬ %1").arg(i + 1);
        p.RihaType = i % 4;
        p.KubunCode = (5 * i) % 16;
        p.KubunDate = TDateTime::fromYmd(2020, 1 + i % 12, 1);
        p.NYUSHOBI_YMD = TDateTime::fromYmd(2015 + i % 8, 1 + i % 12, 1 + i % 28);
        if (i % 3 == 1) p.TAISHOBI_YMD = TDateTime::fromYmd(2023, 1 + (7 * i) % 12, 1 + (3 * i) % 28);
        p.Sex = i % 2;
        if (i % 7 != 0) p.Birth = TDateTime::fromYmd(1920 + i % 25, 1 + (5 * i) % 12, 1 + (2 * i) % 28);
        p.Jiritsu_KBN = i % 10 - 1;
        p.Ninchi_KBN = i % 9 - 1;
        p.YOUKAIGO_KBN = i % 8 - 1;
        if (i % 4 != 0) p.ROOM_NO = QStringLiteral("%1号室").arg(100 + i % 300);
        store.insert(p);
    }
    tx.commit();
    if (db.backend() == db::Backend::PostgreSQL) db.execute(QStringLiteral("ANALYZE Person"));
}

ClientListConditions everyClient() {
    ClientListConditions c;
    c.leavers = 1;
    c.period = 1;
    return c;
}

// The list statement with its values, and every column of every row read
// once, as plainly as the driver allows.
__attribute__((noinline)) int listSql(db::Database& db) {
    const BoundStatement s = clientListStatement(everyClient(), lum::today());
    QSqlQuery q = db.prepare(s.sql);
    for (const auto& [name, value] : s.values) q.bindValue(name, value);
    q.setForwardOnly(true);
    db.exec(q);
    int rows = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

// 印刷 without the preview: the list opened and the pages prepared.
__attribute__((noinline)) int printList(TPrintAllUserForm& form) {
    if (!form.PrepareList()) return 0;
    form.frDBDataSet1.SetDataSet(form.AllUserPrintQuery.get());
    form.frReport1->Prepare();
    return form.frReport1->EMFPages.Count();
}

// The names a record of the template asks, in its order; the engine asks
// each once per pass and the template prints in two.
const QStringList& rowNames() {
    static const QStringList names = {"CureNo", "Name",     "Kana",     "Keitai", "Sex",     "Old",    "Birth",
                                      "Kaishibi", "Taishobi", "Tsusan", "Jiritsu", "Ninchi", "Kaigo", "ROOM_NO"};
    return names;
}

// The list opened and each record asked its values as the engine asks them:
// the window's value event, then the data set's field.
__attribute__((noinline)) int askValues(TPrintAllUserForm& form) {
    if (!form.PrepareList()) return 0;
    ReportDataSet& list = *form.AllUserPrintQuery;
    int records = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (list.first(); !list.eof(); list.next(), ++records) {
            for (const QString& name : rowNames()) {
                ExprValue v;
                form.frReport1->OnGetValue(name, v);
                if (v.isEmpty() && list.hasField(name)) v = list.fieldValue(name);
                benchmark::DoNotOptimize(v);
            }
        }
    }
    return records / 2;
}

void BM_ListSql(benchmark::State& state) {
    db::Database& db = *backends()[static_cast<size_t>(state.range(0))].db;
    int rows = 0;
    for (auto _ : state) rows = listSql(db);
    state.counters["rows"] = rows;
    state.SetLabel(backends()[static_cast<size_t>(state.range(0))].name);
}

// The window with the list's choices made and the template loaded.
struct ListWindow {
    explicit ListWindow(db::Database& db) : scope(db) {
        form.RadioGroup1->setItemIndex(1);
        form.RadioGroup2->setItemIndex(1);
        form.frReport1->Ui = &ui;
        form.frReport1->ShowProgress = false;
        loaded = form.frReport1->LoadTemplateFromFile(QStringLiteral(LUMORIND_TEMPLATE_DIR "/AllUser.frf"));
    }
    ScopedFacilityDatabase scope;
    ScriptedDialogs quiet;  // a message would be a failure of the benchmark
    HeadlessReportUi ui;
    TPrintAllUserForm form;
    bool loaded = false;
};

void BM_RowValues(benchmark::State& state) {
    db::Database& db = *backends()[static_cast<size_t>(state.range(0))].db;
    ListWindow w(db);
    int records = 0;
    for (auto _ : state) records = askValues(w.form);
    state.counters["records"] = records;
    state.SetLabel(backends()[static_cast<size_t>(state.range(0))].name);
}

void BM_Printout(benchmark::State& state) {
    db::Database& db = *backends()[static_cast<size_t>(state.range(0))].db;
    ListWindow w(db);
    if (!w.loaded) {
        state.SkipWithError("AllUser.frf did not load");
        return;
    }
    int pages = 0;
    for (auto _ : state) pages = printList(w.form);
    if (!w.ui.errors.isEmpty()) state.SkipWithError(w.ui.errors.join(u' ').toStdString().c_str());
    state.counters["pages"] = pages;
    state.SetLabel(backends()[static_cast<size_t>(state.range(0))].name);
}

// The floor of the printout: the same pages prepared by the engine from the
// values of the list already in memory (asked once through the window), a
// record counted by a user data source and each value answered from a
// table, with no query and no window in the loop.
struct MemoryList {
    explicit MemoryList(ListWindow& w) {
        components.addDataSource(&source);
        source.RangeEnd = reCount;
        report.Ui = &ui;
        report.ShowProgress = false;
        loaded = report.LoadTemplateFromFile(QStringLiteral(LUMORIND_TEMPLATE_DIR "/AllUser.frf"));
        if (!w.form.PrepareList()) return;
        const auto ask = [&w](const QString& name) {
            ExprValue v;
            w.form.frReport1->OnGetValue(name, v);
            return v;
        };
        for (const char* name : {"TitleDate", "PrnLmt", "Shisetsu"})
            pageValues[QString::fromLatin1(name)] = ask(QString::fromLatin1(name));
        for (int c = 0; c < rowNames().size(); ++c) columnOf[rowNames()[c]] = c;
        ReportDataSet& list = *w.form.AllUserPrintQuery;
        for (list.first(); !list.eof(); list.next()) {
            std::vector<ExprValue> row;
            for (const QString& name : rowNames()) {
                const ExprValue v = ask(name);
                row.push_back(v.isEmpty() ? list.fieldValue(name) : v);
            }
            rows.push_back(std::move(row));
        }
        source.RangeEndCount = static_cast<int>(rows.size());
        report.OnGetValue = [this](const QString& name, ExprValue& value) {
            if (const auto page = pageValues.constFind(name); page != pageValues.cend()) value = *page;
            else if (const auto column = columnOf.constFind(name); column != columnOf.cend())
                value = rows[static_cast<size_t>(source.RecNo())][static_cast<size_t>(*column)];
        };
    }
    ReportComponents components{QStringLiteral("ClientListFloor")};
    TfrUserDataset source{QStringLiteral("frDBDataSet1")};
    std::vector<std::vector<ExprValue>> rows;
    QHash<QString, ExprValue> pageValues;
    QHash<QString, int> columnOf;
    HeadlessReportUi ui;
    TfrReport report{&components};
    bool loaded = false;
};

__attribute__((noinline)) int printFromMemory(TfrReport& report) {
    report.Prepare();
    return report.EMFPages.Count();
}

// The floor's pages against the printout's, object stream by stream.
bool samePages(const TfrEMFPages& a, const TfrEMFPages& b) {
    if (a.Count() != b.Count()) return false;
    for (int p = 0; p < a.Count(); ++p)
        if (a.GetPage(p).Stream != b.GetPage(p).Stream) return false;
    return true;
}

void BM_PagesFromMemory(benchmark::State& state) {
    db::Database& db = *backends()[static_cast<size_t>(state.range(0))].db;
    ListWindow w(db);
    MemoryList floor(w);
    if (!w.loaded || !floor.loaded) {
        state.SkipWithError("AllUser.frf did not load");
        return;
    }
    int pages = 0;
    for (auto _ : state) pages = printFromMemory(floor.report);
    printList(w.form);
    if (!samePages(floor.report.EMFPages, w.form.frReport1->EMFPages))
        state.SkipWithError("the pages differ from the printout's");
    state.counters["pages"] = pages;
    state.SetLabel(backends()[static_cast<size_t>(state.range(0))].name);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    lum::Application app(argc, argv);
    std::fprintf(stderr, "Seeding %d clients on each backend...\n", kClients);
    lum::bench::runOnBenchDatabases(
        &argc, argv, backends(), seed,
        {{"BM_ListSql", BM_ListSql}, {"BM_RowValues", BM_RowValues}, {"BM_Printout", BM_Printout},
         {"BM_PagesFromMemory", BM_PagesFromMemory}},
        [](std::map<std::string, double>& times) {
            for (size_t b = 0; b < backends().size(); ++b) {
                const std::string arg = '/' + std::to_string(b);
                const double sql = times["BM_ListSql" + arg];
                if (sql <= 0) continue;
                const double printout = times["BM_Printout" + arg];
                const double floor = times["BM_PagesFromMemory" + arg];
                std::printf("%s: values / SQL = %.1f (goal: at most 10); printout / SQL = %.1f, of which the pages "
                            "from memory = %.1f, the rest (SQL and values) = %.1f\n",
                            backends()[b].name, times["BM_RowValues" + arg] / sql, printout / sql, floor / sql,
                            (printout - floor) / sql);
            }
        });
    return 0;
}
