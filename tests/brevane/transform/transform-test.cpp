/*
 * Provides a fixture for transform tests: two scripted fake TDS servers, a source and a target,
 * each with an open connection, plus helpers that register pattern rules answering catalog queries
 * with canned rows. SetUp starts shared services once, installs fallback rules and the "shop"
 * database script, starts both servers, connects, and records how many batches each server has
 * seen so far. Tests then script tables, build a transform, and run it with run_handle, which
 * polls progress snapshots while a worker thread runs the transform. Afterwards they inspect the
 * batches the target received after the recorded mark. TearDown releases the connections while the
 * servers still run, stops the servers, then discards the transform's debug logs.
 */
#include "tests/brevane/transform/transform-test.h"

#include <atomic>
#include <map>
#include <thread>

namespace tarvex::test::transform {

namespace {
// Evaluated during static initialization of this translation unit, so the private FreeTDS
// configuration is chosen before any test connects; the comma expression only supplies a bool to
// store.
const bool private_conf = (tds::use_private_freetds_conf(), true);

void start_services() {
  // A function-local static initializes once per process, and that initialization is thread-safe,
  // so later SetUp calls never register the log manager or start the logging service a second
  // time.
  static const bool started = [] {
    tarvex_brevane_foundation_services_initialize();
    auto manager = adoptGRef(G_OBJECT(tarvex_brevane_supports_log_log_manager_new()));
    tarvex_brevane_foundation_services_register_instance(
        TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER, manager.get());
    // Log output goes to a uniquely named temporary directory built from the XXXXXX template.
    GUniqueStr folder(g_dir_make_tmp("transform-test-XXXXXX", nullptr));
    tarvex_brevane_foundation_logging_service_initialize(
        "main", TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_PLAIN, folder.get(), 1 << 20);
    return true;
  }();
  (void)started;
}

GRef<Connection> open_on(tds::Server& server) {
  // Registered before the open because opening asks for the product version; the sql_variant cell
  // is given in the server's type:value form.
  server.on_pattern("SERVERPROPERTY\\('ProductVersion'\\)")
      .result({{"version", "sql_variant", true}})
      .row({"nvarchar(128):16.0.1000.6"});
  auto connection = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
  auto description = adoptGRef(tarvex_providers_contracts_server_new());
  tarvex_providers_contracts_server_set_host(description.get(), "127.0.0.1");
  tarvex_providers_contracts_server_set_port(description.get(), server.port());
  tarvex_providers_contracts_server_set_username(description.get(), "sa");
  tarvex_providers_contracts_server_set_password(description.get(), "secret");
  tarvex_providers_contracts_server_set_initial(description.get(), "master");
  GError* error = nullptr;
  tarvex_brevane_contracts_database_iconnection_open(
      reinterpret_cast<IConnection*>(connection.get()), description.get(), nullptr, &error);
  // When error is null the streamed text is an empty string, so error->message is never read.
  EXPECT_EQ(error, nullptr) << (error ? error->message : "");
  g_clear_error(&error);
  return connection;
}

// Catalog names are embedded in regex patterns and must match literally. With length -1 the input
// is read up to its NUL, so "a.b" becomes "a\.b".
std::string escape_regex(const std::string& text) {
  GUniqueStr escaped(g_regex_escape_string(text.c_str(), -1));
  return escaped.get();
}
}  // namespace

// Copies the progress message queue from head to tail, so the order is the order in which messages
// were queued; an empty queue gives an empty vector.
std::vector<std::string> messages_of(TarvexBrevaneContractsThreadProgress* progress) {
  std::vector<std::string> out;
  for (GList* l = progress->messages->head; l; l = l->next)
    out.push_back(static_cast<char*>(l->data));
  return out;
}

void TransformTest::SetUp() {
  LogCaptureTest::SetUp();
  start_services();
  // Anything the catalog is asked beyond the script is empty; the target
  // accepts every statement unless a test says otherwise.
  source_server_.on_pattern("(?s).").result({{"x", "int", true}});
  target_server_.on_pattern("(?s).").result({{"x", "int", true}});
  // The source database "shop" with the one schema dbo.
  source_server_.on_pattern("FROM sys\\.databases d LEFT JOIN.*d\\.name=N'shop'")
      .result({{"state", "nvarchar(60)", true}})
      .row({"ONLINE"});
  // The schema lookup by SCHEMA_ID returns dbo with owner dbo and a NULL character set.
  source_server_.on_pattern("INFORMATION_SCHEMA\\.SCHEMATA WHERE SCHEMA_ID")
      .result({{"SCHEMA_NAME", "sysname"},
               {"SCHEMA_OWNER", "sysname", true},
               {"DEFAULT_CHARACTER_SET_NAME", "sysname", true}})
      .row({"dbo", "dbo", std::nullopt});
  // Both servers start after the base rules are in place and before open_on, which needs their
  // ports and sends the version probe.
  source_server_.start();
  target_server_.start();
  source_connection_ = open_on(source_server_);
  target_connection_ = open_on(target_server_);
  drop_quiet_logs();
  // These marks count batches sent while connecting; received() from them yields only what the
  // test's own code sent afterwards.
  source_mark_ = source_server_.batch_texts().size();
  target_mark_ = target_server_.batch_texts().size();
}

void TransformTest::TearDown() {
  source_connection_ = nullptr;
  target_connection_ = nullptr;
  source_server_.stop();
  target_server_.stop();
  // Both drops run before LogCaptureTest::TearDown, so those records are already taken when it
  // runs.
  drop_transform_logs();
  drop_quiet_logs();
  LogCaptureTest::TearDown();
}

// Takes each DEBUG record that starts with "transfer:" (rfind at 0 is a prefix test) or contains
// "provider:" or "reader:" anywhere. "x reader: y" is taken; "a transfer: b" is not. Other levels
// are left alone.
void TransformTest::drop_transform_logs() {
  for (const auto& record : captured_logs()) {
    if (record.level != G_LOG_LEVEL_DEBUG) continue;
    if (record.message.rfind("transfer:", 0) == 0 ||
        record.message.find("provider:") != std::string::npos ||
        record.message.find("reader:") != std::string::npos)
      take_log(G_LOG_LEVEL_DEBUG, record.message);
  }
}

// Registers two rules keyed on the schema as an escaped N'…' literal: schema metadata with owner
// dbo, and an object listing for types U, V, IT and S with one row per (name, type) pair in vector
// order. Empty objects yields a result set with no rows.
void TransformTest::script_schema(tds::Server& server, const std::string& schema,
                                  const std::vector<std::pair<std::string, std::string>> objects) {
  const std::string lit = "N'" + escape_regex(schema) + "'";
  server.on_pattern("INFORMATION_SCHEMA\\.SCHEMATA.*" + lit)
      .result({{"SCHEMA_OWNER", "sysname", true}, {"DEFAULT_CHARACTER_SET_NAME", "sysname", true}})
      .row({"dbo", std::nullopt});
  auto& listing = server.on_pattern("type in \\('U', 'V', 'IT', 'S'\\).*" + lit)
                      .result({{"name", "sysname"}, {"type", "char(2)"}});
  for (const auto& [name, type] : objects) listing.row({name, type});
}

// Prepends prefix to every row so the run-wide query, which has leading schema and table columns,
// takes the same per-column cells as the single-table one. With prefix {"dbo","orders"}, the cells
// {"id","0","0","56"} become {"dbo","orders","id","0","0","56"}; an empty prefix leaves the row
// unchanged.
FactRows& FactRows::row(tds::Row cells) {
  cells.insert(cells.begin(), prefix.begin(), prefix.end());
  rule->row(cells);
  return *this;
}

// Columns are name, is_identity, is_computed and system_type_id, followed by type_name and scale
// when typed. Without of_run the pattern matches the OBJECT_ID lookup for dbo.[table] and the
// prefix is empty; with of_run it matches the IN (...) form covering several tables.
FactRows TransformTest::script_column_facts(tds::Server& server, const std::string& table,
                                            bool typed, bool of_run) {
  std::vector<tds::Column> columns = {{"name", "sysname"},
                                      {"is_identity", "bit"},
                                      {"is_computed", "bit"},
                                      {"system_type_id", "tinyint"}};
  if (typed) {
    columns.push_back({"type_name", "sysname", true});
    columns.push_back({"scale", "tinyint"});
  }
  if (!of_run)
    return {&server
                 .on_pattern("FROM sys\\.columns c WHERE c\\.object_id = "
                             "OBJECT_ID\\(N'\\[dbo\\]\\.\\[" +
                             table + "\\]'\\)")
                 .result(columns),
            {}};
  // Inserted at the front so the column order matches the {"dbo", table} prefix that FactRows
  // prepends.
  columns.insert(columns.begin(), {{"table_schema", "sysname"}, {"table_name", "sysname"}});
  return {&server.on_pattern("FROM sys\\.columns c WHERE c\\.object_id IN \\(").result(columns),
          {"dbo", table}};
}

namespace {
// Defines fourteen columns shared by add_target_relations and script_relations; foreign_key_row
// and unique_key_row each build rows of exactly this width and order.
std::vector<tds::Column> relations_columns() {
  return {{"kind", "nvarchar(1)"},
          {"name", "sysname"},
          {"table_schema", "sysname", true},
          {"table_name", "sysname", true},
          {"column_name", "sysname"},
          {"ordinal", "int"},
          {"referenced_schema", "sysname", true},
          {"referenced_table", "sysname", true},
          {"referenced_column", "sysname", true},
          {"on_delete", "tinyint", true},
          {"on_update", "tinyint", true},
          {"is_disabled", "bit"},
          {"is_primary_key", "bit"},
          {"is_nullable", "bit"}};
}
}  // namespace

// Rows accumulate across calls, and the foreign_keys pattern is registered again with the whole
// list. After calls adding 1 row and then 2 rows, the second rule carries all 3.
void TransformTest::add_target_relations(const std::vector<tds::Row>& rows) {
  target_relation_rows_.insert(target_relation_rows_.end(), rows.begin(), rows.end());
  target_server_.on_pattern("FROM sys\\.foreign_keys fk")
      .result(relations_columns())
      .rows(target_relation_rows_);
}

// An empty table name matches any foreign_keys query; otherwise the query must name OBJECT_ID of
// dbo.[table] with the name escaped. The rule is returned without rows so the caller can add them.
tds::Rule& TransformTest::script_relations(tds::Server& server, const std::string& table) {
  return server
      .on_pattern(table.empty() ? std::string("FROM sys\\.foreign_keys fk")
                                : "FROM sys\\.foreign_keys fk.*OBJECT_ID\\(N'\\[dbo\\]\\.\\[" +
                                      escape_regex(table) + "\\]'\\)")
      .result(relations_columns());
}

// Builds kind "F" with the referenced schema fixed to dbo, on_update "0" and both key flags "0".
// ordinal 2 and on_delete 1 become the text cells "2" and "1".
tds::Row TransformTest::foreign_key_row(const std::string& name, const std::string& table,
                                        const std::string& column, int ordinal,
                                        const std::string& referenced,
                                        const std::string& referenced_column, int on_delete,
                                        bool disabled, const std::string& schema) {
  return {"F",
          name,
          schema,
          table,
          column,
          std::to_string(ordinal),
          "dbo",
          referenced,
          referenced_column,
          std::to_string(on_delete),
          "0",
          disabled ? "1" : "0",
          "0",
          "0"};
}

// Builds kind "K" with schema dbo, NULL reference and action cells, and is_disabled "0"; only the
// primary and nullable flags vary.
tds::Row TransformTest::unique_key_row(const std::string& name, const std::string& table,
                                       const std::string& column, int ordinal, bool primary,
                                       bool nullable) {
  return {"K",
          name,
          "dbo",
          table,
          column,
          std::to_string(ordinal),
          std::nullopt,
          std::nullopt,
          std::nullopt,
          std::nullopt,
          std::nullopt,
          "0",
          primary ? "1" : "0",
          nullable ? "1" : "0"};
}

// Each column's type is looked up in the fixed table; at() throws std::out_of_range for a type
// missing from it. A row is name, not identity, not computed, type id, type name, scale.
void TransformTest::script_typed_column_facts(tds::Server& server, const std::string& table,
                                              const std::vector<CatalogColumn>& columns,
                                              bool of_run) {
  static const std::map<std::string, std::string> type_ids = {
      {"int", "56"},       {"date", "40"},           {"time", "41"},
      {"datetime2", "42"}, {"datetimeoffset", "43"}, {"smalldatetime", "58"},
      {"datetime", "61"},  {"nvarchar", "231"}};
  auto rule = script_column_facts(server, table, true, of_run);
  for (const CatalogColumn& c : columns)
    rule.row({c.name, "0", "0", type_ids.at(c.type), c.type, std::to_string(c.scale)});
}

void TransformTest::script_table(tds::Server& server, const std::string& schema,
                                 const std::string& table,
                                 const std::vector<CatalogColumn>& columns,
                                 const std::vector<std::string>& keys,
                                 const std::vector<ForeignKey>& foreigns) {
  // Shared by the column and primary-key rules; \w+ lets any table alias in
  // OBJECT_NAME(alias.object_id) match.
  const std::string where = "N'" + escape_regex(schema) +
                            "' AND OBJECT_NAME\\(\\w+\\.object_id\\) = N'" + escape_regex(table) +
                            "'";
  auto& rows = server.on_pattern("FROM sys\\.all_columns ac.*" + where)
                   .result({{"column_id", "int"},
                            {"name", "sysname"},
                            {"type", "sysname", true},
                            {"max_length", "smallint"},
                            {"precision", "tinyint"},
                            {"scale", "tinyint"},
                            {"is_nullable", "bit", true},
                            {"definition", "nvarchar(max)", true},
                            {"collation_name", "sysname", true},
                            {"comment", "nvarchar(max)", true}});
  // column_id counts from 1 in vector order; definition, collation and comment are always NULL.
  int id = 1;
  for (const auto& c : columns)
    rows.row({std::to_string(id++), c.name, c.type, std::to_string(c.max_length),
              std::to_string(c.precision), std::to_string(c.scale), c.nullable ? "1" : "0",
              std::nullopt, std::nullopt, std::nullopt});
  auto& primary = server.on_pattern(where + ".*ix\\.is_primary_key = 1")
                      .result({{"name", "sysname", true},
                               {"column_id", "int"},
                               {"column_name", "sysname", true},
                               {"key_ordinal", "tinyint"}});
  // The comma operator bumps ordinal after each row, so column_id and key_ordinal both take the
  // key's position. keys {"a","b"} give (PK_t,1,a,1) and (PK_t,2,b,2).
  int ordinal = 1;
  for (const auto& k : keys)
    primary.row({"PK_" + table, std::to_string(ordinal), k, std::to_string(ordinal)}), ++ordinal;
  // Only when scripting the source is the primary key also added to the target's relation list, as
  // primary K rows numbered from 1.
  if (&server == &source_server_ && !keys.empty()) {
    std::vector<tds::Row> declared;
    for (size_t k = 0; k < keys.size(); ++k)
      declared.push_back(unique_key_row("PK_" + table, table, keys[k], int(k) + 1, true));
    add_target_relations(declared);
  }
  // The foreign-key rule is registered only for a non-empty list. Each row is NO_ACTION on delete
  // and update, enabled, and refers to the table's own schema.
  if (!foreigns.empty()) {
    auto& fks =
        server
            .on_pattern(
                "FROM sys\\.foreign_key_columns fc.*OBJECT_NAME\\(fc\\.parent_object_id\\)=N'" +
                escape_regex(table) + "'")
            .result({{"name", "sysname", true},
                     {"type_desc", "nvarchar(60)", true},
                     {"delete_referential_action_desc", "nvarchar(60)", true},
                     {"update_referential_action_desc", "nvarchar(60)", true},
                     {"is_disabled", "bit", true},
                     {"comment", "nvarchar(max)", true},
                     {"local_column", "sysname", true},
                     {"refer_schema", "sysname", true},
                     {"refer_table", "sysname", true},
                     {"refer_column", "sysname", true}});
    for (const auto& f : foreigns)
      fks.row({f.name, "FOREIGN_KEY_CONSTRAINT", "NO_ACTION", "NO_ACTION", "0", std::nullopt,
               f.column, schema, f.refer_table, f.refer_column});
  }
}

namespace {
// The catalog's name, max_length and system_type_id of each long type.
struct LongType {
  const char* name;
  int max_length;
  const char* type_id;
};
// at() throws std::out_of_range for any type not listed here.
LongType long_type(const std::string& type) {
  static const std::map<std::string, LongType> types = {
      {"nvarchar(max)", {"nvarchar", -1, "231"}},
      {"varchar(max)", {"varchar", -1, "167"}},
      {"varbinary(max)", {"varbinary", -1, "165"}},
      {"xml", {"xml", -1, "241"}},
      {"ntext", {"ntext", 16, "99"}},
      {"text", {"text", 16, "35"}},
      {"image", {"image", 16, "34"}}};
  return types.at(type);
}
}  // namespace

// Lays out an int key id followed by one nullable column per long value, using the catalog type
// name and max_length with precision and scale 0, and registers it through script_table with
// primary key id.
void TransformTest::script_long_table(tds::Server& server, const std::string& table) {
  std::vector<CatalogColumn> columns = {{"id", "int"}};
  for (const LongValue& v : long_values())
    columns.push_back({v.name(), long_type(v.type).name, long_type(v.type).max_length, 0, 0, true});
  script_table(server, "dbo", table, columns, {"id"});
}

void TransformTest::script_long_column_facts(tds::Server& server, const std::string& table,
                                             bool of_run) {
  auto facts = script_column_facts(server, table, false, of_run);
  // "56" is the same id the int entry of the typed table uses, so id reads as int in both kinds of
  // fact.
  facts.row({"id", "0", "0", "56"});
  for (const LongValue& v : long_values())
    facts.row({v.name(), "0", "0", long_type(v.type).type_id});
}

// Builds the result-set shape for reading the long table: id, then each long value under its
// declared type, nullable.
std::vector<tds::Column> TransformTest::long_result() {
  std::vector<tds::Column> columns = {{"id", "int"}};
  for (const LongValue& v : long_values()) columns.push_back({v.name(), v.type, true});
  return columns;
}

// Keys and values are duplicated with g_strdup on insert and freed with g_free. gee_map_set
// replaces, so for a repeated key the later entry wins.
GRef<GeeMap> TransformTest::options(
    const std::vector<std::pair<std::string, std::string>>& entries) {
  auto map = GRef<GeeMap>::adopt(GEE_MAP(gee_hash_map_new(
      G_TYPE_STRING, (GBoxedCopyFunc)g_strdup, g_free, G_TYPE_STRING, (GBoxedCopyFunc)g_strdup,
      g_free, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)));
  for (const auto& [k, v] : entries) gee_map_set(map.get(), k.c_str(), v.c_str());
  return map;
}

// Gives the transform a fresh progress record, runs handle on a worker thread, and polls snapshots
// every 200 µs, checking processed == succeeded + failed in each one and optionally recording
// processed. After the join, the record is attached to a plain GObject under "progress" with unref
// as its destroy function, so it lives as long as the holder.
GRef<GObject> TransformTest::run_handle(gpointer transform, std::vector<gint64>* processed_seen) {
  auto* itransform = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transform);
  auto progress = tarvex_brevane_contracts_thread_progress_new();
  tarvex_brevane_transform_itransform_set_progress(itransform, progress);
  // Atomic because the worker writes it while the polling loop reads it.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    tarvex_brevane_transform_itransform_handle(itransform);
    done = true;
  });
  // The host's side: a consistent copy under the transform's lock.
  while (!done) {
    auto* copy = tarvex_brevane_transform_itransform_snapshot_progress(itransform, FALSE);
    if (copy) {
      EXPECT_EQ(copy->processed, copy->succeeded + copy->failed);
      if (processed_seen) processed_seen->push_back(copy->processed);
      tarvex_brevane_contracts_thread_progress_unref(copy);
    }
    g_usleep(200);
  }
  // The lambda captures locals by reference, so the thread must be joined before they go out of
  // scope.
  worker.join();
  // The record is handed back as a plain object holder for the caller.
  auto holder = adoptGRef(G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr)));
  g_object_set_data_full(holder.get(), "progress", progress,
                         tarvex_brevane_contracts_thread_progress_unref);
  return holder;
}

