#pragma once
// TfFACTFDCA: the entry of excise accompanying documents (DeCA). A DeCA is one header of DECA
// (shipper, carrier, vehicle, transport date, the person notified) and its lines of LDECA, one
// per auxiliary document transported: a delivery note ("Albaran", ALBARAN), a consignment note
// ("Consignacion", ALBACOP) or a purchase order ("Compras", PEDIDOC). A new DeCA takes the
// highest number plus one with the company as shipper. A line filled from its document takes
// the company's place as origin, the document's address as destination, a line description as
// the nature of the goods and, for a delivery note, its gross weight and packages.
//
// The form checks a DeCA before it leaves ("Validación Previa"), sends, updates, re-notifies
// and deletes it at the reporting service (TMDVRX), prints the PDF the service keeps for a
// sent DeCA and duplicates a DeCA without its lines. A sent DeCA is deleted here only once the
// service has confirmed its deletion there. Navigation, the "&Ficha" menu and the number edit
// are those of every document form (TFormularioDocumento).
//
// Files: FACTFDCA.cpp (creation, header, saving, deletion), FACTFDCALineas.cpp (lines, the
// auxiliary documents and adding one), FACTFDCAValidacion.cpp (the check before sending),
// FACTFDCAServicio.cpp (the service's commands, duplication, the carrier), FACTFDCAImpresion.cpp
// (the service's PDF downloaded and printed).
#include "genew/dialogos/FormularioDocumento.h"

#include <QString>

class TDataSet;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TLabel;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfFACTFDCA;
}

class TfFACTFDCA : public TFormularioDocumento
{
    Q_OBJECT
public:
    explicit TfFACTFDCA(QObject *Owner = nullptr);
    ~TfFACTFDCA() override;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr;
    TSpeedButton *pbDuplicar = nullptr, *pbImportar_DocumentoAux = nullptr, *pbValidar = nullptr, *pbEnviar_VRX = nullptr,
                 *pbImprimir = nullptr, *pbEnviar2_Notificacion = nullptr;
    TLabel *LabelNumeroDocumento = nullptr;
    TDBEdit *EditNumeroDocumento = nullptr, *EditId = nullptr, *EditNombreCargador = nullptr, *EditCIFCargador = nullptr,
            *EditNombreTransportista = nullptr, *EditCIFTransportista = nullptr, *EditMatriculaVehiculo = nullptr,
            *EditMatriculaRemolque = nullptr, *EditMatriculaSemiRemolque = nullptr, *EditDireccionNotificacion = nullptr,
            *EditNombreNotificacion = nullptr, *EditFechaTransporte = nullptr, *EditPermisoCirculacionEspecial = nullptr;
    TDBMemo *EditDireccionCargador = nullptr, *EditCambioVehiculo = nullptr, *EditObservaciones = nullptr;
    TDBComboBox *EditCanalNotificacion = nullptr;
    TDBCheckBox *EditLogo = nullptr;

    // ---- Adding an auxiliary document (FACTFDCALineas.cpp).
    // Adds the auxiliary document NumeroDocumentoAux as a line of the DeCA shown, or of a new
    // one when Modo holds "NuevoDeCA" (its carrier's data taken from the document's carrier).
    // Modo names the type ("Albaran", "Consignacion" or "Compras"; none: nothing happens); 0
    // asks for the document through the record search. A line its check refuses is not saved.
    Q_INVOKABLE void AgregarDocumentoAux(int NumeroDocumentoAux, const QString &Modo);
    // The line check: the document's number and its existence (the line is filled from the
    // document when the number column is left), the type among the pick list's. DesdeGrabacion:
    // the check of a line post. False refuses the column exit or the post.
    bool ValidarLineaDeCA(bool DesdeGrabacion);

    // ---- The check before sending (FACTFDCAValidacion.cpp).
    // The report of the DeCA shown: one "$Error$ - " or "$Warning$ - " line per failed
    // condition, empty when the DeCA may be sent.
    QString InformeValidacionDeCA() const;
    // Shows the report when it has lines (the DeCA is then not valid) or says it is valid.
    bool ValidarDocumentoDeCA();

    // ---- Commands (published: the kernel calls some of them by name).
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    Q_INVOKABLE void GrabarDatos(TDataSet *DataSet);
    Q_INVOKABLE void pbValidarClick(QObject *Sender);
    Q_INVOKABLE void pbImportar_DocumentoAuxClick(QObject *Sender);
    Q_INVOKABLE void pbEnviar_VRXClick(QObject *Sender);
    Q_INVOKABLE void pbEnviar2_NotificacionClick(QObject *Sender);
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    // The carrier chosen through the record search fills the carrier's fields.
    void BuscarDatosDBEdit(QObject *Sender);

    // The number of the DeCA shown, 0 when there is none.
    int NumeroDeCAActual() const;

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroDocumento"); }
    QString TituloNumero() const override { return QStringLiteral("N. Documento DeCA"); }
    bool ValidarClave(TField *Numero) override;
    void EliminarDocumento() override;
    // Lines have no number of their own: Insert adds nothing before the current line.
    void InsertarLinea() override {}
    void EliminarLinea() override;

private:
    void EnlazarControles();
    void CrearColumnas();
    void FormCreate();
    void Table1NewRecord();
    void Table1AfterScroll();
    void Table2NewRecord();
    void DBGrid1Enter();
    void DBGrid1DblClick();
    void DBGrid1EditButtonClick();
    // The header's post; a refused one is cancelled with a warning and false.
    bool GrabarCabecera();
    // The service's action on the DeCA shown under the wait cursor, its reply shown when it
    // has one; the reply back.
    QString EnviarDocumentoVRX(const QString &Accion);
    // The lines and the header deleted in one unit of work; false when the DeCA stays.
    bool EliminarDeCA();

    Ui::TfFACTFDCA *ui;
};

