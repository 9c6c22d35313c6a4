// The goods-receipt header: the supplier's defaults and warning, the currency's rate, the
// immediate post of discounts, the totals, the guards on invoiced receipts, the revaluation of
// the movements after a change of rate, the lines re-posted after a change of date, and the
// deletion of a receipt with its lines in one unit of work.
#include "RecepcionesPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Fixture for the header tests. The helpers work on an open form through its own table and event
// handlers. The tests then compare the dialog texts (dialogos, Textos()) with rows read straight
// from the database, so a value that is shown but not stored is caught. Tests that expect silence
// check that dialogos is empty.
class CabeceraRecepciones : public Recepciones
{
protected:
    static QString Campo(TfCCOMRECE &f, const char *campo) { return f.Table1->FieldByName(QLatin1String(campo))->AsString(); }
    // Writing the field from code does not leave the edit box, so the exit handler is called by
    // hand. The calls in these tests come after AgregarClick, so the code goes into a receipt that
    // is being inserted.
    static void Proveedor(TfCCOMRECE &f, int codigo)
    {
        f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(codigo);
        f.EditCodigoProveedorExit(f.EditCodigoProveedor);
    }
    // Finds the column by its field and not by its position, so reordering the grid does not
    // matter. It gives nullptr when no column shows the field. The callers use the result at once,
    // so the fields they ask for must have a column.
    static TColumn *Columna(TfCCOMRECE &f, const char *campo)
    {
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
            if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return f.DBGrid1->Columns()[i];
        return nullptr;
    }
    // Receipt 3 of 10/03/2026 with two lines and their entry movements: 10 TORNILLO at 4.50
    // and 4 TUERCA whose movement carries no price or amount.
    void RegistroConMovimientos(double cambio = 1)
    {
        Registro(3, 7, "2026-03-10", cambio);
        // The movements are stored before the lines because a line carries the number of its
        // movement. The amount matches the price: 10 × 4.50 = 45.
        m1 = Movimiento(QStringLiteral("TORNILLO"), Dia(10), Hora(10), QStringLiteral("EC"), 10, 4.5, 45, QStringLiteral("A1"));
        m2 = Movimiento(QStringLiteral("TUERCA"), Dia(10), Hora(10), QStringLiteral("EC"), 4, 0, 0, QStringLiteral("A1"));
        // ASSERT_GT returns from the function it stands in, which is why this helper returns void.
        // A movement number of 0 or less means the insert failed, and error holds the reason.
        ASSERT_GT(m1, 0) << error.toStdString();
        ASSERT_GT(m2, 0) << error.toStdString();
        LineaRegistro(3, 1, "TORNILLO", 10, 4.5, m1);
        LineaRegistro(3, 2, "TUERCA", 4, 2.5, m2);
    }
    // Both stay 0 until RegistroConMovimientos runs. GoogleTest builds a new fixture object for
    // each test, so the numbers do not pass from one test to the next.
    int m1 = 0, m2 = 0;
};

