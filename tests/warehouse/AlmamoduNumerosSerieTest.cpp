// Batch and serial numbers of movement insertions: the automatic batch number from the
// parameters' pattern and counter, the "AUTOMATICO" and "MANUAL" requests, the serial numbers
// proposed for a manufacturing entry of a serialised article and edited in the list editor,
// the counter taken under the parameter row's lock, and the price of a manufacturing entry.
#include "AlmamoduLotesPrueba.h"
#include "tests/platform/server/ChildProcess.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduHooks.h"

namespace {

const QString kDefinicionPropuesta =
    QStringLiteral("Titulo=Números de Lote Propuestos\r\nNumeroCampos=1\r\nOpciones=NoPermitirInsercion\r\n"
                   "DefinicionCampos=NumeroLote,ftString,20;\r\n");

// Article X is an ordinary one and S has ControlNumerosSerie set, so a test picks the serial
// number path by the article it inserts. The editor hook records its two arguments in definiciones
// and propuestas before it answers, which lets a test check what was proposed apart from what was
// stored.
class NumerosSerie : public ModuloLotes
{
protected:
    void SetUp() override
    {
        ModuloLotes::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function alone, so the
        // state is checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("X"));
        Articulo(QStringLiteral("S"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET ControlNumerosSerie = 'SI' WHERE Codigo = 'S'"));
        // The list editor gives the proposal back as it was shown, unless a test edits it.
        HooksGenemodu().mantenimientoLista = [this](const QString &parametros, const QString &datos) {
            definiciones << parametros;
            propuestas << datos;
            // An empty std::function tests false, so without an `editar` the proposal comes back
            // unchanged.
            return editar ? editar(datos) : datos;
        };
    }
    void TearDown() override
    {
        // The lambda captures this fixture, so it has to go before the fixture is destroyed; a
        // later call through the hook would otherwise use a dangling pointer.
        HooksGenemodu().mantenimientoLista = nullptr;
        ModuloLotes::TearDown();
    }

    // Sets the pattern and the counter together. A counter of 0 means that numbers carry no
    // counter part and that the counter stays at 0.
    void Patron(const QString &prefijo, int contador)
    {
        Parametros(QStringLiteral("PrefijoNLote = '%1', ContadorNLote = %2").arg(prefijo).arg(contador));
    }
    // Reads the stored value by SQL, not through the module's open parameter table, so it shows
    // what really reached the database. No row or a NULL would read as 0.
    int Contador() { return Filas(nucleo->Database, QStringLiteral("SELECT ContadorNLote FROM PARAALMA")).value(0).toInt(); }
    // Sorted by movement number, so the expected lists also check the order in which the serial
    // rows were numbered.
    QStringList Lotes(const QString &condicion)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT NumeroLote FROM MOVIMTO WHERE ") + condicion + QStringLiteral(" ORDER BY Numero"));
    }

    QStringList definiciones, propuestas;
    std::function<QString(const QString &)> editar;
};

// The number is built from parts joined by "/": the document, the line in four digits, the order's
// own batch and the counter in eight digits. Parts that don't apply are left out together with
// their slash.
TEST_F(NumerosSerie, NumeroDeLoteAutomatico)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, NumeroLote) VALUES (123, ''), (124, 'LX'), (125, 'Auto')"));
    const struct {
        const char *patron;
        int contador;
        const char *tipo;
        int documento, linea;
        const char *esperado;
    } casos[] = {
        {"DOC:6/LIN", 0, "EOF", 123, 2, "000123/0002"},
        {"DOC:6/LIN", 0, "EOF", 124, 2, "000124/0002/LX"},
        {"DOC:6/LIN", 0, "EOF", 125, 2, "000125/0002"},
        {"DOC:6/LIN", 0, "EC", 123, 2, "000123/0002"},
        // Other types carry no document part.
        {"DOC:6/LIN", 0, "EI", 123, 2, ""},
        {"DOC:0", 0, "EC", 123, 1, "123"},
        {"DOC", 0, "EC", 123, 1, "00000123"},
        {"DOC:9", 0, "EC", 123, 1, "00000123"},
        {"LOTE", 0, "EOF", 124, 1, "LX"},
        {"LOTE", 57, "EI", 0, 0, "00000057"},
        {"DOC:6", 3, "EC", 5, 0, "000005/00000003"},
    };
    for (const auto &c : casos) {
        Patron(QLatin1String(c.patron), c.contador);
        EXPECT_EQ(Modulo().AsignaNumeroLoteAutomatico(QLatin1String(c.tipo), c.documento, c.linea), QLatin1String(c.esperado))
            << c.patron << " " << c.tipo << " " << c.documento;
        // The counter is handed out once: the next number gets the next value.
        EXPECT_EQ(Contador(), c.contador == 0 ? 0 : c.contador + 1) << c.patron;
    }
    // With batch control off the answer is empty and the counter must stay at 57, so no value is
    // used up by a number nobody gets.
    Parametros(QStringLiteral("ControlNumeroLote = 'NO'"));
    Patron(QStringLiteral("LOTE"), 57);
    EXPECT_EQ(Modulo().AsignaNumeroLoteAutomatico(QStringLiteral("EI"), 0, 0), QString());
    EXPECT_EQ(Contador(), 57);
}

