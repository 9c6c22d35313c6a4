// Preparation of the invoices of a selection: the invoice's date by the run's choice, the data
// and charges taken from its delivery notes, the list of corrected invoices, the billing data of
// the invoice customer, and the lines copied under the invoice's temporary number.
#include "FactFac3Prueba.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"

namespace {

class PreparacionFacturas : public FacturacionRun
{
protected:
    void SetUp() override
    {
        FacturacionRun::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, RazonSocial, CIF, Origen) "
                                "VALUES (1, 'Cliente', 'Cliente S.A.', 'B00000001', 'Nacional'), "
                                "(2, 'Otro', 'Otro S.L.', 'B00000002', 'Intracomunitario')"));
    }

    // A delivery note of customer 1 in euros.
    void Albaran(int numero, const char *fecha, const char *tipoPortes, double portes, const QString &rectificadas,
                 const QString &nombre = QStringLiteral("Nombre"))
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, TipoPortes, "
                                "ImportePortes, ImporteEmbalaje, NumeroFacturaRectificada, DtoComercial) "
                                "VALUES (%1, '%2', 1, %3, 1, '%4', %5, 1.5, %6, 0)")
                     .arg(numero)
                     .arg(QString::fromLatin1(fecha))
                     .arg(Entrecomillar(nombre))
                     .arg(QString::fromLatin1(tipoPortes))
                     .arg(portes)
                     .arg(Entrecomillar(rectificadas)));
    }
    void Linea(int albaran, int linea, double importe, double iva, double rgo, const QString &descripcion = QStringLiteral("x"))
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, "
                                "Importe, PorcentajeIVA, PorcentajeRgo, NumeroFactura) VALUES (%1, %2, 'ART', %3, 1, %4, %4, %5, %6, 0)")
                     .arg(albaran)
                     .arg(linea)
                     .arg(Entrecomillar(descripcion))
                     .arg(importe)
                     .arg(iva)
                     .arg(rgo));
    }
    // Invoice 1 of customer 1 made of the delivery notes, each with all its lines.
    void Seleccion(const QList<QPair<int, QList<int>>> &albaranes, int clienteFactura = 1)
    {
        FilaTemporal(1, 0, 0, 1, clienteFactura);
        for (const auto &[albaran, lineas] : albaranes) {
            FilaTemporal(1, albaran, 0, 1, clienteFactura);
            for (int l : lineas) FilaTemporal(1, albaran, l, 1, clienteFactura);
        }
    }
};

TEST_F(PreparacionFacturas, FechaDeLaFacturaSegunLaEleccion)
{
    // The later note comes first in key order.
    Albaran(10, "2024-03-05", "Pagados", 0, QString());
    Albaran(11, "2024-03-01", "Pagados", 0, QString());
    Seleccion({{10, {}}, {11, {}}});
    struct Caso
    {
        const char *fechaFacturacion;
        TDateTime esperada;
    };
    const Caso casos[] = {
        {"Fecha Albaran", EncodeDate(2024, 3, 1)},
        {"Fecha Primer Albaran", EncodeDate(2024, 3, 5)},
        {"Fecha Ultimo Albaran", EncodeDate(2024, 3, 5)},
        {"15/06/2024", EncodeDate(2024, 6, 15)},
        {"no es una fecha", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fechaFacturacion);
        modulo->TMPFactura->EmptyTable();
        modulo->FechaFacturacion = QString::fromLatin1(c.fechaFacturacion);
        modulo->PrepararFacturas(QString());
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(1)}));
        EXPECT_DOUBLE_EQ(modulo->TMPFactura->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), c.esperada);
    }
}

