/*
 * Implements the base of the metadata model. Each class in the chain declares its properties as a
 * table of PropDecl entries, and PropClass turns that table into GObject param specs. It also maps
 * each property id to one GValue slot in the instance's private vector. Generic get and set
 * handlers find the table through the declaring type's qdata, and assign compares, stores and
 * notifies. Construction sizes the slots and fills them with defaults and fresh containers; reset
 * empties containers and base state; clone rebuilds an object of the same type, deep-copying owned
 * containers. Each object also keeps two string-keyed records, a diff of version codes and a slice
 * of texts, which only clone_with_records carries over.
 */
#include "brevane/model/meta_object.h"

#include <algorithm>

#include "brevane/model/meta-helpers-private.h"
#include "brevane/model/meta-private.h"
#include "common/tarvex-dispatch-private.h"

using namespace tarvex;
using namespace tarvex::meta;

// ============================================================ property tables

namespace tarvex::meta {

// One quark names the qdata under which each type's PropClass is stored; the static local makes it
// once.
static GQuark prop_class_quark() {
  static GQuark quark = g_quark_from_static_string("tarvex-meta-prop-class");
  return quark;
}

// Builds a param spec from one declaration. Every property is readable and notifies only
// explicitly, since assign calls g_object_notify_by_pspec itself. It is writable unless kReadOnly
// is set. The name doubles as nick and blurb, which G_PARAM_STATIC_STRINGS requires to outlive the
// spec. Defaults come from d.def cast to each type; string specs default to null here, though
// constructed stores "".
static GParamSpec* make_pspec(const PropDecl& d) {
  auto flags = GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS | G_PARAM_EXPLICIT_NOTIFY);
  if (!(d.opts & kReadOnly)) flags = GParamFlags(flags | G_PARAM_WRITABLE);
  const char* n = d.name;
  switch (d.type) {
    case PType::String:
      return g_param_spec_string(n, n, n, nullptr, flags);
    case PType::Boolean:
      return g_param_spec_boolean(n, n, n, d.def != 0, flags);
    case PType::UInt:
      return g_param_spec_uint(n, n, n, 0, G_MAXUINT, guint(d.def), flags);
    case PType::UChar:
      return g_param_spec_uchar(n, n, n, 0, G_MAXUINT8, guint8(d.def), flags);
    case PType::Int64:
      return g_param_spec_int64(n, n, n, G_MININT64, G_MAXINT64, d.def, flags);
    case PType::UInt64:
      return g_param_spec_uint64(n, n, n, 0, G_MAXUINT64, guint64(d.def), flags);
    case PType::Enum:
      return g_param_spec_enum(n, n, n, d.gtype(), gint(d.def), flags);
    case PType::Flags:
      return g_param_spec_flags(n, n, n, d.gtype(), guint(d.def), flags);
    case PType::Object:
      return g_param_spec_object(n, n, n, d.gtype(), flags);
  }
  // Reached only with a PType outside the cases above.
  g_assert_not_reached();
}

// GObject calls the handler of the class that installed the pspec, and ids restart at 1 in each
// class of the chain. The table is therefore found from pspec->owner_type, not from the object's
// type. The id must lie in 1..size and map back to this very pspec; otherwise GLib's invalid-id
// warning is raised.
static void generic_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
  const PropClass* pc = PropClass::of(pspec->owner_type);
  if (!pc || id == 0 || id > pc->size() || pc->pspec(id) != pspec) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    return;
  }
  // Copies out of the slot, so the caller's value holds its own string or reference.
  g_value_copy(slot(object, *pc, id), value);
}

// Same lookup and checks as the getter; the store, comparison and notification are left to assign.
static void generic_set_property(GObject* object, guint id, const GValue* value,
                                 GParamSpec* pspec) {
  const PropClass* pc = PropClass::of(pspec->owner_type);
  if (!pc || id == 0 || id > pc->size() || pc->pspec(id) != pspec) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    return;
  }
  assign(object, *pc, id, value);
}

void PropClass::install(GObjectClass* klass) {
  GType owner = G_OBJECT_CLASS_TYPE(klass);
  base_ = slot_count(g_type_parent(owner));
  // Entry 0 stays null because GObject reserves property id 0 and
  // g_object_class_install_properties skips the first entry, so pspecs_[i] gets id i.
  pspecs_.assign(decls_.size() + 1, nullptr);
  for (std::size_t i = 0; i < decls_.size(); ++i) pspecs_[i + 1] = make_pspec(decls_[i]);
  klass->get_property = generic_get_property;
  klass->set_property = generic_set_property;
  g_object_class_install_properties(klass, guint(pspecs_.size()), pspecs_.data());
  // Storing the table on the type is what PropClass::of, slot_count and the generic handlers rely
  // on; a type without it is skipped when chains are walked.
  g_type_set_qdata(owner, prop_class_quark(), this);
}

// Null for a type that never called install.
const PropClass* PropClass::of(GType type) {
  return static_cast<const PropClass*>(g_type_get_qdata(type, prop_class_quark()));
}

// Walks up from type to the nearest class with a table; that table's base plus its size is the
// slot count of the whole chain. Types without a table, such as GObject, add nothing, and 0 comes
// back when no type has one.
guint PropClass::slot_count(GType type) {
  for (GType t = type; t != 0; t = g_type_parent(t))
    if (const PropClass* pc = of(t)) return pc->base() + guint(pc->size());
  return 0;
}

// Maps a pspec back to its declaration with the same checks as the property handlers. Gives null
// for a null pspec or one not installed through a PropClass, which clone treats as not owned.
const PropDecl* decl_of(const GParamSpec* pspec) {
  if (!pspec) return nullptr;
  const PropClass* pc = PropClass::of(pspec->owner_type);
  guint id = pspec->param_id;
  if (!pc || id == 0 || id > pc->size() || pc->pspec(id) != pspec) return nullptr;
  return &pc->decl(id);
}

}  // namespace tarvex::meta

// ================================================================ MetaObject

static GeeHashMap* new_diff_map() {
  // Diff record: text keys are copied and freed by the map. Values are version codes held in the
  // pointer itself, so no copy or free is given for them.
  return gee_hash_map_new(G_TYPE_STRING, (GBoxedCopyFunc)g_strdup, g_free,
                          tarvex_providers_contracts_data_version_get_type(), nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr);
}

// Private part of every meta object: the property slots plus the diff and slice records. The
// records are not properties and are made together with the object.
struct _TarvexBrevaneMetaModelMetaObjectPrivate {
  // One value per property of the instance's class chain, made when the
  // object is constructed.
  std::vector<GValue> slots;
  GRef<GeeHashMap> diff = adoptGRef(new_diff_map());
  GRef<GeeHashMap> slice = adoptGRef(meta::new_str_map());

  // Slots still at G_VALUE_INIT are skipped; g_value_unset frees strings and drops container
  // references.
  ~_TarvexBrevaneMetaModelMetaObjectPrivate() {
    for (GValue& v : slots)
      if (G_IS_VALUE(&v)) g_value_unset(&v);
  }
};

namespace object_props {
// Ids follow the order of decls below, starting with PROP_DATABASE as 1; PROP_0 is the reserved
// id.
enum {
  PROP_0,
  PROP_DATABASE,
  PROP_SCHEMA,
  PROP_NAME,
  PROP_COMMENT,
  PROP_ATTRIBUTES,
  PROP_ORIGINAL,
  PROP_VERSION,
  N_PROPERTIES
};

static const PropDecl decls[] = {
    text("database"),
    text("schema"),
    text("name"),
    text("comment"),
    str_map("attributes"),
    text("original"),
    flags("version", tarvex_providers_contracts_data_version_get_type),
};
// Keeps the enum and the table the same length, so every id has a declaration.
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
// Installed by the base class setup; reset uses its address to tell the base table from subclass
// tables.
static PropClass properties(decls);
}  // namespace object_props

static void meta_object_imeta_data_init(TarvexBrevaneMetaModelIMetaDataIface* iface);

TARVEX_DEFINE_INTERFACE(TarvexBrevaneMetaModelIMetaData, tarvex_brevane_meta_model_imeta_data,
                        G_TYPE_OBJECT)

static void tarvex_brevane_meta_model_imeta_data_default_init(
    TarvexBrevaneMetaModelIMetaDataIface*) {}

TarvexBrevaneMetaModelMetaObject* tarvex_brevane_meta_model_imeta_data_clone(
    TarvexBrevaneMetaModelIMetaData* self) {
  return tarvex::call_slot<&TarvexBrevaneMetaModelIMetaDataIface::clone>(self);
}

void tarvex_brevane_meta_model_imeta_data_reset(TarvexBrevaneMetaModelIMetaData* self) {
  tarvex::call_slot<&TarvexBrevaneMetaModelIMetaDataIface::reset>(self);
}

// The base type implements both the metadata interface, whose slots forward to the class virtuals,
// and JSON serialization.
TARVEX_DEFINE_TYPE_WITH_CODE(TarvexBrevaneMetaModelMetaObject,
                             tarvex_brevane_meta_model_meta_object, G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(tarvex_brevane_meta_model_imeta_data_get_type(),
                                                   meta_object_imeta_data_init)
                                 G_IMPLEMENT_INTERFACE(JSON_TYPE_SERIALIZABLE,
                                                       meta_object_serializable_init))

#define SELF(o) reinterpret_cast<TarvexBrevaneMetaModelMetaObject*>(o)

namespace tarvex::meta {

// Slot of property id in table pc is base plus id minus one, so base 7 and id 3 give slots[9].
// Asserts when the vector is shorter, as it is until constructed has sized it.
GValue* slot(gconstpointer self, const PropClass& pc, guint id) {
  auto* priv = tarvex_brevane_meta_model_meta_object_get_private(self);
  std::size_t index = pc.base() + id - 1;
  g_assert(index < priv->slots.size());
  return &priv->slots[index];
}

// The single write path for every property: mask, compare, store, then the table's changed hook
// and the notify.
void assign(gpointer self, const PropClass& pc, guint id, const GValue* value) {
  GParamSpec* pspec = pc.pspec(id);
  const PropDecl& decl = pc.decl(id);
  GValue* stored = slot(self, pc, id);
  GValueHolder low;
  // kLow16 keeps the low 16 bits of a uint: 0x12345 is stored as 0x2345, and the masked value is
  // also what gets compared.
  if (decl.opts & kLow16) {
    g_value_init(low.get(), G_TYPE_UINT);
    g_value_set_uint(low.get(), g_value_get_uint(value) & 0xFFFFu);
    value = low.get();
  }
  // An equal value returns with no copy, no hook and no notify, unless the declaration asks for
  // kAlwaysNotify. g_param_values_cmp compares by the spec's type, and strings by content.
  if (!(decl.opts & kAlwaysNotify) && g_param_values_cmp(pspec, stored, value) == 0) return;
  g_value_copy(value, stored);
  // The changed hook runs before the notify signal, so notify handlers see whatever the hook
  // updated.
  if (pc.changed()) pc.changed()(G_OBJECT(self), id);
  g_object_notify_by_pspec(G_OBJECT(self), pspec);
}

// Each goes through assign, so each changed text notifies on its own: name first, then schema,
// then database.
void set_names(gpointer self, const char* database, const char* schema, const char* name) {
  set<const gchar*>(self, object_props::properties, object_props::PROP_NAME, name);
  set<const gchar*>(self, object_props::properties, object_props::PROP_SCHEMA, schema);
  set<const gchar*>(self, object_props::properties, object_props::PROP_DATABASE, database);
}

// ------------------------------------------------------------- containers

GeeHashMap* new_str_map() {
  // Text-to-text map; keys and values are copied in with g_strdup and freed by the map.
  return gee_hash_map_new(G_TYPE_STRING, (GBoxedCopyFunc)g_strdup, g_free, G_TYPE_STRING,
                          (GBoxedCopyFunc)g_strdup, g_free, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Text list whose items are copied in and freed by the list; gee_list_get hands back a fresh copy
// for the caller to free.
GeeArrayList* new_str_list() {
  return gee_array_list_new(G_TYPE_STRING, (GBoxedCopyFunc)g_strdup, g_free, nullptr, nullptr,
                            nullptr);
}

// List of objects of element_type; the list takes its own reference on each item and drops it on
// removal.
GeeArrayList* new_obj_list(GType element_type) {
  return gee_array_list_new(element_type, (GBoxedCopyFunc)g_object_ref, g_object_unref, nullptr,
                            nullptr, nullptr);
}

// Returns the empty container that the declaration's holds calls for, or null for Holds::Nothing;
// the caller owns the new reference.
GObject* new_container(const PropDecl& decl) {
  switch (decl.holds) {
    case Holds::StrMap:
      return G_OBJECT(new_str_map());
    case Holds::StrList:
      return G_OBJECT(new_str_list());
    case Holds::ObjList:
      return G_OBJECT(new_obj_list(decl.elem()));
    case Holds::ListModel:
      return G_OBJECT(g_list_store_new(decl.elem()));
    case Holds::Nothing:
      break;
  }
  return nullptr;
}

// Empties a container in place, keeping its identity so every holder sees it empty; null and other
// object types are left untouched.
void clear_container(gpointer container) {
  if (!container) return;
  if (GEE_IS_MAP(container))
    gee_map_clear(GEE_MAP(container));
  else if (GEE_IS_COLLECTION(container))
    gee_collection_clear(GEE_COLLECTION(container));
  else if (G_IS_LIST_STORE(container))
    g_list_store_remove_all(G_LIST_STORE(container));
}

// Adds the source's entries or items for property id into the destination's container for the same
// property, without emptying it first. Nothing happens when either is null or both objects share
// one container, which would otherwise get its own items a second time.
void copy_container(GObject* from, GObject* to, const PropClass& pc, guint id) {
  auto* src = get<GObject*>(from, pc, id);
  auto* dst = get<GObject*>(to, pc, id);
  if (!src || !dst || src == dst) return;
  switch (pc.decl(id).holds) {
    case Holds::StrMap:
      // gee_map_set copies key and value through the destination map's own copy functions.
      if (GEE_IS_MAP(src) && GEE_IS_MAP(dst))
        for_each_entry(GEE_MAP(src),
                       [&](const char* k, const char* v) { gee_map_set(GEE_MAP(dst), k, v); });
      break;
    case Holds::StrList:
    case Holds::ObjList: {
      if (!GEE_IS_LIST(src) || !GEE_IS_COLLECTION(dst)) break;
      gint n = gee_collection_get_size(GEE_COLLECTION(src));
      bool texts = pc.decl(id).holds == Holds::StrList;
      for (gint i = 0; i < n; ++i) {
        gpointer item = gee_list_get(GEE_LIST(src), i);
        // The text from gee_list_get is a copy, and the collection makes its own copy on add, so
        // this one is freed.
        if (texts) {
          gee_collection_add(GEE_COLLECTION(dst), item);
          g_free(item);
          continue;
        }
        // gee_list_get returned a reference, adopted here and dropped at the end of the round; the
        // destination list takes its own.
        auto element = adoptGRef(static_cast<GObject*>(item));
        // Meta objects are cloned, so the copy owns independent members; other objects are shared
        // by reference.
        if (element && TARVEX_BREVANE_META_MODEL_IS_META_OBJECT(element.get())) {
          auto copy =
              adoptGRef(G_OBJECT(tarvex_brevane_meta_model_meta_object_clone(SELF(element.get()))));
          gee_collection_add(GEE_COLLECTION(dst), copy.get());
        } else {
          gee_collection_add(GEE_COLLECTION(dst), element.get());
        }
      }
      break;
    }
    // List stores are not copied.
    case Holds::ListModel:
    case Holds::Nothing:
      break;
  }
}

}  // namespace tarvex::meta

// ------------------------------------------------------------ construction

// The tables of the class chain, the base class first.
static std::vector<const PropClass*> class_chain(GType type) {
  std::vector<const PropClass*> chain;
  for (GType t = type; t != 0; t = g_type_parent(t))
    if (const PropClass* pc = PropClass::of(t)) chain.push_back(pc);
  // Construction and clone walk this order; reset walks it backwards.
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Chains up first, then sizes the slots for the whole class chain and gives each its default
// value.
static void meta_object_constructed(GObject* object) {
  G_OBJECT_CLASS(tarvex_brevane_meta_model_meta_object_parent_class)->constructed(object);
  auto* priv = tarvex_brevane_meta_model_meta_object_get_private(object);
  // Every slot starts as a zeroed GValue and is then initialised to the value type of its pspec.
  priv->slots.assign(PropClass::slot_count(G_OBJECT_TYPE(object)), GValue G_VALUE_INIT);
  for (const PropClass* pc : class_chain(G_OBJECT_TYPE(object))) {
    for (guint id = 1; id <= pc->size(); ++id) {
      const PropDecl& d = pc->decl(id);
      GValue* v = &priv->slots[pc->base() + id - 1];
      g_value_init(v, G_PARAM_SPEC_VALUE_TYPE(pc->pspec(id)));
      switch (d.type) {
        case PType::String:
          // Texts start as "" rather than null, so an unset text reads as empty; the static string
          // is not copied.
          g_value_set_static_string(v, "");
          break;
        case PType::Boolean:
          g_value_set_boolean(v, d.def != 0);
          break;
        case PType::UInt:
          g_value_set_uint(v, guint(d.def));
          break;
        case PType::UChar:
          g_value_set_uchar(v, guchar(d.def));
          break;
        case PType::Int64:
          g_value_set_int64(v, d.def);
          break;
        case PType::UInt64:
          g_value_set_uint64(v, guint64(d.def));
          break;
        case PType::Enum:
          g_value_set_enum(v, gint(d.def));
          break;
        case PType::Flags:
          g_value_set_flags(v, guint(d.def));
          break;
        case PType::Object:
          // Map and list properties get a fresh empty container owned by the slot; ListModel and
          // Nothing object properties start null.
          if (d.holds != Holds::Nothing && d.holds != Holds::ListModel)
            g_value_take_object(v, new_container(d));
          break;
      }
    }
  }
}

// ------------------------------------------------------- virtual defaults

static gchar* meta_object_real_fullname(TarvexBrevaneMetaModelMetaObject* self,
                                        gboolean with_database, gboolean with_kind) {
  // Gives schema.name, or database.schema.name with with_database, and puts the kind text and a
  // colon in front with with_kind. Database "db", schema "dbo" and name "t" with both flags give
  // "kind:db.dbo.t". The result is newly allocated.
  const char* database =
      nz(get<const gchar*>(self, object_props::properties, object_props::PROP_DATABASE));
  const char* schema =
      nz(get<const gchar*>(self, object_props::properties, object_props::PROP_SCHEMA));
  const char* name = nz(get<const gchar*>(self, object_props::properties, object_props::PROP_NAME));
  if (!with_kind)
    return with_database ? g_strdup_printf("%s.%s.%s", database, schema, name)
                         : g_strdup_printf("%s.%s", schema, name);
  // The kind comes from the character virtual, so a subclass that overrides it changes the prefix;
  // the base gives the unknown object kind.
  GUniqueStr kind(tarvex_providers_contracts_db_object_to_string(
      tarvex_brevane_meta_model_meta_object_character(self)));
  return with_database ? g_strdup_printf("%s:%s.%s.%s", kind.get(), database, schema, name)
                       : g_strdup_printf("%s:%s.%s", kind.get(), schema, name);
}

static TarvexProvidersContractsDBObject meta_object_real_character(
    TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_UNKNOWN;
}

// Empties what the fillers put in again (the containers of the subclasses,
// unless a class keeps them), then the base state.
static void meta_object_real_reset(TarvexBrevaneMetaModelMetaObject* self) {
  auto chain = class_chain(G_OBJECT_TYPE(self));
  // Subclass tables are visited before the base; the base table is skipped here and handled after
  // the loop.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const PropClass* pc = *it;
    if (pc == &object_props::properties) continue;
    for (guint id = 1; id <= pc->size(); ++id) {
      const PropDecl& d = pc->decl(id);
      if (d.holds == Holds::Nothing || d.holds == Holds::ListModel) continue;
      // Containers marked keep-on-reset or read-only keep their content. Scalar properties of
      // subclasses are not touched at all.
      if (d.opts & (kKeepOnReset | kReadOnly)) continue;
      clear_container(get<GObject*>(self, *pc, id));
    }
  }
  auto* priv = tarvex_brevane_meta_model_meta_object_get_private(self);
  gee_abstract_map_clear(GEE_ABSTRACT_MAP(priv->diff.get()));
  gee_abstract_map_clear(GEE_ABSTRACT_MAP(priv->slice.get()));
  // Database, schema and name stay, so the object keeps its identity. Comment and original go back
  // to "", attributes are emptied and version goes to 0, each write going through assign and so
  // notifying when it changes something.
  set<const gchar*>(self, object_props::properties, object_props::PROP_COMMENT, "");
  set<const gchar*>(self, object_props::properties, object_props::PROP_ORIGINAL, "");
  clear_container(get<GObject*>(self, object_props::properties, object_props::PROP_ATTRIBUTES));
  set<guint>(self, object_props::properties, object_props::PROP_VERSION, 0);
  // Drops the FILLED mark kept as object data.
  g_object_set_data(G_OBJECT(self), "FILLED", nullptr);
}

// A new object of the same type with every writable property of the
// source; the containers a clone fills are its own, filled with clones of
// the source's elements (or copies of its texts and entries).
static TarvexBrevaneMetaModelMetaObject* meta_object_real_clone(
    TarvexBrevaneMetaModelMetaObject* self) {
  // Works from the GObject property list, so every readable and writable property of the type is
  // carried over, including ones not declared through a PropClass.
  GObject* source = G_OBJECT(self);
  guint n_pspecs = 0;
  GUnique<GParamSpec*, decltype([](GParamSpec** p) { g_free(p); })> pspecs(
      g_object_class_list_properties(G_OBJECT_GET_CLASS(source), &n_pspecs));

  std::vector<const char*> names;
  std::vector<GValue> values;
  for (guint i = 0; i < n_pspecs; ++i) {
    GParamSpec* p = pspecs.get()[i];
    // First pass: construct and construct-only properties must be handed to g_object_new, because
    // construct-only ones cannot be set afterwards. Properties that are not both readable and
    // writable are skipped.
    if (!(p->flags & (G_PARAM_CONSTRUCT | G_PARAM_CONSTRUCT_ONLY))) continue;
    if ((p->flags & G_PARAM_READWRITE) != G_PARAM_READWRITE) continue;
    GValue v = G_VALUE_INIT;
    g_value_init(&v, G_PARAM_SPEC_VALUE_TYPE(p));
    g_object_get_property(source, p->name, &v);
    names.push_back(p->name);
    // The GValue is moved into the vector by plain struct copy and unset once, after the new
    // object exists.
    values.push_back(v);
  }
  GObject* copy = g_object_new_with_properties(G_OBJECT_TYPE(source), guint(names.size()),
                                               names.data(), values.data());
  for (GValue& v : values) g_value_unset(&v);

  // Second pass: the remaining read-write properties are copied with get and set. A container
  // property without kOwned is set by reference, so the clone and the source share that container.
  for (guint i = 0; i < n_pspecs; ++i) {
    GParamSpec* p = pspecs.get()[i];
    if ((p->flags & G_PARAM_READWRITE) != G_PARAM_READWRITE) continue;
    if (p->flags & (G_PARAM_CONSTRUCT | G_PARAM_CONSTRUCT_ONLY)) continue;
    const PropDecl* d = decl_of(p);
    // Owned containers are skipped here, so the clone keeps the fresh ones made in constructed.
    if (d && (d->opts & kOwned)) continue;
    GValueHolder v(G_PARAM_SPEC_VALUE_TYPE(p));
    g_object_get_property(source, p->name, v.get());
    g_object_set_property(copy, p->name, v.get());
  }

  // Third pass, base table first: each owned container of the clone receives the source's content,
  // with member objects cloned. Read-only owned containers are covered too, since this pass reads
  // through get and checks no flags.
  for (const PropClass* pc : class_chain(G_OBJECT_TYPE(source)))
    for (guint id = 1; id <= pc->size(); ++id)
      if (pc->decl(id).opts & kOwned) copy_container(source, copy, *pc, id);
  return SELF(copy);
}

// The records of `from` and of the members of its owned object lists onto
// `to`, its clone (whose lists hold clones of those members, in order).
static void copy_records(GObject* from, GObject* to) {
  // Diff and slice entries are added over the copy's own, replacing those with the same key and
  // leaving the others.
  auto* source = tarvex_brevane_meta_model_meta_object_get_private(from);
  auto* copy = tarvex_brevane_meta_model_meta_object_get_private(to);
  gee_map_set_all(GEE_MAP(copy->diff.get()), GEE_MAP(source->diff.get()));
  gee_map_set_all(GEE_MAP(copy->slice.get()), GEE_MAP(source->slice.get()));
  for (const PropClass* pc : class_chain(G_OBJECT_TYPE(from)))
    for (guint id = 1; id <= pc->size(); ++id) {
      const PropDecl& d = pc->decl(id);
      if (d.holds != Holds::ObjList || !(d.opts & kOwned)) continue;
      auto* a = get<GObject*>(from, *pc, id);
      auto* b = get<GObject*>(to, *pc, id);
      if (!a || !b || a == b || !GEE_IS_LIST(a) || !GEE_IS_LIST(b)) continue;
      // Members are paired by index up to the shorter list, which lines up when b was filled from
      // a by clone, in the same order.
      const gint n = std::min(gee_collection_get_size(GEE_COLLECTION(a)),
                              gee_collection_get_size(GEE_COLLECTION(b)));
      for (gint i = 0; i < n; ++i) {
        auto x = adoptGRef(static_cast<GObject*>(gee_list_get(GEE_LIST(a), i)));
        auto y = adoptGRef(static_cast<GObject*>(gee_list_get(GEE_LIST(b), i)));
        // The recursion reaches nested owned lists of members, so a whole tree gets its records.
        if (x && y && x.get() != y.get() && TARVEX_BREVANE_META_MODEL_IS_META_OBJECT(x.get()) &&
            TARVEX_BREVANE_META_MODEL_IS_META_OBJECT(y.get()))
          copy_records(x.get(), y.get());
      }
    }
}

// clone gives the copy fresh private maps and no records; this variant copies them afterwards, for
// the object and its owned members.
TarvexBrevaneMetaModelMetaObject* tarvex::meta::clone_with_records(
    TarvexBrevaneMetaModelMetaObject* self) {
  TarvexBrevaneMetaModelMetaObject* copy = tarvex_brevane_meta_model_meta_object_clone(self);
  if (copy) copy_records(G_OBJECT(self), G_OBJECT(copy));
  return copy;
}

// Snapshot of the diff record as key and code pairs, sorted so the order does not depend on the
// hash map.
std::vector<std::pair<std::string, int>> tarvex::meta::diff_entries(gpointer object) {
  std::vector<std::pair<std::string, int>> out;
  // diff returns a new reference to the live map, adopted so it is dropped on return.
  GRef<GeeHashMap> map = adoptGRef(tarvex_brevane_meta_model_meta_object_diff(as_meta(object)));
  if (!map) return out;
  GRef<GeeMapIterator> it = adoptGRef(gee_map_map_iterator(GEE_MAP(map.get())));
  while (gee_map_iterator_next(it.get())) {
    // The map hands out a copied key, freed by the holder at the end of each round.
    GUniqueStr key(static_cast<char*>(gee_map_iterator_get_key(it.get())));
    out.emplace_back(text_or_empty(key.get()),
                     GPOINTER_TO_INT(gee_map_iterator_get_value(it.get())));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// ------------------------------------------------------------ type set-up

static void tarvex_brevane_meta_model_meta_object_class_setup(
    TarvexBrevaneMetaModelMetaObjectClass* klass) {
  // Class defaults of the virtuals; subclasses replace them in their own class setup.
  klass->fullname = meta_object_real_fullname;
  klass->character = meta_object_real_character;
  klass->reset = meta_object_real_reset;
  klass->clone = meta_object_real_clone;
  klass->serialize_property = meta_object_real_serialize_property;
  klass->deserialize_property = meta_object_real_deserialize_property;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->constructed = meta_object_constructed;
  // Installs the base table; as the first table in any chain, its base is 0.
  object_props::properties.install(oc);
}

static void meta_object_imeta_data_init(TarvexBrevaneMetaModelIMetaDataIface* iface) {
  // The interface methods only forward to the class virtuals, so a subclass override also serves
  // callers through the interface.
  iface->clone = [](TarvexBrevaneMetaModelIMetaData* self) {
    return tarvex_brevane_meta_model_meta_object_clone(SELF(self));
  };
  iface->reset = [](TarvexBrevaneMetaModelIMetaData* self) {
    tarvex_brevane_meta_model_meta_object_reset(SELF(self));
  };
}

// ================================================================ exported

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaObject, tarvex_brevane_meta_model_meta_object,
                TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

#define OBJECT_TEXT(prop, ID)                                                                     \
  TARVEX_META_TEXT(TarvexBrevaneMetaModelMetaObject, tarvex_brevane_meta_model_meta_object, prop, \
                   ID, object_props::properties)
OBJECT_TEXT(database, object_props::PROP_DATABASE)
OBJECT_TEXT(schema, object_props::PROP_SCHEMA)
OBJECT_TEXT(name, object_props::PROP_NAME)
OBJECT_TEXT(comment, object_props::PROP_COMMENT)
OBJECT_TEXT(original, object_props::PROP_ORIGINAL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaObject, tarvex_brevane_meta_model_meta_object,
                      attributes, object_props::PROP_ATTRIBUTES, object_props::properties,
                      GeeHashMap*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaObject, tarvex_brevane_meta_model_meta_object,
                      version, object_props::PROP_VERSION, object_props::properties,
                      TarvexProvidersContractsDataVersion,
                      TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INITIAL)

gchar* tarvex_brevane_meta_model_meta_object_fullname(TarvexBrevaneMetaModelMetaObject* self,
                                                      gboolean with_database, gboolean with_kind) {
  return tarvex::call_slot<&TarvexBrevaneMetaModelMetaObjectClass::fullname>(self, with_database,
                                                                             with_kind);
}

TarvexProvidersContractsDBObject tarvex_brevane_meta_model_meta_object_character(
    TarvexBrevaneMetaModelMetaObject* self) {
  return tarvex::call_slot<&TarvexBrevaneMetaModelMetaObjectClass::character,
                           TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_UNKNOWN>(self);
}

void tarvex_brevane_meta_model_meta_object_reset(TarvexBrevaneMetaModelMetaObject* self) {
  tarvex::call_slot<&TarvexBrevaneMetaModelMetaObjectClass::reset>(self);
}

TarvexBrevaneMetaModelMetaObject* tarvex_brevane_meta_model_meta_object_clone(
    TarvexBrevaneMetaModelMetaObject* self) {
  return tarvex::call_slot<&TarvexBrevaneMetaModelMetaObjectClass::clone>(self);
}

JsonNode* tarvex_brevane_meta_model_meta_object_serialize_property(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* property_name, const GValue* value,
    GParamSpec* pspec) {
  // Each argument must be non-null; otherwise GLib logs a critical and null is returned without
  // calling the virtual.
  g_return_val_if_fail(property_name != NULL, NULL);
  g_return_val_if_fail(value != NULL, NULL);
  g_return_val_if_fail(pspec != NULL, NULL);
  return tarvex::call_slot<&TarvexBrevaneMetaModelMetaObjectClass::serialize_property>(
      self, property_name, value, pspec);
}

gboolean tarvex_brevane_meta_model_meta_object_deserialize_property(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* property_name, GValue* value,
    GParamSpec* pspec, JsonNode* property_node) {
  g_return_val_if_fail(property_name != NULL, FALSE);
  g_return_val_if_fail(value != NULL, FALSE);
  g_return_val_if_fail(pspec != NULL, FALSE);
  g_return_val_if_fail(property_node != NULL, FALSE);
  return tarvex::call_slot<&TarvexBrevaneMetaModelMetaObjectClass::deserialize_property>(
      self, property_name, value, pspec, property_node);
}

GeeHashMap* tarvex_brevane_meta_model_meta_object_diff(TarvexBrevaneMetaModelMetaObject* self) {
  g_return_val_if_fail(self != NULL, NULL);
  // Returns a new reference to the live map, not a copy; the caller drops it with g_object_unref
  // and sees later changes.
  return tarvex_brevane_meta_model_meta_object_get_private(self)->diff.ref();
}

// Same as diff: a new reference to the live slice map.
GeeHashMap* tarvex_brevane_meta_model_meta_object_slice(TarvexBrevaneMetaModelMetaObject* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return tarvex_brevane_meta_model_meta_object_get_private(self)->slice.ref();
}

void tarvex_brevane_meta_model_meta_object_append_diff(TarvexBrevaneMetaModelMetaObject* self,
                                                       const gchar* key,
                                                       TarvexProvidersContractsDataVersion code) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(key != NULL);
  auto* priv = tarvex_brevane_meta_model_meta_object_get_private(self);
  // The code is stored as an int in the pointer, and a key already present gets the new code.
  gee_abstract_map_set(GEE_ABSTRACT_MAP(priv->diff.get()), key, GINT_TO_POINTER(gint(code)));
}

void tarvex_brevane_meta_model_meta_object_append_slice(TarvexBrevaneMetaModelMetaObject* self,
                                                        const gchar* key, const gchar* value) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(key != NULL);
  g_return_if_fail(value != NULL);
  auto* priv = tarvex_brevane_meta_model_meta_object_get_private(self);
  // The map copies key and value, and an existing key is replaced.
  gee_abstract_map_set(GEE_ABSTRACT_MAP(priv->slice.get()), key, value);
}

void tarvex_brevane_meta_model_meta_object_clear_diff(TarvexBrevaneMetaModelMetaObject* self) {
  g_return_if_fail(self != NULL);
  gee_abstract_map_clear(
      GEE_ABSTRACT_MAP(tarvex_brevane_meta_model_meta_object_get_private(self)->diff.get()));
}

void tarvex_brevane_meta_model_meta_object_clear_slice(TarvexBrevaneMetaModelMetaObject* self) {
  g_return_if_fail(self != NULL);
  gee_abstract_map_clear(
      GEE_ABSTRACT_MAP(tarvex_brevane_meta_model_meta_object_get_private(self)->slice.get()));
}

// Turns a value into newly allocated text by its fundamental type: booleans as true or false,
// integers and flags in decimal, floats locale-free with a dot, enums by nick. A flags value of 5
// gives "5", not flag names.
gchar* tarvex_brevane_meta_model_meta_object_value_to_text(const GValue* value) {
  g_return_val_if_fail(value != NULL, NULL);
  g_return_val_if_fail(G_IS_VALUE(value), NULL);
  switch (G_TYPE_FUNDAMENTAL(G_VALUE_TYPE(value))) {
    case G_TYPE_STRING:
      return g_strdup(nz(g_value_get_string(value)));
    case G_TYPE_BOOLEAN:
      return g_strdup(g_value_get_boolean(value) ? "true" : "false");
    case G_TYPE_CHAR:
      return g_strdup_printf("%d", int(g_value_get_schar(value)));
    case G_TYPE_UCHAR:
      return g_strdup_printf("%u", unsigned(g_value_get_uchar(value)));
    case G_TYPE_INT:
      return g_strdup_printf("%d", g_value_get_int(value));
    case G_TYPE_UINT:
      return g_strdup_printf("%u", g_value_get_uint(value));
    case G_TYPE_LONG:
      return g_strdup_printf("%ld", g_value_get_long(value));
    case G_TYPE_ULONG:
      return g_strdup_printf("%lu", g_value_get_ulong(value));
    case G_TYPE_INT64:
      return g_strdup_printf("%" G_GINT64_FORMAT, g_value_get_int64(value));
    case G_TYPE_UINT64:
      return g_strdup_printf("%" G_GUINT64_FORMAT, g_value_get_uint64(value));
    case G_TYPE_FLAGS:
      return g_strdup_printf("%u", g_value_get_flags(value));
    case G_TYPE_FLOAT:
    case G_TYPE_DOUBLE: {
      gchar buffer[G_ASCII_DTOSTR_BUF_SIZE];
      // A float is widened to double before printing.
      double d = G_VALUE_HOLDS_FLOAT(value) ? g_value_get_float(value) : g_value_get_double(value);
      return g_strdup(g_ascii_dtostr(buffer, sizeof buffer, d));
    }
    case G_TYPE_ENUM: {
      auto* klass = static_cast<GEnumClass*>(g_type_class_ref(G_VALUE_TYPE(value)));
      GEnumValue* v = g_enum_get_value(klass, g_value_get_enum(value));
      // An enum number with no registered entry falls back to the number itself, such as "7".
      gchar* text = v ? g_strdup(v->value_nick) : g_strdup_printf("%d", g_value_get_enum(value));
      g_type_class_unref(klass);
      return text;
    }
    default:
      break;
  }
  // Other types go through a registered transform to string, with g_strdup_value_contents as the
  // last resort.
  if (g_value_type_transformable(G_VALUE_TYPE(value), G_TYPE_STRING)) {
    GValueHolder text(G_TYPE_STRING);
    if (g_value_transform(value, text.get())) return g_strdup(nz(g_value_get_string(text.get())));
  }
  return g_strdup_value_contents(value);
}

void tarvex_brevane_meta_model_meta_object_append_slice_value(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* key, const GValue* value) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(key != NULL);
  g_return_if_fail(value != NULL);
  GUniqueStr text(tarvex_brevane_meta_model_meta_object_value_to_text(value));
  // value_to_text returns null only when its own checks fail, and then nothing is stored.
  if (text) tarvex_brevane_meta_model_meta_object_append_slice(self, key, text.get());
}