TEST_F(NumerosSerie, AutomaticoYManualEnLaInsercion)
{
    Patron(QStringLiteral("DOC:6/LIN"), 0);
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EC"), 2, {}, QStringLiteral("AUTOMATICO"), 0, {}, {}, 123, 2}),
              0)
        << error.toStdString();
    EXPECT_EQ(Lotes(QStringLiteral("1 = 1")), QStringList{QStringLiteral("000123/0002")});

    // "MANUAL" proposes the automatic number and takes what the user types.
    QStringList propuestas;
    // The dialog hands over its default text in MensajeRespuesta and takes the answer from the
    // same variable, so the proposal must be copied before it is overwritten. The list filled here
    // is the local one, which hides the fixture's member of the same name.
    responder = [&](TfGENEMENS &) {
        propuestas << MensajeRespuesta;
        MensajeRespuesta = QStringLiteral("MIO");
        return int(TfGENEMENS::mrOk);
    };
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EOF"), 2, {}, QStringLiteral("MANUAL"), 0, {}, {}, 9, 1}), 0);
    // The mark before the bar tells the kind of dialog: P for a prompt that takes text, C for a
    // question answered with yes or no.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("P|Introduzca el Número de Lote para la OF: 9 (Artículo: X): ")});
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("000009/0001")});
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EDF"), 2, {}, QStringLiteral("MANUAL"), 0, {}, {}, 9, 1}), 0);
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EI"), 2, {}, QStringLiteral("MANUAL")}), 0);
    // The first prompt was checked above, so mid(1) skips it. The wording follows the movement
    // type: EDF speaks of the defective pieces of the order, and EI, which has no document here,
    // names just the article.
    EXPECT_EQ(dialogos.mid(1),
              (QStringList{QStringLiteral("P|Introduzca el Número de Lote para las piezas defectuosas de la OF: 9 (Artículo: X): "),
                           QStringLiteral("P|Introduzca el Número de Lote para el Artículo: X: ")}));
    EXPECT_EQ(Lotes(QStringLiteral("TipoMovimiento <> 'EC'")),
              (QStringList{QStringLiteral("MIO"), QStringLiteral("MIO"), QStringLiteral("MIO")}));

    // Silently the automatic number stays.
    dialogos.clear();
    Silenciosa();
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(2), QStringLiteral("EC"), 2, {}, QStringLiteral("MANUAL"), 0, {}, {}, 77, 3}), 0);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(Lotes(QStringLiteral("NumeroDocumento = 77")), QStringList{QStringLiteral("000077/0003")});
}

