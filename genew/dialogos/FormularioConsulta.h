#pragma once
// TFormularioConsulta: what the consultation forms share (requests, offers, purchase orders and
// their lines). The user types ranges and picks options; the form builds one statement from
// them, runs it once on the company database and loads the rows into a client data set through
// its provider; sorting (options and title clicks), the state boxes, the user's filters and the
// totals then work on the loaded rows. From a row the user reaches the entry form of its document, prints the rows
// through the programmable listing or restores the grid's layout. Nothing is written.
//
// A consultation form lays out its controls in its own .ui file, hands the shared controls to
// this class (Controles) and describes itself (Definicion): its validations, ordering options,
// state boxes, totals, colours, entry form, listing and the statement.
//
// Files: FormularioConsulta.cpp (creation, running, validation, ordering, states and totals),
// FormularioConsultaSQL.cpp (fragments of the statements), FormularioConsultaAcciones.cpp
// (popup menu, access, listing, range edits, drawing).
#include "platform/db/DbTypes.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QCheckBox;
class QRadioButton;
class QRect;
class TClientDataSet;
class TColumn;
class TDataSet;
class TDataSetProvider;
class TDBEdit;
class TEdit;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;

class TFormularioConsulta : public TForm
{
    Q_OBJECT
public:
    // ---- What a consultation form declares about itself.
    enum class TValidacion { Fecha, Entero, FechaOpcional };
    struct TEditValidado
    {
        TEdit *Edit;
        QString Nombre; // the name in the warning
        TValidacion Tipo;
    };
    struct TOpcionOrden
    {
        QRadioButton *Boton;
        QString Indice, Campos;
    };
    struct TCajaEstado
    {
        QCheckBox *Caja;
        QString Estado;
    };
    struct TTotal
    {
        QString Campo;
        TPanel *Panel;
        int Plantilla; // 1 quantities, 3 amounts
    };
    struct TDefinicion
    {
        // The checks run in this order: the first date range (NombreFecha: its name in the
        // warnings, "Fecha Oferta"), the supplier range, the form's own Validaciones, the
        // second date range (NombreFecha2, optional dates); Fecha2Primero checks the second
        // date range before all others.
        QString NombreFecha, NombreFecha2;
        bool Fecha2Primero = false;
        // Validaciones lists every check of the form, in its order: the first date range and
        // the partner range are not added.
        bool ValidacionesPropias = false;
        // The code range (the supplier's, or the customer's) is named so in its warnings, and
        // CodigoPrimero checks it before the first date range.
        QString NombreCodigo = QStringLiteral("Proveedor");
        bool CodigoPrimero = false;
        // The first date range starts on this day and month of the current year.
        QString InicioAnio = QStringLiteral("1/1/");
        // The upper bound of the second date range at creation (empty: 31/12 of the current
        // year).
        QString HastaFecha2Inicial;
        QList<TEditValidado> Validaciones;
        QList<TOpcionOrden> Opciones;
        // The state boxes of the column CampoEstado, and the warning when none is ticked.
        QString CampoEstado;
        QList<TCajaEstado> Estados;
        // Empty: no box needs to be ticked (with none ticked no row is shown).
        QString AvisoEstados;
        // The state warning also follows a failed range check.
        bool AvisoEstadosTrasRangos = false;
        // Whether a loaded row is shown by the boxes ticked (unset: its CampoEstado is the state
        // of a ticked box).
        std::function<bool(TDataSet *)> FiltroEstados;
        // The text colour of a row (unset: ColoresEstado of its CampoEstado).
        std::function<QColor(TDataSet *)> ColorFila;
        // The states are part of the statement: a box runs the consultation again, and the
        // client data set accepts every loaded row.
        bool EstadosEnSentencia = false;
        // A box only runs the consultation again: its checks warn once, and a failed check
        // keeps the rows loaded.
        bool EstadosSoloEjecutan = false;
        QList<TTotal> Totales;
        // Fields that follow a title click's field (";NumeroOferta;Linea").
        QString CamposClave;
        // Numeric columns shown with "#,###.##".
        QStringList CamposFormato;
        // Text colour of the rows of a state.
        QHash<QString, QColor> ColoresEstado;
        // The grid's cells are finished by the kernel's standard drawing.
        bool DibujoEstandar = false;
        // Line forms: the calculated CodigoArticulo2 and the article range on the loaded rows.
        bool LineasConArticulo = false;
        // The client data set also holds the component of an "OF:" line to the article range
        // compared exactly (case-sensitive); an "OF:" line without component passes only when
        // the lower bound is empty.
        bool ComponentesExactos = false;
        // Analysis groups: the categories offered and the statement's columns of their tables.
        QString PerfilGruposAnalisis, ConexionGruposAnalisis;
        // More rows than this ask before loading (0: never).
        int LimiteRegistros = 0;
        // "&Cancelar Filtros" only acts when a filter is set.
        bool CancelarSoloConFiltro = false;
        // The menu has no "Cancelar Filtros".
        bool SinCancelarFiltros = false;
        // The entry form of the row's document.
        QString TituloIntroduccion, ClaseIntroduccion, FormaIntroduccion, CampoDocumento;
        // The document's date column, in the caption of its detail.
        QString CampoFecha = QStringLiteral("Fecha");
        // The panel of the number of rows the filters let through, shown whatever the totals
        // button ("#,##0").
        TPanel *PanelLineas = nullptr;
        // The programmable listing.
        QString NombreListado, TituloListado;
        // The statement, from the analysis groups' JOIN and WHERE texts.
        std::function<QString(const QString &Join, const QString &Where)> Sentencia;
        // Calculated fields of the query, per row (after CodigoArticulo2).
        std::function<void(TDataSet *)> CalcularCampos;
        // The totals may be shown for the rows loaded (false leaves the panels empty).
        std::function<bool()> TotalesMostrables;
        // The row counts in the totals (unset: every row does).
        std::function<bool(TDataSet *)> CuentaEnTotales;
    };
    // The controls every consultation has, laid out in the form's .ui.
    struct TControles
    {
        TKRMDBGrid *Grid;
        TSpeedButton *Totales, *Aplicar, *Imprimir, *Acceso, *Salir, *GruposAnalisis;
        TEdit *DesdeFecha, *HastaFecha;           // the first date range
        TEdit *DesdeProveedor, *HastaProveedor;   // the partner range (supplier or customer)
        TEdit *DesdeFecha2, *HastaFecha2;         // limit or validity date, both optional (nullptr: none)
        TEdit *DesdeReferencia, *HastaReferencia; // our reference (nullptr: none)
        TEdit *DesdeArticulo, *HastaArticulo;     // line forms only
    };

