#pragma once
// The print system's queues come from a module built next to the executable
// (CupsPrintQueues and libcups with it), loaded the first time printing asks
// about a queue, so start-up does not load libcups and the libraries it
// needs. Without the module, or without libcups on the machine, there are no
// queues: printing goes on without their checks ("cannot tell").
#include "report/print/print_queues.h"

#include <QString>
#include <memory>

// The module's one export: a new print system the caller owns. The module is
// built from the same PrintQueues as the executable, so every virtual function
// of the interface comes through it as it is.
extern "C" {
using LumorindNewPrintQueues = lum::PrintQueues* (*)();
}

namespace lum {

inline constexpr char kNewPrintQueuesSymbol[] = "lumorind_new_print_queues";

// The executable's folder, where the build and the installation put the module.
QString printQueuesModuleFolder();
// The module's file name, as the build names it.
QString printQueuesModuleFileName();

// The print system of the module in `folder`;
// null when the module or a library it needs cannot be loaded. The module
// stays loaded for the rest of the run: the object's code is in it.
std::unique_ptr<PrintQueues> loadPrintQueues(const QString& folder);

}  // namespace lum
