// The affiliation file run on a company database: header, each action's movements and the
// trailer's count.
#include "NominasPrueba.h"

#include "personnel/NOMIMAFIEjecucion.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Fixture over the payroll company with a run for March 2026 ready in `d`. A case adds rows with
// SQL, picks the action with Accion and calls Generar. The SQL goes past the four open table
// objects, so they are read again before each run.
class EjecucionAFI : public Nominas
{
protected:
    TKRMTable personal, contratos, bonos, nominas;
    TDatosAFI d;

    void SetUp() override
    {
        Nominas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The list of extra columns and the list of values run in parallel, nine each, and each
        // starts with a comma because it continues a list already begun. Adding a column means
        // adding its value at the same place.
        Parametros(2026, 3, 0,
                   QStringLiteral(", ClaveAutorizacion, RegimenSS, NumeroAfiliacion, TipoIdEmpresario, CodigoPaisEmpresario, "
                                  "NumeroIdEmpresario, CalificadorCodEmpresario, TipoAlfabeticoEmpresario, CodigoConvenioColectivo"),
                   QStringLiteral(", '1234', '0111', '28123456789', '9', '724', 'B12345678', '00', 1, '28000845011981'"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET RazonSocial = 'Talleres O''Brien, S.L.'"));
        // The update was made with SQL, so the open parameter table still holds the earlier row
        // until it is reopened.
        ModuloDatos->ParamGenerales->Close();
        ModuloDatos->ParamGenerales->Open();
        struct
        {
            TKRMTable *t;
            const char *nombre;
        } tablas[] = {{&personal, "PERSONAL"}, {&contratos, "HCONTRAT"}, {&bonos, "HBONIFIC"}, {&nominas, "NOMINA"}};
        for (auto &x : tablas) {
            x.t->SetTableName(QString::fromLatin1(x.nombre));
            ASSERT_TRUE(nucleo->AperturaTablaOK(x.t)) << x.nombre;
        }
        d.DesdeFecha = D(2026, 3, 1);
        d.HastaFecha = D(2026, 3, 31);
        d.FechaPresentacion = D(2026, 4, 2);
        d.HoraPresentacion = EncodeTime(9, 5, 0, 0);
        // The folder does not reach the file: the header carries ENVIO padded to eight places,
        // followed by AFI.
        d.NombreFichero = QStringLiteral("/tmp/x/ENVIO.AFI");
        d.Eleccion.IndicadorImpresion = QStringLiteral("S-Impresión resolución");
    }

    void Accion(const QString &texto)
    {
        // The code is the first three characters of the text, blank included: "MA -Alta sucesiva"
        // gives "MA " and the ASA action gives "ASA". Setting both here keeps them in step.
        d.Eleccion.TextoAccion = texto;
        d.Eleccion.CodigoAccion = texto.left(3);
    }

    TFicheroAFI Generar()
    {
        for (TKRMTable *t : {&personal, &contratos, &bonos, &nominas}) Releer(t);
        return GenerarFicheroAFI(d, {&personal, &contratos, &bonos, &nominas});
    }

    static QStringList Tipos(const TFicheroAFI &f)
    {
        // Also checks the 70 characters of each line, so a case that compares the kinds checks the
        // widths as well.
        QStringList t;
        for (const QString &l : f.Lineas) {
            EXPECT_EQ(l.size(), 70) << l.toStdString();
            t << l.left(3);
        }
        return t;
    }
};

TEST_F(EjecucionAFI, UnaConsultaSoloEscribeCabeceraYCierre)
{
    // Three operators exist, yet a query about previous movements writes no worker records for
    // them.
    for (int c : {3, 5, 17}) Operario(c, 1);
    Accion(QStringLiteral("CP -Consulta de movimientos previos de un afiliado"));
    TFicheroAFI f = Generar();
    EXPECT_EQ(Tipos(f), QStringList({"ETI", "EMP", "RZS", "ETF"}));
    EXPECT_EQ(f.Lineas.at(0), QStringLiteral("ETIAFI96WS55000001234197     202604020905ENVIO   AFIN 0000000000000000"));
    EXPECT_EQ(f.Lineas.at(1), QStringLiteral("EMP0111281234567899724B12345678     00011128123456789                 "));
    EXPECT_EQ(f.Lineas.at(2), QStringLiteral("RZS01Talleres O'Brien, S.L.") + QString(33, u' ') + QStringLiteral("00000000  "));
    // The count, eight digits from offset 59, includes the header and the trailer itself: four
    // lines give 00000004.
    EXPECT_EQ(f.Lineas.at(3), QStringLiteral("ETFAFI92WS55000001234        202604020905ENVIO   AFIN 0000100000004   "));

    // Of each three-digit code the record keeps the last two digits, so 015, 017 and 083 become
    // 151783, and zeros fill the rest.
    d.Peculiaridades = QStringLiteral("015,017,083");
    d.IndicadorPrueba = QStringLiteral("P");
    f = Generar();
    EXPECT_EQ(Tipos(f), QStringList({"ETI", "EMP", "RZS", "PES", "ETF"}));
    EXPECT_EQ(f.Lineas.at(3), QStringLiteral("PES151783") + QString(60, u'0') + QStringLiteral(" "));
    // Offset 53 was blank in the run above; the test indicator goes there.
    EXPECT_EQ(f.Lineas.at(4).mid(53, 1), QStringLiteral("P"));
    EXPECT_EQ(f.Lineas.at(4).mid(59, 8), QStringLiteral("00000005"));
}

// A start date counts when it falls within the period, both ends included: 2 and 31 March are
// taken, while 1 April and operator 18's 28 February are not. The two contracts taken belong to
// one operator, who gets a full group of records for each.
TEST_F(EjecucionAFI, AltasDeDosContratosEnElPeriodo)
{
    Operario(17, 1, QStringLiteral(", NumeroAfiliacion, Sexo, FechaNacimiento, GrupoCotizacion, CodigoOcupacion"),
             QStringLiteral(", '281234567890', 'Mujer', %1, 7, 'a1'").arg(F(1990, 1, 2)));
    Operario(18, 1);
    Contrato(17, 1, 401, D(2026, 3, 2), D(2026, 3, 15));
    Contrato(17, 2, 402, D(2026, 3, 31), 0);
    Contrato(17, 3, 100, D(2026, 4, 1), 0); // the day after the period
    Contrato(18, 1, 100, D(2026, 2, 28), 0);
    // The condition names no operator, which is enough here because operator 17 alone has a
    // contract number 2.
    Ejecutar(QStringLiteral("UPDATE HCONTRAT SET TarifaPlana = 2.5, ClaveColectivo = '9' WHERE NumeroContrato = 2"));
    // The bonus is tied to contract 2 and starts on its first day, so the first contract's group
    // must stay without it.
    Ejecutar(QStringLiteral("INSERT INTO HBONIFIC (CodigoOperario, FechaInicio, NumeroContrato, Tipo) VALUES (17, %1, 2, "
                            "'32-Garantía juvenil')")
                 .arg(F(2026, 3, 31)));
    Accion(QStringLiteral("MA -Alta sucesiva"));
    d.Eleccion.CodigoSituacion = QStringLiteral("01");
    d.Eleccion.CodigoInactividad = QStringLiteral(" ");
    const TFicheroAFI f = Generar();
    const QStringList grupo = {"TRA", "AYN", "DOM", "LDD", "FAB", "DAM", "ODL"};
    EXPECT_EQ(Tipos(f), QStringList({"ETI", "EMP", "RZS"}) + grupo + grupo + QStringList({"ETF"}));
    // Three opening records, two groups of seven and the trailer: 3 + 14 + 1 = 18.
    EXPECT_EQ(f.Lineas.last().mid(59, 8), QStringLiteral("00000018"));
    EXPECT_EQ(f.Contador, 18);
    // The groups start at indexes 3 and 10. FAB is fifth in a group, so it is at 7 and 14, and DAM
    // follows at 8 and 15.
    EXPECT_EQ(f.Lineas.at(7).mid(8, 8), QStringLiteral("20260302"));
    EXPECT_EQ(f.Lineas.at(7).mid(21, 5), QStringLiteral("401 N"));
    EXPECT_EQ(f.Lineas.at(14).mid(8, 8), QStringLiteral("20260331"));
    // The 2.5 in TarifaPlana puts a P after the contract code, where the first contract has a
    // blank.
    EXPECT_EQ(f.Lineas.at(14).mid(21, 5), QStringLiteral("402PN"));
    EXPECT_EQ(f.Lineas.at(14).mid(29, 3), QStringLiteral("9  "));
    EXPECT_EQ(f.Lineas.at(14).mid(48, 1), QStringLiteral("2"));
    // The bonus shows as 11 in the second group's DAM; the first group's has 00.
    EXPECT_EQ(f.Lineas.at(8).mid(58, 2), QStringLiteral("00"));
    EXPECT_EQ(f.Lineas.at(15).mid(58, 2), QStringLiteral("11"));
}

// For this action the contract's end date decides, and the movement carries it: 31 March, the last
// day of the period, is still inside. The first run has no payslips and so writes no FCT.
TEST_F(EjecucionAFI, BajaConVacacionesSoloConNominaDeFiniquito)
{
    Operario(17, 1);
    Contrato(17, 1, 401, D(2025, 3, 2), D(2026, 3, 31)); // ends on the period's last day
    Accion(QStringLiteral("MB -Baja"));
    d.Eleccion.CodigoSituacion = QStringLiteral("54");
    TFicheroAFI f = Generar();
    EXPECT_EQ(Tipos(f), QStringList({"ETI", "EMP", "RZS", "TRA", "AYN", "DOM", "LDD", "FAB", "DAM", "ETF"}));
    EXPECT_EQ(f.Lineas.at(7).mid(8, 8), QStringLiteral("20260331"));

    // The %1 appears twice and one replacement fills both, so the two payslips share the
    // contract's start and differ in kind and days.
    Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina, FechaInicioContrato, DiasDeAlta) "
                            "VALUES (17, 2026, 3, 'Finiquito', %1, 3), (17, 2026, 3, 'Normal', %1, 30)")
                 .arg(F(2025, 3, 2)));
    f = Generar();
    // The date is the contract's end plus the settlement payslip's days: 31 March and 3 days give
    // 3 April. Had the normal payslip's 30 days been used, it would be 30 April.
    EXPECT_EQ(f.Lineas.at(9), QStringLiteral("FCT00000020260403") + QStringLiteral("00000000").repeated(6) +
                                  QStringLiteral("001  "));
    EXPECT_EQ(f.Lineas.last().mid(59, 8), QStringLiteral("00000011"));
}

