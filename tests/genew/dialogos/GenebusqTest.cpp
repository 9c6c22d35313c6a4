// The classic search: keys, modes and maximum, the stored choice, and the key values given back
// through the search routines.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genebusq.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class BusquedaClasicaTest : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("CREATE TABLE ARTI (Familia VARCHAR(5) NOT NULL, Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "Notas TEXT NULL, CONSTRAINT ARTI_Clave1 PRIMARY KEY (Familia, Codigo))"));
        Ejecutar(QStringLiteral("CREATE INDEX ARTI_Clave2 ON ARTI (Nombre)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTI VALUES ('A', '001', 'tubo', NULL), ('A', '002', 'a = b uno', NULL), "
                                "('B', '001', 'chapa a = b', 'nota'), ('B', '010', 'tornillo', NULL), ('C', '005', 'arandela', NULL)"));
        BusquedaClasicaActivada = QStringLiteral("SI");
        fGENEBUSQ = new TfGENEBUSQ();
        TForm::AlMostrarModal() = [this](TForm &forma) {
            if (auto *b = qobject_cast<TfGENEBUSQ *>(&forma); b && contestar) contestar(*b);
            if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
        };
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        delete fGENEBUSQ;
        BusquedaClasicaActivada.clear();
        EmpresaActiva::TearDown();
    }
    static QStringList Buscar(TfGENEBUSQ &b, const QString &dato)
    {
        b.DatoABuscar->setText(dato);
        b.pbBuscarClick(b.DatoABuscar);
        QStringList filas;
        TKRMQuery *q = b.Query1;
        if (!q->Active()) return filas;
        for (q->First(); !q->Eof(); q->Next())
            filas << q->FieldByName(QStringLiteral("Familia"))->AsString() + u'|' + q->FieldByName(QStringLiteral("Codigo"))->AsString();
        return filas;
    }
    Variant Abrir(std::function<void(TfGENEBUSQ &)> pasos)
    {
        contestar = std::move(pasos);
        return BuscarRegistro(QStringLiteral("ARTI"), 0, QString());
    }
    std::function<void(TfGENEBUSQ &)> contestar;
};

QStringList L(std::initializer_list<const char *> filas)
{
    QStringList l;
    for (const char *f : filas) l << QString::fromUtf8(f);
    return l;
}

} // namespace

TEST_F(BusquedaClasicaTest, PorLosValoresDeLaClave)
{
    Abrir([&](TfGENEBUSQ &b) {
        EXPECT_EQ(b.Claves(), L({"Familia;Codigo", "Nombre", "Familia", "Codigo", "Notas"}));
        // One value: the rows from it on, in key order; two: the first equal.
        EXPECT_EQ(Buscar(b, QStringLiteral("B")), L({"B|001", "B|010", "C|005"}));
        EXPECT_EQ(Buscar(b, QStringLiteral("B;002")), L({"B|010"}));
        EXPECT_EQ(Buscar(b, QStringLiteral("B,002")), L({"B|010"}));
        EXPECT_EQ(b.DatoABuscar->text(), QStringLiteral("B;002"));
        // At most one row.
        b.NumeroMaximoRegistros->SetItemIndex(0);
        EXPECT_EQ(Buscar(b, QStringLiteral("A")), L({"A|001"}));
        b.NumeroMaximoRegistros->SetItemIndex(4);
        EXPECT_FALSE(b.SentenciaBusqueda().contains(QLatin1String("TOP")));
    });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(BusquedaClasicaTest, ParcialYFonetica)
{
    Abrir([&](TfGENEBUSQ &b) {
        b.ListaCamposBusqueda->SetItemIndex(1);
        b.BusquedaParcial->setChecked(true);
        // The value is one literal: " = " inside it is part of what is looked for.
        EXPECT_EQ(Buscar(b, QStringLiteral("a = b")), L({"A|002"}));
        EXPECT_EQ(Buscar(b, QStringLiteral("t")), L({"B|010", "A|001"}));
        b.BusquedaFonetica->setChecked(true);
        EXPECT_FALSE(b.ResultadosOrdenados->isChecked());
        QStringList filas = Buscar(b, QStringLiteral("a = b"));
        filas.sort();
        EXPECT_EQ(filas, L({"A|002", "B|001"}));
        EXPECT_FALSE(b.SentenciaBusqueda().contains(QLatin1String("ORDER BY")));
        EXPECT_EQ(Buscar(b, QStringLiteral("o'b")), QStringList());
        EXPECT_EQ(Buscar(b, QStringLiteral("[%_")), QStringList());
    });
}

TEST_F(BusquedaClasicaTest, LaEleccionSeGuardaYSeLee)
{
    const Variant elegido = Abrir([&](TfGENEBUSQ &b) {
        b.ListaCamposBusqueda->SetItemIndex(1);
        b.BusquedaFonetica->setChecked(true);
        b.MostrarCamposMemo->setChecked(true);
        Buscar(b, QStringLiteral("chapa"));
        b.pbConformeClick(b.pbConforme);
    });
    ASSERT_TRUE(elegido.isArray());
    EXPECT_EQ(elegido.count(), 2);
    EXPECT_EQ(elegido[0].toString(), QStringLiteral("B"));
    EXPECT_EQ(ModuloDatos->LeerConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("DatosBusqueda")),
              QStringLiteral("ARTI:Nombre(F)(M)"));
    Abrir([&](TfGENEBUSQ &b) {
        EXPECT_EQ(b.ListaCamposBusqueda->Text(), QStringLiteral("Nombre"));
        EXPECT_TRUE(b.BusquedaFonetica->isChecked());
        EXPECT_FALSE(b.ResultadosOrdenados->isChecked());
        EXPECT_TRUE(b.MostrarCamposMemo->isChecked());
    });
    // Accepting without rows is no choice.
    EXPECT_TRUE(Abrir([&](TfGENEBUSQ &b) {
                    Buscar(b, QStringLiteral("ZZZ"));
                    b.pbConformeClick(b.pbConforme);
                }).isNull());
}
