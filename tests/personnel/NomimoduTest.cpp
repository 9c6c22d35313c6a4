// The payroll data module: its creation, the leave kind of Baja, the reader every operation
// shares, and the members a derived module replaces.
#include "NominasPrueba.h"

#include "platform/db/Field.h"


TEST_F(Nominas, LaCreacionAbreCadaTabla)
{
    TMDNominas &m = Crear();
    int tablas = 0;
    // Only direct children of the module are visited, so a table owned by another object would not
    // be counted.
    for (QObject *o : m.children())
        if (auto *t = qobject_cast<TKRMTable *>(o)) {
            SCOPED_TRACE(t->objectName().toStdString());
            EXPECT_TRUE(t->Active());
            ++tablas;
        }
    // Without the count the loop would also pass on a module with no tables. Adding or removing a
    // table of the module means changing this number.
    EXPECT_EQ(tablas, 21);
    EXPECT_NE(m.Baja->FindField(QStringLiteral("TipoBaja")), nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Nominas, ElTipoDeBajaSaleDeSuSubsidioYUnaTablaQueFaltaSeCrea)
{
    TMDNominas &m = Crear();
    // The table may already be there after the module's creation, so it is dropped only if
    // present; the assertion makes sure the read below starts without it.
    if (Existe(nucleo->Database, QStringLiteral("TSUBSDIO"))) Ejecutar(QStringLiteral("DROP TABLE TSUBSDIO"));
    ASSERT_FALSE(Existe(nucleo->Database, QStringLiteral("TSUBSDIO")));
    // The apostrophe in the code checks that the lookup of the leave kind quotes it; unquoted it
    // would end the SQL text early.
    Baja(7, D(2024, 3, 4), D(2024, 3, 8), QStringLiteral("Enf. O'Neil"));
    // An end date of 0 leaves the leave open. This code never gets a subsidy row, so its kind
    // stays empty to the end.
    Baja(7, D(2024, 4, 1), 0, QStringLiteral("Desconocida"));
    Releer(m.Baja);
    // The first row read created the missing table: nothing to name yet.
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("TSUBSDIO")));
    EXPECT_EQ(m.Baja->FieldByName(QStringLiteral("TipoBaja"))->AsString(), QString());

    Subsidio(QStringLiteral("Enf. O'Neil"), QStringLiteral("Enfermedad"));
    // The kind is looked up while rows are read, so the new subsidy row shows only after reading
    // again.
    Releer(m.Baja);
    EXPECT_EQ(m.Baja->FieldByName(QStringLiteral("CodigoBaja"))->AsString(), QStringLiteral("Enf. O'Neil"));
    EXPECT_EQ(m.Baja->FieldByName(QStringLiteral("TipoBaja"))->AsString(), QStringLiteral("Enfermedad"));
    m.Baja->Next();
    EXPECT_EQ(m.Baja->FieldByName(QStringLiteral("TipoBaja"))->AsString(), QString());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Nominas, UnaSentenciaFallidaNoEsUnaFila)
{
    Crear();
    // The flag fallo tells a failed statement from one that found nothing. The shorter readers
    // drop that difference: they give an empty text, 0 or false in both cases.
    const nominas::Respuesta r = nominas::Leer(QStringLiteral("SELECT ColumnaQueNoExiste FROM NOMINA"));
    EXPECT_TRUE(r.fallo);
    EXPECT_FALSE(r.HayFilas());
    EXPECT_TRUE(r.PrimeraFila().isEmpty());
    EXPECT_EQ(nominas::Valor(QStringLiteral("SELECT ColumnaQueNoExiste FROM NOMINA")), QString());
    EXPECT_EQ(nominas::Numero(QStringLiteral("SELECT ColumnaQueNoExiste FROM NOMINA")), 0);
    EXPECT_FALSE(nominas::HayFila(QStringLiteral("SELECT ColumnaQueNoExiste FROM NOMINA")));
    // The core data module reported each failure.
    EXPECT_FALSE(dialogos.isEmpty());
}

TEST_F(Nominas, UnTextoConComillasLlegaDobladoYUnNumeroVacioEsCero)
{
    Crear();
    // The two extra arguments are pasted into the INSERT, column names and values, hence the
    // leading commas and the quote doubled by hand. The query below gets the same doubling from
    // Literal.
    Operario(7, 1, QStringLiteral(", Localidad"), QStringLiteral(", 'L''Hospitalet'"));
    EXPECT_EQ(nominas::Valor(QStringLiteral("SELECT Nombre FROM PERSONAL WHERE Localidad = ") + nominas::Literal(QStringLiteral("L'Hospitalet"))),
              QStringLiteral("Operario 7"));
    // Here the 0 comes from an empty column, not from a failure: the check at the end finds no
    // message.
    EXPECT_EQ(nominas::Numero(QStringLiteral("SELECT TipoIRPF FROM PERSONAL WHERE CodigoOperario = 7")), 0);
    EXPECT_EQ(nominas::Numero(QStringLiteral("SELECT 12.5")), 12.5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

namespace {

// A module whose tranches and quotas a test provides.
class NominasDerivadas : public TMDNominas
{
public:
    // Each call adds its arguments joined by slashes, so one comparison covers both the number of
    // calls and their values.
    QStringList llamadas;
    void ConstruyeTramos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina) override
    {
        llamadas << QStringLiteral("%1/%2/%3/%4").arg(CodigoOperario).arg(AnoActual).arg(MesActual).arg(TipoNomina);
    }
    // A sum instead of a percentage gives results the module's own pricing could not produce,
    // which shows whose code ran.
    double ImporteCuota(double Cuota, double Base) override { return Cuota + Base; }
};

} // namespace

TEST_F(Nominas, UnModuloDerivadoSustituyeALosMiembros)
{
    // The pointer of the derived type is kept because the list of calls is not reachable through
    // the TMDNominas reference.
    auto *derivado = new NominasDerivadas;
    TMDNominas &m = Crear(derivado);
    m.ConstruyeTramos(7, 2024, 3, QStringLiteral("Auxiliar"));
    EXPECT_EQ(derivado->llamadas, QStringList{QStringLiteral("7/2024/3/Auxiliar")});
    // The module's own operations reach the replacement too.
    Ejecutar(QStringLiteral("INSERT INTO OCUPACION (Codigo, TipoIT, TipoIMS) VALUES ('a', 0.65, 0.35)"));
    double it = 0, ims = 0;
    m.CalculaCuotasITIMS(1000.5, 2024, 0, 0, QStringLiteral("a"), it, ims);
    // 1000.5 + 0.65 and 1000.5 + 0.35, the rates of occupation "a". The module's own ImporteCuota
    // would give 6.50 and 3.50.
    EXPECT_DOUBLE_EQ(it, 1001.15);
    EXPECT_DOUBLE_EQ(ims, 1000.85);
}
