// The checks and the pricing of customer-order lines in the entry form: the customer's own
// article code, prices from the customer's ranges, optimal batches, delivery dates, pick lists,
// the ban on cancelling a served line, the header's customer and the recalculation question,
// the customer-article agreement taken from a line, and the risk step.
#include "PedipediPrueba.h"

#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/rtl/DateTime.h"
#include "sales/Factecla.h"

#include <QApplication>

namespace {

class ValidacionPedido : public FormularioPedidosCliente
{
protected:
    void SetUp() override
    {
        FormularioPedidosCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("TARIFA"), QStringLiteral("GACLIART"), QStringLiteral("GACLIARR")});
        // TORNILLO is "MB-77" for customer 5, who buys it by ranges of quantity: below 50 at 3.00,
        // from 50 at 2.50, from 100 at 2.00. Its optimal batch is 50.
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET LoteOptimo = 50 WHERE Codigo = 'TORNILLO'"));
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo, Descripcion, PrecioVenta, "
                                "RangosPorLoteOptimo) VALUES (5, 'TORNILLO', 'MB-77', 'Tornillo de O''Brien', 3, 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTR (CodigoCliente, CodigoArticulo, Linea, DesdeFecha, HastaFecha, DesdeCantidad, "
                                "HastaCantidad, PrecioVenta) VALUES "
                                "(5, 'TORNILLO', 1, '2000-01-01', '2099-12-31', 0, 49.999, 3), "
                                "(5, 'TORNILLO', 2, '2000-01-01', '2099-12-31', 50, 99.999, 2.5), "
                                "(5, 'TORNILLO', 3, '2000-01-01', '2099-12-31', 100, 1000000, 2)"));
        Pedido(7); // Monday 2 November 2026
    }

    void RangosPorLoteOptimo(const char *valor)
    {
        Ejecutar(QStringLiteral("UPDATE CLIEARTI SET RangosPorLoteOptimo = '%1'").arg(QLatin1String(valor)));
    }
    // Types a value into a column of the line and leaves the column.
    bool Teclear(const char *campo, const QString &valor)
    {
        Columna(campo);
        forma->Table2->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        return forma->ValidacionDatosOK(forma->DBGrid1);
    }
    QStringList Textos() const
    {
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }
    QString Lineas(int numero = 7)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, Importe, Estado FROM LPEDIDO "
                                                      "WHERE NumeroRegistro = %1 ORDER BY Linea")
                                           .arg(numero))
            .join(u'\n');
    }
    double Numero(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsFloat(); }
};

} // namespace