// Records a non-fatal failure listing the messages if any item failed, then returns the target
// batches containing needle.
std::string TransformTest::run_without_failure(gpointer transform, const std::string& needle) {
  auto holder = run_handle(transform);
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  return received_with(needle);
}

// Joins the matching batches with no separator and returns an empty string when none match.
// Counting from target_mark_ covers every batch since connecting, across runs.
std::string TransformTest::received_with(const std::string& needle) {
  std::string sent;
  for (const auto& batch : received(target_server_, target_mark_))
    if (batch.find(needle) != std::string::npos) sent += batch;
  return sent;
}

GRef<TarvexBrevaneTransformUserdataSynchronizer> TransformTest::make_data_sync(
    const std::vector<std::string>& tables, bool cont) {
  std::vector<std::pair<std::string, std::string>> entries;
  // Source and target both point at database shop and schema dbo; each table becomes an
  // OPTION|table|<name> key with an empty value.
  for (const char* side : {"SOURCE", "TARGET"}) {
    entries.push_back({std::string("OPTION|") + side + "|DATABASE", "shop"});
    entries.push_back({std::string("OPTION|") + side + "|SCHEMA", "dbo"});
  }
  for (const auto& table : tables) entries.push_back({"OPTION|table|" + table, ""});
  if (cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
  auto sync = adoptGRef(tarvex_brevane_transform_userdata_synchronizer_new(options(entries).get()));
  auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get());
  tarvex_brevane_transform_itransform_set_server_source(it, source());
  tarvex_brevane_transform_itransform_set_server_target(it, target());
  GError* error = nullptr;
  tarvex_brevane_transform_itransform_initialize(it, &error);
  // gtest evaluates the streamed message only when the expectation fails, so error->message is
  // read only when error is set.
  EXPECT_EQ(error, nullptr) << error->message;
  g_clear_error(&error);
  return sync;
}

