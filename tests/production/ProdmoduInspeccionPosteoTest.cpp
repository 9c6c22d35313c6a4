// Posting inspection reports: an operation's report becomes a work report of the operation,
// a purchase-order report waits for its receipt, a receipt report with countable pieces moves
// the inspected goods out of the quality warehouse once; the report's state from its lines;
// the operator asked for never endlessly.
#include "OrdenFabricacionPrueba.h"
#include "PuestoCompetidorPrueba.h"

#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/Genemens.h"
#include "platform/ui/Edit.h"

#include <QPushButton>
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiHooks.h"

namespace {

// Posts inspection reports through MDProduccion and checks the rows it writes in the work reports,
// the stock movements and the report itself. SetUp creates the tables, stores the parameters and
// answers the message dialogs from respuestas, recording each text in dialogos. Tests insert a
// report with InformeInsp and its lines with Lineas, queue the answers, call the module and read
// the tables back by SQL. Two further fixtures build on this one: one adds control plans and
// receipts for generating reports, and the other adds a competing workstation and an answered
// record search.
class PosteoInspecciones : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PARTMAT"), QStringLiteral("CORDEN"), QStringLiteral("ARTICULO"), QStringLiteral("BONO"),
                            QStringLiteral("INCIDENC"), QStringLiteral("PARAPRIM"), QStringLiteral("PROCESO"),
                            QStringLiteral("OPERARIO"), QStringLiteral("NALMACEN"), QStringLiteral("ALMACEN")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, MantenerStockEntradasComp, SolicitarDtoMateriales, "
                                "RecalculoCosteAutomatico) VALUES (1, 'NO', 'NO', 'NO')"));
        // The row went in by SQL, so the module's own table has to be read again before a posting
        // consults it.
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        // PARAALMA is emptied first so that the row with CAL as quality warehouse and SAL as
        // output warehouse is the only one.
        Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, AlmacenCalidad, AlmacenSalida) VALUES (1, 'CAL', 'SAL')"));
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, TarifaHoraria) VALUES (5, 'Ana', 18.75)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORN', 'Tornillo'), ('PATA', 'Pata'), "
                                "('MESA', 'Mesa')"));
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            const bool pregunta = MensajeTipo == QLatin1String("C") || MensajeTipo == QLatin1String("P");
            // Just the C and P questions take an answer from the queue; plain notices leave it
            // alone, so a test lists the answers to the questions only. When the queue is empty a
            // C is answered no and a P gets an empty text.
            const QString r = !pregunta || respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = r;
            return int(TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        // One test makes the process silent, and this restores it while nucleo still exists. The
        // pointer is tested because TearDown also runs after a SetUp that was skipped or failed
        // early.
        if (nucleo) nucleo->SetGradoSilencioProceso(QString());
        OrdenFabricacion::TearDown();
    }

    // campos and valores extend the column and value lists; both must start with a comma and match
    // in order, as in ", Importe" with ", 100.5". Without them the result is a pending report of 5
    // February 2024 with a quantity of 12.5.
    void InformeInsp(int numero, const QString &documento, const QString &campos = QString(), const QString &valores = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, Fecha, NumeroDocumento, Estado, Cantidad%1) "
                                "VALUES (%2, '2024-02-05', %3, 'Pendiente', 12.5%4)")
                     .arg(campos)
                     .arg(numero)
                     .arg(Literal(documento), valores));
    }
    // Lines are numbered 10, 20, 30 in the order of the list, the same steps Plan uses for the
    // lines of a control plan.
    void Lineas(int numero, const QStringList &estados)
    {
        for (int i = 0; i < estados.size(); ++i)
            Ejecutar(QStringLiteral("INSERT INTO LINSPECC (NumeroInforme, Linea, Estado) VALUES (%1, %2, %3)")
                         .arg(numero)
                         .arg((i + 1) * 10)
                         .arg(Literal(estados[i])));
    }
    QString Uno(const QString &sql) { return PrimeraFilaEmpresa(sql); }
    // Lists the warehouse transfers as pairs, an ST row for the exit and an ET row for the entry,
    // one per text line; no transfer gives an empty text.
    QString Traspasos()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoAlmacen, Cantidad, NumeroDocumento, Observaciones "
                                                      "FROM MOVIMTO WHERE TipoMovimiento IN ('ST', 'ET') ORDER BY Numero"))
            .join(u'\n');
    }

    QStringList respuestas;
};

// The report takes the state of its least advanced line: Pendiente wins over Retenido, and
// Retenido over the closed states. A rejected line counts as closed, so No Aceptado with Aceptado
// gives Terminado. A purchase-order report is the exception and stays Pendiente with both lines
// accepted, since it still has to be moved onto a receipt.
TEST_F(PosteoInspecciones, ElEstadoSaleDeSusLineas)
{
    const struct
    {
        const char *documento;
        QStringList lineas;
        const char *estado;
    } casos[] = {
        {"900/1", {"Aceptado", "Aceptado"}, "Terminado"},
        {"900/1", {"Aceptado", "Retenido"}, "Retenido"},
        {"900/1", {"Retenido", "Pendiente"}, "Pendiente"},
        {"OF:55/20", {"No Aceptado", "Aceptado"}, "Terminado"},
        {"PP:12/1", {"Aceptado", "Aceptado"}, "Pendiente"},
    };
    int numero = 100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.documento);
        ++numero;
        InformeInsp(numero, QString::fromLatin1(c.documento));
        Lineas(numero, c.lineas);
        EXPECT_TRUE(MDProduccion->AsignaEstadoInspeccion(numero));
        EXPECT_EQ(Uno(QStringLiteral("SELECT Estado FROM INSPECC WHERE NumeroInforme = %1").arg(numero)), QLatin1String(c.estado));
    }
    // Number 0 stands for no report and succeeds, while a number with no row, such as 999, fails.
    EXPECT_TRUE(MDProduccion->AsignaEstadoInspeccion(0));
    EXPECT_FALSE(MDProduccion->AsignaEstadoInspeccion(999));
}