TEST_F(ValidacionPedido, ElCodigoDelClienteSeVuelveElDelArticuloYElPrecioSaleDeSusRangos)
{
    TfPEDIPEDI &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("MB-77")));
    EXPECT_EQ(Linea("CodigoArticulo"), QStringLiteral("TORNILLO"));
    EXPECT_EQ(Linea("Descripcion"), QStringLiteral("Tornillo de O'Brien"));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("120")));
    EXPECT_DOUBLE_EQ(Numero("Precio"), 2.0);
    EXPECT_DOUBLE_EQ(Numero("Importe"), 240.0);
    EXPECT_EQ(Linea("TipoComision"), QStringLiteral("Porcentaje"));
    // A price typed by hand stays when a discount is typed; the amount follows.
    Columna("Precio");
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(2.2);
    ASSERT_TRUE(Teclear("Dto1", QStringLiteral("10")));
    EXPECT_DOUBLE_EQ(Numero("Precio"), 2.2);
    EXPECT_DOUBLE_EQ(Numero("Importe"), 237.6);
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Lineas(), QStringLiteral("1|TORNILLO|120|2,2|237,6|Pendiente"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente FROM LPEDIDO WHERE NumeroRegistro = 7")), QStringLiteral("5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ValidacionPedido, ElTotalDeUnArticuloConLoteOptimoSeReparteEnLotesYResto)
{
    RangosPorLoteOptimo("SI");
    TfPEDIPEDI &f = Abrir();
    struct Caso
    {
        const char *total;
        const char *lineas;
    };
    // 120: two batches priced as one batch (2.50, not the 2.00 of 100) and the remainder at its own
    // price; 30: one line.
    const Caso casos[] = {{"120", "1|TORNILLO|100|2,5|250|Pendiente\n2|TORNILLO|20|3|60|Pendiente"},
                          {"30", "1|TORNILLO|30|3|90|Pendiente"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
        TModuloDatos::RefrescarTabla(f.Table2);
        dialogos.clear();
        f.Table2->Append();
        respuestas = {QStringLiteral("SI"), QString::fromLatin1(c.total)};
        EXPECT_FALSE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
        EXPECT_EQ(Textos().value(0), QStringLiteral("El artículo TORNILLO tiene rangos por lote optimo para este cliente. ¿Desea "
                                                    "introducir la cantidad completa a continuación? En caso contrario deberá "
                                                    "introducir las líneas manualmente."));
        EXPECT_EQ(Textos().value(1), QStringLiteral("Cantidad total para el artículo TORNILLO"));
        EXPECT_EQ(Lineas(), QString::fromLatin1(c.lineas));
        EXPECT_TRUE(f.MotivoGrabacion.isEmpty());
        if (EnEdicion(f.Table2)) f.Table2->Cancel();
    }
}

TEST_F(ValidacionPedido, UnTotalConLetrasNoGrabaNadaYNoRepiteLaPregunta)
{
    RangosPorLoteOptimo("SI");
    TfPEDIPEDI &f = Abrir();
    f.Table2->Append();
    respuestas = {QStringLiteral("SI"), QStringLiteral("12O")};
    EXPECT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    EXPECT_EQ(Textos().value(2), QStringLiteral("¡El valor de Cantidad total es incorrecto! Repita por favor."));
    EXPECT_EQ(Lineas(), QString());
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    // Answered "NO", the line is entered by hand and the article is not asked about again, and
    // a line quantity that is a multiple of the batch is priced as one batch.
    dialogos.clear();
    f.Table2->Cancel();
    f.Table2->Append();
    respuestas = {QStringLiteral("NO")};
    EXPECT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    EXPECT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("150")));
    EXPECT_DOUBLE_EQ(Numero("Precio"), 2.5);
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("120")));
    EXPECT_DOUBLE_EQ(Numero("Precio"), 2.0);
}

TEST_F(ValidacionPedido, FechasDeEntrega)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET DiasTransito = 2 WHERE Codigo = 5"));
    TfPEDIPEDI &f = Abrir();
    f.Table2->Append();
    struct Caso
    {
        const char *campo;
        int dia; // of November 2026; the order is of Monday the 2nd
        bool valida;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"FechaEntrega", 7, true, "I|La Fecha de Entrega es Sábado o Domingo"},
        {"FechaEntrega", 8, true, "I|La Fecha de Entrega es Sábado o Domingo"},
        {"FechaEntrega", 1, false, "A|¡La Fecha de Entrega no puede ser menor que la Fecha del Pedido!"},
        {"FechaEntrega", 2, true, ""},
        {"FechaEntrega", 6, true, ""},
        {"FechaEntregaJIT", 14, true, "I|La Fecha de Entrega JIT es Sábado o Domingo"},
        {"FechaEntregaJIT", 1, false, "A|¡La Fecha de Entrega JIT no puede ser menor que la Fecha del Pedido!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.campo << " " << c.dia);
        dialogos.clear();
        Columna(c.campo);
        f.Table2->FieldByName(QString::fromLatin1(c.campo))->SetAsDateTime(EncodeDate(2026, 11, c.dia));
        EXPECT_EQ(f.ValidacionDatosOK(f.DBGrid1), c.valida);
        EXPECT_EQ(dialogos.join(u'\n'), QString::fromUtf8(c.mensaje));
    }
    // Leaving the JIT date (Tuesday the 10th) sets the delivery date two transit days earlier.
    dialogos.clear();
    f.Table2->FieldByName(QStringLiteral("FechaEntrega"))->Clear();
    ASSERT_TRUE(Teclear("FechaEntregaJIT", QStringLiteral("10/11/2026")));
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("FechaEntrega"))->AsDateTime(), EncodeDate(2026, 11, 8));
}