// Runs sql on the target connection as the host would; an empty string sends nothing.
void TransformTest::host(const std::string& sql) {
  if (sql.empty()) return;
  GError* error = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(target(), sql.c_str(), 0, &error);
  EXPECT_EQ(error, nullptr) << sql << ": " << error->message;
  g_clear_error(&error);
}

// Puts the listed SET options of the target session into a known state.
void TransformTest::reset_session() {
  host(
      "SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
      "QUOTED_IDENTIFIER ON; SET ANSI_NULL_DFLT_ON ON; SET NUMERIC_ROUNDABORT OFF; "
      "SET XACT_ABORT OFF;");
}

// Waits until the fake server sees the connections end, so later checks see the closed session.
void TransformTest::host_disconnects() {
  GError* error = nullptr;
  tarvex_brevane_contracts_database_iconnection_close(target(), &error);
  EXPECT_EQ(error, nullptr) << error->message;
  g_clear_error(&error);
  target_server_.wait_connections_ended();
}

// Marks are taken here, so only this run's batches count. Expects one finished, failed item,
// exactly one message containing every needle, a single target batch reading @@TRANCOUNT, and
// nothing sent to the source.
void TransformTest::expect_stopped_after_the_read(gpointer transform,
                                                  const std::vector<std::string>& says) {
  const size_t target_mark = target_server_.batch_texts().size();
  const size_t source_mark = source_server_.batch_texts().size();
  auto holder = run_handle(transform);
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->failed, 1);
  EXPECT_EQ(progress->succeeded, 0);
  const auto lines = messages_of(progress);
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  for (const auto& needle : says) EXPECT_NE(lines[0].find(needle), std::string::npos) << lines[0];
  // The read of the session alone.
  const auto sent = received(target_server_, target_mark);
  ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(sent);
  EXPECT_NE(sent[0].find("@@TRANCOUNT"), std::string::npos) << sent[0];
  EXPECT_TRUE(received(source_server_, source_mark).empty());
}

