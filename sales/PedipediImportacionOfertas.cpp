// TfPEDIPEDI: customer-offer lines brought into an order. The user picks offer lines in
// TfPEDIIOFE; they become lines of the order on screen or of a new order made from the first
// chosen offer's header, and each offer line receives the state chosen for it.
//
// Invariants: the new order's number is known (its series exists) before anything is written;
// each order line and its offer line's new state are one unit of work, so a line the order's
// rules or the server refuse leaves its offer line as it was and is named to the user at the
// end; offer numbers and lines reach SQL only as integers, states only as quoted literals.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "offers/GrabacionDocumento.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/SpeedButton.h"
#include "sales/ClienteCabeceraVenta.h"
#include "sales/Oclimodu.h"
#include "sales/Pediiofe.h"
#include "sales/Pedimodu.h"
#include "sales/VentasImpuestoEcologico.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <set>

namespace {

// Chosen offer lines are copied into the order one at a time, after every question has been
// answered and the form is known to be free of filters and open edits. CrearPedidoDesdeOferta
// posts the header first, because IncorporarLineaOferta reads customer, date and currency from the
// current Table1 record. FormaPagoSerie and ModalidadIVASerie carry the values of the chosen
// series to both methods. While EsImportacionOfertas is set, Table2AfterPost leaves out the
// ecological tax lines, which are calculated once after the loop.
const QString kTituloImportacionOfertas = QStringLiteral("Importación de Ofertas");

// The query of one statement, open; null when the statement failed or gave no row.
std::unique_ptr<TKRMQuery> FilaOferta(QObject *Owner, const QString &Sql)
{
    auto q = std::make_unique<TKRMQuery>(Owner);
    q->SetSQLText(Sql);
    // A failed statement, a query left closed and an empty result all end as null, so callers have
    // one case to test. The unique_ptr destroys the query on that path.
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open")) || !q->Active() || q->IsEmpty()) return nullptr;
    return q;
}

// Copies the listed fields the two data sets both have.
void CopiarCampos(TDataSet *Destino, TDataSet *Origen, std::initializer_list<const char *> Campos)
{
    for (const char *c : Campos) {
        const QString nombre = QString::fromLatin1(c);
        // FindField gives null for an unknown name, so a field missing on either side is skipped
        // without an error, and so is a misspelt name in a list. A null value in the source is
        // copied too and replaces what the target held.
        TField *d = Destino->FindField(nombre);
        TField *o = Origen->FindField(nombre);
        if (d && o) d->SetValue(o->Value());
    }
}

} // namespace

