// TMDProduccion: routes and operation codes: the default route of an article, the longest
// time and highest costing activity of an operation code, the precedence check of an
// operation, and the structure checks of a route.
#include "production/Prodmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// The first row of a silent statement on the company database; empty on failure.
QString PrimeraFila(const QString &Sentencia)
{
    // Rows come separated by line breaks and columns by bars. A failed statement and one without
    // rows both give an empty text, so callers cannot tell them apart and treat both as not found.
    bool fallida = false;
    const QString valor = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return fallida ? QString() : valor.section(QStringLiteral("\r\n"), 0, 0);
}

// Counts from 0; a column past the end gives an empty text. Trimming removes the padding of
// fixed-width columns, which would break the comparisons with plain texts.
QString Columna(const QString &Fila, int Indice)
{
    return Fila.section(u'|', Indice, Indice).trimmed();
}

double Numero(const QString &Texto)
{
    return ConvertirTextoEnReal(Texto, QString());
}

} // namespace

// An empty answer stands for the route without a code: it is given when the parameters allow only
// the standard route, when the article has a route without a code, and when it has no route at
// all. A coded route is named only if none of these holds.
QString TMDProduccion::CodigoRutaPorDefecto(const QString &CodigoArticulo)
{
    if (CodigoArticulo.isEmpty()) return QString();
    if (Parametros && Parametros->Active()
        && Parametros->FieldByName(QStringLiteral("UtilizarSoloRutaStd"))->AsString() == QLatin1String("SI"))
        return QString();
    const QString articulo = Entrecomillar(CodigoArticulo);
    // Asks for the article and not for the route code, because the code of the row sought is
    // itself empty and would look the same as no row.
    if (!PrimeraFila(QStringLiteral("SELECT CodigoArticulo FROM RUTA WHERE CodigoArticulo = ") + articulo
                     + QStringLiteral("   AND CodigoRuta = ") + Entrecomillar(QString()))
             .isEmpty())
        return QString();
    return Columna(PrimeraFila(QStringLiteral("SELECT TOP 1 CodigoRuta FROM RUTA WHERE CodigoArticulo = ") + articulo), 0);
}

// Restates the base figure of the operation code at its highest activity. With a standard of 100,
// a "P/Hora" rate of 60 at activity 120 rises to 60 * 120 / 100 = 72, while a time of 5 at
// activity 125 falls to 100 * 5 / 125 = 4. An unknown code gives 0.
double TMDProduccion::TiempoMaximoOperacion(const QString &CodigoOperacion)
{
    const QString fila = PrimeraFila(QStringLiteral("SELECT UnidadTiempo, TiempoBase, ActividadMaxima FROM CODIGOOP WHERE Codigo = ")
                                     + Entrecomillar(CodigoOperacion));
    if (fila.isEmpty()) return 0;
    double estandar = 0;
    if (Parametros && Parametros->Active()) estandar = Parametros->FieldByName(QStringLiteral("ActividadStandard"))->AsFloat();
    const double base = Numero(Columna(fila, 1));
    const double maxima = Numero(Columna(fila, 2));
    // The divisors are not tested: a standard or highest activity of 0 yields an infinite value or
    // no number in floating point, which the next line replaces by 0 before rounding.
    const double tiempo = Columna(fila, 0) == QLatin1String("P/Hora") ? base * maxima / estandar : estandar * base / maxima;
    return RedondearDecimales(2, SustituirValorNoFinito(tiempo, 0));
}

// The figure of TiempoMaximoOperacion as a whole percentage of the planned one: 72 against 60
// gives 120.
double TMDProduccion::ActividadMaximaCosto(const QString &CodigoOperacion)
{
    const double prevista = Numero(Columna(
        PrimeraFila(QStringLiteral("SELECT TiempoEjecucionPrev FROM CODIGOOP WHERE Codigo = ") + Entrecomillar(CodigoOperacion)), 0));
    // Covers both an unknown code and one without a planned time, and spares the second reading.
    if (prevista == 0) return 0;
    return RedondearDecimales(0, SustituirValorNoFinito(TiempoMaximoOperacion(CodigoOperacion) * 100 / prevista, 0));
}

