/*
 * Checks how the kernel translates the visible texts of a form when its language is set. The
 * fixture builds one form holding several kinds of control and swaps the translation service for a
 * small dictionary that also notes each request. A test sets the global interface language if it
 * needs one, calls SetInternacionalizacion, then reads the controls and the noted requests. The
 * form's own caption is asked for in a named language, while the control texts are asked for with
 * a blank one, and this shows in the expected results as a suffix.
 */
#include "tests/genew/GeneinicPrueba.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QToolButton>

namespace {

// A component whose "Caption" is a number: not a text property, left alone.
class TContador : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString ReportTitle READ ReportTitle WRITE SetReportTitle)
public:
    using QObject::QObject;
    int Caption() const { return m_caption; }
    void SetCaption(int v) { m_caption = v; }
    QString ReportTitle() const { return m_titulo; }
    void SetReportTitle(const QString &t) { m_titulo = t; }

private:
    // Not zero, so a caption wrongly written as a converted text would show up as a changed
    // number.
    int m_caption = 7;
    // Has a dictionary entry. The class is private to these tests, so the kernel can reach this
    // text only through the Qt property declared above.
    QString m_titulo = QStringLiteral("Listado");
};

// Holds a form whose texts all have a dictionary entry, so a text that stays in Spanish was left
// alone on purpose and not for want of a translation.
class GeneinicIdiomaTest : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ServiciosModuloDatos().getMsgIdioma = [this](const QString &clave, const QString &, const QString &idioma) {
            // Noted before the look-up, as "key@language", so a request counts even when the
            // dictionary has no entry. A blank language leaves nothing after the sign, as in
            // "Grabar@".
            pedidos << clave + u'@' + idioma;
            const QString t = diccionario.value(clave);
            // An unknown key comes back unchanged. A known one carries the language only if one
            // was given: "Artículos" with "EN" gives "Items/EN", with a blank language just
            // "Items".
            return t.isEmpty() ? clave : t + (idioma.isEmpty() ? QString() : u'/' + idioma);
        };
        diccionario = {{"Artículos", "Items"}, {"Grabar", "Save"}, {"Pulse para grabar", "Click to save"},
                       {"Código", "Code"}, {"Precio", "Price"}, {"Listado", "Report"},
                       {"Nombre", "Name"}, {"Ficha", "Record"}, {"Activo", "Active"},
                       {"Primero", "First"}, {"Inactivo", "Inactive"}, {"Otro", "Other"}};

        formaPtr = std::make_unique<TForm>();
        TForm &forma = *formaPtr;
        forma.setObjectName(QStringLiteral("fGENEARTI"));
        forma.SetCaption(QStringLiteral("Artículos"));
        auto *panel = new TPanel(&forma);
        boton = new TSpeedButton(panel);
        boton->SetCaption(QStringLiteral("Grabar"));
        boton->SetHint(QStringLiteral("Pulse para grabar"));
        etiqueta = new TLabel(panel);
        etiqueta->SetCaption(QStringLiteral("Nombre"));
        item = new TMenuItem(&forma);
        item->SetCaption(QStringLiteral("Ficha"));
        rejilla = new TDBGrid(&forma);
        // Field names are set apart from the titles, so the tests can tell that a title is
        // translated while the name that binds the column to its data is kept.
        for (const char *campo : {"CODIGO", "PRECIO"}) {
            TColumn *c = rejilla->Columns().Add();
            c->SetFieldName(QString::fromLatin1(campo));
            c->Title().SetCaption(QString::fromLatin1(campo) == QLatin1String("CODIGO")
                                      ? QStringLiteral("Código") : QStringLiteral("Precio"));
        }
        grupo = new TDBRadioGroup(&forma);
        grupo->SetItems({QStringLiteral("Activo"), QStringLiteral("Inactivo")});
        navegador = new TDBNavigator(&forma);
        navegador->Button(TNavigateBtn::nbFirst)->setToolTip(QStringLiteral("Primero"));
        contador = new TContador(&forma);
        // A form placed inside: its own caption is translated, its controls are not.
        interior = new TForm(nullptr);
        // The parent makes the outer form own this one, so it is destroyed with it. The window
        // flag keeps it a window of its own.
        interior->setParent(formaPtr.get(), Qt::Window);
        interior->SetCaption(QStringLiteral("Otro"));
        interiorBoton = new TSpeedButton(interior);
        interiorBoton->SetCaption(QStringLiteral("Grabar"));
    }

    void TearDown() override
    {
        // The form and its children go first, while the services set up by the base class are
        // still in place.
        formaPtr.reset();
        NucleoGeneinic::TearDown();
    }

    std::unique_ptr<TForm> formaPtr;
    TSpeedButton *boton = nullptr;
    TLabel *etiqueta = nullptr;
    TMenuItem *item = nullptr;
    TDBGrid *rejilla = nullptr;
    TDBRadioGroup *grupo = nullptr;
    TDBNavigator *navegador = nullptr;
    TContador *contador = nullptr;
    TForm *interior = nullptr;
    TSpeedButton *interiorBoton = nullptr;
    QHash<QString, QString> diccionario;
    QStringList pedidos;
};

