/*
 * Lets a purchasing form send a real message to an SMTP server inside the test and then inspects
 * what arrived. SetUp redirects global settings (temporary folder, INI file, key file, current
 * user) to the test's own values, starts the server and stores a mail configuration pointing to
 * it; TearDown puts the globals back or clears them. Adjunto and TextoPDF then turn a received
 * message into readable text, and ArchivosTemporales shows which files remain in the temporary
 * folder.
 */
#pragma once
// The purchasing forms ready to send documents by e-mail: the test's SMTP peer (STARTTLS with
// a certificate of its own, named in the INI file), the company's e-mail configuration in its
// general parameters, user 7, a temporary folder of the test's own, no PDF delay, a print
// format of each document type, and the listing forms registered as the main window does.
#include "FormulariosComprasPrueba.h"

#include "purchasing/CCOMLDSO.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/comlib/CifradoSecretos.h"
#include "tests/sales/CertificadoProcesoPrueba.h"
#include "tests/support/ServidorSmtpPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>

class CorreoCompras : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARAGENE"), QStringLiteral("PARAFACT"), QStringLiteral("IMPRESO"), QStringLiteral("CTRLIMPR"),
                     QStringLiteral("RESPDOC"), QStringLiteral("EMAILFMT"), QStringLiteral("SOLIMAT"), QStringLiteral("LSOLIMAT"),
                     QStringLiteral("ARTICULO")});
        // These globals outlive the test, so their values are kept before being changed and
        // TearDown gives them back.
        carpetaTemporalAnterior = CarpetaTemporal;
        retardoAnterior = RetardoGrabacionPDF;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal")) + u'/';
        ASSERT_TRUE(QDir().mkpath(CarpetaTemporal));
        RetardoGrabacionPDF = 0;
        // The key file has to be set before ConfiguracionSMTP runs, because CifrarSecreto encrypts
        // the password there.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("clave.key"));
        cert = CertificadoDelProceso(dir.path(), QStringLiteral("localhost"));
        iniAnterior = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("CORREO.INI"));
        QFile ini(ArchivoINI);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The server's own certificate is named as the CA file, so the client can verify a
        // certificate that no public authority has signed.
        ini.write("[Configuración]\r\nArchivoCACorreoElectronico=" + cert.archivoCertificado.toUtf8() + "\r\n");
        ini.close();
        // Started before the configuration is written, since ConfiguracionSMTP asks this object
        // for its port.
        servidor = std::make_unique<ServidorSmtpPrueba>(cert.archivoClave, cert.archivoCertificado, true);

        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        // Users are kept in the general database, not the company's, hence the direct Execute.
        // Deleting first lets the insert work when a user 7 is already there.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 7"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, CodigoUsuarioPerfil) VALUES (7, 'Ana', 0)"));
        CodigoUsuarioActual = 7;
        NombreEmpresaActual = QStringLiteral("Compras Norte");
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        // The row must exist before Configuracion is called: its UPDATE would otherwise match
        // nothing and store no configuration.
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, RazonSocial) VALUES (1, 'Compras Norte, S.A.')"));
        Configuracion(ConfiguracionSMTP());
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Modo, Formato, Instrucciones) VALUES "
                                "('SM1', 'Solicitud', 'Solicitud Material', '', 'A4', "
                                "'[CABECERA]\r\nText=10;10;0;SOLICITUD\r\nCamp=60;10;0;NumeroSolicitud')"));
        RegistrarClaseFormulario<TfCCOMLDSO>(QStringLiteral("TfCCOMLDSO"));
        dialogos.clear();
    }
    void TearDown() override
    {
        // An empty factory replaces the one registered in SetUp, so that later tests do not
        // inherit it.
        RegistrarClaseFormulario(QStringLiteral("TfCCOMLDSO"), TFabricaFormulario());
        servidor.reset();
        CodigoUsuarioActual = 0;
        NombreEmpresaActual.clear();
        ArchivoClaveSecretos.clear();
        ArchivoINI = iniAnterior;
        CarpetaTemporal = carpetaTemporalAnterior;
        RetardoGrabacionPDF = retardoAnterior;
        FormulariosCompras::TearDown();
    }

    // The SMTP client of the test's peer, as name=value lines.
    QString ConfiguracionSMTP() const
    {
        // The port comes from the running server and the password is stored encrypted; the entries
        // are joined by CRLF with none after the last.
        return QStringList{QStringLiteral("ClienteSMTP=Indy"), QStringLiteral("ServidorSMTP=127.0.0.1"),
                           QStringLiteral("CodigoUsuarioSMTP=compras@norte.test"),
                           QStringLiteral("ClaveAccesoSMTP=") + CifrarSecreto(QStringLiteral("secreta")),
                           QStringLiteral("PuertoSSL=") + QString::number(servidor->puerto()),
                           QStringLiteral("NivelSeguridad=TLSv1.2")}
            .join(QStringLiteral("\r\n"));
    }
    void Configuracion(const QString &cfg)
    {
        // Quotes are doubled for the SQL literal, so a'b is written as 'a''b'. The replacement
        // works on a copy because cfg is const.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CfgCorreoElectronico = '") + QString(cfg).replace(u'\'', QStringLiteral("''"))
                 + u'\'');
        // The UPDATE goes straight to the database, so the open parameter table is refreshed to
        // show the new text.
        ModuloDatos->AbrirEIniciarTablaOK(ModuloDatos->ParamGenerales);
        ModuloDatos->ParamGenerales->Refresh();
    }

    // The attachment of that file name in a received message, decoded.
    static QByteArray Adjunto(const QByteArray &mensaje, const QByteArray &nombre)
    {
        // Finds the part by its file name, then the blank line that ends its headers, then the
        // next boundary. With the blank line at 200 and the boundary at 304, the content is the
        // 100 bytes from 204. A missing piece gives an empty result, the same as an empty
        // attachment.
        const qsizetype cabecera = mensaje.indexOf("filename=\"" + nombre + '"');
        if (cabecera < 0) return {};
        const qsizetype inicio = mensaje.indexOf("\r\n\r\n", cabecera);
        // Base64 text has no hyphens, so the first CRLF followed by two of them is the boundary
        // and not content.
        const qsizetype fin = mensaje.indexOf("\r\n--", inicio);
        if (inicio < 0 || fin < 0) return {};
        return QByteArray::fromBase64(mensaje.mid(inicio + 4, fin - inicio - 4));
    }
    // The text of a PDF document, its blanks simplified (pdftotext).
    QString TextoPDF(const QByteArray &pdf)
    {
        // Written beside the temporary folder, not inside it, so this file does not show up in
        // ArchivosTemporales. Each call overwrites it.
        const QString archivo = dir.filePath(QStringLiteral("recibido.pdf"));
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(pdf);
        f.close();
        QProcess texto;
        // The hyphen makes pdftotext write to standard output. If the program is not installed or
        // does not finish in time, the result is empty.
        texto.start(QStringLiteral("pdftotext"), {archivo, QStringLiteral("-")});
        if (!texto.waitForFinished()) return {};
        return QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    }
    // Hidden files are listed too, so a leftover with a dotted name is noticed; subfolders are
    // not.
    QStringList ArchivosTemporales() const { return QDir(CarpetaTemporal).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<ServidorSmtpPrueba> servidor;
    CertificadoPrueba cert;
    QString carpetaTemporalAnterior, iniAnterior;
    int retardoAnterior = 0;
};
