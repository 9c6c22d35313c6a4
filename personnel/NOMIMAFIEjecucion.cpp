// The affiliation file run: header, each operator's movements for the chosen action, trailer.
#include "personnel/NOMIMAFIEjecucion.h"

#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "personnel/Nomimodu.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/Exceptions.h"

#include <QFileInfo>

namespace {

// Passed to the record writers where a movement has no date of its own or an FCT date does not
// apply.
const QString kSinFechaEjecucionAFI = QStringLiteral("00000000");

QString TextoAFI(TDataSet *T, const char *Campo)
{
    return T->FieldByName(QString::fromLatin1(Campo))->AsString();
}

// Gives 0 for a null date. EnPeriodoAFI refuses that 0, and the choice of the contract in force
// reads it as "none yet".
TDateTime FechaCampoAFI(TDataSet *T, const char *Campo)
{
    const TField *f = T->FieldByName(QString::fromLatin1(Campo));
    return f->IsNull() ? 0 : f->AsDateTime();
}

// Reads from the current row of Parametros and throws ENoDisponible when the data module or its
// table does not exist, so no record is built from absent parameters.
QString ParametroAFI(const char *Campo)
{
    if (!MDNominas || !MDNominas->Parametros) throw ENoDisponible(QStringLiteral("TMDNominas.Parametros"));
    return TextoAFI(MDNominas->Parametros, Campo);
}

// Both limits are included. The test against 0 comes first so that a null date stays out even when
// the period's start is itself 0.
bool EnPeriodoAFI(TDateTime Fecha, const TDatosAFI &D)
{
    return Fecha != 0 && Fecha >= D.DesdeFecha && Fecha <= D.HastaFecha;
}

// Copies the current row of P without moving it. The operator code is kept as text here;
// OperarioAFI reads it again as an integer for the ranges of the other tables.
TOperarioAFI LeerOperarioAFI(TDataSet *P)
{
    TOperarioAFI o;
    o.CodigoOperario = TextoAFI(P, "CodigoOperario");
    o.NumeroAfiliacion = TextoAFI(P, "NumeroAfiliacion");
    o.TipoIdentificador = TextoAFI(P, "TipoIdentificador");
    o.CodigoPais = TextoAFI(P, "CodigoPais");
    o.Alfaclave = TextoAFI(P, "Alfaclave");
    o.Nombre = TextoAFI(P, "Nombre");
    o.Domicilio = TextoAFI(P, "Domicilio");
    o.CodigoPostal = TextoAFI(P, "CodigoPostal");
    o.Localidad = TextoAFI(P, "Localidad");
    o.Sexo = TextoAFI(P, "Sexo");
    o.CodigoOcupacion = TextoAFI(P, "CodigoOcupacion");
    o.Instrucciones = TextoAFI(P, "Instrucciones");
    o.FechaNacimiento = FechaCampoAFI(P, "FechaNacimiento");
    o.FechaHuelga = FechaCampoAFI(P, "FechaHuelga");
    o.GrupoCotizacion = P->FieldByName(QStringLiteral("GrupoCotizacion"))->AsInteger();
    return o;
}

// The current contract row; its youth-guarantee mark from the operator's bonuses.
TContratoAFI LeerContratoAFI(TDataSet *H, const QList<std::pair<QString, QString>> &Bonificaciones)
{
    TContratoAFI c;
    c.FechaInicioContrato = FechaCampoAFI(H, "FechaInicioContrato");
    c.FechaFinalContrato = FechaCampoAFI(H, "FechaFinalContrato");
    c.NumeroContrato = TextoAFI(H, "NumeroContrato");
    c.CodigoContrato = H->FieldByName(QStringLiteral("CodigoContrato"))->AsInteger();
    c.ClaveColectivo = TextoAFI(H, "ClaveColectivo");
    c.TarifaPlana = H->FieldByName(QStringLiteral("TarifaPlana"))->AsFloat();
    // The mark needs the same contract number and this exact text, so a bonus of another contract
    // of the same operator does not count.
    for (const auto &b : Bonificaciones)
        if (b.first == c.NumeroContrato && b.second == QStringLiteral("32-Garantía juvenil")) c.GarantiaJuvenil = true;
    return c;
}

// Needs the table's active index to begin with the operator code. The range stays set after the
// caller's loop, and the next operator's call replaces it.
void RestringirAFI(TKRMTable *T, int OperarioAFI)
{
    T->SetRange({TVarRec(OperarioAFI)}, {TVarRec(OperarioAFI)});
    T->First();
}

// The vacation end of a contract that ends: its end plus the days of its settlement payslips.
QString FinVacacionesAFI(TKRMTable *Nomina, int OperarioAFI, const TContratoAFI &Contrato)
{
    // The filter holds Contrato by reference, so it must be removed before this function ends;
    // both the normal and the failing path below do so.
    Nomina->SetOnFilterRecord([&Contrato](TDataSet *D, bool &Accept) { Accept = NominaFilterRecord(D, Contrato); });
    Nomina->SetFiltered(true);
    int dias = 0;
    try {
        for (RestringirAFI(Nomina, OperarioAFI); !Nomina->Eof(); Nomina->Next())
            dias += Nomina->FieldByName(QStringLiteral("DiasDeAlta"))->AsInteger();
    } catch (...) {
        // NominaFilterRecord throws on a settlement reference that is not numeric. Without this
        // cleanup the table would stay filtered by a handler whose contract no longer exists.
        Nomina->SetFiltered(false);
        Nomina->SetOnFilterRecord({});
        throw;
    }
    Nomina->SetFiltered(false);
    Nomina->SetOnFilterRecord({});
    // A contract that ends on 10 June with settlement payslips of 5 and 3 days gives 18 June. With
    // no days there are no vacations to declare and zeros are returned.
    return dias == 0 ? kSinFechaEjecucionAFI : afi::Fecha(Contrato.FechaFinalContrato + dias);
}

// The employer contributions reduced in the month of the period's start (concept of the form).
double ImporteReduccionAFI(int OperarioAFI, const TDatosAFI &D)
{
    // Only payslips whose BasePSV is below BaseTarifa count, and settlements are left out. Year
    // and month both come from DesdeFecha, so a period from 15 March to 20 April adds up March
    // alone. The literal is the last argument because a later arg() would search its percent signs
    // for place markers.
    const QString sql =
        QStringLiteral("SELECT SUM(L.Importe) FROM LNOMINA L JOIN NOMINA N ON N.CodigoOperario = L.CodigoOperario "
                       "AND N.Ano = L.Ano AND N.Mes = L.Mes AND N.TipoNomina = L.TipoNomina WHERE L.CodigoOperario = %1"
                       " AND L.NumeroConcepto = %2 AND N.BasePSV < N.BaseTarifa AND L.Ano = %3 AND L.Mes = %4"
                       " AND L.TipoNomina NOT LIKE %5")
            .arg(OperarioAFI)
            .arg(ConvertirTextoEnEntero(D.NumeroConcepto))
            .arg(ObtenerAnio(D.DesdeFecha))
            .arg(ObtenerMes(D.DesdeFecha))
            .arg(nominas::Literal(QStringLiteral("%Finiquito%")));
    const nominas::Respuesta r = nominas::Leer(sql);
    // A failed query must not pass for a sum of 0, since OperarioAFI writes nothing for an
    // operator whose amount is 0.
    if (r.fallo) throw EConvertError(QStringLiteral("No se pudo leer el importe de la reducción"));
    return ConvertirTextoEnReal(r.PrimeraFila().value(0), QString());
}

// Cuts at the first dot, not the last: "enero.v2.AFI" gives "enero".
QString NombreCortoAFI(const QString &Fichero)
{
    const QString n = QFileInfo(Fichero).fileName();
    const int punto = n.indexOf(u'.');
    return punto < 0 ? n : n.left(punto);
}

// Shared by the header and the trailer, so that both carry the same presentation date, hour and
// minute.
QString PresentacionAFI(const TDatosAFI &D)
{
    return afi::Fecha(D.FechaPresentacion) + FormatearHora(D.HoraPresentacion) + FormatearMinuto(D.HoraPresentacion);
}

// Adds the opening records in file order: ETI, EMP, RZS and, only when peculiarities were chosen,
// PES. Clave arrives already formatted because the trailer repeats it.
void CabeceraAFI(TFicheroAFI &F, const TDatosAFI &D, const QString &Clave)
{
    using namespace afi;
    F.Anadir(QStringLiteral("ETIAFI96WS550") + Clave + QStringLiteral("197") + QString(5, u' ') + PresentacionAFI(D) +
             L(NombreCortoAFI(D.NombreFichero), 8) + QStringLiteral("AFIN") + L(D.IndicadorPrueba, 1) +
             QStringLiteral("0000000000000000"));
    // The contract type decides the first account of the EMP record; the account near its end is
    // the general NumeroAfiliacion whatever the type.
    const QString cuenta = D.TipoContrato == TTipoContratoAFI::Aprendizaje ? ParametroAFI("NAfiliacionAprendizaje")
                           : D.TipoContrato == TTipoContratoAFI::Parcial   ? ParametroAFI("NAfiliacionParcial")
                                                                           : ParametroAFI("NumeroAfiliacion");
    F.Anadir(QStringLiteral("EMP") + L(ParametroAFI("RegimenSS"), 4) + L(cuenta, 11) + L(ParametroAFI("TipoIdEmpresario"), 1) +
             L(ParametroAFI("CodigoPaisEmpresario"), 3) + L(ParametroAFI("NumeroIdEmpresario"), 14) +
             L(ParametroAFI("CalificadorCodEmpresario"), 2) + L(ParametroAFI("RegimenSS"), 4) +
             L(ParametroAFI("NumeroAfiliacion"), 11) + QString(17, u' '));
    if (!ModuloDatos || !ModuloDatos->ParamGeneralesRazonSocial)
        throw ENoDisponible(QStringLiteral("TModuloDatos.ParamGenerales"));
    F.Anadir(QStringLiteral("RZS0") + Z(ConvertirTextoEnEntero(ParametroAFI("TipoAlfabeticoEmpresario")), 1) +
             L(ModuloDatos->ParamGeneralesRazonSocial->AsString(), 55) + QStringLiteral("00000000  "));
    if (!D.Peculiaridades.isEmpty())
        F.Anadir(QStringLiteral("PES") + CodigosPeculiaridadAFI(D.Peculiaridades) + QStringLiteral(" "));
}

// Writes the movements of the operator on the current Personal row. It first loads the bonuses and
// contracts into lists, then the action code picks the date that must fall in the period and the
// records to add. An operator with no matching date adds nothing.
void OperarioAFI(TFicheroAFI &F, TDatosAFI &D, const TTablasAFI &T)
{
    // A reference into D, not a copy: whatever a record function changes in it remains for the
    // operators that follow.
    TEleccionAFI &E = D.Eleccion;
    const QString &accion = E.CodigoAccion;
    const TOperarioAFI o = LeerOperarioAFI(T.Personal);
    const int codigo = T.Personal->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger();

    // The bonuses are read before the contracts because LeerContratoAFI needs them for its
    // youth-guarantee mark.
    QList<std::pair<QString, QString>> bonos;
    QList<std::pair<TDateTime, TDateTime>> periodosBono;
    for (RestringirAFI(T.HBonificacion, codigo); !T.HBonificacion->Eof(); T.HBonificacion->Next()) {
        bonos.append({TextoAFI(T.HBonificacion, "NumeroContrato"), TextoAFI(T.HBonificacion, "Tipo")});
        periodosBono.append({FechaCampoAFI(T.HBonificacion, "FechaInicio"), FechaCampoAFI(T.HBonificacion, "FechaFin")});
    }
    // Every contract row of the operator in key order, and the one in force at the period's end.
    QList<TContratoAFI> contratos;
    TContratoAFI vigente;
    for (RestringirAFI(T.HContrato, codigo); !T.HContrato->Eof(); T.HContrato->Next()) {
        contratos.append(LeerContratoAFI(T.HContrato, bonos));
        const TContratoAFI &c = contratos.last();
        // Keeps the latest start not after HastaFecha; on equal starts the later row wins. With
        // starts on 1 January, 1 May and 1 September and a period ending 30 June, the May contract
        // is kept. The contract's end date is not looked at.
        if (c.FechaInicioContrato <= D.HastaFecha &&
            (vigente.FechaInicioContrato == 0 || c.FechaInicioContrato >= vigente.FechaInicioContrato))
            vigente = c;
    }

    // ASA has two sources: situation 439 declares the reduced amount of the payslips, while any
    // other additional situation follows the bonus periods.
    const bool bonos406 = accion == QLatin1String("ASA") && E.CodigoSituacionAdicional != QLatin1String("439");
    // Action codes are compared at three characters, so the two-letter ones need their trailing
    // space. MA writes the movement group and its ODL record; MOC goes through the same contracts
    // but writes the ODL alone.
    if (accion == QLatin1String("MA ") || accion == QLatin1String("MOC")) {
        for (const TContratoAFI &c : contratos) {
            if (!EnPeriodoAFI(c.FechaInicioContrato, D)) continue;
            if (accion == QLatin1String("MA ")) GrupoMovimientoAFI(F, E, o, c, afi::Fecha(c.FechaInicioContrato));
            RegistroODL(F, E, o, 0);
        }
    } else if (accion == QLatin1String("MB ")) {
        for (const TContratoAFI &c : contratos) {
            // An open-ended contract has a null end date, which reads as 0 and is skipped here.
            if (!EnPeriodoAFI(c.FechaFinalContrato, D)) continue;
            GrupoMovimientoAFI(F, E, o, c, afi::Fecha(c.FechaFinalContrato));
            RegistroFCT(F, E, FinVacacionesAFI(T.Nomina, codigo, c), kSinFechaEjecucionAFI, kSinFechaEjecucionAFI);
        }
    } else if (accion == QLatin1String("MC ") || accion == QLatin1String("ME ")) {
        // Takes the last contract in key order, not the one in force as MIN does, and the
        // emptiness test must stay ahead of contratos.last().
        if (EnPeriodoAFI(o.FechaHuelga, D) && !contratos.isEmpty())
            GrupoMovimientoAFI(F, E, o, contratos.last(), afi::Fecha(o.FechaHuelga));
    } else if (accion == QLatin1String("MIN")) {
        if (EnPeriodoAFI(o.FechaHuelga, D)) GrupoMovimientoAFI(F, E, o, vigente, afi::Fecha(o.FechaHuelga));
    } else if (accion == QLatin1String("ASA") && !bonos406) {
        const double importe = ImporteReduccionAFI(codigo, D);
        if (importe != 0) {
            // The movement itself carries no date; the FCT record below gives the period.
            GrupoMovimientoAFI(F, E, o, vigente, kSinFechaEjecucionAFI);
            RegistroODL(F, E, o, importe);
            RegistroFCT(F, E, kSinFechaEjecucionAFI, afi::Fecha(D.DesdeFecha), afi::Fecha(D.HastaFecha));
        }
    } else if (bonos406 || accion == QLatin1String("MSA") || accion == QLatin1String("ESA")) {
        // ESA selects a bonus by its end, ASA and MSA by its start. For a June period, a bonus
        // from 15 March to 20 June is selected only by ESA, which hands on 1 June and 20 June.
        const bool porFin = accion == QLatin1String("ESA");
        for (const auto &p : periodosBono) {
            if (!EnPeriodoAFI(porFin ? p.second : p.first, D)) continue;
            GrupoMovimientoAFI(F, E, o, vigente, kSinFechaEjecucionAFI);
            // An elimination names the period by its end; the start handed on is the period's.
            RegistroFCT(F, E, kSinFechaEjecucionAFI, afi::Fecha(porFin ? D.DesdeFecha : p.first), afi::Fecha(p.second));
        }
    }
}

} // namespace

