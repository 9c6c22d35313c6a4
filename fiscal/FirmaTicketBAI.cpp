// The signing and schema check shared by the TicketBAI invoice and its cancellation.
#include "fiscal/FirmaTicketBAI.h"

#include "fiscal/EsquemasTicketBAI.h"
#include "fiscal/TBAIMODU.h"

#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "platform/comlib/bcTicketBAI.h"
#include "platform/comlib/bcUtilidades.h"

#include <QFile>
#include <QRegularExpression>

#include <exception>

QString FirmarYValidarTicketBAI(TMDTicketBAI &Modulo, const QString &Huella, const QString &SinFirmar, const QString &Esquema,
                                const QString &CopiaRevision, QString &Documento, QString &Firmado)
{
    // Firmado receives its path before anything is signed, so a caller can remove the file
    // whatever the outcome, as GenerarAnulacionTicketBAI does.
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetTipoUbicacionCertificadoFirmaElectronica");
    Firmado = TbcTicketBAI::PathFirmado(SinFirmar);
    try {
        QString mensaje;
        if (!TbcTicketBAI().Firmar(SinFirmar, Huella, modulo.GetTipoUbicacionCertificadoFirmaElectronica(),
                                   Modulo.GetParametroTBAI(QStringLiteral("URLPoliticaFirma"), true),
                                   Modulo.GetParametroTBAI(QStringLiteral("HashPoliticaFirma"), true), mensaje))
            return QStringLiteral("Error: ") + mensaje;
    } catch (const std::exception &) {
        return QStringLiteral("Error: ¡Usted no tiene registrada la libreria Dorvantixnet26 DeCA.DLL!");
    }
    // Opening the file also checks that signing really left one there. Documento is filled before
    // the validation, so it holds text even when the schema check then fails.
    QFile f(Firmado);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Error: ¡No existe el archivo de firma!");
    Documento = QString::fromUtf8(f.readAll());
    f.close();
    QString resultado;
    TbcUtilidades().ValidarXMLConEsquema(Firmado, Esquema, CarpetaDeEsquemas(Esquema), resultado);
    // The validation answers through resultado, where an empty text means valid. The copy goes to
    // another path because the caller may delete Firmado on return.
    if (!resultado.isEmpty()) {
        CopiarArchivo(Firmado, CopiaRevision);
        return QStringLiteral("Error: ") + resultado;
    }
    return QString();
}

QString ValorDeFirmaTicketBAI(const QString &Documento)
{
    // Given "<ds:SignatureValue Id="a">AB CD</ds:SignatureValue>", the group captures "AB CD" and
    // the blank removal leaves "ABCD". Without a match captured(1) is empty, and so is the result.
    static const QRegularExpression elemento(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?SignatureValue(?:\\s[^>]*)?>([^<]*)<"));
    QString valor = elemento.match(Documento).captured(1);
    valor.remove(QRegularExpression(QStringLiteral("\\s")));
    return valor;
}

bool EscribirTicketBAISinFirmar(const QString &Ruta, const QString &Texto)
{
    QFile f(Ruta);
    const QByteArray bytes = Texto.toUtf8();
    // Truncating drops the contents of an earlier file, and a write shorter than the encoded text
    // counts as a failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

TBorrarArchivosAlSalir::~TBorrarArchivosAlSalir()
{
    // The list is read only here, so paths may be added after construction. A path whose file was
    // never created does no harm.
    for (const QString &r : Rutas) QFile::remove(r);
}
