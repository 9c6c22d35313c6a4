// TfOCLIOFER: the offer header: the number or the series typed in the number edit, the
// customer and its shipping address, dates and currency, validation, posting with the rewrite
// of the lines, the totals and the repair of the lines' route rows.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "offers/GrabacionDocumento.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "sales/ClienteCabeceraVenta.h"
#include "sales/Oclimodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QIcon>

namespace {

const QString kOfertaWeb =
    QStringLiteral("No puede utilizar el número de oferta actual porque está reservado para Ofertas Web. Cambie el dato por favor.");

// Assigns a looked-up text to a field; a value the field cannot take leaves it as it was.
void Asignar(TField *campo, const QString &valor)
{
    ventas::AsignarTextoCampo(campo, valor);
}

} // namespace

// ---- Number and series -------------------------------------------------------------------------

int TfOCLIOFER::NuevoNumeroSerie(int Serie)
{
    // Without the offers' data module there is no numbering to draw from, and the caller gets -1.
    return MDOfertas ? MDOfertas->NuevoNumeroOferta(Serie) : -1;
}

void TfOCLIOFER::ValoresSerie(const QString &FilaSerie)
{
    TFormularioDocumentoVenta::ValoresSerie(FilaSerie);
    // Leaves a mark for EditNumeroOfertaExit that the number came from a series and was not typed.
    m_numeroDeSerie = true;
}

void TfOCLIOFER::EditNumeroOfertaExit(QObject *Sender)
{
    // Cleared before CampoClaveExit and read after it, so the caption changes only when
    // ValoresSerie ran in between. A mark left from an earlier exit would otherwise relabel a
    // typed number.
    m_numeroDeSerie = false;
    CampoClaveExit(Sender);
    // A number drawn from a series reads as a record number.
    if (m_numeroDeSerie) LabelNumeroOferta->SetCaption(QStringLiteral("N.Registro"));
}

void TfOCLIOFER::Table1NewRecord()
{
    // Duplication is recognised by the button's caption, so this text must match it letter for
    // letter, ampersand included. The copy goes first because the date, the state and the number
    // set below have to replace the ones it brings.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
    EditCodigoDireccionEnvio->setCurrentIndex(-1);
    Table1->FieldByName(QStringLiteral("FechaOferta"))->SetValue(Variant::fromDateTime(Date()));
    Table1->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(QStringLiteral("Ofertada"));
    // Without series the number comes from the offers' numbering, which skips the web range.
    if (!NumeracionPorSeries() && MDOfertas)
        Table1->FieldByName(QStringLiteral("NumeroOferta"))->SetAsInteger(MDOfertas->NuevoNumeroOferta(-1));
}

// ---- Validation ----------------------------------------------------------------------------------

bool TfOCLIOFER::ValidacionDatosOK(QObject *Sender)
{
    // A user on the way to the cancel button is not held back by a message about data about to be
    // dropped.
    if (pbCancelar->hasFocus()) return true;
    // With the header at rest, the check passes to the line being edited; with neither in edit
    // there is nothing to validate.
    if (!EnEdicion(Table1)) return EnEdicion(Table2) ? ValidacionLineaOK(Sender) : true;
    // The reserved range concerns new offers, and is checked on leaving the number edit or on
    // posting, which Table1BeforePost signals with a null Sender.
    if (Table1->State() == TDataSetState::dsInsert && (!Sender || Sender == EditNumeroOferta)) {
        const qint64 numero = Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
        const qint64 desde = ParametroGeneral("RangoOfertasWebDesde").toLongLong();
        const qint64 hasta = ParametroGeneral("RangoOfertasWebHasta").toLongLong();
        // Both ends belong to the range: with 5000 and 5999 as limits, 5000 and 5999 are refused
        // and 6000 passes. A parameter that is empty or not a number reads as 0, and two zeros
        // switch the check off.
        if ((desde != 0 || hasta != 0) && numero >= desde && numero <= hasta) {
            MensajeSegunSilencio(kOfertaWeb);
            EditNumeroOferta->setFocus();
            return false;
        }
    }
    const int cliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    // The customer is demanded on posting a new offer, not on leaving a field, so the user can
    // still move about the form before choosing one.
    if (!Sender && Table1->State() == TDataSetState::dsInsert && cliente == 0) {
        MensajeSegunSilencio(QStringLiteral("¡Debe asignar el Código del Cliente!"));
        EditCodigoCliente->setFocus();
        return false;
    }
    if (cliente != 0) {
        // The generic reference to the customer follows CodigoCliente. Table1BeforePost also
        // passes through here, so a posted header with a customer carries the pair, for instance
        // CLIENTE and 430.
        Table1->FieldByName(QStringLiteral("FKeyNombreTabla"))->SetAsString(QStringLiteral("CLIENTE"));
        Table1->FieldByName(QStringLiteral("FKeyClaveRegistro"))->SetAsString(QString::number(cliente));
    }
    return true;
}

