#pragma once
// TfOPRODOFE: the consultation of supplier-offer lines ("Consulta de Detalle de Ofertas de
// Proveedor"): the lines of supplier offers with the quantity and amount already turned into
// purchase-order lines, the component of a manufacturing-order reference in blue in place of
// its code, accepted lines in red and refused ones in grey. The states are part of the
// statement, so a state box runs the consultation again. It leads to the offer entry.
#include "genew/dialogos/FormularioConsulta.h"

class QRadioButton;
class TCheckBox;
class TDBEdit;
class TEdit;
class TKRMDBGrid;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfOPRODOFE;
}

class TfOPRODOFE : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfOPRODOFE(QObject *Owner = nullptr);
    ~TfOPRODOFE() override;

    TEdit *EditDesdeFOferta = nullptr, *EditHastaFOferta = nullptr, *EditDesdeFValidez = nullptr,
          *EditHastaFValidez = nullptr;
    QRadioButton *PorFechaOferta = nullptr, *PorArticulo = nullptr, *PorFechaValidez = nullptr;
    TCheckBox *Ofertadas = nullptr, *Aceptadas = nullptr, *Denegadas = nullptr;
    TSpeedButton *pbAccederA_Introduccion = nullptr;
    TPanel *PanelCantidadOfertada = nullptr, *PanelImporteOfertado = nullptr, *PanelCantidadAceptada = nullptr,
           *PanelImporteAceptado = nullptr;

private:
    QString SentenciaSQL(const QString &Join, const QString &Where) const;
    void CalcularCampos(TDataSet *DataSet);

    Ui::TfOPRODOFE *ui;
};
