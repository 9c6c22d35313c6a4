#pragma once
// TfFABRORDP: the master of work-order templates, "Introducción de Plantillas de Ordenes de
// Trabajo", over ORDENFP with its commercial units (UDADCOMP), external works (UDADEXTP) and
// internal works (UDADINTP) in the grids of their pages, restricted to the current template.
// A template's units go with it: deleting a template deletes them after the kernel's
// before-delete check in one unit of work, and a change of the template's quantity rescales its
// units in the post's own unit of work. Cancelling a new template removes the units already
// written under its typed code, never those of an existing template of that code.
#include "genew/dialogos/FormularioMaestro.h"
#include "platform/rtl/Variant.h"

#include <memory>

class QTabWidget;
class QWidget;
class TDBComboBox;
class TDBEdit;
class UnidadTrabajoServicio;
namespace Ui {
class TfFABRORDP;
}

class TfFABRORDP : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfFABRORDP(QObject *Owner = nullptr);
    ~TfFABRORDP() override;

    // Table1 is ORDENFP; Table2, Table3 and Table4 its units.
    TKRMTable *Table2 = nullptr, *Table3 = nullptr, *Table4 = nullptr;
    TKRMDataSource *DataSource2 = nullptr, *DataSource3 = nullptr, *DataSource4 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    TDBEdit *EditCodigoPlantilla = nullptr, *EditDescripcion = nullptr, *EditPlantillaPrincipal = nullptr,
            *EditCodigoCliente = nullptr, *EditOperarioDirectorProyecto = nullptr, *EditCantidad = nullptr,
            *EditCodigoArticulo = nullptr, *EditPlazoEntrega = nullptr, *EditPrecioVenta = nullptr;
    TKRMDBGrid *Grid1 = nullptr, *Grid2 = nullptr, *Grid3 = nullptr;
    TDBComboBox *EditTipoOrden = nullptr;
    TSpeedButton *pbDuplicar = nullptr, *pbDocumentacionElectronica = nullptr;
    // True while a duplication runs: the checks are suspended.
    bool EstaDuplicando = false;

    // Every check of the template being edited (no control) or those of one edit; warns for
    // each failure. Leaving the article, the customer or the quantity changed proposes the
    // customer's sale price.
    bool ValidacionDatosOK(QObject *Control);
    // The exit of a checked edit: the focus returns to it when its checks fail.
    void ValidacionWinControl(QObject *Sender);
    // Ctrl+Delete in a unit grid: asks, then deletes the unit shown (not while it is edited);
    // the key is swallowed whatever happens.
    void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    // Copies the current template with its units under the code the user gives.
    void DuplicarPlantilla(const QString &NuevoCodigoPlantilla);
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    // Deletes the units of the template of that code; raises when a deletion fails.
    static void EliminarUnidadesPlantilla(const QString &CodigoPlantilla);
    void EditCodigoPlantillaKeyUp();
    // Double click on the article, customer, main template or director: the record search of
    // its master writes the chosen code; a search left without choice changes nothing.
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    // Double click on a unit grid: the search of the selected column's master writes the chosen
    // code; on the "..." column it opens the extended description's editor.
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    // The order types already used in the templates, offered by "Tipo"; the current one selected.
    void EditTipoOrdenDropDown();
    // The kernel's after-scroll, then the documentation button's picture: "on" when the
    // template has electronic documents.
    void Table1AfterScroll();
    // The editor of the unit's extended description; the edited text is written back.
    Q_INVOKABLE void DBGridEditButtonClick(QObject *Sender);
    // The checks and proposals of the unit being edited in a grid, by its selected column
    // (every column before a post); warns for each failure.
    bool ValidacionUnidadOK(TKRMTable *Tabla, bool Todas);

protected:
    void ValoresPorDefecto() override;
    // "Tipo" drops its list down after filling it anew.
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;
    void EliminarRegistroActual() override;

private:
    void Table1BeforeEdit();
    void Table1CalcFields();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeCancel();
    void Table1BeforeDelete();
    void DeshacerReescalado();
    // The names of a unit's supplier, operation, process centre and operator.
    void UnidadCalcFields(TDataSet *Unidad);

    Ui::TfFABRORDP *ui;
    // The template's quantity, and its values, when its editing began.
    double m_cantidadAnterior = 0;
    Variant m_datosAnteriores;
    // The commercial unit's values when its editing or insertion began.
    Variant m_datosAnteriores2;
    // The unit of work of a post that rescales the units; open from the before-post step to the
    // after-post step.
    std::unique_ptr<UnidadTrabajoServicio> m_unidad;
};
