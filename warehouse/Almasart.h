#pragma once
// TfALMASART: the article tracking ("Seguimiento de Artículos"). The stock movements of one
// article between two dates in ledger order (date, time, number), each with its running stocks
// and average cost, the name of its customer or supplier, its warehouse's name, its
// traceability text and, for sales and sales returns, the value of the delivery-note line; the
// panel "Situación al día" shows the article's situation after the last movement of the range.
// From a movement the user reaches the movement entry. Other forms open it by class, fill
// EditCodigoArticulo, EditDesdeFecha and EditHastaFecha and run pbAplicarClick.
#include "platform/ui/Form.h"

#include <QString>

class QGroupBox;
class QRect;
class TColumn;
class TCheckBox;
class TDataSet;
class TDBEdit;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TKRMTable;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfALMASART;
}

class TfALMASART : public TForm
{
    Q_OBJECT
public:
    explicit TfALMASART(QObject *Owner = nullptr);
    ~TfALMASART() override;

    // ---- Controls.
    TEdit *EditDesdeFecha = nullptr, *EditHastaFecha = nullptr, *EditCodigoArticulo = nullptr;
    TDBEdit *EditDescripcion = nullptr, *EditNombreCuenta = nullptr, *EditNombreAlmacen = nullptr;
    TDBEdit *EditTotalFecha = nullptr, *EditTotalStockArticulo = nullptr, *EditTotalPrecioMedio = nullptr,
            *EditTotalImporte = nullptr;
    TCheckBox *cbValoracionMonedaBase = nullptr;
    TSpeedButton *pbAplicar = nullptr, *pbAccederA_Movimiento = nullptr, *pbListar = nullptr, *pbSalir = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistros1 = nullptr, *FiltrarRegistrosporValorIgualA = nullptr,
              *FiltrarRegistrosporValorDesde = nullptr, *FiltrarRegistrosporValorHasta = nullptr,
              *CancelarFiltros1 = nullptr, *RestaurarConfiguracionOriginalRejilla1 = nullptr,
              *EditarMovimientoSeleccionado1 = nullptr;

    // ---- Non-visual components.
    TKRMQuery *Movimiento = nullptr;
    TKRMDataSource *DSMovimiento = nullptr;
    TKRMTable *Articulo = nullptr;
    TKRMDataSource *DSArticulo = nullptr;

    // The calculated fields are computed only while these are set.
    bool CalcularCamposMovimiento = false;
    bool CalcularCamposArticulo = false;

    // ---- Commands.
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void cbValoracionMonedaBaseClick(QObject *Sender);
    // "Ir al Movimiento del Artículo", "Editar el Movimiento Seleccionado" and the grid's
    // double click: the movement entry on the current movement.
    Q_INVOKABLE void pbAccederA_MovimientoClick(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The exit button keeps to the right edge of its panel (the kernel's resize handling calls
    // it by name).
    Q_INVOKABLE void FormResize(QObject *Sender);
    Q_INVOKABLE void EditCodigoArticuloDblClick(QObject *Sender);
    Q_INVOKABLE void EditCodigoArticuloExit(QObject *Sender);

    // The article box (and, when Todo, the two dates) checked; warnings shown.
    bool ValidarDatosSeguimiento(bool Todo);
    // The checks passed: the movements queried and the situation computed.
    void AplicarSeguimiento();
    // The statement of the movements of the boxes (checked before).
    QString SentenciaMovimientos() const;
    // The movements of the boxes in the grid; false when the query failed (the grid is then
    // left as it was).
    bool ConsultarMovimientos();

private:
    // The warehouse parameter is "SI".
    static bool ParametroSI(const char *Campo);
    void CalcularCamposMovimientos(TDataSet *DataSet);
    void CalcularCamposArticulos(TDataSet *DataSet);
    void DibujarCelda(const QRect &Rect, int DataCol, TColumn *Column, int State);
    void CancelarFiltros();
    void FormCreate();

    Ui::TfALMASART *ui;
};
