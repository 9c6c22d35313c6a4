// The notification channel's names, drawn in the box's list and in the closed box.
#include "sales/FACTFDCACanales.h"

#include "platform/ui/DBComboBox.h"

#include <QEvent>
#include <QObject>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// The list's items show the channel's name instead of its code.
class DelegadoCanales : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &Valor, const QLocale &) const override
    {
        return NombreCanalNotificacion(Valor.toString());
    }
};

// The closed box draws the name of the code it holds.
class PintorCanales : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *Objeto, QEvent *Evento) override
    {
        auto *caja = qobject_cast<QComboBox *>(Objeto);
        if (!caja || Evento->type() != QEvent::Paint) return false;
        QStylePainter pintor(caja);
        QStyleOptionComboBox opcion;
        opcion.initFrom(caja);
        opcion.editable = caja->isEditable();
        opcion.frame = caja->hasFrame();
        opcion.currentText = NombreCanalNotificacion(caja->currentText());
        pintor.drawComplexControl(QStyle::CC_ComboBox, opcion);
        pintor.drawControl(QStyle::CE_ComboBoxLabel, opcion);
        return true;
    }
};

} // namespace

QString NombreCanalNotificacion(const QString &Codigo)
{
    if (Codigo == QLatin1String("0")) return QStringLiteral("Email");
    if (Codigo == QLatin1String("1")) return QStringLiteral("SMS");
    if (Codigo == QLatin1String("2")) return QStringLiteral("WhatsApp");
    return QString();
}

void MostrarCanalesNotificacion(TDBComboBox *Caja)
{
    Caja->setItemDelegate(new DelegadoCanales(Caja));
    Caja->installEventFilter(new PintorCanales(Caja));
}
