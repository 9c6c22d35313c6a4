// Printing services of the kernel form: the effective print-control mode of a document table,
// the general parameters applied to report forms, the listing page header that shows the
// restrictions once, the choice of a print format and its printer, printing a PDF file, a web
// page or a tree view, and the calculator.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Label.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

#include <poppler-qt6.h>

#include <cmath>
#include <memory>

namespace {

// This text is both the heading put before the restrictions and the mark by which
// PageHeaderBeforePrint knows that the heading is already there.
const QString kEncabezadoRestricciones = QStringLiteral("RESTRICCIONES Y OPCIONES DEL LISTADO: ");

// A field of the company's general parameters; raises when the parameters are not open or
// have no such field.
TField *CampoParametroGeneral(const QString &Campo)
{
    // The exception is what stops AplicarParametrosQuickReport at the step that needed the value;
    // its catch block ends the work there.
    TKRMTable *parametros = ModuloDatos ? ModuloDatos->ParamGenerales : nullptr;
    if (!parametros || !parametros->Active())
        throw std::runtime_error("general parameters not open");
    return parametros->FieldByName(Campo);
}

// A text field of the general parameters; empty while they are not open.
QString TextoParametroGeneral(const QString &Campo)
{
    // The counterpart of CampoParametroGeneral that does not raise for closed parameters: an
    // absent field also gives an empty text, which GetControlImpresionEfectivo takes as no print
    // control.
    TKRMTable *parametros = ModuloDatos ? ModuloDatos->ParamGenerales : nullptr;
    const TField *f = parametros && parametros->Active() ? parametros->FindField(Campo) : nullptr;
    return f ? f->AsString() : QString();
}

// Alpha is not compared, so a transparent colour with the same three components also matches.
bool EsColorRGB(const QColor &Color, int R, int G, int B)
{
    return Color.red() == R && Color.green() == G && Color.blue() == B;
}

bool EsBlanco(const QColor &Color)
{
    return EsColorRGB(Color, 255, 255, 255);
}

// A true result lets the callers cast the object statically to TQRCustomBand or TQRPrintable, so a
// class added here must derive from both.
bool EsBanda(const QObject *o)
{
    return qobject_cast<const TQRBand *>(o) || qobject_cast<const TQRChildBand *>(o)
           || qobject_cast<const TQRSubDetail *>(o);
}

// A label of exactly the label class.
bool EsEtiqueta(const QObject *o)
{
    // Comparing the meta-object leaves out derived classes that have their own, which qobject_cast
    // would accept.
    return o && o->metaObject() == &TQRLabel::staticMetaObject;
}

// The text elements whose position, width and font the compression changes.
bool EsElementoTexto(const QObject *o)
{
    return EsEtiqueta(o) || qobject_cast<const TQRDBText *>(o) || qobject_cast<const TQRMemo *>(o)
           || qobject_cast<const TQRExpr *>(o) || qobject_cast<const TQRSysData *>(o);
}

// Products of the compression are truncated to integers.
int Truncar(double Valor)
{
    // The cut is towards zero, not to the nearest: 7.9 gives 7 and -7.9 gives -7.
    return int(std::trunc(Valor));
}

// The colour scheme of the general parameters ("Standard", "Basica", "Combinada", "Blanco y
// Negro"). Each element is judged by the font colour it had before the scheme.
void AplicarCombinacionTramas(const QString &Tipo, const QObjectList &Componentes)
{
    // Under "Standard" only labels with white letters change: they get a black background so that
    // they can be read. Bands and all other elements keep their design.
    if (Tipo == QLatin1String("Standard")) {
        for (QObject *c : Componentes)
            if (auto *e = qobject_cast<TQRLabel *>(c); e && EsBlanco(e->Font().Color))
                e->SetColor(Qt::black);
        return;
    }
    // Bands must be whitened before the elements are visited, because colorBanda copies the band's
    // colour; in the reverse order the elements would keep the old grey (192, 192, 192).
    for (QObject *c : Componentes)
        if (EsBanda(c)) {
            auto *banda = static_cast<TQRCustomBand *>(c);
            if (EsColorRGB(banda->Color(), 192, 192, 192)) banda->SetColor(Qt::white);
        }
    const bool blancoYNegro = Tipo == QLatin1String("Blanco y Negro");
    // "Combinada", like any unknown name, leaves both flags false: white-lettered labels get a
    // black background and the other labels and database texts take their band's colour.
    const bool sinFondos = blancoYNegro || Tipo == QLatin1String("Basica");
    auto colorBanda = [](TQRPrintable *e) {
        // An element without a parent keeps its own colour.
        if (TQRPrintable *banda = e->Parent()) e->SetColor(banda->Color());
    };
    for (QObject *c : Componentes) {
        if (auto *e = qobject_cast<TQRLabel *>(c)) {
            // The font colour is tested before it is changed. Without backgrounds, a
            // white-lettered title becomes black letters with a frame on its four sides, so it
            // still stands out from the plain labels.
            if (EsBlanco(e->Font().Color)) {
                if (sinFondos) {
                    e->SetColor(Qt::white);
                    e->Font().Color = Qt::black;
                    e->SetTransparent(true);
                    TQRFrame &marco = e->Frame();
                    marco.DrawTop = marco.DrawBottom = marco.DrawLeft = marco.DrawRight = true;
                } else {
                    e->SetColor(Qt::black);
                }
            } else {
                colorBanda(e);
                if (blancoYNegro) e->Font().Color = Qt::black;
            }
        } else if (auto *t = qobject_cast<TQRDBText *>(c)) {
            colorBanda(t);
            if (blancoYNegro) t->Font().Color = Qt::black;
        } else if (blancoYNegro && (qobject_cast<TQRSysData *>(c) || qobject_cast<TQRExpr *>(c)
                                    || qobject_cast<TQRMemo *>(c))) {
            // For these classes only the letters turn black; their background is not matched to
            // the band.
            static_cast<TQRPrintable *>(c)->Font().Color = Qt::black;
        } else if (auto *s = qobject_cast<TQRShape *>(c); s && blancoYNegro) {
            s->Pen().Color = Qt::black;
        }
    }
}

// Works on the current values, not on stored designed ones, so applying it twice to the same
// components compresses them twice. With a position factor of 0.75, a Left of 101 becomes 75 + 4 =
// 79 and a Width of 50 becomes 37; with a letter factor of 0.75, a font size of 10 becomes 7.
void AplicarCompresion(double FactorPosicion, double FactorLetra, const QString &TipoLetra,
                       const QObjectList &Componentes)
{
    const bool porDefecto = TipoLetra == QLatin1String("Por Defecto");
    for (QObject *c : Componentes) {
        if (EsBanda(c)) {
            TQRFont &fuente = static_cast<TQRPrintable *>(c)->Font();
            // A band keeps its place, height and typeface; only its font size is scaled.
            fuente.Size = Truncar(fuente.Size * FactorLetra);
        } else if (EsElementoTexto(c)) {
            auto *e = static_cast<TQRPrintable *>(c);
            e->SetLeft(Truncar(e->Left() * FactorPosicion) + 4);
            e->SetWidth(Truncar(e->Width() * FactorPosicion));
            e->Font().Size = Truncar(e->Font().Size * FactorLetra);
            // "Por Defecto" is not a typeface name but the sign to keep each element's own, so it
            // must never reach Font().Name.
            if (!porDefecto) e->Font().Name = TipoLetra;
        } else if (qobject_cast<TQRShape *>(c) || qobject_cast<TQRImage *>(c)) {
            // Shapes and images move and narrow like the texts so that they stay aligned with
            // them; they have no font to scale and their height is kept.
            auto *e = static_cast<TQRPrintable *>(c);
            e->SetLeft(Truncar(e->Left() * FactorPosicion) + 4);
            e->SetWidth(Truncar(e->Width() * FactorPosicion));
        }
    }
}

// The data module's print dialog, or one of the call's own while the module does not exist.
template <class F>
bool EjecutarDialogoImpresion(F &&Accion)
{
    // The call's own dialog lives until the function returns, so Accion may read it but must not
    // keep the reference.
    std::unique_ptr<TPrintDialog> propio;
    TPrintDialog *dialogo = ModuloDatos ? ModuloDatos->PrintDialog1 : nullptr;
    if (!dialogo) {
        propio = std::make_unique<TPrintDialog>();
        dialogo = propio.get();
    }
    // Accion runs only after the user accepts; false means cancelled, and the callers then print
    // nothing.
    if (!dialogo->Execute()) return false;
    Accion(*dialogo);
    return true;
}

// A statement's result that reports a failure (already shown by the statement's run).
bool EsResultadoError(const QString &Resultado)
{
    // The prefix is the only thing that tells a failure from a value, so each caller must test it
    // before using the result as data.
    return Resultado.startsWith(QLatin1String("Error. "));
}

// The tree's nodes as the printed text: each node on its line, five blanks per level of depth,
// " - " and its text with "|" turned into ", "; a node of the top level after an empty line.
void LineasNodo(QTreeWidgetItem *Nodo, int Nivel, QStringList &Lineas)
{
    // Depth first, each parent before its children. A top node "A|B" with a child "C" gives an
    // empty line, then " - A, B", then five blanks and " - C".
    if (Nivel == 0) Lineas << QString();
    QString texto = Nodo->text(0);
    texto.replace(u'|', QStringLiteral(", "));
    Lineas << GenerarEspacios(5 * Nivel) + QStringLiteral(" - ") + texto;
    for (int i = 0; i < Nodo->childCount(); ++i) LineasNodo(Nodo->child(i), Nivel + 1, Lineas);
}

// Copies what the control shows onto the page of one print job, as large as the printable
// area allows without changing its proportions.
void ImprimirAreaVisible(QWidget *Control, const QString &Titulo)
{
    // A control without size gives a null image, and no print job is started.
    const QImage imagen = Control->grab().toImage();
    if (imagen.isNull()) return;
    QPrinter *dispositivo = DispositivoTrabajoImpresion();
    dispositivo->setDocName(Titulo);
    // This must come before pageRect is read and the painter begins, so that the origin is the
    // corner of the printable area and not of the paper.
    dispositivo->setFullPage(false);
    QPainter pintor;
    if (!pintor.begin(dispositivo)) return;
    const QRect pagina = dispositivo->pageRect(QPrinter::DevicePixel).toRect();
    // The smaller of the two ratios rules: an 800 x 600 image on a 2400 x 3000 area becomes 2400 x
    // 1800. Small images are enlarged as well.
    const QSize tamano = imagen.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.drawImage(QRect(QPoint(0, 0), tamano), imagen);
    pintor.end();
}

} // namespace

