// The services of the data module that this build does not offer yet. Each one raises
// ENoDisponible naming itself, so that no caller takes a missing service for a done one.
#include "genew/Geneinic.h"
#include "genew/Genemodu.h"

namespace {

[[noreturn]] void NoDisponible(const char *operacion)
{
    throw ENoDisponible(QString::fromLatin1(operacion));
}

} // namespace

bool TModuloDatos::AccesoAutorizado(int &)
{
    NoDisponible("AccesoAutorizado");
}

bool TModuloDatos::AccesoEmpresaAutorizado(int, int)
{
    NoDisponible("AccesoEmpresaAutorizado");
}

bool TModuloDatos::AccesoProgramaAutorizado(int, const QString &, const QString &)
{
    NoDisponible("AccesoProgramaAutorizado");
}

QString TModuloDatos::TipoAccesoPrograma(int, const QString &, const QString &)
{
    NoDisponible("TipoAccesoPrograma");
}

bool TModuloDatos::EsUsuarioAdministrador(int, const QString &)
{
    NoDisponible("EsUsuarioAdministrador");
}

bool TModuloDatos::EsUsuarioConfigurador(int, const QString &)
{
    NoDisponible("EsUsuarioConfigurador");
}

bool TModuloDatos::EsCampoNoVisibleUsuarioActual(const QString &)
{
    NoDisponible("EsCampoNoVisibleUsuarioActual");
}

void TModuloDatos::RegistrarAccesoAPrograma(QWidget *, const QString &)
{
    NoDisponible("RegistrarAccesoAPrograma");
}

QWidget *TModuloDatos::LlamarPrograma(const QString &, const QString &, const QString &)
{
    NoDisponible("LlamarPrograma");
}

QString TModuloDatos::ExtraerCaptiondeArbol(QObject *)
{
    NoDisponible("ExtraerCaptiondeArbol");
}

QString TModuloDatos::LeerConfiguracionUsuario(int, const QString &, const QString &)
{
    NoDisponible("LeerConfiguracionUsuario");
}

void TModuloDatos::GrabarConfiguracionUsuario(int, const QString &, const QString &)
{
    NoDisponible("GrabarConfiguracionUsuario");
}

QString TModuloDatos::GetFormatosPersonalizados(int, const QString &, const QString &)
{
    NoDisponible("GetFormatosPersonalizados");
}

void TModuloDatos::RefrescarTabla(TDataSet *, const QString &)
{
    NoDisponible("RefrescarTabla");
}
