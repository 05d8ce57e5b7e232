// The DDL the kept tables run: ALTER TABLE (columns, constraints, defaults),
// CREATE and DROP of tables and indexes, views, procedures, functions and
// triggers, GRANT and sp_rename, with SQL Server's refusals. Each statement
// changes the kept structure and rows whole or not at all; the batch runner
// (tds-tables.cpp) keeps the transactions.
#include <glib.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "tests/support/tds-ddl-private.h"
#include "tests/support/tds-types.h"

namespace tarvex::test::tds::detail {

namespace {

using Cell = std::optional<std::string>;

// A refused statement: SQL Server's errors, in order.
struct Fail {
  // The errors a refused statement reports, in the order the server would send them.
  std::vector<DdlMessage> errors;
};
// Throws a Fail with one error; being [[noreturn]], it lets callers use it as the last step of any
// path.
[[noreturn]] void refuse(int32_t number, std::string text) {
  throw Fail{{{number, std::move(text)}}};
}
// Throws a Fail with two errors, usually the specific error followed by SQL Server's summary
// (1750, 3727).
[[noreturn]] void refuse2(int32_t number, std::string text, int32_t then, std::string more) {
  throw Fail{{{number, std::move(text)}, {then, std::move(more)}}};
}
// What this fixture does not take.
[[noreturn]] void unsupported(const std::string& why, std::string_view statement) {
  // Every statement the fixture cannot read ends as error 50000 with the reason and the whole
  // statement.
  refuse(50000, "tarvex-tds-server: a kept table takes no such statement (" + why +
                    "): " + std::string(statement));
}

// Lengths must match before the ASCII case-insensitive compare, so "ab" never equals "abc".
bool ieq(std::string_view a, std::string_view b) {
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}
// Changes only ASCII letters; other bytes, including UTF-8 sequences, pass unchanged.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = g_ascii_toupper(c);
  return out;
}
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = g_ascii_tolower(c);
  return out;
}

// Thrown when the fixture cannot read a statement; run_ddl turns it into error 50000 through
// unsupported().
struct Bad {
  std::string why;
};

// Walks a token vector by index; `text_` is the source text, which expression() slices by token
// offsets.
class Reader {
 public:
  Reader(const std::vector<SqlToken>& t, std::string_view text, size_t begin = 0)
      : t_(t), text_(text), k_(begin) {}
  bool done() const { return k_ >= t_.size(); }
  size_t at() const { return k_; }
  // Returns null past the end, so lookahead tests simply fail at the end of the statement.
  const SqlToken* peek(size_t ahead = 0) const {
    return k_ + ahead < t_.size() ? &t_[k_ + ahead] : nullptr;
  }
  // Only an unbracketed Word matches, so [KEY] never counts as the keyword KEY.
  bool is_word(const char* w, size_t ahead = 0) const {
    const SqlToken* p = peek(ahead);
    return p && p->kind == SqlToken::Word && ieq(p->text, w);
  }
  bool is_punct(const char* s, size_t ahead = 0) const {
    const SqlToken* p = peek(ahead);
    return p && p->kind == SqlToken::Punct && p->text == s;
  }
  bool take_word(const char* w) {
    if (!is_word(w)) return false;
    k_++;
    return true;
  }
  bool take_punct(const char* s) {
    if (!is_punct(s)) return false;
    k_++;
    return true;
  }
  // Requires the word and throws Bad naming it when it is absent.
  void word(const char* w) {
    if (!take_word(w)) throw Bad{std::string("no ") + w};
  }
  void punct(const char* s) {
    if (!take_punct(s)) throw Bad{std::string("no ") + s};
  }
  const SqlToken& next() {
    if (done()) throw Bad{"the statement ends early"};
    return t_[k_++];
  }
  // Reads a dotted name into its parts: [s].t gives {s, t}. A dot not followed by a name or word
  // throws Bad.
  std::vector<std::string> name() {
    std::vector<std::string> parts;
    for (;;) {
      const SqlToken& n = next();
      if (n.kind != SqlToken::Name && n.kind != SqlToken::Word) throw Bad{"no name"};
      parts.push_back(n.text);
      if (!take_punct(".")) break;
    }
    return parts;
  }
  // (a, b, c): the names inside, direction words left out.
  std::vector<std::string> name_list() {
    punct("(");
    std::vector<std::string> out;
    for (;;) {
      out.push_back(name().back());
      if (!take_word("ASC")) take_word("DESC");
      if (take_punct(")")) break;
      punct(",");
    }
    return out;
  }
  // A balanced group "( ... )" as written, or one token (a call: with its
  // group).
  std::string expression() {
    const size_t from = k_;
    if (is_punct("(")) {
      skip_group();
    } else {
      next();
      if (is_punct("(")) skip_group();
    }
    return std::string(text_.substr(t_[from].begin, t_[k_ - 1].end - t_[from].begin));
  }
  // Counts nesting depth and stops after the matching ")"; reaching the end first throws Bad
  // through next().
  void skip_group() {
    punct("(");
    for (int depth = 1; depth > 0;) {
      const SqlToken& n = next();
      if (n.kind != SqlToken::Punct) continue;
      if (n.text == "(") depth++;
      if (n.text == ")") depth--;
    }
  }
  // A type as a column definition writes it: "nvarchar(40)", "decimal(12,2)".
  std::string type() {
    std::string text = lower(next().text);
    if (take_punct("(")) {
      text += "(";
      for (bool first = true; !take_punct(")"); first = false) {
        if (!first) {
          punct(",");
          text += ",";
        }
        text += lower(next().text);
      }
      text += ")";
    }
    return text;
  }

 private:
  const std::vector<SqlToken>& t_;
  std::string_view text_;
  size_t k_;
};

// The schema is the second-to-last part, or dbo when absent or empty, and any database part is
// ignored. Example: {db, s, t} gives (s, t), and {"", t} gives (dbo, t).
std::pair<std::string, std::string> split_name(const std::vector<std::string>& parts) {
  std::string schema = parts.size() >= 2 ? parts[parts.size() - 2] : "dbo";
  return {schema.empty() ? "dbo" : schema, parts.back()};
}

// A name written as a string (sp_rename's 'dbo.t.c'): its parts.
std::vector<std::string> parts_of(const std::string& text) {
  std::vector<std::string> parts;
  try {
    for (const auto& t : sql_tokens(text))
      if (t.kind == SqlToken::Name || t.kind == SqlToken::Word) parts.push_back(t.text);
  } catch (const std::invalid_argument&) {
  }
  return parts;
}

// The column's index matched without regard to ASCII case, or -1 when there is none.
int column_at(const KeptTable& t, std::string_view name) {
  for (size_t c = 0; c < t.columns.size(); c++)
    if (ieq(t.columns[c].name, name)) return int(c);
  return -1;
}

bool holds(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const auto& n) { return ieq(n, name); });
}

// A key without a stored name reports as PK_ followed by the table name.
std::string key_name(const KeptTable& t) {
  return t.key_name.empty() ? "PK_" + t.name : t.key_name;
}

// Whether an expression kept as text names the column.
bool names_column(std::string_view expression, const std::string& column) {
  try {
    for (const auto& t : sql_tokens(expression))
      if ((t.kind == SqlToken::Name || t.kind == SqlToken::Word) && ieq(t.text, column))
        return true;
  } catch (const std::invalid_argument&) {
  }
  return false;
}

// A column has a default if it keeps an expression or a precomputed value.
bool has_default(const KeptColumn& c) {
  return !c.default_expression.empty() || c.default_value.has_value();
}
void clear_default(KeptColumn& c) {
  c.default_expression.clear();
  c.default_name.clear();
  c.default_value.reset();
}
// An unnamed default reports as DF__table__column, the same form the CREATE and ADD paths store.
std::string default_name_of(const KeptTable& t, const KeptColumn& c) {
  return c.default_name.empty() ? "DF__" + t.name + "__" + c.name : c.default_name;
}

