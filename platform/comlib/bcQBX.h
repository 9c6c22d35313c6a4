#pragma once
// TbcQBX: the suite library's class for the document-exchange platform. Every operation
// answers success and an error text and never throws; callers make one object per call.
//
// Documents: UBL 2.1 RequestForQuotation and Quotation files written from and read into the
// name-value blocks of the EDI module (bcQBXUblEscritura.cpp, bcQBXUblLectura.cpp). The
// blocks travel whole in a UBL extension of ours (so that a file read back gives the very
// blocks written), and the main values also in the UBL elements that other readers know. A
// read refuses a DOCTYPE, entities and files over 32 MB; attached files are extracted next
// to the document read, and a file name with "..", "/" or "\" refuses the document.
//
// The platform's service (this class's protocol, over HTTP with JSON bodies): every request
// goes to Url (PARAODET.UrlTESKANET, without a trailing "/") + a path below, with the header
// "Authorization: Basic" of the user and password. The password travels only over HTTPS;
// plain HTTP is accepted to a loopback address only. A 2xx answer whose JSON has no "error"
// member is a success; anything else fails with the member "error" or the HTTP status.
//   POST /documentos            {"nombre", "contenido" (base64), "md5", "manifiesto",
//                                "firma" (base64 detached CMS, only with a thumbprint)}
//                               -> {"numero": n}
//   POST /documentos/{n}/replica {"estado"}                          -> {}
//   GET  /documentos/recibidos?cif=&formato=&tipo=&superestado=&estado= -> {"lista": text}
//   GET  /documentos/enviados?cif=&formato=&tipo=&superestado=&estado=  -> {"lista": text}
//   GET  /documentos/{n}/estado                                      -> {"estado": text}
//   GET  /documentos/{n}/contenido?formato=                          -> the document's bytes
//   POST /comprobaciones        {"documento", "firma"} (base64)      -> {"valido": true}
#include <QList>
#include <QString>

#include <utility>

class TbcQBX
{
public:
    // The platform's address.
    QString Url;

    // Uploads the file with its manifest; signed (detached CMS) with the certificate of the
    // thumbprint when one is given. True with the platform's number of the sending.
    bool EnviarDocumentoQBX(const QString &Archivo, const QString &HuellaDigital, const QString &Usuario,
                            const QString &Clave, const QString &Manifiesto, QString &Error, int &Numero);
    bool EnviarReplicaDocumentoQBX(const QString &Usuario, const QString &Clave, int Numero, const QString &Estado,
                                   QString &Error);
    bool GetListaDocumentosQBX(const QString &Usuario, const QString &Clave, const QString &CIFDestinatario,
                               const QString &FormatoDocumento, const QString &TipoDocumento,
                               const QString &SuperEstado, const QString &Estado, QString &ListaResultado,
                               QString &Error);
    bool GetListaDocumentosEnviadosQBX(const QString &Usuario, const QString &Clave, const QString &CIFOrigen,
                                       const QString &FormatoDocumento, const QString &TipoDocumento,
                                       const QString &SuperEstado, const QString &Estado, QString &ListaResultado,
                                       QString &Error);
    bool GetEstadoDocumentoQBX(const QString &Usuario, const QString &Clave, int NumeroDocumento, QString &Estado,
                               QString &Error);
    // Writes the document's bytes to the target; nothing is written on a failure.
    bool DescargarDocumentoQBX(const QString &PathArchivo, const QString &Usuario, const QString &Clave,
                               int NumeroDocumento, const QString &FormatoDocumento, QString &Error);
    bool ComprobarDocumentoQBX(const QString &Usuario, const QString &Clave, const QString &PathDocumento,
                               const QString &PathFirmaDocumento, QString &Error);

    // An XSLT 1.0 transform (libxslt) of the document into the target: while it runs it may
    // not read or write files or reach the network, and neither document may hold a DOCTYPE.
    bool TransformarDocumentoAUbl(const QString &PathDocumentoOriginal, const QString &PathDocumentoUBL,
                                  const QString &PathXslt, QString &Error);

    // A new identifier, as "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower case.
    QString GetUUID();
    // The file's MD5 in lower-case hexadecimal; empty when it cannot be read.
    QString GetMD5(const QString &Archivo);

    // Writers: empty when the file was written, else a text beginning "Error:".
    // Cabecera: CR LF separated name=value lines; Lineas: one line per document line, its
    // name=value pairs joined by "·"; Adjuntos: "key;path" lines.
    QString GenerarDocumentoSolicitudOfertaUBL(const QString &Path, const QString &Cabecera, const QString &Lineas,
                                               const QString &Adjuntos);
    QString GenerarDocumentoOfertaUBL(const QString &Path, const QString &Cabecera, const QString &Lineas,
                                      bool DescuentosEnCascada, const QString &Adjuntos);
    // Readers: empty when read, else a text beginning "Error:"; the blocks as the writers take
    // them, the attachments' paths those of the files extracted. A line break inside a header
    // value stands as "·"; inside a line value, where "·" parts the fields, as a blank.
    QString ImportarDocumentoOfertaUBL(const QString &Path, QString &Cabecera, QString &Lineas, QString &Adjuntos);
    // The same reading with every value whole, a line break or a "·" inside it included: the
    // header's name-value pairs, each line's pairs, and the attachments as above.
    struct TDocumentoUBLLeido
    {
        QList<std::pair<QString, QString>> Cabecera;
        QList<QList<std::pair<QString, QString>>> Lineas;
        QString Adjuntos;
    };
    static QString LeerDocumentoOfertaUBL(const QString &Path, TDocumentoUBLLeido &Documento);
    QString ImportarDocumentoSolicitudOfertaUBL(const QString &Path, QString &Cabecera, QString &Lineas,
                                                QString &Adjuntos);
};
