#pragma once
// TfFACTFAC3: the invoicing run, a data module without a window. A caller sets the run's preset
// (the unit's globals below), creates the module for one run, calls FacturacionAutomatica with
// a delivery note and frees the module. The module owns three work tables of its own: the
// selection Temporal (which delivery-note lines go to which invoice), the prepared invoice
// headers TMPFactura (every column of FACTURA plus NumeroFacturaReal) and the prepared lines
// TMPLAlbaran (every column of LALBARAN); they live in the temporary database, are made by the
// first module of the process and emptied by each later one.
//
// Files: FACTFAC3.cpp (preset, module, work tables, the run), FACTFAC3Preparacion.cpp (invoice
// headers and lines from the selection), FACTFAC3Importes.cpp (amounts and tax bases),
// FACTFAC3Causas.cpp (fiscal classification of the bases), FACTFAC3Escritura.cpp (writing
// the prepared invoices).
#include "genew/datos/ModuloDatosBase.h"
#include "sales/FACTFAC3Cargos.h"
#include "sales/FACTFAC3Consultas.h"

#include "platform/rtl/Variant.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class TADOConnection;
class TDataSet;
class TField;
class TKRMTable;

// The run's preset, set by the caller before it creates the module.
// Series to invoice in (-1: none chosen, the run asks for the automatic series).
extern int CodigoSerieFacturacion;
// SERIE.Funcion of that series ("Facturas Rectificativas" …).
extern QString FuncionSerieFacturacion;
// VAT mode of the series; "IVA Incluido" means line amounts include VAT.
extern QString ModalidadIVASerieFacturacion;
// Every invoice of the run is an advance invoice.
extern bool FacturacionAnticipo;

// Resets the preset: -1, empty, empty, no.
void InicializarParametrosFacturacion();

class TfFACTFAC3 : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TfFACTFAC3(QObject *Owner = nullptr);
    ~TfFACTFAC3() override;

    // Creation: the kernel's component set-up and table opening, then the work tables.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);
    // Temporal, TMPFactura and TMPLAlbaran, empty: the ones an earlier module of the same
    // process, user, company and connection made, emptied, or made again when they cannot be
    // emptied or opened.
    void CreacionTablaTemporal();
    // Closes the three work tables, kept for the next module; a work table that is not the
    // kept one is dropped. Each step on its own, errors ignored.
    void fFACTFAC3Destroy();

    // Invoices one delivery note: the written invoice number, or 0 when none was written; Msg
    // then holds the report or the reason that stopped the run. The lock "Facturación" is never
    // left held, whatever way the run ends.
    int FacturacionAutomatica(int NumeroAlbaran, QString &Msg);
    // One TMPFactura row per invoice row of Temporal, one TMPLAlbaran row per line row, then
    // the amounts of every prepared invoice (Opciones passed on to them).
    void PrepararFacturas(const QString &Opciones);
    // Whether an invoice of the selection comes out negative in a series that does not correct
    // invoices (and the parameters ask for the warning).
    bool AvisarFacturasImporteNegativo();
    // Shows the written numbers in the invoice rows' descriptions of Temporal.
    void RefrescaDescripcionTemporal();
    // Filter of Temporal: invoice and delivery-note rows (Linea 0) only.
    void TemporalFilterRecord(TDataSet *DataSet, bool &Accept);
    // Writes every prepared invoice of TMPFactura ("Normal", "Automatica", "Provisional"; empty:
    // PARAFACT.ModalidadFacturacion, else "Normal") under the lock "Facturación", each in one
    // unit of work: its row, its lines' marks, receivables and Intrastat items; then its fiscal
    // record. NumeroFacturaReal gets the written number, or -1 when the invoice failed (its
    // unit undone and "Error: " + the reason added to the result). The result joins the
    // reports by empty lines; one beginning "Error:" means a failed run.
    QString ActualizarFacturas(const QString &Modalidad);

    // Amounts of the current TMPFactura row, line amounts without VAT; posts the row. An
    // invoice with more than three VAT pairs is refused with a message and removed from the
    // prepared invoices with its lines (so nothing is written for it); false then.
    bool CalcularImportesFactura(const QString &Opciones);
    // The same with line amounts that include VAT.
    bool CalcularImportesFacturaIVAIncluido(const QString &Opciones);
    // Non-subject and exemption causes of the current TMPFactura row, which is in edit; the
    // caller posts. "FacturacionAutomatica" in Opciones marks the one-note run.
    void AsignarCausasFiscalesFactura(const QString &Opciones);

    // The name of a work table for SQL on the database that holds it ("?" + that database).
    QString NombreServidorTabla(const TKRMTable *Tabla) const;
    QString BaseDatosServidorTabla(const TKRMTable *Tabla) const;

    // Set by the caller of a run, read by the preparation.
    int EmpresaContable = 0;
    // "Fecha Albaran", "Fecha Primer Albaran", "Fecha Ultimo Albaran", or a fixed date text.
    QString FechaFacturacion;
    // The fixed invoice time (only with a fixed date).
    QString HoraFacturacion;
    // The invoicing period; empty: each invoice takes its delivery notes' date.
    QString FechaInicioPeriodo;
    QString FechaFinalPeriodo;

    TKRMTable *Temporal = nullptr;
    TKRMTable *Albaran = nullptr;
    TKRMTable *Cliente = nullptr;
    TKRMTable *LAlbaran = nullptr;
    TKRMTable *Serie = nullptr;
    TKRMTable *Direccion = nullptr;
    TKRMTable *Articulo = nullptr;
    TKRMTable *TMPFactura = nullptr;
    TKRMTable *TMPLAlbaran = nullptr;
    TKRMTable *FacturaProvisional = nullptr;
    TKRMTable *Factura = nullptr;

