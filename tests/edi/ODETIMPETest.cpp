// The import of a customer's message file: the file step and its norm, the translation that
// must find numbers, dates, format and customer before anything is stored, the import of a
// file of two messages and the order generation for both.
#include "ImportacionEDIPrueba.h"
#include "PedidosEDIPrueba.h"

#include "edi/ODETIMPE.h"
#include "edi/ODETLDCP.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Two complete messages, N1 and N2, each with one line of the same article. By the EDIFACT release
// character, ?' is a literal apostrophe, so the supplier reads PROV'1 and the segment doesn't end
// there. The other tests alter copies of this text with replace: "QTY+1:2.5" matches only N2,
// because N1 has "QTY+1:12.5", while the supplier and the unloading place occur in both messages.
const QByteArray kDosMensajes = "UNH+1+DELFOR:D'BGM+241+N1+20250301'NAD+SU+PROV?'1'LOC+11+PUERTA 5'LIN+1++ALT-1:IN'"
                                "QTY+1:12.5'DTM+2:20250310:102'\n"
                                "UNH+2+DELFOR:D'BGM+241+N2+20250302'NAD+SU+PROV?'1'LOC+11+PUERTA 5'LIN+1++ALT-1:IN'"
                                "QTY+1:2.5'DTM+2:20250320:102'\n";

class ImportacionEDI : public PedidosEDI
{
protected:
    // The form goes first, while what the base fixture set up still stands. Deleting is harmless
    // when a test opened none or the form is already gone, since the QPointer is then null.
    void TearDown() override
    {
        delete forma.data();
        // The dialog hook and the preset outlive the test object. Left set, they would choose a
        // file or preload one in the next test.
        TOpenDialog::AlEjecutar() = nullptr;
        PresetImportacionEDI.clear();
        PedidosEDI::TearDown();
    }

    // The preset has to be set before the constructor runs, because the form takes its file from
    // it while opening and empties it. Without an argument the form opens with no file, at the
    // choosing step.
    TfODETIMPE &Abrir(const QString &preset = QString())
    {
        PresetImportacionEDI = preset;
        forma = new TfODETIMPE(QCoreApplication::instance());
        return *forma;
    }

    // Stands in for the user in the file dialog, so it must be called before pbAbrirClick. The
    // path is captured by value because the hook runs after this function has returned; true means
    // the dialog was accepted. A second call replaces the earlier choice.
    void Elegir(const QString &fichero)
    {
        TOpenDialog::AlEjecutar() = [fichero](TOpenDialog &d) {
            d.SetFileName(fichero);
            return true;
        };
    }

    QPointer<TfODETIMPE> forma;
};

