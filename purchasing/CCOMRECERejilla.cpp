// TfCCOMRECE: the aids around the lines grid: the stock figures of the line's article on the
// page "Stocks" and in the line's calculated texts, the pick list of the article's versions,
// the copies of a line for further lot numbers, how lines and quantities are drawn, the
// extended-description editor and the post of a line when the grid is left.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// The system's colours are blue-green-red numbers.
constexpr int clRed = 0x0000FF;
constexpr int clMoneyGreen = 0xC0DCC0;

QColor ColorQt(int color)
{
    // The lowest byte is red, since the numbers run blue-green-red: 0x0000FF gives red 255, green
    // 0, blue 0, and 0xC0DCC0 gives 192, 220, 192.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The kernel's adaptation of a colour to the look; the colour itself without a kernel.
int ColorAdaptado(int color, bool Sistema)
{
    int adaptado = color;
    try {
        // When the kernel reports these as not available, the catch keeps the colour as given and
        // the cell is still drawn.
        if (fGENEINIC) adaptado = Sistema ? fGENEINIC->GetStyleSystemColor(color) : fGENEINIC->GetBetterColor(color);
    } catch (const ENoDisponible &) {
    }
    // A 0 for a colour that is not 0 counts as no answer and the colour itself is used; black,
    // which is 0, stays as answered.
    return adaptado == 0 && color != 0 ? color : adaptado;
}

// Null when the grid has no column bound to the field, which the caller must test before using it.
TColumn *ColumnaDelCampo(TKRMDBGrid *Grid, const QString &Campo)
{
    for (int i = 0; i < Grid->Columns().Count(); ++i)
        if (Grid->Columns()[i]->FieldName() == Campo) return Grid->Columns()[i];
    return nullptr;
}

} // namespace

void TfCCOMRECE::EnlazarRejilla()
{
    Table2->AfterScroll = [this](TDataSet *) {
        CargarVersionesArticulo();
        MostrarStocksArticulo();
    };
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    // Reads the article when a button is clicked, not when it is wired, so the detail is that of
    // the line then current; empty when the lines are closed.
    const auto articulo = [this] { return Table2->Active() ? TextoCampo(Table2, QStringLiteral("CodigoArticulo")) : QString(); };
    pbVer_DesglosePendienteEnviar->OnClick = [articulo](QObject *) {
        recepcion::Almacen().VerDetalleCantidadPendienteEnviar(articulo());
    };
    pbVer_DetallePendienteRecibir->OnClick = [articulo](QObject *) {
        recepcion::Almacen().VerDetalleCantidadPendienteRecibir(articulo());
    };
    DBGrid1->SetDefaultDrawing(true);
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, int(st));
    };
    DBGrid1->OnExit = [this](QObject *s) { DBGrid1Exit(s); };
    DuplicarLineaNumerosLote->SetHint(QString());
    DuplicarLineaNumerosLote->SetEnabled(recepcion::ParametroAlmacen("ControlNumeroLote") == QLatin1String("SI"));
    DuplicarLineaNumerosLote->OnClick = [this](QObject *s) { DuplicarLineaNumerosLoteClick(s); };
    PopupMenuRejilla->OnPopup = [this](QObject *s) { PopupMenu1Popup(s); };
}

// With the zoom button pressed or another page in front, MostrarStocksArticulo and
// Table2CalcFields skip the warehouse reads, whose results nobody would see on the page.
bool TfCCOMRECE::StocksVisibles() const
{
    return !(pbGrid_Zoom && pbGrid_Zoom->isChecked()) && PageControl1 && PagStocks && PageControl1->currentWidget() == PagStocks;
}

void TfCCOMRECE::MostrarStocksArticulo()
{
    // Cleared before the tests below, so that the previous article's figures do not stay when the
    // page is hidden, the lines are closed or the line has no article.
    for (TDBEdit *e : {EditDisponible, EditPteEnviar, EditPteRecibir})
        if (e) e->clear();
    if (!StocksVisibles() || !Table2->Active()) return;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    if (articulo.isEmpty()) return;
    TMDAlmacen &almacen = recepcion::Almacen();
    EditDisponible->setText(almacen.TextoDisponible(articulo, QStringLiteral("Compra")));
    EditPteEnviar->setText(almacen.TextoPteEnviar(articulo));
    EditPteRecibir->setText(almacen.TextoPteRecibir(articulo));
}

