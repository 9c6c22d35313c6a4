// Imports into a purchase order and the order text file: the file's layout and its reading
// back, damaged files, the numbering of a new order by series, the units of work orders that
// are offered, and the lines a customer-order line gives.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "production/Prodmodu.h"
#include "purchasing/Ccompedi.h"
#include "warehouse/Almamodu.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// The fixture keeps the file dialogs and the detail viewer away from the screen: saving and
// opening both get the same path in a temporary directory, so what a test exports is what it
// imports next. The fixtures for work-order units and for external operations build on it.
class ImportacionesPedido : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // After a skip or a fatal failure in the base SetUp there may be no database to prepare,
        // and that return does not stop this function by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        PrepararEmpresa();
        // The viewer that would show the list of failures stores its title and text instead,
        // joined by '|', and the tests take them apart again at that character.
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { vistos << titulo + u'|' + texto; };
        archivo = dir.filePath(QStringLiteral("PEDIDOSC.TXT"));
        // Returning true stands for the user accepting the dialog. The title and the filter are
        // kept so that the export test can compare them.
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            titulosDialogo << d.Title() + u'|' + d.Filter();
            d.SetFileName(archivo);
            return true;
        };
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        dialogos.clear();
    }
    void TearDown() override
    {
        // These hooks outlive a single test and hold a pointer to the fixture, so they are cleared
        // before it goes. The form is deleted while the base class still has its modules.
        TModuloDatos::VisorDetalle() = nullptr;
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        delete forma.data();
        FormulariosCompras::TearDown();
    }

    // The separators of the file, the purchasing parameters and the two suppliers of the
    // active company.
    void PrepararEmpresa()
    {
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        // The first separator ends each item and the second replaces a line break inside a text.
        // "Dos", CR LF, "líneas" is written as "Dos~líneas", so a record stays on one row of the
        // file.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CaracterSeparadorASCII = ';', CaracterSeparadorCRLF = '~'"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // Orders are numbered without series here. The test that needs a series changes this row
        // and refreshes the table again.
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET SituacionPedido = 'Pendiente', TipoPedido = 'Normal', SeriesPedidosC = 'NO'"));
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Peña Hermanos')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (8, 'Otro')"));
    }
    // Another company, empty, with its own data modules and what the forms read.
    void OtraEmpresa(int codigo)
    {
        // The order of these steps matters: the forms use the modules and tables of the old
        // company, so they go before the switch. The modules are then built for the new company,
        // and the tables exist before PrepararEmpresa fills them.
        delete forma.data();
        nucleo->CierraFormsAplicacion();
        ActivarEmpresa(codigo);
        delete MDAlmacen;
        MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
        MDAlmacen->ModuloDatosCreate(MDAlmacen);
        Crear();
        CrearTablasFormularios();
        // Parameters and suppliers belong to a company, so the new one needs its own rows or the
        // file would be read without its separators.
        PrepararEmpresa();
    }

    TfCCOMPEDI &Abrir()
    {
        // The earlier form is deleted before the next one is made, and messages from the opening
        // are dropped, so a test sees what its own clicks caused.
        delete forma.data();
        forma = new TfCCOMPEDI(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }
    void Pedidos()
    {
        // The lines' articles exist: an imported line is checked as a typed one.
        CrearTablas({QStringLiteral("ARTICULO")});
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('A1', 'Tornillo'), ('A2', 'Tuerca'), "
                                "('B1', 'Arandela')"));
        // Order 12 carries what is hard to bring through a text file: a letter outside ASCII, a
        // line break inside a text and a fractional exchange rate.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido, Observaciones, "
                                "Cambio) VALUES (12, '2026-01-10', 7, 'Peña Hermanos', 'Pendiente', 'Normal', 'Dos' + CHAR(13) + "
                                "CHAR(10) + 'líneas', 1.5)"));
        // Order 13 leaves Observaciones and Cambio out, so the round trip also covers fields
        // without a value.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) "
                                "VALUES (13, '2026-01-11', 8, 'Otro', 'Pendiente', 'Urgente')"));
        // The quantity 2.5 tests the decimal separator. The two lines of order 12 amount to 25 + 4
        // = 29, the subtotal expected in the exported header.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Importe, Estado) VALUES "
                                "(12, 1, '2026-01-10', 7, 'A1', 'Tornillo', 2.5, 10, 25, 'Pendiente'), "
                                "(12, 2, '2026-01-10', 7, 'A2', 'Tuerca', 4, 1, 4, 'Pendiente'), "
                                "(13, 1, '2026-01-11', 8, 'B1', 'Arandela', 1, 3, 3, 'Pendiente')"));
    }
    // A file that cannot be opened gives an empty string, so the row count asserted by the callers
    // fails instead of the test reading on.
    QString Contenido() const
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? Cp1252::decode(f.readAll()) : QString();
    }
    void EscribirArchivo(const QString &texto)
    {
        // Truncating matters because the path is the one the export has just written, and the tail
        // of a longer old file would otherwise remain.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Cp1252::encode(texto));
    }
    QString Tabla(const char *sql) { return Filas(nucleo->Database, QString::fromLatin1(sql)).join(u'\n'); }

    // The directory is removed together with the fixture, so no exported file passes from one test
    // to the next.
    QTemporaryDir dir;
    QString archivo;
    QStringList vistos, titulosDialogo;
    QPointer<TfCCOMPEDI> forma;
};

} // namespace

