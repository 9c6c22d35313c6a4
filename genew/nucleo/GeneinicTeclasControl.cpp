// The active control of a form as the standard keys see it.
#include "genew/nucleo/GeneinicTeclasControl.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/PopupMenu.h" // before the grid, whose header only names it
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace geneinic {

namespace {

TipoControl TipoDe(const QObject *o)
{
    if (!o) return TipoControl::Ninguno;
    if (o->inherits("TKRMDBGrid")) return TipoControl::Rejilla;
    if (o->inherits("TStringGrid") || qobject_cast<const QTableWidget *>(o)) return TipoControl::RejillaTexto;
    if (qobject_cast<const TDBEdit *>(o)) return TipoControl::EdicionDatos;
    if (qobject_cast<const TDBMemo *>(o)) return TipoControl::MemoDatos;
    if (qobject_cast<const QLineEdit *>(o)) return TipoControl::Edicion;
    if (qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QTextEdit *>(o)) return TipoControl::Memo;
    return TipoControl::Otro;
}

TDBGrid *Rejilla(QWidget *control)
{
    return qobject_cast<TDBGrid *>(control);
}

} // namespace

TControlTeclas::TControlTeclas(QObject *control)
    : Tipo(TipoDe(control)), Control(qobject_cast<QWidget *>(control))
{
    if (!Control) Tipo = TipoControl::Ninguno;
}

TControlTeclas TControlTeclas::Activo(QWidget *form)
{
    QWidget *foco = form ? form->focusWidget() : nullptr;
    if (!foco) return TControlTeclas(nullptr);
    // A grid's or a data-bound control's inner editor stands for the control that holds it.
    for (QWidget *w = foco->parentWidget(); w && w != form; w = w->parentWidget()) {
        const TipoControl t = TipoDe(w);
        if (t == TipoControl::Rejilla || t == TipoControl::RejillaTexto || t == TipoControl::EdicionDatos
            || t == TipoControl::MemoDatos)
            return TControlTeclas(w);
    }
    return TControlTeclas(foco);
}

TDataSource *TControlTeclas::Fuente() const
{
    switch (Tipo) {
    case TipoControl::EdicionDatos: return static_cast<TDBEdit *>(Control)->DataSource();
    case TipoControl::MemoDatos: return static_cast<TDBMemo *>(Control)->DataSource();
    case TipoControl::Rejilla: return Rejilla(Control) ? Rejilla(Control)->DataSource() : nullptr;
    default: return nullptr;
    }
}

TDataSet *TControlTeclas::DataSet() const
{
    TDataSource *f = Fuente();
    return f ? f->DataSet() : nullptr;
}

TField *TControlTeclas::Campo() const
{
    switch (Tipo) {
    case TipoControl::EdicionDatos: return static_cast<TDBEdit *>(Control)->Field();
    case TipoControl::MemoDatos: return static_cast<TDBMemo *>(Control)->Field();
    case TipoControl::Rejilla: return Rejilla(Control) ? Rejilla(Control)->SelectedField() : nullptr;
    default: return nullptr;
    }
}

bool TControlTeclas::SoloLectura() const
{
    switch (Tipo) {
    case TipoControl::EdicionDatos: return static_cast<TDBEdit *>(Control)->ReadOnly();
    case TipoControl::MemoDatos: return static_cast<TDBMemo *>(Control)->ReadOnly();
    case TipoControl::Rejilla: return Rejilla(Control) && Rejilla(Control)->ReadOnly();
    default: return false;
    }
}

QString TControlTeclas::Texto() const
{
    switch (Tipo) {
    case TipoControl::EdicionDatos:
    case TipoControl::Edicion: return static_cast<QLineEdit *>(Control)->text();
    case TipoControl::MemoDatos:
    case TipoControl::Memo: {
        QString texto;
        for (const QString &linea : TextoPropio().split(u'\n')) texto += linea + QStringLiteral("\r\n");
        return texto;
    }
    default: return QString();
    }
}

QString TControlTeclas::TextoPropio() const
{
    if (auto *e = qobject_cast<QLineEdit *>(Control)) return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(Control)) return m->toPlainText();
    if (auto *m = qobject_cast<QTextEdit *>(Control)) return m->toPlainText();
    return QString();
}

void TControlTeclas::AsignarTexto(const QString &texto) const
{
    QString plano = texto;
    plano.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (auto *e = qobject_cast<QLineEdit *>(Control)) e->setText(texto);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(Control)) m->setPlainText(plano);
    else if (auto *m = qobject_cast<QTextEdit *>(Control)) m->setPlainText(plano);
}

void TControlTeclas::DobleClicRejilla() const
{
    if (TDBGrid *g = Rejilla(Control); g && g->OnDblClick) g->OnDblClick(g);
}

void TControlTeclas::AsignarFuenteRejilla(const QFont &fuente, int colorTitulo) const
{
    TDBGrid *g = Rejilla(Control);
    if (!g) return;
    // The title row: the chosen font in the title colour (red in the low byte).
    g->horizontalHeader()->setFont(fuente);
    QPalette paleta = g->horizontalHeader()->palette();
    paleta.setColor(QPalette::ButtonText, QColor(colorTitulo & 0xFF, (colorTitulo >> 8) & 0xFF, (colorTitulo >> 16) & 0xFF));
    g->horizontalHeader()->setPalette(paleta);
    g->setFont(fuente);
}

void TControlTeclas::RestaurarColumnas() const
{
    if (TDBGrid *g = Rejilla(Control)) g->Columns().SetState(TDBGridColumnsState::csDefault);
}

void TControlTeclas::AlternarMultiSeleccion() const
{
    if (TDBGrid *g = Rejilla(Control)) g->SetOptions(g->Options() ^ TDBGridOption::dgMultiSelect);
}

} // namespace geneinic
