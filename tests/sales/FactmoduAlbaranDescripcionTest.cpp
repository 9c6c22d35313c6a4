// Delivery notes written from descriptions: numbering, value encoding, lines added to a note,
// stock exits with the line numbers written, refusals of outside input, a line the server
// refuses (nothing stays), and the descriptions built for a customer and a series.
#include "VentasPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "sales/FactmodX.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QStringList>

namespace {

// The leading A| is the kind mark under which the fixture records a notice in dialogos, as P|
// marks a question. Both texts stop at "Mensaje: " with its trailing blank, so a test can append
// the exact reason when the program words it, or match only the beginning when the reason comes
// from the database server.
const QString kErrorLinea = QStringLiteral("A|Se ha producido un error insertando el registro de Línea de Albarán. Mensaje: ");
const QString kErrorCabecera = QStringLiteral("A|Se ha producido un error insertando el registro de Albarán. Mensaje: ");

// Fixture that runs GenerarAlbaran against real tables and then reads them back with SQL. It
// leaves one customer (5), two articles (A and B), warehouse controls switched off and numbering
// without series, so a test needs to state only what differs from that.
class AlbaranDescripcion : public Ventas
{
protected:
    // Runs after the base set-up, because the queries need the connection that it prepares. A skip
    // or fatal failure in the base only returns from the base function, so it has to be asked for
    // here; otherwise the inserts below would run without a usable database.
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("MOVIMTO"), QStringLiteral("ALMACEN"), QStringLiteral("NALMACEN"), QStringLiteral("PARAALMA"),
                     QStringLiteral("CLIEARTI")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        // Emptied first so that the row with IdRegistro 1 is the only one and its insert cannot
        // meet an earlier one.
        Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, ControlUbicaciones, "
                                "AlertaStockArticulo, MontajeAutomatico) VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
        // The row was written with plain SQL, behind the back of the module's own dataset. Without
        // this refresh the module could go on working with the parameters it had read before.
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
        Series(QStringLiteral("NO"));
        // The doubled quote stores O'Brien, which checks that a name with a quote survives being
        // copied to a note. Payment method 4 differs on purpose from the 7 of the series used
        // later, so the result shows which of the two was taken.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda, TipoPortes, ImportePortesPorDefecto, CodigoFPago) "
                                "VALUES (5, 'O''Brien', 1, 'En Factura', 12, 4)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('A', 'Tornillo', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('B', 'Tuerca', 'Normal')"));
        // Messages raised while preparing the data are dropped, since the tests compare dialogos
        // exactly or expect it to be empty.
        dialogos.clear();
    }

    // Leaves a single parameter row and makes the module read it again, so a test can change the
    // numbering mode halfway. The value goes into the SQL text as it is and must not contain
    // quotes; the callers pass SI or NO.
    void Series(const QString &valor)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series) VALUES (1, '%1')").arg(valor));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    // Gives 2 March 2026 in the regional format, the form in which descriptions carry dates. The
    // queries look for the same day between '2026-03-02' and '2026-03-03', so both have to change
    // together.
    static QString Fecha() { return DateToStr(EncodeDate(2026, 3, 2)); }

    QStringList Consulta(const QString &sql) { return Filas(nucleo->Database, sql); }
    int Contar(const QString &tabla) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }

    // Line, article, quantity and movement of each line of a note, with the movement's type,
    // quantity, document line and account.
    QStringList LineasYMovimientos(int nota)
    {
        // The left join keeps lines that have no movement; their four movement columns come out
        // empty, as in "1|A|1||||". An inner join would hide such lines and a missing movement
        // would look like a missing line.
        return Consulta(QStringLiteral("SELECT L.Linea, L.CodigoArticulo, L.Cantidad, M.TipoMovimiento, M.Cantidad, M.LineaDocumento, "
                                    "M.CodigoCuenta FROM LALBARAN L LEFT JOIN MOVIMTO M ON M.Numero = L.NumeroMovimiento "
                                    "WHERE L.NumeroAlbaran = %1 ORDER BY L.Linea")
                         .arg(nota));
    }
};

} // namespace

