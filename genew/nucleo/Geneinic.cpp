// The kernel form: its components, the links through which the shared routines, the data
// components and the general data module reach it, and its creation and destruction.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"

#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/ModuloDatosBase.h"

#include <QApplication>
#include <QTimer>

// Null before the form's creation and after its destruction, so code that can run outside that
// time has to test it.
TfGENEINIC *fGENEINIC = nullptr;

TfGENEINIC::TfGENEINIC(QWidget *parent) : QWidget(parent)
{
    // Set before the components are made: until the constructor ends, code that goes through the
    // global may find component pointers that are still null.
    fGENEINIC = this;
    setObjectName(QStringLiteral("fGENEINIC"));
    setWindowTitle(QStringLiteral("Inicialización (General)"));

    // The three kernel connections share this set-up, so a setting changed here applies to all of
    // them; the two ADO connections are set up separately below.
    auto conexion = [this](const char *nombre) {
        auto *db = new TKRMDatabase(this);
        db->setObjectName(QString::fromLatin1(nombre));
        db->SetLoginPrompt(false);
        db->SetCommandTimeout(0);
        return db;
    };
    Database = conexion("Database");
    DatabaseGeneral = conexion("DatabaseGeneral");
    DatabaseAlt = conexion("DatabaseAlt");
    ADOConnection = new TADOConnection(this);
    ADOConnection->setObjectName(QStringLiteral("ADOConnection"));
    ADOConnection->SetLoginPrompt(false);
    ADOConnectionAlt = new TADOConnection(this);
    ADOConnectionAlt->setObjectName(QStringLiteral("ADOConnectionAlt"));
    ADOConnectionAlt->SetLoginPrompt(false);
    Query1 = new TKRMQuery(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    CamposUsuario = new TKRMTable(this);
    CamposUsuario->setObjectName(QStringLiteral("CamposUsuario"));

    // The constructor only prepares the timers and does not start them. Once started, this one
    // fires every 15 seconds and TimerKeyPad ten times a second.
    TimerAplicacion = new QTimer(this);
    TimerAplicacion->setObjectName(QStringLiteral("TimerAplicacion"));
    TimerAplicacion->setInterval(15000);
    connect(TimerAplicacion, &QTimer::timeout, this, &TfGENEINIC::TimerAplicacionTimer);
    TimerKeyPad = new QTimer(this);
    TimerKeyPad->setObjectName(QStringLiteral("TimerKeyPad"));
    TimerKeyPad->setInterval(100);
    connect(TimerKeyPad, &QTimer::timeout, this, &TfGENEINIC::TimerKeyPadTimer);

    // Comes last because the links hand out the components made above.
    InstalarEnlaces();
}

TfGENEINIC::~TfGENEINIC()
{
    // Most links hold this form's address, so they go while the form is still whole; a call
    // through one of them later would reach a destroyed object.
    RetirarEnlaces();
    // The test keeps the global intact when another form has taken it over in the meantime.
    if (fGENEINIC == this) fGENEINIC = nullptr;
}

void TfGENEINIC::InstalarEnlaces()
{
    auto &h = HooksGeneruti();
    // The links read the members when they are called, not now, so later changes to the silence
    // level or the process message are seen without installing anything again.
    h.gradoSilencioProceso = [this] { return GradoSilencioProceso; };
    h.mensajeProceso = [this] { return MensajeProceso; };
    h.asignarMensajeProceso = [this](const QString &t) { MensajeProceso = t; };
    h.mensaje = [this](const QString &tipo, const QString &texto, QString &respuesta,
                       const QString &defecto) { Mensaje(tipo, texto, respuesta, defecto); };
    h.mensajeProgreso = [this](const QString &f, const QString &t, const QString &m,
                               const QString &v) { MensajeProgreso(f, t, m, v); };
    // Needs no form, because the kernel values are globals that outlive it.
    h.valorKernel = [](const QString &nombre) { return ValorKernelPorNombre(nombre); };
    h.mensajeSimple = [this](const QString &texto) { ShowMessage(texto); };

    // The object passed in is ignored: whoever asks gets the same three connections, the company's
    // first.
    AsignarConexionesKernel([this](QObject *) {
        return QList<TKRMDatabase *>{Database, DatabaseGeneral, DatabaseAlt};
    });

    // The area modules' frame reaches the program's kernel, whichever it is when called.
    auto &b = EnlacesModuloDatosBase();
    // These two links look up fGENEINIC on each call instead of capturing this form.
    // RetirarEnlaces does not reset them, so they can be called with no kernel alive: an opening
    // then answers false and a configuration does nothing.
    b.aperturaKernel = [](TKRMTable *Tabla) {
        return fGENEINIC && fGENEINIC->AperturaTablaOK(Tabla);
    };
    b.configurarKernel = [](QObject *Modulo) {
        if (fGENEINIC) fGENEINIC->ConfigurarForm(Modulo);
    };

    // The record searches are the general dialogs'; while they are not installed a search
    // raises ENoDisponible.
    BuscarRegistro = [](const QString &Tabla, int Indice, const QString &Opciones) {
        // The entry point is fetched at each search, so dialogs installed after this form was
        // built are found.
        return geneinic::Dialogo(DialogosNucleo().buscarRegistro, "BuscarRegistro")(Tabla, Indice, Opciones);
    };
    BuscarRegistroConFiltro = [](const QString &Tabla, int Indice, const QString &Filtro, const QString &Opciones) {
        return geneinic::Dialogo(DialogosNucleo().buscarRegistroConFiltro, "BuscarRegistroConFiltro")(Tabla, Indice, Filtro,
                                                                                                   Opciones);
    };
    BuscarEmpresa = [] { return geneinic::Dialogo(DialogosNucleo().buscarEmpresa, "CambioEmpresa")(); };

    auto &m = HooksGenemodu();
    m.transaccionEnCurso = [] { return TransaccionEnCurso; };
    // This link can only raise the flag; the module has no way to lower it through these hooks.
    m.marcarErrorEnTransaccion = [] { ErrorEnTransaccion = true; };
    m.esErrorTablaInexistente = [](const QString &t) { return EsErrorTablaInexistente(t); };
    m.seleccionDesdeHasta = [this](const QString &parametros, const QString &datos) {
        return SeleccionDesdeHasta(parametros, datos);
    };
    // A statement that fails on a missing table has the table created from its definition; a
    // creation that stops (its reason already reported) counts as not made.
    m.crearTabla = [this](const QString &tabla, const QString &database) {
        // The exception is turned into false here so that it does not replace the failed
        // statement's own error handling in the module. Only exceptions derived from
        // std::exception are caught.
        try {
            return CreacionTablaSQLOk(tabla, database, QString());
        } catch (const std::exception &) {
            return false;
        }
    };
    m.mantenimientoRegistro = [this](const QString &parametros, const QString &datos) {
        return MantenimientoRegistro(parametros, datos);
    };
    // Unlike aperturaKernel above, this link is bound to this very form and depends on
    // RetirarEnlaces to be withdrawn.
    m.aperturaTablaOK = [this](TKRMTable *tabla) { return AperturaTablaOK(tabla); };
    m.asignarDatabaseNameAlternativo = [this](TDataSet *tabla, int codEmpresa) {
        AsignarDatabaseNameAlternativo(tabla, codEmpresa);
    };
    m.abrirTablasForm = [this](QObject *form) { AbrirTablasForm(form); };
    m.reasignaVisible = [this](QObject *form) { ReasignaVisible(form); };
    m.setInternacionalizacion = [this](QObject *componente, const QString &idioma) {
        SetInternacionalizacion(componente, idioma);
    };
    m.scaleValue = [this](int valor) { return ScaleValue(valor); };
    m.getMACAddress = [this](const QString &opciones) { return GetMACAddress(opciones); };
    // Hands out the form's own connection object, not a copy, so the caller shares its state.
    m.conexionADO = [this] { return ADOConnection; };
    m.obtenerRespuestaWebKRM = [this](const QString &peticion) { return ObtenerRespuestaWebKRM(peticion); };
    // Goes straight to the general dialogs with the extra starting value; the form has no member
    // for this search, unlike the two set above.
    m.buscarRegistroConFiltroYDato = [](const QString &tabla, int indice, const QString &filtro,
                                        const QString &dato, const QString &opciones) {
        return geneinic::Dialogo(DialogosNucleo().buscarRegistroConFiltroYDato, "BuscarRegistroConFiltroYDato")(
            tabla, indice, filtro, dato, opciones);
    };
    m.mantenimientoLista = [this](const QString &parametros, const QString &datos) {
        return MantenimientoLista(parametros, datos);
    };
    m.seleccionOpciones = [this](const QString &parametros, const QString &datos) {
        return SeleccionOpciones(parametros, datos);
    };
    m.tratamientoDocumentacionElectronica = [this](const QString &tabla, const QString &clave) {
        TratamientoDocumentacionElectronica(tabla, clave);
    };
    // The script travels in the ArchivoCfg argument of CreacionTablaOK, which accepts a whole
    // temporary script as well as a file name. In contrast to crearTabla, an exception passes on
    // to the caller.
    m.crearTablaTemporal = [this](TKRMTable *tabla, const QString &script, int codEmpresa) {
        return CreacionTablaOK(tabla, script, codEmpresa);
    };
    m.abrirDocumentoWord = [this](const QString &path, const QString &valores) {
        return AbrirDocumentoWord(path, valores);
    };
}

void TfGENEINIC::RetirarEnlaces()
{
    // Replacing each whole structure clears its hooks at once, so a hook added to InstalarEnlaces
    // in either of them needs no line here. Hooks that other code put in the same structures are
    // cleared too.
    HooksGeneruti() = GenerutiHooks{};
    HooksGenemodu() = GenemoduHooks{};
    // An empty function drops the lambda that captured this form.
    AsignarConexionesKernel(TConexionesKernel());
}

void TfGENEINIC::FormActivate(QObject *)
{
    // Only schedules a repaint; the painting happens when control returns to the event loop.
    update();
}
