// The master-record template on two small masters of MONEDA, one in the record layout and one
// in the grid layout: key checks, adding with duplication, navigation messages, the refused
// change of a key column, the accept command on a repeated key and the pick-list check before
// a post, and saving a record without starting the next one.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/dialogos/FormularioMaestro.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/dialogos/Genecpro.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

namespace {

// Drives TFormularioMaestro through two local subclasses, each of which builds its controls and
// then hands the title and table name to IniciarMaestro. The fixture refills MONEDA with two rows,
// and Ficha() or Rejilla() gives a test a form standing on the first of them with an empty
// dialogos list. The tests call the form's handlers directly and then compare three things: the
// state and fields of Table1, the messages gathered in dialogos, and the stored rows read back
// through Valor(). A pending row lives in Table1 until it is posted, which is why both sides are
// checked.
class MaestroFicha : public TFormularioMaestro
{
public:
    MaestroFicha() : TFormularioMaestro(nullptr, TDisposicion::Ficha, TFormStyle::fsNormal)
    {
        // Codigo has to stay first in this list, because the first edit made becomes CampoClave.
        // The four edits and CampoClave are in place before IniciarMaestro runs.
        for (const char *campo : {"Codigo", "Descripcion", "Abreviatura", "Cambio"}) {
            auto *e = new TDBEdit(this);
            e->setObjectName(QStringLiteral("Edit") + QLatin1String(campo));
            e->SetDataSource(DataSource1);
            e->SetDataField(QLatin1String(campo));
            if (!CampoClave) CampoClave = e;
        }
        IniciarMaestro(QStringLiteral("Maestro de Monedas"), QStringLiteral("MONEDA"));
    }
};

// The column order differs from the record layout: Codigo is column 0, Abreviatura 1 and
// Descripcion 2. The tests select columns by these indexes, so a reordering here changes what they
// check.
class MaestroRejilla : public TFormularioMaestro
{
public:
    MaestroRejilla() : TFormularioMaestro(nullptr, TDisposicion::Rejilla, TFormStyle::fsNormal)
    {
        DBGrid1 = new TKRMDBGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        for (const char *campo : {"Codigo", "Abreviatura", "Descripcion"}) {
            TColumn *c = DBGrid1->Columns().Add();
            c->SetFieldName(QLatin1String(campo));
            c->Title().SetCaption(QLatin1String(campo));
        }
        // Column 1 is Abreviatura, so EUR and USD pass the check before a post and a value such as
        // XXX is refused.
        DBGrid1->Columns()[1]->SetPickList({QStringLiteral("EUR"), QStringLiteral("USD")});
        IniciarMaestro(QStringLiteral("Maestro de Monedas"), QStringLiteral("MONEDA"));
        // The columns were made from field names alone; binding them to Table1 waits until
        // IniciarMaestro has received the table name.
        DBGrid1->Columns().BindFields(Table1);
    }
};

class PlantillaMaestro : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or a fatal assertion in the base SetUp returns from that function alone, so it
        // has to be asked for here before nucleo is used.
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable moneda;
        moneda.SetTableName(QStringLiteral("MONEDA"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&moneda));
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        // The tests count on these codes: 1 is the taken key, 2 is the last record, and 3, 4, 5
        // and 9999 are free. The rate 1.5 is the value that duplication must copy.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio) VALUES (1, 'Euro', 'EUR', 1.5)"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio) VALUES (2, 'Dólar', 'USD', 0.9)"));
    }
    void TearDown() override
    {
        // The forms go before the base class takes the company down. A pointer whose form was not
        // made is null, and deleting null does nothing.
        delete ficha.data();
        delete rejilla.data();
        EmpresaActiva::TearDown();
    }

    // Makes the form and keeps ownership in the fixture; the reference is good until TearDown.
    // Call it once in a test, since the pointer holds one form at a time.
    MaestroFicha &Ficha()
    {
        ficha = new MaestroFicha();
        ficha->Table1->First();
        // Anything said while the form was being built is dropped, so a later size of 1 counts
        // just the message the test provokes.
        dialogos.clear();
        return *ficha;
    }
    MaestroRejilla &Rejilla()
    {
        rejilla = new MaestroRejilla();
        rejilla->Table1->First();
        dialogos.clear();
        return *rejilla;
    }
    // Gives the first row of the result as text, or an empty string when the query finds no row.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    QPointer<MaestroFicha> ficha;
    QPointer<MaestroRejilla> rejilla;
};

