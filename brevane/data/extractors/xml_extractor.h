// XML documents of table data: root element "RECORDS", one "RECORD" per
// row, its cells as child elements named by the columns or, with the
// option "STORAGE" exactly "attribute", as attributes. Column names that
// are not XML names are encoded (a character that cannot stand in a name
// as _xHHHH_, as SQL Server's FOR XML does; an underscore that would
// start such a sequence as _x005F_) and decoded on loading.
//
// A NULL cell is an element with xsi:nil="true", or a missing attribute
// (a column NULL in every row is then not in the document at all); with
// the option "NULL_VALUE" set, that text is written instead. A record
// that gives a field twice fails, on a load and on an import. A text
// holding a character XML cannot carry (control characters other than tab,
// line feed and carriage return) is refused with an error.
//
// Options: "STORAGE", "NULL_VALUE" (export), "FILENAME" (file loads and
// imports), "ACTION" (imports). Documents are read with network access and
// entity loading off; a malformed document is an error, not a partial
// result.
//
// A host creates one, sets its options, and exports a table model or imports a document
// (iexporter.h, iimporter.h).
#pragma once

#include "brevane/contracts/iimporter.h"
#include "brevane/data/extractors/base_extractor.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_XML_EXTRACTOR \
  (tarvex_brevane_supports_data_extractors_xml_extractor_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDataExtractorsXmlExtractor,
                                       tarvex_brevane_supports_data_extractors_xml_extractor,
                                       TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS, XML_EXTRACTOR,
                                       TarvexBrevaneSupportsDataExtractorsBaseExtractor)

struct _TarvexBrevaneSupportsDataExtractorsXmlExtractorClass {
  TarvexBrevaneSupportsDataExtractorsBaseExtractorClass parent_class;
};

/**
 * tarvex_brevane_supports_data_extractors_xml_extractor_new:
 *
 * Creates an XML exporter and importer of table data (root "RECORDS", one "RECORD" per row) with an
 * empty option map; a host fills the options (get_options()) and calls its export or import
 * functions.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsXmlExtractor*
tarvex_brevane_supports_data_extractors_xml_extractor_new(const gchar* file_extension);
/**
 * tarvex_brevane_supports_data_extractors_xml_extractor_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an XML exporter and importer of table data of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsXmlExtractor*
tarvex_brevane_supports_data_extractors_xml_extractor_construct(GType object_type,
                                                                const gchar* file_extension);

G_END_DECLS
