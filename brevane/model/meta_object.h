// The base of every object of the database meta model, and the IMetaData
// interface that every meta object implements.
//
// Change records: the diff map holds member path -> DataVersion code (the
// code is stored as GINT_TO_POINTER), the slice map member path -> the
// plain text that member had on the other side of a comparison.
//
// A host creates meta objects by kind (meta_table.h and the rest), fills them through a
// connection's adapter, shows them, and hands them to the builder, the diff engine and the
// synchronisers.
#pragma once

#include <gee.h>
#include <glib-object.h>
#include <json-glib/json-glib.h>

#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneMetaModelIMetaData TarvexBrevaneMetaModelIMetaData;
typedef struct _TarvexBrevaneMetaModelIMetaDataIface TarvexBrevaneMetaModelIMetaDataIface;

#define TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT \
  (tarvex_brevane_meta_model_meta_object_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaObject,
                                       tarvex_brevane_meta_model_meta_object,
                                       TARVEX_BREVANE_META_MODEL, META_OBJECT, GObject)

struct _TarvexBrevaneMetaModelIMetaDataIface {
  GTypeInterface parent_iface;
  TarvexBrevaneMetaModelMetaObject* (*clone)(TarvexBrevaneMetaModelIMetaData* self);
  void (*reset)(TarvexBrevaneMetaModelIMetaData* self);
};

struct _TarvexBrevaneMetaModelMetaObjectClass {
  GObjectClass parent_class;
  gchar* (*fullname)(TarvexBrevaneMetaModelMetaObject* self, gboolean with_database,
                     gboolean with_kind);
  TarvexProvidersContractsDBObject (*character)(TarvexBrevaneMetaModelMetaObject* self);
  void (*reset)(TarvexBrevaneMetaModelMetaObject* self);
  TarvexBrevaneMetaModelMetaObject* (*clone)(TarvexBrevaneMetaModelMetaObject* self);
  JsonNode* (*serialize_property)(TarvexBrevaneMetaModelMetaObject* self,
                                  const gchar* property_name, const GValue* value,
                                  GParamSpec* pspec);
  gboolean (*deserialize_property)(TarvexBrevaneMetaModelMetaObject* self,
                                   const gchar* property_name, GValue* value, GParamSpec* pspec,
                                   JsonNode* property_node);
};

#define TARVEX_BREVANE_META_MODEL_TYPE_IMETA_DATA (tarvex_brevane_meta_model_imeta_data_get_type())
#define TARVEX_BREVANE_META_MODEL_IMETA_DATA(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_META_MODEL_TYPE_IMETA_DATA, \
                              TarvexBrevaneMetaModelIMetaData))
#define TARVEX_BREVANE_META_MODEL_IMETA_DATA_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_META_MODEL_TYPE_IMETA_DATA, \
                                 TarvexBrevaneMetaModelIMetaDataIface))

TARVEX_EXPORT GType tarvex_brevane_meta_model_imeta_data_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneMetaModelIMetaData, g_object_unref)
/**
 * tarvex_brevane_meta_model_imeta_data_clone:
 *
 * A deep copy of the object: a new object of the same type with every writable property, its lists
 * holding clones of the members, and its change records.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaObject* tarvex_brevane_meta_model_imeta_data_clone(
    TarvexBrevaneMetaModelIMetaData* self);
/**
 * tarvex_brevane_meta_model_imeta_data_reset:
 *
 * Empties what the fillers put into the object (its member lists, comment, change records) so that
 * it can be filled again.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_imeta_data_reset(
    TarvexBrevaneMetaModelIMetaData* self);

/**
 * tarvex_brevane_meta_model_meta_object_new:
 *
 * Creates an empty meta object of the base class; hosts create objects of a concrete kind instead.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaObject* tarvex_brevane_meta_model_meta_object_new(void);
/**
 * tarvex_brevane_meta_model_meta_object_construct:
 * @object_type: the type to make, a meta object class
 *
 * Creates an empty meta object of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaObject* tarvex_brevane_meta_model_meta_object_construct(
    GType object_type);

/**
 * tarvex_brevane_meta_model_meta_object_get_database:
 *
 * The meta object's "database": the database the object belongs to.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_object_get_database(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_set_database:
 * @value: (nullable): the new text (copied)
 *
 * Sets "database": the database the object belongs to. Notifies "database" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_set_database(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_object_get_schema:
 *
 * The meta object's "schema": the schema the object belongs to ("" for objects outside schemas).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_object_get_schema(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_set_schema:
 * @value: (nullable): the new text (copied)
 *
 * Sets "schema": the schema the object belongs to ("" for objects outside schemas). Notifies
 * "schema" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_set_schema(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_object_get_name:
 *
 * The meta object's "name": the object's name.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_object_get_name(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_set_name:
 * @value: (nullable): the new text (copied)
 *
 * Sets "name": the object's name. Notifies "name" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_set_name(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_object_get_comment:
 *
 * The meta object's "comment": the object's comment (for SQL Server its MS_Description extended
 * property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_object_get_comment(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_set_comment:
 * @value: (nullable): the new text (copied)
 *
 * Sets "comment": the object's comment (for SQL Server its MS_Description extended property).
 * Notifies "comment" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_set_comment(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_object_get_attributes:
 *
 * The meta object's "attributes": further facts of the object by key, such as "OWNER" or a
 * routine's settings, text to text.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeHashMap* tarvex_brevane_meta_model_meta_object_get_attributes(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_set_attributes:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "attributes": further facts of the object by key, such as "OWNER" or a routine's settings,
 * text to text. Notifies "attributes" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_set_attributes(
    TarvexBrevaneMetaModelMetaObject* self, GeeHashMap* value);
/**
 * tarvex_brevane_meta_model_meta_object_get_original:
 *
 * The meta object's "original": the object's name before a rename, for a patch.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_object_get_original(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_set_original:
 * @value: (nullable): the new text (copied)
 *
 * Sets "original": the object's name before a rename, for a patch. Notifies "original" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_set_original(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_object_get_version:
 *
 * The meta object's "version": what a structure compare found for the object: identical, insert,
 * update or delete.
 */
