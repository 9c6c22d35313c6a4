// Where an element lands: the sheet position of a format position (margins, the current line
// or the text-mode print head, the label cell), its device pixel on the printer or on a page
// picture, the PDF page size in pixels; the leading style tags of a text; analysis-group keys.
// Device pixels round half to even. A compression that reads as 0 divides as 1.
#include "genew/dialogos/Genelimp.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QPainter>

#include <cmath>

namespace {

double Divisor(double compresion)
{
    return compresion == 0 ? 1.0 : compresion;
}

int Redondear(double v)
{
    // The guard and the clamp keep the cast within the range of int, where converting a larger
    // value or NaN would be undefined. 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(v)) return 0;
    return int(std::nearbyint(std::clamp(v, -1.0e9, 1.0e9)));
}

// The leading tags of a text, as the style-tag parsing reads them.
struct EtiquetasLeidas
{
    bool hay = false;        // at least one tag was consumed
    bool cancelar = false;   // "</>" was met
    int blancos = 0;         // blanks counted among the tags
    qsizetype fin = 0;       // index after the last tag consumed
    QString color;           // last colour tag
    QStringList estilos;     // the first, the second and the latest further style
    int tamano = 0;          // last size tag above 0
};

EtiquetasLeidas LeerEtiquetas(const QString &texto)
{
    EtiquetasLeidas r;
    qsizetype i = 0;
    // Reads tags up to the first ordinary character. For "<N> <R>Total" it finds Negrita, one
    // blank and Rojo, and fin is 7, where "Total" starts. The last character is never looked at,
    // as no tag can begin there.
    while (i < texto.size() - 1) {
        const QChar c = texto.at(i);
        if (c == u' ') {
            ++r.blancos;
            ++i;
            continue;
        }
        if (c != u'<') break;
        const qsizetype cierre = texto.indexOf(u'>', i);
        // A "<" that is never closed is ordinary text.
        if (cierre < 0) break;
        const QString etiqueta = texto.mid(i + 1, cierre - i - 1);
        if (etiqueta == QLatin1String("/")) {
            // The closing tag ends the reading. The tags up to it are still removed from the text,
            // but the callers then apply none of them.
            r.cancelar = true;
            r.hay = true;
            r.fin = cierre + 1;
            break;
        }
        static const QHash<QString, QString> colores{{QStringLiteral("R"), QStringLiteral("Rojo")},
                                                     {QStringLiteral("V"), QStringLiteral("Verde")},
                                                     {QStringLiteral("A"), QStringLiteral("Azul")}};
        static const QHash<QString, QString> estilos{{QStringLiteral("N"), QStringLiteral("Negrita")},
                                                     {QStringLiteral("C"), QStringLiteral("Italica")},
                                                     {QStringLiteral("S"), QStringLiteral("Subrayado")}};
        if (colores.contains(etiqueta)) {
            r.color = colores.value(etiqueta);
        } else if (estilos.contains(etiqueta)) {
            // From the third style on, each new one replaces the third: "<N><C><S><N>" leaves
            // Negrita, Italica, Negrita.
            if (r.estilos.size() < 3) r.estilos << estilos.value(etiqueta);
            else r.estilos[2] = estilos.value(etiqueta);
        } else {
            bool ok = false;
            // What is neither colour nor style must be a size. "<12>" sets 12 and a negative
            // number is consumed without effect. A word, 0 or a number too big for a short, such
            // as "<70000>", ends the reading, though the tags before it still count.
            const short tamano = etiqueta.toShort(&ok);
            const int valor = ok ? tamano : 0;
            if (valor == 0) break;  // stays in the text
            if (valor > 0) r.tamano = valor;
        }
        r.hay = true;
        i = cierre + 1;
        r.fin = i;
    }
    return r;
}

} // namespace

double TfGENELIMP::PosicionX(double X) const
{
    // Divided by the compression because ImpresoraX and PantallaX multiply by it later, which
    // leaves the margin at its real size. With X 10, a margin of 5 and compression 0.5 the
    // position is 20, which prints at 10 mm: 5 of margin and 5 of compressed position.
    double x = X + MargenX / Divisor(CompresionX);
    if (NumColumnasX > 1) {
        // Cells are numbered from 1, row by row. With 3 columns, cells 1 to 4 fall in columns 1,
        // 2, 3 and 1; the remainder 0 of cell 3 stands for the last column.
        int columna = ContadorImpresosPorHoja < NumColumnasX ? ContadorImpresosPorHoja
                                                             : ContadorImpresosPorHoja % NumColumnasX;
        if (columna == 0) columna = NumColumnasX;
        x += (columna - 1) * MedidasX / Divisor(CompresionX);
    }
    return x;
}

double TfGENELIMP::PosicionY(double Y) const
{
    double y = Y + MargenY / Divisor(CompresionY);
    if (EstaProcesandoLineas) {
        y += InicioLineas + (NumeroLinea - 1) * AlturaLinea;
    } else if (EstaProcesandoPie && FinLineas == 9999) {
        // With FinLineas at 9999 the foot has no fixed place and follows the lines, or the print
        // head in text mode. In other formats the Y of a foot counts from the top of the page.
        y += EsModoTexto ? PosYModoTexto : InicioLineas + (NumeroLinea - 1) * AlturaLinea;
    }
    if (NumColumnasY > 1 && NumColumnasX > 0) {
        // Integer division gives the row from 0: with 3 columns, cell 3 gives 5 / 3 - 1 = 0 and
        // cell 4 gives 6 / 3 - 1 = 1.
        const int fila = (ContadorImpresosPorHoja + NumColumnasX - 1) / NumColumnasX - 1;
        y += fila * MedidasY / Divisor(CompresionY);
    }
    return y;
}

int TfGENELIMP::ImpresoraX(double X) const
{
    // Pixels per millimetre of the sheet. At 2100 pixels for 210 mm, X 10 lands at pixel 100
    // without compression. In text mode a column counts as 2.54 mm, so column 10 lands at 254, and
    // compression is left out.
    const double escala = double(AnchuraPaginaImpresora) / PaginaWidth;
    return Redondear(EsModoTexto ? X * escala * 2.54 : escala * (X * CompresionX));
}

int TfGENELIMP::ImpresoraY(double Y) const
{
    // The printer in text mode gets a line number, not a pixel: DibujarTexto compares it with
    // PosYModoTexto to feed lines.
    if (EsModoTexto) return Redondear(Y);
    return Redondear(double(LongitudPaginaImpresora) / PaginaHeight * (Y * CompresionY));
}

int TfGENELIMP::PantallaX(double X) const
{
    const double escala = double(PantallaVisualWidth) / PaginaWidth;
    return Redondear(EsModoTexto ? X * escala * 2.54 : escala * (X * CompresionX));
}

int TfGENELIMP::PantallaY(double Y) const
{
    // Unlike the printer, the page picture needs pixels in text mode too, so a line is given a
    // height in millimetres.
    const double escala = double(PantallaVisualHeight) / PaginaHeight;
    return Redondear(EsModoTexto ? Y * escala * 4.2333333 : escala * (Y * CompresionY));
}

int TfGENELIMP::MilimetrosAPixeles(int Milimetros) const
{
    // The factor turns millimetres into inches: 25 mm at 96 DPI is 94.49, so 94 pixels.
    return Redondear(DPI * (Milimetros * 0.0393700787));
}

QPoint TfGENELIMP::PuntoDispositivo(double X, double Y) const
{
    const double x = PosicionX(X);
    const double y = PosicionY(Y);
    if (Dispositivo == QLatin1String("Impresora")) return {ImpresoraX(x), ImpresoraY(y)};
    return {PantallaX(x), PantallaY(y)};
}

