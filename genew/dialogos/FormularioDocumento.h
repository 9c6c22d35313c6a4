#pragma once
// TFormularioDocumento: the base of the header-and-lines document forms (requests, offers,
// orders …). A document is one header of Table1, shown one at a time in data-aware controls,
// and its lines of Table2 (linked to the header by the document's number) in the grid DBGrid1.
//
// The base holds what every such form does the same way:
// - the navigator (first, previous, next, last, refresh, accept, cancel, add, delete, exit) and
//   the "&Ficha" menu with its commands (search, filter, multiple deletion, copy to other
//   companies, programmable listing of the header or of the lines, electronic documentation),
//   the grid's pop-up menu that restores its original layout, and the browse and edit sets of
//   commands that follow the two data sources' states;
// - the key edit, typed only while a new header is inserted, and the number of a new header:
//   the highest plus one, or, with documents numbered by series, the next of the series typed
//   in the key edit (FormularioDocumentoCabecera.cpp);
// - the zoom of the grid, which hides the form's foot and reads both tables again when it is
//   switched off;
// - the lines: a new line's number (the highest plus one, or a copy of the current line with
//   "&Agregar con Duplicación"), Insert in the grid to insert a line before the current one,
//   Ctrl+Delete to delete the current one after a question (FormularioDocumentoLineas.cpp);
// - the deletion of a whole document: its lines one by one through their own rules and then
//   its header, in one unit of work, this form's own or the one its caller opened
//   (FormularioDocumentoEliminacion.cpp).
//
// A document form derives from it and, in its constructor: creates the data sets with
// CrearTablasDocumento, builds or binds its controls (the navigator's buttons, PanelControl and
// DBGrid1 are found by those names) and sets CampoClave, LabelNumero, and BotonZoom and
// PanelZoom when it has a zoom, then calls PrepararDocumento, sets OnCreate and calls Create.
// What it must provide:
// - CampoNumero (the header's number field, also the lines' link) and TituloNumero (the key
//   label's normal caption);
// - NumeracionPorSeries, when its documents may be numbered by series, NuevoNumeroSerie (the
//   next number of a series) and ValoresSerie (what a series gives the new document);
// - EliminarDocumento, the deletion itself once the user has confirmed it;
// and where it differs: ValidarClave (more checks of a typed number), InsertarLinea and
// MoverReferenciasLinea (the records that point at lines moved by an insertion), EliminarLinea,
// ListadoProgramable1Click, DataSourceStateChange.
#include "platform/db/DbTypes.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDBEdit;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;

class TFormularioDocumento : public TForm
{
    Q_OBJECT
public:
    explicit TFormularioDocumento(QObject *Owner, TFormStyle Estilo = TFormStyle::fsMDIChild);
    ~TFormularioDocumento() override;

    // ---- Data sets: the headers and their lines.
    TKRMTable *Table1 = nullptr, *Table2 = nullptr;
    TKRMDataSource *DataSource1 = nullptr, *DataSource2 = nullptr;

    // ---- Controls: set by the form, or found by these names.
    TPanel *PanelControl = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TSpeedButton *pbConforme = nullptr, *pbCancelar = nullptr, *pbPrimero = nullptr, *pbAnterior = nullptr,
                 *pbSiguiente = nullptr, *pbUltimo = nullptr, *pbRefrescar = nullptr, *pbEliminar = nullptr,
                 *pbAgregar = nullptr, *pbSalir = nullptr, *pbDocumentacionElectronica = nullptr;
    // The key edit and its label ("Serie" while a series is typed).
    TDBEdit *CampoClave = nullptr;
    TLabel *LabelNumero = nullptr;
    // The zoom's check button and what it hides; none when the form has no zoom.
    TSpeedButton *BotonZoom = nullptr;
    QWidget *PanelZoom = nullptr;

    // ---- The menus, made by PrepararDocumento.
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *Ficha1 = nullptr, *IralPaneldeControl1 = nullptr, *Agregar = nullptr, *Eliminar1 = nullptr,
              *EliminacionMultiple1 = nullptr, *Buscar = nullptr, *FiltrarRegistros1 = nullptr,
              *CopiarRegistrosaOtrasEmpresas1 = nullptr, *CancelarEdicion1 = nullptr, *ListadoProgramable1 = nullptr,
              *DocumentacionElectronica1 = nullptr, *Cerrar1 = nullptr, *RestaurarConfiguracionOriginalRejilla1 = nullptr;
    TPopupMenu *PopupMenuRejilla = nullptr;

    // ---- Working state.
    int IndiceBusqueda = 0;
    // The key of the record a new header or line copies with "&Agregar con Duplicación".
    QString PosicionRegistroDuplicacion;
    // The tracked line fields changed since the last line post or cancel.
    QStringList CamposModificados;
    // The number was typed again while the header is edited.
    bool elDatoHaCambiado = false;

