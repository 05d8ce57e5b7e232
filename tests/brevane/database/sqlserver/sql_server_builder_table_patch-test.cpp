// Table patch of the SQL Server builder: ALTER scripts from change records
// built by hand (codes relative to the desired table: 4 only the desired
// table has the member, 2 only the server, 8 both, differing).
#include <algorithm>

#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"
#include "tests/brevane/database/sqlserver/builder-test.h"

namespace tarvex::test {
namespace {

using Table = TarvexBrevaneMetaModelMetaTable;
using Column = TarvexBrevaneMetaModelMetaColumn;

using enum tarvex::meta::ChangeCode;

// The names of one run: schema, table and column. two gives "[schema].[table]". ms_br brackets a
// name and doubles each "]", so "a]b" becomes "[a]]b]". lit makes an N'...' literal and doubles
// each "'", so "o'k" becomes N'o''k'.
struct Names {
  const char* schema;
  const char* table;
  const char* column;
  std::string two() const { return ms_br(schema) + "." + ms_br(table); }
  static std::string ms_br(const std::string& name) {
    std::string out = "[";
    for (char c : name) {
      out += c;
      if (c == ']') out += ']';
    }
    return out + "]";
  }
  static std::string lit(const std::string& text) {
    std::string out = "N'";
    for (char c : text) {
      out += c;
      if (c == '\'') out += '\'';
    }
    return out + "'";
  }
};
// The first set is plain. In the second, the schema holds a quote, the table a bracket, a space
// and non-ASCII bytes, and the column a bracket, a quote and non-ASCII bytes, so every test checks
// both escapes.
const Names kNames[] = {
    {"s", "t", "c"},
    {"o'k", "a]b \xC3\xBC", "c]'\xC3\xA9"},
};

class TablePatchTest : public OfflineBuilderTest {
 protected:
  // Returns the patch script for a table whose change records the test has set by hand.
  std::string patch(Table* table) {
    return take(tarvex_brevane_contracts_database_ibuildable_patch_table(
        TARVEX_BREVANE_CONTRACTS_DATABASE_IBUILDABLE(builder.get()), table));
  }
  // A new table with no members in the run's schema; each test adds members and records to it.
  GRef<Table> table(const Names& n) {
    return adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("db", n.schema, n.table));
  }
};

// The statement that drops a column's default under whatever name the server
// gave it.
std::string drop_default(const std::string& two, const std::string& column) {
  // A default's constraint name is not known in advance, so the statement looks it up in
  // sys.default_constraints by table and column id and runs the drop only when one is found. The
  // drop is an N'...' literal inside the lookup, which is itself an N'...' literal, so a quote in
  // a name is doubled twice: "o'k" appears as o''''k.
  const std::string lookup =
      "DECLARE @sql nvarchar(max) = (SELECT " +
      Names::lit("ALTER TABLE " + two + " DROP CONSTRAINT ") +
      " + QUOTENAME(dc.name) FROM sys.default_constraints dc WHERE "
      "dc.parent_object_id = OBJECT_ID(" +
      Names::lit(two) + ") AND dc.parent_column_id = COLUMNPROPERTY(OBJECT_ID(" + Names::lit(two) +
      "), " + Names::lit(column) + ", 'ColumnId')); IF @sql IS NOT NULL EXEC sp_executesql @sql;";
  // Wrapped once more, so the whole lookup is a single EXEC statement.
  return "EXEC sp_executesql " + Names::lit(lookup) + ";\n";
}

// The text inside the outer N'...' of a statement, quotes undoubled.
std::string inner_text(const std::string& statement) {
  // Takes the text between the first N' and the last "';", keeping one quote of each doubled pair.
  // For example, "EXEC x N'a''b';" gives "a'b". Both markers must be present.
  const size_t b = statement.find("N'");
  const size_t e = statement.rfind("';");
  std::string out;
  for (size_t i = b + 2; i < e; ++i) {
    out += statement[i];
    // Skips the second quote of a pair.
    if (statement[i] == '\'') ++i;
  }
  return out;
}

// ------------------------------------------------------------ the whole road

// A column whose type grows, that is the key, is indexed and has a default;
// a column dropped and one added: dependents go first and come back last.
TEST_F(TablePatchTest, DependentKeyIndexAndDefault) {
  // All texts go to the parser in one call, after both name sets.
  std::vector<TsqlText> all;
  for (const auto& n : kNames) {
    auto t = table(n);
    const std::string two = n.two();
    const std::string c = Names::ms_br(n.column);
    // The key keeps the same name on both sides, so it is dropped and added again as PK_t.
    set_attr(t.get(), "PRIMARY_KEY_NAME", "PK_t");
    auto key = add_column(t.get(), n.column, "varchar", 20, 0, true);
    tarvex_brevane_meta_model_meta_column_set_is_primary_key(key.get(), TRUE);
    // This default is why drop_default for the key column comes first and ADD DEFAULT comes after
    // the ALTER COLUMN.
    tarvex_brevane_meta_model_meta_column_set_default_value(key.get(), "('x')");
    set_diff(key.get(), "length", kChanged);
    add_column(t.get(), "note", "nvarchar", -1);
    // ix depends on the changed column, so it is dropped before the change and created again after
    // it. other covers note only and appears nowhere in the expected text.
    auto ix = adoptGRef(
        tarvex_brevane_meta_model_meta_index_new_with_names("db", n.schema, n.table, "ix"));
    tarvex_brevane_meta_model_meta_index_append(ix.get(),
                                                (std::string(n.column) + " DESC").c_str());
    add(tarvex_brevane_meta_model_meta_table_get_indexes(t.get()), ix.get());
    auto other = adoptGRef(
        tarvex_brevane_meta_model_meta_index_new_with_names("db", n.schema, n.table, "other"));
    tarvex_brevane_meta_model_meta_index_append(other.get(), "note ASC");
    add(tarvex_brevane_meta_model_meta_table_get_indexes(t.get()), other.get());
    // Table records name members by path. "columns.old" has no column in the model, only this
    // record.
    set_diff(t.get(), (std::string("columns.") + n.column).c_str(), kChanged);
    set_diff(t.get(), "columns.old", kDropped);
    set_diff(t.get(), "columns.note", kCreated);

    const std::string text = patch(t.get());
    // The expected order is: key and dependent index dropped; defaults dropped for the changed and
    // the dropped column; old dropped; note added; the key column altered; then the default, the
    // key and the index back, in that order.
    EXPECT_EQ(text, "ALTER TABLE " + two + " DROP CONSTRAINT [PK_t];\n" +
                        "DROP INDEX IF EXISTS [ix] ON " + two + ";\n" +
                        drop_default(two, n.column) + drop_default(two, "old") + "ALTER TABLE " +
                        two + " DROP COLUMN [old];\n" + "ALTER TABLE " + two +
                        " ADD [note] nvarchar(MAX) NULL;\n" + "ALTER TABLE " + two +
                        " ALTER COLUMN " + c + " varchar(20) NOT NULL;\n" + "ALTER TABLE " + two +
                        " ADD DEFAULT ('x') FOR " + c + ";\n" + "ALTER TABLE " + two +
                        " ADD CONSTRAINT [PK_t] PRIMARY KEY (" + c + ");\n" +
                        "CREATE NONCLUSTERED INDEX [ix] ON " + two + " (" + c + " DESC);\n");
    all.push_back({two, text});
    // The looked-up drop is T-SQL of its own.
    all.push_back({two + " lookup", inner_text(drop_default(two, n.column))});
  }
  expect_valid_tsql(all);
}

// ------------------------------------------------------------ one change at a time

TEST_F(TablePatchTest, ColumnChanges) {
  std::vector<TsqlText> all;
  for (const auto& n : kNames) {
    const std::string two = n.two();
    const std::string c = Names::ms_br(n.column);
    // The prefix of every ALTER COLUMN statement in this run.
    const std::string alter = "ALTER TABLE " + two + " ALTER COLUMN " + c + " ";
    // One column per case: its definition, attributes and default, the column's own change
    // records, and the exact expected script.
    struct Case {
      const char* what;
      const char* type;
      gint64 length;
      guint8 scale;
      bool not_null;
      std::vector<std::pair<const char*, const char*>> attributes;
      const char* def;
      std::vector<std::pair<const char*, int>> record;
      std::string expected;
    } cases[] = {
        // Nullability is always written: without it the column turns nullable.
        {"collation only",
         "nvarchar",
         50,
         0,
         true,
         {},
         "",
         {{"collation", kChanged}},
         alter + "nvarchar(50) NOT NULL;\n"},
        {"nullable", "int", 4, 0, false, {}, "", {{"not-null", kChanged}}, alter + "int NULL;\n"},
        {"MAX",
         "varbinary",
         -1,
         0,
         true,
         {},
         "",
         {{"length", kChanged}},
         alter + "varbinary(MAX) NOT NULL;\n"},
        {"scale 0",
         "decimal",
         10,
         0,
         false,
         {},
         "",
         {{"scale", kChanged}},
         alter + "decimal(10, 0) NULL;\n"},
        // One statement per change; defaults are constraints.
        {"new default",
         "int",
         4,
         0,
         true,
         {},
         "((1))",
         {{"default-value", kChanged}},
         drop_default(two, n.column) + "ALTER TABLE " + two + " ADD DEFAULT ((1)) FOR " + c +
             ";\n"},
        {"empty-string default",
         "nvarchar",
         10,
         0,
         true,
         {},
         "EMPYT STRING",
         {{"default-value", kChanged}},
         drop_default(two, n.column) + "ALTER TABLE " + two + " ADD DEFAULT '' FOR " + c + ";\n"},
        {"default removed",
         "int",
         4,
         0,
         true,
         {},
         "",
         {{"default-value", kChanged}},
         drop_default(two, n.column)},
        {"type and default",
         "bigint",
         8,
         0,
         true,
         {},
         "((0))",
         {{"raw-type", kChanged}},
         drop_default(two, n.column) + alter + "bigint NOT NULL;\n" + "ALTER TABLE " + two +
             " ADD DEFAULT ((0)) FOR " + c + ";\n"},
        {"attributes",
         "uniqueidentifier",
         16,
         0,
         true,
         {{"ROWGUIDCOL", "true"}, {"MASKED", "default()"}},
         "",
         {{"attributes.ROWGUIDCOL", kChanged},
          {"attributes.SPARSE", kDropped},
          {"attributes.MASKED", kCreated},
          {"attributes.REPLICATION", kChanged}},
         alter + "ADD ROWGUIDCOL;\n" + alter + "DROP NOT FOR REPLICATION;\n" + alter +
             "DROP SPARSE;\n" + alter + "ADD MASKED WITH (FUNCTION = 'default()');\n"},
        {"mask dropped",
         "int",
         4,
         0,
         false,
         {},
         "",
         {{"attributes.MASKED", kDropped}},
         alter + "DROP MASKED;\n"},
    };
    // Each case starts from a fresh table, so no records carry over. The table record marks the
    // column changed, and the column records say what changed.
    for (const auto& k : cases) {
      auto t = table(n);
      auto column = add_column(t.get(), n.column, k.type, k.length, k.scale, k.not_null);
      for (const auto& [key, value] : k.attributes) set_attr(column.get(), key, value);
      tarvex_brevane_meta_model_meta_column_set_default_value(column.get(), k.def);
      // In the "attributes" case the statements come out as ROWGUIDCOL, REPLICATION, SPARSE,
      // MASKED, not in record order. REPLICATION, recorded as changed but not set on the column,
      // is written as a DROP.
      for (const auto& [path, code] : k.record) set_diff(column.get(), path, code);
      set_diff(t.get(), (std::string("columns.") + n.column).c_str(), kChanged);
      // In "type and default" only the type is recorded, yet the default is still dropped before
      // the ALTER and added after it. In "collation only" the statement has no COLLATE clause.
      const std::string text = patch(t.get());
      // The case name and the table label any failure.
      EXPECT_EQ(text, k.expected) << k.what << " " << two;
      all.push_back({std::string(k.what) + " " + two, text});
    }
  }
  expect_valid_tsql(all);
}

// A computed column cannot be altered, nor a column made computed or plain:
// it is dropped and added again whole. No ALTER changes an identity: its
// change writes nothing (the structure synchroniser reports it).
TEST_F(TablePatchTest, ComputedAndIdentityColumns) {
  std::vector<TsqlText> all;
  for (const auto& n : kNames) {
    const std::string two = n.two();
    const std::string c = Names::ms_br(n.column);
    // A column that is created again loses its default like any dropped column. So each recreation
    // starts with drop_default and DROP COLUMN.
    const std::string again =
        drop_default(two, n.column) + "ALTER TABLE " + two + " DROP COLUMN " + c + ";\n";
    // The ADD carries the full definition. A persisted column gets NOT NULL when not null, a
    // nullable computed column gets no NULL, and a plain int gets int NULL.
    const std::string add = "ALTER TABLE " + two + " ADD " + c;
    struct Case {
      const char* what;
      const char* expression;  // empty: a plain int column
      const char* kind;
      const char* identity;
      bool not_null;
      std::vector<std::pair<const char*, int>> record;
      std::string expected;
    } cases[] = {
        {"new definition",
         "[a]*(2)",
         "PERSISTED",
         "",
         true,
         {{"expression", kChanged}},
         again + add + " AS ([a]*(2)) PERSISTED NOT NULL;\n"},
        {"no longer persisted",
         "[a]*(2)",
         "VIRTUAL",
         "",
         false,
         {{"virtual-type", kChanged}, {"not-null", kChanged}},
         again + add + " AS ([a]*(2));\n"},
        {"nullability of a computed column",
         "[a]*(2)",
         "PERSISTED",
         "",
         false,
         {{"not-null", kChanged}},
         again + add + " AS ([a]*(2)) PERSISTED;\n"},
        {"made computed",
         "[a]+[b]",
         "VIRTUAL",
         "",
         false,
         {{"is-virtual", kChanged}, {"expression", kChanged}},
         again + add + " AS ([a]+[b]);\n"},
        {"made plain",
         "",
         "",
         "",
         false,
         {{"is-virtual", kChanged}, {"expression", kChanged}, {"virtual-type", kChanged}},
         again + add + " int NULL;\n"},
        {"identity seed", "", "", "(1000, 5)", true, {{"identity", kChanged}}, ""},
        {"identity gone",
         "",
         "",
         "",
         true,
         {{"identity", kChanged}, {"auto-increment", kChanged}},
         ""},
        {"identity and its replication",
         "",
         "",
         "(1, 1)",
         true,
         {{"identity", kChanged}, {"attributes.REPLICATION", kDropped}},
         "ALTER TABLE " + two + " ALTER COLUMN " + c + " DROP NOT FOR REPLICATION;\n"},
    };
    for (const auto& k : cases) {
      auto t = table(n);
      // Every case uses an int column, with the identity taken from the case.
      auto column = add_column(t.get(), n.column, "int", 4, 0, k.not_null);
      tarvex_brevane_meta_model_meta_column_set_identity(column.get(), k.identity);
      // Only cases with an expression become computed columns.
      if (*k.expression) {
        tarvex_brevane_meta_model_meta_column_set_is_virtual(column.get(), TRUE);
        tarvex_brevane_meta_model_meta_column_set_expression(column.get(), k.expression);
        tarvex_brevane_meta_model_meta_column_set_virtual_type(column.get(), k.kind);
      }
      for (const auto& [path, code] : k.record) set_diff(column.get(), path, code);
      set_diff(t.get(), (std::string("columns.") + n.column).c_str(), kChanged);
      const std::string text = patch(t.get());
      EXPECT_EQ(text, k.expected) << k.what << " " << two;
      // Cases whose identity change writes nothing have no text to parse. In "identity and its
      // replication", only the replication drop is written.
      if (!text.empty()) all.push_back({std::string(k.what) + " " + two, text});
    }
  }
  expect_valid_tsql(all);
}

TEST_F(TablePatchTest, DroppedColumnsAreNamedFromTheirPaths) {
  auto t = table(kNames[0]);
  // The column name is everything after "columns.", dot included, so "b.c" is bracketed whole as
  // [b.c]. Both columns share one DROP COLUMN, each after its own default drop, though neither
  // exists in the model.
  set_diff(t.get(), "columns.a", kDropped);
  set_diff(t.get(), "columns.b.c", kDropped);
  const std::string text = patch(t.get());
  EXPECT_EQ(text, drop_default("[s].[t]", "a") + drop_default("[s].[t]", "b.c") +
                      "ALTER TABLE [s].[t] DROP COLUMN [a], [b.c];\n");
  expect_valid_tsql(text, "dropped columns");
}

TEST_F(TablePatchTest, PrimaryKey) {
  // Membership only: the server's key (named by the record's old value) is
  // dropped and the desired one added; no ALTER COLUMN.
  auto t = table(kNames[0]);
  auto a = add_column(t.get(), "a", "int", 4, 0, true);
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(a.get(), TRUE);
  set_diff(a.get(), "is-primary-key", kChanged);
  set_diff(a.get(), "primary-ordinal", kChanged);
  set_diff(t.get(), "columns.a", kChanged);
  set_attr(t.get(), "PRIMARY_KEY_NAME", "PK_new");
  set_diff(t.get(), "attributes.PRIMARY_KEY_NAME", kChanged);
  // The slice holds the server's old value under the same path. The DROP uses it with "]" doubled,
  // as [PK_old]]], while the ADD uses the desired name.
  tarvex_brevane_meta_model_meta_object_append_slice(META(t.get()), "attributes.PRIMARY_KEY_NAME",
                                                     "PK_old]");
  const std::string text = patch(t.get());
  EXPECT_EQ(text,
            "ALTER TABLE [s].[t] DROP CONSTRAINT [PK_old]]];\n"
            "ALTER TABLE [s].[t] ADD CONSTRAINT [PK_new] PRIMARY KEY ([a]);\n");
  // The records it was given stay as they were.
  EXPECT_TRUE(diff_contains(t.get(), "columns.a"));
  EXPECT_EQ(diff_count(a.get()), 2);

  // The server has no key: nothing to drop.
  auto u = table(kNames[0]);
  auto b = add_column(u.get(), "b", "int", 4, 0, true);
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(b.get(), TRUE);
  set_diff(b.get(), "is-primary-key", kChanged);
  set_diff(u.get(), "columns.b", kChanged);
  set_attr(u.get(), "PRIMARY_KEY_NAME", "PK_u");
  // A created key-name record means the server had no key, so nothing is dropped.
  set_diff(u.get(), "attributes.PRIMARY_KEY_NAME", kCreated);
  EXPECT_EQ(patch(u.get()), "ALTER TABLE [s].[t] ADD CONSTRAINT [PK_u] PRIMARY KEY ([b]);\n");

  // The desired table has no key left: only the drop.
  auto v = table(kNames[0]);
  auto d = add_column(v.get(), "d", "int", 4, 0, true);
  set_diff(d.get(), "is-primary-key", kChanged);
  set_diff(v.get(), "columns.d", kChanged);
  // A dropped key-name record takes the name from the slice. d is not a key any more, so there is
  // no ADD.
  set_diff(v.get(), "attributes.PRIMARY_KEY_NAME", kDropped);
  tarvex_brevane_meta_model_meta_object_append_slice(META(v.get()), "attributes.PRIMARY_KEY_NAME",
                                                     "PK_v");
  EXPECT_EQ(patch(v.get()), "ALTER TABLE [s].[t] DROP CONSTRAINT [PK_v];\n");
  // Only the first script of this test is parsed.
  expect_valid_tsql(text, "key");
}

TEST_F(TablePatchTest, MembersDroppedByTheirPaths) {
  std::vector<TsqlText> all;
  for (const auto& n : kNames) {
    auto t = table(n);
    const std::string two = n.two();
    // These members are named only by paths and none is in the model. The name after the prefix is
    // bracketed with "]" doubled and "'" kept.
    set_diff(t.get(), "constraints.ck_gone'", kDropped);
    set_diff(t.get(), "indexes.ix_gone]", kDropped);
    set_diff(t.get(), "triggers.tr_gone", kDropped);
    const std::string text = patch(t.get());
    // The constraint is dropped through its table, the index with IF EXISTS ON the table, and the
    // trigger with IF EXISTS qualified only by schema.
    EXPECT_EQ(text, "ALTER TABLE " + two + " DROP CONSTRAINT [ck_gone'];\n" +
                        "DROP INDEX IF EXISTS [ix_gone]]] ON " + two + ";\n" +
                        "DROP TRIGGER IF EXISTS " + Names::ms_br(n.schema) + ".[tr_gone];\n");
    all.push_back({two, text});
  }
  expect_valid_tsql(all);
}

TEST_F(TablePatchTest, ChangedConstraintsAreCreatedAgain) {
  auto t = table(kNames[0]);
  add_column(t.get(), "a", "int", 4);
  // The stored expression has no outer parentheses; the expected ADD wraps it as CHECK ([a]>(1)).
  auto check =
      adoptGRef(tarvex_brevane_meta_model_meta_check_new_with_names("db", "s", "ck", "[a]>(1)"));
  tarvex_brevane_meta_model_meta_object_set_comment(META(check.get()), "kept's");
  set_attr(check.get(), "STATE", "true");
  add(tarvex_brevane_meta_model_meta_table_get_constraints(t.get()), check.get());
  // The table record marks ck changed and the check's own record marks its expression, so ck is
  // dropped and added again. After the add, its comment comes back as a property and STATE true
  // gives NOCHECK.
  set_diff(t.get(), "constraints.ck", kChanged);
  set_diff(check.get(), "check", kChanged);
  const std::string text = patch(t.get());
  // The dropped constraint comes back with its comment and its state.
  EXPECT_EQ(text,
            "ALTER TABLE [s].[t] DROP CONSTRAINT [ck];\n"
            "ALTER TABLE [s].[t] ADD CONSTRAINT [ck] CHECK ([a]>(1));\n"
            "EXEC sp_addextendedproperty 'MS_Description', N'kept''s', 'SCHEMA', N's', 'TABLE', "
            "N't', 'CONSTRAINT', N'ck';\n"
            "ALTER TABLE [s].[t] NOCHECK CONSTRAINT [ck];\n");
  expect_valid_tsql(text, "constraint");
}

TEST_F(TablePatchTest, StateOnlyChangesAreNotRecreated) {
  auto t = table(kNames[0]);
  add_column(t.get(), "a", "int", 4);
  auto ix = adoptGRef(tarvex_brevane_meta_model_meta_index_new_with_names("db", "s", "t", "ix"));
  tarvex_brevane_meta_model_meta_index_append(ix.get(), "a ASC");
  add(tarvex_brevane_meta_model_meta_table_get_indexes(t.get()), ix.get());
  set_diff(t.get(), "indexes.ix", kChanged);
  // A STATE record on an index with no STATE attribute set gives only a REBUILD; the index is
  // neither dropped nor created.
  set_diff(ix.get(), "attributes.STATE", kChanged);
  auto ck =
      adoptGRef(tarvex_brevane_meta_model_meta_check_new_with_names("db", "s", "ck", "([a]>(1))"));
  set_attr(ck.get(), "STATE", "true");
  add(tarvex_brevane_meta_model_meta_table_get_constraints(t.get()), ck.get());
  set_diff(t.get(), "constraints.ck", kChanged);
  // A STATE record on a constraint with STATE true gives only NOCHECK, with no drop and no add.
  set_diff(ck.get(), "attributes.STATE", kChanged);
  EXPECT_EQ(patch(t.get()),
            "ALTER INDEX [ix] ON [s].[t] REBUILD;\n"
            "ALTER TABLE [s].[t] NOCHECK CONSTRAINT [ck];\n");
}

TEST_F(TablePatchTest, OptionsAreOneStatementEach) {
  std::vector<TsqlText> all;
  for (const auto& n : kNames) {
    auto t = table(n);
    const std::string two = n.two();
    // CHANGE_TRACKING, together with TRACK_COLUMNS_UPDATED, gives ENABLE ... WITH
    // (TRACK_COLUMNS_UPDATED = ON), though only CHANGE_TRACKING is recorded. LOCK_ESCALATION gives
    // SET (LOCK_ESCALATION = TABLE).
    set_option(t.get(), "CHANGE_TRACKING", "true");
    set_option(t.get(), "TRACK_COLUMNS_UPDATED", "true");
    set_option(t.get(), "LOCK_ESCALATION", "TABLE");
    set_diff(t.get(), "options.CHANGE_TRACKING", kChanged);
    set_diff(t.get(), "options.LOCK_ESCALATION", kChanged);
    // DATA_COMPRESSION is recorded but not set, and gives no statement.
    set_diff(t.get(), "options.DATA_COMPRESSION", kChanged);
    const std::string text = patch(t.get());
    EXPECT_EQ(text, "ALTER TABLE " + two +
                        " ENABLE CHANGE_TRACKING WITH (TRACK_COLUMNS_UPDATED = ON);\n"
                        "ALTER TABLE " +
                        two + " SET (LOCK_ESCALATION = TABLE);\n");
    all.push_back({two, text});
  }
  auto t = table(kNames[0]);
  // A value that is not one of the option's keywords gives no statement. CHANGE_TRACKING is
  // recorded but not set here, so the patch disables it.
  set_option(t.get(), "LOCK_ESCALATION", "TABLE); DROP TABLE x; --");
  set_diff(t.get(), "options.CHANGE_TRACKING", kChanged);
  set_diff(t.get(), "options.LOCK_ESCALATION", kChanged);
  // Not a keyword of the option: left out.
  EXPECT_EQ(patch(t.get()), "ALTER TABLE [s].[t] DISABLE CHANGE_TRACKING;\n");
  // Only the texts from the loop are parsed.
  expect_valid_tsql(all);
}

TEST_F(TablePatchTest, CommentOnlyAndEmptyRecords) {
  auto t = table(kNames[0]);
  add_column(t.get(), "a", "int", 4);
  // A table with no records gives an empty patch, even though it has a column.
  EXPECT_EQ(patch(t.get()), "");
  tarvex_brevane_meta_model_meta_object_set_comment(META(t.get()), "");
  // A recorded comment change with an empty comment gives sp_dropextendedproperty for the table.
  set_diff(t.get(), "comment", kChanged);
  EXPECT_EQ(patch(t.get()),
            "EXEC sp_dropextendedproperty 'MS_Description', 'SCHEMA', N's', 'TABLE', N't';\n");
  // A null table logs the critical "table != NULL" and returns null.
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_patch_table(
                    TARVEX_BREVANE_CONTRACTS_DATABASE_IBUILDABLE(builder.get()), nullptr),
                nullptr),
      "table != NULL");
}

