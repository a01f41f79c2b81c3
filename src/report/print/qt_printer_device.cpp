/*
 * Adapts Qt's printers and its PDF writer to the PrinterDevice interface, and builds the platforms
 * that list them. Both devices share PaintedPrinterDevice's painter and canvas: beginJob starts
 * them with startPainting, and stopPainting ends them, which is the moment a QPrinter job is
 * handed over or PDF output is finished. Paper codes and Qt page sizes are converted both ways
 * through the paper table, in tenths of a millimetre. The PDF device keeps one writer and one
 * replacing file across every job of a run, and only finishRun commits that file. The Qt platform
 * loads the print-queue module once, on its first queues() call.
 */
#include "report/print/qt_printer_device.h"

#include "platform/files/replacing_file.h"
#include "report/print/paper_table.h"
#include "report/print/print_queues_module.h"
#include "report/render/painter_canvas.h"

#include <QPainter>
#include <QPrintEngine>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace lum {

// A known code other than the custom one takes the table's size and ignores width and height.
// Sides are put shorter-first because orientation is set apart. Tenths become millimetres, so 2100
// by 2970 gives 210 by 297 mm, and FuzzyMatch may turn that into the named standard size. A zero
// or negative side falls back to A4.
QPageSize pageSizeForPaper(int paperCode, int width, int height) {
    int w = width, h = height;
    if (const PaperInfo* p = findPaper(paperCode); p && p->code != kPaperCustom) {
        w = p->width;
        h = p->height;
    }
    if (w > h) std::swap(w, h);
    if (w <= 0 || h <= 0) return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(w / 10.0, h / 10.0), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

namespace {
// Rounds to the nearest tenth, so 209.97 mm gives 2100.
int tenths(double mm) { return int(std::nearbyint(mm * 10)); }

// One code per size, in the same order as namesOf gives names, so the two lists stay parallel.
QList<int> codesOf(const QList<QPageSize>& sizes) {
    QList<int> codes;
    for (const QPageSize& s : sizes) {
        const QSizeF mm = s.size(QPageSize::Millimeter);
        codes.append(paperCodeForSize(tenths(mm.width()), tenths(mm.height())));
    }
    return codes;
}

QStringList namesOf(const QList<QPageSize>& sizes) {
    QStringList names;
    for (const QPageSize& s : sizes) names.append(s.name());
    return names;
}

// The paint rect's top-left is the unprintable margin's offset within the full sheet, both
// measured in pixels at `dpi`.
DeviceGeometry geometryOf(const QPageLayout& layout, int dpi) {
    DeviceGeometry g;
    g.dpiX = g.dpiY = dpi;
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    g.pageWidth = full.width();
    g.pageHeight = full.height();
    g.offsetLeft = paint.left();
    g.offsetTop = paint.top();
    g.printableWidth = paint.width();
    g.printableHeight = paint.height();
    return g;
}
}  // namespace

// ---- PaintedPrinterDevice

PaintedPrinterDevice::~PaintedPrinterDevice() = default;

ReportCanvas* PaintedPrinterDevice::canvas() { return canvas_.get(); }

// If the painter cannot begin, it is dropped so that canvas() stays null and stopPainting has
// nothing to end. The canvas draws through the painter, so it is created after the painter and
// must go first.
bool PaintedPrinterDevice::startPainting(QPagedPaintDevice& device, int dpi) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&device)) {
        painter_.reset();
        return false;
    }
    canvas_ = std::make_unique<QPainterCanvas>(*painter_, dpi, true);
    return true;
}

// Canvas first, then the painter it refers to. With no job under way this only resets null
// pointers.
void PaintedPrinterDevice::stopPainting() {
    canvas_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
}

// ---- QtPrinterDevice

QtPrinterDevice::QtPrinterDevice(const QPrinterInfo& info)
    : info_(info), printer_(std::make_unique<QPrinter>(info, QPrinter::HighResolution)) {}

// Members of the derived class are destroyed before the base's painter, so a job still painting is
// ended here, before printer_ goes away under it.
QtPrinterDevice::~QtPrinterDevice() { stopPainting(); }