TEST_F(PlantillaMaestro, ClaveDeUnaFilaNueva)
{
    MaestroFicha &f = Ficha();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Monedas"));
    // An empty key drops the new row without a word.
    f.AgregarClick(f.pbAgregar);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    // The key can be typed while the row is new; once the record is stored the same edit is
    // read-only.
    EXPECT_FALSE(f.CampoClave->isReadOnly());
    f.CampoClave->clear();
    f.CampoClaveExit(f.CampoClave);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(dialogos.isEmpty());

    struct Caso
    {
        const char *clave, *aviso;
    };
    // 0 and 10000 lie just outside the limits and 9999 is the upper limit itself. Key 1 passes the
    // range check and is then refused because the Euro row holds it.
    const Caso casos[] = {
        {"0", "¡ El valor debe estar entre 1 y 9999 !"},
        {"10000", "¡ El valor debe estar entre 1 y 9999 !"},
        {"9999", nullptr},
        {"1", "¡ Ya existe el registro !"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        dialogos.clear();
        f.AgregarClick(f.pbAgregar);
        f.CampoClave->setText(QLatin1String(c.clave));
        f.CampoClaveExit(f.CampoClave);
        // A refused key, unlike an empty one, leaves the new row open so that the key can be
        // corrected.
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
        if (c.aviso) {
            ASSERT_EQ(dialogos.size(), 1);
            // The end of the text is compared because each entry in dialogos starts with its kind,
            // as in "A|". The messages hold characters beyond ASCII and need fromUtf8, while the
            // keys do not.
            EXPECT_TRUE(dialogos.first().endsWith(QString::fromUtf8(c.aviso))) << dialogos.first().toStdString();
        } else {
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        }
        // Each round gives its row up, so the next AgregarClick starts from browse and even the
        // accepted 9999 is not stored. The count below therefore stays at 2.
        f.pbCancelarClick(f.pbCancelar);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA")), "2");
}

TEST_F(PlantillaMaestro, AgregarConDuplicacionCopiaLosCamposQueNoSonClave)
{
    MaestroFicha &f = Ficha();
    // The caption is all that the test changes before AgregarClick; the add command takes its
    // duplicating mode from it.
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));
    f.AgregarClick(f.pbAgregar);
    // The key is left null because a copied 1 would collide with the source row.
    EXPECT_TRUE(f.Table1->FieldByName(QStringLiteral("Codigo"))->IsNull());
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Euro"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Abreviatura"))->AsString(), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1.5);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(3);
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM MONEDA WHERE Codigo = 3")), "Euro");
    // The accept command starts the next row at once.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(PlantillaMaestro, AceptarUnaClaveRepetidaDejaLaFilaPendiente)
{
    MaestroFicha &f = Ficha();
    f.AgregarClick(f.pbAgregar);
    // Setting the field directly goes round CampoClaveExit, so the repeated key is met by the
    // accept command itself, which has its own message.
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(1);
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Repetida"));
    f.pbConformeClick(f.pbConforme);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("¡ Este registro ya existe !"))) << dialogos.first().toStdString();
    // The typed row survives the refusal with its text, and the stored row 1 is still Euro.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Repetida"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM MONEDA WHERE Codigo = 1")), "Euro");
}

// Saving the record before its lines are entered keeps it on screen; the save a user asks for
// starts the next new record. A new record that cannot be posted is given up after its warning.
TEST_F(PlantillaMaestro, GrabarElRegistroLoDejaEnPantallaSinEmpezarOtro)
{
    MaestroFicha &f = Ficha();
    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(3);
    // The apostrophe makes the post carry a quote character inside a value.
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Libra d'Escocia"));
    f.GrabarRegistro();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA WHERE Codigo = 3")), "1");
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 3);
    EXPECT_EQ(f.CampoClave->text(), QStringLiteral("3"));
    EXPECT_TRUE(f.CampoClave->isReadOnly());
    // A record in browse is not posted again.
    f.GrabarRegistro();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(12.5);
    f.GrabarRegistro();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    // Filas writes the decimal separator as a comma, so 12.5 comes back as "12,5".
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = 3")), "12,5");

    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(1);
    f.GrabarRegistro();
    // The whole list is compared, which also shows that the edit saved just before raised no
    // message.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Este registro ya existe !")});
    // GrabarRegistro gives up the refused row and returns to browse, whereas pbConformeClick keeps
    // it in insert.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM MONEDA WHERE Codigo = 1")), "Euro");

    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(4);
    f.GrabarDatos(f.pbConforme);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA WHERE Codigo = 4")), "1");
    // GrabarDatos stores record 4 and goes straight on to an empty row, recognisable by its null
    // key.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(f.Table1->FieldByName(QStringLiteral("Codigo"))->IsNull());
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(PlantillaMaestro, NavegacionYOrdenesDelMenu)
{
    MaestroFicha &f = Ficha();
    f.pbAnteriorClick(f.pbAnterior);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("Está Vd. en el primer registro"))) << dialogos.first().toStdString();
    // This moves to Codigo 2, the record the rest of the test works on. From here last() is read,
    // because dialogos already holds the earlier message.
    f.pbUltimoClick(f.pbUltimo);
    f.pbSiguienteClick(f.pbSiguiente);
    EXPECT_TRUE(dialogos.last().endsWith(QStringLiteral("Está Vd. en el último registro")));
    // Copying to other companies goes to the copy dialog, which asks first (declined here).
    EXPECT_THROW(f.CopiarRegistrosaOtrasEmpresas1Click(nullptr), ENoDisponible) << "without the dialog";
    {
        // Having the dialog alive is the one difference from the call above that threw. The block
        // ends its life before the next step.
        TfGENECOPI copia;
        f.CopiarRegistrosaOtrasEmpresas1Click(nullptr);
        EXPECT_TRUE(dialogos.last().startsWith(QStringLiteral("C|¡Esta opción copiará todos los registros activos")))
            << dialogos.last().toStdString();
    }
    // The documents of the current record go to the kernel with its key.
    QStringList documentos;
    HooksGenemodu().tratamientoDocumentacionElectronica = [&](const QString &t, const QString &c) {
        documentos << TModuloDatos::NombreTablaOriginal(t) + u'/' + c;
    };
    f.DocumentacionElectronica1Click(nullptr);
    // The key is 2 because pbUltimoClick left the form on the last record.
    EXPECT_EQ(documentos, QStringList{QStringLiteral("MONEDA/2")});
    // Multiple deletion declined at its first question keeps every row.
    dialogos.clear();
    f.EliminacionMultiple1Click(nullptr);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("C|¡Esta opción elimina todos los registros activos")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA")), "2");
    // Deleting asks first; the default answer keeps the row.
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA")), "2");
}

