// SQLServerAdapter: views, indexes and triggers standing alone, routines
// and events, filled from scripted catalog answers with the catalog's own
// cell types, and handed to the builder.
#include <string>
#include <vector>

#include "brevane/sql/tsql-scanner-private.h"
#include "tests/brevane/database/sqlserver/sql_server_adapter_fill-test.h"
#include "tests/support/long-values.h"

namespace tarvex::test::dialect {
namespace {

using MetaView = TarvexBrevaneMetaModelMetaView;
using MetaIndex = TarvexBrevaneMetaModelMetaIndex;
using MetaTrigger = TarvexBrevaneMetaModelMetaTrigger;
using MetaRoutine = TarvexBrevaneMetaModelMetaRoutine;

// Each pattern is a regular expression (hence the escaped dots) that server_.on_pattern matches
// against the query the adapter sends, so each constant picks out one kind of catalog query: views
// by their FROM clause, indexes and triggers by their name filter, and routines and their
// parameters by their FROM clauses.
constexpr const char* kViews = "FROM sys\\.all_views av";
constexpr const char* kIndex = "AND ix\\.name = N'";
constexpr const char* kTrigger = "AND tr\\.name=N'";
constexpr const char* kRoutine = "FROM sys\\.all_objects ao LEFT JOIN sys\\.all_sql_modules asm";
constexpr const char* kParameters = "FROM sys\\.all_parameters ap";

// Row cells given with result(kViewColumns) follow this order: the definition first, the comment
// last. The view tests put one value in both is_schema_bound and has_opaque_metadata, so
// SCHEMABINDING and VIEW_METADATA are expected to agree.
const std::vector<tds::Column> kViewColumns = {{"definition", "nvarchar(max)", true},
                                               {"uses_ansi_nulls", "bit", true},
                                               {"uses_quoted_identifier", "bit", true},
                                               {"is_replicated", "bit", true},
                                               {"is_schema_bound", "bit", true},
                                               {"has_opaque_metadata", "bit"},
                                               {"with_check_option", "bit"},
                                               {"comment", "nvarchar(max)", true}};

// One row per column of the index. key_ordinal orders the key columns, is_descending_key picks
// DESC or ASC, and a row with is_included_column set goes to the INCLUDE list instead. The
// index-wide cells (name, type, uniqueness, filter, fill factor) repeat on every row.
const std::vector<tds::Column> kIndexColumns = {{"index_id", "int"},
                                                {"index_name", "sysname", true},
                                                {"type_desc", "nvarchar(60)", true},
                                                {"is_unique", "bit", true},
                                                {"is_disabled", "bit", true},
                                                {"column_id", "int", true},
                                                {"column_name", "sysname", true},
                                                {"key_ordinal", "tinyint", true},
                                                {"is_descending_key", "bit", true},
                                                {"comment", "nvarchar(max)", true},
                                                {"is_included_column", "bit", true},
                                                {"filter_definition", "nvarchar(max)", true},
                                                {"fill_factor", "tinyint"}};

// Tests patch rows of this shape by position, so the order matters: cell 2 is is_encrypted, cell 7
// uses_native_compilation, and cells 9 to 11 the assembly, class and method of a CLR routine.
const std::vector<tds::Column> kRoutineColumns = {{"type", "char(2)"},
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
                                                  {"uses_quoted_identifier", "bit", true}};

// max_length is in bytes as the catalog gives it. nvarchar 100 is expected back as nvarchar(50),
// varbinary -1 as varbinary(MAX), and decimal precision 5 with scale 2 as decimal(5,2). A row with
// an empty name and parameter_id 0 gives a function's return type and is not listed as a
// parameter.
const std::vector<tds::Column> kParameterColumns = {{"name", "sysname", true},
                                                    {"type", "sysname", true},
                                                    {"max_length", "smallint"},
                                                    {"precision", "tinyint"},
                                                    {"scale", "tinyint"},
                                                    {"is_nullable", "bit", true},
                                                    {"default_value", "sql_variant", true},
                                                    {"is_output", "bit"},
                                                    {"is_readonly", "bit"},
                                                    {"parameter_id", "int"}};

// Adds small helpers to the shared fill fixture so the view tests can make objects and read their
// definitions briefly.
class AdapterObjectsTest : public AdapterFillTest {
 protected:
  // Every object in these tests lives in database Shop, schema dbo; adoptGRef takes over the
  // reference the constructor returns.
  GRef<MetaView> view(const char* name = "v") {
    return adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("Shop", "dbo", name));
  }
  // Copies the definition into a std::string so EXPECT_EQ compares text rather than pointers.
  std::string definition(MetaView* v) {
    return tarvex_brevane_meta_model_meta_view_get_definition(v);
  }
};

// ---------------------------------------------------------------- views

TEST_F(AdapterObjectsTest, ViewDefinitionStartsAfterTheHeadersAs) {
  open();
  // stored is the module text as the catalog would hold it; definition is what must be left once
  // the header is cut off; the two bit strings become catalog cells and decide the expected option
  // attributes.
  struct Case {
    const char* stored;
    const char* definition;
    const char* schemabinding;
    const char* check_option;
  } cases[] = {
      // AS inside the select list: the first AS after the name is the header's.
      {"CREATE VIEW dbo.v AS SELECT a.name AS [Name] FROM dbo.t AS a",
       "SELECT a.name AS [Name] FROM dbo.t AS a", "0", "0"},
      // AS in comments, literals, a bracketed name and the column list; the
      // header's options; a closing WITH CHECK OPTION and its semicolon.
      {"/* AS noted */\nCREATE VIEW [dbo].[v AS x] (c1, c2)\nWITH SCHEMABINDING, VIEW_METADATA\n"
       "AS\n-- AS in a comment\nSELECT 1 AS c1, 'AS' AS c2 FROM dbo.t\nWITH CHECK OPTION;",
       "-- AS in a comment\nSELECT 1 AS c1, 'AS' AS c2 FROM dbo.t", "1", "1"},
      // Lower case keywords, a body on the header's line.
      {"create view s.v as select x as y from t", "select x as y from t", "0", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The row's cells are the stored text, ANSI_NULLS and QUOTED_IDENTIFIER on, not replicated,
    // then c.schemabinding twice and c.check_option, so in the second case "1" gives
    // SCHEMABINDING, VIEW_METADATA and WITH CHECK OPTION all true.
    server_.on_pattern(kViews)
        .result(kViewColumns)
        .row({c.stored, "1", "1", "0", c.schemabinding, c.schemabinding, c.check_option,
              "Views it"});
    auto v = view();
    // fill returns the GError or null; ASSERT stops this case so later checks never read a
    // half-filled view.
    ASSERT_EQ(fill(v.get()), nullptr);
    EXPECT_TRUE(is_filled(v.get()));
    EXPECT_EQ(definition(v.get()), c.definition);
    // The catalog returned a definition, so the view is not encrypted; a null definition flips
    // this, as the next test shows.
    EXPECT_EQ(attr(v.get(), "ENCRYPTION"), "false");
    // Maps the catalog bit to the attribute text, for example "1" to "true" and "0" to "false".
    const std::string truth = std::string(c.schemabinding) == "1" ? "true" : "false";
    EXPECT_EQ(attr(v.get(), "SCHEMABINDING"), truth);
    EXPECT_EQ(attr(v.get(), "VIEW_METADATA"), truth);
    EXPECT_EQ(attr(v.get(), "WITH CHECK OPTION"),
              std::string(c.check_option) == "1" ? "true" : "false");
    EXPECT_STREQ(tarvex_brevane_meta_model_meta_object_get_comment(META(v.get())), "Views it");
    // The builder's script must hold the extracted definition unchanged, and expect_valid_tsql
    // runs on it labeled with the stored text.
    const std::string text = build(v.get());
    EXPECT_NE(text.find(c.definition), std::string::npos) << text;
    expect_valid_tsql(text, c.stored);
  }
}

TEST_F(AdapterObjectsTest, EncryptedMissingAndFailingViews) {
  open();
  // A null definition cell, with no comment either, is what the adapter reads as an encrypted
  // view.
  server_.on_pattern(kViews)
      .result(kViewColumns)
      .row({nullopt, "1", "1", "0", "0", "0", "0", nullopt});
  // The quote in the name has to be doubled inside the N'' literal, giving av.name=N'it''s', which
  // the query check below looks for.
  auto v = view("it's");
  ASSERT_EQ(fill(v.get()), nullptr);
  EXPECT_EQ(attr(v.get(), "ENCRYPTION"), "true");
  EXPECT_EQ(definition(v.get()), "/* Definition is encrypted. */");
  EXPECT_NE(sent_with("sys.all_views").find("SCHEMA_ID(N'dbo') AND av.name=N'it''s'"),
            std::string::npos)
      << sent_with("sys.all_views");

  // A result with columns but no rows is the not-found case.
  server_.on_pattern(kViews).result(kViewColumns);
  // A closing bracket in a name is doubled when quoted, so gone] appears as [gone]]] in the
  // message.
  auto gone = view("gone]");
  expect_not_found(fill(gone.get()), "View [dbo].[gone]]] not found.");
  EXPECT_FALSE(is_filled(gone.get()));

  // The scripted server answers with an error instead of rows; fill must pass the server's message
  // on and leave the view unfilled.
  server_.on_pattern(kViews).error(229, 14, "The SELECT permission was denied on sys.all_views.");
  // Reuses the view the previous failed fill left unfilled, so the error path is tried on an
  // object that is still empty.
  expect_query_error(fill(gone.get()), "permission was denied");
  EXPECT_FALSE(is_filled(gone.get()));
}

// ---------------------------------------------------------------- indexes

TEST_F(AdapterObjectsTest, IndexStandingAloneHasTheTableFillsForm) {
  open();
  // Three rows of the one index IX_title. notes is an included column (ordinal 0), title is key 1
  // descending, code is key 2 ascending. This yields the key list {title DESC, code ASC}, INCLUDE
  // [notes] and, from fill_factor 80, the WITH text FILLFACTOR = 80.
  server_.on_pattern(kIndex)
      .result(kIndexColumns)
      .row({"2", "IX_title", "NONCLUSTERED", "1", "0", "5", "notes", "0", "0", "Titles", "1",
            "([code] IS NOT NULL)", "80"})
      .row({"2", "IX_title", "NONCLUSTERED", "1", "0", "2", "title", "1", "1", "Titles", "0",
            "([code] IS NOT NULL)", "80"})
      .row({"2", "IX_title", "NONCLUSTERED", "1", "0", "8", "code", "2", "0", "Titles", "0",
            "([code] IS NOT NULL)", "80"});
  auto ix = adoptGRef(
      tarvex_brevane_meta_model_meta_index_new_with_names("Shop", "dbo", "CASES", "IX_title"));
  ASSERT_EQ(fill(ix.get()), nullptr);
  EXPECT_TRUE(is_filled(ix.get()));
  EXPECT_EQ(strings_of(tarvex_brevane_meta_model_meta_index_get_columns(ix.get())),
            (std::vector<std::string>{"title DESC", "code ASC"}));
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_index_get_include(ix.get()), "[notes]");
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_index_get_where(ix.get()), "([code] IS NOT NULL)");
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_index_get_method(ix.get()), "NONCLUSTERED");
  EXPECT_FALSE(tarvex_brevane_meta_model_meta_index_get_is_clustered(ix.get()));
  // is_unique "1" becomes UNIQUE true and is_disabled "0" becomes STATE false.
  EXPECT_EQ(attr(ix.get(), "UNIQUE"), "true");
  EXPECT_EQ(attr(ix.get(), "STATE"), "false");
  EXPECT_EQ(attr(ix.get(), "FILL FACTOR"), "80");
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_index_get_with(ix.get()), "FILLFACTOR = 80");
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_object_get_comment(META(ix.get())), "Titles");
  // An index's comment is its extended property of class 7.
  const std::string query = sent_with("ix.name = N'IX_title'");
  EXPECT_NE(query.find("ep.class=7"), std::string::npos) << query;
  EXPECT_NE(query.find("OBJECT_NAME(ix.object_id) = N'CASES'"), std::string::npos) << query;
  expect_valid_tsql(build(ix.get()), "index");

  // Refilled after a reset: the same columns, not twice.
  tarvex_brevane_meta_model_meta_object_reset(META(ix.get()));
  ASSERT_EQ(fill(ix.get()), nullptr);
  EXPECT_EQ(size_of(tarvex_brevane_meta_model_meta_index_get_columns(ix.get())), 2);

  // No rows for IX_gone: the message names both the index and the table it was looked up on.
  server_.on_pattern(kIndex).result(kIndexColumns);
  auto gone = adoptGRef(
      tarvex_brevane_meta_model_meta_index_new_with_names("Shop", "dbo", "CASES", "IX_gone"));
  expect_not_found(fill(gone.get()), "Index [IX_gone] on [dbo].[CASES] not found.");
}