TEST_F(GeneinicIdiomaTest, WithoutALanguageNothingChanges)
{
    nucleo->SetInternacionalizacion(formaPtr.get(), QString());
    // With both the argument and the interface language blank, the service is not even asked.
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(formaPtr->Caption(), QStringLiteral("Artículos"));
    EXPECT_EQ(boton->Caption(), QStringLiteral("Grabar"));
}

TEST_F(GeneinicIdiomaTest, TranslatesEveryOwnedTextOneLevelDeep)
{
    IdiomaInterfaz = QStringLiteral("EN");
    nucleo->SetInternacionalizacion(formaPtr.get(), QString());
    EXPECT_EQ(formaPtr->Caption(), QStringLiteral("Items/EN"));
    EXPECT_EQ(boton->Caption(), QStringLiteral("Save"));
    EXPECT_EQ(boton->Hint(), QStringLiteral("Click to save"));
    EXPECT_EQ(etiqueta->Caption(), QStringLiteral("Name")); // inside a panel: owned by the form
    EXPECT_EQ(item->Caption(), QStringLiteral("Record"));
    EXPECT_EQ(rejilla->Columns().Items(0)->Title().Caption(), QStringLiteral("Code"));
    EXPECT_EQ(rejilla->Columns().Items(1)->Title().Caption(), QStringLiteral("Price"));
    EXPECT_EQ(rejilla->Columns().Items(0)->FieldName(), QStringLiteral("CODIGO"));
    EXPECT_EQ(grupo->Items(), (QStringList{"Active", "Inactive"}));
    EXPECT_EQ(navegador->Button(TNavigateBtn::nbFirst)->toolTip(), QStringLiteral("First"));
    // Caption is among the translated property names, but here it is a number, so it must come
    // through untouched.
    EXPECT_EQ(contador->Caption(), 7);
    EXPECT_EQ(contador->ReportTitle(), QStringLiteral("Report"));
    EXPECT_EQ(interior->Caption(), QStringLiteral("Other"));
    // "Grabar" has a translation, as the outer button shows, so the Spanish text proves that the
    // walk does not go into the inner form.
    EXPECT_EQ(interiorBoton->Caption(), QStringLiteral("Grabar"));
}

TEST_F(GeneinicIdiomaTest, AGivenLanguageIsForTheFormCaptionOnly)
{
    nucleo->SetInternacionalizacion(formaPtr.get(), QStringLiteral("FR"));
    EXPECT_EQ(formaPtr->Caption(), QStringLiteral("Items/FR"));
    // The explicit "FR" does not reach the button: it is requested as "Grabar@" and so gets no
    // "/FR" suffix.
    EXPECT_EQ(boton->Caption(), QStringLiteral("Save")); // the interface language ("")
    EXPECT_TRUE(pedidos.contains(QStringLiteral("Artículos@FR")));
    EXPECT_TRUE(pedidos.contains(QStringLiteral("Grabar@")));
}

TEST_F(GeneinicIdiomaTest, WithoutTheTranslationServiceTextsStay)
{
    IdiomaInterfaz = QStringLiteral("EN");
    // The language is set, so the absent service is the only reason left for the texts to stay as
    // they are.
    ServiciosModuloDatos().getMsgIdioma = nullptr;
    nucleo->SetInternacionalizacion(formaPtr.get(), QString());
    EXPECT_EQ(formaPtr->Caption(), QStringLiteral("Artículos"));
    EXPECT_EQ(boton->Caption(), QStringLiteral("Grabar"));
}

} // namespace

#include "GeneinicIdiomaTest.moc"
