// TfNOMILNOM: the header rows of ordinary, extra and settlement payslips, with the company's
// contributions computed per payslip, and what the files of the listing share.
#include "personnel/Nomilnom.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "personnel/NomilnomInterno.h"
#include "personnel/Nomimodu.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"

#include <QCoreApplication>
#include <QLineEdit>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
using listado_nominas::Numero;
using listado_nominas::Poner;
using listado_nominas::Sumar;
using nominas::Literal;

namespace listado_nominas {

double Numero(TDataSet *Tabla, const char *Columna)
{
    return nominas::NumeroCampo(Tabla, Columna);
}

void Poner(TDataSet *Tabla, const char *Columna, double Valor)
{
    EscribirColumna(Tabla, QString::fromLatin1(Columna), Variant(Valor));
}

// Reads the column and writes it back, so the table must already be in edit or append on the right
// row.
void Sumar(TDataSet *Tabla, const char *Columna, double Valor)
{
    Poner(Tabla, Columna, Numero(Tabla, Columna) + Valor);
}

// Gives year × 100 + month, the form the queries compare: 15/03/2024 becomes 202403. The text must
// be a valid date.
int MesDe(const QString &Fecha)
{
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(StrToDate(Fecha), ano, mes, dia);
    return ano * 100 + mes;
}

// Steps over the year end: 202312 gives 202401, while 202403 gives 202404.
int MesSiguiente(int Mes)
{
    return Mes % 100 >= 12 ? (Mes / 100 + 1) * 100 + 1 : Mes + 1;
}

// Selects by the four columns that name a payslip and returns its lines in their stored numbering,
// which the builders follow.
QString SentenciaLineas(TDataSet *Nomina)
{
    return QStringLiteral("SELECT * FROM LNOMINA WHERE CodigoOperario = ")
        + QString::number(nominas::EnteroCampo(Nomina, "CodigoOperario")) + QStringLiteral(" AND Ano = ")
        + QString::number(nominas::EnteroCampo(Nomina, "Ano")) + QStringLiteral(" AND Mes = ")
        + QString::number(nominas::EnteroCampo(Nomina, "Mes")) + QStringLiteral(" AND TipoNomina = ")
        + Literal(nominas::TextoCampo(Nomina, "TipoNomina"))
        + QStringLiteral(" ORDER BY CodigoOperario, Ano, Mes, TipoNomina, Linea");
}

// A zero amount drops a line only if it has a concept number; a zero line without one is kept, so
// that pure text can print. Eventual or Oculto at "SI" drops the line whatever its amount.
bool LineaImprimible(TDataSet *LNomina)
{
    if (Numero(LNomina, "Importe") == 0 && Numero(LNomina, "NumeroConcepto") != 0) return false;
    return nominas::TextoCampo(LNomina, "Eventual") != QLatin1String("SI")
        && nominas::TextoCampo(LNomina, "Oculto") != QLatin1String("SI");
}

// An empty ConceptoSalarial counts as block 1 here, though EsDevengo does not treat it as "SI".
// Such a line with a negative amount is therefore in block 1 but in the Deducciones column.
QString BloqueLinea(TDataSet *LNomina)
{
    const QString s = nominas::TextoCampo(LNomina, "ConceptoSalarial");
    return s == QLatin1String("SI") || s.isEmpty() ? QStringLiteral("1") : QStringLiteral("2");
}

// "SI" keeps a negative amount among the Devengos: -20 stays there as -20. Without "SI", zero and
// negative amounts go to Deducciones.
bool EsDevengo(TDataSet *LNomina)
{
    return Numero(LNomina, "Importe") > 0 || nominas::TextoCampo(LNomina, "ConceptoSalarial") == QLatin1String("SI");
}

// CabeceraNomina both searches with this text and splits it to fill a new row, pairing names and
// values by position. A change of order or columns here needs the same change in its list of
// values.
QString ClaveCabecera()
{
    return QStringLiteral("CampoClasificacion;CodigoOperario;Ano;Mes;TipoNomina");
}

// A negative deduction is a refund and moves to Devengos with its sign, so -5 is written there as
// -5.
void PonerDeduccion(TDataSet *LTemporal, double Importe)
{
    Poner(LTemporal, Importe > 0 ? "Deducciones" : "Devengos", Importe);
}

} // namespace listado_nominas