private:
    // The delivery-note row of the preparation for the current Temporal row.
    void PrepararAlbaran(QString &TipoPortesFactura, double &FechaFactura);
    // A line row's delivery-note line as TMPLAlbaran takes it (its values by column, under the
    // invoice's number), kept until the lines prepared before it are written with it.
    struct LineaPreparada
    {
        int Albaran = 0;
        int Linea = 0;
        int Factura = 0;
        QList<Variant> Valores;
    };
    // Where a prepared line's values come from: for each data field of TMPLAlbaran, its place
    // and the same-named field of LAlbaran (null: the field that takes the invoice's number).
    // Found for the first line of a preparation, again only when either table's fields change.
    struct ColumnasLineaPreparada
    {
        struct Columna
        {
            qsizetype Posicion = 0;
            const TField *Origen = nullptr;
        };
        QList<TField *> Destino, Origen;
        qsizetype Valores = -1;
        QList<Columna> Columnas;
    };
    // The current Temporal row's line appended to Lineas; nothing when the note has no such line.
    void PrepararLinea(QList<LineaPreparada> &Lineas, ColumnasLineaPreparada &Columnas);
    // Writes the prepared lines into TMPLAlbaran in their order, together; when that is
    // refused, each on its own, a line refused with its message. Lineas ends empty; Escritas,
    // when given, gets the note and line of each line written.
    void GrabarLineasPreparadas(QList<LineaPreparada> &Lineas, QList<std::pair<int, int>> *Escritas = nullptr);
    // The amounts of the invoice in TMPFactura with that number, by the series' VAT mode.
    bool CalcularImportes(int NumeroFactura, const QString &Opciones);
    // The amounts of the current TMPFactura row; without Grabar the row is left in edit, or
    // new, for its caller to post.
    bool CalcularImportesComun(const QString &Opciones, bool IVAIncluido, bool Grabar = true);
    // The decimals of the currency of a prepared invoice: while a preparation lasts, its first
    // look-up for each invoice reads the currency row and the later ones for the same invoice
    // and currency answer the same; another invoice, or another preparation, reads it again.
    int DecimalesMonedaPreparada(int NumeroFactura, int CodigoMoneda);
    // Removes the prepared invoice (the current TMPFactura row) with its prepared lines.
    void DescartarFacturaPreparada(int NumeroFactura);
    // The run after the delivery note was found; the lock is released by the caller.
    int FacturacionAutomaticaAlbaran(int NumeroAlbaran, QString &Msg);
    // A validation report: shown, then false when the run must stop (Msg := report).
    bool ContinuarTrasValidacion(const QString &Informe, const QString &Titulo, QString &Msg);
    // The kept work tables opened empty, when they were made for De; false otherwise.
    bool ReabrirTablasTrabajo(const QString &De);
    // LAlbaran on the delivery-note line, within a range on its note: the row after the current
    // one when that is it (the lines are asked for in key order), else a search by key. False
    // when there is none.
    bool SituarLineaAlbaran(int NumeroAlbaran, int Linea);
    // Marks the delivery-note lines (by note, their line numbers) with the invoice number in
    // Campo, one statement per note on LAlbaran's connection.
    void MarcarLineasAlbaran(const QMap<int, QStringList> &Lineas, const QString &Campo, int Numero);
    // LAlbaran on the primary key within the lines of the note, unless it already is (the
    // range this module set is kept until another range or a re-read is asked for).
    void RangoLineasAlbaran(int NumeroAlbaran);
    // The note LAlbaran's range was set to by RangoLineasAlbaran; -1: read the range again.
    int NumeroAlbaranEnRango = -1;
    // What DecimalesMonedaPreparada read last, and whether a preparation is in progress.
    struct MonedaPreparada
    {
        bool Leida = false;
        int Factura = 0;
        int Moneda = 0;
        int Decimales = 0;
    };
    MonedaPreparada MonedaFacturaPreparada;
    // The charges of the notes the preparation in progress read.
    facturacion::CargosPreparados CargosFacturaPreparada;
    // The rows of the selection the preparation in progress walked.
    facturacion::FilasSeleccionRecorridas SeleccionRecorrida;
    bool Preparando = false;
    // The advances taken at the point of sale for a delivery note.
    double AnticiposPuntoVenta(int NumeroAlbaran);
    // The connection of the work tables: their writes of one step are committed together on
    // it (a row committed on its own costs many times its write), each group ended before
    // anything is shown and before an invoice's unit of work. Null: each row on its own.
    TADOConnection *ConexionTablasTrabajo() const;
    // A statement on a work table, run on the table's own connection (where its rows of the
    // step in progress are), its ":Name" parameters bound to Valores.
    void EjecutarEnTablaTrabajo(TKRMTable *Tabla, const QString &Sentencia, const QHash<QString, Variant> &Valores = {});
    // Empties a work table on the server and reads it again.
    void VaciarTablaTrabajo(TKRMTable *Tabla);
    // Whether the three work tables hold no row, on the server and in their windows (open,
    // without range or filter): as this module opened them, with nothing to empty.
    bool TablasTrabajoVacias();
    // The selection of the note (Temporal emptied first when Vaciar).
    void LlenarTemporal(int NumeroFactura, int NumeroAlbaran, bool Vaciar);
};

// The module of the run in progress.
extern TfFACTFAC3 *fFACTFAC3;
