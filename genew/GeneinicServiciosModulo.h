#pragma once
// What the kernel's standard handlers ask of the general data module beyond the services the
// module already offers: the record buffer, duplication of a field's value, the records that
// depend on a record, the program-access log, the user's configuration, access rights, the
// standard texts. The module sets these members as it offers each
// service; a handler that needs a member still unset raises ENoDisponible naming the service,
// except where said below.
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
    // EsCampoHora (Campo). Unset, a time field, or a date-time field whose name holds "HORA".
    std::function<bool(const TField *)> esCampoHora;
    // InicializaCampoControl (Ctrl).
    std::function<void(QObject *)> inicializaCampoControl;
    // RedimensionarDBGrid (DBGrid).
    std::function<void(QObject *)> redimensionarDBGrid;
};

// The one set of the module's services.
TServiciosModuloDatos &ServiciosModuloDatos();

namespace geneinic {
// The member, or ENoDisponible naming "TModuloDatos." + the service when it is unset.
template <class F>
const F &Servicio(const F &miembro, const char *servicio);
[[noreturn]] void ServicioNoDisponible(const char *servicio);

template <class F>
const F &Servicio(const F &miembro, const char *servicio)
{
    if (!miembro) ServicioNoDisponible(servicio);
    return miembro;
}

// EsCampoHora through the module, or its own rule while the module does not offer it.
bool EsCampoHora(const TField *campo);
} // namespace geneinic
