#pragma once
// TMDOdette: the data module of the EDI exchange. It holds the EDI parameters (PARAODET, one
// row per company) as its dataset Parametros, opened at creation, and makes sure the
// extension module TMDOdetteExt (MDOdetteExt) exists whenever it does, so that the hooks are
// there for its extensible operations: each of those asks MetodoExtImplementado with its own
// name first and, when the hook is listed, answers what the hook answers and does nothing
// else. The main window creates it after TMDProduccion each time a company is activated.
//
// The platform's access key (PARAODET.ClaveAccesoTESKANET) is a secret: stored encrypted
// (a clear value is encrypted when the row is next posted), read through ClaveAccesoTeskaNet
// and never shown or logged.
#include "genew/datos/ModuloDatosBase.h"

#include <QString>

class TKRMQuery;
class TKRMTable;

class TMDOdette : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOdette(QObject *Owner = nullptr);
    ~TMDOdette() override;

    // Creation: Tag, the kernel's standard set-up, Parametros opened (a failure is reported
    // by the opening, not here) and the extension module created into MDOdetteExt, owned by
    // the application, unless it already exists. The user's certificate folder (INI key
    // "CarpetaCertificados" of the user's section) becomes the suite library's certificate
    // store unless one is already set.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // True when ":" + NombreMetodo + ":" occurs in the extension's list of implemented hooks
    // (case-sensitive). The empty name is never implemented, also where two listed names meet
    // and the list holds "::".
    bool MetodoExtImplementado(const QString &NombreMetodo) const;

    // The platform's access key in clear, from the current parameter row.
    QString ClaveAccesoTeskaNet() const;

    // Sends a document (TipoDocumento "SolcOferta" for a request for quotation) to the
    // document-exchange platform; Identificador 0 for a new sending. True when sent; otherwise
    // ErrorEnvio holds the reason, which the caller shows. The platform's exchange is not part
    // of the program yet: every call ends with the not-available text as its reason.
    bool EnviarDocumentoTeskaNet(const QString &TipoDocumento, int NumeroDocumento, QString &ErrorEnvio,
                                 const QString &Formato, int Identificador);
    // Imports a supplier's delivery note of the document-exchange platform (an XML file) as a
    // goods receipt; its NumeroRegistro, 0 when nothing was imported, and then Aviso holds the
    // reason, which the caller shows. The platform's exchange is not part of the program yet:
    // every call answers 0 with the not-available text as its reason.
    int ImportarAlbaranTeskaNet(const QString &Fichero, QString &Aviso);
    // The document sent from a form's button: the progress window titled Titulo shows
    // "Enviando documento..." for the length of the sending, and the reason of a failed
    // sending is shown as a warning; the document itself is left as it was.
    void EnviarDocumentoConProgreso(const QString &Titulo, const QString &TipoDocumento, int NumeroDocumento);

    // ---- Platform documents ------------------------------------------------------------------
    // The request for quotation as a UBL RequestForQuotation file "SolcOferta" + the number
    // in eight digits at least + ".xml" in the platform's documents folder
    // (ODETMODUSolicitudUBL.cpp). The file's path, or the library's text beginning "Error:".
    QString GenerarSolicitudOfertaUBLTeskaNet(int NumeroSolicitud);
    // The purchase order in the platform's own XML layout, "Ppr" + the number in eight digits
    // at least + ".xml" (ODETMODUPedidoXML.cpp). The file's path, or empty when no document was
    // made (the reason has been shown).
    QString GenerarPedidoComprasTeskaNet(int NumeroPedido);

    TKRMTable *Parametros = nullptr; // PARAODET
    TKRMTable *Pedido = nullptr;     // PEDIDO, customer order headers of the order generation
    TKRMTable *LPedido = nullptr;    // LPEDIDO, their lines
    TKRMQuery *QueryAlbaranEDI = nullptr;
    TKRMQuery *QueryFacturaEDI = nullptr;
    TKRMQuery *QueryPedidoEDI = nullptr;

private:
    // The parameter row's value of the column, as text; empty without it.
    QString Parametro(const QString &Columna) const;
    // The platform's documents folder (CarpetaDocumentosTESKANET) read anew.
    QString CarpetaDocumentosTeskaNet();

    TKRMQuery *QryMensaje = nullptr; // made and freed by the order generation
    QString Metodo;
};

extern TMDOdette *MDOdette;
