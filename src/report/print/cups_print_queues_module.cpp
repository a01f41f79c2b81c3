// The entry of the print-queue module (print_queues_module.h): CupsPrintQueues
// for the executable that loads it.
#include "report/print/cups_print_queues.h"
#include "report/print/print_queues_module.h"

#include <QtGlobal>
#include <type_traits>

extern "C" Q_DECL_EXPORT lum::PrintQueues* lumorind_new_print_queues() { return new lum::CupsPrintQueues; }

static_assert(std::is_same_v<decltype(&lumorind_new_print_queues), LumorindNewPrintQueues>);
