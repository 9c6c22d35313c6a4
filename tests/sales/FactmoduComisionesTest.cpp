// Agents' commissions: the breakdown of an invoice (collected share, options, VAT included,
// currency) and of a delivery note, the commission mask check and the purchasing central.
#include "FacturasVentaPrueba.h"

#include <QStringList>

#include <array>

namespace {

// Commission breakdowns come back as one text, "total|slot|...|slot|" with 30 slots, and the tests
// store documents and lines, ask for that text and compare its slots. A slot holds eight fields:
// kind, rate, base, commission, withholding, agent's VAT, net (commission - withholding + VAT) and
// the summed quantity of its lines. This constant is a slot that took no line: an empty kind and
// seven zeros.
const QString kVacio = QStringLiteral(";0;0;0;0;0;0;0");

// Holds the agent, the currencies and the rates that the expected amounts are worked out from. The
// helpers store one invoice and one delivery note over the same lines, so both breakdowns can be
// checked with the same figures.
class Comisiones : public FacturasVenta
{
protected:
    void SetUp() override
    {
        FacturasVenta::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("AGENTE"), QStringLiteral("LMASCARA"), QStringLiteral("CUENTA"), QStringLiteral("CONCEPTO"),
                     QStringLiteral("LCENTRAL")});
        // The number of decimals and the VAT rate outlive the test, so the old values are kept for
        // TearDown. The expected texts need 2 decimals and 21 % for VAT type 1.
        decimalesBase = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        ivaTipo1 = ModuloDatos->PorcentajeIVA[1];
        ModuloDatos->PorcentajeIVA[1] = 21;
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Cambio, Decimales) VALUES (1, 'Euro', 1, 2)"));
        // One unit of currency 2 is worth two of the base currency, and it has no decimals: 1500
        // in it are 3000, and its amounts round to whole units.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Cambio, Decimales) VALUES (2, 'Yen', 2, 0)"));
        Agente(7, 15, 1);
        // Drops any message of the preparation, so that the tests see only those of the operation
        // under test.
        dialogos.clear();
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when ModuloDatos may not have been created.
        if (ModuloDatos) ModuloDatos->PorcentajeIVA[1] = ivaTipo1;
        DecimalesMonedaBase = decimalesBase;
        FacturasVenta::TearDown();
    }

    int decimalesBase = 0;
    double ivaTipo1 = 0;

    // Replaces the agent if it exists, so a test can change the withholding or VAT type that SetUp
    // gave to agent 7.
    void Agente(int codigo, double retencion, int tipoIVA)
    {
        Ejecutar(QStringLiteral("DELETE FROM AGENTE WHERE Codigo = %1").arg(codigo));
        Ejecutar(QStringLiteral("INSERT INTO AGENTE (Codigo, Nombre, Retencion, TipoIVA) VALUES (%1, 'Agente', %2, %3)")
                     .arg(codigo)
                     .arg(retencion)
                     .arg(tipoIVA));
    }

    // Invoice 900 of agent 7 dated 10 March 2025, and its delivery note 100001.
    void Documentos(double total, int moneda = 1, double cambio = 1, double dtoComercial = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, CodigoAgente, TotalFactura, CodigoMoneda, Cambio, "
                                "DtoComercial, DtoEspecial) VALUES (900, '2025-03-10', 1, 7, %1, %2, %3, %4, 0)")
                     .arg(total)
                     .arg(moneda)
                     .arg(cambio)
                     .arg(dtoComercial));
        // The note repeats the invoice's agent, currency, rate and discount; otherwise the two
        // breakdowns could not be expected to match.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoAgente, CodigoMoneda, Cambio, DtoComercial, "
                                "DtoEspecial) VALUES (100001, '2025-03-10', 1, 7, %1, %2, %3, 0)")
                     .arg(moneda)
                     .arg(cambio)
                     .arg(dtoComercial));
    }

    // Each line carries both the note 100001 and the invoice 900, so the two operations read the
    // same rows.
    void Linea(int linea, double cantidad, double importe, const QString &tipo, double comision, double iva = 21)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Importe, TipoComision, Comision, "
                                "PorcentajeIVA, NumeroFactura) VALUES (100001, %1, 'A', %2, %3, '%4', %5, %6, 900)")
                     .arg(linea)
                     .arg(cantidad)
                     .arg(importe)
                     .arg(tipo)
                     .arg(comision)
                     .arg(iva));
    }

    // The statement puts the quotes around situacion but not around liquidacion, which must arrive
    // as NULL or as a date already quoted.
    void Cobro(int orden, double importe, const QString &situacion, const QString &liquidacion = QStringLiteral("NULL"))
    {
        Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Situacion, Importe, FechaLiquidacionComision) "
                                "VALUES (2025, 900, %1, '%2', %3, %4)")
                     .arg(orden)
                     .arg(situacion)
                     .arg(importe)
                     .arg(liquidacion));
    }

    // The breakdown split into its total and its slots; checks that it has 30 slots.
    static QStringList Partes(const QString &desglose)
    {
        QStringList partes = desglose.split(u'|');
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a list.
        EXPECT_EQ(partes.size(), 32) << desglose.toStdString(); // total, 30 slots, the empty text after the last "|"
        if (!partes.isEmpty()) partes.removeLast();
        return partes;
    }

    // The slots that took lines, checking that every other one is empty.
    static QStringList Usados(const QString &desglose)
    {
        // Slot 0 of the parts is the total, so the loop starts at 1. An empty breakdown has
        // already failed in Partes and gives an empty list here.
        const QStringList partes = Partes(desglose);
        QStringList usados;
        for (qsizetype i = 1; i < partes.size(); ++i)
            if (partes.at(i) != kVacio) usados << partes.at(i);
        return usados;
    }
};

} // namespace

