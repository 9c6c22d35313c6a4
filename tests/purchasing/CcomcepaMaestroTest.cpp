// The pivot editor's master record and its helpers: the spin buttons, the search on the master
// code, the special filters on the articles and the suppliers, "Ir a un Registro" without
// paging, the memo editor of the extended description and the zoom of the range grid.
#include "DialogosModalesPrueba.h"
#include "PivoteEspecificacionesPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QToolButton>

#include <memory>

namespace {

// Answers the modal dialogs the form opens: a test sets what to search, filter or write in
// modales, runs the command, and then reads there which dialogs came up.
class PivoteMaestro : public PivoteEspecificaciones
{
protected:
    void SetUp() override
    {
        PivoteEspecificaciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modales = std::make_unique<DialogosModalesCompras>();
        TForm::AlMostrarModal() = [this](TForm &f) {
            // A dialog that modales does not answer and that has no result yet would wait for a
            // user for ever. It is reported as a failure and cancelled so that the run goes on.
            if (!modales->Responder(f) && f.ModalResult() == TModalResult::mrNone) {
                ADD_FAILURE() << "a dialog was left open: " << f.objectName().toStdString();
                f.SetModalResult(TModalResult::mrCancel);
            }
        };
    }
    void TearDown() override
    {
        // The handler goes first because it uses modales, which is released below. After a skipped
        // SetUp these steps find nothing to release and do no harm.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        modales.reset();
        PivoteEspecificaciones::TearDown();
    }

    // Clicks only when the mode has to change, because a change of mode empties the pivot and the
    // master code.
    void ModoArticulo(bool articulo)
    {
        if (forma->pbConmutar_ArticuloProveedor->isChecked() != articulo) forma->pbConmutar_ArticuloProveedor->click();
    }
    // The current row's code.
    QString Fila() const { return forma->Temporal->FieldByName(QStringLiteral("Codigo"))->AsString(); }

    std::unique_ptr<DialogosModalesCompras> modales;
};

} // namespace

TEST_F(PivoteMaestro, LosBotonesDeGiroRecorrenElMaestroYCarganSuPivote)
{
    // The only price lies on the pair (121, A1). It must show as 9 from supplier 121 on row A1 and
    // from article A1 on row 121, and as nothing for the other pairs.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (121, 'A1', 9)"));
    const struct
    {
        bool articulo;
        const char *desde;
        bool siguiente;
        const char *maestro, *descripcion;
        const char *fila;   // a row of the pivot loaded for the new master
        const char *precio; // its price
    } casos[] = {
        {false, "120", true, "121", "Otro", "A1", "9"},
        {false, "121", false, "120", "ACME", "A1", ""},
        {true, "A1", true, "A2", "Tuerca", "121", ""},
        {true, "A2", false, "A1", "Tornillo", "121", "9"},
        // the first record has none before it: the master stays
        {true, "A1", false, "A1", "Tornillo", "121", "9"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.desde) + (c.siguiente ? " siguiente" : " anterior"));
        ModoArticulo(c.articulo);
        // Each case loads its own starting master, so a failed move in one case does not spoil the
        // next.
        Cargar(QString::fromLatin1(c.desde));
        (c.siguiente ? forma->pbSiguiente_Maestro : forma->pbAnterior_Maestro)->click();
        EXPECT_EQ(forma->EditCodigoMaestro->text(), QString::fromLatin1(c.maestro));
        // The edit and CodigoMaestroAnt have to move together; the row checks below then show that
        // the pivot itself was loaded for the new master.
        EXPECT_EQ(forma->CodigoMaestroAnt, QString::fromLatin1(c.maestro));
        EXPECT_EQ(forma->EditDescripcionMaestro->text(), QString::fromUtf8(c.descripcion));
        Ir(QString::fromLatin1(c.fila));
        EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("PrecioCompra"))->AsString(), QString::fromLatin1(c.precio));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(PivoteMaestro, ElDobleClicBuscaElMaestroEnSuTablaConSuFiltro)
{
    // The case with a filter comes last because the form is kept from case to case and nothing
    // here takes the filter off again.
    const struct
    {
        bool articulo;
        const char *filtroProveedores; // special filter on the suppliers first, when given
        const char *buscado;
        const char *codigo; // the code written into the edit
        const char *tabla;  // the table searched
    } casos[] = {
        {false, nullptr, "Otro", "121", "PROVEEDR"},
        {true, nullptr, "Tuerca", "A2", "ARTICULO"},
        // the suppliers filtered to ACME: "Otro" is not found and the code stays as it was
        {false, "Nombre = 'ACME'", "Otro", "120", "PROVEEDR"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.buscado);
        ModoArticulo(c.articulo);
        Cargar(QString::fromLatin1(c.articulo ? "A1" : "120"));
        if (c.filtroProveedores) {
            // The text that the filter dialog is answered with when the menu item below opens it.
            modales->filtro = QString::fromLatin1(c.filtroProveedores);
            forma->FiltradoEspecialProveedor1->Click();
        }
        modales->buscar = QString::fromUtf8(c.buscado);
        // Cleared so that the count below covers this double click alone.
        modales->busquedas.clear();
        forma->EditCodigoMaestroDblClick(forma->EditCodigoMaestro);
        // Has to be an ASSERT: the next line reads element 0, which must exist.
        ASSERT_EQ(modales->busquedas.size(), 1);
        EXPECT_TRUE(modales->busquedas[0].contains(QLatin1String(c.tabla))) << modales->busquedas[0].toStdString();
        EXPECT_EQ(forma->EditCodigoMaestro->text(), QString::fromLatin1(c.codigo));
    }
}

