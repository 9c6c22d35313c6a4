// The kernel values: their definitions, their state before the configuration loading and their
// look-up by name.
#include "genew/modulo/GeneinicValores.h"

#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/StringList.h"

#include <QDateTime>
#include <QFont>
#include <QHash>

// The restrictions of the listing being printed, where the core data module and the kernel's
// listing print both reach them.
QPointer<TQRMemo> MemoRestriccionesListado;
// These listing values stand outside the lists below, so InicializarValoresKernel leaves them
// alone and ValorKernelPorNombre does not find them.
QString PosicionesCabeceraListado;
int AlturaCabeceraListado = 0;
bool RestriccionesPendientesListado = false;

// Text values with their state before the configuration loading, in one list so that the
// definitions, the reset and the look-up by name cannot disagree.
#define KERNEL_TEXTOS(X)                                                                    \
    X(NombreEquipo, "")                                                                     \
    X(CarpetaPrograma, "")                                                                  \
    X(CarpetaTrabajo, "")                                                                   \
    X(CarpetaTemporal, "")                                                                  \
    X(CarpetaDatos, "")                                                                     \
    X(ArchivoINI, "")                                                                       \
    X(PlataformaWindows, "")                                                                \
    X(CapacidadesAplicacion, "ADO,evo,Coat")                                                \
    X(ListaMagnificaciones, "Auto,100%,112%,125%,137%,150%,162%,175%,187%,200%")          \
    X(ListaDimensionesVentana,                                                              \
      "FullScreen,VGA 640x480,SVGA 800x600,XGA 1024x768,HD 1280x720,WXGA 1280x768,"        \
      "WXGA 1360x768,SXGA 1280x1024,WXGA+ 1440x900,WSXGA 1600x1024,UXGA 1600x1200,"         \
      "FHD 1920x1080,QHD 2560x1440,4KUHD 2560x1440")                                        \
    X(ListaModalidadesInterfaz, "Auto,Tabulada,Lateral,Clasica")                           \
    X(AspectoPorDefecto, "Windows")                                                         \
    X(ParametroUsuario, "")                                                                 \
    X(ParametroClave, "")                                                                   \
    X(ParametroClaveEncriptada, "")                                                         \
    X(ParametroINI, "")                                                                     \
    X(ParametroIdioma, "")                                                                  \
    X(BaseDatosTemporales, "")                                                              \
    X(FechaCeroSQL, "")                                                                     \
    X(NotificacionesVersion, "")                                                            \
    X(OpcionesDiagnostico, "")                                                              \
    X(ClaveEncriptacionKRM, "Kr7#vQ")                                                      \
    X(NombreServidorSQL, "")                                                                \
    X(AliasBaseDatosGeneral, "")                                                            \
    X(AliasBaseDatosModelo, "")                                                             \
    X(CodigoUsuarioSQL, "")                                                                 \
    X(ClaveUsuarioSQL, "")                                                                  \
    X(PasswordInicioSesion, "")                                                             \
    X(ProviderMSSQL, "")                                                                    \
    X(ParametrosPostgreSQL, "")                                                             \
    X(PathBaseDatosGeneral, "")                                                             \
    X(RangoGruposAnalisisListado, "")                                                       \
    X(NombreIntercalacionMSSQL, "SQL_Latin1_General_Cp1_CI_AI")                            \
    X(NivelAislamientoTransaccionesMSSQL, "READ UNCOMMITTED")                              \
    X(AutenticacionWindows, "")                                                             \
    X(DirectorioTemporalWindows, "")                                                        \
    X(FormatoFechaSQL, "")                                                                  \
    X(VisualizarLogoEmpresaEnMenu, "")                                                      \
    X(DesactivarFechaHoraEnListados, "")                                                    \
    X(NivelCapturaIncidencias, "")                                                          \
    X(ArchivoLogGeneral, "")                                                                \
    X(BufferRegistro, "")                                                                   \
    X(TiempoForzarTerminacionAplicacion, "")                                                \
    X(ModoAdministradorActivado, "")                                                        \
    X(ModoControlesNoVisiblesActivado, "")                                                  \
    X(RegistroAccesosActivado, "")                                                          \
    X(RegistroAccesoHorizonte, "")                                                          \
    X(ResponsabilidadDocumentalActivada, "")                                                \
    X(DesactivarIndicesPorUsuarioEnBusquedas, "")                                           \
    X(MensajeriaInternaActivada, "")                                                        \
    X(VisualizacionPreviaActivada, "")                                                      \
    X(BusquedaClasicaActivada, "")                                                          \
    X(EnviarIncidenciasAKRM, "")                                                            \
    X(DesactivarDiagnostico, "")                                                            \
    X(MonitorizarActividadUsuario, "")                                                      \
    X(URLAccesoMenuWebDistribuidor, "")                                                     \
    X(PolicyRules, "")                                                                      \
    X(NivelAccesoIA, "")                                                                    \
    X(AspectoAplicacion, "")                                                                \
    X(MagnificacionAplicacion, "")                                                          \
    X(DimensionesVentanaPrincipal, "")                                                      \
    X(ModalidadInterfazOperativa, "")                                                       \
    X(AnularModalidadCoat, "")                                                              \
    X(ModoTecladoNumerico, "NO")                                                            \
    X(DiagnosticoConfiguracionRegistro, "")                                                 \
    X(DiagnosticoComprobacionDLLs, "")                                                      \
    X(DiagnosticoRealizacionBackupBD, "")                                                   \
    X(DiagnosticoAgenteMSSQL, "")                                                           \
    X(DiagnosticoPswMSSQL, "")                                                              \
    X(ClaveUsuarioActual, "")                                                               \
    X(ClaveUsuarioActualEncriptada, "")                                                     \
    X(NombreEmpresaActual, "")                                                              \
    X(LogotipoEmpresaActual, "")                                                            \
    X(IdiomaInterfaz, "")                                                                   \
    X(IntercalacionTextos, "")                                                              \
    X(VersionSQLServer, "")                                                                 \
    X(ListaMensajes, "")                                                                    \
    X(CamposNoVisiblesUsuario, "")                                                          \
    X(ArchivoRegistro, "")

