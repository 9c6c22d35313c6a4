#pragma once
// TfOPQRLSOL: the report of "Listado de Solicitudes de Oferta a Proveedor" (A4 portrait). Each
// run builds one statement over the request lines (LSOLICTD) joined with their requests
// (SOLICTD) inside the selection's ranges and states, ordered by request, by supplier and
// request, by our reference or by request date, and prints each line with the quantity
// requested and the quantity offered so far, with subtotals per group and a grand total.
// Ordering by supplier adds an outer supplier group.
//
// The selection is the unit's SeleccionListadoSolicitudes, set by the dialog TfOPROLSOL before
// it creates the report. Ranges reach SQL as integers, dates of the system's SQL format and
// quoted texts with their quotes doubled.
//
// Files: OPQRLSOL.cpp (bands, statement, grouping), OPQRLSOLBandas.cpp (band handlers and
// calculated fields).
#include "platform/rtl/DateTime.h"
#include "supplier_offers/InformeListado.h"

class TKRMQuery;
class TQRGroup;

// The selection of a run; the text ones keep their values until the next run.
struct TSeleccionListadoSolicitudes
{
    // "PorSolicitud", "PorProveedor", "PorNuestraReferencia" or "PorFechaSolicitud".
    QString Clasificacion = QStringLiteral("PorSolicitud");
    int DesdeSolicitud = 0, HastaSolicitud = 999999999;
    TDateTime DesdeFechaSolicitud = 0, HastaFechaSolicitud = 0;
    TDateTime DesdeFechaLimite = 0, HastaFechaLimite = 0;
    int DesdeProveedor = 0, HastaProveedor = 999999999;
    QString DesdeArticulo, HastaArticulo;
    QString DesdeNuestraReferencia, HastaNuestraReferencia;
    QString GruposAnalisis;
    TDateTime DesdeFechaEntrega = 0, HastaFechaEntrega = 0;
    bool Pendientes = true, Terminadas = true;
};
extern TSeleccionListadoSolicitudes SeleccionListadoSolicitudes;

class TfOPQRLSOL : public TInformeListado
{
    Q_OBJECT
public:
    // Dialogo: the dialog that starts the run (its controls describe the run in the memo).
    explicit TfOPQRLSOL(QObject *Owner = nullptr, QWidget *Dialogo = nullptr);
    ~TfOPQRLSOL() override;

    TKRMQuery *LSolicitud = nullptr;

    TQRLabel *LBCampo1 = nullptr, *LBCampo2 = nullptr;
    TQRGroup *BandaGrupo1 = nullptr, *BandaGrupo2 = nullptr;
    TQRLabel *LBTextoGrupo1 = nullptr, *LBDatosGrupo1 = nullptr, *LBTextoGrupo2 = nullptr, *LBDatosGrupo2 = nullptr;
    TQRBand *Detalle = nullptr;
    TQRLabel *QRCampo1 = nullptr, *QRCampo2 = nullptr;
    TQRBand *BandaPieGrupo2 = nullptr, *BandaPieGrupo1 = nullptr, *BandaPieListado = nullptr;
    TQRLabel *LBTextoParcialesGrupo1 = nullptr, *LBTextoParcialesGrupo2 = nullptr;

    // The statement of the run for the current selection; empty when no state is chosen.
    static QString SentenciaListado(const QString &Join, const QString &Where);

    void QuickReportBeforePrint(QObject *Sender, bool &PrintReport);
    void BandaGrupo1BeforePrint(QObject *Sender, bool &PrintBand);
    void BandaGrupo2BeforePrint(QObject *Sender, bool &PrintBand);
    void DetalleBeforePrint(QObject *Sender, bool &PrintBand);
    void LSolicitudCalcFields(TDataSet *DataSet);

private:
    void CrearBandas();
    void AgruparPor(const QString &Clasificacion);
    // The look-ups of the band handlers (an empty part when they fail).
    QString NombreProveedor() const;
    QString FechaLimite() const;
    QString DescripcionReferencia() const;
    QString Texto(const char *Campo) const;
};

extern TfOPQRLSOL *fOPQRLSOL;
