#pragma once
// TfFACTEXPT: "Generación de Etiquetas de Expedición", the parcel shipment of one delivery note
// with its carrier. It books the shipment through the carrier web-services module, prints the
// labels the carrier returned, cancels the shipment and keeps the note's shipment state
// (SituacionEnvio: empty, "Correcta", "Incorrecta" or "Indefinida"). A carrier without a
// label configuration is handled here: the note is marked "Indefinida" and its plain shipping
// labels are printed.
//
// Callers set NumeroAlbaran, call InizializaDatos and show the dialog modally.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <array>

class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TDBEdit;
class TDBMemo;
class TEdit;
class TKRMDataSource;
class TKRMTable;
class TSpeedButton;
namespace Ui {
class TfFACTEXPT;
}

class TfFACTEXPT : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTEXPT(QObject *Owner = nullptr);
    ~TfFACTEXPT() override;

    static QString TituloPrograma() { return QStringLiteral("Generación de Etiquetas de Expedición"); }

    int NumeroAlbaran = 0;
    QString ProveedorServicio;
    QString ValidarTipoServicio;
    // The note's totals of the last calculation of the row (TMDFacturacion::CalculaTotalesAlbaran,
    // type "Todo", the note's currency): the calculated fields ImporteDtoComercial … TotalAlbaran.
    std::array<double, 24> TotalesAlbaran{};

    TKRMTable *Table1 = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheetGeneral = nullptr, *TabSheetDatosAuxiliares = nullptr, *TabSheetMensajes = nullptr;
    TDBEdit *EditFechaTransporte = nullptr, *EditHoraTransporte = nullptr, *EditSituacionEnvio = nullptr, *EditIdEnvio = nullptr;
    TEdit *EditNombreTransporte = nullptr, *EditTipoServicio = nullptr, *EditTipoEnvio = nullptr, *EditTipoEtiqueta = nullptr;
    TDBMemo *EditCfgEtiquetaServicioWeb = nullptr, *EditIdEtiquetasEnvio = nullptr;
    QPlainTextEdit *MemoMensajes = nullptr;
    TSpeedButton *pbEnviar = nullptr, *pbImprimir = nullptr, *pbEliminar = nullptr, *pbSalir = nullptr,
                 *pbBuscar_TiposServicio = nullptr, *pbIrA_GuardarTipoServicioEnCliente = nullptr;

    void InizializaDatos();
    Q_INVOKABLE void pbEnviarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbEliminarClick(QObject *Sender);
    Q_INVOKABLE void pbBuscar_TiposServicioClick(QObject *Sender);
    Q_INVOKABLE void pbIrA_GuardarTipoServicioEnClienteClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    void EditTipoServicioExit(QObject *Sender);
    void EditTipoEnvioExit(QObject *Sender);
    void EditTipoEtiquetaExit(QObject *Sender);
    void EditCfgEtiquetaServicioWebExit(QObject *Sender);
    // The payment form's description and the note's totals.
    void Table1CalcFields();
    // The calculated totals of the row, in the order of TTotalesAlbaran's first eight.
    static QStringList NombresTotalesCalculados();

    // The note's label configuration from a carrier's template: one line per template line,
    // the first option's code; a name joining two keys with "+" gives a line for each.
    static QString ConfiguracionDesdePlantilla(const QString &Plantilla);
    // The name of the workstation lock under which a note's shipment is booked.
    static QString NombreBloqueoExpedicion(int NumeroAlbaran);

private:
    void FormCreate();
    QString Campo(const char *Nombre) const;
    QString ConfiguracionTransporte() const;
    double TotalAlbaran() const;
    // The note as stored has a shipment: an IdEnvio, or a state other than empty and "Incorrecta".
    bool ExpedicionRegistrada() const;
    // Writes the key of the note's label configuration (an empty value removes its line).
    void GrabarClaveConfiguracion(const QString &Clave, const QString &Valor);
    void LeerTiposDeConfiguracion();
    void MostrarMensajes(const QString &Texto);
    void ActualizarSituacion(const QString &Situacion, const QString &FechaSQL, const QString &HoraSQL);
    void ImprimirEtiquetasSencillas();
    void Refrescar();

    Ui::TfFACTEXPT *ui;
};