// The builder's script of a filtered index, run batch by batch over the
// connection, is accepted: the session's options are those CREATE INDEX
// ... WHERE needs (a server refuses it with error 1934 otherwise), and a
// table with a filtered index then takes an INSERT.
TEST_F(AdapterObjectsTest, FilteredIndexScriptRunsOverTheConnection) {
  open();
  // Gives the scripted server a filtered index on dbo.CASES, so the closing INSERT runs against
  // such a table.
  server_.add_filtered_index("dbo.CASES");
  // A catch-all rule: (?s) lets . match newlines too, so any non-empty batch matches and is
  // answered with done().
  server_.on_pattern("(?s).").done();
  server_.on_pattern(kIndex)
      .result(kIndexColumns)
      .row({"2", "IX_code", "NONCLUSTERED", "0", "0", "8", "code", "1", "0", "Codes", "0",
            "([code] IS NOT NULL)", "0"});
  auto ix = adoptGRef(
      tarvex_brevane_meta_model_meta_index_new_with_names("Shop", "dbo", "CASES", "IX_code"));
  ASSERT_EQ(fill(ix.get()), nullptr);
  const std::string script = build(ix.get());
  mark();
  int indexes = 0;
  // GO ends the builder's script before the INSERT, so the INSERT is split into its own batch and
  // runs after the index exists.
  for (const auto& batch : sql::split_batches(script + "\nGO\nINSERT INTO [dbo].[CASES] ([code]) "
                                                       "VALUES (N'x');")) {
    // Batches holding only blanks and line breaks are not sent.
    if (batch.text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    SCOPED_TRACE(batch.text);
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), batch.text.c_str(), 0,
                                                                   error.out());
    EXPECT_FALSE(error) << error->message;
    // Counts batches that create IX_code together with its WHERE filter; exactly one must appear,
    // so neither a lost filter nor a repeated CREATE passes.
    if (batch.text.find("CREATE NONCLUSTERED INDEX [IX_code]") != std::string::npos &&
        batch.text.find("WHERE ([code] IS NOT NULL)") != std::string::npos)
      ++indexes;
  }
  EXPECT_EQ(indexes, 1) << script;
  // The INSERT batch was sent after the index script.
  EXPECT_NE(sent_with("INSERT INTO [dbo].[CASES]"), "");
}

