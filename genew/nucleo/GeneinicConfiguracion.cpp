// Configuration loading: folders, command line, the INI file with its three sections, the
// first-run look, the password scrambler and the magnification; a file read whole gives the
// grids their way to the AI assistant.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicEstilos.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ADOConnection.h"
#include "platform/rtl/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include <unistd.h>

namespace {

const QString kSeccionSQL = QStringLiteral("Microsoft SQL Server");
const QString kSeccionConfiguracion = QStringLiteral("Configuración");
// Database names used when the INI file names none (the embedded server's own).
const QString kAliasGeneralEmbebido = QStringLiteral("GENERAL");
const QString kAliasModeloEmbebido = QStringLiteral("EMP");

QString ConSeparador(const QString &carpeta)
{
    if (carpeta.isEmpty() || carpeta.endsWith(u'/') || carpeta.endsWith(u'\\')) return carpeta;
    return carpeta + u'/';
}

bool Contiene(const QString &texto, const QString &parte)
{
    return texto.contains(parte, Qt::CaseSensitive);
}

void QuitarCapacidad(const QString &capacidad)
{
    QStringList palabras = CapacidadesAplicacion.split(u',');
    palabras.removeAll(capacidad);
    CapacidadesAplicacion = palabras.join(u',');
}

// Reads the three sections of the INI file. Without a file (an INI file that cannot be read)
// every key answers its default.
class LectorINI
{
public:
    LectorINI(TIniFile *ini, const QString &seccionUsuario) : m_ini(ini), m_usuario(seccionUsuario) {}

    QString Sql(const QString &clave, const QString &defecto = QString()) const
    {
        return Leer(kSeccionSQL, clave, defecto);
    }
    QString Cfg(const QString &clave, const QString &defecto = QString()) const
    {
        return Leer(kSeccionConfiguracion, clave, defecto);
    }
    QString Usuario(const QString &clave, const QString &defecto = QString()) const
    {
        return Leer(m_usuario, clave, defecto);
    }
    // The per-user value, else the one of "Configuración", else the default.
    QString Aspecto(const QString &clave, const QString &defecto) const
    {
        QString valor = Usuario(clave);
        if (valor.isEmpty()) valor = Cfg(clave);
        return valor.isEmpty() ? defecto : valor;
    }
    // Writes the first run's keys. A file that could not be read is never written (it would
    // lose what it holds), and a file that cannot be written leaves this run with the values
    // and the next one again at its first run.
    void PrimeraEjecucion(const QList<std::pair<QString, QString>> &claves) const
    {
        if (!m_ini) return;
        try {
            for (const auto &[clave, valor] : claves)
                m_ini->WriteString(kSeccionConfiguracion, clave, valor);
        } catch (const EIniFileException &) {
        }
    }

private:
    QString Leer(const QString &seccion, const QString &clave, const QString &defecto) const
    {
        return m_ini ? m_ini->ReadString(seccion, clave, defecto) : defecto;
    }

