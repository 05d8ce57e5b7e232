// The catalog of the kept tables' keys (tds-relations.cpp): a SELECT over
// sys.foreign_keys, sys.foreign_key_columns, sys.indexes, sys.index_columns
// and sys.columns, answered from the kept tables by the query's own
// conditions. Not for tests; see README.md.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tests/support/tds-ddl-private.h"
#include "tests/support/tds-server.h"

namespace tarvex::test::tds::detail {

// The reply to `batch` when it is such a SELECT (UNION ALL of them, ORDER
// BY) naming a kept table through OBJECT_ID(N'...'); nothing for any other
// batch.
std::optional<std::vector<Item>> answer_key_catalog(const DdlStore& store, std::string_view batch);

}  // namespace tarvex::test::tds::detail