TEST_F(PosteoInspecciones, UnaOperacionExternaEscribeSuParteConElImporte)
{
    Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = 'Externa', CodigoProceso = 'PINT' WHERE NumeroOrden = 55 "
                            "AND NumeroSecuencia = 20"));
    InformeInsp(20, QStringLiteral("OF:55/20"), QStringLiteral(", Importe, CantidadDefectuosas, PiezasContables, Tiempo"),
                QStringLiteral(", 100.5, 1.5, 'NO', 2.5"));
    // Operator first, then whether the operation is finished; swapped, the operator's question
    // would get SI as its code.
    respuestas = {QStringLiteral("5"), QStringLiteral("SI")};
    ASSERT_TRUE(MDProduccion->ActualizaInspeccion(20)) << dialogos.join(u'\n').toStdString();
    // External work carries its cost as an amount: Importe keeps 100.5, while tariff and operator
    // time are 0 even though the report has a Tiempo of 2.5 and operator 5 has a tariff.
    EXPECT_EQ(Uno(QStringLiteral("SELECT CodigoOperario, Importe, TarifaOperario, TiempoOperario, CantidadTerminada, "
                                 "CantidadDefectuosas, GradoAvance, CodigoProceso FROM PARTE WHERE NumeroInformeInspeccion = 20")),
              QStringLiteral("0|100,5|0|0|12,5|1,5|3|PINT"));
    // The answers are stored in the report as well: 5 as typed, and SI as GradoAvance 3.
    EXPECT_EQ(Uno(QStringLiteral("SELECT CodigoOperario, GradoAvance FROM INSPECC WHERE NumeroInforme = 20")), QStringLiteral("5|3"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¿Desea que la operación queda terminada?")));

    // Taken back: the work report goes.
    MDProduccion->DesactualizaInspeccion(20, QString());
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroInformeInspeccion = 20")), QStringLiteral("0"));
}

// The reverse of external work: the report's Importe of 100.5 becomes 0 in the work report and the
// cost rests on the operator's tariff of 18.75 and the 2.5 of time. The operator is already given,
// so one question remains, and NO gives GradoAvance 2.
TEST_F(PosteoInspecciones, UnaOperacionInternaLlevaLaTarifaDelOperario)
{
    InformeInsp(21, QStringLiteral("OF:55/30"), QStringLiteral(", CodigoOperario, Tiempo, Importe, PiezasContables"),
                QStringLiteral(", 5, 2.5, 100.5, 'NO'"));
    respuestas = {QStringLiteral("NO")};
    ASSERT_TRUE(MDProduccion->ActualizaInspeccion(21)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT CodigoOperario, Importe, TarifaOperario, TiempoOperario, GradoAvance FROM PARTE "
                                 "WHERE NumeroInformeInspeccion = 21")),
              QStringLiteral("5|0|18,75|2,5|2"));
}

TEST_F(PosteoInspecciones, SinOperarioNoSePreguntaSinFin)
{
    InformeInsp(22, QStringLiteral("OF:55/30"));
    // Interactively: a code that names nobody is asked again; the empty answer ends it.
    respuestas = {QStringLiteral("77"), QStringLiteral("x'1"), QString()};
    // Three answers, three refusals: 77 has no row in OPERARIO, x'1 is not a number, and the empty
    // text ends the loop with the same message.
    EXPECT_FALSE(MDProduccion->ActualizaInspeccion(22));
    EXPECT_EQ(dialogos.filter(QStringLiteral("¡No existe el operario!")).size(), 3) << dialogos.join(u'\n').toStdString();
    // Silently: the posting ends with the message among the process's.
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    // The process message is cleared so that the text found below can come from this posting
    // alone.
    generuti::AsignarMensajeProceso(QString());
    EXPECT_FALSE(MDProduccion->ActualizaInspeccion(22));
    EXPECT_TRUE(generuti::MensajeProceso().contains(QStringLiteral("¡No existe el operario!")));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroInformeInspeccion = 22")), QStringLiteral("0"));
}

TEST_F(PosteoInspecciones, UnInformeDePedidoSinRecepcionNoSeRegistra)
{
    InformeInsp(23, QStringLiteral("PP:12/1"), QStringLiteral(", CodigoOperario"), QStringLiteral(", 5"));
    EXPECT_FALSE(MDProduccion->ActualizaInspeccion(23));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Debe realizar la recepción del pedido previamente!")))
        << dialogos.join(u'\n').toStdString();
    // The refusal leaves the report as it was: the reference is still the order's and GradoAvance
    // is empty.
    EXPECT_EQ(Uno(QStringLiteral("SELECT NumeroDocumento, GradoAvance FROM INSPECC WHERE NumeroInforme = 23")),
              QStringLiteral("PP:12/1|"));

    // With the receipt the report moves onto its line.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroPedido, LineaPedido) "
                            "VALUES (900, 2, 'TORN', 12.5, 12, 1)"));
    respuestas = {QStringLiteral("NO")};
    EXPECT_TRUE(MDProduccion->ActualizaInspeccion(23)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT NumeroDocumento FROM INSPECC WHERE NumeroInforme = 23")), QStringLiteral("900/2"));
}

