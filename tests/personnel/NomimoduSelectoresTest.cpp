// The pickers of a contract rebate's kind and of the Social Security codes, over a recording
// double of the kernel's option picker.
#include "NominasPrueba.h"

#include "genew/nucleo/GeneinicDialogos.h"

#include <functional>

namespace {

// The double keeps the parameters and lines of the latest call and answers with the line at
// elegida. A test therefore sets elegida before calling a picker and reads parametros and lineas
// after it.
class Selectores : public Nominas
{
protected:
    QString parametros;
    QStringList lineas;
    int elegida = -1; // the line the user picks; -1 cancels

    void SetUp() override
    {
        Nominas::SetUp();
        // The hook lives outside the fixture and the lambda captures this, so it must not stay
        // installed after the test object is gone.
        DialogosNucleo().seleccionOpciones = [this](TfGENEINIC &, const QString &p, const QString &d) {
            parametros = p;
            lineas = d.split(QStringLiteral("\r\n"));
            // Every line ends with a line break: nothing follows the last one.
            EXPECT_EQ(lineas.last(), QString());
            // Splitting text that ends in a line break leaves an empty last element. Removing it
            // makes the size of lineas the number of options offered.
            lineas.removeLast();
            // An index past the end gives an empty string, the same answer as a cancelled choice.
            return elegida >= 0 ? lineas.value(elegida) : QString();
        };
    }

    void TearDown() override
    {
        // The hook is released before the base tear-down, while the object it points to is still
        // whole.
        DialogosNucleo().seleccionOpciones = nullptr;
        Nominas::TearDown();
    }
};

} // namespace

// Each picker is run twice: choosing the first line must return it whole, code and description
// together, and cancelling must return an empty string. The title, width and number of lines are
// checked on the call that chooses.
TEST_F(Selectores, CadaSelectorConSuTituloYAnchura)
{
    TMDNominas &m = Crear();
    const struct
    {
        const char *titulo;
        int ancho;
        int lineas;
        const char *primera;
        // Holding the call as a function lets pickers with different names share one table.
        std::function<QString()> seleccionar;
    } casos[] = {
        {"Selección de Tipo de Bonificación", 400, 23, "06-Reduccion", [&] { return m.SeleccionarTipoBonificacion(); }},
        {"Selección de Clave de Colectivo Incentivado", 400, 172, "0010-Excluidos sociales (Indefinidos)",
         [&] { return m.SeleccionarClaveColectivo(); }},
        {"Selección de condición de Discapacidad del Trabajador", 300, 3,
         "D-Trabajador discapacitado con grado minusvalía igual o superior al 33%", [&] { return m.SeleccionarDiscapacidadTrabajador(); }},
        {"Selección de indicador de Relación Laboral", 400, 4, "0100-Personal de alta dirección",
         [&] { return m.SeleccionarRelacionLaboral(); }},
        {"Selección de indicador de Información Complementaria", 400, 3, "1 - Primer Año",
         [&] { return m.SeleccionarInformacionComplementaria(); }},
        {"Selección de la Modalidad de Cotización Régimen Especial Agrario", 400, 3, "J - Cotización por Jornadas Reales",
         [&] { return m.SeleccionarModalidadCotizacion(); }},
        {"Selección de Exclusión de Cotizar Desempleo - Régimen Especial Agrario", 400, 2, "S - Si excluido el Desempleo",
         [&] { return m.SeleccionarExcluidoDesempleo(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        elegida = 0;
        EXPECT_EQ(c.seleccionar(), QString::fromUtf8(c.primera));
        EXPECT_EQ(parametros, QStringLiteral("Titulo=%1\r\nFormato=0,0,%2,0\r\nModo=Normal").arg(QString::fromUtf8(c.titulo)).arg(c.ancho));
        EXPECT_EQ(lineas.size(), c.lineas);
        elegida = -1;
        EXPECT_EQ(c.seleccionar(), QString());
    }
}

// The whole list is compared, so two options run together for lack of a line break would fail here
// even if the first one read well.
TEST_F(Selectores, RelacionLaboralOfreceCuatroOpcionesSeparadas)
{
    TMDNominas &m = Crear();
    elegida = 1;
    EXPECT_EQ(m.SeleccionarRelacionLaboral(), QStringLiteral("0409-Deportistas profesionales"));
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("0100-Personal de alta dirección"), QStringLiteral("0409-Deportistas profesionales"),
                                   QStringLiteral("0900-Abogados en despachos de abogados"),
                                   QStringLiteral("9909-Personal becario de investigación")}));
}

// Indexes start at 0, so 14 is the fifteenth line. The last of the 23 lines is empty, and picking
// it gives the same result as cancelling.
TEST_F(Selectores, TiposDeBonificacionConUnaLineaVaciaAlFinal)
{
    TMDNominas &m = Crear();
    elegida = 14;
    EXPECT_EQ(m.SeleccionarTipoBonificacion(), QStringLiteral("28-Bonificaciones por Exped.Regulacion Empleo"));
    EXPECT_EQ(lineas.value(21), QStringLiteral("Exoneracion de Cuotas"));
    EXPECT_EQ(lineas.value(22), QString());
    elegida = 22;
    EXPECT_EQ(m.SeleccionarTipoBonificacion(), QString());
}

TEST_F(Selectores, ClavesDeColectivoEnOrdenConSuGrupo)
{
    TMDNominas &m = Crear();
    // elegida is still -1, so the result is empty and is not used; the call is made for the lines
    // it records.
    m.SeleccionarClaveColectivo();
    QStringList claves;
    for (const QString &l : lineas) {
        SCOPED_TRACE(l.toStdString());
        // A four-digit key, "-" and a description.
        ASSERT_EQ(l.at(4), u'-');
        EXPECT_GT(l.size(), 5);
        claves << l.left(4);
    }
    QStringList ordenadas = claves;
    ordenadas.sort();
    // The keys all have four characters, so sorting them as text gives the same order as by
    // number.
    EXPECT_EQ(claves, ordenadas);
    // removeDuplicates returns how many entries it took out, so 0 means that no key is repeated.
    EXPECT_EQ(claves.removeDuplicates(), 0);
    const QStringList citadas = {QStringLiteral("0716-Sector juguete-Hombre excluido social"),
                                 QStringLiteral("1304-Exclusión Social/Itinerario de Inserción"),
                                 QStringLiteral("3141-Mayores de 59 años y 4 años de antigüedad"),
                                 QStringLiteral("4204-Contrato para la Formación.Si Cotizan por Desempleo"),
                                 QStringLiteral("4208-Contrato para la Formación y aprendizaje. Si Cotizan por Desempleo"),
                                 QStringLiteral("4230-Funcionarios Interinos"),
                                 QStringLiteral("9901-Reducción Real Decreto-Ley 1/2011"),
                                 QStringLiteral("9999-Declaración Responsable inexistencia de RLCE")};
    // These are compared as whole lines, so a change in spacing, accents or punctuation in one of
    // them fails the test.
    for (const QString &c : citadas) EXPECT_TRUE(lineas.contains(c)) << c.toStdString();
    // The groups: each key of a sector carries it.
    EXPECT_TRUE(lineas.contains(QStringLiteral("0835-Sector mueble")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("0928-Sector calzado")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("1056-Sector textil")));
    // This key must not be offered, although others of the 07 series are.
    EXPECT_FALSE(claves.contains(QStringLiteral("0727")));
}
