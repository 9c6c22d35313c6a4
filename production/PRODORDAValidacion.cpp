// TfPRODORDA: the checks of the dialog, for one box (Sender), for an import of a customer-order
// line (pbImportar_Pedido) or for the whole launch (null), with the boxes they fill.
#include "production/PRODORDA.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Checks the dialog's boxes in a fixed sequence that stops at the first failure, with
// ValidacionDatosOK as the way in. Most checks compare Sender with their own box, the import
// button or null, and return true when the call does not concern them. For a box or an import they
// also fill related boxes: a reserved number loads its order, and an article brings its route and,
// outside an import, its version and customer. A null Sender means the launch, which adds the
// checks of quantity, availability, order lines and discontinued routes. Several questions let the
// user go on despite a warning.
const QString kAvisoLanzamiento = QStringLiteral("Aviso de Lanzamiento de OF:");

// Gives the query positioned on its first row, or null both when the query could not be run and
// when it found nothing, so callers need a single test.
std::unique_ptr<TKRMQuery> FilaDialogo(const QString &Sentencia)
{
    auto q = produccion::Consulta(Sentencia, QStringLiteral("Open,Silencio"));
    if (!q || q->Eof()) return nullptr;
    return q;
}

void MostrarAvisoLanzamiento(const QString &Texto)
{
    // A "·" in the stored text marks a line break, so "Frágil·No apilar" is shown on two lines.
    // The replacement works on a copy because replace changes the string in place.
    if (ModuloDatos && !Texto.isEmpty()) ModuloDatos->MostrarAviso(kAvisoLanzamiento, QString(Texto).replace(QStringLiteral("·"), kCRLF));
}

} // namespace

// The && chain fixes the order, and later checks see what earlier ones wrote: after
// ValidarNumeroOrden loads a reservation, ValidarCliente looks up the customer it has just put in
// the box.
bool TfPRODORDA::ValidacionDatosOK(QObject *Sender)
{
    // A user on the way to the exit button is not held back by a box check; the launch, with null,
    // is still checked in full.
    if (focusWidget() == pbSalir && Sender != nullptr) return true;
    bool correcto = ValidarNumeroOrden(Sender) && ValidarCantidad(Sender) && ValidarArticulo(Sender) && ValidarVersion(Sender)
        && ValidarRuta(Sender) && ValidarNumeroLote(Sender) && ValidarCliente(Sender) && ComprobarDisponibilidad(Sender);
    // The dates are checked for any Sender, so FechaEntrega follows the box whenever the earlier
    // checks pass.
    if (correcto) correcto = ValidarFechas();
    if (correcto && Sender == nullptr) correcto = ValidarLineasPedido() && ValidarDiscontinuidades();
    // Runs after the checks because ValidarArticulo may have just changed the route whose remarks
    // are read.
    if (Sender == EditCodigoArticulo || Sender == EditCodRuta) TomarObservacionesRuta();
    return correcto;
}

// Checks the three dates and keeps the delivery date in FechaEntrega for the launch. Delivery is
// the one date with an explicit empty case, stored as 0.
bool TfPRODORDA::ValidarFechas()
{
    if (!ValidarFecha(EditFecha->text(), QStringLiteral("Fecha Orden"))) return false;
    if (EditFechaEntrega->text().trimmed().isEmpty()) {
        FechaEntrega = 0;
    } else {
        if (!ValidarFecha(EditFechaEntrega->text(), QStringLiteral("Fecha Entrega"))) return false;
        FechaEntrega = StrToDate(EditFechaEntrega->text().trimmed());
    }
    return ValidarFecha(EditFechaInicioPrevista->text(), QStringLiteral("Fecha Inicio Prevista"));
}

bool TfPRODORDA::ValidarLineasPedido()
{
    for (const QString &r : EditNumeroPedido->text().split(u',')) {
        const QString referencia = r.trimmed();
        if (referencia.isEmpty()) break;
        int registro = 0;
        int linea = 0;
        if (!produccion::EnteroDe(referencia.section(u'/', 0, 0), registro) || !produccion::EnteroDe(referencia.section(u'/', 1, 1), linea))
            continue;
        const qint64 orden = qint64(produccion::NumeroDe(produccion::PrimerDato(
            QStringLiteral("SELECT NumeroOrden FROM LPEDIDO WHERE NumeroRegistro = ") + QString::number(registro)
                + QStringLiteral(" AND Linea = ") + QString::number(linea),
            QStringLiteral("Open,Silencio"))));
        if (orden != 0
            && !ConfirmadoSegunSilencio(QStringLiteral("Ya existe una OF (") + QString::number(orden) + QStringLiteral(") para el Registro de Pedido ")
                                        + referencia + QStringLiteral(". ") + QStringLiteral("¿Desea continuar en cualquier caso?")))
            return false;
    }
    return true;
}

