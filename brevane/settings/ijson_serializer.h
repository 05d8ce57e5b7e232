// IJsonSerializer: turns an object's writable properties into the members of
// a JSON object and back, property by property. The interface supplies both
// operations, so an implementing class need not write any.
//
// The settings groups implement it; a host rarely calls it.
#pragma once

#include <glib-object.h>
#include <json-glib/json-glib.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsSerializationIJsonSerializer
    TarvexBrevaneContractsSerializationIJsonSerializer;
typedef struct _TarvexBrevaneContractsSerializationIJsonSerializerIface
    TarvexBrevaneContractsSerializationIJsonSerializerIface;

struct _TarvexBrevaneContractsSerializationIJsonSerializerIface {
  GTypeInterface parent_iface;
  void (*serialize)(TarvexBrevaneContractsSerializationIJsonSerializer* self, JsonBuilder* builder,
                    GObject* object);
  void (*deserialize)(TarvexBrevaneContractsSerializationIJsonSerializer* self,
                      JsonObject* json_object, GObject* object);
};

#define TARVEX_BREVANE_CONTRACTS_SERIALIZATION_TYPE_IJSON_SERIALIZER \
  (tarvex_brevane_contracts_serialization_ijson_serializer_get_type())

TARVEX_EXPORT GType tarvex_brevane_contracts_serialization_ijson_serializer_get_type(void)
    G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsSerializationIJsonSerializer, g_object_unref)

/**
 * tarvex_brevane_contracts_serialization_ijson_serializer_serialize:
 * @builder: a JSON builder inside an object, where the members go
 * @object: the object whose properties are written
 *
 * Writes each writable property of @object as a member of the JSON object being built: numbers,
 * booleans, texts, enumerations and flags by number, date-times as ISO 8601 text, string arrays as
 * arrays.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_serialization_ijson_serializer_serialize(
    TarvexBrevaneContractsSerializationIJsonSerializer* self, JsonBuilder* builder,
    GObject* object);
/**
 * tarvex_brevane_contracts_serialization_ijson_serializer_deserialize:
 * @json_object: the JSON object read
 * @object: the object whose properties are set
 *
 * Sets each writable property of @object from the member of the same name; an array or object where
 * a plain value is expected reads as zero, false or no value, and members without a property are
 * ignored.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_serialization_ijson_serializer_deserialize(
    TarvexBrevaneContractsSerializationIJsonSerializer* self, JsonObject* json_object,
    GObject* object);

G_END_DECLS
