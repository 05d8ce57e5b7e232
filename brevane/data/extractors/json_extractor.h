// JSON documents of table data: one object whose member "RECORDS" is an
// array of one object per row, members named by the columns (a repeated
// column name gets "_2", "_3", ... so no value is lost). NULL cells are
// JSON null; booleans true or false; integers and floating numbers JSON
// numbers; decimals and every other kind strings of their exact text.
//
// Options: "FILENAME" (file loads and imports), "ACTION" (imports).
// Loading gives an all-string model whose columns are the members of every
// record, in order of first appearance; records are matched by member name,
// a member a record lacks is NULL. Malformed structure, and a text that is
// not UTF-8 (a lone surrogate escape among them), is an error of the domain
// "JSON", code -1. An export refuses a text that is not UTF-8, naming its
// row and column.
//
// A host creates one, sets its options, and exports a table model or imports a document
// (iexporter.h, iimporter.h).
#pragma once

#include "brevane/contracts/iimporter.h"
#include "brevane/data/extractors/base_extractor.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_JSON_EXTRACTOR \
  (tarvex_brevane_supports_data_extractors_json_extractor_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDataExtractorsJsonExtractor,
                                       tarvex_brevane_supports_data_extractors_json_extractor,
                                       TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS, JSON_EXTRACTOR,
                                       TarvexBrevaneSupportsDataExtractorsBaseExtractor)

struct _TarvexBrevaneSupportsDataExtractorsJsonExtractorClass {
  TarvexBrevaneSupportsDataExtractorsBaseExtractorClass parent_class;
};

/**
 * tarvex_brevane_supports_data_extractors_json_extractor_new:
 *
 * Creates a JSON exporter and importer of table data ("RECORDS": one object per row) with an empty
 * option map; a host fills the options (get_options()) and calls its export or import functions.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsJsonExtractor*
tarvex_brevane_supports_data_extractors_json_extractor_new(const gchar* file_extension);
/**
 * tarvex_brevane_supports_data_extractors_json_extractor_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a JSON exporter and importer of table data of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsJsonExtractor*
tarvex_brevane_supports_data_extractors_json_extractor_construct(GType object_type,
                                                                 const gchar* file_extension);

G_END_DECLS
