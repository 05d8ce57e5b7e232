// The DDL the kept tables run (tds-ddl.cpp): what the kept tables' batch
// runner calls for statements that change structure. Not for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/tds-ddl.h"
#include "tests/support/tds-tables.h"

namespace tarvex::test::tds::detail {

// The kept tables' tokens, as the batch runner reads statements.
struct SqlToken {
  enum Kind { Word, Name, String, NString, Hex, Number, Punct } kind = Word;
  std::string text;  // names and strings: the content, quotes undone
  size_t begin = 0, end = 0;
};
// Throws std::invalid_argument on an unterminated quote or comment.
std::vector<SqlToken> sql_tokens(std::string_view text);

// What DDL sees of the kept tables and modules.
class DdlStore {
 public:
  virtual ~DdlStore() = default;
  // The table as it stands, its rows as cell texts in key order.
  virtual std::optional<KeptTable> kept(const std::string& schema,
                                        const std::string& name) const = 0;
  virtual std::vector<KeptTable> kept_all() const = 0;
  // Puts `table` in the place of schema.name (which may be absent: the
  // table is added). Throws std::invalid_argument when a row does not fit.
  virtual void put(const std::string& schema, const std::string& name, const KeptTable& table) = 0;
  virtual void remove(const std::string& schema, const std::string& name) = 0;
  virtual std::vector<KeptModule>& modules() = 0;
  virtual int new_object_id() = 0;
  virtual const std::string& database_name() const = 0;
  // The session's ANSI_PADDING, which a column created or added now keeps.
  virtual bool ansi_padding() const = 0;
};

struct DdlMessage {
  int32_t number = 0;
  std::string text;
};
// What a DDL statement did: nothing refused, or the server's errors.
struct DdlOutcome {
  std::vector<DdlMessage> errors;
  bool refused() const { return !errors.empty(); }
};

// Runs one statement (without its semicolon) when it is DDL on the kept
// objects; nothing when it is no such statement.
std::optional<DdlOutcome> run_ddl(DdlStore& store, std::string_view statement);
// A batch that is one CREATE or ALTER of a view, procedure, function or
// trigger (a body runs to the end of its batch); nothing for any other.
std::optional<DdlOutcome> run_module_batch(DdlStore& store, std::string_view batch);
// True when a statement is DDL that names a kept table or module, or
// creates a table, view or procedure.
bool ddl_names_kept(const DdlStore& store, std::string_view statement);

}  // namespace tarvex::test::tds::detail
