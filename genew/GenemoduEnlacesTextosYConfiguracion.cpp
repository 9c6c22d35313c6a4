// The module's translated texts, per-user configuration, search tables and grid fitting as the
// kernel reaches them: through the kernel form's hooks and the module's services, set while
// the module exists.
#include "genew/Genemodu.h"

#include "genew/Geneinic.h"
#include "genew/GeneinicServiciosModulo.h"
#include "platform/ui/DBGrid.h"

void TModuloDatos::EnlazarTextosYConfiguracion()
{
    if (fGENEINIC) {
        fGENEINIC->GetMsgIdioma = [](const QString &ClaveTexto, const QString &Valores, const QString &Idioma) {
            return TModuloDatos::GetMsgIdioma(ClaveTexto, Valores, Idioma);
        };
        fGENEINIC->GetCamposIdioma = [](const QString &Campos, const QString &Idioma) {
            return TModuloDatos::GetCamposIdioma(Campos, Idioma);
        };
        fGENEINIC->GetTablaBusqueda = [this](const QString &NombreControl) { return GetTablaBusqueda(NombreControl); };
        fGENEINIC->SetTablaBusqueda = [this](const QString &NombreControl, const QString &NombreTabla) {
            SetTablaBusqueda(NombreControl, NombreTabla);
        };
    }
    TServiciosModuloDatos &servicios = ServiciosModuloDatos();
    servicios.leerConfiguracionUsuario = [this](const QString &CodUsuario, const QString &Variable, const QString &Defecto) {
        return LeerConfiguracionUsuario(CodUsuario.toInt(), Variable, Defecto);
    };
    servicios.grabarConfiguracionUsuario = [this](const QString &CodUsuario, const QString &Variable, const QString &Valor) {
        GrabarConfiguracionUsuario(CodUsuario.toInt(), Variable, Valor);
    };
    servicios.redimensionarDBGrid = [this](QObject *Rejilla) {
        if (auto *grid = qobject_cast<TDBGrid *>(Rejilla)) RedimensionarDBGrid(grid);
    };
}

void TModuloDatos::RetirarTextosYConfiguracion()
{
    if (fGENEINIC) {
        fGENEINIC->GetMsgIdioma = nullptr;
        fGENEINIC->GetCamposIdioma = nullptr;
        fGENEINIC->GetTablaBusqueda = nullptr;
        fGENEINIC->SetTablaBusqueda = nullptr;
    }
    TServiciosModuloDatos &servicios = ServiciosModuloDatos();
    servicios.leerConfiguracionUsuario = nullptr;
    servicios.grabarConfiguracionUsuario = nullptr;
    servicios.redimensionarDBGrid = nullptr;
}
