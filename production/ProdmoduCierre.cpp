// TMDProduccion: closing and reopening manufacturing orders, and the change of an order's
// launched quantity. Each of them writes in one unit of work (the caller's when one is open):
// an order is never left half closed or half reopened.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <array>

using almacen::Literal;
using almacen::LiteralNumero;

namespace {

// The same situation text is kept in three tables: Situacion in ORDEN, and SituacionOrden in
// OORDEN and CORDEN. CerrarOrden writes kCerrada to all three after CerrarOperaciones has posted
// the pending work reports, and can then add a stock movement carrying the direct costs.
// ReabrirOrden writes kAbierta to the same three and deletes that movement. Both compare
// ORDEN.Situacion with kCerrada before writing, so a closed order is not closed twice and only a
// closed one is reopened. ModificarCantidadLanzada leaves the situation alone and rescales
// quantities.
const QString kCerrada = QStringLiteral("Cerrada");
const QString kAbierta = QStringLiteral("Abierta");

// The progress display, open while the object lives.
class Progreso
{
public:
    Progreso(const QString &Titulo, const QString &Texto)
    {
        // The first argument switches the display on or off. Texto leaves it empty and changes
        // only the message, which is why it can be static.
        TModuloDatos::MensajeProgreso(QStringLiteral("ON"), Titulo, Texto, QString());
    }
    // Being in the destructor, the OFF is sent on each early return as well as when an exception
    // passes through.
    ~Progreso() { TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString()); }
    // A copy would send a second OFF when destroyed, closing the display while the first object
    // still lives.
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;
    static void Texto(const QString &Texto) { TModuloDatos::MensajeProgreso(QString(), QString(), Texto, QString()); }
};

// Runs a statement that writes; false when the server refused it.
bool Escribir(const QString &Sentencia)
{
    // The server's own message is kept quiet because callers undo the unit first and then show a
    // message of their own.
    return !almacen::EsFallo(almacen::Ejecutar(Sentencia, QStringLiteral("Silenciosa")));
}

// The seven direct costs of the order row on which the query stands.
std::array<double, 7> CostesDirectos(const TKRMQuery &Orden)
{
    // The columns count from 1 and the array from 0, so costes[0] holds CostoDirecto1 and
    // costes[6] holds CostoDirecto7. The query must have selected kColumnasCostes.
    std::array<double, 7> costes{};
    for (int i = 0; i < 7; ++i)
        costes[i] = produccion::NumeroDe(Orden.FieldByName(QStringLiteral("CostoDirecto") + QString::number(i + 1))->Value());
    return costes;
}

bool HayCostesDirectos(const std::array<double, 7> &Costes)
{
    // Each cost is tested, not the sum: costs of 5 and -5 add up to nothing but still count as
    // direct costs.
    for (const double c : Costes)
        if (c != 0) return true;
    return false;
}

// Spliced into the SELECT of both CerrarOrden and ReabrirOrden. CostesDirectos reads these columns
// by name, so their order is free but none may be left out.
const QString kColumnasCostes =
    QStringLiteral("CostoDirecto1, CostoDirecto2, CostoDirecto3, CostoDirecto4, CostoDirecto5, CostoDirecto6, CostoDirecto7");

} // namespace

