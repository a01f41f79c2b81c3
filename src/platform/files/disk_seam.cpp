/*
 * Holds one fault for the whole process; each ScopedFault saves the current fault and restores it
 * when destroyed, so nested scopes unwind in order.
 */
#include "platform/files/disk_seam.h"

namespace lum::disk_seam {
namespace {
Fault current;
}  // namespace

const Fault& fault() { return current; }

ScopedFault::ScopedFault(const Fault& fault) : previous_(current) { current = fault; }

ScopedFault::~ScopedFault() { current = previous_; }

}  // namespace lum::disk_seam
