// Account masks and account look-ups: the accounts of a mask by role with the warnings of the
// roles a posting needs, abbreviated codes, groups of accounts and balance-sheet accounts, and
// the title, company name and entry account of a code.
#include "ContabilidadPrueba.h"

namespace {

// Each case writes a mask with Lineas, runs one of the mask checks and compares three results: the
// returned verdict, the warnings kept in dialogos, and the slots left in cuentas and conceptos.
class Mascaras : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("CUENTA"), QStringLiteral("MASCARA"), QStringLiteral("LMASCARA"), QStringLiteral("CONCEPTO"),
                     QStringLiteral("APUNTE")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("DigitosCuentas = 10"));
        // The text in Funcion, not the concept's number, gives a mask line its role. "Otra" names
        // no role that the checks look for, so a line with it fills no slot.
        Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Funcion) VALUES (1, 'Clientes Varios'), (2, 'Ventas'), "
                                "(3, 'IVA Ventas 2'), (4, 'Diferencias Cambio'), (5, 'Otra'), (6, 'Existencias'), "
                                "(7, 'Variacion Positiva Existencias'), (8, 'Variacion Negativa Existencias'), (9, 'Compras'), "
                                "(10, 'Proveedores Varios'), (11, 'IVA Compras 1'), (12, 'IVA DUA')"));
        // 4399999999 and 6000000000 are left out: the first serves as the account that does not
        // exist, and the second is added by the case that needs it. An account missing here would
        // stop the reading of any mask that uses it.
        for (const char *c : {"4300000000", "7000000000", "7000000001", "4770000002", "6680000000", "3000000000", "6100000000",
                              "6100000001", "4000000000", "4720000001"})
            Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('%1')").arg(QLatin1String(c)));
    }

    // The lines of mask n: (account, concept) in line order.
    void Lineas(int n, const QList<QPair<QString, int>> &lineas)
    {
        // Clearing first lets a case rewrite a mask under the same number, as masks 5 and 6 are.
        Ejecutar(QStringLiteral("DELETE FROM LMASCARA WHERE NumeroMascara = %1").arg(n));
        int linea = 0;
        for (const auto &l : lineas)
            Ejecutar(QStringLiteral("INSERT INTO LMASCARA (NumeroMascara, Linea, CodigoCuenta, CodigoConcepto) VALUES (%1, %2, '%3', %4)")
                         .arg(n)
                         .arg(++linea)
                         .arg(l.first)
                         .arg(l.second));
    }

    // Drops what stands before the first bar of each recorded dialog and keeps the rest, later
    // bars included, so that only the message text is compared.
    QStringList Avisos() const
    {
        QStringList a;
        for (const QString &d : dialogos) a << d.section(u'|', 1);
        return a;
    }

    // Parallel lists filled by the checks: the same index holds the account of a role and the
    // concept that assigned it. The index stands for the role and not for the line of the mask.
    QStringList cuentas;
    QList<int> conceptos;
};

TEST_F(Mascaras, MascaraDeVentasCompletaYSusRoles)
{
    // Concept 2 comes twice to show which line wins, and the last line repeats the customer
    // account under a concept without a role, which must not disturb slot 0.
    Lineas(1, {{"4300000000", 1}, {"7000000000", 2}, {"7000000001", 2}, {"4770000002", 3}, {"6680000000", 4}, {"4300000000", 5}});
    EXPECT_TRUE(MDContabilidad->TestMascaraVentasOK(1, cuentas, conceptos));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_EQ(cuentas.size(), 21);
    ASSERT_EQ(conceptos.size(), 21);
    EXPECT_EQ(cuentas[0], "4300000000");
    // A later line of the same role replaces an earlier one.
    EXPECT_EQ(cuentas[1], "7000000001");
    // The concept is written along with the account, so both lists speak of the same mask line.
    EXPECT_EQ(conceptos[1], 2);
    // Only "IVA Ventas 2" among the VAT roles passes the VAT check.
    EXPECT_EQ(cuentas[13], "4770000002");
    // The neighbouring VAT slot stays empty, as the mask has no line for it; one VAT account is
    // enough for the check to pass.
    EXPECT_EQ(cuentas[12], "");
    EXPECT_EQ(cuentas[18], "6680000000");
    EXPECT_EQ(conceptos[18], 4);
}

