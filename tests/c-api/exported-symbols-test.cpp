// The shared libraries export exactly their C API: the functions named
// tarvex_... and the constant arrays named TARVEX_... that the public
// headers declare. A C++ symbol (a template instance, typeinfo) or an
// internal C function leaking out would let a host bind to our copy; a test
// seam leaking out would let any code in the host process take over what
// the seam replaces (the tunnel launch, the clock).
#include <glib.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/log-capture.h"

namespace tarvex::test {
namespace {

std::string env(const char* name) {
  const char* value = g_getenv(name);
  return value ? value : "";
}

struct Declarations {
  std::set<std::string> functions;  // tarvex_... called or declared
  std::set<std::string> inlines;    // static inline tarvex_... defined in a header
  std::set<std::string> data;       // extern TARVEX_... objects
};

std::set<std::string> matches(const std::string& text, const char* pattern, int group = 1) {
  std::set<std::string> found;
  GRegex* regex = g_regex_new(pattern, G_REGEX_MULTILINE, GRegexMatchFlags(0), nullptr);
  EXPECT_NE(regex, nullptr) << pattern;
  if (!regex) return found;
  GMatchInfo* info = nullptr;
  g_regex_match(regex, text.c_str(), GRegexMatchFlags(0), &info);
  while (g_match_info_matches(info)) {
    gchar* word = g_match_info_fetch(info, group);
    found.insert(word);
    g_free(word);
    g_match_info_next(info, nullptr);
  }
  g_match_info_free(info);
  g_regex_unref(regex);
  return found;
}

// The texts of the public headers below a folder; a private header
// declares no API.
void read_public_headers(const std::string& folder, std::vector<std::string>& texts) {
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) return;
  while (const gchar* name = g_dir_read_name(dir)) {
    std::string path = folder + G_DIR_SEPARATOR_S + name;
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
      read_public_headers(path, texts);
      continue;
    }
    if (!g_str_has_suffix(name, ".h") || g_str_has_suffix(name, "-private.h")) continue;
    gchar* contents = nullptr;
    if (g_file_get_contents(path.c_str(), &contents, nullptr, nullptr)) texts.push_back(contents);
    g_free(contents);
  }
  g_dir_close(dir);
}

// Public headers outside the umbrella are read as text: a TARVEX_EXPORT
// declaration of a tarvex_ function.
void read_marked_exports(const std::string& folder, std::set<std::string>& functions) {
  std::vector<std::string> texts;
  read_public_headers(folder, texts);
  for (const auto& contents : texts) {
    for (const auto& f :
         matches(contents, "\\bTARVEX_EXPORT\\b[^;{]*?\\b(tarvex_[A-Za-z0-9_]+)\\s*\\("))
      functions.insert(f);
    for (const auto& prefix :
         matches(contents,
                 "\\bG_DECLARE_(?:FINAL_TYPE|DERIVABLE_TYPE|INTERFACE)\\s*\\(\\s*\\w+\\s*,"
                 "\\s*(tarvex_[A-Za-z0-9_]+)"))
      functions.insert(prefix + "_get_type");
  }
}

Declarations read_declarations(const std::string& path) {
  Declarations d;
  gchar* contents = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &contents, &length, &error)) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return d;
  }
  std::string text(contents, length);
  g_free(contents);
  d.functions = matches(text, "\\b(tarvex_[A-Za-z0-9_]+)\\s*\\(");
  d.inlines = matches(text, "\\bstatic\\s+inline\\b[^;{]*?\\b(tarvex_[A-Za-z0-9_]+)\\s*\\(");
  d.data = matches(text, "\\bextern\\b[^;(]*?\\b(TARVEX_[A-Z0-9_]+)\\s*(\\[[^\\]]*\\])?\\s*;");
  return d;
}

struct Symbol {
  std::string name;
  char type;
};

// nm -D --defined-only: the dynamic symbols a library defines.
std::vector<Symbol> dynamic_symbols(const std::string& library) {
  std::vector<Symbol> symbols;
  const std::string nm = env("TARVEX_NM");
  const char* argv[] = {nm.c_str(),      "-D",   "--defined-only", "--format=posix",
                        library.c_str(), nullptr};
  gchar* out = nullptr;
  gchar* err = nullptr;
  gint status = 0;
  GError* error = nullptr;
  if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr,
                    &out, &err, &status, &error)) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return symbols;
  }
  EXPECT_TRUE(g_spawn_check_wait_status(status, nullptr)) << err;
  gchar** lines = g_strsplit(out, "\n", -1);
  for (gchar** line = lines; *line; line++) {
    gchar** fields = g_strsplit(*line, " ", -1);
    if (fields[0] && fields[1] && *fields[0]) symbols.push_back({fields[0], fields[1][0]});
    g_strfreev(fields);
  }
  g_strfreev(lines);
  g_free(out);
  g_free(err);
  return symbols;
}