// The general mode decides unless it contains "Por Impreso"; then the print format last logged for
// the table decides. With the general value "Por Impreso (X)", a format set to "Por Defecto" gives
// "X", and any other mode of the format is returned as it is.
QString TfGENEINIC::GetControlImpresionEfectivo(const QString &NombreTabla)
{
    const QString general = TextoParametroGeneral(QStringLiteral("ControlImpresionGeneral"));
    if (general.isEmpty()) return QStringLiteral("Ninguno");
    if (!general.contains(QLatin1String("Por Impreso"))) return general;
    // The descending order with TOP 1 picks the newest log entry; Hora and Id settle entries of
    // the same date.
    const QString modo = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TOP 1 IMPRESO.ControlImpresion   FROM CTRLIMPR   JOIN IMPRESO ON "
                       "CTRLIMPR.CodigoImpreso = IMPRESO.Codigo   WHERE IMPRESO.TablaControlImpresion = ")
            + Entrecomillar(NombreTabla) + QStringLiteral("  ORDER BY Fecha DESC, Hora DESC, Id DESC"),
        QStringLiteral("Database"), QString());
    // A log that cannot be read counts as a document never printed.
    if (modo.isEmpty() || EsResultadoError(modo)) return QStringLiteral("Ninguno");
    if (modo == QLatin1String("Por Defecto"))
        return ExtraerEntre(general, QStringLiteral("("), QStringLiteral(")"));
    return modo;
}

