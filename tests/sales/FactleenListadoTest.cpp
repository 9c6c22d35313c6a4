// The shipping labels listing run unattended: with a note range preset and the kernel's direct
// listing, the labels go to the PDF target without preview and the form closes by itself.
#include "ListadoAlbaranesPrueba.h"

#include "sales/Factleen.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Adds only cleanup to the base fixture. The run takes its range, target and direct-listing flag
// from program-wide variables, so a case that stops halfway must not leave them set for the next
// one.
class ListadoEtiquetasEnvio : public ListadoAlbaranes
{
protected:
    void TearDown() override
    {
        EtiquetasEnvioImpresora.clear();
        DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = 0;
        ImprimirDirectamente = false;
        ListadoAlbaranes::TearDown();
    }
};

} // namespace

TEST_F(ListadoEtiquetasEnvio, ListadoDesatendidoAPdf)
{
    Albaran(7, 5, "2026-03-10");
    Albaran(12, 5, "2026-04-02");
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 1"));
    FormatoAlbaran(QStringLiteral("EN1"), QStringLiteral("Etiqueta de envío"), QStringLiteral("Envio"));
    DesdeAlbaranEtiquetasEnvio = 7;
    HastaAlbaranEtiquetasEnvio = 12;
    EtiquetasEnvioImpresora = Objetivo();
    ImprimirDirectamente = true;
    // Constructing the form is the whole run, since no button is pressed here. The presets above
    // must therefore be in place first.
    QPointer<TfFACTLEEN> f = new TfFACTLEEN(QCoreApplication::instance());
    // With no event loop running, a deferred delete stays queued. This delivers it, and the
    // QPointer then reads null if the form closed itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    // The run uses up its presets, so a form opened later by hand starts as an ordinary listing.
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_TRUE(EtiquetasEnvioImpresora.isEmpty());
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QString texto = TextosPaginas(destino).join(u' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("7")) && texto.contains(QStringLiteral("12"))) << texto.toStdString();
    // The checks above have already run, so a machine without the tool still tests the listing
    // itself.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {destino, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString externo = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(externo.contains(QStringLiteral("12"))) << externo.toStdString();
}
