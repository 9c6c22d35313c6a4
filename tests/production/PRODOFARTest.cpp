// The operations in progress of an article: one block of rows per open order with its values
// per operation position, the rows that appear only when they have something to show, and the
// corrections of the in-process inventory and of the planned quantity.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/StatusBar.h"
#include "production/PRODOFAR.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class OperacionesEnCurso : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("ARTICULO"), QStringLiteral("PROCESO"), QStringLiteral("CLIENTE")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA', 'Mesa de roble'), ('PATA', 'Pata torneada'), "
                                "('CAJA', 'Caja')"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion) VALUES ('TORN', 'Torneado')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Muebles Oliva')"));
        Ejecutar(QStringLiteral("UPDATE OORDEN SET CodigoProceso = 'TORN' WHERE NumeroSecuencia = 10"));
        Ejecutar(QStringLiteral("UPDATE OORDEN SET Descripcion = 'Fresado' WHERE NumeroSecuencia = 20"));
        Ejecutar(QStringLiteral("UPDATE ORDEN SET Descripcion = 'Mesas', CodigoCliente = 3, NumeroPedido = '12/2' WHERE Numero = 55"));
        responder = [this](TfGENEMENS &) {
            const bool pregunta = MensajeTipo == QLatin1String("C") || MensajeTipo == QLatin1String("P");
            const QString r = !pregunta || respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = r;
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        consulta = new TfPRODOFAR(QCoreApplication::instance());
        dialogos.clear();
    }

    void TearDown() override
    {
        delete consulta;
        OrdenFabricacion::TearDown();
    }

    void Aplicar(const QString &articulo)
    {
        consulta->EditCodigoArticulo->setText(articulo);
        consulta->pbAplicarClick(nullptr);
    }

    // Each row as its key and its values at the first `posiciones` positions.
    QStringList Rejilla(int posiciones)
    {
        QStringList filas;
        TKRMTable *t = consulta->Temporal;
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList v{t->FieldByName(QStringLiteral("Clave"))->AsString()};
            for (int k = 1; k <= posiciones; ++k) v << t->FieldByName(QStringLiteral("Valor%1").arg(k))->AsString();
            filas << v.join(u'|');
        }
        return filas;
    }

    QString Titulo(int columna) const { return consulta->DBGrid1->Columns()[columna]->Title().Caption(); }

    // Puts the cursor on the row of the key and the cell of the position.
    void Situar(const QString &clave, int posicion)
    {
        ASSERT_TRUE(consulta->Temporal->Locate(QStringLiteral("Clave"), Variant(clave))) << clave.toStdString();
        // The key column is hidden: the caption is the first visible column.
        consulta->DBGrid1->SetSelectedIndex(posicion);
    }

    TfPRODOFAR *consulta = nullptr;
    QStringList respuestas;
};

TEST_F(OperacionesEnCurso, UnBloquePorOrdenConSusFilasDeValores)
{
    Aplicar(QStringLiteral("PATA"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(consulta->EditDescripcionArticulo->text(), QStringLiteral("Pata torneada"));
    EXPECT_EQ(consulta->NumOperacionesTotales, 2);
    // Only counted reports count; the inventory of 10 is what 20 has not yet taken (20,5 - 12,5).
    EXPECT_EQ(Rejilla(2), (QStringList{QStringLiteral("0000005500-|0|0"), QStringLiteral("0000005501-Descripcion|0|0"),
                                        QStringLiteral("0000005502-Cantidad Prevista|12,5|12,5"),
                                        QStringLiteral("0000005503-Cantidad Real|20,5|12,5"),
                                        QStringLiteral("0000005504-Defectuosas|1,5|0"),
                                        QStringLiteral("0000005505-Recuperables|0,25|0"),
                                        QStringLiteral("0000005506-Cantidad en Proveedor|0|0"),
                                        QStringLiteral("0000005507-Inventario|8|0")}));
    ASSERT_TRUE(consulta->Temporal->Locate(QStringLiteral("Clave"), Variant(QStringLiteral("0000005501-Descripcion"))));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString(),
              QStringLiteral("OF: 55 del 08/01/2024 - Mesas, Pedido N.: 12/2, Cliente: 3 - Muebles Oliva"));
    ASSERT_TRUE(consulta->Temporal->Locate(QStringLiteral("Clave"), Variant(QStringLiteral("0000005503-Cantidad Real"))));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("     03-Cantidad Real"));
    // The highest degree reported per operation: "3" (a report not counted) at 10, "1" at 20.
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("GradoAvance1"))->AsString(), QStringLiteral("3"));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("GradoAvance2"))->AsString(), QStringLiteral("1"));
    // The titles name each position's operation, the process's description standing in for an
    // empty one; the unused positions are titled " " and only value columns are shown.
    EXPECT_EQ(Titulo(1), QStringLiteral("Descripción"));
    EXPECT_EQ(Titulo(2), QStringLiteral("10 - Torneado"));
    EXPECT_EQ(Titulo(3), QStringLiteral("20 - Fresado"));
    EXPECT_EQ(Titulo(4), QStringLiteral(" "));
    EXPECT_FALSE(consulta->DBGrid1->Columns()[0]->Visible());
}

