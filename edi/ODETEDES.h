#pragma once
// TfODETEDES: "Exportación de Mensajes EDI de Expediciones", the dispatch advices a customer
// receives for its delivery notes: AVIEXP (Odette), DESADV (EDIFACT) or VDA 4913. The notes of
// one customer in a number and date range whose packing labels exist and whose message was not
// written before are handed one by one to the EDI data module's writer
// (TMDOdette::GenerarAlbaranEDI), each into a file of its own; the files go to the document
// platform with "&Enviar".
//
// The packing-list form sets PresetEDIExpediciones before opening it.
//
// Files: ODETEDES.cpp, ODETEDES.ui; the parts shared with the order-response export in
// ExportacionEDI.h.
#include "edi/ExportacionEDI.h"

#include "platform/rtl/DateTime.h"

class QCheckBox;
class QRadioButton;
class TKRMTable;
namespace Ui {
class TfODETEDES;
}

// The selection the opener gives the next form; CodigoCliente 0: none. Read once at creation,
// then CodigoCliente is set back to 0.
struct TPresetEDIExpediciones
{
    int CodigoCliente = 0;
    int DesdeAlbaran = 0, HastaAlbaran = 0;
    TDateTime DesdeFecha = 0, HastaFecha = 0, FechaLlegada = 0;
};
extern TPresetEDIExpediciones PresetEDIExpediciones;

class TfODETEDES : public TFormularioExportacionEDI
{
    Q_OBJECT
public:
    explicit TfODETEDES(QObject *Owner = nullptr);
    ~TfODETEDES() override;

    static QString TituloPrograma() { return QStringLiteral("Exportación de Mensajes EDI de Expediciones"); }
    // The working tables' definitions ("Tabla Temporal", "Tabla Temporal 2").
    static QString ScriptTemporal();
    static QString ScriptTemporalContenedores();

    // ---- Components
    TKRMTable *Temporal = nullptr, *TemporalContenedores = nullptr;
    TKRMQuery *Albaran = nullptr, *LPacking = nullptr;
    TEdit *DesdeAlbaran = nullptr, *HastaAlbaran = nullptr, *DesdeFechaAlbaran = nullptr, *HastaFechaAlbaran = nullptr,
          *EditFechaLlegada = nullptr, *EditHoraLlegada = nullptr, *EditMatricula = nullptr;
    QRadioButton *rbConListaEmpaque = nullptr, *rbSinListaEmpaque = nullptr, *rbAVIEXP = nullptr, *rbDESADV = nullptr,
                 *rbVDA = nullptr;
    QCheckBox *RetornoDeCarro = nullptr, *VisualizarFichero = nullptr;
    TSpeedButton *pbAccederA_ConfMensaje = nullptr, *pbGenerar = nullptr;

    // The norm of the customer's dispatch configuration; empty when it has none.
    QString NormaMensaje;

    Q_INVOKABLE void rbDESADVClick(QObject *Sender);
    Q_INVOKABLE void DesdeAlbaranExit(QObject *Sender);
    Q_INVOKABLE void pbGenerarClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_ConfMensajeClick(QObject *Sender);
    void EditCodigoClienteChange(QObject *Sender) override;

    bool ValidacionDatosOK();
    bool EtiquetasGeneradasOK(int NumeroAlbaran);
    // The file name from the edits: folder, norm, first note, today and the arrival time.
    void ConstruirNombreFichero();

private:
    void FormCreate();
    void CrearTablaTemporal();
    void CrearTablaTemporalContenedores();
    void GenerarMensajeAlbaran(int NumeroAlbaran);
    QString TipoMensaje() const;

    Ui::TfODETEDES *ui;
};
