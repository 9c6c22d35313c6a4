// TfFACTALBA: the entry of a line: its number (ordinary lines up to 8999, the numbers above are
// the eco-fee lines'), the guards of an invoiced note or line, the lines branch of the
// validation (warehouse, location, article or work order, versions, lots, inspections,
// description, minimum shipment, VAT of a non-EU operation, pick lists, the customer's risk),
// the recalculation of a line from the customer's sale conditions, the grid's commands (entering
// it saves the header first) and the versions' pick list. A refusal (false) has already told the
// user why; warnings never refuse.
//
// Typed texts reach SQL only quoted (their quotes doubled); a work-order number only once it
// reads as a whole number.
#include "sales/Factalba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "offers/ReglasLineas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALIMODU.h"
#include "sales/Factmodu.h"
#include "sales/PedipediReglas.h"
#include "sales/RejillaLineasVenta.h"
#include "sales/VentasImpuestoEcologico.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

namespace {

// Gives the checks a warehouse module they can call without testing it each time. When there is
// none it throws, so a line is never accepted with its checks silently skipped.
TMDAlmacen &Almacen()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

// Only the exact answer "SI" counts as consent; an empty answer or any other text reads as a
// refusal.
bool Afirmativa(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

// The work order an "OT:" reference names, 0 when its number does not read as one.
int OrdenTrabajo(const QString &Referencia)
{
    bool esNumero = false;
    // toInt clears esNumero for empty, non-numeric or overflowing text, so "12a" gives 0. Zero and
    // negative numbers give 0 as well, which leaves callers a single value to test.
    const int orden = ObtenerParteReferencia(QStringLiteral("OT"), Referencia.trimmed()).trimmed().toInt(&esNumero);
    return esNumero && orden > 0 ? orden : 0;
}

bool ExisteOrdenTrabajo(int Orden)
{
    // The sign is tested first, so the 0 of an unreadable reference answers false without a query.
    // The number goes into the SQL as plain digits and needs no quoting.
    return Orden > 0
           && !almacen::PrimerValor(QStringLiteral("SELECT NumeroOrden FROM ORDENF WHERE NumeroOrden = ") + QString::number(Orden))
                   .trimmed()
                   .isEmpty();
}

} // namespace

// ---- New lines and editing ---------------------------------------------------------------------

void TfFACTALBA::Table2BeforeInsert()
{
    // There is no line to name yet, so the second argument is 0; Table2BeforeEdit passes the
    // line's own number. An invoiced note can still grow if the user agrees, whereas an invoiced
    // line cannot be edited at all.
    if (MDFacturacion && MDFacturacion->EsAlbaranFacturado(NumeroAlbaran(), 0)
        && !Afirmativa(QStringLiteral("El albarán ya está facturado. ¿Está seguro de que quiere agregar una nueva línea?")))
        Abort();
    // The inherited handler runs only after the question above, so a refused insertion has none of
    // its effects.
    TFormularioDocumento::Table2BeforeInsert();
    // The issuing warehouse's column, or the article's when that one is hidden.
    int visible = 0;
    // SetSelectedIndex is given a position among the visible columns, so hidden ones are not
    // counted. With Linea visible, CodigoAlmacenSalida hidden and CodigoArticulo visible, the
    // article is found at i = 2 but selected as 1.
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        const TColumn *c = DBGrid1->Columns()[i];
        if (!c->Visible()) continue;
        if (c->FieldName() == QLatin1String("CodigoAlmacenSalida") || c->FieldName() == QLatin1String("CodigoArticulo")) {
            DBGrid1->SetSelectedIndex(visible);
            break;
        }
        ++visible;
    }
    // A new line has no earlier values. Were the last edited line's kept, the risk warning and the
    // stock alert would subtract them from the new line's figures.
    DatosAnteriores2 = Variant();
    m_ampliadaAnterior.clear();
}

// The default warehouse is optional here: MDAlmacen is tested directly instead of going through
// Almacen(), which throws, so a line can be started without the warehouse module.
void TfFACTALBA::Table2NewRecord()
{
    NumerarLineaNueva();
    // Ordinary lines are numbered up to 8999; the numbers above are the eco-fee lines'.
    if (ModuloDatos)
        Table2->FieldByName(QStringLiteral("Linea"))
            ->SetAsInteger(ModuloDatos->ContadorLinea(Table2, 1, 1, ventas::kPrimeraLineaImpuestoEcologico - 1));
    // The form's issuing warehouse: the one of no article in particular.
    if (ParametroAlmacen("ControlAlmacenes") == QLatin1String("SI") && MDAlmacen)
        AsignarValorLeido(Table2->FieldByName(QStringLiteral("CodigoAlmacenSalida")), Variant(MDAlmacen->CodigoAlmacenSalida(0, QString())));
    MostrarStocksArticulo();
}

