#pragma once
// The printers of the platform through Qt Print Support (CUPS on Linux), and
// a PDF file as a printer. Drawing uses the printer's resolution; pages are
// drawn with the printable area's top-left as origin.
#include "report/print/printer_device.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace lum {

class QPainterCanvas;
class ReplacingFile;

// The Qt page size for a paper code (and a size for code 256).
QPageSize pageSizeForPaper(int paperCode, int width, int height);

// What the Qt devices share: the painter of a job.
class PaintedPrinterDevice : public PrinterDevice {
public:
    ~PaintedPrinterDevice() override;
    ReportCanvas* canvas() override;

protected:
    bool startPainting(QPagedPaintDevice& device, int dpi);
    void stopPainting();

    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QPainterCanvas> canvas_;
};

// Its paper is what its QPrinter holds, whatever changed it last (setPaper
// or the page setup dialog).
class QtPrinterDevice : public PaintedPrinterDevice {
public:
    explicit QtPrinterDevice(const QPrinterInfo& info);
    ~QtPrinterDevice() override;
    QString name() const override;
    void setPaper(int paperCode, int width, int height, int orientation) override;
    int paperCode() const override;
    int orientation() const override;
    QList<int> paperCodes() const override;
    QStringList paperNames() const override;
    DeviceGeometry geometry() const override;
    bool beginJob(const QString& title) override;
    void newPage() override;
    void endJob() override;
    void abortJob() override;
    void holdJob() override;
    QPrinter& printer() { return *printer_; }

private:
    QPrinterInfo info_;
    std::unique_ptr<QPrinter> printer_;
    // The code setPaper was given and the size it made of it: a custom
    // paper of a standard size stays custom while the printer holds it.
    int setCode_ = 0;
    QPageSize setSize_;
};

// A PDF file as a printer: every job of one run goes into the same file
// (a paper change starts a page of the new size instead of a new file).
// The file is written beside its name and put in place when the run
// finishes with every byte on the disk; a run aborted or failed anywhere
// leaves a file of that name as it was.
class PdfPrinterDevice : public PaintedPrinterDevice {
public:
    explicit PdfPrinterDevice(QString fileName, int dpi = 600);
    ~PdfPrinterDevice() override;
    QString name() const override { return QStringLiteral("PDF"); }
    QString destination() const override { return fileName_.isEmpty() ? name() : fileName_; }
    bool writesFile() const override { return true; }
    void setPaper(int paperCode, int width, int height, int orientation) override;
    int paperCode() const override { return paperCode_; }
    int orientation() const override { return orientation_; }
    QList<int> paperCodes() const override;
    QStringList paperNames() const override;
    DeviceGeometry geometry() const override;
    bool beginJob(const QString& title) override;
    void newPage() override;
    void endJob() override {}
    void abortJob() override;
    void finishRun() override;
    QString failure() const override { return failure_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& fileName() const { return fileName_; }

private:
    bool fail();
    QPageLayout layout() const;

    int paperCode_ = 9;
    int width_ = 2100, height_ = 2970;
    int orientation_ = 0;
    QString fileName_;
    int dpi_;
    std::unique_ptr<ReplacingFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    bool aborted_ = false;
    QString failure_;
};

// The printers CUPS knows, then "PDF" (a file chosen when printing);
// TfrPrinter adds "Default printer". Their queues come from the print-queue
// module (print_queues_module.h), loaded when first asked for.
class QtPrinterPlatform : public PrinterPlatform {
public:
    // The module is looked for in the executable's folder, or in `moduleFolder`.
    QtPrinterPlatform();
    explicit QtPrinterPlatform(QString moduleFolder);
    ~QtPrinterPlatform() override;
    std::vector<std::unique_ptr<PrinterDevice>> printers() override;
    int defaultIndex() const override;
    // Null when the module cannot be loaded: the print system cannot tell.
    PrintQueues* queues() override;

private:
    QString moduleFolder_;
    bool queuesAsked_ = false;
    std::unique_ptr<PrintQueues> queues_;
};

// A platform of one PDF printer (the render command, tests).
class PdfPrinterPlatform : public PrinterPlatform {
public:
    explicit PdfPrinterPlatform(QString fileName) : fileName_(std::move(fileName)) {}
    std::vector<std::unique_ptr<PrinterDevice>> printers() override;
    int defaultIndex() const override { return 0; }

private:
    QString fileName_;
};

}  // namespace lum
