// The main window: its components, the start-up on its first show, its activation and closing,
// and the activation and change of company.
#include "supplier_offers/OPROMENU.h"
#include "ui_OPROMENU.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "supplier_offers/EmpresaDemostracion.h"
#include "supplier_offers/ModulosDatosArea.h"
#include "supplier_offers/SeleccionEmpresa.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

TfOPROMENU *fOPROMENU = nullptr;

TfOPROMENU::TfOPROMENU(QObject *Owner)
    : TForm(Owner, TFormStyle::fsMDIForm), ui(new Ui::TfOPROMENU)
{
    ui->setupUi(this);
    AreaMDI = ui->AreaMDI;
    TForm::SetMDIArea(AreaMDI);
    // The pictures and the web label lie over the module area, under the module windows.
    Image1 = ui->Image1;
    ImagenKRM = ui->ImagenKRM;
    ImagenLogotipo = ui->ImagenLogotipo;
    IrAPaginaWeb = ui->IrAPaginaWeb;
    for (QLabel *imagen : {Image1, ImagenKRM, ImagenLogotipo, IrAPaginaWeb}) {
        const QRect r = imagen->geometry();
        imagen->setParent(AreaMDI->viewport());
        imagen->setGeometry(r);
        imagen->hide();
    }
    QFont fuente = IrAPaginaWeb->font();
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setPixelSize(19);
    IrAPaginaWeb->setFont(fuente);
    IrAPaginaWeb->setAttribute(Qt::WA_TranslucentBackground);
    IrAPaginaWeb->installEventFilter(this);
    AreaMDI->viewport()->installEventFilter(this);

    Empresa = new TKRMTable(this);
    Empresa->setObjectName(QStringLiteral("Empresa"));
    Empresa->SetTableName(QStringLiteral("EMPRESA"));
    Empresa->Loaded();

    CrearMenu();
    SetWindowMenu(Ventana1);
    SetKeyPreview(true);

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnResize = [this](QObject *s) { FormResize(s); };
    fOPROMENU = this;
    Create();
}

TfOPROMENU::~TfOPROMENU()
{
    // Module windows still open are hidden as the window goes: their activation changes must
    // no longer reach this half-destroyed window.
    if (AreaMDI) AreaMDI->disconnect(this);
    if (TForm::MDIArea() == AreaMDI) TForm::SetMDIArea(nullptr);
    if (fOPROMENU == this) fOPROMENU = nullptr;
    delete ui;
}

void TfOPROMENU::FormCreate(QObject *)
{
    // 1.
    RegistrarClasesFormulario();
    ActualizarDisponibilidadMenu();
    // 2.
    TituloForm = windowTitle();
    // 3. A change of the active module window repaints it.
    connect(AreaMDI, &QMdiArea::subWindowActivated, this, [this] {
        RefrescarHijoActivo();
        MezclarMenuHijoActivo();
        // The help items follow the active window; the lateral menu, which has no menu
        // opening to adapt them, takes in the item of the window's help when it comes or goes.
        const bool ayudaVentana = Ayudade->Visible();
        Ayuda1Click(Ayuda1);
        if (ayudaVentana != Ayudade->Visible() && ModalidadInterfazOperativa == QLatin1String("Lateral")
            && fGENEINIC && fGENEINIC->MainFormActivated)
            SetOpcionesMenu();
    });
    // 4.
    ActivarProgramasIniciales = true;
    // 5. The kernel form is created after this window: the application's messages reach its
    // hook from the first show on.
}

void TfOPROMENU::RefrescarHijoActivo()
{
    if (AreaMDI->subWindowList().isEmpty()) return;
    if (QMdiSubWindow *activa = AreaMDI->activeSubWindow()) activa->update();
}

