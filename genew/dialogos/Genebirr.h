#pragma once
// The irregularity searches. TBusquedaIrregularidades is what every search form shares: the
// start date, the option boxes (named "cb…") with the buttons that tick and clear those of their
// panel, the report and correction boxes, the run (date check, confirmation, the checked
// options in the form's order, the HTML report shown at the end) and the shape of a check
// (status text, a section of the report with its findings and the outcome of its corrections).
//
// TfGENEBIRR, "Búsqueda de Irregularidades Globales": electronic-documentation rows (DOCUTRON)
// and stored binary objects (BLOBTAB) whose record no longer exists, and document series whose
// number ranges overlap.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>

class TCheckBox;
class TEdit;
class TPanel;
class TSpeedButton;
class TStatusBar;
namespace Ui {
class TfGENEBIRR;
}

class TBusquedaIrregularidades : public TForm
{
    Q_OBJECT
public:
    ~TBusquedaIrregularidades() override;

    TEdit *DesdeFecha = nullptr;
    TCheckBox *EmitirInforme = nullptr;
    TCheckBox *CorregirIrregularidades = nullptr;
    TSpeedButton *pbProcesar = nullptr;
    TSpeedButton *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // The HTML report of the last run, one entry per section (its first entry the heading).
    QStringList InformeGlobal;

    Q_INVOKABLE void pbProcesarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // Tick / clear every box named "cb…" on the panel of the button pressed.
    Q_INVOKABLE void pbActivar_OpcionesClick(QObject *Sender);
    Q_INVOKABLE void pbDesactivar_OpcionesClick(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);

    // "Color=Rojo" / "Color=Azul" in the options: the text inside a font element of that
    // colour; otherwise the text unchanged.
    static QString FormatearTextoHTML(const QString &Opciones, const QString &Texto);
    // What a value read from stored rows must be to enter a statement: an integer of at most
    // nine digits, or a plain identifier.
    static bool EsEnteroSQL(const QString &Texto);
    static bool EsIdentificadorSQL(const QString &Nombre);

protected:
    explicit TBusquedaIrregularidades(QObject *Owner);

    // Takes the shared controls of the loaded .ui by name and sets the handlers.
    void EnlazarControles();
    // The shared part of the creation: tables, start date, fixed size.
    void PrepararBusqueda();

    // The title of the report's window.
    virtual QString TituloInforme() const = 0;
    // Runs the checked options in the form's order.
    virtual void EjecutarComprobaciones() = 0;

    bool DatosProcesoOK();
    bool Corregir() const;
    void MostrarEstado(const QString &Texto);
    // The start date as an SQL date literal.
    QString FechaDesdeSQL() const;
    // A statement's result text on the company database (rows by CR LF, columns by "|", or
    // the error text).
    static QString Ejecutar(const QString &Sentencia, const QString &Opciones = QString());
    // The rows of a result text, blank ones left out; none for an error text.
    static QStringList Filas(const QString &Resultado);

    // One check: "Buscando " + Busqueda + "..." in the status bar while Seccion builds the
    // section's text, then the section appended under its title.
    void Comprobar(const QString &Busqueda, const QString &Titulo, const std::function<QString()> &Seccion);
    // The end of a section that corrected: the red reasons, or the red all-corrected text.
    static QString ResultadoCorreccion(const QString &Motivos, const QString &TextoCorregido);
    // Red found text and list.
    static QString Hallazgos(const QString &Texto, const QString &Lista);

private:
    void AplicarOpciones(QObject *Sender, bool Marcar);
};

class TfGENEBIRR : public TBusquedaIrregularidades
{
    Q_OBJECT
public:
    explicit TfGENEBIRR(QObject *Owner = nullptr);
    ~TfGENEBIRR() override;

    TPanel *PanelOpciones = nullptr;
    TCheckBox *cbBuscarRegistrosDocumentacionElectronicaHuerfanos = nullptr;
    TCheckBox *cbBuscarRegistrosObjetosBinariosHuerfanos = nullptr;
    TCheckBox *cbBuscarSeriesSolapadas = nullptr;
    TSpeedButton *pbActivar_OpcionesComercial = nullptr;
    TSpeedButton *pbDesactivar_OpcionesComercial = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);

    void BuscarRegistrosDocumentacionElectronicaHuerfanos();
    void BuscarRegistrosObjetosBinariosHuerfanos();
    void BuscarSeriesSolapadas();

protected:
    QString TituloInforme() const override;
    void EjecutarComprobaciones() override;

private:
    Ui::TfGENEBIRR *ui;
};

extern TfGENEBIRR *fGENEBIRR;
