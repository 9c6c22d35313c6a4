// The saved layouts of the forms' grids (FILTRO): a moved column is offered for saving when
// the form closes and comes back at the next opening; columns the form gained come last, a
// field that went is reported once; the designed layout comes back when the saved one is
// deleted; and the in-memory layout snapshots.
#include "tests/genew/GenemoduFixture.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/Form.h"

#include <QApplication>

namespace {

// Qt allows one application object per process and needs it before any widget is made, so it is
// created only if there is none yet. The arguments are static because Qt keeps referring to them
// for as long as the application lives.
void AplicacionDePruebaConfiguracion()
{
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

struct ColumnaDisenada
{
    const char *campo;
    int ancho;
    // Visible by default, so a column list needs the third value only for hidden columns.
    bool visible = true;
};

// A form "fPRUEBA" with the grid "DBGrid1" over a data set, and its designed columns.
class FormularioRejilla
{
public:
    FormularioRejilla(TDataSource &fuente, std::initializer_list<ColumnaDisenada> columnas)
    {
        // Form and grid names together give "fPRUEBA.DBGrid1", the key under which the layout is
        // stored and under which Guardado looks for it.
        formulario.setObjectName(QStringLiteral("fPRUEBA"));
        // The form is the parent and deletes the grid with itself, so the plain pointer below
        // needs no delete and must not be used once this object is gone.
        rejilla = new TKRMDBGrid(&formulario);
        rejilla->setObjectName(QStringLiteral("DBGrid1"));
        for (const ColumnaDisenada &d : columnas) {
            TColumn *c = rejilla->Columns().Add();
            c->SetFieldName(QString::fromLatin1(d.campo));
            c->SetWidth(d.ancho);
            c->SetVisible(d.visible);
        }
        rejilla->SetDataSource(&fuente);
    }
    // "field:width" per column, "!" after a hidden one.
    QString Columnas() const
    {
        QStringList r;
        for (int i = 0; i < rejilla->Columns().Count(); ++i) {
            const TColumn *c = rejilla->Columns().Items(i);
            r << c->FieldName() + u':' + QString::number(c->Width()) + (c->Visible() ? QString() : QStringLiteral("!"));
        }
        return r.join(u' ');
    }

    TForm formulario;
    TKRMDBGrid *rejilla = nullptr;
};

class ConfiguracionRejillas : public GenemoduFixture
{
protected:
    // Runs once before the first test, because the forms in the tests are widgets and cannot be
    // built without an application.
    static void SetUpTestSuite() { AplicacionDePruebaConfiguracion(); }
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        // The key is table name plus description; the layout of a grid is the row with an empty
        // description.
        Ejecutar(QStringLiteral(
            "CREATE TABLE FILTRO (NombreTabla VARCHAR(100) NOT NULL, Descripcion VARCHAR(100) NOT NULL, "
            "Tipo VARCHAR(30), Filtro TEXT, Instrucciones TEXT, CONSTRAINT FILTRO_Clave1 PRIMARY KEY (NombreTabla, Descripcion))"));
        // Four fields, more than most tests give columns to. This allows a saved layout to name a
        // field that the form's design does not show.
        datos.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
        datos.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
        datos.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        datos.FieldDefs().Add(QStringLiteral("Cantidad"), TFieldType::ftFloat);
        datos.CreateDataSet();
        fuente.SetDataSet(&datos);
    }
    // Reads the stored row with a query of its own, so it shows what reached the table and not
    // what the module remembers. It is empty when there is no row.
    QString Guardado()
    {
        TKRMQuery q(nullptr);
        q.SetDatabaseName(QStringLiteral("EMP1"));
        q.SetSQLText(QStringLiteral("SELECT Filtro FROM FILTRO WHERE NombreTabla = 'fPRUEBA.DBGrid1' AND Descripcion = ''"));
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields()[0]->AsString();
    }
    static void MoverColumna(TKRMDBGrid *rejilla, int desde, int hasta)
    {
        rejilla->Columns().Move(desde, hasta);
        // Moving a column in code does not stand for a user's drag by itself, so the handler is
        // called by hand. AplicarConfiguracionGrid must have run on the grid before, as it sets
        // the handler.
        rejilla->OnColumnMoved(rejilla, desde, hasta);
    }

    // Declared before the data source, which points to it, and therefore destroyed after it.
    TClientDataSet datos;
    TDataSource fuente;
};

const QString kPreguntaGuardar = QStringLiteral("C|La Configuración de la Rejilla ha Cambiado. ¿Desea guardarla?");

TEST_F(ConfiguracionRejillas, ColumnaMovidaSeGuardaAlCerrarYVuelveAlAbrir)
{
    {
        // The block ends the first form's life before the second is built, as when a user closes
        // the form and opens it again.
        FormularioRejilla f(fuente, {{"Codigo", 50}, {"Nombre", 80}, {"Importe", 60}});
        modulo->AplicarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
        // With nothing stored, applying the layout leaves the designed columns as they are.
        EXPECT_EQ(f.Columnas(), QStringLiteral("Codigo:50 Nombre:80 Importe:60"));
        ASSERT_TRUE(f.rejilla->OnColumnMoved);
        // Importe goes from the last place to the first, giving Importe, Codigo, Nombre.
        MoverColumna(f.rejilla, 2, 0);
        modulo->GuardarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
    }
    EXPECT_EQ(Dialogos(), QStringList{kPreguntaGuardar});
    const QString guardado = Guardado();
    EXPECT_TRUE(guardado.startsWith(QStringLiteral("Font="))) << guardado.toStdString();
    // Each column is stored as field, width and caption, closed by "|", in the order shown on
    // screen. Visibility is not among them, so it has to come from the design at the next opening.
    EXPECT_TRUE(guardado.contains(QStringLiteral("\r\nCampos=Importe,60,Importe|Codigo,50,Codigo|Nombre,80,Nombre|")))
        << guardado.toStdString();

    // The next opening: the saved order, the designed visibility, and the column the form
    // gained since then at the end with its designed width. Closing without moving asks
    // nothing.
    FormularioRejilla f(fuente, {{"Codigo", 50}, {"Nombre", 90, false}, {"Importe", 60}, {"Cantidad", 70}});
    modulo->AplicarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
    // Nombre shows which side wins: the width is the saved 80 and not the designed 90, but it is
    // hidden, as the new design says.
    EXPECT_EQ(f.Columnas(), QStringLiteral("Importe:60 Codigo:50 Nombre:80! Cantidad:70"));
    modulo->GuardarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
    // Still the one question from the first closing.
    EXPECT_EQ(Dialogos().size(), 1);
}

TEST_F(ConfiguracionRejillas, RespuestaNoOSilencioNoGuardan)
{
    // The first round asks and is answered NO; the second, with "Silenciosa", does not ask at all.
    // Neither may store anything.
    for (const char *grado : {"", "Silenciosa"}) {
        nucleo.grado = QString::fromLatin1(grado);
        nucleo.respuestaDialogo = QStringLiteral("NO");
        FormularioRejilla f(fuente, {{"Codigo", 50}, {"Nombre", 80}});
        modulo->AplicarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
        MoverColumna(f.rejilla, 1, 0);
        modulo->GuardarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
        EXPECT_EQ(Guardado(), QString()) << grado;
    }
    // One question over both rounds, the one from the first.
    EXPECT_EQ(Dialogos(), QStringList{kPreguntaGuardar});
}

TEST_F(ConfiguracionRejillas, CampoDesaparecidoSeAvisaUnaVezYSeOmite)
{
    // The stored text holds three irregular items: a field the data set lacks (Viejo), a width
    // that is no number (abc), and an empty item before Nombre.
    Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro) VALUES ('fPRUEBA.DBGrid1', '', "
                            "'Font=Arial|8|Negro\r\nCampos=Importe,60,Importe|Viejo,40,Viejo|Codigo,abc,Código||Nombre,10,N|')"));
    FormularioRejilla f(fuente, {{"Codigo", 45}, {"Nombre", 80}});
    modulo->AplicarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
    // A width that is not a number is 50; the items after the first empty one are not read.
    EXPECT_EQ(f.Columnas(), QStringLiteral("Importe:60 Codigo:50 Nombre:80"));
    EXPECT_EQ(f.rejilla->Columns().Items(1)->Title().Caption(), QStringLiteral("Código"));
    // One warning, naming the missing field; the other columns are still applied.
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral(
                              "A|El nombre del campo Viejo ha cambiado, se recomienda Restaurar la Configuración Original de la Rejilla")});
}

