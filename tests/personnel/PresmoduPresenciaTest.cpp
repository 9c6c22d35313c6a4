// Presence hours between two instants from the punches, fitted to the schedule; the statistical
// accumulators prepared, prepared again and dropped.
#include "LecturasPrueba.h"

class Presencia : public Lecturas
{
};

KRM_ON_EVERY_ENGINE(Presencia);

TEST_P(Presencia, HorasSegunMarcajes)
{
    // Schedule 1: 08:00-13:00 and 15:00-20:00, no stop.
    const struct
    {
        std::vector<std::pair<TDateTime, const char *>> marcajes;
        TDateTime hi, hf;
        double horas;
    } casos[] = {
        {{}, H(9), H(12, 30), 3.5},                                         // no punch: HI to HF
        {{{H(7, 40), "Entrada"}, {H(16), "Salida"}}, H(0), H(23), 8},       // the entry counts from 08:00
        {{{H(11), "Salida"}, {H(16), "Entrada"}}, H(9), H(18), 4},          // from HI, and up to HF
        {{{H(6), "Entrada"}, {H(7), "Salida"}}, H(0), H(23), 0},            // both before the schedule
        {{{H(5), "Entrada"}, {H(10), "Salida"}}, H(6), H(23), 2},           // an entry before HI is left out
        {{{H(9), "Entrada"}, {H(10), "Incidencia"}, {H(12), "Salida"}}, H(0), H(23), 3},
    };
    int caso = 0;
    for (const auto &c : casos) {
        Ejecutar(QStringLiteral("DELETE FROM MARCAJE"));
        int numero = 0;
        // Inserted out of time order: the punches are read by date and time.
        for (auto it = c.marcajes.rbegin(); it != c.marcajes.rend(); ++it) Marcaje(++numero + 10, dia, it->first, it->second, 1);
        EXPECT_DOUBLE_EQ(MDPresencia->CalculaTiempoSegunMarcajes(1, dia, c.hi, dia, c.hf), c.horas) << caso;
        ++caso;
    }
}

TEST_P(Presencia, LosAcumuladoresSePreparanDeNuevo)
{
    Tabla("INCIDENC");
    Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion, Imputable) VALUES (4, 'Médico', 'SI')"));
    Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion, Imputable) VALUES (5, 'Sin dato', '')"));
    Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion) VALUES (6, 'Nulo')"));
    Marcaje(1, dia - 2, H(9), "Incidencia", 1, 4);
    Marcaje(2, dia - 2, H(10, 30), "Entrada", 1);
    MDPresencia->InicializarCalculoEstadistico(1, 2, dia, 1);
    ASSERT_TRUE(MDPresencia->CalculoInicializado);
    TKRMTable *t = MDPresencia->TemporalIncidencias;
    ASSERT_TRUE(t->Active());
    auto filas = [t] {
        QStringList r;
        for (t->First(); !t->Eof(); t->Next())
            r << QStringLiteral("%1/%2/%3").arg(t->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger())
                     .arg(t->FieldByName(QStringLiteral("CodigoIncidencia"))->AsInteger())
                     .arg(t->FieldByName(QStringLiteral("Imputable"))->AsString());
        return r;
    };
    const QStringList esperadas{QStringLiteral("1/4/SI"), QStringLiteral("1/5/NO"), QStringLiteral("1/6/NO"),
                                QStringLiteral("2/4/SI"), QStringLiteral("2/5/NO"), QStringLiteral("2/6/NO")};
    EXPECT_EQ(filas(), esperadas);
    ASSERT_TRUE(t->FindKey({Variant(1), Variant(4)}));
    const double anteriores = MDPresencia->CalculaHorasIncidencia(1, EncodeDate(2025, 1, 1), dia - 1, 4, 1);
    EXPECT_GT(anteriores, 0);
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("HorasAcumuladasAnt"))->AsFloat(), anteriores);
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("HorasAcumuladasPost"))->AsFloat(), 0);

    t->Edit();
    t->FieldByName(QStringLiteral("HorasAcumuladasPost"))->SetAsFloat(7.25);
    t->Post();
    MDPresencia->InicializarCalculoEstadistico(1, 1, dia, 1);
    EXPECT_EQ(filas(), esperadas.mid(0, 3));
    ASSERT_TRUE(t->FindKey({Variant(1), Variant(4)}));
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("HorasAcumuladasPost"))->AsFloat(), 0);

    MDPresencia->FinalizarCalculoEstadistico();
    EXPECT_FALSE(MDPresencia->CalculoInicializado);
    EXPECT_FALSE(t->Active());
    MDPresencia->FinalizarCalculoEstadistico(); // twice: nothing to drop, no error
}
