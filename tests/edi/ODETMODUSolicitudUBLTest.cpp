// The request for quotation written for the document platform as a UBL RequestForQuotation:
// the file's name, the blocks read back from it, and the attached files offered.
#include "OdettePrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/comlib/bcQBX.h"

#include <QFile>
#include <QProcess>

namespace {

// Generates requests for quotation as UBL files in a documents folder and reads them back through
// TbcQBX, so that what is checked is the content that survives the round trip. The setup stores
// requests whose numbers are prefixes of one another, with lines for only two of them. Tests with
// attachments store the files and set the dialog answer before generating, then look at the folder
// before reading the document, because reading puts the attached files back into that folder.
class SolicitudUBL : public ModuloOdette
{
protected:
    QStringList TablasMas() const override { return {QStringLiteral("SOLICTD"), QStringLiteral("LSOLICTD")}; }
    void SetUp() override
    {
        ModuloOdette::SetUp();
        // A skip or fatal failure inside the base SetUp leaves only that function, so it has to be
        // tested here before inserting into a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF) VALUES (56, 'Aceros', 'B12345678')"));
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre, Direccion, Poblacion, Pais) "
                                "VALUES ('ALM', 'Almacén', 'Pol. Azitain 3', 'Eibar', 'España')"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, Telefono, Fax) VALUES (4, 'Transportes A & B', '943', '944')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (56, 'TOR-12', 'X-1')"));
        // 7 and 70, and 12 and 120, share their first digits, so that a search by prefix would mix
        // their files. 123456789 has more than eight digits and no lines. The supplier name
        // carries quotes, an apostrophe and an ampersand, which XML has to escape and the reader
        // has to restore.
        for (int numero : {7, 12, 70, 120, 123456789})
            Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, "
                                    "CodigoDireccionRecepcion, CodigoTransporte, EstadoGlobal) VALUES (%1, "
                                    "'2025-03-10', 56, 'Aceros \"O''Brien\" & Hijos', 'ALM', 4, 'Pendiente')")
                         .arg(numero));
        // TOR-12 is the article for which supplier 56 has an alternative code, X-1. The CH-3 of
        // the next line has none, which gives the empty case.
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoProveedor, CodigoArticulo, "
                                "Descripcion, Cantidad, Estado) VALUES (7, 1, 56, 'TOR-12', 'Tornillo & tuerca', 12.5, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoProveedor, CodigoArticulo, "
                                "Descripcion, Cantidad, Estado) VALUES (7, 2, 56, 'CH-3', 'Chapa', 2.5, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoProveedor, CodigoArticulo, "
                                "Descripcion, Cantidad, Estado) VALUES (12, 1, 56, 'CH-3', 'Chapa', 1, 'Pendiente')"));
    }

    // Stores a small file as an object of the record.
    void Adjuntar(const QString &tabla, const QString &clave, const QString &id, const QString &nombre,
                  const QByteArray &datos)
    {
        // The source lies outside the documents folder, so it does not show up when the tests list
        // that folder.
        const QString origen = dir.filePath(QStringLiteral("origen.bin"));
        QFile f(origen);
        // A failed ASSERT leaves only this helper: the calling test goes on, already marked as
        // failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
        // Closing writes the buffered bytes to disk before the module reads the file by its path.
        f.close();
        // The key is the request number for a header, such as 7, and number and line for a line,
        // such as 7|1. The name and the type TXT together form the extracted file's name.
        ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(tabla, clave, id, QStringLiteral("TXT"), origen, nombre, QString()));
    }

    // The header has one name=value per line, the lines block has one row per request line with
    // its fields separated by a middle dot, and the attachments are key;path entries, each ended
    // by a line break.
    struct Bloques
    {
        QString cabecera, lineas, adjuntos;
    };
    Bloques Leer(const QString &path)
    {
        Bloques b;
        TbcQBX qbx;
        // EXPECT is needed here, since ASSERT can be used only in functions that return void. An
        // empty text means that the import succeeded.
        EXPECT_EQ(qbx.ImportarDocumentoSolicitudOfertaUBL(path, b.cabecera, b.lineas, b.adjuntos), QString());
        return b;
    }
    int Preguntas() const
    {
        // The list of dialogs keeps growing during a test, so this counts the question over all
        // calls since the list was last cleared.
        return int(dialogos.filter(QStringLiteral("C|¿Desea incluir los documentos adjuntos en la solicitud?")).size());
    }
};

