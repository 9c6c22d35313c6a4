// The registration run: entries and exits paired within the window, production, manufacturing
// and incidence readings of every date turned into punches, the reasons of the readings that
// fail a check, a pair written with its marks or not at all, and the copy window.
#include "LecturasPrueba.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <stdexcept>

// Adds to the readings fixture the master rows that the checks look up. A reading passes with
// order 70, order 77 with sequence 10, manufacturing order 500 with unit U-1, or incidence 4; the
// tests reach each refusal by stepping just outside these.
class Registro : public Lecturas
{
protected:
    void SetUp() override
    {
        Lecturas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"ORDEN", "OORDEN", "ORDENF", "UDADINT", "INCIDENC"}) Tabla(t);
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (3, 'Tercero')"));
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero) VALUES (70)"));
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia) VALUES (77, 10)"));
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden) VALUES (500)"));
        Ejecutar(QStringLiteral("INSERT INTO UDADINT (NumeroOrden, Unidad) VALUES (500, 'U-1')"));
        Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion, Imputable) VALUES (4, 'Médico', 'SI')"));
        // The window is counted in days back from today: here from 400 days ago up to today
        // itself.
        Parametros(QStringLiteral("DiasHorizonte = 400, DiasHorizonteHasta = 0"));
        nucleo->GradoSilencioProceso = QStringLiteral("Silenciosa");
        // The process message is global, so it is emptied here; several tests end by checking that
        // a run has left it empty.
        generuti::AsignarMensajeProceso(QString());
    }
    // Builds the SET part that Lectura applies to a reading. Sequence 0 stands for an order given
    // without a sequence, as with order 70.
    static QString Produccion(int orden, int secuencia, double buenas = 0)
    {
        return QStringLiteral("NumeroOrden = %1, NumeroSecuencia = %2, PiezasBuenas = %3").arg(orden).arg(secuencia).arg(buenas);
    }
    // Today at midnight, taken once for each test, so that the readings and the expected window
    // share the same day.
    const TDateTime hoy = Date();
};

KRM_ON_EVERY_ENGINE(Registro);

TEST_P(Registro, UnInicioSinFinalEsperaYLoDemasSeTraspasa)
{
    // Reading 1 is closed by reading 4, the next one with the same order and sequence, although an
    // incidence and the start of order 70 lie between them.
    Lectura(1, 1, dia, H(8), "Produccion", Produccion(77, 10));
    Lectura(2, 1, dia, H(9), "Incidencia", QStringLiteral("CodigoIncidencia = 4"));
    Lectura(3, 1, dia, H(10), "Produccion", Produccion(70, 0)); // start of another order: no end yet
    Lectura(4, 1, dia, H(12), "Produccion", Produccion(77, 10, 12.5));
    Lectura(5, 3, dia - 30, H(7), "Fabricacion", QStringLiteral("NumeroOrden = 500, UnidadInterna = 'U-1'"));
    // The same unit read again a day later closes the work: a manufacturing pair may span two
    // dates.
    Lectura(6, 3, dia - 29, H(7), "Fabricacion", QStringLiteral("NumeroOrden = 500, UnidadInterna = 'U-1'"));
    Lectura(7, 3, hoy, H(8));
    Lectura(8, 3, hoy, H(14));
    // With 0 the run takes the readings of both operators, 1 and 3; further down, 1 limits it to
    // that operator.
    MDPresencia->TraspasarMarcajes(0);
    for (int n : {1, 2, 4, 5, 6, 7, 8}) EXPECT_EQ(Traspasada(n), QStringLiteral("SI")) << n;
    EXPECT_EQ(Traspasada(3), QStringLiteral("NO"));
    const auto p = Punches();
    ASSERT_EQ(p.size(), 7u);
    QStringList tipos;
    for (const auto &m : p) tipos << QStringLiteral("%1:%2").arg(m.lectura).arg(m.tipo);
    // Readings with no type of their own become Entrada and Salida by their order, and production
    // and manufacturing ones become the start and end of work. The attendance pair comes first in
    // the list although its readings have the highest numbers.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("7:Entrada"), QStringLiteral("8:Salida"), QStringLiteral("1:Inicio Trabajo"),
                                  QStringLiteral("4:Final Trabajo"), QStringLiteral("2:Incidencia"),
                                  QStringLiteral("5:Inicio Trabajo"), QStringLiteral("6:Final Trabajo")}));
    // The pieces of the end reading reach its punch, which is left as not transferred: making
    // punches and reporting production are separate steps.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroOrden, NumeroSecuencia, TraspasadoProduccion "
                                                "FROM MARCAJE WHERE NumeroLectura = 4 AND PiezasBuenas = 12.5")),
              QStringLiteral("77|10|NO"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT UnidadInterna FROM MARCAJE WHERE NumeroLectura = 6")), QStringLiteral("U-1"));
    EXPECT_TRUE(generuti::MensajeProceso().isEmpty()) << generuti::MensajeProceso().toStdString();

    // Its end arrives: the next run pairs it.
    Lectura(9, 1, dia + 1, H(7), "Produccion", Produccion(70, 0));
    MDPresencia->TraspasarMarcajes(1);
    EXPECT_EQ(Traspasada(3), QStringLiteral("SI"));
    EXPECT_EQ(Traspasada(9), QStringLiteral("SI"));
}

