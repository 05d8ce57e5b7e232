// CREATE TABLE scripts of the SQL Server builder as whole texts: every type
// family, defaults, identity, computed and period columns, every constraint
// kind, indexes of every kind, triggers, storage options and comments; for
// ordinary names and for names holding "'", "]" and non-ASCII letters. Every
// batch of every text must parse with the independent T-SQL grammar.
#include <functional>
#include <map>

#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/support/need-tool.h"

namespace tarvex::test {
namespace {

// Names of the test tables; the odd variant makes each name hold a quote, a
// closing bracket and non-ASCII letters.
struct Names {
  // Maps a base name to the name that the tables and the expected texts use. n applies it, and
  // every name passed to the model goes through it.
  std::function<std::string(const std::string&)> name;
  std::string n(const std::string& s) const { return name(s); }
  // The name as an expression in the model references it.
  std::string q(const std::string& s) const {
    // Brackets the name and doubles each "]", while a "'" stays single. For kOdd, "amount" gives
    // "[amount]]'Größe]", which is the form with_odd_names puts in place of "[amount]".
    std::string out = "[";
    for (char c : n(s)) {
      out += c;
      if (c == ']') out += ']';
    }
    return out + "]";
  }
};

// kOrdinary leaves names unchanged, so its scripts must equal the literal texts below. kOdd
// appends the same suffix to every name, and with_odd_names builds its expected text on that
// suffix.
const Names kOrdinary{[](const std::string& s) { return s; }};
const Names kOdd{[](const std::string& s) { return s + "]'Größe"; }};

// Every name the scripts use, so the odd variant's expected text can be made
// from the ordinary one.
const char* const kAllNames[] = {"sales",       "orders",
                                 "id",          "customer_id",
                                 "code",        "note",
                                 "amount",      "price",
                                 "ratio",       "small",
                                 "flag",        "created",
                                 "day",         "at",
                                 "offs",        "guid",
                                 "doc",         "geo",
                                 "fixed",       "bin",
                                 "sparse_col",  "masked",
                                 "total",       "valid_from",
                                 "valid_to",    "customers",
                                 "ck_amount",   "fk_customer",
                                 "uq_code",     "ix_created",
                                 "ix_code_day", "ix_cs",
                                 "ix_doc",      "ix_geo",
                                 "tr_audit",    "tr_block",
                                 "tr_clr",      "orders_history",
                                 "PK_orders",   "PRIMARY",
                                 "parts",       "part_id",
                                 "ps_day",      "legacy",
                                 "body",        "picture",
                                 "words"};

using Table = TarvexBrevaneMetaModelMetaTable;

// Adds a column named through nm. length, scale and not_null default to 0, 0 and false. A length
// of -1 is what the expected text writes as MAX, as for note and bin.
GRef<TarvexBrevaneMetaModelMetaColumn> col(Table* t, const Names& nm, const char* name,
                                           const char* type, gint64 length = 0, guint8 scale = 0,
                                           bool not_null = false) {
  return add_column(t, nm.n(name).c_str(), type, length, scale, not_null);
}

// Each comment set here comes back in the expected script as an sp_addextendedproperty statement,
// with its quotes doubled inside N'...'.
void comment(gpointer object, const char* text) {
  tarvex_brevane_meta_model_meta_object_set_comment(META(object), text);
}

// The full table: one column of every type family and every column
// feature, every constraint kind, every index kind, three triggers, storage
// options, system versioning and comments.
GRef<Table> make_orders(const Names& nm) {
  // The first argument is "db" here and in every other constructor of this file; only the schema
  // and the name go through nm.
  auto t = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names(
      "db", nm.n("sales").c_str(), nm.n("orders").c_str()));
  comment(t.get(), "the customer's orders");

