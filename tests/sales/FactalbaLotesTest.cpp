// The delivery-note entry form's lots chosen from the grid (one lot into the line, several
// splitting it into one line per lot), the deletion of a line by Ctrl+Del with the reason of a
// refusal, and the warnings of the customer's risk.
#include "FactalbaPrueba.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/rtl/Crlf.h"

namespace {

// Lots are chosen without a window: the list dialog is replaced by a function that notes what it
// is asked in parametros and datos and answers with elegidas, which a test fills before
// ElegirLotes.
class LotesAlbaran : public LineasAlbaran
{
protected:
    void SetUp() override
    {
        LineasAlbaran::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlNumeroLote = 'SI'"));
        // The parameters are read again because an UPDATE by SQL does not change what the dataset
        // has already loaded.
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
        anterior = DialogosNucleo().mantenimientoLista;
        // The function captures this, while the object it is stored in outlives the test, so the
        // previous one is kept in anterior for TearDown to put back.
        DialogosNucleo().mantenimientoLista = [this](TfGENEINIC &, const QString &p, const QString &d) {
            parametros = p;
            datos = d;
            return elegidas;
        };
    }
    void TearDown() override
    {
        DialogosNucleo().mantenimientoLista = anterior;
        LineasAlbaran::TearDown();
    }

    // A new line of article A for 7,5 units at 100,50, its lot column double-clicked.
    void ElegirLotes()
    {
        // The line must be in insert before its fields can be set, and the lot column selected
        // before the double click, since DBGrid1DblClick is given only the grid.
        forma->Table2->Append();
        Columna("NumeroLote");
        forma->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("A"));
        forma->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(7.5);
        forma->Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(100.50);
        forma->DBGrid1DblClick(forma->DBGrid1);
    }
    QString Lineas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, NumeroLote, Cantidad, CodigoArticulo FROM LALBARAN "
                                                      "WHERE NumeroAlbaran = 7 ORDER BY Linea"))
            .join(QStringLiteral("\r\n"));
    }

    decltype(DialogosNucleo().mantenimientoLista) anterior;
    QString parametros, datos, elegidas;
};

} // namespace

TEST_F(LotesAlbaran, UnLoteElegidoVaALaLinea)
{
    Abrir();
    // A row of the answer is lot, quantity and expiry date between bars, with a decimal comma and
    // a line end. The apostrophe must reach the line as it is.
    elegidas = QStringLiteral("L'1|2,5|01/01/2028") + kCRLF;
    ElegirLotes();
    EXPECT_EQ(parametros, QStringLiteral("Titulo=Selección de Numeros de Lote\r\nNumeroCampos=3\r\n"
                                         "DefinicionCampos=NumeroLote,ftString,20;Cantidad,ftFloat,0;FechaCaducidad,ftDateTime,0\r\n"
                                         "Modo=Consulta\r\n"));
    EXPECT_FALSE(datos.contains(u';')) << datos.toStdString();
    // A single lot only fills the pending line: the quantity drops from 7.5 to the lot's 2.5 and
    // nothing is posted, so Cancel is enough to drop it.
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("NumeroLote"))->AsString(), QStringLiteral("L'1"));
    EXPECT_DOUBLE_EQ(forma->Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 2.5);
    forma->Table2->Cancel();

    // Nothing chosen: the line stays as it was.
    elegidas.clear();
    ElegirLotes();
    EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("NumeroLote"))->AsString(), QString());
    EXPECT_DOUBLE_EQ(forma->Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 7.5);
    forma->Table2->Cancel();
}

