// Messages: kinds, marked texts, silent mode, message list, plain box, progress window.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/dialogos/Geneprog.h"
#include "genew/rutinas/GenerutiMensajes.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QString MensajeMostrado(TfGENEINIC &n, const QString &texto)
{
    QString respuesta;
    n.Mensaje(QStringLiteral("I"), texto, respuesta, QStringLiteral("NO"));
    return MensajeTexto;
}

TfGENEPROG *Progreso()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TfGENEPROG *>(w)) return p;
    return nullptr;
}

} // namespace

using MensajesNucleo = NucleoGeneinic;

TEST_F(MensajesNucleo, TextosMarcadosParaTraducir)
{
    struct Caso { const char *texto; const char *mostrado; };
    const Caso casos[] = {
        {"TRADUCIR: Index is out of date", "El índice no está actualizado."},
        {"TRADUCIR: At beginning of table", "Al principio de la tabla."},
        {"TRADUCIR: Field 'Nombre' not found", "El campo 'Nombre' no está definido."},
        {"TRADUCIR: Field 'Precio' is not of the expected type", "El campo 'Precio' no es del tipo adecuado."},
        {"TRADUCIR: Some internal limit xyz", "¡Se ha producido un error de límite interno!. Cierre alguna aplicación e inténtelo de nuevo."},
        {"Index is out of date", "Index is out of date"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MensajeMostrado(*nucleo, QString::fromUtf8(c.texto)), QString::fromUtf8(c.mostrado)) << c.texto;
    EXPECT_EQ(dialogos.size(), int(std::size(casos)));
}

TEST_F(MensajesNucleo, ErrorMostradoPideTerminar)
{
    QString r;
    nucleo->Mensaje(QStringLiteral("E"), QStringLiteral("fallo"), r, QStringLiteral("NO"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("E|fallo")});
    EXPECT_EQ(terminaciones, 1);
    nucleo->Mensaje(QStringLiteral("A"), QStringLiteral("aviso"), r, QStringLiteral("NO"));
    EXPECT_EQ(terminaciones, 1);
}

TEST_F(MensajesNucleo, ListaDeMensajesRecogeIAEPeroPreguntaC)
{
    nucleo->InicializarListaMensajes(QStringLiteral("ON"));
    QString r = QStringLiteral("igual");
    nucleo->Mensaje(QStringLiteral("E"), QStringLiteral("uno"), r, QStringLiteral("NO"));
    nucleo->Mensaje(QStringLiteral("A"), QStringLiteral("dos"), r, QStringLiteral("NO"));
    EXPECT_EQ(ListaMensajes, QStringLiteral("uno\r\ndos\r\n"));
    EXPECT_EQ(r, QStringLiteral("igual"));
    EXPECT_EQ(terminaciones, 0);
    EXPECT_TRUE(dialogos.isEmpty());
    nucleo->Mensaje(QStringLiteral("C"), QStringLiteral("¿Seguro?"), r, QStringLiteral("SI"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Seguro?")});
    nucleo->InicializarListaMensajes(QStringLiteral("OFF"));
    EXPECT_FALSE(ListaMensajesActiva);
    EXPECT_EQ(ListaMensajes, QString());
}

TEST_F(MensajesNucleo, ConfirmacionConDefectoYCierre)
{
    bool siEnfocado = false;
    responder = [&](TfGENEMENS &f) {
        siEnfocado = f.pbSI->isDefault() && !f.pbNO->isDefault() && f.pbSI->isVisibleTo(&f)
            && !f.pbAceptar->isVisibleTo(&f);
        return int(TfGENEMENS::mrCancel); // the window closed
    };
    QString r = QStringLiteral("SI");
    nucleo->Mensaje(QStringLiteral("C"), QStringLiteral("¿Borrar?"), r, QStringLiteral("SI"));
    EXPECT_TRUE(siEnfocado);
    EXPECT_EQ(r, QStringLiteral("NO"));
    EXPECT_EQ(fGENEMENS->windowTitle(), QStringLiteral("Confirmar"));

    responder = [](TfGENEMENS &f) {
        EXPECT_TRUE(f.pbNO->isDefault());
        f.pbSI->click();
        return f.result();
    };
    nucleo->Mensaje(QStringLiteral("C"), QStringLiteral("¿Borrar?"), r, QStringLiteral("NO"));
    EXPECT_EQ(r, QStringLiteral("SI"));
}

TEST_F(MensajesNucleo, PreguntaDeClaveEnmascaradaYCancelada)
{
    responder = [](TfGENEMENS &f) {
        EXPECT_EQ(f.EditRespuesta->text(), QString());
        EXPECT_EQ(f.EditRespuesta->echoMode(), QLineEdit::Password);
        return int(TfGENEMENS::mrCancel);
    };
    QString r = QStringLiteral("Password");
    nucleo->Mensaje(QStringLiteral("P"), QStringLiteral("Clave:"), r, QStringLiteral("NO"));
    EXPECT_EQ(r, QString());

    responder = [](TfGENEMENS &f) {
        EXPECT_EQ(f.EditRespuesta->text(), QStringLiteral("propuesta"));
        EXPECT_EQ(f.EditRespuesta->echoMode(), QLineEdit::Normal);
        f.EditRespuesta->setText(QStringLiteral("tecleada"));
        f.pbAceptar->click();
        return f.result();
    };
    r = QStringLiteral("propuesta");
    nucleo->Mensaje(QStringLiteral("P"), QStringLiteral("Dato:"), r, QStringLiteral("NO"));
    EXPECT_EQ(r, QStringLiteral("tecleada"));
    EXPECT_EQ(fGENEMENS->windowTitle(), QStringLiteral("Pregunta"));
}

TEST_F(MensajesNucleo, PreguntaConMarcasDeSeleccion)
{
    struct Caso { const char *inicial; const char *mostrado; const char *seleccionado; };
    const Caso casos[] = {
        {"abc:SelStart:def:SelEnd:ghi", "abcdefghi", "def"},
        {":SelStart:todo:SelEnd:", "todo", "todo"},
        {"uno:SelStart:dos", "unodos", ""},
        {"sin marcas", "sin marcas", ""},
    };
    for (const Caso &c : casos) {
        QString mostrado, seleccionado;
        responder = [&](TfGENEMENS &f) {
            mostrado = f.EditRespuesta->text();
            seleccionado = f.EditRespuesta->selectedText();
            f.pbAceptar->click();
            return f.result();
        };
        QString r = QString::fromLatin1(c.inicial);
        nucleo->Mensaje(QStringLiteral("P"), QStringLiteral("Nombre:"), r, QStringLiteral("NO"));
        EXPECT_EQ(mostrado, QString::fromLatin1(c.mostrado)) << c.inicial;
        EXPECT_EQ(seleccionado, QString::fromLatin1(c.seleccionado)) << c.inicial;
        EXPECT_EQ(r, QString::fromLatin1(c.mostrado)) << c.inicial;
    }
}

TEST_F(MensajesNucleo, ClaveTecleadaEsLaRespuesta)
{
    responder = [](TfGENEMENS &f) {
        f.EditRespuesta->setText(QStringLiteral("s3cr3t"));
        f.pbAceptar->click();
        return f.result();
    };
    QString r = QStringLiteral("Password");
    nucleo->Mensaje(QStringLiteral("P"), QStringLiteral("Clave:"), r, QStringLiteral("NO"));
    EXPECT_EQ(r, QStringLiteral("s3cr3t"));
}

TEST_F(MensajesNucleo, ImagenBotonesYPanelDeRespuestaPorTipo)
{
    struct Caso { const char *tipo; const char *titulo; QLabel *TfGENEMENS::*imagen; bool si, aceptar, no, respuesta; };
    const Caso casos[] = {
        {"I", "Información", &TfGENEMENS::ImagenInformacion, false, true, false, false},
        {"A", "Advertencia", &TfGENEMENS::ImagenExclamacion, false, true, false, false},
        {"E", "Error", &TfGENEMENS::ImagenError, false, true, false, false},
        {"C", "Confirmar", &TfGENEMENS::ImagenInterrogacion, true, false, true, false},
        {"P", "Pregunta", &TfGENEMENS::ImagenInterrogacion, false, true, false, true},
        {"X", "Pregunta", nullptr, false, false, false, false}, // caption of the message before
    };
    for (const Caso &c : casos) {
        responder = [&](TfGENEMENS &f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo)) << c.tipo;
            EXPECT_EQ(f.ImagenVisible(), c.imagen ? f.*c.imagen : nullptr) << c.tipo;
            if (c.imagen) {
                EXPECT_EQ((f.*c.imagen)->geometry(), QRect(10, 22, 48, 48)) << c.tipo;
            }
            EXPECT_EQ(!f.pbSI->isHidden(), c.si) << c.tipo;
            EXPECT_EQ(!f.pbAceptar->isHidden(), c.aceptar) << c.tipo;
            EXPECT_EQ(!f.pbNO->isHidden(), c.no) << c.tipo;
            EXPECT_EQ(!f.PanelRespuesta->isHidden(), c.respuesta) << c.tipo;
            EXPECT_EQ(f.TextoMensaje->text(), QStringLiteral("texto")) << c.tipo;
            return int(TfGENEMENS::mrCancel);
        };
        QString r;
        nucleo->Mensaje(QString::fromLatin1(c.tipo), QStringLiteral("texto"), r, QStringLiteral("NO"));
    }
}

TEST_F(MensajesNucleo, LaMismaCajaEnPantallaMuestraSoloLoDeCadaTipoEnSecuencia)
{
    // One box through kinds in turn, the first shown before it ever laid out another kind: on
    // screen it shows the controls of the current kind only, laid out with its default button.
    struct Caso { const char *tipo; const char *defecto; QLabel *TfGENEMENS::*imagen; QPushButton *TfGENEMENS::*pordefecto; bool si, aceptar, respuesta; };
    const Caso casos[] = {
        {"C", "SI", &TfGENEMENS::ImagenInterrogacion, &TfGENEMENS::pbSI, true, false, false},
        {"P", "NO", &TfGENEMENS::ImagenInterrogacion, &TfGENEMENS::pbAceptar, false, true, true},
        {"P", "NO", &TfGENEMENS::ImagenInterrogacion, &TfGENEMENS::pbAceptar, false, true, true},
        {"I", "NO", &TfGENEMENS::ImagenInformacion, &TfGENEMENS::pbAceptar, false, true, false},
        {"C", "NO", &TfGENEMENS::ImagenInterrogacion, &TfGENEMENS::pbNO, true, false, false},
        {"E", "NO", &TfGENEMENS::ImagenError, &TfGENEMENS::pbAceptar, false, true, false},
        {"X", "NO", nullptr, nullptr, false, false, false},
        {"A", "NO", &TfGENEMENS::ImagenExclamacion, &TfGENEMENS::pbAceptar, false, true, false},
    };
    int vez = 0;
    for (const Caso &c : casos) {
        responder = [&](TfGENEMENS &f) {
            const QString donde = QString::number(vez) + QString::fromLatin1(c.tipo);
            for (QPushButton *TfGENEMENS::*boton : {&TfGENEMENS::pbSI, &TfGENEMENS::pbAceptar, &TfGENEMENS::pbNO})
                EXPECT_EQ((f.*boton)->isDefault(), boton == c.pordefecto) << qPrintable(donde);
            f.show();
            for (QLabel *TfGENEMENS::*imagen : {&TfGENEMENS::ImagenInformacion, &TfGENEMENS::ImagenExclamacion,
                                               &TfGENEMENS::ImagenInterrogacion, &TfGENEMENS::ImagenError})
                EXPECT_EQ((f.*imagen)->isVisible(), imagen == c.imagen) << qPrintable(donde);
            EXPECT_EQ(f.pbSI->isVisible(), c.si) << qPrintable(donde);
            EXPECT_EQ(f.pbNO->isVisible(), c.si) << qPrintable(donde);
            EXPECT_EQ(f.pbAceptar->isVisible(), c.aceptar) << qPrintable(donde);
            EXPECT_EQ(f.PanelRespuesta->isVisible(), c.respuesta) << qPrintable(donde);
            f.hide();
            return int(TfGENEMENS::mrOk);
        };
        QString r;
        nucleo->Mensaje(QString::fromLatin1(c.tipo), QStringLiteral("texto"), r, QString::fromLatin1(c.defecto));
        ++vez;
    }
}

TEST_F(MensajesNucleo, ElBotonSeEnsanchaCuandoSuTituloCambiaEntreDosMensajes)
{
    // The same box shows again with an unchanged look: the caption its translation left on the
    // button still fits it.
    const QString largo = QStringLiteral("&Aceptar y continuar con la facturación de los documentos");
    QString r;
    for (int vez = 0; vez < 2; ++vez) {
        responder = [&](TfGENEMENS &) { return int(TfGENEMENS::mrOk); };
        nucleo->Mensaje(QStringLiteral("I"), QStringLiteral("primero"), r, QStringLiteral("NO"));
    }
    const int anchoCorto = fGENEMENS->pbAceptar->width();
    responder = [&](TfGENEMENS &f) {
        f.pbAceptar->setText(largo);
        return int(TfGENEMENS::mrOk);
    };
    nucleo->Mensaje(QStringLiteral("I"), QStringLiteral("segundo"), r, QStringLiteral("NO"));
    int ancho = 0;
    int necesario = 0;
    responder = [&](TfGENEMENS &f) {
        ancho = f.pbAceptar->width();
        necesario = f.pbAceptar->sizeHint().width();
        return int(TfGENEMENS::mrOk);
    };
    nucleo->Mensaje(QStringLiteral("I"), QStringLiteral("tercero"), r, QStringLiteral("NO"));
    EXPECT_EQ(fGENEMENS->pbAceptar->text(), largo);
    EXPECT_GT(necesario, anchoCorto);
    EXPECT_GE(ancho, necesario);
}

TEST_F(MensajesNucleo, EscapeEsNoEnLaConfirmacionYNadaEnLosDemas)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    int resultadoInformacion = -1;
    responder = [&](TfGENEMENS &f) {
        QCoreApplication::sendEvent(f.pbAceptar, &escape);
        resultadoInformacion = f.result();
        return int(TfGENEMENS::mrOk);
    };
    QString r;
    nucleo->Mensaje(QStringLiteral("I"), QStringLiteral("aviso"), r, QStringLiteral("NO"));
    EXPECT_EQ(resultadoInformacion, int(TfGENEMENS::mrNone));

    responder = [&](TfGENEMENS &f) {
        QCoreApplication::sendEvent(&f, &escape);
        return f.result();
    };
    r = QStringLiteral("SI");
    nucleo->Mensaje(QStringLiteral("C"), QStringLiteral("¿Seguro?"), r, QStringLiteral("SI"));
    EXPECT_EQ(r, QStringLiteral("NO"));
    ListadoCancelado = false;
}

TEST_F(MensajesNucleo, ElCursorEsLaFlechaMientrasLaCajaEstaArriba)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Qt::CursorShape durante = Qt::WaitCursor;
    responder = [&](TfGENEMENS &) {
        durante = QGuiApplication::overrideCursor()->shape();
        return int(TfGENEMENS::mrOk);
    };
    QString r;
    nucleo->Mensaje(QStringLiteral("I"), QStringLiteral("aviso"), r, QStringLiteral("NO"));
    EXPECT_EQ(durante, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
}

TEST_F(MensajesNucleo, MensajeConElFormularioYaEnPantalla)
{
    QString interior = QStringLiteral("x");
    responder = [&](TfGENEMENS &) {
        nucleo->Mensaje(QStringLiteral("C"), QStringLiteral("otra"), interior, QStringLiteral("SI"));
        return int(TfGENEMENS::mrOk);
    };
    QString r;
    nucleo->Mensaje(QStringLiteral("I"), QStringLiteral("primera"), r, QStringLiteral("NO"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|primera")});
    EXPECT_EQ(interior, QStringLiteral("NO"));
}

TEST_F(MensajesNucleo, RutinasCompartidasLleganAMensaje)
{
    MensajeSegunSilencio(QStringLiteral("aviso"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|aviso")});
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    MensajeInformacionSegunSilencio(QStringLiteral("uno"));
    MensajeErrorSegunSilencio(QStringLiteral("dos"));
    EXPECT_EQ(nucleo->MensajeProceso, QStringLiteral("\r\nuno\r\ndos"));
    EXPECT_EQ(terminaciones, 0);
    EXPECT_EQ(dialogos.size(), 1);
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    EXPECT_EQ(nucleo->MensajeProceso, QString());
}

TEST_F(MensajesNucleo, ShowMessageSoloCallaConSilencioso)
{
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    nucleo->ShowMessage(QStringLiteral("visible"));
    EXPECT_EQ(simples, QStringList{QStringLiteral("visible")});
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silencioso"));
    nucleo->ShowMessage(QStringLiteral("callado"));
    EXPECT_EQ(simples.size(), 1);
    EXPECT_EQ(nucleo->MensajeProceso, QStringLiteral("\r\ncallado"));
}

TEST_F(MensajesNucleo, FormatoHTML)
{
    struct Caso { const char *atributos; const char *resultado; };
    const Caso casos[] = {
        {"", "t"},
        {"Negrita", "<b>t</b>"},
        {"Negrita,Color=Rojo", "<font color=\"red\"><b>t</b></font>"},
        {"Color=Morado", "<font color=\"purple\">t</font>"},
        {"color=rojo", "t"},
        {"Negrita, Color=Azul", "<b>t</b>"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TfGENEINIC::FmtTextoHTML(QString::fromLatin1(c.atributos), QStringLiteral("t")),
                  QString::fromLatin1(c.resultado)) << c.atributos;
}

TEST_F(MensajesNucleo, VentanaDeProgreso)
{
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Título"), QStringLiteral("Inicio"), QString());
    TfGENEPROG *p = Progreso();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Título"));
    EXPECT_EQ(p->EditProgreso->text(), QStringLiteral("Inicio"));
    nucleo->MensajeProgreso(QString(), QString(), QStringLiteral("Paso 2"), QString());
    EXPECT_EQ(p->EditProgreso->text(), QStringLiteral("Paso 2"));
    nucleo->MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    EXPECT_EQ(Progreso(), nullptr);
    // Closing or updating with no window open does nothing.
    nucleo->MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    nucleo->MensajeProgreso(QString(), QString(), QStringLiteral("x"), QString());
    EXPECT_EQ(Progreso(), nullptr);
}

TEST_F(MensajesNucleo, DocumentacionSinModuloNoFingeExito)
{
    // Without the data module's access service the documents cannot be opened: the kernel
    // says so instead of doing nothing.
    try {
        nucleo->TratamientoDocumentacionElectronica(QString(), QString());
        FAIL();
    } catch (const ENoDisponible &e) {
        EXPECT_EQ(e.Operacion(), QStringLiteral("TModuloDatos.AccesoProgramaAutorizado"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no está disponible")));
    }
}

TEST_F(MensajesNucleo, ParametrosDeEntradaConLaClaveCifrada)
{
    CodigoUsuarioActual = 5;
    LeerLineaComandos({QStringLiteral("prog"), QStringLiteral("U=5"), QStringLiteral("I=a.ini"), QStringLiteral("T=ENG"),
                       QStringLiteral("P=") + EncriptarTextoKRM(QStringLiteral("secreta"), QString())});
    ParametroClave.clear(); // as the login leaves it
    const QString p = nucleo->GetParametrosEntrada();
    EXPECT_EQ(p, QStringLiteral(" U=5 I=a.ini T=ENG P=") + EncriptarTextoKRM(QStringLiteral("secreta"), QString()));
    EXPECT_FALSE(p.contains(QLatin1String("secreta")));
    // What the configuration loading reads back.
    LeerLineaComandos(QStringList{QStringLiteral("prog")} + p.split(u' ', Qt::SkipEmptyParts));
    EXPECT_EQ(ParametroClave, QStringLiteral("secreta"));
    EXPECT_EQ(ParametroUsuario, QStringLiteral("5"));
}

TEST_F(MensajesNucleo, TerminacionPorInactividad)
{
    TiempoForzarTerminacionAplicacion = QStringLiteral("10");
    MomentoUltimaActividad = QDateTime::currentDateTime().addSecs(-5 * 60);
    nucleo->TimerAplicacionTimer();
    EXPECT_EQ(terminaciones, 0);
    MomentoUltimaActividad = QDateTime::currentDateTime().addSecs(-11 * 60);
    nucleo->TimerAplicacion->start();
    nucleo->TimerAplicacionTimer();
    EXPECT_EQ(terminaciones, 1);
    EXPECT_FALSE(nucleo->TimerAplicacion->isActive());
}