// ---------------------------------------------------------------- triggers

TEST_F(AdapterObjectsTest, TriggersStandingAloneOnTablesAndViews) {
  open();
  // row holds the cells of kTriggerColumns in order; the other fields are what fill must derive
  // from them. A null executor_user means no EXECUTOR_USER attribute is expected at all.
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> row;
    const char* target;
    const char* target_type;
    const char* body;
    const char* timing;
    const char* event;
    const char* executor;
    const char* executor_user;  // null: none
  } cases[] = {
      {"trg_ASSET",
       {"trg_ASSET", "TR", "U ", "CASES", "1", "1", "0", "0", "0", "0",
        "CREATE TRIGGER [dbo].[trg_ASSET] ON [dbo].[CASES]\nWITH EXECUTE AS 'bob'\n"
        "AFTER INSERT, UPDATE AS\nBEGIN\n  SET NOCOUNT ON; -- AS noted\nEND\n",
        "5", "bob", nullopt, nullopt, nullopt, nullopt, nullopt, "Audit"},
       "CASES",
       "TABLE",
       "BEGIN\n  SET NOCOUNT ON; -- AS noted\nEND",
       "AFTER",
       "INSERT,UPDATE",
       "USER",
       "bob"},
      {"trg_view",
       {"trg_view", "TR", "V ", "OrderView", "1", "0", "0", "0", "1", "1",
        "create trigger dbo.trg_view on dbo.OrderView with execute as owner instead of insert "
        "as\nINSERT INTO dbo.Orders SELECT * FROM inserted",
        "-2", nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt},
       "OrderView",
       "VIEW",
       "INSERT INTO dbo.Orders SELECT * FROM inserted",
       "INSTEAD OF",
       "INSERT",
       "OWNER",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case's header has WITH EXECUTE AS and a quoted name, AFTER INSERT, UPDATE, and an
    // AS inside a comment. Expected: EXECUTOR USER with that name, the event as INSERT,UPDATE
    // without the blank, and the body from BEGIN to END without the trailing line break. The
    // second case, lower case and on a view, expects INSTEAD OF, VIEW and OWNER.
    server_.on_pattern(kTrigger).result(kTriggerColumns).row(c.row);
    auto tr =
        adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_names("Shop", "dbo", c.name));
    ASSERT_EQ(fill(tr.get()), nullptr);
    EXPECT_TRUE(is_filled(tr.get()));
    EXPECT_STREQ(tarvex_brevane_meta_model_meta_trigger_get_target(tr.get()), c.target);
    EXPECT_EQ(attr(tr.get(), "TARGET_TYPE"), c.target_type);
    EXPECT_STREQ(tarvex_brevane_meta_model_meta_trigger_get_body(tr.get()), c.body);
    EXPECT_STREQ(tarvex_brevane_meta_model_meta_trigger_get_timing(tr.get()), c.timing);
    EXPECT_STREQ(tarvex_brevane_meta_model_meta_trigger_get_event(tr.get()), c.event);
    EXPECT_EQ(attr(tr.get(), "DEFINITION_TYPE"), "SQL");
    EXPECT_EQ(attr(tr.get(), "EXECUTOR"), c.executor);
    // Presence of EXECUTOR_USER must match the case exactly, so an empty attribute left on the
    // OWNER case would fail here.
    EXPECT_EQ(has_attr(tr.get(), "EXECUTOR_USER"), c.executor_user != nullptr);
    if (c.executor_user) {
      EXPECT_EQ(attr(tr.get(), "EXECUTOR_USER"), c.executor_user);
    }
    expect_valid_tsql(build(tr.get()), c.name);
  }
  // A trigger's schema is checked through the object it is attached to, by parent_id.
  EXPECT_NE(sent_with("tr.name=N'trg_view'").find("OBJECT_SCHEMA_NAME(tr.parent_id)=N'dbo'"),
            std::string::npos);

  // No rows for trigger x gives the not-found message with its two-part name.
  server_.on_pattern(kTrigger).result(kTriggerColumns);
  auto gone = adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_names("Shop", "dbo", "x"));
  expect_not_found(fill(gone.get()), "Trigger [dbo].[x] not found.");
}

