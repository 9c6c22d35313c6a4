// The work-order templates master: defaults of a new template, the check of its main
// template, the rescaling of its units after a change of quantity in the post's unit of work,
// the deletion of a template with its units, and cancelling a new template.
#include "FabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/SpeedButton.h"
#include "production/FABRORDP.h"
#include "warehouse/Almamodu.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Opens the templates form over a company with one template, T'1, which has one commercial, one
// external and one internal unit. Tests drive the form through its handlers and tables, as a user
// would, and then check the stored rows with separate queries. The apostrophe in the code passes
// through each statement the form builds with it.
class Plantillas : public Fabricacion
{
protected:
    void SetUp() override
    {
        Fabricacion::SetUp();
        // After a skip or a failure in the base there is no database to fill, and the form must
        // not be created.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("CLIENTE"), QStringLiteral("OPERARIO")});
        Ejecutar(QStringLiteral("DELETE FROM OPERARIO"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (3, 'Ana')"));
        // The template's quantity of 4 is the base for rescaling its units, and operator 3 is the
        // director that child templates inherit.
        Ejecutar(QStringLiteral("INSERT INTO ORDENFP (CodigoPlantilla, Descripcion, Cantidad, OperarioDirectorProyecto) VALUES "
                                "('T''1', 'Puerta', 4, 3)"));
        // The amount agrees with the unit's quantity and price: 2.5 × 40.2 = 100.5.
        Ejecutar(QStringLiteral("INSERT INTO UDADCOMP (CodigoPlantilla, Unidad, Cantidad, Precio, Importe) VALUES ('T''1', '1', 2.5, "
                                "40.2, 100.5)"));
        Ejecutar(QStringLiteral("INSERT INTO UDADEXTP (CodigoPlantilla, Unidad, Cantidad, PrecioTrabajos) VALUES ('T''1', '1', 12.5, "
                                "3.5)"));
        Ejecutar(QStringLiteral("INSERT INTO UDADINTP (CodigoPlantilla, Unidad, Cantidad, Tiempo, Tarifa) VALUES ('T''1', '1', 4, "
                                "2.5, 30.5)"));
        // Answers each question with the next text queued in respuestas. When the queue is empty
        // the answer is "No", so a question that a test did not foresee is refused.
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
        };
        // The form is created after the rows, so its tables find them when they open. Messages
        // from the start-up are then dropped, to leave each test with only its own.
        forma = new TfFABRORDP(QCoreApplication::instance());
        dialogos.clear();
    }
    void TearDown() override
    {
        // The form goes before the base takes down the database that it works on. If a test has
        // already destroyed it, the pointer is null and the delete does nothing.
        delete forma.data();
        Fabricacion::TearDown();
    }
    // Reads a field of the current template; the units are in Table2 (commercial), Table3
    // (external) and Table4 (internal).
    TField *Campo(const char *c) { return forma->Table1->FieldByName(QString::fromLatin1(c)); }
    // Gives the figures of the three units of T'1 as one row: commercial quantity and amount,
    // external quantity, internal time and quantity. The tables are crossed without a join
    // condition, so it stays one row only while each kind has a single unit.
    QString Unidades() { return Consulta(QStringLiteral("SELECT C.Cantidad, C.Importe, E.Cantidad, I.Tiempo, I.Cantidad FROM UDADCOMP C, "
                                                        "UDADEXTP E, UDADINTP I WHERE C.CodigoPlantilla = 'T''1' AND E.CodigoPlantilla = "
                                                        "'T''1' AND I.CodigoPlantilla = 'T''1'")).join(u';'); }

    // Becomes null by itself when the form is destroyed, which lets a test delete it or put
    // another in its place.
    QPointer<TfFABRORDP> forma;
    QStringList respuestas;
};

TEST_F(Plantillas, UnaPlantillaNuevaTomaSusValoresIniciales)
{
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Introducción de Plantillas de Ordenes de Trabajo"));
    forma->AgregarClick(nullptr);
    ASSERT_EQ(forma->Table1->State(), TDataSetState::dsInsert);
    // A new template starts with quantity 1 and a price per kilometre of 0.35, set before the user
    // types anything.
    EXPECT_DOUBLE_EQ(Campo("Cantidad")->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(Campo("PrecioKilometro")->AsFloat(), 0.35);
    // No real key is pressed, so the control's text and the field are both set by hand before the
    // key handler is called.
    forma->EditCodigoPlantilla->setText(QStringLiteral("P'2"));
    Campo("CodigoPlantilla")->SetAsString(QStringLiteral("P'2"));
    forma->EditCodigoPlantillaKeyUp();
    // The handler proposes a description built from the code, and the post stores it unchanged.
    EXPECT_EQ(Campo("Descripcion")->AsString(), QStringLiteral("Plantilla P'2"));
    forma->pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM ORDENFP WHERE CodigoPlantilla = 'P''2'")), QStringLiteral("Plantilla P'2"));
}

TEST_F(Plantillas, LaPlantillaPrincipalDebeExistirYDaSuDirector)
{
    forma->AgregarClick(nullptr);
    Campo("CodigoPlantilla")->SetAsString(QStringLiteral("H"));
    Campo("PlantillaPrincipal")->SetAsString(QStringLiteral("NO'EXISTE"));
    // The refused post leaves the record in insertion, so the same record can be corrected and
    // posted again below.
    EXPECT_ANY_THROW(forma->Table1->Post());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡No existe la Plantilla!"))) << dialogos.join(u'\n').toStdString();
    Campo("PlantillaPrincipal")->SetAsString(QStringLiteral("T'1"));
    forma->Table1->Post();
    // The director was never entered: the post takes operator 3 from main template T'1, and the
    // name shown follows from it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT OperarioDirectorProyecto FROM ORDENFP WHERE CodigoPlantilla = 'H'")), QStringLiteral("3"));
    EXPECT_EQ(Campo("NombreDirectorProyecto")->AsString(), QStringLiteral("Ana"));
}

TEST_F(Plantillas, CambiarLaCantidadReescalaLasUnidades)
{
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    forma->Table1->Edit();
    // The ratio is new quantity over old, 6 / 4 = 1.5. The commercial quantity goes from 2.5 to
    // 3.75, its amount from 100.5 to 150.75, the external quantity from 12.5 to 18.75 and the
    // internal time from 2.5 to 3.75.
    Campo("Cantidad")->SetAsFloat(6);
    try {
        forma->Table1->Post();
    } catch (const std::exception &) {
        // The dialogs usually hold the cause of a refused post, so they are added to the report
        // before the exception goes on.
        ADD_FAILURE() << dialogos.join(u'\n').toStdString();
        throw;
    }
    // The internal unit's own quantity stays at 4; only its time is rescaled.
    EXPECT_EQ(Unidades(), QStringLiteral("3,75|150,75|18,75|3,75|4"));
    // The rescaling and the template's write share one transaction, which must be closed once the
    // post returns.
    EXPECT_FALSE(TransaccionEnCurso);
    // From 0 nothing is rescaled.
    Ejecutar(QStringLiteral("UPDATE ORDENFP SET Cantidad = 0"));
    // The quantity was changed by SQL, so the form's table has to be read again and placed on the
    // template once more.
    TModuloDatos::RefrescarTabla(forma->Table1);
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    forma->Table1->Edit();
    // The old quantity is 0 and gives no ratio, so the units keep their figures while the template
    // itself takes the 2.
    Campo("Cantidad")->SetAsFloat(2);
    forma->Table1->Post();
    EXPECT_EQ(Unidades(), QStringLiteral("3,75|150,75|18,75|3,75|4"));
}

TEST_F(Plantillas, UnReescaladoFallidoNoCambiaNada)
{
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    forma->Table1->Edit();
    Campo("Cantidad")->SetAsFloat(6);
    // The template's own write fails after the units were rescaled.
    const auto anterior = forma->Table1->BeforePost;
    forma->Table1->BeforePost = [&](TDataSet *d) {
        anterior(d);
        throw std::runtime_error("Grabación rechazada");
    };
    EXPECT_ANY_THROW(forma->Table1->Post());
    // The failed post leaves the record in edition; cancelling restores the form before the stored
    // rows are read.
    forma->Table1->Cancel();
    // All five figures are the starting ones, which shows that the rescaling went back together
    // with the template's write.
    EXPECT_EQ(Unidades(), QStringLiteral("2,5|100,5|12,5|2,5|4"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM ORDENFP WHERE CodigoPlantilla = 'T''1'")), QStringLiteral("4"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(Plantillas, EliminarUnaPlantillaEliminaSusUnidades)
{
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    // A refused deletion keeps the units.
    const auto anterior = forma->Table1->BeforeDelete;
    forma->Table1->BeforeDelete = [&](TDataSet *d) {
        anterior(d);
        throw std::runtime_error("Eliminación rechazada");
    };
    // One answer for one question. The queue is filled again before the second deletion because
    // the first has used it up.
    respuestas = {QStringLiteral("SI")};
    // The form handles the refusal itself: no exception leaves this call, and the counts below
    // show that the units were restored.
    forma->Eliminar1Click(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM UDADCOMP")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENFP")), QStringLiteral("1"));
    forma->Table1->BeforeDelete = anterior;
    // The table is placed on the template again, since the failed deletion and its reread may have
    // moved it.
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    respuestas = {QStringLiteral("SI")};
    forma->Eliminar1Click(nullptr);
    // The units of the three kinds go with their template, although only the template was deleted
    // through the form.
    for (const char *t : {"ORDENFP", "UDADCOMP", "UDADEXTP", "UDADINTP"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)), QStringLiteral("0")) << t;
}

TEST_F(Plantillas, CancelarUnaNuevaNoBorraLasUnidadesDeOtra)
{
    forma->AgregarClick(nullptr);
    // The code typed belongs to a stored template. The cancel must tell it from a new one, or it
    // would delete the units of T'1.
    Campo("CodigoPlantilla")->SetAsString(QStringLiteral("T'1"));
    forma->pbSalir->setFocus();
    forma->Table1->Cancel();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM UDADCOMP WHERE CodigoPlantilla = 'T''1'")), QStringLiteral("1"));
    // The units of a new code go with it.
    forma->AgregarClick(nullptr);
    Campo("CodigoPlantilla")->SetAsString(QStringLiteral("N"));
    // Units can exist under a code whose template was never posted. Cancelling has to delete them,
    // since no template would own them.
    Ejecutar(QStringLiteral("INSERT INTO UDADCOMP (CodigoPlantilla, Unidad) VALUES ('N', '1')"));
    forma->pbSalir->setFocus();
    forma->Table1->Cancel();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM UDADCOMP WHERE CodigoPlantilla = 'N'")), QStringLiteral("0"));
}

TEST_F(Plantillas, SeAbrePorSuClase)
{
    // The fixture's form is destroyed first, so the one opened by name is the only one.
    delete forma.data();
    // The application opens forms by the name of their class, so the class must be registered
    // under that name before it is called.
    RegistrarClaseFormulario<TfFABRORDP>(QStringLiteral("TfFABRORDP"));
    QWidget *w = ModuloDatos->LlamarPrograma(QStringLiteral("TfFABRORDP"), QStringLiteral("fFABRORDP"));
    ASSERT_TRUE(w);
    // Handing the new form to the fixture lets its TearDown destroy it.
    forma = qobject_cast<TfFABRORDP *>(w);
    ASSERT_TRUE(forma);
    EXPECT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    // The commercial units follow the template on which the table stands, and T'1 has one.
    EXPECT_EQ(forma->Table2->RecordCount(), 1);
}

} // namespace

namespace {

// Adds the masters that a unit refers to (operations, processes, suppliers and controls) and
// leaves the form on T'1, so the three unit tables already show its rows.
class UnidadesPlantilla : public Plantillas
{
protected:
    void SetUp() override
    {
        Plantillas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("CODIGOOP"), QStringLiteral("PROCESO"), QStringLiteral("PROVEEDR"), QStringLiteral("GCNTROL")});
        // PINT keeps '7' as its process, which is also the code of a supplier. REV is a control
        // operation.
        Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, Descripcion, CodigoProceso, Tipo) VALUES ('PINT', 'Pintar', '7', 'Interna'), "
                                "('REV', 'Revisar', 'C1', 'Control')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Pinturas')"));
        // This rate and the operator's 10.25 below add up to the 30.5 expected for an internal
        // unit that uses both.
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, TarifaCTS) VALUES ('C1', 20.25)"));
        Ejecutar(QStringLiteral("UPDATE OPERARIO SET TarifaHoraria = 10.25 WHERE Codigo = 3"));
        ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    }
};

