// The run with stored attachments to a "PDF:" target: each document alone (on all its index
// fields, however many), followed by its stored PDFs and Word files turned into PDF; Word files
// that cannot be converted are warned and left out; the run's temporary files never meet another run's; a connection that
// names anything but fields of Temporal prints the documents without attachments. On the
// printer each document's files go to the document program with the printer it used.
#include "tests/genew/GenelimpPdfPrueba.h"

#include "genew/modulo/GenelimpPdf.h"
#include "platform/comlib/ConversionLibreOffice.h"
#include "tests/support/DocumentoWordPrueba.h"
#include "tests/support/SinLibreOffice.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Crlf.h"

#include <QFileInfo>

namespace {


class DocumentosConAdjuntos : public MotorImpresionPdf
{
protected:
    void SetUp() override
    {
        MotorImpresionPdf::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable blobtab;
        blobtab.SetTableName(QStringLiteral("BLOBTAB"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&blobtab));
    }

    void FormatoAuto(const QString &conexion)
    {
        Formato(QStringLiteral("F1"),
                QStringLiteral("[SISTEMA]") + kCRLF + QStringLiteral("DocumentosAdjuntos=Auto") + kCRLF
                    + QStringLiteral("ConexionDocumentosAdjuntos=") + conexion + kCRLF + QStringLiteral("[CABECERA]") + kCRLF
                    + QStringLiteral("Text=10;10;0;DOCUMENTO"),
                QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    }

    // The engine over a Temporal keyed by K1 … Kn; document d has "X" in every key field but
    // the last, which holds d.
    TfGENELIMP &MotorConClave(int campos, int documentos)
    {
        motor = std::make_unique<TfGENELIMP>();
        QString script = QStringLiteral("Tabla Temporal") + kCRLF;
        QStringList claves;
        for (int i = 1; i <= campos; ++i) {
            script += QStringLiteral("/C/%1/K%1/ftString/5/*/").arg(i) + kCRLF;
            claves << QStringLiteral("K%1").arg(i);
        }
        script += QStringLiteral("/C/%1/Nombre/ftString/40/").arg(campos + 1) + kCRLF;
        script += QStringLiteral("/I/1/<Primary>/") + claves.join(u';') + kCRLF;
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, script));
        TKRMTable *t = motor->Temporal;
        for (int d = 1; d <= documentos; ++d) {
            t->Append();
            for (int i = 1; i < campos; ++i) t->FieldByName(QStringLiteral("K%1").arg(i))->SetAsString(QStringLiteral("X"));
            t->FieldByName(QStringLiteral("K%1").arg(campos))->SetAsString(QString::number(d));
            t->Post();
        }
        motor->ImpresoraIncondicional = Objetivo();
        return *motor;
    }

    static QString Clave(int campos, int documento)
    {
        QStringList v;
        for (int i = 1; i < campos; ++i) v << QStringLiteral("X");
        v << QString::number(documento);
        return v.join(u'|');
    }

    // Stores a file under FACTURA and the key: a PDF or a Word document of one page reading
    // `texto`, or bytes of another type.
    void Guardar(const QString &clave, const QString &id, const QString &tipo, const QString &texto)
    {
        const QString archivo = dir.filePath(QStringLiteral("objeto.") + tipo.toLower());
        if (tipo == QLatin1String("DOC")) {
            CrearDocxCuerpo(archivo, "<w:p><w:r><w:t>" + texto.toUtf8() + "</w:t></w:r></w:p>");
        } else if (tipo == QLatin1String("PDF")) {
            TPdfVectorialWriter w;
            w.BeginPage(210, 297);
            w.DrawText(20, 20, texto);
            w.SaveToFile(archivo);
        } else {
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texto.toUtf8());
        }
        ASSERT_TRUE(ModuloDatos->SetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), clave, id, tipo, archivo, id, QString()));
    }
};

} // namespace

TEST_F(DocumentosConAdjuntos, CadaDocumentoSoloSeguidoDeSusPDFEnTodosLosCamposDeIndice)
{
    for (int campos : {2, 6}) {
        SCOPED_TRACE(campos);
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        Ejecutar(QStringLiteral("DELETE FROM BLOBTAB"));
        QStringList claves;
        for (int i = 1; i <= campos; ++i) claves << QStringLiteral("K%1").arg(i);
        FormatoAuto(QStringLiteral("FACTURA>") + claves.join(u';'));
        for (int d = 1; d <= 3; ++d) Guardar(Clave(campos, d), QStringLiteral("Anexo1"), QStringLiteral("PDF"), QStringLiteral("ANEXO %1 A").arg(d));
        Guardar(Clave(campos, 2), QStringLiteral("Anexo2"), QStringLiteral("PDF"), QStringLiteral("ANEXO 2 B"));
        TfGENELIMP &m = MotorConClave(campos, 3);
        m.ImprimirDocumento();
        EXPECT_EQ(TextosPaginas(destino),
                  QStringList({"DOCUMENTO", "ANEXO 1 A", "DOCUMENTO", "ANEXO 2 A", "ANEXO 2 B", "DOCUMENTO", "ANEXO 3 A"}));
        EXPECT_TRUE(trabajos.empty());
        EXPECT_EQ(dialogosImpresion, 0);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u',').toStdString();
        // Temporal is whole again.
        EXPECT_EQ(m.Temporal->RecordCount(), 3);
        motor.reset();
    }
}

TEST_F(DocumentosConAdjuntos, WordSeConvierteSinLibreOfficeSeAvisaYLosArchivosDeOtraEjecucionNoSeTocan)
{
    FormatoAuto(QStringLiteral("FACTURA>K1;K2"));
    if (ProgramaLibreOffice().isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    Guardar(Clave(2, 1), QStringLiteral("Carta"), QStringLiteral("DOC"), QStringLiteral("CARTA"));
    Guardar(Clave(2, 1), QStringLiteral("Factura"), QStringLiteral("PDF"), QStringLiteral("ANEXO 1"));
    Guardar(Clave(2, 2), QStringLiteral("Foto"), QStringLiteral("JPG"), QStringLiteral("foto"));
    // Files another run left with the names of the shared temporary folder.
    const QStringList ajenos = {QStringLiteral("VIVOVIRaruvuzTemp1.pdf"), QStringLiteral("VIVOVIRaruvuzTempAdj0.pdf"),
                                QStringLiteral("VIVOVIRaruvuzTempDoc.pdf")};
    for (const QString &nombre : ajenos) {
        QFile f(QDir(CarpetaTemporal).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ajeno");
    }
    TfGENELIMP &m = MotorConClave(2, 2);
    m.ImprimirDocumento();
    EXPECT_EQ(TextosPaginas(destino), QStringList({"DOCUMENTO", "CARTA", "ANEXO 1", "DOCUMENTO"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Without LibreOffice the Word file is warned and left out.
    motor.reset();
    {
        SinLibreOffice sin;
        TfGENELIMP &otro = MotorConClave(2, 2);
        otro.ImprimirDocumento();
    }
    EXPECT_EQ(TextosPaginas(destino), QStringList({"DOCUMENTO", "ANEXO 1", "DOCUMENTO"}));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|Se ha producido un error al generar el archivo PDF. Motivo: ")))
        << dialogos[0].toStdString();
    EXPECT_EQ(ArchivosTemporales(), ajenos);
    for (const QString &nombre : ajenos) {
        QFile f(QDir(CarpetaTemporal).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("ajeno"));
    }
}

TEST_F(DocumentosConAdjuntos, ConexionQueNoNombraCamposDeTemporalNoAdjuntaNada)
{
    const char *conexiones[] = {"FACTURA>K1;K2) OR (1=1", "FACTURA>K1;NoExiste", "FACT'URA>K1;K2", "FACTURA", ""};
    for (const char *conexion : conexiones) {
        SCOPED_TRACE(conexion);
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        Ejecutar(QStringLiteral("DELETE FROM BLOBTAB"));
        FormatoAuto(QString::fromUtf8(conexion));
        Guardar(Clave(2, 1), QStringLiteral("Anexo"), QStringLiteral("PDF"), QStringLiteral("ANEXO"));
        TfGENELIMP &m = MotorConClave(2, 2);
        m.ImprimirDocumento();
        EXPECT_EQ(TextosPaginas(destino), QStringList({"DOCUMENTO", "DOCUMENTO"}));
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_TRUE(ArchivosTemporales().isEmpty());
        motor.reset();
    }
}

TEST_F(DocumentosConAdjuntos, EnImpresoraCadaArchivoVaAlProgramaDeDocumentos)
{
    // A document program that records the operation, the printer and the document's text.
    const QString programa = dir.filePath(QStringLiteral("krmlextdx.sh"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "dir=$(dirname \"$0\")\n"
                "doc=$(sed -n 's/^PathDocumento=//p' \"$2\" | tr -d '\\r')\n"
                "imp=$(sed -n 's/^NombreImpresora=//p' \"$2\" | tr -d '\\r')\n"
                "printf '%s|%s|%s\\n' \"$1\" \"$imp\" \"$(wc -c < \"$doc\")\" >> \"$dir/impresos.log\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    const QString iniAnterior = ArchivoINI;
    ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
    TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDocumentos"), programa);
    FormatoAuto(QStringLiteral("FACTURA>K1;K2"));
    Guardar(Clave(2, 1), QStringLiteral("Anexo"), QStringLiteral("PDF"), QStringLiteral("ANEXO 1"));
    Guardar(Clave(2, 2), QStringLiteral("Carta"), QStringLiteral("DOC"), QStringLiteral("carta"));
    TfGENELIMP &m = MotorConClave(2, 2);
    m.ImpresoraIncondicional.clear();
    m.ImprimirDocumento();
    ArchivoINI = iniAnterior;
    EXPECT_EQ(trabajos.size(), 2u);
    EXPECT_EQ(PaginasTrabajo(0), QStringList{QStringLiteral("DOCUMENTO")});
    EXPECT_EQ(PaginasTrabajo(1), QStringList{QStringLiteral("DOCUMENTO")});
    EXPECT_EQ(dialogosImpresion, 0);
    // The documents after the first follow on the same printer without dialog.
    EXPECT_TRUE(SinDialogosImpresion);
    QFile log(dir.filePath(QStringLiteral("impresos.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList impresos = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(impresos.size(), 2);
    EXPECT_TRUE(impresos[0].startsWith(QStringLiteral("ImprimirDocumentoPDF||"))) << impresos[0].toStdString();
    EXPECT_FALSE(impresos[0].endsWith(QStringLiteral("|0")));
    EXPECT_EQ(impresos[1], QStringLiteral("ImprimirDocumentoWord||")
                               + QString::number(QFileInfo(dir.filePath(QStringLiteral("objeto.doc"))).size()));
    // The files written out for printing are gone.
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u',').toStdString();
}