  // Identity "(1,1)" is written as IDENTITY (1,1). No PRIMARY_KEY_NAME is set on this table, yet
  // the expected key constraint is [PK_orders] on [id], the only column with a primary ordinal.
  auto id = col(t.get(), nm, "id", "INT", 4, 0, true);
  tarvex_brevane_meta_model_meta_column_set_identity(id.get(), "(1,1)");
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(id.get(), TRUE);
  tarvex_brevane_meta_model_meta_column_set_primary_ordinal(id.get(), 1);
  comment(id.get(), "row number");
  col(t.get(), nm, "customer_id", "INT", 4, 0, true);
  auto code = col(t.get(), nm, "code", "NVARCHAR", 20, 0, true);
  tarvex_brevane_meta_model_meta_column_set_collation(code.get(), "Latin1_General_CI_AS");
  // The description holds quotes, so the expected statement doubles them: N'free text,
  // ''quoted'''.
  auto note = col(t.get(), nm, "note", "NVARCHAR", -1);
  comment(note.get(), "free text, 'quoted'");
  // DECIMAL with length 38 and scale 0 is written DECIMAL(38, 0), so a zero scale is still
  // written. NUMERIC with 10 and 2 gives NUMERIC(10, 2).
  auto amount = col(t.get(), nm, "amount", "DECIMAL", 38, 0, true);
  tarvex_brevane_meta_model_meta_column_set_default_value(amount.get(), "((0))");
  col(t.get(), nm, "price", "NUMERIC", 10, 2);
  // The lengths of FLOAT, REAL, DATETIME2, DATE and DATETIMEOFFSET are not written. TIME takes its
  // precision from the scale, so length 5 and scale 3 give TIME(3).
  col(t.get(), nm, "ratio", "FLOAT", 8);
  col(t.get(), nm, "small", "REAL", 4);
  auto flag = col(t.get(), nm, "flag", "BIT", 1, 0, true);
  tarvex_brevane_meta_model_meta_column_set_default_value(flag.get(), "((1))");
  auto created = col(t.get(), nm, "created", "DATETIME2", 8, 0, true);
  tarvex_brevane_meta_model_meta_column_set_default_value(created.get(), "(sysdatetime())");
  col(t.get(), nm, "day", "DATE", 3);
  col(t.get(), nm, "at", "TIME", 5, 3);
  auto offs = col(t.get(), nm, "offs", "DATETIMEOFFSET", 10);
  // The expected text writes this marker value as DEFAULT '', and the column stays NULL.
  tarvex_brevane_meta_model_meta_column_set_default_value(offs.get(), "EMPYT STRING");
  auto guid = col(t.get(), nm, "guid", "UNIQUEIDENTIFIER", 16, 0, true);
  tarvex_brevane_meta_model_meta_column_set_default_value(guid.get(), "(newsequentialid())");
  // ROWGUIDCOL lands after NOT NULL. SPARSE, below, lands between the type and NULL.
  set_attr(guid.get(), "ROWGUIDCOL", "true");
  col(t.get(), nm, "doc", "XML", -1);
  col(t.get(), nm, "geo", "GEOGRAPHY", -1);
  col(t.get(), nm, "fixed", "CHAR", 10);
  col(t.get(), nm, "bin", "VARBINARY", -1);
  auto sparse = col(t.get(), nm, "sparse_col", "INT", 4);
  set_attr(sparse.get(), "SPARSE", "true");
  auto masked = col(t.get(), nm, "masked", "VARCHAR", 100);
  // The function goes into 'partial(1,"x''x",0)': its single quote is doubled and its double
  // quotes are kept.
  set_attr(masked.get(), "MASKED", "partial(1,\"x'x\",0)");
  // The "(COMPUTED)" type, is_virtual, the expression and PERSISTED together give "[total] AS
  // ([amount]*(2)) PERSISTED", with no type and no nullability. The expression uses nm.q, so in
  // the odd variant it holds the same escaped name that with_odd_names puts in.
  auto total = col(t.get(), nm, "total", "(COMPUTED)");
  tarvex_brevane_meta_model_meta_column_set_is_virtual(total.get(), TRUE);
  tarvex_brevane_meta_model_meta_column_set_expression(total.get(),
                                                       (nm.q("amount") + "*(2)").c_str());
  tarvex_brevane_meta_model_meta_column_set_virtual_type(total.get(), "PERSISTED");
  // Two DATETIME2 columns marked ROW START and ROW END become GENERATED ALWAYS AS ROW START/END.
  // The expected text adds a PERIOD FOR SYSTEM_TIME line naming both, start first.
  auto from = col(t.get(), nm, "valid_from", "DATETIME2", 8, 0, true);
  set_attr(from.get(), "VERSION_METHOD", "ROW");
  set_attr(from.get(), "VERSION_POSITION", "START");
  auto to = col(t.get(), nm, "valid_to", "DATETIME2", 8, 0, true);
  set_attr(to.get(), "VERSION_METHOD", "ROW");
  set_attr(to.get(), "VERSION_POSITION", "END");

