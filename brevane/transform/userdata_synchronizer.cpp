#include "brevane/transform/userdata_synchronizer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "brevane/contracts/host-session-private.h"
#include "brevane/contracts/iadaptable.h"
#include "brevane/contracts/ibuildable.h"
#include "brevane/contracts/istatement.h"
#include "brevane/contracts/statement-dialect-private.h"
#include "brevane/model/meta_column.h"
#include "brevane/model/meta_table.h"
#include "brevane/sql/data-patch-private.h"
#include "brevane/sql/insert-halves-private.h"
#include "brevane/sql/sql-text-private.h"
#include "brevane/transform/patcher.h"
#include "brevane/transform/relations-private.h"
#include "brevane/transform/transform-private.h"
#include "common/tarvex-check-private.h"
#include "providers/contracts/row_model.h"
#include "providers/contracts/table_model.h"

using tarvex::GRef;
using tarvex::GUniqueStr;
using namespace tarvex::transform;

using tarvex::transform::relations::Relations;
using tarvex::transform::relations::TableName;

using Self = TarvexBrevaneTransformUserdataSynchronizer;
using DataSet = TarvexProvidersContractsDataSetModel;
using TableModel = TarvexProvidersContractsTableModel;

namespace {
// What the fill learnt of a selected table for its patch.
struct TablePlan {
  TableName name;
  // No key tells its rows apart: they are matched by all their values.
  bool whole_row = false;
  // Why none of its rows may be patched; empty when they may.
  std::string refused;
  // Its identity columns, never set by an update.
  std::vector<std::string> identity;
  // The system-versioned table whose history it is: it is left alone.
  std::optional<TableName> history_of;
};
}  // namespace

typedef struct _TarvexBrevaneTransformUserdataSynchronizerPrivate
    TarvexBrevaneTransformUserdataSynchronizerPrivate;
struct _TarvexBrevaneTransformUserdataSynchronizerPrivate {
  Core core;
  GRef<TarvexBrevaneTransformPatcher> patcher =
      GRef<TarvexBrevaneTransformPatcher>::adopt(tarvex_brevane_transform_patcher_new());
  GRef<DataSet> source;
  GRef<DataSet> target;
  // The target's relations among the selected tables, read once a fill.
  Relations relations;
  // The selected tables, by name.
  std::map<std::string, TablePlan> plans;
};

static void userdata_itransform_init(TarvexBrevaneTransformITransformIface* iface);
static void userdata_isynchronize_init(TarvexBrevaneTransformISynchronizeIface* iface);

TARVEX_DEFINE_TYPE_WITH_CODE(TarvexBrevaneTransformUserdataSynchronizer,
                             tarvex_brevane_transform_userdata_synchronizer, G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_TRANSFORM_TYPE_ITRANSFORM,
                                                   userdata_itransform_init)
                                 G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_TRANSFORM_TYPE_ISYNCHRONIZE,
                                                       userdata_isynchronize_init))

enum { PROP_DATASET_SOURCE = N_CORE_PROPERTIES, PROP_DATASET_TARGET, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];

static TarvexBrevaneTransformUserdataSynchronizerPrivate* priv_of(gpointer self) {
  return tarvex_brevane_transform_userdata_synchronizer_get_private(self);
}

static Core* core_of(gpointer self) {
  return &priv_of(self)->core;
}

static void userdata_set_property(GObject* object, guint id, const GValue* value,
                                  GParamSpec* pspec) {
  if (!priv_of(object)->core.set_property(object, id, value, properties))
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

static void userdata_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  get_model_property(priv_of(object), object, id, value, pspec, PROP_DATASET_SOURCE);
}

static void tarvex_brevane_transform_userdata_synchronizer_class_setup(
    TarvexBrevaneTransformUserdataSynchronizerClass* klass) {
  GObjectClass* object_class = G_OBJECT_CLASS(klass);
  object_class->set_property = userdata_set_property;
  object_class->get_property = userdata_get_property;
  Core::install_properties(object_class, properties);
  install_model_properties(object_class, properties, PROP_DATASET_SOURCE, "dataset-source",
                           "dataset-target", TARVEX_PROVIDERS_CONTRACTS_TYPE_DATA_SET_MODEL);
}