void TfCCOMRECE::Table2CalcFields()
{
    // This may run for many lines, so the warehouse is asked only while the page shows and
    // PermitirTable2CalcFields allows it; otherwise the three texts are not written here.
    if (!PermitirTable2CalcFields || !StocksVisibles()) return;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    if (articulo.isEmpty()) return;
    TMDAlmacen &almacen = recepcion::Almacen();
    Table2->FieldByName(QStringLiteral("Disponible"))->SetAsString(almacen.TextoDisponible(articulo, QStringLiteral("Compra")));
    Table2->FieldByName(QStringLiteral("PteEnviar"))->SetAsString(almacen.TextoPteEnviar(articulo));
    Table2->FieldByName(QStringLiteral("PteRecibir"))->SetAsString(almacen.TextoPteRecibir(articulo));
}

void TfCCOMRECE::PageControl1Change()
{
    if (PageControl1->currentWidget() != PagStocks) return;
    if (EnEdicion(Table2)) {
        PageControl1->setFocus();
        try {
            Table2->Post();
        } catch (const std::exception &) {
            // The line stays open for its fault to be mended.
        }
    } else if (Table2->Active()) {
        // Table2CalcFields writes nothing while the page is hidden. The refresh comes when the
        // page is already in front, so that the lines can be calculated with their stock texts.
        TModuloDatos::RefrescarTabla(Table2);
    }
    MostrarStocksArticulo();
}

void TfCCOMRECE::CargarVersionesArticulo()
{
    if (recepcion::ParametroAlmacen("ControlVersion") != QLatin1String("SI") || !Table2->Active()) return;
    TColumn *columna = ColumnaDelCampo(DBGrid1, QStringLiteral("Version"));
    if (!columna) return;
    QStringList versiones;
    // The empty list goes in first, so an article without a row or a failed read leaves no
    // versions of the previous article to choose from.
    columna->SetPickList(versiones);
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString codigo = Entrecomillar(articulo);
    bool fallida = false;
    const auto filas = recepcion::Filas(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + codigo, &fallida);
    if (fallida || filas.isEmpty()) return;
    // The article's own version heads the list, even when it is empty; the others follow without
    // blanks or repeats. With Version "A" and OtrasVersiones holding the lines "B", "C", an empty
    // one and "B" again, the list is A, B, C.
    versiones << (filas.first().isEmpty() ? QString() : filas.first().first());
    const QString otras = recepcion::Valor(QStringLiteral("SELECT OtrasVersiones FROM ARTICULO WHERE Codigo = ") + codigo);
    for (QString v : otras.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        v = v.trimmed();
        if (!v.isEmpty() && !versiones.contains(v)) versiones << v;
    }
    columna->SetPickList(versiones);
}

void TfCCOMRECE::PopupMenu1Popup(QObject *)
{
    // While a line is being typed the menu does not open.
    if (EnEdicion(Table2)) Abort();
    // Read again at each opening, so a change of the parameter since EnlazarRejilla takes effect.
    DuplicarLineaNumerosLote->SetEnabled(recepcion::ParametroAlmacen("ControlNumeroLote") == QLatin1String("SI"));
}

// Appends the asked number of copies of the current line, each with its own line number and lot.
// The quantity is repeated, not shared out: 3 copies of a line of 10 add three lines of 10 each.
void TfCCOMRECE::DuplicarLineaNumerosLoteClick(QObject *)
{
    QString respuesta;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la cantidad de Números de Lote a duplicar: "), respuesta);
    if (!ValidarEntero(respuesta, QStringLiteral("cantidad de Números de Lote"))) return;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CopiarRegistroAlBuffer"));
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2) || EnEdicion(Table2)) return;
    const int copias = respuesta.trimmed().toInt();
    // Taken before the loop, because Append moves Table2 off the line being copied.
    const double cantidad = Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    ModuloDatos->CopiarRegistroAlBuffer(Table2);
    const int registro = EnteroCampo(Table1, QStringLiteral("NumeroRegistro"));
    // The order reference is written by the paste: it is made writable on the fields each
    // appended line has (an append may bind the lines' fields anew).
    const bool soloLecturaPedido = Table2->FieldByName(QStringLiteral("NumeroPedido"))->ReadOnly();
    const bool soloLecturaLinea = Table2->FieldByName(QStringLiteral("LineaPedido"))->ReadOnly();
    const auto referenciaPedido = [this](bool SoloLecturaPedido, bool SoloLecturaLinea) {
        Table2->FieldByName(QStringLiteral("NumeroPedido"))->SetReadOnly(SoloLecturaPedido);
        Table2->FieldByName(QStringLiteral("LineaPedido"))->SetReadOnly(SoloLecturaLinea);
    };
    for (int i = 0; i < copias; ++i) {
        try {
            Table2->Append();
            referenciaPedido(false, false);
            ModuloDatos->PegarRegistroDelBuffer(Table2, QString());
            // Numbers are asked for within kUltimaLineaOrdinaria; lines above it are the ones
            // DBGrid1DrawColumnCell paints green. The request stays inside the loop, after the
            // previous copy was posted, so that the counter can take that copy into account.
            const int linea = ModuloDatos->ContadorLineaDocumento(QStringLiteral("LENTRADA"), QString::number(registro), 1, 1,
                                                                  recepcion::kUltimaLineaOrdinaria);
            // Set after the paste, so that the key of the copy replaces whatever the buffer
            // brought.
            Table2->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(registro);
            Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
            // A copy is a line of its own: no stock movement or invoice of the copied one.
            for (const char *c : {"NumeroMovimiento", "NumeroFactura"}) Table2->FieldByName(QString::fromLatin1(c))->Clear();
            Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
            // The lot is asked for with the record and the line, so it must wait for the new line
            // number.
            Table2->FieldByName(QStringLiteral("NumeroLote"))
                ->SetAsString(recepcion::Almacen().AsignaNumeroLoteAutomatico(QStringLiteral("EC"), registro, linea));
            Table2->Post();
        } catch (const std::exception &) {
            // A copy that cannot be written is left out.
            if (EnEdicion(Table2)) Table2->Cancel();
        }
    }
    // Puts back the read-only state noted before the loop, also after copies that failed, since
    // their exceptions are caught inside the loop.
    referenciaPedido(soloLecturaPedido, soloLecturaLinea);
}

