#pragma once
// TModuloDatos: the general data module. Every area runs its SQL through it and gets the rows
// back as delimited text, asks it about tables, keys and columns, and reads, checks and changes
// single records without table objects. Its one instance is the global ModuloDatos.
//
// The statement services (EjecutarSentenciaSQL, EjecutarSentenciaADOSQL, EjecutarQuery,
// InsertSQL …) are static: they need only the kernel form's connections, so the kernel runs
// them before the module exists.
//
// The members are written in files by theme:
//   Genemodu.h — the module's class, TModuloDatos, and its global instance
//   Genemodu.cpp — the module itself: its caches, flags and work query, construction, destruction
//   GenemoduAcceso.cpp — login, access rights and the program-access log
//   GenemoduArchivosINI.cpp — single values of INI files, INI text normalised
//   GenemoduArchivosBLOB.cpp — files and pictures of any record stored in BLOBTAB
//   GenemoduCamposParametros.h — the declared fields of the general parameters (PARAGENE)
//   GenemoduCatalogo.cpp — key and column names from the server's catalogue, key positions
//   GenemoduCertificados.cpp — the signing and service certificates: user setting or company's
//   GenemoduClausulas.cpp — clauses, parameters and statement analysis
//   GenemoduConfiguracionRejillas.cpp — saved grid layouts and grid snapshots
//   GenemoduConfiguracionUsuario.cpp — each user's configuration, search indexes, saved queries
//   GenemoduCorreo.cpp — e-mail configuration, document e-mail texts, stored texts, mail program,
//     web pages and the CRM page
//   GenemoduCreacion.cpp — the module's creation: tables, first administrator, company settings
//   GenemoduCuestionario.cpp — text templates filled in by questions
//   GenemoduDialogos.h/.cpp — the general dialogs the module fills and shows, set by them
//   GenemoduEnlacesTextosYConfiguracion.cpp — texts, configuration and grids as the kernel reaches
//   GenemoduGruposAnalisis.cpp — analysis groups, range selections and group accounts
//   GenemoduGruposAnalisisTablas.cpp — analysis groups copied to or removed from many records
//   GenemoduHooks.h — what the module needs of the kernel form, set by the kernel
//   GenemoduHooks.cpp — the single set of those hooks
//   GenemoduIdentificadores.cpp — tax identifiers, IBAN, BIC and SEPA creditor identifiers
//   GenemoduIdioma.cpp — translated texts
//   GenemoduInicializacion.cpp — fields and controls back to their empty values, edit looks
//   GenemoduImpresion.h — the plain-text printing's lines and their writing on a print job
//   GenemoduImpresion.cpp — plain-text printing
//   GenemoduIncidencias.cpp — application incidents in INCAPLIC
//   GenemoduInstrucciones.cpp — one value of a master record's instructions
//   GenemoduIntercambio.cpp — record exchange text files, export and import
//   GenemoduIntercambioExcel.cpp — records exported to a spreadsheet
//   GenemoduInterno.h — what the module's files share: database names, options, result text
//   GenemoduListasValores.cpp — pick-list checks, combo lists, calculated-field filters
//   GenemoduLocalizacion.cpp — positioning a table and reading a record through a second table
//   GenemoduMonedas.cpp — currencies: look-ups, amounts at a rate, prices' decimals, words
//   GenemoduParametros.cpp — the general parameters' calculated fields
//   GenemoduPosiciones.cpp — record positions, key positions and position marks
//   GenemoduProgramas.cpp — opening programs as MDI children, closing and re-pointing forms
//   GenemoduRegistroINI.cpp — lines edited in the INI record editor, a row in the field viewer
//   GenemoduRegistros.cpp — record look-ups, edits and line counters
//   GenemoduRejillas.cpp — screen, computer name, consolidation, grid column widths and fitting
//   GenemoduResultado.cpp — the result text of a statement's rows
//   GenemoduSQL.cpp — statements and their result text
//   GenemoduTemporales.cpp — temporary work tables, query copies, refresh, emptying, inserts by trial
//   GenemoduServicios.h — the module's services the kernel's handlers reach by link
//   GenemoduServicios.cpp — the services' instance
//   RegistroFormularios.h — the form classes programs open by class name, and their factories
//   RegistroFormularios.cpp — the registry of those factories
// The kernel's light headers live in this folder too (the module reads the kernel values and
// raises its errors): GeneinicValores.h/.cpp, GeneinicMapas.cpp, GeneinicExcepciones.h and
// GeneinicRutinas.h/.cpp, listed in Geneinic.h's map.
#include "genew/modulo/GenemoduCamposParametros.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace genemodu {
struct Disposicion;
}
class TDataSet;
struct TFilaInsercion;
class TDataSource;
class TField;
class TADOQuery;
class TKRMQuery;
class TKRMTable;
class TStringGrid;
class TDBGrid;
class TKRMDBGrid;
class QWidget;
class TPrintDialog;
class TOpenDialog;
class TSaveDialog;
class TFontDialog;
class TPrinterSetupDialog;
class TColorDialog;
class TADOTable;
class TSmallintField;
class TIntegerField;
class TFloatField;
class TStringField;
class TMemoField;
class TImage;
class QSslCertificate;
class TOutline;
class TQuickRep;

class QPainter;
class QRect;
class TMediaPlayer;
class TModuloDatos : public QObject
{
    Q_OBJECT
public:
    explicit TModuloDatos(QObject *owner = nullptr);
    ~TModuloDatos() override;

    // ---- The module ------------------------------------------------------------------------
    // Opens a table (creating it when missing) and leaves it unfiltered, in primary order and,
    // when it was already open, without range; false when it cannot be opened.
    bool AbrirEIniciarTablaOK(TKRMTable *Tabla);
    // The creation (GenemoduCreacion.cpp): result caches and flags; the module's tables opened
    // (by the kernel while its form exists), the first administrator of an empty user table;
    // with an active company the general parameters, display masks, tax rates, company
    // tables, base currency and the user's operator; the module is then active.
    void ModuloDatosCreate(QObject *Sender);
    void ModuloDatosDestroy(QObject *Sender);
    // The base currency's decimals, rate, abbreviation and description from MONEDA (0, 1 and
    // empty texts when the parameters' CodigoMonedaBase is not there).
    void ParamGeneralesAfterPost(TDataSet *DataSet);
    // The calculated fields of the parameters row: the company's tax authority (from the
    // active company's configuration) and the "SI"/"NO" flags of the services it implies.
    void ParamGeneralesCalcFields(TDataSet *DataSet);

    // Components. ParamGenerales: PARAGENE of the company; Usuario, Empresa, IncAplicacion:
    // USUARIO, EMPRESA, INCAPLIC of the general database; Responsabilidad, GATablas, GAnalisis,
    // RegistroAccesos, Moneda: RESPDOC, GRANTAB, GRANALIS, REGACCES, MONEDA of the company.
    TKRMTable *ParamGenerales = nullptr;
    TKRMTable *Usuario = nullptr;
    TKRMTable *Responsabilidad = nullptr;
    TKRMTable *Empresa = nullptr;
    TDataSource *DSEmpresa = nullptr;
    TKRMTable *IncAplicacion = nullptr;
    TKRMTable *Moneda = nullptr;
    TDataSource *DSMoneda = nullptr;
    TKRMTable *GATablas = nullptr;
    TKRMTable *GAnalisis = nullptr;
    TKRMTable *RegistroAccesos = nullptr;
    // The header and lines a report preview exports to a spreadsheet when they are open; they
    // carry no table name, so the kernel's table opening leaves them alone.
    TKRMTable *QR_Export_Table = nullptr;
    TKRMTable *QR_Export_LTable = nullptr;
    TDataSource *DSQR_Export_Table = nullptr;
    // LOCKTAB, the named workstation locks: a plain ADO table, which the kernel's table
    // opening (keyed tables only) does not open.
    TADOTable *LockTable = nullptr;

    // The declared fields of ParamGenerales (GenemoduCamposParametros.h): ParamGeneralesIva1,
    // ParamGeneralesRazonSocial, ParamGeneralesTieneTicketBAI …
#define GENEMODU_DECLARAR_CAMPO(nombre, clase, tamano, calculado) clase *ParamGenerales##nombre = nullptr;
    GENEMODU_CAMPOS_PARAMGENERALES(GENEMODU_DECLARAR_CAMPO)
#undef GENEMODU_DECLARAR_CAMPO

    // The six display masks from the general parameters PlantillaNumericaStd and
    // PlantillaNumericaExt: mask 0 is "#,###.##", the standard text, or empty for "Ninguna";
    // mask n (1 to 5) is the first word of the value of "PlantillaNumerican" in the extended
    // text, else mask 0. `campos[n - 1]` becomes the comma-separated field names after that word,
    // one per line, and stays unchanged for a mask that the extended text does not name.
    static void CalcularPlantillasNumericas(const QString &PlantillaNumericaStd,
                                            const QString &PlantillaNumericaExt,
                                            QString (&mascaras)[6], QString (&campos)[5]);

