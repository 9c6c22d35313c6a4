#pragma once
// TfFACTDALB: the delivery-note lines query ("Consulta de Detalle de Albaranes"): the lines of
// the notes within ranges of note date, customer, note number and article, of ordinary or
// consignment notes, pending or invoiced, optionally valued in the base currency. The lines are
// read once into the client data set, where the ordering, the situation filter and the totals
// work; from a line the user reaches the note's entry. The article master opens it on one
// article.
#include "genew/dialogos/FormularioConsulta.h"

class QRadioButton;
class TCheckBox;
class TComboBox;
class TDBEdit;
class TEdit;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfFACTDALB;
}

class TfFACTDALB : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfFACTDALB(QObject *Owner = nullptr);
    ~TfFACTDALB() override;

    TEdit *EditDesdeFAlbaran = nullptr, *EditHastaFAlbaran = nullptr, *EditDesdeCliente = nullptr, *EditHastaCliente = nullptr,
          *EditDesdeNAlbaran = nullptr, *EditHastaNAlbaran = nullptr;
    // "Normales", "Consignacion" or "Todos": the notes without, with, or whatever their
    // consignment warehouse (only with warehouse control).
    TComboBox *ComboBoxTipo = nullptr;
    QRadioButton *PorFechaAlbaran = nullptr, *PorCliente = nullptr, *PorNumeroAlbaran = nullptr, *PorArticulo = nullptr;
    TCheckBox *Pendientes = nullptr, *Facturados = nullptr, *ValoracionEnMonedaBase = nullptr;
    TSpeedButton *pbAccederA_IntroduccionAlbaranes = nullptr;
    TDBEdit *EditNombre = nullptr, *EditSuPedido = nullptr, *EditCodigoAlmacenSalida = nullptr, *EditNombreAlmacenSalida = nullptr;
    TPanel *EditTotalCantidad = nullptr, *EditTotalPrecio = nullptr, *EditTotalImporte = nullptr;

    // The statement of the query for the ranges typed (they have passed the validation).
    QString SentenciaSQL(const QString &Join, const QString &Where) const;
    // The current line's extended description, read only.
    void VerDescripcionAmpliada();

private:
    static bool ConControlAlmacenes();
    static bool LineaFacturada(TDataSet *DataSet);
    void CalcularCampos(TDataSet *DataSet);
    void CentrarEnVentanaPrincipal();

    Ui::TfFACTDALB *ui;
};