// ---- Customer and shipping address --------------------------------------------------------------

void TfOCLIOFER::EditCodigoClienteExit(QObject *)
{
    if (!EnEdicion(Table1)) return;
    const QString texto = EditCodigoCliente->text().trimmed();
    bool esNumero = false;
    // Text that is not a number gives 0, so esNumero travels with the code to let the lookup tell
    // that case from a typed 0.
    const int codigo = texto.toInt(&esNumero);
    const QStringList fila = ventas::LeerClienteCabecera(codigo, esNumero, QStringLiteral("PersonaContacto"));
    if (fila.isEmpty()) {
        if (pbCancelar->hasFocus()) return;
        MensajeSegunSilencio(QStringLiteral("¡ No existe el cliente !"));
        EditCodigoCliente->setFocus();
        return;
    }
    ventas::AplicarClienteCabecera(Table1, codigo, fila, QStringLiteral("Aviso de Oferta:"), FormaPagoSerie);

    // The shipping address numbered 1 is the customer's usual one.
    const QString minima = ventas::DireccionEnvioMinima(codigo);
    // The address filter is built from CodigoCliente in Table1, not from codigo, which is why the
    // customer is applied to the record first.
    AbrirDireccionesEnvio();
    // Another customer's address is never kept; only the one numbered 1 is chosen for the user.
    if (minima == QLatin1String("1")) {
        AsignarDireccionEnvio(minima);
    } else {
        EditCodigoDireccionEnvio->setCurrentIndex(-1);
        Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->Clear();
    }

    // Positions 15 and 16 of the row are the contact person and the carriage type. value() gives
    // an empty text if the row is shorter, so a missing column counts as blank.
    Asignar(Table1->FieldByName(QStringLiteral("PersonaContacto")), fila.value(15).trimmed());
    const QString portesCliente = fila.value(16).trimmed();
    // The customer's own carriage type wins; a blank one falls back on the general sales
    // parameter.
    Table1->FieldByName(QStringLiteral("TipoPortes"))
        ->SetAsString(portesCliente.isEmpty() ? ParametroGeneral("TipoPortesVenta") : portesCliente);
    ventas::AplicarCondicionesCliente(Table1, codigo, fila, ModalidadIVASerie, false);
    // A new offer goes on to the next data to type, while a correction of an existing one goes
    // straight to the confirm button.
    if (Table1->State() == TDataSetState::dsInsert) EditSuReferencia->setFocus();
    else pbConforme->setFocus();
}

// Narrows Direccion to the shipping addresses of the header's customer. The filter is switched off
// while its text changes and on again afterwards. With Table1 closed it asks for customer 0. A
// failure here shows no message, so whoever uses Direccion next has to look at Active() first, as
// AsignarDireccionEnvio does.
void TfOCLIOFER::AbrirDireccionesEnvio()
{
    const int cliente = Table1->Active() ? Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger() : 0;
    try {
        Direccion->SetFiltered(false);
        Direccion->SetFilter(QStringLiteral("CodigoCliente = ") + QString::number(cliente) + QStringLiteral(" AND Tipo = ")
                             + almacen::Literal(QStringLiteral("Envio")));
        Direccion->SetFiltered(true);
        if (!Direccion->Active()) Direccion->Open();
    } catch (const std::exception &) {
    }
}

