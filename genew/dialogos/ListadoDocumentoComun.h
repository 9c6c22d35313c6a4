#pragma once
// What the listing forms of one document each (an offer, an order confirmation) do alike: the
// list of print formats offered, the close refused while a run is on, the listing at once
// at the end of creation when the kernel's ImprimirDirectamente asks for it, and the print
// options a run gives the engine.
#include "platform/ui/Form.h"

#include "platform/rtl/Variant.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QCheckBox;
class QLineEdit;
class QObject;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TStatusBar;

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
void EjecutarListado(TForm *Form, bool &Listando, TStatusBar *Barra, const std::function<bool()> &Validar,
                     const std::function<void()> &Listado);

} // namespace listado_documento
