// A supplier's UBL Quotation imported as a supplier offer: supplier by tax identifier (with or
// without a country prefix), lines, files stored from the document, and one unit of work.
#include "OdettePrueba.h"

#include "platform/comlib/bcQBX.h"

#include <QFile>

namespace {

// Builds a quotation file with the library's own generator, imports it through MDOdette, and
// compares the rows that reach the database. SetUp plants the supplier and articles the import
// must find; Documento writes the XML, and Adjunto the files it attaches. Two tests then edit the
// XML bytes before importing, to get values the generator was not given. A successful import
// returns the offer number, while a failed one returns 0 and explains itself in motivo.
class ImportarOferta : public ModuloOdette
{
protected:
    // OFERTAP holds one row per offer and LOFERTAP one per offer line. Tests that expect offer
    // number 1 rely on both starting without offers.
    QStringList TablasMas() const override { return {QStringLiteral("OFERTAP"), QStringLiteral("LOFERTAP")}; }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF, CodigoFPago, CodigoMoneda) VALUES (56, 'O''Brien & Hijos', 'B12345678', 3, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TOR', 'Tornillo M8')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo, Descripcion) VALUES (56, 'CH', 'X-1', 'Chapa 2 mm')"));
        // Attachments start in a subfolder, so a file of the same name directly in dir is never
        // the one Adjunto wrote.
        origen = dir.filePath(QStringLiteral("origen"));
        QDir().mkpath(origen);
    }

    QString Adjunto(const QString &nombre)
    {
        const QString path = origen + u'/' + nombre;
        // The file is closed when f goes out of scope, so its content is on disk before the caller
        // uses the path.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido de " + nombre.toUtf8());
        return path;
    }

    // Writes the quotation with the library, as the supplier's system would.
    QString Documento(const QString &cif, int cantidadLineas, const QStringList &adjuntos,
                      const QString &cantidad2 = QStringLiteral("2,5"), const QString &masCabecera = QString())
    {
        // Header fields are name=value pairs separated by CRLF. CantidadLineas ends without one,
        // so masCabecera must begin with its own.
        const QString cabecera = QStringLiteral("CIF=") + cif + QStringLiteral(
            "\r\nNumeroOferta=SO-9\r\nFechaOferta=10/03/2025\r\nFechaValidez=10/04/2025\r\nRazonSocial=O'Brien & \"Hijos\"\r\n"
            "DtoPPago=2,5\r\nCantidadLineas=") + QString::number(cantidadLineas) + masCabecera;
        // A middle dot ends each field and CRLF each line. Both lines are passed even when
        // cantidadLineas is 0.
        const QString lineas = QStringLiteral(
            "Linea=1\u00B7CodigoArticulo=TOR\u00B7Descripcion=Otro\u00B7Cantidad=12,5\u00B7Precio=100,50\u00B7Cantidad2=%1\u00B7\r\n"
            "Linea=2\u00B7PROVARTI_CodigoAlternativo=X-1\u00B7Descripcion=Chapa\u00B7Cantidad=1\u00B7Precio=-181,50\u00B7\r\n")
                                   .arg(cantidad2);
        const QString path = dir.filePath(QStringLiteral("Oferta.xml"));
        TbcQBX qbx;
        // The attachments are joined with nothing between them, so each entry must carry its own
        // CRLF. An empty result means the document was generated.
        EXPECT_EQ(qbx.GenerarDocumentoOfertaUBL(path, cabecera, lineas, false, adjuntos.join(QString())), QString());
        return path;
    }

    // Each row comes back as one string with columns joined by "|", a decimal comma and no
    // trailing zeros: 100,50 reads as 100,5.
    QStringList Filas(const QString &sql) { return ModuloOdette::Filas(nucleo->Database, sql); }

    QString origen;
};

// The document says ESB12345678 and the supplier is stored as B12345678; they must still match.
TEST_F(ImportarOferta, ProveedorPorCIFSinPrefijoYLineas)
{
    const QString documento = Documento(QStringLiteral("ESB12345678"), 2, {});
    QString motivo;
    ASSERT_EQ(MDOdette->ImportarOfertaUBLTeskaNet(documento, 0, motivo), 1) << motivo.toStdString();
    EXPECT_EQ(motivo, QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoProveedor, Nombre, EstadoGlobal, SuOferta, DtoPPago, RazonSocial FROM OFERTAP")),
              QStringList{QStringLiteral("56|O'Brien & Hijos|Ofertada|SO-9|2,5|O'Brien & \"Hijos\"")});
    // The stored descriptions win over the document's: "Otro" becomes "Tornillo M8" and "Chapa"
    // becomes "Chapa 2 mm".
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Estado FROM LOFERTAP ORDER BY Linea")),
              (QStringList{QStringLiteral("1|TOR|Tornillo M8|12,5|100,5|Ofertada"),
                           QStringLiteral("2|CH|Chapa 2 mm|1|-181,5|Ofertada")}));
}

// A remark of two lines keeps both, and a line of its text never becomes a value of its own.
TEST_F(ImportarOferta, ObservacionesDeDosLineas)
{
    const QString documento =
        Documento(QStringLiteral("ESB12345678"), 2, {}, QStringLiteral("2,5"), QStringLiteral("\r\nObservaciones=Entrega en 12,5 días[SALTO]CIF=B99999999"));
    QFile f(documento);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    f.close();
    // The remark's line break as another supplier's system writes it.
    ASSERT_TRUE(xml.contains("[SALTO]"));
    // Character references are needed because an XML parser turns a literal CRLF into a single LF.
    xml.replace("[SALTO]", "&#13;&#10;");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
    f.close();
    QString motivo;
    ASSERT_EQ(MDOdette->ImportarOfertaUBLTeskaNet(documento, 0, motivo), 1) << motivo.toStdString();
    // Supplier 56 shows that the CIF inside the remark did not replace the header's.
    EXPECT_EQ(Filas(QStringLiteral("SELECT REPLACE(Observaciones, CHAR(13) + CHAR(10), '#'), CodigoProveedor FROM OFERTAP")),
              QStringList{QStringLiteral("Entrega en 12,5 días#CIF=B99999999|56")});
}

