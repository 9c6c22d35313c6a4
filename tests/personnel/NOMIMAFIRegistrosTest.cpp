// The worker records of the affiliation file: each field at its place and width, every
// record 70 characters whatever its sources hold.
#include "personnel/NOMIMAFIRegistros.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Positions counted from 1, as the layouts count them.
QString Campo(const QString &Registro, int Desde, int Hasta)
{
    // Both ends are included: Campo(r, 25, 25) is the one character at offset 24.
    return Registro.mid(Desde - 1, Hasta - Desde + 1);
}

// Works on plain structs, with no database. SetUp fills an operator, a contract and a choice that
// give a complete group, and a case changes the fields it is about. The records pile up in `f`, so
// a case that writes several groups empties it in between whenever it looks records up by kind.
class RegistrosAFI : public ::testing::Test
{
protected:
    TFicheroAFI f;
    TEleccionAFI e;
    TOperarioAFI o;
    TContratoAFI c;

    void SetUp() override
    {
        o.CodigoOperario = QStringLiteral("17");
        o.NumeroAfiliacion = QStringLiteral("281234567890");
        o.TipoIdentificador = QStringLiteral("1");
        o.CodigoPais = QStringLiteral("724");
        o.Alfaclave = QStringLiteral("12345678Z");
        o.Nombre = QStringLiteral("García López, Juan");
        o.Domicilio = QStringLiteral("C/ O'Donnell, 12");
        o.CodigoPostal = QStringLiteral("28009");
        o.Localidad = QStringLiteral("Madrid");
        o.Sexo = QStringLiteral("Varón");
        // Born in 1980 and male: 19800507 and a 1 in the FAB record.
        o.FechaNacimiento = EncodeDate(1980, 5, 7);
        o.GrupoCotizacion = 7;
        o.CodigoOcupacion = QStringLiteral("a1");
        c.FechaInicioContrato = EncodeDate(2026, 3, 2);
        c.NumeroContrato = QStringLiteral("1");
        c.CodigoContrato = 401;
        // The code is three characters wide, so the two-letter actions keep their trailing blank.
        e.CodigoAccion = QStringLiteral("MA ");
        e.TextoAccion = QStringLiteral("MA -Alta sucesiva");
        e.CodigoSituacion = QStringLiteral("01");
        e.CodigoInactividad = QStringLiteral(" ");
        e.IndicadorImpresion = QStringLiteral("S-Impresión resolución");
        e.ConvenioColectivo = QStringLiteral("28000845011981");
    }

    QString Registro(const char *Tipo) const
    {
        // Returns the first record of the kind, so with two groups in `f` it would still give the
        // older one. An empty text means there is none.
        for (const QString &l : f.Lineas)
            if (l.startsWith(QLatin1String(Tipo))) return l;
        return QString();
    }
    QString Grupo(const char *Tipo)
    {
        // Appends a whole group to `f`, not just the record asked for, and may change the codes in
        // `e`.
        GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302"));
        return Registro(Tipo);
    }
};

TEST_F(RegistrosAFI, ElGrupoEscribeSusSeisRegistrosDeSetentaCaracteres)
{
    GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302"));
    QStringList tipos;
    for (const QString &l : f.Lineas) {
        EXPECT_EQ(l.size(), 70) << l.toStdString();
        tipos << l.left(3);
    }
    // ODL and FCT are not part of the group: RegistroODL and RegistroFCT add them separately.
    EXPECT_EQ(tipos, QStringList({"TRA", "AYN", "DOM", "LDD", "FAB", "DAM"}));
    EXPECT_EQ(f.Contador, 6);
    // 19 characters, a 14-wide identifier, 28 blanks, the country again and 6 blanks make 70.
    EXPECT_EQ(f.Lineas.at(0), QStringLiteral("TRA2812345678901724") + QStringLiteral("12345678Z     ") +
                                  QString(28, u' ') + QStringLiteral("724") + QString(6, u' '));
    // The address starts at position 7, after three blanks, and has 36 places.
    EXPECT_EQ(f.Lineas.at(2), QStringLiteral("DOM   C/ O'Donnell, 12                    00000           0000000000  "));
    EXPECT_EQ(f.Lineas.at(3), QStringLiteral("LDD28009Madrid") + QString(34, u' ') + QStringLiteral("28000000000000") +
                                  QString(8, u' '));
    // After the kind come the action at 4 to 6, the situation at 7 and 8, the date at 9 to 16, the
    // contribution group at 17 and 18 and the contract code at 22 to 24.
    EXPECT_EQ(f.Lineas.at(4), QStringLiteral("FABMA 012026030207 00401 N000000S0000000198005071 0000     000000     "));
    // The occupation, a1, stands at 61 and 62.
    EXPECT_EQ(f.Lineas.at(5), QStringLiteral("DAM00000000 0000000000000000000N00000000000 0000000000000000a100000000"));
}

