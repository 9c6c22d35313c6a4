// The situation of an operation of a manufacturing order, recomputed from its work reports:
// the grade, the sums of quantities (counted parts only), times and costs (every report) up to
// a date, the pending receipts of subcontracting orders, the neighbouring operations of its
// component and the good quantity made of a component.
#include "OrdenFabricacionPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/DateTime.h"

namespace {

// Asks the production module for the progress of single operations and compares the answers with
// sums worked out by hand from the work reports of the base fixture. A call names the wanted
// figures in a semicolon list and gets a Variant array in the same order, which Numeros turns into
// doubles. The tests read the same few reports from different sides, so changing one of them
// shifts expected numbers in several tests. Tests that need other rows add or delete them before
// they ask.
class Situacion : public OrdenFabricacion
{
protected:
    TMDProduccion &P() { return *MDProduccion; }

    // The numbers of an array, an empty element as NaN.
    static QList<double> Numeros(const Variant &v)
    {
        QList<double> out;
        // A result that is not an array gives an empty list, which the callers' size checks catch
        // before they index it. NaN compares unequal to every number, so an empty element cannot
        // pass for an expected 0.
        for (int i = 0; v.isArray() && i < v.count(); ++i) out << (v[i].isEmpty() ? qQNaN() : v[i].toDouble());
        return out;
    }
};

TEST_F(Situacion, ElGradoEsElMayorDeLosPartes)
{
    // The grade comes back as text. An operation without reports and order 0 both give "0", unlike
    // the GradoAvance element for an order without operations, which is empty text.
    EXPECT_EQ(P().GradoAvanceOperacion(kOrden, 10), QStringLiteral("3"));
    EXPECT_EQ(P().GradoAvanceOperacion(kOrden, 20), QStringLiteral("1"));
    EXPECT_EQ(P().GradoAvanceOperacion(kOrden, 30), QStringLiteral("0")); // no report
    EXPECT_EQ(P().GradoAvanceOperacion(0, 10), QStringLiteral("0"));
}

TEST_F(Situacion, LasCantidadesCuentanSoloPiezasContablesYLosTiemposTodos)
{
    const Variant v = P().SituacionOperacionVar(kOrden, 10,
                                                QStringLiteral("CantidadTerminada;CantidadDefectuosasParte;CantidadRecuperable;"
                                                               "TiempoPreparacion;TiempoEjecucion;TiempoOperario;"
                                                               "CostePreparacion;CosteEjecucion;CosteOperario"),
                                                0);
    ASSERT_TRUE(v.isArray());
    const QList<double> n = Numeros(v);
    ASSERT_EQ(n.size(), 9);
    EXPECT_DOUBLE_EQ(n[0], 20.5);   // the report whose parts do not count is left out
    EXPECT_DOUBLE_EQ(n[1], 1.5);
    EXPECT_DOUBLE_EQ(n[2], 0.25);
    EXPECT_DOUBLE_EQ(n[3], 0.5);
    EXPECT_DOUBLE_EQ(n[4], 2.25 + 1.25); // times count every report
    EXPECT_DOUBLE_EQ(n[5], 2.5);
    // Each cost is a time multiplied by a rate, as 0.5 x 30.5 = 15.25. Execution adds both reports
    // and a separate amount, 68.625 + 4.75 + 38.125 = 111.5, so the report left out of the
    // quantities still costs.
    EXPECT_DOUBLE_EQ(n[6], 0.5 * 30.5);
    EXPECT_DOUBLE_EQ(n[7], 2.25 * 30.5 + 4.75 + 1.25 * 30.5);
    EXPECT_DOUBLE_EQ(n[8], 2.5 * 18.5);
    EXPECT_TRUE(v[0].isNumeric());
}

TEST_F(Situacion, UnParteDeInspeccionSoloAportaSuImporte)
{
    const QList<double> n = Numeros(P().SituacionOperacionVar(kOrden, 20, QStringLiteral("CosteEjecucion;TiempoEjecucion"), 0));
    ASSERT_EQ(n.size(), 2);
    EXPECT_DOUBLE_EQ(n[0], 100.5);
    EXPECT_DOUBLE_EQ(n[1], 3);
}

TEST_F(Situacion, LosNombresDesconocidosDejanSuElementoVacio)
{
    // An unknown name leaves an empty element when a known one follows it, but adds nothing at the
    // end of the list: "CantidadTerminada;Nada" gives one element. "Nada" alone still gives one,
    // empty.
    const struct
    {
        const char *campos;
        QStringList elementos;
    } casos[] = {
        {"GradoAvance;Nada;CantidadTerminada", {"3", "<vacío>", "20.5"}},
        {"CantidadTerminada;Nada", {"20.5"}},
        {"GradoAvance;;CantidadTerminada", {"3"}},   // an empty name ends the list
        {"Nada", {"<vacío>"}},
        {"CantidadTerminadaParte;GradoAvance", {"20.5", "3"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campos);
        const Variant v = P().SituacionOperacionVar(kOrden, 10, QString::fromLatin1(c.campos), 0);
        QStringList elementos = Elementos(v);
        // Numbers as the C locale writes them.
        for (int i = 0; i < elementos.size(); ++i)
            if (v[i].isNumeric()) elementos[i] = QString::number(v[i].toDouble());
        EXPECT_EQ(elementos, c.elementos);
    }
    // The loop writes numbers as text before it compares, so a numeric 3 would also have matched
    // there; this line fixes that the grade is delivered as text.
    EXPECT_TRUE(P().SituacionOperacionVar(kOrden, 10, QStringLiteral("GradoAvance;Nada;CantidadTerminada"), 0)[0].isText());
    // Order 0 and an empty list still return an array with one empty element, not a null Variant.
    EXPECT_EQ(Elementos(P().SituacionOperacionVar(0, 10, QStringLiteral("GradoAvance"), 0)), QStringList{"<vacío>"});
    EXPECT_EQ(Elementos(P().SituacionOperacionVar(kOrden, 10, QString(), 0)), QStringList{"<vacío>"});
}

TEST_F(Situacion, UnaFechaLimiteCuentaLosPartesHastaElla)
{
    // A limit of 0 means no limit. The quantity is complete on 10 January with 2.25 of execution
    // time; the other 1.25 arrives on 12 January without any quantity, so 11 January still gives
    // 2.25.
    const struct
    {
        TDateTime fecha;
        double terminada, ejecucion;
    } casos[] = {
        {0, 20.5, 3.5},
        {EncodeDate(2024, 1, 9), 0, 0},
        {EncodeDate(2024, 1, 10), 20.5, 2.25}, // on the day itself
        {EncodeDate(2024, 1, 11), 20.5, 2.25},
        {EncodeDate(2024, 1, 12), 20.5, 3.5},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fecha);
        const QList<double> n = Numeros(P().SituacionOperacionVar(kOrden, 10, QStringLiteral("CantidadTerminada;TiempoEjecucion"), c.fecha));
        ASSERT_EQ(n.size(), 2);
        EXPECT_DOUBLE_EQ(n[0], c.terminada);
        EXPECT_DOUBLE_EQ(n[1], c.ejecucion);
    }
    const Variant fin = P().SituacionOperacionVar(kOrden, 10, QStringLiteral("FechaFinalizacion"), 0);
    ASSERT_TRUE(fin[0].isDateTime());
    EXPECT_EQ(fin[0].toDateTime(), EncodeDate(2024, 1, 12));
}

TEST_F(Situacion, LaSecuenciaCeroMideLaUltimaOperacionDelArticulo)
{
    const QList<double> n = Numeros(P().SituacionOperacionVar(kOrden, 0, QStringLiteral("CantidadTerminada"), 0));
    ASSERT_EQ(n.size(), 1);
    EXPECT_DOUBLE_EQ(n[0], 6.25);   // sequence 40, the last of MESA
    // Without operations of the article: sums of 0 and an empty grade.
    const Variant v = P().SituacionOperacionVar(kOrdenSinOperaciones, 0, QStringLiteral("CantidadTerminada;GradoAvance"), 0);
    // Both elements are there even without an operation to measure. They are read straight from
    // the Variant because the second is text.
    ASSERT_EQ(v.count(), 2);
    EXPECT_DOUBLE_EQ(v[0].toDouble(), 0);
    EXPECT_TRUE(v[1].isText());
    EXPECT_EQ(v[1].toString(), QString());
}

TEST_F(Situacion, LoPendienteDeRecibirDeLosPedidosDeSubcontratacion)
{
    // The article code of a subcontracting line carries the order and the operation. For operation
    // 20 the cancelled line is left out, and 12.5 ordered less 2.5 received leaves 10; the 7
    // belong to operation 10.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado) VALUES "
                            "(31, 1, 'OF:55/20', 12.5, 'Pendiente'), (31, 2, 'OF:55/20', 2.5, 'Anulado'), "
                            "(32, 1, 'OF:55/10', 7, 'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, NumeroPedido, LineaPedido, Cantidad) VALUES (8, 1, 31, 1, 2.5)"));
    const Variant v = P().SituacionOperacionVar(kOrden, 20, QStringLiteral("GradoAvance;CantidadPendienteRecibir"), 0);
    ASSERT_EQ(v.count(), 2);
    EXPECT_EQ(v[0].toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(v[1].toDouble(), 10);
    // Alone in the list it needs no statement on the reports.
    EXPECT_DOUBLE_EQ(P().SituacionOperacionVar(kOrden, 10, QStringLiteral("CantidadPendienteRecibir"), 0)[0].toDouble(), 7);
}

