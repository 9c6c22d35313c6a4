// Component consumption of a posted work report: exits in proportion to the parts reported,
// waste entries, components bought for the operation, components consumed by hand, and the
// removal of an earlier posting's exits.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

// Posts the materials of report 10 of order 55. Tests change stock, parameters or components, call
// Consumir, and then look at three places that must agree: the movements in MOVIMTO, the material
// lines in PARTMAT and the list of movement numbers in the report's own row.
class ConsumoParte : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PARTMAT"), QStringLiteral("CORDEN"), QStringLiteral("ARTICULO")});
        if (HasFatalFailure()) return;
        // The starting rules: a component bought for the operation is not consumed, and materials
        // used by hand are asked for. Tests that need the opposite update the row and refresh the
        // module.
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, MantenerStockEntradasComp, SolicitarDtoMateriales) "
                                "VALUES (1, 'NO', 'SI')"));
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORN', 'Tornillo'), ('VIRUTA', 'Viruta'), "
                                "('COLA', 'Cola')"));
        // Two screws are consumed for each part, while 0.5 of VIRUTA is produced as waste, so one
        // posting covers both directions of movement.
        Componente(QStringLiteral("TORN"), 1, 2, QStringLiteral("Pieza"));
        Componente(QStringLiteral("VIRUTA"), 2, 0.5, QStringLiteral("Desperdicio"));
        // The report being posted: 10 finished, 1 defective and 3 recoverable legs.
        Informe i;
        i.parte = 10;
        i.fecha = "2024-02-01";
        i.terminada = 10;
        i.defectuosas = 1;
        i.recuperable = 3;
        Parte(i);
        // Posting works on the report's current row and writes the movement numbers into it, so
        // the table stays open and placed on report 10 for the whole test.
        tabla = std::make_unique<TKRMTable>();
        tabla->SetTableName(QStringLiteral("PARTE"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(tabla.get()));
        ASSERT_TRUE(tabla->Locate(QStringLiteral("NumeroParte"), Variant(10)));
        // Questions of type "P" take their answer from the queue, one for each question. With the
        // queue empty the response is left untouched.
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            if (MensajeTipo == QLatin1String("P") && !respuestas.isEmpty()) MensajeRespuesta = respuestas.takeFirst();
            return int(TfGENEMENS::mrOk);
        };
        // Stands in for the editable list of materials: it notes the definition received and
        // returns the rows unchanged, as a user would who accepts the proposal.
        HooksGenemodu().mantenimientoLista = [this](const QString &parametros, const QString &datos) {
            definiciones << parametros;
            return datos;
        };
    }
    // The list hook captures this fixture, so it is cleared before the object goes away. The query
    // and the table are released before the base fixture is taken down.
    void TearDown() override
    {
        HooksGenemodu().mantenimientoLista = nullptr;
        operacion.reset();
        tabla.reset();
        OrdenFabricacion::TearDown();
    }

    // Adds a component to operation 1 of the legs; the quantity is per part. With manual set to
    // "SI" the component is one consumed by hand. The number is written with a decimal point
    // whatever the locale, as SQL needs, and the texts pass through Literal to be quoted.
    void Componente(const QString &codigo, int linea, double cantidad, const QString &tipo, const QString &manual = QStringLiteral("NO"))
    {
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, "
                                "NumeroOperacion, Cantidad, Tipo, Precio, DescuentoManual, Descripcion) VALUES (55, 'PATA', %1, "
                                "%2, 1, %3, %4, 1.25, %5, 'x')")
                     .arg(linea)
                     .arg(Literal(codigo))
                     .arg(cantidad)
                     .arg(Literal(tipo), Literal(manual)));
    }

    void Consumir()
    {
        // A new query for each posting, so that changes a test made to the order, such as its
        // reserved lots, are read again.
        operacion = std::make_unique<TKRMQuery>();
        operacion->SetSQLText(QStringLiteral(
            "SELECT OO.NumeroOrden, OO.NumeroSecuencia, OO.CodigoComponente, OO.NumeroOperacion, OO.CodigoProceso, "
            "O.NumerosLoteReservados FROM OORDEN OO JOIN ORDEN O ON O.Numero = OO.NumeroOrden WHERE OO.NumeroOrden = 55 AND "
            "OO.NumeroSecuencia = 10"));
        ASSERT_TRUE(TModuloDatos::EjecutarQuery(operacion.get(), QStringLiteral("Open")));
        MDProduccion->ConsumirMaterialesParte(tabla.get(), operacion.get(), QString());
    }

    // Ordered by movement number, so the text also fixes the sequence in which the movements were
    // created.
    QString Movimientos()
    {
        const auto q = Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Cantidad, NumeroLote, "
                                                              "NumeroDocumento, LineaDocumento FROM MOVIMTO ORDER BY Numero"));
        return q.join(u'\n');
    }

    std::unique_ptr<TKRMTable> tabla;
    // The operation last passed to the posting. It is a member so that it outlives Consumir and
    // can be released in order by TearDown.
    std::unique_ptr<TKRMQuery> operacion;
    QStringList respuestas;
    // Empty as long as the list of materials was not shown, which lets a test check that no
    // confirmation was asked.
    QStringList definiciones;
};

