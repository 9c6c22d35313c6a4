// TfCCOMRECE: the production meaning of a receipt line. An "OF:" article is an operation a
// supplier did for a manufacturing order (a work report, PARTE); a plain article, or none, with
// an "OF:" destination is material for that order (PARTMAT and the article's exit from the
// order's warehouse); an "OT:" or "UC:" destination is material for a work order (PARTMATF and
// the article's exit from the manufacturing warehouse). The post undoes what the stored line
// reported and reports the new values; the deletion undoes. Every step runs inside the line's
// unit of work: a failure marks it failed, so that nothing of the line stays.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "offers/GrabacionDocumento.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "production/FABRMODU.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"

#include <cmath>
#include <functional>

namespace {

// A work report that keeps clashing with another of the same time moves on one second per try,
// for at most a minute.
constexpr int kIntentosParte = 60;
// Date-times count in days, so one second is 1/86400 of a unit and can be added straight to a
// TDateTime.
constexpr double kUnSegundo = 1.0 / 86400.0;

// The first four notices are complete in themselves; kParteNoAgregado ends in an open "Motivo: "
// because the exception's text is appended to it.
const QString kMovimientoNoRegistrado = QStringLiteral("¡ Movimiento no registrado !");
const QString kMovimientoNoEliminado = QStringLiteral("¡ Movimiento no Eliminado !");
const QString kParteMaterialesNoEliminado = QStringLiteral("¡Parte de materiales no eliminado!");
const QString kParteMaterialesNoActualizado = QStringLiteral("¡ No ha sido posible actualizar el Parte de Materiales!");
const QString kParteNoAgregado = QStringLiteral("¡No ha sido posible agregar el Parte!. Motivo: ");

// A line with no article code counts as plain, so a line that carries only a description and an
// amount can still be charged to an order as material.
bool ArticuloLlanoOVacio(const QString &Articulo)
{
    return Articulo.trimmed().isEmpty() || EsArticuloSinPrefijo(Articulo);
}

// Either prefix leads to the work-order steps, but those read the order number from the "OT" part
// alone and report nothing when it comes out as 0.
bool DestinoOrdenTrabajo(const QString &Destino)
{
    return EsReferenciaOT(Destino) || EsReferenciaUC(Destino);
}

// With no table, or a closed one, the answer is an empty text and not an error. Each caller's
// comparison therefore settles the default: testing for "SI" makes an unset parameter mean no,
// testing against "NO" makes it mean yes.
QString ParametroAreaProduccion(const TKRMTable *Tabla, const char *Campo)
{
    if (!Tabla || !Tabla->Active()) return QString();
    return TextoCampoSiExiste(Tabla, QString::fromLatin1(Campo)).trimmed();
}

// Material received for a manufacturing order stays in stock when PARAPROD says so.
bool MantenerStockEntradasComp()
{
    // An unset parameter gives false, so by default the material is reported to the order and
    // leaves the warehouse. Both the registering and the undoing of order material ask here first,
    // so that the two agree on whether there is a report at all.
    return ParametroAreaProduccion(MDProduccion ? MDProduccion->Parametros : nullptr, "MantenerStockEntradasComp") == QLatin1String("SI");
}

bool GenerarMovimientoMaterial()
{
    // Here the default is the other way round: only an explicit "NO" stops the movement. It
    // governs the warehouse exit alone; the PARTMATF row is written whatever the answer.
    return ParametroAreaProduccion(MDFabricacion ? MDFabricacion->Parametros : nullptr, "GenerarMovimientoMaterial") != QLatin1String("NO");
}

// A missing module becomes an exception here instead of a null dereference at the call. Inside a
// try block that exception ends as the step's notice and a failed unit of work; elsewhere it
// passes to the caller.
TMDProduccion &ModuloProduccion()
{
    if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion"));
    return *MDProduccion;
}

TModuloDatos &ModuloDatosComun()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos"));
    return *ModuloDatos;
}

// A warning, the open unit of work failed, and false for the step.
bool AvisoYUnidadFallida(const QString &Mensaje)
{
    // The constant false lets a step give the notice, fail the unit and leave in a single return
    // statement.
    MensajeSegunSilencio(Mensaje);
    recepcion::MarcarUnidadFallida();
    return false;
}

void CancelarParteEnCurso(TKRMTable *Tabla)
{
    // The state is tested because an exception may also arrive once the row is posted, for
    // instance from ActualizarParte. Then no edit is pending, and taking the row back is left to
    // the failed unit of work.
    if (Tabla->State() == TDataSetState::dsInsert || Tabla->State() == TDataSetState::dsEdit) Tabla->Cancel();
}

