#include "genew/rutinas/GenerutiHooks.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

namespace {

struct AlmacenLocal
{
    QString grado;
    QString mensajes;
};

AlmacenLocal &Almacen()
{
    static AlmacenLocal almacen;
    return almacen;
}

} // namespace

GenerutiHooks &HooksGeneruti()
{
    static GenerutiHooks hooks;
    return hooks;
}

namespace generuti {

QString GradoSilencioProceso()
{
    const auto &h = HooksGeneruti();
    return h.gradoSilencioProceso ? h.gradoSilencioProceso() : Almacen().grado;
}

QString MensajeProceso()
{
    const auto &h = HooksGeneruti();
    return h.mensajeProceso ? h.mensajeProceso() : Almacen().mensajes;
}

void AsignarMensajeProceso(const QString &texto)
{
    const auto &h = HooksGeneruti();
    if (h.asignarMensajeProceso)
        h.asignarMensajeProceso(texto);
    else
        Almacen().mensajes = texto;
}

void AsignarGradoSilencioProcesoLocal(const QString &grado)
{
    Almacen().grado = grado;
}

QString ValorKernel(const QString &nombre)
{
    const auto &h = HooksGeneruti();
    if (h.valorKernel)
        return h.valorKernel(nombre);
    if (nombre == QLatin1String("MotorBaseDatos"))
        return QStringLiteral("Microsoft SQL Server");
    return {};
}

int ValorKernelEntero(const QString &nombre)
{
    bool ok = false;
    const int valor = ValorKernel(nombre).trimmed().toInt(&ok);
    return ok ? valor : 0;
}

QWidget *FormularioPrincipal()
{
    const auto &h = HooksGeneruti();
    return h.formularioPrincipal ? h.formularioPrincipal() : nullptr;
}

} // namespace generuti

void generuti::MostrarMensajeSimple(const QString &texto)
{
    const auto &h = HooksGeneruti();
    if (h.mensajeSimple) {
        h.mensajeSimple(texto);
        return;
    }
    if (qobject_cast<QApplication *>(QCoreApplication::instance())
        && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                                 texto);
        return;
    }
    qWarning().noquote() << texto;
}
