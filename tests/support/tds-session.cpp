// Session state of the TDS test server: SET statements, TEXTSIZE, and the
// statements SQL Server refuses (error 1934) while the options are wrong.
#include "tests/support/tds-session.h"

#include "tests/support/tds-server.h"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tarvex::test::tds {

// Each option that is ON adds its own bit, and the bits do not overlap, so the result is their
// sum. For example, with only ANSI_NULLS and NOCOUNT ON the value is 32 | 512 = 544, and a fresh
// session gives 0.
int32_t SessionState::options() const {
  int32_t bits = 0;
  if (implicit_transactions) bits |= 2;
  if (ansi_warnings) bits |= 8;
  if (ansi_padding) bits |= 16;
  if (ansi_nulls) bits |= 32;
  if (arithabort) bits |= 64;
  if (quoted_identifier) bits |= 256;
  if (nocount) bits |= 512;
  if (ansi_null_dflt_on) bits |= 1024;
  if (ansi_null_dflt_off) bits |= 2048;
  if (concat_null_yields_null) bits |= 4096;
  if (numeric_roundabort) bits |= 8192;
  if (xact_abort) bits |= 16384;
  return bits;
}

// Six options are wrong when OFF and NUMERIC_ROUNDABORT is wrong when ON. A fresh session, with
// every flag false, therefore lists the first six names and not NUMERIC_ROUNDABORT. refusal_text
// joins the names in this order.
std::vector<std::string> SessionState::wrong_options() const {
  std::vector<std::string> wrong;
  if (!ansi_nulls) wrong.push_back("ANSI_NULLS");
  if (!quoted_identifier) wrong.push_back("QUOTED_IDENTIFIER");
  if (!concat_null_yields_null) wrong.push_back("CONCAT_NULL_YIELDS_NULL");
  if (!ansi_warnings) wrong.push_back("ANSI_WARNINGS");
  if (!ansi_padding) wrong.push_back("ANSI_PADDING");
  if (!arithabort) wrong.push_back("ARITHABORT");
  if (numeric_roundabort) wrong.push_back("NUMERIC_ROUNDABORT");
  return wrong;
}

