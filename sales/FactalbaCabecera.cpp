// TfFACTALBA: the header's checks (date, customer, country, freight, the corrected invoices,
// the question on recalculating the lines), the customer's data copied into the header with its
// shipping address, the bank details and the look-ups, and the lock of a note whose shipment is
// booked with a carrier.
#include "sales/Factalba.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/CuentaBancaria.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "sales/ClienteCabeceraVenta.h"
#include "sales/RejillaLineasVenta.h"
#include "warehouse/AlmamoduSQL.h"

#include <QStringList>

namespace {

// Writes text into a field of any type through the shared sales helper. The values handed to it
// here are text already, read from queries or from other fields, so the callers need no conversion
// per field type.
void Asignar(TField *campo, const QString &valor)
{
    ventas::AsignarTextoCampo(campo, valor);
}

// The header fields a booked shipment locks, with the warning that cancels their change.
struct TCampoBloqueado
{
    // Both are narrow strings in the source file's encoding. The field name is plain ASCII and is
    // compared case-sensitively, so it must match the name passed to CampoEnvioCambiado letter for
    // letter. The message holds accents and is decoded as UTF-8.
    const char *campo, *mensaje;
};
// One table serves both CampoEnvioCambiado, which enforces the lock, and CamposEnvio, which lists
// the locked fields. A row added here therefore reaches both.
const TCampoBloqueado kCamposEnvio[] = {
    {"CodigoTransporte", "¡ No se puede modificar el transportista. Este albarán tiene asociado una etiqueta de expedición, tiene que "
                         "eliminarla para poder continuar !"},
    {"NumeroBultos", "¡ No se pueden modificar los bultos. Este albarán tiene asociado una etiqueta de expedición, tiene que eliminarla "
                     "para poder continuar !"},
    {"PesoBruto", "¡ No se puede modificar el peso bruto. Este albarán tiene asociado una etiqueta de expedición, tiene que eliminarla "
                  "para poder continuar !"},
    {"TipoPortes", "¡ No se puede modificar el tipo de portes. Este albarán tiene asociado una etiqueta de expedición, tiene que "
                   "eliminarla para poder continuar !"}};

} // namespace

// Chooses the validation by which table is being edited. The header goes first: while Table1 is in
// edition the line checks are not reached, even if Table2 is in edition too. With nothing in
// edition, or with the focus on the cancel button, it answers true, so bad data cannot keep the
// user from cancelling.
bool TfFACTALBA::ValidacionDatosOK(QObject *Sender)
{
    if (!(EnEdicion(Table1) || EnEdicion(Table2)) || pbCancelar->hasFocus()) return true;
    if (EnEdicion(Table1)) return ValidacionCabeceraOK(Sender);
    return ValidacionLineaOK(Sender);
}

