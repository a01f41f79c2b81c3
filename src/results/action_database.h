#pragma once
// The facility database for an action whose own steps tell a failure in
// their words (the copy's "オープンエラー", the import's "結果テーブルをオープン
// できません。", a record's "データエラー"). requireFacilityDatabase() opens a
// lost connection before the action starts, so its failure would reach the
// user without the action's text; here the action's first statement opens it
// again, or meets the failure inside the step that tells it.
#include "platform/db/database.h"

namespace lum {

// The database in use, as it is; throws db::DbError, as
// requireFacilityDatabase() does, only when there is none.
db::Database& actionDatabase();

}  // namespace lum
