// TfNOMILNOM: arrears payslips, one per operator summing its arrears payslips of the period:
// the summed header, the months' lines in detail or grouped by description, and the summed
// worker deductions once at the end.
#include "personnel/Nomilnom.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "personnel/NomilnomInterno.h"
#include "personnel/Nomimodu.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/FormatFloat.h"

#include <QCoreApplication>
#include <QLineEdit>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
using listado_nominas::Numero;
using listado_nominas::Poner;

namespace {

// The arrears payslips of the operators A to B in the period, by operator, year and month;
// the months compared as year × 100 + month, so that the period may cross a year end.
QString SentenciaAtrasos(const QString &A, const QString &B, int Desde, int Hasta, const QString &DesdeGrupo,
                         const QString &HastaGrupo)
{
    // Serves twice: with the listing's operator bounds to find the operators, and with one
    // operator as both bounds to read that operator's payslips. The order by operator keeps equal
    // codes together, which the outer loop needs to skip repeats. Bounds 202311 and 202402 admit
    // 202312 and 202401 but not 202403.
    return QStringLiteral("SELECT * FROM NOMINA WHERE ")
        + ConstruirFiltroRango(QStringLiteral("CodigoOperario"), A, B, QStringLiteral("ftInteger")) + QStringLiteral(" AND ")
        + ConstruirFiltroRango(QStringLiteral("GrupoCotizacion"), DesdeGrupo, HastaGrupo, QStringLiteral("ftInteger"))
        + QStringLiteral(" AND (Ano * 100 + Mes >= ") + QString::number(Desde) + QStringLiteral(") AND (Ano * 100 + Mes <= ")
        + QString::number(Hasta) + QStringLiteral(") AND (TipoNomina = ") + nominas::Literal(QStringLiteral("Atrasos"))
        + QStringLiteral(") ORDER BY CodigoOperario, Ano, Mes, TipoNomina");
}

} // namespace