TEST_F(PosteoInspecciones, LaRecepcionInspeccionadaSaleDelAlmacenDeCalidadUnaVez)
{
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor) VALUES (900, '2024-02-01', 7)"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Destino) "
                            "VALUES (900, 1, 'TORN', 12.5, '')"));
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, TipoMovimiento, CodigoAlmacen, Cantidad, Precio, Importe, "
                            "NumeroDocumento, LineaDocumento, Fecha) VALUES (1, 'TORN', 'EC', 'CAL', 12.5, 2.5, 31.25, 900, 1, "
                            "'2024-02-01')"));
    InformeInsp(24, QStringLiteral("900/1"), QStringLiteral(", CodigoOperario, GradoAvance, PiezasContables"),
                QStringLiteral(", 5, '3', 'SI'"));
    // The inspected 10.5 is set apart from the 12.5 received, so the transfers below show which of
    // the two is used.
    Ejecutar(QStringLiteral("UPDATE INSPECC SET Cantidad = 10.5 WHERE NumeroInforme = 24"));
    // Posting the same report again must replace its transfer: one ST and one ET row remain after
    // the second round, not two of each.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(MDProduccion->ActualizaInspeccion(24)) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Traspasos(), QStringLiteral("ST|CAL|10,5|24|II:24\nET|SAL|10,5|24|II:24"));
    }
    // With nothing inspected, a new posting takes the earlier transfer away and writes none.
    Ejecutar(QStringLiteral("UPDATE INSPECC SET Cantidad = 0 WHERE NumeroInforme = 24"));
    ASSERT_TRUE(MDProduccion->ActualizaInspeccion(24));
    EXPECT_EQ(Traspasos(), QString());
    // The receipt line itself is left as it was.
    EXPECT_EQ(Uno(QStringLiteral("SELECT Cantidad FROM LENTRADA WHERE NumeroRegistro = 900")), QStringLiteral("12,5"));
}

TEST_F(PosteoInspecciones, CumplimentarAceptaLasLineasAbiertasYRegistra)
{
    InformeInsp(25, QStringLiteral("900/1"), QStringLiteral(", CodigoOperario, GradoAvance"), QStringLiteral(", 5, '3'"));
    Lineas(25, {QStringLiteral("Pendiente"), QStringLiteral("Retenido"), QStringLiteral("No Aceptado")});
    MDProduccion->CumplimentaInspeccion(25, QStringLiteral("Aceptado"));
    // The open states, Pendiente and Retenido, become Aceptado; a rejected line is a decision
    // already made and stays. With no open line left the report is Terminado.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LINSPECC WHERE NumeroInforme = 25 ORDER BY Linea")),
              (QStringList{QStringLiteral("Aceptado"), QStringLiteral("Aceptado"), QStringLiteral("No Aceptado")}));
    EXPECT_EQ(Uno(QStringLiteral("SELECT Estado FROM INSPECC WHERE NumeroInforme = 25")), QStringLiteral("Terminado"));
}

TEST_F(PosteoInspecciones, AjustarPiezasContablesDosVecesNoCambiaNada)
{
    // Operation 20 has plans; one inspection counting its pieces switches its ordinary reports.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, PiezasContables, Estado) "
                            "VALUES (30, 'OF:55/10', 'SI', 'Terminado')"));
    // The inspection of 55/10 counts its pieces, so both ordinary work reports of that operation
    // are expected to go to NO.
    MDProduccion->AjustaPiezasContablesPartes(55, 10);
    const QStringList primera = Filas(nucleo->Database, QStringLiteral("SELECT NumeroParte, PiezasContables FROM PARTE "
                                                                       "WHERE NumeroSecuencia = 10 ORDER BY NumeroParte"));
    EXPECT_EQ(primera, (QStringList{QStringLiteral("1|NO"), QStringLiteral("2|NO")})) << dialogos.join(u'\n').toStdString();
    // The second call finds the reports already adjusted and must not switch them back.
    MDProduccion->AjustaPiezasContablesPartes(55, 10);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroParte, PiezasContables FROM PARTE "
                                                     "WHERE NumeroSecuencia = 10 ORDER BY NumeroParte")),
              primera);
}

} // namespace