// Returns true when the order is closed, was closed already, or the user chose not to go on; false
// when the order does not exist or a write failed. Modo is searched for phrases, so several can be
// given in one text.
bool TMDProduccion::CerrarOrden(int NumeroOrden, int CodigoOperario, TDateTime FechaFinalizacion, const QString &Modo)
{
    if (MetodoExtImplementado(QStringLiteral("CerrarOrden"))) return false;
    const QString n = QString::number(NumeroOrden);
    const auto orden = produccion::Consulta(
        QStringLiteral("SELECT Numero, Situacion, CodigoArticulo, Version, CodigoCliente, CodigoAlmacen     , ") + kColumnasCostes
        + QStringLiteral(" FROM ORDEN WHERE Numero = ") + n);
    if (!orden || orden->Eof()) return false;
    const auto texto = [&](const char *campo) { return orden->FieldByName(QString::fromLatin1(campo))->AsString(); };
    // Leaving here also keeps the direct costs from being posted a second time.
    if (texto("Situacion") == kCerrada) return true;
    const QString articulo = texto("CodigoArticulo");
    const QString version = texto("Version");
    const int cliente = int(produccion::NumeroDe(orden->FieldByName(QStringLiteral("CodigoCliente"))->Value()));
    const QString almacen = texto("CodigoAlmacen");
    const std::array<double, 7> costes = CostesDirectos(*orden);

    // The last operation of the order's own article.
    if (!Modo.contains(QLatin1String("Sin Preguntar"))) {
        // Operations of sub-components are left out by the CodigoComponente condition. The highest
        // operation number wins, and the highest sequence among equals.
        const Variant ultima = produccion::PrimerDato(QStringLiteral("SELECT NumeroSecuencia FROM OORDEN  WHERE NumeroOrden = ") + n
                                                      + QStringLiteral("   AND CodigoComponente = ") + Literal(articulo)
                                                      + QStringLiteral(" ORDER BY NumeroOperacion DESC, NumeroSecuencia DESC"));
        // Grade "3" is the one taken as finished. An order with no operation of its own article is
        // closed without a question.
        if (!ultima.isNull() && !ultima.isEmpty()
            && GradoAvanceOperacion(NumeroOrden, int(produccion::NumeroDe(ultima))) != QLatin1String("3")) {
            QString respuesta;
            ConfirmacionSegunSilencio(
                QStringLiteral("¡La última operación no está terminada!. ¿Desea cerrar la Orden en cualquier caso?"),
                QStringLiteral("NO"), respuesta);
            // Nothing has been written yet, so there is nothing to undo; any answer other than NO
            // goes on to close.
            if (respuesta == QLatin1String("NO")) return true;
        }
    }

    TDateTime fecha = FechaFinalizacion;
    // With no date given, the latest work report of the order sets it. Whatever is still before
    // 1990, an empty date included, becomes today, and DateOf then drops the time: 45000.6 is
    // stored as 45000.
    if (fecha == 0) fecha = almacen::PrimeraFecha(QStringLiteral("SELECT MAX(Fecha) FROM PARTE   WHERE NumeroOrden = ") + n);
    if (fecha < EncodeDate(1990, 1, 1)) fecha = Date();
    fecha = DateOf(fecha);

    // Opened only after the question above has been answered, so a unit begun here does not wait
    // for that reply.
    UnidadTrabajoServicio unidad;
    // The reports are posted inside the unit, so when one operation fails those already closed are
    // undone with it.
    if (!CerrarOperaciones(NumeroOrden, CodigoOperario, fecha, QStringLiteral("Finalizar Operacion"))) {
        unidad.Deshacer();
        return false;
    }
    // Created after CerrarOperaciones has returned, because that method opens and closes the same
    // display itself.
    Progreso progreso(QStringLiteral("Cierre de Orden de Fabricación"), QStringLiteral("Cerrando Orden ") + n);
    const auto fallo = [&](const QString &mensaje) {
        // The undo comes before the message, so the unit is not held open while the user reads it.
        unidad.Deshacer();
        MensajeSegunSilencio(mensaje);
        return false;
    };
    if (!Escribir(QStringLiteral("UPDATE OORDEN SET SituacionOrden = ") + Literal(kCerrada) + QStringLiteral("  WHERE NumeroOrden = ") + n))
        return fallo(QStringLiteral("¡La operación de la OF no ha sido cerrada!"));
    if (!Escribir(QStringLiteral("UPDATE CORDEN SET SituacionOrden = ") + Literal(kCerrada) + QStringLiteral("  WHERE NumeroOrden = ") + n))
        return fallo(QStringLiteral("¡El componente de la OF no ha sido cerrado!"));
    if (!Escribir(QStringLiteral("UPDATE ORDEN SET Situacion = ") + Literal(kCerrada) + QStringLiteral("               , FechaFinal = ")
                  + almacen::LiteralFecha(fecha) + QStringLiteral(" WHERE Numero = ") + n))
        return fallo(QStringLiteral("¡La OF no ha sido cerrada!"));

    // Both conditions are needed: the caller must ask for the costs to be charged, and at least
    // one must differ from zero.
    if (Modo.contains(QLatin1String("Imputar Costes Directos")) && HayCostesDirectos(costes)) {
        // The latest EOF movement of the order gives the date and time for the cost movement.
        const auto ultima = produccion::Consulta(QStringLiteral("SELECT TOP 1 Fecha, Hora FROM MOVIMTO WHERE NumeroDocumento = ") + n
                                                 + QStringLiteral("  AND TipoMovimiento = ") + Literal(QStringLiteral("EOF"))
                                                 + QStringLiteral(" ORDER BY Fecha DESC, Hora DESC"));
        TDateTime fechaEntrada = 0, horaEntrada = 0;
        if (ultima && !ultima->Eof()) {
            fechaEntrada = ultima->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
            horaEntrada = ultima->FieldByName(QStringLiteral("Hora"))->AsDateTime();
        }
        long double suma = 0;
        for (const double c : costes) suma += c;
        // Rounded once, after adding: with two decimals, three costs of 0.004 give 0.012 and so
        // 0.01, while rounding each first would give 0.
        const double importe = RedondearDecimales(DecimalesMonedaBase, suma);
        int movimiento = 0;
        QString error;
        // The movement has quantity 0 and carries only the amount. One second, 1/86400 of a day,
        // is added so that it sorts after the entry it follows: 10:00:00 becomes 10:00:01. The 0
        // after NumeroOrden stands where GrabarMaterialesParte passes an operation sequence.
        const bool escrito = MDAlmacen
                             && MDAlmacen->InsertarMovimiento(articulo, fechaEntrada, TimeOf(horaEntrada) + 1.0 / 86400.0,
                                                              QStringLiteral("EOF"), cliente, almacen, 0, 0, importe, NumeroOrden,
                                                              0, QString(), 0, version, QString(), QString(), movimiento, error);
        if (!escrito)
            return fallo(QStringLiteral("¡Se ha producido un error asignando los costes directos! (OF: ") + n
                         + QStringLiteral("). Motivo: ") + error);
    }
    // Ending the unit can fail too, so success is reported only after it.
    if (!unidad.Terminar(true)) {
        MensajeSegunSilencio(QStringLiteral("¡La OF no ha sido cerrada!"));
        return false;
    }
    return true;
}