void AsignarCampoParte(TKRMTable *Tabla, const char *Campo, const Variant &Valor)
{
    Tabla->FieldByName(QString::fromLatin1(Campo))->SetValue(Valor);
}

// The next number of a counter column among the rows the condition chooses (1 for none).
int SiguienteNumeroParte(const QString &Columna, const QString &Tabla, const QString &Condicion)
{
    // MAX over no rows is null, which has to count as 0 for the first number to be 1. Gaps are not
    // filled: with 1, 2 and 5 present the next is 6. Condicion goes into the SQL as it stands, so
    // callers must quote text values themselves, as is done with Entrecomillar.
    return int(recepcion::Numero(recepcion::Valor(QStringLiteral("SELECT MAX(") + Columna + QStringLiteral(") FROM ") + Tabla
                                                  + (Condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + Condicion))))
           + 1;
}

bool ExisteFila(const QString &Sentencia)
{
    return !recepcion::Filas(Sentencia).isEmpty();
}

// The unit of a work-order destination: the "UC" part when the order has that commercial unit,
// empty when it has not; false when the work order itself does not exist.
bool UnidadOrdenTrabajo(int Orden, QString &Unidad)
{
    // Unidad is both input and output. A unit found for the order is kept and the order itself is
    // not looked up; otherwise the order must exist and the unit is blanked. Registering and
    // undoing both pass through here, so they arrive at the same order and unit, which is the key
    // the undo searches by.
    if (ExisteFila(QStringLiteral("SELECT Unidad FROM UDADCOM WHERE NumeroOrden = ") + QString::number(Orden)
               + QStringLiteral(" AND Unidad = ") + Entrecomillar(Unidad)))
        return true;
    if (!ExisteFila(QStringLiteral("SELECT NumeroOrden FROM ORDENF WHERE NumeroOrden = ") + QString::number(Orden))) return false;
    Unidad.clear();
    return true;
}

// Walks the rows of Tabla in the index given within the range of the values, and hands each to
// Paso until it answers false.
void RecorrerRango(TKRMTable *Tabla, const QString &Indice, const QList<TVarRec> &Rango, const std::function<bool()> &Paso)
{
    // The index comes first because the range values apply to the leading fields of the index in
    // force. Passing the same list as lower and upper bound selects the rows equal to those
    // values. At the end only the range is lifted; the table stays on this index.
    Tabla->SetIndexName(TModuloDatos::IndexNameReal(Tabla, Indice));
    Tabla->SetRange(Rango, Rango);
    Tabla->First();
    // A step that deletes the current row must answer false. After a deletion the cursor already
    // stands on the following row, so the Next here would jump over it unseen.
    while (!Tabla->Eof()) {
        if (!Paso()) break;
        Tabla->Next();
    }
    Tabla->CancelRange();
}

// Deletes the first material report of the range that EsElParte chooses, its exit movement
// first; false when something could not be deleted.
bool EliminarMaterialesAnteriores(TKRMTable *Tabla, const QString &Indice, const QList<TVarRec> &Rango,
                                  const std::function<bool()> &EsElParte)
{
    // Finding no matching report leaves this true: there is nothing to undo, and that does not
    // stop the line. Once a failure sets it to false, nothing sets it back.
    bool ok = true;
    RecorrerRango(Tabla, Indice, Rango, [&]() {
        if (!EsElParte()) return true;
        // The movement's number is held in the report row, so it has to be read and used before
        // the row is deleted. If the movement cannot be removed, the row is kept and the walk
        // ends.
        if (!recepcion::Almacen().EliminarMovimiento(EnteroCampo(Tabla, QStringLiteral("NumeroMovimiento")))) {
            ok = AvisoYUnidadFallida(kMovimientoNoEliminado);
            return false;
        }
        try {
            Tabla->Delete();
            return false;
        } catch (const std::exception &) {
            ok = AvisoYUnidadFallida(kParteMaterialesNoEliminado);
            return true;
        }
    });
    return ok;
}

} // namespace

