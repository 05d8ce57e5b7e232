// The document settings of a data dictionary: title, data version,
// description, footer text and footer link (a footer is written only when
// its text is not empty).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsDataConfiguration TarvexBrevaneContractsDataConfiguration;

struct _TarvexBrevaneContractsDataConfiguration {
  gchar* title;
  gchar* data_version;
  gchar* description;
  gchar* footer_text;
  gchar* footer_link;
};

#define TARVEX_BREVANE_CONTRACTS_DATA_TYPE_CONFIGURATION \
  (tarvex_brevane_contracts_data_configuration_get_type())

TARVEX_EXPORT GType tarvex_brevane_contracts_data_configuration_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_contracts_data_configuration_copy:
 * @dest: the record to copy into; its old texts are not freed
 *
 * Copies the five texts (title, data version, description, footer text and link) of this record
 * into @dest.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_data_configuration_copy(
    const TarvexBrevaneContractsDataConfiguration* self,
    TarvexBrevaneContractsDataConfiguration* dest);
/**
 * tarvex_brevane_contracts_data_configuration_destroy:
 *
 * Frees the record's five texts and sets them to %NULL, leaving the record's memory to its owner.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_data_configuration_destroy(
    TarvexBrevaneContractsDataConfiguration* self);
// A new heap copy, released with _free.
/**
 * tarvex_brevane_contracts_data_configuration_dup:
 *
 * A new record holding copies of the five texts.
 *
 * Returns: (transfer full): a new record, freed with
 *   tarvex_brevane_contracts_data_configuration_free()
 */
TARVEX_EXPORT TarvexBrevaneContractsDataConfiguration*
tarvex_brevane_contracts_data_configuration_dup(
    const TarvexBrevaneContractsDataConfiguration* self);
/**
 * tarvex_brevane_contracts_data_configuration_free:
 *
 * Frees the record's texts and a record made by dup(); %NULL is accepted.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_data_configuration_free(
    TarvexBrevaneContractsDataConfiguration* self);

G_END_DECLS