TEST_F(UnidadesPlantilla, UnTrabajoExternoTomaComoProveedorElProcesoDeLaOperacion)
{
    forma->Table3->Append();
    // The first column is selected before the code is written, because the checks of a unit depend
    // on the column where the user stands.
    forma->Grid2->SetSelectedIndex(1);
    forma->Table3->FieldByName(QStringLiteral("Unidad"))->SetAsString(QStringLiteral("2"));
    forma->Table3->FieldByName(QStringLiteral("CodigoOperacion"))->SetAsString(QStringLiteral("PINT"));
    forma->Table3->Post();
    // Only the operation was entered. Its description is copied, and its process '7' becomes the
    // supplier of the external work.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, CodigoProveedor FROM UDADEXTP WHERE Unidad = '2'")), QStringLiteral("Pintar|7"));
}

TEST_F(UnidadesPlantilla, LaTarifaInternaSumaCentroYOperarioYElControlNoTieneCantidad)
{
    forma->Table4->Append();
    // A new internal unit starts with the template's quantity, 4.
    EXPECT_DOUBLE_EQ(forma->Table4->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 4);
    forma->Table4->FieldByName(QStringLiteral("Unidad"))->SetAsString(QStringLiteral("2"));
    forma->Table4->FieldByName(QStringLiteral("CodigoProceso"))->SetAsString(QStringLiteral("C1"));
    forma->Table4->FieldByName(QStringLiteral("CodigoOperario"))->SetAsInteger(3);
    forma->Table4->FieldByName(QStringLiteral("TipoOperacion"))->SetAsString(QStringLiteral("Interna"));
    forma->Table4->Post();
    // The rate is the process's plus the operator's, 20.25 + 10.25 = 30.5, and a unit that is not
    // a control keeps the quantity.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Tarifa, Cantidad FROM UDADINTP WHERE Unidad = '2'")), QStringLiteral("30,5|4"));
    forma->Table4->Append();
    forma->Grid3->SetSelectedIndex(1);
    forma->Table4->FieldByName(QStringLiteral("Unidad"))->SetAsString(QStringLiteral("3"));
    forma->Table4->FieldByName(QStringLiteral("CodigoOperacion"))->SetAsString(QStringLiteral("REV"));
    // This code is not in PROCESO, and still the post below goes through.
    forma->Table4->FieldByName(QStringLiteral("CodigoProceso"))->SetAsString(QStringLiteral("NOEXISTE"));
    forma->Table4->Post();
    // The type Control comes from operation REV, and with it the proposed quantity of 4 is turned
    // into 0.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoOperacion, Cantidad FROM UDADINTP WHERE Unidad = '3'")), QStringLiteral("Control|0"));
}

