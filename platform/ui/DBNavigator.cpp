/*
 * Builds a row of tool buttons and ties each one to a data set action through its TNavigateBtn
 * number. The field data link reports changes of active state, editing state and data, and each
 * report leads to Actualizar, which works out afresh which buttons are enabled. A click goes
 * through BtnClick: BeforeAction, the data set call, Actualizar, then OnClick. The enum, the table
 * of captions and the table of enabled states share one order, so a new button must take the same
 * place in all three.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBHint.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>

namespace {

struct Boton
{
    const char *texto;
    const char *ayuda;
};

const Boton kBotones[] = {
    {"|<", "Primer registro"},  {"<", "Registro anterior"}, {">", "Registro siguiente"},
    {">|", "Último registro"},  {"+", "Insertar registro"}, {"-", "Eliminar registro"},
    {"^", "Modificar registro"}, {"\u2713", "Grabar cambios"}, {"x", "Cancelar cambios"},
    {"\u21bb", "Refrescar datos"},
};

} // namespace

TDBNavigator::TDBNavigator(QWidget *parent) : QWidget(parent), m_link(std::make_unique<TFieldDataLink>())
{
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    for (int i = 0; i < int(std::size(kBotones)); ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(kBotones[i].texto));
        b->setToolTip(QString::fromUtf8(kBotones[i].ayuda));
        fila->addWidget(b);
        m_botones << b;
        connect(b, &QToolButton::clicked, this, [this, i] { BtnClick(TNavigateBtn(i)); });
    }
    m_link->OnActiveChange = [this] { Actualizar(); };
    m_link->OnEditingChange = [this] { Actualizar(); };
    m_link->OnDataChange = [this] { Actualizar(); };
    Actualizar();
}

TDBNavigator::~TDBNavigator() = default;

TDataSource *TDBNavigator::DataSource() const { return m_link->DataSource(); }

void TDBNavigator::SetDataSource(TDataSource *Source)
{
    m_link->SetDataSource(Source);
    Actualizar();
}

void TDBNavigator::SetHint(const QString &Hint)
{
    m_hint = Hint;
    setToolTip(HintCorto(Hint));
}

QToolButton *TDBNavigator::Button(TNavigateBtn Button) const
{
    // QList::value gives a null pointer for a number outside the list, which is why the callers
    // test the result.
    return m_botones.value(int(Button));
}

void TDBNavigator::SetVisibleButton(TNavigateBtn Button, bool Visible)
{
    if (QToolButton *b = this->Button(Button)) b->setVisible(Visible);
}

bool TDBNavigator::ButtonVisible(TNavigateBtn Button) const
{
    QToolButton *b = this->Button(Button);
    return b && !b->isHidden();
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn Button) const
{
    QToolButton *b = this->Button(Button);
    return b && b->isEnabled();
}

void TDBNavigator::Actualizar()
{
    TDataSet *ds = m_link->DataSet();
    const bool activo = ds && m_link->Active();
    const bool editando = activo && m_link->Editing();
    const bool modificable = activo && ds->CanModify();
    // An inactive data set counts as empty and as being at both ends; the short circuit also keeps
    // a null ds from being used.
    const bool vacio = !activo || ds->IsEmpty();
    const bool alPrincipio = !activo || ds->Bof();
    const bool alFinal = !activo || ds->Eof();
    // In TNavigateBtn order, because the loop below matches by position. An active, modifiable but
    // empty data set outside editing enables insert and refresh, but neither delete nor edit;
    // while editing, post and cancel turn on and delete, edit and refresh turn off.
    const bool activar[] = {
        activo && !alPrincipio,           activo && !alPrincipio,
        activo && !alFinal,               activo && !alFinal,
        modificable,                      modificable && !vacio && !editando,
        modificable && !editando && !vacio, editando,
        editando,                         activo && !editando,
    };
    for (int i = 0; i < m_botones.size(); ++i) m_botones[i]->setEnabled(activar[i]);
}

void TDBNavigator::BtnClick(TNavigateBtn Button)
{
    TDataSet *ds = m_link->DataSet();
    // The button's enabled state is not looked at here, so a call from code reaches the data set
    // even when the button is greyed.
    if (!ds || !m_link->Active()) return;
    if (BeforeAction) BeforeAction(this, Button);
    switch (Button) {
    case TNavigateBtn::nbFirst: ds->First(); break;
    case TNavigateBtn::nbPrior: ds->Prior(); break;
    case TNavigateBtn::nbNext: ds->Next(); break;
    case TNavigateBtn::nbLast: ds->Last(); break;
    case TNavigateBtn::nbInsert: ds->Insert(); break;
    case TNavigateBtn::nbEdit: ds->Edit(); break;
    case TNavigateBtn::nbPost: ds->Post(); break;
    case TNavigateBtn::nbCancel: ds->Cancel(); break;
    case TNavigateBtn::nbRefresh: ds->Refresh(); break;
    case TNavigateBtn::nbDelete: {
        if (m_confirmDelete) {
            const bool si = ConfirmarEliminacion
                                ? ConfirmarEliminacion()
                                : QMessageBox::question(this, QString(), QStringLiteral("¿Eliminar el registro?"))
                                      == QMessageBox::Yes;
            // Answering no leaves before the delete, so neither Actualizar nor OnClick runs,
            // although BeforeAction already has.
            if (!si) return;
        }
        ds->Delete();
        break;
    }
    }
    Actualizar();
    if (OnClick) OnClick(this, Button);
}
