// The data module's e-mail configuration, document e-mail texts, opening of addresses and the
// instructions of a record.
#include "tests/genew/CorreoPrueba.h"

#include "genew/dialogos/Genewcrm.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "platform/ui/SpeedButton.h"
#include "genew/modulo/GenemoduHooks.h"

namespace {

// Checks the exact texts, addresses and exceptions that the data module's mail and address
// services give. Each test fills the tables it needs with Ejecutar, replaces the hooks that stand
// for a search, a form or a page, calls modulo and compares the result. The hooks capture local
// variables by reference, so changing such a variable between two calls changes the simulated
// user's answer. The lists aperturas and dialogos record opened addresses and shown messages, and
// they keep growing within a test until it clears them.
class CorreoModulo : public CorreoPrueba
{
protected:
    // SetUp does not create TEXTO, so a test that reads stored texts calls this first. The rows
    // give the three cases: a text, an empty text and a template.
    void CrearTextos()
    {
        Ejecutar(QStringLiteral("CREATE TABLE TEXTO (Codigo VARCHAR(10) NOT NULL, Texto TEXT, Descripcion VARCHAR(60), "
                                "Tipo VARCHAR(20), CONSTRAINT TEXTO_Clave1 PRIMARY KEY (Codigo))"));
        // The doubled quote is the SQL escape, so the stored name is O'Brien; the line break
        // reaches the server as a real CR LF inside the literal.
        Ejecutar(QStringLiteral("INSERT INTO TEXTO VALUES ('SALUDO', 'Hola,\r\nun saludo de O''Brien', 'Saludo', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO TEXTO VALUES ('VACIO', '', 'Vacío', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO TEXTO VALUES ('PLANT', 'Nombre:\r\nPlazo:', 'Carta', 'Plantilla')"));
    }
};

TEST_F(CorreoModulo, TextosGuardadosYPlantillas)
{
    CrearTextos();
    QStringList busquedas;
    // The search answers with an array whose first element is the key of the chosen record. The
    // hook below returns this variable as it stands at the time of the call.
    Variant elegido = Variant::fromArray({Variant(QStringLiteral("SALUDO"))});
    HooksGenemodu().buscarRegistroConFiltroYDato = [&](const QString &tabla, int, const QString &, const QString &dato,
                                                       const QString &) {
        // Table and starting datum are joined so that one list shows whether the search ran, in
        // which order and from which code.
        busquedas << tabla + u'|' + dato;
        return elegido;
    };
    // The form answers with one Name=value line per question; "Nombre:" in the template and
    // "Nombre=Ana" here give "Nombre: Ana".
    QString respuestaPlantilla = QStringLiteral("Nombre=Ana\r\nPlazo=3 días");
    HooksGenemodu().mantenimientoRegistro = [&](const QString &, const QString &) { return respuestaPlantilla; };

    EXPECT_EQ(modulo->GetTextoFromTEXTO(QStringLiteral("SALUDO")), QStringLiteral("Hola,\r\nun saludo de O'Brien"));
    // A code that has a text is answered from the table alone, without the search.
    EXPECT_TRUE(busquedas.isEmpty());
    // A template never comes back raw: its questions come back with the answers.
    EXPECT_EQ(modulo->GetTextoFromTEXTO(QStringLiteral("PLANT")), QStringLiteral("Nombre: Ana\r\nPlazo: 3 días"));
    // The empty answer stands for a form left without data; the result is then empty and not the
    // template's bare questions.
    respuestaPlantilla.clear();
    EXPECT_EQ(modulo->GetTextoFromTEXTO(QStringLiteral("PLANT")), QString());
    // An unknown code, an empty text or no code: the search, starting from the code.
    for (const QString &codigo : {QStringLiteral("X' OR '1'='1"), QStringLiteral("VACIO"), QString()})
        EXPECT_EQ(modulo->GetTextoFromTEXTO(codigo), QStringLiteral("Hola,\r\nun saludo de O'Brien"));
    // The list has been filling since the start of the test, so these three entries also prove
    // that neither SALUDO nor PLANT ever searched. The code with quotes arrives unchanged.
    EXPECT_EQ(busquedas, (QStringList{QStringLiteral("TEXTO|X' OR '1'='1"), QStringLiteral("TEXTO|VACIO"), QStringLiteral("TEXTO|")}));
    // No choice: empty.
    elegido = Variant();
    EXPECT_EQ(modulo->GetTextoFromTEXTO(QStringLiteral("NADA")), QString());
    // The kernel's standard-text key reaches the module's service.
    EXPECT_EQ(ServiciosModuloDatos().getTextoFromTEXTO(QStringLiteral("SALUDO")), QStringLiteral("Hola,\r\nun saludo de O'Brien"));
}

TEST_F(CorreoModulo, TextoGuardadoSinBusquedaDisponible)
{
    CrearTextos();
    // The kernel's search is not there yet: the search raises, it never answers "nothing".
    nucleo->BuscarRegistroConFiltro = nullptr;
    EXPECT_THROW(modulo->GetTextoFromTEXTO(QStringLiteral("VACIO")), ENoDisponible);
    // The module's own hook goes too: a search missing at either level ends in the same exception.
    HooksGenemodu().buscarRegistroConFiltroYDato = nullptr;
    EXPECT_THROW(modulo->GetTextoFromTEXTO(QString()), ENoDisponible);
    // A stored text needs no search, so it still comes back with both levels gone.
    EXPECT_EQ(modulo->GetTextoFromTEXTO(QStringLiteral("SALUDO")), QStringLiteral("Hola,\r\nun saludo de O'Brien"));
}

// The CRM page opens in the user's browser: the address completed, the recipient code
// scrambled in hexadecimal; "Refrescar" opens the same address again.
TEST_F(CorreoModulo, PaginaWebCRM)
{
    int paginas = 0;
    // Runs for each modal form that is shown and plays the user: it presses the refresh button
    // once and closes the page.
    TForm::AlMostrarModal() = [&](TForm &f) {
        ++paginas;
        auto *crm = qobject_cast<TfGENEWCRM *>(&f);
        // Inside a lambda the assertion leaves only the lambda, and the rest of the test goes on.
        ASSERT_NE(crm, nullptr);
        if (crm->ModalResult() != TModalResult::mrNone) return;
        crm->pbRefrescarClick(crm->pbRefrescar);
        // The refresh mark must be off again once the click has been handled.
        EXPECT_FALSE(crm->EsRefrescarPagina);
        f.SetModalResult(TModalResult::mrOk);
    };
    // The expected code comes from the module's own routine, so the test fixes where it goes in
    // the address and not how it is scrambled. The check for an empty result keeps the comparison
    // from passing on nothing.
    const QString hex = TfGENEINIC::EncriptarTextoKRM(QStringLiteral("7"), QStringLiteral("HEX"));
    ASSERT_FALSE(hex.isEmpty());
    modulo->AbrirURLWebCRM(QStringLiteral("crm.test/p?x=1"), QStringLiteral("7"));
    // Two openings per call: the page itself and the refresh click made in the hook.
    ASSERT_EQ(aperturas.size(), 2);
    EXPECT_EQ(aperturas[0].toString(), QStringLiteral("http://crm.test/p?x=1&filtro=") + hex);
    EXPECT_EQ(aperturas[1], aperturas[0]);

    aperturas.clear();
    modulo->AbrirURLWebCRM(QStringLiteral("https://crm.test/p?x=1"), QString());
    ASSERT_EQ(aperturas.size(), 2);
    // An address with its own scheme keeps it, and an empty recipient adds no "filtro" item.
    EXPECT_EQ(aperturas[0].toString(), QStringLiteral("https://crm.test/p?x=1"));

    // An empty address: the warning, nothing opened.
    aperturas.clear();
    dialogos.clear();
    modulo->AbrirURLWebCRM(QString(), QStringLiteral("7"));
    EXPECT_TRUE(aperturas.isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ La Url no es correcta !")});
    // Three calls but two pages: the empty address stops before a form is shown.
    EXPECT_EQ(paginas, 2);
    // The hook is static and holds references to this test's locals, so it must not outlive the
    // test.
    TForm::AlMostrarModal() = nullptr;

    // Without the page installed the call is not available.
    DialogosModulo().mostrarPaginaWebCRM = nullptr;
    EXPECT_THROW(modulo->AbrirURLWebCRM(QStringLiteral("crm.test"), QString()), ENoDisponible);
}

TEST_F(CorreoModulo, ConfiguracionDeLaEmpresaODelUsuarioSinMezclar)
{
    // One Name=value line per setting; the suffix "(Masivo)" marks the settings of a second,
    // separate set.
    ConfiguracionEmpresa(QStringLiteral("ClienteSMTP=Indy\r\nServidorSMTP=smtp.empresa.test\r\nSolicitarConfirmacionLectura=SI\r\n"
                                        "ServidorSMTP(Masivo)=masivo.empresa.test"));
    // The answer has a fixed list of names in a fixed order, and a setting the company lacks comes
    // back with an empty value.
    EXPECT_EQ(modulo->GetCfgCorreoElectronico(7, QString()),
              QStringLiteral("ClienteSMTP=Indy\r\nServidorSMTP=smtp.empresa.test\r\nCodigoUsuarioSMTP=\r\nClaveAccesoSMTP=\r\n"
                             "PuertoSSL=\r\nNivelSeguridad=\r\nCuentaSMTPCopiasDocumentos=\r\nSolicitarConfirmacionEntrega=\r\n"
                             "SolicitarConfirmacionLectura=SI\r\nCuentaFromSMTP="));
    // The named set borrows nothing from the plain one: ClienteSMTP(Masivo) is empty although
    // ClienteSMTP is "Indy". The two confirmation settings are not part of this set.
    EXPECT_EQ(modulo->GetCfgCorreoElectronico(7, QStringLiteral("Masivo")),
              QStringLiteral("ClienteSMTP(Masivo)=\r\nServidorSMTP(Masivo)=masivo.empresa.test\r\nCodigoUsuarioSMTP(Masivo)=\r\n"
                             "ClaveAccesoSMTP(Masivo)=\r\nPuertoSSL(Masivo)=\r\nNivelSeguridad(Masivo)=\r\n"
                             "CuentaSMTPCopiasDocumentos(Masivo)=\r\nCuentaFromSMTP(Masivo)="));
    // A user with only his server: all his own, confirmations "NO".
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET Configuracion = 'ServidorSMTP=smtp.ana.test' WHERE Codigo = 7"));
    // One server line of the user's own is enough to leave the company's settings out: ClienteSMTP
    // loses "Indy" and the read confirmation goes from "SI" to "NO".
    EXPECT_EQ(modulo->GetCfgCorreoElectronico(7, QString()),
              QStringLiteral("ClienteSMTP=\r\nServidorSMTP=smtp.ana.test\r\nCodigoUsuarioSMTP=\r\nClaveAccesoSMTP=\r\n"
                             "PuertoSSL=\r\nNivelSeguridad=\r\nCuentaSMTPCopiasDocumentos=\r\nSolicitarConfirmacionEntrega=NO\r\n"
                             "SolicitarConfirmacionLectura=NO\r\nCuentaFromSMTP="));
}

TEST_F(CorreoModulo, AsuntoYTextoDeDocumentos)
{
    const QString variables = QStringLiteral("TipoDocumento=Factura\r\nNumeroDocumento=12\r\nFechaDocumento=01/12/2026");
    // The possessive follows the document type: "Nuestra" for Factura, "Nuestro" for Albarán
    // below.
    EXPECT_EQ(modulo->GetAsuntoEMailEnvioDocs(variables),
              QStringLiteral("Nuestra Factura N.12 de Fecha 01/12/2026 (Empresa de Prueba)"));
    // A variable without a value keeps its $...$ mark in the subject instead of becoming empty.
    EXPECT_TRUE(modulo->GetAsuntoEMailEnvioDocs(QStringLiteral("TipoDocumento=Albarán")).startsWith(QStringLiteral("Nuestro Albarán N.$NumeroDocumento$")));
    EXPECT_EQ(modulo->GetTextoEMailEnvioDocs(variables),
              QStringLiteral("Adjunto le remitimos Nuestro Documento de Factura N.12 de Fecha 01/12/2026\r\n\r\n"
                             "Atentamente,\r\n\r\nCompras Norte, S.A.\r\nCalle Mayor 1\r\n28001 - Madrid\r\nMadrid\r\n\r\n"
                             "Tfno: 910000000  FAX: 910000001"));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET TextoEMailEnvioDocs = 'Hola $Otro$ $TipoDocumento$$InformacionVerificacionFirma$\r\n\r\n$PublicidadKRM$fin'"));
    // The row was changed by a direct statement, so the open dataset has to be read again before
    // the module can see the new text.
    modulo->ParamGenerales->Refresh();
    // The unknown $Otro$ stays and $TipoDocumento$ becomes "Factura". The other two marks vanish
    // together with the blank lines between them, which leaves "fin" right after "Factura".
    EXPECT_EQ(modulo->GetTextoEMailEnvioDocs(variables), QStringLiteral("Hola $Otro$ Facturafin"));
}

TEST_F(CorreoModulo, AbrirDireccionesSoloDeCorreoYWeb)
{
    EXPECT_TRUE(modulo->AbrirCorreoElectronico(QStringLiteral("a@b.test?attach=/etc/passwd")));
    // Everything after the question mark stays in the address part, so "attach" never becomes a
    // parameter of the mail program.
    EXPECT_EQ(aperturas.last().path(), QStringLiteral("a@b.test?attach=/etc/passwd"));
    EXPECT_FALSE(aperturas.last().hasQuery());
    EXPECT_TRUE(modulo->AbrirPaginaWeb(QStringLiteral("www.empresa.test")));
    EXPECT_EQ(aperturas.last().toString(), QStringLiteral("http://www.empresa.test"));
    EXPECT_TRUE(modulo->AbrirPaginaWeb(QStringLiteral("https://empresa.test/x?a=1")));
    // The count is taken after the accepted addresses, so the refused ones below must leave it as
    // it is.
    const int abiertas = aperturas.size();
    EXPECT_FALSE(modulo->AbrirPaginaWeb(QStringLiteral("file:///bin/sh")));
    EXPECT_FALSE(modulo->AbrirPaginaWeb(QStringLiteral("/etc/passwd")));
    EXPECT_EQ(aperturas.size(), abiertas);
}

TEST_F(CorreoModulo, InstruccionesDeUnRegistro)
{
    // Instrucciones keeps several Name=value lines in one column, separated by CR LF.
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Instrucciones) VALUES (5, 'A=1\r\nEMailEnvioPedido=p@x.test')"));
    Ejecutar(QStringLiteral("INSERT INTO PERSONAL (CodigoOperario, Instrucciones) VALUES (3, 'FormatoEMailNomina=4')"));
    EXPECT_EQ(TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QStringLiteral("5"), QStringLiteral("EMailEnvioPedido")),
              QStringLiteral("p@x.test"));
    // The key may come already quoted; '5' finds the same supplier as 5.
    EXPECT_EQ(TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QStringLiteral("'5'"), QStringLiteral("A")),
              QStringLiteral("1"));
    // PERSONAL is keyed by CodigoOperario and not by Codigo, so the key column has to follow the
    // table.
    EXPECT_EQ(TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PERSONAL"), QStringLiteral("3"), QStringLiteral("FormatoEMailNomina")),
              QStringLiteral("4"));
    // The reads below depend on this write, hence ASSERT. The quote in the value must survive both
    // the writing and the reading.
    ASSERT_TRUE(TModuloDatos::SetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QStringLiteral("5"), QStringLiteral("Nota"),
                                                       QStringLiteral("O'Brien")));
    EXPECT_EQ(TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QStringLiteral("5"), QStringLiteral("Nota")),
              QStringLiteral("O'Brien"));
    // Adding "Nota" must not disturb the lines that were already there.
    EXPECT_EQ(TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QStringLiteral("5"), QStringLiteral("A")),
              QStringLiteral("1"));
    // Key texts and table names never become part of the statement.
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    // If the key were joined to the statement as it is, the condition would hold for supplier 5
    // and "1" would come back.
    EXPECT_EQ(TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QStringLiteral("0 OR 1=1"), QStringLiteral("A")),
              QString());
    EXPECT_FALSE(TModuloDatos::SetValorInstruccionTabla(QStringLiteral("PROVEEDR; DROP TABLE PROVEEDR"), QStringLiteral("5"),
                                                        QStringLiteral("A"), QStringLiteral("2")));
    // The value is still "1" and not "2", which also shows that the table is still there.
    EXPECT_EQ(TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QStringLiteral("5"), QStringLiteral("A")),
              QStringLiteral("1"));
}

} // namespace
