// The warehouse operations' statements: literals, result texts and query components.
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace almacen {

QString Literal(const QString &texto)
{
    return ConvertirVariantEnTexto(Variant(texto), QString());
}

namespace {

// The last instants written as literals, with the SQL date format they were written in: the
// movements of a document share their day and time. Only a format of numbers (no day or
// month names) is kept, its text then depending on nothing else.
struct LiteralesRecientes
{
    struct Entrada
    {
        TDateTime fecha = 0;
        QString formato, literal;
    };
    Entrada entradas[4];
    int siguiente = 0;

    const QString *Buscar(TDateTime fecha, const QString &formato) const
    {
        for (const Entrada &e : entradas)
            if (!e.literal.isEmpty() && e.fecha == fecha && e.formato == formato) return &e.literal;
        return nullptr;
    }
    void Guardar(TDateTime fecha, const QString &formato, const QString &literal)
    {
        entradas[siguiente] = {fecha, formato, literal};
        siguiente = (siguiente + 1) % 4;
    }
};

bool FormatoNumerico(const QString &formato)
{
    return !formato.contains(QLatin1String("mmm"), Qt::CaseInsensitive)
        && !formato.contains(QLatin1String("ddd"), Qt::CaseInsensitive);
}

} // namespace

QString LiteralFecha(TDateTime fecha)
{
    // The zero date is written as its own setting says: never kept.
    const QString formato = fecha != 0 ? generuti::FormatoFechaSQL() : QString();
    const bool guardable = fecha != 0 && FormatoNumerico(formato);
    thread_local LiteralesRecientes recientes;
    if (guardable)
        if (const QString *hecho = recientes.Buscar(fecha, formato)) return *hecho;
    QString literal = ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString());
    // The SQL date format stops at the second: an instant with milliseconds keeps them.
    const int milisegundos = MilliSecondOf(fecha);
    if (milisegundos != 0 && literal.endsWith(u'\''))
        literal.insert(literal.size() - 1, QStringLiteral(".%1").arg(milisegundos, 3, 10, QLatin1Char('0')));
    if (guardable) recientes.Guardar(fecha, formato, literal);
    return literal;
}

QString LiteralNumero(double valor)
{
    return ConvertirVariantEnTexto(Variant(valor), QStringLiteral("Desentrecomillar"));
}

QString Respuesta::PrimeraFila() const
{
    return fallo ? QString() : texto.section(QStringLiteral("\r\n"), 0, 0);
}

Respuesta Ejecutar(const QString &sentencia, const QString &opciones)
{
    Respuesta r;
    r.texto = TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), opciones, r.fallo);
    return r;
}

Respuesta Ejecutar(const QString &sentencia, const QHash<QString, Variant> &valores)
{
    Respuesta r;
    r.texto = EjecutarSentenciaSQLConValores(sentencia, QStringLiteral("Database"), QString(), valores, r.fallo);
    return r;
}

double ValorLiteralNumero(double valor)
{
    // Below 2^53 millionths the literal's digits are an integer count of millionths, and
    // their quotient by a million is the double the literal reads as (both exact, the
    // division rounded once); beyond, the literal itself is read.
    if (std::isfinite(valor) && std::fabs(valor) < 9.0e9) return double(std::llround(valor * 1e6)) / 1e6;
    bool leido = false;
    // Invariant: the SQL literal is written with a point and no grouping.
    const double v = LiteralNumero(valor).toDouble(&leido);
    return leido ? v : valor;
}

QString PrimerValor(const QString &sentencia)
{
    return ObtenerElemento(0, Ejecutar(sentencia, QStringLiteral("Silenciosa")).PrimeraFila(), QStringLiteral("|"));
}

QString PrimerValorConAviso(const QString &sentencia)
{
    return ObtenerElemento(0, Ejecutar(sentencia).PrimeraFila(), QStringLiteral("|"));
}

double PrimerNumero(const QString &sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQLValor(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa")).toDouble();
}

TDateTime PrimeraFecha(const QString &sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQLValor(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa")).toDateTime();
}

double FuncionLinea(const QString &Funcion, int Documento, int Linea, const QString &Extra)
{
    QString sentencia = QStringLiteral("SELECT ") + Funcion + u'(' + QString::number(Documento) + QStringLiteral(", ")
        + QString::number(Linea);
    if (!Extra.isEmpty()) sentencia += QStringLiteral(", ") + Extra;
    sentencia += QStringLiteral(") ");
    return PrimerNumero(sentencia);
}

double NumeroCampo(const TKRMQuery &q, int i)
{
    const TField *f = q.Fields().value(i);
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

std::unique_ptr<TKRMQuery> Abrir(QObject *owner, const QString &sentencia)
{
    auto q = std::make_unique<TKRMQuery>(owner);
    q->SetSQLText(sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open,Silencio"))) return nullptr;
    return q;
}

QString ColumnaComportamiento(const char *parametro)
{
    return QStringLiteral("(SELECT TOP 1 Comportamiento FROM ARTICULO WHERE Codigo = :") + QLatin1String(parametro) + u')';
}

QString ComportamientoLeido(const Variant &valor)
{
    // As the statement's text answer gives it: its first line, up to any "|".
    return ObtenerElemento(0, valor.toString().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("|"));
}

QString Comportamiento(const QString &articulo)
{
    // The code is bound: one text for every article.
    Respuesta r;
    r.texto = EjecutarSentenciaSQLConValores(QStringLiteral("SELECT TOP 1 Comportamiento FROM ARTICULO WHERE Codigo = :Codigo"),
                                             QStringLiteral("Database"), QStringLiteral("Silenciosa"),
                                             {{QStringLiteral("Codigo"), Variant(articulo.isNull() ? QStringLiteral("") : articulo)}},
                                             r.fallo);
    return ObtenerElemento(0, r.PrimeraFila(), QStringLiteral("|"));
}

QString ParametroGeneral(const char *campo)
{
    return ModuloDatos ? ModuloDatos->ValorParamGenerales(QString::fromLatin1(campo)) : QString();
}

QStringList Lineas(const QString &resultado)
{
    QStringList out;
    for (const QString &l : resultado.split(QStringLiteral("\r\n")))
        if (!l.isEmpty()) out << l;
    return out;
}

} // namespace almacen
