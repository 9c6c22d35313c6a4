#pragma once
// TfFACTEENV: "Etiquetas de Envío", the shipping labels of one delivery note. The user states
// how many packages each note line fills; the form keeps the note's total number of packages
// (ALBARAN.NumeroBultos) up to date and opens the shipping-label listing for the note.
//
// The opener sets NumeroAlbaranEtiquetasEnvio to the note to show before creating the form.
#include "platform/ui/Form.h"

class QLabel;
class TDBEdit;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TSpeedButton;
namespace Ui {
class TfFACTEENV;
}

// The note the next form shows; 0: none. The form takes it at creation and resets it.
extern int NumeroAlbaranEtiquetasEnvio;

class TfFACTEENV : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTEENV(QObject *Owner = nullptr);
    ~TfFACTEENV() override;

    static QString TituloPrograma() { return QStringLiteral("Etiquetas de Envío"); }

    TKRMTable *Albaran = nullptr, *LAlbaran = nullptr;
    TKRMDataSource *DSAlbaran = nullptr, *DSLAlbaran = nullptr;
    TEdit *EditNumeroAlbaran = nullptr, *EditNumeroBultos = nullptr;
    TDBEdit *EditFecha = nullptr, *EditCodigoCliente = nullptr, *EditNombre = nullptr, *EditSuPedido = nullptr,
            *EditTipoEmbalaje = nullptr, *EditPesoNeto = nullptr, *EditPesoBruto = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    QLabel *LabelTotalCantidad = nullptr, *LabelTotalBultos = nullptr;
    TSpeedButton *pbAplicar = nullptr, *pbEtiquetas = nullptr, *pbSalir = nullptr;

    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbEtiquetasClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The header's package count, when it is left: written to the note and posted.
    Q_INVOKABLE void EditNumeroBultosExit(QObject *Sender);
    // Loads the note typed in "Nº Albarán".
    void CargarAlbaranEtiquetasEnvio();
    // The lines' quantities and packages into the totals panel.
    void TotalizarBultosEtiquetasEnvio();
    double TotalCantidad() const { return m_totalCantidad; }
    double TotalBultos() const { return m_totalBultos; }

private:
    void LAlbaranAfterPost();
    void MostrarBultosCabecera();

    Ui::TfFACTEENV *ui;
    double m_totalCantidad = 0, m_totalBultos = 0;
};
