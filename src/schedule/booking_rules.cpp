/*
 * Checks and writes changes to frames and bookings for the schedule grid. Each public step first
 * checks against the in-memory timetable. Then, inside a ScheduleWriteTransaction, it reads the
 * stored rows again and refuses with a notice when a row changed, overlaps or breaks a capacity
 * rule; only after that does it write and commit. Results come back as outcome structs carrying
 * notices, the frame, its index and a caption. The timetable list is updated only after commit, so
 * a refusal or a failure leaves it as loaded. A local phase records whether a DbError came at
 * begin, during the checks or during the write, and that chooses the notice.
 */
#include "schedule/booking_rules.h"

#include "app/main_module.h"
#include "app/staff_box.h"
#include "clients/person_store.h"
#include "platform/clock.h"
#include "platform/db/facility_database.h"
#include "schedule/booking_store.h"
#include "schedule/frame_caption.h"
#include "schedule/frame_store.h"
#include "schedule/schedule_write.h"
#include "schedule/time_span.h"

namespace lum {

QString booking_text::clientOverlap(const QString& clientName, const QString& staffName, TDateTime start,
                                    int minutes) {
    // Minutes of the day are printed as zero-padded hours and minutes. A start of 9:05 gives m =
    // 545, so a 40-minute booking reads "09:05->40".
    const int m = minutesOfDay(start);
    return QStringLiteral("スケジュールが重なっています。\n利用者 ") + clientName + QStringLiteral("\n担当者 ") +
           staffName + u'\n' +
           QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0')) +
           QStringLiteral("->") + QString::number(minutes);
}

namespace {

using namespace booking_text;

// Only day numbers are compared, so the time is ignored and the same day is never "before".
bool dayBefore(TDateTime a, TDateTime b) { return a.dayNumber() < b.dayNumber(); }

// The row of the list item still as it was loaded, read inside the transaction.
bool stillAsLoaded(const FrameStore& store, const TIMETABLE_ITEM& item) {
    // A missing stored row, or one that differs from the list item's row, counts as changed.
    const auto stored = store.find(item.ResNo);
    return stored && *stored == frameRowOf(item);
}

// The caption of an edited frame by the bookings it holds.
QString editedCaption(const TIMETABLE_ITEM& frame, const std::vector<FrameBooking>& bookings) {
    // The caption uses the first booking's name, type and code, together with the number of
    // bookings.
    if (bookings.empty()) return CaptionForBookings(frame, 0);
    const FrameBooking& b = bookings.front();
    return CaptionForBookings(frame, static_cast<int>(bookings.size()), b.Name, b.RihaType, b.KubunCode);
}

}  // namespace

BookingRules::BookingRules(db::Database& db, StaffNameLookup staffName) : db_(db), staffName_(std::move(staffName)) {}

BookingRules BookingRules::forRun() {
    return BookingRules(requireFacilityDatabase(), staffName);
}

bool BookingRules::CheckFrameOverlap(const TTimeTable& frames, int column, int minutes, int excludeIndex,
                                     TDateTime start) {
    // Only frames in the same column are compared, skipping excludeIndex; -1 skips none.
    for (int i = 0; i < frames.Count(); ++i) {
        if (i == excludeIndex) continue;
        const TIMETABLE_ITEM item = frames.GetItem(i);
        if (item.PNo != column) continue;
        if (spansOverlap(start, minutes, item.StartTime, item.Fnn)) return true;
    }
    return false;
}

CheckAnswer BookingRules::CheckStaffTimeTable(const TIMETABLE_ITEM& frame, Notices& notices) const {
    std::vector<FrameRow> stored;
    try {
        // A read failure becomes a Failed answer with a notice instead of propagating.
        stored = FrameStore(db_).staffDayFrames(frame.Stf, frame.RegistDay);
    } catch (const db::DbError& e) {
        notices.push_back(failureNotice(StaffCheckFailed, e));
        return CheckAnswer::Failed;
    }
    for (const FrameRow& row : stored) {
        if (spansOverlap(frame.StartTime, frame.Fnn, row.StartTime, row.WorkingMin)) return CheckAnswer::Yes;
    }
    return CheckAnswer::No;
}

bool BookingRules::CheckClientOverlap(const TIMETABLE_ITEM& frame, int cureNo, const QString& clientName,
                                      Notices& notices) const {
    // A DbError from this read is not caught here; every caller runs it inside a try that maps it
    // to a check failure.
    for (const ClientFrameBooking& b : BookingStore(db_).clientBookingsOnDay(cureNo, frame.RegistDay)) {
        // Bookings with the frame's own staff member are never compared.
        if (b.StuffCode == frame.Stf) continue;
        if (spansOverlap(b.StartTime, b.WorkingMin, frame.StartTime, frame.Fnn)) {
            // Without a name lookup, the message carries an empty staff name.
            notices.push_back(errorNotice(clientOverlap(clientName, staffName_ ? staffName_(b.StuffCode) : QString(),
                                                        b.StartTime, b.WorkingMin)));
            return true;
        }
    }
    return false;
}

DropOutcome BookingRules::LabelDragDrop(TTimeTable& frames, const QString& labelName, int cureNo) const {
    DropOutcome out;
    out.frameIndex = frames.IndexOf(labelName);
    if (out.frameIndex < 0) {
        out.notices.push_back(errorNotice(DropFailed));
        return out;
    }
    const TIMETABLE_ITEM listed = frames.GetItem(out.frameIndex);
    enum class Phase { Begin, Check, Write } phase = Phase::Begin;
    TPerson client;
    try {
        // An exception while opening the transaction still finds phase at Begin.
        ScheduleWriteTransaction tx(db_);
        phase = Phase::Check;
        const FrameStore frameStore(db_);
        const BookingStore bookings(db_);
        const auto stored = frameStore.find(listed.ResNo);
        const auto person = PersonStore(db_).find(cureNo);
        if (!stored || !person) {
            out.notices.push_back(errorNotice(DropFailed));  // deleted meanwhile
            return out;
        }
        client = *person;
        // The frame is rebuilt from the stored row, keeping the list's column and label name, so
        // every check below uses the stored values.
        out.frame = frameItemOf(*stored, listed.PNo, listed.LName);
        const TIMETABLE_ITEM& frame = out.frame;
        // A capacity below 1 means the frame is closed to bookings.
        if (frame.Cap < 1) {
            out.notices.push_back(errorNotice(Closed));
            return out;
        }
        if (dayBefore(frame.RegistDay, client.NYUSHOBI_YMD)) {
            out.notices.push_back(errorNotice(BeforeAdmission));
            return out;
        }
        // An empty discharge day means none. Because dayBefore is strict, bookings on the
        // admission day and on the discharge day pass.
        if (!client.TAISHOBI_YMD.isEmpty() && dayBefore(client.TAISHOBI_YMD, frame.RegistDay)) {
            out.notices.push_back(errorNotice(AfterDischarge));
            return out;
        }
        const int count = bookings.countFrameBookings(frame.ResNo);
        // With Cap 3, a count of 3 is Full; a count of 2 inserts and gives bookedCount 3.
        if (count >= frame.Cap) {
            out.notices.push_back(errorNotice(Full));
            return out;
        }
        if (bookings.isBooked(frame.ResNo, cureNo)) {
            out.notices.push_back(errorNotice(AlreadyBooked));
            return out;
        }
        // CheckClientOverlap has already added its own notice.
        if (CheckClientOverlap(frame, cureNo, client.Name, out.notices)) return out;

        scheduleWriteHook("LabelDragDrop");
        phase = Phase::Write;
        // The new booking carries an empty string and the current time.
        out.scheduleNo = bookings.insert({frame.ResNo, cureNo, QStringLiteral(""), TDateTime::fromDateTime(now())});
        tx.commit();
        out.booked = true;
        out.bookedCount = count + 1;
    } catch (const db::DbError& e) {
        out.notices.push_back(phase == Phase::Begin   ? failureNotice(BeginFailed, e)
                              : phase == Phase::Write ? failureNotice(InsertFailed, e)
                                                      : checkFailureNotice(DropFailed, e));
        return out;
    }
    // After commit: the list takes what was stored, and the label its caption.
    frames.UpdateItem(out.frameIndex, out.frame);
    // A frame with capacity 1 shows the client; any other capacity shows the group line with the
    // new count.
    out.caption = out.frame.Cap == 1
                      ? BuildFrameCaption(out.frame, client.Name, client.RihaType, client.KubunCode)
                      : BuildFrameCaption(out.frame, groupClientLine(out.bookedCount));
    return out;
}

EditOutcome BookingRules::BoxUpdateClick(TTimeTable& frames, const QString& labelName,
                                         const FrameEditValues& values) const {
    EditOutcome out;
    out.frameIndex = frames.IndexOf(labelName);
    if (out.frameIndex < 0) {
        out.notices.push_back(errorNotice(FrameNotFound));
        return out;
    }
    const TIMETABLE_ITEM loaded = frames.GetItem(out.frameIndex);
    TIMETABLE_ITEM changed = loaded;
    // Only the time of day of values.StartTime is kept; its date part is dropped.
    changed.StartTime = timeOfDay(minutesOfDay(values.StartTime));
    changed.Fnn = values.Minutes;
    changed.Cap = values.Capacity;
    // The in-list check skips the frame's own item.
    if (CheckFrameOverlap(frames, loaded.PNo, changed.Fnn, out.frameIndex, changed.StartTime)) {
        out.notices.push_back(errorNotice(TimeOverlap));
        return out;
    }
    std::vector<FrameBooking> booked;
    enum class Phase { Begin, Check, Write } phase = Phase::Begin;
    try {
        ScheduleWriteTransaction tx(db_);
        phase = Phase::Check;
        const FrameStore frameStore(db_);
        if (!stillAsLoaded(frameStore, loaded)) {
            // A stale row replaces any notices with an abort followed by the update error.
            out.notices = {abortNotice(KeyRecordError), errorNotice(UpdateFailed)};
            return out;
        }
        // The column as stored now: frames added elsewhere since the load count too.
        if (frameStore.overlapping(frameRowOf(changed))) {
            out.notices.push_back(errorNotice(TimeOverlap));
            return out;
        }
        booked = BookingStore(db_).frameBookings(loaded.ResNo);
        const int count = static_cast<int>(booked.size());
        // With one booking, capacity may not fall to 0, and the new time must not overlap that
        // client's other bookings. With several bookings, capacity may not fall below their count.
        // With none, any capacity passes. For example, 2 bookings with Cap 1 give BelowBooked.
        if (count == 1) {
            if (changed.Cap < 1) {
                out.notices.push_back(errorNotice(BelowBooked));
                return out;
            }
            if (CheckClientOverlap(changed, booked.front().CureNo, booked.front().Name, out.notices)) {
                out.notices.push_back(errorNotice(EditRefused));
                return out;
            }
        } else if (count > 1 && changed.Cap < count) {
            out.notices.push_back(errorNotice(BelowBooked));
            return out;
        }
        scheduleWriteHook("BoxUpdateClick");
        phase = Phase::Write;
        // A false rewrite is reported the same way as a stale row.
        if (!frameStore.rewrite(frameRowOf(loaded), frameRowOf(changed))) {
            out.notices = {abortNotice(KeyRecordError), errorNotice(UpdateFailed)};
            return out;
        }
        tx.commit();
    } catch (const db::DbError& e) {
        // A failure at begin and one while writing both give the plain update-failure notice.
        out.notices.push_back(phase == Phase::Check ? checkFailureNotice(UpdateFailed, e)
                                                    : failureNotice(UpdateFailed, e));
        return out;
    }
    frames.UpdateItem(out.frameIndex, changed);
    out.changed = true;
    // out.frame is read back from the list after the update.
    out.frame = frames.GetItem(out.frameIndex);
    out.bookedCount = static_cast<int>(booked.size());
    out.caption = editedCaption(out.frame, booked);
    return out;
}

NewFrameOutcome BookingRules::AppendNewFrame(TTimeTable& frames, const TIMETABLE_ITEM& item) const {
    NewFrameOutcome out;
    // -1 means no list item is skipped.
    if (CheckFrameOverlap(frames, item.PNo, item.Fnn, -1, item.StartTime)) {
        out.notices.push_back(errorNotice(TimeOverlap));
        return out;
    }
    // The normalized row is what gets checked and stored, and out.frame is built from it, so the
    // list matches the stored row.
    const FrameRow row = normalizedFrame(frameRowOf(item));
    enum class Phase { Begin, Check, Write } phase = Phase::Begin;
    try {
        ScheduleWriteTransaction tx(db_);
        phase = Phase::Check;
        const FrameStore frameStore(db_);
        if (frameStore.overlapping(row)) {
            out.notices.push_back(errorNotice(TimeOverlap));
            return out;
        }
        scheduleWriteHook("AppendNewFrame");
        phase = Phase::Write;
        out.frame = frameItemOf(row, item.PNo, item.LName);
        // The new ResNo comes from the insert.
        out.frame.ResNo = frameStore.insert(row);
        tx.commit();
    } catch (const db::DbError& e) {
        out.notices.push_back(phase == Phase::Begin   ? failureNotice(FrameOpenFailed, e)
                              : phase == Phase::Write ? failureNotice(FrameAppendFailed, e)
                                                      : checkFailureNotice(FrameAppendFailed, e));
        return out;
    }
    // The frame joins the list only after commit.
    frames.Add(out.frame);
    out.appended = true;
    out.caption = CaptionForBookings(out.frame, 0);
    return out;
}

StaffChangeOutcome BookingRules::TantouChangeMenuClick(TTimeTable& frames, const QString& labelName,
                                                       const StaffChangeValues& values) const {
    StaffChangeOutcome out;
    out.frameIndex = frames.IndexOf(labelName);
    if (out.frameIndex < 0) {
        out.notices.push_back(errorNotice(FrameNotFound));
        return out;
    }
    const TIMETABLE_ITEM loaded = frames.GetItem(out.frameIndex);
    TIMETABLE_ITEM changed = loaded;
    // The move can change the day, the staff member, the start and the length; only the date of
    // WorkDay is kept.
    changed.RegistDay = values.WorkDay.dateOnly();
    changed.Stf = values.StuffCode;
    changed.StartTime = timeOfDay(minutesOfDay(values.StartTime));
    changed.Fnn = values.Minutes;
    enum class Phase { Begin, Check, Write } phase = Phase::Begin;
    try {
        ScheduleWriteTransaction tx(db_);
        phase = Phase::Check;
        const FrameStore frameStore(db_);
        if (!stillAsLoaded(frameStore, loaded)) {
            out.notices = {abortNotice(KeyRecordError), errorNotice(UpdateFailed)};
            return out;
        }
        // Every stored frame of the new staff member that day, the frame's own
        // row with its old times included; a failed check stops the move.
        switch (CheckStaffTimeTable(changed, out.notices)) {
        case CheckAnswer::Failed: return out;
        case CheckAnswer::Yes: out.notices.push_back(errorNotice(TimeOverlap)); return out;
        case CheckAnswer::No: break;
        }
        scheduleWriteHook("TantouChangeMenuClick");
        phase = Phase::Write;
        // A false rewrite is reported the same way as a stale row.
        if (!frameStore.rewrite(frameRowOf(loaded), frameRowOf(changed))) {
            out.notices = {abortNotice(KeyRecordError), errorNotice(UpdateFailed)};
            return out;
        }
        tx.commit();
    } catch (const db::DbError& e) {
        out.notices.push_back(phase == Phase::Check ? checkFailureNotice(UpdateFailed, e)
                                                    : failureNotice(UpdateFailed, e));
        return out;
    }
    frames.UpdateItem(out.frameIndex, changed);
    out.changed = true;
    out.frame = frames.GetItem(out.frameIndex);
    return out;
}

}  // namespace lum
