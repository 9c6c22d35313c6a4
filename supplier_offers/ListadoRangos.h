#pragma once
// TListadoRangos: the range dialog the request, offer and comparison listings share. An MDI
// child with a single border, centred on the main window, keyboard preview on; the user sets
// ranges, chooses analysis-group ranges of articles and suppliers, the states to include and a
// valuation, and "&Listar" creates the listing's report form for one run, previews or prints
// it, and frees it.
//
// One run at a time: while Listando is set a second "&Listar" does nothing and the dialog
// refuses to close. Whatever ends a run (the preview closed, printing done, an error), the
// report form is freed, Listando is cleared, the status bar emptied, the progress window closed
// and the cursor given back, so the dialog can list and close again.
//
// A derived dialog loads its .ui, takes its own controls, hands the layout to Preparar (which
// takes the controls every dialog has), sets its initial ranges (IniciarRangos) and from its
// creation calls CrearDialogo; it checks its ranges (ValidarDatosListado), hands the selection
// to its report unit (AsignarSeleccion, LeerRangosComunes) and creates the report
// (CrearInformeListado).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

class QLineEdit;
class QWidget;
class TCheckBox;
class TEdit;
class TInformeListado;
class TSpeedButton;
class TStatusBar;
struct TSeleccionListado;

class TListadoRangos : public TForm
{
    Q_OBJECT
public:
    ~TListadoRangos() override;

    // ---- Controls every listing dialog has
    TSpeedButton *pbRangoGruposAnalisis = nullptr, *pbListar = nullptr, *pbSalir = nullptr;
    TCheckBox *VisualizacionPrevia = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    QWidget *PanelControl = nullptr;
    // The ranges every listing has: supplier, article and our reference.
    TEdit *DesdeProveedor = nullptr, *HastaProveedor = nullptr, *DesdeArticulo = nullptr, *HastaArticulo = nullptr,
          *DesdeNuestraReferencia = nullptr, *HastaNuestraReferencia = nullptr;

    // True while a run is under way.
    bool Listando = false;
    // The analysis-group ranges chosen here: one line per category, "category|lower|upper".
    QString GruposAnalisisSeleccionados;

    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbRangoGruposAnalisisClick(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);

    // Every range checked in the listing's order; the first failure has shown its warning.
    virtual bool ValidarDatosListado() = 0;
    // The text in the status bar, shown at once; a failure is ignored.
    void MostrarEstado(const QString &Texto);

    // The short year of a date: its third and fourth digits read as an integer (2026: "26",
    // 2005: "5").
    static QString AnioCorto(TDateTime Fecha);

protected:
    explicit TListadoRangos(QObject *Owner);

    // Takes the controls every listing dialog has from the dialog's layout (named as the
    // members), sets the form's look and binds the handlers. EnterSoloTabulador: the key-down
    // handler only turns Enter into Tab (instead of the kernel's standard keys).
    template <class Disposicion>
    void Preparar(const Disposicion *ui, bool EnterSoloTabulador = false)
    {
        pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
        VisualizacionPrevia = ui->VisualizacionPrevia;
        pbListar = ui->pbListar;
        pbSalir = ui->pbSalir;
        StatusBar1 = ui->StatusBar1;
        PanelControl = ui->PanelControl;
        DesdeProveedor = ui->DesdeProveedor;
        HastaProveedor = ui->HastaProveedor;
        DesdeArticulo = ui->DesdeArticulo;
        HastaArticulo = ui->HastaArticulo;
        DesdeNuestraReferencia = ui->DesdeNuestraReferencia;
        HastaNuestraReferencia = ui->HastaNuestraReferencia;
        Preparar(EnterSoloTabulador);
    }
    // The initial ranges: the number edits given and the suppliers from "0" to "999999999",
    // the articles and our references up to the greatest text ("z" over their sizes).
    void IniciarRangos(std::initializer_list<QLineEdit *> DesdeNumeros, std::initializer_list<QLineEdit *> HastaNumeros);
    // The creation every listing dialog shares: the form's configuration and height, the
    // initial dates (lower ones that must be given: "1/1/" + short year; every upper one:
    // "31/12/" + short year), the analysis groups cleared and no run under way.
    void CrearDialogo(std::initializer_list<QLineEdit *> DesdeFechas, std::initializer_list<QLineEdit *> HastaFechas);

    // Hands the dialog's selection to the report unit.
    virtual void AsignarSeleccion() = 0;
    // The ranges every listing has, and the analysis groups chosen.
    void LeerRangosComunes(TSeleccionListado &Seleccion) const;
    // The listing's report form for one run.
    virtual std::unique_ptr<TInformeListado> CrearInformeListado() = 0;

public:
    // ---- Checks and readings of the range edits
    // Each edit through ValidarEntero with its name; stops at the first failure.
    static bool ValidarEnteros(std::initializer_list<std::pair<const QLineEdit *, const char *>> Edits);
    // Each edit through ValidarFecha (optional ones only when not empty).
    static bool ValidarFechas(std::initializer_list<std::pair<const QLineEdit *, const char *>> Edits,
                              bool Opcionales = false);
    static int Entero(const QLineEdit *Edit);
    static TDateTime Fecha(const QLineEdit *Edit);
    // An optional date: 0 when the edit is empty or does not read as a date.
    static TDateTime FechaOpcional(const QLineEdit *Edit);

private:
    void Preparar(bool EnterSoloTabulador);
    void FormClose(TCloseAction &Action);
};
