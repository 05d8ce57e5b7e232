// Internals shared by the SQL Server provider and reader (not installed).
#pragma once

#include <sybdb.h>
#include <sybfront.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "common/tarvex-gobject-private.h"
#include "providers/contracts/table_model.h"
#include "providers/sqlserver/sql_server_error.h"
#include "providers/sqlserver/sql_server_reader.h"
#include "providers/sqlserver/tds_message.h"
#include "providers/sqlserver/tds_user_data.h"
#include "providers/sqlserver/tdsdb_error.h"

namespace tarvex {
TARVEX_DEFINE_GDELETER(LOGINREC, dbloginfree(ptr))
}

namespace tarvex::sqlserver {

// db-lib's answers that raise_error turns into an error.
inline bool is_failure(RETCODE code) {
  return code == FAIL || code == BUF_FULL;
}

// The record behind a process's user data; nullptr for a null process.
inline TarvexProvidersSupportsTdsUserData* userdata_of(DBPROCESS* process) {
  return process ? reinterpret_cast<TarvexProvidersSupportsTdsUserData*>(dbgetuserdata(process))
                 : nullptr;
}

void queue_message(TarvexProvidersSupportsTdsUserData* userdata, gint severity, gint error,
                   const char* message, const char* source);
bool queue_is_empty(const TarvexProvidersSupportsTdsUserData* userdata);
void queue_clear(TarvexProvidersSupportsTdsUserData* userdata);

// The error of a failure no message reported, from what the command running
// on this thread knows (its informational messages, a dead process); false
// when no command of that record runs here. raise_error's last resort.
bool explain_unreported(TarvexProvidersSupportsTdsUserData* userdata, GError** error);

// raise_error over a record (which may be null); true when an error was set.
bool raise_error(TarvexProvidersSupportsTdsUserData* userdata, RETCODE code, GError** error);

// The "TDSDB" error of the messages queued since the command began, when
// there are any: a command that met a server error or a db-lib error has
// failed even when db-lib let it end like a success. True when set.
bool raise_queued(TarvexProvidersSupportsTdsUserData* userdata, GError** error);

// Called by the error handler when db-lib could not convert a character
// value it was reading on this thread into UTF-8 (2401: bytes that end
// inside a character; 2403: bytes the code page does not define, which it
// changes to '?').
void note_unconverted(DBPROCESS* process);

// The size a result column is declared with by the server, in bytes (the
// unit of binary columns): a character column's, whatever db-lib's
// converted buffer holds; the largest for a (max) column.
DBINT column_size(DBPROCESS* process, int column);

// What the reading of one result checks of its text: its text columns
// (looked up at the first row) and the rows read so far.
struct TextCheck {
  struct Text {
    int column;     // db-lib's number, from 1
    bool validate;  // a single-byte column, whose bytes db-lib hands on unconverted under UTF-8
  };
  std::vector<Text> texts;
  gint64 rows = 0;
  bool ready = false;
};

// The reader's step: dbnextrow through raise_error; at the end of the rows,
// raise_queued. True when a row was read. A row with a character value
// that is not text in its column's code page (one db-lib could not
// convert, or one it handed on that is not UTF-8) fails, naming the row
// and the column; the command's next query still runs.
bool read_row(DBPROCESS* process, TextCheck& check, GError** error);

// A new table model of the current result set, its rows read to the end;
// nullptr with the error set.
TarvexProvidersContractsTableModel* fill_model(DBPROCESS* process, GError** error);

// What a reader handed out by execute_reader shares with its provider. The
// provider ends the lease, saying why, when it moves on from the reader's
// rows: another command, a close, a new login, a lost process. The reader
// reads under `lock` and the provider ends the lease under it, so a read
// never meets a process that moved on or was closed, and never takes a
// discard for the end of the rows.
struct ReaderLease {
  // Finished: the next command found no row left (the reader had read them
  // all, but not yet their end); the reader ends as at the end of its rows.
  enum class End { None, Finished, Command, Close, Login, Lost };
  std::mutex lock;
  std::atomic<End> end{End::None};
};

// Puts a new reader over the provider's current result set under `lease`.
void reader_take_lease(TarvexProvidersSupportsSQLServerReader* reader,
                       std::shared_ptr<ReaderLease> lease);

}  // namespace tarvex::sqlserver
