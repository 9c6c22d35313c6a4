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
#include "genew/datos/ModuloDatosBase.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>

class TKRMQuery;
class TKRMTable;
class TSerial;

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
    // The parameter row, read through the module's single instance when there is one.
    QString Parametro(const QString &Campo) const;
    double ParametroReal(const QString &Campo) const;
    bool EsDorlet() const;
    void EscribirTexto(const QString &Texto);
};

extern TMDPresencia *MDPresencia;