    // NombreQuery: the query's component name ("LSolicitud", "Oferta", "LOferta").
    TFormularioConsulta(QObject *Owner, const QString &NombreQuery);
    ~TFormularioConsulta() override;

    // ---- The controls every consultation's layout has under these names; the line
    // consultations also have the article range and the edits of the current line.
    TKRMDBGrid *DBGrid1 = nullptr;
    TSpeedButton *pbTotales = nullptr, *pbAplicar = nullptr, *pbImprimir = nullptr, *pbRangoGruposAnalisis = nullptr,
                 *pbSalir = nullptr;
    TEdit *EditDesdeProveedor = nullptr, *EditHastaProveedor = nullptr, *EditDesdeNuestraReferencia = nullptr,
          *EditHastaNuestraReferencia = nullptr, *EditDesdeArticulo = nullptr, *EditHastaArticulo = nullptr;
    QRadioButton *PorProveedor = nullptr, *PorNuestraReferencia = nullptr;
    TDBEdit *EditDescripcion = nullptr, *EditNombreProveedor = nullptr;

    // ---- Public fields.
    QString NombreIndice;                // client-data-set index in use
    QString CamposIndice;                // its fields joined by ";"
    QString ProximaOrdenacion;           // "Ascendente" or "Descendente"
    QString GruposAnalisisSeleccionados; // analysis-group ranges chosen

    // ---- Non-visual components.
    TKRMQuery *Query = nullptr;
    TDataSetProvider *DataSetProvider1 = nullptr;
    TClientDataSet *ClientDataSet1 = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistros1 = nullptr, *FiltrarRegistrosporValorIgualA = nullptr,
              *FiltrarRegistrosporValorDesde = nullptr, *FiltrarRegistrosporValorHasta = nullptr,
              *CancelarFiltros1 = nullptr, *RestaurarConfiguracionOriginalRejilla1 = nullptr;

