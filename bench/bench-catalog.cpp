// Catalog reads at scale, against the in-process TDS test server: the deep
// fill of a schema of N tables, beside the baseline of the same run (the
// schema listed, then each table filled on its own, as deep fills did
// before); a structure compare (initialize and preview) of two such
// schemas; and the transfer of one table beside N tables nobody selected.
//
// Each figure is the first run of its step in a fresh process (this
// program runs itself once per step and size): batches the server
// received, time, and peak resident memory (reset before the step, read
// after it). The time a link would add is batches times its round trip.
//
//   bench-catalog [SIZES...]          every step at each size (10 200 1000)
//   bench-catalog STEP N              one step: fill, fill-one-by-one,
//                                     compare or transfer
#include <glib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "brevane/brevane.h"
#include "common/tarvex-gobject-private.h"
#include "tests/support/tds-catalog.h"
#include "tests/support/tds-server.h"

namespace tds = tarvex::test::tds;
namespace catalog = tarvex::test::catalog;
using Clock = std::chrono::steady_clock;
using tarvex::GRef;
using IConnection = TarvexBrevaneContractsDatabaseIConnection;

namespace {

// Scans /proc/self/status for the line whose name is exactly `field` followed by a colon, so
// "VmHWM" cannot match a longer name that shares its prefix, and returns the number after the
// colon through atol, which skips the padding: "VmHWM:   51234 kB" gives 51234. It returns -1 when
// no line matches or the file cannot be read.
long status_kb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return std::atol(line.c_str() + n + 1);
  return -1;
}

// Clears the high-water mark that VmHWM reports, so that a later status_kb("VmHWM") gives the
// step's own peak. Right after the reset that peak equals what is already resident, so memory held
// from before the step still counts in it.
void reset_peak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// A log handler that drops every message. run_step installs it so that library logging does not
// mix with the figure lines the parent process shows.
void quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// A schema of `tables` tables of 8 columns, each but the first referring
// to the first; `wider` gives the first table one column more.
catalog::Schema schema_of(const std::string& name, int tables, bool wider = false) {
  // With tables 3 and wider true this builds t0 with 9 columns and no reference (it is passed ""),
  // and t1 and t2 with 8 columns each, both referring to "t0". With wider false, t0 also has 8
  // columns.
  catalog::Schema schema;
  schema.name = name;
  for (int i = 0; i < tables; i++)
    schema.tables.push_back(
        catalog::plain_table("t" + std::to_string(i), i == 0 && wider ? 9 : 8, i ? "t0" : ""));
  return schema;
}

// "(?s)." matches any batch that has at least one character, newlines included, and answers it
// with one int column. A batch that no narrower rule names still gets an answer. The three
// narrower rules answer the version probe, the state of database "bench" and the lookup of schema
// dbo.
void script_server(tds::Server& server) {
  server.on_pattern("(?s).").result({{"x", "int", true}});
  server.on_pattern("SERVERPROPERTY\\('ProductVersion'\\)")
      .result({{"version", "sql_variant", true}})
      .row({"nvarchar(128):16.0.1000.6"});
  server.on_pattern("FROM sys\\.databases d LEFT JOIN.*d\\.name=N'bench'")
      .result({{"state", "nvarchar(60)", true}})
      .row({"ONLINE"});
  server.on_pattern("INFORMATION_SCHEMA\\.SCHEMATA WHERE SCHEMA_ID")
      .result(
          {{"SCHEMA_NAME", "sysname"}, {"SCHEMA_OWNER", "sysname", true}, {"x", "sysname", true}})
      .row({"dbo", "dbo", std::nullopt});
}

GRef<TarvexBrevaneSupportsDatabaseSQLServerConnection> open_on(tds::Server& server) {
  auto connection = tarvex::adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
  auto description = tarvex::adoptGRef(tarvex_providers_contracts_server_new());
  tarvex_providers_contracts_server_set_host(description.get(), "127.0.0.1");
  tarvex_providers_contracts_server_set_port(description.get(), server.port());
  tarvex_providers_contracts_server_set_username(description.get(), "sa");
  tarvex_providers_contracts_server_set_password(description.get(), "secret");
  tarvex_providers_contracts_server_set_initial(description.get(), "master");
  GError* error = nullptr;
  tarvex_brevane_contracts_database_iconnection_open(
      reinterpret_cast<IConnection*>(connection.get()), description.get(), nullptr, &error);
  if (error) {
    std::fprintf(stderr, "open: %s\n", error->message);
    std::exit(1);
  }
  return connection;
}