TEST_F(ImportacionEDI, DosMensajesSeTraducenImportanYGeneranPedidos)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kInstruccionesImportacion));
    // The customer is found by the tax number the file name carries.
    const QString fichero = Fichero(QStringLiteral("DELFOR_X_B70000007_1.EDI"), kDosMensajes);
    TfODETIMPE &f = Abrir(fichero);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Importación de Mensajes EDI de Pedidos de Cliente"));
    EXPECT_TRUE(PresetImportacionEDI.isEmpty());
    EXPECT_EQ(f.EditNombreFichero->text(), fichero);
    EXPECT_EQ(f.ConfiguracionElegida(), QStringLiteral("A1"));
    // Opened with a file, the form starts at the translation.
    EXPECT_FALSE(f.pbAbrir->isEnabled());
    // The buttons follow the order of the steps: each one is enabled only when the step before it
    // has succeeded, and here only the translation is ready.
    EXPECT_TRUE(f.pbTraducir->isEnabled());
    EXPECT_FALSE(f.pbImportar->isEnabled());
    EXPECT_FALSE(f.pbGenerar_Pedidos->isEnabled());

    f.pbTraducirClick(nullptr);
    // One entry per message, in file order, so the first date, 20250301 in the file, belongs to
    // N1.
    EXPECT_EQ(f.EditNumerosMensaje->toPlainText(), QStringLiteral("N1\nN2"));
    EXPECT_EQ(f.EditFechasMensaje->toPlainText(), QStringLiteral("01/03/2025\n02/03/2025"));
    EXPECT_EQ(f.EditFormatoMensaje->text(), QStringLiteral("DELFOR"));
    EXPECT_EQ(f.EditSuProveedorMensaje->text(), QStringLiteral("PROV'1"));
    EXPECT_EQ(f.EditCodigoCliente->text(), QStringLiteral("7"));
    EXPECT_EQ(f.EditNombreCliente->text(), QStringLiteral("O'Neill Motor"));
    ASSERT_TRUE(f.pbImportar->isEnabled()) << dialogos.join(u'\n').toStdString();

    f.pbImportarClick(nullptr);
    // The imported numbers are joined with CR LF, unlike the plain text of the edit above, which
    // uses LF alone.
    EXPECT_EQ(f.MensajeImportado, QStringLiteral("N1\r\nN2"));
    ASSERT_TRUE(f.LineasMensaje->Active());
    QStringList filas;
    // The file names the article ALT-1, the customer's code; the stored line must carry the own
    // article TOR with its description. The quantity 12.5 comes back as 12,5 because AsString
    // writes a decimal comma.
    for (f.LineasMensaje->First(); !f.LineasMensaje->Eof(); f.LineasMensaje->Next())
        filas << f.LineasMensaje->FieldByName(QStringLiteral("NumeroMensaje"))->AsString() + u'|'
                     + f.LineasMensaje->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() + u'|'
                     + f.LineasMensaje->FieldByName(QStringLiteral("DescripcionArticulo"))->AsString() + u'|'
                     + f.LineasMensaje->FieldByName(QStringLiteral("Cantidad"))->AsString();
    EXPECT_EQ(filas, (QStringList{QStringLiteral("N1|TOR|Tornillo M8|12,5"), QStringLiteral("N2|TOR|Tornillo M8|2,5")}));
    EXPECT_TRUE(f.pbGenerar_Pedidos->isEnabled());
    EXPECT_TRUE(f.pbImprimir->isEnabled());

    // The comparative listing opens on both messages, its dates around the first one's.
    RegistrarClaseFormulario<TfODETLDCP>(QStringLiteral("TfODETLDCP"));
    f.pbImprimir2_ComparativoClick(nullptr);
    QPointer<TfODETLDCP> comparativo;
    // The click hands back no pointer to the listing it opened, so it is looked for among the
    // application's widgets.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TfODETLDCP *>(w)) comparativo = c;
    ASSERT_TRUE(comparativo) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(comparativo->DesdeNumeroMensaje->text(), QStringLiteral("N1"));
    EXPECT_EQ(comparativo->HastaNumeroMensaje->text(), QStringLiteral("N2"));
    // Seven days before N1's date: 01/03/2025 less 7 is 22/02/2025, as February 2025 has 28 days.
    EXPECT_EQ(comparativo->DesdeFechaEntrega->text(), QStringLiteral("22/02/2025"));
    EXPECT_TRUE(PresetListadoComparativoEDI.DesdeMensaje.isEmpty());
    delete comparativo.data();
    // An empty factory replaces the registration made above, so later tests don't find this form
    // class registered.
    RegistrarClaseFormulario(QStringLiteral("TfODETLDCP"), TFabricaFormulario());

    // Without a "SI" nothing is generated.
    Responder(QStringLiteral("NO"));
    f.pbGenerar_PedidosClick(nullptr);
    // Imported lines keep NumeroRegistro at 0 until an order is generated for them, so counting
    // the others shows whether the "NO" was respected.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS WHERE NumeroRegistro <> 0")), QStringLiteral("0"));
    Responder(QStringLiteral("SI"));
    f.pbGenerar_PedidosClick(nullptr);
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje FROM LDELINS WHERE NumeroRegistro <> 0 ORDER BY NumeroMensaje")),
              (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}))
        << dialogos.join(u'\n').toStdString();
    // A file is turned into orders once.
    EXPECT_FALSE(f.pbTraducir->isEnabled());
    EXPECT_FALSE(f.pbImportar->isEnabled());
    EXPECT_FALSE(f.pbGenerar_Pedidos->isEnabled());
}

