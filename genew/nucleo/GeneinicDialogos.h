#pragma once
// The kernel's one interface towards the general dialogs (message, progress, calculator, list,
// option, text, web and viewer forms). The kernel reaches the general dialogs only through this
// interface and never includes their headers; the dialogs reach the kernel by direct call.
// The dialogs set every member in one place at start (InstalarDialogosGenerales); a kernel
// operation that needs a member still unset raises ENoDisponible naming the dialog, so that a
// missing dialog is never taken for one the user answered.
#include "platform/rtl/Variant.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class TfGENEINIC;
class TStringGrid;
enum class TModalResult;

// The field viewer (TfGENEVLIS) as the kernel fills and reads it, alive as long as the object.
class TVisorCamposNucleo
{
public:
    virtual ~TVisorCamposNucleo() = default;
    // The two-column grid of names and values.
    virtual TStringGrid *StringGrid() = 0;
    // The memo fields as "name" + "ÿ" + value lines, the linked tables, the viewer's options.
    virtual QString &ListaCamposMemo() = 0;
    virtual QStringList &ListaTablasConexion() = 0;
    virtual QString &Opciones() = 0;
    virtual void SetCaption(const QString &Caption) = 0;
    virtual TModalResult ShowModal() = 0;
};

struct TDialogosNucleo
{
    // Mensaje: hands a message (kind, text, answer, default value) to the message form's shared
    // values and shows the form (TfGENEMENS, created on first use); gives back the form's result,
    // mrNone when the form is already on screen, and the answer as the form leaves it.
    std::function<TModalResult(const QString &Tipo, const QString &Texto, QString &Respuesta,
                               const QString &ValorDefecto)>
        mostrarMensaje;
    // The information picture of the message form when the form exists; a null picture when
    // it does not.
    std::function<QPixmap()> imagenInformacionMensaje;
    // MensajeProgreso: opens a new progress window (TfGENEPROG) with a title and a text.
    std::function<void(const QString &Titulo, const QString &Mensaje)> abrirProgreso;
    // MensajeProgreso: closes the open progress window; false when none is open.
    std::function<bool()> cerrarProgreso;
    // MensajeProgreso: shows a new text in the open progress window, when one is open.
    std::function<void(const QString &Mensaje)> actualizarProgreso;
    // Calculadora: the calculator (TfGENECALC, created on first use) started on a value; gives
    // back its result.
    std::function<double(double ValorPorDefecto)> calculadora;
    // MantenimientoLista and SeleccionDesdeHasta: the list dialog (TfGENEMLIS) over a
    // temporary table built from the parameter block and the data; gives back the kernel
    // method's answer.
    std::function<QString(TfGENEINIC &, const QString &Parametros, const QString &Datos)> mantenimientoLista;
    std::function<QString(TfGENEINIC &, const QString &Parametros, const QString &Datos)> seleccionDesdeHasta;
    // The option pickers and editors, each owned by the kernel form, placed and sized by the
    // parameter block's "Formato" (remembered for the next call) and titled by its "Titulo".
    // SeleccionOpciones: the option picker (TfGENESELE) over the lines of data; gives back the
    // chosen lines, or "Cancelar" where the options ask for it.
    std::function<QString(TfGENEINIC &, const QString &Parametros, const QString &Datos)> seleccionOpciones;
    // EditarTexto: the text editor (TfGENETEXT); gives back the text accepted, or the text
    // given when cancelled.
    std::function<QString(TfGENEINIC &, const QString &Parametros, const QString &Texto)> editarTexto;
    // IntercambiarListas: the list exchanger (TfGENEXLIS); on acceptance both lists are given
    // back through their arguments. Answers an empty text.
    std::function<QString(TfGENEINIC &, const QString &Parametros, QString &ListaA, QString &ListaB)>
        intercambiarListas;
    // BuscarYSeleccionarOpcion: the search-and-pick dialog (TfGENEBOPC) over the lines of a
    // list; gives back the line picked, or an empty text.
    std::function<QString(TfGENEINIC &, const QString &Parametros, const QString &Lista)> buscarYSeleccionarOpcion;
    // ShowWebBrowser: the web window (TfGENEWEBB) on an address, modal.
    std::function<void(const QString &URL, const QString &Opciones)> mostrarNavegador;
    // VisualizarResponsabilidadDocumental: the responsibility form (TfGENERESP) for a table and
    // the key of its record ("|" between the key's values), shown when it has something to
    // show.
    std::function<void(const QString &NombreTabla, const QString &ClaveTabla)> mostrarResponsabilidadDocumental;
    // The field viewer (TfGENEVLIS) in one of its modes ("VisorCampos", "VisorCamposUsuario",
    // "VisorAgregarDatos"), not yet shown.
    std::function<std::unique_ptr<TVisorCamposNucleo>(const QString &Modo)> crearVisorCampos;
    // The record searches (TfGENEBUSG or TfGENEBUSQ) behind the kernel's BuscarRegistro and
    // BuscarRegistroConFiltro: the chosen record's key values, Null when cancelled; and the
    // company choice of CambioEmpresa: the chosen company's code, empty when cancelled.
    std::function<Variant(const QString &Tabla, int Indice, const QString &Opciones)> buscarRegistro;
    std::function<Variant(const QString &Tabla, int Indice, const QString &Filtro, const QString &Opciones)>
        buscarRegistroConFiltro;
    // The same search restricted by a condition and starting at a value.
    std::function<Variant(const QString &Tabla, int Indice, const QString &Filtro, const QString &Dato,
                          const QString &Opciones)>
        buscarRegistroConFiltroYDato;
    std::function<QString()> buscarEmpresa;
    // VerDetalleListaErrores: the detail viewer (TfGENEDETA) on a text, its title and its
    // option lines ("Interprete=HTML", "Formato=width,height").
    std::function<void(const QString &Texto, const QString &Titulo, const QString &Opciones)> visualizarDetalle;
    // DiagnosticoInstalacionOK: the diagnosis host (TfGENEDIAG) created for one topic
    // ("Configuracion", "RegistroDLL" or "MotorBaseDatos"), run and freed; true when there was
    // nothing to report.
    std::function<bool(const QString &Opciones)> diagnosticoInstalacion;
    // AlternarDictado: starts dictation into the control or, while one runs, ends it (F7).
    std::function<void(QWidget *Control)> alternarDictado;
};

// The one set of the kernel's dialog entry points.
TDialogosNucleo &DialogosNucleo();

namespace geneinic {
// The entry point, or ENoDisponible naming the dialog when it is unset.
template <class F>
const F &Dialogo(const F &miembro, const char *dialogo);
[[noreturn]] void DialogoNoDisponible(const char *dialogo);

template <class F>
const F &Dialogo(const F &miembro, const char *dialogo)
{
    if (!miembro) DialogoNoDisponible(dialogo);
    return miembro;
}
} // namespace geneinic
