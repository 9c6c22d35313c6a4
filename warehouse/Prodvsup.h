#pragma once
// TfPRODVSUP: the on-screen cost simulation ("Simulación de Costos por Pantalla"). For a
// quantity of a manufactured article and one of its routes it explodes the component
// structure, values every material by the chosen price source, costs every routing operation
// from its process and operator tariffs, times and activity, and the outside operations from
// the supplier's operation prices, and shows the times and costs with the unit cost. An
// operation may be swapped for one of its alternatives. Nothing is written to the business
// tables: the rows live in a per-instance work table (Temporal), dropped when the form goes.
//
// Files: Prodvsup.cpp (creation, controls, validation and the run), ProdvsupEstructura.cpp
// (explosion and quantities), ProdvsupFilas.cpp (material and operation rows),
// ProdvsupTotales.cpp (totals, alternatives, view filter and drawing).
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QRadioButton;
class TCheckBox;
class TComboBox;
class TDataSet;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfPRODVSUP;
}

class TfPRODVSUP : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODVSUP(QObject *Owner = nullptr);
    ~TfPRODVSUP() override;

    // ---- Data sets.
    TKRMTable *Temporal = nullptr;
    TKRMDataSource *DataSourceTemporal = nullptr;

    // ---- Controls.
    TEdit *EditCodigoArticulo = nullptr, *EditDescripcionArticulo = nullptr, *EditCantidad = nullptr,
          *EditActividad = nullptr;
    TComboBox *CodigoRuta = nullptr;
    QRadioButton *ExplosionTodaEstructura = nullptr, *PiezaConjunto = nullptr, *TarifaCTS = nullptr, *TarifaCVS = nullptr,
                 *PrecioMedio = nullptr, *UltimoPrecioCompra = nullptr, *PrecioStandard = nullptr;
    TCheckBox *IncluirDefectuosas = nullptr, *VerOperaciones = nullptr, *VerOpAlternativas = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TPanel *PanelTiempoPreparacion = nullptr, *PanelTiempoEjecucion = nullptr, *PanelCostoPreparacion = nullptr,
           *PanelCostoEjecucion = nullptr, *PanelCostoMaterial = nullptr, *PanelCostoExterior = nullptr,
           *PanelCostoTotal = nullptr, *PanelCostoUnitario = nullptr;
    TSpeedButton *pbAplicar = nullptr, *pbSalir = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *SustituirOperacion1 = nullptr;

    // ---- Results of the last run.
    double TiempoPreparacion = 0, TiempoEjecucion = 0, CostoPreparacion = 0, CostoEjecucion = 0, CostoMaterial = 0,
           ImporteDesperdicio = 0, CostoExterior = 0, CostoTotal = 0;
    double Unidades = 0, Actividad = 0;

    // The alternatives chosen, newest first: article, route, operation number and alternative
    // line joined by "|"; an empty line stands for the main operation.
    QStringList ListaOpAlternativas;

    // ---- Commands (published).
    // Forgets the alternatives chosen and runs the simulation again (callers put an article
    // into EditCodigoArticulo first).
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // Makes the current operation row the one that counts for its operation (an alternative,
    // or the main one back) and recomputes the totals.
    Q_INVOKABLE void SustituirOperacionClick(QObject *Sender);

    // Checks one box (the article, quantity or activity box) or, with none, all three; on
    // failure the user is warned and the focus goes back to the box.
    bool ValidarDatosSimulacion(QWidget *Control = nullptr);
    // Explodes the structure, writes the rows and computes the totals.
    void CalcularSimulacion();
    void CalcularTotales();
    // Whether an operation row counts, by the alternatives chosen.
    bool OperacionActiva(const QString &CodigoArticulo, const QString &CodigoRuta, const QString &NumeroOperacion,
                         const QString &OpAlternativa) const;

private:
    struct Estructura;

    void FormCreate();
    void FormClose(TCloseAction &Action);
    void CrearColumnas();
    void CrearMenu();
    void ConectarEventos();
    void EditCodigoArticuloDblClick();
    void CodigoRutaDropDown();
    void VerOperacionesClick();
    void AplicarFiltroVista();
    void TemporalCalcFields(TDataSet *DataSet);
    bool FiltroRegistro(TDataSet *DataSet) const;
    void ActualizarMenu();
    void EliminarTemporal();

    // ProdvsupEstructura.cpp
    void ExplosionarEstructura(Estructura &E) const;
    void CalcularCantidades(Estructura &E) const;
    // ProdvsupFilas.cpp
    void GrabarFilaMaterial(const Estructura &E, int Nodo, double &UnidadesComponente);
    QString CalcularOperacion(const QString &Nodo, double UnidadesComponente, int Linea);
    void GrabarOperacion(const QString &Nodo, double UnidadesComponente);
    void NuevaFila();
    void GrabarDescripcion(const QString &Codigo, const QString &Descripcion, const QString &CodigoArticulo,
                           const QString &CodigoRuta, const QString &NumeroOperacion, const QString &OpAlternativa);

    QString CodigoArticuloAnt;
    int SiguienteLinea = 1;
    bool Calculando = false;
    bool EstructuraCiclicaAvisada = false;
    Ui::TfPRODVSUP *ui;
};
