/*
 * Lists the bookings of a range of days joined with their frames and clients, turns each into the
 * treatment result it gives, and writes the chosen ones. The listed rows go straight into
 * CopyBookingsToResults, which builds each result with CopiedResult. Each write goes through a
 * CureResultsStore on the same database, inside a transaction opened before the first look-up and
 * committed after the last booking.
 */
#include "results/booking_copy.h"

#include "common/db/sql_date.h"
#include "platform/db/db_error.h"
#include "results/cure_results_store.h"

#include <QSqlQuery>
#include <QVariant>

namespace lum {

std::vector<BookingToCopy> ListBookingsToCopy(db::Database& database, TDateTime firstDay, TDateTime lastDay,
                                              std::optional<int> staffCode) {
    QString sql = QStringLiteral(
        "SELECT Schedule.ScheduleNo, TimeTable.ReserveNo, TimeTable.ReserveDay, TimeTable.StuffCode, "
        "TimeTable.StartTime, TimeTable.WorkingMin, Schedule.CureNo, Schedule.Comment, Person.RihaType, "
        "Person.KubunCode, Person.KubunDate, Person.Jiritsu_KBN, Person.Ninchi_KBN, Person.YOUKAIGO_KBN, "
        "Person.HP_TAISHO_YMD, Person.NYUSHOBI_YMD, Person.TAISHOBI_YMD, Person.Name, Person.Kana, Person.Sex, "
        "Person.Birth, Person.ROOM_NO "
        "FROM (Schedule INNER JOIN TimeTable ON Schedule.WorkingNo = TimeTable.ReserveNo) "
        "INNER JOIN Person ON Schedule.CureNo = Person.CureNo "
        "WHERE TimeTable.ReserveDay >= :first AND TimeTable.ReserveDay < :afterLast");
    // The staff placeholder is added and bound under the same condition, so the SQL and its values
    // stay in step.
    if (staffCode) sql += QStringLiteral(" AND TimeTable.StuffCode = :staff");
    // Kana and ScheduleNo break ties between bookings that share a day and start, so the order
    // stays stable.
    sql += QStringLiteral(" ORDER BY TimeTable.ReserveDay, TimeTable.StartTime, Person.Kana, Schedule.ScheduleNo");
    QSqlQuery q = database.prepare(sql);
    db::bindDate(q, QStringLiteral(":first"), firstDay.dateOnly());
    // The range is half-open on whole days: firstDay 1 Apr 15:00 and lastDay 3 Apr 09:00 give
    // ReserveDay >= 1 Apr 00:00 and < 4 Apr 00:00, so any time on the last day still counts.
    db::bindDate(q, QStringLiteral(":afterLast"), lastDay.dateOnly().addDays(1));
    if (staffCode) q.bindValue(QStringLiteral(":staff"), *staffCode);
    // Rows are read once, front to back.
    q.setForwardOnly(true);
    database.exec(q);
    std::vector<BookingToCopy> rows;
    while (q.next()) {
        BookingToCopy b;
        // i follows the SELECT list column by column, so adding or moving a column means the same
        // change in both places.
        int i = 0;
        b.ScheduleNo = q.value(i++).toInt();
        b.ReserveNo = q.value(i++).toInt();
        b.ReserveDay = db::readDate(q.value(i++));
        b.StuffCode = q.value(i++).toInt();
        b.StartTime = db::readDate(q.value(i++));
        b.WorkingMin = q.value(i++).toInt();
        b.CureNo = q.value(i++).toInt();
        b.Comment = q.value(i++).toString();
        TPerson& p = b.Client;
        // The join makes Schedule.CureNo equal Person.CureNo, so the client's number comes from
        // the booking.
        p.CureNo = b.CureNo;
        p.RihaType = q.value(i++).toInt();
        p.KubunCode = q.value(i++).toInt();
        p.KubunDate = db::readDate(q.value(i++));
        p.Jiritsu_KBN = q.value(i++).toInt();
        p.Ninchi_KBN = q.value(i++).toInt();
        p.YOUKAIGO_KBN = q.value(i++).toInt();
        p.HP_TAISHO_YMD = db::readDate(q.value(i++));
        p.NYUSHOBI_YMD = db::readDate(q.value(i++));
        p.TAISHOBI_YMD = db::readDate(q.value(i++));
        p.Name = q.value(i++).toString();
        p.Kana = q.value(i++).toString();
        p.Sex = q.value(i++).toInt();
        p.Birth = db::readDate(q.value(i++));
        p.ROOM_NO = q.value(i++).toString();
        rows.push_back(std::move(b));
    }
    return rows;
}

CureResult CopiedResult(const BookingToCopy& booking, const std::vector<StaffMember>& staff,
                        const WriterStamp& stamp) {
    CureResult row;
    // Any time of day on ReserveDay is dropped from the result's date.
    row.CureDate = booking.ReserveDay.dateOnly();
    row.ReserveNo = booking.ReserveNo;
    row.CureNo = booking.CureNo;
    row.StuffCode = booking.StuffCode;
    // A null lookup leaves both name and symbol empty.
    const StaffMember* member = FindStaff(staff, booking.StuffCode);
    row.StuffName = member ? member->name : QStringLiteral("");
    row.StuffKigo = member ? member->symbol : QStringLiteral("");
    row.PStartTime = StartTimeOnEmptyDate(booking.StartTime);
    // Start and minutes as done copy the planned ones, so a fresh copy reads as carried out to
    // plan.
    row.RStartTime = row.PStartTime;
    row.PMinute = booking.WorkingMin;
    row.RMinute = booking.WorkingMin;
    TakeClientSnapshot(row, booking.Client);
    row.LoginCD = stamp.LoginCD;
    row.LoginName = stamp.LoginName;
    row.UpdateDate = stamp.Now;
    return row;  // Comment stays null: not written
}

CopyOutcome CopyBookingsToResults(db::Database& database, const std::vector<BookingToCopy>& bookings, CopyMode mode,
                                  const std::vector<StaffMember>& staff, const WriterStamp& stamp,
                                  const std::function<void(int)>& progress) {
    CopyOutcome outcome;
    // Held in an optional so a throwing constructor can be caught here while the transaction still
    // outlives the try block.
    std::optional<db::Transaction> tx;
    try {
        tx.emplace(database);
    } catch (const db::DbError& e) {
        outcome.message = db::failureMessage(copy_text::OpenError, e, db::Detail::Driver);
        return outcome;
    }
    const CureResultsStore store(database);
    int handled = 0;
    for (const BookingToCopy& booking : bookings) {
        std::optional<qint64> existing;
        try {
            // An empty optional means this frame and client have no earlier copy.
            existing = store.findCopied(booking.ReserveNo, booking.CureNo);
        } catch (const db::DbError& e) {
            // Every failure resets the counts to zero, since the uncommitted transaction keeps
            // none of the writes.
            outcome = {false, 0, 0, 0, db::failureMessage(copy_text::SearchError, e, db::Detail::Driver)};
            return outcome;  // tx rolls back
        }
        // In Skip mode an existing result is only counted; the store is not touched.
        if (existing && mode == CopyMode::Skip) {
            ++outcome.skipped;
        } else if (existing) {
            try {
                store.overwriteCopied(*existing, CopiedResult(booking, staff, stamp));
            } catch (const db::DbError& e) {
                outcome = {false, 0, 0, 0, db::failureMessage(copy_text::UpdateError, e, db::Detail::Driver)};
                return outcome;
            }
            ++outcome.overwritten;
        } else {
            try {
                store.insert(CopiedResult(booking, staff, stamp));
            } catch (const db::DbError& e) {
                outcome = {false, 0, 0, 0, db::failureMessage(copy_text::AppendError, e, db::Detail::Driver)};
                return outcome;
            }
            ++outcome.added;
        }
        // handled counts skipped bookings too: three bookings give progress(1), (2), (3). No call
        // is made for a booking whose write failed.
        if (progress) progress(++handled);
    }
    try {
        tx->commit();
    } catch (const db::DbError& e) {
        // A failed commit is reported with the insert text.
        outcome = {false, 0, 0, 0, db::failureMessage(copy_text::AppendError, e, db::Detail::Driver)};
        return outcome;
    }
    outcome.done = true;
    return outcome;
}

}  // namespace lum
