// A delivery note's packing list belongs to it alone: deleting the note from its form, by the
// delete command or by the multiple deletion, deletes its packing rows in the same unit of work
// (a refused statement keeps the note whole), and a new note starts without the rows a deleted
// note of its number left behind. On the embedded engine and on a PostgreSQL site (under
// scripts/pg_cluster; without a cluster those runs skip themselves).
#include "FactalbaPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "platform/ui/MenuItem.h"

namespace {

class ListaEmpaqueAlbaran : public LineasAlbaranMotores
{
protected:
    QStringList TablasMas() const override { return {QStringLiteral("LPACKING"), QStringLiteral("ENVASE")}; }
    void SetUp() override
    {
        LineasAlbaranMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 0.25, CantidadPorEnvase = 10 WHERE Codigo IN ('A', 'B')"));
        // Note 6 before it, with a packing list of its own.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio) VALUES (6, '2026-11-01', 5, 1, 1)"));
        Empaque(6, 1, 12.5);
        Abrir();
        Agregar(1, QStringLiteral("A"), 25);
        if (EnEdicion(forma->Table2)) forma->Table2->Cancel();
        // Note 7's packing list: 25 units in packages of 10, 10 and 5.
        Empaque(7, 1, 10);
        Empaque(7, 2, 10);
        Empaque(7, 3, 5);
        dialogos.clear();
    }
    void Empaque(int nota, int linea, double cantidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvase, NumeroEnvaseContenedor, Cantidad, "
                                "PesoNeto) VALUES (%1, %2, 1, %2, 0, %3, %4)")
                     .arg(nota)
                     .arg(linea)
                     .arg(cantidad)
                     .arg(cantidad * 0.25));
    }
    QStringList Empaques(int nota)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT Linea, NumeroEnvase, Cantidad, PesoNeto FROM LPACKING WHERE NumeroAlbaran = %1 ORDER BY Linea").arg(nota));
    }
    // A new note from the form: its header posted, then a line of 3 units of B.
    void AlbaranNuevo(int esperado)
    {
        forma->AgregarClick(nullptr);
        ASSERT_EQ(forma->Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), esperado);
        forma->Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(6);
        forma->pbConformeClick(nullptr);
        ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = %1").arg(esperado)), 1)
            << dialogos.join(u'\n').toStdString();
        Agregar(1, QStringLiteral("B"), 3);
        if (EnEdicion(forma->Table2)) forma->Table2->Cancel();
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, ListaEmpaqueAlbaran, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace

// Deleted with the delete command, note 7 takes its packing list along and note 6's stays; the
// counter gives 7 again, and the new note 7 generates a packing list of its own.
TEST_P(ListaEmpaqueAlbaran, EliminarElAlbaranEliminaSuListaDeEmpaque)
{
    respuestas = {QStringLiteral("SI")};
    forma->Eliminar1Click(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7")), 0);
    EXPECT_TRUE(Empaques(7).isEmpty());
    EXPECT_EQ(Empaques(6), QStringList{QStringLiteral("1|1|12,5|3,125")});
    EXPECT_FALSE(TransaccionEnCurso);

    AlbaranNuevo(7);
    EXPECT_TRUE(Empaques(7).isEmpty());
    respuestas = {QStringLiteral("NO")};
    MDFacturacion->GenerarPackingList(7);
    EXPECT_EQ(Empaques(7), QStringList{QStringLiteral("1|1|3|0,75")});
}

// "Eliminación Múltiple..." goes through the same deletion: every note and its packing list go.
TEST_P(ListaEmpaqueAlbaran, LaEliminacionMultipleEliminaLasListasDeEmpaque)
{
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    forma->EliminacionMultiple1->Click();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 0) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LPACKING")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 0);
    EXPECT_FALSE(TransaccionEnCurso);
}

// The packing list cannot be deleted (a view that takes no deletes stands for its table): the
// deletion is not completed and note 7 stays with its line and its movement.
TEST_P(ListaEmpaqueAlbaran, UnaListaDeEmpaqueQueNoSeEliminaDejaElAlbaranEntero)
{
    Ejecutar(QStringLiteral("DROP TABLE LPACKING"));
    Ejecutar(QStringLiteral("CREATE VIEW LPACKING AS SELECT DISTINCT NumeroAlbaran FROM ALBARAN"));
    respuestas = {QStringLiteral("SI")};
    forma->Eliminar1Click(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 1);
    EXPECT_EQ(Movimientos(1), QStringLiteral("SV|25"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// Rows a note 8 deleted before left behind: the new note 8 starts without them.
TEST_P(ListaEmpaqueAlbaran, UnAlbaranNuevoEmpiezaSinLaListaDeOtroAnterior)
{
    Empaque(8, 1, 10);
    Empaque(8, 2, 7.5);
    AlbaranNuevo(8);
    EXPECT_TRUE(Empaques(8).isEmpty());
    EXPECT_EQ(Empaques(7).size(), 3);
    EXPECT_FALSE(TransaccionEnCurso);
}
