/*
 * Joins the data link's notifications to a control's show and write steps. A change goes from
 * Modificar, which starts editing and marks it pending, to UpdateRecord, which writes it, or to
 * Reset, which drops it. While m_escribiendo is on, Refrescar does nothing, so notifications
 * caused by the control itself neither redraw it nor clear the pending mark.
 */
#include "platform/ui/DBFieldBinding.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

TDBFieldBinding::TDBFieldBinding(std::function<void()> Mostrar, std::function<void()> Escribir)
    : m_mostrar(std::move(Mostrar)), m_escribir(std::move(Escribir))
{
    m_link.OnDataChange = [this] { Refrescar(); };
    m_link.OnActiveChange = [this] { Refrescar(); };
    m_link.OnEditingChange = [this] {
        // leaving edit mode (post or cancel) ends any pending change
        if (!m_link.Editing()) Refrescar();
    };
    m_link.OnUpdateData = [this] { UpdateRecord(); };
}

void TDBFieldBinding::SetDataSource(TDataSource *Source)
{
    m_link.SetDataSource(Source);
    Refrescar();
}

void TDBFieldBinding::SetDataField(const QString &Name)
{
    m_link.SetFieldName(Name);
    Refrescar();
}

void TDBFieldBinding::SetReadOnly(bool On)
{
    m_readOnly = On;
    m_link.SetReadOnly(On);
}

bool TDBFieldBinding::CanModify() const
{
    TField *campo = Field();
    TDataSet *ds = m_link.DataSet();
    return !m_readOnly && campo && !campo->ReadOnly() && campo->FieldKind() == TFieldKind::fkData
        && ds && m_link.Active() && ds->CanModify();
}

bool TDBFieldBinding::Modificar()
{
    if (!CanModify()) return false;
    // entering edit mode must not show the field over what the user has just typed
    m_escribiendo = true;
    bool editando = false;
    try {
        // Edit is called only when the data set is not editing yet. It may raise, so the flag is
        // cleared on that path too; left on, it would block later refreshes and writes.
        editando = m_link.Editing() || m_link.Edit();
    } catch (...) {
        m_escribiendo = false;
        throw;
    }
    m_escribiendo = false;
    if (!editando) return false;
    m_modified = true;
    return true;
}

void TDBFieldBinding::UpdateRecord()
{
    // The m_escribiendo test also stops a second write when writing the field makes the data set
    // ask for pending edits again.
    if (!m_modified || m_escribiendo || !Field() || !m_link.Editing()) return;
    m_escribiendo = true;
    try {
        m_escribir();
    } catch (...) {
        m_escribiendo = false;
        throw;
    }
    m_escribiendo = false;
    // Reached only when m_escribir returned normally, so a refused value is still marked as
    // pending.
    m_modified = false;
}

void TDBFieldBinding::Reset()
{
    m_modified = false;
    if (m_mostrar) m_mostrar();
}

void TDBFieldBinding::Refrescar()
{
    // the field changed because this control wrote it: nothing to show again
    if (m_escribiendo) return;
    m_modified = false;
    if (m_mostrar) m_mostrar();
}
