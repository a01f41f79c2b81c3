#pragma once
// The print system's queues as printing needs them: whether a queue is
// stopped or refuses jobs before anything is sent, whether it took the
// job it was handed, and letting a held job print or taking it back. Qt's
// print engine hands the job over when its painter ends, aborted or not,
// and keeps the answer to itself, so printing asks here instead. The jobs of
// a run are handed over held (PrinterDevice::holdJob) and released here once
// the whole run is done; a cancelled run's jobs are cancelled here unprinted.
// Implementations: CupsPrintQueues (libcups) and, in the tests, a stand-in.
#include <QString>
#include <optional>

namespace lum {

struct QueueState {
    enum class Activity { Idle, Printing, Stopped };
    Activity activity = Activity::Idle;
    bool accepting = true;
    // The print system's own words on the state (its message, else its
    // reasons); empty when it gives none.
    QString reason;
};

struct JobAnswer {
    bool taken = true;
    int jobId = 0;   // the print system's number of the job; 0 when not known
    QString reason;  // why it was not taken, in the print system's words
};

// What the print system said to a release or a cancel of a job.
struct JobChangeAnswer {
    bool done = true;
    QString reason;  // why not, in the print system's words
};

class PrintQueues {
public:
    virtual ~PrintQueues() = default;
    // The state of a queue; nothing when the print system cannot tell.
    virtual std::optional<QueueState> state(const QString& queue) = 0;
    // Called right before the printer device ends a job on `queue` (which
    // hands it over), then right after it, on the same thread.
    virtual void handingOver(const QString& queue) = 0;
    virtual JobAnswer handedOver(const QString& queue) = 0;
    // Lets the held job `jobId` (a number handedOver gave) on `queue` print.
    virtual JobChangeAnswer release(const QString& queue, int jobId) = 0;
    // Cancels the job `jobId` on `queue`, so that nothing more of it prints.
    virtual JobChangeAnswer cancel(const QString& queue, int jobId) = 0;
};

}  // namespace lum
