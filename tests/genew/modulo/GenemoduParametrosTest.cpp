// The calculated fields of the general parameters.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"

#include <gtest/gtest.h>

namespace {

// Fields that Calcular adds to its dataset and reads back by name. All but the first hold a
// two-letter SI or NO.
const char *const kCalculados[] = {"OrganismoTributario", "TieneTicketBAI", "TieneTicketBAITransitorio",
                                   "TieneBATUZ", "TieneBATUZTransitorio", "TieneBATUZEnFacturacion",
                                   "TieneVRX", "TieneLOGVRX", "TieneDeCA", "TieneLOGDeCA"};

// Fixture for a calculation with two sources: the tax authority comes from the company's
// configuration text in EMPRESA, and the log settings come from PARAFACT. Tests fill these first
// and then call Calcular, which runs the module's handler on a row in memory.
class ParamGeneralesCalculados : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        // EMPRESA is created through general, as Organismo also writes there, while PARAFACT goes
        // through Ejecutar.
        general.Execute(QStringLiteral("CREATE TABLE EMPRESA (Codigo int NOT NULL PRIMARY KEY, Nombre varchar(40), "
                                       "Configuracion text)"));
        Ejecutar(QStringLiteral("CREATE TABLE PARAFACT (IdRegistro int NOT NULL PRIMARY KEY, "
                                "CfgOrganismoTributario text, CfgTransporte text)"));
    }

    // Leaves one company row with the given authority. It can be called again within a test, since
    // the old row is deleted first.
    void Organismo(const QString &organismo)
    {
        // Name and value are encrypted separately and joined by a plain "=", so the line keeps its
        // name=value shape.
        const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
            + EncriptarTextoKRM(organismo, QString());
        general.Execute(QStringLiteral("DELETE FROM EMPRESA"));
        // The unencrypted line in front shows that the authority is found among other settings and
        // not simply taken from the first line.
        general.Execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nombre, Configuracion) VALUES (1, 'E1', '")
                        + QStringLiteral("Otra=1\r\n") + linea + QStringLiteral("')"));
        // The module's table is reopened so that it reads the new row and not the one it already
        // held.
        modulo->Empresa->Close();
        modulo->Empresa->Open();
    }

    // A parameters row whose calculated fields the module fills; the values, by field name.
    QMap<QString, QString> Calcular()
    {
        TClientDataSet datos;
        auto *id = new TIntegerField(&datos);
        id->SetFieldName(QStringLiteral("IdRegistro"));
        id->SetDataSet(&datos);
        for (const char *nombre : kCalculados) {
            auto *f = new TStringField(&datos);
            f->SetFieldName(QString::fromLatin1(nombre));
            // The authority needs room for names such as "Gipuzkoa (T)", while the flags fit in
            // two characters.
            f->SetSize(QByteArrayView(nombre) == "OrganismoTributario" ? 20 : 2);
            f->SetCalculated(true);
            f->SetDataSet(&datos);
        }
        // The handler must be in place before the row is added and read, or the calculated fields
        // would stay empty.
        datos.OnCalcFields = [this](TDataSet *ds) { modulo->ParamGeneralesCalcFields(ds); };
        // The dataset is built from the fields attached above, so they have to exist by now.
        datos.CreateDataSet();
        // Only IdRegistro is given a value; everything else in the row has to come from the
        // handler.
        datos.AppendRecord({Variant(1)});
        datos.First();
        QMap<QString, QString> r;
        for (const char *nombre : kCalculados)
            r.insert(QString::fromLatin1(nombre), datos.FieldByName(QString::fromLatin1(nombre))->AsString());
        return r;
    }
};

