// Translated texts from TXIDIOMA: whole texts, sentence templates, word by word, values, the
// cache, the keys left alone, and the message box translating itself when it shows.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/dialogos/Genemens.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Checks how a text is turned into the interface language through the rows of TXIDIOMA, from a
// whole phrase down to single words. Each test starts with an empty cache and the same English
// rows, because a lookup is answered from the cache first and reads the table only when the text
// is not there. The cache and the language are globals of the module, so SetUp and TearDown both
// reset them. The last test follows the texts into the message box, caught by a hook at the moment
// it would be shown.
class TextosTraducidos : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        CacheTraducciones.Clear();
        IdiomaInterfaz = QStringLiteral("EN");
        // The table is made in the general database, which is where the lookups read; closing that
        // connection is enough to leave every text as it was.
        general.Execute(QStringLiteral("CREATE TABLE TXIDIOMA (Idioma VARCHAR(10) NOT NULL, ClaveTexto VARCHAR(255) NOT NULL, "
                                       "Texto VARCHAR(255), CONSTRAINT TXIDIOMA_Clave1 PRIMARY KEY (Idioma, ClaveTexto))"));
        // The backslash is doubled for C++ only: the stored key reads \X1. Such marks stand for
        // any text in that place, while $Campo is filled from the values passed by the caller.
        const char *filas[][2] = {
            {"Aceptar", "Accept"},
            {"Fecha", "Date"},
            {"Año", "Year"},
            {"Precio", "Price"},
            {"Campo $Campo vacío", "Field $Campo empty"},
            {"Pedido \\X1 grabado en \\X2", "Order \\X1 saved in \\X2"},
            {"almacén", "warehouse"},
            {"Confirmar", "Confirm"},
            {"¿Borrar el registro?", "Delete the record?"},
            {"SI", "YES"},
        };
        for (const auto &f : filas) Traduccion(QStringLiteral("EN"), QString::fromUtf8(f[0]), QString::fromUtf8(f[1]));
        Traduccion(QStringLiteral("FR"), QStringLiteral("Fecha"), QStringLiteral("La date"));
    }
    void TearDown() override
    {
        CacheTraducciones.Clear();
        IdiomaInterfaz.clear();
        GenemoduFixture::TearDown();
    }
    void Traduccion(const QString &idioma, const QString &clave, const QString &texto)
    {
        // replace works in place and the parameters are const, so the quotes are doubled in
        // copies.
        QString c = clave, t = texto;
        general.Execute(QStringLiteral("INSERT INTO TXIDIOMA (Idioma, ClaveTexto, Texto) VALUES ('%1', '%2', '%3')")
                            .arg(idioma, c.replace(u'\'', QLatin1String("''")), t.replace(u'\'', QLatin1String("''"))));
    }
};

