// Text templates answered through the record dialog, and clearing a string grid.
#include "tests/genew/GenemoduFixture.h"

#include "platform/ui/StringGrid.h"

#include <QApplication>

namespace {

// Runs a text template from the TEXTO table through CumplimentarTexto, with the record dialog
// replaced by a hook. The hook notes what the module asked for and returns the answer the test
// prepared, so both the questions sent and the text built from the answers can be compared. The
// grid test at the end stands apart and needs no database, only a Qt application.
class GenemoduCuestionarioTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE TEXTO (Codigo VARCHAR(10) NOT NULL, Descripcion VARCHAR(40) NULL, Texto TEXT NULL, "
                                "Tipo VARCHAR(20) NULL, CONSTRAINT TEXTO_Clave1 PRIMARY KEY (Codigo))"));
        // Three questions, one per line: two with text after a colon and one without a colon. The
        // doubled quote is stored as a single one.
        Ejecutar(QStringLiteral("INSERT INTO TEXTO VALUES ('Q1', 'Visita técnica', 'Cliente: nombre completo' + CHAR(13) + CHAR(10) + "
                                "'Fecha' + CHAR(13) + CHAR(10) + 'Técnico: O''Brien', 'Plantilla')"));
        // The hook captures this fixture, so it may be called only while the fixture is alive.
        // Parameters and data are joined with "#"; an entry ending in "#" means that no data was
        // sent.
        HooksGenemodu().mantenimientoRegistro = [this](const QString &parametros, const QString &datos) {
            pedidos << parametros + u'#' + datos;
            return respuesta;
        };
    }

    QStringList pedidos;
    // Handed back unchanged by the hook; left empty, it plays the part of a cancelled dialog.
    QString respuesta;
};

TEST_F(GenemoduCuestionarioTest, QuestionsComeBackWithTheirAnswers)
{
    // The first answer contains an "=" of its own, which must be kept. The line with no name
    // yields nothing, and Técnico, which has no answer, is absent from the result.
    respuesta = QStringLiteral("Cliente=Pepe = Pérez\r\nFecha=05/03/2024\r\n=");
    EXPECT_EQ(modulo->CumplimentarTexto(QStringLiteral("Q1")),
              QStringLiteral("Cliente: Pepe = Pérez\r\nFecha: 05/03/2024\r\n"));
    ASSERT_EQ(pedidos.size(), 1);
    // A question's name is what precedes the colon, so "nombre completo" and "O'Brien" do not
    // reach the field definitions.
    EXPECT_EQ(pedidos.first(), QStringLiteral("Titulo=Visita técnica\r\n"
                                              "DefinicionCampos=Cliente,ftString,100;Fecha,ftString,100;Técnico,ftString,100;\r\n"
                                              "Opciones=RespetarNombresCampos\r\n#"));
}

TEST_F(GenemoduCuestionarioTest, CancelledOrUnknownTemplate)
{
    respuesta.clear();
    EXPECT_EQ(modulo->CumplimentarTexto(QStringLiteral("Q1")), QString());
    // The whole text is taken as a code, which no row has, so title and fields are empty. If its
    // quotes ended the SQL literal, the condition would hold and the title of Q1 would appear in
    // the request.
    EXPECT_EQ(modulo->CumplimentarTexto(QStringLiteral("Q1' OR '1'='1")), QString());
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos.last(), QStringLiteral("Titulo=\r\nDefinicionCampos=\r\nOpciones=RespetarNombresCampos\r\n#"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST(GenemoduRejilla, ClearingAStringGridEmptiesEveryCell)
{
    // The platform is chosen when the application is created, so this must come first. A value
    // already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv for its whole life, hence the static storage.
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    // A process can have only one application object, so one created by an earlier test is reused.
    if (!QCoreApplication::instance()) new QApplication(argc, argv);

    TStringGrid rejilla;
    rejilla.SetColCount(3);
    rejilla.SetRowCount(2);
    for (int c = 0; c < 3; ++c)
        for (int f = 0; f < 2; ++f) rejilla.SetCells(c, f, QStringLiteral("%1,%2").arg(c).arg(f));
    // Makes sure the cells really hold text; otherwise finding them empty afterwards would prove
    // nothing.
    EXPECT_EQ(rejilla.Cells(2, 1), QStringLiteral("2,1"));
    TModuloDatos::VaciarStringGrid(&rejilla);
    for (int c = 0; c < 3; ++c)
        for (int f = 0; f < 2; ++f) EXPECT_EQ(rejilla.Cells(c, f), QString());
    EXPECT_EQ(rejilla.ColCount(), 3);
    EXPECT_EQ(rejilla.RowCount(), 2);
    // A null grid must be accepted and do nothing.
    TModuloDatos::VaciarStringGrid(nullptr);
}

} // namespace
