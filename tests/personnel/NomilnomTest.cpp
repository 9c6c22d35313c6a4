// The payslip listing: its form and checks, the payslips it selects (kinds, emission, sections,
// months across a year end), the header rows with the company's contributions, the printed
// lines, the arrears payslips, the shipped format printed into a PDF, the preview and the
// cancelling of a run.
#include "ListadoNominasPrueba.h"

#include "../production/ImpresosPrueba.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "personnel/Nomilnom.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

namespace {

// A module whose instruction reading raises the kernel's cancel flag, as the user's Escape
// does while a run processes window messages.
class NominasQueCancela : public TMDNominas
{
public:
    using TMDNominas::TMDNominas;
    // The flag goes up before the value is read, and the reading itself still succeeds. The
    // payslip in progress can therefore be completed, and the run stops before the next one.
    QString GetValorInstruccionOperario(int CodigoOperario, const QString &NombreCampo) override
    {
        ListadoCancelado = true;
        return TMDNominas::GetValorInstruccionOperario(CodigoOperario, NombreCampo);
    }
};

// A module whose instruction reading fails, as an unexpected error in the middle of a run.
class NominasQueFalla : public TMDNominas
{
public:
    using TMDNominas::TMDNominas;
    // The message is looked for later in the dialogs, which proves that the exception's own text
    // reaches the user.
    QString GetValorInstruccionOperario(int, const QString &) override { throw std::runtime_error("Fallo de prueba"); }
};

// Each TEST_P below runs once on SQLite and once on PostgreSQL, so the expected rows have to hold
// for the SQL of both engines.
INSTANTIATE_TEST_SUITE_P(Motores, ListadoNominas, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace

TEST_P(ListadoNominas, AbiertoPorClaseConSusValoresYSinElDerechoNo)
{
    {
        // The inner block destroys the table object before the statements below change the same
        // table directly.
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    }
    // Removing code 9 first keeps the insertion from colliding with a row already there.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Nóminas', '')"));
    // The current user is a global; it is kept here and put back at the end of the test.
    const int usuario = CodigoUsuarioActual;
    CodigoUsuarioActual = 9;
    RegistrarClaseFormulario<TfNOMILNOM>(QStringLiteral("TfNOMILNOM"));
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(9, TfNOMILNOM::TituloPrograma()));
    // The cast gives null both when nothing was created and when the class is another one, and the
    // message then shows the dialogs raised on the way.
    auto *f = qobject_cast<TfNOMILNOM *>(
        ModuloDatos->LlamarPrograma(QStringLiteral("TfNOMILNOM"), QStringLiteral("fNOMILNOM"), QStringLiteral("Create")));
    ASSERT_TRUE(f) << dialogos.join(u'\n').toStdString();
    forma = f;
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Listado de Nóminas"));
    const struct
    {
        QLineEdit *edit;
        const char *texto;
    } esperados[] = {{f->DesdeOperario, "0"},      {f->HastaOperario, "9999"},      {f->DesdeCentroTrabajo, "0"},
                     {f->HastaCentroTrabajo, "9999"}, {f->DesdeSeccion, ""},        {f->HastaSeccion, "zzzzzz"},
                     {f->DesdeGrupoCotizacion, "0"}, {f->HastaGrupoCotizacion, "11"}, {f->NumeroCopias, "2"}};
    for (const auto &e : esperados) EXPECT_EQ(e.edit->text(), QString::fromLatin1(e.texto)) << e.edit->objectName().toStdString();
    int ano = 0, mes = 0, dia = 0;
    // The default dates follow the current month, so they are worked out from today's date.
    // DaysInAMonth gives the last day, 29 for February of a leap year.
    DecodeDate(Date(), ano, mes, dia);
    EXPECT_EQ(f->DesdeFecha->text(), DateToStr(EncodeDate(ano, mes, 1)));
    EXPECT_EQ(f->HastaFecha->text(), DateToStr(EncodeDate(ano, mes, DaysInAMonth(ano, mes))));
    EXPECT_EQ(f->FechaNomina->text(), DateToStr(Date()));
    EXPECT_EQ(f->TipoNomina->item(2)->text(), QStringLiteral("Atrasos"));
    EXPECT_EQ(f->TipoNomina->item(3)->text(), QStringLiteral("Finiquito"));
    EXPECT_EQ(f->TipoNomina->count(), 12);
    // Kind 1 is the only one selected at the start, so an untouched form lists ordinary payslips.
    EXPECT_EQ(f->TipoNomina->selectedItems().size(), 1);
    EXPECT_TRUE(f->TipoSeleccionado(QStringLiteral("1")));
    EXPECT_TRUE(f->EmisionNormal->isChecked());
    EXPECT_FALSE(f->EmisionEMail->isChecked());
    EXPECT_FALSE(f->ListarPorNombre->isChecked());
    EXPECT_TRUE(f->VisualizacionPrevia->isChecked());
    EXPECT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("NOMINA"));
    EXPECT_FALSE(f->Listando);
    EXPECT_TRUE(f->ImpresoraIncondicional.isEmpty());
    // The form is deleted before the right is withdrawn; what follows asks only for the
    // authorization and opens nothing.
    delete forma;
    forma = nullptr;

    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Nóminas' WHERE Codigo = 9"));
    // The next check compares the whole list of dialogs, so earlier entries must go.
    dialogos.clear();
    EXPECT_FALSE(ModuloDatos->AccesoProgramaAutorizado(9, TfNOMILNOM::TituloPrograma()));
    // The program is barred by its title: the text stored in ProgramasNoAccesibles is the same one
    // TituloPrograma gives.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Nóminas")});
    CodigoUsuarioActual = usuario;
}