    // ---- Commands (published).
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbTotalesClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbRangoGruposAnalisisClick(QObject *Sender);
    // Opens the entry form on the current row's document.
    Q_INVOKABLE void pbAccederAIntroduccionClick(QObject *Sender);
    // An ordering option was chosen (Sender: its radio button).
    Q_INVOKABLE void OrdenacionClick(QObject *Sender);
    // A state box was ticked or unticked.
    Q_INVOKABLE void EstadoClick(QObject *Sender);

    void EjecutarConsulta();
    bool ValidarDatosConsulta();
    void CalcularTotales();
    // Sorts on the column's field (a title click).
    void TituloClick(TColumn *Column);
    // Rows are loaded (the client data set is open).
    bool HayFilasCargadas() const;
    // The text colour of the current row, and whether its article cell is blue.
    QColor ColorFila() const;
    bool ArticuloResaltado() const;

protected:
    struct TColumnaConsulta
    {
        const char *Campo, *Titulo;
        int Ancho; // 0: the field's own width
    };
    struct TCampoConsulta
    {
        const char *Nombre;
        TFieldType Tipo;
        int Tamano = 0;
        bool Calculado = false;
    };
    // The grid's columns, in order.
    static void CrearColumnas(TKRMDBGrid *Grid, std::initializer_list<TColumnaConsulta> Columnas);
    // The controls every consultation has, from the form's layout.
    template <class Disposicion>
    void TomarControles(const Disposicion *ui)
    {
        DBGrid1 = ui->DBGrid1;
        pbTotales = ui->pbTotales;
        pbAplicar = ui->pbAplicar;
        pbImprimir = ui->pbImprimir;
        pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
        pbSalir = ui->pbSalir;
        EditDesdeProveedor = ui->EditDesdeProveedor;
        EditHastaProveedor = ui->EditHastaProveedor;
        PorProveedor = ui->PorProveedor;
        // Our reference: only the layouts that have its range.
        if constexpr (requires { ui->EditDesdeNuestraReferencia; }) {
            EditDesdeNuestraReferencia = ui->EditDesdeNuestraReferencia;
            EditHastaNuestraReferencia = ui->EditHastaNuestraReferencia;
            PorNuestraReferencia = ui->PorNuestraReferencia;
        }
    }
    // The line consultations' article range and edits of the current line, bound to their
    // columns.
    template <class Disposicion>
    void TomarControlesLineas(const Disposicion *ui)
    {
        EditDesdeArticulo = ui->EditDesdeArticulo;
        EditHastaArticulo = ui->EditHastaArticulo;
        EditDescripcion = ui->EditDescripcion;
        EditNombreProveedor = ui->EditNombreProveedor;
        EnlazarEdits({{EditDescripcion, "Descripcion"}, {EditNombreProveedor, "NombreProveedor"}});
    }
    // Set by the form's constructor, before Create(). The supplier range starts from "0" to
    // "999999999", our reference and the article range (line forms) up to the greatest text
    // ("z" over their sizes).
    void Preparar(const TControles &Controles, TDefinicion Definicion);
    // Persistent fields of the query: the result columns the form reads.
    TField *CampoQuery(const QString &Nombre, TFieldType Tipo, int Tamano = 0, bool Calculado = false);
    void CamposQuery(std::initializer_list<TCampoConsulta> Campos);
    // Data-aware edits that show a column of the current row.
    void EnlazarEdits(std::initializer_list<std::pair<TDBEdit *, const char *>> Edits);
    // The start of the line consultations' statement: the line's columns (table alias Alias)
    // and CodigoArticulo2, the component a manufacturing-order reference ("OF:order/sequence")
    // makes, else the article code itself.
    static QString SeleccionLineasConComponente(const QString &Alias = QStringLiteral("L"));
    // A double click on the lower edit: the first key value of the record chosen in the table.
    void BuscarEn(TEdit *Edit, const QString &Tabla);
    // Leaving the lower edit with a value copies it into the upper one ("0" does not, for
    // numbers).
    void CopiarAlSalir(TEdit *Desde, TEdit *Hasta, bool ExceptoCero);

