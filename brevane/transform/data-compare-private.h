// The row and value comparison of the data diff: two tables matched by key
// (or by position) over their own storage, values compared by what they
// hold, keys as the target column's collation compares them.
//
// Not installed, not part of the API.
#pragma once

#include <glib.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "providers/contracts/row_model.h"
#include "providers/contracts/table_model.h"

namespace tarvex::transform::data {

// How a text key compares, read from a collation's name: "_CI"/"_CS"
// (case), "_AI"/"_AS" (accents), "_BIN"/"_BIN2" (code points as they
// are). Trailing blanks never count, as the server pads the shorter text
// of a comparison.
struct KeyRule {
  bool fold_case = false;
  bool strip_accents = false;
  // Canonically equal sequences (a precomposed letter and its letter with
  // a combining mark) are the same for every collation but the binary
  // ones.
  bool canonical = false;
};
KeyRule key_rule(std::string_view collation);

// The text that stands for `text` when keys are matched under `rule`,
// appended to `out`. The server's collations are approximated with GLib:
// case by g_utf8_casefold, accents by dropping the combining marks of the
// NFD form; kana and width are not folded, and a linguistic collation's
// own tailoring (ß against ss, ligatures) is not known here.
void key_text(std::string_view text, const KeyRule& rule, std::string& out);

// Which rows of a source and a target table differ: the rows to update
// (pairs of source and target rows), to insert (source rows) and to
// delete (target rows), each list in its own table's row order.
struct Match {
  std::vector<std::pair<guint, guint>> updated;
  std::vector<guint> inserted;
  std::vector<guint> deleted;
};

class TableCompare {
 public:
  TableCompare(TarvexProvidersContractsTableModel* source,
               TarvexProvidersContractsTableModel* target);
  ~TableCompare();
  TableCompare(const TableCompare&) = delete;
  TableCompare& operator=(const TableCompare&) = delete;

  // Matches rows by the values at `keys` (column positions), or by
  // position when `keys` is empty. Rows are read through the tables' own
  // cells: no row or value object is made or kept. With `exact` the keys
  // are compared as other values are (a text's case and trailing blanks
  // count), for rows that nothing but all their values tell apart.
  Match match(const std::vector<int>& keys, bool exact = false);

  // The code of each value of a matched pair (1 equal, 8 different, 0 when
  // either row lacks it); a key column is 8 where its spelling differs.
  std::vector<gint> codes(guint source_row, guint target_row);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The codes of the values of two rows compared by position (the source
// row's values; 0 where the target lacks one).
std::vector<gint> row_codes(TarvexProvidersContractsRowModel* source,
                            TarvexProvidersContractsRowModel* target);

}  // namespace tarvex::transform::data