// A payslip passes if it is a settlement and either its start date is the contract's or
// NominaFiniquitada matches. With another start date, "2027;1;" passes, while a different year or
// number, or a text after the last semicolon, does not.
TEST_F(EjecucionAFI, FiltroDeNominasDeFiniquito)
{
    TContratoAFI c;
    c.FechaInicioContrato = D(2025, 3, 2);
    c.FechaFinalContrato = D(2026, 3, 31);
    struct Caso
    {
        const char *tipo, *finiquitada;
        TDateTime inicio;
        bool acepta;
    } casos[] = {{"Finiquito", "", D(2025, 3, 2), true},     {"Normal", "", D(2025, 3, 2), false},
                 {"Finiquito", "2027;1;", D(2024, 1, 1), true}, {"Finiquito", "2026;1;", D(2024, 1, 1), false},
                 {"Finiquito", "2027;2;", D(2024, 1, 1), false}, {"Finiquito", "2027;1;x", D(2024, 1, 1), false}};
    // Each row gets its own year, 2000 to 2005 in the order of the cases, because the second loop
    // moves through the rows and the cases together.
    int ano = 2000;
    for (const Caso &k : casos)
        Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina, FechaInicioContrato, "
                                "NominaFiniquitada) VALUES (1, %1, 1, '%2', %3, '%4')")
                     .arg(ano++)
                     .arg(QLatin1String(k.tipo), nominas::LiteralFecha(k.inicio), QLatin1String(k.finiquitada)));
    Releer(&nominas);
    for (const Caso &k : casos) {
        EXPECT_EQ(NominaFilterRecord(&nominas, c), k.acepta) << k.tipo << " " << k.finiquitada;
        nominas.Next();
    }
    // The year 2002 is the third case, reached with two steps from the first row. A letter where a
    // number is expected raises an error, unlike the trailing x above, which is a plain mismatch.
    Ejecutar(QStringLiteral("UPDATE NOMINA SET NominaFiniquitada = '2027;x;' WHERE Ano = 2002"));
    Releer(&nominas);
    nominas.Next();
    nominas.Next();
    EXPECT_THROW(NominaFilterRecord(&nominas, c), EConvertError);
}

