#pragma once
// TfOCLIOFER: the entry of customer offers, "Introducción de Ofertas a Clientes". An offer is
// one header of OFERTA with its customer, shipping address, dates, commercial terms and
// totals, and its lines of LOFERTA in the grid. A new offer takes the next offer number of
// the customer-offers data module, or, with offers numbered by series, the next number of the
// series typed in the number edit. Every line is priced from its price type (tariff, supplier,
// last purchase, average, standard or the cost of its auxiliary route) with the benefit, its
// discounts and the offer's currency; after each line change the offer's state, freight terms
// and net weight follow. An offer can be duplicated as a new offer or as a revision that
// replaces it. Deleting an offer or a line takes the rows of the lines' auxiliary routes
// (RUTAAUX, OPERAUX, COMPOAUX, OPALTAUX, MARGNAUX) with it in one unit of work; inserting a
// line at a position moves the later lines and their route rows in one unit of work.
// Navigation, the "&Ficha" menu, the number edit and the zoom are those of every document
// form (TFormularioDocumento).
//
// Files: Ocliofer.cpp (creation, controls, columns, the form's own commands),
// OclioferCabecera.cpp (number and series, customer and shipping address, validation, posting
// and the rewrite of the lines, totals, the repair of route rows), OclioferLineas.cpp (new
// lines, validation, posting, deletion and insertion with their route rows, the grid),
// OclioferPrecios.cpp (repricing, freight terms, net weight, the customer-article
// agreement and the price carried to orders and delivery notes), OclioferDuplicacion.cpp
// (duplicate and revision), OclioferDocumentos.cpp (printing, e-mail, margins, documents and
// the commands of later stages).
#include "genew/dialogos/FormularioDocumento.h"
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QList>
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;
class TColumn;
class TDataSet;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TEdit;
class TField;
class TKRMDataSource;
class TKRMTable;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfOCLIOFER;
}

class TfOCLIOFER : public TFormularioDocumento
{
    Q_OBJECT
public:
    explicit TfOCLIOFER(QObject *Owner = nullptr);
    ~TfOCLIOFER() override;

    // ---- Data sets: the look-ups and the auxiliary route of the current line (the headers
    // and their lines are the base's).
    TKRMTable *Cliente = nullptr, *Agente = nullptr, *FPago = nullptr, *Transporte = nullptr, *Moneda = nullptr,
              *ResponsableCuenta = nullptr, *Margen = nullptr, *MotivoDeneg = nullptr, *Articulo = nullptr;
    TKRMDataSource *DSAgente = nullptr, *DSFPago = nullptr, *DSTransporte = nullptr, *DSMoneda = nullptr,
                   *DSResponsableCuenta = nullptr, *DSMargen = nullptr, *DSArticulo = nullptr, *DSDirccion = nullptr;
    TKRMTable *Direccion = nullptr;
    TKRMTable *Table11 = nullptr, *Table12 = nullptr, *Table13 = nullptr, *Table14 = nullptr, *Table15 = nullptr;
    TKRMDataSource *DataSource11 = nullptr, *DataSource12 = nullptr, *DataSource13 = nullptr, *DataSource14 = nullptr,
                   *DataSource15 = nullptr;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelPie = nullptr, *PanelRutas = nullptr;
    TSpeedButton *pbImportar = nullptr, *pbExportar = nullptr, *pbGrid_Zoom = nullptr, *pbDuplicar = nullptr,
                 *pbWord_RevisarDocumento = nullptr, *pbBorrar_DocumentoWord = nullptr, *pbRechazar_DenegarLineas = nullptr,
                 *pbEnviar_QBX = nullptr, *pbExcel_Exportar = nullptr, *pbImprimir2_DocumentosRutasAuxiliares = nullptr,
                 *pbMailing_EnviarEMail = nullptr, *pbImprimir = nullptr, *pbMaximizar = nullptr,
                 *pbVer_HistorialRevisionesOferta = nullptr, *pbAccederA_Margenes = nullptr,
                 *pbExportar_RutaAuxiliar = nullptr;
    TLabel *LabelNumeroOferta = nullptr;
    TDBEdit *EditNumeroOferta = nullptr, *EditFechaOferta = nullptr, *EditFechaSolicitud = nullptr,
            *EditCodigoCliente = nullptr, *EditPersonaContacto = nullptr, *EditSuReferencia = nullptr,
            *EditDtoComercial = nullptr, *EditDtoEspecial = nullptr, *EditDtoPPago = nullptr,
            *EditRgoFinanciacion = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoDireccionEnvio = nullptr, *EditCodigoMoneda = nullptr,
                      *EditCodigoMargen = nullptr;
    TDBComboBox *EditTipoPortes = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    TEdit *EditSubtotal = nullptr, *EditBaseImponible = nullptr, *EditImpuestos = nullptr, *EditTotalOferta = nullptr,
          *EditNumeroOfertaSustituta = nullptr, *EditImporteMargenes = nullptr;
    QTabWidget *PageControlPie = nullptr;
    TMenuItem *ActualizarelPrecioCostodelaLnea1 = nullptr, *LanzarPedido1 = nullptr;

    // ---- Working state.
    QList<double> TotalesOferta;
    QString MotivoGrabacion;
    bool EsInsercionLinea = false;
    bool EsImportacionDatos = false;
    int FormaPagoSerie = 0;
    QString ModalidadIVASerie;
    Variant DatosAnteriores2, ClaveAnterior2;
    // Order lines waiting for the new price of the line just posted:
    // "order|line|quantity|dto1|dto2|dto3|currency".
    QStringList ListaPedidosPropagarPrecio;
    bool EliminandoTable1 = false;

