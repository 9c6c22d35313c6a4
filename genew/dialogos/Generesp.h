#pragma once
// TfGENERESP: the documentary responsibility of one record of a company table ("Responsabilidad
// Documental"): who registered it, who carried it out and who approved it, and when. The
// responsibility of a record is one row of RESPDOC, keyed by the bare table name and the
// record's key values joined by "|"; CONFRESP says per table which of the six fields
// ("RegistradoPor", "FechaRegistro", "RealizadoPor", "FechaRealizacion", "AprobadoPor",
// "FechaAprobacion") are requested, each optionally followed by ":" and the codes of the
// operators allowed for it.
//
// Creating the form already stamps "Registrado Por" and its date when they are requested; the
// form is worth showing (MostrarResponsabilidadDocumental) only when something else is.
#include "platform/ui/Form.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class TDBEdit;
class TKRMDataSource;
class TKRMTable;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENERESP;
}

// The record whose responsibility the next form shows: its table and its key text (the values
// of its current index fields joined by "|"), set before the form is created.
extern QString NombreTablaResponsabilidad;
extern QString ClaveTablaResponsabilidad;
// Where the form opens (0, 0: centred on the screen); the last closed form's place.
extern QPoint PosicionVentanaResponsabilidad;

class TfGENERESP : public TForm
{
    Q_OBJECT
public:
    explicit TfGENERESP(QObject *Owner = nullptr);
    ~TfGENERESP() override;

    // RESPDOC and OPERARIO of the company.
    TKRMTable *Table1 = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TKRMTable *Operario = nullptr;

    TPanel *PanelRegistradoPor = nullptr;
    TPanel *PanelRealizadoPor = nullptr;
    TPanel *PanelAprobadoPor = nullptr;
    // The operators' names.
    QLineEdit *RegistradoPor = nullptr;
    QLineEdit *RealizadoPor = nullptr;
    QLineEdit *AprobadoPor = nullptr;
    TDBEdit *FechaRegistro = nullptr;
    TDBEdit *FechaRealizacion = nullptr;
    TDBEdit *FechaAprobacion = nullptr;
    TSpeedButton *pbAsignar_RealizadoPor = nullptr;
    TSpeedButton *pbCancelar_RealizadoPor = nullptr;
    TSpeedButton *pbAsignar_AprobadoPor = nullptr;
    TSpeedButton *pbCancelar_AprobadoPor = nullptr;
    TSpeedButton *pbGrabar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    QStringList ListaCamposSolicitados;
    // The allowed operator codes of "RealizadoPor" and "AprobadoPor", separated by ","; empty
    // means any operator.
    QString OperariosPorDefectoRealizadoPor;
    QString OperariosPorDefectoAprobadoPor;
    bool MostrarResponsabilidadDocumental = false;

    // The check of the chosen operators: for the name control being assigned, or for every one
    // when saving (Control none); when saving, a requested date whose requested operator is 0
    // becomes 0 too.
    bool ResponsablesOK(QWidget *Control);
    // True when the code is one of the items of the list at ",", read up to the first empty one.
    static bool OperarioAutorizado(const QString &Codigo, const QString &Lista);
    // "(Codigo=3) OR (Codigo=7)" for the list "3,7".
    static QString FiltroOperariosAutorizados(const QString &Lista);
    // Positions Table1 on the row of the key, or else of the key followed by "|".
    bool LocalizarResponsabilidad(const QString &NombreTabla, const QString &Clave);

    // Handlers.
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormDestroy(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    // Fills the operators' names from OPERARIO.
    void Table1CalcFields();
    Q_INVOKABLE void pbAsignar_RealizadoPorClick(QObject *Sender);
    Q_INVOKABLE void pbAsignar_AprobadoPorClick(QObject *Sender);
    Q_INVOKABLE void pbCancelar_RealizadoPorClick(QObject *Sender);
    Q_INVOKABLE void pbCancelar_AprobadoPorClick(QObject *Sender);
    Q_INVOKABLE void pbGrabarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

private:
    bool Solicitado(const char *Campo) const;
    // The operator code of the current user, 0 when the user is no operator.
    int OperarioUsuarioActual() const;
    QString NombreOperario(int Codigo) const;
    void PonerEnEdicion();
    void Asignar(const char *Campo, const char *CampoFecha, QLineEdit *Nombre, TDBEdit *Fecha,
                 const QString &Lista);
    void Desasignar(const char *Campo, const char *CampoFecha, QLineEdit *Nombre, TDBEdit *Fecha);
    void HacerEditable(QLineEdit *Control);

    Ui::TfGENERESP *ui;
    bool m_insertado = false;
};