// What depends on a column of `t`: its key, indexes, constraints, the
// foreign keys that refer to it, and (when asked) its default.
std::vector<std::string> dependents(const KeptTable& t, const std::string& column,
                                    const std::vector<KeptTable>& all, bool with_default) {
  std::vector<std::string> out;
  if (holds(t.key, column)) out.push_back(key_name(t));
  for (const auto& index : t.indexes)
    if (holds(index.columns, column)) out.push_back(index.name);
  for (const auto& unique : t.uniques)
    if (holds(unique.columns, column)) out.push_back(unique.name);
  for (const auto& other : t.columns)
    if (!other.computed.empty() && names_column(other.computed, column)) out.push_back(other.name);
  for (const auto& fk : t.foreign_keys)
    if (holds(fk.columns, column)) out.push_back(fk.name);
  for (const auto& check : t.checks)
    if (names_column(check.expression, column)) out.push_back(check.name);
  for (const auto& other : all)
    for (const auto& fk : other.foreign_keys)
      if (ieq(fk.referenced_schema, t.schema) && ieq(fk.referenced_table, t.name) &&
          holds(fk.referenced_columns, column) &&
          !(ieq(other.schema, t.schema) && ieq(other.name, t.name)))
        out.push_back(fk.name);
  if (with_default) {
    const int c = column_at(t, column);
    if (c >= 0 && has_default(t.columns[size_t(c)]))
      out.push_back(default_name_of(t, t.columns[size_t(c)]));
  }
  return out;
}

// The length a text value takes in a column of `type`: characters, UTF-16
// units for the N types.
size_t text_length(const TypeSpec& type, const std::string& text) {
  size_t n = 0;
  const bool wide = type.type == SqlType::NChar || type.type == SqlType::NVarChar;
  for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p))
    n += wide && g_utf8_get_char(p) > 0xFFFF ? 2 : 1;
  return n;
}

bool is_text_type(SqlType t) {
  return t == SqlType::Char || t == SqlType::VarChar || t == SqlType::NChar ||
         t == SqlType::NVarChar || t == SqlType::Text || t == SqlType::NText;
}

// Compares the parsed kind, length, precision and scale, so "DECIMAL(12,2)" equals "decimal(12,
// 2)"; text that does not parse falls back to a case-insensitive string compare.
bool same_type(const std::string& a, const std::string& b) {
  try {
    const TypeSpec x = parse_type(a), y = parse_type(b);
    return x.type == y.type && x.length == y.length && x.precision == y.precision &&
           x.scale == y.scale;
  } catch (const std::invalid_argument&) {
    return ieq(a, b);
  }
}

// Two cells equal as a key compares them (text without regard to case or
// trailing blanks: the usual _CI collation).
bool same_cell(const Cell& a, const Cell& b) {
  if (!a || !b) return false;
  auto bare = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return lower(s);
  };
  return bare(*a) == bare(*b);
}

// Runs one statement against the store. Most statements change a copy of the table and write it
// back with put() only after every check has passed, so a refusal thrown earlier leaves the store
// as it was.
class Runner {
 public:
  Runner(DdlStore& store, std::string_view text) : store_(store), text_(text) {}

  // --------------------------------------------------------------- lookups

  KeptTable table(const std::vector<std::string>& parts, bool exists_or_208 = true) {
    auto [schema, name] = split_name(parts);
    auto t = store_.kept(schema, name);
    if (!t && exists_or_208)
      refuse(4902, "Cannot find the object \"" + name +
                       "\" because it does not exist or you do not "
                       "have permissions.");
    return t ? *t : KeptTable{};
  }
  // Returns a pointer into the store's module vector; any later insertion or erasure there can
  // invalidate it.
  KeptModule* module(const std::string& schema, const std::string& name) {
    for (auto& m : store_.modules())
      if (ieq(m.schema, schema) && ieq(m.name, name)) return &m;
    return nullptr;
  }
  bool object_exists(const std::string& schema, const std::string& name) {
    return store_.kept(schema, name) || module(schema, name);
  }
  std::string qualified(const KeptTable& t) const { return t.schema + "." + t.name; }
  std::string in_database(const KeptTable& t) const {
    return store_.database_name() + "." + qualified(t);
  }

  // The store's duplicate-key complaint is reported as SQL Server's 1505 and 1750 for the table's
  // key; any other complaint becomes 50000.
  void put(const KeptTable& before, const KeptTable& after) {
    try {
      store_.put(before.schema, before.name, after);
    } catch (const std::invalid_argument& e) {
      const std::string why = e.what();
      if (why.find("two rows of one key") != std::string::npos)
        refuse2(1505,
                "The CREATE UNIQUE INDEX statement terminated because a duplicate key was "
                "found for the object name '" +
                    qualified(after) + "' and the index name '" + key_name(after) + "'.",
                1750, "Could not create constraint or index. See previous errors.");
      refuse(50000, "tarvex-tds-server: " + why);
    }
  }

  // ---------------------------------------------------------- statements

  bool run(Reader& r) {
    if (r.is_word("ALTER") && r.is_word("TABLE", 1)) {
      r.next();
      r.next();
      alter_table(r);
    } else if (r.is_word("CREATE") && r.is_word("TABLE", 1)) {
      r.next();
      r.next();
      create_table(r);
    } else if (r.is_word("CREATE") && index_ahead(r)) {
      r.next();
      create_index(r);
    } else if (r.is_word("DROP")) {
      r.next();
      drop(r);
    } else if (r.is_word("GRANT")) {
      r.next();
      grant(r);
    } else if (r.is_word("EXEC") || r.is_word("EXECUTE")) {
      r.next();
      return exec(r);
    } else if (r.is_word("SET") && session_set(r)) {
      // The session's own options: the session keeps them (tds-session).
    } else {
      return false;
    }
    if (!r.done()) throw Bad{"more after the statement"};
    return true;
  }

 private:
  // Looks for INDEX in the next four tokens, which covers forms such as CREATE UNIQUE NONCLUSTERED
  // INDEX, where INDEX is the third token after CREATE.
  static bool index_ahead(const Reader& r) {
    for (size_t k = 1; k < 5; k++)
      if (r.is_word("INDEX", k)) return true;
    return false;
  }
  // The SET options the session keeps are accepted by consuming the rest of the statement, so
  // run() treats them as handled.
  static bool session_set(Reader& r) {
    static const char* const options[] = {
        "ANSI_NULLS",         "QUOTED_IDENTIFIER",       "ANSI_PADDING", "ANSI_WARNINGS",
        "ARITHABORT",         "CONCAT_NULL_YIELDS_NULL", "NOCOUNT",      "ANSI_NULL_DFLT_ON",
        "ANSI_NULL_DFLT_OFF", "NUMERIC_ROUNDABORT"};
    for (const char* o : options)
      if (r.is_word(o, 1)) {
        while (!r.done()) r.next();
        return true;
      }
    return false;
  }

  // A column definition: [name] TYPE [COLLATE c] [NULL | NOT NULL]
  // [IDENTITY (s, i)] [DEFAULT expr] [PRIMARY KEY]; `key` is set by an
  // inline PRIMARY KEY.
  KeptColumn column(Reader& r, bool* key) {
    // A new column is nullable unless NOT NULL appears, and it keeps the session's ANSI_PADDING as
    // it stands now.
    KeptColumn c;
    c.name = r.name().back();
    c.nullable = true;
    c.ansi_padding = store_.ansi_padding();
    // A computed column's type is the server's to work out: not here.
    if (r.is_word("AS")) throw Bad{"a computed column"};
    c.type = r.type();
    // Clauses are read until the "," or ")" that ends this column in the list, or until the end of
    // the statement.
    while (!r.done() && !r.is_punct(",") && !r.is_punct(")")) {
      if (r.take_word("COLLATE")) {
        c.collation = r.next().text;
      } else if (r.take_word("NOT")) {
        // NOT FOR REPLICATION is read and has no effect.
        if (r.take_word("FOR")) {
          r.word("REPLICATION");
        } else {
          r.word("NULL");
          c.nullable = false;
        }
      } else if (r.take_word("NULL")) {
        c.nullable = true;
      } else if (r.take_word("IDENTITY")) {
        c.identity = true;
        if (r.take_punct("(")) {
          // Only the seed is kept; the increment token is read and dropped.
          c.seed = std::stoll(r.next().text);
          r.punct(",");
          r.next();
          r.punct(")");
        }
      } else if (r.take_word("CONSTRAINT")) {
        // A CONSTRAINT inside a column definition names the column's default.
        c.default_name = r.name().back();
      } else if (r.take_word("DEFAULT")) {
        c.default_expression = r.expression();
      } else if (r.take_word("PRIMARY")) {
        r.word("KEY");
        if (key) *key = true;
        if (!r.take_word("CLUSTERED")) r.take_word("NONCLUSTERED");
      } else if (r.take_word("SPARSE") || r.take_word("ROWGUIDCOL") || r.take_word("FILESTREAM")) {
      } else {
        throw Bad{"the column word " + r.next().text};
      }
    }
    try {
      // The type is checked only after all clauses are read; an unknown type becomes Bad, not a
      // server error.
      parse_type(c.type);
    } catch (const std::invalid_argument&) {
      throw Bad{"the type " + c.type};
    }
    return c;
  }

