// The per-connection session state the TDS test server keeps as SQL Server
// keeps it for a db-lib login: TEXTSIZE and the SET options that change
// results or make statements fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/tds-language.h"

namespace tarvex::test::tds {

// What a db-lib login starts with ("SET TEXTSIZE 0" comes back to it).
constexpr int32_t kDefaultTextSize = 4096;

struct SessionState {
  int32_t textsize = kDefaultTextSize;
  // OFF for a db-lib login until a SET changes them.
  bool ansi_nulls = false;
  bool ansi_padding = false;
  bool ansi_warnings = false;
  bool arithabort = false;
  bool concat_null_yields_null = false;
  bool quoted_identifier = false;
  // Never both ON: a SET of one ON sets the other OFF; both OFF, the
  // database's default decides.
  bool ansi_null_dflt_on = false;
  bool ansi_null_dflt_off = false;
  bool numeric_roundabort = false;
  bool xact_abort = false;
  // SET NOCOUNT ON: no DONE carries a count.
  bool nocount = false;
  // SET IMPLICIT_TRANSACTIONS (and SET ANSI_DEFAULTS): at @@TRANCOUNT 0 the
  // first table access, DML or DDL, or a BEGIN TRANSACTION, opens a
  // transaction that stays open until the client ends it.
  bool implicit_transactions = false;

  // The transaction: @@TRANCOUNT, the outer BEGIN's name and the
  // savepoints of the open transaction, oldest first.
  int trancount = 0;
  std::string transaction_name;
  std::vector<std::string> savepoints;
  // BEGIN DISTRIBUTED TRANSACTION: SAVE TRANSACTION is refused (627).
  bool distributed = false;
  // The table ("dbo.T") whose IDENTITY_INSERT is ON; empty when none.
  std::string identity_insert;
  // The language of its system messages, as @@LANGUAGE names it: the
  // login's default until SET LANGUAGE changes it.
  std::string language = kEnglish;

  // @@OPTIONS: the bits SQL Server gives each option (2
  // IMPLICIT_TRANSACTIONS, 8 ANSI_WARNINGS, 16 ANSI_PADDING, 32 ANSI_NULLS,
  // 64 ARITHABORT, 256 QUOTED_IDENTIFIER, 512 NOCOUNT, 1024
  // ANSI_NULL_DFLT_ON, 2048 ANSI_NULL_DFLT_OFF, 4096 CONCAT_NULL_YIELDS_NULL, 8192
  // NUMERIC_ROUNDABORT, 16384 XACT_ABORT).
  int32_t options() const;

  // The options that make a statement on a table with a filtered index
  // fail, in the order the server names them; empty when all are right.
  std::vector<std::string> wrong_options() const;
};

namespace detail {

struct Item;

// What transaction statements do to the rows a server keeps (the kept
// tables); marks are numbered by level: 0 is the outer BEGIN TRANSACTION,
// n the transaction's n-th savepoint.
class TransactionMarks {
 public:
  virtual ~TransactionMarks() = default;
  // Remembers every row as it is now as mark `level`, dropping the marks
  // above it.
  virtual void mark(size_t level) = 0;
  // Puts every row back as it was at mark `level` and drops the marks above
  // it (at level 0 that one too: the transaction is over).
  virtual void restore(size_t level) = 0;
  // The outer transaction committed: every mark is dropped.
  virtual void forget() = 0;
};

// Runs `statement` (one statement, without its ";") when it is one of the
// session's own: BEGIN/COMMIT/ROLLBACK/SAVE TRAN[SACTION] [name], IF
// @@TRANCOUNT <op> n followed by one of those, SET XACT_ABORT ON|OFF, a SET
// of session options, and SELECT of @@TRANCOUNT, @@OPTIONS and @@LANGUAGE items. Its
// reply (a result, or an error, then a DONE) is appended to `items`; `failed`
// says the statement was refused. False, with nothing done, for any other
// statement. `marks` may be null (no kept rows).
bool run_session_statement(SessionState& session, std::string_view statement,
                           TransactionMarks* marks, std::vector<Item>& items, bool& failed);

// A run-time error under XACT_ABORT: the whole transaction is rolled back.
void abort_transaction(SessionState& session, TransactionMarks* marks);

// A statement that reads or writes a table (catalog views included) is
// about to run: under IMPLICIT_TRANSACTIONS at @@TRANCOUNT 0 it opens the
// transaction.
void open_implicit_transaction(SessionState& session, TransactionMarks* marks);

// Whether a reply is a batch the server refused as it compiled it: its
// messages, one of them a syntax error (severity 15), and at most the one
// DONE that ends them, as no statement ran to send more. None of its
// statements ran, not its SETs, not its transaction statements, and
// XACT_ABORT does not end the transaction for it.
bool refused_at_compile(const std::vector<Item>& plan);
// Whether error `number` is one the server meets compiling a statement as
// it runs (a name it cannot bind: 207 a column, 208 an object), which ends
// the batch without rolling back the transaction, XACT_ABORT or not.
bool compile_error(int32_t number);

// When every statement of `batch` is one of the session's own (above): its
// reply, statement by statement; an error under XACT_ABORT ends the batch
// and rolls the transaction back. Nothing otherwise (and nothing changed).
std::optional<std::vector<Item>> run_session_batch(SessionState& session, std::string_view batch,
                                                   TransactionMarks* marks);

// Whether every statement of `batch` is one of the session's own and one
// of them reads @@TRANCOUNT or @@OPTIONS.
bool reads_session(std::string_view batch);

// Takes the counts out of every DONE of a reply (SET NOCOUNT ON).
void drop_counts(std::vector<Item>& plan);

// Cuts a reply after the statement that holds its first error (severity
// above 10), as XACT_ABORT ends a batch there; false when it holds none.
bool end_at_error(std::vector<Item>& plan);
// Cuts a reply after the statement that holds error 1205 (chosen as a
// deadlock victim), which ends the batch and rolls back the transaction
// whatever XACT_ABORT says; false when it holds none.
bool end_at_deadlock(std::vector<Item>& plan);

// The transaction statements and SET XACT_ABORT of a batch a rule answers,
// run in their order (a rule's reply says nothing of them).
void apply_transaction_statements(SessionState& session, std::string_view batch,
                                  TransactionMarks* marks);

// What the session makes of one batch, before the rules answer it.
struct SessionStep {
  // The batch is made only of SET statements of session options (or
  // TEXTSIZE): the server answers it itself when no rule does, one DONE per
  // statement.
  bool only_sets = false;
  size_t statements = 0;
  // A statement the options do not allow: the error to send instead.
  bool refused = false;
  std::string refusal;
};

// Reads a batch: `only_sets` and `statements`, nothing else.
SessionStep classify_batch(std::string_view batch);

// Runs a batch the server answers (`answered`: a rule matched, or it is
// made only of SET statements) against `session`: applies its SET
// statements in order, up to a statement that the options refuse (an
// INSERT, UPDATE, DELETE or MERGE on a table of `filtered_tables`, or a
// CREATE INDEX ... WHERE on any table). A batch that is not answered
// changes nothing but may still be refused.
SessionStep run_batch(SessionState& session, std::string_view batch,
                      const std::vector<std::string>& filtered_tables, bool answered);

// The session of the connection served on this thread (none outside a
// connection's thread): write_cell cuts long values to its TEXTSIZE.
void set_thread_session(const SessionState* session);
const SessionState* thread_session();

}  // namespace detail
}  // namespace tarvex::test::tds