// Posts a default report for each operation not yet at grade "3". It stops at the first failure
// and leaves the undoing to the caller, as CerrarOrden does.
bool TMDProduccion::CerrarOperaciones(int NumeroOrden, int CodigoOperario, TDateTime FechaParte, const QString &Modo)
{
    if (MetodoExtImplementado(QStringLiteral("CerrarOperaciones"))) return false;
    const QString n = QString::number(NumeroOrden);
    Progreso progreso(QStringLiteral("Cierre de Operaciones de Orden de Fabricación"),
                      QStringLiteral("Cerrando Operaciones de la Orden ") + n);
    TOutline arbol;
    if (MDAlmacen) MDAlmacen->CreaOutlineArticuloOF(NumeroOrden, &arbol);
    // Level by level from the top, in tree order; each component's operations last first.
    QList<int> secuencias;
    // The depth of the tree is not known beforehand; the first level without nodes ends the
    // search. If A on level 1 has sequences 10 and 20, and B on level 2 has 30 and 40, the list
    // becomes 20, 10, 40, 30. Read backwards below, it gives 30, 40, 10, 20, so components are
    // finished before the article that uses them.
    for (int nivel = 1;; ++nivel) {
        bool hayNodos = false;
        for (int i = 1; i <= arbol.ItemCount(); ++i) {
            const TOutlineNode *nodo = arbol.Items(i);
            if (nodo->Level() != nivel) continue;
            hayNodos = true;
            const auto operaciones = produccion::Consulta(
                QStringLiteral("SELECT NumeroSecuencia, CodigoProceso, TipoOperacion FROM OORDEN WHERE NumeroOrden = ") + n
                + QStringLiteral("   AND CodigoComponente = ") + Literal(nodo->Text) + QStringLiteral(" ORDER BY NumeroSecuencia DESC"));
            for (; operaciones && !operaciones->Eof(); operaciones->Next())
                secuencias << operaciones->FieldByName(QStringLiteral("NumeroSecuencia"))->AsInteger();
        }
        if (!hayNodos) break;
    }
    // Deepest level first, each component's operations in ascending sequence.
    for (qsizetype i = secuencias.size() - 1; i >= 0; --i) {
        const int secuencia = secuencias.at(i);
        Progreso::Texto(QStringLiteral("Cerrando Operaciones de la Orden ") + n + u'/' + QString::number(secuencia));
        // The grade is asked just before each report, so it takes in what the earlier reports of
        // this loop changed.
        if (GradoAvanceOperacion(NumeroOrden, secuencia) == QLatin1String("3")) continue;
        // One reading of the clock serves as start and end, so the default report has no duration.
        const TDateTime ahora = Time();
        if (!GenerarPartePorDefecto(CodigoOperario, NumeroOrden, secuencia, FechaParte, ahora, FechaParte, ahora, Modo))
            return false;
    }
    return true;
}

