// StructureSynchronizer: two scripted schemas compared and the target
// brought in line, checked from the target's received batches.
#include <algorithm>
#include <map>
#include <mutex>

#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/brevane/transform/transform-test.h"
#include "tests/support/long-values.h"
#include "tests/support/tds-catalog.h"
#include "tests/support/unread-session.h"

#include "brevane/model/meta-helpers-private.h"
#include "brevane/sql/host-session-private.h"
#include "brevane/sql/tsql-scanner-private.h"
#include "brevane/transform/transform-private.h"
#include "common/tarvex-text-private.h"

namespace tarvex::test::transform {
namespace {

using Sync = TarvexBrevaneTransformStructureSynchronizer;

class StructureSynchronizerTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    script_schema(source_server_, "dbo",
                  {{"only_src", "U "}, {"changed", "U "}, {"same", "U "}, {"v1", "V "}});
    script_table(source_server_, "dbo", "only_src", {{"id", "int"}}, {"id"});
    script_table(source_server_, "dbo", "changed",
                 {{"id", "int"}, {"größe", "nvarchar", 80, 0, 0, true}}, {"id"});
    script_table(source_server_, "dbo", "same", {{"id", "int"}}, {"id"});
    script_view(source_server_, "v1", "CREATE VIEW [dbo].[v1] AS SELECT 2 AS two");
    script_schema(target_server_, "dbo",
                  {{"changed", "U "}, {"same", "U "}, {"only_tgt", "U "}, {"v1", "V "}});
    script_table(target_server_, "dbo", "changed", {{"id", "int"}}, {"id"});
    script_table(target_server_, "dbo", "same", {{"id", "int"}}, {"id"});
    script_table(target_server_, "dbo", "only_tgt", {{"id", "int"}}, {"id"});
    script_view(target_server_, "v1", "CREATE VIEW [dbo].[v1] AS SELECT 1 AS one");
  }

  void script_view(tds::Server& server, const std::string& name, const std::string& definition) {
    server.on_pattern("sys\\.all_views av.*av\\.name=N'" + name + "'")
        .result({{"definition", "nvarchar(max)", true}})
        .row({definition});
  }

  // A view with the settings it was created under (the catalog's bits).
  void script_view(tds::Server& server, const std::string& name, const std::string& definition,
                   const char* ansi_nulls, const char* quoted_identifier) {
    server.on_pattern("sys\\.all_views av.*av\\.name=N'" + name + "'")
        .result({{"definition", "nvarchar(max)", true},
                 {"uses_ansi_nulls", "bit", true},
                 {"uses_quoted_identifier", "bit", true}})
        .row({definition, ansi_nulls, quoted_identifier});
  }

  // The triggers of table dbo.`table` (read for the whole schema or for the
  // table), each with the settings it was created under.
  void script_triggers(tds::Server& server, const std::string& table,
                       const std::vector<std::vector<const char*>>& triggers) {
    auto& rows = server
                     .on_pattern(
                         "FROM sys\\.triggers tr.*N'dbo'( ORDER BY| AND "
                         "OBJECT_NAME\\(tr\\.parent_id\\)=N'" +
                         table + "')")
                     .result(catalog::kTriggerColumns);
    for (const auto& t : triggers)
      rows.row(
          {t[0],
           "TR",
           "U ",
           table,
           "1",
           "0",
           "0",
           "0",
           "0",
           "0",
           std::string("CREATE TRIGGER ") + t[0] + " ON dbo." + table + " AFTER INSERT AS SELECT 1",
           std::nullopt,
           std::nullopt,
           std::nullopt,
           std::nullopt,
           std::nullopt,
           std::nullopt,
           std::nullopt,
           std::nullopt,
           t[1],
           t[2]});
  }

  // The routine listing of dbo: names and catalog types.
  void script_routines(tds::Server& server,
                       const std::vector<std::pair<std::string, std::string>>& routines) {
    auto& listing = server.on_pattern("type in \\('AF', 'FN'.*N'dbo'")
                        .result({{"name", "sysname"}, {"type", "char(2)"}});
    for (const auto& [name, type] : routines) listing.row({name, type});
  }

  // One routine's catalog row; no definition means an encrypted one. A
  // function gets its return value as the nameless parameter.
  void script_routine(tds::Server& server, const std::string& name, const char* type,
                      std::optional<std::string> definition, const char* returns = nullptr,
                      const char* ansi_nulls = "1", const char* quoted_identifier = "1") {
    std::string doubled;
    for (char c : name) doubled += c == '\'' ? std::string("''") : std::string(1, c);
    GUniqueStr escaped(g_regex_escape_string(doubled.c_str(), -1));
    const std::string where = std::string("ao\\.name=N'") + escaped.get() + "'";
    const bool encrypted = !definition;
    server.on_pattern("FROM sys\\.all_objects ao LEFT JOIN sys\\.all_sql_modules.*" + where)
        .result({{"type", "char(2)"},
                 {"definition", "nvarchar(max)", true},
                 {"is_encrypted", "int", true},
                 {"is_replication", "int", true},
                 {"is_schema_bound", "bit", true},
                 {"is_recompiled", "bit", true},
                 {"null_on_null_input", "bit", true},
                 {"uses_native_compilation", "bit", true},
                 {"executor", "sysname", true},
                 {"assembly", "sysname", true},
                 {"assembly_class", "nvarchar(max)", true},
                 {"assembly_method", "nvarchar(max)", true},
                 {"create_date", "datetime"},
                 {"modify_date", "datetime"},
                 {"comment", "nvarchar(max)", true},
                 {"execute_as_principal_id", "int", true},
                 {"uses_ansi_nulls", "bit", true},
                 {"uses_quoted_identifier", "bit", true}})
        .row({type, definition, encrypted ? "1" : "0", "0", "0", "0", "0", "0", std::nullopt,
              std::nullopt, std::nullopt, std::nullopt, "2024-02-29 13:14:15",
              "2024-02-29 13:14:15", std::nullopt, std::nullopt, ansi_nulls, quoted_identifier});
    if (returns)
      server.on_pattern("FROM sys\\.all_parameters ap.*" + where)
          .result({{"name", "sysname", true},
                   {"type", "sysname", true},
                   {"max_length", "smallint"},
                   {"precision", "tinyint"},
                   {"scale", "tinyint"},
                   {"is_nullable", "bit", true},
                   {"default_value", "sql_variant", true},
                   {"is_output", "bit"},
                   {"is_readonly", "bit"},
                   {"parameter_id", "int"}})
          .row({"", returns, "4", "10", "0", "1", std::nullopt, "1", "0", "0"});
  }

  GRef<Sync> make(std::vector<std::pair<std::string, std::string>> entries,
                  const std::string& schema = "dbo") {
    for (const char* side : {"SOURCE", "TARGET"}) {
      entries.push_back({std::string("OPTION|") + side + "|DATABASE", "shop"});
      entries.push_back({std::string("OPTION|") + side + "|SCHEMA", schema});
    }
    auto map = options(entries);
    auto sync = adoptGRef(tarvex_brevane_transform_structure_synchronizer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, target());
    return sync;
  }

  // Initializes, then previews: the patched schema; null, the test failed,
  // on an error.
  static GRef<GObject> initialized_preview(Sync* sync) {
    GError* error = nullptr;
    tarvex_brevane_transform_itransform_initialize(TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync),
                                                   &error);
    GRef<GObject> patched;
    if (!error)
      patched = adoptGRef(tarvex_brevane_transform_isynchronize_preview(
          TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync), &error));
    EXPECT_EQ(error, nullptr) << error->message;
    g_clear_error(&error);
    return patched;
  }

  static std::vector<std::string> texts_of(GeeList* list) {
    std::vector<std::string> out;
    gint n = gee_collection_get_size(GEE_COLLECTION(list));
    for (gint i = 0; i < n; ++i) out.push_back(take(static_cast<gchar*>(gee_list_get(list, i))));
    return out;
  }
};

const std::vector<std::pair<std::string, std::string>> kSelection = {{"OPTION|table|only_src", ""},
                                                                     {"OPTION|table|changed", ""},
                                                                     {"OPTION|table|only_tgt", ""},
                                                                     {"OPTION|view|v1", ""}};

TEST_F(StructureSynchronizerTest, PreviewGenerateAndHandle) {
  auto sync = make(kSelection);
  auto patched = initialized_preview(sync.get());
  ASSERT_TRUE(patched);
  GError* error = nullptr;
  ASSERT_TRUE(TARVEX_BREVANE_META_MODEL_IS_META_SCHEMA(patched.get()));

  auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
      TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
  ASSERT_EQ(error, nullptr) << error->message;
  auto texts = texts_of(list.get());
  auto find = [&](const std::string& needle) {
    for (size_t i = 0; i < texts.size(); ++i)
      if (texts[i].find(needle) != std::string::npos) return int(i);
    return -1;
  };
  EXPECT_GE(find("CREATE TABLE [dbo].[only_src]"), 0) << ::testing::PrintToString(texts);
  EXPECT_GE(find("DROP TABLE [dbo].[only_tgt]"), 0);
  // The changed table is patched, not dropped: an ALTER adding the column.
  int altered = find("[größe]");
  ASSERT_GE(altered, 0) << ::testing::PrintToString(texts);
  EXPECT_NE(texts[altered].find("ALTER TABLE [dbo].[changed]"), std::string::npos)
      << texts[altered];
  EXPECT_EQ(find("DROP TABLE [dbo].[changed]"), -1);
  EXPECT_EQ(find("[same]"), -1);
  // The changed view is altered (it keeps its permissions), never dropped.
  EXPECT_EQ(find("DROP VIEW [dbo].[v1]"), -1) << ::testing::PrintToString(texts);
  EXPECT_EQ(find("CREATE VIEW [dbo].[v1]"), -1);
  EXPECT_GE(find("ALTER VIEW [dbo].[v1]"), 0);

  std::vector<gint64> seen;
  auto holder = run_handle(sync.get(), &seen);
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  EXPECT_GT(progress->succeeded, 3);

  std::vector<TsqlText> batches;
  for (const auto& batch : received(target_server_, target_mark_)) {
    if (batch.find("DROP") == std::string::npos && batch.find("CREATE") == std::string::npos &&
        batch.find("ALTER") == std::string::npos && batch.find("EXEC") == std::string::npos)
      continue;  // catalog queries of the fill
    EXPECT_FALSE(batch.find("DROP VIEW") != std::string::npos &&
                 batch.find("CREATE VIEW") != std::string::npos)
        << batch;
    EXPECT_EQ(batch.find("\nGO"), std::string::npos) << batch;
    batches.push_back({"structure batch", batch});
  }
  EXPECT_GE(batches.size(), 4u);
  expect_valid_tsql(batches);
}

