// TfALMAMOVI: the searches of the boxes, the movement's document and the grid on/off.
#include "warehouse/Almamovi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include <QMdiSubWindow>

#include <algorithm>

// Handles the search from a box, the printing of the current movement and the hiding of the grid.
// A search picks its table by the box and by the movement's type, then writes the chosen code into
// the record being edited, without saving it. Lot numbers take a path of their own, with a list
// from the warehouse module. Printing and hiding the grid work on the same Table1 but do not
// change the movement.
void TfALMAMOVI::BuscarDatosDBEdit(QObject *Sender)
{
    // Without a sender, the box that has the focus is the one searched for.
    QObject *caja = Sender ? Sender : focusWidget();
    // The record must be in editing before a value can be written; one already being edited or
    // inserted is left as it is. If editing is refused, the search ends quietly. Cancelling a
    // search later does not undo the editing state.
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    const QString tipo = Table1->FieldByName(QStringLiteral("TipoMovimiento"))->AsString();
    QString tabla, campo;
    if (caja == EditCodigoArticulo) {
        tabla = QStringLiteral("ARTICULO");
        campo = QStringLiteral("CodigoArticulo");
    } else if (caja == EditCodigoCuenta) {
        // The account is a customer or a supplier according to the movement type. For other types
        // no table is set, and the search ends below without opening anything.
        if (EsTipoMovimientoVentaFabricacion(tipo))
            tabla = QStringLiteral("CLIENTE");
        else if (EsTipoMovimientoProveedor(tipo))
            tabla = QStringLiteral("PROVEEDR");
        campo = QStringLiteral("CodigoCuenta");
    } else if (caja == EditCodigoAlmacen) {
        tabla = QStringLiteral("NALMACEN");
        campo = QStringLiteral("CodigoAlmacen");
    } else if (caja == EditUbicacion) {
        tabla = QStringLiteral("UBICCION");
        campo = QStringLiteral("Ubicacion");
    } else if (caja == EditNumeroLote && EsTipoMovimientoSalida(tipo)) {
        // Only exits offer the lots of the article in its warehouse. For other types the lot box
        // has no search.
        if (!MDAlmacen || !fGENEINIC) throw ENoDisponible(QStringLiteral("ListaNumerosLote"));
        QString lista = MDAlmacen->ListaNumerosLote(Table1->FieldByName(QStringLiteral("CodigoAlmacen"))->AsString(),
                                                    Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(),
                                                    QString(), 0, QString());
        // The list arrives with semicolons between its columns, while the chosen row is read below
        // with bars.
        lista.replace(u';', u'|');
        const QString elegida = fGENEINIC->MantenimientoLista(
            QStringLiteral("Titulo=Selección de Numeros de Lote") + kCRLF + QStringLiteral("NumeroCampos=3") + kCRLF
                + QStringLiteral("DefinicionCampos=NumeroLote,ftString,20;Cantidad,ftFloat,0;FechaCaducidad,ftDateTime,0")
                + kCRLF + QStringLiteral("Modo=Consulta") + kCRLF,
            lista);
        // Nothing was chosen: lot and quantity stay as they were.
        if (elegida.isEmpty()) return;
        // The lot is written before the quantity, so it is kept even when the quantity cannot be
        // converted.
        Table1->FieldByName(QStringLiteral("NumeroLote"))->SetAsString(ObtenerElemento(0, elegida, QStringLiteral("|")));
        try {
            Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsString(ObtenerElemento(1, elegida, QStringLiteral("|")));
        } catch (const std::exception &) {
            // A quantity that does not convert leaves the one there was.
        }
        return;
    }
    if (tabla.isEmpty()) return;
    const Variant elegido = BuscarRegistro(tabla, 0, QString());
    // No choice comes back as something other than a filled array, and the field keeps its value.
    if (!elegido.isArray() || elegido.count() == 0) return;
    Table1->FieldByName(campo)->SetAsString(elegido[0].toString());
}

void TfALMAMOVI::pbImprimirClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    // With the table closed or empty there is no movement to print.
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    // The permission goes by this exact programme title; without it the listing is not opened.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Documento de Movimientos de Almacén")))
        return;
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("Numero"))->AsInteger());
    // The listing is opened by its class and given the current movement as its whole range.
    QWidget *listado = ModuloDatos->LlamarPrograma(QStringLiteral("TfALMALDMO"), QStringLiteral("fALMALDMO"), QStringLiteral("Create"));
    if (!listado) throw ENoDisponible(QStringLiteral("TfALMALDMO"));
    // The boxes are found by object name and filled through their "text" property, so this code
    // needs no declaration of the listing's class. For movement 15 the range is 15 to 15. A
    // listing that lacks either box raises an error.
    for (const char *caja : {"DesdeMovimiento", "HastaMovimiento"}) {
        QObject *edit = listado->findChild<QObject *>(QString::fromLatin1(caja));
        if (!edit) throw ENoDisponible(QStringLiteral("TfALMALDMO.") + QString::fromLatin1(caja));
        edit->setProperty("text", numero);
    }
}

void TfALMAMOVI::pbRejillaClick(QObject *)
{
    // Down: the grid goes and the form shrinks by its height; up: it comes back, read again.
    const bool oculta = pbRejilla->isChecked();
    // Inside an MDI area the frame window must be resized; elsewhere the form is its own window.
    QWidget *ventana = SubWindow() ? static_cast<QWidget *>(SubWindow()) : static_cast<QWidget *>(this);
    if (oculta) {
        // isHidden tells whether the panel itself was hidden, even while the form is not on
        // screen. Without this test a second call would store the reduced height as the one to
        // restore.
        if (PanelRejilla->isHidden()) return;
        // Both heights are taken before the panel is hidden. A window of 700 with a panel of 250
        // shrinks to 450, and showing the grid brings back 700.
        m_alturaRejilla = ventana->height();
        const int panel = PanelRejilla->height();
        PanelRejilla->hide();
        // Without a data source the hidden grid no longer follows the movements of the table.
        DBGrid1->SetDataSource(nullptr);
        ventana->resize(ventana->width(), std::max(0, m_alturaRejilla - panel));
    } else {
        if (!PanelRejilla->isHidden()) return;
        PanelRejilla->show();
        if (m_alturaRejilla > 0) ventana->resize(ventana->width(), m_alturaRejilla);
        // The table is read again before the grid is linked, so that the grid returns with current
        // rows.
        TModuloDatos::RefrescarTabla(Table1);
        DBGrid1->SetDataSource(DataSource1);
        // A height of 0 means that none is stored, and the resize above is then skipped.
        m_alturaRejilla = 0;
    }
}