TEST_F(UnidadesPlantilla, ElPlazoDeEntregaEsUnaFechaOUnNumero)
{
    // A delivery term is a number of days or a date, and may be empty. The last case has the form
    // of a date but names a day that does not exist.
    const struct
    {
        const char *plazo;
        bool valido;
    } casos[] = {{"15", true}, {"12/03/2025", true}, {"", true}, {"pronto", false}, {"3'5", false}, {"31/02/2025", false}};
    forma->Table1->Edit();
    for (const auto &c : casos) {
        dialogos.clear();
        Campo("PlazoEntrega")->SetAsString(QString::fromUtf8(c.plazo));
        EXPECT_EQ(forma->ValidacionDatosOK(forma->EditPlazoEntrega), c.valido) << c.plazo;
        // The check returns its verdict and also shows one warning, and only when it refuses.
        EXPECT_EQ(dialogos, c.valido ? QStringList() : QStringList{QStringLiteral("A|¡Plazo Entrega es incorrecto como Fecha o como Número!")})
            << c.plazo;
    }
    // Only its own edit checks it.
    dialogos.clear();
    // The field still holds the impossible date of the last case, so this shows that the check
    // depends on the control passed and not on the record.
    EXPECT_TRUE(forma->ValidacionDatosOK(forma->EditCantidad));
    EXPECT_TRUE(dialogos.isEmpty());
    forma->Table1->Cancel();
}

// The amount follows quantity, price and discount; one typed over it stays until they change.
TEST_F(UnidadesPlantilla, ElImporteSoloSigueACantidadPrecioYDescuento)
{
    TKRMTable *t = forma->Table2;
    const auto campo = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c)); };
    t->Edit();
    // Only the amount and the description change here, neither of which recalculates, so the post
    // must store 99.5 and not 100.5.
    campo("Importe")->SetAsFloat(99.5);
    campo("Descripcion")->SetAsString(QStringLiteral("Bisagra"));
    t->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM UDADCOMP")), QStringLiteral("99,5"));
    t->Edit();
    campo("Precio")->SetAsFloat(40);
    campo("Descuento")->SetAsFloat(2.5);
    t->Post();
    // Price and discount have changed, so the typed 99.5 is replaced: 2.5 × 40 less 2.5 % is 97.5.
    EXPECT_DOUBLE_EQ(campo("Importe")->AsFloat(), 2.5 * 40 * (1 - 2.5 / 100));
    // A new unit always takes its amount.
    t->Append();
    campo("Unidad")->SetAsString(QStringLiteral("2"));
    campo("Cantidad")->SetAsFloat(12.5);
    campo("Precio")->SetAsFloat(2.5);
    // The 1 typed here does not survive: a unit being inserted is always calculated, 12.5 × 2.5 =
    // 31.25.
    campo("Importe")->SetAsFloat(1);
    t->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM UDADCOMP WHERE Unidad = '2'")), QStringLiteral("31,25"));
}

