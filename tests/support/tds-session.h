// The per-connection session state the TDS test server keeps as SQL Server
// keeps it for a db-lib login: TEXTSIZE and the SET options that change
// results or make statements fail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  bool ansi_null_dflt_on = false;
  bool numeric_roundabort = false;

  // The options that make a statement on a table with a filtered index
  // fail, in the order the server names them; empty when all are right.
  std::vector<std::string> wrong_options() const;
};

namespace detail {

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
