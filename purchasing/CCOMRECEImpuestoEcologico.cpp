// TfCCOMRECE: the automatic eco-tax lines of a receipt from a domestic supplier, numbered from
// 9000 on and rebuilt as a whole: one per eco-tax article of the receipt's articles, for their
// summed quantity, at the eco article's last tariff. They carry no stock movement, order link
// or check.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"

namespace {

// A number as InsertSQL takes it: written with "." and not quoted (InsertSQL quotes).
QString NumeroSQL(double Valor)
{
    return ConvertirVariantEnTexto(Variant(Valor), QStringLiteral("Desentrecomillar"));
}

// A text on one line of InsertSQL's block: its line breaks become blanks.
QString LineaUnica(QString Texto)
{
    Texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    Texto.replace(u'\r', u' ');
    Texto.replace(u'\n', u' ');
    return Texto;
}

} // namespace

bool TfCCOMRECE::RegenerarLineasImpuestoEcologico()
{
    const int registro = EnteroCampo(Table1, QStringLiteral("NumeroRegistro"));
    const int proveedor = EnteroCampo(Table1, QStringLiteral("CodigoProveedor"));
    if (recepcion::Valor(QStringLiteral("SELECT Origen FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor)).trimmed()
        != QLatin1String("Nacional"))
        return true;
    // 1. The old automatic lines go.
    bool fallida = false;
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM LENTRADA   WHERE NumeroRegistro = ") + QString::number(registro)
                                           + QStringLiteral("    AND Linea >= ") + QString::number(recepcion::kPrimeraLineaEco),
                                       QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (fallida) return false;
    // 2. The eco articles of the receipt's articles with their summed quantities.
    const QList<QStringList> ecos = recepcion::Filas(
        QStringLiteral("SELECT E.CodigoArticuloEco, SUM(L.Cantidad) AS Cantidad FROM LENTRADA L   JOIN ECOARTIC E ON L.CodigoArticulo = "
                       "E.CodigoArticulo   WHERE L.NumeroRegistro = ")
            + QString::number(registro) + QStringLiteral("  GROUP BY E.CodigoArticuloEco ") + QStringLiteral("  ORDER BY E.CodigoArticuloEco"),
        &fallida);
    if (fallida) return false;
    // 3. One line each.
    const int moneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
    int linea = recepcion::kPrimeraLineaEco;
    bool correcto = true;
    for (const QStringList &e : ecos) {
        const QString eco = e.value(0);
        const double cantidad = recepcion::Numero(e.value(1));
        const double precio = recepcion::Numero(recepcion::Valor(QStringLiteral("SELECT TOP 1 Precio FROM TARIFA   WHERE CodigoArticulo = ") + Entrecomillar(eco)
                                           + QStringLiteral("  ORDER BY NumeroTarifa DESC")));
        const double importe = recepcion::Almacen().CalculaImporteLinea(cantidad, precio, 0, 0, 0, moneda);
        const QString descripcion = LineaUnica(recepcion::Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO   WHERE Codigo = ") + Entrecomillar(eco)));
        const QString ampliada =
            LineaUnica(recepcion::Valor(QStringLiteral("SELECT DescripcionAmpliada FROM ARTICULO   WHERE Codigo = ") + Entrecomillar(eco)));
        const QStringList bloque = {
            QStringLiteral("LENTRADA"),
            QStringLiteral("NumeroRegistro=") + QString::number(registro),
            QStringLiteral("Linea=") + QString::number(linea++),
            QStringLiteral("CodigoArticulo=") + LineaUnica(eco),
            QStringLiteral("Descripcion=") + descripcion.trimmed(),
            QStringLiteral("DescripcionAmpliada=") + ampliada.trimmed(),
            QStringLiteral("Cantidad=") + NumeroSQL(cantidad),
            QStringLiteral("Precio=") + NumeroSQL(precio),
            QStringLiteral("Importe=") + NumeroSQL(importe),
            QStringLiteral("PorcentajeIVA=") + NumeroSQL(recepcion::Almacen().PorcentajeIVACompra(proveedor, eco, QString())),
            QStringLiteral("PorcentajeRgo=") + NumeroSQL(recepcion::Almacen().PorcentajeRgoCompra(proveedor, eco, QString())),
        };
        if (!TModuloDatos::InsertSQL(bloque.join(QStringLiteral("\r\n")), QStringLiteral("Database"),
                                     QStringLiteral("Silenciosa,NoSustituirComillaDoble")))
            correcto = false;
    }
    // 4.
    TModuloDatos::RefrescarTabla(Table2);
    return correcto;
}
