// The table builders' patch modes, which the table patch drives from a
// table's change record. They are internal, so their sources are compiled
// into this test.
#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"
#include "tests/brevane/database/sqlserver/builder-test.h"

namespace tarvex::test {
namespace {

using Table = TarvexBrevaneMetaModelMetaTable;

using enum tarvex::meta::ChangeCode;

// Fixture whose tests share one table, db.s.t. Each helper adds a member to one of the table's
// lists. When the code is nonzero, the helper also records that code in the table's change record
// under "<list>.<name>". A code of 0 leaves the member out of the record, as "unlisted" shows in
// ConstraintClauses.
class PatchModeTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // A fresh table for every test keeps one test's change record from reaching the next.
    table = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("db", "s", "t"));
  }
  // Every index gets the single column "a ASC", which is why each expected CREATE INDEX ends in
  // "([a] ASC)". For example, index("gone", kDropped) records "indexes.gone".
  GRef<TarvexBrevaneMetaModelMetaIndex> index(const char* name, int code) {
    auto ix = adoptGRef(tarvex_brevane_meta_model_meta_index_new_with_names("db", "s", "t", name));
    tarvex_brevane_meta_model_meta_index_append(ix.get(), "a ASC");
    add(tarvex_brevane_meta_model_meta_table_get_indexes(table.get()), ix.get());
    if (code) set_diff(table.get(), (std::string("indexes.") + name).c_str(), code);
    return ix;
  }
  // Every trigger is AFTER INSERT with the body "SET NOCOUNT ON;", matching the "AFTER INSERT" and
  // "AS SET NOCOUNT ON;" lines expected in Triggers.
  GRef<TarvexBrevaneMetaModelMetaTrigger> trigger(const char* name, int code) {
    auto tr = adoptGRef(
        tarvex_brevane_meta_model_meta_trigger_new_with_body("db", "s", name, "SET NOCOUNT ON;"));
    tarvex_brevane_meta_model_meta_trigger_set_timing(tr.get(), "AFTER");
    tarvex_brevane_meta_model_meta_trigger_set_event(tr.get(), "INSERT");
    add(tarvex_brevane_meta_model_meta_table_get_triggers(table.get()), tr.get());
    if (code) set_diff(table.get(), (std::string("triggers.") + name).c_str(), code);
    return tr;
  }
  // Every check has the expression "[a]>(0)". The builder writes it inside "CHECK (...)", giving
  // "CHECK ([a]>(0))".
  GRef<TarvexBrevaneMetaModelMetaCheck> check(const char* name, int code) {
    auto c =
        adoptGRef(tarvex_brevane_meta_model_meta_check_new_with_names("db", "s", name, "[a]>(0)"));
    add(tarvex_brevane_meta_model_meta_table_get_constraints(table.get()), c.get());
    if (code) set_diff(table.get(), (std::string("constraints.") + name).c_str(), code);
    return c;
  }
  GRef<Table> table;
};

