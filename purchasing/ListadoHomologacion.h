#pragma once
// TListadoHomologacion: what the two approval listings (TfCCOMLDH1, TfCCOMLDH2) share. Each is
// an MDI child with a fixed border: a print format chosen among the IMPRESO rows of one
// document type, a supplier range, the boxes of approved and not approved suppliers, the
// preview box, "&Listar", "&Salir" and a status bar. "&Listar" checks the selection, fills the
// print engine's Temporal and LTemporal through the form's own rows and prints them; while a
// listing runs (Listando) a second start and closing the form are refused.
//
// A form loads its .ui (whose control names these members take), then calls
// EnlazarControles; its creation calls PrepararListado with its document type.
#include "platform/ui/Form.h"

#include <QString>

class TCheckBox;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMTable;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;

class TListadoHomologacion : public TForm
{
    Q_OBJECT
public:
    ~TListadoHomologacion() override;

    TKRMTable *Impreso = nullptr; // IMPRESO, on its index "Clave2" limited to the document type
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeProveedor = nullptr, *HastaProveedor = nullptr;
    TCheckBox *Homologados = nullptr, *NoHomologados = nullptr, *VisualizacionPrevia = nullptr;
    TPanel *PanelBotones = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // True while a listing runs.
    bool Listando = false;
    // Empty, or "PDF:" followed by the path of the PDF file the listing writes.
    QString ImpresoraIncondicional;

    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);

    // The selection's check; the warnings are shown, true when the listing may run.
    virtual bool DatosListadoOK() = 0;

protected:
    explicit TListadoHomologacion(QObject *Owner);

    // Takes the controls of the loaded .ui by name and sets the handlers.
    void EnlazarControles();
    // The common part of the creation: size, tables, the formats of the document type with the
    // first one chosen, and the cleared state.
    void PrepararListado(const QString &TipoDocumento);
    // The checks both forms begin with (a format, one of the two boxes): each warns and the
    // other still runs; true when both passed.
    bool FormatoYOpcionesOK();
    // " AND " + column + " = 'SI'" with only Homologados, "<>" with only NoHomologados, empty
    // with both.
    QString CondicionHomologacion(const QString &Columna) const;
    // The supplier bounds as integers (their texts checked before).
    int ProveedorDesde() const;
    int ProveedorHasta() const;
    // The result text of a statement run silently on the company database; empty when it
    // fails.
    static QString ResultadoSilencioso(const QString &Sentencia, const QString &Opciones = QString());

    // The engine's tables and link: "Tabla Temporal" scripts, the lines' index fields and
    // the header fields that link them.
    virtual QString ScriptCabecera() const = 0;
    virtual QString ScriptLineas() const = 0;
    virtual QString IndiceLineas() const = 0;
    virtual QString CamposMaestros() const = 0;
    // Writes the rows of the selection into the engine's tables.
    virtual void GenerarFilas(TfGENELIMP &Motor) = 0;
    // True when the rows written leave nothing to print.
    virtual bool SinDatos(TfGENELIMP &Motor) = 0;

private:
};