// Triggers are bodies: each in its own batch, and nothing of the patch after
// them lands inside.
TEST_F(TablePatchTest, TriggersAndAddedColumnsInBatches) {
  auto t = table(kNames[0]);
  auto a = add_column(t.get(), "a", "int", 4);
  tarvex_brevane_meta_model_meta_object_set_comment(META(a.get()), "new");
  set_diff(t.get(), "columns.a", kCreated);
  auto tr = adoptGRef(
      tarvex_brevane_meta_model_meta_trigger_new_with_body("db", "s", "tr", "SET NOCOUNT ON;"));
  tarvex_brevane_meta_model_meta_trigger_set_timing(tr.get(), "AFTER");
  tarvex_brevane_meta_model_meta_trigger_set_event(tr.get(), "INSERT");
  add(tarvex_brevane_meta_model_meta_table_get_triggers(t.get()), tr.get());
  set_diff(t.get(), "triggers.tr", kCreated);
  const std::string text = patch(t.get());
  // The ADD comes first and is closed by GO. The trigger follows the settings in its own batch,
  // and the new column's comment comes after the next GO, so it stays out of the trigger body.
  EXPECT_EQ(
      text,
      "ALTER TABLE [s].[t] ADD [a] int NULL;\n"
      "GO\n" +
          kSettingsOn +
          "CREATE TRIGGER [tr] ON [s].[t]\n"
          "  AFTER INSERT\n"
          "  AS SET NOCOUNT ON;\n"
          "GO\n"
          "EXEC sp_addextendedproperty 'MS_Description', N'new', 'SCHEMA', N's', 'TABLE', N't', "
          "'COLUMN', N'a';\n");
  expect_valid_tsql(text, "triggers");
}

