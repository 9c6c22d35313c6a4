// The supplier-article pivot editor: what a row shows, what posting a row leaves in PROVARTI,
// the master code's checks, the two modes, the rows shown with only terms rows, the
// range rows, the column commands and the drawing of the cells.
#include "PivoteEspecificacionesPrueba.h"

#include "../support/CapturaPrueba.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "purchasing/Ccomcepa.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <vector>


// With no terms row the pivot still lists each article and fills the row from the article itself:
// its description and its discount of 5. Only the price has no source there and stays 0.
TEST_F(PivoteEspecificaciones, SinEspecificacionMuestraElArticuloSinPrecioNiRojo)
{
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Especificaciones de Proveedor-Artículo"));
    // Nothing is listed until a master is loaded.
    EXPECT_TRUE(Codigos().isEmpty());
    Cargar(QStringLiteral("120"));
    EXPECT_EQ(forma->EditDescripcionMaestro->text(), QStringLiteral("ACME"));
    EXPECT_EQ(Codigos(), (QStringList{"A1", "A2", "A3", "O'B"}));
    Ir(QStringLiteral("A1"));
    EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Tornillo"));
    EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("DtoLinea1"))->AsFloat(), 5);
    // The price is 0, which the column's mask shows as nothing.
    EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("PrecioCompra"))->AsFloat(), 0);
    EXPECT_TRUE(forma->EstiloCelda(QStringLiteral("PrecioCompra")).Texto.isEmpty());
    EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("HayEspecificacion"))->AsString(), QStringLiteral("NO"));
    // Red is kept for values that come from a terms row or a range; values taken from the article
    // must not have it.
    for (const char *campo : {"Codigo", "Descripcion", "PrecioCompra", "DtoLinea1", "CuentaCompras", "CodigoAlternativo"})
        EXPECT_NE(forma->EstiloCelda(QString::fromLatin1(campo)).Color, QColor(Qt::red)) << campo;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Each case types into the row of A1 (discount 5, alternative code "ALT-1") after an optional
// first edit, and names what PROVARTI then holds for (120, A1).
TEST_F(PivoteEspecificaciones, LaEspecificacionGuardaSoloLoQueDifiereDelArticulo)
{
    // In the expected text the second field is the description and the third the price; an empty
    // text means that no row is left in PROVARTI. In the second case 12 and 7 are stored first,
    // then 0 and 5 are typed: 5 is the article's own discount and 0 is no price, so nothing
    // differs and the row is deleted. In the third, 0 typed over the 5 leaves the same row as the
    // price alone, because a stored 0 is how "no discount of its own" looks.
    const struct
    {
        const char *caso;
        std::vector<std::pair<const char *, QString>> antes, tecleado;
        const char *esperado;
    } casos[] = {
        {"precio 12", {}, {{"PrecioCompra", "12"}}, "||12|0|0|0||"},
        {"descuento del articulo y precio 0 la borran",
         {{"PrecioCompra", "12"}, {"DtoLinea1", "7"}},
         {{"PrecioCompra", "0"}, {"DtoLinea1", "5"}},
         ""},
        {"0 sobre el descuento 5 no guarda descuento", {}, {{"PrecioCompra", "12"}, {"DtoLinea1", "0"}}, "||12|0|0|0||"},
        {"un texto propio", {}, {{"Descripcion", "Tornillo largo"}}, "|Tornillo largo|0|0|0|0||"},
        {"un campo vaciado toma el del articulo", {}, {{"CodigoAlternativo", QString()}, {"PrecioCompra", "3"}}, "||3|0|0|0||"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Ejecutar(QStringLiteral("DELETE FROM PROVARTI"));
        // Loading the empty code first drops the pivot, so that 120 is read afresh after the
        // DELETE and not kept with the rows of the previous case.
        Cargar(QString());
        Cargar(QStringLiteral("120"));
        Ir(QStringLiteral("A1"));
        // Two separate calls, so the first edit is already stored when the second one changes or
        // removes it.
        Escribir(c.antes);
        Escribir(c.tecleado);
        EXPECT_EQ(Especificacion(QStringLiteral("120"), QStringLiteral("A1")), QString::fromUtf8(c.esperado));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(PivoteEspecificaciones, UnCodigoConComillaSeGrabaSinRomperLaSentencia)
{
    Cargar(QStringLiteral("120"));
    // The pivot takes the code as it is, with one quote. Especificacion below needs it doubled,
    // because there it becomes part of an SQL literal.
    Ir(QStringLiteral("O'B"));
    Escribir({{"PrecioCompra", QStringLiteral("4")}});
    EXPECT_EQ(Especificacion(QStringLiteral("120"), QStringLiteral("O''B")), QStringLiteral("||4|0|0|0||"));
    // Loaded again, the row reads its terms row back.
    Cargar(QString());
    Cargar(QStringLiteral("120"));
    Ir(QStringLiteral("O'B"));
    EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("HayEspecificacion"))->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("PrecioCompra"))->AsFloat(), 4);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(PivoteEspecificaciones, UnProveedorQueNoEsNumeroSeAvisaYNoExiste)
{
    Cargar(QStringLiteral("abc"));
    // Both messages are expected, in this order: the text is not a number, and the search that
    // follows finds no supplier.
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¡El valor de Proveedor es incorrecto! Repita por favor."),
                                     QStringLiteral("¡No existe el Proveedor!")}));
    EXPECT_TRUE(Codigos().isEmpty());
    dialogos.clear();
    // A code with a quote in article mode is looked up as it is, and is not found.
    forma->pbConmutar_ArticuloProveedor->click();
    // Placed in the statement as text, this code would turn the condition into one that holds for
    // every article and would load a pivot. Taken as a value it matches none.
    Cargar(QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe el Artículo!")});
    EXPECT_TRUE(Codigos().isEmpty());
}