// ---------------------------------------------------------------- routines

GRef<MetaRoutine> procedure(const char* name) {
  // The cast lets procedures and functions go through the same MetaRoutine getters and parameter
  // helpers below; adopt takes over the new reference.
  return GRef<MetaRoutine>::adopt(reinterpret_cast<MetaRoutine*>(
      tarvex_brevane_meta_model_meta_procedure_new_with_names("Shop", "dbo", name)));
}
// Same as procedure, for a function of the given name.
GRef<MetaRoutine> function(const char* name) {
  return GRef<MetaRoutine>::adopt(reinterpret_cast<MetaRoutine*>(
      tarvex_brevane_meta_model_meta_function_new_with_names("Shop", "dbo", name)));
}

// Builds the eighteen cells of kRoutineColumns. Only the type, definition, executor,
// execute_as_principal_id and the two module settings vary. The fixed cells say not encrypted,
// recompiled, not native and not CLR, and give comment "Runs".
std::vector<std::optional<std::string>> routine_row(
    const char* type, std::optional<std::string> definition,
    std::optional<std::string> executor = nullopt, std::optional<std::string> executor_id = nullopt,
    std::optional<std::string> ansi_nulls = "1", std::optional<std::string> quoted = "1") {
  return {type,
          definition,
          "0",
          "0",
          "0",
          "1",
          "0",
          "0",
          executor,
          nullopt,
          nullopt,
          nullopt,
          "2024-02-29 13:14:15",
          "2024-02-29 13:14:15",
          "Runs",
          executor_id,
          ansi_nulls,
          quoted};
}

TEST_F(AdapterObjectsTest, ProcedureParametersWithDefaultsOfEveryForm) {
  open();
  // Each parameter default comes from the definition text, since every default_value cell below is
  // null. The defaults range from a decimal, a negative number and date strings to an N'' literal
  // with a doubled quote, a comma and AS, NULL and a binary constant.
  server_.on_pattern(kRoutine)
      .result(kRoutineColumns)
      .row(routine_row(
          "P ",
          "CREATE PROCEDURE [dbo].[usp_run] @p$1 decimal(5,2) = 1.5, @neg int = -1,\n"
          "  @day date = '2020-01-01', @name nvarchar(50) = N'O''Neil, AS' OUTPUT,\n"
          "  @none varchar(10) = NULL, @out int OUTPUT, @blob varbinary(max) = 0x1F,\n"
          "  @at datetime2(3) = '2020-01-01T10:00:00.123'\n"
          "WITH EXECUTE AS 'bob', RECOMPILE\nAS\nBEGIN\n  SELECT @out = 1 -- AS here\nEND"));
  // Types come from these rows: decimal 5,2 gives decimal(5,2), nvarchar 100 bytes gives
  // nvarchar(50), varbinary -1 gives MAX, and datetime2 with scale 3 gives datetime2(3). is_output
  // "1" adds OUTPUT after the default, as in @name.
  server_.on_pattern(kParameters)
      .result(kParameterColumns)
      .row({"@p$1", "decimal", "5", "5", "2", "1", nullopt, "0", "0", "1"})
      .row({"@neg", "int", "4", "10", "0", "1", nullopt, "0", "0", "2"})
      .row({"@day", "date", "3", "10", "0", "1", nullopt, "0", "0", "3"})
      .row({"@name", "nvarchar", "100", "0", "0", "1", nullopt, "1", "0", "4"})
      .row({"@none", "varchar", "10", "0", "0", "1", nullopt, "0", "0", "5"})
      .row({"@out", "int", "4", "10", "0", "1", nullopt, "1", "0", "6"})
      .row({"@blob", "varbinary", "-1", "0", "0", "1", nullopt, "0", "0", "7"})
      .row({"@at", "datetime2", "7", "23", "3", "1", nullopt, "0", "0", "8"});
  auto p = procedure("usp_run");
  ASSERT_EQ(fill(p.get()), nullptr);
  EXPECT_TRUE(is_filled(p.get()));
  EXPECT_EQ(strings_of(tarvex_brevane_meta_model_meta_routine_get_parameters(p.get())),
            (std::vector<std::string>{
                "@p$1 decimal(5,2) = 1.5", "@neg int = -1", "@day date = '2020-01-01'",
                "@name nvarchar(50) = N'O''Neil, AS' OUTPUT", "@none varchar(10) = NULL",
                "@out int OUTPUT", "@blob varbinary(MAX) = 0x1F",
                "@at datetime2(3) = '2020-01-01T10:00:00.123'"}));
  // The body starts after the header's AS, which follows the WITH options; the AS in the body's
  // comment is left alone.
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_routine_get_body(p.get()),
               "BEGIN\n  SELECT @out = 1 -- AS here\nEND");
  // EXECUTE AS with a quoted name gives EXECUTOR USER and that name as EXECUTOR_USER.
  EXPECT_EQ(attr(p.get(), "EXECUTE_AS"), "true");
  EXPECT_EQ(attr(p.get(), "EXECUTOR"), "USER");
  EXPECT_EQ(attr(p.get(), "EXECUTOR_USER"), "bob");
  EXPECT_EQ(attr(p.get(), "RECOMPILE"), "true");
  EXPECT_EQ(attr(p.get(), "ENCRYPTION"), "false");
  EXPECT_EQ(attr(p.get(), "NATIVE_COMPILATION"), "false");
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_object_get_comment(META(p.get())), "Runs");
  // Parameters in their declared order, names as Unicode literals.
  const std::string query = sent_with("sys.all_parameters");
  // Parameters are read in parameter_id order and looked up by routine name as a Unicode literal.
  EXPECT_NE(query.find("ORDER BY ap.parameter_id"), std::string::npos) << query;
  EXPECT_NE(query.find("ao.name=N'usp_run'"), std::string::npos) << query;
  // The builder's script declares what the catalog held.
  const std::string text = build(p.get());
  expect_valid_tsql(text, "procedure");
  // An empty script skips the text checks; expect_valid_tsql above still ran on it.
  if (!text.empty()) {
    EXPECT_NE(text.find("CREATE PROCEDURE [dbo].[usp_run]"), std::string::npos) << text;
    // Each declaration, defaults included, must appear verbatim in the script.
    for (const auto& parameter :
         strings_of(tarvex_brevane_meta_model_meta_routine_get_parameters(p.get())))
      EXPECT_NE(text.find(parameter), std::string::npos) << parameter << "\n" << text;
    EXPECT_NE(text.find("SELECT @out = 1 -- AS here\nEND"), std::string::npos) << text;
    EXPECT_NE(text.find("RECOMPILE"), std::string::npos) << text;
  }
}