// Ctrl+Delete in each unit grid asks and deletes the unit shown; while the unit is edited it is
// swallowed without a question.
TEST_F(UnidadesPlantilla, ControlSuprEliminaLaUnidadTrasPreguntar)
{
    // The "C" before the bar marks a question that asks for confirmation, as against the "A" of a
    // warning.
    const QString pregunta = QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?");
    const struct
    {
        TKRMDBGrid *grid;
        TKRMTable *tabla;
        const char *nombre;
    } casos[] = {{forma->Grid1, forma->Table2, "UDADCOMP"}, {forma->Grid2, forma->Table3, "UDADEXTP"}, {forma->Grid3, forma->Table4, "UDADINTP"}};
    for (const auto &c : casos) {
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.nombre);
        // The key travels by reference, and the handler sets it to 0 when it has dealt with it. It
        // is therefore loaded again before every call.
        int tecla = Qt::Key_Delete;
        // First round: with the unit in edition the key is consumed, but nothing is asked or
        // deleted.
        c.tabla->Edit();
        dialogos.clear();
        c.grid->OnKeyDown(c.grid, tecla, Qt::ControlModifier);
        EXPECT_EQ(tecla, 0) << c.nombre;
        EXPECT_TRUE(dialogos.isEmpty()) << c.nombre;
        c.tabla->Cancel();
        // Second round: the question appears and "No" keeps the unit.
        respuestas = {QStringLiteral("NO")};
        tecla = Qt::Key_Delete;
        c.grid->OnKeyDown(c.grid, tecla, Qt::ControlModifier);
        EXPECT_EQ(dialogos, QStringList{pregunta}) << c.nombre;
        EXPECT_EQ(Valor(cuenta), QStringLiteral("1")) << c.nombre;
        // Third round: the same key with "Yes" deletes it.
        respuestas = {QStringLiteral("SI")};
        tecla = Qt::Key_Delete;
        c.grid->OnKeyDown(c.grid, tecla, Qt::ControlModifier);
        EXPECT_EQ(Valor(cuenta), QStringLiteral("0")) << c.nombre << dialogos.join(u'\n').toStdString();
        // With no unit left nothing is asked.
        dialogos.clear();
        // Last round, over an empty grid: the key is still consumed.
        tecla = Qt::Key_Delete;
        c.grid->OnKeyDown(c.grid, tecla, Qt::ControlModifier);
        EXPECT_EQ(tecla, 0);
        EXPECT_TRUE(dialogos.isEmpty()) << c.nombre;
    }
    // Deleting all the units leaves their template in place.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENFP")), QStringLiteral("1"));
}

TEST_F(UnidadesPlantilla, UnComercialSinArticuloNoSeGraba)
{
    forma->Table2->Append();
    forma->Table2->FieldByName(QStringLiteral("Unidad"))->SetAsString(QStringLiteral("2"));
    forma->Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("NO'HAY"));
    // The article is checked in the post itself, so a unit with an unknown code is stopped even
    // when no column check ran before.
    EXPECT_ANY_THROW(forma->Table2->Post());
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡No existe el artículo!"))) << dialogos.join(u'\n').toStdString();
    // The refused unit stays in insertion and has to be cancelled; the count then finds only the
    // original one.
    forma->Table2->Cancel();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM UDADCOMP")), QStringLiteral("1"));
}

} // namespace

namespace {

TEST_F(Plantillas, DuplicarCopiaLaPlantillaConSusUnidades)
{
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    // Replaces the fixture's answers for this test: duplicating asks for a text, the new code, and
    // not for yes or no.
    responder = [](TfGENEMENS &) {
        MensajeRespuesta = QStringLiteral("D'2");
        return int(TfGENEMENS::mrOk);
    };
    forma->pbDuplicarClick(nullptr);
    // The flag is raised while copying and must come down on every way out, also when the answer
    // is empty as below.
    EXPECT_FALSE(forma->EstaDuplicando);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM ORDENFP WHERE CodigoPlantilla = 'D''2'")), QStringLiteral("Puerta"));
    // Each kind of unit is copied once under the new code, and the originals stay with T'1.
    for (const char *t : {"UDADCOMP", "UDADEXTP", "UDADINTP"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t) + QStringLiteral(" WHERE CodigoPlantilla = 'D''2'")),
                  QStringLiteral("1"))
            << t;
    // An empty answer copies nothing.
    responder = [](TfGENEMENS &) {
        MensajeRespuesta.clear();
        return int(TfGENEMENS::mrOk);
    };
    forma->pbDuplicarClick(nullptr);
    EXPECT_FALSE(forma->EstaDuplicando);
    // Two templates, the original and the first copy: the empty answer added none.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENFP")), QStringLiteral("2"));
}

} // namespace