// A "·" and a line break inside a line's value are part of it: the line keeps its quantity and
// price, and the extended description is stored whole.
TEST_F(ImportarOferta, ValoresDeLineaEnteros)
{
    const QString documento = Documento(QStringLiteral("B12345678"), 2, {});
    QFile f(documento);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    f.close();
    const QByteArray otro = "<Valor nombre=\"Descripcion\">Otro</Valor>";
    ASSERT_TRUE(xml.contains(otro)) << xml.constData();
    // The literal is split after \xB7 because the C of "Cantidad" is a hex digit and would be read
    // as part of the escape. The value mixes a CRLF with a bare LF, and both are expected back as
    // CRLF.
    xml.replace(otro, otro + "<Valor nombre=\"DescripcionAmpliada\">Uno\xC2\xB7" "Cantidad=999&#13;&#10;Precio=0\nDos</Valor>");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
    f.close();
    QString motivo;
    ASSERT_EQ(MDOdette->ImportarOfertaUBLTeskaNet(documento, 0, motivo), 1) << motivo.toStdString();
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, Cantidad, Precio, REPLACE(DescripcionAmpliada, CHAR(13) + CHAR(10), '#') "
                                   "FROM LOFERTAP ORDER BY Linea")),
              (QStringList{QStringLiteral("1|12,5|100,5|Uno\u00B7" "Cantidad=999#Precio=0#Dos"), QStringLiteral("2|1|-181,5|")}));
}

// Passing 7 instead of 0 makes the import use that number, which is also the key of the stored
// files.
TEST_F(ImportarOferta, SoloCabeceraYSusArchivos)
{
    QStringList adjuntos;
    for (int i = 0; i < 13; ++i) adjuntos << QStringLiteral("SO-9;") + Adjunto(QStringLiteral("doc%1.txt").arg(i)) + QStringLiteral("\r\n");
    const QString documento = Documento(QStringLiteral("B12345678"), 0, adjuntos);
    QString motivo;
    ASSERT_EQ(MDOdette->ImportarOfertaUBLTeskaNet(documento, 7, motivo), 7) << motivo.toStdString();
    EXPECT_TRUE(Filas(QStringLiteral("SELECT Linea FROM LOFERTAP")).isEmpty());
    const QStringList objetos = Filas(QStringLiteral("SELECT IdObjeto FROM BLOBTAB WHERE NombreTabla = 'OFERTAP' AND "
                                                     "ClaveTabla = '7' ORDER BY IdObjeto"));
    ASSERT_EQ(objetos.size(), 13);
    // Three-digit padding keeps text order equal to numeric order beyond nine files; unpadded, 12
    // would sort before 2.
    EXPECT_EQ(objetos[12], QStringLiteral("Entrada-Documento012"));
}

TEST_F(ImportarOferta, UnFalloEnLaLinea2NoDejaNada)
{
    // A row already in the way of the new offer's second line makes its insert fail.
    Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Descripcion) VALUES (1, 2, 'Huérfana')"));
    const QString documento = Documento(QStringLiteral("B12345678"), 2,
                                        {QStringLiteral("SO-9;") + Adjunto(QStringLiteral("plano.txt")) + QStringLiteral("\r\n")});
    QString motivo;
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    EXPECT_EQ(MDOdette->ImportarOfertaUBLTeskaNet(documento, 0, motivo), 0);
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("Error: "))) << motivo.toStdString();
    EXPECT_TRUE(Filas(QStringLiteral("SELECT NumeroOferta FROM OFERTAP")).isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, Descripcion FROM LOFERTAP")), QStringList{QStringLiteral("2|Huérfana")});
    EXPECT_TRUE(Filas(QStringLiteral("SELECT IdObjeto FROM BLOBTAB")).isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("plano.txt"))));
}

TEST_F(ImportarOferta, SinCIFOTextoEnUnNumeroNadaEscrito)
{
    QString motivo;
    EXPECT_EQ(MDOdette->ImportarOfertaUBLTeskaNet(Documento(QString(), 2, {}), 0, motivo), 0);
    EXPECT_EQ(motivo, QStringLiteral("El archivo XML no tiene el CIF/NIF definido."));
    EXPECT_EQ(MDOdette->ImportarOfertaUBLTeskaNet(Documento(QStringLiteral("B12345678"), 2, {}, QStringLiteral("1'); DROP TABLE X; --")), 0, motivo), 0);
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("Error: El valor de Cantidad2 no es un número"))) << motivo.toStdString();
    // A number that is not finite, or has more digits than a real keeps, is no number either.
    for (const char *cantidad : {"NaN", "inf", "1234567890123456789012345678901234567890"}) {
        EXPECT_EQ(MDOdette->ImportarOfertaUBLTeskaNet(Documento(QStringLiteral("B12345678"), 2, {}, QString::fromLatin1(cantidad)), 0, motivo), 0);
        // The exact match shows that motivo is replaced on each call, not appended to, and quotes
        // the text as received.
        EXPECT_EQ(motivo, QStringLiteral("Error: El valor de Cantidad2 no es un número: ") + QString::fromLatin1(cantidad));
    }
    EXPECT_TRUE(Filas(QStringLiteral("SELECT NumeroOferta FROM OFERTAP")).isEmpty());
}

} // namespace
