#pragma once
// An active company with the payroll data module created as the main window creates it, and
// the means to fill the payroll tables: rows written by SQL, dates as the SQL literals the
// module writes, the module's tables read again after a fill.
#include "../genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicValores.h"
#include "personnel/Nomimodu.h"
#include "personnel/NomimoduSQL.h"
#include "platform/rtl/DateTime.h"

#include <QCoreApplication>

class Nominas : public EmpresaActiva
{
protected:
    // The payroll tables exist from the start: the module's, made by its creation, and those
    // the operations read by SQL only (kept for the suite's later cases).
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DecimalesMonedaBase = 2; // the company's currency has cents
        Crear();
        // A copy of the suite's data has them already.
        for (const char *t : {"TSUBSDIO", "OCUPACION", "CALENOPE"}) {
            if (DatosCopiados()) break;
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        dialogos.clear();
        GuardarDatos();
    }

    void TearDown() override
    {
        delete MDNominas;
        MDNominas = nullptr;
        EmpresaActiva::TearDown();
    }

    // The module created anew (a derived one when given), its tables open.
    TMDNominas &Crear(TMDNominas *modulo = nullptr)
    {
        delete MDNominas;
        MDNominas = modulo ? modulo : new TMDNominas(QCoreApplication::instance());
        if (modulo) modulo->setParent(QCoreApplication::instance());
        MDNominas->ModuloDatosCreate(MDNominas);
        return *MDNominas;
    }

    // Reads the table again after rows were written by SQL.
    static void Releer(TKRMTable *tabla)
    {
        tabla->Close();
        tabla->Open();
        tabla->First();
    }

    static TDateTime D(int ano, int mes, int dia) { return EncodeDate(ano, mes, dia); }
    // A date as a literal of the statements a test writes.
    static QString F(int ano, int mes, int dia) { return nominas::LiteralFecha(D(ano, mes, dia)); }

    // The payroll parameters' one row: the payroll month and the euro changeover (0: none).
    void Parametros(int ano, int mes, TDateTime cambioEuro, const QString &masColumnas = QString(),
                    const QString &masValores = QString())
    {
        Ejecutar(QStringLiteral("DELETE FROM PARANOMI"));
        Ejecutar(QStringLiteral("INSERT INTO PARANOMI (IdRegistro, AnoNomina, MesNomina, FechaCambioEuro%1) VALUES (1, %2, %3, %4%5)")
                     .arg(masColumnas)
                     .arg(ano)
                     .arg(mes)
                     .arg(cambioEuro == 0 ? QStringLiteral("NULL") : nominas::LiteralFecha(cambioEuro), masValores));
        Releer(MDNominas->Parametros);
    }

    // A calendar with one row per day from one date to another; worked days are Monday to
    // Friday, the rest holidays.
    void Calendario(int codigo, TDateTime desde, TDateTime hasta)
    {
        for (TDateTime d = desde; d <= hasta; d += 1) {
            const bool laborable = DayOfWeek(d) != 1 && DayOfWeek(d) != 7;
            Ejecutar(QStringLiteral("INSERT INTO CALENDAR (Codigo, Fecha, EsDiaTrabajado, EsDiaFestivo, EsDiaVacaciones) "
                                    "VALUES (%1, %2, '%3', '%4', 'NO')")
                         .arg(codigo)
                         .arg(nominas::LiteralFecha(d), laborable ? QStringLiteral("SI") : QStringLiteral("NO"),
                              laborable ? QStringLiteral("NO") : QStringLiteral("SI")));
        }
    }

    // An operator on a calendar, with more columns when given.
    void Operario(int codigo, int calendario, const QString &masColumnas = QString(), const QString &masValores = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO PERSONAL (CodigoOperario, Nombre, CodigoCalendario%1) VALUES (%2, 'Operario %2', %3%4)")
                     .arg(masColumnas)
                     .arg(codigo)
                     .arg(calendario)
                     .arg(masValores));
    }

    // A leave of the operator; FechaFinal 0 leaves it open.
    void Baja(int operario, TDateTime inicio, TDateTime final, const QString &codigo, TDateTime inicial = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO BAJA (CodigoOperario, FechaInicio, FechaFinal, CodigoBaja, FechaBajaInicial) "
                                "VALUES (%1, %2, %3, %4, %5)")
                     .arg(operario)
                     .arg(nominas::LiteralFecha(inicio), final == 0 ? QStringLiteral("NULL") : nominas::LiteralFecha(final),
                          nominas::Literal(codigo), inicial == 0 ? QStringLiteral("NULL") : nominas::LiteralFecha(inicial)));
    }

    void Subsidio(const QString &codigo, const QString &tipo)
    {
        Ejecutar(QStringLiteral("INSERT INTO TSUBSDIO (Codigo, TipoBaja) VALUES (%1, %2)")
                     .arg(nominas::Literal(codigo), nominas::Literal(tipo)));
    }

    // A contract of the operator of a contract kind; FechaFinalContrato 0 leaves it open.
    void Contrato(int operario, int numero, int codigo, TDateTime inicio, TDateTime final, double reduccion = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO HCONTRAT (CodigoOperario, NumeroContrato, CodigoContrato, FechaInicioContrato, "
                                "FechaFinalContrato, PorcentajeReduccionJornad) VALUES (%1, %2, %3, %4, %5, %6)")
                     .arg(operario)
                     .arg(numero)
                     .arg(codigo)
                     .arg(nominas::LiteralFecha(inicio), final == 0 ? QStringLiteral("NULL") : nominas::LiteralFecha(final))
                     .arg(reduccion));
    }

    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
};
