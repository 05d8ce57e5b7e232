#include "brevane/transform/transfer.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brevane/contracts/host-session-private.h"
#include "brevane/contracts/iadaptable.h"
#include "brevane/contracts/ibuildable.h"
#include "brevane/contracts/istatement.h"
#include "brevane/contracts/statement-dialect-private.h"
#include "brevane/model/constraints/meta_check.h"
#include "brevane/model/constraints/meta_foreign_key.h"
#include "brevane/model/meta_column.h"
#include "brevane/model/meta_database.h"
#include "brevane/model/meta_index.h"
#include "brevane/model/meta_table.h"
#include "brevane/model/meta_trigger.h"
#include "brevane/model/meta_view.h"
#include "brevane/sql/insert-halves-private.h"
#include "brevane/sql/sql-text-private.h"
#include "brevane/transform/relations-private.h"
#include "brevane/transform/transform-private.h"
#include "common/tarvex-check-private.h"
#include "common/tarvex-text-private.h"
#include "providers/contracts/row_model.h"
#include "providers/contracts/server.h"
#include "providers/contracts/table_model.h"

using tarvex::GRef;
using tarvex::GUniqueStr;
using tarvex::text::same_name;
using namespace tarvex::transform;
namespace sql = tarvex::sql;

using MetaObject = TarvexBrevaneMetaModelMetaObject;
using MetaDatabase = TarvexBrevaneMetaModelMetaDatabase;
using MetaSchema = TarvexBrevaneMetaModelMetaSchema;
using MetaTable = TarvexBrevaneMetaModelMetaTable;
using MetaColumn = TarvexBrevaneMetaModelMetaColumn;
using MetaView = TarvexBrevaneMetaModelMetaView;
using Self = TarvexBrevaneTransformTransfer;

namespace {

// What the data phase needs of one selected table, taken before the
// structure is renamed: every key is formed from the source's names.
struct Column {
  std::string source;
  std::string target;
  std::string raw_type;
  sql::ColumnType target_type;  // as the target's catalog tells, for the literals
  bool identity = false;        // as the source's catalog tells
};

struct TablePlan {
  std::string database, schema, table;  // source
  std::string target_schema, target_table;
  std::vector<Column> columns;
  std::vector<std::string> keys;  // source key columns, in key order
  bool identity = false;
  gint64 page = 1000;
  std::vector<std::string> filters;
  std::vector<std::string> references;  // source tables it refers to (same schema)
  // The target's keys from the table to itself: the positions among
  // `columns` of the referenced and of the referring columns.
  struct SelfLink {
    std::vector<size_t> known, refers;
  };
  std::vector<SelfLink> self_links;
};

// The savepoint of the rows sent again inside the run's transaction.
constexpr const char* kSavepoint = "tarvex_transfer";

// Up to this many selected tables and views are filled one by one; more
// cost fewer round trips as the deep fill of their schema.
constexpr size_t kFilledOneByOne = 2;

std::string str(const char* text) {
  return text ? text : "";
}
MetaObject* meta(gpointer p) {
  return reinterpret_cast<MetaObject*>(p);
}
// The answers of the connection's dialect (static: they outlive the
// statement asked).
const tarvex::contracts::StatementDialect& dialect_of(
    TarvexBrevaneContractsDatabaseIConnection* connection) {
  auto statement = GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(connection));
  return tarvex::contracts::statement_dialect(statement.get());
}

GRef<TarvexBrevaneContractsDatabaseIStatement> statement_of(
    TarvexBrevaneContractsDatabaseIConnection* connection) {
  return GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(connection));
}

void remove_at(GeeArrayList* list, gint i) {
  gpointer item = gee_abstract_list_remove_at(GEE_ABSTRACT_LIST(list), i);
  if (item) g_object_unref(item);
}

// A BATCH value: decimal, 0x hexadecimal or 0 octal.
gint64 parse_count(const std::string& text) {
  std::string t = trim(text);
  if (t.empty()) return 0;
  bool negative = t[0] == '-';
  if (negative || t[0] == '+') t.erase(0, 1);
  int base = 10;
  if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.erase(0, 2);
  } else if (t.size() > 1 && t[0] == '0') {
    base = 8;
  }
  gchar* end = nullptr;
  gint64 value = g_ascii_strtoll(t.c_str(), &end, base);
  if (!end || *end || t.empty()) return 0;
  return negative ? -value : value;
}

// FIELDS pairs "source=target" separated by ";", compared exactly.
std::vector<std::pair<std::string, std::string>> field_pairs(const std::string& fields) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& piece : tarvex::text::split(fields, ";")) {
    std::string p = trim(piece);
    if (p.empty()) continue;
    size_t eq = p.find('=');
    std::string left = trim(p.substr(0, eq));
    std::string right = eq == std::string::npos ? left : trim(p.substr(eq + 1));
    if (right.empty()) right = left;
    out.emplace_back(left, right);
  }
  return out;
}

// Columns the server fills itself.
bool server_filled(MetaColumn* column) {
  const std::string type =
      ascii_upper(str(tarvex_brevane_meta_model_meta_column_get_raw_type(column)));
  if (type == "TIMESTAMP" || type == "ROWVERSION") return true;
  if (tarvex_brevane_meta_model_meta_column_get_is_virtual(column)) return true;
  return !str(tarvex_brevane_meta_model_meta_column_get_expression(column)).empty();
}

bool has_identity(MetaColumn* column) {
  return !str(tarvex_brevane_meta_model_meta_column_get_identity(column)).empty() ||
         tarvex_brevane_meta_model_meta_column_get_auto_increment(column);
}

// Gives a table and everything in it another schema name.
void move_to_schema(MetaTable* table, const std::string& schema) {
  tarvex_brevane_meta_model_meta_object_set_schema(meta(table), schema.c_str());
  for (GeeArrayList* list : {tarvex_brevane_meta_model_meta_table_get_columns(table),
                             tarvex_brevane_meta_model_meta_table_get_indexes(table),
                             tarvex_brevane_meta_model_meta_table_get_constraints(table),
                             tarvex_brevane_meta_model_meta_table_get_triggers(table)})
    for (auto& item : items_of<MetaObject>(list))
      tarvex_brevane_meta_model_meta_object_set_schema(item.get(), schema.c_str());
}

// Keeps the FIELDS columns, renamed; true when every left side was found.
void apply_fields(MetaTable* table, const std::vector<std::pair<std::string, std::string>>& pairs) {
  GeeArrayList* columns = tarvex_brevane_meta_model_meta_table_get_columns(table);
  for (gint i = size_of(columns) - 1; i >= 0; --i) {
    auto column = GRef<MetaObject>::adopt(
        static_cast<MetaObject*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(columns), i)));
    const std::string name = name_of(column.get());
    auto it =
        std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == name; });
    if (it == pairs.end()) {
      remove_at(columns, i);
    } else if (it->second != name) {
      tarvex_brevane_meta_model_meta_object_set_name(column.get(), it->second.c_str());
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------

typedef struct _TarvexBrevaneTransformTransferPrivate TarvexBrevaneTransformTransferPrivate;
struct _TarvexBrevaneTransformTransferPrivate {
  Core core;
};

static void transfer_itransform_init(TarvexBrevaneTransformITransformIface* iface);

TARVEX_DEFINE_TYPE_WITH_CODE(TarvexBrevaneTransformTransfer, tarvex_brevane_transform_transfer,
                             G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_TRANSFORM_TYPE_ITRANSFORM,
                                                   transfer_itransform_init))

// A transfer has only the shared properties, the overrides of the interface ones.
enum { N_PROPERTIES = N_CORE_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];

static Core& core_of(gpointer self) {
  return tarvex_brevane_transform_transfer_get_private(self)->core;
}

