#pragma once
// TfGENELIMP: the print engine. A listing sets the presets below, creates the engine, gives
// Temporal (one row per document) and LTemporal (their lines) their structure from a "Tabla
// Temporal" text, fills them, calls ImprimirDocumento and frees the engine. A run lays each
// document out by its print format (a row of IMPRESO) on the printer or into page pictures.
//
// Files:
//   Genelimp.cpp — creation, destruction, ImprimirDocumento and the preparation of a run
//   GenelimpFormato.cpp — the format text: sections, sum slots, watermark, system keys
//   GenelimpElementos.cpp — the drawing elements "Text", "Vari", "Rect", "Line", "Font", "Asci"
//   GenelimpComposicion.cpp — the document loop: copies, headers, lines, foots, page breaks
//   GenelimpPie.cpp — continuous pages and the TicketBAI foot: frames lengthened, foots moved
//   GenelimpGeometria.cpp — sheet positions, device pixels, style tags, analysis groups
//   GenelimpControl.cpp — print control: the history of printings and the block of reprints
//   GenelimpSalidas.cpp — outputs outside the page drawing: "ASCII" and Word
//   GenelimpPdfSalida.cpp — the "PDF:" target: the drawing copied to the PDF writer, the
//     temporary files of a run and their joining into the target
//   GenelimpAdjuntos.cpp — the run that prints each document with the files stored with it
//   GenelimpTexto.h / .cpp — the format text's pieces: parameters, numbers, Name=Value keys
//   GenelimpCampos.cpp — field values: "Camp", "Expr", "Conc", "Suma", "ISum"
//   GenelimpConexion.cpp — connected tables: the pool, the "Conexion" keys, linked values
//   GenelimpVisualizacion.cpp — the preview window: pages, zoom, ruler, printing and exports
//   GenelimpMemo.cpp — memo fields wrapped to their width, their continuation rows
//   GenelimpCodigos.cpp — pictures, barcodes, DataMatrix and QR codes
#include "platform/report/PrintBarcode.h"
#include "platform/ui/Form.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPen>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QLabel;
class QScrollArea;
class QSpinBox;
class TKRMDataSource;
class TPdfVectorialWriter;
class TKRMTable;
class TDataSet;
class TField;
namespace Ui {
class TfGENELIMP;
}

// The running-sum slots of a format: slots 1 to 100 (entry 0 is not used).
struct TSumaYSigue
{
    QString Campo[101];
    double Valor[101] = {};
};

// Presets a caller sets before it creates the engine.
extern bool PrevisualizarImpreso;
extern QString CodigoImpresoActual;
extern bool SinDialogosImpresion;
extern QString MarcaAguaImpreso;
extern QString FormularioLlamadorImpreso;
extern TSumaYSigue SumaYSigueImpreso;

class TfGENELIMP;
extern TfGENELIMP *fGENELIMP;

class TfGENELIMP : public TForm
{
    Q_OBJECT
public:
    explicit TfGENELIMP(QObject *Owner = nullptr);
    ~TfGENELIMP() override;

    // ---- Components
    TKRMTable *Temporal = nullptr;
    TKRMTable *LTemporal = nullptr;
    TKRMTable *Impreso = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QSpinBox *SpinEditPagina = nullptr;
    QSpinBox *SpinEditZoom = nullptr;

    // Empty: the format's printer; "PDF:" + path: a PDF file; else a printer name
    // ("Predeterminada" the default printer, "Ninguna" none named).
    QString ImpresoraIncondicional;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    void ImprimirDocumento();
    void ProcesarImpreso();
    void ImprimirDocumentosConAdjuntos();
    bool EsSalidaPDF() const;
    // Called with the engine, in place of the preview window, when a preview run has pages.
    static std::function<void(TfGENELIMP &)> &AlPrevisualizar();

    // ---- The preview window (GenelimpVisualizacion.cpp)
    Q_INVOKABLE void FormShow(QObject *Sender);
    void MostrarPagina(int Pagina);
    void SpinEditPaginaChange();
    void SpinEditZoomChange();
    void ScrollBox1MouseWheelDown(Qt::KeyboardModifiers Shift);
    void ScrollBox1MouseWheelUp(Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void pbPrimero_PaginaClick(QObject *Sender);
    Q_INVOKABLE void pbUltimo_PaginaClick(QObject *Sender);
    Q_INVOKABLE void pbAjustar_ZoomToFitClick(QObject *Sender);
    Q_INVOKABLE void pb_ZoomTo100Click(QObject *Sender);
    Q_INVOKABLE void pbAjustar2_ZoomToWidthClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir2_PaginaClick(QObject *Sender);
    Q_INVOKABLE void pbExcel_ExportarClick(QObject *Sender);
    Q_INVOKABLE void pbPDF_ExportarClick(QObject *Sender);
    Q_INVOKABLE void pbAyudaClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    void DibujarRegla();
    void FormClose(QObject *Sender, TCloseAction &Action);
    // The zooms that fit the whole page, or its width, into the scroll box.
    int ZoomPaginaCompleta() const;
    int ZoomAnchoPagina() const;
    // The PDF file name proposed for a format's description.
    static QString NombreArchivoPDFPropuesto(const QString &Descripcion);
    // The page picture shown at the zoom: the page with the ruler AND-ed into it.
    QImage ImagenPagina(int Pagina) const;

    // ---- Format text (GenelimpFormato.cpp)
    void CargarFormatoImpreso(const QString &Codigo);
    void CargarInstrucciones();
    void EjecutarInstruccion(const QString &Linea);
    void ConfigurarPapelImpresora();

    // ---- Elements (GenelimpElementos.cpp); parameters "|"-separated
    void ImprimirElementoTexto(const QString &Parametros);
    void ImprimirVariable(const QString &Parametros);
    void ImprimirRectangulo(const QString &Parametros);
    void ImprimirLineaRecta(const QString &Parametros);
    void AsignarFuente(const QString &Parametros);
    void ImprimirCaracteresASCII(const QString &Parametros);
    void EnviarTextoImpresora(const QString &Texto);
    // Draws a text as "Text" does (steps 1 to 10), the text taken as it is: values drawn by
    // the field elements may hold any character. Line breaks start new lines below.
    void DibujarTexto(double X, double Y, double Ancho, QString Texto, QString Alineacion);
    static bool EsSoloPalabra(const QString &Texto, const QString &Palabra);

    // ---- Field values (GenelimpCampos.cpp); Tabla is LTemporal while lines print, else Temporal
    void ImprimirCampo(const QString &Parametros, TDataSet *Tabla);
    void ImprimirExpresion(const QString &Parametros, TDataSet *Tabla);
    void ImprimirConcatenacion(const QString &Parametros, TDataSet *Tabla);
    QString EvaluarConcatenacion(const QString &Expresion, TDataSet *Tabla);
    void ImprimirSuma(const QString &Parametros);
    void InicializarSuma(const QString &Parametros);
    // The text a field prints (types, masks, times, dates); Parte > 0 takes that ";" part.
    QString TextoCampo(const TField *Campo, const QString &Mascara1, const QString &Mascara2,
                       const QString &Mascara3, int Parte);

    // ---- Connected tables (GenelimpConexion.cpp)
    void ImprimirCampoConexion(const QString &Parametros, TDataSet *Tabla);
    // The pool's open table of that real name; none when the name is not a plain identifier
    // (optionally "dbo.") of a table of the company database, or when it cannot be opened.
    TKRMTable *ObtenerTablaConexion(const QString &NombreTabla);
    bool PosicionarTablaConexion(TKRMTable *Conectada, TDataSet *Actual, const QString &NombreConexion);
    QString ValorCampoTablaConexion(const QString &Referencia, TDataSet *Tabla);
    // The field a "Table[.Connection].Field" reference names, its table positioned for the
    // current row; none when the table, its record or the field is not found. May raise.
    const TField *CampoTablaConexion(const QString &Referencia, TDataSet *Tabla);
    // Frees the pool's tables, the last first.
    void LiberarTablasConexion();
    QList<TKRMTable *> PoolTablasConexion;

    // ---- Memo lines (GenelimpMemo.cpp)
    void ImprimirCampoMemo(const QString &Parametros, TDataSet *Origen, TKRMTable *TablaLineas);
    void ExpandirLineasMemo();
    // A memo's paragraphs wrapped to a width in device units, with their style prefixes.
    QStringList AjustarMemo(const QString &Memo, int AnchoDispositivo);
    // Writes the wrapped lines after a line's first one as its continuation rows (edited when
    // they exist) and returns to the line; a row that cannot be written is warned and left out.
    void EscribirLineasContinuacion(TKRMTable *Lineas, const QString &Campo, QStringList Continuacion);
    // The height in millimetres of a text line in the current font (1 in text mode).
    int AlturaLineaMemo();

    // ---- Pictures and codes (GenelimpCodigos.cpp); parameters "|"-separated
    void ImprimirGrafico(const QString &Parametros);
    void ImprimirCodigoBarras(const QString &Parametros);
    void ImprimirDataMatrix(const QString &Parametros);
    void ImprimirCodigoQR(const QString &Parametros);
    // Draws the component on the canvas, turned by "Girar+90" (counter-clockwise), "Girar-90"
    // or "Girar180" into the element's rectangle; false when nothing was drawn.
    bool DibujarCodigoBarrasGirado(const TPrintBarcode &Codigo, QPainter &Lienzo, const QString &Parametros,
                                   const QString &Giro);
    // A picture on the canvas and the PDF page: stretched into the rectangle when X2 or Y2 is
    // not 0, else at (X1, Y1) at its own pixel size.
    void DibujarImagen(QPainter &Lienzo, double X1, double Y1, double X2, double Y2, const QImage &Imagen);
    // The barcode component every "CBar" element sets and draws.
    TPrintBarcode PrintBarcode1;

    // ---- Composition (GenelimpComposicion.cpp, GenelimpPie.cpp)
    void RecorrerDocumentos();
    void ImprimirCabecera();
    void ImprimirLinea();
    void ImprimirPieSumaYSigue();
    void ImprimirPie();
    void ImprimirPiePagina();
    void NuevaPagina(const QString &Dispositivo);
    void ExtenderMarcosCabecera(int Desplazamiento);
    void DesplazarPieSumaYSigue(int Desplazamiento);
    void ComponerPieTicketBAI();

    // ---- Geometry (GenelimpGeometria.cpp)
    double PosicionX(double X) const;
    double PosicionY(double Y) const;
    int ImpresoraX(double X) const;
    int ImpresoraY(double Y) const;
    int PantallaX(double X) const;
    int PantallaY(double Y) const;
    int MilimetrosAPixeles(int Milimetros) const;
    QString AplicarEtiquetasEstilo(const QString &Texto);
    bool EtiquetasEstiloMemo(const QString &Texto, QString &Etiquetas);
    static int NumeroGrupoAnalisis(const QString &Nombre);
    QString ValorGrupoAnalisis(const QString &Clave, class TDataSet *DataSet);
    static QString ConvertirTextoModoTexto(const QString &Texto) { return Texto; }

    // ---- Print control (GenelimpControl.cpp)
    bool ControlImpresionDocumento();

    // ---- Outputs outside the page drawing (GenelimpSalidas.cpp; Word: GenelimpWord.cpp)
    void ImprimirModoASCII();
    void ImprimirDocumentoModeloWord(const QString &Impresora);
    void ImprimirDocumentosAdjuntosWord(const QString &Impresora);

    // ---- The "PDF:" target (GenelimpPdfSalida.cpp). Positions are format positions, turned
    // into millimetres of the sheet as the page pictures place them.
    TPdfVectorialWriter *PdfWriter() const { return m_pdf.get(); }
    void PDFNuevaPagina();
    void PDFFuente();
    void PDFTexto(double X, double Y, const QString &Texto);
    // A text at a pixel of the current page picture (the words of a justified text).
    void PDFTextoEnPixel(const QPoint &Pixel, const QString &Texto);
    void PDFLinea(double X1, double Y1, double X2, double Y2, const QPen &Pluma);
    void PDFRectangulo(double X1, double Y1, double X2, double Y2, double RX, double RY, const QPen &Pluma,
                       const QBrush &Relleno);
    // A picture stretched over a rectangle of pixels of the current page picture.
    void PDFGraficoEnPixeles(const QRect &Rectangulo, const QImage &Imagen);
    // Saves the writer's pages to a new temporary file of the run ("VIVOVIRaruvuzTemp" +
    // Sufijo + a part unique to run and process) and lists it in ListaArchivosPDF; a writer
    // without pages saves nothing. Raises when the file cannot be made.
    void GuardarPaginasPDF(const QString &Sufijo);
    // A new empty file of the run in CarpetaTemporal, created exclusively.
    QString CrearArchivoTemporal(const QString &Prefijo, const QString &Extension) const;
    // Joins ListaArchivosPDF into the "PDF:" target; a failure is warned.
    void UnirArchivosPDF();

    // ---- State of a run
    QString Dispositivo;
    bool TieneInstrucciones = false;
    QString ImpresoraParaDocumentosAdjuntos;
    QStringList ListaArchivosPDF;
    QStringList ListaClavesTemporal;
    QList<QImage> BitMap;  // page n is entry n − 1; a page already written to PDF is null
    int ContadorPaginas = 0;
    QImage Fondo;
    int DPI = 0;
    int PantallaVisualWidth = 0;
    int PantallaVisualHeight = 0;
    int PantallaVisualWidthAnt = 0;
    int PantallaVisualHeightAnt = 0;
    bool PantallaVisualAjustado = false;
    int AnchuraPaginaImpresora = 0;
    int LongitudPaginaImpresora = 0;
    bool MensajeAvisoMaxPaginasContestado = false;
    bool ImprimirDocumentoDePaginaActual = false;
    QString ClavePaginaActual;
    QStringList ListaConexion;
    QStringList ListaGruposAnalisis;

    // ---- Format and page
    QString CodigoImpresoCargado;
    QStringList InstrucSis, InstrucCab, InstrucLin, InstrucPieSumaYSigue, InstrucPie, InstrucPiePag;
    QStringList InstrucPieSumaYSigueCargada;  // as loaded, before any shift of a continuous page
    QString NombreImpresora;
    QChar DelimitadorStdAlt;
    QString Instruccion;
    QString Directiva;
    int PaginaWidth = 210;
    int PaginaHeight = 297;
    bool EsModoTexto = false;
    QString ControlImpresion = QStringLiteral("Ninguno");
    double MargenX = 0, MargenY = 0;
    double CompresionX = 1, CompresionY = 1;
    int NumColumnasX = 1, NumColumnasY = 1;
    double MedidasX = 0, MedidasY = 0;
    int AlturaLinea = 0;
    int InicioLineas = 0;
    int FinLineas = 0;
    int FinLineasContinuo = 9999;
    QString DriverAlternativo;
    int NumeroLineasMax = 0;
    int NumeroLineasMaxContinuo = 0;
    int NumeroImpresosPorHoja = 1;
    int ContadorImpresosPorHoja = 2;
    int PosicionContadorImpresosPorHoja = 1;
    bool PrimeraHojaImpresora = true;

    int NumeroPagina = 0;
    int NumeroLinea = 0;
    int NumeroCopias = 0;
    int NumeroCopia = 1;
    bool EstaProcesandoLineas = false;
    bool EstaProcesandoPie = false;
    int PosYModoTexto = 0;

    // The canvas of the page being drawn: the printer's or the current page picture's; none
    // before the first page or in text mode on the printer.
    QPainter *Canvas();
    QFont Fuente;
    QColor FuenteColor = Qt::black;
    // Raw data of a text-mode or "Asci" run, sent to the printer when its job ends.
    QByteArray DatosCrudos;

    // Device units of a format position and of a rectangle between two of them.
    QPoint PuntoDispositivo(double X, double Y) const;
    QRect RectanguloDispositivo(double X1, double Y1, double X2, double Y2) const;
    void SiguienteHoja();

private:
    void PrepararPaginaPDF();
    void FinalizarEjecucionPDF();
    bool FormatoConAdjuntos() const;
    // The files stored under the document's key: printed on its printer, or listed for the
    // PDF target (PDF as they are, Word converted).
    void AgregarAdjuntos(const QString &Tabla, const QString &Clave, bool Pdf);
    bool PosicionarImpreso(const QString &Codigo);
    QString CodigoFormatoFila() const;
    QString TextoFormato() const;
    bool PrepararDispositivo();
    void IniciarTrabajoImpresora();
    void AbrirPaginaImpresora();
    void TerminarTrabajoImpresora();
    void LiberarPaginas();
    void PreguntarMaximoPaginas(bool &Seguir);
    void EjecutarSeccion(const QStringList &Seccion);
    void EmpezarPie();
    void BorrarLineasContinuacion();
    bool EsDisenoTicketBAI() const;
    void FormatoEtiqueta(const QString &Parametros);
    void AplicarEtiquetas(const QString &Color, const QStringList &Estilos, int Tamano);
    static void AplicarEstilo(QFont &Fuente, const QString &Estilo);

    bool eventFilter(QObject *Objeto, QEvent *Evento) override;
    void ImprimirDesdeVisualizacion();
    // A failed joining of the run's PDF files raises instead of warning (the PDF export).
    bool m_unionLanzaError = false;

    Ui::TfGENELIMP *ui;
    std::unique_ptr<QPainter> m_pintor;
    QPrinter *m_trabajo = nullptr;
    bool m_trabajoAbierto = false;
    std::unique_ptr<TPdfVectorialWriter> m_pdf;
};