void TfFACTALBA::Table2BeforeEdit()
{
    // While this flag is set, both the snapshot and the invoiced-line guard are skipped, so
    // DatosAnteriores2 keeps what it held before.
    if (ModificandoDescripcionAmpliada) return;
    if (ModuloDatos) {
        // Taken before anything is typed. AvisoRiesgoCliente and CalculoLineaAlbaran later read
        // the old quantity, amount and percentages from it to work out what the edit changes.
        DatosAnteriores2 = ModuloDatos->GuardaValoresAnterioresRegistro(Table2);
        ClaveAnterior2 = ModuloDatos->GetPosicion(Table2);
    }
    m_ampliadaAnterior = TextoCampo(Table2, QStringLiteral("DescripcionAmpliada"));
    if (MDFacturacion && MDFacturacion->EsAlbaranFacturado(NumeroAlbaran(), EnteroCampo(Table2, QStringLiteral("Linea")))) {
        MensajeSegunSilencio(QStringLiteral("¡Esta línea está asociada a una Factura!. Debe eliminar la factura para poder modificar la "
                                            "línea del albarán."));
        // Raising from the before-edit event keeps the table out of edit state, so nothing can be
        // typed into the invoiced line.
        Abort();
    }
}

void TfFACTALBA::Table2AfterCancel()
{
    // This list decides what CalculoLineaAlbaran recalculates. Entries left from a cancelled edit
    // would make the next line look changed.
    CamposModificados.clear();
}

// ---- The lines branch of the validation -------------------------------------------------------------

bool TfFACTALBA::ValidacionLineaOK(QObject *Sender)
{
    // The lines' calculated fields wait until the checks are done.
    const bool calculados = Table2->AutoCalcFields();
    Table2->SetAutoCalcFields(false);
    bool valida = false;
    // The checks can leave by exception, for instance when Almacen() throws. The setting is then
    // put back before rethrowing, otherwise the table would stay without automatic calculation.
    // What is restored is the value found on entry, not a plain true.
    try {
        valida = ComprobarLinea(Sender);
    } catch (...) {
        Table2->SetAutoCalcFields(calculados);
        throw;
    }
    Table2->SetAutoCalcFields(calculados);
    return valida;
}

