// TMDProduccion: revaluation of an order's production entries from the bottom of its structure
// up, and the value of an article's work in progress at a date.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QPair>
#include <QSet>

using almacen::Literal;

namespace {

// The value of a "Name=Value" line of an options text; empty when absent.
QString Opcion(const QString &Opciones, const QString &Nombre)
{
    // The first line with the name wins, and the name must match in case. Trimming copes with
    // lines ended by a carriage return, and the value keeps later equals signs: "A=b=c" gives
    // "b=c" for A.
    for (const QString &linea : Opciones.split(u'\n')) {
        const QString l = linea.trimmed();
        if (l.section(u'=', 0, 0).trimmed() == Nombre) return l.section(u'=', 1).trimmed();
    }
    return QString();
}

// An element of an operation's situation as a number.
double Elemento(const Variant &Situacion, int Indice)
{
    // SituacionOperacionVar may answer with fewer elements than names asked for, as for order 0; a
    // missing one counts as 0.
    return Situacion.isArray() && Situacion.count() > Indice ? produccion::NumeroDe(Situacion[Indice]) : 0;
}

} // namespace

// Works in two passes: the tree is first flattened into a list from the top down, then the list is
// walked backwards, so that the entries of a sub-assembly are revalued before those of the
// assemblies that contain it. A component that fails is reported and the rest still run.
void TMDProduccion::RecalcularCosteOrden(int NumeroOrden)
{
    const QString n = QString::number(NumeroOrden);
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Recalculo de Coste de la Orden"),
                                  QStringLiteral("Recalculando Coste de la Orden ") + n, QString());
    TOutline arbol;
    // Without the warehouse module the tree stays empty, the first level finds no assembly and
    // nothing is revalued.
    if (MDAlmacen) MDAlmacen->CreaOutlineArticuloOF(NumeroOrden, &arbol);
    // The operations of every sub-assembly, level by level from the top, in tree order.
    QList<QPair<int, QString>> operaciones;
    // Stopping at the first level without an assembly misses none: a node with children deeper
    // down would need a parent with children on this level.
    for (int nivel = 1;; ++nivel) {
        bool hayConjunto = false;
        for (int i = 1; i <= arbol.ItemCount(); ++i) {
            const TOutlineNode *nodo = arbol.Items(i);
            // Nodes without children are passed over; only what is assembled from something else
            // is revalued.
            if (nodo->Level() != nivel || !nodo->HasItems()) continue;
            hayConjunto = true;
            // Descending, because the list is read from its end: 30, 20, 10 are met as 10, 20, 30.
            // A component without operations in the order adds nothing and is therefore not
            // revalued.
            const auto filas = produccion::Consulta(
                QStringLiteral("SELECT NumeroSecuencia, CodigoComponente FROM OORDEN WHERE NumeroOrden = ") + n
                + QStringLiteral("   AND CodigoComponente = ") + Literal(nodo->Text) + QStringLiteral(" ORDER BY NumeroSecuencia DESC"));
            for (; filas && !filas->Eof(); filas->Next())
                operaciones.append({filas->Fields().at(0)->AsInteger(), filas->Fields().at(1)->AsString()});
        }
        if (!hayConjunto) break;
    }
    // Deepest first; a sub-assembly that occurs in several places is revalued once.
    QSet<QString> revaluados;
    // With A on level 1, B and C on level 2 and D on level 3, all of them assemblies, the list is
    // A, B, C, D and the work runs D, C, B, A.
    for (qsizetype i = operaciones.size() - 1; i >= 0; --i) {
        const auto &[secuencia, componente] = operaciones.at(i);
        // Reading from the end, the first occurrence met is the deepest one, so the component is
        // done before all assemblies that use it. Its other operations are skipped too, as
        // RecalculaEntradas takes the whole component; the sequence only serves the progress text.
        if (revaluados.contains(componente)) continue;
        revaluados.insert(componente);
        TModuloDatos::MensajeProgreso(QString(), QString(),
                                      QStringLiteral("Recalculando costes de la OF: ") + n + QStringLiteral(" - ")
                                          + QString::number(secuencia) + QStringLiteral(" - ") + componente,
                                      QString());
        if (!RecalculaEntradas(NumeroOrden, componente))
            MensajeSegunSilencio(QStringLiteral("¡Error recalculando entradas de la OF ") + n + QStringLiteral("!"));
    }
    TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
}

