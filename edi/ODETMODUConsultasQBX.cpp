// The inbound side of the document-exchange platform: the lists of documents received and
// sent, the state of one document, its download, the check against its signature file and
// the XSLT transform of a document. Each call makes its own TbcQBX with the company's account
// read from the current parameter row; nothing is written to the database.
#include "edi/ODETMODU.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/comlib/bcQBX.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The library's reason as the caller's "Error: " text, its own prefix not repeated.
QString TextoErrorQBX(const QString &Error)
{
    if (Error.startsWith(QLatin1String("Error: "))) return Error;
    return QStringLiteral("Error: ") + Error;
}

// The platform's name of the EDI type; every other filter passes as given.
QString FiltroTipoQBX(const QString &Tipo)
{
    return Tipo == QLatin1String("EDI") ? QStringLiteral("EDI_EDIVERSA") : Tipo;
}

} // namespace

void TMDOdette::PrepararClienteQBX(TbcQBX &Qbx)
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    Qbx.Url = Parametro(QStringLiteral("UrlTESKANET")).trimmed();
}

QString TMDOdette::GetListaDocumentosTeskaNet(const QString &FormatoDocumentoTeskaNet,
                                              const QString &TipoDocumentoTeskaNet,
                                              const QString &SuperEstadoTeskaNet, const QString &EstadoTeskaNet)
{
    TbcQBX qbx;
    PrepararClienteQBX(qbx);
    const QString usuario = Parametro(QStringLiteral("CodigoUsuarioTESKANET")).trimmed();
    QString lista, error;
    if (qbx.GetListaDocumentosQBX(usuario, ClaveAccesoTeskaNet(), usuario, FormatoDocumentoTeskaNet,
                                  FiltroTipoQBX(TipoDocumentoTeskaNet), SuperEstadoTeskaNet, EstadoTeskaNet, lista,
                                  error))
        return lista;
    MensajeSegunSilencio(TextoErrorQBX(error));
    return QString();
}

QString TMDOdette::GetListaDocumentosEnviadosTeskaNet(const QString &FormatoDocumentoTeskaNet,
                                                      const QString &TipoDocumentoTeskaNet,
                                                      const QString &SuperEstadoTeskaNet,
                                                      const QString &EstadoTeskaNet)
{
    TbcQBX qbx;
    PrepararClienteQBX(qbx);
    const QString usuario = Parametro(QStringLiteral("CodigoUsuarioTESKANET")).trimmed();
    QString lista, error;
    if (qbx.GetListaDocumentosEnviadosQBX(usuario, ClaveAccesoTeskaNet(), usuario, FormatoDocumentoTeskaNet,
                                          FiltroTipoQBX(TipoDocumentoTeskaNet), SuperEstadoTeskaNet,
                                          EstadoTeskaNet, lista, error))
        return lista;
    MensajeSegunSilencio(TextoErrorQBX(error));
    return QString();
}

QString TMDOdette::GetEstadoDocumentoTeskaNet(int IdDocumentoTeskaNet)
{
    TbcQBX qbx;
    PrepararClienteQBX(qbx);
    QString estado, error;
    if (qbx.GetEstadoDocumentoQBX(Parametro(QStringLiteral("CodigoUsuarioTESKANET")).trimmed(), ClaveAccesoTeskaNet(),
                                  IdDocumentoTeskaNet, estado, error))
        return estado;
    return TextoErrorQBX(error);
}

QString TMDOdette::DescargarDocumentoTeskaNet(int IdDocumentoTeskaNet, const QString &Formato,
                                              const QString &FullPathArchivo)
{
    TbcQBX qbx;
    PrepararClienteQBX(qbx);
    QString error;
    if (qbx.DescargarDocumentoQBX(FullPathArchivo, Parametro(QStringLiteral("CodigoUsuarioTESKANET")).trimmed(),
                                  ClaveAccesoTeskaNet(), IdDocumentoTeskaNet, Formato, error))
        return QString();
    return TextoErrorQBX(error);
}

QString TMDOdette::ComprobarDocumentoTeskaNet(const QString &, const QString &, const QString &FullPathArchivo)
{
    // The signature lies beside the document, under its name followed by ".firma".
    TbcQBX qbx;
    PrepararClienteQBX(qbx);
    QString error;
    if (qbx.ComprobarDocumentoQBX(Parametro(QStringLiteral("CodigoUsuarioTESKANET")).trimmed(), ClaveAccesoTeskaNet(),
                                  FullPathArchivo, FullPathArchivo + QStringLiteral(".firma"), error))
        return QString();
    return TextoErrorQBX(error);
}

QString TMDOdette::TransformarDocumentoUBLAXmlPropietario(const QString &FicheroUBL, const QString &FicheroXSLT,
                                                          const QString &FicheroPropietario)
{
    const QString hoja = !FicheroXSLT.isEmpty() && QFileInfo(FicheroXSLT).fileName() == FicheroXSLT
                             ? HojaInstalada(FicheroXSLT)
                             : FicheroXSLT;
    TbcQBX qbx;
    QString error;
    if (qbx.TransformarDocumentoAUbl(FicheroUBL, FicheroPropietario, hoja, error)) return QString();
    return TextoErrorQBX(error);
}

QString TMDOdette::HojaInstalada(const QString &Nombre)
{
    // A copy in the working folder wins over the one installed beside the program.
    const QString enTrabajo = generuti::RutaNativa(generuti::AnadirSeparador(CarpetaTrabajo) + Nombre);
    if (!CarpetaTrabajo.isEmpty() && QFileInfo::exists(enTrabajo)) return enTrabajo;
    return QDir(QCoreApplication::applicationDirPath()).filePath(Nombre);
}
