// The delivery-note entry's sending of the note on screen to the document platform, played by
// an HTTP server of the test on 127.0.0.1: the question, the upload with its record, and the
// refusals the user is told.
#include "VentasPrueba.h"

#include "edi/ODETMODU.h"
#include "edi/ODETMODX.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factalba.h"
#include "tests/support/PlataformaQBXPrueba.h"

#include <QDir>
#include <QPointer>

#include <memory>

namespace {

// Presses the send button of the delivery-note form and checks three sides of the result: the
// dialogs shown, the uploads that reached the test's server and the rows left in TESKADOC. SetUp
// writes issuer, customer 5 and note 4 straight into the tables, refreshes the parameter tables
// held by the modules and builds the form last, so that it opens on that note. The answer to the
// confirmation is a string that a case sets before its click. Dialogs pile up in a list shared by
// the whole case, so it is emptied between two clicks.
const QString kPregunta = QStringLiteral("C|¿Está seguro de enviar el albarán actual a la plataforma TESKA NET?");

class EnvioAlbaranPlataforma : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or a failed ASSERT inside the base SetUp only returns from that function, so it
        // has to be tested here before its database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("AGENTE"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"), QStringLiteral("RESPCTA"),
                     QStringLiteral("NALMACEN"), QStringLiteral("AGRPCION"), QStringLiteral("MOVIMTO"), QStringLiteral("LINSTALC"),
                     QStringLiteral("DECA"), QStringLiteral("BLOBTAB"), QStringLiteral("PAIS"), QStringLiteral("DIRCCION"),
                     QStringLiteral("PEDIDO"), QStringLiteral("CLIEARTI"), QStringLiteral("DESARTIC"), QStringLiteral("GACLIART"),
                     QStringLiteral("PARAODET"), QStringLiteral("TESKADOC")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        if (HasFatalFailure()) return;
        // A global, not a member: it points into this case's directory, and TearDown clears it so
        // that it does not outlive the case.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        carpeta = dir.filePath(QStringLiteral("teska"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
        Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, CarpetaDocumentosTESKANET) VALUES (1, %1)").arg(Entrecomillar(carpeta)));
        Ejecutar(plataforma.ParametrosEDI());
        Crear(MDOdette);
        // The UPDATE below changes nothing in an empty table, so a row is made first when there is
        // none.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CIF = 'A00000001', RazonSocial = 'Talleres Vuvuri, S.L.'"));
        // The UPDATE went round the module's open table; without the refresh the module could go
        // on showing the old CIF and name.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series) VALUES (1, 'NO')"));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (1, 'Euro', 'EUR', 1, 2)"));
        // The doubled apostrophe is SQL quoting for one. The apostrophe and the ampersand here,
        // like the angle brackets of the line's description below, are characters that XML
        // escapes.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda, Origen, CIF) "
                                "VALUES (5, 'Montajes O''Brien & Hijos', 1, 'Nacional', 'B55555555')"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio) "
                                "VALUES (4, '2026-11-02', 5, 'Montajes O''Brien & Hijos', 1, 1)"));
        // The amount agrees with the other figures: 12.5 x 2.5 = 31.25, less 2.5 % gives 30.46875,
        // stored as 30.47. Both invoice numbers at 0 leave the line not invoiced.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "Dto1, PorcentajeIVA, PorcentajeRgo, NumeroFactura, NumeroFacturaProvisional, CodigoCliente) "
                                "VALUES (4, 1, 'TORNILLO', 'Tornillo M8 <inox>', 12.5, 2.5, 30.47, 2.5, 21, 5.2, 0, 0, 5)"));
        // Reads the answer when the dialog appears, not when the lambda is made, so a case can
        // change it between clicks. Anything but "SI", the initial empty string included, counts
        // as no; messages of other types are accepted.
        responder = [this](TfGENEMENS &) {
            if (MensajeTipo == QLatin1String("C")) return int(respuesta == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        // Built after the rows exist, since no case looks the note up by key. Messages raised
        // while building are dropped next, so the lists the cases compare start empty.
        forma = new TfFACTALBA(QCoreApplication::instance());
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form goes before the modules, and the base, which set up first, is taken down last.
        delete forma.data();
        delete MDOdette;
        delete MDOdetteExt;
        ArchivoClaveSecretos.clear();
        Ventas::TearDown();
    }

    // One string for each recorded upload, its columns joined by a bar and sorted by document
    // identifier, as in "101|Albaran|4|OPEN|NEW". An empty list means that nothing was recorded.
    QStringList Envios()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdDocumentoQBXT, TipoDocumento, NumeroDocumento, SuperEstadoQBXT, "
                                                      "EstadoQBXT FROM TESKADOC ORDER BY IdDocumentoQBXT"));
    }

    // GoogleTest builds a new fixture for each case, so uploads and the refusal switch do not
    // carry over from one case to the next.
    PlataformaQBXPrueba plataforma;
    QString carpeta, respuesta;
    QPointer<TfFACTALBA> forma;
};

} // namespace