TEST_F(Situacion, OperacionesAnteriorYSiguienteDelMismoComponente)
{
    const QString campos = QStringLiteral("CantidadTerminada");
    // The previous operation is looked for within the component, so 30 has none although 20 lies
    // before it. The answer is then a null Variant, so a caller must test isNull before taking
    // element 0.
    EXPECT_DOUBLE_EQ(P().SituacionOperacionAnteriorVar(kOrden, 20, campos)[0].toDouble(), 20.5);
    EXPECT_TRUE(P().SituacionOperacionAnteriorVar(kOrden, 10, campos).isNull());   // the first of PATA
    EXPECT_TRUE(P().SituacionOperacionAnteriorVar(kOrden, 30, campos).isNull());   // the first of MESA
    EXPECT_TRUE(P().SituacionOperacionAnteriorVar(kOrden, 99, campos).isNull());
    EXPECT_TRUE(P().SituacionOperacionAnteriorVar(0, 20, campos).isNull());
    // The next operation with progress, by operation number.
    EXPECT_DOUBLE_EQ(P().SituacionOperacionSiguienteVar(kOrden, 10, campos, 0)[0].toDouble(), 12.5);
    // None after it: the last operation of the order's article.
    EXPECT_DOUBLE_EQ(P().SituacionOperacionSiguienteVar(kOrden, 20, campos, 0)[0].toDouble(), 6.25);
    EXPECT_DOUBLE_EQ(P().SituacionOperacionSiguienteVar(kOrden, 30, campos, 0)[0].toDouble(), 6.25);
    EXPECT_TRUE(P().SituacionOperacionSiguienteVar(kOrden, 99, campos, 0).isNull());
    EXPECT_TRUE(P().SituacionOperacionSiguienteVar(0, 10, campos, 0).isNull());
    // A report of grade "0" is no progress.
    Informe cero;
    cero.parte = 9;
    cero.secuencia = 20;
    cero.operacion = 2;
    cero.grado = "0";
    Parte(cero, kOrden);
    // Report 3 gave operation 20 its 12.5 and has to go, or it would still count as progress. The
    // grade "0" report that remains is passed over, and the search ends at the 6.25 of operation
    // 40.
    Ejecutar(QStringLiteral("DELETE FROM PARTE WHERE NumeroParte = 3"));
    EXPECT_DOUBLE_EQ(P().SituacionOperacionSiguienteVar(kOrden, 10, campos, 0)[0].toDouble(), 6.25);
}