  auto* constraints = tarvex_brevane_meta_model_meta_table_get_constraints(t.get());
  // REPLICATION true gives CHECK NOT FOR REPLICATION. The comment becomes an extended property of
  // type CONSTRAINT.
  auto check = adoptGRef(tarvex_brevane_meta_model_meta_check_new_with_names(
      "db", nm.n("sales").c_str(), nm.n("ck_amount").c_str(), (nm.q("amount") + ">=(0)").c_str()));
  set_attr(check.get(), "REPLICATION", "true");
  comment(check.get(), "no negative amounts");
  add(constraints, check.get());
  // This foreign key is added before uq_code but comes after it in the expected text. NO_ACTION is
  // written as NO ACTION, and STATE true gives the NOCHECK CONSTRAINT statement at the end of the
  // script.
  auto fk = adoptGRef(tarvex_brevane_meta_model_meta_foreign_key_new_with_names(
      "db", nm.n("sales").c_str(), nm.n("fk_customer").c_str()));
  tarvex_brevane_meta_model_meta_foreign_key_set_local_columns(fk.get(),
                                                               nm.n("customer_id").c_str());
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_schema(fk.get(), nm.n("sales").c_str());
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_table(fk.get(), nm.n("customers").c_str());
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_columns(fk.get(), nm.n("id").c_str());
  tarvex_brevane_meta_model_meta_foreign_key_set_delete_action(fk.get(), "CASCADE");
  tarvex_brevane_meta_model_meta_foreign_key_set_update_action(fk.get(), "NO_ACTION");
  set_attr(fk.get(), "STATE", "true");
  add(constraints, fk.get());
  auto uq = adoptGRef(tarvex_brevane_meta_model_meta_unique_new_with_names(
      "db", nm.n("sales").c_str(), nm.n("uq_code").c_str()));
  // CLUSTERED false gives NONCLUSTERED. The fill factor and the extra index options are joined in
  // one WITH (FILLFACTOR = 80, PAD_INDEX = ON).
  tarvex_brevane_meta_model_meta_unique_set_columns(uq.get(), (nm.n("code") + " ASC").c_str());
  set_attr(uq.get(), "CLUSTERED", "false");
  set_attr(uq.get(), "WITH_FILLFACTOR", "80");
  set_attr(uq.get(), "WITH_INDEX_OPTIONS", "PAD_INDEX = ON");
  add(constraints, uq.get());

