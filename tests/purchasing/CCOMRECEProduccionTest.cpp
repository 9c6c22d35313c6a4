// Receipt lines that report to manufacturing and work orders: the work report of an operation a
// supplier did, the material of a manufacturing order and of a work order with their exits
// from stock, and how editing and deleting a line replace and remove what it reported.
#include "LineasRecepcionPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/FormatDateTime.h"
#include "production/FABRMODU.h"

namespace {

// The production module with work-report posting answered here: every call is noted
// ("Actualizar|operator|report|hh:nn:ss|dd/mm/yyyy") and answered as told.
class ProduccionSustituta : public TMDProduccion
{
public:
    using TMDProduccion::TMDProduccion;
    bool ActualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte) override
    {
        llamadas << Nota(QStringLiteral("Actualizar"), CodigoOperario, NumeroParte, Hora, Fecha);
        return respuesta;
    }
    bool DesactualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte) override
    {
        llamadas << Nota(QStringLiteral("Desactualizar"), CodigoOperario, NumeroParte, Hora, Fecha);
        return respuesta;
    }
    static QString Nota(const QString &Que, int Operario, int Parte, TDateTime Hora, TDateTime Fecha)
    {
        return QStringList{Que, QString::number(Operario), QString::number(Parte), FormatDateTime(QStringLiteral("hh:nn:ss"), Hora),
                           FormatDateTime(QStringLiteral("dd/mm/yyyy"), Fecha)}
            .join(u'|');
    }
    QStringList llamadas;
    bool respuesta = true;
};

class ProduccionRecepcion : public LineasRecepcion
{
protected:
    QStringList TablasMas() const override
    {
        return LineasRecepcion::TablasMas() + QStringList{QStringLiteral("PARTE"), QStringLiteral("PARTMAT"),
                                                          QStringLiteral("PARTMATF"), QStringLiteral("PARAPROD"),
                                                          QStringLiteral("PARAFABR"), QStringLiteral("LPEDIDOC"),
                                                          QStringLiteral("BONO"), QStringLiteral("CORDEN")};
    }
    void SetUp() override
    {
        LineasRecepcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"PARAPROD", "PARAFABR"})
            if (Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))) == QLatin1String("0"))
                Ejecutar(QStringLiteral("INSERT INTO %1 (IdRegistro) VALUES (1)").arg(QLatin1String(tabla)));
        Ejecutar(QStringLiteral("UPDATE PARAPROD SET MantenerStockEntradasComp = 'NO'"));
        Ejecutar(QStringLiteral("UPDATE PARAFABR SET GenerarMovimientoMaterial = 'SI'"));
        Ejecutar(QStringLiteral("UPDATE PARAALMA SET AlmacenFabricacion = 'FAB'"));
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
        delete MDProduccion;
        produccion = new ProduccionSustituta(QCoreApplication::instance());
        MDProduccion = produccion;
        MDProduccion->ModuloDatosCreate(MDProduccion);
        MDFabricacion = new TMDFabricacion(QCoreApplication::instance());
        MDFabricacion->ModuloDatosCreate(MDFabricacion);

        Articulo(QStringLiteral("A"));
        Articulo(QStringLiteral("PIEZA"));
        // Order 5 makes PIEZA; its sequence 1 is the supplier's, operation 10.
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Situacion) VALUES (5, 'PIEZA', 'Abierta')"));
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, TipoOperacion, "
                                "CodigoProceso, Cantidad, SituacionOrden) VALUES (5, 1, 'PIEZA', 10, 'Externa', 'P1', 10, 'Abierta')"));
        // Work order 3 with its commercial unit 1.
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (3, 'Abierta')"));
        Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, Cantidad) VALUES (3, '1', 2)"));
    }
    void TearDown() override
    {
        delete MDFabricacion;
        MDFabricacion = nullptr;
        LineasRecepcion::TearDown();
    }

    void ParametroProduccion(const char *tabla, const char *campo, const QString &valor)
    {
        Ejecutar(QStringLiteral("UPDATE %1 SET %2 = %3").arg(QLatin1String(tabla), QLatin1String(campo), Literal(valor)));
        TModuloDatos::RefrescarTabla(QLatin1String(tabla) == QLatin1String("PARAPROD") ? MDProduccion->Parametros
                                                                                      : MDFabricacion->Parametros);
    }

    // A line of the article with the quantity, price 3 and the destination, posted.
    void GrabarCon(const QString &articulo, double cantidad, const QString &destino = QString())
    {
        NuevaLinea(articulo, cantidad, 3);
        if (!destino.isEmpty()) forma->Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(destino);
        forma->Table2->Post();
    }
    // The current line's quantity changed, its price typed again, and posted.
    void CambiarCantidad(double cantidad)
    {
        forma->Table2->Edit();
        Teclear("Cantidad", Variant(cantidad));
        Teclear("Precio", Variant(3.0));
        forma->Table2->Post();
    }

    QStringList Partes()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT CodigoOperario, Hora, NumeroOrden, NumeroSecuencia, CodigoProceso, "
                                    "CantidadTerminada, GradoAvance, CantidadDefectuosas, CodigoComponente, NumeroOperacion, "
                                    "PiezasContables, Importe FROM PARTE ORDER BY Hora"));
    }
    QStringList PartesMateriales()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT P.NumeroOrden, P.CodigoComponente, P.Linea, P.CodigoMaterial, P.Cantidad, "
                                                      "P.Precio, P.Importe, P.NumeroOperacion, M.TipoMovimiento, M.Cantidad, "
                                                      "M.NumeroDocumento FROM PARTMAT P LEFT JOIN MOVIMTO M ON M.Numero = "
                                                      "P.NumeroMovimiento ORDER BY P.Linea"));
    }
    QStringList PartesMaterialesOT()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT P.NumeroParte, P.NumeroOrden, P.Unidad, P.CodigoArticulo, P.CodigoProveedor, "
                                                      "P.Cantidad, P.Importe, M.TipoMovimiento, M.CodigoAlmacen, M.NumeroDocumento "
                                                      "FROM PARTMATF P LEFT JOIN MOVIMTO M ON M.Numero = P.NumeroMovimiento "
                                                      "ORDER BY P.NumeroParte"));
    }
    QString Cuenta(const char *tabla) { return Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))); }

    ProduccionSustituta *produccion = nullptr;
};