TEST_P(ListadoNominas, ComprobacionesEnSuOrden)
{
    Abrir();
    // Both emission boxes unchecked and a wrong date: the date's warning, then the emission's.
    forma->EmisionNormal->setChecked(false);
    // The date is well formed but does not exist, as February 2025 ends on the 28th.
    forma->HastaFecha->setText(QStringLiteral("31/02/2025"));
    // Validation does not stop at the first fault found in the form, so a single call gives both
    // warnings, and their order is part of the check.
    EXPECT_FALSE(forma->ValidacionDatosOK());
    ASSERT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[0].contains(QStringLiteral("¡La fecha de Hasta Fecha es incorrecta!"))) << dialogos[0].toStdString();
    EXPECT_TRUE(dialogos[1].contains(QStringLiteral("¡Debe especificar algún Tipo de Emisión!"))) << dialogos[1].toStdString();
    forma->EmisionNormal->setChecked(true);
    forma->HastaFecha->setText(QStringLiteral("31/01/2025"));
    // Letters in a range or the copies stop the run before anything is listed.
    for (QLineEdit *e : {forma->DesdeOperario, forma->HastaCentroTrabajo, forma->DesdeGrupoCotizacion}) {
        // One field is spoiled at a time and restored afterwards, so the single warning expected
        // belongs to that field.
        const QString antes = e->text();
        e->setText(QStringLiteral("7a"));
        dialogos.clear();
        EXPECT_FALSE(forma->ValidacionDatosOK()) << e->objectName().toStdString();
        EXPECT_EQ(dialogos.size(), 1) << e->objectName().toStdString();
        e->setText(antes);
    }
    dialogos.clear();
    EXPECT_TRUE(forma->ValidacionDatosOK()) << dialogos.join(u'\n').toStdString();
    // Leaving the first date copies it into the second, unless listing arrears.
    forma->DesdeFecha->setText(QStringLiteral("15/01/2025"));
    // The exit handler is called directly, so the test does not depend on focus moving between
    // fields.
    forma->DesdeFechaExit(forma->DesdeFecha);
    EXPECT_EQ(forma->HastaFecha->text(), QStringLiteral("15/01/2025"));
    // Arrears usually span several months, so here the end date must survive: it stays at
    // 31/03/2025 although the start is 01/01/2025.
    Seleccion({QStringLiteral("Atrasos")}, "01/01/2025", "31/03/2025");
    forma->DesdeFechaExit(forma->DesdeFecha);
    EXPECT_EQ(forma->HastaFecha->text(), QStringLiteral("31/03/2025"));
}

TEST_P(ListadoNominas, PreseleccionDelCorreoUnaVez)
{
    // The preselection is a global that the form reads while it is being built, so it has to be
    // complete before Abrir.
    PreseleccionListadoNominas.DesdeOperario = PreseleccionListadoNominas.HastaOperario = 7;
    PreseleccionListadoNominas.DesdeFecha = PreseleccionListadoNominas.HastaFecha = QStringLiteral("01/01/2025");
    PreseleccionListadoNominas.HastaCentroTrabajo = 99;
    PreseleccionListadoNominas.HastaSeccion = QStringLiteral("zzz");
    PreseleccionListadoNominas.HastaGrupoCotizacion = 99;
    // The list's own caption is Finiquito; the value with a final 2 must select that item and no
    // other.
    PreseleccionListadoNominas.TipoNomina = QStringLiteral("Finiquito2");
    PreseleccionListadoNominas.CodigoImpreso = QStringLiteral("NOMINA");
    Abrir();
    EXPECT_EQ(forma->DesdeOperario->text(), QStringLiteral("7"));
    EXPECT_EQ(forma->HastaCentroTrabajo->text(), QStringLiteral("99"));
    EXPECT_EQ(forma->HastaSeccion->text(), QStringLiteral("zzz"));
    ASSERT_EQ(forma->TipoNomina->selectedItems().size(), 1);
    EXPECT_EQ(forma->TipoNomina->selectedItems().first()->text(), QStringLiteral("Finiquito"));
    // Building the form sets the operators of the preselection back to 0, which marks it as used.
    EXPECT_EQ(PreseleccionListadoNominas.DesdeOperario, 0);
    EXPECT_EQ(PreseleccionListadoNominas.HastaOperario, 0);
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("NOMINA"));
    delete forma;
    // A second form must come up with its ordinary default, 0, and not with operator 7 again.
    forma = new TfNOMILNOM(QCoreApplication::instance());
    EXPECT_EQ(forma->DesdeOperario->text(), QStringLiteral("0"));
}

