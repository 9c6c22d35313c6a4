// Readings paired by position into entries and exits with their schedule, the odd last one held
// back; the schedule of a pair computed again; punches turned into work-order reports with the
// bounded retries of a colliding report; the terminal tests.
#include "LecturasPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiRedondeo.h"

// Checks, through the stored rows, how MDPresencia turns raw readings into entry and exit punches
// and how a pair of work punches becomes one report. Tests insert rows with the fixture helpers,
// call MDPresencia and then query the tables again, so most results are judged by what was
// written. The second fixture shares the same base and adds the report tables plus a ready pair of
// punches. Dialogs collect in dialogos, which stays empty after a good transfer and holds the
// message when a report is refused.
class Emparejamiento : public Lecturas
{
};

KRM_ON_EVERY_ENGINE(Emparejamiento);

TEST_P(Emparejamiento, TresLecturasDanEntradaYSalidaYLaTerceraEspera)
{
    Lectura(11, 1, dia, H(8));
    Lectura(12, 1, dia, H(13));
    Lectura(13, 1, dia, H(14));
    Lectura(14, 2, dia, H(9)); // another operator's
    MDPresencia->TraspasaLecturasOperario(1, dia - 5, dia);
    const auto p = Punches();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].tipo, QStringLiteral("Entrada"));
    EXPECT_EQ(p[1].tipo, QStringLiteral("Salida"));
    // Subtracting the floor drops the date part, so only the time of day is compared, in seconds.
    EXPECT_EQ(Segundos(p[0].hora - std::floor(p[0].hora), H(8)), 0);
    EXPECT_EQ(Segundos(p[1].hora - std::floor(p[1].hora), H(13)), 0);
    EXPECT_EQ(p[0].lectura, 11);
    EXPECT_EQ(p[1].lectura, 12);
    // The schedule stored in both punches must equal the one computed directly from the pair's own
    // times, 08:00 and 13:00.
    const int horario = MDPresencia->CalculaNumeroHorario(1, dia, H(8), H(13));
    EXPECT_EQ(horario, 1);
    EXPECT_EQ(p[0].horario, horario);
    EXPECT_EQ(p[1].horario, horario);
    EXPECT_EQ(Traspasada(11), QStringLiteral("SI"));
    EXPECT_EQ(Traspasada(12), QStringLiteral("SI"));
    EXPECT_EQ(Traspasada(13), QStringLiteral("NO"));
    EXPECT_EQ(Traspasada(14), QStringLiteral("NO"));

    // The held-back reading is the entry of the next run.
    Lectura(15, 1, dia, H(19));
    // The same dates are run again. Readings 11 and 12 are already marked SI and give no new
    // punches, so the total is four and not six, and 13 pairs with 15.
    MDPresencia->TraspasaLecturasOperario(1, dia - 5, dia);
    const auto q = Punches();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[2].lectura, 13);
    EXPECT_EQ(q[2].tipo, QStringLiteral("Entrada"));
    EXPECT_EQ(q[3].tipo, QStringLiteral("Salida"));
    EXPECT_EQ(Traspasada(13), QStringLiteral("SI"));
}

TEST_P(Emparejamiento, CuatroLecturasDeDosDiasPorPosicion)
{
    // The numbers do not follow the clock: by date and time the order is 22 (22:00), 23 (06:00
    // next day), 21 (09:00), 24 (14:00). The first pair therefore crosses midnight, and pairing by
    // number or by calendar day would fail.
    Lectura(21, 1, dia + 1, H(9));
    Lectura(22, 1, dia, H(22));
    Lectura(23, 1, dia + 1, H(6));
    Lectura(24, 1, dia + 1, H(14));
    Lectura(25, 1, dia + 9, H(8)); // outside the dates
    MDPresencia->TraspasaLecturasOperario(1, dia, dia + 1);
    const auto p = Punches();
    ASSERT_EQ(p.size(), 4u);
    const int lecturas[] = {22, 23, 21, 24};
    const char *tipos[] = {"Entrada", "Salida", "Entrada", "Salida"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].lectura, lecturas[i]);
        EXPECT_EQ(p[i].tipo, QString::fromLatin1(tipos[i]));
    }
    EXPECT_EQ(Traspasada(25), QStringLiteral("NO"));
}