// Views the connection as the IConnection interface that the contract functions take. No reference
// is added, so the GRef passed in must outlive the pointer returned.
IConnection* iconn(const GRef<TarvexBrevaneSupportsDatabaseSQLServerConnection>& c) {
  return reinterpret_cast<IConnection*>(c.get());
}

// The g_strdup/g_free pairs make the map copy each key and value it stores, so the temporary
// std::string buffers may go away once the call returns.
GRef<GeeMap> options(const std::vector<std::pair<std::string, std::string>>& entries) {
  auto map = GRef<GeeMap>::adopt(GEE_MAP(gee_hash_map_new(
      G_TYPE_STRING, (GBoxedCopyFunc)g_strdup, g_free, G_TYPE_STRING, (GBoxedCopyFunc)g_strdup,
      g_free, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)));
  for (const auto& [k, v] : entries) gee_map_set(map.get(), k.c_str(), v.c_str());
  return map;
}

// Does nothing when `error` is null. Otherwise it prints the message under `what` and ends the
// process with status 1.
void fail_on(GError* error, const char* what) {
  if (!error) return;
  std::fprintf(stderr, "%s: %s\n", what, error->message);
  std::exit(1);
}

// batches counts the source server's batches during the step. other_batches counts the target's;
// it stays 0 in the fill steps, and print shows it only when it is not zero.
struct Figures {
  size_t batches = 0, other_batches = 0;
  double seconds = 0;
  long peak_kb = 0;
};

// The last figure assumes 20 ms of round trip per batch: 1,200 source batches and 300 target
// batches give 0.02 × 1,500 = 30.0 s. The temporary made by std::to_string lives until the end of
// the full expression, so its c_str stays valid for the printf.
void print(const char* step, int n, const Figures& f, const char* note) {
  std::printf(
      "%-16s %5d tables: %6zu batches%s, %8.3f s, peak %7ld kB; at 20 ms a batch: %7.1f s%s\n",
      step, n, f.batches,
      f.other_batches ? (" (+" + std::to_string(f.other_batches) + " on the target)").c_str() : "",
      f.seconds, f.peak_kb, 0.02 * double(f.batches + f.other_batches), note);
}

