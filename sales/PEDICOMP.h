#pragma once
// TfPEDICOMP: the variable structure of one customer-order line ("Introducción de
// Estructuras Variables"). For every position of the article's bill of materials the user
// fixes the component, route, quantity, type and operation this order really uses, and may
// add components for this order alone. The rows live in a per-instance work table (Temporal)
// while the dialog is open; "&Grabar" replaces the line's rows of COMPOPED by them in one unit
// of work, "&Eliminar" deletes them, "&Cancelar" leaves them as they were. Reloading from the
// bill of materials ("&Restablecer", another route, the F2 route search) changes the grid only.
//
// Files: PEDICOMP.cpp (creation, controls, grid checks, filter and drawing),
// PEDICOMPEstructura.cpp (loading the proposal and the saved rows, saving and deleting).
#include "platform/ui/Form.h"

#include "platform/ui/DBGrid.h"

#include <QColor>
#include <QString>
#include <QStringList>

class TCheckBox;
class TColumn;
class TComboBox;
class TDataSet;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TSpeedButton;
namespace Ui {
class TfPEDICOMP;
}

// The order line the dialog works on; the caller writes them before creating it.
extern int NumeroRegistroEstructura;
extern int LineaRegistroEstructura;
extern QString CodigoArticuloEstructura;
extern QString VersionEstructura;

class TfPEDICOMP : public TForm
{
    Q_OBJECT
public:
    explicit TfPEDICOMP(QObject *Owner = nullptr);
    ~TfPEDICOMP() override;

    // ---- Data sets.
    TKRMTable *Temporal = nullptr;
    TKRMDataSource *DataSourceTemporal = nullptr;

    // ---- Controls.
    TComboBox *EditCodigoRuta = nullptr;
    TEdit *EditDescripcionRuta = nullptr, *EditVersionRuta = nullptr, *EditDescripcionArticulo = nullptr,
          *EditDescripcionComponente = nullptr, *EditDescripcionNuevoComponente = nullptr;
    TCheckBox *VerComponentesVariables = nullptr, *VerComponentesFijos = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TSpeedButton *pbGrabar = nullptr, *pbCancelar = nullptr, *pbRestablecer = nullptr, *pbEliminar = nullptr;

    // ---- Commands.
    Q_INVOKABLE void pbGrabarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbRestablecerClick(QObject *Sender);
    Q_INVOKABLE void pbEliminarClick(QObject *Sender);
    // Shows the description and version of the route in the box and reloads the proposal.
    Q_INVOKABLE void EditCodigoRutaClick(QObject *Sender);
    // The kernel's F2 search: a route of the article; a choice reloads the proposal.
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);

    // The proposal from the bill of materials of the route in the box (grid only).
    void CargarEstructuraDesdeRuta();
    // The saved rows of the order line.
    void CargarEstructuraGrabada();
    // Checks the grid column (field name) being left; false keeps the focus there.
    bool ComprobarColumnaOK(const QString &Campo);
    // Whether the column's text is one of its pick-list values.
    bool ValorEnListaOK(const QString &Campo) const;
    // Whether the order line has saved rows.
    bool HayEstructuraGrabada() const;
    // The text colour of the grid (green for a proposal, the window text for a saved one).
    QColor ColorTexto() const { return m_colorTexto; }

private:
    void FormCreate();
    void CrearColumnas();
    void ConectarEventos();
    void CreacionTablaTemporal();
    void EliminarTemporal();
    void CargarRutas();
    void MostrarRuta();
    void AplicarFiltroVista();
    bool FiltroRegistro(TDataSet *DataSet) const;
    void TemporalNewRecord(TDataSet *DataSet);
    void TemporalCalcFields(TDataSet *DataSet);
    void MostrarDescripciones();
    void DibujarCelda(const QRect &Rect, int DataCol, TColumn *Column, TGridDrawState State);
    // Every row of Temporal, also those the view boxes hide.
    struct Fila;
    QList<Fila> FilasTemporal();
    // Appends a row to Temporal with the values; a row that fails is cancelled and skipped.
    void AgregarFila(const Fila &F);

    QColor m_colorTexto;
    QString m_tablaTemporal;
    bool m_cargando = false;
    int m_lineaMaxima = 0;
    // Empties Temporal; the next row is number 1 again.
    void VaciarTemporal();
    Ui::TfPEDICOMP *ui;
};