// With a null Sender the whole line is checked; with any other, mainly the checks of the selected
// column. Most refusals are skipped once valida is false, so the user gets one reason at a time,
// while the version, lot and minimum-shipment warnings appear regardless and leave valida alone.
bool TfFACTALBA::ComprobarLinea(QObject *Sender)
{
    TKRMTable *l = Table2;
    const TField *seleccionado = DBGrid1 ? DBGrid1->SelectedField() : nullptr;
    const QString columna = seleccionado ? seleccionado->FieldName() : QString();
    // Example: with a Sender and the cursor in Cantidad, aplica("Cantidad") is true and
    // aplica("Ubicacion") false; with no Sender both are true.
    const auto aplica = [&](const char *campo) { return !Sender || columna == QLatin1String(campo); };
    const auto texto = [l](const char *campo) { return TextoCampo(l, QString::fromLatin1(campo)).trimmed(); };
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    bool valida = true;
    bool esOrdenTrabajo = false;

    // 1. The issuing warehouse.
    const QString almacenSalida = texto("CodigoAlmacenSalida");
    // A blank warehouse passes. The query reads the code back, so an empty result means that no
    // such warehouse exists.
    if (aplica("CodigoAlmacenSalida") && !almacenSalida.isEmpty()
        && almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM NALMACEN WHERE Codigo = ") + almacen::Literal(almacenSalida))
               .trimmed()
               .isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("No existe el Almacén"));
        valida = false;
    }

    // 2. The location.
    const QString ubicacion = texto("Ubicacion");
    if (valida && aplica("Ubicacion") && !ubicacion.isEmpty()
        && almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM UBICCION WHERE Codigo = ") + almacen::Literal(ubicacion))
               .trimmed()
               .isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No existe la Ubicacion!"));
        valida = false;
    }

    // 3. The article, a customer's own code, a work order, or an article to create.
    TField *articulo = l->FieldByName(QStringLiteral("CodigoArticulo"));
    if (valida && aplica("CodigoArticulo") && !articulo->AsString().trimmed().isEmpty()) {
        const QString tecleado = articulo->AsString().trimmed();
        QString codigo;
        // On success codigo holds the article's own code, even when the customer's code was typed,
        // and the queries below use it rather than the typed text.
        if (Almacen().ExisteCodigoClienteArticulo(cliente, tecleado, codigo)) {
            // The comparison uses the untrimmed field, so a right code typed with stray spaces is
            // rewritten too. An identical code is not assigned again.
            if (codigo != articulo->AsString()) articulo->SetAsString(codigo);
            const QString condicion = QStringLiteral(" FROM ARTICULO  WHERE Codigo = ") + almacen::Literal(codigo);
            // The version is taken from the article only when the check has a Sender and the
            // article was changed. A check of the whole line keeps the version already there.
            if (Sender && CamposModificados.contains(QStringLiteral("CodigoArticulo")) && ParametroAlmacen("ControlVersion") == QLatin1String("SI"))
                AsignarValorLeido(l->FieldByName(QStringLiteral("Version")),
                                  Variant(almacen::PrimerValor(QStringLiteral("SELECT Version") + condicion)));
            // The memo's line breaks are asked for as "·" and turned back into CRLF below, before
            // the notice is shown. The notice does not affect the result.
            QString aviso = almacen::Ejecutar(QStringLiteral("SELECT TextoAviso") + condicion, QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·")).texto;
            aviso.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
            if (!aviso.trimmed().isEmpty() && ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Albarán:"), aviso);
        } else if (EsReferenciaOT(tecleado)) {
            esOrdenTrabajo = true;
            // A reference whose number cannot be read becomes 0, which counts as a work order that
            // does not exist, so both cases get the same message.
            if (!ExisteOrdenTrabajo(OrdenTrabajo(tecleado))) {
                MensajeSegunSilencio(QStringLiteral("¡No existe la Orden de Trabajo!"));
                valida = false;
            }
        } else if (Almacen().AltaArticulo(tecleado)) {
            // Reached when the typed text was neither a known code nor a work order and
            // AltaArticulo accepted it. The description is read back from the article table, so
            // the line shows what is stored there.
            l->FieldByName(QStringLiteral("Descripcion"))
                ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(tecleado)));
            l->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(Almacen().PorcentajeIVAVenta(cliente, tecleado, QString()));
        } else {
            valida = false;
        }
        if (valida) MostrarStocksArticulo();
    }
    // Tests the field as it stands now, since the step above may have replaced the typed text. A
    // work order is exempt from the warehouse registration check that follows.
    if (EsReferenciaOT(articulo->AsString())) esOrdenTrabajo = true;

    // 4. The article registered in the issuing warehouse.
    const QString codigoArticulo = articulo->AsString().trimmed();
    // AltaArticuloAlmacen comes last in the chain, so it is called only when the query found no
    // row for this article and warehouse. Lines from the first eco-fee number upwards are exempt:
    // 8999 is checked, 9000 is not.
    if (valida && aplica("CodigoArticulo") && !codigoArticulo.isEmpty() && !esOrdenTrabajo
        && ParametroAlmacen("ControlAlmacenes") == QLatin1String("SI")
        && EnteroCampo(l, QStringLiteral("Linea")) < ventas::kPrimeraLineaImpuestoEcologico
        && almacen::PrimerValor(QStringLiteral("SELECT CodigoArticulo   FROM ALMACEN   WHERE CodigoArticulo = ") + almacen::Literal(codigoArticulo)
                                + QStringLiteral("    AND CodigoAlmacen = ") + almacen::Literal(almacenSalida))
               .trimmed()
               .isEmpty()
        && !Almacen().AltaArticuloAlmacen(codigoArticulo, almacenSalida)) {
        MensajeSegunSilencio(QStringLiteral("¡No se ha dado de Alta el Artículo en el Almacén!"));
        valida = false;
    }

    // 5. The version (a warning).
    const QString version = texto("Version");
    // A blank version is not looked up. The warning leaves valida untouched, so the line can go
    // ahead with a version that has no stock.
    if (aplica("Version") && ParametroAlmacen("ControlVersion") == QLatin1String("SI") && !version.isEmpty()
        && !Almacen().ExisteVersion(codigoArticulo, version))
        MensajeSegunSilencio(QStringLiteral("No hay existencias del Artículo/Versión ") + codigoArticulo + u'/' + version);

    // 6. The lot (a warning).
    const QString lote = texto("NumeroLote");
    if (aplica("NumeroLote") && ParametroAlmacen("ControlNumeroLote") == QLatin1String("SI") && !lote.isEmpty()
        && !Almacen().ExisteNumeroLote(codigoArticulo, lote))
        MensajeSegunSilencio(QStringLiteral("No hay existencias del Artículo/Lote ") + codigoArticulo + u'/' + lote);

    // 7. The lot's pending inspections, when the toggle asks for them.
    if (!Sender && valida && pbActivar_ComprobarInspecciones && pbActivar_ComprobarInspecciones->isChecked() && MDCalidad
        && MDCalidad->TieneInspeccionesPendientes(codigoArticulo, lote)
        && !Afirmativa(QStringLiteral("¡El Número de Lote tiene Inspecciones Pendientes!. ¿Desea continuar?")))
        valida = false;

    const double cantidad = l->FieldByName(QStringLiteral("Cantidad"))->AsFloat();

    // 8. A description, for the companies that report their invoices.
    if (!Sender && valida
        && (almacen::ParametroGeneral("TieneTicketBAI").trimmed() == QLatin1String("SI")
            || almacen::ParametroGeneral("TieneVRX").trimmed() == QLatin1String("SI"))
        && texto("Descripcion").isEmpty() && (cantidad != 0 || l->FieldByName(QStringLiteral("Importe"))->AsFloat() != 0)) {
        // Asked only when the whole line is checked, so the user may fill the columns in any
        // order. A line with both quantity and amount at zero may stay without a description.
        MensajeSegunSilencio(QStringLiteral("¡Debe introducir la descripción de la línea!"));
        valida = false;
    }

    // 9. The minimum shipment (a warning).
    if (aplica("Cantidad") && cantidad != 0) {
        const double minima = almacen::PrimerNumero(QStringLiteral("SELECT CantidadMinimaEnvio FROM ARTICULO   WHERE Codigo = ")
                                                    + almacen::Literal(codigoArticulo));
        // A minimum of 0 sets no threshold. With a minimum of 10, a quantity of 4 warns and
        // exactly 10 does not.
        if (minima != 0 && cantidad < minima)
            MensajeSegunSilencio(QStringLiteral("La Cantidad introducida es inferior a la Cantidad Mínima de Envio del Artículo ") + codigoArticulo);
    }

    // 10. A non-EU operation carries neither VAT nor surcharge.
    if (valida && (aplica("PorcentajeIVA") || (Sender && columna == QLatin1String("PorcentajeRgo")))
        && TextoCampo(Table1, QStringLiteral("Origen")).contains(QLatin1String("Extracomunitario"))
        && (l->FieldByName(QStringLiteral("PorcentajeIVA"))->AsFloat() != 0 || l->FieldByName(QStringLiteral("PorcentajeRgo"))->AsFloat() != 0)) {
        // Leaving either percentage column triggers this check, and a non-zero value in just one
        // of them is enough to refuse. The origin comes from the header, so it holds for each line
        // of the note.
        MensajeSegunSilencio(QStringLiteral("¡Una operación Extracomunitaria no puede llevar IVA (ni Recargo de Equivalencia)!"));
        valida = false;
    }

    // 11. The pick lists.
    if (DBGrid1) {
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
            const TColumn *c = DBGrid1->Columns()[i];
            // Columns without a pick list accept any text. The loop does not stop at the first bad
            // value, and it covers every column whatever the Sender.
            if (!c->PickList().isEmpty() && !c->FieldName().isEmpty() && !ValidacionPickListOK(DBGrid1, c->FieldName())) valida = false;
        }
    }

    // 12. The line's values.
    if (valida) CalculoLineaAlbaran(Sender);

    // 13. The customer's risk (warnings).
    if (!EsImportacionPedidos && !EsImportacionDatos && aplica("Importe")) AvisoRiesgoCliente();
    return valida;
}