// Only the situation is written back: FechaFinal and the work reports posted at closing stay as
// they are.
void TMDProduccion::ReabrirOrden(int NumeroOrden)
{
    const QString n = QString::number(NumeroOrden);
    const auto orden = produccion::Consulta(QStringLiteral("SELECT Numero, Situacion, ") + kColumnasCostes
                                            + QStringLiteral(" FROM ORDEN WHERE Numero = ") + n);
    if (!orden || orden->Eof() || orden->FieldByName(QStringLiteral("Situacion"))->AsString() != kCerrada) return;
    const bool conCostes = HayCostesDirectos(CostesDirectos(*orden));
    Progreso progreso(QStringLiteral("Reapertura de Orden de Fabricación"), QStringLiteral("Reabriendo Orden ") + n);
    UnidadTrabajoServicio unidad;
    // The && chain stops at the first statement that fails, and the single check further down
    // undoes the rest.
    bool correcto = Escribir(QStringLiteral("UPDATE OORDEN SET SituacionOrden = ") + Literal(kAbierta)
                             + QStringLiteral(" WHERE NumeroOrden = ") + n)
                    && Escribir(QStringLiteral("UPDATE CORDEN SET SituacionOrden = ") + Literal(kAbierta)
                                + QStringLiteral(" WHERE NumeroOrden = ") + n)
                    && Escribir(QStringLiteral("UPDATE ORDEN SET Situacion = ") + Literal(kAbierta) + QStringLiteral(" WHERE Numero = ") + n);
    if (correcto && conCostes) {
        QList<int> movimientos;
        // LineaDocumento = 0 narrows the search to EOF movements not tied to a line; other entries
        // of the order stay.
        const auto entradas = produccion::Consulta(
            QStringLiteral("SELECT Numero FROM MOVIMTO   WHERE NumeroDocumento = ") + n + QStringLiteral("    AND TipoMovimiento = ")
            + Literal(QStringLiteral("EOF")) + QStringLiteral("    AND LineaDocumento = 0   ORDER BY Fecha DESC, Hora DESC"));
        // The numbers are gathered first, so no movement is deleted while the query over the same
        // table is still being read.
        for (; entradas && !entradas->Eof(); entradas->Next()) movimientos << entradas->FieldByName(QStringLiteral("Numero"))->AsInteger();
        for (const int m : movimientos) {
            // One movement that cannot be removed cancels the whole reopening, including the three
            // situations already written.
            if (!MDAlmacen || !MDAlmacen->EliminarMovimiento(m)) {
                correcto = false;
                break;
            }
        }
    }
    if (!correcto) {
        unidad.Deshacer();
        MensajeSegunSilencio(QStringLiteral("¡La OF no ha sido reabierta!"));
        return;
    }
    if (!unidad.Terminar(true)) MensajeSegunSilencio(QStringLiteral("¡La OF no ha sido reabierta!"));
}

// The operations are scaled by new over old quantity: going from 100 to 150, an operation of 200
// becomes 200 * 150 / 100 = 300. CORDEN needs no change, because ConsumirMaterialesParte
// multiplies its Cantidad by the parts reported, which makes it a quantity per part.
bool TMDProduccion::ModificarCantidadLanzada(int NumeroOrden, double Cantidad)
{
    const QString n = QString::number(NumeroOrden);
    // Read before the UPDATE of ORDEN, which overwrites the value the scaling divides by.
    const double actual = produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT Cantidad FROM ORDEN   WHERE Numero = ") + n));
    // Written as negated comparisons so that NaN is refused as well; a positive old quantity also
    // rules out a division by zero.
    if (!(Cantidad > 0) || !(actual > 0)) return false;
    UnidadTrabajoServicio unidad;
    const bool correcto =
        Escribir(QStringLiteral("UPDATE ORDEN SET Cantidad = ") + LiteralNumero(Cantidad) + QStringLiteral("  WHERE Numero = ") + n)
        && Escribir(QStringLiteral("UPDATE OORDEN   SET Cantidad = (Cantidad * ") + LiteralNumero(Cantidad) + QStringLiteral(") / ")
                    + LiteralNumero(actual) + QStringLiteral("  WHERE NumeroOrden = ") + n);
    // The unit is ended on both outcomes, and its own result is what the caller gets.
    return unidad.Terminar(correcto);
}