TEST_F(StructureSynchronizerTest, UnselectedObjectsAndStopAtFirstFailure) {
  {
    auto sync = make({});
    GError* error = nullptr;
    auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
        TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
    ASSERT_EQ(error, nullptr);
    EXPECT_TRUE(texts_of(list.get()).empty());
  }
  target_server_.on_pattern("^\\s*CREATE TABLE")
      .error(2714, 16, "There is already an object named 'only_src'.");
  for (const bool cont : {false, true}) {
    auto entries = kSelection;
    if (cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
    auto sync = make(entries);
    size_t mark = target_server_.batch_texts().size();
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
        g_object_get_data(holder.get(), "progress"));
    EXPECT_EQ(progress->finished, 1);
    EXPECT_EQ(progress->failed, 1);
    bool dropped = false;
    for (const auto& batch : received(target_server_, mark))
      if (batch.find("DROP TABLE [dbo].[only_tgt]") != std::string::npos) dropped = true;
    EXPECT_EQ(dropped, cont);
  }
}

// A view whose text holds GO lines inside a literal and a comment, in every
// form and with both line breaks: the target gets it as one batch, and with
// CONTINUE on a failing batch never leaves a tail of it to run on its own.
TEST_F(StructureSynchronizerTest, ViewHoldingGoLinesIsNeverCutInTwo) {
  const struct {
    const char* what;
    const char* newline;
    const char* go;
  } cases[] = {{"GO, LF", "\n", "GO"},   {"go, LF", "\n", "go"},    {"GO, CRLF", "\r\n", "GO"},
               {"blanks", "\n", " GO "}, {"count", "\r\n", "GO 2"}, {"comment", "\n", "GO -- c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string nl = c.newline;
    const std::string body = "SELECT N'a" + nl + c.go + nl + "DROP TABLE dbo.victim --' AS x /*" +
                             nl + c.go + nl + "DELETE FROM dbo.accounts */";
    script_view(source_server_, "v1", "CREATE VIEW [dbo].[v1] AS " + body);
    // The server refuses whatever it is sent of the view; the run goes on.
    target_server_.on_pattern("ALTER VIEW").error(102, 15, "Incorrect syntax near 'a'.");
    size_t mark = target_server_.batch_texts().size();
    auto sync = make({{"OPTION|view|v1", ""}, {"OPTION|RESULT|CONTINUE", "true"}});
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
        g_object_get_data(holder.get(), "progress"));
    EXPECT_EQ(progress->finished, 1);
    EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(messages_of(progress));

    int views = 0;
    for (const auto& batch : received(target_server_, mark)) {
      // Outside literals and comments no batch names the victims.
      tarvex::sql::Scanner scanner(batch);
      for (auto t = scanner.next(); t.kind != tarvex::sql::Token::End; t = scanner.next()) {
        const std::string word(scanner.text_of(t));
        EXPECT_NE(word, "victim") << batch;
        EXPECT_NE(word, "accounts") << batch;
      }
      if (batch.find("ALTER VIEW") == std::string::npos) continue;
      ++views;
      // The whole definition went in one batch.
      EXPECT_NE(batch.find("accounts"), std::string::npos) << batch;
    }
    EXPECT_EQ(views, 1);
  }
}

// A view and a procedure of 10,000 characters, far past the 4,096 bytes a
// db-lib session's TEXTSIZE starts at, reach the target whole, each in its
// one batch.
TEST_F(StructureSynchronizerTest, LongModulesReachTheTargetWhole) {
  const std::string select = long_select_items("SELECT ", ",\n  ", 10000);
  const std::string body = long_select_items("BEGIN\n  SELECT ", ";\n  SELECT ", 10000) + ";\nEND";
  script_schema(source_server_, "dbo", {{"v_long", "V "}});
  script_view(source_server_, "v_long", "CREATE VIEW [dbo].[v_long] AS\n" + select);
  script_routines(source_server_, {{"p_long", "P "}});
  script_routine(source_server_, "p_long", "P ", "CREATE PROCEDURE [dbo].[p_long]\nAS\n" + body);
  auto sync = make({{"OPTION|view|v_long", ""}, {"OPTION|function|p_long", ""}});
  const std::string views = run_without_failure(sync.get(), "CREATE VIEW [dbo].[v_long]");
  EXPECT_NE(views.find(select), std::string::npos) << views.size() << " bytes";
  const std::string procedures = received_with("CREATE PROCEDURE [dbo].[p_long]");
  EXPECT_NE(procedures.find(body), std::string::npos) << procedures.size() << " bytes";
  expect_valid_tsql({{"view", views}, {"procedure", procedures}});
}

// Routines as views: created when only the source has one, dropped and
// created in two texts when changed, dropped when only the target has one.
TEST_F(StructureSynchronizerTest, RoutinesCreatedRecreatedAndDropped) {
  const std::string hostile = "p'n]ew";
  script_routines(source_server_, {{hostile, "P "}, {"f_new", "FN"}, {"p_changed", "P "}});
  script_routines(target_server_, {{"p_changed", "P "}, {"t_only", "P "}});
  script_routine(source_server_, hostile, "P ",
                 "CREATE PROCEDURE [dbo].[p'n]]ew] AS SELECT N'\xF0\x9F\x98\x80' AS x");
  script_routine(source_server_, "f_new", "FN",
                 "CREATE FUNCTION dbo.f_new() RETURNS int AS BEGIN RETURN 1 END", "int");
  script_routine(source_server_, "p_changed", "P ",
                 "CREATE PROCEDURE dbo.p_changed AS SELECT 2 AS two");
  script_routine(target_server_, "p_changed", "P ",
                 "CREATE PROCEDURE dbo.p_changed AS SELECT 1 AS one");
  script_routine(target_server_, "t_only", "P ", "CREATE PROCEDURE dbo.t_only AS SELECT 0");
  auto sync = make({{"OPTION|function|" + hostile, ""},
                    {"OPTION|function|f_new", ""},
                    {"OPTION|function|p_changed", ""},
                    {"OPTION|function|t_only", ""}});
  GError* error = nullptr;
  auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
      TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
  ASSERT_EQ(error, nullptr) << error->message;
  const auto texts = texts_of(list.get());
  ASSERT_EQ(texts.size(), 4u) << ::testing::PrintToString(texts);
  // Each routine is created under its own settings (none read: ON).
  EXPECT_EQ(texts[0].rfind(kSettingsOn + "CREATE PROCEDURE [dbo].[p'n]]ew]", 0), 0u) << texts[0];
  EXPECT_NE(texts[0].find("SELECT N'\xF0\x9F\x98\x80' AS x"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1].rfind(kSettingsOn + "CREATE FUNCTION [dbo].[f_new]", 0), 0u) << texts[1];
  // The changed one is altered: it keeps its permissions.
  EXPECT_EQ(texts[2].rfind(kSettingsOn + "ALTER PROCEDURE [dbo].[p_changed]", 0), 0u) << texts[2];
  EXPECT_NE(texts[2].find("SELECT 2 AS two"), std::string::npos) << texts[2];
  EXPECT_EQ(texts[3], "DROP PROCEDURE [dbo].[t_only];");

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  // Every batch is a step: a drop, two creates and an alter with their two
  // settings each.
  EXPECT_EQ(progress->succeeded, 1 + 3 * 3);
  std::vector<TsqlText> batches;
  for (const auto& batch : received(target_server_, target_mark_)) {
    const bool drops = batch.find("DROP ") != std::string::npos;
    const bool creates =
        batch.find("CREATE ") != std::string::npos || batch.find("ALTER ") != std::string::npos;
    if (!drops && !creates) continue;
    EXPECT_FALSE(drops && creates) << batch;
    batches.push_back({"routine batch", batch});
  }
  EXPECT_EQ(batches.size(), 4u);
  expect_valid_tsql(batches);
}

// Modules that differ only in the settings they were created under are
// different: the compare reports them, the script gives the target the
// source's settings, and the target's session ends as its login set it.
TEST_F(StructureSynchronizerTest, ModuleSettingsAreComparedAndSynchronised) {
  const std::string view = "CREATE VIEW [dbo].[v1] AS SELECT 1 AS one";
  script_view(source_server_, "v1", view, "0", "1");
  script_view(target_server_, "v1", view, "1", "1");
  // The other way round: the target's routine has a setting OFF.
  const std::string routine = "CREATE PROCEDURE dbo.p AS SELECT \"x\" = 1";
  script_routines(source_server_, {{"p", "P "}});
  script_routines(target_server_, {{"p", "P "}});
  script_routine(source_server_, "p", "P ", routine, nullptr, "1", "1");
  script_routine(target_server_, "p", "P ", routine, nullptr, "1", "0");
  script_triggers(source_server_, "same", {{"tr", "0", "0"}, {"tr_on", "1", "1"}});
  script_triggers(target_server_, "same", {{"tr", "1", "1"}, {"tr_on", "1", "1"}});
  auto sync = make({{"OPTION|view|v1", ""}, {"OPTION|function|p", ""}, {"OPTION|table|same", ""}});

  auto patched = initialized_preview(sync.get());
  ASSERT_TRUE(patched);
  auto* schema = TARVEX_BREVANE_META_MODEL_META_SCHEMA(patched.get());
  auto version_of = [&](GeeArrayList* list, const char* name) {
    for (gint i = 0; i < gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(list)); ++i) {
      auto object =
          adoptGRef(static_cast<GObject*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(list), i)));
      if (tarvex::meta::name_of(object.get()) == name)
        return int(tarvex_brevane_meta_model_meta_object_get_version(META(object.get())));
    }
    return -1;
  };
  EXPECT_EQ(version_of(tarvex_brevane_meta_model_meta_schema_get_views(schema), "v1"), 8);
  EXPECT_EQ(version_of(tarvex_brevane_meta_model_meta_schema_get_routines(schema), "p"), 8);
  EXPECT_EQ(version_of(tarvex_brevane_meta_model_meta_schema_get_tables(schema), "same"), 8);

  GError* error = nullptr;
  auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
      TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
  ASSERT_EQ(error, nullptr) << error->message;
  const auto texts = texts_of(list.get());
  auto find = [&](const std::string& needle) {
    for (size_t i = 0; i < texts.size(); ++i)
      if (texts[i].find(needle) != std::string::npos) return int(i);
    return -1;
  };
  const int trigger = find("ALTER TRIGGER [tr] ON [dbo].[same]");
  const int created_view = find("ALTER VIEW [dbo].[v1]");
  const int created_routine = find("ALTER PROCEDURE [dbo].[p]");
  ASSERT_GE(trigger, 0) << ::testing::PrintToString(texts);
  ASSERT_GE(created_view, 0) << ::testing::PrintToString(texts);
  ASSERT_GE(created_routine, 0) << ::testing::PrintToString(texts);
  // Only the trigger that differs is altered.
  EXPECT_EQ(find("[tr_on]"), -1) << texts[trigger];
  expect_module_settings(texts[trigger], "ALTER TRIGGER [tr]", false, false);
  expect_module_settings(texts[created_view], "ALTER VIEW [dbo].[v1]", false, true);
  expect_module_settings(texts[created_routine], "ALTER PROCEDURE [dbo].[p]", true, true);

  // What the target receives, in order, as one script.
  const int32_t login = target_server_.last_session().options();
  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  // The last batch gives the session back the options the run set.
  EXPECT_EQ(target_server_.last_session().options(), login);
  auto sent = received(target_server_, target_mark_);
  ASSERT_FALSE(sent.empty());
  sent.pop_back();
  std::string run;
  std::vector<TsqlText> batches;
  for (const auto& batch : sent) {
    const bool ours = batch.rfind("SET ", 0) == 0 || batch.find("DROP ") != std::string::npos ||
                      batch.find("CREATE ") != std::string::npos ||
                      batch.find("ALTER ") != std::string::npos;
    if (!ours) continue;  // catalog queries of the fill
    run += batch + "\nGO\n";
    batches.push_back({"settings batch", batch});
  }
  expect_module_settings(run, "ALTER TRIGGER [tr]", false, false);
  expect_module_settings(run, "ALTER VIEW [dbo].[v1]", false, true);
  expect_module_settings(run, "ALTER PROCEDURE [dbo].[p]", true, true);
  expect_valid_tsql(batches);
}

