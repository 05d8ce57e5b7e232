// The saved server tree: organizations hold groups, groups hold servers;
// groups and servers may also stand at the top level. ServerSetting reads
// and writes it as the server setting file (JSON). ServerVendors publishes
// the vendor names a description's "provider" takes.
//
// A host loads its server setting file at start-up, shows and edits the tree, and saves it.
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "common/tarvex-export.h"
#include "providers/contracts/server.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER_GROUP \
  (tarvex_providers_contracts_server_group_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsServerGroup,
                                       tarvex_providers_contracts_server_group,
                                       TARVEX_PROVIDERS_CONTRACTS, SERVER_GROUP, GObject)
struct _TarvexProvidersContractsServerGroupClass {
  GObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_ORGANIZATION \
  (tarvex_providers_contracts_organization_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsOrganization,
                                       tarvex_providers_contracts_organization,
                                       TARVEX_PROVIDERS_CONTRACTS, ORGANIZATION, GObject)
struct _TarvexProvidersContractsOrganizationClass {
  GObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER_SETTING \
  (tarvex_providers_contracts_server_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsServerSetting,
                                       tarvex_providers_contracts_server_setting,
                                       TARVEX_PROVIDERS_CONTRACTS, SERVER_SETTING, GObject)
struct _TarvexProvidersContractsServerSettingClass {
  GObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER_VENDORS \
  (tarvex_providers_contracts_server_vendors_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsServerVendors,
                                       tarvex_providers_contracts_server_vendors,
                                       TARVEX_PROVIDERS_CONTRACTS, SERVER_VENDORS, GObject)
struct _TarvexProvidersContractsServerVendorsClass {
  GObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_SERVER_SETTING_ERROR \
  (tarvex_providers_contracts_server_setting_error_quark())

/* The vendor names, of fixed length and without a terminating entry. */
#define TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_SUPPORT_LENGTH 1
#define TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_STRUCTURE_LENGTH 5
#define TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_DATABASE_LENGTH 8
#define TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_LOCAL_LENGTH 3
TARVEX_EXPORT extern const gchar* const TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_SUPPORT[1];
TARVEX_EXPORT extern const gchar* const
    TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_STRUCTURE[5];
TARVEX_EXPORT extern const gchar* const TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_DATABASE[8];
TARVEX_EXPORT extern const gchar* const TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_LOCAL[3];

/**
 * tarvex_providers_contracts_server_vendors_new:
 *
 * Creates the object that publishes the vendor names a server description's "provider" takes (see
 * TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_LOCAL).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerVendors* tarvex_providers_contracts_server_vendors_new(
    void);
/**
 * tarvex_providers_contracts_server_vendors_construct:
 * @object_type: the type to make, the vendors class or a subclass
 *
 * Creates a vendors object of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerVendors*
tarvex_providers_contracts_server_vendors_construct(GType object_type);

/**
 * tarvex_providers_contracts_server_group_new:
 *
 * Creates an unnamed, empty group of server descriptions.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerGroup* tarvex_providers_contracts_server_group_new(
    void);
/**
 * tarvex_providers_contracts_server_group_construct:
 * @object_type: the type to make, the group class or a subclass
 *
 * Creates an empty group of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerGroup*
tarvex_providers_contracts_server_group_construct(GType object_type);
/**
 * tarvex_providers_contracts_server_group_new_with_name:
 * @_name: the group's name (copied)
 *
 * Creates an empty group of server descriptions with a name.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerGroup*
tarvex_providers_contracts_server_group_new_with_name(const gchar* _name);
/**
 * tarvex_providers_contracts_server_group_construct_with_name:
 * @object_type: the type to make, the group class or a subclass
 * @_name: the group's name (copied)
 *
 * Creates a named empty group of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerGroup*
tarvex_providers_contracts_server_group_construct_with_name(GType object_type, const gchar* _name);
/**
 * tarvex_providers_contracts_server_group_to_string:
 *
 * A one-line summary for log lines: the group's name and the titles of its servers.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_server_group_to_string(
    TarvexProvidersContractsServerGroup* self);
/**
 * tarvex_providers_contracts_server_group_get_name:
 *
 * The group's name ("name" property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_group_get_name(
    TarvexProvidersContractsServerGroup* self);
/**
 * tarvex_providers_contracts_server_group_set_name:
 * @value: (nullable): the new name (copied)
 *
 * Sets the group's name, notifying "name" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_group_set_name(
    TarvexProvidersContractsServerGroup* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_group_get_servers:
 *
 * The group's server descriptions, a list the group keeps, lent; a host adds to it and removes from
 * it directly.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_server_group_get_servers(
    TarvexProvidersContractsServerGroup* self);
/**
 * tarvex_providers_contracts_server_group_set_servers:
 * @value: (nullable): the new list; the group takes a reference to it, not a copy
 *
 * Replaces the group's list of server descriptions, notifying "servers".
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_group_set_servers(
    TarvexProvidersContractsServerGroup* self, GeeArrayList* value);

/**
 * tarvex_providers_contracts_organization_new:
 *
 * Creates an unnamed organization holding no groups.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsOrganization* tarvex_providers_contracts_organization_new(
    void);
/**
 * tarvex_providers_contracts_organization_construct:
 * @object_type: the type to make, the organization class or a subclass
 *
 * Creates an empty organization of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsOrganization*
tarvex_providers_contracts_organization_construct(GType object_type);
/**
 * tarvex_providers_contracts_organization_new_with_name:
 * @_name: the organization's name (copied)
 *
 * Creates an empty organization with a name.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsOrganization*
tarvex_providers_contracts_organization_new_with_name(const gchar* _name);
/**
 * tarvex_providers_contracts_organization_construct_with_name:
 * @object_type: the type to make, the organization class or a subclass
 * @_name: the organization's name (copied)
 *
 * Creates a named empty organization of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsOrganization*
tarvex_providers_contracts_organization_construct_with_name(GType object_type, const gchar* _name);
/**
 * tarvex_providers_contracts_organization_to_string:
 *
 * A one-line summary for log lines: the organization's name and the names of its groups.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_organization_to_string(
    TarvexProvidersContractsOrganization* self);
/**
 * tarvex_providers_contracts_organization_get_name:
 *
 * The organization's name ("name" property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_organization_get_name(
    TarvexProvidersContractsOrganization* self);
/**
 * tarvex_providers_contracts_organization_set_name:
 * @value: (nullable): the new name (copied)
 *
 * Sets the organization's name, notifying "name" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_organization_set_name(
    TarvexProvidersContractsOrganization* self, const gchar* value);
/**
 * tarvex_providers_contracts_organization_get_groups:
 *
 * The organization's groups, a list the organization keeps, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_organization_get_groups(
    TarvexProvidersContractsOrganization* self);
/**
 * tarvex_providers_contracts_organization_set_groups:
 * @value: (nullable): the new list; the organization takes a reference to it, not a copy
 *
 * Replaces the organization's list of groups, notifying "groups".
 */
TARVEX_EXPORT void tarvex_providers_contracts_organization_set_groups(
    TarvexProvidersContractsOrganization* self, GeeArrayList* value);

/**
 * tarvex_providers_contracts_server_setting_error_quark:
 *
 * The error domain of failures to read the server setting file.
 */
TARVEX_EXPORT GQuark tarvex_providers_contracts_server_setting_error_quark(void);
/**
 * tarvex_providers_contracts_server_setting_new:
 *
 * Creates an empty server tree. A host fills it with load() from its server setting file, changes
 * it, and writes it back with save().
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerSetting* tarvex_providers_contracts_server_setting_new(
    void);
/**
 * tarvex_providers_contracts_server_setting_construct:
 * @object_type: the type to make, the server setting class or a subclass
 *
 * Creates an empty server tree of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerSetting*
tarvex_providers_contracts_server_setting_construct(GType object_type);
/**
 * tarvex_providers_contracts_server_setting_get_organizations:
 *
 * The tree's organizations, a list the tree keeps, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_server_setting_get_organizations(
    TarvexProvidersContractsServerSetting* self);
/**
 * tarvex_providers_contracts_server_setting_set_organizations:
 * @value: (nullable): the new list; the tree takes a reference to it, not a copy
 *
 * Replaces the tree's organizations, notifying "organizations".
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_setting_set_organizations(
    TarvexProvidersContractsServerSetting* self, GeeArrayList* value);
/**
 * tarvex_providers_contracts_server_setting_get_groups:
 *
 * The tree's top-level groups, a list the tree keeps, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_server_setting_get_groups(
    TarvexProvidersContractsServerSetting* self);
/**
 * tarvex_providers_contracts_server_setting_set_groups:
 * @value: (nullable): the new list; the tree takes a reference to it, not a copy
 *
 * Replaces the tree's top-level groups, notifying "groups".
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_setting_set_groups(
    TarvexProvidersContractsServerSetting* self, GeeArrayList* value);
/**
 * tarvex_providers_contracts_server_setting_get_servers:
 *
 * The tree's top-level server descriptions, a list the tree keeps, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_server_setting_get_servers(
    TarvexProvidersContractsServerSetting* self);
/**
 * tarvex_providers_contracts_server_setting_set_servers:
 * @value: (nullable): the new list; the tree takes a reference to it, not a copy
 *
 * Replaces the tree's top-level server descriptions, notifying "servers".
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_setting_set_servers(
    TarvexProvidersContractsServerSetting* self, GeeArrayList* value);
/**
 * tarvex_providers_contracts_server_setting_append:
 * @server: the description to file; the tree takes a reference
 * @group_name: the group to file it in, "" for none
 * @org_name: the organization holding that group, "" for the top level
 *
 * Files @server in the named group (inside the named organization, or among the top-level groups),
 * or among the top-level servers when no such group exists, and emits "changed".
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_setting_append(
    TarvexProvidersContractsServerSetting* self, TarvexProvidersContractsServer* server,
    const gchar* group_name, const gchar* org_name);
/**
 * tarvex_providers_contracts_server_setting_remove:
 * @server: the description to remove, found by identity
 * @group_name: the group it is filed in, "" for none
 * @org_name: the organization holding that group, "" for the top level
 *
 * Removes @server from the list append() would file it in, and emits "changed"; a description not
 * in that list stays where it is.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_setting_remove(
    TarvexProvidersContractsServerSetting* self, TarvexProvidersContractsServer* server,
    const gchar* group_name, const gchar* org_name);
/**
 * tarvex_providers_contracts_server_setting_unite_servers:
 * @result_length1: (out): the number of descriptions
 *
 * Every server description of the tree in one array: those in the organizations' groups, then in
 * the top-level groups, then the top-level ones.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of new references; free each
 *   with g_object_unref(), then the array with g_free()
 */
TARVEX_EXPORT TarvexProvidersContractsServer**
tarvex_providers_contracts_server_setting_unite_servers(TarvexProvidersContractsServerSetting* self,
                                                        gint* result_length1);
/**
 * tarvex_providers_contracts_server_setting_load:
 * @filename: the server setting file (JSON) to read; remembered as the file save() writes
 *
 * Replaces the tree's organizations, groups and servers by those of @filename. Blocks while the
 * file is read. A missing file, a file larger than 64 MB, nested deeper than 512 levels or not
 * holding a server tree fails with @error set (a missing one with G_FILE_ERROR_NOENT) and leaves
 * the tree as it was; a file that is there but failed is renamed to "FILENAME.broken-TIMESTAMP" by
 * the next save() rather than overwritten.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_setting_load(
    TarvexProvidersContractsServerSetting* self, const gchar* filename, GError** error);
/**
 * tarvex_providers_contracts_server_setting_save:
 *
 * Writes the tree as JSON to the file the last load() named, readable by its owner only. The file
 * is replaced only by a complete new one; a file that failed to load is first moved aside. Blocks
 * while the file is written; a failure sets @error.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_setting_save(
    TarvexProvidersContractsServerSetting* self, GError** error);

G_END_DECLS
