// A customer's UBL RequestForQuotation imported as a customer offer "Solicitada": customer by
// tax identifier, articles by our code or the customer's, prices from the customer's
// conditions line by line, the "[Ref:" description of an unknown code, and one unit of work.
#include "OdettePrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/bcQBX.h"

#include <QFile>

namespace {

class ImportarSolicitud : public EnCadaMotor<ModuloOdette>
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("OFERTA"), QStringLiteral("LOFERTA"), QStringLiteral("CLIENTE"),
                QStringLiteral("CLIEARTI"), QStringLiteral("CLIEARTR"), QStringLiteral("DIRCCION")};
    }
    void SetUp() override
    {
        EnCadaMotor<ModuloOdette>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CodigoFPago, CodigoMoneda) "
                                "VALUES (30, 'O''Brien & Hijos', 'B12345678', 3, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TOR', 'Tornillo M8')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('CH', 'Chapa 2 mm')"));
        // The customer's net price of the screw; the sheet has no conditions.
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo, EsPrecioNeto, PrecioVenta, "
                                "Descripcion) VALUES (30, 'TOR', 'T-30', 'SI', 12.5, 'Tornillo del cliente')"));
    }

    // Writes the request with the library, as the customer's system would.
    QString Documento(const QString &cif, int cantidadLineas, const QString &lineas)
    {
        const QString cabecera = QStringLiteral("CIF=") + cif + QStringLiteral(
            "\r\nNumeroSolicitud=RQ-7\r\nFecha=10/03/2025\r\nFechaLimite=10/04/2025\r\nRazonSocial=O'Brien & \"Hijos\"\r\n"
            "CantidadLineas=") + QString::number(cantidadLineas);
        const QString path = dir.filePath(QStringLiteral("Solicitud.xml"));
        TbcQBX qbx;
        EXPECT_EQ(qbx.GenerarDocumentoSolicitudOfertaUBL(path, cabecera, lineas, QString()), QString());
        return path;
    }

    QStringList Filas(const QString &sql) { return ModuloOdette::Filas(nucleo->Database, sql); }
    int ImportarSolicitudOk(const QString &path, QString &problemas)
    {
        return MDOdette->ImportarSolicitudOfertaUBLTeskaNet(path, 0, problemas);
    }
};

TEST_P(ImportarSolicitud, OfertaSolicitadaConPreciosDelCliente)
{
    const QString lineas = QStringLiteral(
        "Linea=1\u00B7CodigoArticulo=TOR\u00B7Descripcion=Otro\u00B7Cantidad=12,5\u00B7\r\n"
        "Linea=2\u00B7CodigoArticulo=CH\u00B7Descripcion=Chapa\u00B7Cantidad=2,5\u00B7\r\n"
        "Linea=3\u00B7CLIEARTI_CodigoAlternativo=Z-1\u00B7Descripcion=Pieza\u00B7Cantidad=1\u00B7\r\n"
        "Linea=4\u00B7CLIEARTI_CodigoAlternativo=Z-2\u00B7Descripcion=Pieza larguísima de acero O'Brien S\u00B7Cantidad=1\u00B7\r\n"
        "Linea=5\u00B7CLIEARTI_CodigoAlternativo=T-30\u00B7Cantidad=1\u00B7\r\n");
    QString problemas;
    const int numero = ImportarSolicitudOk(Documento(QStringLiteral("B12345678"), 5, lineas), problemas);
    ASSERT_EQ(numero, 1) << problemas.toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoCliente, Nombre, SuReferencia, EstadoGlobal, CodigoFPago, CodigoMoneda FROM OFERTA")),
              QStringList{QStringLiteral("30|O'Brien & Hijos|RQ-7|Solicitada|3|1")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT FechaSolicitud, FechaValidez FROM OFERTA")), QStringList{QStringLiteral("10/03/2025|10/04/2025")});
    const QString ref45 = QStringLiteral("[Ref:Z-2] Pieza larguísima de acero O'Brien S");
    ASSERT_EQ(ref45.size(), 45);
    // The line's own extended description follows a CRLF, kept as it is even when nothing follows.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, DescripcionAmpliada, Precio, Importe, Estado "
                                   "FROM LOFERTA ORDER BY Linea")),
              (QStringList{QStringLiteral("1|TOR|Tornillo M8||12,5|156,25|Solicitada"),
                           // No conditions: no price, even after a line that had them.
                           QStringLiteral("2|CH|Chapa 2 mm||0|0|Solicitada"),
                           QStringLiteral("3||[Ref:Z-1] Pieza|\r\n|0|0|Solicitada"),
                           QStringLiteral("4||") + ref45.left(40) + QStringLiteral("|++") + ref45.mid(40) +
                               QStringLiteral("\r\n|0|0|Solicitada"),
                           QStringLiteral("5|TOR|Tornillo del cliente||12,5|12,5|Solicitada")}));
}

