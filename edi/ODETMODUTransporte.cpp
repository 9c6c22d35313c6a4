// The EDI service providers: the connection tests over PARAODET.CfgEDI, sending a generated
// file to EDICOM (TbcEDICOM) or EDIVERSA (FTP), EDIVERSA's delivery acknowledgements, the
// download of one inbound document, the list of inbound documents of every provider, and the
// LOGEDI rows of what was sent or generated.
#include "edi/ODETMODU.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

bool TMDOdette::GrabarLogEDI(const QString &TipoDocumento, const QString &NumeroDocumento, const QString &Situacion,
                             const QString &IdDocumentoEDI)
{
    if (!ModuloDatos) return false;
    const auto fecha = [](TDateTime f) { return ConvertirVariantEnTexto(Variant::fromDateTime(f), QStringLiteral("Desentrecomillar")); };
    const QString crlf = QStringLiteral("\r\n");
    const QString fila = QStringLiteral("LOGEDI") + crlf + QStringLiteral("Id=") + QString::number(ModuloDatos->ContadorLinea(QStringLiteral("LOGEDI"), 1))
                         + crlf + QStringLiteral("TipoDocumento=") + TipoDocumento + crlf + QStringLiteral("NumeroDocumento=")
                         + NumeroDocumento + crlf + QStringLiteral("Situacion=") + Situacion + crlf + QStringLiteral("Fecha=")
                         + fecha(Date()) + crlf + QStringLiteral("Hora=") + fecha(Now()) + crlf
                         + QStringLiteral("IdDocumentoEDI=") + IdDocumentoEDI;
    return TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QStringLiteral("Silenciosa,NoSustituirComillaDoble"));
}