TEST_P(ListadoNominas, TiposSeleccionadosYMesesQueCruzanElAno)
{
    Persona(7, QStringLiteral("Ana"));
    Nomina(7, 2024, 11, QStringLiteral("1"));
    Nomina(7, 2024, 12, QStringLiteral("Extra"));
    Nomina(7, 2025, 1, QStringLiteral("1"));
    Nomina(7, 2025, 3, QStringLiteral("1"));
    // The payslip is dated January 2025 but settles December 2024. The cases below depend on that
    // difference to show which of the two months counts.
    Nomina(7, 2025, 1, QStringLiteral("Finiquito"), {{QStringLiteral("NominaFiniquitada"), QStringLiteral("'2024/12'")}});
    Nomina(7, 2025, 2, QStringLiteral("Atrasos"));
    Abrir();
    // Expected rows read operator, year, month and kind. In the second case November 2024 drops
    // out because its first day comes before 02/11/2024, while March 2025 enters because its first
    // day equals the end date. The settlement is found from 01/11/2024 but not from 01/01/2025,
    // since it goes by 2024/12. When settlements or arrears are chosen together with kind 1, the
    // ordinary payslips are left out.
    const struct
    {
        QStringList tipos;
        const char *desde, *hasta;
        QStringList esperadas;
    } casos[] = {
        {{QStringLiteral("1"), QStringLiteral("Extra")}, "01/11/2024", "28/02/2025",
         {QStringLiteral("7|2024|11|1"), QStringLiteral("7|2024|12|Extra"), QStringLiteral("7|2025|1|1")}},
        // A month counts when its first day lies within the dates.
        {{QStringLiteral("1")}, "02/11/2024", "01/03/2025", {QStringLiteral("7|2025|1|1"), QStringLiteral("7|2025|3|1")}},
        // Settlements alone, by the month they settle, across the year end.
        {{QStringLiteral("1"), QStringLiteral("Finiquito")}, "01/11/2024", "28/02/2025", {QStringLiteral("7|2025|1|Finiquito")}},
        {{QStringLiteral("Finiquito")}, "01/01/2025", "28/02/2025", {}},
        // Arrears alone, one payslip of year and month 0.
        {{QStringLiteral("1"), QStringLiteral("Atrasos")}, "01/11/2024", "28/02/2025", {QStringLiteral("7|0|0|Atrasos")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.desde);
        // One form serves all the cases, so the kinds and dates of the previous case must be
        // replaced in full.
        Seleccion(c.tipos, c.desde, c.hasta);
        EXPECT_EQ(Generar(QStringLiteral("CodigoOperario, Ano, Mes, TipoNomina"), QString()).cabeceras, c.esperadas);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(ListadoNominas, SinTipoAvisaYNoListaNada)
{
    Persona(7, QStringLiteral("Ana"));
    Nomina(7, 2025, 1, QStringLiteral("1"));
    Abrir();
    Seleccion({}, "01/01/2025", "31/01/2025");
    const QString archivo = dir.filePath(QStringLiteral("nada.pdf"));
    // The PDF target and the disabled preview would let a run write the file without asking, so
    // its absence shows that the run stopped at the warning.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    EXPECT_EQ(dialogos.size(), 1);
    // value(0) gives an empty string if no dialog appeared; the size check above does not end the
    // test, so indexing would be out of range.
    EXPECT_TRUE(dialogos.value(0).contains(QStringLiteral("¡Debe seleccionar algún Tipo de Nómina!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_FALSE(forma->Listando);
}

TEST_P(ListadoNominas, EmisionCentroYSeccionFiltran)
{
    // No TipoEmisionNomina is given here, and such a person counts as normal emission.
    Persona(7, QStringLiteral("Normal"), {{QStringLiteral("CodigoSeccion"), QStringLiteral("'A1'")}});
    Persona(8, QStringLiteral("Correo"), {{QStringLiteral("Instrucciones"), QStringLiteral("'TipoEmisionNomina=E-Mail'")},
                                          {QStringLiteral("CodigoSeccion"), QStringLiteral("'zz9'")}});
    // In SQL the doubled apostrophe stands for one, so the section is Z'X. It checks that an
    // apostrophe in the data does no harm.
    Persona(9, QStringLiteral("Ambas"), {{QStringLiteral("Instrucciones"), QStringLiteral("'TipoEmisionNomina=Ambas'")},
                                         {QStringLiteral("CodigoSeccion"), QStringLiteral("'Z''X'")}});
    // This person has normal emission and is left out only by the section: ñ comes after z by
    // character code, so ñA lies beyond the default limit zzzzzz. A Spanish collation would put it
    // between n and o and let it in, so both engines must compare by code.
    Persona(10, QStringLiteral("Eñe"), {{QStringLiteral("CodigoSeccion"), QStringLiteral("'ñA'")}});
    Persona(11, QStringLiteral("Centro"), {{QStringLiteral("CentroTrabajo"), QStringLiteral("12")}});
    for (int o = 7; o <= 11; ++o) Nomina(o, 2025, 1, QStringLiteral("1"));
    Abrir();
    Seleccion({QStringLiteral("1")}, "01/01/2025", "31/01/2025");
    // Runs the selection again with whatever the form holds at that moment, so each expectation
    // below needs only the change made just before it.
    const auto operarios = [&] {
        QStringList r = Generar(QStringLiteral("CodigoOperario"), QString()).cabeceras;
        return r.join(u',');
    };
    // Operator 8 is by e-mail only and 10 is outside the sections, which leaves 7, 9 and 11.
    EXPECT_EQ(operarios(), QStringLiteral("7,9,11"));
    forma->EmisionNormal->setChecked(false);
    forma->EmisionEMail->setChecked(true);
    // Operator 9 receives both emissions and so appears in this list as well as in the previous
    // one.
    EXPECT_EQ(operarios(), QStringLiteral("8,9"));
    forma->EmisionNormal->setChecked(true);
    forma->HastaCentroTrabajo->setText(QStringLiteral("11"));
    // Centre 12 of operator 11 is now above the limit. Operators 7, 8 and 9 all pass with both
    // emissions checked.
    EXPECT_EQ(operarios(), QStringLiteral("7,8,9"));
    forma->DesdeSeccion->setText(QStringLiteral("Z"));
    // Section A1 of operator 7 comes before Z; Z'X and zz9 come after it, the second because lower
    // case letters have higher codes than capitals.
    EXPECT_EQ(operarios(), QStringLiteral("8,9"));
}

TEST_P(ListadoNominas, CabeceraConLasAportacionesDeLaEmpresa)
{
    // The section's code and name both contain an apostrophe, so the lookup from the person to the
    // section must quote the code properly.
    Insertar(QStringLiteral("SECCION"), {{QStringLiteral("Codigo"), QStringLiteral("'S''1'")}, {QStringLiteral("Nombre"), QStringLiteral("'Taller d''Ana'")}});
    Insertar(QStringLiteral("CATEGORI"), {{QStringLiteral("Codigo"), QStringLiteral("3")}, {QStringLiteral("Descripcion"), QStringLiteral("'Oficial 1ª'")}});
    Insertar(QStringLiteral("ENTIDAD"), {{QStringLiteral("CodigoEntidad"), QStringLiteral("'2095'")}, {QStringLiteral("CodigoSucursal"), QStringLiteral("'0001'")},
                                         {QStringLiteral("NombreEntidad"), QStringLiteral("'Caja'")}, {QStringLiteral("NombreSucursal"), QStringLiteral("'Centro'")},
                                         {QStringLiteral("Poblacion"), QStringLiteral("'Bilbao'")}});
    Persona(7, QStringLiteral("O'Brien, Ana"), {{QStringLiteral("CodigoSeccion"), QStringLiteral("'S''1'")}, {QStringLiteral("CodigoBanco"), QStringLiteral("'2095'")},
                                                {QStringLiteral("CodigoSucursal"), QStringLiteral("'0001'")}, {QStringLiteral("DNI"), QStringLiteral("'12345678Z'")}});
    Persona(8, QStringLiteral("Bea"));
    Persona(9, QStringLiteral("Carlos"));
    Persona(10, QStringLiteral("Dora"));
    Persona(11, QStringLiteral("Eva"));
    Persona(12, QStringLiteral("Fermín"));
    // Shared by the six payslips so that differences in the result come from the contract, the
    // bonus or the flags. The 20 days registered and the 11 of sick leave add up to the 31
    // expected in DiasDeAlta.
    const Columnas importes = Fila({{"BaseTarifa", "1000.50"}, {"BaseATEP", "1000.50"}, {"BaseATEPOperario", "1000.50"},
                                    {"TotalDevengado", "1250.75"}, {"TotalDeducir", "181.50"}, {"Liquido", "1069.25"},
                                    {"DiasDeAlta", "20"}, {"DiasILTEnfermedad", "11"}, {"CodigoCategoria", "3"}});
    // 7: a 100 % bonus from a contract of 2020; 8: none, after it; 9: a contract of 17 June
    // 2010; 10: the over-65 reduction at 100 % in 2024; 11: apprentice of collective 4100;
    // 12: contributions of the company alone.
    Nomina(7, 2024, 3, QStringLiteral("1"), importes);
    Nomina(8, 2024, 3, QStringLiteral("1"), importes);
    Nomina(9, 2024, 3, QStringLiteral("1"), importes + Columnas{{QStringLiteral("FechaInicioContrato"), F(2010, 6, 17)}});
    Nomina(10, 2024, 3, QStringLiteral("1"), importes);
    // Here the contract code and the collective together lead to the fixed quota and to the
    // absence of unemployment.
    Nomina(11, 2024, 3, QStringLiteral("1"), importes + Fila({{"CodigoContrato", "421"}, {"ClaveColectivo", "'4100'"}}));
    Nomina(12, 2024, 3, QStringLiteral("1"), importes + Fila({{"CotExclusivamenteEmpresa", "'SI'"}}));
    const auto bonificacion = [&](int operario, const char *tipo) {
        Insertar(QStringLiteral("LBONIFIC"), Columnas{{QStringLiteral("CodigoOperario"), QString::number(operario)},
                                                      {QStringLiteral("Ano"), QStringLiteral("2024")},
                                                      {QStringLiteral("Mes"), QStringLiteral("3")},
                                                      {QStringLiteral("TipoNomina"), QStringLiteral("'1'")},
                                                      {QStringLiteral("Linea"), QStringLiteral("1")},
                                                      {QStringLiteral("Tipo"), nominas::Literal(QString::fromUtf8(tipo))},
                                                      {QStringLiteral("Porcentaje"), QStringLiteral("100")},
                                                      {QStringLiteral("IntervieneCC"), QStringLiteral("'SI'")},
                                                      {QStringLiteral("IntervieneCP"), QStringLiteral("'SI'")}});
    };
    bonificacion(7, "Otra");
    // Operator 9 has the same bonus as 7 and yet keeps the full 23,60 %, because of its contract's
    // start date.
    bonificacion(9, "Otra");
    // The type's text decides the treatment: this reduction leaves a residual rate of 0,52 %,
    // where the other type at the same 100 % leaves the rate empty.
    bonificacion(10, "17-Reduccion CC excepto IT Mayores 65 años");
    Abrir();
    Seleccion({QStringLiteral("1")}, "01/03/2024", "31/03/2024");
    forma->FechaNomina->setText(QStringLiteral("05/04/2024"));
    // Amounts are rounded to cents: 1000,50 at 5,5 % is 55,0275 and gives 55,03; at 1,55 % it is
    // 15,50775 and gives 15,51; at 0,52 % it is 5,2026 and gives 5,20. For operator 12 the
    // worker's shares stay empty while the company's 55,03 remains.
    const Tablas t = Generar(
        QStringLiteral("CodigoOperario, PorcentajeCCEmpresa, AportacionCCEmpresa, AportacionDesempleoEmpresa, AportacionDesempleoOperario, "
                       "AportacionFPOperario, AportacionITIMS, DiasDeAlta"),
        QString());
    const QStringList esperadas{
        QStringLiteral("7|||55,03|15,51|1,00||31"),
        // 1000,50 × 23,6 % = 236,12; unemployment 5,5 % and 1,55 %; training 0,1 %.
        QStringLiteral("8|23,60|236,12|55,03|15,51|1,00||31"),
        QStringLiteral("9|23,60|236,12|55,03|15,51|1,00||31"),
        // 23,6 − 22,5 − 0,58; the reduction also clears the unemployment and training rates.
        QStringLiteral("10|0,52|5,20|||||31"),
        // The apprentice's fixed quotas, without unemployment for collective 4100.
        QStringLiteral("11||51,25|||||31"),
        QStringLiteral("12|23,60|236,12|55,03||||31"),
    };
    EXPECT_EQ(t.cabeceras, esperadas);
    // A second run reads the descriptive columns, which come from the category, section and bank
    // tables. The date in letters is taken from FechaNomina, set above to 05/04/2024.
    const Tablas d = Generar(QStringLiteral("Nombre, NombreCategoria, NombreSeccion, NombreEntidad, PoblacionSucursal, DNI, "
                                            "FechaNominaEnLetras, TotalDevengado, Liquido, NumeroCopias, CampoClasificacion"),
                             QString());
    EXPECT_EQ(d.cabeceras.value(0),
              QStringLiteral("O'Brien, Ana|Oficial 1ª|Taller d'Ana|Caja|Bilbao|12345678Z|5 de Abril de 2024|1250,75|1069,25|2|X"));
    // Sorting by name puts the name itself into CampoClasificacion, which otherwise holds X. Bea
    // then comes before O'Brien, although her operator number is higher.
    forma->ListarPorNombre->setChecked(true);
    // A number of copies that cannot be read becomes 1 and raises no dialog in this path, which
    // does not go through the form's validation.
    forma->NumeroCopias->setText(QStringLiteral("x"));
    const Tablas n = Generar(QStringLiteral("CampoClasificacion, NumeroCopias"), QString());
    EXPECT_EQ(n.cabeceras.first(), QStringLiteral("Bea|1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(ListadoNominas, LineasConceptosYDeducciones)
{
    Persona(7, QStringLiteral("Ana"));
    Persona(8, QStringLiteral("Aprendiz"));
    Nomina(7, 2024, 12, QStringLiteral("1"),
           Fila({{"BaseTarifaOperario", "1000.50"}, {"BaseATEPOperario", "1000.50"}, {"BaseATEP", "1000.50"}, {"PorcentajeCC", "4.7"},
                 {"DeduccionCC", "-12.5"}, {"BaseIRPF", "1250.75"}, {"PorcentajeIRPF", "2.5"}, {"DeduccionIRPF", "31.27"}}));
    // Both kinds of quotation mark are in the description, so it must be copied into the temporary
    // table without breaking the SQL.
    Linea(7, 2024, 12, QStringLiteral("1"), 1, QStringLiteral("Salario \"base\" d'Ana"), "1250.75", Fila({{"ConceptoSalarial", "'SI'"}}));
    // Concept number 0 marks a line of plain text: it is printed without an amount, whereas the
    // next line, an ordinary concept with amount 0, is dropped.
    Linea(7, 2024, 12, QStringLiteral("1"), 2, QStringLiteral("Texto"), "0", Fila({{"NumeroConcepto", "0"}}));
    Linea(7, 2024, 12, QStringLiteral("1"), 3, QStringLiteral("Cero"), "0");
    // What is not salary goes to the second group and, being negative, to the deductions column.
    // The negative salary line after it stays among the accruals.
    Linea(7, 2024, 12, QStringLiteral("1"), 4, QStringLiteral("Anticipo"), "-181.5", Fila({{"ConceptoSalarial", "'NO'"}}));
    Linea(7, 2024, 12, QStringLiteral("1"), 5, QStringLiteral("Ajuste"), "-2.5", Fila({{"ConceptoSalarial", "'SI'"}}));
    // A hidden line is neither printed nor added: the accruals' total is 1250,75 - 181,50 - 2,50 =
    // 1066,75, without the 7,25.
    Linea(7, 2024, 12, QStringLiteral("1"), 6, QStringLiteral("Oculta"), "7.25", Fila({{"Oculto", "'SI'"}}));
    // With contract 421 the contribution is printed without a rate or a base. This operator has no
    // concept lines, so the accruals' total is missing too.
    Nomina(8, 2024, 12, QStringLiteral("1"), Fila({{"CodigoContrato", "421"}, {"DeduccionCC", "12.5"}}));
    Abrir();
    Seleccion({QStringLiteral("1")}, "01/12/2024", "31/12/2024");
    // Line numbers are the month times 100 plus a counter that starts again for each operator, so
    // December begins at 1201. Dropped lines use up no number. The counter follows the order of
    // reading, not the group, which is why 1203 appears after 1204 in the result. The deductions'
    // total is -(-12,50 + 15,51 + 1,00 + 31,27) = -35,28.
    const Tablas t = Generar(QStringLiteral("CodigoOperario"),
                             QStringLiteral("CodigoOperario, ConceptoSalarial, Linea, Descripcion, Devengos, Deducciones, Totales"));
    const QStringList esperadas{
        QStringLiteral("7|1|1201|Salario \"base\" d'Ana|1250,75||"),
        QStringLiteral("7|1|1202|Texto|||"),
        QStringLiteral("7|1|1204|Ajuste|-2,50||"),
        QStringLiteral("7|2|1203|Anticipo||-181,50|"),
        QStringLiteral("7|2|1205||||1066,75"),
        // A negative deduction is an accrual and lowers the deductions' total.
        QStringLiteral("7|2|1206|4,7% S/B. SEG.SOC. 1.000,5|-12,50||"),
        QStringLiteral("7|2|1207|1,55% S/B. DESEMPLEO 1.000,5||15,51|"),
        QStringLiteral("7|2|1208|0,1% S/B. FORM.PROFES. 1.000,5||1,00|"),
        QStringLiteral("7|2|1209|2,5% S/B. I.R.P.F. 1.250,75||31,27|"),
        QStringLiteral("7|2|1210||||-35,28"),
        QStringLiteral("8|2|1201|COTIZ.S.SOCIAL. ||12,50|"),
        QStringLiteral("8|2|1202||||-12,50"),
    };
    EXPECT_EQ(t.lineas, esperadas);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(ListadoNominas, AtrasosSumadosPorOperario)
{
    Persona(7, QStringLiteral("Ana"));
    const Columnas importes = Fila({{"BaseTarifa", "100.50"}, {"BaseATEP", "100.50"}, {"BaseATEPOperario", "100.50"},
                                    {"TotalDevengado", "150.25"}, {"Liquido", "140.5"}, {"DiasDeAlta", "10"},
                                    {"DeduccionCC", "4.75"}});
    for (const auto &[ano, mes] : {std::pair{2024, 11}, std::pair{2024, 12}, std::pair{2025, 1}, std::pair{2025, 2}}) {
        Nomina(7, ano, mes, QStringLiteral("Atrasos"), importes);
        // February has a different amount, so the detail and the total of 350,00 reveal a month
        // that is missing or counted twice.
        Linea(7, ano, mes, QStringLiteral("Atrasos"), 1, QStringLiteral("Plus"), mes == 2 ? "50" : "100",
              Fila({{"ConceptoSalarial", "'SI'"}}));
    }
    // March lies outside the dates and must add nothing to the sums.
    Nomina(7, 2025, 3, QStringLiteral("Atrasos"), importes);
    Abrir();
    Seleccion({QStringLiteral("Atrasos")}, "01/11/2024", "28/02/2025");
    // The header adds up four equal months: 4 x 100,50 = 402,00, 4 x 150,25 = 601,00 and 4 x 10
    // days = 40. Unemployment is rounded in each month before adding: 100,50 at 1,55 % gives 1,56,
    // and four times that is 6,24. A single calculation on 402,00 would give 6,23.
    Tablas t = Generar(QStringLiteral("CodigoOperario, Ano, Mes, TipoNomina, BaseTarifa, TotalDevengado, DiasDeAlta, "
                                      "AportacionDesempleoOperario"),
                       QStringLiteral("ConceptoSalarial, Linea, Descripcion, Cantidad, Devengos, Deducciones, Totales"));
    // Four months across the year end, in one header.
    EXPECT_EQ(t.cabeceras, QStringList{QStringLiteral("7|0|0|Atrasos|402,00|601,00|40|6,24")});
    // Each month opens with a title line numbered from its own hundred, and the totals go on from
    // the last month processed: February ends at 202, so they start at 203. The deductions add up
    // to 19,00 + 6,24 + 0,40 = 25,64.
    QStringList detalladas{
        QStringLiteral("1|201|Atrasos Febrero del 2025||||"), QStringLiteral("1|202|Plus||50,00||"),
        QStringLiteral("1|1101|Atrasos Noviembre del 2024||||"), QStringLiteral("1|1102|Plus||100,00||"),
        QStringLiteral("1|1201|Atrasos Diciembre del 2024||||"), QStringLiteral("1|1202|Plus||100,00||"),
        QStringLiteral("1|101|Atrasos Enero del 2025||||"), QStringLiteral("1|102|Plus||100,00||"),
        QStringLiteral("2|203|||||350,00"),
        // The summed unemployment contribution, once.
        QStringLiteral("2|204|SEG.SOC. |||19,00|"), QStringLiteral("2|205|DESEMPLEO |||6,24|"),
        QStringLiteral("2|206|FORM.PROFES. |||0,40|"), QStringLiteral("2|207|||||-25,64"),
    };
    // The expected rows are written in a readable order and then sorted by group and line as the
    // listing returns them. The line is compared as a number, because as text 1101 would come
    // before 201.
    std::sort(detalladas.begin(), detalladas.end(), [](const QString &a, const QString &b) {
        const auto clave = [](const QString &s) { return std::pair{s.section(u'|', 0, 0), s.section(u'|', 1, 1).toInt()}; };
        return clave(a) < clave(b);
    });
    EXPECT_EQ(t.lineas, detalladas);
    Ejecutar(QStringLiteral("UPDATE PARANOMI SET AgruparAtrasos = 'SI'"));
    // The module's parameter table is already open, so the change made directly in the database is
    // not seen until it is read again.
    Nominas::Releer(MDNominas->Parametros);
    t = Generar(QStringLiteral("CodigoOperario"), QStringLiteral("ConceptoSalarial, Linea, Descripcion, Cantidad, Devengos, Totales"));
    // Grouping joins the four Plus lines into one of 350,00, drops the month titles and numbers
    // from 1. Only the first two rows are compared, which leaves the deductions out.
    EXPECT_EQ(t.lineas.mid(0, 2), (QStringList{QStringLiteral("1|1|Plus||350,00|"), QStringLiteral("2|2||||350,00")}));
}

TEST_P(ListadoNominas, AtrasosAgrupadosSumanUnaLinea)
{
    Persona(7, QStringLiteral("Ana"));
    Ejecutar(QStringLiteral("UPDATE PARANOMI SET AgruparAtrasos = 'SI'"));
    Nominas::Releer(MDNominas->Parametros);
    Nomina(7, 2025, 1, QStringLiteral("Atrasos"));
    Nomina(7, 2025, 2, QStringLiteral("Atrasos"));
    // Quantity and price differ from zero in both months so that their disappearance can be
    // noticed: the grouped line shows only the sum, 100 + 50 = 150,00, even though the price is
    // the same in both.
    Linea(7, 2025, 1, QStringLiteral("Atrasos"), 1, QStringLiteral("Plus"), "100", Fila({{"Cantidad", "2"}, {"Precio", "50"}}));
    Linea(7, 2025, 2, QStringLiteral("Atrasos"), 1, QStringLiteral("Plus"), "50", Fila({{"Cantidad", "1"}, {"Precio", "50"}}));
    Abrir();
    Seleccion({QStringLiteral("Atrasos")}, "01/01/2025", "28/02/2025");
    const Tablas t = Generar(QStringLiteral("CodigoOperario"), QStringLiteral("Linea, Descripcion, Cantidad, Precio, Devengos, Totales"));
    EXPECT_EQ(t.lineas, (QStringList{QStringLiteral("1|Plus|||150,00|"), QStringLiteral("2|||||150,00")}));
}

TEST_P(ListadoNominas, ImprimeEnPdfConElFormatoSuministrado)
{
    // The two external programs are looked for before any data is created, so a machine without
    // them skips the test instead of failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "pdftotext and qpdf are needed";
    Persona(7, QStringLiteral("Ana O'Brien"));
    // The tax agrees with its base and rate: 1250,75 at 12,5 % is 156,34.
    Nomina(7, 2025, 1, QStringLiteral("1"), Fila({{"TotalDevengado", "1250.75"}, {"TotalDeducir", "181.5"}, {"Liquido", "1069.25"},
                                                  {"BaseIRPF", "1250.75"}, {"PorcentajeIRPF", "12.5"}, {"DeduccionIRPF", "156.34"}}));
    Linea(7, 2025, 1, QStringLiteral("1"), 1, QStringLiteral("Salario Base"), "1250.75", Fila({{"ConceptoSalarial", "'SI'"}}));
    Abrir();
    Seleccion({QStringLiteral("1")}, "01/01/2025", "31/01/2025");
    forma->DesdeOperario->setText(QStringLiteral("7"));
    forma->HastaOperario->setText(QStringLiteral("7"));
    const QString archivo = dir.filePath(QStringLiteral("nomina.pdf"));
    // The PDF: prefix sends the output to a file, and with the preview off the whole run goes
    // through without a window to attend to.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->NumeroCopias->setText(QStringLiteral("1"));
    forma->pbListarClick(forma->pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(forma->Listando);
    // This has to be an ASSERT, since reading the text of a file that does not exist would only
    // produce misleading failures.
    ASSERT_TRUE(QFile::exists(archivo));
    const QString texto = TextoPdf(archivo);
    // The printed amounts carry the thousands separator, 1.069,25, unlike the plain 1069,25 read
    // from the temporary tables.
    for (const char *esperado : {"Ana O'Brien", "Salario Base", "12,5% S/B. I.R.P.F. 1.250,75", "1.069,25"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    QProcess qpdf;
    // Finding the expected text does not prove that the file's structure is sound; qpdf checks
    // that and reports it through its exit code.
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), archivo});
    qpdf.waitForFinished();
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
}

TEST_P(ListadoNominas, VisualizacionPreviaMuestraElMotor)
{
    Persona(7, QStringLiteral("Ana"));
    Nomina(7, 2025, 1, QStringLiteral("1"), Fila({{"Liquido", "12.5"}}));
    Abrir();
    Seleccion({QStringLiteral("1")}, "01/01/2025", "31/01/2025");
    bool mostrada = false;
    // Takes the place of the modal wait: it notes whether the form shown is the printing engine's
    // and closes it, so the click can return. It captures a local variable, so it has to be
    // removed before the test ends.
    TForm::AlMostrarModal() = [&](TForm &f) {
        mostrada = qobject_cast<TfGENELIMP *>(&f) != nullptr;
        f.Close();
    };
    forma->pbListarClick(forma->pbListar);
    TForm::AlMostrarModal() = nullptr;
    EXPECT_TRUE(mostrada);
    EXPECT_FALSE(forma->Listando);
}

TEST_P(ListadoNominas, EscapeDetieneLaEjecucionYElFormularioSeCierra)
{
    // The replacement module must be in place before the form is opened and any payslip is read,
    // and its tables are read again because it is a new object.
    Crear(new NominasQueCancela(QCoreApplication::instance()));
    Releer(*MDNominas);
    Persona(7, QStringLiteral("Ana"));
    Persona(8, QStringLiteral("Bea"));
    Nomina(7, 2025, 1, QStringLiteral("1"));
    Nomina(8, 2025, 1, QStringLiteral("1"));
    Abrir();
    Seleccion({QStringLiteral("1")}, "01/01/2025", "31/01/2025");
    // Reading the instruction of operator 7 raises the flag; that payslip is still written, and
    // operator 8 is not reached.
    EXPECT_EQ(Generar(QStringLiteral("CodigoOperario"), QString()).cabeceras, QStringList{QStringLiteral("7")});
    // A whole run stops too, and the form closes afterwards.
    const QString archivo = dir.filePath(QStringLiteral("cancelada.pdf"));
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    EXPECT_FALSE(forma->Listando);
    // Watches the form from outside: it turns null when the form is really destroyed, which the
    // raw pointer could not tell.
    QPointer<TfNOMILNOM> viva(forma);
    forma->Close();
    // No event loop is running here, so the deferred deletion requested on closing has to be
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
    // The form no longer exists, so the fixture must not keep a pointer to it.
    forma = nullptr;
}

TEST_P(ListadoNominas, ElFormatoSuministradoSoloImprimeColumnasDelListado)
{
    // The column names are taken from the scripts that create the two temporary tables, so the
    // check follows changes in those scripts.
    const QSet<QString> cabecera = ColumnasScript(TfNOMILNOM::ScriptTemporal());
    const QSet<QString> lineas = ColumnasScript(TfNOMILNOM::ScriptLTemporal());
    const QString texto =
        Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = 'Nomina'")).join(QStringLiteral("\r\n"));
    // An empty text would have no fields, and the two loops below would pass without checking
    // anything.
    ASSERT_FALSE(texto.isEmpty());
    // The body runs from [LINEAS] to the next line that starts with a bracket. Its fields belong
    // to the lines table; all the rest, before and after it, is checked against the header table.
    const QString cuerpo = texto.section(QStringLiteral("[LINEAS]"), 1).section(QStringLiteral("\r\n["), 0, 0);
    const QString resto = texto.section(QStringLiteral("[LINEAS]"), 0, 0) + texto.section(QStringLiteral("[LINEAS]"), 1).section(QStringLiteral("\r\n["), 1);
    for (const QString &campo : CamposFormato(resto)) EXPECT_TRUE(cabecera.contains(campo)) << campo.toStdString();
    for (const QString &campo : CamposFormato(cuerpo)) EXPECT_TRUE(lineas.contains(campo)) << campo.toStdString();
}

TEST_P(ListadoNominas, FormatoQueNoExisteLoDiceElMotor)
{
    Persona(7, QStringLiteral("Ana"));
    Nomina(7, 2025, 1, QStringLiteral("1"), Fila({{"Liquido", "12.5"}}));
    Abrir();
    Seleccion({QStringLiteral("1")}, "01/01/2025", "31/01/2025");
    // The format is removed after the form has opened, so the form still holds its code and the
    // lack is found only when the engine looks it up.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    const QString archivo = dir.filePath(QStringLiteral("sin-formato.pdf"));
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    // The dialogs are joined and searched, so the test does not depend on how many there are or on
    // their order.
    EXPECT_TRUE(dialogos.join(u'\n').contains(QStringLiteral("¡No existe el formato del Impreso!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_FALSE(forma->Listando);
}

TEST_P(ListadoNominas, UnErrorSeInformaYElFormularioSeCierra)
{
    // Installed before the form opens, so the exception arises while a payslip is being processed,
    // with the run already under way.
    Crear(new NominasQueFalla(QCoreApplication::instance()));
    Releer(*MDNominas);
    Persona(7, QStringLiteral("Ana"));
    Nomina(7, 2025, 1, QStringLiteral("1"));
    Abrir();
    Seleccion({QStringLiteral("1")}, "01/01/2025", "31/01/2025");
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + dir.filePath(QStringLiteral("error.pdf"));
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    // The click has to catch the exception itself and turn it into a dialog; if it escaped, it
    // would end the test here.
    EXPECT_TRUE(dialogos.join(u'\n').contains(QStringLiteral("Fallo de prueba"))) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(forma->Listando);
    // The wait cursor and SinDialogosImpresion belong to the whole application, so an error that
    // skipped their restoration would affect everything done afterwards.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(SinDialogosImpresion);
    // The engine form may be waiting for its deferred deletion, so this must come before the
    // search among the top-level windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The engine form of the run is gone.
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TfGENELIMP *>(w));
    QPointer<TfNOMILNOM> viva(forma);
    forma->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
    forma = nullptr;
}
