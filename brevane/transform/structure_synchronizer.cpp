#include "brevane/transform/structure_synchronizer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "brevane/contracts/iadaptable.h"
#include "brevane/contracts/ibuildable.h"
#include "brevane/contracts/istatement.h"
#include "brevane/model/constraints/meta_foreign_key.h"
#include "brevane/model/meta_column.h"
#include "brevane/model/meta_event.h"
#include "brevane/model/meta_routine.h"
#include "brevane/model/meta_view.h"
#include "brevane/sql/sql-text-private.h"
#include "brevane/transform/patcher.h"
#include "brevane/transform/transform-private.h"
#include "common/tarvex-check-private.h"

using tarvex::GRef;
using tarvex::GUniqueStr;
using namespace tarvex::transform;

using Self = TarvexBrevaneTransformStructureSynchronizer;
using MetaObject = TarvexBrevaneMetaModelMetaObject;
using MetaSchema = TarvexBrevaneMetaModelMetaSchema;
using MetaTable = TarvexBrevaneMetaModelMetaTable;

typedef struct _TarvexBrevaneTransformStructureSynchronizerPrivate
    TarvexBrevaneTransformStructureSynchronizerPrivate;
typedef struct _TarvexBrevaneTransformStructureSynchronizerPrivate
    TarvexBrevaneTransformStructureSynchronizerPrivate;
struct _TarvexBrevaneTransformStructureSynchronizerPrivate {
  Core core;
  GRef<TarvexBrevaneTransformPatcher> patcher =
      GRef<TarvexBrevaneTransformPatcher>::adopt(tarvex_brevane_transform_patcher_new());
  GRef<MetaSchema> source;
  GRef<MetaSchema> target;
  // Objects the target's builder gives no text for, reported by `handle`
  // in their place among the texts: each before the text at `before`.
  struct Refusal {
    size_t before;
    std::string line;
  };
  std::vector<Refusal> refused;
  // What `handle` needs of each text of the list beyond its statements.
  struct Step {
    // The text runs in one transaction: a refused batch ends it, and the
    // object is left as it was.
    bool whole = false;
    std::string object;  // "schema.name is", for the line of a refused step
    // Stored data the text destroys, named once it went in.
    std::vector<std::string> destroys;
    // Foreign keys added once every table is changed: each key's name (for
    // the line of one that cannot be added) and its own text, tried alone
    // when the text of them all is refused.
    std::vector<std::pair<std::string, std::string>> keys;
  };
  std::vector<Step> steps;
  Step pending_keys;
};

static void structure_itransform_init(TarvexBrevaneTransformITransformIface* iface);
static void structure_isynchronize_init(TarvexBrevaneTransformISynchronizeIface* iface);

TARVEX_DEFINE_TYPE_WITH_CODE(TarvexBrevaneTransformStructureSynchronizer,
                             tarvex_brevane_transform_structure_synchronizer, G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_TRANSFORM_TYPE_ITRANSFORM,
                                                   structure_itransform_init)
                                 G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_TRANSFORM_TYPE_ISYNCHRONIZE,
                                                       structure_isynchronize_init))

enum { PROP_SCHEMA_SOURCE = N_CORE_PROPERTIES, PROP_SCHEMA_TARGET, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];

static TarvexBrevaneTransformStructureSynchronizerPrivate* priv_of(gpointer self) {
  return tarvex_brevane_transform_structure_synchronizer_get_private(self);
}

static Core* core_of(gpointer self) {
  return &priv_of(self)->core;
}

static void structure_set_property(GObject* object, guint id, const GValue* value,
                                   GParamSpec* pspec) {
  if (!priv_of(object)->core.set_property(object, id, value, properties))
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
}

static void structure_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  get_model_property(priv_of(object), object, id, value, pspec, PROP_SCHEMA_SOURCE);
}

static void tarvex_brevane_transform_structure_synchronizer_class_setup(
    TarvexBrevaneTransformStructureSynchronizerClass* klass) {
  GObjectClass* object_class = G_OBJECT_CLASS(klass);
  object_class->set_property = structure_set_property;
  object_class->get_property = structure_get_property;
  Core::install_properties(object_class, properties);
  install_model_properties(object_class, properties, PROP_SCHEMA_SOURCE, "schema-source",
                           "schema-target", TARVEX_BREVANE_META_MODEL_TYPE_META_SCHEMA);
}

