// The picture elements of a format: "Graf" (a picture from a file, a field or a stored
// object), "CBar" (a one-dimensional barcode), "DMtx" (DataMatrix) and "QRCd" (QR). Each draws
// on the printer's canvas or the current page picture, and in a PDF run on the PDF page too.
// Every failure (a missing file or field, an unreadable picture, a value the symbology
// refuses) leaves the element out and the page goes on. A turned barcode is turned in memory.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/GenelimpTexto.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/CodigosMatriz.h"
#include "platform/report/PrintBarcode.h"
#include "platform/rtl/StrConvert.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <exception>
#include <utility>

using namespace genelimp;

namespace {

const QLatin1String kPrefijoCampo("Camp:");
const QLatin1String kPrefijoConcatenacion("Conc:");

// The kind of a picture file by its name: JPEG, PNG or a bitmap.
const char *FormatoPorNombre(const QString &Nombre)
{
    const QString n = Nombre.toUpper();
    if (n.contains(QLatin1String(".JPEG")) || n.contains(QLatin1String(".JPG"))) return "JPEG";
    if (n.contains(QLatin1String(".PNG"))) return "PNG";
    return "BMP";
}

QImage CargarArchivo(const QString &Nombre)
{
    if (Nombre.isEmpty()) return {};
    // A bare name is a file of the working folder.
    const bool esRuta = Nombre.contains(u'\\') || Nombre.contains(u'/');
    return QImage(esRuta ? Nombre : CarpetaTrabajo + Nombre, FormatoPorNombre(Nombre));
}

QImage CargarDatos(const QByteArray &Datos)
{
    for (const char *formato : {"BMP", "JPEG", "PNG"}) {
        QImage imagen;
        if (imagen.loadFromData(Datos, formato)) return imagen;
    }
    return {};
}

bool EsGrafico(const TField *Campo)
{
    const TFieldType t = Campo->DataType();
    return t == TFieldType::ftGraphic || t == TFieldType::ftBlob || t == TFieldType::ftBytes
           || t == TFieldType::ftVarBytes;
}

TTipoCodigoBarras TipoCodigo(const QString &Tipo)
{
    if (Tipo == QLatin1String("EAN8")) return TTipoCodigoBarras::EAN8;
    if (Tipo == QLatin1String("EAN128")) return TTipoCodigoBarras::EAN128;
    if (Tipo == QLatin1String("Code39")) return TTipoCodigoBarras::Code39;
    if (Tipo == QLatin1String("Code128")) return TTipoCodigoBarras::Code128;
    if (Tipo == QLatin1String("Interleaved2OF5")) return TTipoCodigoBarras::Interleaved2of5;
    return TTipoCodigoBarras::EAN13;
}

// The turn of a rotation parameter (clockwise degrees on a y-down page); 0 for none.
int GradosGiro(const QString &Giro)
{
    if (Giro == QLatin1String("Girar+90")) return 270;
    if (Giro == QLatin1String("Girar-90")) return 90;
    if (Giro == QLatin1String("Girar180")) return 180;
    return 0;
}

} // namespace

void TfGENELIMP::DibujarImagen(QPainter &Lienzo, double X1, double Y1, double X2, double Y2, const QImage &Imagen)
{
    if (Imagen.isNull()) return;
    const QPoint origen = PuntoDispositivo(X1, Y1);
    const QRect r = X2 != 0 || Y2 != 0 ? RectanguloDispositivo(X1, Y1, X2, Y2) : QRect(origen, Imagen.size());
    if (r.width() <= 0 || r.height() <= 0) return;
    Lienzo.drawImage(r, Imagen);
    PDFGraficoEnPixeles(r, Imagen);
}

void TfGENELIMP::ImprimirGrafico(const QString &Parametros)
{
    if (EsSimulacion()) return;
    QPainter *canvas = EsModoTexto && Dispositivo == QLatin1String("Impresora") ? nullptr : Canvas();
    if (!canvas) return;
    try {
        TDataSet *tabla = EstaProcesandoLineas ? static_cast<TDataSet *>(LTemporal) : static_cast<TDataSet *>(Temporal);
        const QString origen = Parametro(Parametros, 5);
        QImage imagen;
        if (origen.startsWith(kPrefijoCampo)) {
            const QString nombre = origen.mid(kPrefijoCampo.size());
            if (nombre.contains(u'.') && nombre.toUpper().contains(QLatin1String("BLOBTAB"))) {
                const TField *campo = CampoTablaConexion(nombre, tabla);
                if (campo) imagen = CargarDatos(campo->AsBytes());
            } else if (nombre.contains(u'.')) {
                imagen = CargarArchivo(ValorCampoTablaConexion(nombre, tabla));
            } else if (const TField *campo = tabla ? tabla->FindField(nombre) : nullptr) {
                imagen = EsGrafico(campo) ? CargarDatos(campo->AsBytes()) : CargarArchivo(campo->AsString());
            }
        } else {
            imagen = CargarArchivo(origen);
        }
        DibujarImagen(*canvas, Numero(Parametro(Parametros, 1)), Numero(Parametro(Parametros, 2)),
                      Numero(Parametro(Parametros, 3)), Numero(Parametro(Parametros, 4)), imagen);
    } catch (const std::exception &) {
        // The element is left out.
    }
}