TEST_F(ConfiguracionRejillas, EliminarDevuelveElDisenoEnLaSiguienteApertura)
{
    Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro) VALUES ('fPRUEBA.DBGrid1', '', "
                            "'Font=Arial|8|Negro\r\nCampos=Nombre,70,N|Codigo,30,C|')"));
    {
        FormularioRejilla f(fuente, {{"Codigo", 45}, {"Nombre", 80}});
        modulo->AplicarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
        // Order and widths both differ from the design, so a return to the design can be told
        // apart below.
        EXPECT_EQ(f.Columnas(), QStringLiteral("Nombre:70 Codigo:30"));
        modulo->EliminarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
        // The open grid keeps its columns.
        EXPECT_EQ(f.Columnas(), QStringLiteral("Nombre:70 Codigo:30"));
    }
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral(
                              "I|La Configuración de la Rejilla estará disponible la próxima vez que ejecute la consulta")});
    // Deleting removes the row itself, and the next opening then finds nothing to apply and keeps
    // the design.
    EXPECT_EQ(Guardado(), QString());
    FormularioRejilla f(fuente, {{"Codigo", 45}, {"Nombre", 80}});
    modulo->AplicarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
    EXPECT_EQ(f.Columnas(), QStringLiteral("Codigo:45 Nombre:80"));
}

