#pragma once
// TfOPQRLOFE: the report of "Listado de Ofertas de Proveedor" (A4 landscape). Each run builds
// one statement over the supplier-offer lines (LOFERTAP) joined with their offers (OFERTAP)
// inside the selection's ranges and situations, ordered by offer, by supplier and offer, by
// our reference or by offer date, and prints each line with its price, discount and amount
// (left out, in the offer's currency with that currency's decimals, or converted to the base
// currency) and the quantity and amount accepted into purchase orders so far, with subtotals
// per group and a grand total.
//
// The selection is the unit's SeleccionListadoOfertas, set by the dialog TfOPROLOFE before it
// creates the report. Ranges reach SQL as integers, dates of the system's SQL format and
// quoted texts with their quotes doubled. Converted prices and amounts both go through
// TModuloDatos::ValorAlCambio, so that they agree.
//
// What the lines look up is read once per run: the rate of each offer, the description of
// each request's reference, the supplier names and offer references of the headers, and the
// quantities accepted of the listed offer lines (one grouped statement over the purchase-order
// lines); the accepted amount is worked out only for the lines with an accepted quantity.
//
// Files: OPQRLOFE.cpp (columns, orderings, statement), OPQRLOFEBandas.cpp (band handlers and
// calculated fields).
#include "platform/rtl/DateTime.h"
#include "supplier_offers/ImportesMonedaOriginal.h"
#include "supplier_offers/InformeLineasDocumento.h"
#include "supplier_offers/SeleccionListado.h"

#include <QHash>

class TKRMQuery;

struct TSeleccionListadoOfertas : TSeleccionLineas, TRangosOfertas
{
    // "PorOferta", "PorProveedor", "PorNuestraReferencia" or "PorFechaOferta".
    TSeleccionListadoOfertas() { Clasificacion = QStringLiteral("PorOferta"); }
};
extern TSeleccionListadoOfertas SeleccionListadoOfertas;

class TfOPQRLOFE : public TInformeLineasDocumento
{
    Q_OBJECT
public:
    explicit TfOPQRLOFE(QObject *Owner = nullptr, QWidget *Dialogo = nullptr);
    ~TfOPQRLOFE() override;

    TKRMQuery *LOferta = nullptr;

    // The statement of the run for the current selection; empty when no situation is chosen.
    static QString SentenciaListado(const QString &Join, const QString &Where);

    void BandaGrupo2BeforePrint(QObject *Sender, bool &PrintBand) override;
    void DetalleBeforePrint(QObject *Sender, bool &PrintBand) override;
    void LOfertaCalcFields(TDataSet *DataSet);

protected:
    void CrearCabeceras(int Arriba) override;
    void CrearCamposDetalle() override;
    void CrearSumas(const QString &Sufijo, TQRBand *Banda, int Arriba) override;
    QString Sentencia(const QString &Join, const QString &Where) override;
    void AlAbrirLineas() override;
    QString NombreProveedor() const override;
    QString DatosReferencia() const override;

private:
    QString SuOferta() const;
    // The run's look-ups, each read once.
    void VaciarConsultas();
    double CambioOferta(int Numero);
    double CantidadAceptada(int Numero, int Linea);
    QString DescripcionReferencia(int Solicitud);

    mutable QHash<int, QString> NombresProveedor, SusOfertas;
    QHash<int, double> Cambios;
    QHash<int, QString> DescripcionesReferencia;
    // Offer and line (numero * 65536 + linea) → quantity accepted, when the one statement
    // could sum them (AceptadasSumadas).
    QHash<qint64, double> Aceptadas;
    bool AceptadasLeidas = false, AceptadasSumadas = false;
    // Valued in the offers' own currencies, the amounts show each currency's decimals.
    TImportesMonedaOriginal ImportesMonedaOriginal;
    QList<TQRExpr *> m_sumasImportes;
};

extern TfOPQRLOFE *fOPQRLOFE;
