// A supplier's delivery note received as an XML file becomes a goods receipt: the platform's
// layout as the system writes it for its customers, and the system's own layout. The receipt,
// its lines, their "EC" movements and the answered order lines are one unit of work.
#include "OdettePrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "sales/Factmodu.h"
#include "tests/support/CarpetaFuentesPrueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Runs delivery-note files through the two importers of MDOdette and checks the rows they leave in
// the database. SetUp builds a single scenario: supplier 56, note 123 with two lines, and order 55
// with three. Each test turns that note into a file with Documento, or writes one with
// EntradaPropia or Escribir, and hands the path to an importer. The importer returns the receipt
// number, or 0 for a refused file, and explains itself in `problemas`. Lista, Valor and Contar
// then read the tables back, while `dialogos` and TransaccionEnCurso show whether a message was
// raised or a transaction left open.
class ImportarAlbaran : public EnCadaMotor<ModuloOdette>
{
protected:
    // SetUp also fills MONEDA, FPAGO, PROVEEDR, ARTICULO and PROVARTI. They are not in this list,
    // so the base fixture has to provide them.
    QStringList TablasMas() const override
    {
        return {QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"), QStringLiteral("CLIENTE"),
                QStringLiteral("DIRCCION"), QStringLiteral("PEDIDO"), QStringLiteral("CLIEARTI"),
                QStringLiteral("DESARTIC"), QStringLiteral("GACLIART"), QStringLiteral("ENTRADA"),
                QStringLiteral("LENTRADA"), QStringLiteral("PEDIDOC"), QStringLiteral("LPEDIDOC"),
                QStringLiteral("MOVIMTO"), QStringLiteral("ALMACEN"), QStringLiteral("NALMACEN"),
                QStringLiteral("PARAALMA")};
    }
    void SetUp() override
    {
        EnCadaMotor<ModuloOdette>::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, and a skip does the
        // same. Without this return the statements below would still run with the fixture not
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The module is a global that outlives a single test, so it is built anew here, after the
        // base fixture is up. Deleting a null pointer does nothing, which covers the state
        // TearDown leaves behind.
        delete MDFacturacion;
        MDFacturacion = new TMDFacturacion(QCoreApplication::instance());
        MDFacturacion->ModuloDatosCreate(MDFacturacion);
        // One parameter row with each control off is the plain case in which the import asks for
        // no warehouse. The test on warehouse control switches ControlAlmacenes to 'SI' on this
        // same row.
        Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, "
                                "ControlUbicaciones, AlertaStockArticulo, MontajeAutomatico) "
                                "VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
        // The row was written with direct SQL, which the already created MDAlmacen does not
        // notice. Its Parametros table has to be refreshed after any such change, or it goes on
        // with the values it read earlier.
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros, QStringLiteral("Apertura/Cierre"));
        // Emptied first so that code 1 cannot clash with a currency already there, and is known to
        // have two decimals and a rate of 1.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, SituacionEfectoPago) VALUES (1, 'Recibo', 'Iniciativa Propia')"));
        // The sender: a customer of ours writes the note; we (CIF A00000001) are also its supplier here.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF) VALUES (30, 'Cliente & Hijos', 'B30303030')"));
        // The sender is matched by CIF, so this value must be the one the notes carry. 'Pagados'
        // is set on this row and not on the note, which lets a test see that the receipt took the
        // carriage terms from the supplier.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF, CodigoMoneda, CodigoFPago, TipoPortes) "
                                "VALUES (56, 'Talleres', 'A00000001', 1, 1, 'Pagados')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('TOR', 'Tornillo', '8412345678905')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoEAN) VALUES ('CH', 'Chapa', '')"));
        // The supplier's own code of the sheet, as its note names it.
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (56, 'CH', 'CH')"));
        // SuPedido '55' links the note to the order 55 inserted below, and the trade discount of
        // 2.5 is expected again in the receipt's header.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio, "
                                "CodigoFPago, SuPedido, DtoComercial) VALUES (123, '2025-03-10', 30, 'Cliente', 1, 1, 1, "
                                "'55', 2.5)"));
        // The two lines come to 12.5 x 10.5 = 131.25 and 4 x 25.25 = 101.
        Linea(1, QStringLiteral("TOR"), 12.5, 10.5);
        Linea(2, QStringLiteral("CH"), 4, 25.25);
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, CodigoMoneda, Cambio, Estado) "
                                "VALUES (55, 56, 1, 1, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Precio, Importe, "
                                "Estado) VALUES (55, 1, 'TOR', 12.5, 10.5, 131.25, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Precio, Importe, "
                                "Estado) VALUES (55, 2, 'TOR', 100.5, 10.5, 1055.25, 'Pendiente')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Precio, Importe, "
                                "Estado) VALUES (55, 3, 'CH', 10, 25.25, 252.5, 'Pendiente')"));
    }

    void TearDown() override
    {
        // Goes before the base TearDown, the reverse of the order in SetUp. The pointer is cleared
        // so that the next SetUp does not delete the same object twice.
        delete MDFacturacion;
        MDFacturacion = nullptr;
        EnCadaMotor<ModuloOdette>::TearDown();
    }

    void Linea(int linea, const QString &articulo, double cantidad, double precio)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, "
                                "Importe, Dto1, Dto2, Dto3, PorcentajeIVA, PorcentajeRgo, CodigoCliente) "
                                "VALUES (123, %1, '%2', 'Línea %1', %3, %4, %5, 0, 0, 0, 21, 5.2, 30)")
                     .arg(linea).arg(articulo).arg(cantidad).arg(precio).arg(cantidad * precio));
    }

    // The platform's delivery note 123 as the system writes it; another number renumbers the
    // note and its lines first.
    QString Documento(int numero = 123)
    {
        // Only rows still numbered 123 are renumbered, so a test that needs both documents must
        // ask for 123 first. After Documento(124) there is no note 123 left to write.
        if (numero != 123) {
            Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroAlbaran = %1 WHERE NumeroAlbaran = 123").arg(numero));
            Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroAlbaran = %1 WHERE NumeroAlbaran = 123").arg(numero));
        }
        const QString path = MDOdette->GenerarAlbaranTeskaNet(numero);
        // The file name pads the number to eight digits: 123 gives Alb00000123.xml. EXPECT is used
        // because ASSERT cannot appear in a function that returns a value; any dialogue texts are
        // printed as the likely cause.
        EXPECT_EQ(path, carpeta + QStringLiteral("/Alb%1.xml").arg(numero, 8, 10, QLatin1Char('0')))
            << dialogos.join(u'\n').toStdString();
        return path;
    }

    // A note of the system's own layout from the supplier of the CIF (by default A00000001,
    // supplier 56), numbered `albaran` (none when empty), with the given <Linea> elements.
    QString EntradaPropia(const QString &nombre, const QString &albaran, const QString &lineas,
                          const QString &cif = QStringLiteral("A00000001"))
    {
        // An empty number leaves the whole element out instead of writing it empty. `lineas` is
        // inserted as it stands, so callers supply valid markup and can include character
        // references. There is no XML declaration, and XML then takes the text as UTF-8, which is
        // how it is encoded here.
        return Escribir(nombre, (QStringLiteral("<Entrada>") +
                                 (albaran.isEmpty() ? QString() : QStringLiteral("<NumeroAlbaran>") + albaran + QStringLiteral("</NumeroAlbaran>")) +
                                 QStringLiteral("<Fecha>2025-03-10</Fecha><Emisor><CIF>") + cif +
                                 QStringLiteral("</CIF></Emisor><Lineas>") + lineas +
                                 QStringLiteral("</Lineas></Entrada>"))
                                    .toUtf8());
    }

    QString Escribir(const QString &nombre, const QByteArray &texto)
    {
        // A name used again overwrites the earlier file, since WriteOnly truncates; the loops over
        // bad notes count on that. The file is closed when `f` goes out of scope, so its content
        // is complete before the importer opens it.
        const QString path = dir.filePath(nombre);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return path;
    }

    // value(0) gives an empty string when the query returns no row, so a missing record shows up
    // as a failed comparison and not as a crash.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
    // Each row arrives as one string with its columns joined by '|'. Expected values therefore use
    // a decimal comma and day/month/year dates, and a column without a value is an empty piece
    // between bars.
    QStringList Lista(const QString &sql) { return Filas(nucleo->Database, sql); }
    int Contar(const QString &tabla) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }
};