namespace {

// The record searches of a double click and the editor of the "..." columns.
class BusquedasPlantilla : public UnidadesPlantilla
{
protected:
    // Replaces the search window by a function that notes the table asked for and returns the
    // choice a test prepared, so no window opens.
    void SetUp() override
    {
        UnidadesPlantilla::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The core object is kept between tests, so its own search is saved here to be put back in
        // TearDown.
        buscarAnterior = nucleo->BuscarRegistro;
        nucleo->BuscarRegistro = [this](const QString &tabla, int, const QString &) {
            buscadas << tabla;
            return elegido;
        };
    }
    void TearDown() override
    {
        // SetUp may have stopped before the core existed, hence the check.
        if (nucleo) nucleo->BuscarRegistro = buscarAnterior;
        TForm::AlMostrarModal() = nullptr;
        UnidadesPlantilla::TearDown();
    }
    // Prepares the row that the user would pick. A search returns an array whose first value is
    // the code; the second is there to show that the form does not take the wrong one.
    void Elegir(const QString &Codigo) { elegido = Variant::fromArray({Variant(Codigo), Variant(QStringLiteral("otro"))}); }
    // Finds a grid column by its field, so the tests do not depend on the order of the columns.
    // The answer is -1 when there is none, which callers must check before selecting it.
    int Columna(TKRMDBGrid *Grid, const char *Campo)
    {
        for (int i = 0; i < Grid->Columns().Count(); ++i)
            if (Grid->Columns()[i]->FieldName() == QLatin1String(Campo)) return i;
        return -1;
    }

    // Takes its type from the member it saves, so both always match.
    decltype(TfGENEINIC::BuscarRegistro) buscarAnterior;
    QStringList buscadas;
    // The answer for the next search; a null value stands for a window closed without choosing.
    Variant elegido;
};

TEST_F(BusquedasPlantilla, ElDobleClicEnLaCabeceraEscribeElCodigoElegido)
{
    const struct
    {
        // Held as plain objects because the article's edit is found by its name and the others are
        // members of the form. The handler gets the control and works out the table and the field
        // from it.
        QObject *edit;
        const char *tabla, *campo, *codigo;
    } casos[] = {{forma->findChild<QObject *>(QStringLiteral("EditCodigoArticulo")), "ARTICULO", "CodigoArticulo", "TAPA"},
                 {forma->EditCodigoCliente, "CLIENTE", "CodigoCliente", "12"},
                 {forma->EditPlantillaPrincipal, "ORDENFP", "PlantillaPrincipal", "P'9"},
                 {forma->EditOperarioDirectorProyecto, "OPERARIO", "OperarioDirectorProyecto", "3"}};
    for (const auto &c : casos) {
        ASSERT_TRUE(c.edit);
        buscadas.clear();
        Elegir(QString::fromUtf8(c.codigo));
        forma->BuscarDatosDBEdit(c.edit);
        // The first search puts the template in edition by itself, and it stays so until the
        // Cancel at the end.
        EXPECT_EQ(forma->Table1->State(), TDataSetState::dsEdit) << c.campo;
        EXPECT_EQ(buscadas, QStringList{QString::fromLatin1(c.tabla)}) << c.campo;
        EXPECT_EQ(Campo(c.campo)->AsString(), QString::fromUtf8(c.codigo)) << c.campo;
    }
    // A search left without choice changes nothing.
    elegido = Variant::null();
    forma->BuscarDatosDBEdit(forma->EditCodigoCliente);
    EXPECT_EQ(Campo("CodigoCliente")->AsString(), QStringLiteral("12"));
    forma->Table1->Cancel();
}

TEST_F(BusquedasPlantilla, ElDobleClicEnLasRejillasBuscaElMaestroDeLaColumna)
{
    const struct
    {
        TKRMDBGrid *grid;
        TKRMTable *tabla;
        const char *campo, *maestro, *codigo;
    } casos[] = {{forma->Grid1, forma->Table2, "CodigoArticulo", "ARTICULO", "TAPA"},
                 {forma->Grid1, forma->Table2, "CodigoProveedor", "PROVEEDR", "7"},
                 {forma->Grid1, forma->Table2, "CodigoGama", "GCNTROL", "G'1"},
                 {forma->Grid2, forma->Table3, "CodigoOperacion", "CODIGOOP", "PINT"},
                 {forma->Grid2, forma->Table3, "CodigoProveedor", "PROVEEDR", "7"},
                 {forma->Grid2, forma->Table3, "CodigoGama", "GCNTROL", "G2"},
                 {forma->Grid3, forma->Table4, "CodigoOperacion", "CODIGOOP", "REV"},
                 {forma->Grid3, forma->Table4, "CodigoProceso", "PROCESO", "C1"},
                 {forma->Grid3, forma->Table4, "CodigoGama", "GCNTROL", "G3"},
                 {forma->Grid3, forma->Table4, "CodigoOperario", "OPERARIO", "3"}};
    for (const auto &c : casos) {
        buscadas.clear();
        Elegir(QString::fromUtf8(c.codigo));
        const int columna = Columna(c.grid, c.campo);
        // Stops here if the grid lacks the column, before -1 is used as a selection.
        ASSERT_GE(columna, 0) << c.campo;
        c.grid->SetSelectedIndex(columna);
        // The three grids share this handler; it acts on the grid passed and on its selected
        // column.
        forma->DBGrid1DblClick(c.grid);
        EXPECT_TRUE(EnEdicion(c.tabla)) << c.campo;
        EXPECT_EQ(buscadas, QStringList{QString::fromLatin1(c.maestro)}) << c.maestro;
        EXPECT_EQ(c.tabla->FieldByName(QString::fromLatin1(c.campo))->AsString(), QString::fromUtf8(c.codigo)) << c.campo;
        // Leaves the edition, so the next case shows again that the double click starts it.
        c.tabla->Cancel();
    }
    // A column without a master searches nothing.
    buscadas.clear();
    forma->Grid1->SetSelectedIndex(Columna(forma->Grid1, "Cantidad"));
    forma->DBGrid1DblClick(forma->Grid1);
    EXPECT_TRUE(buscadas.isEmpty());
}

TEST_F(BusquedasPlantilla, LaColumnaDeTresPuntosEditaLaDescripcionAmpliada)
{
    Ejecutar(QStringLiteral("UPDATE UDADEXTP SET CodigoOperacion = 'PINT', Descripcion = 'Pintar', DescripcionAmpliada = 'Capa', "
                            "CodigoProveedor = 7"));
    // The external units were changed by SQL, and the grid would otherwise go on showing the old
    // row.
    TModuloDatos::RefrescarTabla(forma->Table3);
    QString titulo;
    // Plays the user in the text editor: notes the title, writes a new text and accepts. The cast
    // gives null for any other form, which is then left alone.
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *v = qobject_cast<TfGENEVMEM *>(&d)) {
            titulo = v->Caption();
            v->DBMemo->setPlainText(QStringLiteral("Dos capas de 'gris'"));
            v->SetModalResult(TModalResult::mrOk);
        }
    };
    forma->Grid2->SetSelectedIndex(Columna(forma->Grid2, "DescripcionAmpliada"));
    forma->DBGrid1DblClick(forma->Grid2);
    // The title names the unit by its operation's code and description.
    EXPECT_TRUE(titulo.contains(QStringLiteral("Unidad: PINT - Pintar"))) << titulo.toStdString();
    // The editor only changes the field of the unit in edition; this post is what stores it.
    forma->Table3->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM UDADEXTP")), QStringLiteral("Dos capas de 'gris'"));
    // Ctrl+Enter on the column opens the same editor.
    titulo.clear();
    int tecla = Qt::Key_Return;
    forma->Grid2->OnKeyDown(forma->Grid2, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(titulo.contains(QStringLiteral("Unidad: PINT - Pintar"))) << titulo.toStdString();
    // The second opening also left the unit in edition.
    forma->Table3->Cancel();
}

} // namespace

