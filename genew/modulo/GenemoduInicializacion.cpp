// Fields and controls back to their empty values (the kernel's Ctrl+I on the active control),
// the time rule of date-time fields, and the editable or read-only look of edit boxes.
#include "genew/modulo/Genemodu.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Image.h"

#include <QPalette>

namespace {

// The field's dataset in edit when it was browsing; false when that failed.
bool PonerEnEdicion(TDataSet *datos)
{
    if (!datos) return false;
    // Any state but dsBrowse is accepted as it is, so an insert or edit already under way goes on
    // with its pending values.
    if (datos->State() != TDataSetState::dsBrowse) return true;
    try {
        datos->Edit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

// Writes the empty value that suits the field's type and leaves the record unposted: saving or
// cancelling is up to the caller. A null field, or a dataset that refuses to edit, changes
// nothing.
void TModuloDatos::InicializaValorCampo(TField *Campo)
{
    if (!Campo || !PonerEnEdicion(Campo->DataSet())) return;
    try {
        switch (Campo->DataType()) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
            Campo->SetAsInteger(0);
            break;
        case TFieldType::ftFloat:
        case TFieldType::ftBCD:
            Campo->SetAsFloat(0);
            break;
        // Like the numbers, a date-time is set to 0 rather than to null; only the blob and graphic
        // types below are cleared.
        case TFieldType::ftDateTime:
            Campo->SetAsDateTime(0);
            break;
        case TFieldType::ftString:
        case TFieldType::ftMemo:
            Campo->SetAsString(QString());
            break;
        case TFieldType::ftBlob:
        case TFieldType::ftGraphic:
            Campo->Clear();
            break;
        // Types not listed, such as ftWideString or ftDate, keep their value, though the dataset
        // may already be in edit by now.
        default:
            break;
        }
    } catch (const std::exception &) {
        // the field keeps its value
    }
}

void TModuloDatos::InicializaDBLookUpComboBox(QObject *Combo)
{
    auto *combo = qobject_cast<TDBLookupComboBox *>(Combo);
    if (!combo) return;
    try {
        TField *campo = combo->Field();
        if (!campo || !PonerEnEdicion(campo->DataSet())) return;
        // Only two integer types get 0 here; a key of another type, even a float, is given the
        // empty text.
        if (campo->DataType() == TFieldType::ftInteger || campo->DataType() == TFieldType::ftSmallint)
            campo->SetAsInteger(0);
        else
            campo->SetAsString(QString());
    } catch (const std::exception &) {
        // the combo keeps its value
    }
}

// The first cast that succeeds decides the action; a null or unlisted control matches none and is
// left alone.
void TModuloDatos::InicializaCampoControl(QObject *Ctrl)
{
    if (auto *c = qobject_cast<TDBCheckBox *>(Ctrl)) {
        InicializaValorCampo(c->Field());
    } else if (auto *c = qobject_cast<TDBComboBox *>(Ctrl)) {
        InicializaValorCampo(c->Field());
    } else if (auto *c = qobject_cast<TDBEdit *>(Ctrl)) {
        InicializaValorCampo(c->Field());
    } else if (qobject_cast<TDBLookupComboBox *>(Ctrl)) {
        InicializaDBLookUpComboBox(Ctrl);
    } else if (auto *c = qobject_cast<TEdit *>(Ctrl)) {
        c->clear();
    } else if (auto *imagen = qobject_cast<TImage *>(Ctrl)) {
        imagen->Clear();
    } else if (auto *rejilla = qobject_cast<TKRMDBGrid *>(Ctrl)) {
        TField *campo = rejilla->SelectedField();
        // In a grid only a lookup column is reset; a cell of an ordinary column stays untouched.
        if (!campo || !campo->Lookup() || !campo->DataSet()) return;
        try {
            // The key field is emptied as well as the shown lookup value, so the two agree. A key
            // that is not found arrives as null and is skipped.
            InicializaValorCampo(campo->DataSet()->FindField(campo->KeyFields()));
            InicializaValorCampo(campo);
        } catch (const std::exception &) {
            // the cell keeps its value
        }
    }
}

// The name test is case-sensitive: a date-time field "HoraAlta" passes, "horaalta" does not. The
// export and import of records rely on it to treat values as times.
bool TModuloDatos::EsCampoHora(const TField *Campo)
{
    return Campo && Campo->DataType() == TFieldType::ftDateTime && Campo->FieldName().contains(QLatin1String("Hora"));
}

void TModuloDatos::CambiarEstadoDBEdit(QObject *Sender, const QString &NuevoEstado)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    if (!edit || !(qobject_cast<TDBEdit *>(Sender) || qobject_cast<TEdit *>(Sender))) return;
    const bool activar = NuevoEstado == QLatin1String("Activado");
    // A state word other than the two known ones leaves the box unchanged.
    if (!activar && NuevoEstado != QLatin1String("Desactivado")) return;
    if (auto *db = qobject_cast<TDBEdit *>(Sender)) db->SetReadOnly(!activar);
    else edit->setReadOnly(!activar);
    QPalette paleta = edit->palette();
    // The colour comes from the application's default palette, since the box's own Base may
    // already hold the grey of an earlier deactivation.
    paleta.setColor(QPalette::Base, QPalette().color(activar ? QPalette::Base : QPalette::Button));
    edit->setPalette(paleta);
    // NoFocus keeps both the Tab key and mouse clicks from entering a deactivated box.
    edit->setFocusPolicy(activar ? Qt::StrongFocus : Qt::NoFocus);
}