// The full path for the platform's layout: a file made from note 123 is received as goods from
// supplier 56, answering order 55.
TEST_P(ImportarAlbaran, AlbaranDeLaPlataformaComoRecepcion)
{
    const QString path = Documento();
    QString problemas;
    // A 0 asks the importer to choose the number. ENTRADA is empty, so the first one is 1.
    const int registro = MDOdette->ImportarAlbaranTeskaNet(path, 0, problemas);
    ASSERT_EQ(registro, 1) << problemas.toStdString();
    EXPECT_EQ(problemas, QString());
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroAlbaran, CodigoProveedor, CodigoMoneda, CodigoFPago, TipoPortes, "
                                   "DtoComercial FROM ENTRADA")),
              QStringList{QStringLiteral("123|56|1|1|Pagados|2,5")});
    // The ISO date gives the day at midnight in both columns.
    EXPECT_EQ(Lista(QStringLiteral("SELECT Fecha, Hora FROM ENTRADA")), QStringList{QStringLiteral("10/03/2025|10/03/2025")});
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, NumeroPedido, LineaPedido, "
                                   "CodigoProveedor FROM LENTRADA ORDER BY Linea")),
              (QStringList{QStringLiteral("1|TOR|12,5|10,5|55|1|56"), QStringLiteral("2|CH|4|25,25|55|3|56")}));
    // One "EC" movement per line, of the same quantity, named by the line.
    EXPECT_EQ(Lista(QStringLiteral("SELECT m.TipoMovimiento, m.CodigoArticulo, m.Cantidad, m.NumeroDocumento, "
                                   "m.LineaDocumento FROM MOVIMTO m JOIN LENTRADA l ON l.NumeroMovimiento = m.Numero "
                                   "ORDER BY l.Linea")),
              (QStringList{QStringLiteral("EC|TOR|12,5|1|1"), QStringLiteral("EC|CH|4|1|2")}));
    // The join above sees only movements that a receipt line points to. The plain count shows that
    // there is no further movement without a line.
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 2);
    // Only the answered order line is finished; a short delivery leaves its line as it was.
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, Estado FROM LPEDIDOC ORDER BY Linea")),
              (QStringList{QStringLiteral("1|Terminado"), QStringLiteral("2|Pendiente"), QStringLiteral("3|Pendiente")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Neither a missing order nor an unknown sender stops the receipt. It is stored with supplier 0
// and lines tied to no order, and the caller is told about the CIF.
TEST_P(ImportarAlbaran, SinPedidoYProveedorDesconocido)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET SuPedido = ''"));
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET CIF = 'B99999999'"));
    const QString path = Documento();
    QString problemas;
    // A number given by the caller is used as it is when free, so the result is 40 although the
    // table is empty and 1 would be next.
    const int registro = MDOdette->ImportarAlbaranTeskaNet(path, 40, problemas);
    ASSERT_EQ(registro, 40) << problemas.toStdString();
    // The import succeeded and still left a message, so text in `problemas` does not by itself
    // mean failure. Only a returned 0 does.
    EXPECT_TRUE(problemas.contains(QStringLiteral("A00000001"))) << problemas.toStdString();
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroRegistro, CodigoProveedor FROM ENTRADA")), QStringList{QStringLiteral("40|0")});
    // Order 55 still has pending TOR and CH lines, yet none is chosen by article alone. Without an
    // order number in the note both references stay 0.
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, NumeroPedido, LineaPedido FROM LENTRADA ORDER BY Linea")),
              (QStringList{QStringLiteral("1|0|0"), QStringLiteral("2|0|0")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE Estado = 'Terminado'")), QStringLiteral("0"));
    // No SQL error was shown for the "Ninguno" order.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(ImportarAlbaran, LineaRechazadaNoDejaNada)
{
    const QString path = Documento();
    // A row already in the way of the second receipt line makes its insert fail after its
    // movement was written.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Descripcion) VALUES (1, 2, 'Huérfana')"));
    // The database error below is provoked on purpose, so the silence level is raised for this
    // call alone and put back before the checks.
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    QString problemas;
    EXPECT_EQ(MDOdette->ImportarAlbaranTeskaNet(path, 0, problemas), 0);
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_TRUE(problemas.contains(QStringLiteral("No ha sido posible insertar el Registro/Línea 1 / 2"))) << problemas.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ENTRADA")), 0);
    EXPECT_EQ(Lista(QStringLiteral("SELECT Descripcion FROM LENTRADA")), QStringList{QStringLiteral("Huérfana")});
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE Estado = 'Terminado'")), QStringLiteral("0"));
    // The error path has to close its unit of work too; a flag left set would make later work look
    // as if it belonged to this failed import.
    EXPECT_FALSE(TransaccionEnCurso);
}

// Two workstations importing notes one after the other without a given number: each takes the
// next number of the table as it stands, past an entry another workstation stored meanwhile.
TEST_P(ImportarAlbaran, DosPuestosTomanNumerosDistintos)
{
    QString problemas;
    ASSERT_EQ(MDOdette->ImportarAlbaranTeskaNet(Documento(), 0, problemas), 1) << problemas.toStdString();
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, NumeroAlbaran) VALUES (2, 'Otro puesto')"));
    // With receipts 1 and 2 stored the next number is 3. A counter remembered from the first
    // import would give 2 and clash with the row just inserted.
    ASSERT_EQ(MDOdette->ImportarAlbaranTeskaNet(Documento(124), 0, problemas), 3) << problemas.toStdString();
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroRegistro, NumeroAlbaran FROM ENTRADA ORDER BY NumeroRegistro")),
              (QStringList{QStringLiteral("1|123"), QStringLiteral("2|Otro puesto"), QStringLiteral("3|124")}));
    // Receipt 2 was inserted as a bare header, so it has no lines and does not appear in the
    // grouping.
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroRegistro, COUNT(*) FROM LENTRADA GROUP BY NumeroRegistro ORDER BY NumeroRegistro")),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("3|2")}));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 4);
}

// A note the supplier sent before is refused, whether a number is given or not: one receipt,
// one movement per line, and the receipt that holds it named.
TEST_P(ImportarAlbaran, AlbaranYaRecibidoDelProveedor)
{
    // The second line has a negative price, which is accepted like any other number.
    const QString path = EntradaPropia(
        QStringLiteral("a77.xml"), QStringLiteral("A-77"),
        QStringLiteral("<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>12.5</Cantidad><Precio>10.5</Precio></Linea>"
                       "<Linea><Articulo><Codigo>CH</Codigo></Articulo><Cantidad>2.5</Cantidad><Precio>-181.5</Precio></Linea>"));
    QString problemas;
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(path, 0, problemas), 1) << problemas.toStdString();
    // Number 40 is free, so its refusal can only come from the note being a repeat and not from a
    // clash of receipt numbers.
    for (const int numero : {0, 40}) {
        EXPECT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(path, numero, problemas), 0) << numero;
        // The comparison is for equality, and `problemas` is the same variable in each round. It
        // therefore also shows that the importer replaces the text of the previous call instead of
        // adding to it.
        EXPECT_EQ(problemas, QStringLiteral("Error: El albarán A-77 del proveedor 56 ya está en la entrada 1.\r\n")) << numero;
        EXPECT_FALSE(TransaccionEnCurso);
    }
    // The same note number written otherwise is the same note.
    EXPECT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(
                  EntradaPropia(QStringLiteral("a77bis.xml"), QStringLiteral("a-77"),
                                QStringLiteral("<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>1</Cantidad>"
                                               "<Precio>2.5</Precio></Linea>")),
                  0, problemas),
              0);
    // The message quotes the number as this file spells it, a-77, while the stored receipt keeps
    // A-77. The comparison ignores case and must do so on each database engine.
    EXPECT_EQ(problemas, QStringLiteral("Error: El albarán a-77 del proveedor 56 ya está en la entrada 1.\r\n"));
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroRegistro, NumeroAlbaran, CodigoProveedor FROM ENTRADA")),
              QStringList{QStringLiteral("1|A-77|56")});
    EXPECT_EQ(Contar(QStringLiteral("LENTRADA")), 2);
    // A count of 1 together with the sums 12.5 and 2.5 shows that the refused attempts neither
    // added a second movement nor raised the quantity of the first.
    EXPECT_EQ(Lista(QStringLiteral("SELECT LineaDocumento, COUNT(*), SUM(Cantidad) FROM MOVIMTO WHERE TipoMovimiento = 'EC' "
                                   "GROUP BY LineaDocumento ORDER BY LineaDocumento")),
              (QStringList{QStringLiteral("1|1|12,5"), QStringLiteral("2|1|2,5")}));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A line break and "name=" inside a value of the file are part of the value: they never reach
// another column of the row.
TEST_P(ImportarAlbaran, TextoConSaltosNoAnadeColumnas)
{
    // The line breaks are passed as character references because an XML parser turns a literal CR
    // LF into a single LF. Written as &#13;&#10; both characters reach the value.
    const auto nota = [this](const char *descripcion) {
        return EntradaPropia(QStringLiteral("saltos.xml"), QStringLiteral("S-1"),
                             QStringLiteral("<Linea><Articulo><Codigo>TOR</Codigo><Descripcion>%1</Descripcion></Articulo>"
                                            "<Cantidad>2</Cantidad><Precio>10,50</Precio></Linea>")
                                 .arg(QLatin1String(descripcion)));
    };
    QString problemas;
    // Too long for the description's 40 characters: refused whole, nothing of it written.
    EXPECT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(nota("Tornillo&#13;&#10;NumeroFactura=777&#13;&#10;NumeroLote=L-HACK"), 0,
                                                   problemas),
              0);
    EXPECT_EQ(Contar(QStringLiteral("ENTRADA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 0);
    // The result is 1, so the refused attempt did not use up a receipt number.
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(nota("Tor&#13;&#10;NumeroFactura=77&#13;&#10;NumeroLote=L-HACK"), 0, problemas), 1)
        << problemas.toStdString();
    // The line breaks are swapped for '#' to make them visible in the expected text. NumeroFactura
    // and NumeroLote stay empty, and the amount is 2 x 10.50 = 21.
    EXPECT_EQ(Lista(QStringLiteral("SELECT REPLACE(Descripcion, CHAR(13) + CHAR(10), '#'), NumeroFactura, NumeroLote, Importe "
                                   "FROM LENTRADA")),
              QStringList{QStringLiteral("Tor#NumeroFactura=77#NumeroLote=L-HACK|||21")});
}

// A quantity or price written with a decimal comma is the same number in the receipt line and
// in its stock movement; one that does not read as a number refuses the note, nothing written.
TEST_P(ImportarAlbaran, NumerosDelAlbaranConComaOIlegibles)
{
    // Quantity and price are taken as text, so that a value that is not a number can be put into
    // the note. The two-argument arg() replaces both places in one pass.
    const auto linea = [](const char *cantidad, const char *precio) {
        return QStringLiteral("<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>%1</Cantidad><Precio>%2</Precio></Linea>")
            .arg(QLatin1String(cantidad), QLatin1String(precio));
    };
    QString problemas;
    // The two lines mix the notations, a comma in three values and a point in the fourth, and
    // include a negative quantity with a trailing zero: "-181,50" has to be stored as -181.5.
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(EntradaPropia(QStringLiteral("coma.xml"), QStringLiteral("C-1"),
                                                                 linea("12,5", "10,5") + linea("-181,50", "2.5")),
                                                   0, problemas),
              1)
        << problemas.toStdString();
    // Quantity and price are read from the receipt line and from its movement side by side, since
    // each is stored in its own table and the two must agree.
    EXPECT_EQ(Lista(QStringLiteral("SELECT l.Linea, l.Cantidad, l.Precio, m.Cantidad, m.Precio FROM LENTRADA l "
                                   "JOIN MOVIMTO m ON m.Numero = l.NumeroMovimiento ORDER BY l.Linea")),
              (QStringList{QStringLiteral("1|12,5|10,5|12,5|10,5"), QStringLiteral("2|-181,5|2,5|-181,5|2,5")}));
    // The three cases are a thousands point combined with a decimal comma, a letter O in place of
    // a zero, and a word as the price. A guess or a partial reading, such as 12 for "12O", would
    // put a wrong quantity in stock, so the note is refused instead.
    const struct
    {
        const char *cantidad, *precio, *problema;
    } ilegibles[] = {
        {"1.500,25", "10.5", "Error: la cantidad \"1.500,25\" de la línea 2 del albarán no es un número."},
        {"12O", "10.5", "Error: la cantidad \"12O\" de la línea 2 del albarán no es un número."},
        {"4", "diez", "Error: el precio \"diez\" de la línea 2 del albarán no es un número."},
    };
    for (const auto &c : ilegibles) {
        SCOPED_TRACE(c.problema);
        EXPECT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(EntradaPropia(QStringLiteral("mal.xml"), QStringLiteral("C-2"),
                                                                     linea("1", "1") + linea(c.cantidad, c.precio)),
                                                       0, problemas),
                  0);
        EXPECT_TRUE(problemas.contains(QString::fromUtf8(c.problema))) << problemas.toStdString();
        // The counts are those left by note C-1: one receipt, two lines and two movements.
        EXPECT_EQ(Contar(QStringLiteral("ENTRADA")), 1);
        EXPECT_EQ(Contar(QStringLiteral("LENTRADA")), 2);
        EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 2);
    }
}