namespace {

// The warehouse module, whose agreements of suppliers and customers propose the prices.
class PreciosPlantilla : public BusquedasPlantilla
{
protected:
    // Adds a live warehouse module to the form's environment. The price proposals go through the
    // global MDAlmacen, which stays null in the other fixtures of this file.
    void SetUp() override
    {
        BusquedasPlantilla::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("ARTICULO"), QStringLiteral("PROVARTI"), QStringLiteral("PROVARTR"), QStringLiteral("PARAALMA"),
                            QStringLiteral("TARIFA"), QStringLiteral("DESARTIC"), QStringLiteral("CLIEARTI"), QStringLiteral("CLIEARTR"),
                            QStringLiteral("GACLIART"), QStringLiteral("GACLIARR")});
        // The global must be free: a module left by another test would be overwritten here and
        // never deleted.
        ASSERT_EQ(MDAlmacen, nullptr);
        auto *almacen = new TMDAlmacen(QCoreApplication::instance());
        // The creation handler is called by hand, and the module is published in the global only
        // after it has finished.
        almacen->ModuloDatosCreate(almacen);
        MDAlmacen = almacen;
    }
    // The module is destroyed while its database is still there, and the global is set to null so
    // that the next SetUp finds it free.
    void TearDown() override
    {
        delete MDAlmacen;
        MDAlmacen = nullptr;
        BusquedasPlantilla::TearDown();
    }
};

TEST_F(PreciosPlantilla, LasCondicionesDelProveedorProponenPrecioYDescuento)
{
    // The article's usual supplier is 9, but the agreement below belongs to 7, so the proposal has
    // to follow the supplier entered in the unit.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoProveedor) VALUES ('TA''PA', 'Tapa', 9)"));
    // The general agreement: price 12.5 with a discount of 2.5 %, plus the supplier's own
    // description of the article.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, Descripcion, DescripcionAmpliada, PrecioCompra, "
                            "DtoLinea1) VALUES (7, 'TA''PA', 'Tapa de acero', 'Nota', 12.5, 2.5)"));
    // Between 10 and 100 units this row replaces the price by 11.25 and the discount by 5 %.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTR (CodigoProveedor, CodigoArticulo, Linea, DesdeCantidad, HastaCantidad, PrecioCompra, "
                            "DtoLinea1) VALUES (7, 'TA''PA', 1, 10, 100, 11.25, 5)"));
    TKRMTable *t = forma->Table2;
    const auto campo = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c)); };
    t->Append();
    campo("Unidad")->SetAsString(QStringLiteral("2"));
    // The validation looks at the selected column to know what has just been entered, so each step
    // selects the column before calling it.
    forma->Grid1->SetSelectedIndex(Columna(forma->Grid1, "CodigoArticulo"));
    campo("CodigoArticulo")->SetAsString(QStringLiteral("TA'PA"));
    ASSERT_TRUE(forma->ValidacionUnidadOK(t, false)) << dialogos.join(u'\n').toStdString();
    // With no supplier yet, the description is the article's own.
    EXPECT_EQ(campo("Descripcion")->AsString(), QStringLiteral("Tapa"));
    forma->Grid1->SetSelectedIndex(Columna(forma->Grid1, "CodigoProveedor"));
    campo("CodigoProveedor")->SetAsInteger(7);
    ASSERT_TRUE(forma->ValidacionUnidadOK(t, false)) << dialogos.join(u'\n').toStdString();
    // The supplier's agreement replaces the description and brings its extended text, price and
    // discount.
    EXPECT_EQ(campo("Descripcion")->AsString(), QStringLiteral("Tapa de acero"));
    EXPECT_EQ(campo("DescripcionAmpliada")->AsString(), QStringLiteral("Nota"));
    EXPECT_DOUBLE_EQ(campo("Precio")->AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(campo("Descuento")->AsFloat(), 2.5);
    // Outside the quantity ranges the price stays; inside them the range's price and discount.
    forma->Grid1->SetSelectedIndex(Columna(forma->Grid1, "Cantidad"));
    // 2.5 lies below the range that starts at 10, so the general price is kept.
    campo("Cantidad")->SetAsFloat(2.5);
    ASSERT_TRUE(forma->ValidacionUnidadOK(t, false));
    EXPECT_DOUBLE_EQ(campo("Precio")->AsFloat(), 12.5);
    // 20 falls inside the range and takes both its price and its discount.
    campo("Cantidad")->SetAsFloat(20);
    ASSERT_TRUE(forma->ValidacionUnidadOK(t, false));
    EXPECT_DOUBLE_EQ(campo("Precio")->AsFloat(), 11.25);
    EXPECT_DOUBLE_EQ(campo("Descuento")->AsFloat(), 5);
    // A description typed after the proposal is kept by the post.
    campo("Descripcion")->SetAsString(QStringLiteral("Tapa pintada"));
    t->Post();
    // The amount comes from the range's conditions: 20 × 11.25 = 225, less 5 %, is 213.75.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, CodigoProveedor, Importe FROM UDADCOMP WHERE Unidad = '2'")),
              QStringLiteral("Tapa pintada|7|213,75"));
    EXPECT_EQ(campo("NombreProveedor")->AsString(), QStringLiteral("Pinturas"));
}