TEST_F(AlbaranDescripcion, NuevoAlbaranConSusLineasYMovimientos)
{
    // Takes number 500, the one that the description asks for, so the new note has to move on to
    // 501.
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente) VALUES (500, 5)"));
    // One name=value pair per line. The rowguid pair and the pair without a name are accepted and
    // raise no message, unlike an unknown column, which is refused in a later test. The middle dot
    // in Observaciones stands for a line break and is read back as CR LF.
    const QString cabecera = QStringList{QStringLiteral("NumeroAlbaran=500"),
                                         QStringLiteral("rowguid=ABC"),
                                         QStringLiteral("=sin nombre"),
                                         QStringLiteral("Fecha=") + Fecha(),
                                         QStringLiteral("Hora=") + DateTimeToStr(EncodeDateTime(2026, 3, 2, 10, 30, 0, 0)),
                                         QStringLiteral("CodigoCliente=5"),
                                         QStringLiteral("SuPedido=Pedido 'urgente' \"ya\""),
                                         QStringLiteral("DtoComercial=12,5"),
                                         QStringLiteral("Observaciones=Primera·Segunda")}
                                 .join(kCRLF);
    // Each text line is a note line with its pairs separated by bars. The sample also covers a
    // closing bar, an empty line that must produce nothing, and a last line without Linea. The
    // values 77 and 9 contradict the header on purpose.
    const QString lineas = QStringList{QStringLiteral("Linea=1|NumeroAlbaran=77|CodigoCliente=9|CodigoArticulo=A|Descripcion=O'Brien|Cantidad=12,5|"
                                                      "NumeroLote=12,5|DescripcionAmpliada=Uno·Dos|"),
                                       QStringLiteral("Linea=2|CodigoArticulo=B|Cantidad=-3"),
                                       QString(),
                                       QStringLiteral("CodigoArticulo=A|Cantidad=1")}
                               .join(kCRLF);
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(cabecera, lineas, QString()), 501);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoCliente, SuPedido, DtoComercial, Observaciones FROM ALBARAN WHERE NumeroAlbaran = 501")),
              QStringList{"5|Pedido 'urgente' \"ya\"|12,5|Primera\r\nSegunda"});
    // The regional date is stored as a date.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 501 AND Fecha >= '2026-03-02' AND Fecha < '2026-03-03'")),
              QStringLiteral("1"));
    // The real column reads 12,5 as 12.5; the text column keeps it; the note's customer and
    // number replace those of the line.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT Linea, Descripcion, Cantidad, NumeroLote, DescripcionAmpliada, CodigoCliente, NumeroAlbaran "
                                   "FROM LALBARAN WHERE Linea = 1")),
              QStringList{"1|O'Brien|12,5|12,5|Uno\r\nDos|5|501"});
    // -3 is a return of 3; the line without its number takes the next free one after line 2.
    EXPECT_EQ(LineasYMovimientos(501), (QStringList{"1|A|12,5|SV|12,5|1|5", "2|B|-3|EDV|3|2|5", "3|A|1|SV|1|3|5"}));
    // The movements take the day of the note and not the day on which the test runs; all three
    // must fall within it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE NumeroDocumento = 501 AND Fecha >= '2026-03-02' "
                                   "AND Fecha < '2026-03-03'")),
              QStringLiteral("3"));
}

