// Sparse columns and their column set in the kept tables (tds-tables.cpp):
// the set's XML, written from the sparse values a row holds and read back
// into them, and the refusal of a statement that writes both.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvex::test::tds::sparse {

// A sparse value of a row: its column's name and its text as the set
// writes it (binary values in base64, as SQL Server writes them).
using Element = std::pair<std::string, std::string>;

// The column set of a row: one element per sparse column that is not NULL,
// in column order ("<s1>7</s1><s2>x &amp; y</s2>"); none when all are NULL.
std::optional<std::string> set_text(const std::vector<Element>& values);

// The elements of a column set's XML (`<c>text</c>` or `<c/>`, the
// predefined and numeric entities); throws std::invalid_argument for
// anything else.
std::vector<Element> read_set(std::string_view xml);

// Binary values inside the set.
std::string to_base64(std::string_view bytes);
std::string from_base64(std::string_view text);

// SQL Server's refusal of an INSERT or UPDATE that names both the set and
// one of its sparse columns.
inline constexpr int kBothNumber = 360;
inline constexpr const char* kBothText =
    "The target column list of an INSERT, UPDATE, or MERGE statement cannot contain both a "
    "sparse column and the column set that contains the sparse column. Rewrite the statement "
    "to include either the sparse column or the column set, but not both.";

}  // namespace tarvex::test::tds::sparse
