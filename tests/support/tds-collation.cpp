/*
 * Turns SQL Server collation names into the five collation bytes and a code page, and converts
 * UTF-8 text into that code page. resolve splits a name into upper-cased words: SQL_ names match
 * two known sort ids, and Windows names take the longest matching language prefix, then read flags
 * and a version from the remaining words. collation_info caches each result under a mutex, keyed
 * by the upper-cased name, and entries are never removed, so the references it returns stay valid.
 * append_in_code_page passes UTF-8 through, uses the CP1252 path, or converts one character at a
 * time with a per-thread iconv converter.
 */
#include "tests/support/tds-collation.h"

#include <glib.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "tests/support/tds-types.h"

namespace tarvex::test::tds {

namespace {

// A Windows collation's language: its prefix words are matched against the leading words of a
// name.
struct Language {
  const char* prefix;  // the collation name's first words, upper case
  uint32_t lcid;
  const char* charset;
};

// Windows collations: the locale each one sorts by and its code page.
constexpr Language kLanguages[] = {
    {"LATIN1_GENERAL", 0x0409, "CP1252"},
    {"FINNISH_SWEDISH", 0x040B, "CP1252"},
    {"CYRILLIC_GENERAL", 0x0419, "CP1251"},
    {"CHINESE_PRC", 0x0804, "CP936"},
    {"CHINESE_TAIWAN_STROKE", 0x0404, "CP950"},
    {"JAPANESE", 0x0411, "CP932"},
    {"KOREAN_WANSUNG", 0x0412, "CP949"},
    {"GREEK", 0x0408, "CP1253"},
    {"HEBREW", 0x040D, "CP1255"},
    {"ARABIC", 0x0401, "CP1256"},
    {"THAI", 0x041E, "CP874"},
    {"TURKISH", 0x041F, "CP1254"},
    {"VIETNAMESE", 0x042A, "CP1258"},
};

// Flag bits above the locale id in the four info bytes; the version goes from bit 28 up.
constexpr uint32_t kIgnoreCase = 1u << 20;
constexpr uint32_t kIgnoreAccent = 1u << 21;
constexpr uint32_t kIgnoreWidth = 1u << 22;
constexpr uint32_t kIgnoreKana = 1u << 23;
constexpr uint32_t kBinary = 1u << 24;
constexpr uint32_t kBinary2 = 1u << 25;
constexpr uint32_t kUtf8 = 1u << 26;

[[noreturn]] void unknown(std::string_view name) {
  throw std::invalid_argument("unknown collation \"" + std::string(name) + "\"");
}

// Splitting on '_' keeps empty words, so "a__b" gives three words and an empty name gives one
// empty word.
std::vector<std::string> upper_words(std::string_view name) {
  std::vector<std::string> words(1);
  for (char c : name) {
    if (c == '_')
      words.emplace_back();
    else
      words.back() += char(g_ascii_toupper(c));
  }
  return words;
}

// Info is packed low byte first, so 0x00100409 gives bytes 09 04 10 00; a UTF-8 flag replaces the
// given charset.
CollationInfo make(std::string_view name, uint32_t info, uint8_t sort_id, const char* charset) {
  CollationInfo c;
  c.name = std::string(name);
  for (int k = 0; k < 4; k++) c.bytes[k] = uint8_t(info >> (8 * k));
  c.bytes[4] = sort_id;
  c.utf8 = (info & kUtf8) != 0;
  c.charset = c.utf8 ? "UTF-8" : charset;
  c.cp1252 = c.charset == "CP1252";
  return c;
}

CollationInfo resolve(std::string_view name) {
  std::vector<std::string> w = upper_words(name);
  if (w.size() > 1 && w[0] == "SQL") {
    // The SQL collations of code page 1252 the server knows, by sort id.
    std::string rest;
    for (size_t k = 1; k < w.size(); k++) rest += (k > 1 ? "_" : "") + w[k];
    // For SQL_Latin1_General_CP1_CI_AS, rest is LATIN1_GENERAL_CP1_CI_AS, giving locale 0x0409
    // with width, kana and case ignored and sort id 52; any other SQL_ name throws.
    uint32_t lcid = 0x0409 | kIgnoreWidth | kIgnoreKana;
    if (rest == "LATIN1_GENERAL_CP1_CI_AS") return make(name, lcid | kIgnoreCase, 52, "CP1252");
    if (rest == "LATIN1_GENERAL_CP1_CS_AS") return make(name, lcid, 51, "CP1252");
    unknown(name);
  }
  const Language* language = nullptr;
  size_t used = 0;
  for (const auto& l : kLanguages) {
    std::vector<std::string> p = upper_words(l.prefix);
    // Only a prefix longer than the best match so far can replace it, so the longest prefix wins
    // and a tie keeps the earlier entry.
    if (p.size() > w.size() || p.size() <= used) continue;
    bool match = true;
    for (size_t k = 0; k < p.size() && match; k++) match = p[k] == w[k];
    if (match) {
      language = &l;
      used = p.size();
    }
  }
  if (!language) unknown(name);
  uint32_t info = language->lcid;
  uint32_t version = 0;
  bool binary = false, ci = false, ai = false, ks = false, ws = false, utf8 = false;
  // Suffix words may come in any order, and the last CI/CS or AI/AS word wins; SC and VSS are
  // accepted and change nothing, and any other word throws.
  for (size_t k = used; k < w.size(); k++) {
    const std::string& s = w[k];
    if (s == "90")
      version = 1;
    else if (s == "100")
      version = 2;
    else if (s == "140")
      version = 3;
    else if (s == "BIN")
      binary = true, info |= kBinary;
    else if (s == "BIN2")
      binary = true, info |= kBinary2;
    else if (s == "CI" || s == "CS")
      ci = s == "CI";
    else if (s == "AI" || s == "AS")
      ai = s == "AI";
    else if (s == "KS")
      ks = true;
    else if (s == "WS")
      ws = true;
    else if (s == "UTF8")
      utf8 = true;
    else if (s != "SC" && s != "VSS")
      unknown(name);
  }
  // Binary collations get no ignore flags. Otherwise kana and width are ignored unless KS or WS is
  // named, so Latin1_General_100_CI_AS gives 0x0409 with case, kana and width ignored and version
  // 2 at bit 28.
  if (!binary) {
    if (ci) info |= kIgnoreCase;
    if (ai) info |= kIgnoreAccent;
    if (!ks) info |= kIgnoreKana;
    if (!ws) info |= kIgnoreWidth;
  }
  if (utf8) info |= kUtf8;
  info |= version << 28;
  return make(name, info, 0, language->charset);
}

// Converters from UTF-8, one per code page and thread.
GIConv converter(const std::string& charset) {
  // Descriptors are kept per thread because iconv keeps conversion state; they stay open for the
  // thread's life.
  thread_local std::map<std::string, GIConv> open;
  auto it = open.find(charset);
  if (it != open.end()) return it->second;
  GIConv cd = g_iconv_open(charset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<GIConv>(-1)) throw std::invalid_argument("no converter to " + charset);
  open.emplace(charset, cd);
  return cd;
}

}  // namespace

const CollationInfo& default_collation() {
  static const CollationInfo c = resolve("SQL_Latin1_General_CP1_CI_AS");
  return c;
}

const CollationInfo& collation_info(std::string_view name) {
  if (name.empty()) return default_collation();
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<CollationInfo>> known;
  std::string key;
  // Names that differ only in case share one entry, and its name keeps the spelling of the first
  // lookup.
  for (char c : name) key += char(g_ascii_toupper(c));
  std::lock_guard<std::mutex> hold(lock);
  auto it = known.find(key);
  if (it == known.end())
    it = known.emplace(key, std::make_unique<CollationInfo>(resolve(name))).first;
  return *it->second;
}

void append_in_code_page(std::string& out, std::string_view utf8, const CollationInfo& collation) {
  if (collation.utf8) {
    out.append(utf8);
    return;
  }
  if (collation.cp1252) {
    append_cp1252(out, utf8);
    return;
  }
  GIConv cd = converter(collation.charset);
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    auto b = uint8_t(*p);
    if (b < 0x80) {
      out += char(b);
      p++;
      continue;
    }
    gunichar c = g_utf8_get_char_validated(p, gssize(end - p));
    // An invalid or truncated sequence copies its lead byte unchanged and moves on by one byte.
    if (c >= 0xFFFFFFFE) {
      out += char(b);
      p++;
      continue;
    }
    const char* next = g_utf8_next_char(p);
    char buffer[16];
    gchar* in = const_cast<gchar*>(p);
    gsize in_left = gsize(next - p);
    gchar* to = buffer;
    gsize to_left = sizeof buffer;
    // The state is reset before each character so an earlier failure cannot carry over; a
    // character that does not convert completely becomes '?'.
    g_iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (g_iconv(cd, &in, &in_left, &to, &to_left) == gsize(-1) || in_left != 0)
      out += '?';
    else
      out.append(buffer, sizeof buffer - to_left);
    p = next;
  }
}

}  // namespace tarvex::test::tds
