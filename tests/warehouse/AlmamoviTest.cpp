// The movement entry: its opening and the dimensions the parameters hide, the defaults of a
// new movement, the proposed prices and the amount, the checks of the boxes, saving through
// the warehouse module (the hand-entry mark, the transfer entry, a refused movement kept),
// the questions before touching generated movements, read-only users and the deletions.
#include "MovimientosPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/DbError.h"
#include "genew/dialogos/Genemlis.h"
#include "platform/ui/Edit.h"
#include "warehouse/ALMALDMO.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QStyleOptionViewItem>

#include <cmath>

namespace {

// Finds the grid column by its field name. A field with no column also gives false, so a false
// alone does not prove that the column was hidden; the callers check the shown state of the same
// field too.
bool ColumnaVisible(TfALMAMOVI &f, const char *campo)
{
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
        if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return f.DBGrid1->Columns()[i]->Visible();
    return false;
}

} // namespace

// With no earlier movement to copy from, the form must supply every default itself: the type from
// DupTipoMovimiento, the day and the time from the clock, and the number 1.
TEST_F(EntradaMovimientos, UnLibroVacioProponeEntradaDeCompraHoyYAhora)
{
    TfALMAMOVI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Movimientos"));
    EXPECT_EQ(f.DupTipoMovimiento, QStringLiteral("EC"));
    EXPECT_EQ(f.EditTipoMovimiento->count(), 17);
    f.AgregarMovimientoClick(f.pbAgregar);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Texto(f, "TipoMovimiento"), QStringLiteral("EC"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    // The current time, in whole seconds.
    const double hora = f.Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    // Times are fractions of a day, so 5.0 / 86400 allows five seconds between the insertion and
    // this line.
    EXPECT_NEAR(hora, TimeOf(Now()), 5.0 / 86400);
    // Multiplied by 86400 the time becomes seconds, and rounding must not change it: 08:00:00 is
    // 28800, while a stray half second would leave 28800.5.
    EXPECT_DOUBLE_EQ(std::round(hora * 86400), hora * 86400);
    // The number is a proposal the data module replaces; its box never takes the focus.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Numero"))->AsInteger(), 1);
    EXPECT_EQ(f.EditNumero->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(f.pbConforme->isEnabled());
    EXPECT_FALSE(f.pbAgregar->isEnabled());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(EntradaMovimientos, LasDimensionesNoControladasSeOcultan)
{
    // Each row ties a parameter to the field it controls and to the running stock of that
    // dimension. Both columns and the entry box must follow the switch, while StockArticulo is
    // shown in every case.
    const struct
    {
        const char *parametro, *campo, *stock;
    } casos[] = {{"ControlAlmacenes", "CodigoAlmacen", "StockAlmacen"},
                 {"ControlNumeroLote", "NumeroLote", "StockLote"},
                 {"ControlUbicaciones", "Ubicacion", "StockUbicacion"},
                 {"ControlVersion", "Version", "StockVersion"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.parametro);
        // The form is opened again for each value, after the parameter is written. Trying the
        // shown state as well as the hidden one proves that the column names exist.
        for (const bool controlada : {false, true}) {
            Parametros(QStringLiteral("%1 = '%2'").arg(QString::fromLatin1(c.parametro), controlada ? QStringLiteral("SI") : QStringLiteral("NO")));
            TfALMAMOVI &f = Abrir();
            EXPECT_EQ(ColumnaVisible(f, c.campo), controlada);
            EXPECT_EQ(ColumnaVisible(f, c.stock), controlada);
            EXPECT_TRUE(ColumnaVisible(f, "StockArticulo"));
            // The box is found by its object name, Edit plus the field name; renaming a box in the
            // form breaks this lookup.
            QWidget *caja = f.findChild<QWidget *>(QStringLiteral("Edit") + QString::fromLatin1(c.campo));
            ASSERT_NE(caja, nullptr);
            EXPECT_EQ(caja->isEnabled(), controlada);
        }
        // The switch goes back to NO so that the next parameter is tested with this dimension off.
        Parametros(QStringLiteral("%1 = 'NO'").arg(QString::fromLatin1(c.parametro)));
    }
}

TEST_F(EntradaMovimientos, GrabaPorElModuloYLoMarcaComoManual)
{
    TfALMAMOVI &f = Abrir();
    // The article is given by its alternative code T8, which the save has to turn into the real
    // one before the module writes the row.
    Nuevo(f, QStringLiteral("EC"), QStringLiteral("T8"), 10);
    Poner(f, "Fecha", QStringLiteral("05/03/2026"));
    f.Table1->FieldByName(QStringLiteral("Hora"))->SetAsDateTime(Hora(10, 30));
    Poner(f, "CodigoCuenta", QStringLiteral("7"));
    f.Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(1.5);
    // Setting the field from code does not leave the box, so its exit handler is called by hand;
    // it computes the amount checked below, 10 x 1.5 = 15.
    f.EditPrecioExit(f.EditPrecio);
    Poner(f, "NumeroLote", QStringLiteral("L'01"));
    Poner(f, "Observaciones", QStringLiteral("caja 'rota'"));
    ASSERT_TRUE(f.GrabarMovimiento()) << dialogos.join(u'\n').toStdString();
    // The number in the form was only a proposal, so the written row is looked up by the highest
    // number; this is 0 if nothing was saved.
    const int numero = Valor(QStringLiteral("SELECT MAX(Numero) FROM MOVIMTO")).toInt();
    ASSERT_GT(numero, 0);
    // The alternative code became the article's; quotes are kept as typed.
    EXPECT_EQ(Columna(numero, QStringLiteral("CodigoArticulo")), QStringLiteral("TORNILLO-M8"));
    EXPECT_EQ(Columna(numero, QStringLiteral("Auto")), QStringLiteral("NO"));
    EXPECT_EQ(Columna(numero, QStringLiteral("NumeroLote")), QStringLiteral("L'01"));
    EXPECT_EQ(Columna(numero, QStringLiteral("Observaciones")), QStringLiteral("caja 'rota'"));
    EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("Importe")), 15);
    EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("StockArticulo")), 10);
    EXPECT_EQ(Columna(numero, QStringLiteral("CodigoCuenta")), QStringLiteral("7"));
    // The next movement follows with the type and the day just entered, and the time of the
    // previous insertion because that day is not today.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Texto(f, "TipoMovimiento"), QStringLiteral("EC"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Dia(5));
    // The tolerance of 1e-7 days is under a hundredth of a second, enough to absorb the rounding
    // of a time stored as a fraction.
    EXPECT_NEAR(f.Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime(), Hora(10, 30), 1e-7);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(EntradaMovimientos, AlDejarLaCantidadDeUnMovimientoNuevoSeProponeElPrecio)
{
    Parametros(QStringLiteral("MontajeAutomatico = 'AUTO'"));
    // 10 at 2 and then 10 at 4 give an average of 60 / 20 = 3 and a last purchase price of 4, so
    // the two sources cannot be confused.
    ASSERT_GT(Movimiento(QStringLiteral("TORNILLO-M8"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 2, 20), 0) << error.toStdString();
    ASSERT_GT(Movimiento(QStringLiteral("TORNILLO-M8"), Dia(2), Hora(8), QStringLiteral("EC"), 10, 4, 40), 0) << error.toStdString();
    ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(1), Hora(8), QStringLiteral("EC"), 100, 0.75, 75), 0) << error.toStdString();
    const double medio = Modulo().PrecioMedioFecha(QStringLiteral("TORNILLO-M8"), Date());
    const double montaje = Modulo().PrecioCosteMontaje(QStringLiteral("KIT-8"), QString());
    // The three proposals differ, so each case shows which one was taken.
    ASSERT_DOUBLE_EQ(medio, 3);
    // If the assembly cost matched the average price of the kit, the EOF case would pass whichever
    // of them the form took.
    ASSERT_NE(montaje, Modulo().PrecioMedioFecha(QStringLiteral("KIT-8"), Date()));
    // A purchase proposes the last purchase price, a sale the average price and an EOF the
    // assembly cost of the kit. The amount is then twice the price, as the quantity is 2.
    const struct
    {
        const char *tipo, *articulo;
        double precio;
    } casos[] = {{"EC", "TORNILLO-M8", 4}, {"SV", "TORNILLO-M8", medio}, {"EOF", "KIT-8", montaje}, {"SI", "KIT-8", 9}};
    TfALMAMOVI &f = Abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        f.AgregarMovimientoClick(f.pbAgregar);
        Poner(f, "TipoMovimiento", QString::fromLatin1(c.tipo));
        Poner(f, "CodigoArticulo", QString::fromLatin1(c.articulo));
        // A price typed before the quantity is replaced by the proposal.
        f.Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(123);
        f.Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2);
        f.EditCantidadExit(f.EditCantidad);
        EXPECT_DOUBLE_EQ(Numero(f, "Precio"), c.precio);
        EXPECT_DOUBLE_EQ(Numero(f, "Importe"), 2 * c.precio);
        // Cancelling drops the unsaved movement, so the next case starts a new insertion and the
        // ledger keeps just the three purchases.
        f.pbCancelarClick(f.pbCancelar);
    }
    // Changing an existing movement proposes nothing, but the amount follows (the movement
    // was generated by the module: the change is confirmed).
    ASSERT_TRUE(f.LocalizarMovimiento(1));
    // The answer has to be queued before Edit, because Edit itself asks the question about a
    // generated movement.
    respuestas = QStringList{QStringLiteral("SI")};
    f.Table1->Edit();
    // Forgets the confirmation just asked, so that the last check sees only what leaving the
    // quantity might show.
    dialogos.clear();
    f.Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(7);
    f.EditCantidadExit(f.EditCantidad);
    // Movement 1 was bought at 2: the price stays, although the last purchase was at 4, and the
    // amount becomes 7 x 2 = 14.
    EXPECT_DOUBLE_EQ(Numero(f, "Precio"), 2);
    EXPECT_DOUBLE_EQ(Numero(f, "Importe"), 14);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(EntradaMovimientos, ElImporteSoloSeTecleaSinCantidadNiPrecio)
{
    // The amount can be typed only while quantity and price are both 0, since otherwise it follows
    // from them: EC with quantity 1 or with price 2 already closes it. For SV, ET and EDE neither
    // the price nor the amount can be typed, even with both at 0.
    const struct
    {
        const char *tipo;
        double cantidad, precio;
        bool importeAccesible, precioAccesible;
    } casos[] = {{"EC", 0, 0, true, true},  {"EC", 1, 0, false, true}, {"EC", 0, 2, false, true},
                 {"EI", 0, 0, true, true},  {"SV", 0, 0, false, false}, {"ET", 0, 0, false, false},
                 {"EDE", 0, 0, false, false}, {"SDC", 0, 0, true, true}};
    TfALMAMOVI &f = Abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.cantidad << " " << c.precio);
        f.AgregarMovimientoClick(f.pbAgregar);
        Poner(f, "TipoMovimiento", QString::fromLatin1(c.tipo));
        f.Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(c.cantidad);
        f.Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(c.precio);
        // The focus is placed in the box before its enter handler runs, so the check sees whether
        // the handler left it there or sent it on.
        f.EditImporte->setFocus();
        f.EditImporteEnter(f.EditImporte);
        // Compares two conditions: the focus must be in the remarks exactly when the amount is
        // closed, so both a missing jump and a needless one fail.
        EXPECT_EQ(f.focusWidget() == f.EditObservaciones, !c.importeAccesible);
        f.EditPrecio->setFocus();
        f.EditPrecioEnter(f.EditPrecio);
        EXPECT_EQ(f.focusWidget() == f.EditObservaciones, !c.precioAccesible);
        f.pbCancelarClick(f.pbCancelar);
    }
}

TEST_F(EntradaMovimientos, LasComprobacionesDeLasCajas)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI', ControlUbicaciones = 'SI'"));
    TfALMAMOVI &f = Abrir();
    // Starts an insertion with a valid article and warehouse, spoils one field and validates. The
    // box passed in is the one being left, and a null pointer stands for the whole record. It
    // returns "bien" or the messages shown, joined by a slash.
    const auto comprobar = [&](const char *tipo, const char *campo, const QString &valor, QObject *caja) {
        f.AgregarMovimientoClick(f.pbAgregar);
        Poner(f, "TipoMovimiento", QString::fromLatin1(tipo));
        Poner(f, "CodigoArticulo", QStringLiteral("TUERCA-M8"));
        Poner(f, "CodigoAlmacen", QStringLiteral("AL1"));
        // Written after the valid values, so that the field under test replaces one of them and
        // the rest of the movement stays correct.
        if (campo) Poner(f, campo, valor);
        dialogos.clear();
        const bool correcto = f.ValidarDatosMovimiento(caja);
        f.pbCancelarClick(f.pbCancelar);
        return correcto ? QStringLiteral("bien") : Textos().join(u'/');
    };
    // The account is looked up among suppliers for EC and among customers for SV: 7 is a supplier,
    // 9 a customer and 99 neither. EI does not look it up, so 99 passes there. The messages join
    // the code with no blank, as in "AlmacenX9".
    const struct
    {
        const char *tipo, *campo, *valor;
        bool registro;
        const char *resultado;
    } casos[] = {
        {"EC", "CodigoArticulo", "NO-EXISTE", false, "No existe el Artículo"},
        {"EC", "CodigoAlmacen", "X9", true, "No existe el AlmacenX9"},
        // The exit's warehouse is not checked, nor the warehouse box on its own.
        {"SV", "CodigoAlmacen", "X9", true, "bien"},
        {"EC", "CodigoAlmacen", "X9", false, "bien"},
        {"EC", "CodigoCuenta", "99", false, "No existe el Proveedor"},
        {"EC", "CodigoCuenta", "7", false, "bien"},
        {"SV", "CodigoCuenta", "99", false, "No existe el Cliente"},
        {"SV", "CodigoCuenta", "9", false, "bien"},
        {"EI", "CodigoCuenta", "99", false, "bien"},
        {"EC", "Fecha", "", false, "Debe introducir la Fecha"},
        {"EC", "Hora", "", false, "Debe introducir la Hora"},
        {"EC", "Ubicacion", "Z'9", false, "No existe la UbicacionZ'9"},
        {"EC", "Ubicacion", "P1-A", false, "bien"},
    };
    // A field without a box of that name gives a null pointer, which the validation takes as the
    // whole record, so each name in the table must match a box.
    const auto cajaDe = [&f](const char *campo) -> QObject * {
        return f.findChild<QObject *>(QStringLiteral("Edit") + QString::fromLatin1(campo));
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.campo << "=" << c.valor << (c.registro ? " (registro)" : ""));
        EXPECT_EQ(comprobar(c.tipo, c.campo, QString::fromUtf8(c.valor), c.registro ? nullptr : cajaDe(c.campo)),
                  QString::fromUtf8(c.resultado));
    }
    // An account 0 passes for every type.
    for (int i = 0; i < f.EditTipoMovimiento->count(); ++i) {
        // The byte array is kept in a variable because the calls below use its pointer; that of a
        // temporary would be left dangling after this statement.
        const QByteArray tipo = f.EditTipoMovimiento->itemText(i).toLatin1();
        EXPECT_EQ(comprobar(tipo.constData(), "CodigoCuenta", QStringLiteral("0"), nullptr), QStringLiteral("bien")) << tipo.constData();
    }
    // The alternative code becomes the article's code.
    f.AgregarMovimientoClick(f.pbAgregar);
    Poner(f, "CodigoArticulo", QStringLiteral("T8"));
    EXPECT_TRUE(f.ValidarDatosMovimiento(f.EditCodigoArticulo));
    EXPECT_EQ(Texto(f, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));
    // Going from the article straight to the date checks nothing.
    Poner(f, "CodigoArticulo", QStringLiteral("NO-EXISTE"));
    // The validation looks at where the focus has gone, so the same wrong article that is refused
    // elsewhere passes here.
    f.EditFecha->setFocus();
    dialogos.clear();
    EXPECT_TRUE(f.ValidarDatosMovimiento(f.EditCodigoArticulo));
    EXPECT_TRUE(dialogos.isEmpty());
    // Accepting checks every box, and a refused movement writes nothing.
    EXPECT_FALSE(f.GrabarMovimiento());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No existe el Artículo")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(FilasMovimientos(), 0);
}

