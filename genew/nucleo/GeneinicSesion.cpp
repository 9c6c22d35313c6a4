// The login parameters handed on to other programs of the suite (the password only in its
// scrambled form) and the idle termination.
#include "genew/nucleo/Geneinic.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

QString TfGENEINIC::GetParametrosEntrada()
{
    return QStringLiteral(" U=") + QString::number(CodigoUsuarioActual) + QStringLiteral(" I=") + ParametroINI
        + QStringLiteral(" T=") + ParametroIdioma + QStringLiteral(" P=") + ParametroClaveEncriptada;
}

void TfGENEINIC::TimerAplicacionTimer()
{
    // A time that is not a whole number of minutes switches the idle termination off rather
    // than ending the program at the first tick.
    bool ok = false;
    const int minutos = TiempoForzarTerminacionAplicacion.trimmed().toInt(&ok);
    if (!ok || minutos < 0) {
        TimerAplicacion->stop();
        return;
    }
    const qint64 limite = qint64(minutos) * 60;
    if (!MomentoUltimaActividad.isValid()
        || MomentoUltimaActividad.secsTo(QDateTime::currentDateTime()) <= limite)
        return;
    TimerAplicacion->stop();
    if (SolicitarTerminacion)
        SolicitarTerminacion();
    else if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
