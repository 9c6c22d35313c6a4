#pragma once
// TMDPresencia: the attendance data module. It holds the attendance parameters (PARAPRES,
// one row per company) as its dataset Parametros, opened at creation, the tables of readings,
// punches, schedules and work reports that the attendance operations use (opened by the
// operations that need them), the serial port of the time-clock terminals (Serial1, closed
// until the first terminal operation) and the public state that the attendance operations
// share. The main window creates it after TMDFabricacion, followed by TMDPresenciaExt, each
// time a company is activated.
//
// The members are written in files by theme:
//   Presmodu.cpp — the module, its components, creation, destruction and extension hooks
//   PresmoduTerminales.cpp — the time-clock terminal protocol over Serial1, in both dialects
//   PresmoduHorarios.cpp — the schedule of an operator's day and the time roundings
//   PresmoduIncidencias.cpp — incidence hours, the incidence list and its temporary table
//   PresmoduDia.cpp — an operator's day in hours
//   PresmoduCalendario.cpp — working time of a span fitted to the schedules of its days
//   PresmoduPrimas.cpp — bonus records of stops
//   PresmoduProduccion.cpp — punches turned into production work reports
//   PresmoduEmparejamiento.cpp — readings paired into punches, work-order reports, terminals
//   PresmoduRegistro.cpp — the registration run over the pending readings
//   PresmoduPresencia.cpp — presence time from punches and the statistical accumulators
//   PresmoduContadores.cpp — counter formulas and the day's counters
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <array>
#include <functional>
#include <QString>

class TDataSet;
class TKRMQuery;
class TKRMTable;
class TSerial;
class TStringList;

