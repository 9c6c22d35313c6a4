#pragma once
// TfRRHHCAOP: "Maestro de Calendarios de Operario", one operator's calendar (CALENOPE) one
// month at a time as a 7 x 7 grid over the company calendar (CALENDAR) of the operator the form
// opened with. Days are personalised with the mark toggles, the employment situation and the
// schedule; a month, a year or a day is deleted; the lower panel lists the month's timed
// incidences (INCCALOP); calendars are generated from contracts and leaves; the affiliation file
// form opens for the shown operator and month.
//
// The form serves the payroll ("PELTORN.EXE"), human resources ("MORDELY.EXE"), attendance
// ("HUSKAVE.EXE") and personnel ("SANDOVIR.EXE") programs; in any other program none of their
// branches applies. The opener sets the unit variables below before it creates the form; a
// form created without them shows today's month and the first operator.
//
// Files: RRHHCAOP.cpp (creation, host layout, spins, personalising a day, affiliation file),
// RRHHCAOPRejilla.cpp (the month grid and its marks), RRHHCAOPEliminacion.cpp (deleting a
// month, a year or a day), RRHHCAOPGeneracion.cpp (generation from contracts and leaves),
// RRHHCAOPIncidencias.cpp (the incidences panel).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

class QToolButton;
class TComboBox;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TStatusBar;
class TStringGrid;
class TTablaCamposCalculados;
namespace Ui {
class TfRRHHCAOP;
}

// Read once when the form is created.
extern int CodigoOperarioInicial, CodigoOperarioMaestro, AnoInicial, MesInicial, CodigoCalendarioInicial;

class TfRRHHCAOP : public TForm
{
    Q_OBJECT
public:
    explicit TfRRHHCAOP(QObject *Owner = nullptr);
    ~TfRRHHCAOP() override;

    // One mark of a day cell: its text, its left offset and its colour.
    struct TMarcaDia
    {
        QString Texto;
        int X;
        QColor Color;
    };
    // What a cell of rows 1 to 6 shows: its day number (0: an empty cell), whether the day is
    // the operator's or the company's (neither: a day of no calendar), its marks, the
    // situation's abbreviation and the schedule number (0: none).
    struct TContenidoCelda
    {
        int Dia = 0;
        bool DiaOperario = false, DiaEmpresa = false;
        QColor Fondo;
        QList<TMarcaDia> Marcas;
        QString Abreviatura;
        int Horario = 0;
    };

    TKRMTable *Calendario = nullptr, *CalendarioEmpresa = nullptr, *Horario = nullptr;
    TTablaCamposCalculados *IncidenciasCalendario = nullptr;
    TKRMDataSource *DSHorario = nullptr, *DSIncidenciasCalendario = nullptr;
    TPanel *P1 = nullptr, *P4 = nullptr;
    TEdit *EditOperario = nullptr, *EditEjercicio = nullptr, *EditMes = nullptr, *EditNombreOperario = nullptr;
    QToolButton *SpinOperarioUp = nullptr, *SpinOperarioDown = nullptr, *SpinEjercicioUp = nullptr,
                *SpinEjercicioDown = nullptr, *SpinMesUp = nullptr, *SpinMesDown = nullptr;
    TStringGrid *SGrid = nullptr;
    TSpeedButton *pbEditar = nullptr, *pb_Trabajados = nullptr, *pb_Laborables = nullptr, *pb_Festivos = nullptr,
                 *pb_Vacaciones = nullptr, *pb_Puente = nullptr, *pb_Permiso = nullptr, *pbGenerar_Calendario = nullptr,
                 *pbTGSS_FicheroAFI = nullptr, *pbEliminar_AnoActual = nullptr, *pbEliminar_MesActual = nullptr,
                 *pbZoom = nullptr, *pbSalir = nullptr;
    TLabel *LabelSituacion = nullptr, *LabelHorario = nullptr;
    TComboBox *EditSituacion = nullptr;
    TDBLookupComboBox *EditNumeroHorario = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *Eliminardia = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    int MesCalendario = 0, AnoCalendario = 0, CodigoCalendario = 0, CodigoOperario = 0;
    QColor ColorCalendarioEmpresa, ColorCalendarioOperario;

