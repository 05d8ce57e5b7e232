// Computed columns of kept tables: the expression read once, then
// evaluated over each row written. Exact numbers stay exact (decimal and
// money as scaled integers), integers divide as integers, texts join.
#include "tests/support/tds-computed.h"

#include <glib.h>

#include <stdexcept>

namespace tarvex::test::tds::detail {

namespace {

using Int128 = __int128;

// A value met while evaluating: integers and exact decimals as a scaled
// integer (`v` / 10^scale), floats, texts.
struct Operand {
  // Which fields hold the value depends on `kind`: Int and Dec use `v` with `scale` (0 for Int),
  // Float uses `d`, Text uses `text`, and Null uses none of them.
  enum Kind { Null, Int, Dec, Float, Text } kind = Null;
  Int128 v = 0;
  int scale = 0;
  double d = 0;
  std::string text;
};

// The most digits after the point that a product or quotient keeps; a product with more is rounded
// back to 18.
constexpr int kMaxScale = 18;

// Error 8115 names the target type, for example "bigint" for an integer result outside the 64-bit
// range.
ComputeError overflow(const char* type) {
  return {8115, std::string("Arithmetic overflow error converting expression to data type ") +
                    type + "."};
}

// Multiplies by ten n times; n of zero or less gives 1, and 10^38 still fits in the 128-bit
// integer.
Int128 pow10(int n) {
  Int128 v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// The builtin reports a signed 128-bit overflow instead of wrapping, and that report is turned
// into error 8115 for `type`.
Int128 times(Int128 a, Int128 b, const char* type) {
  Int128 r;
  if (__builtin_mul_overflow(a, b, &r)) throw overflow(type);
  return r;
}

// a / b rounded half away from zero.
Int128 divide_rounded(Int128 a, Int128 b) {
  // The remainder is doubled and compared with |b|, so a remainder of exactly half rounds outward.
  // Example: -7 / 2 gives q -3, r -1, twice 2 >= 2, and the signs differ, so the result is -4.
  Int128 q = a / b, r = a % b;
  Int128 twice = r < 0 ? -r * 2 : r * 2;
  Int128 mag_b = b < 0 ? -b : b;
  if (twice >= mag_b) q += ((a < 0) != (b < 0)) ? -1 : 1;
  return q;
}

// Decimal `x` at `scale` digits (fewer: rounded; more: padded).
Int128 rescale(const Operand& x, int scale) {
  // Example: 1.5 (v 15, scale 1) at scale 3 becomes 15 * 100 = 1500; at scale 0 it becomes
  // divide_rounded(15, 10) = 2.
  if (scale >= x.scale) return times(x.v, pow10(scale - x.scale), "numeric");
  return divide_rounded(x.v, pow10(x.scale - scale));
}

// The magnitude is taken as -(v+1)+1 in unsigned arithmetic, so the most negative 128-bit value is
// never negated in signed form. The do/while makes zero print as "0".
std::string integer_text(Int128 v) {
  const bool negative = v < 0;
  unsigned __int128 mag = negative ? (unsigned __int128)(-(v + 1)) + 1 : (unsigned __int128)v;
  std::string digits;
  do {
    digits.insert(digits.begin(), char('0' + int(mag % 10)));
    mag /= 10;
  } while (mag > 0);
  return negative ? "-" + digits : digits;
}

// Zeros are padded on the left until there is one digit before the point. Example: v -150, scale 2
// gives digits "150" and the text "-1.50"; v 5, scale 2 gives "005" and the text "0.05".
std::string decimal_text(Int128 v, int scale) {
  const bool negative = v < 0;
  std::string digits = integer_text(negative ? -v : v);
  while (int(digits.size()) <= scale) digits.insert(digits.begin(), '0');
  std::string out = negative ? "-" : "";
  out += digits.substr(0, digits.size() - size_t(scale));
  if (scale > 0) out += "." + digits.substr(digits.size() - size_t(scale));
  return out;
}

// A number's text ("12", "-1.50", "2e10") as an operand; Null when it is none.
Operand number(std::string_view text) {
  // Only blanks are trimmed from the ends; a text that is empty after trimming is no number.
  Operand out;
  size_t k = 0;
  while (k < text.size() && text[k] == ' ') k++;
  size_t end = text.size();
  while (end > k && text[end - 1] == ' ') end--;
  std::string t(text.substr(k, end - k));
  if (t.empty()) return out;
  // Any e or E sends the text to the locale-independent float parser, and any characters it leaves
  // over make the text no number.
  if (t.find_first_of("eE") != std::string::npos) {
    char* stop = nullptr;
    double d = g_ascii_strtod(t.c_str(), &stop);
    if (!stop || *stop) return out;
    out.kind = Operand::Float;
    out.d = d;
    return out;
  }
  size_t i = 0;
  bool negative = false;
  // A single leading sign is read; a second sign fails the digit test below.
  if (t[i] == '-' || t[i] == '+') negative = t[i++] == '-';
  Int128 v = 0;
  int scale = 0;
  bool dot = false, digits = false;
  for (; i < t.size(); i++) {
    // Only the first dot marks the decimal point; a second dot fails the digit test, so "1.2.3" is
    // no number.
    if (t[i] == '.' && !dot) {
      dot = true;
      continue;
    }
    if (!g_ascii_isdigit(t[i])) return out;
    digits = true;
    // More than 38 digits after the point makes the text no number; digits before the point are
    // not counted here.
    if (scale >= 38) return out;
    v = v * 10 + (t[i] - '0');
    if (dot) scale++;
  }
  // A sign or a dot with no digit, such as "-" or ".", is no number.
  if (!digits) return out;
  // Example: "-1.50" becomes Dec with v -150 and scale 2; "12" becomes Int with v 12.
  out.kind = dot ? Operand::Dec : Operand::Int;
  out.v = negative ? -v : v;
  out.scale = scale;
  return out;
}

// An Int or Dec becomes v / 10^scale as a double, so very long decimals lose precision.
double as_double(const Operand& x) {
  if (x.kind == Operand::Float) return x.d;
  return double(x.v) / double(pow10(x.scale));
}

// Gives the type name used in error texts; Null and Text both report nvarchar.
const char* type_name(const Operand& x) {
  switch (x.kind) {
    case Operand::Int:
      return "int";
    case Operand::Dec:
      return "numeric";
    case Operand::Float:
      return "float";
    default:
      return "nvarchar";
  }
}

// Names the operator in error 8117; any character other than + - * / is reported as modulo.
const char* operator_name(char op) {
  switch (op) {
    case '+':
      return "add";
    case '-':
      return "subtract";
    case '*':
      return "multiply";
    case '/':
      return "divide";
    default:
      return "modulo";
  }
}

// A text met by a number is converted to the number's kind, as SQL Server
// converts by type precedence.
Operand to_number(const Operand& text, const Operand& other) {
  // Against an Int operand only integer text is accepted, so '1.5' + 1 fails with 245. Against a
  // Dec or Float operand, decimal or exponent text is taken as it parses, and an exponent makes
  // the operation a float one.
  Operand n = number(text.text);
  if (n.kind == Operand::Null || (other.kind == Operand::Int && n.kind != Operand::Int))
    throw ComputeError{245, "Conversion failed when converting the nvarchar value '" + text.text +
                                "' to data type " + type_name(other) + "."};
  return n;
}

Operand apply(char op, Operand a, Operand b) {
  // A NULL on either side makes the result NULL before any type is checked, so NULL + 'x' is NULL
  // rather than an error.
  if (a.kind == Operand::Null || b.kind == Operand::Null) return {};
  // Two texts may only be joined with +; any other operator is error 8117.
  if (a.kind == Operand::Text && b.kind == Operand::Text) {
    if (op != '+')
      throw ComputeError{8117, std::string("Operand data type nvarchar is invalid for ") +
                                   operator_name(op) + " operator."};
    a.text += b.text;
    return a;
  }
  // The left text is converted against the right operand first, then the right text against the
  // (possibly converted) left one; both cannot be text at this point.
  if (a.kind == Operand::Text) a = to_number(a, b);
  if (b.kind == Operand::Text) b = to_number(b, a);
  // The error is built once, for use by all three numeric branches.
  const ComputeError by_zero{8134, "Divide by zero error encountered."};
  Operand r;
  // A float on either side makes the whole operation float.
  if (a.kind == Operand::Float || b.kind == Operand::Float) {
    const double x = as_double(a), y = as_double(b);
    r.kind = Operand::Float;
    switch (op) {
      case '+':
        r.d = x + y;
        break;
      case '-':
        r.d = x - y;
        break;
      case '*':
        r.d = x * y;
        break;
      default:
        // Zero is checked before modulo is refused, so a float % 0 reports divide by zero (8134)
        // rather than 8117.
        if (y == 0) throw by_zero;
        if (op == '%')
          throw ComputeError{8117, "Operand data type float is invalid for modulo operator."};
        r.d = x / y;
    }
    return r;
  }
  // Sums and differences of two ints are exact in 128 bits and are checked against the bigint
  // range below; products go through the overflow-checked multiply.
  if (a.kind == Operand::Int && b.kind == Operand::Int) {
    r.kind = Operand::Int;
    switch (op) {
      case '+':
        r.v = a.v + b.v;
        break;
      case '-':
        r.v = a.v - b.v;
        break;
      case '*':
        r.v = times(a.v, b.v, "bigint");
        break;
      default:
        if (b.v == 0) throw by_zero;
        r.v = op == '/' ? a.v / b.v : a.v % b.v;  // both truncate toward zero
    }
    // Example: 9223372036854775807 + 1 falls outside the range and raises 8115 for bigint.
    if (r.v > Int128(INT64_MAX) || r.v < Int128(INT64_MIN)) throw overflow("bigint");
    return r;
  }
  // At least one side is Dec here; an Int takes part as a decimal of scale 0.
  r.kind = Operand::Dec;
  switch (op) {
    case '+':
    case '-': {
      // Both sides are aligned to the larger scale: 1.5 + 0.25 becomes 150 + 25 at scale 2, which
      // is 1.75.
      r.scale = std::max(a.scale, b.scale);
      const Int128 x = rescale(a, r.scale), y = rescale(b, r.scale);
      r.v = op == '+' ? x + y : x - y;
      break;
    }
    case '*':
      // The scales add: 1.5 * 0.25 is 15 * 25 = 375 at scale 3, which is 0.375.
      r.v = times(a.v, b.v, "numeric");
      r.scale = a.scale + b.scale;
      if (r.scale > kMaxScale) {
        r.v = divide_rounded(r.v, pow10(r.scale - kMaxScale));
        r.scale = kMaxScale;
      }
      break;
    default: {
      if (b.v == 0) throw by_zero;
      if (op == '%') {
        r.scale = std::max(a.scale, b.scale);
        // The aligned integers are divided with C++ %, which truncates toward zero, so the result
        // takes the sign of the dividend.
        r.v = rescale(a, r.scale) % rescale(b, r.scale);
        break;
      }
      // At least 6 decimals, as SQL Server keeps for a quotient.
      r.scale = std::min(kMaxScale, std::max(6, a.scale));
      // The dividend is raised by 10^(s + b.scale - a.scale), so the rounded integer quotient
      // lands at scale s; the exponent is never negative because s >= a.scale. Example: 1.0 / 3
      // gives s 6 and 10 * 10^5 / 3 rounded, which is 333333, read as 0.333333.
      r.v = divide_rounded(times(a.v, pow10(r.scale + b.scale - a.scale), "numeric"), b.v);
    }
  }
  return r;
}

}  // namespace

// A parsed expression node. Column uses `column` (an index into the expression's columns), Literal
// uses `value`, Negate uses `left`, and Binary uses `op`, `left` and `right`. A node built without
// setting `kind` is a Literal.
struct Expression::Node {
  enum Kind { Column, Literal, Negate, Binary } kind = Literal;
  int column = -1;
  Operand value;  // Literal
  char op = 0;
  std::shared_ptr<const Node> left, right;
};

namespace {

using NodePtr = std::shared_ptr<const Expression::Node>;

// A recursive-descent reader with three levels: sum over product over factor. + and - bind
// loosest, * / % bind tighter, and unary signs bind tightest; each level is left-associative.
class Reader {
 public:
  Reader(std::string_view text, const std::vector<ColumnSpec>& columns)
      : s_(text), columns_(columns) {}

