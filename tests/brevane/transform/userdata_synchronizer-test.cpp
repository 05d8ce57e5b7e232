// UserdataSynchronizer: keyed tables of two scripted servers compared and
// the target's rows patched by key.
#include <map>
#include <regex>
#include <set>

#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/brevane/transform/transform-test.h"
#include "tests/support/tsql-literal.h"

namespace tarvex::test::transform {
namespace {

using Sync = TarvexBrevaneTransformUserdataSynchronizer;
using std::nullopt;

class UserdataSynchronizerTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    const std::vector<CatalogColumn> columns = {{"id", "int"},
                                                {"name", "nvarchar", 80, 0, 0, true}};
    script_table(source_server_, "dbo", "items", columns, {"id"});
    const std::vector<tds::Column> result = {{"id", "int"}, {"name", "nvarchar(40)", true}};
    source_server_.on_pattern("FROM \\[dbo\\]\\.\\[items\\] ORDER BY \\[id\\]")
        .result(result)
        .row({"1", "a"})
        .row({"2", "O'Brien 😀"})
        .row({"4", nullopt});
    target_server_.on_pattern("FROM \\[dbo\\]\\.\\[items\\] ORDER BY \\[id\\]")
        .result(result)
        .row({"1", "a"})
        .row({"2", "B"})
        .row({"3", "c"});
    script_column_facts(target_server_, "items")
        .row({"id", "1", "0", "56"})
        .row({"name", "0", "0", "231"});
  }

  GRef<Sync> make(std::vector<std::pair<std::string, std::string>> entries) {
    for (const char* side : {"SOURCE", "TARGET"}) {
      entries.push_back({std::string("OPTION|") + side + "|DATABASE", "shop"});
      entries.push_back({std::string("OPTION|") + side + "|SCHEMA", "dbo"});
    }
    auto map = options(entries);
    auto sync = adoptGRef(tarvex_brevane_transform_userdata_synchronizer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, target());
    return sync;
  }

  // Initializes `sync` and generates its script, which must be one text.
  static void initialize_and_generate_one(Sync* sync, std::string* text) {
    GError* error = nullptr;
    tarvex_brevane_transform_itransform_initialize(TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync),
                                                   &error);
    ASSERT_EQ(error, nullptr) << error->message;
    auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
        TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync), &error));
    ASSERT_EQ(error, nullptr) << error->message;
    ASSERT_EQ(gee_collection_get_size(GEE_COLLECTION(list.get())), 1);
    *text = take(static_cast<gchar*>(gee_list_get(list.get(), 0)));
  }
};