// The steps share one try block and are not undone: a failure keeps what was already applied and
// skips all later steps. The refresh comes first so that the values read below are the current
// ones of the table.
void TfGENEINIC::AplicarParametrosQuickReport(QObject *Sender, QObject *QuickReport)
{
    try {
        // 1.
        if (ModuloDatos) TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // 2.
        const int margen = CampoParametroGeneral(QStringLiteral("MargenIzquierdoImpresora"))->AsInteger();
        // Zero keeps the designed margin. Only another value needs QuickReport to be a real
        // report; if it is not, the exception also skips the logo, colours and compression.
        if (margen != 0) {
            auto *informe = qobject_cast<TQuickRep *>(QuickReport);
            if (!informe) throw std::runtime_error("not a report");
            informe->Page().LeftMargin = margen;
        }
        // 3.
        if (auto *logotipo = qobject_cast<TQRImage *>(
                BuscarComponente(Sender, QStringLiteral("TituloLogotipoEmpresa"), true)))
            logotipo->SetStretch(false);
        // 4.
        const QObjectList componentes = ComponentesPropios(Sender);
        // The same component list serves both colours and compression. An unreadable parameter
        // here leaves the report uncompressed too.
        AplicarCombinacionTramas(CampoParametroGeneral(QStringLiteral("TipoCombinacionTramas"))->AsString(),
                                 componentes);
        // 5.
        const double posicion = CampoParametroGeneral(QStringLiteral("FCompresionListados"))->AsFloat();
        const double letra = CampoParametroGeneral(QStringLiteral("FCompresionTLetraListados"))->AsFloat();
        const QString tipoLetra = CampoParametroGeneral(QStringLiteral("TipoLetraListados"))->AsString();
        // A zero in either factor means no compression; otherwise widths or letters would shrink
        // to nothing. Factors of 1 with "Por Defecto" are left out because AplicarCompresion would
        // still move each element 4 units to the right. Factors of 1 with another typeface do go
        // through, and get that shift.
        if (posicion != 0 && letra != 0
            && !(posicion == 1 && letra == 1 && tipoLetra == QLatin1String("Por Defecto")))
            AplicarCompresion(posicion, letra, tipoLetra, componentes);
    } catch (...) {
        // The report prints with what was applied.
    }
}