// The snapshots taken before the export are compared with the tables after the import, so a field
// changed on the way out or on the way in shows up. The file itself is checked in between, because
// two matching mistakes in writing and reading would cancel out.
TEST_F(ImportacionesPedido, ExportarYVolverAImportarReproduceLosPedidos)
{
    Pedidos();
    const char *cabeceras = "SELECT NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido, Observaciones, Cambio "
                            "FROM PEDIDOC ORDER BY NumeroPedido";
    const char *lineas = "SELECT NumeroPedido, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, Estado "
                         "FROM LPEDIDOC ORDER BY NumeroPedido, Linea";
    const QString antesCabeceras = Tabla(cabeceras), antesLineas = Tabla(lineas);
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("NO")}; // no definition lines
    f.pbExportar->Click();
    EXPECT_TRUE(Textos() == QStringList{QStringLiteral("¿Desea incluir la definición del formato de los campos?")})
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(titulosDialogo,
              QStringList{QStringLiteral("Introducir el Nombre del Fichero de Texto|Archivos de Texto (*.TXT)|*.TXT|Todos los "
                                         "Archivos (*.*)|*.*")});
    // Windows-1252, CR LF, the parameters' separators, a header's second item "0".
    QFile bruto(archivo);
    ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
    // The raw bytes are examined because decoding would hide the encoding: in Windows-1252 the ñ
    // is the single byte F1, while UTF-8 would need two. The literal is split after \xf1 because
    // the following "a" would be read as another hexadecimal digit.
    const QByteArray bytes = bruto.readAll();
    EXPECT_TRUE(bytes.contains("Pe\xf1" "a Hermanos;")) << bytes.left(200).toStdString();
    const QStringList filas = Contenido().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two headers and three lines make five rows. Empty parts are skipped because the file ends
    // with CR LF.
    ASSERT_EQ(filas.size(), 5) << Contenido().toStdString();
    // The second item tells the two kinds of row apart: a header has "0" there and a line has its
    // own number, which starts at 1. Each header is followed by its lines.
    EXPECT_TRUE(filas[0].startsWith(QStringLiteral("12;0;"))) << filas[0].toStdString();
    EXPECT_TRUE(filas[0].contains(QStringLiteral(";Dos~líneas;"))) << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith(QStringLiteral("12;1;"))) << filas[1].toStdString();
    EXPECT_TRUE(filas[2].startsWith(QStringLiteral("12;2;")));
    EXPECT_TRUE(filas[3].startsWith(QStringLiteral("13;0;")));
    EXPECT_TRUE(filas[4].startsWith(QStringLiteral("13;1;")));
    for (const QString &fila : filas) EXPECT_TRUE(fila.endsWith(u';')) << fila.toStdString();

    // Read back into an empty company: the same orders under their own numbers.
    delete forma.data();
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
    Ejecutar(QStringLiteral("DELETE FROM PEDIDOC"));
    // The form is opened after the deletions, so it starts on empty tables instead of on orders
    // that are no longer there.
    TfCCOMPEDI &g = Abrir();
    respuestas = {QStringLiteral("SI")};
    g.pbImportar->Click();
    EXPECT_FALSE(g.ImportandoTexto);
    // The orders have no currency: said once for the whole import.
    EXPECT_EQ(Textos(), QStringList({QStringLiteral("¿Realmente desea importar registros desde un fichero de texto (ASCII)?"),
                                     AvisoMoneda(0)}));
    EXPECT_EQ(Tabla(cabeceras), antesCabeceras);
    EXPECT_EQ(Tabla(lineas), antesLineas);
}

