#pragma once
// What the general data module needs of the general dialogs above it: the field viewer that
// takes a record's values, the INI record editor, the CRM web page, the programmable listing
// and the chart viewer. The dialogs set these
// members in one place at start (InstalarDialogosGenerales); a module operation that needs a
// member still unset raises ENoDisponible naming the dialog.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TKRMTable;
class TStringGrid;
enum class TModalResult;

// The field viewer (TfGENEVLIS) as the module fills and reads it, alive as long as the object.
class TVisorCamposModulo
{
public:
    virtual ~TVisorCamposModulo() = default;
    // The two-column grid of names and values, row 0 the title row.
    virtual TStringGrid *StringGrid() = 0;
    // One line per field row: its search connection, or empty.
    virtual QStringList &ListaTablasConexion() = 0;
    virtual void SetCaption(const QString &Caption) = 0;
    virtual TModalResult ShowModal() = 0;
};

// The INI record editor (TfGENERINI) as EditarRegistroINI fills and reads it.
class TEditorRegistroINIModulo
{
public:
    virtual ~TEditorRegistroINIModulo() = default;
    // One row per line: name in column 0, value in column 1; the column titles are the
    // grid's header.
    virtual TStringGrid *StringGrid() = 0;
    // Lines row name "=" option for the rows that have one.
    virtual QStringList &OpcionesLineas() = 0;
    // A row's drop-down list of values, or its ellipsis button.
    virtual void SetListaValores(int Fila, const QStringList &Valores) = 0;
    virtual void SetEllipsis(int Fila) = 0;
    // The name column's width in pixels, for the widest name given.
    virtual int AnchoNombre(const QString &NombreMasAncho) = 0;
    virtual void SetAnchoNombre(int Ancho) = 0;
    virtual void SetCaption(const QString &Caption) = 0;
    virtual void SetDescripcion(const QString &Descripcion) = 0;
    virtual TModalResult ShowModal() = 0;
};

struct TDialogosModulo
{
    // The field viewer in one of its modes ("VisorAgregarDatos" …), not yet shown.
    std::function<std::unique_ptr<TVisorCamposModulo>(const QString &Modo)> crearVisorCampos;
    // The INI record editor, not yet shown, placed and sized by `Formato` (left, top, width and
    // height separated by ","; 0 not set) or, when that is empty, by the last editor's geometry.
    std::function<std::unique_ptr<TEditorRegistroINIModulo>(const QString &Formato)> crearEditorRegistroINI;
    // The CRM web page (TfGENEWCRM) on a page address and a recipient code, shown modally.
    std::function<void(const QString &UrlWeb, const QString &Filtro)> mostrarPaginaWebCRM;
    // The programmable listing (TfGENECPRO.ListadoProgramable) of a table with an alternative
    // configuration name, options and title, in the data-source mode given: "" the dialog's
    // mode as it stands, "TablaLogica" the table itself for this call (the mode restored
    // after it), "DataSet" the table itself with the mode fixed for this call.
    std::function<void(TKRMTable *Tabla, const QString &NombreTablaAlt, const QString &Opciones,
                       const QString &TituloListado, const QString &Modo)> listadoProgramable;
    // The chart viewer (TfGENEGRAF) of the chart parameters and series, shown modally.
    std::function<void(const QString &Parametros, const QString &Datos)> visualizarGrafico;
};

// The one set of the module's dialog entry points.
TDialogosModulo &DialogosModulo();
