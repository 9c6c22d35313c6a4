// The delivery-note entry's e-mail button: the note on screen goes to its customer as a PDF
// through the test's SMTP peer on 127.0.0.1.
#include "CorreoFacturasPrueba.h"

#include "sales/Factalba.h"

#include "genew/datos/KRMTable.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

TEST_F(CorreoFacturas, BotonDelAlbaranEnviaSuPDF)
{
    Formato(QStringLiteral("A1"), QStringLiteral("Albaran"), QStringLiteral("ALBARAN EN PAPEL"));
    QPointer<TfFACTALBA> f = new TfFACTALBA(QCoreApplication::instance());
    ASSERT_TRUE(f->Table1->FindKey({Variant(200)}));
    dialogos.clear();
    f->pbMailing_EnviarEMail->Click();
    delete f.data();
    ASSERT_EQ(servidor->mensajes().size(), 1) << Dialogos().toStdString();
    const MensajeSmtpRecibido m = servidor->mensajes().first();
    EXPECT_EQ(m.destinatarios, QStringList{QStringLiteral("compras@hierros.test")});
    EXPECT_FALSE(Adjunto(m, "Albaran_200.pdf").isEmpty()) << m.datos.left(1500).toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}