// A module created with its settings OFF leaves the target's session as its
// login set it: the next statement of the script, and the next statement
// the connection runs after it, run with ANSI_NULLS and QUOTED_IDENTIFIER
// ON, as a table with a filtered index needs.
TEST_F(StructureSynchronizerTest, SessionIsAsItsLoginSetItAfterAModuleWithSettingsOff) {
  target_server_.add_filtered_index("dbo.Filtered");
  script_view(source_server_, "v1", "CREATE VIEW [dbo].[v1] AS SELECT 1 AS one", "0", "0");
  script_view(target_server_, "v1", "CREATE VIEW [dbo].[v1] AS SELECT 1 AS one", "1", "1");
  // The routine comes after the view in the script.
  script_routines(source_server_, {{"p", "P "}});
  script_routine(source_server_, "p", "P ", "CREATE PROCEDURE dbo.p AS SELECT 1", nullptr, "1",
                 "0");
  // The session each batch of the target's meets, from the state its
  // connection had after the batch before.
  std::mutex mutex;
  std::vector<std::pair<std::string, tds::SessionState>> met;
  target_server_.set_batch_observer([&](const tds::ReceivedBatch& batch) {
    auto state = target_server_.session(batch.connection);
    std::lock_guard<std::mutex> lock(mutex);
    met.emplace_back(batch.text, state.value_or(tds::SessionState{}));
  });
  auto sync = make({{"OPTION|view|v1", ""}, {"OPTION|function|p", ""}});
  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));

  GError* error = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      target(), "INSERT INTO dbo.Filtered (a) VALUES (1);", 0, &error);
  EXPECT_EQ(error, nullptr) << error->message;
  g_clear_error(&error);
  target_server_.set_batch_observer(nullptr);

  std::lock_guard<std::mutex> lock(mutex);
  bool view = false, routine = false, insert = false;
  for (const auto& [text, state] : met) {
    if (text.find("ALTER VIEW [dbo].[v1]") != std::string::npos) {
      view = true;
      EXPECT_FALSE(state.ansi_nulls);
      EXPECT_FALSE(state.quoted_identifier);
    } else if (text.find("CREATE PROCEDURE [dbo].[p]") != std::string::npos) {
      routine = true;
      EXPECT_TRUE(state.ansi_nulls);
      EXPECT_FALSE(state.quoted_identifier);
    } else if (text.find("INSERT INTO dbo.Filtered") != std::string::npos) {
      insert = true;
      EXPECT_TRUE(state.wrong_options().empty()) << ::testing::PrintToString(state.wrong_options());
    }
  }
  EXPECT_TRUE(view && routine && insert);
}

// A routine the builder writes no text for (an encrypted one) is a failed
// step named in its place: without CONTINUE nothing after it runs, with it
// the rest runs. The target's routine is never dropped.
TEST_F(StructureSynchronizerTest, RoutineWithoutTextIsAFailedStepInItsPlace) {
  script_routines(source_server_, {{"enc", "P "}, {"later", "P "}, {"enc_new", "FN"}});
  script_routines(target_server_, {{"enc", "P "}});
  script_routine(source_server_, "enc", "P ", std::nullopt);
  script_routine(target_server_, "enc", "P ", "CREATE PROCEDURE dbo.enc AS SELECT 1");
  script_routine(source_server_, "later", "P ", "CREATE PROCEDURE dbo.later AS SELECT 1");
  script_routine(source_server_, "enc_new", "FN", std::nullopt, "int");
  for (const bool cont : {false, true}) {
    SCOPED_TRACE(cont);
    std::vector<std::pair<std::string, std::string>> entries = {{"OPTION|table|only_src", ""},
                                                                {"OPTION|function|enc", ""},
                                                                {"OPTION|function|later", ""},
                                                                {"OPTION|function|enc_new", ""}};
    if (cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
    auto sync = make(entries);
    size_t mark = target_server_.batch_texts().size();
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
        g_object_get_data(holder.get(), "progress"));
    bool table = false, later = false, enc = false;
    for (const auto& batch : received(target_server_, mark)) {
      table |= batch.find("CREATE TABLE [dbo].[only_src]") != std::string::npos;
      later |= batch.find("CREATE PROCEDURE [dbo].[later]") != std::string::npos;
      enc |= batch.find("[dbo].[enc") != std::string::npos;
    }
    EXPECT_TRUE(table);  // before the refused step
    EXPECT_EQ(later, cont);
    EXPECT_FALSE(enc);
    EXPECT_EQ(progress->failed, cont ? 2 : 1);
    EXPECT_EQ(progress->finished, 1);
    std::vector<std::string> named_enc, named_new;
    for (const auto& line : messages_of(progress)) {
      if (line.find("dbo.enc_new") != std::string::npos)
        named_new.push_back(line);
      else if (line.find("dbo.enc") != std::string::npos)
        named_enc.push_back(line);
    }
    EXPECT_EQ(named_enc.size(), 1u) << ::testing::PrintToString(messages_of(progress));
    EXPECT_EQ(named_new.size(), cont ? 1u : 0u);
  }
}

TEST_F(StructureSynchronizerTest, MissingConnectionsAreReported) {
  auto map = options({});
  auto sync = adoptGRef(tarvex_brevane_transform_structure_synchronizer_new(map.get()));
  EXPECT_CRITICAL(tarvex_brevane_transform_itransform_initialize(
                      TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get()), nullptr),
                  "server_source != NULL");
  EXPECT_CRITICAL(tarvex_brevane_transform_structure_synchronizer_get_schema_source(nullptr),
                  "self != NULL");
}

// A compare (initialize, then preview) reads each side's catalog a fixed
// number of times, whatever the number of tables: each fill reads the whole
// schema at once.
TEST_F(StructureSynchronizerTest, CompareReadsEachCatalogAFixedNumberOfTimes) {
  namespace catalog = tarvex::test::catalog;
  std::vector<std::pair<size_t, size_t>> counts;
  for (int tables : {1, 2, 120}) {
    SCOPED_TRACE(tables);
    // A schema of its own per size; the target lacks the last table and
    // has one more column in the first.
    const std::string name = "s" + std::to_string(tables);
    catalog::Schema from, to;
    from.name = to.name = name;
    for (int i = 0; i < tables; ++i) {
      from.tables.push_back(catalog::plain_table("t" + std::to_string(i), 3, i ? "t0" : ""));
      if (i + 1 < tables || tables == 1)
        to.tables.push_back(
            catalog::plain_table("t" + std::to_string(i), i ? 3 : 4, i ? "t0" : ""));
    }
    catalog::script(source_server_, from, catalog::Reads::WholeSchema);
    catalog::script(target_server_, to, catalog::Reads::WholeSchema);
    auto sync = make({}, name);
    const size_t source_mark = source_server_.batch_texts().size();
    const size_t target_mark = target_server_.batch_texts().size();
    auto patched = initialized_preview(sync.get());
    // The schemas differ (one column more), and every table was read.
    EXPECT_TRUE(patched);
    auto* held = tarvex_brevane_transform_structure_synchronizer_get_schema_source(sync.get());
    GeeArrayList* held_tables = tarvex_brevane_meta_model_meta_schema_get_tables(held);
    ASSERT_EQ(gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(held_tables)), tables);
    auto last = adoptGRef(static_cast<TarvexBrevaneMetaModelMetaTable*>(
        gee_abstract_list_get(GEE_ABSTRACT_LIST(held_tables), tables - 1)));
    EXPECT_EQ(gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(
                  tarvex_brevane_meta_model_meta_table_get_columns(last.get()))),
              3);
    auto source_batches = received(source_server_, source_mark);
    auto target_batches = received(target_server_, target_mark);
    for (const auto* batches : {&source_batches, &target_batches})
      for (const auto& batch : *batches)
        EXPECT_EQ(batch.find("AND OBJECT_NAME("), std::string::npos) << batch;
    counts.push_back({source_batches.size(), target_batches.size()});
  }
  for (size_t i = 1; i < counts.size(); ++i) {
    EXPECT_EQ(counts[i].first, counts[0].first) << i;
    EXPECT_EQ(counts[i].second, counts[0].second) << i;
  }
}

using MetaSchema = TarvexBrevaneMetaModelMetaSchema;
using MetaTable = TarvexBrevaneMetaModelMetaTable;
using meta::name_of;
using tarvex::transform::items_of;

// The selection of every listed table, and CONTINUE when `cont`.
std::vector<std::pair<std::string, std::string>> selecting(const std::vector<std::string>& tables,
                                                           bool cont) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& table : tables) entries.push_back({"OPTION|table|" + table, ""});
  if (cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
  return entries;
}

