#pragma once
// TfPRODEOPA: the supplier-operation specifications master "Maestro de Especificaciones
// Proveedor-Operación" over PROVOPE, one specification at a time, keyed by supplier, article,
// route (empty: the standard route) and operation number: its description, purchase price,
// unit and planned times on the page "General", its date and quantity ranges (PROVOPER) in
// the grid of the page "Rango". Saving a header passes its price to the route operation whose
// process is that supplier. The supplier-offer entry and the route entry open it by class and
// write through `Table1` and `EspecificacionRango`.
//
// Files: PRODEOPA.cpp (creation, keys, checks, posting, ranges, deletion), PRODEOPAPrecios.cpp
// (the popup menu's bulk price commands, shared with the other specification masters).
#include "genew/dialogos/FormularioMaestro.h"

class QTabWidget;
class QWidget;
class TDBEdit;
class TPopupMenu;
struct TRecorridoMasivo;
namespace Ui {
class TfPRODEOPA;
}

class TfPRODEOPA : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfPRODEOPA(QObject *Owner = nullptr);
    ~TfPRODEOPA() override;

    // The ranges, the route operation, the supplier and the article of the current header.
    TKRMTable *EspecificacionRango = nullptr, *Operacion = nullptr, *Proveedor = nullptr, *Articulo = nullptr;
    TKRMDataSource *DSEspecificacionRango = nullptr, *DSOperacion = nullptr, *DSProveedor = nullptr, *DSArticulo = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGeneral = nullptr, *TabRango = nullptr;
    // The four key edits: supplier, article, route and operation number (CampoClave).
    TDBEdit *EditCodigoProveedor = nullptr, *EditCodigoArticulo = nullptr, *EditCodigoRuta = nullptr,
            *EditNumeroOperacion = nullptr;
    TDBEdit *CampoClaveP1 = nullptr, *SegundoCampo = nullptr, *TercerCampo = nullptr;
    // The grid "DBGrid1" of the ranges.
    TKRMDBGrid *DBGridRango = nullptr;
    // The supplier of the last header posted.
    QString CampoClaveP1Ant;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistros2 = nullptr, *CancelarFiltros1 = nullptr, *InicializarPrecio1 = nullptr,
              *AsignarValorPrecio1 = nullptr, *IncrementoPorcentualPrecio1 = nullptr;

    // True when the key may stand; Sender is the key edit being left (none: every check).
    bool ValidarCamposClave(QObject *Sender);
    // Leaving one of the four key edits.
    void CampoClaveExit(QObject *Sender);
    Q_INVOKABLE void ValidacionWinControl(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void DocumentacionElectronica1Click(QObject *Sender);
    Q_INVOKABLE void CancelarFiltros1Click(QObject *Sender);
    void DBGridRangoExit();

    // The bulk price commands (PRODEOPAPrecios.cpp).
    Q_INVOKABLE void InicializarPrecio1Click(QObject *Sender);
    Q_INVOKABLE void AsignarValorPrecio1Click(QObject *Sender);
    Q_INVOKABLE void IncrementoPorcentualPrecio1Click(QObject *Sender);

protected:
    void EliminarRegistroActual() override;

private:
    void CrearTablas();
    void CrearControles();
    void CrearMenuEmergente();
    void DataSource1StateChange();
    void Table1CalcFields();
    void Table1BeforeInsert();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeDelete();
    // The route operation of the header takes its price when its process is the supplier.
    void ActualizarPrecioOperacion();
    void EspecificacionRangoBeforeInsert();
    void EspecificacionRangoNewRecord();
    // The key of the current header, its four values joined by ";".
    QString PosicionClave() const;
    TRecorridoMasivo Recorrido() const;

    Ui::TfPRODEOPA *ui;
};