QString QtPrinterDevice::name() const { return info_.printerName(); }

// The requested code and the size made of it are remembered, so paperCode can report the same code
// later. For example, code 256 with an A4 size stays 256 instead of reading back as A4.
void QtPrinterDevice::setPaper(int paperCode, int width, int height, int orientation) {
    setCode_ = paperCode;
    setSize_ = pageSizeForPaper(paperCode, width, height);
    printer_->setPageSize(setSize_);
    // Orientation 1 is landscape; any other value is portrait.
    printer_->setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer_->setCopyCount(1);
}

int QtPrinterDevice::paperCode() const {
    const QPageSize held = printer_->pageLayout().pageSize();
    // The remembered code holds only while the printer's size still matches what setPaper made.
    // After a change in the page setup dialog, the code is looked up by size instead.
    if (setCode_ != 0 && held.isEquivalentTo(setSize_)) return setCode_;
    const QSizeF mm = held.size(QPageSize::Millimeter);
    return paperCodeForSize(tenths(mm.width()), tenths(mm.height()));
}

int QtPrinterDevice::orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

QList<int> QtPrinterDevice::paperCodes() const { return codesOf(info_.supportedPageSizes()); }
QStringList QtPrinterDevice::paperNames() const { return namesOf(info_.supportedPageSizes()); }

DeviceGeometry QtPrinterDevice::geometry() const { return geometryOf(printer_->pageLayout(), printer_->resolution()); }

bool QtPrinterDevice::beginJob(const QString& title) {
    printer_->setDocName(title);
    // The canvas works in the printer's own resolution, so one canvas unit is one device dot.
    return startPainting(*printer_, printer_->resolution());
}

void QtPrinterDevice::newPage() { printer_->newPage(); }
void QtPrinterDevice::endJob() { stopPainting(); }

void QtPrinterDevice::abortJob() {
    // Qt's CUPS engine ignores this and hands the job over all the same;
    // held, it is cancelled in its queue before anything of it prints.
    printer_->abort();
    stopPainting();
}

// Qt's CUPS engine takes its job options when it hands the job over (the
// painter's end), under the key its own print dialog sets them with; other
// engines ignore the key. The options the page setup set stay.
void QtPrinterDevice::holdJob() {
    // The property holds a flat list of option names and values. The loop walks it in pairs, drops
    // an existing hold option so only one remains, and appends the hold with the value
    // "indefinite".
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    static const QString kHold = QStringLiteral("job-hold-until");
    QPrintEngine* engine = printer_->printEngine();
    if (!engine) return;
    QStringList options = engine->property(kCupsOptions).toStringList();
    // Testing i + 1 keeps a trailing name that has no value from being read as a pair.
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options.at(i) == kHold) {
            options.remove(i, 2);
            break;
        }
    }
    options << kHold << QStringLiteral("indefinite");
    engine->setProperty(kCupsOptions, options);
}

// ---- PdfPrinterDevice

PdfPrinterDevice::PdfPrinterDevice(QString fileName, int dpi) : fileName_(std::move(fileName)), dpi_(dpi) {}