namespace detail {

namespace {

// A token is only as precise as statement finding needs: Word text is upper-cased so keywords
// compare exactly, while raw keeps the spelling for names whose case matters.
struct Tok {
  enum Kind { Word, Name, Number, Punct, Literal } kind = Word;
  // Word: upper case; Name: the identifier unquoted; Literal: the string
  std::string text;
  bool quoted = false;  // Name: was in brackets or double quotes
  std::string raw;      // Word: as written
};

// Splits T-SQL into words, quoted names, numbers, literals and punctuation;
// comments and blanks are dropped. Good enough to find statements, not a
// parser.
std::vector<Tok> tokenize(std::string_view s) {
  std::vector<Tok> out;
  // `k` is the only cursor. Each branch below consumes at least one character, so the loop always
  // advances and ends at `n`.
  size_t k = 0, n = s.size();
  auto is_word_char = [](char c) {
    return g_ascii_isalnum(c) || c == '_' || c == '@' || c == '#' || c == '$' ||
           (unsigned char)c >= 0x80;
  };
  while (k < n) {
    char c = s[k];
    if (g_ascii_isspace(c)) {
      k++;
    } else if (c == '-' && k + 1 < n && s[k + 1] == '-') {
      while (k < n && s[k] != '\n') k++;
    } else if (c == '/' && k + 1 < n && s[k + 1] == '*') {
      int depth = 0;
      while (k < n) {
        if (s.compare(k, 2, "/*") == 0) {
          depth++;
          k += 2;
        } else if (s.compare(k, 2, "*/") == 0) {
          k += 2;
          if (--depth == 0) break;
        } else {
          k++;
        }
      }
    } else if (c == '\'' || ((c == 'N' || c == 'n') && k + 1 < n && s[k + 1] == '\'')) {
      // For N'...' the N is skipped first, so both forms give the same Literal token.
      if (c != '\'') k++;
      k++;
      Tok t{Tok::Literal, "", false};
      while (k < n) {
        if (s[k] == '\'') {
          // A doubled quote is one quote inside the literal, so 'it''s' yields it's. A literal
          // with no closing quote takes the rest of the input.
          if (k + 1 < n && s[k + 1] == '\'') {
            t.text += '\'';
            k += 2;
            continue;
          }
          k++;
          break;
        }
        t.text += s[k++];
      }
      out.push_back(std::move(t));
    } else if (c == '[' || c == '"') {
      // A bracketed name ends at "]" and a double-quoted one at '"'. A doubled closer is one
      // character of the name, so [a]]b] yields a]b.
      char close = c == '[' ? ']' : '"';
      Tok t{Tok::Name, "", true};
      k++;
      while (k < n) {
        if (s[k] == close) {
          if (k + 1 < n && s[k + 1] == close) {
            t.text += close;
            k += 2;
            continue;
          }
          k++;
          break;
        }
        t.text += s[k++];
      }
      out.push_back(std::move(t));
    } else if (g_ascii_isdigit(c)) {
      // Digits followed by letters or dots stay one token, so 12.5, 1e5 and 0x1F each become a
      // single Number. read_set rejects these for TEXTSIZE because strtoll does not consume them
      // fully.
      Tok t{Tok::Number, "", false};
      while (k < n && (g_ascii_isalnum(s[k]) || s[k] == '.')) t.text += s[k++];
      out.push_back(std::move(t));
    } else if (is_word_char(c)) {
      // A run of word characters includes @, # and $, so @@TRANCOUNT, #temp and @var are single
      // Words.
      Tok t{Tok::Word, "", false};
      while (k < n && is_word_char(s[k])) {
        t.raw += s[k];
        t.text += char(g_ascii_toupper(s[k++]));
      }
      out.push_back(std::move(t));
    } else {
      // Every other character becomes its own one-character token, so ">=" arrives as two tokens;
      // read_control joins them back together.
      out.push_back({Tok::Punct, std::string(1, c), false});
      k++;
    }
  }
  return out;
}

// This matches only Words, against their upper-cased text, so `word` must be given in upper case.
// Quoted names never match a keyword.
bool is(const std::vector<Tok>& t, size_t k, const char* word) {
  return k < t.size() && t[k].kind == Tok::Word && t[k].text == word;
}

bool is_punct(const std::vector<Tok>& t, size_t k, char p) {
  return k < t.size() && t[k].kind == Tok::Punct && t[k].text[0] == p;
}

// A SET of session options at `k`: its length in tokens (0 when it is none)
// and what it does.
struct SetStatement {
  // A length of 0 means the tokens at `k` are not a session SET; every caller tests this before
  // using the other fields.
  size_t length = 0;
  bool textsize = false;
  int32_t size = 0;
  std::vector<std::string> options;
  bool on = false;
  // SET LANGUAGE: the language as @@LANGUAGE names it.
  std::string language;
};

// XACT_ABORT is not among these names, so read_set does not take SET XACT_ABORT; read_control
// reads it on its own.
bool is_option(const std::string& w) {
  static const char* const known[] = {"ANSI_NULLS",
                                      "ANSI_PADDING",
                                      "ANSI_WARNINGS",
                                      "ARITHABORT",
                                      "CONCAT_NULL_YIELDS_NULL",
                                      "QUOTED_IDENTIFIER",
                                      "ANSI_NULL_DFLT_ON",
                                      "ANSI_NULL_DFLT_OFF",
                                      "NUMERIC_ROUNDABORT",
                                      "NOCOUNT",
                                      "IMPLICIT_TRANSACTIONS",
                                      "ANSI_DEFAULTS"};
  return std::any_of(std::begin(known), std::end(known), [&](const char* o) { return w == o; });
}

// Three forms are tried in turn: TEXTSIZE, LANGUAGE, then a comma-separated option list that must
// end with ON or OFF. Anything else returns a zero length.
SetStatement read_set(const std::vector<Tok>& t, size_t k) {
  SetStatement s;
  if (!is(t, k, "SET")) return s;
  size_t at = k + 1;
  if (is(t, at, "TEXTSIZE")) {
    at++;
    bool negative = false;
    if (is_punct(t, at, '-')) {
      negative = true;
      at++;
    }
    // A minus sign is a separate Punct token, so "SET TEXTSIZE -1" is four tokens. The number
    // itself must follow directly.
    if (at >= t.size() || t[at].kind != Tok::Number) return s;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t[at].text.c_str(), &end, 10);
    // The whole token must parse as a base-10 integer no larger than INT32_MAX. For example, SET
    // TEXTSIZE -1 parses v = 1, negates it to -1, and maps it to INT32_MAX, while SET TEXTSIZE 0
    // maps to kDefaultTextSize.
    if (*end || errno || v > INT32_MAX) return s;
    if (negative) v = -v;
    // 0 comes back to the default; -1 (and any negative size) is the
    // largest.
    s.size = v == 0 ? kDefaultTextSize : v < 0 ? INT32_MAX : int32_t(v);
    s.textsize = true;
    // The length counts from SET through the number, including any minus sign.
    s.length = at + 1 - k;
    return s;
  }
  if (is(t, at, "LANGUAGE")) {
    // A name as written, quoted, or a string; one the server does not know
    // is no session statement.
    at++;
    // A Word is passed as written so its case is kept; a quoted name or a literal passes its
    // unquoted text. An empty result leaves the length 0.
    if (at >= t.size() || t[at].kind == Tok::Number || t[at].kind == Tok::Punct) return s;
    s.language = language_named(t[at].kind == Tok::Word ? t[at].raw : t[at].text);
    if (!s.language.empty()) s.length = at + 1 - k;
    return s;
  }
  // This collects options while they are separated by commas. "SET ANSI_NULLS, ANSI_PADDING ON"
  // reads two options and has length 5. An unknown word ends the list, and the ON/OFF check below
  // then decides.
  while (at < t.size() && t[at].kind == Tok::Word && is_option(t[at].text)) {
    s.options.push_back(t[at].text);
    at++;
    if (!is_punct(t, at, ',')) break;
    at++;
  }
  if (s.options.empty()) return s;
  // Without a final ON or OFF the statement is not a session SET and its length stays 0.
  if (is(t, at, "ON"))
    s.on = true;
  else if (!is(t, at, "OFF"))
    return s;
  s.length = at + 1 - k;
  return s;
}

// TEXTSIZE and LANGUAGE statements carry no options, so each one returns early. Otherwise every
// listed option takes the one ON/OFF value.
void apply(SessionState& session, const SetStatement& s) {
  if (s.textsize) {
    session.textsize = s.size;
    return;
  }
  if (!s.language.empty()) {
    session.language = s.language;
    return;
  }
  for (const auto& o : s.options) {
    if (o == "ANSI_NULLS") session.ansi_nulls = s.on;
    if (o == "ANSI_PADDING") session.ansi_padding = s.on;
    if (o == "ANSI_WARNINGS") session.ansi_warnings = s.on;
    if (o == "ARITHABORT") session.arithabort = s.on;
    if (o == "CONCAT_NULL_YIELDS_NULL") session.concat_null_yields_null = s.on;
    if (o == "QUOTED_IDENTIFIER") session.quoted_identifier = s.on;
    // One ON turns the other OFF.
    if (o == "ANSI_NULL_DFLT_ON") {
      session.ansi_null_dflt_on = s.on;
      if (s.on) session.ansi_null_dflt_off = false;
    }
    if (o == "ANSI_NULL_DFLT_OFF") {
      session.ansi_null_dflt_off = s.on;
      if (s.on) session.ansi_null_dflt_on = false;
    }
    if (o == "NUMERIC_ROUNDABORT") session.numeric_roundabort = s.on;
    if (o == "NOCOUNT") session.nocount = s.on;
    if (o == "IMPLICIT_TRANSACTIONS") session.implicit_transactions = s.on;
    // ANSI_DEFAULTS sets seven flags but leaves ARITHABORT, CONCAT_NULL_YIELDS_NULL and
    // NUMERIC_ROUNDABORT unchanged. After SET ANSI_DEFAULTS ON alone, wrong_options still names
    // ARITHABORT and CONCAT_NULL_YIELDS_NULL.
    if (o == "ANSI_DEFAULTS") {
      session.ansi_nulls = session.ansi_padding = session.ansi_warnings = s.on;
      session.quoted_identifier = session.ansi_null_dflt_on = s.on;
      session.implicit_transactions = s.on;
      if (s.on) session.ansi_null_dflt_off = false;
    }
  }
}

// A multi-part name at `k` ("dbo.T", "[dbo].[T]", "db..T"): its parts, and
// `k` moved past it; no parts when there is no name.
std::vector<std::string> read_name(const std::vector<Tok>& t, size_t& k) {
  // Word parts come back upper-cased and quoted parts as written; same_table ignores case, so
  // either form matches.
  std::vector<std::string> parts;
  auto is_part = [&](size_t at) {
    return at < t.size() && (t[at].kind == Tok::Name || t[at].kind == Tok::Word);
  };
  if (!is_part(k)) return parts;
  parts.push_back(t[k].text);
  k++;
  while (is_punct(t, k, '.')) {
    k++;
    if (is_part(k)) {
      parts.push_back(t[k].text);
      k++;
    } else {
      // A missing part between dots is kept as an empty string, so "db..T" gives {"db", "", "T"}
      // and the schema slot stays in place.
      parts.push_back("");
    }
  }
  return parts;
}

// Configured table names go through the same tokenizer as the batch, so brackets and dots in them
// are read the same way.
std::vector<std::string> parts_of(std::string_view name) {
  auto tokens = tokenize(name);
  size_t k = 0;
  return read_name(tokens, k);
}

// Unqualified names match any schema; names compare without case.
bool same_table(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Only the last two parts are compared, and the database part is ignored. For example, {"T"}
  // matches {"dbo", "T"}, {"db", "", "T"} matches {"dbo", "T"} because its schema is empty, and
  // {"x", "T"} does not match {"dbo", "T"}.
  if (a.empty() || b.empty()) return false;
  auto eq = [](const std::string& x, const std::string& y) {
    return g_ascii_strcasecmp(x.c_str(), y.c_str()) == 0;
  };
  if (!eq(a.back(), b.back())) return false;
  if (a.size() >= 2 && b.size() >= 2 && !a[a.size() - 2].empty() && !b[b.size() - 2].empty())
    return eq(a[a.size() - 2], b[b.size() - 2]);
  return true;
}

// Words after which INSERT, UPDATE and DELETE name a trigger's or a
// foreign key's event, not a statement.
bool names_an_event(const std::vector<Tok>& t, size_t k) {
  // Only the token just before `k` is looked at. "FOR INSERT, UPDATE" marks INSERT (after FOR) and
  // UPDATE (after the comma), and "ON DELETE CASCADE" marks DELETE.
  if (k == 0) return false;
  const Tok& p = t[k - 1];
  if (p.kind == Tok::Punct) return p.text == "," || p.text == "(";
  if (p.kind != Tok::Word) return false;
  for (const char* w : {"ON", "FOR", "AFTER", "OF", "INSTEAD", "GRANT", "DENY", "REVOKE", "THEN"})
    if (p.text == w) return true;
  return false;
}

// "TOP (n)" is skipped through its balanced closing parenthesis. "TOP n" skips one token. An
// unbalanced parenthesis runs to the end of the tokens.
size_t skip_top(const std::vector<Tok>& t, size_t k) {
  if (!is(t, k, "TOP")) return k;
  k++;
  if (is_punct(t, k, '(')) {
    int depth = 0;
    while (k < t.size()) {
      if (is_punct(t, k, '(')) depth++;
      if (is_punct(t, k, ')') && --depth == 0) return k + 1;
      k++;
    }
    return k;
  }
  return k + 1;
}

// These words begin a new statement. The CREATE INDEX scan stops at them, and read_tran_name
// refuses them as names, so "BEGIN TRAN SELECT ..." takes no name.
bool statement_keyword(const Tok& t) {
  if (t.kind != Tok::Word) return false;
  for (const char* w :
       {"CREATE", "ALTER", "DROP",      "INSERT", "UPDATE",   "DELETE", "MERGE",   "SELECT",
        "SET",    "EXEC",  "EXECUTE",   "IF",     "BEGIN",    "END",    "DECLARE", "GO",
        "USE",    "PRINT", "RAISERROR", "THROW",  "TRUNCATE", "WITH"})
    if (t.text == w) return true;
  return false;
}

// The verb of a statement at `k` that the options refuse, or empty.
std::string refused_verb(const std::vector<Tok>& t, size_t k,
                         const std::vector<std::vector<std::string>>& filtered) {
  // A statement is refused only when its target is one of the filtered tables; the caller then
  // checks the session options.
  auto on_filtered = [&](const std::vector<std::string>& name) {
    return std::any_of(filtered.begin(), filtered.end(),
                       [&](const auto& f) { return same_table(f, name); });
  };
  const Tok& w = t[k];
  if (w.kind != Tok::Word) return "";
  if ((w.text == "INSERT" || w.text == "UPDATE" || w.text == "DELETE" || w.text == "MERGE") &&
      !names_an_event(t, k)) {
    // TOP, INTO (for INSERT and MERGE) and FROM (for DELETE) are skipped so that `at` lands on the
    // target name.
    size_t at = skip_top(t, k + 1);
    if ((w.text == "INSERT" || w.text == "MERGE") && is(t, at, "INTO")) at++;
    if (w.text == "DELETE" && is(t, at, "FROM")) at++;
    auto name = read_name(t, at);
    // A single unquoted SET or STATISTICS where the target should be means this is no DML on a
    // table; "UPDATE STATISTICS T" is one example.
    if (name.empty() || (name.size() == 1 && t[at - 1].kind == Tok::Word &&
                         (name[0] == "SET" || name[0] == "STATISTICS")))
      return "";
    // An UPDATE counts only when SET or a WITH hint follows its target.
    if (w.text == "UPDATE" && !is(t, at, "SET") && !is(t, at, "WITH")) return "";
    if (on_filtered(name)) return w.text;
    // DELETE alias FROM table
    if (w.text == "DELETE" && is(t, at, "FROM")) {
      at++;
      if (on_filtered(read_name(t, at))) return w.text;
    }
    return "";
  }
  // A filtered index is refused whatever table it is on. Its WHERE is found at parenthesis depth 0
  // before the next ";" or statement keyword. WITH is let through because index options follow it.
  if (w.text == "CREATE") {
    size_t at = k + 1;
    if (is(t, at, "UNIQUE")) at++;
    if (is(t, at, "CLUSTERED") || is(t, at, "NONCLUSTERED")) at++;
    if (!is(t, at, "INDEX")) return "";
    int depth = 0;
    for (at++; at < t.size(); at++) {
      if (is_punct(t, at, '(')) depth++;
      if (is_punct(t, at, ')')) depth--;
      if (depth > 0) continue;
      if (is_punct(t, at, ';')) break;
      if (is(t, at, "WHERE")) return "CREATE INDEX";
      // Stopping at the next statement keeps a later statement's WHERE from counting; "CREATE
      // INDEX i ON T(c) SELECT ... WHERE ..." is not refused.
      if (statement_keyword(t[at]) && !is(t, at, "WITH")) break;
    }
  }
  return "";
}

// CREATE [OR ALTER] / ALTER of a module at `k`: the rest of the batch is
// its body, whose SET statements run when the module runs, not now.
bool starts_module(const std::vector<Tok>& t, size_t k) {
  // Callers stop at the first module, so neither SETs nor DML in its body are applied or refused.
  if (!is(t, k, "CREATE") && !is(t, k, "ALTER")) return false;
  size_t at = k + 1;
  if (is(t, k, "CREATE") && is(t, at, "OR") && is(t, at + 1, "ALTER")) at += 2;
  for (const char* w : {"PROCEDURE", "PROC", "FUNCTION", "TRIGGER", "VIEW"})
    if (is(t, at, w)) return true;
  return false;
}

// The wrong option names are joined with ", ", so ANSI_NULLS and ARITHABORT appear as 'ANSI_NULLS,
// ARITHABORT' in the message.
std::string refusal_text(const std::string& verb, const std::vector<std::string>& wrong) {
  std::string list;
  for (const auto& o : wrong) list += (list.empty() ? "" : ", ") + o;
  return verb + " failed because the following SET options have incorrect settings: '" + list +
         "'. Verify that SET options are correct for use with indexed views and/or indexes on "
         "computed columns and/or filtered indexes and/or query notifications and/or XML data "
         "type methods and/or spatial index operations.";
}

// A word at `k` that makes its statement read or write a table (a FROM,
// DML, DDL, a permission): what opens an implicit transaction.
bool touches_tables(const std::vector<Tok>& t, size_t k) {
  // DML and DDL words count only as statements. An INSERT after FOR or ON in a trigger or foreign
  // key (see names_an_event) does not.
  if (t[k].kind != Tok::Word) return false;
  if (t[k].text == "FROM") return true;
  for (const char* w : {"INSERT", "UPDATE", "DELETE", "MERGE", "TRUNCATE", "CREATE", "ALTER",
                        "DROP", "GRANT", "REVOKE", "DENY"})
    if (t[k].text == w) return !names_an_event(t, k);
  return false;
}

// Each thread sees only the pointer it set itself, and it is null until then.
thread_local const SessionState* current_session = nullptr;

}  // namespace

