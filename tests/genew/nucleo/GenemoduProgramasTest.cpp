// Opening programs as MDI children, their menu titles, the program-access log and the notices
// sections of a notes text.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduServicios.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The fixture tests drive the module through a real QMdiArea and check what it opened, logged or
// returned. They share the area that receives the child windows, the module under test, also
// published through the global ModuloDatos, and the path of the log it writes. Programs are
// requested by class name and object name, so a small form class is registered first. Results are
// read back outside the module, from the area's window list and the log file. The last three tests
// need no fixture and pass menus or notes texts straight to the module.
class TfPRUEPROG : public TForm
{
public:
    explicit TfPRUEPROG(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild)
    {
        // LlamarPrograma gets this same name as its second argument. A second live instance ends
        // up as fPRUEPROG_1 although the constructor sets one fixed name, so the suffix is added
        // after this point.
        setObjectName(QStringLiteral("fPRUEPROG"));
        // The caption comes back as the fourth item of a log line.
        SetCaption(QStringLiteral("Programa de Prueba"));
    }
};

class Programas : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before building on a base that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        area = std::make_unique<QMdiArea>();
        area->resize(800, 600);
        area->show();
        // Child forms need an area to live in, so it is set before the first program is opened.
        TForm::SetMDIArea(area.get());
        RegistrarClaseFormulario<TfPRUEPROG>(QStringLiteral("TfPRUEPROG"));
        modulo = std::make_unique<TModuloDatos>();
        ModuloDatos = modulo.get();
        modulo->ModuloDatosCreate(modulo.get());
        // Without "SI" the module writes no log lines, and the checks on Acciones() would see an
        // empty list.
        MonitorizarActividadUsuario = QStringLiteral("SI");
        registro = CarpetaTrabajo + GetNombreUsuarioWindows() + QStringLiteral(".log");
    }
    void TearDown() override
    {
        // Teardown runs in dependency order: the module goes while the area still exists, and
        // TForm drops its pointer to the area before the area is destroyed.
        modulo.reset();
        ModuloDatos = nullptr;
        RegistrarClaseFormulario(QStringLiteral("TfPRUEPROG"), TFabricaFormulario());
        TForm::SetMDIArea(nullptr);
        area.reset();
        BaseDatosDefiniciones::TearDown();
    }

    // The lines of the program-access log.
    QStringList Registro() const
    {
        // A log that does not exist reads as no lines, so a test can expect an empty list whether
        // or not the file was created.
        QFile f(registro);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The action of each line of the log.
    QStringList Acciones() const
    {
        QStringList acciones;
        // Items are counted from 0 and separated by a comma and a space: "<date and time>, Create,
        // fPRUEPROG, ..." gives "Create".
        for (const QString &l : Registro()) acciones << l.section(QStringLiteral(", "), 1, 1);
        return acciones;
    }
    // Names come in creation order, so expected lists put the older window first. A subwindow that
    // has lost its widget is not counted.
    QStringList Abiertos() const
    {
        QStringList nombres;
        for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder))
            if (s->widget()) nombres << s->widget()->objectName();
        return nombres;
    }
    // Runs pending deleteLater calls at once instead of waiting for an event loop. Tests that
    // watch a closed form through a QPointer call this first, because the pointer turns null only
    // when the object is really destroyed.
    static void LiberarPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Members are destroyed in reverse order, so declaring the area before the module keeps it
    // alive longer, as TearDown does.
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<TModuloDatos> modulo;
    QString registro;
};

TEST_F(Programas, AbreUnHijoMDIYLuegoLoTraeDelanteORestaura)
{
    QWidget *primero = modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"), QStringLiteral("Show"));
    ASSERT_NE(primero, nullptr);
    auto *form = qobject_cast<TForm *>(primero);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->SubWindow(), nullptr);
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fPRUEPROG")});
    EXPECT_TRUE(modulo->FormActivado(QStringLiteral("fPRUEPROG")));

    // The form is open and not minimized, so this call returns the same instance and logs "Show".
    EXPECT_EQ(modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG")), primero);
    // Minimizing makes the next call take the restoring path, logged as "Restore"; the call after
    // it finds a normal window and logs "Show" again.
    form->SubWindow()->showMinimized();
    ASSERT_TRUE(form->SubWindow()->isMinimized());
    EXPECT_EQ(modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG")), primero);
    EXPECT_FALSE(form->SubWindow()->isMinimized());
    EXPECT_EQ(modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG")), primero);

    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fPRUEPROG")});
    EXPECT_EQ(Acciones(), (QStringList{QStringLiteral("Create"), QStringLiteral("Show"), QStringLiteral("Restore"),
                                       QStringLiteral("Show")}));
    // A line: date and time, action, name, caption, host "/" address (or the error).
    const QStringList partes = Registro().value(0).split(QStringLiteral(", "));
    // The sixth part is the empty text after a final separator. Asserting the size first also
    // protects the indexing below: with no log, value(0) is an empty string that splits into one
    // part.
    ASSERT_EQ(partes.size(), 6) << Registro().value(0).toStdString();
    EXPECT_EQ(partes[2], QStringLiteral("fPRUEPROG"));
    EXPECT_EQ(partes[3], QStringLiteral("Programa de Prueba"));
    EXPECT_TRUE(partes[5].isEmpty());
}

TEST_F(Programas, CreateDaUnaInstanciaNuevaYCierraLaAnterior)
{
    // Held in a QPointer because the next call closes this form; a plain pointer could not tell
    // that it was destroyed.
    QPointer<QWidget> primero = modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"));
    QWidget *segundo = modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"), QStringLiteral("Create"));
    LiberarPendientes();
    EXPECT_NE(segundo, nullptr);
    EXPECT_TRUE(primero.isNull());
    // The suffix stays although the first form is gone, since the new one was named while the old
    // one still existed.
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fPRUEPROG_1")});
    // Closing the earlier instance in this way adds no line of its own.
    EXPECT_EQ(Acciones(), (QStringList{QStringLiteral("Create"), QStringLiteral("Create")}));
    // The further instance is found by the name before its "_", but is not the form itself.
    EXPECT_FALSE(modulo->FormActivado(QStringLiteral("fPRUEPROG")));
    EXPECT_TRUE(modulo->FormActivado(QStringLiteral("fPRUEPROG_1")));
    EXPECT_EQ(modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG")), segundo);
}

TEST_F(Programas, LasMarcasTagSeparanInstanciasParalelas)
{
    // The number after "Tag" becomes the form's Tag. Unlike "Create", asking for a different mark
    // leaves the earlier instance open.
    QWidget *uno = modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"), QStringLiteral("Tag1"));
    EXPECT_EQ(qobject_cast<TForm *>(uno)->Tag(), 1);
    QWidget *dos = modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"), QStringLiteral("Tag2"));
    EXPECT_NE(dos, uno);
    EXPECT_EQ(qobject_cast<TForm *>(dos)->Tag(), 2);
    EXPECT_EQ(qobject_cast<TForm *>(uno)->Tag(), 1);
    EXPECT_EQ(Abiertos(), (QStringList{QStringLiteral("fPRUEPROG"), QStringLiteral("fPRUEPROG_1")}));

    EXPECT_EQ(modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"), QStringLiteral("Tag1")), uno);
    // Options are separated by commas, so the mark is also recognized after "Show".
    EXPECT_EQ(modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"), QStringLiteral("Show,Tag2")), dos);
    // Without a mark the last instance counts.
    EXPECT_EQ(modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG")), dos);
    EXPECT_EQ(Acciones(), (QStringList{QStringLiteral("Create"), QStringLiteral("Create"), QStringLiteral("Show"),
                                       QStringLiteral("Show"), QStringLiteral("Show")}));
}

TEST_F(Programas, ClaseNoRegistradaNoSeTomaPorAbierta)
{
    // The exception must leave no trace: neither a child window nor a log line for the failed
    // request.
    EXPECT_THROW(modulo->LlamarPrograma(QStringLiteral("TfNOEXISTE"), QStringLiteral("fNOEXISTE")), ENoDisponible);
    EXPECT_TRUE(Abiertos().isEmpty());
    EXPECT_TRUE(Registro().isEmpty());
}

TEST_F(Programas, ElNucleoAbreProgramasYPreguntaAccesosPorElModulo)
{
    // The kernel reaches the module through these callable slots. They are asserted first because
    // calling an empty one would fail before the real checks.
    ASSERT_TRUE(ServiciosModuloDatos().llamarPrograma);
    ASSERT_TRUE(ServiciosModuloDatos().tipoAccesoPrograma);
    ServiciosModuloDatos().llamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"), QString());
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fPRUEPROG")});
    EXPECT_EQ(ServiciosModuloDatos().tipoAccesoPrograma(QStringLiteral("1"), QStringLiteral("Programa de Prueba"), QString()),
              QStringLiteral("Total"));

    // Destroying the module must empty its slots, otherwise the kernel could call into a dead
    // object. The reset in TearDown then finds nothing left to destroy.
    modulo.reset();
    ModuloDatos = nullptr;
    EXPECT_FALSE(ServiciosModuloDatos().llamarPrograma);
    EXPECT_FALSE(ServiciosModuloDatos().tipoAccesoPrograma);
}

TEST_F(Programas, RegistroDeAccesosComienzaDeNuevoYGuarda101Lineas)
{
    TForm formulario;
    formulario.setObjectName(QStringLiteral("fOPROMENU"));
    modulo->RegistrarAccesoAPrograma(&formulario, QStringLiteral("Create"));
    // "Start" discards what was logged before, so the "Create" line is gone and only "Show"
    // remains.
    modulo->RegistrarAccesoAPrograma(&formulario, QStringLiteral("Start,Show"));
    EXPECT_EQ(Acciones(), QStringList{QStringLiteral("Show")});

    // Each caption carries the loop number, which shows which lines survive. One line plus 150
    // makes 151; the newest 101 are kept, so the captions run from 49 to 149.
    for (int i = 0; i < 150; ++i) {
        formulario.SetCaption(QString::number(i));
        modulo->RegistrarAccesoAPrograma(&formulario, QStringLiteral("Close"));
    }
    const QStringList lineas = Registro();
    ASSERT_EQ(lineas.size(), 101);
    EXPECT_EQ(lineas.first().section(QStringLiteral(", "), 3, 3), QStringLiteral("49"));
    EXPECT_EQ(lineas.last().section(QStringLiteral(", "), 3, 3), QStringLiteral("149"));

    // Nothing is written without the monitoring setting, nor for no form.
    MonitorizarActividadUsuario = QStringLiteral("NO");
    // "Start" would cut the log to one line if it were obeyed, so the final count of 101 also
    // proves that the log was not restarted.
    modulo->RegistrarAccesoAPrograma(&formulario, QStringLiteral("Start,Show"));
    MonitorizarActividadUsuario = QStringLiteral("SI");
    modulo->RegistrarAccesoAPrograma(nullptr, QStringLiteral("Start,Show"));
    EXPECT_EQ(Registro().size(), 101);
}

TEST_F(Programas, CerrarFormSoloCierraUnFormularioAbierto)
{
    QPointer<QWidget> abierto = modulo->LlamarPrograma(QStringLiteral("TfPRUEPROG"), QStringLiteral("fPRUEPROG"));
    TForm suelto;
    suelto.setObjectName(QStringLiteral("fSUELTO"));
    // The result is an empty string for a form that was never opened, for null and for a real
    // close alike, so the close itself is checked through the QPointer and the window list.
    EXPECT_EQ(modulo->CerrarForm(&suelto, QStringLiteral("Delay=0")), QString());
    EXPECT_EQ(modulo->CerrarForm(nullptr), QString());
    EXPECT_TRUE(suelto.isVisible() == false);
    EXPECT_EQ(modulo->CerrarForm(abierto, QStringLiteral("Delay=0,Otra")), QString());
    LiberarPendientes();
    EXPECT_TRUE(abierto.isNull());
    EXPECT_TRUE(Abiertos().isEmpty());
}

TEST_F(Programas, CambiarBaseDatosFormApuntaTablasYConsultasAOtraEmpresa)
{
    // The second company's database is created directly on the server over the same data folder,
    // before any statement is sent to it.
    auto srv = server::Server::open(datos);
    srv->createDatabase(QStringLiteral("EMP7"));
    nucleo->Database->Execute(QStringLiteral("SELECT 1")); // the company connection is up
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("CREATE TABLE ARTICULO (Codigo INTEGER CONSTRAINT ARTICULO_Clave1 PRIMARY KEY)"),
                                       QStringLiteral("?EMP7"), QString());
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO ARTICULO (Codigo) VALUES (5)"), QStringLiteral("?EMP7"), QString());

    QObject propietario;
    auto *articulos = new TKRMTable(&propietario);
    articulos->setObjectName(QStringLiteral("Articulos"));
    articulos->SetTableName(QStringLiteral("ARTICULO"));
    articulos->Loaded();
    // A table component without a table name is passed over: its DatabaseName stays empty and it
    // does not make the call fail.
    auto *sinTabla = new TKRMTable(&propietario);
    sinTabla->setObjectName(QStringLiteral("SinTabla"));
    sinTabla->Loaded();
    auto *consulta = new TKRMQuery(&propietario);
    consulta->setObjectName(QStringLiteral("Consulta"));

    // Number 7 leads to database EMP7. Tables are pointed there and opened, while queries only get
    // the new name and stay closed.
    ASSERT_TRUE(modulo->CambiarBaseDatosForm(&propietario, 7));
    EXPECT_TRUE(articulos->DatabaseName().endsWith(QLatin1String("EMP7"))) << articulos->DatabaseName().toStdString();
    EXPECT_EQ(consulta->DatabaseName(), QStringLiteral("?EMP7"));
    EXPECT_TRUE(sinTabla->DatabaseName().isEmpty());
    ASSERT_TRUE(articulos->Active());
    // The value 5 was inserted only in EMP7, so reading it proves that the table was opened there.
    EXPECT_EQ(articulos->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 5);
    EXPECT_FALSE(consulta->Active());

    // A table that cannot be opened stops the change there.
    auto *mala = new TKRMTable(&propietario);
    mala->setObjectName(QStringLiteral("Mala"));
    mala->SetTableName(QStringLiteral("NOEXISTE"));
    mala->Loaded();
    // Created after the bad table, so it follows it among the owner's children; its empty
    // DatabaseName shows that the walk ended before reaching it.
    auto *despues = new TKRMQuery(&propietario);
    dialogos.clear();
    EXPECT_FALSE(modulo->CambiarBaseDatosForm(&propietario, 7));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("E|¡No ha sido posible abrir la tabla Mala"))) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(despues->DatabaseName().isEmpty());
}

TEST(ExtraerCaptiondeArbol, RutaDeTitulosBajoElElementoSuperior)
{
    AplicacionDePrueba();
    TMainMenu menu;
    auto item = [](TMenuItem *padre, const QString &caption, int tag = 0) {
        auto *i = new TMenuItem(padre);
        i->SetCaption(caption);
        i->SetTag(tag);
        padre->Add(i);
        return i;
    };
    TMenuItem *ficheros = item(menu.Items(), QStringLiteral("&Ficheros"));
    TMenuItem *compras = item(ficheros, QStringLiteral("&Compras"));
    TMenuItem *proveedores = item(compras, QStringLiteral("&Proveedores"));
    // An item tagged 102 is left out of the path while its parents stay: "Tarifas" gives "&Compras
    // Tarifas".
    TMenuItem *oculto = item(compras, QStringLiteral("Nivel oculto"), 102);
    TMenuItem *enOculto = item(oculto, QStringLiteral("Tarifas"));
    // With tag 101 the caption is split at ">": the right part leads the path and the left part
    // closes it in parentheses, giving "Artículos Lotes (Almacén)".
    TMenuItem *grupo = item(ficheros, QStringLiteral("Almacén > Artículos"), 101);
    TMenuItem *enGrupo = item(grupo, QStringLiteral("Lotes"));
    TMenuItem *directo = item(ficheros, QStringLiteral("Bancos"));

    TModuloDatos modulo;
    // The top item is dropped from the path unless it is itself the sender. The "&" marks are
    // kept, and a sender that is null or not a menu item gives an empty title.
    const std::pair<QObject *, const char *> casos[] = {
        {proveedores, "&Compras &Proveedores"},
        {ficheros, "&Ficheros"},
        {directo, "Bancos"},
        {compras, "&Compras"},
        {enOculto, "&Compras Tarifas"},
        {enGrupo, "Artículos Lotes (Almacén)"},
        {&menu, ""},
        {nullptr, ""},
    };
    for (const auto &[sender, titulo] : casos)
        EXPECT_EQ(modulo.ExtraerCaptiondeArbol(sender), QString::fromUtf8(titulo)) << titulo;
}

TEST(ExtraerAviso, SeccionesDeUnTextoDeAvisos)
{
    // The line before the first heading belongs to no section. It is the answer for a heading that
    // is not found, and headings match by exact case, so "aviso de pedido:" gets it too.
    const QString texto = QStringLiteral(
        "Llamar antes de servir\r\n"
        "Aviso de Pedido:\r\n"
        "  Pedido mínimo 100 €\r\n"
        "Sin portes\r\n"
        "Observaciones de Albarán:\r\n"
        "Firmar copia\r\n"
        "Aviso de Oferta de Proveedor:\r\n"
        "Validez 30 días\r\n");
    const std::pair<const char *, const char *> casos[] = {
        {"Aviso de Pedido:", "Pedido mínimo 100 €\r\nSin portes"},
        {"Observaciones de Albarán:", "Firmar copia"},
        {"Aviso de Oferta de Proveedor:", "Validez 30 días"},
        {"Aviso de Factura:", "Llamar antes de servir"},
        {"aviso de pedido:", "Llamar antes de servir"},
    };
    for (const auto &[tipo, seccion] : casos)
        EXPECT_EQ(TModuloDatos::ExtraerAviso(QString::fromUtf8(tipo), texto), QString::fromUtf8(seccion)) << tipo;
    // Here nothing precedes the first heading, so a missing section has no general text to fall
    // back on.
    EXPECT_EQ(TModuloDatos::ExtraerAviso(QStringLiteral("Aviso de Factura:"), QStringLiteral("Aviso de Pedido:\nNada")), QString());
    EXPECT_EQ(TModuloDatos::ExtraerAviso(QStringLiteral("Aviso de Pedido:"), QStringLiteral(" \r\n ")), QString());
    // Bare line feeds work as well as CR LF, and blank lines and spaces around the section are
    // trimmed.
    EXPECT_EQ(TModuloDatos::ExtraerAviso(QStringLiteral("Aviso de Pedido:"), QStringLiteral("Aviso de Pedido:\n\n Urgente \n")),
              QStringLiteral("Urgente"));
}

TEST(MostrarAviso, MuestraLaSeccionConElTituloSinDosPuntos)
{
    QStringList vistos;
    // The viewer hook is static and this lambda refers to a local list, so it must be cleared
    // before the test ends.
    TModuloDatos::VisorDetalle() = [&](const QString &titulo, const QString &texto) { vistos << titulo + u'|' + texto; };
    TModuloDatos modulo;
    modulo.MostrarAviso(QStringLiteral("Aviso de Pedido:"), QStringLiteral("Aviso de Pedido:\nUrgente"));
    // The section asked for is missing and no general text exists, so the viewer is not called and
    // the list keeps one entry.
    modulo.MostrarAviso(QStringLiteral("Aviso de Oferta:"), QStringLiteral("Aviso de Pedido:\nUrgente"));
    TModuloDatos::VisorDetalle() = nullptr;
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Aviso de Pedido|Urgente")});
    // With text to show but no viewer set, the call throws instead of losing the notice silently.
    EXPECT_THROW(modulo.MostrarAviso(QStringLiteral("Aviso de Pedido:"), QStringLiteral("Aviso de Pedido:\nUrgente")),
                 ENoDisponible);
}

} // namespace
