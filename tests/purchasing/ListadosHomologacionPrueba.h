#pragma once
// The approval listings on the purchasing forms' company: print formats of the types
// "Homologacion" and "Homologacion 2" written by the test, suppliers with certificates and
// approved articles, and a run of a listing form to a PDF file of the test's folder whose text
// is read back with pdftotext and whose structure qpdf checks.
#include "FormulariosComprasPrueba.h"

#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/ListadoHomologacion.h"
#include "tests/genew/modulo/HerramientaPdf.h"
#include "tests/support/CapturaPrueba.h"

#include <QDir>
#include <QFile>
#include <QImage>

class ListadosHomologacion : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("IMPRESO"), QStringLiteral("CTRLIMPR"), QStringLiteral("ARTICULO")});
        carpetaAnterior = CarpetaTemporal;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        ASSERT_TRUE(QDir().mkpath(CarpetaTemporal));
        destino = dir.filePath(QStringLiteral("listado.pdf"));
        PrevisualizarImpreso = false;
        CodigoImpresoActual.clear();
    }
    void TearDown() override
    {
        FormulariosCompras::TearDown();
        CarpetaTemporal = carpetaAnterior;
    }

    // A print format of the document type whose header prints a title and whose lines print
    // the fields named, "|" between them.
    void Formato(const QString &codigo, const QString &tipo, const QStringList &cabecera, const QStringList &lineas)
    {
        QStringList texto = {QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=80"),
                             QStringLiteral("FinLineas=270"), QStringLiteral("AlturaLinea=6"),
                             QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;9;Negro;"),
                             QStringLiteral("Text=10;10;0;Listado ") + codigo};
        int y = 20;
        for (const QString &campo : cabecera) texto << QStringLiteral("Camp=10;%1;0;").arg(y += 6) + campo;
        texto << QStringLiteral("[LINEAS]");
        int x = 10;
        for (const QString &campo : lineas) {
            texto << QStringLiteral("Camp=%1;0;0;").arg(x) + campo;
            x += 38;
        }
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Modo, Formato, Instrucciones) "
                                "VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", ") + Entrecomillar(QStringLiteral("Formato ") + codigo) + u','
                 + Entrecomillar(tipo) + QStringLiteral(", '', 'A4', ") + Entrecomillar(texto.join(QStringLiteral("\r\n")))
                 + u')');
    }

    void Proveedor(int codigo, const QString &nombre, const QString &homologado)
    {
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, Homologado, DatosHomologacion) VALUES (%1, ")
                     .arg(codigo)
                 + Entrecomillar(nombre) + u',' + (homologado.isNull() ? QStringLiteral("NULL") : Entrecomillar(homologado))
                 + QStringLiteral(", 'NivelHomologacion=Alto')"));
    }

    // A certificate; an empty revision date leaves it null. Dates "yyyy-mm-dd".
    void Certificado(int proveedor, int linea, const QString &tipo, const QString &certificado, const QString &fecha,
                     const QString &revision)
    {
        Ejecutar(QStringLiteral("INSERT INTO HOMOPROV (CodigoProveedor, Linea, TipoHomologacion, TipoCertificado, "
                                "FechaHomologacion, FechaRevision) VALUES (%1, %2, ")
                     .arg(proveedor)
                     .arg(linea)
                 + Entrecomillar(tipo) + u',' + Entrecomillar(certificado) + u',' + Entrecomillar(fecha) + u','
                 + (revision.isEmpty() ? QStringLiteral("NULL") : Entrecomillar(revision)) + u')');
    }

    void ArticuloHomologado(int proveedor, int linea, const QString &articulo, const QString &fecha)
    {
        Ejecutar(QStringLiteral("INSERT INTO HOMOARTI (CodigoProveedor, Linea, CodigoArticulo, Descripcion, "
                                "FechaHomologacion) VALUES (%1, %2, ")
                     .arg(proveedor)
                     .arg(linea)
                 + Entrecomillar(articulo) + QStringLiteral(", ") + Entrecomillar(QStringLiteral("Pieza ") + articulo)
                 + u',' + Entrecomillar(fecha) + u')');
    }

    // Runs the listing to the test's PDF file, without preview.
    void Listar(TListadoHomologacion &f)
    {
        QFile::remove(destino);
        dialogos.clear();
        f.ImpresoraIncondicional = QStringLiteral("PDF:") + destino;
        f.VisualizacionPrevia->SetChecked(false);
        f.pbListarClick(nullptr);
    }

    // The text of the PDF written, its blanks simplified; the test skips without the tools.
    QString TextoPdf()
    {
        EXPECT_TRUE(QFile::exists(destino));
        const SalidaHerramienta check = EjecutarHerramientaPdf(QStringLiteral("qpdf"), {QStringLiteral("--check"), destino});
        if (check.instalada) {
            EXPECT_EQ(check.codigo, 0) << check.salida.toStdString() << check.errores.toStdString();
        }
        const SalidaHerramienta texto =
            EjecutarHerramientaPdf(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), destino, QStringLiteral("-")});
        return texto.salida.simplified();
    }

    // The widget draws; KRM_CAPTURAS names a folder to keep the picture in.
    static void Capturar(QWidget &w, const QString &nombre) { EXPECT_FALSE(CapturarWidget(w, nombre).isNull()); }

    QString carpetaAnterior;
    QString destino;
};
