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
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTablaCamposCalculados;
class QWidget;
class TKRMDataSource;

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
    TPopupMenu *PopupMenuRejilla = nullptr;
    TMenuItem *RestaurarConfiguracionOriginalRejilla1 = nullptr;

    // ---- Form state
    // The type, date and time proposed for the next new movement.
    QString DupTipoMovimiento;
    TDateTime DupFecha = 0, DupHora = 0;
    // The warehouse parameters read at opening ("SI": the dimension is controlled).
    bool ControlAlmacenes = false, ControlNumeroLote = false, ControlUbicaciones = false, ControlVersion = false;

    // The current time of day in whole seconds.
    static TDateTime HoraActual();

    // Positions the form on the movement of that number; false when there is none.
    Q_INVOKABLE bool LocalizarMovimiento(int Numero);

    // ---- Commands (AlmamoviGrabacion.cpp)
    // Saves the movement being edited or inserted through the data module; false when it was
    // not saved (the typed values are kept and the record stays in editing).
    Q_INVOKABLE bool GrabarMovimiento();
    // Accept: the save of the movement being edited or inserted.
    Q_INVOKABLE void pbConformeMovimientoClick(QObject *Sender);
    // Appends a new movement with the focus on the article.
    Q_INVOKABLE void AgregarMovimientoClick(QObject *Sender);
    // The navigator: an edited movement is saved first, and a failed save stops the move.
    Q_INVOKABLE void pbPrimeroMovimientoClick(QObject *Sender);
    Q_INVOKABLE void pbAnteriorMovimientoClick(QObject *Sender);
    Q_INVOKABLE void pbSiguienteMovimientoClick(QObject *Sender);
    Q_INVOKABLE void pbUltimoMovimientoClick(QObject *Sender);

    // ---- Defaults, prices and checks (AlmamoviValidacion.cpp)
    // The movement checks; Sender is the box being left, none for the whole record.
    bool ValidarDatosMovimiento(QObject *Sender);
    // Leaving the quantity: the proposed price of a new movement, the stock alert of an exit
    // and the amount.
    void EditCantidadExit(QObject *Sender);
    // Leaving the price: the amount.
    void EditPrecioExit(QObject *Sender);
    // Entering the price or the amount of a movement that skips them: the focus goes on.
    void EditPrecioEnter(QObject *Sender);
    void EditImporteEnter(QObject *Sender);

    // ---- Deletion (AlmamoviEliminacion.cpp)
    Q_INVOKABLE void EliminarMovimientoClick(QObject *Sender);
    // The deletion of a record through the data set (the multiple deletion): refused to a
    // read-only user, done through the data module, the data set's own delete abandoned.
    void Table1BeforeDelete();
    // Before a generated movement goes into editing the user confirms.
    void Table1BeforeEdit();

    // ---- Searches, printing and the grid (AlmamoviComandos.cpp)
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbRejillaClick(QObject *Sender);

private:
    void CrearTablas();
    void CrearControles();
    void CrearColumnas();
    void FormCreate();
    void Table1CalcFields();
    void Table1BeforePost();
    void DataSource1DataChange();
    bool AccesoSoloLectura();
    // True while the typed values of a refused save are put back.
    bool m_restaurando = false;
    // True while the save runs (the data set's own post is then not a save).
    bool m_grabando = false;
    // True while the save runs from the data set's own post: no new movement follows it.
    bool m_grabandoDesdePost = false;
    // The height the window had before the grid was hidden.
    int m_alturaRejilla = 0;
    QString ParametroAlmacen(const char *Campo) const;

protected:
    void ValoresIniciales() override;
};