// A discontinued route, of the article or of one of its components, does not forbid the launch but
// needs a confirmation. Without the production module the check passes.
bool TfPRODORDA::ValidarDiscontinuidades()
{
    if (!MDProduccion || !MDProduccion->ExistenDiscontinuidadesEnRuta(EditCodigoArticulo->text(), EditCodRuta->Text())) return true;
    return ConfirmadoSegunSilencio(QStringLiteral("¡La ruta indicada (o la de alguno de sus componentes) está en situación \"Discontinuada\"!")
                                   + kCRLF + QStringLiteral("¿Desea generar la orden de todas formas?"));
}

// An empty remarks box takes the route's text without asking. Text already there is replaced only
// if the route has remarks and the user agrees, so typed notes are not lost unnoticed.
void TfPRODORDA::TomarObservacionesRuta()
{
    const QString ruta = almacen::PrimerValor(QStringLiteral("SELECT Observaciones FROM RUTA WHERE CodigoArticulo = ")
                                              + almacen::Literal(EditCodigoArticulo->text()) + QStringLiteral(" AND CodigoRuta = ")
                                              + almacen::Literal(EditCodRuta->Text()));
    if (EditObservaciones->toPlainText().isEmpty()) EditObservaciones->setPlainText(ruta);
    else if (!ruta.isEmpty() && ConfirmadoSegunSilencio(QStringLiteral("¿Desea sustituir las observaciones actuales?")))
        EditObservaciones->setPlainText(ruta);
}

// Accepts a number that is not in ORDEN yet. One already launched is refused, and a reserved one
// depends on Sender: from the box or an import its data is loaded, while at launch it must be the
// reservation this dialog holds.
bool TfPRODORDA::ValidarNumeroOrden(QObject *Sender)
{
    if (Sender != EditNumeroOrden && Sender != pbImportar_Pedido && Sender != nullptr) return true;
    const QString texto = EditNumeroOrden->text().trimmed();
    int numero = 0;
    // Zero is refused along with text that is not an integer; NumeroReservaPropia uses 0 for no
    // reservation.
    if (!produccion::EnteroDe(texto, numero) || numero == 0) {
        MensajeSegunSilencio(QStringLiteral("¡ El Número de la Orden es incorrecto !"));
        return false;
    }
    auto orden = FilaDialogo(QStringLiteral("SELECT Situacion FROM ORDEN WHERE Numero = ") + QString::number(numero));
    if (!orden) return true;
    if (produccion::TextoCampo(orden.get(), "Situacion") != QLatin1String("Reservada")) {
        if (ConfirmadoSegunSilencio(QStringLiteral("¡La orden ") + texto + QStringLiteral(" ya está lanzada! ¿Desea asignar un nuevo número?"))
            && MDProduccion)
            EditNumeroOrden->setText(QString::number(MDProduccion->SiguienteNumeroOF()));
        // False even when a new number has just been written, so the user sees it and has to
        // confirm the launch again.
        return false;
    }
    MensajeSegunSilencio(QStringLiteral("¡ Esta orden estaba reservada !"));
    if (Sender != nullptr) {
        CargarReserva(numero);
        return true;
    }
    // Only the reservation whose data this dialog took over is replaced; another workstation's
    // stays, and the next free number is proposed.
    if (NumeroReservaPropia == numero) return true;
    if (MDProduccion) EditNumeroOrden->setText(QString::number(MDProduccion->SiguienteNumeroOF()));
    return false;
}

// Copies a reserved order into the boxes. Writing them from code does not trigger their exit
// checks, so the version and route stay as they were reserved instead of being derived again.
void TfPRODORDA::CargarReserva(int Numero)
{
    auto o = FilaDialogo(QStringLiteral("SELECT * FROM ORDEN WHERE Numero = ") + QString::number(Numero));
    if (!o) return;
    const auto texto = [&o](const char *c) { return produccion::TextoCampo(o.get(), c); };
    const auto fecha = [&o](const char *c) {
        const TField *f = o->FieldByName(QString::fromLatin1(c));
        // A null date leaves its box empty; for the delivery date, ValidarFechas then turns that
        // into 0.
        return f->IsNull() ? QString() : DateToStr(f->Value().toDateTime());
    };
    EditDescripcion->setText(texto("Descripcion"));
    EditTipoOrden->SetText(texto("TipoOrden"));
    EditCodigoArticulo->setText(texto("CodigoArticulo"));
    EditCodigoCliente->setText(texto("CodigoCliente"));
    EditCantidad->setText(FloatToStr(produccion::NumeroCampo(o.get(), "Cantidad")));
    EditNumeroLote->setText(texto("NumeroLote"));
    EditNumeroPedido->setText(texto("NumeroPedido"));
    EditFecha->setText(fecha("Fecha"));
    EditFechaEntrega->setText(fecha("FechaEntrega"));
    EditVersion->SetText(texto("Version"));
    EditCodRuta->SetText(texto("CodigoRuta"));
    EditObservaciones->setPlainText(texto("Observaciones"));
    // One entry per line in the form component;lot, the same one pbNumerosLoteReservadosClick
    // keeps.
    ListaNumerosLoteReservados = almacen::Lineas(texto("NumerosLoteReservados"));
    EditFechaInicioPrevista->setText(fecha("FechaInicioPrevista"));
    // Set once the data is in the boxes; this is what allows ValidarNumeroOrden to pass at launch
    // and pbConformeClick to delete the reservation.
    NumeroReservaPropia = Numero;
}

