// The lists of the bindings: items, add and insert at an index, index errors, removals, the
// prefix and declaration of new items, text items and hosted lists.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/XMLDocument.h"
#include "fiscal/bindings/XMLNodeCollection.h"

#include "tests/fiscal/bindings/PruebaBindings.h"

#include <gtest/gtest.h>

using namespace XMLBinding;

namespace PruebaListas {

// Exercises the list bindings on a small model: a root with a list of typed items, a list of plain
// texts, and a node hosting two lists among its own children. The types register their child and
// item names in AfterConstruction, and their accessors then reach the elements through those
// names. Tests start from Nuevo or Cargar, work through the accessors and compare counts, values
// and whole XML text. The accessors return raw pointers, so a test must hold the root's shared
// pointer for as long as it uses them.
const QString kEspacio = QStringLiteral("urn:prueba:listas");

// The class does not fix its element name; that comes from the registration. The same type
// therefore serves as "Linea" in one list and as "Referencia" in another.
class TXMLLineaPrueba : public TXMLNode
{
public:
    QString Valor() { return ChildText(QStringLiteral("Valor")); }
    void SetValor(const QString &v) { SetChildText(QStringLiteral("Valor"), v); }
};

// A binding list of "Linea" items.
class TXMLLineasPrueba : public TXMLNodeCollection
{
public:
    TXMLLineaPrueba *Linea(int i) { return ItemAs<TXMLLineaPrueba>(i); }
    TXMLLineaPrueba *Add() { return AddAs<TXMLLineaPrueba>(); }
    TXMLLineaPrueba *Insert(int i) { return InsertAs<TXMLLineaPrueba>(i); }

protected:
    void AfterConstruction() override
    {
        // The item's name and type are set before the base class runs its own step, so that step
        // already finds them in place.
        RegisterItem<TXMLLineaPrueba>(QStringLiteral("Linea"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// A binding list of simple text items "Texto".
class TXMLTextosPrueba : public TXMLNodeCollection
{
public:
    QString Texto(int i) { return ItemText(i); }
    IXMLNode *Add(const QString &t) { return AddItemText(t); }
    IXMLNode *Insert(int i, const QString &t) { return InsertItemText(i, t); }

protected:
    void AfterConstruction() override
    {
        // With no factory the items have no type of their own: they are handled as IXMLNode and
        // read or written as text.
        SetItem(QStringLiteral("Texto"), nullptr);
        TXMLNodeCollection::AfterConstruction();
    }
};

// A hosted list of "Referencia" items standing among other children, and a typed list of
// texts "Transformacion".
class TXMLHospedadaPrueba : public TXMLNodeCollection
{
public:
    TXMLLineaPrueba *Add() { return AddAs<TXMLLineaPrueba>(); }
    TXMLLineaPrueba *Insert(int i) { return InsertAs<TXMLLineaPrueba>(i); }
    TXMLLineaPrueba *Referencia(int i) { return ItemAs<TXMLLineaPrueba>(i); }
};
// Neither hosted list overrides AfterConstruction, unlike the two lists above. The node that hosts
// them gives the item name and factory when it makes them, so these classes just publish the typed
// calls.
class TXMLTipadaPrueba : public TXMLNodeCollection
{
public:
    IXMLNode *Add(const QString &t) { return AddItemText(t); }
    IXMLNode *Insert(int i, const QString &t) { return InsertItemText(i, t); }
    QString Items(int i) { return ItemText(i); }
};

// Has no list element of its own: the items of both lists are direct children of this node, mixed
// with "Valor".
class TXMLFirmaPrueba : public TXMLNode
{
public:
    QString Valor() { return ChildText(QStringLiteral("Valor")); }
    TXMLHospedadaPrueba *Referencias() { return m_referencias; }
    TXMLTipadaPrueba *Transformaciones() { return m_transformaciones; }

protected:
    void AfterConstruction() override
    {
        // "Referencia" is registered as a child name as well as given to the list below, with the
        // same item type in both places. Change the two together, or the same element could be
        // asked for as two different types.
        RegisterChildNode<TXMLLineaPrueba>(QStringLiteral("Referencia"));
        m_referencias = MakeHostedList<TXMLHospedadaPrueba>(QStringLiteral("Referencia"), &TXMLNode::Make<TXMLLineaPrueba>);
        m_transformaciones = MakeHostedList<TXMLTipadaPrueba>(QStringLiteral("Transformacion"), nullptr);
    }

private:
    // Both pointers are null until AfterConstruction has run, and nothing in this class deletes
    // the lists they point to.
    TXMLHospedadaPrueba *m_referencias = nullptr;
    TXMLTipadaPrueba *m_transformaciones = nullptr;
};

class TXMLRaizPrueba : public TXMLNode
{
public:
    // The list is found by name like any child, so Lineas()->Add() on a new document writes both
    // the "Lineas" element and the "Linea" inside it.
    TXMLLineasPrueba *Lineas() { return ChildAs<TXMLLineasPrueba>(QStringLiteral("Lineas")); }
    TXMLTextosPrueba *Textos() { return ChildAs<TXMLTextosPrueba>(QStringLiteral("Textos")); }
    TXMLFirmaPrueba *Firma() { return ChildAs<TXMLFirmaPrueba>(QStringLiteral("Firma")); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLLineasPrueba>(QStringLiteral("Lineas"));
        RegisterChildNode<TXMLTextosPrueba>(QStringLiteral("Textos"));
        RegisterChildNode<TXMLFirmaPrueba>(QStringLiteral("Firma"));
    }
};

std::shared_ptr<TXMLRaizPrueba> Nuevo()
{
    return NewBoundDocument<TXMLRaizPrueba, TXMLRaizPrueba>(QStringLiteral("R"), kEspacio);
}

// The file name is fixed, so a second call with the same folder replaces the file of the first.
std::shared_ptr<TXMLRaizPrueba> Cargar(CarpetaArchivosPrueba &carpeta, const QByteArray &xml)
{
    return LoadBoundDocument<TXMLRaizPrueba, TXMLRaizPrueba>(carpeta.Escribir(QStringLiteral("r.xml"), xml),
                                                             QStringLiteral("R"), kEspacio);
}


TEST(XMLNodeCollection, AnadirEInsertarColocanLosElementosEnOrden)
{
    auto raiz = Nuevo();
    TXMLLineasPrueba *lineas = raiz->Lineas();
    EXPECT_EQ(lineas->Count(), 0);
    lineas->Add()->SetValor(QStringLiteral("12,5"));
    lineas->Add()->SetValor(QStringLiteral("100,50"));
    TXMLLineaPrueba *primera = lineas->Insert(0);
    primera->SetValor(QStringLiteral("-181,50"));
    // For Insert, -1 means at the end. The order is now "-181,50", "12,5", "100,50", "2,5 %".
    lineas->Insert(-1)->SetValor(QStringLiteral("2,5 %"));
    ASSERT_EQ(lineas->Count(), 4);
    // Compares pointers: asking again for an item gives the same object that Insert returned, not
    // a new wrapper.
    EXPECT_EQ(lineas->Linea(0), primera);
    EXPECT_EQ(lineas->Linea(0)->Valor(), QStringLiteral("-181,50"));
    EXPECT_EQ(lineas->Linea(1)->Valor(), QStringLiteral("12,5"));
    EXPECT_EQ(lineas->Linea(3)->Valor(), QStringLiteral("2,5 %"));
    // An index equal to the count is valid for Insert and appends, here 4 in a list of four.
    lineas->Insert(4)->SetValor(QStringLiteral("al final"));
    EXPECT_EQ(lineas->Linea(4)->Valor(), QStringLiteral("al final"));
    EXPECT_EQ(lineas->Nodes(2), static_cast<IXMLNode *>(lineas->Linea(2)));
}

TEST(XMLNodeCollection, IndicesFueraDeLaListaFallanYNoAnadenNada)
{
    auto raiz = Nuevo();
    TXMLLineasPrueba *lineas = raiz->Lineas();
    lineas->Add();
    lineas->Add();
    const QString antes = raiz->XML();
    // With two items a read accepts 0 and 1. The -1 that appends in Insert is an error here.
    for (int i : {2, -1, 7}) EXPECT_EQ(MensajeDeError([&] { lineas->Linea(i); }), QStringLiteral("List index out of bounds (%1)").arg(i));
    // Insert accepts -1 to 2 in a list of two, so 3 and -2 are the nearest values that must fail.
    for (int i : {3, -2, 100})
        EXPECT_EQ(MensajeDeError([&] { lineas->Insert(i); }), QStringLiteral("List index out of bounds (%1)").arg(i));
    EXPECT_EQ(MensajeDeError([&] { lineas->Delete(2); }), QStringLiteral("List index out of bounds (2)"));
    // Comparing the whole text shows that a refused Insert left no new element behind, not even
    // one the count would miss.
    EXPECT_EQ(raiz->XML(), antes);
    EXPECT_EQ(lineas->Count(), 2);
}

TEST(XMLNodeCollection, Eliminaciones)
{
    auto raiz = Nuevo();
    TXMLLineasPrueba *lineas = raiz->Lineas();
    for (const char *v : {"a", "b", "c", "d"}) lineas->Add()->SetValor(QString::fromLatin1(v));
    TXMLLineaPrueba *c = lineas->Linea(2);
    lineas->Delete(0);
    EXPECT_EQ(lineas->Count(), 3);
    EXPECT_EQ(lineas->Linea(0)->Valor(), QStringLiteral("b"));
    // Remove returns the index the item had. After Delete(0) the list is b, c, d, so "c" was at 1.
    EXPECT_EQ(lineas->Remove(c), 1);
    // An item already removed, or a node that was never in the list, gives -1 and no exception,
    // whereas Delete with a bad index throws.
    EXPECT_EQ(lineas->Remove(c), -1);
    EXPECT_EQ(lineas->Remove(raiz.get()), -1);
    EXPECT_EQ(lineas->Count(), 2);
    EXPECT_EQ(lineas->Linea(1)->Valor(), QStringLiteral("d"));
    lineas->Clear();
    EXPECT_EQ(lineas->Count(), 0);
    // Clear takes out the items and leaves the list's own element, now empty.
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:listas\"><Lineas/></R>"));
    // A removed item's handle still reads what it held while the document lives.
    EXPECT_EQ(c->Valor(), QStringLiteral("c"));
}

TEST(XMLNodeCollection, SoloSonElementosLosHijosConLaEtiquetaEnElEspacioDeLaLista)
{
    CarpetaArchivosPrueba carpeta;
    // Three items count: the plain one, the one whose prefix "p" is bound to the same namespace,
    // and the one in no namespace at all. "o:Linea" has the right local name in another namespace
    // and is skipped, as are "Otra" and the comment.
    auto raiz = Cargar(carpeta,
        "<R xmlns=\"urn:prueba:listas\" xmlns:p=\"urn:prueba:listas\" xmlns:o=\"urn:otro\"><Lineas>"
        "<Linea><Valor>1</Valor></Linea><!-- nota --><p:Linea><Valor>2</Valor></p:Linea>"
        "<o:Linea><Valor>otro</Valor></o:Linea><Otra/><Linea xmlns=\"\"><Valor>3</Valor></Linea>"
        "</Lineas></R>");
    TXMLLineasPrueba *lineas = raiz->Lineas();
    ASSERT_EQ(lineas->Count(), 3);
    EXPECT_EQ(lineas->Linea(0)->Valor(), QStringLiteral("1"));
    EXPECT_EQ(lineas->Linea(1)->Valor(), QStringLiteral("2"));
    EXPECT_EQ(lineas->Linea(2)->Valor(), QStringLiteral("3"));
    // Insert counts every child of the list's element, the comment among them.
    lineas->Insert(2)->SetValor(QStringLiteral("nueva"));
    // The children start as Linea, comment, p:Linea. Position 2 falls between the comment and
    // p:Linea, so the new element is the second item, index 1, although it was inserted at 2.
    EXPECT_EQ(lineas->Linea(1)->Valor(), QStringLiteral("nueva"));
}

TEST(XMLNodeCollection, UnElementoNuevoTomaElPrefijoDeLaDeclaracionOTraeLaSuya)
{
    CarpetaArchivosPrueba carpeta;
    // The namespace is declared here in capitals. The new item must still match it, take the
    // prefix "p" and add no second declaration.
    auto conPrefijo = Cargar(carpeta, "<p:R xmlns:p=\"URN:PRUEBA:LISTAS\"><p:Lineas/></p:R>");
    conPrefijo->Lineas()->Add();
    EXPECT_EQ(conPrefijo->XML(), QStringLiteral("<p:R xmlns:p=\"URN:PRUEBA:LISTAS\"><p:Lineas><p:Linea/></p:Lineas></p:R>"));
    // The new item must also be found again by the list's own lookup.
    EXPECT_EQ(conPrefijo->Lineas()->Count(), 1);

    // The nearest declaration of the namespace gives the prefix.
    auto sinDeclaracion = Cargar(carpeta,
        "<p:R xmlns:p=\"urn:prueba:listas\"><p:Lineas xmlns:p=\"urn:prueba:listas\"/></p:R>");
    sinDeclaracion->Lineas()->Add();
    // The tag closes right after the name, so this also shows that the item carries no declaration
    // of its own.
    EXPECT_TRUE(sinDeclaracion->XML().contains(QStringLiteral("<p:Linea/>"))) << qPrintable(sinDeclaracion->XML());

    auto nuevo = Nuevo();
    nuevo->Lineas()->Add();
    // When the namespace is the default one, the new item has neither prefix nor declaration.
    EXPECT_EQ(nuevo->XML(), QStringLiteral("<R xmlns=\"urn:prueba:listas\"><Lineas><Linea/></Lineas></R>"));
}

TEST(XMLNodeCollection, ListaDeTextosSimples)
{
    auto raiz = Nuevo();
    TXMLTextosPrueba *textos = raiz->Textos();
    textos->Add(QStringLiteral("uno"));
    // A null string still adds an item, with empty text. After the insertion at 0 it is the third,
    // which is what index 2 checks below.
    textos->Add(QString());
    textos->Insert(0, QStringLiteral("cero"));
    ASSERT_EQ(textos->Count(), 3);
    EXPECT_EQ(textos->Texto(0), QStringLiteral("cero"));
    EXPECT_EQ(textos->Texto(2), QString());
    EXPECT_EQ(MensajeDeError([&] { textos->Texto(3); }), QStringLiteral("List index out of bounds (3)"));
}

TEST(XMLNodeCollection, ListasHospedadasYTipadasCompartenElElementoDelNodo)
{
    auto raiz = Nuevo();
    TXMLFirmaPrueba *firma = raiz->Firma();
    firma->Referencias()->Add()->SetValor(QStringLiteral("r1"));
    // This read has a lasting effect: it adds an empty "Valor" after the first "Referencia", and
    // that element appears in the text expected at the end.
    EXPECT_EQ(firma->Valor(), QString());
    firma->Transformaciones()->Add(QStringLiteral("t1"));
    firma->Referencias()->Add()->SetValor(QStringLiteral("r2"));
    // Position 0 counts all the children of "Firma", not just this list's items, so "t0" goes
    // ahead of the first "Referencia" as well as ahead of "t1".
    firma->Transformaciones()->Insert(0, QStringLiteral("t0"));
    EXPECT_EQ(firma->Referencias()->Count(), 2);
    EXPECT_EQ(firma->Referencias()->Referencia(1)->Valor(), QStringLiteral("r2"));
    EXPECT_EQ(firma->Transformaciones()->Count(), 2);
    EXPECT_EQ(firma->Transformaciones()->Items(0), QStringLiteral("t0"));
    EXPECT_EQ(firma->Transformaciones()->Items(1), QStringLiteral("t1"));
    EXPECT_EQ(raiz->XML(), QStringLiteral("<R xmlns=\"urn:prueba:listas\"><Firma><Transformacion>t0</Transformacion>"
                                          "<Referencia><Valor>r1</Valor></Referencia><Valor></Valor>"
                                          "<Transformacion>t1</Transformacion><Referencia><Valor>r2</Valor></Referencia>"
                                          "</Firma></R>"));
}

TEST(XMLNodeCollection, UnaListaSinEtiquetaDeElementoNoCreaElementos)
{
    // The base class used directly has no item name. Counting is still allowed and gives 0.
    auto raiz = NewBoundDocument<TXMLNodeCollection, TXMLNodeCollection>(QStringLiteral("R"), kEspacio);
    EXPECT_EQ(raiz->Count(), 0);
    // The using line makes AddItem callable from the test, and no item name is ever set.
    struct TXMLSinEtiqueta : TXMLNodeCollection
    {
        using TXMLNodeCollection::AddItem;
    };
    auto sin = NewBoundDocument<TXMLSinEtiqueta, TXMLSinEtiqueta>(QStringLiteral("R"), kEspacio);
    // Without a name there is no element to create, so the addition fails with a message.
    EXPECT_EQ(MensajeDeError([&] { sin->AddItem(); }), QStringLiteral("ItemTag property is not initialized"));
}

} // namespace PruebaListas