namespace {

// Generating reports from control plans, and the non-conformities of an inspection.
class GeneracionInspecciones : public PosteoInspecciones
{
protected:
    void SetUp() override
    {
        PosteoInspecciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("LGCNTROL"), QStringLiteral("NOCONFM"), QStringLiteral("NIVINSP"), QStringLiteral("LNIVINSP")});
    }
    // Modalidad exists on the plan and on each of its lines, and the two may differ, as in a
    // SemiAuto plan with lines Auto and Normal. The default gives three Normal lines, numbered 10,
    // 20 and 30.
    void Plan(const QString &codigo, const QString &modalidad, const QStringList &lineas = {QStringLiteral("Normal"),
                                                                                           QStringLiteral("Normal"),
                                                                                           QStringLiteral("Normal")})
    {
        Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, NivelModificacion, PiezasContables, Modalidad) "
                                "VALUES (%1, 'Plan', 'B', 'NO', %2)")
                     .arg(Literal(codigo), Literal(modalidad)));
        for (int i = 0; i < lineas.size(); ++i)
            Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion, Modalidad) VALUES (%1, %2, 'Medir', %3)")
                         .arg(Literal(codigo))
                         .arg((i + 1) * 10)
                         .arg(Literal(lineas[i])));
    }
    // planes becomes the article's CodigoGama, which can name several plans, separated by CR LF.
    void ArticuloConPlanes(const QString &articulo, const QString &planes)
    {
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoGama) VALUES (%1, 'x', %2)")
                     .arg(Literal(articulo), Literal(planes)));
    }
    // Writes receipt 900/1 from supplier 7 with lot L-9, so call it once in a test. articulo can
    // also be the reference of a purchased operation, such as OF:55/30, in place of an article.
    void Recepcion(const QString &articulo, double cantidad = 12.5)
    {
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor) VALUES (900, '2024-02-01', 7)"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroLote, Destino) "
                                "VALUES (900, 1, %1, %2, 'L-9', '')")
                     .arg(Literal(articulo))
                     .arg(cantidad));
    }
    // The account column holds the supplier for a received article, the customer for a work order
    // and 0 for a purchase-order line.
    QStringList Informes()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroInforme, NumeroDocumento, CodigoGama, Estado, CodigoCuenta, "
                                                      "CodigoArticulo, Cantidad FROM INSPECC ORDER BY NumeroInforme"));
    }
    QStringList LineasDe(int numero)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, LineaGamaControl, Estado, NumeroLote, Descripcion FROM LINSPECC "
                                                      "WHERE NumeroInforme = %1 ORDER BY Linea")
                                           .arg(numero));
    }
};

TEST_F(GeneracionInspecciones, UnaLineaDePedidoTieneSuInformePendiente)
{
    CrearTablasEmpresa({QStringLiteral("LPEDIDOC")});
    Plan(QStringLiteral("G'1"), QStringLiteral("Normal"));
    ArticuloConPlanes(QStringLiteral("TU'B"), QStringLiteral("G'1"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Fecha) "
                            "VALUES (12, 1, 'TU''B', 100.5, '2024-02-03')"));
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("PP:12/1"), QStringLiteral("Generar")), 1);
    EXPECT_EQ(Informes(), QStringList{QStringLiteral("1|PP:12/1|G'1|Pendiente|0|TU'B|100,5")});
    // A purchase-order report has no lot yet, so the fourth field is empty here, whereas a receipt
    // fills it with L-9.
    EXPECT_EQ(LineasDe(1), (QStringList{QStringLiteral("10|10|Pendiente||Medir"), QStringLiteral("20|20|Pendiente||Medir"),
                                        QStringLiteral("30|30|Pendiente||Medir")}));
    // A reference with text where a number belongs finds nothing.
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("PP:12/1 OR 1=1"), QStringLiteral("Generar")), 0);
}

TEST_F(GeneracionInspecciones, PorFrecuenciaUnPlanExentoSeTerminaYSeRegistra)
{
    Plan(QStringLiteral("G1"), QStringLiteral("Normal"));
    ArticuloConPlanes(QStringLiteral("TUBO"), QStringLiteral("G1"));
    Recepcion(QStringLiteral("TUBO"));
    // Supplier 7 inspects every second delivery after none: this first one is exempt.
    Ejecutar(QStringLiteral("INSERT INTO NIVINSP (CodigoProveedor, CodigoArticulo, CodigoGama, InspeccionesIniciales) "
                            "VALUES (7, 'TUBO', 'G1', 0)"));
    Ejecutar(QStringLiteral("INSERT INTO LNIVINSP (CodigoProveedor, CodigoArticulo, CodigoGama, Linea, NumInspeccionesMin, "
                            "FrecuenciaInspeccion) VALUES (7, 'TUBO', 'G1', 1, -1, 2)"));
    // The rule itself belongs to MDCalidad. Its answer is taken before the report exists and the
    // expected rows follow it, so this test checks that the generation obeys the answer rather
    // than what the answer is.
    const bool exenta = MDCalidad->EsInspeccionExenta(7, QStringLiteral("TUBO"), QStringLiteral("G1"));
    respuestas = {QStringLiteral("5")};
    const int numero = MDProduccion->GenerarInformeInspeccion(QStringLiteral("900/1"), QStringLiteral("Generar,Cumplimentar por Frecuencia"));
    ASSERT_EQ(numero, 1);
    EXPECT_EQ(Informes(), QStringList{(exenta ? QStringLiteral("1|900/1|G1|Terminado|7|TUBO|12,5")
                                              : QStringLiteral("1|900/1|G1|Pendiente|7|TUBO|12,5"))});
    const QString estado = exenta ? QStringLiteral("Aceptado") : QStringLiteral("Pendiente");
    EXPECT_EQ(LineasDe(1), (QStringList{QStringLiteral("10|10|%1|L-9|Medir").arg(estado), QStringLiteral("20|20|%1|L-9|Medir").arg(estado),
                                        QStringLiteral("30|30|%1|L-9|Medir").arg(estado)}));
}

