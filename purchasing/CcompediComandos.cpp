// TfCCOMPEDI: the commands that act on the whole order or on all its lines: duplicating the
// order under a new number and date, the delivery date and the destination of every line,
// the Word document attached to the order, its DeCA document, its inspection reports, its
// sending to the document platform, the received quantities of a line, and the pop-up items
// of the lines grid that run them.
//
// Invariants: a duplication and the statements that make the copy a new order ("Pendiente",
// dated the day given, without offer links) are one unit of work, so that no copy is left
// still linked to the source's offer lines; series codes reach SQL only as integers, and the
// destination only quoted.
#include "purchasing/Ccompedi.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/MenuItem.h"
#include "production/CALILINS.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "sales/FACTFDCA.h"
#include "warehouse/AlmamoduSQL.h"

namespace {

const QString kComandosSi = QStringLiteral("SI");

// Only the exact text "SI" counts as consent. The answer "NO", an empty text or anything else
// makes the calling command return without acting.
bool ComandosConfirmado(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == kComandosSi;
}

// Runs one statement against "Database" and returns its result as text. The duplication passes
// that text to EsTextoError to decide whether its unit of work may be confirmed.
QString ComandosSql(const QString &Sentencia, const QString &Opciones = QString())
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones);
}

} // namespace

// Needs PopupMenuRejilla to hold at least one item already, because each insertion index is the
// item count minus one.
void TfCCOMPEDI::CrearComandos()
{
    const auto item = [this](const char *nombre, const char *titulo, std::function<void(QObject *)> accion) {
        auto *m = new TMenuItem(this);
        m->setObjectName(QString::fromLatin1(nombre));
        // The titles carry accented letters and are read as UTF-8; the object names are plain
        // ASCII, so Latin-1 is enough for them.
        m->SetCaption(QString::fromUtf8(titulo));
        m->OnClick = std::move(accion);
        // Inserts just before the menu's last item, which therefore stays last while the new ones
        // keep their creation order. With A, B, C the first goes to index 2 (A, B, X, C) and the
        // next to index 3 (A, B, X, Y, C).
        PopupMenuRejilla->Items()->Insert(PopupMenuRejilla->Items()->Count() - 1, m);
        return m;
    };
    VerDetalleCantidadRecibida1 = item("VerDetalleCantidadRecibida1", "Ver &Detalle de Cantidad Recibida",
                                       [this](QObject *s) { VerDetalleCantidadRecibida1Click(s); });
    // Both segregation items share SegregarLinea; the flag chooses between a new order (true) and
    // an existing one (false).
    SegregarPedidoNuevo1 = item("SegregarPedidoNuevo1", "Segregar la línea actual en un Pedido Nuevo",
                                [this](QObject *) { SegregarLinea(true); });
    SegregarPedidoExistente1 = item("SegregarPedidoExistente1", "Segregar la línea actual en un Pedido ya Existente",
                                    [this](QObject *) { SegregarLinea(false); });
    CambiarFechaEntrega1 = item("CambiarFechaEntrega1", "&Cambiar la Fecha de Entrega a Todas las Líneas",
                                [this](QObject *s) { CambiarFechaEntrega1Click(s); });
    CambiarDestino1 = item("CambiarDestino1", "Cambiar el Destino a Todas las Líneas", [this](QObject *s) { CambiarDestino1Click(s); });
    // A separator with no action, which ends up between these commands and the item that was last
    // in the menu.
    item("N1", "-", nullptr);
    // Evaluated at each opening, so the segregation items follow the line that is current then.
    // The handler uses the two item pointers, which must be assigned before the menu can open.
    PopupMenuRejilla->OnPopup = [this](QObject *) { ActivarSegregacion(); };
}

void TfCCOMPEDI::ActivarSegregacion()
{
    // The order of the tests matters: Estado is read only once the table is known to be open and
    // to have a line. With no line, both items are disabled.
    const bool prevista = Table2->Active() && !Table2->IsEmpty() && TextoCampo(Table2, QStringLiteral("Estado")) == QLatin1String("Previsto");
    SegregarPedidoNuevo1->SetEnabled(prevista);
    SegregarPedidoExistente1->SetEnabled(prevista);
}

