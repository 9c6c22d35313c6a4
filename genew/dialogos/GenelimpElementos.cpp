// The drawing elements of a format: "Text" (with its alignment by blanks, style tags and the
// raw output of text-mode printers), "Vari", "Rect", "Line", "Font" and "Asci", and the raw
// data sent to a printer. Positions are millimetres of the page (columns and lines in text
// mode) turned into device units by the geometry (GenelimpGeometria.cpp).
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenelimpTexto.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

using namespace genelimp;

namespace {

// Texts that print on a document's first page only.
bool EsTextoSoloPrimeraPagina(const QString &texto)
{
    // Compared in upper case as a whole text, so "Qr tributario:" matches but a longer text that
    // merely contains it does not. DibujarTexto drops a match once NumeroPagina is above 1.
    const QString t = texto.toUpper();
    return t == QLatin1String("VERI*FACTU")
           || t == QStringLiteral("FACTURA VERIFICABLE EN LA SEDE ELECTRÓNICA DE LA AEAT")
           || t == QLatin1String("QR TRIBUTARIO:") || t == QLatin1String("QR TRIBUTARIO");
}

QColor ColorDeTexto(const QString &texto)
{
    // The resolved colour holds red in the lowest byte, then green, then blue: 0xFF0000 becomes
    // QColor(0, 0, 255), pure blue.
    const int c = generuti::ResolverColor(ObtenerColor(texto));
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QPen Pluma(const QString &ancho, const QString &color, const QString &estilo, int escala)
{
    // A missing, unreadable or negative width counts as 1. This matters because Qt treats a pen of
    // width 0 as cosmetic, one pixel wide whatever the scale.
    int w = Entero(ancho);
    if (w <= 0) w = 1;
    QPen pen(color.isEmpty() ? QColor(Qt::black) : ColorDeTexto(color));
    pen.setWidth(std::max(1, w * escala));
    if (estilo == QLatin1String("Puntos")) pen.setStyle(Qt::DotLine);
    else if (estilo == QLatin1String("Ninguno")) pen.setStyle(Qt::NoPen);
    else pen.setStyle(Qt::SolidLine);
    return pen;
}

// The text of a "Vari" element; null when the variable draws nothing.
QString TextoVariable(const TfGENELIMP &e, const QString &variable)
{
    // Matched with contains, since the two words to print may follow after commas:
    // "OriginalCopia,Cliente,Archivo" gives "Cliente" on copy 1 and "Archivo" from copy 2 on. The
    // default words apply only when both are empty; a single missing one prints as empty.
    if (variable.contains(QLatin1String("OriginalCopia"))) {
        QString original = variable.section(u',', 1, 1);
        QString copia = variable.section(u',', 2, 2);
        if (original.isEmpty() && copia.isEmpty()) {
            original = QStringLiteral("ORIGINAL");
            copia = QStringLiteral("COPIA");
        }
        return e.NumeroCopia <= 1 ? original : copia;
    }
    if (variable == QLatin1String("NumeroPagina")) return QString::number(e.NumeroPagina);
    if (variable == QLatin1String("ContadorPaginas")) return QString::number(e.ContadorPaginas);
    if (variable == QLatin1String("NumeroCopia")) return QString::number(e.NumeroCopia);
    if (variable == QLatin1String("FechaImpresion")) return DateToStr(Date());
    if (variable == QLatin1String("FechaYHoraImpresion")) return DateTimeToStr(Now());
    if (variable == QLatin1String("NombreEmpresa")) return NombreEmpresaActual;
    // Null, not merely empty, is the sign for an unknown variable: ImprimirVariable tests isNull
    // and then draws nothing.
    return QString();
}

} // namespace

bool TfGENELIMP::EsSoloPalabra(const QString &Texto, const QString &Palabra)
{
    // Case counts, and only blanks may stand before the word and after it, up to its next
    // occurrence or the end. " Factura " passes; "Factura 12" fails because "12" is left over.
    const qsizetype i = Texto.indexOf(Palabra);
    if (i < 0) return false;
    if (!Texto.left(i).trimmed().isEmpty()) return false;
    const qsizetype despues = i + Palabra.size();
    const qsizetype siguiente = Texto.indexOf(Palabra, despues);
    const QString resto = siguiente < 0 ? Texto.mid(despues) : Texto.mid(despues, siguiente - despues);
    return resto.trimmed().isEmpty();
}

void TfGENELIMP::ImprimirElementoTexto(const QString &Parametros)
{
    // Parameters count from 1: x, y, width, text, alignment. A width of 0 means the text has no
    // box, so DibujarTexto neither aligns nor cuts it.
    DibujarTexto(Numero(Parametro(Parametros, 1)), Numero(Parametro(Parametros, 2)), Numero(Parametro(Parametros, 3)),
                 Parametro(Parametros, 4), Parametro(Parametros, 5));
}

void TfGENELIMP::DibujarTexto(double x, double y, double ancho, QString texto, QString alineacion)
{
    // Each line of a multi-line text goes through this method again on its own, so style tags at
    // the start of one line end with that line. With y 100 and a memo line height of 4, the lines
    // land at 100, 104 and 108.
    if (texto.contains(u'\n') || texto.contains(u'\r')) {
        // "\r\n" has to come first in the pattern; otherwise a Windows line end would split twice
        // and leave an empty line between.
        static const QRegularExpression salto(QStringLiteral("\r\n|\n|\r"));
        const QStringList lineas = texto.split(salto);
        const int alto = AlturaLineaMemo();
        for (qsizetype i = 0; i < lineas.size(); ++i) DibujarTexto(x, y + double(i) * alto, ancho, lineas.at(i), alineacion);
        return;
    }
    // 1.
    if (EsTextoSoloPrimeraPagina(texto) && NumeroPagina > 1) return;
    // 2.
    if (!EstaProcesandoLineas && MarcaAguaImpreso.compare(QLatin1String("PROVISIONAL"), Qt::CaseInsensitive) == 0
        && ModuloDatos
        && (ModuloDatos->ValorParamGenerales(QStringLiteral("TieneTicketBAI")) == QLatin1String("SI")
            || ModuloDatos->ValorParamGenerales(QStringLiteral("TieneVRX")) == QLatin1String("SI"))) {
        static const QStringList palabras{QStringLiteral("Factura"),         QStringLiteral("factura"),
                                          QStringLiteral("FACTURA"),         QStringLiteral("Fra."),
                                          QStringLiteral("F a c t u r a"),   QStringLiteral("f a c t u r a"),
                                          QStringLiteral("F A C T U R A"),   QStringLiteral("F r a.")};
        for (const QString &p : palabras)
            if (EsSoloPalabra(texto, p)) {
                // The text is emptied rather than the method left, so the element still passes
                // through the remaining steps, including the head movement in text mode.
                texto.clear();
                break;
            }
    }
    // 3.
    if (EstaProcesandoLineas && Instruccion != QLatin1String("Camp") && LTemporal->Active()) {
        // On a row whose LineaMemo is above 0, only texts that come from a "Camp" element are
        // drawn. Instruccion tells them apart, which is why EjecutarInstruccion sets it before it
        // dispatches.
        const TField *memo = LTemporal->FindField(QStringLiteral("LineaMemo"));
        if (memo && memo->AsInteger() > 0) return;
    }
    // 4.
    const QFont fuenteGuardada = Fuente;
    // Saved before the tags are read, because AplicarEtiquetasEstilo changes Fuente and
    // FuenteColor themselves. The early returns above come before any change, so they have nothing
    // to restore.
    const QColor colorGuardado = FuenteColor;
    // 5.
    texto = AplicarEtiquetasEstilo(texto);
    // 6.
    const qsizetype ultima = texto.indexOf(QLatin1String("<ULTIMALINEA>"));
    // The marker and what follows it are cut off. A justified text that carries it falls back to
    // left alignment, so a short closing line is not stretched across the whole box.
    if (ultima >= 0) {
        texto = texto.left(ultima);
        if (alineacion == QLatin1String("J")) alineacion.clear();
    }

    const bool impresora = Dispositivo == QLatin1String("Impresora");
    if (EsModoTexto && impresora) {
        // 8, text mode on the printer: raw text at the element's line and column.
        const int linea = ImpresoraY(PosicionY(y));
        QString salida;
        if (linea > PosYModoTexto) salida += QString(linea - PosYModoTexto, QChar(10));
        for (int i = linea; i < PosYModoTexto; ++i) salida += QChar(27) + QStringLiteral("j$");
        // In text mode x is already a column, so the position skips ImpresoraX and becomes that
        // many leading blanks. A negative column counts as 0.
        const int columnas = int(std::lround(PosicionX(x)));
        salida += QString(std::max(0, columnas), u' ');
        // The width is a number of characters here: 20 keeps the first 20, and 0 keeps the whole
        // text. Alignment plays no part in this branch.
        const int anchoCaracteres = int(std::lround(ancho));
        salida += ancho != 0 ? texto.left(std::max(0, anchoCaracteres)) : texto;
        // The carriage return takes the head back to the first column. The next element on this
        // line counts its blanks from there, so without it the elements would shift right.
        salida += QChar(13);
        EnviarTextoImpresora(ConvertirTextoModoTexto(salida));
        PosYModoTexto = linea;
    } else if (QPainter *canvas = Canvas()) {
        PDFFuente();
        canvas->setFont(Fuente);
        canvas->setPen(FuenteColor);
        // Measured for the canvas device, so text widths are in the same pixels as the box;
        // metrics of another device would upset the alignment sums below.
        const QFontMetrics metricas(Fuente, canvas->device());
        // Both corners share the same y, so the box has no height of its own. Only its left edge,
        // top and width are used, and the height comes from the font.
        const QRect caja = RectanguloDispositivo(x, y, x + ancho, y);
        // 7.
        if (ancho != 0 && (alineacion == QLatin1String("D") || alineacion == QLatin1String("C"))) {
            // Alignment puts whole blanks in front of the text. With a box of 500 pixels, a text
            // of 300 and a blank of 5, n is 40: "C" halves it to 20 and "D" takes 39. The blank
            // given up by "D" keeps the rounding from pushing the end past the right edge. A text
            // wider than the box gets no blanks.
            const int blanco = std::max(1, metricas.horizontalAdvance(u' '));
            int n = int(std::lround(double(caja.width() - metricas.horizontalAdvance(texto)) / blanco));
            if (alineacion == QLatin1String("C")) n /= 2;
            else if (n > 0) --n;
            if (n > 0) texto = QString(n, u' ') + texto;
        }
        const QPoint origen = caja.topLeft();
        const int alto = metricas.height();
        // Without a width the box is made to fit the text and clipping is off. With a width, the
        // next branch lets the box cut what does not fit.
        if (ancho == 0) {
            canvas->drawText(QRect(origen, QSize(std::max(1, metricas.horizontalAdvance(texto)) + 1, alto)),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texto);
            PDFTexto(x, y, texto);
        } else if (alineacion != QLatin1String("J")) {
            canvas->drawText(QRect(origen, QSize(std::max(0, caja.width()), alto)), Qt::AlignLeft | Qt::AlignTop,
                             texto);
            PDFTexto(x, y, texto);
        } else {
            // Justified: the spare room is spread over the blanks.
            int sobrante = caja.width() - metricas.horizontalAdvance(texto) - (impresora ? 10 : 0);
            // Each gap takes the room left divided by the gaps left, so no pixel is lost to
            // integer division: 10 spare pixels over 3 blanks give 3, 3 and 4. When the text is
            // wider than the box, the spare room is negative and the gaps keep their normal width.
            const qsizetype blancos = texto.count(u' ');
            int px = origen.x();
            qsizetype vistos = 0;
            const QStringList palabras = texto.split(u' ');
            for (qsizetype i = 0; i < palabras.size(); ++i) {
                // Drawing at a point places the baseline there, so the ascent is added to line the
                // word up with texts drawn in a box. The PDF call takes the top of the word
                // instead.
                canvas->drawText(QPoint(px, origen.y() + metricas.ascent()), palabras.at(i));
                PDFTextoEnPixel(QPoint(px, origen.y()), palabras.at(i));
                px += metricas.horizontalAdvance(palabras.at(i));
                if (i + 1 < palabras.size()) {
                    px += metricas.horizontalAdvance(u' ');
                    if (blancos > 0 && sobrante > 0) {
                        const int extra = int(sobrante / (blancos - vistos));
                        px += extra;
                        sobrante -= extra;
                        ++vistos;
                    }
                }
            }
        }
    }
    // 10.
    Fuente = fuenteGuardada;
    FuenteColor = colorGuardado;
}

void TfGENELIMP::ImprimirVariable(const QString &Parametros)
{
    const QString texto = TextoVariable(*this, Parametro(Parametros, 4));
    if (texto.isNull()) return;
    QString p = Parametros;
    // The variable's name, parameter 4, is replaced by its value, and the line then runs as a
    // "Text" element with the same position, width, alignment and tags. Padding to five parts
    // keeps index 3 valid when parameters are missing.
    QStringList partes = p.split(u'|');
    while (partes.size() < 5) partes << QString();
    partes[3] = texto;
    ImprimirElementoTexto(partes.join(u'|'));
}

void TfGENELIMP::ImprimirRectangulo(const QString &Parametros)
{
    // Text mode on the printer sends characters only, so shapes are skipped there; a page picture
    // in text mode still shows them.
    QPainter *canvas = EsModoTexto && Dispositivo == QLatin1String("Impresora") ? nullptr : Canvas();
    if (!canvas) return;
    const double x1 = Numero(Parametro(Parametros, 1));
    const double y1 = Numero(Parametro(Parametros, 2));
    const double x2 = Numero(Parametro(Parametros, 3));
    const double y2 = Numero(Parametro(Parametros, 4));
    const QRect r = RectanguloDispositivo(x1, y1, x2, y2);
    const QPen pluma = Pluma(Parametro(Parametros, 5), Parametro(Parametros, 6), Parametro(Parametros, 7), 1);
    canvas->setPen(pluma);
    const QString relleno = Parametro(Parametros, 8);
    // The fill needs the word "Solido" in parameter 9. A fill colour without it is ignored, and
    // "Solido" without a colour fills in black.
    const QBrush brocha = Parametro(Parametros, 9) == QLatin1String("Solido")
                              ? QBrush(relleno.isEmpty() ? QColor(Qt::black) : ColorDeTexto(relleno))
                              : QBrush(Qt::NoBrush);
    canvas->setBrush(brocha);
    const double ew = Numero(Parametro(Parametros, 10));
    const double eh = Numero(Parametro(Parametros, 11));
    PDFRectangulo(x1, y1, x2, y2, ew, eh, pluma, brocha);
    if (ew != 0 || eh != 0) {
        // The corner size goes through the same conversion as the box, and halving it turns a
        // width and height into the radii Qt expects. A corner 4 mm wide at 10 pixels per
        // millimetre is 40 pixels, so a radius of 20.
        const QRect esquina = RectanguloDispositivo(0, 0, ew, eh);
        const QRect origen = RectanguloDispositivo(0, 0, 0, 0);
        canvas->drawRoundedRect(r, (esquina.width() - origen.width()) / 2.0, (esquina.height() - origen.height()) / 2.0);
    } else {
        canvas->drawRect(r);
    }
    // The painter outlives this element, so a brush left set would fill shapes drawn later.
    canvas->setBrush(Qt::NoBrush);
}

void TfGENELIMP::ImprimirLineaRecta(const QString &Parametros)
{
    QPainter *canvas = EsModoTexto && Dispositivo == QLatin1String("Impresora") ? nullptr : Canvas();
    if (!canvas) return;
    const QPen pluma = Pluma(Parametro(Parametros, 5), Parametro(Parametros, 6), Parametro(Parametros, 7), 1);
    const double x1 = Numero(Parametro(Parametros, 1));
    const double y1 = Numero(Parametro(Parametros, 2));
    const double x2 = Numero(Parametro(Parametros, 3));
    const double y2 = Numero(Parametro(Parametros, 4));
    canvas->setPen(pluma);
    canvas->drawLine(PuntoDispositivo(x1, y1), PuntoDispositivo(x2, y2));
    PDFLinea(x1, y1, x2, y2, pluma);
}

void TfGENELIMP::AsignarFuente(const QString &Parametros)
{
    // Family and size keep their present value when the parameter is empty or 0. Colour and styles
    // do not carry over: a missing colour means "Negro" and missing styles mean a plain font.
    const QString nombre = Parametro(Parametros, 1);
    if (!nombre.isEmpty()) Fuente.setFamily(nombre);
    const int tamano = Entero(Parametro(Parametros, 2));
    if (tamano != 0) {
        // The vertical compression scales the size unless it is 1, in which case the horizontal
        // one does. Size 10 with Y at 0.5 gives 5. Fractions are cut off, and a result of 0 or
        // less leaves the size as it was.
        int puntos = int(tamano * (CompresionY == 1 ? CompresionX : CompresionY));
        if (Dispositivo != QLatin1String("Impresora") && !EsSalidaPDF() && fGENEINIC)
            puntos = fGENEINIC->ScaleValue(puntos);
        if (puntos > 0) Fuente.setPointSize(puntos);
    }
    const QString color = Parametro(Parametros, 3);
    FuenteColor = ColorDeTexto(color.isEmpty() ? QStringLiteral("Negro") : color);
    Fuente.setBold(false);
    Fuente.setItalic(false);
    Fuente.setUnderline(false);
    Fuente.setStrikeOut(false);
    // Only the first two styles of the list count; a third one is ignored.
    for (const QString &estilo : Parametro(Parametros, 4).split(u',').mid(0, 2)) AplicarEstilo(Fuente, estilo.trimmed());
}

void TfGENELIMP::AplicarEstilo(QFont &Fuente, const QString &Estilo)
{
    // Styles are only switched on here, so callers clear the four flags first when they want a
    // fresh set. The parameter hides the member of the same name: the font passed in is the one
    // that changes.
    switch (ObtenerEstiloFuente(Estilo)) {
    case 0:
        Fuente.setBold(true);
        break;
    case 1:
        Fuente.setItalic(true);
        break;
    case 2:
        Fuente.setUnderline(true);
        break;
    case 3:
        Fuente.setStrikeOut(true);
        break;
    default:
        break;
    }
}

void TfGENELIMP::ImprimirCaracteresASCII(const QString &Parametros)
{
    if (Dispositivo != QLatin1String("Impresora")) return;
    // The first empty entry ends the list, while an entry that is no number or lies outside 0 to
    // 255 is just skipped. "27,300,64" appends 27 and 64; "27,,64" appends only 27. The bytes go
    // in as they are, without the encoding that texts get.
    for (const QString &codigo : Parametros.split(u',')) {
        if (codigo.isEmpty()) break;
        bool ok = false;
        const int c = codigo.trimmed().toInt(&ok);
        if (ok && c >= 0 && c <= 255) DatosCrudos.append(char(c));
    }
}

void TfGENELIMP::EnviarTextoImpresora(const QString &Texto)
{
    // Texts and "Asci" codes share one buffer, so the printer receives them in the order the
    // instructions ran.
    DatosCrudos += Cp1252::encode(QuitarAcentos(Texto));
}