// The batches of a run that change the target (not the catalog reads).
std::vector<TsqlText> changes_of(const std::vector<std::string>& received) {
  std::vector<TsqlText> out;
  for (const auto& batch : received)
    if (batch.find("CREATE ") != std::string::npos || batch.find("ALTER ") != std::string::npos ||
        batch.find("DROP ") != std::string::npos || batch.find("EXEC ") != std::string::npos)
      out.push_back({"structure batch", batch});
  return out;
}

// Tables created on the target keep their identity, computed, sparse,
// ROWGUIDCOL and FILESTREAM columns; each table its own, whatever its place
// in the schema.
TEST_F(StructureSynchronizerTest, CreatedTablesKeepTheColumnsTheServerFills) {
  namespace catalog = tarvex::test::catalog;
  catalog::Schema from, to;
  from.name = to.name = "made";
  catalog::Special key;
  key.seed = key.increment = "1";
  key.computed_key = true;
  from.tables = {catalog::plain_table("a_plain", 3), catalog::special_table("b_special"),
                 catalog::special_table("c_key", key)};
  catalog::script(source_server_, from, catalog::Reads::WholeSchema);
  catalog::script(target_server_, to, catalog::Reads::WholeSchema);
  auto sync = make(selecting({"a_plain", "b_special", "c_key"}, false), "made");
  GError* error = nullptr;
  auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
      TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
  ASSERT_EQ(error, nullptr) << error->message;
  const auto texts = texts_of(list.get());
  ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
  const std::string &plain = texts[0], &special = texts[1], &keyed = texts[2];
  EXPECT_EQ(plain.rfind("CREATE TABLE [made].[a_plain]", 0), 0u) << plain;
  for (const char* absent : {"IDENTITY", " AS (", "SPARSE", "ROWGUIDCOL", "FILESTREAM "})
    EXPECT_EQ(plain.find(absent), std::string::npos) << absent << "\n" << plain;
  EXPECT_EQ(special.rfind("CREATE TABLE [made].[b_special]", 0), 0u) << special;
  for (const char* present :
       {"[id] INT IDENTITY (1000, 5) NOT FOR REPLICATION NOT NULL,",
        "[total] AS ([qty]*[price]) PERSISTED NOT NULL,", "[half] AS ([qty]/(2)),",
        "[note] NVARCHAR(40) SPARSE NULL,", "ROWGUIDCOL", "[doc] VARBINARY(MAX) FILESTREAM NULL",
        "PRIMARY KEY ([id])"})
    EXPECT_NE(special.find(present), std::string::npos) << present << "\n" << special;
  EXPECT_EQ(keyed.rfind("CREATE TABLE [made].[c_key]", 0), 0u) << keyed;
  for (const char* present :
       {"[id] INT IDENTITY (1, 1) NOT FOR REPLICATION NOT NULL,",
        "[total] AS ([qty]*[price]) PERSISTED NOT NULL,", "PRIMARY KEY ([total])"})
    EXPECT_NE(keyed.find(present), std::string::npos) << present << "\n" << keyed;

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  const auto batches = changes_of(received(target_server_, target_mark_));
  EXPECT_EQ(batches.size(), 3u);
  expect_valid_tsql(batches);
}

// A column that differs only in its identity's seed or increment, in its
// computed definition or in being persisted makes its table differ; the
// same special columns on both sides do not. A computed column is dropped
// and added again (its key around it); an identity cannot be changed in
// place, which the run reports as a failed step naming the column.
TEST_F(StructureSynchronizerTest, CompareSeesIdentityAndComputedDifferences) {
  namespace catalog = tarvex::test::catalog;
  catalog::Special seed_one, summed, stored_not, keyed_sum, keyed;
  seed_one.seed = seed_one.increment = "1";
  summed.total = keyed_sum.total = "([qty]+[price])";
  stored_not.persisted = false;
  keyed_sum.computed_key = keyed.computed_key = true;
  catalog::Schema from, to;
  from.name = to.name = "cmp";
  from.tables = {catalog::plain_table("t0", 3), catalog::special_table("t1_seed"),
                 catalog::special_table("t2_key", keyed_sum), catalog::special_table("t3_stored"),
                 catalog::special_table("t4_same")};
  to.tables = {catalog::plain_table("t0", 3), catalog::special_table("t1_seed", seed_one),
               catalog::special_table("t2_key", keyed),
               catalog::special_table("t3_stored", stored_not), catalog::special_table("t4_same")};
  catalog::script(source_server_, from, catalog::Reads::WholeSchema);
  catalog::script(target_server_, to, catalog::Reads::WholeSchema);
  const std::vector<std::string> names = {"t0", "t1_seed", "t2_key", "t3_stored", "t4_same"};
  auto sync = make(selecting(names, true), "cmp");
  auto patched = initialized_preview(sync.get());
  ASSERT_TRUE(patched);
  auto* schema = TARVEX_BREVANE_META_MODEL_META_SCHEMA(patched.get());
  std::map<std::string, int> versions;
  for (auto& t : items_of<GObject>(tarvex_brevane_meta_model_meta_schema_get_tables(schema)))
    versions[name_of(t.get())] =
        int(tarvex_brevane_meta_model_meta_object_get_version(META(t.get())));
  EXPECT_EQ(versions,
            (std::map<std::string, int>{
                {"t0", 1}, {"t1_seed", 8}, {"t2_key", 8}, {"t3_stored", 8}, {"t4_same", 1}}));

  // Column by column: the entry of each difference, the old value kept.
  auto table_of = [](MetaSchema* s, const char* name) {
    for (auto& t : items_of<MetaTable>(tarvex_brevane_meta_model_meta_schema_get_tables(s)))
      if (name_of(t.get()) == name) return t;
    return GRef<MetaTable>();
  };
  auto patcher = adoptGRef(tarvex_brevane_transform_patcher_new());
  auto* held_source = tarvex_brevane_transform_structure_synchronizer_get_schema_source(sync.get());
  auto* held_target = tarvex_brevane_transform_structure_synchronizer_get_schema_target(sync.get());
  const struct {
    const char* table;
    const char* column;
    const char* entry;
    const char* old_value;
  } differences[] = {{"t1_seed", "id", "identity", "(1, 1)"},
                     {"t2_key", "total", "expression", "[qty]*[price]"},
                     {"t3_stored", "total", "virtual-type", "VIRTUAL"}};
  for (const auto& d : differences) {
    SCOPED_TRACE(d.table);
    auto current = table_of(held_target, d.table);
    auto desired = adoptGRef(TARVEX_BREVANE_META_MODEL_META_TABLE(
        tarvex_brevane_meta_model_meta_object_clone(META(table_of(held_source, d.table).get()))));
    ASSERT_TRUE(current && desired);
    EXPECT_EQ(tarvex_brevane_transform_patcher_diff_model(patcher.get(), META(current.get()),
                                                          META(desired.get())),
              8);
    for (auto& c : items_of<TarvexBrevaneMetaModelMetaColumn>(
             tarvex_brevane_meta_model_meta_table_get_columns(desired.get()))) {
      auto diff = adoptGRef(tarvex_brevane_meta_model_meta_object_diff(META(c.get())));
      const bool named = name_of(c.get()) == d.column;
      EXPECT_EQ(gee_abstract_map_has_key(GEE_ABSTRACT_MAP(diff.get()), d.entry), named)
          << name_of(c.get());
      if (!named) continue;
      auto slice = adoptGRef(tarvex_brevane_meta_model_meta_object_slice(META(c.get())));
      GUniqueStr old_value(
          static_cast<char*>(gee_abstract_map_get(GEE_ABSTRACT_MAP(slice.get()), d.entry)));
      EXPECT_STREQ(old_value.get(), d.old_value);
    }
  }

  GError* error = nullptr;
  auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
      TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
  ASSERT_EQ(error, nullptr) << error->message;
  const auto texts = texts_of(list.get());
  std::string all;
  for (const auto& text : texts) all += text;
  for (const char* untouched : {"[cmp].[t0]", "[cmp].[t4_same]", "ALTER COLUMN"})
    EXPECT_EQ(all.find(untouched), std::string::npos) << untouched << "\n" << all;
  // The computed key: the key dropped, the column dropped and added again,
  // the key added again, in this order.
  size_t at = 0;
  for (const char* step : {"ALTER TABLE [cmp].[t2_key] DROP CONSTRAINT [PK_t2_key];",
                           "ALTER TABLE [cmp].[t2_key] DROP COLUMN [total];",
                           "ALTER TABLE [cmp].[t2_key] ADD [total] AS ([qty]+[price]) PERSISTED "
                           "NOT NULL;",
                           "ALTER TABLE [cmp].[t2_key] ADD CONSTRAINT [PK_t2_key] PRIMARY KEY"}) {
    const size_t found = all.find(step, at);
    EXPECT_NE(found, std::string::npos) << step << "\n" << all;
    if (found != std::string::npos) at = found;
  }
  EXPECT_NE(all.find("ALTER TABLE [cmp].[t3_stored] DROP COLUMN [total];\nALTER TABLE "
                     "[cmp].[t3_stored] ADD [total] AS ([qty]*[price]) PERSISTED NOT NULL;"),
            std::string::npos)
      << all;
  // No statement for the identity: ALTER would leave it as it is.
  EXPECT_EQ(all.find("[cmp].[t1_seed]"), std::string::npos) << all;

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, 1);
  const auto lines = messages_of(progress);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("cmp.t1_seed.id") != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(lines);
  const auto batches = changes_of(received(target_server_, target_mark_));
  EXPECT_FALSE(batches.empty());
  expect_valid_tsql(batches);
}

// ------------------------------------------------------------ a target that keeps its tables

// The target keeps its tables (structure, rows, permissions) and modules
// and runs the DDL it receives as SQL Server does; both catalogs are
// scripted from the tables declared here, so the compare reads what the
// target holds. Every case runs with the continue flag on.
class KeptTargetTest : public StructureSynchronizerTest {
 protected:
  static constexpr const char* kSchema = "app";

