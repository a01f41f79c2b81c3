/*
 * Decides whether a phrase-list fill may go on to its next list.
 */
#include "plans/phrase_lists.h"

#include "platform/db/facility_database.h"

namespace lum {

bool mayFillNextList() {
    const db::Database* database = facilityDatabase();
    return database && database->isOpen() && database->connected();
}

}  // namespace lum
