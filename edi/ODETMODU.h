#pragma once
// TMDOdette: the data module of the EDI exchange. It holds the EDI parameters (PARAODET, one
// row per company) as its dataset Parametros, opened at creation, and makes sure the
// extension module TMDOdetteExt (MDOdetteExt) exists whenever it does, so that the hooks are
// there for its extensible operations. The main window creates it after TMDProduccion each
// time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDOdette : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDOdette(QObject *Owner = nullptr);
    ~TMDOdette() override;

    // Creation: Tag, the kernel's standard set-up, Parametros opened (a failure is reported
    // by the opening, not here) and the extension module created into MDOdetteExt, owned by
    // the application, unless it already exists.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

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

    TKRMTable *Parametros = nullptr; // PARAODET
};

extern TMDOdette *MDOdette;
