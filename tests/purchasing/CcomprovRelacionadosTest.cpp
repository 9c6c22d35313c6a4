// The supplier master's related records for supplier 120 "ACME": its contact persons form and
// grid, its analysis groups (new rows, multiple selection, copy to every active supplier), the
// view of its article terms rows and its mail and web addresses.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genecont.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/Field.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/Ccomprov.h"

#include <QPointer>
#include <QUrl>

namespace {

// Opens a TfCCOMPROV form on supplier 120 and drives it through its own buttons, menu handlers and
// datasets, then compares grids, table rows, captions and recorded dialogs. SetUp creates the rows
// that Abrir looks for, so it has to succeed first. Modal forms are reached through the
// TForm::AlMostrarModal hook, which a test installs before the click that opens one, while outside
// addresses land in aperturas through the AperturaExterna hook. Both hooks outlive a test, so
// TearDown clears them. Suppliers 121 and 122 show what must stay out of 120's views and what a
// copy must reach.
class RelacionadosProveedor : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that method, so without this
        // check the SQL below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("CONTACTO"), QStringLiteral("GRANTAB"), QStringLiteral("GRANALIS"), QStringLiteral("PROVARTI"),
                     QStringLiteral("ARTICULO"), QStringLiteral("BLOBTAB"), QStringLiteral("LOCKTAB")});
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, DirecCorreoElectronico, DirecPaginaWeb) VALUES "
                                "(120, 'ACME', 'compras@acme.test', 'acme.test'), (121, 'Otro', NULL, NULL), "
                                "(122, 'Tercero', NULL, NULL)"));
        Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, Descripcion, CategoriaGrupo) VALUES ('G1', 'Grupo uno', 'Zona'), "
                                "('G2', 'Grupo dos', 'Tamaño')"));
        // The hook records the address and answers true, as if it had been opened, so a test can
        // compare addresses without starting another program.
        AperturaExterna() = [this](const QUrl &u) {
            aperturas << u;
            return true;
        };
    }
    void TearDown() override
    {
        // The modal hooks hold references to locals of the finished test and the other hook holds
        // this fixture, so both are dropped before the form is deleted.
        TForm::AlMostrarModal() = nullptr;
        AperturaExterna() = nullptr;
        // The QPointer becomes null if the form has already been destroyed, and deleting null does
        // nothing, so this also works for a test that opened no form.
        delete forma.data();
        FormulariosCompras::TearDown();
    }

    TfCCOMPROV &Abrir()
    {
        forma = new TfCCOMPROV(QCoreApplication::instance());
        // The break leaves the cursor on supplier 120, and the related datasets are then expected
        // to show that supplier's rows.
        for (forma->Table1->First(); !forma->Table1->Eof(); forma->Table1->Next())
            if (forma->Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger() == 120) break;
        // Drops whatever was recorded while opening, so later comparisons see only the dialogs a
        // test causes.
        dialogos.clear();
        return *forma;
    }

    QPointer<TfCCOMPROV> forma;
    QList<QUrl> aperturas;
};