// Called after CalculoLineaAlbaran, so Importe already holds the recalculated amount. It only
// warns and returns nothing, so it cannot refuse the line.
void TfFACTALBA::AvisoRiesgoCliente()
{
    const double importe = Table2->FieldByName(QStringLiteral("Importe"))->AsFloat();
    if (importe == 0 || !MDFacturacion || !MDFacturacion->ControlDeRiesgosActivado()) return;
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    double limite = ConvertirTextoEnReal(ParametroFacturacion("LimiteRiesgoPorDefecto"), QString());
    const double propio = almacen::PrimerNumero(QStringLiteral("SELECT LimiteRiesgo   FROM CLIENTE   WHERE Codigo = ") + QString::number(cliente));
    // A customer limit of 0 means that none is set and the default stands. Any other value wins,
    // even a negative one, which turns the comparison off: default 5000 with own limit -1 gives no
    // limit warning.
    if (propio != 0) limite = propio;
    if (limite >= 0) {
        // The snapshot is an array only when a line is being edited; for a new line
        // Table2BeforeInsert emptied it, and the earlier gross amount then counts as 0.
        const bool conservados = DatosAnteriores2.isArray() && ModuloDatos;
        const auto anterior = [this](const char *campo) {
            return ConvertirTextoEnReal(ModuloDatos->ValorAnteriorCampo(QString::fromLatin1(campo), DatosAnteriores2), QString());
        };
        const double bruto = conservados ? ImporteBrutoLinea(anterior("Importe"), anterior("PorcentajeIVA"), anterior("PorcentajeRgo")) : 0;
        const double nuevo = ImporteBrutoLinea(importe, Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->AsFloat(),
                                               Table2->FieldByName(QStringLiteral("PorcentajeRgo"))->AsFloat());
        // A risk that could not be figured is never read as within the limit.
        double riesgo = 0;
        QString lista;
        // If the risk cannot be figured, the first operand is already true and the warning appears
        // without using riesgo. A projected risk exactly equal to the limit does not warn.
        if (!MDFacturacion->RiesgoEnCursoCalculado(cliente, riesgo, lista)
            || RiesgoProyectado(riesgo, bruto, nuevo, Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat()) > limite)
            MensajeSegunSilencio(QStringLiteral("¡El riesgo supera el límite establecido para el cliente!"));
    }
    // Stands outside the limit test, so unpaid bills are reported even when a negative limit
    // disables the comparison.
    if (MDFacturacion->TieneEfectosImpagados(cliente)) MensajeSegunSilencio(QStringLiteral("¡El cliente tiene efectos impagados!"));
}