TEST_F(TextosTraducidos, NivelesDeTraduccion)
{
    struct Caso { const char *clave; const char *valores; const char *esperado; };
    // In the template row \X1 takes 25 and \X2 takes almacén, which is looked up in turn and gives
    // warehouse. Año has three letters, so Year is cut to Yea when it is only one word of a longer
    // text.
    const Caso casos[] = {
        {"Fecha", "", "Date"},
        {"&Aceptar", "", "Accept"},                             // "&" does not count in the key
        {"  Aceptar ", "", "Accept"},                           // nor blanks around it
        {"Pedido 25 grabado en almacén", "", "Order 25 saved in warehouse"}, // template; the value translated
        {"Fecha Zumo", "", "Date Zumo"},                        // word by word
        {"Año Zumo", "", "Yea Zumo"},                             // a word's translation cut to its length
        {"Zumo de naranja", "", "Zumo de naranja"},             // nothing translated
        {"Campo $Campo vacío", "Campo=Precio", "Field Price empty"}, // values translated too
        {"Campo $Campo vacío", "Campo=Zeta", "Field Zeta empty"},
        {"QRFecha", "", "QRFecha"},                             // report components are left alone
        {"LB$Campo", "Campo=Precio", "LB$Campo"},               // with their values
        {"F", "", "F"},                                         // one letter
        {"", "", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TModuloDatos::GetMsgIdioma(QString::fromUtf8(c.clave), QString::fromUtf8(c.valores)), QString::fromUtf8(c.esperado))
            << c.clave;
    // Another language by name.
    CacheTraducciones.Clear();
    // The cache is keyed by the text alone, without the language. Had it not been cleared, the
    // English Date would be served here.
    EXPECT_EQ(TModuloDatos::GetMsgIdioma(QStringLiteral("Fecha"), QString(), QStringLiteral("FR")), QStringLiteral("La date"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(TextosTraducidos, SinIdiomaDeInterfazSoloSeSustituyenLosValores)
{
    IdiomaInterfaz.clear();
    // With no language set the text is not treated as a key, so the ampersand stays, and Precio
    // goes in untranslated.
    EXPECT_EQ(TModuloDatos::GetMsgIdioma(QStringLiteral("&Aceptar")), QStringLiteral("&Aceptar"));
    EXPECT_EQ(TModuloDatos::GetMsgIdioma(QStringLiteral("Campo $Campo vacío"), QStringLiteral("Campo=Precio")),
              QStringLiteral("Campo Precio vacío"));
}

TEST_F(TextosTraducidos, UnTextoSinTraduccionSeLeeUnaVez)
{
    EXPECT_EQ(TModuloDatos::GetMsgIdioma(QStringLiteral("Zumo")), QStringLiteral("Zumo"));
    // A miss is stored too, as the text paired with itself, which spares the next read of the
    // table.
    EXPECT_EQ(CacheTraducciones.Values(QStringLiteral("Zumo")), QStringLiteral("Zumo"));
    // Served from the cache: a translation added meanwhile is not read.
    Traduccion(QStringLiteral("EN"), QStringLiteral("Zumo"), QStringLiteral("Juice"));
    EXPECT_EQ(TModuloDatos::GetMsgIdioma(QStringLiteral("Zumo")), QStringLiteral("Zumo"));
    // Unless the table is asked on purpose.
    EXPECT_EQ(TModuloDatos::GetMsgIdiomaRecursivo(QStringLiteral("Zumo"), QString(), QString(), QStringLiteral("BuscarEnBD")),
              QStringLiteral("Juice"));
    // A translation read once is served for its own text too.
    EXPECT_EQ(TModuloDatos::GetMsgIdioma(QStringLiteral("Juice")), QStringLiteral("Juice"));
}

TEST_F(TextosTraducidos, LaCacheNoPasaDeDiezMilLineas)
{
    for (int i = 0; i < 10000; ++i) CacheTraducciones.Add(QStringLiteral("clave%1=texto%1").arg(i));
    EXPECT_EQ(TModuloDatos::GetMsgIdioma(QStringLiteral("Fecha")), QStringLiteral("Date"));
    // The new entry makes 10001 lines, and the oldest 1001 are dropped in one go, leaving 9000.
    // Lines clave0 to clave1000 are gone, so clave1001 is now the first, while Fecha, added last,
    // survives the cut.
    EXPECT_EQ(CacheTraducciones.Count(), 10001 - 1001);
    EXPECT_EQ(CacheTraducciones.Names(0), QStringLiteral("clave1001"));
    EXPECT_EQ(CacheTraducciones.Values(QStringLiteral("Fecha")), QStringLiteral("Date"));
}

TEST_F(TextosTraducidos, SinBaseGeneralTodoVuelveIgual)
{
    general.Close();
    EXPECT_EQ(TModuloDatos::GetMsgIdioma(QStringLiteral("Fecha")), QStringLiteral("Fecha"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(TextosTraducidos, NombresDeCampos)
{
    // Each name between semicolons is looked up by itself, and the separator is kept.
    EXPECT_EQ(TModuloDatos::GetCamposIdioma(QStringLiteral("Fecha;Precio")), QStringLiteral("Date;Price"));
    EXPECT_EQ(TModuloDatos::GetCamposIdioma(QStringLiteral("Zeta;Beta")), QStringLiteral("Zeta;Beta"));
    EXPECT_EQ(TModuloDatos::GetCamposIdioma(QString()), QString());
}

TEST_F(TextosTraducidos, LaCajaDeMensajesSeTraduceAlActivarse)
{
    // QApplication keeps a reference to argc and uses argv as long as it lives, so both must be
    // static. The object is created only when there is none and stays for the tests that follow.
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    TfGENEMENS caja;
    // The box takes its type, text and default button from these globals, so they are set before
    // Mostrar.
    MensajeTipo = QStringLiteral("C");
    MensajeTexto = QStringLiteral("¿Borrar el registro?");
    MensajeValorDefecto = QStringLiteral("SI");
    QString titulo, texto, si, no;
    // The hook stands in for showing the window. It reads the labels at that point, when the
    // translation has already been applied, and its return value becomes the result of Mostrar.
    TfGENEMENS::Presentar() = [&](TfGENEMENS &f) {
        titulo = f.windowTitle();
        texto = f.TextoMensaje->text();
        si = f.pbSI->text();
        no = f.pbNO->text();
        return int(TfGENEMENS::mrYes);
    };
    EXPECT_EQ(caja.Mostrar(), int(TfGENEMENS::mrYes));
    // The hook is static and refers to local variables, so it must not stay set after the test.
    TfGENEMENS::Presentar() = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Confirm"));
    EXPECT_EQ(texto, QStringLiteral("Delete the record?"));
    EXPECT_EQ(si, QStringLiteral("YES"));
    EXPECT_EQ(no, QStringLiteral("&No")); // untranslated: keeps its accelerator
}

} // namespace
