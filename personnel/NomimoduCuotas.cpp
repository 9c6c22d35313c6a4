// TMDNominas: services the rest of the payroll calls: the amount of a contribution rate, the
// temporary-incapacity and death-and-disability quotas of a base, the leave that the payslips
// of a period leave uncovered, the daily hours of a
// contract, an operator's voluntary provision, the operators a user may see and the values of
// an operator's instructions.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/NomimoduSQL.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

namespace {

// An item of the list of operators a user may not see: a code, or two codes joined by "-";
// false for an item that is neither (it names no operator).
bool LeerTramoOperarios(const QString &item, int &desde, int &hasta)
{
    bool ok = false;
    const int guion = item.indexOf(u'-', 1);
    if (guion < 0) {
        desde = hasta = item.toInt(&ok);
        return ok;
    }
    desde = item.left(guion).trimmed().toInt(&ok);
    if (!ok) return false;
    hasta = item.mid(guion + 1).trimmed().toInt(&ok);
    return ok;
}

} // namespace

double TMDNominas::ImporteCuota(double Cuota, double Base)
{
    return RedondeoNomina(Base * Cuota / 100);
}

void TMDNominas::CalculaCuotasITIMS(double Base, int Ejercicio, int CodigoEpigrafe, int CodigoEpigrafeSecundario,
                                    const QString &CodigoOcupacion, double &CuotaIT, double &CuotaIMS)
{
    CuotaIT = 0;
    CuotaIMS = 0;
    if (Ejercicio < 2007) {
        // Before 2007 the rates are those of the accident-insurance heading.
        if (Epigrafe->Active() && Epigrafe->FindKey({Variant(CodigoEpigrafe), Variant(CodigoEpigrafeSecundario)})) {
            CuotaIT = ImporteCuota(NumeroCampo(Epigrafe, QStringLiteral("ILT")), Base);
            CuotaIMS = ImporteCuota(NumeroCampo(Epigrafe, QStringLiteral("IMS")), Base);
        } else {
            MensajeSegunSilencio(QStringLiteral("¡No existe el  epigrafe  ") + QString::number(CodigoEpigrafe) + u'-'
                                 + QString::number(CodigoEpigrafeSecundario) + QStringLiteral(" para el Operario: ")
                                 + TextoCampo(Nomina, QStringLiteral("CodigoOperario")));
        }
        return;
    }
    // From 2007 on, those of the occupation, or the payroll parameters' without one.
    const QString sentencia = CodigoOcupacion.isEmpty()
        ? QStringLiteral("SELECT TipoIT, TipoIMS FROM PARANOMI WHERE IdRegistro = 1")
        : QStringLiteral("SELECT TipoIT, TipoIMS FROM OCUPACION WHERE Codigo = ") + Literal(CodigoOcupacion);
    auto tipos = Consulta(this, sentencia);
    if (!tipos || tipos->IsEmpty()) return;
    CuotaIT = ImporteCuota(NumeroCampo(tipos.get(), QStringLiteral("TipoIT")), Base);
    CuotaIMS = ImporteCuota(NumeroCampo(tipos.get(), QStringLiteral("TipoIMS")), Base);
}

double TMDNominas::AgregaPorcentajesBaja(int CodigoOperario, int DesdeAno, int DesdeMes, int HastaAno, int HastaMes,
                                         double ImporteProrrataDiaria)
{
    const auto fueraDeRango = [](int ano, int mes) { return ano < 1 || mes < 1 || mes > 12; };
    if (fueraDeRango(DesdeAno, DesdeMes) || fueraDeRango(HastaAno, HastaMes)) return 0;
    // The period is one span of months across the years, not the month range within each year.
    const QString mesCodificado = QStringLiteral("(Ano * 12 + Mes)");
    auto lineas = Consulta(this, QStringLiteral("SELECT TipoNomina, NumeroConcepto, Porcentaje, Cantidad FROM LNOMINA WHERE CodigoOperario = ")
                                     + QString::number(CodigoOperario) + QStringLiteral(" AND ") + mesCodificado + QStringLiteral(" >= ")
                                     + QString::number(DesdeAno * 12 + DesdeMes) + QStringLiteral(" AND ") + mesCodificado
                                     + QStringLiteral(" <= ") + QString::number(HastaAno * 12 + HastaMes) + QStringLiteral(" AND ")
                                     + ConstruirFiltroRango(QStringLiteral("TipoNomina"), QStringLiteral("1"), QStringLiteral("9"),
                                                            QStringLiteral("ftString")));
    double suma = 0;
    if (!lineas) return suma;
    for (lineas->First(); !lineas->Eof(); lineas->Next()) {
        if (TextoCampo(lineas.get(), QStringLiteral("TipoNomina")) == QLatin1String("Atrasos")) continue;
        const int concepto = EnteroCampo(lineas.get(), QStringLiteral("NumeroConcepto"));
        if (concepto != 101 && concepto != 102 && concepto != 104 && concepto != 105) continue;
        suma += RedondearDecimales(2, ImporteProrrataDiaria * (100 - NumeroCampo(lineas.get(), QStringLiteral("Porcentaje"))) / 100
                                          * NumeroCampo(lineas.get(), QStringLiteral("Cantidad")));
    }
    return suma;
}

void TMDNominas::HorasMes(int, TDateTime, double &HorasMes)
{
    // The caller has HContrato on the contract; the operator and the date are not read.
    const double horas = NumeroCampo(HContrato, QStringLiteral("HorasContrato"));
    HorasMes = horas > 0 ? horas : 8;
}

double TMDNominas::PSVOperario(int CodigoOperario)
{
    return Numero(QStringLiteral("SELECT TipoPSVOperario FROM PERSONAL   WHERE CodigoOperario = ") + QString::number(CodigoOperario));
}

bool TMDNominas::AccesoAutorizado(const QString &CodigoUsuario, int CodigoOperario, const QString &Opcion)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LeerConfiguracionUsuario"));
    const QString lista =
        ModuloDatos->LeerConfiguracionUsuario(ConvertirTextoEnEntero(CodigoUsuario), QStringLiteral("OperariosNoAccesibles"));
    if (lista.trimmed().isEmpty()) return true;
    for (const QString &elemento : lista.split(u',')) {
        int desde = 0;
        int hasta = 0;
        if (!LeerTramoOperarios(elemento.trimmed(), desde, hasta)) continue;
        if (desde <= CodigoOperario && CodigoOperario <= hasta) {
            if (Opcion == QLatin1String("Mostrar Mensaje")) MensajeSegunSilencio(QStringLiteral("Autorización denegada"));
            return false;
        }
    }
    return true;
}

QString TMDNominas::GetValorInstruccionOperario(int CodigoOperario, const QString &NombreCampo)
{
    // Read typed: the instructions are lines, which a result text could not tell from rows.
    auto operario = Consulta(this, QStringLiteral("SELECT Instrucciones FROM PERSONAL   WHERE CodigoOperario = ")
                                       + QString::number(CodigoOperario));
    if (!operario || operario->IsEmpty()) return QString();
    return ObtenerValorParametro(NombreCampo, TextoCampo(operario.get(), QStringLiteral("Instrucciones")));
}
