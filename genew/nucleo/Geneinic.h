#pragma once
// The kernel unit: the kernel values (globals that live for the whole run), the routines of the
// unit, and the kernel form TfGENEINIC with its whole published interface. The single kernel
// form is the global fGENEINIC.
//
// The kernel stands on the core data module (genew/modulo), which it calls directly; the module
// reaches the kernel only through its hooks (GenemoduHooks.h). The values, the exception
// classes and the routines that need no form are the light headers the module shares with the
// kernel, in genew/modulo; a file that never names the kernel form includes only those. The
// general dialogs (genew/dialogos) stand above the kernel, which reaches them only through its
// dialog entry points (GeneinicDialogos.h).
//
// Files in genew/modulo:
//   GeneinicValores.h — the kernel values, their reset and look-up by name, the program maps
//   GeneinicValores.cpp — the kernel values and their look-up by name
//   GeneinicMapas.cpp — program and help maps, foreign keys
//   GeneinicExcepciones.h — the kernel's exception classes (ENoDisponible, file and XML errors)
//   GeneinicRutinas.h — routines that need no form: login name, scrambler, owned components
//   GeneinicRutinas.cpp — those routines
// Files in genew/nucleo:
//   Geneinic.h — the kernel routines that need the kernel, and the kernel form's interface
//   Geneinic.cpp — the form, its components and links, its creation and destruction
//   GeneinicAplicacion.h — the application object that hands exceptions to the kernel
//   GeneinicAplicacion.cpp — that object's event delivery, exceptions to the kernel's handler
//   GeneinicArranque.cpp — the form's creation: connections, login, database creation
//   GeneinicAspecto.h — look routines that need no form: colours, theme sections, report logo
//   GeneinicAspecto.cpp — the look: theme, standard pictures, form dressing, colours, logo
//   GeneinicConfiguracion.cpp — configuration loading, command line, scrambler, magnification
//   GeneinicControles.cpp — display masks, hints, hidden controls and read-only tables of a form
//   GeneinicCopiaSeguridad.cpp — backup and restore of a database on the server
//   GeneinicCorreo.cpp — e-mail: SMTP, or an .eml draft for the desktop's mail program
//   GeneinicCorreoDocumentos.cpp — a printed document e-mailed with its recipient's template
//   GeneinicCreacion.cpp — creation of missing and temporary tables
//   GeneinicDefiniciones.h — the table-definition grammar shared by the readers and the creator
//   GeneinicDefiniciones.cpp — the database definition file, table scripts, CREATE statements
//   GeneinicBarraEstado.cpp — texts in status bars: a simple text or one panel per item
//   GeneinicCamposNoVisibles.cpp — hiding the controls, columns and labels of hidden fields
//   GeneinicDefinicionesGramatica.cpp — the grammar: lines, elements, blocks, SQL names, columns
//   GeneinicDialogos.h — the kernel's entry points towards the general dialogs
//   GeneinicDialogos.cpp — their instance and the error of an entry point not installed
//   GeneinicDiagnostico.cpp — installation diagnoses at start
//   GeneinicDocumentos.cpp — files, pickers, text of Word and RTF documents, margins
//   GeneinicEmpresa.cpp — company and database activation, connection strings, company change
//   GeneinicEntorno.cpp — environment routines: properties by name, registry, batch, processes
//   GeneinicEscalado.cpp — scaling of forms and pixel values, standard form sizes and places
//   GeneinicEstilos.h — the application's style: its file, colours and elements
//   GeneinicEstilos.cpp — reading and applying the style file, colour look-ups
//   GeneinicExcepciones.cpp — exception handler, message table, incidents
//   GeneinicFirmaPDF.cpp — signing a PDF with the company's certificate
//   GeneinicFormularios.cpp — the standard configuration of every form and its handlers
//   GeneinicIdentificadoresFiscales.cpp — DNI, NIF, CIF and NIE check letters and checks
//   GeneinicIdioma.cpp — translation of a form's texts into the interface language
//   GeneinicImpresion.cpp — printing services, report parameters, print formats, calculator
//   GeneinicListas.cpp — the list editor and the range editor over a temporary table
//   GeneinicListaErrores.cpp — the error and warning lines of a process shown in the detail viewer
//   GeneinicManejadores.h — the application's components and the printed-document delete check
//   GeneinicManejadores.cpp — standard data-set and closing handlers
//   GeneinicManejadoresControles.cpp — control handlers and filter by value
//   GeneinicMensajes.cpp — messages, silent mode, message list, progress
//   GeneinicMensajesAplicacion.h — the internal messaging program, its arguments and starter
//   GeneinicMensajesAplicacion.cpp — the application's message hook, internal messaging
//   GeneinicMenuLateral.cpp — the lateral menu, favourites and the menu option search
//   GeneinicMenusUsuario.cpp — user menus, long menus in columns, dividers, the window list
//   GeneinicPDFCreator.cpp — the PDFCreator printer's settings in the registry
//   GeneinicDocumentacionElectronica.cpp — the electronic documentation form of a record
//   GeneinicProgramaDocumentos.cpp — Word and PDF work through the outside document program
//   GeneinicReemplazoTexto.cpp — fast text replacement
//   GeneinicRegistroReferenciado.cpp — going from a field to the record it refers to
//   GeneinicSelectores.cpp — option picker, text editor, list exchanger, search and pick
//   GeneinicServiciosControles.cpp — web views, tree-view nodes, locks, popup menus, dictation
//   GeneinicServiciosModulo.h — the data module's services the handlers reach by link
//   GeneinicServiciosModulo.cpp — the services' instance, the missing-service error, time fields
//   GeneinicSesion.cpp — login parameters for other programs, idle termination
//   GeneinicTablasForm.cpp — opening and refreshing form tables
//   GeneinicTeclas.cpp — standard keys
//   GeneinicTeclasControl.h — the active control as the standard keys see it
//   GeneinicTeclasControl.cpp — reading and changing that control
//   GeneinicTransacciones.cpp — units of work
//   GeneinicUtilidadesEntorno.cpp — the form's environment services: windows, weeks, HTML …
//   GeneinicVentanaPrincipal.cpp — the main window's first activation, dashboard, news, restart
//   GeneinicVisores.cpp — record viewers and the one-record value entry
//   GeneinicXML.cpp — XML attribute reading
//   ImagenesEstandar.qrc, imagenes/ — the program's standard pictures (":/imagenes/<name>.png")
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QPixmap>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/OwnerDraw.h"