TEST_F(EntradaMovimientos, TextosQueNoSonNumerosNiFechasNoGraban)
{
    TfALMAMOVI &f = Abrir();
    // The three texts cannot be converted to the type of their field: letters for a quantity, day
    // 32 of month 13 for a date and a word for a document number.
    for (const auto &[caja, texto] : {std::pair{f.EditCantidad, "x"}, std::pair{f.EditFecha, "32/13/2026"},
                                      std::pair{f.EditNumeroDocumento, "doce"}}) {
        SCOPED_TRACE(texto);
        f.AgregarMovimientoClick(f.pbAgregar);
        Poner(f, "CodigoArticulo", QStringLiteral("TUERCA-M8"));
        caja->setText(QString::fromLatin1(texto));
        // setText does not emit textEdited, which Qt sends only for typing, so the signal is
        // emitted by hand to make the box treat the text as typed by the user.
        emit caja->textEdited(caja->text());
        dialogos.clear();
        EXPECT_FALSE(f.GrabarMovimiento());
        // Exactly one message: the failed conversion must not be followed by a second complaint
        // about the same box.
        EXPECT_EQ(dialogos.size(), 1);
        EXPECT_EQ(FilasMovimientos(), 0);
        f.pbCancelarClick(f.pbCancelar);
    }
}

