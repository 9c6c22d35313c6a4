#pragma once
// TMDServiciosWeb: the carrier web-services data module. It books and cancels a delivery
// note's parcel shipment with its carrier, lists the carrier's service types, chooses the label
// printer of a note and prints the labels a carrier returned (PDF documents as PDF jobs, texts
// in a label printer's own language unchanged).
//
// The carrier exchanges are virtual: the carriers' own clients are not part of this module yet
// and raise the kernel's not-available error; a test installs a module of its own in
// MDServiciosWeb. Result texts beginning with "Error:" are failures, never exceptions.
#include <QObject>
#include <QString>
#include <QStringList>

class TMDServiciosWeb : public QObject
{
    Q_OBJECT
public:
    explicit TMDServiciosWeb(QObject *Owner = nullptr);
    ~TMDServiciosWeb() override;
    void ModuloDatosCreate(QObject *Sender);

    // Books the note's shipment with the carrier; the result text says how it went.
    virtual QString GenerarExpedicion(int NumeroAlbaran, int CodigoTransporte, const QString &CfgEtiquetaServicioWeb,
                                      double TotalAlbaran);
    // Cancels the shipment; "Error: …", "Advertencia: …" or any other text on success.
    virtual QString EliminarExpedicion(int NumeroAlbaran, int CodigoTransporte, const QString &IdEnvio);
    // The carrier's service types, one "code-description" line each, or "No hay servicio".
    virtual QString ObtenerTiposServicio(int NumeroAlbaran, int CodigoTransporte, const QString &CfgEtiquetaServicioWeb,
                                         double TotalAlbaran);

    // The label printer of the note: the workstation's INI key
    // "ImpresoraEtiquetasTransportista_<carrier>" of the user's section, else the key
    // Impresora of the carrier configuration's "[Configuracion]" section; empty when neither.
    virtual QString GetImpresoraEtiquetas(const QString &CfgServicioWeb, int NumeroAlbaran);
    // Prints the PDF file one page per PDF job, landscape pages turned upright; a missing file
    // raises.
    virtual void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora);
    // Sends the label text unchanged to the printer; a refused job shows
    // "¡Error Imprimiendo!. Motivo: " and the reason.
    virtual void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora);

    // Sends one record (an entity and its "name=value" columns) to the manufacturing-execution
    // service configured by the name-value lines of Configuracion ("Url", "Company", "Usuario",
    // "LogActivado"); empty when the service accepted it, otherwise its answer.
    virtual QString EnviarDatosMES(const QString &Configuracion, const QString &Entidad, const QStringList &Columnas);
};

extern TMDServiciosWeb *MDServiciosWeb;
