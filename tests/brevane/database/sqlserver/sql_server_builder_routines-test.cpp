// Routines of the SQL Server builder: CREATE and ALTER texts of procedures
// and functions, and the call snippets, for ordinary and hostile names.
#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"
#include "tests/brevane/database/sqlserver/builder-test.h"

namespace tarvex::test {
namespace {

using Routine = TarvexBrevaneMetaModelMetaRoutine;

using enum tarvex::meta::ChangeCode;

// Fixture over OfflineBuilderTest that wraps the two builder entry points the tests use most, so
// each test compares std::string values produced through take instead of handling returned C
// strings.
class RoutineBuilderTest : public OfflineBuilderTest {
 protected:
  // Always passes FALSE as the third argument to build_create; it takes any gpointer cast with
  // META, so it serves both routines and the schema in SchemaWritesItsRoutines.
  std::string create(gpointer object) {
    return take(
        tarvex_brevane_contracts_database_ibuildable_build_create(ib(), META(object), FALSE));
  }
  // The cast limits this helper to routine objects; CallerPreconditions calls build_caller
  // directly so that it can pass null and an external object.
  std::string caller(gpointer routine) {
    return take(tarvex_brevane_contracts_database_ibuildable_build_caller(
        ib(), TARVEX_BREVANE_META_MODEL_META_ROUTINE(routine)));
  }
};

// Makes a procedure in database "db" and appends each parameter text in vector order, which is the
// order the builder writes them: "@a int = 5" comes before "@b nvarchar(10) OUTPUT" in
// ProcedureTexts.
GRef<Routine> procedure(const char* schema, const char* name, const char* body,
                        std::vector<const char*> parameters = {}) {
  // adoptGRef takes over the reference returned by the constructor; the reinterpret_cast lets the
  // same routine setters serve procedures and functions.
  auto p = adoptGRef(reinterpret_cast<Routine*>(
      tarvex_brevane_meta_model_meta_procedure_new_with_names("db", schema, name)));
  tarvex_brevane_meta_model_meta_routine_set_body(p.get(), body);
  // Parameters are kept as raw declaration text; the call builder reads them with a pattern, and a
  // text it cannot read becomes the placeholder "_".
  for (const char* parameter : parameters)
    gee_abstract_collection_add(
        GEE_ABSTRACT_COLLECTION(tarvex_brevane_meta_model_meta_routine_get_parameters(p.get())),
        parameter);
  return p;
}

// Like procedure, plus a return type; in FunctionCalls, whether that type is exactly "TABLE"
// chooses between a SELECT * FROM call and a scalar SELECT.
GRef<Routine> function(const char* schema, const char* name, const char* returns, const char* body,
                       std::vector<const char*> parameters = {}) {
  auto f = adoptGRef(reinterpret_cast<Routine*>(
      tarvex_brevane_meta_model_meta_function_new_with_names("db", schema, name)));
  // The return type is written verbatim after RETURNS, so "@t TABLE" gives "RETURNS @t TABLE" in
  // FunctionTexts.
  tarvex_brevane_meta_model_meta_routine_set_return_type(f.get(), returns);
  tarvex_brevane_meta_model_meta_routine_set_body(f.get(), body);
  for (const char* parameter : parameters)
    gee_abstract_collection_add(
        GEE_ABSTRACT_COLLECTION(tarvex_brevane_meta_model_meta_routine_get_parameters(f.get())),
        parameter);
  return f;
}

// One naming case, together with the forms the builder must produce for it: the bracketed two-part
// name and the two N'' literals used in extended-property statements.
struct Names {
  const char* schema;
  const char* name;
  const char* two;  // as the text writes [schema].[name]
  // In a literal an apostrophe is doubled and a bracket stays single ("o'k" gives "N'o''k'"),
  // which is the reverse of the bracketed form, where "a]b" gives "[a]]b ...]".
  const char* schema_literal;
  const char* name_literal;
};
// The second entry mixes an apostrophe, a closing bracket, a space and non-ASCII UTF-8 bytes, so
// both quoting rules are checked on the same names.
const Names kNames[] = {
    {"dbo", "p", "[dbo].[p]", "N'dbo'", "N'p'"},
    {"o'k", "a]b \xC3\xBC", "[o'k].[a]]b \xC3\xBC]", "N'o''k'", "N'a]b \xC3\xBC'"},
};

// ------------------------------------------------------------ procedures

TEST_F(RoutineBuilderTest, ProcedureTexts) {
  // Every generated text is collected here and checked once by expect_valid_tsql at the end.
  std::vector<TsqlText> all;
  for (const auto& n : kNames) {
    const std::string two = n.two;
    // The smallest procedure, with no parameters or options: the settings prefix, CREATE, AS, then
    // the body with a semicolon added ("SELECT 1" becomes "SELECT 1;") and GO.
    auto plain = procedure(n.schema, n.name, "SELECT 1");
    EXPECT_EQ(create(plain.get()),
              kSettingsOn + "CREATE PROCEDURE " + two + "\nAS\nSELECT 1;\nGO\n");

    // The parameters are written one per tab-indented line and joined with ",\n"; because the body
    // already ends in "END;", no second semicolon is added.
    auto full = procedure(n.schema, n.name, "BEGIN\n  SET @b = @a;\nEND;",
                          {"@a int = 5", "@b nvarchar(10) OUTPUT"});
    set_attr(full.get(), "ENCRYPTION", "true");
    set_attr(full.get(), "RECOMPILE", "true");
    // SCHEMABINDING set to false writes nothing, so the WITH line holds only ENCRYPTION, RECOMPILE
    // and the EXECUTE AS clause, joined by commas without spaces.
    set_attr(full.get(), "SCHEMABINDING", "false");
    // "dbo" is not an EXECUTE AS keyword, so it is written as the literal N'dbo'.
    set_attr(full.get(), "EXECUTOR", "dbo");
    // The comment becomes an sp_addextendedproperty call placed after GO, outside the CREATE
    // batch, with its apostrophe doubled in the N'' literal.
    tarvex_brevane_meta_model_meta_object_set_comment(META(full.get()), "it's \xC3\xA9t\xC3\xA9");
    const std::string text = create(full.get());
    EXPECT_EQ(text, kSettingsOn + "CREATE PROCEDURE " + two +
                        "\n"
                        "\t@a int = 5,\n"
                        "\t@b nvarchar(10) OUTPUT\n"
                        "\tWITH ENCRYPTION,RECOMPILE,EXECUTE AS N'dbo'\n"
                        "AS\n"
                        "BEGIN\n  SET @b = @a;\nEND;\n"
                        "GO\n"
                        "EXEC sp_addextendedproperty 'MS_Description', N'it''s \xC3\xA9t\xC3\xA9', "
                        "'SCHEMA', " +
                        n.schema_literal + ", 'PROCEDURE', " + n.name_literal + ";\n");
    all.push_back({two + " plain", create(plain.get())});
    all.push_back({two + " full", text});
  }
  expect_valid_tsql(all);
}

// Keywords are matched regardless of case and written in capitals ("caller" gives CALLER); a
// non-keyword such as o'neil becomes an N'' literal with the apostrophe doubled, and EXECUTOR_USER
// is written as a literal with its bracket left single.
TEST_F(RoutineBuilderTest, ExecuteAsKeywordsAndUsers) {
  struct Case {
    const char* key;
    const char* value;
    const char* clause;
  } cases[] = {
      {"EXECUTOR", "OWNER", "EXECUTE AS OWNER"},
      {"EXECUTOR", "caller", "EXECUTE AS CALLER"},
      {"EXECUTOR", "SELF", "EXECUTE AS SELF"},
      {"EXECUTOR", "o'neil", "EXECUTE AS N'o''neil'"},
      {"EXECUTOR_USER", "b]ob", "EXECUTE AS N'b]ob'"},
  };
  std::vector<TsqlText> all;
  for (const auto& c : cases) {
    auto p = procedure("dbo", "p", "SELECT 1");
    set_attr(p.get(), c.key, c.value);
    const std::string text = create(p.get());
    EXPECT_EQ(text, kSettingsOn + "CREATE PROCEDURE [dbo].[p]\n\tWITH " + c.clause +
                        "\nAS\nSELECT 1;\nGO\n");
    // The value doubles as the label of its text in the validity check.
    all.push_back({c.value, text});
  }
  // EXECUTOR_USER wins over EXECUTOR.
  auto p = procedure("dbo", "p", "SELECT 1");
  // With both keys set, the user literal must appear; only that clause is checked, not the rest of
  // the text.
  set_attr(p.get(), "EXECUTOR", "OWNER");
  set_attr(p.get(), "EXECUTOR_USER", "u");
  EXPECT_NE(create(p.get()).find("EXECUTE AS N'u'"), std::string::npos);
  expect_valid_tsql(all);
}

TEST_F(RoutineBuilderTest, EncryptedRoutineIsNotCreated) {
  // An empty body together with ENCRYPTION has nothing to create, so the builder writes a comment
  // line naming the routine rather than a CREATE.
  auto p = procedure("dbo", "p", "");
  set_attr(p.get(), "ENCRYPTION", "true");
  const std::string text = create(p.get());
  // rfind from position 0 serves as a starts-with test: the text must begin with "-- ".
  EXPECT_EQ(text.rfind("-- ", 0), 0u) << text;
  EXPECT_NE(text.find("[dbo].[p]"), std::string::npos);
  EXPECT_NE(text.find("encrypted"), std::string::npos);
  EXPECT_EQ(text.find("CREATE"), std::string::npos);
  // A line break in the name cannot end the comment early.
  auto f = function("dbo", "f\nDROP TABLE x", "INT", "  ");
  const std::string note = create(f.get());
  // The only newline allowed is the final one (find must equal size - 1), so the line break in the
  // name cannot leave "DROP TABLE x" on a line of its own.
  EXPECT_EQ(note.find('\n'), note.size() - 1) << note;
  expect_valid_tsql({{"procedure", text}, {"function", note}});
}

// The synchroniser's create text is the routine's own script; an encrypted
// routine has none, so that nothing is run in its place.
TEST_F(RoutineBuilderTest, BuildFunctionGivesTheCreateTextOrNone) {
  auto build = [&](gpointer routine) {
    return take(tarvex_brevane_contracts_database_ibuildable_build_function(
        ib(), TARVEX_BREVANE_META_MODEL_META_ROUTINE(routine)));
  };
  auto p = procedure("o'k", "a]b", "SELECT 1", {"@a int = 5"});
  tarvex_brevane_meta_model_meta_object_set_comment(META(p.get()), "runs");
  auto f = function("dbo", "f", "INT", "BEGIN RETURN 1 END");
  // For routines with a body, build_function returns exactly what create returns, settings prefix
  // included, even with an odd schema and a comment.
  for (gpointer routine : {gpointer(p.get()), gpointer(f.get())}) {
    const std::string text = build(routine);
    EXPECT_EQ(text, create(routine));
    EXPECT_EQ(text.rfind(kSettingsOn + "CREATE ", 0), 0u) << text;
  }
  auto hidden = procedure("dbo", "hidden", "");
  set_attr(hidden.get(), "ENCRYPTION", "true");
  // Where create would write only the note, build_function returns an empty string.
  EXPECT_EQ(build(hidden.get()), "");
  // A body of " \n" counts as no body even without ENCRYPTION.
  auto hidden_function = function("dbo", "hidden_f", "INT", " \n");
  EXPECT_EQ(build(hidden_function.get()), "");
  // A null routine produces a critical message naming the failed check and a null result.
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_function(ib(), nullptr),
                nullptr),
      "routine != NULL");
}

