#pragma once
// TfALMAMOVI: the hand entry of stock movements "Introducción de Movimientos" over the ledger
// MOVIMTO, one movement at a time in its boxes with the ledger in the grid below. The form
// never posts MOVIMTO through its own table: every insertion, change and deletion goes through
// the warehouse data module (numbering, missing warehouses and lots, assembly movements and
// the running totals), and the movements saved here are marked as entered by hand
// (Auto = "NO"). The form adds the defaults of a new movement, the proposed price, the checks
// of the boxes, the transfer entry that mirrors a transfer exit, the questions before
// changing or deleting a generated movement and the tariff recalculation after purchases.
//
// Other forms open it by class name and position it on a movement with LocalizarMovimiento
// (or through its table, named "Table1").
//
// Files: Almamovi.cpp (creation, controls, states, grid, display), Almamovi.ui (the boxes and
// the grid), AlmamoviValidacion.cpp (new movement, proposed price, amount, focus skipping and
// the checks), AlmamoviGrabacion.cpp (saving through the data module, the transfer entry),
// AlmamoviEliminacion.cpp (deletion, multiple deletion, editing a generated movement),
// AlmamoviComandos.cpp (searches, printing, the grid on/off).
#include "genew/dialogos/FormularioMaestro.h"

#include "platform/rtl/DateTime.h"

#include <QString>

class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TField;
class TKRMTable;
class TLabel;
class TPanel;
class TSpeedButton;
class TTablaCamposCalculados;
class QWidget;

class TfALMAMOVI : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfALMAMOVI(QObject *Owner = nullptr);
    ~TfALMAMOVI() override;

    // ---- Data sets (Table1 on MOVIMTO, DataSource1: from the template)
    TTablaCamposCalculados *Movimientos = nullptr; // Table1 itself, with its calculated fields
    TKRMTable *Articulo = nullptr, *Cliente = nullptr, *Proveedor = nullptr, *Almacen = nullptr, *NAlmacen = nullptr;
    TKRMDataSource *DSNAlmacen = nullptr;

    // ---- Controls (Almamovi.ui)
    TPanel *PanelCabecera = nullptr, *PanelHerramientas = nullptr, *PanelRejilla = nullptr;
    TDBEdit *EditNumero = nullptr, *EditFecha = nullptr, *EditHora = nullptr, *EditCodigoArticulo = nullptr,
            *EditDescripcionArticulo = nullptr, *EditCodigoCuenta = nullptr, *EditNombreCuenta = nullptr,
            *EditCantidad = nullptr, *EditPrecio = nullptr, *EditImporte = nullptr, *EditNumeroDocumento = nullptr,
            *EditLineaDocumento = nullptr, *EditNumeroLote = nullptr, *EditFechaCaducidad = nullptr,
            *EditVersion = nullptr, *EditUbicacion = nullptr, *EditDescripcionUbicacion = nullptr;
    TDBComboBox *EditTipoMovimiento = nullptr;
    TDBLookupComboBox *EditCodigoAlmacen = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    TSpeedButton *pbImprimir = nullptr, *pbRejilla = nullptr;

    // ---- Form state
    // The type, date and time proposed for the next new movement.
    QString DupTipoMovimiento;
    TDateTime DupFecha = 0, DupHora = 0;

    // Positions the form on the movement of that number; false when there is none.
    Q_INVOKABLE bool LocalizarMovimiento(int Numero);

    // ---- Commands
    // Saves the movement being edited or inserted through the data module; false when it was
    // not saved (the typed values are kept and the record stays in editing).
    Q_INVOKABLE bool GrabarMovimiento();
    // The movement checks; Sender is the box being left, none for the whole record.
    bool ValidarDatosMovimiento(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbRejillaClick(QObject *Sender);

private:
    void CrearTablas();
    void CrearControles();
    void FormCreate();
};