// Copies one shipping address into the header, opening the edit if needed. A blank code, a closed
// table or an empty one leaves the header untouched.
void TfOCLIOFER::AsignarDireccionEnvio(const QString &Codigo)
{
    if (Codigo.trimmed().isEmpty() || !Direccion->Active() || TModuloDatos::EsTablaVacia(Direccion)) return;
    if (!EnEdicion(Table1)) {
        try {
            // A failure to enter edit is reported as a record in use by another user, and nothing
            // is copied.
            Table1->Edit();
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡El registro esta siendo utilizado por otro usuario!"));
            return;
        }
    }
    // The search runs on the rows left by the filter of AbrirDireccionesEnvio, so the same address
    // code under another customer is not picked up.
    if (!Direccion->Locate(QStringLiteral("CodigoDireccion"), Variant(Codigo.trimmed()))) return;
    Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->SetAsString(Codigo.trimmed());
    // These fields have the same name in Direccion and in the header, which lets one loop read and
    // write them; CodigoDireccionEnvio has a different name and is set apart.
    for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"})
        Asignar(Table1->FieldByName(QString::fromLatin1(c)), TextoCampo(Direccion, QString::fromLatin1(c)));
}

// ---- Dates and currency ---------------------------------------------------------------------------

void TfOCLIOFER::FechaOfertaEnterExit()
{
    if (!EnEdicion(Table1)) return;
    TField *oferta = Table1->FieldByName(QStringLiteral("FechaOferta"));
    TField *solicitud = Table1->FieldByName(QStringLiteral("FechaSolicitud"));
    // Empty dates become today before FechaOferta is read, because the validity below is reckoned
    // from it.
    if (oferta->IsNull()) oferta->SetValue(Variant::fromDateTime(Date()));
    if (solicitud->IsNull()) solicitud->SetValue(Variant::fromDateTime(Date()));
    const TDateTime fecha = oferta->AsDateTime();
    // The validity is the offer date plus a number of days: if ObtenerUltimoDiaMes gives 31 for 10
    // March, it falls on 10 April. It is worked out again on each pass, so a change of FechaOferta
    // moves it too.
    Table1->FieldByName(QStringLiteral("FechaValidez"))->SetValue(Variant::fromDateTime(fecha + ObtenerUltimoDiaMes(fecha)));
}

// Brings the exchange rate of the chosen currency into the header. If the currency is not found,
// the rate already there stays.
void TfOCLIOFER::EditCodigoMonedaCloseUp()
{
    if (!EnEdicion(Table1)) return;
    const int codigo = Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    if (Moneda->Active() && Moneda->FindKey({Variant(codigo)}))
        Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(Moneda->FieldByName(QStringLiteral("Cambio"))->AsFloat());
    // An existing offer is posted at once; a new one waits until the user confirms it.
    if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
}

// ---- Posting ---------------------------------------------------------------------------------------

void TfOCLIOFER::GrabarDatos(TDataSet *DataSet)
{
    // Three routes: the header, its lines, and any other table of the form. The header needs the
    // most care, since posting it also rewrites the lines through Table1AfterPost.
    if (DataSet == Table1) {
        if (Table1->State() == TDataSetState::dsEdit) {
            // The header and the rewrite of its lines are one unit of work.
            const bool propia = !TransaccionEnCurso && fGENEINIC && fGENEINIC->IniciarTransaccion();
            // Table1AfterPost raises this flag during the post below, so it must be down before
            // the post starts.
            m_errorReasignacion = false;
            try {
                GrabarEdicionDocumento(Table1);
            } catch (...) {
                // The transaction is closed before the exception goes on, or it would stay open
                // behind the error.
                if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
                throw;
            }
            // Success takes two things: the lines accepted the new header data, and the post
            // really left the edit state. A refused post leaves Table1 in dsEdit and counts as a
            // failure.
            const bool correcto = !m_errorReasignacion && Table1->State() == TDataSetState::dsBrowse;
            if (propia) {
                if (correcto) fGENEINIC->FinalizarTransaccion();
                else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            } else if (!correcto && TransaccionEnCurso) {
                // The failure is noted for the owner of the outer transaction, which this method
                // does not close.
                ErrorEnTransaccion = true;
            }
            // What the unit of work took back is read again.
            if (!correcto && Table1->State() == TDataSetState::dsBrowse) {
                // This happens only when the header is back in browse; one still in edit keeps
                // what the user typed.
                TModuloDatos::RefrescarTabla(Table1);
                TModuloDatos::RefrescarTabla(Table2);
            }
        } else if (Table1->State() == TDataSetState::dsInsert) {
            // No transaction is opened here for a new header: Table1AfterPost rewrites lines only
            // after an edit.
            if (ModuloDatos) ModuloDatos->GrabarRegistroSeguro(Table1, Table1->FieldByName(QStringLiteral("NumeroOferta")));
            else Table1->Post();
        }
        return;
    }
    if (DataSet == Table2) {
        if (Table2->State() == TDataSetState::dsEdit) {
            GrabarEdicionDocumento(Table2);
        } else if (Table2->State() == TDataSetState::dsInsert) {
            // Read before Post, so the choice made further down rests on how the line was begun,
            // whatever the post's own events do to the flag.
            const bool insercion = EsInsercionLinea;
            try {
                Table2->Post();
            } catch (const EAbort &) {
                // An abort is a deliberate refusal and adds no message here. It needs its own
                // handler ahead of the general one, which would treat it as an error.
                return;
            } catch (const std::exception &e) {
                const QString motivo = ExceptionMessage(e);
                // A duplicate key or an access failure discards the line and tells the user; other
                // errors go up to the caller. After the Cancel the table is in browse, so a fresh
                // line can still be appended below.
                if (!EsErrorClaveDuplicada(motivo) && !EsFalloAcceso(motivo)) throw;
                Table2->Cancel();
                MensajeSegunSilencio(QStringLiteral("¡ El registro ya existe !"));
            }
            // The user goes on entering lines.
            if (!insercion && Table2->State() == TDataSetState::dsBrowse) Table2->Append();
            DBGrid1->setFocus();
        }
        return;
    }
    auto *tabla = dynamic_cast<TKRMTable *>(DataSet);
    // A dataset of another class, or one with nothing pending, is ignored.
    if (!tabla || !EnEdicion(tabla)) return;
    // Kept before Post because Cancel changes the state, and the message depends on whether a
    // change or a new record was lost.
    const bool edicion = tabla->State() == TDataSetState::dsEdit;
    try {
        tabla->Post();
    } catch (const EAbort &) {
    } catch (const std::exception &) {
        tabla->Cancel();
        MensajeSegunSilencio(edicion ? QStringLiteral("¡ Imposible modificar el registro. Es posible que esté siendo modificado por "
                                                      "otro usuario. !")
                                     : QStringLiteral("¡ El registro no ha sido grabado !"));
    }
}