void TfPEDIPEDI::ImportarOfertasCliente1Click(QObject *)
{
    // All three modules are tested before the first question. MDAlmacen is needed for each line's
    // amount and MDOfertas only after the loop, when a missing module would be found too late.
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.NuevoNumeroRegistro"));
    if (!MDOfertas) throw ENoDisponible(QStringLiteral("TMDOfertas.AsignaEstadoOferta"));
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    // A filter or range could hide the new header once it is posted, while the lines need it as
    // the current record.
    if (TModuloDatos::TieneFiltros(Table1) || !Table1->Range().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!"));
        return;
    }
    // An empty line appended for entry goes; a line or header being edited must be finished first.
    if (Table2->State() == TDataSetState::dsInsert && !Table2->Modified()) Table2->Cancel();
    if (EnEdicionAlguna()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe grabar o cancelar la edición previamente!"));
        return;
    }
    // Values from an earlier import must not reach this one. Zero and empty mean that no series
    // value applies, and the offer's own values are then used.
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Desea crear un nuevo pedido ?"), QStringLiteral("NO"), respuesta);
    const bool nuevo = respuesta == QLatin1String("SI");
    // Lines go into the order on screen only when there is one.
    if (!nuevo && NumeroPedido() == 0) return;

    // The customer is set before the dialog is created; 0 stands for no order on screen.
    CodigoClienteImportacion = Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) ? EnteroCampo(Table1, QStringLiteral("CodigoCliente")) : 0;
    const std::unique_ptr<TfPEDIIOFE> dialogo(new TfPEDIIOFE(this));
    dialogo->ImportacionOfertas();
    // The table belongs to the dialog, so dialogo has to live until the loop over the chosen lines
    // has ended.
    TKRMTable *elegidas = dialogo->LTemporal;
    // A dialog left without a choice ends here, with nothing written.
    if (!elegidas->Active() || elegidas->IsEmpty()) return;

    // The new order's number, before anything is written.
    int numero = 0;
    if (nuevo) {
        // Without numbering by series, the number is taken from series 0 and no series values are
        // loaded.
        if (ParametroPedido("Series") != QLatin1String("SI")) {
            numero = MDPedidos->NuevoNumeroRegistro(0);
        } else {
            // The first code found in SERIE is only a proposal; the user's answer replaces it in
            // the same variable.
            QString serieTexto = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE")).trimmed();
            PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto:"), serieTexto);
            bool esNumero = false;
            int serie = serieTexto.trimmed().toInt(&esNumero);
            // Text that is not a number becomes series 0, so "A" is treated as 0. The query below
            // is built from this integer and not from the typed text.
            if (!esNumero) serie = 0;
            numero = MDPedidos->NuevoNumeroRegistro(serie);
            const almacen::Respuesta r =
                almacen::Ejecutar(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(serie));
            const QString fila = almacen::EsFallo(r) ? QString() : r.PrimeraFila();
            // On this path the series needs a row in SERIE, series 0 included; a number alone is
            // not enough.
            if (fila.trimmed().isEmpty() || numero == -1) {
                MensajeSegunSilencio(QStringLiteral("¡ No existe la Serie !"));
                return;
            }
            ValoresSerie(fila);
        }
        // This covers both ways of obtaining the number: anything below 1 is refused while the
        // database is still untouched.
        if (numero < 1) {
            MensajeSegunSilencio(QStringLiteral("¡ No existe la Serie !"));
            return;
        }
    }

    // MostrarStocksLinea returns before its stock queries while the grid is zoomed, so moving
    // through many lines does not repeat them. The button is clicked rather than set so that its
    // handler runs, and each exit compares with the saved state to restore it.
    const bool zoomAnterior = pbGrid_Zoom->isChecked();
    if (!zoomAnterior) pbGrid_Zoom->click();
    EsImportacionOfertas = true;
    const bool esOfertaParcial = dialogo->EsOfertaParcial;
    MostrarProgreso(QStringLiteral("ON"), kTituloImportacionOfertas, QStringLiteral("Importando..."), QString());
    QStringList rechazadas;
    std::set<int> ofertas;
    // Shared by the normal end, the refused header and the exception path. It does not restore the
    // zoom, which each of them does itself.
    const auto terminar = [&] {
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        EsImportacionOfertas = false;
    };
    try {
        elegidas->First();
        // Only the first chosen line's offer supplies the header. With lines of offers 7 and 9, in
        // that order, the header comes from 7, and 9 contributes lines alone.
        if (nuevo && !CrearPedidoDesdeOferta(numero, elegidas->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger())) {
            terminar();
            if (pbGrid_Zoom->isChecked() != zoomAnterior) pbGrid_Zoom->click();
            return;
        }
        for (; !elegidas->Eof(); elegidas->Next()) {
            const int oferta = elegidas->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
            const int linea = elegidas->FieldByName(QStringLiteral("Linea"))->AsInteger();
            const std::unique_ptr<TKRMQuery> lineaOferta =
                FilaOferta(this, QStringLiteral("SELECT * FROM LOFERTA WHERE NumeroOferta = ") + QString::number(oferta)
                                     + QStringLiteral(" AND Linea = ") + QString::number(linea));
            if (!lineaOferta) continue;
            MostrarProgreso(QString(), kTituloImportacionOfertas,
                            QStringLiteral("Importando Oferta ") + QString::number(oferta) + QStringLiteral(" Linea ")
                                + QString::number(linea),
                            QString());
            // The offer is noted before its line is tried, so its global state is also assigned
            // when the line is refused.
            ofertas.insert(oferta);
            if (!IncorporarLineaOferta(lineaOferta.get(), elegidas))
                rechazadas << QString::number(oferta) + u'/' + QString::number(linea);
        }
        // The reload also removes from the grid any line whose unit of work was not confirmed.
        TModuloDatos::RefrescarTabla(Table2);
        if (ventas::TieneImpuestoEcologico()) CalculaLineasImpuestoEcologico();
        // The global state is assigned after the loop, when the chosen lines already have their
        // new states.
        for (const int oferta : ofertas) MDOfertas->AsignaEstadoOferta(oferta);
    } catch (...) {
        // Without this the flag would stay set after an error, and later edits of lines would no
        // longer recalculate the ecological tax.
        terminar();
        if (pbGrid_Zoom->isChecked() != zoomAnterior) pbGrid_Zoom->click();
        throw;
    }
    terminar();
    // The header took ImportePortes and PesoNeto from the whole offer. They do not fit when only
    // part of it came in or when the lines joined an existing order, so both are calculated again.
    if (!nuevo || esOfertaParcial) {
        CalculoPortes();
        CalculoPesoNeto();
    }
    TModuloDatos::RefrescarTabla(Table1);
    if (pbGrid_Zoom->isChecked() != zoomAnterior) pbGrid_Zoom->click();
    if (!rechazadas.isEmpty())
        MensajeSegunSilencio(QStringLiteral("Las siguientes líneas de oferta no se han incorporado al pedido y conservan su estado: ")
                             + rechazadas.join(QStringLiteral(", ")));
}