// Runs one step in this process and returns 0 when it succeeds, 1 when the step's result is
// missing or failed, and 2 for an unknown step name. Open and library errors end the process
// instead. The private FreeTDS configuration is put in place before any login. Both servers get
// the common rules, but only compare and transfer start the target.
int run_step(const std::string& step, int n) {
  tds::use_private_freetds_conf();
  g_log_set_default_handler(quiet, nullptr);
  tarvex_brevane_foundation_services_initialize();
  tds::Server source, target;
  script_server(source);
  script_server(target);
  Figures f;

  // The two fill steps differ in the reads scripted on the source: WholeSchema for "fill", and
  // WholeSchemaAndAnyObject for the table-by-table baseline.
  if (step == "fill" || step == "fill-one-by-one") {
    catalog::script(
        source, schema_of("dbo", n),
        step == "fill" ? catalog::Reads::WholeSchema : catalog::Reads::WholeSchemaAndAnyObject);
    source.start();
    auto connection = open_on(source);
    auto adapter = GRef<TarvexBrevaneContractsDatabaseIAdaptable>::adopt(
        tarvex_brevane_contracts_database_iconnection_adapter(iconn(connection)));
    auto schema = GRef<TarvexBrevaneMetaModelMetaSchema>::adopt(
        tarvex_brevane_meta_model_meta_schema_new_with_names("bench", "dbo"));
    // Batches sent while opening the connection (login, version probe) come before this count, so
    // they are left out of the step's figure.
    const size_t before = source.batch_texts().size();
    reset_peak();
    auto start = Clock::now();
    GError* error = nullptr;
    if (step == "fill") {
      tarvex_brevane_contracts_database_iadaptable_fill_meta_schema(adapter.get(), schema.get(),
                                                                    TRUE, TRUE, &error);
    } else {
      tarvex_brevane_contracts_database_iadaptable_fill_meta_schema(adapter.get(), schema.get(),
                                                                    FALSE, TRUE, &error);
      // The baseline lists the schema first, then fills each listed table on its own.
      GeeArrayList* tables = tarvex_brevane_meta_model_meta_schema_get_tables(schema.get());
      const int count = gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(tables));
      // The loop stops at the first failed table fill. The error is reported only after the time
      // and the peak are taken.
      for (int i = 0; i < count && !error; i++) {
        auto table = GRef<TarvexBrevaneMetaModelMetaTable>::adopt(
            static_cast<TarvexBrevaneMetaModelMetaTable*>(
                gee_abstract_list_get(GEE_ABSTRACT_LIST(tables), i)));
        tarvex_brevane_contracts_database_iadaptable_fill_meta_table(adapter.get(), table.get(),
                                                                     TRUE, &error);
      }
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.peak_kb = status_kb("VmHWM");
    fail_on(error, step.c_str());
    // The batch count is the difference taken after the step, so it holds only the batches the
    // fill itself sent.
    f.batches = source.batch_texts().size() - before;
    print(step.c_str(), n, f, step == "fill" ? "" : "  (baseline: the former deep fill)");
    return 0;
  }

  if (step == "compare") {
    // The target's first table has one more column than the source's, so the compare always finds
    // a difference to preview.
    catalog::script(source, schema_of("dbo", n), catalog::Reads::WholeSchema);
    catalog::script(target, schema_of("dbo", n, true), catalog::Reads::WholeSchema);
    source.start();
    target.start();
    auto source_connection = open_on(source);
    auto target_connection = open_on(target);
    // Both sides name database "bench" and schema dbo, the names the scripted servers answer for.
    auto map = options({{"OPTION|SOURCE|DATABASE", "bench"},
                        {"OPTION|SOURCE|SCHEMA", "dbo"},
                        {"OPTION|TARGET|DATABASE", "bench"},
                        {"OPTION|TARGET|SCHEMA", "dbo"}});
    auto sync = GRef<TarvexBrevaneTransformStructureSynchronizer>::adopt(
        tarvex_brevane_transform_structure_synchronizer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync.get());
    tarvex_brevane_transform_itransform_set_server_source(it, iconn(source_connection));
    tarvex_brevane_transform_itransform_set_server_target(it, iconn(target_connection));
    const size_t source_before = source.batch_texts().size();
    const size_t target_before = target.batch_texts().size();
    reset_peak();
    auto start = Clock::now();
    GError* error = nullptr;
    // Both initialize and preview fall inside the timed span. A failed initialize ends the process
    // before preview is called.
    tarvex_brevane_transform_itransform_initialize(it, &error);
    fail_on(error, "initialize");
    auto patched = GRef<GObject>::adopt(tarvex_brevane_transform_isynchronize_preview(
        TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync.get()), &error));
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.peak_kb = status_kb("VmHWM");
    fail_on(error, "preview");
    // A null preview means the schemas compared equal. Since the wider table should prevent that,
    // the step reports it and returns 1 rather than print a figure.
    if (!patched) {
      std::fprintf(stderr, "compare: the schemas compared equal\n");
      return 1;
    }
    f.batches = source.batch_texts().size() - source_before;
    // other_batches holds the target's share, and print adds it to the round-trip estimate.
    f.other_batches = target.batch_texts().size() - target_before;
    print("compare", n, f, "");
    return 0;
  }

  if (step == "transfer") {
    // One table of 1,000 rows moved, n tables beside it. Its own queries
    // are scripted once for any table (it comes first), so that the
    // server's rules do not grow with the tables.
    catalog::Schema schema = schema_of("dbo", n);
    // "moved" is inserted in front, so it is the first table: with n 200 the schema holds 201
    // tables, and print reports n + 1.
    schema.tables.insert(schema.tables.begin(), catalog::plain_table("moved", 2));
    catalog::script(source, schema, catalog::Reads::WholeSchemaAndAnyObject);
    // The moved table's ordered SELECT is answered with 1,000 generated rows of an int and an
    // nvarchar(40) column.
    source.on_pattern("^SELECT .* FROM \\[dbo\\]\\.\\[moved\\] ORDER BY")
        .generate(1000, {{"c1", "int"}, {"c2", "nvarchar(40)"}});
    source.start();
    target.start();
    auto source_connection = open_on(source);
    auto target_connection = open_on(target);
    // Only schema dbo and table "moved" are marked. The n tables of schema_of stay unselected.
    auto map = options({{"OPTION|SOURCE|DATABASE", "bench"},
                        {"schema|dbo|MODE", "true"},
                        {"table|moved|MODE", "true"}});
    auto transfer = GRef<TarvexBrevaneTransformTransfer>::adopt(
        tarvex_brevane_transform_transfer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get());
    tarvex_brevane_transform_itransform_set_server_source(it, iconn(source_connection));
    tarvex_brevane_transform_itransform_set_server_target(it, iconn(target_connection));
    // handle takes no GError, so the step's outcome is read from progress->failed after the run.
    // The progress object is released right after that read.
    auto* progress = tarvex_brevane_contracts_thread_progress_new();
    tarvex_brevane_transform_itransform_set_progress(it, progress);
    const size_t source_before = source.batch_texts().size();
    const size_t target_before = target.batch_texts().size();
    reset_peak();
    auto start = Clock::now();
    tarvex_brevane_transform_itransform_handle(it);
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.peak_kb = status_kb("VmHWM");
    f.batches = source.batch_texts().size() - source_before;
    f.other_batches = target.batch_texts().size() - target_before;
    const bool ok = progress->failed == 0;
    tarvex_brevane_contracts_thread_progress_unref(progress);
    if (!ok) {
      std::fprintf(stderr, "transfer: a step failed\n");
      return 1;
    }
    print("transfer 1 of", n + 1, f, "  (source batches: catalog, one streamed read)");
    return 0;
  }
  std::fprintf(stderr, "unknown step %s\n", step.c_str());
  return 2;
}

}  // namespace