  // The default of a column added with rows there: its constant, as a
  // cell; expressions the fixture does not evaluate are refused.
  static Cell default_cell(const KeptColumn& c) {
    // Outer parentheses are removed one pair at a time, so "((0))" becomes "0". One string,
    // N-string or number token gives its text, NULL gives a NULL cell, and a minus followed by a
    // number gives "-5"; anything else is Bad.
    std::string e = c.default_expression;
    while (e.size() >= 2 && e.front() == '(' && e.back() == ')') e = e.substr(1, e.size() - 2);
    auto tokens = sql_tokens(e);
    if (tokens.size() == 1) {
      const auto& t = tokens[0];
      if (t.kind == SqlToken::Word && ieq(t.text, "NULL")) return std::nullopt;
      if (t.kind == SqlToken::String || t.kind == SqlToken::NString || t.kind == SqlToken::Number)
        return t.text;
    }
    if (tokens.size() == 2 && tokens[0].kind == SqlToken::Punct && tokens[0].text == "-" &&
        tokens[1].kind == SqlToken::Number)
      return "-" + tokens[1].text;
    throw Bad{"a default the fixture cannot work out: " + c.default_expression};
  }

  // Reads a comma list of new columns; each name is checked against the columns already present,
  // including those added earlier in the same statement.
  void add_columns(KeptTable& t, Reader& r) {
    for (;;) {
      bool key = false;
      KeptColumn c = column(r, &key);
      if (column_at(t, c.name) >= 0)
        refuse(2705, "Column names in each table must be unique. Column name '" + c.name +
                         "' in table '" + qualified(t) + "' is specified more than once.");
      // An inline PRIMARY KEY on an added column is not taken.
      if (key) throw Bad{"a key added with its column"};
      Cell fill;
      if (!c.default_expression.empty()) {
        if (c.default_name.empty()) c.default_name = default_name_of(t, c);
        c.default_value = default_cell(c);
      }
      // Existing rows get NULL in a nullable column even when it has a default. A NOT NULL column
      // needs a default unless the table has no rows, and its default constant fills the rows.
      if (!c.nullable && c.computed.empty()) {
        if (c.identity) throw Bad{"an identity column added"};
        if (c.default_expression.empty() && !t.rows.empty())
          refuse(4901,
                 "ALTER TABLE only allows columns to be added that can contain nulls, or have a "
                 "DEFAULT definition specified, or the column being added is an identity or "
                 "timestamp column, or alternatively if none of the previous conditions are "
                 "satisfied the table must be empty to allow addition of this column. Column '" +
                     c.name + "' cannot be added to non-empty table '" + t.name +
                     "' because it does not satisfy these conditions.");
        if (!c.default_expression.empty()) fill = c.default_value;
      }
      t.columns.push_back(c);
      for (auto& row : t.rows) row.push_back(fill);
      if (!r.take_punct(",")) break;
    }
  }

  // FOREIGN KEY (a) REFERENCES t (b) [ON DELETE|UPDATE ...] [NOT FOR REPLICATION]
  KeptForeignKey foreign(Reader& r, const std::string& name) {
    KeptForeignKey fk;
    fk.name = name;
    r.word("KEY");
    fk.columns = r.name_list();
    r.word("REFERENCES");
    auto [schema, table] = split_name(r.name());
    fk.referenced_schema = schema;
    fk.referenced_table = table;
    fk.referenced_columns = r.name_list();
    // Each ON DELETE or ON UPDATE takes a one-word action (CASCADE) or a two-word one (NO ACTION,
    // SET NULL, SET DEFAULT); the action is read and not kept.
    while (r.take_word("ON")) {
      if (!r.take_word("DELETE")) r.word("UPDATE");
      if (r.take_word("NO") || r.take_word("SET"))
        r.next();
      else
        r.next();
    }
    if (r.take_word("NOT")) {
      r.word("FOR");
      r.word("REPLICATION");
    }
    return fk;
  }

  // The checks SQL Server makes when a foreign key is added to `child`.
  void check_foreign(const KeptTable& child, const KeptForeignKey& fk) {
    // A key that refers to its own table is checked against the child copy, so a table being
    // created or altered can refer to itself.
    std::optional<KeptTable> parent =
        ieq(child.schema, fk.referenced_schema) && ieq(child.name, fk.referenced_table)
            ? std::optional<KeptTable>(child)
            : store_.kept(fk.referenced_schema, fk.referenced_table);
    if (!parent)
      refuse2(1767,
              "Foreign key '" + fk.name + "' references invalid table '" + fk.referenced_schema +
                  "." + fk.referenced_table + "'.",
              1750, "Could not create constraint or index. See previous errors.");
    for (const auto& c : fk.columns)
      if (column_at(child, c) < 0)
        refuse2(1769,
                "Foreign key '" + fk.name + "' references invalid column '" + c +
                    "' in referencing table '" + child.name + "'.",
                1750, "Could not create constraint or index. See previous errors.");
    // A candidate key matches when it has the same number of columns and holds every referenced
    // column, whatever their order.
    auto matches = [&](const std::vector<std::string>& key) {
      if (key.size() != fk.referenced_columns.size()) return false;
      for (const auto& c : fk.referenced_columns)
        if (!holds(key, c)) return false;
      return true;
    };
    bool candidate = matches(parent->key);
    for (const auto& unique : parent->uniques) candidate = candidate || matches(unique.columns);
    if (!candidate)
      refuse2(1776,
              "There are no primary or candidate keys in the referenced table '" +
                  qualified(*parent) +
                  "' that match the referencing column list in the foreign key '" + fk.name + "'.",
              1750, "Could not create constraint or index. See previous errors.");
    // Referencing and referenced columns are paired by position; both must exist by now, because
    // the checks above ran first.
    for (size_t k = 0; k < fk.columns.size(); k++) {
      const KeptColumn& mine = child.columns[size_t(column_at(child, fk.columns[k]))];
      const KeptColumn& theirs =
          parent->columns[size_t(column_at(*parent, fk.referenced_columns[k]))];
      if (!same_type(mine.type, theirs.type))
        refuse2(1778,
                "Column '" + parent->name + "." + theirs.name +
                    "' is not the same data type as referencing column '" + child.name + "." +
                    mine.name + "' in foreign key '" + fk.name + "'.",
                1750, "Could not create constraint or index. See previous errors.");
      // Only text columns compare collations, and as written, so an empty collation differs from
      // an explicit one.
      if (is_text_type(parse_type(mine.type).type) && !ieq(mine.collation, theirs.collation))
        refuse2(1757,
                "Column '" + parent->name + "." + theirs.name +
                    "' is not of same collation as referencing column '" + child.name + "." +
                    mine.name + "' in foreign key '" + fk.name + "'.",
                1750, "Could not create constraint or index. See previous errors.");
    }
    // Rows with a NULL in any key column are skipped. Every other row needs a parent row equal in
    // each paired column by same_cell. The error names only the first referenced column.
    for (const auto& row : child.rows) {
      bool null = false;
      for (const auto& c : fk.columns) null = null || !row[size_t(column_at(child, c))];
      if (null) continue;
      bool found = false;
      for (const auto& held : parent->rows) {
        bool same = true;
        for (size_t k = 0; k < fk.columns.size() && same; k++)
          same = same_cell(row[size_t(column_at(child, fk.columns[k]))],
                           held[size_t(column_at(*parent, fk.referenced_columns[k]))]);
        found = found || same;
      }
      if (!found)
        refuse(547, "The ALTER TABLE statement conflicted with the FOREIGN KEY constraint \"" +
                        fk.name + "\". The conflict occurred in database \"" +
                        store_.database_name() + "\", table \"" + qualified(*parent) +
                        "\", column '" + fk.referenced_columns[0] + "'.");
    }
  }