void TfOPROMENU::FormShow(QObject *Sender)
{
    if (Sender && m_mostrado) return;
    if (!fGENEINIC) return;
    // 1.
    SetTag(Sender ? 0 : 1);
    fGENEINIC->ActivarMensajesAplicacion();
    // 2.
    fGENEINIC->ConfigurarForm(this);
    // The kernel's tab bar of the module windows goes above the module area.
    if (auto *pestanas = findChild<QWidget *>(QStringLiteral("FTabsBarMainForm"), Qt::FindDirectChildrenOnly))
        ui->LayoutAreaMDI->insertWidget(0, pestanas);
    if (Sender) {
        m_mostrado = true;
        // 3 to 12.
        if (!Arrancar()) {
            TerminarAplicacion();
            return;
        }
    }
    // 13.
    fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Fit"));
    // 14.
    CambioEmpresa1->SetEnabled(true);
    // 15.
    ConsultasSQL1->SetEnabled(ClaseFormularioRegistrada(ClaseItemMenu(ConsultasSQL1)));
    if (Sender) {
        m_arrancado = true;
        // The first activation follows the start-up.
        FormActivate(this);
    }
}

bool TfOPROMENU::Arrancar()
{
    // 3.
    CrearModulosDatos();
    // 4.
    int codigo = CodigoUsuarioActual;
    if (!ModuloDatos->AccesoAutorizado(codigo)) {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible iniciar la aplicación (2). Póngase en contacto con su distribuidor."));
        return false;
    }
    // 5.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TituloForm)) {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible iniciar la aplicación (4). Póngase en contacto con su distribuidor."));
        return false;
    }
    // 6.
    if (!AbrirTablaEmpresa()) {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible crear la empresa."));
        return false;
    }
    // A new installation: the administrators get the demonstration company.
    if (!PrepararEmpresaDemostracion()) return false;
    // 7.
    CodigoEmpresaActual = 0;
    // 8. The first of the profile's companies.
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(
        QStringLiteral("USUARIO"), QString::number(ModuloDatos->GetCodigoUsuarioPerfil(CodigoUsuarioActual)),
        QStringLiteral("Empresas"));
    if (!fila.isNullOrEmpty()) {
        const QString empresas = fila.isArray() ? fila[0].toString() : fila.toString();
        bool entero = false;
        const int primera = empresas.section(u'\r', 0, 0).section(u'\n', 0, 0).trimmed().toInt(&entero);
        if (entero) CodigoEmpresaActual = primera;
        ActivarEmpresa();
    }
    // 9.
    if (CodigoEmpresaActual == 0) {
        MensajeSegunSilencio(QStringLiteral("¡Ud. no tiene acceso a ninguna empresa!"));
        return false;
    }
    // 10.
    if (DesactivarDiagnostico != QLatin1String("SI")
        && ModuloDatos->LeerConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("DiagnosticoBaseDatosActivado"),
                                                 QStringLiteral("NO"))
               == QLatin1String("SI"))
        fGENEINIC->DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos"));
    // 11.
    fGENEINIC->AccesoMensajeriaInterna(QStringLiteral("Modo=Inicio"));
    // 12.
    ModuloDatos->RegistrarAccesoAPrograma(this, QStringLiteral("Start,Show"));
    ModuloDatos->LimpiarHistorialRegistroAccesos();
    return true;
}

