#pragma once
// TfOPROCSOL: the consultation of request lines ("Consulta de Solicitudes de Oferta"): the
// lines of requests for quotation with the quantity already offered for each, the component
// of a manufacturing-order reference shown in blue in place of its code, and the finished
// lines in red. It leads to the request entry.
#include "genew/dialogos/FormularioConsulta.h"

class QRadioButton;
class TCheckBox;
class TDBEdit;
class TEdit;
class TPanel;
class TSpeedButton;
class TKRMDBGrid;
namespace Ui {
class TfOPROCSOL;
}

class TfOPROCSOL : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfOPROCSOL(QObject *Owner = nullptr);
    ~TfOPROCSOL() override;

    TEdit *EditDesdeFSolicitud = nullptr, *EditHastaFSolicitud = nullptr, *EditDesdeFLimite = nullptr,
          *EditHastaFLimite = nullptr;
    QRadioButton *PorFechaSolicitud = nullptr;
    TCheckBox *Pendientes = nullptr, *Terminadas = nullptr;
    TSpeedButton *pbAccederA_Introduccion = nullptr;
    TPanel *PanelCantidadSolicitada = nullptr, *PanelCantidadOfertada = nullptr;

private:
    QString SentenciaSQL(const QString &Join, const QString &Where) const;

    Ui::TfOPROCSOL *ui;
};