bool TfPEDIPEDI::CrearPedidoDesdeOferta(int Numero, int NumeroOferta)
{
    const std::unique_ptr<TKRMQuery> oferta =
        FilaOferta(this, QStringLiteral("SELECT * FROM OFERTA WHERE NumeroOferta = ") + QString::number(NumeroOferta));
    // Leaving before Append means there is no header to cancel.
    if (!oferta) return false;
    MostrarProgreso(QString(), kTituloImportacionOfertas, QStringLiteral("Importando Oferta ") + QString::number(NumeroOferta),
                    QString());
    const int cliente = oferta->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    Table1->Append();
    try {
        const auto campo = [this](const char *nombre) { return Table1->FieldByName(QString::fromLatin1(nombre)); };
        campo("NumeroRegistro")->SetAsInteger(Numero);
        campo("Fecha")->SetValue(Variant::fromDateTime(Date()));
        campo("CodigoCliente")->SetAsInteger(cliente);
        // The option makes line breaks inside the memo arrive as "·", so that the notice stays
        // within a single row of the answer.
        const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("SELECT Codigo, CIF, TextoAviso FROM CLIENTE WHERE Codigo = ")
                                                           + QString::number(cliente),
                                                       QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·"));
        const QString fila = almacen::EsFallo(r) ? QString() : r.PrimeraFila();
        if (!fila.trimmed().isEmpty()) {
            ventas::AsignarTextoCampo(campo("CIF"), ObtenerElemento(1, fila, QStringLiteral("|")).trimmed());
            // Everything from the third element on is the notice, even if it contains the
            // separator: "15|X1|A|B·C" gives the CIF X1 and the notice "A|B·C", whose "·" then
            // becomes a line break again.
            QString aviso = fila.section(u'|', 2);
            aviso.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
            if (!aviso.trimmed().isEmpty() && ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido:"), aviso);
        }
        // The copy comes after the customer is assigned, so the terms agreed in the offer replace
        // anything filled in for that customer.
        CopiarCampos(Table1, oferta.get(),
                     {"CodigoAgente", "CodigoResponsableCuenta", "CodigoFPago", "CodigoMoneda", "Cambio", "CodigoTransporte",
                      "CodigoReexpedidor", "CodigoDireccionEnvio", "Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion",
                      "Provincia", "Pais", "DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial", "PlazoEntrega", "TipoPortes",
                      "TipoEmbalaje", "MarcasEmbalaje", "Incoterms", "Reexpedidor", "ImportePortes", "ImporteEmbalaje", "Seguros",
                      "Fletes", "PesoNeto", "PesoBruto", "Volumen", "NumeroBultos", "Observaciones"});
        // This has to follow the copy, which would otherwise put the offer's payment method back
        // over that of the series.
        if (FormaPagoSerie != 0) campo("CodigoFPago")->SetAsInteger(FormaPagoSerie);
        // The two fields have different names, so CopiarCampos cannot carry this value.
        campo("SuPedido")->SetValue(oferta->FieldByName(QStringLiteral("SuReferencia"))->Value());
        // A series with its own tax mode has the percentages worked out for this customer. With no
        // mode, or with "S/Cuenta", those of the offer are kept.
        if (!ModalidadIVASerie.isEmpty() && ModalidadIVASerie != QLatin1String("S/Cuenta")) {
            campo("PorcentajeIVAPortes")->SetAsFloat(MDAlmacen->PorcentajeIVAPortes(cliente, ModalidadIVASerie));
            campo("PorcentajeRgoPortes")->SetAsFloat(MDAlmacen->PorcentajeRgoPortes(cliente, ModalidadIVASerie));
        } else {
            CopiarCampos(Table1, oferta.get(), {"PorcentajeIVAPortes", "PorcentajeRgoPortes"});
        }
        GrabarDatos(Table1);
    } catch (...) {
        // A header left half entered would keep the form in insertion, so it is cancelled before
        // the exception goes on.
        if (EnEdicion(Table1)) Table1->Cancel();
        throw;
    }
    // A header the order's rules refused has said why; nothing more is written.
    if (EnEdicion(Table1)) {
        Table1->Cancel();
        return false;
    }
    return true;
}

bool TfPEDIPEDI::IncorporarLineaOferta(TDataSet *LineaOferta, TDataSet *Elegida)
{
    const auto origen = [LineaOferta](const char *nombre) { return LineaOferta->FieldByName(QString::fromLatin1(nombre)); };
    const int oferta = origen("NumeroOferta")->AsInteger();
    const int linea = origen("Linea")->AsInteger();
    const QString estado = Elegida->FieldByName(QStringLiteral("Estado"))->AsString();
    // Every return before Confirmar leaves the unit unconfirmed, so an order line does not remain
    // if its offer line could not take the new state.
    genemodu::UnidadTrabajo unidad;
    // A denied line creates no order line; it goes straight to the update of its state.
    if (estado != QLatin1String("Denegada")) {
        try {
            Table2->Append();
            const auto campo = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
            const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
            const QString articulo = origen("CodigoArticulo")->AsString();
            campo("CodigoCliente")->SetAsInteger(cliente);
            campo("Fecha")->SetValue(Table1->FieldByName(QStringLiteral("Fecha"))->Value());
            CopiarCampos(Table2, LineaOferta, {"CodigoArticulo", "Descripcion", "DescripcionAmpliada", "Precio", "Dto1", "Dto2", "Dto3", "Version"});
            // The quantity is the one chosen in the dialog, not the offer's: of 100 offered, 40
            // may be ordered. The amount below is calculated from it as well.
            const double cantidad = Elegida->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
            campo("Cantidad")->SetAsFloat(cantidad);
            TField *entrega = origen("FechaEntrega");
            // A delivery date before the order's date is not taken over. With an order of the
            // 15th, an offer date of the 10th leaves the field as Append left it, while the 15th
            // itself is accepted.
            if (!entrega->IsNull() && entrega->AsFloat() >= Table1->FieldByName(QStringLiteral("Fecha"))->AsFloat())
                campo("FechaEntrega")->SetValue(entrega->Value());
            campo("Importe")->SetAsFloat(MDAlmacen->CalculaImporteLinea(cantidad, origen("Precio")->AsFloat(), origen("Dto1")->AsFloat(),
                                                                        origen("Dto2")->AsFloat(), origen("Dto3")->AsFloat(),
                                                                        EnteroCampo(Table1, QStringLiteral("CodigoMoneda"))));
            if (!ModalidadIVASerie.isEmpty() && ModalidadIVASerie != QLatin1String("S/Cuenta")) {
                campo("PorcentajeIVA")->SetAsFloat(MDAlmacen->PorcentajeIVAVenta(cliente, articulo, ModalidadIVASerie));
                campo("PorcentajeRgo")->SetAsFloat(MDAlmacen->PorcentajeRgoVenta(cliente, articulo, ModalidadIVASerie));
            } else {
                CopiarCampos(Table2, LineaOferta, {"PorcentajeIVA", "PorcentajeRgo"});
            }
            // These two fields link the line to its origin; Table2BeforeDelete uses them to put
            // the offer line back on offer.
            campo("NumeroOferta")->SetAsInteger(oferta);
            campo("LineaOferta")->SetAsInteger(linea);
            // Post runs Table2BeforePost, whose Abort on invalid data arrives below as EAbort.
            Table2->Post();
        } catch (const ENoDisponible &) {
            // An unavailable function ends the whole import instead of counting as one refused
            // line. This handler must stand before the general one, which would turn it into a
            // plain false.
            if (EnEdicion(Table2)) Table2->Cancel();
            throw;
        } catch (const EAbort &) {
            // The order's rules refused the line and have said why.
            if (EnEdicion(Table2)) Table2->Cancel();
            return false;
        } catch (const std::exception &e) {
            if (EnEdicion(Table2)) Table2->Cancel();
            // Only a duplicate key gets a message of its own here; after other errors the line
            // just appears in the list shown at the end.
            if (ExceptionMessage(e).toUpper().contains(QLatin1String("PRIMARY KEY")) || EsErrorClaveDuplicada(ExceptionMessage(e)))
                MensajeSegunSilencio(QStringLiteral("¡ El registro ya existe !"));
            return false;
        }
    }
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LOFERTA SET Estado = ") + Entrecomillar(estado)
                                                                     + QStringLiteral(" WHERE NumeroOferta = ") + QString::number(oferta)
                                                                     + QStringLiteral(" AND Linea = ") + QString::number(linea),
                                                                 QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // Returning here skips Confirmar, so the order line posted above is given up together with the
    // state.
    if (genemodu::EsTextoError(resultado)) {
        MensajeSegunSilencio(QStringLiteral("¡ El estado de la oferta no ha sido actualizado !"));
        return false;
    }
    unidad.Confirmar();
    return true;
}
