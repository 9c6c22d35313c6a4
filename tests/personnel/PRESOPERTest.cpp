// The operator master: the key and category checks, posting and duplicating, the deletion in
// one unit of work, the analysis groups with multiple selection, the photo dropped on its panel,
// the moving activity and the operator calendar by host program.
#include "CalendarioOperarioPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/RegistroFormularios.h"
#include "personnel/PRESOPER.h"
#include "personnel/PRIMMODU.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The cases call the form's handlers directly, as no user clicks, and then look at three things:
// the texts collected in dialogos, the state of the form's table and the rows read back by SQL.
// Questions are answered beforehand through respuestas.
class MaestroOperarios : public CalendarioOperario
{
protected:
    // The order matters: the tables are created and saved first, and the rows of the cases are
    // written after GuardarDatos, so they stay out of what the later cases start from.
    void SetUp() override
    {
        CalendarioOperario::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be checked before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"CATEGORI", "GRANTAB", "BLOBTAB", "RESPDOC", "BONO"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        // The form's code reaches the module through the global MDPrimas; the fixture owns the
        // object and the global merely points to it.
        primas = std::make_unique<TMDPrimas>(QCoreApplication::instance());
        primas->ModuloDatosCreate(primas.get());
        MDPrimas = primas.get();
        Ejecutar(QStringLiteral("INSERT INTO CATEGORI (Codigo, Descripcion) VALUES (3, 'Oficial 1ª')"));
        // Operator 5 has a category, a calendar, a card and an apostrophe in the name. Operators 6
        // and 8 have 0 for category and calendar, which the checks on missing ones rely on.
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, CodigoCategoria, TarifaHoraria, CodigoCalendario, NumeroTarjeta) "
                                "VALUES (5, 'Ana O''Hara', 3, 12.5, 2, 'T-05'), (6, 'Luis', 0, 9.75, 0, NULL), (8, 'Eva', 0, 10.25, 0, NULL)"));
        dialogos.clear();
    }
    // The form goes first, while its module and tables still exist; the global is cleared before
    // the module it points to is destroyed, and the base closes last. Deleting a null form is
    // harmless, so this also serves a case that opened none.
    void TearDown() override
    {
        delete maestro.data();
        MDPrimas = nullptr;
        primas.reset();
        // One case registers the calendar form under this name; an empty factory takes its place
        // so that the registration does not pass to the next case.
        RegistrarClaseFormulario(QStringLiteral("TfRRHHCAOP"), TFabricaFormulario());
        CalendarioOperario::TearDown();
    }
    TfPRESOPER &AbrirMaestro(const QString &programa = QString())
    {
        // Set before the form is created, because the calendar button is enabled or not according
        // to the host program. The empty default also replaces a name set by an earlier opening.
        NombrarProgramaEnEjecucion(programa);
        maestro = new TfPRESOPER(QCoreApplication::instance());
        maestro->Table1->First();
        // Whatever the opening itself showed is dropped, so a case sees just the dialogs of its
        // own steps.
        dialogos.clear();
        return *maestro;
    }
    // Types the key and leaves the key edit.
    void Clave(TfPRESOPER &f, const QString &texto)
    {
        // Both the field and the edit are given the text, and the exit handler is called by hand,
        // since no focus moves in a test.
        f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(texto);
        f.EditCodigo->setText(texto);
        f.CampoClaveExit(f.EditCodigo);
    }
    // Sorted by group, so that the lists can be compared whole. The key of GRANTAB is text, hence
    // the quotes around the number.
    QStringList Grupos(int operario)
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT GrupoAnalisis FROM GRANTAB WHERE NombreTabla = 'OPERARIO' AND ClaveTabla = '%1' ORDER BY GrupoAnalisis")
                         .arg(operario));
    }

    std::unique_ptr<TMDPrimas> primas;
    // A QPointer turns null when the form is destroyed, so a case may delete its form and TearDown
    // will not delete it again.
    QPointer<TfPRESOPER> maestro;
};

