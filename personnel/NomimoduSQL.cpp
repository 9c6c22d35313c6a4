// The payroll operations' statements: literals, the single-value reader and row sets.
#include "personnel/NomimoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"

namespace nominas {

QString Literal(const QString &texto)
{
    return ConvertirVariantEnTexto(Variant(texto), QString());
}

QString LiteralNumero(double valor)
{
    // Fifteen significant digits hide binary noise, so 0.1 is written as 0.1. QString::number
    // ignores the regional settings. Values from 1e15 upwards come out in exponent form.
    return QString::number(valor, 'g', 15);
}

QString LiteralFecha(TDateTime fecha)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString());
}

QString FlagIgual(const QString &campo, const QString &valor)
{
    return campo + QStringLiteral(" COLLATE Latin1_General_BIN = ") + Literal(valor);
}

QString RangoFechas(const QString &campo, TDateTime desde, TDateTime hasta)
{
    // DateOf drops the time of both limits before they are passed on as text.
    return ConstruirFiltroRango(campo, DateToStr(DateOf(desde)), DateToStr(DateOf(hasta)), QStringLiteral("ftDateTime"));
}

QStringList Respuesta::PrimeraFila() const
{
    if (!HayFilas()) return {};
    // Rows are separated by a line break and columns by "|": "3|12" followed by a second row gives
    // "3" and "12". This suits columns whose values contain neither separator.
    return texto.section(QStringLiteral("\r\n"), 0, 0).split(u'|');
}

Respuesta Leer(const QString &sentencia)
{
    Respuesta r;
    r.texto = TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QString(), r.fallo);
    return r;
}

bool HayFila(const QString &sentencia)
{
    return Leer(sentencia).HayFilas();
}

QString Valor(const QString &sentencia)
{
    return Leer(sentencia).PrimeraFila().value(0);
}

QString ValorUnico(const QString &sentencia)
{
    const Respuesta r = Leer(sentencia);
    // A row separator in the text means more than one row. Columns are not split here, so the
    // statement must select one.
    if (!r.HayFilas() || r.texto.contains(QLatin1String("\r\n"))) return QString();
    return r.texto;
}

double Numero(const QString &sentencia)
{
    // A failure, no row and a stored 0 all give 0; callers that must tell them apart need Leer.
    return ConvertirTextoEnReal(Valor(sentencia), QString());
}

int Entero(const QString &sentencia)
{
    return ConvertirTextoEnEntero(Valor(sentencia));
}

std::unique_ptr<TKRMQuery> Consulta(QObject *owner, const QString &sentencia)
{
    auto q = std::make_unique<TKRMQuery>(owner);
    q->SetSQLText(sentencia);
    try {
        // A false result and an exception both end as null. An opened query without rows is not
        // null, so callers test the pointer first and IsEmpty afterwards.
        if (!TModuloDatos::EjecutarQuery(q.get(), QString())) return nullptr;
    } catch (const std::exception &) {
        // The second run after a missing table was created failed too: no rows.
        return nullptr;
    }
    return q;
}

namespace {

const TField *Campo(const TDataSet *datos, const QString &campo)
{
    // Checked before the field is looked up, so the typed readers below can be called with a null
    // or closed data set.
    if (!datos || !datos->Active() || datos->IsEmpty()) return nullptr;
    const TField *f = datos->FindField(campo);
    return f && !f->IsNull() ? f : nullptr;
}

} // namespace

double NumeroCampo(const TDataSet *datos, const QString &campo)
{
    const TField *f = Campo(datos, campo);
    return f ? f->AsFloat() : 0;
}

int EnteroCampo(const TDataSet *datos, const QString &campo)
{
    const TField *f = Campo(datos, campo);
    return f ? f->AsInteger() : 0;
}

TDateTime FechaCampo(const TDataSet *datos, const QString &campo)
{
    const TField *f = Campo(datos, campo);
    return f ? f->AsDateTime() : 0;
}

QString TextoCampo(const TDataSet *datos, const QString &campo)
{
    const TField *f = Campo(datos, campo);
    return f ? f->AsString() : QString();
}

double NumeroCampo(const TDataSet *datos, const char *campo)
{
    // The conversion selects the QString overload; passing campo unchanged would call this same
    // function without end.
    return NumeroCampo(datos, QLatin1String(campo));
}

QString TextoCampo(const TDataSet *datos, const char *campo)
{
    return TextoCampo(datos, QLatin1String(campo));
}

void PonerNumero(TDataSet *datos, const QString &campo, double valor)
{
    // Unlike the readers, this has no fallback: the data set must be valid and the field must
    // exist.
    datos->FieldByName(campo)->SetAsFloat(valor);
}

void PonerNumero(TDataSet *datos, const char *campo, double valor)
{
    PonerNumero(datos, QLatin1String(campo), valor);
}

} // namespace nominas
