// The line-based script format of the TDS test server (README.md).
#include <glib.h>

#include <fstream>
#include <sstream>

#include "tests/support/tds-server.h"

namespace tarvex::test::tds {

namespace {

// One word of a script line. `quoted` lets a later step tell a quoted "null", which is that text,
// from a bare null, which the row keyword turns into a NULL cell.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and double-quoted strings (C escapes); a # outside
// quotes starts a comment.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> out;
  size_t k = 0;
  while (k < line.size()) {
    char c = line[k];
    if (g_ascii_isspace(c)) {
      k++;
      continue;
    }
    // Only a # that starts a token begins a comment. The bare-word loop below takes everything up
    // to whitespace, so a#b stays one word.
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      k++;
      bool closed = false;
      while (k < line.size()) {
        char d = line[k++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash as the last character has nothing to escape. It is added as itself, and the
        // string then fails as unterminated.
        if (d == '\\' && k < line.size()) {
          char e = line[k++];
          switch (e) {
            case 'n':
              t.text += '\n';
              break;
            case 't':
              t.text += '\t';
              break;
            case 'r':
              t.text += '\r';
              break;
            case '0':
              t.text += '\0';
              break;
            case 'x': {
              // \xHH: one byte, which need not be UTF-8.
              int hi = k < line.size() ? g_ascii_xdigit_value(line[k]) : -1;
              int lo = k + 1 < line.size() ? g_ascii_xdigit_value(line[k + 1]) : -1;
              // Example: \x4A gives hi = 4 and lo = 10, so the byte is 4 * 16 + 10 = 74.
              if (hi < 0 || lo < 0) throw std::invalid_argument("\\x needs two hexadecimal digits");
              t.text += char(hi * 16 + lo);
              k += 2;
              break;
            }
            default:
              t.text += e;
              break;
          }
          continue;
        }
        t.text += d;
      }
      if (!closed) throw std::invalid_argument("unterminated string");
    } else {
      while (k < line.size() && !g_ascii_isspace(line[k])) t.text += line[k++];
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::string lower(std::string s) {
  for (auto& c : s) c = char(g_ascii_tolower(c));
  return s;
}

// Parses base 10 and rejects an empty token, trailing characters ("12ms" fails at 'm') and
// out-of-range values, which set errno. `what` names the field in the message.
int64_t number(const Token& t, const char* what) {
  char* end = nullptr;
  errno = 0;
  long long v = g_ascii_strtoll(t.text.c_str(), &end, 10);
  if (t.text.empty() || *end != '\0' || errno != 0)
    throw std::invalid_argument(std::string("expected a number for ") + what + ", not \"" + t.text +
                                "\"");
  return v;
}

// "0A1bFF" as its bytes.
std::string hex_bytes(const std::string& text) {
  // The odd-length check runs before the loop, so text[k + 1] is always in range. Example: "0A1b"
  // gives the two bytes 0x0A and 0x1B.
  if (text.size() % 2 != 0) throw std::invalid_argument("an odd number of hexadecimal digits");
  std::string bytes;
  for (size_t k = 0; k < text.size(); k += 2) {
    int hi = g_ascii_xdigit_value(text[k]), lo = g_ascii_xdigit_value(text[k + 1]);
    if (hi < 0 || lo < 0) throw std::invalid_argument("not hexadecimal: \"" + text + "\"");
    bytes += char(hi << 4 | lo);
  }
  return bytes;
}

std::string_view strip(std::string_view s) {
  while (!s.empty() && g_ascii_isspace(s.front())) s.remove_prefix(1);
  while (!s.empty() && g_ascii_isspace(s.back())) s.remove_suffix(1);
  return s;
}

// Feeds script lines into the Server's rule API. It keeps the rule that reply lines go to and a
// pending result or generate block. The column lines of that block collect in columns_ until any
// other line commits them.
class Loader {
 public:
  explicit Loader(Server& server) : server_(server) {}

  // Splits the text on '\n' and drops one trailing '\r' per line, so CRLF scripts read like LF
  // ones. Text ending in '\n' yields a final empty line, which handle() skips. line_ is a member
  // because batch_text() moves it past a "<<" block. Each error is rethrown with the 1-based
  // number of the line it came from. The closing commit_columns() runs last because a result or
  // generate block at the very end has no later keyword to commit it. Its errors name the last
  // line.
  void load(std::string_view text) {
    std::vector<std::string> lines;
    size_t b = 0;
    for (size_t k = 0; k <= text.size(); k++)
      if (k == text.size() || text[k] == '\n') {
        std::string line(text.substr(b, k - b));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        b = k + 1;
      }
    for (line_ = 0; line_ < lines.size(); line_++) {
      try {
        handle(lines);
      } catch (const std::exception& e) {
        throw ScriptError("line " + std::to_string(line_ + 1) + ": " + e.what());
      }
    }
    try {
      commit_columns();
    } catch (const std::exception& e) {
      throw ScriptError("line " + std::to_string(lines.size()) + ": " + e.what());
    }
  }

 private:
  // The text after a batch/pattern keyword, or the lines of its "<<END" block.
  std::string batch_text(const std::vector<std::string>& lines, std::string_view rest) {
    // After "<<", the rest of the line is the end marker. Following lines are joined with '\n'
    // until a line whose stripped text equals the marker, and the marker itself is left out. line_
    // is left on the marker line, so load()'s increment resumes after it. When no marker comes,
    // line_ goes back to the keyword's line so the error names that line.
    rest = strip(rest);
    if (rest.substr(0, 2) != "<<") return std::string(rest);
    std::string end(strip(rest.substr(2)));
    if (end.empty()) throw std::invalid_argument("<< needs an end marker");
    std::string text;
    size_t start = line_;
    for (line_++; line_ < lines.size(); line_++) {
      if (strip(lines[line_]) == end) return text;
      if (!text.empty()) text += '\n';
      text += lines[line_];
    }
    line_ = start;
    throw std::invalid_argument("no line \"" + end + "\" ends the batch text");
  }

  Rule& rule() {
    // Reply lines and result/generate need a current rule. A table line clears it, so reply lines
    // after a table fail here too.
    if (!rule_) throw std::invalid_argument("a reply line before any batch or pattern");
    return *rule_;
  }

  // A block's columns are only complete when a non-column line arrives. That line must commit them
  // before it changes rule_, so the columns reach the rule they were written under.
  void commit_columns() {
    if (pending_ == Pending::None) return;
    if (pending_ == Pending::Result)
      rule().result(columns_);
    else
      rule().generate(generate_rows_, columns_);
    pending_ = Pending::None;
    columns_.clear();
  }

  // `any_severity`: an ERROR token of any severity (error-token).
  ServerMessage parse_message(const std::vector<Token>& t, bool is_error,
                              bool any_severity = false) {
    // info NUMBER "text" [severity S] [state S] [proc NAME] [line N]
    // error NUMBER SEVERITY "text" [state S] [proc NAME] [line N]
    ServerMessage m;
    // Example: `error 50000 16 "boom" state 1` gives number 50000, severity 16, text "boom" and
    // state 1. The rest of the line is read as key/value pairs. A lone trailing word leaves k
    // short of t.size() and is rejected below.
    size_t k = 1;
    if (t.size() < (is_error ? 4u : 3u)) throw std::invalid_argument("too few words for a message");
    m.number = int32_t(number(t[k++], "the message number"));
    m.severity = is_error ? uint8_t(number(t[k++], "the severity")) : 0;
    m.text = t[k++].text;
    for (; k + 1 < t.size(); k += 2) {
      std::string key = lower(t[k].text);
      if (key == "severity")
        m.severity = uint8_t(number(t[k + 1], "severity"));
      else if (key == "state")
        m.state = uint8_t(number(t[k + 1], "state"));
      else if (key == "proc")
        m.procedure = t[k + 1].text;
      else if (key == "line")
        m.line = int32_t(number(t[k + 1], "line"));
      else
        throw std::invalid_argument("unknown message attribute \"" + t[k].text + "\"");
    }
    if (k != t.size()) throw std::invalid_argument("a message attribute without a value");
    // An info starts at severity 0 and may raise it only up to 10. An error must be above 10
    // unless any_severity is set, which only error-token does.
    if (is_error && m.severity <= 10 && !any_severity)
      throw std::invalid_argument("an error needs a severity above 10");
    if (!is_error && m.severity > 10)
      throw std::invalid_argument("an info has a severity of 10 or less");
    return m;
  }

  void handle(const std::vector<std::string>& lines) {
    const std::string& line = lines[line_];
    std::string_view s = strip(line);
    if (s.empty() || s.front() == '#') return;
    size_t sp = 0;
    while (sp < s.size() && !g_ascii_isspace(s[sp])) sp++;
    // The first word is lowercased, so keywords match in any case.
    std::string word = lower(std::string(s.substr(0, sp)));
    std::string_view rest = s.substr(sp);

    // batch, pattern and table take the raw rest of the line, not tokens. Backslashes in a regex
    // and any # in the batch text reach the server unchanged.
    if (word == "batch" || word == "pattern") {
      commit_columns();
      std::string text = batch_text(lines, rest);
      if (text.empty()) throw std::invalid_argument(word + " needs a text");
      rule_ = word == "batch" ? &server_.on_batch(text) : &server_.on_pattern(text);
      return;
    }

    if (word == "table") {
      commit_columns();
      rule_ = nullptr;
      server_.keep_table(read_kept_table(batch_text(lines, rest)));
      return;
    }

    // Tokenizing only here keeps the tokenizer's quote and # rules away from batch texts.
    std::vector<Token> t = tokenize(s);
    if (word == "column") {
      if (pending_ == Pending::None)
        throw std::invalid_argument("column outside result or generate");
      const char* usage = "column NAME TYPE [null] [collate COLLATION]";
      if (t.size() < 3) throw std::invalid_argument(usage);
      // Each of null and collate may appear at most once, and collate needs a word after it.
      // Anything else repeats the usage text.
      Column c{t[1].text, t[2].text, false};
      for (size_t k = 3; k < t.size(); k++) {
        std::string w = lower(t[k].text);
        if (w == "null" && !c.nullable)
          c.nullable = true;
        else if (w == "collate" && k + 1 < t.size() && c.collation.empty())
          c.collation = t[++k].text;
        else
          throw std::invalid_argument(usage);
      }
      // Its result is dropped. The call runs column_spec on the column line itself, ahead of the
      // commit that builds the specs again.
      column_spec(c.name, c.type, c.nullable, c.collation);
      columns_.push_back(c);
      return;
    }
    // Any other keyword closes a pending column block before it runs.
    commit_columns();

    if (word == "option") {
      if (t.size() != 3) throw std::invalid_argument("option NAME VALUE");
      std::string name = lower(t[1].text);
      // Reads all current options and writes them back, so only the named option changes.
      ServerOptions o = server_.options();
      if (name == "tds-version") {
        o.max_tds_version = tds_version_from_text(t[2].text);
        if (!o.max_tds_version)
          throw std::invalid_argument("tds-version is one of 7.1, 7.2, 7.3, 7.4");
      } else if (name == "split-packets") {
        // The value is the payload size per packet. Connection::apply_packet_size adds the 8-byte
        // header.
        o.split_packets = size_t(number(t[2], "split-packets"));
      } else if (name == "packet-size") {
        o.packet_size = uint32_t(number(t[2], "packet-size"));
      } else if (name == "server-name") {
        o.server_name = t[2].text;
      } else if (name == "database") {
        o.default_database = t[2].text;
      } else if (name == "language") {
        o.language = t[2].text;
      } else if (name == "encryption") {
        if (!encryption_from_text(t[2].text, &o.encryption))
          throw std::invalid_argument("encryption is one of none, login-only, on, required");
      } else if (name == "tls-certificate") {
        o.tls_certificate_file = t[2].text;
      } else if (name == "tls-key") {
        o.tls_key_file = t[2].text;
      } else {
        throw std::invalid_argument("unknown option \"" + t[1].text + "\"");
      }
      server_.set_options(o);
      return;
    }
    if (word == "login") {
      if (t.size() != 3) throw std::invalid_argument("login USER PASSWORD");
      server_.add_login(t[1].text, t[2].text);
      return;
    }
    if (word == "filtered-index") {
      if (t.size() != 2) throw std::invalid_argument("filtered-index TABLE");
      server_.add_filtered_index(t[1].text);
      return;
    }
    if (word == "login-failure") {
      server_.set_login_failure(true);
      return;
    }
    if (word == "database") {
      if (t.size() != 2) throw std::invalid_argument("database NAME");
      server_.add_database(t[1].text);
      return;
    }

    // Reply lines.
    if (word == "result") {
      if (t.size() != 1)
        throw std::invalid_argument("result takes no words; columns follow on column lines");
      // Called only to fail now, on this line, when no batch or pattern came before.
      rule();
      pending_ = Pending::Result;
    } else if (word == "generate") {
      if (t.size() != 2) throw std::invalid_argument("generate ROWS");
      rule();
      generate_rows_ = uint64_t(number(t[1], "generate"));
      pending_ = Pending::Generate;
    } else if (word == "row") {
      Row row;
      for (size_t k = 1; k < t.size(); k++) {
        // A bare null in any case is a NULL cell. "null" in quotes is the four-letter text.
        if (!t[k].quoted && lower(t[k].text) == "null")
          row.emplace_back();
        else
          row.emplace_back(t[k].text);
      }
      rule().row(row);
    } else if (word == "nocount") {
      rule().without_count();
    } else if (word == "end") {
      rule().end_result();
    } else if (word == "rowcount") {
      if (t.size() != 2) throw std::invalid_argument("rowcount N");
      rule().row_count(uint64_t(number(t[1], "rowcount")));
    } else if (word == "done") {
      rule().done();
    } else if (word == "info" || word == "error") {
      rule().message(parse_message(t, word == "error"));
    } else if (word == "delay") {
      if (t.size() != 2) throw std::invalid_argument("delay MILLISECONDS");
      rule().delay(std::chrono::milliseconds(number(t[1], "delay")));
    } else if (word == "drop") {
      rule().drop();
    } else if (word == "use") {
      if (t.size() != 2) throw std::invalid_argument("use DATABASE");
      rule().use_database(t[1].text);
    } else if (word == "reset") {
      rule().reset();
    } else if (word == "done-error") {
      rule().done_error();
    } else if (word == "error-token") {
      ServerMessage m = parse_message(t, true, true);
      m.error_token = true;
      rule().message(m);
    } else if (word == "raw") {
      if (t.size() != 2) throw std::invalid_argument("raw HEXADECIMAL");
      rule().raw(hex_bytes(t[1].text));
    } else if (word == "bad-packet") {
      rule().bad_packet();
    } else if (word == "times") {
      if (t.size() != 2) throw std::invalid_argument("times N");
      rule().times(int(number(t[1], "times")));
    } else {
      throw std::invalid_argument("unknown keyword \"" + word + "\"");
    }
  }

  // Pending tells commit_columns() whether columns_ goes to result() or to generate() with
  // generate_rows_.
  enum class Pending { None, Result, Generate };
  Server& server_;
  Rule* rule_ = nullptr;
  size_t line_ = 0;
  Pending pending_ = Pending::None;
  std::vector<Column> columns_;
  uint64_t generate_rows_ = 0;
};

}  // namespace

void Server::load_script(std::string_view text) {
  Loader(*this).load(text);
}

void Server::load_script_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    load_script(ss.str());
  } catch (const ScriptError& e) {
    throw ScriptError(path + ": " + e.what());
  }
}

}  // namespace tarvex::test::tds