// ------------------------------------------------------------ functions

TEST_F(RoutineBuilderTest, FunctionTexts) {
  std::vector<TsqlText> all;
  for (const auto& n : kNames) {
    const std::string two = n.two;
    // In a scalar function the parameters go in parentheses joined by ", ", followed by RETURNS
    // and the type on the same line.
    auto scalar =
        function(n.schema, n.name, "int", "BEGIN\n  RETURN @x + 1;\nEND", {"@x int", "@y int = 2"});
    // Function options are indented by two spaces rather than a tab; NULL_INPUT true is written as
    // RETURNS NULL ON NULL INPUT and INLINE false as INLINE = OFF.
    set_attr(scalar.get(), "SCHEMABINDING", "true");
    set_attr(scalar.get(), "NULL_INPUT", "true");
    set_attr(scalar.get(), "INLINE", "false");
    EXPECT_EQ(create(scalar.get()),
              kSettingsOn + "CREATE FUNCTION " + two +
                  "(@x int, @y int = 2) RETURNS int\n"
                  "  WITH SCHEMABINDING,RETURNS NULL ON NULL INPUT,INLINE = OFF\n"
                  "AS\nBEGIN\n  RETURN @x + 1;\nEND;\nGO\n");

    // A TABLE function with no parameters writes "() " and then RETURNS on a line of its own; its
    // comment becomes the same sp_addextendedproperty call, with 'FUNCTION' as the object type.
    auto inline_table = function(n.schema, n.name, "TABLE", "RETURN (SELECT 1 AS a)");
    tarvex_brevane_meta_model_meta_object_set_comment(META(inline_table.get()), "rows");
    EXPECT_EQ(create(inline_table.get()),
              kSettingsOn + "CREATE FUNCTION " + two +
                  "() \nRETURNS TABLE\nAS\nRETURN (SELECT 1 AS a);\n"
                  "GO\n"
                  "EXEC sp_addextendedproperty 'MS_Description', N'rows', 'SCHEMA', " +
                  n.schema_literal + ", 'FUNCTION', " + n.name_literal + ";\n");

    // The return type names the table variable and RETURN_TABLE supplies the column list, which is
    // written on its own line after RETURNS.
    auto multi = function(n.schema, n.name, "@t TABLE",
                          "BEGIN\n  INSERT @t VALUES (@n);\n  RETURN;\nEND", {"@n int"});
    set_attr(multi.get(), "RETURN_TABLE", "(id int)");
    set_attr(multi.get(), "EXECUTOR", "SELF");
    EXPECT_EQ(create(multi.get()),
              kSettingsOn + "CREATE FUNCTION " + two +
                  "(@n int) \nRETURNS @t TABLE\n(id int)\n"
                  "  WITH EXECUTE AS SELF\n"
                  "AS\nBEGIN\n  INSERT @t VALUES (@n);\n  RETURN;\nEND;\nGO\n");

    // RETURNS ... TABLE without a table definition writes the RETURNS line
    // alone.
    auto bare = function(n.schema, n.name, "TABLE", "RETURN SELECT 1 AS a;");
    // The body already ends in a semicolon, so none is added.
    EXPECT_EQ(create(bare.get()), kSettingsOn + "CREATE FUNCTION " + two +
                                      "() \nRETURNS TABLE\nAS\nRETURN SELECT 1 AS a;\nGO\n");

    for (auto* f : {scalar.get(), inline_table.get(), multi.get(), bare.get()})
      all.push_back({two + " function", create(f)});
  }
  expect_valid_tsql(all);
}