namespace {

// Compared whole with LBONIFIC.Tipo, both in memory and in SQL, so it must match the stored text
// character by character.
const QString kReduccionMayores65 = QStringLiteral("17-Reduccion CC excepto IT Mayores 65 años");

// The four conditions that name the payslip on Nomina in LBONIFIC.
QString CondicionBonificacion(TDataSet *Nomina)
{
    return QStringLiteral(" FROM LBONIFIC WHERE CodigoOperario = ") + QString::number(nominas::EnteroCampo(Nomina, "CodigoOperario"))
        + QStringLiteral(" AND Ano = ") + QString::number(nominas::EnteroCampo(Nomina, "Ano"))
        + QStringLiteral(" AND Mes = ") + QString::number(nominas::EnteroCampo(Nomina, "Mes"))
        + QStringLiteral(" AND TipoNomina = ") + Literal(nominas::TextoCampo(Nomina, "TipoNomina"));
}

// Reads the rates record of MDNominas, so BuscaBasesYTipos2 must have run for the payslip's month.
// Most callers use the value as a percentage; the apprenticeship columns are taken as amounts.
double Tasa(const char *Columna)
{
    return nominas::NumeroCampo(MDNominas->Base, Columna);
}

// Applied to each payslip's contribution before it is added, so an arrears header holds the sum of
// rounded amounts, which can differ from the rounded sum.
double RN(double x)
{
    return MDNominas->RedondeoNomina(x);
}

} // namespace