// With batch control off, both request words must be stored as an empty batch. Written literally,
// "AUTOMATICO" would look like a real batch number. The counter doesn't move, and "MANUAL" opens
// no prompt.
TEST_F(NumerosSerie, SinControlDeLotesLasPeticionesNoSonLotes)
{
    Parametros(QStringLiteral("ControlNumeroLote = 'NO'"));
    Patron(QStringLiteral("DOC:6/LIN"), 57);
    for (const char *lote : {"AUTOMATICO", "MANUAL"})
        ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EC"), 2, {}, QLatin1String(lote), 0, {}, {}, 123, 2}), 0);
    EXPECT_EQ(Lotes(QStringLiteral("1 = 1")), (QStringList{QString(), QString()}));
    EXPECT_EQ(Contador(), 57);
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(NumerosSerie, SeriesDelRangoDeLaOrdenSaltandoLosUsados)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, NumeroLote) VALUES (50, '0100-0105')"));
    // Uses up 0101 inside the order's range, so the proposal has to step over it.
    ASSERT_NE(Escribir({QStringLiteral("S"), Dia(1), QStringLiteral("EI"), 1, {}, QStringLiteral("0101")}), 0);
    // The 3.7 units give three serial numbers, one for each whole unit. The batch passed in,
    // "ORIGINAL", is stored in none of the rows because the list's numbers take its place.
    const int primero = Escribir({QStringLiteral("S"), Dia(2), QStringLiteral("EOF"), 3.7, {}, QStringLiteral("ORIGINAL"), 0, {},
                                  {}, 50, 1, 2.5});
    ASSERT_NE(primero, 0) << error.toStdString();
    EXPECT_EQ(definiciones, QStringList{kDefinicionPropuesta});
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("0100\r\n0102\r\n0103")});
    EXPECT_EQ(Lotes(QStringLiteral("TipoMovimiento = 'EOF'")),
              (QStringList{QStringLiteral("0100"), QStringLiteral("0102"), QStringLiteral("0103")}));
    // One unit per row at the given price; the first row's number comes back.
    EXPECT_EQ(FilasMovimientos(QStringLiteral("TipoMovimiento = 'EOF' AND Cantidad = 1 AND Precio = 2.5 AND Importe = 2.5")), 3);
    EXPECT_EQ(Columna(primero, QStringLiteral("NumeroLote")), QStringLiteral("0100"));
    // One unit from the EI entry plus the three serial rows.
    EXPECT_DOUBLE_EQ(Modulo().StockArticulo(QStringLiteral("S")), 4);

    // Deleting the entry takes all its serial rows with it.
    ASSERT_TRUE(Modulo().EliminarMovimiento(primero));
    EXPECT_EQ(FilasMovimientos(QStringLiteral("TipoMovimiento = 'EOF'")), 0);
}

// Without a range in the order, the serial numbers are the automatic number followed by a
// four-digit sequence. DOC:0 makes "1" of document 1, which gives 10001, 10002 and 10003.
TEST_F(NumerosSerie, SeriesDelNumeroAutomaticoYSuEdicion)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, NumeroLote) VALUES (1, 'Auto'), (2, '')"));
    Patron(QStringLiteral("DOC:0"), 0);
    ASSERT_NE(Escribir({QStringLiteral("S"), Dia(1), QStringLiteral("EOF"), 3, {}, {}, 0, {}, {}, 1, 1}), 0);
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("10001\r\n10002\r\n10003")});
    EXPECT_EQ(Lotes(QStringLiteral("NumeroDocumento = 1")),
              (QStringList{QStringLiteral("10001"), QStringLiteral("10002"), QStringLiteral("10003")}));

    // The user changes one number and removes another.
    editar = [](const QString &) { return QStringLiteral("A1\r\n\r\n20002"); };
    // The number of proposals follows the size of the quantity without its sign: -2 proposes two
    // numbers. At price 3 each row then has an amount of -3.
    ASSERT_NE(Escribir({QStringLiteral("S"), Dia(1), QStringLiteral("EDF"), -2, {}, {}, 0, {}, {}, 2, 1, 3}), 0);
    EXPECT_EQ(propuestas.last(), QStringLiteral("20001\r\n20002"));
    EXPECT_EQ(Lotes(QStringLiteral("NumeroDocumento = 2")), (QStringList{QStringLiteral("A1"), QStringLiteral("20002")}));
    // A negative entry writes units of -1.
    EXPECT_EQ(FilasMovimientos(QStringLiteral("NumeroDocumento = 2 AND Cantidad = -1 AND Importe = -3")), 2);

    // An emptied list makes an ordinary entry of the whole quantity with the batch passed in.
    editar = [](const QString &) { return QString(); };
    ASSERT_NE(Escribir({QStringLiteral("S"), Dia(1), QStringLiteral("EOF"), 3, {}, QStringLiteral("PASADO"), 0, {}, {}, 3, 1}), 0);
    EXPECT_EQ(Lotes(QStringLiteral("NumeroDocumento = 3")), QStringList{QStringLiteral("PASADO")});
    EXPECT_EQ(FilasMovimientos(QStringLiteral("NumeroDocumento = 3 AND Cantidad = 3")), 1);
    // A serial number that cannot be written takes back the ones already written: here the
    // database refuses a second row of one serial number.
    Ejecutar(QStringLiteral("CREATE UNIQUE INDEX MOVIMTO_SerieUnica ON MOVIMTO (CodigoArticulo, NumeroLote)"));
    // The first B1 is accepted and the second breaks the unique index, so the failure comes when
    // one row is already written.
    editar = [](const QString &) { return QStringLiteral("B1\r\nB1"); };
    // Taken before the failed entry, since the undo has to restore the article's stock as well as
    // remove the row.
    const double stock = Modulo().StockArticulo(QStringLiteral("S"));
    EXPECT_EQ(Escribir({QStringLiteral("S"), Dia(1), QStringLiteral("EOF"), 2, {}, {}, 0, {}, {}, 5, 1}), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FilasMovimientos(QStringLiteral("NumeroDocumento = 5")), 0);
    EXPECT_DOUBLE_EQ(Modulo().StockArticulo(QStringLiteral("S")), stock);
    // Less than a unit is no serial entry.
    const int antes = int(propuestas.size());
    // Half a unit holds no whole unit, so the editor isn't called and the list of proposals keeps
    // its size. The entry itself is still written.
    ASSERT_NE(Escribir({QStringLiteral("S"), Dia(1), QStringLiteral("EOF"), 0.5, {}, QStringLiteral("L"), 0, {}, {}, 4, 1}), 0);
    EXPECT_EQ(propuestas.size(), antes);
}