TEST_F(Mascaras, AvisosDeLosRolesQueFaltan)
{
    // Without exchange differences: a warning, the check passes.
    Lineas(2, {{"4300000000", 1}, {"7000000000", 2}, {"4770000002", 3}});
    // Of the four roles looked for in a sales mask, exchange differences is the one whose absence
    // leaves the result true.
    EXPECT_TRUE(MDContabilidad->TestMascaraVentasOK(2, cuentas, conceptos));
    EXPECT_EQ(Avisos(), QStringList({"¡La máscara no tiene definida una cuenta de Diferencias de Cambio!"}));
    // Without a VAT account.
    dialogos.clear();
    Lineas(3, {{"4300000000", 1}, {"7000000000", 2}, {"6680000000", 4}});
    // Here exchange differences are present and VAT is not, so the failure can only come from the
    // VAT role.
    EXPECT_FALSE(MDContabilidad->TestMascaraVentasOK(3, cuentas, conceptos));
    EXPECT_EQ(Avisos(), QStringList({"¡La máscara no tiene definida una cuenta de IVA!"}));
    // An empty mask: every needed role is missing, each with its warning.
    dialogos.clear();
    EXPECT_FALSE(MDContabilidad->TestMascaraVentasOK(9, cuentas, conceptos));
    // The order of the warnings is part of the comparison: sales comes before customers, although
    // customers has the lower slot.
    EXPECT_EQ(Avisos(), QStringList({"¡La máscara no tiene definida una cuenta de ventas!",
                                     "¡La máscara no tiene definida una cuenta de clientes varios!",
                                     "¡La máscara no tiene definida una cuenta de IVA!",
                                     "¡La máscara no tiene definida una cuenta de Diferencias de Cambio!"}));
    // Both lists are reset on each call: the accounts found in masks 2 and 3 are gone, and the 21
    // slots are there even for a mask without lines.
    EXPECT_EQ(cuentas, QStringList(21, QString()));
}

TEST_F(Mascaras, UnaCuentaQueNoExisteDetieneElRecorrido)
{
    // The unknown account is on the second line. The three lines after it are valid but are not
    // read, so their roles are reported as missing although the mask defines them; customers, read
    // before, gets no warning.
    Lineas(4, {{"4300000000", 1}, {"4399999999", 2}, {"7000000000", 2}, {"4770000002", 3}, {"6680000000", 4}});
    EXPECT_FALSE(MDContabilidad->TestMascaraVentasOK(4, cuentas, conceptos));
    EXPECT_EQ(Avisos(), QStringList({"¡ No existe la Cuenta 4399999999 definida en la máscara !",
                                     "¡La máscara no tiene definida una cuenta de ventas!",
                                     "¡La máscara no tiene definida una cuenta de IVA!",
                                     "¡La máscara no tiene definida una cuenta de Diferencias de Cambio!"}));
    // The slots found before it are kept.
    EXPECT_EQ(cuentas[0], "4300000000");
    EXPECT_EQ(cuentas[1], "");
}

