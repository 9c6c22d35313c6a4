#pragma once
// TfCCOMFAC3: the purchase-invoicing engine, a data module in spite of its form prefix. One
// engine serves one run: FacturacionAutomatica asks for the supplier's invoice number and date,
// gathers the receipt's uninvoiced lines in the temporary table Temporal and has
// ActualizarFacturas write the invoice (FACTURAC), the book of received invoices (RECIBIDA),
// the marks of the receipt lines (LENTRADA), the totals, the due dates and the Intrastat items,
// all in one unit of work. Creation builds Temporal; destruction drops it.
#include "genew/datos/ModuloDatosBase.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class TKRMQuery;
class TKRMTable;
class TDataSet;
namespace compras {
class ConsultaRepetida;
}

class TfCCOMFAC3 : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TfCCOMFAC3(QObject *Owner = nullptr);
    ~TfCCOMFAC3() override;

    // The kernel's set-up of the engine, then CreacionTablaTemporal.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    // Invoices the uninvoiced lines of the goods receipt; the supplier's invoice number, or an
    // empty text when nothing was invoiced (no receipt, number or date refused, run failed).
    QString FacturacionAutomatica(int NumeroRegistro);
    // Writes the invoice of Temporal's "*" rows; false (everything undone) on a failed write.
    bool ActualizarFacturas();
    // The totals of the current invoice into the g* fields; false (after a warning) when the
    // invoice has more VAT rate pairs than it can hold.
    bool CalcularTotalesFactura();
    bool CalcularTotalesFactura2(int &vFacturaCodigoMoneda, double &vFacturaImporteBruto, double &vFacturaImporteEmbalaje,
                                 double &vFacturaImportePortes, double &vFacturaCambio, double &vFacturaDtoPPago,
                                 double &vFacturaRgoFinanciacion, double &vFacturaDtoComercial, double &vFacturaDtoEspecial,
                                 double &vFacturaPorcentajeIVAPortes, double &vFacturaPorcentajeRgoPortes,
                                 double &vFacturaImporteDtoComercial, double &vFacturaImporteDtoEspecial,
                                 double &vFacturaImporteDtoPPago, double &vFacturaImporteRgoFinanciacion,
                                 double &vFacturaImporteAnticipo, double &vFacturaPorcentajeIVA1, double &vFacturaPorcentajeRgo1,
                                 double &vFacturaPorcentajeIVA2, double &vFacturaPorcentajeRgo2, double &vFacturaPorcentajeIVA3,
                                 double &vFacturaPorcentajeRgo3, double &vFacturaBaseImponible1, double &vFacturaBaseImponible2,
                                 double &vFacturaBaseImponible3, double &vFacturaImporteIVA1, double &vFacturaImporteIVA2,
                                 double &vFacturaImporteIVA3, double &vFacturaImporteRgo1, double &vFacturaImporteRgo2,
                                 double &vFacturaImporteRgo3, double &vFacturaTotalFactura, QString &vFacturaOrigen);
    // Builds Temporal with its own name; false when the kernel could not create it.
    bool CreacionTablaTemporal();

    // The retries of a document or Intrastat item number taken by another workstation.
    static constexpr int kIntentosNumero = 10;

    TKRMTable *Temporal = nullptr;
    TKRMTable *FacturaC = nullptr;
    TKRMTable *Recibida = nullptr;
    TKRMTable *Intrastat = nullptr;
    TKRMTable *Mercancia = nullptr;

    // Run settings.
    double PorcentajeRetencionIRPF = 0;
    int EmpresaContable = 0;
    int ElEjercicio = 0;
    TDateTime FechaFactura = 0;
    QString NumeroDocumentoContable = QStringLiteral("Auto");
    QString Origen;
    QString OrigenImputacion = QStringLiteral("Compra");
    bool Anticipo = false;

    // Totals of the current invoice.
    int gFacturaCodigoMoneda = 0;
    double gFacturaImporteBruto = 0, gFacturaImporteEmbalaje = 0, gFacturaImportePortes = 0, gFacturaCambio = 0,
           gFacturaDtoPPago = 0, gFacturaRgoFinanciacion = 0, gFacturaDtoComercial = 0, gFacturaDtoEspecial = 0,
           gFacturaPorcentajeIVAPortes = 0, gFacturaPorcentajeRgoPortes = 0, gFacturaImporteDtoComercial = 0,
           gFacturaImporteDtoEspecial = 0, gFacturaImporteDtoPPago = 0, gFacturaImporteRgoFinanciacion = 0,
           gFacturaImporteAnticipo = 0, gFacturaPorcentajeIVA1 = 0, gFacturaPorcentajeRgo1 = 0, gFacturaPorcentajeIVA2 = 0,
           gFacturaPorcentajeRgo2 = 0, gFacturaPorcentajeIVA3 = 0, gFacturaPorcentajeRgo3 = 0, gFacturaBaseImponible1 = 0,
           gFacturaBaseImponible2 = 0, gFacturaBaseImponible3 = 0, gFacturaImporteIVA1 = 0, gFacturaImporteIVA2 = 0,
           gFacturaImporteIVA3 = 0, gFacturaImporteRgo1 = 0, gFacturaImporteRgo2 = 0, gFacturaImporteRgo3 = 0,
           gFacturaTotalFactura = 0;
    QString gFacturaOrigen;

