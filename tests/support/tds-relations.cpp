// The kept tables' keys as SQL Server's catalog views show them, and the
// SELECTs over those views evaluated as written: joins, WHERE, the select
// list, UNION ALL and ORDER BY. A query that leaves out a condition gets
// the rows that condition would have kept out.
#include "tests/support/tds-relations-private.h"

#include "tests/support/tds-types.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace tarvex::test::tds::detail {

namespace {

// Anything the evaluator does not read: the batch is not its to answer.
struct NotOurs {};

// A catalog value: NULL, a number or a text.
struct Val {
  // A default Val is NULL. num and txt clear null, and number tells whether n or text holds the
  // value.
  bool null = true;
  bool number = false;
  long long n = 0;
  std::string text;
};

Val num(long long n) {
  Val v;
  v.null = false;
  v.number = true;
  v.n = n;
  return v;
}
Val txt(std::string text) {
  Val v;
  v.null = false;
  v.text = std::move(text);
  return v;
}

// ASCII-only case folding is used for view, alias, column, schema and object names; non-ASCII
// letters must match byte for byte.
bool same(const std::string& a, const std::string& b) {
  return g_ascii_strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Texts compare as the catalog's case-insensitive collation compares them.
int compare(const Val& a, const Val& b) {
  // Returns -1, 0 or 1. Two numbers compare by value.
  if (a.number && b.number) return a.n < b.n ? -1 : a.n > b.n ? 1 : 0;
  auto text_of = [](const Val& v) { return v.number ? std::to_string(v.n) : v.text; };
  // A number against a text that spells one compares as numbers.
  if (a.number != b.number) {
    const Val& t = a.number ? b : a;
    char* end = nullptr;
    const long long n = std::strtoll(t.text.c_str(), &end, 10);
    // Example: num(5) against txt("5") converts the text to 5 and gives 0. Against txt("5a"),
    // strtoll stops at 'a', so the pair falls through to the text comparison of "5" with "5a".
    if (!t.text.empty() && *end == '\0') return a.number ? compare(a, num(n)) : compare(num(n), b);
  }
  // Otherwise both sides are compared as text, with numbers printed in decimal and casefolded as
  // UTF-8, so "Orders" equals "ORDERS".
  gchar* x = g_utf8_casefold(text_of(a).c_str(), -1);
  gchar* y = g_utf8_casefold(text_of(b).c_str(), -1);
  const int r = g_strcmp0(x, y);
  g_free(x);
  g_free(y);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// sys.types' system_type_id of a kept column's type, its name as
// TYPE_NAME gives it, and the scale and precision sys.columns keeps.
struct TypeFacts {
  int id = 0;
  std::string name;
  int scale = 0, precision = 0;
  bool text = false;  // a type with a collation
};

// The name is the one system_type_name gives for the id. For timestamp, or for a type parse_type
// rejects, scale and precision stay 0.
TypeFacts type_facts(const std::string& type) {
  TypeFacts out;
  out.id = system_type_id(type);
  out.name = system_type_name(out.id);
  if (out.name != "timestamp") {
    try {
      const TypeSpec spec = parse_type(type);
      out.scale = spec.scale;
      out.precision = spec.precision;
    } catch (const std::invalid_argument&) {
    }
  }
  // Only these six types set text, and only they get a collation_name in sys.columns; every other
  // type gets NULL there.
  for (const char* t : {"char", "varchar", "text", "nchar", "nvarchar", "ntext"})
    out.text = out.text || out.name == t;
  return out;
}

// Each row holds one Val per entry of columns, in the same order. column() matches names
// case-insensitively and returns -1 when the view lacks one.
struct View {
  std::vector<std::pair<std::string, std::string>> columns;  // name, result type
  std::vector<std::vector<Val>> rows;
  int column(const std::string& name) const {
    for (size_t c = 0; c < columns.size(); c++)
      if (same(columns[c].first, name)) return int(c);
    return -1;
  }
};

// The catalog of the kept tables: object ids in declaration order, then
// the foreign keys'; columns numbered from 1; the primary key is index 1,
// unique keys and indexes follow in their order.
struct Catalog {
  struct Object {
    std::string schema, name;
  };
  // Holds the object ids that OBJECT_NAME, OBJECT_SCHEMA_NAME and OBJECT_ID resolve: tables from
  // 1000 upward, then foreign keys. Views are keyed by the lower-case "sys.x" names given in the
  // constructor.
  std::map<int, Object> objects;
  std::map<std::string, View> views;
  // Schema ids: dbo is 1, the others follow from 5 in order of first use.
  std::map<int, std::string> schemas = {{1, "dbo"}};

  // Finds a schema or assigns it a new id. Example: starting from {1 dbo}, "sales" gets max(5, 2)
  // = 5 and then "hr" gets 6. Ids therefore depend on the order in which tables are read.
  int schema_id(const std::string& name) {
    for (const auto& [id, s] : schemas)
      if (same(s, name)) return id;
    const int id = std::max(5, schemas.rbegin()->first + 1);
    schemas[id] = name;
    return id;
  }

  // Searches tables and foreign keys alike, in id order, and returns the first object whose schema
  // and name match.
  std::optional<int> id_of(const std::string& schema, const std::string& name) const {
    for (const auto& [id, o] : objects)
      if (same(o.schema, schema) && same(o.name, name)) return id;
    return std::nullopt;
  }

  // All table ids are assigned before any row is built, so history tables and referenced tables
  // resolve whatever their declaration order. Foreign keys are handled after every table, so their
  // ids come after all the table ids.
  explicit Catalog(const std::vector<KeptTable>& tables) {
    View& fks = views["sys.foreign_keys"];
    fks.columns = {{"object_id", "int"},
                   {"name", "sysname"},
                   {"parent_object_id", "int"},
                   {"referenced_object_id", "int"},
                   {"delete_referential_action", "tinyint"},
                   {"update_referential_action", "tinyint"},
                   {"is_disabled", "bit"},
                   {"is_not_trusted", "bit"}};
    View& fkcs = views["sys.foreign_key_columns"];
    fkcs.columns = {{"constraint_object_id", "int"}, {"constraint_column_id", "int"},
                    {"parent_object_id", "int"},     {"parent_column_id", "int"},
                    {"referenced_object_id", "int"}, {"referenced_column_id", "int"}};
    View& columns = views["sys.columns"];
    columns.columns = {{"object_id", "int"},
                       {"column_id", "int"},
                       {"name", "sysname"},
                       {"is_nullable", "bit"},
                       {"is_identity", "bit"},
                       {"is_computed", "bit"},
                       {"system_type_id", "tinyint"},
                       {"scale", "tinyint"},
                       {"precision", "tinyint"},
                       {"collation_name", "sysname"},
                       {"generated_always_type", "tinyint"},
                       {"is_sparse", "bit"},
                       {"is_column_set", "bit"}};
    // temporal_type: 2 a system-versioned table, 1 its history, else 0.
    View& systables = views["sys.tables"];
    systables.columns = {{"object_id", "int"},
                         {"name", "sysname"},
                         {"schema_id", "int"},
                         {"temporal_type", "tinyint"},
                         {"history_table_id", "int"}};
    View& indexes = views["sys.indexes"];
    indexes.columns = {{"object_id", "int"},      {"name", "sysname"},
                       {"index_id", "int"},       {"is_unique", "bit"},
                       {"is_primary_key", "bit"}, {"is_unique_constraint", "bit"},
                       {"has_filter", "bit"},     {"filter_definition", "nvarchar(max)"},
                       {"is_disabled", "bit"},    {"is_hypothetical", "bit"}};
    View& index_columns = views["sys.index_columns"];
    index_columns.columns = {{"object_id", "int"},       {"index_id", "int"},
                             {"index_column_id", "int"}, {"column_id", "int"},
                             {"key_ordinal", "tinyint"}, {"is_included_column", "bit"}};

    int next = 1000;
    // Example: three kept tables get 1000, 1001 and 1002, and the first foreign key written then
    // gets 1003.
    for (const KeptTable& t : tables) objects[next++] = {t.schema, t.name};
    // Gives the 1-based position of a named column, or a NULL Val when the table has no such
    // column.
    auto column_id = [](const KeptTable& t, const std::string& name) {
      for (size_t c = 0; c < t.columns.size(); c++)
        if (same(t.columns[c].name, name)) return num(static_cast<long long>(c) + 1);
      return Val();
    };
    for (const KeptTable& t : tables) {
      // Every table was registered above; if two tables share a name, id_of gives the first one's
      // id.
      const int id = *id_of(t.schema, t.name);
      // NULL when the named history table is not kept.
      const auto history =
          t.history_table.empty() ? std::nullopt : id_of(t.history_schema, t.history_table);
      bool is_history = false;
      for (const KeptTable& other : tables)
        is_history =
            is_history || (!other.history_table.empty() && same(other.history_schema, t.schema) &&
                           same(other.history_table, t.name));
      // temporal_type is 2 for a table whose history table is kept, otherwise 1 when another table
      // names it as history, otherwise 0.
      systables.rows.push_back({num(id), txt(t.name), num(schema_id(t.schema)),
                                num(history      ? 2
                                    : is_history ? 1
                                                 : 0),
                                history ? num(*history) : Val()});
      for (size_t c = 0; c < t.columns.size(); c++) {
        const KeptColumn& k = t.columns[c];
        const TypeFacts type = type_facts(k.type);
        // column_id is the 1-based position in the kept table. generated_always_type is 1 for a
        // RowStart period column, 2 for RowEnd, otherwise 0.
        columns.rows.push_back({num(id), num(static_cast<long long>(c) + 1), txt(k.name),
                                num(k.nullable), num(k.identity), num(!k.computed.empty()),
                                num(type.id), num(type.scale), num(type.precision),
                                type.text ? txt(k.collation) : Val(),
                                num(k.period == KeptColumn::Period::RowStart ? 1
                                    : k.period == KeptColumn::Period::RowEnd ? 2
                                                                             : 0),
                                num(k.sparse), num(k.column_set)});
      }
      // Index rows: name, unique, primary, constraint, filter, disabled,
      // hypothetical, columns.
      int index_id = 1;
      // index_id restarts at 1 for each table and follows the call order below, so a primary key
      // gets 1; without one, the first unique gets 1. Each key column's index_column_id and
      // key_ordinal are both its position in keys, and none is an included column.
      auto add_index = [&](const std::string& name, bool unique, bool primary, bool constraint,
                           const std::string& filter, bool disabled, bool hypothetical,
                           const std::vector<std::string>& keys) {
        const int at = index_id++;
        indexes.rows.push_back({num(id), txt(name), num(at), num(unique), num(primary),
                                num(constraint), num(!filter.empty()),
                                filter.empty() ? Val() : txt(filter), num(disabled),
                                num(hypothetical)});
        for (size_t k = 0; k < keys.size(); k++)
          index_columns.rows.push_back({num(id), num(at), num(static_cast<long long>(k) + 1),
                                        column_id(t, keys[k]), num(static_cast<long long>(k) + 1),
                                        num(0)});
      };
      if (!t.key.empty())
        add_index(t.key_name.empty() ? "PK_" + t.name : t.key_name, true, true, false, "", false,
                  false, t.key);
      for (const KeptUnique& u : t.uniques)
        add_index(u.name, true, false, !u.index, u.filter, u.disabled, u.hypothetical, u.columns);
      for (const KeptIndex& i : t.indexes)
        add_index(i.name, false, false, false, "", false, false, i.columns);
    }
    // Maps the action to its referential-action code: Cascade 1, SetNull 2, SetDefault 3, anything
    // else 0.
    auto code = [](KeptAction a) {
      return num(a == KeptAction::Cascade      ? 1
                 : a == KeptAction::SetNull    ? 2
                 : a == KeptAction::SetDefault ? 3
                                               : 0);
    };
    for (const KeptTable& t : tables)
      for (const KeptForeignKey& fk : t.foreign_keys) {
        const auto referenced = id_of(fk.referenced_schema, fk.referenced_table);
        // A key whose referenced table is not found is left out and uses no object id.
        if (!referenced) continue;
        const KeptTable* parent = nullptr;
        for (const KeptTable& r : tables)
          if (same(r.schema, fk.referenced_schema) && same(r.name, fk.referenced_table))
            parent = &r;
        const int id = next++;
        objects[id] = {t.schema, fk.name};
        const int table = *id_of(t.schema, t.name);
        fks.rows.push_back({num(id), txt(fk.name), num(table), num(*referenced), code(fk.on_delete),
                            code(fk.on_update), num(0), num(0)});
        // Pairs columns only up to the shorter of the two lists; constraint_column_id counts from
        // 1.
        for (size_t c = 0; c < fk.columns.size() && c < fk.referenced_columns.size(); c++)
          fkcs.rows.push_back({num(id), num(static_cast<long long>(c) + 1), num(table),
                               column_id(t, fk.columns[c]), num(*referenced),
                               column_id(*parent, fk.referenced_columns[c])});
      }
  }
};

// ---- the query

struct Select;

// kind picks which fields hold meaning. type is set from a literal's length, from CAST, from the
// view column's type, or "sysname" for name calls.
struct Expr {
  enum Kind { Constant, Column, Call, Subquery } kind = Constant;
  Val value;  // Constant
  // Column: the source and its column; a subquery's sources come first,
  // then the sources of the query around it.
  size_t source = 0;
  // -1 until expression() resolves the column; resolve failures reject the batch.
  int column = -1;
  std::string function;  // Call: OBJECT_NAME, OBJECT_SCHEMA_NAME, SCHEMA_NAME, TYPE_NAME
  std::shared_ptr<Expr> argument;
  std::shared_ptr<Select> query;  // Subquery: its first column of its first row
  std::string type;               // the result column's type
};

// SQL three-valued logic: NULL operands give Unknown, and only True keeps a row in a join or a
// WHERE.
enum class Truth { False, True, Unknown };

// And and Or use parts; Not uses parts.front(). Compare uses op with right.front(); In uses every
// entry of right.
struct Cond {
  enum Kind { And, Or, Not, Compare, In, IsNull } kind = Compare;
  std::vector<std::shared_ptr<Cond>> parts;
  std::string op;
  Expr left;
  std::vector<Expr> right;
  bool negated = false;  // IS NOT NULL, NOT IN
};

struct Select {
  // Sources are kept in FROM then JOIN order, and the positions in a Bound row follow this order.
  std::vector<std::pair<std::string, const View*>> sources;  // alias, view
  const Select* outer = nullptr;                             // a subquery's query, while it is read
  // joins[j - 1] is the ON condition for sources[j].
  std::vector<std::shared_ptr<Cond>> joins;                  // per source after the first
  std::shared_ptr<Cond> where;
  std::vector<std::pair<std::string, Expr>> items;  // output name, value
};

// Recursive-descent reader over the batch's tokens, with k_ as the cursor. Any token outside its
// grammar throws NotOurs, and the batch is declined. sources_ is the Select whose sources column
// names resolve against.
class Reader {
 public:
  Reader(std::vector<SqlToken> tokens, const Catalog& catalog)
      : t_(std::move(tokens)), catalog_(catalog) {}

  // Set once an OBJECT_ID argument names a kept object; answer_key_catalog answers only then.
  bool names_kept() const { return names_kept_; }

  // SELECT ... [UNION ALL SELECT ...]... [ORDER BY ...] [;]
  std::vector<Select> query() {
    std::vector<Select> out;
    out.push_back(select());
    while (take("UNION")) {
      // UNION without ALL fails here, and the whole batch is declined.
      word("ALL");
      out.push_back(select());
    }
    if (take("ORDER")) {
      word("BY");
      do {
        Order o;
        if (peek_kind(SqlToken::Number)) {
          // A number is a 1-based position in the select list.
          o.position = std::atoi(t_[k_++].text.c_str());
        } else {
          // fk.name: the select list's column of that name.
          o.name = name();
          // For "a.b.c" the qualifier ends as "b" and the name as "c".
          while (punct(".")) {
            o.qualifier = o.name;
            o.name = name();
          }
        }
        if (take("DESC"))
          o.descending = true;
        else
          take("ASC");
        order.push_back(o);
      } while (punct(","));
    }
    punct(";");
    // Anything left over, such as a second statement, declines the batch.
    if (k_ != t_.size()) throw NotOurs{};
    return out;
  }

  // position > 0 means ORDER BY by number; otherwise name, plus an optional qualifier, picks the
  // column.
  struct Order {
    std::string qualifier, name;
    int position = 0;
    bool descending = false;
  };
  std::vector<Order> order;

 private:
  bool peek_kind(SqlToken::Kind kind) const { return k_ < t_.size() && t_[k_].kind == kind; }
  bool is(const char* w, size_t at) const {
    return at < t_.size() && t_[at].kind == SqlToken::Word &&
           g_ascii_strcasecmp(t_[at].text.c_str(), w) == 0;
  }
  bool take(const char* w) {
    if (!is(w, k_)) return false;
    k_++;
    return true;
  }
  void word(const char* w) {
    if (!take(w)) throw NotOurs{};
  }
  bool punct(const char* p) {
    if (k_ < t_.size() && t_[k_].kind == SqlToken::Punct && t_[k_].text == p) {
      k_++;
      return true;
    }
    return false;
  }
  void expect(const char* p) {
    if (!punct(p)) throw NotOurs{};
  }
  std::string name() {
    if (!peek_kind(SqlToken::Word) && !peek_kind(SqlToken::Name)) throw NotOurs{};
    return t_[k_++].text;
  }
  // Words that end a select item or a source rather than naming its alias. In "sys.indexes WHERE",
  // WHERE is therefore not taken as an alias.
  bool keyword_at(size_t at) const {
    for (const char* w : {"FROM", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "ON", "WHERE",
                          "UNION", "ORDER", "AND", "OR", "AS"})
      if (is(w, at)) return true;
    return false;
  }

  // Reads in two passes. It first skips the select list by parenthesis depth to find its FROM,
  // then reads FROM, JOINs and WHERE so the sources exist, then rewinds to read the list and
  // finally jumps back to the end. Example: in "SELECT (SELECT x FROM a) FROM b" the inner FROM
  // sits at depth 1 and is skipped.
  Select select(const Select* outer = nullptr) {
    word("SELECT");
    Select s;
    s.outer = outer;
    // The select list is read once the sources are known.
    const size_t list = k_;
    int depth = 0;
    while (k_ < t_.size() && !(depth == 0 && is("FROM", k_))) {
      if (t_[k_].kind == SqlToken::Punct && t_[k_].text == "(") depth++;
      if (t_[k_].kind == SqlToken::Punct && t_[k_].text == ")") depth--;
      k_++;
    }
    word("FROM");
    source(s);
    // Only JOIN and INNER JOIN are read. LEFT, CROSS and the like are left unread and end up
    // rejected at the end of query().
    while (take("JOIN") || (take("INNER") && (word("JOIN"), true))) {
      source(s);
      word("ON");
      // Set before each ON, so a join condition sees only the sources read so far.
      sources_ = &s;
      s.joins.push_back(condition());
    }
    sources_ = &s;
    if (take("WHERE")) s.where = condition();
    // Remembers where the WHERE ends, because reading the list rewinds the cursor.
    const size_t end = k_;
    k_ = list;
    do {
      Expr e = expression();
      std::string as;
      if (take("AS"))
        as = name();
      else if ((peek_kind(SqlToken::Word) && !keyword_at(k_)) || peek_kind(SqlToken::Name))
        as = name();
      // An unnamed column item takes the view's column name, e.g. fk.name becomes "name". Other
      // unnamed items keep an empty name.
      if (as.empty() && e.kind == Expr::Column)
        as = s.sources[e.source].second->columns[size_t(e.column)].first;
      s.items.push_back({as, e});
    } while (punct(","));
    // The list must end exactly at the FROM found in the first pass.
    if (!is("FROM", k_)) throw NotOurs{};
    k_ = end;
    // outer points at the enclosing Select only while it is being read. During evaluation the
    // enclosing row arrives through Bound instead.
    s.outer = nullptr;
    return s;
  }

  // Joins a dotted name and matches it case-insensitively against the catalog views. The default
  // alias drops the "sys." prefix, so sys.foreign_keys is aliased foreign_keys.
  void source(Select& s) {
    std::string view = name();
    while (punct(".")) view += "." + name();
    auto it = catalog_.views.end();
    for (auto v = catalog_.views.begin(); v != catalog_.views.end(); ++v)
      if (same(v->first, view)) it = v;
    if (it == catalog_.views.end()) throw NotOurs{};
    std::string alias = it->first.substr(4);
    if (take("AS"))
      alias = name();
    else if ((peek_kind(SqlToken::Word) && !keyword_at(k_)) || peek_kind(SqlToken::Name))
      alias = name();
    s.sources.push_back({alias, &it->second});
  }

  // OR binds more loosely than AND: "a AND b OR c" reads as Or[And[a, b], c].
  std::shared_ptr<Cond> condition() {
    auto left = conjunction();
    if (!is("OR", k_)) return left;
    auto any = std::make_shared<Cond>();
    any->kind = Cond::Or;
    any->parts.push_back(left);
    while (take("OR")) any->parts.push_back(conjunction());
    return any;
  }
  std::shared_ptr<Cond> conjunction() {
    auto left = negation();
    if (!is("AND", k_)) return left;
    auto all = std::make_shared<Cond>();
    all->kind = Cond::And;
    all->parts.push_back(left);
    while (take("AND")) all->parts.push_back(negation());
    return all;
  }
  std::shared_ptr<Cond> negation() {
    if (take("NOT")) {
      auto c = std::make_shared<Cond>();
      c->kind = Cond::Not;
      c->parts.push_back(negation());
      return c;
    }
    if (punct("(")) {
      auto inner = condition();
      expect(")");
      return inner;
    }
    auto c = std::make_shared<Cond>();
    c->left = expression();
    if (take("IS")) {
      c->kind = Cond::IsNull;
      c->negated = take("NOT");
      word("NULL");
      return c;
    }
    // NOT in this position only serves NOT IN; "x NOT = y" is rejected below.
    c->negated = take("NOT");
    if (take("IN")) {
      c->kind = Cond::In;
      expect("(");
      do c->right.push_back(expression());
      while (punct(","));
      expect(")");
      return c;
    }
    // The operator must be a single punctuation token from this list.
    if (c->negated || k_ >= t_.size() || t_[k_].kind != SqlToken::Punct) throw NotOurs{};
    c->op = t_[k_++].text;
    if (c->op != "=" && c->op != "<>" && c->op != "!=" && c->op != "<" && c->op != ">" &&
        c->op != "<=" && c->op != ">=")
      throw NotOurs{};
    c->right.push_back(expression());
    return c;
  }

  Expr expression() {
    if (k_ >= t_.size()) throw NotOurs{};
    const SqlToken& t = t_[k_];
    Expr e;
    if (t.kind == SqlToken::NString || t.kind == SqlToken::String) {
      k_++;
      e.value = txt(t.text);
      // The literal's type gets its length in characters, with a minimum of 1; N'dbo.Orders'
      // becomes nvarchar(10).
      e.type = std::string(t.kind == SqlToken::NString ? "nvarchar(" : "varchar(") +
               std::to_string(std::max<size_t>(1, g_utf8_strlen(t.text.c_str(), -1))) + ")";
      return e;
    }
    if (t.kind == SqlToken::Number) {
      k_++;
      // Only plain integers are read; "1.5" declines the batch.
      if (t.text.find_first_not_of("0123456789") != std::string::npos) throw NotOurs{};
      e.value = num(std::atoll(t.text.c_str()));
      e.type = "int";
      return e;
    }
    // A minus directly before a number negates it; "-3" becomes int -3.
    if (t.kind == SqlToken::Punct && t.text == "-" && k_ + 1 < t_.size() &&
        t_[k_ + 1].kind == SqlToken::Number) {
      k_++;
      e = expression();
      e.value.n = -e.value.n;
      return e;
    }
    // A default Val is NULL; "int" is given as its type.
    if (take("NULL")) {
      e.type = "int";
      return e;
    }
    // (SELECT ...): a subquery, which may name the sources around it.
    if (t.kind == SqlToken::Punct && t.text == "(" && is("SELECT", k_ + 1)) {
      k_++;
      // The current sources become the subquery's outer ones, so its columns can reach them.
      // sources_ is restored afterwards because select() overwrites it.
      const Select* around = sources_;
      auto query = std::make_shared<Select>(select(around));
      sources_ = around;
      expect(")");
      if (query->items.empty()) throw NotOurs{};
      e.kind = Expr::Subquery;
      e.type = query->items.front().second.type;
      e.query = std::move(query);
      return e;
    }
    // CAST changes only the reported type, not the value. The type is lower-cased and its
    // parenthesised tokens are joined without spaces, so CAST(x AS NVARCHAR(128)) reports
    // "nvarchar(128)".
    if (is("CAST", k_) && k_ + 1 < t_.size() && t_[k_ + 1].text == "(") {
      k_ += 2;
      e = expression();
      word("AS");
      std::string type = name();
      if (punct("(")) {
        type += "(";
        while (!punct(")")) {
          if (k_ >= t_.size()) throw NotOurs{};
          type += t_[k_++].text;
        }
        type += ")";
      }
      expect(")");
      for (char& c : type) c = g_ascii_tolower(c);
      e.type = type;
      return e;
    }
    const std::string first = name();
    if (punct("(")) {
      std::string fn = first;
      for (char& c : fn) c = g_ascii_toupper(c);
      Expr argument = expression();
      expect(")");
      // OBJECT_ID is resolved while reading, to a constant, and its argument must be a string
      // literal. An unknown name gives NULL.
      if (fn == "OBJECT_ID") {
        if (argument.kind != Expr::Constant || argument.value.null || argument.value.number)
          throw NotOurs{};
        e.value = object_id(argument.value.text);
        e.type = "int";
        return e;
      }
      // The other four functions stay calls and are evaluated for each row.
      if (fn != "OBJECT_NAME" && fn != "OBJECT_SCHEMA_NAME" && fn != "SCHEMA_NAME" &&
          fn != "TYPE_NAME")
        throw NotOurs{};
      e.kind = Expr::Call;
      e.function = fn;
      e.argument = std::make_shared<Expr>(std::move(argument));
      e.type = "sysname";
      return e;
    }
    // A column: alias.column, or a column only one source has; in a
    // subquery, of its own sources before those around it.
    if (!sources_) throw NotOurs{};
    e.kind = Expr::Column;
    const bool qualified = punct(".");
    const std::string column = qualified ? name() : first;
    size_t offset = 0;
    // Walks from the innermost Select outward and stops at the first level where the name
    // resolves. offset makes source an index into a Bound row that holds inner sources first, then
    // outer ones. Two sources of one level both having the column is ambiguous: unqualified "name"
    // over sys.foreign_keys and sys.columns declines the batch.
    for (const Select* s = sources_; s && e.column < 0; s = s->outer) {
      for (size_t k = 0; k < s->sources.size(); k++) {
        if (qualified && !same(s->sources[k].first, first)) continue;
        const int c = s->sources[k].second->column(column);
        if (c < 0) continue;
        if (e.column >= 0) throw NotOurs{};
        e.source = offset + k;
        e.column = c;
        e.type = s->sources[k].second->columns[size_t(c)].second;
      }
      offset += s->sources.size();
    }
    if (e.column < 0) throw NotOurs{};
    return e;
  }

  // OBJECT_ID(N'[schema].[name]'): one to three parts, dbo by default.
  Val object_id(const std::string& text) {
    std::vector<std::string> parts;
    try {
      const auto tokens = sql_tokens(text);
      for (size_t k = 0; k < tokens.size(); k++) {
        if (k % 2 == 1) {
          if (tokens[k].kind != SqlToken::Punct || tokens[k].text != ".") return Val();
          continue;
        }
        if (tokens[k].kind != SqlToken::Word && tokens[k].kind != SqlToken::Name) return Val();
        parts.push_back(tokens[k].text);
      }
    } catch (const std::invalid_argument&) {
      return Val();
    }
    if (parts.empty() || parts.size() > 3) return Val();
    const std::string schema = parts.size() >= 2 ? parts[parts.size() - 2] : "dbo";
    const auto id = catalog_.id_of(schema, parts.back());
    if (!id) return Val();
    // objects also holds foreign keys, so a key's name counts as a kept name here too.
    names_kept_ = true;
    return num(*id);
  }

  std::vector<SqlToken> t_;
  size_t k_ = 0;
  const Catalog& catalog_;
  const Select* sources_ = nullptr;
  bool names_kept_ = false;
};

// ---- evaluation

using Bound = std::vector<const std::vector<Val>*>;  // a row of each source

std::vector<std::vector<Val>> rows_of(const Select& s, const Catalog& catalog,
                                      const Bound& around = {});

// Calls take a non-NULL number or give NULL. SCHEMA_NAME reads schemas, TYPE_NAME reads
// system_type_name (an empty name gives NULL), and the object functions read objects.
Val value(const Expr& e, const Bound& row, const Catalog& catalog) {
  switch (e.kind) {
    case Expr::Constant:
      return e.value;
    case Expr::Column:
      // A column index beyond the row declines the batch rather than reading past it.
      if (e.source >= row.size()) throw NotOurs{};
      return (*row[e.source])[size_t(e.column)];
    case Expr::Call: {
      const Val id = value(*e.argument, row, catalog);
      if (id.null || !id.number) return Val();
      if (e.function == "SCHEMA_NAME") {
        auto it = catalog.schemas.find(int(id.n));
        return it == catalog.schemas.end() ? Val() : txt(it->second);
      }
      if (e.function == "TYPE_NAME") {
        const std::string name = system_type_name(int(id.n));
        return name.empty() ? Val() : txt(name);
      }
      auto it = catalog.objects.find(int(id.n));
      if (it == catalog.objects.end()) return Val();
      return txt(e.function == "OBJECT_NAME" ? it->second.name : it->second.schema);
    }
    case Expr::Subquery: {
      // Runs the subquery for this row and takes the first cell of its first row; no rows gives
      // NULL, and extra rows are ignored.
      const auto rows = rows_of(*e.query, catalog, row);
      return rows.empty() ? Val() : rows.front().front();
    }
  }
  return Val();
}

// And returns False as soon as any part is False, else Unknown if any part was; Or mirrors this
// with True. Not leaves Unknown as it is.
Truth holds(const Cond& c, const Bound& row, const Catalog& catalog) {
  switch (c.kind) {
    case Cond::And: {
      Truth out = Truth::True;
      for (const auto& p : c.parts) {
        const Truth t = holds(*p, row, catalog);
        if (t == Truth::False) return Truth::False;
        if (t == Truth::Unknown) out = Truth::Unknown;
      }
      return out;
    }
    case Cond::Or: {
      Truth out = Truth::False;
      for (const auto& p : c.parts) {
        const Truth t = holds(*p, row, catalog);
        if (t == Truth::True) return Truth::True;
        if (t == Truth::Unknown) out = Truth::Unknown;
      }
      return out;
    }
    case Cond::Not: {
      const Truth t = holds(*c.parts.front(), row, catalog);
      return t == Truth::Unknown ? t : t == Truth::True ? Truth::False : Truth::True;
    }
    case Cond::IsNull: {
      const bool null = value(c.left, row, catalog).null;
      // IS NULL is never Unknown.
      return null != c.negated ? Truth::True : Truth::False;
    }
    case Cond::In: {
      const Val left = value(c.left, row, catalog);
      // Example: 2 IN (1, NULL) is Unknown, and so is 2 NOT IN (1, NULL), so a WHERE drops the row
      // either way.
      if (left.null) return Truth::Unknown;
      Truth out = Truth::False;
      for (const Expr& e : c.right) {
        const Val right = value(e, row, catalog);
        if (right.null)
          out = Truth::Unknown;
        else if (compare(left, right) == 0)
          return c.negated ? Truth::False : Truth::True;
      }
      if (out == Truth::Unknown) return out;
      return c.negated ? Truth::True : Truth::False;
    }
    case Cond::Compare: {
      const Val left = value(c.left, row, catalog), right = value(c.right.front(), row, catalog);
      if (left.null || right.null) return Truth::Unknown;
      const int r = compare(left, right);
      // "<>" and "!=" both fall through to r != 0.
      const bool t = c.op == "="    ? r == 0
                     : c.op == "<"  ? r < 0
                     : c.op == ">"  ? r > 0
                     : c.op == "<=" ? r <= 0
                     : c.op == ">=" ? r >= 0
                                    : r != 0;
      return t ? Truth::True : Truth::False;
    }
  }
  return Truth::Unknown;
}

// The rows of one SELECT: every combination of its sources' rows that its
// join conditions and WHERE hold for, as its select list gives them; a
// subquery's with the row `around` it.
std::vector<std::vector<Val>> rows_of(const Select& s, const Catalog& catalog,
                                      const Bound& around) {
  // A nested-loop inner join: each pairing is kept only where its ON is True. An empty first
  // source gives no rows.
  std::vector<Bound> rows;
  for (const auto& row : s.sources.front().second->rows) rows.push_back({&row});
  for (size_t j = 1; j < s.sources.size(); j++) {
    std::vector<Bound> joined;
    for (const Bound& left : rows)
      for (const auto& right : s.sources[j].second->rows) {
        Bound b = left;
        b.push_back(&right);
        if (holds(*s.joins[j - 1], b, catalog) == Truth::True) joined.push_back(std::move(b));
      }
    rows = std::move(joined);
  }
  std::vector<std::vector<Val>> out;
  for (Bound row : rows) {
    // The row around is appended after the join, so join conditions cannot reach outer columns; a
    // Column naming one triggers the size check in value() and declines the batch.
    row.insert(row.end(), around.begin(), around.end());
    if (s.where && holds(*s.where, row, catalog) != Truth::True) continue;
    std::vector<Val> cells;
    for (const auto& item : s.items) cells.push_back(value(item.second, row, catalog));
    out.push_back(std::move(cells));
  }
  return out;
}

}  // namespace

// Each call builds a fresh Catalog from store.kept_all(). The batch is tokenised, read, and
// required to name a kept object; it is then evaluated per SELECT, sorted, and turned into one
// result set. Any step that fails returns nullopt.
std::optional<std::vector<Item>> answer_key_catalog(const DdlStore& store, std::string_view batch) {
  // Cheap look first: most batches name no catalog view at all.
  const std::string text(batch);
  // Batches naming "sys." in neither of these two spellings are declined before tokenising.
  if (text.find("sys.") == std::string::npos && text.find("SYS.") == std::string::npos)
    return std::nullopt;
  std::vector<SqlToken> tokens;
  try {
    tokens = sql_tokens(batch);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  if (tokens.empty() || tokens.front().kind != SqlToken::Word ||
      g_ascii_strcasecmp(tokens.front().text.c_str(), "SELECT") != 0)
    return std::nullopt;
  const Catalog catalog(store.kept_all());
  Reader reader(std::move(tokens), catalog);
  std::vector<Select> selects;
  try {
    selects = reader.query();
  } catch (const NotOurs&) {
    return std::nullopt;
  }
  // A catalog query that names no kept object is not answered here.
  if (!reader.names_kept()) return std::nullopt;
  const size_t width = selects.front().items.size();
  // Every UNION ALL branch must have the first branch's width.
  for (const Select& s : selects)
    if (s.items.size() != width) return std::nullopt;
  // ORDER BY a column of a lone SELECT's sources that its list leaves out:
  // read as a column past the list's, which the reply leaves out again.
  for (const auto& o : reader.order) {
    // Example: "SELECT fk.name FROM sys.foreign_keys fk ORDER BY fk.object_id" adds a hidden item
    // object_id past width. It sorts the rows but is not sent, because only width columns are
    // output.
    bool listed = o.position > 0;
    for (size_t c = 0; c < width && !listed; c++)
      listed = same(selects.front().items[c].first, o.name);
    if (listed) continue;
    if (selects.size() != 1) return std::nullopt;
    Select& s = selects.front();
    Expr e;
    e.kind = Expr::Column;
    // The first source, or the first whose alias matches the qualifier, with that column is used.
    for (size_t k = 0; k < s.sources.size() && e.column < 0; k++)
      if (o.qualifier.empty() || same(s.sources[k].first, o.qualifier)) {
        e.source = k;
        e.column = s.sources[k].second->column(o.name);
      }
    if (e.column < 0) return std::nullopt;
    s.items.push_back({o.name, e});
  }

  std::vector<std::vector<Val>> rows;
  try {
    for (const Select& s : selects)
      for (auto& row : rows_of(s, catalog)) rows.push_back(std::move(row));
  } catch (const NotOurs&) {
    return std::nullopt;
  }
  // ORDER BY the first SELECT's names (or positions); NULLs first.
  std::vector<std::pair<size_t, bool>> keys;
  for (const auto& o : reader.order) {
    const size_t all = selects.front().items.size();
    size_t at = all;
    // A position p means index p - 1, and it must lie within the visible width. Names are also
    // matched against hidden items.
    if (o.position > 0) at = size_t(o.position - 1);
    for (size_t c = 0; c < all && o.position == 0 && at == all; c++)
      if (same(selects.front().items[c].first, o.name)) at = c;
    if (at >= all || (o.position > 0 && at >= width)) return std::nullopt;
    keys.push_back({at, o.descending});
  }
  // A stable sort keeps UNION order among equal keys. NULLs sort first when ascending and, once r
  // is negated, last when descending.
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    for (const auto& [at, descending] : keys) {
      int r = a[at].null && b[at].null ? 0
              : a[at].null             ? -1
              : b[at].null             ? 1
                                       : compare(a[at], b[at]);
      if (descending) r = -r;
      if (r) return r < 0;
    }
    return false;
  });

  std::vector<Column> columns;
  for (size_t c = 0; c < width; c++) {
    const auto& [name, e] = selects.front().items[c];
    // Names and types come from the first SELECT's items only.
    columns.push_back({name, e.type, true});
  }
  std::vector<Row> cells;
  for (const auto& row : rows) {
    Row out;
    for (size_t c = 0; c < width; c++) {
      const Val& v = row[c];
      // Numbers are sent as decimal text, and NULL as an empty Cell.
      out.push_back(v.null ? Cell() : Cell(v.number ? std::to_string(v.n) : v.text));
    }
    cells.push_back(std::move(out));
  }
  Reply reply;
  reply.result(columns).rows(cells).end_result();
  return reply.items();
}

}  // namespace tarvex::test::tds::detail
