/*
 * Holds the frame list of the chart on show and keeps it in step with the stored frames. The two
 * loaders read rows through FrameStore and rebuild the whole list via Load, which names items and
 * gives them columns. The three writers each work inside one ScheduleWriteTransaction and change
 * Frames only after it commits, so a failed or rolled-back write leaves the list as it was. All
 * database work goes to database(): the connection set with setDatabase, or else the facility
 * database.
 */
#include "schedule/schedule_data.h"

#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "schedule/booking_rules.h"
#include "schedule/frame_store.h"
#include "schedule/schedule_notice.h"
#include "schedule/schedule_write.h"

TScheduleData* ScheduleData = nullptr;

namespace lum {
// Made on first use; resetting the global when the object is destroyed means a later call builds a
// new module instead of returning a dangling pointer.
TScheduleData& scheduleData() {
    if (!ScheduleData) {
        ScheduleData = new TScheduleData;
        QObject::connect(ScheduleData, &QObject::destroyed, [] { ScheduleData = nullptr; });
    }
    return *ScheduleData;
}
}  // namespace lum

TScheduleData::TScheduleData(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("ScheduleData")); }

lum::db::Database& TScheduleData::database() const {
    return database_ ? *database_ : lum::requireFacilityDatabase();
}

// Clearing first makes every load a full replacement; items are named L0, L1, … in row order, and
// the column callback gives each item its PNo.
void TScheduleData::Load(const std::vector<lum::FrameRow>& rows, const std::function<int(const lum::FrameRow&)>& column) {
    Frames.Clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        Frames.Add(lum::frameItemOf(rows[i], column(rows[i]), QStringLiteral("L%1").arg(i)));
    }
}

void TScheduleData::LoadStaffFrames(int staffCode, lum::TDateTime firstDay, lum::TDateTime lastDay) {
    // The rows are read before Load touches the list, so a thrown db::DbError leaves the current
    // list intact.
    const std::vector<lum::FrameRow> rows = lum::FrameStore(database()).staffFrames(staffCode, firstDay, lastDay);
    const int first = firstDay.dayNumber();
    // The column is the day offset from firstDay: with firstDay on the 1st, a frame on the 5th
    // gets PNo 4.
    Load(rows, [first](const lum::FrameRow& row) { return row.ReserveDay.dayNumber() - first; });
}

void TScheduleData::LoadDayFrames(lum::TDateTime day) {
    const std::vector<lum::FrameRow> rows = lum::FrameStore(database()).dayFrames(day);
    // No column until the day board gives one: a frame of a staff member it
    // does not show must never count as column 0's.
    Load(rows, [](const lum::FrameRow&) { return -1; });
}

int TScheduleData::AppendFrame(TIMETABLE_ITEM item) {
    lum::db::Database& db = database();
    const lum::FrameRow row = lum::normalizedFrame(lum::frameRowOf(item));
    int number = -1;
    // Two catch levels: the inner one takes failures after the transaction began and returns
    // silently, uncommitted; only the outer one, a transaction that could not begin, shows
    // FrameOpenFailed.
    try {
        lum::ScheduleWriteTransaction tx(db);
        try {
            const lum::FrameStore store(db);
            // Never over a stored frame of its staff member that day.
            if (store.overlapping(row)) return -1;
            lum::scheduleWriteHook("AppendFrame");
            number = store.insert(row);
            tx.commit();
        } catch (const lum::db::DbError&) {
            return -1;  // rolled back; the caller shows its own message
        }
    } catch (const lum::db::DbError& e) {
        lum::message(lum::MsgKind::Error, lum::db::failureMessage(lum::booking_text::FrameOpenFailed, e),
                     lum::MsgButton::Ok);
        return -1;
    }
    // The list item takes the new number and the normalised day and start, so it matches the
    // stored row rather than the item as passed.
    item.ResNo = number;
    item.RegistDay = row.ReserveDay;
    item.StartTime = row.StartTime;
    Frames.Add(item);
    return number;
}

bool TScheduleData::UpdateFrame(const TIMETABLE_ITEM& item, int i) {
    lum::db::Database& db = database();
    const TIMETABLE_ITEM loaded = Frames.GetItem(i);
    lum::FrameRow changed = lum::normalizedFrame(lum::frameRowOf(item));
    // The rewrite targets the row the list holds, whatever ReserveNo the passed item carries.
    changed.ReserveNo = loaded.ResNo;
    bool rewritten = false;
    try {
        lum::ScheduleWriteTransaction tx(db);
        try {
            lum::scheduleWriteHook("UpdateFrame");
            rewritten = lum::FrameStore(db).rewrite(lum::frameRowOf(loaded), changed);
            // Commits only when the stored row still matched the loaded one; otherwise nothing is
            // committed and the KeyRecordError message below follows.
            if (rewritten) tx.commit();
        } catch (const lum::db::DbError&) {
            return false;  // rolled back without a message; the caller shows its own
        }
    } catch (const lum::db::DbError& e) {
        lum::message(lum::MsgKind::Error, lum::db::failureMessage(lum::booking_text::FrameOpenFailed, e),
                     lum::MsgButton::Ok);
        return false;
    }
    if (!rewritten) {
        // Gone or changed elsewhere since the load: nothing was written.
        lum::message(lum::MsgKind::Error, lum::booking_text::KeyRecordError, lum::MsgButton::Abort);
        return false;
    }
    // The list item is rebuilt from the normalised row, so it shows what was written.
    Frames.UpdateItem(i, lum::frameItemOf(changed));
    return true;
}

void TScheduleData::DeleteFrame(int i) {
    const TIMETABLE_ITEM item = Frames.GetItem(i);
    lum::db::Database& db = database();
    {
        lum::ScheduleWriteTransaction tx(db);
        lum::scheduleWriteHook("DeleteFrame");
        lum::FrameStore(db).remove(item.ResNo);
        tx.commit();
    }
    Frames.Delete(i);
}