    // Result cache of the index and column look-ups.
    TStringList BufferDatabaseTXT;
    // General result cache that callers pass to EjecutarSentenciaSQLBuffer.
    TStringList BufferGeneral;
    // When true, EjecutarSentenciaSQLBuffer caches for every caller.
    bool BufferActivado = false;
    bool EsEliminacionMultiple = false;
    int CodigoOperario = 0;
    double PorcentajeIVA[6] = {0, 0, 0, 0, 0, 0};
    double PorcentajeRgo[6] = {0, 0, 0, 0, 0, 0};
    // The module's work query.
    TKRMQuery *Query1 = nullptr;
    // The module's print dialog (print to file and page numbers offered).
    TPrintDialog *PrintDialog1 = nullptr;
    // File, font, printer set-up and colour choice for the other units. OpenDialog1 is titled
    // "Abrir Archivo"; both file dialogs offer text files and all files. FontDialog1 starts
    // with the application's font (creation step 2).
    TOpenDialog *OpenDialog1 = nullptr;
    TSaveDialog *SaveDialog1 = nullptr;
    TFontDialog *FontDialog1 = nullptr;
    TPrinterSetupDialog *PrinterSetupDialog1 = nullptr;
    TColorDialog *ColorDialog1 = nullptr;

    // ---- Screen and grids (GenemoduRejillas.cpp) ---------------------------------------------
    // Fills EmpresasAConsolidar with the codes of the companies the user chooses, one per
    // line; it stays empty when the choice is cancelled.
    void CrearListaEmpresasAConsolidar();
    // Pixels per inch of the screen, horizontally and vertically.
    int GetResolucionH();
    int GetResolucionV();
    // The width the visible columns of a grid take: each column's width, plus 1 when the grid
    // draws column lines, plus the scaled 12 pixels of the indicator column when it shows one.
    static int GeTKRMDBGridColumnsSize(TDBGrid *DBGrid);

    // ---- Statements and result text ----------------------------------------------------------
    // Runs one statement on a logical database ("Database" or empty, "DatabaseGeneral",
    // "DatabaseAlt", "master", "?" + name, or a database name) and returns its rows: one line
    // per row joined by CR LF, columns joined by "|", or an error text beginning "Error".
    static QString EjecutarSentenciaSQL(const QString &SentenciaSQL, const QString &NombreDatabase,
                                        const QString &Opciones);
    // The same, telling in Fallida whether the statement failed: a value of the rows may
    // itself begin with "Error", so callers that must tell a failure from a value read this.
    static QString EjecutarSentenciaSQL(const QString &SentenciaSQL, const QString &NombreDatabase,
                                        const QString &Opciones, bool &Fallida);
    // The same statement's first row as the server typed its values (numbers as numbers, dates
    // as dates, null as null), for code that needs a value rather than its text: the options,
    // the messages and a missing table made are those of EjecutarSentenciaSQL. Empty when the
    // statement found no row or failed (Fallida tells which).
    static QList<Variant> EjecutarSentenciaSQLFila(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                   const QString &Opciones, bool &Fallida);
    static QList<Variant> EjecutarSentenciaSQLFila(const QString &SentenciaSQL, const QString &NombreDatabase,
                                                   const QString &Opciones);
    // The first column of that first row, typed the same way (a null column is null); empty
    // (Variant::isEmpty) when the statement found no row or failed (Fallida tells which).
    static Variant EjecutarSentenciaSQLValor(const QString &SentenciaSQL, const QString &NombreDatabase,
                                             const QString &Opciones, bool &Fallida);
    static Variant EjecutarSentenciaSQLValor(const QString &SentenciaSQL, const QString &NombreDatabase,
                                             const QString &Opciones);
    // A query that the user did not write (the AI assistant's): it runs only when it is one
    // plain SELECT (or WITH … SELECT), on a read-only connection of its own to the database;
    // anything else answers kConsultaNoPermitida and runs nothing. The rows come back as
    // EjecutarSentenciaSQL gives them; a failure is an error text beginning "Error", shown to
    // nobody.
    static QString EjecutarConsultaSoloLectura(const QString &SentenciaSQL, const QString &NombreDatabase,
                                               const QString &Opciones);
    static const QString kConsultaNoPermitida;
    // As EjecutarSentenciaSQL, answered from the cache when BufferActivado is set or the options
    // hold "BufferActivado".
    QString EjecutarSentenciaSQLBuffer(const QString &SentenciaSQL, TStringList &Buffer,
                                       const QString &NombreDatabase, const QString &Opciones);
    static QString EjecutarSentenciaADOSQL(const QString &SentenciaSQL,
                                           const QString &NombreDatabase, const QString &Opciones);
    // Creates the tables that the statement names and that do not exist; true when none was
    // missing or the last creation made succeeded.
    static bool CreacionTablasSentenciaSQL(const QString &SentenciaSQL,
                                           const QString &NombreDatabase);
    // Opens or executes a query component ("Open", "ExecSQL", "Silencio", "Temporal",
    // "TimeOut="); true when it ran.
    static bool EjecutarQuery(TKRMQuery *Query, const QString &Modo);
    // The server name of the temporary work table of an owner and instance for this
    // workstation, connection and user ("TEMP" + running number + "_" + owner, 20 characters at
    // most), registered in NOMBTTEM of the general database; empty when the register cannot
    // give one (Motivo, when given, then says why).
    static QString NombreTablaTemporal(QObject *Sender, int NInstancia, QString *Motivo = nullptr);
    // The same for a plain ADO query, with the time limit "TimeOut=" (seconds, 0 none).
    static bool EjecutarQuery(TADOQuery *Query, const QString &Modo);
    // Builds an INSERT from lines (table name, then name=value lines) and runs it; true when
    // the run returned no error text. For the program's own rows: every name must be a column
    // name (letters, digits, "_"), each once, else nothing runs and the reason is reported
    // ("Error: ..."). A value that comes from outside goes by the row form below.
    static bool InsertSQL(const QString &ListaParametros, const QString &NombreDatabase,
                          const QString &Opciones);
    // The same from a row given column by column: each value is only its column's literal,
    // stored exactly as given (line breaks, "=" and quotes included; "·" becomes a line break
    // with "SustituirCRLF"); an empty value leaves its column out, as in the text form.
    static bool InsertSQL(const TFilaInsercion &Fila, const QString &NombreDatabase, const QString &Opciones);
    static bool InsertADOSQL(const QString &ListaParametros, const QString &NombreDatabase,
                             const QString &Opciones);

    // ---- Incidents (GenemoduIncidencias.cpp) ------------------------------------------------
    // Records an application incident in INCAPLIC (nothing with NivelCapturaIncidencias
    // "Ninguno"); a row that cannot be written gives a warning. Static: the kernel records
    // incidents before the module exists.
    static void GeneracionIncidenciaAplicacion(const QString &Descripcion, const QString &Condiciones,
                                               QObject *Sender);
    // Appends "user|yyyy/mm/dd|hh:nn:ss:zzz|text" (line breaks as blanks) to the general log and
    // rewrites its file; nothing while ArchivoLogGeneral is empty. A file that cannot be written
    // raises (GenemoduLogGeneral.cpp).
    static void RegistrarLog(const QString &Datos);
    // The progress window through the kernel: Funcion "ON" (open), empty (new message) or "OFF"
    // (close); the title and the message translated ("Text...detail": the detail untranslated),
    // Valor passed on as it is (GenemoduProgreso.cpp).
    static void MensajeProgreso(const QString &Funcion, const QString &Titulo, const QString &Mensaje,
                                const QString &Valor);

    // ---- Document series (GenemoduSeries.cpp) --------------------------------------------------
    // A series C of N digits owns the numbers C followed by N - length(C) digits; code 0 is "no
    // series", the range 0 to 999999999. Missing series and failed statements give 0 or empty.
    // The series of a document number for a series kind (fnPralix_GetSerie: a function that is
    // the kind or begins with it and a blank; empty for any), 0 when none.
    int GetSerie(int NumeroDocumento, const QString &FuncionSerie);
    // The lowest and highest number of the series (both the code itself when its number of
    // digits is not above the code's length).
    void GetRangoSerie(int CodigoSerie, int &MinValue, int &MaxValue);
    QString GetFuncionSerie(int CodigoSerie);
    // The codes of the other series whose ranges overlap this one's, joined by ","; empty when
    // none, when the series does not exist or the code is not a number.
    QString GetSerieSolapada(const QString &CodigoSerie);
    QString GetSerieSolapada(const QString &CodigoSerie, int NumeroDigitos);

    // ---- Workstation locks (GenemoduBloqueos.cpp) ---------------------------------------------
    // Takes the named lock: the LOCKTAB row of that name kept in edit under a pessimistic lock
    // on the kernel's plain company connection; waits while another workstation holds it. With
    // a lock already held, nothing happens. A failure raises, and leaves no lock held.
    void LockTableON(const QString &Funcion);
    // Releases the held lock, if any; nothing is written to the row.
    void LockTableOFF();

    // ---- Command queue (GenemoduComandos.cpp) -------------------------------------------------
    // Queues a command in QMANAGER for a queue manager: Fecha defaults to today, Hora (empty or
    // "Auto") to now, put on the base date of FechaCeroSQL; one parameter per line. The new Id
    // as text, or "Error" when no Id could be taken.
    QString InsertarComando(const QString &Comando, const QString &Funcion, const QString &Parametros,
                            const QString &Origen, const QString &Fecha, const QString &Hora,
                            const QString &IdInstanciaQM);