// ------------------------------------------------------------ the alter form

TEST_F(RoutineBuilderTest, AlterFormConsumesTheComment) {
  std::vector<TsqlText> all;
  for (const auto& n : kNames) {
    const std::string two = n.two;
    // Only the comment changed: the comment statements alone, the record
    // emptied.
    auto p = procedure(n.schema, n.name, "SELECT 2");
    // An empty comment that is marked changed drops the description: the script is only
    // sp_dropextendedproperty, with no settings, no ALTER and no GO.
    tarvex_brevane_meta_model_meta_object_set_comment(META(p.get()), "");
    set_diff(p.get(), "comment", kChanged);
    // The second argument true selects the ALTER form, which writes statements only for what the
    // diff record marks as changed.
    const std::string only = tarvex::dialect::build_procedure_script(p.get(), true);
    EXPECT_EQ(only, std::string("EXEC sp_dropextendedproperty 'MS_Description', 'SCHEMA', ") +
                        n.schema_literal + ", 'PROCEDURE', " + n.name_literal + ";\n");
    // Building the script removes the comment entry from the record; here it was the only entry,
    // so the count drops to zero.
    EXPECT_EQ(diff_count(p.get()), 0);
    all.push_back({two + " comment only", only});

    // The comment and the body: the settings, ALTER, a batch break, the
    // comment.
    auto f = function(n.schema, n.name, "int", "BEGIN RETURN 1; END");
    tarvex_brevane_meta_model_meta_object_set_comment(META(f.get()), "one's");
    set_diff(f.get(), "comment", kChanged);
    set_diff(f.get(), "body", kChanged);
    // With the comment and the body both changed, the script is the settings, ALTER, GO, then an
    // IF over fn_listextendedproperty that updates the description if it exists and adds it
    // otherwise.
    const std::string both = tarvex::dialect::build_function_script(f.get(), true);
    EXPECT_EQ(both, kSettingsOn + "ALTER FUNCTION " + two +
                        "() RETURNS int\nAS\nBEGIN RETURN 1; END;\n"
                        "GO\n"
                        "IF ((SELECT COUNT(*) FROM ::fn_listextendedproperty('MS_Description',"
                        "'SCHEMA', " +
                        n.schema_literal + ", 'FUNCTION', " + n.name_literal +
                        ", NULL, NULL)) > 0)\n"
                        "\tEXEC sp_updateextendedproperty 'MS_Description', N'one''s', 'SCHEMA', " +
                        n.schema_literal + ", 'FUNCTION', " + n.name_literal +
                        "\n"
                        "ELSE\n"
                        "\tEXEC sp_addextendedproperty 'MS_Description', N'one''s', 'SCHEMA', " +
                        n.schema_literal + ", 'FUNCTION', " + n.name_literal + ";\n");
    // Only the comment entry is consumed; the body entry stays in the record.
    EXPECT_FALSE(diff_contains(f.get(), "comment"));
    EXPECT_TRUE(diff_contains(f.get(), "body"));
    all.push_back({two + " alter", both});

    // No comment change: the ALTER alone.
    auto q = procedure(n.schema, n.name, "SELECT 3;");
    // With only the body changed, no extended-property statement follows the GO.
    set_diff(q.get(), "body", kChanged);
    EXPECT_EQ(tarvex::dialect::build_procedure_script(q.get(), true),
              kSettingsOn + "ALTER PROCEDURE " + two + "\nAS\nSELECT 3;\nGO\n");
  }
  expect_valid_tsql(all);
}

// ------------------------------------------------------------ calls

TEST_F(RoutineBuilderTest, ProcedureCalls) {
  // Text after "=>" is the call value, and OUTPUT or OUT parameters are declared, passed as @name
  // OUTPUT and printed; with no parameters, or with an output parameter, the statement ends in a
  // semicolon, and otherwise it does not.
  struct Case {
    std::vector<const char*> parameters;
    const char* expected;
  } cases[] = {
      {{}, "EXECUTE [dbo].[p];"},
      {{"@a INT"}, "EXECUTE [dbo].[p] @a = _"},
      {{"@a INT => 1", "@b INT OUTPUT"},
       "DECLARE @b INT;\nEXECUTE [dbo].[p] @a = 1, @b = @b OUTPUT;\nPRINT @b;"},
      // One PRINT per output variable.
      {{"@a nvarchar(10) OUT", "@t dbo.list READONLY => @rows", "@b INT OUTPUT"},
       "DECLARE @a nvarchar(10), @b INT;\n"
       "EXECUTE [dbo].[p] @a = @a OUTPUT, @t = _, @b = @b OUTPUT;\n"
       "PRINT @a;\nPRINT @b;"},
      {{"@x DECIMAL(10,2) = 1.5 => 2.25"}, "EXECUTE [dbo].[p] @x = 2.25"},

  };
  std::vector<TsqlText> all;
  for (const auto& c : cases) {
    auto p = procedure("dbo", "p", "SELECT 1", c.parameters);
    const std::string text = caller(p.get());
    EXPECT_EQ(text, c.expected);
    all.push_back({c.expected, text});
  }
  // Hostile names are bracketed in the call.
  auto odd = procedure("o'k", "a]b \xC3\xBC", "SELECT 1");
  // The closing bracket is doubled and the apostrophe kept, just as in the CREATE text.
  EXPECT_EQ(caller(odd.get()), "EXECUTE [o'k].[a]]b \xC3\xBC];");
  all.push_back({"odd", caller(odd.get())});

  // A parameter text the pattern cannot read becomes the placeholder.
  auto broken = procedure("dbo", "p", "SELECT 1", {"no parameter"});
  EXPECT_EQ(caller(broken.get()), "EXECUTE [dbo].[p] _");
  // The debug message quotes the unreadable text.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "builder:2048: Failed to match: no parameter"));
  expect_valid_tsql(all);
}

TEST_F(RoutineBuilderTest, FunctionCalls) {
  struct Case {
    const char* returns;
    std::vector<const char*> parameters;
    const char* expected;
  } cases[] = {
      {"TABLE", {"@x INT => 5"}, "SELECT * FROM [dbo].[f](5);"},
      {"TABLE", {}, "SELECT * FROM [dbo].[f]();"},
      {"int", {}, "SELECT [dbo].[f]();"},
      {"int", {"@a INT => 'x'", "@b INT => -1"}, "SELECT [dbo].[f]('x', -1);"},
      // "@t TABLE" is not exactly TABLE: a scalar-style call.
      {"@t TABLE", {"@a INT => 1"}, "SELECT [dbo].[f](1);"},
  };
  std::vector<TsqlText> all;
  for (const auto& c : cases) {
    auto f = function("dbo", "f", c.returns, "RETURN 1", c.parameters);
    const std::string text = caller(f.get());
    EXPECT_EQ(text, c.expected);
    all.push_back({c.expected, text});
  }
  // Without "=>", "@a INT" fails the function pattern and is logged, while the procedure pattern
  // read the same text as "@a = _".
  auto f = function("dbo", "f", "int", "RETURN 1", {"@a INT"});
  EXPECT_EQ(caller(f.get()), "SELECT [dbo].[f](_);");
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "builder:2004: Failed to match: @a INT"));
  // The expected string itself is checked for validity rather than a rebuilt text.
  all.push_back({"placeholder", "SELECT [dbo].[f](_);"});
  expect_valid_tsql(all);
}