TEST_F(GeneracionInspecciones, UnPlanSemiAutoAceptaSoloSusLineasAuto)
{
    Plan(QStringLiteral("S1"), QStringLiteral("SemiAuto"), {QStringLiteral("Auto"), QStringLiteral("Normal")});
    ArticuloConPlanes(QStringLiteral("TUBO"), QStringLiteral("S1"));
    Recepcion(QStringLiteral("TUBO"));
    ASSERT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("900/1"), QStringLiteral("Generar")), 1);
    EXPECT_EQ(LineasDe(1), (QStringList{QStringLiteral("10|10|Aceptado|L-9|Medir"), QStringLiteral("20|20|Pendiente|L-9|Medir")}));
}

TEST_F(GeneracionInspecciones, UnaOperacionSoloInformaDeSusPlanesNoAutomaticos)
{
    Plan(QStringLiteral("A1"), QStringLiteral("Auto"));
    Plan(QStringLiteral("N1"), QStringLiteral("Normal"));
    // Two plans in one field: A1 is automatic and makes no report, so the single report belongs to
    // N1 and gets number 1.
    Ejecutar(QStringLiteral("UPDATE OORDEN SET CodigoGama = 'A1\r\nN1' WHERE NumeroOrden = 55 AND NumeroSecuencia = 30"));
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("OF:55/30"), QStringLiteral("Generar")), 1);
    EXPECT_EQ(Informes(), QStringList{QStringLiteral("1|OF:55/30|N1|Pendiente|0||12,5")});
    // Without a receipt the lot is L-55 instead of the L-9 that Recepcion writes. value(0) gives
    // an empty text if there are no lines, which fails the comparison instead of stopping the run.
    EXPECT_EQ(LineasDe(1).value(0), QStringLiteral("10|10|Pendiente|L-55|Medir"));
}

TEST_F(GeneracionInspecciones, OpcionalConUnPlanDocumentoNoHaceNinguno)
{
    Plan(QStringLiteral("P1"), QStringLiteral("Normal"));
    Plan(QStringLiteral("P2"), QStringLiteral("Documento"));
    Plan(QStringLiteral("P3"), QStringLiteral("Normal"));
    ArticuloConPlanes(QStringLiteral("TUBO"), QStringLiteral("P1\r\nP2\r\nP3"));
    Recepcion(QStringLiteral("TUBO"));
    QString ofrecidas;
    // Takes the place of the selection dialog: it keeps the list offered and picks P2 and P3. It
    // writes to a local variable, so it has to be removed before the test ends.
    HooksGenemodu().seleccionOpciones = [&](const QString &, const QString &datos) {
        ofrecidas = datos;
        return QStringLiteral("P2\r\nP3");
    };
    // P3 is a Normal plan, but choosing P2 with it, whose Modalidad is Documento, cancels the
    // whole generation.
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("900/1"), QStringLiteral("Generar,Opcional")), 0);
    HooksGenemodu().seleccionOpciones = nullptr;
    EXPECT_EQ(ofrecidas, QStringLiteral("P1\r\nP2\r\nP3"));
    EXPECT_TRUE(Informes().isEmpty());
}

TEST_F(GeneracionInspecciones, NoConformidadesDeUnaInspeccion)
{
    Ejecutar(QStringLiteral("UPDATE ORDEN SET CodigoCliente = 43 WHERE Numero = 55"));
    // Each non-zero quantity makes its own non-conformity. Report 8 has 3 defective and 2.5
    // recoverable pieces and gives two, report 9 has 1.5 retained and gives one, and report 10 has
    // zeros and gives none.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Estado, CantidadDefectuosas, CantidadRetenida, "
                            "CantidadRecuperable) VALUES (8, 'OF:55/20', 'Terminado', 3, 0, 2.5), (9, '900', 'Terminado', 0, 1.5, 0), "
                            "(10, '900/1', 'Terminado', 0, 0, 0)"));
    MDProduccion->GenerarInformeNoConformidad(QStringLiteral("II:8"));
    // The receipt must exist before report 9 is handled, whose document is 900. Its line names
    // operation OF:55/10 instead of an article, and the expected article PATA is found through it.
    Recepcion(QStringLiteral("OF:55/10"));
    MDProduccion->GenerarInformeNoConformidad(QStringLiteral("II:9"));
    MDProduccion->GenerarInformeNoConformidad(QStringLiteral("II:10"));
    // Without the II: prefix the text names no inspection, so no row is added for it.
    MDProduccion->GenerarInformeNoConformidad(QStringLiteral("8"));
    // The account is the order's customer 43 when the origin is an operation and the supplier 7
    // when it is a receipt.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroInforme, TipoNC, Cantidad, Origen, CodigoArticulo, CodigoCuenta, "
                                                     "Situacion, NumeroDocumento FROM NOCONFM ORDER BY NumeroInforme")),
              (QStringList{QStringLiteral("1|Inutilidad|3|Op.Interna|PATA|43|No Resuelto|II:8"),
                           QStringLiteral("2|Recuperable|2,5|Op.Interna|PATA|43|No Resuelto|II:8"),
                           QStringLiteral("3|Retenida|1,5|Proveedor|PATA|7|No Resuelto|II:9")}));
}

} // namespace