TEST_P(Emparejamiento, ReasignarHorariosDelParAnterior)
{
    Marcaje(1, dia, H(8), "Entrada", 0);
    Marcaje(2, dia, H(10), "Incidencia", 0, 3);
    Marcaje(3, dia, H(13), "Salida", 0);
    // Only the exit's number is passed. The entry before it gets the schedule too, while the
    // incidence between them keeps 0.
    MDPresencia->ReasignarHorarios(3);
    const auto p = Punches();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].horario, 1);
    EXPECT_EQ(p[1].horario, 0);
    EXPECT_EQ(p[2].horario, 1);
    MDPresencia->ReasignarHorarios(99); // a missing punch changes nothing
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_P(Emparejamiento, TerminalesInactivos)
{
    Parametros(QStringLiteral("TerminalesInactivos = '1, 2 ,5'"));
    // Entries match as whole numbers with the spaces around them ignored: 2 is found in ' 2 ', but
    // 12 is not found through its digits.
    const std::pair<int, bool> casos[] = {{1, true}, {2, true}, {5, true}, {3, false}, {12, false}};
    for (const auto &[terminal, inactivo] : casos) EXPECT_EQ(MDPresencia->EsTerminalInactivo(terminal), inactivo) << terminal;
    EXPECT_TRUE(MDPresencia->OperarioPresente(1, dia, H(3)));
}

