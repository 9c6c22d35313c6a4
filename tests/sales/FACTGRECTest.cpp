// Delivery notes from periodic receipts: the periodicity filter, the grouping, a returned
// receipt's entry movement, a colliding number renumbered or the customer skipped, a refused
// movement leaving its line out, and the checks that keep the dialog open.
#include "FactalbaPrueba.h"

#include "sales/FACTGREC.h"

#include "genew/datos/KRMTable.h"
#include "platform/ui/Edit.h"

#include <QCheckBox>
#include <QPointer>

namespace {

class RecibosPeriodicos : public LineasAlbaran
{
protected:
    QStringList TablasMas() const override
    {
        return LineasAlbaran::TablasMas() + QStringList{QStringLiteral("RECIBO")};
    }
    void SetUp() override
    {
        LineasAlbaran::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO AGRPCION (Codigo, Descripcion) VALUES ('01', 'Normal'), ('02', 'Otra')"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoAgrupacion = '01', Nombre = 'O''Brien' WHERE Codigo = 5"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoAgrupacion = '02' WHERE Codigo = 6"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda, CodigoAgrupacion) VALUES (8, 'Pérez', 1, '01')"));
        Ejecutar(QStringLiteral("INSERT INTO RECIBO (CodigoCliente, Linea, Periodicidad, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "PorcentajeIVA) VALUES "
                                "(5, 1, 'Mensual', 'A', 'Cuota', 2.5, 12.5, 31.25, 21), "
                                "(5, 2, 'Trimestral', 'B', 'Revisión', 1, 181.5, 181.5, 21), "
                                "(5, 3, '', 'B', 'Sin periodo', 1, 10.5, 10.5, 21), "
                                "(6, 1, 'Mensual', 'A', 'Cuota', 1, 12.5, 12.5, 21), "
                                "(8, 1, 'Mensual', 'B', 'Devolución', -2, 12.5, -25, 21)"));
        dialogos.clear();
    }
    void TearDown() override
    {
        delete dialogo.data();
        LineasAlbaran::TearDown();
    }
    TfFACTGREC &Dialogo()
    {
        dialogo = new TfFACTGREC();
        dialogo->FechaAlbaran->SetText(QStringLiteral("15/03/2026"));
        dialogos.clear();
        return *dialogo;
    }
    QStringList Notas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, CodigoCliente, Nombre FROM ALBARAN WHERE NumeroAlbaran > 7 "
                                                      "ORDER BY NumeroAlbaran"));
    }
    QStringList Lineas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT L.NumeroAlbaran, L.Linea, L.CodigoArticulo, L.Cantidad, L.Importe, M.TipoMovimiento, "
                                                      "M.Cantidad FROM LALBARAN L LEFT JOIN MOVIMTO M ON M.Numero = L.NumeroMovimiento "
                                                      "WHERE L.NumeroAlbaran > 7 ORDER BY L.NumeroAlbaran, L.Linea"));
    }

    QPointer<TfFACTGREC> dialogo;
};

} // namespace

TEST_F(RecibosPeriodicos, SoloLosPeriodosMarcadosYLaAgrupacionElegida)
{
    TfFACTGREC &d = Dialogo();
    EXPECT_TRUE(d.GenerarMensual->isChecked());
    EXPECT_FALSE(d.GenerarTrimestral->isChecked());
    EXPECT_FALSE(d.ReciboPasaFiltro(QString()));
    EXPECT_TRUE(d.ReciboPasaFiltro(QStringLiteral("Quincenal")));
    d.pbConformeClick(nullptr);
    EXPECT_EQ(d.ModalResult(), TModalResult::mrOk);
    // Customer 6 is of another grouping; customer 5's quarterly and unperiodic receipts wait.
    EXPECT_EQ(Notas(), (QStringList{QStringLiteral("8|5|O'Brien"), QStringLiteral("9|8|Pérez")}));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("8|1|A|2,5|31,25|SV|2,5"), QStringLiteral("9|1|B|-2|-25|EDV|2")}));
    EXPECT_EQ(d.UltimoNumeroAlbaran, 9);
    EXPECT_FALSE(d.UltimoAlbaranGenerado.isEmpty());
    EXPECT_TRUE(Valor(QStringLiteral("SELECT Fecha FROM ALBARAN WHERE NumeroAlbaran = 8")).startsWith(QStringLiteral("15/03/2026")));
    EXPECT_FALSE(d.Procesando);
}

TEST_F(RecibosPeriodicos, ComprobacionesDejanElDialogoAbierto)
{
    TfFACTGREC &d = Dialogo();
    for (const auto &[desde, hasta, fecha] : {std::tuple{"abc", "9", "15/03/2026"}, std::tuple{"0", "9x", "15/03/2026"},
                                             std::tuple{"0", "9", "31/02/2026"}, std::tuple{"0'; DROP TABLE ALBARAN; --", "9", "15/03/2026"}}) {
        d.DesdeCliente->SetText(QString::fromUtf8(desde));
        d.HastaCliente->SetText(QString::fromUtf8(hasta));
        d.FechaAlbaran->SetText(QString::fromUtf8(fecha));
        dialogos.clear();
        d.pbConformeClick(nullptr);
        EXPECT_EQ(dialogos.size(), 1) << desde << hasta << fecha;
        EXPECT_NE(d.ModalResult(), TModalResult::mrOk);
    }
    EXPECT_TRUE(Notas().isEmpty());
}

TEST_F(RecibosPeriodicos, NumeroRepetidoSeReasignaOSeSaltaElCliente)
{
    TfFACTGREC &d = Dialogo();
    d.HastaCliente->SetText(QStringLiteral("5"));
    // Another workstation takes number 8 just before the header is posted.
    bool tomado = false;
    d.Albaran->BeforePost = [&](TDataSet *) {
        if (tomado) return;
        tomado = true;
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre) VALUES (8, '2026-03-15', 6, 'Otro')"));
    };
    respuestas = {QStringLiteral("SI")};
    d.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.value(0).contains(QStringLiteral("¡El albarán 8 ya existe!. ¿Desea que se reasigne uno nuevo?")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Notas(), (QStringList{QStringLiteral("8|6|Otro"), QStringLiteral("9|5|O'Brien")}));
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("9|1|A|2,5|31,25|SV|2,5")}));

    // Declined: the customer is skipped, its receipts become no other note's lines.
    delete dialogo.data();
    TfFACTGREC &otro = Dialogo();
    otro.HastaCliente->SetText(QStringLiteral("5"));
    otro.Albaran->BeforePost = [&](TDataSet *) {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre) VALUES (10, '2026-03-15', 6, 'Otro')"));
        otro.Albaran->BeforePost = nullptr;
    };
    respuestas = {QStringLiteral("NO")};
    otro.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE CodigoCliente = 5 AND NumeroAlbaran > 7")), QStringLiteral("1"));
    EXPECT_EQ(Lineas().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE NumeroDocumento = 10")), QStringLiteral("0"));
}

TEST_F(RecibosPeriodicos, MovimientoRechazadoDejaFueraLaLinea)
{
    // Warehouse control without a warehouse: the stock ledger refuses the movements.
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    TfFACTGREC &d = Dialogo();
    d.HastaCliente->SetText(QStringLiteral("5"));
    d.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ Movimiento no registrado !"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Notas(), QStringList{QStringLiteral("8|5|O'Brien")});
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
}