// ------------------------------------------------------------ the model stays

// Every entry of the change records of a table and of its members, as
// "owner: path = code" and "owner: path <- old text" lines, in order.
std::vector<std::string> records_of(Table* table) {
  // Gathers the record of the table and of every member of its four lists.
  std::vector<std::string> out;
  auto record = [&](gpointer object) {
    const std::string owner = tarvex_brevane_meta_model_meta_object_get_name(META(object));
    // The diff map pairs each path with its change code.
    auto diff = adoptGRef(tarvex_brevane_meta_model_meta_object_diff(META(object)));
    auto it = adoptGRef(gee_map_map_iterator(GEE_MAP(diff.get())));
    while (gee_map_iterator_next(it.get())) {
      GUniqueStr key(static_cast<char*>(gee_map_iterator_get_key(it.get())));
      const int code = GPOINTER_TO_INT(gee_map_iterator_get_value(it.get()));
      out.push_back(owner + ": " + key.get() + " = " + std::to_string(code));
    }
    // The slice map pairs each path with the server's old text.
    auto slice = adoptGRef(tarvex_brevane_meta_model_meta_object_slice(META(object)));
    auto at = adoptGRef(gee_map_map_iterator(GEE_MAP(slice.get())));
    while (gee_map_iterator_next(at.get())) {
      GUniqueStr key(static_cast<char*>(gee_map_iterator_get_key(at.get())));
      GUniqueStr value(static_cast<char*>(gee_map_iterator_get_value(at.get())));
      out.push_back(owner + ": " + key.get() + " <- " + value.get());
    }
  };
  record(table);
  for (GeeArrayList* list : {tarvex_brevane_meta_model_meta_table_get_columns(table),
                             tarvex_brevane_meta_model_meta_table_get_constraints(table),
                             tarvex_brevane_meta_model_meta_table_get_indexes(table),
                             tarvex_brevane_meta_model_meta_table_get_triggers(table)}) {
    const gint n = gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(list));
    for (gint i = 0; i < n; ++i) {
      auto member =
          adoptGRef(static_cast<GObject*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(list), i)));
      record(member.get());
    }
  }
  // Sorted, so the comparison does not depend on the order in which the maps iterate.
  std::sort(out.begin(), out.end());
  return out;
}

