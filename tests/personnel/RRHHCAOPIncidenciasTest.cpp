// The incidences panel of the operator calendar: the month restriction, the analysis group's
// description, the time between the hours, the defaults of a new row and the show/hide toggle.
#include "CalendarioOperarioPrueba.h"

#include "genew/datos/TablaCamposCalculados.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <gtest/gtest.h>

namespace {

// Incidences go straight into INCCALOP by SQL and are read back through the form's own dataset, so
// its filter, computed description and defaults are checked rather than the inserts.
class IncidenciasCalendario : public CalendarioOperario
{
protected:
    // Tiempo is left out of the insert, so a value found there later was written by the form. The
    // last three texts go in with one arg call, so a percent sign inside a group could not be
    // taken for a placeholder.
    void Incidencia(int operario, TDateTime fecha, int linea, const QString &grupo, TDateTime inicio, TDateTime final)
    {
        Ejecutar(QStringLiteral("INSERT INTO INCCALOP (CodigoOperario, Fecha, Linea, GrupoAnalisis, HoraInicio, HoraFinal, Descripcion) "
                                "VALUES (%1, %2, %3, %4, %5, %6, 'Visita')")
                     .arg(operario)
                     .arg(nominas::LiteralFecha(fecha))
                     .arg(linea)
                     .arg(nominas::Literal(grupo), Hora(inicio), Hora(final)));
    }
    // A time of day as the ISO text of day zero.
    static QString Hora(TDateTime t)
    {
        return QStringLiteral("'1899-12-30 ") + FormatDateTime(QStringLiteral("hh:nn:ss"), t) + u'\'';
    }
    // Day zero plus a fraction of a day: H(8, 30) is 8.5 / 24, and H(0, 0) is plain zero, the same
    // value the other tests pass for a row without hours.
    static TDateTime H(int h, int m) { return EncodeDateTime(1899, 12, 30, h, m, 0, 0); }
    static QStringList Descripciones(TfRRHHCAOP &f)
    {
        QStringList d;
        for (f.IncidenciasCalendario->First(); !f.IncidenciasCalendario->Eof(); f.IncidenciasCalendario->Next())
            d << f.IncidenciasCalendario->FieldByName(QStringLiteral("GrupoAnalisis"))->AsString() + u'='
                     + f.IncidenciasCalendario->FieldByName(QStringLiteral("DescripcionGA"))->AsString();
        return d;
    }
};

TEST_P(IncidenciasCalendario, SoloLasDelOperarioYElMesConLaDescripcionDelGrupo)
{
    Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, Descripcion) VALUES ('MED', 'Médico de cabecera'), ('O''B', 'Ofic. O''Brien')"));
    Incidencia(7, D(2025, 6, 3), 1, QStringLiteral("MED"), 0, 0);
    // XYZ has no row in GRANALIS: the incidence must still be listed, with an empty description,
    // instead of dropping out of the dataset.
    Incidencia(7, D(2025, 6, 30), 1, QStringLiteral("XYZ"), 0, 0);
    Incidencia(7, D(2025, 6, 30), 2, QStringLiteral("O'B"), 0, 0);
    // The first day after the month, against 30 June above, pins both sides of the month's end;
    // the next row shares day and group but belongs to operator 8.
    Incidencia(7, D(2025, 7, 1), 1, QStringLiteral("MED"), 0, 0);
    Incidencia(8, D(2025, 6, 3), 1, QStringLiteral("MED"), 0, 0);
    TfRRHHCAOP &f = Abrir(QString(), 7, 2025, 6);
    EXPECT_EQ(Descripciones(f), (QStringList{QStringLiteral("MED=Médico de cabecera"), QStringLiteral("XYZ="),
                                             QStringLiteral("O'B=Ofic. O'Brien")}));
    // Down moves forward in time, from June to July, and Up moves back; on the operator spin Down
    // goes from 7 to 8.
    f.SpinMesDownClick(nullptr);
    EXPECT_EQ(Descripciones(f), QStringList{QStringLiteral("MED=Médico de cabecera")});
    f.SpinMesUpClick(nullptr);
    f.SpinOperarioDownClick(nullptr);
    EXPECT_EQ(Descripciones(f), QStringList{QStringLiteral("MED=Médico de cabecera")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(IncidenciasCalendario, ElTiempoSoloConLasDosHoras)
{
    struct Caso
    {
        TDateTime inicio, final;
        double tiempo;
    };
    // 00:00 is no hour; an end before the start gives a negative time.
    const Caso casos[] = {{H(17, 0), H(8, 30), -8.5}, {H(8, 15), H(12, 45), 4.5}, {H(0, 0), H(12, 0), 0}, {H(9, 0), H(0, 0), 0}};
    int linea = 0;
    for (const Caso &c : casos) Incidencia(7, D(2025, 6, 3), ++linea, QString(), c.inicio, c.final);
    TfRRHHCAOP &f = Abrir(QString(), 7, 2025, 6);
    linea = 0;
    for (const Caso &c : casos) {
        ASSERT_TRUE(f.IncidenciasCalendario->Locate(QStringLiteral("Linea"), Variant(++linea)));
        f.DBGrid1ColExit(nullptr);
        // Text that does not parse becomes 99, which no case expects, so a row lacking an hour
        // must hold a readable 0. The case 17:00 to 08:30 gives 8.5 - 17 = -8.5.
        EXPECT_DOUBLE_EQ(StrToFloatDef(Valor(QStringLiteral("SELECT Tiempo FROM INCCALOP WHERE Linea = %1").arg(linea)), 99), c.tiempo) << linea;
    }
}

TEST_P(IncidenciasCalendario, UnaFilaNuevaTomaOperarioHoyYLaLineaSiguiente)
{
    Incidencia(7, Date(), 1, QString(), 0, 0);
    TfRRHHCAOP &f = Abrir(QString(), 7, 2025, 6);
    int a = 0, m = 0, d = 0;
    DecodeDate(Date(), a, m, d);
    f.MostrarMesCalendario(EncodeDate(a, m, 1));
    f.IncidenciasCalendario->Append();
    EXPECT_EQ(f.IncidenciasCalendario->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger(), 7);
    EXPECT_EQ(f.IncidenciasCalendario->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    EXPECT_EQ(f.IncidenciasCalendario->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    f.IncidenciasCalendario->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM INCCALOP WHERE CodigoOperario = 7")), QStringLiteral("2"));

    // The toggle hides and shows the panel, the window's height following it.
    const int alto = f.height();
    // The handler is called directly, so the button's state must be set first: up hides the panel
    // and down shows it.
    f.pbZoom->setChecked(false);
    f.pbZoomClick(nullptr);
    EXPECT_FALSE(f.P4->isVisibleTo(&f));
    EXPECT_EQ(f.height(), alto - f.P4->height());
    f.pbZoom->setChecked(true);
    f.pbZoomClick(nullptr);
    EXPECT_TRUE(f.P4->isVisibleTo(&f));
}

INSTANTIATE_TEST_SUITE_P(Motores, IncidenciasCalendario, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace
