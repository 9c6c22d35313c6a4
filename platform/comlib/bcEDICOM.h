#pragma once
// TbcEDICOM: the suite library's client of the EDICOM service. Every operation answers its
// result and an error text and never throws; callers make one object per call.
//
// The service (this class's protocol, the same JSON client as the platform's, see
// ClientePlataforma.h: basic authentication, HTTPS or a loopback address only), below the
// configured Url:
//   POST /documentos  {"dominio", "esquema", "destinatario", "referencia", "nombre",
//                      "contenido" (base64)}                      -> {"identificador": text}
//   GET  /documentos/{referencia}/contenido?dominio=&esquema=    -> the document's bytes
//   POST /documentos/{identificador}/confirmacion {"dominio"}    -> {}
//   GET  /documentos?dominio=&esquema=
//        -> {"documentos": [{"identificador", "fecha" (yyyy-mm-dd), "hora" (hh:mm:ss),
//                            "remitente", "tamanio", "referencia"}]}
#include <QList>
#include <QString>

using TDateTime = double;

struct TDocumentoEDICOM
{
    QString Identificador;
    TDateTime Fecha = 0;
    TDateTime Hora = 0;
    QString Remitente; // the sender's address (mailbox "@" domain)
    qint64 Tamanio = 0;
    QString Referencia;
};

class TbcEDICOM
{
public:
    // The provider's identifier of the document, or a text beginning "Error:".
    QString EnviarDocumento(const QString &Url, const QString &Usuario, const QString &ClaveAcceso,
                            const QString &Dominio, const QString &Esquema, const QString &PathArchivo,
                            const QString &Destinatario, const QString &Referencia, const QString &NombreArchivo);
    // Empty when the document was written to PathArchivo, else the error.
    QString DescargarDocumento(const QString &Url, const QString &Usuario, const QString &ClaveAcceso,
                               const QString &Dominio, const QString &Esquema, const QString &PathArchivo,
                               const QString &Referencia);
    // Empty when the service took the document as received, else the error.
    QString ConfirmarDocumento(const QString &Url, const QString &Usuario, const QString &ClaveAcceso,
                               const QString &Dominio, const QString &Identificador);
    // The documents waiting in the mailbox; Error empty on success.
    QList<TDocumentoEDICOM> ObtenerListaDocumentos(const QString &Url, const QString &Usuario,
                                                   const QString &ClaveAcceso, const QString &Dominio,
                                                   const QString &Esquema, QString &Error);
};
