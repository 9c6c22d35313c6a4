/*
 * Adds one schedule and two consecutive calendar days to the parent company, then lets a case
 * insert readings with SQL and look at both sides of the outcome: the columns of the reading
 * itself and the rows of MARCAJE, copied into plain structs. Texts and dates become SQL literals
 * through ConvertirVariantEnTexto, so a case does no quoting of its own.
 */
#pragma once
// Readings of the time-clock terminals for the tests of pairing and registration, on the
// attendance company of HorariosMotores: operator 1 works schedule 1 (08:00-13:00 and
// 15:00-20:00) by the company calendar.
#include "HorariosPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <vector>

class Lecturas : public HorariosMotores
{
protected:
    const TDateTime dia = EncodeDate(2025, 3, 3);
    void SetUp() override
    {
        HorariosMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        lectura = Tabla("LECTURA");
        // The spans add up to 10 hours, 5 and 5, while the number of hours is given as 8: the two
        // figures are stored independently.
        Horario(1, "Fijo", "Normal", H(8), H(13), H(15), H(20), "", 8);
        Dia(calendario.get(), "Codigo", 1, dia, 1);
        // The next day has the schedule too, so readings that run past midnight still fall on a
        // calendar day.
        Dia(calendario.get(), "Codigo", 1, dia + 1, 1);
        dialogos.clear();
    }
    static QString Texto(const QString &t) { return ConvertirVariantEnTexto(Variant(t), QString()); }
    static QString FechaSQL(TDateTime t) { return ConvertirVariantEnTexto(Variant::fromDateTime(t), QString()); }
    // A pending reading; the extra assignments ("NumeroOrden = 7, …") complete it.
    void Lectura(int numero, int operario, TDateTime fecha, TDateTime hora, const char *tipo = "Indefinido",
                 const QString &extra = QString())
    {
        // The three texts are replaced in one call with several arguments, so a percent sign
        // inside one is not taken for a later place marker.
        Ejecutar(QStringLiteral("INSERT INTO LECTURA (Numero, CodigoOperario, Fecha, Hora, TipoMarcaje, "
                                "MarcajeTraspasado) VALUES (%1, %2, %3, %4, %5, 'NO')")
                     .arg(numero)
                     .arg(operario)
                     .arg(FechaSQL(fecha), FechaSQL(hora), Texto(QString::fromLatin1(tipo))));
        // The extra text goes into the statement as it is, so its values must already be SQL
        // literals.
        if (!extra.isEmpty())
            Ejecutar(QStringLiteral("UPDATE LECTURA SET ") + extra + QStringLiteral(" WHERE Numero = ") + QString::number(numero));
    }
    QString Traspasada(int numero)
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT MarcajeTraspasado FROM LECTURA WHERE Numero = %1").arg(numero));
    }
    QString Observaciones(int numero)
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT Observaciones FROM LECTURA WHERE Numero = %1").arg(numero));
    }
    struct Punch
    {
        int numero, operario;
        TDateTime fecha, hora;
        QString tipo;
        int horario, lectura;
    };
    // The condition is placed between FROM and ORDER BY and must bring its own WHERE; left empty,
    // the whole table comes back by number.
    std::vector<Punch> Punches(const QString &condicion = QString())
    {
        TKRMQuery q;
        q.SetSQLText(QStringLiteral("SELECT Numero, CodigoOperario, Fecha, Hora, TipoMarcaje, NumeroHorario, NumeroLectura "
                                    "FROM MARCAJE ")
                     + condicion + QStringLiteral(" ORDER BY Numero"));
        // The function returns a value, so a fatal ASSERT cannot be used here.
        EXPECT_TRUE(TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")));
        std::vector<Punch> r;
        // The date is cut to whole days, so it compares equal to `dia` even if the column carries
        // a time.
        for (q.First(); !q.Eof(); q.Next())
            r.push_back({q.FieldByName(QStringLiteral("Numero"))->AsInteger(),
                         q.FieldByName(QStringLiteral("CodigoOperario"))->AsInteger(),
                         std::floor(q.FieldByName(QStringLiteral("Fecha"))->AsDateTime()),
                         q.FieldByName(QStringLiteral("Hora"))->AsDateTime(), q.FieldByName(QStringLiteral("TipoMarcaje"))->AsString(),
                         q.FieldByName(QStringLiteral("NumeroHorario"))->AsInteger(),
                         q.FieldByName(QStringLiteral("NumeroLectura"))->AsInteger()});
        return r;
    }
    // Fractions of a day are not exact, so the difference is rounded to whole seconds: 08:00:01
    // less 08:00 gives 1.
    static double Segundos(TDateTime a, TDateTime b) { return std::round((a - b) * 86400); }
    std::unique_ptr<TKRMTable> lectura;
};