static void transfer_set_property(GObject* object, guint id, const GValue* value,
                                  GParamSpec* pspec) {
  if (!core_of(object).set_property(object, id, value, properties))
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

static void transfer_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  if (!core_of(object).get_property(id, value))
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

static void tarvex_brevane_transform_transfer_class_setup(
    TarvexBrevaneTransformTransferClass* klass) {
  GObjectClass* object_class = G_OBJECT_CLASS(klass);
  object_class->set_property = transfer_set_property;
  object_class->get_property = transfer_get_property;
  Core::install_properties(object_class, properties);
}

namespace {

// What a table's copy has done so far.
struct Copied {
  gint64 in = 0;      // rows that went in
  gint64 failed = 0;  // rows the target refused
};
// The text of the page of rows at `offset`, at most `limit` rows.
using PageQuery = std::function<gchar*(gint64 offset, gint limit)>;
struct Chunk;

class Run {
 public:
  Run(Self* self) : self_(self), core_(core_of(self)) {}

  void handle();

 private:
  GRef<MetaDatabase> load_meta_data(bool cont, GError** error);
  std::vector<std::string> selected_schemas() const;
  bool fill_selected(TarvexBrevaneContractsDatabaseIAdaptable* adapter, MetaSchema* schema,
                     GError** error);
  std::vector<TablePlan> do_restructure(MetaDatabase* database);
  void trim_table(MetaSchema* schema, const std::string& target_schema,
                  std::vector<TablePlan>& plans);
  void trim_view(MetaSchema* schema, const std::string& target_schema);
  bool transfer_structure(MetaDatabase* database, const std::vector<TablePlan>& plans, bool cont,
                          GError** error);
  bool transfer_user_data(std::vector<TablePlan>& plans, bool cont, GError** error);
  bool empty_tables(const std::vector<TablePlan>& plans, const std::vector<size_t>& order,
                    std::vector<bool>& going, bool cont, GError** error);
  // Copies one table; `copied` counts the rows that went in and the rows
  // the target refused.
  // `facts`: what the target's catalog tells of the table's columns.
  bool prepare_table(const TablePlan& plan,
                     const std::vector<tarvex::contracts::ColumnFacts>& facts, TablePlan* effective,
                     GError** error);
  bool transfer_table(const TablePlan& effective, Copied* copied, GError** error);
  // Reads the rows of one record set with one streamed query, written a
  // chunk at a time.
  bool stream_rows(const TablePlan& plan, const std::string& query, Copied* copied, GError** error);
  // Reads them a page at a time: the source is the target's own connection,
  // which cannot write while a streamed read holds it.
  bool page_rows(const TablePlan& plan, const PageQuery& query, Copied* copied, GError** error);
  // Writes one chunk; false when the work must stop (the error says why).
  bool copy_chunk(const TablePlan& plan, const Chunk& chunk, Copied* copied, GError** error);
  bool copy_parents_first(const TablePlan& plan, std::vector<std::vector<std::string>>& rows,
                          Copied* copied, GError** error);
  // Whether the server ended the run's transaction (one read of the
  // session); false where the read fails.
  bool transaction_ended();
  // Sets `error` to say that the server rolled back the run's transaction
  // while it wrote `where`, for the reason `why` (its message).
  void stop_at_lost_transaction(const std::string& where, const std::string& why, GError** error);
  // A step of the data counted as succeeded; a rollback of the run's
  // transaction takes the count back.
  void step_succeeded(const std::string& line);

  // Holds off the target's enabled triggers of the selected tables, and
  // enables them again.
  bool hold_triggers(const std::vector<std::pair<std::string, std::string>>& tables,
                     GError** error);
  void release_triggers();

  // Runs one text on the target, noting the session options it sets.
  bool run_target(const std::string& text, GError** error);
  // Runs a batch of rows on the target: the INSERT the writer makes and
  // the identity switch, which set no session option, so that megabytes
  // of values are not read again for one.
  bool run_rows(const std::string& text, GError** error);
  // Reads the target's session; false, reported, when the run must not
  // start: the read failed, or the host has a transaction open.
  bool check_session();
  // Gives the target's session back the options the run's batches set.
  void give_back_session();
  // Ends the run's transaction on the target, where one was begun:
  // commits it after a run that went through (`ok`), else rolls it back,
  // and says what the tables hold.
  void end_transaction(bool ok);

  Self* self_;
  Core& core_;
  bool cont_ = false;
  SessionKeeper session_;  // the target's, as the run found it
  // Without the continue flag the tables are emptied and loaded in one
  // transaction of the target, begun with the emptying: a refusal stops
  // the run and rolls it back, so that every table holds what it held.
  bool one_transaction_ = false;
  bool transaction_begun_ = false;
  // The data's steps counted as succeeded (all inside the run's
  // transaction, where one was begun).
  gint64 data_steps_ = 0;
  // The run's transaction as a session to write batches inside it.
  sql::HostSession inside_;
  // Identity switches a stopped copy may have left on, for the rollback.
  std::string switches_left_;
  // The table whose IDENTITY_INSERT the host had on, given back at the end.
  std::optional<std::pair<std::string, std::string>> identity_back_;
  std::vector<tarvex::contracts::TriggerFacts> held_;  // triggers held off
  // The rows of a self-referencing table, gathered to be sent parents first.
  std::vector<std::vector<std::string>>* held_rows_ = nullptr;
};

bool Run::run_target(const std::string& text, GError** error) {
  session_.sent(text);
  return run_rows(text, error);
}

bool Run::run_rows(const std::string& text, GError** error) {
  tarvex_brevane_contracts_database_iconnection_execute_no_query(core_.target.get(), text.c_str(),
                                                                 0, error);
  return !(error && *error);
}

// The names of the schemas the options select.
std::vector<std::string> Run::selected_schemas() const {
  std::vector<std::string> names;
  if (!core_.options) return names;
  auto keys = GRef<GeeSet>::adopt(gee_map_get_keys(core_.options.get()));
  auto it = GRef<GeeIterator>::adopt(gee_iterable_iterator(GEE_ITERABLE(keys.get())));
  const std::string head = "schema|", tail = "|MODE";
  while (gee_iterator_next(it.get())) {
    GUniqueStr key(static_cast<char*>(gee_iterator_get(it.get())));
    std::string k = key ? key.get() : "";
    if (k.size() <= head.size() + tail.size() || k.compare(0, head.size(), head) != 0 ||
        k.compare(k.size() - tail.size(), tail.size(), tail) != 0)
      continue;
    names.push_back(k.substr(head.size(), k.size() - head.size() - tail.size()));
  }
  return names;
}

// Fills what the run moves out of one selected schema. Table and view
// selections name no schema, so their count bounds what any one schema
// holds of them: a few are filled one by one, after the schema's listing;
// more, and the schema is filled deep, its catalog read once for all its
// objects, whatever they number.
bool Run::fill_selected(TarvexBrevaneContractsDatabaseIAdaptable* adapter, MetaSchema* schema,
                        GError** error) {
  size_t selections = 0;
  if (core_.options) {
    auto keys = GRef<GeeSet>::adopt(gee_map_get_keys(core_.options.get()));
    auto it = GRef<GeeIterator>::adopt(gee_iterable_iterator(GEE_ITERABLE(keys.get())));
    const std::string head = "table|", tail = "|MODE";
    while (gee_iterator_next(it.get())) {
      GUniqueStr key(static_cast<char*>(gee_iterator_get(it.get())));
      std::string k = key ? key.get() : "";
      if (k.size() > head.size() + tail.size() && k.compare(0, head.size(), head) == 0 &&
          k.compare(k.size() - tail.size(), tail.size(), tail) == 0)
        ++selections;
    }
  }
  GError* failure = nullptr;
  const bool deep = selections > kFilledOneByOne;
  tarvex_brevane_contracts_database_iadaptable_fill_meta_schema(adapter, schema, deep, deep,
                                                                &failure);
  if (!failure && !deep) {
    for (auto& table :
         items_of<MetaTable>(tarvex_brevane_meta_model_meta_schema_get_tables(schema))) {
      if (failure) break;
      if (core_.has_option(key3("table", name_of(table.get()), "MODE")))
        tarvex_brevane_contracts_database_iadaptable_fill_meta_table(adapter, table.get(), TRUE,
                                                                     &failure);
    }
    // A view turned into a table is read as a table when it is trimmed.
    for (auto& view : items_of<MetaView>(tarvex_brevane_meta_model_meta_schema_get_views(schema))) {
      if (failure) break;
      const std::string name = name_of(view.get());
      if (core_.has_option(key3("table", name, "MODE")) &&
          !core_.option_true(key3("table", name, "VIEW2TABLE")))
        tarvex_brevane_contracts_database_iadaptable_fill_meta_view(adapter, view.get(), &failure);
    }
  }
  if (!failure) return true;
  g_propagate_error(error, failure);
  return false;
}

GRef<MetaDatabase> Run::load_meta_data(bool cont, GError** error) {
  auto database = GRef<MetaDatabase>::adopt(tarvex_brevane_meta_model_meta_database_new_with_name(
      core_.option_or(key3("OPTION", "SOURCE", "DATABASE"), "").c_str()));
  auto adapter = GRef<TarvexBrevaneContractsDatabaseIAdaptable>::adopt(
      tarvex_brevane_contracts_database_iconnection_adapter(core_.source.get()));
  GError* failure = nullptr;
  if (adapter) {
    // The database itself, not its schemas: only the selected schemas are
    // filled, also where the database filler lists none of them.
    tarvex_brevane_contracts_database_iadaptable_fill_meta_database(adapter.get(), database.get(),
                                                                    FALSE, FALSE, &failure);
    for (const auto& name : failure ? std::vector<std::string>() : selected_schemas()) {
      auto schema = GRef<MetaSchema>::adopt(
          tarvex_brevane_meta_model_meta_database_append(database.get(), name.c_str()));
      if (!fill_selected(adapter.get(), schema.get(), &failure)) break;
    }
  }
  if (!failure) {
    std::string line = "Load meta data......[done]";
    core_.succeeded(&line);
    return database;
  }
  std::string line = std::string("Load meta data......\n") + failure->message;
  core_.failed(&line);
  if (!cont) {
    g_propagate_error(error, failure);
    return nullptr;
  }
  g_error_free(failure);
  return database;
}

void Run::trim_table(MetaSchema* schema, const std::string& target_schema,
                     std::vector<TablePlan>& plans) {
  GeeArrayList* tables = tarvex_brevane_meta_model_meta_schema_get_tables(schema);
  std::vector<TablePlan> found;
  for (gint i = size_of(tables) - 1; i >= 0; --i) {
    auto table = GRef<MetaTable>::adopt(
        static_cast<MetaTable*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(tables), i)));
    const std::string name = name_of(table.get());
    const std::string mode_key = key3("table", name, "MODE");
    if (!core_.has_option(mode_key)) {
      remove_at(tables, i);
      continue;
    }
    g_debug("transfer:366: Handle table: %s.%s.%s......", database_of(schema).c_str(),
            name_of(schema).c_str(), name.c_str());
    TablePlan plan;
    plan.database = database_of(schema);
    plan.schema = name_of(schema);
    plan.table = name;
    plan.target_schema = target_schema;
    plan.target_table = name;
    std::vector<std::pair<std::string, std::string>> pairs;
    bool all = true;
    if (core_.option_true(mode_key)) {
      plan.target_table = core_.option_or(key3("table", name, "NAME"), name);
      if (plan.target_table.empty()) plan.target_table = name;
      std::string fields = core_.option_or(key3("table", name, "FIELDS"), "ALL");
      all = fields == "ALL";
      if (!all) pairs = field_pairs(fields);
      plan.page = parse_count(core_.option_or(key3("table", name, "BATCH"), "1000"));
      std::string records = core_.option_or(key3("table", name, "RECORDS"), "");
      if (records.find(';') != std::string::npos)
        plan.filters = tarvex::text::split(records, ";");
      else
        plan.filters = {records};
    } else {
      plan.filters = {""};
    }
    for (auto& column :
         items_of<MetaColumn>(tarvex_brevane_meta_model_meta_table_get_columns(table.get()))) {
      const std::string column_name = name_of(column.get());
      if (tarvex_brevane_meta_model_meta_column_get_is_primary_key(column.get()))
        plan.keys.push_back(column_name);
      std::string target_name = column_name;
      if (!all) {
        auto it = std::find_if(pairs.begin(), pairs.end(),
                               [&](const auto& p) { return p.first == column_name; });
        if (it == pairs.end()) continue;
        target_name = it->second;
      }
      if (server_filled(column.get())) continue;
      const bool identity = has_identity(column.get());
      if (identity) plan.identity = true;
      const std::string raw = str(tarvex_brevane_meta_model_meta_column_get_raw_type(column.get()));
      plan.columns.push_back({column_name, target_name, raw, {}, identity});
    }
    for (auto& constraint :
         items_of<GObject>(tarvex_brevane_meta_model_meta_table_get_constraints(table.get()))) {
      if (TARVEX_BREVANE_META_MODEL_IS_META_FOREIGN_KEY(constraint.get())) {
        auto* fk = reinterpret_cast<TarvexBrevaneMetaModelMetaForeignKey*>(constraint.get());
        std::string refer_schema =
            str(tarvex_brevane_meta_model_meta_foreign_key_get_refer_schema(fk));
        if (refer_schema.empty() || refer_schema == plan.schema)
          plan.references.push_back(
              str(tarvex_brevane_meta_model_meta_foreign_key_get_refer_table(fk)));
      }
    }
    // The catalog gives a current identity value only to a table with an
    // identity column; with every column copied, that column is written.
    if (all) {
      GeeMap* table_options =
          GEE_MAP(tarvex_brevane_meta_model_meta_table_get_options(table.get()));
      if (table_options && gee_map_has_key(table_options, "IDENT_CURRENT")) plan.identity = true;
    }

    // The structure follows the plan: columns, names, schema.
    if (!all) apply_fields(table.get(), pairs);
    if (plan.target_table != name)
      tarvex_brevane_meta_model_meta_object_set_name(meta(table.get()), plan.target_table.c_str());
    move_to_schema(table.get(), target_schema);
    std::string line =
        "tidy table: " + plan.database + "." + plan.schema + "." + name + "......[done]";
    core_.succeeded(&line);
    found.push_back(std::move(plan));
  }
  std::reverse(found.begin(), found.end());
  for (auto& plan : found) plans.push_back(std::move(plan));
}

