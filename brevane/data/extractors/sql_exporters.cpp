// The SQL INSERT and UPDATE exporters.
#include <glib/gi18n-lib.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/data/extractors/extractor-private.h"
#include "brevane/data/extractors/sql_insert_extractor.h"
#include "brevane/data/extractors/sql_update_extractor.h"
#include "brevane/sql/sql-text-private.h"
#include "common/tarvex-check-private.h"
#include "common/tarvex-gobject-private.h"
#include "common/tarvex-text-private.h"

using namespace tarvex;
using namespace tarvex::data;

// The exporters keep no state of their own, so both private structs are empty; the table, schema
// and keys come from the options on each export.
typedef struct _TarvexBrevaneSupportsDataExtractorsSqlInsertExtractorPrivate
    TarvexBrevaneSupportsDataExtractorsSqlInsertExtractorPrivate;
typedef struct _TarvexBrevaneSupportsDataExtractorsSqlInsertExtractorPrivate
    TarvexBrevaneSupportsDataExtractorsSqlInsertExtractorPrivate;
struct _TarvexBrevaneSupportsDataExtractorsSqlInsertExtractorPrivate {};
typedef struct _TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractorPrivate
    TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractorPrivate;
typedef struct _TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractorPrivate
    TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractorPrivate;
struct _TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractorPrivate {};

namespace {

// The table the statements write into, from the options.
struct Target {
  // The schema is the SCHEMANAME option exactly as option() returns it and is not checked here.
  std::string schema, table;
};

// The target, or the error.
bool target_table(Base* self, Target& out, GError** error) {
  out.table = option(self, "TABLENAME");
  // An empty TABLENAME counts as missing, so the export fails with an INVALID_OPTION error before
  // any text is written.
  if (out.table.empty()) {
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_OPTION, "%s",
              _("no table to write into: the TABLENAME option is missing"));
    return false;
  }
  out.schema = option(self, "SCHEMANAME");
  return true;
}

// The error of a model none of whose columns a statement may write.
void no_writable_column(GError** error, const char* what) {
  set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
            _("no column of the result may be %s: the server writes each of them itself, or it "
              "is the identity"),
            what);
}

// Returns the number of rows written, 0 for a model without columns, or -1 with the error set.
gint write_insert(Base* self, Model* model, ExportSink& sink, Progress progress, gpointer target,
                  GError** error) {
  Target table;
  if (!target_table(self, table, error)) return -1;
  std::vector<ColumnInfo> columns = columns_of(model);
  // A model without columns succeeds with nothing written, before any UTF-8 check of the names.
  if (columns.empty()) return 0;
  if (!names_are_utf8(columns, error)) return -1;
  // Columns the server writes itself are left to it; identity values go
  // in between the switch and its end, so a script leaves the session as
  // it found it.
  std::vector<guint> written;
  std::vector<std::string> names;
  bool identity = false;
  // `written` holds model column indexes and `names` holds their names in the same order, so
  // position k in a row's literals matches names[k].
  for (guint i = 0; i < columns.size(); ++i) {
    if (columns[i].server_written) continue;
    written.push_back(i);
    names.push_back(columns[i].name);
    identity = identity || columns[i].identity;
  }
  // If every column is server-written, an INSERT would name no column at all, so this is an error.
  if (written.empty()) {
    no_writable_column(error, "inserted");
    return -1;
  }
  // One statement a row, written by the shared INSERT writer.
  sql::InsertWriter insert(table.schema, table.table, names);
  std::string& out = sink.out();
  RowCells cells(model);
  guint total = cells.rows();
  // The identity switch is written only when there is at least one row, so an empty model leaves
  // the output empty; the matching switch-off follows the last row.
  if (identity && total) out += sql::identity_insert(table.schema, table.table, true) + "\n";
  for (guint r = 0; r < total; ++r) {
    cells.read(r);
    // Rows are numbered from 1 in the error, and the check covers every column, including the
    // skipped ones.
    if (!cells.texts_are_utf8(r + 1, columns, error)) return -1;
    // `start` is the offset where this row's text begins; it goes to the progress report with the
    // rows done and the total.
    size_t start = out.size();
    insert.open_row(out);
    for (size_t k = 0; k < written.size(); ++k) {
      if (k) sql::InsertWriter::next_literal(out);
      sql::append_cell_literal(out, columns[written[k]].type, cells.text(written[k]));
    }
    sql::InsertWriter::close_row(out);
    // Progress is reported before the newline, so the text from `start` holds the statement
    // without its line end.
    if (progress) sink.progress(progress, total, r + 1, start, target);
    out += '\n';
    // A false sink.written() ends the export with -1 after this row.
    if (!sink.written()) return -1;
  }
  if (identity && total) {
    out += sql::identity_insert(table.schema, table.table, false) + "\n";
    if (!sink.written()) return -1;
  }
  return gint(total);
}

