// Hiding what shows the fields the current user may not see: bound controls, grid columns and
// report labels.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/report/QRLabels.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"

namespace {

// Checks that OcultarCamposNoVisiblesUsuario hides what is bound to fields listed in the global
// CamposNoVisiblesUsuario. The fixture builds a form with two edits, a grid and four report
// labels, and points the global ModuloDatos at its own module. Estado turns the form into a list
// of flags that the tests compare after the call, or before and after it. TearDown clears both
// globals, since the module dies with the fixture.
class CamposNoVisibles : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ModuloDatos = &modulo;
        propio = std::make_unique<QWidget>();
        QWidget &form = *propio;
        form.setObjectName(QStringLiteral("fPRUEBA"));
        // The price edit sits inside a panel, so hiding it requires a search below the form's
        // direct children.
        auto *panel = new QWidget(&form);
        precio = Edit(panel, "EditPrecio", "PrecioCoste");
        nombre = Edit(&form, "EditNombre", "Nombre");
        rejilla = new TKRMDBGrid(&form);
        for (const char *campo : {"Codigo", "PrecioCoste"}) rejilla->Columns().Add()->SetFieldName(QString::fromLatin1(campo));
        // The next three labels refer to PrecioCoste in different ways: by data field, by
        // expression and by object name. The fourth refers to another field and must stay enabled.
        auto *porCampo = new TQRDBText(&form);
        porCampo->SetDataField(QStringLiteral("PrecioCoste"));
        auto *porExpresion = new TQRExpr(&form);
        porExpresion->SetExpression(QStringLiteral("PrecioCoste"));
        auto *porNombre = new TQRLabel(&form);
        porNombre->setObjectName(QStringLiteral("PrecioCoste"));
        auto *otra = new TQRLabel(&form);
        otra->setObjectName(QStringLiteral("TituloNombre"));
        etiquetas = {porCampo, porExpresion, porNombre, otra};
    }
    void TearDown() override
    {
        CamposNoVisiblesUsuario.clear();
        ModuloDatos = nullptr;
        propio.reset();
        NucleoGeneinic::TearDown();
    }
    static TDBEdit *Edit(QWidget *padre, const char *nombre, const char *campo)
    {
        auto *e = new TDBEdit(padre);
        e->setObjectName(QString::fromLatin1(nombre));
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    }
    QList<bool> Estado() const
    {
        // The form is never shown, so isVisible would be false for both edits; isHidden tells
        // whether a child was hidden explicitly. The order is price edit, name edit, Codigo
        // column, PrecioCoste column, then the four labels.
        QList<bool> e{!precio->isHidden(), !nombre->isHidden(), rejilla->Columns()[0]->Visible(),
                      rejilla->Columns()[1]->Visible()};
        for (const TQRCustomLabel *l : etiquetas) e << l->Enabled();
        return e;
    }

    TModuloDatos modulo;
    std::unique_ptr<QWidget> propio;
    TDBEdit *precio;
    TDBEdit *nombre;
    TKRMDBGrid *rejilla;
    QList<TQRCustomLabel *> etiquetas;
};

} // namespace

TEST_F(CamposNoVisibles, ControlesColumnasYEtiquetasDeLosCamposOcultos)
{
    // The entry "Precio" also catches the field PrecioCoste, so a match does not need the whole
    // name.
    CamposNoVisiblesUsuario = QStringLiteral("ClaveAcceso,Precio");
    OcultarCamposNoVisiblesUsuario(propio.get());
    EXPECT_EQ(Estado(), QList<bool>({false, true, true, false, false, false, false, true}));
}

TEST_F(CamposNoVisibles, SinCamposOcultosNoCambiaNada)
{
    const QList<bool> antes = Estado();
    OcultarCamposNoVisiblesUsuario(propio.get());
    // With no module the call must return without touching the form.
    ModuloDatos = nullptr; // not even asked
    OcultarCamposNoVisiblesUsuario(propio.get());
    EXPECT_EQ(Estado(), antes);
}