void Run::trim_view(MetaSchema* schema, const std::string& target_schema) {
  GeeArrayList* views = tarvex_brevane_meta_model_meta_schema_get_views(schema);
  GeeArrayList* tables = tarvex_brevane_meta_model_meta_schema_get_tables(schema);
  for (gint i = size_of(views) - 1; i >= 0; --i) {
    auto view = GRef<MetaView>::adopt(
        static_cast<MetaView*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(views), i)));
    const std::string name = name_of(view.get());
    const std::string mode_key = key3("table", name, "MODE");
    if (!core_.has_option(mode_key)) {
      remove_at(views, i);
      continue;
    }
    g_debug("transfer:426: Handle view: %s.%s.%s......", database_of(schema).c_str(),
            name_of(schema).c_str(), name.c_str());
    std::string target_name = name;
    if (core_.option_true(mode_key)) {
      target_name = core_.option_or(key3("table", name, "NAME"), name);
      if (target_name.empty()) target_name = name;
    }
    if (core_.option_true(key3("table", name, "VIEW2TABLE"))) {
      // The view's columns with their types, as the catalog describes them.
      auto table = GRef<MetaTable>::adopt(tarvex_brevane_meta_model_meta_table_new_with_names(
          database_of(view.get()).c_str(), schema_of(view.get()).c_str(), name.c_str()));
      auto adapter = GRef<TarvexBrevaneContractsDatabaseIAdaptable>::adopt(
          tarvex_brevane_contracts_database_iconnection_adapter(core_.source.get()));
      GError* failure = nullptr;
      if (adapter)
        tarvex_brevane_contracts_database_iadaptable_fill_meta_table(adapter.get(), table.get(),
                                                                     FALSE, &failure);
      if (failure) {
        std::string line = "tidy view: " + database_of(schema) + "." + name_of(schema) + "." +
                           name + "......\n" + failure->message;
        core_.failed(&line);
        g_error_free(failure);
        remove_at(views, i);
        continue;
      }
      std::string fields = core_.option_or(key3("view", name, "FIELDS"), "ALL");
      if (fields != "ALL") apply_fields(table.get(), field_pairs(fields));
      // A table from a view has no key or identity of the view's.
      for (auto& column :
           items_of<MetaColumn>(tarvex_brevane_meta_model_meta_table_get_columns(table.get())))
        tarvex_brevane_meta_model_meta_column_set_is_primary_key(column.get(), FALSE);
      tarvex_brevane_meta_model_meta_object_set_name(meta(table.get()), target_name.c_str());
      move_to_schema(table.get(), target_schema);
      append(tables, table.get());
      remove_at(views, i);
    } else {
      if (target_name != name)
        tarvex_brevane_meta_model_meta_object_set_name(meta(view.get()), target_name.c_str());
      tarvex_brevane_meta_model_meta_object_set_schema(meta(view.get()), target_schema.c_str());
    }
    std::string line =
        "tidy view: " + database_of(schema) + "." + name_of(schema) + "." + name + "......[done]";
    core_.succeeded(&line);
  }
}

std::vector<TablePlan> Run::do_restructure(MetaDatabase* database) {
  std::vector<TablePlan> plans;
  GeeArrayList* schemas = tarvex_brevane_meta_model_meta_database_get_schemas(database);
  std::vector<std::vector<TablePlan>> per_schema;
  for (gint i = size_of(schemas) - 1; i >= 0; --i) {
    auto schema = GRef<MetaSchema>::adopt(
        static_cast<MetaSchema*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(schemas), i)));
    const std::string name = name_of(schema.get());
    const std::string mode_key = key3("schema", name, "MODE");
    auto mode = core_.option(mode_key);
    g_debug("transfer:127: Handle schema: %s ==> %s", mode_key.c_str(),
            mode ? mode->c_str() : "NULL");
    if (!mode) {
      remove_at(schemas, i);
      continue;
    }
    g_debug("transfer:133: Handle schema: %s.%s......", database_of(schema.get()).c_str(),
            name.c_str());
    std::string target = name;
    if (*mode == "true") {
      target = core_.option_or(key3("schema", name, "NAME"), name);
      if (target.empty()) target = name;
    }
    std::vector<TablePlan> found;
    trim_table(schema.get(), target, found);
    trim_view(schema.get(), target);
    if (target != name)
      tarvex_brevane_meta_model_meta_object_set_name(meta(schema.get()), target.c_str());
    for (auto& view :
         items_of<MetaObject>(tarvex_brevane_meta_model_meta_schema_get_views(schema.get())))
      tarvex_brevane_meta_model_meta_object_set_schema(view.get(), target.c_str());
    g_debug("transfer:150: Handle schema: %s.%s......[done]", database_of(schema.get()).c_str(),
            name.c_str());
    per_schema.push_back(std::move(found));
  }
  std::reverse(per_schema.begin(), per_schema.end());
  for (auto& list : per_schema)
    for (auto& plan : list) plans.push_back(std::move(plan));

  // Referenced tables first; a cycle keeps the catalog order of its members.
  std::vector<TablePlan> ordered;
  std::vector<bool> placed(plans.size(), false);
  for (size_t round = 0; round < plans.size(); ++round) {
    bool progress = false;
    for (size_t i = 0; i < plans.size(); ++i) {
      if (placed[i]) continue;
      bool ready = true;
      for (const auto& ref : plans[i].references)
        for (size_t j = 0; j < plans.size(); ++j)
          if (j != i && !placed[j] && plans[j].schema == plans[i].schema && plans[j].table == ref)
            ready = false;
      if (!ready) continue;
      placed[i] = true;
      progress = true;
      ordered.push_back(plans[i]);
    }
    if (!progress) break;
  }
  for (size_t i = 0; i < plans.size(); ++i)
    if (!placed[i]) ordered.push_back(plans[i]);
  return ordered;
}

