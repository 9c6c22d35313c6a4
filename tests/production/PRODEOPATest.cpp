// The supplier-operation specifications master: the four-part key and its checks, a new range
// line, the route operation following the saved price, the bulk price changes over the
// filtered headers and the deletion of a header with its ranges in one unit of work.
#include "OrdenFabricacionPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"
#include "production/PRODEOPA.h"

#include <QPointer>
#include <QTabWidget>

namespace {

// Runs the specifications form against real tables: a test writes headers with Especificacion,
// opens the form on them with Abrir, acts through the form's own handlers and reads the outcome
// back by SQL. Headers go in before Abrir, because the form's table is already open when its
// constructor returns. Dialogs are not shown: SetUp replaces their presenter with one that logs
// the message in dialogos and takes replies from respuestas, which a test fills before the action
// that asks.
class EspecificacionesOperacionFabricacion : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base does not leave this function, hence the guard; it
        // is repeated after the tables are created because a failure there would make the inserts
        // below fail as well.
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PROVEEDR"), QStringLiteral("ARTICULO"), QStringLiteral("RUTA"), QStringLiteral("OPERCION"),
                            QStringLiteral("PROVOPE"), QStringLiteral("PROVOPER")});
        if (HasFatalFailure()) return;
        // The name with a quote, like the article SILLA'S below, makes a lookup or an update that
        // joins SQL without escaping fail in these tests.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Cincados O''Neill'), (8, 'Pinturas Sur')"));
        // M-1 is a second code of MESA, used to check that a header typed with it ends up with the
        // article's main code.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo) VALUES ('MESA', 'Mesa', 'M-1'), "
                                "('SILLA''S', 'Silla', NULL)"));
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('MESA', '', 'Estándar'), "
                                "('MESA', 'R1', 'Lacada'), ('SILLA''S', '', 'Silla estándar')"));
        // A process equal to the supplier's code as text, '7', ties an operation to supplier 7;
        // 'PINT' ties it to neither supplier. The factors 2,5 and 0 cover both ways of working out
        // the route price.
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, "
                                "FactorConversionCompra, Precio, Descripcion) VALUES "
                                "('MESA', '', 10, '7', 2.5, 1, 'Cincado'), ('MESA', 'R1', 10, '7', 0, 1, 'Cincado lacada'), "
                                "('MESA', '', 20, 'PINT', 2, 1.5, 'Pintado'), ('SILLA''S', '', 10, '7', 1, 1, 'Cincado')"));
        // Messages travel in the global MensajeTipo, MensajeTexto and MensajeRespuesta, so the
        // replacement reads and writes those and ignores the form it is given.
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            const bool pregunta = MensajeTipo == QLatin1String("C") || MensajeTipo == QLatin1String("P");
            // Just the confirmations (C) and the prompts (P) use up a reply, so notices in between
            // do not shift the queue. With no reply left a confirmation is declined and a prompt
            // gets an empty text.
            const QString r = !pregunta || respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = r;
            return int(TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        // The QPointer turns null if the form has already been destroyed, and is null when the
        // test did not open one; in both cases the delete does nothing.
        delete forma.data();
        OrdenFabricacion::TearDown();
    }

    // Leaves the form on its first header with the log empty, so a test starts from a known row
    // and sees the messages of its own steps. The form belongs to the fixture, which deletes it in
    // TearDown.
    TfPRODEOPA &Abrir()
    {
        forma = new TfPRODEOPA(QCoreApplication::instance());
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    // The price goes into the statement as it is, so it needs a decimal point ('12.5'), although
    // the form shows 12,5. The two codes pass through Literal because they may contain a quote.
    void Especificacion(int proveedor, const QString &articulo, const QString &ruta, int operacion, const QString &precio)
    {
        Ejecutar(QStringLiteral("INSERT INTO PROVOPE (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Precio) "
                                "VALUES (%1, %2, %3, %4, %5)")
                     .arg(proveedor)
                     .arg(Literal(articulo), Literal(ruta))
                     .arg(operacion)
                     .arg(precio));
    }
    // A new header with its key typed as the user does, the operation number left last.
    void Teclear(TfPRODEOPA &f, const QString &proveedor, const QString &articulo, const QString &ruta, const QString &operacion)
    {
        // The table has to be in insert state already, which is why the calls come after
        // AgregarClick. The pairs keep the order in which the key is filled in.
        const std::pair<TDBEdit *, QString> claves[] = {{f.EditCodigoProveedor, proveedor},
                                                         {f.EditCodigoArticulo, articulo},
                                                         {f.EditCodigoRuta, ruta},
                                                         {f.EditNumeroOperacion, operacion}};
        for (const auto &[edit, texto] : claves) {
            bool entero = false;
            const qint64 n = texto.toLongLong(&entero);
            // A numeric field takes whole numbers from 1 to 32767, the top of a 16-bit integer. So
            // "10000" is stored and left for the form to refuse, while "0", "diez" and an empty
            // text clear the field.
            if (edit->Field()->DataType() == TFieldType::ftString)
                edit->Field()->SetAsString(texto);
            else if (entero && n > 0 && n < 32768)
                edit->Field()->SetAsInteger(int(n));
            else
                edit->Field()->Clear();
            // The text is set last, so the box still holds what was typed when the field could not
            // take it; the range check has to judge an entry such as "diez".
            edit->setText(texto);
        }
    }
    QString Valor(const QString &sql) { return PrimeraFilaEmpresa(sql); }
    QStringList Textos() const
    {
        // Drops the type letter up to the first bar; further bars inside the message are kept.
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }

    QStringList respuestas;
    QPointer<TfPRODEOPA> forma;
};

} // namespace