TEST_F(Comisiones, FacturaDeUnSoloTipoConRetencionEIVADelAgente)
{
    Documentos(1500);
    Linea(1, 1, 1000, QStringLiteral("Porcentaje"), 5);
    Linea(2, 1, 500, QStringLiteral("Porcentaje"), 5);
    const QString desglose = MDFacturacion->TotalesComisionFactura(900, false, false, false, QString());
    // The total is the commission before withholding and VAT. The bar belongs to the comparison:
    // "75" alone would also accept 750.
    EXPECT_TRUE(desglose.startsWith(QLatin1String("75|"))) << desglose.toStdString();
    const QStringList partes = Partes(desglose);
    // Fatal, since the reads below go up to index 30.
    ASSERT_EQ(partes.size(), 31);
    // Both lines share kind and rate, so they join in one slot: 5 % of 1000 + 500 is 75, less 15 %
    // withholding (11.25), plus 21 % VAT (15.75), gives 79.5. The 2 is the quantity, 1 + 1.
    EXPECT_EQ(partes.at(1), QStringLiteral("Porcentaje;5;1500;75;11,25;15,75;79,5;2"));
    for (int i = 2; i <= 30; ++i) EXPECT_EQ(partes.at(i), kVacio) << i;
    // The delivery note gives the same breakdown.
    EXPECT_EQ(MDFacturacion->TotalesComisionAlbaran(100001, false, false), desglose);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The collected receivables are taken as a share of the invoice's total and applied to the base:
// 750 of 1500 halves it to 750 and the commission to 37.5. Withholding 5.625 and VAT 7.875 round
// to 5.63 and 7.88, so the net is 39.75. The quantity is not reduced. The 300 already settled and
// the 75 as "Cobrado" count in no case.
TEST_F(Comisiones, SoloLoCobradoSinLiquidar)
{
    Documentos(1500);
    Linea(1, 1, 1000, QStringLiteral("Porcentaje"), 5);
    Linea(2, 1, 500, QStringLiteral("Porcentaje"), 5);
    Cobro(1, 750, QStringLiteral("Contabilizado"));
    Cobro(2, 300, QStringLiteral("Contabilizado"), QStringLiteral("'2025-04-01'")); // commission already settled
    Cobro(3, 150, QStringLiteral("Remesable"));                                    // not posted yet
    Cobro(4, 75, QStringLiteral("Cobrado"));                                        // posted, not "Contabilizado"

    struct Caso
    {
        bool cobrados;
        const char *opciones;
        const char *slot;
    };
    const Caso casos[] = {
        {false, "", "Porcentaje;5;1500;75;11,25;15,75;79,5;2"},
        {true, "", "Porcentaje;5;750;37,5;5,63;7,88;39,75;2"},
        // Receivables not yet posted count too with the option: 750 + 150 of 1500.
        {true, "IncluirEfectosNoContabilizados", "Porcentaje;5;900;45;6,75;9,45;47,7;2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opciones);
        const QStringList usados = Usados(MDFacturacion->TotalesComisionFactura(900, false, c.cobrados, false, QString::fromLatin1(c.opciones)));
        EXPECT_EQ(usados, QStringList{QString::fromUtf8(c.slot)});
    }
}

TEST_F(Comisiones, TiposDeComisionEnElOrdenDeLasLineas)
{
    Documentos(2000);
    Linea(1, 2, 400, QStringLiteral("Porcentaje"), 7);
    Linea(2, 3, 600, QStringLiteral("Importe por Cantidad"), 2);
    Linea(3, 1, 1000, QStringLiteral("Porcentaje"), 5);
    Linea(4, 1, 200, QStringLiteral("Porcentaje"), 7);
    Linea(5, 1, 50, QStringLiteral("Importe Fijo"), 12.5);
    Linea(6, 1, 50, QStringLiteral("Importe Fijo"), 12.5);
    Linea(7, 4, 100, QString(), 0);                      // no commission
    Linea(8, 5, 100, QStringLiteral("Porcentaje"), 0);   // a kind, commission 0
    Linea(9, 1, 100, QStringLiteral("Desconocido"), 3);  // an unknown kind earns nothing

    // Each kind has its own reckoning: 7 % of 600 is 42, 2 per unit for 3 units is 6, 5 % of 1000
    // is 50, and 12.5 for each of two lines is 25. Together they make the total of 123. The
    // unknown kind still takes a slot with its base.
    const QStringList esperados{"Porcentaje;7;600;42;6,3;8,82;44,52;3", "Importe por Cantidad;2;600;6;0,9;1,26;6,36;3",
                                "Porcentaje;5;1000;50;7,5;10,5;53;1", "Importe Fijo;12,5;100;25;3,75;5,25;26,5;2",
                                "Desconocido;3;100;0;0;0;0;1"};
    const QString desglose = MDFacturacion->TotalesComisionFactura(900, false, false, false, QString());
    EXPECT_TRUE(desglose.startsWith(QLatin1String("123|"))) << desglose.toStdString();
    EXPECT_EQ(Usados(desglose), esperados);

    // With the lines without commission: the kindless slot keeps zeros, the slot of kind
    // "Porcentaje" and commission 0 gets its base.
    QStringList conTodas = esperados;
    conTodas.insert(4, QStringLiteral("Porcentaje;0;100;0;0;0;0;5"));
    conTodas.insert(4, QStringLiteral(";0;0;0;0;0;0;4"));
    EXPECT_EQ(Usados(MDFacturacion->TotalesComisionFactura(900, false, false, false, QStringLiteral("IncluirLineasSinComision"))), conTodas);
}

TEST_F(Comisiones, BasesSinIVADescuentosMonedaYAgente)
{
    // The series decides that amounts include VAT. Without this row the whole 121 would be the
    // base and the commission 12.1.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Descripcion, NumeroDigitos, ModalidadIVA) VALUES (1, 'S', 6, 'IVA Incluido')"));
    Documentos(121);
    Linea(1, 1, 121, QStringLiteral("Porcentaje"), 10);
    // VAT included: 121.00 at 21 % is a base of 100.00.
    EXPECT_EQ(Usados(MDFacturacion->TotalesComisionFactura(900, false, false, false, QString())),
              QStringList{"Porcentaje;10;100;10;1,5;2,1;10,6;1"});

    // An agent's VAT type outside 0 to 5 counts as no VAT; without withholding.
    Agente(7, 0, 9);
    // With neither VAT nor withholding the net is the commission itself, 10.
    EXPECT_EQ(Usados(MDFacturacion->TotalesComisionAlbaran(100001, false, false)), QStringList{"Porcentaje;10;100;10;0;0;10;1"});

    // A missing invoice, note or agent gives an empty text.
    EXPECT_EQ(MDFacturacion->TotalesComisionFactura(901, false, false, false, QString()), QString());
    EXPECT_EQ(MDFacturacion->TotalesComisionAlbaran(100002, false, false), QString());
    // Invoice and note are still there and name agent 7, so the empty texts below can only come
    // from the missing agent. This goes last because no breakdown can be had afterwards.
    Ejecutar(QStringLiteral("DELETE FROM AGENTE"));
    EXPECT_EQ(MDFacturacion->TotalesComisionFactura(900, false, false, false, QString()), QString());
    EXPECT_EQ(MDFacturacion->TotalesComisionAlbaran(100001, false, false), QString());
}

// Amounts are turned into the base currency unless the invoice's own is asked for: 1500 at rate 2
// is 3000, less 10 % is 2700, and half of that is 1350. In the invoice's currency the same steps
// give 675, whose 5 % (33.75) rounds to 34; withholding 5 and VAT 7 leave 36.
TEST_F(Comisiones, DescuentosDeCabeceraYMonedaExtranjera)
{
    // 1500 in a currency at rate 2 with a 10 % commercial discount; half collected.
    Documentos(1500, 2, 2, 10);
    Linea(1, 1, 1500, QStringLiteral("Porcentaje"), 5);
    Cobro(1, 750, QStringLiteral("Contabilizado"));
    struct Caso
    {
        // In the order of the arguments of TotalesComisionFactura.
        bool dtos, cobrados, original;
        const char *slot;
    };
    const Caso casos[] = {
        {false, false, false, "Porcentaje;5;3000;150;22,5;31,5;159;1"},
        {true, false, false, "Porcentaje;5;2700;135;20,25;28,35;143,1;1"},
        // The collected share is the same in either currency: half.
        {true, true, false, "Porcentaje;5;1350;67,5;10,13;14,18;71,55;1"},
        // In the invoice's currency, rounded to its whole units.
        {true, true, true, "Porcentaje;5;675;34;5;7;36;1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(Usados(MDFacturacion->TotalesComisionFactura(900, c.dtos, c.cobrados, c.original, QString())), QStringList{QString::fromUtf8(c.slot)});
    }
    EXPECT_EQ(Usados(MDFacturacion->TotalesComisionAlbaran(100001, true, false)), QStringList{"Porcentaje;5;2700;135;20,25;28,35;143,1;1"});
}

// The function text of a line's concept decides what its account is for: "Comisionistas Varios"
// fills position 0 of both arrays and "Comisiones" position 1. The mask is correct only when both
// are found.
TEST_F(Comisiones, MascaraDeComisiones)
{
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('41000001', 'Agentes')"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('62300001', 'Comisiones')"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('62300002', 'Comisiones bis')"));
    Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Descripcion, Funcion) VALUES (1, 'Agentes', 'Comisionistas Varios')"));
    Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Descripcion, Funcion) VALUES (2, 'Gasto', 'Comisiones')"));
    Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Descripcion, Funcion) VALUES (3, 'Gasto bis', 'Comisiones')"));
    Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Descripcion, Funcion) VALUES (4, 'Otro', 'Ventas')"));
    const auto linea = [this](int mascara, int linea, const char *cuenta, int concepto) {
        Ejecutar(QStringLiteral("INSERT INTO LMASCARA (NumeroMascara, Linea, CodigoCuenta, CodigoConcepto) VALUES (%1, %2, '%3', %4)")
                     .arg(mascara)
                     .arg(linea)
                     .arg(QString::fromLatin1(cuenta))
                     .arg(concepto));
    };
    linea(1, 1, "41000001", 1);
    linea(1, 2, "62300001", 2);
    linea(1, 3, "62300002", 3); // a later line of the same function replaces the earlier one
    // Uses the agents' account again under a concept with another function. It must not count, so
    // the expected concept in position 0 stays 1 and does not become 4.
    linea(1, 4, "41000001", 4);
    linea(2, 1, "41000001", 1);
    // The account does not exist, and that spoils the whole mask: the good line after it does not
    // count either, so both positions end empty and both are reported as undefined after the
    // missing account. Mask 4, which has no lines, gives just those last two messages.
    linea(3, 1, "99999999", 1);
    linea(3, 2, "62300001", 2);

    struct Caso
    {
        int mascara;
        bool correcta;
        std::array<QString, 2> cuentas;
        std::array<int, 2> conceptos;
        QStringList avisos;
    };
    const Caso casos[] = {
        {1, true, {"41000001", "62300002"}, {1, 3}, {}},
        {2, false, {"41000001", ""}, {1, 0}, {"A|¡La máscara no tiene definida una cuenta de comisiones!"}},
        {3,
         false,
         {"", ""},
         {0, 0},
         {"A|¡ No existe la Cuenta 99999999 definida en la máscara !", "A|¡La máscara no tiene definida una cuenta de comisionistas varios!",
          "A|¡La máscara no tiene definida una cuenta de comisiones!"}},
        {4,
         false,
         {"", ""},
         {0, 0},
         {"A|¡La máscara no tiene definida una cuenta de comisionistas varios!", "A|¡La máscara no tiene definida una cuenta de comisiones!"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mascara);
        dialogos.clear();
        // Filled with values no case expects, to show that the operation overwrites both positions
        // even when the mask fails.
        std::array<QString, 2> cuentas{QStringLiteral("x"), QStringLiteral("y")};
        std::array<int, 2> conceptos{9, 9};
        EXPECT_EQ(MDFacturacion->TestMascaraComisionesOK(c.mascara, cuentas, conceptos), c.correcta);
        EXPECT_EQ(cuentas, c.cuentas);
        EXPECT_EQ(conceptos, c.conceptos);
        EXPECT_EQ(dialogos, c.avisos);
    }
}

// Customer 5 is in two centrals, and the answer is the lower code, 3, although 8 was stored first
// and has the lower line number. A customer in none gives 0.
TEST_F(Comisiones, CentralDeCompras)
{
    Ejecutar(QStringLiteral("INSERT INTO LCENTRAL (Codigo, Linea, CodigoCliente) VALUES (8, 1, 5)"));
    Ejecutar(QStringLiteral("INSERT INTO LCENTRAL (Codigo, Linea, CodigoCliente) VALUES (3, 4, 5)"));
    Ejecutar(QStringLiteral("INSERT INTO LCENTRAL (Codigo, Linea, CodigoCliente) VALUES (2, 1, 6)"));
    EXPECT_EQ(MDFacturacion->CentralCompra(5), 3);
    EXPECT_EQ(MDFacturacion->CentralCompra(6), 2);
    EXPECT_EQ(MDFacturacion->CentralCompra(7), 0);
}
