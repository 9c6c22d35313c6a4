#pragma once
// TfCCOMPEDI: the entry of purchase orders "Introducción de Pedidos a Proveedor". An order is
// one header of PEDIDOC, shown one at a time with its supplier's and its reception address,
// its discounts, currency, carriage and remarks, and its lines of LPEDIDOC in the grid. A new
// order takes the highest number plus one, or, with orders numbered by series, the next number
// of the series typed in the number edit; a post refused for a taken number offers the next
// one. Choosing a supplier copies its defaults. The header's post and the rewrite of its lines'
// supplier and date are one unit of work, and so are a header's deletion with its lines and
// associated records, and a line's deletion with the states of the documents it came from.
// Navigation, the "&Ficha" menu, the number, the zoom and line numbering are those of every
// document form (TFormularioDocumento).
//
// Files: Ccompedi.cpp (controls, creation, the form's own commands), CcompediCabecera.cpp
// (the series' values, the supplier, validation, posting), CcompediEliminacion.cpp (deletion),
// CcompediLineas*.cpp (the lines: wiring and numbering, recalculation, drawing, the page
// "Stocks", checks, posting, deletion and the grid's events), CcompediComandos.cpp (duplication,
// the bulk changes of the lines and the order's documents), CcompediSegregacion.cpp (forecast
// lines into real orders).
#include "genew/dialogos/FormularioDocumento.h"
#include "genew/modulo/AvisoMonedas.h"
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;
class TDataSet;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TEdit;
class TColumn;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TLabel;
class TMenuItem;
class TPanel;
class TSpeedButton;

class TfCCOMPEDI : public TFormularioDocumento
{
    Q_OBJECT
public:
    explicit TfCCOMPEDI(QObject *Owner = nullptr);
    ~TfCCOMPEDI() override;

    // The look-ups (the headers and their lines are the base's).
    TKRMTable *FPago = nullptr, *Transporte = nullptr, *DirRecepcion = nullptr, *Moneda = nullptr;
    TKRMDataSource *DSFPago = nullptr, *DSTransporte = nullptr, *DSDirrecep = nullptr, *DSMoneda = nullptr;

    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelPie = nullptr;
    TSpeedButton *pbImportar = nullptr, *pbExportar = nullptr,
                 *pbEnviar_TESKANET = nullptr, *pbImportar2_Orden = nullptr, *pbImportar3_Pedido = nullptr,
                 *pbImportar4_Oferta = nullptr, *pbGrid_Zoom = nullptr, *pbDuplicar = nullptr, *pbWord = nullptr,
                 *pbBorrar_DocumentoWord = nullptr, *pb_DeCA = nullptr, *pbImprimir2_InformesInspeccion = nullptr,
                 *pbMailing_EnviarEMail = nullptr, *pbImprimir = nullptr;
    TLabel *LabelNumeroPedido = nullptr, *LabelDestino = nullptr, *LabelDestino2 = nullptr;
    TDBEdit *EditNumeroPedido = nullptr, *EditFecha = nullptr, *EditCodigoProveedor = nullptr,
            *EditNuestroPedido = nullptr, *EditDestino = nullptr, *EditDestino2 = nullptr, *EditCambio = nullptr;
    TDBEdit *EditDtoComercial = nullptr, *EditDtoEspecial = nullptr, *EditDtoPPago = nullptr,
            *EditRgoFinanciacion = nullptr;
    TDBComboBox *EditTipoPedido = nullptr, *EditEstado = nullptr, *EditTipoPortes = nullptr, *EditIncoterms = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoMoneda = nullptr, *EditCodigoTransporte = nullptr,
                      *EditCodigoDireccionRecepcion = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    // The totals shown (read-only).
    TEdit *EditImporteDtoComercial = nullptr, *EditImporteDtoEspecial = nullptr, *EditImporteDtoPPago = nullptr,
          *EditImporteRgoFinanciacion = nullptr, *EditSubtotal = nullptr, *EditBaseImponible = nullptr,
          *EditImpuestos = nullptr, *EditTotalPedido = nullptr;
    QTabWidget *PageControlDirecciones = nullptr, *PageControlPie = nullptr;
    QWidget *TabDireccionProveedor = nullptr, *TabDireccionRecepcion = nullptr, *TabDescuentos = nullptr,
            *TabMoneda = nullptr, *TabTransporte = nullptr, *TabObservaciones = nullptr, *TabStocks = nullptr;