TEST_F(UserdataSynchronizerTest, KeyedRowsAreInsertedUpdatedAndDeletedByKey) {
  auto sync = make({{"OPTION|table|items", ""}});
  GError* error = nullptr;
  tarvex_brevane_transform_itransform_initialize(TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get()),
                                                 &error);
  ASSERT_EQ(error, nullptr) << error->message;
  auto patched = adoptGRef(tarvex_brevane_transform_isynchronize_preview(
      TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
  ASSERT_TRUE(patched);
  auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
      TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
  ASSERT_EQ(gee_collection_get_size(GEE_COLLECTION(list.get())), 1);
  const std::string text = take(static_cast<gchar*>(gee_list_get(list.get(), 0)));
  EXPECT_NE(text.find("UPDATE [dbo].[items] SET [name] = N'O''Brien 😀' WHERE [id] = 2;"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("DELETE FROM [dbo].[items] WHERE [id] = 3;"), std::string::npos) << text;
  EXPECT_NE(text.find("INSERT INTO [dbo].[items] ([id], [name]) VALUES\n(4, NULL)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("SET IDENTITY_INSERT [dbo].[items] ON;"), std::string::npos) << text;
  EXPECT_EQ(text.find("[id] = 1"), std::string::npos) << text;

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->failed, 0);
  std::vector<TsqlText> batches;
  bool patched_target = false;
  for (const auto& batch : received(target_server_, target_mark_))
    if (batch.find("UPDATE") != std::string::npos || batch.find("INSERT") != std::string::npos) {
      patched_target = true;
      batches.push_back({"data patch", batch});
    }
  EXPECT_TRUE(patched_target);
  // Nothing of the patch reaches the source.
  for (const auto& batch : received(source_server_, source_mark_))
    EXPECT_EQ(batch.find("UPDATE"), std::string::npos) << batch;
  expect_valid_tsql(batches);
}

// Hostile texts of source rows reach the target's UPDATE and INSERT
// statements as literals that read back as the values, with no line a
// script tool splits at and no backslash before a line break. Odd ids
// differ in the target (UPDATE), even ids are new (INSERT). A U+0000
// anywhere in a text travels with the rest of it.
TEST_F(UserdataSynchronizerTest, HostileTextsArriveExactly) {
  const auto hostile = tsql::hostile_texts();
  const std::vector<CatalogColumn> columns = {{"id", "int"}, {"name", "nvarchar", -1, 0, 0, true}};
  script_table(source_server_, "dbo", "notes", columns, {"id"});
  const std::vector<tds::Column> result = {{"id", "int"}, {"name", "nvarchar(max)", true}};
  auto& source_rows =
      source_server_.on_pattern("FROM \\[dbo\\]\\.\\[notes\\] ORDER BY \\[id\\]").result(result);
  auto& target_rows =
      target_server_.on_pattern("FROM \\[dbo\\]\\.\\[notes\\] ORDER BY \\[id\\]").result(result);
  std::vector<std::string> updated, inserted;
  for (size_t i = 0; i < hostile.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    source_rows.row({id, hostile[i].text});
    if ((i + 1) % 2) {
      target_rows.row({id, "old"});
      updated.push_back(hostile[i].text);
    } else {
      inserted.push_back(hostile[i].text);
    }
  }
  script_column_facts(target_server_, "notes")
      .row({"id", "0", "0", "56"})
      .row({"name", "0", "0", "231"});
  auto sync = make({{"OPTION|table|notes", ""}});
  std::string text;
  ASSERT_NO_FATAL_FAILURE(initialize_and_generate_one(sync.get(), &text));
  std::vector<std::string> expected = updated;
  expected.insert(expected.end(), inserted.begin(), inserted.end());
  EXPECT_EQ(tsql::literals_in(text), expected) << text;
  EXPECT_TRUE(tsql::separator_lines(text).empty()) << text;
  EXPECT_FALSE(tsql::has_backslash_before_break(text)) << text;

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0);
  std::vector<TsqlText> batches;
  std::string sent;
  for (const auto& batch : received(target_server_, target_mark_))
    if (batch.find("UPDATE [dbo].[notes]") != std::string::npos ||
        batch.find("INSERT INTO [dbo].[notes]") != std::string::npos) {
      batches.push_back({"data patch", batch});
      sent += batch;
    }
  EXPECT_EQ(tsql::literals_in(sent), expected) << sent;
  EXPECT_TRUE(tsql::separator_lines(sent).empty()) << sent;
  expect_valid_tsql(batches);
}

// Texts that differ only after a U+0000 differ: the compare sees the
// change and the patch writes the source's whole text; texts equal to
// their end give nothing to write.
TEST_F(UserdataSynchronizerTest, ChangeAfterAU0000IsSeenAndWritten) {
  using namespace std::string_literals;
  const std::string emoji = "\xF0\x9F\x98\x80";
  struct Case {
    std::optional<std::string> source, target;
    bool changed;
  };
  const Case cases[] = {
      {"a\0b"s, "a\0c"s, true},                               // differs after the zero
      {"a\0b"s, "a\0b"s, false},                              // the same whole
      {"a"s, "a\0"s, true},                                   // one zero more at the end
      {"\0"s, ""s, true},                                     // zero alone, empty
      {"\0"s, nullopt, true},                                 // zero alone, NULL
      {"\0\0"s, "\0"s, true},                                 // two zeros, one
      {emoji + "\0"s + emoji, emoji + "\0"s + emoji, false},  // emoji around it
      {emoji + "\0"s + emoji, emoji + "\0"s, true},
  };
  const std::vector<CatalogColumn> columns = {{"id", "int"}, {"name", "nvarchar", -1, 0, 0, true}};
  script_table(source_server_, "dbo", "zeros", columns, {"id"});
  const std::vector<tds::Column> result = {{"id", "int"}, {"name", "nvarchar(max)", true}};
  auto& source_rows =
      source_server_.on_pattern("FROM \\[dbo\\]\\.\\[zeros\\] ORDER BY \\[id\\]").result(result);
  auto& target_rows =
      target_server_.on_pattern("FROM \\[dbo\\]\\.\\[zeros\\] ORDER BY \\[id\\]").result(result);
  std::vector<std::string> expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string id = std::to_string(i + 1);
    source_rows.row({id, cases[i].source});
    target_rows.row({id, cases[i].target});
    if (cases[i].changed) expected.push_back(*cases[i].source);
  }
  script_column_facts(target_server_, "zeros")
      .row({"id", "0", "0", "56"})
      .row({"name", "0", "0", "231"});
  auto sync = make({{"OPTION|table|zeros", ""}});
  std::string text;
  ASSERT_NO_FATAL_FAILURE(initialize_and_generate_one(sync.get(), &text));
  EXPECT_EQ(tsql::literals_in(text), expected) << text;
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(text.find("WHERE [id] = " + std::to_string(i + 1) + ";") != std::string::npos,
              cases[i].changed)
        << i << "\n"
        << text;
  EXPECT_EQ(text.find("INSERT"), std::string::npos) << text;
  EXPECT_EQ(text.find("DELETE"), std::string::npos) << text;

  const std::string sent = run_without_failure(sync.get(), "UPDATE [dbo].[zeros]");
  EXPECT_EQ(tsql::literals_in(sent), expected) << sent;
  expect_valid_tsql(sent, "data patch");
}

// The same value with a change three quarters in, far past the 4,096
// bytes a db-lib session's TEXTSIZE starts at: a character of a text
// replaced (on a character's boundary), a byte of bytes turned over.
std::string changed_late(const LongValue& value) {
  if (value.binary) {
    std::string hex = value.text;
    size_t at = (hex.size() * 3 / 4) & ~size_t(1);
    hex[at] = hex[at] == 'F' ? '0' : 'F';
    return "0x" + hex;
  }
  const std::string& text = value.text;
  const char* at = g_utf8_find_prev_char(text.c_str(), text.c_str() + text.size() * 3 / 4 + 1);
  size_t from = size_t(at - text.c_str());
  size_t length = size_t(g_utf8_next_char(at) - at);
  return text.substr(0, from) + (*at == '#' ? "*" : "#") + text.substr(from + length);
}

// Rows of long values of every type the server cuts: one the same on both
// sides, and one for each column differing only far past byte 4,096. The
// compare sees each difference, and the patch writes the source's whole
// value into that row alone.
TEST_F(UserdataSynchronizerTest, ChangesPastTheDefaultTextSizeAreSeenAndWritten) {
  script_long_table(source_server_, "longs");
  const auto& values = long_values();
  tds::Row same = {"1"};
  for (const LongValue& v : values) same.push_back(v.cell);
  auto& source_rows = source_server_.on_pattern("FROM \\[dbo\\]\\.\\[longs\\] ORDER BY \\[id\\]")
                          .result(long_result())
                          .row(same);
  auto& target_rows = target_server_.on_pattern("FROM \\[dbo\\]\\.\\[longs\\] ORDER BY \\[id\\]")
                          .result(long_result())
                          .row(same);
  for (size_t k = 0; k < values.size(); ++k) {
    tds::Row changed = same;
    changed[0] = std::to_string(k + 2);
    source_rows.row(changed);
    changed[k + 1] = changed_late(values[k]);
    target_rows.row(changed);
  }
  script_long_column_facts(target_server_, "longs");
  auto sync = make({{"OPTION|table|longs", ""}});
  std::string text;
  ASSERT_NO_FATAL_FAILURE(initialize_and_generate_one(sync.get(), &text));
  auto expect_patch = [&](const std::string& patch) {
    EXPECT_EQ(patch.find("WHERE [id] = 1;"), std::string::npos);
    EXPECT_EQ(patch.find("INSERT"), std::string::npos);
    EXPECT_EQ(patch.find("DELETE"), std::string::npos);
    for (size_t k = 0; k < values.size(); ++k)
      EXPECT_NE(patch.find("WHERE [id] = " + std::to_string(k + 2) + ";"), std::string::npos)
          << values[k].type;
    // Each row's one changed value, in the rows' order.
    EXPECT_TRUE(carries_long_values(patch));
  };
  expect_patch(text);

  const std::string sent = run_without_failure(sync.get(), "UPDATE [dbo].[longs]");
  expect_patch(sent);
  expect_valid_tsql(sent, "data patch");
}

// A target table with a filtered index takes the patch's UPDATE, DELETE
// and INSERT: the session's options are those such an index needs (a
// server refuses them with error 1934 otherwise).
TEST_F(UserdataSynchronizerTest, TableWithAFilteredIndexTakesThePatch) {
  target_server_.add_filtered_index("dbo.items");
  auto sync = make({{"OPTION|table|items", ""}});
  std::string text;
  ASSERT_NO_FATAL_FAILURE(initialize_and_generate_one(sync.get(), &text));
  const std::string sent = run_without_failure(sync.get(), "[dbo].[items]");
  EXPECT_NE(sent.find("UPDATE [dbo].[items]"), std::string::npos) << sent;
  EXPECT_NE(sent.find("DELETE FROM [dbo].[items]"), std::string::npos) << sent;
  EXPECT_NE(sent.find("INSERT INTO [dbo].[items]"), std::string::npos) << sent;
}

// The same after the host turned NUMERIC_ROUNDABORT on, which such an
// index refuses: the patch runs under the options of the project's login,
// and the host's are as it set them afterwards.
TEST_F(UserdataSynchronizerTest, TableWithAFilteredIndexTakesThePatchUnderTheHostsRoundAbort) {
  target_server_.add_filtered_index("dbo.items");
  host("SET NUMERIC_ROUNDABORT ON;");
  const int32_t options = target_server_.last_session().options();
  auto sync = make({{"OPTION|table|items", ""}});
  std::string text;
  ASSERT_NO_FATAL_FAILURE(initialize_and_generate_one(sync.get(), &text));
  const std::string sent = run_without_failure(sync.get(), "[dbo].[items]");
  EXPECT_NE(sent.find("INSERT INTO [dbo].[items]"), std::string::npos) << sent;
  EXPECT_EQ(target_server_.last_session().options(), options);
  EXPECT_TRUE(target_server_.last_session().numeric_roundabort);
  host("SET NUMERIC_ROUNDABORT OFF;");
}

std::vector<int> ids_matching(const std::string& text, const std::string& pattern) {
  std::vector<int> ids;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    ids.push_back(std::stoi((*it)[1]));
  return ids;
}

// Every count differs from the others: a keyed table with an identity
// column gets 3 rows inserted, 2 updated and 1 deleted; a keyless table,
// matched by whole rows, 1 row inserted and 4 deleted one at a time; a
// keyed table without an identity column gets 5 rows inserted without the
// identity switch.
TEST_F(UserdataSynchronizerTest, EachCountFromItsOwnRowsAndTheIdentitySwitchPerTable) {
  const std::vector<CatalogColumn> columns = {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}};
  const std::vector<tds::Column> result = {{"id", "int"}, {"name", "nvarchar(40)", true}};
  script_table(source_server_, "dbo", "counts", columns, {"id"});
  script_table(source_server_, "dbo", "loose", columns, {});
  script_table(source_server_, "dbo", "plain", columns, {"id"});
  auto rows = [&](tds::Server& server, const char* table, std::vector<tds::Row> cells) {
    server.on_pattern(std::string("FROM \\[dbo\\]\\.\\[") + table + "\\]")
        .result(result)
        .rows(cells);
  };
  rows(source_server_, "counts",
       {{"1", "a"}, {"2", "b2"}, {"3", ""}, {"5", "e"}, {"6", "f"}, {"7", nullopt}});
  rows(target_server_, "counts", {{"1", "a"}, {"2", "b"}, {"3", nullopt}, {"9", "i"}});
  rows(source_server_, "loose", {{"1", "p"}});
  rows(target_server_, "loose", {{"1", "P"}, {"2", "Q"}, {"3", "R"}, {"4", "S"}});
  rows(source_server_, "plain", {{"1", "v"}, {"2", "w"}, {"3", "x"}, {"4", "y"}, {"5", "z"}});
  rows(target_server_, "plain", {});
  for (auto [table, identity] :
       {std::pair{"counts", "1"}, std::pair{"loose", "0"}, std::pair{"plain", "0"}})
    script_column_facts(target_server_, table)
        .row({"id", identity, "0", "56"})
        .row({"name", "0", "0", "231"});
  auto sync = make({{"OPTION|table|counts", ""},
                    {"OPTION|table|loose", ""},
                    {"OPTION|table|plain", ""},
                    {"OPTION|RESULT|CONTINUE", "true"}});
  GError* error = nullptr;
  tarvex_brevane_transform_itransform_initialize(TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get()),
                                                 &error);
  ASSERT_EQ(error, nullptr) << error->message;

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0);
  // The statements that name each table (a batch may hold several
  // tables' rows).
  std::map<std::string, std::string> sent;
  for (const auto& batch : received(target_server_, target_mark_)) {
    if (!reads_nothing(batch)) continue;
    for (size_t at = 0, end; at < batch.size(); at = end + 2) {
      end = std::min(batch.find(";\n", at), batch.size());
      const std::string statement = batch.substr(at, end - at + 2);
      for (const char* table : {"counts", "loose", "plain"})
        if (statement.find(std::string("[dbo].[") + table + "]") != std::string::npos)
          sent[table] += statement;
    }
  }
  const std::string& counts = sent["counts"];
  EXPECT_EQ(ids_matching(counts, "\\n\\((\\d+), "), (std::vector<int>{5, 6, 7})) << counts;
  EXPECT_EQ(ids_matching(counts, "UPDATE \\[dbo\\]\\.\\[counts\\] SET .* WHERE \\[id\\] = (\\d+);"),
            (std::vector<int>{2, 3}))
      << counts;
  EXPECT_EQ(ids_matching(counts, "DELETE FROM \\[dbo\\]\\.\\[counts\\] WHERE \\[id\\] = (\\d+);"),
            (std::vector<int>{9}))
      << counts;
  EXPECT_NE(counts.find("SET IDENTITY_INSERT [dbo].[counts] ON;"), std::string::npos) << counts;
  EXPECT_EQ(ids_matching(sent["loose"],
                         "DELETE TOP \\(1\\) FROM \\[dbo\\]\\.\\[loose\\] WHERE "
                         "\\[id\\] = (\\d+) AND CAST\\(\\[name\\] AS nvarchar\\(max\\)\\) "
                         "COLLATE Latin1_General_BIN2 = N'[PQRS]' AND "
                         "DATALENGTH\\(CAST\\(\\[name\\] AS nvarchar\\(max\\)\\)\\) = "
                         "DATALENGTH\\(N'[PQRS]'\\);"),
            (std::vector<int>{1, 2, 3, 4}))
      << sent["loose"];
  EXPECT_EQ(ids_matching(sent["loose"], "\\n\\((\\d+), N'p'\\)"), (std::vector<int>{1}))
      << sent["loose"];
  EXPECT_EQ(ids_matching(sent["plain"], "\\n\\((\\d+), "), (std::vector<int>{1, 2, 3, 4, 5}))
      << sent["plain"];
  EXPECT_EQ(sent["plain"].find("IDENTITY_INSERT"), std::string::npos) << sent["plain"];

  std::vector<std::string> reported;
  for (const auto& line : messages_of(progress))
    reported.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
  EXPECT_EQ(reported,
            (std::vector<std::string>{"dbo.counts: rows inserted 3, updated 2, deleted 1.",
                                      "dbo.loose: rows inserted 1, updated 0, deleted 4.",
                                      "dbo.plain: rows inserted 5, updated 0, deleted 0."}));
}