// An empty header means that no note is created: the lines go to the note named by NumeroAlbaran,
// and the call returns that note's number.
TEST_F(AlbaranDescripcion, LineasAgregadasAUnAlbaranExistente)
{
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (600, '2026-03-02', 5)"));
    // These lines are inserted directly, so they have no stock movement. That tells them apart
    // from the lines that GenerarAlbaran adds.
    for (int l = 1; l <= 3; ++l)
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad) VALUES (600, %1, 'A', 1)").arg(l));
    // Only the first line names note 600, and the second follows it there. Numbers 1 and 2 are
    // taken, so the lines become 4 and 5 after the existing 3. The movements must carry 4 and 5 as
    // well, not the numbers asked for, or they would point at other lines of the note.
    const QString lineas = QStringLiteral("NumeroAlbaran=600|Linea=1|CodigoArticulo=A|Cantidad=4\r\nLinea=2|CodigoArticulo=B|Cantidad=5");
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(QString(), lineas, QString()), 600);
    EXPECT_EQ(LineasYMovimientos(600), (QStringList{"1|A|1||||", "2|A|1||||", "3|A|1||||", "4|A|4|SV|4|4|5", "5|B|5|SV|5|5|5"}));

    // Lines whose numbers are free keep them.
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(QString(), QStringLiteral("NumeroAlbaran=600|Linea=10|CodigoArticulo=A|Cantidad=1"), QString()), 600);
    // 10 is kept although the last line was 5, so gaps in the numbering are allowed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(Linea) FROM LALBARAN WHERE NumeroAlbaran = 600")), QStringLiteral("10"));

    // A note that does not exist.
    dialogos.clear();
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(QString(), QStringLiteral("NumeroAlbaran=999|Linea=1|CodigoArticulo=A|Cantidad=1"), QString()), 0);
    EXPECT_EQ(dialogos, QStringList{"A|¡ El albarán 999 no existe !"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 999")), QStringLiteral("0"));
}

// Covers a refusal that only the server can make: the description is well formed, so the failure
// comes while writing and has to be undone.
TEST_F(AlbaranDescripcion, UnaLineaRechazadaNoDejaNada)
{
    // The lines' table refuses a quantity of 7.
    Ejecutar(QStringLiteral("DROP TABLE LALBARAN"));
    // The table is rebuilt because the refusal must come from the server itself. A quantity of 2
    // passes the check and 7 breaks it.
    Ejecutar(QStringLiteral("CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, CodigoArticulo VARCHAR(30) NULL, "
                            "Cantidad FLOAT NULL CHECK (Cantidad <> 7), Cantidad2 FLOAT NULL, Descripcion VARCHAR(40) NULL, "
                            "CodigoCliente INT NULL, NumeroMovimiento INT NULL, PRIMARY KEY (NumeroAlbaran, Linea))"));
    const QString cabecera = QStringLiteral("Fecha=") + Fecha() + kCRLF + QStringLiteral("CodigoCliente=5");
    const QString lineas = QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=2\r\nLinea=2|CodigoArticulo=B|Cantidad=7");
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(cabecera, lineas, QString()), 0);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(kErrorLinea)) << dialogos.first().toStdString();
    // The server's wording depends on its version and language, so the test only asks that some
    // text follows the prefix.
    EXPECT_GT(dialogos.first().size(), kErrorLinea.size()) << "the server's reason";
    EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("LALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 0);

    // Silently: the same answer without a message; then a good note is written as usual.
    dialogos.clear();
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(cabecera, lineas, QStringLiteral("Silenciosa")), 0);
    EXPECT_TRUE(dialogos.isEmpty());
    // The answer is 1, the first number of an empty table: the two failed attempts used up no
    // number.
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(cabecera, QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=2"), QString()), 1);
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 1);

    // Inside the caller's unit of work the failure marks it to be undone and leaves it open.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    // With a transaction already open, the failed call must not close it, because the caller may
    // have written other things in it. It raises ErrorEnTransaccion, and undoing the work is left
    // to the caller.
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(cabecera, lineas, QStringLiteral("Silenciosa")), 0);
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_TRUE(ErrorEnTransaccion);
    // The test acts as the caller here: it rolls back and then lowers the flag, which is shared
    // state and would otherwise still report an error to whatever runs next.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    ErrorEnTransaccion = false;
    // The one note and one movement left are those of the good call made before the transaction.
    EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 1);
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 1);
}

