#pragma once
// TfODETCFTP: "Consulta del Buzón FTP", the exchange window with a customer's FTP mailbox
// (active mode, ASCII type). "&Conectar" downloads the mailbox folder's files into the local
// inbox (PARAODET.UbicacionDELINS) and deletes them remotely; the local inbox and the processed
// folder are listed in the working table Temporal with what each file holds; "Importar" hands
// an inbox file to the import form and moves it to the processed folder once messages were
// stored; "Acceder" opens an imported message in the maintenance form. The three upload pages
// send order responses, dispatch advices and invoices, and archive (an EDIFACT file, under its
// "UNH" reference) and remove the local file once the server confirmed it.
//
// The connection settings come from the customer's CLIENTE.CadenaConexionEDI; the password is
// read through the secrets' decryption, shown masked and never written anywhere. A remote
// name, or a "UNH" reference used as an archive name, becomes a local path only when it is a
// plain name of 200 characters at most; the others are skipped and named in the status bar.
//
// Files: ODETCFTP.cpp (controls, customer settings, local list, import, access),
// ODETCFTPTransferencias.cpp (download and upload), ODETCFTP.ui.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <memory>

class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TClienteFTP;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TStatusBar;
struct TConfiguracionFTP;
namespace Ui {
class TfODETCFTP;
}

// The customer the opening form gives the mailbox (0: none); read once and reset to 0 when
// the form is created.
extern int PresetBuzonFTP;

class TfODETCFTP : public TForm
{
    Q_OBJECT
public:
    explicit TfODETCFTP(QObject *Owner = nullptr);
    ~TfODETCFTP() override;

    // The mailbox opened on a customer's settings (PresetBuzonFTP) for a user who may use
    // "Consulta del Buzón FTP"; nullptr when the user may not.
    static TfODETCFTP *AbrirBuzonCliente(int CodigoCliente);

    static QString ScriptTemporal();
    // The names a raw listing gives by its fixed columns: for fewer than 3 lines the 30
    // characters from column 40 of every line; else, past the first three lines, the 22
    // characters from column 69; blanks removed, empty names left out.
    static QStringList ExtraerNombreArchivo(const QStringList &Lineas);
    // A name that may become a local file name: a plain name of 200 characters at most.
    static bool NombreArchivoSeguro(const QString &Nombre);
    // The reference of the first line that begins with "UNH" (its second "+" element); empty
    // when there is none.
    static QString ReferenciaUNH(const QString &Fichero);

    // ---- Components
    TKRMTable *Temporal = nullptr;
    TKRMDataSource *DSTemporal = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TEdit *EditDireccionFTP = nullptr, *EditCodigoUsuarioFTP = nullptr, *EditClaveAccesoFTP = nullptr, *EditPuerto = nullptr,
          *EditCodigoCliente = nullptr, *EditNombreCliente = nullptr;
    TEdit *EditFicheroORDRSP = nullptr, *EditFicheroAlbaran = nullptr, *EditFicheroFactura = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabORDRSP = nullptr, *TabAlbaranes = nullptr, *TabFacturas = nullptr;
    TSpeedButton *pbConectar = nullptr, *pbDesconectar = nullptr, *pbVisualizar = nullptr, *pbImportar = nullptr,
                 *pbAcceder = nullptr, *pbRefrescar = nullptr, *pbSalir = nullptr, *pbSubir_RespuestaPedido = nullptr,
                 *pbSubir2_Albaran = nullptr, *pbSubir3_Factura = nullptr, *pbExaminar = nullptr, *pbExaminar2 = nullptr,
                 *pbExaminar3 = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;

    // ---- The customer's folders (CadenaConexionEDI)
    QString CarpetaBajadaFTP, CarpetaSubidaFTP, CarpetaSubidaFTPRespuestaPedidos, CarpetaSubidaFTPAlbaranes,
        CarpetaSubidaFTPFacturas;

    Q_INVOKABLE void pbConectarClick(QObject *Sender);
    Q_INVOKABLE void pbDesconectarClick(QObject *Sender);
    Q_INVOKABLE void pbVisualizarClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbAccederClick(QObject *Sender);
    Q_INVOKABLE void pbRefrescarClick(QObject *Sender);
    Q_INVOKABLE void pbSubir_RespuestaPedidoClick(QObject *Sender);
    Q_INVOKABLE void pbSubir2_AlbaranClick(QObject *Sender);
    Q_INVOKABLE void pbSubir3_FacturaClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // The customer's name and settings for the code of the customer edit.
    void EditCodigoClienteChange();
    // One local file into Temporal with the mark "NO" (inbox) or "SI" (processed).
    void AgregarMensajeLista(const QString &Fichero, const QString &Procesado);

private:
    void FormCreate();
    void CrearTablaTemporal();
    void Estado(const QString &Texto);
    TConfiguracionFTP Configuracion() const;
    // A connected client; a failing connection raises its error.
    std::unique_ptr<TClienteFTP> Conectar();
    // The configuration a file's norm and the customer give; empty when none (with the
    // unknown-format warning when asked).
    QString ConfiguracionFichero(const QString &Fichero, bool Avisar);
    void Examinar(TEdit *Edit, const char *Carpeta);
    void SubirArchivo(TEdit *Edit, const QString &CarpetaSubida, const char *ParametroArchivo);
    QString Campo(const char *Nombre) const;
    Ui::TfODETCFTP *ui;
    std::unique_ptr<TClienteFTP> m_ftp;
    bool m_temporalCreada = false;
};