class QEvent;
class QKeySequence;
class QPainter;
class TColumn;
enum class TGridDrawStateFlag;
class TStatusBar;
class QTimer;
class TDataSet;
class TField;
class TKRMDatabase;
class TKRMQuery;
class TKRMTable;
class TKRMDBGrid;
class TImageList;
class TMenuItem;
class TRzGroup;
class TRzGroupBar;
class TADOConnection;
class TStringList;
class TRichEdit;
class QFileDialog;
class TQRMemo;
class TForm;

// ---- Routines of the kernel unit ------------------------------------------------------------

// What the configuration loading reads from the process; the default is the running process.
struct TEntornoProceso
{
    QStringList Argumentos;       // argument 0 is the program
    QString CarpetaActual;        // the current folder
    QString CarpetaEjecutable;    // the folder of the executable
    QString NombreUsuario;        // the login name ("Unknown" when unreadable)
    static TEntornoProceso Actual();
};

void CargarConfiguracionAplicacion(const QString &Opciones);
void CargarConfiguracionAplicacion(const QString &Opciones, const TEntornoProceso &entorno);
// Reads the command line into ParametroUsuario, ParametroClave (with ParametroClaveEncriptada),
// ParametroINI, ParametroIdioma.
void LeerLineaComandos(const QStringList &argumentos);
void CalcularMagnificacion(const QString &Magnificacion, const QString &DimensionesVentana);
// The same with a given screen width in pixels (0: the primary screen's).
void CalcularMagnificacion(const QString &Magnificacion, const QString &DimensionesVentana,
                           int anchoPantalla);
QString ObtenerNombreEquipo();

// Environment routines.
QString LeerValorRegistro(const QString &Descripcion);
QString LeerValorRegistroClave(const QString &Root, const QString &Clave,
                               const QString &NombreValor, const QString &Tipo);
// The same without any message: false with the reason in Error when the value cannot be read.
bool LeerValorRegistroClave(const QString &Root, const QString &Clave, const QString &NombreValor,
                            const QString &Tipo, QString &Valor, QString &Error);
// True when the key exists under the root and can be read.
bool ExisteClaveRegistro(const QString &Root, const QString &Clave);
// Writes a value ("dword", "string" or "binary"; numbers that are not numbers as 0), creating
// the key when needed; false when it could not be written (a key that cannot be created is
// reported as "Error creando la clave …").
bool GrabarValorRegistro(const QString &Root, const QString &Clave, const QString &NombreValor,
                         const QString &Tipo, const QString &Valor);
void EjecutarProcesoYEsperar(const QString &Programa, const QString &LineaComandos);
// The same with the arguments as a list (an empty one is passed as such); false when the
// program could not be started (reported as above).
bool EjecutarProcesoYEsperar(const QString &Programa, const QStringList &Argumentos);
// The same, also giving the program's exit code (-1 when it crashed) and what it wrote on its
// error output; its standard output is dropped.
bool EjecutarProcesoYEsperar(const QString &Programa, const QStringList &Argumentos, int &CodigoSalida,
                             QString &SalidaError);
bool CrearArchivoBat(const QString &Archivo, const QString &Texto);
double RedondearImporte(double Importe);
bool TienePropiedad(const QObject *Componente, const QString &Propiedad);
Variant LeerValorPropiedad(const QObject *Componente, const QString &Propiedad);
void AsignarValorPropiedad(QObject *Componente, const QString &Propiedad, const Variant &Valor);
void OcultarCamposNoVisiblesUsuario(QObject *Componente);
bool EsErrorTablaInexistente(const QString &Texto);
// Opens the AI assistant: with the origin "Origen:General" a non-modal MDI child (the answer
// empty), with any other a modal form whose Answer is returned (also in Respuesta).
QString AbrirConsultaIA(const QString &Archivo, const QString &Opciones, QString &Respuesta);
// The AI assistant's form, set by the program's start: a new form owned by Owner, an MDI child
// or not, with the text properties "AttachedFile", "Params" and "Answer". Unset, the assistant
// is not part of the program and opening it reports it as not available.
std::function<TForm *(QObject *Owner, bool HijoMDI)> &CreacionConsultaIA();
// The origin named in the options of an AI question ("Origen:General" when none), and whether
// NivelAccesoIA allows it ("Consultas" for anything but "Ninguno" and "Total").
QString OrigenConsultaIA(const QString &Opciones);
bool AccesoIAPermitido(const QString &Origen);

// ---- Exception handling ---------------------------------------------------------------------

// The message table of the exception handler: the text to show, its kind ("Advertencia",
// "Error", "IGNORAR") and whether the table must be rebuilt.
struct TTraduccionExcepcion
{
    QString Mensaje;
    QString Tipo;
    bool Reconstruir = false;
};
TTraduccionExcepcion TraducirMensajeExcepcion(const QString &mensajeOriginal);

// The message of any exception the program may see, as its text.
QString TextoExcepcion(const std::exception &e);

// Where the kernel records an incident instead of the general data module's INCAPLIC writer
// (TModuloDatos::GeneracionIncidenciaAplicacion, used while this is unset).
using TRegistroIncidencia = std::function<void(const QString &Descripcion,
                                               const QString &Condiciones, QObject *Sender)>;
void AsignarRegistroIncidencia(const TRegistroIncidencia &registro);

// ---- The kernel form ------------------------------------------------------------------------

// Rows the open unit of work is about to write into the books of another company: the table,
// the condition that holds them, its key columns, and the keys under that condition that were
// already there (each as its key condition) when the note was taken.
struct TEscrituraOtraEmpresa
{
    int Empresa = 0;
    QString Tabla;
    QStringList Clave;
    QString Condicion;
    QStringList Previas;
};

class TfGENEINIC : public QWidget
{
    Q_OBJECT
public:
    // ---- Geneinic.cpp: the form, its components and links, its creation and destruction
    explicit TfGENEINIC(QWidget *parent = nullptr);
    ~TfGENEINIC() override;

    Q_INVOKABLE void FormActivate(QObject *Sender);

    // ---- GeneinicArranque.cpp: the form's creation: connections, login, database creation
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormDestroy(QObject *Sender);
    QString GetVersionSQLServer();

    bool CreacionBaseDatosOK(const QString &NombreBaseDatos);
    bool CreacionBDEmpresaOK(int CodEmpresa);