// An operation received in full is finished (grade "3"), a part of it is under way ("2"); two
// reports at one date and time are kept one second apart.
TEST_F(ProduccionRecepcion, ElParteDeUnaOperacionExternaLlevaSuGradoDeAvance)
{
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado) "
                            "VALUES (40, 1, 'OF:5/1', 10, 'Pendiente')"));
    TfCCOMRECE &f = Abrir();
    GrabarCon(QStringLiteral("OF:5/1"), 4);
    GrabarCon(QStringLiteral("OF:5/1"), 10);
    EXPECT_EQ(Partes(), (QStringList{QStringLiteral("0|30/12/1899 10:00:00|5|1|7|4|2|0|PIEZA|10|SI|12"),
                                     QStringLiteral("0|30/12/1899 10:00:01|5|1|7|10|3|0|PIEZA|10|SI|30")}));
    EXPECT_EQ(produccion->llamadas, (QStringList{QStringLiteral("Actualizar|0|0|10:00:00|10/03/2026"),
                                                 QStringLiteral("Actualizar|0|0|10:00:01|10/03/2026")}));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1|OF:5/1|4"), QStringLiteral("2|OF:5/1|10")}));
    EXPECT_FALSE(TransaccionEnCurso);
    Q_UNUSED(f);
}

