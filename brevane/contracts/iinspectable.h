// Answers questions about a dialect's types and the option lists of the
// host's editors.
//
// A host gets the inspector from a connection (inspector()) to fill the choices of its editors.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/db_meta_type.h"
#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsDatabaseIInspectable
    TarvexBrevaneContractsDatabaseIInspectable;
typedef struct _TarvexBrevaneContractsDatabaseIInspectableIface
    TarvexBrevaneContractsDatabaseIInspectableIface;

struct _TarvexBrevaneContractsDatabaseIInspectableIface {
  GTypeInterface parent_iface;
  gchar** (*support)(TarvexBrevaneContractsDatabaseIInspectable* self,
                     TarvexBrevaneContractsDatabaseDbMetaType kind, gint* result_length1);
  gchar* (*get_type_default)(TarvexBrevaneContractsDatabaseIInspectable* self,
                             const gchar* native_type);
  TarvexProvidersContractsDataType (*get_data_type)(
      TarvexBrevaneContractsDatabaseIInspectable* self, const gchar* native_type, gint mode);
  gchar* (*get_sql_type)(TarvexBrevaneContractsDatabaseIInspectable* self,
                         TarvexProvidersContractsDataType type);
};

#define TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IINSPECTABLE \
  (tarvex_brevane_contracts_database_iinspectable_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IINSPECTABLE(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IINSPECTABLE, \
                              TarvexBrevaneContractsDatabaseIInspectable))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IS_IINSPECTABLE(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IINSPECTABLE))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IINSPECTABLE_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IINSPECTABLE, \
                                 TarvexBrevaneContractsDatabaseIInspectableIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_database_iinspectable_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDatabaseIInspectable, g_object_unref)
/**
 * tarvex_brevane_contracts_database_iinspectable_support:
 * @kind: the option list wanted (data types, collations, character sets, index kinds and the like)
 * @result_length1: (out): the number of entries
 *
 * The entries of one option list of the host's editors for this dialect; an empty list for a kind
 * the dialect has none of.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of new texts, freed with
 *   g_strfreev()
 */
TARVEX_EXPORT gchar** tarvex_brevane_contracts_database_iinspectable_support(
    TarvexBrevaneContractsDatabaseIInspectable* self, TarvexBrevaneContractsDatabaseDbMetaType kind,
    gint* result_length1);
/**
 * tarvex_brevane_contracts_database_iinspectable_get_type_default:
 * @native_type: a type name of the dialect
 *
 * The default literal an editor offers for a column of @native_type: "0" for integers, "0.0" for
 * other numbers, a quoted date or time for the date-time types, "0x0000" for binary types, "''" (an
 * empty text literal) for any other type.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_iinspectable_get_type_default(
    TarvexBrevaneContractsDatabaseIInspectable* self, const gchar* native_type);
/**
 * tarvex_brevane_contracts_database_iinspectable_get_data_type:
 * @native_type: a type name of the dialect, such as "nvarchar(50)"
 * @mode: not used by SQL Server
 *
 * The kind of value a column of @native_type holds; %TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN
 * for a name it does not know.
 */
TARVEX_EXPORT TarvexProvidersContractsDataType
tarvex_brevane_contracts_database_iinspectable_get_data_type(
    TarvexBrevaneContractsDatabaseIInspectable* self, const gchar* native_type, gint mode);
/**
 * tarvex_brevane_contracts_database_iinspectable_get_sql_type:
 * @type: a kind of value
 *
 * The dialect's type name for a column holding @type.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_iinspectable_get_sql_type(
    TarvexBrevaneContractsDatabaseIInspectable* self, TarvexProvidersContractsDataType type);

G_END_DECLS