// The check is the supplier's note: another supplier's note of the same number, and notes
// without a number, are received each time.
TEST_P(ImportarAlbaran, AlbaranDeOtroProveedorOSinNumero)
{
    const QString linea =
        QStringLiteral("<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>12.5</Cantidad><Precio>10.5</Precio></Linea>");
    QString problemas;
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(EntradaPropia(QStringLiteral("a77.xml"), QStringLiteral("A-77"), linea), 0,
                                                   problemas),
              1)
        << problemas.toStdString();
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF, CodigoMoneda, CodigoFPago, TipoPortes) "
                            "VALUES (57, 'Forjas', 'B57575757', 1, 1, 'Pagados')"));
    // Number A-77 already exists, but for supplier 56. The other CIF leads to supplier 57, so the
    // pair of supplier and number is new.
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(
                  EntradaPropia(QStringLiteral("otro.xml"), QStringLiteral("A-77"), linea, QStringLiteral("B57575757")), 0,
                  problemas),
              2)
        << problemas.toStdString();
    const QString sinNumero = EntradaPropia(QStringLiteral("sinnumero.xml"), QString(), linea);
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(sinNumero, 0, problemas), 3) << problemas.toStdString();
    // The very same file is imported twice. With no number there is nothing to compare, so it
    // gives receipts 3 and 4.
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(sinNumero, 0, problemas), 4) << problemas.toStdString();
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroRegistro, NumeroAlbaran, CodigoProveedor FROM ENTRADA ORDER BY NumeroRegistro")),
              (QStringList{QStringLiteral("1|A-77|56"), QStringLiteral("2|A-77|57"), QStringLiteral("3||56"),
                           QStringLiteral("4||56")}));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 4);
}