// Returns 0 when the header table is closed or empty. The commands take 0 as "no order" and stop,
// so it never reaches their SQL.
int TfCCOMPEDI::NumeroPedidoActual() const
{
    return Table1->Active() && !Table1->IsEmpty() ? Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger() : 0;
}

// ---- Duplicating the order ------------------------------------------------------------------------

void TfCCOMPEDI::pbDuplicarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DuplicarCabecerasLineas"));
    // The copy is made from the records in the tables, so it does not start while an edit is
    // pending or without a current order.
    if (EnEdicionAlguna() || NumeroPedidoActual() == 0) return;
    TDateTime fecha = 0;
    if (!PreguntarFechaDocumentoNuevo(QStringLiteral("Introduzca la Fecha del nuevo pedido: "), DateToStr(Date()), fecha)) return;
    // Cleared before the numbering is chosen, so that a duplication without series, or one
    // abandoned at the series question, does not keep the values of an earlier one.
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();

    int numero = 0;
    if (!NumeracionPorSeries()) {
        // Without series, the counter's number is only a proposal: the text that comes back from
        // the question is what becomes the new number.
        QString texto = QString::number(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
        PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo N.Pedido:"), texto);
        numero = ConvertirTextoEnEntero(texto.trimmed());
    } else {
        // Proposes the series of the order being copied. A blank answer abandons the duplication
        // before anything is written.
        QString serieTexto = QString::number(ModuloDatos->GetSerie(NumeroPedidoActual(), QString()));
        PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie del nuevo pedido:"), serieTexto);
        serieTexto = serieTexto.trimmed();
        if (serieTexto.isEmpty()) return;
        int serie = 0;
        QStringList fila;
        // A text that is not an integer skips the lookup and leaves fila empty, so it ends in the
        // same message as an unknown series.
        if (TryStrToInt(serieTexto, serie)) {
            numero = MDCompras ? MDCompras->NuevoNumeroPedido(serie) : -1;
            const almacen::Respuesta r =
                almacen::Ejecutar(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(serie));
            // The row's fields follow the order of the SELECT: a row "3|2|N" gives Codigo "3",
            // FormaPago "2" and ModalidadIVA "N". A failed query leaves the list empty.
            if (!almacen::EsFallo(r)) fila = r.PrimeraFila().split(u'|');
        }
        // QStringList::value returns an empty text for a missing position, so this single test
        // covers a non-integer answer, a failed query and a series without a row. The -1 covers a
        // number that could not be obtained.
        if (fila.value(0).isEmpty() || numero == -1) {
            MensajeSegunSilencio(QStringLiteral("¡No existe la Serie!"));
            return;
        }
        FormaPagoSerie = ConvertirTextoEnEntero(fila.value(1).trimmed());
        ModalidadIVASerie = fila.value(2);
    }

    // Taken before copying, because a successful duplication leaves Table1 on the copy and the
    // source's number could no longer be read from it.
    const int origen = NumeroPedidoActual();
    QString resultado;
    int copia = 0;
    {
        // The inner block closes the unit of work before the message and the refresh, so neither
        // happens while it is still open.
        genemodu::UnidadTrabajo unidad;
        resultado = ModuloDatos->DuplicarCabecerasLineas(Table1, Table2, QString::number(numero));
        // Here an empty text means success, unlike the statements below, whose result is judged by
        // EsTextoError.
        if (resultado.isEmpty()) {
            copia = NumeroPedidoActual();
            const QString fechaSQL = ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString());
            resultado = ComandosSql(QStringLiteral("UPDATE LPEDIDOC SET Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                        + QStringLiteral(",                     NumeroOferta = 0,                     LineaOferta = 0, ")
                                        + QStringLiteral("                    Fecha = ") + fechaSQL
                                        + QStringLiteral("  WHERE NumeroPedido = ") + QString::number(copia),
                                    QStringLiteral("Silenciosa"));
            // The header is updated only if the lines were. Otherwise resultado keeps the lines'
            // error, which the next test picks up.
            if (!genemodu::EsTextoError(resultado))
                resultado = ComandosSql(QStringLiteral("UPDATE PEDIDOC SET Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                            + QStringLiteral(",                   Fecha = ") + fechaSQL
                                            + QStringLiteral("  WHERE NumeroPedido = ") + QString::number(copia),
                                        QStringLiteral("Silenciosa"));
            if (genemodu::EsTextoError(resultado)) {
                // The message further down appears only if the text contains "Error", so the
                // prefix makes sure that a failed statement is reported.
                if (!resultado.startsWith(QLatin1String("Error"))) resultado.prepend(QStringLiteral("Error: "));
            } else {
                // A statement that succeeds may still return text. It is emptied because the final
                // Locate takes an empty resultado as the sign that the copy exists.
                resultado.clear();
                unidad.Confirmar();
            }
        }
    }
    if (resultado.contains(QLatin1String("Error")))
        MensajeSegunSilencio(QStringLiteral("¡No se ha podido duplicar el registro!. Motivo: ") + resultado);
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
    // The refresh closes and reopens the tables, so the position is set again: on the copy if it
    // was confirmed, otherwise back on the source order.
    Table1->Locate(QStringLiteral("NumeroPedido"), Variant(resultado.isEmpty() ? copia : origen));
}

// ---- Every line's delivery date and destination ---------------------------------------------------

void TfCCOMPEDI::CambiarFechaEntrega1Click(QObject *)
{
    // The UPDATE goes straight to the database, past Table2, so it waits until no line is being
    // edited or inserted.
    if (Table2->State() != TDataSetState::dsBrowse || NumeroPedidoActual() == 0) return;
    if (!ComandosConfirmado(QStringLiteral("¿Está seguro de querer cambiar la Fecha de Entrega a todas las líneas del pedido actual?")))
        return;
    const TField *actual = Table2->FieldByName(QStringLiteral("FechaEntrega"));
    // Proposes the current line's date; a null or zero date is shown as blank rather than as a
    // day.
    QString respuesta = actual->IsNull() || actual->AsDateTime() == 0 ? QString() : DateToStr(actual->AsDateTime());
    PreguntaSegunSilencio(QStringLiteral("Introduzca la nueva Fecha de Entrega: "), respuesta);
    respuesta = respuesta.trimmed();
    TDateTime fecha = 0;
    // A blank answer is not a cancellation: fecha stays 0 and the UPDATE still runs for all the
    // lines. A text that fails ValidarFecha does stop the command, before StrToDate has to convert
    // it.
    if (!respuesta.isEmpty()) {
        if (!ValidarFecha(respuesta, QStringLiteral("Fecha Entrega"))) return;
        fecha = StrToDate(respuesta);
    }
    ComandosSql(QStringLiteral("UPDATE LPEDIDOC SET FechaEntrega = ") + ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString())
                + QStringLiteral("  WHERE NumeroPedido = ") + QString::number(NumeroPedidoActual()));
    // The grid still holds the old values after the direct UPDATE; the refresh brings in the new
    // ones.
    TModuloDatos::RefrescarTabla(Table2);
}