TEST_F(RegistrosAFI, ElNombreSeParteEnLaComa)
{
    GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302"));
    const QString ayn = Registro("AYN");
    // Fields of 20, 20 and 15 after the three letters leave 12 blanks to reach 70.
    EXPECT_EQ(Campo(ayn, 4, 23), QStringLiteral("García").leftJustified(20));
    EXPECT_EQ(Campo(ayn, 24, 43), QStringLiteral("López").leftJustified(20));
    EXPECT_EQ(Campo(ayn, 44, 58), QStringLiteral("Juan").leftJustified(15));
    EXPECT_EQ(Campo(ayn, 59, 70), QString(12, u' '));

    // Three surnames do not fit the two fields: refused rather than cut.
    EXPECT_FALSE(afi::DividirNombre(QStringLiteral("Pérez Martín Ruiz")).has_value());
}

// A particle belongs to the surname it precedes; a hyphen joins one surname's words.
TEST_F(RegistrosAFI, LasParticulasVanConSuApellido)
{
    // The names cover particles of one and several words, in capitals too, and the odd shapes:
    // extra blanks are dropped, a particle with nothing after it stays with the surname before, a
    // text without a comma is all surname, and an empty text gives three empty parts instead of a
    // refusal.
    struct Caso
    {
        const char *nombre, *apellido1, *apellido2, *nombrePropio;
    } casos[] = {
        {"del Río García, Ana", "del Río", "García", "Ana"},
        {"García López, Juan", "García", "López", "Juan"},
        {"de la Fuente Pérez, Luis", "de la Fuente", "Pérez", "Luis"},
        {"DE LA Vega Y Ortiz, Rosa", "DE LA Vega", "Y Ortiz", "Rosa"},
        {"San Martín Santa Cruz, Pedro", "San Martín", "Santa Cruz", "Pedro"},
        {"van Gogh dos Santos, Vincent", "van Gogh", "dos Santos", "Vincent"},
        {"Pérez-Martín Ruiz, Eva", "Pérez-Martín", "Ruiz", "Eva"},
        {"  García   López ,  Juan  ", "García", "López", "Juan"},
        {"Ruiz de, Ana", "Ruiz de", "", "Ana"},
        {"García", "García", "", ""},
        {"", "", "", ""},
    };
    for (const Caso &c : casos) {
        const std::optional<afi::TNombreAFI> n = afi::DividirNombre(QString::fromUtf8(c.nombre));
        // Fatal on purpose: the lines below read the value, which an empty optional does not have.
        ASSERT_TRUE(n.has_value()) << c.nombre;
        EXPECT_EQ(n->Apellido1, QString::fromUtf8(c.apellido1)) << c.nombre;
        EXPECT_EQ(n->Apellido2, QString::fromUtf8(c.apellido2)) << c.nombre;
        EXPECT_EQ(n->Nombre, QString::fromUtf8(c.nombrePropio)) << c.nombre;
    }
    // Each of these still makes three surnames once the particles are joined: "de la Fuente",
    // "Pérez" and "Gil", or "Ortega", "y Gasset" and "Ruiz".
    for (const char *nombre : {"Pérez Martín Ruiz, Luis", "de la Fuente Pérez Gil, Ana", "Ortega y Gasset Ruiz, José"})
        EXPECT_FALSE(afi::DividirNombre(QString::fromUtf8(nombre)).has_value()) << nombre;

    // The same split seen through the whole record, where the particle shares the 20 places of its
    // surname.
    o.Nombre = QStringLiteral("del Río García, Ana");
    const QString ayn = Grupo("AYN");
    EXPECT_EQ(ayn, QStringLiteral("AYN") + QStringLiteral("del Río").leftJustified(20) + QStringLiteral("García").leftJustified(20) +
                       QStringLiteral("Ana").leftJustified(15) + QString(12, u' '));
}