// The quantity is checked only at launch; for any other Sender the method passes.
bool TfPRODORDA::ValidarCantidad(QObject *Sender)
{
    if (Sender != nullptr) return true;
    return ValidarReal(EditCantidad->text(), QStringLiteral("dato Cantidad"));
}

// Requires the article to exist and, except at launch, fills what depends on it. The launch stops
// after the existence test, so choices the user made since then are not overwritten.
bool TfPRODORDA::ValidarArticulo(QObject *Sender)
{
    if (Sender != EditCodigoArticulo && Sender != pbImportar_Pedido && Sender != nullptr) return true;
    const QString codigo = EditCodigoArticulo->text();
    auto art = FilaDialogo(QStringLiteral("SELECT * FROM ARTICULO WHERE Codigo = ") + almacen::Literal(codigo));
    if (!art) {
        MensajeInformacionSegunSilencio(QStringLiteral("¡ No Existe el Artículo !"));
        return false;
    }
    if (Sender == nullptr) return true;
    MostrarAvisoLanzamiento(produccion::TextoCampo(art.get(), "TextoAviso"));
    // An import keeps the version of the order line. The version has to be settled before the next
    // query, which searches for the route by it.
    if (Sender != pbImportar_Pedido) EditVersion->SetText(produccion::TextoCampo(art.get(), "Version"));
    // Takes the lowest route code that is not discontinued: with 01 discontinued and 02 and 03 in
    // use, 02 is chosen. The IS NULL test is needed because in SQL a null Situacion would not
    // satisfy <>. Without a match the route box ends up empty.
    EditCodRuta->SetText(almacen::PrimerValor(QStringLiteral("SELECT CodigoRuta FROM RUTA WHERE CodigoArticulo = ")
                                              + almacen::Literal(codigo) + QStringLiteral(" AND Version = ")
                                              + almacen::Literal(EditVersion->Text())
                                              + QStringLiteral(" AND (Situacion IS NULL OR Situacion <> 'Discontinuada') ORDER BY CodigoRuta")));
    DescripcionArticulo->setText(produccion::TextoCampo(art.get(), "Descripcion"));
    if (!EsImportacionPedido) {
        EditCodigoCliente->setText(produccion::TextoCampo(art.get(), "CodigoCliente"));
        // An unknown default customer is cleared from the box and does not make the article itself
        // fail.
        if (!ValidarCliente(Sender)) EditCodigoCliente->clear();
    }
    if (produccion::TextoCampo(art.get(), "ControlNumerosSerie") == QLatin1String("SI") && MDProduccion) {
        int cantidad = 0;
        // A range of serial numbers is requested for a whole quantity, such as 5; if the text is
        // not an integer the lot box keeps its content.
        if (produccion::EnteroDe(EditCantidad->text(), cantidad))
            EditNumeroLote->setText(MDProduccion->SiguienteRangoNumerosSeriePorOF(codigo, cantidad));
    }
    return true;
}

