#pragma once
// TfOPROIOFE: the choice of offer lines for a purchase order ("Seleccionar las Ofertas a
// Incorporar"). The offers still "Ofertada" of a supplier or under one of our references are
// listed with their "Ofertada" lines; each line proposes what is still pending on it, and a
// marked line becomes "Aceptada" when its quantity covers that. The purchase-order entry
// creates the dialog, sets the two unit values below, runs ImportacionOfertas, reads the
// marked rows of LTemporal (NumeroOferta, Linea, Cantidad, Estado) and frees the dialog, which
// writes nothing itself.
#include "offers/SeleccionLineas.h"

// The supplier of the purchase order (0: none), shown when the dialog opens.
extern int ProveedorImportacionOfertas;
// The caller's import mode, handed back unchanged.
extern QString ModalidadImportacionOfertas;

class TfOPROIOFE : public TfSeleccionLineas
{
    Q_OBJECT
public:
    explicit TfOPROIOFE(QObject *Owner = nullptr);
    ~TfOPROIOFE() override;

    // The run: true when the buyer accepted; LTemporal then holds the marked lines only, and
    // is empty otherwise.
    bool ImportacionOfertas();

    TKRMTable *OfertaP = nullptr, *LOfertaP = nullptr, *Solicitud = nullptr;
    QStringList &ListaOfertaSeleccionada = ListaSeleccionada;

protected:
    void ReferenciaElegida(const Variant &Clave) override;
};