TEST_F(EspecificacionesOperacionFabricacion, LaFichaSeAbreSobreLaEspecificacionConSusDescripciones)
{
    Especificacion(7, QStringLiteral("MESA"), QStringLiteral("R1"), 10, QStringLiteral("12.5"));
    TfPRODEOPA &f = Abrir();
    EXPECT_EQ(f.objectName(), QStringLiteral("fPRODEOPA"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Especificaciones Proveedor-Operación"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabGeneral);
    // The offer entry and the route entry reach these two by name.
    EXPECT_EQ(f.findChild<TKRMTable *>(QStringLiteral("Table1")), f.Table1);
    EXPECT_EQ(f.findChild<TKRMTable *>(QStringLiteral("EspecificacionRango")), f.EspecificacionRango);
    // The three descriptions come from other tables that follow the header. Operation 10 exists on
    // both routes of MESA, so "Cincado lacada" shows that the route takes part in the search and
    // not just article and number.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("DescripcionRuta"))->AsString(), QStringLiteral("Lacada"));
    EXPECT_EQ(f.Proveedor->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Cincados O'Neill"));
    EXPECT_EQ(f.Operacion->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Cincado lacada"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Precio"))->DisplayText(), QStringLiteral("12,5"));
    // Browsing, the key is read-only; a new header opens it.
    EXPECT_TRUE(f.EditNumeroOperacion->isReadOnly());
    EXPECT_TRUE(f.EditCodigoRuta->isReadOnly());
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_FALSE(f.EditCodigoProveedor->isReadOnly());
    EXPECT_FALSE(f.EditNumeroOperacion->isReadOnly());
    // No second header can be added while one is pending; cancelling enables the button again.
    EXPECT_FALSE(f.pbAgregar->isEnabled());
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(f.pbAgregar->isEnabled());
}

TEST_F(EspecificacionesOperacionFabricacion, SoloUnaClaveCompletaExistenteSeAvisaComoRepetida)
{
    // This is the one key already stored, so the first case below repeats it in full and the next
    // three differ from it in a single part.
    Especificacion(7, QStringLiteral("MESA"), QString(), 10, QStringLiteral("12.5"));
    TfPRODEOPA &f = Abrir();
    // A null aviso means that the key must pass without a message.
    const struct
    {
        const char *proveedor, *articulo, *ruta, *operacion, *aviso;
    } casos[] = {{"7", "MESA", "", "10", "¡ Ya existe el registro !"},
                 // Same supplier and operation, another route or article: no clash.
                 {"7", "MESA", "R1", "10", nullptr},
                 {"7", "SILLA'S", "", "10", nullptr},
                 {"8", "MESA", "", "10", nullptr},
                 // The key's own checks.
                 {"9", "MESA", "", "10", "No existe el Proveedor"},
                 {"7", "BANCO", "", "10", "No existe el Artículo"},
                 {"7", "MESA", "R'9", "10", "No existe la Ruta para este Artículo"},
                 {"7", "MESA", "", "30", "No existe la Operación"},
                 {"7", "MESA", "", "0", "¡ El valor debe estar entre 1 y 9999 !"},
                 {"7", "MESA", "", "10000", "¡ El valor debe estar entre 1 y 9999 !"},
                 {"7", "MESA", "", "diez", "¡ El valor debe estar entre 1 y 9999 !"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + "/" + c.ruta + "/" + c.operacion + " de " + c.proveedor);
        // Every case types into a fresh header and cancels it at the end, so nothing is stored and
        // no case sees the key of the one before.
        f.AgregarClick(f.pbAgregar);
        Teclear(f, QString::fromUtf8(c.proveedor), QString::fromUtf8(c.articulo), QString::fromUtf8(c.ruta),
                QString::fromUtf8(c.operacion));
        // What the new header or the typing may have raised does not count; the checks under test
        // are those run on leaving a key edit.
        dialogos.clear();
        // Leaving each key edit in turn, as the focus moves; the first warning stops.
        for (TDBEdit *e : {f.EditCodigoProveedor, f.EditCodigoArticulo, f.EditCodigoRuta, f.EditNumeroOperacion})
            if (dialogos.isEmpty()) f.CampoClaveExit(e);
        // Comparing the whole list also proves that a bad key gives one message and not several.
        // Operation 30, for instance, is in range but not on the route, so it fails on existence
        // alone.
        if (c.aviso)
            EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.aviso)});
        else
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        f.pbCancelarClick(f.pbCancelar);
    }
    // The article may be typed by another of its codes: the header keeps its own.
    f.AgregarClick(f.pbAgregar);
    Teclear(f, QStringLiteral("7"), QStringLiteral("M-1"), QString(), QString());
    // Just the article edit is left here, since the key is still without an operation number.
    f.CampoClaveExit(f.EditCodigoArticulo);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("MESA"));
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(EspecificacionesOperacionFabricacion, AceptarGrabaLaCabeceraYEmpiezaOtraDelMismoProveedor)
{
    TfPRODEOPA &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    // Supplier, article, route and operation are all among the rows of SetUp, so the key passes
    // its checks.
    Teclear(f, QStringLiteral("7"), QStringLiteral("MESA"), QString(), QStringLiteral("10"));
    f.Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(4.25);
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Cincado 'azul'"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Read from the database and not from the form, which by now shows the next header. The quotes
    // in the description must arrive as typed.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, CodigoArticulo, NumeroOperacion, Descripcion, Precio "
                                                     "FROM PROVOPE")),
              QStringList{QStringLiteral("7|MESA|10|Cincado 'azul'|4,25")});
    // Accepting a new header opens the next one at once with the supplier carried over, so a run
    // of operations can be entered for it. It is still pending and has to be cancelled before
    // going on.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), 7);
    f.pbCancelarClick(f.pbCancelar);

    // A key that is refused is not written.
    f.AgregarClick(f.pbAgregar);
    // Operation 20 exists for MESA but not on route R1, so the refusal depends on the route as
    // well.
    Teclear(f, QStringLiteral("7"), QStringLiteral("MESA"), QStringLiteral("R1"), QStringLiteral("20"));
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No existe la Operación")});
    // The count is still that of the first header: the refused one was stopped before the write.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPE")), QStringLiteral("1"));
    f.pbCancelarClick(f.pbCancelar);
}

