// Default work reports of an operation, and operation times by the activity of work: a time
// at an activity and the activity of a centre.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"

namespace {

// Fixture for the activity of a centre: a standard of 100, one process with its own activity, one
// with 0, and a single calendar day. Every source of the activity thus has a case with a value and
// one that falls back to the standard.
class ActividadCentro : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PROCESO"), QStringLiteral("CALENPRO")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, ActividadStandard) VALUES (1, 100)"));
        // The row was inserted by a separate statement, so the module's own table has to be
        // refreshed to see it.
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        // The quote in T'1 makes the lookups fail if the code is put into a statement without
        // being escaped.
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Actividad) VALUES ('T''1', 112.5), ('SIN', 0)"));
        Ejecutar(QStringLiteral("INSERT INTO CALENPRO (CodigoProceso, Fecha, Actividad) VALUES ('T''1', '2024-03-04', 90.5)"));
    }
};

TEST_F(ActividadCentro, ElTiempoSeAjustaALaActividad)
{
    // The time is scaled by standard over actual activity: 2 × 100 / 125 = 1.6.
    EXPECT_DOUBLE_EQ(MDProduccion->GetTiempoSegunActividad(2, 125), 1.6);
    // An activity of 0 leaves the time as it is instead of dividing by it.
    EXPECT_DOUBLE_EQ(MDProduccion->GetTiempoSegunActividad(2.5, 0), 2.5);
    // 100 / 3 is rounded to four decimals; the unrounded quotient would not pass this comparison.
    EXPECT_DOUBLE_EQ(MDProduccion->GetTiempoSegunActividad(1, 3), 33.3333);
}

TEST_F(ActividadCentro, LaActividadSaleDelCalendarioDelCentroODelTexto)
{
    // cfg either names the source, the calendar or the centre, or is the activity itself as text,
    // with a decimal comma. Whatever gives 0 or nothing ends as the standard 100.
    const struct
    {
        const char *proceso;
        const char *cfg;
        TDateTime fecha;
        double actividad;
    } casos[] = {
        {"T'1", "S/Calendario", EncodeDate(2024, 3, 4), 90.5},
        {"T'1", "S/Calendario", EncodeDate(2024, 3, 5), 100}, // no calendar day
        {"T'1", "S/Calendario", 0, 100},
        {"T'1", "S/Centro", 0, 112.5},
        {"SIN", "S/Centro", 0, 100},
        {"T'1", "80", 0, 80},
        {"T'1", "87,5", 0, 87.5},
        {"T'1", "rápido", 0, 100}, // unreadable: 0
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(MDProduccion->GetActividadCentro(QString::fromUtf8(c.proceso), QString::fromUtf8(c.cfg), c.fecha), c.actividad)
            << c.proceso << " " << c.cfg;
}

} // namespace

