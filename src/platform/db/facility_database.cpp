#include "platform/db/facility_database.h"

namespace lum {
namespace {
db::Database* current = nullptr;
}

db::Database* facilityDatabase() { return current; }

void setFacilityDatabase(db::Database* database) { current = database; }

db::Database& requireFacilityDatabase() {
    if (!current || !current->isOpen()) throw db::DbError::connectionFailure(db::kNotConnected, QString());
    // A connection lost meanwhile is opened again here, or the reason it
    // could not be is told.
    current->ensureConnected();
    return *current;
}

}  // namespace lum