namespace {

std::string str(const char* text) {
  return text ? text : "";
}

// The names of the selected tables, in name order.
std::vector<std::string> selected_tables(const Core& core) {
  std::vector<std::string> names;
  if (!core.options) return names;
  auto keys = GRef<GeeSet>::adopt(gee_map_get_keys(core.options.get()));
  auto it = GRef<GeeIterator>::adopt(gee_iterable_iterator(GEE_ITERABLE(keys.get())));
  const std::string head = "OPTION|table|";
  while (gee_iterator_next(it.get())) {
    GUniqueStr key(static_cast<char*>(gee_iterator_get(it.get())));
    std::string k = key ? key.get() : "";
    if (k.size() > head.size() && k.compare(0, head.size(), head) == 0)
      names.push_back(k.substr(head.size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void set_text(gpointer object, const char* key, const std::string& text) {
  g_object_set_data_full(G_OBJECT(object), key, g_strdup(text.c_str()), g_free);
}

bool fill(Self* self, GError** error) {
  auto* priv = priv_of(self);
  Core& core = priv->core;
  auto source = GRef<DataSet>::adopt(tarvex_providers_contracts_data_set_model_new());
  auto target = GRef<DataSet>::adopt(tarvex_providers_contracts_data_set_model_new());
  const std::string source_db = core.option_or(key3("OPTION", "SOURCE", "DATABASE"), "");
  const std::string source_schema = core.option_or(key3("OPTION", "SOURCE", "SCHEMA"), "");
  const std::string target_db = core.option_or(key3("OPTION", "TARGET", "DATABASE"), "");
  const std::string target_schema = core.option_or(key3("OPTION", "TARGET", "SCHEMA"), "");
  auto adapter = GRef<TarvexBrevaneContractsDatabaseIAdaptable>::adopt(
      tarvex_brevane_contracts_database_iconnection_adapter(core.source.get()));
  auto source_statement = GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(core.source.get()));
  auto target_statement = GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(core.target.get()));
  if (!adapter || !source_statement || !target_statement) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED,
                        "The connection has no adapter or statement texts");
    return false;
  }
  const auto& source_dialect = tarvex::contracts::statement_dialect(source_statement.get());
  const auto& target_dialect = tarvex::contracts::statement_dialect(target_statement.get());
  const auto names = selected_tables(core);
  std::vector<TableName> run;
  for (const auto& name : names) run.push_back({target_schema, name});
  // The target's session first: reads of a session that opens
  // transactions implicitly would leave one open. A session that cannot be
  // read is the run's to report, before it sends anything.
  tarvex::contracts::RunSession session;
  GError* unread = nullptr;
  session.read(core.target.get(), &unread);
  g_clear_error(&unread);
  // The keys and foreign keys of the target's tables, in one read: rows
  // are matched by the key the target declares, and go in the order its
  // foreign keys fix.
  auto relations = Relations::read(core.target.get(), target_statement.get(), run, error);
  if (!relations) return false;
  std::map<std::string, TablePlan> plans;
  for (const auto& name : names) {
    TablePlan& plan = plans[name];
    plan.name = {target_schema, name};
    // The target's own catalog: the columns only its server writes
    // (computed ones, row versions, periods) are neither read nor
    // compared, as no statement may write them; and whether explicit
    // identity values need the switch. A history table is not read at
    // all.
    const auto facts = column_facts(core.target.get(), target_statement.get(), target_schema, name);
    plan.history_of = history_of(facts);
    if (plan.history_of) continue;
    // The source's columns, as its catalog describes them.
    auto table = GRef<TarvexBrevaneMetaModelMetaTable>::adopt(
        tarvex_brevane_meta_model_meta_table_new_with_names(source_db.c_str(),
                                                            source_schema.c_str(), name.c_str()));
    tarvex_brevane_contracts_database_iadaptable_fill_meta_table(adapter.get(), table.get(), FALSE,
                                                                 error);
    if (error && *error) return false;
    // The target's catalog may spell a column in another case than the
    // source and the read's result.
    auto fact_of = [&](const std::string& column) {
      return tarvex::contracts::fact_named(facts, column);
    };
    const auto* declared = relations->row_key(plan.name);
    const std::vector<std::string> key_columns =
        declared ? declared->columns : std::vector<std::string>();
    auto is_key = [&](const std::string& column) {
      return std::find(key_columns.begin(), key_columns.end(), column) != key_columns.end();
    };
    std::string columns;
    std::vector<std::string> read, keys, incomparable;
    const auto meta_columns = items_of<TarvexBrevaneMetaModelMetaColumn>(
        tarvex_brevane_meta_model_meta_table_get_columns(table.get()));
    auto name_of = [](TarvexBrevaneMetaModelMetaColumn* column) {
      return str(tarvex_brevane_meta_model_meta_object_get_name(
          reinterpret_cast<TarvexBrevaneMetaModelMetaObject*>(column)));
    };
    // A column set is read, compared and written through its sparse
    // columns: the set is left out.
    std::vector<std::string> all;
    for (auto& column : meta_columns) all.push_back(name_of(column.get()));
    const auto left_out = tarvex::contracts::column_set_left_out(facts, all);
    for (auto& column : meta_columns) {
      const std::string column_name = name_of(column.get());
      const auto* fact = fact_of(column_name);
      // A key column is kept whatever writes it: rows are matched by it.
      if (fact && fact->server_written && !is_key(column_name)) continue;
      if (std::find(left_out.begin(), left_out.end(), column_name) != left_out.end()) continue;
      const std::string raw = str(tarvex_brevane_meta_model_meta_column_get_raw_type(column.get()));
      columns += (columns.empty() ? "" : ", ") +
                 source_dialect.lossless_select_item(source_statement.get(), column_name, raw);
      read.push_back(column_name);
      // Rows without a key are found by every value on the target: a
      // column either side cannot compare with = refuses the table.
      const std::string stored = fact ? fact->type.substr(0, fact->type.find('(')) : std::string();
      auto lower = [](const std::string& type) {
        return std::string(GUniqueStr(g_ascii_strdown(type.c_str(), -1)).get());
      };
      if (!source_dialect.is_orderable(raw))
        incomparable.push_back(tarvex::sql::bracketed(column_name) + " (" + lower(raw) + ")");
      else if (!stored.empty() && !target_dialect.is_orderable(stored))
        incomparable.push_back(tarvex::sql::bracketed(column_name) + " (" + lower(stored) +
                               " on the target)");
      if (fact && fact->identity) plan.identity.push_back(column_name);
    }
    // The key, when every column of it is read; else the rows are told
    // apart by all their values, duplicates counted.
    keys = key_columns;
    for (const auto& k : key_columns)
      if (std::find(read.begin(), read.end(), k) == read.end()) keys.clear();
    plan.whole_row = keys.empty();
    if (plan.whole_row) {
      keys = read;
      if (!incomparable.empty())
        plan.refused =
            "it has no primary key and no unique key of columns that are NOT NULL, and its rows "
            "cannot be told apart by the value of " +
            incomparable.front();
    }
    const std::string order =
        plan.whole_row ? std::string() : source_dialect.order_by(source_statement.get(), keys);
    std::vector<char*> key_names;
    for (const auto& k : keys) key_names.push_back(g_strdup(k.c_str()));
    key_names.push_back(nullptr);

    for (auto [connection, statement, db, schema, set] :
         {std::tuple{core.source.get(), source_statement.get(), source_db, source_schema,
                     source.get()},
          std::tuple{core.target.get(), target_statement.get(), target_db, target_schema,
                     target.get()}}) {
      GUniqueStr query(tarvex::contracts::statement_dialect(statement).content_with_select_list(
          statement, db.c_str(), schema.c_str(), name.c_str(), columns.c_str(), "", order.c_str(),
          0, 0));
      auto model =
          GRef<TableModel>::adopt(tarvex_brevane_contracts_database_iconnection_execute_as_model(
              connection, query ? query.get() : "", 0, error));
      if (error && *error) {
        for (char* k : key_names) g_free(k);
        return false;
      }
      if (!model) model = GRef<TableModel>::adopt(tarvex_providers_contracts_table_model_new());
      // Each column carries the target's type, for literals that suit it
      // and values compared as the target stores them, its collation,
      // under which keys are matched, and what no statement may write.
      for (auto& column : items_of<TarvexProvidersContractsColumnModel>(
               tarvex_providers_contracts_table_model_get_columns(model.get()))) {
        const auto* fact =
            fact_of(str(tarvex_providers_contracts_column_model_get_name(column.get())));
        if (!fact) continue;
        if (!fact->type.empty()) set_text(column.get(), "TYPE", fact->type);
        if (!fact->collation.empty()) set_text(column.get(), "COLLATION", fact->collation);
        if (fact->server_written) set_text(column.get(), "SERVER_WRITTEN", "true");
        if (fact->identity) set_text(column.get(), "IDENTITY", "true");
      }
      set_text(model.get(), "SCHEMA", target_schema);
      set_text(model.get(), "TABLE", name);
      if (plan.whole_row) set_text(model.get(), "WHOLE_ROW", "true");
      if (!keys.empty())
        g_object_set_data_full(G_OBJECT(model.get()), "KEYS", g_strdupv(key_names.data()),
                               (GDestroyNotify)g_strfreev);
      gee_abstract_collection_add(
          GEE_ABSTRACT_COLLECTION(tarvex_providers_contracts_data_set_model_get_tables(set)),
          model.get());
    }
    for (char* k : key_names) g_free(k);

    // Explicit identity values on the target need the switch.
    if (!plan.identity.empty()) {
      auto tables =
          items_of<TableModel>(tarvex_providers_contracts_data_set_model_get_tables(source.get()));
      set_text(tables.back().get(), "IDENTITY", "true");
    }
  }
  priv->source = source;
  priv->target = target;
  priv->relations = std::move(*relations);
  priv->plans = std::move(plans);
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_DATASET_SOURCE]);
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_DATASET_TARGET]);
  return true;
}