// Writing a patch reads the change records and leaves them as they were:
// the same record gives the same script a second time. The record holds
// every kind of entry the writer handles on its way (key membership,
// comments and states of members, a changed column that members depend
// on), with awkward names.
TEST_F(TablePatchTest, TheRecordIsLeftAsItWas) {
  for (const auto& n : kNames) {
    auto t = table(n);
    set_attr(t.get(), "PRIMARY_KEY_NAME", "PK_t");
    tarvex_brevane_meta_model_meta_object_set_comment(META(t.get()), "table \xF0\x9F\x98\x80");
    set_diff(t.get(), "comment", kChanged);
    auto key = add_column(t.get(), n.column, "varchar", 20, 0, true);
    tarvex_brevane_meta_model_meta_column_set_is_primary_key(key.get(), TRUE);
    set_diff(key.get(), "length", kChanged);
    set_diff(key.get(), "is-primary-key", kChanged);
    tarvex_brevane_meta_model_meta_object_append_slice(META(key.get()), "length", "10");
    set_diff(t.get(), (std::string("columns.") + n.column).c_str(), kChanged);
    auto note = add_column(t.get(), "note", "nvarchar", -1);
    tarvex_brevane_meta_model_meta_object_set_comment(META(note.get()), "it's");
    set_diff(note.get(), "comment", kChanged);
    set_diff(t.get(), "columns.note", kChanged);
    auto ix = adoptGRef(
        tarvex_brevane_meta_model_meta_index_new_with_names("db", n.schema, n.table, "ix"));
    tarvex_brevane_meta_model_meta_index_append(ix.get(), (std::string(n.column) + " ASC").c_str());
    add(tarvex_brevane_meta_model_meta_table_get_indexes(t.get()), ix.get());
    set_attr(ix.get(), "STATE", "true");
    set_diff(ix.get(), "attributes.STATE", kChanged);
    set_diff(t.get(), "indexes.ix", kChanged);
    auto ck = adoptGRef(
        tarvex_brevane_meta_model_meta_check_new_with_names("db", n.schema, "ck", "([note]<>'')"));
    add(tarvex_brevane_meta_model_meta_table_get_constraints(t.get()), ck.get());
    tarvex_brevane_meta_model_meta_object_set_comment(META(ck.get()), "]");
    set_diff(ck.get(), "comment", kChanged);
    set_diff(t.get(), "constraints.ck", kChanged);
    // A dropped column that exists only as a path completes the record: key membership with an old
    // length, comments, a state and a changed column that the index depends on.
    set_diff(t.get(), "columns.old", kDropped);

    // The snapshot taken before writing; both passes are compared against it.
    const auto before = records_of(t.get());
    ASSERT_FALSE(before.empty());
    // The serialised object is a second check that the patch left the model itself unchanged,
    // beyond its records.
    auto json_before = GUniqueStr(json_gobject_to_data(G_OBJECT(t.get()), nullptr));
    const std::string first = patch(t.get());
    // The patch must not be empty, so that it shows the records were actually read.
    EXPECT_NE(first, "");
    EXPECT_EQ(records_of(t.get()), before) << n.table;
    EXPECT_STREQ(GUniqueStr(json_gobject_to_data(G_OBJECT(t.get()), nullptr)).get(),
                 json_before.get());
    // A second pass over the same record must give the same script.
    EXPECT_EQ(patch(t.get()), first) << n.table;
    EXPECT_EQ(records_of(t.get()), before) << n.table;
  }
}

}  // namespace
}  // namespace tarvex::test