// Works in three pairs, each undoing the old meaning before reporting the new one, and stops at
// the first failure. Example: a plain article whose destination changes from order "OF:12" to work
// order "OT:7" loses its PARTMAT report in the second pair and gains a PARTMATF one in the third.
// The third pair does not look at the article, so an "OF:" article with an "OT:" destination gets
// both a work report and a material report.
bool TfCCOMRECE::EnlazarProduccionLinea(bool Edicion)
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString destino = TextoCampo(Table2, QStringLiteral("Destino"));
    // DatosAntTable2 holds the previous article at position 0 and the previous destination at 1.
    // They only decide which undo steps run; those steps then fetch the values to undo through
    // LineaGuardada.
    const QString articuloAnterior = recepcion::Elemento(DatosAntTable2, 0).toString();
    const QString destinoAnterior = recepcion::Elemento(DatosAntTable2, 1).toString();
    if (Edicion && EsReferenciaOF(articuloAnterior) && !EliminarParteOperacionExterna()) return false;
    if (EsReferenciaOF(articulo) && !RegistrarParteOperacionExterna()) return false;
    if (Edicion && ArticuloLlanoOVacio(articuloAnterior) && EsReferenciaOF(destinoAnterior) && !EliminarConsumoOrdenFabricacion())
        return false;
    if (ArticuloLlanoOVacio(articulo) && EsReferenciaOF(destino) && !RegistrarConsumoOrdenFabricacion()) return false;
    if (Edicion && DestinoOrdenTrabajo(destinoAnterior) && !EliminarConsumoOrdenTrabajo()) return false;
    if (DestinoOrdenTrabajo(destino) && !RegistrarConsumoOrdenTrabajo()) return false;
    return true;
}

void TfCCOMRECE::DesenlazarProduccionLinea()
{
    // On deletion the current row itself says what was reported, so no previous values are
    // consulted. Unlike the post, a failed step does not hold back the next ones.
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString destino = TextoCampo(Table2, QStringLiteral("Destino"));
    // What cannot be undone warns by itself and fails the unit of work.
    if (EsReferenciaOF(articulo)) EliminarParteOperacionExterna();
    if (ArticuloLlanoOVacio(articulo) && EsReferenciaOF(destino)) EliminarConsumoOrdenFabricacion();
    if (DestinoOrdenTrabajo(destino)) EliminarConsumoOrdenTrabajo();
}

// Production counts in the second quantity when the article has an alternative unit for purchases.
// With Cantidad 100 and Cantidad2 250, such an article gives 250 and any other gives 100.
double TfCCOMRECE::CantidadProduccionLinea(double Cantidad, double Cantidad2) const
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo")).trimmed();
    return recepcion::Almacen().TieneUnidadAlternativa(articulo, QStringLiteral("Compra")) ? Cantidad2 : Cantidad;
}

// Converts a line amount at the exchange rate of the receipt's header. Reports are written with
// the converted amount, so a search by amount has to convert the stored one in the same way.
double TfCCOMRECE::ImporteProduccionLinea(double Importe) const
{
    return ModuloDatosComun().ValorAlCambio(Importe, Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat(), QString());
}