namespace {

TEST_F(PosteoInspecciones, UnParteRechazadoNoDejaNadaDeLaInspeccion)
{
    // Under warehouse control the finished legs are given no warehouse: their entry is refused.
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    // ControlAlmacenes was changed by SQL, so the warehouse module has to reread it before the
    // posting relies on it.
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    InformeInsp(26, QStringLiteral("OF:55/20"), QStringLiteral(", CodigoOperario, GradoAvance, Tiempo, PiezasContables"),
                QStringLiteral(", 5, '3', 2.5, 'SI'"));
    // The refusal comes from the stock entry, yet it must undo the posting as a whole: the checks
    // below show that neither the work report nor any movement remains and that the inspection
    // keeps the values it had.
    EXPECT_FALSE(MDProduccion->ActualizaInspeccion(26));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Error actualizando el parte de trabajo!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroInformeInspeccion = 26")), QStringLiteral("0"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT CodigoOperario, GradoAvance, NumeroDocumento FROM INSPECC WHERE NumeroInforme = 26")),
              QStringLiteral("5|3|OF:55/20"));
}

} // namespace

namespace {

TEST_F(PosteoInspecciones, ElMaterialDeUnaOperacionTomaLaCantidadInspeccionada)
{
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor) VALUES (900, '2024-02-01', 7)"));
    // Destino names operation 55/20, so the goods went straight to it: movement 1 brings them in,
    // movement 2 takes them out to the order and the PARTMAT row points to movement 2.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Destino, NumeroMovimiento) "
                            "VALUES (900, 1, 'TORN', 12.5, 'OF:55/20', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, TipoMovimiento, CodigoAlmacen, Cantidad, Precio, Importe, "
                            "NumeroDocumento, LineaDocumento, Fecha, Hora) VALUES (1, 'TORN', 'EC', 'CAL', 12.5, 2.5, 31.25, 900, 1, "
                            "'2024-02-01', '1899-12-30 09:00:00'), (2, 'TORN', 'SOF', 'CAL', 12.5, 2.5, 31.25, 55, 20, '2024-02-01', "
                            "'1899-12-30 10:00:00')"));
    Ejecutar(QStringLiteral("INSERT INTO PARTMAT (NumeroOrden, CodigoComponente, Linea, CodigoMaterial, NumeroOperacion, Fecha, "
                            "Cantidad, NumeroMovimiento) VALUES (55, 'PATA', 1, 'TORN', 2, '2024-02-01', 12.5, 2)"));
    InformeInsp(27, QStringLiteral("900/1"), QStringLiteral(", CodigoOperario, GradoAvance, PiezasContables"),
                QStringLiteral(", 5, '3', 'SI'"));
    // Posting 10.5 against the 12.5 received has to correct the whole chain: receipt line, both
    // movements and the material of the operation.
    Ejecutar(QStringLiteral("UPDATE INSPECC SET Cantidad = 10.5 WHERE NumeroInforme = 27"));
    ASSERT_TRUE(MDProduccion->ActualizaInspeccion(27)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT Cantidad FROM LENTRADA WHERE NumeroRegistro = 900")), QStringLiteral("10,5"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Numero, Cantidad FROM MOVIMTO ORDER BY Numero")),
              (QStringList{QStringLiteral("1|10,5"), QStringLiteral("2|10,5")}));
    EXPECT_EQ(Uno(QStringLiteral("SELECT Cantidad FROM PARTMAT WHERE NumeroOrden = 55")), QStringLiteral("10,5"));
    // Goods already passed on to an operation are not transferred out of the quality warehouse, in
    // contrast to a receipt without destination.
    EXPECT_EQ(Traspasos(), QString());
}

} // namespace

namespace {

TEST_F(GeneracionInspecciones, CumplimentarSinGenerarAceptaLasLineasAutomaticas)
{
    Plan(QStringLiteral("A1"), QStringLiteral("Auto"));
    Plan(QStringLiteral("S1"), QStringLiteral("SemiAuto"), {QStringLiteral("Auto"), QStringLiteral("Normal")});
    Plan(QStringLiteral("N1"), QStringLiteral("Normal"));
    const char *planes[] = {"A1", "S1", "N1"};
    for (int i = 0; i < 3; ++i) {
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, CodigoGama, Estado, CodigoOperario, GradoAvance) "
                                "VALUES (%1, '900/1', '%2', 'Pendiente', 5, '3')")
                     .arg(i + 1)
                     .arg(QLatin1String(planes[i])));
        Lineas(i + 1, {QStringLiteral("Pendiente"), QStringLiteral("Pendiente")});
    }
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("900/1"), QStringLiteral("Cumplimentar")), 2);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT I.NumeroInforme, I.Estado, L.Linea, L.Estado FROM INSPECC I, LINSPECC L "
                                                     "WHERE L.NumeroInforme = I.NumeroInforme ORDER BY 1, 3")),
              (QStringList{QStringLiteral("1|Terminado|10|Aceptado"), QStringLiteral("1|Terminado|20|Aceptado"),
                           QStringLiteral("2|Pendiente|10|Aceptado"), QStringLiteral("2|Pendiente|20|Pendiente"),
                           QStringLiteral("3|Pendiente|10|Pendiente"), QStringLiteral("3|Pendiente|20|Pendiente")}));
}

