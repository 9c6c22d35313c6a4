// Counter formulas read from left to right, conditions joined by Y / O, presence hours inside
// time bands, the day's counters and their listing; and one run from readings to counters.
#include "LecturasPrueba.h"

#include "genew/rutinas/GenerutiRedondeo.h"

#include <cmath>

namespace {

TMDPresencia::TArrayContadores Valores()
{
    TMDPresencia::TArrayContadores a{};
    a[1] = 1;
    a[2] = 2;
    a[3] = 8;
    a[5] = 3;
    a[6] = 0;
    a[100] = 7.5;
    a[104] = 9.25;
    a[204] = 1.5;
    a[999] = 4;
    return a;
}

} // namespace

TEST(Contadores, FormulasDeIzquierdaADerecha)
{
    const auto a = Valores();
    const std::pair<const char *, double> casos[] = {
        {"C1+C2*2", 6},       {"C1*-1", -1},      {"C5/C6", 0},          {"1,5", 1.5},         {"1.5", 0},
        {"C1+1,5", 2.5},      {"C104-C100*2", 3.5}, {"C2x3", 6},          {"I4*2", 3},          {"Z9+C1", 1},
        {"C1++C2", 3},        {"", 0},            {"C999", 4},           {"C1000+1", 1},       {"I800", 0},
        {"C-1", -1},           {"'; DROP TABLE CONTADOR --", 0},          {"C1/0+5", 5},        {"C 3", 8},
    };
    for (const auto &[formula, valor] : casos)
        EXPECT_DOUBLE_EQ(TMDPresencia::ProcesarExpresion(QString::fromUtf8(formula), a), valor) << formula;
}

TEST(Contadores, Condiciones)
{
    const auto a = Valores();
    const std::pair<const char *, bool> casos[] = {
        {"C3>=8", true},  {"C3", false},        {"C3>8", false},     {"C3<=8", true},        {"C1<>1", false},
        {"C2<C3", true},  {"C1=1", true},       {"C1+C2=3", true},   {"C1>1 O C2>1 Y C3>1", true},
        {"C2>1 O C1>5 Y C3<1", false}, // (C2>1 or C1>5) and C3<1
        {"C3>1 AND C1=1", true}, {"C1>5 OR C2>1", true}, {"", false}, {"Y", false},
    };
    for (const auto &[condicion, valor] : casos)
        EXPECT_EQ(TMDPresencia::EvaluarExpresion(QString::fromUtf8(condicion), a), valor) << condicion;
}

class ContadoresDia : public Lecturas
{
protected:
    void SetUp() override
    {
        Lecturas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"CONTADOR", "FRANJAHO", "LBLOQUE", "INCIDENC"}) Tabla(t);
    }
    void Contador(int codigo, const char *tipo, const char *formula, double minimo = 0, const char *horarios = "")
    {
        Ejecutar(QStringLiteral("INSERT INTO CONTADOR (Codigo, DescripcionAbreviada, Tipo, Formula, HorariosAplicables, "
                                "TiempoMinimo) VALUES (%1, %2, %3, %4, %5, %6)")
                     .arg(codigo)
                     .arg(Texto(QStringLiteral("Cont. '%1'").arg(codigo)), Texto(QString::fromLatin1(tipo)),
                          Texto(QString::fromUtf8(formula)), Texto(QString::fromLatin1(horarios)))
                     .arg(minimo));
    }
    void Franja(const char *desde, const char *hasta, const char *bloque)
    {
        Ejecutar(QStringLiteral("INSERT INTO FRANJAHO (NumeroHorario, DesdeHora, HastaHora, NumeroBloque) VALUES (1, '%1', '%2', %3)")
                     .arg(QString::fromLatin1(desde), QString::fromLatin1(hasta), Texto(QString::fromLatin1(bloque))));
    }
    void LineaBloque(const char *bloque, int linea, int presencia, int ausencia)
    {
        Ejecutar(QStringLiteral("INSERT INTO LBLOQUE (CodigoBloque, Linea, ContadorPresencia, ContadorAusencia) VALUES (%1, %2, %3, %4)")
                     .arg(Texto(QString::fromLatin1(bloque)))
                     .arg(linea)
                     .arg(presencia)
                     .arg(ausencia));
    }
};

KRM_ON_EVERY_ENGINE(ContadoresDia);

TEST_P(ContadoresDia, HorasDePresenciaEnLaFranja)
{
    const struct
    {
        std::vector<std::pair<TDateTime, const char *>> marcajes;
        const char *desde, *hasta;
        double horas;
    } casos[] = {
        {{{H(23), "Entrada"}}, "22:00", "06:00", 7},
        {{{H(10), "Salida"}}, "08:00", "14:00", 2},
        {{{H(7, 30), "Entrada"}}, "08:00", "14:00", 6},
        {{{H(7, 30), "Salida"}}, "08:00", "14:00", 0},
        {{}, "08:00", "14:00", 0},
        {{{H(9), "Entrada"}, {H(10), "Incidencia"}, {H(12, 30), "Salida"}}, "08:00", "14:00", 3.5},
        {{{H(21), "Entrada"}}, "22:00", "06:00", 8},
    };
    int caso = 0;
    for (const auto &c : casos) {
        Ejecutar(QStringLiteral("DELETE FROM MARCAJE"));
        int numero = 20;
        for (auto it = c.marcajes.rbegin(); it != c.marcajes.rend(); ++it) Marcaje(--numero, dia, it->first, it->second, 1);
        EXPECT_NEAR(MDPresencia->HorasPresencia(QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta), 1, dia), c.horas, 1e-9)
            << caso;
        EXPECT_EQ(MDPresencia->HorasAusencia(QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta), 1, dia), 0);
        ++caso;
    }
}

