// The offer entry's supplier agreements from offer lines: the supplier-article master (PROVARTI
// with its ranges PROVARTR) and the supplier-operation master (PROVOPE with PROVOPER), a
// range per selected line, written in one unit of work through the master's data sets.
#include "OPROOFERPrueba.h"
#include "ProduccionPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"
#include "production/PRODEOPA.h"
#include "purchasing/CCOMEPRA.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace {

// Fixture for generating supplier agreements from offer 4. SetUp prepares articles, routes,
// operations and an MDI area; LineaOferta and Seleccionar build the input; Abiertos and Maestro
// look at the windows the generation leaves in that area. Each test adds its own lines before
// opening the form.
class EspecificacionesOferta : public ConProduccion<FormularioOfertas>
{
protected:
    void SetUp() override
    {
        ConProduccion<FormularioOfertas>::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here; otherwise the inserts below would run on a fixture that was not
        // prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        area = std::make_unique<QMdiArea>();
        area->resize(900, 700);
        TForm::SetMDIArea(area.get());
        RegistrarClaseFormulario<TfCCOMEPRA>(QStringLiteral("TfCCOMEPRA"));
        RegistrarClaseFormulario<TfPRODEOPA>(QStringLiteral("TfPRODEOPA"));
        // The doubled quote is SQL escaping, so the stored code is SILLA'S. Both %1 markers take
        // the same text, which gives the description its quote as well.
        for (const char *a : {"A", "B", "MESA", "SILLA''S"})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('%1', 'Art %1')").arg(QString::fromLatin1(a)));
        // The routes and operations the operation lines name.
        {
            // The block destroys both data sets before the inserts start. A failed ASSERT leaves
            // SetUp with a fatal failure, and the test body is then not run.
            TKRMTable rutas;
            rutas.SetTableName(QStringLiteral("RUTA"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&rutas));
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('MESA', 'R1', 'Mesa lacada')"));
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('SILLA''S', 'R''2', 'Silla')"));
        // MESA/R1/10 and SILLA'S/R'2/30 are the operations inserted here; tests that reach an
        // operation master use one of these two.
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion) "
                                "VALUES ('MESA', 'R1', 10, '7', 'Externa')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion) "
                                "VALUES ('SILLA''S', 'R''2', 30, '7', 'Externa')"));
        // The number must stay 4, because LineaOferta writes it as a literal in its INSERT.
        Oferta(4);
    }

    // Order matters: the offer form goes first, then the widgets left in the area, then the area
    // itself, and the base class last. The check on area covers a SetUp that returned before
    // creating it.
    void TearDown() override
    {
        delete forma.data();
        if (area) {
            // subWindowList returns a list by value, so deleting widgets inside the loop does not
            // disturb the iteration.
            for (QMdiSubWindow *s : area->subWindowList())
                if (s->widget() != forma.data()) delete s->widget();
            // TForm is given a bare pointer while the fixture owns the area, so the pointer is
            // withdrawn before the area is destroyed.
            TForm::SetMDIArea(nullptr);
            area.reset();
        }
        // Registers an empty factory under the name that SetUp used, so the one registered for
        // these tests is not left in place for later ones.
        RegistrarClaseFormulario(QStringLiteral("TfPRODEOPA"), TFabricaFormulario());
        ConProduccion<FormularioOfertas>::TearDown();
    }

    // An offer line of offer 4.
    void LineaOferta(int linea, const QString &articulo, double cantidad, double precio, double dto1 = 0, double dto2 = 0,
                     const QString &destino = QString())
    {
        // Texts are spliced between quotes as they come, so a caller must double any quote inside
        // them; an empty text becomes NULL. QString::arg writes doubles with a decimal point
        // whatever the locale, which keeps 2.5 valid in SQL. Dto3 is fixed at 1 and the supplier
        // at 7, values the expected rows below count on.
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Cantidad, Precio, Dto1, Dto2, Dto3, "
                                "Importe, Estado, CodigoProveedor, Destino) VALUES (4, %1, %2, %3, %4, %5, %6, 1, 0, 'Ofertada', 7, %7)")
                     .arg(linea)
                     .arg(articulo.isEmpty() ? QStringLiteral("NULL") : u'\'' + articulo + u'\'')
                     .arg(cantidad)
                     .arg(precio)
                     .arg(dto1)
                     .arg(dto2)
                     .arg(destino.isEmpty() ? QStringLiteral("NULL") : u'\'' + destino + u'\''));
    }
    // Selects the lines of these numbers in the offer form's grid.
    void Seleccionar(TfOPROOFER &f, const QList<int> &lineas)
    {
        // Marking a row acts on the current record, hence the walk through the data set. Rows are
        // only added to the selection: a caller that wants a different one on the same form has to
        // clear the old one first.
        for (f.Table2->First(); !f.Table2->Eof(); f.Table2->Next())
            if (lineas.contains(f.Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()))
                f.DBGrid1->SelectedRows().SetCurrentRowSelected(true);
        // The cursor ends on the first row whatever was selected. When an agreement carries the
        // last selected line's price, that price therefore comes from the selection and not from
        // the current row.
        f.Table2->First();
    }
    // Object names in order of creation, leaving out the current offer form and subwindows whose
    // widget is gone. An earlier offer form that is still open does appear in the list.
    QStringList Abiertos() const
    {
        QStringList nombres;
        for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder))
            if (s->widget() && s->widget() != forma.data()) nombres << s->widget()->objectName();
        return nombres;
    }
    // Finds the master by its dynamic type and returns null if none is open, so callers assert
    // before using it. The window remains owned by the area.
    template <class T>
    T *Maestro() const
    {
        for (QMdiSubWindow *s : area->subWindowList())
            if (auto *m = dynamic_cast<T *>(s->widget())) return m;
        return nullptr;
    }

    // Lines 1 and 2 selected: the generation stops with `aviso` before anything opens.
    void SeleccionDistintaParaAntesDeAbrirNada(const QString &aviso)
    {
        TfOPROOFER &f = Abrir();
        Seleccionar(f, {1, 2});
        f.pbGenerar_EspecificacionClick(nullptr);
        // Comparing the whole list also proves that no second dialog followed the notice.
        EXPECT_EQ(dialogos, QStringList{aviso});
        EXPECT_TRUE(Abiertos().isEmpty());
        // Both header tables are counted because the article test and the operation test share
        // this helper.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTI")), QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPE")), QStringLiteral("0"));
    }

    std::unique_ptr<QMdiArea> area;
};

// Dialogs are compared as a letter, a bar and the complete text, so a change of wording in the
// form breaks these tests.
const QString kAltaArticulo = QStringLiteral(
    "I|No existe el registro en el Maestro de Especificaciones Proveedor-Artículo. Pulse aceptar para darlo de alta.");
const QString kAltaOperacion = QStringLiteral(
    "I|No existe el registro en el Maestro de Especificaciones Proveedor-Operación. Pulse aceptar para darlo de alta.");

TEST_F(EspecificacionesOferta, TresLineasDeUnArticuloSinEspecificacionDanLaEspecificacionYUnRangoPorLinea)
{
    LineaOferta(1, QStringLiteral("A"), 1, 3, 10, 2);
    LineaOferta(2, QStringLiteral("A"), 100, 2.5, 5);
    LineaOferta(3, QStringLiteral("A"), 500, 2);
    TfOPROOFER &f = Abrir();
    Seleccionar(f, {1, 2, 3});
    // Goes through the button, which also covers its connection to the handler; the other tests
    // call the handler directly.
    f.pbGenerar_Especificacion->click();
    EXPECT_EQ(dialogos, QStringList{kAltaArticulo});
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fCCOMEPRA")});
    // The supplier agreement takes the price and discounts of the last selected line.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, CodigoArticulo, PrecioCompra, DtoLinea1, DtoLinea2, "
                                                     "DtoLinea3 FROM PROVARTI")),
              QStringList{QStringLiteral("7|A|2|0|0|1")});
    // Each range ends one unit below the start of the next: starts 1, 100 and 500 give ends 99 and
    // 499, and the last range runs to 9999999. Filas returns decimals with a comma, so a price of
    // 2.5 reads 2,5.
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT Linea, DesdeCantidad, HastaCantidad, PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3 "
                                   "FROM PROVARTR WHERE CodigoProveedor = 7 AND CodigoArticulo = 'A' ORDER BY Linea")),
              QStringList({"1|1|99|3|10|2|1", "2|100|499|2,5|5|0|1", "3|500|9999999|2|0|0|1"}));
    // DISTINCT giving a single row shows that the three ranges share the same dates, from 1
    // January 1900 to 31 December 9940.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT YEAR(DesdeFecha), MONTH(DesdeFecha), DAY(DesdeFecha), "
                                                     "YEAR(HastaFecha), MONTH(HastaFecha), DAY(HastaFecha) FROM PROVARTR")),
              QStringList{QStringLiteral("1900|1|1|9940|12|31")});
    // The supplier agreement waits in edit for the buyer.
    TfCCOMEPRA *maestro = Maestro<TfCCOMEPRA>();
    ASSERT_NE(maestro, nullptr);
    EXPECT_EQ(maestro->Table1->State(), TDataSetState::dsEdit);
    EXPECT_EQ(maestro->Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("A"));
    // A cancelled edit keeps the supplier agreement with its ranges.
    maestro->pbCancelarClick(nullptr);
    // Header and ranges were already written when the master went into edit, so Cancel discards
    // just the pending edit.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTI")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTR")), QStringLiteral("3"));
}

TEST_F(EspecificacionesOferta, UnaEspecificacionExistenteSoloSeMuestra)
{
    // The agreement for B gives the master another record it could stop on, so the check on
    // CodigoArticulo shows that it was positioned on A.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (7, 'B', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (7, 'A', 9)"));
    LineaOferta(1, QStringLiteral("A"), 1, 3);
    LineaOferta(2, QStringLiteral("A"), 100, 2.5);
    TfOPROOFER &f = Abrir();
    Seleccionar(f, {1, 2});
    f.pbGenerar_EspecificacionClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    TfCCOMEPRA *maestro = Maestro<TfCCOMEPRA>();
    ASSERT_NE(maestro, nullptr);
    EXPECT_EQ(maestro->Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("A"));
    EXPECT_EQ(maestro->Table1->State(), TDataSetState::dsBrowse);
    // The stored price stays 9 although the selected lines offer 3 and 2.5, and no ranges are
    // added to an agreement that already existed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCompra FROM PROVARTI WHERE CodigoArticulo = 'A'")), QStringLiteral("9"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTR")), QStringLiteral("0"));
}

// Two selected lines of different articles, or of different route operations (which have no
// article: their operations tell them apart), stop before any master opens or any row is written.
TEST_F(EspecificacionesOferta, LineasDeArticulosDistintosParanAntesDeAbrirNada)
{
    LineaOferta(1, QStringLiteral("A"), 1, 3);
    LineaOferta(2, QStringLiteral("B"), 100, 2);
    SeleccionDistintaParaAntesDeAbrirNada(QStringLiteral("A|Ha seleccionado artículos distintos!"));
}

// A second offer form in the same session reads its grid's selection as the first one does,
// whether the first is still open or already closed.
TEST_F(EspecificacionesOferta, UnaSegundaFichaDeOfertasEncuentraSuSeleccion)
{
    LineaOferta(1, QStringLiteral("A"), 1, 3);
    LineaOferta(2, QStringLiteral("A"), 100, 2.5);
    LineaOferta(3, QStringLiteral("B"), 500, 2);
    // Each pass must leave the tables and the area as it found them, since SetUp runs once for
    // both.
    for (const bool cerrarPrimera : {true, false}) {
        SCOPED_TRACE(cerrarPrimera ? "first form closed" : "first form still open");
        // QPointer turns null when the form is deleted, so the second delete at the end of the
        // pass does nothing if the form was already closed.
        QPointer<TfOPROOFER> primera = &Abrir();
        Seleccionar(*primera, {1, 3});
        primera->pbGenerar_EspecificacionClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Ha seleccionado artículos distintos!")});
        if (cerrarPrimera) delete primera.data();

        TfOPROOFER &segunda = Abrir();
        Seleccionar(segunda, {1, 3});
        // Checks the selection itself first, so a failure here is told apart from one in the
        // generation.
        ASSERT_EQ(segunda.DBGrid1->SelectedRows().Count(), 2);
        segunda.pbGenerar_EspecificacionClick(nullptr);
        // One notice is expected although the first form raised the same one, so this relies on
        // the dialog list starting empty with each Abrir.
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Ha seleccionado artículos distintos!")});
        // Looks for the master by name instead of expecting no windows, because the first offer
        // form may still be open and Abiertos leaves out only the current one.
        EXPECT_FALSE(Abiertos().contains(QStringLiteral("fCCOMEPRA")));

        // lines of one article: a range per selected line
        segunda.DBGrid1->SelectedRows().Clear();
        Seleccionar(segunda, {1, 2});
        // Drops the earlier notice so that the comparison sees only what this generation shows.
        dialogos.clear();
        segunda.pbGenerar_EspecificacionClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{kAltaArticulo});
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, DesdeCantidad, HastaCantidad FROM PROVARTR "
                                                         "WHERE CodigoProveedor = 7 AND CodigoArticulo = 'A' ORDER BY Linea")),
                  QStringList({"1|1|99", "2|100|9999999"}));

        delete primera.data();
        delete forma.data();
        for (QMdiSubWindow *s : area->subWindowList()) delete s->widget();
        // Without these deletes the next pass would find the agreement for A, merely show it, and
        // never raise the creation dialog.
        Ejecutar(QStringLiteral("DELETE FROM PROVARTR"));
        Ejecutar(QStringLiteral("DELETE FROM PROVARTI"));
    }
}