// Leaving the article, the customer or the quantity changed proposes the customer's price for
// that quantity; leaving them as they were, or posting, keeps a price typed by the user.
TEST_F(PreciosPlantilla, ElPrecioDeVentaSeProponeDelCliente)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (12, 'Cliente ''Doce''')"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TA''PA', 'Tapa')"));
    // The customer's general price is 18.75. The range below lowers it to 16.5 from 10 units on,
    // with dates from 1899 to 2099 so that only the quantity matters.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, PrecioVenta) VALUES (12, 'TA''PA', 18.75)"));
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTR (CodigoCliente, CodigoArticulo, Linea, DesdeFecha, HastaFecha, DesdeCantidad, "
                            "HastaCantidad, PrecioVenta) VALUES (12, 'TA''PA', 1, '1899-12-30', '2099-12-31', 10, 100, 16.5)"));
    forma->Table1->Edit();
    Campo("CodigoArticulo")->SetAsString(QStringLiteral("TA'PA"));
    Campo("CodigoCliente")->SetAsInteger(12);
    // Called directly, as if the user left the control. The template's quantity is 4, below the
    // range, so the general price is proposed.
    forma->ValidacionWinControl(forma->EditCodigoCliente);
    EXPECT_DOUBLE_EQ(Campo("PrecioVenta")->AsFloat(), 18.75) << dialogos.join(u'\n').toStdString();
    Campo("Cantidad")->SetAsFloat(20);
    // The quantity has changed to 20 and reaches the range.
    forma->ValidacionWinControl(forma->EditCantidad);
    EXPECT_DOUBLE_EQ(Campo("PrecioVenta")->AsFloat(), 16.5);
    // Any other edit, and the post, propose nothing.
    Campo("PrecioVenta")->SetAsFloat(21.5);
    // Leaving a control that has no part in the price must not replace the 21.5 just typed.
    forma->ValidacionWinControl(forma->EditOperarioDirectorProyecto);
    forma->Table1->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioVenta FROM ORDENFP WHERE CodigoPlantilla = 'T''1'")), QStringLiteral("21,5"));
    // Editing again, nothing changed since: the typed price stays.
    forma->Table1->Edit();
    Campo("PrecioVenta")->SetAsFloat(-181.5);
    // The quantity's control is left with the same 20 already stored, so there is no change to
    // propose for. The typed price stays, negative as it is.
    forma->ValidacionWinControl(forma->EditCantidad);
    EXPECT_DOUBLE_EQ(Campo("PrecioVenta")->AsFloat(), -181.5);
    // An unknown customer is refused and proposes nothing.
    Campo("CodigoCliente")->SetAsInteger(99);
    // The refusal comes as a warning, with no exception, and the price must not be touched on the
    // way.
    forma->ValidacionWinControl(forma->EditCodigoCliente);
    EXPECT_DOUBLE_EQ(Campo("PrecioVenta")->AsFloat(), -181.5);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡No existe el cliente!"))) << dialogos.join(u'\n').toStdString();
    forma->Table1->Cancel();
}

TEST_F(BusquedasPlantilla, LasRejillasMuestranLosNombresDeSusCodigos)
{
    Ejecutar(QStringLiteral("UPDATE PROCESO SET Descripcion = 'Cabina' WHERE Codigo = 'C1'"));
    Ejecutar(QStringLiteral("UPDATE UDADEXTP SET CodigoOperacion = 'PINT', CodigoProveedor = 7"));
    Ejecutar(QStringLiteral("UPDATE UDADINTP SET CodigoOperacion = 'REV', CodigoProceso = 'C1', CodigoOperario = 3"));
    // Supplier 99 does not exist, to see what a name looks like when its code leads nowhere.
    Ejecutar(QStringLiteral("UPDATE UDADCOMP SET CodigoProveedor = 99"));
    // The names are worked out when the rows are read, so the three tables are read again after
    // the updates.
    for (TKRMTable *t : {forma->Table2, forma->Table3, forma->Table4}) TModuloDatos::RefrescarTabla(t);
    const auto nombre = [](TKRMTable *t, const char *c) { return t->FieldByName(QString::fromLatin1(c))->AsString(); };
    // A code without a master row gives an empty name and no error.
    EXPECT_EQ(nombre(forma->Table2, "NombreProveedor"), QString());
    EXPECT_EQ(nombre(forma->Table3, "NombreProveedor"), QStringLiteral("Pinturas"));
    EXPECT_EQ(nombre(forma->Table3, "DescripcionOperacion"), QStringLiteral("Pintar"));
    EXPECT_EQ(nombre(forma->Table4, "DescripcionProceso"), QStringLiteral("Cabina"));
    EXPECT_EQ(nombre(forma->Table4, "DescripcionOperacion"), QStringLiteral("Revisar"));
    EXPECT_EQ(nombre(forma->Table4, "NombreOperario"), QStringLiteral("Ana"));
    // The field can also be found among the form's objects by its full name, made of the table's
    // prefix and the field's.
    EXPECT_TRUE(forma->findChild<QObject *>(QStringLiteral("TabInternosNombreOperario")));
}

} // namespace

