#pragma once
// The operator calendar form on a company with its calendar tables, opened as its opener
// opens it (the unit variables set first) in a program named by the test. Runs on the embedded
// engine and on a PostgreSQL site.
#include "CalculoNominaPrueba.h"

#include "genew/rutinas/GenerutiProcesos.h"
#include "personnel/RRHHCAOP.h"
#include "platform/ui/Form.h"

#include <QMdiArea>
#include <QPointer>

class CalendarioOperario : public CalculoNomina
{
protected:
    void SetUp() override
    {
        CalculoNomina::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"CALENOPE", "CALENDAR", "HORARIO", "INCCALOP", "HCONTRAT", "BAJA", "TSUBSDIO", "GRANALIS", "OPERARIO"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        GuardarDatos();
        area = std::make_unique<QMdiArea>();
        TForm::SetMDIArea(area.get());
        responder = [this](TfGENEMENS &) {
            if (MensajeTipo == QLatin1String("P")) {
                if (!respuestas.isEmpty()) MensajeRespuesta = respuestas.takeFirst();
                return int(TfGENEMENS::mrOk);
            }
            if (respuestas.isEmpty()) return int(TfGENEMENS::mrNo);
            return respuestas.takeFirst() == QLatin1String("SI") ? int(TfGENEMENS::mrYes) : int(TfGENEMENS::mrNo);
        };
    }
    void TearDown() override
    {
        delete forma.data();
        TForm::SetMDIArea(nullptr);
        area.reset();
        NombrarProgramaEnEjecucion(QString());
        CodigoOperarioInicial = CodigoOperarioMaestro = AnoInicial = MesInicial = CodigoCalendarioInicial = 0;
        CalculoNomina::TearDown();
    }

    // The form for the operator, month and company calendar, in the named program (empty: this
    // one).
    TfRRHHCAOP &Abrir(const QString &programa, int operario, int ano, int mes, int calendario = 1)
    {
        NombrarProgramaEnEjecucion(programa);
        CodigoOperarioInicial = CodigoOperarioMaestro = operario;
        AnoInicial = ano;
        MesInicial = mes;
        CodigoCalendarioInicial = calendario;
        forma = new TfRRHHCAOP(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    // The cell that shows the day.
    static std::pair<int, int> Celda(const TfRRHHCAOP &f, int dia)
    {
        for (int r = 1; r <= 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (f.ContenidoCelda(c, r).Dia == dia) return {c, r};
        return {-1, -1};
    }

    // A day of the operator's calendar.
    void DiaOperario(int operario, TDateTime fecha, const QString &trabajado, const QString &festivo, int horario = 0,
                     const QString &situacion = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO CALENOPE (CodigoOperario, Fecha, EsDiaTrabajado, EsDiaFestivo, EsDiaVacaciones, "
                                "EsDiaPermiso, EsDiaPuente, NumeroHorario, Situacion) VALUES (%1, %2, '%3', '%4', 'NO', 'NO', 'NO', %5, %6)")
                     .arg(operario)
                     .arg(nominas::LiteralFecha(fecha), trabajado, festivo)
                     .arg(horario)
                     .arg(nominas::Literal(situacion)));
    }

    // The operator's days: day number, marks, schedule and situation, in date order.
    QStringList Dias(int operario)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT DAY(Fecha), MONTH(Fecha), EsDiaTrabajado, EsDiaFestivo, EsDiaVacaciones, EsDiaPuente, "
                                    "EsDiaPermiso, NumeroHorario, Situacion FROM CALENOPE WHERE CodigoOperario = %1 ORDER BY Fecha")
                         .arg(operario));
    }

    std::unique_ptr<QMdiArea> area;
    QPointer<TfRRHHCAOP> forma;
    QStringList respuestas;
};