TEST_F(EspecificacionesOferta, LineasDeOperacionesDistintasParanAntesDeAbrirNada)
{
    LineaOferta(1, QString(), 1, 3, 0, 0, QStringLiteral("RU:MESA/R1/10"));
    // The targets differ only in the operation, 10 against 20. SetUp inserts no operation 20, so
    // the refusal cannot depend on finding both.
    LineaOferta(2, QString(), 100, 2, 0, 0, QStringLiteral("RU:MESA/R1/20"));
    SeleccionDistintaParaAntesDeAbrirNada(QStringLiteral("A|Ha seleccionado operaciones distintas!"));
}

TEST_F(EspecificacionesOferta, SinLineasSeleccionadasLaEspecificacionNuevaNoTieneRangos)
{
    LineaOferta(1, QStringLiteral("A"), 1, 3);
    LineaOferta(2, QStringLiteral("A"), 100, 2.5, 5);
    TfOPROOFER &f = Abrir();
    f.Table2->Last();
    f.pbGenerar_EspecificacionClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{kAltaArticulo});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, PrecioCompra, DtoLinea1 FROM PROVARTI")),
              QStringList{QStringLiteral("A|2,5|5")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTR")), QStringLiteral("0"));
}

TEST_F(EspecificacionesOferta, CadaLineaSeleccionadaDaSuRangoPorMuchasQueSean)
{
    QList<int> todas;
    for (int l = 1; l <= 14; ++l) {
        // Line l starts at l * 10 units with price 20 - l, so every line has its own quantity and
        // price.
        LineaOferta(l, QStringLiteral("A"), l * 10, 20 - l);
        todas << l;
    }
    TfOPROOFER &f = Abrir();
    Seleccionar(f, todas);
    f.pbGenerar_EspecificacionClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTR")), QStringLiteral("14"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DesdeCantidad FROM PROVARTR WHERE Linea = 14")), QStringLiteral("140"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT HastaCantidad FROM PROVARTR WHERE Linea = 13")), QStringLiteral("139"));
}