TEST_F(LotesAlbaran, VariosLotesPartenLaLineaEnUnaPorLote)
{
    Abrir();
    // This line takes number 1, so the lines of the lots have to follow it with 2, 3 and 4.
    Agregar(1, QStringLiteral("B"), 1.5);
    // The lots add up to the 7.5 units of the line (2.5 + 3 + 2). L'2 has no expiry date: its last
    // field is empty but its bar stays.
    elegidas = QStringLiteral("L1|2,5|01/01/2028\r\nL'2|3|\r\nL3|2|01/01/2028\r\n");
    ElegirLotes();
    // Several lots are already saved on return, unlike the single one that waits in insert, and no
    // line of 7.5 units is left beside them.
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Lineas(), QStringLiteral("1||1,5|B\r\n2|L1|2,5|A\r\n3|L'2|3|A\r\n4|L3|2|A"));
    // Each line has its own movement for its lot.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(DISTINCT NumeroMovimiento) FROM LALBARAN WHERE NumeroAlbaran = 7 AND NumeroMovimiento > 0")), 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT M.NumeroLote FROM LALBARAN L JOIN MOVIMTO M ON M.Numero = L.NumeroMovimiento "
                                   "WHERE L.NumeroAlbaran = 7 AND L.Linea = 3")),
              QStringLiteral("L'2"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Lots whose lines cannot be kept (here the warehouse refuses their movements) are left out
// one after the other, each undone with its unit of work.
TEST_F(LotesAlbaran, UnLoteCuyaLineaNoSeGrabaSeSalta)
{
    // ElegirLotes names no warehouse in its line, and with this control on both movements are
    // refused.
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    Abrir();
    elegidas = QStringLiteral("L1|2,5|01/01/2028\r\nL2|3|\r\n");
    ElegirLotes();
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsBrowse);
    int rechazos = 0;
    // Only the start of the notice is compared, since the reason follows it. Two refusals show
    // that the second lot is still tried after the first one fails.
    for (const QString &d : dialogos)
        if (d.startsWith(QLatin1String("A|Error: Movimiento no registrado. Motivo: "))) ++rechazos;
    EXPECT_EQ(rechazos, 2) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), 0);
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(LotesAlbaran, CtrlSuprDiceElMotivoDeUnaLineaQueNoSeElimina)
{
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe, NumeroFactura, "
                            "NumeroFacturaProvisional, CodigoCliente) VALUES (7, 1, 'A', 2.5, 100.5, 251.25, 31, 0, 5), "
                            "(7, 2, 'B', 1.5, 12.5, 18.75, 0, 0, 5)"));
    Abrir();
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    respuestas = {QStringLiteral("SI")};
    // The handler takes the key by reference and sets it to 0 to mark it as dealt with, so a
    // variable is needed here.
    int tecla = Qt::Key_Delete;
    forma->DBGrid1KeyDown(forma->DBGrid1, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    ASSERT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos.at(0), QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?"));
    EXPECT_EQ(dialogos.at(1), QStringLiteral("A|No se puede eliminar la línea del albarán: 7/1 por estar asociada a una factura"));
    EXPECT_TRUE(dialogos.at(2).startsWith(QStringLiteral("A|¡No ha sido posible eliminar la línea! Motivo: "))) << dialogos.at(2).toStdString();
    EXPECT_GT(dialogos.at(2).size(), QStringLiteral("A|¡No ha sido posible eliminar la línea! Motivo: ").size());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 2);

    // "NO" keeps the line; "SI" deletes one that may go.
    dialogos.clear();
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(2)}));
    respuestas = {QStringLiteral("NO")};
    // The call before left tecla at 0, so it is set again within the argument; the assignment
    // yields the variable itself, which the handler can still write to. A NO uses up the key as
    // well.
    forma->DBGrid1KeyDown(forma->DBGrid1, tecla = Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 2);
    respuestas = {QStringLiteral("SI")};
    forma->DBGrid1KeyDown(forma->DBGrid1, tecla = Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 1);
}

// With risk control on, leaving the amount warns when the line takes the customer over the
// limit (the customer's own limit before the default) and of unpaid receivables.
TEST_F(LineasAlbaran, ElImporteAvisaDelRiesgoYDeLosImpagados)
{
    CrearTablas({QStringLiteral("COBRO")});
    // A limit of 0 counts as no limit of its own, so the default of 300.50 applies. The account is
    // what ties the customer to its receivables in COBRO.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CuentaContable = '43000005', LimiteRiesgo = 0 WHERE Codigo = 5"));
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET ControlRiesgosCliente = 'P1', LimiteRiesgoPorDefecto = 300.5"));
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    Abrir();
    const QString riesgo = QStringLiteral("A|¡El riesgo supera el límite establecido para el cliente!");
    // The warnings do not block: the check returns true with or without them, so the result to
    // look at is dialogos, emptied at the start of each call.
    const auto importe = [this](double valor) {
        dialogos.clear();
        Columna("Importe");
        forma->Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(21);
        forma->Table2->FieldByName(QStringLiteral("Importe"))->SetAsFloat(valor);
        return forma->ValidacionDatosOK(forma->DBGrid1);
    };
    forma->Table2->Append();
    Columna("Importe");
    forma->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("A"));
    forma->Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2.5);
    // 251,25 with 21 % VAT is 304,01: over 300,50; 240,50 is 291,01: within.
    EXPECT_TRUE(importe(251.25));
    EXPECT_EQ(dialogos, QStringList{riesgo});
    EXPECT_TRUE(importe(240.50));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Another column is left without the check.
    Columna("Descripcion");
    forma->Table2->FieldByName(QStringLiteral("Importe"))->SetAsFloat(251.25);
    dialogos.clear();
    EXPECT_TRUE(forma->ValidacionDatosOK(forma->DBGrid1));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The customer's own limit.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET LimiteRiesgo = 181.5 WHERE Codigo = 5"));
    // With VAT this is about 194.2, over the customer's 181.50 though under the default 300.50.
    // The form is not reopened, so the new limit is read during the check.
    EXPECT_TRUE(importe(160.50));
    EXPECT_EQ(dialogos, QStringList{riesgo});
    // 304.01 is over the default but under 500.50 and gives no warning: the customer's limit
    // replaces the default and is not added to it.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET LimiteRiesgo = 500.5 WHERE Codigo = 5"));
    EXPECT_TRUE(importe(251.25));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Unpaid receivables.
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, CodigoCuenta, Situacion, Importe) "
                            "VALUES (2026, 1, 1, '43000005', 'Impagado', 12.5)"));
    // The receivable has the customer's account and is marked Impagado, which is enough for the
    // notice. The risk stays within 500.50, so no other notice comes with it.
    EXPECT_TRUE(importe(251.25));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El cliente tiene efectos impagados!")});
    forma->Table2->Cancel();
}