// Requires an open or implicit transaction on the last session, then checks that the run changed
// neither the transaction count nor the session options.
void TransformTest::expect_refused_in_transaction(gpointer transform, const std::string& flow,
                                                  const std::string& why) {
  const auto before = target_server_.last_session();
  ASSERT_TRUE(before.trancount > 0 || before.implicit_transactions);
  expect_stopped_after_the_read(transform, {why, flow});
  const auto after = target_server_.last_session();
  EXPECT_EQ(after.trancount, before.trancount);
  EXPECT_EQ(after.options(), before.options());
}

// True when every "SELECT" starts "SELECT @@ROWCOUNT", and also when there is none; the match is
// case-sensitive. "UPDATE t ...; SELECT @@ROWCOUNT" gives true, and "SELECT @@ROWCOUNT; SELECT x"
// gives false.
bool TransformTest::reads_nothing(const std::string& batch) {
  static const std::string counted = "SELECT @@ROWCOUNT";
  for (size_t at = batch.find("SELECT"); at != std::string::npos; at = batch.find("SELECT", at + 1))
    if (batch.compare(at, counted.size(), counted) != 0) return false;
  return true;
}

std::vector<std::string> TransformTest::received(tds::Server& server, size_t from) const {
  auto all = server.batch_texts();
  // from is clamped to the size, so a mark beyond the current count yields an empty vector rather
  // than an out-of-range iterator.
  return std::vector<std::string>(all.begin() + std::min(from, all.size()), all.end());
}

}  // namespace tarvex::test::transform
