// Contribution quotas, contract hours, the voluntary provision, the operators a user may see
// and the operators' instructions.
#include "NominasPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/rtl/Variant.h"

// The amount is the percentage of the base, rounded to cents: 1234.56 × 4.7 % = 58.024 gives
// 58.02. A negative base rounds away from zero, so -181.50 × 2.5 % = -4.5375 gives -4.54.
TEST_F(Nominas, ImporteCuotaConElRedondeoDeNomina)
{
    TMDNominas &m = Crear();
    Parametros(2024, 3, D(2001, 12, 31));
    EXPECT_DOUBLE_EQ(m.ImporteCuota(4.7, 1000), 47);
    EXPECT_DOUBLE_EQ(m.ImporteCuota(4.7, 1234.56), 58.02);
    EXPECT_DOUBLE_EQ(m.ImporteCuota(2.5, -181.50), -4.54);
    // The payslip month now falls within the date given as third argument, and the same quota is
    // rounded to whole units: 58 instead of 58.02.
    Parametros(2001, 12, D(2001, 12, 31));
    EXPECT_DOUBLE_EQ(m.ImporteCuota(4.7, 1234.56), 58);
}

TEST_F(Nominas, CuotasITIMSAntesDe2007PorEpigrafe)
{
    Ejecutar(QStringLiteral("INSERT INTO EPIGRAFE (Codigo, CodigoSecundario, ILT, IMS) VALUES (12, 4, 1.5, 1.2)"));
    // CalculaCuotasITIMS receives no operator. This payslip uses epigraph 12-3, the one without
    // rates, and its operator 7 is the one named in the warning.
    Ejecutar(QStringLiteral("INSERT INTO NOMINA (CodigoOperario, Ano, Mes, TipoNomina, CodigoEpigrafe, CodigoEpigrafeSecundario) "
                            "VALUES (7, 2006, 3, '1', 12, 3)"));
    TMDNominas &m = Crear();
    Parametros(2006, 3, D(2001, 12, 31));
    double it = -1, ims = -1;
    m.CalculaCuotasITIMS(1500.50, 2006, 12, 4, QString(), it, ims);
    EXPECT_DOUBLE_EQ(it, 22.51);
    EXPECT_DOUBLE_EQ(ims, 18.01);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Both outputs still hold the amounts of the previous call, so an epigraph without a row has
    // to set them to 0 explicitly.
    m.CalculaCuotasITIMS(1500.50, 2006, 12, 3, QString(), it, ims);
    EXPECT_EQ(it, 0);
    EXPECT_EQ(ims, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe el  epigrafe  12-3 para el Operario: 7")});
}

// From 2007 on the occupation decides and the epigraph does not: 12-3 is passed here without any
// row in EPIGRAFE, and no warning appears.
TEST_F(Nominas, CuotasITIMSDesde2007PorOcupacionOParametros)
{
    Ejecutar(QStringLiteral("INSERT INTO OCUPACION (Codigo, TipoIT, TipoIMS) VALUES ('a', 0.65, 0.35)"));
    Ejecutar(QStringLiteral("INSERT INTO OCUPACION (Codigo, TipoIT, TipoIMS) VALUES ('''b', 1.5, 1.1)"));
    TMDNominas &m = Crear();
    // The parameters' second rate, 2.5, differs from that of each occupation, so the result shows
    // which source was used.
    Parametros(2024, 3, D(2001, 12, 31), QStringLiteral(", TipoIT, TipoIMS"), QStringLiteral(", 1.5, 2.5"));
    struct Caso
    {
        int ejercicio;
        const char *ocupacion;
        double it, ims;
    };
    // The parameters' rates apply only when the occupation is empty; an unknown one such as z does
    // not fall back to them. The code is matched without regard to case, so A takes the rates of
    // a.
    const Caso casos[] = {
        {2007, "a", 13.00, 7.00},  // 2000.40 × 0.65 % = 13.0026
        {2024, "'b", 30.01, 22.00},
        {2024, "", 30.01, 50.01},  // the parameters' rates
        {2024, "z", 0, 0},         // an occupation without rates: none, silently
        {2024, "A", 13.00, 7.00},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.ejercicio) + " " + c.ocupacion);
        double it = -1, ims = -1;
        m.CalculaCuotasITIMS(2000.40, c.ejercicio, 12, 3, QString::fromLatin1(c.ocupacion), it, ims);
        EXPECT_DOUBLE_EQ(it, c.it);
        EXPECT_DOUBLE_EQ(ims, c.ims);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The contract's hours are used only when they are above zero. Zero, a negative number and an
// empty field all give 8.
TEST_F(Nominas, HorasMesDelContratoActualOOcho)
{
    Ejecutar(QStringLiteral("INSERT INTO HCONTRAT (CodigoOperario, NumeroContrato, HorasContrato) VALUES (7, 1, 7.5)"));
    Ejecutar(QStringLiteral("INSERT INTO HCONTRAT (CodigoOperario, NumeroContrato, HorasContrato) VALUES (7, 2, 0)"));
    Ejecutar(QStringLiteral("INSERT INTO HCONTRAT (CodigoOperario, NumeroContrato, HorasContrato) VALUES (7, 3, -2.5)"));
    Ejecutar(QStringLiteral("INSERT INTO HCONTRAT (CodigoOperario, NumeroContrato) VALUES (7, 4)"));
    TMDNominas &m = Crear();
    const std::pair<int, double> casos[] = {{1, 7.5}, {2, 8}, {3, 8}, {4, 8}};
    for (const auto &[contrato, horas] : casos) {
        // HorasMes works on the row where HContrato stands, so the table is positioned first. The
        // operator passed below, 99, has no contract, and the hours of the current row are still
        // returned.
        ASSERT_TRUE(m.HContrato->FindKey({Variant(7), Variant(contrato)}));
        double resultado = -1;
        m.HorasMes(99, D(2024, 3, 1), resultado);
        EXPECT_DOUBLE_EQ(resultado, horas) << contrato;
    }
}

// An operator without a type and an operator that does not exist both give 0, so a caller cannot
// tell them apart by the result.
TEST_F(Nominas, PSVOperarioEsCeroSinTipo)
{
    Operario(7, 1, QStringLiteral(", TipoPSVOperario"), QStringLiteral(", 2.5"));
    Operario(8, 1);
    TMDNominas &m = Crear();
    EXPECT_DOUBLE_EQ(m.PSVOperario(7), 2.5);
    EXPECT_EQ(m.PSVOperario(8), 0);
    EXPECT_EQ(m.PSVOperario(9), 0);
}

TEST_F(Nominas, AccesoAutorizadoSegunLosOperariosNoAccesibles)
{
    TMDNominas &m = Crear();
    {
        // The table object lives only inside this block, so it is gone before the statements below
        // write to USUARIO directly.
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    }
    // The row is deleted and inserted again, so repeated calls for the same user leave one row
    // with the latest list.
    const auto lista = [this](int usuario, const QString &valor) {
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = %1").arg(usuario));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, Configuracion) VALUES (%1, 'U', %2)")
                                             .arg(usuario)
                                             .arg(nominas::Literal(QStringLiteral("OperariosNoAccesibles=") + valor)));
    };
    struct Caso
    {
        const char *lista;
        int operario;
        bool esperado;
    };
    // Both ends of a range are included and spaces are ignored. An item that is not fully numeric
    // is skipped as a whole: 5-x does not even block 5, while x,7 still blocks 7.
    const Caso casos[] = {
        {"5,10-20", 5, false}, {"5,10-20", 10, false}, {"5,10-20", 15, false}, {"5,10-20", 20, false},
        {"5,10-20", 21, true}, {"5,10-20", 4, true},   {" 5 , 10 - 20 ", 12, false}, {"", 5, true},
        // A range from 0 is a range; an item that is no code names nobody.
        {"0-9", 3, false},     {"x,7", 7, false},      {"x,7", 8, true},   {"5-x", 5, true},
    };
    for (const Caso &c : casos) {
        lista(31, QString::fromLatin1(c.lista));
        // With an empty third argument a refusal is returned silently, so the whole table must
        // leave no message.
        EXPECT_EQ(m.AccesoAutorizado(QStringLiteral("31"), c.operario, QString()), c.esperado)
            << "\"" << c.lista << "\" " << c.operario;
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    lista(31, QStringLiteral("5,10-20"));
    // The message appears only when access is refused and the argument is exactly Mostrar Mensaje.
    // The calls below with quotes or in lower case are refused as well but add nothing, so the
    // count stays at 1.
    EXPECT_FALSE(m.AccesoAutorizado(QStringLiteral("31"), 15, QStringLiteral("Mostrar Mensaje")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Autorización denegada")});
    EXPECT_TRUE(m.AccesoAutorizado(QStringLiteral("31"), 21, QStringLiteral("Mostrar Mensaje")));
    EXPECT_FALSE(m.AccesoAutorizado(QStringLiteral("31"), 15, QStringLiteral("Mostrar 'Mensaje'")));
    EXPECT_FALSE(m.AccesoAutorizado(QStringLiteral("31"), 15, QStringLiteral("mostrar mensaje")));
    EXPECT_EQ(dialogos.size(), 1);
    // A user without the setting sees everyone.
    EXPECT_TRUE(m.AccesoAutorizado(QStringLiteral("32"), 15, QStringLiteral("Mostrar Mensaje")));
}

// Instrucciones holds one name=value pair per line. The percent sign belongs to the name and has
// to be asked for with it, and the value comes back unchanged, quote included.
TEST_F(Nominas, ValorDeUnaInstruccionDelOperario)
{
    Operario(7, 1, QStringLiteral(", Instrucciones"),
             QStringLiteral(", %1").arg(nominas::Literal(QStringLiteral("TipoEmisionNomina=E-Mail\r\n%RegulacionEmpleo=O'Neil"))));
    Operario(8, 1);
    TMDNominas &m = Crear();
    EXPECT_EQ(m.GetValorInstruccionOperario(7, QStringLiteral("TipoEmisionNomina")), QStringLiteral("E-Mail"));
    EXPECT_EQ(m.GetValorInstruccionOperario(7, QStringLiteral("%RegulacionEmpleo")), QStringLiteral("O'Neil"));
    // A name that is not there, an operator without instructions and an unknown operator all give
    // an empty string.
    EXPECT_EQ(m.GetValorInstruccionOperario(7, QStringLiteral("Otra")), QString());
    EXPECT_EQ(m.GetValorInstruccionOperario(8, QStringLiteral("TipoEmisionNomina")), QString());
    EXPECT_EQ(m.GetValorInstruccionOperario(9, QStringLiteral("TipoEmisionNomina")), QString());
}