bool TfGENELIMP::DibujarCodigoBarrasGirado(const TPrintBarcode &Codigo, QPainter &Lienzo, const QString &Parametros,
                                           const QString &Giro)
{
    const int grados = GradosGiro(Giro);
    if (grados == 0) return Codigo.Draw(Lienzo);
    // A quarter turn draws the code with its sides exchanged, so that once turned it fills
    // the element's rectangle.
    TPrintBarcode dibujo = Codigo;
    if (grados != 180) std::swap(dibujo.Width, dibujo.Height);
    const QImage recto = dibujo.Imagen();
    if (recto.isNull()) return false;
    const QImage girado = recto.transformed(QTransform().rotate(grados), Qt::FastTransformation);
    DibujarImagen(Lienzo, Numero(Parametro(Parametros, 1)), Numero(Parametro(Parametros, 2)),
                  Numero(Parametro(Parametros, 3)), Numero(Parametro(Parametros, 4)), girado);
    return true;
}

void TfGENELIMP::ImprimirCodigoBarras(const QString &Parametros)
{
    QPainter *canvas = EsModoTexto && Dispositivo == QLatin1String("Impresora") ? nullptr : Canvas();
    if (!canvas) return;
    try {
        TDataSet *tabla = EstaProcesandoLineas ? static_cast<TDataSet *>(LTemporal) : static_cast<TDataSet *>(Temporal);
        // 1.
        QString valor = Parametro(Parametros, 5);
        if (valor.startsWith(kPrefijoCampo)) {
            valor = valor.mid(kPrefijoCampo.size());
            if (const TField *campo = tabla ? tabla->FindField(valor) : nullptr) valor = campo->AsString();
        } else if (valor.startsWith(kPrefijoConcatenacion)) {
            valor = EvaluarConcatenacion(valor.mid(kPrefijoConcatenacion.size()), tabla);
        }
        // 2.
        TPrintBarcode &c = PrintBarcode1;
        c.AutoPosicion = false;
        c.AutoTamano = false;
        c.Text = valor;
        const QString tipo = Parametro(Parametros, 6);
        c.Tipo = TipoCodigo(tipo);
        if (tipo == QLatin1String("UPCA")) {
            c.Text = u'0' + valor;
            c.AutoTamano = true;
        }
        // 3.
        if (!TryStrToFloatRegional(Parametro(Parametros, 7), c.Aumento) || c.Aumento <= 0) c.Aumento = 1;
        if (c.Aumento != 1) c.AlturaPulgadas = c.Aumento;
        // 4.
        const double x1 = Numero(Parametro(Parametros, 1));
        const double y1 = Numero(Parametro(Parametros, 2));
        const QRect r = RectanguloDispositivo(x1, y1, Numero(Parametro(Parametros, 3)), Numero(Parametro(Parametros, 4)));
        c.Left = r.left();
        c.Top = r.top();
        c.Width = r.width();
        c.Height = r.height();
        const bool impresora = Dispositivo == QLatin1String("Impresora");
        const double x10 = impresora ? ImpresoraX(10) : PantallaX(10);
        const double y10 = impresora ? ImpresoraY(10) : PantallaY(10);
        c.DensidadX = impresora ? x10 * 1.3 / 10 : x10 / 10;
        c.DensidadY = y10 / 10;
        // 5.
        const QString giro = Parametro(Parametros, 8);
        if (!DibujarCodigoBarrasGirado(c, *canvas, Parametros, giro)) return;
        // A turned code reached the PDF page as a picture already.
        if (GradosGiro(giro) == 0) {
            const QImage imagen = c.Imagen();
            PDFGraficoEnPixeles(QRect(QPoint(c.Left, c.Top), imagen.size()), imagen);
        }
    } catch (const std::exception &) {
        // The element is left out.
    }
}

void TfGENELIMP::ImprimirDataMatrix(const QString &Parametros)
{
    if (EsSimulacion()) return;
    QPainter *canvas = EsModoTexto && Dispositivo == QLatin1String("Impresora") ? nullptr : Canvas();
    if (!canvas) return;
    try {
        TDataSet *tabla = EstaProcesandoLineas ? static_cast<TDataSet *>(LTemporal) : static_cast<TDataSet *>(Temporal);
        const QString texto = EvaluarConcatenacion(Parametro(Parametros, 5), tabla);
        DibujarImagen(*canvas, Numero(Parametro(Parametros, 1)), Numero(Parametro(Parametros, 2)),
                      Numero(Parametro(Parametros, 3)), Numero(Parametro(Parametros, 4)),
                      codigosmatriz::ImagenDataMatrix(texto.toUtf8()));
    } catch (const std::exception &) {
        // The element is left out.
    }
}

void TfGENELIMP::ImprimirCodigoQR(const QString &Parametros)
{
    if (EsSimulacion()) return;
    QPainter *canvas = EsModoTexto && Dispositivo == QLatin1String("Impresora") ? nullptr : Canvas();
    if (!canvas) return;
    try {
        const QString valor = Parametro(Parametros, 5);
        // 1. The invoice-reporting QR belongs to a document's first page.
        if (valor == QLatin1String("QRVRX") && NumeroPagina > 1) return;
        // 2.
        TDataSet *tabla = EstaProcesandoLineas ? static_cast<TDataSet *>(LTemporal) : static_cast<TDataSet *>(Temporal);
        const QString texto = EvaluarConcatenacion(valor, tabla);
        if (texto.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return;
        // 3. and 4.: always stretched into the rectangle.
        const QImage qr = codigosmatriz::ImagenQR(texto.toUtf8());
        if (qr.isNull()) return;
        const QRect r = RectanguloDispositivo(Numero(Parametro(Parametros, 1)), Numero(Parametro(Parametros, 2)),
                                              Numero(Parametro(Parametros, 3)), Numero(Parametro(Parametros, 4)));
        if (r.width() <= 0 || r.height() <= 0) return;
        canvas->drawImage(r, qr);
        PDFGraficoEnPixeles(r, qr);
    } catch (const std::exception &) {
        // The element is left out.
    }
}