// The PERT text is a list of key and required grade: "Ant:3,20:1" asks that the previous operation
// be finished and operation 20 at least started. Each unmet requirement gives its own message and
// the check goes on, so the user sees them all; a key that leads to no operation ends it at once.
bool TMDProduccion::ValidacionPERTOK(int NumeroOrden, int NumeroSecuencia, const QString &Opciones)
{
    const QString prefijo = Opciones.contains(QLatin1String("InformarOFSecuencia"))
                                ? QString::number(NumeroOrden) + u'/' + QString::number(NumeroSecuencia) + QStringLiteral(": ")
                                : QString();
    const QString fila = PrimeraFila(QStringLiteral("SELECT NumeroOrden, OperacionPERT, CodigoComponente FROM OORDEN WHERE NumeroOrden = ")
                                     + QString::number(NumeroOrden) + QStringLiteral("   AND NumeroSecuencia = ")
                                     + QString::number(NumeroSecuencia));
    if (fila.isEmpty()) {
        MensajeSegunSilencio(prefijo + QStringLiteral("¡No existe la OF/Secuencia!"));
        return false;
    }
    const QString pert = Columna(fila, 1);
    const QString componente = Columna(fila, 2);
    // A text without a colon holds no requirement, so there is nothing to fail.
    if (!pert.contains(u':')) return true;
    bool correcta = true;
    for (const QString &elemento : pert.split(u',')) {
        // An empty element ends the list: a trailing comma does no harm, but in "Ant:3,,20:1" only
        // the first requirement is checked.
        if (elemento.trimmed().isEmpty()) break;
        const QString clave = elemento.section(u':', 0, 0).trimmed();
        const QString requerido = elemento.section(u':', 1).trimmed();
        // A requirement on the following operation does not hold this one back.
        if (clave == QLatin1String("Sig")) continue;
        QString actual;
        QString nombre = clave;
        if (clave == QLatin1String("Ant")) {
            nombre = QStringLiteral("Anterior");
            const Variant anterior = SituacionOperacionAnteriorVar(NumeroOrden, NumeroSecuencia, QStringLiteral("GradoAvance"));
            // The answer is null instead of an array when there is no previous operation; the
            // grade then stays empty, which sorts below all the required grades.
            if (anterior.isArray() && anterior.count() > 0) actual = anterior[0].toString();
            // The first operation of a component has nothing before it, so the requirement counts
            // as met. The grade is tested first, which saves the query when the previous operation
            // has progress.
            if ((actual.isEmpty() || actual == QLatin1String("0")) && EsPrimeraOperacion(NumeroOrden, NumeroSecuencia)) continue;
        } else {
            bool esNumero = false;
            // The key is an operation number, while progress is kept by sequence; the query
            // translates one into the other within the same component of the order.
            const int operacion = clave.toInt(&esNumero);
            const QString secuencia =
                esNumero ? Columna(PrimeraFila(QStringLiteral("SELECT NumeroSecuencia FROM OORDEN WHERE NumeroOrden = ")
                                               + QString::number(NumeroOrden) + QStringLiteral("   AND CodigoComponente = ")
                                               + Entrecomillar(componente) + QStringLiteral("   AND NumeroOperacion = ")
                                               + QString::number(operacion)),
                                   0)
                         : QString();
            // Reached by a key that is not a number as well as by a number the component does not
            // have.
            if (secuencia.isEmpty()) {
                MensajeSegunSilencio(prefijo + QStringLiteral("¡La operación PERT no está correctamente definida"));
                return false;
            }
            actual = GradoAvanceOperacion(NumeroOrden, secuencia.toInt());
        }
        // Compared as texts, which orders the one-digit grades correctly: "1" required against "3"
        // passes, "3" against "1" does not. Grades of two digits would break this, since "12"
        // sorts before "2".
        if (requerido <= actual) continue;
        correcta = false;
        QString aviso;
        // The required grade picks the wording: 1 started, 2 advanced, 3 finished. Another value
        // that was not met, such as "4", is reported as a wrong definition.
        if (requerido == QLatin1String("1"))
            aviso = QStringLiteral("¡La operación ") + nombre + QStringLiteral(" debe estar previamente iniciada!");
        else if (requerido == QLatin1String("2"))
            aviso = QStringLiteral("¡La operación ") + nombre + QStringLiteral(" debe estar previamente adelantada!");
        else if (requerido == QLatin1String("3"))
            aviso = QStringLiteral("¡La operación ") + nombre + QStringLiteral(" debe estar previamente terminada!");
        else
            aviso = QStringLiteral("¡La operación PERT ") + nombre + QStringLiteral(" no está correctamente definida");
        MensajeSegunSilencio(prefijo + aviso);
    }
    return correcta;
}

