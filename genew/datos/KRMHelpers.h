#pragma once
// Procedural routines shared by the data components: tokens of separated texts, owner
// prefixes of table names, statements run into delimited text, the ADO connection string of a
// parameter list, key values as variants and text, and values written as SQL literals by the
// column's SQL type.
#include "platform/rtl/Variant.h"

#include <QString>

class TADOConnection;
class TStringList;

// Date format of the date-time literals ValorSQL writes. Empty at start; every TKRMTable that
// opens on a connection copies that connection's FormatoFechaSQL here. While it is empty the
// literals use the platform's default date and time format.
extern QString FormatoFechaValorSQL;

// Part `indice` (from 0) of the text cut at every occurrence of the separator; empty parts
// count, and a missing part is the empty text. An empty separator means "|".
QString ObtenerToken(int indice, const QString &texto, const QString &separador);

// "dbo.ARTICULO" → "ARTICULO": the part after the point when the name holds exactly one.
QString QuitarPropietario(const QString &tabla);

// The text between the first marker and the next separator ("Data Source=", ";" gives the
// server of a connection string).
QString ValorEntreMarcas(const QString &texto, const QString &marca, const QString &separador);

// Runs a statement and returns its rows as text: rows separated by CR LF, columns by "|"
// (a one-column result keeps its line breaks; in a wider result CR LF inside a memo becomes a
// blank). Runs on `conexion` when it is given and connected; with no connection, on a
// connection of its own built from `cadenaConexion` when its "Data Source" is not empty;
// otherwise nothing runs and the result is empty. Server errors reach the caller.
QString EjecutarSQLTexto(const QString &sentencia, TADOConnection *conexion,
                         const QString &cadenaConexion);

// The ADO connection string of a parameter list of name=value lines ("DRIVER NAME",
// "SERVER NAME", "DATABASE NAME", "USER NAME", "PASSWORD", "AUTENTICACION WINDOWS",
// "APPLICATION NAME"); empty for no list. Each value reads back whole from the string: one
// holding ";", quotes or braces goes between double quotes (TConnectionString).
QString ConstruirCadenaConexion(const TStringList *parametros);

// Key value as text: element 0 of an array, a text as it is, an integer in decimal digits, a
// byte as the empty text, anything else by its platform text conversion.
QString VariantATexto(const Variant &valor);

// One element of an open array of constants, as range bounds are passed (SetRange). Build it
// from the value itself: TVarRec(7), TVarRec(QStringLiteral("A")), TVarRec(12.5),
// TVarRec(nullptr) …
class TVarRec
{
public:
    enum class Tipo { Integer, Boolean, Char, String, Float, Variant, Nil };

    TVarRec() : m_tipo(Tipo::Nil) {}
    TVarRec(int v) : m_tipo(Tipo::Integer), m_valor(v) {}
    TVarRec(bool v) : m_tipo(Tipo::Boolean), m_valor(v) {}
    TVarRec(QChar v) : m_tipo(Tipo::Char), m_valor(QString(v)) {}
    TVarRec(const QString &v) : m_tipo(Tipo::String), m_valor(v) {}
    TVarRec(const char *utf8) : m_tipo(Tipo::String), m_valor(QString::fromUtf8(utf8)) {}
    TVarRec(double v) : m_tipo(Tipo::Float), m_valor(v) {}
    TVarRec(const Variant &v) : m_tipo(Tipo::Variant), m_valor(v) {}
    TVarRec(std::nullptr_t) : m_tipo(Tipo::Nil) {}

    Tipo tipo() const { return m_tipo; }
    const Variant &valor() const { return m_valor; }

private:
    Tipo m_tipo;
    Variant m_valor;
};

// The element as a variant: the same value for integers, booleans, characters, texts and
// variants; a float that is a valid date-time becomes its date-time text in the regional
// format, any other float the number; nil becomes Null.
Variant VarRecAVariant(const TVarRec &elemento);

// The value text as an SQL literal for a column of SQL type `tipoSQL` (compared exactly):
// "decimal" unquoted with "." and six decimals ("0" when not a number or zero); "int" and
// "smallint" the integer quoted; "datetime" quoted in FormatoFechaValorSQL (a field whose name
// holds "Hora" gets day zero and the time "hh:nn:ss"); any other type the text quoted. Quotes
// inside are doubled. Never fails: bad numbers and dates count as 0.
QString ValorSQL(const QString &valor, const QString &tipoSQL, const QString &campo);
// ValorSQL's literal written at the end of `out`.
void AgregarValorSQL(QString &out, const QString &valor, const QString &tipoSQL, const QString &campo);