TEST_F(RelacionadosProveedor, LasPersonasDeContactoDelProveedor)
{
    // Both suppliers use contact code C1, so a count of 1 below shows that the grid selects by
    // supplier and not by contact code.
    Ejecutar(QStringLiteral("INSERT INTO CONTACTO (NombreTabla, CodigoTabla, CodigoContacto, Nombre, Codigo) VALUES "
                            "('PROVEEDR', '120', 'C1', 'Ana', 1), ('PROVEEDR', '121', 'C1', 'Luis', 2)"));
    TfCCOMPROV &f = Abrir();
    EXPECT_EQ(f.DBGridContacto->DataSource()->DataSet()->RecordCount(), 1);
    QString titulo;
    // The hook must be in place before the click, because it does the user's work while the modal
    // form is being shown.
    TForm::AlMostrarModal() = [&titulo](TForm &forma) {
        if (auto *c = qobject_cast<TfGENECONT *>(&forma)) {
            titulo = c->windowTitle();
            // A contact added in the form shows in the master's grid afterwards.
            c->AgregarClick(c->pbAgregar);
            c->Table1->FieldByName(QStringLiteral("CodigoContacto"))->SetAsString(QStringLiteral("C2"));
            c->Table1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Berta"));
            // Only the contact's code and name are typed. The form has to supply the link to
            // supplier 120 itself, or the new row would not be counted in the master's grid.
            c->GrabarDatos(c->pbConforme);
            c->pbCancelarClick(c->pbCancelar);
        }
        forma.SetModalResult(TModalResult::mrOk);
    };
    f.pbUsuarios_OtrosContactos->click();
    EXPECT_EQ(titulo, QStringLiteral("Personas de Contacto del Proveedor 120-ACME"));
    EXPECT_EQ(f.DBGridContacto->DataSource()->DataSet()->RecordCount(), 2);
    QStringList columnas;
    for (int i = 0; i < f.DBGridContacto->Columns().Count(); ++i) columnas << f.DBGridContacto->Columns()[i]->Title().Caption();
    EXPECT_EQ(columnas, (QStringList{"Nombre", "Teléfono", "Cargo/Ocupación", "Direc. Correo Electrónico"}));
    EXPECT_TRUE(f.DBGridContacto->ReadOnly());

    // Without the right the form does not open.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"),
                                            QStringLiteral("Personas de Contacto"));
    // The hook is still installed and would fill titulo again if the form opened, so an empty
    // title proves that it did not.
    titulo.clear();
    dialogos.clear();
    f.pbUsuarios_OtrosContactos->click();
    EXPECT_TRUE(titulo.isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Personas de Contacto")});
}

TEST_F(RelacionadosProveedor, UnGrupoNuevoEsDelProveedor)
{
    TfCCOMPROV &f = Abrir();
    f.GrupoAnalisis->Append();
    // The two key fields are already filled after Append, before anything is typed or posted; the
    // test itself sets only the group code.
    EXPECT_EQ(f.GrupoAnalisis->FieldByName(QStringLiteral("NombreTabla"))->AsString(), QStringLiteral("PROVEEDR"));
    EXPECT_EQ(f.GrupoAnalisis->FieldByName(QStringLiteral("ClaveTabla"))->AsString(), QStringLiteral("120"));
    f.GrupoAnalisis->FieldByName(QStringLiteral("GrupoAnalisis"))->SetAsString(QStringLiteral("G2"));
    f.GrupoAnalisis->Post();
    // Category and description were not typed either: they follow from G2's row in GRANALIS.
    EXPECT_EQ(f.GrupoAnalisis->FieldByName(QStringLiteral("CategoriaGA"))->AsString(), QStringLiteral("Tamaño"));
    EXPECT_EQ(f.GrupoAnalisis->FieldByName(QStringLiteral("DescripcionGA"))->AsString(), QStringLiteral("Grupo dos"));
}

TEST_F(RelacionadosProveedor, SeleccionMultipleYCopiaATodosLosProveedores)
{
    Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('PROVEEDR', '120', 'G1'), "
                            "('PROVEEDR', '120', 'G2')"));
    TfCCOMPROV &f = Abrir();
    EXPECT_EQ(f.SeleccionMultipleGA1->Caption(), QStringLiteral("&Selección Múltiple de GA (Desactivada)"));
    // Negating an "or" demands that both menu items are disabled; the "and" used after the switch
    // demands that both are enabled.
    EXPECT_FALSE(f.CopiarGAsaotrosProveedores1->Enabled() || f.EliminarGAsenProveedores1->Enabled());
    f.SeleccionMultipleGA1Click(f.SeleccionMultipleGA1);
    EXPECT_EQ(f.SeleccionMultipleGA1->Caption(), QStringLiteral("Selección Múltiple de GA (Activada)"));
    EXPECT_TRUE(f.SeleccionMultipleGA1->Checked());
    EXPECT_TRUE(f.DBGridGA->ReadOnly());
    EXPECT_TRUE(f.DBGridGA->MultiSelect());
    EXPECT_TRUE(f.CopiarGAsaotrosProveedores1->Enabled() && f.EliminarGAsenProveedores1->Enabled());

    // SetCurrentRowSelected acts on the dataset's current row, so the cursor has to visit each row
    // to select it.
    for (f.GrupoAnalisis->First(); !f.GrupoAnalisis->Eof(); f.GrupoAnalisis->Next())
        f.DBGridGA->SelectedRows().SetCurrentRowSelected(true);
    ASSERT_EQ(f.DBGridGA->SelectedRows().Count(), 2);
    // The answers are set before the call because the handler asks its questions while it runs.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.CopiarGAsaotrosProveedores1Click(f.CopiarGAsaotrosProveedores1);
    // Two groups for three suppliers give six rows: 121 and 122 gain G1 and G2, and 120 keeps its
    // own two without duplicates.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT ClaveTabla, GrupoAnalisis FROM GRANTAB ORDER BY ClaveTabla, GrupoAnalisis")),
              (QStringList{"120|G1", "120|G2", "121|G1", "121|G2", "122|G1", "122|G2"}));

    // The same handler switches the mode off again, and everything it changed in the grid and menu
    // must return.
    f.SeleccionMultipleGA1Click(f.SeleccionMultipleGA1);
    EXPECT_EQ(f.SeleccionMultipleGA1->Caption(), QStringLiteral("&Selección Múltiple de GA (Desactivada)"));
    EXPECT_FALSE(f.DBGridGA->ReadOnly() || f.DBGridGA->MultiSelect() || f.SeleccionMultipleGA1->Checked());
    EXPECT_FALSE(f.CopiarGAsaotrosProveedores1->Enabled() || f.EliminarGAsenProveedores1->Enabled());
}