// Nomina2 only finds the operators; Nomina then walks all the payslips of one of them, because the
// header methods and the line builders read the current row of Nomina.
void TfNOMILNOM::GenerarDatosAtrasos(TfGENELIMP &Motor)
{
    // The day is dropped on both sides, so 15/03/2024 as the first date still takes the whole of
    // March (202403).
    const int desde = listado_nominas::MesDe(DesdeFecha->text());
    const int hasta = listado_nominas::MesDe(HastaFecha->text());
    Motor.Temporal->EmptyTable();
    Motor.LTemporal->EmptyTable();
    Nomina2->Close();
    Nomina2->SetSQLText(SentenciaAtrasos(DesdeOperario->text(), HastaOperario->text(), desde, hasta, DesdeGrupoCotizacion->text(),
                                         HastaGrupoCotizacion->text()));
    if (!TModuloDatos::EjecutarQuery(Nomina2, QString())) return;
    TEstadoListadoNominas &e = EstadoListadoNominas;
    TKRMTable *l = Motor.LTemporal;
    int ultimo = -1;
    ListadoCancelado = false;
    for (Nomina2->First(); !Nomina2->Eof(); Nomina2->Next()) {
        QCoreApplication::processEvents();
        // Read right after processEvents, where a click can be handled. Operators finished before
        // the break stay in the tables.
        if (ListadoCancelado) break;
        const int operario = nominas::EnteroCampo(Nomina2, "CodigoOperario");
        // ultimo is set only after the filter passes, so an operator whose first row is rejected
        // gets another try with the next one. One accepted row admits all the operator's payslips
        // below, which are not filtered again; Personal stays on this operator meanwhile.
        if (operario == ultimo || !EsNominaImprimible(Nomina2, operario)) continue;
        ultimo = operario;
        // Clears the sums of the previous operator. Year and month become 0 as well, and with that
        // shared key all the months of an operator fall on one header row.
        e = TEstadoListadoNominas{};
        if (nominas::TextoCampo(Nomina2, "TipoNomina") != QLatin1String("Atrasos")) {
            e.AnoActual = nominas::EnteroCampo(Nomina2, "Ano");
            e.MesActual = nominas::EnteroCampo(Nomina2, "Mes");
        }
        e.LineaActual = 1;
        Nomina->Close();
        Nomina->SetSQLText(SentenciaAtrasos(QString::number(operario), QString::number(operario), desde, hasta,
                                            DesdeGrupoCotizacion->text(), HastaGrupoCotizacion->text()));
        // ultimo is already set, so after a failed query the operator's remaining rows in Nomina2
        // are passed over too.
        if (!TModuloDatos::EjecutarQuery(Nomina, QString())) continue;
        QString contrato;
        QString clasificacion;
        bool hayCabecera = false;
        for (Nomina->First(); !Nomina->Eof(); Nomina->Next()) {
            // Repeated for each payslip with its own year and month, before AcumularCabecera reads
            // the rates through Tasa.
            MDNominas->BuscaBasesYTipos2(nominas::EnteroCampo(Nomina, "Ano"), nominas::EnteroCampo(Nomina, "Mes"));
            clasificacion = CampoClasificacion();
            // The first month's contract kind serves the operator's later months.
            if (!hayCabecera) contrato = MDNominas->TipoContrato(nominas::EnteroCampo(Nomina, "CodigoContrato"));
            // The first payslip appends the header and later ones find it again; the accumulation
            // then edits the row left current. Months with 100 and 50 in TotalDevengado end as one
            // row with 150.
            CabeceraNomina(Motor, clasificacion, contrato, true);
            AcumularCabecera(Motor, contrato, true);
            hayCabecera = true;
            // The worker's deductions are only summed here; they become lines once, after the last
            // month.
            e.SumaDeduccionCC += Numero(Nomina, "DeduccionCC");
            e.SumaDeduccionHEE += Numero(Nomina, "DeduccionHEE");
            e.SumaDeduccionHENE += Numero(Nomina, "DeduccionHENE");
            e.SumaDeduccionIRPF += Numero(Nomina, "DeduccionIRPF");
            e.SumaDeduccionEspecie += Numero(Nomina, "DeduccionEspecie");
            e.SumaDeduccionPSV += Numero(Nomina, "DeduccionPSV");
            e.SumaTramosSolidaridad += Numero(Nomina, "ImporteExcesPrimerTramo") + Numero(Nomina, "ImporteExcesSegundoTramo")
                + Numero(Nomina, "ImporteExcesTercerTramo");
            // Assigned, not added: Temporal already holds the running total. With months of 10 and
            // 15 the column reads 10 and then 25, while adding would give 35.
            e.DesempleoOperarioAtrasos = Numero(Motor.Temporal, "AportacionDesempleoOperario");
            e.FPOperarioAtrasos = Numero(Motor.Temporal, "AportacionFPOperario");
            if (nominas::TextoCampo(MDNominas->Parametros, "AgruparAtrasos") == QLatin1String("SI"))
                GenerarLineasAtrasosAgrupadas(Motor);
            else
                GenerarLineasAtrasosDetalladas(Motor);
        }
        if (!hayCabecera) continue;
        // Writes one closing line. Mode 0 puts the value in Totales, mode 1 writes a deduction and
        // adds it to SumaDeducciones, mode 2 puts the negated value in Totales. A zero value
        // writes no line and uses no number.
        const auto cierre = [&](double valor, const QString &descripcion, int modo) {
            if (valor == 0) return;
            l->Append();
            EscribirTexto(l, QStringLiteral("CampoClasificacion"), clasificacion);
            EscribirColumna(l, QStringLiteral("CodigoOperario"), Variant(operario));
            EscribirColumna(l, QStringLiteral("Ano"), Variant(e.AnoActual));
            EscribirColumna(l, QStringLiteral("Mes"), Variant(e.MesActual));
            EscribirTexto(l, QStringLiteral("TipoNomina"), QStringLiteral("Atrasos"));
            EscribirTexto(l, QStringLiteral("ConceptoSalarial"), QStringLiteral("2"));
            // Goes on from the last number used: if the last month read wrote 301 to 304, the
            // first closing line is 305.
            Poner(l, "Linea", e.LineaActual++);
            EscribirTexto(l, QStringLiteral("Descripcion"), descripcion);
            if (modo == 0) Poner(l, "Totales", valor);
            else if (modo == 2) Poner(l, "Totales", -valor);
            else {
                listado_nominas::PonerDeduccion(l, valor);
                e.SumaDeducciones += valor;
            }
            l->Post();
        };
        // The total of the lines comes before the deductions.
        cierre(e.SumaImportesLineas, QString(), 0);
        cierre(e.SumaDeduccionCC, QStringLiteral("SEG.SOC. "), 1);
        cierre(e.DesempleoOperarioAtrasos, QStringLiteral("DESEMPLEO "), 1);
        cierre(e.FPOperarioAtrasos, QStringLiteral("FORM.PROFES. "), 1);
        cierre(e.SumaDeduccionHEE, QStringLiteral("H.E.E. "), 1);
        cierre(e.SumaDeduccionHENE, QStringLiteral("H.E.N.E. "), 1);
        cierre(e.SumaDeduccionPSV, QStringLiteral("P.S.V. "), 1);
        cierre(e.SumaDeduccionIRPF, QStringLiteral("I.R.P.F. "), 1);
        cierre(e.SumaDeduccionEspecie, QStringLiteral("Especies"), 1);
        cierre(e.SumaTramosSolidaridad,
               QStringLiteral("Cot.Adicional Solidaridad ") + FormatFloat(QStringLiteral("#,###.##"), e.SumaTramosSolidaridad), 1);
        // Has to stay last, since the value is taken at the call and the mode 1 calls above build
        // it up. Deductions of 47 and 20 give -67 here.
        cierre(e.SumaDeducciones, QString(), 2);
    }
    EstadoListadoNominas.AnoActual = EstadoListadoNominas.MesActual = 0;
}

// Writes a title line for the month on Nomina and then one row for each printable line.
void TfNOMILNOM::GenerarLineasAtrasosDetalladas(TfGENELIMP &Motor)
{
    TEstadoListadoNominas &e = EstadoListadoNominas;
    TKRMTable *l = Motor.LTemporal;
    LNomina->Close();
    LNomina->SetSQLText(listado_nominas::SentenciaLineas(Nomina));
    const bool abierta = TModuloDatos::EjecutarQuery(LNomina, QString());
    const int mes = nominas::EnteroCampo(Nomina, "Mes");
    // Each month numbers from its own hundred, March from 301 and April from 401, so different
    // months do not mix while one writes at most 100 rows, title included.
    e.LineaActual = mes * 100 + 1;
    // Opens a row and leaves it in append; the caller fills the remaining columns and posts it.
    const auto clave = [&](const QString &tipo, const QString &bloque) {
        l->Append();
        e.TipoNominaActual = tipo;
        AsignarClaveLineaNomina(l);
        EscribirTexto(l, QStringLiteral("ConceptoSalarial"), bloque);
        Poner(l, "Linea", e.LineaActual++);
    };
    // After opening, the query stands on its first line, which lends its kind to the title.
    // Without lines the kind is empty.
    clave(abierta && !LNomina->IsEmpty() ? nominas::TextoCampo(LNomina, "TipoNomina") : QString(), QStringLiteral("1"));
    EscribirTexto(l, QStringLiteral("Descripcion"), QStringLiteral("Atrasos ") + ObtenerNombreMes(mes) + QStringLiteral(" del ")
                                                         + QString::number(nominas::EnteroCampo(Nomina, "Ano")));
    l->Post();
    // Comes after the title is posted, so a month whose lines could not be read still shows its
    // title.
    if (!abierta) return;
    for (LNomina->First(); !LNomina->Eof(); LNomina->Next()) {
        // A skipped line takes no number and does not enter the sum.
        if (!listado_nominas::LineaImprimible(LNomina)) continue;
        clave(nominas::TextoCampo(LNomina, "TipoNomina"), listado_nominas::BloqueLinea(LNomina));
        EscribirTexto(l, QStringLiteral("Descripcion"), nominas::TextoCampo(LNomina, "Descripcion"));
        Poner(l, "Cantidad", Numero(LNomina, "Cantidad"));
        Poner(l, "Precio", Numero(LNomina, "Precio"));
        // The amount keeps its sign in either column, and so it is summed: 1000 and -30 leave 970
        // in SumaImportesLineas.
        Poner(l, listado_nominas::EsDevengo(LNomina) ? "Devengos" : "Deducciones", Numero(LNomina, "Importe"));
        e.SumaImportesLineas += Numero(LNomina, "Importe");
        l->Post();
    }
}