TEST_F(GeneracionInspecciones, UnaOperacionCompradaYCumplimentadaQuedaTerminada)
{
    Plan(QStringLiteral("N1"), QStringLiteral("Normal"));
    Ejecutar(QStringLiteral("UPDATE OORDEN SET CodigoGama = 'N1' WHERE NumeroOrden = 55 AND NumeroSecuencia = 30"));
    Recepcion(QStringLiteral("OF:55/30"), 0);
    respuestas = {QStringLiteral("5")};
    ASSERT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("900/1"), QStringLiteral("Generar,Cumplimentar por Frecuencia")), 1);
    // The received quantity reads 0: the operation's planned quantity is inspected.
    EXPECT_EQ(Informes(), QStringList{QStringLiteral("1|900/1|N1|Terminado|0||12,5")}) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT Estado FROM LINSPECC")), QStringList{QStringLiteral("Aceptado")});
    EXPECT_EQ(Uno(QStringLiteral("SELECT CodigoOperario, GradoAvance FROM INSPECC WHERE NumeroInforme = 1")), QStringLiteral("5|"));
}

} // namespace

namespace {

// Adds two things to the generation tests: a data module whose next numbers a competitor can take,
// as many as puesto->robados says, and a record search answered from buscar.
class GeneracionConOtrosPuestos : public GeneracionInspecciones
{
protected:
    void SetUp() override
    {
        GeneracionInspecciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The swap waits for the base SetUp, which leaves the module that is deleted here;
        // ModuloDatosCreate prepares the new one before the first call.
        delete MDProduccion;
        puesto = new TMDProduccionConCompetidor(QCoreApplication::instance());
        MDProduccion = puesto;
        MDProduccion->ModuloDatosCreate(MDProduccion);
        CrearTablasEmpresa({QStringLiteral("LPEDIDOC"), QStringLiteral("ORDENF")});
        Plan(QStringLiteral("G'1"), QStringLiteral("Normal"));
        ArticuloConPlanes(QStringLiteral("TU'B"), QStringLiteral("G'1"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Fecha) "
                                "VALUES (12, 1, 'TU''B', 100.5, '2024-02-03')"));
    }
    void TearDown() override
    {
        // The handler uses this fixture, so it goes first; then the search form and its global
        // pointer, which would otherwise dangle into the next test.
        TForm::AlMostrarModal() = nullptr;
        delete fGENEBUSG;
        fGENEBUSG = nullptr;
        GeneracionInspecciones::TearDown();
    }
    // The general record search answered as a user would: the next of `buscar` is typed,
    // searched and the first row found accepted; none left (or an empty one), it is cancelled.
    void ResponderBusquedas()
    {
        // A new form at each call and one deletion in TearDown, so call this once per test.
        fGENEBUSG = new TfGENEBUSG();
        TForm::AlMostrarModal() = [this](TForm &forma) {
            if (auto *b = qobject_cast<TfGENEBUSG *>(&forma)) {
                const QString texto = buscar.isEmpty() ? QString() : buscar.takeFirst();
                // The title is noted before looking at the text, so a cancelled search counts in
                // buscadas too.
                buscadas << b->windowTitle();
                if (!texto.isEmpty()) {
                    b->TextoABuscar->setText(texto);
                    b->pbBuscarClick(b->pbBuscar);
                    b->pbAceptarClick(b->pbAceptar);
                }
            }
            // A form that has no result yet, be it a cancelled search or another dialog, is
            // cancelled so that no modal call waits for a user.
            if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
        };
    }
    QStringList buscar, buscadas;
    QStringList Propios()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroInforme, NumeroDocumento FROM INSPECC WHERE NumeroDocumento <> 'OTRO' "
                                                      "ORDER BY NumeroInforme"));
    }

    TMDProduccionConCompetidor *puesto = nullptr;
};

} // namespace

// Numbers taken by another workstation meanwhile: the report moves on to the next one.
TEST_F(GeneracionConOtrosPuestos, UnNumeroTomadoPorOtroPuestoPasaAlSiguiente)
{
    puesto->robados = 3;
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("PP:12/1"), QStringLiteral("Generar")), 4);
    // Three lost requests and the successful one; the lost numbers 1 to 3 are not reused, so the
    // report is 4 with its three plan lines.
    EXPECT_EQ(puesto->pedidos, 4);
    EXPECT_EQ(Propios(), QStringList{QStringLiteral("4|PP:12/1")});
    EXPECT_EQ(LineasDe(4).size(), 3);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Ten numbers taken one after the other: the generation gives up after the tenth try, says
// so and writes nothing of its own.
TEST_F(GeneracionConOtrosPuestos, DiezNumerosTomadosAcabanSinInforme)
{
    puesto->robados = 10;
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("PP:12/1"), QStringLiteral("Generar")), 0);
    EXPECT_EQ(puesto->pedidos, 10);
    EXPECT_TRUE(Propios().isEmpty());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LINSPECC")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Informe de Inspección no registrado!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(TransaccionEnCurso);

    // Nine taken: the tenth try is still made and succeeds.
    puesto->robados = 9;
    puesto->pedidos = 0;
    dialogos.clear();
    const int numero = MDProduccion->GenerarInformeInspeccion(QStringLiteral("PP:12/1"), QStringLiteral("Generar"));
    EXPECT_EQ(puesto->pedidos, 10);
    // The number depends on those the competitor took in both rounds, so it is compared with the
    // highest one stored instead of a constant.
    EXPECT_EQ(QString::number(numero), Uno(QStringLiteral("SELECT MAX(NumeroInforme) FROM INSPECC")));
    EXPECT_EQ(Propios(), QStringList{QStringLiteral("%1|PP:12/1").arg(numero)});
    EXPECT_EQ(LineasDe(numero).size(), 3);
}