// The result has 33 codes however many were chosen, so the PES record keeps its length. "10,
// 12,,17" gives 10, 12, 00, 17 and then 29 times 00; an empty item keeps its place and items past
// the thirty-third are not read.
QString CodigosPeculiaridadAFI(const QString &Peculiaridades)
{
    const QStringList items = Peculiaridades.split(u',');
    QString codigos;
    for (int i = 0; i < 33; ++i) {
        const QString item = i < items.size() ? items.at(i).trimmed() : QString();
        codigos += item.isEmpty() ? QStringLiteral("00") : afi::Z(ConvertirTextoEnEntero(item), 2);
    }
    return codigos;
}

// Accepts a settlement payslip that has the contract's own start date or, failing that, one whose
// NominaFiniquitada refers to a later year, number 1 and an empty third part. FinVacacionesAFI
// uses it as the table filter.
bool NominaFilterRecord(TDataSet *DataSet, const TContratoAFI &Contrato)
{
    if (!TextoAFI(DataSet, "TipoNomina").startsWith(QLatin1String("Finiquito"))) return false;
    if (FechaCampoAFI(DataSet, "FechaInicioContrato") == Contrato.FechaInicioContrato) return true;
    const QStringList partes = TextoAFI(DataSet, "NominaFiniquitada").split(u';');
    // This is a text comparison. Against 2023, "2024;1;" goes on to be accepted, "2023;1;" is
    // refused, "2024;2;" falls at the last test and "2024;x" throws. An empty reference is refused
    // here, before its missing number could throw.
    if (!(partes.value(0) > FormatearAnio(Contrato.FechaFinalContrato))) return false;
    bool ok = false;
    const int segundo = partes.value(1).trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' no es un número entero").arg(partes.value(1)));
    return segundo == 1 && partes.value(2).isEmpty();
}