GRef<DataSet> compare(Self* self) {
  auto* priv = priv_of(self);
  if (!priv->source || !priv->target) return nullptr;
  DataSet* patched = nullptr;
  tarvex_brevane_transform_patcher_diff_data_set(priv->patcher.get(), priv->source.get(),
                                                 priv->target.get(), &patched);
  return GRef<DataSet>::adopt(patched);
}

const char* data_text(gpointer object, const char* key) {
  return static_cast<const char*>(g_object_get_data(G_OBJECT(object), key));
}

using RowModel = TarvexProvidersContractsRowModel;
using Version = TarvexProvidersContractsDataVersion;

std::vector<GRef<RowModel>> rows_of(TableModel* table) {
  std::vector<GRef<RowModel>> out;
  const guint rows = g_list_model_get_n_items(G_LIST_MODEL(table));
  for (guint r = 0; r < rows; ++r)
    out.push_back(GRef<RowModel>::adopt(
        static_cast<RowModel*>(g_list_model_get_item(G_LIST_MODEL(table), r))));
  return out;
}

std::vector<GRef<TarvexProvidersContractsColumnModel>> columns_of(TableModel* table) {
  return items_of<TarvexProvidersContractsColumnModel>(
      tarvex_providers_contracts_table_model_get_columns(table));
}

// The literal of the value of column `name` of a row, as the target takes
// it; none when the table has no such column.
std::optional<std::string> literal_at(TableModel* table, RowModel* row, const std::string& name) {
  auto columns = columns_of(table);
  for (size_t i = 0; i < columns.size(); ++i) {
    if (str(tarvex_providers_contracts_column_model_get_name(columns[i].get())) != name) continue;
    auto value = GRef<TarvexProvidersContractsValueObject>::adopt(
        tarvex_providers_contracts_row_model_get_value_at(row, gint(i)));
    return tarvex::sql::value_literal(value.get(), tarvex::sql::column_type(columns[i].get()));
  }
  return std::nullopt;
}

// The texts of the values at `columns` of a row, written as the target's
// literals, so that equal values give equal texts; none when one is NULL
// (the row refers to nothing) or missing.
std::optional<std::string> values_text(TableModel* table, RowModel* row,
                                       const std::vector<std::string>& columns) {
  std::string out;
  for (const auto& name : columns) {
    const auto literal = literal_at(table, row, name);
    if (!literal || *literal == "NULL") return std::nullopt;
    out += *literal;
    out += '\0';
  }
  return out;
}