// For each operation of the article except the last, the pieces that passed it but not yet the
// following one are valued at the unit cost reached there. With 50 pieces through one operation,
// 30 through the next and a cost of 4.5, it adds 20 * 4.5 = 90.
double TMDProduccion::GetInventarioPCArticulo(const QString &CodigoArticulo, TDateTime FechaInventario, const QString &Opciones)
{
    QString restricciones;
    // Searched as a substring, so one value may name both situations; naming neither leaves orders
    // of all situations in.
    const QString situacion = Opcion(Opciones, QStringLiteral("Situacion"));
    QStringList situaciones;
    if (situacion.contains(QLatin1String("Abierta"))) situaciones << Literal(QStringLiteral("Abierta"));
    if (situacion.contains(QLatin1String("Cerrada"))) situaciones << Literal(QStringLiteral("Cerrada"));
    if (!situaciones.isEmpty())
        restricciones += QStringLiteral(" AND (SituacionOrden IN (") + situaciones.join(u',') + QStringLiteral(")) ");
    // Only whole numbers reach the statement; a list given without one restricts to no order.
    const QString textoOrdenes = Opcion(Opciones, QStringLiteral("NumerosOF"));
    if (!textoOrdenes.isEmpty()) {
        QStringList numeros;
        for (const int o : NumerosOrdenLista(textoOrdenes)) numeros << QString::number(o);
        if (numeros.isEmpty()) return 0;
        restricciones += QStringLiteral(" AND (NumeroOrden IN (") + numeros.join(u',') + QStringLiteral(")) ");
    }
    // Adds the defective pieces of the following operation to those that have left this one: 50
    // passed, 30 good and 5 defective leave 15 in progress instead of 20.
    const bool conDefectuosas = Opcion(Opciones, QStringLiteral("IncluirDefectuosas")) == QLatin1String("SI");
    const bool costeReal = Opcion(Opciones, QStringLiteral("TipoValoracion")) == QLatin1String("CosteReal");
    const QString articulo = Literal(CodigoArticulo);
    // Elemento reads by position, 1 finished and 2 defective; changing the order of these names
    // changes what is valued.
    const QString campos = QStringLiteral("GradoAvance;CantidadTerminada;CantidadDefectuosas");

    const auto operaciones = produccion::Consulta(
        QStringLiteral("SELECT T1.NumeroOrden, T1.NumeroSecuencia, T1.CodigoComponente,        T1.SituacionOrden, T1.NumeroOperacion, "
                       "T2.FechaFinal   FROM OORDEN T1 JOIN ORDEN T2 ON T1.NumeroOrden = T2.Numero  WHERE CodigoComponente = ")
        + articulo + restricciones + QStringLiteral("  ORDER BY CodigoComponente, SituacionOrden, NumeroOrden, NumeroSecuencia"));
    double valor = 0;
    for (; operaciones && !operaciones->Eof(); operaciones->Next()) {
        const int orden = operaciones->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger();
        const int secuencia = operaciones->FieldByName(QStringLiteral("NumeroSecuencia"))->AsInteger();
        // Pieces past the last operation of the component are finished, no longer in progress.
        if (EsUltimaOperacion(orden, secuencia)) continue;
        const double pasadas = Elemento(SituacionOperacionVar(orden, secuencia, campos, FechaInventario), 1);
        // The following operation: the row after this operation's among the reported ones.
        const auto informadas = produccion::Consulta(
            QStringLiteral("SELECT NumeroSecuencia, ")
            + (conDefectuosas ? QStringLiteral("SUM(CantidadTerminada) + SUM(CantidadDefectuosas)") : QStringLiteral("SUM(CantidadTerminada)"))
            + QStringLiteral(" AS Cantidad FROM PARTE   WHERE NumeroOrden = ") + QString::number(orden)
            + QStringLiteral("  AND CodigoComponente = ") + articulo + QStringLiteral("  AND Fecha <= ")
            + almacen::LiteralFecha(FechaInventario) + QStringLiteral("  AND GradoAvance <> ") + Literal(QStringLiteral("0"))
            + QStringLiteral("  AND PiezasContables <> ") + Literal(QStringLiteral("NO"))
            + QStringLiteral("  GROUP BY NumeroSecuencia   ORDER BY 2 DESC, NumeroSecuencia"));
        // Stays 0 when this operation is not among the rows or is the last of them. The rows run
        // from the greatest quantity down, then by sequence: with 10 at 50, 20 at 30 and 30 at 30,
        // the one after 10 is 20 and the one after 20 is 30.
        int siguiente = 0;
        for (bool encontrada = false; informadas && !informadas->Eof(); informadas->Next()) {
            const int s = informadas->Fields().at(0)->AsInteger();
            if (encontrada) {
                siguiente = s;
                break;
            }
            // Set after the test above, so that the loop stops on the row after the match and not
            // on the match itself.
            encontrada = s == secuencia;
        }
        // SituacionOperacionVar takes sequence 0 as the last operation of the order's article,
        // which is what is compared when no following row was found.
        const Variant despues = SituacionOperacionVar(orden, siguiente, campos, FechaInventario);
        const double siguientes = Elemento(despues, 1) + (conDefectuosas ? Elemento(despues, 2) : 0);
        // Nothing is waiting here; skipping keeps a negative amount out of the sum and spares the
        // cost calculation.
        if (pasadas <= siguientes) continue;
        // The real cost is taken at the inventory date; the theoretical one, used unless
        // "CosteReal" is asked for, does not depend on a date.
        const double coste = costeReal ? CalculaPrecioCosteUnitario(orden, secuencia, FechaInventario)
                                       : CalculaPrecioCosteUnitarioTeorico(orden, secuencia);
        valor += (pasadas - siguientes) * coste;
    }
    return valor;
}
