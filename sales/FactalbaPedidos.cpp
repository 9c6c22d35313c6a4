// TfFACTALBA: the import of customer-order lines chosen in the picker TfFACTIPED into a new
// note or the note on screen, in one unit of work: the new note takes the order's header, each
// chosen line becomes one note line per lot it is served from (priced from the order line) and
// posts as any line does (its stock movement), the order lines take their new states and the
// orders their global state. In the mode "Articulo-Cantidad" the picker opens again on the same
// note until nothing is chosen.
#include "sales/Factalba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factiped.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "sales/SerieImportacion.h"
#include "warehouse/Almamodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "warehouse/AlmamoduSQL.h"

#include <QPointer>

#include <memory>

namespace {

const QString kTituloImportacionPedidos = QStringLiteral("Importación de Pedidos");

// Funcion is "ON" when the import starts, "OFF" when it ends and empty for the messages in
// between, so a call with "ON" needs its "OFF" on the way out.
void ProgresoPedidos(const QString &Funcion, const QString &Mensaje)
{
    TModuloDatos::MensajeProgreso(Funcion, kTituloImportacionPedidos, Mensaje, QString());
}

// The row of a statement in a query of its own; none when it fails or finds nothing.
std::unique_ptr<TKRMQuery> FilaPedido(const QString &Sentencia)
{
    // A failed statement and one without rows both give a null pointer, so a caller cannot tell
    // them apart. Otherwise the query stands on its first row and belongs to the caller, which has
    // to keep it while it reads fields.
    auto q = std::make_unique<TKRMQuery>();
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open")) || q->Eof()) return nullptr;
    return q;
}

// A null query or a column the statement did not bring gives an empty text, so callers test the
// text and not the field.
QString TextoFila(const TKRMQuery *q, const char *Campo)
{
    const TField *f = q ? q->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// A null query, a missing column and a null value all count as 0, which lets the result go
// straight into sums.
double NumeroFila(const TKRMQuery *q, const char *Campo)
{
    const TField *f = q ? q->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

bool ParametroGeneralSI(const char *Campo)
{
    // Only the exact text "SI", blanks around it aside, switches a parameter on; an empty or any
    // other value counts as off.
    return almacen::ParametroGeneral(Campo).trimmed() == QLatin1String("SI");
}

// Sale quantities are held in the alternative sale unit when orders carry them so.
bool CantidadesEnUnidadVenta()
{
    return ParametroGeneralSI("CantidadUdAltVenta") && ParametroGeneralSI("UdAltVentaEnPedido");
}

// Failures reach the end of the import through ErrorEnTransaccion: the line loops stop on it and
// ImportarCicloPedidos undoes the unit of work because of it. With no unit of work in progress
// nothing is marked.
void MarcarFallo()
{
    if (TransaccionEnCurso) ErrorEnTransaccion = true;
}

} // namespace

// Takes from the head of Lotes what the current order line still needs, and rewrites Lotes with
// what is left. Each entry is a text line "lot;quantity;;warehouse". To serve 10 from "A;4" and
// "B;9", the first call gives A with 4 and the second B with 6, leaving 3 of B in the list; the
// third returns false because Servido has reached 10.
bool TfFACTALBA::SiguienteLote(QString &Lotes, double &Servido, double ACantidad, const QString &AlmacenDefecto,
                               const QString &Articulo, QString &Lote, QString &Almacen, double &Cantidad)
{
    // Lote and Almacen get their defaults before the exit below, so they are set even when false
    // is returned; Cantidad is then left as the caller had it.
    Lote.clear();
    Almacen = AlmacenDefecto;
    if (Lotes.trimmed().isEmpty() || Servido >= ACantidad) return false;
    QStringList lineas = Lotes.split(kCRLF);
    const QString primera = lineas.first();
    Lote = ObtenerElemento(0, primera, QStringLiteral(";"));
    Cantidad = ConvertirTextoEnReal(ObtenerElemento(1, primera, QStringLiteral(";")), QString());
    // The lot's quantity is brought to the sale unit because ACantidad and Servido are in that
    // unit when this setting is on; the comparison with the rest would otherwise mix units.
    if (CantidadesEnUnidadVenta() && MDAlmacen) Cantidad = MDAlmacen->ConvertirCantidad(Cantidad, Articulo, QStringLiteral("MedidaAVenta"));
    const QString almacen = ObtenerElemento(3, primera, QStringLiteral(";"));
    // An entry that names its own warehouse overrides the default one; one without a fourth
    // element keeps it.
    if (!almacen.isEmpty()) Almacen = almacen;
    // The exit above guarantees that this rest is greater than zero.
    const double resto = ACantidad - Servido;
    if (Cantidad <= resto) {
        // The lot is taken whole.
        lineas.removeFirst();
        Servido += Cantidad;
    } else {
        // What the lot has beyond the rest stays for the next order line.
        lineas.first() = Lote + u';' + FloatToStr(Cantidad - resto) + QStringLiteral(";;") + AlmacenDefecto;
        Cantidad = resto;
        Servido = ACantidad;
    }
    while (!lineas.isEmpty() && lineas.last().trimmed().isEmpty()) lineas.removeLast();
    // Blank entries at the end are dropped first, so a used-up list becomes an empty text, which
    // the next call recognises as nothing left.
    Lotes = lineas.join(kCRLF);
    return true;
}

// Settles the number of the note that receives the lines. The note on screen gives its own, and 0
// there means no note and ends the import. A new note takes the next number, of series 0 without
// numbering by series, or of the series the user is asked for, with Propuesta as the proposal.
// Serie stays 0 unless a series is chosen.
bool TfFACTALBA::NumeroAlbaranImportacion(bool Nuevo, const QString &Propuesta, int &Numero, int &Serie)
{
    Serie = 0;
    if (!Nuevo) {
        Numero = NumeroAlbaran();
        return Numero > 0;
    }
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.NuevoNumeroAlbaran"));
    if (!NumeracionPorSeries()) {
        Numero = MDFacturacion->NuevoNumeroAlbaran(0);
        return Numero > 0;
    }
    QString fila;
    if (!ventas::PedirSerieImportacion(Propuesta, [](int s) { return MDFacturacion->NuevoNumeroAlbaran(s); }, Serie, Numero, fila))
        return false;
    // Applied only once a series was accepted; FormaPagoSerie and ModalidadIVASerie, reset when
    // the import begins, are read later for the header and the lines.
    ValoresSerie(fila);
    return Numero > 0;
}

// Runs the checks and asks the one question that holds for the whole import, then repeats
// ImportarCicloPedidos while it returns true. Only the first round can create a note: the later
// ones add to the note that round left on screen.
void TfFACTALBA::pbImportar2_PedidoClick(QObject *)
{
    // The modules are required here, before anything is asked or written, because the steps below
    // call them without testing again.
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.NuevoNumeroAlbaran"));
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.AsignaEstadoPedido"));
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AccesoProgramaAutorizado"));
    // The import looks for the note by its number in Table1, before writing lines and again at the
    // end; a filter or range could hide that row and make the search fail.
    if (TModuloDatos::TieneFiltros(Table1) || !Table1->Range().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!"));
        return;
    }
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Seleccionar los Pedidos a Incorporar"))) return;
    // An empty line opened for typing goes; it would be posted by the first move.
    if (Table2->State() == TDataSetState::dsInsert && !Table2->Modified()) Table2->Cancel();
    // Values of the series chosen in an earlier import must not reach this one: a FormaPagoSerie
    // other than 0 would replace the order's payment form, and a leftover ModalidadIVASerie would
    // change how the tax percentages are found.
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    if (ModalidadPorDefectoImportacionPedidos.isEmpty()) ModalidadPorDefectoImportacionPedidos = QStringLiteral("Cliente");
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea crear un nuevo albarán?"), QStringLiteral("NO"), respuesta);
    EsNuevoAlbaran = respuesta == QLatin1String("SI");
    // A new note belongs to one customer, so the picker starts in the mode "Cliente", which also
    // ends the import after one round unless the picker changes it.
    if (EsNuevoAlbaran) ModalidadPorDefectoImportacionPedidos = QStringLiteral("Cliente");
    while (ImportarCicloPedidos()) EsNuevoAlbaran = false;
    EsNuevoAlbaran = false;
}

// One round: number, picker, customer check, then all writing in one unit of work. Returns true
// only when a round was carried through in a mode other than "Cliente", which opens the picker
// again; an empty choice, a refusal or a unit of work that cannot start returns false and ends the
// import.
bool TfFACTALBA::ImportarCicloPedidos()
{
    int numero = 0, serie = 0;
    if (!NumeroAlbaranImportacion(EsNuevoAlbaran, SerieAnterior, numero, serie)) return false;
    // Kept in the form so that the next import proposes the series used last.
    if (EsNuevoAlbaran && NumeracionPorSeries()) SerieAnterior = QString::number(serie);
    // Without warehouse control the default stays empty, and so does the warehouse of the lines
    // unless a lot names one.
    const QString almacenDefecto =
        ParametroAlmacen("ControlAlmacenes") == QLatin1String("SI") ? MDAlmacen->CodigoAlmacenSalida(0, QString()) : QString();

    // The picker, by its class, with the note's customer, the mode and the warehouse.
    QPointer<TfFACTIPED> dialogo = qobject_cast<TfFACTIPED *>(CrearFormularioPorClase(QStringLiteral("TfFACTIPED"), this));
    if (!dialogo) throw ENoDisponible(QStringLiteral("TfFACTIPED"));
    // Owns the picker until this method returns, on every path. It cannot be released sooner: the
    // chosen rows in LTemporal and the lots in DatosLotes are read from it long after it has
    // closed.
    const std::unique_ptr<TfFACTIPED> propio(dialogo.data());
    // The picker takes its customer, mode and warehouse from these shared variables, so they have
    // to be set before it is opened.
    Factiped::CodigoClienteImportacionPedidos = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    Factiped::ModalidadImportacionPedidos = ModalidadPorDefectoImportacionPedidos;
    Factiped::CodigoAlmacenImportacionPedidos = almacenDefecto;
    dialogo->ImportacionPedidos();
    // The mode is read back because the user may change it in the picker; it decides below whether
    // there is another round.
    ModalidadPorDefectoImportacionPedidos = Factiped::ModalidadImportacionPedidos;
    TKRMTable *elegidas = dialogo->LTemporal;
    // Leaving here is how the repeated rounds end: nothing chosen, nothing opened or marked yet.
    if (!elegidas->Active() || elegidas->IsEmpty()) return false;
    elegidas->First();
    const auto texto = [elegidas](const char *c) { return elegidas->FieldByName(QString::fromLatin1(c))->AsString(); };
    // The first order chosen gives a new note its header and is the one compared with the note on
    // screen.
    const int primerPedido = elegidas->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();

    // Lines added to the note on screen come from orders of its customer.
    if (!EsNuevoAlbaran) {
        const QString fila = almacen::Ejecutar(QStringLiteral("SELECT CodigoCliente, CodigoDireccionEnvio FROM PEDIDO   WHERE NumeroRegistro = ")
                                                   + QString::number(primerPedido),
                                               QStringLiteral("Silenciosa"))
                                 .PrimeraFila();
        if (!fila.isEmpty()) {
            // Another customer stops the import, whereas another delivery address below is only
            // asked about, with "NO" as the answer by default.
            if (ObtenerElemento(0, fila, QStringLiteral("|")).trimmed() != TextoCampo(Table1, QStringLiteral("CodigoCliente")).trimmed()) {
                MensajeSegunSilencio(QStringLiteral("¡El Código de Cliente debe ser igual al del albarán existente!"));
                return false;
            }
            if (ObtenerElemento(1, fila, QStringLiteral("|")).trimmed()
                != TextoCampo(Table1, QStringLiteral("CodigoDireccionEnvio")).trimmed()) {
                QString sigue;
                ConfirmacionSegunSilencio(QStringLiteral("El Código de Dirección de Envío del pedido no es igual al del albarán existente. "
                                                         "¿Desea continuar en cualquier caso?"),
                                          QStringLiteral("NO"), sigue);
                if (sigue != QLatin1String("SI")) return false;
            }
        }
    }

    // From here to terminarImportacion the form is marked as importing, so the early exits above
    // need no clean-up and the one below does.
    EsImportacionPedidos = true;
    ProgresoPedidos(QStringLiteral("ON"), QStringLiteral("Importando..."));
    // The weights, packages, freight and packing of every order chosen, once per order.
    double sumas[6] = {0, 0, 0, 0, 0, 0};
    bool variosPedidos = false;
    int anterior = -1;
    for (elegidas->First(); !elegidas->Eof(); elegidas->Next()) {
        const int pedido = elegidas->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
        // Compares with the previous row only, so the rows of one order must stand together. Rows
        // of orders 7, 7 and 9 add 7 once and 9 once and set variosPedidos; in the order 7, 9, 7
        // the first would be added twice.
        if (pedido == anterior) continue;
        if (anterior != -1) variosPedidos = true;
        anterior = pedido;
        const QString fila = almacen::Ejecutar(QStringLiteral("SELECT PesoNeto, PesoBruto, Volumen, NumeroBultos,  ImportePortes, "
                                                              "ImporteEmbalaje FROM PEDIDO  WHERE NumeroRegistro = ")
                                                   + QString::number(pedido),
                                               QStringLiteral("Silenciosa"))
                                 .PrimeraFila();
        // Position i follows the column order of the SELECT above, and CrearAlbaranDesdePedido
        // writes the sums back by the same positions. Changing one of the two lists means changing
        // the other.
        for (int i = 0; i < 6; ++i) sumas[i] += ConvertirTextoEnReal(ObtenerElemento(i, fila, QStringLiteral("|")), QString());
    }
    const auto terminarImportacion = [this] {
        ProgresoPedidos(QStringLiteral("OFF"), QString());
        EsImportacionPedidos = false;
    };
    // A unit of work already open or failed is not this import's: nothing is written.
    if (TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC || !fGENEINIC->IniciarTransaccion()) {
        // Nothing is rolled back here, since the unit of work, if there is one, belongs to someone
        // else; only the progress window and the import mark are withdrawn.
        terminarImportacion();
        return false;
    }
    // A new note has no customer yet; 0 means that it is read from Table1 after the import, when
    // the note is on screen.
    const int cliente = EsNuevoAlbaran ? 0 : EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const bool zoomAnterior = pbGrid_Zoom->isChecked();
    try {
        if (!EsNuevoAlbaran) SumarPedidoAlAlbaran(primerPedido);
        // The grid's zoom suspends the header's totals while the lines go in.
        if (!zoomAnterior) pbGrid_Zoom->click();
        if (!ErrorEnTransaccion) {
            // Either way Table1 must end on the receiving note, because each line takes customer,
            // currency, agent and date from its current row. A note that cannot be found marks the
            // failure, and the loop below then writes no line.
            if (EsNuevoAlbaran) CrearAlbaranDesdePedido(numero, primerPedido, variosPedidos, sumas);
            else if (!Table1->FindKey({Variant(numero)})) MarcarFallo();
        }
        // One list serves all the lines: it is passed by reference and used up as they are
        // written, so what one order line leaves of a lot is there for the next.
        QString lotes = dialogo->DatosLotes;
        // Tested once, before the loop, because in this mode ImportarLineaPedido replaces the text
        // of lotes and the word would be gone by the second line.
        const bool automaticos = lotes == QLatin1String("AUTOMATICO");
        for (elegidas->First(); !elegidas->Eof() && !ErrorEnTransaccion; elegidas->Next()) {
            const int pedido = elegidas->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
            const int lineaPedido = elegidas->FieldByName(QStringLiteral("Linea"))->AsInteger();
            const std::unique_ptr<TKRMQuery> linea = FilaPedido(QStringLiteral("SELECT * FROM LPEDIDO WHERE NumeroRegistro = ")
                                                                + QString::number(pedido) + QStringLiteral(" AND Linea = ")
                                                                + QString::number(lineaPedido));
            // An order line that can no longer be read is passed over without failing the import.
            if (!linea) continue;
            ImportarLineaPedido(linea.get(), elegidas, automaticos, lotes, almacenDefecto);
        }
    } catch (const std::exception &e) {
        MarcarFallo();
        QString motivo = ExceptionMessage(e);
        if (motivo.isEmpty()) motivo = QString::fromUtf8(e.what());
        MensajeSegunSilencio(QStringLiteral("¡El registro ya existe!. Motivo: ") + motivo);
    }
    // Everything written stays, or nothing of it.
    if (ErrorEnTransaccion) {
        MensajeSegunSilencio(TransaccionNoCompletada);
        // Reached with the failure marked, so header, lines, stock movements and order states
        // written in this unit go back together. A commit that is refused is undone in the same
        // way below.
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!fGENEINIC->FinalizarTransaccion()) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    }
    terminarImportacion();
    // Edits still open are dropped before the refresh, lines before header, so that moving to
    // another row does not try to post them.
    if (EnEdicion(Table2)) Table2->Cancel();
    if (EnEdicion(Table1)) Table1->Cancel();
    TModuloDatos::RefrescarTabla(Table1);
    // The refresh may leave Table1 on another row; the note is found again first so that the lines
    // refreshed next are its own.
    if (numero > 0) Table1->FindKey({Variant(numero)});
    TModuloDatos::RefrescarTabla(Table2);
    // A click toggles the zoom, so it is made only when the state differs from the one found at
    // the start, whichever step the import stopped at.
    if (pbGrid_Zoom->isChecked() != zoomAnterior) pbGrid_Zoom->click();
    if (ModalidadPorDefectoImportacionPedidos == QLatin1String("Cliente")) {
        // These warnings come after the unit of work has ended and only inform: they do not undo
        // the note.
        const int avisado = cliente != 0 ? cliente : EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
        if (MDFacturacion->EstaEnRiesgo(avisado))
            MensajeSegunSilencio(QStringLiteral("¡El riesgo supera el límite establecido para el cliente!"));
        if (MDFacturacion->TieneEfectosImpagados(avisado)) MensajeSegunSilencio(QStringLiteral("¡El cliente tiene efectos impagados!"));
        return false;
    }
    return true;
}

// Adds one order's weights, volume, packages, freight and packing to the note on screen. A net
// weight of 12.5 on the note and 3 on the order gives 15.5, and a null on the order adds 0. Errors
// are not passed on as exceptions but marked, so the caller tests ErrorEnTransaccion before going
// on.
void TfFACTALBA::SumarPedidoAlAlbaran(int Pedido)
{
    const std::unique_ptr<TKRMQuery> p = FilaPedido(QStringLiteral("SELECT SuPedido, PesoBruto, PesoNeto, Volumen, NumeroBultos,  "
                                                                   "ImportePortes, ImporteEmbalaje FROM PEDIDO  WHERE NumeroRegistro = ")
                                                    + QString::number(Pedido));
    if (!p) return;
    try {
        Table1->Edit();
        // A note that gathers orders with different references can no longer carry one of them, so
        // the field is emptied; equal references stay.
        if (TextoCampo(Table1, QStringLiteral("SuPedido")) != TextoFila(p.get(), "SuPedido"))
            Table1->FieldByName(QStringLiteral("SuPedido"))->SetAsString(QString());
        for (const char *c : {"PesoBruto", "PesoNeto", "Volumen", "NumeroBultos", "ImportePortes", "ImporteEmbalaje"}) {
            TField *f = Table1->FieldByName(QString::fromLatin1(c));
            f->SetAsFloat(f->AsFloat() + NumeroFila(p.get(), c));
        }
        Table1->Post();
    } catch (const std::exception &) {
        if (EnEdicion(Table1)) Table1->Cancel();
        MarcarFallo();
    }
}

// Builds the header from three sources: the first order for most fields, Sumas for the totals over
// all the orders chosen, and the customer's record for bank details, retention and country. Values
// of the chosen series take precedence over the order's. It has to run inside the import's unit of
// work, or a failed header would not be marked.
void TfFACTALBA::CrearAlbaranDesdePedido(int Numero, int Pedido, bool VariosPedidos, const double Sumas[6])
{
    const std::unique_ptr<TKRMQuery> p = FilaPedido(QStringLiteral("SELECT * FROM PEDIDO WHERE NumeroRegistro = ") + QString::number(Pedido));
    if (!p) return;
    ProgresoPedidos(QString(), QStringLiteral("Importando Pedido ") + QString::number(Pedido));
    Table1->Append();
    const auto campo = [this](const char *c) { return Table1->FieldByName(QString::fromLatin1(c)); };
    // A column that the order lacks is skipped and leaves the note's field as Append set it.
    const auto copiar = [&](const char *c) {
        if (TField *f = p->FindField(QString::fromLatin1(c))) campo(c)->SetValue(f->Value());
    };
    campo("NumeroAlbaran")->SetAsInteger(Numero);
    // The note is dated today, not on the order's date; the commission of the lines is later
    // worked out with this date.
    campo("Fecha")->SetValue(Variant::fromDateTime(Date()));
    for (const char *c : {"CodigoCliente", "CodigoAgente", "CodigoResponsableCuenta", "CodigoMoneda", "Cambio", "CodigoTransporte",
                          "Reexpedidor", "CodigoReexpedidor", "CodigoDireccionEnvio", "Nombre", "RazonSocial", "Direccion",
                          "CodigoPostal", "Poblacion", "Provincia", "Pais", "CIF", "DtoPPago", "RgoFinanciacion", "DtoComercial",
                          "DtoEspecial", "TipoPortes", "Observaciones", "PlazoEntrega", "TipoEmbalaje", "MarcasEmbalaje", "Incoterms",
                          "Seguros", "Fletes"})
        copiar(c);
    if (FormaPagoSerie != 0) campo("CodigoFPago")->SetAsInteger(FormaPagoSerie);
    else copiar("CodigoFPago");
    // With several orders no single reference is true of the whole note.
    if (VariosPedidos) campo("SuPedido")->SetAsString(QString());
    else copiar("SuPedido");
    // The advance goes only to the first note of the order.
    double anticipo = NumeroFila(p.get(), "ImporteAnticipo");
    if (anticipo != 0) {
        // The join repeats a note's advance for each of its lines, so the sum is no real amount
        // and serves only to be compared with zero: an earlier note with an advance of 100 and
        // three lines of this order gives 300, and the new note gets 0.
        const QString tomado = almacen::PrimerValor(QStringLiteral("SELECT ISNULL(SUM(A.ImporteAnticipo), 0) FROM LALBARAN LA INNER JOIN "
                                                                   "ALBARAN A ON A.NumeroAlbaran = LA.NumeroAlbaran WHERE LA.NumeroRegistro = ")
                                                    + QString::number(Pedido))
                                   .trimmed();
        if (ConvertirTextoEnReal(tomado, QString()) != 0) anticipo = 0;
    }
    campo("ImporteAnticipo")->SetAsFloat(anticipo);
    // Same order as the sums gathered in ImportarCicloPedidos, which is not the order in which
    // SumarPedidoAlAlbaran names the fields.
    const char *const sumados[] = {"PesoNeto", "PesoBruto", "Volumen", "NumeroBultos", "ImportePortes", "ImporteEmbalaje"};
    for (int i = 0; i < 6; ++i) campo(sumados[i])->SetAsFloat(Sumas[i]);
    const int cliente = campo("CodigoCliente")->AsInteger();
    const std::unique_ptr<TKRMQuery> c = FilaPedido(QStringLiteral("SELECT CodigoAgrupacion, CodigoEntidad, CodigoSucursal, DigitosControl,  "
                                                                   "NumeroCuenta, CodigoIBAN, CodigoSWIFT, PorcentajeRetencionIRPF,  "
                                                                   "CodigoAlmacenConsignacion, TextoAviso, CodigoPais FROM CLIENTE WHERE Codigo = ")
                                                    + QString::number(cliente));
    if (c) {
        for (const char *n : {"CodigoAgrupacion", "CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta", "CodigoIBAN",
                              "CodigoSWIFT", "PorcentajeRetencionIRPF", "CodigoPais"})
            if (TField *f = c->FindField(QString::fromLatin1(n))) campo(n)->SetValue(f->Value());
        const QString consignacion = TextoFila(c.get(), "CodigoAlmacenConsignacion").trimmed();
        // Only a customer with a consignment warehouse sets the entry warehouse; for the others
        // the field is not touched.
        if (!consignacion.isEmpty()) campo("CodigoAlmacenEntrada")->SetAsString(consignacion);
        const QString aviso = TextoFila(c.get(), "TextoAviso");
        if (!aviso.trimmed().isEmpty() && ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Albarán:"), aviso);
    }
    // The mode "S/Cuenta" counts as no mode: the freight percentages are then the order's own
    // instead of being worked out for the customer. EscribirLineaPedido makes the same choice for
    // the lines.
    if (!ModalidadIVASerie.isEmpty() && ModalidadIVASerie != QLatin1String("S/Cuenta")) {
        campo("PorcentajeIVAPortes")->SetAsFloat(MDAlmacen->PorcentajeIVAPortes(cliente, ModalidadIVASerie));
        campo("PorcentajeRgoPortes")->SetAsFloat(MDAlmacen->PorcentajeRgoPortes(cliente, ModalidadIVASerie));
    } else {
        copiar("PorcentajeIVAPortes");
        copiar("PorcentajeRgoPortes");
    }
    // A refused post shows as a table still in edit mode, which is what the test below looks for.
    GrabarDatos(Table1);
    // A header that could not be kept leaves nothing for the lines.
    if (EnEdicion(Table1)) {
        Table1->Cancel();
        MarcarFallo();
    }
}

// Splits one order line over its lots, writing a note line per lot through EscribirLineaPedido.
// Lotes comes in with what the earlier lines left and goes out with what this one did not use,
// except in automatic mode, where each line starts with its own list.
void TfFACTALBA::ImportarLineaPedido(TKRMQuery *Linea, TKRMTable *Elegida, bool Automaticos, QString &Lotes,
                                     const QString &AlmacenDefecto)
{
    const int pedido = Linea->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    const int lineaPedido = Linea->FieldByName(QStringLiteral("Linea"))->AsInteger();
    ProgresoPedidos(QString(), QStringLiteral("Importando Pedido ") + QString::number(pedido) + QStringLiteral(" Linea ")
                                   + QString::number(lineaPedido));
    const QString observaciones = TextoFila(Linea, "Observaciones");
    if (!observaciones.trimmed().isEmpty() && ModuloDatos)
        ModuloDatos->MostrarAviso(QStringLiteral("Observaciones de Línea de Pedido:"),
                                  QStringLiteral("Número de Registro/Línea: ") + QString::number(pedido) + u'/'
                                      + QString::number(lineaPedido) + kCRLF + observaciones);
    const QString articulo = TextoFila(Linea, "CodigoArticulo");
    const QString version = TextoFila(Linea, "Version");
    const bool controlLotes = ParametroAlmacen("ControlNumeroLote") == QLatin1String("SI");
    const double cantidadElegida = Elegida->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    if (controlLotes && Automaticos) {
        // The lots stored with the chosen row come first; only when there are none is the
        // warehouse asked, starting from the lots of the work order behind the line.
        Lotes = Elegida->FieldByName(QStringLiteral("DatosLotes"))->AsString();
        if (Lotes.trimmed().isEmpty())
            Lotes = MDAlmacen->ListaNumerosLote(AlmacenDefecto, articulo,
                                                MDAlmacen->ListaNumerosLoteOF(int(NumeroFila(Linea, "NumeroOrden"))), cantidadElegida,
                                                QStringLiteral("Venta"), version);
    }
    // A line without article has no lots, yet under lot control the loop below writes only what
    // the list gives. An entry with an empty lot and the whole quantity, such as ";5", makes it
    // write one line of 5.
    if (articulo.trimmed().isEmpty() && Lotes.trimmed().isEmpty()) Lotes = u';' + FloatToStr(cantidadElegida);
    double aServir = cantidadElegida;
    // Same conversion as SiguienteLote applies to each lot, so both sides of its comparison are in
    // one unit.
    if (CantidadesEnUnidadVenta()) aServir = MDAlmacen->ConvertirCantidad(aServir, articulo, QStringLiteral("MedidaAVenta"));
    double servido = 0;
    bool primera = true;
    for (;;) {
        QString lote, almacen = AlmacenDefecto;
        double cantidad = aServir;
        // Without lot control, or with a quantity of zero or less, there is nothing to share out:
        // one line takes the whole quantity, so a return of -3 gives a single line of -3.
        const bool unica = aServir <= 0 || !controlLotes;
        if (!unica && !SiguienteLote(Lotes, servido, aServir, AlmacenDefecto, articulo, lote, almacen, cantidad)) break;
        if (!EscribirLineaPedido(Linea, Elegida, controlLotes ? almacen : AlmacenDefecto, lote, cantidad, primera)) break;
        // Only the first line carries the order line's packages; repeating them for every lot
        // would multiply them.
        primera = false;
        if (unica || ErrorEnTransaccion) break;
    }
}

// Writes one note line and then brings the order up to date. Returns true only when the line is
// posted and both the order line's state and the order's global state are stored; each failure
// marks the unit of work, so the whole import is undone and not just this line.
bool TfFACTALBA::EscribirLineaPedido(TKRMQuery *Linea, TKRMTable *Elegida, const QString &Almacen, const QString &Lote, double Cantidad,
                                     bool Primera)
{
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const QString articulo = TextoFila(Linea, "CodigoArticulo");
    const QString origen = Elegida->FieldByName(QStringLiteral("Origen"))->AsString();
    int linea = 0;
    QString ampliada;
    try {
        Table2->Append();
        const auto campo = [this](const char *c) { return Table2->FieldByName(QString::fromLatin1(c)); };
        campo("CodigoAlmacenSalida")->SetAsString(Almacen);
        campo("CodigoArticulo")->SetAsString(articulo);
        campo("NumeroLote")->SetAsString(Lote);
        campo("Ubicacion")->SetAsString(MDAlmacen->UbicacionSalidaAlmacen(Almacen));
        campo("Descripcion")->SetAsString(TextoFila(Linea, "Descripcion"));
        campo("DescripcionAmpliada")->SetAsString(origen.contains(QLatin1String("OT:")) ? origen + kCRLF + TextoFila(Linea, "DescripcionAmpliada")
                                                                                        : TextoFila(Linea, "DescripcionAmpliada"));
        campo("Cantidad")->SetAsFloat(Cantidad);
        if (Primera) campo("NumeroBultos")->SetAsFloat(Elegida->FieldByName(QStringLiteral("NumeroBultos"))->AsFloat());
        const bool alternativa = MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Venta"));
        // Cantidad is in the sale unit; Cantidad2 holds the same amount in the other unit, and
        // only articles that have one get it.
        if (alternativa) campo("Cantidad2")->SetAsFloat(MDAlmacen->ConvertirCantidad(Cantidad, articulo, QStringLiteral("VentaAMedida")));
        for (const char *c : {"Precio", "Dto1", "Dto2", "Dto3"}) campo(c)->SetAsFloat(NumeroFila(Linea, c));
        // The price multiplies the quantity of the unit it is quoted in. If 2 boxes convert to 24
        // pieces and the price is 1.5 a piece, the base is 24 and the amount 36 before discounts;
        // when the tariffs are in the alternative unit the base is 2.
        const double base = alternativa && !MDAlmacen->TieneTarifasEnUnidadAlternativa(articulo, QStringLiteral("Venta"))
                                ? campo("Cantidad2")->AsFloat()
                                : Cantidad;
        campo("Importe")->SetAsFloat(MDAlmacen->CalculaImporteLinea(base, campo("Precio")->AsFloat(), campo("Dto1")->AsFloat(),
                                                                    campo("Dto2")->AsFloat(), campo("Dto3")->AsFloat(),
                                                                    EnteroCampo(Table1, QStringLiteral("CodigoMoneda"))));
        if (!ModalidadIVASerie.isEmpty() && ModalidadIVASerie != QLatin1String("S/Cuenta")) {
            campo("PorcentajeIVA")->SetAsFloat(MDAlmacen->PorcentajeIVAVenta(cliente, articulo, ModalidadIVASerie));
            campo("PorcentajeRgo")->SetAsFloat(MDAlmacen->PorcentajeRgoVenta(cliente, articulo, ModalidadIVASerie));
        } else {
            campo("PorcentajeIVA")->SetAsFloat(NumeroFila(Linea, "PorcentajeIVA"));
            campo("PorcentajeRgo")->SetAsFloat(NumeroFila(Linea, "PorcentajeRgo"));
        }
        // A commission agreed on the order line is kept as it is; without a type it is worked out
        // from the article, the note's agent and its date.
        if (!TextoFila(Linea, "TipoComision").trimmed().isEmpty()) {
            campo("TipoComision")->SetAsString(TextoFila(Linea, "TipoComision"));
            campo("Comision")->SetAsFloat(NumeroFila(Linea, "Comision"));
        } else {
            campo("TipoComision")->SetAsString(MDAlmacen->TipoComisionVenta(articulo));
            campo("Comision")->SetAsFloat(MDAlmacen->ComisionVenta(cliente, EnteroCampo(Table1, QStringLiteral("CodigoAgente")), articulo,
                                                                   Cantidad, Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime()));
        }
        campo("Version")->SetAsString(TextoFila(Linea, "Version"));
        // These two fields tie the note line to the order line it serves.
        campo("NumeroRegistro")->SetAsInteger(Linea->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger());
        campo("LineaRegistro")->SetAsInteger(Linea->FieldByName(QStringLiteral("Linea"))->AsInteger());
        MDAlmacen->ComprobacionAlertaStockArticulo(articulo, Almacen, campo("Version")->AsString(), Lote, campo("Ubicacion")->AsString(),
                                                   Cantidad);
        // Line number and text are taken before posting, while the new row is surely the current
        // one; the work order's update needs them afterwards.
        linea = campo("Linea")->AsInteger();
        ampliada = campo("DescripcionAmpliada")->AsString();
        PostearLinea();
        // A line still being edited was not posted even though nothing was thrown; Abort raises an
        // exception so that this case takes the same way out as the others.
        if (EnEdicion(Table2)) Abort();
    } catch (const std::exception &e) {
        // The line is given up; the unit of work keeps nothing of the import.
        try {
            // Has its own try so that an error while cancelling does not prevent the failure from
            // being marked below.
            if (EnEdicion(Table2)) Table2->Cancel();
        } catch (const std::exception &) {
        }
        MarcarFallo();
        QString motivo = ExceptionMessage(e);
        if (motivo.isEmpty()) motivo = QString::fromUtf8(e.what());
        MensajeSegunSilencio(QStringLiteral("¡El registro ya existe!. Motivo: ") + motivo);
        return false;
    }
    // Posting can mark a failure without throwing; the order must not be updated for a line that
    // will be undone.
    if (ErrorEnTransaccion) return false;
    if (origen.contains(QLatin1String("OT:"))) ActualizarAlbaranesOrdenTrabajo(ampliada, NumeroAlbaran(), QStringLiteral("Insertar"), linea);
    const int pedido = Linea->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    // The new state is the one the picker left in the chosen row. A line split over several lots
    // stores the same state once per lot, which changes nothing.
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("UPDATE LPEDIDO SET Estado = ")
                                                       + Entrecomillar(Elegida->FieldByName(QStringLiteral("Estado"))->AsString())
                                                       + QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(pedido)
                                                       + QStringLiteral(" AND Linea = ")
                                                       + QString::number(Linea->FieldByName(QStringLiteral("Linea"))->AsInteger()),
                                                   QStringLiteral("Silenciosa"));
    // The order of the two matters: the order's global state is set only after its line has taken
    // the new state, and not at all if that update failed.
    if (almacen::EsFallo(r) || !MDPedidos->AsignaEstadoPedido(pedido)) {
        MensajeSegunSilencio(QStringLiteral("¡ El estado del pedido no ha sido actualizado !"));
        MarcarFallo();
        return false;
    }
    return true;
}
