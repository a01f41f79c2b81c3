// The print queues of a real CUPS scheduler: the throwaway one ./test.sh
// starts (scripts/test-cups.sh, its socket in LUMORIND_TEST_CUPS) with a queue
// taking jobs, one refusing them, one stopped and one that refuses this user's
// jobs only when they are handed over. Qt's own print engine hands
// the jobs over, as in the application, and the print system is the one of the
// print-queue module next to this program, as the application loads it;
// without the scheduler the cases are skipped. The cases take turns on the
// scheduler. The test asks the scheduler about jobs through libcups loaded
// at run time, so that no program of the build links it.
#include "prepared_fixture.h"
#include "report/prepared/print_prepared.h"
#include "report/print/print_queues_module.h"
#include "report/print/qt_printer_device.h"
#include "report/print/tfr_printer.h"
#include "support/qt_printers.h"
#include "support/report_pdf.h"

#include <cups/cups.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QLibrary>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>

using namespace lum;
using namespace lum::test;

namespace {

// The application's print system, keeping what it answered.
class RecordingQueues : public PrintQueues {
public:
    std::optional<QueueState> state(const QString& queue) override { return loaded->state(queue); }
    void handingOver(const QString& queue) override { loaded->handingOver(queue); }
    JobAnswer handedOver(const QString& queue) override {
        answers.append(loaded->handedOver(queue));
        return answers.last();
    }
    JobChangeAnswer release(const QString& queue, int jobId) override {
        releases.append(loaded->release(queue, jobId));
        return releases.last();
    }
    JobChangeAnswer cancel(const QString& queue, int jobId) override {
        cancels.append(loaded->cancel(queue, jobId));
        return cancels.last();
    }
    QList<JobAnswer> answers;
    QList<JobChangeAnswer> releases;
    QList<JobChangeAnswer> cancels;
    const std::unique_ptr<PrintQueues> loaded = loadPrintQueues(printQueuesModuleFolder());
};

class RecordingQtPlatform : public QtPrinterPlatform {
public:
    PrintQueues* queues() override { return &recorder; }
    // CUPS lists no queue to a user it denies (root excepted); the queue is
    // still there by its name.
    std::vector<std::unique_ptr<PrinterDevice>> printers() override {
        auto out = QtPrinterPlatform::printers();
        const QString denying = QStringLiteral("denying");
        if (!QPrinterInfo::availablePrinterNames().contains(denying))
            out.push_back(std::make_unique<QtPrinterDevice>(QPrinterInfo::printerInfo(denying)));
        return out;
    }
    RecordingQueues recorder;
};

struct LiveCups : ::testing::Test {
    void SetUp() override {
        const QByteArray server = qgetenv("LUMORIND_TEST_CUPS");
        if (server.isEmpty()) GTEST_SKIP() << "LUMORIND_TEST_CUPS is not set: the live print-queue cases are skipped";
        // Read by libcups when this process first reaches the scheduler.
        qputenv("CUPS_SERVER", server);
        // ctest runs the cases in parallel processes of one user, and a job
        // handed over is told apart from the others of its queue only by
        // being the user's newest there: one case at a time.
        lock_.emplace(QFileInfo(QString::fromLocal8Bit(server)).dir().filePath(QStringLiteral("live-cases.lock")));
        ASSERT_TRUE(lock_->lock());
    }
    void TearDown() override { lock_.reset(); }

private:
    std::optional<QLockFile> lock_;
};

// libcups' job list, resolved at run time: the print-queue module has loaded
// the library already, and no program of the build links it.
struct CupsJobList {
    using GetJobs = int (*)(http_t*, cups_job_t**, const char*, int, int);
    using FreeJobs = void (*)(int, cups_job_t*);
    GetJobs get = nullptr;
    FreeJobs free = nullptr;
    CupsJobList() {
        QLibrary cups(QStringLiteral("cups"), 2);
        if (!cups.load()) return;
        get = reinterpret_cast<GetJobs>(cups.resolve("cupsGetJobs2"));
        free = reinterpret_cast<FreeJobs>(cups.resolve("cupsFreeJobs"));
    }
    // This user's jobs on `queue` of the kind `which` (CUPS_WHICHJOBS_...).
    template <typename Fn>
    void forEach(const char* queue, int which, Fn&& fn) const {
        if (!get || !free) {
            ADD_FAILURE() << "libcups could not be loaded";
            return;
        }
        cups_job_t* jobs = nullptr;
        const int count = get(CUPS_HTTP_DEFAULT, &jobs, queue, 1, which);
        for (int i = 0; i < count; ++i) fn(jobs[i]);
        free(count, jobs);
    }
};
const CupsJobList& cupsJobs() {
    static const CupsJobList list;
    return list;
}

// This user's jobs on `queue`: those not completed, or all with their states.
QList<int> jobsWaiting(const char* queue) {
    QList<int> ids;
    cupsJobs().forEach(queue, CUPS_WHICHJOBS_ACTIVE, [&](const cups_job_t& job) { ids.append(job.id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}
QMap<int, ipp_jstate_t> jobStates(const char* queue) {
    QMap<int, ipp_jstate_t> states;
    cupsJobs().forEach(queue, CUPS_WHICHJOBS_ALL, [&](const cups_job_t& job) { states.insert(job.id, job.state); });
    return states;
}

// The document of a job the scheduler holds (the stopped queue holds them).
QByteArray spooledDocument(int jobId) {
    const QString spool = QFileInfo(qEnvironmentVariable("LUMORIND_TEST_CUPS")).dir().filePath(QStringLiteral("spool"));
    QFile f(QStringLiteral("%1/d%2-001").arg(spool).arg(jobId, 5, 10, QLatin1Char('0')));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(LiveCups, QueueStatesAsTheSchedulerTellsThem) {
    struct Case {
        const char* queue;
        QueueState::Activity activity;
        bool accepting;
        QString reason;
    };
    const Case cases[] = {
        {"taking", QueueState::Activity::Idle, true, QString()},
        {"refusing", QueueState::Activity::Idle, false, QStringLiteral("Rejecting Jobs")},
        {"stopped", QueueState::Activity::Stopped, true, QStringLiteral("Paused")},
        {"denying", QueueState::Activity::Idle, true, QString()},
    };
    const std::unique_ptr<PrintQueues> queues = loadPrintQueues(printQueuesModuleFolder());
    ASSERT_NE(queues, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        const std::optional<QueueState> s = queues->state(QString::fromLatin1(c.queue));
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->activity, c.activity);
        EXPECT_EQ(s->accepting, c.accepting);
        EXPECT_EQ(s->reason, c.reason);
    }
    EXPECT_FALSE(queues->state(QStringLiteral("no-such-queue")).has_value());
}

// Refused first, so a later job shows no earlier answer. "refusing" is sent
// although the window would not send it, to see the scheduler's answer.
TEST_F(LiveCups, JobsHandedOverByQtsEngineAreToldAsTheSchedulerAnswered) {
    RecordingQtPlatform platform;
    ASSERT_NE(platform.recorder.loaded, nullptr);
    TfrPrinter printer(&platform);
    struct Case {
        const char* queue;
        PrintCheck::Verdict before;
        QString told;
        PrintOutcome outcome;
    };
    const Case cases[] = {
        {"refusing", PrintCheck::DontPrint, QStringLiteral("「refusing」は印刷ジョブを受け付けていません。\nRejecting Jobs"),
         PrintOutcome::Failed},
        {"taking", PrintCheck::Print, QString(), PrintOutcome::Printed},
        {"denying", PrintCheck::Print, QString(), PrintOutcome::Failed},
        {"stopped", PrintCheck::PrintAfterWarning,
         QStringLiteral("「stopped」は停止中です。印刷は再開されるまで待機します。\nPaused"), PrintOutcome::Printed},
    };
    int lastJob = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        const int index = int(printer.Printers.indexOf(QString::fromLatin1(c.queue)));
        ASSERT_GE(index, 0) << printer.Printers.join(QLatin1Char(' ')).toStdString();
        printer.SelectPrinter(index);
        TfrEMFPages pages;
        addTextPage(pages, QStringLiteral("P1"));
        addTextPage(pages, QStringLiteral("P2"));
        const PrintCheck check = CheckBeforePrinting(pages.Count(), PageList{}, printer);
        EXPECT_EQ(check.verdict, c.before);
        EXPECT_EQ(check.text, c.told);
        platform.recorder.answers.clear();
        platform.recorder.releases.clear();
        QString error;
        EXPECT_EQ(PrintPageList(pages, printer, PrintRun{}, &error), c.outcome);
        ASSERT_EQ(platform.recorder.answers.size(), 1);
        const JobAnswer answer = platform.recorder.answers.first();
        if (c.outcome == PrintOutcome::Failed) {
            EXPECT_FALSE(answer.taken);
            EXPECT_EQ(answer.jobId, 0);
            EXPECT_FALSE(answer.reason.isEmpty());
            EXPECT_EQ(error, QStringLiteral("「%1」への印刷に失敗しました。\n").arg(QString::fromLatin1(c.queue)) + answer.reason);
        } else {
            EXPECT_TRUE(answer.taken) << answer.reason.toStdString();
            EXPECT_GT(answer.jobId, lastJob) << "a job of its own in the queue";
            lastJob = answer.jobId;
            // Handed over held, released once the run was whole.
            EXPECT_EQ(platform.recorder.releases.size(), 1);
            EXPECT_NE(jobStates(c.queue).value(answer.jobId), IPP_JSTATE_HELD);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }
}

// Qt's engine hands a cancelled job over as drawn so far; held, it is
// cancelled before it prints, and so is the job of an earlier paper of the
// run. The stopped queue would keep them waiting; the taking one would
// print them at once were they not held.
TEST_F(LiveCups, ACancelAfterPageTwoLeavesNoJobWaiting) {
    RecordingQtPlatform platform;
    TfrPrinter printer(&platform);
    struct Case {
        const char* queue;
        const char* what;
        QList<int> orientations;
        qsizetype jobs;
    };
    const Case cases[] = {
        {"stopped", "one paper", {0, 0, 0, 0}, 1},
        {"stopped", "a paper change before the cancel", {0, 1, 1, 1}, 2},
        {"taking", "one paper", {0, 0, 0, 0}, 1},
        {"taking", "a paper change before the cancel", {0, 1, 1, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + ": " + c.what);
        printer.SelectPrinter(int(printer.Printers.indexOf(QString::fromLatin1(c.queue))));
        ASSERT_EQ(printer.device()->name(), QString::fromLatin1(c.queue));
        const QList<int> before = jobsWaiting(c.queue);
        platform.recorder.answers.clear();
        platform.recorder.cancels.clear();
        platform.recorder.releases.clear();
        TfrEMFPages pages = pagesOf(c.orientations);
        PrintRun run;
        run.progress = [](int pageNo) { return pageNo < 2; };
        QString error;
        EXPECT_EQ(PrintPageList(pages, printer, run, &error), PrintOutcome::Cancelled);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(jobsWaiting(c.queue), before) << "no job of this print is left waiting";
        ASSERT_EQ(platform.recorder.answers.size(), c.jobs);
        ASSERT_EQ(platform.recorder.cancels.size(), c.jobs);
        EXPECT_TRUE(platform.recorder.releases.isEmpty());
        const QMap<int, ipp_jstate_t> states = jobStates(c.queue);
        for (const JobAnswer& a : std::as_const(platform.recorder.answers)) {
            EXPECT_GT(a.jobId, 0) << "the job handed over is known by its number";
            EXPECT_EQ(states.value(a.jobId), IPP_JSTATE_CANCELED) << a.jobId << ": cancelled, never printed";
        }
        for (const JobChangeAnswer& a : std::as_const(platform.recorder.cancels))
            EXPECT_TRUE(a.done) << a.reason.toStdString();
    }
    // A job that cannot be cancelled any more, or released, is told with the
    // scheduler's words.
    const std::unique_ptr<PrintQueues> queues = loadPrintQueues(printQueuesModuleFolder());
    ASSERT_NE(queues, nullptr);
    const int cancelled = platform.recorder.answers.last().jobId;
    for (const JobChangeAnswer& again :
         {queues->cancel(QStringLiteral("taking"), cancelled), queues->release(QStringLiteral("taking"), cancelled)}) {
        EXPECT_FALSE(again.done);
        EXPECT_FALSE(again.reason.isEmpty());
    }
}

// A job handed over without the hold (a print engine that does not pass it
// on) needs no release: releasing it is no failure, and it waits to print.
TEST_F(LiveCups, AJobNeverHeldIsReleasedAsItIs) {
    const std::unique_ptr<PrintQueues> queues = loadPrintQueues(printQueuesModuleFolder());
    ASSERT_NE(queues, nullptr);
    QtPrinterDevice device(QPrinterInfo::printerInfo(QStringLiteral("stopped")));
    queues->handingOver(device.name());
    ASSERT_TRUE(device.beginJob(QStringLiteral("not held")));
    device.endJob();
    const JobAnswer answer = queues->handedOver(device.name());
    ASSERT_TRUE(answer.taken) << answer.reason.toStdString();
    ASSERT_GT(answer.jobId, 0);
    EXPECT_EQ(jobStates("stopped").value(answer.jobId), IPP_JSTATE_PENDING);
    const JobChangeAnswer released = queues->release(device.name(), answer.jobId);
    EXPECT_TRUE(released.done) << released.reason.toStdString();
    EXPECT_TRUE(queues->cancel(device.name(), answer.jobId).done);
}

// The page setup turned the printer to landscape; a portrait report's job
// holds portrait pages all the same, in this print and the next.
TEST_F(LiveCups, PortraitPagesGoPortraitAfterThePrinterWasTurnedToLandscape) {
    RecordingQtPlatform platform;
    TfrPrinter printer(&platform);
    printer.SelectPrinter(int(printer.Printers.indexOf(QStringLiteral("stopped"))));
    auto* qt = dynamic_cast<QtPrinterDevice*>(printer.device());
    ASSERT_NE(qt, nullptr);
    qt->printer().setPageOrientation(QPageLayout::Landscape);
    printer.FillPaperList();
    EXPECT_EQ(printer.Orientation, 1);
    const std::unique_ptr<PrintQueues> queues = loadPrintQueues(printQueuesModuleFolder());
    ASSERT_NE(queues, nullptr);
    for (const char* print : {"first print", "next print"}) {
        SCOPED_TRACE(print);
        platform.recorder.answers.clear();
        TfrEMFPages pages = pagesOf({0, 0});
        QString error;
        ASSERT_EQ(PrintPageList(pages, printer, PrintRun{}, &error), PrintOutcome::Printed) << error.toStdString();
        ASSERT_EQ(platform.recorder.answers.size(), 1);
        const int job = platform.recorder.answers.first().jobId;
        ASSERT_GT(job, 0);
        EXPECT_EQ(pdfPageOrientations(spooledDocument(job)), QList<int>({0, 0}));
        EXPECT_TRUE(queues->cancel(QStringLiteral("stopped"), job).done);
    }
}

// Without the module (a machine without libcups, or an installation without
// it) the print system cannot tell: a queue gets the job without being asked
// about, even a stopped one, and nothing is said.
TEST_F(LiveCups, WithoutTheModuleAQueueIsPrintedToUnchecked) {
    QTemporaryDir withoutModule;
    QtPrinterPlatform platform(withoutModule.path());
    TfrPrinter printer(&platform);
    for (const char* queue : {"taking", "stopped"}) {
        SCOPED_TRACE(queue);
        const int index = int(printer.Printers.indexOf(QString::fromLatin1(queue)));
        ASSERT_GE(index, 0) << printer.Printers.join(QLatin1Char(' ')).toStdString();
        printer.SelectPrinter(index);
        EXPECT_EQ(printer.queues(), nullptr);
        TfrEMFPages pages;
        addTextPage(pages, QStringLiteral("P1"));
        const PrintCheck check = CheckBeforePrinting(pages.Count(), PageList{}, printer);
        EXPECT_EQ(check.verdict, PrintCheck::Print);
        EXPECT_TRUE(check.text.isEmpty()) << check.text.toStdString();
        QString error;
        EXPECT_EQ(PrintPageList(pages, printer, PrintRun{}, &error), PrintOutcome::Printed);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}