TEST_P(Registro, OtraClaseEntreMedias)
{
    Lectura(1, 1, dia, H(8), "Produccion", Produccion(77, 10));
    Lectura(2, 1, dia, H(9), "Incidencia", QStringLiteral("CodigoIncidencia = 4"));
    Lectura(3, 1, dia, H(10), "Produccion", Produccion(77, 10));
    MDPresencia->TraspasarMarcajes(1);
    // The end of work must come from reading 3; the incidence at 09:00 neither closes the work nor
    // breaks the pair.
    EXPECT_EQ(Punches(QStringLiteral("WHERE TipoMarcaje = 'Final Trabajo'")).at(0).lectura, 3);
    for (int n : {1, 2, 3}) EXPECT_EQ(Traspasada(n), QStringLiteral("SI")) << n;
}

TEST_P(Registro, LosMotivosQuedanEnLasObservaciones)
{
    // One reading for each reason. Case 2 has an order that exists with a sequence that does not,
    // case 4 has a quote in the unit, which must not break the lookup, and cases 6 and 7 overwrite
    // with NULL the operator or the date that Lectura has just written.
    const struct
    {
        int numero;
        const char *tipo;
        QString extra, motivo;
    } casos[] = {
        {1, "Produccion", Produccion(71, 0), QStringLiteral("No Existe La Orden")},
        {2, "Produccion", Produccion(77, 11), QStringLiteral("No Existe la Orden/Secuencia")},
        {3, "Fabricacion", QStringLiteral("NumeroOrden = 501"), QStringLiteral("No Existe La Orden")},
        {4, "Fabricacion", QStringLiteral("NumeroOrden = 500, UnidadInterna = 'U''2'"), QStringLiteral("No Existe la Unidad Interna")},
        {5, "Incidencia", QStringLiteral("CodigoIncidencia = 9"), QStringLiteral("Incidencia Inexistente")},
        {6, "Produccion", QStringLiteral("CodigoOperario = NULL, NumeroOrden = 70"), QStringLiteral("Lectura sin Operario o Fecha")},
        {7, "Incidencia", QStringLiteral("Fecha = NULL, CodigoIncidencia = 4"), QStringLiteral("Lectura sin Operario o Fecha")},
    };
    // A day has 1440 minutes, so the readings fall one minute apart, from 08:01 to 08:07.
    for (const auto &c : casos) Lectura(c.numero, 1, dia, H(8) + c.numero / 1440.0, c.tipo, c.extra);
    MDPresencia->TraspasarMarcajes(0);
    for (const auto &c : casos) {
        EXPECT_EQ(Observaciones(c.numero), c.motivo) << c.numero;
        EXPECT_EQ(Traspasada(c.numero), QStringLiteral("NO")) << c.numero;
    }
    EXPECT_TRUE(Punches().empty());
    // The reason is left on the reading alone: no dialog opens and the process message stays
    // empty.
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(generuti::MensajeProceso().isEmpty());
}