bool Run::transfer_structure(MetaDatabase* database, const std::vector<TablePlan>& plans, bool cont,
                             GError** error) {
  // The tables are created under the options of the project's login: a
  // column keeps the ANSI_PADDING it was created under, and one created
  // under a host's OFF would cut the trailing blanks of every value.
  GError* unset = nullptr;
  if (!session_.set_login(core_.target.get(), &unset)) {
    std::string line = "set session options......\n" + std::string(unset->message);
    core_.failed(&line);
    g_propagate_error(error, unset);
    return false;
  }
  auto builder = GRef<TarvexBrevaneContractsDatabaseIBuildable>::adopt(
      tarvex_brevane_contracts_database_iconnection_builder(core_.target.get()));
  const auto& dialect = dialect_of(core_.target.get());
  auto run_piece = [&](const std::string& piece, const char* what, const char* warning) {
    g_debug(warning, piece.c_str());
    GError* failure = nullptr;
    if (run_target(piece, &failure)) {
      std::string line = std::string(what) + "......[done]\n" + piece;
      core_.succeeded(&line);
      return true;
    }
    std::string line = std::string(what) + "......" + failure->message + "\n" + piece;
    core_.failed(&line);
    // A lost connection stops the work whatever the option says.
    if (!cont || !connection_open(core_.target.get())) {
      g_propagate_error(error, failure);
      return false;
    }
    g_error_free(failure);
    return true;
  };

  auto schemas =
      items_of<MetaSchema>(tarvex_brevane_meta_model_meta_database_get_schemas(database));
  if (core_.option_true("OPTION|RESULT|DROP_OBJECT")) {
    // The schema's selected objects go, dependents first; the schema itself
    // stays (it may hold other objects).
    auto drop = [&](const std::optional<std::string>& text) {
      return !text || run_piece(*text, "drop object", "transfer:170: transfer_structure: %s");
    };
    for (auto& schema : schemas) {
      for (auto& view :
           items_of<MetaObject>(tarvex_brevane_meta_model_meta_schema_get_views(schema.get())))
        if (!drop(dialect.drop_view_if_exists(schema_of(view.get()), name_of(view.get()))))
          return false;
    }
    for (auto it = plans.rbegin(); it != plans.rend(); ++it)
      if (!drop(dialect.drop_table_if_exists(it->target_schema, it->target_table))) return false;
    for (auto& schema : schemas)
      for (auto& table :
           items_of<MetaObject>(tarvex_brevane_meta_model_meta_schema_get_tables(schema.get()))) {
        bool planned = std::any_of(plans.begin(), plans.end(), [&](const TablePlan& p) {
          return p.target_schema == schema_of(table.get()) &&
                 p.target_table == name_of(table.get());
        });
        if (!planned &&
            !drop(dialect.drop_table_if_exists(schema_of(table.get()), name_of(table.get()))))
          return false;
      }
  }
  for (auto& schema : schemas) {
    GUniqueStr text(builder ? tarvex_brevane_contracts_database_ibuildable_build_schema(
                                  builder.get(), schema.get(), FALSE)
                            : nullptr);
    const std::string script = text ? text.get() : "";
    g_debug("transfer:201: Transfer schema: %s.%s......\n%s", database_of(schema.get()).c_str(),
            name_of(schema.get()).c_str(), script.c_str());
    for (const auto& piece : non_blank_batches(script)) {
      // An existing schema is kept: only a missing one is created.
      const std::string batch = dialect.keep_existing_schema(name_of(schema.get()), piece.text);
      for (unsigned long run = 0; run < piece.repeat; ++run)
        if (!run_piece(batch, "create table", "transfer:209: transfer_structure: %s")) return false;
    }
    g_debug("transfer:236: Transfer schema: %s.%s......[done]", database_of(schema.get()).c_str(),
            name_of(schema.get()).c_str());
  }
  g_debug("transfer:239: Call transfer_structure...[done]");
  return true;
}

// Rows gathered from the source, written once: a statement that fails is
// sent again by halves from the same texts.
struct Chunk {
  Chunk(const TablePlan& plan, gint width);

  // Adds a row; `value_at(c)` gives the value of column c (a new reference).
  template <typename ValueAt>
  void add(ValueAt value_at);
  // Adds a row of literals, one per column.
  void add_literals(std::vector<std::string> literals);
  size_t rows() const { return keys.size(); }
  void clear() {
    insert.clear();
    keys.clear();
    rows_literals.clear();
  }

  sql::InsertWriter insert;
  std::vector<std::string> keys;  // "[id] = 7" (or the whole row "(v1, v2)" without a key)
  std::vector<std::vector<std::string>> rows_literals;

 private:
  static std::vector<std::string> names_of(const TablePlan& plan, gint width);
  gint width_;
  std::vector<sql::ColumnType> types_;  // the target's, for the literals
  std::vector<std::pair<gint, std::string>> key_at_;
};

std::vector<std::string> Chunk::names_of(const TablePlan& plan, gint width) {
  std::vector<std::string> names;
  for (gint c = 0; c < width; ++c) names.push_back(plan.columns[c].target);
  return names;
}

Chunk::Chunk(const TablePlan& plan, gint width)
    : insert(plan.target_schema, plan.target_table, names_of(plan, width)), width_(width) {
  for (gint c = 0; c < width; ++c) types_.push_back(plan.columns[c].target_type);
  for (const auto& key : plan.keys)
    for (gint c = 0; c < width; ++c)
      if (plan.columns[c].source == key) key_at_.emplace_back(c, sql::bracketed(key));
  // A key column that is not copied cannot name the row.
  if (key_at_.size() != plan.keys.size()) key_at_.clear();
}

template <typename ValueAt>
void Chunk::add(ValueAt value_at) {
  std::vector<std::string> literals;
  literals.reserve(width_);
  for (gint c = 0; c < width_; ++c) {
    auto value = GRef<TarvexProvidersContractsValueObject>::adopt(value_at(c));
    literals.push_back(sql::value_literal(value.get(), types_[c]));
  }
  add_literals(std::move(literals));
}

void Chunk::add_literals(std::vector<std::string> literals) {
  std::string item = "(";
  for (size_t c = 0; c < literals.size(); ++c) item += (c ? ", " : "") + literals[c];
  item += ")";
  std::string key;
  for (const auto& [c, name] : key_at_)
    key += (key.empty() ? "" : ", ") + name + " = " + literals[c];
  keys.push_back(key.empty() ? item : key);
  insert.add_row(literals);
  rows_literals.push_back(std::move(literals));
}

// A batch of a savepoint refused at its SAVE TRANSACTION for want of a
// transaction (628): the server had ended the transaction before it.
bool no_transaction_to_save(const GError* failure) {
  return tarvex::contracts::server_error_is(failure, sql::HostSession::kNoTransaction);
}

// "; 4000 rows of shop.dbo.orders went in before it" (", 2 failed").
std::string before_it(const Copied& copied, const std::string& where) {
  std::string text = std::to_string(copied.in) + (copied.in == 1 ? " row of " : " rows of ") +
                     where + " went in before it";
  if (copied.failed) text += ", " + std::to_string(copied.failed) + " failed";
  return text;
}

// Replaces `*error` by one that says what went in before it; a lost
// connection gets G_IO_ERROR_CONNECTION_CLOSED, which ends the run.
void say_how_far(GError** error, bool lost, const char* side, const Copied& copied,
                 const std::string& where) {
  if (!error || !*error) return;
  GError* cause = *error;
  *error = nullptr;
  const std::string why = clause(cause->message);
  if (lost)
    g_set_error(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED,
                "The connection to the %s was lost (%s). The transfer stopped there; %s.", side,
                why.c_str(), before_it(copied, where).c_str());
  else
    g_set_error(error, cause->domain, cause->code, "%s. The table stopped there; %s.", why.c_str(),
                before_it(copied, where).c_str());
  g_error_free(cause);
}

