#pragma once
// TfALMACEXI: the stock query ("Consulta de Existencias"). The articles of a code range,
// optionally restricted to analysis groups, each with six quantities from the warehouse data
// module (stock, reserved for manufacturing, available, pending to send, to receive and to
// make) in the stock unit or in the article's alternative purchase or sale unit. Other forms
// open it by class, fill EditDesdeArticulo and EditHastaArticulo and run pbAplicarClick.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QRadioButton;
class TDataSet;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfALMACEXI;
}

class TfALMACEXI : public TForm
{
    Q_OBJECT
public:
    explicit TfALMACEXI(QObject *Owner = nullptr);
    ~TfALMACEXI() override;

    // ---- Controls.
    TEdit *EditDesdeArticulo = nullptr, *EditHastaArticulo = nullptr;
    QRadioButton *EnUnidadMedida = nullptr, *EnUnidadAlternativaCompra = nullptr, *EnUnidadAlternativaVenta = nullptr;
    TSpeedButton *pbAplicar = nullptr, *pbRangoGruposAnalisis = nullptr, *pbListado = nullptr,
                 *pbAcceso_MaestroArticulos = nullptr, *pbSalir = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;

    // ---- Non-visual components.
    TKRMQuery *Articulo = nullptr;
    TKRMDataSource *DSArticulo = nullptr;

    // ---- State.
    QString GruposAnalisisSeleccionados;
    QStringList ListaFiltros;
    bool ActivarCalcFields = false;

    // ---- Commands.
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbRangoGruposAnalisisClick(QObject *Sender);
    Q_INVOKABLE void pbListadoClick(QObject *Sender);
    Q_INVOKABLE void pbAcceso_MaestroArticulosClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

private:
    Ui::TfALMACEXI *ui;
};