  auto* indexes = tarvex_brevane_meta_model_meta_table_get_indexes(t.get());
  // Makes an index on this table and sets its kind and clustering. It then appends each "column
  // ASC|DESC" entry in order, adds the index to the table and returns it so the caller can set
  // more on it.
  auto index = [&](const char* name, const char* kind, bool clustered,
                   std::vector<std::string> columns) {
    auto ix = adoptGRef(tarvex_brevane_meta_model_meta_index_new_with_names(
        "db", nm.n("sales").c_str(), nm.n("orders").c_str(), nm.n(name).c_str()));
    tarvex_brevane_meta_model_meta_index_set_kind(ix.get(), kind);
    tarvex_brevane_meta_model_meta_index_set_is_clustered(ix.get(), clustered);
    for (auto& c : columns) tarvex_brevane_meta_model_meta_index_append(ix.get(), c.c_str());
    add(indexes, ix.get());
    return ix;
  };
  // An empty kind that is not clustered is written inline as INDEX ... NONCLUSTERED, followed by
  // INCLUDE, the WHERE filter and WITH. Its comment becomes an extended property of type INDEX.
  auto created_ix = index("ix_created", "", false, {nm.n("created") + " DESC"});
  tarvex_brevane_meta_model_meta_index_set_include(created_ix.get(), nm.n("note").c_str());
  tarvex_brevane_meta_model_meta_index_set_where(created_ix.get(), (nm.q("flag") + "=(1)").c_str());
  tarvex_brevane_meta_model_meta_index_set_with(created_ix.get(), "FILLFACTOR = 90");
  comment(created_ix.get(), "recent orders");
  auto unique_ix = index("ix_code_day", "", false, {nm.n("code") + " ASC", nm.n("day") + " DESC"});
  // UNIQUE gives INDEX ... UNIQUE NONCLUSTERED. STATE true gives the ALTER INDEX ... DISABLE
  // statement near the end.
  set_attr(unique_ix.get(), "UNIQUE", "true");
  set_attr(unique_ix.get(), "STATE", "true");
  // The expected column list of this columnstore index drops the ASC of each entry.
  index("ix_cs", "COLUMNSTORE", false, {nm.n("amount") + " ASC", nm.n("price") + " ASC"});
  // XML and SPATIAL indexes are not inline. They follow the CREATE TABLE as separate statements in
  // the same batch, the XML one as CREATE PRIMARY XML INDEX, both without ASC.
  index("ix_doc", "XML", false, {nm.n("doc") + " ASC"});
  index("ix_geo", "SPATIAL", false, {nm.n("geo") + " ASC"});

  auto* triggers = tarvex_brevane_meta_model_meta_table_get_triggers(t.get());
  // ENCRYPTION, plus EXECUTOR USER with EXECUTOR_USER, gives one WITH ENCRYPTION,EXECUTE AS N'...'
  // line, with the user's quote doubled. That value is not in kAllNames, so with_odd_names leaves
  // it alone.
  auto audit = adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_body(
      "db", nm.n("sales").c_str(), nm.n("tr_audit").c_str(), "BEGIN\n  SET NOCOUNT ON;\nEND"));
  tarvex_brevane_meta_model_meta_trigger_set_target(audit.get(), nm.n("orders").c_str());
  tarvex_brevane_meta_model_meta_trigger_set_timing(audit.get(), "AFTER");
  tarvex_brevane_meta_model_meta_trigger_set_event(audit.get(), "INSERT,UPDATE");
  set_attr(audit.get(), "ENCRYPTION", "true");
  set_attr(audit.get(), "EXECUTOR", "USER");
  set_attr(audit.get(), "EXECUTOR_USER", "O'Brien");
  comment(audit.get(), "audit trail");
  add(triggers, audit.get());
  // No target is set here, yet the expected text puts this trigger on [sales].[orders] as well.
  // EXECUTOR OWNER gives WITH EXECUTE AS OWNER, and STATE true gives DISABLE TRIGGER, qualified by
  // schema, at the end.
  auto block = adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_body(
      "db", nm.n("sales").c_str(), nm.n("tr_block").c_str(), "ROLLBACK TRANSACTION;"));
  tarvex_brevane_meta_model_meta_trigger_set_timing(block.get(), "INSTEAD OF");
  tarvex_brevane_meta_model_meta_trigger_set_event(block.get(), "DELETE");
  set_attr(block.get(), "EXECUTOR", "OWNER");
  set_attr(block.get(), "STATE", "true");
  add(triggers, block.get());
  // An empty body with a function and DEFINITION_TYPE EXTERNAL gives EXTERNAL NAME in three
  // bracketed parts: the first segment, the middle segments joined, and the last, as
  // [Audit].[Company.Triggers].[OnInsert]. REPLICATION gives NOT FOR REPLICATION.
  auto clr = adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_body(
      "db", nm.n("sales").c_str(), nm.n("tr_clr").c_str(), ""));
  tarvex_brevane_meta_model_meta_trigger_set_timing(clr.get(), "AFTER");
  tarvex_brevane_meta_model_meta_trigger_set_event(clr.get(), "INSERT");
  tarvex_brevane_meta_model_meta_trigger_set_function(clr.get(), "Audit.Company.Triggers.OnInsert");
  set_attr(clr.get(), "DEFINITION_TYPE", "EXTERNAL");
  set_attr(clr.get(), "REPLICATION", "true");
  add(triggers, clr.get());

  // FILEGROUP_ON and TEXTIMAGE_ON give ON [PRIMARY] and TEXTIMAGE_ON [PRIMARY].
  // DATA_COMPRESSION_PARTITIONS holds partition=level pairs; with the single pair "1=2", the
  // expected text writes DATA_COMPRESSION = PAGE without ON PARTITIONS.
  set_option(t.get(), "FILEGROUP_ON", nm.n("PRIMARY").c_str());
  set_option(t.get(), "TEXTIMAGE_ON", nm.n("PRIMARY").c_str());
  set_option(t.get(), "DATA_COMPRESSION_PARTITIONS", "1=2");
  // These three options fold into one clause: SYSTEM_VERSIONING = ON ( HISTORY_TABLE = ...,
  // DATA_CONSISTENCY_CHECK = ON ). The expected script has no clause for LOCK_ESCALATION.
  set_option(t.get(), "SYSTEM_VERSIONING", "true");
  set_option(t.get(), "HISTORY_TABLE_SCHEMA", nm.n("sales").c_str());
  set_option(t.get(), "HISTORY_TABLE_NAME", nm.n("orders_history").c_str());
  set_option(t.get(), "DATA_CONSISTENCY_CHECK", "true");
  set_option(t.get(), "LOCK_ESCALATION", "AUTO");
  return t;
}