// A table holding the rows of `table` of the `versions`, in that order, as
// the same table to patch; a self-referencing table's rows parents first,
// or children first with `children_first`.
GRef<TableModel> part_of(TableModel* table, const std::vector<Version>& versions,
                         const Relations& relations, const TableName& name, bool children_first) {
  auto part = GRef<TableModel>::adopt(tarvex_providers_contracts_table_model_new());
  GeeArrayList* columns = tarvex_providers_contracts_table_model_get_columns(part.get());
  for (auto& column : columns_of(table)) append(columns, column.get());
  for (const char* key : {"SCHEMA", "TABLE", "IDENTITY", "WHOLE_ROW"})
    if (const char* text = data_text(table, key)) set_text(part.get(), key, text);
  if (auto* keys = static_cast<char**>(g_object_get_data(G_OBJECT(table), "KEYS")))
    g_object_set_data_full(G_OBJECT(part.get()), "KEYS", g_strdupv(keys),
                           (GDestroyNotify)g_strfreev);
  std::vector<GRef<RowModel>> rows;
  const auto all = rows_of(table);
  for (Version version : versions)
    for (auto& row : all)
      if (tarvex_providers_contracts_row_model_get_version(row.get()) == version)
        rows.push_back(row);
  const auto self_references = relations.self_references(name);
  if (!self_references.empty() && rows.size() > 1) {
    std::vector<tarvex::transform::relations::RowLinks> links(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
      for (const auto* key : self_references) {
        links[r].known_as.push_back(
            values_text(table, rows[r].get(), key->referenced_columns).value_or(std::string()));
        links[r].refers_to.push_back(values_text(table, rows[r].get(), key->columns));
      }
    auto order = tarvex::transform::relations::parents_first_rows(links).rows;
    if (children_first) std::reverse(order.begin(), order.end());
    std::vector<GRef<RowModel>> ordered;
    for (size_t r : order) ordered.push_back(rows[r]);
    rows.swap(ordered);
  }
  for (auto& row : rows) tarvex_providers_contracts_table_model_append(part.get(), row.get());
  return part;
}

const char* action_text(tarvex::contracts::RowAction action) {
  switch (action) {
    case tarvex::contracts::RowAction::cascade:
      return "ON DELETE CASCADE";
    case tarvex::contracts::RowAction::set_null:
      return "ON DELETE SET NULL";
    case tarvex::contracts::RowAction::set_default:
      return "ON DELETE SET DEFAULT";
    default:
      return "NO ACTION";
  }
}

// "1 row missing", "2 rows surplus".
std::string rows_text(int count, const char* what) {
  return std::to_string(count) + (count == 1 ? " row " : " rows ") + what;
}

// The rows of a patched table by what they ask for.
struct RowCounts {
  int inserted = 0, updated = 0, deleted = 0;
};

RowCounts count_rows(TableModel* table) {
  RowCounts counts;
  guint rows = g_list_model_get_n_items(G_LIST_MODEL(table));
  for (guint r = 0; r < rows; ++r) {
    auto row = GRef<TarvexProvidersContractsRowModel>::adopt(
        static_cast<TarvexProvidersContractsRowModel*>(
            g_list_model_get_item(G_LIST_MODEL(table), r)));
    switch (tarvex_providers_contracts_row_model_get_version(row.get())) {
      case TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INSERT:
        ++counts.inserted;
        break;
      case TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE:
        ++counts.updated;
        break;
      case TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_DELETE:
        ++counts.deleted;
        break;
      default:
        break;
    }
  }
  return counts;
}

std::string patch_text(Self* self, TableModel* table) {
  auto builder = GRef<TarvexBrevaneContractsDatabaseIBuildable>::adopt(
      tarvex_brevane_contracts_database_iconnection_builder(priv_of(self)->core.target.get()));
  if (!builder) return {};
  GUniqueStr text(
      tarvex_brevane_contracts_database_ibuildable_patch_data_table(builder.get(), table));
  return text ? text.get() : "";
}

// A batch of the patch holds rows up to this many bytes of text (a longer
// row goes alone): far below the server's limit on a batch (65,536
// packets), and still many statements a round trip.
constexpr size_t kPatchBatchBytes = size_t(1) << 20;

// What a table's patch came to on the target.
struct Applied {
  gint64 inserted = 0, updated = 0, deleted = 0, failed = 0;
  // Rows an UPDATE or DELETE no longer found as they were read.
  gint64 changed = 0;
  gint64 in() const { return inserted + updated + deleted; }
  // "rows inserted 2, updated 0, deleted 1" (", 1 failed") (", 1 changed
  // on the target since it was read").
  std::string text() const {
    std::string out = "rows inserted " + std::to_string(inserted) + ", updated " +
                      std::to_string(updated) + ", deleted " + std::to_string(deleted);
    if (failed) out += ", " + std::to_string(failed) + " failed";
    if (changed)
      out += ", " + std::to_string(changed) +
             (changed == 1 ? " changed on the target since it was read"
                           : " changed on the target since they were read");
    return out;
  }
  // "3 rows of dbo.items went in before it (inserted 2, updated 0,
  // deleted 1)" (", 1 failed").
  std::string before_it(const std::string& name) const {
    std::string out = std::to_string(in()) + (in() == 1 ? " row of " : " rows of ") + name +
                      " went in before it (inserted " + std::to_string(inserted) + ", updated " +
                      std::to_string(updated) + ", deleted " + std::to_string(deleted) + ")";
    if (failed) out += ", " + std::to_string(failed) + " failed";
    return out;
  }
};

// The target's session as the patch found it, read before its first batch:
// the batches keep a transaction the host left open (savepoints inside it,
// never a COMMIT or ROLLBACK of it) and give XACT_ABORT back as it was.
struct HostState {
  tarvex::sql::HostSession session;
  // The server rolled back the host's transaction: nothing the sync wrote
  // in it remains.
  bool transaction_lost = false;
};

// Counts what one statement of a batch that went in did: the server's
// count. An UPDATE or DELETE that touched no row found its row changed or
// gone on the target since it was read: it is named, and not counted.
void count_statement(Core& core, const tarvex::sql::PatchRun& run,
                     const std::vector<TableName>& tables, const tarvex::sql::Counted& statement,
                     std::optional<long> count, std::map<TableName, Applied>& applied) {
  using Kind = tarvex::sql::DataPatch::Kind;
  const size_t index = run.patch_of(statement.first);
  const TableName& name = tables[index];
  const auto& patch = run.patch(index);
  const auto kind = Kind(statement.kind);
  // Without the server's count, what the statement asked for.
  const gint64 rows = count ? std::max<long>(*count, 0) : gint64(statement.rows);
  Applied& counts = applied[name];
  if (kind == Kind::insert) {
    counts.inserted += rows;
    if (rows < gint64(statement.rows)) {
      std::string line = "The table " + name.text() + ": the server kept " + std::to_string(rows) +
                         " of the " + std::to_string(statement.rows) +
                         " new rows of one INSERT (rows " + patch.key(run.row_in(statement.first)) +
                         " to " + patch.key(run.row_in(statement.first + statement.rows - 1)) +
                         ").";
      core.failed(&line);
    }
    return;
  }
  (kind == Kind::update ? counts.updated : counts.deleted) += rows;
  if (rows) return;
  ++counts.changed;
  std::string line = "The table " + name.text() + ", row " +
                     patch.key(run.row_in(statement.first)) + ": not " +
                     (kind == Kind::update ? "updated" : "deleted") +
                     ", as the target no longer holds it as it was read (it changed or was "
                     "deleted since).";
  core.failed(&line);
}

// Runs the tables' patches on the target as one run, in batches of
// bounded size that may hold rows of several tables, each of which goes in
// whole or not at all. A refused batch goes again by halves, down to the
// single rows the server refuses: only those fail, each named with the
// server's reason. Without the continue flag the run ends with the table
// of the first refused row: its other rows still go, no later table's do.
// False when the work must stop at once: the connection was lost, or the
// host's transaction with it.
bool send_patches(Core& core, const tarvex::sql::PatchRun& run,
                  const std::vector<TableName>& tables, std::map<TableName, Applied>& applied,
                  HostState& host, bool cont) {
  auto* target = core.target.get();
  const auto& session = host.session;
  bool refused_any = false, ended = false;
  // The last batch sent was refused: what it left on goes off first.
  bool undo = false;
  // Without the continue flag: the patch of the first refused row.
  std::optional<size_t> last_patch;
  auto table_of = [&](size_t row) -> const TableName& { return tables[run.patch_of(row)]; };
  auto send = [&](size_t begin, size_t end) {
    if (last_patch) {
      if (run.patch_of(begin) > *last_patch) return tarvex::sql::Sent::stop;
      // Split, so that no row of a later table is sent.
      if (run.patch_of(end - 1) > *last_patch) return tarvex::sql::Sent::refused;
    }
    // Each batch's savepoint is its own: undoing a batch the server refused
    // before it ran (which set none) reaches no other batch's rows.
    const std::string savepoint =
        session.in_transaction()
            ? tarvex::sql::HostSession::unique_savepoint(tarvex::sql::DataPatch::kSavepoint)
            : std::string();
    GError* failure = nullptr;
    std::vector<tarvex::sql::Counted> counted;
    const std::string batch = run.batch(begin, end, session, undo, savepoint, &counted);
    const auto counts = execute_counted(target, batch, counted.size(), &failure);
    undo = failure != nullptr;
    if (!failure) {
      for (size_t s = 0; s < counted.size(); ++s)
        count_statement(core, run, tables, counted[s], counts[s], applied);
      core.succeeded();
      return tarvex::sql::Sent::in;
    }
    const TableName& name = table_of(begin);
    if (!connection_open(target)) {
      std::string line = "The connection to the target was lost (" + clause(failure->message) +
                         "). The sync stopped there; " + applied[name].before_it(name.text());
      for (auto& [other, counts] : applied)
        if (other != name && counts.in()) line += "; " + counts.before_it(other.text());
      line += ".";
      core.failed(&line);
      g_error_free(failure);
      ended = true;
      return tarvex::sql::Sent::stop;
    }
    // The host's transaction takes no savepoint: nothing went in, and
    // nothing more is sent but XACT_ABORT given back.
    if (session.in_transaction() &&
        tarvex::contracts::server_error_is(failure, tarvex::sql::HostSession::kSavepointRefused)) {
      std::string line = tarvex::sql::HostSession::no_savepoints_text("sync") + " (" +
                         clause(failure->message) + ")";
      core.failed(&line);
      g_error_free(failure);
      if (session.is_on(tarvex::sql::kXactAbort)) {
        GError* ignored = nullptr;
        tarvex_brevane_contracts_database_iconnection_execute_no_query(
            target, session.restore(tarvex::sql::kXactAbort).c_str(), 0, &ignored);
        g_clear_error(&ignored);
      }
      undo = false;
      ended = true;
      return tarvex::sql::Sent::stop;
    }
    refused_any = true;
    // An error the server does not leave to XACT_ABORT (one in a trigger,
    // a deadlock) rolls back the host's transaction whatever the session
    // says: the rows sent before went with it.
    if (session.in_transaction()) {
      GError* ignored = nullptr;
      const auto now = tarvex::contracts::read_host_session(target, &ignored);
      g_clear_error(&ignored);
      if (now && now->trancount() < session.trancount()) {
        host.transaction_lost = true;
        std::string lost = tarvex::sql::HostSession::transaction_lost_text("sync") + " " +
                           name.text() + ": " + failure->message;
        core.failed(&lost);
        g_error_free(failure);
        undo = false;
        ended = true;
        return tarvex::sql::Sent::stop;
      }
      // The host's transaction stands: what the refused batch wrote after
      // its savepoint goes at once.
      tarvex_brevane_contracts_database_iconnection_execute_no_query(
          target, tarvex::sql::HostSession::undo_batch(savepoint).c_str(), 0, &ignored);
      g_clear_error(&ignored);
    }
    if (end - begin > 1) {
      g_error_free(failure);
      return tarvex::sql::Sent::refused;
    }
    const auto& patch = run.patch(run.patch_of(begin));
    std::string line = "sync data " + name.text() + "......row " + patch.key(run.row_in(begin)) +
                       " failed\n" + failure->message;
    core.failed(&line);
    g_error_free(failure);
    ++applied[name].failed;
    if (!cont && !last_patch) last_patch = run.patch_of(begin);
    return tarvex::sql::Sent::refused;
  };
  for (size_t begin = 0; begin < run.rows() && !ended;) {
    if (last_patch && run.patch_of(begin) > *last_patch) break;
    size_t end = begin, bytes = 0;
    while (end < run.rows() && (end == begin || bytes + run.size(end) <= kPatchBatchBytes))
      bytes += run.size(end++);
    tarvex::sql::send_by_halves(begin, end, send);
    begin = end;
  }
  if (ended && !host.transaction_lost) return false;
  // A refused batch may leave its switches on, and XACT_ABORT off, for the
  // session.
  if (refused_any) {
    GError* ignored = nullptr;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        target, run.reset(session).c_str(), 0, &ignored);
    g_clear_error(&ignored);
  }
  return !ended;
}

