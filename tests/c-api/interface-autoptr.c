/* Every interface of the public headers held by g_autoptr, as a C host
   holds what execute_reader, adapter and the like return. Compiling this
   file is most of the check; running it proves that leaving the scope
   drops the reference. */
#include <stdio.h>

#include "brevane/brevane.h"

/* There is no runtime check here. Each declaration compiles only if the headers give that
   interface type a g_autoptr cleanup, so a missing cleanup stops the build. Every pointer stays
   NULL, and g_autoptr frees nothing for NULL at scope end. The (void) casts keep unused-variable
   warnings quiet, and the constant 1 lets main fold the result into ok. */
static int all_interfaces_declare_a_cleanup(void) {
  g_autoptr(TarvexBrevaneContractsCodeGenIAppCodeBuildable) i0 = NULL;
  g_autoptr(TarvexBrevaneContractsCodeGenISqlCodeBuildable) i1 = NULL;
  g_autoptr(TarvexBrevaneContractsContainerIContainer) i2 = NULL;
  g_autoptr(TarvexBrevaneContractsCryptoIAsymmetricCipher) i3 = NULL;
  g_autoptr(TarvexBrevaneContractsCryptoISymmetricCipher) i4 = NULL;
  g_autoptr(TarvexBrevaneContractsDataIDocument) i5 = NULL;
  g_autoptr(TarvexBrevaneContractsDataIExporter) i6 = NULL;
  g_autoptr(TarvexBrevaneContractsDataIImporter) i7 = NULL;
  g_autoptr(TarvexBrevaneContractsDatabaseIAdaptable) i8 = NULL;
  g_autoptr(TarvexBrevaneContractsDatabaseIBuildable) i9 = NULL;
  g_autoptr(TarvexBrevaneContractsDatabaseICachable) i10 = NULL;
  g_autoptr(TarvexBrevaneContractsDatabaseIConnection) i11 = NULL;
  g_autoptr(TarvexBrevaneContractsDatabaseIExplorable) i12 = NULL;
  g_autoptr(TarvexBrevaneContractsDatabaseIFormattable) i13 = NULL;
  g_autoptr(TarvexBrevaneContractsDatabaseIInspectable) i14 = NULL;
  g_autoptr(TarvexBrevaneContractsDatabaseIStatement) i15 = NULL;
  g_autoptr(TarvexBrevaneContractsIClonable) i16 = NULL;
  g_autoptr(TarvexBrevaneContractsLogIFormatter) i17 = NULL;
  g_autoptr(TarvexBrevaneContractsLogILogHandler) i18 = NULL;
  g_autoptr(TarvexBrevaneContractsLogILogManager) i19 = NULL;
  g_autoptr(TarvexBrevaneContractsLogILogger) i20 = NULL;
  g_autoptr(TarvexBrevaneContractsSerializationIJsonSerializer) i21 = NULL;
  g_autoptr(TarvexBrevaneContractsStorageIStorable) i22 = NULL;
  g_autoptr(TarvexBrevaneMetaModelIMetaData) i23 = NULL;
  g_autoptr(TarvexBrevaneTransformISynchronize) i24 = NULL;
  g_autoptr(TarvexBrevaneTransformITransform) i25 = NULL;
  g_autoptr(TarvexProvidersContractsIDataReader) i26 = NULL;
  g_autoptr(TarvexProvidersContractsIInteger) i27 = NULL;
  g_autoptr(TarvexProvidersContractsINumeric) i28 = NULL;
  g_autoptr(TarvexProvidersContractsIProvider) i29 = NULL;
  g_autoptr(TarvexProvidersContractsIResult) i30 = NULL;
  g_autoptr(TarvexProvidersContractsIUnsigned) i31 = NULL;
  g_autoptr(TarvexProvidersContractsIValue) i32 = NULL;
  g_autoptr(TarvexProvidersSupportsISQLServerError) i33 = NULL;
  g_autoptr(TarvexProvidersSupportsISQLServerType) i34 = NULL;
  (void)i0;
  (void)i1;
  (void)i2;
  (void)i3;
  (void)i4;
  (void)i5;
  (void)i6;
  (void)i7;
  (void)i8;
  (void)i9;
  (void)i10;
  (void)i11;
  (void)i12;
  (void)i13;
  (void)i14;
  (void)i15;
  (void)i16;
  (void)i17;
  (void)i18;
  (void)i19;
  (void)i20;
  (void)i21;
  (void)i22;
  (void)i23;
  (void)i24;
  (void)i25;
  (void)i26;
  (void)i27;
  (void)i28;
  (void)i29;
  (void)i30;
  (void)i31;
  (void)i32;
  (void)i33;
  (void)i34;
  return 1;
}