void TfOCLIOFER::Table1BeforePost()
{
    // By the time Table1AfterPost runs the table is back in browse, so the state is kept here to
    // tell an edit from an insertion.
    m_estadoAnterior = Table1->State();
    // The null Sender asks for the checks proper to posting. Abort stops the post without a second
    // message, as the validation has shown its own.
    if (!ValidacionDatosOK(nullptr)) Abort();
}

void TfOCLIOFER::Table1AfterPost()
{
    // The header is already posted at this point, so a failure in the lines is passed on by flag;
    // GrabarDatos reads it and decides whether to take everything back.
    if (m_estadoAnterior == TDataSetState::dsEdit && !ReasignarDatosCabeceraLineas()) m_errorReasignacion = true;
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    TModuloDatos::RefrescarTabla(Table2);
    RefrescarCabecera();
}

// Carries the customer and the two dates of the header to each line, which keeps its own copy of
// them. Returns true when there are no lines to change, and false if at least one could not be
// written.
bool TfOCLIOFER::ReasignarDatosCabeceraLineas()
{
    if (!ModuloDatos || TModuloDatos::EsTablaVacia(Table2)) return true;
    // While this text is set, RefrescarCabecera returns at once, so the header is not reread in
    // the middle of the rewrite. It has to be cleared before leaving.
    MotivoGrabacion = QStringLiteral("ModificacionCabecera");
    const Variant posicion = ModuloDatos->GetPosicion(Table2);
    const QString numero = QString::number(EnteroCampo(Table1, QStringLiteral("NumeroOferta")));
    // The order must match the field list given to EditarRegistro below: customer, request date,
    // offer date, separated by semicolons.
    const QString valores = TextoCampo(Table1, QStringLiteral("CodigoCliente")) + u';'
        + Table1->FieldByName(QStringLiteral("FechaSolicitud"))->DisplayText() + u';'
        + Table1->FieldByName(QStringLiteral("FechaOferta"))->DisplayText();
    QStringList lineas;
    DBGrid1->setUpdatesEnabled(false);
    // The line numbers are gathered first because EditarRegistro works on Table2 itself, and
    // editing during the walk could move its cursor.
    for (Table2->First(); !Table2->Eof(); Table2->Next()) lineas << TextoCampo(Table2, QStringLiteral("Linea"));
    bool correcto = true;
    for (const QString &linea : lineas) {
        if (!ModuloDatos->EditarRegistro(Table2, numero + u';' + linea, QStringLiteral("CodigoCliente;FechaSolicitud;FechaOferta"),
                                         valores)) {
            MensajeSegunSilencio(QStringLiteral("¡Los datos de cabecera no han sido reasignados!"));
            correcto = false;
        }
    }
    DBGrid1->setUpdatesEnabled(true);
    MotivoGrabacion.clear();
    if (!posicion.isNull()) ModuloDatos->GotoPosicion(Table2, posicion);
    return correcto;
}