  // Constraint names are unique across all kept tables: foreign keys, checks, unique constraints
  // and keys, each key under its reported name. Unique entries created as indexes and column
  // defaults are not counted.
  bool constraint_name_taken(const KeptTable& t, const std::string& name) {
    if (!t.key.empty() && ieq(key_name(t), name)) return true;
    for (const auto& other : store_.kept_all()) {
      for (const auto& fk : other.foreign_keys)
        if (ieq(fk.name, name)) return true;
      for (const auto& c : other.checks)
        if (ieq(c.name, name)) return true;
      for (const auto& u : other.uniques)
        if (!u.index && ieq(u.name, name)) return true;
      if (!other.key.empty() && ieq(key_name(other), name)) return true;
    }
    return false;
  }

  // ADD [CONSTRAINT n] PRIMARY KEY | FOREIGN KEY | UNIQUE | CHECK | DEFAULT
  void add_constraint(KeptTable& t, Reader& r) {
    std::string name;
    if (r.take_word("CONSTRAINT")) name = r.name().back();
    // A DEFAULT constraint skips the name check; only another default on the same column refuses
    // it below.
    if (!name.empty() && !r.is_word("DEFAULT") && constraint_name_taken(t, name))
      refuse2(2714, "There is already an object named '" + name + "' in the database.", 1750,
              "Could not create constraint or index. See previous errors.");
    if (r.take_word("PRIMARY")) {
      r.word("KEY");
      if (!r.take_word("CLUSTERED")) r.take_word("NONCLUSTERED");
      // The column list is read before an existing key is refused, so the refusal comes after a
      // fully read clause.
      auto columns = r.name_list();
      if (!t.key.empty())
        refuse2(1779, "Table '" + t.name + "' already has a primary key defined on it.", 1750,
                "Could not create constraint or index. See previous errors.");
      for (const auto& c : columns) {
        const int at = column_at(t, c);
        if (at < 0)
          refuse(1911, "Column name '" + c + "' does not exist in the target table or view.");
        if (t.columns[size_t(at)].nullable)
          refuse2(
              8111,
              "Cannot define PRIMARY KEY constraint on nullable column in table '" + t.name + "'.",
              1750, "Could not create constraint or index. See previous errors.");
      }
      t.key = columns;
      t.key_name = name.empty() ? "PK_" + t.name : name;
    } else if (r.take_word("FOREIGN")) {
      KeptForeignKey fk = foreign(r, name.empty() ? "FK_" + t.name : name);
      check_foreign(t, fk);
      t.foreign_keys.push_back(fk);
    } else if (r.take_word("UNIQUE")) {
      if (!r.take_word("CLUSTERED")) r.take_word("NONCLUSTERED");
      // The false marks a unique constraint, as against a unique index (which create_index stores
      // with true).
      KeptUnique unique{name.empty() ? "UQ_" + t.name : name, r.name_list(), false};
      check_unique(t, unique);
      t.uniques.push_back(unique);
    } else if (r.take_word("CHECK")) {
      if (r.take_word("NOT")) {
        r.word("FOR");
        r.word("REPLICATION");
      }
      const std::string expression = r.expression();
      // A bracketed name that is not called is a column of the table.
      const auto tokens = sql_tokens(expression);
      // A bracketed name followed by "." or "(" is a qualifier or a call and is passed over; any
      // other bracketed name must be a column of the table. Unbracketed words are not checked.
      for (size_t k = 0; k < tokens.size(); k++)
        if (tokens[k].kind == SqlToken::Name &&
            !(k + 1 < tokens.size() && tokens[k + 1].kind == SqlToken::Punct &&
              (tokens[k + 1].text == "." || tokens[k + 1].text == "(")) &&
            column_at(t, tokens[k].text) < 0)
          refuse(207, "Invalid column name '" + tokens[k].text + "'.");
      t.checks.push_back({name.empty() ? "CK_" + t.name : name, expression});
    } else if (r.take_word("DEFAULT")) {
      const std::string expression = r.expression();
      r.word("FOR");
      const std::string column = r.name().back();
      const int at = column_at(t, column);
      if (at < 0)
        refuse(1752, "Column '" + column + "' in table '" + qualified(t) +
                         "' is invalid for creating a default constraint.");
      KeptColumn& c = t.columns[size_t(at)];
      if (has_default(c))
        refuse2(1781, "Column already has a DEFAULT bound to it.", 1750,
                "Could not create constraint or index. See previous errors.");
      c.default_expression = expression;
      c.default_name = name.empty() ? default_name_of(t, c) : name;
      c.default_value = default_cell(c);
      if (r.take_word("WITH")) r.word("VALUES");
    } else {
      throw Bad{"this kind of constraint"};
    }
  }

  // Each row's key becomes one string: each value lowercased and followed by \x1f, and a NULL as
  // \x1e. Example: ('A', NULL) gives "a\x1f\x1e". Rows with NULL in the same places therefore
  // collide like equal values. The second error depends on whether this is an index or a
  // constraint.
  void check_unique(const KeptTable& t, const KeptUnique& index) {
    std::vector<std::string> seen;
    for (const auto& c : index.columns)
      if (column_at(t, c) < 0)
        refuse(1911, "Column name '" + c + "' does not exist in the target table or view.");
    for (const auto& row : t.rows) {
      std::string joined;
      for (const auto& c : index.columns) {
        const Cell& v = row[size_t(column_at(t, c))];
        joined += v ? lower(*v) + '\x1f' : std::string("\x1e");
      }
      if (holds(seen, joined))
        refuse2(1505,
                "The CREATE UNIQUE INDEX statement terminated because a duplicate key was found "
                "for the object name '" +
                    qualified(t) + "' and the index name '" + index.name + "'.",
                index.index ? 3621 : 1750,
                index.index ? "The statement has been terminated."
                            : "Could not create constraint or index. See previous errors.");
      seen.push_back(joined);
    }
  }

  void drop_constraint(KeptTable& t, const std::string& name) {
    // The key may not be dropped while any other table has a foreign key that refers to this
    // table; self-references do not block it.
    if (!t.key.empty() && ieq(key_name(t), name)) {
      for (const auto& other : store_.kept_all())
        for (const auto& fk : other.foreign_keys)
          if (ieq(fk.referenced_schema, t.schema) && ieq(fk.referenced_table, t.name) &&
              !(ieq(other.schema, t.schema) && ieq(other.name, t.name)))
            refuse2(3725,
                    "The constraint '" + name + "' is being referenced by table '" + other.name +
                        "', foreign key constraint '" + fk.name + "'.",
                    3727, "Could not drop constraint. See previous errors.");
      t.key.clear();
      t.key_name.clear();
      return;
    }
    // Removes the first entry that `pick` accepts and tells whether there was one.
    auto erase = [&](auto& list, auto pick) {
      auto it = std::find_if(list.begin(), list.end(), pick);
      if (it == list.end()) return false;
      list.erase(it);
      return true;
    };
    if (erase(t.foreign_keys, [&](const auto& fk) { return ieq(fk.name, name); })) return;
    if (erase(t.checks, [&](const auto& c) { return ieq(c.name, name); })) return;
    // Unique entries that are indexes are not constraints here and are left for DROP INDEX.
    if (erase(t.uniques, [&](const auto& u) { return !u.index && ieq(u.name, name); })) return;
    for (auto& c : t.columns)
      if (has_default(c) && ieq(default_name_of(t, c), name)) {
        clear_default(c);
        return;
      }
    refuse2(3728, "'" + name + "' is not a constraint.", 3727,
            "Could not drop constraint. See previous errors.");
  }