TEST_F(CabeceraRecepciones, ElProveedorDaSusDatosYSuAviso)
{
    // The text holds two sections, each with a title line and its body, separated by CR LF. Only
    // the reception section may be shown, so the "no" under the order title must not appear in the
    // warning.
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET TextoAviso = 'Aviso de Pedido:\r\nno\r\nAviso de Recepción:\r\nDescargar por el muelle 2' "
                            "WHERE Codigo = 7"));
    TfCCOMRECE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    Proveedor(f, 7);
    // A warning is recorded as title and text joined by a bar. Comparing the whole list also
    // proves that exactly one was shown.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Aviso de Recepción|Descargar por el muelle 2")});
    EXPECT_EQ(Campo(f, "DtoComercial"), QStringLiteral("3"));
    EXPECT_EQ(Campo(f, "TipoPortes"), QStringLiteral("Debidos"));
    EXPECT_EQ(Campo(f, "CodigoDireccionRecepcion"), QStringLiteral("M1"));
    EXPECT_EQ(Campo(f, "CodigoMoneda"), QStringLiteral("1"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1);
    // Without carriage type the parameters' one; a missing currency gives the rate 1; an empty
    // reception address leaves the header's as it was.
    f.Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(3);
    // The rate was just set to 3 so that the 1 expected below must have been written by the
    // handler. Without that step the 1 left by supplier 7 would satisfy the check.
    Proveedor(f, 8);
    EXPECT_EQ(Campo(f, "TipoPortes"), QStringLiteral("Pagados"));
    EXPECT_EQ(Campo(f, "CodigoMoneda"), QStringLiteral("9"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1);
    // M1 came from supplier 7 in the same unsaved receipt, so it shows that supplier 8 did not
    // blank the address.
    EXPECT_EQ(Campo(f, "CodigoDireccionRecepcion"), QStringLiteral("M1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // A supplier that does not exist changes nothing.
    Proveedor(f, 99);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ No existe el Proveedor !")});
    // Still the value that supplier 8 gave, so the failed lookup left the header as it was.
    EXPECT_EQ(Campo(f, "TipoPortes"), QStringLiteral("Pagados"));
    dialogos.clear();
    // An empty code is told apart from an unknown one: it has its own message, and the supplier
    // lookup message must not be added to it.
    f.EditCodigoProveedor->setText(QString());
    f.EditCodigoProveedorExit(f.EditCodigoProveedor);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe asignar el Código del Proveedor!")});
}

TEST_F(CabeceraRecepciones, ProveedorNoHomologadoAvisa)
{
    Ejecutar(QStringLiteral("UPDATE PARACCOM SET AlertaAvisosHomologacion = 'SI'"));
    // The parameter was changed by SQL behind the table that is already open, so the table is read
    // again before the form uses it.
    TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    TfCCOMRECE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    Proveedor(f, 7);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Proveedor No Homologado!")});
    dialogos.clear();
    // Nothing is refreshed after this update. The second exit must therefore read the supplier's
    // row anew for the alert to stop.
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET Homologado = 'SI' WHERE Codigo = 7"));
    Proveedor(f, 7);
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(CabeceraRecepciones, LaMonedaElegidaDaSuCambioYSeGrabaAlMomento)
{
    Registro(3);
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("CodigoMoneda"))->SetAsInteger(2);
    f.EditCodigoMonedaClick(f.EditCodigoMoneda);
    // The click has already posted the record: the test never presses pbConforme, yet the table is
    // back in browse state and the new rate can be read from the database.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    // A rate of 1.2 is read as 1.2 × 10 = 12. The integer text does not depend on how decimals are
    // written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(Cambio * 10 AS INT) FROM ENTRADA WHERE NumeroRegistro = 3")), QStringLiteral("12"));
    EXPECT_FALSE(TransaccionEnCurso);
    // The grid's price and amount name the currency shown in the list.
    f.Moneda->Last();
    // Moving the currency table is enough to change the titles; the receipt itself is not touched
    // in between.
    EXPECT_EQ(Columna(f, "Precio")->Title().Caption(), QStringLiteral("Precio (USD)"));
    EXPECT_EQ(Columna(f, "Importe")->Title().Caption(), QStringLiteral("Importe (USD)"));
}

TEST_F(CabeceraRecepciones, UnDescuentoSeGrabaAlSalirSoloEnEdicion)
{
    Registro(3);
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("DtoComercial"))->SetAsFloat(5);
    f.EditDtoComercialExit(f.EditDtoComercial);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DtoComercial FROM ENTRADA WHERE NumeroRegistro = 3")), QStringLiteral("5"));
    // The second half repeats the exits on a receipt that is still being inserted. Posting there
    // would store a half-typed header.
    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    // The three handlers are called through member pointers with a null sender, so they must not
    // rely on the control that raised the event.
    for (auto salir : {&TfCCOMRECE::EditDtoComercialExit, &TfCCOMRECE::EditImportePortesExit, &TfCCOMRECE::EditPorcentajeRECPortesExit})
        (f.*salir)(nullptr);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    // Only receipt 3 is stored, so none of the three exits posted the new one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
}

TEST_F(CabeceraRecepciones, LosTotalesSiguenAlRegistroSalvoConZoom)
{
    Registro(3);
    LineaRegistro(3, 1, "TORNILLO", 10, 4.5);
    LineaRegistro(3, 2, "TUERCA", 4, 2.5);
    Registro(4);
    TfCCOMRECE &f = Abrir();
    f.Table1->First();
    // 10 × 4.50 + 4 × 2.50 = 45 + 10 = 55.
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Subtotal"))->AsFloat(), 55);
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("TotalRegistro"))->AsFloat(), 55);
    f.Table1->Next();
    // Receipt 4 has no lines, so moving to it must bring the subtotal to 0 and not leave the 55 of
    // receipt 3.
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Subtotal"))->AsFloat(), 0);
    // With the zoom on, going back to receipt 3 keeps the 0 of receipt 4. If the totals were still
    // worked out, the check below would find 55 again.
    f.pbGrid_Zoom->setChecked(true);
    f.Table1->First();
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Subtotal"))->AsFloat(), 0);
}