TEST_F(PlantillaMaestro, ListadoProgramableDeLaTablaDelMaestro)
{
    MaestroFicha &f = Ficha();
    QStringList disponibles;
    QString titulo;
    // The hook sees each modal form as it is shown, copies what the test needs while the form is
    // up, and sets a result so that the modal call returns.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        if (auto *l = qobject_cast<TfGENECPRO *>(&forma)) {
            disponibles = l->LBDisponible->Items();
            titulo = l->Titulo->text();
        }
        forma.SetModalResult(TModalResult::mrCancel);
    };
    f.ListadoProgramable1Click(nullptr);
    // The lambda refers to local variables of this test, so it is removed before they go.
    TForm::AlMostrarModal() = nullptr;
    // The listing form is still reachable through its global pointer after the call, and the test
    // releases it.
    delete fGENECPRO;
    EXPECT_TRUE(disponibles.contains(QStringLiteral("Descripcion"))) << disponibles.join(u',').toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Listado programable de la tabla MONEDA"));
}

TEST_F(PlantillaMaestro, LaClaveDeUnaLineaGrabadaNoSeModifica)
{
    MaestroRejilla &r = Rejilla();
    // The selected column decides: on Codigo the edit is refused, on Descripcion it is allowed.
    r.DBGrid1->SetSelectedIndex(0);
    // The user has already been told through the message, so EAbort just stops the edit and the
    // table stays in browse.
    EXPECT_THROW(r.Table1->Edit(), EAbort);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("¡ No se puede modificar la clave del registro !")))
        << dialogos.first().toStdString();
    EXPECT_EQ(r.Table1->State(), TDataSetState::dsBrowse);
    // Another column may be edited.
    r.DBGrid1->SetSelectedIndex(2);
    r.Table1->Edit();
    EXPECT_EQ(r.Table1->State(), TDataSetState::dsEdit);
    r.Table1->Cancel();
}

TEST_F(PlantillaMaestro, LaListaDeValoresSeCompruebaAntesDeGrabar)
{
    MaestroRejilla &r = Rejilla();
    r.AgregarClick(r.pbAgregar);
    r.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(5);
    r.Table1->FieldByName(QStringLiteral("Abreviatura"))->SetAsString(QStringLiteral("XXX"));
    // The pick-list column is not the selected one, and still it is checked.
    r.DBGrid1->SetSelectedIndex(2);
    EXPECT_THROW(r.Table1->Post(), EAbort);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("¡ El valor \"XXX\" de la columna \"Abreviatura\" no es correcto !")))
        << dialogos.first().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA WHERE Codigo = 5")), "0");
    // The refused post left the row pending, so correcting the one field and posting again is
    // enough.
    r.Table1->FieldByName(QStringLiteral("Abreviatura"))->SetAsString(QStringLiteral("USD"));
    r.Table1->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Abreviatura FROM MONEDA WHERE Codigo = 5")), "USD");
    // After a new line another one follows.
    EXPECT_EQ(r.Table1->State(), TDataSetState::dsInsert);
    // The selection was on column 2 before the post and is back on the key, ready for the next
    // line.
    EXPECT_EQ(r.DBGrid1->SelectedIndex(), 0);
    r.Table1->Cancel();
}

} // namespace
