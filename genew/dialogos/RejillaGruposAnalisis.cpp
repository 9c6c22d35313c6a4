// The analysis-groups grid shared by the masters.
#include "genew/dialogos/RejillaGruposAnalisis.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"

namespace grupos_analisis {

void CalcularCampos(TDataSet *Grupos)
{
    QString categoria, descripcion;
    const QString codigo = Grupos->FieldByName(QStringLiteral("GrupoAnalisis"))->AsString();
    if (ModuloDatos && !codigo.isEmpty()) {
        const Variant valores =
            ModuloDatos->MirarRegistroSinTabla(QStringLiteral("GRANALIS"), codigo, QStringLiteral("CategoriaGrupo;Descripcion"));
        if (valores.isArray() && valores.count() >= 2) {
            categoria = valores[0].toString();
            descripcion = valores[1].toString();
        }
    }
    if (TField *c = Grupos->FindField(QStringLiteral("CategoriaGA"))) c->SetAsString(categoria);
    if (TField *d = Grupos->FindField(QStringLiteral("DescripcionGA"))) d->SetAsString(descripcion);
}

void AlternarSeleccionMultiple(TMenuItem *SeleccionMultiple, TKRMDBGrid *Rejilla, TDataSet *Grupos, TMenuItem *Copiar,
                               TMenuItem *Eliminar)
{
    const bool activar = !SeleccionMultiple->Checked();
    if (activar && EnEdicion(Grupos)) Grupos->Post();
    SeleccionMultiple->SetChecked(activar);
    SeleccionMultiple->SetCaption(activar ? QStringLiteral("Selección Múltiple de GA (Activada)")
                                          : QStringLiteral("&Selección Múltiple de GA (Desactivada)"));
    Rejilla->SetReadOnly(activar);
    TDBGridOptions opciones = Rejilla->Options();
    opciones.setFlag(TDBGridOption::dgMultiSelect, activar);
    opciones.setFlag(TDBGridOption::dgEditing, !activar);
    Rejilla->SetOptions(opciones);
    Copiar->SetEnabled(activar);
    Eliminar->SetEnabled(activar);
}

void ElegirGrupo(const TMenuItem *SeleccionMultiple, TKRMDBGrid *Rejilla, TDataSet *Grupos, const QString &TipoTabla)
{
    if (SeleccionMultiple->Checked() || !ModuloDatos) return;
    const TField *campo = Rejilla->SelectedField();
    if (!campo || campo->FieldName() != QLatin1String("GrupoAnalisis")) return;
    try {
        if (!EnEdicion(Grupos)) Grupos->Edit();
    } catch (const std::exception &) {
        return;
    }
    if (!EnEdicion(Grupos)) return;
    const Variant elegido =
        BuscarRegistroConFiltro(QStringLiteral("GRANALIS"), 1, ModuloDatos->FiltroGrupoAnalisis(TipoTabla), QString());
    if (elegido.isArray() && elegido.count() > 0) Grupos->FieldByName(QStringLiteral("GrupoAnalisis"))->SetValue(elegido[0]);
}

void CopiarSeleccionados(TKRMTable *Tabla, TKRMDBGrid *Rejilla)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CopiarGAEnTabla"));
    ModuloDatos->CopiarGAEnTabla(Tabla, Rejilla);
}

void EliminarSeleccionados(TKRMTable *Tabla, TKRMDBGrid *Rejilla)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EliminarGADeTabla"));
    ModuloDatos->EliminarGADeTabla(Tabla, Rejilla);
}

} // namespace grupos_analisis
