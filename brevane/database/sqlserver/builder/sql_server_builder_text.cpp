// Text, model and batch helpers shared by the SQL Server builder's files.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"
#include "brevane/sql/sql-text-private.h"
#include "brevane/sql/tsql-scanner-private.h"

namespace tarvex::dialect {

// ------------------------------------------------------------ texts

bool iequals(std::string_view a, std::string_view b) {
  // Compares by upper-casing both sides, so the lengths must match exactly: " desc" equals "
  // DESC", but "desc" does not.
  return ascii_upper(a) == ascii_upper(b);
}

// One entry of a column list: the name bracketed, its direction kept or
// dropped.
static std::string bracket_entry(std::string_view raw, bool keep_direction) {
  // Peels at most one trailing " ASC" or " DESC" and brackets the rest. For example, "name desc"
  // gives "[name] desc" when the direction is kept and "[name]" when it is not. A lone "DESC" is
  // at most as long as " DESC", so it is kept and bracketed as a name.
  std::string entry = trim(raw);
  std::string direction;
  for (const char* word : {" ASC", " DESC"}) {
    const size_t n = std::strlen(word);
    if (entry.size() > n && iequals(std::string_view(entry).substr(entry.size() - n), word)) {
      direction = word;
      entry = trim(std::string_view(entry).substr(0, entry.size() - n));
      break;
    }
  }
  // A name already in one pair of brackets is used as it is, so it is not bracketed twice.
  std::string out = sql::is_one_bracketed(entry) ? entry : sql::bracketed(entry);
  if (keep_direction) out += direction;
  return out;
}

// Blank entries are skipped. "a,,b" gives "[a], [b]", and a list of only blanks gives an empty
// string.
std::string bracket_entries(const std::vector<std::string>& entries, bool keep_direction) {
  std::string out;
  for (const auto& e : entries) {
    if (trim(e).empty()) continue;
    if (!out.empty()) out += ", ";
    out += bracket_entry(e, keep_direction);
  }
  return out;
}

// Splits on every comma and keeps the trailing piece even when it is empty; bracket_entries then
// drops the blank ones. For example, "a, b DESC" with directions kept gives "[a], [b] DESC".
std::string bracket_list(std::string_view list, bool keep_direction) {
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    size_t at = list.find(',', start);
    entries.emplace_back(list.substr(start, at == std::string_view::npos ? list.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return bracket_entries(entries, keep_direction);
}

// ------------------------------------------------------------ model access

static std::optional<std::string> map_text(GeeHashMap* map, const char* key) {
  // Gives nullopt when there is no map or the key is missing. The fetched text is held by
  // GUniqueStr and released once it has been copied into the result.
  if (!map || !gee_abstract_map_has_key(GEE_ABSTRACT_MAP(map), key)) return std::nullopt;
  GUniqueStr value(static_cast<char*>(gee_abstract_map_get(GEE_ABSTRACT_MAP(map), key)));
  return str(value.get());
}

std::optional<std::string> attr(gpointer obj, const char* key) {
  return map_text(tarvex_brevane_meta_model_meta_object_get_attributes(meta(obj)), key);
}
// Only the exact text "true" counts; "TRUE", "1" and a missing attribute are all false. Compare
// setting_on, which turns things off only on its listed words.
bool attr_true(gpointer obj, const char* key) {
  return attr(obj, key).value_or("") == "true";
}

std::optional<std::string> option(MetaTable* table, const char* key) {
  return map_text(tarvex_brevane_meta_model_meta_table_get_options(table), key);
}

// Gives kAbsent when the object has no change record or the path is not in it; otherwise it gives
// the stored code. The adopted map reference is released on return.
int diff_code(gpointer obj, const std::string& path) {
  GRef<GeeHashMap> map = adoptGRef(tarvex_brevane_meta_model_meta_object_diff(meta(obj)));
  if (!map || !gee_abstract_map_has_key(GEE_ABSTRACT_MAP(map.get()), path.c_str())) return kAbsent;
  return GPOINTER_TO_INT(gee_abstract_map_get(GEE_ABSTRACT_MAP(map.get()), path.c_str()));
}
bool diff_has(gpointer obj, const std::string& path) {
  return diff_code(obj, path) != kAbsent;
}
// Unsets the entry in the object's own record. patch_table relies on this to consume entries on
// its copy, and it does nothing when there is no record.
void diff_remove(gpointer obj, const std::string& path) {
  GRef<GeeHashMap> map = adoptGRef(tarvex_brevane_meta_model_meta_object_diff(meta(obj)));
  if (map) gee_abstract_map_unset(GEE_ABSTRACT_MAP(map.get()), path.c_str(), nullptr);
}
// Gives 0 when there is no record, the same as an empty one.
int diff_size(gpointer obj) {
  GRef<GeeHashMap> map = adoptGRef(tarvex_brevane_meta_model_meta_object_diff(meta(obj)));
  return map ? gee_abstract_map_get_size(GEE_ABSTRACT_MAP(map.get())) : 0;
}

std::vector<std::pair<std::string, int>> diff_entries(gpointer obj) {
  return meta::diff_entries(obj);
}

// Reads the server-side old value stored under the same path as the change record, for example
// "attributes.PRIMARY_KEY_NAME".
std::optional<std::string> slice_of(gpointer obj, const std::string& path) {
  GRef<GeeHashMap> map = adoptGRef(tarvex_brevane_meta_model_meta_object_slice(meta(obj)));
  return map_text(map.get(), path.c_str());
}

// A null list gives an empty vector. Each item is copied out and its fetched string released.
std::vector<std::string> string_items(GeeArrayList* list) {
  std::vector<std::string> out;
  if (!list) return out;
  const gint n = gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(list));
  for (gint i = 0; i < n; ++i) {
    GUniqueStr s(static_cast<char*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(list), i)));
    out.push_back(str(s.get()));
  }
  return out;
}

// EXECUTE AS takes CALLER, SELF and OWNER as keywords and a user name as a
// string.
std::string execute_as_clause(gpointer object) {
  // EXECUTOR_USER wins when it is not blank, and EXECUTOR is the fallback. "self" gives "EXECUTE
  // AS SELF" with the keyword in upper case. Any other word, such as "report_user", gives "EXECUTE
  // AS " followed by the name as an N literal.
  std::optional<std::string> who = attr(object, "EXECUTOR_USER");
  if (!who || trim(*who).empty()) who = attr(object, "EXECUTOR");
  if (!who || trim(*who).empty()) return {};
  const std::string word = trim(*who);
  for (const char* keyword : {"CALLER", "SELF", "OWNER"})
    if (iequals(word, keyword)) return std::string("EXECUTE AS ") + keyword;
  // "USER" alone marks a user executor whose name is missing.
  if (iequals(word, "USER")) return {};
  return "EXECUTE AS " + sql::nliteral(word);
}

// ------------------------------------------------------------ batches

namespace {

// Reads a batch word by word (letters, digits and underscores), in upper
// case, past leading blanks and comments.
class Words {
 public:
  // The cursor i_ carries over between calls to next. next stops at the first character that is
  // not a letter, digit or underscore and does not consume it, so after that character every later
  // call gives an empty string.
  explicit Words(std::string_view batch) : batch_(batch) {}
  std::string next() {
    skip();
    const size_t b = i_;
    while (i_ < batch_.size() &&
           (std::isalnum(static_cast<unsigned char>(batch_[i_])) || batch_[i_] == '_'))
      ++i_;
    return ascii_upper(batch_.substr(b, i_ - b));
  }

 private:
  void skip() {
    for (;;) {
      while (i_ < batch_.size() && std::isspace(static_cast<unsigned char>(batch_[i_]))) ++i_;
      // A line comment is skipped up to its newline, and the blank loop then eats the newline.
      if (batch_.substr(i_, 2) == "--") {
        while (i_ < batch_.size() && batch_[i_] != '\n') ++i_;
      } else if (batch_.substr(i_, 2) == "/*") {
        const size_t end = batch_.find("*/", i_ + 2);
        i_ = end == batch_.npos ? batch_.size() : end + 2;
      } else {
        return;
      }
    }
  }
  std::string_view batch_;
  size_t i_ = 0;
};

}  // namespace

// These statements must each head their own batch. "CREATE OR ALTER VIEW", "ALTER PROCEDURE" and
// "CREATE SCHEMA" give true, while "CREATE TABLE" and "ALTER TABLE" give false.
bool starts_batch(std::string_view batch) {
  Words words(batch);
  std::string first = words.next();
  // A variable is declared once per batch: a DECLARE begins its own.
  if (first == "DECLARE") return true;
  std::string second = words.next();
  if (first == "CREATE" && second == "OR") {
    // "CREATE OR" followed by anything other than ALTER is not treated as a batch start.
    if (words.next() != "ALTER") return false;
    second = words.next();
  } else if (first == "CREATE") {
    if (second == "SCHEMA" || second == "DEFAULT" || second == "RULE") return true;
  } else if (first != "ALTER") {
    return false;
  }
  return second == "VIEW" || second == "PROCEDURE" || second == "PROC" || second == "FUNCTION" ||
         second == "TRIGGER";
}

// When either side of a join holds one of these settings, Script::add keeps that text in a batch
// of its own.
bool sets_module_option(std::string_view batch) {
  Words words(batch);
  if (words.next() != "SET") return false;
  const std::string option = words.next();
  return option == "ANSI_NULLS" || option == "QUOTED_IDENTIFIER";
}

// Text without a GO line is returned unchanged. Otherwise the whole statement becomes a literal
// run through sp_executesql, so the GO inside it cannot split it.
std::string executed(std::string_view statement) {
  if (!sql::holds_go_line(statement)) return std::string(statement);
  std::string body = trim(statement);
  return "DECLARE @statement NVARCHAR(MAX) = " + sql::nliteral(body) +
         ";\nEXEC sp_executesql @statement;\n";
}

// The GO lines on both sides give the DECLARE a batch of its own. The caller names the procedure
// that runs @statement.
std::string dynamic_batch(std::string_view statement, std::string_view procedure) {
  std::string body = trim(statement);
  return "GO\nDECLARE @statement NVARCHAR(MAX) = " + sql::nliteral(body) + ";\nEXEC " +
         std::string(procedure) + " @statement;\nGO\n";
}

// A value that is one constant is passed inline as an N literal. Any other value is declared as a
// variable numbered by its position among all arguments. For example, {constant, x, y} gives N'…',
// @value2, @value3.
std::string with_constants(
    const std::vector<std::string>& values,
    const std::function<std::string(const std::vector<std::string>&)>& make) {
  std::vector<std::string> args;
  std::string declarations;
  for (const auto& value : values) {
    if (sql::is_one_constant(value)) {
      args.push_back(sql::nliteral(value));
      continue;
    }
    args.push_back("@value" + std::to_string(args.size() + 1));
    declarations += std::string(declarations.empty() ? "DECLARE " : ",\n\t") + args.back() +
                    " NVARCHAR(4000) = " + sql::nliteral(value);
  }
  if (declarations.empty()) return make(args);
  // The GO lines keep the DECLARE and the statements that use its variables in one separate batch.
  return "GO\n" + declarations + ";\n" + make(args) + "GO\n";
}

// Pieces after the first were parted by GO lines, so each one opens a new batch. The first piece
// may join the current last batch. batches_ must hold at least one entry, because back() is read
// before anything is pushed.
void Script::add(std::string_view text) {
  // Only GO lines outside literals, comments and names part batches; a
  // piece that still holds one inside them is run through sp_executesql.
  std::vector<std::string> pieces;
  for (auto& batch : sql::split_batches(text)) pieces.push_back(executed(batch.text));
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::string& last = batches_.back();
    if (k > 0) {
      batches_.push_back(std::move(pieces[k]));
    } else if (!trim(last).empty() && !trim(pieces[k]).empty() &&
               (starts_batch(last) || starts_batch(pieces[k]) || sets_module_option(last) ||
                sets_module_option(pieces[k]))) {
      batches_.push_back(std::move(pieces[k]));
    } else {
      last += pieces[k];
    }
  }
}

// Blank batches are skipped except the final one, and a GO line goes between kept batches.
// {"A;\n", "", "B;\n"} gives "A;\nGO\nB;\n", while {"A;\n", ""} gives "A;\nGO\n".
std::string Script::str() const {
  std::string out;
  for (size_t k = 0; k < batches_.size(); ++k) {
    const bool blank = trim(batches_[k]).empty();
    const bool last = k + 1 == batches_.size();
    if (blank && !last) continue;
    if (!out.empty()) {
      if (out.back() != '\n') out += '\n';
      out += "GO\n";
    }
    if (!blank) out += batches_[k];
  }
  return out;
}

// ------------------------------------------------------------ module settings

namespace {

// A module's setting: ON unless its attribute says false.
bool setting_on(gpointer module, const char* key) {
  // A missing attribute means ON. FALSE, 0 or OFF, in any case and after trimming, means OFF, and
  // any other text means ON.
  const std::optional<std::string> value = attr(module, key);
  if (!value) return true;
  const std::string word = ascii_upper(trim(*value));
  return word != "FALSE" && word != "0" && word != "OFF";
}

}  // namespace

void add_module(Script& script, gpointer module, std::string_view batch) {
  static const char* const kSettings[] = {"ANSI_NULLS", "QUOTED_IDENTIFIER"};
  // Remembers which settings were switched off so that only those are set back to ON after the
  // module.
  bool on[2];
  for (int k = 0; k < 2; ++k) {
    on[k] = setting_on(module, kSettings[k]);
    // sets_module_option makes each SET its own batch, so the module's batch holds only the
    // module.
    script.add(std::string("SET ") + kSettings[k] + (on[k] ? " ON;\n" : " OFF;\n"));
  }
  script.add(batch);
  for (int k = 0; k < 2; ++k)
    if (!on[k]) script.add(std::string("SET ") + kSettings[k] + " ON;\n");
  // The next text added starts a fresh batch instead of joining the module or its trailing SET.
  script.end_batch();
}

void Script::end_batch() {
  // A new batch is pushed only after non-blank text, so calling this twice in a row leaves no
  // empty batches between them.
  if (!trim(batches_.back()).empty()) batches_.emplace_back();
}

bool Script::empty() const {
  // True when every batch is blank, including the case where only the initial empty batch exists.
  return std::all_of(batches_.begin(), batches_.end(),
                     [](const std::string& b) { return trim(b).empty(); });
}

}  // namespace tarvex::dialect
