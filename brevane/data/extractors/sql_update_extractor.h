// A T-SQL UPDATE statement per row of a table model, of the table of the
// option "TABLENAME" (required; "SCHEMANAME" adds its schema), keyed on the
// columns the option "PRIMARY_KEYS" names (joined by ","; the first column
// when absent): keys are compared (IS NULL for a NULL key) and the other
// columns set. Literals as the INSERT exporter writes them.
//
// A host creates one, sets "TABLENAME" and "PRIMARY_KEYS", and exports a table model (iexporter.h).
#pragma once

#include "brevane/data/extractors/base_extractor.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_SQL_UPDATE_EXTRACTOR \
  (tarvex_brevane_supports_data_extractors_sql_update_extractor_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractor,
                                       tarvex_brevane_supports_data_extractors_sql_update_extractor,
                                       TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS,
                                       SQL_UPDATE_EXTRACTOR,
                                       TarvexBrevaneSupportsDataExtractorsBaseExtractor)

struct _TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractorClass {
  TarvexBrevaneSupportsDataExtractorsBaseExtractorClass parent_class;
};

/**
 * tarvex_brevane_supports_data_extractors_sql_update_extractor_new:
 *
 * Creates an exporter of one T-SQL UPDATE statement per row, keyed on the columns the option
 * "PRIMARY_KEYS" names with an empty option map; a host fills the options (get_options()) and calls
 * its export or import functions.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractor*
tarvex_brevane_supports_data_extractors_sql_update_extractor_new(void);
/**
 * tarvex_brevane_supports_data_extractors_sql_update_extractor_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an exporter of one T-SQL UPDATE statement per row of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsSqlUpdateExtractor*
tarvex_brevane_supports_data_extractors_sql_update_extractor_construct(GType object_type);

G_END_DECLS