namespace {

std::string str(const char* text) {
  return text ? text : "";
}
MetaObject* meta(gpointer p) {
  return reinterpret_cast<MetaObject*>(p);
}
using enum tarvex::meta::ChangeCode;

// Fresh schemas named from the options, filled from both connections.
// `session_read`: the run read the target's session already (and refuses
// one that opens transactions implicitly).
bool fill(Self* self, GError** error, bool session_read = false) {
  auto* priv = priv_of(self);
  Core& core = priv->core;
  auto make = [&](const char* side) {
    return GRef<MetaSchema>::adopt(tarvex_brevane_meta_model_meta_schema_new_with_names(
        core.option_or(key3("OPTION", side, "DATABASE"), "").c_str(),
        core.option_or(key3("OPTION", side, "SCHEMA"), "").c_str()));
  };
  auto source = make("SOURCE");
  auto target = make("TARGET");
  // The target's session first: catalog reads of a session that opens
  // transactions implicitly would leave one open. A session that cannot be
  // read is the run's to report, before it sends anything.
  tarvex::contracts::RunSession session;
  GError* unread = nullptr;
  if (!session_read) session.read(core.target.get(), &unread);
  g_clear_error(&unread);
  for (auto [connection, schema] :
       {std::pair{core.source.get(), source.get()}, std::pair{core.target.get(), target.get()}}) {
    auto adapter = GRef<TarvexBrevaneContractsDatabaseIAdaptable>::adopt(
        tarvex_brevane_contracts_database_iconnection_adapter(connection));
    if (!adapter) continue;
    GError* failure = nullptr;
    tarvex_brevane_contracts_database_iadaptable_fill_meta_schema(adapter.get(), schema, TRUE, TRUE,
                                                                  &failure);
    if (failure) {
      g_propagate_error(error, failure);
      return false;
    }
  }
  priv->source = source;
  priv->target = target;
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_SCHEMA_SOURCE]);
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_SCHEMA_TARGET]);
  return true;
}

// True when a column's change record holds its identity.
bool identity_changed(gpointer column) {
  auto diff = GRef<GeeHashMap>::adopt(tarvex_brevane_meta_model_meta_object_diff(meta(column)));
  if (!diff) return false;
  for (const char* key : {"identity", "auto-increment"})
    if (gee_abstract_map_has_key(GEE_ABSTRACT_MAP(diff.get()), key)) return true;
  return false;
}

// A text for a comment line: a line break in a name must not end it.
std::string one_line(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// A table's patch as one transaction under XACT_ABORT: a refused statement
// rolls back every statement of the patch before it, so that the table is
// either changed whole or left exactly as it was (SQL Server's DDL is
// transactional). A patch that ends with a module (a trigger) ends its
// batch, so the COMMIT stands in a batch of its own.
std::string in_transaction(const std::string& patch) {
  std::string text = "SET XACT_ABORT ON;\nBEGIN TRANSACTION;\n";
  // The settings of a module (a trigger) stand in a batch of their own.
  const std::string head = ascii_upper(patch.substr(0, 40));
  if (head.rfind("SET ANSI_NULLS", 0) == 0 || head.rfind("SET QUOTED_IDENTIFIER", 0) == 0)
    text += "GO\n";
  text += patch;
  if (text.back() != '\n') text += '\n';
  return text + tarvex::sql::HostSession::commit();
}

// The columns a table's patch drops, from its change record: each holds
// values of its own (a computed column, which the patch adds again, holds
// none).
std::vector<std::string> dropped_columns(MetaTable* desired) {
  std::vector<std::string> out;
  for (const auto& [path, code] : tarvex::meta::diff_entries(desired))
    if (code == kDropped && path.rfind("columns.", 0) == 0) out.push_back(path.substr(8));
  return out;
}

// The names of a column list as the model keeps it ("a,b", "[a], [b]").
std::vector<std::string> column_names(const char* list) {
  std::vector<std::string> out;
  std::string text = str(list);
  size_t start = 0;
  while (start <= text.size()) {
    size_t at = text.find(',', start);
    std::string name =
        trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
      std::string bare;
      for (size_t i = 1; i + 1 < name.size(); ++i) {
        bare += name[i];
        if (name[i] == ']' && name[i + 1] == ']') ++i;
      }
      name = bare;
    }
    if (!name.empty()) out.push_back(name);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

bool meets(const std::vector<std::string>& names, const std::set<std::string>& set) {
  for (const auto& n : names)
    if (set.count(n)) return true;
  return false;
}

// What a table's patch changes that foreign keys lean on: the columns it
// alters or drops, and whether its primary key is made again.
struct Touched {
  std::set<std::string> columns;
  bool key = false;
};
Touched touched_by(MetaTable* desired) {
  Touched out;
  for (const auto& [path, code] : tarvex::meta::diff_entries(desired)) {
    if (path.rfind("columns.", 0) == 0 && (code == kChanged || code == kDropped))
      out.columns.insert(path.substr(8));
    if (path.rfind("columns.", 0) == 0 && code == kCreated) out.key = true;
    if (path == "attributes.PRIMARY_KEY_NAME") out.key = true;
  }
  for (auto& column : items_of<TarvexBrevaneMetaModelMetaColumn>(
           tarvex_brevane_meta_model_meta_table_get_columns(desired)))
    for (const auto& [path, code] : tarvex::meta::diff_entries(column.get()))
      if (path == "is-primary-key" || path == "primary-ordinal") out.key = true;
  return out;
}

// The foreign keys of a table's constraint list.
std::vector<GRef<TarvexBrevaneMetaModelMetaForeignKey>> foreign_keys_of(MetaTable* table) {
  std::vector<GRef<TarvexBrevaneMetaModelMetaForeignKey>> out;
  for (auto& c : items_of<GObject>(tarvex_brevane_meta_model_meta_table_get_constraints(table)))
    if (TARVEX_BREVANE_META_MODEL_IS_META_FOREIGN_KEY(c.get()))
      out.push_back(GRef<TarvexBrevaneMetaModelMetaForeignKey>::retain(
          TARVEX_BREVANE_META_MODEL_META_FOREIGN_KEY(c.get())));
  return out;
}

// What ALTER cannot change of a routine: procedure, function returning a
// value, returning a table (inline), or filling a table it declares.
enum class RoutineForm { Procedure, Scalar, InlineTable, FilledTable };
RoutineForm form_of(gpointer routine) {
  if (TARVEX_BREVANE_META_MODEL_IS_META_PROCEDURE(routine)) return RoutineForm::Procedure;
  const std::string returns = trim(str(tarvex_brevane_meta_model_meta_routine_get_return_type(
      TARVEX_BREVANE_META_MODEL_META_ROUTINE(routine))));
  if (ascii_upper(returns) == "TABLE") return RoutineForm::InlineTable;
  return returns.rfind('@', 0) == 0 ? RoutineForm::FilledTable : RoutineForm::Scalar;
}

// Puts an object (and the children of a table) into the target's place.
void place(gpointer object, const std::string& database, const std::string& schema) {
  tarvex_brevane_meta_model_meta_object_set_database(meta(object), database.c_str());
  tarvex_brevane_meta_model_meta_object_set_schema(meta(object), schema.c_str());
  if (!TARVEX_BREVANE_META_MODEL_IS_META_TABLE(object)) return;
  auto* table = TARVEX_BREVANE_META_MODEL_META_TABLE(object);
  for (GeeArrayList* list : {tarvex_brevane_meta_model_meta_table_get_columns(table),
                             tarvex_brevane_meta_model_meta_table_get_indexes(table),
                             tarvex_brevane_meta_model_meta_table_get_constraints(table),
                             tarvex_brevane_meta_model_meta_table_get_triggers(table)})
    for (auto& item : items_of<MetaObject>(list)) {
      tarvex_brevane_meta_model_meta_object_set_database(item.get(), database.c_str());
      tarvex_brevane_meta_model_meta_object_set_schema(item.get(), schema.c_str());
    }
}

using Priv = TarvexBrevaneTransformStructureSynchronizerPrivate;
using Step = Priv::Step;

// The foreign keys the changed tables' patches would meet: those on a
// column a patch alters or drops (its own table's, or another table's that
// refers to it, or to a key made again), and those a patch would drop or
// change. They are dropped before any table changes (the text returned)
// and added again, with the new ones, once every table is changed
// (`pending_keys`): a key added between two tables' patches would meet a
// referenced column not yet changed. Every foreign key leaves the patches.
std::string take_foreign_keys(TarvexBrevaneContractsDatabaseIBuildable* builder, Priv* priv,
                              std::map<std::string, GRef<MetaTable>>& desired_of,
                              const NameIndex& target_tables, const std::string& schema) {
  std::map<std::string, Touched> touched;
  for (auto& [name, desired] : desired_of) touched[name] = touched_by(desired.get());
  Step& adds = priv->pending_keys;
  adds.whole = true;
  adds.object = "The foreign keys are";
  std::set<std::string> added;
  auto add_back = [&](MetaTable* table, const std::string& key) {
    if (!added.insert(name_of(table) + "\n" + key).second) return;
    auto copy = GRef<MetaObject>::adopt(tarvex_brevane_meta_model_meta_object_clone(meta(table)));
    tarvex_brevane_meta_model_meta_object_append_diff(copy.get(), ("constraints." + key).c_str(),
                                                      tarvex::meta::data_version(kCreated));
    GUniqueStr text(tarvex_brevane_contracts_database_ibuildable_patch_table(
        builder, TARVEX_BREVANE_META_MODEL_META_TABLE(copy.get())));
    if (text && !trim(text.get()).empty())
      adds.keys.push_back({key + " of " + schema + "." + name_of(table), text.get()});
  };
  auto code_of = [](MetaTable* table, const std::string& path) {
    for (const auto& [p, code] : tarvex::meta::diff_entries(table))
      if (p == path) return code;
    return int(kAbsent);
  };
  std::string drops;
  for (auto& table :
       items_of<MetaTable>(tarvex_brevane_meta_model_meta_schema_get_tables(priv->target.get()))) {
    const std::string name = name_of(table.get());
    auto mine = desired_of.find(name);
    for (auto& fk : foreign_keys_of(table.get())) {
      const std::string key = name_of(fk.get());
      bool take = false;
      if (mine != desired_of.end()) {
        const int code = code_of(mine->second.get(), "constraints." + key);
        take = code == kChanged || code == kDropped ||
               meets(column_names(
                         tarvex_brevane_meta_model_meta_foreign_key_get_local_columns(fk.get())),
                     touched[name].columns);
      }
      const std::string refer_schema =
          str(tarvex_brevane_meta_model_meta_foreign_key_get_refer_schema(fk.get()));
      auto parent =
          touched.find(str(tarvex_brevane_meta_model_meta_foreign_key_get_refer_table(fk.get())));
      if ((refer_schema.empty() || refer_schema == schema) && parent != touched.end() &&
          (parent->second.key ||
           meets(
               column_names(tarvex_brevane_meta_model_meta_foreign_key_get_refer_columns(fk.get())),
               parent->second.columns)))
        take = true;
      if (!take) continue;
      drops += "ALTER TABLE " + tarvex::sql::bracketed_two_part(schema, name) +
               " DROP CONSTRAINT " + tarvex::sql::bracketed(key) + ";\n";
      if (mine == desired_of.end()) {
        // A table the run does not change gets its own key back.
        add_back(table.get(), key);
        continue;
      }
      for (auto& wanted : foreign_keys_of(mine->second.get()))
        if (name_of(wanted.get()) == key) add_back(mine->second.get(), key);
    }
  }
  for (auto& [name, desired] : desired_of) {
    std::set<std::string> keys;
    for (auto& fk : foreign_keys_of(desired.get())) {
      const std::string key = name_of(fk.get());
      keys.insert(key);
      if (code_of(desired.get(), "constraints." + key) == kCreated) add_back(desired.get(), key);
      gee_abstract_collection_remove(
          GEE_ABSTRACT_COLLECTION(
              tarvex_brevane_meta_model_meta_table_get_constraints(desired.get())),
          fk.get());
    }
    if (gpointer current = target_tables.find(name))
      for (auto& fk : foreign_keys_of(TARVEX_BREVANE_META_MODEL_META_TABLE(current)))
        keys.insert(name_of(fk.get()));
    auto record =
        GRef<GeeHashMap>::adopt(tarvex_brevane_meta_model_meta_object_diff(meta(desired.get())));
    for (const auto& key : keys)
      if (record)
        gee_abstract_map_unset(GEE_ABSTRACT_MAP(record.get()), ("constraints." + key).c_str(),
                               nullptr);
  }
  return drops;
}

GeeList* generate(Self* self, GError** error, bool session_read = false) {
  auto* priv = priv_of(self);
  Core& core = priv->core;
  priv->refused.clear();
  priv->steps.clear();
  priv->pending_keys = {};
  if (!fill(self, error, session_read)) return nullptr;
  GeeArrayList* out = new_string_list();
  MetaSchema* patched = nullptr;
  gint code = tarvex_brevane_transform_patcher_diff_meta_schema(
      priv->patcher.get(), priv->source.get(), priv->target.get(), FALSE, &patched);
  auto owned = GRef<MetaSchema>::adopt(patched);
  if (code == 1 || !patched) return GEE_LIST(out);

  auto builder = GRef<TarvexBrevaneContractsDatabaseIBuildable>::adopt(
      tarvex_brevane_contracts_database_iconnection_builder(core.target.get()));
  auto statement = GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(core.target.get()));
  if (!builder || !statement) return GEE_LIST(out);
  const std::string database =
      str(tarvex_brevane_meta_model_meta_object_get_database(meta(priv->target.get())));
  const std::string schema = name_of(priv->target.get());
  // Every text goes in with what `handle` needs of it.
  auto emit = [&](const std::string& text, Step step = {}) {
    if (text.empty()) return;
    list_add(out, text);
    priv->steps.push_back(std::move(step));
  };
  auto add = [&](gchar* text) {
    GUniqueStr owned_text(text);
    if (owned_text && *owned_text.get()) emit(owned_text.get());
  };
  auto drop = [&](gpointer object, TarvexProvidersContractsDBObject kind) {
    return tarvex_brevane_contracts_database_istatement_drop_object(
        statement.get(), kind, database.c_str(), schema.c_str(), name_of(object).c_str(), "");
  };
  // An object the builder writes no text for (an encrypted routine) is a
  // step that fails, named, where its statements would have run.
  auto refuse = [&](gpointer object, bool changed) {
    const std::string name = schema + "." + name_of(object);
    priv->refused.push_back(
        {size_t(size_of(out)), "No text can be written for " + name +
                                   " (for example an encrypted routine); " +
                                   (changed ? "it is kept as it is." : "it is not created.")});
  };
  auto create = [&](gpointer object, gchar* made) {
    GUniqueStr text(made);
    if (!text || trim(text.get()).empty())
      refuse(object, false);
    else
      emit(text.get());
  };
  // A changed object is dropped only when its new text exists, and then in
  // a batch of its own: T-SQL wants CREATE VIEW (and routines) first in a
  // batch.
  auto recreate = [&](gpointer object, TarvexProvidersContractsDBObject kind, gchar* create) {
    GUniqueStr text(create);
    if (!text || trim(text.get()).empty()) {
      refuse(object, true);
      return;
    }
    add(drop(object, kind));
    emit(text.get());
  };
  // A changed view or routine is altered: ALTER keeps its permissions, its
  // object id and what depends on it, where a drop would lose them. The
  // record of what differs comes from the target's current object.
  auto alter = [&](gpointer object, gpointer current, gchar* create, bool view) {
    GUniqueStr text(create);
    if (!text || trim(text.get()).empty()) {
      refuse(object, true);
      return;
    }
    auto desired =
        GRef<MetaObject>::adopt(tarvex_brevane_meta_model_meta_object_clone(meta(object)));
    place(desired.get(), database, schema);
    if (current) {
      place(current, database, schema);
      tarvex_brevane_transform_patcher_diff_model(priv->patcher.get(), meta(current),
                                                  desired.get());
    }
    // The compare found them different: the definition goes in whole.
    if (tarvex::meta::diff_entries(desired.get()).empty())
      tarvex_brevane_meta_model_meta_object_append_diff(desired.get(), "definition",
                                                        tarvex::meta::data_version(kChanged));
    add(view ? tarvex_brevane_contracts_database_ibuildable_patch_view(
                   builder.get(), TARVEX_BREVANE_META_MODEL_META_VIEW(desired.get()))
             : tarvex_brevane_contracts_database_ibuildable_build_patch(builder.get(),
                                                                        desired.get(), TRUE));
  };
  auto selected = [&](const char* nick, gpointer object) {
    return core.has_option(key3("OPTION", nick, name_of(object)));
  };
  auto version = [](gpointer object) {
    return int(tarvex_brevane_meta_model_meta_object_get_version(meta(object)));
  };

  const NameIndex source_tables(
      tarvex_brevane_meta_model_meta_schema_get_tables(priv->source.get()));
  const NameIndex target_tables(
      tarvex_brevane_meta_model_meta_schema_get_tables(priv->target.get()));

  // The changed tables as the builder patches them: the desired table (the
  // source's) with its change record read against the current one (the
  // target's).
  std::map<std::string, GRef<MetaTable>> desired_of;
  for (auto& table :
       items_of<MetaTable>(tarvex_brevane_meta_model_meta_schema_get_tables(patched))) {
    if (!selected("table", table.get()) || version(table.get()) != kChanged) continue;
    gpointer desired_source = source_tables.find(name_of(table.get()));
    gpointer current = target_tables.find(name_of(table.get()));
    if (!desired_source || !current) continue;
    auto desired = GRef<MetaTable>::adopt(TARVEX_BREVANE_META_MODEL_META_TABLE(
        tarvex_brevane_meta_model_meta_object_clone(meta(desired_source))));
    place(desired.get(), database, schema);
    place(current, database, schema);
    tarvex_brevane_transform_patcher_diff_model(priv->patcher.get(), meta(current),
                                                meta(desired.get()));
    desired_of[name_of(table.get())] = desired;
  }
  const std::string taken =
      take_foreign_keys(builder.get(), priv, desired_of, target_tables, schema);
  if (!taken.empty())
    emit(in_transaction(taken), Step{true, "The foreign keys the changed tables lean on are", {}});

  for (auto& table :
       items_of<MetaTable>(tarvex_brevane_meta_model_meta_schema_get_tables(patched))) {
    if (!selected("table", table.get())) continue;
    place(table.get(), database, schema);
    switch (version(table.get())) {
      case kCreated:
        add(tarvex_brevane_contracts_database_ibuildable_build_table(builder.get(), table.get(),
                                                                     TRUE));
        break;
      case kDropped: {
        GUniqueStr text(drop(table.get(), TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TABLE));
        if (!text || !*text.get()) break;
        const std::string named =
            "drops table " + schema + "." + name_of(table.get()) + " and its rows";
        emit("-- " + one_line(named) + "\n" + text.get(), Step{false, {}, {named}});
        break;
      }
      case kChanged: {
        auto found = desired_of.find(name_of(table.get()));
        if (found == desired_of.end()) break;
        GRef<MetaTable> desired = found->second;
        // No ALTER gives a column an identity, takes it away or changes its
        // seed or increment: a failed step, named, where the patch stands.
        for (auto& column : items_of<TarvexBrevaneMetaModelMetaColumn>(
                 tarvex_brevane_meta_model_meta_table_get_columns(desired.get())))
          if (identity_changed(column.get()))
            priv->refused.push_back(
                {size_t(size_of(out)),
                 "The identity of " + schema + "." + name_of(table.get()) + "." +
                     name_of(column.get()) +
                     " cannot be changed in place; the column keeps the one it has."});
        const std::string qualified = schema + "." + name_of(table.get());
        Step step{true, qualified + " is", {}};
        for (const auto& column : dropped_columns(desired.get()))
          step.destroys.push_back("drops column " + qualified + "." + column + " and its values");
        GUniqueStr patch(
            tarvex_brevane_contracts_database_ibuildable_patch_table(builder.get(), desired.get()));
        if (!patch || trim(patch.get()).empty()) break;
        std::string text;
        for (const auto& line : step.destroys) text += "-- " + one_line(line) + "\n";
        emit(text + in_transaction(patch.get()), std::move(step));
        break;
      }
      default:
        break;
    }
  }
  // The foreign keys taken out, and those new, once every table is changed.
  if (!priv->pending_keys.keys.empty()) {
    std::string text;
    for (const auto& [name, key] : priv->pending_keys.keys) text += key;
    emit(in_transaction(text), priv->pending_keys);
    priv->pending_keys = {};
  }
  const NameIndex target_views(tarvex_brevane_meta_model_meta_schema_get_views(priv->target.get()));
  const NameIndex target_routines(
      tarvex_brevane_meta_model_meta_schema_get_routines(priv->target.get()));
  for (auto& view : items_of<TarvexBrevaneMetaModelMetaView>(
           tarvex_brevane_meta_model_meta_schema_get_views(patched))) {
    if (!selected("view", view.get())) continue;
    place(view.get(), database, schema);
    switch (version(view.get())) {
      case kCreated:
        create(view.get(),
               tarvex_brevane_contracts_database_ibuildable_build_view(builder.get(), view.get()));
        break;
      case kChanged:
        alter(view.get(), target_views.find(name_of(view.get())),
              tarvex_brevane_contracts_database_ibuildable_build_view(builder.get(), view.get()),
              true);
        break;
      case kDropped:
        add(drop(view.get(), TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_VIEW));
        break;
      default:
        break;
    }
  }
  for (auto& routine : items_of<TarvexBrevaneMetaModelMetaRoutine>(
           tarvex_brevane_meta_model_meta_schema_get_routines(patched))) {
    if (!selected("function", routine.get())) continue;
    place(routine.get(), database, schema);
    // A routine is dropped under the kind the target holds.
    gpointer current = target_routines.find(name_of(routine.get()));
    auto kind = form_of(current ? current : routine.get()) == RoutineForm::Procedure
                    ? TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_PROCEDURE
                    : TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_FUNCTION;
    switch (version(routine.get())) {
      case kCreated:
        create(routine.get(), tarvex_brevane_contracts_database_ibuildable_build_function(
                                  builder.get(), routine.get()));
        break;
      case kChanged: {
        // ALTER cannot turn a procedure into a function, nor change what a
        // function returns (a value, a table, a table it fills): such a
        // routine is dropped and created again.
        gchar* made = tarvex_brevane_contracts_database_ibuildable_build_function(builder.get(),
                                                                                  routine.get());
        if (current && form_of(current) == form_of(routine.get()))
          alter(routine.get(), current, made, false);
        else
          recreate(routine.get(), kind, made);
        break;
      }
      case kDropped:
        add(drop(routine.get(), kind));
        break;
      default:
        break;
    }
  }
  for (auto& event : items_of<TarvexBrevaneMetaModelMetaEvent>(
           tarvex_brevane_meta_model_meta_schema_get_events(patched))) {
    if (!selected("event", event.get())) continue;
    place(event.get(), database, schema);
    switch (version(event.get())) {
      case kCreated:
        create(event.get(), tarvex_brevane_contracts_database_ibuildable_build_event(builder.get(),
                                                                                     event.get()));
        break;
      case kChanged:
        recreate(
            event.get(), TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EVENT,
            tarvex_brevane_contracts_database_ibuildable_build_event(builder.get(), event.get()));
        break;
      case kDropped:
        add(drop(event.get(), TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EVENT));
        break;
      default:
        break;
    }
  }
  return GEE_LIST(out);
}

}  // namespace

static void structure_initialize(TarvexBrevaneTransformITransform* iface_self, GError** error) {
  auto* self = TARVEX_BREVANE_TRANSFORM_STRUCTURE_SYNCHRONIZER(iface_self);
  Core& core = priv_of(self)->core;
  TARVEX_RETURN_IF_FAIL_TEXT(core.source, "server_source != NULL");
  TARVEX_RETURN_IF_FAIL_TEXT(core.target, "server_target != NULL");
  fill(self, error);
}

static GObject* structure_preview(TarvexBrevaneTransformISynchronize* iface_self, GError** error) {
  auto* self = TARVEX_BREVANE_TRANSFORM_STRUCTURE_SYNCHRONIZER(iface_self);
  auto* priv = priv_of(self);
  if (!priv->source || !priv->target) return nullptr;
  MetaSchema* patched = nullptr;
  tarvex_brevane_transform_patcher_diff_meta_schema(priv->patcher.get(), priv->source.get(),
                                                    priv->target.get(), FALSE, &patched);
  auto owned = GRef<MetaSchema>::adopt(patched);
  if (!fill(self, error)) return nullptr;
  return G_OBJECT(owned.leak());
}

static GeeList* structure_generate(TarvexBrevaneTransformISynchronize* iface_self, GError** error) {
  return generate(TARVEX_BREVANE_TRANSFORM_STRUCTURE_SYNCHRONIZER(iface_self), error);
}

// Runs one batch on the target, noting the options it sets.
static bool run_target(Core& core, SessionKeeper& session, const std::string& text,
                       GError** error) {
  session.sent(text);
  tarvex_brevane_contracts_database_iconnection_execute_no_query(core.target.get(), text.c_str(), 0,
                                                                 error);
  return !(error && *error);
}

// Ends the transaction a refused patch may have left open. The run never
// starts inside a transaction of the host's (it refuses to), so whatever
// is open is its own.
static void roll_back(Core& core, SessionKeeper& session) {
  GError* failure = nullptr;
  run_target(core, session, tarvex::sql::HostSession::rollback_if_open().c_str(), &failure);
  g_clear_error(&failure);
}

// Reads the target's session as the run starts. A table's patch runs as a
// transaction of its own, which a host's open one would only nest in: its
// refusal would roll back the host's work, its COMMIT would commit
// nothing. So the run starts only where none is open; otherwise it is a
// failed step and nothing else goes to either side. Then the options of
// the project's login are set, whatever the host set, so that the tables
// and columns the run creates keep them: a column keeps the ANSI_PADDING
// it was created under (under OFF it would cut the trailing blanks and
// zero bytes of every value), a table its ANSI_NULLS.
static bool check_session(Core& core, SessionKeeper& session) {
  GError* failure = nullptr;
  if (session.read(core.target.get(), &failure) &&
      !session.refuse_open_transaction("structure sync", &failure) &&
      session.set_login(core.target.get(), &failure))
    return true;
  std::string line = failure->message;
  core.failed(&line);
  g_error_free(failure);
  return false;
}

// The options the run set (the login's, XACT_ABORT of the patches, and
// ANSI_NULLS and QUOTED_IDENTIFIER of the module scripts, also where a
// refused module stopped the run) get the values the session had, where
// the target still lives.
static void give_back_session(Core& core, SessionKeeper& session) {
  GError* failure = nullptr;
  if (session.give_back(core.target.get(), &failure)) return;
  std::string line =
      std::string("The session's options could not be set back: ") + failure->message;
  core.failed(&line);
  g_error_free(failure);
}

static void structure_handle(TarvexBrevaneTransformITransform* iface_self) {
  auto* self = TARVEX_BREVANE_TRANSFORM_STRUCTURE_SYNCHRONIZER(iface_self);
  auto* priv = priv_of(self);
  Core& core = priv->core;
  TARVEX_RETURN_IF_FAIL_TEXT(core.source, "server_source != NULL");
  TARVEX_RETURN_IF_FAIL_TEXT(core.target, "server_target != NULL");
  core.begin();
  const bool cont = core.continue_on_error();
  SessionKeeper session;
  if (!check_session(core, session)) {
    give_back_session(core, session);
    core.finish();
    return;
  }
  GError* error = nullptr;
  auto texts = GRef<GeeList>::adopt(generate(self, &error, true));
  if (!texts) {
    log_uncaught(&error, __FILE__, __LINE__);
    core.finish();
    return;
  }
  bool stop = false;
  size_t next_refusal = 0;
  // The refusals standing before the text at `position`.
  auto report_refusals = [&](size_t position) {
    for (; next_refusal < priv->refused.size() && priv->refused[next_refusal].before <= position &&
           !stop;
         ++next_refusal) {
      core.failed(&priv->refused[next_refusal].line);
      if (!cont) stop = true;
    }
  };
  gint n = gee_collection_get_size(GEE_COLLECTION(texts.get()));
  for (gint i = 0; i <= n && !stop; ++i) {
    report_refusals(size_t(i));
    if (stop || i == n) break;
    GUniqueStr text(static_cast<char*>(gee_list_get(texts.get(), i)));
    const Step step = size_t(i) < priv->steps.size() ? priv->steps[size_t(i)] : Step{};
    bool refused = false, failed = false;
    for (const auto& batch : non_blank_batches(text ? text.get() : "")) {
      const std::string bare = trim(batch.text);
      for (unsigned long run = 0; run < batch.repeat && !stop && !refused; ++run) {
        GError* failure = nullptr;
        if (run_target(core, session, bare, &failure)) {
          core.succeeded();
          continue;
        }
        std::string line = failure->message;
        failed = true;
        if (!step.keys.empty()) {
          // The keys one by one: each that cannot come back is named.
          g_error_free(failure);
          roll_back(core, session);
          refused = true;
          for (const auto& [name, key] : step.keys) {
            GError* one = nullptr;
            if (run_target(core, session, trim(key), &one)) {
              core.succeeded();
              continue;
            }
            std::string why = "The foreign key " + name + " cannot be added back: " + one->message;
            core.failed(&why);
            g_error_free(one);
            if (!cont) {
              stop = true;
              break;
            }
          }
          break;
        }
        if (step.whole) {
          refused = true;
          line = step.object + " left as it was: " + line;
          // XACT_ABORT rolled back what a run-time error met; a statement
          // the server could not even compile leaves the transaction open.
          roll_back(core, session);
        }
        core.failed(&line);
        g_error_free(failure);
        if (!cont) stop = true;
      }
      if (stop || refused) break;
    }
    if (!failed)
      for (const auto& line : step.destroys) core.note(line);
  }
  give_back_session(core, session);
  core.finish();
}

static void structure_itransform_init(TarvexBrevaneTransformITransformIface* iface) {
  iface->initialize = structure_initialize;
  iface->handle = structure_handle;
  install_core_accessors<core_of>(iface);
}

static void structure_isynchronize_init(TarvexBrevaneTransformISynchronizeIface* iface) {
  iface->preview = structure_preview;
  iface->generate = structure_generate;
}

TarvexBrevaneTransformStructureSynchronizer*
tarvex_brevane_transform_structure_synchronizer_construct(GType object_type, GeeMap* _options) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(GEE_IS_MAP(_options), "_options != NULL", nullptr);
  auto* self = static_cast<Self*>(g_object_new(object_type, nullptr));
  auto* priv = priv_of(self);
  priv->core.options = GRef<GeeMap>::retain(_options);
  priv->core.attach(self);
  return self;
}

TarvexBrevaneTransformStructureSynchronizer* tarvex_brevane_transform_structure_synchronizer_new(
    GeeMap* _options) {
  return tarvex_brevane_transform_structure_synchronizer_construct(
      TARVEX_BREVANE_TRANSFORM_TYPE_STRUCTURE_SYNCHRONIZER, _options);
}

TarvexBrevaneMetaModelMetaSchema* tarvex_brevane_transform_structure_synchronizer_get_schema_source(
    Self* self) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_TRANSFORM_IS_STRUCTURE_SYNCHRONIZER(self),
                                 "self != NULL", nullptr);
  return priv_of(self)->source.get();
}

TarvexBrevaneMetaModelMetaSchema* tarvex_brevane_transform_structure_synchronizer_get_schema_target(
    Self* self) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_TRANSFORM_IS_STRUCTURE_SYNCHRONIZER(self),
                                 "self != NULL", nullptr);
  return priv_of(self)->target.get();
}
