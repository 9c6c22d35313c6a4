/*
 * Fills the payroll tables with a known month and compares the amounts TMDNominas computes by name
 * with expected ones. Preparar empties the tables, writes rates, operator, contract and payslip,
 * and only then creates the object it returns. Comprobar sends its cases one by one through Valor
 * to ValoresCalculados. The rows in the database are the shared state, found by operator 7, 2024,
 * month 3 and payslip type; those keys are written out separately in Valor and LineaBonificacion,
 * so they must change together.
 */
#pragma once
// A payslip whose computed values are asked: the rates of March 2024, operator 7 on contract 1
// of a kind, his payslip "1" of March 2024 with its bases and days, and its bonus lines.
#include "CalculoNominaPrueba.h"

#include <algorithm>
#include <vector>

class ValoresNomina : public CalculoNomina
{
protected:
    // The month's rates, operator 7 on contract 1 of a kind, and his payslip of March 2024 with
    // its bases; payroll month March 2024 (two decimals) unless a changeover date is given.
    TMDNominas &Preparar(const QString &tipoContrato = QStringLiteral("Indefinido"), const Columnas &nomina = {},
                         const Columnas &contrato = {}, const Columnas &parametros = {})
    {
        // Rows left by an earlier call would otherwise stay beside the new ones. LBONIFIC is
        // emptied too, so bonus lines have to be inserted after Preparar, not before.
        for (const char *t : {"NOMINA", "PERSONAL", "HCONTRAT", "CONTRATO", "BASE", "LBONIFIC"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // `parametros` is appended, not merged: a TipoIT given there would stand in the list
        // twice, next to the 1.5.
        Parametros(Fila({{"TipoIT", "1.5"}, {"TipoIMS", "0.95"}}) + parametros);
        // No parameter of Preparar reaches these rates, so changing one moves the expected amounts
        // of the tests that depend on it.
        Bases(Fila({{"CCEmpresa", "23.6"},
                    {"CCOperario", "4.7"},
                    {"CCEmpresaExceptoIT", "20.5"},
                    {"CCParcialesEmpresa", "12.5"},
                    {"HEEEmpresa", "12"},
                    {"HENEEmpresa", "23.6"},
                    {"PSVEmpresa", "2.5"},
                    {"CuotaSolidaridadEmpresa", "0.92"},
                    {"DesempleoEmpresa", "5.5"},
                    {"DesempleoOperario", "1.55"},
                    {"DesempleoEmpresa2", "6.7"},
                    {"DesempleoOperario2", "1.6"},
                    {"FogasaEmpresa", "0.2"},
                    {"FogasaOperario", "0"},
                    {"FPEmpresa", "0.6"},
                    {"FPOperario", "0.1"},
                    {"FogasaParcialesEmpresa", "0.25"},
                    {"FogasaParcialesOperario", "0.15"},
                    {"CCEmpresaAprendizaje", "43.68"},
                    {"CCOperarioAprendizaje", "8.71"},
                    {"ILTEmpresaAprendizaje", "5.5"},
                    {"IMSEmpresaAprendizaje", "6.75"},
                    {"FogasaEmpresaAprendizaje", "2.43"},
                    {"FPEmpresaAprendizaje", "1.31"},
                    {"FogasaOperarioAprendizaje", "0.5"},
                    {"FPOperarioAprendizaje", "0.18"},
                    {"DesempEmpresaAprendizaje", "17.43"},
                    {"DesempOperarioAprendizaje", "3.37"},
                    {"CotAdicSolidaridadEmpTr1", "0.92"}}));
        Operario({}, contrato, tipoContrato);
        // `nomina` goes through Combinar, so a test names just the columns it varies:
        // {"DiasDeAlta", "30"} replaces the 28 and leaves the rest as listed.
        Nomina(Combinar(Fila({{"BaseTarifa", "1000.50"},
                     {"BaseATEP", "1100.25"},
                     {"BaseATEPOperario", "1000.50"},
                     {"BaseHEE", "100.25"},
                     {"BaseHENE", "50.5"},
                     {"BasePSV", "800.5"},
                     {"DeduccionPSV", "10.5"},
                     {"DeduccionCC", "45.55"},
                     {"BaseILTEnfermedad", "200.25"},
                     {"DiasDeAlta", "28"},
                     {"DiasILTEnfermedad", "3"},
                     {"DiasNoRetribuidos", "2"},
                     {"ImporteExcesPrimerTramo", "1.23"},
                     {"ImporteExcesSegundoTramo", "1.00"},
                     {"ImporteExcesTercerTramo", "0.78"}}),
                         nomina),
               QStringLiteral("1"));
        // Created once the rows above are in place. Whatever a test inserts after Preparar returns
        // also comes after this Releer.
        TMDNominas &m = Crear();
        Releer(m);
        return m;
    }

    // The columns with those of `mas` in place of the same names, and the new ones added.
    static Columnas Combinar(Columnas columnas, const Columnas &mas)
    {
        // Works on its own copy and keeps the order: A=1, B=2 with B=5, C=3 gives A=1, B=5, C=3.
        // If `mas` repeats a name, its last value wins.
        for (const auto &par : mas) {
            auto it = std::find_if(columnas.begin(), columnas.end(), [&par](const auto &c) { return c.first == par.first; });
            if (it != columnas.end()) it->second = par.second;
            else columnas.append(par);
        }
        return columnas;
    }

    // A bonus line of the payslip.
    void LineaBonificacion(int linea, const char *tipo, const char *clave, const char *porcentaje, const Columnas &mas = {})
    {
        // Values are SQL text: the type brings its own quotes, Literal prepares `tipo` and
        // `clave`, and `porcentaje` goes in bare, so it must be a number with a decimal point.
        Insertar(QStringLiteral("LBONIFIC"), Columnas{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                                                     {QStringLiteral("Ano"), QStringLiteral("2024")},
                                                     {QStringLiteral("Mes"), QStringLiteral("3")},
                                                     {QStringLiteral("TipoNomina"), QStringLiteral("'1'")},
                                                     {QStringLiteral("Linea"), QString::number(linea)},
                                                     {QStringLiteral("Tipo"), nominas::Literal(QString::fromUtf8(tipo))},
                                                     {QStringLiteral("ClaveColectivo"), nominas::Literal(QString::fromLatin1(clave))},
                                                     {QStringLiteral("Porcentaje"), QString::fromLatin1(porcentaje)}}
                                                + mas);
    }

    static double Valor(TMDNominas &m, const char *nombre, const QString &tipo = QStringLiteral("1"))
    {
        return m.ValoresCalculados(7, 2024, 3, tipo, QString::fromLatin1(nombre));
    }

    struct Caso
    {
        const char *nombre;
        double esperado;
    };

    void Comprobar(TMDNominas &m, std::initializer_list<Caso> casos, const QString &tipo = QStringLiteral("1"))
    {
        // The tolerance absorbs only binary rounding, so 45.55 against 45.56 fails. EXPECT_NEAR
        // goes on after a failure, and the name tells which case it was.
        for (const Caso &c : casos) EXPECT_NEAR(Valor(m, c.nombre, tipo), c.esperado, 1e-9) << c.nombre;
    }
};

