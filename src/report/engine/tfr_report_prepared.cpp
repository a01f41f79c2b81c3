// TfrReport's prepared pages after preparation: the .frp file, the printer
// choice and printing under the progress window.
#include "report/engine/tfr_report.h"
#include "report/expr/engine_context.h"
#include "report/prepared/frp_stream.h"
#include "report/prepared/print_prepared.h"
#include "report/print/tfr_printer.h"

namespace lum {

// The name of the printer now selected goes into the file with the pages; QStringList::value gives
// an empty name when PrinterIndex lies outside the list.
bool TfrReport::SavePreparedToFile(const QString& fileName, QString* error) {
    const TfrPrinter& printer = ReportPrinter();
    return lum::SavePreparedToFile(fileName, EMFPages, printer.Printers.value(printer.PrinterIndex), error);
}

bool TfrReport::LoadPreparedFromFile(const QString& fileName, QString* error) {
    FrpContext ctx;
    // The loader calls back through ctx to pick the printer the file names (ignored when the
    // template prints to the default printer) and to set up its pages' paper on the engine's
    // printer.
    ctx.selectPrinter = [this](const QString& name) { SelectPrinterByName(name); };
    ctx.setupPaper = [](int code, int w, int h, int o) { return ReportPrinter().SetupPaper(code, w, h, o); };
    const FrpLoadResult r = lum::LoadPreparedFromFile(fileName, EMFPages, ctx);
    if (!r.ok) {
        if (error) *error = r.message;
        return false;
    }
    // Cleared only after a load that succeeded; a failed load leaves CanRebuild as it was.
    CanRebuild = false;
    return true;
}

void TfrReport::SelectPrinterByName(const QString& name) {
    if (Template.PrintToDefault) return;
    const int index = int(ReportPrinter().Printers.indexOf(name));
    if (index >= 0) ReportPrinter().SelectPrinter(index);
}

bool TfrReport::SwitchPrinter(int oldIndex, int newIndex) {
    TfrPrinter& printer = ReportPrinter();
    // Sets every template page's paper on whichever printer is selected; it runs on the new
    // printer after success and on the old one after a failure, so the pages match the printer
    // left selected.
    const auto setUpPages = [&] {
        for (int i = 0; i < Pages().Count(); ++i) {
            const TfrPage& p = Pages()[i];
            printer.SetupPaper(p.PaperSize, p.PaperWidth, p.PaperHeight, p.Orientation);
        }
    };
    try {
        printer.SelectPrinter(newIndex);
        printer.ApplyDeviceMode();
        setUpPages();
        // From now on builds take each page's paper from the printer just chosen.
        PaperSetup = [](const TfrPage& p) {
            return ReportPrinter().SetupPaper(p.PaperSize, p.PaperWidth, p.PaperHeight, p.Orientation);
        };
        return true;
    } catch (const std::exception&) {
        ui().showError(QStringLiteral("Printer selected is not valid"));
        // The rollback runs outside the try, so an exception from selecting the old printer or
        // setting up its paper is passed on.
        printer.SelectPrinter(oldIndex);
        setUpPages();
        return false;
    }
}

bool TfrReport::PrintPrepared(const QString& pageList, int copies, QString* error) {
    PrintRun run;
    // An invalid page list returns before any report state is touched.
    if (!ParsePageList(pageList, run.pages, error)) return false;
    engine().CurrentReport = this;
    Terminated = false;
    run.copies = copies;
    run.title = Title;
    const QString first = QStringLiteral("Printing page:");
    // The window is used only when no OnProgress handler is set and ShowProgress is on; with a
    // handler, it alone hears each page number.
    const bool window = !OnProgress && ShowProgress;
    run.progress = [&](int pageNo) {
        if (OnProgress) OnProgress(pageNo);
        if (window && progress().isVisible()) {
            progress().setLabel(QStringLiteral("%1  %2").arg(first).arg(pageNo));
            progress().processEvents();
        }
        // Returning false asks PrintPageList to stop; Terminated is set by the window's Cancel.
        return !Terminated;
    };
    PrintOutcome outcome = PrintOutcome::Printed;
    QString failure;
    const auto job = [&] { outcome = PrintPageList(EMFPages, ReportPrinter(), run, &failure); };
    if (window) {
        progress().OnCancel = [this] { Terminated = true; };
        progress().runModal(progressCaption(), first, [&] {
            job();
            // The window is told it closes on success only when every page was printed.
            if (progress().isVisible()) progress().close(outcome == PrintOutcome::Printed);
        });
    } else {
        job();
    }
    // Reset so the next build or print does not start already cancelled.
    Terminated = false;
    // A cancel is told only when a job it could not take back may print.
    if (outcome == PrintOutcome::Failed || !failure.isEmpty()) {
        if (error) *error = failure;
        return false;
    }
    return true;
}

}  // namespace lum