TEST_F(CabeceraRecepciones, UnRegistroFacturadoEnParteNoSeEditaNiSeElimina)
{
    Registro(3);
    LineaRegistro(3, 1, "TORNILLO", 10, 4.5, 0, "F-1");
    LineaRegistro(3, 2, "TUERCA", 4, 2.5);
    TfCCOMRECE &f = Abrir();
    // The refusal may leave Edit as an EAbort, which is the silent exception. The test accepts it
    // and judges by the state and the message instead.
    try {
        f.Table1->Edit();
    } catch (const EAbort &) {
    }
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡El registro ya ha sido facturado!")});
    dialogos.clear();
    // The user confirms first and the refusal comes afterwards, so both texts are expected in this
    // order.
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Textos(), QStringList({QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                                     QStringLiteral("No se puede eliminar el registro: 3 por estar ya facturado.")}));
    // The line that was not invoiced is still there too: the check on invoices comes before any
    // line is deleted.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(CabeceraRecepciones, CambiarSoloElCambioRevaloraLosMovimientos)
{
    RegistroConMovimientos();
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(1.2);
    f.pbConformeClick(f.pbConforme);
    // A change of rate alone asks nothing, unlike a change of date, which asks before the lines
    // are posted again.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(Cambio * 10 AS INT) FROM ENTRADA")), QStringLiteral("12"));
    // Each movement × 1.2: its own price and amount, or the line's when it had none.
    EXPECT_DOUBLE_EQ(Cifra(m1, QStringLiteral("Precio")), 5.4);
    // From rate 1 to 1.2 the price goes from 4.50 to 5.40 and the amount from 45 to 54. The
    // quantity is not money and stays at 10.
    EXPECT_DOUBLE_EQ(Cifra(m1, QStringLiteral("Importe")), 54);
    EXPECT_DOUBLE_EQ(Cifra(m1, QStringLiteral("Cantidad")), 10);
    // This movement held 0, so the line's price is taken: 2.50 × 1.2 = 3, and 4 × 3 = 12 for the
    // amount.
    EXPECT_DOUBLE_EQ(Cifra(m2, QStringLiteral("Precio")), 3);
    EXPECT_DOUBLE_EQ(Cifra(m2, QStringLiteral("Importe")), 12);
    EXPECT_DOUBLE_EQ(Cifra(m2, QStringLiteral("Cantidad")), 4);
    // The lines were not posted again.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(Precio * 10 AS INT) FROM LENTRADA WHERE Linea = 1")), QStringLiteral("45"));
}