bool Run::copy_chunk(const TablePlan& plan, const Chunk& chunk, Copied* copied, GError** error) {
  const size_t rows = chunk.rows();
  if (rows == 0) return true;
  if (held_rows_) {
    held_rows_->insert(held_rows_->end(), chunk.rows_literals.begin(), chunk.rows_literals.end());
    return true;
  }
  const auto& dialect = dialect_of(core_.target.get());
  const auto identity_on =
      plan.identity ? dialect.identity_insert(plan.target_schema, plan.target_table, true)
                    : std::nullopt;
  const auto identity_off =
      plan.identity ? dialect.identity_insert(plan.target_schema, plan.target_table, false)
                    : std::nullopt;
  const std::string where = plan.database + "." + plan.schema + "." + plan.table;

  // Each statement is a batch of its own, so that a failure belongs to its
  // rows alone; the identity switch is set in the same batch.
  // The statement's count follows it: the rows the server kept.
  auto statement = [&](size_t begin, size_t end) {
    std::string batch;
    if (identity_on) batch += *identity_on + "\n";
    batch += chunk.insert.statement(begin, end - begin) + "\n";
    batch += sql::HostSession::select_rowcount();
    if (identity_off) batch += *identity_off + "\n";
    return batch;
  };
  // Inside the run's transaction a statement sent again after a refusal
  // first sets a savepoint (HostSession::inside): should the server have
  // ended the transaction with the refusal, the batch ends there instead
  // of writing outside it.
  bool refused = false;
  std::string last_refusal;  // the server's reason for the last refused statement
  auto send = [&](size_t begin, size_t end) {
    GError* failure = nullptr;
    std::string text = statement(begin, end);
    const bool savepoint = refused && transaction_begun_;
    if (savepoint) text = inside_.inside(text, kSavepoint);
    const auto count = execute_counted(core_.target.get(), text, 1, &failure).front();
    if (!failure) {
      // Without the server's count, what the statement asked for.
      const gint64 kept = count ? std::max<long>(*count, 0) : gint64(end - begin);
      copied->in += kept;
      std::string line = "transfer data " + where + "......" + std::to_string(kept) + " rows";
      if (kept < gint64(end - begin))
        line += " of " + std::to_string(end - begin) + " sent (the server kept no more)";
      step_succeeded(line);
      return sql::Sent::in;
    }
    if (!connection_open(core_.target.get())) {
      g_propagate_error(error, failure);
      say_how_far(error, true, "target", *copied, where);
      return sql::Sent::stop;
    }
    refused = true;
    // Any refusal may end the run's transaction (a deadlock, a trigger's
    // ROLLBACK), also one after a refusal that did not: the run stops and
    // names the refusal that ended it. A statement sent again finds the
    // transaction gone at its savepoint: the refusal before it ended it.
    if (savepoint && no_transaction_to_save(failure)) {
      g_error_free(failure);
      stop_at_lost_transaction(where, last_refusal, error);
      return sql::Sent::stop;
    }
    last_refusal = clause(failure->message);
    if (end - begin > 1) {
      g_error_free(failure);
      return sql::Sent::refused;
    }
    if (!cont_) {
      // Did this row's refusal end the transaction?
      if (transaction_begun_ && transaction_ended())
        stop_at_lost_transaction(where, last_refusal, error);
      else
        g_set_error(error, failure->domain, failure->code,
                    "Row %s of %s was refused: %s. The transfer stopped there.",
                    chunk.keys[begin].c_str(), where.c_str(), last_refusal.c_str());
      g_error_free(failure);
      return sql::Sent::stop;
    }
    std::string line = "transfer data " + where + "......row " + chunk.keys[begin] + " failed\n" +
                       failure->message;
    core_.failed(&line);
    g_error_free(failure);
    ++copied->failed;
    return sql::Sent::refused;
  };
  bool went = true;
  for (size_t begin = 0; went && begin < rows; begin += sql::kInsertRowsMax)
    went = sql::send_by_halves(begin, std::min<size_t>(rows, begin + sql::kInsertRowsMax), send);
  // A failure may leave the switch on for the session; inside the run's
  // transaction it goes off with the rollback.
  if (refused && identity_off) {
    if (transaction_begun_) {
      if (switches_left_.find(*identity_off) == std::string::npos)
        switches_left_ += *identity_off + "\n";
    } else if (connection_open(core_.target.get())) {
      GError* ignored = nullptr;
      run_rows(*identity_off, &ignored);
      g_clear_error(&ignored);
    }
  }
  return went;
}

bool Run::transaction_ended() {
  GError* ignored = nullptr;
  const auto now = tarvex::contracts::read_host_session(core_.target.get(), &ignored);
  g_clear_error(&ignored);
  return now && !now->in_transaction();
}

void Run::stop_at_lost_transaction(const std::string& where, const std::string& why,
                                   GError** error) {
  g_set_error(error, G_IO_ERROR, G_IO_ERROR_FAILED, "%s %s: %s.",
              sql::HostSession::transaction_lost_text("transfer").c_str(), where.c_str(),
              why.c_str());
}

void Run::step_succeeded(const std::string& line) {
  core_.succeeded(&line);
  ++data_steps_;
}

bool Run::stream_rows(const TablePlan& plan, const std::string& query, Copied* copied,
                      GError** error) {
  const std::string where = plan.database + "." + plan.schema + "." + plan.table;
  auto reader = GRef<TarvexProvidersContractsIDataReader>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_reader(core_.source.get(),
                                                                   query.c_str(), error));
  if (!reader) {
    if (error && !*error)
      g_set_error(error, G_IO_ERROR, G_IO_ERROR_INVALID_DATA, "The rows of %s gave no result",
                  where.c_str());
    if (error && *error)
      say_how_far(error, !connection_open(core_.source.get()), "source", *copied, where);
    return false;
  }
  const gint width =
      std::min<gint>(gint(plan.columns.size()),
                     tarvex_providers_contracts_idata_reader_get_field_count(reader.get()));
  // Writes go out in statements of at most kInsertRowsMax rows, and a
  // smaller page size makes smaller statements, as it did when pages were
  // read: only one chunk is ever held.
  const size_t chunk_rows = size_t(std::min<gint64>(plan.page, gint64(sql::kInsertRowsMax)));
  Chunk chunk(plan, width);
  gint64 read = 0;
  GError* failure = nullptr;
  for (;;) {
    const bool more = tarvex_providers_contracts_idata_reader_read(reader.get(), &failure);
    if (more && !failure) {
      chunk.add([&](gint c) -> TarvexProvidersContractsValueObject* {
        GError* cell = nullptr;
        auto* value =
            tarvex_providers_contracts_idata_reader_get_value(reader.get(), guint16(c), &cell);
        if (cell && !failure)
          failure = cell;
        else if (cell)
          g_error_free(cell);
        return value;
      });
      ++read;
    }
    if (failure) break;
    if (chunk.rows() >= chunk_rows || (!more && chunk.rows() > 0)) {
      g_debug("transfer:569: Transfer recordset: %lld ==> %zu",
              (long long)(read - gint64(chunk.rows())), chunk.rows());
      if (!copy_chunk(plan, chunk, copied, error)) return false;
      chunk.clear();
    }
    if (!more) break;
  }
  tarvex_providers_contracts_idata_reader_close(reader.get(), nullptr);
  if (failure) {
    g_propagate_error(error, failure);
    say_how_far(error, !connection_open(core_.source.get()), "source", *copied, where);
    return false;
  }
  g_debug("transfer:551: Handle recordset: %s -> %lld", where.c_str(), (long long)read);
  return true;
}

bool Run::page_rows(const TablePlan& plan, const PageQuery& query, Copied* copied, GError** error) {
  const std::string where = plan.database + "." + plan.schema + "." + plan.table;
  const gint page_size = gint(std::min<gint64>(plan.page, G_MAXINT));
  gint64 read = 0;
  for (gint64 offset = 0;; offset += page_size) {
    GUniqueStr text(query(offset, page_size));
    auto page = GRef<TarvexProvidersContractsTableModel>::adopt(
        tarvex_brevane_contracts_database_iconnection_execute_as_model(
            core_.source.get(), text ? text.get() : "", 0, error));
    if (error && *error) {
      say_how_far(error, !connection_open(core_.source.get()), "source", *copied, where);
      return false;
    }
    if (!page) break;
    const guint rows = g_list_model_get_n_items(G_LIST_MODEL(page.get()));
    const gint width =
        std::min<gint>(gint(plan.columns.size()),
                       size_of(tarvex_providers_contracts_table_model_get_columns(page.get())));
    Chunk chunk(plan, width);
    for (guint r = 0; r < rows; ++r) {
      auto row = GRef<TarvexProvidersContractsRowModel>::adopt(
          static_cast<TarvexProvidersContractsRowModel*>(
              g_list_model_get_item(G_LIST_MODEL(page.get()), r)));
      chunk.add(
          [&](gint c) { return tarvex_providers_contracts_row_model_get_value_at(row.get(), c); });
    }
    g_debug("transfer:569: Transfer recordset: %lld ==> %u", (long long)offset, rows);
    if (!copy_chunk(plan, chunk, copied, error)) return false;
    read += rows;
    // A short page means the rows ran out.
    if (rows < guint(page_size)) break;
  }
  g_debug("transfer:551: Handle recordset: %s -> %lld", where.c_str(), (long long)read);
  return true;
}