void TfCCOMRECE::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (!lienzo || !Column || !Table2->Active()) return;
    if (!TextoCampo(Table2, QStringLiteral("NumeroFactura")).isEmpty()) lienzo->setPen(ColorQt(ColorAdaptado(clRed, false)));
    if (EnteroCampo(Table2, QStringLiteral("Linea")) > recepcion::kUltimaLineaOrdinaria) {
        const QColor verde = ColorQt(ColorAdaptado(clMoneyGreen, true));
        // The brush is set as well as the cell filled, because the quantity columns below erase
        // the default text with the canvas's brush and would otherwise lose the green.
        lienzo->setBrush(verde);
        lienzo->fillRect(Rect, verde);
    }
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
    if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
    if (!MDAlmacen) return;
    const QString campo = Column->FieldName();
    if (campo != QLatin1String("Cantidad") && campo != QLatin1String("Cantidad2")) return;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    QString texto;
    if (campo == QLatin1String("Cantidad")) {
        // A line whose article is a manufacturing order reference is subcontracted work, and the
        // mode carries the supplier: supplier 125 gives "Subcontratación;125;".
        const QString modo = EsReferenciaOF(articulo)
            ? QStringLiteral("Subcontratación;") + TextoCampo(Table1, QStringLiteral("CodigoProveedor")) + u';'
            : QStringLiteral("Compra");
        texto = MDAlmacen->TextoCantidad(articulo, Table2->FieldByName(campo)->AsFloat(), modo);
    } else {
        if (!MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Compra"))) return;
        texto = MDAlmacen->TextoCantidad(articulo, Table2->FieldByName(campo)->AsFloat(), QStringLiteral("Medida"));
    }
    // Covers the number the default drawing left, or both texts would lie on top of each other.
    lienzo->fillRect(Rect, lienzo->brush());
    lienzo->drawText(Rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, texto);
}

void TfCCOMRECE::DBGrid1EditButtonClick(QObject *)
{
    // The editor works on a field of the line, so the line must be in edit first; when Edit is
    // refused, nothing opens.
    if (!EnEdicion(Table2)) {
        try {
            Table2->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    VisualizarAsignarCampoTexto(Table2,
                                QStringLiteral("Artículo ") + TextoCampo(Table2, QStringLiteral("CodigoArticulo"))
                                    + QStringLiteral(" - Descripción Ampliada"),
                                QStringLiteral("DescripcionAmpliada"), QString());
}

void TfCCOMRECE::DBGrid1Exit(QObject *)
{
    // Leaving the grid for the cancel button must not check or store a line that is about to be
    // discarded.
    if ((pbCancelar && pbCancelar->hasFocus()) || !EnEdicion(Table2)) return;
    // A null field asks for the checks of the whole line. On failure the focus returns to the grid
    // and Abort stops the exit, so GrabarDatos is reached only when the checks passed.
    if (!ValidarDatosEntrada(DBGrid1, nullptr)) {
        DBGrid1->setFocus();
        Abort();
    }
    GrabarDatos(Table2);
}