// Built fresh from the stored paper each time, with no margins, so the whole sheet is printable
// and geometry's offsets are zero.
QPageLayout PdfPrinterDevice::layout() const {
    return QPageLayout(pageSizeForPaper(paperCode_, width_, height_),
                       orientation_ == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// A run never finished is no finished print: its file goes.
PdfPrinterDevice::~PdfPrinterDevice() {
    // The painter is ended before the writer it paints on. The file is then destroyed without a
    // commit.
    stopPainting();
    writer_.reset();
}

void PdfPrinterDevice::setPaper(int paperCode, int width, int height, int orientation) {
    paperCode_ = paperCode;
    width_ = width;
    height_ = height;
    // Any orientation other than 1 is stored as 0.
    orientation_ = orientation == 1 ? 1 : 0;
}

// A PDF offers every paper in the table, in table order, with paperNames in the same order.
QList<int> PdfPrinterDevice::paperCodes() const {
    QList<int> codes;
    for (const PaperInfo& p : paperTable()) codes.append(p.code);
    return codes;
}

QStringList PdfPrinterDevice::paperNames() const {
    QStringList names;
    for (const PaperInfo& p : paperTable()) names.append(QString::fromLatin1(p.name));
    return names;
}

DeviceGeometry PdfPrinterDevice::geometry() const { return geometryOf(layout(), dpi_); }

bool PdfPrinterDevice::beginJob(const QString& title) {
    // A second or later job of the same run: no new file is opened, the next page just takes the
    // new paper.
    if (writer_) {
        // The run goes on in the same file with the new paper.
        writer_->setPageLayout(layout());
        // fail() records a message and returns false, so this returns false only when the new page
        // cannot start.
        return writer_->newPage() || fail();
    }
    // Start of a run: clears the abort mark and the failure left by an earlier run.
    aborted_ = false;
    failure_.clear();
    file_ = std::make_unique<ReplacingFile>(fileName_);
    // The first failure stored is the file's own message, when the file gives one.
    if (!file_->open()) return fail();
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setResolution(dpi_);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("Lumorind"));
    writer_->setPageLayout(layout());
    // The writer is dropped so the next beginJob starts a new run; the opened file stays until
    // finishRun or destruction.
    if (!startPainting(*writer_, dpi_)) {
        writer_.reset();
        return fail();
    }
    return true;
}

void PdfPrinterDevice::newPage() {
    if (writer_) writer_->newPage();
}

// Only marks the run. Painting goes on, and finishRun then skips the commit.
void PdfPrinterDevice::abortJob() { aborted_ = true; }

void PdfPrinterDevice::finishRun() {
    // Ending the painter writes the file's last part.
    stopPainting();
    writer_.reset();
    // The file is committed only when one was opened and no job of the run was aborted; a failed
    // commit records its failure. aborted_ is cleared for the next run.
    if (file_ && !aborted_ && !file_->commit()) fail();
    file_.reset();
    aborted_ = false;
}

// Keeps the run's first failure, preferring the file's own words over the generic text. Always
// returns false, so callers can return its result.
bool PdfPrinterDevice::fail() {
    if (failure_.isEmpty())
        failure_ = file_ && file_->failed() ? file_->failure() : QStringLiteral("The PDF file could not be written.");
    return false;
}

// ---- Platforms

QtPrinterPlatform::QtPrinterPlatform() = default;
QtPrinterPlatform::QtPrinterPlatform(QString moduleFolder) : moduleFolder_(std::move(moduleFolder)) {}
QtPrinterPlatform::~QtPrinterPlatform() = default;

// Loads at most once. Later calls return the same pointer, a null one included, without retrying.
PrintQueues* QtPrinterPlatform::queues() {
    if (!queuesAsked_) {
        queuesAsked_ = true;
        // An empty module folder, as the default constructor leaves it, means the executable's
        // folder.
        queues_ = loadPrintQueues(moduleFolder_.isEmpty() ? printQueuesModuleFolder() : moduleFolder_);
    }
    return queues_.get();
}

std::vector<std::unique_ptr<PrinterDevice>> QtPrinterPlatform::printers() {
    std::vector<std::unique_ptr<PrinterDevice>> out;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        out.push_back(std::make_unique<QtPrinterDevice>(info));
    // A PDF file is one of the printers; its file is chosen when printing.
    out.push_back(std::make_unique<PdfPrinterDevice>(QString()));
    return out;
}

// The default printer's place among the available printers' names. An unknown default name gives
// 0, and no printers gives -1, even though printers() still lists the PDF device.
int QtPrinterPlatform::defaultIndex() const {
    const QString name = QPrinterInfo::defaultPrinterName();
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty()) return -1;
    const int i = int(names.indexOf(name));
    return i < 0 ? 0 : i;
}

std::vector<std::unique_ptr<PrinterDevice>> PdfPrinterPlatform::printers() {
    std::vector<std::unique_ptr<PrinterDevice>> out;
    out.push_back(std::make_unique<PdfPrinterDevice>(fileName_));
    return out;
}

}  // namespace lum
