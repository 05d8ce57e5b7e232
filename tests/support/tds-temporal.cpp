/*
 * Models the period of a system-versioned kept table and the history table that goes with it. The
 * Versioning constructor finds the ROW START and ROW END columns once and checks them. After that,
 * stamp gives a newly written row a period that starts at the statement's system time and never
 * ends, and ended closes the period of an old version before it goes to the history. The refuse_
 * functions and history_refusal turn statements SQL Server forbids into its error numbers and
 * texts.
 */
#include "tests/support/tds-temporal.h"

#include <glib.h>

#include <algorithm>
#include <stdexcept>

namespace tarvex::test::tds::detail {

namespace {

constexpr int64_t kDayMicroseconds = int64_t(86400) * 1000000;
constexpr int32_t kUnixEpochDays = 719162;  // 1970-01-01, in days since 0001-01-01
constexpr int32_t kLastDays = 3652058;      // 9999-12-31
// A day in 100 ns ticks (86400 × 10^7), the unit of Value::ticks.
constexpr int64_t kDayTicks = int64_t(864000000000);

// The length of one step of a time of `scale` fractional digits, in ticks
// of 100 ns.
int64_t unit_of(const TypeSpec& type) {
  // 10^(7 − scale) ticks: scale 7 gives 1, scale 3 gives 10000 (1 ms), scale 0 gives 10^7 (1 s).
  int64_t unit = 1;
  for (int k = type.scale; k < 7; k++) unit *= 10;
  return unit;
}

// The system time `us`, cut to the column's fractional digits.
Value at(const TypeSpec& type, int64_t us) {
  Value v;
  v.null = false;
  // Microseconds split into whole days past the epoch and the rest of the day, then multiplied by
  // 10 into ticks.
  v.days = int32_t(kUnixEpochDays + us / kDayMicroseconds);
  v.ticks = (us % kDayMicroseconds) * 10;
  // Truncates rather than rounds. At scale 3, 1234567 µs into the day gives 12345670 ticks, cut to
  // 12340000.
  v.ticks -= v.ticks % unit_of(type);
  return v;
}

bool before(const Value& a, const Value& b) {
  // Orders by day first, then by tick within the day.
  return a.days != b.days ? a.days < b.days : a.ticks < b.ticks;
}

std::string lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = g_ascii_tolower(c);
  return out;
}

}  // namespace

Versioning::Versioning(const KeptTable& table, std::vector<ColumnSpec>& specs)
    : history_schema_(table.history_schema), history_(table.history_table) {
  for (size_t c = 0; c < table.columns.size() && c < specs.size(); c++) {
    const KeptColumn& column = table.columns[c];
    // Pushed for every column, not only period columns, so types_ is indexed like the row.
    types_.push_back(specs[c].type);
    if (column.period == KeptColumn::Period::None) {
      if (column.hidden)
        throw std::invalid_argument("the column \"" + column.name +
                                    "\" is HIDDEN but no period column");
      continue;
    }
    // A reference to whichever end this column declares, so one check covers a second ROW START as
    // well as a second ROW END.
    int& at = column.period == KeptColumn::Period::RowStart ? start_ : end_;
    if (at >= 0) throw std::invalid_argument("two period columns of one end in " + table.name);
    if (specs[c].type.type != SqlType::DateTime2 || column.nullable)
      throw std::invalid_argument("the period column \"" + column.name +
                                  "\" is no NOT NULL datetime2");
    at = int(c);
    // Marks the column read-only in result metadata.
    specs[c].generated_always = true;
  }
  // Each end needs the other, so stamp and ended may index end_ whenever start_ is set.
  if ((start_ >= 0) != (end_ >= 0))
    throw std::invalid_argument("a period of " + table.name + " needs its ROW START and ROW END");
  if (versioned() && start_ < 0)
    throw std::invalid_argument("the system-versioned table " + table.name + " has no period");
}

std::optional<VersioningRefusal> Versioning::refuse_insert(size_t column,
                                                           const std::string& table) const {
  if (!period(column)) return std::nullopt;
  return VersioningRefusal{13536,
                           "Cannot insert an explicit value into a GENERATED ALWAYS column in "
                           "table '" +
                               table +
                               "'. Use INSERT with a column list to exclude the GENERATED "
                               "ALWAYS column, or insert a DEFAULT into GENERATED ALWAYS column."};
}

std::optional<VersioningRefusal> Versioning::refuse_update(size_t column,
                                                           const std::string& table) const {
  if (!period(column)) return std::nullopt;
  return VersioningRefusal{13537,
                           "Cannot update GENERATED ALWAYS columns in table '" + table + "'."};
}

void Versioning::stamp(std::vector<Value>& row, int64_t time) const {
  if (start_ < 0) return;
  // The end is the last value datetime2 holds at its scale on 9999-12-31. At scale 7 that is
  // 863999999999 ticks (23:59:59.9999999); at scale 0 it is 23:59:59.
  row[size_t(start_)] = at(types_[size_t(start_)], time);
  Value& end = row[size_t(end_)];
  end = Value{};
  end.null = false;
  end.days = kLastDays;
  end.ticks = kDayTicks - unit_of(types_[size_t(end_)]);
}

std::vector<Value> Versioning::ended(std::vector<Value> row, int64_t time) const {
  if (start_ < 0) return row;
  Value end = at(types_[size_t(end_)], time);
  // A version never ends before it began.
  if (before(end, row[size_t(start_)])) end = row[size_t(start_)];
  row[size_t(end_)] = end;
  return row;
}

int64_t system_time(int64_t last) {
  // Keeps system times from going backwards when the wall clock steps back: a later statement is
  // never stamped before an earlier one.
  return std::max<int64_t>(last, g_get_real_time());
}

KeptTable history_declaration(const KeptTable& table) {
  KeptTable history;
  history.schema = table.history_schema;
  history.name = table.history_table;
  for (const KeptColumn& column : table.columns) {
    KeptColumn copy;
    copy.name = column.name;
    const std::string type = lower(column.type);
    // The history keeps the value a rowversion had, so it gets a plain binary(8) the server does
    // not write. The type is compared in lower case.
    copy.type = type == "rowversion" || type == "timestamp" ? "binary(8)" : column.type;
    // A computed column stores its value in the history, and that may be NULL. Only name, type,
    // nullability and collation are copied; identity, defaults, period and keys keep their
    // defaults.
    copy.nullable = column.nullable || !column.computed.empty();
    copy.collation = column.collation;
    history.columns.push_back(std::move(copy));
  }
  return history;
}

VersioningRefusal history_refusal(char event, const std::string& table) {
  if (event == 'I')
    return {13559, "Cannot insert rows in a temporal history table '" + table + "'."};
  if (event == 'U')
    return {13561, "Cannot update rows in a temporal history table '" + table + "'."};
  // Any event other than 'I' or 'U' is taken as a delete.
  return {13560, "Cannot delete rows from a temporal history table '" + table + "'."};
}

}  // namespace tarvex::test::tds::detail