// A name the record cannot hold stops the movement with the operator and the name.
TEST_F(RegistrosAFI, MasDeDosApellidosDetienenElMovimiento)
{
    o.Nombre = QStringLiteral("Pérez Martín Ruiz, Luis");
    try {
        GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302"));
        ADD_FAILURE() << "the name was written";
    } catch (const ERegistroAFI &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("operario 17"))) << error.what();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("\"Pérez Martín Ruiz, Luis\""))) << error.what();
    }
    // The refused name must not leave a shortened record behind.
    EXPECT_TRUE(Registro("AYN").isEmpty());
}

// Position 25 holds one character for two sources. A flat rate above zero gives P whatever the
// condition says; without it the condition's digit is written, and a 0 or a missing condition
// gives a blank.
TEST_F(RegistrosAFI, CondicionDeDesempleadoYTarifaPlana)
{
    struct Caso
    {
        QString Instrucciones;
        double TarifaPlana;
        QString Esperado;
    } casos[] = {{QStringLiteral("CondicionDesempleado=0"), 0, QStringLiteral(" ")},
                 {QStringLiteral("CondicionDesempleado=0"), 2.5, QStringLiteral("P")},
                 {QStringLiteral("CondicionDesempleado=3"), 2.5, QStringLiteral("P")},
                 {QStringLiteral("CondicionDesempleado=3"), 0, QStringLiteral("3")},
                 {QString(), 0, QStringLiteral(" ")}};
    for (const Caso &k : casos) {
        // Without a new file the lookup would find the first case's FAB each time.
        f = TFicheroAFI();
        o.Instrucciones = k.Instrucciones;
        c.TarifaPlana = k.TarifaPlana;
        EXPECT_EQ(Campo(Grupo("FAB"), 25, 25), k.Esperado) << k.Instrucciones.toStdString() << " " << k.TarifaPlana;
    }
}

// The percentage is written in tenths, three digits, and what does not fit is dropped: 37,25 gives
// 372 and 50 gives 500. The strike flags stay set for the last part, yet the MB action writes 000.
TEST_F(RegistrosAFI, PorcentajeDeActividadDeUnaHuelgaParcial)
{
    e.Huelga = true;
    e.Parcial = true;
    e.PorcentajeActividad = QStringLiteral("37,25");
    e.CodigoAccion = QStringLiteral("MIN");
    e.TextoAccion = QStringLiteral("MIN-Mecanización de Inactividad");
    EXPECT_EQ(Campo(Grupo("FAB"), 52, 54), QStringLiteral("372"));
    f = TFicheroAFI();
    e.PorcentajeActividad = QStringLiteral("50");
    EXPECT_EQ(Campo(Grupo("FAB"), 52, 54), QStringLiteral("500"));
    f = TFicheroAFI();
    e.PorcentajeActividad = QStringLiteral("37,25");
    e.CodigoAccion = QStringLiteral("MB ");
    e.TextoAccion = QStringLiteral("MB -Baja");
    e.CodigoInactividad = QStringLiteral("Z ");
    const QString fab = Grupo("FAB");
    EXPECT_EQ(Campo(fab, 52, 54), QStringLiteral("000"));
    EXPECT_EQ(Campo(fab, 50, 50), QStringLiteral("S"));
    EXPECT_EQ(Campo(fab, 41, 48), QStringLiteral("00000000")); // the birth date only for MA and MC
}

// The group writes some corrected codes back into the choice, so they stay changed for whatever is
// written next with the same object. Here situation 69 under MC becomes 00, both in the record and
// in `e`.
TEST_F(RegistrosAFI, CodigosQueCambianDuranteLaEjecucion)
{
    e.CodigoAccion = QStringLiteral("MC ");
    e.TextoAccion = QStringLiteral("MC -Cambio de contrato (tipo/coeficiente)");
    e.CodigoSituacion = QStringLiteral("69");
    e.CodigoInactividad = QStringLiteral("3 ");
    const QString fab = Grupo("FAB");
    EXPECT_EQ(Campo(fab, 7, 8), QStringLiteral("00"));
    EXPECT_EQ(e.CodigoSituacion, QStringLiteral("00"));
    // MC carries the birth date, as MA does.
    EXPECT_EQ(Campo(fab, 41, 48), QStringLiteral("19800507"));

    f = TFicheroAFI();
    e.CodigoAccion = QStringLiteral("MA ");
    // Both codes are set again because the previous call may have changed them. Blanks are turned
    // into 00, and the inactivity code in `e` grows from one character to two.
    e.CodigoSituacion = QStringLiteral("  ");
    e.CodigoInactividad = QStringLiteral(" ");
    const QString fab2 = Grupo("FAB");
    EXPECT_EQ(Campo(fab2, 7, 8), QStringLiteral("00"));
    EXPECT_EQ(Campo(fab2, 64, 65), QStringLiteral("00"));
    EXPECT_EQ(e.CodigoInactividad, QStringLiteral("00"));
}