TEST_F(ValidacionPedido, UnaLineaServidaNoSeAnulaYElEstadoEsUnoDeLaLista)
{
    LineaPedido(7, 1);
    LineaPedido(7, 2);
    Servida(7, 1);
    TfPEDIPEDI &f = Abrir();
    f.Table2->First();
    respuestas = {QStringLiteral("SI")}; // "La línea se ha servido parcialmente…"
    f.Table2->Edit();
    EXPECT_FALSE(Teclear("Estado", QStringLiteral("Anulado")));
    EXPECT_EQ(Textos().value(1), QStringLiteral("¡No se puede anular un pedido parcial o totalmente servido, introduzca una nueva linea "
                                                "con la cantidad anulada!"));
    f.Table2->Cancel();
    // The other line can be cancelled; a state outside the list, empty included, cannot be given.
    f.Table2->Last();
    f.Table2->Edit();
    for (const char *estado : {"Cerrado", "", "anulado "}) {
        SCOPED_TRACE(estado);
        dialogos.clear();
        EXPECT_FALSE(Teclear("Estado", QString::fromLatin1(estado)));
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El valor \"") + QString::fromLatin1(estado)
                                        + QStringLiteral("\" de la columna \"Estado\" no es correcto !")});
    }
    dialogos.clear();
    EXPECT_TRUE(Teclear("Estado", QStringLiteral("Anulado")));
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Lineas(), QStringLiteral("1|TORNILLO|10|2|20|Pendiente\n2|TORNILLO|10|2|20|Anulado"));
}

TEST_F(ValidacionPedido, UnPedidoNuevoSinClienteNoSeGraba)
{
    TfPEDIPEDI &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_FALSE(f.ValidacionDatosOK(nullptr));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe asignar el Código del Cliente!")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("1"));
}

TEST_F(ValidacionPedido, SuPedidoRepetidoSoloAvisa)
{
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET SuPedido = 'O''Brien-1' WHERE NumeroRegistro = 7"));
    Pedido(8);
    TfPEDIPEDI &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("SuPedido"))->SetAsString(QStringLiteral("O'Brien-1"));
    EXPECT_TRUE(f.ValidacionDatosOK(nullptr));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Ya existen pedidos de este cliente con el mismo nº de Su Pedido!")});
    // Its own order does not count.
    f.Table1->Cancel();
    f.Table1->FindKey({Variant(7)});
    dialogos.clear();
    f.Table1->Edit();
    EXPECT_TRUE(f.ValidacionDatosOK(nullptr));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A new date asks whether the lines are recalculated: "SI" prices them again from the
// customer's conditions, "NO" keeps their prices; they follow the header's date either way.
TEST_F(ValidacionPedido, CambiarLaFechaRecalculaLasLineasSoloSiSeQuiere)
{
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 120, 9);
    LineaPedido(7, 2, QStringLiteral("TUERCA"), 1, 4, QStringLiteral("Terminado"));
    TfPEDIPEDI &f = Abrir();
    struct Caso
    {
        QStringList respuestas;
        int dia;
        const char *lineas;
    };
    const Caso casos[] = {
        {{QStringLiteral("NO")}, 3, "1|TORNILLO|120|9|1080|Pendiente"},
        // "SI", and "NO" to the second question on finished lines: nothing is recalculated.
        {{QStringLiteral("SI"), QStringLiteral("NO")}, 4, "1|TORNILLO|120|9|1080|Pendiente"},
        {{QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")}, 5, "1|TORNILLO|120|2|240|Pendiente"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dia);
        dialogos.clear();
        f.Table1->Edit();
        f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(EncodeDate(2026, 11, c.dia));
        respuestas = c.respuestas;
        f.GrabarDatos(f.Table1);
        EXPECT_EQ(Textos().value(0), QStringLiteral("El cambio que ha realizado afecta a las líneas del pedido. ¿Desea que se recalculen "
                                                    "los datos asociados a las líneas?"));
        if (c.respuestas.size() > 1)
            EXPECT_EQ(Textos().value(1), QStringLiteral("Existen líneas de pedido en estado \"Terminado\". ¿Desea que se recalculen los "
                                                        "datos de todas formas?"));
        EXPECT_EQ(Lineas().section(u'\n', 0, 0), QString::fromLatin1(c.lineas));
        EXPECT_EQ(Valor(QStringLiteral("SELECT DATEDIFF(day, '2026-11-01', Fecha) FROM LPEDIDO WHERE NumeroRegistro = 7 AND Linea = 1")),
                  QString::number(c.dia - 1));
    }
}

// With AgregarPrecioAEspec the line's price becomes the customer's agreement (its texts kept
// whole, quotes included), and the agreements master opens on it.
TEST_F(ValidacionPedido, LaLineaGrabadaGeneraLaEspecificacionYAbreElMaestro)
{
    RegistrarClaseFormulario<TfFACTECLA>(QStringLiteral("TfFACTECLA"));
    Parametros(QStringLiteral("Series = 'NO', SituacionPedido = 'Pendiente', AgregarPrecioAEspec = 'SI'"));
    TfPEDIPEDI &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TUERCA")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("4")));
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tuerca 1/2\" d'O'Brien"));
    Columna("Precio");
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(1.25);
    respuestas = {QStringLiteral("SI")};
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Textos().value(0), QStringLiteral("¿Desea generar una especificación para esta línea?"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, PrecioVenta FROM CLIEARTI WHERE CodigoCliente = 5 AND CodigoArticulo = 'TUERCA'")),
              QStringLiteral("Tuerca 1/2\" d'O'Brien|1,25"));
    TfFACTECLA *maestro = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *m = qobject_cast<TfFACTECLA *>(w)) maestro = m;
    ASSERT_NE(maestro, nullptr);
    EXPECT_EQ(maestro->Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("TUERCA"));
    // A second line of the article updates the agreement when the user agrees.
    if (EnEdicion(f.Table2)) f.Table2->Cancel();
    dialogos.clear();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TUERCA")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("2")));
    Columna("Precio");
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(1.5);
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Textos().value(1), QStringLiteral("La especificación ya existe ¿Desea actualizarla con los nuevos valores?"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, PrecioVenta FROM CLIEARTI WHERE CodigoCliente = 5 AND CodigoArticulo = 'TUERCA'")),
              QStringLiteral("Tuerca 1/2\" d'O'Brien|1,5"));
    delete maestro;
    RegistrarClaseFormulario(QStringLiteral("TfFACTECLA"), TFabricaFormulario());
}