TEST_F(AlbaranDescripcion, DescripcionesIncorrectasSeRechazanSinEscribirNada)
{
    // Note 600 gives the counts a known starting point of 1, and it is the note that "600 OR 1=1"
    // would reach if the number were pasted into a condition instead of being checked.
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (600, '2026-03-02', 5)"));
    const QString cabecera = QStringLiteral("Fecha=") + Fecha() + kCRLF + QStringLiteral("CodigoCliente=5");
    const QString linea = QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=1");
    // A header, its lines and the exact message expected. An empty header selects the path that
    // adds lines to an existing note.
    struct Caso
    {
        QString cabecera, lineas, aviso;
    };
    // The prefix of each message tells which part was refused, header or line. A bar inside a
    // value cuts it, so "Caja|grande" leaves "grande" as a pair without an equals sign. 1e999 is
    // beyond the range of a double (about 1.8e308) and is refused instead of being stored as
    // infinity. Names are quoted in the message with inner quotes doubled, which turns Cantidad'
    // into 'Cantidad'''. The last message has two blanks because no note number was given.
    const Caso casos[] = {
        {cabecera + kCRLF + QStringLiteral("Inventado=1"), linea,
         kErrorCabecera + QStringLiteral("La columna 'Inventado' no existe en la tabla ALBARAN.")},
        {cabecera + kCRLF + QStringLiteral("Fecha) VALUES (1); DROP TABLE CLIENTE; --=x"), linea,
         kErrorCabecera + QStringLiteral("La columna 'Fecha) VALUES (1); DROP TABLE CLIENTE; --' no existe en la tabla ALBARAN.")},
        {cabecera + kCRLF + QStringLiteral("C=1"), linea, kErrorCabecera + QStringLiteral("La columna 'C' no existe en la tabla ALBARAN.")},
        {cabecera + kCRLF + QStringLiteral("Observaciones"), linea,
         kErrorCabecera + QStringLiteral("El texto 'Observaciones' no es de la forma nombre=valor.")},
        {cabecera + kCRLF + QStringLiteral("DtoComercial=diez"), linea,
         kErrorCabecera + QStringLiteral("El valor 'diez' de la columna DtoComercial no es un número.")},
        {cabecera + kCRLF + QStringLiteral("CodigoAgente=1.5"), linea,
         kErrorCabecera + QStringLiteral("El valor '1.5' de la columna CodigoAgente no es un número.")},
        {QStringLiteral("Fecha=ayer"), linea, kErrorCabecera + QStringLiteral("El valor 'ayer' de la columna Fecha no es una fecha.")},
        {QStringLiteral("NumeroAlbaran=-1\r\nCodigoCliente=5"), linea,
         kErrorCabecera + QStringLiteral("No hay un número de albarán disponible para la serie 0.")},
        {QStringLiteral("NumeroAlbaran=abc"), linea, kErrorCabecera + QStringLiteral("El valor 'abc' de NumeroAlbaran no es un número entero.")},
        {cabecera, linea + QStringLiteral("|Color=Rojo"), kErrorLinea + QStringLiteral("La columna 'Color' no existe en la tabla LALBARAN.")},
        {cabecera, QStringLiteral("Linea=1|Descripcion=Caja|grande|Cantidad=1"),
         kErrorLinea + QStringLiteral("El texto 'grande' no es de la forma nombre=valor.")},
        {cabecera, QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=doce"),
         kErrorLinea + QStringLiteral("El valor 'doce' de la columna Cantidad no es un número.")},
        {cabecera, QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=1e999999"),
         kErrorLinea + QStringLiteral("El valor '1e999999' de la columna Cantidad no es un número.")},
        {cabecera, QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=1e999"),
         kErrorLinea + QStringLiteral("El valor '1e999' de la columna Cantidad no es un número.")},
        {cabecera, QStringLiteral("Linea=uno|CodigoArticulo=A|Cantidad=1"),
         kErrorLinea + QStringLiteral("El valor 'uno' de Linea no es un número entero.")},
        // The second line is wrong: the first is not written either.
        {cabecera, linea + kCRLF + QStringLiteral("Linea=2|Cantidad'=1"),
         kErrorLinea + QStringLiteral("La columna 'Cantidad''' no existe en la tabla LALBARAN.")},
        {QString(), QStringLiteral("NumeroAlbaran=600 OR 1=1|Linea=1|CodigoArticulo=A|Cantidad=1"),
         QStringLiteral("A|¡ El albarán 600 OR 1=1 no existe !")},
        {QString(), QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=1"), QStringLiteral("A|¡ El albarán  no existe !")},
    };
    for (const Caso &c : casos) {
        // Names the failing case in the output, since the whole table of cases shares the same
        // assertions.
        SCOPED_TRACE(c.cabecera.toStdString() + " / " + c.lineas.toStdString());
        dialogos.clear();
        EXPECT_EQ(MDFacturacion->GenerarAlbaran(c.cabecera, c.lineas, QString()), 0);
        // Comparing the whole list also proves that there was one message and no more.
        EXPECT_EQ(dialogos, QStringList{c.aviso});
        EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 1);
        EXPECT_EQ(Contar(QStringLiteral("LALBARAN")), 0);
        EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 0);
        // The customer table still has its row, so the DROP TABLE written inside a column name was
        // not executed.
        EXPECT_EQ(Contar(QStringLiteral("CLIENTE")), 1);
    }

    // Under numbering by series with no series 0 a header without a number has no number to
    // start from.
    Series(QStringLiteral("SI"));
    dialogos.clear();
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(cabecera, linea, QString()), 0);
    EXPECT_EQ(dialogos, QStringList{kErrorCabecera + QStringLiteral("No hay un número de albarán disponible para la serie 0.")});
    EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 1);
}