    TIniFile *m_ini;
    QString m_usuario;
};

QString NoVacio(const QString &valor, const QString &defecto)
{
    return valor.isEmpty() ? defecto : valor;
}

void LeerSeccionSQL(const LectorINI &l)
{
    NombreServidorSQL = l.Sql(QStringLiteral("NombreServidorSQL"));
    // Without names the general and company tables would share one database (an empty general
    // alias makes every table general) and company databases would be bare numbers: the
    // embedded server's own names stand in.
    AliasBaseDatosGeneral = NoVacio(l.Sql(QStringLiteral("AliasBaseDatosGeneral")), kAliasGeneralEmbebido);
    AliasBaseDatosModelo = NoVacio(l.Sql(QStringLiteral("AliasBaseDatosModelo")), kAliasModeloEmbebido);
    CodigoUsuarioSQL = NoVacio(l.Sql(QStringLiteral("CodigoUsuarioSQL")), QStringLiteral("sa"));
    ClaveUsuarioSQL = DesencriptarTextoKRM(l.Sql(QStringLiteral("ClaveUsuarioSQL")));
    if (ClaveUsuarioSQL.isEmpty())
        PasswordInicioSesion = l.Sql(QStringLiteral("PasswordInicioSesion"));
    AutenticacionWindows = l.Cfg(QStringLiteral("AutenticacionWindows"), QStringLiteral("NO"));
    ProviderMSSQL = l.Sql(QStringLiteral("ProviderMSSQL"), QStringLiteral("SQLOLEDB.1"));
    ParametrosPostgreSQL = l.Sql(QStringLiteral("ParametrosPostgreSQL"));
    TADOConnection::SetPostgresParameters(ParametrosPostgreSQL);
    // The definition files are installed beside the program: that folder when none is named.
    PathBaseDatosGeneral = NoVacio(l.Sql(QStringLiteral("PathBaseDatosGeneral")), CarpetaPrograma);
    CarpetaDatos = PathBaseDatosGeneral;
    NombreIntercalacionMSSQL = NoVacio(l.Sql(QStringLiteral("NombreIntercalacionMSSQL")),
                                       QStringLiteral("SQL_Latin1_General_Cp1_CI_AI"));
    BaseDatosTemporales = AliasBaseDatosGeneral;
    DirectorioTemporalWindows = l.Cfg(QStringLiteral("DirectorioTemporalWindows"));
    CarpetaTemporal = DirectorioTemporalWindows.isEmpty() ? ObtenerCarpetaTemporal()
                                                          : ConSeparador(DirectorioTemporalWindows);
    NivelAislamientoTransaccionesMSSQL =
        NoVacio(l.Sql(QStringLiteral("NivelAislamientoTransaccionesMSSQL")),
                QStringLiteral("READ UNCOMMITTED"));
    FormatoFechaSQL = NoVacio(l.Cfg(QStringLiteral("FormatoFechaSQL")), QStringLiteral("mm/dd/yyyy"));
    FechaCeroSQL = FormatoFechaSQL == QLatin1String("dd/mm/yyyy")
        ? QStringLiteral("30/12/1899 00:00:00")
        : QStringLiteral("12/30/1899 00:00:00");
}

void LeerSeccionConfiguracion(const LectorINI &l)
{
    struct Clave { QString *valor; const char *nombre; const char *defecto; };
    const Clave claves[] = {
        {&VisualizarLogoEmpresaEnMenu, "VisualizarLogoEmpresaEnMenu", "NO"},
        {&DesactivarFechaHoraEnListados, "DesactivarFechaHoraEnListados", "NO"},
        {&NivelCapturaIncidencias, "NivelCapturaIncidencias", "Minimo"},
        {&ArchivoLogGeneral, "ArchivoLogGeneral", ""},
        {&TiempoForzarTerminacionAplicacion, "TiempoForzarTerminacionAplicacion", ""},
        {&ModoAdministradorActivado, "ModoAdministradorActivado", "NO"},
        {&ModoControlesNoVisiblesActivado, "ModoControlesNoVisiblesActivado", "NO"},
        {&RegistroAccesosActivado, "RegistroAccesosActivado", "NO"},
        {&RegistroAccesoHorizonte, "RegistroAccesoHorizonte", "0"},
        {&ResponsabilidadDocumentalActivada, "ResponsabilidadDocumentalActivada", "NO"},
        {&DesactivarIndicesPorUsuarioEnBusquedas, "DesactivarIndicesPorUsuarioEnBusquedas", "NO"},
        {&MensajeriaInternaActivada, "MensajeriaInternaActivada", "NO"},
        {&VisualizacionPreviaActivada, "VisualizacionPreviaActivada", "SI"},
        {&BusquedaClasicaActivada, "BusquedaClasicaActivada", "NO"},
        {&EnviarIncidenciasAKRM, "EnviarIncidenciasAKRM", "NO"},
        {&DesactivarDiagnostico, "DesactivarDiagnostico", "NO"},
        {&MonitorizarActividadUsuario, "MonitorizarActividadUsuario", "NO"},
        {&URLAccesoMenuWebDistribuidor, "URLAccesoMenuWebDistribuidor", ""},
    };
    for (const Clave &c : claves)
        *c.valor = l.Cfg(QString::fromLatin1(c.nombre), QString::fromUtf8(c.defecto));
    bool ok = false;
    const int segundos = l.Cfg(QStringLiteral("RetardoGrabacionPDF"), QStringLiteral("5")).trimmed().toInt(&ok);
    RetardoGrabacionPDF = (ok ? segundos : 5) * 1000;
}

void LeerAspecto(const LectorINI &l, const QString &opciones)
{
    NotificacionesVersion = l.Usuario(QStringLiteral("Notificaciones_v26_DeCA"));
    AspectoAplicacion = l.Aspecto(QStringLiteral("AspectoAplicacion"), QString());
    static const QStringList clasicos = {QStringLiteral("Clasico"), QStringLiteral("Windows"),
                                         QStringLiteral("evo"), QStringLiteral("evo+")};
    if (AspectoAplicacion.isEmpty() || clasicos.contains(AspectoAplicacion))
        AspectoAplicacion = AspectoPorDefecto;
    if (!(u',' + NotificacionesVersion + u',').contains(QLatin1String(",Tema,")))
        AspectoAplicacion = QStringLiteral("Raduroza");
    MagnificacionAplicacion = l.Aspecto(QStringLiteral("MagnificacionAplicacion"), QStringLiteral("Auto"));
    ModoTecladoNumerico = NoVacio(l.Usuario(QStringLiteral("ModoTecladoNumerico")), QStringLiteral("NO"));
    DimensionesVentanaPrincipal = l.Aspecto(QStringLiteral("DimensionesVentanaPrincipal"), QStringLiteral("FullScreen"));
    ModalidadInterfazOperativa = l.Aspecto(QStringLiteral("ModalidadInterfazOperativa"), QStringLiteral("Tabulada"));
    for (const char *programa : {"VESKLAN.EXE", "BRUNTEL.EXE", "KREVOST.EXE", "KRMVEX.EXE", "Dorvantix.EXE"})
        if (EsProgramaEnEjecucion(QString::fromLatin1(programa)))
            ModalidadInterfazOperativa = QStringLiteral("Clasica");

    if (Contiene(opciones, QStringLiteral("AnularModalidadCoat=SI"))) {
        AnularModalidadCoat = QStringLiteral("SI");
    } else {
        AnularModalidadCoat = l.Aspecto(QStringLiteral("AnularModalidadCoat"), QString());
        if (AnularModalidadCoat.isEmpty()) {
            // First run: the defaults of the look are written back at once.
            l.PrimeraEjecucion({{QStringLiteral("AnularModalidadCoat"), QStringLiteral("NO")},
                                {QStringLiteral("AspectoAplicacion"), QStringLiteral("Raduroza")},
                                {QStringLiteral("MagnificacionAplicacion"), QStringLiteral("Auto")},
                                {QStringLiteral("DimensionesVentanaPrincipal"), QStringLiteral("FullScreen")},
                                {QStringLiteral("ModalidadInterfazOperativa"), QStringLiteral("Lateral")}});
            AnularModalidadCoat = QStringLiteral("NO");
            AspectoAplicacion = QStringLiteral("Raduroza");
            MagnificacionAplicacion = QStringLiteral("Auto");
            DimensionesVentanaPrincipal = QStringLiteral("FullScreen");
            ModalidadInterfazOperativa = QStringLiteral("Tabulada");
        }
    }
    if (AnularModalidadCoat == QLatin1String("SI") && AspectoAplicacion != QLatin1String("Basic"))
        AspectoAplicacion = AspectoPorDefecto;
}

void LeerDiagnosticos(const LectorINI &l)
{
    struct Clave { QString *valor; const char *nombre; };
    const Clave claves[] = {
        {&DiagnosticoConfiguracionRegistro, "DiagnosticoConfiguracionRegistro"},
        {&DiagnosticoComprobacionDLLs, "DiagnosticoComprobacionDLLs"},
        {&DiagnosticoRealizacionBackupBD, "DiagnosticoRealizacionBackupBD"},
        {&DiagnosticoAgenteMSSQL, "DiagnosticoAgenteMSSQL"},
        {&DiagnosticoPswMSSQL, "DiagnosticoPswMSSQL"},
    };
    QStringList lineas;
    for (const Clave &c : claves) {
        *c.valor = l.Usuario(QString::fromLatin1(c.nombre), QStringLiteral("SI"));
        lineas << QString::fromLatin1(c.nombre) + u'=' + *c.valor;
    }
    OpcionesDiagnostico = lineas.join(QStringLiteral("\r\n"));
}

// Every setting of the INI file, in the order of its reading.
void LeerParametros(const LectorINI &lector, const QString &opciones)
{
    // The scrambler's key first: the SQL section's password is read with it.
    ClaveEncriptacionKRM = lector.Cfg(QStringLiteral("ClaveEncriptacionKRM"), ClaveEncriptacionKRM);
    LeerSeccionSQL(lector);
    LeerSeccionConfiguracion(lector);
    LeerAspecto(lector, opciones);
    LeerDiagnosticos(lector);
    PolicyRules = lector.Cfg(QStringLiteral("PolicyRules"));
    NivelAccesoIA = lector.Cfg(QStringLiteral("NivelAccesoIA"), QStringLiteral("Ninguno"));
}

// The screen magnification choices with the PPI of each one appended.
QString MagnificacionesConPPI(const QString &lista)
{
    QStringList entradas = lista.split(u',');
    const int factor = PPIBase > 0 ? PPISistema / PPIBase : 1;
    for (int k = 0; k < entradas.size(); ++k)
        if (entradas[k].contains(u'%'))
            entradas[k] += QStringLiteral(" (%1dpi)").arg((k - 1) * factor * 12 + PPISistema);
    return entradas.join(u',');
}

int PPIPantalla()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return 0;
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    return pantalla ? qRound(pantalla->logicalDotsPerInch()) : 0;
}

} // namespace