// Both operators have the same contract and payslip and differ in the line: operator 17 has
// concept 116 with -181.50, operator 18 has concept 115. Operator 17 alone gets records, and they
// come without a DAM.
TEST_F(EjecucionAFI, ReduccionDeCuotasSinImporteNoEscribeNada)
{
    Operario(17, 1);
    Operario(18, 1);
    Contrato(17, 1, 401, D(2025, 3, 2), 0);
    Contrato(18, 1, 401, D(2025, 3, 2), 0);
    Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina, BasePSV, BaseTarifa) VALUES "
                            "(17, 2026, 3, 'Normal', 100.5, 1800.25), (18, 2026, 3, 'Normal', 100.5, 1800.25)"));
    Ejecutar(QStringLiteral("INSERT INTO LNOMINA (CodigoOperario, Ano, Mes, TipoNomina, Linea, NumeroConcepto, Importe) "
                            "VALUES (17, 2026, 3, 'Normal', 1, 116, -181.50), (18, 2026, 3, 'Normal', 1, 115, 12.5)"));
    Accion(QStringLiteral("ASA-Anotación de periodos de situaciones adicionales de afiliación"));
    d.Eleccion.CodigoSituacion = QStringLiteral("01");
    d.Eleccion.CodigoInactividad = QStringLiteral(" ");
    d.Eleccion.CodigoSituacionAdicional = QStringLiteral("439");
    d.Eleccion.ReduccionCuotas = true;
    const TFicheroAFI f = Generar();
    EXPECT_EQ(Tipos(f), QStringList({"ETI", "EMP", "RZS", "TRA", "AYN", "DOM", "LDD", "FAB", "ODL", "FCT", "ETF"}));
    // The amount goes in cents without its sign, six digits: -181.50 becomes 018150. The 00178
    // after it accompanies an amount other than zero.
    EXPECT_EQ(f.Lineas.at(8).mid(33, 11), QStringLiteral("01815000178"));
    // For this action the first and last day of the period stand side by side.
    EXPECT_EQ(f.Lineas.at(9).mid(17, 16), QStringLiteral("2026030120260331"));
}