TEST_F(SolicitudUBL, ElArchivoLlevaElNumeroConOchoCifrasAlMenos)
{
    // 7 is filled with zeros to eight digits, while the nine digits of 123456789 are kept whole.
    EXPECT_EQ(MDOdette->GenerarSolicitudOfertaUBLTeskaNet(7), carpeta + QStringLiteral("/SolcOferta00000007.xml"));
    EXPECT_EQ(MDOdette->GenerarSolicitudOfertaUBLTeskaNet(123456789), carpeta + QStringLiteral("/SolcOferta123456789.xml"));
    EXPECT_EQ(ArchivosCarpeta(), (QStringList{QStringLiteral("SolcOferta00000007.xml"), QStringLiteral("SolcOferta123456789.xml")}));
    // An independent parser checks that the file is well-formed XML. If the tool cannot start or
    // takes longer than 20 seconds, the wait returns false and the test fails.
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), carpeta + QStringLiteral("/SolcOferta00000007.xml")});
    ASSERT_TRUE(xmllint.waitForFinished(20000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

TEST_F(SolicitudUBL, LosBloquesLeidosTraenCabeceraLineasYEmpresa)
{
    const Bloques b = Leer(MDOdette->GenerarSolicitudOfertaUBLTeskaNet(7));
    const QStringList cabecera = b.cabecera.split(QStringLiteral("\r\n"));
    EXPECT_EQ(cabecera.value(0), QStringLiteral("NumeroSolicitud=7"));
    for (const QString &linea : {QStringLiteral("Nombre=Aceros \"O'Brien\" & Hijos"), QStringLiteral("PROVEEDR_CIF=B12345678"),
                                 QStringLiteral("DIRRECEP_Direccion=Pol. Azitain 3"), QStringLiteral("DIRRECEP_Pais=España"),
                                 QStringLiteral("TRANSPRT_Nombre=Transportes A & B"), QStringLiteral("TRANSPRT_FAX=944"),
                                 QStringLiteral("CantidadLineas=2"), QStringLiteral("PARAGENE_RazonSocial=Talleres Vuvuri, S.L."),
                                 QStringLiteral("PARAGENE_CIF=A00000001"), QStringLiteral("PARAGENE_PersonaContacto=Ane")})
        EXPECT_TRUE(cabecera.contains(linea)) << linea.toStdString() << "\n" << b.cabecera.toStdString();
    // The company's lines close the header, after the line count and the time.
    EXPECT_EQ(cabecera.last(), QStringLiteral("PARAGENE_PersonaContacto=Ane"));
    // The time is the eighth line from the end, so exactly seven company lines follow it. A new
    // company line in the header moves this index.
    EXPECT_TRUE(cabecera.at(cabecera.size() - 8).startsWith(QStringLiteral("Hora=")));
    const QStringList lineas = b.lineas.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 2);
    // The quantity comes back with a decimal comma. Splitting first makes each comparison cover a
    // whole field, not a part of the row.
    EXPECT_TRUE(lineas[0].split(u'\u00B7').contains(QStringLiteral("Cantidad=12,5"))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].split(u'\u00B7').contains(QStringLiteral("PROVARTI_CodigoAlternativo=X-1")));
    EXPECT_TRUE(lineas[0].split(u'\u00B7').contains(QStringLiteral("Descripcion=Tornillo & tuerca")));
    // Matches only when the value is empty, because the whole field is compared: the name stays in
    // the row even without an alternative code.
    EXPECT_TRUE(lineas[1].split(u'\u00B7').contains(QStringLiteral("PROVARTI_CodigoAlternativo=")));
    EXPECT_EQ(b.adjuntos, QString());
}

TEST_F(SolicitudUBL, SinLineasElBloqueVaVacioYLaCuentaEsCero)
{
    // This request has neither lines nor attachments, so the lines block is empty and the user is
    // not asked.
    const Bloques b = Leer(MDOdette->GenerarSolicitudOfertaUBLTeskaNet(123456789));
    EXPECT_EQ(b.lineas, QString());
    EXPECT_TRUE(b.cabecera.split(QStringLiteral("\r\n")).contains(QStringLiteral("CantidadLineas=0")));
    EXPECT_EQ(Preguntas(), 0);
}