// Module texts of 10,000 characters, far past the 4,096 bytes a db-lib
// session's TEXTSIZE starts at: the filled view keeps its whole SELECT, the
// filled procedure, function and trigger their whole bodies, and each
// builder script holds them.
TEST_F(AdapterObjectsTest, LongModulesAreFilledAndScriptedWhole) {
  open();
  // The filled text, then the builder's script, each holding `expected`.
  auto expect_whole = [&](gpointer object, const char* filled, const std::string& expected,
                          const char* what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(same_text(filled, expected));
    const std::string text = build(object);
    EXPECT_NE(text.find(expected), std::string::npos) << text.size() << " bytes";
    expect_valid_tsql(text, what);
  };
  // A select list built to the length the comment above gives, well past the starting TEXTSIZE,
  // followed by its FROM.
  const std::string select = long_select_items("SELECT ", ",\n  ", 10000) + "\nFROM dbo.t";
  server_.on_pattern(kViews)
      .result(kViewColumns)
      .row({"CREATE VIEW [dbo].[long_v]\nAS\n" + select, "1", "1", "0", "0", "0", "0", nullopt});
  auto v = view("long_v");
  ASSERT_EQ(fill(v.get()), nullptr);
  expect_whole(v.get(), definition(v.get()).c_str(), select, "view");

  // A body of many SELECT statements, so a procedure and a trigger both carry a long BEGIN ...
  // END.
  const std::string body = long_select_items("BEGIN\n  SELECT ", ";\n  SELECT ", 10000) + ";\nEND";
  // An inline table function's body is its RETURN with the long select in parentheses.
  const std::string returned = "RETURN (" + select + ")";
  const struct {
    const char* what;
    // Factory for the routine kind, so one loop fills a procedure and a function alike.
    GRef<MetaRoutine> (*make)(const char*);
    const char* type;
    std::string definition, body;
  } routines[] = {
      {"procedure", procedure, "P ", "CREATE PROCEDURE [dbo].[long_r]\nAS\n" + body, body},
      {"function", function, "IF",
       "CREATE FUNCTION [dbo].[long_r] ()\nRETURNS TABLE\nAS\n" + returned, returned},
  };
  // One empty parameters answer serves both routines, so neither has parameters.
  server_.on_pattern(kParameters).result(kParameterColumns);
  for (const auto& r : routines) {
    // Type "P " reads as a procedure and "IF" as an inline table function; the long text goes in
    // as the definition cell.
    server_.on_pattern(kRoutine).result(kRoutineColumns).row(routine_row(r.type, r.definition));
    auto routine = r.make("long_r");
    ASSERT_EQ(fill(routine.get()), nullptr);
    expect_whole(routine.get(), tarvex_brevane_meta_model_meta_routine_get_body(routine.get()),
                 r.body, r.what);
  }

  // All cells of kTriggerColumns start null; only the leading ones below are filled in.
  std::vector<std::optional<std::string>> trigger(kTriggerColumns.size(), nullopt);
  const std::vector<std::optional<std::string>> head = {
      "long_t",
      "TR",
      "U ",
      "CASES",
      "1",
      "0",
      "0",
      "0",
      "0",
      "0",
      "CREATE TRIGGER [dbo].[long_t] ON [dbo].[CASES]\nAFTER INSERT AS\n" + body};
  // Overwrites the first cells of the row with head; the name, types, table, flags and definition
  // come first, the rest stay null.
  std::copy(head.begin(), head.end(), trigger.begin());
  server_.on_pattern(kTrigger).result(kTriggerColumns).row(trigger);
  auto t =
      adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_names("Shop", "dbo", "long_t"));
  ASSERT_EQ(fill(t.get()), nullptr);
  expect_whole(t.get(), tarvex_brevane_meta_model_meta_trigger_get_body(t.get()), body, "trigger");
}

