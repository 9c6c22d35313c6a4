/*
 * Points the program's global settings at a temporary folder that lives as long as the test, then
 * creates and fills the tables that sending e-mail reads. SetUp() leaves PARAGENE open on its
 * single row with no e-mail configuration. A test builds that text with ConfiguracionSMTP() for
 * its own server and stores it through ConfiguracionEmpresa(), which also refreshes the open
 * table. Documento() supplies files to attach, and what would have been opened on the desktop
 * collects in `aperturas`. TearDown() releases the hook and the current user before the base class
 * takes the kernel down.
 */
#pragma once
// The kernel with a company and a data module (ManejadoresPrueba) ready to send e-mail: the
// company's general parameters (PARAGENE, open in the module) with the company's e-mail
// configuration, the users' table, the recipients' tables (CLIENTE, PROVEEDR, PERSONAL) and
// EMAILFMT, a key file for the secrets, an INI file, a temporary folder, and the desktop's
// opening recorded instead of done (answered by `aceptaApertura`).
#include "ManejadoresPrueba.h"
#include "ParamGeneralesPrueba.h"

#include "platform/comlib/CifradoSecretos.h"
#include "platform/ui/AperturaExterna.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorSmtpPrueba.h"

#include <QFile>
#include <QUrl>

class CorreoPrueba : public ManejadoresPrueba
{
protected:
    void SetUp() override
    {
        // The base comes first because `nucleo` and `modulo` are used below. A skip or fatal
        // failure there only returns from the base's SetUp(), so it has to be checked here as
        // well.
        ManejadoresPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(trabajo.isValid());
        CarpetaTemporal = trabajo.path() + u'/';
        ArchivoClaveSecretos = trabajo.filePath(QStringLiteral("clave.key"));
        // The certificate must exist before the INI file is written, since the INI names its file
        // as the CA file for e-mail.
        cert = CrearCertificadoPrueba(trabajo.path(), QStringLiteral("localhost"));
        ArchivoINI = trabajo.filePath(QStringLiteral("KRMVEX.INI"));
        EscribirArchivo(ArchivoINI, "[Configuración]\r\nArchivoCACorreoElectronico=" + cert.archivoCertificado.toUtf8() + "\r\n");
        // The lambda holds `this`, so it must not outlive the fixture; TearDown() clears it.
        // `aceptaApertura` is read at each opening, so a test can change the answer midway.
        AperturaExterna() = [this](const QUrl &u) {
            aperturas << u;
            return aceptaApertura;
        };

        try {
            nucleo->DatabaseGeneral->Execute(QStringLiteral(
                "CREATE TABLE USUARIO (Codigo INT NOT NULL, Nombre VARCHAR(60), Categoria VARCHAR(15), "
                "ClaveAcceso VARCHAR(255), CodigoUsuarioPerfil INT, Empresas TEXT, Configuracion TEXT, "
                "ProgramasNoAccesibles TEXT, ProgramasSoloLectura TEXT, ProgramasActivos TEXT, Favoritos TEXT, "
                "CONSTRAINT USUARIO_Clave1 PRIMARY KEY (Codigo))"));
        } catch (const std::exception &) {
            // The module's creation made it already.
        }
        // The table may have existed already, with a user 7 in it; deleting first keeps the insert
        // from breaking the primary key.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 7"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, CodigoUsuarioPerfil) VALUES (7, 'Ana', 0)"));
        CodigoUsuarioActual = 7;
        NombreEmpresaActual = QStringLiteral("Empresa de Prueba");

        // The table and its row have to be there before the module opens PARAGENE at the end of
        // this method.
        CrearTablaParamGenerales(*nucleo->Database);
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, "
                                "Telefono, FAX) VALUES (1, 'Compras Norte, S.A.', 'Calle Mayor 1', '28001', 'Madrid', "
                                "'Madrid', '910000000', '910000001')"));
        // The one argument fills both marks, so CLIENTE gets the constraint CLIENTE_Clave1 and
        // PROVEEDR gets PROVEEDR_Clave1.
        for (const char *tabla : {"CLIENTE", "PROVEEDR"})
            Ejecutar(QStringLiteral("CREATE TABLE %1 (Codigo INT NOT NULL, Nombre VARCHAR(60), PersonaContacto VARCHAR(40), "
                                    "DirecCorreoElectronico VARCHAR(100), Idioma VARCHAR(10), Instrucciones TEXT, "
                                    "CONSTRAINT %1_Clave1 PRIMARY KEY (Codigo))")
                         .arg(QString::fromLatin1(tabla)));
        Ejecutar(QStringLiteral("CREATE TABLE PERSONAL (CodigoOperario SMALLINT NOT NULL, Nombre VARCHAR(40), "
                                "DirecCorreoElectronico VARCHAR(100), Idioma VARCHAR(10), Instrucciones TEXT, "
                                "CONSTRAINT PERSONAL_Clave1 PRIMARY KEY (CodigoOperario))"));
        Ejecutar(QStringLiteral("CREATE TABLE EMAILFMT (Codigo INT NOT NULL, Idioma VARCHAR(10), TipoDocumento VARCHAR(30), "
                                "Modo VARCHAR(20), Formato VARCHAR(20), PrefijoDocumento VARCHAR(60), Asunto VARCHAR(255), "
                                "Cuerpo TEXT, CONSTRAINT EMAILFMT_Clave1 PRIMARY KEY (Codigo))"));
        modulo->ParamGenerales->SetDatabaseName(QString());
        modulo->ParamGenerales->SetTableName(QStringLiteral("PARAGENE"));
        ASSERT_TRUE(modulo->AbrirEIniciarTablaOK(modulo->ParamGenerales));
        // Drops whatever dialogs the preparation recorded, so a test sees only its own.
        dialogos.clear();
    }

    void TearDown() override
    {
        AperturaExterna() = nullptr;
        ArchivoClaveSecretos.clear();
        CodigoUsuarioActual = 0;
        NombreEmpresaActual.clear();
        // Last, in the reverse order of SetUp().
        ManejadoresPrueba::TearDown();
    }

    static void EscribirArchivo(const QString &ruta, const QByteArray &contenido)
    {
        QFile f(ruta);
        // A failed ASSERT returns from this helper only; the caller goes on, with the test already
        // marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    static QByteArray LeerArchivo(const QString &ruta)
    {
        // A file that cannot be opened gives the same empty result as an empty file.
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The SMTP configuration of the test server (STARTTLS with TLS 1.2, user and encrypted
    // password), as name=value lines; `sufijo` "(Masivo)" gives the bulk keys.
    QString ConfiguracionSMTP(const ServidorSmtpPrueba &servidor, const QString &sufijo = QString()) const
    {
        // The suffix goes between the key and the equals sign, as in ClienteSMTP(Masivo)=Indy. To
        // set both groups, join the results of two calls with a line break.
        const QStringList lineas = {
            QStringLiteral("ClienteSMTP") + sufijo + QStringLiteral("=Indy"),
            QStringLiteral("ServidorSMTP") + sufijo + QStringLiteral("=127.0.0.1"),
            QStringLiteral("CodigoUsuarioSMTP") + sufijo + QStringLiteral("=ventas@compras.test"),
            QStringLiteral("ClaveAccesoSMTP") + sufijo + u'=' + CifrarSecreto(QStringLiteral("secreta")),
            QStringLiteral("PuertoSSL") + sufijo + u'=' + QString::number(servidor.puerto()),
            QStringLiteral("NivelSeguridad") + sufijo + QStringLiteral("=TLSv1.2"),
            QStringLiteral("CuentaSMTPCopiasDocumentos") + sufijo + QStringLiteral("=archivo@compras.test"),
        };
        return lineas.join(QStringLiteral("\r\n"));
    }
    // The company's e-mail configuration.
    void ConfiguracionEmpresa(const QString &cfg)
    {
        // The UPDATE needs no WHERE because SetUp() inserts one row. It bypasses the open dataset,
        // which would keep the old configuration without the Refresh().
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CfgCorreoElectronico = ") + Entrecomillar(cfg));
        modulo->ParamGenerales->Refresh();
    }
    // Doubles inner quotes, so O'Brien becomes 'O''Brien'. The text is taken by value, which
    // leaves the caller's string unchanged.
    static QString Entrecomillar(QString t) { return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\''; }

    // A document file in the temporary folder.
    QString Documento(const QString &nombre, const QByteArray &contenido = QByteArray("%PDF-1.4 documento"))
    {
        // Using a name again replaces the earlier document's content.
        const QString ruta = trabajo.filePath(nombre);
        EscribirArchivo(ruta, contenido);
        return ruta;
    }

    // Removed with its contents when the fixture is destroyed, after TearDown().
    QTemporaryDir trabajo;
    CertificadoPrueba cert;
    QList<QUrl> aperturas;
    bool aceptaApertura = true;
};
