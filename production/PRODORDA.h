#pragma once
// TfPRODORDA: "Lanzamiento de Ordenes de Fabricación", the dialog that collects the data of a
// manufacturing order, checks them box by box and launches the order through the launch form
// (fPRODLANZ). After a launch it copies the route's electronic documents to the order and
// offers the order's documents and inspection reports. It fills itself from a pending
// customer-order line, reserves component lots and takes over a number it reserved earlier.
//
// The customer-order form opens it for the user with a line's data; the customer-offer form
// drives it unattended (LanzamientoSilencioso) and reads NuevoNumeroOrdenLanzado.
//
// Files: PRODORDA.cpp (controls, initial data, import, lots, the launch),
// PRODORDAValidacion.cpp (the checks of the boxes).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TComboBox;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfPRODORDA;
}

class TfPRODORDA : public TForm
{
    Q_OBJECT
    Q_PROPERTY(bool LanzamientoSilencioso MEMBER LanzamientoSilencioso)
    Q_PROPERTY(bool EsImportacionPedido MEMBER EsImportacionPedido)
    Q_PROPERTY(int NuevoNumeroOrdenLanzado MEMBER NuevoNumeroOrdenLanzado)
public:
    explicit TfPRODORDA(QObject *Owner = nullptr);
    ~TfPRODORDA() override;

    static QString TituloPrograma();

    // ---- Components
    QLineEdit *EditNumeroOrden = nullptr, *EditDescripcion = nullptr, *EditCodigoArticulo = nullptr,
              *DescripcionArticulo = nullptr, *EditCodigoCliente = nullptr, *NombreCliente = nullptr,
              *EditCantidad = nullptr, *EditNumeroPedido = nullptr, *EditFecha = nullptr, *EditFechaEntrega = nullptr,
              *EditFechaInicioPrevista = nullptr, *EditNumeroLote = nullptr;
    TComboBox *EditTipoLanzamiento = nullptr, *EditCodRuta = nullptr, *EditVersion = nullptr, *EditSituacion = nullptr,
              *EditTipoOrden = nullptr;
    QPlainTextEdit *EditObservaciones = nullptr;
    TDBLookupComboBox *EditCodigoAlmacen = nullptr, *EditSerie = nullptr;
    QLabel *LabelSerie = nullptr;
    QCheckBox *IncluirEstructurasVar = nullptr, *ComprobacionDisponibilidadComponentes = nullptr,
              *OptimizarComponentes = nullptr, *CopiarDocEletronica = nullptr;
    TSpeedButton *pbImportar_Pedido = nullptr, *pbNumerosLoteReservados = nullptr, *pbConforme = nullptr, *pbSalir = nullptr;
    TPanel *PanelControl = nullptr;
    TKRMQuery *NAlmacen = nullptr, *Serie = nullptr;
    TKRMDataSource *DSAlmacen = nullptr, *DSSerie = nullptr;

    // ---- State
    bool Listando = false;
    TDateTime FechaEntrega = 0;
    int NuevoNumeroOrdenLanzado = 0;
    bool LanzamientoSilencioso = false;
    bool EsImportacionPedido = false;
    QStringList ListaNumerosLoteReservados;
    // The reserved number whose data this dialog took over: only that reservation is replaced
    // by the launch; 0 for none.
    int NumeroReservaPropia = 0;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE bool ValidacionDatosOK(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbImportar_PedidoClick(QObject *Sender);
    Q_INVOKABLE void pbNumerosLoteReservadosClick(QObject *Sender);
    Q_INVOKABLE void EditNumeroPedidoExit(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    void InicializarDatos();
    // The exit of a checked box: its check, and the focus back into it when it fails.
    void SalidaValidada(QWidget *Box);

private:
    // PRODORDAValidacion.cpp
    bool ValidarNumeroOrden(QObject *Sender);
    bool ValidarCantidad(QObject *Sender);
    bool ValidarArticulo(QObject *Sender);
    bool ValidarVersion(QObject *Sender);
    bool ValidarRuta(QObject *Sender);
    bool ValidarNumeroLote(QObject *Sender);
    bool ValidarCliente(QObject *Sender);
    bool ComprobarDisponibilidad(QObject *Sender);
    bool ValidarFechas();
    bool ValidarLineasPedido();
    bool ValidarDiscontinuidades();
    void TomarObservacionesRuta();
    void CargarReserva(int Numero);

    void CopiarDocumentacionRuta(int Numero);
    void OfrecerListados(int Numero);
    QString Parametro(const char *Tabla, const char *Campo) const;
    Ui::TfPRODORDA *ui;
};

extern TfPRODORDA *fPRODORDA;