namespace {

// Order 56 makes 100 boxes in one operation, 20 an hour with 0,75 h of preparation; 60 are
// reported already, with their preparation.
class PartePorDefecto : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PARTMAT"), QStringLiteral("CORDEN"), QStringLiteral("ARTICULO"), QStringLiteral("BONO"),
                            QStringLiteral("PARAPRIM"), QStringLiteral("PROCESO"), QStringLiteral("OPERARIO"),
                            QStringLiteral("NALMACEN"), QStringLiteral("ALMACEN")});
        if (HasFatalFailure()) return;
        // With 'NO' the operator's rate and time stay at 0 in the new reports; one test turns the
        // first setting on.
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, ActividadStandard, AsignarTiempoOperarioAuto, SolicitarDtoMateriales) "
                                "VALUES (1, 100, 'NO', 'NO')"));
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('CAJA', 'Caja')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, TarifaHoraria) VALUES (4, 'Ana', 18.75)"));
        // The rate 15.5 belongs to the operation and is the one the new report copies to Tarifa.
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                                "UnidadTiempo, TiempoEjecucionPrev, TiempoPreparacionPrev, Tarifa, TipoOperacion) VALUES (56, 10, "
                                "'CAJA', 1, 100, 'P/Hora', 20, 0.75, 15.5, 'Interna')"));
        // Report 30 makes 31 the next number, leaves 40 of the 100 boxes to make and already
        // carries preparation, so a later report charges none. Its date keeps it out of Nuevo.
        Informe i;
        i.operario = 4;
        i.fecha = "2024-03-01";
        i.parte = 30;
        i.componente = "CAJA";
        i.grado = "2";
        i.terminada = 60;
        i.preparacion = 0.5;
        Parte(i, kOrdenSinOperaciones);
        // Stands in for the dialog: it records type and text as "type|text", gives those of type P
        // the next queued answer and accepts at once. With the queue empty the answer is left as
        // it was.
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            if (MensajeTipo == QLatin1String("P") && !respuestas.isEmpty()) MensajeRespuesta = respuestas.takeFirst();
            return int(TfGENEMENS::mrOk);
        };
    }

    // Start and end are fixed so that the expected rows can be literals. The 44 minutes between
    // them differ clearly from the standard 2 hours, which shows where the time written comes
    // from.
    bool Generar(int operario, int orden, int secuencia, const char *modo)
    {
        return MDProduccion->GenerarPartePorDefecto(operario, orden, secuencia, EncodeDate(2024, 3, 4), EncodeTime(9, 15, 30, 400),
                                                    EncodeDate(2024, 3, 4), EncodeTime(10, 0, 0, 0), QString::fromLatin1(modo));
    }
    // Finds the generated reports by their date, as the fixture's own is from 1 March. Rows are
    // joined by line breaks, so a second report would break the comparison, and no report gives an
    // empty text.
    QString Nuevo()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, Fecha, Hora, FechaFinal, HoraFinal, NumeroParte, "
                                                      "CantidadTerminada, TiempoEjecucion, TiempoPreparacion, GradoAvance, "
                                                      "PiezasContables, Tarifa, TarifaOperario, TiempoOperario FROM PARTE WHERE "
                                                      "Fecha = '2024-03-04' ORDER BY NumeroParte"))
            .join(u'\n');
    }
    QString Contar(const char *tabla)
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)));
    }

    // Answers for the dialogs of type P, consumed from the front.
    QStringList respuestas;
};

TEST_F(PartePorDefecto, FinalizarConDatosStandardEscribeLoQueFaltaYLoPostea)
{
    // Both units must give the same 2 hours for the 40 boxes left: 40 / 20 pieces an hour, or 40 ×
    // 0.05 hours a piece.
    const struct
    {
        const char *unidad;
        double previsto;
    } casos[] = {{"P/Hora", 20}, {"Horas", 0.05}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unidad);
        // Each case starts again from report 30 alone; otherwise the first case's report would
        // leave no boxes to make and take number 31.
        Ejecutar(QStringLiteral("DELETE FROM PARTE WHERE Fecha = '2024-03-04'"));
        Ejecutar(QStringLiteral("DELETE FROM MOVIMTO"));
        Ejecutar(QStringLiteral("UPDATE OORDEN SET UnidadTiempo = '%1', TiempoEjecucionPrev = %2 WHERE NumeroOrden = 56")
                     .arg(QLatin1String(c.unidad))
                     .arg(c.previsto));
        ASSERT_TRUE(Generar(4, kOrdenSinOperaciones, 10, "Finalizar Operacion con Datos Standard"));
        // 40 boxes still to make in 2 hours; the preparation was charged by the first report.
        EXPECT_EQ(Nuevo(), QStringLiteral("4|04/03/2024|30/12/1899 09:15:30|04/03/2024|30/12/1899 10:00:00|31|40|2|0|3|SI|15,5|0|0"));
        // Posted: the last operation entered the boxes.
        EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TipoMovimiento, CodigoArticulo, Cantidad FROM MOVIMTO")),
                  QStringLiteral("EOF|CAJA|40"));
        EXPECT_EQ(Contar("BONO"), QStringLiteral("1"));
        // Removed so that the next case again counts only the bonus of its own report.
        Ejecutar(QStringLiteral("DELETE FROM BONO"));
    }
}