    // The situations of the situation box, in order, and the abbreviation the grid draws for a
    // situation (empty for one outside the list).
    static QStringList Situaciones();
    static QString AbreviaturaSituacion(const QString &Situacion);

    // Fills the grid for the date's month.
    void MostrarMesCalendario(TDateTime Fecha);
    // What the cell shows (rows 1 to 6).
    TContenidoCelda ContenidoCelda(int ACol, int ARow) const;
    // The date of a cell of rows 1 to 6; 0 for an empty cell.
    TDateTime FechaCelda(int ACol, int ARow) const;
    // Restricts the incidences to the shown operator and month.
    void FiltrarIncidenciasMes();
    // Generates the operator's days from one date to the other, both included.
    void GeneraCalendarioOperario(int CodigoOperario, const QString &DesdeFecha, const QString &HastaFecha,
                                  const QString &Situacion);

    Q_INVOKABLE void SpinEjercicioDownClick(QObject *Sender);
    Q_INVOKABLE void SpinEjercicioUpClick(QObject *Sender);
    Q_INVOKABLE void SpinMesDownClick(QObject *Sender);
    Q_INVOKABLE void SpinMesUpClick(QObject *Sender);
    Q_INVOKABLE void SpinOperarioDownClick(QObject *Sender);
    Q_INVOKABLE void SpinOperarioUpClick(QObject *Sender);
    // A click on the cell (personalises the day while pbEditar is down).
    void SGridSelectCell(int ACol, int ARow);
    Q_INVOKABLE void pbMarcasClick(QObject *Sender);
    Q_INVOKABLE void pbEliminarClick(QObject *Sender);
    Q_INVOKABLE void pbEliminarEjercicioClick(QObject *Sender);
    // Deletes the personalisation of the grid's current cell.
    Q_INVOKABLE void EliminardiaClick(QObject *Sender);
    Q_INVOKABLE void pbGenerar_CalendarioClick(QObject *Sender);
    Q_INVOKABLE void pbZoomClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void DBGrid1EditButtonClick(QObject *Sender);
    Q_INVOKABLE void DBGrid1ColExit(QObject *Sender);
    Q_INVOKABLE void pbTGSS_FicheroAFIClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    bool EsNominas() const { return m_nominas; }
    bool EsRecursosHumanos() const { return m_recursosHumanos; }
    bool EsPresencia() const { return m_presencia; }
    bool EsPersonal() const { return m_personal; }

private:
    void FormCreate();
    void AplicarPrograma();
    void LeerDiasMes();
    // The bounds of the shown month as the database can hold them; false (and a month of 1753)
    // for a month before the database's first date, which holds no rows.
    bool RangoMes(TDateTime &Primero, TDateTime &Ultimo) const;
    void SGridDrawCell(int ACol, int ARow, const QRect &Rect);
    void MostrarEjercicioYMes();
    void CrearIncidencias();
    void IncidenciasCalendarioNewRecord();
    void IncidenciasCalendarioCalcFields();
    void DBGrid1DrawColumnCell(const QRect &Rect, int DataCol);
    // Runs a deletion statement on the company database with the hourglass cursor.
    void EjecutarEliminacion(const QString &Sentencia);
    QColor Mejor(Qt::GlobalColor Color) const;

    Ui::TfRRHHCAOP *ui = nullptr;
    bool m_nominas = false, m_recursosHumanos = false, m_presencia = false, m_personal = false;
    // The shown month's days of the operator and of the company calendar, by day number: the
    // field values by name.
    QHash<int, QHash<QString, QString>> m_diasOperario, m_diasEmpresa;
};
