#include "report/prepared/print_prepared.h"

#include "report/prepared/page_draw.h"

#include <optional>
#include <utility>

namespace lum {

QString printJobTitle(const QString& reportTitle) {
    return QStringLiteral("Tiberlaine: ") + (reportTitle.isEmpty() ? QStringLiteral("Untitled") : reportTitle);
}

namespace {

// What the user reads when nothing could be printed: the windows' own
// language, unlike the engine's progress captions.
const QString kNoPrinter = QStringLiteral("プリンタが選択されていません。");
const QString kNothingToPrint = QStringLiteral("印刷するページがありません。");

// A job taken but never numbered cannot be released: it stays held.
const QString kJobNotNumbered =
    QStringLiteral("印刷システムがジョブの番号を返さなかったため、ジョブは印刷されずに待機しています。");

QString cancelFailedText(const QString& destination) {
    return QStringLiteral("印刷は中止されましたが、「%1」に送ったジョブを取り消せませんでした。印刷されることがあります。")
        .arg(destination);
}

// The print system's own words go on a line of their own under ours.
QString withReason(const QString& text, const QString& reason) {
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

// The queue's state before anything is sent; a queue that refuses jobs
// refuses them stopped or not.
PrintCheck checkQueue(TfrPrinter& printer) {
    PrintQueues* queues = printer.queues();
    const std::optional<QueueState> state = queues ? queues->state(printer.device()->name()) : std::nullopt;
    if (!state) return {};
    const QString name = printer.device()->destination();
    if (!state->accepting)
        return {PrintCheck::DontPrint,
                withReason(QStringLiteral("「%1」は印刷ジョブを受け付けていません。").arg(name), state->reason)};
    if (state->activity == QueueState::Activity::Stopped)
        return {PrintCheck::PrintAfterWarning,
                withReason(QStringLiteral("「%1」は停止中です。印刷は再開されるまで待機します。").arg(name), state->reason)};
    return {};
}

PrintCheck checkPages(int pageCount, const PageList& pages, const TfrPrinter& printer) {
    if (!printer.device()) return {PrintCheck::DontPrint, kNoPrinter};
    if (pages.firstOf(pageCount) == 0) return {PrintCheck::DontPrint, kNothingToPrint};
    return {};
}

class PrintJob {
public:
    PrintJob(TfrEMFPages& pages, TfrPrinter& printer, const PrintRun& run)
        : pages_(pages), printer_(printer), run_(run), title_(printJobTitle(run.title)) {}

    PrintOutcome print(QString* error) {
        // A list that selects no page sends nothing (an empty job would still
        // feed a blank sheet on many printers) and says so.
        if (const PrintCheck check = checkPages(pages_.Count(), run_.pages, printer_);
            check.verdict == PrintCheck::DontPrint) {
            if (error) *error = check.text;
            return PrintOutcome::Failed;
        }
        PrinterDevice* device = printer_.device();
        const TfrPreparedPage& first = pages_.GetPage(run_.pages.firstOf(pages_.Count()) - 1);
        printer_.SetPrinterSettings(first.PaperSize, first.PaperWidth, first.PaperHeight, first.Orientation);
        if (!device->beginJob(title_)) return fail(device, error);
        const int copies = qMax(1, run_.copies);
        for (int i = 0; i < pages_.Count(); ++i) {
            if (!run_.pages.contains(i + 1)) continue;
            for (int c = 0; c < copies; ++c) {
                if (!printOnePage(i)) return fail(printer_.device(), error);
                if (run_.progress && !run_.progress(i + 1)) return cancel(error);
            }
        }
        if (!handOver()) return fail(printer_.device(), error);
        printer_.device()->finishRun();
        // A file printer puts its file in place only now, and may fail to.
        if (const QString why = printer_.device()->failure(); !why.isEmpty()) {
            if (error) *error = printFailedText(printer_.device()->destination(), why);
            return PrintOutcome::Failed;
        }
        // The run is whole: its jobs may print now, in the order they were made.
        if (const std::optional<JobChangeAnswer> refused = releaseAll()) {
            if (error) *error = printFailedText(printer_.device()->destination(), refused->reason);
            return PrintOutcome::Failed;
        }
        return PrintOutcome::Printed;
    }

private:
    // A failed run prints nothing: the jobs it handed over, held, are cancelled.
    PrintOutcome fail(PrinterDevice* device, QString* error) {
        if (device) {
            // A job the queue refused has ended already.
            if (!refused_) device->abortJob();
            device->finishRun();
        }
        cancelFrom(0);
        const QString reason = refusal_.isEmpty() && device ? device->failure() : refusal_;
        if (error) *error = printFailedText(device ? device->destination() : QString(), reason);
        return PrintOutcome::Failed;
    }

    // Ends the job, which hands it to the print system, and learns whether
    // the queue took it; a refusal's reason is kept for the message, the
    // number of a job taken for its release or cancel. Where the print system
    // can release jobs, the job is handed over held: nothing of a run prints
    // before the run is whole, so a cancel or a failure leaves nothing printed.
    bool handOver(bool aborted = false) {
        PrinterDevice* device = printer_.device();
        PrintQueues* queues = printer_.queues();
        if (queues) {
            queues->handingOver(device->name());
            device->holdJob();
        }
        if (aborted) device->abortJob();
        else device->endJob();
        if (!queues) return true;
        const JobAnswer answer = queues->handedOver(device->name());
        refused_ = !answer.taken;
        refusal_ = answer.reason;
        if (answer.taken && answer.jobId > 0) {
            taken_.append(answer.jobId);
        } else if (answer.taken && !aborted) {
            refused_ = true;
            refusal_ = kJobNotNumbered;
        }
        return !refused_;
    }

    // Lets the run's jobs print; the first the print system does not release
    // is cancelled with those after it, and its answer given.
    std::optional<JobChangeAnswer> releaseAll() {
        PrintQueues* queues = printer_.queues();
        for (qsizetype i = 0; i < taken_.size(); ++i) {
            const JobChangeAnswer answer = queues->release(printer_.device()->name(), taken_.at(i));
            if (!answer.done) {
                cancelFrom(i);
                return answer;
            }
        }
        return std::nullopt;
    }

    // Cancels the run's jobs from the `first`; the first answer that is not
    // a cancel carried out, if any.
    std::optional<JobChangeAnswer> cancelFrom(qsizetype first) {
        PrintQueues* queues = printer_.queues();
        std::optional<JobChangeAnswer> failed;
        for (qsizetype i = first; i < taken_.size(); ++i) {
            const JobChangeAnswer answer = queues->cancel(printer_.device()->name(), taken_.at(i));
            if (!answer.done && !failed) failed = answer;
        }
        return failed;
    }

    // Qt's print engine does not abort a job on a print queue: ending the
    // painter hands over what was drawn. So the aborted job is asked about
    // like any other and every job of the run, held in its queue, is
    // cancelled unprinted. Nothing is said of a cancel the user asked for,
    // unless a job may still print.
    PrintOutcome cancel(QString* error) {
        PrinterDevice* device = printer_.device();
        handOver(true);
        device->finishRun();
        const std::optional<JobChangeAnswer> failed = cancelFrom(0);
        if (failed && error) *error = withReason(cancelFailedText(device->destination()), failed->reason);
        return PrintOutcome::Cancelled;
    }

    bool printOnePage(int i) {
        TfrPreparedPage& page = pages_.GetPage(i);
        PrinterDevice* device = printer_.device();
        if (!printer_.SameSettings(page.PaperSize, page.PaperWidth, page.PaperHeight, page.Orientation)) {
            if (!handOver()) return false;
            printer_.SetPrinterSettings(page.PaperSize, page.PaperWidth, page.PaperHeight, page.Orientation);
            if (!device->beginJob(title_)) return false;
        } else if (sent_ > 0) {
            device->newPage();
        }
        ++sent_;
        page.Geometry = printer_.FillPageInfo();
        const DeviceGeometry g = device->geometry();
        const QRect target = page.UseMargins
                                 ? QRect(QPoint(-g.offsetLeft, -g.offsetTop),
                                         QPoint(g.pageWidth - g.offsetLeft - 1, g.pageHeight - g.offsetTop - 1))
                                 : QRect(0, 0, g.printableWidth, g.printableHeight);
        page.Visible = true;
        if (ReportCanvas* canvas = device->canvas()) DrawPage(page, *canvas, target);
        page.Visible = false;
        return true;
    }

    TfrEMFPages& pages_;
    TfrPrinter& printer_;
    const PrintRun& run_;
    QString title_;
    int sent_ = 0;
    bool refused_ = false;  // a queue did not take a job handed over
    QString refusal_;       // and said why
    QList<int> taken_;      // the numbers of the jobs of this run the queue took
};

}  // namespace

QString printFailedText(const QString& destination, const QString& reason) {
    return withReason(QStringLiteral("「%1」への印刷に失敗しました。").arg(destination), reason);
}

PrintCheck CheckBeforePrinting(int pageCount, const PageList& pages, TfrPrinter& printer) {
    const PrintCheck check = checkPages(pageCount, pages, printer);
    return check.verdict == PrintCheck::DontPrint ? check : checkQueue(printer);
}

PrintOutcome PrintPageList(TfrEMFPages& pages, TfrPrinter& printer, const PrintRun& run, QString* error) {
    return PrintJob(pages, printer, run).print(error);
}

}  // namespace lum
