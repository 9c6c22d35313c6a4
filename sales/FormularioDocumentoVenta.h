#pragma once
// TFormularioDocumentoVenta: what the sales document forms (offers, orders, delivery notes) do
// the same way with the number of a new header: the payment form and the VAT mode a series
// gives the header numbered in it ("Codigo|FormaPago|ModalidadIVA" of SERIE), forgotten when
// another header is begun, and the check of a typed number, which becomes the header's number
// and then goes through the form's one validation.
// A form derived from it provides NumeracionPorSeries, NuevoNumeroSerie and ValidacionDatosOK.
#include "genew/dialogos/FormularioDocumento.h"

#include <QString>

class TFormularioDocumentoVenta : public TFormularioDocumento
{
    Q_OBJECT
public:
    using TFormularioDocumento::TFormularioDocumento;

    // Payment form and VAT mode of the series chosen for a new header (0 and empty without
    // series, or when the series names none).
    int FormaPagoSerie = 0;
    QString ModalidadIVASerie;

    // The form's one validation (Sender: the control being left, none before a post).
    virtual bool ValidacionDatosOK(QObject *Sender) = 0;

protected:
    void ValoresSerie(const QString &FilaSerie) override;
    void OlvidarValoresSerie() override;
    bool ValidarClave(TField *Numero) override;
};