  // The new definition replaces the old one whole: it starts nullable and, unless COLLATE is
  // given, a text column takes SQL_Latin1_General_CP1_CI_AS. Defaults, identity and the other
  // fields carry over from the old column.
  void alter_column(KeptTable& t, Reader& r, const std::vector<KeptTable>& all) {
    const std::string name = r.name().back();
    const int at = column_at(t, name);
    if (at < 0)
      refuse(4924, "ALTER TABLE ALTER COLUMN failed because column '" + name +
                       "' does not exist in table '" + t.name + "'.");
    if (r.is_word("ADD") || r.is_word("DROP")) throw Bad{"ALTER COLUMN ADD or DROP"};
    KeptColumn& c = t.columns[size_t(at)];
    KeptColumn changed = c;
    changed.type = r.type();
    changed.nullable = true;
    changed.collation = "SQL_Latin1_General_CP1_CI_AS";
    while (!r.done()) {
      if (r.take_word("COLLATE")) {
        changed.collation = r.next().text;
      } else if (r.take_word("NOT")) {
        r.word("NULL");
        changed.nullable = false;
      } else if (r.take_word("NULL")) {
        changed.nullable = true;
      } else {
        throw Bad{"the column word " + r.next().text};
      }
    }
    TypeSpec to;
    try {
      to = parse_type(changed.type);
    } catch (const std::invalid_argument&) {
      throw Bad{"the type " + changed.type};
    }
    const bool text = is_text_type(to.type);
    // A column that is not text keeps its old collation, so changing it alone never counts as a
    // change of shape.
    if (!text) changed.collation = c.collation;
    // Only a change of type, or of a text column's collation, is checked against dependents; a
    // default never blocks ALTER COLUMN.
    const bool shape =
        !same_type(changed.type, c.type) || (text && !ieq(changed.collation, c.collation));
    const bool key = holds(t.key, name);
    if (shape || (key && changed.nullable)) {
      auto on = dependents(t, name, all, false);
      // Making a key column nullable without changing its shape is blocked by the key alone.
      if (!shape) on = {key_name(t)};
      if (!on.empty())
        refuse2(5074, "The object '" + on[0] + "' is dependent on column '" + name + "'.", 4922,
                "ALTER TABLE ALTER COLUMN " + name +
                    " failed because one or more objects access this column.");
    }
    const TypeSpec from = parse_type(c.type);
    // Every row is checked before the column is replaced, so one bad cell refuses the whole
    // change.
    for (auto& row : t.rows) {
      Cell& v = row[size_t(at)];
      if (!v) {
        if (!changed.nullable)
          refuse(515, "Cannot insert the value NULL into column '" + name + "', table '" +
                          in_database(t) + "'; column does not allow nulls. UPDATE fails.");
        continue;
      }
      // For a bounded text type, blanks padding a char or nchar value are cut before the length
      // check; the truncated value in the message is the first `length` bytes.
      if (text && !to.is_max() && to.length > 0) {
        std::string bare = *v;
        // Padding blanks of a char value go with the old type.
        if (from.type == SqlType::Char || from.type == SqlType::NChar)
          while (!bare.empty() && bare.back() == ' ') bare.pop_back();
        if (text_length(to, bare) > size_t(to.length))
          refuse(2628, "String or binary data would be truncated in table '" + in_database(t) +
                           "', column '" + name + "'. Truncated value: '" +
                           std::string(bare.substr(0, size_t(to.length))) + "'.");
        // The cell keeps the trimmed text, so a char value loses its padding when it moves to
        // varchar.
        v = bare;
      }
      try {
        parse_value(to, *v);
      } catch (const std::invalid_argument&) {
        // A value that does not convert reports 245 when it comes from a text type, and 8115
        // otherwise.
        if (is_text_type(from.type))
          refuse(245, "Conversion failed when converting the nvarchar value '" + *v +
                          "' to data type " + changed.type + ".");
        refuse(8115, "Arithmetic overflow error converting " + c.type + " to data type " +
                         changed.type + ".");
      }
    }
    c = changed;
  }

  // Reads a comma list of columns to drop; each is looked up after the previous ones are removed,
  // and an optional COLUMN may follow each comma.
  void drop_columns(KeptTable& t, Reader& r, const std::vector<KeptTable>& all) {
    if (r.take_word("IF")) r.word("EXISTS");
    for (;;) {
      const std::string name = r.name().back();
      const int at = column_at(t, name);
      if (at < 0)
        refuse(4924, "ALTER TABLE DROP COLUMN failed because column '" + name +
                         "' does not exist in table '" + t.name + "'.");
      // The default counts as a dependent here, so a column with a default cannot be dropped until
      // the default is.
      auto on = dependents(t, name, all, true);
      if (!on.empty())
        refuse2(5074, "The object '" + on[0] + "' is dependent on column '" + name + "'.", 4922,
                "ALTER TABLE DROP COLUMN " + name +
                    " failed because one or more objects access this column.");
      // A table keeps at least one column.
      if (t.columns.size() == 1)
        refuse(4923, "ALTER TABLE DROP COLUMN failed because '" + name +
                         "' is the only data column in table '" + t.name +
                         "'. A table must have at least one data column.");
      t.columns.erase(t.columns.begin() + at);
      for (auto& row : t.rows) row.erase(row.begin() + at);
      if (!r.take_punct(",")) break;
      r.take_word("COLUMN");
    }
  }

  void alter_table(Reader& r) {
    // `all` is a snapshot taken before any change, for finding other tables' references; `t` is
    // changed and then put in place of `before`.
    KeptTable before = table(r.name());
    KeptTable t = before;
    const auto all = store_.kept_all();
    if (r.take_word("ADD")) {
      if (r.is_word("CONSTRAINT") || r.is_word("PRIMARY") || r.is_word("FOREIGN") ||
          r.is_word("UNIQUE") || r.is_word("CHECK") || r.is_word("DEFAULT"))
        add_constraint(t, r);
      else
        add_columns(t, r);
    } else if (r.take_word("ALTER")) {
      r.word("COLUMN");
      alter_column(t, r, all);
    } else if (r.take_word("DROP")) {
      if (r.take_word("CONSTRAINT")) {
        if (r.take_word("IF")) r.word("EXISTS");
        drop_constraint(t, r.name().back());
      } else {
        r.word("COLUMN");
        drop_columns(t, r, all);
      }
    } else if (r.take_word("NOCHECK") || r.take_word("CHECK") || r.take_word("ENABLE") ||
               r.take_word("DISABLE") || r.take_word("SET")) {
      // Constraint states and table options: nothing the fixture keeps.
      while (!r.done()) r.next();
      return;
    } else {
      throw Bad{"this ALTER TABLE"};
    }
    put(before, t);
  }

  void create_table(Reader& r) {
    // The name may not be taken by a kept table or by a module.
    auto [schema, name] = split_name(r.name());
    if (object_exists(schema, name))
      refuse(2714, "There is already an object named '" + name + "' in the database.");
    KeptTable t;
    t.schema = schema;
    t.name = name;
    r.punct("(");
    std::vector<KeptForeignKey> foreigns;
    for (;;) {
      // A CONSTRAINT word is consumed here; the constraint's name is the next token if it is
      // bracketed, or if it is a word other than the four constraint kinds.
      if (r.take_word("CONSTRAINT") || r.is_word("PRIMARY") || r.is_word("FOREIGN") ||
          r.is_word("UNIQUE") || r.is_word("CHECK")) {
        // A named constraint: its name follows CONSTRAINT.
        std::string cname;
        if (r.peek() && (r.peek()->kind == SqlToken::Name ||
                         (r.peek()->kind == SqlToken::Word && !r.is_word("PRIMARY") &&
                          !r.is_word("FOREIGN") && !r.is_word("UNIQUE") && !r.is_word("CHECK"))))
          cname = r.name().back();
        if (r.take_word("PRIMARY")) {
          r.word("KEY");
          if (!r.take_word("CLUSTERED")) r.take_word("NONCLUSTERED");
          t.key = r.name_list();
          // An empty name is stored as is and reports as PK_ followed by the table name.
          t.key_name = cname;
        } else if (r.take_word("FOREIGN")) {
          foreigns.push_back(foreign(r, cname.empty() ? "FK_" + name : cname));
        } else if (r.take_word("UNIQUE")) {
          if (!r.take_word("CLUSTERED")) r.take_word("NONCLUSTERED");
          t.uniques.push_back({cname.empty() ? "UQ_" + name : cname, r.name_list(), false});
        } else if (r.take_word("CHECK")) {
          if (r.take_word("NOT")) {
            r.word("FOR");
            r.word("REPLICATION");
          }
          // An unnamed check keeps an empty name here, unlike ADD CONSTRAINT, which names it CK_
          // followed by the table name.
          t.checks.push_back({cname, r.expression()});
        }
        // Anything after the constraint up to the next "," or ")" is skipped, groups whole, so
        // options in parentheses do not end the clause early.
        while (!r.is_punct(",") && !r.is_punct(")")) {
          if (r.is_punct("("))
            r.skip_group();
          else
            r.next();
        }
      } else if (r.take_word("INDEX")) {
        // An inline INDEX becomes a unique entry marked as an index, or a plain index.
        const std::string index = r.name().back();
        const bool unique = r.take_word("UNIQUE");
        if (!r.take_word("CLUSTERED")) r.take_word("NONCLUSTERED");
        if (unique)
          t.uniques.push_back({index, r.name_list(), true});
        else
          t.indexes.push_back({index, r.name_list()});
        while (!r.is_punct(",") && !r.is_punct(")")) r.next();
      } else if (r.take_word("PERIOD")) {
        while (!r.is_punct(",") && !r.is_punct(")")) {
          if (r.is_punct("("))
            r.skip_group();
          else
            r.next();
        }
      } else {
        bool key = false;
        KeptColumn c = column(r, &key);
        if (!c.default_expression.empty()) {
          if (c.default_name.empty()) c.default_name = "DF__" + name + "__" + c.name;
          c.default_value = default_cell(c);
        }
        // An inline PRIMARY KEY makes that one column the key, under the default PK_ name.
        if (key) t.key = {c.name};
        t.columns.push_back(c);
      }
      if (r.take_punct(")")) break;
      r.punct(",");
    }
    // Storage and options after the list: nothing the fixture keeps.
    while (!r.done()) r.next();
    // Foreign keys are checked only after every column is read, so they may name columns declared
    // later or the table itself; a new table has no rows for the row check.
    for (const auto& fk : foreigns) {
      check_foreign(t, fk);
      t.foreign_keys.push_back(fk);
    }
    try {
      store_.put(schema, name, t);
    } catch (const std::invalid_argument& e) {
      refuse(50000, std::string("tarvex-tds-server: ") + e.what());
    }
  }