// Several tables, the ones with an identity column not first: the
// identity switch goes on just before the inserts of exactly those tables
// and off right after them, in the batch that holds them, whether the
// identity column is the key (gamma) or another column (beta); a table
// without one (alpha) gets no switch. Each table's rows go to it alone.
TEST_F(UserdataSynchronizerTest, IdentitySwitchAroundExactlyItsTablesRows) {
  const std::vector<tds::Column> result = {{"id", "int"}, {"name", "nvarchar(40)", true}};
  const std::vector<CatalogColumn> columns = {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}};
  script_table(source_server_, "dbo", "alpha", columns, {"id"});
  script_table(source_server_, "dbo", "gamma", columns, {"id"});
  script_table(source_server_, "dbo", "beta",
               {{"code", "int"}, {"seq", "int"}, {"name", "nvarchar", 80, 0, 0, true}}, {"code"});
  auto rows = [&](tds::Server& server, const char* table, const std::vector<tds::Column>& shape,
                  std::vector<tds::Row> cells) {
    server.on_pattern(std::string("FROM \\[dbo\\]\\.\\[") + table + "\\]")
        .result(shape)
        .rows(cells);
  };
  rows(source_server_, "alpha", result, {{"1", "a1"}, {"2", "a2"}, {"3", "a3"}});
  rows(target_server_, "alpha", result, {{"1", "a1"}, {"2", "old"}});
  const std::vector<tds::Column> beta = {
      {"code", "int"}, {"seq", "int"}, {"name", "nvarchar(40)", true}};
  rows(source_server_, "beta", beta, {{"10", "1", "b1"}, {"20", "2", "b2"}, {"30", "3", "b3"}});
  rows(target_server_, "beta", beta, {{"10", "1", "old"}, {"40", "4", "gone"}});
  rows(source_server_, "gamma", result, {{"1", "g1"}, {"5", "g5"}, {"6", "g6"}});
  rows(target_server_, "gamma", result, {{"1", "old"}, {"7", "gone"}});
  script_column_facts(target_server_, "alpha")
      .row({"id", "0", "0", "56"})
      .row({"name", "0", "0", "231"});
  script_column_facts(target_server_, "beta")
      .row({"code", "0", "0", "56"})
      .row({"seq", "1", "0", "56"})
      .row({"name", "0", "0", "231"});
  script_column_facts(target_server_, "gamma")
      .row({"id", "1", "0", "56"})
      .row({"name", "0", "0", "231"});
  auto sync =
      make({{"OPTION|table|gamma", ""}, {"OPTION|table|alpha", ""}, {"OPTION|table|beta", ""}});
  GError* error = nullptr;
  tarvex_brevane_transform_itransform_initialize(TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get()),
                                                 &error);
  ASSERT_EQ(error, nullptr) << error->message;
  const size_t mark = target_server_.batch_texts().size();
  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));

  // Every statement the target received, with the table it names.
  const std::regex statement(
      "(SET IDENTITY_INSERT|INSERT INTO|UPDATE|DELETE FROM) \\[dbo\\]\\.\\[(\\w+)\\]");
  std::vector<std::string> order;
  std::map<std::string, std::string> batch_of;
  const std::regex writes("INSERT INTO|UPDATE|DELETE FROM");
  for (const auto& batch : received(target_server_, mark)) {
    if (!reads_nothing(batch)) continue;
    // The check of each switch before the patch writes nothing.
    if (!std::regex_search(batch, writes)) continue;
    for (auto it = std::sregex_iterator(batch.begin(), batch.end(), statement);
         it != std::sregex_iterator(); ++it) {
      std::string what = (*it)[1];
      const size_t end = batch.find(";\n", size_t(it->position()));
      if (what == "SET IDENTITY_INSERT")
        what += batch.substr(size_t(it->position()) + it->length(),
                             end - size_t(it->position()) - it->length());
      order.push_back(what + " " + std::string((*it)[2]));
      // The statements that name each table (a batch may hold several
      // tables' rows).
      batch_of[(*it)[2]] += batch.substr(size_t(it->position()), end + 2 - size_t(it->position()));
    }
  }
  // Within each table (none refers to another): updates and deletes by
  // key, then the switch on, its inserts, the switch off.
  auto of = [&](const std::string& table) {
    std::vector<std::string> out;
    for (const auto& o : order)
      if (o.size() > table.size() &&
          o.compare(o.size() - table.size() - 1, std::string::npos, " " + table) == 0)
        out.push_back(o.substr(0, o.size() - table.size() - 1));
    return out;
  };
  EXPECT_EQ(of("alpha"), (std::vector<std::string>{"UPDATE", "INSERT INTO"}))
      << ::testing::PrintToString(order);
  EXPECT_EQ(of("beta"), (std::vector<std::string>{"UPDATE", "DELETE FROM", "SET IDENTITY_INSERT ON",
                                                  "INSERT INTO", "SET IDENTITY_INSERT OFF"}))
      << ::testing::PrintToString(order);
  EXPECT_EQ(of("gamma"),
            (std::vector<std::string>{"UPDATE", "DELETE FROM", "SET IDENTITY_INSERT ON",
                                      "INSERT INTO", "SET IDENTITY_INSERT OFF"}))
      << ::testing::PrintToString(order);
  // A table's statements are not interleaved with another's: each switch
  // is on only while its own table's rows go in.
  std::string on;
  for (const auto& o : order) {
    if (o.rfind("SET IDENTITY_INSERT ON ", 0) == 0) {
      EXPECT_EQ(on, "") << ::testing::PrintToString(order);
      on = o.substr(std::string("SET IDENTITY_INSERT ON ").size());
    } else if (o.rfind("SET IDENTITY_INSERT OFF ", 0) == 0) {
      EXPECT_EQ(on, o.substr(std::string("SET IDENTITY_INSERT OFF ").size()));
      on.clear();
    } else if (!on.empty()) {
      EXPECT_EQ(o, "INSERT INTO " + on) << ::testing::PrintToString(order);
    }
  }
  EXPECT_EQ(on, "");
  EXPECT_EQ(ids_matching(batch_of["alpha"], "\\((\\d+), N'a"), (std::vector<int>{3}));
  EXPECT_EQ(ids_matching(batch_of["beta"], "\\((\\d+), \\d+, N'b"), (std::vector<int>{20, 30}));
  EXPECT_EQ(ids_matching(batch_of["gamma"], "\\((\\d+), N'g"), (std::vector<int>{5, 6}));
  EXPECT_EQ(ids_matching(batch_of["gamma"], "WHERE \\[id\\] = (\\d+);"), (std::vector<int>{1, 7}));
  EXPECT_EQ(ids_matching(batch_of["beta"], "WHERE \\[code\\] = (\\d+);"),
            (std::vector<int>{10, 40}));
}

