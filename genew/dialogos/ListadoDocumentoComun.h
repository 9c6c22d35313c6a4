#pragma once
// What the listing forms of one document each (an offer, an order confirmation) do alike: the
// list of print formats offered, the close refused while a run is on, the listing at once
// at the end of creation when the kernel's ImprimirDirectamente asks for it, the print
// options a run gives the engine, and the run itself on a print engine of its own.
#include "platform/ui/Form.h"

#include "platform/rtl/Variant.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QLineEdit;
class QObject;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TStatusBar;
class TfGENELIMP;

namespace listado_documento {

// The query of the formats offered (named "Impreso") and its data source (named NombreFuente),
// both owned by Owner, made the list of Edit: key Codigo, shown Descripcion.
TKRMQuery *CrearFormatosImpreso(QObject *Owner, TDBLookupComboBox *Edit, const QString &NombreFuente,
                                TKRMDataSource *&Fuente);

// Opens Impreso on the IMPRESO rows Filtro selects, by Codigo; when that fails or finds none,
// on the rows FiltroPorDefecto selects, by Descripcion. Then Edit takes Preseleccionado or,
// without it, the first format found; a failure leaves no format chosen.
void CargarFormatosImpreso(TKRMQuery *Impreso, TDBLookupComboBox *Edit, const QString &Filtro,
                           const QString &FiltroPorDefecto, const QString &Preseleccionado);

// An edit of the selection and the name its checks give it.
struct TCampoSeleccion
{
    const QLineEdit *Edit;
    const char *Nombre;  // UTF-8
};

// The checks of a selection, warning as they go: a missing format is told and the other checks
// still run; then the integer edits and the date edits, the first failing one ending them with
// false. True when all pass.
bool ValidarSeleccion(const TDBLookupComboBox *Formato, std::initializer_list<TCampoSeleccion> Enteros,
                      std::initializer_list<TCampoSeleccion> Fechas);

// The close of a listing form: refused while Listando; otherwise it ends the direct printing
// and frees the form.
void CerrarListado(bool Listando, TCloseAction &Action);

// The end of creation: when printing directly, lists at once without preview and closes.
void ListarDirectamenteAlCrear(TForm *Form, QCheckBox *VisualizacionPrevia, const std::function<void()> &Listar);

// The kernel's standard key handling, for a form's OnKeyDown.
void TeclaAbajoEstandar(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

// The print options of a run: the preview, the format, and no print dialogs when printing
// directly.
void FijarOpcionesImpresion(bool Previsualizar, const QString &CodigoImpreso);

// Writes the value into a column of a row of the engine's tables; a value the column does not
// take (too long, of another kind) leaves it as it was.
void EscribirColumna(TDataSet *Tabla, const QString &Columna, const Variant &Valor);
// The same for a text, left out when empty (the column stays null).
void EscribirTexto(TDataSet *Tabla, const QString &Columna, const QString &Valor);

// Whether a print format is chosen; when not, tells so and gives false.
bool FormatoImpresoDefinido(const TDBLookupComboBox *Formato);

// Shows Texto in the status bar at once; a failure to show it is ignored.
void MensajeEstado(TStatusBar *Barra, const QString &Texto);

// A run of a listing form's Listar button: none while one is on (Listando) or when Validar
// refuses; the status bar says "Creando informe..." during the run; a failure is handled by the
// kernel and leaves the print dialogs on.
// Whatever ends the run (an error too), the status bar is cleared, Listando is false again and
// the print dialogs are on.
void EjecutarListado(TForm *Form, bool &Listando, TStatusBar *Barra, const std::function<bool()> &Validar,
                     const std::function<void()> &Listado);

// What a listing form gives its run on a print engine: its checks, the engine's options and its
// own steps, the tables' definition texts and the rows.
struct TListado
{
    TListado() = default;
    // The options most forms give: the preview box, the format chosen (its code as text) and
    // the unconditional printer.
    TListado(const QCheckBox *VisualizacionPrevia, const TDBLookupComboBox *Formato, const QString &Impresora);

    // The form's checks before the run (they warn themselves); false: no run.
    std::function<bool()> Validar;
    // Under the hourglass, before the engine is made: false ends the run (the step told why).
    std::function<bool()> HayDatos;

    // The engine's options: the preview; the format (left as it was when not given); the print
    // dialogs left out (by default when the kernel prints directly); the watermark (left as it
    // was when not given); the unconditional printer ("PDF:" + path …); the engine's buttons
    // disabled for the run.
    bool Previsualizar = false;
    std::optional<QString> CodigoImpreso;
    std::optional<bool> SinDialogos;
    std::optional<QString> MarcaAgua;
    QString Impresora;
    QStringList BotonesApagados;

    // The definition texts of the engine's document table (Temporal) and of its lines
    // (LTemporal, none when empty), the lines' order and the columns linking them to their
    // document row (none when empty).
    QString ScriptTemporal;
    QString ScriptLTemporal;
    QString IndiceLineas;
    QString MaestroLineas;
    // The lines' table, ordered by Indice and linked to their document row by Maestro.
    void Lineas(const QString &Script, const QString &Indice, const QString &Maestro);

    // The rows.
    std::function<void(TfGENELIMP &Motor)> Rellenar;
    // Asked once the rows are written: false when there is nothing to print (the rows told why,
    // or the user stopped them).
    std::function<bool()> Imprimir;
    // After the engine is freed, still inside the run.
    std::function<void()> AlTerminar;
    // Points at the engine while it lives, when the form's steps reach it through a member.
    TfGENELIMP **Motor = nullptr;
};

// The run of a listing form's Listar button, as EjecutarListado: under the hourglass, the
// options set, the engine made, its tables created from their definitions (a table not created
// ends the run, a missing kernel is its not-available error), the rows written and the
// document printed. The engine lives until the error handling is over.
void Listar(TForm *Form, TStatusBar *Barra, bool &Listando, const TListado &Listado);

} // namespace listado_documento
