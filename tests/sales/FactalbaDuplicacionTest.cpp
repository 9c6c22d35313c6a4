// Plain and negative copies of a delivery note from its entry form: the copy's lines lose their
// movements, invoices and order links and are posted again for new movements (eco-fee lines
// copied as they are); the note copied never changes; a line that cannot be posted again, a
// cancelled prompt or a bad series leave no copy at all.
#include "FactalbaPrueba.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/SpeedButton.h"

#include <QLineEdit>

namespace {

class DuplicacionAlbaran : public LineasAlbaran
{
protected:
    void SetUp() override
    {
        LineasAlbaran::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the code below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Each dialog takes the next answer, whatever its type, so respuestas must follow the
        // order in which the dialogs appear. With the list used up the answer is a null string.
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                ofrecidos << MensajeRespuesta;
                if (r == QLatin1String("<cancelar>")) return int(TfGENEMENS::mrCancel);
                // A null answer accepts the text offered, while an empty one that is not null
                // replaces it with a blank. The case of the empty date and time relies on this
                // difference.
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            // Any answer other than "SI" counts as no, also when none is left.
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET ImportePortes = 12.5, ImporteEmbalaje = 2.5, ImporteAnticipo = 100.5, "
                                "Seguros = 1.25, Fletes = 181.5 WHERE NumeroAlbaran = 7"));
        Abrir();
        Agregar(1, QStringLiteral("A"), 3);
        Agregar(2, QStringLiteral("B"), 2);
        // The post of a new line opens the next one: given up, the note is browsed.
        if (EnEdicion(forma->Table2)) forma->Table2->Cancel();
        // 3 units at 10 and 2 at 12,5.
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET Precio = 10, Importe = 30 WHERE NumeroAlbaran = 7 AND Linea = 1"));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET Precio = 12.5, Importe = 25 WHERE NumeroAlbaran = 7 AND Linea = 2"));
        // An order link and an invoice the copy must not keep, and an eco-fee line.
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroRegistro = 40, LineaRegistro = 1, NumeroFacturaProvisional = 55 "
                                "WHERE NumeroAlbaran = 7 AND Linea = 1"));
        // Clears any line from 9000 up, so that 9001 cannot collide and is the only eco-fee line:
        // 5 units at 0.25 make 1.25.
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE Linea >= 9000"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe) "
                                "VALUES (7, 9001, 'ECO', 5, 0.25, 1.25)"));
        // The updates above went straight to the database, so the form's line table has to be read
        // again before a copy is made from it.
        TModuloDatos::RefrescarTabla(forma->Table2);
        // Taken after the last change to note 7 and before any button is pressed; earlier, it
        // would differ from the note for reasons that have nothing to do with the copy.
        original = Estado(7);
        movimientos = Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO"));
        dialogos.clear();
        ofrecidos.clear();
    }

    // Header amounts and lines of a note, as text.
    QString Estado(int nota)
    {
        // The header row comes first, then the lines sorted by number so that two readings can be
        // compared as text. A change in a column not selected here, such as the date, does not
        // show.
        return (Filas(nucleo->Database, QStringLiteral("SELECT ImportePortes, ImporteEmbalaje, ImporteAnticipo, Seguros, Fletes FROM ALBARAN "
                                                      "WHERE NumeroAlbaran = %1")
                                            .arg(nota))
                + Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Importe, NumeroMovimiento, NumeroFactura, "
                                                        "NumeroFacturaProvisional, NumeroRegistro, LineaRegistro FROM LALBARAN "
                                                        "WHERE NumeroAlbaran = %1 ORDER BY Linea")
                                              .arg(nota)))
            .join(QStringLiteral("\r\n"));
    }
    // The movement of a line of a note: type and quantity.
    QString MovimientoLinea(int nota, int linea)
    {
        // The join yields an empty text when the line's movement number matches no row in MOVIMTO,
        // so a result that is not empty proves the movement exists.
        return Filas(nucleo->Database, QStringLiteral("SELECT M.TipoMovimiento, M.Cantidad FROM LALBARAN L JOIN MOVIMTO M ON M.Numero = "
                                                      "L.NumeroMovimiento WHERE L.NumeroAlbaran = %1 AND L.Linea = %2")
                                           .arg(nota)
                                           .arg(linea))
            .join(QStringLiteral("\r\n"));
    }
    // A value read as the regional text it comes as.
    double Numero(const QString &sql) { return ConvertirTextoEnReal(Valor(sql), QString()); }

    QString original;
    // Rows in MOVIMTO at the end of SetUp: a failed copy must leave this number, a plain copy adds
    // 2.
    int movimientos = 0;
    QStringList ofrecidos;
};