// What the target's catalog and the options allow of one table, checked
// before any table is emptied: the plan with the target's columns (those
// the server writes left out, the identity switch where its values go in).
bool Run::prepare_table(const TablePlan& plan,
                        const std::vector<tarvex::contracts::ColumnFacts>& facts,
                        TablePlan* effective, GError** error) {
  auto source_statement = statement_of(core_.source.get());
  auto target_statement = statement_of(core_.target.get());
  if (!source_statement || !target_statement) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED,
                        "The connection has no statement texts");
    return false;
  }
  if (plan.page <= 0) {
    g_set_error(error, G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT,
                "The page size of %s.%s must be a positive number", plan.schema.c_str(),
                plan.table.c_str());
    return false;
  }
  if (plan.columns.empty()) {
    g_set_error(error, G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, "No column of %s.%s is selected",
                plan.schema.c_str(), plan.table.c_str());
    return false;
  }
  // Emptying the target must never reach the source's own rows, whether
  // the two sides are one connection or two over one provider.
  auto* source_provider =
      tarvex_brevane_contracts_database_iconnection_get_provider(core_.source.get());
  bool same_server = core_.source == core_.target ||
                     (source_provider &&
                      source_provider == tarvex_brevane_contracts_database_iconnection_get_provider(
                                             core_.target.get()));
  if (!same_server) {
    auto* a = tarvex_brevane_contracts_database_iconnection_get_server(core_.source.get());
    auto* b = tarvex_brevane_contracts_database_iconnection_get_server(core_.target.get());
    same_server =
        a && b &&
        (a == b || (tarvex::str_equal0(tarvex_providers_contracts_server_get_host(a),
                                       tarvex_providers_contracts_server_get_host(b)) &&
                    tarvex_providers_contracts_server_get_port(a) ==
                        tarvex_providers_contracts_server_get_port(b) &&
                    tarvex::str_equal0(tarvex_providers_contracts_server_get_initial(a),
                                       tarvex_providers_contracts_server_get_initial(b))));
  }
  if (same_server && g_ascii_strcasecmp(plan.schema.c_str(), plan.target_schema.c_str()) == 0 &&
      g_ascii_strcasecmp(plan.table.c_str(), plan.target_table.c_str()) == 0) {
    g_set_error(error, G_IO_ERROR, G_IO_ERROR_EXISTS,
                "The target table %s.%s is the source table itself", plan.target_schema.c_str(),
                plan.target_table.c_str());
    return false;
  }

  // The target's own catalog tells which columns the server fills and
  // whether explicit identity values need the switch.
  *effective = plan;
  // What the target says wins; the source's flag stands where the target
  // told nothing: of the table, or of a column copied.
  if (!facts.empty()) {
    effective->identity = false;
    for (const auto& c : effective->columns)
      if (c.identity && std::none_of(facts.begin(), facts.end(), [&](const auto& fact) {
            return same_name(fact.name, c.target);
          }))
        effective->identity = true;
  }
  // A column set goes in through its sparse columns where all of them are
  // copied too; beside only some of them, the set alone carries them all.
  std::vector<std::string> targets;
  for (const auto& c : effective->columns) targets.push_back(c.target);
  for (const auto& name : tarvex::contracts::column_set_left_out(facts, targets, true))
    std::erase_if(effective->columns, [&](const Column& c) { return c.target == name; });
  for (const auto& fact : facts) {
    auto& columns = effective->columns;
    auto it = std::find_if(columns.begin(), columns.end(),
                           [&](const Column& c) { return c.target == fact.name; });
    if (it == columns.end())
      it = std::find_if(columns.begin(), columns.end(),
                        [&](const Column& c) { return same_name(c.target, fact.name); });
    if (it == columns.end()) continue;
    it->target_type = sql::column_type(fact.type);
    if (fact.server_written)
      columns.erase(it);
    else if (fact.identity)
      effective->identity = true;
  }
  if (effective->columns.empty()) {
    g_set_error(error, G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, "No column of %s.%s is writable",
                plan.schema.c_str(), plan.table.c_str());
    return false;
  }
  return true;
}

bool Run::transfer_table(const TablePlan& effective, Copied* copied, GError** error) {
  const TablePlan& plan = effective;
  auto source_statement = statement_of(core_.source.get());
  if (!source_statement) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED,
                        "The connection has no statement texts");
    return false;
  }
  // Rows are read in key order, else by every column that can order them;
  // a read that nothing orders takes the order the content text gives.
  const auto& source_dialect = tarvex::contracts::statement_dialect(source_statement.get());
  std::string columns;
  std::vector<std::string> order_names = plan.keys;
  for (const auto& c : effective.columns)
    columns += (columns.empty() ? "" : ", ") +
               source_dialect.lossless_select_item(source_statement.get(), c.source, c.raw_type);
  if (order_names.empty())
    for (const auto& c : effective.columns)
      if (source_dialect.is_orderable(c.raw_type)) order_names.push_back(c.source);
  const std::string order = source_dialect.order_by(source_statement.get(), order_names);
  std::vector<std::vector<std::string>> rows;
  struct Hold {
    std::vector<std::vector<std::string>>*& slot;
    ~Hold() { slot = nullptr; }
  } hold{held_rows_};
  if (!plan.self_links.empty()) held_rows_ = &rows;

  std::string joined;
  for (const auto& f : plan.filters) joined += (joined.empty() ? "" : ";") + f;
  g_debug("transfer:546: Recordsets: %d -> %s", int(plan.filters.size()), joined.c_str());
  // One connection on both sides cannot write while a streamed read holds
  // it: its rows are read a page at a time.
  const bool one_connection =
      core_.source == core_.target ||
      tarvex_brevane_contracts_database_iconnection_get_provider(core_.source.get()) ==
          tarvex_brevane_contracts_database_iconnection_get_provider(core_.target.get());
  for (const auto& filter : plan.filters) {
    const std::string where = trim(filter);
    auto query = [&](gint64 offset, gint limit) {
      return source_dialect.content_with_select_list(
          source_statement.get(), plan.database.c_str(), plan.schema.c_str(), plan.table.c_str(),
          columns.c_str(), where.c_str(), order.c_str(), offset, limit);
    };
    if (one_connection) {
      if (!page_rows(effective, query, copied, error)) return false;
      continue;
    }
    GUniqueStr text(query(0, 0));
    if (!stream_rows(effective, text ? text.get() : "", copied, error)) return false;
  }
  if (held_rows_) {
    held_rows_ = nullptr;
    if (!copy_parents_first(effective, rows, copied, error)) return false;
  }
  // A refused row is counted on its own and never stops the run.
  return true;
}

// The rows of a self-referencing table go in parents before the rows that
// refer to them: a statement's rows are checked together, but a table's
// rows take several statements, and a refused one is sent again by halves.
bool Run::copy_parents_first(const TablePlan& plan, std::vector<std::vector<std::string>>& rows,
                             Copied* copied, GError** error) {
  // Equal values are written alike: a value is known by its literal.
  auto value_of = [](const std::vector<std::string>& row,
                     const std::vector<size_t>& at) -> std::optional<std::string> {
    std::string out;
    for (size_t c : at) {
      if (c >= row.size() || row[c] == "NULL") return std::nullopt;
      out += std::to_string(row[c].size()) + ":" + row[c];
    }
    return out;
  };
  std::vector<relations::RowLinks> links;
  links.reserve(rows.size());
  for (const auto& row : rows) {
    relations::RowLinks link;
    for (const auto& self : plan.self_links) {
      link.known_as.push_back(value_of(row, self.known).value_or(std::string()));
      link.refers_to.push_back(value_of(row, self.refers));
    }
    links.push_back(std::move(link));
  }
  const auto order = relations::parents_first_rows(links);
  const gint width = rows.empty() ? 0 : gint(rows.front().size());
  Chunk chunk(plan, width);
  for (size_t i = 0; i < order.rows.size(); ++i) {
    chunk.add_literals(std::move(rows[order.rows[i]]));
    if (chunk.rows() >= sql::kInsertRowsMax || i + 1 == order.rows.size()) {
      if (!copy_chunk(plan, chunk, copied, error)) return false;
      chunk.clear();
    }
  }
  return true;
}

// The target's triggers that were enabled on the selected tables are
// held off while the tables are emptied and loaded, so that a copy fires
// none of them, and only those are enabled again afterwards.
bool Run::hold_triggers(const std::vector<std::pair<std::string, std::string>>& tables,
                        GError** error) {
  const auto& dialect = dialect_of(core_.target.get());
  const auto query = dialect.enabled_triggers_query(tables);
  if (!query) return true;
  GError* failure = nullptr;
  auto found = GRef<TarvexProvidersContractsTableModel>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(core_.target.get(),
                                                                     query->c_str(), 0, &failure));
  if (!failure && found) held_ = dialect.read_triggers(found.get());
  std::string text;
  for (const auto& trigger : held_)
    if (auto piece = dialect.switch_trigger(trigger, false)) text += *piece + "\n";
  if (!failure && !text.empty()) run_target(text, &failure);
  if (!failure) return true;
  std::string line = "disable triggers......\n" + std::string(failure->message);
  core_.failed(&line);
  g_propagate_error(error, failure);
  return false;
}