// Every statement must be a session SET; a semicolon between them is skipped. The first other
// statement returns the empty step. An empty batch, or one of only semicolons, has no statements
// and so is not only_sets.
SessionStep classify_batch(std::string_view batch) {
  SessionStep step;
  auto t = tokenize(batch);
  size_t k = 0, statements = 0;
  while (k < t.size()) {
    if (is_punct(t, k, ';')) {
      k++;
      continue;
    }
    SetStatement s = read_set(t, k);
    if (!s.length) return step;
    k += s.length;
    statements++;
  }
  step.only_sets = statements > 0;
  step.statements = statements;
  return step;
}

// Every token, not only the start of a statement, is tried as a SET. A column "UPDATE T SET x = 1"
// is not taken because read_set wants an option name after SET. When `answered` is false, no SET
// is applied, so a refusal is judged on the options the session had before the batch.
SessionStep run_batch(SessionState& session, std::string_view batch,
                      const std::vector<std::string>& filtered_tables, bool answered) {
  SessionStep step = classify_batch(batch);
  std::vector<std::vector<std::string>> filtered;
  for (const auto& f : filtered_tables) filtered.push_back(parts_of(f));
  auto t = tokenize(batch);
  for (size_t k = 0; k < t.size(); k++) {
    if (starts_module(t, k)) break;
    SetStatement s = read_set(t, k);
    if (s.length) {
      if (answered) apply(session, s);
      // This skips the rest of the SET; the loop's own k++ supplies the last step.
      k += s.length - 1;
      continue;
    }
    std::string verb = refused_verb(t, k, filtered);
    if (verb.empty()) continue;
    auto wrong = session.wrong_options();
    // When the options are all right, the statement runs, and scanning goes on to find later SETs
    // and statements.
    if (wrong.empty()) continue;
    step.refused = true;
    step.refusal = refusal_text(verb, wrong);
    break;
  }
  return step;
}

