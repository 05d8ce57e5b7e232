// Stored routines of a schema: their return type, body and parameter texts.
// Functions, procedures and external routines differ only in their kind.
//
// A host creates one by names and fills it through a connection's adapter, or builds it for a
// script.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_ROUTINE \
  (tarvex_brevane_meta_model_meta_routine_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaRoutine,
                                       tarvex_brevane_meta_model_meta_routine,
                                       TARVEX_BREVANE_META_MODEL, META_ROUTINE,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaRoutineClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

#define TARVEX_BREVANE_META_MODEL_TYPE_META_FUNCTION \
  (tarvex_brevane_meta_model_meta_function_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaFunction,
                                       tarvex_brevane_meta_model_meta_function,
                                       TARVEX_BREVANE_META_MODEL, META_FUNCTION,
                                       TarvexBrevaneMetaModelMetaRoutine)

struct _TarvexBrevaneMetaModelMetaFunctionClass {
  TarvexBrevaneMetaModelMetaRoutineClass parent_class;
};

#define TARVEX_BREVANE_META_MODEL_TYPE_META_PROCEDURE \
  (tarvex_brevane_meta_model_meta_procedure_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaProcedure,
                                       tarvex_brevane_meta_model_meta_procedure,
                                       TARVEX_BREVANE_META_MODEL, META_PROCEDURE,
                                       TarvexBrevaneMetaModelMetaRoutine)

struct _TarvexBrevaneMetaModelMetaProcedureClass {
  TarvexBrevaneMetaModelMetaRoutineClass parent_class;
};

#define TARVEX_BREVANE_META_MODEL_TYPE_META_EXTERNAL \
  (tarvex_brevane_meta_model_meta_external_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaExternal,
                                       tarvex_brevane_meta_model_meta_external,
                                       TARVEX_BREVANE_META_MODEL, META_EXTERNAL,
                                       TarvexBrevaneMetaModelMetaRoutine)

struct _TarvexBrevaneMetaModelMetaExternalClass {
  TarvexBrevaneMetaModelMetaRoutineClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_routine_new:
 *
 * Creates an empty routine description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRoutine* tarvex_brevane_meta_model_meta_routine_new(void);
/**
 * tarvex_brevane_meta_model_meta_routine_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty routine description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRoutine* tarvex_brevane_meta_model_meta_routine_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_routine_get_return_type:
 *
 * The routine's "return-type": what a function returns (a type, or "TABLE"); "" for a procedure.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_routine_get_return_type(
    TarvexBrevaneMetaModelMetaRoutine* self);
/**
 * tarvex_brevane_meta_model_meta_routine_set_return_type:
 * @value: (nullable): the new text (copied)
 *
 * Sets "return-type": what a function returns (a type, or "TABLE"); "" for a procedure. Notifies
 * "return-type" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_routine_set_return_type(
    TarvexBrevaneMetaModelMetaRoutine* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_routine_get_body:
 *
 * The routine's "body": the routine's definition text.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_routine_get_body(
    TarvexBrevaneMetaModelMetaRoutine* self);
/**
 * tarvex_brevane_meta_model_meta_routine_set_body:
 * @value: (nullable): the new text (copied)
 *
 * Sets "body": the routine's definition text. Notifies "body" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_routine_set_body(
    TarvexBrevaneMetaModelMetaRoutine* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_routine_get_parameters:
 *
 * The routine's "parameters": the routine's parameters, one text each with name, type and
 * direction, a list the routine owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_routine_get_parameters(
    TarvexBrevaneMetaModelMetaRoutine* self);
/**
 * tarvex_brevane_meta_model_meta_routine_set_parameters:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "parameters": the routine's parameters, one text each with name, type and direction, a list
 * the routine owns. Notifies "parameters" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_routine_set_parameters(
    TarvexBrevaneMetaModelMetaRoutine* self, GeeArrayList* value);

/**
 * tarvex_brevane_meta_model_meta_function_new:
 *
 * Creates an empty function description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaFunction* tarvex_brevane_meta_model_meta_function_new(void);
/**
 * tarvex_brevane_meta_model_meta_function_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty function description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaFunction* tarvex_brevane_meta_model_meta_function_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_function_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty function description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaFunction*
tarvex_brevane_meta_model_meta_function_new_with_names(const gchar* database, const gchar* schema,
                                                       const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_function_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty function description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaFunction*
tarvex_brevane_meta_model_meta_function_construct_with_names(GType object_type,
                                                             const gchar* database,
                                                             const gchar* schema,
                                                             const gchar* name);

/**
 * tarvex_brevane_meta_model_meta_procedure_new:
 *
 * Creates an empty procedure description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaProcedure* tarvex_brevane_meta_model_meta_procedure_new(
    void);
/**
 * tarvex_brevane_meta_model_meta_procedure_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty procedure description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaProcedure*
tarvex_brevane_meta_model_meta_procedure_construct(GType object_type);
/**
 * tarvex_brevane_meta_model_meta_procedure_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty procedure description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaProcedure*
tarvex_brevane_meta_model_meta_procedure_new_with_names(const gchar* database, const gchar* schema,
                                                        const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_procedure_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty procedure description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaProcedure*
tarvex_brevane_meta_model_meta_procedure_construct_with_names(GType object_type,
                                                              const gchar* database,
                                                              const gchar* schema,
                                                              const gchar* name);

/**
 * tarvex_brevane_meta_model_meta_external_new:
 *
 * Creates an empty description of an external object.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaExternal* tarvex_brevane_meta_model_meta_external_new(void);
/**
 * tarvex_brevane_meta_model_meta_external_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty description of an external object of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaExternal* tarvex_brevane_meta_model_meta_external_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_external_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty description of an external object named by database, schema and name. A host
 * fills it from a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaExternal*
tarvex_brevane_meta_model_meta_external_new_with_names(const gchar* database, const gchar* schema,
                                                       const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_external_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty description of an external object named by database, schema and name, of
 * @object_type; for subclasses. A host fills it from a server with the connection's adapter, or
 * builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaExternal*
tarvex_brevane_meta_model_meta_external_construct_with_names(GType object_type,
                                                             const gchar* database,
                                                             const gchar* schema,
                                                             const gchar* name);

G_END_DECLS