TEST_F(PivoteEspecificaciones, ElCambioDeModoVaciaPivoteYCodigo)
{
    Cargar(QStringLiteral("120"));
    ASSERT_FALSE(Codigos().isEmpty());
    // The old master cannot be kept: 120 is a supplier code and the edit now expects an article.
    // So pivot and code are emptied, and the label and the first column's title change sides.
    forma->pbConmutar_ArticuloProveedor->click();
    EXPECT_TRUE(forma->ModoArticulo());
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_TRUE(forma->EditCodigoMaestro->text().isEmpty());
    EXPECT_EQ(forma->LBMaestro->text(), QStringLiteral("Artículo"));
    EXPECT_EQ(forma->DBGrid1->Columns()[0]->Title().Caption(), QStringLiteral("Proveedor"));
    Cargar(QStringLiteral("A1"));
    EXPECT_EQ(forma->EditDescripcionMaestro->text(), QStringLiteral("Tornillo"));
    EXPECT_EQ(Codigos(), (QStringList{"120", "121"}));
    Ir(QStringLiteral("120"));
    // A supplier row shows its name with the code in brackets, while the Codigo field itself still
    // holds the plain 120, as Codigos() shows above.
    EXPECT_EQ(forma->EstiloCelda(QStringLiteral("Codigo")).Texto, QStringLiteral("ACME (120)"));
    // Typed in article mode, the price is the pair (120, A1)'s.
    Escribir({{"PrecioCompra", QStringLiteral("9")}});
    // The master is now the article and the row the supplier, yet the stored key keeps its order,
    // supplier first. Swapping them by mistake would leave no row under (120, A1).
    EXPECT_EQ(Especificacion(QStringLiteral("120"), QStringLiteral("A1")), QStringLiteral("||9|0|0|0||"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(PivoteEspecificaciones, SoloEspecificacionesOcultaLasDemasHastaRecargar)
{
    // A2 has a terms row and A3 only a range row. Either one is enough for the row to count as
    // having terms.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (120, 'A2', 3)"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, PrecioCompra) VALUES (120, 'A3', 1, 1)"));
    Cargar(QStringLiteral("120"));
    forma->pbVer_SoloEspecificaciones->click();
    EXPECT_EQ(Codigos(), (QStringList{"A2", "A3"}));
    // A terms row written meanwhile brings no row back until the pivot is loaded again.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (120, 'A1', 8)"));
    // Off and on again: the filter goes by what was found when the pivot was loaded, so the new
    // row for A1 is not noticed.
    forma->pbVer_SoloEspecificaciones->click();
    forma->pbVer_SoloEspecificaciones->click();
    EXPECT_EQ(Codigos(), (QStringList{"A2", "A3"}));
    Cargar(QString());
    // The button stays down across the reload, so the list is still filtered, now with A1 in it.
    Cargar(QStringLiteral("120"));
    EXPECT_EQ(Codigos(), (QStringList{"A1", "A2", "A3"}));
    forma->pbVer_SoloEspecificaciones->click();
    EXPECT_EQ(Codigos().size(), 4);
}

TEST_F(PivoteEspecificaciones, LosValoresDeLaEspecificacionYLosRangosSeVenEnRojo)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, Descripcion, PrecioCompra) "
                            "VALUES (120, 'A1', 'Tornillo especial', 12)"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, PrecioCompra) VALUES (120, 'A3', 1, 1)"));
    Cargar(QStringLiteral("120"));
    // Brings out the range grid, hidden when the form is created, so that the captured image
    // includes it.
    forma->pbGrid_Zoom->click();
    Ir(QStringLiteral("A1"));
    // A1 has its own description and price, both red, while its discount 5 and ALT-1 come from the
    // article. A3 has a range that sets only a price, yet all three discounts show "->Rango" as
    // well: a range stands for the four values together. The extended description always shows
    // "..." here, never its text.
    const struct
    {
        const char *codigo, *campo, *texto;
        bool rojo;
    } celdas[] = {{"A1", "Descripcion", "Tornillo especial", true}, {"A1", "PrecioCompra", "12", true},
                  {"A1", "DtoLinea1", "5", false},                  {"A1", "CodigoAlternativo", "ALT-1", false},
                  {"A1", "DescripcionAmpliada", "...", false},      {"A3", "PrecioCompra", "->Rango", true},
                  {"A3", "DtoLinea1", "->Rango", true},             {"A3", "DtoLinea2", "->Rango", true},
                  {"A3", "DtoLinea3", "->Rango", true},             {"A3", "Descripcion", "Arandela", false}};
    for (const auto &c : celdas) {
        SCOPED_TRACE(std::string(c.codigo) + ' ' + c.campo);
        Ir(QString::fromLatin1(c.codigo));
        const TfCCOMCEPA::TEstiloCelda e = forma->EstiloCelda(QString::fromLatin1(c.campo));
        EXPECT_EQ(e.Texto, QString::fromUtf8(c.texto));
        // Compares two booleans, so a cell that is red without reason fails just like one that
        // should be red and is not.
        EXPECT_EQ(e.Color == QColor(Qt::red), c.rojo);
    }
    Ir(QStringLiteral("A1"));
    forma->show();
    const QImage imagen = CapturarWidget(*forma, QStringLiteral("pivote-especificaciones"), QSize(900, 500));
    // Only checks that an image was made; its content is not compared.
    EXPECT_FALSE(imagen.isNull());
    forma->hide();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(PivoteEspecificaciones, LasFilasDeRangoTomanLaLineaSiguienteYSinFechas)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, PrecioCompra) VALUES (120, 'A1', 4, 1)"));
    Cargar(QStringLiteral("120"));
    Ir(QStringLiteral("A1"));
    forma->EspecificacionRango->Append();
    EXPECT_EQ(forma->EspecificacionRango->FieldByName(QStringLiteral("Linea"))->AsInteger(), 5);
    // Dates and quantities have to start as NULL, not as today or 0, so that a limit nobody typed
    // is not stored as one.
    EXPECT_TRUE(forma->EspecificacionRango->FieldByName(QStringLiteral("DesdeFecha"))->IsNull());
    EXPECT_TRUE(forma->EspecificacionRango->FieldByName(QStringLiteral("DesdeCantidad"))->IsNull());
    forma->EspecificacionRango->FieldByName(QStringLiteral("PrecioCompra"))->SetAsFloat(2);
    // Leaving the grid posts the pending row; the test makes no Post of its own.
    forma->DBGrid2Exit();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea FROM PROVARTR WHERE CodigoArticulo = 'A1' ORDER BY Linea")),
              (QStringList{"4", "5"}));
    // The main row shows the range without the pivot being loaded again.
    EXPECT_EQ(forma->EstiloCelda(QStringLiteral("PrecioCompra")).Texto, QStringLiteral("->Rango"));
    // A row that cannot be stored (its line taken) is cancelled with the warning.
    forma->EspecificacionRango->Append();
    forma->EspecificacionRango->FieldByName(QStringLiteral("Linea"))->SetAsInteger(4);
    forma->DBGrid2Exit();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No ha sido posible grabar los datos de rango de la especificación!")});
    EXPECT_FALSE(EnEdicion(forma->EspecificacionRango));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM PROVARTR")).value(0), QStringLiteral("2"));
}