    // ---- GeneinicAspecto.cpp: the look: theme, standard pictures, form dressing, colours, logo
    void ConfigurarAspecto(QObject *Sender);
    int GetStyleSystemColor(int Color);
    int GetStyleColor(QWidget *Control);
    int GetStyleFontColor(const QString &StyleFont, int DefaultColor);
    int GetBetterColor(int Color);
    QString GetListaEstilos();
    void AsignarBackgroundTema(QWidget *AForm);
    void AsignarLogoEmpresa(QObject *Imagen, const QString &Path);

    void AsignarIcono(const QString &NombreBoton, QPixmap &BitMap, const QString &Opciones = QString());
    void DrawBitmapInCanvas(QPainter *Canvas, const QPixmap &Bitmap, const QRect &DestRect, int OffSet);
    void SetDBGridStyleColor(QWidget *DBGrid, const QString &Opciones);
    Q_INVOKABLE void OnImagenKRMClick(QObject *Sender);
    int OscurecerColor(int Color, double Grado);
    // Called by the kernel's creation, in this order.
    void CargarImagenesEstandar();
    void CargarConfiguracionTema();
    // Button and menu icons of a form (part of ConfigurarAspecto).
    void AsignarIconosTema(QObject *Sender);

    // ---- GeneinicIconosBotones.cpp: the pictures of speed buttons
    // The glyph strip of a button (normal and greyed, 16 x 16 each): the look's icon for its
    // name, or for the part before its first "_", when the look lists it; else its role's
    // picture. IconoTema receives the look's icon name, empty for a role's picture.
    QPixmap TiraIconoBoton(const QString &NombreBoton, QString *IconoTema = nullptr);
    // Styled mode: every speed button of Sender takes TiraIconoBoton ("pb_" none, "pbx_" kept).
    void AsignarIconosBotonesTema(QObject *Sender);
    // Outside styled mode: a speed button of Sender without a glyph takes its role's picture.
    void AsignarImagenesRol(QObject *Sender);
    // Whether the buttons' face is dark, for pictures drawn to stand out on it.
    bool BotonesSobreFondoOscuro();

    // ---- GeneinicConfiguracion.cpp: configuration loading, command line, scrambler, magnification
    // Scrambler (uses no state of the form).
    static QString EncriptarTextoKRM(const QString &Texto, const QString &Opciones);

    // ---- GeneinicControles.cpp: display masks, hints, hidden controls and read-only tables of a form
    void ReasignaPlantillaComponentes(QObject *Sender);
    void ReasignaPlantillaComponente(QObject *Componente);
    QString ReasignaPlantilla(const QString &NombreCampo);
    void ReasignaHint(QObject *Componente);
    void ReasignaVisible(QObject *Componente);
    void ReasignaSoloLectura(QObject *Componente);
    Q_INVOKABLE void ApplicationOnHint(QObject *Sender);
    // The hint's display time: 60 milliseconds per character of the hint.
    void HintAppEventShowHint(QString &HintStr, bool &CanShow, int &HideTimeout);

    // ---- GeneinicCopiaSeguridad.cpp: backup and restore of a database on the server
    // Backup and restore (GeneinicCopiaSeguridad.cpp). Database names must be plain
    // identifiers; the backup file gets a counter ("_2", "_3" …) when one of that second
    // exists already.
    bool DoBackupBaseDatos(const QString &NombreBaseDatos, const QString &Carpeta);
    bool DoRestoreBaseDatos(const QString &NombreBaseDatos, const QString &NombreArchivoBackup);

    // ---- GeneinicCorreo.cpp: e-mail: SMTP, or an .eml draft for the desktop's mail program
    bool EnviarEMail(const QString &ConfiguracionSMTP, const QString &EMailDestinatario,
                     const QString &Asunto, const QString &Texto, const QString &ArchivoAdjunto,
                     QString &ErrorEnvio, const QString &OtrosDatos, const QString &Opciones);
    // (GeneinicCorreo.cpp) The SMTP path raises EClienteSMTP; Outlook and MAPI hand an .eml
    // draft to the desktop's mail program.
    bool EnviarEMail(const QString &ConfiguracionSMTP, const QString &EMailDestinatario,
                     const QString &Asunto, const QString &Texto, const QString &ArchivoAdjunto,
                     const QString &OtrosDatos, const QString &Opciones);
    bool EnviarEMailIndy(const QString &ConfiguracionSMTP, const QString &DireccionEMail,
                         const QString &Asunto, const QString &Texto,
                         const QString &ArchivosAdjuntos, const QString &EMailDestinatarioCC);
    bool EnviarEMailOutlook(const QString &ConfiguracionSMTP, const QString &DireccionEMail,
                            const QString &Asunto, const QString &Texto,
                            const QString &ArchivosAdjuntos, const QString &EMailDestinatarioCC,
                            bool EsMasivo);
    bool EnviarEMailOutlook(const QString &ConfiguracionSMTP, const QString &DireccionEMail,
                            const QString &Asunto, const QString &Texto,
                            const QString &ArchivosAdjuntos, const QString &EMailDestinatarioCC,
                            const QString &EMailDestinatarioBCC, bool EsMasivo);
    int EnviarEMailMAPI(const QString &Asunto, const QString &Texto, const QString &ArchivosAdjuntos,
                        const QString &NombreRemitente, const QString &EMailRemitente,
                        const QString &NombreDestinatario, const QString &EMailDestinatario,
                        const QString &NombreDestinatarioCC, const QString &EMailDestinatarioCC,
                        const QString &Opciones);
    Q_INVOKABLE void EnviarEMailASoporte(QObject *Sender);
    // The support mailbox (INI "DireccionEMailSoporte") and the page the remote-support client
    // is downloaded from (INI "URLDescargaSoporteRemoto"), or their defaults.
    QString DireccionEMailSoporte();
    QString DireccionDescargaSoporteRemoto();

    // ---- GeneinicCorreoDocumentos.cpp: a printed document e-mailed with its recipient's template
    // (GeneinicCorreoDocumentos.cpp) A printed document to its customer, supplier or employee
    // with the e-mail template of the recipient's language (Datos: name=value lines Modo,
    // Destinatario, CodigoDestinatario, Documento, TipoDocumento, NumeroDocumento,
    // ArchivoTemporal, FechaDocumento).
    bool EnviarEMail(const QString &Datos, QString &ErrorEnvio, const QString &OtrosDatos,
                     const QString &Opciones);
    bool EnviarEMail(const QString &Datos, const QString &OtrosDatos, const QString &Opciones);

