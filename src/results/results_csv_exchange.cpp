/*
 * Exports a period's results to a CSV file and imports a file's rows into the results table,
 * telling each outcome through the dialog service. The export reads every row before touching the
 * file, then writes the header and lines through a ReplacingFile that is committed only after the
 * last line and discarded on any failure. The import first reads and checks the file, closing it
 * before anything else happens. It then counts the file's rows against the stored rows of the same
 * months and inserts only the surplus, all in one transaction. ImportedText builds the final
 * message from the outcome's counts.
 */
#include "results/results_csv_exchange.h"

#include "common/csv_file.h"
#include "platform/db/db_error.h"
#include "platform/files/replacing_file.h"
#include "platform/ui/dialogs.h"
#include "results/cure_results_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <set>
#include <utility>

namespace lum {
namespace {

// Every failure in this file is shown as an Error message with a Yes button.
void error(const QString& text, QWidget* parent) { message(MsgKind::Error, text, MsgButton::Yes, parent); }

}  // namespace

bool ExportResultsCsvFile(db::Database& database, DateRange period, const QString& file, QWidget* parent) {
    using namespace exchange_text;
    // The overwrite question comes before any reading, so declining returns false with nothing
    // read and nothing written.
    if (!mayReplaceFile(file, parent, Overwrite)) return false;
    std::vector<CureResult> rows;
    try {
        // All rows are read before the file is opened, so a query failure or an empty period
        // leaves any existing file untouched.
        rows = CureResultsStore(database).periodRows(period);
    } catch (const db::DbError& e) {
        error(db::failureMessage(QueryFailed, e, db::Detail::Driver), parent);
        return false;
    }
    // An empty period writes no file and returns false, after a warning rather than an error.
    if (rows.empty()) {
        message(MsgKind::Warning, NoData, MsgButton::Yes, parent);
        return false;
    }
    ReplacingFile out(file);
    if (!out.open()) {
        error(CannotCreate + u'\n' + out.failure(), parent);
        return false;
    }
    CsvLineWriter lines(out, CsvQuoting::EveryValue);
    try {
        lines.writeLine(ResultsCsvHeader());
    } catch (const CsvLineError& e) {
        // Discarding drops the partly written header, and the existing file is kept.
        out.discard();
        error(HeaderFailed + u'\n' + e.text(), parent);
        return false;
    }
    try {
        for (const CureResult& row : rows) lines.writeLine(ResultsCsvValues(row));
    } catch (const CsvLineError& e) {
        // The temporary file goes; the previous file stays as it was.
        out.discard();
        error(LineFailed + u'\n' + e.text(), parent);
        return false;
    }
    // The commit is the step that replaces the old file; when it fails, ReplacingFile's reason is
    // shown under the line-failure text.
    if (!out.commit()) {
        error(LineFailed + u'\n' + out.failure(), parent);
        return false;
    }
    message(MsgKind::Information, Exported, MsgButton::Ok, parent);
    return true;
}

ResultsImportOutcome ImportResultsCsvContent(db::Database& database, const ResultsCsvContent& content) {
    using namespace exchange_text;
    ResultsImportOutcome outcome;
    // A refused content opens no transaction and leaves stored false, so the caller shows the
    // refusal's text.
    if (content.refusal) {
        outcome.failure = content.refusal->text();
        return outcome;
    }
    // The transaction is emplaced inside this try so that a failure to begin is reported as
    // CannotOpenTable, yet it stays alive for the storing block below.
    std::optional<db::Transaction> tx;
    try {
        tx.emplace(database);
        // pg_advisory_xact_lock holds the key until this transaction ends, so a second import
        // waits here and then finds the first one's rows already stored; other backends take no
        // lock here.
        if (database.backend() == db::Backend::PostgreSQL) {
            QSqlQuery lock = database.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(:key)"));
            lock.bindValue(QStringLiteral(":key"), ResultsImportLockKey);
            database.exec(lock);
        }
    } catch (const db::DbError& e) {
        outcome.failure = db::failureMessage(CannotOpenTable, e, db::Detail::Driver);
        return outcome;
    }
    try {
        const CureResultsStore store(database);
        // The stored results of the file's months counted against its lines.
        ResultsCsvMatch match(content.rows);
        // The set holds each month once: 40 lines in March and 2 in April read only two months.
        std::set<std::pair<int, int>> months;
        for (const CureResult& row : content.rows) {
            const QDate day = row.CureDate.date();
            months.emplace(day.year(), day.month());
        }
        for (const auto& [year, month] : months) {
            store.forEachPeriodRow(monthRange(year, month),
                                   [&match](const CureResult& stored) { match.countStored(stored); });
        }
        // taken has one entry per content row, which insertAll's index predicate relies on; for
        // example, three equal lines against two stored results with those values give added 1 and
        // skipped 2.
        const std::vector<bool> taken = match.added();
        for (const bool add : taken) {
            if (add) {
                ++outcome.added;
            } else {
                ++outcome.skipped;
            }
        }
        store.insertAll(content.rows, [&taken](std::size_t i) { return taken[i]; });
        tx->commit();
        outcome.stored = true;
    } catch (const db::DbError& e) {
        // After any database failure the counts are reset and commit was never reached, so stored
        // stays false and no added or skipped counts are reported.
        outcome = {};
        outcome.failure = db::failureMessage(AppendFailed, e, db::Detail::Driver);
    }
    return outcome;
}

QString ImportedText(const ResultsImportOutcome& outcome) {
    // With 5 added and 2 skipped, the message is the Imported text followed by a line with 5 and
    // 2.
    return exchange_text::Imported +
           QStringLiteral("\n追加：%1件　スキップ：%2件").arg(outcome.added).arg(outcome.skipped);
}

bool ImportResultsCsvFile(db::Database& database, const QString& file, const std::vector<StaffMember>& staff,
                          const WriterStamp& stamp, QWidget* parent) {
    using namespace exchange_text;
    // A missing file gets its own message before any open is tried.
    if (!QFileInfo::exists(file)) {
        error(NoImportFile, parent);
        return false;
    }
    ResultsCsvContent content;
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            error(CannotOpenImport, parent);
            return false;
        }
        // ReadResultsCsv returns any refusal inside content instead of failing here; it is told
        // through the outcome.
        content = ReadResultsCsv(in, staff, stamp);
    }  // closed before any message or write
    const ResultsImportOutcome outcome = ImportResultsCsvContent(database, content);
    // stored is false both for a refused content and for a database failure, and in both cases
    // outcome.failure carries the text.
    if (!outcome.stored) {
        error(outcome.failure, parent);
        return false;
    }
    message(MsgKind::Information, ImportedText(outcome), MsgButton::Ok, parent);
    return true;
}

}  // namespace lum