TEST_F(EntradaMovimientos, UnaSalidaPorTraspasoOfreceLaEntradaEnOtroAlmacen)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    // Movement 1 puts 10 in AL1, so there is stock for the transfers; the query below leaves it
    // out with Numero > 1.
    ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 1, 10, QStringLiteral("AL1")), 0)
        << error.toStdString();
    TfALMAMOVI &f = Abrir();
    // Saves an exit by transfer of 4 from AL1, answering the question and choosing the target
    // warehouse in the search. The save must succeed whatever the answer, because the entry is an
    // extra step after the exit.
    const auto traspaso = [&](const QString &respuesta, const QString &almacen) {
        Nuevo(f, QStringLiteral("ST"), QStringLiteral("TUERCA-M8"), 4);
        Poner(f, "CodigoAlmacen", QStringLiteral("AL1"));
        respuestas = QStringList{respuesta};
        modales->buscar = almacen;
        dialogos.clear();
        EXPECT_TRUE(f.GrabarMovimiento()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Desea realizar el movimiento de Entrada por Traspaso desde Almacén?")});
        // After a saved insertion the form is already inserting the next movement, so that one is
        // cancelled before the next run.
        f.pbCancelarClick(f.pbCancelar);
    };
    traspaso(QStringLiteral("SI"), QStringLiteral("AL2"));
    // The entry repeats the quantity in the chosen warehouse, and both rows carry the hand-entry
    // mark.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT TipoMovimiento, CodigoAlmacen, Cantidad, Auto FROM MOVIMTO WHERE Numero > 1 "
                                                     "ORDER BY Numero")),
              (QStringList{QStringLiteral("ST|AL1|4|NO"), QStringLiteral("ET|AL2|4|NO")}));
    // An empty choice, or the answer "NO", makes no entry.
    traspaso(QStringLiteral("SI"), QString());
    traspaso(QStringLiteral("NO"), QStringLiteral("AL2"));
    EXPECT_EQ(FilasMovimientos(QStringLiteral("TipoMovimiento = 'ET'")), 1);
    // Three runs leave three exits but one entry, so declining the entry does not undo the exit.
    EXPECT_EQ(FilasMovimientos(QStringLiteral("TipoMovimiento = 'ST'")), 3);
}

TEST_F(EntradaMovimientos, UnMovimientoGeneradoSePreguntaAntesDeCambiarloOEliminarlo)
{
    // The helper writes through the module without the form, which leaves Auto at SI; that mark is
    // what triggers the extra question.
    const int generado = Movimiento(QStringLiteral("TUERCA-M8"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 1, 10);
    ASSERT_GT(generado, 0) << error.toStdString();
    ASSERT_EQ(Columna(generado, QStringLiteral("Auto")), QStringLiteral("SI"));
    TfALMAMOVI &f = Abrir();
    ASSERT_TRUE(f.LocalizarMovimiento(generado));
    const QString cambiar = QStringLiteral("¡Este movimiento ha sido generado automáticamente desde otra sesión o programa!. "
                                           "¿Desea modificarlo en cualquier caso?");
    const QString eliminar = QStringLiteral("¡Este movimiento ha sido generado automáticamente desde otra sesión o programa!. "
                                            "¿Desea eliminarlo en cualquier caso?");
    // "NO" leaves the movement as it was.
    respuestas = QStringList{QStringLiteral("NO")};
    // Refusing raises EAbort, the silent exception, so the data set never enters editing and no
    // error message is shown.
    EXPECT_THROW(f.Table1->Edit(), EAbort);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    respuestas = QStringList{QStringLiteral("NO")};
    f.EliminarMovimientoClick(f.pbEliminar);
    EXPECT_EQ(FilasMovimientos(), 1);
    // The refused deletion stops at its first question: the usual confirmation is not in the list,
    // so it was not asked.
    EXPECT_EQ(Textos(), (QStringList{cambiar, eliminar}));

    // A confirmed change is written by the module and marked as entered by hand.
    respuestas = QStringList{QStringLiteral("SI")};
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(6);
    f.EditCantidadExit(f.EditCantidad);
    ASSERT_TRUE(f.GrabarMovimiento()) << dialogos.join(u'\n').toStdString();
    // The changed movement may not keep its number, so it is looked up again. The table has a
    // single row at this point, and the form must be standing on it.
    const int cambiado = Valor(QStringLiteral("SELECT MAX(Numero) FROM MOVIMTO")).toInt();
    // 6 units at price 1 give an amount and a stock of 6. One row means that the old movement was
    // replaced and not added to.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Cantidad, Importe, StockArticulo, Auto FROM MOVIMTO")),
              QStringList{QStringLiteral("6|6|6|NO")});
    // A saved change goes back to browsing, while a saved insertion opens the next one.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Numero"))->AsInteger(), cambiado);

    // A movement entered by hand is deleted after the usual question only.
    dialogos.clear();
    respuestas = QStringList{QStringLiteral("SI")};
    // The change has left Auto at NO, so only the general question comes and a single answer is
    // enough.
    f.EliminarMovimientoClick(f.pbEliminar);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿ Está seguro de querer eliminar el registro ?")});
    EXPECT_EQ(FilasMovimientos(), 0);
}

TEST_F(EntradaMovimientos, UnUsuarioDeSoloLecturaNoElimina)
{
    ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 1, 10), 0) << error.toStdString();
    // The read-only user is set before the form opens.
    Usuario(true);
    TfALMAMOVI &f = Abrir();
    f.EliminarMovimientoClick(f.pbEliminar);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Ud. no tiene autorización para realizar modificaciones!")});
    // The multiple deletion deletes through the data set, which refuses each row.
    respuestas = QStringList{QStringLiteral("SI"), QStringLiteral("SI")};
    f.EliminacionMultiple1->Click();
    EXPECT_EQ(FilasMovimientos(), 1);
}

TEST_F(EntradaMovimientos, UnMovimientoRechazadoConservaLoTecleado)
{
    // The server refuses a second movement of document 55.
    ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 1, 10), 0) << error.toStdString();
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET NumeroDocumento = 55"));
    // The index is created after the first row takes document 55, so any later write with 55 is
    // refused by the database and not by a check of the form.
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX MOVIMTO_Documento ON MOVIMTO (NumeroDocumento)"));
    TfALMAMOVI &f = Abrir();
    Nuevo(f, QStringLiteral("EI"), QStringLiteral("TORNILLO-M8"), 3);
    Poner(f, "NumeroDocumento", QStringLiteral("55"));
    Poner(f, "Observaciones", QStringLiteral("recuento"));
    EXPECT_FALSE(f.GrabarMovimiento());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ Movimiento no registrado !")});
    // Still being inserted, with what was typed.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Texto(f, "TipoMovimiento"), QStringLiteral("EI"));
    EXPECT_EQ(Texto(f, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));
    EXPECT_DOUBLE_EQ(Numero(f, "Cantidad"), 3);
    EXPECT_EQ(Texto(f, "NumeroDocumento"), QStringLiteral("55"));
    EXPECT_EQ(Texto(f, "Observaciones"), QStringLiteral("recuento"));
    EXPECT_EQ(FilasMovimientos(), 1);
    // Corrected, it is saved.
    Poner(f, "NumeroDocumento", QStringLiteral("56"));
    EXPECT_TRUE(f.GrabarMovimiento()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(FilasMovimientos(QStringLiteral("NumeroDocumento = 56 AND Auto = 'NO'")), 1);

    // A refused change stays in editing with its values too.
    f.pbCancelarClick(f.pbCancelar);
    ASSERT_TRUE(f.LocalizarMovimiento(Valor(QStringLiteral("SELECT Numero FROM MOVIMTO WHERE NumeroDocumento = 56")).toInt()));
    f.Table1->Edit();
    Poner(f, "NumeroDocumento", QStringLiteral("55"));
    f.Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(8);
    dialogos.clear();
    EXPECT_FALSE(f.GrabarMovimiento());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ Movimiento no registrado !")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_DOUBLE_EQ(Numero(f, "Cantidad"), 8);
    // The form still shows 8 and document 55, but the stored row keeps quantity 3 and document 56:
    // a refused change leaves the ledger as it was.
    EXPECT_EQ(FilasMovimientos(QStringLiteral("NumeroDocumento = 56 AND Cantidad = 3")), 1);
}