// Gives the day under which earlier reports are searched. FechaAnt wins when it can be read as a
// date or a date with time, so reports written under a former receipt date can still be found;
// blank or unreadable, it yields to the header's present date. The time is dropped, since reports
// are compared by day.
TDateTime TfCCOMRECE::FechaPartesAnteriores() const
{
    TDateTime fecha = 0;
    if (!FechaAnt.trimmed().isEmpty() && (TryStrToDate(FechaAnt.trimmed(), fecha) || TryStrToDateTime(FechaAnt.trimmed(), fecha)))
        return DateOf(fecha);
    return DateOf(Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
}

// Looks the line up by receipt number and line number. Callers take the fields by position: 0
// article, 1 destination, 2 and 3 the quantities, 4 amount, 5 description. A new field therefore
// belongs at the end. A result that is not an array is taken as no stored line, hence nothing to
// undo. It must be called while the lookup still returns the old values.
Variant TfCCOMRECE::LineaGuardada() const
{
    return ModuloDatosComun().MirarRegistro(Table2,
                                 QString::number(EnteroCampo(Table2, QStringLiteral("NumeroRegistro"))) + u';'
                                     + QString::number(EnteroCampo(Table2, QStringLiteral("Linea"))),
                                 QStringLiteral("CodigoArticulo;Destino;Cantidad;Cantidad2;Importe;Descripcion"));
}

// Writes one work report for the operation named by the article, then has the production module
// carry it to the order. An article that leads to no operation gives true, so the receipt line is
// not blocked by it.
bool TfCCOMRECE::RegistrarParteOperacionExterna()
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo")).trimmed();
    // 1. The operation; none, nothing to report.
    const int orden = recepcion::ParteEntera(QStringLiteral("OF"), articulo);
    const int secuencia = recepcion::ParteEntera(QStringLiteral("SEC"), articulo);
    // The columns are used by position further down: 1 component, 2 operation number, 3 lot
    // quantity. Changing their order here changes what the report stores.
    const QList<QStringList> operaciones = recepcion::Filas(
        QStringLiteral("SELECT CodigoProceso, CodigoComponente, NumeroOperacion, CantidadLote FROM OORDEN WHERE NumeroOrden = ")
        + QString::number(orden) + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia));
    if (orden == 0 || operaciones.isEmpty()) return true;
    const QStringList operacion = operaciones.first();

    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    TDateTime hora = Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    // Everything from the quantities to the update of the order lies in one try, so an exception
    // at any point ends in the same notice and a failed unit of work.
    try {
        // 2. The report.
        const double cantidad = Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        const double cantidad2 = Table2->FieldByName(QStringLiteral("Cantidad2"))->AsFloat();
        const bool alternativa = recepcion::Almacen().TieneUnidadAlternativa(articulo, QStringLiteral("Compra"));
        // A lot quantity on the operation has the same effect as an alternative unit: the second
        // quantity counts. With Cantidad 10 and Cantidad2 400, either condition reports 400; with
        // neither, 10.
        const double terminada = alternativa || recepcion::Numero(operacion.value(3)) > 0 ? cantidad2 : cantidad;
        const double pendiente = recepcion::Almacen().CantidadPteRecibir(articulo, QString(), QString());
        Parte->Append();
        // Operator 0 marks the report as coming from a receipt. EliminarParteOperacionExterna
        // accepts only rows with this value, so changing it would leave these reports impossible
        // to undo.
        AsignarCampoParte(Parte, "CodigoOperario", Variant(0));
        AsignarCampoParte(Parte, "Fecha", Variant::fromDateTime(fecha));
        AsignarCampoParte(Parte, "Hora", Variant::fromDateTime(hora));
        AsignarCampoParte(Parte, "NumeroParte", Variant(0));
        AsignarCampoParte(Parte, "NumeroOrden", Variant(orden));
        AsignarCampoParte(Parte, "NumeroSecuencia", Variant(secuencia));
        // This column receives the supplier's code as text, not the process code of the operation.
        AsignarCampoParte(Parte, "CodigoProceso", Variant(QString::number(EnteroCampo(Table1, QStringLiteral("CodigoProveedor")))));
        AsignarCampoParte(Parte, "CantidadTerminada", Variant(terminada));
        // Reaching the pending quantity exactly is enough for "3". With 500 pending, a report of
        // 400 gets "2" and one of 500 gets "3".
        AsignarCampoParte(Parte, "GradoAvance", Variant(terminada >= pendiente ? QStringLiteral("3") : QStringLiteral("2")));
        AsignarCampoParte(Parte, "CantidadDefectuosas", Variant(0.0));
        AsignarCampoParte(Parte, "CodigoComponente", Variant(operacion.value(1)));
        AsignarCampoParte(Parte, "NumeroOperacion", Variant(int(recepcion::Numero(operacion.value(2)))));
        AsignarCampoParte(Parte, "PiezasContables", Variant(QStringLiteral("SI")));
        AsignarCampoParte(Parte, "Importe", Variant(ImporteProduccionLinea(Table2->FieldByName(QStringLiteral("Importe"))->AsFloat())));

        // 3. A report of the same key and time exists: one second later, for a bounded time.
        for (int intento = 1;; ++intento) {
            // A failed Post leaves the row in insertion, so it is enough to change the time and
            // post again. From 10:00:00, the second try uses 10:00:01 and the sixtieth 10:00:59;
            // if that one clashes too, the error goes to the outer catch.
            try {
                Parte->Post();
                break;
            } catch (const std::exception &e) {
                // Only a duplicate key is worth another try. Any other error would repeat with a
                // new time, so it is passed on at once.
                if (intento >= kIntentosParte || !EsErrorClaveDuplicada(ExceptionMessage(e))) throw;
                hora += kUnSegundo;
                AsignarCampoParte(Parte, "Hora", Variant::fromDateTime(hora));
            }
        }

        // 4. The report reaches its operation and order.
        if (!ModuloProduccion().ActualizarParte(0, fecha, hora, EnteroCampo(Parte, QStringLiteral("NumeroParte")))) {
            recepcion::MarcarUnidadFallida();
            return false;
        }
    } catch (const std::exception &e) {
        // 5. The line's unit of work takes back what was written.
        CancelarParteEnCurso(Parte);
        return AvisoYUnidadFallida(kParteNoAgregado + ExceptionMessage(e));
    }
    return true;
}

