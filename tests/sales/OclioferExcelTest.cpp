// The offer entry's spreadsheet: the cells text (rows of the header, each line with its route's
// operations and materials, the closing row and the totals, every value escaped), the workbook
// written from it and the dialogs around the export.
#include "OclioferPrueba.h"

#include "platform/comlib/NotacionExcel.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "platform/rtl/FormatFloat.h"
#include "tests/platform/comlib/LectorXlsx.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// Cell reference → (value, style) of a cells text.
using Celdas = QMap<QString, QPair<QString, int>>;

// The tests build offer 1234 with SQL, open the entry form on it and look at the export at two
// levels: the cells text from DatosExcelOferta, parsed by Leer into a map by cell reference, and
// the file that the export button writes, read back with lectorxlsx. The save dialog and the
// external opening are replaced by handlers, and respuestas holds the answers to the questions, so
// no window or spreadsheet program is needed. Lines and routes are written before AbrirOferta, so
// the form finds them when it opens.
class ExcelOferta : public FormularioOfertasCliente
{
protected:
    void SetUp() override
    {
        FormularioOfertasCliente::SetUp();
        // A skip or a fatal failure in the base only leaves the base's SetUp; without this return
        // the SQL below would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The quotes in the name and the address are there to be escaped in the cells text.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET RazonSocial = 'Industrias \"Levante\" S.A.', CIF = 'A12345678', "
                                "Direccion = 'Avda. \"del Puerto\" 7', CodigoPostal = '46024', Poblacion = 'Valencia', "
                                "Provincia = 'Valencia', Telefono = '961000000', FAX = '961000001'"));
        // The company's data was changed by SQL, so the module's table has to read it again before
        // the header is built from it.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // TORNILLO has both units and TUERCA only the measuring one: the offer line has to show
        // "Caja" and the component row "Kg".
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadMedida = 'Ud', UnidadAlternativaVenta = 'Caja' WHERE Codigo = 'TORNILLO'"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadMedida = 'Kg' WHERE Codigo = 'TUERCA'"));
        Oferta(1234);
        // The doubled apostrophe is SQL's way of writing one, so the stored name is O'Brien. The
        // discount of 4 and the carriage of 12.5 come back in the totals rows.
        Ejecutar(QStringLiteral("UPDATE OFERTA SET Nombre = 'Montajes \"Rápidos\"', RazonSocial = 'Montajes O''Brien S.L.', "
                                "Direccion = 'Polígono Sur 4', CodigoPostal = '41001', Poblacion = 'Sevilla', Provincia = 'Sevilla', "
                                "Pais = 'España', PersonaContacto = 'Ana', SuReferencia = 'REF-9', FechaValidez = '2026-12-31', "
                                "DtoComercial = 4, ImportePortes = 12.5 WHERE NumeroOferta = 1234"));
        // Both handlers are global, so each test starts with none and sets those it needs.
        TSaveDialog::AlEjecutar() = nullptr;
        AperturaExterna() = nullptr;
    }

    void TearDown() override
    {
        // The handlers set by the tests capture local variables by reference, which are gone once
        // the test body ends; a later call through them would use dead objects.
        TSaveDialog::AlEjecutar() = nullptr;
        AperturaExterna() = nullptr;
        FormularioOfertasCliente::TearDown();
    }

    // Line 1: 3 x 2.5 of TORNILLO, described with quotes; its route (batch of 2) has two
    // operations and three components.
    void LineaConRuta()
    {
        LineaOferta(1234, 1, QStringLiteral("Ofertada"), QStringLiteral("TORNILLO"), 3, 2.5);
        Ejecutar(QStringLiteral("UPDATE LOFERTA SET Descripcion = 'Tornillo \"M8\" inox' WHERE Linea = 1"));
        // The document of a route is the offer and the line joined by a slash, "1234/1";
        // operations and components are tied to it by the same three keys.
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, CantidadLote) VALUES ('1234/1', 'TORNILLO', 'R', 2)"));
        // Operation 20 is inserted before 10, so the rows only come out right if the export sorts
        // them by number.
        Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Descripcion, TipoOperacion, "
                                "UnidadTiempo, TiempoPreparacionPrev, TiempoEjecucionPrev, Precio, PorcentajeMargen) VALUES "
                                "('1234/1', 'TORNILLO', 'R', 20, 'Roscar', 'Interna', 'Horas', 0, 0.1, 30, 0), "
                                "('1234/1', 'TORNILLO', 'R', 10, 'Cortar \"a medida\"', 'Interna', 'Horas', 0.5, 0.25, 40, 0)"));
        // Inserted as 30, 10, 20 to check the order by sequence. Only TUERCA is given a measuring
        // unit by this fixture; the other two are expected with an empty unit cell.
        Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Descripcion, "
                                "Cantidad, Precio, Importe) VALUES "
                                "('1234/1', 'TORNILLO', 'R', 30, 'ARANDELA', 'Arandela M8', 4, 0.05, 0.2), "
                                "('1234/1', 'TORNILLO', 'R', 10, 'TUERCA', 'Tuerca M8', 1.5, 2, 3), "
                                "('1234/1', 'TORNILLO', 'R', 20, 'NO\"EXISTE', 'Pieza \"suelta\"', 1, 1, 1)"));
    }

    // Opens the form and places its offers table on 1234. The check is an EXPECT because an ASSERT
    // needs a function that returns void.
    TfOCLIOFER &AbrirOferta()
    {
        TfOCLIOFER &f = Abrir();
        EXPECT_TRUE(f.Table1->Locate(QStringLiteral("NumeroOferta"), Variant(1234)));
        return f;
    }

    // Parses the cells text and indexes it by reference. A text that cannot be parsed fails the
    // test, and one without "Celdas" gives an empty map. If a reference came twice, the later cell
    // would replace the earlier one.
    static Celdas Leer(const QString &datos)
    {
        notacionexcel::Valor v;
        QString e;
        Celdas out;
        EXPECT_TRUE(notacionexcel::Leer(datos, v, e)) << e.toStdString();
        const notacionexcel::Valor *celdas = v.Miembro(QStringLiteral("Celdas"));
        if (!celdas) return out;
        for (const notacionexcel::Valor &c : celdas->elementos)
            out.insert(c.Miembro(QStringLiteral("Id"))->texto,
                       {c.Miembro(QStringLiteral("Valor"))->texto, int(c.Miembro(QStringLiteral("Estilo"))->numero)});
        return out;
    }

    // The values of a row's cells A to H ("-" where the row has no cell).
    static QStringList ValoresFila(const Celdas &c, int fila)
    {
        QStringList out;
        for (char col = 'A'; col <= 'H'; ++col) {
            const QString ref = QChar::fromLatin1(col) + QString::number(fila);
            // A cell that exists with no text gives "", a missing one gives "-"; the tests tell
            // the two apart, since an empty cell can still carry a style.
            out << (c.contains(ref) ? c[ref].first : QStringLiteral("-"));
        }
        return out;
    }
    // The styles of cells A to H, with -1 where the row has no cell.
    static QList<int> EstilosFila(const Celdas &c, int fila)
    {
        QList<int> out;
        for (char col = 'A'; col <= 'H'; ++col) out << c.value(QChar::fromLatin1(col) + QString::number(fila), {QString(), -1}).second;
        return out;
    }
    // The rows that have cells, in order.
    static QList<int> Filas(const Celdas &c)
    {
        QList<int> out;
        for (auto it = c.cbegin(); it != c.cend(); ++it) {
            // Drops one column letter, "A14" to 14, which is enough while the columns stay within
            // A to Z.
            const int fila = it.key().mid(1).toInt();
            if (!out.contains(fila)) out << fila;
        }
        // The map is ordered by text, where "A10" comes before "A2", so the row numbers have to be
        // sorted.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The number text expected in the cells: two decimals and thousands separators, rounded, so
    // 0.25 + 0.5 / 3 = 0.4167 is compared as 0.42.
    static QString N(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

    QTemporaryDir dir;
};

TEST_F(ExcelOferta, OneLineWithItsOperationsAndMaterials)
{
    LineaConRuta();
    TfOCLIOFER &f = AbrirOferta();
    const QString datos = f.DatosExcelOferta();

    // The notation of the items: one line, each item as written by hand, the last without comma.
    EXPECT_TRUE(datos.startsWith(QStringLiteral("{Celdas:[{ Id: \"A1\",  Valor: \"Industrias \\\"Levante\\\" S.A.\",  Estilo: 20 },{ Id: \"A2\",")))
        << datos.left(200).toStdString();
    // The last item is H28, the offer's total, the only cell expected with style 18.
    EXPECT_TRUE(datos.endsWith(QStringLiteral("Estilo: 18 }]}"))) << datos.right(80).toStdString();
    EXPECT_FALSE(datos.contains(u'\n'));
    EXPECT_TRUE(datos.contains(QStringLiteral("Valor: \"Tornillo \\\"M8\\\" inox\"")));
    EXPECT_TRUE(datos.contains(QStringLiteral("Valor: \"Montajes \\\"Rápidos\\\"\""))) << "the customer's name is escaped too";

    const Celdas c = Leer(datos);
    // Rows 6, 12 and 25 have no cells: they part the company, the customer, the lines and the
    // totals.
    EXPECT_EQ(Filas(c), QList<int>({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28}));
    // Header.
    EXPECT_EQ(c["A2"].first, QStringLiteral("CIF. A12345678"));
    EXPECT_EQ(c["A3"].first, QStringLiteral("Avda. \"del Puerto\" 7"));
    EXPECT_EQ(c["A4"].first, QStringLiteral("46024 Valencia (Valencia)"));
    EXPECT_EQ(c["A5"].first, QStringLiteral("Tfno. 961000000 Fax. 961000001"));
    // Rows 7 to 11 hold a label in A, its value in B and the customer's data in F; C to E, G and H
    // have no cell.
    EXPECT_EQ(ValoresFila(c, 7), QStringList({"Oferta", "1234", "-", "-", "-", "Montajes \"Rápidos\"", "-", "-"}));
    EXPECT_EQ(ValoresFila(c, 8), QStringList({"Fecha", "02/11/2026", "-", "-", "-", "Montajes O'Brien S.L.", "-", "-"}));
    EXPECT_EQ(ValoresFila(c, 9), QStringList({"Fecha Validez", "31/12/2026", "-", "-", "-", "Polígono Sur 4", "-", "-"}));
    EXPECT_EQ(ValoresFila(c, 10), QStringList({"A la Att.", "Ana", "-", "-", "-", "41001 - Sevilla", "-", "-"}));
    EXPECT_EQ(ValoresFila(c, 11), QStringList({"Su Referencia", "REF-9", "-", "-", "-", "Sevilla (España)", "-", "-"}));
    EXPECT_EQ(EstilosFila(c, 7), QList<int>({1, 2, -1, -1, -1, 2, -1, -1}));
    EXPECT_EQ(ValoresFila(c, 13), QStringList({"Código", "Descripción", "Cantidad", "U.M.", "Precio", "% I.V.A.", "Dto.", "Total"}));
    EXPECT_EQ(EstilosFila(c, 13), QList<int>({4, 4, 4, 4, 4, 4, 4, 4}));
    // The line: its alternative sales unit.
    EXPECT_EQ(ValoresFila(c, 14), QStringList({"TORNILLO", "Tornillo \"M8\" inox", N(3), "Caja", N(2.5),
                                               f.Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->DisplayText(),
                                               f.Table2->FieldByName(QStringLiteral("Dto1"))->DisplayText(), N(7.5)}));
    // Style 13 is on the text columns and 11 and 12 on the figures. Further down, the same number
    // marks the same kind of cell, so a moved style shows up here.
    EXPECT_EQ(EstilosFila(c, 14), QList<int>({13, 13, 11, 13, 11, 11, 11, 12}));
    // Operations by number: time per unit is the run time plus the set-up over trunc(3 / 2) = 1 batch of 3.
    EXPECT_EQ(ValoresFila(c, 15), QStringList({"", "OPERACIONES", "", "", "", "", "", ""}));
    EXPECT_EQ(EstilosFila(c, 15), QList<int>({13, 9, 11, 13, 11, 11, 11, 12}));
    // Only A to E are compared; the amount in H has its own check below.
    EXPECT_EQ(ValoresFila(c, 16).mid(0, 5), QStringList({"", "Cortar \"a medida\"", N(0.25 + 0.5 / 3), "", N(40)}));
    EXPECT_EQ(ValoresFila(c, 17).mid(0, 5), QStringList({"", "Roscar", N(0.1), "", N(30)}));
    EXPECT_EQ(EstilosFila(c, 16), QList<int>({7, 7, 12, 7, 12, 12, 12, 7}));
    // 0.5 x 40 / 2 + 0.25 x 40 = 10 + 10 = 20. The set-up is shared over the batch of 2 here but
    // over 3 units in the time column, so time by price (0.4167 x 40 = 16.67) does not give this
    // amount.
    EXPECT_EQ(c["H16"].first, N(0.5 * 40 / 2 + 0.25 * 40)) << "the operation's amount as the route panel has it";
    // Only the label of the subtotal row is compared; its other texts are left unchecked, while
    // the next check covers all its styles.
    EXPECT_EQ(ValoresFila(c, 18).mid(0, 2), QStringList({"", "Operaciones:"}));
    EXPECT_EQ(EstilosFila(c, 18), QList<int>({13, 10, 11, 13, 11, 11, 11, 9}));
    // Materials by sequence, with the component's measuring unit.
    EXPECT_EQ(ValoresFila(c, 19), QStringList({"", "MATERIALES", "", "", "", "", "", ""}));
    EXPECT_EQ(EstilosFila(c, 19), QList<int>({13, 21, 11, 13, 11, 11, 11, 12}));
    EXPECT_EQ(ValoresFila(c, 20), QStringList({"TUERCA", "Tuerca M8", N(1.5), "Kg", N(2), "", "", N(3)}));
    EXPECT_EQ(ValoresFila(c, 21), QStringList({"NO\"EXISTE", "Pieza \"suelta\"", N(1), "", N(1), "", "", N(1)}));
    EXPECT_EQ(ValoresFila(c, 22), QStringList({"ARANDELA", "Arandela M8", N(4), "", N(0.05), "", "", N(0.2)}));
    EXPECT_EQ(ValoresFila(c, 23).mid(0, 2), QStringList({"", "Materiales:"}));
    EXPECT_EQ(EstilosFila(c, 23), QList<int>({13, 22, 11, 13, 11, 11, 11, 21}));
    // Closing row and totals.
    EXPECT_EQ(ValoresFila(c, 24), QStringList({"", "", "", "", "", "", "", ""}));
    // The closing row has no text, but all eight cells exist to carry style 8.
    EXPECT_EQ(EstilosFila(c, 24), QList<int>({8, 8, 8, 8, 8, 8, 8, 8}));
    // The totals are compared with the form's own edits, so the sheet has to say what the screen
    // says, format included.
    EXPECT_EQ(ValoresFila(c, 26), QStringList({"Dto. Comercial", "Dto. Especial", "Dto. P.Pago", "Portes", "Rgo. Financiación", "-",
                                               "Base Imponible", f.EditBaseImponible->text()}));
    EXPECT_EQ(EstilosFila(c, 26), QList<int>({4, 4, 4, 4, 4, -1, 15, 16}));
    EXPECT_EQ(ValoresFila(c, 27), QStringList({N(4), N(0), N(0), N(12.5), N(0), "-", "Impuestos", f.EditImpuestos->text()}));
    EXPECT_EQ(EstilosFila(c, 27), QList<int>({14, 14, 14, 14, 14, -1, 15, 16}));
    EXPECT_EQ(ValoresFila(c, 28), QStringList({"-", "-", "-", "-", "-", "-", "TOTAL", f.EditTotalOferta->text()}));
    EXPECT_EQ(EstilosFila(c, 28), QList<int>({-1, -1, -1, -1, -1, -1, 17, 18}));
}

TEST_F(ExcelOferta, RowsFollowTheLinesAndTheirRoutes)
{
    struct Caso
    {
        const char *que;
        std::function<void()> preparar;
        QList<int> lineas; // rows of the line cells
        int cierre;        // closing row
    };
    const Caso casos[] = {
        {"no lines", [] {}, {}, 15},
        {"one line without a route", [this] { LineaOferta(1234, 1); }, {14}, 15},
        {"a route without operations or components",
         [this] {
             LineaOferta(1234, 1);
             Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta) VALUES ('1234/1', 'TORNILLO', 'R')"));
         },
         {14}, 15},
        {"two lines, the first with only components",
         [this] {
             LineaOferta(1234, 1);
             LineaOferta(1234, 2);
             Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta) VALUES ('1234/1', 'TORNILLO', 'R')"));
             Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente) "
                                       "VALUES ('1234/1', 'TORNILLO', 'R', 1, 'TUERCA')"));
         },
         {14, 18}, 19},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        // Lines, routes and components of the previous case have to go, or they would add rows to
        // this one; no case writes operations, so OPERAUX is left alone.
        Ejecutar(QStringLiteral("DELETE FROM LOFERTA"));
        Ejecutar(QStringLiteral("DELETE FROM RUTAAUX"));
        Ejecutar(QStringLiteral("DELETE FROM COMPOAUX"));
        // The fixture gives the offer a country; it is cleared for the check of F11 below.
        Ejecutar(QStringLiteral("UPDATE OFERTA SET Pais = '' WHERE NumeroOferta = 1234"));
        caso.preparar();
        TfOCLIOFER &f = AbrirOferta();
        const Celdas c = Leer(f.DatosExcelOferta());
        // A missing cell would give style 0, so finding 13 also proves that the line's row is
        // there.
        for (const int fila : caso.lineas) EXPECT_EQ(c.value(QStringLiteral("A%1").arg(fila)).second, 13) << fila;
        EXPECT_EQ(EstilosFila(c, caso.cierre), QList<int>({8, 8, 8, 8, 8, 8, 8, 8}));
        // The totals hang from the closing row: one blank row, the discounts two below and the
        // total four below, as 24, 26 and 28 in the full case.
        EXPECT_EQ(ValoresFila(c, caso.cierre + 1), QStringList({"-", "-", "-", "-", "-", "-", "-", "-"}));
        EXPECT_EQ(c.value(QStringLiteral("A%1").arg(caso.cierre + 2)).first, QStringLiteral("Dto. Comercial"));
        EXPECT_EQ(c.value(QStringLiteral("H%1").arg(caso.cierre + 4)).second, 18);
        EXPECT_EQ(Filas(c).last(), caso.cierre + 4);
        EXPECT_EQ(c["F11"].first, QStringLiteral("Sevilla")) << "without a country only the province";
        if (!caso.lineas.isEmpty())
            EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), caso.lineas.size()) << "the lines end on the last";
        // The form is deleted so that the next round opens one on the new rows; f must not be used
        // after this.
        delete forma.data();
    }
}