TEST_P(MaestroOperarios, LaClaveDebeEstarEntre1y9999)
{
    TfPRESOPER &f = AbrirMaestro();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Operarios"));
    // The values next to the limits on either side.
    for (const char *fuera : {"0", "10000"}) {
        f.AgregarClick(nullptr);
        Clave(f, QString::fromLatin1(fuera));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor debe estar entre 1 y 9999 !")}) << fuera;
        // A refused key leaves the new record open for another try; the cancel below ends it
        // before the next value.
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
        dialogos.clear();
        f.pbCancelarClick(nullptr);
    }
    // An existing code is warned.
    f.AgregarClick(nullptr);
    Clave(f, QStringLiteral("6"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    f.pbCancelarClick(nullptr);
    dialogos.clear();

    // 9999 is accepted; posting starts the next new record.
    f.AgregarClick(nullptr);
    Clave(f, QStringLiteral("9999"));
    f.Table1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Íñigo D'Arcy"));
    f.GrabarOperario();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The insert state belongs to the following record, already started; the SQL below shows that
    // 9999 itself was written.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM OPERARIO WHERE Codigo = 9999")), QStringLiteral("Íñigo D'Arcy"));

    // Leaving the key empty while inserting cancels the new record.
    Clave(f, QString());
    // An empty key means the user gives up the record, so there is no range warning.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_P(MaestroOperarios, LaCategoriaDebeExistirSalvoCero)
{
    TfPRESOPER &f = AbrirMaestro();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(6)));
    f.Table1->Edit();
    // No CATEGORI row has code 77. The check comes when the record is posted, not when the field
    // is set.
    f.Table1->FieldByName(QStringLiteral("CodigoCategoria"))->SetAsInteger(77);
    f.GrabarOperario();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe la Categoría 77!")});
    // The edit is kept open so the user can correct the category; the next assignment relies on it
    // and makes no new call to Edit.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    f.Table1->FieldByName(QStringLiteral("CodigoCategoria"))->SetAsInteger(0);
    f.GrabarOperario();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("CodigoCategoria"))->SetAsInteger(3);
    f.GrabarOperario();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCategoria FROM OPERARIO WHERE Codigo = 6")), QStringLiteral("3"));
    // The one dialog is the warning for 77: neither category 0 nor the existing 3 adds another.
    EXPECT_EQ(dialogos.size(), 1);
}

TEST_P(MaestroOperarios, LosFallosDeGrabacionCancelanLaEdicion)
{
    TfPRESOPER &f = AbrirMaestro();
    // A new operator whose code another user took meanwhile.
    f.AgregarClick(nullptr);
    // The field is set without Clave, so the check on leaving the key does not step in and the
    // duplicate is found at posting.
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(6);
    f.Table1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Otro"));
    f.GrabarOperario();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Este registro ya existe !")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM OPERARIO WHERE Codigo = 6")), QStringLiteral("Luis"));
    // An operator another user deleted while it was edited here.
    dialogos.clear();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(8)));
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Eva María"));
    // Deleted by SQL while the form is editing it, so the posting has no row left to modify.
    Ejecutar(QStringLiteral("DELETE FROM OPERARIO WHERE Codigo = 8"));
    f.GrabarOperario();
    EXPECT_EQ(dialogos,
              QStringList{QStringLiteral("A|¡ Imposible modificar el registro. Es posible que esté siendo modificado por otro usuario. !")});
    // Unlike a wrong category, this failure cancels the edit: there is nothing left to correct.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
}

TEST_P(MaestroOperarios, AgregarConDuplicacionCopiaElOperarioActual)
{
    TfPRESOPER &f = AbrirMaestro();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(5)));
    // The same handler serves both ways of adding, and the caption of the menu item tells it to
    // duplicate.
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Ana O'Hara"));
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("TarifaHoraria"))->AsFloat(), 12.5);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoCalendario"))->AsInteger(), 2);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroTarjeta"))->AsString(), QStringLiteral("T-05"));
    f.pbCancelarClick(nullptr);
    // With the plain caption back, a new record starts empty, so nothing of the previous copy
    // lingers.
    f.Agregar->SetCaption(QStringLiteral("&Agregar"));
    f.AgregarClick(nullptr);
    EXPECT_TRUE(f.Table1->FieldByName(QStringLiteral("Nombre"))->AsString().isEmpty());
}