// Finds the report by its values, since no report number is taken from the line. A missing stored
// line, a vanished operation or no matching report all count as success: there is nothing left to
// take back.
bool TfCCOMRECE::EliminarParteOperacionExterna()
{
    // 1. The stored line.
    const Variant guardada = LineaGuardada();
    if (!guardada.isArray()) return true;
    const QString articulo = recepcion::Elemento(guardada, 0).toString().trimmed();
    const double cantidad = CantidadProduccionLinea(recepcion::Numero(recepcion::Elemento(guardada, 2).toString()),
                                                    recepcion::Numero(recepcion::Elemento(guardada, 3).toString()));
    const double importe = ImporteProduccionLinea(recepcion::Numero(recepcion::Elemento(guardada, 4).toString()));

    // 2. Its operation.
    const int orden = recepcion::ParteEntera(QStringLiteral("OF"), articulo);
    const int secuencia = recepcion::ParteEntera(QStringLiteral("SEC"), articulo);
    if (orden == 0
        || !ExisteFila(QStringLiteral("SELECT NumeroOrden FROM OORDEN WHERE NumeroOrden = ") + QString::number(orden)
                   + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia)))
        return true;

    // 3. The first report of that order, date, operation, quantity and amount written by a
    // receipt (operator 0) is taken back and deleted.
    const TDateTime fecha = FechaPartesAnteriores();
    bool ok = true;
    // The range narrows the walk to the order alone; the tests inside do the rest. Answering true
    // means "not this one, go on", and the false at the end stops after the first match. Two
    // identical receipt lines have two identical reports, and undoing one line must remove only
    // one of them.
    RecorrerRango(Parte, QStringLiteral("Clave4"), {TVarRec(orden)}, [&]() {
        if (DateOf(Parte->FieldByName(QStringLiteral("Fecha"))->AsDateTime()) != fecha) return true;
        if (EnteroCampo(Parte, QStringLiteral("NumeroSecuencia")) != secuencia) return true;
        // Quantities and amounts are floating-point results of calculations and conversions, so
        // the difference is judged by EsCero instead of testing for equality.
        if (!EsCero(Parte->FieldByName(QStringLiteral("CantidadTerminada"))->AsFloat() - cantidad)) return true;
        if (!EsCero(Parte->FieldByName(QStringLiteral("Importe"))->AsFloat() - importe)) return true;
        if (EnteroCampo(Parte, QStringLiteral("CodigoOperario")) != 0) return true;
        // The report is withdrawn from its order before the row goes, because the call takes its
        // date, time and number from that row. The time has to be the row's own: the retries on
        // registering may have moved it away from the receipt's. If the withdrawal is refused, the
        // row stays and the unit fails.
        if (ModuloProduccion().DesactualizarParte(0, Parte->FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
                                                  Parte->FieldByName(QStringLiteral("Hora"))->AsDateTime(),
                                                  EnteroCampo(Parte, QStringLiteral("NumeroParte"))))
            Parte->Delete();
        else {
            recepcion::MarcarUnidadFallida();
            ok = false;
        }
        return false;
    });
    return ok;
}