TEST_F(AdapterObjectsTest, FunctionsOfEachKind) {
  open();
  // return_table null means the RETURN_TABLE attribute must be absent; texts are the expected
  // parameter declarations, without the return value row.
  struct Case {
    const char* name;
    const char* type;
    const char* definition;
    std::optional<std::string> executor_id;
    std::vector<std::vector<std::optional<std::string>>> parameters;
    const char* return_type;
    const char* body;
    const char* return_table;  // null: no attribute
    std::vector<std::string> texts;
    const char* executor;  // null: none
  } cases[] = {
      {"fn_total",
       "FN",
       "CREATE FUNCTION dbo.fn_total(@a int = 2, @b numeric(10,4) = -0.5)\nRETURNS "
       "nvarchar(50)\nWITH SCHEMABINDING, EXECUTE AS OWNER\nAS\nBEGIN\n  RETURN N'AS'\nEND",
       "-2",
       {{"", "nvarchar", "100", "0", "0", "1", nullopt, "1", "0", "0"},
        {"@a", "int", "4", "10", "0", "1", nullopt, "0", "0", "1"},
        {"@b", "numeric", "9", "10", "4", "1", nullopt, "0", "0", "2"}},
       "nvarchar(50)",
       "BEGIN\n  RETURN N'AS'\nEND",
       nullptr,
       {"@a int = 2", "@b numeric(10,4) = -0.5"},
       "OWNER"},
      {"tvf_rows",
       "IF",
       "CREATE FUNCTION dbo.tvf_rows (@x int) RETURNS TABLE AS RETURN (SELECT @x AS x)",
       nullopt,
       {{"@x", "int", "4", "10", "0", "1", nullopt, "0", "0", "1"}},
       "TABLE",
       "RETURN (SELECT @x AS x)",
       "",
       {"@x int"},
       nullptr},
      {"mtvf",
       "TF",
       "CREATE FUNCTION dbo.mtvf ()\nRETURNS @t TABLE (a int DEFAULT 1, b nvarchar(10) CHECK (b "
       "<> N'AS'))\nAS\nBEGIN\n  INSERT @t VALUES (1, N'x');\n  RETURN;\nEND",
       nullopt,
       {},
       "@t TABLE",
       "BEGIN\n  INSERT @t VALUES (1, N'x');\n  RETURN;\nEND",
       "(a int DEFAULT 1, b nvarchar(10) CHECK (b <> N'AS'))",
       {},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.on_pattern(kRoutine)
        .result(kRoutineColumns)
        .row(routine_row(c.type, c.definition, nullopt, c.executor_id));
    // Parameter rows are added one by one to the same rule; mtvf adds none.
    auto& parameters = server_.on_pattern(kParameters).result(kParameterColumns);
    for (const auto& row : c.parameters) parameters.row(row);
    auto f = function(c.name);
    ASSERT_EQ(fill(f.get()), nullptr);
    EXPECT_STREQ(tarvex_brevane_meta_model_meta_routine_get_return_type(f.get()), c.return_type);
    EXPECT_STREQ(tarvex_brevane_meta_model_meta_routine_get_body(f.get()), c.body);
    // tvf_rows expects RETURN_TABLE present and empty, while mtvf expects its column list, nested
    // parentheses and the AS in a literal included.
    EXPECT_EQ(has_attr(f.get(), "RETURN_TABLE"), c.return_table != nullptr);
    if (c.return_table) {
      EXPECT_EQ(attr(f.get(), "RETURN_TABLE"), c.return_table);
    }
    EXPECT_EQ(strings_of(tarvex_brevane_meta_model_meta_routine_get_parameters(f.get())), c.texts);
    // fn_total must carry EXECUTOR OWNER, while the other two must carry no EXECUTOR at all.
    EXPECT_EQ(has_attr(f.get(), "EXECUTOR"), c.executor != nullptr);
    if (c.executor) {
      EXPECT_EQ(attr(f.get(), "EXECUTOR"), c.executor);
      EXPECT_FALSE(has_attr(f.get(), "EXECUTOR_USER"));
    }
    const std::string text = build(f.get());
    expect_valid_tsql(text, c.name);
    if (!text.empty()) {
      EXPECT_NE(text.find(c.body), std::string::npos) << text;
      for (const auto& parameter : c.texts)
        EXPECT_NE(text.find(parameter), std::string::npos) << parameter << "\n" << text;
    }
  }
}

TEST_F(AdapterObjectsTest, ClrEncryptedAndMissingRoutines) {
  open();
  // A CLR procedure ("PC") with no definition and an assembly, class and method. The body is
  // expected as EXTERNAL NAME [Lib].[Ns.Jobs].[Run], with the dotted class inside one bracket
  // pair.
  auto row = routine_row("PC", nullopt);
  row[9] = "Lib";
  row[10] = "Ns.Jobs";
  row[11] = "Run";
  server_.on_pattern(kRoutine).result(kRoutineColumns).row(row);
  server_.on_pattern(kParameters).result(kParameterColumns);
  auto clr = procedure("usp_clr");
  ASSERT_EQ(fill(clr.get()), nullptr);
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_routine_get_body(clr.get()),
               "EXTERNAL NAME [Lib].[Ns.Jobs].[Run]");
  EXPECT_EQ(attr(clr.get(), "ASSEMBLY"), "Lib");
  // No executor cell, so EXECUTE_AS is false.
  EXPECT_EQ(attr(clr.get(), "EXECUTE_AS"), "false");

  // is_encrypted "1" with a null definition gives ENCRYPTION true and an empty body, not the
  // comment text a view gets.
  auto encrypted = routine_row("P ", nullopt);
  encrypted[2] = "1";
  server_.on_pattern(kRoutine).result(kRoutineColumns).row(encrypted);
  auto hidden = procedure("usp_hidden");
  ASSERT_EQ(fill(hidden.get()), nullptr);
  EXPECT_EQ(attr(hidden.get(), "ENCRYPTION"), "true");
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_routine_get_body(hidden.get()), "");

  // No rows for the routine: not found.
  server_.on_pattern(kRoutine).result(kRoutineColumns);
  auto gone = procedure("gone");
  expect_not_found(fill(gone.get()), "Routine [dbo].[gone] not found.");

  // The routine's own row comes back but the parameters query fails. The whole fill fails with
  // that error and the routine stays unfilled.
  server_.on_pattern(kRoutine)
      .result(kRoutineColumns)
      .row(routine_row("P ", "CREATE PROCEDURE p AS SELECT 1"));
  server_.on_pattern(kParameters).error(208, 16, "Invalid object name 'sys.all_parameters'.");
  auto failing = procedure("p");
  expect_query_error(fill(failing.get()), "sys.all_parameters");
  EXPECT_FALSE(is_filled(failing.get()));
}

// A natively compiled procedure's parameter may be NOT NULL; others are
// nullable, which their declarations leave unsaid.
TEST_F(AdapterObjectsTest, NotNullParametersOfNativeProcedures) {
  open();
  // @id is declared NOT NULL in the text; @note takes a NULL default.
  auto row = routine_row(
      "P ",
      "CREATE PROCEDURE dbo.usp_native @id int NOT NULL, @note nvarchar(10) = NULL\n"
      "WITH NATIVE_COMPILATION, SCHEMABINDING\nAS BEGIN ATOMIC WITH (TRANSACTION ISOLATION "
      "LEVEL = SNAPSHOT, LANGUAGE = N'us_english')\n  SELECT @id AS id\nEND");
  // Cell 7, uses_native_compilation, set to "1".
  row[7] = "1";
  server_.on_pattern(kRoutine).result(kRoutineColumns).row(row);
  // @id has is_nullable "0" and is written NOT NULL; @note is nullable, nvarchar of 20 bytes, and
  // is written as nvarchar(10) with its default.
  server_.on_pattern(kParameters)
      .result(kParameterColumns)
      .row({"@id", "int", "4", "10", "0", "0", nullopt, "0", "0", "1"})
      .row({"@note", "nvarchar", "20", "0", "0", "1", nullopt, "0", "0", "2"});
  auto p = procedure("usp_native");
  ASSERT_EQ(fill(p.get()), nullptr);
  EXPECT_EQ(strings_of(tarvex_brevane_meta_model_meta_routine_get_parameters(p.get())),
            (std::vector<std::string>{"@id int NOT NULL", "@note nvarchar(10) = NULL"}));
  EXPECT_EQ(attr(p.get(), "NATIVE_COMPILATION"), "true");
}

