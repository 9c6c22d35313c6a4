// Texts in status bars: the simple text, one panel per item, translation.
#include "tests/genew/GeneinicPrueba.h"

#include "platform/ui/StatusBar.h"

namespace {

// Checks how MensajeStatusBar fills a status bar, either as one simple text or as panels split at
// "|". The fixture builds a bare bar and swaps the translation service for a stub, so a "T:"
// prefix in a result proves that the text went through translation. Textos then reads the panels
// back as a list to compare. When the base set-up skips, neither the bar nor the stub is put in
// place.
class BarraEstado : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        propia = std::make_unique<TStatusBar>();
        ServiciosModuloDatos().getMsgIdioma = [](const QString &texto, const QString &valores, const QString &) {
            QString t = QStringLiteral("T:") + texto;
            // Takes what follows the first "=", so "Num=5" puts 5 where $Num stands.
            if (!valores.isEmpty()) t.replace(QStringLiteral("$Num"), valores.section(u'=', 1));
            return t;
        };
    }
    static QStringList Textos(const TStatusBar &barra)
    {
        QStringList t;
        for (int i = 0; i < barra.PanelCount(); ++i) t << barra.Panel(i).Text();
        return t;
    }
    std::unique_ptr<TStatusBar> propia;
};

} // namespace

TEST_F(BarraEstado, PanelesHastaElPrimerElementoVacio)
{
    TStatusBar &barra = *propia;
    struct Caso
    {
        QString mensaje;
        QStringList paneles;
    };
    // An empty item ends the list unless it comes first: "Uno||Tres" stops after Uno, while "|Dos"
    // keeps an empty panel before Dos. The cases share one bar, so going from three panels to one
    // also proves that old panels are removed.
    const QList<Caso> casos = {
        {QStringLiteral("Uno|Dos|Tres"), {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")}},
        {QStringLiteral("Uno||Tres"), {QStringLiteral("Uno")}},
        {QStringLiteral("|Dos"), {QString(), QStringLiteral("Dos")}},
        {QString(), {QString()}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        nucleo->MensajeStatusBar(&barra, c.mensaje, {}, QStringLiteral("SinTraducir"));
        EXPECT_EQ(Textos(barra), c.paneles);
    }
    // Each panel is as wide as its text; a longer text, a wider panel.
    nucleo->MensajeStatusBar(&barra, QStringLiteral("a|una frase bastante larga"), {}, QStringLiteral("SinTraducir"));
    ASSERT_EQ(barra.PanelCount(), 2);
    EXPECT_LT(barra.Panel(0).Width(), barra.Panel(1).Width());
}

TEST_F(BarraEstado, TextoSimpleTraducidoConValores)
{
    TStatusBar &barra = *propia;
    barra.SetSimplePanel(true);
    nucleo->MensajeStatusBar(&barra, QStringLiteral("Registro $Num"), {QStringLiteral("Num=5")}, QString());
    EXPECT_EQ(barra.SimpleText(), QStringLiteral("T:Registro 5"));
    EXPECT_EQ(barra.PanelCount(), 0);
    nucleo->MensajeStatusBar(&barra, QStringLiteral("Registro"), {}, QStringLiteral("SinTraducir"));
    EXPECT_EQ(barra.SimpleText(), QStringLiteral("Registro"));
    // The stub would answer "T:" here, so an empty message must end up as an empty text.
    nucleo->MensajeStatusBar(&barra, QString(), {}, QString());
    EXPECT_EQ(barra.SimpleText(), QString());

    barra.SetSimplePanel(false);
    // Items are translated one by one; translating the whole message first would leave the second
    // panel as plain "Dos".
    nucleo->MensajeStatusBar(&barra, QStringLiteral("Uno|Dos"), {}, QString());
    EXPECT_EQ(Textos(barra), QStringList({QStringLiteral("T:Uno"), QStringLiteral("T:Dos")}));
    nucleo->MensajeStatusBar(nullptr, QStringLiteral("x"), {}, QString());
}
