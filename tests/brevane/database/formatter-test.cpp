// The SQL formatter: minify and beautify, with literals, identifiers and
// comments left as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "brevane/database/formatter.h"
#include "tests/brevane/database/database-test.h"

using dbtest::take;
using tarvex::GRef;

namespace {

// Fixture for every test below. Each test gets its own formatter, created after the base class's
// SetUp has run, and reaches it only through the formattable interface.
class FormatterTest : public tarvex::test::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    formatter_ = GRef<TarvexBrevaneSupportsDatabaseFormatter>::adopt(
        tarvex_brevane_supports_database_formatter_new());
  }
  // Casts the formatter to its interface, so every call the tests make goes through the interface
  // functions rather than the concrete type.
  TarvexBrevaneContractsDatabaseIFormattable* f() {
    return TARVEX_BREVANE_CONTRACTS_DATABASE_IFORMATTABLE(formatter_.get());
  }
  // Wraps the interface's minify call so the tests work with std::string values on both sides.
  std::string minify(const std::string& sql) {
    return take(tarvex_brevane_contracts_database_iformattable_minify(f(), sql.c_str()));
  }
  std::string beautify(const std::string& sql) {
    return take(tarvex_brevane_contracts_database_iformattable_beautify(f(), sql.c_str()));
  }
  GRef<TarvexBrevaneSupportsDatabaseFormatter> formatter_;
};