class TMDPresencia : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDPresencia(QObject *Owner = nullptr);
    ~TMDPresencia() override;

    // Creation: Tag, the kernel's standard set-up, Parametros opened, the attendance tables
    // created when the database lacks them (left closed), CalculoInicializado false. The
    // terminal port is not opened here.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);
    // Destruction: the terminal port closed (DesconectarPuerto).
    void MDPresenciaDestroy(QObject *Sender);

    // True when the extension module implements the operation of that name.
    bool MetodoExtImplementado(const QString &Nombre) const;
    // Transfer of punches to production work reports: the extension's hook when it implements
    // it, else the module's own transfer.
    void TraspasarMarcajeAProduccion(int NumeroMarcajeInicio, int NumeroMarcajeFinal, const QString &Parametros);

    // ---- Time-clock terminals (PresmoduTerminales.cpp). The dialect is "DORLET" when
    // PARAPRES.TipoTerminal is exactly that text, the standard one otherwise.
    void ConfigurarControlComunicaciones();
    // The terminal's raw reply, as read (empty when the port cannot be configured or nothing
    // comes); decoding it belongs to the caller.
    QString LeerMarcaje(int NumeroTerminal);
    bool PonerEnHora(TDateTime HoraOrigen);
    bool PonerEnFecha(TDateTime FechaOrigen);
    void AlmacenarTarjeta(int NumeroTarjeta);
    void EnviarReconocimiento(bool Bueno);
    bool EsReconocimiento(const QString &Mensaje) const;
    QString CalcularLCR(const QString &Mensaje) const;
    QByteArray EnmarcarMensaje(const QString &Mensaje) const;
    QByteArray ComponerPeticionMarcaje(int NumeroTerminal) const;
    bool DesconectarPuerto();
    void Serial1Error(QObject *Sender);

    // The protocol's waits, in milliseconds: after configuring the port, after storing a card,
    // and each turn of collecting a reply.
    int EsperaTrasConfigurarMs = 1000;
    int EsperaTrasTarjetaMs = 100;
    int EsperaTurnoLecturaMs = 100;

    // ---- Schedules and roundings (PresmoduHorarios.cpp).
    int CalculaNumeroHorario(int CodigoOperario, TDateTime Fecha, TDateTime HoraPrimerMarcaje,
                             TDateTime HoraUltimoMarcaje);
    double HorasPorTurno(int CodigoOperario, TDateTime Fecha);
    void CalcularDatosHorario(int CodigoOperario, TDateTime Fecha, int &NumeroHorario, QString &CodigoGrupoAnalisis,
                              bool &EsSimple, bool &EsNocturno, bool &EsVariable, double &TiempoSuplementario,
                              double &MinReq, TDateTime &HoraInicio1, TDateTime &HoraFinal1, TDateTime &HoraInicio2,
                              TDateTime &HoraFinal2, TDateTime &HoraInicioParada, TDateTime &HoraFinalParada);
    double AplicarMultiplo(double Horas, double Multiplo, double Direccion) const;
    double AplicarToleranciaEntrada(int NumeroHorario, TDateTime HoraEntrada, double ToleranciaHorarioEntrada);
    double TiempoParada(TDateTime HoraInicioParada, TDateTime HoraFinalParada, const QString &TipoTurno,
                        TDateTime HoraEntrada, TDateTime HoraSalida) const;
    double RedondearEntrada(double Valor) const;
    double RedondearSalida(double Valor) const;
    double RedondearIncidencia(double Valor) const;
    double RedondearSegunModo(const QString &Modo, double Valor, double Paso) const;

    // ---- Incidences (PresmoduIncidencias.cpp).
    // Splits an incidence-list entry "code;hours;kind" and reads the incidence's master row.
    // Never raises: a malformed entry or a failed look-up leaves the values set so far.
    void DesencadenaListaIncidencias(const QString &TextoIncidencia, int &CodigoIncidencia, QString &Descripcion,
                                     bool &Imputable, QString &TipoIncidencia, double &Horas, double &HorasMaximo);
    // The list entry of an incidence, its hours with the regional decimal separator.
    static QString EntradaListaIncidencias(int CodigoIncidencia, double Horas, const QString &TipoIncidencia);
    // Hours of the incidence code over the days of the range: stops plus absences.
    double CalculaHorasIncidencia(int CodigoOperario, TDateTime DesdeFecha, TDateTime HastaFecha,
                                  int CodigoIncidencia, double MultiploIncidencias);
    // (Re)creates the temporary table of yearly hours per operator and incidence.
    void CrearTablaTemporalIncidencias();

    // ---- An operator's day in hours (PresmoduDia.cpp). Presence, activity, imputed incidence,
    // shift and overtime hours of the day under its schedule; fills the day's incidence list
    // and adds its hours to the operator's rows of TemporalIncidencias.
    void CalculaHorasOperario(int CodigoOperario, TDateTime Fecha, double ToleranciaHorarioEntrada,
                              double MultiploHorasExtra, double MultiploHorasActividad,
                              double MultiploHorasIncidencia, double &HorasPresencia, double &HorasImputadas,
                              double &HorasActividad, double &HorasTurno, double &HorasExtra, int &NumeroHorario,
                              QString &CodigoGrupoAnalisis, bool &EsNocturno, bool &EsAusencia,
                              bool &EsDiaConTiempoSuplementario, TStringList &ListaIncidencias);

    // ---- Hours by company calendar (PresmoduHorarios.cpp, PresmoduCalendario.cpp).
    // The shift's hours of the calendar's schedule on the date; 0 when there is none.
    double HorasPorTurnoCalendario(int CodigoCalendario, TDateTime Fecha);
    // The calendar's schedule of the date, chosen within its group by the punch times.
    int CalculaNumeroHorarioCalendario(int CodigoCalendario, TDateTime Fecha, TDateTime HoraPrimerMarcaje,
                                       TDateTime HoraUltimoMarcaje);
    // Working hours (two decimals) from a start date and time to an end date and time.
    double CalculaTiempoCalendario(int CodigoCalendario, TDateTime FechaInicio, TDateTime HoraInicio,
                                   TDateTime FechaFinal, TDateTime HoraFinal);
    // The same over the operator's own schedules and shifts.
    double CalculaTiempoSegunCalendario(int CodigoOperario, TDateTime FechaInicio, TDateTime HoraInicio,
                                        TDateTime FechaFinal, TDateTime HoraFinal);
    // The part hi..hf (fractions of a day) of a day fitted to the bands of a schedule: only the
    // band time it overlaps, or all of it when it lies outside the bands.
    static double TiempoEnHorario(bool Nocturno, double hi, double hf, double I1, double F1, double I2, double F2);

    // ---- Bonuses (PresmoduPrimas.cpp). The bonus record of a stop between a start and an end
    // punch; both punches are then marked transferred.
    void TraspasarMarcajeAPrimas(int NumeroMarcajeInicio, int NumeroMarcajeFinal);

    // ---- Readings paired into punches and work-order reports (PresmoduEmparejamiento.cpp).
    // The operator's pending undefined readings of the dates, paired by position into entry
    // and exit punches with their schedule; an odd last reading stays pending.
    void TraspasaLecturasOperario(int CodigoOperario, TDateTime DesdeFecha, TDateTime HastaFecha);
    // The schedule of the punch and of the entry before it, computed again.
    void ReasignarHorarios(int NumeroMarcaje);
    // A work-order report of a pair of punches, or of the final punch alone (start 0).
    void TraspasarMarcajeAFabricacion(int NumeroMarcajeInicio, int NumeroMarcajeFinal, const QString &Parametros);
    bool OperarioPresente(int CodigoOperario, TDateTime Fecha, TDateTime Hora) const;
    bool EsTerminalInactivo(int NumeroTerminal) const;
    // Attempts at posting one work-order report before it is given up.
    static constexpr int kIntentosParte = 99;

    // ---- Registration (PresmoduRegistro.cpp). All operators with 0.
    void TraspasarMarcajes(int CodigoOperario);
    bool HayCopiaMarcaje(int CodigoOperario, TDateTime Fecha, TDateTime Hora, const QString &TipoMarcaje);
    void LecturaFilterRecord(TDataSet *DataSet, bool &Accept);
    void CrearTablaTemporalLecturas();

    // ---- Presence time and accumulators (PresmoduPresencia.cpp).
    double CalculaTiempoSegunMarcajes(int CodigoOperario, TDateTime FechaInicio, TDateTime HoraInicio,
                                      TDateTime FechaFinal, TDateTime HoraFinal);
    void InicializarCalculoEstadistico(int DesdeCodigoOperario, int HastaCodigoOperario, TDateTime FechaInicial,
                                       double MultiploIncidencias);
    void FinalizarCalculoEstadistico();

    // ---- Counters (PresmoduContadores.cpp). Elements n (0-99, 106-199) are counters, 100-105
    // the day's shift, presence, chargeable and non-chargeable absence, activity and overtime
    // hours, 200 + n the hours of absence incidence n.
    using TArrayContadores = std::array<double, 1000>;
    QString VerListaContadores(int CodigoOperario, TDateTime Fecha, const QString &Opcion,
                               TArrayContadores &ArrayContadores);
    void CalculaContadores(int CodigoOperario, TDateTime Fecha, int Horario, TArrayContadores &ArrayContadores);
    static double ProcesarExpresion(const QString &Expresion, const TArrayContadores &ArrayContadores);
    static bool EvaluarExpresion(const QString &Expresion, const TArrayContadores &ArrayContadores);
    double HorasPresencia(const QString &DesdeHora, const QString &HastaHora, int CodigoOperario, TDateTime Fecha);
    double HorasAusencia(const QString &DesdeHora, const QString &HastaHora, int CodigoOperario, TDateTime Fecha) const;

    // Components, in the order of the module's definition.
    TKRMTable *Parametros = nullptr;          // PARAPRES
    TSerial *Serial1 = nullptr;               // port of the time-clock terminals
    TKRMTable *Lectura = nullptr;             // LECTURA: readings as taken
    TKRMTable *Marcaje = nullptr;             // MARCAJE: punches
    TKRMTable *Temporal = nullptr;            // temporary: readings of one transfer run
    TKRMTable *Horario = nullptr;             // HORARIO: schedules
    TKRMTable *Parte = nullptr;               // PARTE: production work reports
    TKRMTable *GControl = nullptr;            // GCNTROL: control plans
    TKRMTable *Proceso = nullptr;             // PROCESO
    TKRMTable *Diario = nullptr;              // MARCAJE: a second cursor on the punches
    TKRMTable *TemporalIncidencias = nullptr; // temporary: hours per operator and incidence
    TKRMTable *Bono = nullptr;                // BONO: bonus records
    TKRMTable *Partef = nullptr;              // PARTEF: work reports of work orders
    TKRMTable *UInterna = nullptr;            // UDADINT: internal units of work orders
    TKRMQuery *Query = nullptr;
    TKRMQuery *DiarioIncidencias = nullptr;
    TKRMQuery *QryMarcaje = nullptr;

    bool ControlComunicacionesConfigurado = false;
    TDateTime FechaInicio = 0; // first day of the current transfer window
    TDateTime FechaFinal = 0;  // last day of the current transfer window
    bool CalculoInicializado = false;

