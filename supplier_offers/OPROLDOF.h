#pragma once
// TfOPROLDOF: "Listado de Documento de Oferta", the supplier-offer document. It prints the
// offers (OFERTAP, LOFERTAP) of a number range whose supplier and date fall inside the given
// ranges with a print format of the type "Oferta Proveedor", or the supplier's own format
// (his instruction keys "ImpresoOfertaProveedor…"). The menu opens it as a dialog; the offer
// entry opens it with the current offer preset (and, for a direct print, prints it at once and
// closes); the e-mail of an offer prints it to a PDF file.
#include "supplier_offers/ListadoDocumento.h"

#include "platform/rtl/DateTime.h"

class TCheckBox;
class TEdit;
namespace Ui {
class TfOPROLDOF;
}

// Presets an opener writes before it opens the form. A number preset (not 0) makes the form
// take all six and then clears the two numbers.
extern int ListarDesdeOferta;
extern int ListarHastaOferta;
extern int ListarDesdeProveedorOferta;
extern int ListarHastaProveedorOferta;
extern TDateTime ListarDesdeFechaOferta;
extern TDateTime ListarHastaFechaOferta;
// "Aceptada" or "Denegada": the state suffix of the supplier's format keys for the next run,
// which empties it when it ends.
extern QString SufijoImpresoOferta;

class TfOPROLDOF : public TListadoDocumento
{
    Q_OBJECT
public:
    explicit TfOPROLDOF(QObject *Owner = nullptr);
    ~TfOPROLDOF() override;

    TKRMTable *Oferta = nullptr, *LOferta = nullptr;
    TEdit *DesdeOferta = nullptr, *HastaOferta = nullptr, *DesdeFecha = nullptr, *HastaFecha = nullptr;
    bool DetallarRutaEnOferta = false;

    // The record filter of Oferta: the supplier and date ranges.
    void OfertaFilterRecord(TDataSet *DataSet, bool &Accept);
    // The header row of the current offer and its lines.
    void GenerarCabeceraDocumento();
    void GenerarLineasDocumento();

protected:
    bool AplicarPresets() override;
    void EscribirDocumento() override;
    void FinalizarEjecucion() override;

private:
    Ui::TfOPROLDOF *ui;
    bool m_conSufijo = false;
};

extern TfOPROLDOF *fOPROLDOF;