// Runs the header checks in order and stops at the first that fails. A null Sender means the whole
// header. With a control as Sender, the checks tied to other controls or to the full pass are
// skipped, but the country check and the recalculation question still run.
bool TfFACTALBA::ValidacionCabeceraOK(QObject *Sender)
{
    const bool completa = Sender == nullptr;
    // 1. The date.
    if (completa || Sender == EditFecha) {
        const TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
        // An empty date passes. Otherwise 31/12/1989 is refused and 01/01/1990 is accepted.
        if (!fecha->IsNull() && fecha->AsDateTime() < EncodeDate(1990, 1, 1)) {
            MensajeSegunSilencio(QStringLiteral("¡La Fecha no es válida!"));
            return false;
        }
    }
    // The bank entity and branch, then the account's check digits (a warning, given on every
    // validation of the header).
    if ((completa || Sender == EditCodigoSucursal)
        && !EntidadSucursalBancariaOK(TextoCampo(Table1, QStringLiteral("CodigoEntidad")), TextoCampo(Table1, QStringLiteral("CodigoSucursal"))))
        return false;
    const auto avisarCuenta = [this] {
        AvisarCuentaBancaria(TextoCampo(Table1, QStringLiteral("CodigoEntidad")), TextoCampo(Table1, QStringLiteral("CodigoSucursal")),
                             TextoCampo(Table1, QStringLiteral("DigitosControl")), TextoCampo(Table1, QStringLiteral("NumeroCuenta")));
    };
    if (completa || Sender == EditNumeroCuenta) avisarCuenta();
    avisarCuenta();
    // 2. The corrected invoices: checked by the accounting module.
    if (completa) {
        TField *lista = Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"));
        // Spaces are removed anywhere in the list, not just at its ends: "A1, A2" becomes "A1,A2".
        // A list made only of spaces counts as empty.
        const QString sinBlancos = lista->AsString().remove(u' ');
        if (sinBlancos.isEmpty()) {
            // Without corrected invoices the two fields that classify the correction must not keep
            // a value. They are cleared only when filled, so an untouched header gets no needless
            // change.
            for (const char *c : {"TipoFacturaRectificativa", "ClaveTipoFactura"})
                if (!TextoCampo(Table1, QString::fromLatin1(c)).isEmpty()) Table1->FieldByName(QString::fromLatin1(c))->Clear();
        } else {
            // The compacted list is written back, so the field holds the same text that the
            // accounting module checks. It is written only if it differs.
            if (lista->AsString() != sinBlancos) lista->SetAsString(sinBlancos);
            const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
            const QString origen =
                almacen::PrimerValor(QStringLiteral("SELECT Origen FROM CLIENTE WHERE Codigo = ") + QString::number(cliente)).trimmed();
            try {
                // Thrown inside the try on purpose: a missing module ends in the same message and
                // refusal as a check that the module itself reports as unavailable. A note without
                // corrected invoices never gets here and needs no accounting module.
                if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.ValidarNumeroFacturaRectificada"));
                if (!MDContabilidad->ValidarNumeroFacturaRectificada(QStringLiteral("FACTURA"), sinBlancos, origen,
                                                                     Table1->FieldByName(QStringLiteral("TotalAlbaran"))->AsFloat(), 0,
                                                                     QString::number(cliente)))
                    return false;
            } catch (const ENoDisponible &e) {
                MensajeSegunSilencio(e.Message());
                return false;
            }
        }
    }
    // 3. The customer of a new note.
    if (completa && Table1->State() == TDataSetState::dsInsert && EnteroCampo(Table1, QStringLiteral("CodigoCliente")) == 0) {
        MensajeSegunSilencio(QStringLiteral("¡Debe asignar el Código del Cliente!"));
        EditCodigoCliente->setFocus();
        return false;
    }
    // 4. The country.
    const QString pais = TextoCampo(Table1, QStringLiteral("CodigoPais")).trimmed();
    // A blank country is accepted; only a code that is filled in must exist in PAIS. This check
    // does not depend on Sender, so leaving any validated control can stop here.
    if (!pais.isEmpty()
        && almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM PAIS WHERE Codigo = ") + almacen::Literal(pais)).trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el Código de País!"));
        return false;
    }
    // 5. Freight charged needs its type.
    if (completa && TextoCampo(Table1, QStringLiteral("TipoPortes")).trimmed().isEmpty()
        && Table1->FieldByName(QStringLiteral("ImportePortes"))->AsFloat() != 0) {
        MensajeSegunSilencio(QStringLiteral("¡Debe rellenar el Tipo de Portes cuando el Importe de Portes es distinto de cero!"));
        return false;
    }
    // 6. A change that concerns the lines asks whether they are recalculated.
    if (Table1->State() == TDataSetState::dsEdit && ModuloDatos
        && ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("Fecha;Hora;CodigoCliente;Cambio;CodigoAlmacenEntrada"),
                                             DatosAnteriores)) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("El cambio que ha realizado afecta a las líneas del albarán. ¿Desea que se recalculen los "
                                                 "datos asociados a las líneas?"),
                                  QStringLiteral("NO"), respuesta);
        // Anything other than "SI", an empty answer included, is stored as "NO". The answer does
        // not affect the result: declining the recalculation still lets the header pass.
        ForzadoRecalculoLineasAlbaran = respuesta == QLatin1String("SI") ? QStringLiteral("SI") : QStringLiteral("NO");
    }
    return true;
}