  // A column as the catalog lists it (column_id, name, type, max_length,
  // precision, scale, is_nullable, default, collation).
  static tds::Row catalog_column(size_t id, const tds::KeptColumn& c) {
    std::string type = c.type, size;
    if (auto open = type.find('('); open != std::string::npos) {
      size = type.substr(open + 1, type.size() - open - 2);
      type = type.substr(0, open);
    }
    std::string length = "4", precision = "10", scale = "0";
    tds::Cell collation;
    if (type == "bigint") {
      length = "8";
      precision = "19";
    } else if (type == "nvarchar" || type == "varchar") {
      const int n = size == "max" ? -1 : std::stoi(size);
      length = std::to_string(n < 0 ? -1 : type == "nvarchar" ? 2 * n : n);
      precision = "0";
      collation = c.collation;
    } else if (type == "varbinary") {
      length = size == "max" ? "-1" : size;
      precision = "0";
    } else if (type == "decimal") {
      const auto comma = size.find(',');
      precision = size.substr(0, comma);
      scale = size.substr(comma + 1);
      length = "9";
    }
    return {std::to_string(id),
            c.name,
            type,
            length,
            precision,
            scale,
            c.nullable ? "1" : "0",
            c.default_expression.empty() ? tds::Cell() : tds::Cell(c.default_expression),
            collation,
            std::nullopt};
  }

  static catalog::Table catalog_of(const tds::KeptTable& t) {
    catalog::Table table;
    table.name = t.name;
    for (size_t c = 0; c < t.columns.size(); c++)
      table.columns.push_back(catalog_column(c + 1, t.columns[c]));
    auto column_id = [&](const std::string& name) {
      for (size_t c = 0; c < t.columns.size(); c++)
        if (t.columns[c].name == name) return std::to_string(c + 1);
      return std::string("0");
    };
    for (size_t k = 0; k < t.key.size(); k++)
      table.primary_key.push_back({t.key_name.empty() ? "PK_" + t.name : t.key_name,
                                   column_id(t.key[k]), t.key[k], std::to_string(k + 1)});
    int index_id = 2;
    auto index_rows = [&](std::vector<tds::Row>& rows, const std::string& name,
                          const std::vector<std::string>& columns, bool unique) {
      for (size_t k = 0; k < columns.size(); k++)
        rows.push_back({std::to_string(index_id), name, "NONCLUSTERED", unique ? "1" : "0", "0",
                        column_id(columns[k]), columns[k], std::to_string(k + 1), "0", std::nullopt,
                        "0", std::nullopt});
      index_id++;
    };
    for (const auto& index : t.indexes) index_rows(table.indexes, index.name, index.columns, false);
    for (const auto& unique : t.uniques)
      index_rows(unique.index ? table.indexes : table.uniques, unique.name, unique.columns, true);
    for (const auto& check : t.checks)
      table.checks.push_back({std::to_string(index_id++), check.name, "CHECK_CONSTRAINT", "0", "0",
                              check.expression, std::nullopt});
    for (const auto& fk : t.foreign_keys)
      for (size_t k = 0; k < fk.columns.size(); k++)
        table.foreigns.push_back({fk.name, "FOREIGN_KEY_CONSTRAINT", "NO_ACTION", "NO_ACTION", "0",
                                  std::nullopt, fk.columns[k], fk.referenced_schema,
                                  fk.referenced_table, fk.referenced_columns[k]});
    table.general = {{"0", std::nullopt, std::nullopt, std::nullopt}};
    table.spaces = {{t.name, "PRIMARY", "FG", std::nullopt, "PRIMARY", std::nullopt, std::nullopt}};
    table.partitions = {{"1", "0", "0"}};
    return table;
  }

  static catalog::View catalog_view(const std::string& name, const std::string& definition) {
    return {name, {definition, "1", "1", "0", "0", "0", "0", std::nullopt}};
  }
  // A routine of catalog type `type` ("P ", "FN", "IF", "TF"); a scalar
  // function gets its return value as the nameless parameter.
  static catalog::Routine catalog_routine(const std::string& name, const std::string& type,
                                          const std::string& definition,
                                          const char* returns = nullptr) {
    catalog::Routine routine{name,
                             type,
                             {type, definition, "0", "0", "0", "0", "0", "0", std::nullopt,
                              std::nullopt, std::nullopt, std::nullopt, "2024-02-29 13:14:15",
                              "2024-02-29 13:14:15", std::nullopt, std::nullopt, "1", "1"},
                             {}};
    if (returns)
      routine.parameters = {{"", returns, "4", "10", "0", "1", std::nullopt, "1", "0", "0"}};
    return routine;
  }
  static catalog::Routine catalog_procedure(const std::string& name,
                                            const std::string& definition) {
    return catalog_routine(name, "P ", definition);
  }

  // The target keeps `current`; the catalogs say `current` and `desired`.
  void arrange(const std::vector<tds::KeptTable>& current,
               const std::vector<tds::KeptTable>& desired, catalog::Schema target = {},
               catalog::Schema source = {}) {
    for (const auto& t : current) target_server_.keep_table(t);
    script_catalogs(current, desired, target, source);
  }
  // Only the catalogs: the target's says `current`.
  void script_catalogs(const std::vector<tds::KeptTable>& current,
                       const std::vector<tds::KeptTable>& desired, catalog::Schema target = {},
                       catalog::Schema source = {}) {
    target.name = source.name = kSchema;
    for (const auto& t : current) target.tables.push_back(catalog_of(t));
    for (const auto& t : desired) source.tables.push_back(catalog_of(t));
    catalog::script(target_server_, target, catalog::Reads::WholeSchema);
    catalog::script(source_server_, source, catalog::Reads::WholeSchema);
    // The target's collations, which a created table's columns name.
    target_server_
        .on_batch("SELECT name FROM sys.fn_helpcollations() WHERE [name] NOT LIKE 'SQL%';")
        .result({{"name", "sysname"}})
        .rows({{"Latin1_General_CI_AS"}, {"Latin1_General_CS_AS"}, {"Japanese_CI_AS"}});
  }

  struct Outcome {
    gint64 succeeded = 0, failed = 0;
    std::vector<std::string> lines;
    std::vector<std::string> texts;  // what generate gives
    size_t batches = 0;              // what the target received during the run
  };
  Outcome sync(const std::vector<std::string>& tables,
               std::vector<std::pair<std::string, std::string>> more = {}) {
    auto entries = selecting(tables, true);
    for (auto& e : more) entries.push_back(e);
    auto sync = make(entries, kSchema);
    Outcome out;
    GError* error = nullptr;
    auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
        TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
    EXPECT_EQ(error, nullptr) << error->message;
    g_clear_error(&error);
    if (list) out.texts = texts_of(list.get());
    const size_t mark = target_server_.batch_texts().size();
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
        g_object_get_data(holder.get(), "progress"));
    out.succeeded = progress->succeeded;
    out.failed = progress->failed;
    out.lines = messages_of(progress);
    out.batches = target_server_.batch_texts().size() - mark;
    return out;
  }

  tds::KeptTable kept(const std::string& name) {
    auto t = target_server_.kept_table(kSchema, name);
    EXPECT_TRUE(t) << name;
    return t ? *t : tds::KeptTable{};
  }

  // Columns as "name type NULL|NOT NULL collation" lines, to compare.
  static std::vector<std::string> shape(const tds::KeptTable& t) {
    std::vector<std::string> out;
    for (const auto& c : t.columns)
      out.push_back(c.name + " " + c.type + (c.nullable ? " NULL" : " NOT NULL") +
                    (c.type.find("char") != std::string::npos ? " " + c.collation : ""));
    return out;
  }

  static size_t count_with(const std::vector<std::string>& lines, const std::string& needle) {
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(needle) != std::string::npos;
    }));
  }

  static tds::KeptTable people(bool name_nullable) {
    tds::KeptTable t;
    t.schema = kSchema;
    t.name = "people";
    t.columns = {{"id", "int"}, {"name", "nvarchar(40)", name_nullable, "Latin1_General_CI_AS"}};
    t.key = {"id"};
    t.rows = {{"1", "Ann"}, {"2", "Bob"}};
    t.grants = {{"SELECT", "reader"}};
    return t;
  }
};

// A column renamed in the source compares as one dropped and one added.
// NOT NULL: the ADD is refused (4901, the table holds rows), and the DROP
// before it is rolled back with it: the table keeps its column, values and
// grant, and the refusal is a failed step with the server's reason.
TEST_F(KeptTargetTest, RefusedPatchLeavesTheTableExactlyAsItWas) {
  const auto before = people(false);
  auto renamed = before;
  renamed.columns[1].name = "full_name";
  arrange({before}, {renamed});
  const auto out = sync({"people"});
  EXPECT_EQ(out.failed, 1) << ::testing::PrintToString(out.lines);
  EXPECT_EQ(count_with(out.lines, "app.people is left as it was"), 1u)
      << ::testing::PrintToString(out.lines);
  EXPECT_EQ(count_with(out.lines, "cannot be added to non-empty table"), 1u);
  // Nothing claims a drop that did not happen.
  EXPECT_EQ(count_with(out.lines, "drops column"), 0u);
  const auto after = kept("people");
  EXPECT_EQ(shape(after), shape(before));
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_EQ(after.grants, before.grants);
  // No transaction is left open: a later statement commits for real.
  GError* error = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      target(), "INSERT INTO [app].[people] ([id], [name]) VALUES (3, N'Cy');", 0, &error);
  EXPECT_EQ(error, nullptr) << error->message;
  g_clear_error(&error);
  GRef<TarvexBrevaneContractsDatabaseIConnection> again;
  EXPECT_EQ(kept("people").rows.size(), 3u);
}

// The same rename with a nullable column goes in, and the values dropped
// with the old column are named: in the progress and in generate's text.
TEST_F(KeptTargetTest, DroppedColumnIsNamedWithItsValues) {
  const auto before = people(true);
  auto renamed = before;
  renamed.columns[1].name = "full_name";
  arrange({before}, {renamed});
  const auto out = sync({"people"});
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  EXPECT_EQ(count_with(out.lines, "drops column app.people.name and its values"), 1u)
      << ::testing::PrintToString(out.lines);
  ASSERT_EQ(out.texts.size(), 1u);
  EXPECT_EQ(out.texts[0].rfind("-- drops column app.people.name and its values\n", 0), 0u)
      << out.texts[0];
  const auto after = kept("people");
  EXPECT_EQ(shape(after), shape(renamed));
  EXPECT_EQ(after.rows,
            (std::vector<std::vector<tds::Cell>>{{"1", std::nullopt}, {"2", std::nullopt}}));
  EXPECT_EQ(after.grants, before.grants);
}