TEST_F(RegistrosAFI, OcupacionDelDAMYGarantiaJuvenil)
{
    // The occupation depends on the contract's start: 31 December 2006 leaves it blank and 1
    // January 2007, the next day, writes it.
    c.FechaInicioContrato = EncodeDate(2006, 12, 31);
    EXPECT_EQ(Campo(Grupo("DAM"), 61, 62), QStringLiteral("  "));
    f = TFicheroAFI();
    c.FechaInicioContrato = EncodeDate(2007, 1, 1);
    // Writes 11 at positions 59 and 60, which are 00 in a contract without it.
    c.GarantiaJuvenil = true;
    const QString dam = Grupo("DAM");
    EXPECT_EQ(Campo(dam, 61, 62), QStringLiteral("a1"));
    EXPECT_EQ(Campo(dam, 59, 60), QStringLiteral("11"));
}

// An inactivity without a second type ends its group at FAB, five records; with one, the DAM is
// added. The reduction of contributions removes the DAM again, even though the second type is
// still set.
TEST_F(RegistrosAFI, ElDAMDeUnaInactividadSoloConSegundoTipo)
{
    e.CodigoAccion = QStringLiteral("MIN");
    e.TextoAccion = QStringLiteral("MIN-Mecanización de Inactividad");
    e.CodigoInactividad2 = QString();
    GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302"));
    EXPECT_EQ(f.Lineas.size(), 5);
    EXPECT_EQ(f.Lineas.last().left(3), QStringLiteral("FAB"));
    e.CodigoInactividad2 = QStringLiteral("A1");
    GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302"));
    EXPECT_EQ(f.Lineas.last().left(3), QStringLiteral("DAM"));
    // The file was not emptied between the two groups: 5 + 6 = 11.
    EXPECT_EQ(f.Contador, 11);
    e.ReduccionCuotas = true;
    GrupoMovimientoAFI(f, e, o, c, QStringLiteral("00000000"));
    EXPECT_EQ(f.Lineas.last().left(3), QStringLiteral("FAB"));
}

// The record has four places for the occupation, so 72101 is cut to 7210. With an amount of 0 the
// amount is all zeros and the five places after it are blank.
TEST_F(RegistrosAFI, RegistroODL)
{
    o.Instrucciones = QStringLiteral("OcupacionCNO=72101\r\n");
    RegistroODL(f, e, o, 0);
    EXPECT_EQ(f.Lineas.at(0), QStringLiteral("ODL28000845011981      7210000000000000     000   00000000            "));
    // A negative amount is written without its sign, in cents: 1234.5 gives 123450, which fills
    // the six places, and 00178 follows.
    RegistroODL(f, e, o, -1234.5);
    EXPECT_EQ(Campo(f.Lineas.at(1), 34, 39), QStringLiteral("123450"));
    EXPECT_EQ(Campo(f.Lineas.at(1), 40, 44), QStringLiteral("00178"));
    EXPECT_EQ(f.Contador, 2);
    // More cents than the field holds: refused, nothing appended.
    EXPECT_THROW(RegistroODL(f, e, o, 10000.0), EConvertError);
    // 10000.0 is 1000000 cents, seven digits for six places; the largest amount that fits is
    // 9999.99. The count must not move on a refusal, or the trailer would disagree with the lines.
    EXPECT_EQ(f.Contador, 2);
}

// Two independent records can come from one call: one for the date in the third argument, unless
// it is all zeros, and one for the additional situation, unless it is 001. With neither, the file
// stays as it was.
TEST_F(RegistrosAFI, RegistrosFCT)
{
    e.CodigoSituacionAdicional = QStringLiteral("001");
    RegistroFCT(f, e, QStringLiteral("00000000"), QStringLiteral("20260301"), QStringLiteral("20260331"));
    EXPECT_TRUE(f.Lineas.isEmpty());
    EXPECT_EQ(f.Contador, 0);

    e.CodigoSituacionAdicional = QStringLiteral("406");
    RegistroFCT(f, e, QStringLiteral("20260415"), QStringLiteral("20260301"), QStringLiteral("20260331"));
    ASSERT_EQ(f.Lineas.size(), 2);
    EXPECT_EQ(f.Lineas.at(0), QStringLiteral("FCT00000020260415") + QStringLiteral("00000000").repeated(6) +
                                  QStringLiteral("001  "));
    // Outside the ASA action the two dates of the period are apart, with empty dates between them.
    EXPECT_EQ(f.Lineas.at(1), QStringLiteral("FCT40600000000000202603010000000000000000202603310000000000000000000  "));
    e.CodigoAccion = QStringLiteral("ASA");
    e.CodigoSituacionAdicional = QStringLiteral("439");
    RegistroFCT(f, e, QStringLiteral("00000000"), QStringLiteral("20260301"), QStringLiteral("20260331"));
    // Under ASA the end date follows the start at once.
    EXPECT_EQ(f.Lineas.at(2), QStringLiteral("FCT43900000000000202603012026033100000000000000000000000000000000000  "));
    EXPECT_EQ(f.Contador, 3);
}