bool TfFACTALBA::ValidacionPickListOK(QObject *Grid, const QString &Campo)
{
    // Only the lines grid has pick lists to check here; for another grid the answer is true, so it
    // never causes a refusal.
    if (Grid != DBGrid1) return true;
    return ValidacionColumnaPickList(DBGrid1, Campo);
}

// ---- The line's values ----------------------------------------------------------------------------------

void TfFACTALBA::CalculoLineaAlbaran(QObject *)
{
    // Imported lines keep the values they arrive with; pbImportarClick raises EsImportacionDatos
    // for that purpose. The edit state is required because the steps below write to the fields.
    if (EsImportacionDatos || EsImportacionPedidos || EsImportacionOT || !EnEdicion(Table2)) return;
    // Three cases: "NO" stops the recalculation, "SI" redoes every step whatever was changed, and
    // any other value leaves the decision to the selected column and the modified fields.
    const QString forzado = ForzadoRecalculoLineasAlbaran;
    if (forzado == QLatin1String("NO")) return;
    const bool todo = forzado == QLatin1String("SI");
    const TField *seleccionado = DBGrid1 ? DBGrid1->SelectedField() : nullptr;
    const QString columna = seleccionado ? seleccionado->FieldName() : QString();
    // Reads the list at each call rather than copying it, so the "Precio" added in step 1 is seen
    // by step 4.
    const auto cambiado = [this](const char *c) { return CamposModificados.contains(QString::fromLatin1(c)); };
    const auto campo = [this](const char *c) { return Table2->FieldByName(QString::fromLatin1(c)); };
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const double cambio = Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    // Both conditions are needed: the cursor must be in the column and the field must have
    // changed. Merely passing through the article column recalculates nothing.
    const bool porArticulo = columna == QLatin1String("CodigoArticulo") && cambiado("CodigoArticulo");
    const bool porCantidad = columna == QLatin1String("Cantidad") && cambiado("Cantidad");

    // 1. The customer's agreement for a new article; its price is looked up again.
    if (todo || (porArticulo && HaCambiadoLinea(QStringLiteral("CodigoArticulo")))) {
        // The values come in the order of the names requested. Without an agreement the result is
        // not an array, and the description and version on the line are kept.
        const Variant valores =
            Almacen().MirarEspecificacionCliente(cliente, articulo, QStringLiteral("Descripcion;DescripcionAmpliada;Version"));
        if (valores.isArray()) {
            AsignarValorLeido(campo("Descripcion"), valores.count() > 0 ? valores[0] : Variant());
            if (almacen::ParametroGeneral("IncorporarDAmpliadaVenta").trimmed() == QLatin1String("SI"))
                AsignarValorLeido(campo("DescripcionAmpliada"), valores.count() > 1 ? valores[1] : Variant());
            AsignarValorLeido(campo("Version"), valores.count() > 2 ? valores[2] : Variant());
        }
        // A zero price makes step 2 look the price up again even on a saved line, and marking the
        // field as modified lets step 4 recompute the amount.
        campo("Precio")->SetAsFloat(0);
        if (!cambiado("Precio")) CamposModificados << QStringLiteral("Precio");
    }

    // 2. Location, alternative quantity, taxes, commission and the price conditions.
    if (todo || porCantidad || porArticulo) {
        // Only a blank location is filled in, so one typed by the user survives a change of
        // quantity or article.
        if (TextoCampo(Table2, QStringLiteral("Ubicacion")).trimmed().isEmpty())
            AsignarValorLeido(campo("Ubicacion"), Variant(Almacen().UbicacionSalidaAlmacen(TextoCampo(Table2, QStringLiteral("CodigoAlmacenSalida")))));
        // Must come before step 4, which may use Cantidad2 instead of Cantidad as the base of the
        // amount.
        if (Almacen().TieneUnidadAlternativa(articulo, QStringLiteral("Venta")))
            campo("Cantidad2")->SetAsFloat(Almacen().ConvertirCantidad(campo("Cantidad")->AsFloat(), articulo, QStringLiteral("VentaAMedida")));
        // Worked out first because both percentages below depend on it; without the billing module
        // it is left empty.
        ModalidadIVASerie = MDFacturacion ? MDFacturacion->CalculaModalidadIVASerie(NumeroAlbaran()) : QString();
        campo("PorcentajeIVA")->SetAsFloat(Almacen().PorcentajeIVAVenta(cliente, articulo, ModalidadIVASerie));
        campo("PorcentajeRgo")->SetAsFloat(Almacen().PorcentajeRgoVenta(cliente, articulo, ModalidadIVASerie));
        campo("TipoComision")->SetAsString(Almacen().TipoComisionVenta(articulo));
        campo("Comision")->SetAsFloat(Almacen().ComisionVenta(cliente, EnteroCampo(Table1, QStringLiteral("CodigoAgente")), articulo,
                                                             campo("Cantidad")->AsFloat(), fecha));
        if (columna == QLatin1String("CodigoArticulo") && EsReferenciaOT(articulo)) {
            CopiarOrdenTrabajo(articulo);
            // The copy replaces the "OT:" reference with the order's article, so the code is read
            // again; the stock alert and the amount below must use the real article.
            articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
        } else if (campo("Precio")->AsFloat() == 0 || Table2->State() == TDataSetState::dsInsert) {
            // On a saved line with a price, changing the quantity keeps that price. While
            // inserting, or when the price is 0, price and discounts are looked up for the current
            // quantity and date.
            const Variant rango = Almacen().MirarEspecificacionRangoCliente(cliente, articulo, fecha, campo("Cantidad")->AsFloat(), cambio);
            if (rango.isArray()) {
                const char *campos[] = {"Precio", "Dto1", "Dto2", "Dto3"};
                for (int i = 0; i < 4 && i < rango.count(); ++i) AsignarValorLeido(campo(campos[i]), rango[i]);
            }
        }
    }

    // 3. The stock alert for what the line takes more.
    if (todo || porCantidad) {
        // Only the difference goes to the alert: an edit from 10 to 15 units asks about 5, while a
        // new line asks about its whole quantity.
        const double antes = DatosAnteriores2.isArray() && ModuloDatos
                                 ? ConvertirTextoEnReal(ModuloDatos->ValorAnteriorCampo(QStringLiteral("Cantidad"), DatosAnteriores2), QString())
                                 : 0;
        Almacen().ComprobacionAlertaStockArticulo(articulo, TextoCampo(Table2, QStringLiteral("CodigoAlmacenSalida")),
                                                  TextoCampo(Table2, QStringLiteral("Version")), TextoCampo(Table2, QStringLiteral("NumeroLote")),
                                                  QString(), campo("Cantidad")->AsFloat() - antes);
    }

    // 4. The amount; a free line (price 0) keeps the amount typed.
    const double cantidad = campo("Cantidad")->AsFloat();
    if (cantidad == 0) return;
    // The exception is a new line with the cursor in the price column: there a price of 0 does
    // reach the calculation and replaces the amount.
    if (campo("Precio")->AsFloat() == 0 && !(Table2->State() == TDataSetState::dsInsert && columna == QLatin1String("Precio"))) return;
    if (!todo && !(cambiado("Cantidad") || cambiado("Precio") || cambiado("Dto1") || cambiado("Dto2") || cambiado("Dto3"))) return;
    // True when the article is sold in an alternative unit but its tariffs are not in that unit;
    // the price then applies to Cantidad2. With Cantidad 3 and Cantidad2 7.5, the amount is based
    // on 7.5.
    const bool porMedida = Almacen().TieneUnidadAlternativa(articulo, QStringLiteral("Venta"))
                           && !Almacen().TieneTarifasEnUnidadAlternativa(articulo, QStringLiteral("Venta"));
    campo("Importe")->SetAsFloat(Almacen().CalculaImporteLinea(porMedida ? campo("Cantidad2")->AsFloat() : cantidad, campo("Precio")->AsFloat(),
                                                               campo("Dto1")->AsFloat(), campo("Dto2")->AsFloat(), campo("Dto3")->AsFloat(),
                                                               EnteroCampo(Table1, QStringLiteral("CodigoMoneda"))));
}