// The status names each operator; an operator whose name has three surnames stops the run,
// named with the name, and no file content comes back.
TEST_F(EjecucionAFI, CadaOperarioSeAnunciaYTresApellidosDetienenLaEjecucion)
{
    for (int operario : {17, 18}) {
        Operario(operario, 1);
        Contrato(operario, 1, 401, D(2026, 3, 2), 0);
    }
    Ejecutar(QStringLiteral("UPDATE PERSONAL SET Nombre = 'del Río García, Ana' WHERE CodigoOperario = 17"));
    Ejecutar(QStringLiteral("UPDATE PERSONAL SET Nombre = 'Pérez Martín Ruiz, Luis' WHERE CodigoOperario = 18"));
    Accion(QStringLiteral("MA -Alta sucesiva"));
    d.Eleccion.CodigoInactividad = QStringLiteral(" ");
    QStringList estados;
    // Same steps as Generar, with a third argument that receives the status texts in the order
    // they are sent.
    const auto generar = [&] {
        for (TKRMTable *t : {&personal, &contratos, &bonos, &nominas}) Releer(t);
        return GenerarFicheroAFI(d, {&personal, &contratos, &bonos, &nominas}, [&](const QString &t) { estados << t; });
    };
    try {
        generar();
        ADD_FAILURE() << "the run went on";
    } catch (const ERegistroAFI &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("operario 18"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Pérez Martín Ruiz, Luis"))) << e.what();
    }
    // Operator 18 is not in the list: the run stops on the name before that status is sent.
    EXPECT_EQ(estados, QStringList{QStringLiteral("Calculando Operario ...17")});

    // The hyphen turns the first two surnames into one, so the same person now fits the record and
    // the run goes to its end.
    Ejecutar(QStringLiteral("UPDATE PERSONAL SET Nombre = 'Pérez-Martín Ruiz, Luis' WHERE CodigoOperario = 18"));
    estados.clear();
    const TFicheroAFI f = generar();
    EXPECT_EQ(estados, (QStringList{QStringLiteral("Calculando Operario ...17"), QStringLiteral("Calculando Operario ...18")}));
    QStringList nombres;
    // Takes the three name fields together, 55 characters, and reduces the padding between them to
    // single blanks.
    for (const QString &l : f.Lineas)
        if (l.startsWith(QLatin1String("AYN"))) nombres << l.mid(3, 55).simplified();
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("del Río García Ana"), QStringLiteral("Pérez-Martín Ruiz Luis")}));
}

// The range runs from 20 to 10, so no operator can be in it, operator 17 included. That is not an
// error: the file comes out with its opening records and trailer.
TEST_F(EjecucionAFI, SinOperariosEnElRango)
{
    Operario(17, 1);
    d.DesdeOperario = QStringLiteral("20");
    d.HastaOperario = QStringLiteral("10");
    Accion(QStringLiteral("MA -Alta sucesiva"));
    EXPECT_EQ(Tipos(Generar()), QStringList({"ETI", "EMP", "RZS", "ETF"}));
}

} // namespace