    // Working state.
    QString MotivoGrabacion;
    TDataSetState EstadoAnterior = TDataSetState::dsInactive;
    Variant DatosAnteriores;
    int FormaPagoSerie = 0;
    QString ModalidadIVASerie;
    QString TipoPortes;
    bool EstaEliminandoCabecera = false;

    // ---- Commands (published: the kernel calls some of them by name).
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    // The order's document (CcompediImpresion.cpp): the listing preset to the current order.
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    // Posts the header or the line, whichever data set is given.
    Q_INVOKABLE void GrabarDatos(TDataSet *DataSet);

    // ---- Commands on the whole order or on all its lines (CcompediComandos.cpp).
    // The lines grid's pop-up items besides the grid's own.
    TMenuItem *VerDetalleCantidadRecibida1 = nullptr, *SegregarPedidoNuevo1 = nullptr, *SegregarPedidoExistente1 = nullptr,
              *CambiarFechaEntrega1 = nullptr, *CambiarDestino1 = nullptr;
    // Duplicates the order under a new number (or the next of a series) and date: the copy and
    // its lines "Pendiente", dated that day, without offer links; nothing is copied when any
    // step fails.
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    Q_INVOKABLE void pbWordClick(QObject *Sender);
    Q_INVOKABLE void pbBorrar_DocumentoWordClick(QObject *Sender);
    Q_INVOKABLE void pb_DeCAClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir2_InformesInspeccionClick(QObject *Sender);
    Q_INVOKABLE void pbEnviar_TESKANETClick(QObject *Sender);
    void VerDetalleCantidadRecibida1Click(QObject *Sender);
    // The delivery date / destination typed written to every line of the order.
    void CambiarFechaEntrega1Click(QObject *Sender);
    void CambiarDestino1Click(QObject *Sender);
    // The segregation items are enabled only on a "Previsto" line.
    void ActivarSegregacion();
    // The current "Previsto" line segregated into a new order or an existing one chosen in the
    // search (CcompediSegregacion.cpp).
    void SegregarLinea(bool PedidoNuevo);
    // The number of the order shown, 0 when none.
    int NumeroPedidoActual() const;

    // ---- Header (CcompediCabecera.cpp).
    // Copies the supplier's defaults into the header being edited or inserted.
    void EditCodigoProveedorExit(QObject *Sender);
    // The header checks; Sender is the control being left, Campo the field (none: every check).
    bool ValidarDatos(QObject *Sender, TField *Campo);
    // The currency's rate into the header and the price and amount titles of the grid.
    void EditCodigoMonedaChange();
    // The totals of the current order into the read-only edits.
    void MostrarTotales();

    // After a header scroll: the documents and DeCA buttons, the reception address, the totals.
    Q_INVOKABLE void Table1AfterScroll();
    // The DeCA button red when a DeCA holds the order, black otherwise.
    void MostrarBotonDeCA();
    // Before a header is deleted: its lines and associated records, in the deletion's unit of work.
    Q_INVOKABLE void Table1BeforeDelete();