// With the definition included, two rows naming the fields precede the data. The test reads the
// positions of the values from those names and then imports the file into another company, where
// the two extra rows must cause neither an order nor a message.
TEST_F(ImportacionesPedido, ExportarEImportarEnOtraEmpresaConLaDefinicionDeLosCampos)
{
    Pedidos();
    const char *cabeceras = "SELECT NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido, Observaciones, Cambio "
                            "FROM PEDIDOC ORDER BY NumeroPedido";
    const char *lineas = "SELECT NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, Precio, "
                         "Importe, Estado FROM LPEDIDOC ORDER BY NumeroPedido, Linea";
    const QString antesCabeceras = Tabla(cabeceras), antesLineas = Tabla(lineas);
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("SI")};
    f.pbExportar->Click();
    const QStringList filas = Contenido().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two definition rows, two headers and three lines make seven.
    ASSERT_EQ(filas.size(), 7) << Contenido().toStdString();
    // The header's fields with the marker after the key and the totals after TipoPedido; the
    // lines' with the unit text after Destino and the pending quantity at the end.
    const QStringList camposCabecera = filas[0].section(u'=', 1).split(u';');
    EXPECT_EQ(camposCabecera.mid(0, 3), (QStringList{"NumeroPedido", "0", "Fecha"}));
    const qsizetype tipo = camposCabecera.indexOf(QStringLiteral("TipoPedido"));
    // indexOf gives -1 for a missing name, so the test stops here before that is used as a
    // position.
    ASSERT_GT(tipo, 0);
    // Thirteen names remain from TipoPedido on. The fourteenth element is the empty piece that
    // split leaves after the last separator.
    EXPECT_EQ(camposCabecera.mid(tipo, 14),
              (QStringList{"TipoPedido", "Subtotal", "BaseImponible", "Impuestos", "TotalPedido", "ImporteDtoComercial",
                           "ImporteDtoPPago", "ImporteDtoEspecial", "ImporteRgoFinanciacion", "Incoterms", "Revision",
                           "DestinoContable", "DestinoContable2", ""}));
    EXPECT_EQ(camposCabecera.size(), 39); // 38 items, each followed by the separator
    const QStringList camposLinea = filas[1].section(u'=', 1).split(u';');
    // There are 26 names here, the same number that the import demands of a line row. The order is
    // part of the format, since a value is recognised by its position.
    EXPECT_EQ(camposLinea,
              (QStringList{"NumeroPedido", "Linea", "Fecha", "CodigoProveedor", "CodigoArticulo", "Descripcion",
                           "DescripcionAmpliada", "Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA",
                           "PorcentajeRgo", "FechaEntrega", "Estado", "Destino", "TextoUnidad", "Version", "NumeroOferta",
                           "LineaOferta", "DestinoContable", "DestinoContable2", "Cantidad2", "PendienteRecibirLinea", ""}));
    // Order 12: 25 + 4, no taxes; its lines wait for all they ordered.
    const QStringList cab12 = filas[2].split(u';');
    // The definition rows take places 0 and 1, so the header of order 12 is row 2. The place of a
    // name in the definition is also the place of its value.
    EXPECT_EQ(cab12.value(camposCabecera.indexOf(QStringLiteral("Subtotal"))), QStringLiteral("29"));
    EXPECT_EQ(cab12.value(camposCabecera.indexOf(QStringLiteral("TotalPedido"))), QStringLiteral("29"));
    const QStringList lin1 = filas[3].split(u';');
    // Nothing has been received yet, so the pending quantity equals the 2.5 ordered. Numbers are
    // written to the file with a decimal comma.
    EXPECT_EQ(lin1.value(camposLinea.indexOf(QStringLiteral("PendienteRecibirLinea"))), QStringLiteral("2,5"));
    EXPECT_EQ(lin1.value(camposLinea.indexOf(QStringLiteral("TextoUnidad"))), QString());

    // Another company, without orders: the same orders and lines under their own numbers.
    OtraEmpresa(2);
    // The articles are created again because the new company has its own table and an imported
    // line is checked against it.
    CrearTablas({QStringLiteral("ARTICULO")});
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('A1', 'Tornillo'), ('A2', 'Tuerca'), "
                            "('B1', 'Arandela')"));
    // This proves that the switch took effect. Otherwise the comparison below could succeed on the
    // rows of the first company.
    ASSERT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("0"));
    TfCCOMPEDI &g = Abrir();
    respuestas = {QStringLiteral("SI")};
    g.pbImportar->Click();
    EXPECT_EQ(Textos(), QStringList({QStringLiteral("¿Realmente desea importar registros desde un fichero de texto (ASCII)?"),
                                     AvisoMoneda(0)}));
    EXPECT_EQ(Tabla(cabeceras), antesCabeceras);
    EXPECT_EQ(Tabla(lineas), antesLineas);
}

