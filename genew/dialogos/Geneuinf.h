#pragma once
// TfGENEUINF: runs one user report, a query stored by the report designer as a FILTRO row of
// "GeneradorInformes" named by the kernel's InformeUsuarioSolicitado. The form shows one box
// per placeholder of the stored statement (a repeated one is hidden and takes the first one's
// value before the run), checks the values, runs the stored statement with them and hands the
// rows to the programmable listing (TfGENELPRO) with the definition's widths, totals, groups
// and layout. A stored statement that is not one plain query is refused and never runs.
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <functional>

class QPushButton;
class TCheckBox;
class TClientDataSet;
class TDataSetProvider;
class TEdit;
class TKRMQuery;
class TLabel;
class TPanel;
class TStatusBar;
class TfGENELPRO;
namespace Ui {
class TfGENEUINF;
}

class TfGENEUINF : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEUINF(QObject *Owner = nullptr);
    ~TfGENEUINF() override;

    QString SentenciaSQL;
    QString Instrucciones;
    // One label and one box per placeholder occurrence, in order.
    QList<TLabel *> lbParametros;
    QList<TEdit *> edParametros;

    TKRMQuery *QryConsultasSQL = nullptr;
    TDataSetProvider *DataSetProvider1 = nullptr;
    TClientDataSet *ClientDataSet1 = nullptr;
    TPanel *PanelParametros = nullptr, *PanelParametrosInterno = nullptr, *PanelOtrasOpciones = nullptr,
           *PanelVisualizacionPrevia = nullptr, *PanelControl = nullptr;
    TLabel *LBPanelParametros = nullptr, *LBSinRestricciones = nullptr;
    TCheckBox *ListarSoloTotales = nullptr, *VisualizacionPrevia = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    QPushButton *pbListar = nullptr, *pbSalir = nullptr;

    // Called with the listing once it is set up, before it is previewed or printed.
    std::function<void(TfGENELPRO &Listado)> AlPrepararListado;

    // Reads the stored report named by the kernel's InformeUsuarioSolicitado; a report not
    // stored says "¡El informe no está disponible!" and closes the form.
    void TraducirNombreInforme();
    void ConstruirPanelRestricciones();
    // Checks the boxes (repeats first take the first box's text); every invalid value is
    // reported; true when all are valid.
    bool ValidarRestricciones();
    // Runs the report into the client data set: empty on success, else the error's text.
    QString EjecutarInforme();

    // The columns with totals of the listing from the definition's "ListaSumatorios".
    static QString ColumnasConTotalesInforme(const QString &ListaSumatorios);
    // The listing's group expression from the definition's "ListaGrupos".
    static QString GroupExpressionInforme(const QString &ListaGrupos);
    // The statement with each list placeholder (":*Name") replaced by its box's values as a
    // list of quoted literals ('' when empty).
    static QString SustituirListas(const QString &Sentencia, const QStringList &Ocurrencias,
                                   const QStringList &Valores);

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void Listar();
    int Escala(int Valor) const;

    Ui::TfGENEUINF *ui;
};

extern TfGENEUINF *fGENEUINF;
