#pragma once
// TFormularioMaestro: the form template of the master-record maintenance windows. A master
// edits the rows of one table, one at a time in data-aware controls (record layout, the key in
// an edit) or as lines of an editable grid (grid layout, the key in the first columns), with
// the same navigator, "&Ficha" menu, key handling and messages.
//
// A master derives from it, builds its own controls in its constructor (a record master binds
// its key edit to the key field) and ends by calling IniciarMaestro, which runs the template's
// creation steps. Its particular defaults and checks go in the virtual hooks.
//
// Multiple deletion deletes the rows the table shows; "&Documentación Electrónica..." opens the
// documents of the current record (its key values joined by "|"). Commands whose services are
// not part of the program yet (copying to other companies, the programmable listing) raise
// ENoDisponible.
#include "platform/db/DbTypes.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class TColumn;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TMainMenu;
class TMenuItem;
class TPanel;
class TSpeedButton;

class TFormularioMaestro : public TForm
{
    Q_OBJECT
public:
    enum class TDisposicion { Ficha, Rejilla };

    TFormularioMaestro(QObject *Owner, TDisposicion Disposicion, TFormStyle Estilo = TFormStyle::fsMDIChild);
    ~TFormularioMaestro() override;

    TDisposicion Disposicion() const { return m_disposicion; }

    TKRMTable *Table1 = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    // The key edit (record layout) or the grid (grid layout), set by the master.
    QLineEdit *CampoClave = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    // Grid layout: how many first columns hold the key.
    int ColumnasClave = 1;

    TPanel *PanelControl = nullptr;
    TPanel *PanelNavegador = nullptr;
    TSpeedButton *pbConforme = nullptr, *pbCancelar = nullptr, *pbPrimero = nullptr, *pbAnterior = nullptr,
                 *pbSiguiente = nullptr, *pbUltimo = nullptr, *pbRefrescar = nullptr, *pbEliminar = nullptr,
                 *pbAgregar = nullptr, *pbSalir = nullptr;
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *Ficha1 = nullptr, *IralPaneldeControl1 = nullptr, *Agregar = nullptr, *Eliminar1 = nullptr,
              *EliminacionMultiple1 = nullptr, *Buscar = nullptr, *FiltrarRegistros1 = nullptr,
              *CopiarRegistrosaOtrasEmpresas1 = nullptr, *CancelarEdicion1 = nullptr, *ListadoProgramable1 = nullptr,
              *DocumentacionElectronica1 = nullptr, *Cerrar1 = nullptr;

    int IndiceBusqueda = 0;
    QString PosicionRegistroDuplicacion;
    TDataSetState EstadoAnterior = TDataSetState::dsInactive;
    bool ClaveModificadaEnEdicion = false;
    // A new row takes the highest code plus 1 (FPAGO, MONEDA, TRANSPRT); else the key is typed.
    bool CodigoPorContador = false;
    // The look-up-and-restart check of a typed key: the pending row is cancelled, the key looked
    // up (a warning when it exists) and a new row started that keeps the typed key.
    bool ClaveBuscadaYReiniciada = false;
    // The same check for an existing row whose key was changed while editing, in a master whose
    // new rows have the plain existence check (the edit is cancelled and the key looked up).
    bool ClaveEditadaBuscadaYReiniciada = false;
    // Record layout: outside inserting the key edit is disabled rather than read-only.
    bool ClaveDeshabilitadaSinAlta = false;
    // Grid layout: the fields whose pick list the check of a column covers (empty: every column
    // with a pick list), and whether a value outside the list is refused with a warning or
    // silently.
    QStringList CamposValidados;
    bool AvisoValorIncorrecto = true;
    // Upper bound of an integer key; its message follows it.
    qint64 LimiteClaveEntera = 999999999;
    // The warning of a failed post of an existing row.
    QString TextoErrorModificacion = QStringLiteral("¡El registro no ha sido modificado!");
    // The warning of the accept command when the new row could not be posted.
    QString TextoErrorAlta = QStringLiteral("¡ Este registro ya existe !");
    // Grid layout: the table is read again after every post.
    bool RefrescarTrasGrabar = false;
    // An SQL condition that restricts the rows the record search offers; empty: all of them.
    QString FiltroBusqueda;

