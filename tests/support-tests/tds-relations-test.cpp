// The kept tables' keys in the catalog views, driven by raw db-lib: a
// query is answered by its own conditions, so one that asks for less gets
// less; filtered, disabled and hypothetical unique indexes refuse what SQL
// Server's refuse.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support-tests/kept-server-test.h"

using namespace tarvex::test;
using namespace tarvex::test::tdsclient;
using std::nullopt;

namespace {

using Texts = std::vector<std::vector<std::string>>;

// The fixture keeps four tables. staff has one foreign key to dbo.dept and one to geo.region.
// codes carries one unique key, three unique indexes that are filtered, disabled and hypothetical,
// and one plain index, so each catalog condition has exactly one index to keep out.
class KeptKeys : public KeptServerTest {
 protected:
  // dept <- staff (CASCADE) -> region; codes with a key of each kind.
  void keep_tables() {
    tds::KeptTable dept;
    dept.name = "dept";
    dept.columns = {{"id", "int"}, {"name", "nvarchar(20)", true}};
    dept.key = {"id"};
    // region copies dept's columns and key, then changes its name, schema and key name. The two
    // tables have the same shape under different names.
    tds::KeptTable region = dept;
    region.name = "region";
    region.schema = "geo";
    region.key_name = "PK_region_custom";
    tds::KeptTable staff;
    staff.name = "staff";
    staff.columns = {{"id", "int"}, {"dept_id", "int", true}, {"region_id", "int", true}};
    staff.key = {"id"};
    tds::KeptForeignKey to_dept{"FK_staff_dept", {"dept_id"}, "dbo", "dept", {"id"}};
    // The delete and update actions of FK_staff_dept read back as 1 and 2 in the join test.
    // FK_staff_region keeps the default actions, which read 0.
    to_dept.on_delete = tds::KeptAction::Cascade;
    to_dept.on_update = tds::KeptAction::SetNull;
    staff.foreign_keys = {to_dept, {"FK_staff_region", {"region_id"}, "geo", "region", {"id"}}};
    tds::KeptTable codes;
    codes.name = "codes";
    codes.columns = {{"code", "nvarchar(10)"}, {"active", "int"}, {"alt", "int", true}};
    tds::KeptUnique filtered{"IX_filtered", {"code"}, true},
        disabled{"IX_disabled", {"code"}, true}, hypothetical{"IX_hypothetical", {"code"}, true};
    filtered.filter = "[active] = 1";
    disabled.disabled = true;
    hypothetical.hypothetical = true;
    // UQ_alt's columns are alt, then code. The join test shows them at key ordinals 1 and 2, with
    // alt nullable and code not.
    codes.uniques = {{"UQ_alt", {"alt", "code"}}, filtered, disabled, hypothetical};
    codes.indexes = {{"IX_plain", {"code"}}};
    for (const auto& t : {dept, region, staff, codes}) server_.keep_table(t);
  }
  // The query has to succeed and give exactly one result set. An empty Texts stands in when no
  // result set comes back, so a failing case is reported by the comparison rather than by a crash.
  Texts rows_of(const std::string& sql) {
    EXPECT_TRUE(exec(db_.get(), sql)) << sql;
    const auto results = read_all(db_.get());
    EXPECT_EQ(results.size(), 1u) << sql;
    return results.empty() ? Texts() : results.front().rows;
  }
};

TEST_F(KeptKeys, a_query_is_answered_by_its_own_conditions) {
  keep_tables();
  start();
  const std::string fks = "SELECT fk.name FROM sys.foreign_keys fk WHERE ";
  const std::string indexes =
      "SELECT i.name FROM sys.indexes i WHERE i.object_id IN (OBJECT_ID(N'[dbo].[codes]'))";
  // Together these four conditions leave only UQ_alt. Each case below drops one condition and
  // gains the one index that it kept out: dropping is_unique = 1 adds IX_plain, and dropping
  // has_filter = 0 adds IX_filtered.
  const std::string enforced =
      " AND i.is_unique = 1 AND i.has_filter = 0 AND i.is_disabled = 0 AND i.is_hypothetical = 0";
  struct Case {
    std::string sql;
    Texts rows;
  } cases[] = {
      // The side of the key that names the table.
      {fks + "fk.referenced_object_id IN (OBJECT_ID(N'[dbo].[dept]')) ORDER BY 1;",
       {{"FK_staff_dept"}}},
      {fks + "fk.parent_object_id IN (OBJECT_ID(N'[dbo].[dept]')) ORDER BY 1;", {}},
      {fks + "fk.parent_object_id IN (OBJECT_ID(N'dbo.staff')) ORDER BY 1;",
       {{"FK_staff_dept"}, {"FK_staff_region"}}},
      {fks + "fk.parent_object_id IN (OBJECT_ID(N'[dbo].[dept]')) OR fk.referenced_object_id IN "
             "(OBJECT_ID(N'[dbo].[dept]'), OBJECT_ID(N'geo.region')) ORDER BY fk.name DESC;",
       {{"FK_staff_region"}, {"FK_staff_dept"}}},
      // A name in another case is the same table; an unknown one is NULL.
      {fks + "fk.referenced_object_id = OBJECT_ID(N'[DBO].[Dept]');", {{"FK_staff_dept"}}},
      {fks + "fk.referenced_object_id IN (OBJECT_ID(N'[dbo].[nothing]'), OBJECT_ID(N'dept'));",
       {{"FK_staff_dept"}}},
      // Each condition on the indexes keeps its kind out.
      {indexes + enforced + " ORDER BY i.name;", {{"UQ_alt"}}},
      {indexes + " ORDER BY i.name;",
       {{"IX_disabled"}, {"IX_filtered"}, {"IX_hypothetical"}, {"IX_plain"}, {"UQ_alt"}}},
      {indexes + " AND i.has_filter = 0 AND i.is_disabled = 0 AND i.is_hypothetical = 0;",
       {{"UQ_alt"}, {"IX_plain"}}},
      {indexes + " AND i.is_unique = 1 AND i.is_disabled = 0 AND i.is_hypothetical = 0;",
       {{"UQ_alt"}, {"IX_filtered"}}},
      {indexes + " AND i.is_unique = 1 AND i.has_filter = 0 AND i.is_hypothetical = 0;",
       {{"UQ_alt"}, {"IX_disabled"}}},
      {indexes + " AND i.is_unique = 1 AND i.has_filter = 0 AND i.is_disabled = 0;",
       {{"UQ_alt"}, {"IX_hypothetical"}}},
      {"SELECT i.name, i.is_primary_key FROM sys.indexes i WHERE i.object_id IN "
       "(OBJECT_ID(N'[geo].[region]'), OBJECT_ID(N'[dbo].[staff]')) AND NOT (i.is_unique = 0);",
       {{"PK_region_custom", "1"}, {"PK_staff", "1"}}},
  };
  // Each case's SQL is printed with its failure, so the query that was answered wrongly is named.
  for (const Case& c : cases) EXPECT_EQ(rows_of(c.sql), c.rows) << c.sql;
}

TEST_F(KeptKeys, joins_and_the_select_list_give_each_key_s_columns) {
  keep_tables();
  start();
  // Both keys have one column each, so constraint_column_id is 1. ORDER BY name DESC puts
  // FK_staff_region first. Only FK_staff_dept reads actions 1 and 2, from its Cascade delete and
  // SetNull update.
  EXPECT_EQ(
      rows_of("SELECT N'F' AS kind, fk.name, OBJECT_SCHEMA_NAME(fk.parent_object_id) AS s, "
              "OBJECT_NAME(fk.parent_object_id), pc.name, fkc.constraint_column_id, "
              "OBJECT_SCHEMA_NAME(fk.referenced_object_id), OBJECT_NAME(fk.referenced_object_id), "
              "rc.name AS referenced_column, fk.delete_referential_action, "
              "fk.update_referential_action, fk.is_disabled, CAST(0 AS bit) AS flag, NULL "
              "FROM sys.foreign_keys fk "
              "JOIN sys.foreign_key_columns fkc ON fkc.constraint_object_id = fk.object_id "
              "JOIN sys.columns pc ON pc.object_id = fkc.parent_object_id "
              "AND pc.column_id = fkc.parent_column_id "
              "JOIN sys.columns rc ON rc.object_id = fkc.referenced_object_id "
              "AND rc.column_id = fkc.referenced_column_id "
              "WHERE fk.parent_object_id IN (OBJECT_ID(N'[dbo].[staff]')) "
              "ORDER BY kind, name DESC;"),
      (Texts{{"F", "FK_staff_region", "dbo", "staff", "region_id", "1", "geo", "region", "id", "0",
              "0", "0", "0", "NULL"},
             {"F", "FK_staff_dept", "dbo", "staff", "dept_id", "1", "dbo", "dept", "id", "1", "2",
              "0", "0", "NULL"}}));
  // Unique keys with their columns in key order, and whether they take
  // NULL; UNION ALL puts both reads in one result.
  EXPECT_EQ(
      rows_of("SELECT N'K' AS kind, i.name, c.name AS column_name, ic.key_ordinal AS o, "
              "c.is_nullable FROM sys.indexes i "
              "JOIN sys.index_columns ic ON ic.object_id = i.object_id "
              "AND ic.index_id = i.index_id AND ic.key_ordinal > 0 "
              "JOIN sys.columns c ON c.object_id = ic.object_id AND c.column_id = ic.column_id "
              "WHERE i.object_id IN (OBJECT_ID(N'[dbo].[codes]')) AND i.is_unique = 1 AND "
              "i.has_filter = 0 AND i.is_disabled = 0 AND i.is_hypothetical = 0 "
              "UNION ALL SELECT N'A', fk.name, NULL, NULL, NULL FROM sys.foreign_keys fk "
              "WHERE fk.referenced_object_id = OBJECT_ID(N'[dbo].[dept]') "
              "ORDER BY kind DESC, name, o;"),
      (Texts{{"K", "UQ_alt", "alt", "1", "1"},
             {"K", "UQ_alt", "code", "2", "0"},
             {"A", "FK_staff_dept", "NULL", "NULL", "NULL"}}));
}

// A column's facts: its type, collation and period, and in a subquery
// that names the query around it, the system-versioned table whose
// history its table is; each condition of the subquery counts.
TEST_F(KeptKeys, a_subquery_reads_the_row_around_it) {
  tds::KeptTable emp;
  emp.schema = "hr";
  emp.name = "emp";
  emp.columns = {{"id", "int"},
                 {"name", "nvarchar(20)", true},
                 {"ValidFrom", "datetime2(3)"},
                 {"ValidTo", "datetime2(3)"}};
  // The period columns read generated_always_type 1 and 2 in emp itself, and 0 in its history
  // table.
  emp.columns[2].period = tds::KeptColumn::Period::RowStart;
  emp.columns[3].period = tds::KeptColumn::Period::RowEnd;
  emp.key = {"id"};
  emp.history_schema = "hr";
  // Naming a history makes hr.emp_history readable in the catalog with emp's four columns, as the
  // first case shows.
  emp.history_table = "emp_history";
  server_.keep_table(emp);
  start();
  // The subquery is joined to the outer row through c.object_id. In the first case, emp, with
  // temporal_type 2, has emp_history as its history, so every row of emp_history gives hr. In the
  // second, no table has emp as its history, so every row gives NULL.
  const std::string facts =
      "SELECT c.name, TYPE_NAME(c.system_type_id), c.scale, c.collation_name, "
      "c.generated_always_type, (SELECT SCHEMA_NAME(h.schema_id) FROM sys.tables h WHERE ";
  // This string leaves the bracketed table name open. Each case closes it with the table name and
  // adds its own ORDER BY or extra condition.
  const std::string of = " FROM sys.columns c WHERE c.object_id = OBJECT_ID(N'[hr].[";
  struct Case {
    std::string sql;
    Texts rows;
  } cases[] = {
      {facts + "h.temporal_type = 2 AND h.history_table_id = c.object_id) AS s" + of +
           "emp_history]') ORDER BY c.column_id DESC;",
       {{"ValidTo", "datetime2", "3", "NULL", "0", "hr"},
        {"ValidFrom", "datetime2", "3", "NULL", "0", "hr"},
        {"name", "nvarchar", "0", "SQL_Latin1_General_CP1_CI_AS", "0", "hr"},
        {"id", "int", "0", "NULL", "0", "hr"}}},
      {facts + "h.temporal_type = 2 AND h.history_table_id = c.object_id) AS s" + of + "emp]');",
       {{"id", "int", "0", "NULL", "0", "NULL"},
        {"name", "nvarchar", "0", "SQL_Latin1_General_CP1_CI_AS", "0", "NULL"},
        {"ValidFrom", "datetime2", "3", "NULL", "1", "NULL"},
        {"ValidTo", "datetime2", "3", "NULL", "2", "NULL"}}},
      // The history is no system-versioned table; the table itself is.
      {facts + "h.temporal_type = 1 AND h.history_table_id = c.object_id) AS s" + of +
           "emp_history]') AND c.column_id = 1;",
       {{"id", "int", "0", "NULL", "0", "NULL"}}},
      {facts + "h.temporal_type = 2 AND h.object_id = c.object_id) AS s" + of +
           "emp]') AND c.column_id = 1;",
       {{"id", "int", "0", "NULL", "0", "hr"}}},
  };
  // In the third case, emp_history has temporal_type 1 but is not its own history, so the result
  // is NULL. In the fourth, emp matches itself through object_id, so the result is hr.
  for (const Case& c : cases) EXPECT_EQ(rows_of(c.sql), c.rows) << c.sql;
}

// A read of views the catalog does not keep, or of no kept table, is the
// rules' to answer.
TEST_F(KeptKeys, other_reads_go_to_the_rules) {
  keep_tables();
  start();
  // The first read goes to a view the catalog does not keep, the second to a table that is not
  // kept, and the third asks for a column the view lacks. Each fails as a single "failed", and
  // message 50000 is seen.
  for (const char* sql :
       {"SELECT o.name FROM sys.objects o WHERE o.object_id = OBJECT_ID(N'[dbo].[dept]');",
        "SELECT fk.name FROM sys.foreign_keys fk WHERE fk.referenced_object_id = "
        "OBJECT_ID(N'[dbo].[other]');",
        "SELECT fk.name, fk.nothing FROM sys.foreign_keys fk WHERE fk.referenced_object_id = "
        "OBJECT_ID(N'[dbo].[dept]');"}) {
    // The events are cleared before each query, so saw checks that query's message alone.
    clear_events();
    EXPECT_EQ(statement_outcomes(db_.get(), sql), std::vector<std::string>{"failed"}) << sql;
    EXPECT_TRUE(saw("msg", 50000)) << sql;
  }
}

// A filtered unique index refuses a second value among the rows its filter
// takes only; a disabled or hypothetical one refuses nothing.
TEST_F(KeptKeys, filtered_disabled_and_hypothetical_indexes_refuse_as_sql_server_s) {
  server_.load_script(
      "table <<END\n"
      "name dbo.codes\n"
      "column id int key\n"
      "column code nvarchar(10)\n"
      "column active int\n"
      "unique-index IX_active code where \"[active] = 1\"\n"
      "unique-index IX_off code disabled\n"
      "unique-index IX_maybe code hypothetical\n"
      "row 1 a 1\n"
      "row 2 a 0\n"
      "END\n");
  start();
  // Rows 1 (a, active 1) and 2 (a, active 0) start the table. Inserting 3 with active 0 falls
  // outside IX_active and succeeds. Inserting 4 with 'A' and active 1 collides with row 1 and
  // fails. Setting row 2 active fails for the same reason. Once row 1 is made inactive, row 2 can
  // be made active. IX_off and IX_maybe refuse none of these.
  EXPECT_EQ(
      statement_outcomes(db_.get(),
                         "INSERT INTO [dbo].[codes] ([id], [code], [active]) VALUES (3, N'a', "
                         "0);\n"
                         "INSERT INTO [dbo].[codes] ([id], [code], [active]) VALUES (4, N'A', "
                         "1);\n"
                         "UPDATE [dbo].[codes] SET [active] = 1 WHERE [id] = 2;\n"
                         "UPDATE [dbo].[codes] SET [active] = 0 WHERE [id] = 1;\n"
                         "UPDATE [dbo].[codes] SET [active] = 1 WHERE [id] = 2;"),
      (std::vector<std::string>{"count 1", "failed", "failed", "count 1", "count 1"}));
  EXPECT_EQ(server_.kept_rows("dbo", "codes"),
            (std::vector<tds::Row>{{"1", "a", "0"}, {"2", "a", "1"}, {"3", "a", "0"}}));
  // The uniques keep the script's order, and the filter is kept as its own text.
  const auto kept = server_.kept_table("dbo", "codes")->uniques;
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].filter, "[active] = 1");
  EXPECT_TRUE(kept[1].disabled && !kept[1].hypothetical && kept[1].filter.empty());
  EXPECT_TRUE(kept[2].hypothetical && !kept[2].disabled);
  // Declared rows are held to the same rule; a filter is read as an
  // UPDATE's WHERE.
  auto twice = [](const std::string& name, const std::string& filter) {
    tds::KeptTable t;
    t.name = name;
    t.columns = {{"code", "int"}, {"active", "int"}};
    tds::KeptUnique index{"IX_twice", {"code"}, true};
    index.filter = filter;
    t.uniques = {index};
    // Two identical rows (1, 1): a filter that takes them both is refused, and one that takes
    // neither is accepted. The filter "[active] > 0" is refused as well, with the same exception.
    t.rows = {{"1", "1"}, {"1", "1"}};
    return t;
  };
  EXPECT_THROW(server_.keep_table(twice("inside", "[active] = 1")), std::invalid_argument);
  EXPECT_NO_THROW(server_.keep_table(twice("outside", "[active] = 0")));
  EXPECT_THROW(server_.keep_table(twice("unread", "[active] > 0")), std::invalid_argument);
}

}  // namespace
