// Shared fixture of the transform tests: two scripted TDS servers (source
// and target), a SQL Server connection logged in to each through db-lib,
// catalog scripting for tables and the batches each server received.
#pragma once

#include <gee.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "brevane/brevane.h"
#include "common/tarvex-gobject-private.h"
#include "tests/support/log-capture.h"
#include "tests/support/long-values.h"
#include "tests/support/tds-server.h"
#include "tests/support/texts.h"

namespace tarvex::test::transform {

namespace tds = tarvex::test::tds;
using Connection = TarvexBrevaneSupportsDatabaseSQLServerConnection;
using IConnection = TarvexBrevaneContractsDatabaseIConnection;

// One catalog column: name, server type, max_length, precision, scale,
// nullable.
struct CatalogColumn {
  std::string name, type;
  int max_length = 4, precision = 10, scale = 0;
  bool nullable = false;
};

// Rows of a scripted answer to a query of columns, each given the
// `prefix` cells first.
struct FactRows {
  tds::Rule* rule;
  std::vector<std::string> prefix;
  FactRows& row(tds::Row cells);
};

class TransformTest : public LogCaptureTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  IConnection* source() const { return reinterpret_cast<IConnection*>(source_connection_.get()); }
  IConnection* target() const { return reinterpret_cast<IConnection*>(target_connection_.get()); }

  // The catalog of one table on `server`: its columns, primary key, and
  // foreign keys (local column, referenced table, referenced column).
  // Scripted on the source, the primary key is also the key of the
  // target's table of that name (target_relations()).
  struct ForeignKey {
    std::string name, column, refer_table, refer_column;
  };
  void script_table(tds::Server& server, const std::string& schema, const std::string& table,
                    const std::vector<CatalogColumn>& columns, const std::vector<std::string>& keys,
                    const std::vector<ForeignKey>& foreigns = {});
  // The schema listing: tables ("U") and views ("V").
  void script_schema(tds::Server& server, const std::string& schema,
                     const std::vector<std::pair<std::string, std::string>> objects);

  // Adds rows (as below) to the target's answer to the query of the
  // relations of any run, which holds the primary keys script_table gives
  // the source's tables and what a test adds: each call scripts the
  // answer anew with every row so far, so it wins over earlier rules.
  void add_target_relations(const std::vector<tds::Row>& rows);
  // The answer of `server` to the one query of the relations of a run
  // that names dbo.`table` (empty: any run; foreign keys to its tables, their
  // unique keys), to add rows to; rows of one key stand together, in
  // column order. Kept tables answer that query from their declarations.
  tds::Rule& script_relations(tds::Server& server, const std::string& table);
  // A row of it for column `ordinal` (from 1) of a foreign key of
  // schema.`table`, referring to dbo.`referenced`; `on_delete` as the
  // catalog codes it: 0 NO ACTION, 1 CASCADE, 2 SET NULL, 3 SET DEFAULT.
  static tds::Row foreign_key_row(const std::string& name, const std::string& table,
                                  const std::string& column, int ordinal,
                                  const std::string& referenced,
                                  const std::string& referenced_column, int on_delete = 0,
                                  bool disabled = false, const std::string& schema = "dbo");
  // A row of it for column `ordinal` of a primary or unique key of
  // dbo.`table`.
  static tds::Row unique_key_row(const std::string& name, const std::string& table,
                                 const std::string& column, int ordinal, bool primary,
                                 bool nullable = false);

  // The target's answer to the dialect's query of the columns of
  // dbo.`table` (name, is_identity, is_computed, system_type_id), to add
  // rows to: {"id", "1", "0", "56"} is an int identity column. With
  // `typed`, each row also gives the type's name and scale:
  // {"at", "0", "0", "42", "datetime2", "3"}. With `of_run`, the answer
  // to the transfer's one read of the columns of all its tables, each row
  // naming dbo.`table` (the rule answers any run: the last one scripted
  // wins).
  FactRows script_column_facts(tds::Server& server, const std::string& table, bool typed = false,
                               bool of_run = false);
  // The same with the types: each of `columns` by its type's name and
  // scale, neither identity nor computed.
  void script_typed_column_facts(tds::Server& server, const std::string& table,
                                 const std::vector<CatalogColumn>& columns, bool of_run = false);