// A bad row is refused on its own and the import goes on with the next. Every row is derived from
// one valid exported header, so each has a single thing wrong, and the last one is valid and must
// be stored.
TEST_F(ImportacionesPedido, LasFilasQueNoSePuedenGrabarSeListan)
{
    // Wrong separator, a missing and an extra column, a value longer than its field, a number
    // that is none, and SQL in a value: each row is refused or stored as plain data.
    Pedidos();
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("NO")};
    f.pbExportar->Click();
    QStringList filas = Contenido().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(filas.size(), 5);
    const QString cab12 = filas[0];
    delete forma.data();
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
    Ejecutar(QStringLiteral("DELETE FROM PEDIDOC"));
    QString nombreLargo = cab12;
    // The name gets 60 characters where the field takes 40. The message quotes the first 50 of
    // them.
    nombreLargo.replace(QStringLiteral("Peña Hermanos"), QString(60, u'x'));
    QString inyeccion = cab12;
    // The valid row gets the number 14, so it can be found without being mistaken for the refused
    // rows of order 12.
    inyeccion.replace(QStringLiteral("12;0;"), QStringLiteral("14;0;"));
    inyeccion.replace(QStringLiteral("Peña Hermanos"), QStringLiteral("x' OR 1=1) DELETE FROM PROVEEDR --"));
    QString conComas = cab12;
    // Without a single ';' the whole row is one item, which is why the message speaks of 1 item
    // where 26 were expected.
    conComas.replace(u';', u',');
    QString numero = cab12;
    numero.replace(QStringLiteral("12;0;"), QStringLiteral("abc;0;"));
    // The row numbers in the messages follow this order. chopped(2) takes off the last two
    // separators and leaves 38 - 2 = 36 items, and the added "x;" makes 38 + 1 = 39.
    EscribirArchivo(conComas + QStringLiteral("\r\n") + cab12.chopped(2) + QStringLiteral("\r\n") + cab12 + QStringLiteral("x;\r\n")
                    + nombreLargo + QStringLiteral("\r\n") + numero + QStringLiteral("\r\n") + inyeccion + QStringLiteral("\r\n")
                    );
    TfCCOMPEDI &g = Abrir();
    // Import, go on after the first failure, the currency warning, see the details.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QString(), QStringLiteral("SI")};
    g.pbImportar->Click();
    const QStringList t = Textos();
    // Five rows fail but there are four messages in all: after "SI" to the first failure the rest
    // are collected without asking again.
    ASSERT_EQ(t.size(), 4) << t.join(u'\n').toStdString();
    // The row with commas has no "0" after its key: it is read as a line.
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("¡Imposible grabar el registro/línea "))) << t[1].toStdString();
    EXPECT_TRUE(t[1].endsWith(QStringLiteral("!. ¿Desea continuar?. (Motivo: La línea tiene 1 datos y se esperaban 26.)")))
        << t[1].toStdString();
    EXPECT_EQ(t[2], AvisoMoneda(0)); // the order stored has no currency
    EXPECT_EQ(t[3], QStringLiteral("Se han producido incidencias en el proceso. ¿Desea ver los detalles?"));
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos[0].startsWith(QStringLiteral("Incidencias producidas en la importación|1 - Error grabando el registro/línea ")))
        << vistos[0].toStdString();
    // The text after the title holds one entry for each refused row, parted by CR LF.
    const QStringList incidencias = vistos[0].section(u'|', 1).split(QStringLiteral("\r\n"));
    // Separator, missing column, extra column, long name, number: five failures.
    ASSERT_EQ(incidencias.size(), 5) << vistos[0].toStdString();
    const QStringList esperadas = {
        QStringLiteral("2 - Error grabando el registro 12. Motivo: La línea tiene 36 datos y se esperaban 38."),
        QStringLiteral("3 - Error grabando el registro 12. Motivo: La línea tiene 39 datos y se esperaban 38."),
        QStringLiteral("4 - Error grabando el registro 12. Motivo: El dato \"") + QString(50, u'x')
            + QStringLiteral("\" del campo Nombre excede su longitud (40)."),
        QStringLiteral("5 - Error grabando el registro abc. Motivo: El dato \"abc\" del campo NumeroPedido no es válido: 'abc' is not "
                       "a valid integer value")};
    EXPECT_EQ(incidencias.mid(1), esperadas);
    // The value with SQL is stored as it came.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM PEDIDOC WHERE NumeroPedido = 14")), QStringLiteral("x' OR 1=1) DELETE FROM PROVEEDR --"));
    // Both suppliers are still there, so the DELETE inside the name was stored as text and not
    // run.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")), QStringLiteral("2"));
}

// A file with very many bad rows still ends with a list that can be shown. All 1001 rows lack
// nearly all the items of a header, so none can become an order.
TEST_F(ImportacionesPedido, DemasiadosErrores)
{
    QString texto;
    for (int i = 1; i <= 1001; ++i) texto += QStringLiteral("%1;0;no es una fecha;\r\n").arg(i);
    EscribirArchivo(texto);
    TfCCOMPEDI &f = Abrir();
    // The answers are given in this order: start the import, go on after the first failure, see
    // the details.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    f.pbImportar->Click();
    ASSERT_EQ(vistos.size(), 1);
    const QStringList incidencias = vistos[0].section(u'|', 1).split(QStringLiteral("\r\n"));
    // The list holds 1001 failures and one closing notice, which gives 1002 entries.
    EXPECT_EQ(incidencias.size(), 1002);
    EXPECT_EQ(incidencias.last(), QStringLiteral("¡Hay demasiados errores!"));
    // Entries are numbered from 1 in the order of the file, so index 4 is entry 5 and names order
    // 5.
    EXPECT_TRUE(incidencias.value(4).startsWith(QStringLiteral("5 - Error grabando el registro 5. Motivo: ")))
        << incidencias.value(4).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("0"));
}

