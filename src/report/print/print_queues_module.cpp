/*
 * Finds the print-queue module by folder and the build's file name, resolves its one exported
 * factory and wraps the new object it returns. A missing file, a library it needs or a missing
 * symbol all yield null, with Qt's reason in a warning.
 */
#include "report/print/print_queues_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace lum {

QString printQueuesModuleFolder() { return QCoreApplication::applicationDirPath(); }

QString printQueuesModuleFileName() { return QStringLiteral(LUMORIND_PRINT_QUEUES_MODULE); }

std::unique_ptr<PrintQueues> loadPrintQueues(const QString& folder) {
    // Never unloaded (QLibrary's destructor leaves it loaded).
    QLibrary module(QDir(folder).filePath(printQueuesModuleFileName()));
    auto create = reinterpret_cast<LumorindNewPrintQueues>(module.resolve(kNewPrintQueuesSymbol));
    if (!create) {
        qWarning("Print queues not available: %s", qPrintable(module.errorString()));
        return nullptr;
    }
    return std::unique_ptr<PrintQueues>(create());
}

}  // namespace lum