/* An object held through an interface it implements is released when the
   g_autoptr goes out of scope. */
static int released_at_scope_end(GObject* object, GType iface) {
  /* watch starts as the object itself. The weak pointer added below resets it to NULL when the
     object is finalized, so NULL after the scoped blocks means the reference passed in was the
     last one and the g_autoptr dropped it. */
  gpointer watch = object;
  /* An object that lacks the interface is reported and unreffed here so the caller's reference is
     not leaked, and the check counts as failed. */
  if (!G_TYPE_CHECK_INSTANCE_TYPE(object, iface)) {
    printf("%s does not implement %s\n", G_OBJECT_TYPE_NAME(object), g_type_name(iface));
    g_object_unref(object);
    return 0;
  }
  /* The weak pointer is added only after the type check, so the early return above leaves no
     dangling weak reference on the stack variable. */
  g_object_add_weak_pointer(object, &watch);
  /* Each branch casts to the interface pointer type and lets g_autoptr unref it at the closing
     brace. An iface with no branch drops nothing, so watch stays set and the call reports it still
     alive. */
  if (iface == TARVEX_PROVIDERS_CONTRACTS_TYPE_IPROVIDER) {
    g_autoptr(TarvexProvidersContractsIProvider) held = (TarvexProvidersContractsIProvider*)object;
    (void)held;
  } else if (iface == TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IEXPORTER) {
    g_autoptr(TarvexBrevaneContractsDataIExporter) held =
        (TarvexBrevaneContractsDataIExporter*)object;
    (void)held;
  } else if (iface == TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION) {
    g_autoptr(TarvexBrevaneContractsDatabaseIConnection) held =
        (TarvexBrevaneContractsDatabaseIConnection*)object;
    (void)held;
  } else if (iface == TARVEX_PROVIDERS_CONTRACTS_TYPE_IVALUE) {
    g_autoptr(TarvexProvidersContractsIValue) held = (TarvexProvidersContractsIValue*)object;
    (void)held;
  }
  /* Reaching here with watch set means the object survived its g_autoptr scope. */
  if (watch != NULL) printf("%s still alive\n", g_type_name(iface));
  return watch == NULL;
}

/* ok gathers every result. Each call comes before "&& ok" so it still runs after an earlier
   failure, which short-circuit evaluation would otherwise skip. */
int main(void) {
  int ok = all_interfaces_declare_a_cleanup();
  ok = released_at_scope_end(G_OBJECT(tarvex_providers_supports_sql_server_provider_new()),
                             TARVEX_PROVIDERS_CONTRACTS_TYPE_IPROVIDER) &&
       ok;
  ok = released_at_scope_end(
           G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")),
           TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IEXPORTER) &&
       ok;
  ok = released_at_scope_end(G_OBJECT(tarvex_brevane_supports_database_sql_server_connection_new()),
                             TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION) &&
       ok;
  /* The value is built by the factory from a data type and the text "7", then held through the
     IValue interface. */
  ok = released_at_scope_end(G_OBJECT(tarvex_providers_contracts_ivalue_factory(
                                 TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "7")),
                             TARVEX_PROVIDERS_CONTRACTS_TYPE_IVALUE) &&
       ok;
  /* The verdict is printed to standard output, so a failing run also shows it beside the
     still-alive lines. */
  printf("interface cleanups: %s\n", ok ? "ok" : "FAILED");
  /* The exit status is 0 only if the compile-time cleanups and all four scope checks passed. */
  return ok ? 0 : 1;
}
