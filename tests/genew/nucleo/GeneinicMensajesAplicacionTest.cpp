// The application's message hook and the internal messaging program.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/nucleo/GeneinicMensajesAplicacion.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/Form.h"

#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class VentanaPrincipalMensajes : public TForm
{
    Q_OBJECT
public:
    int ayudas = 0;
    Q_INVOKABLE void AyudaDeClick(QObject *) { ++ayudas; }
};

class MensajesAplicacion : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        CarpetaPrograma = dir.path() + u'/';
        geneinic::IniciarProgramaDesacoplado() = [this](const QString &p, const QStringList &a) {
            lanzados << p + u'|' + a.join(u'|');
            return lanzamientoCorrecto;
        };
        principal = std::make_unique<VentanaPrincipalMensajes>();
        HooksGeneruti().formularioPrincipal = [this] { return principal.get(); };
    }
    void TearDown() override
    {
        geneinic::IniciarProgramaDesacoplado() = [](const QString &p, const QStringList &a) {
            return QProcess::startDetached(p, a);
        };
        HooksGeneruti().formularioPrincipal = nullptr;
        ServiciosModuloDatos() = TServiciosModuloDatos{};
        principal.reset();
        NucleoGeneinic::TearDown();
    }
    void CrearPrograma(const QString &nombre)
    {
        QFile f(CarpetaPrograma + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool Enviar(QObject *receptor, QEvent &evento)
    {
        bool tratado = false;
        nucleo->ApplicationOnMessage(receptor, &evento, tratado);
        return tratado;
    }

    QTemporaryDir dir;
    QStringList lanzados;
    bool lanzamientoCorrecto = true;
    std::unique_ptr<VentanaPrincipalMensajes> principal;
};

} // namespace

TEST_F(MensajesAplicacion, LaMensajeriaSeIniciaConElUsuarioYLaClaveCifrada)
{
    CrearPrograma(QStringLiteral("LUDROMA.EXE"));
    CodigoUsuarioActual = 12;
    // The login keeps the key only in its scrambled form.
    ClaveUsuarioActualEncriptada = EncriptarTextoKRM(QStringLiteral("secreta"), QString());
    nucleo->AccesoMensajeriaInterna(QStringLiteral("Modo=Inicio"));
    EXPECT_TRUE(lanzados.isEmpty()); // switched off

    MensajeriaInternaActivada = QStringLiteral("SI");
    nucleo->AccesoMensajeriaInterna(QStringLiteral("Modo=Inicio"));
    ASSERT_EQ(lanzados.size(), 1);
    const QStringList partes = lanzados.first().split(u'|');
    ASSERT_EQ(partes.size(), 4);
    EXPECT_EQ(partes.at(0), CarpetaPrograma + QStringLiteral("LUDROMA.EXE"));
    EXPECT_EQ(partes.at(1), QStringLiteral("12"));
    // The password never travels in clear on a command line.
    EXPECT_NE(partes.at(2), QStringLiteral("secreta"));
    EXPECT_EQ(DesencriptarTextoKRM(partes.at(2)), QStringLiteral("secreta"));
    EXPECT_EQ(partes.at(3), QStringLiteral("Modo=Inicio"));
    EXPECT_TRUE(dialogos.isEmpty());

    // A user without a password; no parameters.
    lanzados.clear();
    ClaveUsuarioActualEncriptada.clear();
    nucleo->AccesoMensajeriaInterna(QString());
    EXPECT_EQ(lanzados, QStringList{CarpetaPrograma + QStringLiteral("LUDROMA.EXE|12|Indefinida")});
}

TEST_F(MensajesAplicacion, SinElProgramaDeMensajeriaUnMensajeClaro)
{
    MensajeriaInternaActivada = QStringLiteral("SI");
    nucleo->AccesoMensajeriaInterna(QString());
    EXPECT_TRUE(lanzados.isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No se encuentra el programa de mensajería interna ")
                                    + CarpetaPrograma + QStringLiteral("LUDROMA.EXE")});

    dialogos.clear();
    CrearPrograma(QStringLiteral("LUDROMA"));
    lanzamientoCorrecto = false;
    nucleo->AccesoMensajeriaInterna(QString());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No ha sido posible iniciar el programa de mensajería interna ")
                                    + CarpetaPrograma + QStringLiteral("LUDROMA")});
}

TEST_F(MensajesAplicacion, F1EnModoLateralAbreLaAyuda)
{
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_FALSE(Enviar(principal.get(), f1));
    EXPECT_EQ(principal->ayudas, 0);

    ModalidadInterfazOperativa = QStringLiteral("Lateral");
    EXPECT_TRUE(Enviar(principal.get(), f1));
    EXPECT_EQ(principal->ayudas, 1);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    EXPECT_FALSE(Enviar(principal.get(), f2));
}

TEST_F(MensajesAplicacion, AltF11EsLaBusquedaDeMenuEnCualquierModo)
{
    QKeyEvent altF11(QEvent::KeyPress, Qt::Key_F11, Qt::AltModifier);
    EXPECT_TRUE(Enviar(principal.get(), altF11));
    QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    EXPECT_FALSE(Enviar(principal.get(), f11));
}

TEST_F(MensajesAplicacion, LiberarUnFormularioQuedaEnElRegistroDeAccesos)
{
    QStringList registro;
    ServiciosModuloDatos().registrarAccesoAPrograma = [&registro](QWidget *f, const QString &accion) {
        registro << f->objectName() + u':' + accion;
    };
    nucleo->ActivarMensajesAplicacion();
    nucleo->ActivarMensajesAplicacion(); // installed once
    auto *form = new TForm();
    form->setObjectName(QStringLiteral("fOPROOFER"));
    QPointer<TForm> vigia(form);
    // The release as the event loop delivers it.
    QEvent liberacion(QEvent::DeferredDelete);
    QCoreApplication::sendEvent(form, &liberacion);
    EXPECT_TRUE(vigia.isNull());
    EXPECT_EQ(registro, QStringList{QStringLiteral("fOPROOFER:Free")});
}

#include "GeneinicMensajesAplicacionTest.moc"