    // ---- Commands (published: the kernel calls some of them by name).
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    // Posts the header, the line or a route table, whichever data set is given.
    Q_INVOKABLE void GrabarDatos(TDataSet *DataSet);
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbMailing_EnviarEMailClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_MargenesClick(QObject *Sender);
    Q_INVOKABLE void pbBorrar_DocumentoWordClick(QObject *Sender);
    Q_INVOKABLE void ActualizarelPrecioCostodelaLnea1Click(QObject *Sender);

    // ---- Header (OclioferCabecera.cpp).
    void EditCodigoClienteExit(QObject *Sender);
    // Leaving the number edit (the base's checks); a number drawn from a series relabels it.
    void EditNumeroOfertaExit(QObject *Sender);
    // Copies the chosen shipping address into the header.
    void AsignarDireccionEnvio(const QString &Codigo);
    // The customer's shipping addresses for the box.
    void AbrirDireccionesEnvio();
    void FechaOfertaEnterExit();
    void EditCodigoMonedaCloseUp();
    // The header's totals, payment description, replacing offer and margins.
    void Table1CalcFields();
    // The route rows of the offer's lines repaired: a route header where only its operations
    // or components are left, and the rows of lines that no longer exist removed.
    void RepararRutasAuxiliares();
    // Header checks (Sender: the control left; none: the whole record), then the line's.
    bool ValidacionDatosOK(QObject *Sender);

    // ---- Lines (OclioferLineas.cpp).
    bool ValidacionLineaOK(QObject *Sender);
    void DBGrid1Enter(QObject *Sender);
    void DBGrid1Exit(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid1EditButtonClick(QObject *Sender);
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);
    // The number of the offer line's document of the auxiliary route: offer "/" line.
    QString DocumentoLinea() const;

    // ---- Pricing (OclioferPrecios.cpp).
    void CalculoLineaOferta();
    // The cost of a supplier's price with its three discounts, rounded to the decimals given.
    static double PrecioCostoProveedor(double PrecioCompra, double Dto1, double Dto2, double Dto3, int Decimales);
    void CalculoPortes();
    void CalculoPesoNeto();
    // The customer-article agreement from the line just posted.
    bool EspecificacionDesdeLinea();
    // The new price of the line carried to the order lines and uninvoiced delivery-note lines
    // made from it, in one unit of work.
    void PropagarPrecioLinea();

    // After a header scroll: documents, totals, shipping addresses, route repair.
    Q_INVOKABLE void Table1AfterScroll();
    Q_INVOKABLE void Table1BeforeDelete();

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroOferta"); }
    QString TituloNumero() const override { return QStringLiteral("N.Oferta"); }
    bool NumeracionPorSeries() const override;
    int NuevoNumeroSerie(int Serie) override;
    void ValoresSerie(const QString &FilaSerie) override;
    void OlvidarValoresSerie() override;
    bool ValidarClave(TField *Numero) override;
    void EliminarDocumento() override;
    void InsertarLinea() override;
    bool MoverReferenciasLinea(int Numero, int Linea) override;
    void Table2BeforeInsert() override;
    void DataSourceStateChange() override;
    QString ConfirmacionEliminacionMultiple() const override
    {
        return QStringLiteral("No se actualizarán los componentes de la Ruta y OF asociadas a la ruta auxiliar de las "
                              "ofertas. ¿Desea continuar de todas formas?");
    }

public:
    // The offer parameters (PARAOCLI) and the general ones as text.
    static QString ParametroOferta(const char *Campo);
    static QString ParametroGeneral(const char *Campo);
    // The default price type of a new line.
    static QString TipoPrecioPorDefecto();
    // The current line has an open state and its stored cost differs from its route's unit cost
    // (the grid shows that cost in red).
    bool CostoLineaDesfasado();
    // The notes popup and the line it appends to the offer's notes (header put into edit).
    TPopupMenu *MenuObservaciones = nullptr;
    void InsertarLineaObservaciones(const QString &Linea);
    // The figures of the page "Stocks" for the current line's article.
    void MostrarStocksLinea();
    // The items of the version column: the other versions of the current line's article.
    void CargarVersionesArticulo();

private:
    void EnlazarControles();
    void CrearColumnas();
    void CrearComandos();
    void CrearComandosDocumentos();
    void FormCreate();
    void TitulosMoneda();
    void RefrescarCabecera();
    void Table1NewRecord();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table2NewRecord();
    void Table2BeforeEdit();
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2AfterCancel();
    void Table2BeforeDelete();
    void Table2AfterDelete();
    void Table2AfterScroll();
    void Table2CalcFields();
    void PageControlPieChange();
    void CrearMenuObservaciones();
    void SituarMonedaOferta();
    // Articles are kept by version (PARAALMA.ControlVersion).
    static bool ControlVersiones();
    // A text colour of the system as the active look adapts it.
    static QColor ColorLinea(int Color);
    QString m_articuloVersiones;
    void SituarRutaLinea();
    // Deletes the route rows of the document; the error text, empty when all went.
    QString EliminarRutaDocumento(const QString &Documento);
    // The header's customer and dates written to every line (one unit of work with the
    // header's post); false when a line could not take them.
    bool ReasignarDatosCabeceraLineas();
    bool m_errorReasignacion = false;
    bool m_numeroDeSerie = false;
    TDataSetState m_estadoAnterior = TDataSetState::dsInactive;
    int m_lineaInsercion = 0;
    // The route tables of a duplicated offer copied from the source's lines.
    void DuplicarTablaRutaAuxiliar(const QString &Tabla, int Origen, int Destino);

    Ui::TfOCLIOFER *ui;
};