// A partitioned table with per-partition compression.
GRef<Table> make_parts(const Names& nm) {
  auto t = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names(
      "db", nm.n("sales").c_str(), nm.n("parts").c_str()));
  // Ordinal 2 here and ordinal 1 for day give PRIMARY KEY ([day], [part_id]). The key follows the
  // ordinals, not the order of the columns.
  auto id = col(t.get(), nm, "part_id", "BIGINT", 8, 0, true);
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(id.get(), TRUE);
  tarvex_brevane_meta_model_meta_column_set_primary_ordinal(id.get(), 2);
  auto day = col(t.get(), nm, "day", "DATE", 3, 0, true);
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(day.get(), TRUE);
  tarvex_brevane_meta_model_meta_column_set_primary_ordinal(day.get(), 1);
  col(t.get(), nm, "note", "VARCHAR", -1);
  // The key name is set here, so this table's key is also called PK_orders.
  set_attr(t.get(), "PRIMARY_KEY_NAME", nm.n("PK_orders").c_str());
  // A partition scheme and column replace the filegroup, giving ON [ps_day]([day]). The empty
  // TEXTIMAGE_ON adds no clause.
  set_option(t.get(), "PARTITION_SCHEMA", nm.n("ps_day").c_str());
  set_option(t.get(), "PARTITION_COLUMN", nm.n("day").c_str());
  set_option(t.get(), "TEXTIMAGE_ON", "");
  // Pairs with the same level are grouped. 1=2 and 2=2 give PAGE ON PARTITIONS (1,2), and 3=1
  // gives ROW ON PARTITIONS (3).
  set_option(t.get(), "DATA_COMPRESSION_PARTITIONS", "1=2,2=2,3=1");
  return t;
}