// A host's IDENTITY_INSERT left on for another table would refuse every
// batch of identity values: it is found before any batch is sent, and the
// sync sends none. False when it was. One on for a table whose identity
// values the sync sends is off for its batches, and `*given_back` names
// it, to turn on again as the sync ends.
bool identity_switches(Core& core, const std::vector<tarvex::sql::DataPatch>& patches,
                       const std::vector<TableName>& tables,
                       const tarvex::sql::HostSession& session,
                       std::optional<std::pair<std::string, std::string>>* given_back) {
  std::vector<std::pair<std::string, std::string>> switched;
  for (size_t i = 0; i < patches.size(); ++i)
    if (patches[i].switches_identity()) switched.emplace_back(tables[i].schema, tables[i].name);
  GError* refused = nullptr;
  std::optional<size_t> hosts;
  const bool checked = tarvex::contracts::check_identity_insert(
      core.target.get(), session, switched, nullptr, &refused, &hosts);
  if (hosts) *given_back = switched[*hosts];
  if (!checked) {
    std::string line = clause(refused->message) + ". The sync sent none of its rows.";
    core.failed(&line);
    g_error_free(refused);
    return false;
  }
  return true;
}

}  // namespace

// Without its schemas a sync would ask for tables of no schema at all.
static std::optional<std::string> lacking(const Core& core) {
  return core.lacking("data sync", {{"OPTION|SOURCE|SCHEMA", "the schema of the source's tables"},
                                    {"OPTION|TARGET|SCHEMA", "the schema of the target's tables"}});
}