TEST_F(PreparacionFacturas, DatosYCargosDeLosAlbaranes)
{
    Albaran(10, "2024-03-05", "En Factura", 7, QStringLiteral("A1"), QStringLiteral("O'Brien"));
    Albaran(11, "2024-03-01", "Pagados", 5, QStringLiteral("A1"));
    Linea(10, 1, 100, 21, 5.2, QStringLiteral("Tornillo 'M8'"));
    Linea(11, 1, 50, 10, 1.4);
    Seleccion({{10, {1}}, {11, {1}}});
    // Advances: the notes' own and those taken at the point of sale for note 10.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET ImporteAnticipo = 5"));
    CrearTablas({QStringLiteral("EFECTIVO")});
    Ejecutar(QStringLiteral("INSERT INTO EFECTIVO (NumeroMovimiento, Tipo, NumeroEfecto, Importe) "
                            "VALUES (1, 'Anticipo', 10, 20.25), (2, 'Cobro', 10, 99), (3, 'Anticipo', 12, 99)"));
    modulo->FechaFacturacion = QStringLiteral("Fecha Albaran");
    modulo->EmpresaContable = 3;
    modulo->PrepararFacturas(QString());
    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(1)}));
    // The invoice charges freight as soon as one note does, and only that note's freight.
    EXPECT_EQ(Texto(QStringLiteral("TipoPortes")), "En Factura");
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImportePortes")), 7);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteEmbalaje")), 3);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteAnticipo")), 30.25);
    EXPECT_EQ(Texto(QStringLiteral("NumeroFacturaRectificada")), "A1");
    EXPECT_EQ(Texto(QStringLiteral("Nombre")), "Nombre");
    EXPECT_EQ(Texto(QStringLiteral("CIF")), "B00000001");
    EXPECT_EQ(Texto(QStringLiteral("Origen")), "Nacional");
    EXPECT_EQ(Texto(QStringLiteral("Contabilizada")), "NO");
    EXPECT_EQ(Texto(QStringLiteral("Anticipo")), "NO");
    EXPECT_EQ(modulo->TMPFactura->FieldByName(QStringLiteral("EmpresaContable"))->AsInteger(), 3);
    EXPECT_EQ(modulo->TMPFactura->FieldByName(QStringLiteral("NumeroFacturaReal"))->AsInteger(), 0);
    // Amounts: the lines' two pairs, then the charges (1.50 + 7 + 1.50 at no VAT) after them.
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible1")), 100);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible2")), 50);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible3")), 10);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteIVA1")), 21);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteRgo1")), 5.2);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteIVA2")), 5);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteRgo2")), 0.7);
    EXPECT_NEAR(Real(QStringLiteral("TotalFactura")), 191.90, 1e-9);
    // The lines are copied whole under the temporary number, quotes and all.
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT NumeroAlbaran, Linea, NumeroFactura, Descripcion FROM ")
                                                 + modulo->TMPLAlbaran->TableName()
                                                 + QStringLiteral(" ORDER BY NumeroAlbaran")),
              (QStringList{"10|1|1|Tornillo 'M8'", "11|1|1|x"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The note's charges enter the bases as the invoice's header took them, even when another
// workstation changes the note while the invoice is being prepared.
TEST_F(PreparacionFacturas, LasBasesTomanLosCargosQueTomaLaCabecera)
{
    Albaran(10, "2024-03-05", "En Factura", 7.25, QString());
    Linea(10, 1, 41.88, 21, 5.2);
    Seleccion({{10, {1}}});
    bool cambiado = false;
    modulo->TMPFactura->BeforePost = [&](TDataSet *) {
        if (cambiado) return;
        cambiado = true;
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET ImportePortes = 181.5, ImporteEmbalaje = 2.5 WHERE NumeroAlbaran = 10"));
    };
    modulo->FechaFacturacion = QStringLiteral("Fecha Albaran");
    modulo->PrepararFacturas(QString());
    modulo->TMPFactura->BeforePost = nullptr;
    ASSERT_TRUE(cambiado);
    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(1)}));
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImportePortes")), 7.25);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteEmbalaje")), 1.5);
    // 1.50 + 7.25 at no VAT after the line's pair.
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible1")), 41.88);
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible2")), 8.75);
    EXPECT_NEAR(Real(QStringLiteral("TotalFactura")), 41.88 + 8.79 + 2.18 + 8.75, 1e-9);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(PreparacionFacturas, ListaDeFacturasRectificadas)
{
    struct Caso
    {
        const char *primera, *segunda, *lista;
    };
    const Caso casos[] = {
        {"A1", "A1", "A1"}, {"A1", "B2", "A1,B2"}, {"", "A1", "A1"}, {"A1", "", "A1"}, {"A1,B2", "B2", "A1,B2"}, {"A1", "A11", "A1,A11"},
    };
    int albaran = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.primera) + " + " + c.segunda);
        modulo->TMPFactura->EmptyTable();
        modulo->Temporal->EmptyTable();
        Albaran(++albaran, "2024-03-01", "Pagados", 0, QString::fromLatin1(c.primera));
        Albaran(++albaran, "2024-03-02", "Pagados", 0, QString::fromLatin1(c.segunda));
        Seleccion({{albaran - 1, {}}, {albaran, {}}});
        modulo->PrepararFacturas(QString());
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(1)}));
        EXPECT_EQ(Texto(QStringLiteral("NumeroFacturaRectificada")), QString::fromLatin1(c.lista));
    }
}