// A table renamed in the source is one dropped and one created: the drop
// is named with its rows, and the new table starts empty, without grants.
TEST_F(KeptTargetTest, DroppedTableIsNamedWithItsRows) {
  const auto before = people(true);
  auto renamed = before;
  renamed.name = "persons";
  renamed.rows.clear();
  renamed.grants.clear();
  arrange({before}, {renamed});
  const auto out = sync({"people", "persons"});
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  EXPECT_EQ(count_with(out.lines, "drops table app.people and its rows"), 1u)
      << ::testing::PrintToString(out.lines);
  bool commented = false;
  for (const auto& text : out.texts)
    commented |= text.rfind("-- drops table app.people and its rows\nDROP TABLE", 0) == 0;
  EXPECT_TRUE(commented) << ::testing::PrintToString(out.texts);
  EXPECT_FALSE(target_server_.kept_table(kSchema, "people"));
  const auto made = kept("persons");
  EXPECT_EQ(shape(made), shape(before));
  EXPECT_TRUE(made.rows.empty());
  EXPECT_TRUE(made.grants.empty());
}

// One change to a column each, on tables holding rows with a grant: what
// SQL Server takes is applied with rows and grants kept; what it refuses
// is a failed step, the table exactly as it was.
TEST_F(KeptTargetTest, ColumnChangesApplyWholeOrNotAtAll) {
  struct Case {
    const char* what;
    tds::KeptColumn from, to;
    std::vector<tds::Cell> values;
    bool refused;
    const char* reason;
  } cases[] = {
      {"widened",
       {"v", "nvarchar(5)", true},
       {"v", "nvarchar(40)", true},
       {"abcde", "x"},
       false,
       ""},
      {"narrowed", {"v", "nvarchar(40)", true}, {"v", "nvarchar(3)", true}, {"ab", "x"}, false, ""},
      {"narrowed below a value",
       {"v", "nvarchar(40)", true},
       {"v", "nvarchar(3)", true},
       {"abcd", "x"},
       true,
       "would be truncated"},
      {"made NOT NULL",
       {"v", "nvarchar(10)", true},
       {"v", "nvarchar(10)", false},
       {"a", "b"},
       false,
       ""},
      {"made NOT NULL over a NULL",
       {"v", "nvarchar(10)", true},
       {"v", "nvarchar(10)", false},
       {"a", std::nullopt},
       true,
       "does not allow nulls"},
      {"int to bigint", {"v", "int", true}, {"v", "bigint", true}, {"7", std::nullopt}, false, ""},
      {"text to int",
       {"v", "nvarchar(10)", true},
       {"v", "int", true},
       {"12", "x1"},
       true,
       "Conversion failed"},
      {"collation",
       {"v", "nvarchar(10)", true, "Latin1_General_CI_AS"},
       {"v", "nvarchar(10)", true, "Latin1_General_CS_AS"},
       {"a", "b"},
       false,
       ""},
  };
  int n = 0;
  std::vector<tds::KeptTable> current, desired;
  for (const auto& c : cases) {
    tds::KeptTable t;
    t.schema = kSchema;
    t.name = "t" + std::to_string(n++);
    t.columns = {{"id", "int"}, c.from};
    t.key = {"id"};
    t.rows = {{"1", c.values[0]}, {"2", c.values[1]}};
    t.grants = {{"SELECT", "reader"}, {"UPDATE", "writer"}};
    current.push_back(t);
    t.columns[1] = c.to;
    desired.push_back(t);
  }
  arrange(current, desired);
  std::vector<std::string> names;
  for (const auto& t : current) names.push_back(t.name);
  const auto out = sync(names);
  n = 0;
  int refused = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto& before = current[size_t(n)];
    const auto& wanted = desired[size_t(n)];
    const auto after = kept(before.name);
    const std::string named = std::string(kSchema) + "." + before.name + " is left as it was";
    EXPECT_EQ(count_with(out.lines, named), c.refused ? 1u : 0u)
        << ::testing::PrintToString(out.lines);
    if (c.refused) {
      ++refused;
      EXPECT_EQ(count_with(out.lines, named + ": "), 1u);
      bool reason = false;
      for (const auto& line : out.lines)
        reason |= line.find(named) != std::string::npos && line.find(c.reason) != std::string::npos;
      EXPECT_TRUE(reason) << ::testing::PrintToString(out.lines);
      EXPECT_EQ(shape(after), shape(before));
    } else {
      EXPECT_EQ(shape(after), shape(wanted));
    }
    EXPECT_EQ(after.rows.size(), before.rows.size());
    EXPECT_EQ(after.rows[0][0], before.rows[0][0]);
    EXPECT_EQ(after.rows[0][1], before.rows[0][1]);
    EXPECT_EQ(after.grants, before.grants);
    ++n;
  }
  EXPECT_EQ(out.failed, refused) << ::testing::PrintToString(out.lines);
}

// A column added to a table keeps the source's collation, as in a created
// table (without COLLATE it would take the database's).
TEST_F(KeptTargetTest, AddedColumnKeepsItsCollation) {
  const auto before = people(true);
  auto wider = before;
  wider.columns.push_back({"code", "varchar(10)", true, "Latin1_General_CS_AS"});
  wider.columns.push_back({"note", "nvarchar(20)", true, "Japanese_CI_AS"});
  arrange({before}, {wider});
  const auto out = sync({"people"});
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  const auto after = kept("people");
  EXPECT_EQ(shape(after), shape(wider));
  EXPECT_EQ(after.grants, before.grants);
}

// A changed column with an index: the index is dropped and created again
// around it, in the same transaction.
TEST_F(KeptTargetTest, IndexOnAChangedColumnComesBack) {
  auto before = people(true);
  before.indexes = {{"IX_people_name", {"name"}}};
  auto changed = before;
  changed.columns[1].collation = "Latin1_General_CS_AS";
  arrange({before}, {changed});
  const auto out = sync({"people"});
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  const auto after = kept("people");
  EXPECT_EQ(shape(after), shape(changed));
  ASSERT_EQ(after.indexes.size(), 1u);
  EXPECT_EQ(after.indexes[0].name, "IX_people_name");
  EXPECT_EQ(after.rows, before.rows);
}

// A changed view and a changed procedure are altered: the grants on them,
// their object ids, still hold; the new definitions are in.
TEST_F(KeptTargetTest, ChangedModulesKeepTheirGrants) {
  target_server_.keep_module({kSchema,
                              "v_people",
                              "VIEW",
                              "CREATE VIEW [app].[v_people] AS SELECT 1 AS one",
                              {{"SELECT", "reader"}}});
  target_server_.keep_module({kSchema,
                              "p_people",
                              "PROCEDURE",
                              "CREATE PROCEDURE [app].[p_people] AS SELECT 1 AS one",
                              {{"EXECUTE", "reader"}, {"VIEW DEFINITION", "auditor"}}});
  const auto view_before = *target_server_.kept_module(kSchema, "v_people");
  const auto procedure_before = *target_server_.kept_module(kSchema, "p_people");
  catalog::Schema target, source;
  target.views = {catalog_view("v_people", "CREATE VIEW [app].[v_people] AS SELECT 1 AS one")};
  source.views = {catalog_view("v_people", "CREATE VIEW [app].[v_people] AS SELECT 2 AS two")};
  target.routines = {
      catalog_procedure("p_people", "CREATE PROCEDURE [app].[p_people] AS SELECT 1 AS one")};
  source.routines = {
      catalog_procedure("p_people", "CREATE PROCEDURE [app].[p_people] AS SELECT 2 AS two")};
  arrange({people(true)}, {people(true)}, target, source);
  const auto out = sync({}, {{"OPTION|view|v_people", ""}, {"OPTION|function|p_people", ""}});
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  for (const auto* before : {&view_before, &procedure_before}) {
    SCOPED_TRACE(before->name);
    auto after = target_server_.kept_module(kSchema, before->name);
    ASSERT_TRUE(after);
    EXPECT_NE(after->definition.find("SELECT 2 AS two"), std::string::npos) << after->definition;
    EXPECT_EQ(after->grants, before->grants);
    EXPECT_EQ(after->object_id, before->object_id);
  }
}

// A routine whose kind changes (a procedure and a function of one name, a
// function between returning a value, a table, and a table it fills)
// cannot be altered: it is dropped under the kind the target holds and
// created as the source has it, without the grants it held. One of the
// same kind is altered and keeps them.
TEST_F(KeptTargetTest, RoutineThatChangesKindIsDroppedAndCreated) {
  struct Form {
    const char* type;  // the catalog's
    const char* kind;  // the kept module's
    const char* text;  // after "[app].[NAME]"
    const char* returns;
    const char* mark;  // what the target's definition holds of it
  };
  const Form procedure{"P ", "PROCEDURE", " AS SELECT 1 AS one", nullptr, "SELECT 1 AS one"};
  const Form scalar{"FN", "FUNCTION", "() RETURNS int AS BEGIN RETURN 2 END", "int", "RETURN 2"};
  const Form scalar_again{"FN", "FUNCTION", "() RETURNS int AS BEGIN RETURN 3 END", "int",
                          "RETURN 3"};
  const Form inline_table{"IF", "FUNCTION", "() RETURNS TABLE AS RETURN (SELECT 4 AS four)",
                          nullptr, "SELECT 4 AS four"};
  const Form filled_table{
      "TF", "FUNCTION",
      "() RETURNS @t TABLE ([five] int) AS BEGIN INSERT INTO @t VALUES (5); RETURN; END", nullptr,
      "VALUES (5)"};
  const struct Case {
    const char* name;
    Form from, to;
    bool altered;
  } cases[] = {
      {"r_p_fn", procedure, scalar, false},           {"r_fn_p", scalar, procedure, false},
      {"r_fn_if", scalar, inline_table, false},       {"r_if_fn", inline_table, scalar, false},
      {"r_if_tf", inline_table, filled_table, false}, {"r_tf_fn", filled_table, scalar, false},
      {"r_fn_fn", scalar, scalar_again, true},
  };
  auto definition = [](const char* name, const Form& form) {
    return std::string("CREATE ") + form.kind + " [app].[" + name + "]" + form.text;
  };
  catalog::Schema target, source;
  std::vector<std::pair<std::string, std::string>> selection;
  for (const auto& c : cases) {
    target_server_.keep_module({kSchema,
                                c.name,
                                c.from.kind,
                                definition(c.name, c.from),
                                {{"EXECUTE", "reader"}, {"VIEW DEFINITION", "auditor"}}});
    target.routines.push_back(
        catalog_routine(c.name, c.from.type, definition(c.name, c.from), c.from.returns));
    source.routines.push_back(
        catalog_routine(c.name, c.to.type, definition(c.name, c.to), c.to.returns));
    selection.push_back({std::string("OPTION|function|") + c.name, ""});
  }
  std::map<std::string, tds::KeptModule> before;
  for (const auto& c : cases) before[c.name] = *target_server_.kept_module(kSchema, c.name);
  arrange({people(true)}, {people(true)}, target, source);
  const auto out = sync({}, selection);
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto after = target_server_.kept_module(kSchema, c.name);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->kind, c.to.kind);
    EXPECT_NE(after->definition.find(c.to.mark), std::string::npos) << after->definition;
    if (c.altered) {
      EXPECT_EQ(after->grants, before[c.name].grants);
      EXPECT_EQ(after->object_id, before[c.name].object_id);
    } else {
      EXPECT_TRUE(after->grants.empty());
      EXPECT_NE(after->object_id, before[c.name].object_id);
    }
  }
}

