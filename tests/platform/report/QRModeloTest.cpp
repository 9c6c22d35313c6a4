#include "platform/report/QRBands.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A report form: the report, a page header with two labels and a memo, a child band with a
// shape, all owned by the form.
struct FormularioInforme
{
    QObject formulario;
    TQuickRep *informe = new TQuickRep(&formulario);
    TQRBand *cabecera = new TQRBand(&formulario);
    TQRLabel *titulo = new TQRLabel(&formulario);
    TQRLabel *fecha = new TQRLabel(&formulario);
    TQRMemo *memo = new TQRMemo(&formulario);
    TQRChildBand *hija = new TQRChildBand(&formulario);
    TQRShape *linea = new TQRShape(&formulario);

    FormularioInforme()
    {
        informe->setObjectName(QStringLiteral("QuickRep1"));
        cabecera->setObjectName(QStringLiteral("PageHeaderBand1"));
        titulo->setObjectName(QStringLiteral("TituloListado"));
        fecha->setObjectName(QStringLiteral("LabelFecha"));
        memo->setObjectName(QStringLiteral("MemoRestricciones"));
        hija->setObjectName(QStringLiteral("ChildBand1"));
        cabecera->SetParent(informe);
        hija->SetParent(informe);
        hija->SetParentBand(cabecera);
        titulo->SetParent(cabecera);
        memo->SetParent(cabecera);
        fecha->SetParent(cabecera);
        linea->SetParent(hija);
    }
};

TEST(ModeloInforme, PiecesAreTheOwnersComponentsAndKeepThePlacingOrder)
{
    FormularioInforme f;
    // Owned by the form, in creation order, whatever they are placed on.
    const QObjectList componentes = f.formulario.children();
    ASSERT_EQ(componentes.size(), 7);
    EXPECT_EQ(componentes.at(0), f.informe);
    EXPECT_EQ(f.formulario.findChild<TQRLabel *>(QStringLiteral("LabelFecha")), f.fecha);

    EXPECT_EQ(f.cabecera->ControlList(), (QList<TQRPrintable *>{f.titulo, f.memo, f.fecha}));
    EXPECT_EQ(f.informe->ControlList(), (QList<TQRPrintable *>{f.cabecera, f.hija}));
    EXPECT_EQ(f.cabecera->Controls(1), f.memo);
    EXPECT_EQ(f.cabecera->Controls(3), nullptr);
    EXPECT_EQ(InformeDe(f.linea), f.informe);
    EXPECT_EQ(InformeDe(f.informe), f.informe);

    // Moving a piece takes it off its former band; a piece is never placed inside itself.
    f.fecha->SetParent(f.hija);
    EXPECT_EQ(f.cabecera->ControlCount(), 2);
    EXPECT_EQ(f.hija->ControlList(), (QList<TQRPrintable *>{f.linea, f.fecha}));
    f.informe->SetParent(f.linea);
    EXPECT_EQ(f.informe->Parent(), nullptr);

    // A freed element leaves its band's list; a freed band leaves its elements unplaced.
    delete f.memo;
    EXPECT_EQ(f.cabecera->ControlList(), (QList<TQRPrintable *>{f.titulo}));
    delete f.cabecera;
    EXPECT_EQ(f.titulo->Parent(), nullptr);
    EXPECT_EQ(InformeDe(f.titulo), nullptr);
}

TEST(ModeloInforme, ElementsKeepTheirClassesApart)
{
    FormularioInforme f;
    auto *dato = new TQRDBText(&f.formulario);
    auto *expresion = new TQRExpr(&f.formulario);
    auto *sistema = new TQRSysData(&f.formulario);
    auto *imagen = new TQRImage(&f.formulario);
    auto *sub = new TQRSubDetail(&f.formulario);
    // Every text element is a custom label; only TQRLabel is a label.
    for (QObject *o : QObjectList{f.titulo, dato, expresion, sistema, f.memo})
        EXPECT_NE(qobject_cast<TQRCustomLabel *>(o), nullptr) << o->metaObject()->className();
    for (QObject *o : QObjectList{dato, expresion, sistema, f.memo})
        EXPECT_EQ(qobject_cast<TQRLabel *>(o), nullptr) << o->metaObject()->className();
    for (QObject *o : QObjectList{f.cabecera, f.hija, sub})
        EXPECT_NE(qobject_cast<TQRCustomBand *>(o), nullptr);
    EXPECT_EQ(qobject_cast<TQRCustomBand *>(imagen), nullptr);
    EXPECT_EQ(f.hija->BandType(), TQRBandType::rbChild);
    EXPECT_EQ(sub->BandType(), TQRBandType::rbSubDetail);
    // The published properties are reachable by name.
    EXPECT_TRUE(f.titulo->setProperty("Left", QVariant(33)));
    EXPECT_EQ(f.titulo->Left(), 33);
    EXPECT_TRUE(imagen->setProperty("Stretch", QVariant(true)));
    EXPECT_TRUE(imagen->Stretch());
}

TEST(ModeloInforme, MemoTextHasABreakAfterEveryLine)
{
    TQRMemo memo;
    EXPECT_EQ(memo.Text(), QString());
    memo.SetText(QStringLiteral("uno\r\ndos\ntres\r\n"));
    EXPECT_EQ(memo.Lines(), (QStringList{"uno", "dos", "tres"}));
    EXPECT_EQ(memo.Text(), QStringLiteral("uno\r\ndos\r\ntres\r\n"));
    memo.SetText(QStringLiteral("A: ") + memo.Text());
    EXPECT_EQ(memo.Lines().first(), QStringLiteral("A: uno"));
    EXPECT_EQ(memo.Lines().size(), 3);
}

TEST(ModeloInforme, TurningThePageSwapsItsSides)
{
    TQuickRep informe;
    EXPECT_FALSE(informe.Page().Landscape());
    informe.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_TRUE(informe.Page().Landscape());
    EXPECT_EQ(informe.Page().Width, 297);
    EXPECT_EQ(informe.Page().Length, 210);
    informe.SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_EQ(informe.Page().Width, 297);
}

TEST(ModeloInforme, BeforePrintDecidesWhetherTheBandPrints)
{
    TQRBand banda;
    EXPECT_TRUE(banda.DebeImprimirse());
    QObject *emisor = nullptr;
    banda.BeforePrint = [&emisor](QObject *Sender, bool &PrintBand) {
        emisor = Sender;
        PrintBand = false;
    };
    EXPECT_FALSE(banda.DebeImprimirse());
    EXPECT_EQ(emisor, &banda);
}

} // namespace
