#include "genew/datos/KRMHelpers.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"

#include <QStringBuilder>

#include <cmath>
#include "platform/rtl/Crlf.h"

QString FormatoFechaValorSQL;

namespace {


// Dates, times and numbers in SQL text never follow the regional separators.
const TFormatSettings &AjustesSQL()
{
    static const TFormatSettings ajustes = [] {
        TFormatSettings s = SpanishFormatSettings();
        s.DecimalSeparator = u'.';
        s.ThousandSeparator = u',';
        s.DateSeparator = u'/';
        s.TimeSeparator = u':';
        return s;
    }();
    return ajustes;
}

bool EsMemo(const TField *campo)
{
    return campo->DataType() == TFieldType::ftMemo || campo->DataType() == TFieldType::ftWideMemo
        || campo->DataType() == TFieldType::ftFmtMemo;
}

// The rows of an open data set as delimited text.
QString FilasComoTexto(TDataSet &ds)
{
    QString resultado;
    const QList<TField *> &campos = ds.Fields();
    while (!ds.Eof()) {
        if (campos.size() == 1) {
            resultado += campos[0]->AsString();
        } else {
            for (int i = 0; i < campos.size(); ++i) {
                QString texto = campos[i]->AsString();
                if (EsMemo(campos[i])) texto.replace(kCRLF, QStringLiteral(" "));
                if (i > 0) resultado += u'|';
                resultado += texto;
            }
        }
        resultado += kCRLF;
        ds.Next();
    }
    return QuitarCRLFFinal(resultado);
}

} // namespace

QString ObtenerToken(int indice, const QString &texto, const QString &separador)
{
    return ObtenerElemento(indice, texto, separador);
}

QString QuitarPropietario(const QString &tabla)
{
    if (tabla.count(u'.') == 1) return ObtenerToken(1, tabla, QStringLiteral("."));
    return tabla;
}

QString ValorEntreMarcas(const QString &texto, const QString &marca, const QString &separador)
{
    return ObtenerToken(0, ObtenerToken(1, texto, marca), separador);
}

QString EjecutarSQLTexto(const QString &sentencia, TADOConnection *conexion,
                         const QString &cadenaConexion)
{
    if (conexion) {
        if (!conexion->Connected()) return QString();
    } else if (TConnectionString(cadenaConexion).Value(QStringLiteral("Data Source")).isEmpty()) {
        return QString();
    }
    TADOQuery consulta(nullptr);
    if (conexion) consulta.SetConnection(conexion);
    else consulta.SetConnectionString(cadenaConexion);
    consulta.SetCommandTimeout(0);
    consulta.SetSQLText(sentencia);
    consulta.Open();
    consulta.First();
    return FilasComoTexto(consulta);
}

QString ConstruirCadenaConexion(const TStringList *parametros)
{
    if (!parametros) return QString();
    const auto valor = [parametros](const char *nombre) {
        return parametros->Values(QString::fromLatin1(nombre));
    };
    QString proveedor = valor("DRIVER NAME");
    if (proveedor.isEmpty()) proveedor = QStringLiteral("SQLOLEDB");
    // Every value goes in through the connection text's own writer, quoted where it must be.
    TConnectionString cadena;
    const auto poner = [&cadena](const char *nombre, const QString &v) { cadena.SetValue(QString::fromLatin1(nombre), v); };
    poner("Provider", proveedor);
    if (valor("AUTENTICACION WINDOWS") != QLatin1String("SI")) {
        poner("Persist Security Info", QStringLiteral("False"));
        poner("User ID", valor("USER NAME"));
        poner("Password", valor("PASSWORD"));
        poner("Connect Timeout", QStringLiteral("0"));
    } else {
        poner("Integrated Security", QStringLiteral("SSPI"));
        poner("Persist Security Info", QStringLiteral("False"));
    }
    poner("Initial Catalog", valor("DATABASE NAME"));
    poner("Data Source", valor("SERVER NAME"));
    poner("Application Name", valor("APPLICATION NAME"));
    if (proveedor.left(12) == QLatin1String("MSOLEDBSQL19")) {
        poner("Use Encryption for Data", QStringLiteral("Optional"));
        poner("DataTypeCompatibility", QStringLiteral("80"));
        poner("MARS Connection", QStringLiteral("True"));
    }
    return cadena.Text();
}