// The ordered quantity is read as the number it is: a delivery short of it by a fraction
// leaves the order line pending, one that covers it finishes the line and the order.
TEST_P(ImportarAlbaran, CantidadPedidaConDecimales)
{
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC WHERE Linea <> 1"));
    struct Caso
    {
        const char *pedida, *entregada, *estado;
    };
    // Each pair exposes a particular misreading. Taking 12.5 as 12 would let 12.4 finish the line,
    // and cutting 12.125 to two decimals would let 12.12 do so. 1234.5 would show trouble with a
    // thousands separator, and 13 of 12.5 shows that an excess also finishes it.
    const Caso casos[] = {
        {"12.5", "4", "Pendiente"},         {"12.5", "12.4", "Pendiente"},  {"12.5", "12.5", "Terminado"},
        {"12.125", "12.125", "Terminado"}, {"12.125", "12.12", "Pendiente"}, {"12.5", "13", "Terminado"},
        {"1234.5", "1234.5", "Terminado"}, {"1234.5", "1234", "Pendiente"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        // The state is put back for each case, since an earlier one may have finished the line. No
        // WHERE is needed, as the order has just one line by now.
        Ejecutar(QStringLiteral("UPDATE LPEDIDOC SET Cantidad = %1, Estado = 'Pendiente'").arg(QLatin1String(c.pedida)));
        Ejecutar(QStringLiteral("UPDATE PEDIDOC SET Estado = 'Pendiente'"));
        const QString path = EntradaPropia(QStringLiteral("pedido%1.xml").arg(++n), QStringLiteral("P-%1").arg(n),
                                           QStringLiteral("<Linea><NumeroPedido>55</NumeroPedido><Articulo><Codigo>TOR</Codigo>"
                                                          "</Articulo><Cantidad>%1</Cantidad><Precio>10.5</Precio></Linea>")
                                               .arg(QLatin1String(c.entregada)));
        QString problemas;
        // Receipts are not cleared between cases and a short delivery is received as well, so the
        // n-th case gives receipt n. Each case has its own note number, because a repeated one
        // would be refused.
        ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(path, 0, problemas), n) << problemas.toStdString();
        const QString caso = QString::fromLatin1(c.entregada) + QStringLiteral(" de ") + QString::fromLatin1(c.pedida);
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE Linea = 1")), QString::fromLatin1(c.estado)) << caso.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM PEDIDOC WHERE NumeroPedido = 55")), QString::fromLatin1(c.estado))
            << caso.toStdString();
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A number given by the caller that is already taken makes the import fail. It does not move on to
// the next free number, as it would when asked with 0.
TEST_P(ImportarAlbaran, CabeceraRechazadaTresVeces)
{
    const QString path = Documento();
    // This row has no supplier and another note number, so what stands in the way is the receipt
    // number 7 itself and not a repeated note.
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, NumeroAlbaran) VALUES (7, 'Otro')"));
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    QString problemas;
    EXPECT_EQ(MDOdette->ImportarAlbaranTeskaNet(path, 7, problemas), 0);
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_TRUE(problemas.contains(QStringLiteral("No ha sido posible insertar el Registro 7"))) << problemas.toStdString();
    // The receipt that already held number 7 keeps its own content; the failed import neither
    // overwrites it nor hangs lines on it.
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroRegistro, NumeroAlbaran FROM ENTRADA")), QStringList{QStringLiteral("7|Otro")});
    EXPECT_EQ(Contar(QStringLiteral("LENTRADA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 0);
    EXPECT_FALSE(TransaccionEnCurso);
}

// Covers the parts of the system's own layout that the generated notes leave out: a separate time,
// a typed discount, items with a quote, and an item without a code.
TEST_P(ImportarAlbaran, EntradaPropiaConFechaYHora)
{
    const QString path = Escribir(
        QStringLiteral("entrada.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Entrada><NumeroAlbaran>A-9</NumeroAlbaran><Fecha>2025-03-10</Fecha>"
        "<Hora>2025-03-10T08:30:00</Hora><Emisor><CIF>A00000001</CIF></Emisor>"
        "<Descuentos><Descuento Tipo=\"EAB\"><Porcentaje>2.5</Porcentaje></Descuento></Descuentos>"
        "<Lineas><Linea><NumeroPedido>55</NumeroPedido><Articulo><Codigo>TOR</Codigo><Descripcion>Tornillo O'Brien</Descripcion>"
        "</Articulo><Cantidad>12.5</Cantidad><Precio>10.5</Precio></Linea>"
        "<Linea><Articulo><Codigo>O'X</Codigo><Descripcion>Raro</Descripcion></Articulo><Cantidad>1</Cantidad>"
        "<Precio>100.5</Precio></Linea>"
        "<Linea><Articulo><Codigo></Codigo></Articulo></Linea>"
        "<Linea><Articulo><Codigo>CH</Codigo></Articulo><Cantidad>3</Cantidad></Linea></Lineas></Entrada>");
    QString problemas;
    const int registro = MDOdette->ImportarAlbaranUBLTeskaNet(path, 0, problemas);
    ASSERT_EQ(registro, 1) << problemas.toStdString();
    // The discount of type EAB goes to DtoPPago. The 2.5 of the platform's note in the first test
    // went to DtoComercial instead.
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroAlbaran, DtoPPago FROM ENTRADA")), QStringList{QStringLiteral("A-9|2,5")});
    // Only the time of day is looked for within the text. When the note has no time, Hora holds
    // the date at midnight.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT Hora FROM ENTRADA")).contains(QStringLiteral("08:30"))) << Valor(QStringLiteral("SELECT Hora FROM ENTRADA")).toStdString();
    // Lines stop at the first empty item; a quote in an article is only a character.
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Importe FROM LENTRADA ORDER BY Linea")),
              (QStringList{QStringLiteral("1|TOR|Tornillo O'Brien|131,25"), QStringLiteral("2|O'X|Raro|100,5")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE Linea = 1")), QStringLiteral("Terminado"));
}

// A supplier's UBL delivery note (as the system writes its own for the platform) read through
// the stylesheet installed beside the program, the working folder having none.
TEST_P(ImportarAlbaran, AlbaranUBLPorLaHojaInstalada)
{
    const QString salida = QStringLiteral("XmlAlbaranToUBLInvoice.xslt");
    // The outgoing stylesheet is put in the working folder and the incoming one is not, so the two
    // lookups can be told apart. QFile::copy fails when the target exists, so this also guards
    // against a leftover copy.
    ASSERT_TRUE(QFile::copy(CarpetaFuentes() + QStringLiteral("/edi/") + salida, CarpetaTrabajo + salida));
    // Our code of the screw as the customer knows it; the sheet goes by the supplier's code.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo) VALUES (30, 'TOR', 'TOR')"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CIF = 'B30303030'"));
    const QString ubl = MDOdette->GenerarAlbaranUBLTeskaNet(123);
    ASSERT_FALSE(ubl.isEmpty()) << dialogos.join(u'\n').toStdString();

    const QString hoja = QStringLiteral("UBLAlbaranToXmlEntrada.xslt");
    // A copy in the working folder would be found first, and the next check would then say nothing
    // about the installed one.
    ASSERT_FALSE(QFile::exists(CarpetaTrabajo + hoja));
    // The stylesheet has to be deployed beside the test executable; the transformations below
    // depend on that file.
    EXPECT_EQ(TMDOdette::HojaInstalada(hoja), QDir(QCoreApplication::applicationDirPath()).filePath(hoja));
    const QString propio = dir.filePath(QStringLiteral("propio.xml"));
    // The transformation returns the error text, so an empty string means success. It writes the
    // system's own layout to `propio`, which is what the importer reads; the UBL file itself is
    // never passed to it.
    ASSERT_EQ(MDOdette->TransformarDocumentoUBLAXmlPropietario(ubl, hoja, propio), QString());
    QString problemas;
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(propio, 0, problemas), 1) << problemas.toStdString();
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroAlbaran, CodigoProveedor, Fecha FROM ENTRADA")),
              QStringList{QStringLiteral("123|56|10/03/2025")});
    // The VAT of 21 and the surcharge of 5.2 come from the note lines written by Linea, so they
    // have survived both the way out to UBL and the way back.
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, Precio, PorcentajeIVA, PorcentajeRgo "
                                   "FROM LENTRADA ORDER BY Linea")),
              (QStringList{QStringLiteral("1|TOR|12,5|10,5|21|5,2"), QStringLiteral("2|CH|4|25,25|21|5,2")}));
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 2);

    // A DespatchAdvice: the supplier that despatches, the delivered quantities, our code of the
    // article and the order it answers.
    const QString aviso = Escribir(
        QStringLiteral("despatch.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<DespatchAdvice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:DespatchAdvice-2\" "
        "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\" "
        "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
        "<cbc:ID>D-77</cbc:ID><cbc:IssueDate>2025-03-11</cbc:IssueDate>"
        "<cac:DespatchSupplierParty><cac:Party><cac:PartyTaxScheme><cbc:CompanyID>A00000001</cbc:CompanyID>"
        "</cac:PartyTaxScheme></cac:Party></cac:DespatchSupplierParty>"
        "<cac:DespatchLine><cbc:ID>1</cbc:ID><cbc:DeliveredQuantity>12.5</cbc:DeliveredQuantity>"
        "<cac:OrderLineReference><cbc:LineID>1</cbc:LineID><cac:OrderReference><cbc:ID>55</cbc:ID></cac:OrderReference>"
        "</cac:OrderLineReference><cac:Item><cbc:Name>Tornillo</cbc:Name><cac:BuyersItemIdentification><cbc:ID>TOR</cbc:ID>"
        "</cac:BuyersItemIdentification></cac:Item></cac:DespatchLine></DespatchAdvice>");
    // The same output path is used again. Receipt 2 with number D-77 shows that the new result
    // replaced the old one, as note 123 would have been refused as a repeat.
    ASSERT_EQ(MDOdette->TransformarDocumentoUBLAXmlPropietario(aviso, hoja, propio), QString());
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(propio, 0, problemas), 2) << problemas.toStdString();
    EXPECT_EQ(Lista(QStringLiteral("SELECT NumeroAlbaran, CodigoProveedor FROM ENTRADA WHERE NumeroRegistro = 2")),
              QStringList{QStringLiteral("D-77|56")});
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, NumeroPedido, LineaPedido FROM LENTRADA "
                                   "WHERE NumeroRegistro = 2")),
              QStringList{QStringLiteral("1|TOR|12,5|55|1")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE Linea = 1")), QStringLiteral("Terminado"));

    // A copy in the working folder wins over the installed one.
    ASSERT_TRUE(QFile::copy(CarpetaFuentes() + QStringLiteral("/edi/") + hoja, CarpetaTrabajo + hoja));
    // The same call gave the installed path earlier, so the folders are looked up again on each
    // call and no first answer is kept.
    EXPECT_EQ(TMDOdette::HojaInstalada(hoja), CarpetaTrabajo + hoja);
}