// Writes one UPDATE a row. Returns the row count, 0 for a model without columns, or -1 with the
// error set.
gint write_update(Base* self, Model* model, ExportSink& sink, Progress progress, gpointer target,
                  GError** error) {
  Target table;
  if (!target_table(self, table, error)) return -1;
  std::vector<ColumnInfo> columns = columns_of(model);
  if (columns.empty()) return 0;
  if (!names_are_utf8(columns, error)) return -1;
  std::vector<bool> key(columns.size(), false);
  if (has_option(self, "PRIMARY_KEYS")) {
    bool any = false;
    // Names are split on commas and compared exactly. Each column of a matching name becomes a
    // key, and names no column has are ignored as long as one matches: "id,missing" keys only id.
    for (const std::string& name : tarvex::text::split(option(self, "PRIMARY_KEYS"), ","))
      for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name) any = key[i] = true;
    if (!any) {
      set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_KEY,
                _("PRIMARY_KEYS names no column of the model"));
      return -1;
    }
  } else {
    // Without PRIMARY_KEYS the first column is the key; the check at the start of this function
    // ensures it exists.
    key[0] = true;
  }
  // The identity and what the server writes are never set. A row with
  // nothing else sets its keys to themselves.
  std::vector<bool> set(columns.size());
  bool any = false;
  for (size_t i = 0; i < columns.size(); ++i) {
    // A column is set when it is not a key, not the identity and not server-written.
    set[i] = !key[i] && !columns[i].identity && !columns[i].server_written;
    any = any || set[i];
  }
  // Fallback when no column qualifies: every key that is neither identity nor server-written is
  // set. With columns id (key) and created (server-written), id is set to its own value.
  for (size_t i = 0; !any && i < columns.size(); ++i)
    set[i] = key[i] && !columns[i].identity && !columns[i].server_written;
  // `any` is worked out again because the fallback may have set columns.
  for (size_t i = 0; !any && i < columns.size(); ++i) any = set[i];
  if (!any) {
    no_writable_column(error, "set");
    return -1;
  }
  std::vector<std::string> names;
  for (const ColumnInfo& column : columns) names.push_back(column.name);
  const sql::KeyedWriter update(table.schema, table.table, names, key);
  std::string& out = sink.out();
  RowCells cells(model);
  guint total = cells.rows();
  // A literal is built for every column, keys and unset ones included, because append_update takes
  // all of them together with the `set` mask.
  std::vector<std::string> literals(columns.size());
  for (guint r = 0; r < total; ++r) {
    cells.read(r);
    if (!cells.texts_are_utf8(r + 1, columns, error)) return -1;
    size_t start = out.size();
    for (guint i = 0; i < columns.size(); ++i) {
      literals[i].clear();
      sql::append_cell_literal(literals[i], columns[i].type, cells.text(i));
    }
    update.append_update(out, literals, set);
    if (progress) sink.progress(progress, total, r + 1, start, target);
    out += '\n';
    if (!sink.written()) return -1;
  }
  // UPDATE output writes no identity switch, so the row count is all that follows.
  return gint(total);
}

}  // namespace

// Both types derive from the base extractor.
TARVEX_DEFINE_TYPE(TarvexBrevaneSupportsDataExtractorsSqlInsertExtractor,
                   tarvex_brevane_supports_data_extractors_sql_insert_extractor,
                   TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_BASE_EXTRACTOR)

static void tarvex_brevane_supports_data_extractors_sql_insert_extractor_class_setup(
    TarvexBrevaneSupportsDataExtractorsSqlInsertExtractorClass* klass) {
  auto* base = reinterpret_cast<TarvexBrevaneSupportsDataExtractorsBaseExtractorClass*>(klass);
  // The class setup plugs write_insert into the base's text and file export templates; it sets no
  // import functions.
  base->export_to_text = export_to_text_with<write_insert>;
  base->export_to_file = export_to_file_with<write_insert>;
}

TARVEX_DEFINE_TYPE(TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractor,
                   tarvex_brevane_supports_data_extractors_sql_update_extractor,
                   TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_BASE_EXTRACTOR)

static void tarvex_brevane_supports_data_extractors_sql_update_extractor_class_setup(
    TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractorClass* klass) {
  auto* base = reinterpret_cast<TarvexBrevaneSupportsDataExtractorsBaseExtractorClass*>(klass);
  base->export_to_text = export_to_text_with<write_update>;
  base->export_to_file = export_to_file_with<write_update>;
}

TarvexBrevaneSupportsDataExtractorsSqlInsertExtractor*
tarvex_brevane_supports_data_extractors_sql_insert_extractor_construct(GType object_type) {
  // Both exporters pass the fixed file extension "sql" to the base constructor.
  return reinterpret_cast<TarvexBrevaneSupportsDataExtractorsSqlInsertExtractor*>(
      tarvex_brevane_supports_data_extractors_base_extractor_construct(object_type, "sql"));
}
TarvexBrevaneSupportsDataExtractorsSqlInsertExtractor*
tarvex_brevane_supports_data_extractors_sql_insert_extractor_new(void) {
  return tarvex_brevane_supports_data_extractors_sql_insert_extractor_construct(
      TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_SQL_INSERT_EXTRACTOR);
}
TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractor*
tarvex_brevane_supports_data_extractors_sql_update_extractor_construct(GType object_type) {
  return reinterpret_cast<TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractor*>(
      tarvex_brevane_supports_data_extractors_base_extractor_construct(object_type, "sql"));
}
TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractor*
tarvex_brevane_supports_data_extractors_sql_update_extractor_new(void) {
  return tarvex_brevane_supports_data_extractors_sql_update_extractor_construct(
      TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_SQL_UPDATE_EXTRACTOR);
}
