// The notes memo of a sales document's header.
#include "sales/ObservacionesVenta.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <exception>

namespace ventas {

TPopupMenu *CrearMenuObservaciones(QObject *duenio, TDBMemo *memo, std::initializer_list<SeccionObservaciones> secciones,
                                   const std::function<void(const QString &)> &insertar)
{
    auto *menu = new TPopupMenu(duenio);
    menu->setObjectName(QStringLiteral("MenuObservaciones"));
    for (const SeccionObservaciones &s : secciones) {
        auto *item = new TMenuItem(duenio);
        item->setObjectName(QString::fromLatin1(s.nombre));
        item->SetCaption(QString::fromUtf8(s.titulo));
        const QString linea = QString::fromUtf8(s.linea);
        item->OnClick = [insertar, linea](QObject *) { insertar(linea); };
        menu->Items()->Add(item);
    }
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(memo, &QWidget::customContextMenuRequested, duenio, [memo, menu](const QPoint &p) {
        const QPoint global = memo->mapToGlobal(p);
        menu->SetPopupComponent(memo);
        menu->Popup(global.x(), global.y());
    });
    return menu;
}

void InsertarLineaObservaciones(TDataSet *cabecera, const QString &linea)
{
    if (!cabecera->Active() || TModuloDatos::EsTablaVacia(cabecera)) return;
    if (!EnEdicion(cabecera)) {
        try {
            cabecera->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    TField *notas = cabecera->FieldByName(QStringLiteral("Observaciones"));
    QString texto = notas->AsString();
    if (!texto.isEmpty() && !texto.endsWith(u'\n')) texto += QStringLiteral("\r\n");
    notas->SetAsString(texto + linea);
}

} // namespace ventas