// `initialize` sets both data sets and says so, once each.
TEST_F(UserdataSynchronizerTest, InitializeNotifiesBothDataSets) {
  auto sync = make({{"OPTION|table|items", ""}});
  int notified[2] = {0, 0};
  auto count = +[](GObject*, GParamSpec*, gpointer n) { ++*static_cast<int*>(n); };
  g_signal_connect(sync.get(), "notify::dataset-source", G_CALLBACK(count), &notified[0]);
  g_signal_connect(sync.get(), "notify::dataset-target", G_CALLBACK(count), &notified[1]);
  GError* error = nullptr;
  tarvex_brevane_transform_itransform_initialize(TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get()),
                                                 &error);
  ASSERT_EQ(error, nullptr) << error->message;
  EXPECT_EQ(notified[0], 1);
  EXPECT_EQ(notified[1], 1);
  GObject* source = nullptr;
  g_object_get(sync.get(), "dataset-source", &source, nullptr);
  EXPECT_EQ(
      source,
      G_OBJECT(tarvex_brevane_transform_userdata_synchronizer_get_dataset_source(sync.get())));
  EXPECT_NE(source, nullptr);
  if (source) g_object_unref(source);
}

// Date-times arrive as literals of the target's own column types, rounded
// as its server rounds them: a datetime on its 1/300 s ticks (what lies
// past the last tick of a day is the next day), a smalldatetime to the
// minute, datetime2, time and datetimeoffset to their scales (negative
// offsets and 100 ns kept), a date to its day. The source holds
// datetime2(7) and the like; the target's catalog tells its types.
TEST_F(UserdataSynchronizerTest, DateTimesAreWrittenForTheTargetsTypes) {
  const std::vector<CatalogColumn> columns = {
      {"id", "int"},
      {"dt", "datetime2", 8, 27, 7, true},
      {"sdt", "datetime2", 8, 27, 7, true},
      {"d2", "datetime2", 8, 27, 7, true},
      {"dto", "datetimeoffset", 10, 34, 7, true},
      {"t", "time", 5, 16, 7, true},
      {"d", "date", 3, 10, 0, true},
  };
  script_table(source_server_, "dbo", "moments", columns, {"id"});
  std::vector<tds::Column> result = {{"id", "int"}};
  for (size_t i = 1; i < columns.size(); ++i)
    result.push_back({columns[i].name, "nvarchar(64)", true});
  source_server_.on_pattern("FROM \\[dbo\\]\\.\\[moments\\] ORDER BY \\[id\\]")
      .result(result)
      .row({"1", "2024-02-29T23:59:59.9985000", "2024-02-29T13:45:29.9990000",
            "2024-02-29T13:45:30.1234567", "2024-02-29 13:45:30.1234567 -05:00", "23:59:59.5000000",
            "2024-02-29"})
      .row({"2", "2024-02-29T13:45:30.0033333", "2024-02-29T13:45:29.9980000",
            "2024-12-31T23:59:59.9995000", "2024-02-29 23:59:59.9999999 -00:30", "13:45:30.4999999",
            "2024-03-01"})
      .row({"3", "2024-02-29T13:45:30.0066667", nullopt, "2024-02-29T13:45:30.0000001",
            "0001-01-01 00:00:00.0000001 -14:00", "00:00:00.0000001", nullopt});
  target_server_.on_pattern("FROM \\[dbo\\]\\.\\[moments\\] ORDER BY \\[id\\]")
      .result(result)
      .row({"1", "2000-01-01T00:00:00", "2000-01-01T00:00:00", "2000-01-01T00:00:00",
            "2000-01-01 00:00:00 +00:00", "00:00:01", "2000-01-01"});
  script_typed_column_facts(target_server_, "moments",
                            {{"id", "int"},
                             {"dt", "datetime", 8, 23, 3},
                             {"sdt", "smalldatetime", 4, 16, 0},
                             {"d2", "datetime2", 7, 23, 3},
                             {"dto", "datetimeoffset", 10, 34, 7},
                             {"t", "time", 3, 8, 0},
                             {"d", "date", 3, 10, 0}});
  auto sync = make({{"OPTION|table|moments", ""}});
  std::string text;
  ASSERT_NO_FATAL_FAILURE(initialize_and_generate_one(sync.get(), &text));
  const std::string update =
      "UPDATE [dbo].[moments] SET [dt] = N'2024-03-01T00:00:00.000', "
      "[sdt] = N'2024-02-29T13:46:00', [d2] = N'2024-02-29T13:45:30.123', "
      "[dto] = N'2024-02-29T13:45:30.1234567-05:00', [t] = N'00:00:00', [d] = N'2024-02-29' "
      "WHERE [id] = 1;";
  const std::string insert =
      "INSERT INTO [dbo].[moments] ([id], [dt], [sdt], [d2], [dto], [t], [d]) VALUES\n"
      "(2, N'2024-02-29T13:45:30.003', N'2024-02-29T13:45:00', N'2025-01-01T00:00:00.000', "
      "N'2024-02-29T23:59:59.9999999-00:30', N'13:45:30', N'2024-03-01'),\n"
      "(3, N'2024-02-29T13:45:30.007', NULL, N'2024-02-29T13:45:30.000', "
      "N'0001-01-01T00:00:00.0000001-14:00', N'00:00:00', NULL);";
  EXPECT_NE(text.find(update), std::string::npos) << text;
  EXPECT_NE(text.find(insert), std::string::npos) << text;

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0);
  std::string sent;
  std::vector<TsqlText> batches;
  for (const auto& batch : received(target_server_, target_mark_))
    if (batch.find("[dbo].[moments]") != std::string::npos &&
        batch.find("sys.columns") == std::string::npos && reads_nothing(batch)) {
      sent += batch;
      batches.push_back({"date-time patch", batch});
    }
  EXPECT_NE(sent.find(update), std::string::npos) << sent;
  EXPECT_NE(sent.find(insert), std::string::npos) << sent;
  expect_valid_tsql(batches);
}