TEST_F(CabeceraRecepciones, ElCambioDesdeOtroCambioDivideElAnterior)
{
    RegistroConMovimientos(2);
    // The receipt is at rate 2, so the movement is set to twice the line's values, 9 and 90. Going
    // to rate 3 must first undo the 2: 9 / 2 × 3 = 13.5 and 90 / 2 × 3 = 135. Multiplying by 3
    // alone would give 27.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET Precio = 9, Importe = 90 WHERE Numero = %1").arg(m1));
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(3);
    f.pbConformeClick(f.pbConforme);
    EXPECT_DOUBLE_EQ(Cifra(m1, QStringLiteral("Precio")), 13.5);
    EXPECT_DOUBLE_EQ(Cifra(m1, QStringLiteral("Importe")), 135);
}

// The movements hold base-currency values: a change of rate gives them as the conversion gives
// them at the new rate, whichever way the rates are written. A receipt at 2 with a line of
// 10 × 9.00 whose movement holds 4.50 / 45.00 (inverted) or 18.00 / 180.00 (normal).
TEST_F(CabeceraRecepciones, LaRevalorizacionSigueAlSentidoDelCambio)
{
    struct Caso
    {
        const char *invertido;
        double precio, importe, precioNuevo, importeNuevo;
    };
    // Inverted rates divide: 9 / 2 = 4.50 becomes 9 / 3 = 3, and 90 / 3 = 30. Normal rates
    // multiply: 9 × 2 = 18 becomes 9 × 3 = 27, and 90 × 3 = 270. The same change of rate lowers
    // the value in one case and raises it in the other.
    const Caso casos[] = {{"SI", 4.5, 45, 3, 30}, {"NO", 18, 180, 27, 270}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.invertido);
        General(QStringLiteral("TipoCambioInvertido = '%1'").arg(QLatin1String(c.invertido)));
        // Both passes use receipt 3, so the first one's rows must go before it is inserted again.
        // The old movement may stay, because each pass reads its own by the number in m.
        Ejecutar(QStringLiteral("DELETE FROM ENTRADA"));
        Ejecutar(QStringLiteral("DELETE FROM LENTRADA"));
        Registro(3, 7, "2026-03-10", 2);
        const int m = Movimiento(QStringLiteral("TORNILLO"), Dia(10), Hora(10), QStringLiteral("EC"), 10, c.precio, c.importe,
                                 QStringLiteral("A1"));
        ASSERT_GT(m, 0) << error.toStdString();
        LineaRegistro(3, 1, "TORNILLO", 10, 9, m);
        TfCCOMRECE &f = Abrir();
        f.Table1->Edit();
        f.Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(3);
        f.pbConformeClick(f.pbConforme);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(Cifra(m, QStringLiteral("Precio")), c.precioNuevo);
        EXPECT_DOUBLE_EQ(Cifra(m, QStringLiteral("Importe")), c.importeNuevo);
        EXPECT_DOUBLE_EQ(Cifra(m, QStringLiteral("Cantidad")), 10);
    }
}

// A rate of 0, or none, cannot value the movements: the change is refused with the unit of
// work, the receipt keeps its rate and the movements their values.
TEST_F(CabeceraRecepciones, UnCambioCeroOVacioNoRevaloriza)
{
    // With inverted rates the conversion divides by the rate, so a rate of 0 would mean a division
    // by zero.
    General(QStringLiteral("TipoCambioInvertido = 'SI'"));
    RegistroConMovimientos(2);
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET Precio = 4.5, Importe = 45 WHERE Numero = %1").arg(m1));
    for (const char *cambio : {"0", ""}) {
        SCOPED_TRACE(std::string("cambio '") + cambio + "'");
        TfCCOMRECE &f = Abrir();
        f.Table1->Edit();
        // Two separate cases: 0 is a stored number, while Clear leaves the field null. Both must
        // be refused in the same way.
        if (*cambio)
            f.Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(0);
        else
            f.Table1->FieldByName(QStringLiteral("Cambio"))->Clear();
        f.pbConformeClick(f.pbConforme);
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.")});
        EXPECT_FALSE(TransaccionEnCurso);
        // The rate in the database is still 2, read as 2 × 10 = 20.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(Cambio * 10 AS INT) FROM ENTRADA")), QStringLiteral("20"));
        EXPECT_DOUBLE_EQ(Cifra(m1, QStringLiteral("Precio")), 4.5);
        EXPECT_DOUBLE_EQ(Cifra(m1, QStringLiteral("Importe")), 45);
        // The movement without values keeps its 0 as well, so the fallback to the line's price was
        // not written either.
        EXPECT_DOUBLE_EQ(Cifra(m2, QStringLiteral("Importe")), 0);
    }
}

