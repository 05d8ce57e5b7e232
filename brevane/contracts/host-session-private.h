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

#include "brevane/contracts/iconnection.h"
#include "brevane/sql/host-session-private.h"
#include "providers/contracts/table_model.h"

namespace tarvex::contracts {

// One query, sql::HostSession::read_batch(), on `connection`. Nothing, and
// nothing sent, when its dialect has no such session; nothing with `error`
// set when the query fails.
std::optional<sql::HostSession> read_host_session(
    TarvexBrevaneContractsDatabaseIConnection* connection, GError** error);

// The number at `column` of the first row of `result`: nothing when there
// is no such row or its value is no number.
std::optional<long> number_at(TarvexProvidersContractsTableModel* result, gint column);

// The session read by sql::HostSession::select_items() standing at column
// `first` of a flow's own query: the first row's two values. Nothing when
// the result has no such row or the values are not numbers.
std::optional<sql::HostSession> host_session_in(TarvexProvidersContractsTableModel* result,
                                                gint first);

}  // namespace tarvex::contracts