namespace {

TEST_F(Plantillas, TipoOfreceLosTiposYaUsados)
{
    Ejecutar(QStringLiteral("UPDATE ORDENFP SET TipoOrden = 'Montaje'"));
    Ejecutar(QStringLiteral("INSERT INTO ORDENFP (CodigoPlantilla, TipoOrden, Cantidad) VALUES ('B', 'Reparación', 1), ('C', 'Montaje', 1)"));
    // Opening the list loads the types found in the stored templates. Montaje is used by two of
    // them and is offered once, and the result is sorted.
    forma->EditTipoOrdenDropDown();
    EXPECT_EQ(forma->EditTipoOrden->Items(), (QStringList{QStringLiteral("Montaje"), QStringLiteral("Reparación")}));
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("B"))}));
    // Moving to another template shows its type in the combo box.
    EXPECT_EQ(forma->EditTipoOrden->currentText(), QStringLiteral("Reparación"));
    // A type posted with a template is offered at once.
    forma->Table1->Edit();
    Campo("TipoOrden")->SetAsString(QStringLiteral("Pintura 'A'"));
    forma->Table1->Post();
    // The post itself renews the list; the drop-down is not opened again here.
    EXPECT_TRUE(forma->EditTipoOrden->Items().contains(QStringLiteral("Pintura 'A'")));
}

TEST_F(Plantillas, ElBotonDeDocumentacionMuestraSiHayDocumentos)
{
    CrearTablasEmpresa({QStringLiteral("DOCUTRON"), QStringLiteral("BLOBTAB")});
    Ejecutar(QStringLiteral("INSERT INTO ORDENFP (CodigoPlantilla, Cantidad) VALUES ('Z', 1)"));
    // A document belongs to a record through the name of its table and the text of its key.
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('ORDENFP', 'T''1', 'plano', 'plano.pdf')"));
    // Two plain colours stand in for the icons, so one pixel is enough to tell which of them the
    // button shows.
    QPixmap con(4, 4), sin(4, 4);
    con.fill(Qt::red);
    sin.fill(Qt::blue);
    // The images belong to the shared core object, so they are kept here and put back at the end
    // for the tests that follow.
    const QPixmap conAnterior = nucleo->BMPDocElectronicaON, sinAnterior = nucleo->BMPDocElectronicaOFF;
    nucleo->BMPDocElectronicaON = con;
    nucleo->BMPDocElectronicaOFF = sin;
    const auto color = [this] { return forma->pbDocumentacionElectronica->icon().pixmap(4, 4).toImage().pixelColor(1, 1); };
    // Moving to a record is what updates the button; no click is needed.
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    EXPECT_EQ(color(), QColor(Qt::red));
    // Z has no documents, so the button must change back and not keep the icon of T'1.
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("Z"))}));
    EXPECT_EQ(color(), QColor(Qt::blue));
    nucleo->BMPDocElectronicaON = conAnterior;
    nucleo->BMPDocElectronicaOFF = sinAnterior;
}

} // namespace

namespace {

// The statements the master writes itself (rescaling, deleting units, the names and the types
// offered) on the embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a
// cluster those runs skip themselves).
class PlantillasMotores : public Plantillas, public ::testing::WithParamInterface<Engine>
{
protected:
    // Chooses the database before the common preparation starts, since PrepararConfiguracion and
    // SitioDatos depend on whether a site was created.
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            // Skipping returns at once, with iniciado still false, so nothing is prepared and
            // nothing has to be undone.
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the call and not after it, so that a preparation that fails halfway is still
        // taken down.
        iniciado = true;
        Plantillas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The session has no data folder exactly when it runs on PostgreSQL. This makes sure that
        // the case uses the engine it names and has not fallen back to the embedded one.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    }
    // GoogleTest calls this even after a skipped SetUp, when the base has nothing to take down.
    void TearDown() override
    {
        if (iniciado) Plantillas::TearDown();
    }
    // Points the configuration at the case's own database. For the embedded engine there is no
    // site, and the file is left as it is.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    // Null for the embedded engine. As a member it lasts until the fixture is destroyed, after
    // TearDown has closed the form that uses the database.
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

// One run for each engine, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Motores, PlantillasMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(PlantillasMotores, ReescalaBorraNombraYOfreceTipos)
{
    ASSERT_TRUE(forma->Table1->FindKey({Variant(QStringLiteral("T'1"))}));
    forma->Table1->Edit();
    // The same change as in the single-engine test, 4 to 6, so the figures must be identical on
    // both engines.
    Campo("Cantidad")->SetAsFloat(6);
    // The type travels in the same post as the rescaling, and is offered in the list straight
    // after it.
    Campo("TipoOrden")->SetAsString(QStringLiteral("Montaje"));
    forma->Table1->Post();
    EXPECT_EQ(Unidades(), QStringLiteral("3,75|150,75|18,75|3,75|4"));
    EXPECT_EQ(forma->EditTipoOrden->Items(), QStringList{QStringLiteral("Montaje")});
    EXPECT_EQ(Campo("NombreDirectorProyecto")->AsString(), QStringLiteral("Ana"));
    Ejecutar(QStringLiteral("UPDATE UDADINTP SET CodigoOperario = 3"));
    // The operator was set by SQL, so the internal units are read again before asking for the
    // name.
    TModuloDatos::RefrescarTabla(forma->Table4);
    EXPECT_EQ(forma->Table4->FieldByName(QStringLiteral("NombreOperario"))->AsString(), QStringLiteral("Ana"));
    respuestas = {QStringLiteral("SI")};
    // The deletion clears four tables, and the queued "Yes" answers its single question.
    forma->Eliminar1Click(nullptr);
    for (const char *t : {"ORDENFP", "UDADCOMP", "UDADEXTP", "UDADINTP"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)), QStringLiteral("0"))
            << t << dialogos.join(u'\n').toStdString();
}

} // namespace