TARVEX_EXPORT TarvexProvidersContractsDataVersion
tarvex_brevane_meta_model_meta_object_get_version(TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_set_version:
 * @value: the new value
 *
 * Sets "version": what a structure compare found for the object: identical, insert, update or
 * delete. Notifies "version" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_set_version(
    TarvexBrevaneMetaModelMetaObject* self, TarvexProvidersContractsDataVersion value);

/**
 * tarvex_brevane_meta_model_meta_object_fullname:
 * @with_database: put the database name first
 * @with_kind: put the object's kind and a colon first, such as "table:"
 *
 * The object's dotted name, "schema.name" or "database.schema.name", unquoted.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_meta_model_meta_object_fullname(
    TarvexBrevaneMetaModelMetaObject* self, gboolean with_database, gboolean with_kind);
/**
 * tarvex_brevane_meta_model_meta_object_character:
 *
 * The kind of database object this is (%TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_UNKNOWN for the base
 * class).
 */
TARVEX_EXPORT TarvexProvidersContractsDBObject
tarvex_brevane_meta_model_meta_object_character(TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_reset:
 *
 * Empties what the fillers put into the object (its member lists, comment, original name, change
 * records) so that it can be filled again; lists a class keeps across a reset stay.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_reset(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_clone:
 *
 * A deep copy of the object: a new object of the same type with every writable property, its lists
 * holding clones of the members, and the change records of it and its members.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaObject* tarvex_brevane_meta_model_meta_object_clone(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_serialize_property:
 * @property_name: the property's name
 * @value: its value
 * @pspec: its description
 *
 * The JSON form of one property of the object, for json-glib's serialisation (lists as arrays of
 * their members' JSON).
 *
 * Returns: (transfer full): a new node, freed with json_node_unref()
 */
TARVEX_EXPORT JsonNode* tarvex_brevane_meta_model_meta_object_serialize_property(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* property_name, const GValue* value,
    GParamSpec* pspec);
/**
 * tarvex_brevane_meta_model_meta_object_deserialize_property:
 * @property_name: the property's name
 * @value: (out caller-allocates): receives the value
 * @pspec: its description
 * @property_node: the property's JSON
 *
 * Reads one property of the object from JSON, for json-glib's deserialisation.
 *
 * Returns: %TRUE when the node was read into @value
 */
TARVEX_EXPORT gboolean tarvex_brevane_meta_model_meta_object_deserialize_property(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* property_name, GValue* value,
    GParamSpec* pspec, JsonNode* property_node);

/**
 * tarvex_brevane_meta_model_meta_object_diff:
 *
 * The object's change record: member path to the DataVersion code (stored with GINT_TO_POINTER) a
 * structure compare found; the builder's patch functions read it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT GeeHashMap* tarvex_brevane_meta_model_meta_object_diff(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_slice:
 *
 * The other side of the change record: member path to the plain text the member had on the other
 * side of the compare.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT GeeHashMap* tarvex_brevane_meta_model_meta_object_slice(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_append_diff:
 * @key: the member path, such as "name" or "columns.Price"
 * @code: what changed: insert, update or delete
 *
 * Records a change of one member, replacing an earlier record of the path.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_append_diff(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* key,
    TarvexProvidersContractsDataVersion code);
/**
 * tarvex_brevane_meta_model_meta_object_append_slice:
 * @key: the member path
 * @value: the text the member had on the other side (copied)
 *
 * Records the other side's text of one member.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_append_slice(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* key, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_object_clear_diff:
 *
 * Forgets every change record of the object.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_clear_diff(
    TarvexBrevaneMetaModelMetaObject* self);
/**
 * tarvex_brevane_meta_model_meta_object_clear_slice:
 *
 * Forgets every other-side text of the object.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_clear_slice(
    TarvexBrevaneMetaModelMetaObject* self);

// The plain text of a property value as the slice map keeps it: a text as
// it is (an absent one as the empty text), booleans "true"/"false",
// numbers in decimal, an enumeration by its nick. Never escaped or quoted,
// so an old name read back from the slice map matches the object's name.
/**
 * tarvex_brevane_meta_model_meta_object_value_to_text:
 * @value: a property value
 *
 * The plain text a property value is kept as in the slice map: a text as it is (absent as ""),
 * booleans "true" or "false", numbers in decimal, an enumeration by its nick. Never quoted or
 * escaped.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_meta_model_meta_object_value_to_text(const GValue* value);
/**
 * tarvex_brevane_meta_model_meta_object_append_slice_value:
 * @key: the member path
 * @value: the member's value on the other side
 *
 * Records the other side's value of one member as its plain text (see value_to_text()).
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_object_append_slice_value(
    TarvexBrevaneMetaModelMetaObject* self, const gchar* key, const GValue* value);

G_END_DECLS