static void userdata_initialize(TarvexBrevaneTransformITransform* iface_self, GError** error) {
  auto* self = TARVEX_BREVANE_TRANSFORM_USERDATA_SYNCHRONIZER(iface_self);
  Core& core = priv_of(self)->core;
  TARVEX_RETURN_IF_FAIL_TEXT(core.source, "server_source != NULL");
  TARVEX_RETURN_IF_FAIL_TEXT(core.target, "server_target != NULL");
  if (const auto refusal = lacking(core)) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, refusal->c_str());
    return;
  }
  fill(self, error);
}

static GObject* userdata_preview(TarvexBrevaneTransformISynchronize* iface_self, GError**) {
  return G_OBJECT(compare(TARVEX_BREVANE_TRANSFORM_USERDATA_SYNCHRONIZER(iface_self)).leak());
}

static GeeList* userdata_generate(TarvexBrevaneTransformISynchronize* iface_self, GError**) {
  auto* self = TARVEX_BREVANE_TRANSFORM_USERDATA_SYNCHRONIZER(iface_self);
  GeeArrayList* out = new_string_list();
  auto patched = compare(self);
  if (!patched) return GEE_LIST(out);
  // Parents first, as the run sends them.
  std::vector<TableName> run;
  for (const auto& entry : priv_of(self)->plans) run.push_back(entry.second.name);
  const auto order = priv_of(self)->relations.parents_first(run);
  auto tables =
      items_of<TableModel>(tarvex_providers_contracts_data_set_model_get_tables(patched.get()));
  for (const auto& name : order.tables)
    for (auto& table : tables) {
      if (str(data_text(table.get(), "TABLE")) != name.name) continue;
      std::string text = patch_text(self, table.get());
      if (!trim(text).empty()) list_add(out, text);
    }
  return GEE_LIST(out);
}

namespace {

// The identity columns whose values differ in a matched pair.
std::vector<std::string> identity_differences(TableModel* table, RowModel* row,
                                              const std::vector<std::string>& identity) {
  std::vector<std::string> out;
  auto columns = columns_of(table);
  for (size_t i = 0; i < columns.size(); ++i) {
    const std::string name =
        str(tarvex_providers_contracts_column_model_get_name(columns[i].get()));
    if (std::find(identity.begin(), identity.end(), name) == identity.end()) continue;
    auto value = GRef<TarvexProvidersContractsValueObject>::adopt(
        tarvex_providers_contracts_row_model_get_value_at(row, gint(i)));
    if (value && GPOINTER_TO_INT(g_object_get_data(G_OBJECT(value.get()), "VERSION")) ==
                     TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE)
      out.push_back(name);
  }
  return out;
}

// The name a report gives a row: its key, as the data patch names it.
std::string row_key_text(TableModel* table, RowModel* row) {
  std::string out;
  auto* keys = static_cast<char**>(g_object_get_data(G_OBJECT(table), "KEYS"));
  for (char** k = keys; k && *k; ++k)
    if (const auto literal = literal_at(table, row, *k))
      out += (out.empty() ? "" : ", ") + tarvex::sql::bracketed(*k) + " = " + *literal;
  return out;
}

}  // namespace

