// The maintenance of the customers' EDI messages: new messages and their lines, the record
// check, navigation past the ends, the deletion of a message with its lines in one unit of
// work, and the generation of customer orders from the current message.
#include "PedidosEDIPrueba.h"

#include "edi/ODETDELI.h"
#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DbError.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

namespace {

// Each test seeds messages (DELINS) and lines (LDELINS), opens the form and drives it by calling
// its handlers directly, with no real clicks. Results are read from three sides: the form's
// datasets, the dialogs collected in dialogos as a kind letter, "|" and the text, and the rows
// Filas reads by SQL, joined with "|". Table1 holds the messages and Table2 the lines of the
// current one.
class MensajesEDI : public PedidosEDI
{
protected:
    // The form goes before the base fixture is torn down, and a pending edit is cancelled before
    // the form goes, the line first and then its message. A test that stops halfway through an
    // insert therefore ends without posting it.
    void TearDown() override
    {
        if (forma) {
            for (TKRMTable *t : {forma->Table2, forma->Table1})
                if (t->Active() && EnEdicion(t)) t->Cancel();
            delete forma.data();
        }
        PedidosEDI::TearDown();
    }

    // Seed the data before calling this, as the form positions itself while it opens. The dialogs
    // are cleared after construction, so a test sees just those its own steps raise. Call it once
    // per test: TearDown deletes the form held last.
    TfODETDELI &Abrir()
    {
        forma = new TfODETDELI(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    static bool EnEdicion(TDataSet *t) { return t->State() == TDataSetState::dsEdit || t->State() == TDataSetState::dsInsert; }

    // A message of customer 7 with lines numbered as given.
    void MensajeConLineas(const QString &numero, const QList<int> &lineas)
    {
        Mensaje(numero, QStringLiteral("Pedido Abierto"));
        for (int l : lineas) LineaMensaje(numero, l, 10.5 * l, 10 + l);
    }

    // Gives the field as text, so decimals are compared with a comma, as in "12,5".
    QString Campo(TDataSet *t, const char *nombre) { return t->FieldByName(QLatin1String(nombre))->AsString(); }

    // Becomes null by itself when the form is destroyed, which keeps TearDown from deleting it
    // twice and lets the closing test ask whether the form survived.
    QPointer<TfODETDELI> forma;
};

TEST_F(MensajesEDI, UnMensajeNuevoTomaLaFechaDeHoyYSusLineasSeNumeranTrasLaMayor)
{
    TfODETDELI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Mensajes EDI de Pedidos de Cliente"));
    f.AgregarClick(nullptr);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("FechaMensaje"))->AsDateTime(), Date());
    EXPECT_EQ(Campo(f.Table1, "Tipo"), QStringLiteral("Pedido Abierto"));
    // Numbers come from customers' files: quotes and "%" are kept as they are.
    const QString numero = QStringLiteral("M'%_1");
    f.Table1->FieldByName(QStringLiteral("NumeroMensaje"))->SetAsString(numero);
    f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(7);
    f.pbConformeClick(nullptr);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsBrowse) << dialogos.join(u'\n').toStdString();
    // Just the customer's code was entered; the name has to be looked up from it.
    EXPECT_EQ(Campo(f.Table1, "NombreCliente"), QStringLiteral("O'Neill Motor"));

    f.Table2->Append();
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 1);
    f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("TOR"));
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(12.5);
    f.Table2->Post();
    // Lines are typed one after another: the next one is already there.
    ASSERT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("TOR"));
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2.5);
    f.Table2->Post();
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 3);
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(-181.5);
    f.Table2->Post();
    f.Table2->Cancel();
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(1)));
    EXPECT_EQ(Campo(f.Table2, "DescripcionArticulo"), QStringLiteral("Tornillo M8"));
    // A line deleted in between leaves the highest number as it was.
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(2)));
    f.Table2->Delete();
    f.Table2->Append();
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 4);
    f.Table2->Cancel();

    // With duplication the remembered line is copied under a fresh number.
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));
    // The cursor position matters here: the line it stands on when Insert is called is the one
    // copied.
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(1)));
    ASSERT_EQ(Campo(f.Table2, "Cantidad"), QStringLiteral("12,5"));
    f.Table2->Insert();
    // The 4 offered before was cancelled and so not used up; it is offered again.
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 4);
    EXPECT_EQ(Campo(f.Table2, "CodigoArticulo"), QStringLiteral("TOR"));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 12.5);
    f.Table2->Post();
    f.Table2->Cancel();
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje, Linea, Cantidad FROM LDELINS ORDER BY Linea")),
              (QStringList{QStringLiteral("M'%_1|1|12,5"), QStringLiteral("M'%_1|3|-181,5"), QStringLiteral("M'%_1|4|12,5")}));
}

