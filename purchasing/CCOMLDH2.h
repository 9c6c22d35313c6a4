#pragma once
// TfCCOMLDH2: "Listado de Artículos Homologados por Proveedor", one document per supplier of the
// range with approved articles (HOMOARTI): the supplier's approval data and its certificates
// gathered into text blocks, one line per approved article. Formats of the type
// "Homologacion 2". The supplier master presets the range of its supplier before opening it.
#include "purchasing/ListadoHomologacion.h"

namespace Ui {
class TfCCOMLDH2;
}

// Presets read once by the form's creation and set back to 0 after use.
extern int ListadoArticulosHomologadosDesdeProveedor;
extern int ListadoArticulosHomologadosHastaProveedor;

class TfCCOMLDH2 : public TListadoHomologacion
{
    Q_OBJECT
public:
    explicit TfCCOMLDH2(QObject *Owner = nullptr);
    ~TfCCOMLDH2() override;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    bool DatosListadoOK() override;

protected:
    QString ScriptCabecera() const override;
    QString ScriptLineas() const override;
    QString IndiceLineas() const override;
    QString CamposMaestros() const override;
    void GenerarFilas(TfGENELIMP &Motor) override;
    bool SinDatos(TfGENELIMP &Motor) override;

private:
    // The supplier's approved articles as lines of its document.
    void GenerarArticulosHomologados(TKRMTable *Lineas, int Proveedor);

    Ui::TfCCOMLDH2 *ui;
};