// An independent reading of T-SQL into tokens, for checking that a layout
// changed nothing but white space. Words that are keywords compare in upper
// case; every other token compares exactly. A line whose trimmed text is GO
// or GO n (optionally followed by a line comment) is one token of its own.
std::vector<std::string> sql_tokens(const std::string& sql) {
  // Only these words compare case-insensitively, by upper-casing. Any other word, GO, CREATE and
  // INSERT among them, must come out of a layout with its case unchanged.
  static const std::set<std::string> keywords = {
      "ALL",      "AND",    "AS",   "ASC",    "BETWEEN", "BY",    "CASE",   "CROSS", "DESC",
      "DISTINCT", "ELSE",   "END",  "EXISTS", "FROM",    "GROUP", "HAVING", "IN",    "INNER",
      "JOIN",     "LEFT",   "LIKE", "NOT",    "NULL",    "ON",    "OR",     "ORDER", "OVER",
      "RIGHT",    "SELECT", "THEN", "UNION",  "USING",   "WHEN",  "WHERE",  "WITH"};
  // These two-character operators count as one token, so a layout that splits "<>" into "< >"
  // changes the token list and fails the comparison.
  static const char* const operators[] = {
      "<>", "!=", "<=", ">=", "!<", "!>", "::", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^="};
  auto word_char = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '@' || c == '#' || c == '$' || c >= 0x80;
  };
  // Line breaks are left out here because a newline also has to set line_start.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  std::vector<std::string> out;
  size_t i = 0, n = sql.size();
  // GO and SQLCMD lines are recognised only at the first non-blank character of a line. Leading
  // blanks are skipped first, so " GO " still counts.
  bool line_start = true;
  while (i < n) {
    char c = sql[i];
    if (blank(c) || c == '\r' || c == '\n') {
      if (c == '\n') line_start = true;
      ++i;
      continue;
    }
    // The line is taken up to the newline and its trailing blanks and CR are dropped, so "GO\r\n"
    // and "GO  \n" both read as "GO".
    if (line_start) {
      size_t eol = sql.find('\n', i);
      std::string line = sql.substr(i, eol == std::string::npos ? std::string::npos : eol - i);
      while (!line.empty() && (blank(line.back()) || line.back() == '\r')) line.pop_back();
      // k starts just after the two letters G and O. A word that merely starts with those letters,
      // such as GOTO, fails the end test further down and is read as a normal word.
      size_t k = 2;
      bool go = line.size() >= 2 && (line[0] == 'g' || line[0] == 'G') &&
                (line[1] == 'o' || line[1] == 'O');
      // An optional repeat count is accepted only after a blank. "GO5" stays a word, while for "GO
      // 5 -- c", d is 3, the digits end at 4, and k becomes 4.
      if (go && k < line.size() && blank(line[k])) {
        size_t d = k;
        while (d < line.size() && blank(line[d])) ++d;
        size_t digits = d;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        // With no digits after the blanks, k stays at 2 and the loop below skips the blanks
        // instead.
        if (digits > d) k = digits;
      }
      while (go && k < line.size() && blank(line[k])) ++k;
      // A GO line ends at its count or starts a line comment there. In the "GO 5 -- c" example, k
      // moves from 4 to 5 and finds "--", which gives the token "<GO> 5 -- c".
      if (go && (k == line.size() || line.compare(k, 2, "--") == 0)) {
        // The letters G and O are replaced by a fixed marker, so "go" and "GO" compare equal.
        // Everything after them, including blanks, the count and any comment, must survive a
        // layout exactly.
        out.push_back("<GO>" + line.substr(2));
        // Only the trimmed line is consumed here. The trailing CR and the newline are eaten as
        // white space next, and that resets line_start.
        i += line.size();
        line_start = false;
        continue;
      }
      // A SQLCMD command line is one token, kept as it is.
      if (line.size() > 1 && line[0] == ':' &&
          ((line[1] | 0x20) >= 'a' && (line[1] | 0x20) <= 'z')) {
        out.push_back("<CMD>" + line);
        i += line.size();
        line_start = false;
        continue;
      }
    }
    line_start = false;
    // Tokens default to one character. The branches below widen them.
    size_t j = i + 1;
    // Covers quoted strings, quoted identifiers, bracketed names and N-prefixed strings. An N
    // counts as a prefix only when a quote follows it at once.
    if (c == '\'' || c == '"' || c == '[' ||
        ((c == 'N' || c == 'n') && i + 1 < n && sql[i + 1] == '\'')) {
      // The N prefix stays part of the token, so dropping or separating it is detected.
      size_t open = c == 'N' || c == 'n' ? i + 1 : i;
      char close = sql[open] == '[' ? ']' : sql[open];
      j = open + 1;
      while (j < n) {
        // A doubled closing character is an escape rather than the end. "'it''s'" and "[col  ]]x]"
        // are each one token. An unterminated one runs to the end of the text.
        if (sql[j] == close && j + 1 < n && sql[j + 1] == close) {
          j += 2;
        } else if (sql[j] == close) {
          ++j;
          break;
        } else {
          ++j;
        }
      }
    } else if (sql.compare(i, 2, "--") == 0) {
      j = sql.find('\n', i);
      if (j == std::string::npos) j = n;
      out.push_back(sql.substr(i, j - i));
      if (!out.back().empty() && out.back().back() == '\r') out.back().pop_back();
      i = j;
      continue;
    } else if (sql.compare(i, 2, "/*") == 0) {
      int depth = 0;
      j = i;
      while (j < n) {
        if (sql.compare(j, 2, "/*") == 0) {
          ++depth;
          j += 2;
        } else if (sql.compare(j, 2, "*/") == 0) {
          j += 2;
          if (--depth == 0) break;
        } else {
          ++j;
        }
      }
    } else if (c >= '0' && c <= '9') {
      while (j < n && (word_char(sql[j]) || sql[j] == '.')) ++j;
    } else if (word_char(c)) {
      while (j < n && word_char(sql[j])) ++j;
      std::string word = sql.substr(i, j - i), upper;
      // Upper-cases ASCII only. Bytes at or above 0x80 pass through unchanged.
      for (char ch : word) upper += char(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
      out.push_back(keywords.count(upper) ? upper : word);
      i = j;
      continue;
    } else {
      // Falls back to one character unless one of the two-character operators starts here.
      for (const char* op : operators)
        if (sql.compare(i, 2, op) == 0) j = i + 2;
    }
    out.push_back(sql.substr(i, j - i));
    i = j;
  }
  return out;
}

// Wraps each token in a pair of delimiter characters. A failed EXPECT_EQ then shows where tokens
// split or merged. An empty list gives an empty string.
std::string shown(const std::vector<std::string>& tokens) {
  std::string out;
  for (const auto& t : tokens) out += "\u00AB" + t + "\u00BB";
  return out;
}

// One input and the exact text expected from the layout under test.
struct Case {
  const char* input;
  const char* expected;
};

TEST_F(FormatterTest, Minify) {
  // Each run of white space becomes one blank, and text that is only white space becomes a single
  // blank. Literals, bracketed names and comments keep their inner blanks. A line comment keeps
  // its newline, since otherwise the text after it would join the comment.
  const Case cases[] = {
      {"SELECT  a,\n\tb  \n FROM t  WHERE x IN  ( 1, 2 )", "SELECT a, b FROM t WHERE x IN( 1, 2)"},
      {"", ""},
      {"  \n ", " "},
      {"SELECT 'a   b' ,  [my   col] FROM t -- note  here\nWHERE x = 1 /* keep   this */",
       "SELECT 'a   b' , [my   col] FROM t -- note  here\nWHERE x = 1 /* keep   this */"},
      {"SELECT N'it''s\n  two lines' AS \"x  y\"", "SELECT N'it''s\n  two lines' AS \"x  y\""},
      {"SELECT 1 -- last", "SELECT 1 -- last"},
      {"SELECT 1 -- last\n", "SELECT 1 -- last\n"},
      {"SELECT /* a /* nested */ comment */   1", "SELECT /* a /* nested */ comment */ 1"},
      {"SELECT 'unterminated   text", "SELECT 'unterminated   text"},
  };
  for (const auto& c : cases) EXPECT_EQ(minify(c.input), c.expected) << c.input;
}

TEST_F(FormatterTest, BeautifyFiveLines) {
  // Checks the exact beautified layout. Clause keywords are upper-cased and each starts a line,
  // while a later select column and an AND each get an indented line of their own.
  EXPECT_EQ(beautify("select a, b from t where x = 1 and y = 2"),
            "SELECT a,\n         b\nFROM t\nWHERE x = 1\n        AND y = 2");
}

TEST_F(FormatterTest, Beautify) {
  // Subqueries get a deeper indent on their own lines, and a join's ON moves under its join. The
  // expected text is compared byte for byte.
  const Case cases[] = {
      {"", ""},
      {"select a from t where id in (select id from u) and b = 1",
       "SELECT a\nFROM t\nWHERE id IN\n    (SELECT id\n    FROM u)\n        AND b = 1"},
      {"select a from t left join u on t.id = u.id order   by a",
       "SELECT a\nFROM t\nLEFT JOIN u\n    ON t.id = u.id\nORDER BY  a"},
      // A comma inside a literal stays, whatever the literal says.
      {"select 'a,b', c from t", "SELECT 'a,b',\n         c\nFROM t"},
      {"select 'SELECT x, y', c from t", "SELECT 'SELECT x, y',\n         c\nFROM t"},
      // Identifiers and comments keep their text and their case.
      {"select [from  x] from t -- a from b\nwhere c = 'it''s  and more'",
       "SELECT [from  x]\nFROM t -- a from b\nWHERE c = 'it''s  and more'"},
      {"select \"where\" from t /* and or */", "SELECT \"where\"\nFROM t /* and or */"},
  };
  for (const auto& c : cases) EXPECT_EQ(beautify(c.input), c.expected) << c.input;
}

// Queries a user writes every day and the ones that trip a text-based
// layout: both layouts keep every token, every GO line and nothing more.
TEST_F(FormatterTest, LayoutsKeepEveryToken) {
  // Every byte from 1 to 0x1F, newline and tab among them. Placed inside a comment, a line comment
  // and a literal, it checks that neither layout treats those bytes as blanks it may squeeze.
  std::string controls;
  for (char c = 1; c < 0x20; ++c) controls += c;
  // Covers batch-leading statements, columns named go, GO lines with counts, CRLF and trailing
  // comments, unterminated literals and comments, non-ASCII text, blank-only input and empty
  // input.
  const std::string cases[] = {
      "CREATE VIEW v AS SELECT a FROM t",
      "create view dbo.v as select a, b from t where a > 1",
      "INSERT INTO t SELECT a, b FROM u",
      "insert into t (a, b) select a, b from u union all select c, d from w",
      "SELECT a FROM t UNION ALL SELECT b FROM u",
      "SELECT a FROM t UNION SELECT b FROM u",
      "IF 1=1 SELECT 1 ELSE SELECT 2",
      "if exists (select 1 from t) select 1 else select 2",
      "BEGIN SELECT 1 END",
      "BEGIN TRAN; UPDATE t SET a = 1 WHERE b = 2; COMMIT",
      "WHILE @i < 10 BEGIN SET @i += 1 END",
      "select col_select, selected, [select], \"select\" from t",
      "SELECT a, go FROM t",
      "SELECT go FROM t",
      "SELECT a\n, go\nFROM t",
      "SELECT CASE WHEN x = 1 THEN go END FROM t",
      "SELECT CASE WHEN x = 1 THEN go ELSE go END AS go FROM t",
      "SELECT go, go FROM go",
      "SELECT a, -- note\n  go FROM t",
      "SELECT a, /* c */ go /* d */ FROM t",
      "SELECT 1\nGO\nSELECT 2",
      "SELECT 1\ngo\nSELECT 2",
      "SELECT 1\n GO \nSELECT 2",
      "SELECT 1\nGO 5\nSELECT 2",
      "SELECT 1\nGO -- c\nSELECT 2",
      "SELECT 1\r\nGO\r\nSELECT 2\r\n",
      "SELECT 1\r\n  go 12  \r\nSELECT 2",
      "GO\nSELECT 1\nGO",
      "SELECT 1 -- end\nGO\n\nGO\n",
      "SELECT (SELECT 1\nGO\n)",
      "SELECT a FROM t WHERE a IN (SELECT b FROM u WHERE c = 1 AND d = 2) OR e LIKE N'%x%'",
      "select a from t inner join u on t.id = u.id left join w on w.id = u.id cross join z",
      "select a, count(*) from t group by a having count(*) > 1 order by a desc",
      "SELECT x FROM t ORDER BY[x]",
      "SELECT a FROM t GROUP BYTES",
      "SELECT N'a   b', 'it''s  ,', [col  ]]x], \"q  \"\"\" FROM t",
      "SELECT 'b   c' /*" + controls + "*/ FROM t -- " + controls + "\nWHERE x = 'b   c'",
      "SELECT 'a" + controls + "b', 0x1F FROM t WHERE c = 1",
      "SELECT\u00A0a FROM t WHERE b =\u00A0'x'",
      "SELECT a FROM\u00A0t",
      "WITH c AS (SELECT a FROM t) SELECT a FROM c",
      "MERGE t USING u ON t.id = u.id WHEN MATCHED THEN UPDATE SET a = u.a;",
      "SELECT a >= 1, b <> 2, c != 3, x::y, -1.5e+3, .5 FROM t",
      "SELECT a FROM t -- trailing",
      "SELECT a FROM t /* unterminated   comment",
      "SELECT 'unterminated   literal",
      "select 😀 as [😀], é from t where x = N'Grüße'",
      "   \n\t ",
      "",
  };
  for (const std::string& sql : cases) {
    // Each case goes through both layouts. The output must read back as the same token list as the
    // input, compared through shown() so a failure shows the token boundaries.
    for (bool pretty : {false, true}) {
      std::string out = pretty ? beautify(sql) : minify(sql);
      EXPECT_EQ(shown(sql_tokens(out)), shown(sql_tokens(sql)))
          << (pretty ? "beautify" : "minify") << " of [" << sql << "] gave [" << out << "]";
    }
  }
}

TEST_F(FormatterTest, KeywordsKeepABlankAndOnlyWholeWordsChange) {
  // Only words the beautifier places at clause starts, plus NULL, IN, LIKE and similar, change
  // case. CREATE VIEW, INSERT INTO, BEGIN and UPDATE SET stay as written, and "bytes" is not read
  // as BY.
  const Case cases[] = {
      {"create view v as select a from t", "create view v AS SELECT a\nFROM t"},
      {"insert into t select a from u", "insert into t SELECT a\nFROM u"},
      {"select a from t union all select b from u",
       "SELECT a\nFROM t\nUNION\nALL SELECT b\nFROM u"},
      {"if 1=1 select 1 else select 2", "if 1=1 SELECT 1\n    ELSE SELECT 2"},
      {"begin select 1 end", "begin SELECT 1 end"},
      {"select col_select from t", "SELECT col_select\nFROM t"},
      {"select a from t group bytes", "SELECT a\nFROM t group bytes"},
      // Words outside the clause splitting keep their case.
      {"update t set a = null where b in (1) and c like 'x'",
       "update t set a = NULL\nWHERE b IN (1)\n        AND c LIKE 'x'"},
  };
  for (const auto& c : cases) EXPECT_EQ(beautify(c.input), c.expected) << c.input;
}

TEST_F(FormatterTest, GoLinesStayLinesAndNoWordGoGetsALineOfItsOwn) {
  // In minified output a GO line keeps a line of its own, loses its leading blanks and its CR, and
  // keeps the rest exactly. A lone "go" on its own line counts as a GO line, while "go" after
  // other text on the same line joins the flow.
  const Case minified[] = {
      {"SELECT 1\nGO\nSELECT 2", "SELECT 1\nGO\nSELECT 2"},
      {"SELECT 1\r\n  go 5 -- twice  \r\nSELECT 2", "SELECT 1\ngo 5 -- twice  \nSELECT 2"},
      {"SELECT 1\nGO", "SELECT 1\nGO"},
      {"SELECT a,\n go\n FROM t", "SELECT a,\ngo\nFROM t"},
      {"SELECT a, go\n FROM t", "SELECT a, go FROM t"},
  };
  for (const auto& c : minified) EXPECT_EQ(minify(c.input), c.expected) << c.input;
  const Case beautified[] = {
      {"select 1\ngo\nselect 2", "SELECT 1\ngo\nSELECT 2"},
      {"select a from t\nGO 5\nselect b from u", "SELECT a\nFROM t\nGO 5\nSELECT b\nFROM u"},
      // The comma rule would leave "go" alone on a line: it stays after the comma.
      {"select a, go from t", "SELECT a, go\nFROM t"},
      {"select a, go, b from t where b = 1",
       "SELECT a,\n         go,\n         b\nFROM t\nWHERE b = 1"},
      {"select case when x = 1 then go end from t",
       "SELECT\n    CASE\n    WHEN x = 1 THEN go\n    END\nFROM t"},
      {"select a, -- note\n go from t", "SELECT a,\n         -- note\ngo FROM t"},
  };
  // The last case has a line comment that forces a newline before go. That is accepted because
  // FROM follows on the same line, so the line is not a GO line.
  for (const auto& c : beautified) EXPECT_EQ(beautify(c.input), c.expected) << c.input;
}

TEST_F(FormatterTest, DeepSubqueriesStayInTheShiftTable) {
  std::string sql = "a";
  // Wraps the previous text 130 times, giving 130 levels of nested subqueries around "a".
  for (int i = 0; i < 130; ++i) sql = "select x from (" + sql + ")";
  std::string out = beautify(sql);
  EXPECT_FALSE(out.empty());
  // However deep the nesting, no run of 401 blanks may appear. This bounds the indentation.
  EXPECT_EQ(out.find(std::string(401, ' ')), std::string::npos);
}

TEST_F(FormatterTest, Preconditions) {
  // A null statements argument must raise a critical message naming the failed check. The result
  // is also read back, and both expectations must hold.
  EXPECT_CRITICAL(
      EXPECT_EQ(take(tarvex_brevane_contracts_database_iformattable_beautify(f(), nullptr)),
                "(null)"),
      "statements != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(take(tarvex_brevane_contracts_database_iformattable_minify(f(), nullptr)),
                "(null)"),
      "statements != NULL");
  // The option setter checks its name and its value separately.
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_iformattable_option(f(), nullptr, "v"),
                  "name != NULL");
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_iformattable_option(f(), "n", nullptr),
                  "value != NULL");
  // Options change nothing of the layout.
  tarvex_brevane_contracts_database_iformattable_option(f(), "LINE_START", "SELECT");
  // After an option has been set, minify still collapses "a  b" to "a b".
  EXPECT_EQ(minify("a  b"), "a b");
}

}  // namespace

namespace {

// Scripts written the way people write them: SQLCMD variables and includes,
// comments before subqueries, CTEs, MERGE, window functions, lists without
// blanks after commas.
const char* const kScripts[] = {
    "/* header */\n"
    ":setvar DatabaseName \"Sales\"\n"
    ":setvar DataPath \"C:\\Data\\\"\n"
    ":on error exit\n"
    "USE [$(DatabaseName)];\n"
    "GO\n"
    "  :r .\\load-people.sql\n"
    ":r \".\\load orders.sql\"   \n"
    "select a,b,c from dbo.People where Id in(select PersonId from dbo.Orders) order by a\n"
    "GO\n",

    "SELECT a, -- first column\n"
    "(SELECT 1) AS b FROM t\n",

    "-- monthly totals\n"
    "with totals as(select CustomerId, sum(Amount) as Total from dbo.Orders group by CustomerId)\n"
    "select c.Name,t.Total,row_number() over (order by t.Total desc) as Rank\n"
    "from dbo.Customers c inner join totals t on t.CustomerId = c.Id\n"
    "where t.Total between 10 and 100 or c.Name like N'Grü%'\n",

    "merge dbo.Target as t using (select Id, Name from dbo.Source) as s on t.Id = s.Id\n"
    "when matched then update set t.Name = s.Name\n"
    "when not matched then insert (Id, Name) values (s.Id, s.Name);\n",

    "select case when x = 1 then 'one' when x = 2 then 'two' else 'many' end as word,\n"
    "  (select count(*) from u where u.t = t.id) as n -- count\n"
    "from t where exists(select 1 from w) and not x is null\n"
    "union all select 'x', 0 from z\n",

    "SELECT a FROM t WHERE b = (SELECT MAX(b) FROM t AS(SELECT 1) x)\n"
    ":out stdout\n"
    "SELECT 1\n",
};

}  // namespace

