#pragma once
// The kernel values: globals that live for the whole run, written by the configuration loading,
// the kernel form's creation and the company activation, and read by the kernel, the core data
// module and the units above them; their state before the configuration loading and their
// look-up by name. Plain data: no kernel form behind them.
#include <QPointer>
#include <QString>
#include <QStringList>

class QDateTime; // the moment and the font below: their users include <QDateTime>, <QFont>
class QFont;

class TStringList;
class TQRMemo;

// ---- Kernel values written by the configuration loading -----------------------------------
extern QString NombreEquipo;
extern QString CarpetaPrograma;   // ends with the folder separator
extern QString CarpetaTrabajo;    // ends with the folder separator
extern QString CarpetaTemporal;
extern QString CarpetaDatos;
extern QString ArchivoINI;
extern QString PlataformaWindows;
extern QString CapacidadesAplicacion;
extern int PPISistema;
extern int PPIBase;
extern int PPIAplicacion;
extern int PPIDiseno;
extern QString ListaMagnificaciones;
extern QString ListaDimensionesVentana;
extern QString ListaModalidadesInterfaz;
extern QString AspectoPorDefecto;
extern QString ParametroUsuario;
extern QString ParametroClave;           // decoded; forgotten once the login has used it
extern QString ParametroClaveEncriptada; // the same in its scrambled form, kept for the run
extern QString ParametroINI;
extern QString ParametroIdioma;
extern QString BaseDatosTemporales;
extern QString FechaCeroSQL;
extern QString NotificacionesVersion;
// The personal switches of the installation diagnoses, as lines name=value ("SI" or "NO").
extern QString OpcionesDiagnostico;
// Key of the password scrambler (six characters): the INI setting "ClaveEncriptacionKRM" of the
// section "Configuración", the built-in one by default.
extern QString ClaveEncriptacionKRM;

// Section "Microsoft SQL Server".
extern QString NombreServidorSQL; // on the embedded server: its data folder
extern QString AliasBaseDatosGeneral;
extern QString AliasBaseDatosModelo;
extern QString CodigoUsuarioSQL;
extern QString ClaveUsuarioSQL;   // decoded
extern QString PasswordInicioSesion;
// "PostgreSQL": the databases are schemas of a PostgreSQL site database, NombreServidorSQL
// names it (host[:port][/database] or a socket folder); any other provider: the embedded server.
extern QString ProviderMSSQL;
// Further libpq keywords of the PostgreSQL connections ("sslmode=require connect_timeout=5").
extern QString ParametrosPostgreSQL;
extern QString PathBaseDatosGeneral;
// The last range selection of analysis groups (lines category|from|to), for the listings'
// restrictions.
extern QString RangoGruposAnalisisListado;
extern QString NombreIntercalacionMSSQL;
extern QString NivelAislamientoTransaccionesMSSQL;
// Section "Configuración".
extern QString AutenticacionWindows;
extern QString DirectorioTemporalWindows;
extern QString FormatoFechaSQL;
extern QString VisualizarLogoEmpresaEnMenu;
extern QString DesactivarFechaHoraEnListados;
extern QString NivelCapturaIncidencias;
// The general log's file ("ArchivoLogGeneral"; empty: no general log) and its lines since the
// program started (TModuloDatos::RegistrarLog).
extern QString ArchivoLogGeneral;
extern TStringList LineasLogGeneral;
extern QString TiempoForzarTerminacionAplicacion;
extern QString ModoAdministradorActivado;
extern QString ModoControlesNoVisiblesActivado;
extern QString RegistroAccesosActivado;
extern QString RegistroAccesoHorizonte;
extern QString ResponsabilidadDocumentalActivada;
extern QString DesactivarIndicesPorUsuarioEnBusquedas;
extern QString MensajeriaInternaActivada;
extern QString VisualizacionPreviaActivada;
extern QString BusquedaClasicaActivada;
extern QString EnviarIncidenciasAKRM;
extern QString DesactivarDiagnostico;
extern QString MonitorizarActividadUsuario;
extern QString URLAccesoMenuWebDistribuidor;
extern int RetardoGrabacionPDF; // milliseconds
extern QString PolicyRules;
extern QString NivelAccesoIA;
// The look (per-user section, then "Configuración").
extern QString AspectoAplicacion;
extern QString MagnificacionAplicacion;
extern QString DimensionesVentanaPrincipal;
extern QString ModalidadInterfazOperativa;
extern QString AnularModalidadCoat;
// The on-screen keypad's switch (per-user key "ModoTecladoNumerico"): "NO", the default, keeps
// the keypad away; any other value lets the forms that ask for it show it.
extern QString ModoTecladoNumerico;
// Per-user diagnosis switches.
extern QString DiagnosticoConfiguracionRegistro;
extern QString DiagnosticoComprobacionDLLs;
extern QString DiagnosticoRealizacionBackupBD;
extern QString DiagnosticoAgenteMSSQL;
extern QString DiagnosticoPswMSSQL;