    // ---- Duplicating headers and lines (GenemoduDuplicacion.cpp, GenemoduDuplicacionSQL.cpp) --
    // The new record in insert state takes every non-key value of the record at the position
    // ("v1;v2;…", the primary key's values); nothing changes when it is not found. Silent.
    void AgregarConDuplicacion(TKRMTable *Tabla, const QString &PosicionRegistroDuplicacion);
    void AgregarConDuplicacion(TKRMQuery *Tabla, const QString &PosicionRegistroDuplicacion);
    // The field being edited takes its value in the record at the position. Silent.
    void DuplicarValorCampo(TKRMTable *Tabla, const QString &Campo, const QString &PosicionRegistroDuplicacion);
    // Copies the current header and all its lines under a new key: the ";"-items of
    // ValorPorDefecto, or asked of the user for each key field. Header and lines are written in
    // one unit of work. Empty when copied (a table header then stands on the copy), "Cancelada"
    // when the key was refused, "Error: " + the reason when nothing was copied. Empty entries of
    // TablaLineas are skipped.
    QString DuplicarCabecerasLineas(TKRMTable *TablaCabecera, TKRMTable *TablaLineas,
                                    const QString &ValorPorDefecto = QString());
    QString DuplicarCabecerasLineasX(TKRMTable *TablaCabecera, const QList<TKRMTable *> &TablaLineas,
                                     const QString &ValorPorDefecto = QString());
    QString DuplicarCabecerasLineas(TKRMQuery *TablaCabecera, TKRMQuery *TablaLineas,
                                    const QString &ValorPorDefecto = QString());
    QString DuplicarCabecerasLineasX(TKRMQuery *TablaCabecera, const QList<TKRMQuery *> &TablaLineas,
                                     const QString &ValorPorDefecto = QString());
    // Deletes what the general tables hold for the record (responsibility, documents, files,
    // analysis groups, contacts, relations, extra data); a satellite table the database lacks
    // holds nothing. Each failure is reported; false when any deletion failed
    // (GenemoduEliminacion.cpp).
    bool EliminarRegistrosAsociados(TKRMTable *Tabla);
    // Copies the documentary responsibility of a record to another (people and dates; the
    // destination's FechaRegistro stays). Nothing without a source row (GenemoduResponsabilidad.cpp).
    void AsignaResponsabilidadDocumental(const QString &NombreTablaOrigen, const QString &ClaveTablaOrigen,
                                         const QString &NombreTablaDestino, const QString &ClaveTablaDestino);

    // ---- Reading documentary responsibility and electronic documents (GenemoduResponsabilidad.cpp)
    // The responsibility of a record (RESPDOC, key looked for as given and, for a key ending in
    // "|", first without it): one element per ";"-item of Campos (empty: every column of
    // RESPDOC, then "NombreRealizadoPor;NombreAprobadoPor;NombreRegistradoPor"), each the
    // row's column or the operator's name as text; a missing column leaves its element
    // unassigned. Null when the record has no row or the read fails.
    Variant MirarRegistroResponsabilidad(const QString &NombreTabla, const QString &ClaveTabla, const QString &Campos);
    // Whether the record (bare table name and key text) has electronic documents (DOCUTRON) or
    // stored files (BLOBTAB); a failed read finds none.
    static bool TieneDocumentacionElectronica(const QString &Tabla, const QString &Clave);

    // ---- Record buffer, copying and previous values (GenemoduBuffer.cpp, GenemoduCopia.cpp) ---
    // A picture of the record: one "name=value" text per field (time-of-day fields as times),
    // Null for a data set without fields.
    Variant GuardaValoresAnterioresRegistro(TDataSet *Tabla);
    // Whether one of the named fields (";"-separated) differs from the picture; true without a
    // picture or for a record being inserted.
    bool HaCambiadoValorCampo(TDataSet *Tabla, const QString &Campos, const Variant &DatosAnteriores);
    // The value the picture holds for the field (name without regard to case), empty if none.
    QString ValorAnteriorCampo(const QString &NombreCampo, const Variant &DatosAnteriores);
    // BufferRegistro := every field's value followed by "|" ("|" inside a value as a blank).
    QString CopiarRegistroAlBuffer(TDataSet *DataSet);
    // BufferRegistro := "name=value" + "|" (or a line break with "FormatoINI") for the fields
    // with a value; "SoloCamposTabla" leaves calculated fields out.
    QString CopiarRegistroAlBufferConNombres(TDataSet *DataSet, const QString &Opciones);
    // Puts the buffer's values into the record by position, without posting; "SinIndices"
    // leaves the index fields alone.
    void PegarRegistroDelBuffer(TDataSet *DataSet, const QString &Opciones);
    // Inserts the record of Origen (table name, then name=value lines) into the table of
    // Destino's first line, with Destino's name=value lines in place of the source's values.
    // The SQL service's result text.
    QString DuplicarRegistro(const QString &Origen, const QString &Destino);
    // Copies the texts of same-named fields ("" all, else ";"-separated names); "NoCopiarBlancos"
    // skips empty ones.
    void CopiaCamposCoincidentes(TDataSet *TablaOrigen, TDataSet *TablaDestino, const QString &Campos,
                                 const QString &Opciones);
    // Copies the source's records (its range and filter) to the same table of the destination's
    // database: "Agregar" adds the missing ones, "Sustituir" updates the existing ones,
    // "Agregar/Sustituir" replaces matching ones and adds the rest.
    void CopiarRegistros(TKRMTable *TablaOrigen, TKRMTable *TablaDestino, const QString &Modo);
    // Sets (or, with false, clears) the kernel's links to the buffer, duplication and deletion
    // services above.
    void EnlazarServiciosRegistros(bool Enlazar);

    // ---- Clauses, parameters and statement analysis ------------------------------------------
    // "WHERE …" over the table's columns from the range lines "low|high" (one per column), or
    // "Cancelar" when the range dialog is cancelled; "SinInterfaz" uses the lines as given.
    QString GetClausulaWHERETabla(const QString &NombreTabla, QString &ValoresDesdeHasta,
                                  const QString &InstruccionesCampos, const QString &Opciones);
    QString GetClausulaSELECTTabla(const QString &NombreTabla, const QString &Opciones);
    // Names of the ":$", ":#", ":&" and ":*" parameters of a statement, one per line.
    static QString GetParametrosSentenciaSQL(const QString &SentenciaSQL, const QString &Opciones);
    // Creates and sets the query's parameters from the "|"-separated values.
    void AsignaParametrosQuery(TKRMQuery *Query, const QString &Valores);
    // The main table of a SELECT in upper case, sub-selects excluded; empty when none.
    static QString GetMainSQLTable(const QString &SentenciaSQL);
    // "Table", "Trigger", "Function", "Stored Procedure", "View" or "Other".
    QString TipoObjetoSQLServer(const QString &NombreObjeto, const QString &NombreDatabase);
    QString GetCommonFields(const QString &NombreTabla1, const QString &NombreTabla2,
                            const QString &CamposAExcluir);
    QString GetServerDateTime(const QString &Opciones);
    // Field text handlers of forms.
    // Posts the record being inserted; while the post fails on a key violation the integer key
    // field `Campo` takes the next number (a bounded number of times) and the user is told the
    // number given.
    void GrabarRegistroSeguro(TDataSet *Tabla, TField *Campo);
    void SetTextHora(TField *Sender, const QString &Text);
    void GetTextFecha(TField *Sender, QString &Text, bool DisplayText);
    void GetTextHora(TField *Sender, QString &Text, bool DisplayText);
    void GetTextInteger(TField *Sender, QString &Text, bool DisplayText);
    // Empties every cell of the grid.
    static void VaciarStringGrid(TStringGrid *StringGrid);
    // Asks the questions of a TEXTO row (one per line, the text before ":" the question) in the
    // record dialog and returns the lines "question: answer"; empty when cancelled.
    QString CumplimentarTexto(const QString &Codigo);

    // ---- Key and column names ----------------------------------------------------------------
    // The fields of an index ("" or "<Primary>" the primary one, "ClaveN", or a full name),
    // joined by ";".
    QString NombreCamposIndice(const QString &NombreTabla, const QString &NombreIndice);
    // Number of fields of the primary index.
    int NumeroCamposIndice(const QString &NombreTabla, const QString &NombreIndice);
    // The table's columns joined by ";" ("CfgExtendida", "SinMemos"); a ","-separated list of
    // tables gives their common columns, each followed by ";".
    QString NombreCamposTabla(const QString &NombreTabla, const QString &Opciones);
    QString ListaCamposTabla(const QString &NombreTabla, const QString &Condiciones);
    QString NombreCamposIndice(TKRMTable *Tabla, const QString &NombreIndice);
    int NumeroCamposIndice(TKRMTable *Tabla, const QString &NombreIndice);
    // Position of the field in the table's field list (0 when it has none of that name).
    static int IndiceCampo(TKRMTable *Tabla, const QString &Campo);
    // "Clave2" → "TABLA_Clave2"; "" or "<Primary>" → "TABLA_Clave1".
    static QString IndexNameReal(TKRMTable *Tabla, const QString &Sufijo);
    static QString NombreTablaReal(const QString &NombreTabla);
    static QString NombreTablaOriginal(const QString &NombreTabla);
    // The key position of a query's or ADO table's current record: key values each followed
    // by ";".
    QString PosicionActual(TDataSet *Tabla);

