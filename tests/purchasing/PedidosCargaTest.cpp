// Eight workstations enter purchase orders at once with the order form, each the program's own
// start on the same data folder or PostgreSQL site (PuestosCargaPrueba.h): "&Agregar" numbers
// the header, "Conforme" posts it and the lines are typed one after another. Whatever order the
// workstations meet in, every order is stored once with its lines, numbers are unique and
// without gaps, amounts follow the lines, and the only message is the form's own question for
// a number another workstation took, answered "SI". No header post is refused as a deadlock.
#include "LineasPedidoPrueba.h"

#include "../genew/PuestosCargaPrueba.h"

#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The purchasing company with the modules an order line calls.
class ComprasCarga : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        delete MDProduccion;
        MDProduccion = new TMDProduccion(QCoreApplication::instance());
        MDProduccion->ModuloDatosCreate(MDProduccion);
        delete MDCalidad;
        MDCalidad = new TMDCalidad(QCoreApplication::instance());
        MDCalidad->ModuloDatosCreate(MDCalidad);
        delete MDOfProveedor;
        MDOfProveedor = new TMDOfProveedor(QCoreApplication::instance());
        MDOfProveedor->ModuloDatosCreate(MDOfProveedor);
        dialogos.clear();
    }
    void TearDown() override
    {
        delete MDOfProveedor;
        delete MDCalidad;
        delete MDProduccion;
        FormulariosCompras::TearDown();
    }
};

// The form's question for a number another workstation took.
bool PreguntaNumero(const QString &mensaje)
{
    return mensaje.startsWith(QStringLiteral("C|¡El pedido ")) && mensaje.endsWith(QStringLiteral(" ya existe!. ¿Desea que se reasigne uno nuevo?"));
}

class PuestoDePedidos : public PuestoCarga<ComprasCarga>
{
protected:
    // Enters one order of the workstation's supplier; the sum of its lines' amounts.
    double Pedido(TfCCOMPEDI &forma, std::mt19937 &azar)
    {
        forma.AgregarClick(forma.pbAgregar);
        forma.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(Puesto());
        forma.EditCodigoProveedorExit(forma.EditCodigoProveedor);
        forma.pbConformeClick(forma.pbConforme);
        double suma = 0;
        for (int l = 1; l <= carga::kLineas; ++l) {
            const carga::LineaCarga datos = carga::Siguiente(azar, l);
            forma.Table2->Append();
            for (const auto &[campo, valor] : {std::pair{"CodigoArticulo", Variant(datos.articulo)},
                                               std::pair{"Cantidad", Variant(datos.cantidad)},
                                               std::pair{"Precio", Variant(datos.precio)}}) {
                forma.Table2->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
                forma.RecalcularLinea(QString::fromLatin1(campo));
            }
            forma.GrabarDatos(forma.Table2);
            suma += datos.importe;
        }
        if (EnEdicion(forma.Table2)) forma.Table2->Cancel();
        return suma;
    }
};

class PedidosCarga : public CargaPuestos<ComprasCarga>
{
protected:
    QString FixturaPuesto() const override { return QStringLiteral("PuestoDePedidos"); }
    bool Propio(const QString &mensaje) const override { return PreguntaNumero(mensaje); }

    void SetUp() override
    {
        CargaPuestos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("PROVARTI"), QStringLiteral("PROVARTR"), QStringLiteral("ORDEN"),
                     QStringLiteral("OORDEN"), QStringLiteral("ORDENF"), QStringLiteral("UDADCOM"), QStringLiteral("UDADEXT"),
                     QStringLiteral("PARTE"), QStringLiteral("LPEDIDO"), QStringLiteral("LOFERTA"), QStringLiteral("SOLIMAT"),
                     QStringLiteral("LSOLIMAT"), QStringLiteral("OFERTAP"), QStringLiteral("LOFERTAP"), QStringLiteral("ENTRADA"),
                     QStringLiteral("LENTRADA"), QStringLiteral("INSPECC"), QStringLiteral("LINSPECC"), QStringLiteral("PARACALI")});
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET TipoPortes = 'Pagados', SituacionPedido = 'Pendiente', TipoPedido = 'Normal'"));
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES (1, 'Euro', 'EUR', 2, 1)"));
        for (int p = 1; p <= carga::kPuestos; ++p)
            Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda) VALUES (%1, 'Proveedor %1', 1)").arg(p));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('A', 'Tornillo', 'UD'), "
                                "('B', 'Tuerca', 'UD'), ('C', 'Arandela', 'UD')"));
        dialogos.clear();
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, PedidosCarga, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace

// Enters its orders; the question for a number another workstation took is answered "SI".
TEST_F(PuestoDePedidos, GrabaSusPedidos)
{
    if (childRole() != "pedidos") GTEST_SKIP();
    respuestas = QStringList(100, QStringLiteral("SI"));
    std::mt19937 azar(carga::kSemilla + unsigned(Puesto()));
    QPointer<TfCCOMPEDI> forma = new TfCCOMPEDI(QCoreApplication::instance());
    dialogos.clear();
    Listo();
    double suma = 0;
    for (int d = 0; d < carga::kDocumentos; ++d) suma += Pedido(*forma, azar);
    delete forma.data();
    Terminar(QByteArray::number(suma, 'f', 2));
}

TEST_P(PedidosCarga, OchoPuestosGrabanSusPedidos)
{
    const QList<QByteArray> sumas = Carga("GrabaSusPedidos", "pedidos");
    const int total = carga::kPuestos * carga::kDocumentos;
    EXPECT_EQ(Numeracion(QStringLiteral("NumeroPedido"), QStringLiteral("PEDIDOC")), SinHuecos(total));
    EXPECT_EQ(Valor(QStringLiteral("SELECT MIN(NumeroPedido) FROM PEDIDOC")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC P WHERE (SELECT COUNT(*) FROM LPEDIDOC L "
                                   "WHERE L.NumeroPedido = P.NumeroPedido) <> %1")
                        .arg(carga::kLineas)),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QString::number(total * carga::kLineas));
    for (int p = 1; p <= carga::kPuestos; ++p)
        EXPECT_NEAR(Numero(QStringLiteral("SELECT SUM(L.Importe) FROM LPEDIDOC L JOIN PEDIDOC P ON P.NumeroPedido = L.NumeroPedido "
                                          "WHERE P.CodigoProveedor = %1")
                               .arg(p)),
                    sumas.value(p - 1).toDouble(), 0.001)
            << p;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
