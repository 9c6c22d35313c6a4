// Plain-text and rich-text printing of the general data module: texts, outlines and RTF files
// on the current printer.
#include "genew/modulo/GenemoduImpresion.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace genemodu {

// The margin counts twice: as blank lines above the title and as spaces on both sides of the title
// and of each text line. Margen=3 gives three empty lines, the upper-case title, one empty line,
// then the text.
QStringList LineasTextoImpreso(const QString &Texto, const QString &Titulo, const QString &Opciones)
{
    // The added comma closes a value that ends the options. Text that is not a number gives 0, and
    // a negative margin is raised to 0.
    const int margen = std::max(0, ExtraerEntre(Opciones + u',', QStringLiteral("Margen="), QStringLiteral(","))
                                       .trimmed().toInt());
    const QString blancos = GenerarEspacios(margen);
    QStringList lineas;
    for (int i = 0; i < margen; ++i) lineas << QString();
    lineas << (blancos + Titulo + blancos).toUpper();
    lineas << QString();
    for (const QString &linea : generuti::LeerLineas(Texto)) lineas << blancos + linea + blancos;
    return lineas;
}

QStringList LineasOutline(TOutline &Outline, const QString &Titulo)
{
    QStringList lineas{GenerarEspacios(10) + QStringLiteral("LISTADO DE ") + Titulo.toUpper(), QString()};
    // Outline items are counted from 1, so the last index is ItemCount itself.
    for (int i = 1; i <= Outline.ItemCount(); ++i) {
        const TOutlineNode *item = Outline.Items(i);
        // Ten spaces per level: an item of level 2 starts after 20.
        lineas << GenerarEspacios(item->Level() * 10) + item->Text;
    }
    return lineas;
}

// False when the painter cannot start, a new page is refused or the job does not end properly;
// pages sent before a failure are not taken back.
bool ImprimirLineas(const QStringList &Lineas, const QString &NombreTrabajo)
{
    QPrinter *dispositivo = DispositivoTrabajoImpresion();
    dispositivo->setDocName(NombreTrabajo);
    dispositivo->setFullPage(false);
    QPainter pintor;
    if (!pintor.begin(dispositivo)) return false;
    // Indents are made of spaces, so they line up only with a fixed-width font.
    QFont fuente = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fuente.setPointSize(10);
    pintor.setFont(fuente);
    // Measured for the printer, so that line heights and the page height share its pixels.
    const QFontMetrics medidas(fuente, dispositivo);
    const int alto = dispositivo->pageRect(QPrinter::DevicePixel).toRect().height();
    const int paso = std::max(1, medidas.lineSpacing());
    int y = 0;
    bool escrito = true;
    for (const QString &linea : Lineas) {
        // With a height of 100 and a step of 30, lines start at 0, 30 and 60; at 90 the sum is
        // 120, so a page begins. The test y > 0 lets a line taller than the page print instead of
        // leaving a blank page first.
        if (y > 0 && y + paso > alto) {
            if (!dispositivo->newPage()) {
                escrito = false;
                break;
            }
            y = 0;
        }
        // drawText takes the baseline, hence the ascent added to the top of the line.
        pintor.drawText(0, y + medidas.ascent(), linea);
        y += paso;
    }
    // The job is closed in every case.
    return pintor.end() && escrito;
}

} // namespace genemodu

void TModuloDatos::ImprimirTexto(const QString &Texto, const QString &Titulo, const QString &Opciones)
{
    if (!genemodu::ImprimirLineas(genemodu::LineasTextoImpreso(Texto, Titulo, Opciones), Titulo))
        MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo el texto!"));
}

void TModuloDatos::ListarOutline(TOutline *Outline, const QString &Titulo)
{
    if (!Outline || !PrintDialog1->Execute()) return;
    try {
        // Thrown to the handler below, so that a failed print is reported like any other
        // exception.
        if (!genemodu::ImprimirLineas(genemodu::LineasOutline(*Outline, Titulo), Titulo))
            throw std::runtime_error(QStringLiteral("No es posible imprimir en la impresora %1").arg(NombreImpresoraActual())
                                         .toStdString());
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("Error de impresión. Motivo: ") + QString::fromUtf8(e.what()));
    }
}

bool TModuloDatos::ImprimirDocumentoRTF(const QString &FullPathDocumento, const QString &)
{
    // The rich-edit control lives for this print only.
    const auto editor = std::make_unique<TRichEdit>();
    editor->hide();
    editor->LoadFromFile(FullPathDocumento);
    // Cancelling the dialog is not a failure: the answer is true and nothing is printed.
    if (!PrintDialog1->Execute()) return true;
    QPrinter *dispositivo = DispositivoTrabajoImpresion();
    dispositivo->setDocName(QFileInfo(FullPathDocumento).fileName());
    dispositivo->setFullPage(false);
    // One inch on every side; the document is laid out on the page that remains.
    constexpr double kPulgadaMm = 25.4;
    dispositivo->setPageMargins(QMarginsF(kPulgadaMm, kPulgadaMm, kPulgadaMm, kPulgadaMm), QPageLayout::Millimeter);
    // The layout changes below are made on a copy, which leaves the editor's document as it was
    // loaded.
    std::unique_ptr<QTextDocument> documento(editor->document()->clone());
    documento->documentLayout()->setPaintDevice(dispositivo);
    documento->setDocumentMargin(0);
    // With a page size set, print() keeps this pagination instead of laying the text out with
    // margins of its own. On A4 the text area is 159.2 by 246.2 mm.
    documento->setPageSize(dispositivo->pageLayout().paintRectPixels(dispositivo->resolution()).size());
    documento->print(dispositivo);
    return true;
}

void TModuloDatos::ImprimirDocumentoMSWord(const QString &)
{
}
