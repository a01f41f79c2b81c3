/*
 * Supplies what the schedule tests share: hm reads a time of day, staffNameOf gives each staff
 * code its letter, and ScheduleTest stores clients, frames and bookings through the same stores
 * the application uses, then counts rows with plain SQL. A frame is inserted first, so that its
 * new number can name its list item; bookings then refer to that number. storeStaff and listStaff
 * put the same three staff members in the database and in a module, and a test that needs both
 * calls both.
 */
#pragma once
// A facility database with clients and frames for the schedule tests, on
// SQLite and on PostgreSQL. Times are written "HH:MM"; staff members 1 to 3
// are named A, B and C for the overlap message.
#include "app/main_module.h"
#include "clients/person_store.h"
#include "common/db/sql_date.h"
#include "schedule/booking_rules.h"
#include "schedule/booking_store.h"
#include "schedule/frame_store.h"
#include "schedule/time_span.h"
#include "support/database_fixture.h"

#include <QSqlQuery>

namespace lum::test {

inline TDateTime hm(const char* text) {
    const QString t = QString::fromLatin1(text);
    // Hours come from characters 0 and 1 and minutes from 3 and 4, so "09:30" gives 9 * 60 + 30 =
    // 570 minutes.
    return timeOfDay(t.left(2).toInt() * 60 + t.mid(3, 2).toInt());
}

inline QString staffNameOf(int code) {
    switch (code) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 3: return QStringLiteral("C");
    // Any other code has an empty name.
    default: return {};
    }
}

class ScheduleTest : public DatabaseTest {
protected:
    // Days of February 2024; day(20) is a Tuesday.
    static TDateTime day(int d) { return TDateTime::fromYmd(2024, 2, d); }

    int addClient(const QString& name, TDateTime admitted = TDateTime::fromYmd(2023, 4, 1),
                  TDateTime discharged = TDateTime(), int rihaType = 0, int kubun = 8) {
        return addClientOn(db(), name, admitted, discharged, rihaType, kubun);
    }
    static int addClientOn(db::Database& d, const QString& name, TDateTime admitted, TDateTime discharged = {},
                           int rihaType = 0, int kubun = 8) {
        TPerson p;
        p.Name = name;
        p.Kana = QStringLiteral("ｱ");
        p.Birth = TDateTime::fromYmd(1940, 1, 1);
        p.RihaType = rihaType;
        p.KubunCode = kubun;
        p.NYUSHOBI_YMD = admitted;
        p.TAISHOBI_YMD = discharged;
        return PersonStore(d).insert(p);
    }
    // A stored frame and its list item (column, label "L" + number).
    TIMETABLE_ITEM addFrame(TDateTime onDay, int staff, const char* start, int minutes, int capacity,
                            int column = 0) {
        // The number starts at -1 and is replaced by what insert returns, which the list item and
        // its label name "L" + number then carry.
        FrameRow row{-1, onDay, staff, hm(start), minutes, capacity};
        row.ReserveNo = FrameStore(db()).insert(row);
        return frameItemOf(normalizedFrame(row), column, QStringLiteral("L%1").arg(row.ReserveNo));
    }
    int book(const TIMETABLE_ITEM& frame, int cureNo) { return book(frame.ResNo, cureNo); }
    int book(int frame, int cureNo) {
        // Stores a booking with an empty comment, dated 31 January 2024, and returns what insert
        // returns.
        return BookingStore(db()).insert({frame, cureNo, QStringLiteral(""), TDateTime::fromYmd(2024, 1, 31)});
    }
    int count(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = db().prepare(sql);
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        db().exec(q);
        // Gives -1 when the statement returns no row, so a failed count cannot pass as zero.
        return q.next() ? q.value(0).toInt() : -1;
    }
    int bookingsOf(int frame) {
        return count(QStringLiteral("SELECT COUNT(*) FROM Schedule WHERE WorkingNo = ?"), {frame});
    }
    // The rules get staff names from staffNameOf, not from the KaigoStuff table.
    BookingRules rules() { return BookingRules(db(), staffNameOf); }
    // Staff members 1 to 3 (A, B, C) stored in KaigoStuff.
    void storeStaff() {
        // Each pass prepares a fresh statement and binds code, name and sign by position.
        for (int code : {1, 2, 3}) {
            QSqlQuery q = db().prepare(QStringLiteral("INSERT INTO KaigoStuff (CD, StuffName, KIGO) VALUES (?, ?, ?)"));
            q.bindValue(0, code);
            q.bindValue(1, staffNameOf(code));
            q.bindValue(2, staffNameOf(code));
            db().exec(q);
        }
    }
    // The same three as a data module's staff list.
    static void listStaff(TMainModule& module) {
        module.StuffCount = 3;
        module.StuffCD = {1, 2, 3};
        module.StuffNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        module.StuffKigo = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    }
};

}  // namespace lum::test
