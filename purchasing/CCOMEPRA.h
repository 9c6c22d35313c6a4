#pragma once
// TfCCOMEPRA: the supplier-article agreements master "Maestro de Especificaciones
// Proveedor-Artículo" over PROVARTI, one agreement at a time, with its date and quantity
// ranges (PROVARTR) in a grid on the page "Rango". Both key fields are typed: the supplier and
// the article, whose alternative code, EAN code or drawing number resolve to its own code.
// Deleting an agreement deletes its ranges in the same unit of work. The popup menu changes
// prices and discounts of every agreement the filter shows, and says how many it could
// not change.
//
// Files: CCOMEPRA.cpp (controls, creation, keys, checks, posting, ranges, deletion),
// CCOMEPRAMasivas.cpp (the bulk commands).
#include "genew/dialogos/FormularioMaestro.h"

#include <functional>

class QTabWidget;
class QWidget;
class TDataSet;
class TDBEdit;
class TDBMemo;
class TMenuItem;
class TPopupMenu;

class TfCCOMEPRA : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfCCOMEPRA(QObject *Owner = nullptr);
    ~TfCCOMEPRA() override;

    TKRMTable *Proveedor = nullptr, *Articulo = nullptr, *EspecificacionRango = nullptr;
    TKRMDataSource *DSProveedor = nullptr, *DSArticulo = nullptr, *DSEspecificacionRango = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGeneral = nullptr, *TabRango = nullptr;
    TDBEdit *EditCodigoProveedor = nullptr, *EditCodigoArticulo = nullptr, *EditCuentaCompras = nullptr;
    TKRMDBGrid *DBGridRango = nullptr;
    // The supplier edit, the first key control; CampoClave is the article edit.
    QLineEdit *CampoClaveP1 = nullptr;
    // The supplier of the last agreement posted.
    QString CampoClaveP1Ant;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistros2 = nullptr, *CancelarFiltros1 = nullptr, *InicializarPrecioCompra1 = nullptr,
              *AsignarValorPrecioCompra1 = nullptr, *IncrementoPorcentualPrecioCompra1 = nullptr,
              *InicializarDescuentos1 = nullptr, *AsignarValorDescuentos1 = nullptr;

    // True when the agreement may be posted; Sender is the control being left (none:
    // every check).
    bool ValidarDatos(QObject *Sender);
    void CampoClaveP1Exit(QObject *Sender);
    void CampoClaveArticuloExit(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void DocumentacionElectronica1Click(QObject *Sender);
    void PageControl1Change();
    void DBGridRangoExit();

    // The bulk commands (CCOMEPRAMasivas.cpp).
    Q_INVOKABLE void InicializarPrecioCompra1Click(QObject *Sender);
    Q_INVOKABLE void AsignarValorPrecioCompra1Click(QObject *Sender);
    Q_INVOKABLE void IncrementoPorcentualPrecioCompra1Click(QObject *Sender);
    Q_INVOKABLE void InicializarDescuentos1Click(QObject *Sender);
    Q_INVOKABLE void AsignarValorDescuentos1Click(QObject *Sender);
    Q_INVOKABLE void CancelarFiltros1Click(QObject *Sender);

protected:
    void EliminarRegistroActual() override;

private:
    void CrearControles();
    void FormCreate();
    void Table1BeforeInsert();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeDelete();
    void EspecificacionRangoNewRecord();
    void DSEspecificacionRangoStateChange();
    bool EnEdicionAlguna() const;
    // Asks the confirmation and walks the filtered agreements, editing each with
    // `Cambio`; the progress window shows `Titulo`. Tells how many could not be changed.
    void CambioMasivo(const QString &Confirmacion, const QString &Titulo, const std::function<void()> &Cambio,
                      const std::function<bool()> &Preguntas);
    bool m_eliminacionPropia = false;
};