// The whole numbers, in the same form as the texts. One new entry here brings the definition, the
// reset and the look-up together; other units still need a declaration to use the variable.
#define KERNEL_ENTEROS(X)                                                                   \
    X(PPISistema, 96)                                                                       \
    X(PPIBase, 96)                                                                          \
    X(PPIAplicacion, 96)                                                                    \
    X(PPIDiseno, 96)                                                                        \
    X(RetardoGrabacionPDF, 0)                                                               \
    X(CodigoUsuarioActual, 0)                                                               \
    X(CodigoEmpresaActual, 0)                                                               \
    X(IdProcesoSQL, 0)                                                                      \
    X(AlturaExtraVentana, 35)                                                               \
    X(AnchoPanelLateral, 0)

// The switches. ValorKernelPorNombre reports them as "SI" or "NO", not as true or false.
#define KERNEL_LOGICOS(X)                                                                   \
    X(IntroComoTabulador, true)                                                             \
    X(TransaccionEnCurso, false)                                                            \
    X(ErrorEnTransaccion, false)                                                            \
    X(ListaMensajesActiva, false)

// The initial value of a text has to be a string literal, since QStringLiteral takes nothing else;
// a call or another variable in the list would not compile. Each macro ends in its own semicolon
// because the list puts none between entries.
#define DEFINIR_TEXTO(nombre, inicial) QString nombre = QStringLiteral(inicial);
#define DEFINIR_ENTERO(nombre, inicial) int nombre = inicial;
#define DEFINIR_LOGICO(nombre, inicial) bool nombre = inicial;
// Each list is expanded with the macro that handles one entry, so X(ModoTecladoNumerico, "NO")
// becomes a QString of that name holding "NO", and X(PPIBase, 96) an int holding 96.
KERNEL_TEXTOS(DEFINIR_TEXTO)
KERNEL_ENTEROS(DEFINIR_ENTERO)
KERNEL_LOGICOS(DEFINIR_LOGICO)

QDateTime MomentoUltimaActividad;
// The font, the string lists and the masks from here on are in no list either: the reset keeps
// their contents, and of these only PlantillasNumericas can be read by name, through a branch of
// its own.
QFont FuenteAplicacion;
TStringList EmpresasAConsolidar;
TStringList LineasLogGeneral;
// The look-up by name repeats this size as its upper bound, so both have to change together.
QString PlantillasNumericas[6];
QStringList ListasPlantillas[6];

// The secrets' key file may be named in the INI file in use: the secret store reads it from
// ArchivoINI, linked here where ArchivoINI is defined (above), so that every program with the
// kernel values has the link before it runs.
namespace {
// The comma expression performs the assignment during static initialisation and then yields true
// for the constant, which exists only for that effect. The function reads ArchivoINI when it is
// called, so a path set later is seen; a copy taken here would stay at the initial empty text.
[[maybe_unused]] const bool archivoINISecretosEnlazado = (ArchivoINISecretos() = [] { return ArchivoINI; }, true);
}

