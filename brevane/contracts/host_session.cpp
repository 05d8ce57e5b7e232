/*
 * Reads a session's transaction count and options from the server, changes some session options
 * for a run and later restores them, and checks IDENTITY_INSERT before a run. read_host_session
 * runs HostSession::read_batch and parses the first row's two leading columns through
 * host_session_in and number_at. read_host_session_for_run builds on it: one batch clears implicit
 * transactions and, on request, login options, and reports what it changed. RunSession keeps that
 * connection, session and change mask until give_back restores them. check_identity_insert
 * switches the run's first table on and off in one batch and reads the server's messages through
 * read_identity_probe when it is refused.
 */
#include "brevane/contracts/host-session-private.h"

#include <glib/gi18n-lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "brevane/contracts/istatement.h"
#include "brevane/contracts/statement-dialect-private.h"
#include "common/tarvex-gobject-private.h"
#include "providers/sqlserver/tdsdb_error.h"

namespace tarvex::contracts {

// Reads row 0 of the column as text and parses the whole text as a base-10 long. A null value,
// empty text, trailing characters or an out-of-range number give nullopt: "42" gives 42, while "42
// " and "4x" give nullopt.
std::optional<long> number_at(TarvexProvidersContractsTableModel* result, gint column) {
  auto value = GRef<TarvexProvidersContractsValueObject>::adopt(
      tarvex_providers_contracts_table_model_get_value_at(result, column, 0));
  if (!value) return std::nullopt;
  GUniqueStr text(tarvex_providers_contracts_value_object_to_string(value.get()));
  if (!text || !*text.get()) return std::nullopt;
  // strtol sets errno only on a failure, so a value left over from an earlier call would reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long number = std::strtol(text.get(), &end, 10);
  if (errno || *end) return std::nullopt;
  return number;
}

std::optional<long> counted_rows(TarvexProvidersContractsTableModel* result) {
  // One int column of that name, one row: a trigger's result is another.
  GeeArrayList* columns = tarvex_providers_contracts_table_model_get_columns(result);
  if (!columns || gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(columns)) != 1 ||
      g_list_model_get_n_items(G_LIST_MODEL(result)) != 1)
    return std::nullopt;
  auto column = GRef<TarvexProvidersContractsColumnModel>::adopt(
      static_cast<TarvexProvidersContractsColumnModel*>(
          gee_abstract_list_get(GEE_ABSTRACT_LIST(columns), 0)));
  const char* name = tarvex_providers_contracts_column_model_get_name(column.get());
  // The name must match kRowcountColumn exactly, case included; a column with no name fails.
  if (!name || std::string_view(name) != sql::HostSession::kRowcountColumn) return std::nullopt;
  // The cell still has to parse, so a one-row count column holding text gives nullopt.
  return number_at(result, 0);
}

// Reads two adjacent columns of row 0: the transaction count at first, the options at first + 1.
// Both must parse; a null result or a result with no rows gives nullopt.
std::optional<sql::HostSession> host_session_in(TarvexProvidersContractsTableModel* result,
                                                gint first) {
  if (!result || g_list_model_get_n_items(G_LIST_MODEL(result)) < 1) return std::nullopt;
  const auto trancount = number_at(result, first);
  const auto options = number_at(result, first + 1);
  if (!trancount || !options) return std::nullopt;
  return sql::HostSession(int(*trancount), int32_t(*options));
}

std::optional<sql::HostSession> read_host_session(
    TarvexBrevaneContractsDatabaseIConnection* connection, GError** error) {
  auto statement = GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(connection));
  // This nullopt leaves error unset: the dialect has no session to read, which is not a failure.
  // Callers tell the cases apart by error.
  if (!statement || !statement_dialect(statement.get()).has_host_session()) return std::nullopt;
  GError* failure = nullptr;
  auto result = GRef<TarvexProvidersContractsTableModel>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(
          connection, sql::HostSession::read_batch().c_str(), 0, &failure));
  if (failure) {
    g_propagate_error(error, failure);
    return std::nullopt;
  }
  // A batch that ran but whose row does not parse is reported as invalid data, so a nullopt past
  // this point always comes with an error.
  auto host = host_session_in(result.get(), 0);
  if (!host)
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_INVALID_DATA,
                        "The session's transaction count and options could not be read.");
  return host;
}

bool connection_open(TarvexBrevaneContractsDatabaseIConnection* connection) {
  auto* provider = tarvex_brevane_contracts_database_iconnection_get_provider(connection);
  // A connection with no provider counts as closed.
  return provider && tarvex_providers_contracts_iprovider_get_is_opened(provider);
}

