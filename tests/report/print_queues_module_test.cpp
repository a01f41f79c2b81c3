// The print-queue module: found next to the running program and loaded when
// a queue is first asked about; without it the platform has no queues and
// still prints to a PDF file.
#include "prepared_fixture.h"
#include "report/prepared/print_prepared.h"
#include "report/print/print_queues_module.h"
#include "report/print/qt_printer_device.h"
#include "report/print/tfr_printer.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lum;
using namespace lum::test;

// The direct load comes first, so a module missing from the build fails here and names the folder,
// before the platform's own lookup is tested.
TEST(PrintQueuesModule, IsLoadedFromTheProgramsFolderWhenTheQueuesAreFirstAskedFor) {
    ASSERT_NE(loadPrintQueues(printQueuesModuleFolder()), nullptr)
        << "the build puts the module next to " << printQueuesModuleFolder().toStdString();
    // The platform gets no folder here, and its queues come back non-null; a second call must
    // return the same pointer, so the object made on the first call is kept.
    QtPrinterPlatform platform;
    PrintQueues* queues = platform.queues();
    ASSERT_NE(queues, nullptr);
    EXPECT_EQ(platform.queues(), queues) << "loaded once";
}

TEST(PrintQueuesModule, WithoutItThePlatformHasNoQueuesAndStillPrintsToPdf) {
    struct Case {
        const char* name;
        QByteArray moduleFile;  // written as the module's file; empty: none
    };
    // There are two ways to fail: nothing under the module's file name, or a file under that name
    // whose bytes cannot be loaded as a shared object.
    const Case cases[] = {
        {"a folder without the module", QByteArray()},
        {"a file that is no module", QByteArray("not a shared object")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh temporary folder, which is removed at the end of the iteration,
        // so the fake file of one case never reaches the other.
        QTemporaryDir folder;
        if (!c.moduleFile.isEmpty()) {
            QFile fake(QDir(folder.path()).filePath(printQueuesModuleFileName()));
            ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
            fake.write(c.moduleFile);
        }
        EXPECT_EQ(loadPrintQueues(folder.path()), nullptr);
        QtPrinterPlatform platform(folder.path());
        EXPECT_EQ(platform.queues(), nullptr);

        TfrPrinter printer(&platform);
        // The PDF entry is looked up by name and is listed even with no queues; indexOf gives -1
        // when it is absent, which the assertion catches.
        const int pdf = int(printer.Printers.indexOf(QStringLiteral("PDF")));
        ASSERT_GE(pdf, 0);
        printer.SelectPrinter(pdf);
        const QString file = QDir(folder.path()).filePath(QStringLiteral("out.pdf"));
        // Selecting the PDF entry is expected to make the device a PdfPrinterDevice, so the output
        // goes to a file inside the temporary folder.
        static_cast<PdfPrinterDevice*>(printer.device())->setFileName(file);
        TfrEMFPages pages;
        addTextPage(pages, QStringLiteral("P1"));
        // A single text page with an empty page list is expected to pass the check with the Print
        // verdict.
        EXPECT_EQ(CheckBeforePrinting(pages.Count(), PageList{}, printer).verdict, PrintCheck::Print);
        QString error;
        EXPECT_EQ(PrintPageList(pages, printer, PrintRun{}, &error), PrintOutcome::Printed) << error.toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Only the first five bytes are checked; they must be the PDF header.
        EXPECT_TRUE(written.read(5) == "%PDF-");
    }
}