// Uses the other form of GenerarAlbaran, which takes a customer, a series and a short list of
// items, and builds the descriptions itself.
TEST_F(AlbaranDescripcion, AlbaranDeUnClienteYUnaSerie)
{
    Series(QStringLiteral("SI"));
    // Payment method 7 competes with the customer's 4; the note is expected to carry 7, so the
    // series wins.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Descripcion, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (3, 'S', 6, 7, '')"));
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Cambio, Decimales) VALUES (1, 'Euro', 1, 2)"));
    // Only the first article has a price for the customer's tariff.
    CrearTablas({QStringLiteral("TARIFA")});
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Tarifa = 1 WHERE Codigo = 5"));
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('A', 1, 2.5)"));
    // Items are separated by a middle dot, and each holds article, description and quantity.
    // "Tornillo largo" differs from the stored "Tornillo" to show which text is kept, and C is not
    // among the articles.
    const int nota = MDFacturacion->GenerarAlbaran(5, 3, QStringLiteral("Su 'pedido'"), QStringLiteral("A|Tornillo largo|2·B|Tuerca|3,5·C|Arandela|1"), QString());
    // Six digits, as the series asks: 3 for the series, followed by 00001 for its first note.
    EXPECT_EQ(nota, 300001);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoCliente, SuPedido, CodigoFPago, Nombre, TipoPortes, ImportePortes, CodigoMoneda FROM ALBARAN "
                                   "WHERE NumeroAlbaran = 300001")),
              QStringList{"5|Su 'pedido'|7|O'Brien|En Factura|12|1"});
    // The article's own texts replace the item's; an article that does not exist keeps the
    // item's. Without the customer's conditions price and amount are 0.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe FROM LALBARAN "
                                   "WHERE NumeroAlbaran = 300001 ORDER BY Linea")),
              (QStringList{"1|A|Tornillo|2|2,5|5", "2|B|Tuerca|3,5|0|0", "3|C|Arandela|1|0|0"}));
    EXPECT_EQ(LineasYMovimientos(300001), (QStringList{"1|A|2|SV|2|1|5", "2|B|3,5|SV|3,5|2|5", "3|C|1|SV|1|3|5"}));

    // A series that does not exist gives no note.
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(5, 8, QString(), QStringLiteral("A|Tornillo|1"), QString()), 0);
    EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 1);

    // An extension that implements the operation answers instead.
    MDFacturacionExt = new TMDFacturacionExt(QCoreApplication::instance());
    // Operations are listed by name between colons. With the name listed, the call goes to the
    // extension object, whose answer here is 0; the built-in code would have written a second
    // note.
    facturacion::MetodosExtImplementados = QStringLiteral(":GenerarAlbaran:");
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(5, 3, QString(), QStringLiteral("A|Tornillo|1"), QString()), 0);
    // The list and the pointer are global. The list is emptied before the object is deleted, so
    // that no call can be sent to an object that is gone, and later tests find the built-in code
    // again.
    facturacion::MetodosExtImplementados.clear();
    delete MDFacturacionExt;
    MDFacturacionExt = nullptr;
    EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 1);
}