    // ---- Statement fragments (FormularioConsultaSQL.cpp); the edits have passed the validation.
    static QString Entero(const TEdit *Edit);
    static QString Texto(const TEdit *Edit);
    static QString Fecha(const TEdit *Edit);
    // "<col> IS NULL ", "(<col> <= d OR <col> IS NULL) ", … for the optional date range.
    QString CondicionFecha2(const QString &Columna) const;
    // "(<col> LIKE 'OF:%' OR <article range>)".
    QString CondicionArticulo(const QString &Columna) const;
    // The quoted states of the ticked boxes joined by ",".
    QString EstadosMarcados() const;
    // The component made by the manufacturing-order operation of an "OF:" code; the code
    // itself when its order or sequence is not a number.
    QString ComponenteReferenciaOF(const QString &Codigo);
    // The abbreviation of the amounts of a row: the base currency's, else the currency's own
    // (empty when it does not exist), read once per run.
    QString AbreviaturaMoneda(bool EnMonedaBase, int CodigoMoneda);
    // The lines of the current row's document (column CampoDocumento, its date in "Fecha") in
    // the detail viewer, shown modally, under the caption Titulo + number + " de Fecha: " +
    // date; TablaLineas holds the lines by the same number.
    void VerDetalleDocumento(const QString &Titulo, const QString &TablaLineas);
    // The rows of Sentencia on the company database in the detail viewer, shown modally under
    // Titulo with these columns. A statement that cannot open is reported, with the server's
    // reason when ConMotivo.
    void MostrarDetalle(const QString &Titulo, std::initializer_list<TColumnaConsulta> Columnas, const QString &Sentencia,
                        bool ConMotivo);
    // The popup menu's own item of the form between two separators ("N1", "N2"), before the
    // restoring of the grid's layout.
    TMenuItem *AnadirItemDetalle(const char *Nombre, const QString &Titulo, std::function<void(QObject *)> Accion);
    // The amounts of a server's totals text (the name=value lines of the column CampoTotales, "."
    // as decimal point) into the fields of the same names, rounded to the base currency; a
    // missing line reads 0.
    static void ImportesDeTotales(TDataSet *DataSet, const QString &CampoTotales, std::initializer_list<const char *> Campos);
    // The loaded rows are all in one currency (column "CodigoMoneda"), or valued in the base
    // currency: amounts of different currencies are not added up.
    bool TotalesEnUnaMoneda(bool EnMonedaBase) const;

    // A field asked for row after row (calculated fields, filters, totals), looked up by name
    // once and kept while it is still the data set's field.
    struct TCampoRecordado
    {
        QPointer<TField> Campo;
        const TDataSet *DataSet = nullptr;
    };
    // The field Nombre of DataSet (null when it has none), kept in Recordado.
    static TField *CampoRecordado(TCampoRecordado &Recordado, TDataSet *DataSet, const QString &Nombre);
    // The same for a field that must exist: raises as FieldByName does when it does not.
    static TField *CampoRecordadoExistente(TCampoRecordado &Recordado, TDataSet *DataSet, const QString &Nombre);

    TControles c{};
    TDefinicion d;

private:
    void FormCreate();
    void FormClose(TCloseAction &Action);
    void CrearMenu();
    void AplicarOrdenacion(QRadioButton *Opcion, bool EjecutarSiVacio);
    void ReaplicarFiltro();
    bool FiltroEstados(TDataSet *DataSet) const;
    bool FiltroCliente(TDataSet *DataSet);
    bool FiltroComponenteExacto(TDataSet *DataSet);
    // The component of an "OF:" code's operation ("" when it has none), cached for one run;
    // nothing when the look-up cannot be made.
    std::optional<QString> BuscarComponenteOF(const QString &Codigo);
    bool FiltroArticulo(TDataSet *DataSet) const;
    void CalcularCamposQuery(TDataSet *DataSet);
    void DibujarCelda(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);

    QHash<QString, std::optional<QString>> m_componentes; // "OF:" code → component, for one run
    QHash<int, QString> m_abreviaturas;    // currency → abbreviation, for one run
    QString m_desdeArticulo, m_hastaArticulo; // the article bounds in upper case, for one run
    // The article code and its component, in the query and in the loaded rows.
    mutable TCampoRecordado m_articuloQuery, m_articulo2Query, m_articuloCliente, m_articulo2Filtro;
};