// Refills the header from the customer just typed. The order matters: general customer data first,
// then this note's own fields, then the shipping address, which overwrites some of them, and
// finally tax number, freight and conditions. Running it again replaces values that were edited by
// hand.
void TfFACTALBA::EditCodigoClienteExit(QObject *)
{
    if (!EnEdicion(Table1)) return;
    // The code reaches the statements only as a whole number: any other text reads as 0.
    bool esNumero = false;
    int codigo = EditCodigoCliente->text().trimmed().toInt(&esNumero);
    if (!esNumero) codigo = 0;
    const QStringList fila = ventas::LeerClienteCabecera(codigo, true, QStringLiteral("CIF"));
    // An empty row means that the customer does not exist. The focus returns to the code unless
    // the user is on the way to the cancel button, and the header has not been touched yet.
    if (fila.isEmpty()) {
        if (pbCancelar->hasFocus()) return;
        MensajeSegunSilencio(QStringLiteral("¡ No existe el cliente !"));
        EditCodigoCliente->setFocus();
        return;
    }
    ventas::AplicarClienteCabecera(Table1, codigo, fila, QStringLiteral("Aviso de Albarán:"), FormaPagoSerie);
    // What a delivery note takes besides a sales document's usual defaults.
    const QStringList propios =
        almacen::Lineas(almacen::Ejecutar(QStringLiteral("SELECT CodigoAgrupacion, PorcentajeRetencionIRPF, CodigoEntidad, CodigoSucursal, "
                                                         "DigitosControl, NumeroCuenta, CodigoIBAN, CodigoSWIFT, CodigoPais, "
                                                         "CodigoAlmacenConsignacion FROM CLIENTE WHERE Codigo = ")
                                              + QString::number(codigo),
                                          QStringLiteral("Silenciosa"))
                            .texto)
            .value(0)
            .split(u'|');
    // The positions follow the SELECT above: 0 is CodigoAgrupacion, 1 to 8 are the fields in
    // copiados, and 9 is the consignment warehouse. Adding a column in the middle shifts all later
    // ones. A missing position reads as empty text.
    Asignar(Table1->FieldByName(QStringLiteral("CodigoAgrupacion")), propios.value(0).trimmed());
    Table1->FieldByName(QStringLiteral("DtoEspecial"))->SetAsFloat(0);
    const char *copiados[] = {"PorcentajeRetencionIRPF", "CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta",
                              "CodigoIBAN", "CodigoSWIFT", "CodigoPais"};
    // The index is offset by one because position 0 is already used: i = 0 takes position 1, the
    // withholding percentage, and i = 7 takes position 8, the country.
    for (int i = 0; i < 8; ++i) Asignar(Table1->FieldByName(QString::fromLatin1(copiados[i])), propios.value(1 + i).trimmed());
    // A correction list belongs to the former customer's invoices. Once it is empty, the next full
    // validation also clears the fields that classify the correction.
    Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->Clear();

    // The shipping address numbered 1 is the customer's usual one.
    const QString minima = ventas::DireccionEnvioMinima(codigo);
    // The filter is built from CodigoCliente in the header, not from the local codigo, so it has
    // to be renewed after the customer is applied and before the address is looked up.
    AbrirDireccionesEnvio();
    Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->Clear();
    bool esUno = false;
    // The conversion runs before esUno is read, so the flag is already set. "1" passes; "2", empty
    // text or letters leave the note without a shipping address code.
    if (minima.toInt(&esUno) == 1 && esUno) {
        Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->SetAsString(minima);
        // Replaces the CodigoPais copied from the customer above with that of the address, so this
        // call must stay after that copy.
        AsignarDireccionEnvio();
    }
    // Positions 15 and 16 depend on the column order that LeerClienteCabecera returns. If that
    // order changes, these two reads must change with it.
    Asignar(Table1->FieldByName(QStringLiteral("CIF")), fila.value(15).trimmed());
    const QString portesCliente = fila.value(16).trimmed();
    // The customer's own freight type wins; the general parameter only fills in when it is blank.
    // The result is kept in the TipoPortes member as well as in the field.
    TipoPortes = portesCliente.isEmpty() ? almacen::ParametroGeneral("TipoPortesVenta").trimmed() : portesCliente;
    Asignar(Table1->FieldByName(QStringLiteral("TipoPortes")), TipoPortes);
    ventas::AplicarCondicionesCliente(Table1, codigo, fila, ModalidadIVASerie, true);
    const QString consignacion = propios.value(9).trimmed();
    // A customer without a consignment warehouse leaves the entry warehouse as it was.
    if (!consignacion.isEmpty()) Asignar(Table1->FieldByName(QStringLiteral("CodigoAlmacenEntrada")), consignacion);
    if (Table1->State() == TDataSetState::dsInsert) EditSuPedido->setFocus();
    else pbConforme->setFocus();
}

