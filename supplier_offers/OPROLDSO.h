#pragma once
// TfOPROLDSO: "Listado de Documento de Solicitud", the request-for-quotation document. It
// prints the requests (SOLICTD, LSOLICTD) of a number range whose supplier and date fall
// inside the given ranges with a print format of the type "Solicitud Oferta", or the
// supplier's own format (his instruction keys "ImpresoSolicitudProveedor…"). The menu opens it
// as a dialog; the request entry opens it with the current request preset (and, for a direct
// print, prints it at once and closes); the e-mail of a request prints it to a PDF file.
#include "supplier_offers/ListadoDocumento.h"

#include "platform/rtl/DateTime.h"

class TEdit;
namespace Ui {
class TfOPROLDSO;
}

// Presets an opener writes before it opens the form. A number preset (not 0) makes the form
// take all six and then clears the two numbers.
extern int ListarDesdeSolicitud;
extern int ListarHastaSolicitud;
extern int ListarDesdeProveedorSolicitud;
extern int ListarHastaProveedorSolicitud;
extern TDateTime ListarDesdeFechaSolicitud;
extern TDateTime ListarHastaFechaSolicitud;

class TfOPROLDSO : public TListadoDocumento
{
    Q_OBJECT
public:
    explicit TfOPROLDSO(QObject *Owner = nullptr);
    ~TfOPROLDSO() override;

    TKRMTable *Solicitud = nullptr, *LSolicitud = nullptr;
    TEdit *DesdeSolicitud = nullptr, *HastaSolicitud = nullptr, *DesdeFechaSolicitud = nullptr,
          *HastaFechaSolicitud = nullptr;

    // The record filter of Solicitud: the supplier and date ranges.
    void SolicitudFilterRecord(TDataSet *DataSet, bool &Accept);
    // The header row of the current request and its lines.
    void GenerarCabeceraDocumento();
    void GenerarLineasDocumento();

protected:
    bool AplicarPresets() override;
    void EscribirDocumento() override;

private:
    Ui::TfOPROLDSO *ui;
};

extern TfOPROLDSO *fOPROLDSO;