TEST_F(RelacionadosProveedor, LasEspecificacionesDelProveedor)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('A1', 'Tornillo'), ('A2', 'Tuerca')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, Descripcion, PrecioCompra) VALUES "
                            "(120, 'A1', 'Tornillo', 2), (120, 'A2', 'Tuerca', 1), (121, 'A1', 'Otro', 3)"));
    TfCCOMPROV &f = Abrir();
    QString titulo;
    QStringList columnas;
    // Starts at -1 so that a view that never opened cannot be mistaken for one with no rows.
    int filas = -1;
    TForm::AlMostrarModal() = [&](TForm &forma) {
        if (auto *v = qobject_cast<TfGENEVDET *>(&forma)) {
            titulo = v->windowTitle();
            for (int i = 0; i < v->DBGrid1->Columns().Count(); ++i) columnas << v->DBGrid1->Columns()[i]->FieldName();
            filas = v->QueryDetalle->RecordCount();
        }
        forma.SetModalResult(TModalResult::mrOk);
    };
    f.pbVer_EspecificacionesPorArticulo->click();
    EXPECT_EQ(titulo, QStringLiteral("Especificaciones de Artículos del Proveedor: 120"));
    EXPECT_EQ(columnas, (QStringList{"CodigoArticulo", "Descripcion", "CodigoAlternativo", "PrecioCompra", "DtoLinea1",
                                     "DtoLinea2", "DtoLinea3"}));
    // A1 and A2 belong to supplier 120; the third row, A1 of supplier 121, must be left out.
    EXPECT_EQ(filas, 2);

    // A query that cannot run: its reason, and no view.
    Ejecutar(QStringLiteral("DROP TABLE PROVARTI"));
    // The table exists again but lacks the columns the view shows, so its query fails when it
    // runs.
    Ejecutar(QStringLiteral("CREATE TABLE PROVARTI (CodigoProveedor INT NOT NULL)"));
    titulo.clear();
    dialogos.clear();
    f.pbVer_EspecificacionesPorArticulo->click();
    EXPECT_TRUE(titulo.isEmpty());
    // An assertion that stops the test is needed here, since first() must not be called on an
    // empty list.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡Imposible ejecutar la sentencia SQL!. Motivo: "))) << dialogos.first().toStdString();
    // The text of the reason is not fixed, so the test only demands that something follows the
    // prefix.
    EXPECT_GT(dialogos.first().size(), QStringLiteral("A|¡Imposible ejecutar la sentencia SQL!. Motivo: ").size());
}

TEST_F(RelacionadosProveedor, CorreoYWebDelProveedor)
{
    TfCCOMPROV &f = Abrir();
    f.pbIrA_CorreoElectronico->click();
    f.pbIrA_PaginaWeb->click();
    // The web address is stored as plain acme.test, so the http scheme has to be added, just as
    // mailto is for the mail address. The list also keeps the order of the clicks.
    EXPECT_EQ(aperturas, (QList<QUrl>{QUrl(QStringLiteral("mailto:compras@acme.test")), QUrl(QStringLiteral("http://acme.test"))}));
}

} // namespace