// A work order's report: the plan the user picks, the order's article, quantity and customer;
// an abandoned search makes none.
TEST_F(GeneracionConOtrosPuestos, UnaOrdenDeTrabajoTomaElPlanElegidoYElClienteDeLaOrden)
{
    // The order supplies the article TU'B, the quantity 12.5 and the customer 43, while the plan
    // comes from the search.
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion, CodigoArticulo, Cantidad, CodigoCliente) "
                            "VALUES (9, 'Abierta', 'TU''B', 12.5, 43)"));
    ResponderBusquedas();
    buscar = {QStringLiteral("G'1")};
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("OT:9"), QStringLiteral("Generar")), 1);
    EXPECT_EQ(buscadas.size(), 1);
    EXPECT_EQ(Informes(), QStringList{QStringLiteral("1|OT:9|G'1|Pendiente|43|TU'B|12,5")});
    EXPECT_EQ(LineasDe(1), (QStringList{QStringLiteral("10|10|Pendiente||Medir"), QStringLiteral("20|20|Pendiente||Medir"),
                                        QStringLiteral("30|30|Pendiente||Medir")}));
    // buscar is used up by now, so the search is cancelled and the earlier report stays the only
    // one.
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("OT:9"), QStringLiteral("Generar")), 0);
    EXPECT_EQ(Informes().size(), 1);
    // A reference with text where the order number belongs finds nothing and asks nothing.
    buscadas.clear();
    EXPECT_EQ(MDProduccion->GenerarInformeInspeccion(QStringLiteral("OT:9' OR '1'='1"), QStringLiteral("Generar")), 0);
    EXPECT_TRUE(buscadas.isEmpty());
}

// A purchase-order report posted onto a receipt line the user picks instead of the one the
// order line was received in; an abandoned search posts nothing.
TEST_F(GeneracionConOtrosPuestos, ElInformeDePedidoPasaALaRecepcionElegida)
{
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroPedido, LineaPedido) "
                            "VALUES (900, 2, 'TU''B', 12.5, 12, 1), (901, 3, 'TU''B', 2.5, 0, 0)"));
    InformeInsp(23, QStringLiteral("PP:12/1"), QStringLiteral(", CodigoOperario"), QStringLiteral(", 5"));
    ResponderBusquedas();
    // SI asks for another line, but buscar is empty and the search is cancelled, which ends the
    // posting with the reference unchanged.
    respuestas = {QStringLiteral("SI")};
    EXPECT_FALSE(MDProduccion->ActualizaInspeccion(23));
    EXPECT_TRUE(dialogos.contains(
        QStringLiteral("C|El Documento de Registro de Entrada asociado es el 900/2. ¿Desea escoger otro en su lugar?")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT NumeroDocumento, GradoAvance FROM INSPECC WHERE NumeroInforme = 23")), QStringLiteral("PP:12/1|"));

    // Typing 901 finds the receipt whose single line is 3, hence the new reference 901/3.
    buscar = {QStringLiteral("901")};
    respuestas = {QStringLiteral("SI")};
    EXPECT_TRUE(MDProduccion->ActualizaInspeccion(23)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(buscadas.size(), 2);
    EXPECT_EQ(Uno(QStringLiteral("SELECT NumeroDocumento, CodigoOperario FROM INSPECC WHERE NumeroInforme = 23")),
              QStringLiteral("901/3|5"));
}

// Reversing a report whose operator and date were changed after its posting takes back the work
// report of the former ones, given as "name=value" lines.
TEST_F(PosteoInspecciones, LaReversionBuscaElParteConLosDatosAnteriores)
{
    InformeInsp(21, QStringLiteral("OF:55/30"), QStringLiteral(", CodigoOperario, Tiempo, Importe, PiezasContables"),
                QStringLiteral(", 5, 2.5, 100.5, 'NO'"));
    respuestas = {QStringLiteral("NO")};
    ASSERT_TRUE(MDProduccion->ActualizaInspeccion(21)) << dialogos.join(u'\n').toStdString();
    ASSERT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroInformeInspeccion = 21 AND CodigoOperario = 5")),
              QStringLiteral("1"));
    Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, TarifaHoraria) VALUES (6, 'Luis', 20.5)"));
    // The change is made by SQL, so the module has no part in it and the work report keeps
    // operator 5 and 5 February 2024.
    Ejecutar(QStringLiteral("UPDATE INSPECC SET CodigoOperario = 6, Fecha = '2024-03-01' WHERE NumeroInforme = 21"));

    // With the report's present operator and date nothing is found.
    MDProduccion->DesactualizaInspeccion(21, QString());
    // The search goes by operator 6 and 1 March, which match no work report, so the row is still
    // there.
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroInformeInspeccion = 21")), QStringLiteral("1"));
    // The former ones find it.
    MDProduccion->DesactualizaInspeccion(21, QStringLiteral("CodigoOperario=5\r\nFecha=2024-02-05T00:00:00\r\n"));
    // The values given take the place of the report's own: operator 5 and the date in ISO form, on
    // lines ended by CR LF.
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PARTE WHERE NumeroInformeInspeccion = 21")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}