  void create_index(Reader& r) {
    // Both unique and plain indexes read into a KeptUnique marked as an index; a plain one keeps
    // only its name and columns.
    KeptUnique index;
    const bool unique = r.take_word("UNIQUE");
    index.index = true;
    if (!r.take_word("CLUSTERED")) r.take_word("NONCLUSTERED");
    r.word("INDEX");
    index.name = r.name().back();
    r.word("ON");
    KeptTable before = table(r.name());
    KeptTable t = before;
    index.columns = r.name_list();
    bool taken = false;
    // The name may not be used by any index or unique entry of the table, unique constraints
    // included.
    for (const auto& existing : t.indexes) taken = taken || ieq(existing.name, index.name);
    for (const auto& existing : t.uniques) taken = taken || ieq(existing.name, index.name);
    if (taken)
      refuse(1913, "The operation failed because an index or statistics with name '" + index.name +
                       "' already exists on table '" + qualified(t) + "'.");
    // check_unique also checks that the columns exist, and it refuses rows that repeat a key.
    if (unique)
      check_unique(t, index);
    else
      for (const auto& c : index.columns)
        if (column_at(t, c) < 0)
          refuse(1911, "Column name '" + c + "' does not exist in the target table or view.");
    // INCLUDE, WHERE, WITH and ON: nothing the fixture keeps.
    while (!r.done()) r.next();
    if (unique)
      t.uniques.push_back(index);
    else
      t.indexes.push_back({index.name, index.columns});
    put(before, t);
  }

  void drop(Reader& r) {
    std::string kind = upper(r.next().text);
    // PROC is read as PROCEDURE, so the module lookup below compares full kind names.
    if (kind == "PROC") kind = "PROCEDURE";
    bool if_exists = false;
    if (r.take_word("IF")) {
      r.word("EXISTS");
      if_exists = true;
    }
    // Only the DROP INDEX name ON table form is read; with IF EXISTS, a missing table or index
    // does nothing.
    if (kind == "INDEX") {
      const std::string name = r.name().back();
      r.word("ON");
      auto parts = r.name();
      auto [schema, table_name] = split_name(parts);
      auto t = store_.kept(schema, table_name);
      KeptTable before = t ? *t : KeptTable{};
      auto named = [&](const auto& i) { return ieq(i.name, name); };
      bool dropped = false;
      if (t) {
        auto it = std::find_if(t->indexes.begin(), t->indexes.end(), named);
        auto unique = std::find_if(t->uniques.begin(), t->uniques.end(),
                                   [&](const KeptUnique& u) { return u.index && named(u); });
        if (it != t->indexes.end()) {
          t->indexes.erase(it);
          dropped = true;
        } else if (unique != t->uniques.end()) {
          t->uniques.erase(unique);
          dropped = true;
        }
      }
      if (!dropped) {
        if (if_exists) return;
        refuse(3701, "Cannot drop the index '" + schema + "." + table_name + "." + name +
                         "', because it does not exist or you do not have permission.");
      }
      // put() is reached only when an index was removed, so `t` is present.
      put(before, *t);
      return;
    }
    // Each name in the list is handled in turn, and a refusal on a later one leaves the earlier
    // ones dropped.
    for (;;) {
      auto [schema, name] = split_name(r.name());
      if (kind == "TABLE") {
        auto t = store_.kept(schema, name);
        if (!t) {
          if (!if_exists)
            refuse(3701, "Cannot drop the table '" + schema + "." + name +
                             "', because it does not exist or you do not have permission.");
        } else {
          // A table referenced by another table's foreign key cannot be dropped; its own
          // references to itself do not count.
          for (const auto& other : store_.kept_all())
            for (const auto& fk : other.foreign_keys)
              if (ieq(fk.referenced_schema, schema) && ieq(fk.referenced_table, name) &&
                  !(ieq(other.schema, schema) && ieq(other.name, name)))
                refuse(3726, "Could not drop object '" + schema + "." + name +
                                 "' because it is referenced by a FOREIGN KEY constraint.");
          store_.remove(schema, name);
        }
      } else if (kind == "VIEW" || kind == "PROCEDURE" || kind == "FUNCTION" || kind == "TRIGGER") {
        auto& modules = store_.modules();
        auto it = std::find_if(modules.begin(), modules.end(), [&](const KeptModule& m) {
          // The module's kind must match the DROP, so DROP VIEW does not drop a procedure of that
          // name.
          return ieq(m.schema, schema) && ieq(m.name, name) && ieq(m.kind, kind);
        });
        if (it == modules.end()) {
          if (!if_exists)
            refuse(3701, "Cannot drop the " + lower(kind) + " '" + schema + "." + name +
                             "', because it does not exist or you do not have permission.");
        } else {
          modules.erase(it);
        }
      } else {
        throw Bad{"DROP " + kind};
      }
      if (!r.take_punct(",")) break;
    }
  }

  // The permissions are read up to ON, split at commas, with multi-word ones joined in upper case
  // ("VIEW DEFINITION"). The principals follow TO, and WITH GRANT OPTION is read but not kept. A
  // grant already held is not added again. A table is written back through put(), while a module
  // is changed in place.
  void grant(Reader& r) {
    std::vector<std::string> permissions;
    std::string words;
    while (!r.is_word("ON")) {
      const SqlToken& t = r.next();
      if (t.kind == SqlToken::Punct && t.text == ",") {
        permissions.push_back(words);
        words.clear();
      } else {
        words += (words.empty() ? "" : " ") + upper(t.text);
      }
    }
    permissions.push_back(words);
    r.word("ON");
    if (r.take_word("OBJECT")) {
      r.punct(":");
      r.punct(":");
    }
    auto [schema, name] = split_name(r.name());
    r.word("TO");
    std::vector<std::string> principals;
    do principals.push_back(r.name().back());
    while (r.take_punct(","));
    if (r.take_word("WITH")) {
      r.word("GRANT");
      r.word("OPTION");
    }
    std::vector<KeptGrant>* grants = nullptr;
    std::optional<KeptTable> t = store_.kept(schema, name);
    KeptTable before;
    if (t) {
      before = *t;
      grants = &t->grants;
    } else if (KeptModule* m = module(schema, name)) {
      grants = &m->grants;
    } else {
      refuse(15151, "Cannot find the object '" + name +
                        "', because it does not exist or you do not have permission.");
    }
    for (const auto& p : permissions)
      for (const auto& who : principals) {
        KeptGrant g{p, who};
        if (std::find(grants->begin(), grants->end(), g) == grants->end()) grants->push_back(g);
      }
    if (t) put(before, *t);
  }