// The three Basque authorities turn on TicketBAI, and Bizkaia also BATUZ. "(T)" adds the
// transitional flag of each system that applies: "Gipuzkoa (T)" gets the TicketBAI one but not the
// BATUZ one. VRX follows from the "VRX" in the name.
TEST_F(ParamGeneralesCalculados, FlagsFollowTheTaxAuthority)
{
    struct Caso
    {
        const char *organismo;
        const char *ticketBAI, *ticketBAIT, *batuz, *batuzT, *vrx;
    };
    const Caso casos[] = {
        {"Bizkaia (T)", "SI", "SI", "SI", "SI", "NO"},
        {"Bizkaia", "SI", "NO", "SI", "NO", "NO"},
        {"Gipuzkoa (T)", "SI", "SI", "NO", "NO", "NO"},
        {"Araba", "SI", "NO", "NO", "NO", "NO"},
        {"AEAT VRX", "NO", "NO", "NO", "NO", "SI"},
        {"AEAT", "NO", "NO", "NO", "NO", "NO"},
    };
    // Each pass replaces the company row and calculates on a new dataset, so no value is carried
    // over from the case before.
    for (const Caso &c : casos) {
        Organismo(QString::fromUtf8(c.organismo));
        const auto r = Calcular();
        SCOPED_TRACE(c.organismo);
        EXPECT_EQ(r.value(QStringLiteral("OrganismoTributario")), QString::fromUtf8(c.organismo));
        EXPECT_EQ(r.value(QStringLiteral("TieneTicketBAI")), QString::fromLatin1(c.ticketBAI));
        EXPECT_EQ(r.value(QStringLiteral("TieneTicketBAITransitorio")), QString::fromLatin1(c.ticketBAIT));
        EXPECT_EQ(r.value(QStringLiteral("TieneBATUZ")), QString::fromLatin1(c.batuz));
        EXPECT_EQ(r.value(QStringLiteral("TieneBATUZTransitorio")), QString::fromLatin1(c.batuzT));
        EXPECT_EQ(r.value(QStringLiteral("TieneVRX")), QString::fromLatin1(c.vrx));
        // This flag and TieneDeCA are "SI" for all six authorities, plain "AEAT" included, so they
        // do not depend on the authority as the others do.
        EXPECT_EQ(r.value(QStringLiteral("TieneBATUZEnFacturacion")), QStringLiteral("SI"));
        EXPECT_EQ(r.value(QStringLiteral("TieneDeCA")), QStringLiteral("SI"));
    }
}

// Row 1 says NO and row 2 says SI for both logs, so a result of SI shows that the highest
// IdRegistro wins.
TEST_F(ParamGeneralesCalculados, LogSettingsComeFromNewestInvoicingParameters)
{
    Ejecutar(QStringLiteral("INSERT INTO PARAFACT VALUES (1, '[VRX]\r\nLOGVRX=NO\r\n', '[DeCA]\r\nLOGDeCA=NO\r\n')"));
    // LOGVRX=XX stands first but under [Otra]. Reading the setting without regard to its section
    // would return XX.
    Ejecutar(QStringLiteral("INSERT INTO PARAFACT VALUES (2, '[Otra]\r\nLOGVRX=XX\r\n[VRX]\r\nLOGVRX=SI\r\n', "
                            "'[DeCA]\r\nLOGDeCA=SI\r\n')"));
    Organismo(QStringLiteral("AEAT VRX"));
    auto r = Calcular();
    EXPECT_EQ(r.value(QStringLiteral("TieneLOGVRX")), QStringLiteral("SI"));
    EXPECT_EQ(r.value(QStringLiteral("TieneLOGDeCA")), QStringLiteral("SI"));

    // Without VRX in the authority its log is "NO" whatever the parameters say.
    Organismo(QStringLiteral("AEAT"));
    // PARAFACT still says SI here; only the authority has changed.
    r = Calcular();
    EXPECT_EQ(r.value(QStringLiteral("TieneLOGVRX")), QStringLiteral("NO"));
}

// Without a company the authority is empty and TicketBAI falls to "NO". The DeCA log is empty
// instead of "NO" because PARAFACT has no row in this test.
TEST_F(ParamGeneralesCalculados, NoCompanyRowGivesEmptyAuthority)
{
    modulo->Empresa->Close();
    const auto r = Calcular();
    EXPECT_EQ(r.value(QStringLiteral("OrganismoTributario")), QString());
    EXPECT_EQ(r.value(QStringLiteral("TieneTicketBAI")), QStringLiteral("NO"));
    EXPECT_EQ(r.value(QStringLiteral("TieneLOGDeCA")), QString());
}

} // namespace