class ExportedSymbols : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    if (env("TARVEX_EXPORTED_DECLS").empty() || env("TARVEX_NM").empty() ||
        env("TARVEX_SOURCE_ROOT").empty())
      GTEST_SKIP() << "the paths are set by meson test";
    declarations_ = read_declarations(env("TARVEX_EXPORTED_DECLS"));
    for (const char* area : {"providers", "brevane", "common"})
      read_marked_exports(env("TARVEX_SOURCE_ROOT") + G_DIR_SEPARATOR_S + area,
                          declarations_.functions);
  }

  // What is exported beyond the declared API, one line each.
  std::string unexpected(const std::vector<Symbol>& symbols) {
    std::string out;
    for (const auto& s : symbols) {
      bool function = s.type == 'T' || s.type == 'W' || s.type == 'i';
      bool object = s.type == 'D' || s.type == 'R' || s.type == 'B' || s.type == 'V';
      if (function && declarations_.functions.count(s.name) && !declarations_.inlines.count(s.name))
        continue;
      if (object && declarations_.data.count(s.name)) continue;
      out += "  " + s.name + " (" + s.type + ")\n";
    }
    return out;
  }

  Declarations declarations_;
};

TEST_F(ExportedSymbols, HeadersDeclareTheApi) {
  // Sanity of the reading: the headers were found and read.
  EXPECT_GT(declarations_.functions.size(), 1000u);
  EXPECT_TRUE(declarations_.functions.count("tarvex_providers_contracts_table_model_get_value_at"));
  EXPECT_TRUE(
      declarations_.functions.count("tarvex_providers_supports_sql_server_provider_get_type"));
  EXPECT_TRUE(declarations_.data.count("TARVEX_PROVIDERS_CONTRACTS_SERVER_VENDORS_ARRAY_LOCAL"));
}

TEST_F(ExportedSymbols, EachLibraryExportsOnlyTheDeclaredApi) {
  for (const char* library : {"TARVEX_LIBFENROW", "TARVEX_LIBBREVANE"}) {
    SCOPED_TRACE(env(library));
    auto symbols = dynamic_symbols(env(library));
    EXPECT_GT(symbols.size(), 100u);
    EXPECT_EQ(unexpected(symbols), "") << "exported but not declared as the C API";
  }
}

// Whatever the headers say: a seam the tests use never leaves a library.
TEST_F(ExportedSymbols, NoTestSeamIsExported) {
  for (const char* library : {"TARVEX_LIBFENROW", "TARVEX_LIBBREVANE"}) {
    SCOPED_TRACE(env(library));
    std::string seams;
    for (const auto& s : dynamic_symbols(env(library))) {
      std::string lower = s.name;
      for (char& c : lower) c = g_ascii_tolower(c);
      if (lower.find("testing") != std::string::npos) seams += "  " + s.name + "\n";
    }
    EXPECT_EQ(seams, "") << "test seams exported";
  }
}

TEST_F(ExportedSymbols, EveryDeclaredFunctionIsExported) {
  std::set<std::string> exported;
  for (const char* library : {"TARVEX_LIBFENROW", "TARVEX_LIBBREVANE"})
    for (const auto& s : dynamic_symbols(env(library))) exported.insert(s.name);
  std::string missing;
  for (const auto& name : declarations_.functions)
    if (!declarations_.inlines.count(name) && !exported.count(name)) missing += "  " + name + "\n";
  for (const auto& name : declarations_.data)
    if (!exported.count(name)) missing += "  " + name + "\n";
  EXPECT_EQ(missing, "") << "declared in the headers but exported by neither library";
}