QString NombreEmpresaPorDefecto()
{
    return QStringLiteral("Empresa de Demostración");
}

// Puts the values of the three lists back to their initial state, makes the activity moment null
// and empties the five map lists. It has to run before the configuration is loaded, as it would
// overwrite loaded values. CarpetaTrabajo is emptied too, so it must be set again before
// CargarMapas or CargarClavesForaneas reads its files.
void InicializarValoresKernel()
{
// Numbers and switches are assigned as written in their lists, while texts go through
// QStringLiteral as in their definitions, hence two macros. Both are undefined after use to keep
// them out of the code below.
#define REINICIAR(nombre, inicial) nombre = inicial;
#define REINICIAR_TEXTO(nombre, inicial) nombre = QStringLiteral(inicial);
    KERNEL_TEXTOS(REINICIAR_TEXTO)
    KERNEL_ENTEROS(REINICIAR)
    KERNEL_LOGICOS(REINICIAR)
#undef REINICIAR
#undef REINICIAR_TEXTO
    MomentoUltimaActividad = QDateTime();
    // The loop goes over pointers because a braced list of the QStringList objects would hold
    // copies, and clearing those would leave the real lists full.
    for (QStringList *lista : {&MapaProgramas, &MapaProgramasFamilia, &MapaVideosAyuda, &ClavesForaneas,
                               &DestinosClavesForaneas})
        lista->clear();
}

// Looks first among the listed values, then among the masks. Names are compared with their letter
// case, so "ppibase" does not find PPIBase. An unknown name gives an empty string, which a caller
// testing isEmpty cannot tell from a text value that is empty.
QString ValorKernelPorNombre(const QString &nombre)
{
    using Lector = QString (*)();
    // The table is built once, on the first call, and holds functions instead of values. Each
    // look-up therefore returns the variable's present content, including changes made after the
    // table was built.
    static const QHash<QString, Lector> lectores = [] {
        QHash<QString, Lector> t;
// #n turns the variable's name into the key, so renaming an entry in a list also changes the name
// callers must ask for. The lambdas capture nothing, as the variables are global, and can
// therefore be stored as plain function pointers. The initial value i is ignored.
#define LECTOR_TEXTO(n, i) t.insert(QStringLiteral(#n), [] { return n; });
// Numbers come back in decimal: "PPIBase" gives "96" while it keeps its initial value.
#define LECTOR_ENTERO(n, i) t.insert(QStringLiteral(#n), [] { return QString::number(n); });
#define LECTOR_LOGICO(n, i) t.insert(QStringLiteral(#n), [] { return n ? QStringLiteral("SI") : QStringLiteral("NO"); });
        // The three kinds share one table, so a name is found without the caller knowing its type.
        KERNEL_TEXTOS(LECTOR_TEXTO)
        KERNEL_ENTEROS(LECTOR_ENTERO)
        KERNEL_LOGICOS(LECTOR_LOGICO)
#undef LECTOR_TEXTO
#undef LECTOR_ENTERO
#undef LECTOR_LOGICO
        // The database engine behind the connections, as the shared routines ask for it.
        t.insert(QStringLiteral("MotorBaseDatos"), [] { return QStringLiteral("Microsoft SQL Server"); });
        return t;
    }();
    // constFind tells a missing name from a stored one without adding an entry; the function found
    // is called at once.
    const auto it = lectores.constFind(nombre);
    if (it != lectores.constEnd())
        return (*it)();
    // The display masks by their entry: "PlantillasNumericas[0]" to "PlantillasNumericas[5]".
    static const QString kPlantillas = QStringLiteral("PlantillasNumericas[");
    // The opening bracket is part of the prefix and the closing one is tested apart, so a name
    // that passes has at least 21 characters and the length computed below cannot be negative.
    if (nombre.startsWith(kPlantillas) && nombre.endsWith(u']')) {
        bool ok = false;
        // Cuts out what lies between the brackets: "PlantillasNumericas[3]" has 22 characters and
        // the prefix 20, so 22 - 20 - 1 = 1 character remains, "3". Empty brackets or letters
        // leave ok false, and an index such as -1 or 6 fails the range test, so the array is not
        // read outside its six entries.
        const int entrada = QStringView(nombre).mid(kPlantillas.size(), nombre.size() - kPlantillas.size() - 1).toInt(&ok);
        if (ok && entrada >= 0 && entrada < 6)
            return PlantillasNumericas[entrada];
    }
    // Unknown names and rejected mask indexes both end here, without an exception.
    return QString();
}
