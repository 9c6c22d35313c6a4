#pragma once
// TfOPROISOL: the choice of request lines for an offer ("Seleccionar las Solicitudes a
// Incorporar"). The requests still "Pendiente" of a supplier or under one of our references
// are listed with their "Pendiente" lines; each line proposes the quantity not yet offered,
// and a marked line becomes "Terminada" when its quantity covers that. The offer entry runs
// it from "Importar Solicitud de Oferta" and reads the chosen lines of LTemporal
// (NumeroSolicitud, Linea, Cantidad, Estado).
#include "offers/SeleccionLineas.h"

// The supplier the offer entry presets (0: none).
extern int CodigoProveedorImportacion;

class TfOPROISOL : public TfSeleccionLineas
{
    Q_OBJECT
public:
    explicit TfOPROISOL(QObject *Owner = nullptr);
    ~TfOPROISOL() override;

    // The run: true when the buyer accepted; LTemporal then holds the chosen lines only, and
    // is empty otherwise.
    bool ImportacionSolicitudes();

    TKRMTable *Solicitud = nullptr, *LSolicitud = nullptr;
    QStringList &ListaSolicitudSeleccionada = ListaSeleccionada;

protected:
    void ReferenciaElegida(const Variant &Clave) override;
};