// With warehouse control each line's warehouse is asked for, before anything is written; a
// cancelled search keeps the previous line's warehouse. A first line left without one is
// refused by the stock ledger: no receipt.
TEST_P(ImportarAlbaran, AlmacenDeCadaLineaConControlDeAlmacenes)
{
    // SetUp loaded these parameters with 'NO', so the refresh on the next line is what makes the
    // change visible to the stock module.
    Ejecutar(QStringLiteral("UPDATE PARAALMA SET ControlAlmacenes = 'SI'"));
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros, QStringLiteral("Apertura/Cierre"));
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('A1', 'Central')"));
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('B2', 'Nave')"));
    const QString lineas =
        QStringLiteral("<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>2.5</Cantidad><Precio>10.5</Precio></Linea>"
                       "<Linea><Articulo><Codigo>CH</Codigo></Articulo><Cantidad>4</Cantidad><Precio>25.25</Precio></Linea>"
                       "<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>3</Cantidad><Precio>10.5</Precio></Linea>");
    const QString path = EntradaPropia(QStringLiteral("almacenes.xml"), QStringLiteral("A-10"), lineas);
    // One answer per line in the order asked: the code A1 as a one-element array, a null for a
    // cancelled search, and B2.
    QList<Variant> respuestas{Variant::fromArray({Variant(QStringLiteral("A1"))}), Variant::null(),
                              Variant::fromArray({Variant(QStringLiteral("B2"))})};
    QStringList busquedas;
    // Stands in for the search dialogue. The answer is picked by how many searches have been made,
    // and the table name gets a suffix if a transaction is open. Both lists are captured by
    // reference, which lets the second half of the test clear one and swap the other.
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        busquedas << tabla + (TransaccionEnCurso ? QStringLiteral(" en la unidad de trabajo") : QString());
        return respuestas.value(busquedas.size() - 1);
    };
    QString problemas;
    ASSERT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(path, 0, problemas), 1) << problemas.toStdString();
    // Three plain names mean one search per line, the cancelled one included, and none made inside
    // the unit of work. A user may take long to answer, and an open transaction would hold its
    // locks meanwhile.
    EXPECT_EQ(busquedas, QStringList(3, QStringLiteral("NALMACEN")));
    EXPECT_EQ(Lista(QStringLiteral("SELECT Linea, CodigoAlmacenEntrada FROM LENTRADA ORDER BY Linea")),
              (QStringList{QStringLiteral("1|A1"), QStringLiteral("2|A1"), QStringLiteral("3|B2")}));
    // Each movement enters the goods in its line's warehouse.
    EXPECT_EQ(Lista(QStringLiteral("SELECT l.Linea, m.CodigoAlmacen FROM MOVIMTO m JOIN LENTRADA l "
                                   "ON l.NumeroMovimiento = m.Numero ORDER BY l.Linea")),
              (QStringList{QStringLiteral("1|A1"), QStringLiteral("2|A1"), QStringLiteral("3|B2")}));

    // The first search cancelled: the first line has no warehouse, and nothing is written.
    busquedas.clear();
    respuestas = {Variant::null(), Variant::fromArray({Variant(QStringLiteral("A1"))}), Variant::null()};
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    EXPECT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(EntradaPropia(QStringLiteral("almacenes2.xml"), QStringLiteral("A-11"), lineas),
                                                   0, problemas),
              0);
    nucleo->SetGradoSilencioProceso(QString());
    EXPECT_EQ(busquedas, QStringList(3, QStringLiteral("NALMACEN")));
    EXPECT_TRUE(problemas.contains(QStringLiteral("No ha sido posible insertar el Registro/Línea 2 / 1"))) << problemas.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ENTRADA")), 1);
    EXPECT_EQ(Contar(QStringLiteral("LENTRADA")), 3);
    EXPECT_EQ(Contar(QStringLiteral("MOVIMTO")), 3);
    EXPECT_FALSE(TransaccionEnCurso);
}