TEST_F(DuplicacionAlbaran, CopiaNegativa)
{
    // The amount must not be zero, because 0 and -0 compare equal and the sign check below would
    // pass without proving anything.
    const double importe1 = Numero(QStringLiteral("SELECT Importe FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1"));
    ASSERT_NE(importe1, 0.0);
    // First the date and time of the copy, then its number.
    respuestas = {QStringLiteral("15/12/2026 10:30:00"), QStringLiteral("8")};
    forma->pbDuplicar2_AlbaranNegativo->Click();
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 8")), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(forma->NumeroAlbaran(), 8);
    // The values come as regional text with a decimal comma: 12.5 in SetUp is read back here as
    // -12,5.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT ImportePortes, ImporteEmbalaje, ImporteAnticipo, Seguros, Fletes FROM ALBARAN "
                                                     "WHERE NumeroAlbaran = 8")),
              QStringList{QStringLiteral("-12,5|-2,5|-100,5|-1,25|-181,5")});
    EXPECT_EQ(Numero(QStringLiteral("SELECT Cantidad FROM LALBARAN WHERE NumeroAlbaran = 8 AND Linea = 1")), -3.0);
    EXPECT_DOUBLE_EQ(Numero(QStringLiteral("SELECT Importe FROM LALBARAN WHERE NumeroAlbaran = 8 AND Linea = 1")), -importe1);
    // The movement of the copy's line returns the 3 units the original took out.
    EXPECT_EQ(MovimientoLinea(7, 1), QStringLiteral("SV|3"));
    // Both movements hold a positive 3; the direction is in the type, SV for the original and EDV
    // for the copy.
    EXPECT_EQ(MovimientoLinea(8, 1), QStringLiteral("EDV|3"));
    // Counts lines that kept any of the links. A null is not counted either, so a link may be
    // cleared to null or to 0.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 8 AND (NumeroFactura <> 0 OR "
                                    "NumeroFacturaProvisional <> 0 OR NumeroRegistro <> 0 OR LineaRegistro <> 0)")),
              0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Fecha FROM ALBARAN WHERE NumeroAlbaran = 8")).left(10), QStringLiteral("15/12/2026"));
    EXPECT_EQ(Estado(7), original);
    EXPECT_FALSE(forma->EsDuplicacionAlbaran);
}

TEST_F(DuplicacionAlbaran, CopiaSimpleRegrabaLasLineasOrdinarias)
{
    respuestas = {QStringLiteral("15/12/2026 10:30:00"), QStringLiteral("8")};
    forma->pbDuplicar->Click();
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 8")), 3) << dialogos.join(u'\n').toStdString();
    // Lines 1 and 2 have new movements; 9001 is copied, not posted.
    for (int linea : {1, 2}) {
        SCOPED_TRACE(linea);
        EXPECT_FALSE(MovimientoLinea(8, linea).isEmpty());
        // A copied number would still find the original's movement, so finding a movement is not
        // enough: the two numbers must differ.
        EXPECT_NE(Numero(QStringLiteral("SELECT NumeroMovimiento FROM LALBARAN WHERE NumeroAlbaran = 8 AND Linea = %1").arg(linea)),
                  Numero(QStringLiteral("SELECT NumeroMovimiento FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = %1").arg(linea)));
    }
    EXPECT_EQ(Numero(QStringLiteral("SELECT NumeroMovimiento FROM LALBARAN WHERE NumeroAlbaran = 8 AND Linea = 9001")), 0.0);
    EXPECT_EQ(Numero(QStringLiteral("SELECT Cantidad FROM LALBARAN WHERE NumeroAlbaran = 8 AND Linea = 9001")), 5.0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), movimientos + 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 8 AND NumeroRegistro <> 0")), 0);
    EXPECT_EQ(Estado(7), original);
}

TEST_F(DuplicacionAlbaran, LineaRechazadaNoDejaCopia)
{
    // The second line's article is gone: posting the copy's line again is refused.
    Ejecutar(QStringLiteral("DELETE FROM ARTICULO WHERE Codigo = 'B'"));
    // The same answers that give a good copy in the other tests, so the missing article is what
    // decides here.
    respuestas = {QStringLiteral("15/12/2026 10:30:00"), QStringLiteral("8")};
    forma->pbDuplicar->Click();
    EXPECT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 8")), 0) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 8")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), movimientos);
    EXPECT_EQ(Estado(7), original);
    EXPECT_EQ(forma->NumeroAlbaran(), 7);
    EXPECT_FALSE(forma->EsDuplicacionAlbaran);
    // A transaction left open would take in whatever the form wrote next.
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(DuplicacionAlbaran, EntradasQueDetienenSinCambios)
{
    // Each case has one fault. Where only the date is given, a prompt for the number would find no
    // answer left and accept the number offered, so a bad date let through would show up as a
    // second note.
    struct Caso {
        const char *nombre;
        QStringList respuestas;
    } casos[] = {
        {"empty date and time", {QStringLiteral("")}},
        {"time without a blank before it", {QStringLiteral("15/12/202610:30:00")}},
        {"bad date", {QStringLiteral("32/12/2026 10:30:00")}},
        {"bad time", {QStringLiteral("15/12/2026 25:30:00")}},
        {"number prompt cancelled", {QStringLiteral("15/12/2026 10:30:00"), QStringLiteral("<cancelar>")}},
    };
    // The cases share one form and one note, so each also needs the one before it to have left
    // nothing behind.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        respuestas = c.respuestas;
        forma->pbDuplicar->Click();
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 1);
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), movimientos);
        EXPECT_EQ(Estado(7), original);
        EXPECT_FALSE(TransaccionEnCurso);
    }
}

TEST_F(DuplicacionAlbaran, SerieQueNoEsNumero)
{
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET Series = 'SI'"));
    // The form was opened in SetUp with the old parameters, so the table must be read again for
    // Series to take effect.
    TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    // Series 0 does exist, so "0 OR 1=1" must be refused as a whole and not taken for its leading
    // 0; "99" is a proper number without a row.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (0, 6, 'Albaranes')"));
    for (const char *serie : {"0 OR 1=1", "x'; DELETE FROM ALBARAN; --", "99"}) {
        SCOPED_TRACE(serie);
        dialogos.clear();
        respuestas = {QStringLiteral("15/12/2026 10:30:00"), QString::fromUtf8(serie)};
        forma->pbDuplicar->Click();
        // The refusal must be the last dialog. With no dialogs the index is -1 and value() returns
        // an empty string, so the check fails without reading outside the list.
        EXPECT_EQ(dialogos.value(dialogos.size() - 1), QStringLiteral("A|¡No existe la Serie!"));
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 1);
    }
}

TEST_F(DuplicacionAlbaran, TablaFiltrada)
{
    // Note 7 belongs to customer 5 and stays visible under this filter, so the refusal comes from
    // the filter being on and not from a missing note.
    forma->Table1->SetFilter(QStringLiteral("CodigoCliente = 5"));
    forma->Table1->SetFiltered(true);
    forma->pbDuplicar->Click();
    // This is the only dialog: the refusal comes before the prompt for date and time.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Para realizar esta acción la tabla no puede estar filtrada!")});
    forma->Table1->SetFiltered(false);
}

} // namespace
