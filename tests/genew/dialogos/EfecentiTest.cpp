// The banks and branches master: the pair of typed codes looked up on leaving "C.Sucursal",
// quotes in the codes, the key of the electronic documents, both key columns kept in a saved
// line and Ctrl+Delete of a line.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Efecenti.h"
#include "genew/dialogos/Genemens.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

namespace {

// Runs the banks and branches form against an ENTIDAD table holding a single pair, 0001/0002.
// SetUp fills the table and installs the answer given to questions, Abrir creates the form with an
// empty message list, and NuevaLinea types a pair and moves the grid selection, which is what sets
// off the lookup. Results are read from three sides: the messages gathered in dialogos, the state
// of the form's table and grid, and the rows queried through Valor.
class MaestroEntidades : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before nucleo is used.
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable tabla;
        tabla.SetTableName(QStringLiteral("ENTIDAD"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla));
        Ejecutar(QStringLiteral("DELETE FROM ENTIDAD"));
        Ejecutar(QStringLiteral("INSERT INTO ENTIDAD (CodigoEntidad, CodigoSucursal, NombreEntidad, NombreSucursal) "
                                "VALUES ('0001', '0002', 'Banco Uno', 'Centro')"));
        // Answers are taken from the front of respuestas. Just "SI" becomes mrYes; "NO", or an
        // empty queue, gives mrOk, so an unexpected question is not taken as consent.
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down. The QPointer is null if no form was
        // opened, and deleting null does nothing.
        delete forma.data();
        EmpresaActiva::TearDown();
    }
    TfEFECENTI &Abrir()
    {
        forma = new TfEFECENTI();
        forma->Table1->First();
        // Cleared last, so messages raised while opening are not counted by the test.
        dialogos.clear();
        return *forma;
    }
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
    // A new line with both codes typed, the cursor leaving "C.Sucursal".
    static void NuevaLinea(TfEFECENTI &f, const QString &entidad, const QString &sucursal)
    {
        f.AgregarClick(f.pbAgregar);
        f.Table1->FieldByName(QStringLiteral("CodigoEntidad"))->SetAsString(entidad);
        f.DBGrid1->SetSelectedIndex(1);
        f.Table1->FieldByName(QStringLiteral("CodigoSucursal"))->SetAsString(sucursal);
        // Leaving column 1 looks the pair up, so both fields must be set by now. An existing pair
        // makes this line throw EAbort.
        f.DBGrid1->SetSelectedIndex(2);
    }

    QPointer<TfEFECENTI> forma;
    QStringList respuestas;
};

TEST_F(MaestroEntidades, LaParejaDeCodigosSeBuscaAlSalirDeLaSucursal)
{
    TfEFECENTI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Entidades Bancarias y Sucursales"));
    // The exception comes from the last selection change in NuevaLinea, which is why the grid is
    // still on column 1 and the line is still being inserted.
    EXPECT_THROW(NuevaLinea(f, QStringLiteral("0001"), QStringLiteral("0002")), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    EXPECT_EQ(f.DBGrid1->SelectedIndex(), 1);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    f.pbCancelarClick(f.pbCancelar);

    struct Caso
    {
        const char *entidad, *sucursal, *clave;
    };
    // The first case repeats entity 0001 with another branch: a duplicate is a matter of the pair,
    // not of one code. The second puts quotes in both codes, which must reach the lookup and the
    // key unchanged.
    const Caso casos[] = {{"0001", "0003", "0001|0003"}, {"0'1", "2'", "0'1|2'"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        dialogos.clear();
        // The refused line above left the selection on column 1.
        f.DBGrid1->SetSelectedIndex(0);
        NuevaLinea(f, QString::fromUtf8(c.entidad), QString::fromUtf8(c.sucursal));
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        f.Table1->FieldByName(QStringLiteral("NombreEntidad"))->SetAsString(QStringLiteral("Banco O'Neil"));
        f.pbConformeClick(f.pbConforme);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // A new line follows, its first column selected.
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), 0);
        // Drops the empty line opened after saving, so that Locate moves over saved rows.
        f.pbCancelarClick(f.pbCancelar);
        ASSERT_TRUE(f.Table1->Locate(QStringLiteral("CodigoEntidad;CodigoSucursal"),
                                     Variant::fromArray({Variant(QString::fromUtf8(c.entidad)), Variant(QString::fromUtf8(c.sucursal))})));
        EXPECT_EQ(f.ClaveDocumentacion(), QString::fromUtf8(c.clave));
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTIDAD WHERE NombreEntidad = 'Banco O''Neil'")), "2");
    CapturarWidget(f, QStringLiteral("fEFECENTI"));
}

TEST_F(MaestroEntidades, LasDosColumnasDeLaClaveNoSeModifican)
{
    TfEFECENTI &f = Abrir();
    // Whether Edit() is refused depends on the selected column: 0 and 1 hold the key, 2 does not.
    for (int columna : {0, 1}) {
        SCOPED_TRACE(columna);
        dialogos.clear();
        f.DBGrid1->SetSelectedIndex(columna);
        EXPECT_THROW(f.Table1->Edit(), EAbort);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No se puede modificar la clave del registro !")});
    }
    f.DBGrid1->SetSelectedIndex(2);
    f.Table1->Edit();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(MaestroEntidades, ControlSuprimirEliminaLaLineaTrasPreguntar)
{
    TfEFECENTI &f = Abrir();
    f.DBGrid1->SetSelectedIndex(2);
    // While the line is being edited nothing is asked or deleted.
    f.Table1->Edit();
    int tecla = Qt::Key_Delete;
    f.DBGrid1KeyDown(tecla, Qt::ControlModifier);
    // The key is passed by reference and comes back as 0, consumed even when nothing is deleted.
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(dialogos.isEmpty());
    f.pbCancelarClick(f.pbCancelar);
    // "NO" goes first so that the only line is still there for "SI" to delete.
    for (const char *respuesta : {"NO", "SI"}) {
        SCOPED_TRACE(respuesta);
        dialogos.clear();
        respuestas = QStringList{QLatin1String(respuesta)};
        tecla = Qt::Key_Delete;
        f.DBGrid1KeyDown(tecla, Qt::ControlModifier);
        EXPECT_EQ(tecla, 0);
        ASSERT_EQ(dialogos.size(), 1);
        EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("¿ Está seguro de querer eliminar la linea ?")));
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTIDAD")), "0");
}

} // namespace