namespace {

// The work-order imports with the kernel's list dialog answered by the test: the parameters
// and rows it was given are kept, and it answers `elegidas`.
class ImportacionUnidades : public ImportacionesPedido
{
protected:
    void SetUp() override
    {
        ImportacionesPedido::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ORDENF"), QStringLiteral("UDADCOM"), QStringLiteral("UDADEXT")});
        // Work orders 50 and 49 are open and 51 is closed. The units of 51 must not be offered
        // even where their supplier fits.
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (50, 'Abierta'), (51, 'Cerrada'), (49, 'Abierta')"));
        // Each unit stands for one rule. For an order of supplier 7 the ones offered are 50/1
        // (same supplier), 50/2 (no supplier) and 49/1 (another open order). 50/3 belongs to
        // supplier 8, 50/4 is already ordered and 51/1 is in a closed order.
        Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Descripcion, Cantidad, CodigoProveedor) "
                                "VALUES (50, 1, 'C1', 'Del siete', 2, 7), (50, 2, 'C2', 'Sin proveedor', 3, 0), "
                                "(50, 3, 'C3', 'Del ocho', 4, 8), (50, 4, 'C4', 'Ya pedida', 5, 7), (51, 1, 'C5', 'Cerrada', 6, 7), "
                                "(49, 1, 'C6', 'Otra orden', 7, 7)"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Estado) VALUES (12, '2026-01-10', 7, 'Pendiente')"));
        // An order line is tied to its unit through Destino, as "UC:" with the work order and the
        // unit. "UC:50/4" is what marks unit 4 of order 50 as ordered.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Destino, Estado) VALUES (12, 1, 'UC:50/4', 'Pendiente')"));
        // The kernel's dialog functions are shared by the whole program, so the previous one is
        // kept here and put back in TearDown.
        anterior = DialogosNucleo().mantenimientoLista;
        DialogosNucleo().mantenimientoLista = [this](TfGENEINIC &, const QString &p, const QString &d) {
            parametros << p;
            datos << d;
            return elegidas;
        };
    }
    void TearDown() override
    {
        // The replacement refers to members of this fixture, so the old function returns before
        // they are destroyed.
        DialogosNucleo().mantenimientoLista = anterior;
        ImportacionesPedido::TearDown();
    }

    std::function<QString(TfGENEINIC &, const QString &, const QString &)> anterior;
    QStringList parametros, datos;
    // While this is empty the dialog answers that no row was chosen, which is the default for a
    // test that just looks at what is offered.
    QString elegidas;
};

} // namespace

TEST_F(ImportacionUnidades, SeOfrecenLasUnidadesSinPedirDeOrdenesAbiertas)
{
    TfCCOMPEDI &f = Abrir();
    // Into the current order (supplier 7): its units and those without supplier.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("NO")};
    f.pbImportar2_Orden->Click();
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿Desea importar datos desde Fabricación?"),
                                     QStringLiteral("¿Desea importar datos desde Unidades Comerciales?"),
                                     QStringLiteral("¿Desea crear un nuevo pedido?")}));
    ASSERT_EQ(datos.size(), 1);
    const QStringList filas = datos[0].split(QStringLiteral("\r\n"));
    // Of the six units three pass the filter, each row being a unit with its fields parted by '|'.
    ASSERT_EQ(filas.size(), 3) << datos[0].toStdString();
    EXPECT_TRUE(filas[0].startsWith(QStringLiteral("50|1|C1|Del siete|"))) << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith(QStringLiteral("50|2|C2|Sin proveedor|"))) << filas[1].toStdString();
    EXPECT_TRUE(filas[2].startsWith(QStringLiteral("49|1|C6|"))) << filas[2].toStdString();
    // The dialog receives its whole setup as text, so the comparison covers every character.
    // NumeroCampos has to agree with the number of definitions after it, here six.
    EXPECT_EQ(parametros[0], QStringLiteral("Titulo=Selección de Unidades Comerciales\r\nFormato=0,0,900,500\r\nModo=Consulta\r\n"
                                            "NumeroCampos=6\r\nDefinicionCampos=NumeroOrden,ftInteger,0,ReadOnly;Unidad,ftString,15,"
                                            "ReadOnly;CodigoArticulo,ftString,30,ReadOnly;Descripcion,ftString,40,ReadOnly;Cantidad,"
                                            "ftFloat,0,ReadOnly;CodigoProveedor,ftInteger,0,ReadOnly;\r\nOpciones="
                                            "NoRedimensionarGrid,Multiseleccion"));
    // Nothing chosen: nothing written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringLiteral("1"));
}