TEST_F(PivoteMaestro, LosFiltrosEspecialesRestringenLasFilasYElMaestro)
{
    // A filter on the table of the rows narrows the rows: 'T%' keeps Tornillo and Tuerca, so A1
    // and A2. A filter on the master's own table leaves the rows alone but checks the master
    // again: A2 is Tuerca, not Tornillo, so the warning appears while suppliers 120 and 121 stay
    // listed.
    const struct
    {
        bool articulo;
        const char *maestro;
        bool deArticulos; // "Filtrado Especial por Artículo" or "... por Proveedor"
        const char *filtro;
        const char *tabla; // named by the filter dialog
        QStringList filas;
        const char *aviso; // when the master falls outside its table's filter
    } casos[] = {
        {false, "120", true, "Descripcion LIKE 'T%'", "ARTICULO", {"A1", "A2"}, nullptr},
        {true, "A1", false, "Nombre = 'Otro'", "PROVEEDR", {"121"}, nullptr},
        {true, "A2", true, "Descripcion = 'Tornillo'", "ARTICULO", {"120", "121"}, "¡No existe el Artículo!"},
        {false, "120", false, "Codigo = 121", "PROVEEDR", {"A1", "A2", "A3", "O'B"}, "¡No existe el Proveedor!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.filtro);
        // A new form for each case, so that no filter from the case before is still at work.
        delete forma.data();
        forma = new TfCCOMCEPA(QCoreApplication::instance());
        ModoArticulo(c.articulo);
        Cargar(QString::fromLatin1(c.maestro));
        // Messages from loading the master are thrown away; those compared below come from the
        // filter alone.
        dialogos.clear();
        modales->filtrados.clear();
        modales->filtro = QString::fromLatin1(c.filtro);
        (c.deArticulos ? forma->FiltradoEspecialArticulo1 : forma->FiltradoEspecialProveedor1)->Click();
        ASSERT_EQ(modales->filtrados.size(), 1);
        EXPECT_TRUE(modales->filtrados[0].endsWith(QLatin1String(c.tabla))) << modales->filtrados[0].toStdString();
        EXPECT_EQ(Codigos(), c.filas);
        // A case without a warning expects no message whatever, not just the absence of this one.
        EXPECT_EQ(Textos(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
    }
}

TEST_F(PivoteMaestro, IrAUnRegistroSinPaginarSituaLaFilaOAvisa)
{
    // Gives supplier 120 a single terms row, on A2. With only terms rows shown, A2 is then the one
    // visible row, and A3 (Arandela) can be found in ARTICULO without having a row to go to.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (120, 'A2', 3)"));
    const struct
    {
        bool articulo;
        const char *maestro;
        bool soloEspecificaciones;
        const char *buscado;
        const char *tabla; // the table searched
        const char *fila;  // the current row afterwards
        const char *aviso;
    } casos[] = {
        {false, "120", false, "Arandela", "ARTICULO", "A3", nullptr},
        {true, "A1", false, "Otro", "PROVEEDR", "121", nullptr},
        // the article exists but its row is hidden: the row stays
        {false, "120", true, "Arandela", "ARTICULO", "A2", "No existe el registro"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.buscado);
        ModoArticulo(c.articulo);
        Cargar(QString::fromLatin1(c.maestro));
        // The button toggles, so it is clicked only when its state differs from the one the case
        // needs.
        if (forma->pbVer_SoloEspecificaciones->isChecked() != c.soloEspecificaciones) forma->pbVer_SoloEspecificaciones->click();
        dialogos.clear();
        modales->busquedas.clear();
        modales->buscar = QString::fromUtf8(c.buscado);
        forma->IrARegistro1->Click();
        ASSERT_EQ(modales->busquedas.size(), 1);
        // The search runs on the table of the rows, not of the master: articles when a supplier is
        // loaded, suppliers when an article is.
        EXPECT_TRUE(modales->busquedas[0].contains(QLatin1String(c.tabla))) << modales->busquedas[0].toStdString();
        EXPECT_EQ(Fila(), QString::fromLatin1(c.fila));
        EXPECT_EQ(Textos(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
    }
}

TEST_F(PivoteMaestro, ElEditorDeLaDescripcionAmpliadaLaEscribeEnLaEspecificacion)
{
    Cargar(QStringLiteral("120"));
    Ir(QStringLiteral("A2"));
    modales->memo = QStringLiteral("Rosca métrica");
    forma->DescripcionAmpliadaClick(forma->DBGrid1);
    EXPECT_EQ(modales->memos, QStringList{QStringLiteral("Descripción Ampliada")});
    // The editor writes into the row but does not post it, so PROVARTI holds nothing of it until
    // the Post below.
    ASSERT_TRUE(EnEdicion(forma->Temporal));
    EXPECT_EQ(forma->Temporal->FieldByName(QStringLiteral("DescripcionAmpliada"))->AsString(), QStringLiteral("Rosca métrica"));
    forma->Temporal->Post();
    // The second column is empty: the row shows the article's description, Tuerca, but posting
    // stores only what differs from the article.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DescripcionAmpliada, Descripcion FROM PROVARTI WHERE "
                                                     "CodigoProveedor = 120 AND CodigoArticulo = 'A2'")),
              QStringList{QStringLiteral("Rosca métrica|")});
}

TEST_F(PivoteMaestro, ElZoomOcultaLaRejillaDeRangosMientrasEstaPulsado)
{
    // Down at creation: the range grid is hidden.
    EXPECT_TRUE(forma->pbGrid_Zoom->isChecked());
    // The form is not shown in this test, so isVisible() would be false in both states. isHidden()
    // tells whether the panel itself was hidden.
    EXPECT_TRUE(forma->PanelRango->isHidden());
    forma->pbGrid_Zoom->click();
    EXPECT_FALSE(forma->PanelRango->isHidden());
    forma->pbGrid_Zoom->click();
    EXPECT_TRUE(forma->PanelRango->isHidden());
}