    // ---- Record positions (GenemoduPosiciones.cpp) -------------------------------------------
    // The position text of the last record sharing the current record's leading primary-key
    // values (the last line of the same document); empty on any error.
    QString PosicionUltima(TKRMTable *Tabla);
    // The current record's primary-key values (date-times as dates), or Null without key.
    Variant GetPosicion(TKRMTable *Tabla);
    // Locates the record of a key position; false for an empty one.
    bool GotoPosicion(TKRMTable *Tabla, const Variant &Posicion);
    // A mark of the table's index, the span of current-index values from its first to its last
    // record, and the current record's key; it holds no bookmark.
    Variant MarcarPosicion(TKRMTable *Tabla);
    // Brings the table back to a mark: its index, a range over the span and the record.
    bool IrAPosicion(TKRMTable *Tabla, const Variant &Marca);
    // Moves to the last record of the current index by a search past its last key value.
    void SituarCursorEnUltimoRegistro(TKRMTable *Tabla);
    // Sets the index of a suffix ("Clave2", "" the primary one); false when refused.
    bool CambiarIndiceTabla(TKRMTable *Tabla, const QString &Indice);
    // Shows another record of a one-record query's main table, by its first column: "Primero",
    // "Ultimo", "Siguiente", "Anterior", "Actual", or "Anterior=" / "Actual=" and a value.
    // Empty when found, else "Primer_Registro", "Ultimo_Registro" or "Registro_No_Encontrado".
    QString NavegarDataSet(TKRMQuery *Query, const QString &Accion, const QString &Opciones);
    // Opens the query on the table of `Parametros` ("TABLA|Campo=valor|…"); true when it
    // holds a record.
    bool BuscarEnQuery(TKRMQuery *Query, const QString &Parametros, const QString &Opciones);

    // ---- Record look-ups, edits and line counters ---------------------------------------------
    bool ExisteTabla(const QString &NombreTabla);
    bool ExisteRegistroSinTabla(const QString &NombreTabla, const QString &Posicion,
                                const QString &Opciones);
    bool ExisteRegistroSinTablaIndiceAlt(const QString &NombreTabla, const QString &Posicion,
                                         const QString &Indice);
    Variant MirarRegistroSinTabla(const QString &NombreTabla, const QString &Posicion,
                                  const QString &Campos);
    Variant ConsultarRegistroSinTabla(const QString &NombreTabla, const QString &CamposPosicion,
                                      const QString &ValoresPosicion, const QString &Campos);
    // False when the record is missing or the change fails.
    bool EditarRegistroSinTabla(const QString &NombreTabla, const QString &Posicion,
                                const QString &Campos, const QString &Valores);
    bool EliminarRegistroSinTabla(const QString &NombreTabla, const QString &Posicion);
    double SumaColumnaTablaSinTabla(const QString &NombreTabla, const QString &Campos,
                                    const QString &Valores, const QString &Columna);
    // Next number of the first key field of the primary index.
    int ContadorLinea(const QString &NombreTabla, int Incremento);
    // Next line number of a document: the last primary-key field of the table is the line;
    // `ValoresCabecera` are the values of the key fields before it, joined by ";" (the caller's
    // current record). -1 bounds are not applied.
    int ContadorLineaDocumento(const QString &NombreTabla, const QString &ValoresCabecera,
                               int Incremento, int ValorMin, int ValorMax);
    // Makes room for a new line at the document line `Posicion` (key values joined by ";", the
    // last one the line number) by moving that line and the following ones one number up, in
    // one unit of work.
    bool InsertaLineaTablaSinTablaOK(const QString &NombreTabla, const QString &Posicion);
    static bool EsTablaVacia(TDataSet *Tabla);
    // The same services on the table of a caller's table object, which keeps its position;
    // edits and deletions then refresh it.
    // ExisteRegistroSinTabla for the table of a keyed table or the main table of a query.
    bool ExisteRegistro(TDataSet *Tabla, const QString &Posicion);
    // Moves the caller's table onto the record whose `Campos` hold the position's values.
    static bool LocalizarRegistro(TKRMTable *Tabla, const QString &Posicion, const QString &Campos);
    // Whether a record of the named table has the position's values in `Campos`.
    bool LocalizarRegistroSinTabla(const QString &NombreTabla, const QString &Posicion,
                                   const QString &Campos);
    // The texts of `Campos` ("" all fields) of the record at the key position, or of the record
    // before it in the same document when the last key value begins "Ant:"; Null when none.
    Variant MirarRegistro(TKRMTable *Tabla, const QString &Posicion, const QString &Campos);
    // Sum of `Columna` over the rows whose `Campos` ("" the current index's key fields) hold
    // the `Valores`.
    double SumaColumnaTabla(TKRMTable *Tabla, const QString &Campos, const QString &Valores,
                            const QString &Columna);
    Variant ConsultarRegistro(TKRMTable *Tabla, const QString &CamposPosicion,
                              const QString &ValoresPosicion, const QString &Campos);
    bool EditarRegistro(TKRMTable *Tabla, const QString &Posicion, const QString &Campos,
                        const QString &Valores);
    bool EliminarRegistro(TKRMTable *Tabla, const QString &Posicion);
    // Next line number for the document of the table's current record.
    int ContadorLinea(TKRMTable *Tabla, int Incremento, int ValorMin, int ValorMax);
    // Makes room for a new line at the bookmarked line of the table.
    bool InsertaLineaTablaOK(TKRMTable *Tabla, const QByteArray &Posicion);

    // ---- Login, access rights and the program-access log (GenemoduAcceso.cpp) ---------------
    // Runs the login; on success CodUsuario and CodigoUsuarioActual hold the user's code.
    // Access keys are kept as salted hashes (HashClaveAcceso.h); a key still stored in clear is
    // accepted once and replaced by its hash, and an administrator without a key chooses one.
    bool AccesoAutorizado(int &CodUsuario);
    // True when the typed key matches the user's stored key (hash, or a key still in clear);
    // a user without a row matches nothing.
    bool ClaveAccesoUsuarioCoincide(int CodUsuario, const QString &Clave);
    // Stores the hash of the new key (an empty key too) as the user's key; false when it could
    // not be written.
    bool GrabarClaveAccesoUsuario(int CodUsuario, const QString &Clave);
    // True when the company is one of the lines of the profile user's Empresas.
    bool AccesoEmpresaAutorizado(int CodUsuario, int CodigoEmpresa);
    bool AccesoProgramaAutorizado(int CodUsuario, const QString &TituloPrograma,
                                  const QString &Opciones = QString());
    // "Total", "Solo Lectura" or "Ninguno".
    QString TipoAccesoPrograma(int CodUsuario, const QString &TituloPrograma,
                               const QString &Opciones = QString());
    // True when the title is one of the lines of the user's ProgramasActivos.
    bool EsProgramaDeActivacionInicial(int CodUsuario, const QString &TituloPrograma);
    bool EsUsuarioAdministrador(int CodUsuario, const QString &Opciones = QString());
    bool EsUsuarioConfigurador(int CodUsuario, const QString &Opciones = QString());
    bool EsCampoNoVisibleUsuarioActual(const QString &NombreCampo);
    // The user's profile user, or the user's own code when none (or no such user).
    int GetCodigoUsuarioPerfil(int CodUsuario);
    // False when the process identifier occurs in the user's ProcesosNoAutorizados.
    bool EsProcesoAutorizado(int CodUsuario, const QString &IdProceso);
    // True for configurators and for tables not listed in the user's TablasNoAccesibles.
    bool EsTablaAccesible(int CodUsuario, const QString &NombreTabla);
    // True when the user may run the saved SQL query of that description.
    bool EsConsultaSQLAutorizada(const QString &Descripcion, int CodUsuario);
    // Deletes the rows of REGACCES older than RegistroAccesoHorizonte weeks (none for 0).
    void LimpiarHistorialRegistroAccesos();
    // Appends a line for the form to the program-access log.
    void RegistrarAccesoAPrograma(QWidget *Form, const QString &Accion);

    // ---- Opening programs as MDI children (GenemoduProgramas.cpp) ---------------------------
    // Opens, or brings forward, the program whose form class is registered under `Clase`
    // (RegistroFormularios.h); the result is the instance shown. Options: "Create", "Tag1",
    // "Tag2".
    QWidget *LlamarPrograma(const QString &Clase, const QString &NombreForm,
                            const QString &Opciones = QString());
    // True when an MDI child has exactly this component name.
    bool FormActivado(const QString &NombreForm);
    // Closes the form when it is open and waits "Delay=" milliseconds (500 by default);
    // the result is empty.
    QString CerrarForm(QWidget *F, const QString &Opciones = QString());
    // The program title of a menu item: its caption path below the top-level item.
    QString ExtraerCaptiondeArbol(QObject *Sender);
    // Points the queries and tables of a form or data module at the company's database and
    // reopens the tables; false when one cannot be opened.
    bool CambiarBaseDatosForm(QObject *Componente, int CodEmpresa);
    // The section of a notes text under the header line `Tipo`, trimmed.
    static QString ExtraerAviso(const QString &Tipo, const QString &TextoAviso);
    // Shows a non-empty section in the detail viewer, titled `Tipo` less a final ":".
    void MostrarAviso(const QString &Tipo, const QString &TextoAviso);
    // The detail viewer (title, text), set by the viewer's unit; unset, MostrarAviso of a
    // non-empty section raises ENoDisponible.
    static std::function<void(const QString &Titulo, const QString &Texto)> &VisorDetalle();
    // Sets (or, with false, clears) the kernel's and the standard handlers' links to the
    // access and program services of this module.
    void EnlazarServiciosAcceso(bool Enlazar);