bool server_error_is(const GError* failure, int number) {
  // Both domain and code must match; a null failure never matches.
  return failure && failure->domain == TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR &&
         failure->code == number;
}

std::string identity_switch_failure(const std::string& schema, const std::string& table, bool on) {
  GUniqueStr text(g_strdup_printf(on ? _("IDENTITY_INSERT of table %s.%s could not be turned on")
                                     : _("IDENTITY_INSERT of table %s.%s could not be turned off"),
                                  schema.c_str(), table.c_str()));
  return text.get();
}

namespace {

// The messages of an error, one a line, in the order the server sent them.
std::vector<std::string> messages_of(const GError* failure) {
  std::vector<std::string> lines;
  const std::string_view text = failure && failure->message ? failure->message : "";
  // Splits on '\n', strips trailing ASCII whitespace (a '\r' from CRLF goes too) and drops lines
  // left empty: "a \r\n\nb" gives {"a", "b"}.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    at = end + 1;
    while (!line.empty() && g_ascii_isspace(line.back())) line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// The first of them: the one whose number the error carries.
std::string first_message(const GError* failure) {
  auto lines = messages_of(failure);
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

// The probe's message is recognised only when the error has the kIdentityInsertElsewhere number
// and its first line passes about_probe. Then hosts holds the table named in that line, and reason
// moves to the second line, which stays empty if there is none. In every other case reason is the
// first line, and an error with no lines gives an empty probe.
IdentityProbe read_identity_probe(const GError* failure) {
  IdentityProbe said;
  const auto lines = messages_of(failure);
  if (lines.empty()) return said;
  size_t reason = 0;
  if (server_error_is(failure, sql::HostSession::kIdentityInsertElsewhere) &&
      sql::HostSession::about_probe(lines.front())) {
    said.hosts = sql::HostSession::identity_on_in(lines.front());
    if (!said.hosts.empty()) reason = 1;
  }
  if (reason < lines.size()) said.reason = lines[reason];
  return said;
}

namespace {

// Compares name with "schema.table" ignoring ASCII case, so "DBO.T" matches ("dbo", "t").
bool same_table(const std::string& name, const std::pair<std::string, std::string>& table) {
  const std::string other = table.first + "." + table.second;
  return g_ascii_strcasecmp(name.c_str(), other.c_str()) == 0;
}

bool run_switch(TarvexBrevaneContractsDatabaseIConnection* connection,
                const std::optional<sql::HostSession>& host, const std::string& switches,
                GError** error) {
  // With a session read, the switches go through without_xact_abort; without one they run as
  // given.
  const std::string batch = host ? host->without_xact_abort(switches) : switches;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(connection, batch.c_str(), 0,
                                                                 error);
  return !(error && *error);
}

}  // namespace

bool check_identity_insert(TarvexBrevaneContractsDatabaseIConnection* connection,
                           const std::optional<sql::HostSession>& host,
                           const std::vector<std::pair<std::string, std::string>>& tables,
                           size_t* refused, GError** error, std::optional<size_t>* hosts) {
  // Cleared first, so the caller sees a value only when a host's switch was found among the run's
  // tables.
  if (hosts) hosts->reset();
  if (tables.empty()) return true;
  auto statement = GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(connection));
  if (!statement) return true;
  const auto& dialect = statement_dialect(statement.get());
  // The first table's switch alone tells: it goes on only when no other
  // table of the session has it, and then the others' would go on too.
  // Switching the others as well could turn off a host's switch on one of
  // them after the first was refused.
  const auto& [schema, table] = tables.front();
  const auto on = dialect.identity_insert(schema, table, true);
  const auto off = dialect.identity_insert(schema, table, false);
  // A dialect with no IDENTITY_INSERT text has nothing to check, so the run is let through.
  if (!on || !off) return true;
  // The probe runs only when the caller asks for hosts and the dialect can read a session.
  const bool probe = hosts && dialect.has_host_session();
  const std::string switches =
      (probe ? sql::HostSession::identity_probe() : std::string()) + *on + "\n" + *off + "\n";
  GError* failure = nullptr;
  if (run_switch(connection, host, switches, &failure)) return true;
  const IdentityProbe said = read_identity_probe(failure);
  // The host's switch on a table of the run: the batch turned it off if it
  // was the first table's; another's goes off now.
  for (size_t i = 0; probe && !said.hosts.empty() && i < tables.size(); ++i) {
    if (!same_table(said.hosts, tables[i])) continue;
    const auto host_off = dialect.identity_insert(tables[i].first, tables[i].second, false);
    if (i > 0 && host_off && !run_switch(connection, host, *host_off + "\n", nullptr)) break;
    g_error_free(failure);
    *hosts = i;
    return true;
  }
  // The probe's own failure ends the batch before it gave XACT_ABORT back.
  if (probe && said.hosts.empty() && host && host->is_on(sql::kXactAbort))
    run_switch(connection, std::nullopt, host->restore(sql::kXactAbort), nullptr);
  // Refused: by a host's switch on another table, the run's first; else
  // by the probe's own failure or the first table's. The server names the table it refused quoted
  // as schema.table (8107 names the one that has the switch with its database before it).
  const std::string reason = said.reason.empty() ? first_message(failure) : said.reason;
  // Defaults to the first table, so a reason naming none of the run's tables blames tables[0]. A
  // reason quoting 'dbo.B' for the tables above gives 1; the match needs the quotes and is
  // case-sensitive.
  size_t at = 0;
  for (size_t i = 0; i < tables.size(); ++i) {
    const std::string name = tables[i].first + "." + tables[i].second;
    if (reason.find("'" + name + "'") != std::string::npos ||
        reason.find("\"" + name + "\"") != std::string::npos) {
      at = i;
      break;
    }
  }
  if (refused) *refused = at;
  // The new error keeps the server's domain and code, so server_error_is still matches it.
  g_set_error(error, failure->domain, failure->code, "%s: %s",
              identity_switch_failure(tables[at].first, tables[at].second, true).c_str(),
              reason.c_str());
  g_error_free(failure);
  return false;
}

// Turns the table's IDENTITY_INSERT back on. No statement, a closed connection or a dialect with
// no switch text counts as success without running anything. A server failure is wrapped with the
// table's name.
bool identity_give_back(TarvexBrevaneContractsDatabaseIConnection* connection,
                        const std::pair<std::string, std::string>& table, GError** error) {
  auto statement = GRef<TarvexBrevaneContractsDatabaseIStatement>::adopt(
      tarvex_brevane_contracts_database_iconnection_statement(connection));
  if (!statement || !connection_open(connection)) return true;
  const auto on =
      statement_dialect(statement.get()).identity_insert(table.first, table.second, true);
  if (!on) return true;
  GError* failure = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(connection, on->c_str(), 0,
                                                                 &failure);
  if (!failure) return true;
  g_set_error(error, failure->domain, failure->code, "%s: %s",
              identity_switch_failure(table.first, table.second, true).c_str(), failure->message);
  g_error_free(failure);
  return false;
}

// suspended must not be null. The login options are cleared only when login is given; implicit
// transactions go off only when the session opens them. Both settings go in one batch, and an
// empty batch runs nothing. If the batch fails, error is set, the result is nullopt, and suspended
// and login stay false and 0.
std::optional<sql::HostSession> read_host_session_for_run(
    TarvexBrevaneContractsDatabaseIConnection* connection, bool* suspended, GError** error,
    int32_t* login) {
  *suspended = false;
  if (login) *login = 0;
  auto host = read_host_session(connection, error);
  if (!host) return host;
  const int32_t options = login ? host->off_login() : 0;
  std::string batch = sql::HostSession::set_login(options);
  if (host->opens_implicitly()) batch += sql::HostSession::set(sql::kImplicitTransactions, false);
  if (batch.empty()) return host;
  GError* failure = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(connection, batch.c_str(), 0,
                                                                 &failure);
  if (failure) {
    g_propagate_error(error, failure);
    return std::nullopt;
  }
  *suspended = host->opens_implicitly();
  if (login) *login = options;
  return host;
}

// Earlier changes are given back first. Connection and session are kept only when something
// changed, so give_back has nothing to do otherwise. With writes false, the login options are left
// alone.
std::optional<sql::HostSession> RunSession::read(
    TarvexBrevaneContractsDatabaseIConnection* connection, GError** error, bool writes) {
  give_back();
  bool suspended = false;
  int32_t login = 0;
  auto host = read_host_session_for_run(connection, &suspended, error, writes ? &login : nullptr);
  // A mask of what this run changed: kImplicitTransactions when it was suspended, plus the login
  // option bits that were cleared.
  changed_ = (suspended ? sql::kImplicitTransactions : 0) | login;
  if (changed_) {
    connection_ = connection;
    host_ = host;
  }
  return host;
}

// Restores the changed bits on the kept connection if it is still open, and ignores any error.
// host_ is always set together with connection_. The state is cleared either way, so a second call
// does nothing.
void RunSession::give_back() {
  if (!connection_) return;
  if (connection_open(connection_)) {
    GError* ignored = nullptr;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        connection_, host_->restore(changed_).c_str(), 0, &ignored);
    g_clear_error(&ignored);
  }
  connection_ = nullptr;
  host_.reset();
  changed_ = 0;
}

}  // namespace tarvex::contracts
