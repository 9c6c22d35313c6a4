#pragma once
// TfCCOMHFAC: "Histórico de Facturas de Compras", the maintenance of the purchase invoices the
// invoicing run writes into FACTURAC, on the record layout of the master-record template. One
// invoice at a time with its supplier data ("General"), amounts and taxes ("Importes"), the
// receipt lines that carry it ("Entradas") and its due dates ("Vencimientos": the PAGO bills,
// or the COBRO bills of a negative invoice while negative bills are not managed as payments,
// both in the database of the invoice's accounting company). Invoices are not added here.
//
// Deleting an invoice removes, in one unit of work (the caller's when one is open), its book
// row, its due dates and the Intrastat items of its receipt lines, and leaves those lines
// uninvoiced; an invoice with a managed due date is not deleted.
//
// Files: CCOMHFAC.cpp (controls, creation, buttons, printing), CCOMHFACEfectos.cpp (the
// due-date table, bank data and payment form, new bills), CCOMHFACEliminacion.cpp (deletion),
// CCOMHFACValidacion.cpp (the checks of the invoice and of a due date).
#include "genew/dialogos/FormularioMaestro.h"

#include <QString>
#include <QStringList>

class QLabel;
class QTabWidget;
class QWidget;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBRadioGroup;
class TField;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;

class TfCCOMHFAC : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfCCOMHFAC(QObject *Owner = nullptr);
    ~TfCCOMHFAC() override;

    // ---- Components
    TKRMTable *Pago = nullptr, *Cobro = nullptr, *Entidad = nullptr, *FPago = nullptr, *Moneda = nullptr, *Proveedor = nullptr;
    TKRMDataSource *DSEfecto = nullptr, *DSEntidad = nullptr, *DSFPago = nullptr, *DSMoneda = nullptr, *DSProveedor = nullptr,
                   *DSLEntrada = nullptr;
    TKRMQuery *LEntrada = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGeneral = nullptr, *TabImportes = nullptr, *TabEntradas = nullptr, *TabVencimientos = nullptr;
    TDBEdit *EditNumeroFactura = nullptr, *EditFecha = nullptr, *EditCodigoEntidad = nullptr, *EditCodigoSucursal = nullptr,
            *EditDigitosControl = nullptr, *EditNumeroCuenta = nullptr, *EditNumeroFacturaRectificada = nullptr,
            *EditCambio = nullptr;
    TDBComboBox *EditOrigen = nullptr, *EditOrigenImputacion = nullptr, *EditTipoFacturaRectificativa = nullptr;
    TDBCheckBox *EditContabilizada = nullptr, *EditAnticipo = nullptr;
    TDBRadioGroup *EditClaveTipoFactura = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoMoneda = nullptr;
    TKRMDBGrid *DBGridEntradas = nullptr, *DBGridEfectos = nullptr;
    QLabel *LabelImpuestoEcologico = nullptr;
    TSpeedButton *pbImprimir = nullptr, *pbDocumentacion = nullptr;

    // The due dates shown: Pago or Cobro.
    TKRMTable *Efecto() const;
    // True when the current invoice's due dates are collection bills.
    bool EfectosEnCobros() const { return m_cobros; }

    // ---- Handlers
    void DataSource1DataChange(TField *Field);
    void EditCodigoFPagoClick();
    void pbImprimirClick();
    void EditNumeroFacturaRectificadaExit();
    void EditNumeroFacturaRectificadaDblClick();
    // The checks of the invoice and of the due date being edited, for one control (empty: the
    // whole record); false (after its warnings) stops the action.
    bool ValidarDatosFactura(QObject *Control = nullptr);
    // The steps run before an invoice is deleted (CCOMHFACEliminacion.cpp).
    void Table1BeforeDelete();

    // The pick lists of the due-date situations.
    static const QStringList &SituacionesPago();
    static const QStringList &SituacionesCobro();

protected:
    void EliminarRegistroActual() override;

private:
    // Set while the copy of the last due date, taken before an insert, waits in the record buffer.
    bool m_efectoEnBuffer = false;
    void CrearControles();
    void ActualizarBotonesFactura();
    // Reopens the chosen due-date table on the accounting company's database, restricted to
    // the invoice's bills.
    void AbrirEfectos();
    void EfectoNewRecord(TKRMTable *Tabla);
    void PagoBeforeEdit();
    void RefrescarEntradas();
    void MostrarImpuestoEcologico();
    bool ValidarEfecto(const QString &Campo);
    // The invoice named in messages: supplier and number joined by "/".
    QString NombreFactura() const;
    // The logical database of the invoice's accounting company for statements.
    QString BaseDatosEmpresaContable() const;

    bool m_cobros = false;
    // The database the due-date tables open on for the active company.
    QString m_baseDatosEfectos;
    bool m_unidadPropia = false;
};
