#pragma once
// The whole affiliation file of a run: the company header (ETI, EMP, RZS and, with
// peculiarities, PES), the movement records of every operator in the range for the chosen
// action, and the trailer ETF with the number of records.
#include "personnel/NOMIMAFIRegistros.h"

#include <functional>

class TDataSet;
class TKRMTable;

// The tables the run reads, open on the company database.
struct TTablasAFI
{
    TKRMTable *Personal = nullptr, *HContrato = nullptr, *HBonificacion = nullptr, *Nomina = nullptr;
};

enum class TTipoContratoAFI { Normal, Aprendizaje, Parcial };

// The inputs of the affiliation form.
struct TDatosAFI
{
    TDateTime DesdeFecha = 0, HastaFecha = 0, FechaPresentacion = 0, HoraPresentacion = 0;
    QString DesdeOperario = QStringLiteral("0"), HastaOperario = QStringLiteral("9999");
    QString NombreFichero; // the chosen file, with or without its folder
    QString IndicadorPrueba, Peculiaridades, NumeroConcepto = QStringLiteral("116");
    TTipoContratoAFI TipoContrato = TTipoContratoAFI::Normal;
    TEleccionAFI Eleccion;
};

// The 66 characters of the PES record: two digits per comma-separated code for 33 slots.
QString CodigosPeculiaridadAFI(const QString &Peculiaridades);

// Whether a payslip counts for the vacation end of a contract that ends: a settlement
// ("Finiquito") of that contract, or one settled in a later year.
bool NominaFilterRecord(TDataSet *DataSet, const TContratoAFI &Contrato);

// Builds the records; a database or conversion error, or an operator whose name has more
// than two surnames (ERegistroAFI), propagates and leaves no result. `MostrarEstado` is told
// of every operator.
TFicheroAFI GenerarFicheroAFI(TDatosAFI &Datos, const TTablasAFI &Tablas,
                              const std::function<void(const QString &)> &MostrarEstado = {});