// Rereads the header and its totals, except while something is being edited, the header is being
// deleted or its lines are being rewritten.
void TfOCLIOFER::RefrescarCabecera()
{
    if (EnEdicionAlguna() || EliminandoTable1 || !MotivoGrabacion.isEmpty()) return;
    TModuloDatos::RefrescarTabla(Table1);
    Table1CalcFields();
}

// ---- After a scroll ------------------------------------------------------------------------------

void TfOCLIOFER::Table1AfterScroll()
{
    if (fGENEINIC) {
        fGENEINIC->TablaAfterScroll(Table1);
        const bool tiene = TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("OFERTA"), TextoCampo(Table1, QStringLiteral("NumeroOferta")));
        pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
    }
    AbrirDireccionesEnvio();
    // The repair runs queries for each line of the offer at every scroll, so it depends on this
    // parameter being SI.
    if (ParametroOferta("RutasAuxiliaresActivadas") == QLatin1String("SI")) RepararRutasAuxiliares();
    SituarMonedaOferta();
    Table1CalcFields();
}

// Fills the boxes that are not bound to a field: the substitute offer and the totals. Number 0
// stands for no offer, as with a closed or empty table.
void TfOCLIOFER::Table1CalcFields()
{
    const int numero = Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) ? EnteroCampo(Table1, QStringLiteral("NumeroOferta")) : 0;
    QString sustituta;
    // The link is stored in the newer offer: the substitute of 1520 is the one whose
    // NumeroOfertaOrigen is 1520.
    if (numero != 0 && TextoCampo(Table1, QStringLiteral("EstadoGlobal")) == QLatin1String("Sustituida"))
        sustituta = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroOferta FROM OFERTA WHERE NumeroOfertaOrigen = ")
                                         + QString::number(numero))
                        .trimmed();
    // An offer without substitute shows 0; with no offer at all the box stays blank.
    EditNumeroOfertaSustituta->setText(sustituta.isEmpty() && numero != 0 ? QStringLiteral("0") : sustituta);
    // The totals are not worked out while the grid zoom is on.
    if (pbGrid_Zoom->isChecked()) return;
    // Emptied and then padded with zeros up to 24 entries, so the fixed positions read below exist
    // even when nothing was calculated.
    TotalesOferta.clear();
    if (MDOfertas && numero != 0) MDOfertas->CalculaTotalesOferta(numero, TotalesOferta);
    while (TotalesOferta.size() < 24) TotalesOferta << 0;
    double margenes = 0;
    const QString margen = TextoCampo(Table1, QStringLiteral("CodigoMargen")).trimmed();
    if (!margen.isEmpty())
        margenes = almacen::PrimerNumero(QStringLiteral("SELECT SUM(Resultado) FROM MARGNAUX  WHERE NumeroDocumento = ")
                                         + almacen::Literal(QString::number(numero)));
    const auto mostrar = [](TEdit *e, double valor) { e->setText(FormatFloat(QStringLiteral("#,##0.00"), valor)); };
    const char *descuentos[] = {"EditImporteDtoComercial", "EditImporteDtoEspecial", "EditImporteDtoPPago",
                                "EditImporteRgoFinanciacion"};
    // The order of the names is the order of the first four totals. A box the form does not have
    // is skipped.
    for (int i = 0; i < 4; ++i)
        if (auto *e = findChild<TEdit *>(QString::fromLatin1(descuentos[i]))) mostrar(e, TotalesOferta[i]);
    mostrar(EditSubtotal, TotalesOferta[4]);
    mostrar(EditBaseImponible, TotalesOferta[5]);
    mostrar(EditImpuestos, TotalesOferta[6]);
    // Margins are added on top of the calculated total: 1000 with margins of 50 shows 1,050.00.
    // The subtotal, the base and the taxes are shown without them.
    mostrar(EditTotalOferta, TotalesOferta[7] + margenes);
    mostrar(EditImporteMargenes, margenes);
}

// Works in two passes over the offer's lines: first it adds the route rows that are lacking, then
// it deletes the auxiliary rows that no longer match a line.
void TfOCLIOFER::RepararRutasAuxiliares()
{
    const int numero = Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) ? EnteroCampo(Table1, QStringLiteral("NumeroOferta")) : 0;
    if (numero == 0) return;
    const QString oferta = QString::number(numero);
    bool cambios = false;
    const QStringList lineas = almacen::Lineas(
        almacen::Ejecutar(QStringLiteral("SELECT NumeroOferta, Linea, CodigoArticulo, Version FROM LOFERTA WHERE NumeroOferta = ") + oferta,
                          QStringLiteral("Silenciosa"))
            .texto);
    for (const QString &fila : lineas) {
        // The parts follow the SELECT: 1 is the line, 2 the article and 3 the version.
        const QStringList c = fila.split(u'|');
        const QString documento = almacen::Literal(oferta + u'/' + c.value(1).trimmed());
        const QString articulo = almacen::Literal(c.value(2).trimmed());
        const QString condicion = QStringLiteral(" WHERE NumeroDocumento = ") + documento + QStringLiteral(" AND CodigoArticulo = ") + articulo;
        if (!almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroDocumento FROM RUTAAUX") + condicion).isEmpty()) continue;
        // A route row is created only for a line that has operations or components under its
        // article; a line with neither needs none.
        if (almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroDocumento FROM OPERAUX") + condicion + QStringLiteral(" UNION ")
                                 + QStringLiteral("SELECT TOP 1 NumeroDocumento FROM COMPOAUX ") + condicion)
                .isEmpty())
            continue;
        const almacen::Respuesta r = almacen::Ejecutar(
            QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, Version, FechaAprobacion) VALUES (")
            + documento + QStringLiteral(", ") + articulo + QStringLiteral(", '', ") + almacen::Literal(c.value(3).trimmed())
            + QStringLiteral(", ") + almacen::LiteralFecha(Date()) + u')');
        // One successful insertion is enough to ask for the refresh at the end, and a later
        // failure does not undo that.
        cambios = cambios || !almacen::EsFallo(r);
    }
    // Rows of lines that are gone, or whose article changed. The routes of manufactured
    // components live in the same document under the component's code: while the line is
    // there and one of the document's components names that article, they are kept.
    for (const char *tabla : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX"}) {
        const QString t = QString::fromLatin1(tabla);
        // Gets the line number back from the document text: in 1520/3 the slash is at position 5,
        // so the text from position 6 gives 3.
        const QString linea = QStringLiteral("CAST(SUBSTRING(") + t + QStringLiteral(".NumeroDocumento, CHARINDEX('/', ") + t
            + QStringLiteral(".NumeroDocumento) + 1, 10) AS SMALLINT)");
        const QString restos = QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE NumeroDocumento LIKE ") + almacen::Literal(oferta + QStringLiteral("/%"))
            + QStringLiteral(" AND NOT EXISTS (SELECT CodigoArticulo FROM LOFERTA L WHERE L.NumeroOferta = ") + oferta
            + QStringLiteral(" AND L.CodigoArticulo = ") + t + QStringLiteral(".CodigoArticulo AND L.Linea = ") + linea + u')'
            + QStringLiteral(" AND NOT (EXISTS (SELECT Linea FROM LOFERTA L2 WHERE L2.NumeroOferta = ") + oferta
            + QStringLiteral(" AND L2.Linea = ") + linea + u')'
            + QStringLiteral(" AND EXISTS (SELECT CodigoComponente FROM COMPOAUX C WHERE C.NumeroDocumento = ") + t
            + QStringLiteral(".NumeroDocumento AND C.CodigoComponente = ") + t + QStringLiteral(".CodigoArticulo))");
        // Counting first avoids a DELETE with nothing to remove, which would succeed and be taken
        // for a change.
        if (almacen::PrimerValor(QStringLiteral("SELECT COUNT(*)") + restos).toInt() == 0) continue;
        // The DELETE stands to the left of the or: on the right it would be skipped as soon as an
        // earlier step had set cambios.
        cambios = !almacen::EsFallo(almacen::Ejecutar(QStringLiteral("DELETE") + restos)) || cambios;
    }
    // Table11 is reread only if something was added or deleted, which spares a query on an
    // ordinary scroll.
    if (cambios && Table11->Active()) TModuloDatos::RefrescarTabla(Table11);
}