// Editing the line takes its report back and writes the new one; deleting it takes it back.
TEST_F(ProduccionRecepcion, EditarYEliminarLaLineaRehaceYQuitaSuParte)
{
    TfCCOMRECE &f = Abrir();
    GrabarCon(QStringLiteral("OF:5/1"), 4);
    produccion->llamadas.clear();
    CambiarCantidad(6);
    EXPECT_EQ(produccion->llamadas, (QStringList{QStringLiteral("Desactualizar|0|0|10:00:00|10/03/2026"),
                                                 QStringLiteral("Actualizar|0|0|10:00:00|10/03/2026")}));
    EXPECT_EQ(Partes(), QStringList{QStringLiteral("0|30/12/1899 10:00:00|5|1|7|6|3|0|PIEZA|10|SI|18")});
    produccion->llamadas.clear();
    f.Table2->Delete();
    EXPECT_EQ(produccion->llamadas, QStringList{QStringLiteral("Desactualizar|0|0|10:00:00|10/03/2026")});
    EXPECT_EQ(Cuenta("PARTE"), QStringLiteral("0"));
    EXPECT_TRUE(Lineas().isEmpty());

    // A report the production module refuses to take back stays, and so does the line.
    GrabarCon(QStringLiteral("OF:5/1"), 4);
    produccion->respuesta = false;
    dialogos.clear();
    f.Table2->Delete();
    EXPECT_EQ(Cuenta("PARTE"), QStringLiteral("1"));
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|OF:5/1|4")});
    EXPECT_FALSE(TransaccionEnCurso);
}