TEST_F(Mascaras, MascarasDeComprasYDeInventario)
{
    Lineas(5, {{"4000000000", 10}, {"6000000000", 9}});
    // Without this row the reading would stop at 6000000000 and the first warning would be about
    // the account and not about VAT.
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo) VALUES ('6000000000')"));
    EXPECT_FALSE(MDContabilidad->TestMascaraComprasOK(5, cuentas, conceptos));
    EXPECT_EQ(Avisos(), QStringList({"¡La máscara no tiene definida una cuenta de IVA!",
                                     "¡La máscara no tiene definida una cuenta de Diferencias de Cambio!"}));
    // Purchases have one slot more than sales, so an index above the shared ones cannot be carried
    // from one check to the other.
    ASSERT_EQ(cuentas.size(), 22);
    EXPECT_EQ(cuentas[0], "4000000000");
    EXPECT_EQ(cuentas[1], "6000000000");
    // Recorded dialogs pile up during a case; without clearing them the next comparison would also
    // see the earlier warnings.
    dialogos.clear();
    // The same account serves two VAT concepts and must fill both slots, since each line is placed
    // by its role.
    Lineas(5, {{"4000000000", 10}, {"6000000000", 9}, {"4720000001", 11}, {"4720000001", 12}, {"6680000000", 4}});
    EXPECT_TRUE(MDContabilidad->TestMascaraComprasOK(5, cuentas, conceptos));
    EXPECT_EQ(cuentas[12], "4720000001");
    // Slot 18 is "IVA DUA" here, while in a sales mask it holds exchange differences.
    EXPECT_EQ(cuentas[18], "4720000001");
    EXPECT_EQ(conceptos[18], 12);

    dialogos.clear();
    Lineas(6, {{"3000000000", 6}, {"6100000000", 7}});
    // Inventory needs its three roles, stock and both variations; one missing is enough to fail.
    EXPECT_FALSE(MDContabilidad->TestMascaraInventarioOK(6, cuentas, conceptos));
    EXPECT_EQ(Avisos(),
              QStringList({"¡La máscara no tiene definida una cuenta de Variación Negativa de Existencias!"}));
    // The size is fixed at three, with the missing role's slot present.
    ASSERT_EQ(cuentas.size(), 3);
    dialogos.clear();
    Lineas(6, {{"3000000000", 6}, {"6100000000", 7}, {"6100000001", 8}});
    EXPECT_TRUE(MDContabilidad->TestMascaraInventarioOK(6, cuentas, conceptos));
    EXPECT_EQ(cuentas, QStringList({"3000000000", "6100000000", "6100000001"}));
    EXPECT_EQ(conceptos, QList<int>({6, 7, 8}));
}

TEST_F(Mascaras, CuentasAbreviadas)
{
    // A code and what it becomes with ten-digit accounts.
    struct Caso
    {
        const char *codigo, *normalizado;
    };
    // The first asterisk stands for as many zeros as reach ten characters: "43*1" has three
    // others, so it takes seven. A code without one is filled with zeros on the right. At ten
    // characters or more nothing changes, asterisk included. In "43*1*" only the first is
    // expanded: six zeros between "43" and "1*" make ten. Letters and quotes pass through
    // unchecked.
    const Caso casos[] = {{"43*1", "4300000001"}, {"43", "4300000000"}, {"4300000001", "4300000001"},
                          {"4300000000*", "4300000000*"}, {"430000000*1", "430000000*1"}, {"*", "0000000000"},
                          {"43*1*", "430000001*"}, {"", "0000000000"}, {"4a'*", "4a'0000000"}};
    for (const Caso &c : casos) EXPECT_EQ(MDContabilidad->NormalizarCuentaContable(QLatin1String(c.codigo)), c.normalizado) << c.codigo;
}

TEST_F(Mascaras, GruposDeCuentasYCuentasDeBalance)
{
    // No CuentasBalance is set yet, so these two lines test the built-in list, which takes group 5
    // and leaves out group 6.
    EXPECT_TRUE(MDContabilidad->EsCuentaDeBalance(QStringLiteral("5720000001")));
    EXPECT_FALSE(MDContabilidad->EsCuentaDeBalance(QStringLiteral("6000000001")));
    // "z" sorts after the digits, so 5zzzzzzzzz lies above any ten-digit code beginning with 5 and
    // the range reaches the end of that group. The item "6", without a dash, takes the codes that
    // begin with it.
    Parametros(QStringLiteral("CuentasBalance = '1-5zzzzzzzzz,6'"));
    EXPECT_TRUE(MDContabilidad->EsCuentaDeBalance(QStringLiteral("5720000001")));
    EXPECT_TRUE(MDContabilidad->EsCuentaDeBalance(QStringLiteral("6000000001")));
    EXPECT_FALSE(MDContabilidad->EsCuentaDeBalance(QStringLiteral("7000000001")));
    // An empty item ends the list.
    EXPECT_FALSE(TMDContabilidad::EsCuentaTipo(QStringLiteral("7000000001"), QStringLiteral("1-2,,7")));
    // The same code and final item as above without the gap: now the 7 is reached.
    EXPECT_TRUE(TMDContabilidad::EsCuentaTipo(QStringLiteral("7000000001"), QStringLiteral("1-2,7")));
    EXPECT_TRUE(TMDContabilidad::EsCuentaTipo(QStringLiteral("43"), QStringLiteral("43")));
    // The code must begin with the item and not the other way round, so the shorter "4" is not in
    // group "43".
    EXPECT_FALSE(TMDContabilidad::EsCuentaTipo(QStringLiteral("4"), QStringLiteral("43")));
    // Binary comparison: "A" sorts before "a".
    EXPECT_FALSE(TMDContabilidad::EsCuentaTipo(QStringLiteral("4A"), QStringLiteral("4a-4z")));
    EXPECT_TRUE(TMDContabilidad::EsCuentaTipo(QStringLiteral("4b"), QStringLiteral("4a-4z")));
}

