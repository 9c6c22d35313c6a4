// The memo of selection criteria under a listing report's page header.
#include "genew/dialogos/RestriccionesListado.h"

#include "genew/dialogos/ColorLegible.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace {

constexpr int kGranate = 0x000080;

QString SinAmpersand(QString Texto)
{
    return Texto.remove(u'&');
}

QString ListarRestriccionesActivo()
{
    try {
        return ModuloDatos ? ModuloDatos->ValorParamGenerales(QStringLiteral("ListarRestricciones")) : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

// The main window's active child, when there is one.
QWidget *HijoActivo()
{
    QMdiArea *area = TForm::MDIArea();
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

} // namespace

QString TextoRestriccionesListado(QWidget *Dialogo, const QString &GruposAnalisis)
{
    QString texto;
    if (!Dialogo) return texto;
    const auto coma = QStringLiteral(", ");
    for (QWidget *w = Dialogo->nextInFocusChain(); w && w != Dialogo; w = w->nextInFocusChain()) {
        if (!Dialogo->isAncestorOf(w) || w->objectName() == QLatin1String("VisualizacionPrevia") || !w->isEnabled())
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The line edit inside an editable combo box is the combo box's.
            if (qobject_cast<QComboBox *>(w->parentWidget())) continue;
            texto += SepararPalabras(e->objectName()) + QStringLiteral(": ") + e->text() + coma;
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            if (c->isChecked()) texto += SinAmpersand(c->text()) + coma;
        } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
            if (r->isChecked()) texto += SinAmpersand(r->text()) + coma;
        } else if (auto *b = qobject_cast<QComboBox *>(w)) {
            texto += SepararPalabras(b->objectName()) + QStringLiteral(": ") + b->currentText() + coma;
        }
    }
    if (Dialogo->findChild<QObject *>(QStringLiteral("pbRangoGruposAnalisis"))) texto += DescribirRangos(GruposAnalisis);
    texto.remove(u'\r').remove(u'\n').remove(QStringLiteral("Edit"));
    return texto;
}

TQRMemo *CrearMemoRestriccionesListado(QObject *Owner, TQRBand *PageHeader, const TQRImage *Logotipo, QWidget *Dialogo,
                                       const QString &GruposAnalisis)
{
    QWidget *origen = Dialogo ? Dialogo : HijoActivo();
    if (!PageHeader || PageHeader->BeforePrint || ListarRestriccionesActivo() != QLatin1String("SI")
        || (origen && origen->objectName() == QLatin1String("fGENECPRO")))
        return nullptr;
    QStringList posiciones;
    for (TQRPrintable *e : PageHeader->ControlList())
        if (e->metaObject() == &TQRLabel::staticMetaObject)
            posiciones << e->objectName() + u'=' + QString::number(e->Top());
    PosicionesCabeceraListado = posiciones.join(QStringLiteral("\r\n"));
    AlturaCabeceraListado = PageHeader->Height();
    RestriccionesPendientesListado = true;
    PageHeader->BeforePrint = [](QObject *s, bool &p) {
        if (fGENEINIC) fGENEINIC->PageHeaderBeforePrint(s, p);
    };
    auto *memo = new TQRMemo(Owner);
    memo->setObjectName(QStringLiteral("MemoRestriccionesListado"));
    memo->SetParent(PageHeader);
    memo->SetAutoSize(false);
    memo->SetWordWrap(true);
    memo->SetBounds(0, Logotipo ? Logotipo->Height() + 2 : 2, PageHeader->Width(), 17);
    TQRFont fuente;
    fuente.Size = 8;
    fuente.Color = ColorLegible(kGranate);
    memo->Font() = fuente;
    memo->SetTransparent(true);
    memo->SetText(TextoRestriccionesListado(origen, GruposAnalisis));
    MemoRestriccionesListado = memo;
    return memo;
}