// Writes the material report first, then the warehouse exit, and finally returns to the report to
// note the movement's number, which is not known until the exit exists. That number is what later
// lets the undo remove the exit.
bool TfCCOMRECE::RegistrarConsumoOrdenFabricacion()
{
    if (MantenerStockEntradasComp()) return true;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo")).trimmed();
    const QString destino = TextoCampo(Table2, QStringLiteral("Destino"));

    // 1. The order's operation and component; an order without that sequence reports its own
    // article, unless the destination names a sequence.
    const int orden = recepcion::ParteEntera(QStringLiteral("OF"), destino);
    const int secuencia = recepcion::ParteEntera(QStringLiteral("SEC"), destino);
    const QList<QStringList> operaciones =
        recepcion::Filas(QStringLiteral("SELECT NumeroOperacion, CodigoComponente FROM OORDEN WHERE NumeroOrden = ") + QString::number(orden)
                         + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia));
    // Stays null when the material goes to the order as a whole, and NumeroOperacion is then not
    // assigned. The undo looks for operation 0 in that case.
    Variant operacion = Variant::null();
    QString componente;
    if (!operaciones.isEmpty()) {
        operacion = Variant(int(recepcion::Numero(operaciones.first().value(0))));
        componente = operaciones.first().value(1);
    } else {
        const QList<QStringList> ordenes =
            recepcion::Filas(QStringLiteral("SELECT CodigoArticulo FROM ORDEN WHERE Numero = ") + QString::number(orden));
        // A slash shows that the destination names more than the order. If that sequence does not
        // exist, nothing is reported, rather than charging the material to the order's own
        // article. The answer is still true, so the line goes through.
        if (orden == 0 || ordenes.isEmpty() || destino.contains(u'/')) return true;
        componente = ordenes.first().value(0);
    }

    // 2. The material report.
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const TDateTime hora = Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    const double cantidad = CantidadProduccionLinea(Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(),
                                                    Table2->FieldByName(QStringLiteral("Cantidad2"))->AsFloat());
    const double importe = ImporteProduccionLinea(Table2->FieldByName(QStringLiteral("Importe"))->AsFloat());
    try {
        ParteMat->Append();
        AsignarCampoParte(ParteMat, "NumeroOrden", Variant(orden));
        AsignarCampoParte(ParteMat, "CodigoComponente", Variant(componente));
        AsignarCampoParte(ParteMat, "Linea",
                Variant(SiguienteNumeroParte(QStringLiteral("Linea"), QStringLiteral("PARTMAT"),
                                  QStringLiteral("NumeroOrden = ") + QString::number(orden)
                                      + QStringLiteral(" AND CodigoComponente = ") + Entrecomillar(componente))));
        AsignarCampoParte(ParteMat, "CodigoMaterial", Variant(articulo));
        AsignarCampoParte(ParteMat, "NumeroLote", Table2->FieldByName(QStringLiteral("NumeroLote"))->Value());
        AsignarCampoParte(ParteMat, "Version", Table2->FieldByName(QStringLiteral("Version"))->Value());
        AsignarCampoParte(ParteMat, "Descripcion", Table2->FieldByName(QStringLiteral("Descripcion"))->Value());
        AsignarCampoParte(ParteMat, "Fecha", Variant::fromDateTime(fecha));
        AsignarCampoParte(ParteMat, "Hora", Variant::fromDateTime(hora));
        AsignarCampoParte(ParteMat, "Cantidad", Variant(cantidad));
        // The price is worked out again from the converted amount and the reported quantity, so
        // that the three figures agree: 50 over 20 units gives 2.5. A quantity of 0 makes the
        // division infinite or not a number, and the price becomes 0.
        AsignarCampoParte(ParteMat, "Precio", Variant(SustituirValorNoFinito(importe / cantidad, 0)));
        AsignarCampoParte(ParteMat, "Importe", Variant(importe));
        if (!operacion.isNull()) AsignarCampoParte(ParteMat, "NumeroOperacion", operacion);
        ParteMat->Post();
    } catch (const std::exception &) {
        CancelarParteEnCurso(ParteMat);
        return AvisoYUnidadFallida(kParteMaterialesNoActualizado);
    }

    // 3. The article leaves the order's warehouse.
    if (articulo.isEmpty() || EsReferenciaOF(articulo)) return true;
    TMDAlmacen &almacen = recepcion::Almacen();
    int movimiento = 0;
    QString error;
    if (!almacen.InsertarMovimiento(articulo, fecha, hora, QStringLiteral("SOF"), 0, ModuloProduccion().CodigoAlmacenOF(orden), cantidad, 0, 0,
                                    orden, 0, TextoCampo(Table2, QStringLiteral("NumeroLote")), 0,
                                    TextoCampo(Table2, QStringLiteral("Version")), QString(),
                                    almacen.UbicacionSalidaOF(QString::number(orden)), movimiento, error))
        return AvisoYUnidadFallida(kMovimientoNoRegistrado);
    try {
        // The table is still on the report just posted, so editing it reaches the right row.
        // Moving the cursor between the two posts would put the movement's number on another
        // report.
        ParteMat->Edit();
        AsignarCampoParte(ParteMat, "NumeroMovimiento", Variant(movimiento));
        ParteMat->Post();
    } catch (const std::exception &) {
        CancelarParteEnCurso(ParteMat);
        return AvisoYUnidadFallida(kParteMaterialesNoActualizado);
    }
    return true;
}