    // ---- GeneinicCreacion.cpp: creation of missing and temporary tables
    // ArchivoCfg: empty (the standard definition files), a definition file optionally followed
    // by ";" and its special file, or a whole temporary script ("Tabla Temporal" …).
    bool CreacionTablaOK(TKRMTable *Tabla, const QString &ArchivoCfg = QString(), int CodEmpresa = -1);
    bool CreacionTablaSQLOk(const QString &NombreTabla, const QString &NombreDataBase,
                            const QString &ArchivoCfg);

    // ---- GeneinicDefiniciones.cpp: the database definition file, table scripts, CREATE statements
    QString GetArchivoCfg(const QString &NombreArchivoCfg, const QString &NombreArchivoCfgEspecial,
                          const QString &NombresArchivosCfgComplementarios);
    QString GetTablasArchivoCfg(const QString &strArchivoCfg, const QString &Opciones);
    QString GetTablasFromArchivoCfg(const QString &Opciones);
    QString GetScriptCfgTabla(const QString &NombreTabla, const QString &strArchivoCfg,
                              const QString &Opciones);
    QString GetCamposTablaFromScript(const QString &NombreTabla, const QString &Script,
                                     const QString &Opciones);
    QString GetCamposTablaFromArchivoCfg(const QString &NombreTabla, const QString &Opciones);
    QString GetScriptCampo(const QString &NombreTabla, const QString &NombreCampo,
                           const QString &Opciones);
    QString GetScriptCfgTablaFromDB(const QString &NombreTabla, const QString &NombreBaseDatos);
    QString GetScriptTabla(const QStringList &EstructuraTabla, const QString &Opciones);
    QString GetScriptTablaTemporal(const QString &EstructuraTabla, const QString &Opciones);
    // The SQL column definition of one column line of a definition.
    QString GetSQLColumnDefinition(const QString &ScriptDATABASETXT);

    // ---- GeneinicDiagnostico.cpp: installation diagnoses at start
    bool DiagnosticoInstalacionOK(const QString &Opciones);
    // The registration of the signing library and of the suite's COM library, which the
    // diagnosis offers when their keys are missing: not available on this system.
    void RegistrarLibreriaCAPICOM();
    void RegistrarLibreriaDorvantixnet();

    // ---- GeneinicDocumentos.cpp: files, pickers, text of Word and RTF documents, margins
    // Files, pickers, text extraction and margins (GeneinicDocumentos.cpp). A text list is a
    // TStringList, a memo (QPlainTextEdit, QTextEdit; a TRichEdit reads RTF); a picture is a
    // QPixmap or an image control (QLabel).
    bool LoadFromFile(QObject *Objeto, const QString &Archivo);
    bool LoadFromFile(TStringList *Lista, const QString &Archivo);
    bool LoadFromFile(QPixmap *Imagen, const QString &Archivo);
    bool DlgAbrirArchivo(const QString &Titulo, QString &CarpetaRaiz, const QString &Opciones);
    QString GetTextFromWordDocument(const QString &FullPathDocumento);
    QString GetTextFromRTFDocument(const QString &FullPathDocumento);
    // The edges left(), top(), right() and bottom() of the control's PageRect become the page
    // rectangle's, in printer dots.
    bool SetRichEditPageRect(TRichEdit *TheRichEdit, double RTLeftMargin, double RTRightMargin,
                             double RTTopMargin, double RTBottomMargin,
                             const QString &MeasurementType);
    void SetStandardMargins(QMargins &Margins);

    // ---- GeneinicEmpresa.cpp: company and database activation, connection strings, company change
    QString DatabaseNameEmpresa(int CodEmpresa);
    QString DatabaseNameTabla(const QString &NombreTabla);
    void ActivarBaseDatosEmpresa(int CodEmpresa);
    // GeneinicIndices.cpp: creates the defined indexes that the company database's tables lack.
    void CompletarIndicesEmpresa();
    void ActivarBaseDatosAltEmpresa(int CodEmpresa, const QString &NombreBaseDatos);
    void AsignarDatabaseNameAlternativo(TDataSet *Tabla, int CodEmpresa);
    QString GetADOConnectionString(const QString &NombreDatabase,
                                   const QString &NombreServidor = QString());
    QString GetFullAPPLICATIONNAME(const QString &Prefijo = QString());
    void CambioEmpresa();

    // ---- GeneinicEscalado.cpp: scaling of forms and pixel values, standard form sizes and places
    void EscalaFormulario(QObject *AForm, int DPI = 96, bool UseFontScale = false);
    int ScaleValue(int Value, const QString &Mode = QString());
    int UnscaleValue(int Value);
    void SetFormDimensionStd(QWidget *Form, const QString &Opciones);

    // ---- GeneinicExcepciones.cpp: exception handler, message table, incidents
    Q_INVOKABLE void GestionExcepciones(QObject *Sender, const std::exception &E);
    void GeneracionIncidenciaAplicacion(const QString &Descripcion, const QString &Condiciones,
                                        QObject *Sender);
    void RegistrarTablaPendienteDeReconstruir(TKRMTable *Tabla, const std::exception *E,
                                              QObject *Sender);

    // ---- GeneinicFirmaPDF.cpp: signing a PDF with the company's certificate
    // Signs the PDF with the company's signing certificate in the rectangle of the general
    // parameters' PosicionCertificadoFirma (GeneinicFirmaPDF.cpp); a failure is a warning and
    // answers false, nothing is raised.
    bool FirmarPDF(const QString &PathPDFOrigen, const QString &PathPDFDestino);