TEST_F(ImportacionEDI, LaNormaDesconocidaSeDetieneEnElFichero)
{
    TfODETIMPE &f = Abrir();
    EXPECT_TRUE(f.pbAbrir->isEnabled());
    EXPECT_FALSE(f.pbTraducir->isEnabled());
    // The length is given explicitly because the content holds a zero byte: built from the literal
    // alone, the array would end after HOLA, 4 bytes instead of 7.
    Elegir(Fichero(QStringLiteral("raro.txt"), QByteArray("HOLA\0\x01\x02", 7)));
    dialogos.clear();
    f.pbAbrirClick(nullptr);
    EXPECT_EQ(f.NormaMensaje, QStringLiteral("DESCONOCIDO"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El fichero del mensaje EDI no tiene un formato conocido de pedido")});
    EXPECT_FALSE(f.pbTraducir->isEnabled());
}

// A file whose customer's settings name no configuration takes the first one of its norm; for
// an EDIFACT file outbound configurations are never offered.
TEST_F(ImportacionEDI, SinConfiguracionDelClienteSeOfreceLaPrimeraDeSuNorma)
{
    // A0, A2 and B1 sort before C5 but are outbound types, and V1 belongs to another norm. C5 can
    // only come first if both filters work. It is a DELINS configuration and the file a DELFOR, so
    // the choice goes by norm and not by message type.
    Configuracion(QStringLiteral("A0"), QStringLiteral("ORDRSP"), QStringLiteral("EDIFACT"), QString());
    Configuracion(QStringLiteral("A2"), QStringLiteral("DESADV"), QStringLiteral("EDIFACT"), QString());
    Configuracion(QStringLiteral("B1"), QStringLiteral("INVOIC"), QStringLiteral("EDIFACT"), QString());
    Configuracion(QStringLiteral("C5"), QStringLiteral("DELINS"), QStringLiteral("EDIFACT"), QString::fromLatin1(kInstruccionesImportacion));
    Configuracion(QStringLiteral("C6"), QStringLiteral("ORDERS"), QStringLiteral("EDIFACT"), QString());
    Configuracion(QStringLiteral("V1"), QStringLiteral("VDA 4905"), QStringLiteral("VDA"), QString());
    TfODETIMPE &f = Abrir();
    Elegir(Fichero(QStringLiteral("sin_cliente.edi"), kDosMensajes));
    f.pbAbrirClick(nullptr);
    EXPECT_EQ(f.NormaMensaje, QStringLiteral("EDIFACT"));
    EXPECT_EQ(f.ConfiguracionElegida(), QStringLiteral("C5"));
    QStringList ofrecidas;
    for (f.Configuracion->First(); !f.Configuracion->Eof(); f.Configuracion->Next())
        ofrecidas << f.Configuracion->FieldByName(QStringLiteral("Codigo"))->AsString();
    EXPECT_EQ(ofrecidas, (QStringList{QStringLiteral("C5"), QStringLiteral("C6")}));
    EXPECT_TRUE(f.pbTraducir->isEnabled());

    // With no configuration of its norm the chooser stays empty.
    Elegir(Fichero(QStringLiteral("x.xml"), "<?xml version=\"1.0\"?><P/>"));
    f.pbAbrirClick(nullptr);
    EXPECT_EQ(f.NormaMensaje, QStringLiteral("XML"));
    // The earlier choice, C5, must not survive the change of file.
    EXPECT_EQ(f.ConfiguracionElegida(), QString());
}

// A file with a value that does not read is refused whole: nothing is stored, and no order is
// offered for the messages the translation listed.
TEST_F(ImportacionEDI, FicheroIlegibleNoOfrecePedidos)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kInstruccionesImportacion));
    const QString fichero = Fichero(QStringLiteral("DELFOR_X_B70000007_3.EDI"), QByteArray(kDosMensajes).replace("QTY+1:2.5", "QTY+1:abc"));
    TfODETIMPE &f = Abrir(fichero);
    f.pbTraducirClick(nullptr);
    EXPECT_EQ(f.EditNumerosMensaje->toPlainText(), QStringLiteral("N1\nN2"));
    // The translation doesn't check quantities, so the import is still offered; the bad value is
    // found only when importing.
    ASSERT_TRUE(f.pbImportar->isEnabled());
    f.pbImportarClick(nullptr);
    EXPECT_TRUE(f.MensajeImportado.isEmpty());
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: la cantidad \"abc\" (QTY+1:abc) del mensaje N2 no es un número.")));
    // N1 is readable and comes first, yet it isn't stored either: the file goes in whole or not at
    // all.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
    EXPECT_FALSE(f.pbGenerar_Pedidos->isEnabled());
    EXPECT_FALSE(f.pbImprimir->isEnabled());
}

// A translation that cannot name the customer leaves the import refused: nothing is stored.
TEST_F(ImportacionEDI, SinClienteNoSeImporta)
{
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kInstruccionesImportacion));
    // The name still carries customer 7's tax number, but the supplier and unloading place inside
    // both messages are changed, and with them the customer can no longer be named.
    const QString fichero = Fichero(QStringLiteral("DELFOR_X_B70000007_2.EDI"),
                                    QByteArray(kDosMensajes).replace("PROV?'1", "NADIE").replace("PUERTA 5", "P'9"));
    TfODETIMPE &f = Abrir(fichero);
    f.pbTraducirClick(nullptr);
    EXPECT_EQ(f.EditNumerosMensaje->toPlainText(), QStringLiteral("N1\nN2"));
    EXPECT_TRUE(f.EditCodigoCliente->text().isEmpty());
    EXPECT_FALSE(f.pbImportar->isEnabled());
    // Called directly although the button is disabled, so the handler's own check is tested too.
    f.pbImportarClick(nullptr);
    EXPECT_TRUE(f.MensajeImportado.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
}

} // namespace