// ------------------------------------------------------------ the session's own statements

namespace {

// This is used when the caller passes no marks, so run_control can call mark, restore and forget
// without testing for null.
struct NoMarks : TransactionMarks {
  void mark(size_t) override {}
  void restore(size_t) override {}
  void forget() override {}
};

// A statement of the session's own, as read.
struct Control {
  // None is the verb of a Control that read_control has not filled in.
  enum Verb { None, Begin, Commit, Rollback, Save, XactAbort, Options, Select } verb = None;
  std::string name;  // of the transaction or savepoint
  bool named = false;
  bool distributed = false;  // BEGIN DISTRIBUTED TRANSACTION
  bool on = false;
  SetStatement set;
  // SELECT: the items (@@TRANCOUNT, @@OPTIONS or @@LANGUAGE) and their
  // names.
  std::vector<std::pair<std::string, std::string>> items;
  // IF @@TRANCOUNT <op> <value>
  bool guarded = false;
  std::string op;
  // The guard's right-hand side, compared with @@TRANCOUNT in run_control.
  long value = 0;
};

// A transaction's or savepoint's name at `k`: a word as written or a quoted
// name (a variable is not taken).
bool read_tran_name(const std::vector<Tok>& t, size_t& k, std::string& name) {
  // The name is taken only when it is a quoted name or a plain word. A word's raw spelling is
  // kept, so a later ROLLBACK to a savepoint must match its case exactly.
  if (k >= t.size()) return false;
  if (t[k].kind == Tok::Name) {
    name = t[k].text;
    k++;
    return true;
  }
  if (t[k].kind == Tok::Word && t[k].text[0] != '@' && !statement_keyword(t[k]) &&
      t[k].text != "SAVE" && t[k].text != "COMMIT" && t[k].text != "ROLLBACK") {
    name = t[k].raw;
    k++;
    return true;
  }
  return false;
}

// Reads a statement of the session's own at `k`; the index after it, or 0.
size_t read_control(const std::vector<Tok>& t, size_t k, Control& c) {
  // The operator is rebuilt from single-character Punct tokens, so ">=" and "<>" are accepted. The
  // guarded statement is read recursively. A second guard, a SELECT or a SET of options under the
  // IF returns 0, so only BEGIN, COMMIT, ROLLBACK, SAVE and SET XACT_ABORT can be guarded.
  if (is(t, k, "IF") && is(t, k + 1, "@@TRANCOUNT")) {
    size_t at = k + 2;
    std::string op;
    while (at < t.size() && t[at].kind == Tok::Punct &&
           (t[at].text == ">" || t[at].text == "<" || t[at].text == "=" || t[at].text == "!"))
      op += t[at++].text;
    static const char* const ops[] = {">", "<", "=", ">=", "<=", "<>", "!="};
    if (std::none_of(std::begin(ops), std::end(ops), [&](const char* o) { return op == o; }))
      return 0;
    if (at >= t.size() || t[at].kind != Tok::Number) return 0;
    const long value = std::strtol(t[at].text.c_str(), nullptr, 10);
    size_t end = read_control(t, at + 1, c);
    if (!end || c.guarded || c.verb == Control::Select || c.verb == Control::Options) return 0;
    c.guarded = true;
    c.op = op;
    c.value = value;
    return end;
  }
  // With `work` set, WORK is skipped but the call still returns false, so "COMMIT WORK" reads no
  // name.
  auto tran_word = [&](size_t& at, bool work) {
    if (is(t, at, "TRAN") || is(t, at, "TRANSACTION")) {
      at++;
      return true;
    }
    if (work && is(t, at, "WORK")) at++;
    return false;
  };
  if (is(t, k, "BEGIN") || is(t, k, "SAVE")) {
    size_t at = k + 1;
    if (is(t, k, "BEGIN") && is(t, at, "DISTRIBUTED")) {
      c.distributed = true;
      at++;
    }
    if (!tran_word(at, false)) return 0;
    c.verb = is(t, k, "BEGIN") ? Control::Begin : Control::Save;
    c.named = read_tran_name(t, at, c.name);
    // BEGIN may be unnamed, but SAVE without a name is not a session statement.
    if (c.verb == Control::Save && !c.named) return 0;
    return at;
  }
  if (is(t, k, "COMMIT") || is(t, k, "ROLLBACK")) {
    size_t at = k + 1;
    c.verb = is(t, k, "COMMIT") ? Control::Commit : Control::Rollback;
    // A bare "COMMIT" or "ROLLBACK" is accepted. A name is read only after TRAN or TRANSACTION.
    if (tran_word(at, true)) c.named = read_tran_name(t, at, c.name);
    return at;
  }
  // This must come before the generic SET branch, because read_set does not know XACT_ABORT and
  // would reject the statement.
  if (is(t, k, "SET") && is(t, k + 1, "XACT_ABORT")) {
    if (!is(t, k + 2, "ON") && !is(t, k + 2, "OFF")) return 0;
    c.verb = Control::XactAbort;
    c.on = is(t, k + 2, "ON");
    return k + 3;
  }
  if (is(t, k, "SET")) {
    c.set = read_set(t, k);
    if (!c.set.length) return 0;
    c.verb = Control::Options;
    return k + c.set.length;
  }
  // Only @@TRANCOUNT, @@OPTIONS and @@LANGUAGE items are allowed, each with an optional "AS
  // alias". An alias without AS leaves a token that no statement can start with, so the batch is
  // not the session's own.
  if (is(t, k, "SELECT")) {
    size_t at = k + 1;
    for (;;) {
      if (!is(t, at, "@@TRANCOUNT") && !is(t, at, "@@OPTIONS") && !is(t, at, "@@LANGUAGE"))
        return 0;
      std::pair<std::string, std::string> item{t[at].text, ""};
      at++;
      if (is(t, at, "AS")) {
        at++;
        if (at >= t.size() || (t[at].kind != Tok::Name && t[at].kind != Tok::Word)) return 0;
        item.second = t[at].kind == Tok::Name ? t[at].text : t[at].raw;
        at++;
      }
      c.items.push_back(item);
      if (!is_punct(t, at, ',')) break;
      at++;
    }
    c.verb = Control::Select;
    return at;
  }
  return 0;
}

void done(std::vector<Item>& items) {
  Item it;
  it.kind = Item::Done;
  items.push_back(std::move(it));
}

// Every refusal is a severity-16 message followed by its statement's DONE.
void refuse(std::vector<Item>& items, int32_t number, const std::string& text) {
  Item it;
  it.kind = Item::Message;
  it.message.number = number;
  it.message.severity = 16;
  it.message.text = text;
  items.push_back(std::move(it));
  done(items);
}

// The marks are left alone; callers forget or restore them before this call.
void end_transaction(SessionState& s) {
  s.trancount = 0;
  s.transaction_name.clear();
  s.savepoints.clear();
  s.distributed = false;
}

// Runs a statement read by read_control; false when it was refused.
bool run_control(SessionState& s, const Control& c, TransactionMarks& marks,
                 std::vector<Item>& items) {
  // A guard that does not hold sends a bare DONE and changes nothing. "IF @@TRANCOUNT > 0 COMMIT"
  // at @@TRANCOUNT 0 gives DONE, not error 3902. The last branch covers both "<>" and "!=".
  if (c.guarded) {
    const int n = s.trancount;
    const bool holds = c.op == ">"    ? n > c.value
                       : c.op == "<"  ? n < c.value
                       : c.op == "="  ? n == c.value
                       : c.op == ">=" ? n >= c.value
                       : c.op == "<=" ? n <= c.value
                                      : n != c.value;
    if (!holds) {
      done(items);
      return true;
    }
  }
  switch (c.verb) {
    case Control::Begin:
      // Under IMPLICIT_TRANSACTIONS the BEGIN opens one and nests in it.
      open_implicit_transaction(s, &marks);
      if (s.trancount == 0) {
        s.transaction_name = c.name;
        s.savepoints.clear();
        // Only the outermost BEGIN names the transaction and takes mark 0; a nested BEGIN only
        // counts.
        marks.mark(0);
      }
      s.trancount++;
      // A local transaction is promoted to a distributed one.
      s.distributed = s.distributed || c.distributed;
      break;
    case Control::Commit:
      if (s.trancount == 0) {
        refuse(items, 3902,
               "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
        return false;
      }
      // An inner COMMIT only decrements the count. The outermost COMMIT drops every mark and
      // clears the transaction.
      if (--s.trancount == 0) {
        marks.forget();
        end_transaction(s);
      }
      break;
    case Control::Rollback: {
      if (s.trancount == 0) {
        refuse(items, 3903,
               "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
        return false;
      }
      if (c.named) {
        // The search starts from the newest savepoint, so a reused name finds the latest one. For
        // savepoints {a, b, a}, ROLLBACK TRAN a gives level 3. That is the mark SAVE took when the
        // list reached 3, and the resize keeps that savepoint itself.
        auto it = std::find(s.savepoints.rbegin(), s.savepoints.rend(), c.name);
        if (it != s.savepoints.rend()) {
          // To the savepoint: the transaction stays open, the savepoint too.
          const size_t level = size_t(s.savepoints.rend() - it);
          marks.restore(level);
          s.savepoints.resize(level);
          break;
        }
        // A name that is neither a savepoint nor the outer transaction's name is refused, and the
        // transaction stays as it was.
        if (c.name != s.transaction_name) {
          refuse(items, 6401,
                 "Cannot roll back " + c.name +
                     ". No transaction or savepoint of that name was found.");
          return false;
        }
      }
      // An unnamed ROLLBACK, or one naming the outer transaction, undoes everything, however deep
      // the BEGINs are nested.
      marks.restore(0);
      end_transaction(s);
      break;
    }
    case Control::Save:
      if (s.trancount == 0) {
        refuse(items, 628, "Cannot issue SAVE TRANSACTION when there is no active transaction.");
        return false;
      }
      // The text of error 627 is looked up in the session's language.
      if (s.distributed) {
        refuse(items, 627, message_text(627, s.language));
        return false;
      }
      s.savepoints.push_back(c.name);
      // The mark's level equals the savepoint count after the push, which is the level ROLLBACK
      // computes for this name.
      marks.mark(s.savepoints.size());
      break;
    case Control::XactAbort:
      s.xact_abort = c.on;
      break;
    case Control::Options:
      apply(s, c.set);
      break;
    case Control::Select: {
      // The reply is one result of one row, with a column per item named by its alias (empty
      // without AS). @@LANGUAGE is nvarchar(128) and the others are int. The count is left off
      // under NOCOUNT. The ResultEnd ends the statement, so no DONE is added.
      Item start;
      start.kind = Item::ResultStart;
      Item row;
      row.kind = Item::Row;
      for (const auto& [item, alias] : c.items) {
        const bool language = item == "@@LANGUAGE";
        start.columns.push_back({alias, parse_type(language ? "nvarchar(128)" : "int"), false});
        Value v;
        v.null = false;
        if (language)
          v.bytes = s.language;
        else
          v.i = item == "@@TRANCOUNT" ? s.trancount : s.options();
        row.cells.push_back(v);
      }
      items.push_back(start);
      items.push_back(row);
      Item end;
      end.kind = Item::ResultEnd;
      end.with_count = !s.nocount;
      items.push_back(end);
      return true;
    }
    case Control::None:
      return true;
  }
  // Every verb except SELECT and None ends its reply with one DONE here.
  done(items);
  return true;
}

// Marks the DONE tokens followed by another.
void chain_dones(std::vector<Item>& items) {
  // Every end token except the last gets `more` set, so each one but the final one says that more
  // of the reply follows.
  Item* last = nullptr;
  for (auto& it : items)
    if (it.kind == Item::ResultEnd || it.kind == Item::RowCount || it.kind == Item::Done) {
      if (last) last->more = true;
      last = &it;
    }
}

}  // namespace

bool run_session_statement(SessionState& session, std::string_view statement,
                           TransactionMarks* marks, std::vector<Item>& items, bool& failed) {
  NoMarks none;
  auto t = tokenize(statement);
  Control c;
  size_t end = read_control(t, 0, c);
  while (end && is_punct(t, end, ';')) end++;
  if (!end || end != t.size()) return false;
  // `failed` is written only when the statement was the session's own.
  failed = !run_control(session, c, marks ? *marks : none, items);
  return true;
}

void abort_transaction(SessionState& session, TransactionMarks* marks) {
  // Rows are restored only when a transaction is open; the session's transaction state is cleared
  // either way.
  if (session.trancount > 0 && marks) marks->restore(0);
  end_transaction(session);
}

void open_implicit_transaction(SessionState& session, TransactionMarks* marks) {
  if (!session.implicit_transactions || session.trancount > 0) return;
  // Leftover names and savepoints are cleared before the new transaction starts at count 1 with
  // mark 0.
  end_transaction(session);
  session.trancount = 1;
  if (marks) marks->mark(0);
}

// Every item must be a message, except one Done or DoneError as the very last item. At least one
// message must be severity 15. An empty plan gives false.
bool refused_at_compile(const std::vector<Item>& plan) {
  // Its messages and one DONE: no statement ran to send more.
  bool syntax = false;
  for (size_t k = 0; k < plan.size(); k++) {
    const Item& it = plan[k];
    if (it.kind == Item::Message) {
      syntax = syntax || it.message.severity == 15;
      continue;
    }
    const bool last_done =
        k + 1 == plan.size() && (it.kind == Item::Done || it.kind == Item::DoneError);
    if (!last_done) return false;
  }
  return syntax;
}

// The other numbers listed (207, 208) are explained where this is declared.
bool compile_error(int32_t number) {
  // 305, 402, 403: = on a type that cannot be compared.
  return number == 207 || number == 208 || number == 305 || number == 402 || number == 403;
}

// The whole batch is read before anything runs, so one foreign statement returns nothing and
// leaves the session as it was. Without XACT_ABORT, a refused statement still lets the next one
// run.
std::optional<std::vector<Item>> run_session_batch(SessionState& session, std::string_view batch,
                                                   TransactionMarks* marks) {
  NoMarks none;
  auto t = tokenize(batch);
  std::vector<Control> statements;
  for (size_t k = 0; k < t.size();) {
    if (is_punct(t, k, ';')) {
      k++;
      continue;
    }
    Control c;
    size_t end = read_control(t, k, c);
    if (!end) return std::nullopt;
    statements.push_back(std::move(c));
    k = end;
  }
  // A batch that is empty or holds only semicolons is not the session's own.
  if (statements.empty()) return std::nullopt;
  std::vector<Item> items;
  for (const Control& c : statements)
    if (!run_control(session, c, marks ? *marks : none, items) && session.xact_abort) {
      // A run-time error under XACT_ABORT ends the batch and the transaction.
      abort_transaction(session, marks);
      break;
    }
  chain_dones(items);
  return items;
}

// Every statement must be read; true only when at least one of them is a SELECT of the session's
// items. An empty batch gives false.
bool reads_session(std::string_view batch) {
  auto t = tokenize(batch);
  bool reads = false;
  for (size_t k = 0; k < t.size();) {
    if (is_punct(t, k, ';')) {
      k++;
      continue;
    }
    Control c;
    size_t end = read_control(t, k, c);
    if (!end) return false;
    reads = reads || c.verb == Control::Select;
    k = end;
  }
  return reads;
}

// A RowCount becomes a plain Done, and a ResultEnd loses its count; the other items are untouched.
void drop_counts(std::vector<Item>& plan) {
  for (Item& it : plan) {
    if (it.kind == Item::RowCount) it.kind = Item::Done;
    if (it.kind == Item::ResultEnd) it.with_count = false;
  }
}

namespace {

// Cuts a reply after the statement that holds the first message `ends`
// takes; false when it holds none.
template <typename Ends>
bool end_at(std::vector<Item>& plan, Ends ends) {
  // The cut is made at the first end token at or after the first matching message, and that
  // token's `more` is cleared because nothing follows it. When no end token follows the message,
  // the plan stays whole and true is still returned.
  auto error = std::find_if(plan.begin(), plan.end(),
                            [&](const Item& it) { return it.kind == Item::Message && ends(it); });
  if (error == plan.end()) return false;
  auto end = std::find_if(error, plan.end(), [](const Item& it) {
    return it.kind == Item::ResultEnd || it.kind == Item::RowCount || it.kind == Item::Done ||
           it.kind == Item::DoneError;
  });
  if (end == plan.end()) return true;
  plan.erase(end + 1, plan.end());
  end->more = false;
  return true;
}

}  // namespace

bool end_at_error(std::vector<Item>& plan) {
  // Severity 10 and below are informational and do not end the batch.
  return end_at(plan, [](const Item& it) { return it.message.severity > 10; });
}

bool end_at_deadlock(std::vector<Item>& plan) {
  return end_at(plan, [](const Item& it) { return it.message.number == 1205; });
}

// Control statements are read only at the start of the batch or right after a ";". After "BEGIN
// TRAN COMMIT" with no semicolon between, only the BEGIN runs. Table access is checked at every
// token, so under IMPLICIT_TRANSACTIONS the FROM of a SELECT opens the transaction.
void apply_transaction_statements(SessionState& session, std::string_view batch,
                                  TransactionMarks* marks) {
  NoMarks none;
  auto t = tokenize(batch);
  bool start = true;
  for (size_t k = 0; k < t.size(); k++) {
    // CREATE or ALTER of a module is DDL, so it opens the implicit transaction; its body is not
    // read.
    if (starts_module(t, k)) {
      open_implicit_transaction(session, marks);
      break;
    }
    if (is_punct(t, k, ';')) {
      start = true;
      continue;
    }
    if (touches_tables(t, k)) open_implicit_transaction(session, marks);
    if (!start) continue;
    start = false;
    Control c;
    size_t end = read_control(t, k, c);
    // SETs of options and SELECTs are left alone here. Only transaction statements and SET
    // XACT_ABORT change the session.
    if (!end || c.verb == Control::Options || c.verb == Control::Select) continue;
    std::vector<Item> ignored;
    run_control(session, c, marks ? *marks : none, ignored);
    k = end - 1;
  }
}

// The pointer is kept, not copied, so the session must outlive its use on this thread; pass null
// to clear it.
void set_thread_session(const SessionState* session) {
  current_session = session;
}

const SessionState* thread_session() {
  return current_session;
}

}  // namespace detail
}  // namespace tarvex::test::tds