TEST_F(SolicitudUBL, ConRespuestaNoNoSeExtraeNiBorraNada)
{
    Adjuntar(QStringLiteral("SOLICTD"), QStringLiteral("7"), QStringLiteral("Plano"), QStringLiteral("plano"), "plano 7");
    // A file of the folder with the target's name is not touched.
    QFile previo(carpeta + QStringLiteral("/plano.TXT"));
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("del usuario");
    previo.close();
    // The answer has to be set before generating, because the question comes up during that call.
    Responder(QStringLiteral("NO"));
    const QString path = MDOdette->GenerarSolicitudOfertaUBLTeskaNet(7);
    EXPECT_EQ(Preguntas(), 1);
    // plano.TXT is the name the attachment would be extracted under, so an extraction or a later
    // clean-up would overwrite or remove the user's file.
    EXPECT_EQ(ArchivosCarpeta(), (QStringList{QStringLiteral("SolcOferta00000007.xml"), QStringLiteral("plano.TXT")}));
    QFile f(carpeta + QStringLiteral("/plano.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "del usuario");
    EXPECT_EQ(Leer(path).adjuntos, QString());
}

TEST_F(SolicitudUBL, ConRespuestaSiLosAdjuntosViajanYLosExtraidosSeBorran)
{
    Adjuntar(QStringLiteral("SOLICTD"), QStringLiteral("7"), QStringLiteral("Plano"), QStringLiteral("plano"), "plano 7");
    Adjuntar(QStringLiteral("LSOLICTD"), QStringLiteral("7|1"), QStringLiteral("Nota"), QStringLiteral("nota linea"), "nota 7|1");
    // Objects whose identifier starts with Entrada-Documento are left out, both on the header and
    // on a line.
    Adjuntar(QStringLiteral("SOLICTD"), QStringLiteral("7"), QStringLiteral("Entrada-Documento000"), QStringLiteral("entrada"), "no");
    Adjuntar(QStringLiteral("LSOLICTD"), QStringLiteral("7|2"), QStringLiteral("Entrada-Documento001"), QStringLiteral("entrada2"), "no");
    // Belongs to request 70, whose key starts with the same digit as 7.
    Adjuntar(QStringLiteral("LSOLICTD"), QStringLiteral("70|1"), QStringLiteral("Nota"), QStringLiteral("de la 70"), "no");
    // The name climbs out of the documents folder. The file must not be written there, nor travel
    // in the document.
    Adjuntar(QStringLiteral("SOLICTD"), QStringLiteral("7"), QStringLiteral("Fuera"), QStringLiteral("../fuera"), "no");
    Responder(QStringLiteral("SI"));
    const QString path = MDOdette->GenerarSolicitudOfertaUBLTeskaNet(7);
    // Two files travel, but the question is asked once for the whole request.
    EXPECT_EQ(Preguntas(), 1);
    // Only the document is left in the folder.
    EXPECT_EQ(ArchivosCarpeta(), QStringList{QStringLiteral("SolcOferta00000007.xml")});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fuera.TXT"))));
    const Bloques b = Leer(path);
    // The header's file comes first under key 7, then the line's under 7|1, with paths in the
    // documents folder.
    EXPECT_EQ(b.adjuntos, QStringLiteral("7;") + carpeta + QStringLiteral("/plano.TXT\r\n7|1;") + carpeta +
                              QStringLiteral("/nota linea.TXT\r\n"));
    // The folder held only the document before Leer ran, so this file was recreated from the
    // content embedded in the XML.
    QFile f(carpeta + QStringLiteral("/nota linea.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "nota 7|1");
}

TEST_F(SolicitudUBL, LaSolicitud12NoOfreceLosArchivosDeLa120)
{
    Adjuntar(QStringLiteral("SOLICTD"), QStringLiteral("120"), QStringLiteral("Plano"), QStringLiteral("plano 120"), "120");
    Adjuntar(QStringLiteral("LSOLICTD"), QStringLiteral("120|1"), QStringLiteral("Nota"), QStringLiteral("nota 120"), "120");
    // A line object whose key lacks the line number is not offered, even though the number is the
    // right one.
    Adjuntar(QStringLiteral("LSOLICTD"), QStringLiteral("12"), QStringLiteral("Nota"), QStringLiteral("sin linea"), "12");
    Responder(QStringLiteral("SI"));
    const QString path = MDOdette->GenerarSolicitudOfertaUBLTeskaNet(12);
    // With nothing to offer there is no question, although an answer was prepared.
    EXPECT_EQ(Preguntas(), 0);
    EXPECT_EQ(Leer(path).adjuntos, QString());
    // Its own line's file is offered.
    Adjuntar(QStringLiteral("LSOLICTD"), QStringLiteral("12|1"), QStringLiteral("Nota"), QStringLiteral("nota 12"), "12|1");
    // Clearing makes the count below cover the second generation alone. The first one asked
    // nothing, so the SI given before it serves here.
    dialogos.clear();
    EXPECT_EQ(Leer(MDOdette->GenerarSolicitudOfertaUBLTeskaNet(12)).adjuntos,
              QStringLiteral("12|1;") + carpeta + QStringLiteral("/nota 12.TXT\r\n"));
    EXPECT_EQ(Preguntas(), 1);
}

TEST_F(SolicitudUBL, SinCarpetaDeDocumentosNoSeEscribeNada)
{
    // Points the setting at a folder that does not exist. The method then returns a text starting
    // with Error: in place of the path, so a caller has to check for it before using the result as
    // a file name.
    Ejecutar(QStringLiteral("UPDATE PARAODET SET CarpetaDocumentosTESKANET = '%1'").arg(dir.filePath(QStringLiteral("no-existe"))));
    EXPECT_TRUE(MDOdette->GenerarSolicitudOfertaUBLTeskaNet(7).startsWith(QStringLiteral("Error:")));
    EXPECT_EQ(ArchivosCarpeta(), QStringList());
}

} // namespace