  // sp_rename 'dbo.t.c', 'new', 'COLUMN' and sp_rename 'dbo.t', 'new'.
  void rename(Reader& r) {
    std::vector<std::string> args;
    do {
      const SqlToken& t = r.next();
      if (t.kind != SqlToken::String && t.kind != SqlToken::NString)
        throw Bad{"sp_rename takes its arguments as texts"};
      args.push_back(t.text);
    } while (r.take_punct(","));
    if (args.size() < 2) throw Bad{"sp_rename without a new name"};
    const auto parts = parts_of(args[0]);
    const std::string& to = args[1];
    const bool column = args.size() > 2 && ieq(args[2], "COLUMN");
    // Every lookup failure gives the same 15248, with the claimed type in upper case.
    auto ambiguous = [&] {
      refuse(15248, "Either the parameter @objname is ambiguous or the claimed @objtype (" +
                        std::string(args.size() > 2 ? upper(args[2]) : "") + ") is wrong.");
    };
    if (column) {
      if (parts.size() < 2) ambiguous();
      // For 'dbo.t.c' the table is dbo.t, and for 't.c' the schema defaults to dbo.
      auto t =
          store_.kept(parts.size() >= 3 ? parts[parts.size() - 3] : "dbo", parts[parts.size() - 2]);
      if (!t) ambiguous();
      const int at = column_at(*t, parts.back());
      if (at < 0) ambiguous();
      if (column_at(*t, to) >= 0)
        refuse(15335, "Error: The new name '" + to +
                          "' is already in use as a COLUMN name and would cause a duplicate that "
                          "is not permitted.");
      KeptTable before = *t;
      const std::string old = t->columns[size_t(at)].name;
      // Replaces the old column name in a list of names, without regard to case.
      auto swap = [&](std::vector<std::string>& names) {
        for (auto& n : names)
          if (ieq(n, old)) n = to;
      };
      t->columns[size_t(at)].name = to;
      swap(t->key);
      for (auto& i : t->indexes) swap(i.columns);
      for (auto& fk : t->foreign_keys) {
        swap(fk.columns);
        if (ieq(fk.referenced_schema, t->schema) && ieq(fk.referenced_table, t->name))
          swap(fk.referenced_columns);
      }
      // The table is written first, then each other table whose foreign keys refer to it has its
      // referenced column names updated and written back.
      put(before, *t);
      for (auto other : store_.kept_all()) {
        if (ieq(other.schema, t->schema) && ieq(other.name, t->name)) continue;
        KeptTable was = other;
        bool touched = false;
        for (auto& fk : other.foreign_keys)
          if (ieq(fk.referenced_schema, t->schema) && ieq(fk.referenced_table, t->name)) {
            swap(fk.referenced_columns);
            touched = true;
          }
        if (touched) put(was, other);
      }
      return;
    }
    // With no readable parts, the name is empty and the lookups below end in 15248.
    auto [schema, name] = split_name(parts.empty() ? std::vector<std::string>{""} : parts);
    // The new name is checked in the old name's schema, against tables and modules alike.
    if (object_exists(schema, to))
      refuse(15335, "Error: The new name '" + to +
                        "' is already in use as a OBJECT name and would cause a duplicate that is "
                        "not permitted.");
    if (auto t = store_.kept(schema, name)) {
      KeptTable renamed = *t;
      renamed.name = to;
      // put() stores the renamed table in place of the old name; foreign keys elsewhere that
      // referred to the old name are then moved to the new one.
      put(*t, renamed);
      for (auto other : store_.kept_all()) {
        KeptTable was = other;
        bool touched = false;
        for (auto& fk : other.foreign_keys)
          if (ieq(fk.referenced_schema, schema) && ieq(fk.referenced_table, name)) {
            fk.referenced_table = to;
            touched = true;
          }
        if (touched) put(was, other);
      }
    } else if (KeptModule* m = module(schema, name)) {
      // Only the module's name changes; its stored definition text keeps the old name.
      m->name = to;
    } else {
      ambiguous();
    }
  }

  // The lookup the table patch runs to drop a column's default whatever
  // the server named it.
  bool default_drop(const std::string& inner) {
    // A text without sys.default_constraints is not a default lookup, and false sends it on to the
    // other handlers.
    if (inner.find("sys.default_constraints") == std::string::npos) return false;
    auto tokens = sql_tokens(inner);
    for (size_t k = 0; k + 8 < tokens.size(); k++) {
      if (!ieq(tokens[k].text, "COLUMNPROPERTY")) continue;
      // COLUMNPROPERTY ( OBJECT_ID ( N'[s].[t]' ) , N'c'
      if (tokens[k + 4].kind != SqlToken::NString || tokens[k + 7].kind != SqlToken::NString) break;
      auto [schema, name] = split_name(parts_of(tokens[k + 4].text));
      auto t = store_.kept(schema, name);
      if (!t) return true;  // OBJECT_ID gives NULL: nothing is dropped
      const int at = column_at(*t, tokens[k + 7].text);
      if (at < 0 || !has_default(t->columns[size_t(at)])) return true;
      KeptTable before = *t;
      clear_default(t->columns[size_t(at)]);
      put(before, *t);
      return true;
    }
    throw Bad{"a default lookup of another shape"};
  }

  // Only sp_rename, sp_executesql and the extended-property procedures are handled; any other
  // procedure returns false and is left to the caller.
  bool exec(Reader& r) {
    auto parts = r.name();
    const std::string& procedure = parts.back();
    if (ieq(procedure, "sp_rename")) {
      rename(r);
    } else if (ieq(procedure, "sp_executesql")) {
      const SqlToken& arg = r.next();
      if (arg.kind != SqlToken::NString && arg.kind != SqlToken::String)
        throw Bad{"sp_executesql of a variable"};
      // The inner text is tried in turn as a default lookup, then as one module batch, then as a
      // sequence of DDL statements.
      if (!default_drop(arg.text)) {
        if (auto outcome = run_module_batch(store_, arg.text)) {
          // A refused module is rethrown as a Fail, so this statement reports the module's errors.
          if (outcome->refused()) throw Fail{outcome->errors};
        } else {
          run_statements(arg.text);
        }
      }
    } else if (ieq(procedure, "sp_addextendedproperty") ||
               ieq(procedure, "sp_updateextendedproperty") ||
               ieq(procedure, "sp_dropextendedproperty")) {
      // Comments: nothing the fixture keeps.
      while (!r.done()) r.next();
    } else {
      return false;
    }
    return true;
  }

  // Splits the text at semicolons outside parentheses and runs each piece with a fresh Runner. The
  // token offsets still index into the full text, so expression() slices the right span. A piece
  // that is not DDL is Bad.
  void run_statements(const std::string& text) {
    auto tokens = sql_tokens(text);
    size_t begin = 0;
    int depth = 0;
    for (size_t k = 0; k <= tokens.size(); k++) {
      const bool end = k == tokens.size();
      if (!end && tokens[k].kind == SqlToken::Punct) {
        if (tokens[k].text == "(") depth++;
        if (tokens[k].text == ")") depth--;
      }
      if (!end && !(depth == 0 && tokens[k].kind == SqlToken::Punct && tokens[k].text == ";"))
        continue;
      if (k > begin) {
        std::vector<SqlToken> one(tokens.begin() + long(begin), tokens.begin() + long(k));
        Reader inner(one, text);
        Runner runner(store_, text);
        if (!runner.run(inner)) throw Bad{"a statement run by sp_executesql"};
      }
      begin = k + 1;
    }
  }

  DdlStore& store_;
  std::string_view text_;
};

}  // namespace