void TfCCOMPEDI::CambiarDestino1Click(QObject *)
{
    if (Table2->State() != TDataSetState::dsBrowse || NumeroPedidoActual() == 0) return;
    if (!ComandosConfirmado(QStringLiteral("¿Está seguro de querer cambiar el Destino a todas las líneas del pedido actual?"))) return;
    QString destino;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo Destino: "), destino);
    // Unlike the delivery date, a blank destination abandons the command, and so does one that
    // ValidarDestino rejects.
    if (destino.isEmpty() || !ValidarDestino(destino)) return;
    ComandosSql(QStringLiteral("UPDATE LPEDIDOC SET Destino = ") + Entrecomillar(destino) + QStringLiteral("  WHERE NumeroPedido = ")
                + QString::number(NumeroPedidoActual()));
    TModuloDatos::RefrescarTabla(Table2);
}

void TfCCOMPEDI::VerDetalleCantidadRecibida1Click(QObject *)
{
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.VerDetalleCantidadRecibida"));
    if (!Table2->Active() || Table2->IsEmpty()) return;
    MDCompras->VerDetalleCantidadRecibida(NumeroPedidoActual(), Table2->FieldByName(QStringLiteral("Linea"))->AsInteger());
}

// ---- Documents of the order -----------------------------------------------------------------------