void TfFACTALBA::CopiarOrdenTrabajo(const QString &Referencia)
{
    // A failure while copying leaves the line as it was typed.
    const int orden = OrdenTrabajo(Referencia);
    // An unreadable reference or a missing data module leaves the line alone; the caller then
    // carries on with the code already in the field.
    if (orden == 0 || !ModuloDatos) return;
    try {
        const Variant datos = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ORDENF"), QString::number(orden),
                                                                 QStringLiteral("CodigoArticulo;Descripcion;DescripcionAmpliada;Cantidad;PrecioVenta"));
        if (!datos.isArray() || datos.count() < 5) return;
        // The reference is kept as the first line of the extended description, because the next
        // assignment overwrites the code that held it. "OT:125" thus stays readable on the line
        // above the order's own text.
        Table2->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(Referencia + QStringLiteral("\r\n") + datos[2].toString());
        AsignarValorLeido(Table2->FieldByName(QStringLiteral("CodigoArticulo")), datos[0]);
        AsignarValorLeido(Table2->FieldByName(QStringLiteral("Descripcion")), datos[1]);
        AsignarValorLeido(Table2->FieldByName(QStringLiteral("Cantidad")), datos[3]);
        AsignarValorLeido(Table2->FieldByName(QStringLiteral("Precio")), datos[4]);
    } catch (const std::exception &) {
    }
}

