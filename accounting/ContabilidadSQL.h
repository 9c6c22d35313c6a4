#pragma once
// Small statement helpers shared by the accounting units: a statement run on the company
// database, the first value of its answer, and a value written as a SQL literal (quotes
// doubled, "." decimals, the SQL date format).
#include "platform/rtl/Variant.h"

#include <QString>

class TDataSet;

namespace contabilidad {

// Runs the statement on the company database (or the named one) through the core data module.
QString Sql(const QString &Sentencia, const QString &Opciones = QString());
// As Sql; Fallida tells whether the server refused the statement.
QString Sql(const QString &Sentencia, const QString &Opciones, bool &Fallida);
// True for an answer that reports a failed statement.
bool EsError(const QString &Respuesta);
// The first column of the first row of an answer; empty for an error.
QString PrimerValor(const QString &Respuesta);
// The first value of a statement's answer (run silently).
QString Valor(const QString &Sentencia);
// The first value of a statement's rows read as a number (typed, not through text); 0 when
// there is no row, the value is NULL or the statement fails (silently). Ok, when given, tells
// whether the statement ran.
double Numero(const QString &Sentencia, bool *Ok = nullptr);
// The value as a literal for SQL text.
QString Literal(const Variant &Valor);
QString Literal(const QString &Texto);
// A field of the current record, trimmed text or number.
QString TextoCampo(const TDataSet *DataSet, const char *Campo);
double RealCampo(const TDataSet *DataSet, const char *Campo);

} // namespace contabilidad