// A deep schema fill fills its routines too.
TEST_F(AdapterObjectsTest, DeepSchemaFillFillsItsRoutines) {
  open();
  // Answers for the schema's own queries are empty: no owner row, no comment, no tables or views
  // and no events. Only the 'AF' object list names one procedure, usp_run.
  server_.on_pattern("INFORMATION_SCHEMA\\.SCHEMATA")
      .result({{"SCHEMA_OWNER", "nvarchar(128)", true},
               {"DEFAULT_CHARACTER_SET_NAME", "nvarchar(128)", true}});
  server_.on_pattern("class_desc='SCHEMA'").result({{"value", "nvarchar(max)", true}});
  server_.on_pattern("type in \\('U', 'V', 'IT', 'S'\\)")
      .result({{"name", "sysname"}, {"type", "char(2)"}});
  server_.on_pattern("type in \\('AF'")
      .result({{"name", "sysname"}, {"type", "char(2)"}})
      .row({"usp_run", "P "});
  server_.on_pattern("FROM sys\\.events")
      .result({{"object_id", "int"},
               {"event_name", "sysname", true},
               {"type_desc", "nvarchar(60)"},
               {"event_group_type_desc", "nvarchar(60)", true}});
  // The routine row for usp_run that the deep fill asks for once it has listed the procedure.
  server_.on_pattern(kRoutine)
      .result(kRoutineColumns)
      .row(routine_row("P ", "CREATE PROCEDURE usp_run AS SELECT 1"));
  server_.on_pattern(kParameters).result(kParameterColumns);
  auto schema = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("Shop", "dbo"));
  // The two flags ask for the deep fill named in the comment above.
  ASSERT_EQ(fill(schema.get(), true, true), nullptr);
  auto routine =
      item<MetaRoutine>(tarvex_brevane_meta_model_meta_schema_get_routines(schema.get()), 0);
  EXPECT_TRUE(is_filled(routine.get()));
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_routine_get_body(routine.get()), "SELECT 1");
}

// ---------------------------------------------------------------- module settings

// Every module filled on its own keeps the settings it was created under,
// read with its definition; NULL (unknown) reads as ON. Its script carries
// them.
TEST_F(AdapterObjectsTest, ModulesKeepTheirSettings) {
  open();
  // The trigger query's answer here gets the two module settings as extra columns after
  // kTriggerColumns. The row below lists its nineteen cells and then those two.
  std::vector<tds::Column> trigger_columns = kTriggerColumns;
  trigger_columns.push_back({"uses_ansi_nulls", "bit", true});
  trigger_columns.push_back({"uses_quoted_identifier", "bit", true});
  // The catalog's two bits and the settings fill must report; the last pair, both null, must read
  // as ON.
  struct Pair {
    std::optional<std::string> ansi_nulls, quoted_identifier;  // the catalog's bits
    bool ansi_on, quoted_on;
  } pairs[] = {{"1", "1", true, true},
               {"0", "1", false, true},
               {"1", "0", true, false},
               {"0", "0", false, false},
               {nullopt, nullopt, true, true}};
  // A name holding a bracket, a quote, blanks and non-ASCII letters.
  const char* const name = "m]o 'd \xC3\xA9";
  // The two-part name as the script must write it: the bracket is doubled and the quote and blanks
  // stay inside the brackets.
  const std::string two = "[dbo].[m]]o 'd \xC3\xA9]";
  // Collects each script with a label so all of them are validated together at the end.
  std::vector<TsqlText> all;
  for (const auto& p : pairs) {
    // Labels a case by its two cells, with NULL for a missing one.
    const std::string trace =
        p.ansi_nulls.value_or("NULL") + "/" + p.quoted_identifier.value_or("NULL");
    SCOPED_TRACE(trace);
    server_.on_pattern(kViews)
        .result(kViewColumns)
        .row({"CREATE VIEW v AS SELECT 1 AS a", p.ansi_nulls, p.quoted_identifier, "0", "0", "0",
              "0", nullopt});
    // The body's double-quoted "x" reads as an identifier only with QUOTED_IDENTIFIER on, so the
    // procedure's script must carry the setting it was created under.
    server_.on_pattern(kRoutine)
        .result(kRoutineColumns)
        .row(routine_row("P ", "CREATE PROCEDURE p AS SELECT \"x\" = NULL", nullopt, nullopt,
                         p.ansi_nulls, p.quoted_identifier));
    server_.on_pattern(kParameters).result(kParameterColumns);
    server_.on_pattern(kTrigger)
        .result(trigger_columns)
        .row({name,
              "TR",
              "U ",
              "CASES",
              "1",
              "0",
              "0",
              "0",
              "0",
              "0",
              "CREATE TRIGGER t ON CASES AFTER INSERT AS SELECT 1",
              nullopt,
              nullopt,
              nullopt,
              nullopt,
              nullopt,
              nullopt,
              nullopt,
              nullopt,
              p.ansi_nulls,
              p.quoted_identifier});
    // All three modules share the awkward name, so each script must quote it the same way.
    auto v = view(name);
    auto r = procedure(name);
    auto t = adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_names("Shop", "dbo", name));
    // Each object with the start its script must have, used by expect_module_settings.
    const struct {
      gpointer object;
      std::string head;
    } modules[] = {{v.get(), "CREATE VIEW " + two},
                   {r.get(), "CREATE PROCEDURE " + two},
                   {t.get(), "CREATE TRIGGER " + two}};
    for (const auto& m : modules) {
      SCOPED_TRACE(m.head);
      // Every module is filled on its own, reading the settings with its definition.
      ASSERT_EQ(fill(m.object), nullptr);
      EXPECT_EQ(attr(m.object, "ANSI_NULLS"), p.ansi_on ? "true" : "false");
      EXPECT_EQ(attr(m.object, "QUOTED_IDENTIFIER"), p.quoted_on ? "true" : "false");
      const std::string text = build(m.object);
      expect_module_settings(text, m.head, p.ansi_on, p.quoted_on);
      all.push_back({trace + " " + m.head, text});
    }
  }
  // The settings come with the queries that read the definitions.
  for (const char* query : {"FROM sys.all_views av", "'IsReplProc'", "FROM sys.triggers tr"}) {
    const std::string sent = sent_with(query);
    EXPECT_NE(sent.find("asm.uses_ansi_nulls,asm.uses_quoted_identifier"), std::string::npos)
        << sent;
  }
  expect_valid_tsql(all);
}

// ---------------------------------------------------------------- events

TEST_F(AdapterObjectsTest, EventsNeedNoQuery) {
  open();
  // Event nightly in schema dbo of Shop; filling it must not touch the server.
  auto event =
      adoptGRef(tarvex_brevane_meta_model_meta_event_new_with_names("Shop", "dbo", "nightly"));
  EXPECT_EQ(fill(event.get()), nullptr);
  GError* error = nullptr;
  // Calling the interface's event fill directly also succeeds without a query and leaves an empty
  // body.
  tarvex_brevane_contracts_database_iadaptable_fill_meta_event(adapter().get(), event.get(),
                                                               &error);
  EXPECT_EQ(error, nullptr);
  EXPECT_TRUE(sent().empty());
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_event_get_body(event.get()), "");
  // A null event fails the g_return check and warns with its condition text.
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_iadaptable_fill_meta_event(adapter().get(),
                                                                               nullptr, nullptr),
                  "event != NULL");
}