TEST_F(MensajesEDI, LaClaveExistenteSeAvisaYLaVaciaAbandonaElAlta)
{
    MensajeConLineas(QStringLiteral("M'1"), {});
    TfODETDELI &f = Abrir();
    // A number longer than the column is cut as it is typed.
    EXPECT_EQ(f.EditNumeroMensaje->maxLength(), 35);
    f.AgregarClick(nullptr);
    f.EditNumeroMensaje->setText(QStringLiteral("M'1"));
    // The key is put in the field as well as in the control, since CampoClaveExit is called
    // directly and no focus change takes place.
    f.Table1->FieldByName(QStringLiteral("NumeroMensaje"))->SetAsString(QStringLiteral("M'1"));
    f.CampoClaveExit(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    // An empty key gives the new message up.
    f.EditNumeroMensaje->setText(QString());
    f.CampoClaveExit(nullptr);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
}

TEST_F(MensajesEDI, LaComprobacionDelClienteYDeLosCodigosDeLaLinea)
{
    MensajeConLineas(QStringLiteral("M1"), {1});
    TfODETDELI &f = Abrir();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M1"))));

    struct Caso
    {
        int cliente;
        bool pasa;
    };
    // Code 0 stands for no customer and passes, 999 has no customer record and is refused, 7
    // exists.
    for (const Caso &c : {Caso{0, true}, Caso{999, false}, Caso{7, true}}) {
        dialogos.clear();
        f.Table1->Edit();
        f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(c.cliente);
        EXPECT_EQ(f.ValidacionDatosOK(nullptr), c.pasa) << c.cliente;
        f.pbConformeClick(nullptr);
        EXPECT_EQ(f.Table1->State(), c.pasa ? TDataSetState::dsBrowse : TDataSetState::dsEdit) << c.cliente;
        // A refused customer warns twice: once from the direct call of ValidacionDatosOK and once
        // from pbConformeClick, which runs the check again.
        EXPECT_EQ(dialogos, c.pasa ? QStringList() : QStringList(2, QStringLiteral("A|¡ El cliente no existe !"))) << c.cliente;
        // The refused edit is still open with 999 in it; it is dropped so that the next case
        // starts from the stored record.
        if (!c.pasa) f.pbCancelarClick(nullptr);
    }

    struct CasoLinea
    {
        const char *alternativo, *articulo, *tipoEntrega;
        bool pasa;
        // The article code expected after confirming, and the one dialog expected, or null for
        // none.
        const char *queda, *aviso;
    };
    // In order: a known alternative code becomes TOR; an unknown one leaves the article empty and
    // still passes; another code typed as the article is replaced by TOR; an unknown article is
    // refused and stays as typed; a delivery type outside the accepted values is refused although
    // the article is good.
    const CasoLinea casos[] = {
        {"ALT-1", "", "", true, "TOR", nullptr},
        {"DESCONOCIDO", "", "", true, "", nullptr},
        {"", "8400000000011", "3 - Atrasado", true, "TOR", nullptr},
        {"", "NO'EXISTE%", "", false, "NO'EXISTE%", "A|¡No existe el Artículo!"},
        {"", "TOR", "7 - X", false, "TOR", "A|¡ El valor \"7 - X\" de la columna \"Tipo Entrega\" no es correcto !"},
    };
    for (const CasoLinea &c : casos) {
        dialogos.clear();
        f.Table2->First();
        f.Table2->Edit();
        f.Table2->FieldByName(QStringLiteral("CodigoAlternativo"))->SetAsString(QString::fromUtf8(c.alternativo));
        // The article is overwritten after the alternative code is set, so in the first case TOR
        // cannot be left over from the stored line: it has to come from resolving ALT-1.
        f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QString::fromUtf8(c.articulo));
        f.Table2->FieldByName(QStringLiteral("TipoEntrega"))->SetAsString(QString::fromUtf8(c.tipoEntrega));
        f.pbConformeClick(nullptr);
        EXPECT_EQ(Campo(f.Table2, "CodigoArticulo"), QString::fromUtf8(c.queda)) << c.articulo;
        EXPECT_EQ(f.Table2->State(), c.pasa ? TDataSetState::dsBrowse : TDataSetState::dsEdit) << c.articulo;
        EXPECT_EQ(dialogos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList()) << c.articulo;
        // Discards the edit of a refused case; an accepted one is already back in browse state.
        f.pbCancelarClick(nullptr);
    }
    // What was refused was not written.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CodigoArticulo, TipoEntrega FROM LDELINS")), QStringList{QStringLiteral("TOR|3 - Atrasado")});
}

TEST_F(MensajesEDI, LetrasEnCantidadesYFechasNoSeGraban)
{
    MensajeConLineas(QStringLiteral("M1"), {1});
    TfODETDELI &f = Abrir();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M1"))));
    f.Table2->First();
    f.Table2->Edit();
    // The conversion fails at the assignment itself, before any Post, so the field keeps its
    // former value and confirming afterwards writes 10,5 again.
    EXPECT_ANY_THROW(f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsString(QStringLiteral("doce")));
    EXPECT_ANY_THROW(f.Table2->FieldByName(QStringLiteral("FechaEntrega"))->SetAsString(QStringLiteral("ayer")));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Filas(QStringLiteral("SELECT Cantidad FROM LDELINS")), QStringList{QStringLiteral("10,5")});
    // The first ten characters are the date without any time part; value(0) gives an empty string,
    // not an invalid access, if no row is found.
    EXPECT_EQ(Filas(QStringLiteral("SELECT FechaEntrega FROM LDELINS")).value(0).left(10), QStringLiteral("11/03/2025"));
}