static void userdata_handle(TarvexBrevaneTransformITransform* iface_self) {
  auto* self = TARVEX_BREVANE_TRANSFORM_USERDATA_SYNCHRONIZER(iface_self);
  auto* priv = priv_of(self);
  Core& core = priv->core;
  TARVEX_RETURN_IF_FAIL_TEXT(core.source, "server_source != NULL");
  TARVEX_RETURN_IF_FAIL_TEXT(core.target, "server_target != NULL");
  core.begin();
  if (auto refusal = lacking(core)) {
    core.failed(&*refusal);
    core.finish();
    return;
  }
  const bool cont = core.continue_on_error();
  auto target_statement = GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(core.target.get()));
  auto patched = compare(self);
  if (!patched) {
    core.finish();
    return;
  }
  const Relations& relations = priv->relations;
  std::vector<TableName> run;
  for (const auto& entry : priv->plans) run.push_back(entry.second.name);
  const auto order = relations.parents_first(run);

  // The changed tables by name.
  std::map<TableName, GRef<TableModel>> changed;
  for (auto& table :
       items_of<TableModel>(tarvex_providers_contracts_data_set_model_get_tables(patched.get())))
    changed[{str(data_text(table.get(), "SCHEMA")), str(data_text(table.get(), "TABLE"))}] = table;
  auto plan_of = [&](const TableName& name) -> const TablePlan* {
    auto it = priv->plans.find(name.name);
    return it == priv->plans.end() ? nullptr : &it->second;
  };

  // A history table is the server's: said before anything is sent.
  for (const auto& [name, plan] : priv->plans)
    if (plan.history_of) core.note(history_left_alone(plan.name, *plan.history_of));

  // What may not be sent is known before anything is: tables whose rows
  // cannot be told apart, tables referring to each other round, and the
  // deletes that would change rows of tables outside the sync.
  std::set<TableName> refused, keep_rows;
  bool failed_early = false;
  auto refuse = [&](std::string line) {
    core.failed(&line);
    failed_early = true;
  };
  for (const auto& [name, table] : changed) {
    const TablePlan* plan = plan_of(name);
    if (!plan || plan->refused.empty()) continue;
    const RowCounts counts = count_rows(table.get());
    refuse("The table " + name.text() + " is not patched: " + plan->refused + " (" +
           rows_text(counts.inserted, "missing") + ", " + rows_text(counts.deleted, "surplus") +
           ").");
    refused.insert(name);
  }
  for (const auto& cycle : order.cycles) {
    bool any = false;
    for (const auto& name : cycle.tables) any = any || changed.count(name);
    if (!any) continue;
    refuse("The tables " + cycle.text() +
           " refer to each other: no order of their rows satisfies their foreign keys, so none "
           "of their rows are patched.");
    refused.insert(cycle.tables.begin(), cycle.tables.end());
  }
  for (const auto& [name, table] : changed) {
    if (refused.count(name)) continue;
    const RowCounts counts = count_rows(table.get());
    if (!counts.deleted) continue;
    const auto outside = relations.outside_actions(name, run);
    if (outside.empty()) continue;
    std::string keys;
    for (const auto* key : outside)
      keys += (keys.empty() ? "" : ", ") + key->table.text() + " (" + key->name + ", " +
              action_text(key->on_delete) + ")";
    refuse("The table " + name.text() + ": " + rows_text(counts.deleted, "to delete") +
           " not deleted: deleting would change rows of " + keys + ", not selected for the sync.");
    keep_rows.insert(name);
  }
  // An identity column is never updated: where it differs, the rest of
  // the row is.
  for (const auto& [name, table] : changed) {
    const TablePlan* plan = plan_of(name);
    if (refused.count(name) || !plan || plan->identity.empty()) continue;
    for (auto& row : rows_of(table.get())) {
      if (tarvex_providers_contracts_row_model_get_version(row.get()) !=
          TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE)
        continue;
      for (const auto& column : identity_differences(table.get(), row.get(), plan->identity))
        core.note("The table " + name.text() + ", row " + row_key_text(table.get(), row.get()) +
                  ": its identity column " + tarvex::sql::bracketed(column) +
                  " differs from the source's and is not updated (no statement may).");
    }
  }

  // Rows arrive parents first (new rows, then changed ones, table by
  // table) and leave children first.
  // A table no other table of the run refers to sends its deletes with
  // its other rows; a self-referencing one its new rows before its
  // changed ones, each in the order of its rows' references.
  constexpr Version kInsert = TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INSERT;
  constexpr Version kUpdate = TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE;
  constexpr Version kDelete = TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_DELETE;
  auto has_children = [&](const TableName& name) {
    for (const auto& key : relations.foreign_keys())
      if (key.enabled && key.referenced == name && key.table != name &&
          std::find(run.begin(), run.end(), key.table) != run.end())
        return true;
    return false;
  };
  struct Part {
    TableName name;
    std::vector<Version> versions;
  };
  std::vector<Part> parts;
  std::set<TableName> deleted_early;
  if (!failed_early || cont) {
    for (const auto& name : order.tables) {
      if (!changed.count(name) || refused.count(name)) continue;
      if (!relations.self_references(name).empty()) {
        parts.push_back({name, {kInsert}});
        parts.push_back({name, {kUpdate}});
        continue;
      }
      // Updates and deletes go before the new rows (data patch order).
      if (!has_children(name) && !keep_rows.count(name)) {
        parts.push_back({name, {kUpdate, kDelete, kInsert}});
        deleted_early.insert(name);
      } else {
        parts.push_back({name, {kUpdate, kInsert}});
      }
    }
    for (const auto& name : order.children_first())
      if (changed.count(name) && !refused.count(name) && !keep_rows.count(name) &&
          !deleted_early.count(name))
        parts.push_back({name, {kDelete}});
  }

  std::map<TableName, Applied> applied;
  bool lost = false;
  const auto& dialect = tarvex::contracts::statement_dialect(target_statement.get());
  std::vector<std::pair<TableName, GRef<TableModel>>> part_rows;
  for (const Part& part : parts) {
    auto rows = part_of(changed[part.name].get(), part.versions, relations, part.name,
                        part.versions == std::vector<Version>{kDelete});
    if (g_list_model_get_n_items(G_LIST_MODEL(rows.get()))) part_rows.push_back({part.name, rows});
  }
  // Where the dialect gives the patches' statements, every table's go in
  // one run of bounded batches; a count is what went in.
  std::vector<tarvex::sql::DataPatch> patches;
  std::vector<TableName> patch_tables;
  bool statements = true;
  for (const auto& [name, rows] : part_rows) {
    auto patch = dialect.data_patch(rows.get());
    if (!patch) {
      statements = false;
      break;
    }
    if (patch->empty()) continue;
    patches.push_back(std::move(*patch));
    patch_tables.push_back(name);
  }
  if (statements && !patches.empty()) {
    tarvex::sql::PatchRun run;
    for (const auto& patch : patches) run.add(patch);
    // The session is read once, before the first batch; implicit
    // transactions stay off until the last.
    HostState host;
    GError* failure = nullptr;
    tarvex::contracts::RunSession run_session;
    if (auto read = run_session.read(core.target.get(), &failure, true)) host.session = *read;
    if (failure) {
      std::string line = "The target's session could not be read (" + clause(failure->message) +
                         "); nothing was sent.";
      core.failed(&line);
      g_error_free(failure);
      lost = true;
    } else {
      std::optional<std::pair<std::string, std::string>> host_identity;
      if (identity_switches(core, patches, patch_tables, host.session, &host_identity))
        lost = !send_patches(core, run, patch_tables, applied, host, cont);
      // The host's switch as the sync found it.
      GError* refused = nullptr;
      if (host_identity &&
          !tarvex::contracts::identity_give_back(core.target.get(), *host_identity, &refused)) {
        std::string line = refused->message;
        core.failed(&line);
        g_error_free(refused);
      }
    }
  }
  for (const auto& [name, rows] : statements ? decltype(part_rows)() : part_rows) {
    Applied& counts = applied[name];
    bool stop = false;
    // Empty texts are not run.
    for (const auto& batch : non_blank_batches(patch_text(self, rows.get()))) {
      for (unsigned long repeat = 0; repeat < batch.repeat && !stop; ++repeat) {
        GError* failure = nullptr;
        tarvex_brevane_contracts_database_iconnection_execute_no_query(
            core.target.get(), batch.text.c_str(), 0, &failure);
        if (!failure) {
          core.succeeded();
          continue;
        }
        std::string line = failure->message;
        core.failed(&line);
        g_error_free(failure);
        ++counts.failed;
        if (!cont) stop = true;
      }
      if (stop) break;
    }
    if (!counts.failed) {
      const RowCounts asked = count_rows(rows.get());
      counts.inserted += asked.inserted;
      counts.updated += asked.updated;
      counts.deleted += asked.deleted;
    }
    if (stop) break;
  }
  // After a lost connection its line said what went in.
  if (!lost)
    for (const auto& name : order.tables)
      if (applied.count(name)) core.note(name.text() + ": " + applied[name].text() + ".");
  core.finish();
}

