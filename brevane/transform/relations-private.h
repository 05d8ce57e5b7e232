// The relations between the tables of a run (data sync, transfer): the
// foreign keys that refer to them and their unique keys, read from the
// target's catalog in one query; the order those keys fix for
// tables (parents first) and for the rows of a self-referencing table; the
// cycles no order breaks; and the tables outside the run whose rows a
// delete would change (ON DELETE CASCADE, SET NULL, SET DEFAULT).
//
// Not installed, not part of the API.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "brevane/contracts/iconnection.h"
#include "brevane/contracts/istatement.h"
#include "brevane/contracts/statement-dialect-private.h"

namespace tarvex::transform::relations {

using contracts::RowAction;
using contracts::TableName;
using ForeignKey = contracts::ForeignKeyFacts;
using UniqueKey = contracts::UniqueKeyFacts;

// Foreign keys whose tables refer to each other round (dbo.a -> dbo.b ->
// dbo.a): no order of whole tables puts every parent first.
struct Cycle {
  std::vector<TableName> tables;  // by name
  std::vector<ForeignKey> keys;   // the enabled keys between them, by name
  // "dbo.a, dbo.b (FK_a_b: dbo.a -> dbo.b; FK_b_a: dbo.b -> dbo.a)".
  std::string text() const;
};

// The order of a run's tables: parents before the tables that refer to
// them; tables the keys leave free, and the members of a cycle, by name.
struct TableOrder {
  std::vector<TableName> tables;
  std::vector<Cycle> cycles;
  // Children before their parents: `tables` backwards.
  std::vector<TableName> children_first() const {
    return std::vector<TableName>(tables.rbegin(), tables.rend());
  }
};

class Relations {
 public:
  Relations() = default;
  explicit Relations(contracts::RelationFacts facts);

  // Reads the relations of `tables` (the foreign keys that refer to them,
  // from among them or from tables outside them; their unique keys that
  // hold for every row) in one query, through the dialect of `statement`
  // (a statement of `connection`). Tables are named as `tables` spells
  // them where the catalog spells them in another case. Nothing is read,
  // and no relation known, when the dialect has no such query. Nothing
  // returned, with `error` set, when the query fails.
  static std::optional<Relations> read(TarvexBrevaneContractsDatabaseIConnection* connection,
                                       TarvexBrevaneContractsDatabaseIStatement* statement,
                                       const std::vector<TableName>& tables, GError** error);

  const std::vector<ForeignKey>& foreign_keys() const { return facts_.foreign_keys; }
  const std::vector<UniqueKey>& unique_keys() const { return facts_.unique_keys; }

  // What rows of `table` are told apart by: its primary key, else its
  // first unique key (by name) whose columns are all NOT NULL; none when
  // it has neither.
  const UniqueKey* row_key(const TableName& table) const;

  // The enabled foreign keys of `table` that refer to `table` itself.
  std::vector<const ForeignKey*> self_references(const TableName& table) const;

  // The tables of `run` parents first, with the cycles among them. Only
  // enabled keys between two different tables of the run count.
  TableOrder parents_first(const std::vector<TableName>& run) const;

  // The enabled foreign keys of tables outside `run` that refer to `table`
  // and whose action on a delete (or, with `on_update`, on a change of the
  // referenced columns) changes their rows: CASCADE, SET NULL, SET DEFAULT.
  std::vector<const ForeignKey*> outside_actions(const TableName& table,
                                                 const std::vector<TableName>& run,
                                                 bool on_update = false) const;

 private:
  contracts::RelationFacts facts_;
};

// One row of a self-referencing table, per self-reference of the table
// (same positions): what the row is known by (the texts of the referenced
// columns' values), and what it refers to (those of the referring
// columns' values; none when one of them is NULL, which refers to
// nothing). Equal texts are the same value: the caller writes them alike.
struct RowLinks {
  std::vector<std::string> known_as;
  std::vector<std::optional<std::string>> refers_to;
};

// Rows in an order that puts every row after the rows it refers to,
// otherwise keeping their own order; rows caught in a cycle of references
// (a -> b -> a), and the rows below them, come last in their own order
// and are also listed in `cyclic`. Backwards, children come before their
// parents.
struct RowOrder {
  std::vector<size_t> rows;
  std::vector<size_t> cyclic;
};
RowOrder parents_first_rows(const std::vector<RowLinks>& rows);

}  // namespace tarvex::transform::relations