// The range 1-1 covers one of the two units. The second must be looked for beyond the range, where
// 2 to 101 are all taken, and that long search raises the question. Answering no keeps the numbers
// found so far, so one row is written for a quantity of 2.
TEST_F(NumerosSerie, DemasiadosNumerosFueraDeLaOrdenPreguntaSiSeguir)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, NumeroLote) VALUES (60, '1-1')"));
    // Written straight into the table with movement numbers 1002 to 1101, which spares a hundred
    // insertions through the module.
    for (int n = 2; n <= 101; ++n)
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, NumeroLote) "
                                "VALUES (%1, 'S', '03/01/2026', '12/30/1899 08:00:00', 'EI', 1, '%2')")
                     .arg(1000 + n)
                     .arg(n));
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    ASSERT_NE(Escribir({QStringLiteral("S"), Dia(2), QStringLiteral("EOF"), 2, {}, {}, 0, {}, {}, 60, 1}), 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¡Los Números de Serie que exceden a los definidos en la orden son "
                                                   "demasiados!. ¿Desea continuar?")});
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("1")});
    EXPECT_EQ(Lotes(QStringLiteral("NumeroDocumento = 60")), QStringList{QStringLiteral("1")});
}

// A serial entry needs the editor. Without the hook the insertion must throw, not fall back to an
// ordinary entry, and it must do so before any row is written.
TEST_F(NumerosSerie, SinEditorDeListasNoHayPropuesta)
{
    HooksGenemodu().mantenimientoLista = nullptr;
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, NumeroLote) VALUES (1, 'Auto')"));
    int numero = 0;
    QString mensaje;
    EXPECT_THROW(Modulo().InsertarMovimiento(QStringLiteral("S"), Dia(1), Hora(8), QStringLiteral("EOF"), 0, QString(), 2, 0, 0,
                                             1, 1, QString(), 0, QString(), QString(), QString(), numero, mensaje),
                 ENoDisponible);
    EXPECT_EQ(FilasMovimientos(), 0);
}

// The child side: another workstation that edits the warehouse parameters under a pessimistic
// lock and keeps them.
class BloqueoContadorHijo : public ::testing::Test
{
};

// Runs in the second process and is skipped in a normal run. The database and its folder come from
// environment variables set by the parent test.
TEST_F(BloqueoContadorHijo, Retener)
{
    if (childRole() != "retener-parametros") GTEST_SKIP() << "runs only as a child of the batch counter tests";
    TKRMDatabase db;
    db.SetDatabaseName(QString::fromLocal8Bit(qgetenv("KRM_CHILD_DATABASE")));
    db.SetServerName(QString::fromLocal8Bit(qgetenv("KRM_CHILD_FOLDER")));
    db.SetLoginPrompt(false);
    db.Open();
    TKRMTable parametros;
    parametros.SetConnection(&db);
    parametros.SetTableName(QStringLiteral("PARAALMA"));
    parametros.Loaded();
    // The lock type is set before Edit, because a pessimistic lock is taken when editing starts
    // and not when the row is posted.
    parametros.SetLockType(TLockType::ltPessimistic);
    parametros.Open();
    parametros.First();
    parametros.Edit();
    // Reports whether the lock was really obtained, so the parent can stop if it wasn't. The table
    // stays in edit, and so keeps the row locked, while this call holds.
    reportAndHold("BLOQUEADO", parametros.TieneBloqueoRegistro() ? "si" : "no");
}