TEST_F(EntradaMovimientos, LaEliminacionMultipleRecalculaLosAcumulados)
{
    // The running stock of this ledger is 10, 7, 12, 10 and 14. With the two sales gone it must
    // become 10, 15 and 19, so the entries after them have to be rewritten.
    const struct
    {
        int dia;
        const char *tipo;
        double cantidad, precio;
    } libro[] = {{1, "EC", 10, 2}, {2, "SV", 3, 2}, {3, "EC", 5, 5}, {4, "SV", 2, 3}, {5, "EC", 4, 1}};
    for (const auto &m : libro)
        ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(m.dia), Hora(8), QString::fromLatin1(m.tipo), m.cantidad, m.precio,
                             m.cantidad * m.precio),
                  0)
            << error.toStdString();
    TfALMAMOVI &f = Abrir();
    // The sales only, as the record filter leaves them.
    f.Table1->SetFiltroUsuario(QStringLiteral("TipoMovimiento = 'SV'"));
    f.Table1->SetFiltered(true);
    ASSERT_EQ(f.Table1->RecordCount(), 2);
    respuestas = QStringList{QStringLiteral("SI"), QStringLiteral("SI")};
    f.EliminacionMultiple1->Click();
    const QString consulta = QStringLiteral("SELECT Numero, StockArticulo, PrecioMedio FROM MOVIMTO ORDER BY Numero");
    const QStringList quedan = Filas(nucleo->Database, consulta);
    ASSERT_EQ(quedan.size(), 3) << dialogos.join(u'\n').toStdString();
    // Field 1 of the last line is StockArticulo: 10 + 5 + 4 = 19. With the sales still counted it
    // would be 14.
    EXPECT_EQ(quedan.last().section(u'|', 1, 1), QStringLiteral("19"));
    // What a regeneration of the whole ledger gives.
    ASSERT_TRUE(Modulo().RegeneraMovimientos(QStringLiteral("TUERCA-M8"), QString(), QString(), QString(), QString(), 0, 0, 0,
                                             QString()));
    EXPECT_EQ(Filas(nucleo->Database, consulta), quedan);
    // The form still has its filter on, and no sale is left to show.
    EXPECT_EQ(f.Table1->RecordCount(), 0);
}

TEST_F(EntradaMovimientos, OtrosFormulariosLoSituanEnUnMovimiento)
{
    // The quantity equals the day, so the three movements differ, and they are numbered 1 to 3 in
    // the order written.
    for (int dia = 1; dia <= 3; ++dia)
        ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(dia), Hora(8), QStringLiteral("EC"), dia, 1, dia), 0);
    TfALMAMOVI &f = Abrir();
    // The form opens on the last movement, which gives the type proposed.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Numero"))->AsInteger(), 3);
    bool hallado = false;
    // Called by name through the meta-object, as a form that does not include this header would do
    // it. The method must stay invokable, with an int argument and a bool result, or the call
    // itself fails.
    ASSERT_TRUE(QMetaObject::invokeMethod(&f, "LocalizarMovimiento", Q_RETURN_ARG(bool, hallado), Q_ARG(int, 2)));
    EXPECT_TRUE(hallado);
    // The data set is found by its object name too, so Table1 must keep that name for callers that
    // reach it this way.
    auto *tabla = f.findChild<TDataSet *>(QStringLiteral("Table1"));
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Numero"))->AsInteger(), 2);
    EXPECT_EQ(Texto(f, "DescripcionArticulo"), QStringLiteral("Tuerca M8"));
    // A number that is not in the ledger gives false, and the caller has to check it.
    EXPECT_FALSE(f.LocalizarMovimiento(99));
}

TEST_F(EntradaMovimientos, ImprimirAbreElDocumentoDelMovimientoActual)
{
    {
        TKRMTable impresos;
        impresos.SetTableName(QStringLiteral("IMPRESO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&impresos));
    }
    for (int dia = 1; dia <= 3; ++dia)
        ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(dia), Hora(8), QStringLiteral("EC"), dia, 1, dia), 0);
    // The print button reaches the listing by its class name, so the class has to be registered
    // before the click.
    RegistrarClaseFormulario<TfALMALDMO>(QStringLiteral("TfALMALDMO"));
    TfALMAMOVI &f = Abrir();
    ASSERT_TRUE(f.LocalizarMovimiento(2));
    f.pbImprimir->click();
    TfALMALDMO *listado = nullptr;
    // The listing is not looked for as a child of the entry form but among all the widgets of the
    // application.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TfALMALDMO *>(w)) listado = l;
    ASSERT_NE(listado, nullptr) << dialogos.join(u'\n').toStdString();
    // Both ends of the range hold number 2, the movement located, and not 3, where the form opens.
    EXPECT_EQ(listado->DesdeMovimiento->text(), QStringLiteral("2"));
    EXPECT_EQ(listado->HastaMovimiento->text(), QStringLiteral("2"));
    // The listing outlives the click, so the test deletes it. An empty factory then takes the
    // place of the registered one, so that this test's class is not left under the name.
    delete listado;
    RegistrarClaseFormulario(QStringLiteral("TfALMALDMO"), TFabricaFormulario());
}

