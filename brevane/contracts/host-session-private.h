// Reading the host's session on a connection as a flow starts (see
// brevane/sql/host-session-private.h for what a flow does with it):
//
//   GError* error = nullptr;
//   auto host = contracts::read_host_session(connection, &error);
//   if (error) ...           // the query failed: send nothing more
//   if (!host) ...           // the dialect has no such session: nothing sent
//
// Not installed, not part of the API.
#pragma once

#include <glib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brevane/contracts/iconnection.h"
#include "brevane/sql/host-session-private.h"
#include "providers/contracts/table_model.h"

namespace tarvex::contracts {

// Whether the connection can still run statements.
bool connection_open(TarvexBrevaneContractsDatabaseIConnection* connection);

// Whether `failure` is the server's error `number` (a SQL Server error the
// provider passed on), not an error of the connection or the library.
bool server_error_is(const GError* failure, int number);

// One query, sql::HostSession::read_batch(), on `connection`. Nothing, and
// nothing sent, when its dialect has no such session; nothing with `error`
// set when the query fails.
std::optional<sql::HostSession> read_host_session(
    TarvexBrevaneContractsDatabaseIConnection* connection, GError** error);

// The number at `column` of the first row of `result`: nothing when there
// is no such row or its value is no number.
std::optional<long> number_at(TarvexProvidersContractsTableModel* result, gint column);
// The count a batch gives after a statement with
// sql::HostSession::select_rowcount(): nothing when `result` is another
// result (one of the statement's triggers').
std::optional<long> counted_rows(TarvexProvidersContractsTableModel* result);

// For a flow that commits its own batches: the session read as above, as
// the flow's first statement on `connection`, and, when the host opens
// transactions implicitly (sql::HostSession::opens_implicitly), the batch
// that turns IMPLICIT_TRANSACTIONS off for the flow's run, so that none of
// its statements opens a transaction nobody commits. `*suspended` says it
// was sent: the flow gives it back (restore(sql::kImplicitTransactions)) as
// it ends. With `login`, for a flow that writes, the same batch also gives
// the options the host has otherwise than the project's login
// (sql::HostSession::off_login) the login's values, and `*login` gets
// them, for the flow to give back. Nothing with `error` set when either
// batch fails.
std::optional<sql::HostSession> read_host_session_for_run(
    TarvexBrevaneContractsDatabaseIConnection* connection, bool* suspended, GError** error,
    int32_t* login = nullptr);

// read_host_session_for_run for a part of a flow, which gives
// IMPLICIT_TRANSACTIONS back as it goes out of scope (a lost connection
// takes the session with it):
//
//   contracts::RunSession session;
//   auto host = session.read(target, &error);
//   ...                                   // reads and writes of the run
class RunSession {
 public:
  RunSession() = default;
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;
  ~RunSession() { give_back(); }
  // `writes`: the options of the project's login are set for the run too.
  std::optional<sql::HostSession> read(TarvexBrevaneContractsDatabaseIConnection* connection,
                                       GError** error, bool writes = false);
  // Sets IMPLICIT_TRANSACTIONS and the options the read set back as the
  // host had them, once.
  void give_back();

 private:
  TarvexBrevaneContractsDatabaseIConnection* connection_ = nullptr;
  std::optional<sql::HostSession> host_;
  int32_t changed_ = 0;
};

// "IDENTITY_INSERT of table schema.table could not be turned on" (or off):
// what a flow says of a refused switch, before the server's reason.
std::string identity_switch_failure(const std::string& schema, const std::string& table, bool on);

// What the server said to a batch that starts with
// sql::HostSession::identity_probe() and switches a table after it, read
// from its error by the numbers and names the server gives, in whatever
// language the session has.
struct IdentityProbe {
  // The table ("schema.table") the host has IDENTITY_INSERT on for, as the
  // probe found it; empty when the error is not the probe's finding.
  std::string hosts;
  // The server's own reason for the first refusal past that finding (the
  // probe's own failure, or a table's switch); empty for none.
  std::string reason;
};
IdentityProbe read_identity_probe(const GError* failure);

// Before a flow's first batch of identity values: whether the session lets
// the IDENTITY_INSERT of each of `tables` (schema, table; in the run's
// order) go on. SQL Server lets one table of a session have it on and
// refuses the switch of any other (8107, which names the table that has
// it), so a host's switch left on for another table would refuse every
// identity batch. The first table's switch goes on and off again, in one
// batch, under XACT_ABORT off so that a refusal ends nothing of the
// host's, and XACT_ABORT is given back as `host` had it (none: as a
// session without it). False, with `error` (identity_switch_failure of
// the first table refused, and the server's reason) and `*refused` its
// index, when the server refused; true for a dialect without the switch.
// With `hosts`, the same batch first finds the table whose switch the
// host has on (sql::HostSession::identity_probe): one of `tables` is no
// refusal. Its switch is then off for the flow's batches (the batch, or
// one more, turns it off), `*hosts` is its index, and the flow turns it
// on again as it ends (identity_give_back).
bool check_identity_insert(TarvexBrevaneContractsDatabaseIConnection* connection,
                           const std::optional<sql::HostSession>& host,
                           const std::vector<std::pair<std::string, std::string>>& tables,
                           size_t* refused, GError** error, std::optional<size_t>* hosts = nullptr);
// Turns the IDENTITY_INSERT of schema.table on again, as the host had it;
// false, with `error`, when the server refused it.
bool identity_give_back(TarvexBrevaneContractsDatabaseIConnection* connection,
                        const std::pair<std::string, std::string>& table, GError** error);

// The session read by sql::HostSession::select_items() standing at column
// `first` of a flow's own query: the first row's two values. Nothing when
// the result has no such row or the values are not numbers.
std::optional<sql::HostSession> host_session_in(TarvexProvidersContractsTableModel* result,
                                                gint first);

}  // namespace tarvex::contracts