TEST_F(RoutineBuilderTest, CallerPreconditions) {
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_caller(ib(), nullptr), nullptr),
      "routine != NULL");
  // An object made by the external constructor and cast to the routine type is refused with a
  // critical naming "function != NULL" and a null result.
  auto external = adoptGRef(reinterpret_cast<Routine*>(
      tarvex_brevane_meta_model_meta_external_new_with_names("db", "dbo", "x")));
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_caller(ib(), external.get()),
                nullptr),
      "function != NULL");
}

// A schema writes its routines after its tables and views, each in its own
// batch after its settings; a setting one of them has OFF is set back ON
// after it.
TEST_F(RoutineBuilderTest, SchemaWritesItsRoutines) {
  // The schema's own statement, CREATE SCHEMA [s] followed by GO, comes first in the text, ahead
  // of the routines.
  auto schema = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("db", "s"));
  auto p = procedure("s", "p", "SELECT 1");
  auto f = function("s", "f", "int", "BEGIN RETURN 1; END");
  // For f the full settings prefix is replaced by ANSI_NULLS ON and QUOTED_IDENTIFIER OFF, each in
  // its own batch, and QUOTED_IDENTIFIER is set back ON after f's GO.
  set_attr(f.get(), "QUOTED_IDENTIFIER", "false");
  // The routines are written in the order they are added: p, then f.
  add(tarvex_brevane_meta_model_meta_schema_get_routines(schema.get()), p.get());
  add(tarvex_brevane_meta_model_meta_schema_get_routines(schema.get()), f.get());
  const std::string text = create(schema.get());
  EXPECT_EQ(text,
            "CREATE SCHEMA [s];\n"
            "GO\n" +
                kSettingsOn +
                "CREATE PROCEDURE [s].[p]\nAS\nSELECT 1;\n"
                "GO\n"
                "SET ANSI_NULLS ON;\nGO\nSET QUOTED_IDENTIFIER OFF;\nGO\n"
                "CREATE FUNCTION [s].[f]() RETURNS int\nAS\nBEGIN RETURN 1; END;\n"
                "GO\n"
                "SET QUOTED_IDENTIFIER ON;\n"
                "GO\n");
  // The whole schema text is validated as one entry labelled "schema".
  expect_valid_tsql(text, "schema");
}

}  // namespace
}  // namespace tarvex::test