TEST_F(PartePorDefecto, IniciarUnaOperacionConAvanceNoEscribeNada)
{
    // 60 boxes are already reported, so the operation has begun. Having nothing to write counts as
    // success, not as a failure.
    EXPECT_TRUE(Generar(4, kOrdenSinOperaciones, 10, "Iniciar Operacion"));
    EXPECT_TRUE(Nuevo().isEmpty()) << Nuevo().toStdString();
    // An operation that does not exist writes nothing either.
    EXPECT_TRUE(Generar(4, kOrdenSinOperaciones, 99, "Finalizar Operacion"));
    EXPECT_TRUE(Nuevo().isEmpty()) << Nuevo().toStdString();

    // Sequence 30 of order 55 has no report: it is started, by operator 0 when external.
    const struct
    {
        // The operator passed is 4 in both cases; the external operation replaces it with 0.
        const char *tipo;
        // A start mark has advance 1 with quantity and times at 0, whereas the finished report
        // above has advance 3.
        const char *parte;
    } casos[] = {{"Interna", "4|04/03/2024|30/12/1899 09:15:30|04/03/2024|30/12/1899 10:00:00|31|0|0|0|1|SI|0|0|0"},
                 {"Externa", "0|04/03/2024|30/12/1899 09:15:30|04/03/2024|30/12/1899 10:00:00|31|0|0|0|1|SI|0|0|0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        Ejecutar(QStringLiteral("DELETE FROM PARTE WHERE Fecha = '2024-03-04'"));
        Ejecutar(QStringLiteral("UPDATE OORDEN SET TipoOperacion = '%1' WHERE NumeroOrden = 55 AND NumeroSecuencia = 30")
                     .arg(QLatin1String(c.tipo)));
        ASSERT_TRUE(Generar(4, kOrden, 30, "Iniciar Operacion"));
        EXPECT_EQ(Nuevo(), QLatin1String(c.parte));
    }
    // A start mark earns no bonus.
    EXPECT_EQ(Contar("BONO"), QStringLiteral("0"));
}

TEST_F(PartePorDefecto, ElTiempoDelOperarioSeAsignaSiSePide)
{
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET AsignarTiempoOperarioAuto = 'SI'"));
    // Without the refresh the module would still hold the 'NO' read in SetUp.
    TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
    ASSERT_TRUE(Generar(4, kOrdenSinOperaciones, 10, "Finalizar Operacion con Datos Standard"));
    // The rate is the operator's 18.75, not the operation's 15.5, and the time is the execution
    // time of the report.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT TarifaOperario, TiempoOperario FROM PARTE WHERE NumeroParte = 31")),
              QStringLiteral("18,75|2"));
}

TEST_F(PartePorDefecto, UnPosteoFallidoNoDejaElParte)
{
    // The boxes cannot enter a warehouse: none is named.
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    // Warehouse control makes the entry of the boxes ask for a warehouse, which is where the
    // posting can be stopped.
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    // The empty answer to that question names no warehouse.
    respuestas << QString();
    EXPECT_FALSE(Generar(4, kOrdenSinOperaciones, 10, "Finalizar Operacion con Datos Standard"));
    // The last dialog has to be the failure notice, after whatever the posting itself showed.
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡Generación incorrecta del parte de trabajo!"));
    // The report is written before it is posted, so the failed posting has to take it back along
    // with the movement and the bonus.
    EXPECT_TRUE(Nuevo().isEmpty()) << Nuevo().toStdString();
    EXPECT_EQ(Contar("MOVIMTO"), QStringLiteral("0"));
    EXPECT_EQ(Contar("BONO"), QStringLiteral("0"));
    // The unit of work must be closed and its error mark cleared, or the next operation would
    // inherit the failure.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

} // namespace