// There are four column cases. "added" is created with a comment, so its property is added.
// "cleared" changed only its comment and has none now, so its property is dropped. "changed" has a
// comment and another change, so an exists-test chooses update or add. "same" has no record entry
// and writes nothing. The quote in "it's new" is doubled to N'it''s new'.
TEST_F(PatchModeTest, ColumnComments) {
  auto added = add_column(table.get(), "added", "INT", 4);
  tarvex_brevane_meta_model_meta_object_set_comment(META(added.get()), "new one");
  set_diff(table.get(), "columns.added", kCreated);
  auto cleared = add_column(table.get(), "cleared", "INT", 4);
  set_diff(table.get(), "columns.cleared", kChanged);
  set_diff(cleared.get(), "comment", kChanged);
  auto changed = add_column(table.get(), "changed", "INT", 4);
  tarvex_brevane_meta_model_meta_object_set_comment(META(changed.get()), "it's new");
  set_diff(table.get(), "columns.changed", kChanged);
  set_diff(changed.get(), "comment", kChanged);
  set_diff(changed.get(), "not-null", kChanged);
  auto same = add_column(table.get(), "same", "INT", 4);
  tarvex_brevane_meta_model_meta_object_set_comment(META(same.get()), "kept");
  // The table's own comment is marked changed while the table has no comment. This gives the last
  // statement, a drop without the COLUMN arguments, after all column statements.
  set_diff(table.get(), "comment", kChanged);

  EXPECT_EQ(tarvex::dialect::build_comment_for_columns(table.get(), true),
            "EXEC sp_addextendedproperty 'MS_Description', N'new one', 'SCHEMA', N's', 'TABLE', "
            "N't', 'COLUMN', N'added';\n"
            "EXEC sp_dropextendedproperty 'MS_Description', 'SCHEMA', N's', 'TABLE', N't', "
            "'COLUMN', N'cleared';\n"
            "IF ((SELECT COUNT(*) FROM ::fn_listextendedproperty('MS_Description','SCHEMA', N's', "
            "'TABLE', N't', 'COLUMN', N'changed')) > 0)\n"
            "\tEXEC sp_updateextendedproperty 'MS_Description', N'it''s new', 'SCHEMA', N's', "
            "'TABLE', N't', 'COLUMN', N'changed'\n"
            "ELSE\n"
            "\tEXEC sp_addextendedproperty 'MS_Description', N'it''s new', 'SCHEMA', N's', "
            "'TABLE', N't', 'COLUMN', N'changed';\n"
            "EXEC sp_dropextendedproperty 'MS_Description', 'SCHEMA', N's', 'TABLE', N't';\n");
  // A column whose only change was its comment leaves the record; the other
  // keeps its path and loses only the comment entry.
  EXPECT_FALSE(diff_contains(table.get(), "columns.cleared"));
  // "changed" still carries its not-null entry, so only the comment entry is removed.
  EXPECT_TRUE(diff_contains(table.get(), "columns.changed"));
  EXPECT_FALSE(diff_contains(changed.get(), "comment"));
  // The table's comment entry and the created column stay, so the second call repeats exactly
  // those two statements.
  EXPECT_TRUE(diff_contains(table.get(), "comment"));
  // The record serves one call: the handled comments are not written again.
  EXPECT_EQ(tarvex::dialect::build_comment_for_columns(table.get(), true),
            "EXEC sp_addextendedproperty 'MS_Description', N'new one', 'SCHEMA', N's', 'TABLE', "
            "N't', 'COLUMN', N'added';\n"
            "EXEC sp_dropextendedproperty 'MS_Description', 'SCHEMA', N's', 'TABLE', N't';\n");
}

// Only created and changed checks produce ADD CONSTRAINT here. The identical, dropped and
// unrecorded checks write nothing from build_table_checks.
TEST_F(PatchModeTest, ConstraintClauses) {
  add_column(table.get(), "a", "INT", 4);
  check("same", kIdentical);
  check("gone", kDropped);
  check("unlisted", 0);
  check("new", kCreated);
  check("changed", kChanged);
  EXPECT_EQ(tarvex::dialect::build_table_checks(table.get(), true),
            "ALTER TABLE [s].[t] ADD CONSTRAINT [new] CHECK ([a]>(0));\n"
            "ALTER TABLE [s].[t] ADD CONSTRAINT [changed] CHECK ([a]>(0));\n");
  auto key = adoptGRef(tarvex_brevane_meta_model_meta_foreign_key_new_with_names("db", "s", "fk"));
  tarvex_brevane_meta_model_meta_foreign_key_set_local_columns(key.get(), "a");
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_schema(key.get(), "s");
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_table(key.get(), "r");
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_columns(key.get(), "b");
  // The stored action "SET_NULL" is written with a space, as "ON DELETE SET NULL".
  tarvex_brevane_meta_model_meta_foreign_key_set_delete_action(key.get(), "SET_NULL");
  add(tarvex_brevane_meta_model_meta_table_get_constraints(table.get()), key.get());
  set_diff(table.get(), "constraints.fk", kCreated);
  EXPECT_EQ(tarvex::dialect::build_table_foreigns(table.get(), true),
            "ALTER TABLE [s].[t] ADD CONSTRAINT [fk] FOREIGN KEY([a]) REFERENCES [s].[r]([b]) ON "
            "DELETE SET NULL;\n");

  // The key constraint is named PK_ plus the table name, here PK_t. Column k has no record entry,
  // yet the primary key statement is still written.
  auto a = add_column(table.get(), "k", "INT", 4, 0, true);
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(a.get(), TRUE);
  EXPECT_EQ(tarvex::dialect::build_primary_key(table.get(), true),
            "ALTER TABLE [s].[t] ADD CONSTRAINT [PK_t] PRIMARY KEY ([k]);\n");
}

// Statements follow the order in which indexes were added. "created" is created, disabled and
// commented. "comment_only" drops its property because it has no comment. "rebuilt" has a columns
// change, so it is dropped and created again. "gone" is dropped. "same" writes nothing.
TEST_F(PatchModeTest, Indexes) {
  auto created = index("created", kCreated);
  // A STATE of "true" is what yields the DISABLE statement after the CREATE, as States also shows.
  set_attr(created.get(), "STATE", "true");
  // The quote in "c'" is doubled, so the literal becomes N'c'''.
  tarvex_brevane_meta_model_meta_object_set_comment(META(created.get()), "c'");
  auto comment_only = index("comment_only", kChanged);
  set_diff(comment_only.get(), "comment", kChanged);
  auto rebuilt = index("rebuilt", kChanged);
  set_diff(rebuilt.get(), "columns", kChanged);
  index("gone", kDropped);
  index("same", kIdentical);
  EXPECT_EQ(tarvex::dialect::build_table_indexes(table.get(), true),
            "CREATE NONCLUSTERED INDEX [created] ON [s].[t] ([a] ASC);\n"
            "ALTER INDEX [created] ON [s].[t] DISABLE;\n"
            "EXEC sp_addextendedproperty 'MS_Description', N'c''', 'SCHEMA', N's', 'TABLE', N't', "
            "'INDEX', N'created';\n"
            "EXEC sp_dropextendedproperty 'MS_Description', 'SCHEMA', N's', 'TABLE', N't', "
            "'INDEX', N'comment_only';\n"
            "DROP INDEX IF EXISTS [rebuilt] ON [s].[t];\n"
            "CREATE NONCLUSTERED INDEX [rebuilt] ON [s].[t] ([a] ASC);\n"
            "DROP INDEX IF EXISTS [gone] ON [s].[t];\n");
  // The new index's comment is written with it, not a second time among the
  // constraint and index comments.
  EXPECT_EQ(tarvex::dialect::build_comment_for_constraints(table.get(), true).find("N'created'"),
            std::string::npos);
}

// A created trigger follows the kSettingsOn prefix and is separated by GO. A comment-only change
// uses the update-or-add test. A body change becomes ALTER TRIGGER. A dropped trigger is dropped
// by schema and name, not ON the table.
TEST_F(PatchModeTest, Triggers) {
  auto created = trigger("created", kCreated);
  tarvex_brevane_meta_model_meta_object_set_comment(META(created.get()), "new");
  auto comment_only = trigger("comment_only", kChanged);
  tarvex_brevane_meta_model_meta_object_set_comment(META(comment_only.get()), "x");
  set_diff(comment_only.get(), "comment", kChanged);
  auto altered = trigger("altered", kChanged);
  set_diff(altered.get(), "body", kChanged);
  // Altered under its own setting, which the session does not keep.
  set_attr(altered.get(), "ANSI_NULLS", "false");
  trigger("gone", kDropped);
  // build_table_triggers writes into a Script, so batch separators come from Script.add, unlike
  // the string-returning builders.
  tarvex::dialect::Script script;
  tarvex::dialect::build_table_triggers(script, table.get(), true);
  const std::string text = script.str();
  EXPECT_EQ(
      text,
      kSettingsOn +
          "CREATE TRIGGER [created] ON [s].[t]\n  AFTER INSERT\n  AS SET NOCOUNT ON;\n"
          "GO\n"
          "EXEC sp_addextendedproperty 'MS_Description', N'new', 'SCHEMA', N's', 'TABLE', N't', "
          "'TRIGGER', N'created';\n"
          "IF ((SELECT COUNT(*) FROM ::fn_listextendedproperty('MS_Description','SCHEMA', N's', "
          "'TABLE', N't', 'TRIGGER', N'comment_only')) > 0)\n"
          "\tEXEC sp_updateextendedproperty 'MS_Description', N'x', 'SCHEMA', N's', 'TABLE', "
          "N't', 'TRIGGER', N'comment_only'\n"
          "ELSE\n"
          "\tEXEC sp_addextendedproperty 'MS_Description', N'x', 'SCHEMA', N's', 'TABLE', N't', "
          "'TRIGGER', N'comment_only';\n"
          "GO\n"
          "SET ANSI_NULLS OFF;\nGO\nSET QUOTED_IDENTIFIER ON;\nGO\n"
          "ALTER TRIGGER [altered] ON [s].[t]\n  AFTER INSERT\n  AS SET NOCOUNT ON;\n"
          "GO\n"
          "SET ANSI_NULLS ON;\n"
          "GO\n"
          "DROP TRIGGER IF EXISTS [s].[gone];\n");
  // The whole patch, GO lines included, must parse as T-SQL.
  expect_valid_tsql(text, "trigger patch");
}

// In build_state_statements, STATE "true" means disabled. An index or trigger with that state gets
// DISABLE. A changed state without the attribute gives REBUILD for an index and CHECK CONSTRAINT
// for a check. A trigger whose only change is its body gets no state statement.
TEST_F(PatchModeTest, States) {
  auto created = index("created", kCreated);
  set_attr(created.get(), "STATE", "true");
  auto enabled = index("enabled", kChanged);
  set_diff(enabled.get(), "attributes.STATE", kChanged);
  auto disabled = index("disabled", kChanged);
  set_attr(disabled.get(), "STATE", "true");
  set_diff(disabled.get(), "attributes.STATE", kChanged);
  set_diff(disabled.get(), "columns", kChanged);
  auto on = check("on", kChanged);
  set_diff(on.get(), "attributes.STATE", kChanged);
  auto off = trigger("off", kChanged);
  set_attr(off.get(), "STATE", "true");
  set_diff(off.get(), "attributes.STATE", kChanged);
  auto body = trigger("body", kChanged);
  set_diff(body.get(), "body", kChanged);
  EXPECT_EQ(tarvex::dialect::build_state_statements(table.get(), true),
            "ALTER INDEX [created] ON [s].[t] DISABLE;\n"
            "ALTER INDEX [enabled] ON [s].[t] REBUILD;\n"
            "ALTER INDEX [disabled] ON [s].[t] DISABLE;\n"
            "ALTER TABLE [s].[t] CHECK CONSTRAINT [on];\n"
            "DISABLE TRIGGER [s].[off] ON [s].[t];\n");
  // A member whose only change was its state leaves the record.
  EXPECT_FALSE(diff_contains(table.get(), "indexes.enabled"));
  // "disabled" keeps its path because its columns change remains, but its STATE entry is consumed.
  EXPECT_TRUE(diff_contains(table.get(), "indexes.disabled"));
  EXPECT_FALSE(diff_contains(disabled.get(), "attributes.STATE"));
  EXPECT_FALSE(diff_contains(table.get(), "constraints.on"));
  EXPECT_FALSE(diff_contains(table.get(), "triggers.off"));
  // The "body" trigger is untouched, so a later builder can still alter it.
  EXPECT_TRUE(diff_contains(table.get(), "triggers.body"));
}

// Script.add joins pieces, inserting GO next to a CREATE VIEW or CREATE OR ALTER PROCEDURE on
// either side, and after CREATE SCHEMA. A leading comment line does not hide the CREATE. A piece
// already ending in GO gets no second one. Empty pieces add nothing. Plain statements share one
// batch.
TEST_F(PatchModeTest, ScriptBatches) {
  struct Case {
    std::vector<std::string> adds;
    const char* expected;
  } cases[] = {
      {{"SELECT 1;\n", "SELECT 2;\n"}, "SELECT 1;\nSELECT 2;\n"},
      {{"SELECT 1;\n", "CREATE VIEW v AS SELECT 1;\n"},
       "SELECT 1;\nGO\nCREATE VIEW v AS SELECT 1;\n"},
      {{"CREATE VIEW v AS SELECT 1;\n", "SELECT 2;\n"},
       "CREATE VIEW v AS SELECT 1;\nGO\nSELECT 2;\n"},
      {{"-- lead\nCREATE OR ALTER PROCEDURE p AS SELECT 1;\n", "EXEC p;\n"},
       "-- lead\nCREATE OR ALTER PROCEDURE p AS SELECT 1;\nGO\nEXEC p;\n"},
      {{"CREATE TRIGGER tr ON t AFTER INSERT AS SELECT 1\nGO\n", "SELECT 2;\n"},
       "CREATE TRIGGER tr ON t AFTER INSERT AS SELECT 1\nGO\nSELECT 2;\n"},
      {{"CREATE TRIGGER tr ON t AFTER INSERT AS SELECT 1\nGO\n"},
       "CREATE TRIGGER tr ON t AFTER INSERT AS SELECT 1\nGO\n"},
      {{"", "", "SELECT 1;\n"}, "SELECT 1;\n"},
      {{"CREATE SCHEMA s;\n", "CREATE TABLE s.t (a INT);\n"},
       "CREATE SCHEMA s;\nGO\nCREATE TABLE s.t (a INT);\n"},
  };
  for (const auto& c : cases) {
    // Each case starts a new Script so no batch state carries over.
    tarvex::dialect::Script script;
    for (const auto& a : c.adds) script.add(a);
    EXPECT_EQ(script.str(), c.expected);
  }
}

}  // namespace
}  // namespace tarvex::test
