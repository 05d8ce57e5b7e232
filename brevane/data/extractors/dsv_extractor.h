// Delimiter-separated text (RFC 4180 comma-separated values by default):
// export of a table model to a text or, streamed, to a file; loading into
// an all-string model; import into a table record by record.
//
// Options: "ROW_PREFIX", "ROW_SUFFIX", "NULL_VALUE" (text of a NULL cell,
// empty by default), "HAS_HEADER" ("true" or absent: a header line),
// "DELIMITER_COLUMN" (","), "DELIMITER_ROWNEW" ("\n"; on reading CR LF
// ends a record as well), "QUOTATION_LIST" (left quote, right quote, left
// escape and right escape joined by "-"; two double quotes by default; an
// escape is its quote after an escape mark, and a mark other than the
// quote, as the backslash of \", is written twice for itself),
// "QUOTATION_TIME" ("ifneed" or "always"), "FILENAME", "ENCODING"
// ("UTF-8"), "COLUMNS" (the file's field names joined by ","; the header's
// names when absent), "ACTION" (see the base).
//
// A value is quoted when it holds the column delimiter, a quote, CR, LF
// or a row-delimiter character, or equals the NULL text; so a NULL cell
// (unquoted NULL text) and an empty text ("") stay apart, and loading
// gives NULL for an unquoted field equal to the NULL text. A value holding
// an escape mark is quoted too.
//
// With a header line, a record of another width fails (a load, or that
// record of an import), named; without one a load takes its width from the
// first record and an import from COLUMNS: a shorter record gives the
// fields it has, a wider one fails. An empty line is no record. A text that
// is not UTF-8 fails the same way, named by record, field and offset.
//
// A host creates one, sets its options, and exports a table model or imports a file into a table
// (iexporter.h, iimporter.h).
#pragma once

#include "brevane/contracts/iimporter.h"
#include "brevane/data/extractors/base_extractor.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_DSV_EXTRACTOR \
  (tarvex_brevane_supports_data_extractors_dsv_extractor_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDataExtractorsDsvExtractor,
                                       tarvex_brevane_supports_data_extractors_dsv_extractor,
                                       TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS, DSV_EXTRACTOR,
                                       TarvexBrevaneSupportsDataExtractorsBaseExtractor)

struct _TarvexBrevaneSupportsDataExtractorsDsvExtractorClass {
  TarvexBrevaneSupportsDataExtractorsBaseExtractorClass parent_class;
};

/**
 * tarvex_brevane_supports_data_extractors_dsv_extractor_new:
 *
 * Creates a delimiter-separated text exporter and importer (comma-separated values by default),
 * configured through its options with an empty option map; a host fills the options (get_options())
 * and calls its export or import functions.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsDsvExtractor*
tarvex_brevane_supports_data_extractors_dsv_extractor_new(const gchar* file_extension);
/**
 * tarvex_brevane_supports_data_extractors_dsv_extractor_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a delimiter-separated text exporter and importer of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsDsvExtractor*
tarvex_brevane_supports_data_extractors_dsv_extractor_construct(GType object_type,
                                                                const gchar* file_extension);

G_END_DECLS