// Builds the whole file in memory and returns it: opening records, the movements of each operator
// in the range, then the trailer.
TFicheroAFI GenerarFicheroAFI(TDatosAFI &Datos, const TTablasAFI &Tablas,
                              const std::function<void(const QString &)> &MostrarEstado)
{
    TFicheroAFI F;
    const QString clave = afi::Z(ConvertirTextoEnEntero(ParametroAFI("ClaveAutorizacion")), 8);
    CabeceraAFI(F, Datos, clave);
    TKRMTable *P = Tablas.Personal;
    // The limits are converted to integers, so operators are bounded by number and not by text;
    // both ends are included.
    P->SetRange({TVarRec(ConvertirTextoEnEntero(Datos.DesdeOperario))},
                {TVarRec(ConvertirTextoEnEntero(Datos.HastaOperario))});
    // OperarioAFI works on the row this loop stands on, so it must not move Personal.
    for (P->First(); !P->Eof(); P->Next()) {
        OperarioAFI(F, Datos, Tablas);
        if (MostrarEstado) MostrarEstado(QStringLiteral("Calculando Operario ...") + TextoAFI(P, "CodigoOperario"));
    }
    P->CancelRange();
    // The trailer counts itself, so the counter goes up before it is written: a count of 12 is
    // written as 13.
    F.Contador += 1;
    F.Lineas.append(QStringLiteral("ETFAFI92WS550") + clave + QString(8, u' ') + PresentacionAFI(Datos) +
                    afi::L(NombreCortoAFI(Datos.NombreFichero), 8) + QStringLiteral("AFIN") +
                    afi::L(Datos.IndicadorPrueba, 1) + QStringLiteral("00001") + afi::Z(F.Contador, 8) +
                    QString(3, u' '));
    return F;
}
