// The goods-receipt entry's form and commands: opening by class, the browse and edit sets, the
// numbering of new receipts, the key edit, the optional columns and destinations, the posting
// of header and lines and the deletion command.
#include "RecepcionesPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

namespace {

using FormularioRecepciones = Recepciones;

TEST_F(FormularioRecepciones, SeAbrePorSuClaseEnElUltimoRegistro)
{
    Registro(1);
    Registro(2);
    TfCCOMRECE &f = Abrir();
    EXPECT_EQ(f.objectName(), QStringLiteral("fCCOMRECE"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Registros de Entrada (Recepciones)"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), 2);
    EXPECT_TRUE(f.pbAgregar->isEnabled());
    EXPECT_FALSE(f.pbConforme->isEnabled());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
