/*
 * Compares a source model with a target model and builds patched objects that mark what differs,
 * for two families of models. Meta objects (databases, schemas, tables and their views, routines,
 * events, columns, indexes, constraints, triggers and rules) are compared through their JSON
 * serialisation with the diff engine's version mark stripped out. They are then rebuilt level by
 * level into new containers that hold the children, each with a change code set as its version.
 * diff_model instead records per-property paths and old values on the target, descending into
 * maps, lists and nested objects. Data sets, tables and rows are compared through TableCompare;
 * the patch holds only the rows that differ, marked insert, update or delete, and the values of
 * compared rows are tagged through qdata. Invalid arguments give kInitial.
 */
#include "brevane/transform/patcher.h"

#include <gee.h>
#include <json-glib/json-glib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brevane/model/constraints/meta_check.h"
#include "brevane/model/constraints/meta_exclude.h"
#include "brevane/model/constraints/meta_foreign_key.h"
#include "brevane/model/constraints/meta_unique.h"
#include "brevane/model/meta-helpers-private.h"
#include "brevane/model/meta_column.h"
#include "brevane/model/meta_index.h"
#include "brevane/model/meta_rule.h"
#include "brevane/model/meta_trigger.h"
#include "brevane/transform/data-compare-private.h"
#include "brevane/transform/transform-private.h"
#include "common/tarvex-check-private.h"
#include "common/tarvex-gobject-private.h"
#include "providers/contracts/column_model.h"
#include "providers/contracts/value-text-private.h"
#include "providers/contracts/value_object.h"

struct _TarvexBrevaneTransformPatcher {
  GObject parent_instance;
};

typedef struct _TarvexBrevaneTransformPatcherPrivate TarvexBrevaneTransformPatcherPrivate;
struct _TarvexBrevaneTransformPatcherPrivate {};

TARVEX_DEFINE_TYPE(TarvexBrevaneTransformPatcher, tarvex_brevane_transform_patcher, G_TYPE_OBJECT)

static void tarvex_brevane_transform_patcher_class_setup(TarvexBrevaneTransformPatcherClass*) {}

using tarvex::GRef;
using tarvex::GUniqueStr;
using tarvex::transform::append;
using tarvex::transform::items_of;
using tarvex::transform::NameIndex;
using Patcher = TarvexBrevaneTransformPatcher;
using MetaObject = TarvexBrevaneMetaModelMetaObject;
using MetaTable = TarvexBrevaneMetaModelMetaTable;
using MetaSchema = TarvexBrevaneMetaModelMetaSchema;
using MetaDatabase = TarvexBrevaneMetaModelMetaDatabase;
using TableModel = TarvexProvidersContractsTableModel;
using RowModel = TarvexProvidersContractsRowModel;
using DataSet = TarvexProvidersContractsDataSetModel;
using Value = TarvexProvidersContractsValueObject;

using tarvex::meta::database_of;
using tarvex::meta::name_of;
using tarvex::meta::schema_of;
using enum tarvex::meta::ChangeCode;

// Leaves a public entry point with v when self is not a Patcher; the patcher holds no state, so
// self is checked only for its type.
#define CHECK_PATCHER(v) \
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_TRANSFORM_IS_PATCHER(self), "self != NULL", v)

namespace {

// Casts without any type check, so the argument has to be a meta object already.
MetaObject* meta(gpointer p) {
  return reinterpret_cast<MetaObject*>(p);
}

// Writes a change code into the object's version property; the diff engine stores its verdict
// there, which is why json_text strips "version" before comparing.
void set_version(gpointer object, gint code) {
  tarvex_brevane_meta_model_meta_object_set_version(
      meta(object), static_cast<TarvexProvidersContractsDataVersion>(code));
}

// Members set aside: the diff engine's own mark always; where an object
// lives when names are not compared.
void set_aside(JsonNode* node, bool normalized) {
  // A null node is left alone.
  if (!node) return;
  if (JSON_NODE_HOLDS_OBJECT(node)) {
    JsonObject* object = json_node_get_object(node);
    // The version mark is removed at every depth, so a nested object whose version was set by an
    // earlier diff still compares equal.
    json_object_remove_member(object, "version");
    // With normalized FALSE the database and schema members are removed too. Two tables that
    // differ only by schema "a" against "b" then compare as the same; with TRUE that location
    // still counts.
    if (!normalized) {
      json_object_remove_member(object, "database");
      json_object_remove_member(object, "schema");
    }
    // json_object_get_values gives a new list of borrowed nodes, so only the list itself is freed.
    // Every member is walked, whatever kind of node it holds.
    GList* members = json_object_get_values(object);
    for (GList* l = members; l; l = l->next) set_aside(static_cast<JsonNode*>(l->data), normalized);
    g_list_free(members);
  } else if (JSON_NODE_HOLDS_ARRAY(node)) {
    JsonArray* array = json_node_get_array(node);
    guint n = json_array_get_length(array);
    for (guint i = 0; i < n; ++i) set_aside(json_array_get_element(array, i), normalized);
  }
}

// Returns the object's serialisation after set_aside. Compact output is asked for, so layout
// cannot cause a difference, and a null result reads as empty.
std::string json_text(gpointer object, bool normalized) {
  JsonNode* node = json_gobject_serialize(G_OBJECT(object));
  set_aside(node, normalized);
  GUniqueStr text(json_to_string(node, FALSE));
  json_node_unref(node);
  return text ? text.get() : "";
}

// Equality of the stripped texts is the whole comparison for views, routines and events, and the
// first check for tables, schemas and databases.
bool same_json(gpointer a, gpointer b, bool normalized) {
  return json_text(a, normalized) == json_text(b, normalized);
}

// One child list compared at table level: 2 source only, 4 target only.
void diff_children(GeeArrayList* source, GeeArrayList* target, GeeArrayList* out, bool normalized,
                   GType type = G_TYPE_INVALID) {
  // With no type given, every item counts. With a type, only items of that class are compared, so
  // one constraint list can be split over several calls.
  auto of_type = [type](GObject* item) {
    return type == G_TYPE_INVALID || G_TYPE_CHECK_INSTANCE_TYPE(item, type);
  };
  const NameIndex sources(source, type), targets(target, type);
  for (auto& s : items_of<GObject>(source)) {
    if (!of_type(s.get())) continue;
    gpointer t = targets.find(name_of(s.get()));
    if (!t) {
      set_version(s.get(), kDropped);
      append(out, s.get());
    } else if (same_json(s.get(), t, normalized)) {
      set_version(s.get(), kIdentical);
      append(out, s.get());
    } else {
      set_version(t, kChanged);
      append(out, t);
    }
  }
  // Members that only the target has come after all source-side entries, in target order.
  for (auto& t : items_of<GObject>(target)) {
    if (!of_type(t.get())) continue;
    if (sources.find(name_of(t.get()))) continue;
    set_version(t.get(), kCreated);
    append(out, t.get());
  }
}

// A missing key and a null value both give an empty string, so callers test gee_map_has_key first
// wherever the two must differ.
std::string map_get(GeeMap* map, const char* key) {
  GUniqueStr value(static_cast<char*>(gee_map_get(map, key)));
  return value ? value.get() : "";
}

// Takes a snapshot of the keys as strings; a null map gives an empty vector, which lets callers
// pass an absent target map.
std::vector<std::string> map_keys(GeeMap* map) {
  std::vector<std::string> keys;
  if (!map) return keys;
  GRef<GeeSet> set = GRef<GeeSet>::adopt(gee_map_get_keys(map));
  GRef<GeeIterator> it = GRef<GeeIterator>::adopt(gee_iterable_iterator(GEE_ITERABLE(set.get())));
  while (gee_iterator_next(it.get())) {
    GUniqueStr key(static_cast<char*>(gee_iterator_get(it.get())));
    keys.push_back(key ? key.get() : "");
  }
  return keys;
}

}  // namespace

// A patcher has no fields of its own; every diff works only on its arguments.
TarvexBrevaneTransformPatcher* tarvex_brevane_transform_patcher_new(void) {
  return static_cast<Patcher*>(g_object_new(TARVEX_BREVANE_TRANSFORM_TYPE_PATCHER, nullptr));
}

// ---------------------------------------------------------------- generic

gint tarvex_brevane_transform_patcher_diff_object(Patcher* self, GObject* object_source,
                                                  GObject* object_target) {
  // Both objects must be GObjects of exactly the same type; otherwise the result is kInitial,
  // which is neither identical nor changed.
  CHECK_PATCHER(kInitial);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(G_IS_OBJECT(object_source), "object_source != NULL", kInitial);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(G_IS_OBJECT(object_target), "object_target != NULL", kInitial);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(G_OBJECT_TYPE(object_source) == G_OBJECT_TYPE(object_target),
                                 "object_source.get_type() == object_target.get_type()", kInitial);
  guint n = 0;
  // The list includes inherited properties; the array belongs to the caller and is freed below,
  // but the specs in it are not freed.
  GParamSpec** specs = g_object_class_list_properties(G_OBJECT_GET_CLASS(object_source), &n);
  gint code = kIdentical;
  // The loop stops at the first differing property, so the result is only kIdentical or kChanged
  // and never says which property differed.
  for (guint i = 0; i < n && code == kIdentical; ++i) {
    GParamSpec* spec = specs[i];
    if (!(spec->flags & G_PARAM_READABLE)) continue;
    tarvex::GValueHolder a(spec->value_type), b(spec->value_type);
    g_object_get_property(object_source, spec->name, a.get());
    g_object_get_property(object_target, spec->name, b.get());
    // Each property is read into holders of the spec's value type and compared by that spec's own
    // comparison.
    if (g_param_values_cmp(spec, a.get(), b.get()) != 0) code = kChanged;
  }
  g_free(specs);
  return code;
}

// Records one path on the target's diff, mapped through data_version to the type the meta object
// keeps.
static void append_code(MetaObject* target, const std::string& path,
                        tarvex::meta::ChangeCode code) {
  tarvex_brevane_meta_model_meta_object_append_diff(target, path.c_str(),
                                                    tarvex::meta::data_version(code));
}

// Records every difference on the target as a dotted path with a code. For changed scalars and for
// changed or dropped map entries, it also stores the source's old value as a slice. Returns
// kChanged exactly when the target's diff ends non-empty.
static gint diff_model_impl(Patcher* self, MetaObject* source, MetaObject* target) {
  // The diff is cleared first so the result reflects this comparison only; the recursion clears
  // each nested target in turn.
  tarvex_brevane_meta_model_meta_object_clear_diff(target);
  guint n = 0;
  GParamSpec** specs = g_object_class_list_properties(G_OBJECT_GET_CLASS(source), &n);
  for (guint i = 0; i < n; ++i) {
    GParamSpec* spec = specs[i];
    if (!(spec->flags & G_PARAM_READABLE)) continue;
    const std::string prop = spec->name;
    // The version mark is the engine's own output, not a property of the model.
    if (prop == "version") continue;
    tarvex::GValueHolder a(spec->value_type), b(spec->value_type);
    g_object_get_property(G_OBJECT(source), spec->name, a.get());
    g_object_get_property(G_OBJECT(target), spec->name, b.get());
    if (G_VALUE_HOLDS_OBJECT(a.get())) {
      auto* sa = static_cast<GObject*>(g_value_get_object(a.get()));
      auto* sb = static_cast<GObject*>(g_value_get_object(b.get()));
      // A map on the source side is compared key by key when the target holds a map or nothing;
      // with no target map, every source key is dropped.
      if (sa && GEE_IS_MAP(sa) && (!sb || GEE_IS_MAP(sb))) {
        GeeMap* ms = GEE_MAP(sa);
        GeeMap* mt = sb ? GEE_MAP(sb) : nullptr;
        // For source {a: 1, b: 2} and target {a: 1, b: 3, c: 4} under property p, this records p.b
        // changed with slice 2 and p.c created; key a adds nothing.
        for (const auto& key : map_keys(ms)) {
          const std::string path = prop + "." + key;
          std::string value = map_get(ms, key.c_str());
          if (mt && gee_map_has_key(mt, key.c_str())) {
            if (map_get(mt, key.c_str()) == value) continue;
            append_code(target, path, kChanged);
          } else {
            append_code(target, path, kDropped);
          }
          // The slice keeps the source value for changed and dropped keys alike; a created key has
          // no old value to keep.
          tarvex_brevane_meta_model_meta_object_append_slice(target, path.c_str(), value.c_str());
        }
        for (const auto& key : map_keys(mt))
          if (!gee_map_has_key(ms, key.c_str())) append_code(target, prop + "." + key, kCreated);
        continue;
      }
      // Lists are compared using the source's element type; a list of any other element type falls
      // through to the object comparisons below.
      if (sa && GEE_IS_LIST(sa) && (!sb || GEE_IS_LIST(sb))) {
        GType element = gee_traversable_get_element_type(GEE_TRAVERSABLE(sa));
        GeeArrayList* ls = GEE_ARRAY_LIST(sa);
        GeeArrayList* lt = sb ? GEE_ARRAY_LIST(sb) : nullptr;
        // Members are paired by class, schema and name, or with a target member whose attributes
        // carry "__name__" equal to the source member's name, which marks a rename.
        if (g_type_is_a(element, TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)) {
          auto targets = items_of<MetaObject>(lt);
          for (auto& s : items_of<MetaObject>(ls)) {
            MetaObject* found = nullptr;
            for (auto& t : targets) {
              // A constraint list holds several classes: only one of the
              // same class is the same member.
              if (G_OBJECT_TYPE(t.get()) != G_OBJECT_TYPE(s.get())) continue;
              if (schema_of(t.get()) != schema_of(s.get())) continue;
              GeeMap* attributes =
                  GEE_MAP(tarvex_brevane_meta_model_meta_object_get_attributes(t.get()));
              bool renamed = attributes && gee_map_has_key(attributes, "__name__") &&
                             map_get(attributes, "__name__") == name_of(s.get());
              if (name_of(t.get()) == name_of(s.get()) || renamed) {
                found = t.get();
                break;
              }
            }
            if (found) {
              GeeMap* attributes =
                  GEE_MAP(tarvex_brevane_meta_model_meta_object_get_attributes(found));
              // The marker is removed once matched, so it cannot pair a second source member; the
              // second pass relies on the slice instead.
              if (attributes) gee_map_unset(attributes, "__name__", nullptr);
              // The recursion records the member's own paths on the target member, and a changed
              // name leaves the source's name in its slice. For example, source column id matched
              // to target uid through __name__ leaves the slice name = id.
              if (diff_model_impl(self, s.get(), found) == kChanged)
                append_code(target, prop + "." + name_of(found), kChanged);
            } else {
              append_code(target, prop + "." + name_of(s.get()), kDropped);
            }
          }
          auto sources = items_of<MetaObject>(ls);
          // This pass must follow the first one because it reads the slices the recursion wrote:
          // the renamed uid above finds its old name id among the sources and is not recorded as
          // created.
          for (auto& t : targets) {
            GRef<GeeHashMap> slice =
                GRef<GeeHashMap>::adopt(tarvex_brevane_meta_model_meta_object_slice(t.get()));
            // A target member with no name in its slice is matched by its current name only.
            std::string old_name = slice && gee_map_has_key(GEE_MAP(slice.get()), "name")
                                       ? map_get(GEE_MAP(slice.get()), "name")
                                       : std::string();
            bool found = false;
            for (auto& s : sources) {
              if (G_OBJECT_TYPE(s.get()) != G_OBJECT_TYPE(t.get())) continue;
              if (schema_of(s.get()) != schema_of(t.get())) continue;
              if (name_of(s.get()) == name_of(t.get()) ||
                  (!old_name.empty() && name_of(s.get()) == old_name)) {
                found = true;
                break;
              }
            }
            if (!found) append_code(target, prop + "." + name_of(t.get()), kCreated);
          }
          continue;
        }
        // String lists are compared by membership only: an entry present anywhere on the other
        // side counts as kept, so repeated entries are not counted.
        if (element == G_TYPE_STRING) {
          auto contains = [](GeeArrayList* list, const char* text) {
            return list && gee_abstract_collection_contains(GEE_ABSTRACT_COLLECTION(list), text);
          };
          auto texts = [](GeeArrayList* list) {
            std::vector<std::string> out;
            gint count = tarvex::transform::size_of(list);
            for (gint k = 0; k < count; ++k) {
              GUniqueStr text(
                  static_cast<char*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(list), k)));
              out.push_back(text ? text.get() : "");
            }
            return out;
          };
          for (const auto& entry : texts(ls))
            if (!contains(lt, entry.c_str())) append_code(target, prop + "." + entry, kDropped);
          for (const auto& entry : texts(lt))
            if (!contains(ls, entry.c_str())) append_code(target, prop + "." + entry, kCreated);
          continue;
        }
      }
      // A nested meta object of the same class is diffed into itself, and only the property's name
      // is recorded on this target.
      if (sa && sb && TARVEX_BREVANE_META_MODEL_IS_META_OBJECT(sa) &&
          G_OBJECT_TYPE(sa) == G_OBJECT_TYPE(sb)) {
        if (diff_model_impl(self, meta(sa), meta(sb)) == kChanged)
          append_code(target, prop, kChanged);
        continue;
      }
      // Other objects of one class are compared property by property with diff_object, which stops
      // at the first difference.
      if (sa && sb && G_OBJECT_TYPE(sa) == G_OBJECT_TYPE(sb)) {
        if (tarvex_brevane_transform_patcher_diff_object(self, sa, sb) == kChanged)
          append_code(target, prop, kChanged);
        continue;
      }
      // Objects of different classes, or a null on one side, count as changed unless both pointers
      // are equal, as when both are null.
      if (sa != sb) append_code(target, prop, kChanged);
      continue;
    }
    // Scalars go through the spec's own comparison, and only a difference leaves a slice.
    if (g_param_values_cmp(spec, a.get(), b.get()) != 0) {
      append_code(target, prop, kChanged);
      // The slice keeps the plain text of the old value, unescaped.
      tarvex_brevane_meta_model_meta_object_append_slice_value(target, prop.c_str(), a.get());
    }
  }
  g_free(specs);
  GRef<GeeHashMap> diff =
      GRef<GeeHashMap>::adopt(tarvex_brevane_meta_model_meta_object_diff(target));
  // An absent diff map counts as no difference.
  return diff && gee_map_get_size(GEE_MAP(diff.get())) > 0 ? kChanged : kIdentical;
}

// Both arguments must be meta objects of the same class; otherwise the result is kInitial and the
// target's diff is left untouched.
gint tarvex_brevane_transform_patcher_diff_model(Patcher* self, MetaObject* source,
                                                 MetaObject* target) {
  CHECK_PATCHER(kInitial);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_META_MODEL_IS_META_OBJECT(source), "source != NULL",
                                 kInitial);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_META_MODEL_IS_META_OBJECT(target), "target != NULL",
                                 kInitial);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(G_OBJECT_TYPE(source) == G_OBJECT_TYPE(target),
                                 "source.get_type() == target.get_type()", kInitial);
  return diff_model_impl(self, source, target);
}

// ---------------------------------------------------------------- meta model

#define CHECK_PAIR(source, target, IS)                                    \
  CHECK_PATCHER(kInitial);                                                \
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(IS(source), "source != NULL", kInitial); \
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(IS(target), "target != NULL", kInitial)

gint tarvex_brevane_transform_patcher_diff_meta_table(Patcher* self, MetaTable* source,
                                                      MetaTable* target, gboolean normalized,
                                                      MetaTable** patched) {
  CHECK_PAIR(source, target, TARVEX_BREVANE_META_MODEL_IS_META_TABLE);
  // Identical JSON gives kIdentical and no patch; any other case gives kChanged, even when no
  // column or child ends up differing.
  if (same_json(source, target, normalized)) {
    if (patched) *patched = nullptr;
    return kIdentical;
  }
  // The patch is named after the target table and marked changed itself; its children keep their
  // own codes.
  auto out = GRef<MetaTable>::adopt(tarvex_brevane_meta_model_meta_table_new_with_names(
      database_of(target).c_str(), schema_of(target).c_str(), name_of(target).c_str()));
  set_version(out.get(), kChanged);

  // Columns: the target's own ones first, then the source's in order.
  GeeArrayList* sc = tarvex_brevane_meta_model_meta_table_get_columns(source);
  GeeArrayList* tc = tarvex_brevane_meta_model_meta_table_get_columns(target);
  GeeArrayList* oc = tarvex_brevane_meta_model_meta_table_get_columns(out.get());
  const NameIndex source_columns(sc), target_columns(tc);
  // Target-only columns are placed first, marked created. Then come the source columns in source
  // order, each marked dropped or identical, or replaced by the changed target column.
  for (auto& t : items_of<GObject>(tc)) {
    if (source_columns.find(name_of(t.get()))) continue;
    set_version(t.get(), kCreated);
    append(oc, t.get());
  }
  for (auto& s : items_of<GObject>(sc)) {
    gpointer t = target_columns.find(name_of(s.get()));
    if (!t) {
      set_version(s.get(), kDropped);
      append(oc, s.get());
    } else if (same_json(s.get(), t, normalized)) {
      set_version(s.get(), kIdentical);
      append(oc, s.get());
    } else {
      set_version(t, kChanged);
      append(oc, t);
    }
  }

  // Indexes, triggers and rules each go to their own list.
  diff_children(tarvex_brevane_meta_model_meta_table_get_indexes(source),
                tarvex_brevane_meta_model_meta_table_get_indexes(target),
                tarvex_brevane_meta_model_meta_table_get_indexes(out.get()), normalized);
  GeeArrayList* sk = tarvex_brevane_meta_model_meta_table_get_constraints(source);
  GeeArrayList* tk = tarvex_brevane_meta_model_meta_table_get_constraints(target);
  GeeArrayList* ok = tarvex_brevane_meta_model_meta_table_get_constraints(out.get());
  // Constraints share one list, and the typed calls fill it with foreign keys, then checks, then
  // uniques, then excludes, whatever order the inputs had; a constraint of any other class is not
  // placed.
  diff_children(sk, tk, ok, normalized, TARVEX_BREVANE_META_MODEL_TYPE_META_FOREIGN_KEY);
  diff_children(tarvex_brevane_meta_model_meta_table_get_triggers(source),
                tarvex_brevane_meta_model_meta_table_get_triggers(target),
                tarvex_brevane_meta_model_meta_table_get_triggers(out.get()), normalized);
  diff_children(sk, tk, ok, normalized, TARVEX_BREVANE_META_MODEL_TYPE_META_CHECK);
  diff_children(sk, tk, ok, normalized, TARVEX_BREVANE_META_MODEL_TYPE_META_UNIQUE);
  diff_children(tarvex_brevane_meta_model_meta_table_get_rules(source),
                tarvex_brevane_meta_model_meta_table_get_rules(target),
                tarvex_brevane_meta_model_meta_table_get_rules(out.get()), normalized);
  diff_children(sk, tk, ok, normalized, TARVEX_BREVANE_META_MODEL_TYPE_META_EXCLUDE);

  // Options collect only what the target has that is new or different; a key that only the source
  // has is not recorded.
  GeeMap* so = GEE_MAP(tarvex_brevane_meta_model_meta_table_get_options(source));
  GeeMap* to = GEE_MAP(tarvex_brevane_meta_model_meta_table_get_options(target));
  GeeMap* oo = GEE_MAP(tarvex_brevane_meta_model_meta_table_get_options(out.get()));
  // With source {fill: 70} and target {fill: 90, mode: x}, both fill = 90 and mode = x go into the
  // patch.
  for (const auto& key : map_keys(to)) {
    std::string value = map_get(to, key.c_str());
    if (so && gee_map_has_key(so, key.c_str()) && map_get(so, key.c_str()) == value) continue;
    gee_map_set(oo, key.c_str(), value.c_str());
  }
  const char* sc_comment = tarvex_brevane_meta_model_meta_object_get_comment(meta(source));
  const char* tc_comment = tarvex_brevane_meta_model_meta_object_get_comment(meta(target));
  // Comments are compared with null read as empty; a difference stores the target's comment under
  // COMMENT, empty when the target has none.
  if (!tarvex::str_equal0(sc_comment ? sc_comment : "", tc_comment ? tc_comment : ""))
    gee_map_set(oo, "COMMENT", tc_comment ? tc_comment : "");

  // The reference passes to the caller; with no patched pointer, GRef releases the table here.
  if (patched) *patched = out.leak();
  return kChanged;
}

// Views, routines and events have no patch form: the code is all the caller gets, and *patched is
// cleared.
static gint diff_whole(gpointer source, gpointer target, gboolean normalized, gpointer* patched) {
  if (patched) *patched = nullptr;
  return same_json(source, target, normalized) ? kIdentical : kChanged;
}

gint tarvex_brevane_transform_patcher_diff_meta_view(Patcher* self,
                                                     TarvexBrevaneMetaModelMetaView* source,
                                                     TarvexBrevaneMetaModelMetaView* target,
                                                     gboolean normalized,
                                                     TarvexBrevaneMetaModelMetaView** patched) {
  CHECK_PAIR(source, target, TARVEX_BREVANE_META_MODEL_IS_META_VIEW);
  return diff_whole(source, target, normalized, reinterpret_cast<gpointer*>(patched));
}

gint tarvex_brevane_transform_patcher_diff_meta_function(
    Patcher* self, TarvexBrevaneMetaModelMetaRoutine* source,
    TarvexBrevaneMetaModelMetaRoutine* target, gboolean normalized,
    TarvexBrevaneMetaModelMetaRoutine** patched) {
  CHECK_PAIR(source, target, TARVEX_BREVANE_META_MODEL_IS_META_ROUTINE);
  return diff_whole(source, target, normalized, reinterpret_cast<gpointer*>(patched));
}

gint tarvex_brevane_transform_patcher_diff_meta_event(Patcher* self,
                                                      TarvexBrevaneMetaModelMetaEvent* source,
                                                      TarvexBrevaneMetaModelMetaEvent* target,
                                                      gboolean normalized,
                                                      TarvexBrevaneMetaModelMetaEvent** patched) {
  CHECK_PAIR(source, target, TARVEX_BREVANE_META_MODEL_IS_META_EVENT);
  return diff_whole(source, target, normalized, reinterpret_cast<gpointer*>(patched));
}

gint tarvex_brevane_transform_patcher_diff_meta_schema(Patcher* self, MetaSchema* source,
                                                       MetaSchema* target, gboolean normalized,
                                                       MetaSchema** patched) {
  CHECK_PAIR(source, target, TARVEX_BREVANE_META_MODEL_IS_META_SCHEMA);
  if (same_json(source, target, normalized)) {
    if (patched) *patched = nullptr;
    return kIdentical;
  }
  auto out = GRef<MetaSchema>::adopt(tarvex_brevane_meta_model_meta_schema_new_with_names(
      database_of(target).c_str(), name_of(target).c_str()));
  using Lister = GeeArrayList* (*)(MetaSchema*);
  // Pairs each list getter with the comparison it needs, so one loop serves all four object kinds.
  struct Kind {
    Lister list;
    int which;  // 0 event, 1 routine, 2 table, 3 view
  };
  const Kind kinds[] = {{tarvex_brevane_meta_model_meta_schema_get_events, 0},
                        {tarvex_brevane_meta_model_meta_schema_get_routines, 1},
                        {tarvex_brevane_meta_model_meta_schema_get_tables, 2},
                        {tarvex_brevane_meta_model_meta_schema_get_views, 3}};
  for (const Kind& kind : kinds) {
    GeeArrayList* sl = kind.list(source);
    GeeArrayList* tl = kind.list(target);
    GeeArrayList* ol = kind.list(out.get());
    const NameIndex sources(sl), targets(tl);
    for (auto& s : items_of<GObject>(sl)) {
      gpointer t = targets.find(name_of(s.get()));
      if (!t) {
        set_version(s.get(), kCreated);
        append(ol, s.get());
        continue;
      }
      // Routines are compared by their JSON directly, as diff_meta_function would do; events and
      // views ask for no patch.
      gint code = kChanged;
      MetaTable* table_patch = nullptr;
      switch (kind.which) {
        case 0:
          code = tarvex_brevane_transform_patcher_diff_meta_event(
              self, TARVEX_BREVANE_META_MODEL_META_EVENT(s.get()),
              TARVEX_BREVANE_META_MODEL_META_EVENT(t), normalized, nullptr);
          break;
        case 1:
          code = same_json(s.get(), t, normalized) ? kIdentical : kChanged;
          break;
        case 2:
          code = tarvex_brevane_transform_patcher_diff_meta_table(
              self, TARVEX_BREVANE_META_MODEL_META_TABLE(s.get()),
              TARVEX_BREVANE_META_MODEL_META_TABLE(t), normalized, &table_patch);
          break;
        default:
          code = tarvex_brevane_transform_patcher_diff_meta_view(
              self, TARVEX_BREVANE_META_MODEL_META_VIEW(s.get()),
              TARVEX_BREVANE_META_MODEL_META_VIEW(t), normalized, nullptr);
          break;
      }
      // A changed table is replaced by its patch, which already carries its own code. Only
      // diff_meta_table returns a patch, so every other kind, and any identical table, keeps the
      // source object with the code set on it.
      if (table_patch) {
        append(ol, table_patch);
        g_object_unref(table_patch);
      } else {
        set_version(s.get(), code);
        append(ol, s.get());
      }
    }
    // Objects that only the target has follow the source-side entries of the same list, in target
    // order.
    for (auto& t : items_of<GObject>(tl)) {
      if (sources.find(name_of(t.get()))) continue;
      set_version(t.get(), kDropped);
      append(ol, t.get());
    }
  }
  if (patched) *patched = out.leak();
  return kChanged;
}

gint tarvex_brevane_transform_patcher_diff_meta_database(Patcher* self, MetaDatabase* source,
                                                         MetaDatabase* target, gboolean normalized,
                                                         MetaDatabase** patched) {
  CHECK_PAIR(source, target, TARVEX_BREVANE_META_MODEL_IS_META_DATABASE);
  if (same_json(source, target, normalized)) {
    if (patched) *patched = nullptr;
    return kIdentical;
  }
  auto out = GRef<MetaDatabase>::adopt(
      tarvex_brevane_meta_model_meta_database_new_with_name(database_of(target).c_str()));
  GeeArrayList* sl = tarvex_brevane_meta_model_meta_database_get_schemas(source);
  GeeArrayList* tl = tarvex_brevane_meta_model_meta_database_get_schemas(target);
  GeeArrayList* ol = tarvex_brevane_meta_model_meta_database_get_schemas(out.get());
  // Schemas are paired by name, and those found on one side only are appended with the codes set
  // below.
  const NameIndex sources(sl), targets(tl);
  for (auto& s : items_of<GObject>(sl)) {
    gpointer t = targets.find(name_of(s.get()));
    if (!t) {
      set_version(s.get(), kDropped);
      append(ol, s.get());
      continue;
    }
    MetaSchema* schema_patch = nullptr;
    gint code = tarvex_brevane_transform_patcher_diff_meta_schema(
        self, TARVEX_BREVANE_META_MODEL_META_SCHEMA(s.get()),
        TARVEX_BREVANE_META_MODEL_META_SCHEMA(t), normalized, &schema_patch);
    // diff_meta_schema returns a patch only with kChanged, so, unlike the schema level, a matched
    // identical schema is left out of the patch entirely.
    if (code == kChanged && schema_patch) {
      set_version(schema_patch, kChanged);
      append(ol, schema_patch);
    }
    if (schema_patch) g_object_unref(schema_patch);
  }
  for (auto& t : items_of<GObject>(tl)) {
    if (sources.find(name_of(t.get()))) continue;
    set_version(t.get(), kCreated);
    append(ol, t.get());
  }
  if (patched) *patched = out.leak();
  return kChanged;
}

// ---------------------------------------------------------------- data

namespace {

// The key is interned on first use and reused for every tag.
GQuark version_quark() {
  static GQuark quark = g_quark_from_static_string("VERSION");
  return quark;
}

// The code is stored as a pointer-sized integer on the value object itself, and a null value is
// skipped.
void tag(Value* value, gint code) {
  if (value) g_object_set_qdata(G_OBJECT(value), version_quark(), GINT_TO_POINTER(code));
}

// The row's values, made once so that the tags stay on them.
std::vector<GRef<Value>> values_of(RowModel* row) {
  return items_of<Value>(tarvex_providers_contracts_row_model_get_values(row));
}

// Tags each value of both rows with its code.
void tag_rows(const std::vector<GRef<Value>>& source, const std::vector<GRef<Value>>& target,
              const std::vector<gint>& codes) {
  // The length of codes decides how many cells are tagged. With 3 codes, a source of 3 values and
  // a target of 2, 3 and 2 values are tagged.
  for (size_t i = 0; i < codes.size(); ++i) {
    if (i < source.size()) tag(source[i].get(), codes[i]);
    if (i < target.size()) tag(target[i].get(), codes[i]);
  }
}

// Builds a fresh row holding the given value objects, with the row's version set to the given
// operation.
GRef<RowModel> row_of(const std::vector<GRef<Value>>& values,
                      TarvexProvidersContractsDataVersion version) {
  auto row = GRef<RowModel>::adopt(tarvex_providers_contracts_row_model_new());
  GeeArrayList* list = tarvex_providers_contracts_row_model_get_values(row.get());
  for (auto& v : values) append(list, v.get());
  tarvex_providers_contracts_row_model_set_version(row.get(), version);
  return row;
}

// g_list_model_get_item returns a new reference, which is adopted here; an index past the end
// gives null.
GRef<RowModel> row_at(TableModel* table, guint i) {
  return GRef<RowModel>::adopt(
      static_cast<RowModel*>(g_list_model_get_item(G_LIST_MODEL(table), i)));
}

// KEYS is a null-terminated array of column names attached to the table as plain data; the table
// keeps ownership of it.
const char* const* keys_of(TableModel* table) {
  return static_cast<const char* const*>(g_object_get_data(G_OBJECT(table), "KEYS"));
}

// Maps each key name to its column index, and any key not found empties the result, which callers
// take as having no key. Columns [id, name, code] with KEYS [code, id] give [2, 0].
std::vector<int> key_positions(TableModel* table) {
  std::vector<int> out;
  const char* const* keys = keys_of(table);
  if (!keys) return out;
  auto columns = items_of<TarvexProvidersContractsColumnModel>(
      tarvex_providers_contracts_table_model_get_columns(table));
  for (const char* const* k = keys; *k; ++k) {
    int found = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
      const char* name = tarvex_providers_contracts_column_model_get_name(columns[i].get());
      // There is no break, so with repeated column names the last match wins.
      if (tarvex::str_equal0(name, *k)) found = int(i);
    }
    if (found < 0) return {};
    out.push_back(found);
  }
  return out;
}

// Copies the identity tags with their own copies of the text, so the patch does not depend on the
// inputs' data; a tag the source lacks is left as it is.
void copy_identity(TableModel* from, TableModel* to) {
  for (const char* key : {"SCHEMA", "TABLE", "IDENTITY", "WHOLE_ROW"}) {
    const char* text = static_cast<const char*>(g_object_get_data(G_OBJECT(from), key));
    if (text) g_object_set_data_full(G_OBJECT(to), key, g_strdup(text), g_free);
  }
  if (const char* const* keys = keys_of(from))
    g_object_set_data_full(G_OBJECT(to), "KEYS", g_strdupv(const_cast<char**>(keys)),
                           (GDestroyNotify)g_strfreev);
}

}  // namespace

// Compares two rows cell by cell through row_codes, and tags every value of both rows with its
// cell's code, even when the rows turn out identical.
gint tarvex_brevane_transform_patcher_diff_data_row(Patcher* self, RowModel* source,
                                                    RowModel* target, RowModel** patched) {
  CHECK_PAIR(source, target, TARVEX_PROVIDERS_CONTRACTS_IS_ROW_MODEL);
  auto sv = values_of(source);
  auto tv = values_of(target);
  const auto codes = tarvex::transform::data::row_codes(source, target);
  tag_rows(sv, tv, codes);
  // Rows of different lengths always differ, whatever the codes say.
  const bool same = sv.size() == tv.size() &&
                    std::all_of(codes.begin(), codes.end(), [](gint c) { return c == kIdentical; });
  if (same) {
    if (patched) *patched = nullptr;
    return kIdentical;
  }
  // The patch row carries the source's values, already tagged, marked as an update.
  auto row = row_of(sv, TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE);
  if (patched) *patched = row.leak();
  return kChanged;
}

// Rows are matched by key where both tables name the same key columns
// (under the target column's collation; exactly for a table marked
// "WHOLE_ROW", whose key is every column), else by position; the tables'
// own storage is compared, and only the rows that differ are made into
// objects, tagged and placed in the patch: inserts and updates in the
// source's order, then deletes in the target's.
gint tarvex_brevane_transform_patcher_diff_data_table(Patcher* self, TableModel* source,
                                                      TableModel* target, TableModel** patched) {
  CHECK_PAIR(source, target, TARVEX_PROVIDERS_CONTRACTS_IS_TABLE_MODEL);
  std::vector<int> positions = key_positions(source);
  // Keys are used only when both tables name the same columns at the same positions; source keys
  // [0] against target keys [1] fall back to matching by position.
  if (positions.empty() || key_positions(target) != positions) positions.clear();
  tarvex::transform::data::TableCompare compare(source, target);
  // Rows without a key are the same row only when every value is.
  const bool whole_row = g_object_get_data(G_OBJECT(source), "WHOLE_ROW") ||
                         g_object_get_data(G_OBJECT(target), "WHOLE_ROW");
  // match lists updated rows as (source row, target row) pairs, inserted rows by source index and
  // deleted rows by target index.
  const auto match = compare.match(positions, whole_row);
  if (match.updated.empty() && match.inserted.empty() && match.deleted.empty()) {
    if (patched) *patched = nullptr;
    return kIdentical;
  }

  // The patch takes the source's columns.
  auto out = GRef<TableModel>::adopt(tarvex_providers_contracts_table_model_new());
  GeeArrayList* columns = tarvex_providers_contracts_table_model_get_columns(out.get());
  for (auto& c : items_of<GObject>(tarvex_providers_contracts_table_model_get_columns(source)))
    append(columns, c.get());
  // The target's tags are copied after the source's, so where both tables carry a tag the target's
  // text is the one kept.
  copy_identity(source, out.get());
  copy_identity(target, out.get());
  auto add = [&](const std::vector<GRef<Value>>& values,
                 TarvexProvidersContractsDataVersion version) {
    auto row = row_of(values, version);
    tarvex_providers_contracts_table_model_append(out.get(), row.get());
  };

  // The codes first: the rows' cells are read before any becomes an object.
  std::vector<std::vector<gint>> codes;
  codes.reserve(match.updated.size());
  for (auto [s, t] : match.updated) codes.push_back(compare.codes(s, t));

  // Merges updates and inserts by source row index: updates at rows 0 and 3 with inserts at 1 and
  // 2 give update 0, insert 1, insert 2, update 3. This keeps source order when each list ascends.
  size_t u = 0, n = 0;
  while (u < match.updated.size() || n < match.inserted.size()) {
    // Once the inserts run out every remaining step is an update, and once the updates run out
    // every step is an insert.
    const bool update = n >= match.inserted.size() ||
                        (u < match.updated.size() && match.updated[u].first < match.inserted[n]);
    if (!update) {
      add(values_of(row_at(source, match.inserted[n++]).get()),
          TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INSERT);
      continue;
    }
    // Row objects are fetched only now, and only for rows known to differ.
    auto sv = values_of(row_at(source, match.updated[u].first).get());
    auto tv = values_of(row_at(target, match.updated[u].second).get());
    const auto& code = codes[u++];
    tag_rows(sv, tv, code);
    // A key spelled otherwise on the target (equal under its collation)
    // is named as the target holds it: its spelling is not changed.
    auto values = sv;
    // Only key cells whose code marks a difference are swapped. With key column 0, source ABC and
    // target abc matched as the same row, the patch row carries abc.
    for (int k : positions)
      if (size_t(k) < values.size() && size_t(k) < tv.size() && code[size_t(k)] != kIdentical)
        values[size_t(k)] = tv[size_t(k)];
    add(values, TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE);
  }
  // Deletes follow all inserts and updates, in the order match gives them, and each carries the
  // target row's values.
  for (guint t : match.deleted)
    add(values_of(row_at(target, t).get()), TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_DELETE);
  if (patched) *patched = out.leak();
  return kChanged;
}

// Tables are paired by position in the two sets, not by name; target tables past the source's
// count are not examined.
gint tarvex_brevane_transform_patcher_diff_data_set(Patcher* self, DataSet* source, DataSet* target,
                                                    DataSet** patched) {
  CHECK_PAIR(source, target, TARVEX_PROVIDERS_CONTRACTS_IS_DATA_SET_MODEL);
  auto out = GRef<DataSet>::adopt(tarvex_providers_contracts_data_set_model_new());
  GeeArrayList* tables = tarvex_providers_contracts_data_set_model_get_tables(out.get());
  auto st = items_of<TableModel>(tarvex_providers_contracts_data_set_model_get_tables(source));
  auto tt = items_of<TableModel>(tarvex_providers_contracts_data_set_model_get_tables(target));
  for (size_t i = 0; i < st.size(); ++i) {
    // A table the target lacks compares with an empty one: all its rows
    // are inserts.
    GRef<TableModel> other =
        i < tt.size() ? tt[i]
                      : GRef<TableModel>::adopt(tarvex_providers_contracts_table_model_new());
    TableModel* table_patch = nullptr;
    // The empty partner has no KEYS, so a table with no counterpart is always matched by position.
    gint code = tarvex_brevane_transform_patcher_diff_data_table(self, st[i].get(), other.get(),
                                                                 &table_patch);
    // Only a table whose result is not identical and that came with a patch joins the set; the
    // local reference is dropped either way.
    if (code > kIdentical && table_patch) append(tables, table_patch);
    if (table_patch) g_object_unref(table_patch);
  }
  // An empty patch set means no table differed; the set is then released and kIdentical returned,
  // as at the other levels.
  if (tarvex::transform::size_of(tables) == 0) {
    if (patched) *patched = nullptr;
    return kIdentical;
  }
  if (patched) *patched = out.leak();
  return kChanged;
}