QString VariantATexto(const Variant &valor)
{
    switch (valor.type()) {
    case VarType::Array:
        return valor.count() > 0 ? VariantATexto(valor[0]) : QString();
    case VarType::String:
        return valor.toString();
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        return QString::number(valor.toInt64());
    case VarType::Byte:
        return QString();
    default:
        return valor.toString();
    }
}

Variant VarRecAVariant(const TVarRec &elemento)
{
    switch (elemento.tipo()) {
    case TVarRec::Tipo::Nil:
        return Variant::null();
    case TVarRec::Tipo::Float: {
        // The range of TDateTime: 01/01/0001 to the last instant of 31/12/9999.
        const double v = elemento.valor().toDouble();
        if (std::isfinite(v) && v >= -693593.0 && v < 2958466.0) return Variant(DateTimeToStr(v));
        return Variant(v);
    }
    default:
        return elemento.valor();
    }
}

namespace {

bool EsTipoEntero(const QString &tipoSQL)
{
    return tipoSQL == QLatin1String("int") || tipoSQL == QLatin1String("smallint");
}

// Up to nine digits without a leading zero are already the number's own text.
bool EsTextoDeEntero(const QString &valor)
{
    const qsizetype n = valor.size();
    bool digitos = n > 0 && n <= 9 && (valor[0] != u'0' || n == 1);
    for (qsizetype i = 0; digitos && i < n; ++i) digitos = valor[i] >= u'0' && valor[i] <= u'9';
    return digitos;
}

} // namespace

void AgregarValorSQL(QString &out, const QString &valor, const QString &tipoSQL, const QString &campo)
{
    if (EsTipoEntero(tipoSQL) && EsTextoDeEntero(valor)) {
        out += QLatin1Char('\'') % valor % QLatin1Char('\'');
        return;
    }
    out += ValorSQL(valor, tipoSQL, campo);
}

// The numeric types whose literal is the number itself: a key of a float, numeric or money
// column typed with the regional decimal comma ("2,5") is compared as the number, never as a
// text that the server cannot convert or that matches no row.
namespace {

bool EsTipoNumeroConDecimales(const QString &tipoSQL)
{
    return tipoSQL == QLatin1String("decimal") || tipoSQL == QLatin1String("numeric")
        || tipoSQL == QLatin1String("money") || tipoSQL == QLatin1String("smallmoney");
}

bool EsTipoComaFlotante(const QString &tipoSQL)
{
    return tipoSQL == QLatin1String("float") || tipoSQL == QLatin1String("real");
}

} // namespace

QString ValorSQL(const QString &valor, const QString &tipoSQL, const QString &campo)
{
    if (EsTipoComaFlotante(tipoSQL)) {
        // Every digit a double holds, so that the literal is the stored value itself.
        double numero = 0;
        if (TryStrToFloat(valor, numero) && numero != 0 && std::isfinite(numero))
            return QString::number(numero, 'g', 17);
        return QStringLiteral("0");
    }
    if (EsTipoNumeroConDecimales(tipoSQL)) {
        double numero = 0;
        if (TryStrToFloat(valor, numero) && numero != 0 && std::isfinite(numero))
            return FormatFloat(QStringLiteral("0.000000"), numero, AjustesSQL());
        return QStringLiteral("0");
    }
    if (EsTipoEntero(tipoSQL)) {
        if (EsTextoDeEntero(valor)) return QLatin1Char('\'') % valor % QLatin1Char('\'');
        return Entrecomillar(QString::number(StrToIntDef(valor, 0)));
    }
    if (tipoSQL == QLatin1String("datetime")) {
        const TDateTime fecha = StrToDateTimeDef(valor, 0);
        if (campo.contains(QLatin1String("Hora")))
            return Entrecomillar(FormatDateTime(FormatoFechaValorSQL, 0, AjustesSQL()) + u' '
                                 + FormatDateTime(QStringLiteral("hh:nn:ss"), fecha, AjustesSQL()));
        return Entrecomillar(FormatDateTime(FormatoFechaValorSQL, fecha, AjustesSQL()));
    }
    return Entrecomillar(valor);
}