TEST_F(OperacionesEnCurso, UnMovimientoDelRatonRepintaLaRejillaTrasLaLineaDeOrden)
{
    Aplicar(QStringLiteral("PATA"));
    consulta->resize(900, 500);
    consulta->show();
    // Painting the order line asks for a repaint.
    consulta->DBGrid1->viewport()->grab();
    ASSERT_TRUE(consulta->HayQueRefrescar);
    const auto mover = [](QWidget *w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    // A move over the status bar or over the grid repaints the grid once and clears the flag.
    for (QWidget *sobre : {static_cast<QWidget *>(consulta->StatusBar1), consulta->DBGrid1->viewport()}) {
        SCOPED_TRACE(sobre->objectName().toStdString());
        consulta->HayQueRefrescar = true;
        mover(sobre);
        EXPECT_FALSE(consulta->HayQueRefrescar);
        // The repaint draws the order line again, which asks for the next one.
        QApplication::processEvents();
        consulta->DBGrid1->viewport()->grab();
        EXPECT_TRUE(consulta->HayQueRefrescar);
    }
    // Without an order line painted since, a move changes nothing.
    consulta->HayQueRefrescar = false;
    mover(consulta->DBGrid1->viewport());
    EXPECT_FALSE(consulta->HayQueRefrescar);
}

TEST_F(OperacionesEnCurso, FilasQueSoloAparecenConValorYTitulosDeLaUltimaOrden)
{
    // Order 57 of legs, without customer ("0"): one operation with nothing reported, so
    // neither a real quantity nor an inventory; its position 1 titles the column.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion, Fecha, Descripcion, CodigoCliente) "
                            "VALUES (57, 'PATA', 2.5, 'Abierta', '2024-02-01', 'Patas', 0)"));
    Operacion(57, 10, QStringLiteral("PATA"), 1);
    Ejecutar(QStringLiteral("UPDATE OORDEN SET Descripcion = 'Lijado', Cantidad = 0 WHERE NumeroOrden = 57"));
    // A closed operation is not in progress.
    Operacion(57, 20, QStringLiteral("CAJA"), 2);
    Ejecutar(QStringLiteral("UPDATE OORDEN SET SituacionOrden = 'Cerrada' WHERE NumeroOrden = 57 AND NumeroSecuencia = 20"));
    Aplicar(QStringLiteral("PATA"));
    QStringList filas57;
    for (const QString &f : Rejilla(2))
        if (f.startsWith(QLatin1String("00000057"))) filas57 << f;
    EXPECT_EQ(filas57, (QStringList{QStringLiteral("0000005700-|0|0"), QStringLiteral("0000005701-Descripcion|0|0"),
                                     QStringLiteral("0000005706-Cantidad en Proveedor|0|0")}));
    EXPECT_EQ(Titulo(2), QStringLiteral("10 - Lijado"));
    EXPECT_EQ(Titulo(3), QStringLiteral("20 - Fresado"));
    ASSERT_TRUE(consulta->Temporal->Locate(QStringLiteral("Clave"), Variant(QStringLiteral("0000005701-Descripcion"))));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("OF: 57 del 01/02/2024 - Patas"));

    // The inventory never goes below 0: the next operation has taken more than was finished.
    Informe mas;
    mas.parte = 9;
    mas.secuencia = 20;
    mas.operacion = 2;
    mas.terminada = 30.5;
    Parte(mas);
    Aplicar(QStringLiteral("PATA"));
    ASSERT_TRUE(consulta->Temporal->Locate(QStringLiteral("Clave"), Variant(QStringLiteral("0000005507-Inventario"))));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Valor1"))->AsFloat(), 0.0);
}

TEST_F(OperacionesEnCurso, SinOrdenesYConMasDeVeinticincoOperaciones)
{
    Aplicar(QStringLiteral("CAJA"));
    EXPECT_EQ(consulta->Temporal->RecordCount(), 0);
    for (int c = 2; c <= 26; ++c) EXPECT_EQ(Titulo(c), QStringLiteral(" ")) << c;

    for (int s = 1; s <= 27; ++s) Operacion(56, s * 10, QStringLiteral("CAJA"), s);
    Ejecutar(QStringLiteral("UPDATE OORDEN SET Descripcion = 'Op' WHERE NumeroOrden = 56"));
    Aplicar(QStringLiteral("CAJA"));
    EXPECT_EQ(consulta->NumOperacionesTotales, TfPRODOFAR::kMaxOperaciones);
    EXPECT_EQ(Titulo(26), QStringLiteral("250 - Op"));
    ASSERT_TRUE(consulta->Temporal->Locate(QStringLiteral("Clave"), Variant(QStringLiteral("0000005607-Inventario"))));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Valor25"))->AsString(), QStringLiteral("0"));
    ASSERT_TRUE(consulta->Temporal->Locate(QStringLiteral("Clave"), Variant(QStringLiteral("0000005602-Cantidad Prevista"))));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Valor25"))->AsFloat(), 12.5);
}