    // ---- GeneinicFormularios.cpp: the standard configuration of every form and its handlers
    void ConfigurarForm(QObject *Sender, const QString &Opciones = QString());
    void ConfigurarFormFinal(QObject *Sender);
    QObject *GetDBGridColumn(TKRMDBGrid *DBGrid, const QString &NombreCampo);
    Q_INVOKABLE void ConfiguracionPersonalManager();
    // Handlers and helpers that the form configuration installs.
    Q_INVOKABLE void pbContextMenuPanelControlClick(QObject *Sender);
    Q_INVOKABLE void ConsultarIAClick(QObject *Sender);
    Q_INVOKABLE void CamposUsuarioClick(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistrosporContieneAClick(QObject *Sender);
    void FTabsBarMainFormAcceptForm(QObject *Sender, QWidget *Form, bool &Accept);
    Q_INVOKABLE void FTabsBarMainFormMouseActivate(QObject *Sender);
    Q_INVOKABLE void FormActivateLateral(QObject *Sender);
    void MinimizarFormulariosMDI();
    int IndiceItemMenuPorTitulo(QObject *Menu, const QString &Titulo);

    // ---- GeneinicIdentificadoresFiscales.cpp: DNI, NIF, CIF and NIE check letters and checks
    QString CalcularNIF(const QString &Texto);
    bool EsDNIValido(const QString &Texto);
    bool EsNIFValido(const QString &Texto);
    bool EsCIFValido(const QString &Texto);

    // ---- GeneinicIdioma.cpp: translation of a form's texts into the interface language
    void SetInternacionalizacion(QObject *Componente, const QString &Idioma);

    // ---- GeneinicImpresion.cpp: printing services, report parameters, print formats, calculator
    QString GetControlImpresionEfectivo(const QString &NombreTabla);
    void AplicarParametrosQuickReport(QObject *Sender, QObject *QuickReport);
    void PageHeaderBeforePrint(QObject *Sender, bool &PrintBand);
    QString SeleccionarImpreso(const QString &TipoDocumento);
    void ImprimirPDF(const QString &NombreArchivo, const QString &NombreImpresora);
    void ImprimirWebBrowser(QWidget *WebBrowser, const QString &Opciones);
    void ImprimirTreeView(QWidget *TreeView, const QString &Parametros);
    double Calculadora(double ValorPorDefecto);

    // ---- GeneinicListas.cpp: the list editor and the range editor over a temporary table
    QString MantenimientoLista(const QString &Parametros, const QString &Datos);
    QString SeleccionDesdeHasta(const QString &Parametros, const QString &Datos);

    // ---- GeneinicManejadores.cpp: standard data-set and closing handlers
    void DataSetBeforePostStandard(TDataSet *DataSet);
    void DataSetAfterPostStandard(TDataSet *DataSet);
    void DataSetBeforeDeleteStandard(TDataSet *DataSet);
    void FormCloseQueryStandard(QObject *Sender, bool &CanClose);
    void FormCloseMenu(QWidget *Form, QObject *Sender);
    void CierraFormsAplicacion();

    // ---- GeneinicManejadoresControles.cpp: control handlers and filter by value
    bool FiltrarRegistrosporValorClick(QObject *Sender, TKRMDBGrid *DBGrid,
                                       const QString &Opciones);
    void OnFormResize(QObject *Sender);
    // Draws a combo box's or list box's item with its text translated.
    void OnDrawItemStandard(QObject *Control, int Index, const QRect &Rect, TOwnerDrawState State);
    // A grid's memo columns show a marker instead of their text (installed as OnDrawColumnCell).
    void DBGridDrawColumnCellStandard(QObject *Sender, const QRect &Rect, int DataCol,
                                      TColumn *Column, QFlags<TGridDrawStateFlag> State);
    // Double-click (or F2) on a plain edit box: a value from the box's search table.
    Q_INVOKABLE void OnDblClick(QObject *Sender);
    // Status-bar panels painted in the window's gradient colour (PanelText in Rect).
    void OnStatusBarDrawPanel(QWidget *StatusBar, QPainter *Canvas, const QString &PanelText,
                              const QRect &Rect);
    void OnGetTextFloat(TField *Sender, QString &Text, bool DisplayText);

    // ---- GeneinicMensajes.cpp: messages, silent mode, message list, progress
    void Mensaje(const QString &Tipo, const QString &Texto, QString &Respuesta,
                 const QString &ValorDefecto);
    void SetGradoSilencioProceso(const QString &Grado, const QString &Opciones = QString());
    void ShowMessage(const QString &Msg, const QString &Opciones = QString());
    void InicializarListaMensajes(const QString &Modo);
    void MensajeProgreso(const QString &Funcion, const QString &Titulo, const QString &Mensaje,
                         const QString &Valor);
    static QString FmtTextoHTML(const QString &Atributos, const QString &Texto);
    // The texts marked "TRADUCIR: " as Mensaje shows them (the marker's ten characters go).
    static QString TraducirTextoMarcado(const QString &Texto);
    // GeneinicListaErrores.cpp: the "$Error$" and "$Warning$" lines of a CR LF list (repeats
    // dropped) as an HTML page titled `Titulo` in the detail viewer; nothing for neither.
    void VerDetalleListaErrores(const QString &ListaErrores, const QString &Titulo);

    // ---- GeneinicBarraEstado.cpp: texts in status bars
    // A simple bar shows Mensaje; a panelled one a panel per "|"-item (item 0 always, then up
    // to the first empty one), each as wide as its text; translated with Valores (name=value
    // lines) unless Opciones holds "SinTraducir".
    void MensajeStatusBar(TStatusBar *StatusBar, const QString &Mensaje,
                          const QStringList &Valores, const QString &Opciones);

    // ---- GeneinicMensajesAplicacion.cpp: the application's message hook, internal messaging
    // The application's message hook: Msg for Receptor; Handled true stops its delivery.
    // ActivarMensajesAplicacion installs it on the application (the main window does).
    void ApplicationOnMessage(QObject *Receptor, QEvent *Msg, bool &Handled);
    void ActivarMensajesAplicacion();
    void AccesoMensajeriaInterna(const QString &Parametros);

    // ---- GeneinicMenuLateral.cpp: the lateral menu, favourites and the menu option search
    // The lateral menu of the main window (the "Lateral" interface): a panel with a tool bar
    // and two group bars, the main menu's and the user's favourites of this program and
    // company (GeneinicMenuLateral.cpp).
    void CreacionMenuLateral(QWidget *Form);
    Q_INVOKABLE void pbBuscarOpcionMenu(QObject *Sender);
    Q_INVOKABLE void ConfigurarFavoritos(QObject *Sender);
    Q_INVOKABLE void ExpandirGruposMenuLateral(QObject *Sender);
    Q_INVOKABLE void ColapsarGruposMenuLateral(QObject *Sender);
    Q_INVOKABLE void ConmutarMenuFavoritos(QObject *Sender);
    void MostrarMenuOFavoritos();
    // MainMenu: a main menu; GroupBar none: the main window's "GroupBarMenu" /
    // "GroupBarFavoritos".
    void CrearGruposMenuLateral(QObject *MainMenu, TRzGroupBar *GroupBar = nullptr);
    void CrearGrupoFavoritos(QObject *MainMenu, TRzGroupBar *GroupBar = nullptr);
    // Adds the sub-items of MenuItem to Grupo: into the favourites bar when ListaFavoritos is
    // given (only the leaves it names), else into the menu bar with Divisor as the caption of
    // dividers; Nivel is the indent level of the sub-items.
    void AgregarItemsGrupo(TMenuItem *MenuItem, TRzGroupBar *GroupBar,
                           const QStringList *ListaFavoritos, const QString &Divisor, int Nivel,
                           TRzGroup *Grupo);
    Q_INVOKABLE void ItemGrupoOnClick(QObject *Sender);
    // The program titles (without "&") of the menu's leaf items that the user may choose.
    QStringList OpcionesProgramaMenu(QObject *MainMenu);

    void RebuildMainMenu(QObject *MainMenu);

    // ---- GeneinicMenusUsuario.cpp: user menus, long menus in columns, dividers, the window list
    void PersonalizarMenuUsuario(int CodUsuario, const QString &Aplicacion, QObject *MenuPrincipal);
    Q_INVOKABLE void ItemMenuUsuarioOnClick(QObject *Sender);
    Q_INVOKABLE void ItemConfiguracionInformesPersonalizadosOnClick(QObject *Sender);
    // Drawing handlers of a menu item's sub-items, recursively.
    void AsignarDrawItem(QObject *MenuItem);
    // Rebuilds the list of open windows under the window-list item.
    Q_INVOKABLE void OnClickWindowMenu(QObject *Sender);

    // Draws a "--" divider of a menu; gives a menu item's height.
    void OnDrawMenuItem(QObject *Sender, QPainter *ACanvas, const QRect &ARect, bool Selected);
    void OnMeasureMenuItem(QObject *Sender, QPainter *ACanvas, int &Width, int &Height);
    // Brings forward the open window that an item of the window list names.
    Q_INVOKABLE void OnClickWindowMenuSubItem(QObject *Sender);

    // ---- GeneinicPDFCreator.cpp: the PDFCreator printer's settings in the registry
    // The PDFCreator printer's settings in the registry (GeneinicPDFCreator.cpp).
    bool SetConfigPDFCreator(const QString &Opciones, const QString &ClaveRegistro = QString());
    QString GetConfigPDFCreator(const QString &Opciones, const QString &ClaveRegistro = QString());

    // ---- GeneinicDocumentacionElectronica.cpp: the documentation form of a record
    // With the right to "Documentación Electrónica", opens (or brings forward) the MDI child
    // "fGENEDOCE" on the record's bare table name and key text and lists its documents.
    void TratamientoDocumentacionElectronica(const QString &NombreTabla,
                                             const QString &ClaveTabla);

    // ---- GeneinicProgramaDocumentos.cpp: Word and PDF work through the outside document program
    // The document program (GeneinicProgramaDocumentos.cpp): the program of the INI key
    // "ProgramaDocumentos" of "Configuración" (default CarpetaPrograma + "KRMLEXTDX.EXE"),
    // started with the operation word and the parameter file as its two arguments.
    void ReemplazarValoresDocumentoWord(const QString &PathDocumento, const QString &Valores);
    // True when the document program ran and ended without an error.
    bool AbrirDocumentoWord(const QString &PathDocumento, const QString &Valores);
    void ImprimirDocumentoExt(const QString &PathDocumento, const QString &NombreImpresora,
                              const QString &TipoDocumento);
    bool VerificarFirmaElectronica(const QString &PathDocumento, QString &DatosFirma);

    // ---- GeneinicReemplazoTexto.cpp: fast text replacement
    QString StringReplaceBoyerMoore(const QString &aSourceString, const QString &aFindString,
                                    const QString &aReplaceString, int Flags,
                                    const QString &Opciones);

    // ---- GeneinicRegistroReferenciado.cpp: going from a field to the record it refers to
    bool IrARegistroReferenciado(TField *Campo);

    // ---- GeneinicSelectores.cpp: option picker, text editor, list exchanger, search and pick
    QString SeleccionOpciones(const QString &Parametros, const QString &Datos);
    QString EditarTexto(const QString &Parametros, const QString &Texto);
    QString IntercambiarListas(const QString &Parametros, QString &ListaA, QString &ListaB);
    QString BuscarYSeleccionarOpcion(const QString &Parametros, const QString &Lista);

    // How far right a dialog centred over the main window moves so that it stays over the
    // working area beside the lateral menu: 100 scaled pixels in the "Lateral" interface
    // mode, otherwise 0.
    int DesplazamientoMenuLateral();

    // ---- GeneinicServiciosControles.cpp: web views, tree-view nodes, locks, popup menus, dictation
    void MostrarTextoEnWebBrowser(const QString &Texto, QWidget *WebBrowser);
    void NavegarAPaginaEnBlanco(QWidget *WebBrowser);
    void ShowWebBrowser(const QString &URL, const QString &Opciones);
    class QTreeWidgetItem *GetNodoTreeView(QWidget *TreeView, const QString &Texto);
    void MarcarControlDictado(QWidget *Control, const QString &Modo);
    QString GetAcronimoParametroCfg(const QString &Parametro);

    QString DesarrolloCompletoNodo(class QTreeWidgetItem *Nodo);
    bool BuscarNodoTreeView(QWidget *TW, const QString &Texto);
    void LockControl(QWidget *C, bool Lock);
    void ShowPopUpMenu(QObject *PopUpMenu, QWidget *Control, const QString &Opciones = QString());

    // ---- GeneinicSesion.cpp: login parameters for other programs, idle termination
    Q_INVOKABLE void TimerAplicacionTimer();
    QString GetParametrosEntrada();

    // ---- GeneinicTablasForm.cpp: opening and refreshing form tables
    void AbrirTablasForm(QObject *Sender);
    bool AperturaTablaOK(TKRMTable *Tabla);
    void RefrescarTablasForm(QObject *Sender, const QString &Modo);
    void RefrescarTablasAplicacion();
    void TablaAfterScroll(TDataSet *DataSet);
    void GrabarTablasPendientesForm(QWidget *Formulario);

    // ---- GeneinicTeclas.cpp: standard keys
    void FormKeyDownStandard(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift,
                             const QString &Parametros = QString(),
                             const QString &Opciones = QString());
    void FormKeyPressStandard(QObject *Sender, QChar &Key, const QString &Parametros = QString(),
                              const QString &Opciones = QString());
    void OnKeyUpStandard(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void OnMouseMoveStandard(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    // Clicks the enabled, visible item (or sub-item, depth first) whose shortcut is Atajo.
    bool EjecutarShortCutMenu(QObject *Item, const QKeySequence &Atajo);
    static QString AgregarTextoEstandar(const QString &TextoEstandar, const QString &TextoActual);
    void ActivarKeyPad(QWidget *ParentForm, const QString &Opciones);
    void DesactivarKeyPad();
    Q_INVOKABLE void TimerKeyPadTimer();

    // ---- GeneinicTransacciones.cpp: units of work
    // Transactions (none: the company connection).
    bool IniciarTransaccion(TKRMDatabase *TransDatabase = nullptr);
    bool IntentarIniciarTransaccionOK(TKRMDatabase *TransDatabase = nullptr);
    bool FinalizarTransaccion(TKRMDatabase *TransDatabase = nullptr);
    bool FinalizarTransaccionSinCambios(TKRMDatabase *TransDatabase = nullptr);
    bool FinalizarTransaccionSinCambiosSinConfirmar(TKRMDatabase *TransDatabase = nullptr);
    bool IntentarFinalizarTransaccionOK(TKRMDatabase *TransDatabase = nullptr);
    bool CheckHayTransaccionActivaNOK();

    // ---- GeneinicOtrasEmpresas.cpp: writes into other companies' books within a unit of work
    // Opens the books of company Empresa on the second connection: the empty text when they
    // open (or Empresa is 0 or the active company), else an error text naming the company.
    QString ComprobarEmpresaContable(int Empresa);
    // Before rows of Tabla under Condicion are written into the books of company Empresa while a
    // unit of work of the company connection is open: notes the keys (columns Clave) already
    // there. When that unit of work ends without its changes, the rows it added under the
    // condition are removed; when it ends with them, the note goes. Nothing is noted for the
    // active company or outside a unit of work; a note that cannot be taken raises.
    void AnotarEscrituraOtraEmpresa(int Empresa, const QString &Tabla, const QStringList &Clave, const QString &Condicion);
    // The same for the receivables (COBRO) and payments (PAGO) under Condicion.
    void AnotarEfectosOtraEmpresa(int Empresa, const QString &Condicion);
    // Ends the notes of the unit of work that just ended: with its changes they go, without
    // them the rows added are removed first (a removal that fails is reported, naming the
    // company).
    void TerminarEscriturasOtrasEmpresas(bool Confirmada);
    QList<TEscrituraOtraEmpresa> EscriturasOtrasEmpresas;

    // ---- GeneinicUtilidadesEntorno.cpp: the form's environment services: windows, weeks, HTML …
    QWidget *GetFormByName(const QString &NombreForm);
    QString GetEntradaKRMVEXMAP(int Id);
    QString GetUNCName(const QString &LocalPath);
    QString GetMACAddress(const QString &Opciones);
    int DiaSemana(double Fecha);
    int Semana(double Fecha);
    double FechaSemana(int Ejercicio, int Semana, int DiaDeSemana);
    int UltimaSemanaEjercicio(int ElEjercicio);
    // The ISO 8601 week of the date and the week-numbering year it belongs to.
    void EjercicioYSemana(double Fecha, int &ElEjercicio, int &Semana);
    void ExecuteWindowsProgram(const QString &Programa, const QString &Modo);
    QString GetSeccionesTexto(const QString &Texto);
    QString HtmlToText(const QString &Html);
    QString ImagenAStringBase64(const QString &NombreArchivo);
    void SetActiveTab(QWidget *PageControl, QWidget *Pagina);
    Q_INVOKABLE void AccesoSoporteRemotoClick(QObject *Sender);

    // ---- GeneinicVentanaPrincipal.cpp: the main window's first activation, dashboard, news, restart
    void MainFormActivateStandard(QWidget *Sender);
    void AbrirMiDashboard(QObject *MainMenu);
    void VerLoNuevoDe(const QString &Parametros);
    void MostrarVideoAyuda(QObject *Sender);
    void ParametrosFormClose(QWidget *AForm);
    // Starts the running executable again with the session's command line (GetParametrosEntrada)
    // from the program folder and ends this one; "SinClave" in the options leaves the key
    // argument out, so that the user logs in again.
    void ReiniciarAplicacion(const QString &Opciones);
    QString ObtenerRespuestaWebKRM(const QString &Peticion);

    // ---- GeneinicVisores.cpp: record viewers and the one-record value entry
    void VisualizarCamposRegistro(TDataSet *Tabla);
    void VisualizarCamposUsuarioRegistro(TDataSet *Tabla);
    void VisualizarHistorialRegistroAccesos(TDataSet *Tabla);
    void VisualizarResponsabilidadDocumental(TDataSet *Tabla);
    QString MantenimientoRegistro(const QString &Parametros, const QString &Datos);

    // One line of a record's access history (user, date, action and data joined by "|", the
    // data's line breaks made blanks and its "|" made "·"), and the parameters its list dialog
    // opens with; NombreTabla is the bare table name and Clave the key text ending in "|".
    static QString LineaHistorialAccesos(const QString &Usuario, const QString &Fecha,
                                         const QString &Accion, const QString &Datos);
    static QString ParametrosHistorialAccesos(const QString &NombreTabla, const QString &Clave);
    // The history's lines of a record from REGACCES of the company: its rows under the key with
    // and without its final "|", the latest first.
    static QString DatosHistorialAccesos(const QString &NombreTabla, const QString &Clave);

    // ---- GeneinicXML.cpp: XML attribute reading
    // The record text of the element path in the file, or in the text when no file is named;
    // the three separators it uses are chosen per call and returned. Raises EXMLDocError.
    QString GetAtributosEtiquetaXML(const QString &NombreArchivoXML, const QString &TextoXML,
                                    const QString &FullQualyfiedTagName, QString &SeparadorAtributo,
                                    QString &SeparadorCampo, QString &SeparadorCRLF);
    QString GetValorAtributoXML(const QString &NombreArchivoXML, const QString &TextoXML,
                                const QString &Etiqueta, const QString &Atributo,
                                const QString &MatchCampo, const QString &MatchAtributo,
                                int MatchRegistro);
    QString GetXMLNameSpace(const QString &Texto, const QString &UniversalLocation,
                            const QString &Opciones);

    // ---- State, in construction order: components, published fields, pictures, hooks
    // Components.
    TKRMDatabase *Database = nullptr;
    TKRMDatabase *DatabaseGeneral = nullptr;
    TKRMDatabase *DatabaseAlt = nullptr;
    TADOConnection *ADOConnection = nullptr;
    TADOConnection *ADOConnectionAlt = nullptr;
    TKRMQuery *Query1 = nullptr;
    TKRMTable *CamposUsuario = nullptr;
    QTimer *TimerAplicacion = nullptr;
    QTimer *TimerKeyPad = nullptr;

    // Published fields.
    bool MainFormActivated = false;
    QString GradoSilencioProceso;
    QString MensajeProceso;
    QPointer<QWidget> MDIChildForm;
    QString ThemeFeatures;
    QString ThemeHintText;
    QString mHelpFile;
    QString BufferFormKeyDown;
    QPointer<QWidget> DictadoControlObjetivo;

    // How the program is asked to end after an error message (by default the application
    // leaves its message loop when control next reaches it), and how a plain message box is
    // shown (by default the platform's). Unattended runs and tests replace them.
    std::function<void()> SolicitarTerminacion;
    std::function<void(const QString &texto)> PresentarMensajeSimple;
    // The record search on EMPRESA that CambioEmpresa offers: the chosen company's code as
    // text, empty when the choice is cancelled. Set to the general dialogs' search.
    std::function<QString()> BuscarEmpresa;
    // The glyph of the context button the form configuration adds.
    QPixmap BMPContextMenuPanelControl;
    // The record search over a table (table, index, options) giving the chosen key values, null
    // when cancelled: the general dialogs' search (ENoDisponible while they offer none).
    std::function<Variant(const QString &Tabla, int Indice, const QString &Opciones)> BuscarRegistro;

    // The moment a backup file is named after; unset, the current time. Replaced by tests.
    std::function<QDateTime()> MomentoCopiaSeguridad;
    // Answers the picker of DlgAbrirArchivo in place of the user, once it is set up: the path
    // chosen, or none for a cancel. Unset, the dialog is shown. Set by tests.
    std::function<std::optional<QString>(QFileDialog &Dialogo)> ResponderDlgAbrirArchivo;

    // The hardware addresses of the network interfaces that are not loopback, in order;
    // unset, those of the system. Replaced by tests.
    std::function<QStringList()> DireccionesHardware;

    // The theme: the icon sheet, the icon positions (name=x,y), the colour substitutions
    // (constant name=colour text) and the menu icons (caption prefix=icon name).
    QPixmap ThemeIcons;
    QStringList ThemeIconsList;
    QStringList ThemeColorSet;
    QStringList ThemeMenuIconsList;
    // The standard small pictures that grids and panels draw.
    QPixmap BMPSeleccionado;
    QPixmap BMPDocElectronicaON;
    QPixmap BMPDocElectronicaOFF;
    QPixmap BMPSemaforo;
    QPixmap BMPSemaforoQBXVERDE;
    QPixmap BMPSemaforoQBXROJO;
    QPixmap BMPSemaforoQBXAMBAR;
    QPixmap BMPLedVerdeON;
    QPixmap BMPLedAmbarON;
    QPixmap BMPLedRojoON;
    QPixmap BMPInformacion;

    // The dictation target's saved colour and style elements.
    int DictadoControlColorOriginal = 0;
    bool DictadoControlColorGuardado = false;
    QStringList DictadoControlStyleElementsOriginal;
    bool DictadoControlStyleElementsGuardado = false;
    // The wait after showing an empty page, in milliseconds.
    int EsperaPaginaEnBlanco = 100;

    // The screen height and the platform's menu-item height that long menus are split into
    // columns by; unset, those of the primary screen and of the application's style.
    std::function<int()> AlturaPantallaMenus;
    // The screen the on-screen keypad and its form are placed on; unset, the primary screen.
    std::function<QRect()> AreaPantallaKeyPad;
    std::function<int()> AlturaItemMenuSistema;
    // The description of the personalised report that the report-run form opens, written just
    // before a user-menu item creates that form.
    QString InformeUsuarioSolicitado;

    // The dashboard's state for the run ("Desactivado", "Activado", "Minimizado", "Oculto");
    // empty until AbrirMiDashboard first reads it from the INI file.
    QString SituacionMiDashboard;
    // The dashboard form's click handlers that the "Mi Dashboard" entries call, set by the
    // dashboard's unit; unset, a click reports the dashboard as not available.
    struct TManejadoresMiDashboard
    {
        std::function<void(QObject *Sender)> AbrirMiDashboardClick;
        std::function<void(QObject *Sender)> CerrarMiDashboardClick;
        std::function<void(QObject *Sender)> GuardarConfiguracionActualMiDashboardClick;
        std::function<void(QObject *Sender)> OcultarMiDashboardClick;
        std::function<void(QObject *Sender)> MostrarMiDashboardClick;
    };
    TManejadoresMiDashboard ManejadoresMiDashboard;
    // The warm-up of the AI assistant's core knowledge store (API key, language model, core
    // file names, the service's base address), set by the program at its start; unset, the
    // warm-up does nothing.
    std::function<void(const QString &ApiKey, const QString &LangModel,
                       const QStringList &CoreFiles, const QString &BaseURL)> WarmUpCoreVectorStore;
    // Runs work on a background thread of its own that frees itself when it ends; replaced by
    // tests.
    std::function<void(std::function<void()> Trabajo)> IniciarHiloSegundoPlano;
    // Starts the program again (program file, arguments, working folder), by default as a
    // detached process; true when it started. Replaced by tests.
    std::function<bool(const QString &Programa, const QStringList &Argumentos,
                       const QString &Carpeta)> IniciarPrograma;

    // Opens the help page of a help number as F1 does; set by the main window. Unset, help is
    // not available.
    std::function<void(const QString &NumeroAyuda)> MostrarAyuda;

    // The images of both group bars (made with the lateral menu when the main window has a
    // main menu).
    TImageList *ImagenesMenuLateral = nullptr;

    // The record search over a table restricted by a condition (table, index, condition,
    // options), giving the chosen key values, null when cancelled: the general dialogs' search
    // (ENoDisponible while they offer none).
    std::function<Variant(const QString &Tabla, int Indice, const QString &Filtro,
                          const QString &Opciones)> BuscarRegistroConFiltro;

private:
    // ---- Geneinic.cpp: the form, its components and links, its creation and destruction
    void InstalarEnlaces();
    void RetirarEnlaces();

    // ---- GeneinicArranque.cpp: the form's creation: connections, login, database creation
    void AbrirCamposUsuario();
};

// The single kernel form, from the start of its creation to its destruction.
extern TfGENEINIC *fGENEINIC;