// Runs for each page header. While RestriccionesPendientesListado is set and the memo has text,
// the header grows by the memo's height and its labels move down; the flag is then cleared, so on
// following pages the same code brings the header back to its designed layout. The flag must be
// set again before each new listing.
void TfGENEINIC::PageHeaderBeforePrint(QObject *Sender, bool &)
{
    auto *banda = qobject_cast<TQRCustomBand *>(Sender);
    TQRMemo *memo = MemoRestriccionesListado.data();
    bool conTexto = false;
    int alturaMemo = 0;
    if (memo) {
        // 1.
        if (!memo->Text().trimmed().isEmpty() && !memo->Text().contains(kEncabezadoRestricciones))
            memo->SetText(kEncabezadoRestricciones + memo->Text());
        // Evaluated after the heading is added, which happens only to a memo with text, so an
        // empty memo never shows a heading alone.
        conTexto = !memo->Text().trimmed().isEmpty();
        // 2.
        const TQuickRep *informe = InformeDe(banda);
        // Estimated characters per line; without a report the narrower portrait figure is used,
        // which gives the taller memo.
        const int caracteresPorLinea = informe && informe->Page().Landscape() ? 240 : 150;
        const int linea = ScaleValue(15, QStringLiteral("AppliedDPI"));
        // The integer division leaves whole lines: 310 characters in portrait give 1 + 2 = 3
        // lines. Up to 149 characters give one line, which the next statement raises to the scaled
        // minimum of 30.
        alturaMemo = linea * (1 + int(memo->Text().size()) / caracteresPorLinea);
        if (alturaMemo <= linea) alturaMemo = ScaleValue(30, QStringLiteral("AppliedDPI"));
        memo->SetHeight(alturaMemo);
    }
    const bool mostrar = RestriccionesPendientesListado && conTexto;
    // 3. and 4.
    if (memo) memo->SetEnabled(mostrar);
    if (banda) {
        // The height starts from the stored design value, not from the current one, so it does not
        // grow from page to page.
        banda->SetHeight(AlturaCabeceraListado + (mostrar ? alturaMemo : 0));
        for (TQRPrintable *c : banda->ControlList()) {
            // The company name keeps its place above the restrictions; elements that are not plain
            // labels are not moved here either.
            if (!EsEtiqueta(c) || c->objectName() == QLatin1String("TituloNombreEmpresa")) continue;
            // The designed top is looked up by the label's name for the same reason as the height.
            // A text that is not a number counts as 0, which puts the label at the top of the
            // band, or just below the memo.
            const int disenado = ObtenerValorParametro(c->objectName(), PosicionesCabeceraListado).trimmed().toInt();
            c->SetTop(disenado + (mostrar ? alturaMemo : 0));
        }
    }
    // 5.
    RestriccionesPendientesListado = false;
}