TEST_F(CabeceraRecepciones, UnaFechaNuevaPreguntaAntesDeRegrabarLasLineas)
{
    RegistroConMovimientos();
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(Dia(12));
    respuestas = {QStringLiteral("NO")};
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "¡El cambio que ha realizado regrabará las líneas del registro!. ¿Está seguro de querer continuar?.")});
    // Answering "NO" leaves the receipt in edit state with the new date still typed, so the user
    // can correct it or cancel. No unit of work has been left open.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_FALSE(TransaccionEnCurso);
    // A line that cannot be posted again takes the header's change back with it.
    const auto lineaAntes = f.Table2->BeforePost;
    // The injected error strikes when the first line is posted, at a point where the header's new
    // date is already part of the unit of work.
    f.Table2->BeforePost = [](TDataSet *) { DatabaseError(QStringLiteral("Línea bloqueada")); };
    const auto edicionAntes = f.Table2->BeforeEdit;
    // The form's own handlers for editing and cancelling a line are taken off for this part, so
    // that the error above is what stops the work and not one of their checks.
    f.Table2->BeforeEdit = nullptr;
    const auto cancelacionAntes = f.Table2->AfterCancel;
    f.Table2->AfterCancel = nullptr;
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.pbConformeClick(f.pbConforme);
    // Text 0 is the question, so the failure is text 1. QStringList::value gives an empty string
    // when the entry is missing, which fails the check instead of stopping the program.
    EXPECT_EQ(Textos().value(1), QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONVERT(VARCHAR(10), Fecha, 120) FROM ENTRADA")), QStringLiteral("2026-03-10"));
    // The form outlives this block, so it gets its handlers back before the fixture closes it.
    f.Table2->BeforePost = lineaAntes;
    f.Table2->BeforeEdit = edicionAntes;
    f.Table2->AfterCancel = cancelacionAntes;
}

// Needs the line posting: each line ≤ 8999 is posted again and its movement takes the new date.
TEST_F(CabeceraRecepciones, UnaFechaNuevaRegrabaLasLineasHasta8999)
{
    RegistroConMovimientos();
    // A line numbered 9000 lies just above the limit of 8999 for posting again.
    const int m9000 = Movimiento(QStringLiteral("TUERCA"), Dia(10), Hora(10), QStringLiteral("EC"), 1, 1, 1, QStringLiteral("A1"));
    LineaRegistro(3, 9000, "TUERCA", 1, 1, m9000);
    TfCCOMRECE &f = Abrir();
    // Without line entry the lines cannot be posted again, so the test is skipped and not counted
    // as failed.
    if (!EntraLineas(f)) GTEST_SKIP() << "the receipt lines are not entered yet";
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(Dia(12));
    respuestas = {QStringLiteral("SI")};
    f.pbConformeClick(f.pbConforme);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONVERT(VARCHAR(10), Fecha, 120) FROM ENTRADA")), QStringLiteral("2026-03-12"));
    // Joins each line to the movement whose number it carries now. The check therefore holds
    // whether posting again updates the old movement or creates another.
    const QString fechas = QStringLiteral("SELECT CONVERT(VARCHAR(10), m.Fecha, 120) FROM LENTRADA l JOIN MOVIMTO m "
                                          "ON m.Numero = l.NumeroMovimiento WHERE l.Linea = %1");
    EXPECT_EQ(Valor(fechas.arg(1)), QStringLiteral("2026-03-12"));
    EXPECT_EQ(Valor(fechas.arg(2)), QStringLiteral("2026-03-12"));
    EXPECT_EQ(Cifra(m9000, QStringLiteral("Cantidad")), 1);
    // The form's marks of a pending date change must be cleared once the post is done, so that the
    // next post does not start from them.
    EXPECT_TRUE(f.FechaAnt.isEmpty());
    EXPECT_FALSE(f.HayQueModificarLinea);
}