TEST_P(ImportarSolicitud, MalasEntradasNoEscribenNada)
{
    QString problemas;
    // No tax identifier.
    EXPECT_EQ(ImportarSolicitudOk(Documento(QString(), 0, QString()), problemas), 0);
    EXPECT_EQ(problemas, QStringLiteral("El archivo XML no tiene el CIF/NIF definido.\r\n"));
    // A delivery date that is not a date in the second line: nothing at all.
    const QString lineas = QStringLiteral("Linea=1\u00B7CodigoArticulo=TOR\u00B7Cantidad=1\u00B7\r\n"
                                          "Linea=2\u00B7CodigoArticulo=CH\u00B7Cantidad=1\u00B7FechaEntrega=mañana\u00B7\r\n");
    EXPECT_EQ(ImportarSolicitudOk(Documento(QStringLiteral("B12345678"), 2, lineas), problemas), 0);
    EXPECT_TRUE(problemas.contains(QStringLiteral("FechaEntrega"))) << problemas.toStdString();
    // A quantity that is not a finite number, or has more digits than a real keeps.
    for (const char *cantidad : {"NaN", "1234567890123456789012345678901234567890"}) {
        const QString mala = QStringLiteral("Linea=1\u00B7CodigoArticulo=TOR\u00B7Cantidad=") + QString::fromLatin1(cantidad)
                             + QStringLiteral("\u00B7\r\n");
        EXPECT_EQ(ImportarSolicitudOk(Documento(QStringLiteral("B12345678"), 1, mala), problemas), 0);
        EXPECT_TRUE(problemas.contains(QStringLiteral("El valor de Cantidad de la línea 1 no es un número: ") + QString::fromLatin1(cantidad)))
            << problemas.toStdString();
    }
    EXPECT_TRUE(Filas(QStringLiteral("SELECT NumeroOferta FROM OFERTA")).isEmpty());
    EXPECT_TRUE(Filas(QStringLiteral("SELECT NumeroOferta FROM LOFERTA")).isEmpty());
    EXPECT_FALSE(TransaccionEnCurso);
    // A header refused three times.
    Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, SuReferencia) VALUES (4, 'Otra')"));
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    EXPECT_EQ(MDOdette->ImportarSolicitudOfertaUBLTeskaNet(Documento(QStringLiteral("B12345678"), 0, QString()), 4, problemas), 0);
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_TRUE(problemas.contains(QStringLiteral("No ha sido posible grabar la oferta N.4"))) << problemas.toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroOferta, SuReferencia FROM OFERTA")), QStringList{QStringLiteral("4|Otra")});
    // A DOCTYPE is refused by the library.
    const QString doctype = dir.filePath(QStringLiteral("d.xml"));
    QFile f(doctype);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>");
    f.close();
    EXPECT_EQ(ImportarSolicitudOk(doctype, problemas), 0);
    EXPECT_TRUE(problemas.startsWith(QStringLiteral("Error:"))) << problemas.toStdString();
}

KRM_ON_EVERY_ENGINE(ImportarSolicitud);

} // namespace
