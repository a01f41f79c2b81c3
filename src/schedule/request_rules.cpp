// The client month schedule's rules of BookingRules: a staff member dropped
// on a weekly request, the erase of an item and the change of its staff
// member. Each checks and writes in one ScheduleWriteTransaction on the rows
// as they are inside it; the list of items changes only after commit.
#include "schedule/booking_rules.h"

#include "clients/person_store.h"
#include "platform/clock.h"
#include "schedule/booking_store.h"
#include "schedule/frame_store.h"
#include "schedule/schedule_write.h"
#include "schedule/time_span.h"

namespace lum {
namespace {

using namespace request_text;

// Warnings mark items the list leaves to the chart, such as a group item or a shared frame;
// failures use error notices instead.
Notice warningNotice(const QString& text) { return {MsgKind::Warning, text, MsgButton::Ok}; }

// The stored row an item stands for.
FrameRow frameRowOfItem(const TREQUEST_ITEM& item) {
    // The row comes from the item's own fields through normalizedFrame, so ChangeRequestStaff can
    // compare it with the stored row field by field and pass it to rewrite as the row expected.
    return normalizedFrame({item.ResNo, item.RegistDay, item.Stf, item.StartTime, item.Fnn, item.Cap});
}

TIMETABLE_ITEM frameItemOfRequest(const TREQUEST_ITEM& item) {
    // The item drawn as a chart frame in its column PNo under its label name; the drop checks the
    // client's other bookings against this when no stored frame is joined.
    return frameItemOf(frameRowOfItem(item), item.PNo, item.LName);
}

}  // namespace

// The item must exist and must not be booked yet (Flag). In one transaction the staff member's
// booked frames that day are checked against the request's span. A frame with the same start and
// length is joined; otherwise a new one-place frame is inserted, and then the booking row. Flag,
// ResNo and Cap are set only after commit, so any failure leaves the list as it was.
RequestOutcome BookingRules::RequestDragDrop(TRequestTable& items, const QString& labelName, int cureNo,
                                             int staffCode) const {
    RequestOutcome out;
    out.itemIndex = items.IndexOf(labelName);
    if (out.itemIndex < 0) {
        out.notices.push_back(errorNotice(booking_text::DropFailed));
        return out;
    }
    TREQUEST_ITEM request = items.GetItem(out.itemIndex);
    if (request.Flag) {
        out.notices.push_back(errorNotice(Booked));
        return out;
    }
    request.Stf = staffCode;
    // Spans are in minutes of the day: a request at 10:00 for 40 minutes gives rs 600 and re 640.
    const int rs = minutesOfDay(request.StartTime);
    const int re = rs + request.Fnn;
    // The phase names the step in progress when a DbError is thrown, so the catch can pick its
    // message; StaffFrames covers only the read of the staff member's frames.
    enum class Phase { Begin, Check, StaffFrames, Frame, Booking } phase = Phase::Begin;
    int frameNo = -1;
    int capacity = 1;
    try {
        ScheduleWriteTransaction tx(db_);
        phase = Phase::Check;
        const FrameStore frameStore(db_);
        const BookingStore bookings(db_);
        const auto person = PersonStore(db_).find(cureNo);
        if (!person) {
            out.notices.push_back(errorNotice(booking_text::DropFailed));  // the client row is gone
            return out;
        }
        phase = Phase::StaffFrames;
        const std::vector<FrameRow> staffFrames = frameStore.staffDayFrames(staffCode, request.RegistDay);
        phase = Phase::Check;
        std::optional<FrameRow> target;
        // Only the staff member's frames that hold bookings take part.
        for (const FrameRow& f : staffFrames) {
            // Frames with no booking rows are skipped, so an empty frame neither blocks the drop
            // nor is joined.
            if (bookings.countAllRows(f.ReserveNo) == 0) continue;
            const int s = minutesOfDay(f.StartTime);
            const int m = f.WorkingMin;
            // With rs 600 and re 640: a frame at 580 for 30 minutes covers the start, one at 620
            // starts inside the span, and one at 600 for 60 minutes has another length; each
            // refuses. A frame at 640 passes, and one at 600 for 40 minutes goes on to the checks
            // below.
            if ((s < rs && s + m > rs) || (s > rs && s < re) || (s == rs && m != request.Fnn)) {
                out.notices.push_back(errorNotice(NoRoom));
                return out;
            }
            if (s == rs) {
                // Full when the bookings already reach the capacity, for example one booking in a
                // one-place frame.
                if (bookings.countFrameBookings(f.ReserveNo) >= f.Capacity) {
                    out.notices.push_back(errorNotice(booking_text::Full));
                    return out;
                }
                if (bookings.isBooked(f.ReserveNo, cureNo)) {
                    out.notices.push_back(errorNotice(booking_text::AlreadyBooked));
                    return out;
                }
                target = f;
            }
        }
        // The client's bookings with other staff members, as stored now.
        TIMETABLE_ITEM frame = frameItemOfRequest(request);
        // A joined frame is checked as stored rather than as built from the request.
        if (target) frame = frameItemOf(*target, request.PNo, request.LName);
        // A true answer ends the drop with the notices CheckClientOverlap added, and the
        // transaction is never committed.
        if (CheckClientOverlap(frame, cureNo, person->Name, out.notices)) return out;

        scheduleWriteHook("RequestDragDrop");
        phase = Phase::Frame;
        if (target) {
            frameNo = target->ReserveNo;
            capacity = target->Capacity;
        } else {
            // The new frame takes the item's day, staff, start and length with capacity 1; insert
            // returns the number the booking then refers to.
            FrameRow row = frameRowOfItem(request);
            row.Capacity = 1;
            frameNo = frameStore.insert(row);
        }
        phase = Phase::Booking;
        bookings.insert({frameNo, cureNo, WeeklyComment, TDateTime::fromDateTime(now())});
        tx.commit();
    } catch (const db::DbError& e) {
        // No list item has been touched yet, so the notice is the only trace of the failure.
        switch (phase) {
        case Phase::Begin: out.notices.push_back(failureNotice(BeginFailed, e)); break;
        case Phase::StaffFrames: out.notices.push_back(failureNotice(StaffCheckFailed, e)); break;
        case Phase::Check: out.notices.push_back(checkFailureNotice(booking_text::DropFailed, e)); break;
        case Phase::Frame: out.notices.push_back(failureNotice(FrameError, e)); break;
        case Phase::Booking: out.notices.push_back(failureNotice(InsertFailed, e)); break;
        }
        return out;
    }
    // Cap becomes the joined frame's capacity, or 1 for a new frame; EraseRequest and
    // ChangeRequestStaff rely on Flag, ResNo and Cap.
    request.Flag = true;
    request.ResNo = frameNo;
    request.Cap = capacity;
    items.ReplaceItem(out.itemIndex, request);
    out.item = request;
    out.done = true;
    return out;
}

// Capacity 0 returns with nothing done and no notice; Cap 2 or more is refused with a warning. A
// booked item's frame row is removed only while it has one place and no other client; any other
// item just leaves the list.
RequestOutcome BookingRules::EraseRequest(TRequestTable& items, const QString& labelName, int cureNo) const {
    RequestOutcome out;
    out.itemIndex = items.IndexOf(labelName);
    if (out.itemIndex < 0) {
        out.notices.push_back(errorNotice(NotFound));
        return out;
    }
    out.item = items.GetItem(out.itemIndex);
    const TREQUEST_ITEM& item = out.item;
    if (item.Cap == 0) return out;
    if (item.Cap >= 2) {
        out.notices.push_back(warningNotice(EraseOnChart));
        return out;
    }
    // An unbooked item, or one with a negative number, needs no database work and goes straight to
    // the list delete.
    if (item.Flag && item.ResNo >= 0) {
        try {
            ScheduleWriteTransaction tx(db_);
            const FrameStore frameStore(db_);
            // Gone elsewhere: nothing left to delete, the item leaves the list.
            if (const auto stored = frameStore.find(item.ResNo)) {
                // The stored capacity is checked too, not only the item's Cap; another client in
                // the frame also keeps the row.
                if (stored->Capacity != 1 || BookingStore(db_).countOtherClients(item.ResNo, cureNo) > 0) {
                    out.notices.push_back(warningNotice(EraseOnChart));
                    return out;
                }
                scheduleWriteHook("EraseRequest");
                frameStore.remove(item.ResNo);
            }
            tx.commit();
        } catch (const db::DbError& e) {
            out.notices.push_back(failureNotice(EraseFailed, e, db::Detail::Driver));
            return out;
        }
    }
    // Reached after a commit or with no database work; every refusal or failure returns earlier
    // and keeps the item.
    items.Delete(out.itemIndex);
    out.done = true;
    return out;
}

// Only a booked item with a reservation number is changed; others return with no notice. The same
// staff member or a group item is refused. In one transaction the stored row must still equal the
// item's row, the new staff member must be free, and rewrite swaps the staff code.
RequestOutcome BookingRules::ChangeRequestStaff(TRequestTable& items, const QString& labelName, int staffCode) const {
    RequestOutcome out;
    out.itemIndex = items.IndexOf(labelName);
    if (out.itemIndex < 0) {
        out.notices.push_back(errorNotice(ItemNotFound));
        return out;
    }
    TREQUEST_ITEM item = items.GetItem(out.itemIndex);
    if (!item.Flag || item.ResNo < 0) return out;
    if (item.Stf == staffCode) {
        out.notices.push_back(errorNotice(ChangeCancelled));
        return out;
    }
    if (item.Cap >= 2) {
        out.notices.push_back(warningNotice(GroupOnChart));
        return out;
    }
    const FrameRow loaded = frameRowOfItem(item);
    FrameRow changed = loaded;
    changed.StuffCode = staffCode;
    enum class Phase { Begin, Check, Write } phase = Phase::Begin;
    try {
        ScheduleWriteTransaction tx(db_);
        phase = Phase::Check;
        const FrameStore frameStore(db_);
        const auto stored = frameStore.find(item.ResNo);
        // A missing row, or one differing in any field, means the list no longer matches the
        // database, so the change aborts.
        if (!stored || *stored != loaded) {
            out.notices.push_back(abortNotice(KeyRecordError));
            return out;
        }
        // A failed check stops the change (its message is in the notices).
        switch (CheckStaffTimeTable(frameItemOf(changed, item.PNo, item.LName), out.notices)) {
        case CheckAnswer::Failed: return out;
        case CheckAnswer::Yes: out.notices.push_back(errorNotice(StaffBusy)); return out;
        case CheckAnswer::No: break;
        }
        scheduleWriteHook("ChangeRequestStaff");
        phase = Phase::Write;
        // A false answer is treated like a changed row: the row expected as loaded was not there
        // to rewrite.
        if (!frameStore.rewrite(loaded, changed)) {
            out.notices.push_back(abortNotice(KeyRecordError));
            return out;
        }
        tx.commit();
    } catch (const db::DbError& e) {
        // Only a failure during the checks gets the check message; one at the start or at the
        // write gets the plain failure notice.
        out.notices.push_back(phase == Phase::Check ? checkFailureNotice(booking_text::UpdateFailed, e)
                                                    : failureNotice(booking_text::UpdateFailed, e));
        return out;
    }
    // The list keeps the old staff code until the commit has succeeded.
    item.Stf = staffCode;
    items.ReplaceItem(out.itemIndex, item);
    out.item = item;
    out.done = true;
    return out;
}

}  // namespace lum