TEST_F(CabeceraRecepciones, UnFalloAlEliminarLoDejaTodo)
{
    RegistroConMovimientos();
    TfCCOMRECE &f = Abrir();
    // The kernel's check refuses the header after its lines went: everything comes back.
    const auto estandar = f.Table1->BeforeDelete;
    // The original handler is captured by value and run first, so the form's own checks pass
    // before the error is raised. Calling it through f.Table1 would reach this lambda again
    // without end.
    f.Table1->BeforeDelete = [estandar](TDataSet *d) {
        estandar(d);
        DatabaseError(QStringLiteral("Documento impreso"));
    };
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringLiteral("2"));
    EXPECT_EQ(FilasMovimientos(), 2);
    EXPECT_FALSE(TransaccionEnCurso);
    // The failure flag has to be reset together with the unit of work; left set, it would block
    // the next deletion, as DentroDeUnaUnidadAbiertaSeEliminaEnElla shows.
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_FALSE(Textos().isEmpty());
    f.Table1->BeforeDelete = estandar;
}

// Needs the line deletion: the lines and their movements go with the header.
TEST_F(CabeceraRecepciones, EliminarSeLlevaLineasYMovimientos)
{
    RegistroConMovimientos();
    // Receipt 4 is the control: it must survive with its line.
    Registro(4);
    LineaRegistro(4, 1, "TUERCA", 1, 1);
    TfCCOMRECE &f = Abrir();
    if (!EntraLineas(f)) GTEST_SKIP() << "the receipt lines are not entered yet";
    f.Table1->First();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro FROM ENTRADA")), QStringList{"4"});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro FROM LENTRADA")), QStringList{"4"});
    // No movement was made for receipt 4, so 0 means that both movements of receipt 3 have gone.
    EXPECT_EQ(FilasMovimientos(), 0);
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(CabeceraRecepciones, DentroDeUnaUnidadAbiertaSeEliminaEnElla)
{
    Registro(3);
    Registro(4);
    TfCCOMRECE &f = Abrir();
    f.Table1->First();
    // The test plays the caller and opens the unit of work itself, before the form's deletion
    // runs.
    ASSERT_TRUE(fGENEINIC->IniciarTransaccion());
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    // Deleted inside the caller's unit of work, which stays open and is the caller's to end.
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroRegistro FROM ENTRADA")), QStringList{"4"});
    // Rolling back brings receipt 3 back. A deletion that had committed on its own could not be
    // undone here.
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("2"));
    // A unit of work that has already failed deletes nothing.
    TModuloDatos::RefrescarTabla(f.Table1);
    // The rollback happened behind the form's table, so it was read again above to find receipt 3
    // once more.
    f.Table1->First();
    ASSERT_TRUE(fGENEINIC->IniciarTransaccion());
    // The flag is set by hand to stand for an earlier step of the same unit having failed.
    ErrorEnTransaccion = true;
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("2"));
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace

namespace {

// Adds to the header fixture what an automatic accounting entry needs: concepts, a mask that ties
// them to accounts, and the parameter that turns the entry on. Tests that use CabeceraRecepciones
// directly run without this setup.
class AsientoRecepciones : public CabeceraRecepciones
{
protected:
    void SetUp() override
    {
        CabeceraRecepciones::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it is
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO CONCEPTO (Codigo, Descripcion, Funcion) VALUES (1, 'Proveedores', 'Proveedores Varios'), "
                                "(2, 'Compras', 'Compras'), (3, 'Diferencias', 'Diferencias Cambio')"));
        // The three lines of mask 3 give one account to each of the concepts above: suppliers,
        // purchases and exchange differences.
        Ejecutar(QStringLiteral("INSERT INTO LMASCARA (NumeroMascara, Linea, CodigoConcepto, CodigoCuenta) VALUES "
                                "(3, 1, 1, '4000000000'), (3, 2, 2, '6000000000'), (3, 3, 3, '6680000000')"));
        Ejecutar(QStringLiteral("UPDATE PARACONT SET ContabilAutoRecepciones = 'SI'"));
        TModuloDatos::RefrescarTabla(MDContabilidad->Parametros);
    }
};

TEST_F(AsientoRecepciones, LaGrabacionEscribeElAsiento)
{
    Registro(3);
    LineaRegistro(3, 1, "TORNILLO", 10, 4.5);
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    // Any edited field would do: the delivery note number has no bearing on amounts, so the entry
    // must come from the post itself.
    f.Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsString(QStringLiteral("A-1"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The receipt has to keep the number of its entry, since the deletion later finds the entry by
    // it.
    EXPECT_NE(Valor(QStringLiteral("SELECT NumeroAsiento FROM ENTRADA")), QStringLiteral("0"));
    EXPECT_NE(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ENTRADA")), QStringLiteral("A-1"));
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace

namespace {

TEST_F(CabeceraRecepciones, UnInformeDeInspeccionPreguntaAntesDeEliminar)
{
    Ejecutar(QStringLiteral("UPDATE PARACALI SET GenerarInfInspRecepcion = 'SI'"));
    TModuloDatos::RefrescarTabla(MDCalidad->Parametros);
    Registro(3);
    LineaRegistro(3, 1, "TORNILLO", 10, 4.5);
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (1, '3/1')"));
    TfCCOMRECE &f = Abrir();
    // The first answer confirms the deletion, the second declines to go on once the report is
    // found. That "NO" must stop the whole deletion, not just skip the line.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Textos(), QStringList({QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                                     QStringLiteral("Hay un Informe de Inspección asociado a la línea. Puede que desee eliminarlo "
                                                    "previamente. ¿Desea continuar?")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(CabeceraRecepciones, LasComillasDeLosTextosSeGrabanTalCual)
{
    TfCCOMRECE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    // The quote would end a text literal if the value were pasted into the SQL, and the dashes
    // would turn the rest into a comment. The value has to come back unchanged.
    f.Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsString(QStringLiteral("O'Neil'; --"));
    f.Table1->FieldByName(QStringLiteral("NuestroPedido"))->SetAsString(QStringLiteral("P' OR '1'='1"));
    f.Table1->FieldByName(QStringLiteral("Observaciones"))->SetAsString(QStringLiteral("Caja \"rota\"\r\ny 'mojada'"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    // Filas joins the columns with a bar, so both texts are compared in one string.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran, NuestroPedido FROM ENTRADA")),
              QStringList{QStringLiteral("O'Neil'; --|P' OR '1'='1")});
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Observaciones"))->AsString(), QStringLiteral("Caja \"rota\"\r\ny 'mojada'"));
}

TEST_F(AsientoRecepciones, EliminarQuitaElAsiento)
{
    Registro(3);
    // The entry is written directly with number 77 and then tied to the receipt, so the test does
    // not depend on posting having created it.
    Ejecutar(QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, Fecha, NumeroDiario) VALUES (2026, 77, '2026-03-10', 5)"));
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta, ImporteDebe) "
                            "VALUES (2026, 77, 1, '6000000000', 45)"));
    Ejecutar(QStringLiteral("UPDATE ENTRADA SET NumeroAsiento = 77"));
    TfCCOMRECE &f = Abrir();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    // The accounting entry adds no question of its own: the user sees just the usual confirmation.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM APUNTE WHERE NumeroAsiento = 77")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace
