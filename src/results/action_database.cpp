#include "results/action_database.h"

#include "platform/db/facility_database.h"

namespace lum {

db::Database& actionDatabase() {
    db::Database* database = facilityDatabase();
    if (database && database->isOpen()) return *database;
    return requireFacilityDatabase();  // there is none: it says so
}

}  // namespace lum
