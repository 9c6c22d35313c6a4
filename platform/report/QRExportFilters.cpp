/*
 * Turns the texts placed on generated pages into plain text, CSV or HTML files. Export asks the
 * subclass for the whole content through Contenido and then writes it in one go. The text and CSV
 * filters first rebuild lines from pixel positions with QRLineasPagina, while the HTML filter
 * keeps each text's rectangle. Pages are numbered from 1 and the result is encoded as UTF-8.
 */
#include "platform/report/QRExportFilters.h"

#include "platform/report/QRPrinter.h"

#include <QSaveFile>

#include <algorithm>

QList<QList<TQRTextoPagina>> QRLineasPagina(QList<TQRTextoPagina> Textos)
{
    constexpr int kTolerancia = 4;
    // The grouping below compares a text only with the current line, so the tops must be in
    // ascending order first.
    std::stable_sort(Textos.begin(), Textos.end(),
                     [](const TQRTextoPagina &a, const TQRTextoPagina &b) { return a.Rect.top() < b.Rect.top(); });
    QList<QList<TQRTextoPagina>> lineas;
    int arriba = 0;
    for (const TQRTextoPagina &t : std::as_const(Textos)) {
        // The distance is taken from the first text of the line, not the previous one, so a line
        // cannot drift down: tops 100, 103 and 106 give one line with the first two and a new one
        // for 106.
        if (lineas.isEmpty() || t.Rect.top() - arriba > kTolerancia) {
            lineas.append(QList<TQRTextoPagina>());
            arriba = t.Rect.top();
        }
        lineas.last() << t;
    }
    for (auto &l : lineas)
        std::stable_sort(l.begin(), l.end(),
                         [](const TQRTextoPagina &a, const TQRTextoPagina &b) { return a.Rect.left() < b.Rect.left(); });
    return lineas;
}

namespace {

QList<QList<TQRTextoPagina>> Lineas(const QList<TQRTextoPagina> &Textos)
{
    return QRLineasPagina(Textos);
}

QString UnaLinea(const QString &Texto)
{
    QString t = Texto;
    // The pair goes first so that "\r\n" becomes one space, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    return t;
}

} // namespace

TQRExportFilter::TQRExportFilter(QObject *Owner) : QObject(Owner) {}

void TQRExportFilter::Export(const TQRPrinter &Paginas, const QString &Archivo) const
{
    QSaveFile destino(Archivo);
    const QByteArray contenido = Contenido(Paginas);
    // QSaveFile replaces the target only on commit. A failed open, a short write or a failed
    // commit stops the chain and leaves any earlier file as it was.
    if (!destino.open(QIODevice::WriteOnly) || destino.write(contenido) != contenido.size() || !destino.commit())
        throw EQRImpresion(QStringLiteral("No es posible grabar el archivo %1").arg(Archivo).toStdString());
}

QByteArray TQRAsciiExportFilter::Contenido(const TQRPrinter &Paginas) const
{
    QString salida;
    for (int n = 1; n <= Paginas.PageCount(); ++n) {
        for (const auto &linea : Lineas(Paginas.Textos(n))) {
            QString texto;
            for (const TQRTextoPagina &t : linea) {
                const QString valor = UnaLinea(t.Texto);
                int columna = t.Rect.left() / PixelesPorCaracter;
                // The text ends at the right edge: 8 characters in a rectangle from 400 with width
                // 80 end at 480 / 8 = 60 and so start at column 52. A text too long for its
                // rectangle starts at the left column instead.
                if (t.Alineacion & Qt::AlignRight)
                    columna = std::max(columna, (t.Rect.right() + 1) / PixelesPorCaracter - int(valor.size()));
                else if (t.Alineacion & Qt::AlignHCenter)
                    columna = std::max(columna, (t.Rect.center().x() / PixelesPorCaracter) - int(valor.size()) / 2);
                // Items never overwrite the one before them.
                if (!texto.isEmpty()) columna = std::max(columna, int(texto.size()) + 1);
                texto = texto.leftJustified(columna, u' ') + valor;
            }
            salida += texto + QStringLiteral("\r\n");
        }
        // A form feed separates pages, so none follows the last.
        if (n < Paginas.PageCount()) salida += u'\f';
    }
    return salida.toUtf8();
}

QByteArray TQRCSVFilter::Contenido(const TQRPrinter &Paginas) const
{
    QString salida;
    for (int n = 1; n <= Paginas.PageCount(); ++n) {
        for (const auto &linea : Lineas(Paginas.Textos(n))) {
            QStringList campos;
            for (const TQRTextoPagina &t : linea) {
                QString valor = UnaLinea(t.Texto);
                // Quotes inside are doubled, so 5" pipe becomes "5"" pipe". Line breaks need no
                // quoting, since UnaLinea has already replaced them.
                if (valor.contains(m_separator) || valor.contains(u'"'))
                    valor = u'"' + valor.replace(u'"', QLatin1String("\"\"")) + u'"';
                campos << valor;
            }
            salida += campos.join(m_separator) + QStringLiteral("\r\n");
        }
    }
    return salida.toUtf8();
}

QByteArray TQRHTMLDocumentFilter::Contenido(const TQRPrinter &Paginas) const
{
    const QSize papel = Paginas.PaperSizePixels();
    QString salida = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n"
        ".pagina{position:relative;width:%1px;height:%2px;border:1px solid #ccc;margin:8px;"
        "font-family:Arial,'Liberation Sans',sans-serif;font-size:8pt}\n"
        ".pagina div{position:absolute;overflow:hidden;white-space:pre-wrap}\n"
        "</style></head><body>\n").arg(papel.width()).arg(papel.height());
    for (int n = 1; n <= Paginas.PageCount(); ++n) {
        salida += QStringLiteral("<div class=\"pagina\">\n");
        // Line breaks are kept here, since the pre-wrap style shows them. The text is filled in
        // last, so a "%1" inside it is not replaced by a later arg.
        for (const TQRTextoPagina &t : Paginas.Textos(n)) {
            const QString alineacion = t.Alineacion & Qt::AlignRight     ? QStringLiteral("right")
                                       : t.Alineacion & Qt::AlignHCenter ? QStringLiteral("center")
                                                                         : QStringLiteral("left");
            salida += QStringLiteral("<div style=\"left:%1px;top:%2px;width:%3px;height:%4px;text-align:%5\">%6</div>\n")
                          .arg(t.Rect.left()).arg(t.Rect.top()).arg(t.Rect.width()).arg(t.Rect.height())
                          .arg(alineacion, t.Texto.toHtmlEscaped());
        }
        salida += QStringLiteral("</div>\n");
    }
    salida += QStringLiteral("</body></html>\n");
    return salida.toUtf8();
}
