#pragma once
// The layer's built-ins on PostgreSQL: functions in the schema krm, each named as the
// translation calls it (t_len, t_dadd …, see Builtins.h). Those that are one expression are
// SQL functions the planner inlines into the statement; those that need a loop (patterns,
// REPLACE, STR, the documents' totals) are PL/pgSQL; no compiled code of ours runs inside the
// server. krm.t_raise raises a SQL Server error, its message carrying the number as the
// embedded engine's built-ins write it ("[[8115]] …").
//
// The site needs them made once (bootstrapScript, run by whoever creates or opens a site),
// and the functions that take the current database's collation read the setting
// krm.collation, which the connection sets to it (SQL_Latin1_General_Cp1_CI_AI when unset).
//
// Values are PostgreSQL's own: decimals and money numeric (not scaled integers: the scale
// arguments the translation passes only say which result type to round to), dates
// timestamp, texts bpchar or text. A bpchar argument keeps its trailing blanks where SQL
// Server counts them (LEFT, SUBSTRING, DATALENGTH, +): those functions have a bpchar form
// that reads the value through textin(bpcharout(x)), as a cast to text drops them.
//
// Under the nondeterministic collations PostgreSQL 15 matches no pattern: LIKE, CHARINDEX,
// REPLACE and PATINDEX fold both sides as the collation compares them (lower case for
// case-insensitive ones, accents of Latin-1 off for accent-insensitive ones) and match the
// folded texts under "C".
#include <QString>

namespace server::postgres::builtins {

// Each group of functions as CREATE OR REPLACE statements (krm must exist).
QString errorFunctions();
QString decimalFunctions();
QString textFunctions();
QString likeFunctions();
QString dateFunctions();
QString mathFunctions();
// CAST and CONVERT (PgBuiltinsConvert.cpp): their value as text, which PostgresDialect casts
// to the target's type.
QString convertFunctions();
// The suite's server functions (fnPralix_*), the SQL body of each beside its C++ one: the
// foundation's (PgBuiltinsObjects.cpp), purchasing's, supplier offers' and the warehouse's
// (PgObjects*.cpp).
QString objectFunctions();
QString purchasingObjects();
QString supplierOfferObjects();
QString warehouseObjects();
// The sales documents' totals (PgObjectsSales.cpp).
QString salesObjects();
// The VAT rates of the general parameters, fnPralix_TiposIVA, and the date of an invoice's
// last operation, fnPralix_FechaUltimaOperacion, and fnPralix_MergeFechaYHora
// (PgObjectsSalesVat.cpp).
QString salesVatObjects();
// The purchasing documents' totals (krm.t_document_totals, fnPralix_CalculaTotalesPedidoProveedor).
QString totalsFunctions();
// @@SPID, @@IDENTITY, @@ROWCOUNT, @@VERSION, DB_ID, OBJECT_ID and t_todate of texts and
// numbers (PgBuiltinsSession.cpp).
QString sessionFunctions();

// Everything krm holds: the schema, the collations (PgCollations.h) and every function
// above. Running it again replaces the functions with the same ones. Made once per process.
QString bootstrapScript();
// The SHA-256 of bootstrapScript() in hexadecimal: what krm.layer keeps under 'builtins' for
// a site whose krm this build's script made.
QString bootstrapHash();

} // namespace server::postgres::builtins