TEST_F(PreparacionFacturas, DatosDeFacturacionDelClienteDeLaFactura)
{
    Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, RazonSocial, CIF) "
                            "VALUES (2, '1', 'Factura', 'Sede fiscal', 'Sede S.L.', '')"));
    Albaran(10, "2024-03-01", "Pagados", 0, QString());
    Seleccion({{10, {}}}, 2);
    modulo->PrepararFacturas(QString());
    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(1)}));
    EXPECT_EQ(modulo->TMPFactura->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(), 2);
    // Another customer: its own data, then its invoicing address (whose empty CIF is not taken).
    EXPECT_EQ(Texto(QStringLiteral("Nombre")), "Sede fiscal");
    EXPECT_EQ(Texto(QStringLiteral("RazonSocial")), "Sede S.L.");
    EXPECT_EQ(Texto(QStringLiteral("CIF")), "B00000002");
    EXPECT_EQ(Texto(QStringLiteral("Origen")), "Intracomunitario");
}

TEST_F(PreparacionFacturas, LineasDeFacturacionProvisional)
{
    ParametrosFacturacion(QStringLiteral("ModalidadFacturacion=Provisional"));
    FacturacionAnticipo = true;
    Albaran(10, "2024-03-01", "Pagados", 0, QString());
    Linea(10, 1, 100, 21, 0);
    Linea(10, 2, 100, 21, 0);
    // Only the selected line goes on the invoice.
    Seleccion({{10, {2}}});
    modulo->PrepararFacturas(QString());
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Linea, NumeroFactura, NumeroFacturaProvisional FROM ")
                                                 + modulo->TMPLAlbaran->TableName()),
              QStringList{QStringLiteral("2|0|1")});
    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(1)}));
    EXPECT_EQ(Texto(QStringLiteral("Anticipo")), "SI");
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("BaseImponible1")), 100);
}

// A line is copied column by column as the delivery note holds it: a "|" in its description
// and the line breaks of its long description are data; a null amount becomes 0.
TEST_F(PreparacionFacturas, LasLineasSeCopianComoLasTieneElAlbaran)
{
    Albaran(10, "2024-03-01", "Pagados", 0, QString());
    Linea(10, 1, 40.83, 21, 5.2, QStringLiteral("Tornillo | M8 de 12,5"));
    Linea(10, 2, 17.88, 10, 0);
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET DescripcionAmpliada = 'Caja de 100' + CHAR(13) + CHAR(10) + 'Acero' WHERE Linea = 1"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET Cantidad = NULL, DescripcionAmpliada = NULL WHERE Linea = 2"));
    Seleccion({{10, {1, 2}}});
    modulo->PrepararFacturas(QString());
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Linea, NumeroFactura, Descripcion, "
                                                            "REPLACE(REPLACE(DescripcionAmpliada, CHAR(13), '<CR>'), CHAR(10), '<LF>'), "
                                                            "Cantidad, Importe, PorcentajeRgo FROM ")
                                                 + modulo->TMPLAlbaran->TableName() + QStringLiteral(" ORDER BY Linea")),
              (QStringList{QStringLiteral("1|1|Tornillo | M8 de 12,5|Caja de 100<CR><LF>Acero|1|40,83|5,2"),
                           QStringLiteral("2|1|x||0|17,88|0")}));
    // The prepared lines are the table's rows, the invoice's amounts made of them.
    EXPECT_EQ(modulo->TMPLAlbaran->RecordCount(), 2);
    ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(1)}));
    EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteBruto")), 58.71);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The invoice row is written with its first delivery note's data; a note that cannot be
