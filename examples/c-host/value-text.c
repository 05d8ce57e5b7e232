/* A program that calls libfenrow alone: it makes a typed value of the kind
 * its first argument names (a nick of TarvexProvidersContractsDataType, such
 * as "int64") from the text of its second, as a grid cell holds it, and
 * prints the value's text.
 *
 *   cc -o value-text value-text.c $(pkg-config --cflags --libs fenrow)
 *   ./value-text int64 0x2A
 */
#include <providers/fenrow.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s KIND TEXT\n", argv[0]);
    return 1;
  }
  g_autoptr(GEnumClass) kinds = g_type_class_ref(TARVEX_PROVIDERS_CONTRACTS_TYPE_DATA_TYPE);
  GEnumValue* kind = g_enum_get_value_by_nick(kinds, argv[1]);
  if (kind == NULL) {
    fprintf(stderr, "%s: no kind of value is named %s\n", argv[0], argv[1]);
    return 1;
  }
  g_autoptr(TarvexProvidersContractsValueObject) value =
      tarvex_providers_contracts_ivalue_factory(kind->value, argv[2]);
  g_autofree gchar* text = tarvex_providers_contracts_value_object_to_string(value);
  printf("%s\n", text);
  return 0;
}