// The risk step: with risk control on, a line that takes the customer over its limit, or a
// customer with unpaid bills, is warned about and the line posts all the same.
TEST_F(ValidacionPedido, ConControlDeRiesgosElPasoDelRiesgoAvisaYLaLineaSeGraba)
{
    CrearTablas({QStringLiteral("COBRO")});
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CuentaContable = '43000005' WHERE Codigo = 5"));
    const QString supera = QStringLiteral("¡El riesgo supera el límite establecido para el cliente!");
    const QString impagados = QStringLiteral("¡El cliente tiene efectos impagados!");
    struct Caso
    {
        const char *control;
        double limite;
        bool impagado;
        QStringList avisos;
    };
    // The line: 10 at 3.00, 30.00 without taxes.
    const Caso casos[] = {
        {"SI", 20, false, {supera}},
        {"SI", 1000, false, {}},
        {"SI", -1, true, {impagados}},
        {"SI", 20, true, {supera, impagados}},
        {"NO", 20, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.limite));
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, ControlRiesgosCliente) VALUES (1, '%1')").arg(QLatin1String(c.control)));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET LimiteRiesgo = %1 WHERE Codigo = 5").arg(c.limite));
        Ejecutar(QStringLiteral("DELETE FROM COBRO"));
        if (c.impagado)
            Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, FechaVencimiento, CodigoCuenta, Situacion, "
                                    "Importe, Cambio) VALUES (2026, 1, 1, '2026-01-01', '43000005', 'Impagado', 5, 1)"));
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDO"));
        delete forma.data();
        dialogos.clear();
        TfPEDIPEDI &f = Abrir();
        f.Table2->Append();
        ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
        ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("10")));
        f.GrabarDatos(f.Table2);
        EXPECT_EQ(Textos(), c.avisos);
        EXPECT_EQ(Lineas(), QStringLiteral("1|TORNILLO|10|3|30|Pendiente"));
    }
}

// A risk statement that fails gives no figure: the failure is shown and the customer, with a
// limit of 1000.50 the line would stay within, is warned about as over it; the line posts.
TEST_F(ValidacionPedido, SinCifraDeRiesgoSeAvisaComoSobreElLimite)
{
    CrearTablas({QStringLiteral("COBRO")});
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CuentaContable = '43000005', LimiteRiesgo = 1000.5 WHERE Codigo = 5"));
    Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
    Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, ControlRiesgosCliente) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    // The receivables' statement names a column COBRO no longer has.
    Ejecutar(QStringLiteral("DROP TABLE COBRO"));
    Ejecutar(QStringLiteral("CREATE TABLE COBRO (Ejercicio SMALLINT NOT NULL, NumeroEfecto INT NOT NULL, NumeroOrden SMALLINT NOT NULL, "
                            "Importe FLOAT NULL, CodigoCuenta VARCHAR(10) NULL, Situacion VARCHAR(20) NULL)"));
    TfPEDIPEDI &f = Abrir();
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    ASSERT_TRUE(Teclear("Cantidad", QStringLiteral("10")));
    dialogos.clear();
    f.GrabarDatos(f.Table2);
    const QStringList textos = Textos();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.first().startsWith(QStringLiteral("¡No es posible ejecutar la sentencia SQL. Motivo: "))) << textos.first().toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("¡El riesgo supera el límite establecido para el cliente!"))) << textos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(), QStringLiteral("1|TORNILLO|10|3|30|Pendiente"));
}