// Enables the triggers held off again; where that cannot be done, the
// report names the tables whose triggers stay disabled.
void Run::release_triggers() {
  if (held_.empty()) return;
  const auto& dialect = dialect_of(core_.target.get());
  std::string text, tables;
  std::string last;
  for (const auto& trigger : held_) {
    if (auto piece = dialect.switch_trigger(trigger, true)) text += *piece + "\n";
    const std::string table = trigger.schema + "." + trigger.table;
    tables += (table == last    ? ", "
               : tables.empty() ? ""
                                : "; ") +
              (table == last ? trigger.name : table + ": " + trigger.name);
    last = table;
  }
  GError* failure = nullptr;
  if (run_target(text, &failure)) {
    held_.clear();
    return;
  }
  std::string line = "enable triggers......" + clause(failure->message) +
                     ". These triggers were left disabled: " + tables + ".";
  core_.failed(&line);
  g_error_free(failure);
}

// "dbo.staff (FK_staff_dept: ON DELETE CASCADE)".
std::string outside_text(const std::vector<const relations::ForeignKey*>& keys) {
  std::string text;
  for (const auto* key : keys) {
    const char* action = key->on_delete == relations::RowAction::cascade    ? "CASCADE"
                         : key->on_delete == relations::RowAction::set_null ? "SET NULL"
                                                                            : "SET DEFAULT";
    text += (text.empty() ? "" : ", ") + key->table.text() + " (" + key->name + ": ON DELETE " +
            action + ")";
  }
  return text;
}

bool Run::transfer_user_data(std::vector<TablePlan>& plans, bool cont, GError** error) {
  g_debug("transfer:244: Call transfer_user_data...");
  auto table_line = [](const TablePlan& plan) {
    return "transfer table data " + plan.database + "." + plan.schema + "." + plan.table + "......";
  };
  // A table that cannot go: reported, and without the continue flag the
  // end of the run. False when the run ends.
  auto fail_table = [&](const TablePlan& plan, GError* failure) {
    std::string line = table_line(plan) + "\n" + failure->message;
    core_.failed(&line);
    g_debug("transfer:600: Transfer table: %s.%s.%s......[failed]", plan.database.c_str(),
            plan.schema.c_str(), plan.table.c_str());
    // A lost connection stops the work at once, whatever the option says:
    // every later statement would fail the same way.
    if (!cont || !connection_open(core_.source.get()) || !connection_open(core_.target.get())) {
      g_propagate_error(error, failure);
      return false;
    }
    g_error_free(failure);
    return true;
  };
  auto fail_run = [&](const std::string& what, GError* failure) {
    std::string line = what + "......\n" + failure->message;
    core_.failed(&line);
    g_propagate_error(error, failure);
    return false;
  };

  // The target's keys between and around the selected tables, read once.
  std::vector<relations::TableName> run;
  for (const auto& plan : plans) run.push_back({plan.target_schema, plan.target_table});
  GError* failure = nullptr;
  auto target_statement = statement_of(core_.target.get());
  auto read = relations::Relations::read(core_.target.get(), target_statement.get(), run, &failure);
  if (!read) return fail_run("read foreign keys", failure);
  const relations::Relations& keys = *read;

  // Parents first; where the target tells no key, the source's order.
  std::vector<size_t> order;
  if (!keys.foreign_keys().empty()) {
    const auto tables = keys.parents_first(run);
    if (!tables.cycles.empty()) {
      std::string text;
      for (const auto& cycle : tables.cycles) text += (text.empty() ? "" : "; ") + cycle.text();
      g_set_error(&failure, G_IO_ERROR, G_IO_ERROR_INVALID_DATA,
                  "The foreign keys of the selected tables refer round in a cycle that no order "
                  "of the tables breaks: %s. No rows were sent.",
                  text.c_str());
      return fail_run("order tables", failure);
    }
    std::vector<bool> placed(plans.size(), false);
    for (const auto& name : tables.tables)
      for (size_t i = 0; i < plans.size(); ++i)
        if (!placed[i] && same_name(run[i].schema, name.schema) &&
            same_name(run[i].name, name.name)) {
          placed[i] = true;
          order.push_back(i);
        }
    for (size_t i = 0; i < plans.size(); ++i)
      if (!placed[i]) order.push_back(i);
  } else {
    for (size_t i = 0; i < plans.size(); ++i) order.push_back(i);
  }

  // The target's columns of every table, read once; where the read
  // fails, the source's catalog stands.
  std::vector<std::vector<tarvex::contracts::ColumnFacts>> facts(plans.size());
  const auto& target_dialect = tarvex::contracts::statement_dialect(target_statement.get());
  if (const auto query = target_dialect.tables_columns_query(run)) {
    GError* ignored = nullptr;
    auto described = GRef<TarvexProvidersContractsTableModel>::adopt(
        tarvex_brevane_contracts_database_iconnection_execute_as_model(
            core_.target.get(), query->c_str(), 0, &ignored));
    if (described && !ignored)
      for (auto& [table, column] : target_dialect.read_tables_columns(described.get()))
        for (size_t i = 0; i < run.size(); ++i)
          if (same_name(run[i].schema, table.schema) && same_name(run[i].name, table.name))
            facts[i].push_back(column);
    g_clear_error(&ignored);
  }

  // Before anything is sent: what each table lets the copy write, and the
  // tables whose emptying would change rows of tables outside the run.
  std::vector<TablePlan> effective(plans.size());
  std::vector<bool> going(plans.size(), false);
  for (size_t i : order) {
    const TablePlan& plan = plans[i];
    // A history table is the server's: neither emptied nor loaded.
    if (const auto current = history_of(facts[i])) {
      core_.note(history_left_alone(run[i], *current));
      continue;
    }
    if (prepare_table(plan, facts[i], &effective[i], &failure)) {
      const auto outside = keys.outside_actions(run[i], run);
      if (outside.empty()) {
        for (const auto* self : keys.self_references(run[i])) {
          TablePlan::SelfLink link;
          auto at = [&](const std::string& name) {
            const auto& columns = effective[i].columns;
            for (size_t c = 0; c < columns.size(); ++c)
              if (same_name(columns[c].target, name)) return c;
            return columns.size();
          };
          for (const auto& c : self->referenced_columns) link.known.push_back(at(c));
          for (const auto& c : self->columns) link.refers.push_back(at(c));
          // A key whose columns are not all copied orders nothing.
          if (std::all_of(link.known.begin(), link.known.end(),
                          [&](size_t c) { return c < effective[i].columns.size(); }) &&
              std::all_of(link.refers.begin(), link.refers.end(),
                          [&](size_t c) { return c < effective[i].columns.size(); }))
            effective[i].self_links.push_back(std::move(link));
        }
        going[i] = true;
        continue;
      }
      g_set_error(&failure, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED,
                  "%s.%s is neither emptied nor loaded: rows of tables outside the transfer "
                  "refer to it, and emptying it would change them: %s. Add those tables to the "
                  "transfer to copy them too",
                  plan.target_schema.c_str(), plan.target_table.c_str(),
                  outside_text(outside).c_str());
    }
    if (!fail_table(plan, failure)) return false;
    failure = nullptr;
  }

  // The rows go in under the options of the project's login: a value too
  // long for its column is refused, never cut. They were set before the
  // structure: only what its scripts set since is set again.
  if (!session_.set_login(core_.target.get(), &failure))
    return fail_run("set session options", failure);

  // A host's IDENTITY_INSERT left on for another table would refuse every
  // batch of identity values: found before any table is emptied.
  std::vector<std::pair<std::string, std::string>> switched;
  for (size_t i : order)
    if (going[i] && effective[i].identity)
      switched.emplace_back(plans[i].target_schema, plans[i].target_table);
  size_t refused = 0;
  std::optional<size_t> hosts;
  const bool checked = tarvex::contracts::check_identity_insert(
      core_.target.get(), session_.host(), switched, &refused, &failure, &hosts);
  // A host's switch on a table of the run is on again as the run ends.
  if (hosts) identity_back_ = switched[*hosts];
  if (!checked)
    return fail_run(
        "check identity switch " + switched[refused].first + "." + switched[refused].second,
        failure);

  std::vector<std::pair<std::string, std::string>> loaded;
  for (size_t i : order)
    if (going[i]) loaded.emplace_back(plans[i].target_schema, plans[i].target_table);
  if (!hold_triggers(loaded, error)) {
    release_triggers();
    return false;
  }
  bool ok = empty_tables(plans, order, going, cont, error);
  // Parents first.
  for (size_t k = 0; ok && k < order.size(); ++k) {
    const size_t i = order[k];
    if (!going[i]) continue;
    const TablePlan& plan = plans[i];
    g_debug("transfer:499: Transfer table: %s.%s.%s", plan.database.c_str(), plan.schema.c_str(),
            plan.table.c_str());
    Copied copied;
    if (transfer_table(effective[i], &copied, &failure)) {
      const gint64 failed_rows = copied.failed;
      // Rows the target refused were counted one by one; the table's line
      // says how many instead of claiming it done.
      const std::string outcome = failed_rows == 0 ? std::string("[done]")
                                  : failed_rows == 1
                                      ? std::string("[1 row failed]")
                                      : "[" + std::to_string(failed_rows) + " rows failed]";
      step_succeeded(table_line(plan) + outcome + "\n");
      g_debug("transfer:590: Transfer table: %s.%s.%s......%s", plan.database.c_str(),
              plan.schema.c_str(), plan.table.c_str(), outcome.c_str());
      continue;
    }
    ok = fail_table(plan, failure);
    failure = nullptr;
  }
  end_transaction(ok);
  release_triggers();
  if (ok) g_debug("transfer:268: Call transfer_user_data...[done]");
  return ok;
}