QRect TfGENELIMP::RectanguloDispositivo(double X1, double Y1, double X2, double Y2) const
{
    // Each corner is rounded by itself, so two boxes that share an edge in the format share its
    // pixel too. The width is negative when X2 lies left of X1.
    const QPoint a = PuntoDispositivo(X1, Y1);
    const QPoint b = PuntoDispositivo(X2, Y2);
    return QRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}

void TfGENELIMP::AplicarEtiquetas(const QString &Color, const QStringList &Estilos, int Tamano)
{
    if (!Color.isEmpty()) {
        const int c = generuti::ResolverColor(ObtenerColor(Color));
        FuenteColor = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    // Tag styles replace those of the font instead of adding to them: "<S>" on a bold font gives
    // underline without bold. Without style tags the font keeps its styles.
    if (!Estilos.isEmpty()) {
        Fuente.setBold(false);
        Fuente.setItalic(false);
        Fuente.setUnderline(false);
        Fuente.setStrikeOut(false);
        for (const QString &e : Estilos) AplicarEstilo(Fuente, e);
    }
    // The size of a tag is taken in points as written, without the compression that AsignarFuente
    // applies.
    if (Tamano > 0) Fuente.setPointSize(Tamano);
}

QString TfGENELIMP::AplicarEtiquetasEstilo(const QString &Texto)
{
    const EtiquetasLeidas e = LeerEtiquetas(Texto);
    if (!e.hay) return Texto;
    // This changes the current font and colour, and putting them back is up to the caller;
    // DibujarTexto does so at its end.
    if (!e.cancelar) AplicarEtiquetas(e.color, e.estilos, e.tamano);
    return QString(e.blancos, u' ') + Texto.mid(e.fin);
}

bool TfGENELIMP::EtiquetasEstiloMemo(const QString &Texto, QString &Etiquetas)
{
    const EtiquetasLeidas e = LeerEtiquetas(Texto);
    if (!e.hay) {
        Etiquetas.clear();
        return false;
    }
    // Hands back the tags alone, without blanks, and leaves the text as it is: "<N> <R>Total"
    // gives "<N><R>". The style is applied to the current font and is not undone here.
    Etiquetas = Texto.left(e.fin);
    Etiquetas.remove(u' ');
    if (!e.cancelar) AplicarEtiquetas(e.color, e.estilos, e.tamano);
    return true;
}

int TfGENELIMP::NumeroGrupoAnalisis(const QString &Nombre)
{
    if (Nombre.left(13) != QLatin1String("GrupoAnalisis")) return 0;
    bool ok = false;
    // Just the two characters after the prefix are read, and 0 means there is no valid number.
    const int n = Nombre.mid(13, 2).toInt(&ok);
    return ok ? n : 0;
}

QString TfGENELIMP::ValorGrupoAnalisis(const QString &Clave, TDataSet *DataSet)
{
    if (!ModuloDatos || !DataSet) return QString();
    try {
        for (const QString &entrada : std::as_const(ListaGruposAnalisis)) {
            // The first entry with this key decides. If it has fewer than three parts, or its
            // field is not in the dataset, the result is empty and no later entry is tried.
            if (entrada.section(u';', 0, 0) != Clave) continue;
            // Table, group category and the field that holds the record's key.
            const QStringList partes = entrada.section(u';', 1).split(u',');
            if (partes.size() < 3) return QString();
            const TField *campo = DataSet->FindField(partes.at(2).trimmed());
            if (!campo) return QString();
            return ModuloDatos->GrupoAnalisisDelDato(partes.at(0).trimmed(), partes.at(1).trimmed(), campo->AsString(),
                                                     QString());
        }
    } catch (const std::exception &) {
    }
    // Reached when no entry has the key, and also after a standard exception from the data access,
    // so a failed lookup prints as an empty value and the run goes on.
    return QString();
}