TEST_F(ConsumoParte, ConsumeEnProporcionALasPiezasYDevuelveElDesperdicio)
{
    Consumir();
    // 2 × (10 + 1): recoverable parts do not consume; waste enters without lot.
    EXPECT_EQ(Movimientos(), QStringLiteral("SOF|TORN|22||55|10\nEDE|VIRUTA|5,5||55|10"));
    // Both materials have a line, the waste too, numbered from 1 within the order, component and
    // operation.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*), MIN(Linea), MAX(Linea) FROM PARTMAT WHERE NumeroOrden = 55 "
                                                "AND CodigoComponente = 'PATA' AND NumeroOperacion = 1")),
              QStringLiteral("2|1|2"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoMaterial, Descripcion, Cantidad FROM PARTMAT WHERE Linea = 1")),
              QStringLiteral("TORN|Tornillo|22"));
    // Each movement number in the report ends with a line break, so two breaks mean two movements.
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("NumeroMovimientoSalida"))->AsString().count(QStringLiteral("\r\n")), 2);
}

TEST_F(ConsumoParte, PostearDeNuevoSustituyeLasSalidasAnteriores)
{
    Consumir();
    // The second posting first removes what the first one left. Without that there would be four
    // movements and 44 screws out for the same 11 parts.
    Consumir();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("2"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM PARTMAT")), QStringLiteral("2"));
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("NumeroMovimientoSalida"))->AsString().count(QStringLiteral("\r\n")), 2);

    // Movements removed by someone else count as removed: the list is emptied and written anew.
    Ejecutar(QStringLiteral("DELETE FROM MOVIMTO"));
    Ejecutar(QStringLiteral("DELETE FROM PARTMAT"));
    Consumir();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("2"));
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("NumeroMovimientoSalida"))->AsString().count(QStringLiteral("\r\n")), 2);
}

TEST_F(ConsumoParte, UnComponenteCompradoParaLaOperacionNoSeConsume)
{
    // The destination names the order and the sequence, 55/10, which is what ties the purchase
    // line to this operation.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Destino) VALUES (7, 1, 'TORN', 'OF:55/10')"));
    Consumir();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE CodigoArticulo = 'TORN'")), QStringLiteral("0"));

    // With this parameter on, the purchase no longer prevents the exit, and the usual 2 × 11 = 22
    // screws leave stock.
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET MantenerStockEntradasComp = 'SI'"));
    TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
    Consumir();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Cantidad FROM MOVIMTO WHERE CodigoArticulo = 'TORN'")), QStringLiteral("22"));
}