// Large-object types of old, without storage options.
GRef<Table> make_legacy(const Names& nm) {
  auto t = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names(
      "db", nm.n("sales").c_str(), nm.n("legacy").c_str()));
  // The length 16 of these types is not written. With no options, the script ends at ");" with
  // neither ON nor WITH.
  col(t.get(), nm, "body", "TEXT", 16);
  col(t.get(), nm, "words", "NTEXT", 16);
  col(t.get(), nm, "picture", "IMAGE", 16);
  return t;
}

// Builds the whole CREATE script for one table through the builder's buildable interface and
// returns it as a std::string.
std::string build(TarvexBrevaneSupportsDatabaseSQLServerBuilder* builder, Table* table) {
  return take(tarvex_brevane_contracts_database_ibuildable_build_table(
      TARVEX_BREVANE_CONTRACTS_DATABASE_IBUILDABLE(builder), table, TRUE));
}

// Uses the builder that the OfflineBuilderTest fixture provides.
class TableScriptTest : public OfflineBuilderTest {};

// The expected scripts for ordinary names.
const char kOrdersScript[] = R"SQL(CREATE TABLE [sales].[orders] (
    [id] INT IDENTITY (1,1) NOT NULL,
    [customer_id] INT NOT NULL,
    [code] NVARCHAR(20) NOT NULL,
    [note] NVARCHAR(MAX) NULL,
    [amount] DECIMAL(38, 0) DEFAULT ((0)) NOT NULL,
    [price] NUMERIC(10, 2) NULL,
    [ratio] FLOAT NULL,
    [small] REAL NULL,
    [flag] BIT DEFAULT ((1)) NOT NULL,
    [created] DATETIME2 DEFAULT (sysdatetime()) NOT NULL,
    [day] DATE NULL,
    [at] TIME(3) NULL,
    [offs] DATETIMEOFFSET DEFAULT '' NULL,
    [guid] UNIQUEIDENTIFIER DEFAULT (newsequentialid()) NOT NULL ROWGUIDCOL,
    [doc] XML NULL,
    [geo] GEOGRAPHY NULL,
    [fixed] CHAR(10) NULL,
    [bin] VARBINARY(MAX) NULL,
    [sparse_col] INT SPARSE NULL,
    [masked] VARCHAR(100) MASKED WITH (FUNCTION = 'partial(1,"x''x",0)') NULL,
    [total] AS ([amount]*(2)) PERSISTED,
    [valid_from] DATETIME2 GENERATED ALWAYS AS ROW START NOT NULL,
    [valid_to] DATETIME2 GENERATED ALWAYS AS ROW END NOT NULL,
    PERIOD FOR SYSTEM_TIME ([valid_from], [valid_to]),
    CONSTRAINT [PK_orders] PRIMARY KEY ([id]),
    CONSTRAINT [ck_amount] CHECK NOT FOR REPLICATION ([amount]>=(0)),
    CONSTRAINT [uq_code] UNIQUE NONCLUSTERED ([code] ASC) WITH (FILLFACTOR = 80, PAD_INDEX = ON),
    CONSTRAINT [fk_customer] FOREIGN KEY([customer_id]) REFERENCES [sales].[customers]([id]) ON DELETE CASCADE ON UPDATE NO ACTION,
    INDEX [ix_created] NONCLUSTERED ([created] DESC) INCLUDE ([note]) WHERE [flag]=(1) WITH (FILLFACTOR = 90),
    INDEX [ix_code_day] UNIQUE NONCLUSTERED ([code] ASC, [day] DESC),
    INDEX [ix_cs] NONCLUSTERED COLUMNSTORE ([amount], [price])
  ) 
  ON [PRIMARY] 
  TEXTIMAGE_ON [PRIMARY] 
  WITH (
    DATA_COMPRESSION = PAGE,
    SYSTEM_VERSIONING = ON ( HISTORY_TABLE = [sales].[orders_history], DATA_CONSISTENCY_CHECK = ON )
  );