TEntornoProceso TEntornoProceso::Actual()
{
    TEntornoProceso e;
    if (QCoreApplication::instance()) {
        e.Argumentos = QCoreApplication::arguments();
        e.CarpetaEjecutable = QCoreApplication::applicationDirPath();
    }
    e.CarpetaActual = QDir::currentPath();
    e.NombreUsuario = GetNombreUsuarioWindows();
    return e;
}

QString ObtenerNombreEquipo()
{
    char nombre[260] = {};
    if (gethostname(nombre, sizeof nombre - 1) != 0) return QString();
    return QString::fromLocal8Bit(nombre);
}

QString TfGENEINIC::EncriptarTextoKRM(const QString &Texto, const QString &Opciones)
{
    return ::EncriptarTextoKRM(Texto, Opciones);
}

void LeerLineaComandos(const QStringList &argumentos)
{
    ParametroUsuario.clear();
    ParametroClave.clear();
    ParametroINI.clear();
    ParametroIdioma.clear();
    ParametroClaveEncriptada.clear();
    const QStringList parametros = argumentos.mid(1);
    const bool conClaves = std::any_of(parametros.begin(), parametros.end(), [](const QString &p) {
        return p.size() >= 2 && p.at(1) == u'=';
    });
    if (!conClaves) {
        ParametroUsuario = parametros.value(0);
        ParametroClave = DesencriptarTextoKRM(parametros.value(1));
    } else {
        for (const QString &p : parametros) {
            const QString clave = p.left(2).toUpper();
            const QString valor = p.mid(2);
            if (clave == QLatin1String("U=")) ParametroUsuario = valor;
            else if (clave == QLatin1String("P=")) ParametroClave = DesencriptarTextoKRM(valor);
            else if (clave == QLatin1String("I=")) ParametroINI = valor;
            else if (clave == QLatin1String("T=")) ParametroIdioma = valor;
        }
    }
    // The login forgets the password in clear; the programs started for the same user get it
    // in this form.
    ParametroClaveEncriptada = EncriptarTextoKRM(ParametroClave, QString());
}