TEST_F(EntradaMovimientos, LaRejillaMuestraElLibroYSeOcultaConSuBoton)
{
    Parametros(QStringLiteral("ControlAlmacenes = 'SI', ControlNumeroLote = 'SI'"));
    // The types cover each colour of the type column: entries (EC, ET), exits (SV, ST) and a
    // defective entry (EDF). The transfer pair shares its day and hour, and EDF is the last
    // movement.
    const struct
    {
        int dia, hora;
        const char *articulo, *tipo, *almacen, *lote;
        double cantidad, precio;
    } libro[] = {{2, 8, "TORNILLO-M8", "EC", "AL1", "L-0301", 500, 0.42},  {3, 9, "TUERCA-M8", "EC", "AL1", "L-0302", 800, 0.18},
                 {4, 11, "TORNILLO-M8", "SV", "AL1", "L-0301", 120, 0.42}, {5, 16, "TORNILLO-M8", "ST", "AL1", "L-0301", 60, 0.42},
                 {5, 16, "TORNILLO-M8", "ET", "AL2", "L-0301", 60, 0.42},  {6, 10, "TUERCA-M8", "EDF", "AL1", "L-0302", 12, 0.18}};
    for (const auto &m : libro)
        ASSERT_GT(Movimiento(QString::fromLatin1(m.articulo), Dia(m.dia), Hora(m.hora, 15), QString::fromLatin1(m.tipo), m.cantidad,
                             m.precio, m.cantidad * m.precio, QString::fromLatin1(m.almacen), QString::fromLatin1(m.lote)),
                  0)
            << error.toStdString();
    // The accounts are written straight into the table: 7 for the purchases, 9 for the sale and
    // the defective entry.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET CodigoCuenta = 7 WHERE TipoMovimiento = 'EC'"));
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET CodigoCuenta = 9 WHERE TipoMovimiento IN ('SV', 'EDF')"));
    TfALMAMOVI &f = Abrir();
    f.resize(1150, 620);
    // The form is shown and its events are processed so that the layout and the rows are ready
    // before the grid is measured and drawn.
    f.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 6);
    // Row 5 is the last of the six. The form opens on it, so the account name and the type box
    // must belong to the same EDF movement.
    EXPECT_EQ(f.DBGrid1->model()->index(5, 1).data().toString(), QStringLiteral("EDF"));
    EXPECT_EQ(Texto(f, "NombreCuenta"), QStringLiteral("Montajes Norte"));
    EXPECT_EQ(f.EditTipoMovimiento->currentText(), QStringLiteral("EDF"));
    // The type box lists the names of the types.
    const QModelIndex primero = f.EditTipoMovimiento->model()->index(0, 0);
    QStyleOptionViewItem opcion;
    opcion.initFrom(f.EditTipoMovimiento->view());
    // The first entry has to be wider than its full name; a list showing bare codes of two or
    // three letters would be narrower.
    EXPECT_GT(f.EditTipoMovimiento->itemDelegate()->sizeHint(opcion, primero).width(),
              f.EditTipoMovimiento->fontMetrics().horizontalAdvance(QStringLiteral("Entrada por Compra")));
    // The picture is saved only when the variable gives a folder; no check depends on it.
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
        f.grab().save(capturas + QStringLiteral("/almamovi.png"));
    // The type column writes entries in blue, exits in red and defective entries in green.
    const QImage rejilla = f.DBGrid1->grab().toImage();
    int azules = 0, rojos = 0, verdes = 0;
    for (int y = 0; y < rejilla.height(); ++y)
        for (int x = 0; x < rejilla.width(); ++x) {
            const QColor c = rejilla.pixelColor(x, y);
            // A pixel counts when one channel is strong and the other two are under 60, which
            // leaves out black text, white background and greys. Green starts at 100, so a darker
            // green counts too. Only the presence of each colour is checked, not the number of
            // pixels.
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++azules;
            if (c.red() > 200 && c.blue() < 60 && c.green() < 60) ++rojos;
            if (c.green() > 100 && c.red() < 60 && c.blue() < 60) ++verdes;
        }
    EXPECT_GT(azules, 0);
    EXPECT_GT(rojos, 0);
    EXPECT_GT(verdes, 0);

    const int alto = f.height();
    f.pbRejilla->click();
    EXPECT_TRUE(f.PanelRejilla->isHidden());
    // Hiding the grid shrinks the form as well, and showing it again must restore the same height,
    // so the size lost has to be remembered.
    EXPECT_LT(f.height(), alto);
    f.pbRejilla->click();
    EXPECT_FALSE(f.PanelRejilla->isHidden());
    EXPECT_EQ(f.height(), alto);
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 6);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(EntradaMovimientos, LasBusquedasDeLasCajasYLaNavegacion)
{
    ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 1, 10), 0) << error.toStdString();
    // Marked as entered by hand, so that editing asks nothing and the queued modal answers are
    // used only by the searches.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET Auto = 'NO'"));
    TfALMAMOVI &f = Abrir();
    // A search puts the movement into editing and the chosen key into its box's field.
    modales->buscar = QStringLiteral("TORNILLO");
    f.BuscarDatosDBEdit(f.EditCodigoArticulo);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Texto(f, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));
    // The account of a purchase is a supplier; of a type without account there is no search.
    modales->buscar = QStringLiteral("Suministros");
    f.BuscarDatosDBEdit(f.EditCodigoCuenta);
    EXPECT_EQ(Texto(f, "CodigoCuenta"), QStringLiteral("7"));
    // Two searches so far, article and account. The last one must name the supplier table, since
    // the type is EC.
    ASSERT_EQ(modales->busquedas.size(), 2);
    EXPECT_TRUE(modales->busquedas.last().contains(QLatin1String("PROVEEDR"))) << modales->busquedas.last().toStdString();
    Poner(f, "TipoMovimiento", QStringLiteral("EI"));
    f.BuscarDatosDBEdit(f.EditCodigoCuenta);
    // The count stays at 2: for an internal entry the search box is not opened at all.
    EXPECT_EQ(modales->busquedas.size(), 2);
    // A cancelled search changes nothing.
    modales->buscar.clear();
    f.BuscarDatosDBEdit(f.EditCodigoArticulo);
    EXPECT_EQ(Texto(f, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));

    // Moving away saves the changed movement first; at the end the user is told.
    dialogos.clear();
    f.pbSiguienteMovimientoClick(f.pbSiguiente);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    // The move has written the article found and the new type, and account 7 stays although EI has
    // no account search.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, TipoMovimiento, CodigoCuenta, Auto FROM MOVIMTO")),
              QStringList{QStringLiteral("TORNILLO-M8|EI|7|NO")});
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Está Vd. en el último registro")});
    // A movement that cannot be saved stops the move and stays in editing.
    f.AgregarMovimientoClick(f.pbAgregar);
    Poner(f, "CodigoArticulo", QStringLiteral("NO-EXISTE"));
    dialogos.clear();
    // The failed validation blocks the navigation: only its own message appears and the insertion
    // is still open.
    f.pbPrimeroMovimientoClick(f.pbPrimero);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No existe el Artículo")});
}