// Limits Direccion to the shipping addresses of the header's customer. With the header closed or
// empty it filters on customer 0. Errors are swallowed, which is why AsignarDireccionEnvio checks
// for itself that the table is open.
void TfFACTALBA::AbrirDireccionesEnvio()
{
    const int cliente = Table1->Active() && !TModuloDatos::EsTablaVacia(Table1) ? EnteroCampo(Table1, QStringLiteral("CodigoCliente")) : 0;
    try {
        // The old filter is switched off before its text is replaced, and the table is opened
        // last, so that it opens with the new filter already on.
        Direccion->SetFiltered(false);
        Direccion->SetFilter(QStringLiteral("CodigoCliente = ") + QString::number(cliente) + QStringLiteral(" AND Tipo = ")
                             + almacen::Literal(QStringLiteral("Envio")));
        Direccion->SetFiltered(true);
        if (!Direccion->Active()) Direccion->Open();
    } catch (const std::exception &) {
    }
}

void TfFACTALBA::AsignarDireccionEnvio()
{
    const QString codigo = TextoCampo(Table1, QStringLiteral("CodigoDireccionEnvio")).trimmed();
    // Leaves before the header is put into edition, so a note without an address code or without
    // addresses is not locked for nothing.
    if (codigo.isEmpty() || !Direccion->Active() || TModuloDatos::EsTablaVacia(Direccion)) return;
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡El registro esta siendo utilizado por otro usuario!"));
            return;
        }
    }
    // The search covers only the rows left by AbrirDireccionesEnvio. If the code is not among
    // them, the header keeps its present address, though it may already be in edition.
    if (!Direccion->Locate(QStringLiteral("CodigoDireccion"), Variant(codigo))) return;
    for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CodigoPais"})
        Asignar(Table1->FieldByName(QString::fromLatin1(c)), TextoCampo(Direccion, QString::fromLatin1(c)));
}

void TfFACTALBA::CampoEnvioCambiado(const QString &Campo)
{
    // A note booked with a carrier keeps what its labels say until they are removed.
    if (Table1->State() != TDataSetState::dsEdit || TextoCampo(Table1, QStringLiteral("IdEnvio")).trimmed().isEmpty()) return;
    for (const TCampoBloqueado &c : kCamposEnvio) {
        if (Campo != QLatin1String(c.campo)) continue;
        // Cancel drops the whole pending edition of the header, not just the locked field, so
        // other unsaved changes are lost too. It runs before the message is shown.
        Table1->Cancel();
        MensajeSegunSilencio(QString::fromUtf8(c.mensaje));
        return;
    }
}

// Gives the locked names in table order, from CodigoTransporte to TipoPortes, so that callers need
// no list of their own.
QStringList TfFACTALBA::CamposEnvio()
{
    QStringList campos;
    for (const TCampoBloqueado &c : kCamposEnvio) campos << QString::fromLatin1(c.campo);
    return campos;
}