    // ---- Commands (published: the kernel calls some of them by name).
    Q_INVOKABLE void AgregarClick(QObject *Sender);
    Q_INVOKABLE void Eliminar1Click(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbPrimeroClick(QObject *Sender);
    Q_INVOKABLE void pbAnteriorClick(QObject *Sender);
    Q_INVOKABLE void pbSiguienteClick(QObject *Sender);
    Q_INVOKABLE void pbUltimoClick(QObject *Sender);
    Q_INVOKABLE void pbRefrescarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbDocumentacionElectronicaClick(QObject *Sender);
    Q_INVOKABLE void DocumentacionElectronica1Click(QObject *Sender);
    Q_INVOKABLE void IralPaneldeControl1Click(QObject *Sender);
    Q_INVOKABLE void Buscar1Click(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistros1Click(QObject *Sender);
    Q_INVOKABLE void EliminacionMultiple1Click(QObject *Sender);
    Q_INVOKABLE void CopiarRegistrosaOtrasEmpresas1Click(QObject *Sender);
    // Asks whether the listing is of the lines, else it is of the headers.
    Q_INVOKABLE virtual void ListadoProgramable1Click(QObject *Sender);
    Q_INVOKABLE void RestaurarConfiguracionOriginalRejilla1Click(QObject *Sender);
    // The accept button: the form posts its header and its line.
    Q_INVOKABLE virtual void pbConformeClick(QObject *Sender) = 0;

    // Switches the buttons and items between editing (true) and browsing (false).
    void ActivarModoEdicion(bool Edicion);
    bool EnEdicionAlguna() const;
    // Leaving the key edit: with series, the series typed gives the number; else the number is
    // checked (range, the form's own checks, not taken).
    void CampoClaveExit(QObject *Sender);
    // The zoom switched: the foot hidden, or shown again with both tables read again.
    void CambiarZoom();
    // Ctrl+Delete deletes the current line after a question; Insert inserts a line before it.
    virtual void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

protected:
    // ---- Hooks of the document form.
    virtual QString CampoNumero() const = 0;
    virtual QString TituloNumero() const = 0;
    virtual bool NumeracionPorSeries() const { return false; }
    // The header's number is a whole number, proposed on adding; false for a key typed as text
    // (no proposal, no range, looked up as typed).
    virtual bool ClaveNumerica() const { return true; }
    // The warning of a typed number out of range.
    virtual QString TextoRangoClave() const { return QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !"); }
    // The next number of the series, -1 when there is none.
    virtual int NuevoNumeroSerie(int Serie);
    // What the series' row of SERIE ("Codigo|FormaPago|ModalidadIVA") gives the new header.
    virtual void ValoresSerie(const QString &FilaSerie);
    // Forgets what a series gave another header (on adding, and for a number without series).
    virtual void OlvidarValoresSerie() {}
    // The form's own checks of a typed number; false keeps the focus where the form put it.
    virtual bool ValidarClave(TField *Numero);
    // Deletes the current document once the user has confirmed it.
    virtual void EliminarDocumento() = 0;
    // Inserts an empty line before the current one: that line and the later ones move one up
    // in one unit of work with what points at them (MoverReferenciasLinea), and the new line
    // is appended with the freed number.
    virtual void InsertarLinea();
    // Moves what points at the lines from Linea on of document Numero one up; false when it
    // could not (the insertion is undone).
    virtual bool MoverReferenciasLinea(int Numero, int Linea);
    // Deletes the current line after a question.
    virtual void EliminarLinea();
    // The edit sets and the key edit after a change of either data source's state.
    virtual void DataSourceStateChange();
    // Before a line is inserted: the current line is the one a duplication copies.
    virtual void Table2BeforeInsert();
    // The form's own last question before a multiple deletion; none when empty.
    virtual QString ConfirmacionEliminacionMultiple() const { return QString(); }

    // ---- For the form's constructor.
    // A named table of the database table TablaBD (the given one or a new one), and a named
    // data source of a table.
    TKRMTable *CrearTabla(const char *Nombre, const char *TablaBD, TKRMTable *Tabla = nullptr);
    TKRMDataSource *CrearFuente(const char *Nombre, TKRMTable *Tabla);
    // Table1, DataSource1, Table2 (its lines, linked by CampoNumero) and DataSource2.
    void CrearTablasDocumento(const char *Cabeceras, const char *Lineas, TKRMTable *Tabla1 = nullptr,
                              TKRMTable *Tabla2 = nullptr);
    // The menus, the navigator's clicks, the form's keys and closing, the data sources' states.
    void PrepararDocumento();

    // ---- For the form's handlers.
    // The date of a document about to be duplicated, asked with the proposal given: false when
    // the answer is empty or its first word is not a date (after the warning on "Fecha").
    static bool PreguntarFechaDocumentoNuevo(const QString &Pregunta, const QString &Propuesta, TDateTime &Fecha);
    // The key edit editable (only while a new header is inserted) with the background given.
    void MostrarClaveEditable(const QColor &FondoEditable);
    // The common part of a new line: the header's number, a copy of the line marked for
    // duplication, then the highest line number of the document plus one.
    void NumerarLineaNueva();
    // Entering the lines grid: a header being inserted or edited is saved first by Grabar (the
    // form's save of its header, with its checks, as the accept command saves it) and stays the
    // current one, in browse, so that its lines are entered under it; the grid keeps the focus.
    // False when the header is still being inserted or edited: its checks refused it and said
    // why, and the focus leaves the grid for the control before it, unless a check put it on
    // the field to correct.
    bool CabeceraGrabadaParaLineas(const std::function<void()> &Grabar);
    // The table's rows deleted one by one through their own rules (an edit is given up first),
    // without repainting the grid; an error is raised on.
    void EliminarFilas(TKRMTable *Tabla);
    // The unit of work of a deletion: false when the open one has already failed or none can be
    // opened. Propia tells whether it is this deletion's own.
    bool IniciarUnidadEliminacion(bool &Propia);
    // A failed deletion: this deletion's own unit of work is undone, the caller's is marked as
    // failed; the lines are read again.
    void DeshacerUnidadEliminacion(bool Propia);
    // This deletion's own unit of work ends with the header's delete: confirmed when it is
    // deleted, undone otherwise; the lines are read again.
    void CerrarUnidadConEliminacion(bool Propia);

private:
    void EnlazarControlesComunes();
    void CrearMenu();
    void FormClose(TCloseAction &Action);

    // The header is being saved on entering the lines grid.
    bool m_grabandoParaLineas = false;
};
