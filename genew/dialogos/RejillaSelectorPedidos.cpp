#include "genew/dialogos/RejillaSelectorPedidos.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/DBGridColumns.h"

#include <QPainter>

void RejillaSelectorColumnas(TKRMDBGrid *Grid,
                             std::initializer_list<std::tuple<const char *, const char *, int, bool>> Lista)
{
    for (const auto &[campo, titulo, ancho, soloLectura] : Lista) {
        TColumn *c = Grid->Columns().Add();
        c->SetFieldName(QString::fromLatin1(campo));
        c->Title().SetCaption(QString::fromUtf8(titulo));
        c->SetWidth(ancho);
        c->SetReadOnly(soloLectura);
    }
}

void RejillaSelectorMarca(TKRMDBGrid *Grid, const QRect &Rect, bool Marcado)
{
    QPainter *p = Grid->Canvas();
    if (!p) return;
    p->fillRect(Rect, p->brush());
    if (Marcado && fGENEINIC && !fGENEINIC->BMPSeleccionado.isNull()) {
        const QPixmap &imagen = fGENEINIC->BMPSeleccionado;
        p->drawPixmap(Rect.left() + (Rect.width() - imagen.width()) / 2, Rect.top() + (Rect.height() - imagen.height()) / 2,
                      imagen);
    }
}

bool RejillaSelectorValorEnLista(TKRMDBGrid *Grid, const QString &Campo, const QString &Valor)
{
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn *c = Grid->Columns()[i];
        if (c->FieldName() != Campo || c->PickList().isEmpty()) continue;
        if (c->PickList().contains(Valor)) return true;
        MensajeSegunSilencio(QStringLiteral("¡ El valor \"") + Valor + QStringLiteral("\" de la columna \"") + c->Title().Caption()
                             + QStringLiteral("\" no es correcto !"));
        Grid->setFocus();
        return false;
    }
    return true;
}

void RejillaSelectorOpcionesPedidos(TKRMDBGrid *Grid)
{
    Grid->SetOptions(TDBGridOption::dgTitles | TDBGridOption::dgIndicator | TDBGridOption::dgColumnResize | TDBGridOption::dgColLines
                     | TDBGridOption::dgRowLines | TDBGridOption::dgRowSelect | TDBGridOption::dgAlwaysShowSelection);
    Grid->SetReadOnly(true);
}

void RejillaSelectorOpcionesLineas(TKRMDBGrid *Grid)
{
    Grid->SetOptions(TDBGridOption::dgEditing | TDBGridOption::dgTitles | TDBGridOption::dgIndicator | TDBGridOption::dgColumnResize
                     | TDBGridOption::dgColLines | TDBGridOption::dgRowLines | TDBGridOption::dgTabs);
}