// A line that starts with a colon and a command word is a SQLCMD command: it
// stays a line of its own, exactly as written, in both layouts.
TEST_F(FormatterTest, SqlcmdCommandLinesStayAsTheyAre) {
  // The exact lines expected in both outputs. The indented ":r" must lose its leading blanks, and
  // the last command keeps its trailing blanks.
  const char* const commands[] = {":setvar DatabaseName \"Sales\"",
                                  ":setvar DataPath \"C:\\Data\\\"", ":on error exit",
                                  ":r .\\load-people.sql", ":r \".\\load orders.sql\"   "};
  for (bool pretty : {false, true}) {
    std::string out = pretty ? beautify(kScripts[0]) : minify(kScripts[0]);
    std::vector<std::string> lines;
    // Splits the output at each newline. The piece after the last newline is kept too, even when
    // it is empty.
    size_t at = 0;
    for (size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
      lines.push_back(out.substr(at, nl - at));
    lines.push_back(out.substr(at));
    for (const char* command : commands) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), command), lines.end())
          << command << " in " << (pretty ? "beautified" : "minified") << " [" << out << "]";
    }
  }
  // Not a command: a colon inside a line, or a scope qualifier.
  EXPECT_EQ(minify("GRANT SELECT ON SCHEMA\n::dbo TO r"), "GRANT SELECT ON SCHEMA ::dbo TO r");
  // A colon that is not at the start of a line starts no command, so minify leaves the text
  // unchanged.
  EXPECT_EQ(minify("SELECT 1 :setvar x"), "SELECT 1 :setvar x");
}

