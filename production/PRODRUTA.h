#pragma once
// TfPRODRUTA: "Maestro de Rutas", the routes master. One route header (RUTA) at a time with
// its operations (OPERCION), components (COMPONEN), the alternative operations of the current
// operation (OPERALT) and free observations, on four pages. Other forms open it by class as
// "fPRODRUTA" and position its Table1 on (CodigoArticulo, CodigoRuta).
//
// A header is deleted with all its lines in one unit of work: when a deletion fails, the
// lines already deleted come back and the header stays.
//
// Files: PRODRUTA.cpp (creation, header keys and checks, posting, deletion, display, print),
// PRODRUTALineas.cpp (numbering, checks and completion of the lines, times, look-ups,
// deletion of lines, the general update of a component's route), PRODRUTACopia.cpp (copying,
// pasting and duplicating routes), PRODRUTAHerramientas.cpp (the popup menu's availability,
// the PERT marks, the supplier specification and the route search).
#include "genew/dialogos/FormularioMaestro.h"

#include "platform/rtl/Variant.h"

#include <QString>

class QTabWidget;
class QWidget;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TPopupMenu;
class TTablaCamposCalculados;
namespace Ui {
class TfPRODRUTA;
}

class TfPRODRUTA : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfPRODRUTA(QObject *Owner = nullptr);
    ~TfPRODRUTA() override;

    static QString TituloPrograma() { return QStringLiteral("Maestro de Rutas"); }

    // ---- Data sets
    TTablaCamposCalculados *Table2 = nullptr, *Table3 = nullptr, *Table4 = nullptr;
    TKRMDataSource *DataSource2 = nullptr, *DataSource3 = nullptr, *DataSource4 = nullptr;
    TKRMTable *Articulo = nullptr, *Proceso = nullptr, *Proveedor = nullptr, *Operario = nullptr;

    // ---- Controls
    TDBEdit *EditCodigoArticulo = nullptr, *EditDescripcionArticulo = nullptr, *EditCodigoRuta = nullptr,
            *EditSustituyeACodigoRuta = nullptr, *EditFechaAprobacion = nullptr, *EditDescripcion = nullptr;
    TDBComboBox *EditVersion = nullptr, *EditSituacion = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *PagOperaciones = nullptr, *PagComponentes = nullptr, *PagOpAlternativas = nullptr, *PagObservaciones = nullptr;
    TKRMDBGrid *DBGrid2 = nullptr, *DBGrid3 = nullptr;
    TSpeedButton *pbDocumentacionElectronica = nullptr, *pbDuplicar = nullptr, *pbImprimir = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *CopiarOperacionesyComponentes1 = nullptr, *PegarOperacionesyComponentes1 = nullptr,
              *PegarOperaciones1 = nullptr, *PegarComponentes1 = nullptr, *OperacionAnteriorIniciada = nullptr,
              *OperacionAnteriorFinalizada = nullptr, *ForzarFinalizacionOpSiguiente = nullptr,
              *GenerarEspecificacionProveedorOperacion = nullptr, *BuscarRutaEnOperaciones = nullptr,
              *BuscarRutaEnComponentes = nullptr;

    // ---- State
    QLineEdit *CampoClaveP1 = nullptr;
    QString CampoClaveP1Ant;
    Variant DatosAnteriores;
    QString RutaComponenteAnterior;
    bool EstaDuplicando = false;
    QString CodigoArticuloCopia, CodigoRutaCopia;
    // The focused grid as the popup commands see it; set when a grid takes the focus.
    TKRMDBGrid *GridActivo = nullptr;

    // ---- Header (PRODRUTA.cpp)
    // The check of the pending edits for one control, grid or table, or (null) everything.
    bool ValidacionDatosOK(QObject *Sender);
    void CampoClaveP1Exit(QObject *Sender);
    void CampoClaveRutaExit(QObject *Sender);
    Q_INVOKABLE void ValidacionWinControl(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void GrabarDatos(QObject *Sender);
    Q_INVOKABLE void Eliminar1Click(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbDocumentacionElectronicaClick(QObject *Sender);
    Q_INVOKABLE void CopiarRegistrosaOtrasEmpresas1Click(QObject *Sender);
    void ActivarBotonesEdicion(bool Editando);
    QString ClaveDocumentacionElectronica() const;
    void DBGridEnter(TKRMDBGrid *Grid);
    void PageControl1Change();
    // The colour the situation shows in: red for a discontinued route.
    QColor ColorSituacion() const;
    // The general search on a table through the kernel's search; Null when cancelled.
    static Variant Buscar(const QString &Tabla);

    // ---- Lines (PRODRUTALineas.cpp)
    bool ValidacionPickListOK(TKRMDBGrid *Grid, const QString &Campo);
    void DBGridColExit(QObject *Sender);
    void DBGridDblClick(QObject *Sender);
    void DBGridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void DBGridEditButtonClick(QObject *Sender);
    // Leaving an edited time column: the value typed, converted by the time unit of entry.
    void ConvertirTiempoTecleado(TKRMDBGrid *Grid);

    // ---- Copying (PRODRUTACopia.cpp)
    Q_INVOKABLE void CopiarOperacionesyComponentes1Click(QObject *Sender);
    Q_INVOKABLE void PegarOperacionesyComponentes1Click(QObject *Sender);
    Q_INVOKABLE void PegarOperaciones1Click(QObject *Sender);
    Q_INVOKABLE void PegarComponentes1Click(QObject *Sender);
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    // The offset the pasted operations took, for the components pasted with them.
    void PegarOperaciones(int *Desplazamiento = nullptr);
    void PegarComponentes(int DesplazamientoOperaciones = 0);
    void DuplicarRuta(QString NuevoCodigoRuta);
    void DuplicarOperAlt(const QString &CodigoArticulo, const QString &CodigoRuta, const QString &NuevoCodigoRuta,
                         const QString &NuevoCodigoArticulo);

    // ---- Tools (PRODRUTAHerramientas.cpp)
    void PopupMenu1Popup();
    Q_INVOKABLE void AsignarOperacionPERTClick(QObject *Sender);
    Q_INVOKABLE void GenerarEspecificacionProveedorOperacionClick(QObject *Sender);
    Q_INVOKABLE void BuscarRutaEnClick(QObject *Sender);

protected:
    void EliminarRegistroActual() override;

private:
    void CrearTablas();
    void CrearControles();
    void CrearColumnas();
    void CrearMenuEmergente();
    bool ParametroSI(const char *Campo, bool Almacen = false) const;
    void Table1NewRecord();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeDelete();
    void Table1CalcFields();
    void DataSource1StateChange();
    void DataSource1DataChange();
    void DataSourceStateChange(TKRMDataSource *Fuente);
    void TableBeforeInsert(TKRMTable *Tabla);
    bool ValidacionCabecera(QObject *Sender);

    // Lines
    void TableNewRecord(TKRMTable *Tabla);
    void TableBeforePost(TKRMTable *Tabla);
    void TableAfterPost(TKRMTable *Tabla);
    void Table2BeforeEdit();
    void Table3BeforeEdit();
    void Table2BeforeDelete();
    void Table2CalcFields();
    void Table3CalcFields();
    void Table4CalcFields();
    void CalcularOperacion(TKRMTable *Tabla);
    bool ValidacionLineas(QObject *Sender);
    bool ValidacionOperacion(QObject *Sender, TKRMTable *Tabla, TKRMDBGrid *Grid, bool Alternativa);
    bool ValidacionComponente(QObject *Sender);
    void ActualizacionGeneralRutaComponente();

    Ui::TfPRODRUTA *ui;
    TDataSetState m_estadoComponente = TDataSetState::dsInactive;
    QString m_valorAlEntrarColumna;
};
