// The request entry's sending commands: the document form opened on the request (with its
// dialog, or printed at once), the document platform's question and answer, and the offer
// entry's print buttons, which take the same road.
#include "DocumentosPrueba.h"

#include "edi/ODETMODU.h"
#include "platform/ui/SpeedButton.h"
#include "supplier_offers/OPROOFER.h"
#include "supplier_offers/OPROSOLI.h"

#include <QApplication>

namespace {

// Two requests and one offer for the same supplier, with the request entry already standing on
// request 12. Request 13 is there to show that printing keeps to the current record.
class EnvioSolicitud : public DocumentosOfertas
{
protected:
    void SetUp() override
    {
        DocumentosOfertas::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it is checked
        // again before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, EstadoGlobal) "
                                "VALUES (12, '2025-03-10', 56, 'Aceros', 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, EstadoGlobal) "
                                "VALUES (13, '2025-03-11', 56, 'Aceros', 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, Nombre, EstadoGlobal) "
                                "VALUES (21, '2025-04-02', 56, 'Aceros', 'Ofertada')"));
        solicitudes = new TfOPROSOLI(QCoreApplication::instance());
        ASSERT_TRUE(solicitudes->Table1->Locate(QStringLiteral("NumeroSolicitud"), Variant(12)));
        // Drops whatever opening the form may have recorded, so that the tests compare only the
        // dialogs of their own commands.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The forms go before the base fixture takes down what they were built on. Deleting a
        // QPointer that has become null, or was never set as in most of these tests, does nothing.
        delete solicitudes.data();
        delete ofertas.data();
        // The global is set only by PlataformaTeskaNet, and is freed here so that it is also
        // released when an ASSERT ends that test early.
        if (MDOdette) delete MDOdette;
        DocumentosOfertas::TearDown();
    }
    // The document forms freed by their closing are gone.
    static void Liberar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QPointer<TfOPROSOLI> solicitudes;
    QPointer<TfOPROOFER> ofertas;
};

TEST_F(EnvioSolicitud, LosBotonesDeImpresionRellenanLosSeisRangosConLaSolicitud)
{
    EXPECT_TRUE(solicitudes->pbImprimir->isEnabled());
    EXPECT_EQ(solicitudes->pbImprimir->Hint(), QStringLiteral("Imprimir el registro actual"));
    solicitudes->pbImprimirClick(nullptr);
    ASSERT_NE(fOPROLDSO, nullptr);
    EXPECT_EQ(fOPROLDSO->DesdeSolicitud->text(), QStringLiteral("12"));
    EXPECT_EQ(fOPROLDSO->HastaSolicitud->text(), QStringLiteral("12"));
    EXPECT_EQ(fOPROLDSO->DesdeProveedor->text(), QStringLiteral("56"));
    EXPECT_EQ(fOPROLDSO->HastaProveedor->text(), QStringLiteral("56"));
    // Both ends of the range take the request's own date, 2025-03-10, shown with the day first.
    EXPECT_EQ(fOPROLDSO->DesdeFechaSolicitud->text(), QStringLiteral("10/03/2025"));
    EXPECT_EQ(fOPROLDSO->HastaFechaSolicitud->text(), QStringLiteral("10/03/2025"));
    // The dialog waits for the user: nothing printed, and the number presets are consumed.
    EXPECT_TRUE(trabajos.empty());
    EXPECT_TRUE(capturas.isEmpty());
    // These globals carry the number to the form. If they kept 12, a form opened later from the
    // menu would start with that request instead of 0.
    EXPECT_EQ(ListarDesdeSolicitud, 0);
    EXPECT_EQ(ListarHastaSolicitud, 0);
}

TEST_F(EnvioSolicitud, ImpresionDirectaDeLaSolicitudUnaVezSinVisualizarYSeCierra)
{
    solicitudes->pbImprimir2Click(nullptr);
    Liberar();
    // The form closed itself after printing, and once the deferred deletion has run the global
    // pointer is null again.
    EXPECT_EQ(fOPROLDSO, nullptr);
    // Stops here if nothing was printed, since trabajo0.pdf is read next.
    ASSERT_EQ(trabajos.size(), 1u) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(capturas.isEmpty());
    // The flag is global too. Left on, it would make the next form opened print at once, which the
    // last part of this test rules out.
    EXPECT_FALSE(ImprimirDirectamente);
    const QString texto = TextoPdf(dir.filePath(QStringLiteral("trabajo0.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SOLICITUD 12"))) << texto.toStdString();
    // This looks through the whole text and not only the title, so the data of request 12 must not
    // contain 13 anywhere.
    EXPECT_FALSE(texto.contains(QStringLiteral("13")));

    // Opened afterwards from the menu, the form shows its dialog and prints nothing.
    auto *menu = new TfOPROLDSO(QCoreApplication::instance());
    EXPECT_EQ(menu->DesdeSolicitud->text(), QStringLiteral("0"));
    EXPECT_EQ(trabajos.size(), 1u);
    delete menu;
}

TEST_F(EnvioSolicitud, LaOfertaSeImprimeDirectamenteOConSuDialogo)
{
    ofertas = new TfOPROOFER(QCoreApplication::instance());
    ASSERT_TRUE(ofertas->Table1->Locate(QStringLiteral("NumeroOferta"), Variant(21)));
    for (TSpeedButton *b : {ofertas->pbImprimir2, ofertas->pbImprimir_ConDialogo, ofertas->pbMailing_EnviarEMail})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    ofertas->pbImprimir_ConDialogoClick(nullptr);
    ASSERT_NE(fOPROLDOF, nullptr);
    EXPECT_EQ(fOPROLDOF->DesdeOferta->text(), QStringLiteral("21"));
    EXPECT_EQ(fOPROLDOF->HastaFecha->text(), QStringLiteral("02/04/2025"));
    EXPECT_TRUE(trabajos.empty());
    // The form with the dialog is closed and freed before the direct print, so the null pointer
    // and the single job checked below belong to the second opening.
    fOPROLDOF->Close();
    Liberar();

    ofertas->pbImprimir2Click(nullptr);
    Liberar();
    EXPECT_EQ(fOPROLDOF, nullptr);
    ASSERT_EQ(trabajos.size(), 1u) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(TextoPdf(dir.filePath(QStringLiteral("trabajo0.pdf"))).contains(QStringLiteral("OFERTA 21")));
}

TEST_F(EnvioSolicitud, PlataformaTeskaNet)
{
    auto *edi = new TMDOdette(QCoreApplication::instance());
    edi->ModuloDatosCreate(edi);
    MDOdette = edi;
    const QString pregunta = QStringLiteral("C|¿Está seguro de enviar la Solicitud de Oferta actual a la plataforma TESKA NET?");
    // The answers are used up in order, one for each question. With NO the question is the only
    // dialog, so no sending was tried.
    respuestas = {QStringLiteral("NO")};
    solicitudes->pbEnviar_QBXClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{pregunta});

    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    solicitudes->pbEnviar_QBXClick(nullptr);
    // The request's supplier has no tax identifier: the sending refuses it before anything goes out.
    ASSERT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos[0], pregunta);
    EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|Error: El destinatario del documento de SolcOferta N.")));
    // Only the start and the end are compared, which leaves out the part of the message that names
    // the document.
    EXPECT_TRUE(dialogos[1].endsWith(QStringLiteral(" no tiene el CIF definido o es incorrecto."))) << dialogos[1].toStdString();
}

} // namespace
