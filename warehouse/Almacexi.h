#pragma once
// TfALMACEXI: the stock query ("Consulta de Existencias"). The articles of a code range,
// optionally restricted to analysis groups, each with six quantities from the warehouse data
// module (stock, reserved for manufacturing, available, pending to send, to receive and to
// make) in the stock unit or in the article's alternative purchase or sale unit. Other forms
// open it by class, fill EditDesdeArticulo and EditHastaArticulo and run pbAplicarClick.
#include "platform/ui/Form.h"

#include "platform/rtl/StringList.h"

#include <QHash>
#include <QString>

class QRadioButton;
class TDataSet;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TMDAlmacen;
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
    TSpeedButton *pbAplicar = nullptr, *pbRangoGruposAnalisis = nullptr, *pbListar = nullptr,
                 *pbAccederA_MaestroArticulos = nullptr, *pbSalir = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;

    // ---- Non-visual components.
    TKRMQuery *Articulo = nullptr;
    TKRMDataSource *DSArticulo = nullptr;

    // ---- State.
    QString GruposAnalisisSeleccionados;
    // Filters on the calculated columns, lines "field;operator;value" (none added by this form).
    TStringList ListaFiltros;
    bool ActivarCalcFields = false;
    // The six quantities of the current article.
    double Existencia = 0, Reservado = 0, Disponible = 0, PendienteEnviar = 0, PendienteRecibir = 0, PendienteFabricar = 0;

    // The six quantities of an article, in this order, in the unit the options choose.
    struct TExistencias
    {
        double Existencia = 0, Reservado = 0, Disponible = 0, PendienteEnviar = 0, PendienteRecibir = 0,
               PendienteFabricar = 0;
    };
    enum class TUnidad { Medida, Compra, Venta };
    // The quantities of an article from the warehouse data module: pending to send and to
    // receive in the stock unit, then all six in the alternative unit chosen when the article
    // has it (HayCompra, HayVenta).
    static TExistencias CalcularExistencias(const QString &Codigo, bool HayCompra, bool HayVenta, TUnidad Unidad);
    // The unit option chosen.
    TUnidad UnidadElegida() const;

    // ---- Commands.
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbRangoGruposAnalisisClick(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_MaestroArticulosClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The exit button keeps to the right edge of its panel (the kernel's resize handling calls
    // it by name).
    Q_INVOKABLE void FormResize(QObject *Sender);
    // "&Cancelar Filtros": filtering off, the filter text and ListaFiltros cleared, filtering
    // on again.
    Q_INVOKABLE void CancelarFiltrosClick(QObject *Sender);

    // The statement of the range and the analysis groups (the bounds only as literals).
    QString SentenciaArticulos(const QString &Join, const QString &Where) const;
    // Runs the query of the range.
    void ConsultarExistencias();

private:
    // The quantities of the current record: computed once per article and application, shared
    // by the record filter and the calculated fields.
    const TExistencias &ExistenciasRegistro(TDataSet *DataSet);
    void CalcularCampos(TDataSet *DataSet);
    bool FiltrarRegistro(TDataSet *DataSet);
    void VerDetalle(void (TMDAlmacen::*Ver)(const QString &Codigo));

    QHash<QString, TExistencias> m_existencias;
    TUnidad m_unidad = TUnidad::Medida; // the option of the last application
    Ui::TfALMACEXI *ui;
};