TEST_F(Mascaras, TituloRazonSocialYCuentaDelAsiento)
{
    // In SQL a doubled quote inside a text is one quote, so the stored title is Clientes O'Neil.
    Ejecutar(QStringLiteral("UPDATE CUENTA SET Titulo = 'Clientes O''Neil', RazonSocial = 'O''Neil SA' WHERE Codigo = '4300000000'"));
    // The bar shows that a title comes back whole, not cut at a separator; the empty company name
    // prepares the fallback to the title tested below.
    Ejecutar(QStringLiteral("UPDATE CUENTA SET Titulo = 'Ventas | mercaderías', RazonSocial = '' WHERE Codigo = '7000000000'"));
    EXPECT_EQ(MDContabilidad->GetTituloCuenta(QStringLiteral("4300000000")), "Clientes O'Neil");
    EXPECT_EQ(MDContabilidad->GetTituloCuenta(QStringLiteral("7000000000")), "Ventas | mercaderías");
    // The quotes are taken as part of the code, which equals no account, so the title is empty
    // instead of that of some other row.
    EXPECT_EQ(MDContabilidad->GetTituloCuenta(QStringLiteral("43' OR '1'='1")), "");
    EXPECT_EQ(MDContabilidad->GetTituloCuenta(QString()), "");
    EXPECT_EQ(MDContabilidad->RazonSocialCuenta(QStringLiteral("4300000000")), "O'Neil SA");
    // An empty company name gives way to the account's title; an unknown account has neither and
    // gives an empty text.
    EXPECT_EQ(MDContabilidad->RazonSocialCuenta(QStringLiteral("7000000000")), "Ventas | mercaderías");
    EXPECT_EQ(MDContabilidad->RazonSocialCuenta(QStringLiteral("9999999999")), "");

    // Entry 3 has two lines with the concept "Ventas". Entry 4 has another, with a lower account,
    // which would show up in the answer if the entry number were not respected.
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta, CodigoConcepto, ImporteDebe) "
                            "VALUES (2024, 3, 1, '7000000001', 2, 100.5), (2024, 3, 2, '7000000000', 2, 12.5), "
                            "(2024, 3, 3, '4300000000', 1, -181.5), (2024, 4, 1, '6000000000', 2, 2.5)"));
    // Of the two sales lines the answer is 7000000000, not the account of the first line.
    EXPECT_EQ(MDContabilidad->GetCuentaEnAsiento(2024, 3, QStringLiteral("Funcion=Ventas")), "7000000000");
    EXPECT_EQ(MDContabilidad->GetCuentaEnAsiento(2024, 3, QStringLiteral("Funcion=Clientes Varios")), "4300000000");
    // The concept exists but no line of the entry uses it.
    EXPECT_EQ(MDContabilidad->GetCuentaEnAsiento(2024, 3, QStringLiteral("Funcion=Compras")), "");
    // The condition needs its "Funcion=" part; the bare name finds nothing.
    EXPECT_EQ(MDContabilidad->GetCuentaEnAsiento(2024, 3, QStringLiteral("Ventas")), "");
    EXPECT_EQ(MDContabilidad->GetCuentaEnAsiento(2024, 3, QStringLiteral("Funcion=Ventas' OR 'a'='a")), "");
}

} // namespace