private:
    // A row of Temporal as the invoice's writing and totals walk it.
    struct FilaTemporal
    {
        QString NumeroFactura;
        int CodigoProveedor = 0, NumeroRegistro = 0, Linea = 0;
    };
    // What the totals take of a receipt's header.
    struct DatosEntrada
    {
        int CodigoMoneda = 0;
        double Cambio = 0, DtoPPago = 0, RgoFinanciacion = 0, DtoComercial = 0, DtoEspecial = 0, PorcentajeIVAPortes = 0,
               PorcentajeRgoPortes = 0, ImporteAnticipo = 0, ImporteEmbalaje = 0, ImportePortes = 0;
        bool PortesEnFactura = false;
    };
    // Those columns of a statement's current row.
    static DatosEntrada LeerDatosEntrada(const TKRMQuery &q);
    // The rows of Temporal's range (the run's, or one invoice's when a number is given), in key
    // order; Temporal is left restricted to the run's rows, on the first.
    QList<FilaTemporal> FilasTemporal(const QString &NumeroFactura = QString());
    // The totals into the g* fields from the run's rows and, for the invoice being totalled,
    // the rows of its range.
    bool CalcularTotalesFactura(const QList<FilaTemporal> &Filas,
                                const std::function<QList<FilaTemporal>(const QString &)> &FilasFactura);
    bool TotalesDeFilas(const QList<FilaTemporal> &Filas, const std::function<QList<FilaTemporal>(const QString &)> &FilasFactura,
                        int &vFacturaCodigoMoneda, double &vFacturaImporteBruto, double &vFacturaImporteEmbalaje,
                        double &vFacturaImportePortes, double &vFacturaCambio, double &vFacturaDtoPPago,
                        double &vFacturaRgoFinanciacion, double &vFacturaDtoComercial, double &vFacturaDtoEspecial,
                        double &vFacturaPorcentajeIVAPortes, double &vFacturaPorcentajeRgoPortes,
                        double &vFacturaImporteDtoComercial, double &vFacturaImporteDtoEspecial, double &vFacturaImporteDtoPPago,
                        double &vFacturaImporteRgoFinanciacion, double &vFacturaImporteAnticipo, double &vFacturaPorcentajeIVA1,
                        double &vFacturaPorcentajeRgo1, double &vFacturaPorcentajeIVA2, double &vFacturaPorcentajeRgo2,
                        double &vFacturaPorcentajeIVA3, double &vFacturaPorcentajeRgo3, double &vFacturaBaseImponible1,
                        double &vFacturaBaseImponible2, double &vFacturaBaseImponible3, double &vFacturaImporteIVA1,
                        double &vFacturaImporteIVA2, double &vFacturaImporteIVA3, double &vFacturaImporteRgo1,
                        double &vFacturaImporteRgo2, double &vFacturaImporteRgo3, double &vFacturaTotalFactura,
                        QString &vFacturaOrigen);
    // The filter of Temporal: invoice and receipt rows only.
    static void TemporalFilterRecord(TDataSet *DataSet, bool &Accept);
    // Restricts Temporal to the run's rows (and to one invoice when a number is given).
    void RestringirTemporal(const QString &NumeroFactura = QString());
    bool AbrirTablasEmpresaContable();
    // The invoice in one unit of work; Esperar tells a unit refused by another workstation's
    // write lock (undone whole, nothing said) from a failed one (warned).
    bool EscribirFactura(bool &Esperar);
    // Phase one of an invoice row: what its book row and header take of the supplier and the
    // run, kept for phase two.
    bool GrabarCabecera(const QString &NumeroFactura, int CodigoProveedor);
    bool DatosEntradaEnFactura(int NumeroRegistro, const QString &NumeroFactura, int CodigoProveedor);
    // Marks lines of a receipt with the invoice in one statement, each only when it has none
    // yet; false (the first line another invoice holds warned) when not all were marked.
    bool MarcarLineas(int NumeroRegistro, const QList<int> &Lineas, const QString &NumeroFactura, int CodigoProveedor);
    // Phase two of the invoice gathered under the run's supplier and number: its totals from the
    // run's rows, then its numbered book row and its header written whole, its due dates and
    // its Intrastat items.
    bool TotalesYLibro(int CodigoProveedor, const QString &NumeroFactura, const QList<FilaTemporal> &Filas,
                       const std::function<QList<FilaTemporal>(const QString &)> &FilasFactura);
    // The Intrastat items of the invoice's lines, with the invoice's rate, total and expenses.
    bool GenerarLineasIntrastat(const QString &numero, int proveedor, double cambio, double total, double gastos);

    bool m_temporalCreada = false;
    // What the run reads of each receipt, kept for every receipt it invoices: the receipt with
    // its supplier, its uninvoiced lines, and what the invoice takes of the receipt and the
    // supplier, and the lines its totals sum.
    std::unique_ptr<compras::ConsultaRepetida> m_entrada, m_lineasEntrada, m_datosEntrada, m_lineasTotales;
    // The general parameters row as the server holds it, read before each invoice, and the
    // statement that reads it.
    std::unique_ptr<compras::ConsultaRepetida> m_parametrosGenerales;
    QString m_sentenciaParametrosGenerales;
    // What the invoice's unit of work read while it is being written: the receipts by their
    // number and the suppliers' accounts by their code; empty outside it.
    // What the book row and the header of an invoice written in the unit take before its
    // totals: the book row's first columns, and the header's own columns followed by the
    // receipts' data, in the order assigned.
    struct CabeceraPendiente
    {
        QList<std::pair<const char *, Variant>> Libro;
        QList<std::pair<const char *, Variant>> Valores;
    };
    // What the run takes of a supplier: its account and whether the financing surcharge goes on
    // the base plus VAT, as texts.
    struct DatosProveedor
    {
        QString CuentaContable, RgoFinancSBaseMasIVA;
    };
    struct LeidoEnUnidad
    {
        QHash<int, DatosEntrada> Entradas;
        QHash<int, DatosProveedor> Proveedores;
        // By supplier and invoice number.
        QHash<std::pair<int, QString>, CabeceraPendiente> Cabeceras;
        // The decimals of the currencies the totals read, by currency.
        QHash<int, int> Decimales;
        void Olvidar()
        {
            Entradas.clear();
            Proveedores.clear();
            Cabeceras.clear();
            Decimales.clear();
        }
    } m_leido;
};