CREATE PRIMARY XML INDEX [ix_doc] ON [sales].[orders] ([doc]);
CREATE SPATIAL INDEX [ix_geo] ON [sales].[orders] ([geo]);
GO
SET ANSI_NULLS ON;
GO
SET QUOTED_IDENTIFIER ON;
GO
CREATE TRIGGER [tr_audit] ON [sales].[orders]
  WITH ENCRYPTION,EXECUTE AS N'O''Brien'
  AFTER INSERT,UPDATE
  AS BEGIN
  SET NOCOUNT ON;
END
GO
EXEC sp_addextendedproperty 'MS_Description', N'audit trail', 'SCHEMA', N'sales', 'TABLE', N'orders', 'TRIGGER', N'tr_audit';
GO
SET ANSI_NULLS ON;
GO
SET QUOTED_IDENTIFIER ON;
GO
CREATE TRIGGER [tr_block] ON [sales].[orders]
  WITH EXECUTE AS OWNER
  INSTEAD OF DELETE
  AS ROLLBACK TRANSACTION;
GO
SET ANSI_NULLS ON;
GO
SET QUOTED_IDENTIFIER ON;
GO
CREATE TRIGGER [tr_clr] ON [sales].[orders]
  AFTER INSERT
  NOT FOR REPLICATION
  AS EXTERNAL NAME [Audit].[Company.Triggers].[OnInsert]
GO
EXEC sp_addextendedproperty 'MS_Description', N'row number', 'SCHEMA', N'sales', 'TABLE', N'orders', 'COLUMN', N'id';
EXEC sp_addextendedproperty 'MS_Description', N'free text, ''quoted''', 'SCHEMA', N'sales', 'TABLE', N'orders', 'COLUMN', N'note';
EXEC sp_addextendedproperty 'MS_Description', N'the customer''s orders', 'SCHEMA', N'sales', 'TABLE', N'orders';
EXEC sp_addextendedproperty 'MS_Description', N'no negative amounts', 'SCHEMA', N'sales', 'TABLE', N'orders', 'CONSTRAINT', N'ck_amount';
EXEC sp_addextendedproperty 'MS_Description', N'recent orders', 'SCHEMA', N'sales', 'TABLE', N'orders', 'INDEX', N'ix_created';
ALTER INDEX [ix_code_day] ON [sales].[orders] DISABLE;
ALTER TABLE [sales].[orders] NOCHECK CONSTRAINT [fk_customer];
DISABLE TRIGGER [sales].[tr_block] ON [sales].[orders];
)SQL";

// The expected text of make_parts. It has no triggers, separate indexes or comments, so it holds
// no GO.
const char kPartsScript[] = R"SQL(CREATE TABLE [sales].[parts] (
    [part_id] BIGINT NOT NULL,
    [day] DATE NOT NULL,
    [note] VARCHAR(MAX) NULL,
    CONSTRAINT [PK_orders] PRIMARY KEY ([day], [part_id])
  ) 
  ON [ps_day]([day]) 
  WITH (
    DATA_COMPRESSION = PAGE ON PARTITIONS (1,2),
    DATA_COMPRESSION = ROW ON PARTITIONS (3)
  );
)SQL";

// The expected text of make_legacy.
const char kLegacyScript[] = R"SQL(CREATE TABLE [sales].[legacy] (
    [body] TEXT NULL,
    [words] NTEXT NULL,
    [picture] IMAGE NULL
  );
)SQL";