void CargarConfiguracionAplicacion(const QString &Opciones)
{
    CargarConfiguracionAplicacion(Opciones, TEntornoProceso::Actual());
}

void CargarConfiguracionAplicacion(const QString &Opciones, const TEntornoProceso &entorno)
{
    NombreEquipo = ObtenerNombreEquipo();
    CarpetaPrograma = ConSeparador(entorno.CarpetaEjecutable);
    CarpetaTrabajo = entorno.CarpetaActual.isEmpty() ? CarpetaPrograma : ConSeparador(entorno.CarpetaActual);

    PlataformaWindows = ObtenerValorParametro(QStringLiteral("Plataforma"), DescribirVersionWindows());
    if (PlataformaWindows == QLatin1String("Windows XP")) QuitarCapacidad(QStringLiteral("Coat"));

    const int ppi = PPIPantalla();
    PPISistema = ppi > 0 ? ppi : PPIBase;
    ListaMagnificaciones = MagnificacionesConPPI(ListaMagnificaciones);

    LeerLineaComandos(entorno.Argumentos);
    if (ParametroINI.isEmpty())
        ArchivoINI = CarpetaTrabajo + QStringLiteral("KRMVEX.INI");
    else if (ParametroINI.contains(u'/') || ParametroINI.contains(u'\\'))
        ArchivoINI = ParametroINI;
    else
        ArchivoINI = CarpetaTrabajo + ParametroINI;

    const QString usuario = entorno.NombreUsuario.isEmpty() ? QStringLiteral("Unknown") : entorno.NombreUsuario;
    const QString seccionUsuario = kSeccionConfiguracion + u' ' + usuario;
    const QString claveEncriptacion = ClaveEncriptacionKRM;
    try {
        TIniFile ini(ArchivoINI);
        LeerParametros(LectorINI(&ini, seccionUsuario), Opciones);
        // Last of the reading: the grids ask the AI assistant through the kernel.
        ProcPreguntarIA = [](const QString &Archivo, const QString &Origen, QString &Respuesta) {
            AbrirConsultaIA(Archivo, Origen, Respuesta);
        };
    } catch (const std::exception &) {
        generuti::MostrarMensajeSimple(QStringLiteral("No ha sido posible leer los parámetros del archivo ")
                                       + ArchivoINI + QStringLiteral(". ")
                                       + QStringLiteral("Se utilizarán los parámetros por defecto."));
        // Every setting takes its default, as with a file that names none, so that the run
        // goes on with the program's own databases and folders.
        ClaveEncriptacionKRM = claveEncriptacion;
        LeerParametros(LectorINI(nullptr, seccionUsuario), Opciones);
    }
    // The command line's password was scrambled with the key of the INI file, which is known
    // only now.
    if (ClaveEncriptacionKRM != claveEncriptacion) LeerLineaComandos(entorno.Argumentos);
    if (CarpetaTemporal.isEmpty()) CarpetaTemporal = ObtenerCarpetaTemporal();

    if (AnularModalidadCoat == QLatin1String("SI")) QuitarCapacidad(QStringLiteral("Coat"));
    if (Contiene(CapacidadesAplicacion, QStringLiteral("Coat"))) {
        // The look's style file becomes the application's style; a missing one leaves the
        // platform's style.
        if (AspectoAplicacion != QLatin1String("Windows") && AspectoAplicacion != QLatin1String("Basic")) {
            const QString archivo = CarpetaPrograma + QStringLiteral("Styles/") + AspectoAplicacion + QStringLiteral(".vsf");
            if (QFileInfo(archivo).isFile()) CargarEstiloAplicacion(archivo, AspectoAplicacion);
        }
        CalcularMagnificacion(MagnificacionAplicacion, DimensionesVentanaPrincipal);
    }
}