class PartesOrdenTrabajo : public Lecturas
{
protected:
    void SetUp() override
    {
        Lecturas::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before touching tables that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"PARTEF", "UDADINT", "PROCESO"}) Tabla(t);
        Ejecutar(QStringLiteral("UPDATE OPERARIO SET TarifaHoraria = 12.5"));
        // The doubled quote stores OP'1, so the transfer has to carry a quote through its own SQL
        // to write the report.
        Ejecutar(QStringLiteral("INSERT INTO UDADINT (NumeroOrden, Unidad, CodigoOperacion, CodigoProceso, Tarifa) "
                                "VALUES (500, 'U-1', 'OP''1', 'SOLD', 18.5)"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, TarifaCTS) VALUES ('PINT', 20.75)"));
        Marcaje(1, dia, H(8), "Inicio Trabajo", 1);
        Marcaje(2, dia, H(10, 30), "Final Trabajo", 1);
        Ejecutar(QStringLiteral("UPDATE MARCAJE SET NumeroOrden = 500, UnidadInterna = 'U-1', PiezasBuenas = 12.5, "
                                "PiezasDefectuosas = 2.5, TraspasadoProduccion = 'NO'"));
        // Drops whatever the preparation raised, so later checks on dialogos see only the
        // transfer's messages.
        dialogos.clear();
    }
    // A report already stored at the punch's start plus the seconds.
    void Ocupar(int segundos)
    {
        // CantidadRealizada is left out, so these rows never match the 12.5 filter by which Parte
        // and HoraParte find the new report.
        Ejecutar(QStringLiteral("INSERT INTO PARTEF (NumeroOrden, Unidad, CodigoOperario, Fecha, Hora) VALUES (500, 'U-1', 1, %1, %2)")
                     .arg(FechaSQL(dia), FechaSQL(H(8) + segundos / 86400.0)));
    }
    QString Parte(const char *columnas)
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT ") + QString::fromLatin1(columnas)
                                  + QStringLiteral(" FROM PARTEF WHERE CantidadRealizada = 12.5"));
    }
    // Gives the report's start as seconds after 08:00, or -1 when no report was stored.
    double HoraParte()
    {
        TKRMQuery q;
        q.SetSQLText(QStringLiteral("SELECT Hora FROM PARTEF WHERE CantidadRealizada = 12.5"));
        EXPECT_TRUE(TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")));
        return q.Eof() ? -1 : Segundos(q.FieldByName(QStringLiteral("Hora"))->AsDateTime() - std::floor(q.FieldByName(QStringLiteral("Hora"))->AsDateTime()), H(8));
    }
    QString Marcados() { return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MARCAJE WHERE TraspasadoProduccion = 'SI'")); }
};

KRM_ON_EVERY_ENGINE(PartesOrdenTrabajo);

TEST_P(PartesOrdenTrabajo, ElParDaUnParteConTiempoTarifaEImporte)
{
    MDPresencia->TraspasarMarcajeAFabricacion(1, 2, QStringLiteral("FactorTiempo=1,5"));
    const QStringList c = Parte("Tiempo, Tarifa, Importe, CodigoProceso, CodigoOperacion, CantidadDefectuosas").split(u'|');
    ASSERT_EQ(c.size(), 6) << c.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(c[0], QString()), 3.75); // 2,5 h by the schedule × 1,5
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(c[1], QString()), 18.5);
    // The amount uses the time after the factor: 2.5 h × 1.5 = 3.75 h, and 3.75 × 18.5 = 69.375
    // before rounding.
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(c[2], QString()), RedondearImporte(3.75 * 18.5));
    EXPECT_EQ(c[3], QStringLiteral("SOLD"));
    EXPECT_EQ(c[4], QStringLiteral("OP'1"));
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(c[5], QString()), 2.5);
    EXPECT_EQ(HoraParte(), 0);
    EXPECT_EQ(Marcados(), QStringLiteral("2"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(PartesOrdenTrabajo, ElMarcajeSoloConProcesoPropio)
{
    Ejecutar(QStringLiteral("UPDATE MARCAJE SET UnidadInterna = NULL, CodigoProceso = 'PINT' WHERE Numero = 2"));
    Ejecutar(QStringLiteral("INSERT INTO UDADINT (NumeroOrden, Unidad) VALUES (500, '')"));
    // A first number of 0 means there is no start punch, so the time comes from the text, 2.25 h.
    // The unreadable factor leaves it unchanged.
    MDPresencia->TraspasarMarcajeAFabricacion(0, 2, QStringLiteral("Tiempo=2,25\r\nFactorTiempo=x"));
    const QStringList c = Parte("Tiempo, Tarifa, CodigoProceso").split(u'|');
    ASSERT_EQ(c.size(), 3);
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(c[0], QString()), 2.25);
    // With its own process, the punch is charged the process rate plus the operator's hourly rate:
    // 20.75 + 12.5 = 33.25.
    EXPECT_DOUBLE_EQ(ConvertirTextoEnReal(c[1], QString()), 20.75 + 12.5);
    EXPECT_EQ(c[2], QStringLiteral("PINT"));
    // The single punch is deleted after the transfer, whereas a pair stays and is marked SI.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MARCAJE WHERE Numero = 2")), QStringLiteral("0"));
}

TEST_P(PartesOrdenTrabajo, TresChoquesLoGuardanSeisSegundosDespues)
{
    // Each retry moves the start on by one second more than the last: 0, then 1, 3 and 6. The
    // first three are taken, so the report lands at 6.
    for (int s : {0, 1, 3}) Ocupar(s);
    MDPresencia->TraspasarMarcajeAFabricacion(1, 2, QString());
    EXPECT_EQ(HoraParte(), 6);
    EXPECT_EQ(Marcados(), QStringLiteral("2"));
}

TEST_P(PartesOrdenTrabajo, NoventaYNueveChoquesNoGuardanNada)
{
    // k(k+1)/2 gives the same series of offsets (0, 1, 3, 6, ...), so every attempt up to the
    // limit meets a stored report.
    for (int k = 0; k < TMDPresencia::kIntentosParte; ++k) Ocupar(k * (k + 1) / 2);
    MDPresencia->TraspasarMarcajeAFabricacion(1, 2, QString());
    EXPECT_EQ(HoraParte(), -1);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM PARTEF")), QString::number(TMDPresencia::kIntentosParte));
    // Neither punch is marked when the report fails, so the pair still counts as not transferred.
    EXPECT_EQ(Marcados(), QStringLiteral("0"));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|¡Parte no registrado!. Motivo: "))) << dialogos[0].toStdString();
}
