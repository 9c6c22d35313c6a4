#pragma once
// TfFactpvot: the modal dialog "Propuesta de valoración" of a work order billed through a
// delivery note. It proposes the note lines that value the order (the order's own line, its
// materials, its labour and expenses, its external works), each with a cost price, a margin
// and a sale price the user may change. The opener sets the order number, the note's customer,
// date and currency, calls CalcularPropuesta, shows it and reads the rows of Temporal in key
// order.
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

class TCheckBox;
class TEdit;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfFactpvot;
}

class TfFactpvot : public TForm
{
    Q_OBJECT
public:
    explicit TfFactpvot(QObject *Owner = nullptr);
    ~TfFactpvot() override;

    TKRMTable *Temporal = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TEdit *EditNumeroOrden = nullptr;
    TCheckBox *IncluirMateriales = nullptr, *IncluirManoObra = nullptr, *IncluirTrabajosExternos = nullptr,
              *UtilizarPrecioVenta = nullptr;
    TPanel *panSubtotal = nullptr;
    TSpeedButton *pbAceptar = nullptr, *pbRechazar = nullptr;

    int CodigoCliente = 0;
    TDateTime Fecha = 0;
    int CodigoMoneda = 0;
    double CambioMoneda = 1;
    // Keeps the two price handlers from calling each other.
    bool CalculandoMargen = false;

    // Rebuilds the whole proposal from the order in EditNumeroOrden.
    Q_INVOKABLE void CalcularPropuesta();
    // The handlers of the margin and the sale price.
    void TemporalPorcentajeMargenChange(TField *Sender);
    void TemporalPrecioVentaChange(TField *Sender);
    void TemporalAfterPost();
    // The extended description of the current row, read-only.
    void VerDescripcionAmpliada();

private:
    void CrearTemporal();
    void Importe();
    void SoloLectura(bool Activo);

    Ui::TfFactpvot *ui;
    bool m_temporalCreada = false;
};
