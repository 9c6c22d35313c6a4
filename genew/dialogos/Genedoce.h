#pragma once
// TfGENEDOCE: the documents of one record of any company table, on two pages: references to
// files, folders, web pages and notes (rows of DOCUTRON) and objects stored in the database
// (rows of BLOBTAB). The user adds, previews, opens, describes, removes, downloads and e-mails
// them, moves a referenced file into the database and steps through the table's records that
// have documents.
//
// The record is named by NombreTabla (the bare table name) and ClaveTabla (its key values
// joined by "|"); MostrarListaDocumentos loads it. Both are properties and the method is
// published, so the kernel reaches the form without its header.
//
// The unit's files:
//   Genedoce.h/.cpp — the form, loading a record, the page buttons and the record navigation
//   GenedoceVista.cpp — the preview of a reference: picture, PDF page, text or HTML page
//   GenedoceAltas.cpp — adding references, notes and stored objects, removing, describing and
//     transferring them
//   GenedoceEnvios.cpp — opening and downloading documents, the selection lists and e-mail
//   GenedocePdf.h/.cpp — the PDF page view (poppler)
#include "platform/rtl/Variant.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class TImage;
class TOpenDialog;
class TPanel;
class TPopupMenu;
class TMenuItem;
class TSpeedButton;
class TVisorPdf;
namespace Ui {
class TfGENEDOCE;
}

// A sorted list of texts that ignores duplicates.
class TListaSeleccion
{
public:
    // False when the text was there already.
    bool Add(const QString &Texto);
    void Clear() { m_lineas.clear(); }
    int Count() const { return m_lineas.size(); }
    bool IsEmpty() const { return m_lineas.isEmpty(); }
    const QStringList &Lineas() const { return m_lineas; }
    // The lines of a text (CR LF or LF between them) replace the list's, sorted, once each.
    void SetText(const QString &Texto);
    QString Text() const;

private:
    QStringList m_lineas;
};

class TfGENEDOCE : public TForm
{
    Q_OBJECT
    Q_PROPERTY(QString NombreTabla MEMBER NombreTabla)
    Q_PROPERTY(QString ClaveTabla MEMBER ClaveTabla)
public:
    explicit TfGENEDOCE(QObject *Owner = nullptr);
    ~TfGENEDOCE() override;

    // Toolbar, key panel and record navigation.
    TPanel *PanelBotones = nullptr;
    TSpeedButton *pbAgregar = nullptr, *pbEliminar = nullptr, *pbAgregar2_Carpeta = nullptr, *pbWeb = nullptr,
                 *pbDownload = nullptr, *pbMailing_EnviarEMail = nullptr, *pbRecord_Audio = nullptr,
                 *pbEjecutar = nullptr;
    TPanel *pnClave = nullptr;
    TSpeedButton *pbPrimero = nullptr, *pbAnterior = nullptr, *pbSiguiente = nullptr, *pbUltimo = nullptr;
    // The pages.
    QTabWidget *PageControl1 = nullptr;
    QWidget *PaginaDocumentacionElectronica = nullptr, *PaginaDocumentacionAdjunta = nullptr;
    QTreeWidget *ListView1 = nullptr, *ListView2 = nullptr;
    QPlainTextEdit *MemoDescripcion = nullptr, *MemoDescripcion2 = nullptr;
    TSpeedButton *pbEditar_Descripcion = nullptr, *pbEditar_Descripcion2 = nullptr;
    // The preview: its panel, the picture, the PDF bar.
    TPanel *Panel5 = nullptr;
    TSpeedButton *pbMaximizar_Stretch = nullptr;
    TPanel *ToolbarPDF = nullptr;
    QSpinBox *SpinEditPagina = nullptr, *SpinEditZoom = nullptr;
    QLabel *LabelContadorPagina = nullptr;
    TSpeedButton *pbAnterior_Pagina = nullptr, *pbSiguiente_Pagina = nullptr, *pbAjustar2_ZoomToWidth = nullptr,
                 *pbAjustar_ZoomToFit = nullptr, *pbImprimir_Documento = nullptr, *pbImprimir2_Pagina = nullptr;
    QScrollArea *ScrollBoxImagen = nullptr;
    TImage *Imagen = nullptr;
    TOpenDialog *OpenDialog1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr;
    // The popup items, electronic page (…1) and attached page (…2).
    TMenuItem *InicializarLista1 = nullptr, *AgregarALista1 = nullptr, *VerLista1 = nullptr, *EnviarLista1 = nullptr,
              *EnviarDocumento1 = nullptr, *TraspasarDocumento1 = nullptr;
    TMenuItem *InicializarLista2 = nullptr, *AgregarALista2 = nullptr, *VerLista2 = nullptr, *EnviarLista2 = nullptr,
              *EnviarDocumento2 = nullptr;

    // The documents chosen for e-mail: "title|location" and "IdObjeto|Nombre.TipoObjeto".
    TListaSeleccion ListaDocumentosSeleccionados;
    TListaSeleccion ListaDocumentosAdjuntosSeleccionados;
    QString TituloPaginaDocumentacionElectronica;
    QString TituloPaginaDocumentacionAdjunta;
    // The preview's web view and PDF view, made anew for each preview.
    QTextBrowser *WebBrowser = nullptr;
    TVisorPdf *FCtrl = nullptr;
    int ContadorPaginas = 0;
    bool SelectItemON = true;
    QString NombreTabla;
    QString ClaveTabla;

    // Loads the record named by NombreTabla and ClaveTabla.
    Q_INVOKABLE void MostrarListaDocumentos();

    // The kind prefix of a new object of the type ("PDF" → "Pdf", "WAV" → "Archivo").
    static QString PrefijoObjeto(const QString &TipoObjeto);
    // The identifier after the highest number of the kind among the existing identifiers, at
    // least four digits: none → Pdf0001, Img0009 → Img0010, Pdf9999 → Pdf10000.
    static QString SiguienteIdObjeto(const QString &Prefijo, const QStringList &Existentes);
    // The title proposed for a file: its name without folder with the first occurrence of its
    // extension removed ("a.pdf.pdf" → "a.pdf").
    static QString TituloPropuesto(const QString &Archivo);
    // A file name that stays inside its folder: the last part of the name after any separator,
    // or the fallback when nothing usable is left.
    static QString NombreArchivoSeguro(const QString &Nombre, const QString &Alternativo);
    // The texts shown for a creation date and time: empty for no date (the day before 1900),
    // the time of day alone for a time stored on that day.
    static QString TextoFechaCreacion(const Variant &Valor);
    static QString TextoHoraCreacion(const Variant &Valor);

    // Event handlers.
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void PageControl1Change(QObject *Sender);
    Q_INVOKABLE void ListView1SelectItem(QObject *Sender);
    Q_INVOKABLE void ListView2SelectItem(QObject *Sender);
    Q_INVOKABLE void WebBrowserNavigationCompleted(QObject *Sender);
    Q_INVOKABLE void pbAgregarClick(QObject *Sender);
    Q_INVOKABLE void pbEliminarClick(QObject *Sender);
    Q_INVOKABLE void pbAgregar2_CarpetaClick(QObject *Sender);
    Q_INVOKABLE void pbWebClick(QObject *Sender);
    Q_INVOKABLE void pbDownloadClick(QObject *Sender);
    Q_INVOKABLE void pbMailing_EnviarEMailClick(QObject *Sender);
    Q_INVOKABLE void pbRecord_AudioClick(QObject *Sender);
    Q_INVOKABLE void pbEjecutarClick(QObject *Sender);
    Q_INVOKABLE void pbPrimeroClick(QObject *Sender);
    Q_INVOKABLE void pbAnteriorClick(QObject *Sender);
    Q_INVOKABLE void pbSiguienteClick(QObject *Sender);
    Q_INVOKABLE void pbUltimoClick(QObject *Sender);
    Q_INVOKABLE void pbEditar_DescripcionClick(QObject *Sender);
    Q_INVOKABLE void pbEditar_Descripcion2Click(QObject *Sender);
    Q_INVOKABLE void pbMaximizar_StretchClick(QObject *Sender);
    Q_INVOKABLE void pbAnterior_PaginaClick(QObject *Sender);
    Q_INVOKABLE void pbSiguiente_PaginaClick(QObject *Sender);
    Q_INVOKABLE void pbAjustar2_ZoomToWidthClick(QObject *Sender);
    Q_INVOKABLE void pbAjustar_ZoomToFitClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir_DocumentoClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir2_PaginaClick(QObject *Sender);
    Q_INVOKABLE void SpinEditPaginaChange(QObject *Sender);
    Q_INVOKABLE void SpinEditZoomChange(QObject *Sender);
    Q_INVOKABLE void InicializarListaClick(QObject *Sender);
    Q_INVOKABLE void AgregarAListaClick(QObject *Sender);
    Q_INVOKABLE void VerListaClick(QObject *Sender);
    Q_INVOKABLE void EnviarListaClick(QObject *Sender);
    Q_INVOKABLE void EnviarDocumentoClick(QObject *Sender);
    Q_INVOKABLE void TraspasarDocumentoClick(QObject *Sender);

private:
    void CrearMenus();
    void AgregarArchivo(QObject *Sender, const QString &Parametros = QString());
    void MostrarDocumentoSeleccionado();
    void ActivarBotonesPagina();
    void EnviarDocumentosPorCorreo();
    // Stores the file as a new object of the record; true when it was stored.
    bool AgregarDocumentoAdjunto(const QString &Tipo, const QString &Nombre, const QString &Path);

    // Shared steps.
    bool EnPaginaElectronica() const;
    // Whether a popup item (or, for no item, the active page) is the electronic page's.
    bool EsMenuElectronico(QObject *Sender) const;
    QTreeWidget *ListaActiva() const;
    TListaSeleccion &SeleccionActiva();
    QString CondicionRegistro() const;
    // Runs a statement on the company database; empty, or the error text.
    static QString Ejecutar(const QString &Sentencia, const QString &Opciones = QStringLiteral("Silenciosa"));
    // Adds a reference (title, location, description) to DOCUTRON and to the list; false, with
    // the warning, when it could not be stored.
    bool RegistrarReferencia(const QString &Titulo, const QString &Ubicacion, const QString &Descripcion);
    QTreeWidgetItem *AgregarFila(QTreeWidget *Lista, const QStringList &Textos);
    void CambiarContador(QWidget *Pagina, int Incremento);
    void TitularPagina(QWidget *Pagina, int Numero);
    QString EntradaSeleccion(QTreeWidgetItem *Fila) const;
    void IrARegistro(const QString &Condicion, const QString &Orden, const QString &MensajeSinRegistro);
    void LimpiarVista();
    void MostrarImagen(const QString &Ubicacion);
    void MostrarPdf(const QString &Ubicacion);
    void MostrarPagina(const QString &Ubicacion);
    void ImprimirPdf(bool TodasLasPaginas);
    // The object written to CarpetaTemporal under a name that stays there; kept until the form
    // closes.
    QString ExtraerObjeto(const QString &IdObjeto, const QString &NombreArchivo);
    void BorrarExtraidos();

    QStringList m_extraidos;
    Ui::TfGENEDOCE *ui;
};

