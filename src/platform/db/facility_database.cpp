#include "platform/db/facility_database.h"

namespace lum {
namespace {
db::Database* current = nullptr;
}

db::Database* facilityDatabase() { return current; }

void setFacilityDatabase(db::Database* database) { current = database; }

db::Database& requireFacilityDatabase() {
    if (!current || !current->isOpen()) throw db::DbError::connectionFailure(db::kNotConnected, QString());
    // Whether the connection is there is found by the action's first
    // statement or transaction, inside the window's own failure road (a
    // connection lost meanwhile is opened again there, or the reason told).
    return *current;
}

}  // namespace lum