TEST_F(ExcelOferta, TheWorkbookReadBack)
{
    LineaConRuta();
    TfOCLIOFER &f = AbrirOferta();
    const QString archivo = dir.filePath(QStringLiteral("Oferta1234.xlsx"));
    QStringList propuesta;
    // The proposal is noted before the name is changed, otherwise the test would read back its own
    // path. Returning true accepts the dialog.
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        propuesta << d.Title() << d.FileName() << d.Filter();
        d.SetFileName(archivo);
        return true;
    };
    QStringList abiertos;
    // Takes the place of the system's opening of the file: it notes the path and answers that it
    // went well.
    AperturaExterna() = [&](const QUrl &u) {
        abiertos << u.toLocalFile();
        return true;
    };
    respuestas = {QStringLiteral("SI")};
    // Goes through the button's event, so the link between button and handler is tested too; the
    // tests below call the handler directly.
    f.pbExcel_Exportar->OnClick(f.pbExcel_Exportar);
    EXPECT_EQ(propuesta, QStringList({"Introduzca el nombre del fichero Excel nuevo", "Oferta1234.xlsx",
                                      "Archivos Excel (*.xlsx)|*.XLSX|Todos los Archivos (*.*)"}));
    // Only the question about editing appears, as the file did not exist. The letter before the
    // bar is the kind of dialog: C for a question, A for a warning.
    EXPECT_EQ(dialogos, QStringList{"C|¿Desea editar el documento en Excel en este momento?"});
    EXPECT_EQ(abiertos, QStringList{archivo});

    const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo);
    ASSERT_TRUE(h.Valida);
    EXPECT_EQ(h.Texto(1, 1), QStringLiteral("Industrias \"Levante\" S.A."));
    EXPECT_EQ(h.Texto(14, 2), QStringLiteral("Tornillo \"M8\" inox")) << "a plain quote in the cell";
    EXPECT_EQ(h.Texto(7, 6), QStringLiteral("Montajes \"Rápidos\""));
    EXPECT_EQ(h.Texto(28, 7), QStringLiteral("TOTAL"));
    // The company's rows are merged over the full width and the customer's over F to H, which is
    // why the other cells of those ranges are absent from the text.
    EXPECT_EQ(lectorxlsx::LeerAgrupadas(archivo), QStringList({"A1:H1", "A2:H2", "A3:H3", "A4:H4", "A5:H5", "F7:H7", "F8:H8", "F9:H9",
                                                               "F10:H10", "F11:H11"}));
    const QList<lectorxlsx::Formato> formatos = lectorxlsx::LeerFormatos(archivo);
    for (int col = 1; col <= 8; ++col) {
        // The style number of the cells text is expected unchanged in the file, where it is the
        // index of the cell's format.
        const int s = h.Estilos[13][col];
        EXPECT_EQ(s, 4) << col;
        // Stops the test before an index past the end of the list is used.
        ASSERT_LT(s, formatos.size());
        EXPECT_TRUE(formatos[s].negrita) << col;
        EXPECT_EQ(formatos[s].alineado, QStringLiteral("center")) << col;
        EXPECT_TRUE(formatos[s].Recuadro()) << col;
    }
    // Row 15, column 2 is B15, the heading with style 9 in the cells text; B19 below has 21. A
    // style outside the list would give a default format and fail on the colour instead of
    // crashing.
    EXPECT_EQ(formatos.value(h.Estilos[15][2]).colorFuente, QStringLiteral("FF008000")) << "OPERACIONES in green";
    EXPECT_EQ(formatos.value(h.Estilos[19][2]).colorFuente, QStringLiteral("FF000080")) << "MATERIALES in navy";
    // Column 2 holds the descriptions and column 4 the short units, so with widths fitted to the
    // text the second has to be wider than the fourth.
    EXPECT_GT(h.Anchos.value(2), h.Anchos.value(4)) << "fitted columns";
}