// Files that must be refused with a reason, followed by one whose order reference is unusable but
// which is still received.
TEST_P(ImportarAlbaran, EntradasMalas)
{
    struct Caso
    {
        const char *nombre;
        QByteArray texto;
    };
    // The cases are a document type that declares an external entity, a note without a CIF, a word
    // as the date, and 30 February, which has the right form but is no real day. A missing CIF is
    // refused, whereas an unknown one is received with supplier 0.
    const Caso casos[] = {
        {"doctype.xml", "<?xml version=\"1.0\"?><!DOCTYPE Entrada [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                        "<Entrada><Fecha>2025-03-10</Fecha><Emisor><CIF>&x;</CIF></Emisor></Entrada>"},
        {"sincif.xml", "<Entrada><Fecha>2025-03-10</Fecha><Lineas><Linea><Cantidad>1</Cantidad></Linea></Lineas></Entrada>"},
        {"fecha.xml", "<Entrada><Fecha>ayer</Fecha><Emisor><CIF>A00000001</CIF></Emisor></Entrada>"},
        {"pedido.xml", "<Entrada><Fecha>2025-02-30</Fecha><Emisor><CIF>A00000001</CIF></Emisor></Entrada>"},
    };
    for (const Caso &c : casos) {
        QString problemas;
        EXPECT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(Escribir(QString::fromLatin1(c.nombre), c.texto), 0, problemas), 0)
            << c.nombre;
        EXPECT_FALSE(problemas.isEmpty()) << c.nombre;
    }
    // Over the size limit.
    QString problemas;
    EXPECT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(
                  Escribir(QStringLiteral("grande.xml"), QByteArray(TMDOdette::kTamanoMaximoMensaje + 1, ' ')), 0, problemas),
              0);
    EXPECT_FALSE(problemas.isEmpty());
    // An order number with letters runs no order statement.
    const QString path = Escribir(
        QStringLiteral("letras.xml"),
        "<Entrada><Fecha>2025-03-10</Fecha><Emisor><CIF>A00000001</CIF></Emisor><Lineas><Linea>"
        "<NumeroPedido>55 OR 1=1</NumeroPedido><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>200</Cantidad>"
        "<Precio>1</Precio></Linea></Lineas></Entrada>");
    // Receipt 1 shows that none of the refused files took a number. The line itself is received;
    // it merely has no order behind it.
    EXPECT_EQ(MDOdette->ImportarAlbaranUBLTeskaNet(path, 0, problemas), 1) << problemas.toStdString();
    // A quantity of 200 covers any line of order 55 (12.5, 100.5 and 10). Had the leading 55 been
    // accepted, the TOR line it matched would now be finished.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE Estado = 'Terminado'")), QStringLiteral("0"));
    EXPECT_EQ(Contar(QStringLiteral("ENTRADA")), 1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// GoogleTest runs TEST_P cases only for the parameters a suite is instantiated with, so the tests
// above depend on this line. Their SQL and expected texts have to hold on each engine.
KRM_ON_EVERY_ENGINE(ImportarAlbaran);

} // namespace
