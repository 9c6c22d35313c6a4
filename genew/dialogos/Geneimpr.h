#pragma once
// TfGENEIMPR: "Configuración de Impresos", the maintenance of the company's print formats
// (IMPRESO), on the master-record template in its record layout. Per format: code, description,
// document type, mode, paper, default printer, print-control mode and table, and the format
// text; the page "Historial" shows the format's printings recorded in CTRLIMPR.
//
// Opened in context (Ctrl+P in a listing's format box, ModoContextoImpresos "Contexto") it is a
// normal window, shown modally by the kernel on the chosen format, and puts the active
// company's abbreviation before its caption; otherwise it is an MDI child. Users without the
// process "Modificar Impresos" see every control read-only.
//
// The format text is imported and exported byte for byte in the workstation's single-byte code
// page (Windows-1252); F9 or the simulation button saves the record and previews the saved
// format with the engine's simulation content.
#include "genew/dialogos/FormularioMaestro.h"

#include <QString>
#include <QStringList>

class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TKRMDBGrid;
class TKRMDataSource;
class TKRMTable;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEIMPR;
}

class TfGENEIMPR : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfGENEIMPR(QObject *Owner = nullptr);
    ~TfGENEIMPR() override;

    TDBEdit *EditCodigo = nullptr, *EditDescripcion = nullptr;
    TDBComboBox *EditTipoDocumento = nullptr, *EditModo = nullptr, *EditFormato = nullptr,
                *EditImpresoraPorDefecto = nullptr, *EditControlImpresion = nullptr,
                *EditTablaControlImpresion = nullptr;
    TDBMemo *EditInstrucciones = nullptr;
    TSpeedButton *pbPrevisualizar_Simular = nullptr, *pbFont = nullptr, *pbImportar = nullptr,
                 *pbExportar = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabInstrucciones = nullptr, *TabAdicional = nullptr, *TabHistorial = nullptr;
    TKRMTable *Historial = nullptr;
    TKRMDataSource *DSHistorial = nullptr;
    TKRMDBGrid *DBGridHistorial = nullptr;

    // The key text was changed while the record is being edited.
    bool ClaveImpresoModificada = false;

    // The document types the type box offers: the known ones and those saved meanwhile.
    static QStringList TiposDocumento();

    // Validation of the control being left (none: the whole record); warns on every failure.
    bool ValidarImpreso(QObject *Control = nullptr);
    // Positions the form on a format; false when it does not exist.
    Q_INVOKABLE bool LocalizarImpreso(const QString &Codigo);

    Q_INVOKABLE void pbPrevisualizar_SimularClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void pbFontClick(QObject *Sender);
    // The formats keep no electronic documents: the item and Ctrl+D do nothing here.
    Q_INVOKABLE void DocumentacionElectronica1Click(QObject *Sender);
    // The format text read from a file, and written to one, byte for byte; false when the
    // file cannot be read or written.
    bool ImportarInstrucciones(const QString &Archivo);
    bool ExportarInstrucciones(const QString &Archivo);

protected:
    void ValoresPorDefecto() override;

private:
    void PrepararContexto();
    void PrepararListas();
    void PrepararHistorial();
    void EstadoBotonesImpreso();
    void Teclas(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    Ui::TfGENEIMPR *ui;
};