    // ---- Imports and the order text file (CcompediImportaciones.cpp).
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void pbImportar2_OrdenClick(QObject *Sender);
    Q_INVOKABLE void pbImportar3_PedidoClick(QObject *Sender);
    // Offer lines chosen in the offer picker into a new or the current order
    // (CcompediImportacionOfertas.cpp).
    Q_INVOKABLE void pbImportar4_OfertaClick(QObject *Sender);
    // A purchase-order line made from a chosen customer-order line: its article, version,
    // quantity, delivery date and destination "PC:" + record + "/" + line.
    struct LineaPedidoCliente
    {
        QString CodigoArticulo, Version, Destino;
        double Cantidad = 0;
        bool EsComponente = false;
    };
    // The lines a customer-order line gives: one per component of the route its customer
    // offer defined (else of the article's route for the version), each component quantity
    // times the quantity in the purchase unit; without components the line itself.
    static QList<LineaPedidoCliente> LineasDesdePedidoCliente(qint64 NumeroRegistro, int Linea, const QString &CodigoArticulo,
                                                              const QString &Version, double Cantidad);

private:
    // The number of a new order made by an import (with series, the series asked for); false
    // after "¡ No existe la Serie !".
    bool NumeroPedidoImportacion(int &Numero);
    // Appends a header with the number, today's date and the supplier's defaults, and posts it.
    bool CrearCabeceraImportacion(int Numero, qint64 CodigoProveedor);
    void ImportarDesdeOrden(const QString &Modo);
    // The units of open work orders not yet the destination of an order line, chosen in the
    // kernel's list dialog: one row a line, fields joined by "|".
    QString SeleccionarUnidades(const QString &Modo, const QString &CodigoProveedor = QString(),
                                const QString &NumeroOrden = QString());
    bool FiltroActivoCabeceras();
    // A new order's header from the offer's; false when the offer or the header's post fails.
    bool CrearCabeceraOferta(int Numero, int NumeroOferta);
    // One chosen offer line into the order, with the offer line's new state, in one unit of work.
    void ImportarLineaOferta(int NumeroOferta, int LineaOferta, double Cantidad, const QString &Estado);
    // Appends and posts the order line made from the offer line `Linea`, then writes the offer
    // line's state; false (after its message) when either fails.
    bool GrabarLineaOferta(TDataSet &Linea, int NumeroOferta, int LineaOferta, double Cantidad, const QString &Estado);
public:
    // ---- Lines (CcompediLineas*.cpp) ----------------------------------------------------------
    // The page "Stocks" of the current line's article.
    TEdit *EditDisponible = nullptr, *EditPteEnviar = nullptr, *EditPteRecibir = nullptr, *EditRecibida = nullptr,
          *EditResFabricacion = nullptr;
    TSpeedButton *pbVerPteEnviar = nullptr, *pbVerPteRecibir = nullptr, *pbVerResFabricacion = nullptr;
    // Key of the line before an edit or deletion, and its article and destination before a post.
    Variant ClaveAnterior2;
    Variant DatosAntTable2;
    // Set while an import fills lines: the line recalculation leaves them as imported
    // (text file, offers), or is run by the import itself (customer orders).
    bool ImportandoTexto = false, ImportandoOfertas = false, ImportandoPedidosCliente = false;
    // Set while the orders are written to the text file: the lines' pending quantity is
    // calculated for it (the grid draws its own).
    bool Exportando = false;