// A new order asks for the work order first and offers its units whatever their supplier. The
// supplier of the chosen row is checked before the series is asked for, and no order may be left
// behind when either of them fails.
TEST_F(ImportacionUnidades, NuevoPedidoPorOrdenDeTrabajoYSerie)
{
    Ejecutar(QStringLiteral("UPDATE PARACCOM SET SeriesPedidosC = 'SI'"));
    TModuloDatos::RefrescarTabla(MDCompras->Parametros);
    // With series 3 in the table, "9" is refused for being absent and not for want of any series.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (3, 6)"));
    struct Caso
    {
        // The last case types a condition instead of a number. Taken as SQL it would match the
        // units of every order, so 0 units offered shows that it was not.
        const char *orden;      // the work order typed
        // The supplier is taken from the row the dialog gives back: the third case answers 99 for
        // unit 50/3, which has supplier 8 in the table, and the question names 99.
        const char *elegida;    // the row the list dialog gives back
        const char *serie;      // the series typed
        QStringList textos;     // after the three questions and the work order
        int unidadesOfrecidas;
    } casos[] = {
        // A series that is no number, or no series: nothing is written.
        {"50", "50|1|C1|Del siete|2|7", "abc", {QStringLiteral("Introduzca la Serie por Defecto:"), QStringLiteral("¡ No existe la Serie !")}, 3},
        {"50", "50|1|C1|Del siete|2|7", "9", {QStringLiteral("Introduzca la Serie por Defecto:"), QStringLiteral("¡ No existe la Serie !")}, 3},
        // A unit of a supplier that does not exist: the question, answered "NO".
        {"50", "50|3|C3|Del ocho|4|99", "3",
         {QStringLiteral("¡No existe el proveedor 99 asociado!. ¿Desea asignar uno nuevo?")}, 3},
        // Every unit of work order 50 not yet ordered, whatever its supplier. A work order that is
    // no number finds nothing.
        {"50 OR 1=1", "", "3", {}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.orden);
        TfCCOMPEDI &f = Abrir();
        datos.clear();
        elegidas = QString::fromLatin1(c.elegida);
        // The fifth answer goes to whichever question comes next: the series in the first two
        // cases, and in the third the missing supplier, where "3" is not the "SI" that would
        // assign one.
        respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI"), QString::fromLatin1(c.orden),
                      QString::fromLatin1(c.serie)};
        f.pbImportar2_Orden->Click();
        // The first four texts are the three questions and the prompt for the work order. When
        // nothing follows them, mid gives an empty list.
        EXPECT_EQ(Textos().mid(4), c.textos);
        ASSERT_EQ(datos.size(), 1);
        // Splitting an empty text still gives one element, so an empty offer is counted as 0
        // separately.
        EXPECT_EQ(datos[0].isEmpty() ? 0 : datos[0].split(QStringLiteral("\r\n")).size(), c.unidadesOfrecidas) << datos[0].toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("1"));
        // Typing a series that does not exist must not create it.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SERIE")), QStringLiteral("1"));
    }
}

// For the current order the supplier of the chosen row has to exist first and is then compared
// with the order's. A different one needs the user's consent, and a missing one ends the import.
TEST_F(ImportacionUnidades, ElProveedorDeLaSeleccionDebeCoincidir)
{
    TfCCOMPEDI &f = Abrir();
    elegidas = QStringLiteral("50|3|C3|Del ocho|4|8");
    // The fourth answer refuses to go on with supplier 8 in an order of supplier 7, so no line is
    // written.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
    f.pbImportar2_Orden->Click();
    EXPECT_EQ(Textos().value(3), QStringLiteral("El Proveedor del Pedido actual no coincide con el de la selección.\r\n ¿Desea Continuar?"));
    elegidas = QStringLiteral("50|3|C3|Del ocho|4|98");
    // The same form is used again, so the log is emptied here to keep the new message at index 3.
    dialogos.clear();
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("NO")};
    f.pbImportar2_Orden->Click();
    EXPECT_EQ(Textos().value(3), QStringLiteral("¡No existe el proveedor!"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringLiteral("1"));
    // A filter on the headers stops every import first.
    f.Table1->SetFilter(QStringLiteral("NumeroPedido = 12"));
    // The filter still shows order 12, so its mere presence is enough to stop the import. The
    // message is the only one logged, which means it comes before the first question.
    f.Table1->SetFiltered(true);
    for (TSpeedButton *b : {f.pbImportar2_Orden, f.pbImportar3_Pedido}) {
        dialogos.clear();
        b->Click();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!")});
    }
}

// The function is called directly, without a form or a dialog, because it just works out lines. It
// looks for components in the route of the offer line, then in the article's own route, and
// without either it returns the article itself as the one line.
TEST_F(ImportacionesPedido, LineasDeUnaLineaDePedidoDeCliente)
{
    CrearTablas({QStringLiteral("LPEDIDO"), QStringLiteral("LOFERTA"), QStringLiteral("RUTAAUX"), QStringLiteral("COMPOAUX"),
                 QStringLiteral("COMPONEN"), QStringLiteral("ARTICULO"), QStringLiteral("RUTA")});
    // The quantity is divided by the factor when the article has an alternative unit: 8 of P1
    // become 8 / 4 = 2. P3 has a factor of 5 but no unit, so its 5 stay 5.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadAlternativaCompra, FactorConversionCompra) VALUES "
                            "('P1', 'Conjunto', 'CJ', 4), ('P2', 'Montaje', '', 0), ('P3', 'Suelto', NULL, 5)"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, NumeroOferta, LineaOferta) "
                            "VALUES (100, 1, 'P1', 8, 'Pendiente', 30, 2), (100, 2, 'P2', 3, 'Pendiente', NULL, NULL), "
                            "(100, 3, 'P3', 5, 'Pendiente', NULL, NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, CodigoArticulo) VALUES (30, 2, 'P1')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, Version) VALUES ('30/2', 'P1', 'R1', 'V1')"));
    // With 2 of P1, K1 needs 2 x 2 = 4 and K2 needs 2 x 0.5 = 1. K9 belongs to route R9, which is
    // not the route of the document, and must not appear.
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                            "Cantidad) VALUES ('30/2', 'P1', 'R1', 1, 'K1', 2), ('30/2', 'P1', 'R1', 2, 'K2', 0.5), "
                            "('30/2', 'P1', 'R9', 1, 'K9', 1)"));
    // K3 is a component of P2 and has a route of its own in force, from which its version VK is
    // taken.
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Version, Situacion) VALUES ('P2', 'M1', 'V2', 'En Vigor'), "
                            "('K3', 'M1', 'VK', 'En Vigor')"));
    // Each P2 takes 3 of K3, so 3 of P2 give 3 x 3 = 9.
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad) VALUES "
                            "('P2', 'M1', 1, 'K3', 3)"));
    const auto texto = [](const QList<TfCCOMPEDI::LineaPedidoCliente> &l) {
        QStringList t;
        // QString::number writes a decimal point whatever the locale, so this test expects "1.5"
        // where the texts read from tables have a comma.
        for (const auto &x : l) t << x.CodigoArticulo + u'|' + x.Version + u'|' + QString::number(x.Cantidad) + u'|' + x.Destino;
        return t;
    };
    // The offer's route: each component times 8 boxes of 4 (2 in the purchase unit).
    EXPECT_EQ(texto(TfCCOMPEDI::LineasDesdePedidoCliente(100, 1, QStringLiteral("P1"), QStringLiteral("V1"), 8)),
              (QStringList{QStringLiteral("K1||4|PC:100/1"), QStringLiteral("K2||1|PC:100/1")}));
    // Another version of the offer's route has none of them; the article has no route either.
    EXPECT_EQ(texto(TfCCOMPEDI::LineasDesdePedidoCliente(100, 1, QStringLiteral("P1"), QStringLiteral("V7"), 8)),
              QStringList{QStringLiteral("P1|V7|2|PC:100/1")});
    // The article's own route for the version; the component's version from that route.
    EXPECT_EQ(texto(TfCCOMPEDI::LineasDesdePedidoCliente(100, 2, QStringLiteral("P2"), QStringLiteral("V2"), 3)),
              QStringList{QStringLiteral("K3|VK|9|PC:100/2")});
    // No alternative unit: the quantity as it is; no article: the line itself.
    EXPECT_EQ(texto(TfCCOMPEDI::LineasDesdePedidoCliente(100, 3, QStringLiteral("P3"), QString(), 5)),
              QStringList{QStringLiteral("P3||5|PC:100/3")});
    EXPECT_EQ(texto(TfCCOMPEDI::LineasDesdePedidoCliente(100, 4, QString(), QString(), 1.5)),
              QStringList{QStringLiteral("||1.5|PC:100/4")});
    // Quotes in a code stay data.
    EXPECT_EQ(texto(TfCCOMPEDI::LineasDesdePedidoCliente(100, 5, QStringLiteral("O'Neil"), QStringLiteral("x' OR '1'='1"), 2)),
              QStringList{QStringLiteral("O'Neil|x' OR '1'='1|2|PC:100/5")});
}