// Reads the selection in one pass over Nomina; each payslip that passes the filter gets its
// header, its accumulation and its lines before the next is read.
void TfNOMILNOM::GenerarDatosNominas(TfGENELIMP &Motor)
{
    // Ends in AND on purpose: both statements below append their own conditions straight after it.
    const QString w = ConstruirFiltroRango(QStringLiteral("CodigoOperario"), DesdeOperario->text(), HastaOperario->text(),
                                           QStringLiteral("ftInteger"))
        + QStringLiteral(" AND ")
        + ConstruirFiltroRango(QStringLiteral("GrupoCotizacion"), DesdeGrupoCotizacion->text(), HastaGrupoCotizacion->text(),
                               QStringLiteral("ftInteger"))
        + QStringLiteral(" AND ");
    const int desde = listado_nominas::MesDe(DesdeFecha->text());
    const int hasta = listado_nominas::MesDe(HastaFecha->text());
    QString sentencia;
    // With settlements selected only they are read, by the month they settle and not by their own
    // Ano and Mes; the other selected kinds do not enter the query.
    if (TipoSeleccionado(QStringLiteral("Finiquito"))) {
        // The month a settlement settles, "yyyy/mm", compared as year and month together so
        // that a range may cross the end of a year.
        const QString mes = QStringLiteral("(SUBSTRING(NominaFiniquitada, 1, 4) + SUBSTRING(NominaFiniquitada, 6, 2))");
        // Both sides are compared as text. "2024/03" becomes "202403", and with six digits
        // throughout, text order equals numeric order. Comparing the first nine characters also
        // admits kinds whose name continues after "Finiquito".
        sentencia = QStringLiteral("SELECT * FROM NOMINA WHERE ") + w + QStringLiteral("(SUBSTRING(TipoNomina, 1, 9) = ")
            + Literal(QStringLiteral("Finiquito")) + QStringLiteral(") AND (") + mes + QStringLiteral(" >= ")
            + Literal(QString::number(desde)) + QStringLiteral(") AND (") + mes + QStringLiteral(" <= ")
            + Literal(QString::number(hasta)) + QStringLiteral(")  ORDER BY CodigoOperario, Ano, Mes, TipoNomina");
    } else {
        QStringList tipos;
        for (int i = 0; i < TipoNomina->count(); ++i)
            if (TipoNomina->item(i)->isSelected()) tipos << Literal(TipoNomina->item(i)->text());
        // The payslip's month counts when its first day lies within the dates.
        int diaDesde = 0, m = 0, a = 0;
        DecodeDate(StrToDate(DesdeFecha->text()), a, m, diaDesde);
        // From 15/03/2024 the range starts at 202404, from 01/03/2024 at 202403. The last month
        // needs no such step: an end date of 10/05/2024 already covers the first of May. The
        // stored kind is compared by its first eight characters.
        sentencia = QStringLiteral("SELECT * FROM NOMINA WHERE ") + w + QStringLiteral("(Ano * 100 + Mes >= ")
            + QString::number(diaDesde == 1 ? desde : listado_nominas::MesSiguiente(desde)) + QStringLiteral(") AND (Ano * 100 + Mes <= ")
            + QString::number(hasta) + QStringLiteral(") AND (SUBSTRING(TipoNomina, 1, 8) IN (") + tipos.join(u',')
            + QStringLiteral(")) ORDER BY CodigoOperario, Ano, Mes, TipoNomina");
    }
    // Emptied before the query runs, so that a failed one leaves an empty listing and not the rows
    // of the previous run.
    Motor.Temporal->EmptyTable();
    Motor.LTemporal->EmptyTable();
    Nomina->Close();
    Nomina->SetSQLText(sentencia);
    if (!TModuloDatos::EjecutarQuery(Nomina, QString())) return;
    // Without this reset, a cancellation of an earlier run would stop this one at its first row.
    ListadoCancelado = false;
    for (Nomina->First(); !Nomina->Eof(); Nomina->Next()) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int operario = nominas::EnteroCampo(Nomina, "CodigoOperario");
        // Besides filtering, this places Personal on the operator, from which the header takes
        // name, section and bank account.
        if (!EsNominaImprimible(Nomina, operario)) continue;
        // CabeceraNomina takes the year, month and kind of its key from this shared state, so it
        // is set before the call.
        EstadoListadoNominas.AnoActual = nominas::EnteroCampo(Nomina, "Ano");
        EstadoListadoNominas.MesActual = nominas::EnteroCampo(Nomina, "Mes");
        EstadoListadoNominas.TipoNominaActual = nominas::TextoCampo(Nomina, "TipoNomina");
        // Must precede AcumularCabecera, whose rates depend on the payslip's month.
        MDNominas->BuscaBasesYTipos2(EstadoListadoNominas.AnoActual, EstadoListadoNominas.MesActual);
        const QString contrato = MDNominas->TipoContrato(nominas::EnteroCampo(Nomina, "CodigoContrato"));
        CabeceraNomina(Motor, CampoClasificacion(), contrato, false);
        AcumularCabecera(Motor, contrato, false);
        GenerarLineasNomina(Motor);
        MostrarEstado(QStringLiteral("Calculando Operario ...") + QString::number(operario));
    }
}

// An existing row is left untouched, so in arrears the category, dates and other descriptive
// columns remain those of the operator's first payslip; only the accumulation changes the row
// afterwards.
void TfNOMILNOM::CabeceraNomina(TfGENELIMP &Motor, const QString &Clasificacion, const QString &TipoContrato, bool Atrasos)
{
    TKRMTable *t = Motor.Temporal;
    // In arrears the kind comes from Nomina, because the line builders overwrite TipoNominaActual
    // with the kind of each line; taken from the state, the next month could miss its header and
    // open a second one.
    const QList<Variant> clave{Variant(Clasificacion), Variant(nominas::EnteroCampo(Nomina, "CodigoOperario")),
                               Variant(EstadoListadoNominas.AnoActual), Variant(EstadoListadoNominas.MesActual),
                               Variant(Atrasos ? nominas::TextoCampo(Nomina, "TipoNomina") : EstadoListadoNominas.TipoNominaActual)};
    if (t->Locate(listado_nominas::ClaveCabecera(), Variant::fromArray(clave))) return;
    const QStringList columnas = listado_nominas::ClaveCabecera().split(u';');
    t->Append();
    for (int i = 0; i < columnas.size(); ++i) EscribirColumna(t, columnas[i], clave[i]);
    TKRMTable *g = ModuloDatos ? ModuloDatos->ParamGenerales : nullptr;
    const auto general = [g](const char *c) { return nominas::TextoCampo(g, c); };
    EscribirTexto(t, QStringLiteral("RazonSocial"), general("RazonSocial"));
    EscribirTexto(t, QStringLiteral("CIF"), general("CIF"));
    EscribirTexto(t, QStringLiteral("NIF"), general("CIF").left(9));
    EscribirTexto(t, QStringLiteral("Domicilio"), general("Direccion"));
    EscribirTexto(t, QStringLiteral("CodigoPostal"), general("CodigoPostal"));
    EscribirTexto(t, QStringLiteral("Poblacion"), general("Poblacion"));
    EscribirTexto(t, QStringLiteral("Provincia"), general("Provincia"));
    TKRMTable *p = MDNominas->Parametros;
    // Apprenticeship and training contracts share one affiliation number of the company, the
    // reduced part-time contract has another, and all other kinds take the general one.
    const char *afiliacion = TipoContrato == QLatin1String("Aprendizaje") || TipoContrato == QLatin1String("Formacion")
                                 ? "NAfiliacionAprendizaje"
                                 : TipoContrato == QLatin1String("Parcial Reducido") ? "NAfiliacionParcial" : "NumeroAfiliacion";
    EscribirTexto(t, QStringLiteral("NumeroAfiliacionEmpresa"), nominas::TextoCampo(p, afiliacion));
    bool copias = false;
    const int n = NumeroCopias->text().trimmed().toInt(&copias);
    // Text that is not a whole number, or an empty edit, gives 1 copy; a typed 0 is kept as 0.
    Poner(t, "NumeroCopias", copias ? n : 1);
    // These come from the operator's record and not from the payslip, so reprinting an old payslip
    // shows the section the operator has now, while category and contribution group below are
    // those stored in the payslip.
    for (const char *c : {"Nombre", "NumeroAfiliacion", "DNI", "CodigoSeccion"})
        EscribirTexto(t, QString::fromLatin1(c), nominas::TextoCampo(Personal, c));
    for (const char *c : {"CodigoCategoria", "NumeroMatricula", "GrupoCotizacion", "CodigoEpigrafe", "CodigoEpigrafeSecundario"})
        EscribirColumna(t, QString::fromLatin1(c), Variant(nominas::EnteroCampo(Nomina, c)));
    for (const char *c : {"PuestoTrabajo", "PeriodoLiquidacion", "CodigoOcupacion"})
        EscribirTexto(t, QString::fromLatin1(c), nominas::TextoCampo(Nomina, c));
    EscribirTexto(t, QStringLiteral("NombreCategoria"),
                  nominas::Valor(QStringLiteral("SELECT Descripcion FROM CATEGORI WHERE Codigo = ")
                                 + QString::number(nominas::EnteroCampo(Nomina, "CodigoCategoria"))));
    EscribirTexto(t, QStringLiteral("NombreSeccion"),
                  nominas::Valor(QStringLiteral("SELECT Nombre FROM SECCION WHERE Codigo = ")
                                 + Literal(nominas::TextoCampo(Personal, "CodigoSeccion"))));
    const bool alta = nominas::TextoCampo(p, "FechaImpreso") == QLatin1String("Fecha de Alta");
    const TDateTime antiguedad = nominas::FechaCampo(Nomina, alta ? "FechaInicioContrato" : "FechaAntiguedad");
    // A zero date means there is none; the column is then left unset instead of printing the
    // calendar's day zero.
    if (antiguedad != 0) EscribirColumna(t, QStringLiteral("FechaAntiguedad"), Variant::fromDateTime(antiguedad));
    // Ordinary payslips get their days here, for instance 20 worked + 8 sick + 2 accident + 0
    // maternity = 30. In arrears AcumularCabecera adds the days of each month, so a value written
    // here would count the first month twice.
    if (!Atrasos) {
        int dias = 0;
        for (const char *c : {"DiasDeAlta", "DiasILTEnfermedad", "DiasILTAccidente", "DiasILTMaternidad"})
            dias += nominas::EnteroCampo(Nomina, c);
        Poner(t, "DiasDeAlta", dias);
        for (const char *c : {"IncContratoInferior7Dias", "ImporteIncInferior7Dias", "PorcentajeITIMS", "AportacionITIMS"})
            Poner(t, c, 0);
    }
    // AcumularCabecera adds onto most of these columns and leaves some alone in certain cases,
    // such as a full bonus or a zero base; those then print as 0. PorcentajeFogasaOperario is not
    // touched again and stays 0.
    for (const char *c : {"RemuneracionTotal", "ProrrataPE", "BaseTotalCotizacion", "BaseTarifa", "BaseHEE", "BaseATEP",
                          "BaseIRPF", "BaseEspecie", "BaseHENE", "TotalDevengado", "TotalDeducir", "Liquido", "BaseBajaCC",
                          "PorcentajeCCEmpresa", "PorcentajeDesempleoEmpresa", "PorcentajeFPEmpresa", "PorcentajeFogasaEmpresa",
                          "PorcentajeHEEEmpresa", "PorcentajeHENEEmpresa", "PorcentajePSVEmpresa", "AportacionCCEmpresa",
                          "AportacionDesempleoEmpresa", "AportacionFPEmpresa", "AportacionFogasaEmpresa", "AportacionHEEEmpresa",
                          "AportacionHENEEmpresa", "AportacionPSVEmpresa", "PorcentajeDesempleoOperario", "PorcentajeFPOperario",
                          "PorcentajeFogasaOperario", "CotizacionAdicionalSolidaridadEmp"})
        Poner(t, c, 0);
    const TDateTime fecha = StrToDateDef(FechaNomina->text(), 0);
    EscribirColumna(t, QStringLiteral("FechaNomina"), Variant::fromDateTime(fecha));
    EscribirTexto(t, QStringLiteral("FechaNominaEnLetras"), FormatearFechaLarga(fecha));
    const QString banco = nominas::TextoCampo(Personal, "CodigoBanco");
    const QString sucursal = nominas::TextoCampo(Personal, "CodigoSucursal");
    // Found by bank and branch together. Without a matching row, value() gives empty texts, so the
    // names stay blank while the codes and the account are still written.
    const QStringList entidad = nominas::Leer(QStringLiteral("SELECT NombreEntidad, NombreSucursal, Poblacion FROM ENTIDAD WHERE CodigoEntidad = ")
                                              + Literal(banco) + QStringLiteral(" AND CodigoSucursal = ") + Literal(sucursal))
                                    .PrimeraFila();
    EscribirTexto(t, QStringLiteral("NombreEntidad"), entidad.value(0));
    EscribirTexto(t, QStringLiteral("NombreSucursal"), entidad.value(1));
    EscribirTexto(t, QStringLiteral("PoblacionSucursal"), entidad.value(2));
    EscribirTexto(t, QStringLiteral("CodigoEntidad"), banco);
    EscribirTexto(t, QStringLiteral("CodigoSucursal"), sucursal);
    EscribirTexto(t, QStringLiteral("DigitosControl"), nominas::TextoCampo(Personal, "DigitosControl"));
    EscribirTexto(t, QStringLiteral("NumeroCuenta"), nominas::TextoCampo(Personal, "NumeroCuenta"));
    const QString reduccion = nominas::Valor(QStringLiteral("SELECT PorcentajeReduccionJornad FROM HCONTRAT WHERE CodigoOperario = ")
                                             + QString::number(nominas::EnteroCampo(Nomina, "CodigoOperario"))
                                             + QStringLiteral(" AND NumeroContrato = ")
                                             + QString::number(nominas::EnteroCampo(Nomina, "NumeroContrato")));
    double r = 0;
    // Without a contract row or with a text that is no number, the column stays unset, which
    // differs from a reduction of 0.
    if (TryStrToFloat(reduccion, r)) Poner(t, "PorcentajeReduccionJornada", r);
    t->Post();
}

// Temporal must stand on the payslip's header. Amounts are added and percentages overwritten, so
// over several arrears payslips the amounts are totals while the percentages are those of the last
// payslip that wrote them.
void TfNOMILNOM::AcumularCabecera(TfGENELIMP &Motor, const QString &K, bool Atrasos)
{
    TKRMTable *t = Motor.Temporal;
    TDataSet *n = Nomina;
    const auto nom = [n](const char *c) { return nominas::NumeroCampo(n, c); };
    const int ano = nominas::EnteroCampo(n, "Ano");
    // Starts at FROM, so each query puts its own column list before it and may add further
    // conditions after it.
    const QString bonificacion = CondicionBonificacion(n);
    // The 100 % bonus of this payslip alone; contracts before 18 June 2010 ignore it.
    double p100 = 0;
    QString interviene;
    QString b;
    // In arrears p100 stays 0 and b empty, so the full common contingencies rate applies to them.
    if (!Atrasos) {
        b = nominas::ValorUnico(QStringLiteral("SELECT Tipo") + bonificacion);
        if (nominas::FechaCampo(n, "FechaInicioContrato") >= EncodeDate(2010, 6, 18)) {
            const QStringList r = nominas::Leer(QStringLiteral("SELECT Porcentaje, IntervieneCC, IntervieneCP") + bonificacion
                                                + QStringLiteral(" AND Porcentaje = 100"))
                                      .PrimeraFila();
            if (!r.isEmpty()) {
                p100 = ConvertirTextoEnEntero(r.value(0));
                // The third column, IntervieneCP: it decides below whether the full bonus also
                // covers the IT and IMS contribution.
                interviene = r.value(2);
            }
        }
    }
    t->Edit();
    for (const char *c : {"RemuneracionTotal", "ProrrataPE", "BaseTotalCotizacion", "BaseBajaCC", "BaseTarifa"}) Sumar(t, c, nom(c));
    const double cc = Tasa("CCEmpresa");
    // Three cases: without a full bonus the whole rate applies, so a base of 2000 at 20 % adds
    // 400; a full bonus of the over-65 kind pays a reduced rate; any other full bonus writes
    // nothing, and rate and contribution keep their opening 0.
    if (p100 != 100) {
        Poner(t, "PorcentajeCCEmpresa", cc);
        Sumar(t, "AportacionCCEmpresa", RN(nom("BaseTarifa") * cc / 100));
    } else if (b == kReduccionMayores65) {
        const int actual = EstadoListadoNominas.AnoActual;
        // The part taken off grows by year and stays at 0.75 from 2026; before 2023 it is 0. With
        // rates of 24 and 22, a payslip of 2025 gives 24 - 22 - 0.67 = 1.33, so a base of 1000
        // adds 13.30. AnoActual can serve here because arrears, where it is 0, do not reach this
        // branch.
        const double y = actual >= 2026 ? 0.75 : actual == 2025 ? 0.67 : actual == 2024 ? 0.58 : actual == 2023 ? 0.5 : 0;
        const double rc = cc - Tasa("CCEmpresaExceptoIT") - y;
        Poner(t, "PorcentajeCCEmpresa", rc);
        Sumar(t, "AportacionCCEmpresa", RN(nom("BaseTarifa") * rc / 100));
    }
    // Ordinary payslips already have their days from CabeceraNomina and are not added to here.
    if (Atrasos) {
        int dias = 0;
        for (const char *c : {"DiasDeAlta", "DiasILTEnfermedad", "DiasILTAccidente", "DiasILTMaternidad"})
            dias += nominas::EnteroCampo(n, c);
        Sumar(t, "DiasDeAlta", dias);
    } else {
        Poner(t, "IncContratoInferior7Dias", nom("IncContratoInferior7Dias"));
        Sumar(t, "ImporteIncInferior7Dias", nom("ImporteIncInferior7Dias"));
    }
    Sumar(t, "BaseATEP", nom("BaseATEP"));
    // With a zero base neither the occupation is looked up nor the rate and contribution changed.
    if (nom("BaseATEP") != 0) {
        // An occupation without its row takes the parameters' rates, as an empty code does.
        const QString ocupacion = nominas::TextoCampo(n, "CodigoOcupacion");
        QStringList tipos;
        if (!ocupacion.isEmpty())
            tipos = nominas::Leer(QStringLiteral("SELECT TipoIT, TipoIMS FROM OCUPACION WHERE Codigo = ") + Literal(ocupacion))
                        .PrimeraFila();
        double tit = 0, tims = 0;
        if (tipos.size() >= 2) {
            // An occupation that exists but holds no readable rate counts as 0; it does not fall
            // back to the parameters.
            tit = StrToFloatDef(tipos[0], 0);
            tims = StrToFloatDef(tipos[1], 0);
        } else {
            tit = nominas::NumeroCampo(MDNominas->Parametros, "TipoIT");
            tims = nominas::NumeroCampo(MDNominas->Parametros, "TipoIMS");
        }
        // The rate is shown even when the bonus removes the contribution. IT and IMS are shown as
        // one percentage, 1.5 and 1 as 2.5, but each contribution is computed on its own before
        // adding.
        Poner(t, "PorcentajeITIMS", tit + tims);
        if (!(p100 == 100 && interviene == QLatin1String("SI")))
            Sumar(t, "AportacionITIMS", MDNominas->ImporteCuota(tit, nom("BaseATEP")) + MDNominas->ImporteCuota(tims, nom("BaseATEP")));
    }
    // A contract kind that none of the branches names keeps 0 for both unemployment rates.
    double desEmp = 0, desOpe = 0;
    if (K == QLatin1String("Indefinido")) desEmp = Tasa("DesempleoEmpresa"), desOpe = Tasa("DesempleoOperario");
    else if (K == QLatin1String("Duracion Determinada a Tiempo Completo"))
        desEmp = Tasa("DesempleoEmpresa2"), desOpe = Tasa("DesempleoOperario2");
    else if (K == QLatin1String("Duracion Determinada a Tiempo Parcial"))
        desEmp = Tasa("DesempleoEmpresa3"), desOpe = Tasa("DesempleoOperario3");
    else if (K == QLatin1String("ETTs")) desEmp = Tasa("DesempleoEmpresa4"), desOpe = Tasa("DesempleoOperario4");
    double fpEmp = Tasa("FPEmpresa"), fpOpe = Tasa("FPOperario"), fogasa = Tasa("FogasaEmpresa");
    // This kind pays no unemployment or training, only Fogasa at its own rate.
    if (K == QLatin1String("Parcial Reducido")) {
        desEmp = desOpe = fpEmp = fpOpe = 0;
        fogasa = Tasa("FogasaParcialesEmpresa");
    }
    // From here to the end of the checks, rates are only cleared. These lines must follow the
    // assignments above, which would otherwise put the rates back. This one leaves unemployment as
    // it is.
    if (nominas::TextoCampo(MDNominas->Parametros, "RegimenSS") == QLatin1String("0163")) fpEmp = fpOpe = fogasa = 0;
    const bool aprendiz = K == QLatin1String("Formacion") || K == QLatin1String("Aprendizaje");
    if (nom("PorcentajeATEP") == 0) desEmp = desOpe = fpEmp = fpOpe = fogasa = 0;
    if (!Atrasos) {
        if (aprendiz) desEmp = desOpe = fpEmp = fpOpe = fogasa = 0;
        // Asks for this bonus by its kind and without looking at the contract's start date, so it
        // also clears the rates of contracts for which p100 stayed 0.
        if (nominas::Numero(QStringLiteral("SELECT Porcentaje") + bonificacion + QStringLiteral(" AND Tipo = ")
                            + Literal(kReduccionMayores65))
            == 100)
            desEmp = desOpe = fpEmp = fpOpe = fogasa = 0;
    }
    // Written after all the checks, so the percentages printed are those the contributions below
    // use: a base of 1500 at 5.5 % adds 82.50.
    Poner(t, "PorcentajeDesempleoEmpresa", desEmp);
    Poner(t, "PorcentajeDesempleoOperario", desOpe);
    Poner(t, "PorcentajeFPEmpresa", fpEmp);
    Poner(t, "PorcentajeFPOperario", fpOpe);
    Poner(t, "PorcentajeFogasaEmpresa", fogasa);
    Sumar(t, "AportacionDesempleoEmpresa", RN(nom("BaseATEP") * desEmp / 100));
    Sumar(t, "AportacionFPEmpresa", RN(nom("BaseATEP") * fpEmp / 100));
    Sumar(t, "AportacionFogasaEmpresa", RN(nom("BaseATEP") * fogasa / 100));
    // The worker's shares use BaseATEPOperario, not the company's base. They are left out when the
    // company alone contributes, though the percentages above still show; arrears do not look at
    // that mark. GenerarDatosAtrasos reads both totals back for its closing lines.
    if (Atrasos || nominas::TextoCampo(n, "CotExclusivamenteEmpresa") != QLatin1String("SI")) {
        Sumar(t, "AportacionDesempleoOperario", RN(nom("BaseATEPOperario") * desOpe / 100));
        Sumar(t, "AportacionFPOperario", RN(nom("BaseATEPOperario") * fpOpe / 100));
    }
    const QString tipo = nominas::TextoCampo(n, "TipoNomina");
    // A training contract qualifies except in an Extra payslip, an apprenticeship contract in any
    // ordinary run; a bonus of 100 excludes both. The fixed monthly amounts replace what was added
    // above, so this block has to come after it.
    if (!Atrasos && ((tipo != QLatin1String("Extra") && K == QLatin1String("Formacion")) || K == QLatin1String("Aprendizaje"))
        && nominas::Numero(QStringLiteral("SELECT Porcentaje") + bonificacion + QStringLiteral(" AND Porcentaje = 100")) != 100) {
        // The percentages go to 0 because these contributions are amounts taken as they stand, not
        // a share of a base.
        Poner(t, "PorcentajeCCEmpresa", 0);
        Poner(t, "PorcentajeITIMS", 0);
        Poner(t, "AportacionCCEmpresa", Tasa("CCEmpresaAprendizaje"));
        Poner(t, "AportacionITIMS", Tasa("ILTEmpresaAprendizaje") + Tasa("IMSEmpresaAprendizaje"));
        Poner(t, "AportacionFogasaEmpresa", Tasa("FogasaEmpresaAprendizaje"));
        Poner(t, "AportacionFPEmpresa", Tasa("FPEmpresaAprendizaje"));
        Poner(t, "AportacionFPOperario", Tasa("FPOperarioAprendizaje"));
        const QString clave = nominas::TextoCampo(n, "ClaveColectivo");
        // Only these three keys bring unemployment amounts; for other apprentices the
        // contributions stay at the 0 left by the cleared rates.
        if (clave == QLatin1String("4204") || clave == QLatin1String("4208") || clave == QLatin1String("9928")) {
            Poner(t, "AportacionDesempleoEmpresa", Tasa("DesempEmpresaAprendizaje"));
            Poner(t, "AportacionDesempleoOperario", Tasa("DesempOperarioAprendizaje"));
        }
    }
    // Each row names a base, which has the same column name in NOMINA and in the header, its rate,
    // and the two header columns it fills.
    const struct
    {
        const char *base, *tasa, *porcentaje, *aportacion;
    } extras[] = {{"BaseHEE", "HEEEmpresa", "PorcentajeHEEEmpresa", "AportacionHEEEmpresa"},
                  {"BaseHENE", "HENEEmpresa", "PorcentajeHENEEmpresa", "AportacionHENEEmpresa"},
                  {"BasePSV", "PSVEmpresa", "PorcentajePSVEmpresa", "AportacionPSVEmpresa"}};
    for (const auto &e : extras) {
        // A zero base leaves the percentage alone, so a rate prints only if some payslip had that
        // base, and a later month without it does not erase it. A base of 200 at 12 % adds 24.
        if (nom(e.base) == 0) continue;
        Sumar(t, e.base, nom(e.base));
        Poner(t, e.porcentaje, Tasa(e.tasa));
        Sumar(t, e.aportacion, RN(nom(e.base) * Tasa(e.tasa) / 100));
    }
    for (const char *c : {"BaseIRPF", "BaseEspecie", "TotalDevengado", "TotalDeducir", "Liquido"}) Sumar(t, c, nom(c));
    // Uses the payslip's own year and month, since those of the shared state are 0 in arrears.
    Sumar(t, "CotizacionAdicionalSolidaridadEmp",
          MDNominas->CotizacionAdicionalSolidaridadEmpresa(nominas::EnteroCampo(n, "CodigoOperario"), ano,
                                                           nominas::EnteroCampo(n, "Mes"), tipo));
    // The row stays current after posting, which lets GenerarDatosAtrasos read the accumulated
    // columns from it.
    t->Post();
}