    // ---- Per-user configuration (GenemoduConfiguracionUsuario.cpp) --------------------------
    QString LeerConfiguracionUsuario(int CodUsuario, const QString &NombreVariable,
                                     const QString &ValorPorDefecto = QString());
    void GrabarConfiguracionUsuario(int CodUsuario, const QString &NombreVariable,
                                    const QString &Valor);
    // The descriptions of the saved SQL queries ("ConsultasSQL") or report designs
    // ("GeneradorInformes") offered to the user in the program, each followed by CRLF.
    QString GetFormatosPersonalizados(int CodUsuario, const QString &Aplicacion,
                                      const QString &Tipo);
    // The current user's preferred search index for the table ("IndicesBusqueda"), -1 when
    // none or when per-user indexes are switched off.
    int IndiceBusquedaUsuario(const QString &NombreTabla);
    // The table remembered in "BUSQUEDA.TXT" of the working folder for a control, and its
    // storing (the result of SetTablaBusqueda carries nothing).
    QString GetTablaBusqueda(const QString &NombreControl);
    QString SetTablaBusqueda(const QString &NombreControl, const QString &NombreTabla);

    // ---- Grid layouts (GenemoduConfiguracionRejillas.cpp; the column-moved event, fitting and
    // adding columns in GenemoduRejillas.cpp) ---------------------------------------------------
    // The saved layout of a form's grid (FILTRO, "form.grid") applied, and the grid watched
    // for moved columns; saved on closing after confirmation when a column was moved; deleted
    // so that the designed layout returns at the next opening.
    void AplicarConfiguracionGrid(const QString &NombreForm, TKRMDBGrid *ElGrid);
    void GuardarConfiguracionGrid(const QString &NombreForm, TKRMDBGrid *ElGrid);
    void EliminarConfiguracionGrid(const QString &NombreForm, TKRMDBGrid *ElGrid);
    // The grids' column-moved event: marks the sender's grid as changed.
    void GuardarRejillaCambiada(QObject *Sender, int FromIndex, int ToIndex);
    // A layout snapshot of the grid's font and columns, and the columns rebuilt from one.
    QString GetConfiguracionGrid(TDBGrid *ElGrid);
    void SetConfiguracionGrid(TDBGrid *ElGrid, const QString &ConfiguracionGrid);
    // Spreads the grid's width over its visible columns in proportion to their fields'
    // display widths ("ColumnaInicial:n" leaves the columns before n as they are).
    void RedimensionarDBGrid(TDBGrid *DBGrid, const QString &Opciones);
    void RedimensionarDBGrid(TDBGrid *DBGrid);
    // Adds one column per line "title,field,width" (title translated), then hides the
    // columns of fields hidden from the current user.
    void AgregarColumnasDBGrid(const QString &ParametrosColumnas, TDBGrid *DBGrid);

    // ---- Translated texts (GenemoduIdioma.cpp) -----------------------------------------------
    // The text in the language (empty: the interface language) from TXIDIOMA, with the values
    // (name=value lines) put in place of "$" + name; untranslated texts are cached as
    // themselves. Static: the kernel translates before the module exists.
    static QString GetMsgIdioma(const QString &ClaveTexto, const QString &Valores = QString(),
                                const QString &Idioma = QString());
    // The same without caching an untranslated text; "BuscarEnBD" reads the table even for
    // cached texts.
    static QString GetMsgIdiomaRecursivo(const QString &ClaveTexto, const QString &Valores,
                                         const QString &Idioma, const QString &Opciones);
    // Each item of a ";"-separated list translated; the list itself when the result is empty.
    static QString GetCamposIdioma(const QString &Campos, const QString &Idioma = QString());

    // ---- Temporary tables (GenemoduTemporales.cpp) -----------------------------------------
    // Refreshes a dataset in place ("Apertura/Cierre": by closing and opening it).
    static void RefrescarTabla(TDataSet *Tabla, const QString &Modo = QString());
    // Clears the rows of the current connection from a temporary table (on the table's own
    // database) and restricts the table to that connection's rows.
    static void InicializarDatosTemporales(TKRMTable *Tabla);
    // Empties a table: one statement, else record by record, warning when some remain.
    static void VaciarTabla(TKRMTable *Tabla);
    // Runs the statement with NombreVariable replaced by successive values from ValorInicial
    // while it collides on the primary key, at most "MaxIteraciones=" times (100): the value
    // inserted, or the last error text.
    static QString DoInsertarRegistro(const QString &SentenciaSQL, const QString &NombreVariable,
                                      int ValorInicial, const QString &Opciones);

    // ---- Field and control initialisation (GenemoduInicializacion.cpp) -------------------
    // A field back to its empty value (0, zero date, empty text, cleared blob).
    static void InicializaValorCampo(TField *Campo);
    // A lookup combo box's field back to 0 or the empty text.
    static void InicializaDBLookUpComboBox(QObject *Combo);
    // The field behind a control, or a plain edit box or picture, back to its empty value (Ctrl+I).
    static void InicializaCampoControl(QObject *Ctrl);
    // A date-time field whose name holds "Hora" (exact case).
    static bool EsCampoHora(const TField *Campo);
    // "Activado": an editable edit box; "Desactivado": a read-only one; other words nothing.
    static void CambiarEstadoDBEdit(QObject *Sender, const QString &NuevoEstado);

    // ---- Pick lists and filters (GenemoduListasValores.cpp) -------------------------------
    // Whether a grid cell or a combo box holds one of its listed values (warns when not).
    static bool ValidacionPickList(QObject *Sender, TField *Campo);
    // The distinct values of the first field of `Campos` in the table, then the fixed values,
    // each followed by the separator (a line break, or the "Separador" of the options).
    static QString ListaParaComboBox(const QString &NombreTabla, const QString &Campos,
                                     const QString &ValoresFijos, const QString &FiltroWhere,
                                     const QString &Opciones);
    // Whether the calculated fields' values (Datos, in field order) pass the filter lines
    // "field;operator;value".
    static bool FiltrarCamposCalculadosOK(TDataSet *DataSet, const Variant &Datos,
                                          const TStringList &ListaFiltros);
    // The table has a filter or a user filter (a range is no filter).
    static bool TieneFiltros(const TKRMTable *Tabla);

    // ---- E-mail configuration and document e-mail texts (GenemoduCorreo.cpp) ----------------
    // The user's e-mail configuration as name=value lines (ClienteSMTP … CuentaFromSMTP), from
    // the user's own variables when any is set (the confirmations then "NO" when empty), else
    // from the company's CfgCorreoElectronico; "Masivo" in the options: the bulk keys.
    QString GetCfgCorreoElectronico(int CodUsuario, const QString &Opciones);
    // Subject and body of a document e-mail from the variables (TipoDocumento,
    // NumeroDocumento, FechaDocumento …, name=value lines).
    QString GetAsuntoEMailEnvioDocs(const QString &Variables);
    QString GetTextoEMailEnvioDocs(const QString &Variables);
    QString GetFirmaAsuntoEMailPorDefecto();
    QString GetFirmaTextoEMailPorDefecto();
    // A new message to the address in the user's mail program; a web address (http, https or
    // mailto only) in the user's browser. True when the desktop took it.
    bool AbrirCorreoElectronico(const QString &Direccion);
    bool AbrirPaginaWeb(const QString &Direccion);
    // The CRM web page on the address, for the recipient code (TfGENEWCRM, shown modally).
    void AbrirURLWebCRM(const QString &Url, const QString &CodigoDestinatario);
    // The stored text of the code in TEXTO; without a code, or when its text is empty, the
    // text of the row the user picks in the record search (empty when none); a "Plantilla"
    // row comes back filled in by the user's answers (CumplimentarTexto), never raw.
    QString GetTextoFromTEXTO(const QString &Codigo);

    // ---- Instructions of a record (GenemoduInstrucciones.cpp) -------------------------------
    // One name=value line of the memo Instrucciones of the row keyed by Codigo (PERSONAL:
    // CodigoOperario); the key is a number or becomes a quoted literal. Set: true when written.
    static QString GetValorInstruccionTabla(const QString &NombreTabla, const QString &ClaveTabla,
                                            const QString &NombreCampo);
    static bool SetValorInstruccionTabla(const QString &NombreTabla, const QString &ClaveTabla,
                                         const QString &NombreCampo, const QString &Valor);

    // ---- INI files (GenemoduArchivosINI.cpp) -------------------------------------------------
    // The value of the key in the section of the INI file (empty name: ArchivoINI), or the
    // default when it is missing or empty or the file cannot be read.
    static QString LeerValorArchivoINI(const QString &NombreArchivoINI, const QString &NombreSeccion,
                                       const QString &NombreCampo, const QString &ValorPorDefecto);
    // The value of the first line named NombreCampo anywhere in the file, or the default when
    // it is empty or the file cannot be read.
    static QString LeerValorArchivoINI(const QString &NombreArchivoINI, const QString &NombreCampo,
                                       const QString &ValorPorDefecto);
    // Writes the key into the section; a new section starts after one blank line. A missing
    // file raises EFOpenError; names or values an INI file cannot hold raise
    // EIniFileException before the file is touched.
    static void GrabarValorArchivoINI(const QString &NombreArchivoINI, const QString &NombreSeccion,
                                      const QString &NombreCampo, const QString &Valor);
    // The INI text with every section header on a line of its own and no leading break.
    static QString NormalizarArchivoINI(const QString &Datos);

    // ---- Analysis groups and range selections (GenemoduGruposAnalisis.cpp) -----------------
    // The range selection the user enters for the categories of the profiles (one or more
    // separated by ","): lines category|from|to with at least one bound, joined by CRLF; the
    // initial lines give earlier bounds; also kept in RangoGruposAnalisisListado.
    QString SeleccionGruposAnalisis(const QString &PerfilCategoriasGA, const QString &ValoresIniciales,
                                    const QString &Opciones);
    // The categories of one or more profiles (","-separated), one per line, each profile's
    // own order, the profiles sorted by their text.
    QString ListaCategoriasGAPerfil(const QString &Perfil);
    QString CategoriaGrupoPorDefecto(const QString &Perfil);
    // Every profile that lists the category, and their tables, each followed by ","; the key
    // field of the first profile's table.
    QString PerfilDeCategoria(const QString &CategoriaGrupo);
    QString TablaDeCategoria(const QString &CategoriaGrupo);
    QString CampoClaveDeCategoria(const QString &CategoriaGrupo);
    // "(CategoriaGrupo = 'C')" per category of the profile, joined by " OR ".
    QString FiltroGrupoAnalisis(const QString &Perfil);
    // The groups the user picks for the record among those of its table's profile, written to
    // GRANTAB in place of the record's groups: their codes joined by ","; empty on cancel.
    QString SeleccionarYAsignarGruposAnalisis(const QString &NombreTabla, const QString &ClaveTabla,
                                              const QString &Opciones);
    // The record's groups: codes joined by "," (the lowest alone for one category), or with
    // "Verbose" lines category|code|description.
    QString GrupoAnalisisDelDato(const QString &NombreTabla, const QString &CategoriaGrupo,
                                 const QString &ClaveTabla, const QString &Opciones);
    // The inner joins and the range conditions of a selection for a statement whose columns of
    // ConexionTablaCampo ("TABLE=alias.column,…") hold the tables' keys.
    void AsignaCondicionesSQLGA(const QString &GruposAnalisisSeleccionados, const QString &ConexionTablaCampo,
                                QString &SentenciaJOIN, QString &SentenciaWHERE);
    // Whether the record of the table with that key lies within the selection's ranges.
    bool CumpleCondicionesRangoGA(const QString &NombreTabla, const QString &ValorCampoDeReferencia,
                                  const QString &RangoGruposAnalisis, const QString &Origen);
    // Named range selections: "ETIQRECE.TXT" for "Etiqueta Recepcion", "RANGOSTD.TXT" for any
    // other identification, in PathBaseDatosGeneral; edited in the list editor, or read
    // ("Leer"), cleared ("Inicializar") or added to ("Agregar").
    QString MantenimientoSeleccionRangos(const QString &Identificacion, const QString &Parametros,
                                         const QString &ValoresIniciales);
    QString GestionSeleccionRangos(const QString &Identificacion, const QString &Accion, const QString &Datos);
    // True when the account code is shorter than PARACONT.DigitosCuentas; false on any error.
    bool EsGrupo(const QString &CodigoCuenta);
    // The groups selected in the grid (its rows of GRANTAB with GrupoAnalisis and CategoriaGA),
    // after the user's confirmation, copied to every other record of the table (overwriting
    // the groups of their categories when the user says so), or removed from every record, the
    // current one included (each code, or every group of its category). Each is one unit of
    // work; the table returns to the record that was current and is refreshed
    // (GenemoduGruposAnalisisTablas.cpp).
    void CopiarGAEnTabla(TKRMTable *Tabla, TKRMDBGrid *ElGrid);
    void EliminarGADeTabla(TKRMTable *Tabla, TKRMDBGrid *ElGrid);

    // ---- Records edited in dialogs (GenemoduRegistroINI.cpp) --------------------------------
    // The template's name=value lines edited in the INI record editor (TfGENERINI): each row
    // takes the current line's value when the current lines name it (an empty one stays
    // empty), else its default; names outside the template are dropped. OK: the rows as lines;
    // cancel: "Cancelada" with "Accion=CancelacionEfectiva" in the parameters, else the merged
    // template lines. Option lines give a row a pick list or an ellipsis; the parameters'
    // "Formato" places the editor and "Descripcion" is shown above the grid.
    QString EditarRegistroINI(const QString &LineasRegistroINIPorDefecto, const QString &LineasRegistroINI,
                              const QString &Titulo, const QString &TituloColumnas,
                              const QString &OpcionesLineas, const QString &Parametros);
    // EditarRegistroINI over instruction lines (their own template when no defaults are given).
    QString MantenerRegistroInstrucciones(const QString &LineasInstrucciones, const QString &ValoresPorDefecto);
    // Creates ("Insertar", the default, or any mode but "Editar") or edits ("Editar": the row
    // of the ";"-separated key values) one row of the table with the requested fields'
    // values entered in the field viewer; true when the row was written. Setup failures (table
    // not opened, row not found, a key of more than five fields) give false with nothing
    // shown; a refused value is reported and the other fields are written; a refused row is
    // reported and dropped.
    bool MantenerRegistroSinTabla(const QString &NombreTabla, const QString &Clave, const QString &CamposASolicitar,
                                  const QString &ValoresPorDefecto, const QString &Modo,
                                  const QString &NombreBaseDatos);

    // ---- Certificates (GenemoduCertificados.cpp) ---------------------------------------------
    // A field of the company's general parameters as text; empty while they are not open or
    // when they have no such field.
    QString ValorParamGenerales(const QString &NombreCampo) const;
    // PARAGENE.PerfilesCategoriasGA: profile=categories lines.
    QString PerfilesCategoriasGA() const;
    // Each the key of the user's INI section ("Configuración " + GetNombreUsuarioWindows) when
    // not empty, else the column of the general parameters: "TipoUbicacionCertificado" /
    // TipoUbicacionCertificado, "CertificadoFirmaElectronica" / HuellaDigitalCertificado,
    // "CertificadoOrganismoTributario" / HuellaDigitalCertifSII, "CertificadoTransporte" /
    // HuellaDigitalCertifTrans.
    QString GetTipoUbicacionCertificadoFirmaElectronica();
    QString GetHuellaDigitalCertificadoFirmaElectronica();
    QString GetHuellaDigitalCertificadoOrganismoTributario();
    QString GetHuellaDigitalCertificadoTransporte();
    // The position in the list of the certificate whose serial number is the one of the
    // certificate with that SHA-1 thumbprint (hex, case and blanks ignored) in the user's
    // personal store, the serial also tried in reverse byte order; -1 when none. The personal
    // store is the folder named by "CarpetaCertificados" of the user's INI section, each file
    // one certificate in PEM or DER; a store that cannot be read raises "Error al obtener el
    // certificado digital. " and the reason.
    int GetIndiceCertificadoDigital(const QList<QSslCertificate> &ACertificateList, const QString &HuellaDigital);

    // ---- Currencies and amounts in words (GenemoduMonedas.cpp) -----------------------------
    // The one definition of currency arithmetic: every amount, total and price converted
    // between currencies goes through ValorAlCambio.
    // The row of MONEDA with that code, read through the module's table Moneda and changing
    // nothing: its decimals, rate, abbreviation and description; 0, "" and "" when no row has
    // the code or the table cannot be opened (a NULL column reads as 0 or ""). A code that no
    // row has counts in the base currency's decimals (DecimalesMonedaBase), so that its amounts
    // are not cut to whole units.
    int DecimalesMoneda(int CodigoMoneda);
    double CambioMoneda(int CodigoMoneda);
    QString AbreviaturaMoneda(int CodigoMoneda);
    QString DescripcionMoneda(int CodigoMoneda);
    // Where a document is posted in a currency: when MONEDA can be read and no row has the
    // code, the user is warned that its amounts take the base currency's decimals; true then.
    bool AvisarMonedaInexistente(int CodigoMoneda);
    // The decimals of prices: the characters after the point of the mask of
    // "PlantillaNumerica2" in PlantillaNumericaExt, never fewer than 2 (2 without that line).
    int DecimalesPrecio();
    // The value at the rate: a rate of 0 counts as 1; multiplied by it, or divided when the
    // parameters' TipoCambioInvertido is "SI". Rounded half away from zero to the decimals of
    // "DecimalesMoneda=" n in the options (DecimalesMonedaBase when absent, empty or not a
    // whole number); "SinRedondeo" leaves it unrounded.
    double ValorAlCambio(double Valor, double Cambio, const QString &Opciones);
    // A value ValorAlCambio gave at CambioAnterior, as it gives it at CambioNuevo: taken back
    // by the same rule (divided by the old rate, or multiplied when TipoCambioInvertido is
    // "SI"; a rate of 0 counts as 1) and converted again at the new one. Rounded as
    // ValorAlCambio rounds, by the same options.
    double ValorEntreCambios(double Valor, double CambioAnterior, double CambioNuevo, const QString &Opciones);
    // The same rule as an SQL expression, for amounts the server converts row by row: Valor
    // and Cambio are the caller's column expressions; a rate of 0 or NULL counts as 1; not
    // rounded.
    QString ExpresionValorAlCambio(const QString &Valor, const QString &Cambio) const;
    // A debit or credit amount text ("1234,5D", "-7H") written with the amounts mask
    // (PlantillasNumericas[3]) and its markers after it, "D" before "H"; an unreadable number
    // counts as 0. `Modo` is not read.
    QString ConversionAMonedaAlternativa(const QString &Valor, const QString &Modo = QString());
    // The amount in Spanish words with the currency word: "UN EURO", "VEINTIÚN EUROS",
    // "DOS EUROS CON UN CENT", "UN MILLÓN DE EUROS" (whole millions take "DE" before the
    // currency word, the cents aside). A currency whose abbreviation is neither "EUR" nor "€"
    // is named by its description upper-cased; code 0 and codes no row has name euros. Empty
    // when the amount is beyond what the words are written for.
    QString ImporteEnLetrasConMoneda(double Importe, int CodigoMoneda);

    // ---- Files stored in the database (GenemoduArchivosBLOB.cpp) -----------------------------
    // Objects of a record are rows of BLOBTAB (company database) keyed by the owner's bare
    // table name, its key values joined by "|" and the object's name; pictures are the object
    // "Foto" of type "Imagen". A store reads the new file first and replaces the old row in one
    // unit of work: on failure (unreadable file, picture in another format than BMP, JPEG or
    // PNG, refused row) it raises and the previous object stays.
    // Stores the file as the record's object with today's date and time; true.
    bool SetArchivoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, const QString &IdObjeto,
                             const QString &TipoObjeto, const QString &PathArchivo, const QString &Nombre,
                             const QString &Descripcion);
    // Writes the object to PathArchivoPorDefecto, or to a file of CarpetaTemporal named by
    // NombreTablaTemporal and the lower-cased type as extension, and returns the path; empty
    // when there is no such object. "DB.dbo.TABLE" reads the BLOBTAB of the database DB.
    QString GetArchivoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, const QString &IdObjeto,
                                const QString &PathArchivoPorDefecto);
    // The object's TipoObjeto, empty when none.
    static QString GetTipoObjetoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla,
                                          const QString &IdObjeto);
    // Replaces the record's picture with the picture file and shows it in the control; an empty
    // path only deletes the picture; an empty table name does nothing.
    void SetFotoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, TImage *Foto, const QString &Path);
    void SetFotoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, TImage *Foto, const char *buffer);
    // The same through open data sets: Tabla the owner (a TKRMTable, or a TKRMQuery named by
    // the first table after FROM), Blobtab a data set over BLOBTAB restricted to the record's
    // picture, Foto a TImage or a TDBImage bound to Blobtab's Objeto.
    void SetFotoEnBLOBTAB(TDataSet *Tabla, TDataSet *Blobtab, QWidget *Foto, const QString &Path);
    // Shows the record's picture in the control, or leaves it empty.
    static void GetFotoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, const QString &IdObjeto,
                                 TImage *Imagen);

    // ---- Multiple deletion and electronic documentation (GenemoduEliminacionMultiple.cpp) ----
    // Deletes every record the data set shows after two confirmations (and MensajeConfirmacion
    // when given), with EsEliminacionMultiple set and the kernel's messages collected; a
    // refused record is skipped. The collected messages are offered in the detail viewer. True
    // when every deletion succeeded or the user declined.
    bool EliminacionMultipleRegistros(TDataSet *Tabla, const QString &MensajeConfirmacion);
    // Deletes the records of the query's main table within the range the user gives, each one
    // located in the query by its primary key; true when every deletion succeeded, false when
    // one failed or nothing was done.
    bool EliminacionMultipleRegistros(TKRMQuery *Tabla);
    // Opens the electronic documentation of the record (table name, key text) through the
    // kernel.
    void DocumentacionElectronica(const QString &Tabla, const QString &Clave);

    // ---- Tax identifiers and bank codes (GenemoduIdentificadores.cpp) -----------------------
    // True when the tax number is not empty and holds no "-".
    static bool EsCIFCorrecto(const QString &CIF);
    // The identity number without "." and blanks.
    static QString NormalizarDNI(const QString &DNI);
    // The shape of a Spanish identity or tax number, in either case: a letter, seven digits
    // and a letter; eight digits and a letter; or a letter and eight digits. No check letter
    // is verified.
    static bool EsDocumentoNacionalValido(const QString &Id);
    // The check letter of an identity number ("T" for 0); empty for a negative number.
    static QString CalcularLetraNIF(int NumeroDNI);
    // The length and characters of an intra-community VAT number for its country (two letters
    // first; blanks, "-" and "." ignored); false for Spain and every country without a rule.
    static bool ValidaNIFComunitarioPorLongitud(const QString &AVat);
    // CodigoPaisISO of the country in PAIS, or the code itself when PAIS has none.
    static QString GetCodigoPaisISO(const QString &Codigo);
    // The two MOD 97-10 check digits ("02" to "98") of Dato + Pais, letters counting as 10 to
    // 35 and other characters left out.
    static QString DigitosControlSEPA(const QString &Dato, const QString &Pais);
    // Pais, check digits and CCC for a CCC of exactly 20 digits and a country of two letters A
    // to Z; empty otherwise.
    static QString CalculaIBAN(const QString &CCC, const QString &Pais);
    // PaisISO, the check digits of CIF with PaisISO, the business code Sufijo and CIF.
    static QString CalculaIdentificadorAcreedorSEPA(const QString &PaisISO, const QString &Sufijo,
                                                    const QString &CIF);
    // The IBAN of the Spanish account and, when "CodigosBIC.TXT" of the program folder lists the
    // entity ("entity;name;BIC" lines), "|" and its BIC. An account that gives no IBAN gives
    // the empty text; a file that cannot be read is reported and the IBAN comes alone.
    static QString GetInternationalBankId(const QString &CodigoEntidad, const QString &CodigoSucursal,
                                          const QString &DigitosControl, const QString &NumeroCuenta);

    // ---- Printing (GenemoduImpresion.cpp) ----------------------------------------------------
    // Prints the text on the current printer as plain lines: with "Margen=" n in the options
    // (0 when absent or not a number) n empty lines, the title upper-cased with n blanks on
    // each side, an empty line, and every line of the text with n blanks on each side. A
    // printer that cannot be written gives the warning "¡Error Imprimiendo el texto!".
    static void ImprimirTexto(const QString &Texto, const QString &Titulo, const QString &Opciones);
    // The outline as indented text after PrintDialog1 (cancelled: nothing printed): a title
    // line, an empty line and each item with 10 blanks per level. An error gives the warning
    // "Error de impresión. Motivo: " and its reason.
    void ListarOutline(TOutline *Outline, const QString &Titulo);
    // The largest level of the outline's items; 0 for an empty outline.
    static int MaxNivelOutline(TOutline *Outline);
    // Removes the items without children (inner items stay, even those left without any).
    static void EliminaHojasOutline(TOutline *Outline);
    // Prints the RTF file with 1-inch margins after PrintDialog1, the file's name as the job's
    // title; true. Opciones is not read.
    bool ImprimirDocumentoRTF(const QString &FullPathDocumento, const QString &Opciones);
    // Does nothing: Word documents print through the document program.
    void ImprimirDocumentoMSWord(const QString &Documento);
    // Prints the report: on the first installed printer whose name contains
    // ImpresoraPorDefecto (none: nothing is printed, nothing said), else on the current printer
    // when PARAGENE.SolicitarDialogoImpresora is "NO", else after DialogoImpresoraQR. The
    // current printer's duplex, colour and paper bin go with it. True when it was printed.
    bool ImprimirQR(TQuickRep *QuickRep, const QString &ImpresoraPorDefecto);
    // PrintDialog1 over the report: accepted, the printer, copies, orientation, page range and
    // duplex chosen become the report's printer settings; true.
    bool DialogoImpresoraQR(TQuickRep *QuickRep);
    // Generates the report with its listing restrictions and writes it as a PDF file, creating
    // its folder when missing. False after a warning when the folder cannot be created
    // ("¡No ha sido posible crear la carpeta …!", no progress window) or the file cannot be
    // written ("¡No ha sido posible grabar el informe! Motivo: …", nothing left under the name).
    bool ExportarQR(TQuickRep *QuickRep, const QString &NombreArchivo);
    // The chart viewer TfGENEGRAF with the chart's parameters and data.
    void VisualizarGrafico(const QString &Parametros, const QString &Datos);
    // Opens the header's attached Word document ("DocumentoWord" of BLOBTAB) for revision, or
    // after a confirmation creates one from a chosen template filled with the header's and
    // the lines' values; the document is stored back when the document program ran and left
    // the file. The work file is deleted on every path.
    void CreacionRevisionDocumentoWord(TKRMTable *TablaCabecera, TKRMTable *TablaLineas);

    // ---- Record exchange files (GenemoduIntercambio.cpp) and spreadsheets
    // (GenemoduIntercambioExcel.cpp) ---------------------------------------------------------
    // The exchange text file of the records of DataSetCab, each followed by its lines in
    // DataSetLin (linked by the caller to the current header; may be none): Windows-1252, one
    // record a line ended by CR LF, every value followed by the separator; with lines, the
    // marker "0" after the key fields of a header. Options: "SinDialogo", "ConDelimitadorStd",
    // "SeparadorASCII=", "SeparadorCRLF=", "ConFormatoCampos", "SinFormatoCampos". The file is
    // written whole or not at all.
    // With a layout the columns are its fields in its order, every line break of a value (CR
    // LF, CR or LF alone) travels as the substitute, and a file read without definition lines
    // is checked whole first: one that does not follow the layout is refused with the row and
    // column it cannot read, and nothing of it is stored.
    void ExportarRegistros(TDataSet *DataSetCab, TDataSet *DataSetLin, const QString &NombreFicheroPorDefecto,
                           const QString &Opciones, const genemodu::Disposicion *Disposicion = nullptr);
    // Reads such a file back into the data sets (options also "Nuevo"); the records that
    // cannot be stored are listed in ListaErrores and offered in the detail viewer. The lines
    // of a header that could not be stored are skipped (listed and counted in the final
    // question), never added to another document of its key nor left without a header. The
    // result is the open dialog's file name after the call.
    QString ImportarRegistros(TDataSet *DataSetCab, TDataSet *DataSetLin, const QString &NombreFicheroPorDefecto,
                              const QString &Opciones, const genemodu::Disposicion *Disposicion = nullptr);
    // The records (and lines) as a workbook through TbcExcel; fields whose Tag is 999 are left
    // out. Options: "SinDialogo", "SinFormatoCampos", "Silenciosa". The first refusal of the
    // writer ends the export and leaves no file.
    void ExportarRegistrosAExcel(TDataSet *DataSetCab, TDataSet *DataSetLin, const QString &NombreFichero,
                                 const QString &Opciones);
    // The incidents of the import under way; none outside an import.
    TStringList *ListaErrores = nullptr;

    // ---- Programmable listings (GenemoduListadoProgramable.cpp) ------------------------------
    // The programmable listing of a data set: a TKRMTable through the listing dialog in its
    // current mode, a TKRMQuery through ListadoProgramableDataSet; any other data set, nothing.
    void ListadoProgramableTabla(TDataSet *DataSet);
    // The programmable listing of the table itself (its own fields, calculated and lookup ones
    // included), its configurations under NombreTablaAlt when given.
    void ListadoProgramableTablaLogica(TKRMTable *Tabla, const QString &NombreTablaAlt);
    // The programmable listing of an open data set's rows, copied into a work table that never
    // outlives the call: a closed data set gives "No hay registros para listar"; more than 1000
    // rows ask first (default "NO", so a silent call lists nothing); without a title, a query's
    // is "Listado programable de la tabla " + its main table.
    void ListadoProgramableDataSet(TDataSet *DataSet, const QString &NombreTablaAlt, const QString &TituloListado);

    // ---- Planning time scale, calendar operator, dashboard, dictation, accounting company ----
    // Files: GenemoduCalendario.cpp, GenemoduDashboard.cpp, GenemoduAudio.cpp,
    // GenemoduEmpresaContable.cpp.
    // Draws the time scale from the start to the final date (both included) over the width of the
    // rectangle: "Dias", "Semanas", "Meses" and "Hoy", without marks under "Cabecera …" and
    // without labels under "Linea …".
    void DibujaDatosDiasCanvas(QPainter *Canvas, const QRect &Rect, TDateTime FechaInicioHorizonte,
                               TDateTime FechaFinalHorizonte, const QString &Opciones);
    // The attendance operator of an operator (PERSONAL.CodigoOperarioPresencia), or the operator
    // code itself without one.
    int CodigoOperarioCalendarios(int CodigoOperario);
    // Starts the dashboard program with the user's identity and waits until it ends.
    void MostrarDashboardCM(const QString &Parametros, const QString &Configuracion);
    // The media player as a sound recorder ("PlayOnly": a player of play and pause alone);
    // recording starts when record is pressed and is saved under NombreArchivo when stop is.
    void SetAudioRecorder(TMediaPlayer *MediaPlayer, const QString &Opciones);
    void StartAudioRecorder(TMediaPlayer *MediaPlayer);
    void EndAudioRecorder(TMediaPlayer *MediaPlayer, const QString &NombreArchivo);
    // "CIF=" + tax number and "RazonSocial=" + name of the accounting company of the invoice,
    // joined by CR LF.
    QString GetDatosEmpresaContable(int NumeroFactura);

