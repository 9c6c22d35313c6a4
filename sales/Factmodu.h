#pragma once
// TMDFacturacion: the data module of sales invoicing. It holds the invoicing parameters
// (PARAFACT, one row) as its dataset Parametros; its other tables are opened by the
// operations that need them. The main window creates it, owned by the application, after
// TMDOdette each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

class TKRMTable;

class TMDFacturacion : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDFacturacion(QObject *Owner = nullptr);
    ~TMDFacturacion() override;

    // Creation: Tag 0 with a sender and 1 without, the kernel's standard set-up, and
    // Parametros opened in its primary order without filter or range.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // PARAFACT, the area's parameters.
    TKRMTable *Parametros = nullptr;

    // The DeCA document that holds an auxiliary document (the first LDECA row of that type and
    // number), -1 when none holds it.
    int GetDeCA(const QString &TipoDocumentoAux, int NumeroDocumentoAux) const;

    // The VAT mode (SERIE.ModalidadIVA) of the series whose range holds the document number;
    // empty when the series has no row.
    QString CalculaModalidadIVASerie(int NumeroDocumento);
    // The value of an entry of the instructions (name=value lines of Instrucciones) of a
    // customer, an agent or an account manager; empty for a missing entry or row.
    QString GetValorInstruccionCliente(int CodigoCliente, const QString &NombreCampo);
    QString GetValorInstruccionAgente(int CodigoAgente, const QString &NombreCampo);
    QString GetValorInstruccionResponsableCuenta(int CodigoResponsableCuenta, const QString &NombreCampo);
};

// The one instance, from the activation of a company to the next change or the end.
extern TMDFacturacion *MDFacturacion;
