/* A host program of one's own, in C, against the installed libraries:
 *
 *   cc -o example example.c $(pkg-config --cflags --libs brevane)
 *   ./example HOST PORT USER PASSWORD DATABASE QUERY CSV-FILE
 *
 * Opens a SQL Server connection, reads the query's rows one by one through a
 * reader, runs it again into a table model and exports that as CSV. Exits
 * with 2 when the server refuses the login, 1 on any other failure.
 *
 * Ownership follows GObject's rule: what a function returns as new (every
 * `(transfer full)` in the headers) is the caller's to free, here through
 * g_autoptr and g_autofree; what it lends (`(transfer none)`) is not. */
#include <brevane/brevane.h>
#include <providers/fenrow.h>
#include <stdio.h>
#include <stdlib.h>

typedef TarvexBrevaneContractsDatabaseIConnection Connection;

/* Every row of the query, one line each, its cells separated by " | ". */
static gboolean print_rows(Connection* connection, const char* query, GError** error) {
  g_autoptr(TarvexProvidersContractsIDataReader) reader =
      tarvex_brevane_contracts_database_iconnection_execute_reader(connection, query, error);
  if (reader == NULL) return FALSE;
  gint fields = tarvex_providers_contracts_idata_reader_get_field_count(reader);
  for (gint f = 0; f < fields; f++) {
    g_autofree gchar* name = tarvex_providers_contracts_idata_reader_get_name(reader, f, error);
    if (name == NULL) return FALSE;
    printf("%s%s", f ? " | " : "", name);
  }
  printf("\n");
  gint rows = 0;
  while (tarvex_providers_contracts_idata_reader_read(reader, error)) {
    for (gint f = 0; f < fields; f++) {
      gboolean null = tarvex_providers_contracts_idata_reader_is_null(reader, f, error);
      g_autofree gchar* text =
          null ? g_strdup("NULL")
               : tarvex_providers_contracts_idata_reader_get_string(reader, f, error);
      if (*error) return FALSE;
      printf("%s%s", f ? " | " : "", text);
    }
    printf("\n");
    rows++;
  }
  if (*error) return FALSE; /* read stops with FALSE at the end and on a failure */
  printf("(%d rows read)\n", rows);
  /* The reader holds the connection's result: close it before the next query. */
  tarvex_providers_contracts_idata_reader_close(reader, error);
  return *error == NULL;
}

/* The query's result as a table model, written to a CSV file. */
static gboolean export_csv(Connection* connection, const char* query, const char* path,
                           GError** error) {
  g_autoptr(TarvexProvidersContractsTableModel) model =
      tarvex_brevane_contracts_database_iconnection_execute_as_model(connection, query, 0, error);
  if (model == NULL) return FALSE;
  g_autoptr(TarvexBrevaneSupportsDataExtractorsDsvExtractor) csv =
      tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv");
  gint rows = tarvex_brevane_contracts_data_iexporter_export_to_file(
      TARVEX_BREVANE_CONTRACTS_DATA_IEXPORTER(csv), model, path, NULL, NULL, error);
  if (rows < 0) return FALSE;
  printf("%d rows exported to %s\n", rows, path);
  return TRUE;
}

int main(int argc, char** argv) {
  if (argc != 8) {
    fprintf(stderr, "usage: %s HOST PORT USER PASSWORD DATABASE QUERY CSV-FILE\n", argv[0]);
    return 1;
  }
  /* No start-up is needed: without the logging service the libraries'
     own log lines are simply not written. */
  g_autoptr(TarvexProvidersContractsServer) server = tarvex_providers_contracts_server_new();
  tarvex_providers_contracts_server_set_host(server, argv[1]);
  tarvex_providers_contracts_server_set_port(server, atoi(argv[2]));
  tarvex_providers_contracts_server_set_username(server, argv[3]);
  tarvex_providers_contracts_server_set_password(server, argv[4]);
  tarvex_providers_contracts_server_set_initial(server, argv[5]);

  g_autoptr(TarvexBrevaneSupportsDatabaseSQLServerConnection) sql_server =
      tarvex_brevane_supports_database_sql_server_connection_new();
  Connection* connection = TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(sql_server);

  g_autoptr(GError) error = NULL;
  tarvex_brevane_contracts_database_iconnection_open(connection, server, NULL, &error);
  if (error != NULL) {
    /* A wrong password, an unknown user, a server that cannot be reached:
       the message says which. */
    fprintf(stderr, "cannot open: %s\n", error->message);
    return 2;
  }
  /* Lent by the connection: not freed here. */
  printf("connected to SQL Server %s\n",
         tarvex_brevane_contracts_database_iconnection_get_version(connection));

  gboolean ok =
      print_rows(connection, argv[6], &error) && export_csv(connection, argv[6], argv[7], &error);
  if (!ok) fprintf(stderr, "failed: %s\n", error ? error->message : "no error said");

  g_autoptr(GError) close_error = NULL;
  tarvex_brevane_contracts_database_iconnection_close(connection, &close_error);
  if (close_error != NULL) {
    fprintf(stderr, "close: %s\n", close_error->message);
    ok = FALSE;
  }
  return ok ? 0 : 1;
}
