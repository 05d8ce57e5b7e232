// The expression of a kept table's computed column (tds-tables.cpp):
// column references, numbers and texts joined by + - * / and parentheses.
// Not for tests; they declare the expression in a KeptColumn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/tds-types.h"

namespace tarvex::test::tds::detail {

// What an expression yields: a number (exact decimals as text, "-12.50",
// or a float in exponent form) or a text, for the table to convert into
// its column's type.
struct Computed {
  enum Kind { Null, Text, Number } kind = Null;
  std::string text;
};

// An evaluation SQL Server refuses (8134, 8115, 245), as it words it.
struct ComputeError {
  int32_t number;
  std::string text;
};

class Expression {
 public:
  // Reads `text`, its columns named among `columns`; throws
  // std::invalid_argument for what it cannot read or a column not there.
  Expression(std::string_view text, const std::vector<ColumnSpec>& columns);
  // The value over `row` (one value per column); NULL where an operand is
  // NULL. Throws ComputeError.
  Computed evaluate(const std::vector<Value>& row) const;

  struct Node;

 private:
  std::shared_ptr<const Node> root_;
  std::vector<ColumnSpec> columns_;
};

}  // namespace tarvex::test::tds::detail