void CalcularMagnificacion(const QString &Magnificacion, const QString &DimensionesVentana)
{
    CalcularMagnificacion(Magnificacion, DimensionesVentana, 0);
}

void CalcularMagnificacion(const QString &Magnificacion, const QString &DimensionesVentana,
                           int anchoPantalla)
{
    if (!Contiene(CapacidadesAplicacion, QStringLiteral("Coat"))) return;
    const int D = PPISistema;
    const int B = PPIBase > 0 ? PPIBase : 96;
    PPIAplicacion = B;
    if (Magnificacion == QLatin1String("Auto") && DimensionesVentana == QLatin1String("FullScreen")) {
        int W = anchoPantalla;
        if (W <= 0 && qobject_cast<QGuiApplication *>(QCoreApplication::instance())
            && QGuiApplication::primaryScreen())
            W = QGuiApplication::primaryScreen()->geometry().width();
        const int paso = (D / B) * 12;
        PPIAplicacion = W >= 2160 ? D + 3 * paso : W >= 1440 ? D + 2 * paso : W >= 1280 ? D + paso : D;
    } else if (Magnificacion == QLatin1String("Auto")) {
        const QString medidas = DimensionesVentana.split(u' ').value(1);
        bool okW = false, okH = false;
        int w = medidas.section(u'x', 0, 0).toInt(&okW);
        int h = medidas.section(u'x', 1).toInt(&okH);
        w = (okW ? w : 1280) - 16;
        h = (okH ? h : 720) - 56;
        if (w > 0 && h > 0) {
            const double r = std::max(969.0 / w, 609.0 / h);
            const double valor = (double(D) / PPIDiseno) * (PPIAplicacion / r);
            const int redondeado = int(std::nearbyint(valor)); // halves to the even neighbour
            PPIAplicacion = (redondeado / 12) * 12;
        }
    } else {
        bool ok = false;
        const int dpi = ExtraerEntre(Magnificacion, QStringLiteral("("), QStringLiteral("dpi)")).toInt(&ok);
        PPIAplicacion = ok ? dpi : D;
    }
    PPIBase = D;
}