TEST_F(EspecificacionesOferta, UnRangoQueNoSePuedeGrabarNoDejaNiLaEspecificacionNiSusRangos)
{
    // A range left behind by an older supplier agreement holds the number of the second one.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, DesdeCantidad) VALUES (7, 'A', 2, 0)"));
    // No header exists for A, so the generation goes ahead and creates one; range 1 is free, and
    // the clash comes with range 2, after other rows have been written.
    LineaOferta(1, QStringLiteral("A"), 1, 3);
    LineaOferta(2, QStringLiteral("A"), 100, 2.5);
    TfOPROOFER &f = Abrir();
    Seleccionar(f, {1, 2});
    f.pbGenerar_EspecificacionClick(nullptr);
    // Only the first and last dialogs are checked, which allows for other messages between them.
    // value(0) yields an empty string on an empty list instead of failing on the index.
    EXPECT_EQ(dialogos.value(0), kAltaArticulo);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTI")), QStringLiteral("0"));
    // The old range is the only survivor: the new header and range 1 were undone together with the
    // failed range 2.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea FROM PROVARTR")), QStringList{QStringLiteral("2")});
    // The failed unit of work must also be closed, not just undone.
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(EspecificacionesOferta, UnaLineaDeOperacionDeRutaDaLaEspecificacionDeOperacionConSusRangos)
{
    // The article is NULL, so article, route and operation all have to come from the target,
    // written as RU:article/route/operation.
    LineaOferta(1, QString(), 10, 4, 0, 0, QStringLiteral("RU:MESA/R1/10"));
    LineaOferta(2, QString(), 50, 3.5, 0, 0, QStringLiteral("RU:MESA/R1/10"));
    TfOPROOFER &f = Abrir();
    Seleccionar(f, {1, 2});
    f.pbGenerar_EspecificacionClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{kAltaOperacion});
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Precio FROM PROVOPE")),
              QStringList{QStringLiteral("7|MESA|R1|10|3,5")});
    // Starts 10 and 50 give the ranges 10 to 49 and 50 to 9999999, each with its own line's price,
    // while the header takes 3,5 from the last selected line.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, DesdeCantidad, "
                                                     "HastaCantidad, Precio FROM PROVOPER ORDER BY Linea")),
              QStringList({"MESA|R1|10|1|10|49|4", "MESA|R1|10|2|50|9999999|3,5"}));
    auto *maestro = Maestro<TfPRODEOPA>();
    ASSERT_NE(maestro, nullptr);
    EXPECT_EQ(maestro->Table1->State(), TDataSetState::dsEdit);

    // Asked again once the buyer has left it, the master only shows it.
    maestro->Table1->Cancel();
    dialogos.clear();
    f.pbGenerar_EspecificacionClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPER")), QStringLiteral("2"));
}

TEST_F(EspecificacionesOferta, UnaLineaDeOperacionDeOrdenBuscaLaOperacionEnLaOrden)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, CodigoRuta, Cantidad, Situacion) VALUES (120, 'SILLA''S', 'R''2', 10, "
                            "'Abierta')"));
    // The 4 in OF:120/4 is the sequence within order 120, not the operation number; that row holds
    // operation 30, and the order row supplies article and route.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, NumeroOperacion, TipoOperacion) VALUES (120, 4, 30, 'Externa')"));
    LineaOferta(1, QStringLiteral("OF:120/4"), 10, 4, 0, 0, QStringLiteral("OF:120/4"));
    TfOPROOFER &f = Abrir();
    Seleccionar(f, {1});
    f.pbGenerar_EspecificacionClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{kAltaOperacion});
    // Article and route come back with their quotes intact, so the codes read from the order must
    // survive being used to find and write the agreement.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, CodigoRuta, NumeroOperacion FROM PROVOPE")),
              QStringList{QStringLiteral("SILLA'S|R'2|30")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPER")), QStringLiteral("1"));
}

// The master is a program of its own: a user without its right gets the notice, and nothing
// opens or is written; with it the master opens on the new header.
TEST_F(EspecificacionesOferta, SinElDerechoAlMaestroDeOperacionesNoSeAbreNiSeEscribeNada)
{
    // Removes any user 9 already there so that the insert cannot collide with it.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Compras', "
                                                    "'Maestro de Especificaciones Proveedor-Operación')"));
    // The current user is state shared beyond this test, so it is kept here and put back after the
    // second generation. A failed EXPECT does not leave the function, so the restore is still
    // reached.
    const int usuario = CodigoUsuarioActual;
    CodigoUsuarioActual = 9;
    LineaOferta(1, QString(), 10, 4.25, 0, 0, QStringLiteral("RU:MESA/R1/10"));
    TfOPROOFER &f = Abrir();
    Seleccionar(f, {1});
    f.pbGenerar_EspecificacionClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Maestro de Especificaciones Proveedor-Operación")});
    EXPECT_TRUE(Abiertos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPE")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVOPER")), QStringLiteral("0"));

    // An empty list gives the right back. The same form and selection are used again, so the right
    // has to be looked up on each call and not remembered from the refusal.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = '' WHERE Codigo = 9"));
    dialogos.clear();
    f.pbGenerar_EspecificacionClick(nullptr);
    CodigoUsuarioActual = usuario;
    EXPECT_EQ(dialogos, QStringList{kAltaOperacion});
    EXPECT_EQ(Abiertos(), QStringList{QStringLiteral("fPRODEOPA")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, CodigoRuta, NumeroOperacion, Precio FROM PROVOPE")),
              QStringList{QStringLiteral("MESA|R1|10|4,25")});
}

} // namespace