// When the report cannot be stored, the line is refused and nothing of it is written.
TEST_F(ProduccionRecepcion, UnParteQueNoSePuedeAgregarDeshaceLaLinea)
{
    // Receipts' reports of every second of the minute: every try is refused.
    for (int segundo = 0; segundo < 60; ++segundo)
        Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden) "
                                "VALUES (0, '2026-03-10', '1899-12-30 10:00:%1', 0, 6)")
                     .arg(segundo, 2, 10, QLatin1Char('0')));
    TfCCOMRECE &f = Abrir();
    NuevaLinea(QStringLiteral("OF:5/1"), 4, 3);
    dialogos.clear();
    EXPECT_THROW(f.Table2->Post(), EAbort);
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No ha sido posible agregar el Parte!. Motivo: ")))
        << dialogos.first().toStdString();
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("PRIMARY KEY"))) << dialogos.first().toStdString();
    f.Table2->Cancel();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroOrden = 5")), QStringLiteral("0"));
    EXPECT_EQ(Cuenta("MOVIMTO"), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// With the production module itself, the receipt of the supplier's operation posts its work
// report: the last operation of PIEZA enters the parts received; deleting the line takes the
// report and its entry back.
TEST_F(ProduccionRecepcion, LaRecepcionDeUnaOperacionExternaPosteaSuParte)
{
    delete MDProduccion;
    produccion = nullptr;
    MDProduccion = new TMDProduccion(QCoreApplication::instance());
    MDProduccion->ModuloDatosCreate(MDProduccion);
    TfCCOMRECE &f = Abrir();
    dialogos.clear();
    GrabarCon(QStringLiteral("OF:5/1"), 4);
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|OF:5/1|4")});
    EXPECT_EQ(Partes(), QStringList{QStringLiteral("0|30/12/1899 10:00:00|5|1|7|4|3|0|PIEZA|10|SI|12")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Cantidad, NumeroDocumento, LineaDocumento "
                                                     "FROM MOVIMTO WHERE TipoMovimiento = 'EOF'")),
              QStringList{QStringLiteral("EOF|PIEZA|4|5|1")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PARTE P JOIN MOVIMTO M ON M.Numero = P.NumeroMovimientoEntrada")),
              QStringLiteral("1"));
    // A subcontracted report earns no bonus.
    EXPECT_EQ(Cuenta("BONO"), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);

    f.Table2->Delete();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Cuenta("PARTE"), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE TipoMovimiento = 'EOF'")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Material received for a manufacturing order is reported to it and leaves stock for it.
TEST_F(ProduccionRecepcion, ElMaterialDeUnaOrdenDeFabricacionSeReportaYSaleDelAlmacen)
{
    const struct
    {
        const char *destino;
        QStringList partes;
    } casos[] = {
        {"OF:5/1", {QStringLiteral("5|PIEZA|1|A|2|3|6|10|SOF|2|5")}},
        // The order has no sequence 9: named with "/", nothing; the order alone, its article with
        // no operation.
        {"OF:5/9", {}},
        {"OF:5", {QStringLiteral("5|PIEZA|1|A|2|3|6|0|SOF|2|5")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.destino);
        TfCCOMRECE &f = Abrir();
        GrabarCon(QStringLiteral("A"), 2, QString::fromLatin1(c.destino));
        EXPECT_EQ(PartesMateriales(), c.partes) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|A|2")});
        f.Table2->Delete();
        EXPECT_EQ(Cuenta("PARTMAT"), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE TipoMovimiento = 'SOF'")), QStringLiteral("0"));
    }
}

TEST_F(ProduccionRecepcion, EditarElMaterialDeUnaOrdenSustituyeSuParteYSuSalida)
{
    TfCCOMRECE &f = Abrir();
    GrabarCon(QStringLiteral("A"), 2, QStringLiteral("OF:5/1"));
    CambiarCantidad(5);
    EXPECT_EQ(PartesMateriales(), QStringList{QStringLiteral("5|PIEZA|1|A|5|3|15|10|SOF|5|5")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE TipoMovimiento = 'SOF'")), QStringLiteral("1"));
    EXPECT_EQ(Movimientos(1), QStringList{QStringLiteral("EC|5|3|15|A")});
    Q_UNUSED(f);
}

// With the material kept in stock nothing is reported to the order.
TEST_F(ProduccionRecepcion, ConElStockMantenidoNoHayParteNiSalida)
{
    ParametroProduccion("PARAPROD", "MantenerStockEntradasComp", QStringLiteral("SI"));
    TfCCOMRECE &f = Abrir();
    GrabarCon(QStringLiteral("A"), 2, QStringLiteral("OF:5/1"));
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("1|A|2")});
    EXPECT_EQ(Cuenta("PARTMAT"), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE TipoMovimiento = 'SOF'")), QStringLiteral("0"));
    Q_UNUSED(f);
}

// A material report the server refuses takes the whole line back.
TEST_F(ProduccionRecepcion, UnParteDeMaterialesRechazadoDeshaceLaLinea)
{
    TfCCOMRECE &f = Abrir();
    f.ParteMat->BeforePost = [](TDataSet *) { throw EDatabaseError(QStringLiteral("Rechazado por el servidor")); };
    NuevaLinea(QStringLiteral("A"), 2, 3);
    f.Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(QStringLiteral("OF:5/1"));
    dialogos.clear();
    EXPECT_THROW(f.Table2->Post(), EAbort);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ No ha sido posible actualizar el Parte de Materiales!")))
        << dialogos.join(u'\n').toStdString();
    f.Table2->Cancel();
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Cuenta("MOVIMTO"), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Material for a work order or one of its units: the report, and the exit from the
// manufacturing warehouse unless the works parameters leave it out.
TEST_F(ProduccionRecepcion, ElMaterialDeUnaOrdenDeTrabajoSeReportaConSuSalida)
{
    const struct
    {
        const char *destino, *generar;
        QStringList partes;
    } casos[] = {
        {"OT:3", "SI", {QStringLiteral("1|3||A|7|2|6|SOF|FAB|3")}},
        {"UC:3/1", "SI", {QStringLiteral("1|3|1|A|7|2|6|SOF|FAB|3")}},
        {"OT:3", "NO", {QStringLiteral("1|3||A|7|2|6|||")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.destino), QLatin1String(c.generar)).toStdString());
        ParametroProduccion("PARAFABR", "GenerarMovimientoMaterial", QString::fromLatin1(c.generar));
        TfCCOMRECE &f = Abrir();
        GrabarCon(QStringLiteral("A"), 2, QString::fromLatin1(c.destino));
        EXPECT_EQ(PartesMaterialesOT(), c.partes) << dialogos.join(u'\n').toStdString();
        if (!c.partes.isEmpty()) {
            // An edit replaces the report, a deletion removes it with its exit.
            CambiarCantidad(5);
            EXPECT_EQ(Cuenta("PARTMATF"), QStringLiteral("1"));
            EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM PARTMATF")), QStringLiteral("5"));
        }
        f.Table2->Delete();
        EXPECT_EQ(Cuenta("PARTMATF"), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE TipoMovimiento = 'SOF'")), QStringLiteral("0"));
    }
}

} // namespace
