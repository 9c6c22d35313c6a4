/*
 * Writes the texts of the generated pages into a workbook through one TbcExcel object.
 * QRLineasPagina groups each page's texts into rows, and NumeroDecimal decides whether a cell is
 * stored as a number or as text. The library's sections are opened and closed in a fixed order,
 * and the first call that fails abandons the document.
 */
#include "platform/report/QRExcelFilter.h"

#include "platform/comlib/bcExcel.h"
#include "platform/report/QRPrinter.h"

#include <QRegularExpression>

QString TQRExcelFilter::NumeroDecimal(const QString &Texto)
{
    // Decimals are required and dots must split the digits in threes: "1.234,50" and "1234,5"
    // match, while "1234", "1.234" and "12.34,5" stay text.
    static const QRegularExpression kNumero(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+),\\d+$"));
    const QString t = Texto.trimmed();
    if (!kNumero.match(t).hasMatch()) return QString();
    QString n = t;
    // Dots go first; once the comma had become a dot, removing them would lose the decimal point.
    // "1.234,50" becomes "1234.50".
    n.remove(u'.').replace(u',', u'.');
    return n;
}

void TQRExcelFilter::Export(const TQRPrinter &Paginas, const QString &Archivo) const
{
    TbcExcel libro;
    QString error;
    // error is captured by reference and the checked call runs before this body, so the message
    // holds what that call wrote.
    auto comprobar = [&](bool ok) {
        if (ok) return;
        libro.DescartarDocumentoMasivo();
        throw EQRImpresion(QStringLiteral("No es posible grabar el archivo %1: %2").arg(Archivo, error).toStdString());
    };
    comprobar(libro.CrearDocumentoMasivo(Archivo, error));
    comprobar(libro.IniciarDatosColumnas(error));
    comprobar(libro.CerrarDatosColumnas(error));
    comprobar(libro.IniciarDatosHoja(error));
    int fila = 0;
    for (int n = 1; n <= Paginas.PageCount(); ++n) {
        for (const auto &linea : QRLineasPagina(Paginas.Textos(n))) {
            comprobar(libro.IniciarFilaMasivo(++fila, error));
            int columna = 0;
            for (const TQRTextoPagina &t : linea) {
                QString valor = t.Texto;
                valor.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
                const QString numero = NumeroDecimal(valor);
                comprobar(numero.isEmpty() ? libro.AsignarValorCeldaStringMasivo(fila, ++columna, valor, error)
                                           : libro.AsignarValorCeldaDecimalMasivo(fila, ++columna, numero, error));
            }
            comprobar(libro.CerrarFilaMasivo(error));
        }
    }
    comprobar(libro.CerrarDatosHoja(error));
    comprobar(libro.CerrarDocumentoMasivo(error));
}