void Run::end_transaction(bool ok) {
  if (!transaction_begun_) return;
  transaction_begun_ = false;
  // What the rollback undid is counted as done no more.
  const gint64 undone = std::exchange(data_steps_, 0);
  const std::string kept = "Every table of the transfer holds the rows it held before it.";
  if (!connection_open(core_.target.get())) {
    core_.taken_back(undone);
    core_.note(
        "roll back......the server rolls back the transfer's transaction with the lost "
        "connection. " +
        kept);
    return;
  }
  GError* failure = nullptr;
  if (ok) {
    if (run_rows(sql::HostSession::commit(), &failure)) return;
    if (!connection_open(core_.target.get())) {
      std::string line = "commit......" + clause(failure->message) +
                         ". The connection was lost as the rows were committed: the tables of the "
                         "transfer hold either all of them or the rows they held before it.";
      core_.failed(&line);
      g_error_free(failure);
      return;
    }
    std::string line = "commit......\n" + std::string(failure->message);
    core_.failed(&line);
    g_clear_error(&failure);
  }
  if (run_rows(sql::HostSession::rollback_if_open() + switches_left_, &failure)) {
    switches_left_.clear();
    core_.taken_back(undone);
    core_.note("roll back......[done] " + kept);
    return;
  }
  std::string line = "roll back......\n" + std::string(failure->message);
  core_.failed(&line);
  g_error_free(failure);
}

// Empties the tables that go, children first, before any is loaded: one
// batch, and where it is refused, each table alone, to tell which one the
// server refuses (that one is not loaded). False when the run ends.
bool Run::empty_tables(const std::vector<TablePlan>& plans, const std::vector<size_t>& order,
                       std::vector<bool>& going, bool cont, GError** error) {
  auto target_statement = statement_of(core_.target.get());
  std::vector<std::pair<size_t, std::string>> texts;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!going[*it]) continue;
    const TablePlan& plan = plans[*it];
    GUniqueStr empty(tarvex_brevane_contracts_database_istatement_empty_table(
        target_statement.get(), plan.database.c_str(), plan.target_schema.c_str(),
        plan.target_table.c_str()));
    texts.emplace_back(*it, empty ? empty.get() : "");
  }
  if (texts.empty()) return true;
  auto done = [&](const TablePlan& plan) {
    core_.note("truncate table: " + plan.database + "." + plan.target_schema + "." +
               plan.target_table + "......[done]");
  };
  // The run's transaction begins here, with XACT_ABORT off for the run:
  // a refused statement then ends only itself, and the rows of a refused
  // INSERT can be sent again by halves inside the transaction. A table
  // emptied again alone opens it where the server ended it.
  std::string begin, batch;
  if (one_transaction_) {
    begin = sql::HostSession::begin_if_none();
    if (session_.host()->is_on(sql::kXactAbort))
      batch = sql::HostSession::set(sql::kXactAbort, false);
    inside_ = sql::HostSession(1, session_.host()->options() & ~sql::kXactAbort);
    transaction_begun_ = true;
  }
  batch += begin;
  for (const auto& [i, text] : texts) batch += text + "\n";
  GError* failure = nullptr;
  if (run_target(batch, &failure)) {
    for (const auto& [i, text] : texts) done(plans[i]);
    return true;
  }
  for (const auto& [i, text] : texts) {
    const TablePlan& plan = plans[i];
    if (connection_open(core_.target.get())) {
      g_clear_error(&failure);
      if (run_target(begin + text, &failure)) {
        done(plan);
        continue;
      }
    }
    going[i] = false;
    std::string line = "transfer table data " + plan.database + "." + plan.schema + "." +
                       plan.table + "......\n" + failure->message;
    core_.failed(&line);
    if (!cont || !connection_open(core_.source.get()) || !connection_open(core_.target.get())) {
      g_propagate_error(error, failure);
      return false;
    }
    g_clear_error(&failure);
  }
  return true;
}

// The transfer empties tables and writes rows outside any transaction:
// inside one of the host's, a refused statement could roll back the host's
// work, and what the host then ends would decide what the report claims.
// It starts only where none is open, before anything else is sent to
// either side.
bool Run::check_session() {
  GError* failure = nullptr;
  if (session_.read(core_.target.get(), &failure) &&
      !session_.refuse_open_transaction("transfer", &failure))
    return true;
  std::string line = "check target session......\n" + std::string(failure->message);
  core_.failed(&line);
  g_debug("transfer:70: Process is refused: %s", failure->message);
  g_error_free(failure);
  return false;
}

// Whatever happened, where the target still lives: the options a module
// script set (or left as a refused one set them) get the host's values.
void Run::give_back_session() {
  GError* failure = nullptr;
  if (identity_back_ &&
      !tarvex::contracts::identity_give_back(core_.target.get(), *identity_back_, &failure)) {
    std::string line = "restore identity switch......\n" + std::string(failure->message);
    core_.failed(&line);
    g_clear_error(&failure);
  }
  if (session_.give_back(core_.target.get(), &failure)) return;
  std::string line = "restore session options......\n" + std::string(failure->message);
  core_.failed(&line);
  g_error_free(failure);
}

void Run::handle() {
  core_.begin();
  core_.reset_counters();
  cont_ = core_.continue_on_error();
  g_debug("transfer:67: Process continue: %s", cont_ ? "true" : "false");
  if (!check_session()) {
    core_.finish();
    return;
  }
  one_transaction_ = !cont_ && session_.host().has_value();
  GError* error = nullptr;
  auto database = load_meta_data(cont_, &error);
  if (database) {
    auto plans = do_restructure(database.get());
    if (transfer_structure(database.get(), plans, cont_, &error))
      transfer_user_data(plans, cont_, &error);
  }
  give_back_session();
  if (error) {
    g_debug("transfer:76: Process is broken: %s", error->message);
    g_clear_error(&error);
  }
  g_debug("transfer:78: Handle finished.");
  core_.finish();
}

}  // namespace

// ---------------------------------------------------------------------------

static void transfer_initialize(TarvexBrevaneTransformITransform*, GError**) {}

static void transfer_handle(TarvexBrevaneTransformITransform* iface_self) {
  auto* self = TARVEX_BREVANE_TRANSFORM_TRANSFER(iface_self);
  Core& core = core_of(self);
  TARVEX_RETURN_IF_FAIL_TEXT(core.source, "server_source != NULL");
  TARVEX_RETURN_IF_FAIL_TEXT(core.target, "server_target != NULL");
  Run(self).handle();
}

static void transfer_itransform_init(TarvexBrevaneTransformITransformIface* iface) {
  iface->initialize = transfer_initialize;
  iface->handle = transfer_handle;
  iface->get_server_source = [](TarvexBrevaneTransformITransform* self) {
    return core_of(self).source.get();
  };
  iface->set_server_source = [](TarvexBrevaneTransformITransform* self, IConnection* value) {
    g_object_set(self, "server-source", value, nullptr);
  };
  iface->get_server_target = [](TarvexBrevaneTransformITransform* self) {
    return core_of(self).target.get();
  };
  iface->set_server_target = [](TarvexBrevaneTransformITransform* self, IConnection* value) {
    g_object_set(self, "server-target", value, nullptr);
  };
  iface->get_progress = [](TarvexBrevaneTransformITransform* self) {
    return core_of(self).progress.get();
  };
  iface->set_progress = [](TarvexBrevaneTransformITransform* self, Progress* value) {
    g_object_set(self, "progress", value, nullptr);
  };
}

TarvexBrevaneTransformTransfer* tarvex_brevane_transform_transfer_construct(GType object_type,
                                                                            GeeMap* _options) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(GEE_IS_MAP(_options), "_options != NULL", nullptr);
  auto* self = static_cast<Self*>(g_object_new(object_type, nullptr));
  Core& core = core_of(self);
  core.options = GRef<GeeMap>::retain(_options);
  core.attach(self);
  return self;
}

TarvexBrevaneTransformTransfer* tarvex_brevane_transform_transfer_new(GeeMap* _options) {
  return tarvex_brevane_transform_transfer_construct(TARVEX_BREVANE_TRANSFORM_TYPE_TRANSFER,
                                                     _options);
}