TEST_F(MensajesEDI, MasAllaDeLosExtremosSeAvisa)
{
    MensajeConLineas(QStringLiteral("A1"), {});
    MensajeConLineas(QStringLiteral("B2"), {});
    TfODETDELI &f = Abrir();
    // The form opens on the last message.
    EXPECT_EQ(Campo(f.Table1, "NumeroMensaje"), QStringLiteral("B2"));
    f.pbSiguienteClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Está Vd. en el último registro")});
    f.pbPrimeroClick(nullptr);
    dialogos.clear();
    f.pbAnteriorClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Está Vd. en el primer registro")});
    // The refused step leaves the form on the same message.
    EXPECT_EQ(Campo(f.Table1, "NumeroMensaje"), QStringLiteral("A1"));
}

// Deleting a message takes its lines too, in one unit of work: if one line fails, the message and
// the lines already deleted must come back.
TEST_F(MensajesEDI, UnaLineaQueNoSePuedeEliminarDejaElMensajeEntero)
{
    MensajeConLineas(QStringLiteral("M1"), {1, 2, 3});
    MensajeConLineas(QStringLiteral("M2"), {1});
    TfODETDELI &f = Abrir();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M1"))));
    f.Table2->BeforeDelete = [&f](TDataSet *) {
        if (f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger() == 2) DatabaseError(QStringLiteral("bloqueada"));
    };
    Responder(QStringLiteral("SI"));
    f.Eliminar1Click(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ Se ha producido un error eliminando el registro !")))
        << dialogos.join(u'\n').toStdString();
    // Read by SQL and not from the form, so that a rollback missing in the database could not be
    // hidden by what the datasets still show.
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM DELINS WHERE NumeroMensaje = 'M1'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea FROM LDELINS WHERE NumeroMensaje = 'M1' ORDER BY Linea")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // Without the fault the message goes with all its lines; the other message stays.
    f.Table2->BeforeDelete = nullptr;
    dialogos.clear();
    // The message is searched for again because the failed deletion may have moved the cursor. The
    // answer "SI" given earlier still holds for the next click.
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M1"))));
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje FROM DELINS")), QStringList{QStringLiteral("M2")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje, Linea FROM LDELINS")), QStringList{QStringLiteral("M2|1")});

    // Answered "NO", nothing goes.
    Responder(QStringLiteral("NO"));
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje FROM DELINS")), QStringList{QStringLiteral("M2")});
}

TEST_F(MensajesEDI, LaGeneracionSoloConSiYLasLineasMuestranSuPedido)
{
    MensajeConLineas(QStringLiteral("M'1"), {1, 2});
    TfODETDELI &f = Abrir();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("NumeroMensaje"), Variant(QStringLiteral("M'1"))));
    Responder(QStringLiteral("NO"));
    // Answered "NO", neither the order header nor its lines may be written, hence the two counts.
    f.pbGenerar_PedidosClick(nullptr);
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO")), QStringList{QStringLiteral("0")});

    Responder(QStringLiteral("SI"));
    f.pbGenerar_PedidosClick(nullptr);
    const QStringList pedidos = Filas(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO"));
    // Both lines go into a single order. The check must stop the test when it fails, since
    // pedidos[0] is used below.
    ASSERT_EQ(pedidos.size(), 1) << dialogos.join(u'\n').toStdString();
    // The form shows what was written back, on the same message.
    EXPECT_EQ(Campo(f.Table1, "NumeroMensaje"), QStringLiteral("M'1"));
    QStringList lineas;
    // Walks the form's own table, without reopening it, so the order numbers written back must
    // already be visible there.
    for (f.Table2->First(); !f.Table2->Eof(); f.Table2->Next())
        lineas << Campo(f.Table2, "Linea") + u'|' + Campo(f.Table2, "NumeroRegistro") + u'|' + Campo(f.Table2, "LineaRegistro");
    // With order number N the rows read "1|N|1" and "2|N|2": each message line points to the order
    // line made from it.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1|") + pedidos[0] + QStringLiteral("|1"),
                                   QStringLiteral("2|") + pedidos[0] + QStringLiteral("|2")}));
    // The grid shows them under their captions.
    QStringList titulos;
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i) titulos << f.DBGrid1->Columns()[i]->Title().Caption();
    EXPECT_TRUE(titulos.contains(QStringLiteral("Nº Registro")) && titulos.contains(QStringLiteral("Lin.Registro")));
}

TEST_F(MensajesEDI, NoSeCierraDuranteUnaEdicion)
{
    MensajeConLineas(QStringLiteral("M1"), {1});
    TfODETDELI &f = Abrir();
    f.Table1->Edit();
    f.Close();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Debe grabar o cancelar la edición antes de cerrar la ventana !")});
    // A refused close must leave the form alive; the test stops here otherwise, because f would
    // refer to a destroyed object in the next call.
    ASSERT_FALSE(forma.isNull());
    f.pbCancelarClick(nullptr);
}

} // namespace
