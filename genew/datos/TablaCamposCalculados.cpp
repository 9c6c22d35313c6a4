// TTablaCamposCalculados: calculated fields made beside a table's default fields.
#include "genew/datos/TablaCamposCalculados.h"

#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"

TTablaCamposCalculados::TTablaCamposCalculados(QObject *Owner) : TKRMTable(Owner) {}

void TTablaCamposCalculados::AgregarCampoCalculado(const QString &Nombre, TFieldType Tipo, int Tamano, const QString &Despues)
{
    m_campos.append({Nombre, Tipo, Tamano, Despues});
}

void TTablaCamposCalculados::FieldsBound()
{
    TKRMTable::FieldsBound();
    // Fields declared by hand leave the layout to whoever declared them.
    if (!DefaultFields() || m_campos.isEmpty()) return;
    bool agregados = false;
    for (const Campo &c : m_campos) {
        if (FindField(c.Nombre)) continue;
        TField *campo = CreateFieldOfType(c.Tipo, this);
        campo->SetFieldName(c.Nombre);
        campo->SetSize(c.Tamano);
        campo->SetFieldKind(TFieldKind::fkCalculated);
        campo->SetDataSet(this);
        if (const TField *anterior = FindField(c.Despues)) campo->SetIndex(anterior->Index() + 1);
        agregados = true;
    }
    // The new fields take their places among the calculated ones.
    if (agregados) BindFields();
}