static void userdata_itransform_init(TarvexBrevaneTransformITransformIface* iface) {
  iface->initialize = userdata_initialize;
  iface->handle = userdata_handle;
  install_core_accessors<core_of>(iface);
}

static void userdata_isynchronize_init(TarvexBrevaneTransformISynchronizeIface* iface) {
  iface->preview = userdata_preview;
  iface->generate = userdata_generate;
}

TarvexBrevaneTransformUserdataSynchronizer*
tarvex_brevane_transform_userdata_synchronizer_construct(GType object_type, GeeMap* _options) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(GEE_IS_MAP(_options), "_options != NULL", nullptr);
  auto* self = static_cast<Self*>(g_object_new(object_type, nullptr));
  auto* priv = priv_of(self);
  priv->core.options = GRef<GeeMap>::retain(_options);
  priv->core.attach(self);
  return self;
}

TarvexBrevaneTransformUserdataSynchronizer* tarvex_brevane_transform_userdata_synchronizer_new(
    GeeMap* _options) {
  return tarvex_brevane_transform_userdata_synchronizer_construct(
      TARVEX_BREVANE_TRANSFORM_TYPE_USERDATA_SYNCHRONIZER, _options);
}

DataSet* tarvex_brevane_transform_userdata_synchronizer_get_dataset_source(Self* self) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_TRANSFORM_IS_USERDATA_SYNCHRONIZER(self),
                                 "self != NULL", nullptr);
  return priv_of(self)->source.get();
}

DataSet* tarvex_brevane_transform_userdata_synchronizer_get_dataset_target(Self* self) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_TRANSFORM_IS_USERDATA_SYNCHRONIZER(self),
                                 "self != NULL", nullptr);
  return priv_of(self)->target.get();
}