TEST_F(ConfiguracionRejillas, SinTablaFILTRONoSeAplicaYElGuardadoAbortaEnSilencio)
{
    // Without the table the layout can be neither read, stored nor deleted, and the three calls
    // below each meet this.
    Ejecutar(QStringLiteral("DROP TABLE FILTRO"));
    FormularioRejilla f(fuente, {{"Codigo", 45}, {"Nombre", 80}});
    // Applying does not throw: it shows one warning and leaves the grid with its designed columns,
    // so the form can still open.
    modulo->AplicarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla);
    EXPECT_EQ(f.Columnas(), QStringLiteral("Codigo:45 Nombre:80"));
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral("A|¡Imposible restablecer la configuración de la rejilla!")});
    // The move makes the layout count as changed; without it, closing would have nothing to save
    // and would not touch the missing table.
    MoverColumna(f.rejilla, 1, 0);
    // Saving and deleting end in EAbort, the exception that stops an operation without a message
    // of its own, so callers must expect it.
    EXPECT_THROW(modulo->GuardarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla), EAbort);
    EXPECT_THROW(modulo->EliminarConfiguracionGrid(QStringLiteral("fPRUEBA"), f.rejilla), EAbort);
}

TEST_F(ConfiguracionRejillas, InstantaneaDeLaRejillaIdaYVuelta)
{
    datos.Open();
    // The cast is unchecked and holds because Importe was defined as ftFloat, which gives a
    // numeric field.
    static_cast<TNumericField *>(datos.FieldByName(QStringLiteral("Importe")))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    FormularioRejilla origen(fuente, {{"Codigo", 45}, {"Nombre", 80, false}, {"Importe", 60}});
    origen.rejilla->Columns().Items(0)->Title().SetCaption(QStringLiteral("Cód..."));
    const QString instantanea = modulo->GetConfiguracionGrid(origen.rejilla);
    // Cuts off the first line, the font, of which only the beginning is checked; the rest is
    // compared in full.
    const QString campos = instantanea.section(QStringLiteral("\r\n"), 1);
    EXPECT_TRUE(instantanea.startsWith(QStringLiteral("Font=")));
    // Each column is written as field, width, caption, display format and visibility. The
    // separator is a whole word because a comma could not do the work: the format "#,##0.00"
    // contains one.
    EXPECT_EQ(campos, QStringLiteral("Campos=Codigo$SEPARADOR$45$SEPARADOR$Cód...$SEPARADOR$$SEPARADOR$Visible$SEPARADOR$|"
                                     "Nombre$SEPARADOR$80$SEPARADOR$Nombre$SEPARADOR$$SEPARADOR$NoVisible$SEPARADOR$|"
                                     "Importe$SEPARADOR$60$SEPARADOR$Importe$SEPARADOR$#,##0.00$SEPARADOR$Visible$SEPARADOR$|"));

    // The format belongs to the field, which both grids share. It is cleared here so that its
    // return can only come from the snapshot.
    static_cast<TNumericField *>(datos.FieldByName(QStringLiteral("Importe")))->SetDisplayFormat(QString());
    // The target starts with a single column of another width, to show that the snapshot replaces
    // the columns and does not add to them.
    FormularioRejilla destino(fuente, {{"Importe", 10}});
    modulo->SetConfiguracionGrid(destino.rejilla, instantanea);
    // Unlike the layout stored in FILTRO, the snapshot carries visibility, so Nombre comes back
    // hidden.
    EXPECT_EQ(destino.Columnas(), QStringLiteral("Codigo:45 Nombre:80! Importe:60"));
    EXPECT_EQ(destino.rejilla->Columns().Items(0)->Title().Caption(), QStringLiteral("Cód..."));
    // The snapshot has no entry for a button style; the column whose caption ends in three dots
    // gets the ellipsis button.
    EXPECT_EQ(destino.rejilla->Columns().Items(0)->property("ButtonStyle").toString(), QStringLiteral("cbsEllipsis"));
    EXPECT_EQ(static_cast<TNumericField *>(datos.FieldByName(QStringLiteral("Importe")))->DisplayFormat(), QStringLiteral("#,##0.00"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

} // namespace
