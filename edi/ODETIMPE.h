#pragma once
// TfODETIMPE: "Importación de Mensajes EDI de Pedidos de Cliente". One file of customer
// delivery schedules or orders is chosen ("&Abrir", or the file the FTP mailbox hands over in
// PresetImportacionEDI), translated with a CFGEDI configuration to show what it holds
// ("&Traducir"), stored in DELINS and LDELINS ("&Importar"), turned into customer orders
// ("&Generar Pedidos") and printed. The reading, storing and order building are the EDI data
// module's.
//
// "&Importar" is offered only after a translation that found the message numbers, dates,
// format and customer, so that a file whose customer is unknown is never stored.
#include "platform/ui/Form.h"

#include <QString>

class QPlainTextEdit;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfODETIMPE;
}

// The full path of a message file, set by the FTP mailbox before it opens the import; read
// once and cleared when the form is created.
extern QString PresetImportacionEDI;

class TfODETIMPE : public TForm
{
    Q_OBJECT
public:
    explicit TfODETIMPE(QObject *Owner = nullptr);
    ~TfODETIMPE() override;

    // ---- Components
    TKRMQuery *Configuracion = nullptr, *LineasMensaje = nullptr;
    TKRMDataSource *DSConfiguracion = nullptr, *DSLineasMensaje = nullptr;
    TPanel *PanelHerramientas = nullptr, *PanelDatos = nullptr;
    TSpeedButton *pbAbrir = nullptr, *pbTraducir = nullptr, *pbImportar = nullptr, *pbGenerar_Pedidos = nullptr,
                 *pbImprimir = nullptr, *pbImprimir2_Comparativo = nullptr, *pbSalir = nullptr;
    TEdit *EditNombreFichero = nullptr, *EditFormatoMensaje = nullptr, *EditSuProveedorMensaje = nullptr,
          *EditCodigoCliente = nullptr, *EditNombreCliente = nullptr;
    QPlainTextEdit *EditNumerosMensaje = nullptr, *EditFechasMensaje = nullptr;
    TDBLookupComboBox *EditCodigoConfiguracion = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;

    // ---- State
    QString NormaMensaje, RelacionNumerosMensaje, RelacionFechasMensaje, FormatoMensaje, SuProveedorMensaje, CodigoCliente,
        NombreCliente;
    // The numbers of the messages stored by the last import, one per line.
    QString MensajeImportado;

    Q_INVOKABLE void pbAbrirClick(QObject *Sender);
    Q_INVOKABLE void pbTraducirClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbGenerar_PedidosClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir2_ComparativoClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void EditCodigoClienteExit(QObject *Sender);
    Q_INVOKABLE void EditCodigoClienteDblClick(QObject *Sender);

    // The chooser set to a configuration code (none for an empty or unknown one).
    void ElegirConfiguracion(const QString &Codigo);
    QString ConfiguracionElegida() const;
    // The chooser limited to the configurations of NormaMensaje, the first one chosen.
    void SeleccionarPrimeraConfiguracion();
    // The file of the file edit taken as the message file: its norm, and the configuration the
    // customer's settings name for it (or the first one of its norm).
    void TomarFichero(const QString &Fichero);

private:
    void FormCreate();
    void AbrirConfiguraciones(const QString &Filtro);
    void VaciarDatos();
    void CargarLineas();
    Ui::TfODETIMPE *ui;
};
