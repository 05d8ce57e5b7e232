// Values much longer than the 4,096 bytes a db-lib session's TEXTSIZE starts
// at, one of each type the server cuts to it, for the tests that prove every
// flow carries them whole. Header-only.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/tsql-literal.h"

namespace tarvex::test {

struct LongValue {
  const char* type;  // the column's server type
  std::string cell;  // the test server's cell text
  std::string text;  // what a reader gives: the UTF-8 text, or the bytes in upper-case hex
  bool binary = false;
  // A column name for it, which is also an XML name: "nvarchar_max".
  std::string name() const {
    std::string out = type;
    size_t at = out.find("(max)");
    return at == std::string::npos ? out : out.replace(at, 5, "_max");
  }
  // How an export writes it as text: a text as itself, bytes as 0x and
  // their hex.
  std::string exported() const { return binary ? "0x" + text : text; }
};

namespace long_values_detail {

inline std::string utf8(gunichar c) {
  char out[8];
  return std::string(out, size_t(g_unichar_to_utf8(c, out)));
}

// `count` characters of national text: non-ASCII letters of the Latin, CJK
// and symbol blocks among ASCII ones, a character beyond the basic plane
// whose surrogate pair straddles byte 4,096 of the UTF-16 form (units 2,047
// and 2,048), more such pairs along the way and a last one at the end.
inline std::string national(size_t count) {
  static const gunichar kPattern[] = {'Z',    0xFC,   'r', 'i',    'c', 'h',   ' ', 0x2013, ' ',
                                      0x6771, 0x4EAC, ' ', 0x2713, ' ', 0x3A3, 'x', '\'',   ' '};
  std::string out;
  size_t units = 0;
  for (size_t k = 0; k + 1 < count; ++k) {
    gunichar c = kPattern[k % G_N_ELEMENTS(kPattern)];
    if (units == 2047 || k % 9973 == 9972) c = 0x1F600;
    out += utf8(c);
    units += c > 0xFFFF ? 2 : 1;
  }
  return out + utf8(0x1F680);
}

// `count` characters of code page 1252 text (Latin-1 letters among ASCII),
// ending in a mark of its own.
inline std::string single_byte(size_t count) {
  static const gunichar kPattern[] = {'a', 'b', 0xE9, ' ', 'c', 0xFC, 0xDF, ',', ' ', 'q', '\''};
  std::string out;
  for (size_t k = 0; k + 3 < count; ++k) out += utf8(kPattern[k % G_N_ELEMENTS(kPattern)]);
  return out + "END";
}

// `count` bytes in upper-case hex, zero bytes among them (the first, one at
// byte 4,096 itself), ending in 0xFF.
inline std::string byte_hex(size_t count) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  for (size_t k = 0; k + 1 < count; ++k) {
    unsigned b = k % 7 == 0 || k == 4096 ? 0 : unsigned((k * 31 + 7) % 256);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out + "FF";
}

// A document of `count` characters of national text.
inline std::string document(size_t count) {
  const std::string head = "<doc a=\"" + utf8(0xE9) + "\">", tail = "</doc>";
  return head + national(count - size_t(g_utf8_strlen(head.c_str(), -1)) - tail.size()) + tail;
}

}  // namespace long_values_detail

// A text of `count` characters as national(), for modules and names.
inline std::string national_text(size_t count) {
  return long_values_detail::national(count);
}

// Module text of at least `count` characters: `head`, then items of
// literals holding non-ASCII characters and emoji (N'...' AS [cK], quotes
// doubled) joined by `separator`.
inline std::string long_select_items(const char* head, const char* separator, size_t count) {
  std::string out = head;
  for (int k = 0; size_t(g_utf8_strlen(out.c_str(), -1)) < count; ++k) {
    std::string literal;
    for (char c : national_text(60)) literal += c == '\'' ? std::string("''") : std::string(1, c);
    out += (k ? separator : "") + std::string("N'") + literal + "' AS [c" + std::to_string(k) + "]";
  }
  return out;
}

// An nvarchar(max) of 100,000 characters, a varchar(max) of 50,000 bytes, a
// varbinary(max) of 70,000 bytes, an xml of 20,000 characters, an ntext of
// 30,000 characters, a text of 30,000 bytes and an image of 20,000 bytes.
inline const std::vector<LongValue>& long_values() {
  namespace d = long_values_detail;
  static const std::vector<LongValue> values = [] {
    std::vector<LongValue> out;
    auto text = [&](const char* type, std::string t) { out.push_back({type, t, t, false}); };
    auto bytes = [&](const char* type, std::string hex) {
      out.push_back({type, "0x" + hex, hex, true});
    };
    text("nvarchar(max)", d::national(100000));
    text("varchar(max)", d::single_byte(50000));
    bytes("varbinary(max)", d::byte_hex(70000));
    text("xml", d::document(20000));
    text("ntext", d::national(30000));
    text("text", d::single_byte(30000));
    bytes("image", d::byte_hex(20000));
    return out;
  }();
  return values;
}

// How many times the bytes of `value` stand in `sql` as a whole binary
// literal (0x and the hex, nothing more before a comma, a parenthesis, a
// semicolon, a blank or the end).
inline size_t binary_literals(const std::string& sql, const LongValue& value) {
  const std::string literal = "0x" + value.text;
  size_t found = 0;
  for (size_t at = sql.find(literal); at != std::string::npos; at = sql.find(literal, at + 1)) {
    size_t end = at + literal.size();
    if (end == sql.size() || std::string(",); \n").find(sql[end]) != std::string::npos) ++found;
  }
  return found;
}

// Whether `got` is `want`; a failure says the lengths and where they first
// differ (the texts in full only when short).
inline ::testing::AssertionResult same_text(const std::optional<std::string>& got,
                                            const std::optional<std::string>& want) {
  if (got == want) return ::testing::AssertionSuccess();
  auto show = [](const std::optional<std::string>& t) {
    if (!t) return std::string("NULL");
    if (t->size() <= 120) return ::testing::PrintToString(*t);
    return std::to_string(t->size()) + " bytes";
  };
  auto failure = ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
  if (got && want) {
    size_t at = 0;
    while (at < got->size() && at < want->size() && (*got)[at] == (*want)[at]) ++at;
    failure << "; first difference at byte " << at;
  }
  return failure;
}

// Whether the T-SQL `sql` carries every long value whole, `rows` times:
// its text literals read back as the texts, row after row, and each value
// of bytes stands `rows` times as a whole binary literal.
inline ::testing::AssertionResult carries_long_values(const std::string& sql, size_t rows = 1) {
  std::vector<std::string> texts;
  for (size_t r = 0; r < rows; ++r)
    for (const LongValue& v : long_values())
      if (!v.binary) texts.push_back(v.text);
  const auto literals = tsql::literals_in(sql);
  if (literals.size() != texts.size())
    return ::testing::AssertionFailure()
           << literals.size() << " text literals, want " << texts.size();
  for (size_t i = 0; i < texts.size(); ++i)
    if (auto same = same_text(literals[i], texts[i]); !same)
      return ::testing::AssertionFailure() << "literal " << i << ": " << same.message();
  for (const LongValue& v : long_values())
    if (v.binary && binary_literals(sql, v) != rows)
      return ::testing::AssertionFailure()
             << v.type << " stands " << binary_literals(sql, v) << " times whole";
  return ::testing::AssertionSuccess();
}

}  // namespace tarvex::test