void TfCCOMPEDI::pbWordClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CreacionRevisionDocumentoWord"));
    ModuloDatos->CreacionRevisionDocumentoWord(Table1, Table2);
}

void TfCCOMPEDI::pbBorrar_DocumentoWordClick(QObject *)
{
    if (NumeroPedidoActual() == 0) return;
    if (!ComandosConfirmado(QStringLiteral("¿Desea eliminar el documento adjunto definitivamente?"))) return;
    // The three conditions together pick out this order's Word document. The table name keeps
    // apart other documents with the same number, and IdObjeto other objects of the same order.
    // The key is compared as text, so the number is quoted.
    ComandosSql(QStringLiteral("DELETE FROM BLOBTAB   WHERE NombreTabla = ") + Entrecomillar(TModuloDatos::NombreTablaOriginal(Table1->TableName()))
                + QStringLiteral("  AND ClaveTabla = ") + Entrecomillar(QString::number(NumeroPedidoActual()))
                + QStringLiteral("  AND IdObjeto = ") + Entrecomillar(QStringLiteral("DocumentoWord")));
}

void TfCCOMPEDI::pb_DeCAClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const int pedido = NumeroPedidoActual();
    if (pedido == 0 || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de documentos DeCA")))
        return;
    // One DeCA line that refers to this purchase order is enough to regard the document as
    // existing; an empty result means there is none.
    const QString deca = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroDocumento   FROM LDECA   WHERE TipoDocumentoAux = ")
                                              + Entrecomillar(QStringLiteral("Compras")) + QStringLiteral("    AND NumeroDocumentoAux = ")
                                              + QString::number(pedido));
    // The question is asked only when a DeCA would have to be created; an existing one is opened
    // directly.
    if (deca.isEmpty()
        && !ComandosConfirmado(QStringLiteral("El documento DeCA aún no existe para este pedido. ¿Desea generarlo ahora?")))
        return;
    // The cast gives null both when no form comes back and when it is of another class, and either
    // case raises the exception.
    auto *form = qobject_cast<TfFACTFDCA *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTFDCA"), QStringLiteral("fFACTFDCA")));
    if (!form) throw ENoDisponible(QStringLiteral("TfFACTFDCA"));
    form->pbImportar_DocumentoAux->setVisible(false);
    if (!deca.isEmpty()) {
        // An existing DeCA is only located by its number; the order is added only on the other
        // branch, so opening it again does not add it twice.
        if (form->Table1->Active()) form->Table1->FindKey({Variant(deca.toInt())});
    } else {
        form->AgregarDocumentoAux(pedido, QStringLiteral("NuevoDeCA,Compras"));
    }
    // The button shows whether a DeCA now holds the order.
    MostrarBotonDeCA();
}

void TfCCOMPEDI::pbImprimir2_InformesInspeccionClick(QObject *)
{
    // The order travels as a prefixed key: order 1250 is passed as "PP:1250".
    if (NumeroPedidoActual() == 0) return;
    // The reports of every line of the order.
    TfCALILINS::ListarInformesDocumento(QStringLiteral("PP:") + QString::number(NumeroPedidoActual()), QStringLiteral("Recepcion"));
}

void TfCCOMPEDI::pbEnviar_TESKANETClick(QObject *)
{
    if (NumeroPedidoActual() == 0) return;
    if (!ComandosConfirmado(QStringLiteral("¿Está seguro de enviar el pedido actual a la plataforma TESKA NET?"))) return;
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.EnviarDocumentoTeskaNet"));
    MDOdette->EnviarDocumentoConProgreso(QStringLiteral("Envío de Documentos a Plataforma TESKA NET"), QStringLiteral("Pedido"),
                                         NumeroPedidoActual());
}