TEST_P(ContadoresDia, ContadoresDelDia)
{
    Marcaje(1, dia, H(9), "Entrada", 1);
    Marcaje(2, dia, H(12), "Salida", 1);
    Franja("08:00", "14:00", "B'1");
    Franja("15:00", "20:00", "");
    LineaBloque("B'1", 1, 20, 21);
    LineaBloque("B'1", 2, 1500, 22); // outside the array: left out
    Contador(10, "Calculado", "C1+C2", 3);       // equal to its minimum: not stored
    Contador(11, "Calculado", "C1*2,5", 2);
    Contador(12, "Condicional", "C11>2 Y C20=3");
    Contador(13, "Calculado", "C11*2", 0, "2, 3"); // not this schedule
    Contador(14, "Calculado", "C11+C20", 0, "3,1");
    Contador(1200, "Calculado", "C1");           // outside the array: left out
    TMDPresencia::TArrayContadores a{};
    a[1] = 1;
    a[2] = 2;
    a[13] = -4.5;
    MDPresencia->CalculaContadores(1, dia, 1, a);
    EXPECT_DOUBLE_EQ(a[10], 0);
    EXPECT_DOUBLE_EQ(a[11], 2.5);
    EXPECT_DOUBLE_EQ(a[12], 1);
    EXPECT_DOUBLE_EQ(a[13], -4.5);
    EXPECT_DOUBLE_EQ(a[14], 5.5);
    EXPECT_DOUBLE_EQ(a[20], 3);
    EXPECT_DOUBLE_EQ(a[21], 0);
    // The bands add to what the array holds.
    MDPresencia->CalculaContadores(1, dia, 1, a);
    EXPECT_DOUBLE_EQ(a[20], 6);
}

// Readings registered, paired and counted the same on both engines.
TEST_P(ContadoresDia, DeLasLecturasALaListaDeContadores)
{
    Parametros(QStringLiteral("DiasHorizonte = 100000, DiasHorizonteHasta = 0, ListaContadores = ''"));
    Ejecutar(QStringLiteral("INSERT INTO INCIDENC (Codigo, Descripcion, Imputable) VALUES (4, 'Médico', 'SI')"));
    Lectura(1, 1, dia, H(8));
    Lectura(2, 1, dia, H(11));
    Lectura(3, 1, dia, H(12, 30), "Incidencia", QStringLiteral("CodigoIncidencia = 4"));
    Lectura(4, 1, dia, H(15));
    Lectura(5, 1, dia, H(19, 30));
    MDPresencia->TraspasarMarcajes(0);
    ASSERT_EQ(Punches().size(), 5u);
    Franja("08:00", "13:00", "M");
    Franja("15:00", "20:00", "T");
    LineaBloque("M", 1, 20, 21);
    LineaBloque("T", 1, 30, 31);
    Contador(20, "Presencia", "");
    Contador(30, "Presencia", "");
    Contador(40, "Calculado", "C20+C30");
    Contador(41, "Condicional", "C40>=7,5");
    TMDPresencia::TArrayContadores a{};
    a[40] = 99;
    const QString todos = MDPresencia->VerListaContadores(1, dia, QStringLiteral("todos"), a);
    const QString f = QStringLiteral("Cont. '%1': %2\r\n");
    EXPECT_EQ(todos, f.arg(20).arg(FormatearNumero(2, 3)) + f.arg(30).arg(FormatearNumero(2, 4.5))
                         + f.arg(40).arg(FormatearNumero(2, 7.5)) + f.arg(41).arg(FormatearNumero(2, 1)));
    EXPECT_GT(a[101], 0);
    // Nothing listed for another option or an empty default list, and the array starts at zero.
    EXPECT_EQ(MDPresencia->VerListaContadores(1, dia, QStringLiteral("ALGUNOS"), a), QString());
    EXPECT_DOUBLE_EQ(a[40], 7.5);
    EXPECT_EQ(MDPresencia->VerListaContadores(1, dia, QString(), a), QString());
    EXPECT_DOUBLE_EQ(a[40], 0);
    Parametros(QStringLiteral("ListaContadores = '41, 20'"));
    EXPECT_EQ(MDPresencia->VerListaContadores(1, dia, QString(), a),
              f.arg(41).arg(FormatearNumero(2, 1)) + f.arg(20).arg(FormatearNumero(2, 3)));
}