// found leaves the invoice's own columns alone, and an invoice number another preparation
// holds is refused with the message, the row of that preparation kept and nothing further
// prepared.
TEST_F(PreparacionFacturas, LaFacturaSeGrabaConSuPrimerAlbaranOSolaYUnNumeroTomadoSeRechaza)
{
    Albaran(10, "2024-03-05", "Pagados", 0, QString(), QStringLiteral("Ferretería"));
    Linea(10, 1, 12.5, 10, 0);
    modulo->FechaFacturacion = QStringLiteral("Fecha Albaran");
    struct Caso
    {
        const char *nombre;
        int albaran;        // the selection's note (99: none such)
        bool tomada;        // another preparation holds invoice 1
        const char *fila;   // the TMPFactura row of invoice 1
        int lineas;         // prepared lines
    };
    const Caso casos[] = {
        {"con su albarán", 10, false, "1|1|Ferretería|2024-03-05|NO|NO|15,25", 1},
        {"sin albarán", 99, false, "1|1||1899-12-30|NO|NO|0", 0},
        {"número tomado", 10, true, "1|7|Otra|1899-12-30|||181,5", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (TKRMTable *t : {modulo->Temporal, modulo->TMPFactura, modulo->TMPLAlbaran}) t->EmptyTable();
        dialogos.clear();
        if (c.tomada) {
            modulo->TMPFactura->Connection()->Execute(
                QStringLiteral("INSERT INTO ") + modulo->TMPFactura->TableName()
                + QStringLiteral(" (NumeroFactura, CodigoCliente, Nombre, TotalFactura) VALUES (1, 7, 'Otra', 181.5)"));
        }
        Seleccion({{c.albaran, {1}}});
        modulo->PrepararFacturas(QString());
        EXPECT_EQ(Filas(nucleo->DatabaseGeneral,
                        QStringLiteral("SELECT NumeroFactura, CodigoCliente, Nombre, CONVERT(VARCHAR(10), Fecha, 121), Contabilizada, "
                                       "EnviadaEMail, TotalFactura FROM ")
                            + modulo->TMPFactura->TableName()),
                  QStringList{QString::fromUtf8(c.fila)});
        EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM ") + modulo->TMPLAlbaran->TableName()),
                  QStringList{QString::number(c.lineas)});
        if (c.tomada) {
            ASSERT_EQ(dialogos.size(), 1);
            EXPECT_TRUE(dialogos.first().contains(QStringLiteral("¡La factura 1 no ha podido ser grabada!. Asegúrese de que no hay "
                                                                 "otro proceso de facturación activo. Motivo: ")))
                << dialogos.first().toStdString();
        } else {
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        }
    }
}

// An invoice whose number another preparation holds leaves nothing of its own: its lines go,
// while the other preparation's row and line, under the same invoice number, stay as they were.
TEST_F(PreparacionFacturas, UnNumeroTomadoNoQuitaLasLineasDeLaOtraPreparacion)
{
    Albaran(10, "2024-03-05", "Pagados", 0, QString());
    Linea(10, 1, 12.5, 21, 5.2);
    Linea(10, 2, 3.35, 10, 1.4);
    modulo->FechaFacturacion = QStringLiteral("Fecha Albaran");
    TADOConnection *conexion = modulo->TMPFactura->Connection();
    conexion->Execute(QStringLiteral("INSERT INTO ") + modulo->TMPFactura->TableName()
                      + QStringLiteral(" (NumeroFactura, CodigoCliente, Nombre, TotalFactura) VALUES (1, 7, 'Otra', 181.5)"));
    conexion->Execute(QStringLiteral("INSERT INTO ") + modulo->TMPLAlbaran->TableName()
                      + QStringLiteral(" (NumeroAlbaran, Linea, NumeroFactura, Importe, PorcentajeIVA) VALUES (10, 2, 1, -181.5, 21)"));
    Seleccion({{10, {1, 2}}});
    modulo->PrepararFacturas(QString());
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT NumeroFactura, CodigoCliente, Nombre FROM ")
                                                 + modulo->TMPFactura->TableName()),
              QStringList{QStringLiteral("1|7|Otra")});
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT NumeroAlbaran, Linea, NumeroFactura, Importe FROM ")
                                                 + modulo->TMPLAlbaran->TableName()),
              QStringList{QStringLiteral("10|2|1|-181,5")});
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.last().contains(QStringLiteral("¡La factura 1 no ha podido ser grabada!. ")))
        << dialogos.join(u'\n').toStdString();
}

