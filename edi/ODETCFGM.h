#pragma once
// TfODETCFGM: "Maestro de Configuración de Mensajes EDI", the translator configurations of
// CFGEDI (message type, syntax and the instruction text the EDI data module reads) on the
// master-record template in its record layout. A new configuration starts as "DESADV" in
// "EDIFACT"; codes are typed one after another; the instructions are imported from and
// exported to text files. Without the process right "Modificar Impresos" every control is
// read-only and imports change nothing.
#include "genew/dialogos/FormularioMaestro.h"

class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBMemo;

class TfODETCFGM : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfODETCFGM(QObject *Owner = nullptr);

    TDBEdit *EditCodigo = nullptr, *EditDescripcion = nullptr;
    TDBComboBox *EditTipoMensaje = nullptr, *EditFormatoMensaje = nullptr;
    TDBMemo *EditInstrucciones = nullptr;
    TSpeedButton *pbFont = nullptr, *pbImportar = nullptr, *pbExportar = nullptr;
    QTabWidget *PageControl1 = nullptr;

    // The largest instruction file an import reads.
    static constexpr qint64 kTamanoMaximoInstrucciones = 1024 * 1024;

    Q_INVOKABLE void pbFontClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);

protected:
    void ValoresIniciales() override;

private:
    bool m_modificarImpresos = true;
};