TEST_F(NumerosSerie, ElContadorBloqueadoSinReintentoNoInsertaNiAvanza)
{
    Patron(QStringLiteral("LOTE"), 57);
    ChildProcess hijo(QStringLiteral("BloqueoContadorHijo.*"),
                      {{"KRM_CHILD_ROLE", "retener-parametros"},
                       {"KRM_CHILD_FOLDER", datos.toLocal8Bit()},
                       {"KRM_CHILD_DATABASE", (AliasBaseDatosModelo + QStringLiteral("1")).toLocal8Bit()}});
    ASSERT_TRUE(hijo.started());
    // Waiting for the report fixes the order of events: without it the insertion could run before
    // the row is locked and the question would not appear.
    ASSERT_EQ(hijo.waitFor("BLOQUEADO"), QByteArray("si"));
    const QString pregunta =
        QStringLiteral("C|  ¡ El registro está bloqueado por otro usuario !.   ¿ Desea intentarlo de nuevo ?.");

    // Refusing the retry must leave no trace: no movement, the counter still at 57 and the
    // parameter table out of edit mode, ready for the next attempt.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    EXPECT_EQ(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EI"), 1, {}, QStringLiteral("AUTOMATICO")}), 0);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dialogos, QStringList{pregunta});
    EXPECT_EQ(FilasMovimientos(), 0);
    EXPECT_EQ(Contador(), 57);
    EXPECT_EQ(Modulo().Parametros->State(), TDataSetState::dsBrowse);

    // Trying again once the other workstation has let go takes the next value.
    dialogos.clear();
    // The child is ended inside the dialog, so the first attempt meets the lock and the retry
    // finds the row free. That is why exactly one question is expected.
    responder = [&hijo](TfGENEMENS &) {
        hijo.finish();
        return int(TfGENEMENS::mrYes);
    };
    ASSERT_NE(Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EI"), 1, {}, QStringLiteral("AUTOMATICO")}), 0)
        << error.toStdString();
    EXPECT_EQ(dialogos, QStringList{pregunta});
    EXPECT_EQ(Lotes(QStringLiteral("1 = 1")), QStringList{QStringLiteral("00000057")});
    EXPECT_EQ(Contador(), 58);
    // The module must also give up its own lock after advancing the counter, or other workstations
    // would be kept waiting.
    EXPECT_FALSE(Modulo().Parametros->TieneBloqueoRegistro());
}

// X has a standard price of 2.5 and Y has none, which separates the two ways of pricing a
// manufacturing entry. The PARAPROD row selects costing at standard price.
class PrecioMovimiento : public ModuloLotes
{
protected:
    void SetUp() override
    {
        ModuloLotes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("X"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 2.5 WHERE Codigo = 'X'"));
        Articulo(QStringLiteral("Y"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, TipoCalculoCostes) VALUES (1, 'A Precio Standard')"));
    }
};

// All three movements are written at price 1. The EOF entry of X is repriced to 2.5, with an
// amount of 4 x 2.5 = 10, while the purchase entry keeps its 1. Number 999 matches no movement and
// must pass without an error.
TEST_F(PrecioMovimiento, EntradaDeFabricacionAPrecioStandard)
{
    const int entrada = Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EOF"), 4, {}, {}, 0, {}, {}, 7, 1, 1});
    const int compra = Escribir({QStringLiteral("X"), Dia(1), QStringLiteral("EC"), 4, {}, {}, 0, {}, {}, 7, 1, 1});
    const int sinPrecio = Escribir({QStringLiteral("Y"), Dia(1), QStringLiteral("EOF"), 4, {}, {}, 0, {}, {}, 7, 2, 1});
    Modulo().AsignarPrecioMovimiento(entrada);
    Modulo().AsignarPrecioMovimiento(compra);
    Modulo().AsignarPrecioMovimiento(sinPrecio);
    Modulo().AsignarPrecioMovimiento(999);
    EXPECT_DOUBLE_EQ(Cifra(entrada, QStringLiteral("Precio")), 2.5);
    EXPECT_DOUBLE_EQ(Cifra(entrada, QStringLiteral("Importe")), 10);
    EXPECT_DOUBLE_EQ(Cifra(compra, QStringLiteral("Precio")), 1);
    // No standard price: the assembly cost, 0 for an article without components or operations.
    EXPECT_DOUBLE_EQ(Cifra(sinPrecio, QStringLiteral("Precio")), 0);
    EXPECT_DOUBLE_EQ(Cifra(sinPrecio, QStringLiteral("Importe")), 0);

    // The same entry that was priced above now throws, so the exception comes from the costing
    // method and not from the movement.
    Ejecutar(QStringLiteral("UPDATE PARAPROD SET TipoCalculoCostes = 'A Coste Real'"));
    EXPECT_THROW(Modulo().AsignarPrecioMovimiento(entrada), ENoDisponible);
}

} // namespace