// ---- Versions and the grid ----------------------------------------------------------------------------

void TfFACTALBA::CargarVersionesArticulo()
{
    if (ParametroAlmacen("ControlVersion") != QLatin1String("SI") || !DBGrid1 || !Table2->Active()) return;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    // A blank article yields an empty list, which clears the previous article's versions from the
    // column. With an empty list, the pick list check skips the version.
    const QStringList versiones = articulo.isEmpty() ? QStringList() : VersionesArticulo(articulo);
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == QLatin1String("Version")) DBGrid1->Columns()[i]->SetPickList(versiones);
}

void TfFACTALBA::DataSource2DataChange(TField *Campo)
{
    // A null field means the record as a whole changed, for example on moving to another line, so
    // the list is reloaded then too and not only when the article is edited.
    if (!Campo || Campo->FieldName() == QLatin1String("CodigoArticulo")) CargarVersionesArticulo();
}

void TfFACTALBA::DBGrid1Enter(QObject *)
{
    if (EnEdicion(Table1)) {
        // The header is saved as the accept command saves it; one its checks refuse keeps the
        // user out of the lines.
        if (!CabeceraGrabadaParaLineas([this] { GrabarDatos(Table1); })) return;
        // The warehouse column is tried first; when it cannot be selected, the cursor goes to the
        // article.
        if (!SeleccionarColumnaLinea(QStringLiteral("CodigoAlmacenSalida"))) SeleccionarColumnaLinea(QStringLiteral("CodigoArticulo"));
    }
    ventas::AbrirPrimeraLinea(Table1, Table2);
}