private:
    friend class TModuloDatosRejillasAcceso;
    // The kernel's hooks and services for translated texts, the user's configuration, search
    // tables and grid fitting: set by the creation, cleared by the destruction.
    void EnlazarTextosYConfiguracion();
    void RetirarTextosYConfiguracion();
    // Keys ("form.grid") of the grids whose columns the user moved, and the busy flag guarding
    // the list.
    TStringList ListaRejillasCambiadas;
    bool HayQueEsperarALaListaRejillasCambiadas = false;
    // True when the key was in the list, which then loses it.
    bool ExtraerRejillaCambiada(const QString &Rejilla);

    // "Temporal" mode of EjecutarQuery: the opened query's rows go to the module's temporary
    // table in the general database and the query is opened on it.
    static bool CopiarQueryATemporal(TKRMQuery *Query);
    double SumaColumna(const QString &NombreTabla, const QString &NombreDatabase,
                       const QString &Campos, const QString &Valores, const QString &Columna);
    // The logical database of statements about a named table.
    static QString DatabaseDeTabla(const QString &NombreTabla);
    // The catalogue database of a table (general alias, "DatabaseGeneral" or "").
    static QString DatabaseCatalogo(const QString &NombreTabla);
    QString EjecutarCatalogo(const QString &sentencia, const QString &database, bool cache);
    // Column types of a table by column name (the "CfgExtendida" list).
    QHash<QString, QString> TiposCampos(const QString &NombreTabla);
    // The fields of an index as the catalogue of that database has them.
    QString NombreCamposIndice(const QString &NombreTabla, const QString &NombreIndice, const QString &Catalogo);
    // The columns of a table (bare name) in the catalogue of that database.
    QString CamposTablaEn(const QString &tabla, const QString &database, const QString &Opciones);

    // Where the record look-ups, edits and line counters work: the table, the logical database
    // of their statements and the database whose catalogue gives its keys and column types.
    struct TUbicacionTabla
    {
        QString Tabla;
        QString Database;
        QString Catalogo;
    };
    // A named table: the general database for the general tables, else the active company's.
    static TUbicacionTabla UbicacionTabla(const QString &NombreTabla);
    // A table object: the database its connection reaches, the kernel connection it shares or
    // a connection of its own; where it has none yet, by its name.
    static TUbicacionTabla UbicacionTabla(TKRMTable *Tabla);
    QStringList CamposClave(const TUbicacionTabla &Ubicacion);
    QHash<QString, QString> TiposCampos(const TUbicacionTabla &Ubicacion);
    bool ExisteRegistroEn(const TUbicacionTabla &Ubicacion, const QString &Posicion, const QString &Opciones);
    Variant ConsultarRegistroEn(const TUbicacionTabla &Ubicacion, const QString &CamposPosicion,
                                const QString &ValoresPosicion, const QString &Campos);
    bool EditarRegistroEn(const TUbicacionTabla &Ubicacion, const QString &Posicion, const QString &Campos,
                          const QString &Valores);
    bool EliminarRegistroEn(const TUbicacionTabla &Ubicacion, const QString &Posicion);
    int ContadorLineaDocumentoEn(const TUbicacionTabla &Ubicacion, const QString &ValoresCabecera, int Incremento,
                                 int ValorMin, int ValorMax);
    bool InsertaLineaTablaEn(const TUbicacionTabla &Ubicacion, const QString &Posicion);
};

// The base currency of the active company, written by the module's creation and after each
// post of its general parameters.
extern int DecimalesMonedaBase;
extern double CambioMonedaBase;
extern QString AbreviaturaMonedaBase;
extern QString DescripcionMonedaBase;

// The computer's host name and first IPv4 address in dotted form. On failure the result is
// false, `Error` says which step failed and the names it could not get are "Unknown".
bool ObtenerNombreEIPEquipo(QString &NombreEquipo, QString &DireccionIP, QString &Error);
// The byte order of a hexadecimal text reversed, two digits a group from the end ("A1B2C3"
// gives "C3B2A1"; a lone first digit forms a group of its own).
QString InvertirOrdenBytesHex(const QString &Texto);
// Hides the first column of the grid whose field name is exactly `NombreCampo`.
void OcultarColumnaDBGrid(const QString &NombreCampo, TDBGrid *DBGrid);
// Widens the last visible column so that the columns fill the grid's client width (less a
// scroll bar's width with the option "AjustarScrollBar"), for a grid with columns and without
// data set or with an open one.
void AjustarAnchoColumnasDBGrid(TDBGrid *DBGrid, const QString &Opciones);

// The translation cache: lines key "=" translation in order of addition (untranslated texts
// as key "=" key); it lives for the whole run and keeps below about 10000 lines.
extern TStringList CacheTraducciones;

// The general data module, while it exists.
extern TModuloDatos *ModuloDatos;
// True from the end of the module's creation to its destruction.
extern bool ModuloDatosActivo;
