#pragma once
// A payslip to calculate: the payroll parameters of March 2024 with amounts in cents, one
// BASE row, operator 7 ("Mayor 18") on contract 1 of kind 100, and the means to write the
// payslip's columns and read back what the calculation stored. Every suite runs on the
// embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a cluster those
// runs skip themselves).
#include "NominasPrueba.h"

#include "tests/platform/server/TestSites.h"

#include "genew/rutinas/GenerutiConversiones.h"

#include <utility>

class CalculoNomina : public Nominas, public ::testing::WithParamInterface<Engine>
{
public:
    using Columnas = QList<std::pair<QString, QString>>;

    static Columnas Fila(std::initializer_list<std::pair<const char *, const char *>> pares)
    {
        Columnas c;
        for (const auto &[k, v] : pares) c.append({QString::fromLatin1(k), QString::fromUtf8(v)});
        return c;
    }

protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        Nominas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The company is really on the site: a PostgreSQL server has no data folder.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }

    void TearDown() override
    {
        if (iniciado) Nominas::TearDown();
    }

    // On PostgreSQL the start's INI file names the site on the cluster instead of the data
    // folder.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) ConfigurarSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    // The parameters: payroll month March 2024, euro since 2002, more columns when given.
    void Parametros(const Columnas &mas = {})
    {
        QString cols, vals;
        Unir(mas, cols, vals);
        Nominas::Parametros(2024, 3, D(2002, 1, 1), cols, vals);
    }

    // The BASE row in force from 1 January 2024: group 1 between 1000.00 and 4720.50 a month,
    // tops of adults between 1000.50 and 4720.50, the employee's rates.
    void Bases(const Columnas &mas = {})
    {
        Columnas c{{QStringLiteral("FechaVigencia"), F(2024, 1, 1)},
                   {QStringLiteral("MaximoGC1"), QStringLiteral("4720.50")},
                   {QStringLiteral("MinimoGC1"), QStringLiteral("1000.00")},
                   {QStringLiteral("MaximoTrabajadoresMas18"), QStringLiteral("4720.50")},
                   {QStringLiteral("MinimoTrabajadoresMas18"), QStringLiteral("1000.50")}};
        c += mas;
        Insertar(QStringLiteral("BASE"), c);
    }

    // Operator 7 with his contract 1 (kind 100) and that kind's row.
    void Operario(const Columnas &personal = {}, const Columnas &contrato = {}, const QString &tipoContrato = QStringLiteral("Indefinido"),
                  const QString &fijoDiscontinuo = QStringLiteral("NO"))
    {
        Columnas p{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                   {QStringLiteral("Nombre"), QStringLiteral("'Operario 7'")},
                   {QStringLiteral("TipoOperario"), QStringLiteral("'Mayor 18'")}};
        Insertar(QStringLiteral("PERSONAL"), p + personal);
        Columnas h{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                   {QStringLiteral("NumeroContrato"), QStringLiteral("1")},
                   {QStringLiteral("CodigoContrato"), QStringLiteral("100")},
                   {QStringLiteral("FechaInicioContrato"), F(2020, 1, 1)}};
        Insertar(QStringLiteral("HCONTRAT"), h + contrato);
        Insertar(QStringLiteral("CONTRATO"), {{QStringLiteral("Codigo"), QStringLiteral("100")},
                                              {QStringLiteral("TipoContrato"), nominas::Literal(tipoContrato)},
                                              {QStringLiteral("FijoDiscontinuo"), nominas::Literal(fijoDiscontinuo)}});
    }

    // Operator 7's payslip of March 2024 of a kind, group 1, contract 1 of kind 100.
    void Nomina(const Columnas &mas, const QString &tipo = QStringLiteral("Normal"), int mes = 3)
    {
        Columnas c{{QStringLiteral("CodigoOperario"), QStringLiteral("7")},
                   {QStringLiteral("Ano"), QStringLiteral("2024")},
                   {QStringLiteral("Mes"), QString::number(mes)},
                   {QStringLiteral("TipoNomina"), nominas::Literal(tipo)},
                   {QStringLiteral("GrupoCotizacion"), QStringLiteral("1")},
                   {QStringLiteral("CodigoContrato"), QStringLiteral("100")},
                   {QStringLiteral("NumeroContrato"), QStringLiteral("1")}};
        Insertar(QStringLiteral("NOMINA"), c + mas);
    }

    void Insertar(const QString &tabla, const Columnas &c)
    {
        QString cols, vals;
        Unir(c, cols, vals);
        Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, cols.mid(2), vals.mid(2)));
    }

    // Every table the calculation reads, read again after the rows were written; the
    // contract on the payslip's.
    void Releer(TMDNominas &m)
    {
        for (TKRMTable *t : {m.Parametros, m.Base, m.Personal, m.HContrato, m.Contrato, m.Nomina, m.Conccate,
                             m.Concoper})
            Nominas::Releer(t);
    }

    // A column of operator 7's stored payslip of March 2024.
    double Guardado(const char *columna, const QString &tipo = QStringLiteral("Normal"), int mes = 3)
    {
        return nominas::Numero(QStringLiteral("SELECT %1 FROM NOMINA WHERE CodigoOperario = 7 AND Ano = 2024 AND Mes = %2 "
                                              "AND TipoNomina = %3")
                                   .arg(QLatin1String(columna))
                                   .arg(mes)
                                   .arg(nominas::Literal(tipo)));
    }

private:
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;

    static void Unir(const Columnas &c, QString &cols, QString &vals)
    {
        for (const auto &[k, v] : c) {
            cols += QStringLiteral(", ") + k;
            vals += QStringLiteral(", ") + v;
        }
    }
};