TEST_P(Registro, UnParQueFallaNoDejaNadaYAvisa)
{
    Lectura(1, 1, dia, H(8), "Produccion", Produccion(77, 10));
    Lectura(2, 1, dia, H(12), "Produccion", Produccion(77, 10));
    // The end punch cannot be written.
    MDPresencia->Marcaje->BeforePost = [](TDataSet *d) {
        if (d->FieldByName(QStringLiteral("NumeroLectura"))->AsInteger() == 2) throw std::runtime_error("disco lleno");
    };
    MDPresencia->TraspasarMarcajes(1);
    // The handler has to go before the next run, or the pair would fail again.
    MDPresencia->Marcaje->BeforePost = nullptr;
    EXPECT_TRUE(Punches().empty());
    EXPECT_EQ(Traspasada(1), QStringLiteral("NO"));
    EXPECT_EQ(Traspasada(2), QStringLiteral("NO"));
    // The exception does not leave the run; it becomes a process message that names the reading.
    EXPECT_TRUE(generuti::MensajeProceso().contains(QStringLiteral("¡Imposible grabar el marcaje de la lectura número 2")))
        << generuti::MensajeProceso().toStdString();
    MDPresencia->TraspasarMarcajes(1);
    EXPECT_EQ(Punches().size(), 2u);
    EXPECT_EQ(Traspasada(2), QStringLiteral("SI"));
}

// The handled-readings table holds every reading that made a punch and outlives its run: the
// next one starts it empty, and makes it again when it is gone.
TEST_P(Registro, LaTablaDeLecturasTratadasEmpiezaVaciaEnCadaPasada)
{
    // Runs a statement on the general database, where the handled-readings table lives, and
    // expects the empty text that means no error.
    auto general = [](const QString &sql) {
        EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa")),
                  QString())
            << sql.toStdString();
    };
    Lectura(1, 1, dia, H(8), "Incidencia", QStringLiteral("CodigoIncidencia = 4"));
    Lectura(11, 1, dia, H(8, 30), "Produccion", Produccion(77, 10));
    Lectura(12, 1, dia, H(11), "Produccion", Produccion(77, 10));
    MDPresencia->TraspasarMarcajes(1);
    ASSERT_EQ(Traspasada(1), QStringLiteral("SI"));
    const QString tabla = MDPresencia->Temporal->TableName();
    EXPECT_FALSE(MDPresencia->Temporal->Active());
    // Three rows from 1 to 12: the incidence and both ends of the production pair. The rows are
    // still there although the run has closed the table.
    EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT COUNT(*), MIN(Numero), MAX(Numero) FROM ") + tabla).value(0),
              QStringLiteral("3|1|12"));

    // A reading left in the table (as by a run cut short) is not marked by the next run.
    Lectura(2, 1, dia, H(9), "Incidencia", QStringLiteral("CodigoIncidencia = 9"));
    general(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (Numero) VALUES (2)"));
    MDPresencia->TraspasarMarcajes(1);
    EXPECT_EQ(MDPresencia->Temporal->TableName(), tabla);
    EXPECT_EQ(Traspasada(2), QStringLiteral("NO"));
    EXPECT_EQ(Observaciones(2), QStringLiteral("Incidencia Inexistente"));

    // The table dropped between runs is made again.
    general(QStringLiteral("DROP TABLE ") + tabla);
    Lectura(3, 1, dia, H(10), "Incidencia", QStringLiteral("CodigoIncidencia = 4"));
    MDPresencia->TraspasarMarcajes(1);
    EXPECT_EQ(Traspasada(3), QStringLiteral("SI"));
    EXPECT_EQ(Traspasada(2), QStringLiteral("NO"));
    // Readings 1, 11, 12 and 3 made one punch each. Reading 2 made none in either of the runs that
    // met it.
    EXPECT_EQ(Punches().size(), 4u);
    EXPECT_TRUE(generuti::MensajeProceso().isEmpty()) << generuti::MensajeProceso().toStdString();
}

