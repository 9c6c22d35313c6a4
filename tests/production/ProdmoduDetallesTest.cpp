// The detail views of a manufacturing order and the calendar questions of a process.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genevdet.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Form.h"

namespace {

// Opens the detail views through MDProduccion and checks what they would have shown, without a
// user. SetUp puts a handler on the modal forms that copies the title, column captions and row
// count of the dialog into visto and then closes it with OK. A test calls the view and reads visto
// afterwards, so a second view overwrites the first. The calendar test opens no dialog and just
// compares answers with the rows it inserts.
class DetallesProduccion : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A skip or a fatal assertion inside the base SetUp returns from that function alone, so
        // it has to be tested here before the tables are created.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PROCESO"), QStringLiteral("CALENPRO"), QStringLiteral("CALENDAR"),
                            QStringLiteral("LPEDIDO"), QStringLiteral("CLIENTE")});
        TForm::AlMostrarModal() = [this](TForm &f) {
            auto &d = static_cast<TfGENEVDET &>(f);
            // Starts from an empty record because the captions are appended below; otherwise a
            // second view in the same test would add its columns to those of the first.
            visto = Visto();
            visto.mostrado = true;
            visto.titulo = d.windowTitle();
            for (int i = 0; i < d.DBGrid1->Columns().Count(); ++i) visto.columnas << d.DBGrid1->Columns()[i]->Title().Caption();
            visto.filas = d.QueryDetalle->RecordCount();
            f.SetModalResult(TModalResult::mrOk);
        };
    }
    void TearDown() override
    {
        // The handler captures this and sits outside the fixture, so it must go before the fixture
        // is destroyed.
        TForm::AlMostrarModal() = nullptr;
        OrdenFabricacion::TearDown();
    }

    struct Visto
    {
        // Still false when no dialog opened, which tells a view that was not shown from one with
        // no rows.
        bool mostrado = false;
        QString titulo;
        QStringList columnas;
        int filas = 0;
    } visto;

    static TDateTime Dia(int d) { return EncodeDate(2024, 3, d); }
};

TEST_F(DetallesProduccion, PartesDeTrabajoConSecuenciaSoloCuandoSonTodas)
{
    // Sequence 0 asks for all the operations of the order, and then the Sec column tells them
    // apart.
    MDProduccion->VerDetalledePartesdeTrabajo(kOrden, 0);
    EXPECT_EQ(visto.titulo, QStringLiteral("Detalle de Partes de Trabajo de la Orden: 55"));
    EXPECT_TRUE(visto.columnas.contains(QStringLiteral("Sec")));
    EXPECT_EQ(visto.columnas.size(), 11);
    const int todas = visto.filas;
    MDProduccion->VerDetalledePartesdeTrabajo(kOrden, 10);
    EXPECT_EQ(visto.titulo, QStringLiteral("Detalle de Partes de Trabajo de la Orden/Secuencia: 55/10"));
    EXPECT_FALSE(visto.columnas.contains(QStringLiteral("Sec")));
    EXPECT_EQ(visto.filas, 2);
    EXPECT_GT(todas, visto.filas);
}

TEST_F(DetallesProduccion, PedidosDeClientePorSusReferencias)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Muebles O''Neill')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoCliente, Cantidad) VALUES "
                            "(12, 1, 3, 2.5), (12, 2, 3, 4.5), (13, 1, 3, 1.5)"));
    // Without references nothing is shown.
    MDProduccion->VerDetalledePedidosdeClienteOrden(kOrden);
    EXPECT_FALSE(visto.mostrado);
    struct Caso
    {
        // References are order/line pairs separated by commas. A trailing comma changes nothing,
        // while in 12/1,,13/1 the entry after the empty one yields no row, so 1 is expected rather
        // than 2.
        const char *pedidos;
        int filas;
    } casos[] = {{"12/2", 1}, {"12/2,", 1}, {"12/1,13/1", 2}, {"12/1,,13/1", 1}};
    for (const Caso &c : casos) {
        // Without the reset, mostrado from the previous case would hide a view that did not open.
        visto = Visto();
        Ejecutar(QStringLiteral("UPDATE ORDEN SET NumeroPedido = %1 WHERE Numero = 55").arg(Literal(QString::fromUtf8(c.pedidos))));
        MDProduccion->VerDetalledePedidosdeClienteOrden(kOrden);
        EXPECT_TRUE(visto.mostrado) << c.pedidos;
        EXPECT_EQ(visto.filas, c.filas) << c.pedidos;
        EXPECT_EQ(visto.titulo, QStringLiteral("Detalle de Pedidos de Cliente de la Orden: 55"));
    }
}

TEST_F(DetallesProduccion, CalendariosDeProceso)
{
    Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, CodigoCalendario) VALUES ('T''1', 4)"));
    Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo) VALUES ('LIBRE')"));
    Ejecutar(QStringLiteral("INSERT INTO CALENDAR (Codigo, Fecha, NumeroHorario) VALUES (4, '2024-03-04', 2), (4, '2024-03-05', 3), "
                            "(6, '2024-03-04', 5)"));
    Ejecutar(QStringLiteral("INSERT INTO CALENPRO (CodigoProceso, CodigoCalendario, Fecha, NumeroHorario) VALUES "
                            "('T''1', 4, '2024-03-05', 7), ('T''1', 4, '2024-03-06', 8)"));
    Ejecutar(QStringLiteral("DELETE FROM PARAPROD"));
    Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, CodigoCalendarioPExternos) VALUES (1, 6)"));
    const QString t1 = QStringLiteral("T'1");
    // The calendar's day; the process's own day wins over it; a process day alone counts.
    EXPECT_EQ(MDProduccion->NumeroHorarioProceso(t1, Dia(4)), 2);
    // Calendar 4 gives schedule 3 on this day and the process's own row gives 7, so 7 shows the
    // precedence.
    EXPECT_EQ(MDProduccion->NumeroHorarioProceso(t1, Dia(5)), 7);
    EXPECT_EQ(MDProduccion->NumeroHorarioProceso(t1, Dia(6)), 8);
    EXPECT_EQ(MDProduccion->NumeroHorarioProceso(t1, Dia(7)), 0);
    EXPECT_TRUE(MDProduccion->HayCalendarioProceso(t1, Dia(4)));
    EXPECT_TRUE(MDProduccion->HayCalendarioProceso(t1, Dia(6)));
    EXPECT_FALSE(MDProduccion->HayCalendarioProceso(t1, Dia(7)));
    // Without a calendar, or unknown: schedule 0 and no day.
    for (const QString &p : {QStringLiteral("LIBRE"), QStringLiteral("NADA")}) {
        EXPECT_EQ(MDProduccion->NumeroHorarioProceso(p, Dia(4)), 0);
        EXPECT_FALSE(MDProduccion->HayCalendarioProceso(p, Dia(4)));
    }
    // External work follows its own calendar.
    EXPECT_EQ(MDProduccion->NumeroHorarioProceso(QStringLiteral("Exterior"), Dia(4)), 5);
    EXPECT_TRUE(MDProduccion->HayCalendarioProceso(QStringLiteral("Exterior"), Dia(4)));
    // Calendar 4 has a row for day 5 but calendar 6, set in PARAPROD, has none, so the answer must
    // be no.
    EXPECT_FALSE(MDProduccion->HayCalendarioProceso(QStringLiteral("Exterior"), Dia(5)));
}

} // namespace
