#pragma once
// TfCCOMLDH1: "Listado de Proveedores Homologados", the approval certificates (HOMOPROV) of a
// range of suppliers in one document, one line per certificate, the supplier's name on the
// first of each run of its certificates. Formats of the type "Homologacion". The supplier
// master presets the range of its supplier before opening it.
#include "purchasing/ListadoHomologacion.h"

#include "platform/rtl/DateTime.h"

namespace Ui {
class TfCCOMLDH1;
}

// Presets read once by the form's creation; the supplier ones go back to 0 after use.
extern int ListadoHomologadosDesdeProveedor;
extern int ListadoHomologadosHastaProveedor;
extern TDateTime ListadoHomologadosDesdeFechaHomologacion;
extern TDateTime ListadoHomologadosHastaFechaHomologacion;
extern TDateTime ListadoHomologadosHastaFechaRevision;

class TfCCOMLDH1 : public TListadoHomologacion
{
    Q_OBJECT
public:
    explicit TfCCOMLDH1(QObject *Owner = nullptr);
    ~TfCCOMLDH1() override;

    TEdit *DesdeFechaHomologacion = nullptr, *HastaFechaHomologacion = nullptr;
    TEdit *DesdeFechaRevision = nullptr, *HastaFechaRevision = nullptr;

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
    // The statement of the certificates selected.
    QString SentenciaCertificados() const;

    Ui::TfCCOMLDH1 *ui;
};