// Year and month of the key are the operator's shared ones, not the payslip's, so equal
// descriptions from different months meet on one row. No month titles are written.
void TfNOMILNOM::GenerarLineasAtrasosAgrupadas(TfGENELIMP &Motor)
{
    TEstadoListadoNominas &e = EstadoListadoNominas;
    TKRMTable *l = Motor.LTemporal;
    LNomina->Close();
    LNomina->SetSQLText(listado_nominas::SentenciaLineas(Nomina));
    if (!TModuloDatos::EjecutarQuery(LNomina, QString())) return;
    const int operario = nominas::EnteroCampo(Nomina, "CodigoOperario");
    for (LNomina->First(); !LNomina->Eof(); LNomina->Next()) {
        if (!listado_nominas::LineaImprimible(LNomina)) continue;
        const QString tipo = nominas::TextoCampo(LNomina, "TipoNomina");
        const QString descripcion = nominas::TextoCampo(LNomina, "Descripcion");
        const double importe = Numero(LNomina, "Importe");
        const char *columna = listado_nominas::EsDevengo(LNomina) ? "Devengos" : "Deducciones";
        // Finds only rows whose key columns were written with these same values; a change to the
        // key written on append must be made here too.
        const bool hallada = l->Locate(QStringLiteral("CampoClasificacion;CodigoOperario;Ano;Mes;TipoNomina;Descripcion"),
                                       Variant::fromArray({Variant(CampoClasificacion()), Variant(operario), Variant(e.AnoActual),
                                                           Variant(e.MesActual), Variant(tipo), Variant(descripcion)}));
        if (hallada) {
            l->Edit();
            // Quantity and price no longer describe a row that joins several lines: 10 at 12 and 5
            // at 13 become 0, 0 and an amount of 185.
            Poner(l, "Cantidad", 0);
            Poner(l, "Precio", 0);
            listado_nominas::Sumar(l, columna, importe);
        } else {
            l->Append();
            e.TipoNominaActual = tipo;
            AsignarClaveLineaNomina(l);
            // The block is that of the line that opens the row. The search does not compare it, so
            // later lines with the same description leave it as it is.
            EscribirTexto(l, QStringLiteral("ConceptoSalarial"), listado_nominas::BloqueLinea(LNomina));
            Poner(l, "Linea", e.LineaActual++);
            EscribirTexto(l, QStringLiteral("Descripcion"), descripcion);
            Poner(l, "Cantidad", Numero(LNomina, "Cantidad"));
            Poner(l, "Precio", Numero(LNomina, "Precio"));
            Poner(l, columna, importe);
        }
        l->Post();
        // Added for joined and new rows alike, since the closing total counts lines and not rows.
        e.SumaImportesLineas += importe;
    }
}
