#pragma once
// A print system for tests: every queue idle and taking jobs until a test
// sets its state or makes it refuse what it is handed. Devices hand it their
// jobs (`take`), held or not; it releases and cancels the jobs it took. It
// records what it was asked ("state <queue>", "handing <queue>", "handed
// <queue>", "release <queue> <job>", "cancel <queue> <job>").
#include "report/print/print_queues.h"

#include <QMap>
#include <QStringList>
#include <optional>

namespace lum::test {

// A queue as after cupsreject, and one as after cupsdisable.
inline QueueState refusingQueue(const QString& reason) {
    QueueState s;
    s.accepting = false;
    s.reason = reason;
    return s;
}
inline QueueState stoppedQueue(const QString& reason) {
    QueueState s;
    s.activity = QueueState::Activity::Stopped;
    s.reason = reason;
    return s;
}

class FakePrintQueues : public PrintQueues {
public:
    std::optional<QueueState> state(const QString& queue) override {
        asked.append(QStringLiteral("state ") + queue);
        if (unknown.contains(queue)) return std::nullopt;
        return states.value(queue, QueueState{});
    }
    void handingOver(const QString& queue) override {
        asked.append(QStringLiteral("handing ") + queue);
        jobsBefore_ = jobs.size();
        refused_.reset();
    }
    JobAnswer handedOver(const QString& queue) override {
        asked.append(QStringLiteral("handed ") + queue);
        JobAnswer answer;
        if (refused_) {
            answer.taken = false;
            answer.reason = *refused_;
        } else if (jobs.size() > jobsBefore_) {
            answer.jobId = jobs.last().id;
        }
        return answer;
    }
    JobChangeAnswer release(const QString& queue, int jobId) override {
        asked.append(QStringLiteral("release %1 %2").arg(queue).arg(jobId));
        if (releaseRefusals.contains(queue)) return {false, releaseRefusals.value(queue)};
        for (Job& job : jobs)
            if (job.id == jobId && job.queue == queue && !job.cancelled) job.held = false;
        return {};
    }
    JobChangeAnswer cancel(const QString& queue, int jobId) override {
        asked.append(QStringLiteral("cancel %1 %2").arg(queue).arg(jobId));
        if (cancelRefusals.contains(queue)) return {false, cancelRefusals.value(queue)};
        for (Job& job : jobs)
            if (job.id == jobId && job.queue == queue) job.cancelled = true;
        return {};
    }

    // A device hands a job over to `queue`, held until released or not.
    void take(const QString& queue, bool held) {
        if (refusals.contains(queue)) refused_ = refusals.value(queue);
        else jobs.append({++lastJobId, queue, held});
    }
    // The jobs taken and not cancelled: left to print, now or once released.
    QList<int> waiting() const {
        QList<int> ids;
        for (const Job& job : jobs)
            if (!job.cancelled) ids.append(job.id);
        return ids;
    }
    // The jobs printing: neither held nor cancelled.
    QList<int> printing() const {
        QList<int> ids;
        for (const Job& job : jobs)
            if (!job.cancelled && !job.held) ids.append(job.id);
        return ids;
    }

    struct Job {
        int id = 0;
        QString queue;
        bool held = false;
        bool cancelled = false;
    };
    QMap<QString, QueueState> states;
    QStringList unknown;                    // queues the print system cannot tell about
    QMap<QString, QString> refusals;        // queues that refuse the jobs handed over, with their reason
    QMap<QString, QString> cancelRefusals;  // queues whose jobs cannot be cancelled, with the reason
    QMap<QString, QString> releaseRefusals; // queues whose held jobs cannot be released, with the reason
    QStringList asked;
    QList<Job> jobs;
    int lastJobId = 0;

private:
    qsizetype jobsBefore_ = 0;
    std::optional<QString> refused_;
};

}  // namespace lum::test