namespace {

// The import of an external operation of a manufacturing order ("OF"): the record search on
// OORDEN answered by the test with `operacion` (order and sequence; Null: cancelled).
class ImportacionOperacion : public ImportacionesPedido
{
protected:
    void SetUp() override
    {
        ImportacionesPedido::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("OORDEN"), QStringLiteral("ORDEN")});
        // The process code of an operation is text and doubles as the supplier number: '8' is an
        // existing supplier, '99' is none, and '7' is the supplier of order 12.
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, TipoOperacion, Descripcion, Cantidad, "
                                "CodigoProceso) VALUES (60, 1, 'Externa', 'Zincado', 10, '8'), "
                                "(60, 2, 'Externa', 'Pintado', 5, '99'), (60, 3, 'Externa', 'Templado', 5, '7')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Estado) VALUES (12, '2026-01-10', 7, "
                                "'Pendiente')"));
        // The previous search function is kept to be put back later, since later tests share it.
        anterior = DialogosNucleo().buscarRegistroConFiltro;
        DialogosNucleo().buscarRegistroConFiltro = [this](const QString &t, int, const QString &filtro, const QString &) {
            // Table and filter are recorded, so a test can check that the search was limited to
            // external operations.
            busquedas << t + u'|' + filtro;
            return operacion;
        };
    }
    void TearDown() override
    {
        DialogosNucleo().buscarRegistroConFiltro = anterior;
        ImportacionesPedido::TearDown();
    }

    std::function<Variant(const QString &, int, const QString &, const QString &)> anterior;
    QStringList busquedas;
    Variant operacion;
};

} // namespace

// The supplier is settled before anything is written: each case ends at a question, a message or a
// cancelled search, and order 12 stays alone and without lines.
TEST_F(ImportacionOperacion, ElProveedorEsElProcesoDeLaOperacion)
{
    const struct
    {
        int secuencia;          // the operation chosen (0: the search cancelled)
        const char *nuevo;      // "SI": a new order
        QStringList textos;     // after "¿Desea crear un nuevo pedido?"
    } casos[] = {
        // Into order 12 of supplier 7: another supplier asks, "NO" stops.
        {1, "NO", {QStringLiteral("El Proveedor del Pedido actual no coincide con el de la selección.\r\n ¿Desea Continuar?")}},
        // A process that is no supplier.
        {2, "NO", {QStringLiteral("¡No existe el proveedor!")}},
        {2, "SI", {QStringLiteral("¡No existe el proveedor 99 asociado!. ¿Desea asignar uno nuevo?")}},
        {0, "SI", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.secuencia);
        TfCCOMPEDI &f = Abrir();
        busquedas.clear();
        // The search answers with an array of order number and sequence, in that order. Null is
        // how a cancelled search looks to the import.
        operacion = c.secuencia ? Variant::fromArray({Variant(60), Variant(c.secuencia)}) : Variant::null();
        // The first "NO" turns down the opening question and so leads to the operations instead of
        // the units. The last one declines whatever the supplier check asks.
        respuestas = {QStringLiteral("NO"), QString::fromLatin1(c.nuevo), QStringLiteral("NO")};
        f.pbImportar2_Orden->Click();
        EXPECT_EQ(busquedas, QStringList{QStringLiteral("OORDEN|TipoOperacion = 'Externa'")});
        // The two opening questions are left out. A cancelled search adds nothing to them, even
        // when a new order was asked for.
        EXPECT_EQ(Textos().mid(2), c.textos);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("1"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringLiteral("0"));
    }
}

// This is the path that succeeds: one import writes a new order, its line and the work part that
// starts the operation, and leaves no transaction open.
TEST_F(ImportacionOperacion, LaOperacionImportadaEscribeSuLineaYSuParteDeInicio)
{
    CrearTablas({QStringLiteral("PARTE"), QStringLiteral("CORDEN"), QStringLiteral("PARTMAT")});
    // The production module, created as the main window creates it.
    struct Produccion
    {
        // Tying the module to a local object removes it and clears the global pointer however the
        // test body ends.
        Produccion()
        {
            MDProduccion = new TMDProduccion(QCoreApplication::instance());
            MDProduccion->ModuloDatosCreate(MDProduccion);
        }
        ~Produccion()
        {
            delete MDProduccion;
            MDProduccion = nullptr;
        }
    } produccion;
    TfCCOMPEDI &f = Abrir();
    // Operation 60/1 has process '8', an existing supplier, so no further question comes up after
    // the new order is accepted.
    operacion = Variant::fromArray({Variant(60), Variant(1)});
    respuestas = {QStringLiteral("NO"), QStringLiteral("SI")};
    // The new order takes number 13 after the existing 12. The operation is written in the article
    // code of its line, as "OF:" with order and sequence.
    f.pbImportar2_Orden->Click();
    // A new order of the operation's supplier holds the line.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroPedido, CodigoArticulo FROM LPEDIDOC")),
              QStringList{QStringLiteral("13|OF:60/1")});
    // The line's subcontracting work part: the operation started by operator 0.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoOperario, NumeroOrden, NumeroSecuencia, GradoAvance, "
                                                     "PiezasContables FROM PARTE")),
              QStringList{QStringLiteral("0|60|1|1|SI")});
    // The flag must be down again, since the order, its line and the part are finished by then.
    EXPECT_FALSE(TransaccionEnCurso);
}
