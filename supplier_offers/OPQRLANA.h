#pragma once
// TfOPQRLANA: the report of "Listado Análisis Comparativo de Ofertas" (A4 landscape). Each run
// walks the request lines (LSOLICTD) of the selection's request range through a table
// component, keeps those its record filter accepts (ranges of request, supplier, article,
// request date, our reference, deadline and the analysis groups), and writes one row per
// request line into the work table Temporal beside the first offer line (LOFERTAP, index
// Clave2 order) that answers it and passes the offer ranges and situations. The report prints
// Temporal grouped by our reference and supplier, with subtotals and a grand total.
//
// The work table is made for the report form from its "Tabla Temporal" script and dropped
// with it. Its rows are written by an INSERT naming every column, so that what a row leaves
// empty (the offer columns of a request line that no offer line answers, the valuation of a
// listing without it) is NULL, printed empty, and never the columns' default. The selection is the unit's SeleccionAnalisisComparativo, set by the dialog
// TfOPROLANA before it creates the report.
//
// Files: OPQRLANA.cpp (tables, bands, run), OPQRLANATemporal.cpp (filter and work-table rows).
#include "platform/rtl/DateTime.h"
#include "supplier_offers/ImportesMonedaOriginal.h"
#include "supplier_offers/InformeListado.h"
#include "supplier_offers/SeleccionListado.h"

class TKRMQuery;
class TKRMTable;
class TQRGroup;

struct TSeleccionAnalisisComparativo : TSeleccionListado, TRangosSolicitudes, TRangosOfertas
{
};
extern TSeleccionAnalisisComparativo SeleccionAnalisisComparativo;

class TfOPQRLANA : public TInformeListado
{
    Q_OBJECT
public:
    explicit TfOPQRLANA(QObject *Owner = nullptr, QWidget *Dialogo = nullptr);
    ~TfOPQRLANA() override;

    TKRMTable *LSolicitud = nullptr, *LOferta = nullptr, *Oferta = nullptr, *Solicitud = nullptr, *Temporal = nullptr;

    TQRGroup *BandaGrupo = nullptr;
    TQRBand *Detalle = nullptr, *BandaPieGrupo = nullptr, *BandaSumario = nullptr;

    // The work table's definition.
    static QString ScriptTemporal();

    void QuickReportBeforePrint(QObject *Sender, bool &PrintReport);
    void LSolicitudFilterRecord(TDataSet *DataSet, bool &Accept);
    // Fills Temporal from the request lines of the selection.
    void CargaTablaTemporal();
    // Whether the offer line LOferta stands on passes the situations and the offer ranges.
    bool OfertaAceptada();

private:
    void CrearBandas();
    void CreacionTablaTemporal();
    void EscribirLineaSolicitud();
    void EscribirLineaOferta();
    // Writes the row pending in Temporal with every column named, then cancels it.
    void GrabarFilaTemporal();

    TKRMQuery *AltaTemporal = nullptr;
    // Valued in the offers' own currencies, the amounts show each currency's decimals.
    TImportesMonedaOriginal ImportesMonedaOriginal;
};

extern TfOPQRLANA *fOPQRLANA;
