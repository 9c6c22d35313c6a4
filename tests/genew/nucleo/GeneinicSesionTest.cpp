// Login parameters for other programs of the suite and the idle termination.
#include "tests/genew/GeneinicPrueba.h"

#include <QDateTime>
#include <QTimer>

namespace {

// Drives the idle check without waiting: Tick moves the last activity into the past and calls the
// timer's handler directly. The result is read from the terminaciones counter and from whether the
// timer is still running.
class Sesion : public NucleoGeneinic
{
protected:
    void Tick(const QString &tiempo, qint64 segundosInactivo)
    {
        TiempoForzarTerminacionAplicacion = tiempo;
        MomentoUltimaActividad = QDateTime::currentDateTime().addSecs(-segundosInactivo);
        // Started before the handler is called, so that a stopped timer afterwards can only be the
        // handler's doing.
        nucleo->TimerAplicacion->start();
        nucleo->TimerAplicacionTimer();
    }
};

} // namespace

TEST_F(Sesion, LaInactividadTerminaLaAplicacionPasadoElLimite)
{
    struct Caso
    {
        QString tiempo;
        qint64 inactivo;
        bool termina;
        bool vigilando;
    };
    // The limit itself does not terminate: "30" is 1800 seconds, so 1800 idle seconds pass and
    // 1815 do not. Blanks around the number are ignored. "0" is a real limit, not a switch: 15
    // seconds end the application and 0 do not. The timer stops both after a termination and when
    // the text is not valid.
    const QList<Caso> casos = {
        {QStringLiteral("30"), 29 * 60, false, true},
        {QStringLiteral("30"), 30 * 60, false, true},
        {QStringLiteral("30"), 30 * 60 + 15, true, false},
        {QStringLiteral(" 1 "), 61, true, false},
        {QStringLiteral("0"), 15, true, false},
        {QStringLiteral("0"), 0, false, true},
        // Not a whole number of minutes: the idle termination is switched off.
        {QStringLiteral("media hora"), 24 * 3600, false, false},
        {QStringLiteral("1,5"), 24 * 3600, false, false},
        {QStringLiteral("-5"), 24 * 3600, false, false},
    };
    for (const Caso &c : casos) {
        terminaciones = 0;
        Tick(c.tiempo, c.inactivo);
        EXPECT_EQ(terminaciones, c.termina ? 1 : 0) << c.tiempo.toStdString() << " " << c.inactivo;
        EXPECT_EQ(nucleo->TimerAplicacion->isActive(), c.vigilando) << c.tiempo.toStdString() << " " << c.inactivo;
    }
}

TEST_F(Sesion, LosParametrosDeEntradaLlevanLaClaveCifrada)
{
    CodigoUsuarioActual = 5;
    LeerLineaComandos({QStringLiteral("programa"), QStringLiteral("U=5"), QStringLiteral("I=KRMVEX.INI"),
                       QStringLiteral("T=ES"), QStringLiteral("P=") + EncriptarTextoKRM(QStringLiteral("clave"), QString())});
    // The login has forgotten the password in clear: its scrambled form is what is passed on.
    ParametroClave.clear();
    const QString parametros = nucleo->GetParametrosEntrada();
    // The text begins with a blank, so it can follow a program name directly.
    EXPECT_TRUE(parametros.startsWith(QStringLiteral(" U=5 I=KRMVEX.INI T=ES P="))) << parametros.toStdString();
    EXPECT_FALSE(parametros.contains(QStringLiteral("clave")));
    // Takes all that follows the first " P=" and decrypts it, proving that the receiving program
    // can recover the password.
    EXPECT_EQ(DesencriptarTextoKRM(parametros.section(QStringLiteral(" P="), 1)), QStringLiteral("clave"));
}