// With versions in use: the article typed takes its version, the version column offers it and
// its other versions, and only those are accepted.
TEST_F(ValidacionPedido, VersionesCantidadMinimaYLineasDeTexto)
{
    CrearTablas({QStringLiteral("PARAALMA")});
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlVersion) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Version = 'B', OtrasVersiones = 'A' + CHAR(13) + CHAR(10) + 'B' + CHAR(13) + CHAR(10) + "
                            "'C', CantidadMinimaEnvio = 10 WHERE Codigo = 'TORNILLO'"));
    TfPEDIPEDI &f = Abrir();
    const auto versiones = [&f] {
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
            if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String("Version")) return f.DBGrid1->Columns()[i]->PickList();
        return QStringList{QStringLiteral("sin columna")};
    };
    f.Table2->Append();
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    EXPECT_EQ(Linea("Version"), QStringLiteral("B"));
    EXPECT_EQ(versiones(), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_FALSE(Teclear("Version", QStringLiteral("Z")));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El valor \"Z\" de la columna \"Versión\" no es correcto !")});
    EXPECT_TRUE(Teclear("Version", QStringLiteral("C")));
    // Below the minimum quantity per shipment: a warning only.
    dialogos.clear();
    EXPECT_TRUE(Teclear("Cantidad", QStringLiteral("5")));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("La Cantidad introducida es inferior a la Cantidad Mínima de Envio del Artículo TORNILLO")});
    dialogos.clear();
    EXPECT_TRUE(Teclear("Cantidad", QStringLiteral("10")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.GrabarDatos(f.Table2);
    // A new line with text only is finished as it is posted.
    if (!EnEdicion(f.Table2)) f.Table2->Append();
    Columna("Descripcion");
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Entregar en el muelle 3"));
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado, Descripcion FROM LPEDIDO WHERE NumeroRegistro = 7 AND Linea = 2")),
              QStringLiteral("Terminado|Entregar en el muelle 3"));
}

// The lines are those of the header on screen: recalculating an order's lines after a new date
// leaves another order's lines alone.
TEST_F(ValidacionPedido, RecalcularUnPedidoNoTocaLasLineasDeOtro)
{
    LineaPedido(7, 1, QStringLiteral("TORNILLO"), 120, 9);
    Pedido(8);
    LineaPedido(8, 1, QStringLiteral("TORNILLO"), 120, 9);
    TfPEDIPEDI &f = Abrir();
    EXPECT_EQ(f.NumeroPedido(), 8);
    f.Table1->FindKey({Variant(7)});
    QStringList lineas;
    for (f.Table2->First(); !f.Table2->Eof(); f.Table2->Next())
        lineas << f.Table2->FieldByName(QStringLiteral("NumeroRegistro"))->AsString() + u'/' + Linea("Linea");
    EXPECT_EQ(lineas, QStringList{QStringLiteral("7/1")});
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(EncodeDate(2026, 11, 9));
    respuestas = {QStringLiteral("SI")};
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(Lineas(7), QStringLiteral("1|TORNILLO|120|2|240|Pendiente"));
    EXPECT_EQ(Lineas(8), QStringLiteral("1|TORNILLO|120|9|1080|Pendiente"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DATEDIFF(day, '2026-11-02', Fecha) FROM LPEDIDO WHERE NumeroRegistro = 8")), QStringLiteral("0"));
}

// An article that does not exist (a quote in its code included) is offered for creation;
// refused, the line stays where it was and nothing is posted.
TEST_F(ValidacionPedido, UnArticuloQueNoExisteSinCrearloNoPasa)
{
    TfPEDIPEDI &f = Abrir();
    f.Table2->Append();
    respuestas = {QStringLiteral("NO")};
    EXPECT_FALSE(Teclear("CodigoArticulo", QStringLiteral("T'8")));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No existe el Artículo. ¿Desea crearlo ahora?")});
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Lineas(), QString());
}