// Each source here is too long, too short or has characters the file cannot carry. Long texts are
// cut at the field's width, short ones padded, and a character outside the set becomes one
// question mark.
TEST_F(RegistrosAFI, FuentesLargasOFueraDelJuegoNoCambianLaLongitud)
{
    o.Nombre = QStringLiteral("Ñúñez D'Ávila😀, Zoë \"Ana\" María de los Ángeles");
    o.Domicilio = QStringLiteral("Avenida de la Constitución número 1234, escalera B, 3º\r\nizquierda");
    o.CodigoPostal = QStringLiteral("2");
    o.Instrucciones = QStringLiteral("GradoMinusvalia=33%\r\nOcupacionCNO=1\r\nCoeficienteTiempoParcial=5000\r\n"
                                     "MujerReincorporada=0");
    e.TextoAccion = QStringLiteral("M");
    e.CodigoSituacion = QStringLiteral("5");
    e.EntidadGestora = QStringLiteral("0017899");
    GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302"));
    RegistroODL(f, e, o, 12.5);
    for (const QString &l : f.Lineas) EXPECT_EQ(l.size(), 70) << l.toStdString();
    // The emoji takes two units in a QString but one place in the record, so the padding still
    // adds up to 20.
    EXPECT_EQ(Campo(Registro("AYN"), 24, 43), QStringLiteral("D'Ávila?").leftJustified(20));
    // Cut at 15 characters; the quotes and accented letters are kept.
    EXPECT_EQ(Campo(Registro("AYN"), 44, 58), QStringLiteral("Zoë \"Ana\" María"));
    EXPECT_EQ(Campo(Registro("DOM"), 7, 42), QStringLiteral("Avenida de la Constitución número 12"));
    // The percent sign is left out and the number alone goes in.
    EXPECT_EQ(Campo(Registro("FAB"), 20, 21), QStringLiteral("33"));
    EXPECT_EQ(Campo(Registro("FAB"), 55, 55), QStringLiteral(" "));
    EXPECT_EQ(Campo(Registro("ODL"), 40, 44), QStringLiteral("00178"));

    f = TFicheroAFI();
    // Two Cyrillic letters give two marks and the emoji one, so the split into surnames is still
    // visible.
    o.Nombre = QStringLiteral("Ли 😀, Ян");
    GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302"));
    EXPECT_EQ(Campo(Registro("AYN"), 4, 23), QStringLiteral("??").leftJustified(20));
    EXPECT_EQ(Campo(Registro("AYN"), 24, 43), QStringLiteral("?").leftJustified(20));

    // Three digits for a field of two: numbers are refused with an error, not cut as texts are.
    o.GrupoCotizacion = 123;
    EXPECT_THROW(GrupoMovimientoAFI(f, e, o, c, QStringLiteral("20260302")), EConvertError);
}

TEST(CamposAFI, AnchosYAlineaciones)
{
    EXPECT_EQ(afi::L(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(afi::L(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(afi::R(QStringLiteral("abc"), 5), QStringLiteral("  abc"));
    // R pads on the left, but when the text is too long it keeps the beginning, just as L does.
    EXPECT_EQ(afi::R(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(afi::Z(7, 3), QStringLiteral("007"));
    // The sign takes one of the places, so -7 in three places has a single zero.
    EXPECT_EQ(afi::Z(-7, 3), QStringLiteral("-07"));
    EXPECT_THROW(afi::Z(1000, 3), EConvertError);
    // A date of 0 stands for no date and is written as eight zeros, which keeps the field's width.
    EXPECT_EQ(afi::Fecha(0), QStringLiteral("00000000"));
    EXPECT_EQ(afi::Fecha(EncodeDate(2026, 3, 9)), QStringLiteral("20260309"));
}

} // namespace
