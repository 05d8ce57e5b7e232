/* A program that calls libbrevane alone: it lays out the SQL text given as
 * its argument for reading and prints it.
 *
 *   cc -o format-sql format-sql.c $(pkg-config --cflags --libs brevane)
 *   ./format-sql "select a from t where b in (1, 2)"
 *
 * It needs no connection: the formatter works on the text alone. */
#include <brevane/brevane.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s SQL\n", argv[0]);
    return 1;
  }
  g_autoptr(TarvexBrevaneSupportsDatabaseFormatter) formatter =
      tarvex_brevane_supports_database_formatter_new();
  g_autofree gchar* text = tarvex_brevane_contracts_database_iformattable_beautify(
      TARVEX_BREVANE_CONTRACTS_DATABASE_IFORMATTABLE(formatter), argv[1]);
  printf("%s\n", text);
  return 0;
}