// Returns the code of the print format, the code and printer joined by "|", or "Cancelar". The
// caller must test for that last text before it splits the result.
QString TfGENEINIC::SeleccionarImpreso(const QString &TipoDocumento)
{
    const QString cancelar = QStringLiteral("Cancelar");
    // 1.
    const QString impresos = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Codigo + ' - ' + Descripcion   FROM IMPRESO   WHERE TipoDocumento = ")
            + Entrecomillar(TipoDocumento),
        QStringLiteral("Database"), QString());
    // A list that could not be read offers nothing to choose (the failure has been shown).
    if (EsResultadoError(impresos)) return cancelar;
    // 2.
    const QString eleccion = QuitarCRLFFinal(SeleccionOpciones(
        QStringLiteral("Titulo=Seleccione el impreso\r\nFormato=0,0,300,0"), impresos));
    // Closing the choice without a selection counts as cancelling, so an empty code never reaches
    // the printer query.
    if (eleccion.isEmpty() || eleccion == cancelar) return cancelar;
    // Only the first separator counts, so a description may contain one too: "12 - Carta - A4"
    // gives "12".
    const int separador = eleccion.indexOf(QLatin1String(" - "));
    const QString codigo = separador < 0 ? eleccion : eleccion.left(separador);
    // 3.
    QString impresora = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT IdImpresora FROM QMIMPRES   WHERE CodigoImpreso = ") + Entrecomillar(codigo)
            + QStringLiteral("    AND IdFromDevice = ") + Entrecomillar(NombreEquipo),
        QStringLiteral("Database"), QString());
    // The error text has to be cleared, or it would be returned as the name of a printer. Clearing
    // it also makes the dialog below ask for one.
    if (EsResultadoError(impresora)) impresora.clear();
    // The dialog opens only when this computer has no printer stored for the format; cancelling it
    // cancels the whole choice. An accepted dialog without a printer name still goes on, and the
    // code is then returned alone.
    if (impresora.isEmpty()
        && !EjecutarDialogoImpresion([&impresora](TPrintDialog &d) { impresora = d.PrinterName(); }))
        return cancelar;
    // 4.
    return impresora.isEmpty() ? codigo : codigo + u'|' + impresora;
}

