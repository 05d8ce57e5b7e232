/*
 * Models a tree of server descriptions as GObjects and keeps it in a JSON file. ServerSetting
 * holds organizations, top-level groups and top-level servers; an organization holds groups, and a
 * group holds servers. All three tree classes share one JsonSerializable hook, which writes each
 * list property as a JSON array of its elements and reads it back into a typed list.
 * ServerSetting's load reads a file and swaps in the lists it read, append and remove place a
 * server by group and organization name and then emit "changed", and save writes the tree to the
 * filename the last load recorded. ServerVendors only carries fixed arrays of vendor names.
 */
#include "providers/contracts/server_setting.h"

#include <glib/gi18n-lib.h>
#include <json-glib/json-glib.h>

#include <string>
#include <vector>

#include "common/tarvex-json-file-private.h"
#include "providers/contracts/gee-list-private.h"

using namespace tarvex;

namespace {

// EXPLICIT_NOTIFY stops g_object_set from notifying on its own; the setters below notify only when
// the stored value really changes.
constexpr auto kFlags =
    GParamFlags(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS);

GParamSpec* list_pspec(const char* name) {
  // The one name is used as name, nick and blurb; STATIC_STRINGS requires it to outlive the class,
  // which holds for the literals passed here.
  return g_param_spec_object(name, name, name, GEE_TYPE_ARRAY_LIST, kFlags);
}

// Replaces a held list; lists compare by identity. True when it changed.
bool replace_list(GRef<GeeArrayList>& slot, GeeArrayList* value) {
  // Setting the same list object again sends no notify; a different list with equal contents still
  // counts as a change.
  if (slot.get() == value) return false;
  slot = retainGRef(value);
  return true;
}

// ------------------------------------------------------ JSON of the tree

// The element type of each list member of the tree classes.
GType element_type_of(const char* property_name) {
  // The property name alone picks the element type, so these three names are treated as lists in
  // every class that installs this hook, whatever class owns them.
  if (g_str_equal(property_name, "servers")) return tarvex_providers_contracts_server_get_type();
  if (g_str_equal(property_name, "groups"))
    return tarvex_providers_contracts_server_group_get_type();
  if (g_str_equal(property_name, "organizations"))
    return tarvex_providers_contracts_organization_get_type();
  return G_TYPE_INVALID;
}

JsonNode* serialize_property(JsonSerializable* serializable, const gchar* property_name,
                             const GValue* value, GParamSpec* pspec) {
  // Properties that are not lists, such as "name", go through json-glib's default handling.
  if (element_type_of(property_name) == G_TYPE_INVALID)
    return json_serializable_default_serialize_property(serializable, property_name, value, pspec);
  // A list is always written as an array of its elements, never through
  // the list object's own properties.
  JsonArray* array = json_array_new();
  gee::for_each<GObject>(
      static_cast<GeeArrayList*>(g_value_get_object(value)),
      [&](GObject* element) { json_array_add_element(array, json_gobject_serialize(element)); });
  // The node takes over the array, so the array needs no separate release here.
  JsonNode* node = json_node_new(JSON_NODE_ARRAY);
  json_node_take_array(node, array);
  return node;
}

gboolean deserialize_property(JsonSerializable* serializable, const gchar* property_name,
                              GValue* value, GParamSpec* pspec, JsonNode* property_node) {
  GType element_type = element_type_of(property_name);
  if (element_type == G_TYPE_INVALID)
    return json_serializable_default_deserialize_property(serializable, property_name, value, pspec,
                                                          property_node);
  // The list is built before the node is inspected, so a malformed value still yields a typed,
  // empty list rather than no list.
  auto list = adoptGRef(gee::new_object_list(element_type));
  // Anything but an array reads as an empty list; elements that are not
  // objects are skipped.
  if (JSON_NODE_HOLDS_ARRAY(property_node)) {
    JsonArray* array = json_node_get_array(property_node);
    guint n = json_array_get_length(array);
    for (guint i = 0; i < n; i++) {
      JsonNode* element = json_array_get_element(array, i);
      if (!JSON_NODE_HOLDS_OBJECT(element)) continue;
      // A failed deserialization gives null and is skipped. For example, [{...}, 3, {...}] yields
      // at most two elements.
      auto object = adoptGRef(json_gobject_deserialize(element_type, element));
      if (object) gee::add(list.get(), object.get());
    }
  }
  // g_value_set_object takes its own reference, so `list` can drop ours when the function returns.
  g_value_set_object(value, list.get());
  return TRUE;
}

// Installed by ServerGroup, Organization and ServerSetting alike, so nested lists are written and
// read with the same rules at every level.
void tree_serializable_init(JsonSerializableIface* iface) {
  iface->serialize_property = serialize_property;
  iface->deserialize_property = deserialize_property;
}

// "%s => a, b" from the names of a list's elements.
char* join_names(const char* format, const char* name, GeeArrayList* list,
                 const char* (*name_of)(GObject* element)) {
  // Each name is followed by ", ". For members "a" and "b", this builds "a, b, " before the trim
  // below; a member without a name adds an empty entry.
  GString* names = g_string_new(nullptr);
  gee::for_each<GObject>(list, [&](GObject* element) {
    const char* text = name_of(element);
    g_string_append_printf(names, "%s, ", text ? text : "");
  });
  // Drops the final ", ". An empty list leaves nothing to trim, so "ServerGroup prod => " ends
  // with an empty list part.
  if (names->len > 0) g_string_truncate(names, names->len - 2);
  GUnique<GString> owned(names);
  // With format "ServerGroup %s => %s" and name "prod", this gives "ServerGroup prod => a, b". The
  // result is a new string the caller frees, while `owned` frees the builder.
  return g_strdup_printf(format, name ? name : "", names->str);
}

}  // namespace

// ----------------------------------------------------------- ServerVendors

const gchar* const TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_SUPPORT[1] = {"SQLServer"};
// Several names appear in more than one array; each array is an independent fixed list whose size
// equals its count of names.
const gchar* const TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_STRUCTURE[5] = {
    "MariaDB", "MySQL", "Oracle", "PostgreSQL", "SQLServer"};
const gchar* const TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_DATABASE[8] = {
    "Access", "Excel", "SQLite", "MariaDB", "MySQL", "Oracle", "PostgreSQL", "SQLServer"};
const gchar* const TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_LOCAL[3] = {"Access", "Excel",
                                                                               "SQLite"};

// ServerVendors keeps no per-instance state.
struct _TarvexProvidersContractsServerVendorsPrivate {};

TARVEX_DEFINE_TYPE(TarvexProvidersContractsServerVendors, tarvex_providers_contracts_server_vendors,
                   G_TYPE_OBJECT)

static void tarvex_providers_contracts_server_vendors_class_setup(
    TarvexProvidersContractsServerVendorsClass*) {}

// Taking the type lets a subclass reuse this constructor; _new passes the class's own type.
TarvexProvidersContractsServerVendors* tarvex_providers_contracts_server_vendors_construct(
    GType object_type) {
  return static_cast<TarvexProvidersContractsServerVendors*>(g_object_new(object_type, nullptr));
}

TarvexProvidersContractsServerVendors* tarvex_providers_contracts_server_vendors_new(void) {
  return tarvex_providers_contracts_server_vendors_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER_VENDORS);
}

// ----------------------------------------- a name and a list of members

namespace {

// ServerGroup (a name and its servers) and Organization (a name and its
// groups) are the same shape; only the member type and names differ.
struct NamedList {
  OptString name{""};
  GRef<GeeArrayList> members;

  // A new group or organization starts with the name "" and an empty list typed for its members.
  explicit NamedList(GType member_type) : members(adoptGRef(gee::new_object_list(member_type))) {}
};

// The properties, accessors and text of one such class; `priv_of` finds
// its private struct, a NamedList.
template <auto priv_of>
struct NamedListClass {
  // Property ids start at 1, and g_object_class_install_properties expects index 0 to hold no
  // spec. Each instantiation (Group, Org) gets its own `properties` array.
  enum { PROP_0, PROP_NAME, PROP_MEMBERS, N_PROPERTIES };
  static inline GParamSpec* properties[N_PROPERTIES];

  static void set_name(gpointer self, const gchar* value) {
    // `set` reports whether the text changed, so an identical name sends no notify.
    if (priv_of(self)->name.set(value))
      g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_NAME]);
  }

  static void set_members(gpointer self, GeeArrayList* value) {
    if (replace_list(priv_of(self)->members, value))
      g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_MEMBERS]);
  }

  static void get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
    auto* priv = priv_of(object);
    switch (prop_id) {
      case PROP_NAME:
        g_value_set_string(value, priv->name.c_str());
        break;
      case PROP_MEMBERS:
        g_value_set_object(value, priv->members.get());
        break;
      default:
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
    }
  }

  // Both cases go through the same setters the public API uses, so change detection is the same
  // for g_object_set and for direct calls.
  static void set_property(GObject* object, guint prop_id, const GValue* value, GParamSpec* pspec) {
    switch (prop_id) {
      case PROP_NAME:
        set_name(object, g_value_get_string(value));
        break;
      case PROP_MEMBERS:
        set_members(object, static_cast<GeeArrayList*>(g_value_get_object(value)));
        break;
      default:
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
    }
  }

  // Installs "name" and the list property called `members_name`.
  static void setup(GObjectClass* oc, const char* members_name) {
    oc->get_property = get_property;
    oc->set_property = set_property;
    // The group's or organization's name.
    properties[PROP_NAME] = g_param_spec_string("name", "name", "name", nullptr, kFlags);
    properties[PROP_MEMBERS] = list_pspec(members_name);
    // N_PROPERTIES counts the empty PROP_0 slot, which this call skips.
    g_object_class_install_properties(oc, N_PROPERTIES, properties);
  }

  template <typename Self>
  static Self* construct_with_name(Self* self, const gchar* name) {
    // Assigns directly instead of calling set_name, so no notify is sent while the object is still
    // being built.
    priv_of(self)->name.assign(name);
    return self;
  }

  static gchar* to_string(gpointer self, const char* format,
                          const char* (*name_of)(GObject* member)) {
    auto* priv = priv_of(self);
    // name_of turns each member into its display text, which is the server title for groups and
    // the group name for organizations.
    return join_names(format, priv->name.c_str(), priv->members.get(), name_of);
  }
};

}  // namespace

// ------------------------------------------------------------- ServerGroup

struct _TarvexProvidersContractsServerGroupPrivate : NamedList {
  // Members of a group are servers, so the list is created with the server element type.
  _TarvexProvidersContractsServerGroupPrivate()
      : NamedList(tarvex_providers_contracts_server_get_type()) {}
};

TARVEX_DEFINE_TYPE_WITH_CODE(TarvexProvidersContractsServerGroup,
                             tarvex_providers_contracts_server_group, G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(JSON_TYPE_SERIALIZABLE, tree_serializable_init))

namespace {
TarvexProvidersContractsServerGroupPrivate* group_priv(gpointer self) {
  return tarvex_providers_contracts_server_group_get_private(self);
}
using Group = NamedListClass<group_priv>;
}  // namespace

static void tarvex_providers_contracts_server_group_class_setup(
    TarvexProvidersContractsServerGroupClass* klass) {
  // The list property is called "servers", which element_type_of maps to the server type for JSON.
  Group::setup(G_OBJECT_CLASS(klass), "servers");
}

TarvexProvidersContractsServerGroup* tarvex_providers_contracts_server_group_construct(
    GType object_type) {
  return static_cast<TarvexProvidersContractsServerGroup*>(g_object_new(object_type, nullptr));
}

TarvexProvidersContractsServerGroup* tarvex_providers_contracts_server_group_new(void) {
  return tarvex_providers_contracts_server_group_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER_GROUP);
}

TarvexProvidersContractsServerGroup* tarvex_providers_contracts_server_group_construct_with_name(
    GType object_type, const gchar* _name) {
  // A null name is rejected before any object is created, so no half-built object is returned.
  g_return_val_if_fail(_name != NULL, NULL);
  return Group::construct_with_name(tarvex_providers_contracts_server_group_construct(object_type),
                                    _name);
}

TarvexProvidersContractsServerGroup* tarvex_providers_contracts_server_group_new_with_name(
    const gchar* _name) {
  return tarvex_providers_contracts_server_group_construct_with_name(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER_GROUP, _name);
}

gchar* tarvex_providers_contracts_server_group_to_string(
    TarvexProvidersContractsServerGroup* self) {
  g_return_val_if_fail(self != NULL, NULL);
  // The capture-free lambda converts to the plain function pointer that to_string expects; the
  // cast holds because the list was created with the server element type.
  return Group::to_string(self, "ServerGroup %s => %s", [](GObject* server) {
    return tarvex_providers_contracts_server_get_title(
        reinterpret_cast<TarvexProvidersContractsServer*>(server));
  });
}

const gchar* tarvex_providers_contracts_server_group_get_name(
    TarvexProvidersContractsServerGroup* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return group_priv(self)->name.c_str();
}

void tarvex_providers_contracts_server_group_set_name(TarvexProvidersContractsServerGroup* self,
                                                      const gchar* value) {
  g_return_if_fail(self != NULL);
  Group::set_name(self, value);
}

GeeArrayList* tarvex_providers_contracts_server_group_get_servers(
    TarvexProvidersContractsServerGroup* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return group_priv(self)->members.get();
}

void tarvex_providers_contracts_server_group_set_servers(TarvexProvidersContractsServerGroup* self,
                                                         GeeArrayList* value) {
  g_return_if_fail(self != NULL);
  Group::set_members(self, value);
}

// ------------------------------------------------------------ Organization

struct _TarvexProvidersContractsOrganizationPrivate : NamedList {
  // Members of an organization are groups, so its list is typed with the server group type.
  _TarvexProvidersContractsOrganizationPrivate()
      : NamedList(tarvex_providers_contracts_server_group_get_type()) {}
};

TARVEX_DEFINE_TYPE_WITH_CODE(TarvexProvidersContractsOrganization,
                             tarvex_providers_contracts_organization, G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(JSON_TYPE_SERIALIZABLE, tree_serializable_init))

namespace {
TarvexProvidersContractsOrganizationPrivate* org_priv(gpointer self) {
  return tarvex_providers_contracts_organization_get_private(self);
}
using Org = NamedListClass<org_priv>;
}  // namespace

static void tarvex_providers_contracts_organization_class_setup(
    TarvexProvidersContractsOrganizationClass* klass) {
  // Named "groups", so element_type_of reads this property back as a list of server groups.
  Org::setup(G_OBJECT_CLASS(klass), "groups");
}

TarvexProvidersContractsOrganization* tarvex_providers_contracts_organization_construct(
    GType object_type) {
  return static_cast<TarvexProvidersContractsOrganization*>(g_object_new(object_type, nullptr));
}

TarvexProvidersContractsOrganization* tarvex_providers_contracts_organization_new(void) {
  return tarvex_providers_contracts_organization_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_ORGANIZATION);
}

TarvexProvidersContractsOrganization* tarvex_providers_contracts_organization_construct_with_name(
    GType object_type, const gchar* _name) {
  g_return_val_if_fail(_name != NULL, NULL);
  return Org::construct_with_name(tarvex_providers_contracts_organization_construct(object_type),
                                  _name);
}

TarvexProvidersContractsOrganization* tarvex_providers_contracts_organization_new_with_name(
    const gchar* _name) {
  return tarvex_providers_contracts_organization_construct_with_name(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_ORGANIZATION, _name);
}

gchar* tarvex_providers_contracts_organization_to_string(
    TarvexProvidersContractsOrganization* self) {
  g_return_val_if_fail(self != NULL, NULL);
  // Each member is listed by its group name. For example, groups "dev" and "prod" in organization
  // "acme" give "Organization acme => dev, prod".
  return Org::to_string(self, "Organization %s => %s", [](GObject* group) {
    return tarvex_providers_contracts_server_group_get_name(
        reinterpret_cast<TarvexProvidersContractsServerGroup*>(group));
  });
}

const gchar* tarvex_providers_contracts_organization_get_name(
    TarvexProvidersContractsOrganization* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return org_priv(self)->name.c_str();
}

void tarvex_providers_contracts_organization_set_name(TarvexProvidersContractsOrganization* self,
                                                      const gchar* value) {
  g_return_if_fail(self != NULL);
  Org::set_name(self, value);
}

GeeArrayList* tarvex_providers_contracts_organization_get_groups(
    TarvexProvidersContractsOrganization* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return org_priv(self)->members.get();
}

void tarvex_providers_contracts_organization_set_groups(TarvexProvidersContractsOrganization* self,
                                                        GeeArrayList* value) {
  g_return_if_fail(self != NULL);
  Org::set_members(self, value);
}

// ----------------------------------------------------------- ServerSetting

struct _TarvexProvidersContractsServerSettingPrivate {
  // Each list starts empty and already typed, so a fresh setting can be saved or searched before
  // any load.
  GRef<GeeArrayList> organizations =
      adoptGRef(gee::new_object_list(tarvex_providers_contracts_organization_get_type()));
  GRef<GeeArrayList> groups =
      adoptGRef(gee::new_object_list(tarvex_providers_contracts_server_group_get_type()));
  GRef<GeeArrayList> servers =
      adoptGRef(gee::new_object_list(tarvex_providers_contracts_server_get_type()));
  std::string filename;
  // The file at `filename` was there but could not be loaded: it is kept
  // aside before the next save.
  bool keep_aside = false;
};

TARVEX_DEFINE_TYPE_WITH_CODE(TarvexProvidersContractsServerSetting,
                             tarvex_providers_contracts_server_setting, G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(JSON_TYPE_SERIALIZABLE, tree_serializable_init))

namespace {
// These file-level ids and specs belong to ServerSetting only; they are separate from the
// per-template arrays in NamedListClass.
enum { PROP_0, PROP_ORGANIZATIONS, PROP_GROUPS, PROP_SERVERS, N_PROPERTIES };
GParamSpec* properties[N_PROPERTIES];
enum { SIGNAL_CHANGED, N_SIGNALS };
guint setting_signals[N_SIGNALS];

inline TarvexProvidersContractsServerSettingPrivate* setting_priv(gconstpointer self) {
  return tarvex_providers_contracts_server_setting_get_private(self);
}

void setting_get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
  auto* priv = setting_priv(object);
  switch (prop_id) {
    case PROP_ORGANIZATIONS:
      g_value_set_object(value, priv->organizations.get());
      break;
    case PROP_GROUPS:
      g_value_set_object(value, priv->groups.get());
      break;
    case PROP_SERVERS:
      g_value_set_object(value, priv->servers.get());
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

void setting_set_property(GObject* object, guint prop_id, const GValue* value, GParamSpec* pspec) {
  // Every list property goes through its public setter, so notify happens only when the list
  // object is replaced.
  auto* self = reinterpret_cast<TarvexProvidersContractsServerSetting*>(object);
  auto* list = static_cast<GeeArrayList*>(g_value_get_object(value));
  switch (prop_id) {
    case PROP_ORGANIZATIONS:
      tarvex_providers_contracts_server_setting_set_organizations(self, list);
      break;
    case PROP_GROUPS:
      tarvex_providers_contracts_server_setting_set_groups(self, list);
      break;
    case PROP_SERVERS:
      tarvex_providers_contracts_server_setting_set_servers(self, list);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// prop_id indexes `properties`, so it must be one of the PROP_ values installed in class_setup.
void set_setting_list(TarvexProvidersContractsServerSetting* self, GRef<GeeArrayList>& slot,
                      GeeArrayList* value, guint prop_id) {
  if (replace_list(slot, value)) g_object_notify_by_pspec(G_OBJECT(self), properties[prop_id]);
}

// The list a description is filed in or taken from: the servers of the named
// group (inside the named organization when there is one, else among the
// top-level groups), or the top-level servers when no such group exists.
GeeArrayList* target_list(TarvexProvidersContractsServerSetting* self, const char* group_name,
                          const char* org_name) {
  auto* priv = setting_priv(self);
  GRef<TarvexProvidersContractsOrganization> organization;
  // The first organization with a matching name wins. An empty or unmatched org_name leaves
  // `organization` null, so the top-level groups are searched below.
  if (*org_name) {
    gee::for_each<TarvexProvidersContractsOrganization>(
        priv->organizations.get(), [&](TarvexProvidersContractsOrganization* org) {
          if (!organization &&
              str_equal0(tarvex_providers_contracts_organization_get_name(org), org_name))
            organization = retainGRef(org);
        });
  }
  // An empty group name always means the top-level servers, even when an organization was named.
  if (!*group_name) return priv->servers.get();
  GeeArrayList* groups =
      organization ? tarvex_providers_contracts_organization_get_groups(organization.get())
                   : priv->groups.get();
  GeeArrayList* target = nullptr;
  gee::for_each<TarvexProvidersContractsServerGroup>(
      groups, [&](TarvexProvidersContractsServerGroup* group) {
        if (!target &&
            str_equal0(tarvex_providers_contracts_server_group_get_name(group), group_name))
          target = tarvex_providers_contracts_server_group_get_servers(group);
      });
  // Example: with group "prod" and org "acme", it returns the servers of the first "prod" group
  // inside "acme". If "acme" does not exist, the top-level groups are searched. If no "prod" group
  // is found, the top-level servers are returned.
  return target ? target : priv->servers.get();
}

// Each server gets its own reference in `out`, so the vector stays valid if the lists change
// later.
void add_servers(std::vector<GRef<TarvexProvidersContractsServer>>& out, GeeArrayList* servers) {
  gee::for_each<TarvexProvidersContractsServer>(
      servers, [&](TarvexProvidersContractsServer* server) { out.push_back(retainGRef(server)); });
}

void add_group_servers(std::vector<GRef<TarvexProvidersContractsServer>>& out,
                       GeeArrayList* groups) {
  gee::for_each<TarvexProvidersContractsServerGroup>(
      groups, [&](TarvexProvidersContractsServerGroup* group) {
        add_servers(out, tarvex_providers_contracts_server_group_get_servers(group));
      });
}

}  // namespace

static void tarvex_providers_contracts_server_setting_class_setup(
    TarvexProvidersContractsServerSettingClass* klass) {
  // The three list properties share the names used by element_type_of, which lets the JSON hook
  // handle them as typed arrays.
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = setting_get_property;
  oc->set_property = setting_set_property;
  properties[PROP_ORGANIZATIONS] = list_pspec("organizations");
  properties[PROP_GROUPS] = list_pspec("groups");
  properties[PROP_SERVERS] = list_pspec("servers");
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
  setting_signals[SIGNAL_CHANGED] =
      // Emitted after append() or remove() changed the tree, so a host can save it.
      g_signal_new("changed", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr, nullptr,
                   nullptr, G_TYPE_NONE, 0);
}

GQuark tarvex_providers_contracts_server_setting_error_quark(void) {
  // Errors from load carry this domain.
  return g_quark_from_static_string("ServerSetting");
}

TarvexProvidersContractsServerSetting* tarvex_providers_contracts_server_setting_construct(
    GType object_type) {
  return static_cast<TarvexProvidersContractsServerSetting*>(g_object_new(object_type, nullptr));
}

TarvexProvidersContractsServerSetting* tarvex_providers_contracts_server_setting_new(void) {
  return tarvex_providers_contracts_server_setting_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER_SETTING);
}

GeeArrayList* tarvex_providers_contracts_server_setting_get_organizations(
    TarvexProvidersContractsServerSetting* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return setting_priv(self)->organizations.get();
}

void tarvex_providers_contracts_server_setting_set_organizations(
    TarvexProvidersContractsServerSetting* self, GeeArrayList* value) {
  g_return_if_fail(self != NULL);
  set_setting_list(self, setting_priv(self)->organizations, value, PROP_ORGANIZATIONS);
}

GeeArrayList* tarvex_providers_contracts_server_setting_get_groups(
    TarvexProvidersContractsServerSetting* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return setting_priv(self)->groups.get();
}

void tarvex_providers_contracts_server_setting_set_groups(
    TarvexProvidersContractsServerSetting* self, GeeArrayList* value) {
  g_return_if_fail(self != NULL);
  set_setting_list(self, setting_priv(self)->groups, value, PROP_GROUPS);
}

GeeArrayList* tarvex_providers_contracts_server_setting_get_servers(
    TarvexProvidersContractsServerSetting* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return setting_priv(self)->servers.get();
}

void tarvex_providers_contracts_server_setting_set_servers(
    TarvexProvidersContractsServerSetting* self, GeeArrayList* value) {
  g_return_if_fail(self != NULL);
  set_setting_list(self, setting_priv(self)->servers, value, PROP_SERVERS);
}

void tarvex_providers_contracts_server_setting_append(TarvexProvidersContractsServerSetting* self,
                                                      TarvexProvidersContractsServer* server,
                                                      const gchar* group_name,
                                                      const gchar* org_name) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(server != NULL);
  g_return_if_fail(group_name != NULL);
  g_return_if_fail(org_name != NULL);
  // The null check guards against a slot left without a list. The server is added even if it is
  // already in that list.
  if (GeeArrayList* target = target_list(self, group_name, org_name)) gee::add(target, server);
  // The signal is emitted after the call whether or not a list was changed.
  g_signal_emit(self, setting_signals[SIGNAL_CHANGED], 0);
}

void tarvex_providers_contracts_server_setting_remove(TarvexProvidersContractsServerSetting* self,
                                                      TarvexProvidersContractsServer* server,
                                                      const gchar* group_name,
                                                      const gchar* org_name) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(server != NULL);
  g_return_if_fail(group_name != NULL);
  g_return_if_fail(org_name != NULL);
  if (GeeArrayList* target = target_list(self, group_name, org_name)) {
    // Only the first entry that is this very object is removed; a distinct server with equal
    // contents stays.
    gint index = gee::index_of_identity(target, server);
    if (index >= 0) {
      // remove_at hands back the removed element's reference, and adopting it releases that
      // reference at the end of this block.
      auto removed = adoptGRef(
          static_cast<GObject*>(gee_abstract_list_remove_at(GEE_ABSTRACT_LIST(target), index)));
    }
  }
  g_signal_emit(self, setting_signals[SIGNAL_CHANGED], 0);
}

TarvexProvidersContractsServer** tarvex_providers_contracts_server_setting_unite_servers(
    TarvexProvidersContractsServerSetting* self, gint* result_length1) {
  // Set before the null check, so callers that read the length get 0 even on the early return.
  if (result_length1) *result_length1 = 0;
  g_return_val_if_fail(self != NULL, NULL);
  auto* priv = setting_priv(self);
  std::vector<GRef<TarvexProvidersContractsServer>> all;
  // The result lists servers of organization groups first, then servers of top-level groups, then
  // top-level servers. A server held in two lists appears twice.
  gee::for_each<TarvexProvidersContractsOrganization>(
      priv->organizations.get(), [&](TarvexProvidersContractsOrganization* org) {
        add_group_servers(all, tarvex_providers_contracts_organization_get_groups(org));
      });
  add_group_servers(all, priv->groups.get());
  add_servers(all, priv->servers.get());
  // One extra zeroed slot ends the array with NULL. For example, three servers give four slots and
  // a length of 3.
  auto** result = g_new0(TarvexProvidersContractsServer*, all.size() + 1);
  // leak() hands each reference to the array, so the caller owns the array and one reference per
  // server.
  for (size_t i = 0; i < all.size(); i++) result[i] = all[i].leak();
  if (result_length1) *result_length1 = gint(all.size());
  return result;
}

