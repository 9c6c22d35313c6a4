// TMDNominas: the texts of the identification and country codes of the Social Security forms,
// the accounted and transferred marks of a payslip, whether an operator is still employed and
// whether a user sees only some operators.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/DbError.h"

#include <utility>

using namespace nominas;

namespace {

// The comparison is exact and case-sensitive, and the first matching row wins. A code that is in
// no row, the empty one included, gives a null QString and no error, so a caller that must tell an
// unknown code has to test for the empty text. The texts are read as UTF-8, which keeps their
// accents.
QString TextoDeTabla(const QString &Codigo, std::initializer_list<std::pair<const char *, const char *>> Tabla)
{
    for (const auto &[codigo, texto] : Tabla)
        if (Codigo == QLatin1String(codigo)) return QString::fromUtf8(texto);
    return QString();
}

} // namespace

// Codes 1, 2 and 6 carry the same texts as in fnTextoClaveIPF, so a change of wording belongs in
// both tables; 9 is known only here, L and M only there.
QString TMDNominas::fnTextoClaveIE(const QString &ClaveIE)
{
    return TextoDeTabla(ClaveIE, {{"1", "D.N.I. (N.I.F.)"},
                                  {"2", "Pasaporte"},
                                  {"6", "Número de Identificación de Extranjero"},
                                  {"9", "Código de Identificación Fiscal"}});
}

QString TMDNominas::fnTextoClaveIPF(const QString &ClaveIPF)
{
    return TextoDeTabla(ClaveIPF, {{"1", "D.N.I. (N.I.F.)"},
                                   {"2", "Pasaporte"},
                                   {"6", "Número de Identificación de Extranjero"},
                                   {"L", "Españoles sin DNI no residentes en España"},
                                   {"M", "Extranjeros sin NIE en España"}});
}

// The codes are compared as text, so the leading zeros count: "012" gives Argelia, "12" gives
// nothing. Both "000" and "724" give España.
QString TMDNominas::fnTextoCodigoPais(const QString &CodigoPais)
{
    return TextoDeTabla(CodigoPais, {{"000", "España"},       {"012", "Argelia"},      {"056", "Bélgica"},
                                     {"208", "Dinamarca"},    {"250", "Francia"},      {"276", "R.F.Alemania"},
                                     {"300", "Grecia"},       {"372", "Irlanda"},      {"380", "Italia"},
                                     {"442", "Luxemburgo"},   {"492", "Mónaco"},       {"504", "Marruecos"},
                                     {"528", "Países Bajos"}, {"620", "Portugal"},     {"724", "España"},
                                     {"826", "Reino Unido"}});
}

namespace {

// Sets the mark column (named as its warning names it) of the payslips of the key to "SI"; a payslip that is not there or a
// statement that fails warns and aborts, nothing changed.
void MarcarNomina(TMDNominas &m, const QString &Columna, int CodigoOperario, int Ejercicio, int Mes,
                  const QString &TipoNomina)
{
    // NominaAux is not opened again here, so a caller that goes on using it has to open it.
    if (m.NominaAux->Active()) m.NominaAux->Close();
    const QString condicion = QStringLiteral(" CodigoOperario = ") + QString::number(CodigoOperario) + QStringLiteral(" AND Ano = ")
        + QString::number(Ejercicio) + QStringLiteral(" AND Mes = ") + QString::number(Mes) + QStringLiteral(" AND TipoNomina = ")
        + Literal(TipoNomina);
    // An UPDATE that matches no row is not an error in SQL, so the SELECT is what detects a
    // missing payslip. Both statements share one condition and therefore look at the same key.
    const bool marcada = HayFila(QStringLiteral("SELECT CodigoOperario FROM NOMINA WHERE") + condicion)
        && !Leer(QStringLiteral("UPDATE NOMINA SET ") + Columna + QStringLiteral(" = 'SI' WHERE") + condicion).fallo;
    // The UPDATE goes past the Nomina table, whose loaded rows would not show the new mark. It is
    // reopened or refreshed before the outcome is tested, so a failure leaves it open as well.
    if (!m.Nomina->Active()) m.Nomina->Open();
    else m.Nomina->Refresh();
    if (marcada) return;
    MensajeSegunSilencio(QStringLiteral("¡No ha sido posible poner la marca de ") + Columna + QStringLiteral("!"));
    throw EAbort();
}

} // namespace

void TMDNominas::MarcarNominaContabilizada(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina)
{
    MarcarNomina(*this, QStringLiteral("Contabilizada"), CodigoOperario, Ejercicio, Mes, TipoNomina);
}

void TMDNominas::MarcarNominaTransferida(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina)
{
    MarcarNomina(*this, QStringLiteral("Transferida"), CodigoOperario, Ejercicio, Mes, TipoNomina);
}

// Differs from EsPersonalActivo in three ways: the last contract is the one with the highest
// NumeroContrato, an operator without contracts counts as employed, and the end day itself no
// longer counts. With a contract ending on 30 June, on that day this method answers false and
// EsPersonalActivo true.
bool TMDNominas::OperarioActivo(int CodigoOperario)
{
    const QString operario = QString::number(CodigoOperario);
    if (!HayFila(QStringLiteral("SELECT CodigoOperario FROM PERSONAL WHERE CodigoOperario = ") + operario)) return false;
    // The last contract in the order of the contract history's key.
    auto contrato = Consulta(this, QStringLiteral("SELECT FechaFinalContrato FROM HCONTRAT WHERE CodigoOperario = ") + operario
                                       + QStringLiteral(" ORDER BY NumeroContrato DESC"));
    if (!contrato || contrato->IsEmpty()) return true;
    // DateOf drops the time of day, so whole days are compared; an end of 0 stands for a contract
    // without an end date.
    const TDateTime fin = DateOf(FechaCampo(contrato.get(), QStringLiteral("FechaFinalContrato")));
    return !(fin != 0 && Date() >= fin);
}

bool TMDNominas::EsPersonalActivo(int CodigoOperario)
{
    // The latest start decides; a contract ending today still counts.
    auto contrato = Consulta(this, QStringLiteral("SELECT FechaInicioContrato, FechaFinalContrato FROM HCONTRAT WHERE CodigoOperario = ")
                                       + QString::number(CodigoOperario) + QStringLiteral(" ORDER BY FechaInicioContrato ASC"));
    // No contract, or a query that gives no result, means not active here, whereas OperarioActivo
    // answers true.
    if (!contrato || contrato->IsEmpty()) return false;
    contrato->Last();
    if (FechaCampo(contrato.get(), QStringLiteral("FechaInicioContrato")) == 0) return false;
    const TDateTime fin = DateOf(FechaCampo(contrato.get(), QStringLiteral("FechaFinalContrato")));
    return !(fin != 0 && Date() > fin);
}

bool TMDNominas::UsuarioConRestricciones(const QString &CodigoUsuario)
{
    // Without the data module the setting cannot be read; the exception keeps that case from
    // passing as a user without restrictions.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LeerConfiguracionUsuario"));
    // Any text other than blanks counts as a restriction; the list itself is not interpreted here.
    return !ModuloDatos->LeerConfiguracionUsuario(ConvertirTextoEnEntero(CodigoUsuario), QStringLiteral("OperariosNoAccesibles"))
                .trimmed()
                .isEmpty();
}