// Introspection stops at a get_type declared twice (by hand and again by
// G_DECLARE_*), and a host holds an interface it is handed in g_autoptr.
TEST_F(ExportedSymbols, EachTypeIsDeclaredOnceAndHasACleanup) {
  std::vector<std::string> texts;
  for (const char* area : {"providers", "brevane", "common"})
    read_public_headers(env("TARVEX_SOURCE_ROOT") + G_DIR_SEPARATOR_S + area, texts);
  std::map<std::string, int> declared;
  std::string without_cleanup;
  size_t interfaces = 0;
  for (const auto& text : texts) {
    for (const auto& prefix :
         matches(text,
                 "\\bG_DECLARE_(?:FINAL_TYPE|DERIVABLE_TYPE|INTERFACE)\\s*\\(\\s*\\w+\\s*,"
                 "\\s*(tarvex_[A-Za-z0-9_]+)"))
      declared[prefix + "_get_type"]++;
    for (const auto& name : matches(text, "\\bGType\\s+(tarvex_[A-Za-z0-9_]+_get_type)\\s*\\("))
      declared[name]++;
    for (const auto& iface : matches(text, "^struct _(Tarvex\\w+)Iface\\s*\\{")) {
      interfaces++;
      if (text.find("G_DEFINE_AUTOPTR_CLEANUP_FUNC(" + iface + ",") == std::string::npos &&
          text.find("G_DECLARE_INTERFACE(" + iface + ",") == std::string::npos)
        without_cleanup += "  " + iface + "\n";
    }
  }
  std::string twice;
  for (const auto& [name, count] : declared)
    if (count > 1) twice += "  " + name + "\n";
  EXPECT_GT(declared.size(), 150u);
  EXPECT_GT(interfaces, 30u);
  EXPECT_EQ(twice, "") << "get_type declared more than once";
  EXPECT_EQ(without_cleanup, "") << "interfaces without a g_autoptr cleanup";
}

// Who owns a result is written on its declaration, as GObject introspection
// reads it: every function returning a pointer carries a gtk-doc block with
// "Returns: (transfer full)" or "(transfer none)".
TEST_F(ExportedSymbols, EveryReturnedPointerSaysWhoOwnsIt) {
  std::vector<std::string> texts;
  for (const char* area : {"providers", "brevane"})
    read_public_headers(env("TARVEX_SOURCE_ROOT") + G_DIR_SEPARATOR_S + area, texts);
  std::string unmarked;
  size_t marked = 0;
  for (const auto& text : texts) {
    auto annotated = matches(text,
                             "^/\\*\\*\\n \\* (tarvex_\\w+):\\n(?: \\*[^\\n]*\\n)*? \\* Returns: "
                             "\\(transfer (?:full|none)\\)");
    marked += annotated.size();
    for (const auto& name : matches(text,
                                    "^TARVEX_EXPORT\\s+(?:const\\s+)?(?:\\w+\\s*\\*[\\s*]*|"
                                    "gpointer\\s+)(tarvex_\\w+)\\s*\\("))
      if (!annotated.count(name)) unmarked += "  " + name + "\n";
  }
  EXPECT_GT(marked, 900u);
  EXPECT_EQ(unmarked, "") << "returning a pointer without a transfer annotation";
}

// A host writes its code from the installed headers alone: every exported
// function (get_type aside) has a gtk-doc block of its own whose description
// says what it does, beyond the name, the parameters and the annotations.
// A block holding only "Returns: (transfer ...)" does not count.
std::string block_above(const std::string& text, size_t declaration) {
  size_t end = declaration;
  while (end > 0 && g_ascii_isspace(text[end - 1])) end--;
  if (end < 2 || text.compare(end - 2, 2, "*/") != 0) return "";
  size_t start = text.rfind("/**", end - 2);
  if (start == std::string::npos) return "";
  return text.substr(start, end - start);
}

// The description of a gtk-doc block: the lines after the name line and the
// parameter lines, up to the tags (Returns:, Since:, Deprecated:).
std::string description_of(const std::string& block, const std::string& name) {
  gchar** lines = g_strsplit(block.c_str(), "\n", -1);
  std::string out;
  enum { kName, kParams, kBody, kTags } at = kName;
  for (gchar** line = lines; *line; line++) {
    std::string l = *line;
    size_t star = l.find('*');
    if (star == std::string::npos) continue;
    l = l.substr(star + 1);
    while (!l.empty() && l[0] == '*') l.erase(0, 1);
    if (!l.empty() && l.back() == '/') l.pop_back();
    bool continued = l.size() > 1 && l[0] == ' ' && l[1] == ' ';
    gchar* stripped = g_strstrip(g_strdup(l.c_str()));
    std::string s = stripped;
    g_free(stripped);
    if (at == kName) {
      if (s == name + ":") at = kParams;
      continue;
    }
    if (at == kParams) {
      if (!s.empty() && (s[0] == '@' || continued)) continue;
      if (s.empty()) continue;
      at = kBody;
    }
    if (at == kBody) {
      if (g_str_has_prefix(s.c_str(), "Returns:") || g_str_has_prefix(s.c_str(), "Since:") ||
          g_str_has_prefix(s.c_str(), "Deprecated:")) {
        at = kTags;
        continue;
      }
      out += s + " ";
    }
  }
  g_strfreev(lines);
  return out;
}