TEST_F(ConsumoParte, UnComponenteManualSinCantidadLaPregunta)
{
    // Quantity 0 together with manual consumption leaves nothing to calculate from, so the user
    // has to be asked.
    Componente(QStringLiteral("COLA"), 3, 0, QStringLiteral("Pieza"), QStringLiteral("SI"));
    respuestas << QStringLiteral("0");
    Consumir();
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(dialogos.last(), QStringLiteral("P|Introduzca la cantidad para el componente COLA de la OF/Secuencia 55/10:"));
    // An answer of 0 means that nothing was used: there is no movement, and the list of materials
    // is not even opened.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE CodigoArticulo = 'COLA'")), QStringLiteral("0"));
    EXPECT_TRUE(definiciones.isEmpty());

    // 0,25 per part over 11 parts, confirmed through the list.
    respuestas << QStringLiteral("0,25");
    Consumir();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TipoMovimiento, Cantidad FROM MOVIMTO WHERE CodigoArticulo = 'COLA'")),
              QStringLiteral("SOF|2,75"));
    // Exactly one list for the two postings so far, since the first one ended at the answer 0.
    ASSERT_EQ(definiciones.size(), 1);
    EXPECT_TRUE(definiciones[0].startsWith(QStringLiteral("Titulo=Material Utilizado Propuesto\r\nFormato=0,0,700,0;\r\nNumeroCampos=8")));
    EXPECT_TRUE(definiciones[0].endsWith(QStringLiteral("Version,ftString,-1;NumeroLote,ftString,-1;FechaCaducidad,ftDateTime,-1;")));

    // Without confirmation, components consumed by hand are left alone.
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET SolicitarDtoMateriales = 'NO'"));
    TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
    respuestas << QStringLiteral("0,25");
    Consumir();
    // The 2.75 of the previous posting is gone too, because posting again withdraws the earlier
    // exits before deciding on new ones.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE CodigoArticulo = 'COLA'")), QStringLiteral("0"));
}

TEST_F(ConsumoParte, SinOperacionSoloSeRetiranLasSalidas)
{
    Consumir();
    // A null operation is accepted and means removal alone: the movements, the material lines and
    // the list in the report are all emptied.
    MDProduccion->ConsumirMaterialesParte(tabla.get(), nullptr, QString());
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM PARTMAT")), QStringLiteral("0"));
    EXPECT_TRUE(tabla->FieldByName(QStringLiteral("NumeroMovimientoSalida"))->AsString().isEmpty());
}

TEST_F(ConsumoParte, LosLotesReservadosSeUsanPrimeroYSoloParaSuComponente)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    // Lots are only assigned with this control on. The row is replaced and the warehouse module
    // refreshed, as it is the one that holds this parameter.
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlNumeroLote) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, NumeroLote, "
                            "StockLote) VALUES (1, 'TORN', '2024-01-02', '1899-12-30 08:00:00', 'EC', 5.5, 'L''1', 5.5), "
                            "(2, 'TORN', '2024-01-02', '1899-12-30 08:00:00', 'EC', 0, 'L2', 0), "
                            "(3, 'TORN', '2024-01-01', '1899-12-30 08:00:00', 'EC', 30.25, 'L3', 30.25), "
                            "(4, 'OTRO', '2024-01-01', '1899-12-30 08:00:00', 'EC', 40, 'L9', 40)"));
    // One "article;lot" pair per line, in order of use. L9 belongs to another article, L2 has no
    // stock, and the doubled quote stores the lot L'1.
    Ejecutar(QStringLiteral("UPDATE ORDEN SET NumerosLoteReservados = 'OTRO;L9\r\nTORN;L''1\r\nTORN;L2\r\nTORN;L3' "
                            "WHERE Numero = 55"));
    Consumir();
    // 22 screws are needed: L'1 gives its 5.5, L2 is passed over with 0, and L3 gives the
    // remaining 16.5 of its 30.25. L3 is the older stock, so the order of the reservation goes
    // before the date. Numbers up to 4 are the entries inserted above.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, Cantidad, NumeroLote FROM MOVIMTO WHERE Numero > 4 "
                                                     "ORDER BY Numero"))
                  .join(u'\n'),
              QStringLiteral("TORN|5,5|L'1\nTORN|16,5|L3\nVIRUTA|5,5|"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroLote FROM PARTMAT WHERE Linea = 1")), QStringLiteral("L'1"));
}

TEST_F(ConsumoParte, UnMovimientoRechazadoDetieneElPosteo)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    // With warehouse control on, the first screw movement is refused, since nothing here gives it
    // a warehouse.
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    try {
        Consumir();
        // Reached only if no exception came; without this line the test would pass when the
        // refusal is ignored.
        FAIL() << "the refused movement did not stop the posting";
    } catch (const EAbort &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("¡Error insertando movimiento!. Motivo: El movimiento del artículo TORN")))
            << e.Message().toStdString();
    }
    // The material line is not written when its movement fails, so PARTMAT never names an exit
    // that does not exist.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM PARTMAT")), QStringLiteral("0"));
}

} // namespace
