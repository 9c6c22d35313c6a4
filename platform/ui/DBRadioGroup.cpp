/*
 * Shows a field's text as a checked radio button and writes the chosen button's value back.
 * ValorDe is the mapping used both ways: Mostrar compares its values with the field's text, and
 * Escribir stores the value of the button that ItemIndex finds checked. Clicks and SetItemIndex
 * both end in Elegir, while new items, new values and read-only changes redraw through Mostrar.
 */
#include "platform/ui/DBRadioGroup.h"

#include "platform/db/Field.h"
#include "platform/ui/DBFieldBinding.h"
#include "platform/ui/DBHint.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TDBRadioGroup::TDBRadioGroup(QWidget *parent)
    : QGroupBox(parent),
      TDBControl([this] { Mostrar(); }, [this] { Escribir(); }),
      m_grupo(new QButtonGroup(this)),
      m_layout(new QVBoxLayout(this))
{
    m_grupo->setExclusive(false); // "none checked" must be shown too
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int id) { Elegir(id); });
}

TDBRadioGroup::~TDBRadioGroup() = default;


void TDBRadioGroup::SetReadOnly(bool On)
{
    m_binding->SetReadOnly(On);
    Mostrar();
}

void TDBRadioGroup::SetHint(const QString &Hint)
{
    m_hint = Hint;
    setToolTip(HintCorto(Hint));
}

void TDBRadioGroup::SetItems(const QStringList &Items)
{
    m_items = Items;
    Construir();
}

void TDBRadioGroup::SetValues(const QStringList &Values)
{
    m_values = Values;
    Mostrar();
}

void TDBRadioGroup::Construir()
{
    // buttons() returns a list of its own, so removing and deleting buttons does not disturb the
    // loop.
    for (QAbstractButton *b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        auto *boton = new QRadioButton(m_items[i], this);
        boton->setAutoExclusive(false);
        m_layout->addWidget(boton);
        m_grupo->addButton(boton, i);
    }
    Mostrar();
}

// With items A, B, C and values 1, 2, index 0 gives "1" and index 2 falls back to its caption "C".
QString TDBRadioGroup::ValorDe(int Index) const
{
    if (Index < 0) return QString();
    return Index < m_values.size() ? m_values[Index] : m_items.value(Index);
}

int TDBRadioGroup::ItemIndex() const
{
    for (QAbstractButton *b : m_grupo->buttons())
        if (b->isChecked()) return m_grupo->id(b);
    return -1;
}

QString TDBRadioGroup::Value() const
{
    return ValorDe(ItemIndex());
}

void TDBRadioGroup::SetItemIndex(int Index)
{
    Elegir(Index);
}

void TDBRadioGroup::Mostrar()
{
    m_mostrando = true;
    TField *campo = Field();
    const QString texto = campo ? campo->Text() : QString();
    int elegido = -1;
    if (campo)
        for (int i = 0; i < m_items.size(); ++i)
            if (ValorDe(i) == texto) {
                // When two items share a value, the first one is checked.
                elegido = i;
                break;
            }
    for (QAbstractButton *b : m_grupo->buttons()) b->setChecked(m_grupo->id(b) == elegido);
    m_mostrando = false;
}

void TDBRadioGroup::Escribir()
{
    if (TField *campo = Field()) campo->SetText(Value());
}

void TDBRadioGroup::Elegir(int Index)
{
    if (m_mostrando) return;
    if (Index < 0 || Index >= m_items.size() || !m_binding->Modificar()) {
        // A click has already changed the button by now, so a refused choice shows the field again
        // to undo it.
        Mostrar();
        return;
    }
    m_mostrando = true;
    // The check comes before UpdateRecord because Escribir takes the value from the checked
    // button. It also turns back on a button that a second click switched off, which a
    // non-exclusive group allows.
    for (QAbstractButton *b : m_grupo->buttons()) b->setChecked(m_grupo->id(b) == Index);
    m_mostrando = false;
    m_binding->UpdateRecord();
    if (OnChange) OnChange(this);
    if (OnClick) OnClick(this);
}
