// How the SQL Server provider sets every session right after its login (not
// installed). Kept apart from the db-lib internals so that code restoring a
// session's settings can include it without db-lib.
#pragma once

namespace tarvex::sqlserver {

// A db-lib login leaves TEXTSIZE at 4,096 bytes, which cuts every value of
// the (max), text, ntext, image and xml types, and the ANSI options OFF,
// under which the server refuses statements on tables with filtered
// indexes and indexed views. The server's own tools set these after their
// login; SET ANSI_DEFAULTS ON is no substitute (it leaves ARITHABORT and
// CONCAT_NULL_YIELDS_NULL alone and starts implicit transactions).
inline constexpr char kSessionSetup[] =
    "SET TEXTSIZE 2147483647;\n"
    "SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
    "QUOTED_IDENTIFIER ON;\n"
    "SET ANSI_NULL_DFLT_ON ON;\n"
    "SET NUMERIC_ROUNDABORT OFF;";

}  // namespace tarvex::sqlserver
