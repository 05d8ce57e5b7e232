// The factory of IValue: a new value of a given kind made from a text, as
// the table model asks for the defaults of a new row.
#pragma once

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

// A new value for `data_type` read from `text`, or the kind's default when
// `text` is absent. Never fails: unparsable numbers read as what their
// parser gets (often 0). Some kinds come back as another class (an XML
// value for the kinds without a text form of their own, a date-time for
// TIMESTAMP, the plain base value for OBJECT).
/**
 * tarvex_providers_contracts_ivalue_factory:
 * @data_type: the kind of value to make
 * @text: (nullable): the value as text: "true" (exactly) for a true boolean, integers in decimal
 *   (the 64-bit and unsigned kinds also take 0x hexadecimal), ISO 8601 date-times, the bytes
 *   themselves for binary kinds; %NULL gives the kind's empty value (0, "", the current time)
 *
 * Makes a value of the given kind from its text, as a grid or a settings file holds it. The text is
 * read leniently and never refused: digits that do not parse give 0, date-times GLib cannot read
 * give 1970-01-01. Kinds without a class of their own (decimal, char, enumerations, XML, geometry)
 * keep the text in an XML value.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject* tarvex_providers_contracts_ivalue_factory(
    TarvexProvidersContractsDataType data_type, const gchar* text);

G_END_DECLS
