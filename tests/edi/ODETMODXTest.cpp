// The extension hooks of the EDI data module: the list check and the empty hooks.
#include "OdettePrueba.h"

namespace {

// Checks how the module finds out whether an extension hook is implemented, what the base hooks
// answer, and what state the module is in once created. The names are kept in one static text,
// MetodosImplementados, with a colon on both sides of each; cases set it and ask
// MetodoExtImplementado. This fixture and the hook case work on plain objects without a company,
// while the creation cases use the full ModuloOdette setup and its database.
class ListaHooks : public ::testing::Test
{
protected:
    // The list is static and outlives the fixture. Left filled, it would make hooks seem
    // implemented to later cases in the same process.
    void TearDown() override { TMDOdetteExt::MetodosImplementados.clear(); }
    TMDOdette modulo;
};

TEST_F(ListaHooks, ConLaListaVaciaNingunNombreEstaImplementado)
{
    // A precondition: if another case had left names behind, the answers below would mean nothing.
    ASSERT_EQ(TMDOdetteExt::MetodosImplementados, QString());
    for (const char *nombre : {"ImportarMensajeEDIFACT", "GenerarPedidosDeCliente", "GrabarLineaDELINS",
                               "GenerarFacturae", "AltaLineaRegistro", "", ":"})
        EXPECT_FALSE(modulo.MetodoExtImplementado(QString::fromLatin1(nombre))) << nombre;
}

TEST_F(ListaHooks, LosDosPuntosYLasMayusculasCuentan)
{
    TMDOdetteExt::MetodosImplementados = QStringLiteral(":ImportarMensajeEDIFACT:");
    EXPECT_TRUE(modulo.MetodoExtImplementado(QStringLiteral("ImportarMensajeEDIFACT")));
    // A name counts when it matches whole between its colons, case included. ImportarMensaje
    // begins the listed name and MensajeEDIFACT ends it, and a plain substring search would accept
    // both.
    EXPECT_FALSE(modulo.MetodoExtImplementado(QStringLiteral("ImportarMensaje")));
    EXPECT_FALSE(modulo.MetodoExtImplementado(QStringLiteral("importarmensajeedifact")));
    EXPECT_FALSE(modulo.MetodoExtImplementado(QStringLiteral("MensajeEDIFACT")));
    EXPECT_FALSE(modulo.MetodoExtImplementado(QString()));
    // Two entries side by side leave "::" in the text, which is just what an empty name wrapped in
    // colons looks like. The empty name must still be answered with false.
    TMDOdetteExt::MetodosImplementados = QStringLiteral(":ImportarMensajeXML::GenerarFacturaEDI:");
    EXPECT_TRUE(modulo.MetodoExtImplementado(QStringLiteral("GenerarFacturaEDI")));
    EXPECT_TRUE(modulo.MetodoExtImplementado(QStringLiteral("ImportarMensajeXML")));
    EXPECT_FALSE(modulo.MetodoExtImplementado(QString()));
}

TEST(HooksOdette, LosHooksVaciosNoRespondenNadaYNoTocanSusArgumentos)
{
    TMDOdetteExt ext;
    EXPECT_EQ(ext.ImportarMensajeEDIFACT(QStringLiteral("CFG"), QStringLiteral("m.edi"), QStringLiteral("12")), QString());
    EXPECT_EQ(ext.ImportarMensajeX12(QStringLiteral("CFG"), QStringLiteral("m.edi"), QStringLiteral("12")), QString());
    EXPECT_EQ(ext.GetCodigoClienteEDI(QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_EQ(ext.GenerarFacturae(1, QString(), QString(), QString(), QString(), true, false, false), QString());
    EXPECT_EQ(ext.GenerarRespuestaPedidoEDI(1, QString(), QString(), QString(), true), QString());
    // The last two arguments are null pointers: the empty hook answers without using them.
    EXPECT_EQ(ext.GenerarAlbaranEDI(1, QString(), QString(), QString(), QString(), QString(), QString(), true, true,
                                    nullptr, nullptr),
              QString());
    EXPECT_EQ(ext.GenerarFacturaEDI(1, QString(), QString(), QString(), false), QString());
    EXPECT_FALSE(ext.GenerarPedidosDeCliente(QStringLiteral("7")));
    QString numeros = QStringLiteral("1"), fechas = QStringLiteral("2"), formato = QStringLiteral("3"),
            suProveedor = QStringLiteral("4"), cliente = QStringLiteral("5"), nombre = QStringLiteral("6");
    ext.MostrarMensajeEDIFACT(QStringLiteral("CFG"), QStringLiteral("m"), numeros, fechas, formato, suProveedor,
                              cliente, nombre);
    // Each argument started with a different digit, so the joined text reveals a change in one of
    // them as well as two exchanged.
    EXPECT_EQ(numeros + fechas + formato + suProveedor + cliente + nombre, QStringLiteral("123456"));
    QString proveedor = QStringLiteral("P"), punto = QStringLiteral("D");
    ext.GetSuProveedorPuntoDescargaEDI(3, QStringLiteral("01"), proveedor, punto);
    EXPECT_EQ(proveedor + punto, QStringLiteral("PD"));
}

// The module's creation on an active company: components, parameters and extension module.
using CreacionOdette = ModuloOdette;

TEST_F(CreacionOdette, ComponentesParametrosYModuloDeExtension)
{
    ASSERT_NE(MDOdetteExt, nullptr);
    EXPECT_TRUE(MDOdette->Parametros->Active());
    // The order tables exist after creation but are closed, unlike the parameters' table, so code
    // using them has to open them first.
    EXPECT_FALSE(MDOdette->Pedido->Active());
    EXPECT_FALSE(MDOdette->LPedido->Active());
    QStringList nombres;
    for (QObject *c : MDOdette->children()) nombres << c->objectName();
    // QObject keeps children in the order they were added, so this fixes names, count and order of
    // creation together. The extension module is not among them, and the fixture deletes it
    // separately.
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("Parametros"), QStringLiteral("Pedido"), QStringLiteral("LPedido"),
                                    QStringLiteral("QueryAlbaranEDI"), QStringLiteral("QueryFacturaEDI"),
                                    QStringLiteral("QueryPedidoEDI")}));
}

TEST_F(CreacionOdette, LaClaveDeLaPlataformaSeGuardaCifradaYSeLeeEnClaro)
{
    TKRMTable *p = MDOdette->Parametros;
    p->Edit();
    p->FieldByName(QStringLiteral("ClaveAccesoTESKANET"))->SetAsString(QStringLiteral("cl@ve'1"));
    p->Post();
    // Read by SQL, which shows the stored form; ClaveAccesoTeskaNet below gives the clear one.
    const QString guardada = Filas(nucleo->Database, QStringLiteral("SELECT ClaveAccesoTESKANET FROM PARAODET")).value(0);
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("KRMSEC1:")));
    EXPECT_FALSE(guardada.contains(QStringLiteral("cl@ve")));
    EXPECT_EQ(MDOdette->ClaveAccesoTeskaNet(), QStringLiteral("cl@ve'1"));
    // An encrypted value posted again is not encrypted twice.
    p->Edit();
    // This edit touches another field, and the password goes back with the record already
    // encrypted. A second encryption would make the next reading return a KRMSEC1: text instead of
    // the clear value.
    p->FieldByName(QStringLiteral("UrlTESKANET"))->SetAsString(QStringLiteral("https://qbx.test"));
    p->Post();
    EXPECT_EQ(MDOdette->ClaveAccesoTeskaNet(), QStringLiteral("cl@ve'1"));
}

} // namespace
