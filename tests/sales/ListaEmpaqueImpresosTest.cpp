// The packing-list documents with the shipped formats: the packing list run unattended to a PDF
// (no preview, the form closed), a grouped line with its package count and its first and last
// container, the packing-list labels and the shipping labels; every field the shipped formats
// print is a column of the tables the forms fill.
#include "ListadoAlbaranesPrueba.h"

#include "sales/FACTLETQ.h"
#include "sales/FACTLPAQ.h"
#include "sales/Factleen.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "tests/support/CamposFormatoPrueba.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>

namespace {

class ImpresosListaEmpaque : public ListadoAlbaranes
{
protected:
    void SetUp() override
    {
        ListadoAlbaranes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"LPACKING", "ENVASE", "TRANSPRT", "IMPRESO"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        CrearImpresosPorDefecto(*nucleo);
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales) VALUES (1, 'Euro', 'EUR', 2)"));
        Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, Peso) VALUES ('CAJA', 'Caja grande', 1.25)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio, TipoEmbalaje, "
                                "NumeroBultos) VALUES (7, '2026-03-10', 5, 'Montajes O''Brien', 1, 1, '1 Contenedores, 2 Envases', 2)"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe) "
                                "VALUES (7, 1, 'TORNILLO', 'Tornillo M8', 12.5, 2.5, 31.25)"));
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad, "
                                "PesoNeto, PesoBrutoConEnvase, PesoBrutoConContenedor, CodigoEnvase, CantidadEtiqContenedor, "
                                "CantidadEtiqEnvase) VALUES (7, 1, 1, 1, 1, 10, 5.5, 6.75, 30.5, 'CAJA', 1, 1), "
                                "(7, 2, 1, 1, 2, 2.5, 1.25, 2.5, 30.5, 'CAJA', 1, 1)"));
        dialogos.clear();
    }
    void TearDown() override
    {
        ListaEmpaqueImpresora.clear();
        EtiquetasEmpaqueImpresora.clear();
        DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 0;
        DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = 0;
        ImprimirDirectamente = false;
        ListadoAlbaranes::TearDown();
    }
    QString Formato(const char *tipo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = ") + Entrecomillar(QString::fromLatin1(tipo)))
            .join(QStringLiteral("\r\n"));
    }
    // The text of a PDF as pdftotext lays it out, its blanks simplified.
    static QString TextoMaquetado(const QString &archivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), archivo,
                                              QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // The note's line and address with values as long as their columns allow: a 24-character
    // lot, a 20-character version, a 23-character article with a 30-character code of its own
    // and a 58-character address.
    void ValoresLargos()
    {
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET Direccion = 'Polígono Industrial de Lasarte, Calle de los Talleres 27 B'"));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET CodigoArticulo = 'TORNILLO-ACERO-M8X40-ZN', NumeroLote = 'LOTE-2026-03-000123-ABCD', "
                                "Version = 'VERSION-2026-REV-ABC'"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo) VALUES "
                                "('TORNILLO-ACERO-M8X40-ZN', 'Tornillo M8', 'REF-CLIENTE-000123-TORNILLO-M8')"));
    }
    static QString TextoExterno(const QString &archivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {archivo, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

TEST_F(ImpresosListaEmpaque, LosFormatosEnviadosLeenColumnasDeSusTablas)
{
    const struct
    {
        const char *tipo;
        QString cabecera, lineas;
    } casos[] = {{"Lista Empaque", TfFACTLPAQ::ScriptTemporal(), TfFACTLPAQ::ScriptLTemporal()},
                 {"Etiqueta Envio", TfFACTLETQ::ScriptTemporal(), QString()},
                 {"Envio", TfFACTLEEN::ScriptTemporal(), QString()}};
    for (const auto &c : casos) {
        const CamposFormato r = RevisarCamposFormato(Formato(c.tipo), c.cabecera, c.lineas);
        EXPECT_GT(r.campos, 10) << c.tipo;
        EXPECT_TRUE(r.ajenos.isEmpty()) << c.tipo << ": " << r.ajenos.join(u'\n').toStdString();
    }
}

TEST_F(ImpresosListaEmpaque, ListaDeEmpaqueDesatendidaAPdf)
{
    DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 7;
    DesdeClienteListaEmpaque = HastaClienteListaEmpaque = 5;
    DesdeFechaListaEmpaque = HastaFechaListaEmpaque = EncodeDate(2026, 3, 10);
    DesdeFacturaListaEmpaque = 0;
    HastaFacturaListaEmpaque = 999999999;
    ListaEmpaqueImpresora = Objetivo();
    ImprimirDirectamente = true;
    QPointer<TfFACTLPAQ> f = new TfFACTLPAQ(QCoreApplication::instance());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_TRUE(ListaEmpaqueImpresora.isEmpty());
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QString texto = TextosPaginas(destino).join(u' ');
    for (const char *t : {"LISTA DE EMPAQUE", "Montajes O'Brien", "TORNILLO", "Tornillo M8", "Caja grande", "12,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    EXPECT_TRUE(TextoExterno(destino).contains(QStringLiteral("TORNILLO")));
}

TEST_F(ImpresosListaEmpaque, EtiquetasDeEmpaqueYDeEnvioAPdf)
{
    DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = 7;
    PorEnvaseEtiquetasEmpaque = true;
    PorContenedorEtiquetasEmpaque = PorArticuloEtiquetasEmpaque = false;
    EtiquetasEmpaqueImpresora = Objetivo();
    QPointer<TfFACTLETQ> f = new TfFACTLETQ(QCoreApplication::instance());
    f->DesdeFecha->SetText(QStringLiteral("1/1/26"));
    f->HastaFecha->SetText(QStringLiteral("31/12/26"));
    f->VisualizacionPrevia->SetChecked(false);
    f->pbListarClick(nullptr);
    delete f.data();
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QStringList paginas = TextosPaginas(destino);
    EXPECT_EQ(paginas.size(), 2) << paginas.join(u'\n').toStdString();
    EXPECT_TRUE(paginas.join(u' ').contains(QStringLiteral("Montajes O'Brien"))) << paginas.join(u'\n').toStdString();
    EXPECT_TRUE(paginas.join(u' ').contains(QStringLiteral("TORNILLO"))) << paginas.join(u'\n').toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    EXPECT_TRUE(TextoExterno(destino).contains(QStringLiteral("TORNILLO")));
}

// A line grouped over three packages of two containers prints, with the shipped format, its
// package count and its first and last container.
TEST_F(ImpresosListaEmpaque, LineaAgrupadaConSusBultosYContenedores)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    ValoresLargos();
    Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad, "
                            "PesoNeto, PesoBrutoConEnvase, PesoBrutoConContenedor, CodigoEnvase) VALUES (7, 3, 1, 2, 1, 4, 2, 2.5, 3, 'CAJA')"));
    DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 7;
    DesdeClienteListaEmpaque = HastaClienteListaEmpaque = 5;
    DesdeFechaListaEmpaque = HastaFechaListaEmpaque = EncodeDate(2026, 3, 10);
    DesdeFacturaListaEmpaque = 0;
    HastaFacturaListaEmpaque = 999999999;
    ListaEmpaqueImpresora = Objetivo();
    QPointer<TfFACTLPAQ> f = new TfFACTLPAQ(QCoreApplication::instance());
    ASSERT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("LEMP"));
    ASSERT_TRUE(f->AgruparPorLineaAlbaran->Checked());
    f->VisualizacionPrevia->SetChecked(false);
    f->pbListarClick(nullptr);
    delete f.data();
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QString texto = TextoMaquetado(destino);
    // Container 1 to 2, package 1 of the "Caja grande" packaging, 3 packages, 16,5 units.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cont. Contenedor Env. Envase Bultos Artículo Descripción Cantidad"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1-2 1 Caja grande 3 TORNILLO-ACERO-M8X40-ZN Tornillo M8 16,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Envases: 3"))) << texto.toStdString();
}