    // Published handlers, shared by buttons and menu items.
    Q_INVOKABLE void AgregarClick(QObject *Sender);
    Q_INVOKABLE void Eliminar1Click(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbPrimeroClick(QObject *Sender);
    Q_INVOKABLE void pbAnteriorClick(QObject *Sender);
    Q_INVOKABLE void pbSiguienteClick(QObject *Sender);
    Q_INVOKABLE void pbUltimoClick(QObject *Sender);
    Q_INVOKABLE void pbRefrescarClick(QObject *Sender);
    Q_INVOKABLE void Salir1Click(QObject *Sender);
    Q_INVOKABLE void Cerrar1Click(QObject *Sender);
    Q_INVOKABLE void IralPaneldeControl1Click(QObject *Sender);
    Q_INVOKABLE void Buscar1Click(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistros1Click(QObject *Sender);
    Q_INVOKABLE void EliminacionMultiple1Click(QObject *Sender);
    Q_INVOKABLE void CopiarRegistrosaOtrasEmpresas1Click(QObject *Sender);
    Q_INVOKABLE void ListadoProgramable1Click(QObject *Sender);
    Q_INVOKABLE void DocumentacionElectronica1Click(QObject *Sender);
    // The save a user asks for: GrabarRegistro, then, after a new record, the next new one
    // (SiguienteFila).
    Q_INVOKABLE void GrabarDatos(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);

    // Posts the record being inserted or edited; a failure cancels it with its warning, a
    // silent abort keeps it pending. The posted record stays the current one, in browse: a
    // master saves it so when a grid of its lines is entered, and the lines are typed under it.
    void GrabarRegistro();
    // Switches the buttons and items between editing (true) and browsing (false).
    void ActivarModoEdicion(bool Edicion);
    // Leaving the key edit (record layout) and leaving a grid column (grid layout).
    void CampoClaveExit(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    // The pick-list check of the grid: outside edit and insert, with an empty first column or
    // with the cancel button focused it accepts. `Todas` checks every column with a pick list
    // (before a post); otherwise only the selected one.
    bool ValidarDatos(bool Todas = false);
    bool ValidarValorColumna(TColumn *Columna, bool Todas);
    // Grid layout: Ctrl+Delete outside editing asks and deletes the line; the key is consumed,
    // so the grid's own deletion never runs.
    void DBGrid1KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    // The key of the current record as the electronic documents name it: its key values
    // joined by "|".
    QString ClaveDocumentacion() const;

protected:
    // Range check of the key text by the key field's type; warns when it fails.
    virtual bool ClaveEnRango(const QString &Texto);
    // The template's creation steps, run by the master at the end of its constructor.
    void IniciarMaestro(const QString &Titulo, const QString &NombreTabla);
    // Gives the window its initial client size, never below what its controls ask for; an MDI
    // child's window takes it with its frame and title bar. A height of 0 keeps the window at
    // the height of its controls, fixed (a record layout down to its navigator).
    void DimensionarVentana(int Ancho, int Alto = 0);
    // Every data-aware edit, memo and combo box of the form becomes read-only.
    void ControlesSoloLectura();
    // The master's defaults of a new row that the "&Agregar con Duplicación" copy replaces.
    virtual void ValoresIniciales() {}
    // The master's defaults of a new row, after the copy and the counter.
    virtual void ValoresPorDefecto() {}
    // The position (key values joined by ";") the existence check of a typed key looks for; a
    // master whose rows are restricted by the leading key fields puts them before the key.
    virtual QString PosicionClaveTecleada(const QString &Clave) const { return Clave; }
    // Called when the accept command's post of the pending row failed, before its warning: a
    // master that took something for the save (a lock) lets it go here.
    virtual void GrabacionFallida() {}
    // Deletes the current row once the user has confirmed; a master whose deletion removes
    // other rows too runs them and the row's own deletion here in one unit of work.
    virtual void EliminarRegistroActual();
    // Starts the next new row after a post (record: insert, focus the key; grid: append); a
    // master whose rows are not typed one after another leaves it out for some posts.
    virtual void SiguienteFila();

private:
    void CrearNavegador();
    void CrearMenu();
    void DataSource1StateChange();
    void Table1NewRecord();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1AfterPost();
    void DBGrid1KeyPress(QChar &Key);
    // The key field (of the key's last column in the grid layout).
    TField *CampoClaveCampo() const;
    // The text of the key as typed.
    QString TextoClave() const;
    // Grid layout: true when the selected column is one of the key's.
    bool ColumnaClaveSeleccionada() const;
    // The look-up-and-restart check; true when the key exists.
    bool BuscarYReiniciar(const QString &Clave);

    TDisposicion m_disposicion;
};