TEST_F(OperacionesEnCurso, ArticuloQueNoExiste)
{
    Aplicar(QStringLiteral("PATA"));
    const int filas = consulta->Temporal->RecordCount();
    dialogos.clear();
    Aplicar(QStringLiteral("PA'TA"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Artículo no existe!")});
    EXPECT_TRUE(consulta->EditDescripcionArticulo->text().isEmpty());
    EXPECT_TRUE(consulta->EditDisponible->text().isEmpty());
    EXPECT_EQ(consulta->Temporal->RecordCount(), filas);
}

TEST_F(OperacionesEnCurso, CorreccionDelInventarioConUnParte)
{
    Aplicar(QStringLiteral("PATA"));
    const auto partes = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, NumeroParte, NumeroOrden, NumeroSecuencia, "
                                                      "CantidadTerminada, GradoAvance, PiezasContables FROM PARTE "
                                                      "WHERE CodigoOperario = 9999"));
    };
    // The value unchanged, a text and an empty answer write nothing.
    for (const char *r : {"8", "ocho", ""}) {
        Situar(QStringLiteral("0000005507-Inventario"), 1);
        respuestas = {QString::fromLatin1(r)};
        consulta->DBGrid1DblClick(consulta->DBGrid1);
        EXPECT_TRUE(partes().isEmpty()) << r;
    }
    // The caption cell belongs to no operation.
    Situar(QStringLiteral("0000005507-Inventario"), 0);
    dialogos.clear();
    consulta->DBGrid1DblClick(consulta->DBGrid1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    Situar(QStringLiteral("0000005507-Inventario"), 1);
    respuestas = {QStringLiteral("13")};
    dialogos.clear();
    consulta->DBGrid1DblClick(consulta->DBGrid1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("P|Introduzca la Cantidad")});
    EXPECT_EQ(partes(), QStringList{QStringLiteral("9999|5|55|10|5|3|SI")});
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Clave"))->AsString(), QStringLiteral("0000005507-Inventario"));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Valor1"))->AsFloat(), 13.0);
    // A second correction in the same second takes its own number.
    Situar(QStringLiteral("0000005507-Inventario"), 1);
    respuestas = {QStringLiteral("12,5")};
    consulta->DBGrid1DblClick(consulta->DBGrid1);
    EXPECT_EQ(partes(), (QStringList{QStringLiteral("9999|5|55|10|5|3|SI"), QStringLiteral("9999|6|55|10|-0,5|3|SI")}));
}

TEST_F(OperacionesEnCurso, CantidadRealALaCantidadPrevista)
{
    // The order's own article: the launched quantity, every operation in proportion.
    Aplicar(QStringLiteral("MESA"));
    Situar(QStringLiteral("0000005503-Cantidad Real"), 2);
    respuestas = {QStringLiteral("NO")};
    consulta->DBGrid1DblClick(consulta->DBGrid1);
    const QString cantidades = QStringLiteral("SELECT NumeroSecuencia, Cantidad FROM OORDEN WHERE NumeroOrden = 55 ORDER BY NumeroSecuencia");
    EXPECT_EQ(Filas(nucleo->Database, cantidades),
              (QStringList{QStringLiteral("10|12,5"), QStringLiteral("20|12,5"), QStringLiteral("30|12,5"), QStringLiteral("40|12,5")}));
    Situar(QStringLiteral("0000005503-Cantidad Real"), 2);
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    consulta->DBGrid1DblClick(consulta->DBGrid1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|Desea actualizar la cantidad prevista de la orden con el dato: 6,25")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Cantidad FROM ORDEN WHERE Numero = 55")), QStringList{QStringLiteral("6,25")});
    EXPECT_EQ(Filas(nucleo->Database, cantidades), (QStringList{QStringLiteral("10|6,25"), QStringLiteral("20|6,25"),
                                                                QStringLiteral("30|6,25"), QStringLiteral("40|6,25")}));
    EXPECT_EQ(consulta->Temporal->FieldByName(QStringLiteral("Clave"))->AsString(), QStringLiteral("0000005503-Cantidad Real"));

    // A sub-assembly: only its own operations.
    Aplicar(QStringLiteral("PATA"));
    Situar(QStringLiteral("0000005503-Cantidad Real"), 2);
    respuestas = {QStringLiteral("SI")};
    consulta->DBGrid1DblClick(consulta->DBGrid1);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Cantidad FROM ORDEN WHERE Numero = 55")), QStringList{QStringLiteral("6,25")});
    EXPECT_EQ(Filas(nucleo->Database, cantidades), (QStringList{QStringLiteral("10|12,5"), QStringLiteral("20|12,5"),
                                                                QStringLiteral("30|6,25"), QStringLiteral("40|6,25")}));
}

} // namespace
