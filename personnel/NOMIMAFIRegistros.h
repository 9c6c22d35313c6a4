#pragma once
// The worker records of the Social Security affiliation file ("AFI" file of the Sistema RED):
// the movement group (TRA, AYN, DOM, LDD, FAB and, when it applies, DAM), the occupation record
// ODL and the period records FCT. Every record is one line of exactly 70 characters: each field
// is cut or padded to its width, and a number with more digits than its width is refused
// (EConvertError), so that a long source can never shift the fields after it.
#include "genew/rutinas/GenerutiFechas.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The operator's row of PERSONAL.
struct TOperarioAFI
{
    QString CodigoOperario, NumeroAfiliacion, TipoIdentificador, CodigoPais, Alfaclave, Nombre, Domicilio,
        CodigoPostal, Localidad, Sexo, CodigoOcupacion, Instrucciones;
    TDateTime FechaNacimiento = 0, FechaHuelga = 0;
    int GrupoCotizacion = 0;
};

// The contract row the movement is written for (HCONTRAT), and whether it carries the
// youth-guarantee bonus (HBONIFIC).
struct TContratoAFI
{
    TDateTime FechaInicioContrato = 0, FechaFinalContrato = 0;
    QString NumeroContrato, ClaveColectivo;
    int CodigoContrato = 0;
    double TarifaPlana = 0;
    bool GarantiaJuvenil = false;
};

// The choices of the affiliation form. The situation and inactivity codes may be rewritten by
// the FAB record and keep the new values for the rest of the run.
struct TEleccionAFI
{
    QString CodigoAccion, CodigoSituacion = QStringLiteral("  "), CodigoInactividad, CodigoInactividad2,
                                           CodigoSituacionAdicional = QStringLiteral("   ");
    QString TextoAccion, IndicadorImpresion, PorcentajeActividad, EntidadGestora = QStringLiteral("00178");
    QString ConvenioColectivo; // PARANOMI.CodigoConvenioColectivo
    bool Huelga = false, ERE = false, Parcial = false, ReduccionCuotas = false;
};

// A record the run cannot write for an operator; its text names the operator and the value,
// and the run stops before any file is written.
class ERegistroAFI : public std::runtime_error
{
public:
    explicit ERegistroAFI(const QString &Mensaje) : std::runtime_error(Mensaje.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The file's lines and the run's record counter.
struct TFicheroAFI
{
    QStringList Lineas;
    int Contador = 0;
    // Appends a finished record; one that is not 70 characters long is refused.
    void Anadir(const QString &Registro);
};

namespace afi {

// Left-aligned: cut to the width, blanks on the right.
QString L(const QString &Texto, int Ancho);
// Right-aligned: the first characters up to the width, blanks on the left.
QString R(const QString &Texto, int Ancho);
// An integer with leading zeros; more digits than the width (the sign counting) is refused.
QString Z(qint64 Valor, int Ancho);
// Eight digits yyyymmdd; "00000000" for a missing date.
QString Fecha(TDateTime Valor);

// The name split at its first comma: the surnames before it, the first name (trimmed) after
// it. The surnames are the words between blanks, each particle ("de", "del", "la", "las",
// "los", "y", "da", "das", "do", "dos", "san", "santa", "van", "von", in any case) joined to the
// word after it ("de la Fuente" is one surname); a hyphen joins the words of one surname
// ("Pérez-Martín"). No value when more than two surnames remain.
struct TNombreAFI
{
    QString Apellido1, Apellido2, Nombre;
};
std::optional<TNombreAFI> DividirNombre(const QString &Nombre);

} // namespace afi

// TRA, AYN, DOM, LDD, FAB, then DAM unless the contribution-reduction communication is chosen
// or the action is "MIN" without a second inactivity type. A name of more than two surnames
// raises ERegistroAFI.
void GrupoMovimientoAFI(TFicheroAFI &Fichero, TEleccionAFI &Eleccion, const TOperarioAFI &Operario,
                        const TContratoAFI &Contrato, const QString &FechaMovimiento);
// One ODL record; the amount (0 for a plain occupation record) in cents at 34-39.
void RegistroODL(TFicheroAFI &Fichero, const TEleccionAFI &Eleccion, const TOperarioAFI &Operario, double Importe);
// The vacation record when the vacation end is given, then the additional-situation record
// for the additional situations "406" and "439".
void RegistroFCT(TFicheroAFI &Fichero, const TEleccionAFI &Eleccion, const QString &FechaFinVacaciones,
                 const QString &FechaInicio, const QString &FechaFin);
