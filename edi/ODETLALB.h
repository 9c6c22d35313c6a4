#pragma once
// TfODETLALB: "Listado de Documento de Expedición EDI", the paper dispatch document of an
// EDI-advised shipment. For each delivery note of the range one header row of the print
// engine's Temporal with the unloading point, the plate, the carrier, the arrival and the
// number of packages, and in LTemporal one row per article of the note's packing list with its
// packages, quantities, unit, batch, the customer's order reference, the date of the latest
// delivery instruction and the ranges of container and package label numbers. The chosen
// format of the type "Albaran EDI" prints them.
//
// The packing-list form sets PresetListadoAlbaranEDI before opening it.
#include "edi/ListadoAlbaranEDI.h"

class QLineEdit;
namespace Ui {
class TfODETLALB;
}

extern TPresetListadoAlbaran PresetListadoAlbaranEDI;

class TfODETLALB : public TListadoAlbaranEDI
{
    Q_OBJECT
public:
    explicit TfODETLALB(QObject *Owner = nullptr);
    ~TfODETLALB() override;

    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    QLineEdit *EditMatricula = nullptr, *EditFechaLlegada = nullptr, *EditHoraLlegada = nullptr;

    bool ValidacionDatosOK() override;

    // The customer's order reference of a note line: its order's SuPedido, or the note's own
    // when the order has none.
    static QString SuPedidoLinea(int NumeroRegistro, const QString &SuPedidoAlbaran);
    // The date of the latest delivery instruction received for the order line; empty without one.
    static QString FechaUltimaInstruccion(int NumeroRegistro, int LineaRegistro);
    // A range of label numbers grown by one more label: "x", then "first..x".
    static QString RangoEtiquetas(const QString &Rango, const QString &Numero);

protected:
    QString ScriptCabeceras() const override { return ScriptTemporal(); }
    QString ScriptLineas() const override { return ScriptLTemporal(); }
    void RellenarCabecera(TKRMTable *Cabecera, TDataSet &Albaran) override;
    void RellenarLineas(TfGENELIMP &Motor, TDataSet &Albaran) override;

private:
    Ui::TfODETLALB *ui;
};
