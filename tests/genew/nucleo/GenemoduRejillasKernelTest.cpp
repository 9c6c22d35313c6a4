// The kernel widens the last column of every grid of a form when it opens the form's tables.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "platform/ui/Form.h"

#include <QScrollBar>

namespace {

// A grid inside a panel of a form gets two narrow columns, and opening the form's tables must
// stretch the last one over the free width.
class RejillasAlAbrirTablas : public NucleoGeneinic
{
};

TEST_F(RejillasAlAbrirTablas, LaUltimaColumnaLlenaLaRejillaDentroDeUnPanel)
{
    TForm formulario;
    formulario.setObjectName(QStringLiteral("fPRUEBA"));
    auto *panel = new QWidget(&formulario);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *rejilla = new TKRMDBGrid(panel);
    rejilla->setObjectName(QStringLiteral("DBGrid1"));
    // Two columns of 60 take 120 of these 400 pixels, so there is room to fill.
    rejilla->resize(400, 150);
    for (const char *campo : {"Codigo", "Nombre"}) {
        TColumn *c = rejilla->Columns().Add();
        c->SetFieldName(QString::fromLatin1(campo));
        c->SetWidth(60);
    }

    nucleo->AbrirTablasForm(&formulario);

    EXPECT_EQ(rejilla->Columns().Items(0)->Width(), 60);
    EXPECT_GT(rejilla->Columns().Items(1)->Width(), 60);
    // The columns together fill the inner width minus the space for a vertical scroll bar.
    EXPECT_EQ(TModuloDatos::GeTKRMDBGridColumnsSize(rejilla),
              rejilla->contentsRect().width() - rejilla->VertScrollBar()->sizeHint().width());
}

} // namespace
