// Shared fixture of the import tests on dbo.acct against the TDS test
// server: the table as the importer is given it (an int identity "id", a
// key "code", a value "qty"), the target's catalog of it, an import of a
// text with the delimiter-separated importer, and the rows the server
// keeps. A test keeps its tables in keep_tables().
#pragma once

#include <gee.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/brevane/data/data-test.h"
#include "tests/brevane/database/sqlserver/dialect-test.h"

namespace tarvex::test::data {

struct ImportOutcome {
  bool done = false;
  gint64 count = 0;
  GUniqueError error;
};

// The number of records an import reports as imported: its count, or what
// its error says went in (-1: it says nothing of them).
inline long reported_imported(const ImportOutcome& o) {
  if (!o.error) return long(o.count);
  std::cmatch found;
  if (std::regex_search(o.error->message, found, std::regex("(\\d+) records? imported")))
    return std::stol(found[1]);
  return -1;
}

class AcctImportTest : public dialect::DialectTest {
 protected:
  void SetUp() override {
    DialectTest::SetUp();
    open();
    keep_tables();
    table_ =
        adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "acct"));
    column("id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, false);
    column("code", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, true);
    column("qty", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, false);
    dsv_ = adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
  }

  // The server's tables, dbo.acct among them.
  virtual void keep_tables() = 0;

  // A column of table_, fed from the file's column `source` (its own name
  // when none).
  void column(const char* name, TarvexProvidersContractsDataType type, bool key,
              const char* source = nullptr) {
    auto c = adoptGRef(tarvex_brevane_meta_model_meta_table_new_column(table_.get(), name, type));
    tarvex_brevane_meta_model_meta_column_set_is_primary_key(c.get(), key);
    g_object_set_data_full(G_OBJECT(c.get()), "SOURCE", g_strdup(source ? source : name), g_free);
  }

  // The target's catalog of dbo.acct: "id" is its identity.
  void script_catalog() {
    server_.on_pattern("FROM sys\\.columns c WHERE c\\.object_id = OBJECT_ID")
        .result({{"name", "sysname"},
                 {"is_identity", "bit"},
                 {"is_computed", "bit"},
                 {"system_type_id", "tinyint"},
                 {"type", "sysname", true},
                 {"scale", "tinyint"},
                 {"precision", "tinyint"},
                 {"collation_name", "sysname", true}})
        .row({"id", "1", "0", "56", "int", "0", "10", std::nullopt})
        .row({"code", "0", "0", "231", "nvarchar", "0", "0", "SQL_Latin1_General_CP1_CI_AS"})
        .row({"qty", "0", "0", "56", "int", "0", "10", std::nullopt});
  }

  // Imports `text` into table_ (dbo.acct) with the action and the continue
  // flag; `acct_catalog`: the target's catalog is dbo.acct's (else the
  // test scripted its own); `importer`: another format's (JSON, XML).
  ImportOutcome import_text(const std::string& action, bool keep_going, const std::string& text,
                            bool acct_catalog = true, GObject* importer = nullptr) {
    if (!importer) importer = dsv_.get();
    set_option(importer, "ACTION", action.c_str());
    tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
        reinterpret_cast<Exporter*>(importer), keep_going);
    if (acct_catalog) script_catalog();
    ImportOutcome outcome;
    tarvex_brevane_contracts_data_iimporter_import_from_text(
        IM(importer), text.c_str(), iconn(), table_.get(), nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto* o = static_cast<ImportOutcome*>(data);
          o->count = tarvex_brevane_contracts_data_iimporter_import_from_text_finish(
              IM(source), result, o->error.out());
          o->done = true;
        },
        &outcome);
    while (!outcome.done) g_main_context_iteration(nullptr, TRUE);
    return outcome;
  }

  // The host's own table dbo.mine (an int key "n", a "note").
  void keep_host_table() {
    tds::KeptTable mine;
    mine.name = "mine";
    mine.columns = {{"n", "int"}, {"note", "nvarchar(20)"}};
    mine.key = {"n"};
    server_.keep_table(mine);
  }

  // A statement of the host's on the import's connection; its error, if
  // any.
  std::string host_runs(const std::string& sql) {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), sql.c_str(), 0,
                                                                   error.out());
    drop_provider_logs();
    clear_captured_logs();
    return error ? error->message : "";
  }

  // The host's row of dbo.mine is there.
  bool host_row_there() const { return server_.kept_rows("dbo", "mine").size() == 1; }

  // The rows of dbo.acct as "id code qty", in key order.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const auto& row : server_.kept_rows("dbo", "acct"))
      out.push_back(row[0].value_or("NULL") + " " + row[1].value_or("NULL") + " " +
                    row[2].value_or("NULL"));
    return out;
  }

  GRef<TarvexBrevaneMetaModelMetaTable> table_;
  GRef<GObject> dsv_;
};

}  // namespace tarvex::test::data
