// Server: one connection description (identity, vendor, address, login,
// initial database, SSH, HTTP tunnel and SSL settings).
//
// A host fills one per server the user adds (or reads them from the server tree), hands it to a
// connection's open, and saves it in the server setting file with its secrets enciphered by the
// password helper.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER (tarvex_providers_contracts_server_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsServer,
                                       tarvex_providers_contracts_server,
                                       TARVEX_PROVIDERS_CONTRACTS, SERVER, GObject)

struct _TarvexProvidersContractsServerClass {
  GObjectClass parent_class;
};

/**
 * tarvex_providers_contracts_server_new:
 *
 * Creates an empty server description: no identity, texts "", switches off, and the defaults of the
 * tunnel fields and the provider ("UNKNOWN"). A host fills it with the setters, or reads one from
 * the saved tree of servers.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServer* tarvex_providers_contracts_server_new(void);
/**
 * tarvex_providers_contracts_server_construct:
 * @object_type: the type to make, the server class or a subclass
 *
 * Creates an empty server description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServer* tarvex_providers_contracts_server_construct(
    GType object_type);
/**
 * tarvex_providers_contracts_server_new_with_provider:
 * @_provider: the name of the provider that opens its connections, such as the SQL Server
 *   provider's
 *
 * Creates a server description for @_provider with a new random identity (an upper-case UUID).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServer* tarvex_providers_contracts_server_new_with_provider(
    const gchar* _provider);
/**
 * tarvex_providers_contracts_server_construct_with_provider:
 * @object_type: the type to make, the server class or a subclass
 * @_provider: the name of the provider that opens its connections
 *
 * Creates a server description of @object_type for @_provider with a new random identity; for
 * subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServer*
tarvex_providers_contracts_server_construct_with_provider(GType object_type,
                                                          const gchar* _provider);
/**
 * tarvex_providers_contracts_server_clone:
 * @new_uuid: %TRUE to give the copy a new identity, %FALSE to keep this one's
 *
 * Creates a plain server description holding a copy of every field of this one (a subclass's own
 * properties are left out).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServer* tarvex_providers_contracts_server_clone(
    TarvexProvidersContractsServer* self, gboolean new_uuid);
/**
 * tarvex_providers_contracts_server_to_string:
 * @show_uuid: whether to end the line with the identity
 *
 * A one-line summary for log lines: title, provider, driver, initial database, host and port, user,
 * SSL and tunnel, never the password.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_server_to_string(
    TarvexProvidersContractsServer* self, gboolean show_uuid);

/**
 * tarvex_providers_contracts_server_get_uuid:
 *
 * The description's "uuid": the description's identity, an upper-case UUID; it names the server in
 * the saved tree and in per-server log files.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_uuid(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_uuid:
 * @value: (nullable): the new text (copied)
 *
 * Sets "uuid": the description's identity, an upper-case UUID; it names the server in the saved
 * tree and in per-server log files. Notifies "uuid" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_uuid(TarvexProvidersContractsServer* self,
                                                              const gchar* value);
/**
 * tarvex_providers_contracts_server_get_provider:
 *
 * The description's "provider" (by default "UNKNOWN"): the name of the provider that opens
 * connections for this description.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_provider(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_provider:
 * @value: (nullable): the new text (copied)
 *
 * Sets "provider": the name of the provider that opens connections for this description. Notifies
 * "provider" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_provider(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_driver:
 *
 * The description's "driver": the ODBC driver name a connection text built from this description
 * names; the SQL Server provider does not use it.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_driver(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_driver:
 * @value: (nullable): the new text (copied)
 *
 * Sets "driver": the ODBC driver name a connection text built from this description names; the SQL
 * Server provider does not use it. Notifies "driver" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_driver(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_title:
 *
 * The description's "title": the name the user gave the description, shown in lists.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_title(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_title:
 * @value: (nullable): the new text (copied)
 *
 * Sets "title": the name the user gave the description, shown in lists. Notifies "title" when it
 * changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_title(TarvexProvidersContractsServer* self,
                                                               const gchar* value);
/**
 * tarvex_providers_contracts_server_get_host:
 *
 * The description's "host": the database server's host name or address (a "HOST\\INSTANCE" named
 * instance is found by its name).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_host(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_host:
 * @value: (nullable): the new text (copied)
 *
 * Sets "host": the database server's host name or address (a "HOST\\INSTANCE" named instance is
 * found by its name). Notifies "host" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_host(TarvexProvidersContractsServer* self,
                                                              const gchar* value);
/**
 * tarvex_providers_contracts_server_get_port:
 *
 * The description's "port": the database server's TCP port; 0 or less leaves the port to db-lib.
 */