// A named printer is used without asking; an empty name opens the print dialog. An unreadable file
// raises before any printer is selected.
void TfGENEINIC::ImprimirPDF(const QString &NombreArchivo, const QString &NombreImpresora)
{
    // 1.
    std::unique_ptr<Poppler::Document> documento = Poppler::Document::load(NombreArchivo);
    // A locked document is one that still needs a password, so its pages cannot be rendered.
    if (!documento || documento->isLocked())
        throw std::runtime_error(QStringLiteral("Cannot load the PDF file %1").arg(NombreArchivo).toStdString());
    documento->setRenderHint(Poppler::Document::Antialiasing, true);
    documento->setRenderHint(Poppler::Document::TextAntialiasing, true);
    // 2.
    SeleccionarImpresoraPorDefecto();
    // The default printer is selected first, so the dialog starts after that selection and a named
    // printer replaces it. After a cancelled dialog the default stays selected.
    if (!NombreImpresora.isEmpty())
        SeleccionarImpresora(NombreImpresora);
    else if (!EjecutarDialogoImpresion([](TPrintDialog &) {}))
        return;
    // 3. One print job per page, drawn over the whole paper, a page wider than high turned a
    // quarter turn clockwise. The picture is rendered at the paper's resolution, 300 dpi at most.
    const QString titulo = QFileInfo(NombreArchivo).fileName();
    for (int n = 0; n < documento->numPages(); ++n) {
        std::unique_ptr<Poppler::Page> pagina = documento->page(n);
        // A page that cannot be read is left out and the rest are still printed.
        if (!pagina) continue;
        const QSizeF puntos = pagina->pageSizeF();
        const bool girar = puntos.width() > puntos.height();
        // PDF sizes are in points, 72 to the inch. For a turned page the width is taken, because
        // it becomes the height on paper.
        const double altoPulgadas = (girar ? puntos.width() : puntos.height()) / 72.0;
        QPrinter *dispositivo = DispositivoTrabajoImpresion();
        dispositivo->setFullPage(true);
        const QRect papel = dispositivo->paperRect(QPrinter::DevicePixel).toRect();
        // A page 842 points high measures about 11.7 inches; on paper 3508 pixels high that gives
        // about 300 dpi. At 7016 pixels it would be 600, which the limit cuts to 300 to bound the
        // image's memory. A page without height falls back to 72.
        double ppp = altoPulgadas > 0 ? papel.height() / altoPulgadas : 72.0;
        ppp = qBound(36.0, ppp, 300.0);
        const QImage imagen = pagina->renderToImage(ppp, ppp, -1, -1, -1, -1,
                                                    girar ? Poppler::Page::Rotate90 : Poppler::Page::Rotate0);
        dispositivo->setDocName(titulo);
        QPainter pintor;
        // If the job cannot start, this page is lost without a message and the next one is tried.
        if (!pintor.begin(dispositivo)) continue;
        pintor.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is stretched to the paper in both directions, so a page of other proportions
        // is distorted rather than given margins, unlike in ImprimirAreaVisible.
        pintor.drawImage(QRect(QPoint(0, 0), papel.size()), imagen);
        pintor.end();
    }
}

// Only a QTextBrowser can be printed; any other widget, or null, ends in the message. The second
// parameter is not used.
void TfGENEINIC::ImprimirWebBrowser(QWidget *WebBrowser, const QString &)
{
    auto *vista = qobject_cast<QTextBrowser *>(WebBrowser);
    if (!vista) {
        MensajeSegunSilencio(QStringLiteral("El control TEdgeBrowser no está inicializado."));
        return;
    }
    // The device is set up inside the action, so a cancelled dialog leaves its page mode and
    // document name unchanged.
    EjecutarDialogoImpresion([vista](TPrintDialog &) {
        QPrinter *dispositivo = DispositivoTrabajoImpresion();
        dispositivo->setFullPage(false);
        dispositivo->setDocName(vista->documentTitle());
        vista->document()->print(dispositivo);
    });
}

// Prints either a picture of what the control shows or the whole tree as text. The question comes
// before the print dialog, and cancelling the dialog prints nothing in either case.
void TfGENEINIC::ImprimirTreeView(QWidget *TreeView, const QString &Parametros)
{
    if (!TreeView) return;
    // 1.
    QString soloVisible;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea imprimir solo el área visible?"), QStringLiteral("NO"),
                              soloVisible);
    if (!EjecutarDialogoImpresion([](TPrintDialog &) {})) return;
    const QString titulo = ObtenerValorParametro(QStringLiteral("Titulo"), Parametros);
    // 2.
    if (soloVisible == QLatin1String("SI")) {
        ImprimirAreaVisible(TreeView, titulo);
        return;
    }
    // 3.
    auto *arbol = qobject_cast<QTreeWidget *>(TreeView);
    // The picture works for any widget, but the text needs the nodes of a QTreeWidget, so other
    // controls print nothing from here on.
    if (!arbol) return;
    QStringList lineas;
    // The items are walked directly, without looking at whether they are expanded, so collapsed
    // branches are printed too.
    for (int i = 0; i < arbol->topLevelItemCount(); ++i) LineasNodo(arbol->topLevelItem(i), 0, lineas);
    TModuloDatos::ImprimirTexto(lineas.join(QStringLiteral("\r\n")), titulo, QStringLiteral("Margen=5"));
}

double TfGENEINIC::Calculadora(double ValorPorDefecto)
{
    // Dialogo takes the calculator's entry and the form's name and returns something callable,
    // which is run at once with the starting value; its result goes straight back to the caller.
    return geneinic::Dialogo(DialogosNucleo().calculadora, "TfGENECALC")(ValorPorDefecto);
}