void TfFACTALBA::DBGrid1Exit(QObject *)
{
    // Moving to the cancel button must neither check nor post the line, or a half-typed one could
    // not be abandoned.
    if (!EnEdicion(Table2) || pbCancelar->hasFocus()) return;
    // The line is posted only after the check passes; Abort stops the exit handler before
    // PostearLinea.
    if (!ValidacionDatosOK(DBGrid1)) Abort();
    PostearLinea();
}

void TfFACTALBA::DBGrid1ColExit(QObject *)
{
    if (!EnEdicion(Table2)) return;
    // Leaving a column checks but does not post; posting waits until the grid itself is left.
    if (!ValidacionDatosOK(DBGrid1)) Abort();
}

void TfFACTALBA::DBGrid1DblClick(QObject *)
{
    const TColumn *columna = DBGrid1->SelectedColumn();
    if (!columna) return;
    const QString campo = columna->FieldName();
    // Handled before the line is put in edit state, because the button's handler decides for
    // itself whether an invoiced line's text may only be viewed.
    if (campo == QLatin1String("DescripcionAmpliada")) {
        DBGrid1EditButtonClick(DBGrid1);
        return;
    }
    if (!ventas::EditarLinea(Table2)) Abort();
    const auto elegir = [this](const char *tabla, const char *destino, const QString &prefijo) {
        const Variant elegido = BuscarRegistro(QString::fromLatin1(tabla), 0, QString());
        // The search may return a row of values or a single one; the first value is the code. An
        // empty choice leaves the field as it was.
        const Variant valor = elegido.isArray() ? (elegido.count() > 0 ? elegido[0] : Variant()) : elegido;
        if (valor.isNull() || valor.toString().isEmpty()) return;
        Table2->FieldByName(QString::fromLatin1(destino))->SetAsString(prefijo + valor.toString());
    };
    if (campo == QLatin1String("CodigoArticulo")) {
        // The search gives the bare order number, so the prefix is put back: choosing 125 stores
        // "OT:125", which the article check then recognises as a work order.
        if (EsReferenciaOT(TextoCampo(Table2, QStringLiteral("CodigoArticulo")))) elegir("ORDENF", "CodigoArticulo", QStringLiteral("OT:"));
        else elegir("ARTICULO", "CodigoArticulo", QString());
    } else if (campo == QLatin1String("CodigoAlmacenSalida")) {
        elegir("NALMACEN", "CodigoAlmacenSalida", QString());
    } else if (campo == QLatin1String("Ubicacion")) {
        elegir("UBICCION", "Ubicacion", QString());
    } else if (campo == QLatin1String("NumeroLote")) {
        SeleccionarNumerosLote();
    }
}

void TfFACTALBA::EliminarLinea()
{
    // A line still being edited must be posted or cancelled first, and an empty table has nothing
    // to delete.
    if (EnEdicion(Table2) || TModuloDatos::EsTablaVacia(Table2)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    try {
        Table2->Delete();
    } catch (const std::exception &e) {
        // The failure is reported and goes no further, so the line stays and the form carries on.
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea! Motivo: ") + TextoExcepcion(e));
    }
}

void TfFACTALBA::DBGrid1EditButtonClick(QObject *)
{
    const QString titulo = QStringLiteral("Artículo ") + TextoCampo(Table2, QStringLiteral("CodigoArticulo")) + QStringLiteral(" - Descripción Ampliada");
    // An invoiced line's text is opened for viewing without putting the table in edit state, which
    // Table2BeforeEdit would refuse.
    if (MDFacturacion && MDFacturacion->EsAlbaranFacturado(NumeroAlbaran(), EnteroCampo(Table2, QStringLiteral("Linea")))) {
        VisualizarCampoTexto(Table2, titulo, QStringLiteral("DescripcionAmpliada"));
        return;
    }
    if (!ventas::EditarLinea(Table2)) return;
    VisualizarAsignarCampoTexto(Table2, titulo, QStringLiteral("DescripcionAmpliada"), QString());
}