// Here the refusal comes from the stock movement and not from the note's own tables, yet nothing
// of the note may remain.
TEST_F(AlbaranDescripcion, UnMovimientoNoRegistradoNoDejaNada)
{
    // Under warehouse control a line without its warehouse asks for one; no answer refuses
    // the movement, and with it the note.
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    // Needed after the UPDATE, as in the set-up: the module has to see the control switched on.
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    const QString cabecera = QStringLiteral("Fecha=") + Fecha() + kCRLF + QStringLiteral("CodigoCliente=5");
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(cabecera, QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=2"), QString()), 0);
    // Two messages in this order: the question for the warehouse, then the notice that the
    // movement was not registered. The size is asserted first because reading at(1) from a shorter
    // list would be out of range.
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(dialogos.at(0).startsWith(QLatin1String("P|"))) << dialogos.at(0).toStdString();
    EXPECT_EQ(dialogos.at(1), QStringLiteral("A|¡ Movimiento no registrado !\r\nEl movimiento del artículo A no tiene el almacén asignado."));
    EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("LALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 0);
}

// A note's lines that name a customer-order line leave that line's state as the sent quantity
// says, inside the note's unit of work: delivered in full it is finished, a finished line sent
// short stays finished without a question, and an order whose state cannot be written undoes
// the note.
class AlbaranDescripcionPedidos : public AlbaranDescripcion
{
protected:
    void SetUp() override
    {
        // The base fixture supplies the customer and articles that the order refers to, so it goes
        // first, with the same check for a skip or failure afterwards.
        AlbaranDescripcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PEDIDO"), QStringLiteral("LPEDIDO")});
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Estado) VALUES (12, 5, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Estado) VALUES "
                                "(12, 1, 'A', 10.5, 100.50, 'Pendiente'), (12, 2, 'B', 4, 2.5, 'Terminado')"));
        dialogos.clear();
    }

    QString Cabecera() const { return QStringLiteral("Fecha=") + Fecha() + kCRLF + QStringLiteral("CodigoCliente=5"); }
    // Gives both lines in one text, such as "1|Pendiente,2|Terminado", so a change in the wrong
    // line shows up too.
    QString Estados() { return Consulta(QStringLiteral("SELECT Linea, Estado FROM LPEDIDO WHERE NumeroRegistro = 12 ORDER BY Linea")).join(u','); }
};

TEST_F(AlbaranDescripcionPedidos, LaLineaServidaEnteraQuedaTerminada)
{
    const int nota = MDFacturacion->GenerarAlbaran(
        Cabecera(), QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=10,5|Precio=100,50|NumeroRegistro=12|LineaRegistro=1"), QString());
    ASSERT_GT(nota, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Estados(), QStringLiteral("1|Terminado,2|Terminado"));
    // The order's state is worked out again from its lines.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDO WHERE NumeroRegistro = 12")), QStringLiteral("Terminado"));
}

TEST_F(AlbaranDescripcionPedidos, UnaEntregaParcialDejaPendienteYNoReabreSinPreguntar)
{
    // Line 1 sent short stays pending; line 2 was finished by hand and, sent short, is not
    // reopened: no question is asked.
    const int nota = MDFacturacion->GenerarAlbaran(Cabecera(),
                                                   QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=2,5|NumeroRegistro=12|LineaRegistro=1\r\n"
                                                                  "Linea=2|CodigoArticulo=B|Cantidad=1,5|NumeroRegistro=12|LineaRegistro=2"),
                                                   QString());
    ASSERT_GT(nota, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Estados(), QStringLiteral("1|Pendiente,2|Terminado"));
    // One pending line is enough to keep the whole order pending.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDO WHERE NumeroRegistro = 12")), QStringLiteral("Pendiente"));
}

TEST_F(AlbaranDescripcionPedidos, UnPedidoSinEstadoPosibleDeshaceElAlbaran)
{
    // The order headers are gone: the line's state is written, the order's cannot be, and the
    // note with its lines, movements and that state are undone.
    Ejecutar(QStringLiteral("DROP TABLE PEDIDO"));
    const int nota = MDFacturacion->GenerarAlbaran(
        Cabecera(), QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=10,5|NumeroRegistro=12|LineaRegistro=1"), QString());
    EXPECT_EQ(nota, 0);
    ASSERT_EQ(dialogos.size(), 1);
    // A failure in the order is reported as a failure of the note line that names it.
    EXPECT_TRUE(dialogos.at(0).startsWith(kErrorLinea)) << dialogos.at(0).toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("LALBARAN")), 0);
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 0);
    EXPECT_EQ(Estados(), QStringLiteral("1|Pendiente,2|Terminado"));
}

// The reference to the order line is checked as a number like the other values; "uno" refuses the
// whole note and leaves the order as it was.
TEST_F(AlbaranDescripcionPedidos, UnaLineaDePedidoQueNoEsNumeroSeRechaza)
{
    EXPECT_EQ(MDFacturacion->GenerarAlbaran(Cabecera(), QStringLiteral("Linea=1|CodigoArticulo=A|Cantidad=1|NumeroRegistro=12|LineaRegistro=uno"),
                                            QString()),
              0);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.at(0).startsWith(kErrorLinea)) << dialogos.at(0).toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ALBARAN")), 0);
    EXPECT_EQ(Estados(), QStringLiteral("1|Pendiente,2|Terminado"));
}
