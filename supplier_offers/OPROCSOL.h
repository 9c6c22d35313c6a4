#pragma once
// TfOPROCSOL: the consultation of request lines ("Consulta de Solicitudes de Oferta"): the
// lines of requests for quotation with the quantity already offered for each, the component
// of a manufacturing-order reference shown in blue in place of its code, and the finished
// lines in red. It leads to the request entry.
#include "supplier_offers/OPROConsulta.h"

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

class TfOPROCSOL : public TfOPROConsulta
{
    Q_OBJECT
public:
    explicit TfOPROCSOL(QObject *Owner = nullptr);
    ~TfOPROCSOL() override;

    TEdit *EditDesdeFSolicitud = nullptr, *EditHastaFSolicitud = nullptr, *EditDesdeArticulo = nullptr,
          *EditHastaArticulo = nullptr, *EditDesdeProveedor = nullptr, *EditHastaProveedor = nullptr,
          *EditDesdeFLimite = nullptr, *EditHastaFLimite = nullptr, *EditDesdeNuestraReferencia = nullptr,
          *EditHastaNuestraReferencia = nullptr;
    QRadioButton *PorProveedor = nullptr, *PorNuestraReferencia = nullptr, *PorFechaSolicitud = nullptr;
    TCheckBox *Pendientes = nullptr, *Terminadas = nullptr;
    TSpeedButton *pbTotales = nullptr, *pbAplicar = nullptr, *pbImprimir = nullptr, *pbAccederA_Introduccion = nullptr,
                 *pbRangoGruposAnalisis = nullptr, *pbSalir = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TDBEdit *EditDescripcion = nullptr, *EditNombreProveedor = nullptr;
    TPanel *PanelCantidadSolicitada = nullptr, *PanelCantidadOfertada = nullptr;

private:
    QString SentenciaSQL(const QString &Join, const QString &Where) const;

    Ui::TfOPROCSOL *ui;
};