// The route operation whose process is the supplier takes the price times its purchase
// conversion factor (the price itself with factor 0); an operation of another process keeps
// its own.
TEST_F(EspecificacionesOperacionFabricacion, LaOperacionDelProveedorSigueElPrecioGuardado)
{
    // With a price of 12,5 the first case gives 12,5 x 2,5 = 31,25 and the second, with factor 0,
    // stays at 12,5. The third has factor 2 but process 'PINT', so it keeps its 1,5 instead of
    // going to 25.
    const struct
    {
        const char *ruta;
        int operacion;
        const char *precio;
    } casos[] = {{"", 10, "31,25"}, {"R1", 10, "12,5"}, {"", 20, "1,5"}};
    // The headers start at a price of 1, so the 12,5 saved below is a real change in each of them.
    Especificacion(7, QStringLiteral("MESA"), QString(), 10, QStringLiteral("1"));
    Especificacion(7, QStringLiteral("MESA"), QStringLiteral("R1"), 10, QStringLiteral("1"));
    Especificacion(7, QStringLiteral("MESA"), QString(), 20, QStringLiteral("1"));
    TfPRODEOPA &f = Abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta);
        // Fatal on failure, because the edit that follows would otherwise change whichever header
        // is current.
        ASSERT_TRUE(f.Table1->Locate(QStringLiteral("CodigoRuta;NumeroOperacion"),
                                     Variant::fromArray({Variant(QString::fromLatin1(c.ruta)), Variant(c.operacion)})));
        f.Table1->Edit();
        f.Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(12.5);
        // Saving the header is the step that also updates OPERCION, so the query after it needs no
        // further action on the form.
        f.GrabarDatos(nullptr);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM OPERCION WHERE CodigoArticulo = 'MESA' AND CodigoRuta = '%1' "
                                       "AND NumeroOperacion = %2")
                            .arg(QString::fromLatin1(c.ruta))
                            .arg(c.operacion)),
                  QString::fromLatin1(c.precio));
    }
}

TEST_F(EspecificacionesOperacionFabricacion, UnaLineaDeRangoNuevaCubreTodoYLaEliminacionSeLlevaSusRangos)
{
    Especificacion(7, QStringLiteral("SILLA'S"), QString(), 10, QStringLiteral("2.5"));
    TfPRODEOPA &f = Abrir();
    // The second turn checks that the line number goes on from the first: 1, then 2.
    for (int linea = 1; linea <= 2; ++linea) {
        SCOPED_TRACE(linea);
        // Append is what fills in the number, the header's key and the limits; the test types
        // nothing before checking them.
        f.EspecificacionRango->Append();
        const auto campo = [&](const char *c) { return f.EspecificacionRango->FieldByName(QLatin1String(c)); };
        EXPECT_EQ(campo("Linea")->AsInteger(), linea);
        EXPECT_EQ(campo("CodigoProveedor")->AsInteger(), 7);
        EXPECT_EQ(campo("CodigoArticulo")->AsString(), QStringLiteral("SILLA'S"));
        EXPECT_EQ(campo("NumeroOperacion")->AsInteger(), 10);
        // The date and quantity limits are as wide as the form sets them, so a line with just a
        // price applies to any usual date and amount.
        EXPECT_EQ(campo("DesdeFecha")->AsString(), QStringLiteral("01/01/1900"));
        EXPECT_EQ(campo("HastaFecha")->AsString(), QStringLiteral("31/12/9940"));
        EXPECT_DOUBLE_EQ(campo("DesdeCantidad")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(campo("HastaCantidad")->AsFloat(), 999999999);
        campo("Precio")->SetAsFloat(100.5);
        // Leaving the grid stores the line, which the next Append and the count below rely on.
        f.DBGridRangoExit();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPER WHERE CodigoArticulo = 'SILLA''S'")), QStringLiteral("2"));
    // A line added to the header put it in edit; leaving it keeps it.
    f.pbConformeClick(f.pbConforme);
    // Accepting changes to an existing header returns to browsing, unlike a new one, which leads
    // to another insert.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);

    // A deletion refused after the ranges went leaves the three rows.
    const auto estandar = f.Table1->BeforeDelete;
    // The standard handler runs first and the error comes after it, so the deletion breaks off
    // half-way, with part of the work already done.
    f.Table1->BeforeDelete = [estandar](TDataSet *d) {
        estandar(d);
        DatabaseError(QStringLiteral("bloqueado"));
    };
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Textos().last(), QStringLiteral("¡ Este registro no puede eliminarse !"));
    // Both ranges and their header are back, which takes a rollback of the whole deletion and not
    // just the header's refusal.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPER")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPE")), QStringLiteral("1"));
    // The failed deletion must also close its transaction, or later work would run inside it.
    EXPECT_FALSE(TransaccionEnCurso);

    // With the standard handler back in place the same deletion can go through.
    f.Table1->BeforeDelete = estandar;
    f.Table1->First();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPER")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPE")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// The bulk price changes touch the headers the filter leaves, never the ranges, and each
// post passes the price to the supplier's route operation.
TEST_F(EspecificacionesOperacionFabricacion, LosCambiosDePrecioSoloTocanLasFiltradas)
{
    // Two suppliers offer the same operation at the same price, so a change that ignored the
    // filter would show in the row of supplier 8.
    Especificacion(7, QStringLiteral("MESA"), QString(), 10, QStringLiteral("12.345"));
    Especificacion(8, QStringLiteral("MESA"), QString(), 10, QStringLiteral("12.345"));
    // A range line of the filtered header itself, to show that its price of 2,5 is left alone.
    Ejecutar(QStringLiteral("INSERT INTO PROVOPER (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, Precio) "
                            "VALUES (7, 'MESA', '', 10, 1, 2.5)"));
    TfPRODEOPA &f = Abrir();
    f.Table1->SetFilter(QStringLiteral("CodigoProveedor = 7"));
    f.Table1->SetFiltered(true);
    // The replies go in the order of the questions: confirmation, percentage and decimals. 12,345
    // plus 10 % is 13,5795, which two decimals turn into 13,58.
    respuestas = {QStringLiteral("SI"), QStringLiteral("10"), QStringLiteral("2")};
    f.IncrementoPorcentualPrecio1Click(nullptr);
    EXPECT_EQ(Textos(), QStringList({"¿ Está seguro de incrementar el valor del precio de compra?",
                                     "Introduzca el porcentaje a incrementar el precio de compra",
                                     "Introduzca el número de decimales de precisión: "}));
    // Supplier 8 is outside the filter and keeps its three decimals, which shows that it was not
    // even rounded.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, Precio FROM PROVOPE ORDER BY CodigoProveedor")),
              QStringList({"7|13,58", "8|12,345"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM PROVOPER")), QStringLiteral("2,5"));
    // 13,58 x 2,5 on the operation of process "7".
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM OPERCION WHERE CodigoArticulo = 'MESA' AND CodigoRuta = '' "
                                   "AND NumeroOperacion = 10")),
              QStringLiteral("33,95"));

    // The value is typed with a decimal comma and replaces the price outright, so there is no
    // question about decimals.
    respuestas = {QStringLiteral("SI"), QStringLiteral("100,5")};
    f.AsignarValorPrecio1Click(nullptr);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, Precio FROM PROVOPE ORDER BY CodigoProveedor")),
              QStringList({"7|100,5", "8|12,345"}));
    // "NO" changes nothing; "SI" sets the filtered one to 0.
    respuestas = {QStringLiteral("NO")};
    // One reply is enough: once declined, the action must not ask or write anything more.
    f.InicializarPrecio1Click(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM PROVOPE WHERE CodigoProveedor = 7")), QStringLiteral("100,5"));
    respuestas = {QStringLiteral("SI")};
    f.InicializarPrecio1Click(nullptr);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, Precio FROM PROVOPE ORDER BY CodigoProveedor")),
              QStringList({"7|0", "8|12,345"}));
    // Clearing the filter shows both again.
    f.CancelarFiltros1Click(nullptr);
    EXPECT_EQ(f.Table1->RecordCount(), 2);
}