TEST_F(EnvioAlbaranPlataforma, ElBotonEnviaElAlbaranActualTrasLaPregunta)
{
    // Fatal, because the lines below dereference the button.
    ASSERT_NE(forma->pbEnviar_QBX, nullptr);
    EXPECT_EQ(forma->findChild<TSpeedButton *>(QStringLiteral("pbEnviar_QBX")), forma->pbEnviar_QBX);
    EXPECT_EQ(forma->pbEnviar_QBX->Hint(), QStringLiteral("Enviar el Albarán a la plataforma TESKA NET"));
    EXPECT_TRUE(forma->pbEnviar_QBX->isEnabled());

    // "NO" sends nothing.
    respuesta = QStringLiteral("NO");
    forma->pbEnviar_QBX->Click();
    EXPECT_EQ(dialogos, QStringList{kPregunta});
    EXPECT_TRUE(plataforma.Subidas().isEmpty());

    respuesta = QStringLiteral("SI");
    dialogos.clear();
    forma->pbEnviar_QBX->Click();
    EXPECT_EQ(dialogos, QStringList{kPregunta});
    EXPECT_EQ(Envios(), QStringList{QStringLiteral("101|Albaran|4|OPEN|NEW")});
    // Fatal, because first() on an empty list is not valid. The "NO" click added nothing, so this
    // one upload comes from the second click.
    ASSERT_EQ(plataforma.Subidas().size(), 1);
    const QJsonObject subida = plataforma.Subidas().first();
    // The name pads the note number to eight digits: 4 becomes 00000004.
    EXPECT_EQ(subida.value(QStringLiteral("nombre")).toString(), QStringLiteral("Alb00000004.xml"));
    const QString documento = QString::fromUtf8(PlataformaQBXPrueba::Contenido(subida));
    EXPECT_TRUE(documento.contains(QStringLiteral("Tornillo M8 &lt;inox&gt;"))) << documento.toStdString();
    const QString manifiesto = PlataformaQBXPrueba::Manifiesto(subida);
    // The receiver is identified by the CIF of the customer's record, B55555555 for customer 5.
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<party role=\"receiver\" identifier=\"B55555555\" channel=\"default\" />")))
        << manifiesto.toStdString();
    EXPECT_TRUE(manifiesto.contains(QStringLiteral("<variable key=\"role\">ASN</variable>"))) << manifiesto.toStdString();
    // The note itself is left as it was.
    EXPECT_EQ(forma->Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM ALBARAN WHERE NumeroAlbaran = 4")), QStringLiteral("Montajes O'Brien & Hijos"));
}

// A customer without a valid tax identifier, and an upload the platform refuses: the user is
// told, nothing is recorded.
TEST_F(EnvioAlbaranPlataforma, LosRechazosSeAvisan)
{
    respuesta = QStringLiteral("SI");
    // The same nine characters in length as the right CIF, so it is the hyphen and not the length
    // that makes it wrong. The form stays open: the click has to work with the value now in the
    // table.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = 'B-5555555'"));
    forma->pbEnviar_QBX->Click();
    EXPECT_EQ(dialogos, (QStringList{kPregunta, QStringLiteral("A|Error: El destinatario del documento de Albaran N.4 no tiene el CIF "
                                                               "definido o es incorrecto.")}));
    EXPECT_TRUE(plataforma.Subidas().isEmpty());

    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = 'B55555555'"));
    // With the CIF right again the document does reach the server, which then turns it down. That
    // is why one upload is counted below while TESKADOC stays empty.
    plataforma.rechazar = true;
    dialogos.clear();
    forma->pbEnviar_QBX->Click();
    // Fatal, because the second message is read by index next.
    ASSERT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.at(1).contains(QStringLiteral("Documento rechazado"))) << dialogos.at(1).toStdString();
    EXPECT_EQ(plataforma.Subidas().size(), 1);
    EXPECT_TRUE(Envios().isEmpty());
}

// Without a note on screen there is nothing to send and nothing is asked.
TEST_F(EnvioAlbaranPlataforma, SinAlbaranNoSePregunta)
{
    // The form of SetUp already stands on note 4, so it is destroyed and a new one is opened on
    // the emptied table.
    delete forma.data();
    Ejecutar(QStringLiteral("DELETE FROM LALBARAN"));
    Ejecutar(QStringLiteral("DELETE FROM ALBARAN"));
    forma = new TfFACTALBA(QCoreApplication::instance());
    dialogos.clear();
    // A "SI" is ready, so a question asked by mistake would be followed by an attempt to send
    // instead of being quietly declined.
    respuesta = QStringLiteral("SI");
    forma->pbEnviar_QBX->Click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(plataforma.Subidas().isEmpty());
}
