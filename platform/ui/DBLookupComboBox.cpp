/*
 * Fills a combo box with the rows of a list data set, each item holding the display text and, as
 * its data, the key as a string. CargarLista rebuilds the items when the list source or its field
 * names change, and ends in Mostrar, which selects the item for the bound field's value or, in a
 * free box, for m_keyValue. A user's choice takes the opposite path through Elegir and the binding
 * to Escribir. m_mostrando marks selections made by the code itself, and Elegir ignores calls
 * while it is set.
 */
#include "platform/ui/DBLookupComboBox.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBFieldBinding.h"
#include "platform/ui/DBHint.h"

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent)
    : QComboBox(parent),
      TDBControl([this] { Mostrar(); }, [this] { Escribir(); }),
      m_lista(std::make_unique<TFieldDataLink>())
{
    setEditable(false);
    m_lista->OnActiveChange = [this] { CargarLista(); };
    m_lista->OnDataChange = [this] { CargarLista(); };
    // Qt emits activated for a user's choice only, so the setCurrentIndex calls made here do not
    // come back through Elegir.
    connect(this, &QComboBox::activated, this, [this](int i) { Elegir(i); });
}

TDBLookupComboBox::~TDBLookupComboBox() = default;

TDataSource *TDBLookupComboBox::ListSource() const { return m_lista->DataSource(); }

void TDBLookupComboBox::SetListSource(TDataSource *Source)
{
    m_lista->SetDataSource(Source);
    CargarLista();
}

void TDBLookupComboBox::SetKeyField(const QString &Name)
{
    m_keyField = Name;
    CargarLista();
}

void TDBLookupComboBox::SetListField(const QString &Name)
{
    m_listField = Name;
    CargarLista();
}

void TDBLookupComboBox::SetReadOnly(bool On)
{
    m_binding->SetReadOnly(On);
    Mostrar();
}

void TDBLookupComboBox::SetHint(const QString &Hint)
{
    m_hint = Hint;
    setToolTip(HintCorto(Hint));
}

// The items are the list data set's rows; walking them leaves the data set where it was and
// tells its controls nothing.
void TDBLookupComboBox::CargarLista()
{
    // Walking the rows below can raise the link's own change events, which call this method again;
    // the flag makes those calls return.
    if (m_cargando) return;
    m_cargando = true;
    m_mostrando = true;
    clear();
    TDataSet *ds = m_lista->DataSet();
    TField *clave = ds && m_lista->Active() ? ds->FindField(m_keyField) : nullptr;
    TField *lista = ds && m_lista->Active() ? ds->FindField(m_listField.isEmpty() ? m_keyField : m_listField) : nullptr;
    // Rows are walked only in dsBrowse, because First and Next move the data set's cursor. In
    // another state, or with a field not found, the box is left without items.
    if (clave && lista && ds->State() == TDataSetState::dsBrowse) {
        const TBookmark marca = ds->GetBookmark();
        ds->DisableControls();
        try {
            for (ds->First(); !ds->Eof(); ds->Next()) addItem(lista->DisplayText(), clave->AsString());
        } catch (...) {
            if (!marca.isEmpty() && ds->BookmarkValid(marca)) ds->GotoBookmark(marca);
            ds->EnableControls();
            m_cargando = m_mostrando = false;
            throw;
        }
        // The position is restored before the controls are enabled, so that they find the data set
        // on its former row.
        if (!marca.isEmpty() && ds->BookmarkValid(marca)) ds->GotoBookmark(marca);
        ds->EnableControls();
    }
    m_mostrando = false;
    m_cargando = false;
    Mostrar();
}

// The key is kept even when no item has it yet: a key set before the list is loaded is selected
// when CargarLista ends in Mostrar.
void TDBLookupComboBox::SetKeyValue(const QVariant &Key)
{
    m_keyValue = Key;
    Mostrar();
}

void TDBLookupComboBox::SetText(const QString &Text)
{
    const int i = Text.isEmpty() ? -1 : findText(Text, Qt::MatchExactly);
    SetKeyValue(i < 0 ? QVariant() : itemData(i));
}

// Repeats findData only when something it depends on has changed. If key "12" was found at 3,
// asking for "12" again returns 3 at once, until an item is added or data changes. A key not found
// is remembered too, as -1.
int TDBLookupComboBox::LugarDe(const QString &Clave)
{
    QAbstractItemModel *modelo = model();
    // Connections belong to one model, so a replaced model needs its own. The pointer turns null
    // if the old model is destroyed, and then differs from the new one.
    if (m_lugar.modelo != modelo) {
        // Any change of the new model's rows or data forgets the place kept.
        const auto olvidar = [this] { m_lugar.valido = false; };
        connect(modelo, &QAbstractItemModel::rowsInserted, this, olvidar);
        connect(modelo, &QAbstractItemModel::rowsRemoved, this, olvidar);
        connect(modelo, &QAbstractItemModel::rowsMoved, this, olvidar);
        connect(modelo, &QAbstractItemModel::columnsInserted, this, olvidar);
        connect(modelo, &QAbstractItemModel::columnsRemoved, this, olvidar);
        connect(modelo, &QAbstractItemModel::columnsMoved, this, olvidar);
        connect(modelo, &QAbstractItemModel::dataChanged, this, olvidar);
        connect(modelo, &QAbstractItemModel::layoutChanged, this, olvidar);
        connect(modelo, &QAbstractItemModel::modelReset, this, olvidar);
        m_lugar.modelo = modelo;
        m_lugar.valido = false;
    }
    if (m_lugar.valido && m_lugar.columna == modelColumn() && m_lugar.raiz == rootModelIndex() && m_lugar.clave == Clave)
        return m_lugar.indice;
    m_lugar.indice = findData(Clave);
    m_lugar.columna = modelColumn();
    m_lugar.raiz = rootModelIndex();
    m_lugar.clave = Clave;
    m_lugar.valido = true;
    return m_lugar.indice;
}

void TDBLookupComboBox::Mostrar()
{
    // The header read again after each line shows the same supplier, currency and payment:
    // their places are not looked for again in the lists.
    m_mostrando = true;
    if (DataField().isEmpty()) {
        setCurrentIndex(m_keyValue.isValid() ? LugarDe(m_keyValue.toString()) : -1);
    } else {
        TField *campo = Field();
        // A null field selects no item, without searching for an empty key.
        setCurrentIndex(campo && !campo->IsNull() ? LugarDe(campo->AsString()) : -1);
    }
    m_mostrando = false;
}

void TDBLookupComboBox::Escribir()
{
    TField *campo = Field();
    if (!campo) return;
    // No selected item means no value, so the field is cleared instead of being given an empty
    // key.
    if (currentIndex() < 0) campo->Clear();
    else campo->SetAsString(currentData().toString());
}

void TDBLookupComboBox::Elegir(int Index)
{
    if (m_mostrando) return;
    if (DataField().isEmpty() && Index >= 0 && Index < count()) {
        m_keyValue = itemData(Index);
        Mostrar();
        if (OnClick) OnClick(this);
        return;
    }
    // When the index is out of range or the binding refuses the change, Mostrar puts back the item
    // of the stored value, since the box may already display the user's choice.
    if (Index < 0 || Index >= count() || !m_binding->Modificar()) {
        Mostrar();
        return;
    }
    m_mostrando = true;
    // Escribir takes the key from the current item, so the choice must be selected before
    // UpdateRecord. A direct call to Elegir has not selected it yet.
    setCurrentIndex(Index);
    m_mostrando = false;
    m_binding->UpdateRecord();
    if (OnClick) OnClick(this);
}