// A comment's text never changes: no blank is added at its end, on the first
// pass or on any later one.
TEST_F(FormatterTest, CommentsBeforeSubqueriesKeepTheirText) {
  // Feeds each output back in three times. Each time, the comment must still be followed directly
  // by a newline, with no blank added after it.
  std::string out = kScripts[1];
  for (int pass = 0; pass < 3; ++pass) {
    out = beautify(out);
    size_t at = out.find("-- first column");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out[at + std::strlen("-- first column")], '\n') << out;
  }
  // Checks both spellings of IN before a subquery, with and without a blank: no line of the output
  // may end with a blank.
  for (const std::string& sql : {std::string("select a from t where x in(select 1)"),
                                 std::string("select a from t where x in (select 1)")}) {
    std::string out = beautify(sql);
    EXPECT_EQ(out.find(" \n"), std::string::npos) << "a blank ends a line of [" << out << "]";
  }
}

// Beautified text beautifies to itself, and both layouts keep every token:
// over hand-written scripts, the cases above, and random token soups.
TEST_F(FormatterTest, BeautifyingTwiceChangesNothing) {
  std::vector<std::string> inputs(std::begin(kScripts), std::end(kScripts));
  // Short cases where commas, parentheses or THEN touch their neighbours with no blank in between.
  for (const char* s : {"SELECT a,b FROM t", "SELECT a, b FROM t", "SELECT a,\n b FROM t",
                        "select x from t where x in(select 1 from u)",
                        "select x from t where x in (select 1 from u)", "select 1 as(select 2)",
                        "select a from t order by(a)", "select a from t order by  a", " then x",
                        "select a from t where(select 1) = 1", "select a,case when x then 1 end"}) {
    inputs.push_back(s);
  }
  // Pieces such as "\ngo\n" and "\n:setvar v 1\n" bring their own newlines, so random soups
  // produce GO lines, SQLCMD lines and line comments ended by a newline.
  const char* const vocabulary[] = {"select",
                                    "SELECT",
                                    "from",
                                    "where",
                                    "and",
                                    "or",
                                    "(",
                                    ")",
                                    ",",
                                    "as",
                                    "in",
                                    "then",
                                    "case",
                                    "when",
                                    "end",
                                    "else",
                                    "union",
                                    "all",
                                    "join",
                                    "left",
                                    "inner",
                                    "on",
                                    "order",
                                    "by",
                                    "group",
                                    "x",
                                    "y1",
                                    "'a,b'",
                                    "[c d]",
                                    "=",
                                    "*",
                                    "between",
                                    "over",
                                    "with",
                                    "having",
                                    "not",
                                    "null",
                                    "exists",
                                    "distinct",
                                    "/* c */",
                                    "-- note\n",
                                    "\ngo\n",
                                    "\n:setvar v 1\n",
                                    "1",
                                    "N'SELECT x, y'"};
  // The blank appears twice, so a single blank is picked twice as often as each other gap. The
  // empty gap lets neighbouring pieces fuse into one word, such as "selectx".
  const char* const gaps[] = {"", " ", " ", "\n", "  \n\t"};
  // A fixed seed gives the same 400 inputs on every run, so a failure repeats.
  std::mt19937 random(20261212);
  for (int n = 0; n < 400; ++n) {
    std::string sql;
    // Each soup has between 1 and 40 pieces.
    int length = 1 + static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) {
      sql += vocabulary[random() % std::size(vocabulary)];
      sql += gaps[random() % std::size(gaps)];
    }
    inputs.push_back(sql);
  }
  for (const std::string& sql : inputs) {
    // Three checks per input: beautify gives the same text when run again on its own output,
    // beautify keeps the tokens, and minify keeps the tokens.
    std::string once = beautify(sql);
    EXPECT_EQ(beautify(once), once) << "beautify of [" << sql << "]";
    EXPECT_EQ(shown(sql_tokens(once)), shown(sql_tokens(sql))) << "beautify of [" << sql << "]";
    EXPECT_EQ(shown(sql_tokens(minify(sql))), shown(sql_tokens(sql)))
        << "minify of [" << sql << "]";
  }
}

// Nested subqueries written without blanks are laid out like spaced ones.
TEST_F(FormatterTest, UnspacedNestedSubqueriesSettle) {
  // Builds 2000 nested "(SELECT" openings, once tight and once with blanks, with " 1" innermost.
  // Neither string closes its parentheses.
  std::string tight = " 1", spaced = " 1";
  for (int i = 0; i < 2000; ++i) {
    tight = "(SELECT" + tight;
    spaced = "( SELECT " + spaced;
  }
  std::string out = beautify(tight);
  // The tight form must be a fixed point once beautified, and it must match the layout of the
  // spaced form.
  EXPECT_EQ(beautify(out), out);
  EXPECT_EQ(out, beautify(spaced));
}