  // The whole text must be one expression; anything left after it fails.
  NodePtr whole() {
    NodePtr n = sum();
    skip();
    if (k_ < s_.size()) fail("more after the expression");
    return n;
  }

 private:
  // Every reading failure is a std::invalid_argument that quotes the full expression text.
  [[noreturn]] void fail(const std::string& why) const {
    throw std::invalid_argument("computed column expression \"" + std::string(s_) + "\": " + why);
  }
  void skip() {
    while (k_ < s_.size() && g_ascii_isspace(s_[k_])) k_++;
  }
  // Skips whitespace first, then consumes `c` only if it is the next character.
  bool take(char c) {
    skip();
    if (k_ < s_.size() && s_[k_] == c) {
      k_++;
      return true;
    }
    return false;
  }
  NodePtr binary(char op, NodePtr l, NodePtr r) {
    auto n = std::make_shared<Expression::Node>();
    n->kind = Expression::Node::Binary;
    n->op = op;
    n->left = std::move(l);
    n->right = std::move(r);
    return n;
  }
  // The loop folds to the left: "a - b - c" is read as (a - b) - c.
  NodePtr sum() {
    NodePtr n = product();
    for (;;) {
      if (take('+'))
        n = binary('+', n, product());
      else if (take('-'))
        n = binary('-', n, product());
      else
        return n;
    }
  }
  // Each of the three operator characters is tried in turn, and only the first one that matches is
  // taken.
  NodePtr product() {
    NodePtr n = factor();
    for (;;) {
      char op = 0;
      for (char c : {'*', '/', '%'})
        if (!op && take(c)) op = c;
      if (!op) return n;
      n = binary(op, n, factor());
    }
  }
  // Reads up to the closing character; a doubled closing character stands for itself, so 'it''s'
  // reads as it's and [a]]b] reads as a]b.
  std::string quoted(char close) {
    std::string out;
    for (;;) {
      if (k_ >= s_.size()) fail("an unterminated quote");
      char c = s_[k_++];
      if (c == close) {
        if (k_ < s_.size() && s_[k_] == close) {
          out += close;
          k_++;
          continue;
        }
        return out;
      }
      out += c;
    }
  }
  // Column names match without regard to ASCII case, and the first match wins. Only numeric and
  // char/varchar/nchar/nvarchar columns may be used; any other type, or a missing name, fails.
  NodePtr column(const std::string& name) {
    for (size_t c = 0; c < columns_.size(); c++)
      if (g_ascii_strcasecmp(columns_[c].name.c_str(), name.c_str()) == 0) {
        switch (columns_[c].type.type) {
          case SqlType::Bit:
          case SqlType::TinyInt:
          case SqlType::SmallInt:
          case SqlType::Int:
          case SqlType::BigInt:
          case SqlType::Decimal:
          case SqlType::Numeric:
          case SqlType::SmallMoney:
          case SqlType::Money:
          case SqlType::Real:
          case SqlType::Float:
          case SqlType::Char:
          case SqlType::VarChar:
          case SqlType::NChar:
          case SqlType::NVarChar:
            break;
          default:
            fail("the column \"" + name + "\" is of a type it does not compute with");
        }
        auto n = std::make_shared<Expression::Node>();
        n->kind = Expression::Node::Column;
        n->column = int(c);
        return n;
      }
    fail("no column \"" + name + "\"");
  }
  NodePtr factor() {
    skip();
    if (k_ >= s_.size()) fail("it ends early");
    // The character is read after whitespace is skipped but before any take, so the bracket,
    // quote, digit and word branches can test it.
    const char c = s_[k_];
    // Relies on a new Node being a Literal by default.
    auto literal = [](Operand v) {
      auto n = std::make_shared<Expression::Node>();
      n->value = std::move(v);
      return n;
    };
    // Unary minus reads another factor, so -a * b is (-a) * b, and "--5" nests two negations.
    if (take('-')) {
      auto n = std::make_shared<Expression::Node>();
      n->kind = Expression::Node::Negate;
      n->left = factor();
      return n;
    }
    if (take('+')) return factor();
    if (take('(')) {
      NodePtr n = sum();
      if (!take(')')) fail("no )");
      return n;
    }
    if (c == '[') {
      k_++;
      return column(quoted(']'));
    }
    // A quote starts a text literal, and so does N or n directly followed by a quote; the N prefix
    // makes no difference to the value.
    if (c == '\'' || ((c == 'N' || c == 'n') && k_ + 1 < s_.size() && s_[k_ + 1] == '\'')) {
      k_ += c == '\'' ? 1 : 2;
      Operand t;
      t.kind = Operand::Text;
      t.text = quoted('\'');
      return literal(t);
    }
    // Digits, dots and an optional signed exponent are gathered first, and number() then checks
    // them, so "1.2.3" is refused here as not a number.
    if (g_ascii_isdigit(c) || c == '.') {
      size_t b = k_;
      while (k_ < s_.size() && (g_ascii_isdigit(s_[k_]) || s_[k_] == '.')) k_++;
      if (k_ < s_.size() && (s_[k_] == 'e' || s_[k_] == 'E')) {
        k_++;
        if (k_ < s_.size() && (s_[k_] == '+' || s_[k_] == '-')) k_++;
        while (k_ < s_.size() && g_ascii_isdigit(s_[k_])) k_++;
      }
      Operand n = number(s_.substr(b, k_ - b));
      if (n.kind == Operand::Null)
        fail("not a number \"" + std::string(s_.substr(b, k_ - b)) + "\"");
      return literal(n);
    }
    // A word is a column name, except NULL in any case, which gives a NULL literal.
    if (g_ascii_isalpha(c) || c == '_') {
      size_t b = k_;
      while (k_ < s_.size() && (g_ascii_isalnum(s_[k_]) || s_[k_] == '_')) k_++;
      std::string word(s_.substr(b, k_ - b));
      if (g_ascii_strcasecmp(word.c_str(), "NULL") == 0) return literal(Operand{});
      return column(word);
    }
    fail(std::string("nothing it reads at \"") + c + "\"");
  }