bool TfOPROMENU::AbrirTablaEmpresa()
{
    Empresa->Close();
    Empresa->SetDatabaseName(fGENEINIC->DatabaseGeneral->DatabaseName());
    try {
        Empresa->Open();
        return true;
    } catch (const std::exception &) {
        // The table is made from its definition and opened again.
    }
    try {
        if (!fGENEINIC->CreacionTablaOK(Empresa)) return false;
        Empresa->Open();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TfOPROMENU::TerminarAplicacion()
{
    if (fGENEINIC && fGENEINIC->SolicitarTerminacion)
        fGENEINIC->SolicitarTerminacion();
    else if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TfOPROMENU::CrearModulosDatos()
{
    // 1. Owned by the application, as every data module.
    ModuloDatos = new TModuloDatos(QCoreApplication::instance());
    ModuloDatos->ModuloDatosCreate(ModuloDatos);
    // 2.
    if (CodigoEmpresaActual == 0) return;
    // 3.
    CrearModulosDatosArea(this);
}

void TfOPROMENU::ActivarEmpresa()
{
    // 1. A refused company changes nothing.
    if (!ModuloDatos || !ModuloDatos->AccesoEmpresaAutorizado(CodigoUsuarioActual, CodigoEmpresaActual)) {
        CodigoEmpresaActual = 0;
        return;
    }
    // 2. The module windows close and the data modules go, the core one among them; the
    // translation of the title and the switch of the database below need none of them.
    fGENEINIC->CierraFormsAplicacion();
    // 3.
    bool encontrada = false;
    try {
        encontrada = Empresa->Active() && Empresa->FindKey({Variant(CodigoEmpresaActual)});
    } catch (const std::exception &) {
        encontrada = false;
    }
    if (encontrada) {
        // 4.
        NombreEmpresaActual = Empresa->FieldByName(QStringLiteral("Nombre"))->AsString();
        LogotipoEmpresaActual = Empresa->FieldByName(QStringLiteral("Logotipo"))->AsString();
        SetCaption(QStringLiteral("Vuvuri VIR - ") + Empresa->FieldByName(QStringLiteral("Abreviatura"))->AsString()
                   + QStringLiteral(": ") + TModuloDatos::GetMsgIdioma(TituloForm));
        fGENEINIC->ActivarBaseDatosEmpresa(CodigoEmpresaActual);
        // A fresh company gets the shipped print formats it lacks.
        CrearImpresosPorDefecto(*fGENEINIC);
    } else {
        // 5.
        SetCaption(QStringLiteral("Vuvuri VIR - ") + TModuloDatos::GetMsgIdioma(Caption()));
    }
    // 6.
    CrearModulosDatos();
    // 7.
    fGENEINIC->PersonalizarMenuUsuario(CodigoUsuarioActual, TituloForm, MainMenu1);
    ActualizarDisponibilidadMenu();
}

void TfOPROMENU::FormActivate(QObject *)
{
    if (!m_arrancado || !fGENEINIC) return;
    // 1.
    update();
    // 2.
    if (Image1->pixmap().isNull()) {
        fGENEINIC->AbrirMiDashboard(MainMenu1);
        fGENEINIC->AsignarBackgroundTema(this);
        ColocarImagenes();
    }
    // 3, 4. The flag drops first: opening a program activates windows again.
    const bool iniciales = ActivarProgramasIniciales;
    ActivarProgramasIniciales = false;
    if (iniciales && ModuloDatos) {
        for (QObject *c : ComponentesPropios(this)) {
            auto *item = qobject_cast<TMenuItem *>(c);
            if (!item || !ModuloDatos) continue;
            const QString titulo = ModuloDatos->ExtraerCaptiondeArbol(item);
            if (!titulo.isEmpty() && ModuloDatos->EsProgramaDeActivacionInicial(CodigoUsuarioActual, titulo))
                item->Click();
        }
    }
    // 5.
    IrAPaginaWeb->show();
    ColocarImagenes();
    // 6.
    fGENEINIC->AsignarLogoEmpresa(ImagenLogotipo, LogotipoEmpresaActual);
    // 7.
    fGENEINIC->MainFormActivateStandard(this);
}

void TfOPROMENU::ElegirEmpresa()
{
    const QString empresas = ListaEmpresasUsuario(ModuloDatos->LeerConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("Empresas")));
    if (empresas.isEmpty()) return;
    bool entero = false;
    const int elegida = SeleccionarEmpresa(empresas).toInt(&entero);
    if (entero) CodigoEmpresaActual = elegida;
}

void TfOPROMENU::CambioEmpresa1Click(QObject *)
{
    // 1, 2.
    const int anterior = CodigoEmpresaActual;
    ElegirEmpresa();
    if (CodigoEmpresaActual == anterior) return;
    // 3.
    ActivarEmpresa();
    if (CodigoEmpresaActual != 0) {
        // 4.
        ActivarProgramasIniciales = true;
        fGENEINIC->MainFormActivated = false;
        FormActivate(nullptr);
    } else {
        // 5. The refused activation changed nothing: the previous company stays.
        MensajeSegunSilencio(QStringLiteral("¡Ud. no tiene acceso a esta empresa!"));
        CodigoEmpresaActual = anterior;
    }
}

void TfOPROMENU::FormClose(QObject *Sender, TCloseAction &Action)
{
    if (fGENEINIC) fGENEINIC->FormCloseMenu(this, Sender);
    // The program ends with its main window.
    if (Action != TCloseAction::caNone && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