void TfFACTALBA::EditBancoExit(QObject *Sender)
{
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return;
    // Passing Sender limits the check to what concerns that control, and a failure returns the
    // focus to the same control.
    if (!ValidacionDatosOK(Sender))
        if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

void TfFACTALBA::EditPlazoEntregaExit(QObject *Sender)
{
    if (!EnEdicion(Table1) || pbCancelar->hasFocus()) return;
    if (!ValidacionDatosOK(Sender)) {
        EditPlazoEntrega->setFocus();
        return;
    }
    // In a new note this exit leads on to the lines grid; in an existing one the focus goes where
    // the user sent it.
    if (Table1->State() == TDataSetState::dsInsert) DBGrid1->setFocus();
}

void TfFACTALBA::EditDatosEDIDblClick(QObject *)
{
    // Checked before Edit, so a missing module does not leave the header in edition.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EditarRegistroINI"));
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    // The template gives the three keys on offer, one per line; the field's present text goes
    // along as the values to edit, and the returned text replaces it whole.
    const QString plantilla = QStringLiteral("Matricula=\r\nFechaLlegada=\r\nHoraLlegada=");
    TField *datos = Table1->FieldByName(QStringLiteral("DatosEDI"));
    datos->SetAsString(ModuloDatos->EditarRegistroINI(plantilla, datos->AsString(), QStringLiteral("Datos EDI"), QStringLiteral("Campo;Valor"),
                                                      QString(), QString()));
}

// Puts the header into edition first, whichever control asked, and gives up silently if that
// fails. A search that returns nothing leaves the fields as they were.
void TfFACTALBA::BuscarDatosDBEdit(QObject *Sender)
{
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    // Gives the trimmed element i of a search result, or empty text if the result is not an array
    // or is too short, so an abandoned search needs no special case.
    const auto primero = [](const Variant &v, int i) { return v.isArray() && v.count() > i ? v[i].toString().trimmed() : QString(); };
    if (Sender == EditCodigoCliente) {
        const QString codigo = primero(BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString()), 0);
        // Only the code is written here; the rest of the customer's data is filled in by
        // EditCodigoClienteExit.
        if (!codigo.isEmpty()) Asignar(Table1->FieldByName(QStringLiteral("CodigoCliente")), codigo);
    } else if (Sender == EditCodigoPais) {
        const QString codigo = primero(BuscarRegistro(QStringLiteral("PAIS"), 0, QString()), 0);
        if (!codigo.isEmpty()) Asignar(Table1->FieldByName(QStringLiteral("CodigoPais")), codigo);
    } else if (Sender == EditCodigoEntidad || Sender == EditCodigoSucursal) {
        const Variant elegido = BuscarRegistro(QStringLiteral("ENTIDAD"), 0, QString());
        if (primero(elegido, 0).isEmpty()) return;
        // Entity and branch come from the same row and are written together, whichever of the two
        // controls asked, so that the pair stays consistent.
        Asignar(Table1->FieldByName(QStringLiteral("CodigoEntidad")), primero(elegido, 0));
        Asignar(Table1->FieldByName(QStringLiteral("CodigoSucursal")), primero(elegido, 1));
    }
    // IBAN and SWIFT: only the edit state.
}

// ---- The currency ------------------------------------------------------------------------------

void TfFACTALBA::EditCodigoMonedaClick(QObject *)
{
    if (!EnEdicion(Table1)) return;
    const int moneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
    const QString fila = almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM MONEDA WHERE Codigo = ") + QString::number(moneda));
    // An unknown currency leaves the exchange rate untouched instead of overwriting it with the
    // result of an empty query.
    if (fila.trimmed().isEmpty()) return;
    Table1->FieldByName(QStringLiteral("Cambio"))
        ->SetAsFloat(almacen::PrimerNumero(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") + QString::number(moneda)));
    // An existing note is saved at once with its new rate; a note being inserted stays pending.
    if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
}

void TfFACTALBA::TitulosMoneda()
{
    if (!DBGrid1) return;
    // With the header closed, or without a currency, the code is 0: the query is skipped and the
    // grid titles receive an empty abbreviation.
    const int moneda = Table1->Active() ? EnteroCampo(Table1, QStringLiteral("CodigoMoneda")) : 0;
    const QString abreviatura =
        moneda != 0 ? almacen::PrimerValor(QStringLiteral("SELECT Abreviatura FROM MONEDA WHERE Codigo = ") + QString::number(moneda)).trimmed()
                    : QString();
    ventas::TitulosMonedaRejilla(DBGrid1, abreviatura);
}