  // A view of the text being read; it must stay valid while the reader is in use, which the
  // constructor below ensures.
  std::string_view s_;
  const std::vector<ColumnSpec>& columns_;
  size_t k_ = 0;
};

// Turns a row's value into an operand by the column's type. Decimals take their magnitude and sign
// at the column's scale. Money is an integer count at scale 4. Real and float become Float, the
// four text types become Text, and the other accepted types (bit and the integers) become Int.
Operand operand(const ColumnSpec& spec, const Value& v) {
  Operand out;
  if (v.null) return out;
  switch (spec.type.type) {
    case SqlType::Decimal:
    case SqlType::Numeric:
      out.kind = Operand::Dec;
      out.v = v.negative ? -Int128(v.mag) : Int128(v.mag);
      out.scale = spec.type.scale;
      return out;
    case SqlType::SmallMoney:
    case SqlType::Money:
      out.kind = Operand::Dec;
      out.v = v.i;
      out.scale = 4;
      return out;
    case SqlType::Real:
    case SqlType::Float:
      out.kind = Operand::Float;
      out.d = v.d;
      return out;
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::NChar:
    case SqlType::NVarChar:
      out.kind = Operand::Text;
      out.text = v.bytes;
      return out;
    default:
      out.kind = Operand::Int;
      out.v = v.i;
      return out;
  }
}

// Evaluates bottom-up; a Column node reads the same index from both `columns` and `row`, so the
// row must have one value per column.
Operand evaluate_node(const Expression::Node& n, const std::vector<ColumnSpec>& columns,
                      const std::vector<Value>& row) {
  switch (n.kind) {
    case Expression::Node::Column:
      return operand(columns[size_t(n.column)], row[size_t(n.column)]);
    case Expression::Node::Literal:
      return n.value;
    // Both `v` and `d` are negated, so one step serves Int, Dec and Float, and a NULL stays NULL
    // because its fields are zero.
    case Expression::Node::Negate: {
      Operand x = evaluate_node(*n.left, columns, row);
      if (x.kind == Operand::Text)
        throw ComputeError{8117, "Operand data type nvarchar is invalid for minus operator."};
      x.v = -x.v;
      x.d = -x.d;
      return x;
    }
    case Expression::Node::Binary:
      return apply(n.op, evaluate_node(*n.left, columns, row),
                   evaluate_node(*n.right, columns, row));
  }
  // Reached only for a kind outside the enum; it yields NULL.
  return {};
}

}  // namespace

// `columns_` is copied before the body runs, and the reader resolves names against that copy, so
// each Column node's index refers to a position in `columns_`.
Expression::Expression(std::string_view text, const std::vector<ColumnSpec>& columns)
    : columns_(columns) {
  root_ = Reader(text, columns_).whole();
}

// A float result is printed with g_ascii_dtostr, which is locale-independent and round-trips the
// double; Int and Dec results print as plain decimals at their scale.
Computed Expression::evaluate(const std::vector<Value>& row) const {
  const Operand r = evaluate_node(*root_, columns_, row);
  Computed out;
  switch (r.kind) {
    case Operand::Null:
      break;
    case Operand::Text:
      out.kind = Computed::Text;
      out.text = r.text;
      break;
    case Operand::Float: {
      out.kind = Computed::Number;
      char b[G_ASCII_DTOSTR_BUF_SIZE];
      out.text = g_ascii_dtostr(b, sizeof b, r.d);
      break;
    }
    default:
      out.kind = Computed::Number;
      out.text = decimal_text(r.v, r.scale);
  }
  return out;
}

}  // namespace tarvex::test::tds::detail