TEST_P(Registro, VentanaDeCopias)
{
    // One day and one hour around 03/03 10:00: from 02/03 09:00 to 04/03 11:00.
    Parametros(QStringLiteral("DepurarMarcajes = 90000"));
    // The parameter is in seconds: 90000 / 3600 = 25 hours either way. Both ends are included, so
    // a reading exactly 25 hours off is a copy and one a minute further is not.
    const struct
    {
        TDateTime fecha, hora;
        bool copia;
    } casos[] = {{dia - 1, H(9), true},      {dia - 1, H(8, 59), false}, {dia + 1, H(11), true},
                 {dia + 1, H(11, 1), false}, {dia - 2, H(23), false},    {dia, H(0), true}};
    int numero = 0;
    for (const auto &c : casos) {
        // Leaves a single reading in the table, so the answer depends on this case alone.
        Ejecutar(QStringLiteral("DELETE FROM LECTURA"));
        Lectura(++numero, 1, c.fecha, c.hora, "Incidencia");
        EXPECT_EQ(MDPresencia->HayCopiaMarcaje(1, dia, H(10), QStringLiteral("Incidencia")), c.copia) << numero;
        // A type with a quote has to give a plain no rather than an SQL error.
        EXPECT_FALSE(MDPresencia->HayCopiaMarcaje(1, dia, H(10), QStringLiteral("In'cidencia")));
        EXPECT_FALSE(MDPresencia->HayCopiaMarcaje(2, dia, H(10), QStringLiteral("Incidencia")));
    }
    Parametros(QStringLiteral("DepurarMarcajes = 0"));
    // The last case left a reading at this very instant, so a no here shows that 0 turns the check
    // off instead of leaving a window of zero width.
    EXPECT_FALSE(MDPresencia->HayCopiaMarcaje(1, dia, H(0), QStringLiteral("Incidencia")));
}

TEST_P(Registro, ElFiltroSoloDejaLasIndefinidas)
{
    Lectura(1, 1, dia, H(8));
    Lectura(2, 1, dia, H(9), "Incidencia");
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDPresencia->Lectura));
    // The table's own filter decides which rows pass: the reading written without a type stays,
    // the incidence is hidden.
    MDPresencia->Lectura->SetFiltered(true);
    int filas = 0;
    for (MDPresencia->Lectura->First(); !MDPresencia->Lectura->Eof(); MDPresencia->Lectura->Next()) ++filas;
    MDPresencia->Lectura->SetFiltered(false);
    EXPECT_EQ(filas, 1);
}

TEST_P(Registro, ElProgresoSoloFueraDelModoSilencioso)
{
    QStringList progreso;
    // The hooks are shared by the whole program. The old one is put back before the test ends,
    // because the new one holds a reference to the local list.
    const auto anterior = HooksGeneruti().mensajeProgreso;
    HooksGeneruti().mensajeProgreso = [&progreso](const QString &f, const QString &t, const QString &m, const QString &) {
        progreso << f + u'|' + t + u'|' + m;
    };
    Parametros(QStringLiteral("DiasHorizonte = 2, DiasHorizonteHasta = 1"));
    MDPresencia->TraspasarMarcajes(3);
    // The fixture sets the silent mode, so the first run must not call the hook at all.
    EXPECT_TRUE(progreso.isEmpty()) << progreso.join(u'\n').toStdString();
    nucleo->GradoSilencioProceso = QString();
    MDPresencia->TraspasarMarcajes(3);
    HooksGeneruti().mensajeProgreso = anterior;
    // One call to open, one for the operator with the window's limits, one to close. DiasHorizonte
    // = 2 and DiasHorizonteHasta = 1 give from two days ago to yesterday.
    EXPECT_EQ(progreso, (QStringList{QStringLiteral("ON|Traspasando Operarios |Iniciando..."),
                                     QStringLiteral("|Traspasando Operarios |Traspasando Operario 3 Desde:")
                                         + DateTimeToStr(hoy - 2) + QStringLiteral(" Hasta:") + DateTimeToStr(hoy - 1),
                                     QStringLiteral("OFF|Traspasando Operarios |Iniciando...")}));
}
