// The record lock of a pessimistic keyed table: Edit takes it and fails at once while another
// table, of this process or another, edits the same record; Post, Cancel and Close release it;
// optimistic tables hold nothing.
#include "KRMTablePrueba.h"
#include "tests/platform/server/ChildProcess.h"

namespace {

class KRMTableBloqueo : public KRMTablePrueba
{
protected:
    void SetUp() override
    {
        KRMTablePrueba::SetUp();
        if (HasFatalFailure()) return;
        LlenarArticulos(3);
    }

    // A pessimistic table of ARTICULO on the record (1, codigo).
    TKRMTable &Pesimista(const QString &codigo)
    {
        TKRMTable &t = Tabla();
        t.SetLockType(TLockType::ltPessimistic);
        t.Open();
        EXPECT_TRUE(t.FindKey({Variant(1), Variant(codigo)}));
        return t;
    }

    ChildProcess Hijo(const char *rol)
    {
        return ChildProcess(QStringLiteral("KRMTableBloqueoHijo.*"),
                            {{"KRM_CHILD_ROLE", rol}, {"KRM_CHILD_FOLDER", dir.path().toLocal8Bit()}});
    }
};

// The child side: a second process on the parent's data folder that edits C001 and holds it.
class KRMTableBloqueoHijo : public ::testing::Test
{
};

TEST_F(KRMTableBloqueoHijo, Retener)
{
    if (childRole() != "retener") GTEST_SKIP() << "runs only as a child of the record lock tests";
    TKRMDatabase db;
    db.SetDatabaseName(QStringLiteral("EMP1"));
    db.SetServerName(QString::fromLocal8Bit(qgetenv("KRM_CHILD_FOLDER")));
    db.SetLoginPrompt(false);
    db.Open();
    TKRMTable t;
    t.SetConnection(&db);
    t.SetTableName(QStringLiteral("ARTICULO"));
    t.Loaded();
    t.SetLockType(TLockType::ltPessimistic);
    t.Open();
    bool editando = false;
    if (t.FindKey({Variant(1), Variant(QStringLiteral("C001"))})) {
        t.Edit();
        editando = t.TieneBloqueoRegistro();
    }
    reportAndHold("BLOQUEADO", editando ? "si" : "no");
}

TEST_F(KRMTableBloqueo, OtroProcesoQueEditaElRegistroLoBloquea)
{
    ChildProcess hijo = Hijo("retener");
    ASSERT_TRUE(hijo.started());
    ASSERT_EQ(hijo.waitFor("BLOQUEADO"), QByteArray("si"));

    TKRMTable &t = Pesimista(QStringLiteral("C001"));
    EXPECT_THROW(t.Edit(), std::exception); // at once, without waiting for the holder
    EXPECT_EQ(t.State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(t.TieneBloqueoRegistro());
    // Another record of the same table is free.
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C002"))}));
    t.Edit();
    EXPECT_TRUE(t.TieneBloqueoRegistro());
    t.Cancel();

    // When the holder ends, the record can be edited.
    EXPECT_EQ(hijo.finish(), 0);
    ASSERT_TRUE(t.FindKey({Variant(1), Variant(QStringLiteral("C001"))}));
    t.Edit();
    t.FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Editado"));
    t.Post();
    EXPECT_FALSE(t.TieneBloqueoRegistro());
    EXPECT_EQ(Columna(QStringLiteral("SELECT NOMBRE FROM ARTICULO WHERE EMPRESA = 1 AND CODIGO = 'C001'")),
              QStringList{QStringLiteral("Editado")});
}

TEST_F(KRMTableBloqueo, PostCancelYCloseLiberanElBloqueo)
{
    TKRMTable &primera = Pesimista(QStringLiteral("C002"));
    TKRMTable &segunda = Pesimista(QStringLiteral("C002"));
    const std::function<void(TKRMTable &)> finales[] = {
        [](TKRMTable &t) { t.Post(); },
        [](TKRMTable &t) { t.Cancel(); },
        [](TKRMTable &t) { t.Close(); },
    };
    for (const auto &terminar : finales) {
        if (!primera.Active()) {
            primera.Open();
            ASSERT_TRUE(primera.FindKey({Variant(1), Variant(QStringLiteral("C002"))}));
        }
        primera.Edit();
        EXPECT_TRUE(primera.TieneBloqueoRegistro());
        EXPECT_THROW(segunda.Edit(), std::exception);
        terminar(primera);
        EXPECT_FALSE(primera.TieneBloqueoRegistro());
        segunda.Edit();
        EXPECT_TRUE(segunda.TieneBloqueoRegistro());
        segunda.Cancel();
    }
}

TEST_F(KRMTableBloqueo, LasTablasOptimistasNoBloquean)
{
    TKRMTable &a = Tabla();
    TKRMTable &b = Tabla();
    for (TKRMTable *t : {&a, &b}) {
        t->Open();
        ASSERT_TRUE(t->FindKey({Variant(1), Variant(QStringLiteral("C003"))}));
        t->Edit();
        EXPECT_FALSE(t->TieneBloqueoRegistro());
    }
    a.Cancel();
    b.Cancel();
    // Leaving read-only mode keeps the pessimistic type.
    TKRMTable &c = Tabla();
    c.SetLockType(TLockType::ltPessimistic);
    c.SetReadOnly(true);
    c.SetReadOnly(false);
    EXPECT_EQ(c.LockType(), TLockType::ltPessimistic);
}

} // namespace
