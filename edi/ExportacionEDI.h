#pragma once
// TFormularioExportacionEDI: what the two EDI export forms (dispatch advices, TfODETEDES, and
// order responses, TfODETEORS) share: the customer chosen by its code with its name and tax
// number, the chooser of translator configurations (CFGEDI) of one message type, the name of
// the file a run writes and its chooser, the files of a run (one per document: a range never
// writes its documents over one another), the writer's result shown, the sending of the
// written files to the document platform, the status texts and the standard keys.
//
// Each form's constructor builds its .ui, points the shared members at its controls and calls
// PrepararExportacion.
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TSpeedButton;
class TStatusBar;

class TFormularioExportacionEDI : public TForm
{
    Q_OBJECT
public:
    ~TFormularioExportacionEDI() override;

    // ---- Components
    TKRMQuery *Cliente = nullptr;  // the customer typed (CLIENTE)
    TKRMQuery *Cfgedi = nullptr;   // the configurations of the message type chosen (CFGEDI)
    TKRMDataSource *DSCfgedi = nullptr;
    TEdit *EditCodigoCliente = nullptr, *EditNombreCliente = nullptr, *EditCIFCliente = nullptr,
          *EditNombreFicheroMensajeEDI = nullptr;
    TDBLookupComboBox *EditCodigoConfiguracionMensaje = nullptr;
    TSpeedButton *pbExaminar = nullptr, *pbEnviar_TeskaNet = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- Commands
    Q_INVOKABLE void pbExaminarClick(QObject *Sender);
    Q_INVOKABLE void pbEnviar_TeskaNetClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The customer search, while the customer edit has the focus: the chosen code becomes the
    // edit's text (and so runs the customer change).
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

    // The files the last run wrote, in the order written.
    QStringList FicherosGenerados() const { return m_generados; }
    // The platform's numbers of the last sending's files (0 for a file that was not taken).
    QList<int> EnviosRealizados() const { return m_envios; }

    // The file of one document of a run named Nombre whose first document is Primero: the
    // name with its first "_" + Primero + "_" turned into "_" + Numero + "_"; a name without it
    // stays as it is for a run of one document and takes "_" + Numero before its extension in
    // a run of more.
    static QString FicheroDocumento(const QString &Nombre, const QString &Primero, int Numero, int Total);
    // The folder followed by one separator ("\" or "/" it already ends with is kept); empty
    // for no folder.
    static QString CarpetaFicheros(const QString &Carpeta);
    // Today as yyyymmdd followed by the first two ":"-parts of the time text (hour, minutes).
    static QString SelloFichero(const QString &Hora);

protected:
    explicit TFormularioExportacionEDI(QObject *Owner);

    // Builds the data sets, binds the chooser and connects the shared controls. Filtro is the
    // file chooser's filter.
    void PrepararExportacion(const QString &FiltroExaminar);
    // The typed customer read: true when the code is a customer's; its name and tax number are
    // then shown. A text that is not a code changes nothing.
    bool LeerCliente();
    // The chooser lists the configurations of the message type and shows the first one.
    void ElegirConfiguraciones(const QString &TipoMensaje);
    // The status text, shown at once.
    void MensajeEstado(const QString &Texto);
    // A run over Total documents begins: the name of its files is the file-name edit's text,
    // whose first document is Primero.
    void IniciarRun(const QString &Primero, int Total);
    // The file of one document of the run.
    QString FicheroRun(int Numero) const;
    // The writer's result for a file: kept for the sending when empty, else shown.
    void ResultadoEscritura(const QString &Path, const QString &Resultado);

    // The customer change of each form.
    virtual void EditCodigoClienteChange(QObject *Sender) = 0;

private:
    QStringList m_generados;
    QString m_nombreRun;  // the file-name edit's text when the last run wrote its files
    QList<int> m_envios;
    QString m_filtroExaminar;
    QString m_primeroRun;
    int m_totalRun = 0;
};
