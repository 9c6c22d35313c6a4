#pragma once
// Eight workstations on one company at once, each the program's own start (this test program
// again as a child process, ChildProcess.h) on the parent's data folder or PostgreSQL site,
// on any fixture that starts the company (Base, an EmpresaActiva). The parent seeds the
// company, starts the workstations, lets them go at the same moment once all have started and
// gathers what each did and what it was shown; a workstation only opens the company and runs
// its role. The documents' amounts come from a fixed seed and carry decimals.
#include "SitioPostgreSQLPrueba.h"
#include "tests/platform/server/ChildProcess.h"
#include "tests/platform/server/TestSites.h"

#include "platform/rtl/IniFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace carga {

constexpr int kPuestos = 8;
constexpr int kDocumentos = 6;
constexpr int kLineas = 3;
constexpr unsigned kSemilla = 20261230;
inline const char *const kArticulos[] = {"A", "B", "C"};

// A line's article, quantity and price from a sequence of the fixed seed.
struct LineaCarga
{
    QString articulo;
    double cantidad = 0;
    double precio = 0;
    // Quantity × price to the cent, a half cent up: half-units × cents is exact.
    double importe = 0;
};

inline LineaCarga Siguiente(std::mt19937 &azar, int linea)
{
    std::uniform_int_distribution<int> centesimas(101, 2599);
    std::uniform_int_distribution<int> medios(1, 19);
    LineaCarga l;
    l.articulo = QString::fromLatin1(kArticulos[linea % 3]);
    const int m = medios(azar);
    const int c = centesimas(azar);
    l.cantidad = m * 0.5;
    l.precio = c / 100.0;
    l.importe = double(std::llround(m * c / 2.0)) / 100.0;
    return l;
}

} // namespace carga

// The company both kinds of process share.
template <class Base>
class PuestosCarga : public Base
{
protected:
    void SetUp() override
    {
        const QString omision = Iniciar();
        if (!omision.isEmpty()) GTEST_SKIP() << omision.toStdString();
        iniciado = true;
        Base::SetUp();
    }
    void TearDown() override
    {
        if (iniciado) Base::TearDown();
    }

    // Chooses the company's server before the start; why the case does not run here, if so.
    virtual QString Iniciar() = 0;

    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (!baseDatos.isEmpty()) {
            EscribirSitioPostgreSQL(archivoINI, baseDatos);
        } else if (!carpetaCompartida.isEmpty()) {
            TIniFile ini(archivoINI);
            ini.WriteString(QStringLiteral("Microsoft SQL Server"), QStringLiteral("NombreServidorSQL"), carpetaCompartida);
        }
    }

    QString baseDatos;         // the PostgreSQL site, empty on the embedded server
    QString carpetaCompartida; // a workstation's: the parent's data folder
    bool iniciado = false;
};

// A workstation: the company the parent names in its environment.
template <class Base>
class PuestoCarga : public PuestosCarga<Base>
{
protected:
    QString Iniciar() override
    {
        if (childRole().isEmpty()) return QStringLiteral("runs only as a workstation of the eight-workstation tests");
        this->baseDatos = qEnvironmentVariable("KRM_CHILD_SITE");
        this->carpetaCompartida = qEnvironmentVariable("KRM_CHILD_FOLDER");
        return QString();
    }

    int Puesto() const { return qEnvironmentVariableIntValue("KRM_CHILD_PROCESS"); }

    // Waits for the parent's word to go.
    void Listo() { reportAndHold("LISTO", QByteArray::number(Puesto())); }

    // Tells the parent what this workstation was shown, then what it did.
    void Terminar(const QByteArray &resultado)
    {
        std::printf("MENSAJES %s\n",
                    (this->dialogos + this->simples).join(QChar(0x1f)).replace(u'\n', u' ').replace(u'\r', u' ').toUtf8().constData());
        std::printf("HECHO %s\n", resultado.constData());
        std::fflush(stdout);
    }
};

// The parent, on each engine.
template <class Base>
class CargaPuestos : public PuestosCarga<Base>, public ::testing::WithParamInterface<Engine>
{
protected:
    QString Iniciar() override
    {
        if (!childRole().isEmpty()) return QStringLiteral("a workstation runs only its own case");
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) return QStringLiteral("no PostgreSQL cluster (run under scripts/pg_cluster)");
            sitio = std::make_unique<TestSite>(Engine::Postgres);
            this->baseDatos = sitio->database();
        }
        return QString();
    }

    // The workstations' fixture, whose cases the workstations run.
    virtual QString FixturaPuesto() const = 0;

    // A message the program gives when it handles another workstation's work.
    virtual bool Propio(const QString &mensaje) const
    {
        Q_UNUSED(mensaje);
        return false;
    }

    // A workstation playing `rol` as number `numero`, running the workstations' case `prueba`.
    std::unique_ptr<ChildProcess> Puesto(const QByteArray &prueba, const QByteArray &rol, int numero)
    {
        QList<QPair<QByteArray, QByteArray>> entorno{{"KRM_CHILD_ROLE", rol}, {"KRM_CHILD_PROCESS", QByteArray::number(numero)}};
        if (!this->baseDatos.isEmpty()) entorno.append({"KRM_CHILD_SITE", this->baseDatos.toUtf8()});
        else entorno.append({"KRM_CHILD_FOLDER", this->datos.toLocal8Bit()});
        return std::make_unique<ChildProcess>(FixturaPuesto() + u'.' + QString::fromLatin1(prueba), entorno);
    }

    // Starts the eight workstations, lets them go at once once all have started (after
    // `antesDeSoltar`, and then `alSoltar`) and gathers what each one did; a message that is
    // not the program's own is a failure.
    QList<QByteArray> Carga(const QByteArray &prueba, const QByteArray &rol, const std::function<void()> &antesDeSoltar = {},
                            const std::function<void()> &alSoltar = {})
    {
        std::vector<std::unique_ptr<ChildProcess>> puestos;
        for (int p = 1; p <= carga::kPuestos; ++p) puestos.push_back(Puesto(prueba, rol, p));
        for (auto &p : puestos) EXPECT_FALSE(p->waitFor("LISTO").isNull());
        if (antesDeSoltar) antesDeSoltar();
        for (auto &p : puestos) p->release();
        if (alSoltar) alSoltar();
        QList<QByteArray> hechos;
        for (auto &p : puestos) {
            for (const QByteArray &mensaje : p->waitFor("MENSAJES").split('\x1f'))
                EXPECT_TRUE(mensaje.isEmpty() || Propio(QString::fromUtf8(mensaje))) << mensaje.toStdString();
            hechos << p->waitFor("HECHO");
            EXPECT_EQ(p->finish(), 0);
        }
        return hechos;
    }

    // A column's numbers: how many, how many different, and the greatest less the least plus one
    // (the count when there is no gap).
    QString Numeracion(const QString &columna, const QString &tabla)
    {
        return this->Valor(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT %1), MAX(%1) - MIN(%1) + 1 FROM %2").arg(columna, tabla));
    }
    static QString SinHuecos(int n) { return QStringLiteral("%1|%1|%1").arg(n); }
    double Numero(const QString &sql) { return this->Valor(sql).replace(u',', u'.').toDouble(); }

    std::unique_ptr<TestSite> sitio;
};