// An invoice of one note whose lines bring more VAT pairs than it has bases is refused whole:
// neither its row nor its lines stay prepared, in the work tables or in the rows they hold.
TEST_F(PreparacionFacturas, UnaFacturaConMasParesQueBasesNoDejaNadaPreparado)
{
    Albaran(10, "2024-03-05", "Pagados", 0, QString());
    Linea(10, 1, 12.5, 21, 5.2);
    Linea(10, 2, 3.35, 10, 1.4);
    Linea(10, 3, -181.5, 4, 0.5);
    Linea(10, 4, 2.5, 0, 0);
    Seleccion({{10, {1, 2, 3, 4}}});
    modulo->PrepararFacturas(QString());
    for (TKRMTable *t : {modulo->TMPFactura, modulo->TMPLAlbaran}) {
        EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*) FROM ") + t->TableName()), QStringList{QStringLiteral("0")});
        EXPECT_TRUE(t->IsEmpty()) << t->objectName().toStdString();
    }
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("¡La factura 1 tiene más de tres tipos de IVA y Recargo distintos (")))
        << dialogos.first().toStdString();
}

// The lines of the notes are prepared in their order; a line the work table refuses (its key
// is held already) gets its message and leaves the held row alone, every other line of its
// note and of the next one prepared.
TEST_F(PreparacionFacturas, UnaLineaRechazadaSeAvisaYLasDemasSePreparan)
{
    Albaran(10, "2024-03-01", "Pagados", 0, QString());
    Albaran(11, "2024-03-02", "Pagados", 0, QString());
    Linea(10, 1, 12.5, 21, 0);
    Linea(10, 2, 3.35, 21, 0);
    Linea(10, 3, -181.5, 10, 0);
    Linea(11, 1, 2.5, 10, 0);
    Linea(11, 2, 40.83, 21, 0);
    modulo->TMPLAlbaran->Connection()->Execute(QStringLiteral("INSERT INTO ") + modulo->TMPLAlbaran->TableName()
                                               + QStringLiteral(" (NumeroAlbaran, Linea, NumeroFactura, Importe, PorcentajeIVA) VALUES (10, 2, 7, 181.5, 21)"));
    Seleccion({{10, {1, 2, 3}}, {11, {1, 2}}});
    modulo->PrepararFacturas(QString());
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT NumeroAlbaran, Linea, NumeroFactura, Importe FROM ")
                                                 + modulo->TMPLAlbaran->TableName() + QStringLiteral(" ORDER BY NumeroAlbaran, Linea")),
              (QStringList{QStringLiteral("10|1|1|12,5"), QStringLiteral("10|2|7|181,5"), QStringLiteral("10|3|1|-181,5"),
                           QStringLiteral("11|1|1|2,5"), QStringLiteral("11|2|1|40,83")}));
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("¡El albarán 10 no ha podido ser marcado con la factura 1! Motivo: ")))
        << dialogos.first().toStdString();
}

// Each preparation of the same module reads the advances taken at the point of sale for its
// own note as they stand then: a movement added after an earlier preparation counts.
TEST_F(PreparacionFacturas, LosAnticiposDelPuntoDeVentaDeCadaAlbaranSeLeenEnSuPreparacion)
{
    Albaran(10, "2024-03-05", "Pagados", 0, QString());
    Albaran(11, "2024-03-06", "Pagados", 0, QString());
    Linea(10, 1, 100, 21, 0);
    Linea(11, 1, 50, 21, 0);
    CrearTablas({QStringLiteral("EFECTIVO")});
    Ejecutar(QStringLiteral("INSERT INTO EFECTIVO (NumeroMovimiento, Tipo, NumeroEfecto, Importe) VALUES (1, 'Anticipo', 10, 12.5)"));
    struct Caso
    {
        int albaran;
        const char *movimiento; // added before the preparation
        double anticipo;
    };
    const Caso casos[] = {
        {10, nullptr, 12.5},
        {11, "(2, 'Anticipo', 11, 2.5)", 2.5},
        {10, "(3, 'Anticipo', 10, -181.5)", -169},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.albaran);
        for (TKRMTable *t : {modulo->Temporal, modulo->TMPFactura, modulo->TMPLAlbaran}) t->EmptyTable();
        if (c.movimiento)
            Ejecutar(QStringLiteral("INSERT INTO EFECTIVO (NumeroMovimiento, Tipo, NumeroEfecto, Importe) VALUES ")
                     + QString::fromLatin1(c.movimiento));
        Seleccion({{c.albaran, {1}}});
        modulo->PrepararFacturas(QString());
        ASSERT_TRUE(modulo->TMPFactura->FindKey({Variant(1)}));
        EXPECT_DOUBLE_EQ(Real(QStringLiteral("ImporteAnticipo")), c.anticipo);
    }
}

} // namespace