TEST_F(PivoteEspecificaciones, LasOrdenesDeColumnaAlcanzanLasFilasOcultas)
{
    // Covers the kinds of row a column command can meet: A1 with a price and its own description,
    // A2 with a price only, A3 and O'B with no terms row.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra, Descripcion) VALUES "
                            "(120, 'A1', 3, 'Propia'), (120, 'A2', 4, NULL)"));
    Cargar(QStringLiteral("120"));
    Ir(QStringLiteral("A1"));
    // The price column, with the filter hiding A2.
    forma->Temporal->SetFilter(QStringLiteral("Codigo = 'A1'"));
    forma->Temporal->SetFiltered(true);
    // The column commands work on the selected column. Index 3 is the price, as the "P.Compra" in
    // the question confirms.
    forma->DBGrid1->SetSelectedIndex(3);
    respuestas = {QStringLiteral("7")};
    forma->AsignarValorColumna1Click(nullptr);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca el valor del campo P.Compra")});
    // All four rows get the 7, though the filter showed only A1, and A3 and O'B gain a terms row
    // they did not have.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, PrecioCompra FROM PROVARTI ORDER BY CodigoArticulo")),
              (QStringList{"A1|7", "A2|7", "A3|7", "O'B|7"}));
    dialogos.clear();
    // Clearing the column asks nothing. The price falls back to 0 on every row, and a terms row
    // that held only a price is deleted with it.
    forma->InicializarColumna1Click(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Without a price only A1's own description keeps a terms row.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, PrecioCompra, Descripcion FROM PROVARTI")),
              QStringList{QStringLiteral("A1|0|Propia")});
    // The command has to pass through the other rows but must leave the user on the row where it
    // began.
    EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("A1"));
}
