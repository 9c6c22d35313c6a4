#pragma once
// TfODETLAVI: "Listado de Documento de Aviso a Transportista". For each delivery note of the
// range one header row of the print engine's Temporal with the carrier's address, the customer,
// and the pickup and arrival dates and times typed, and in LTemporal one row per article of the
// note's packing list with its packages, quantity and gross weight. The chosen format of the
// type "Aviso Transporte" prints them.
//
// The packing-list form sets PresetListadoAvisoTransportista before opening it.
#include "edi/ListadoAlbaranEDI.h"

class QLineEdit;
namespace Ui {
class TfODETLAVI;
}

extern TPresetListadoAlbaran PresetListadoAvisoTransportista;

class TfODETLAVI : public TListadoAlbaranEDI
{
    Q_OBJECT
public:
    explicit TfODETLAVI(QObject *Owner = nullptr);
    ~TfODETLAVI() override;

    static QString TituloPrograma() { return QStringLiteral("Listado de Aviso a Transportista"); }
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    QLineEdit *EditFechaRecogida = nullptr, *EditDesdeHoraRecogida = nullptr, *EditHastaHoraRecogida = nullptr,
              *EditFechaLlegada = nullptr;

    bool ValidacionDatosOK() override;

protected:
    QString ScriptCabeceras() const override { return ScriptTemporal(); }
    QString ScriptLineas() const override { return ScriptLTemporal(); }
    void RellenarCabecera(TKRMTable *Cabecera, TDataSet &Albaran) override;
    void RellenarLineas(TfGENELIMP &Motor, TDataSet &Albaran) override;

private:
    Ui::TfODETLAVI *ui;
};