private:
    // The schedule n, or, when it is "Automatico", the member of its group whose first band
    // overlaps the punch times p to u (fractions of a day) most; the group's first member when
    // both are 0. Horario is open.
    int HorarioSegunMarcajes(int numero, double p, double u);
    // Marks the punch transferred ("SI"); on failure the edit is cancelled and the user told.
    bool MarcarTraspasado(int Numero);
    // Opens the query on the statement; false when it gives no row.
    static bool PrimeraFila(TKRMQuery &q, const QString &sql);
    // A day's part hi..hf in days under the schedule (its clock time when the schedule does not
    // exist), fitted unless AjusteTiempoAHorario is "NO", less the schedule's stop.
    double TiempoDiaEnHorario(int NumeroHorario, double hi, double hf);
    // A span's working hours (two decimals), day by day: the whole days in between count their
    // shift's hours, the first and last their part fitted to the day's schedule.
    double TiempoDeTramo(TDateTime FechaInicio, TDateTime HoraInicio, TDateTime FechaFinal, TDateTime HoraFinal,
                         const std::function<double(TDateTime)> &HorasDia,
                         const std::function<int(TDateTime, TDateTime, TDateTime)> &HorarioDia);
    // The parameter row, read through the module's single instance when there is one.
    QString Parametro(const QString &Campo) const;
    double ParametroReal(const QString &Campo) const;
    bool EsDorlet() const;
    void EscribirTexto(const QString &Texto);
    // Temporal made and empty for a run: made once for the kernel's process, user and company
    // and emptied at every later run; made again when it cannot be emptied and opened.
    bool PrepararTemporalLecturas();
    QString TemporalLecturasDe; // the process, user and company Temporal was made for
};

extern TMDPresencia *MDPresencia;