TEST_P(MaestroOperarios, EliminarEnUnaUnidadDeTrabajo)
{
    // Operator 8 has the same group, to show that the deletion takes the rows of one key and not
    // those of the group.
    Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('OPERARIO', '6', 'G1'), ('OPERARIO', '8', 'G1')"));
    TfPRESOPER &f = AbrirMaestro();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(6)));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERARIO WHERE Codigo = 6")), QStringLiteral("0"));
    EXPECT_TRUE(Grupos(6).isEmpty());
    EXPECT_EQ(Grupos(8), QStringList{QStringLiteral("G1")});
    // The unit of work is closed on success; the same is asked again after the failed deletion.
    EXPECT_FALSE(TransaccionEnCurso);

    // A satellite that cannot be cleared refuses the whole deletion.
    Ejecutar(QStringLiteral("DROP TABLE RESPDOC"));
    // The table is made again without the columns it had, so clearing the operator's rows in it
    // fails halfway through the deletion.
    Ejecutar(QStringLiteral("CREATE TABLE RESPDOC (Otro INT NULL)"));
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(8)));
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // At least one more dialog comes before the two that are compared; its text is not fixed here.
    ASSERT_GE(dialogos.size(), 3);
    EXPECT_EQ(dialogos.mid(dialogos.size() - 2),
              (QStringList{QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."),
                           QStringLiteral("A|¡ Este registro no puede eliminarse !")}));
    // The operator and the groups are back as they were, so what was deleted before the failure
    // has been undone.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM OPERARIO WHERE Codigo = 8")), QStringLiteral("Eva"));
    EXPECT_EQ(Grupos(8), QStringList{QStringLiteral("G1")});
    // Checked after the failure, as a flag left on would outlive the deletion it stands for.
    EXPECT_FALSE(f.EstaBorrandoDatos);
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(MaestroOperarios, LosGruposConSeleccionMultipleSeCopianATodos)
{
    Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, Descripcion, CategoriaGrupo) VALUES ('G1', 'Turno de O''Neill', 'Turno'), "
                            "('G2', 'Sección', 'Seccion')"));
    // Operator 6 already has G2 and operator 8 has none, so the copy meets both a repeated group
    // and an empty list. G9 has no row in GRANALIS.
    Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('OPERARIO', '5', 'G1'), "
                            "('OPERARIO', '5', 'G2'), ('OPERARIO', '5', 'G9'), ('OPERARIO', '6', 'G2')"));
    TfPRESOPER &f = AbrirMaestro();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(5)));
    QStringList vistos;
    // Category and description are looked up in GRANALIS for each row; G9, not found there, shows
    // both empty instead of failing.
    for (f.GATablas->First(); !f.GATablas->Eof(); f.GATablas->Next())
        vistos << f.GATablas->FieldByName(QStringLiteral("GrupoAnalisis"))->AsString() + u'|'
                      + f.GATablas->FieldByName(QStringLiteral("CategoriaGA"))->AsString() + u'|'
                      + f.GATablas->FieldByName(QStringLiteral("DescripcionGA"))->AsString();
    EXPECT_EQ(vistos, (QStringList{"G1|Turno|Turno de O'Neill", "G2|Seccion|Sección", "G9||"}));

    // Copying needs the multiple selection, so its menu item stays disabled until that is switched
    // on.
    EXPECT_FALSE(f.CopiarGAsaotrosOperarios1->Enabled());
    f.SeleccionMultipleGA1Click(nullptr);
    EXPECT_TRUE(f.DBGridGA->ReadOnly());
    EXPECT_EQ(f.SeleccionMultipleGA1->Caption(), QStringLiteral("Selección Múltiple de GA (Activada)"));
    EXPECT_TRUE(f.CopiarGAsaotrosOperarios1->Enabled());
    // G1 and G2 selected; G9 stays.
    f.GATablas->First();
    // The selection acts on the current row, so the dataset is moved to a group before marking it.
    f.DBGridGA->SelectedRows().SetCurrentRowSelected(true);
    f.GATablas->Next();
    f.DBGridGA->SelectedRows().SetCurrentRowSelected(true);
    // One answer for each confirmation the copy may ask for.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    f.CopiarGAsaotrosOperarios1Click(nullptr);
    // G2 appears once, so the group the operator already had is not duplicated, and the unselected
    // G9 is not copied.
    EXPECT_EQ(Grupos(6), (QStringList{"G1", "G2"}));
    EXPECT_EQ(Grupos(8), (QStringList{"G1", "G2"}));
    f.SeleccionMultipleGA1Click(nullptr);
    EXPECT_FALSE(f.DBGridGA->ReadOnly());
    EXPECT_EQ(f.SeleccionMultipleGA1->Caption(), QStringLiteral("&Selección Múltiple de GA (Desactivada)"));
}