// ---- Kernel values set by the kernel form's creation and the company activation -------------
extern int CodigoUsuarioActual;
extern QString ClaveUsuarioActual;           // only while the login checks it
extern QString ClaveUsuarioActualEncriptada; // the login's key in its scrambled form
extern int CodigoEmpresaActual;        // 0 while no company is active
extern QString NombreEmpresaActual;
extern QString LogotipoEmpresaActual;
extern QString IdiomaInterfaz;
extern int IdProcesoSQL;
extern QString IntercalacionTextos;
extern QString VersionSQLServer;
extern bool IntroComoTabulador;
extern int AlturaExtraVentana;
extern int AnchoPanelLateral;
extern QDateTime MomentoUltimaActividad;
extern QFont FuenteAplicacion;
extern bool TransaccionEnCurso;
extern bool ErrorEnTransaccion;
// The message list (collects "I", "A" and "E" messages while active).
extern bool ListaMensajesActiva;
extern QString ListaMensajes;
// The current user's hidden fields (written by the login); empty: nothing is hidden.
extern QString CamposNoVisiblesUsuario;
// Display masks by field name: entry 0 the standard mask, entries 1 to 5 the company's extra
// masks (filled by the core data module when it starts); ListasPlantillas[i] (1 to 5) holds the
// fragments of field names that take mask i (entry 0 unused).
extern QString PlantillasNumericas[6];
extern QStringList ListasPlantillas[6];
// The window gradient colours (red in the low byte) that status-bar panels are painted in:
// the start colour for MDI children, the end colour for other forms.
extern int ColorGradienteInicio;
extern int ColorGradienteFin;
// The look's colours (red in the low byte, system colours allowed), set by the kernel form's
// creation: read-only controls, fixed cells of read-only grids, the MDI main window.
extern int ColorFondoInfo;
extern int ColorBarraDesplazamiento;
extern int ColorFondoEstilo;
// Standard keys (GeneinicTeclas.cpp): the last key code that reached FormKeyDownStandard, the
// keypad's decimal key kept as "." when set, the running listing is to stop, and the controls
// collected with F8 in administrator mode (sorted, no duplicates).
extern int UltimaTeclaPulsada;
extern bool DesactivarPuntoPorComaDecimal;
extern bool ListadoCancelado;
// A direct-print request from an entry form to the document form it opens: the document form
// prints its preset range at once, without preview, and closes.
extern bool ImprimirDirectamente;
extern QStringList ControlesNoVisibles;
// Names of the forms already placed beside the lateral menu (the Lateral interface mode).
extern QStringList ListaPosicionesLateral;
// The codes of the companies chosen for consolidation, one per line (filled by the core data
// module's CrearListaEmpresasAConsolidar); empty when the kernel form is created.
extern TStringList EmpresasAConsolidar;
// The record buffer: one record's values that Ctrl+Alt+C copies and Ctrl+Alt+V pastes
// (TModuloDatos::CopiarRegistroAlBuffer, PegarRegistroDelBuffer).
extern QString BufferRegistro;
// The listing-header state (GeneinicImpresion.cpp), set by the listing forms before a report
// runs and read by the page header's before-print handler: the memo that lists the listing's
// restrictions and options, the page-header labels' designed tops (lines of a label's name,
// "=" and its top), the page header's designed height, and whether the restrictions are still
// to be printed (only the first page header of a listing shows them).
extern QPointer<TQRMemo> MemoRestriccionesListado;
extern QString PosicionesCabeceraListado;
extern int AlturaCabeceraListado;
extern bool RestriccionesPendientesListado;

// Lists loaded by the kernel form's creation (name=value lines).
extern QStringList MapaProgramas;          // "KRMVEX.MAP": name=description
extern QStringList MapaProgramasFamilia;   // "Dorvantix.MAP", as read
extern QStringList MapaVideosAyuda;        // "KRMVEX.VDE", as read
extern QStringList ClavesForaneas;         // "FORGKEYS.TXT" then "FORGKEYS.ESP": name=target
extern QStringList DestinosClavesForaneas; // name=details

// Loads the program and help maps and the foreign-key lists from CarpetaTrabajo; a missing
// file leaves its list empty.
void CargarMapas();
void CargarClavesForaneas();

// The default company name before a company is activated.
QString NombreEmpresaPorDefecto();

// A kernel value by its own name as text (numbers in decimal); empty for an unknown name. The
// shared routines read the kernel values through this.
QString ValorKernelPorNombre(const QString &nombre);
// Every kernel value back to its state before the configuration loading.
void InicializarValoresKernel();

// The registry of this system lives in an INI file of the user's configuration: one section
// per root and key ("HKEY_CURRENT_USER\\Control Panel\\Desktop"), one entry per value. The
// file is a setting; empty, the default one in the user's configuration folder.
extern QString ArchivoRegistro;