TEST_F(Situacion, PrimeraYUltimaOperacionDeSuComponente)
{
    // Sequences 10 and 20 belong to PATA, 30 and 40 to MESA: the numbering runs on, while first
    // and last start again with each component.
    const struct
    {
        int orden, secuencia;
        bool primera, ultima;
    } casos[] = {
        {kOrden, 10, true, false}, {kOrden, 20, false, true}, {kOrden, 30, true, false},
        {kOrden, 40, false, true}, {0, 10, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.secuencia);
        EXPECT_EQ(P().EsPrimeraOperacion(c.orden, c.secuencia), c.primera);
        EXPECT_EQ(P().EsUltimaOperacion(c.orden, c.secuencia), c.ultima);
    }
}

TEST_F(Situacion, CantidadRealizadaDeUnComponente)
{
    // The good quantity is that of the component's last operation: PATA gives the 12.5 of
    // operation 20, not the 20.5 of operation 10.
    EXPECT_DOUBLE_EQ(P().CantidadRealizada(kOrden, QString(), 0), 6.25);                    // the order's article
    EXPECT_DOUBLE_EQ(P().CantidadRealizada(kOrden, QStringLiteral("PATA"), 0), 12.5);
    EXPECT_DOUBLE_EQ(P().CantidadRealizada(kOrden, QStringLiteral("PATA"), EncodeDate(2024, 1, 14)), 0);
    // The quote would end the literal early in a statement that did not double it; the check on
    // dialogos below shows that no message was raised.
    EXPECT_DOUBLE_EQ(P().CantidadRealizada(kOrden, QStringLiteral("X'Y"), 0), 0);             // no operation
    EXPECT_DOUBLE_EQ(P().CantidadRealizada(kOrdenSinOperaciones, QString(), 0), 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Situacion, NingunaExtensionSustituyeLasOperaciones)
{
    EXPECT_TRUE(TMDProduccion::MetodosExtImplementados.isEmpty());
    EXPECT_FALSE(TMDProduccion::MetodoExtImplementado(QStringLiteral("SituacionOperacionVar")));
}

TEST_F(Situacion, LosConjuntosDelModulo)
{
    // Only direct children count, so a data set of the same name nested deeper does not satisfy
    // the check.
    for (const char *nombre : {"Parametros", "Parte", "Partmat", "LPedidoC", "COrden2", "Inspeccion", "LInspeccion",
                               "GamaControl", "LGamaControl", "InformeNC", "Bono", "MovLote", "OrdenF", "UdadInt",
                               "UdadExt", "UdadCom"})
        EXPECT_NE(P().findChild<QObject *>(QLatin1String(nombre), Qt::FindDirectChildrenOnly), nullptr) << nombre;
    EXPECT_EQ(P().COrden2->TableName(), QStringLiteral("CORDEN"));
    EXPECT_EQ(P().InformeNC->TableName(), QStringLiteral("NOCONFM"));
    EXPECT_TRUE(P().Parametros->Active());
}

} // namespace
