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
// Files: OPQRLSOL.cpp (columns, orderings, statement), OPQRLSOLBandas.cpp (band handlers and
// calculated fields).
#include "platform/rtl/DateTime.h"
#include "supplier_offers/InformeLineasDocumento.h"
#include "supplier_offers/SeleccionListado.h"

class TKRMQuery;

// The selection of a run; the text ones keep their values until the next run.
struct TSeleccionListadoSolicitudes : TSeleccionLineas, TRangosSolicitudes
{
    // "PorSolicitud", "PorProveedor", "PorNuestraReferencia" or "PorFechaSolicitud".
    TSeleccionListadoSolicitudes() { Clasificacion = QStringLiteral("PorSolicitud"); }
    bool Pendientes = true, Terminadas = true;
};
extern TSeleccionListadoSolicitudes SeleccionListadoSolicitudes;

class TfOPQRLSOL : public TInformeLineasDocumento
{
    Q_OBJECT
public:
    // Dialogo: the dialog that starts the run (its controls describe the run in the memo).
    explicit TfOPQRLSOL(QObject *Owner = nullptr, QWidget *Dialogo = nullptr);
    ~TfOPQRLSOL() override;

    TKRMQuery *LSolicitud = nullptr;

    // The statement of the run for the current selection; empty when no state is chosen.
    static QString SentenciaListado(const QString &Join, const QString &Where);

    void BandaGrupo2BeforePrint(QObject *Sender, bool &PrintBand) override;
    void LSolicitudCalcFields(TDataSet *DataSet);

protected:
    void CrearCabeceras(int Arriba) override;
    void CrearCamposDetalle() override;
    void CrearSumas(const QString &Sufijo, TQRBand *Banda, int Arriba) override;
    QString Sentencia(const QString &Join, const QString &Where) override;
    // The look-ups of the band handlers (an empty part when they fail).
    QString NombreProveedor() const override;
    QString DatosReferencia() const override;
    // The description with the extended one on the lines below.
    QString DescripcionLinea() const override;

private:
    QString FechaLimite() const;
    QString DescripcionReferencia() const;
};

extern TfOPQRLSOL *fOPQRLSOL;
