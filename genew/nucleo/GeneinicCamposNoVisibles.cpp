// Fields the current user may not see: the controls bound to them are hidden, grid columns of
// them too, and report labels that would print them are disabled.
#include "genew/nucleo/Geneinic.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/report/QRLabels.h"
#include "platform/ui/DBGridColumns.h"

#include <QWidget>

namespace {

bool Oculto(const QString &nombre)
{
    return !nombre.isEmpty() && ModuloDatos->EsCampoNoVisibleUsuarioActual(nombre);
}

} // namespace

void OcultarCamposNoVisiblesUsuario(QObject *Componente)
{
    if (!Componente || CamposNoVisiblesUsuario.isEmpty()) return;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EsCampoNoVisibleUsuarioActual"));
    for (QObject *c : ComponentesPropios(Componente)) {
        if (auto *etiqueta = qobject_cast<TQRCustomLabel *>(c)) {
            const bool oculta = Oculto(LeerValorPropiedad(etiqueta, QStringLiteral("DataField")).toString())
                || Oculto(LeerValorPropiedad(etiqueta, QStringLiteral("Expression")).toString())
                || Oculto(etiqueta->objectName());
            if (oculta) etiqueta->SetEnabled(false);
        } else if (auto *rejilla = qobject_cast<TKRMDBGrid *>(c)) {
            for (int i = 0; i < rejilla->Columns().Count(); ++i)
                if (Oculto(rejilla->Columns()[i]->FieldName())) rejilla->Columns()[i]->SetVisible(false);
        } else if (auto *control = qobject_cast<QWidget *>(c)) {
            if (TienePropiedad(control, QStringLiteral("DataField"))
                && Oculto(LeerValorPropiedad(control, QStringLiteral("DataField")).toString()))
                control->setVisible(false);
        }
    }
}