// Exactly two arguments, with a first one that does not start with a digit, mean one step in this
// process: "fill 200". Any other arguments are sizes, so "10 200" runs every step at 10 and at 200
// tables.
int main(int argc, char** argv) {
  if (argc == 3 && !g_ascii_isdigit(argv[1][0])) return run_step(argv[1], std::atoi(argv[2]));
  std::vector<std::string> sizes;
  for (int i = 1; i < argc; i++) sizes.push_back(argv[i]);
  if (sizes.empty()) sizes = {"10", "200", "1000"};
  std::printf("catalog reads, each the first run in a fresh process\n");
  int status = 0;
  // Each step at each size runs in a child of this same program, so every figure is the first run
  // of that step in a fresh process. The outer loop is the step and the inner loop is the size.
  for (const char* step : {"fill", "fill-one-by-one", "compare", "transfer"}) {
    for (const auto& size : sizes) {
      gchar* child_argv[] = {argv[0], const_cast<gchar*>(step), const_cast<gchar*>(size.c_str()),
                             nullptr};
      gint exit_status = 0;
      GError* error = nullptr;
      // The child inherits stdout, so this process's buffered output must be flushed first or it
      // could appear after the child's lines.
      std::fflush(stdout);
      // A failed spawn stops the whole run with status 1. A child that exits with an error only
      // sets the final status to 1, and the loop goes on.
      if (!g_spawn_sync(nullptr, child_argv, nullptr, G_SPAWN_CHILD_INHERITS_STDIN, nullptr,
                        nullptr, nullptr, nullptr, &exit_status, &error)) {
        std::fprintf(stderr, "%s\n", error->message);
        g_error_free(error);
        return 1;
      }
      if (!g_spawn_check_wait_status(exit_status, nullptr)) status = 1;
    }
  }
  // The transfer also alone: no table beside the moved one.
  gchar* child_argv[] = {argv[0], const_cast<gchar*>("transfer"), const_cast<gchar*>("0"), nullptr};
  // The moved table alone, with n 0. Here only a failing exit of the child changes the status.
  gint exit_status = 0;
  std::fflush(stdout);
  if (g_spawn_sync(nullptr, child_argv, nullptr, G_SPAWN_CHILD_INHERITS_STDIN, nullptr, nullptr,
                   nullptr, nullptr, &exit_status, nullptr) &&
      !g_spawn_check_wait_status(exit_status, nullptr))
    status = 1;
  return status;
}
