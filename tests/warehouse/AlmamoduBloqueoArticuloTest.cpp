// The article lock: the record of the article held in edit against every other workstation,
// and the question to try again while another process holds it.
#include "AlmamoduPrueba.h"
#include "tests/platform/server/ChildProcess.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"

namespace {

// Compared whole with the recorded message, so the prefix before the bar and the double and triple
// spaces count.
const QString kPreguntaBloqueo =
    QStringLiteral("C|  ¡ El registro está bloqueado por otro usuario !.   ¿ Desea intentarlo de nuevo ?.");

class BloqueoArticulo : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("A"));
    }

    // Starts the child test below by its fixture name, so renaming that fixture must be done here
    // too. The environment carries the role, the data folder and the database name to open.
    ChildProcess Hijo()
    {
        return ChildProcess(QStringLiteral("BloqueoArticuloHijo.*"),
                            {{"KRM_CHILD_ROLE", "retener"},
                             {"KRM_CHILD_FOLDER", datos.toLocal8Bit()},
                             {"KRM_CHILD_DATABASE", (AliasBaseDatosModelo + QStringLiteral("1")).toLocal8Bit()}});
    }
};

// The child side: another workstation that edits article A under a pessimistic lock and keeps it.
class BloqueoArticuloHijo : public ::testing::Test
{
};

TEST_F(BloqueoArticuloHijo, Retener)
{
    // In an ordinary run the role is absent and the test skips, so it never holds the lock against
    // its neighbours.
    if (childRole() != "retener") GTEST_SKIP() << "runs only as a child of the article lock tests";
    TKRMDatabase db;
    db.SetDatabaseName(QString::fromLocal8Bit(qgetenv("KRM_CHILD_DATABASE")));
    db.SetServerName(QString::fromLocal8Bit(qgetenv("KRM_CHILD_FOLDER")));
    db.SetLoginPrompt(false);
    db.Open();
    TKRMTable articulo;
    articulo.SetConnection(&db);
    articulo.SetTableName(QStringLiteral("ARTICULO"));
    articulo.Loaded();
    // Set before opening: with pessimistic locking, Edit takes the record lock at once and does
    // not wait for the post.
    articulo.SetLockType(TLockType::ltPessimistic);
    articulo.Open();
    bool bloqueado = false;
    if (articulo.FindKey({Variant(QStringLiteral("A"))})) {
        articulo.Edit();
        bloqueado = articulo.TieneBloqueoRegistro();
    }
    // Holds while table and database are still in scope, as leaving the function would destroy
    // them and release the record. A missing article or a failed lock is reported as no.
    reportAndHold("BLOQUEADO", bloqueado ? "si" : "no");
}

TEST_F(BloqueoArticulo, ElArticuloQuedaEnEdicion)
{
    // An empty code answers true: there is no article to lock, and the caller may go on.
    EXPECT_TRUE(Modulo().HaBloqueadoArticulo(QString()));
    ASSERT_TRUE(Modulo().HaBloqueadoArticulo(QStringLiteral("A")));
    EXPECT_EQ(Modulo().Articulo->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(Modulo().Articulo->TieneBloqueoRegistro());
    // Leaving edit state is also what gives up the record lock.
    Modulo().Articulo->Cancel();
    EXPECT_FALSE(Modulo().Articulo->TieneBloqueoRegistro());
    EXPECT_FALSE(Modulo().HaBloqueadoArticulo(QStringLiteral("NOEXISTE")));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ Error: No existe el artículo NOEXISTE !"))) << dialogos.join(u'\n').toStdString();
}

TEST_F(BloqueoArticulo, BloqueadoPorOtroProcesoPreguntaSiReintentar)
{
    ChildProcess hijo = Hijo();
    ASSERT_TRUE(hijo.started());
    // Waiting for the report matters: without it the parent could try first and take the lock
    // itself.
    ASSERT_EQ(hijo.waitFor("BLOQUEADO"), QByteArray("si"));

    // Answering No ends the attempt after a single question, with the dataset back in browse
    // state.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    EXPECT_FALSE(Modulo().HaBloqueadoArticulo(QStringLiteral("A")));
    EXPECT_EQ(dialogos, QStringList{kPreguntaBloqueo});
    EXPECT_EQ(Modulo().Articulo->State(), TDataSetState::dsBrowse);

    // Trying again once the other process has let go takes the lock.
    dialogos.clear();
    // The child is ended while the question is open, so the retry that Yes causes finds the record
    // free. One recorded question shows that the second attempt succeeded.
    responder = [&hijo](TfGENEMENS &) {
        hijo.finish();
        return int(TfGENEMENS::mrYes);
    };
    EXPECT_TRUE(Modulo().HaBloqueadoArticulo(QStringLiteral("A")));
    EXPECT_EQ(dialogos, QStringList{kPreguntaBloqueo});
    Modulo().Articulo->Cancel();
}

} // namespace
