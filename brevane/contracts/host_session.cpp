#include "brevane/contracts/host-session-private.h"

#include <glib/gi18n-lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "brevane/contracts/istatement.h"
#include "brevane/contracts/statement-dialect-private.h"
#include "common/tarvex-gobject-private.h"

namespace tarvex::contracts {

std::optional<long> number_at(TarvexProvidersContractsTableModel* result, gint column) {
  auto value = GRef<TarvexProvidersContractsValueObject>::adopt(
      tarvex_providers_contracts_table_model_get_value_at(result, column, 0));
  if (!value) return std::nullopt;
  GUniqueStr text(tarvex_providers_contracts_value_object_to_string(value.get()));
  if (!text || !*text.get()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long number = std::strtol(text.get(), &end, 10);
  if (errno || *end) return std::nullopt;
  return number;
}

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
  if (!statement || !statement_dialect(statement.get()).has_host_session()) return std::nullopt;
  GError* failure = nullptr;
  auto result = GRef<TarvexProvidersContractsTableModel>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(
          connection, sql::HostSession::read_batch().c_str(), 0, &failure));
  if (failure) {
    g_propagate_error(error, failure);
    return std::nullopt;
  }
  auto host = host_session_in(result.get(), 0);
  if (!host)
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_INVALID_DATA,
                        "The session's transaction count and options could not be read.");
  return host;
}

bool connection_open(TarvexBrevaneContractsDatabaseIConnection* connection) {
  auto* provider = tarvex_brevane_contracts_database_iconnection_get_provider(connection);
  return provider && tarvex_providers_contracts_iprovider_get_is_opened(provider);
}

std::string identity_switch_failure(const std::string& schema, const std::string& table, bool on) {
  GUniqueStr text(g_strdup_printf(on ? _("IDENTITY_INSERT of table %s.%s could not be turned on")
                                     : _("IDENTITY_INSERT of table %s.%s could not be turned off"),
                                  schema.c_str(), table.c_str()));
  return text.get();
}

bool check_identity_insert(TarvexBrevaneContractsDatabaseIConnection* connection,
                           const std::optional<sql::HostSession>& host,
                           const std::vector<std::pair<std::string, std::string>>& tables,
                           size_t* refused, GError** error) {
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
  if (!on || !off) return true;
  const std::string switches = *on + "\n" + *off + "\n";
  const bool xact_abort = host && host->is_on(sql::kXactAbort);
  std::string batch = xact_abort ? sql::HostSession::set(sql::kXactAbort, false) : std::string();
  batch += switches;
  if (xact_abort) batch += host->restore(sql::kXactAbort);
  GError* failure = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(connection, batch.c_str(), 0,
                                                                 &failure);
  if (!failure) return true;
  // The batch goes on after a refusal: its first error is the first one.
  std::string reason = failure->message ? failure->message : "";
  reason = reason.substr(0, reason.find('\n'));
  while (!reason.empty() && g_ascii_isspace(reason.back())) reason.pop_back();
  // The server names the table it refused quoted as schema.table (8107
  // names the one that has the switch with its database before it); a
  // host's switch on another table refuses the run's first.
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
  g_set_error(error, failure->domain, failure->code, "%s: %s",
              identity_switch_failure(tables[at].first, tables[at].second, true).c_str(),
              reason.c_str());
  g_error_free(failure);
  return false;
}

std::optional<sql::HostSession> read_host_session_for_run(
    TarvexBrevaneContractsDatabaseIConnection* connection, bool* suspended, GError** error) {
  *suspended = false;
  auto host = read_host_session(connection, error);
  if (!host || !host->opens_implicitly()) return host;
  GError* failure = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      connection, sql::HostSession::set(sql::kImplicitTransactions, false).c_str(), 0, &failure);
  if (failure) {
    g_propagate_error(error, failure);
    return std::nullopt;
  }
  *suspended = true;
  return host;
}

std::optional<sql::HostSession> RunSession::read(
    TarvexBrevaneContractsDatabaseIConnection* connection, GError** error) {
  give_back();
  bool suspended = false;
  auto host = read_host_session_for_run(connection, &suspended, error);
  if (suspended) {
    connection_ = connection;
    host_ = host;
  }
  return host;
}

void RunSession::give_back() {
  if (!connection_) return;
  if (connection_open(connection_)) {
    GError* ignored = nullptr;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        connection_, host_->restore(sql::kImplicitTransactions).c_str(), 0, &ignored);
    g_clear_error(&ignored);
  }
  connection_ = nullptr;
  host_.reset();
}

}  // namespace tarvex::contracts