// Whether the article is a component of some structure; the route compared is that of the
// containing article, not the component's own. The final test is needed because an empty article
// would equal the empty text of a search without rows.
bool TMDProduccion::TieneImplosion(const QString &CodigoArticulo, const QString &CodigoRuta)
{
    return Columna(PrimeraFila(QStringLiteral("SELECT TOP 1 CodigoComponente FROM COMPONEN WHERE CodigoComponente = ")
                               + Entrecomillar(CodigoArticulo) + QStringLiteral("   AND CodigoRuta = ") + Entrecomillar(CodigoRuta)),
                   0)
               == CodigoArticulo
           && !CodigoArticulo.isEmpty();
}

// The opposite direction to TieneImplosion: whether the article has components of its own under
// this route. The same test keeps an empty article from matching an empty result.
bool TMDProduccion::TieneExplosion(const QString &CodigoArticulo, const QString &CodigoRuta)
{
    return Columna(PrimeraFila(QStringLiteral("SELECT TOP 1 CodigoArticulo FROM COMPONEN WHERE CodigoArticulo = ")
                               + Entrecomillar(CodigoArticulo) + QStringLiteral("   AND CodigoRuta = ") + Entrecomillar(CodigoRuta)),
                   0)
               == CodigoArticulo
           && !CodigoArticulo.isEmpty();
}

// Looks for a discontinued route in the article itself or at any depth below it, level by level,
// and stops at the first one found. The list is both the queue of what is still to open and the
// record of what has been seen.
bool TMDProduccion::ExistenDiscontinuidadesEnRuta(const QString &CodigoArticulo, const QString &CodigoRuta)
{
    const QString discontinuada = QStringLiteral("Discontinuada");
    if (Columna(PrimeraFila(QStringLiteral("SELECT Situacion FROM RUTA  WHERE CodigoArticulo = ") + Entrecomillar(CodigoArticulo)
                            + QStringLiteral("   AND CodigoRuta = ") + Entrecomillar(CodigoRuta)),
                0)
        == discontinuada)
        return true;
    // Each item: article, route, situation of the route. An article and route already listed is
    // not added again, so that a structure that contains itself ends the walk.
    struct Elemento
    {
        QString articulo, ruta, situacion;
    };
    // The route's own situation has just been checked, so it enters as in force, which lets the
    // loop open it without reading it again.
    QList<Elemento> lista{{CodigoArticulo, CodigoRuta, QStringLiteral("En Vigor")}};
    // The list grows during the walk, so the size is read on each turn and an index is used, which
    // stays valid when elements are appended.
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const Elemento actual = lista.at(i);
        if (actual.situacion == discontinuada) return true;
        // This is the text the query below gives a component whose route does not exist; there is
        // no structure to open under it.
        if (actual.situacion == QLatin1String("No tiene")) continue;
        bool fallida = false;
        // Reads only the components that are assemblies, each with the situation of its route, so
        // that no further query per component is needed.
        const QString filas = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT C.CodigoComponente, C.CodigoRutaComponente     , COALESCE((SELECT Situacion FROM RUTA              "
                           "WHERE CodigoArticulo = C.CodigoComponente AND CodigoRuta = C.CodigoRutaComponente)           , 'No tiene') "
                           "AS SituacionRutaComponente FROM COMPONEN C WHERE C.CodigoArticulo = ")
                + Entrecomillar(actual.articulo) + QStringLiteral("   AND C.CodigoRuta = ") + Entrecomillar(actual.ruta)
                + QStringLiteral("   AND C.Tipo = 'Conjunto' "),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
        // A structure that cannot be read counts as having no components; the rest of the list is
        // still examined.
        if (fallida) continue;
        for (const QString &fila : filas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const Elemento nuevo{Columna(fila, 0), Columna(fila, 1), Columna(fila, 2)};
            // The situation is left out of the comparison, as it follows from article and route.
            // If A contains B and B contains A by the same route, A is found at the start of the
            // list and the walk ends after B.
            const bool listado = std::any_of(lista.cbegin(), lista.cend(), [&](const Elemento &e) {
                return e.articulo == nuevo.articulo && e.ruta == nuevo.ruta;
            });
            if (!listado) lista.append(nuevo);
        }
    }
    return false;
}