  // A table dbo.`table` holding long values: an int key "id" and a nullable
  // column of each long value's type, in their order, named by name(). Its
  // catalog on `server`, and the target's column facts.
  void script_long_table(tds::Server& server, const std::string& table);
  void script_long_column_facts(tds::Server& server, const std::string& table, bool of_run = false);
  // The rows' result columns, as a read of the table gives them.
  static std::vector<tds::Column> long_result();

  GRef<GeeMap> options(const std::vector<std::pair<std::string, std::string>>& entries);
  // A data sync of the dbo tables `tables` of database "shop" on both
  // sides, from source() to target(), initialized (an error fails the
  // test); `cont`: the continue flag.
  GRef<TarvexBrevaneTransformUserdataSynchronizer> make_data_sync(
      const std::vector<std::string>& tables, bool cont = false);

  // Runs `handle` on a worker thread while this thread reads the progress
  // record; returns the record at the end. `seen` gets every snapshot.
  GRef<GObject> run_handle(gpointer transform, std::vector<gint64>* processed_seen = nullptr);

  // Runs `sql` on the target connection, as the host would (nothing for
  // an empty text); an error fails the test.
  void host(const std::string& sql);
  // The target session's options as the provider's set-up leaves them,
  // whatever the host set since, and XACT_ABORT off.
  void reset_session();
  // Runs `transform` while the host has a transaction open on the target
  // (or its session opens them implicitly): it must be refused as one
  // failed step that says so (`why`) and names `flow`, with nothing but
  // the read of the session sent to the target and nothing to the source,
  // the host's transaction and options left as they were.
  void expect_refused_in_transaction(gpointer transform, const std::string& flow,
                                     const std::string& why = "transaction is open");
  // The host closes the target connection; the server has seen it end
  // (and rolled back what the session left open).
  void host_disconnects();
  // Runs `transform`, which must end as one failed step whose line holds
  // each of `says`, with nothing but the read of the session sent to the
  // target and nothing to the source.
  void expect_stopped_after_the_read(gpointer transform, const std::vector<std::string>& says);
  // Runs `transform`, which must end as one failed step whose line holds
  // each of `says`.
  void expect_one_failed_step(gpointer transform, const std::vector<std::string>& says);
  // For `transform`, whose options lack a key it cannot work without:
  // initialize() fails with an error holding each of `says` (the key's
  // name first), and handle() ends as one failed step whose line holds
  // them, with nothing sent to either server by either call.
  void expect_refused_unsent(gpointer transform, const std::vector<std::string>& says);

  std::vector<std::string> received(tds::Server& server, size_t from = 0) const;
  // Whether a batch the target received reads nothing but the counts of
  // its own statements: one that writes (or switches identity).
  static bool reads_nothing(const std::string& batch);
  // The batches the target received since the mark that hold `needle`,
  // joined.
  std::string received_with(const std::string& needle);
  // Runs `transform` (as run_handle), which must fail nowhere; then
  // received_with(needle).
  std::string run_without_failure(gpointer transform, const std::string& needle);
  // Drops the step warnings the transform writes to the platform log.
  void drop_transform_logs();

  tds::Server source_server_, target_server_;
  std::vector<tds::Row> target_relation_rows_;
  GRef<Connection> source_connection_, target_connection_;
  size_t target_mark_ = 0, source_mark_ = 0;
};

std::vector<std::string> messages_of(TarvexBrevaneContractsThreadProgress* progress);

}  // namespace tarvex::test::transform