bool says_what_it_does(const std::string& description) {
  gchar** words = g_strsplit_set(description.c_str(), " \t", -1);
  guint count = 0;
  for (gchar** w = words; *w; w++)
    if (**w) count++;
  g_strfreev(words);
  return count >= 3 && description.find('.') != std::string::npos;
}

TEST_F(ExportedSymbols, EveryExportedFunctionSaysWhatItDoes) {
  std::vector<std::string> texts;
  for (const char* area : {"providers", "brevane"})
    read_public_headers(env("TARVEX_SOURCE_ROOT") + G_DIR_SEPARATOR_S + area, texts);
  // No parenthesis before the name: a G_DECLARE_* line above a declaration
  // is not part of it.
  GRegex* regex = g_regex_new("^TARVEX_EXPORT\\b[^;{()]*?\\b(tarvex_\\w+)\\s*\\(",
                              G_REGEX_MULTILINE, GRegexMatchFlags(0), nullptr);
  ASSERT_NE(regex, nullptr);
  std::string undocumented;
  size_t documented = 0;
  for (const auto& text : texts) {
    GMatchInfo* info = nullptr;
    g_regex_match(regex, text.c_str(), GRegexMatchFlags(0), &info);
    while (g_match_info_matches(info)) {
      gchar* name = g_match_info_fetch(info, 1);
      gint start = 0, end = 0;
      g_match_info_fetch_pos(info, 0, &start, &end);
      std::string n = name;
      g_free(name);
      if (!g_str_has_suffix(n.c_str(), "_get_type")) {
        if (says_what_it_does(description_of(block_above(text, size_t(start)), n)))
          documented++;
        else
          undocumented += "  " + n + "\n";
      }
      g_match_info_next(info, nullptr);
    }
    g_match_info_free(info);
  }
  g_regex_unref(regex);
  EXPECT_GT(documented, 1600u);
  EXPECT_EQ(undocumented, "") << "exported functions whose block does not say what they do";
}

// The check itself: a block of annotations alone, or another function's
// block, does not pass.
TEST_F(ExportedSymbols, ABlockOfAnnotationsAloneDoesNotCount) {
  const std::string name = "tarvex_foo_bar";
  auto check = [&](const std::string& header) {
    size_t at = header.find("TARVEX_EXPORT");
    return says_what_it_does(description_of(block_above(header, at), name));
  };
  EXPECT_FALSE(check(
      "/**\n * tarvex_foo_bar:\n *\n * Returns: (transfer full): a new reference, dropped with "
      "g_object_unref()\n */\nTARVEX_EXPORT GObject* tarvex_foo_bar(void);"));
  EXPECT_FALSE(
      check("/**\n * tarvex_foo_bar:\n * @value: the value the caller passes in, copied.\n *\n */\n"
            "TARVEX_EXPORT void tarvex_foo_bar(int value);"));
  EXPECT_FALSE(
      check("/**\n * tarvex_foo_other:\n *\n * Does something else entirely.\n */\n"
            "TARVEX_EXPORT void tarvex_foo_bar(void);"));
  EXPECT_FALSE(check("// Does what it says here.\nTARVEX_EXPORT void tarvex_foo_bar(void);"));
  EXPECT_FALSE(check("TARVEX_EXPORT void tarvex_foo_bar(void);"));
  EXPECT_TRUE(
      check("/**\n * tarvex_foo_bar:\n * @value: the value\n *\n * Sets the value of the foo.\n *\n"
            " * Returns: (transfer full): a new reference\n */\nTARVEX_EXPORT GObject* "
            "tarvex_foo_bar(int value);"));
}

}  // namespace
}  // namespace tarvex::test
