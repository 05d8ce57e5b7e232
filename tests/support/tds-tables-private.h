// The kept tables inside the test server (tds-tables.cpp): what the
// server's connections call. Not for tests; they use Server's methods.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/tds-ddl.h"
#include "tests/support/tds-server.h"
#include "tests/support/tds-tables.h"

namespace tarvex::test::tds::detail {

class KeptTables {
 public:
  KeptTables();
  ~KeptTables();

  // Throws std::invalid_argument for a bad declaration (a type, a key
  // column that is not there, a row that does not fit).
  void add(const KeptTable& table);
  // The reply to a batch that names a kept table, its statements run one
  // after the other as SQL Server runs them; nothing when it names none.
  // `session` is the connection's: its transaction, XACT_ABORT and
  // IDENTITY_INSERT.
  //
  // `stall` is called where a statement is held (hold()): it sends the
  // reply so far (`items`, which it empties) and waits; true when the
  // client's attention stopped the batch there. The statement then did
  // nothing, XACT_ABORT ON rolls the transaction back, and the answer is
  // only what came before (already sent).
  using Stall = std::function<bool(std::vector<Item>& items, std::chrono::milliseconds wait)>;
  std::optional<std::vector<Item>> answer(int connection, std::string_view batch,
                                          const std::string& database, SessionState& session,
                                          const Stall& stall = {});
  // The next `times` (-1: every) INSERT, UPDATE or DELETE whose text holds
  // `needle` waits `wait` before it runs (hold), or fails as it compiles
  // with 208 (fail_compile).
  void hold(std::string needle, std::chrono::milliseconds wait, int times);
  void fail_compile(std::string needle, int times);
  // What the connection's transaction statements do to the kept rows.
  TransactionMarks* marks(int connection);
  // A connection that ends rolls its open transaction back.
  void closed(int connection);
  std::optional<std::vector<Row>> rows(std::string_view schema, std::string_view name) const;
  // The table's triggers and whether each is enabled, in declaration order.
  std::optional<std::vector<std::pair<std::string, bool>>> triggers(std::string_view schema,
                                                                    std::string_view name) const;
  // Modules kept beside the tables, and a table's structure with its rows.
  void add_module(const KeptModule& module);
  std::optional<KeptModule> module(std::string_view schema, std::string_view name) const;
  std::optional<KeptTable> table(std::string_view schema, std::string_view name) const;
  size_t batches() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvex::test::tds::detail