// A referenced key widened on both sides: the child's foreign key is
// dropped before either table changes and added again once both have, so
// that it holds afterwards as it did before.
TEST_F(KeptTargetTest, ForeignKeysComeBackOnceEveryTableIsChanged) {
  tds::KeptTable parent, child;
  parent.schema = child.schema = kSchema;
  parent.name = "parent";
  parent.columns = {{"id", "int"}, {"label", "nvarchar(10)", true}};
  parent.key = {"id"};
  parent.rows = {{"1", "one"}, {"2", "two"}};
  parent.grants = {{"SELECT", "reader"}};
  child.name = "child";
  child.columns = {{"id", "int"}, {"parent_id", "int", true}};
  child.key = {"id"};
  child.foreign_keys = {{"FK_child_parent", {"parent_id"}, kSchema, "parent", {"id"}}};
  child.rows = {{"10", "1"}, {"11", "2"}, {"12", std::nullopt}};
  auto wide_parent = parent, wide_child = child;
  wide_parent.columns[0].type = "bigint";
  wide_child.columns[1].type = "bigint";
  // The child comes first, as the compare lists the tables.
  arrange({child, parent}, {wide_child, wide_parent});
  const auto out = sync({"child", "parent"});
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  const auto p = kept("parent"), c = kept("child");
  EXPECT_EQ(shape(p), shape(wide_parent));
  EXPECT_EQ(shape(c), shape(wide_child));
  ASSERT_EQ(c.foreign_keys.size(), 1u);
  EXPECT_EQ(c.foreign_keys[0].name, "FK_child_parent");
  EXPECT_EQ(c.rows, child.rows);
  EXPECT_EQ(p.rows, parent.rows);
  EXPECT_EQ(p.grants, parent.grants);
}

// The parent's primary key widened from (id) to (id, region), a unique
// index keeping id unique: the referenced column itself does not change,
// but the key the foreign keys lean on is made again. They are dropped
// before it and added again after, the one of a table outside the run too.
TEST_F(KeptTargetTest, ForeignKeysOnARemadeKeyComeBack) {
  tds::KeptTable parent, inside, outside;
  parent.schema = inside.schema = outside.schema = kSchema;
  parent.name = "parent";
  parent.columns = {{"id", "int"}, {"region", "int"}};
  parent.key = {"id"};
  parent.uniques = {{"UX_parent_id", {"id"}, true}};
  parent.rows = {{"1", "7"}, {"2", "8"}};
  inside.name = "inside";
  outside.name = "outside";
  for (auto* child : {&inside, &outside}) {
    child->columns = {{"id", "int"}, {"parent_id", "int", true}};
    child->key = {"id"};
    child->foreign_keys = {
        {"FK_" + child->name + "_parent", {"parent_id"}, kSchema, "parent", {"id"}}};
    child->rows = {{"10", "1"}, {"11", "2"}};
  }
  auto wide = parent;
  wide.key = {"id", "region"};
  arrange({inside, outside, parent}, {inside, outside, wide});
  const auto out = sync({"inside", "parent"});
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  EXPECT_EQ(kept("parent").key, wide.key);
  EXPECT_EQ(kept("parent").rows, parent.rows);
  for (const auto* child : {&inside, &outside}) {
    SCOPED_TRACE(child->name);
    const auto after = kept(child->name);
    ASSERT_EQ(after.foreign_keys.size(), 1u);
    EXPECT_EQ(after.foreign_keys[0].name, child->foreign_keys[0].name);
    EXPECT_EQ(after.foreign_keys[0].referenced_columns, child->foreign_keys[0].referenced_columns);
    EXPECT_EQ(after.rows, child->rows);
  }
}

// A key that cannot be added back (the source widened only the referenced
// column) is a failed step naming the key and the server's reason; the
// tables themselves are changed.
TEST_F(KeptTargetTest, ForeignKeyThatCannotComeBackIsReported) {
  tds::KeptTable parent, child;
  parent.schema = child.schema = kSchema;
  parent.name = "parent";
  parent.columns = {{"id", "int"}};
  parent.key = {"id"};
  parent.rows = {{"1"}};
  child.name = "child";
  child.columns = {{"id", "int"}, {"parent_id", "int", true}};
  child.key = {"id"};
  child.foreign_keys = {{"FK_child_parent", {"parent_id"}, kSchema, "parent", {"id"}}};
  child.rows = {{"10", "1"}};
  auto wide_parent = parent;
  wide_parent.columns[0].type = "bigint";
  arrange({child, parent}, {child, wide_parent});
  const auto out = sync({"child", "parent"});
  EXPECT_EQ(out.failed, 1) << ::testing::PrintToString(out.lines);
  bool named = false;
  for (const auto& line : out.lines)
    named |= line.find("FK_child_parent") != std::string::npos &&
             line.find("is not the same data type") != std::string::npos;
  EXPECT_TRUE(named) << ::testing::PrintToString(out.lines);
  EXPECT_EQ(shape(kept("parent")), shape(wide_parent));
  EXPECT_TRUE(kept("child").foreign_keys.empty());
}

// Round trips: a sync of ten changed tables sends one batch per table
// beyond what it sends for one.
TEST_F(KeptTargetTest, OneBatchPerChangedTable) {
  std::vector<size_t> counts;
  for (int tables : {1, 10}) {
    SCOPED_TRACE(tables);
    std::vector<tds::KeptTable> current, desired;
    std::vector<std::string> names;
    for (int i = 0; i < tables; i++) {
      auto t = people(true);
      t.name = "n" + std::to_string(tables) + "_" + std::to_string(i);
      current.push_back(t);
      t.columns[1].type = "nvarchar(80)";
      desired.push_back(t);
      names.push_back(t.name);
    }
    arrange(current, desired);
    const auto out = sync(names);
    EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
    EXPECT_EQ(out.succeeded, tables);
    counts.push_back(out.batches);
  }
  EXPECT_EQ(counts[1] - counts[0], 9u) << counts[0] << " and " << counts[1];
  std::printf("batches of a sync of 1 and of 10 changed tables: %zu, %zu\n", counts[0], counts[1]);
}

// The host's session around a sync over its connection.
class SyncSessionTest : public KeptTargetTest {
 protected:
  // Whether every statement of `batch` is a SET of a session option.
  static bool only_sets(const std::string& batch) {
    bool any = false;
    for (auto& statement : tarvex::text::split(batch, ";")) {
      const std::string bare = tarvex::text::trim(statement);
      if (bare.empty()) continue;
      if (bare.rfind("SET ", 0) != 0 || bare.find("IDENTITY_INSERT") != std::string::npos)
        return false;
      any = true;
    }
    return any;
  }
  static tds::KeptTable table(const std::string& name, bool name_nullable) {
    auto t = people(name_nullable);
    t.name = name;
    return t;
  }
  static TarvexBrevaneContractsThreadProgress* progress_of(GObject* holder) {
    return static_cast<TarvexBrevaneContractsThreadProgress*>(
        g_object_get_data(holder, "progress"));
  }
};

// Every way a run can end, after the host changed its session or not: the
// patches' XACT_ABORT and the modules' ANSI_NULLS and QUOTED_IDENTIFIER are
// given back as the host had them, also where a refusal stopped the run,
// and no transaction is left open.
TEST_F(SyncSessionTest, TheHostsOptionsSurviveEveryPath) {
  enum Change { kPatch, kRefusedPatch, kViewOn, kViewOffRefused };
  const std::string kAllOff =
      "SET ANSI_NULL_DFLT_OFF ON; SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, "
      "CONCAT_NULL_YIELDS_NULL, QUOTED_IDENTIFIER OFF; SET NUMERIC_ROUNDABORT ON;";
  struct Case {
    const char* name;
    std::string before;  // the host's SETs
    Change change;
    bool cont;
    int failed;
  };
  const Case cases[] = {
      {"patch", "", kPatch, false, 0},
      {"refused patch, stop", "", kRefusedPatch, false, 1},
      {"xact abort on, patch", "SET XACT_ABORT ON;", kPatch, false, 0},
      {"xact abort on, refused patch, go on", "SET XACT_ABORT ON;", kRefusedPatch, true, 1},
      {"settings off, view under on", "SET ANSI_NULLS OFF; SET QUOTED_IDENTIFIER OFF;", kViewOn,
       false, 0},
      {"view under off refused, stop", "", kViewOffRefused, false, 1},
      {"view under off refused, go on", "SET QUOTED_IDENTIFIER OFF;", kViewOffRefused, true, 1},
      // ANSI_NULL_DFLT_OFF ON, which the login's ANSI_NULL_DFLT_ON ON turns
      // off: given back too.
      {"null default off, patch", "SET ANSI_NULL_DFLT_OFF ON;", kPatch, false, 0},
      {"null default off, refused patch, stop", "SET ANSI_NULL_DFLT_OFF ON;", kRefusedPatch, false,
       1},
      {"every option off, view under on", kAllOff, kViewOn, false, 0},
      {"every option off, view under off refused, go on", kAllOff, kViewOffRefused, true, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "t" + std::to_string(n), view = "v" + std::to_string(n++);
    // The table changes in every case: a column widened, or renamed NOT
    // NULL, which the server refuses (the table holds rows).
    const auto before = table(name, c.change != kRefusedPatch);
    auto desired = before;
    if (c.change == kRefusedPatch)
      desired.columns[1].name = "full_name";
    else
      desired.columns[1].type = "nvarchar(80)";
    catalog::Schema target, source;
    std::vector<std::pair<std::string, std::string>> more;
    if (c.change == kViewOn || c.change == kViewOffRefused) {
      const char* setting = c.change == kViewOn ? "1" : "0";
      source.views = {{view,
                       {"CREATE VIEW [app].[" + view + "] AS SELECT 1 AS one", setting, setting,
                        "0", "0", "0", "0", std::nullopt}}};
      more.push_back({"OPTION|view|" + view, ""});
    }
    arrange({before}, {desired}, target, source);
    if (c.change == kViewOffRefused)
      target_server_.on_pattern("CREATE VIEW \\[app\\]\\.\\[" + view + "\\]")
          .error(2714, 16, "There is already an object named '" + view + "' in the database.");
    auto entries = selecting({name}, c.cont);
    for (auto& e : more) entries.push_back(e);
    auto sync = make(entries, kSchema);
    reset_session();
    host(c.before);
    const int32_t options = target_server_.last_session().options();
    const size_t mark = target_server_.batch_texts().size();
    auto holder = run_handle(sync.get());
    auto* progress = progress_of(holder.get());
    EXPECT_EQ(progress->failed, c.failed) << ::testing::PrintToString(messages_of(progress));

    const auto state = target_server_.last_session();
    EXPECT_EQ(state.options(), options);
    EXPECT_EQ(state.trancount, 0);
    const auto after = kept(name);
    EXPECT_EQ(shape(after), shape(c.change == kRefusedPatch ? before : desired));
    EXPECT_EQ(after.rows, before.rows);
    // One read of the session, and the batch that gives options back last.
    size_t reads = 0;
    for (const auto& batch : received(target_server_, mark))
      reads += batch.find("@@TRANCOUNT") != std::string::npos &&
               batch.find("@@OPTIONS") != std::string::npos;
    EXPECT_EQ(reads, 1u);
    const auto batches = received(target_server_, mark);
    ASSERT_FALSE(batches.empty());
    EXPECT_TRUE(only_sets(batches.back())) << batches.back();
    drop_transform_logs();
  }
  reset_session();
}

// Under a host's ANSI_PADDING OFF (and ANSI_NULL_DFLT_OFF ON), the table
// the sync creates and the columns it adds are made under the login's
// ANSI_PADDING ON: they keep the trailing blanks and zero bytes of the
// values written into them later, under the host's OFF too. One batch sets
// the login's options before the first patch, one gives the host's back
// last; the host's @@OPTIONS are as they were.
TEST_F(SyncSessionTest, TablesAndColumnsItMakesKeepTrailingBlanksUnderTheHostsPaddingOff) {
  tds::KeptTable grown;
  grown.schema = kSchema;
  grown.name = "grown";
  grown.columns = {{"id", "int"}, {"a", "varchar(10)", true}};
  grown.key = {"id"};
  grown.rows = {{"1", "x"}};
  auto desired = grown;
  desired.columns.push_back({"b", "varchar(10)", true});
  desired.columns.push_back({"c", "varbinary(4)", true});
  tds::KeptTable made;
  made.schema = kSchema;
  made.name = "made";
  made.columns = {{"id", "int"}, {"v", "varchar(10)", true}, {"bin", "varbinary(4)", true}};
  made.key = {"id"};
  arrange({grown}, {desired, made});
  reset_session();
  host("SET ANSI_PADDING OFF; SET ANSI_NULL_DFLT_OFF ON;");
  const int32_t options = target_server_.last_session().options();
  ASSERT_EQ(options & (tarvex::sql::kAnsiPadding | tarvex::sql::kAnsiNullDefault),
            tarvex::sql::kAnsiNullDfltOff);
  const size_t mark = target_server_.batch_texts().size();
  const auto out = sync({"grown", "made"});
  EXPECT_EQ(out.failed, 0) << ::testing::PrintToString(out.lines);
  EXPECT_EQ(target_server_.last_session().options(), options);
  const auto sent = received(target_server_, mark);
  std::vector<size_t> sets, structure;
  for (size_t i = 0; i < sent.size(); ++i) {
    if (only_sets(sent[i])) sets.push_back(i);
    if (sent[i].find("CREATE TABLE") != std::string::npos ||
        sent[i].find("ALTER TABLE") != std::string::npos)
      structure.push_back(i);
  }
  ASSERT_EQ(sets.size(), 2u) << ::testing::PrintToString(sets);
  ASSERT_FALSE(structure.empty()) << sent.size() << " batches";
  EXPECT_LT(sets[0], structure.front());
  EXPECT_EQ(sets[1], sent.size() - 1);
  EXPECT_NE(sent[sets[0]].find("ANSI_PADDING"), std::string::npos) << sent[sets[0]];
  for (const auto& name : {"grown", "made"}) {
    const auto after = kept(name);
    for (const auto& column : after.columns)
      EXPECT_TRUE(column.ansi_padding) << name << "." << column.name;
  }
  // Written under the host's ANSI_PADDING OFF.
  host(
      "INSERT INTO [app].[made] ([id], [v], [bin]) VALUES (1, 'a  ', 0x610000), (2, 'bb ', 0x00);"
      " UPDATE [app].[grown] SET [b] = 'bb ', [c] = 0x6100 WHERE [id] = 1;");
  EXPECT_EQ(kept("made").rows,
            (std::vector<tds::Row>{{"1", "a  ", "0x610000"}, {"2", "bb ", "0x00"}}));
  EXPECT_EQ(kept("grown").rows, (std::vector<tds::Row>{{"1", "x", "bb ", "0x6100"}}));
  reset_session();
}

// A patch the server refuses with a compile error (a name it cannot bind:
// the column a check names went from the table after the compare read it)
// ends its batch without a rollback, leaving its transaction open. The run
// rolls it back before anything else: the table is left as it was, a later
// table's patch commits for real (not nested in it), and the session ends
// with no transaction open.
TEST_F(SyncSessionTest, APatchRefusedAtCompileLeavesNoTransactionOpen) {
  for (const bool cont : {true, false}) {
    SCOPED_TRACE(cont);
    const std::string first = cont ? "a_go_on" : "a_stop", next = cont ? "b_go_on" : "b_stop";
    const auto kept_first = table(first, true);
    auto read_first = kept_first;
    read_first.columns.push_back({"code", "int", true});
    auto desired_first = read_first;
    desired_first.columns[1].type = "nvarchar(80)";
    desired_first.checks = {{"CK_" + first + "_code", "([code]>(0))"}};
    const auto before_next = table(next, true);
    auto desired_next = before_next;
    desired_next.columns[1].type = "nvarchar(80)";
    target_server_.keep_table(kept_first);
    target_server_.keep_table(before_next);
    script_catalogs({read_first, before_next}, {desired_first, desired_next});
    auto sync = make(selecting({first, next}, cont), kSchema);
    reset_session();
    auto holder = run_handle(sync.get());
    auto* progress = progress_of(holder.get());
    const auto lines = messages_of(progress);
    EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(count_with(lines, "app." + first + " is left as it was"), 1u)
        << ::testing::PrintToString(lines);
    EXPECT_EQ(count_with(lines, "Invalid column name 'code'"), 1u);
    EXPECT_EQ(target_server_.last_session().trancount, 0);
    const auto after = kept(first);
    EXPECT_EQ(shape(after), shape(kept_first));
    EXPECT_EQ(after.rows, kept_first.rows);
    EXPECT_EQ(after.grants, kept_first.grants);
    EXPECT_EQ(shape(kept(next)), shape(cont ? desired_next : before_next));
    drop_transform_logs();
  }
  reset_session();
}

// A transaction the host opened on the target connection is the host's:
// the sync is refused before anything else reaches either side, the
// host's row stays in its transaction, and the host's COMMIT or ROLLBACK
// decides it.
TEST_F(SyncSessionTest, AHostsTransactionIsRefusedWithNothingSent) {
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit);
    const std::string name = commit ? "held_c" : "held_r";
    const auto before = table(name, true);
    auto desired = before;
    desired.columns[1].type = "nvarchar(80)";
    arrange({before}, {desired});
    auto sync = make(selecting({name}, true), kSchema);
    reset_session();
    // XACT_ABORT ON: a refusal would have rolled the host's work back.
    if (!commit) host("SET XACT_ABORT ON;");
    host("BEGIN TRANSACTION; INSERT INTO [app].[" + name + "] ([id], [name]) VALUES (3, N'Cy');");
    expect_refused_in_transaction(sync.get(), "structure sync");
    auto with_host = before.rows;
    with_host.push_back({"3", "Cy"});
    EXPECT_EQ(kept(name).rows, with_host);
    host(commit ? "COMMIT TRANSACTION;" : "ROLLBACK TRANSACTION;");
    EXPECT_EQ(target_server_.last_session().trancount, 0);
    const auto after = kept(name);
    EXPECT_EQ(after.rows, commit ? with_host : before.rows);
    EXPECT_EQ(shape(after), shape(before));
    drop_transform_logs();
  }
  reset_session();
}

// A session that opens transactions implicitly would keep the patch in a
// transaction only the host ends: the sync is refused before anything else
// reaches either side, its reads as it was made left no transaction open,
// and the session is as it was.
TEST_F(SyncSessionTest, ASessionThatOpensTransactionsImplicitlyIsRefused) {
  for (const char* setting : {"SET IMPLICIT_TRANSACTIONS ON;", "SET ANSI_DEFAULTS ON;"}) {
    SCOPED_TRACE(setting);
    const std::string name = setting[4] == 'I' ? "implicit_i" : "implicit_d";
    const auto before = table(name, true);
    auto desired = before;
    desired.columns[1].type = "nvarchar(80)";
    arrange({before}, {desired});
    reset_session();
    const int32_t options = target_server_.last_session().options();
    host(setting);
    auto sync = make(selecting({name}, true), kSchema);
    EXPECT_EQ(target_server_.last_session().trancount, 0) << "the reads of the target";
    expect_refused_in_transaction(sync.get(), "structure sync", "opens transactions implicitly");
    EXPECT_EQ(target_server_.last_session().trancount, 0);
    EXPECT_EQ(shape(kept(name)), shape(before));
    host(tarvex::sql::HostSession(0, options).restore(tarvex::sql::kSessionOptions));
    drop_transform_logs();
  }
  reset_session();
}

// A session the server will not tell (a refused read, no row, NULLs)
// stops the run before it starts: one failed step saying so, nothing else
// sent to either side.
TEST_F(SyncSessionTest, ASessionThatCannotBeReadStopsTheRun) {
  int n = 0;
  for (const auto& how : kUnreadSessions) {
    SCOPED_TRACE(how.name);
    const std::string name = "unread" + std::to_string(n++);
    const auto before = table(name, true);
    auto desired = before;
    desired.columns[1].type = "nvarchar(80)";
    arrange({before}, {desired});
    auto sync = make(selecting({name}, true), kSchema);
    script_unread_session(target_server_, tarvex::sql::HostSession::read_batch(), how);
    expect_stopped_after_the_read(sync.get(), {how.says, "session could not be read"});
    EXPECT_EQ(shape(kept(name)), shape(before));
    drop_transform_logs();
  }
}

}  // namespace
}  // namespace tarvex::test::transform