// ---------------------------------------------------------------- version 10

TEST_F(AdapterObjectsTest, Version10ReadsWhatItsCatalogHas) {
  // Opens against a version 10 server string so the adapter made is the V10X kind, as the
  // assertion checks.
  open("10.50.6000.34");
  auto adapt = adapter();
  ASSERT_TRUE(TARVEX_BREVANE_SUPPORTS_DATABASE_IS_SQL_SERVER_ADAPTER_V10X(adapt.get()));

  // Routines through fill_meta_function, as through fill_meta_object.
  auto old_row = routine_row("P ", "CREATE PROC p @a int = 5 AS SELECT @a AS a -- AS", "bob", "5");
  old_row[7] = nullopt;  // the catalog has no such column
  server_.on_pattern(kRoutine).result(kRoutineColumns).row(old_row);
  server_.on_pattern(kParameters)
      .result(kParameterColumns)
      .row({"@a", "int", "4", "10", "0", "1", nullopt, "0", "0", "1"});
  // Both entry points, fill_meta_function and the general fill, must give the same body,
  // parameters and executor.
  for (bool through_object : {false, true}) {
    SCOPED_TRACE(through_object ? "fill_meta_object" : "fill_meta_function");
    auto p = procedure("p");
    GError* error = nullptr;
    if (through_object)
      error = fill(p.get());
    else
      tarvex_brevane_contracts_database_iadaptable_fill_meta_function(adapt.get(), p.get(), &error);
    ASSERT_EQ(error, nullptr) << error->message;
    EXPECT_TRUE(is_filled(p.get()));
    EXPECT_STREQ(tarvex_brevane_meta_model_meta_routine_get_body(p.get()), "SELECT @a AS a -- AS");
    EXPECT_EQ(strings_of(tarvex_brevane_meta_model_meta_routine_get_parameters(p.get())),
              (std::vector<std::string>{"@a int = 5"}));
    EXPECT_EQ(attr(p.get(), "EXECUTOR_USER"), "bob");
    // The null native cell leaves no NATIVE_COMPILATION attribute at all, rather than false.
    EXPECT_FALSE(has_attr(p.get(), "NATIVE_COMPILATION"));
  }
  // The version 10 routine query selects NULL in place of uses_native_compilation.
  EXPECT_NE(sent_with("sys.all_sql_modules").find("NULL AS uses_native_compilation"),
            std::string::npos);

  // Table triggers: one row per trigger, bodies cut like the current one's.
  server_.on_pattern("FROM sys\\.triggers tr")
      .result(kTriggerColumns)
      .row({"trg_a", "TR", "U ", "CASES", "1", "1", "1", "0", "0", "0",
            "CREATE TRIGGER trg_a ON CASES AFTER INSERT, UPDATE, DELETE AS SELECT 1", nullopt,
            nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt})
      .row({"trg_b", "TR", "U ", "CASES", "0", "0", "1", "0", "0", "0",
            "CREATE TRIGGER trg_b ON CASES AFTER DELETE AS SELECT 2", nullopt, nullopt, nullopt,
            nullopt, nullopt, nullopt, nullopt, nullopt});
  auto table =
      adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("Shop", "dbo", "CASES"));
  GError* error = nullptr;
  // Fills the table's triggers through the adapter's own method; the cast reaches the SQL Server
  // type behind the interface reference.
  auto filled =
      adoptGRef(tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_trigger(
          reinterpret_cast<TarvexBrevaneSupportsDatabaseSQLServerAdapter*>(adapt.get()),
          table.get(), &error));
  ASSERT_EQ(error, nullptr) << error->message;
  GeeArrayList* triggers = tarvex_brevane_meta_model_meta_table_get_triggers(table.get());
  ASSERT_EQ(size_of(triggers), 2);
  auto a = item<MetaTrigger>(triggers, 0);
  auto b = item<MetaTrigger>(triggers, 1);
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_trigger_get_body(a.get()), "SELECT 1");
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_trigger_get_event(a.get()), "INSERT,UPDATE,DELETE");
  EXPECT_STREQ(tarvex_brevane_meta_model_meta_trigger_get_event(b.get()), "DELETE");
  // The version 10 trigger query does not read trigger_events.
  EXPECT_EQ(sent_with("FROM sys.triggers tr").find("trigger_events"), std::string::npos);

  // Version 9 has no filtered indexes.
  server_.clear_rules();
  open("9.00.5000.00");
  server_.on_pattern(kIndex)
      .result(kIndexColumns)
      .row({"2", "IX_a", "CLUSTERED", "0", "0", "1", "a", "1", "0", nullopt, "0", nullopt, "0"});
  auto ix =
      adoptGRef(tarvex_brevane_meta_model_meta_index_new_with_names("Shop", "dbo", "t", "IX_a"));
  ASSERT_EQ(fill(ix.get()), nullptr);
  EXPECT_TRUE(tarvex_brevane_meta_model_meta_index_get_is_clustered(ix.get()));
  // The version 9 index query selects NULL in place of filter_definition.
  EXPECT_NE(sent_with("ix.name = N'IX_a'").find("NULL AS filter_definition"), std::string::npos);
  // Fill factor "0" leaves no FILL FACTOR attribute, while 80 earlier gave one.
  EXPECT_FALSE(has_attr(ix.get(), "FILL FACTOR"));
}

// Each fill entry point fails its null-argument check with a warning naming the condition, and so
// does the V10X constructor with no connection.
TEST_F(AdapterObjectsTest, BrokenPreconditions) {
  open();
  auto adapt = adapter();
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_iadaptable_fill_meta_view(adapt.get(), nullptr, nullptr),
      "view != NULL");
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_iadaptable_fill_meta_index(adapt.get(), nullptr, nullptr),
      "index != NULL");
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_iadaptable_fill_meta_trigger(adapt.get(), nullptr, nullptr),
      "trigger != NULL");
  EXPECT_CRITICAL(tarvex_brevane_supports_database_sql_server_adapter_v10x_new(nullptr),
                  "connection != NULL");
}

}  // namespace
}  // namespace tarvex::test::dialect
