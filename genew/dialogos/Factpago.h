#pragma once
// TfFACTPAGO: "Maestro de Formas de Pago", the payment forms of FPAGO on the master-record
// template in its record layout with a fixed height. A new payment form takes the highest code
// plus 1 and the defaults "NO" (natural days), "SI" (in favour of the drawee, receipts, due
// dates and direct debit of the invoice), "Remesable" and "Iniciativa Propia"; a typed code is
// looked up and the new row restarted with it.
#include "genew/dialogos/FormularioMaestro.h"

class TDBComboBox;
class TDBEdit;
class TDBMemo;

class TfFACTPAGO : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfFACTPAGO(QObject *Owner = nullptr);

    TDBEdit *EditCodigo = nullptr, *EditDescripcion = nullptr, *EditNumeroEfectos = nullptr,
            *EditDiasPrimero = nullptr, *EditDiasCadencia = nullptr;
    TDBMemo *EditDescripcionAmpliada = nullptr;
    TDBComboBox *EditDiasNaturales = nullptr, *EditSituacionEfecto = nullptr, *EditSituacionEfectoPago = nullptr,
                *EditAFavorLibrado = nullptr, *EditEmitirRecibos = nullptr, *EditVencimientosFactura = nullptr,
                *EditDomiciliacionFactura = nullptr, *EditCodigoPagoFacturae = nullptr, *EditTipoFechaBase = nullptr;

protected:
    void ValoresIniciales() override;

private:
    void CrearControles();
};