// Text that does not tokenize returns nothing, as if it were not DDL. A Fail gives its errors, and
// a Bad becomes 50000 with the reason. Any other std::exception, such as one from parse_type or
// stoll, becomes 50000 with its message and the statement.
std::optional<DdlOutcome> run_ddl(DdlStore& store, std::string_view statement) {
  std::vector<SqlToken> tokens;
  try {
    tokens = sql_tokens(statement);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  Reader r(tokens, statement);
  Runner runner(store, statement);
  DdlOutcome outcome;
  try {
    if (!runner.run(r)) return std::nullopt;
  } catch (const Fail& f) {
    outcome.errors = f.errors;
  } catch (const Bad& b) {
    try {
      unsupported(b.why, statement);
    } catch (const Fail& f) {
      outcome.errors = f.errors;
    }
  } catch (const std::exception& e) {
    outcome.errors = {
        {50000, std::string("tarvex-tds-server: ") + e.what() + ": " + std::string(statement)}};
  }
  return outcome;
}

// The first word of a text, past blanks.
std::string first_word(std::string_view text) {
  // Only ASCII letters make up the word, so "  create view" gives CREATE, and a leading bracket or
  // digit gives an empty word.
  size_t k = 0;
  while (k < text.size() && g_ascii_isspace(text[k])) k++;
  size_t e = k;
  while (e < text.size() && g_ascii_isalpha(text[e])) e++;
  return upper(text.substr(k, e - k));
}

// What a function returns, from its text: "TABLE" (inline), "@t TABLE" (a
// table it fills) or a value. ALTER cannot change it.
std::string function_returns(std::string_view definition) {
  // The token after the first RETURNS decides: TABLE gives "TABLE", a word starting with @ gives
  // "@ TABLE", anything else gives "value", and no RETURNS (or text that does not tokenize) gives
  // "".
  std::vector<SqlToken> tokens;
  try {
    tokens = sql_tokens(definition);
  } catch (const std::invalid_argument&) {
    return "";
  }
  for (size_t k = 0; k + 1 < tokens.size(); k++)
    if (tokens[k].kind == SqlToken::Word && ieq(tokens[k].text, "RETURNS")) {
      const SqlToken& next = tokens[k + 1];
      if (next.kind == SqlToken::Word && ieq(next.text, "TABLE")) return "TABLE";
      if (next.kind == SqlToken::Word && next.text.rfind('@', 0) == 0) return "@ TABLE";
      return "value";
    }
  return "";
}

std::optional<DdlOutcome> run_module_batch(DdlStore& store, std::string_view batch) {
  // The first-word test rejects most batches before they are tokenized.
  const std::string first = first_word(batch);
  if (first != "CREATE" && first != "ALTER") return std::nullopt;
  std::vector<SqlToken> tokens;
  try {
    tokens = sql_tokens(batch);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  Reader r(tokens, batch);
  const bool create = r.take_word("CREATE");
  if (!create && !r.take_word("ALTER")) return std::nullopt;
  if (create && r.take_word("OR")) r.take_word("ALTER");
  std::string kind;
  // Every kind is tried against the same next token; ieq needs equal lengths, so PROC and
  // PROCEDURE never both match.
  for (const char* k : {"VIEW", "PROCEDURE", "PROC", "FUNCTION", "TRIGGER"})
    if (r.take_word(k)) kind = k;
  if (kind.empty()) return std::nullopt;
  if (kind == "PROC") kind = "PROCEDURE";
  DdlOutcome outcome;
  try {
    auto parts = r.name();
    auto [schema, name] = split_name(parts);
    // An unqualified trigger takes its schema from the table named after ON.
    if (kind == "TRIGGER" && parts.size() < 2 && r.take_word("ON"))
      schema = split_name(r.name()).first;
    auto& modules = store.modules();
    auto it = std::find_if(modules.begin(), modules.end(), [&](const KeptModule& m) {
      return ieq(m.schema, schema) && ieq(m.name, name);
    });
    if (create) {
      // CREATE refuses a name already used by a module or a table. The whole batch is stored as
      // the definition, under a new object id.
      if (it != modules.end() || store.kept(schema, name))
        refuse(2714, "There is already an object named '" + name + "' in the database.");
      KeptModule m;
      m.schema = schema;
      m.name = name;
      m.kind = kind;
      m.definition = std::string(batch);
      m.object_id = store.new_object_id();
      modules.push_back(m);
    } else {
      if (it == modules.end()) refuse(208, "Invalid object name '" + schema + "." + name + "'.");
      // ALTER must keep the module's kind, and a function must keep the form of what it returns
      // (value, inline table or filled table).
      if (!ieq(it->kind, kind) ||
          (kind == "FUNCTION" && function_returns(it->definition) != function_returns(batch)))
        refuse(2010, "Cannot perform alter on '" + schema + "." + name +
                         "' because it is an incompatible object type.");
      it->definition = std::string(batch);
    }
  } catch (const Fail& f) {
    outcome.errors = f.errors;
  } catch (const Bad& b) {
    // Any Bad while reading a module becomes 50000 with its reason; no module is stored in that
    // case.
    outcome.errors = {{50000, "tarvex-tds-server: a module it cannot read (" + b.why + ")"}};
  }
  return outcome;
}

bool ddl_names_kept(const DdlStore& store, std::string_view statement) {
  static const char* const verbs[] = {"CREATE", "ALTER", "DROP", "GRANT", "EXEC", "EXECUTE"};
  const std::string verb = first_word(statement);
  // A statement that does not begin with one of these verbs is never DDL on kept objects.
  if (std::none_of(std::begin(verbs), std::end(verbs), [&](const char* v) { return verb == v; }))
    return false;
  std::vector<SqlToken> tokens;
  try {
    tokens = sql_tokens(statement);
  } catch (const std::invalid_argument&) {
    return false;
  }
  if (tokens.empty() || tokens[0].kind != SqlToken::Word) return false;
  auto kept_name = [&](const std::vector<std::string>& parts) {
    if (parts.empty()) return false;
    auto [schema, name] = split_name(parts);
    if (store.kept(schema, name)) return true;
    // modules() has no const overload; here the vector is only read.
    auto& modules = const_cast<DdlStore&>(store).modules();
    return std::any_of(modules.begin(), modules.end(), [&](const KeptModule& m) {
      return ieq(m.schema, schema) && ieq(m.name, name);
    });
  };
  const std::string first = upper(tokens[0].text);
  if (first == "CREATE" || first == "ALTER" || first == "DROP" || first == "GRANT") {
    // Any CREATE TABLE counts, whether or not the name is kept.
    if (first == "CREATE" && tokens.size() > 1 && ieq(tokens[1].text, "TABLE")) return true;
    // Any name the statement gives that is kept.
    for (size_t k = 1; k < tokens.size(); k++) {
      if (tokens[k].kind != SqlToken::Name && tokens[k].kind != SqlToken::Word) continue;
      std::vector<std::string> parts{tokens[k].text};
      size_t j = k + 1;
      while (j + 1 < tokens.size() && tokens[j].kind == SqlToken::Punct && tokens[j].text == "." &&
             (tokens[j + 1].kind == SqlToken::Name || tokens[j + 1].kind == SqlToken::Word)) {
        parts.push_back(tokens[j + 1].text);
        j += 2;
      }
      // A lone unbracketed word is not looked up, so keywords are not taken for names; a dotted
      // name or a bracketed one is. Example: DROP VIEW dbo.v looks up {dbo, v}.
      if ((parts.size() >= 2 || tokens[k].kind == SqlToken::Name) && kept_name(parts)) return true;
      // Skips the parts just read, so the loop's increment lands on the first token after the
      // name.
      k = j - 1;
    }
    return false;
  }
  if (first == "EXEC" || first == "EXECUTE") {
    for (const auto& t : tokens)
      if (t.kind == SqlToken::NString || t.kind == SqlToken::String) {
        // A string argument counts if it names a kept object itself ('dbo.t'), or without its last
        // part ('dbo.t.c' gives dbo.t).
        if (kept_name(parts_of(t.text))) return true;
        auto parts = parts_of(t.text);
        if (parts.size() >= 2 &&
            kept_name(std::vector<std::string>(parts.begin(), parts.end() - 1)))
          return true;
        // A default lookup's table appears in an N-string inside the outer string, so the inner
        // tokens are searched; any other string is checked as a statement of its own, recursively.
        if (t.text.find("sys.default_constraints") != std::string::npos) {
          // The default lookup names its table in a literal of its own.
          try {
            for (const auto& inner : sql_tokens(t.text))
              if (inner.kind == SqlToken::NString && kept_name(parts_of(inner.text))) return true;
          } catch (const std::invalid_argument&) {
          }
        } else if (ddl_names_kept(store, t.text)) {
          return true;
        }
      }
  }
  return false;
}

}  // namespace tarvex::test::tds::detail