// Columns only the target's server writes (a computed column, a row
// version) are neither read nor compared, and no statement writes them:
// the server would refuse the whole batch. A computed key column is kept,
// as rows are matched by it. Without the target's answer every column is
// read, as before.
TEST_F(UserdataSynchronizerTest, ColumnsTheServerWritesAreLeftOut) {
  const std::vector<CatalogColumn> columns = {{"id", "int"},
                                              {"name", "nvarchar", 80, 0, 0, true},
                                              {"total", "int", 4, 10, 0, true},
                                              {"ver", "timestamp", 8, 0, 0, false}};
  script_table(source_server_, "dbo", "stamps", columns, {"id"});
  const std::vector<tds::Column> result = {{"id", "int"}, {"name", "nvarchar(40)", true}};
  source_server_.on_pattern("FROM \\[dbo\\]\\.\\[stamps\\] ORDER BY \\[id\\]")
      .result(result)
      .row({"1", "a"})
      .row({"2", "b"});
  target_server_.on_pattern("FROM \\[dbo\\]\\.\\[stamps\\] ORDER BY \\[id\\]")
      .result(result)
      .row({"1", "x"});
  script_column_facts(target_server_, "stamps")
      .row({"id", "0", "0", "56"})
      .row({"name", "0", "0", "231"})
      .row({"total", "0", "1", "56"})
      .row({"ver", "0", "0", "189"});
  auto sync = make({{"OPTION|table|stamps", ""}});
  std::string text;
  ASSERT_NO_FATAL_FAILURE(initialize_and_generate_one(sync.get(), &text));
  EXPECT_NE(text.find("UPDATE [dbo].[stamps] SET [name] = N'a' WHERE [id] = 1;"), std::string::npos)
      << text;
  EXPECT_NE(text.find("INSERT INTO [dbo].[stamps] ([id], [name]) VALUES\n(2, N'b')"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("IDENTITY_INSERT"), std::string::npos) << text;
  for (tds::Server* server : {&source_server_, &target_server_})
    for (const auto& batch : received(*server))
      if (batch.find("[stamps]") != std::string::npos) {
        EXPECT_EQ(batch.find("[total]"), std::string::npos) << batch;
        EXPECT_EQ(batch.find("[ver]"), std::string::npos) << batch;
      }
}

// The two schemas are what a sync cannot work without: absent or empty,
// either one is named before anything is sent. The databases may be left
// out: each side reads its connection's current database.
TEST_F(UserdataSynchronizerTest, AMissingSchemaIsNamedBeforeAnythingIsSent) {
  struct Case {
    std::optional<std::string> source, target;
    const char* key;
    const char* state;
  };
  const Case cases[] = {
      {nullopt, "dbo", "OPTION|SOURCE|SCHEMA", "not set"},
      {"", "dbo", "OPTION|SOURCE|SCHEMA", "empty"},
      {"dbo", nullopt, "OPTION|TARGET|SCHEMA", "not set"},
      {"dbo", "", "OPTION|TARGET|SCHEMA", "empty"},
      {nullopt, nullopt, "OPTION|SOURCE|SCHEMA", "not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.state);
    std::vector<std::pair<std::string, std::string>> entries = {{"OPTION|table|items", ""}};
    if (c.source) entries.push_back({"OPTION|SOURCE|SCHEMA", *c.source});
    if (c.target) entries.push_back({"OPTION|TARGET|SCHEMA", *c.target});
    auto sync =
        adoptGRef(tarvex_brevane_transform_userdata_synchronizer_new(options(entries).get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, target());
    expect_refused_unsent(sync.get(), {c.key, c.state, "nothing was sent"});
  }
  // Both schemas and no database: the sync runs.
  auto sync = adoptGRef(
      tarvex_brevane_transform_userdata_synchronizer_new(options({{"OPTION|table|items", ""},
                                                                  {"OPTION|SOURCE|SCHEMA", "dbo"},
                                                                  {"OPTION|TARGET|SCHEMA", "dbo"}})
                                                             .get()));
  auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get());
  tarvex_brevane_transform_itransform_set_server_source(it, source());
  tarvex_brevane_transform_itransform_set_server_target(it, target());
  std::string text;
  ASSERT_NO_FATAL_FAILURE(initialize_and_generate_one(sync.get(), &text));
  EXPECT_NE(text.find("WHERE [id] = 2;"), std::string::npos) << text;
}

TEST_F(UserdataSynchronizerTest, EqualSetsGiveNothingToRun) {
  auto sync = make({});
  GError* error = nullptr;
  tarvex_brevane_transform_itransform_initialize(TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get()),
                                                 &error);
  ASSERT_EQ(error, nullptr);
  auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
      TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
  EXPECT_EQ(gee_collection_get_size(GEE_COLLECTION(list.get())), 0);
  EXPECT_EQ(tarvex_brevane_transform_isynchronize_preview(
                TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error),
            nullptr);
  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->processed, 0);
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_brevane_transform_userdata_synchronizer_new(nullptr), nullptr),
                  "_options != NULL");
}

}  // namespace
}  // namespace tarvex::test::transform
