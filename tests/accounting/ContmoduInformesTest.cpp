// The reports' definitions against the chart of accounts (groups the reports use that the
// chart lacks, groups of the chart no report uses) and the printing of a memory document from
// a rich-text template, its notes removed and its parameters replaced, to a PDF printer.
#include "ContabilidadMotoresPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/Cp1252.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <memory>
#include <vector>

namespace {

class GruposInformes : public ContabilidadMotores
{
protected:
    void SetUp() override
    {
        ContabilidadMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("CUENTA"), QStringLiteral("LINFORC")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("DigitosCuentas = 10"));
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('4', 'Acreedores'), ('43', 'Clientes'), ('430', 'Clientes'), "
                                "('47', 'Administraciones'), ('472', 'IVA'), ('6', 'Compras'), ('60', 'Compras'), ('600', 'Mercaderias'), "
                                "('4300000001', 'Cliente'), ('4720000001', 'IVA 21'), ('4770000001', 'IVA repercutido'), "
                                "('6000000001', 'Compras')"));
        // Report 1: A1 adds 43 and takes 472; A2 adds line A1 and 477 (no group of the chart),
        // and nothing after an empty item; B adds 4 and takes 999 (no account begins with it);
        // C adds 477 again; D names codes with LIKE wildcards, which no account begins with.
        // Report 2: an account, and its own grouping 47. Report 3 is out of the range.
        Ejecutar(QStringLiteral("INSERT INTO LINFORC (NumeroInforme, Linea, CodigoAgrupacion, DatosAgrupacion) VALUES "
                                "(1, 1, 'A1', '[43],-472'), (1, 2, 'A2', 'A1,477,,60'), (1, 3, 'B', '4,-[999]'), (1, 4, 'C', '477'), "
                                "(1, 5, 'D', '4%,4_'), (2, 1, '47', '4300000001'), (2, 2, 'T', '47'), (3, 1, 'Z', '600,430,6')"));
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, GruposInformes, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(GruposInformes, GruposDeInformesQueElPlanNoDefine)
{
    EXPECT_EQ(MDContabilidad->GetListaGruposInformesNoDefinidosEnPC(1, 2), "477\r\n477\r\n");
    EXPECT_EQ(MDContabilidad->GetListaGruposInformesNoDefinidosEnPC(2, 3), "");
    EXPECT_EQ(MDContabilidad->GetListaGruposInformesNoDefinidosEnPC(5, 9), "");
}

TEST_P(GruposInformes, GruposDelPlanSinUsoEnInformes)
{
    // [43] and -472 count as 43 and 472; 47 is only report 2's own grouping.
    EXPECT_EQ(MDContabilidad->GetListaGruposPCNoUtilizadosEnInformes(1, 2), "430\r\n47\r\n6\r\n60\r\n600\r\n");
    EXPECT_EQ(MDContabilidad->GetListaGruposPCNoUtilizadosEnInformes(1, 3), "47\r\n60\r\n");
}

class DocumentoMemoria : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Parametros(QStringLiteral("1"));
        temporalAnterior = DirectorioTemporalWindows;
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(DirectorioTemporalWindows);
        QDir().mkpath(dir.filePath(QStringLiteral("pdf")));
        // The printer writes each job as a PDF file into its folder; the print dialog accepts.
        ServiciosImpresoras().dispositivoTrabajo = [this](const QString &) {
            auto d = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            d->setOutputFormat(QPrinter::PdfFormat);
            d->setOutputFileName(dir.filePath(QStringLiteral("pdf/trabajo%1.pdf").arg(trabajos.size())));
            trabajos.push_back(std::move(d));
            return trabajos.back().get();
        };
        TPrintDialog::AlEjecutar() = [](TPrintDialog &) { return true; };
    }
    void TearDown() override
    {
        TPrintDialog::AlEjecutar() = nullptr;
        ServiciosImpresoras() = TServiciosImpresoras{};
        trabajos.clear();
        DirectorioTemporalWindows = temporalAnterior;
        Contabilidad::TearDown();
    }

    QString Plantilla(const char *nombre, const QString &rtf)
    {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Cp1252::encode(rtf));
        return ruta;
    }

    // The text of the n-th job as pdftotext reads it, blanks simplified.
    QString Texto(size_t n)
    {
        trabajos.at(n).reset();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("pdf/trabajo%1.pdf").arg(n)), QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    std::vector<std::unique_ptr<QPrinter>> trabajos;
    QString temporalAnterior;
};

TEST_F(DocumentoMemoria, ParametrosSustituidosYNotasQuitadas)
{
    const QString plantilla = Plantilla(
        "memoria.rtf", QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 <Nota:uso interno>La sociedad [EMPRESA] cierra el "
                                      "ejercicio [EJERCICIO] con [IMPORTE] euros.</Nota:fin>\\par Firmado en Valencia: [EMPRESA]\\par}"));
    ASSERT_TRUE(MDContabilidad->ImprimirDocumentoMemoria(
        plantilla, QStringLiteral("[EMPRESA]=Compañía O'Neil {S.L.}\r\n[EJERCICIO]=2025\r\n[IMPORTE]=-181,50\r\n[NOEXISTE]=nada\r\n")));
    ASSERT_EQ(trabajos.size(), 1u);
    EXPECT_EQ(trabajos.at(0)->docName(), "memoria.rtf");
    const QString texto = Texto(0);
    EXPECT_EQ(texto, "La sociedad Compañía O'Neil {S.L.} cierra el ejercicio 2025 con -181,50 euros. "
                     "Firmado en Valencia: Compañía O'Neil {S.L.}");
    // The template stays as it was and the work copy is gone.
    QFile f(plantilla);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("[EMPRESA]"));
    EXPECT_TRUE(QDir(DirectorioTemporalWindows).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(DocumentoMemoria, PlantillaSinCerrarYSinMarcas)
{
    // Unbalanced braces: the whole parameter is replaced, the cut one after it stays.
    const QString plantilla = Plantilla("cortada.rtf", QStringLiteral("{\\rtf1\\ansi Total [IMPORTE] y [IMPOR"));
    ASSERT_TRUE(MDContabilidad->ImprimirDocumentoMemoria(plantilla, QStringLiteral("[IMPORTE]=12,50\r\n[IMPORTE2]=1")));
    ASSERT_EQ(trabajos.size(), 1u);
    EXPECT_EQ(Texto(0), "Total 12,50 y [IMPOR");
}

TEST_F(DocumentoMemoria, MarcasDeNota)
{
    // Each pass removes the first opening mark and the first closing one; a closing mark left
    // after the last opening one stays, and so does a mark not closed within 100 characters.
    const QString plantilla = Plantilla(
        "notas.rtf", QStringLiteral("{\\rtf1\\ansi <Nota:a>Uno</Nota:a> <Nota:b>Dos</Nota:b> Tres </Nota:c>}"));
    ASSERT_TRUE(MDContabilidad->ImprimirDocumentoMemoria(plantilla, QString()));
    EXPECT_EQ(Texto(0), "Uno Dos Tres </Nota:c>");
    const QString larga = Plantilla("larga.rtf", QStringLiteral("{\\rtf1\\ansi <Nota:") + QString(100, u'x')
                                                     + QStringLiteral("> Fin</Nota:z>}"));
    ASSERT_TRUE(MDContabilidad->ImprimirDocumentoMemoria(larga, QString()));
    EXPECT_TRUE(Texto(1).startsWith(QStringLiteral("<Nota:xxx")));
}

TEST_F(DocumentoMemoria, PlantillaQueNoSePuedeLeer)
{
    EXPECT_FALSE(MDContabilidad->ImprimirDocumentoMemoria(dir.filePath(QStringLiteral("no-existe.rtf")), QStringLiteral("A=1")));
    EXPECT_TRUE(trabajos.empty());
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("¡No es posible imprimir el documento! Motivo: "))) << dialogos.at(0).toStdString();
}

} // namespace