TEST_F(EntradaMovimientos, UnaCompraRecalculaLasTarifasAutomaticas)
{
    Parametros(QStringLiteral("RecalculoTarifaAuto = 'SI', TipoPrecioRecalculoTarifa = 'Precio Compra'"));
    // The tariff starts at price 1 with a margin of 50 per cent, no tax and no rounding, so the
    // expected price is the purchase price times 1.5.
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio, PorcentajeMargen, AplicarIVA, "
                            "RecalculoTarifaAuto, RedondeoA) VALUES ('TORNILLO-M8', 1, 1, 50, 'NO', 'SI', 0)"));
    TfALMAMOVI &f = Abrir();
    // Saves one movement of 10 units at the given price and returns the tariff price that results,
    // after cancelling the insertion the form opens next.
    const auto grabar = [&](const char *tipo, double precio) {
        Nuevo(f, QString::fromLatin1(tipo), QStringLiteral("TORNILLO-M8"), 10);
        f.Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(precio);
        f.EditPrecioExit(f.EditPrecio);
        EXPECT_TRUE(f.GrabarMovimiento()) << dialogos.join(u'\n').toStdString();
        f.pbCancelarClick(f.pbCancelar);
        return Valor(QStringLiteral("SELECT Precio FROM TARIFA WHERE CodigoArticulo = 'TORNILLO-M8'")).toDouble();
    };
    // An internal entry is no purchase: the tariff stays; a purchase at 4 makes it 6.
    EXPECT_DOUBLE_EQ(grabar("EI", 8), 1);
    EXPECT_DOUBLE_EQ(grabar("EC", 4), 6);
}

TEST_F(EntradaMovimientos, ElLoteDeUnaSalidaSeEligeEntreLosQueTienenExistencias)
{
    Parametros(QStringLiteral("ControlNumeroLote = 'SI'"));
    // Two lots with different stocks, so the quantity proposed at the end tells which one was
    // taken.
    for (const auto &[lote, cantidad] : {std::pair{"L-01", 5.0}, std::pair{"L-02", 7.5}})
        ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(1), Hora(8), QStringLiteral("EC"), cantidad, 1, cantidad, QString(),
                             QString::fromLatin1(lote)),
                  0)
            << error.toStdString();
    QStringList vistos, titulos;
    // Replaces the answer to modal forms for this test: the lot list is handled here and any other
    // form goes to the usual responder. It captures the local lists by reference.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *lista = qobject_cast<TfGENEMLIS *>(&forma);
        if (!lista) {
            modales->Responder(forma);
            return;
        }
        titulos << lista->Caption();
        for (lista->Temporal->First(); !lista->Temporal->Eof(); lista->Temporal->Next())
            vistos << lista->Temporal->FieldByName(QStringLiteral("NumeroLote"))->AsString();
        // The user takes the second lot.
        lista->Temporal->First();
        lista->Temporal->Next();
        lista->SetModalResult(TModalResult::mrOk);
    };
    TfALMAMOVI &f = Abrir();
    f.AgregarMovimientoClick(f.pbAgregar);
    Poner(f, "TipoMovimiento", QStringLiteral("SV"));
    Poner(f, "CodigoArticulo", QStringLiteral("TUERCA-M8"));
    f.BuscarDatosDBEdit(f.EditNumeroLote);
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Selección de Numeros de Lote")});
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("L-01"), QStringLiteral("L-02")}));
    EXPECT_EQ(Texto(f, "NumeroLote"), QStringLiteral("L-02"));
    // The chosen lot also brings its stock as the quantity, 7.5 and not the 5 of L-01.
    EXPECT_DOUBLE_EQ(Numero(f, "Cantidad"), 7.5);
    // An entry's lot is typed, not chosen.
    Poner(f, "TipoMovimiento", QStringLiteral("EC"));
    f.BuscarDatosDBEdit(f.EditNumeroLote);
    // Still one title: no list was opened for the entry.
    EXPECT_EQ(titulos.size(), 1);
}
