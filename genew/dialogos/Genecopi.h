#pragma once
// TfGENECOPI: copying the records a form shows (its table within its range and filter) from
// the active company into the same table of other companies the user may reach, optionally
// with the line tables of a document, adding, replacing or both. In its second mode it only
// lets the user pick companies for a consolidation (SeleccionarEmpresasAConsolidar, which the
// dialog also gives the core data module as its consolidation hook while it exists).
//
// The form lives for the whole run (fGENECOPI); the method buttons keep their choice from one
// use to the next, the consistency box is cleared at every copy.
//
// The consistent copy (a header and its lines together) copies each header and its lines in
// one unit of work on the company connection, so that a line that cannot be copied leaves no
// header behind; the header's key is compared with literals of each key field's type.
#include "platform/rtl/Variant.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QStringList>

class QPushButton;
class QRadioButton;
class TCheckBox;
class TKRMTable;
class TLabel;
class TListBox;
class TPanel;
namespace Ui {
class TfGENECOPI;
}

class TfGENECOPI : public TForm
{
    Q_OBJECT
public:
    explicit TfGENECOPI(QObject *Owner = nullptr);
    ~TfGENECOPI() override;

    void CopiarRegistrosAOtrasEmpresas(TKRMTable *Tabla, const QString &Opciones);
    void CopiarRegistrosAOtrasEmpresasCabLin(TKRMTable *Tabla1, TKRMTable *Tabla2);
    void CopiarRegistrosAOtrasEmpresasCabLin2(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3);
    void CopiarRegistrosAOtrasEmpresasCabLin3(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3,
                                              TKRMTable *Tabla4);
    void CopiarRegistrosAOtrasEmpresasCabLin4(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3,
                                              TKRMTable *Tabla4, TKRMTable *Tabla5);
    void CopiarRegistrosAOtrasEmpresasCabLin5(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3,
                                              TKRMTable *Tabla4, TKRMTable *Tabla5, TKRMTable *Tabla6);
    void CopiarRegistrosAOtrasEmpresasCabLin6(TKRMTable *Tabla1, TKRMTable *Tabla2, TKRMTable *Tabla3,
                                              TKRMTable *Tabla4, TKRMTable *Tabla5, TKRMTable *Tabla6,
                                              TKRMTable *Tabla7);

    // The selection mode: the chosen company codes as texts (an array from 0), or Null.
    Variant SeleccionarEmpresas();

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);

    TPanel *PanelEmpresaOrigen = nullptr;
    TLabel *EditEmpresaOrigen = nullptr;
    TPanel *P2 = nullptr;
    TLabel *LabelLista = nullptr;
    TListBox *ListaEmpresas = nullptr;
    TPanel *PanelMetodo = nullptr;
    QRadioButton *AgregarYSustituir = nullptr;
    QRadioButton *Agregar = nullptr;
    QRadioButton *Sustituir = nullptr;
    TCheckBox *MantenerConsistencia = nullptr;
    TPanel *PanelControl = nullptr;
    QPushButton *pbConforme = nullptr;
    QPushButton *pbCancelar = nullptr;
    TKRMTable *Empresa = nullptr;
    TKRMTable *TablaDestino = nullptr;

private:
    // Fills ListaEmpresas and the parallel code list ("Todas" with "0" first); the copy mode
    // leaves the active company out.
    void LlenarListaEmpresas(bool ModoCopia);
    // The codes of the chosen companies in list order, each once ("Todas": every listed one).
    QStringList EmpresasElegidas() const;
    QString ModoCopia() const;
    void CopiarRegistrosAEmpresas(TKRMTable *Tabla, const QList<TKRMTable *> &TablasLineas, const QString &Opciones);
    // One company's copy; false when the copy must not go on to the next company.
    bool CopiarAEmpresa(int Codigo, TKRMTable *Tabla, const QList<TKRMTable *> &TablasLineas);
    bool CopiarCabLinConsistentes(int Codigo, TKRMTable *Tabla, const QList<TKRMTable *> &TablasLineas);
    // Points the table at the company's database with the table name; false (the opening has
    // reported why) when it cannot be opened.
    bool AbrirEnEmpresa(TKRMTable *Destino, int Codigo, const QString &NombreTabla);
    void AvisarError(int Codigo, const QString &Motivo);

    Ui::TfGENECOPI *ui;
    QStringList CodigosEmpresas;
    qint16 AlturaPanelMetodo = 0;
    int AlturaForm = 0;
};

extern TfGENECOPI *fGENECOPI;

// The selection mode of the dialog that lives for the run: Null without it.
Variant SeleccionarEmpresasAConsolidar();
