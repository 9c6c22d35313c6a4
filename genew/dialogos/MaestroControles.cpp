// TMaestroControles: labelled data-aware controls laid out line by line.
#include "genew/dialogos/MaestroControles.h"

#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"

#include <QGridLayout>

// Builds the controls of a record form line by line on a grid, with labels in column 0 and
// controls from column 1 on. Edit, Combo and Memo each make a control bound to the shared data
// source and pass it to Etiquetar, which places it and moves m_linea to the next free line.
// EditAlLado then reaches back to the line just filled, so it must follow one of those three
// calls.
void TMaestroControles::Etiquetar(QWidget *Control, const QString &Etiqueta)
{
    auto *etiqueta = new TLabel(m_padre);
    etiqueta->setText(Etiqueta);
    etiqueta->setBuddy(Control);
    m_rejilla->addWidget(etiqueta, m_linea, 0, Qt::AlignTop);
    // The control takes the whole line unless a second one comes beside it.
    m_rejilla->addWidget(Control, m_linea++, 1, 1, -1);
    m_ultimo = Control;
}

TDBEdit *TMaestroControles::Edit(const QString &Campo, const QString &Etiqueta)
{
    auto *e = new TDBEdit(m_padre);
    e->setObjectName(QStringLiteral("Edit") + Campo);
    e->SetDataSource(m_origen);
    e->SetDataField(Campo);
    Etiquetar(e, Etiqueta);
    return e;
}

TDBEdit *TMaestroControles::EditAlLado(const QString &Campo)
{
    auto *e = new TDBEdit(m_padre);
    e->setObjectName(QStringLiteral("Edit") + Campo);
    e->SetDataSource(m_origen);
    e->SetDataField(Campo);
    if (m_ultimo) {
        // The previous control spans to the right edge; it leaves the layout and returns with a
        // single column to make room.
        m_rejilla->removeWidget(m_ultimo);
        m_rejilla->addWidget(m_ultimo, m_linea - 1, 1);
    }
    m_rejilla->addWidget(e, m_linea - 1, 2);
    // The second control is the wider one (the town beside its postal code).
    m_rejilla->setColumnStretch(1, 1);
    m_rejilla->setColumnStretch(2, 2);
    return e;
}

TDBComboBox *TMaestroControles::Combo(const QString &Campo, const QString &Etiqueta, const QStringList &Lista,
                                      bool SoloLista)
{
    auto *c = new TDBComboBox(m_padre);
    c->setObjectName(QStringLiteral("Edit") + Campo);
    c->SetStyle(SoloLista ? TComboBoxStyle::csDropDownList : TComboBoxStyle::csDropDown);
    c->SetItems(Lista);
    c->SetDataSource(m_origen);
    c->SetDataField(Campo);
    Etiquetar(c, Etiqueta);
    return c;
}

TDBMemo *TMaestroControles::Memo(const QString &Campo, const QString &Etiqueta, int Alto)
{
    auto *m = new TDBMemo(m_padre);
    m->setObjectName(QStringLiteral("Edit") + Campo);
    m->SetDataSource(m_origen);
    m->SetDataField(Campo);
    m->setFixedHeight(Alto);
    Etiquetar(m, Etiqueta);
    return m;
}