TEST_P(MaestroOperarios, LaFotoSeSueltaSobreSuPanel)
{
    TfPRESOPER &f = AbrirMaestro();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(5)));
    QTemporaryDir carpeta;
    QImage imagen(8, 6, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    const QString png = carpeta.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(imagen.save(png));
    // Two ways of being no picture: a name with another extension, and a picture's extension, in
    // capitals, over plain text.
    const QString texto = carpeta.filePath(QStringLiteral("notas.txt")), falsa = carpeta.filePath(QStringLiteral("rota.PNG"));
    for (const QString &ruta : {texto, falsa}) {
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("no es una imagen");
    }
    // Sends the panel the drag and then the drop, as no real one runs in a test. The events hold
    // just a pointer to datos, which must therefore outlive both calls.
    const auto soltar = [&f](const QString &ruta) {
        QMimeData datos;
        datos.setUrls({QUrl::fromLocalFile(ruta)});
        QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.PanelFoto, &entra);
        QDropEvent evento(QPointF(5, 5), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.PanelFoto, &evento);
    };
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE NombreTabla = 'OPERARIO' AND ClaveTabla = '5' AND IdObjeto = 'Foto'");
    // Files that are no pictures, or cannot be read as one, are ignored.
    soltar(texto);
    soltar(falsa);
    EXPECT_EQ(Valor(cuenta), QStringLiteral("0"));
    EXPECT_TRUE(f.Foto->Empty());
    soltar(png);
    EXPECT_EQ(Valor(cuenta), QStringLiteral("1"));
    EXPECT_FALSE(f.Foto->Empty());
    // Another operator shows none; back on the first, its photo.
    f.Table1->Next();
    // The photo follows the current record: moving to the next operator clears it, and moving back
    // loads it again from BLOBTAB.
    EXPECT_TRUE(f.Foto->Empty());
    f.Table1->Prior();
    EXPECT_FALSE(f.Foto->Empty());
    f.BorrarlaImagen1Click(nullptr);
    // Erasing the image removes its row, not just the picture on the form.
    EXPECT_EQ(Valor(cuenta), QStringLiteral("0"));
}

TEST_P(MaestroOperarios, LaActividadMovilDelOperario)
{
    // Dated from today, so the case does not depend on the day it is run.
    Ejecutar(QStringLiteral("INSERT INTO BONO (NumeroBono, CodigoOperario, Fecha, Hora, ActividadMovil) VALUES (1, 5, %1, 8, 1234.5)")
                 .arg(nominas::LiteralFecha(Date() - 3)));
    TfPRESOPER &f = AbrirMaestro();
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(5)));
    // The edit shows the Spanish separators: 1234.5 becomes 1.234,5.
    EXPECT_EQ(f.EditActividadMovil->text(), QStringLiteral("1.234,5"));
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(6)));
    // An operator without such rows gets an empty text and not a zero.
    EXPECT_EQ(f.EditActividadMovil->text(), QString());
}

TEST_P(MaestroOperarios, ElCalendarioSoloDesdeLaPresencia)
{
    // The button creates the form by its class name, so the class has to be registered first.
    RegistrarClaseFormulario<TfRRHHCAOP>(QStringLiteral("TfRRHHCAOP"));
    {
        TfPRESOPER &f = AbrirMaestro();
        EXPECT_FALSE(f.pbCalendario_Operario->isEnabled());
        // The first form is deleted here because the next opening overwrites the pointer.
        delete maestro.data();
    }
    TfPRESOPER &f = AbrirMaestro(QStringLiteral("HUSKAVE.EXE"));
    EXPECT_TRUE(f.pbCalendario_Operario->isEnabled());
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(6)));
    f.pbCalendario_OperarioClick(nullptr);
    // Operator 6 has calendar 0: the button is enabled, but the click ends in a warning.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Operario no tiene Calendario asignado!")});
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(5)));
    f.pbCalendario_OperarioClick(nullptr);
    TfRRHHCAOP *calendario = nullptr;
    // The handler returns nothing, so the form it opened is looked for among the application's
    // widgets.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TfRRHHCAOP *>(w)) calendario = c;
    ASSERT_NE(calendario, nullptr);
    forma = calendario;
    int a = 0, m = 0, d = 0;
    // The calendar opens on today's year and month, so the expected values are taken from the
    // current date.
    DecodeDate(Date(), a, m, d);
    EXPECT_EQ(calendario->windowTitle(), QStringLiteral("Maestro de Calendarios de Operario"));
    EXPECT_EQ(calendario->CodigoOperario, 5);
    EXPECT_EQ(calendario->CodigoCalendario, 2);
    EXPECT_EQ(calendario->AnoCalendario, a);
    EXPECT_EQ(calendario->MesCalendario, m);
    EXPECT_EQ(calendario->EditNombreOperario->text(), QStringLiteral("Ana O'Hara"));
}

INSTANTIATE_TEST_SUITE_P(Motores, MaestroOperarios, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace
