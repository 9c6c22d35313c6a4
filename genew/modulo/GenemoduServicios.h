#pragma once
// What the kernel's standard handlers and form configuration ask of the general data module
// beyond the services the module already offers: the record buffer, duplication of a field's
// value, the records that depend on a record, the program-access log, the user's
// configuration, access rights, the standard texts, translated texts, search tables and the
// opening of programs. The module sets these members as it offers each service and clears them
// when it goes. The kernel reaches these services only through here; a kernel handler that
// needs a member still unset raises ENoDisponible naming the service, except where said below.
#include <QString>

#include <functional>

class QObject;
class QWidget;
class TDataSet;
class TField;
class TKRMTable;

struct TServiciosModuloDatos
{
    // CopiarRegistroAlBuffer (DataSet): the record buffer's text.
    std::function<QString(TDataSet *)> copiarRegistroAlBuffer;
    // PegarRegistroDelBuffer (DataSet, Opciones).
    std::function<void(TDataSet *, const QString &)> pegarRegistroDelBuffer;
    // DuplicarValorCampo (Tabla, Campo, PosicionRegistroDuplicacion).
    std::function<void(TKRMTable *, const QString &, const QString &)> duplicarValorCampo;
    // EliminarRegistrosAsociados (Tabla): false refuses the delete.
    std::function<bool(TKRMTable *)> eliminarRegistrosAsociados;
    // RegistrarAccesoAPrograma (Form, Accion). Unset, nothing is logged.
    std::function<void(QWidget *, const QString &)> registrarAccesoAPrograma;
    // LeerConfiguracionUsuario and GrabarConfiguracionUsuario (CodUsuario, Variable, …).
    std::function<QString(const QString &, const QString &, const QString &)> leerConfiguracionUsuario;
    std::function<void(const QString &, const QString &, const QString &)> grabarConfiguracionUsuario;
    // AccesoProgramaAutorizado (CodUsuario, TituloPrograma, Opciones).
    std::function<bool(const QString &, const QString &, const QString &)> accesoProgramaAutorizado;
    // GetTextoFromTEXTO (Codigo).
    std::function<QString(const QString &)> getTextoFromTEXTO;
    // EsCampoHora (Campo): a date-time field whose name holds "Hora".
    std::function<bool(const TField *)> esCampoHora;
    // InicializaCampoControl (Ctrl).
    std::function<void(QObject *)> inicializaCampoControl;
    // RedimensionarDBGrid (DBGrid).
    std::function<void(QObject *)> redimensionarDBGrid;
    // GetMsgIdioma (ClaveTexto, Valores: name=value lines, Idioma: empty for the interface
    // language): a text in a language. Unset, texts stay as they are.
    std::function<QString(const QString &ClaveTexto, const QString &Valores,
                          const QString &Idioma)> getMsgIdioma;
    // GetCamposIdioma (Campos, Idioma: empty for the current one): field names or item texts
    // in a language. Unset, texts stay untranslated.
    std::function<QString(const QString &Campos, const QString &Idioma)> getCamposIdioma;
    // GetTablaBusqueda (NombreControl): the search table associated with a control key, and
    // SetTablaBusqueda (NombreControl, NombreTabla) its storing. Unset, a double-click on a
    // plain edit box asks nothing.
    std::function<QString(const QString &NombreControl)> getTablaBusqueda;
    std::function<void(const QString &NombreControl, const QString &NombreTabla)> setTablaBusqueda;
    // TipoAccesoPrograma (CodUsuario, TituloPrograma, Opciones): "Total", "Solo Lectura" or
    // "Ninguno". Unset, no access type is applied to a form.
    std::function<QString(const QString &CodUsuario, const QString &TituloPrograma,
                          const QString &Opciones)> tipoAccesoPrograma;
    // LlamarPrograma (Clase, NombreForm, Opciones): opens, or brings forward, a program's
    // form; the result is the form shown (none when it could not be opened).
    std::function<QWidget *(const QString &Clase, const QString &NombreForm,
                            const QString &Opciones)> llamarPrograma;
};

// The one set of the module's services.
TServiciosModuloDatos &ServiciosModuloDatos();