TEST_F(ExcelOferta, TheChoiceOfTheFile)
{
    LineaOferta(1234, 1);
    struct Caso
    {
        const char *que;
        const char *elegido; // empty: the dialog is cancelled
        bool existe;
        QStringList respuestas;
        const char *escrito; // the file written; empty: none
        QStringList dialogos;
    };
    const QString editar = QStringLiteral("C|¿Desea editar el documento en Excel en este momento?");
    const QString reemplazar = QStringLiteral("C|El archivo ya existe. ¿Desea remplazarlo?");
    // The ending is compared with its case: "oferta.XLSX" does not count as having it and becomes
    // "oferta.XLSX.xlsx". A name that starts with a dot ends the export without a word, even if
    // more text follows, as in ".copia.xlsx". An existing file is asked about first, and "NO"
    // there also skips the question about editing.
    const Caso casos[] = {
        {"cancelled", "", false, {}, "", {}},
        {"no name before the dot", ".xlsx", false, {}, "", {}},
        {"no name before the first dot", ".copia.xlsx", false, {}, "", {}},
        {"upper-case extension", "oferta.XLSX", false, {"NO"}, "oferta.XLSX.xlsx", {editar}},
        {"no extension", "oferta", false, {"NO"}, "oferta.xlsx", {editar}},
        {"existing file kept", "oferta.xlsx", true, {"NO"}, "", {reemplazar}},
        {"existing file replaced", "oferta.xlsx", true, {"SI", "NO"}, "oferta.xlsx", {reemplazar, editar}},
    };
    TfOCLIOFER &f = AbrirOferta();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // This removes the folder itself as well as its files, so it has to be made again before
        // the case writes in it.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const QString elegido = dir.filePath(QString::fromUtf8(c.elegido));
        if (c.existe) {
            // The file is closed at the end of this block, so its content is on disk before the
            // export looks at it.
            QFile viejo(elegido);
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write("viejo");
        }
        TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
            d.SetFileName(elegido);
            // False cancels the dialog, which happens only in the case with no name.
            return *c.elegido != 0;
        };
        // The answers are used in the order of the questions: for the replaced file, "SI" to
        // replacing and then "NO" to editing, so nothing is opened.
        respuestas = c.respuestas;
        dialogos.clear();
        f.pbExcel_ExportarClick(f.pbExcel_Exportar);
        EXPECT_EQ(dialogos, c.dialogos);
        QStringList esperado;
        // The folder has to hold the written file and nothing else; if none was written, only the
        // file that was there before, if any.
        if (*c.escrito) esperado << QString::fromUtf8(c.escrito);
        else if (c.existe) esperado << QString::fromUtf8(c.elegido);
        // Hidden files are listed because on Unix a name such as ".xlsx" is hidden, and a file
        // written under it by mistake would go unnoticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), esperado);
        // Being a readable workbook also proves the replacement, since the old content "viejo" is
        // not one.
        if (*c.escrito) EXPECT_TRUE(lectorxlsx::LeerHoja(dir.filePath(QString::fromUtf8(c.escrito))).Valida);
        else if (c.existe) {
            QFile viejo(elegido);
            ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
            // The refused file has to keep its content to the byte, not just its name.
            EXPECT_EQ(viejo.readAll(), QByteArray("viejo"));
        }
    }
}

TEST_F(ExcelOferta, AFailureIsToldAndTheQuestionStillAsked)
{
    TfOCLIOFER &f = AbrirOferta();
    // The folders "no/existe" are not created, so the workbook cannot be written there.
    const QString archivo = dir.filePath(QStringLiteral("no/existe/oferta.xlsx"));
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        d.SetFileName(archivo);
        return true;
    };
    // Answers that the file could not be opened, which brings the third dialog.
    AperturaExterna() = [](const QUrl &) { return false; };
    respuestas = {QString(), QStringLiteral("SI")}; // the warning, then the question
    f.pbExcel_ExportarClick(f.pbExcel_Exportar);
    // An ASSERT, because the lines below index the three messages.
    ASSERT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|Se ha producido un error al crear el documento excel. Motivo: No se puede escribir")))
        << dialogos[0].toStdString();
    // The question comes although no file was written; its "SI" leads to the failed opening and
    // the last warning.
    EXPECT_EQ(dialogos[1], QStringLiteral("C|¿Desea editar el documento en Excel en este momento?"));
    EXPECT_EQ(dialogos[2], QStringLiteral("A|¡Imposible ejecutar la aplicación!"));
    EXPECT_FALSE(QFile::exists(archivo));
}

} // namespace