// On leaving the version box of an open order, selects the highest route code of that version, so
// 03 out of 01 and 03. MAX over no rows gives null, read as empty: the user gets a message, the
// old route stays and the focus is not held.
bool TfPRODORDA::ValidarVersion(QObject *Sender)
{
    if (Sender != EditVersion || EditSituacion->Text() != QLatin1String("Abierta") || EditCodRuta->Text().contains(QLatin1String("Generica:")))
        return true;
    const QString ruta = almacen::PrimerValor(QStringLiteral("SELECT MAX(CodigoRuta) FROM RUTA WHERE CodigoArticulo = ")
                                              + almacen::Literal(EditCodigoArticulo->text()) + QStringLiteral(" AND Version = ")
                                              + almacen::Literal(EditVersion->Text()));
    if (ruta.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡No existe el Código de Ruta para esta Versión!"));
    else EditCodRuta->SetText(ruta);
    return true;
}

// The counterpart of ValidarVersion: a typed route sets the version it belongs to. An unknown
// route brings a message but still returns true.
bool TfPRODORDA::ValidarRuta(QObject *Sender)
{
    if (Sender != EditCodRuta || EditSituacion->Text() != QLatin1String("Abierta") || EditCodRuta->Text().contains(QLatin1String("Generica:")))
        return true;
    auto ruta = FilaDialogo(QStringLiteral("SELECT Version FROM RUTA WHERE CodigoArticulo = ") + almacen::Literal(EditCodigoArticulo->text())
                            + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(EditCodRuta->Text()));
    if (!ruta) MensajeSegunSilencio(QStringLiteral("¡No existe el Código de Ruta!"));
    else EditVersion->SetText(produccion::TextoCampo(ruta.get(), "Version"));
    return true;
}

// Never fails; it writes "Auto" for an article with serial numbers when the lot is empty. Running
// after ValidarArticulo, it leaves a range assigned there untouched.
bool TfPRODORDA::ValidarNumeroLote(QObject *Sender)
{
    if (Sender != EditNumeroLote && Sender != pbImportar_Pedido && Sender != nullptr) return true;
    if (EditNumeroLote->text().isEmpty()
        && almacen::PrimerValor(QStringLiteral("SELECT ControlNumerosSerie FROM ARTICULO WHERE Codigo = ")
                                + almacen::Literal(EditCodigoArticulo->text()))
               == QLatin1String("SI"))
        EditNumeroLote->setText(QStringLiteral("Auto"));
    return true;
}

bool TfPRODORDA::ValidarCliente(QObject *Sender)
{
    // Cleared first so that the name of a previous customer does not remain beside a new or
    // unknown code.
    NombreCliente->clear();
    const QString texto = EditCodigoCliente->text().trimmed();
    // An empty code and 0 both mean no customer; pbConformeClick writes 0 for an empty box before
    // the launch.
    if (texto.isEmpty() || texto == QLatin1String("0")) return true;
    int cliente = 0;
    // A code that is not an integer gives null without a query and gets the same message as a
    // customer that does not exist.
    auto fila = produccion::EnteroDe(texto, cliente)
        ? FilaDialogo(QStringLiteral("SELECT Nombre, TextoAviso FROM CLIENTE WHERE Codigo = ") + QString::number(cliente))
        : nullptr;
    if (!fila) {
        MensajeInformacionSegunSilencio(QStringLiteral("¡ No Existe el Cliente !"));
        return false;
    }
    if (Sender == nullptr) return true;
    MostrarAvisoLanzamiento(produccion::TextoCampo(fila.get(), "TextoAviso"));
    NombreCliente->setText(produccion::TextoCampo(fila.get(), "Nombre"));
    return true;
}

// Runs at launch and only if its check box is ticked. Missing components and lots reserved
// elsewhere lead to separate questions, and a no to either stops the launch.
bool TfPRODORDA::ComprobarDisponibilidad(QObject *Sender)
{
    if (Sender != nullptr || !ComprobacionDisponibilidadComponentes->isChecked()) return true;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.HayMaterialesDisponibles"));
    QString faltan;
    if (!MDAlmacen->HayMaterialesDisponibles(EditCodigoArticulo->text(), EditCodRuta->Text(), EditCodigoAlmacen->KeyValue().toString(),
                                             ConvertirTextoEnReal(EditCantidad->text(), QString()), faltan)
        && !ConfirmadoSegunSilencio(
            QStringLiteral("¡No hay suficientes componentes disponibles para fabricar la orden!. ¿Desea lanzar la orden igualmente?")))
        return false;
    bool reservado = false;
    for (const QString &l : ListaNumerosLoteReservados) {
        const QString componente = l.section(u';', 0, 0);
        // Takes everything after the first semicolon, so "C1;L5" gives component C1 and lot L5.
        const QString lote = l.section(u';', 1);
        if (!MDAlmacen->EsLoteReservado(componente, lote)) continue;
        reservado = true;
        MensajeSegunSilencio(QStringLiteral("¡El Artículo/Lote: ") + componente + u'/' + lote + QStringLiteral(" ya está reservado!"));
    }
    // Each reserved lot has had its own message by now; a single question then decides for all of
    // them.
    return !reservado
        || ConfirmadoSegunSilencio(QStringLiteral(
            "¡Algunos de los lotes indicados ya han sido reservados para fabricar otras ordenes!. ¿Desea lanzar la orden igualmente?"));
}