    // Recomputes the current line after a change of Campo (none: the grid's selected column).
    void RecalcularLinea(const QString &Campo = QString());
    // The pick list of the column Version with the line article's versions.
    void CargarVersionesArticulo();
    // The five texts of the page "Stocks" for the current line.
    void MostrarStocksLinea();
    // What the current line still waits for, in the measuring unit when the article has an
    // alternative purchase unit; 0 unless the line is "Previsto" or "Pendiente".
    double PendienteRecibirLinea();
    // The current line's font colour by its state; invalid for the default colour.
    QColor ColorLinea();
    // What the grid draws of a line, read once per line: the colour and the texts of the
    // quantities. Kept by the line's key and the values they come from, so that a changed
    // line is read again; emptied when the lines are opened, refreshed, posted or deleted.
    struct DibujoLinea
    {
        QColor color;
        QString cantidad, cantidad2, pendiente;
    };
    QHash<QString, DibujoLinea> DibujoLineas;
    const DibujoLinea &DibujoLineaActual();
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);

    // The line checks of ValidarDatos (Sender the grid, Campo the field; none: every check).
    bool ValidarDatosLinea(QObject *Sender, TField *Campo);
    // True when the references of a line's destination exist and are usable (after a warning otherwise).
    bool ValidarDestino(const QString &Destino);
    // The default work part of the current line's subcontracted operation ("OF:" article).
    void GenerarParteSubcontratacion();
    // Raise not-available without the production module that writes the default work parts,
    // or while production makes no inspection reports here; called before a post or an import
    // changes anything.
    void ComprobarParteSubcontratacion();
    void ComprobarInformesInspeccion();
    // Both checks for the lines an import from work orders ("OF", "UC", "UE") would post.
    void ComprobarLineasOrden(const QString &Modo);
    // True when the quality parameters have inspection reports made for order lines.
    static bool GenerarInformesLineas();
    // Set by a line's before-post when its inspection reports are to be (re)generated after it.
    bool RegenerarInformes = false;
    void EliminarParteSubcontratacion(const QString &Articulo);
    // Deletes the current line after asking (Ctrl+Delete in the grid), with the states of the
    // documents it came from, in one unit of work.
    void EliminarLinea() override;
    void DBGrid1Enter(QObject *Sender);
    void DBGrid1Exit(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    // Ctrl+Delete deletes the current line; Insert inserts nothing.
    void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) override;
    void DBGrid1EditButtonClick(QObject *Sender);
    void Table2NewRecord();
    void Table2AfterScroll();
    void Table2BeforeEdit();
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2AfterCancel();
    void Table2BeforeDelete();
    void Table2AfterDelete();

    // The calculated fields of the order text file (CcompediCamposCalculados.cpp): the
    // header's eight totals, and the lines' unit text (defined, left empty) and pending
    // quantity; the totals are skipped while the grid zoom is on or offers are imported.
    void Table1CalcFields();
    void Table2CalcFields();

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroPedido"); }
    QString TituloNumero() const override { return QStringLiteral("Nº Pedido"); }
    bool NumeracionPorSeries() const override;
    int NuevoNumeroSerie(int Serie) override;
    void ValoresSerie(const QString &FilaSerie) override;
    void OlvidarValoresSerie() override;
    // The header checks of ValidarDatos on the number.
    bool ValidarClave(TField *Numero) override;
    // The order and its lines and associated records in one unit of work: this deletion's
    // own, or the one already open.
    void EliminarDocumento() override;
    // Besides the edit sets, a header back to browsing forgets that its number was typed.
    void DataSourceStateChange() override;
    QString ConfirmacionEliminacionMultiple() const override
    {
        return QStringLiteral("Podría haber pedidos recepcionados que también serán eliminados. ¿Desea continuar en cualquier caso?");
    }

private:
    // The orders posted in a currency that does not exist are reported once per currency.
    TAvisoMonedas AvisoMonedas;

    // Declares the calculated fields of both tables and their calculation.
    void PrepararCamposCalculados();
    // Wires the lines table and the grid, and makes the page "Stocks".
    void PrepararLineas();
    // The lines become editable: their checks, posts and deletions.
    void PrepararEdicionLineas();
    void CrearControlesStocks();
    // The article checks of a line; false (after the message) when it cannot be ordered.
    bool ValidarArticuloLinea();
    // True for an empty or existing accounting destination, or when the user goes on with one
    // that its table lacks.
    bool DestinoContableValido(const QString &Valor, const char *Solicitar, const char *Tabla);

    void CrearControles();
    // The pop-up items of the lines grid.
    void CrearComandos();
    void CrearColumnas();
    void FormCreate();
    QString ParametroCompras(const char *Campo) const;
    QString ParametroContabilidad(const char *Campo) const;
    void Table1NewRecord();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeCancel();
    // Header post with the question for a taken number; false when the header stays unsaved.
    bool GrabarCabeceraNueva();
    void EliminarAsociadosCabecera();
    void MostrarDireccionRecepcion();
    // The grid titles of the price and the amount with the current currency.
    void TitulosMoneda();
    void RefrescarCabecera();
    // True while a header and the rewrite of its lines run in their unit of work.
    bool m_grabacionPropia = false;
};
