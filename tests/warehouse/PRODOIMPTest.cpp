// The where-used tree: one child per component line naming the article, the route box as a
// filter, the root of an unused article, and codes with quotes.
#include "ArbolesComponentesPrueba.h"

#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Outline.h"
#include "platform/ui/OutlineView.h"
#include "warehouse/PRODOIMP.h"

#include <QMetaObject>
#include <QPointer>

// Each test drives the form through its boxes and handlers, then compares the whole outline as
// indented text. The QPointer lets a test delete and recreate the form while TearDown still finds
// the current one, or null.
class ArbolImplosion : public ArbolesComponentes
{
protected:
    void SetUp() override
    {
        ArbolesComponentes::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the inserts would run on a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The screw on two routes of the leg, twice on the second, and on route "B" of itself.
        Linea("PATA", "L", 10, "TORNILLO", "", 4, "Pieza");
        Linea("PATA", "L", 20, "TORNILLO", "", 1.5, "Pieza");
        Linea("TABLERO", "", 20, "TORNILLO", "B", 8, "Pieza");
        forma = new TfPRODOIMP(QCoreApplication::instance());
        // Messages raised while setting up are dropped, so a test that expects none judges its own
        // actions.
        dialogos.clear();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the form goes before the base fixture it was created on. After
        // an early return the pointer is null, and deleting null does nothing.
        delete forma.data();
        ArbolesComponentes::TearDown();
    }

    // As the article master opens it: the article set, the route box emptied, the click run.
    void Elegir(const QString &articulo)
    {
        // setProperty returns false when it merely adds a dynamic property, so this also checks
        // that the box declares "Text".
        EXPECT_TRUE(forma->findChild<QObject *>(QStringLiteral("EditCodigoArticulo"))->setProperty("Text", articulo));
        EXPECT_TRUE(forma->findChild<QObject *>(QStringLiteral("EditCodigoRuta"))->setProperty("Text", QString()));
        // Invoked by name, so the handler must stay callable through Qt's meta-object with this
        // signature. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(QMetaObject::invokeMethod(forma, "EditCodigoArticuloClick", Q_ARG(QObject *, forma)));
    }

    // Items are numbered from 1 and the root has level 1, so a line gets two blanks per level
    // below the root: a level 2 child is indented by 2.
    QStringList Arbol() const
    {
        QStringList lineas;
        const TOutline &o = *forma->Outline1->Outline();
        for (int i = 1; i <= o.ItemCount(); ++i)
            lineas << QString(2 * (o.Items(i)->Level() - 1), u' ') + forma->Outline1->TextoMostrado(i);
        return lineas;
    }

    QPointer<TfPRODOIMP> forma;
};

TEST_F(ArbolImplosion, EveryLineNamingTheComponentIsAChildWithItsQuantity)
{
    EXPECT_EQ(forma->Caption(), QStringLiteral("Arbol del Componentes por Implosión"));
    Elegir(QStringLiteral("TORNILLO"));
    // Used twice in route "L" of the leg: two children with the same parent text.
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral("TORNILLO        1UD    (Tornillo 4x30)"),
                                    QStringLiteral("  PATA        2UD    (Pata torneada)"),
                                    QStringLiteral("  PATA L       4UD    (Pata torneada)"),
                                    QStringLiteral("  PATA L     1,5UD    (Pata torneada)"),
                                    QStringLiteral("  TABLERO        8UD    (Tablero de roble)")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ArbolImplosion, TheRouteBoxKeepsOnlyTheLinesOfThatComponentRoute)
{
    Elegir(QStringLiteral("TORNILLO"));
    struct Caso
    {
        const char *ruta;
        QStringList hijos;
    };
    // The empty route comes last: after "B" and the unmatched "X" have narrowed the tree, it must
    // bring all four children back.
    for (const Caso &c : {Caso{"B", {QStringLiteral("  TABLERO        8UD    (Tablero de roble)")}}, Caso{"X", {}},
                          Caso{"", {QStringLiteral("  PATA        2UD    (Pata torneada)"), QStringLiteral("  PATA L       4UD    (Pata torneada)"),
                                    QStringLiteral("  PATA L     1,5UD    (Pata torneada)"),
                                    QStringLiteral("  TABLERO        8UD    (Tablero de roble)")}}}) {
        SCOPED_TRACE(c.ruta);
        forma->EditCodigoRuta->SetText(QString::fromLatin1(c.ruta));
        forma->EditCodigoRutaExit(forma->EditCodigoRuta);
        const QStringList arbol = Arbol();
        ASSERT_FALSE(arbol.isEmpty());
        EXPECT_EQ(arbol.first(), QStringLiteral("TORNILLO ") + QString::fromLatin1(c.ruta) + QStringLiteral("       1UD    (Tornillo 4x30)"));
        EXPECT_EQ(arbol.mid(1), c.hijos);
    }
}

TEST_F(ArbolImplosion, AnArticleUsedNowhereShowsTheRootAloneWithOneOfItsUnit)
{
    Elegir(QStringLiteral("MESA"));
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral("MESA        1UD    (Mesa de comedor)")}));
}

TEST_F(ArbolImplosion, CodesWithQuotesAreLiterals)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('O''NEIL', 'Silla', 'UD')"));
    // Linea receives the raw codes, whereas the INSERT above doubles its quote by hand. The route
    // reads like an SQL condition, and the single child expected shows it compared as plain text.
    Linea(QStringLiteral("O'NEIL"), QStringLiteral("R'1"), 10, QStringLiteral("TACO"), QStringLiteral("X' OR ''='"), 2,
          QStringLiteral("Pieza"));
    delete forma.data(); // the article list is read at creation
    forma = new TfPRODOIMP(QCoreApplication::instance());
    Elegir(QStringLiteral("TACO"));
    forma->EditCodigoRuta->SetText(QStringLiteral("X' OR ''='"));
    forma->EditCodigoRutaExit(forma->EditCodigoRuta);
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral("TACO X' OR ''='       1UD    (Taco de nylon)"),
                                    QStringLiteral("  O'NEIL R'1       2UD    (Silla)")}));
}