void tarvex_providers_contracts_server_setting_load(TarvexProvidersContractsServerSetting* self,
                                                    const gchar* filename, GError** error) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(filename != NULL);
  auto* priv = setting_priv(self);
  // Remembered first: a later save writes here even when this load fails.
  priv->filename = filename;
  // Cleared before reading, so a successful load never keeps an earlier decision to set the file
  // aside.
  priv->keep_aside = false;

  // Whether a failed file is later set aside depends on json_file::must_keep_aside for that error;
  // the error itself is passed on to the caller.
  auto fail = [&](GError* local) {
    priv->keep_aside = json_file::must_keep_aside(local);
    g_propagate_error(error, local);
  };
  auto parser = adoptGRef(json_parser_new());
  GError* local = nullptr;
  if (!json_file::load(parser.get(), filename, &local)) return fail(local);
  JsonNode* root = json_parser_get_root(parser.get());
  GRef<TarvexProvidersContractsServerSetting> loaded;
  // A missing root, or a root that is not a JSON object, leaves `loaded` null and is reported as a
  // load failure.
  if (root && JSON_NODE_HOLDS_OBJECT(root))
    loaded = adoptGRef(reinterpret_cast<TarvexProvidersContractsServerSetting*>(
        json_gobject_deserialize(TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER_SETTING, root)));
  // The error code is always -2 here, with a translated message.
  if (!loaded)
    return fail(g_error_new_literal(TARVEX_PROVIDERS_CONTRACTS_SERVER_SETTING_ERROR, -2,
                                    _("Failed to load database setting file.")));
  // The lists are taken from a temporary object built by json-glib. Each setter keeps its own
  // reference, so they outlive `loaded`.
  auto* read = setting_priv(loaded.get());
  // Each setter sends its own notify when the list object differs, in the order groups, servers,
  // organizations.
  tarvex_providers_contracts_server_setting_set_groups(self, read->groups.get());
  tarvex_providers_contracts_server_setting_set_servers(self, read->servers.get());
  tarvex_providers_contracts_server_setting_set_organizations(self, read->organizations.get());
}

void tarvex_providers_contracts_server_setting_save(TarvexProvidersContractsServerSetting* self,
                                                    GError** error) {
  g_return_if_fail(self != NULL);
  auto* priv = setting_priv(self);
  auto generator = adoptGRef(json_generator_new());
  json_generator_set_pretty(generator.get(), TRUE);
  json_generator_set_indent(generator.get(), 2);
  json_generator_set_indent_char(generator.get(), ' ');
  // Serialization goes through the same hook as loading, so the written arrays read back with the
  // same element types.
  JsonNode* root = json_gobject_serialize(G_OBJECT(self));
  json_generator_set_root(generator.get(), root);
  // json_generator_set_root copies the node, so our reference is released right away.
  json_node_unref(root);
  gsize length = 0;
  GUniqueStr text(json_generator_to_data(generator.get(), &length));

  // The file holds enciphered passwords and the clear tunnel password: it is
  // written owner-only, and through a temporary file renamed into place so a
  // failed write leaves the previous file whole.
  // A file that could not be loaded still holds the user's servers: it is
  // moved aside rather than replaced by this (then empty) tree.
  if (priv->keep_aside) {
    // If setting the old file aside fails, save stops before writing. The flag stays set, so the
    // next save tries again.
    if (!json_file::keep_aside(priv->filename, error)) return;
    // Cleared once the old file is moved aside, so later saves simply overwrite the new file.
    priv->keep_aside = false;
  }
  GError* local = nullptr;
  // CONSISTENT writes a temporary file and renames it over the target; 0600 gives only the owner
  // read and write access.
  if (!g_file_set_contents_full(priv->filename.c_str(), text.get(), gssize(length),
                                G_FILE_SET_CONTENTS_CONSISTENT, 0600, &local)) {
    // If the call fails without filling in an error, a generic IO error naming the file is made so
    // the caller always gets one.
    if (!local) local = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, priv->filename.c_str());
    g_propagate_error(error, local);
  }
}