TARVEX_EXPORT gint tarvex_providers_contracts_server_get_port(TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_port:
 * @value: the new number
 *
 * Sets "port": the database server's TCP port; 0 or less leaves the port to db-lib. Notifies "port"
 * when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_port(TarvexProvidersContractsServer* self,
                                                              gint value);
/**
 * tarvex_providers_contracts_server_get_username:
 *
 * The description's "username": the login name.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_username(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_username:
 * @value: (nullable): the new text (copied)
 *
 * Sets "username": the login name. Notifies "username" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_username(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_password:
 *
 * The description's "password": the login password, in clear text while in memory (the password
 * helper enciphers it in the saved tree).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_password(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_password:
 * @value: (nullable): the new text (copied)
 *
 * Sets "password": the login password, in clear text while in memory (the password helper enciphers
 * it in the saved tree). Notifies "password" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_password(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_initial:
 *
 * The description's "initial": the database the login starts in; "" for the login's default.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_initial(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_initial:
 * @value: (nullable): the new text (copied)
 *
 * Sets "initial": the database the login starts in; "" for the login's default. Notifies "initial"
 * when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_initial(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_filename:
 *
 * The description's "filename": the file the description belongs to, for file-based databases; SQL
 * Server does not use it.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_filename(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_filename:
 * @value: (nullable): the new text (copied)
 *
 * Sets "filename": the file the description belongs to, for file-based databases; SQL Server does
 * not use it. Notifies "filename" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_filename(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_location:
 *
 * The description's "location": where the description sits in the host's tree of servers (its
 * folder).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_location(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_location:
 * @value: (nullable): the new text (copied)
 *
 * Sets "location": where the description sits in the host's tree of servers (its folder). Notifies
 * "location" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_location(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_extensions:
 *
 * The description's "extensions": extension settings the host keeps with the description, as text.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_extensions(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_extensions:
 * @value: (nullable): the new text (copied)
 *
 * Sets "extensions": extension settings the host keeps with the description, as text. Notifies
 * "extensions" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_extensions(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_databases:
 * @result_length1: (out): the number of names
 *
 * The names of the databases the host shows under this server ("databases" property), lent; an
 * empty list until set.
 *
 * Returns: (transfer none) (array length=result_length1): lent names, kept by the description; not
 *   to be freed or kept
 */
TARVEX_EXPORT gchar** tarvex_providers_contracts_server_get_databases(
    TarvexProvidersContractsServer* self, gint* result_length1);
/**
 * tarvex_providers_contracts_server_set_databases:
 * @value: (array length=value_length1) (nullable): the names, copied; a %NULL element becomes ""
 * @value_length1: the number of names, or -1 for a %NULL-terminated list
 *
 * Replaces the names of the databases the host shows under this server, notifying "databases".
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_databases(
    TarvexProvidersContractsServer* self, gchar** value, gint value_length1);
/**
 * tarvex_providers_contracts_server_get_options:
 *
 * The description's "options": further connection options the host keeps with the description, as
 * text; the SQL Server provider does not read them.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_options(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_options:
 * @value: (nullable): the new text (copied)
 *
 * Sets "options": further connection options the host keeps with the description, as text; the SQL
 * Server provider does not read them. Notifies "options" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_options(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssh_using:
 *
 * The description's "ssh-using": whether connections go through an SSH tunnel.
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_server_get_ssh_using(TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssh_using:
 * @value: the new setting
 *
 * Sets "ssh-using": whether connections go through an SSH tunnel. Notifies "ssh-using" when it
 * changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssh_using(
    TarvexProvidersContractsServer* self, gboolean value);
/**
 * tarvex_providers_contracts_server_get_ssh_process:
 *
 * The description's "ssh-process" (by default "ssh"): the SSH client program the tunnel runs.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssh_process(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssh_process:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssh-process": the SSH client program the tunnel runs. Notifies "ssh-process" when it
 * changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssh_process(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssh_host:
 *
 * The description's "ssh-host": the SSH server to log in to; "" means the database host itself.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssh_host(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssh_host:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssh-host": the SSH server to log in to; "" means the database host itself. Notifies
 * "ssh-host" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssh_host(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssh_port:
 *
 * The description's "ssh-port" (by default 22): the SSH server's port.
 */
TARVEX_EXPORT gint
tarvex_providers_contracts_server_get_ssh_port(TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssh_port:
 * @value: the new number
 *
 * Sets "ssh-port": the SSH server's port. Notifies "ssh-port" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssh_port(
    TarvexProvidersContractsServer* self, gint value);
/**
 * tarvex_providers_contracts_server_get_ssh_auth_type:
 *
 * The description's "ssh-auth-type" (by default "password"): how the tunnel logs in to SSH; only
 * password logins are made.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssh_auth_type(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssh_auth_type:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssh-auth-type": how the tunnel logs in to SSH; only password logins are made. Notifies
 * "ssh-auth-type" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssh_auth_type(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssh_username:
 *
 * The description's "ssh-username": the SSH login name.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssh_username(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssh_username:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssh-username": the SSH login name. Notifies "ssh-username" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssh_username(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssh_password:
 *
 * The description's "ssh-password": the SSH password.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssh_password(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssh_password:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssh-password": the SSH password. Notifies "ssh-password" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssh_password(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssh_key_private_file:
 *
 * The description's "ssh-key-private-file": a private key file for SSH; tunnels log in with a
 * password and do not use it.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssh_key_private_file(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssh_key_private_file:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssh-key-private-file": a private key file for SSH; tunnels log in with a password and do
 * not use it. Notifies "ssh-key-private-file" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssh_key_private_file(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_http_using:
 *
 * The description's "http-using": whether connections go through an HTTP tunnel.
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_server_get_http_using(TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_using:
 * @value: the new setting
 *
 * Sets "http-using": whether connections go through an HTTP tunnel. Notifies "http-using" when it
 * changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_using(
    TarvexProvidersContractsServer* self, gboolean value);
/**
 * tarvex_providers_contracts_server_get_http_process:
 *
 * The description's "http-process" (by default "wstunnel"): the HTTP tunnel client program
 * (wstunnel or another client taking the same arguments).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_http_process(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_process:
 * @value: (nullable): the new text (copied)
 *
 * Sets "http-process": the HTTP tunnel client program (wstunnel or another client taking the same
 * arguments). Notifies "http-process" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_process(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_http_protocol:
 *
 * The description's "http-protocol" (by default "http"): the tunnel's URL scheme, such as "http",
 * "https", "ws" or "wss".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_http_protocol(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_protocol:
 * @value: (nullable): the new text (copied)
 *
 * Sets "http-protocol": the tunnel's URL scheme, such as "http", "https", "ws" or "wss". Notifies
 * "http-protocol" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_protocol(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_http_host:
 *
 * The description's "http-host": the HTTP tunnel server's host.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_http_host(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_host:
 * @value: (nullable): the new text (copied)
 *
 * Sets "http-host": the HTTP tunnel server's host. Notifies "http-host" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_host(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_http_port:
 *
 * The description's "http-port" (by default 8080): the HTTP tunnel server's port.
 */
TARVEX_EXPORT gint
tarvex_providers_contracts_server_get_http_port(TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_port:
 * @value: the new number
 *
 * Sets "http-port": the HTTP tunnel server's port. Notifies "http-port" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_port(
    TarvexProvidersContractsServer* self, gint value);
/**
 * tarvex_providers_contracts_server_get_http_auth:
 *
 * The description's "http-auth": whether the HTTP tunnel authenticates with the HTTP user name and
 * password (refused at open for wstunnel, which cannot).
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_server_get_http_auth(TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_auth:
 * @value: the new setting
 *
 * Sets "http-auth": whether the HTTP tunnel authenticates with the HTTP user name and password
 * (refused at open for wstunnel, which cannot). Notifies "http-auth" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_auth(
    TarvexProvidersContractsServer* self, gboolean value);
/**
 * tarvex_providers_contracts_server_get_http_username:
 *
 * The description's "http-username": the HTTP tunnel's user name.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_http_username(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_username:
 * @value: (nullable): the new text (copied)
 *
 * Sets "http-username": the HTTP tunnel's user name. Notifies "http-username" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_username(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_http_password:
 *
 * The description's "http-password": the HTTP tunnel's password, handed to the client on its
 * command line.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_http_password(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_password:
 * @value: (nullable): the new text (copied)
 *
 * Sets "http-password": the HTTP tunnel's password, handed to the client on its command line.
 * Notifies "http-password" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_password(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_http_ca_file:
 *
 * The description's "http-ca-file": the CA file an https or wss tunnel client checks the server
 * against; "" leaves it to the client.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_http_ca_file(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_ca_file:
 * @value: (nullable): the new text (copied)
 *
 * Sets "http-ca-file": the CA file an https or wss tunnel client checks the server against; ""
 * leaves it to the client. Notifies "http-ca-file" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_ca_file(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_http_cert_file:
 *
 * The description's "http-cert-file": the client certificate file of an https or wss tunnel; "" for
 * none.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_http_cert_file(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_cert_file:
 * @value: (nullable): the new text (copied)
 *
 * Sets "http-cert-file": the client certificate file of an https or wss tunnel; "" for none.
 * Notifies "http-cert-file" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_cert_file(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_http_key_file:
 *
 * The description's "http-key-file": the client key file of an https or wss tunnel; "" for none.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_http_key_file(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_http_key_file:
 * @value: (nullable): the new text (copied)
 *
 * Sets "http-key-file": the client key file of an https or wss tunnel; "" for none. Notifies
 * "http-key-file" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_http_key_file(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssl_using:
 *
 * The description's "ssl-using": whether the login goes only over an encrypted connection.
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_server_get_ssl_using(TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssl_using:
 * @value: the new setting
 *
 * Sets "ssl-using": whether the login goes only over an encrypted connection. Notifies "ssl-using"
 * when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssl_using(
    TarvexProvidersContractsServer* self, gboolean value);
/**
 * tarvex_providers_contracts_server_get_ssl_ca_file:
 *
 * The description's "ssl-ca-file": the PEM file of CA certificates the server's certificate must
 * chain to; "" for no check under the "require" mode.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssl_ca_file(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssl_ca_file:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssl-ca-file": the PEM file of CA certificates the server's certificate must chain to; ""
 * for no check under the "require" mode. Notifies "ssl-ca-file" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssl_ca_file(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssl_cert_file:
 *
 * The description's "ssl-cert-file": a client certificate file; SQL Server asks for none, so it is
 * not used.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssl_cert_file(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssl_cert_file:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssl-cert-file": a client certificate file; SQL Server asks for none, so it is not used.
 * Notifies "ssl-cert-file" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssl_cert_file(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssl_key_file:
 *
 * The description's "ssl-key-file": a client key file; SQL Server asks for none, so it is not used.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssl_key_file(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssl_key_file:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssl-key-file": a client key file; SQL Server asks for none, so it is not used. Notifies
 * "ssl-key-file" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssl_key_file(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssl_mode:
 *
 * The description's "ssl-mode" (by default "require"): "require" (also when ""), "verify-ca" or
 * "verify-full"; case does not matter, any other mode fails the open.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssl_mode(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssl_mode:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssl-mode": "require" (also when ""), "verify-ca" or "verify-full"; case does not matter,
 * any other mode fails the open. Notifies "ssl-mode" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssl_mode(
    TarvexProvidersContractsServer* self, const gchar* value);
/**
 * tarvex_providers_contracts_server_get_ssl_password:
 *
 * The description's "ssl-password": a client key password; not used by SQL Server logins, but
 * enciphered by the password helper.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_server_get_ssl_password(
    TarvexProvidersContractsServer* self);
/**
 * tarvex_providers_contracts_server_set_ssl_password:
 * @value: (nullable): the new text (copied)
 *
 * Sets "ssl-password": a client key password; not used by SQL Server logins, but enciphered by the
 * password helper. Notifies "ssl-password" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_server_set_ssl_password(
    TarvexProvidersContractsServer* self, const gchar* value);

G_END_DECLS
