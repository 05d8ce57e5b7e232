/*
 * Scripts the TDS test server with canned replies to a schema scripter's catalog queries, and
 * builds the table fixtures those replies are made from. Each k*Columns list is the result layout
 * of one catalog query, and each Query holds the regex pieces that tell that query's whole-schema
 * form from its one-object form. script() registers the schema-level lookups for a Schema, then
 * one reply set per query part, pairing the objects' names with their rows in the same order; the
 * Reads value decides which per-object replies come besides the whole-schema one. plain_table()
 * and special_table() make Table values for script(), and script_column_facts() separately answers
 * the sys.columns queries for a list of kept tables.
 */
#include "tests/support/tds-catalog.h"

#include <glib.h>

#include <map>
#include <optional>

namespace tarvex::test::catalog {

using std::nullopt;

// Layout of the column query's reply, 21 columns. Fixture rows usually give only the first ten
// cells (through comment); padded() fills the rest.
const std::vector<tds::Column> kColumnColumns = {{"column_id", "int"},
                                                 {"name", "sysname"},
                                                 {"type", "sysname", true},
                                                 {"max_length", "smallint"},
                                                 {"precision", "tinyint"},
                                                 {"scale", "tinyint"},
                                                 {"is_nullable", "bit", true},
                                                 {"definition", "nvarchar(max)", true},
                                                 {"collation_name", "sysname", true},
                                                 {"comment", "nvarchar(max)", true},
                                                 {"is_identity", "bit", true},
                                                 {"seed_value", "nvarchar(40)", true},
                                                 {"increment_value", "nvarchar(40)", true},
                                                 {"is_not_for_replication", "bit", true},
                                                 {"is_sparse", "bit", true},
                                                 {"is_rowguidcol", "bit", true},
                                                 {"is_filestream", "bit", true},
                                                 {"is_computed", "bit", true},
                                                 {"computed_definition", "nvarchar(max)", true},
                                                 {"is_persisted", "bit", true},
                                                 {"generated_always_type", "tinyint", true}};

// One row per key column: the key's name, the column's id and name, and key_ordinal as its place
// in the key, as plain_table's {"PK_t", "1", "c1", "1"} shows.
const std::vector<tds::Column> kPrimaryKeyColumns = {{"name", "sysname", true},
                                                     {"column_id", "int"},
                                                     {"column_name", "sysname", true},
                                                     {"key_ordinal", "tinyint"}};

// One row per index column. The first ten columns are shared with the unique-constraint reply;
// is_included_column and filter_definition are only here.
const std::vector<tds::Column> kIndexColumns = {{"index_id", "int"},
                                                {"index_name", "sysname", true},
                                                {"type_desc", "nvarchar(60)", true},
                                                {"is_unique", "bit", true},
                                                {"is_disabled", "bit", true},
                                                {"column_id", "int"},
                                                {"column_name", "sysname", true},
                                                {"key_ordinal", "tinyint"},
                                                {"is_descending_key", "bit", true},
                                                {"comment", "nvarchar(max)", true},
                                                {"is_included_column", "bit", true},
                                                {"filter_definition", "nvarchar(max)", true}};

const std::vector<tds::Column> kTriggerColumns = {{"name", "sysname"},
                                                  {"type", "char(2)"},
                                                  {"object_type", "char(2)", true},
                                                  {"object_name", "sysname", true},
                                                  {"is_insert_trigger", "int", true},
                                                  {"is_update_trigger", "int", true},
                                                  {"is_delete_trigger", "int", true},
                                                  {"is_encrypted", "int", true},
                                                  {"is_instead_of_trigger", "bit"},
                                                  {"is_disabled", "bit"},
                                                  {"definition", "nvarchar(max)", true},
                                                  {"sql_principal_id", "int", true},
                                                  {"sql_principal_name", "sysname", true},
                                                  {"assembly_name", "sysname", true},
                                                  {"assembly_class", "nvarchar(128)", true},
                                                  {"assembly_method", "nvarchar(128)", true},
                                                  {"clr_principal_id", "int", true},
                                                  {"clr_principal_name", "sysname", true},
                                                  {"comment", "nvarchar(max)", true},
                                                  {"uses_ansi_nulls", "bit", true},
                                                  {"uses_quoted_identifier", "bit", true}};

// One row per check constraint; special_table gives none, and plain_table always gives one.
const std::vector<tds::Column> kCheckColumns = {{"object_id", "int"},
                                                {"name", "sysname"},
                                                {"type_desc", "nvarchar(60)", true},
                                                {"is_disabled", "bit"},
                                                {"is_not_for_replication", "bit"},
                                                {"definition", "nvarchar(max)", true},
                                                {"comment", "nvarchar(max)", true}};

// One row per column pair of a foreign key: local_column of the table against refer_column of
// refer_schema.refer_table.
const std::vector<tds::Column> kForeignColumns = {
    {"name", "sysname", true},
    {"type_desc", "nvarchar(60)", true},
    {"delete_referential_action_desc", "nvarchar(60)", true},
    {"update_referential_action_desc", "nvarchar(60)", true},
    {"is_disabled", "bit", true},
    {"comment", "nvarchar(max)", true},
    {"local_column", "sysname", true},
    {"refer_schema", "sysname", true},
    {"refer_table", "sysname", true},
    {"refer_column", "sysname", true}};

// The unique-constraint layout is the index layout cut after comment. It is built from
// kIndexColumns, which is defined earlier in this file and so is initialised first.
const std::vector<tds::Column> kUniqueColumns(kIndexColumns.begin(), kIndexColumns.begin() + 10);

const std::vector<tds::Column> kGeneralColumns = {{"lock_escalation", "tinyint", true},
                                                  {"is_track_columns_updated_on", "bit", true},
                                                  {"current_value", "numeric(38,0)", true},
                                                  {"comment", "nvarchar(max)", true}};

// The spaces query has no owner column, so in its whole-schema reply the first cell, which
// plain_table and special_table set to the table's name, is the only mark of the table.
const std::vector<tds::Column> kSpaceColumns = {{"name", "sysname"},
                                                {"data_space_name", "sysname", true},
                                                {"data_space_type", "char(2)", true},
                                                {"data_space_column", "sysname", true},
                                                {"lob_data_space_name", "sysname", true},
                                                {"filestream_data_space_name", "sysname", true},
                                                {"filestream_data_space_type", "char(2)", true}};

// When the Schema says the server has no XML compression, script() drops the last column here, and
// with it the third cell of every partition row.
const std::vector<tds::Column> kPartitionColumns = {
    {"partition_number", "int"}, {"data_compression", "tinyint"}, {"xml_compression", "bit"}};

const std::vector<tds::Column> kViewColumns = {{"definition", "nvarchar(max)", true},
                                               {"uses_ansi_nulls", "bit", true},
                                               {"uses_quoted_identifier", "bit", true},
                                               {"is_replicated", "bit", true},
                                               {"is_schema_bound", "bit", true},
                                               {"has_opaque_metadata", "bit"},
                                               {"with_check_option", "bit"},
                                               {"comment", "nvarchar(max)", true}};

// One row per routine. script() wraps each routine's single row into a one-row list, so a routine
// fits the same per-object shape as a table.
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

// One row per parameter, served from each routine's own parameters list.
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

namespace {

// Regex-escapes the text with GLib so that dots, brackets and parentheses in a name match
// literally inside a pattern.
std::string escaped(const std::string& text) {
  gchar* out = g_regex_escape_string(text.c_str(), -1);
  std::string result = out;
  g_free(out);
  return result;
}

// A name as the adapter writes it inside N'...', as a pattern.
std::string literal(const std::string& name) {
  // Doubles each quote the way T-SQL does inside a string, so O'Neil becomes O''Neil before
  // escaping.
  std::string doubled;
  for (char c : name) {
    doubled += c;
    if (c == '\'') doubled += '\'';
  }
  // The result is the pattern for N'O''Neil' in that example; the quote itself needs no regex
  // escape.
  return "N'" + escaped(doubled) + "'";
}

// How one catalog query names its schema and its object: `schema_test` is
// followed by " AND " and `name_expression` in one object's query, and by
// anything else in the query of the whole schema.
struct Query {
  const char* marker;             // a piece only this query has (a pattern)
  const char* schema_test;        // e.g. "OBJECT_SCHEMA_NAME\\(ac\\.object_id\\) = "
  const char* name_expression;    // e.g. "OBJECT_NAME\\(ac\\.object_id\\) = "
  const char* owner_column;       // the whole schema's extra column; null: none
  const char* schema_close = "";  // what follows the schema's name in the test
};

// (?s) lets .* cross line breaks, and both lookaheads are anchored at the start, so the marker and
// the schema test may stand anywhere in the query. The negative lookahead refuses a schema test
// that is followed directly by " AND " and the name expression, which is how one object's query
// reads.
std::string whole_pattern(const Query& q, const std::string& schema) {
  return std::string("(?s)^(?=.*") + q.marker + ")(?=.*" + q.schema_test + literal(schema) +
         q.schema_close + "(?! AND " + q.name_expression + "))";
}

// One object's query; an empty name stands for any object.
std::string own_pattern(const Query& q, const std::string& schema, const std::string& name) {
  // With an empty name the pattern ends in N', so it matches the object test whatever name
  // follows; script_query uses this for the reply to any one object of the schema.
  return std::string("(?s)^(?=.*") + q.marker + ")(?=.*" + q.schema_test + literal(schema) +
         q.schema_close + " AND " + q.name_expression +
         (name.empty() ? std::string("N'") : literal(name)) + ")";
}

// The whole-schema reply gets one more sysname column naming each row's object, but only for a
// query with an owner column. Triggers and spaces have none.
std::vector<tds::Column> with_owner(const std::vector<tds::Column>& columns, const Query& q) {
  std::vector<tds::Column> out = columns;
  if (q.owner_column) out.push_back({q.owner_column, "sysname", true});
  return out;
}

// A row shorter than its query's columns reads NULL in the rest (a plain
// column gives only the first ten facts).
tds::Row padded(tds::Row row, size_t width) {
  // Example: a plain_table column row has 10 cells, and for kColumnColumns it is resized to 21.
  if (row.size() < width) row.resize(width);
  return row;
}

// Appends the object's name as the last cell, under the column with_owner added. This must run
// after padded(), or the name would land among the cells that padding fills.
tds::Row owned(tds::Row row, const Query& q, const std::string& name) {
  if (q.owner_column) row.push_back(name);
  return row;
}

// The markers and tests are regex fragments, so their dots and parentheses are escaped. Some tests
// end in " = " and others in "=", following the spacing of the query text they must match.
const Query kColumns = {"FROM sys\\.all_columns ac", "OBJECT_SCHEMA_NAME\\(ac\\.object_id\\) = ",
                        "OBJECT_NAME\\(ac\\.object_id\\) = ", "table_name"};
const Query kPrimaryKey = {"ix\\.is_primary_key = 1", "OBJECT_SCHEMA_NAME\\(ic\\.object_id\\) = ",
                           "OBJECT_NAME\\(ic\\.object_id\\) = ", "table_name"};
const Query kIndexes = {"ix\\.is_primary_key = 0 AND ix\\.is_unique_constraint = 0",
                        "OBJECT_SCHEMA_NAME\\(ic\\.object_id\\) = ",
                        "OBJECT_NAME\\(ic\\.object_id\\) = ", "table_name"};
// The name expression accepts either the parent table's name or the trigger's own name after the
// schema test.
const Query kTriggers = {"FROM sys\\.triggers tr", "OBJECT_SCHEMA_NAME\\(tr\\.parent_id\\)=",
                         "(OBJECT_NAME\\(tr\\.parent_id\\)|tr\\.name)=", nullptr};
const Query kChecks = {"FROM sys\\.check_constraints cc",
                       "OBJECT_SCHEMA_NAME\\(cc\\.parent_object_id\\)=",
                       "OBJECT_NAME\\(cc\\.parent_object_id\\)=", "table_name"};
const Query kForeigns = {"FROM sys\\.foreign_key_columns fc",
                         "OBJECT_SCHEMA_NAME\\(fc\\.parent_object_id\\)=",
                         "OBJECT_NAME\\(fc\\.parent_object_id\\)=", "table_name"};
const Query kUniques = {"ix\\.is_unique_constraint = 1",
                        "OBJECT_SCHEMA_NAME\\(ic\\.object_id\\) = ",
                        "OBJECT_NAME\\(ic\\.object_id\\) = ", "table_name"};
const Query kGeneral = {"sys\\.change_tracking_tables",
                        "WHERE s\\.name=", "ao\\.name=", "table_name"};
const Query kSpaces = {"lob_data_space_name",
                       "SCHEMA_NAME\\(o\\.schema_id\\)=", "o\\.name=", nullptr};
const Query kPartitions = {"FROM sys\\.partitions p INNER JOIN",
                           "OBJECT_SCHEMA_NAME\\(t\\.object_id\\)=", "t\\.name=", "table_name"};
// Here the schema test wraps the schema's literal in SCHEMA_ID(...), so schema_close supplies the
// closing parenthesis before the AND is looked for.
const Query kViews = {"FROM sys\\.all_views av", "av\\.schema_id=SCHEMA_ID\\(",
                      "av\\.name=", "view_name", "\\)"};
const Query kRoutines = {"'IsReplProc'",
                         "SCHEMA_NAME\\(ao\\.schema_id\\)=", "ao\\.name=", "routine_name"};
const Query kParameters = {"FROM sys\\.all_parameters ap",
                           "OBJECT_SCHEMA_NAME\\(ao\\.object_id\\)=", "ao\\.name=", "routine_name"};

// Registers the replies for one query part. names and rows run in parallel, rows[i] holding the
// rows of names[i], so rows needs at least as many entries as names. The whole-schema reply is
// always registered.
void script_query(tds::Server& server, const Query& q, const std::vector<tds::Column>& columns,
                  const std::string& schema, const std::vector<std::string>& names,
                  const std::vector<const std::vector<tds::Row>*>& rows, Reads reads) {
  // The whole-schema reply lists every object's rows in names order, each padded to the query's
  // own width and then tagged with its owner.
  auto& whole = server.on_pattern(whole_pattern(q, schema)).result(with_owner(columns, q));
  // The width is taken from the columns before the owner column is added, so padding fills only
  // the query's own columns.
  const size_t width = columns.size();
  for (size_t i = 0; i < names.size(); i++)
    for (const auto& row : *rows[i]) whole.row(owned(padded(row, width), q, names[i]));
  // A single reply stands for any one object of the schema. It carries the first object's rows, or
  // none when there are no names, whichever object the query asks for.
  if (reads == Reads::WholeSchemaAndAnyObject) {
    auto& any = server.on_pattern(own_pattern(q, schema, "")).result(columns);
    if (!names.empty())
      for (const auto& row : *rows[0]) any.row(padded(row, width));
    return;
  }
  // Both adds one reply per named object; any other value leaves only the whole-schema reply.
  if (reads != Reads::Both) return;
  for (size_t i = 0; i < names.size(); i++) {
    auto& own = server.on_pattern(own_pattern(q, schema, names[i])).result(columns);
    for (const auto& row : *rows[i]) own.row(padded(row, width));
  }
}

}  // namespace

void script(tds::Server& server, const Schema& schema, Reads reads) {
  const std::string lit = literal(schema.name);
  // The schema's owner is always dbo and its character set NULL, whatever the Schema holds.
  server.on_pattern("INFORMATION_SCHEMA\\.SCHEMATA WHERE SCHEMA_NAME = " + lit)
      .result({{"SCHEMA_OWNER", "nvarchar(128)", true},
               {"DEFAULT_CHARACTER_SET_NAME", "nvarchar(128)", true}})
      .row({"dbo", nullopt});
  // The schema's extended-property lookup gets its column and no rows, so the schema has no
  // comment.
  server.on_pattern("class_desc='SCHEMA' AND major_id=SCHEMA_ID\\(" + lit + "\\)")
      .result({{"value", "nvarchar(max)", true}});
  // The listing of tables and views: each table gives its own type cell, and each view gives "V ",
  // a V followed by the blank that char(2) pads with.
  auto& listing = server.on_pattern("type in \\('U', 'V', 'IT', 'S'\\).*" + lit)
                      .result({{"name", "sysname"}, {"type", "char(2)"}});
  for (const auto& table : schema.tables) listing.row({table.name, table.type});
  for (const auto& view : schema.views) listing.row({view.name, "V "});
  // Routines are listed in schema.routines order, each with its own type.
  auto& routines = server.on_pattern("type in \\('AF'.*" + lit)
                       .result({{"name", "sysname"}, {"type", "char(2)"}});
  for (const auto& routine : schema.routines) routines.row({routine.name, routine.type});
  // The lookup of events on the schema gets its columns and no rows.
  server.on_pattern("FROM sys\\.events WHERE .*" + lit)
      .result({{"object_id", "int"},
               {"event_name", "sysname", true},
               {"type_desc", "nvarchar(60)"},
               {"event_group_type_desc", "nvarchar(60)", true}});

  // Table names in schema.tables order; part() pairs them with the same tables' rows in that
  // order.
  std::vector<std::string> names;
  for (const auto& table : schema.tables) names.push_back(table.name);
  // member picks which row list of every Table to serve, such as &Table::checks. The pointers
  // point into schema, which outlives every script_query call.
  auto part = [&](const Query& q, const std::vector<tds::Column>& columns,
                  std::vector<tds::Row> Table::*member) {
    std::vector<const std::vector<tds::Row>*> rows;
    for (const auto& table : schema.tables) rows.push_back(&(table.*member));
    script_query(server, q, columns, schema.name, names, rows, reads);
  };
  part(kColumns, kColumnColumns, &Table::columns);
  part(kPrimaryKey, kPrimaryKeyColumns, &Table::primary_key);
  part(kIndexes, kIndexColumns, &Table::indexes);
  part(kTriggers, kTriggerColumns, &Table::triggers);
  part(kChecks, kCheckColumns, &Table::checks);
  part(kForeigns, kForeignColumns, &Table::foreigns);
  part(kUniques, kUniqueColumns, &Table::uniques);
  part(kGeneral, kGeneralColumns, &Table::general);
  part(kSpaces, kSpaceColumns, &Table::spaces);
  if (schema.xml_compression) {
    part(kPartitions, kPartitionColumns, &Table::partitions);
  } else {
    // Older servers have no XML compression column.
    std::vector<tds::Column> columns(kPartitionColumns.begin(), kPartitionColumns.end() - 1);
    // Copies every partition row cut to its first two cells to match the two remaining columns, so
    // each row must hold at least two cells.
    std::vector<std::vector<tds::Row>> cut;
    for (const auto& table : schema.tables) {
      cut.emplace_back();
      for (const auto& row : table.partitions)
        cut.back().emplace_back(row.begin(), row.begin() + 2);
    }
    // Pointers are taken only once cut is complete, because adding to cut can move its elements
    // and leave earlier pointers dangling.
    std::vector<const std::vector<tds::Row>*> rows;
    for (const auto& r : cut) rows.push_back(&r);
    script_query(server, kPartitions, columns, schema.name, names, rows, reads);
  }

  // Each view gives exactly one row, wrapped in a one-row list to fit script_query's per-object
  // shape.
  std::vector<std::string> view_names;
  std::vector<std::vector<tds::Row>> view_rows;
  for (const auto& view : schema.views) {
    view_names.push_back(view.name);
    view_rows.push_back({view.row});
  }
  // Taken after view_rows is filled, for the same reason as the partition pointers.
  std::vector<const std::vector<tds::Row>*> view_pointers;
  for (const auto& rows : view_rows) view_pointers.push_back(&rows);
  script_query(server, kViews, kViewColumns, schema.name, view_names, view_pointers, reads);

  // Routines and their parameters share routine_names: the routine reply uses each routine's
  // single row, and the parameter reply uses its parameters list.
  std::vector<std::string> routine_names;
  std::vector<std::vector<tds::Row>> routine_rows;
  std::vector<const std::vector<tds::Row>*> routine_pointers, parameter_pointers;
  for (const auto& routine : schema.routines) {
    routine_names.push_back(routine.name);
    routine_rows.push_back({routine.row});
    // Parameter lists are pointed at in place in schema.routines, which stays unchanged while the
    // replies are built.
    parameter_pointers.push_back(&routine.parameters);
  }
  for (const auto& rows : routine_rows) routine_pointers.push_back(&rows);
  script_query(server, kRoutines, kRoutineColumns, schema.name, routine_names, routine_pointers,
               reads);
  script_query(server, kParameters, kParameterColumns, schema.name, routine_names,
               parameter_pointers, reads);
}

// Builds a table of width columns named c1 to cN: c1 an int, and the rest nullable nvarchar with
// max_length 80 and a collation. It always has a primary key on c1 and a check ([c1]>(0)); the
// index on c2 needs width at least 2, and the foreign key needs a nonempty refers_to. For example,
// plain_table("a", 1, "") gives one int column, PK_a and CK_a, and no index or foreign key.
Table plain_table(const std::string& name, int width, const std::string& refers_to) {
  Table table;
  table.name = name;
  for (int i = 1; i <= width; i++) {
    const std::string column = "c" + std::to_string(i);
    // Ten cells per column in kColumnColumns order (id, name, type, max_length, precision, scale,
    // is_nullable, definition, collation, comment); the remaining eleven come from padded().
    table.columns.push_back({std::to_string(i), column, i == 1 ? "int" : "nvarchar",
                             i == 1 ? "4" : "80", i == 1 ? "10" : "0", "0", i == 1 ? "0" : "1",
                             nullopt, i == 1 ? nullopt : tds::Cell("Latin1_General_CI_AS"),
                             nullopt});
  }
  table.primary_key = {{"PK_" + name, "1", "c1", "1"}};
  // Fills all twelve index cells: index_id 2, nonclustered, not unique, not disabled, on column 2
  // (c2) as first key and ascending, not included, no filter.
  if (width > 1)
    table.indexes = {
        {"2", "IX_" + name, "NONCLUSTERED", "0", "0", "2", "c2", "1", "0", nullopt, "0", nullopt}};
  // object_id 7, not disabled and not NOT FOR REPLICATION, with no comment.
  table.checks = {{"7", "CK_" + name, "CHECK_CONSTRAINT", "0", "0", "([c1]>(0))", nullopt}};
  // Joins c1 to c1 of dbo.refers_to, with NO_ACTION on both delete and update.
  if (!refers_to.empty())
    table.foreigns = {{"FK_" + name, "FOREIGN_KEY_CONSTRAINT", "NO_ACTION", "NO_ACTION", "0",
                       nullopt, "c1", "dbo", refers_to, "c1"}};
  // lock_escalation 0, and the other three general facts NULL.
  table.general = {{"0", nullopt, nullopt, nullopt}};
  // Data in filegroup PRIMARY (type FG) and large-object data in PRIMARY too, with no partition
  // column and no filestream space.
  table.spaces = {{name, "PRIMARY", "FG", nullopt, "PRIMARY", nullopt, nullopt}};
  table.partitions = {{"1", "0", "0"}};
  return table;
}

// Builds eight columns a scripter must treat specially: an identity id with Special's seed and
// increment, a computed total using Special's definition and persisted flag, a computed half that
// is never persisted, a sparse note, a rowguidcol guid with a newid() default and a filestream
// varbinary doc (max_length -1). qty and price give only seven cells, so their default onwards
// read NULL.
Table special_table(const std::string& name, const Special& special) {
  Table table;
  table.name = name;
  const tds::Cell none = nullopt;
  // column_id, name, type, max_length, precision, scale, is_nullable,
  // default, collation, comment; is_identity, seed, increment,
  // is_not_for_replication, is_sparse, is_rowguidcol, is_filestream,
  // is_computed, computed definition, is_persisted.
  table.columns = {{"1",
                    "id",
                    "int",
                    "4",
                    "10",
                    "0",
                    "0",
                    none,
                    none,
                    none,
                    "1",
                    special.seed,
                    special.increment,
                    "1",
                    "0",
                    "0",
                    "0",
                    "0",
                    none,
                    none},
                   {"2", "qty", "int", "4", "10", "0", "0"},
                   {"3", "price", "money", "8", "19", "4", "0"},
                   {"4",
                    "total",
                    "money",
                    "8",
                    "19",
                    "4",
                    special.persisted ? "0" : "1",
                    none,
                    none,
                    none,
                    "0",
                    none,
                    none,
                    none,
                    "0",
                    "0",
                    "0",
                    "1",
                    special.total,
                    special.persisted ? "1" : "0"},
                   {"5", "half", "int", "4",  "10", "0", "1", none, none,          none,
                    "0", none,   none,  none, "0",  "0", "0", "1",  "([qty]/(2))", "0"},
                   {"6", "note", "nvarchar", "80", "0", "0", "1", none, "Latin1_General_CI_AS",
                    none, "0", none, none, none, "1"},
                   {"7", "guid", "uniqueidentifier", "16", "0", "0", "0", "(newid())", none, none,
                    "0", none, none, none, "0", "1"},
                   {"8", "doc", "varbinary", "-1", "0", "0", "1", none, none, none, "0", none, none,
                    none, "0", "0", "1"}};
  // With computed_key, the primary key is on total (column 4), a computed column; otherwise it is
  // on id (column 1).
  table.primary_key = {special.computed_key ? tds::Row{"PK_" + name, "4", "total", "1"}
                                            : tds::Row{"PK_" + name, "1", "id", "1"}};
  // A unique constraint on guid (column 7) with ten cells, the width of kUniqueColumns.
  table.uniques = {
      {"3", "UQ_" + name + "_guid", "NONCLUSTERED", "1", "0", "7", "guid", "1", "0", none}};
  table.general = {{"0", none, none, none}};
  // The filestream data space is DOCS with type FD, beside the PRIMARY filegroup.
  table.spaces = {{name, "PRIMARY", "FG", none, "PRIMARY", "DOCS", "FD"}};
  table.partitions = {{"1", "0", "0"}};
  return table;
}

// The text form of tds::system_type_id, since the catalog cells here are strings.
std::string system_type_id(const std::string& type) {
  return std::to_string(tds::system_type_id(type));
}

// Answers two kinds of sys.columns query. A query over object_id IN (...) is answered with every
// listed table's columns, each row led by schema and table name; a query for one OBJECT_ID is
// answered with that table's columns alone. Each kept column gives one row to both replies.
void script_column_facts(tds::Server& server, const std::vector<tds::KeptTable>& tables) {
  const std::vector<tds::Column> columns = {{"name", "sysname"},
                                            {"is_identity", "bit"},
                                            {"is_computed", "bit"},
                                            {"system_type_id", "tinyint"},
                                            {"type_name", "sysname", true},
                                            {"scale", "tinyint", true},
                                            {"precision", "tinyint", true},
                                            {"collation_name", "sysname", true},
                                            {"generated_always_type", "tinyint", true},
                                            {"history_of_schema", "sysname", true},
                                            {"history_of_table", "sysname", true},
                                            {"is_sparse", "bit"},
                                            {"is_column_set", "bit"}};
  std::vector<tds::Column> of_run = {{"table_schema", "sysname"}, {"table_name", "sysname"}};
  of_run.insert(of_run.end(), columns.begin(), columns.end());
  // The IN reply is registered once for all tables, so it lists every table's columns whatever
  // subset the query names.
  auto& run = server.on_pattern("FROM sys\\.columns c WHERE c\\.object_id IN \\(").result(of_run);
  for (const tds::KeptTable& table : tables) {
    // The system-versioned table whose history it is.
    tds::Cell schema_of, current;
    // A table that another table names as its history gets that table's schema and name. When none
    // does, both read NULL; when several do, the last in tables wins.
    for (const tds::KeptTable& other : tables)
      if (other.history_table == table.name && other.history_schema == table.schema)
        schema_of = other.schema, current = other.name;
    // Matches OBJECT_ID(N'[schema].[name]') with both parts regex-escaped; unlike literal(), this
    // does not double quotes.
    auto& own =
        server
            .on_pattern("FROM sys\\.columns c WHERE c\\.object_id = OBJECT_ID\\(N'\\[" +
                        escaped(table.schema) + "\\]\\.\\[" + escaped(table.name) + "\\]'\\)")
            .result(columns);
    for (const tds::KeptColumn& c : table.columns) {
      // The code takes system type id 189 as rowversion: such a column is reported as timestamp,
      // and its type text is not parsed.
      const std::string id = system_type_id(c.type);
      const bool row_version = id == "189";
      tds::TypeSpec type;
      // For rowversion, type stays a default-constructed TypeSpec, so its scale and precision
      // cells come from that default.
      if (!row_version) type = tds::parse_type(c.type);
      // The type name is the declared type up to any parenthesis, lower-cased; for example,
      // "NVarChar(50)" gives nvarchar.
      std::string name = row_version ? "timestamp" : c.type.substr(0, c.type.find('('));
      for (char& ch : name) ch = g_ascii_tolower(ch);
      // Only the character and text types report a collation; every other type reads NULL in
      // collation_name.
      const bool text = name == "char" || name == "varchar" || name == "text" || name == "nchar" ||
                        name == "nvarchar" || name == "ntext";
      // generated_always_type is 1 for a row-start period column, 2 for a row-end one and 0
      // otherwise.
      const char* period = c.period == tds::KeptColumn::Period::RowStart ? "1"
                           : c.period == tds::KeptColumn::Period::RowEnd ? "2"
                                                                         : "0";
      const tds::Row row = {c.name,
                            c.identity ? "1" : "0",
                            c.computed.empty() ? "0" : "1",
                            id,
                            name,
                            std::to_string(type.scale),
                            std::to_string(type.precision),
                            text ? tds::Cell(c.collation) : std::nullopt,
                            period,
                            schema_of,
                            current,
                            c.sparse ? "1" : "0",
                            c.column_set ? "1" : "0"};
      own.row(row);
      // The same cells led by the table's schema and name, to fit the of_run layout.
      tds::Row owned = {table.schema, table.name};
      owned.insert(owned.end(), row.begin(), row.end());
      run.row(owned);
    }
  }
}

}  // namespace tarvex::test::catalog