// Counterpart of RegistrarConsumoOrdenFabricacion: rebuilds from the stored line the values the
// report was written with and removes the first row that has them.
bool TfCCOMRECE::EliminarConsumoOrdenFabricacion()
{
    if (MantenerStockEntradasComp()) return true;
    // 1. The stored line.
    const Variant guardada = LineaGuardada();
    if (!guardada.isArray()) return true;
    const QString articulo = recepcion::Elemento(guardada, 0).toString().trimmed();
    const QString destino = recepcion::Elemento(guardada, 1).toString();
    const double cantidad = CantidadProduccionLinea(recepcion::Numero(recepcion::Elemento(guardada, 2).toString()),
                                                    recepcion::Numero(recepcion::Elemento(guardada, 3).toString()));
    const QString descripcion = recepcion::Elemento(guardada, 5).toString();

    // 2. The order and its operation.
    const int orden = recepcion::ParteEntera(QStringLiteral("OF"), destino);
    const int secuencia = recepcion::ParteEntera(QStringLiteral("SEC"), destino);
    const QList<QStringList> operaciones =
        recepcion::Filas(QStringLiteral("SELECT NumeroOperacion FROM OORDEN WHERE NumeroOrden = ") + QString::number(orden)
                         + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia));
    // Remains 0 for material charged to the order as a whole, where the report was written without
    // an operation.
    int operacion = 0;
    // A missing operation does not end the undo as long as the order exists, because the report
    // may have been charged to the whole order.
    if (!operaciones.isEmpty())
        operacion = int(recepcion::Numero(operaciones.first().value(0)));
    else if (orden == 0 || !ExisteFila(QStringLiteral("SELECT Numero FROM ORDEN WHERE Numero = ") + QString::number(orden)))
        return true;

    // 3. The first material report of that order, article, date, operation, description and
    // quantity goes with its exit.
    const TDateTime fecha = FechaPartesAnteriores();
    // The index narrows by order and article. The description matters most for lines without an
    // article, which all share the same blank code within an order and could otherwise be confused
    // when day and quantity coincide.
    return EliminarMaterialesAnteriores(ParteMat, QStringLiteral("Clave3"), {TVarRec(orden), TVarRec(articulo)}, [&]() {
        return EnteroCampo(ParteMat, QStringLiteral("NumeroOperacion")) == operacion
               && DateOf(ParteMat->FieldByName(QStringLiteral("Fecha"))->AsDateTime()) == fecha
               && TextoCampo(ParteMat, QStringLiteral("Descripcion")) == descripcion
               && EsCero(ParteMat->FieldByName(QStringLiteral("Cantidad"))->AsFloat() - cantidad);
    });
}

// Follows the same three steps as the manufacturing-order version, but writes to PARTMATF and keys
// the report by work order and commercial unit instead of component and operation.
bool TfCCOMRECE::RegistrarConsumoOrdenTrabajo()
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo")).trimmed();
    const QString destino = TextoCampo(Table2, QStringLiteral("Destino"));
    // 1. The work order and its commercial unit.
    const int orden = recepcion::ParteEntera(QStringLiteral("OT"), destino);
    QString unidad = ObtenerParteReferencia(QStringLiteral("UC"), destino).trimmed();
    // A unit the order does not have comes back blank and the material is charged to the order as
    // a whole; only an unknown order ends the step, without an error.
    if (orden == 0 || !UnidadOrdenTrabajo(orden, unidad)) return true;

    // 2. The material report.
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const TDateTime hora = Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    const double cantidad = CantidadProduccionLinea(Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(),
                                                    Table2->FieldByName(QStringLiteral("Cantidad2"))->AsFloat());
    const double importe = ImporteProduccionLinea(Table2->FieldByName(QStringLiteral("Importe"))->AsFloat());
    try {
        ParteMatF->Append();
        // With no condition, the number runs through the whole table and not per order: if the
        // highest report is 840, this one is 841 whichever its order.
        AsignarCampoParte(ParteMatF, "NumeroParte", Variant(SiguienteNumeroParte(QStringLiteral("NumeroParte"), QStringLiteral("PARTMATF"), QString())));
        AsignarCampoParte(ParteMatF, "NumeroOrden", Variant(orden));
        AsignarCampoParte(ParteMatF, "Unidad", Variant(unidad));
        AsignarCampoParte(ParteMatF, "CodigoArticulo", Variant(articulo));
        AsignarCampoParte(ParteMatF, "CodigoProveedor", Variant(EnteroCampo(Table1, QStringLiteral("CodigoProveedor"))));
        AsignarCampoParte(ParteMatF, "Descripcion", Table2->FieldByName(QStringLiteral("Descripcion"))->Value());
        AsignarCampoParte(ParteMatF, "Fecha", Variant::fromDateTime(fecha));
        AsignarCampoParte(ParteMatF, "Hora", Variant::fromDateTime(hora));
        AsignarCampoParte(ParteMatF, "Cantidad", Variant(cantidad));
        // As with order material, a quantity of 0 gives price 0, while the amount is kept in full.
        AsignarCampoParte(ParteMatF, "Precio", Variant(SustituirValorNoFinito(importe / cantidad, 0)));
        AsignarCampoParte(ParteMatF, "Importe", Variant(importe));
        ParteMatF->Post();
    } catch (const std::exception &) {
        CancelarParteEnCurso(ParteMatF);
        return AvisoYUnidadFallida(kParteMaterialesNoActualizado);
    }

    // 3. The article leaves the manufacturing warehouse.
    if (!GenerarMovimientoMaterial() || articulo.isEmpty() || EsReferenciaOT(articulo) || EsReferenciaUC(articulo)
        || EsReferenciaUE(articulo))
        return true;
    TMDAlmacen &almacen = recepcion::Almacen();
    int movimiento = 0;
    QString error;
    // The warehouse comes from a general parameter and not from the order, as it does for
    // manufacturing orders. Lot and version are passed empty, so the exit does not say which lot
    // it took.
    if (!almacen.InsertarMovimiento(articulo, fecha, hora, QStringLiteral("SOF"), 0, recepcion::ParametroAlmacen("AlmacenFabricacion"),
                                    cantidad, 0, 0, orden, 0, QString(), 0, QString(), QString(),
                                    almacen.UbicacionSalidaOT(QString::number(orden)), movimiento, error))
        return AvisoYUnidadFallida(kMovimientoNoRegistrado);
    // Without this number in the report, EliminarMaterialesAnteriores could not tell which exit
    // belongs to it.
    try {
        ParteMatF->Edit();
        AsignarCampoParte(ParteMatF, "NumeroMovimiento", Variant(movimiento));
        ParteMatF->Post();
    } catch (const std::exception &) {
        CancelarParteEnCurso(ParteMatF);
        recepcion::MarcarUnidadFallida();
        return false;
    }
    return true;
}

// Counterpart of RegistrarConsumoOrdenTrabajo, working from the stored line. An unknown work order
// gives true, as it did when registering, because no report was written for it.
bool TfCCOMRECE::EliminarConsumoOrdenTrabajo()
{
    // 1. The stored line.
    const Variant guardada = LineaGuardada();
    if (!guardada.isArray()) return true;
    const QString articulo = recepcion::Elemento(guardada, 0).toString().trimmed();
    const QString destino = recepcion::Elemento(guardada, 1).toString();
    const double cantidad = CantidadProduccionLinea(recepcion::Numero(recepcion::Elemento(guardada, 2).toString()),
                                                    recepcion::Numero(recepcion::Elemento(guardada, 3).toString()));
    const QString descripcion = recepcion::Elemento(guardada, 5).toString();

    // 2. The work order and its unit.
    const int orden = recepcion::ParteEntera(QStringLiteral("OT"), destino);
    // The unit must go through UnidadOrdenTrabajo again: a report whose unit was blanked on
    // registering is filed under the blank one, and searching by the unit in the destination would
    // miss it.
    QString unidad = ObtenerParteReferencia(QStringLiteral("UC"), destino).trimmed();
    if (orden == 0 || !UnidadOrdenTrabajo(orden, unidad)) return true;

    // 3. The first report of that article, date, quantity and description goes with its exit.
    const TDateTime fecha = FechaPartesAnteriores();
    // Order and unit are fixed by the range, so the article is compared row by row here, whereas
    // for manufacturing orders it is part of the range. Only the first match is removed, which
    // leaves the report of an identical second line in place.
    return EliminarMaterialesAnteriores(ParteMatF, QStringLiteral("Clave2"), {TVarRec(orden), TVarRec(unidad)}, [&]() {
        return TextoCampo(ParteMatF, QStringLiteral("CodigoArticulo")).trimmed() == articulo
               && DateOf(ParteMatF->FieldByName(QStringLiteral("Fecha"))->AsDateTime()) == fecha
               && EsCero(ParteMatF->FieldByName(QStringLiteral("Cantidad"))->AsFloat() - cantidad)
               && TextoCampo(ParteMatF, QStringLiteral("Descripcion")) == descripcion;
    });
}
