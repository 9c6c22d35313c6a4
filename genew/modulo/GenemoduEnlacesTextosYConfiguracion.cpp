// The module's translated texts, standard texts, per-user configuration, search tables, grid
// fitting, time fields and control initialisation as the kernel reaches them: through the
// module's services, set while the module exists.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GenemoduServicios.h"
#include "platform/ui/DBGrid.h"

// Fills the table of services with lambdas that pass each call on to the module, and empties it
// again. Several of them capture this, so RetirarTextosYConfiguracion has to run before the module
// is destroyed, or a later call would reach a dead object. Those over static methods capture
// nothing. The two methods list the same entries, and one added to the first belongs in the second
// as well.
void TModuloDatos::EnlazarTextosYConfiguracion()
{
    TServiciosModuloDatos &servicios = ServiciosModuloDatos();
    servicios.getMsgIdioma = [](const QString &ClaveTexto, const QString &Valores, const QString &Idioma) {
        return TModuloDatos::GetMsgIdioma(ClaveTexto, Valores, Idioma);
    };
    servicios.getCamposIdioma = [](const QString &Campos, const QString &Idioma) {
        return TModuloDatos::GetCamposIdioma(Campos, Idioma);
    };
    servicios.getTablaBusqueda = [this](const QString &NombreControl) { return GetTablaBusqueda(NombreControl); };
    servicios.setTablaBusqueda = [this](const QString &NombreControl, const QString &NombreTabla) {
        SetTablaBusqueda(NombreControl, NombreTabla);
    };
    // The service takes the user code as text and the module takes it as a number: a code that is
    // not a number becomes user 0.
    servicios.leerConfiguracionUsuario = [this](const QString &CodUsuario, const QString &Variable, const QString &Defecto) {
        return LeerConfiguracionUsuario(CodUsuario.toInt(), Variable, Defecto);
    };
    servicios.grabarConfiguracionUsuario = [this](const QString &CodUsuario, const QString &Variable, const QString &Valor) {
        GrabarConfiguracionUsuario(CodUsuario.toInt(), Variable, Valor);
    };
    servicios.redimensionarDBGrid = [this](QObject *Rejilla) {
        // The service hands over a plain QObject; null, or an object that is not a TDBGrid, is
        // ignored.
        if (auto *grid = qobject_cast<TDBGrid *>(Rejilla)) RedimensionarDBGrid(grid);
    };
    servicios.esCampoHora = [](const TField *Campo) { return TModuloDatos::EsCampoHora(Campo); };
    servicios.inicializaCampoControl = [](QObject *Ctrl) { TModuloDatos::InicializaCampoControl(Ctrl); };
    servicios.getTextoFromTEXTO = [this](const QString &Codigo) { return GetTextoFromTEXTO(Codigo); };
}

void TModuloDatos::RetirarTextosYConfiguracion()
{
    TServiciosModuloDatos &servicios = ServiciosModuloDatos();
    servicios.getMsgIdioma = nullptr;
    servicios.getCamposIdioma = nullptr;
    servicios.getTablaBusqueda = nullptr;
    servicios.setTablaBusqueda = nullptr;
    servicios.leerConfiguracionUsuario = nullptr;
    servicios.grabarConfiguracionUsuario = nullptr;
    servicios.redimensionarDBGrid = nullptr;
    servicios.esCampoHora = nullptr;
    servicios.inicializaCampoControl = nullptr;
    servicios.getTextoFromTEXTO = nullptr;
}