// The expected text for odd names: every name of the ordinary text replaced
// by its odd form, "]" doubled inside brackets and "'" inside N'...'.
std::string with_odd_names(std::string text) {
  // Replaces every occurrence and resumes the search after the inserted text. This is needed
  // because "[id]" becomes "[id]]'Größe]", which itself starts with "[id]"; searching again from
  // the same place would replace it without end.
  auto replace_all = [&](const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  // Only bracketed names and N'name' literals are rewritten; bare words stay. So "PRIMARY KEY" is
  // kept while "[PRIMARY]" changes, and matching with brackets keeps "[id]" from touching
  // "[customer_id]".
  for (const char* name : kAllNames) {
    const std::string odd = kOdd.n(name);
    std::string quoted;
    // Inside N'...' the odd name has its "'" doubled and its "]" kept, so "note]'Größe" becomes
    // "note]''Größe".
    for (char c : odd) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    replace_all("[" + std::string(name) + "]", kOdd.q(name));
    replace_all("N'" + std::string(name) + "'", "N'" + quoted + "'");
  }
  return text;
}

TEST_F(TableScriptTest, OrdinaryNames) {
  // Whole texts are compared, so any change of spacing, order or line breaks fails here.
  EXPECT_EQ(build(builder.get(), make_orders(kOrdinary).get()), kOrdersScript);
  EXPECT_EQ(build(builder.get(), make_parts(kOrdinary).get()), kPartsScript);
  EXPECT_EQ(build(builder.get(), make_legacy(kOrdinary).get()), kLegacyScript);
}

TEST_F(TableScriptTest, NamesWithQuotesBracketsAndAccents) {
  // The odd scripts must equal the ordinary ones with only the names escaped.
  EXPECT_EQ(build(builder.get(), make_orders(kOdd).get()), with_odd_names(kOrdersScript));
  EXPECT_EQ(build(builder.get(), make_parts(kOdd).get()), with_odd_names(kPartsScript));
  EXPECT_EQ(build(builder.get(), make_legacy(kOdd).get()), with_odd_names(kLegacyScript));
}

TEST_F(TableScriptTest, BatchesStartCorrectly) {
  // Split on GO: the CREATE TABLE with its stand-alone indexes, then each
  // trigger alone after its two settings, then what follows the triggers.
  auto batches = batches_split_by_lines(build(builder.get(), make_orders(kOrdinary).get()));
  // There are twelve batches: the table; three times the two settings and a trigger; the audit
  // trigger's comment; and the closing batch with the remaining comments and states.
  ASSERT_EQ(batches.size(), 12u);
  // rfind with position 0 can only match at the start, so each such check asks whether the batch
  // begins with the given text.
  EXPECT_EQ(batches[0].rfind("CREATE TABLE [sales].[orders] (", 0), 0u);
  // The pairs of settings start at batches 1, 5 and 8, each right before a trigger.
  for (size_t first : {1, 5, 8}) {
    EXPECT_EQ(batches[first], "SET ANSI_NULLS ON;\n");
    EXPECT_EQ(batches[first + 1], "SET QUOTED_IDENTIFIER ON;\n");
  }
  EXPECT_EQ(batches[3].rfind("CREATE TRIGGER [tr_audit]", 0), 0u);
  EXPECT_EQ(batches[4].rfind("EXEC sp_addextendedproperty 'MS_Description', N'audit trail'", 0),
            0u);
  EXPECT_EQ(batches[7].rfind("CREATE TRIGGER [tr_block]", 0), 0u);
  // tr_clr has no comment, so batch 11 starts with the column comments that lead the closing
  // batch.
  EXPECT_EQ(batches[10].rfind("CREATE TRIGGER [tr_clr]", 0), 0u);
  EXPECT_EQ(batches[11].rfind("EXEC sp_addextendedproperty 'MS_Description', N'row number'", 0),
            0u);
}

TEST_F(TableScriptTest, ScriptsParse) {
  // Skips the test when the parser tool is absent; the message names what to install.
  TARVEX_NEED_TOOL(tsql_parser_available(),
                   "the T-SQL parser (node and npm ci in " TSQL_PARSE_DIR ")");
  std::vector<TsqlText> texts;
  // Six texts, each table with ordinary and with odd names, each labelled by its table.
  for (const Names* nm : {&kOrdinary, &kOdd}) {
    texts.push_back({"orders", build(builder.get(), make_orders(*nm).get())});
    texts.push_back({"parts", build(builder.get(), make_parts(*nm).get())});
    texts.push_back({"legacy", build(builder.get(), make_legacy(*nm).get())});
  }
  expect_valid_tsql(texts);
}

}  // namespace
}  // namespace tarvex::test
