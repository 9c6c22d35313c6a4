// The memo columns of the quality forms' lines grids: their cell text, drawing and editing.
#include "production/CalidadMemosRejilla.h"

#include "genew/dialogos/Genevmem.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBGridColumns.h"

#include <QPainter>
#include <QRect>

namespace {

bool EsMemo(const TField *Campo)
{
    if (!Campo) return false;
    const TFieldType tipo = Campo->DataType();
    return tipo == TFieldType::ftMemo || tipo == TFieldType::ftWideMemo || tipo == TFieldType::ftFmtMemo;
}

} // namespace

namespace calidad {

QString TextoCeldaMemo(const TField *Campo)
{
    if (!EsMemo(Campo)) return QString();
    if (Campo->FieldName() == QLatin1String("DescripcionAmpliada")) return QStringLiteral(" ...");
    QString texto = Campo->AsString();
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    return texto;
}

void DibujarCeldaMemo(TDBGrid *Grid, const QRect &Rect, TColumn *Column)
{
    QPainter *canvas = Grid ? Grid->Canvas() : nullptr;
    const TField *campo = Column ? Column->Field() : nullptr;
    if (!canvas || !EsMemo(campo)) return;
    const QString texto = TextoCeldaMemo(campo);
    canvas->fillRect(Rect, canvas->brush());
    if (campo->FieldName() == QLatin1String("DescripcionAmpliada"))
        canvas->drawText(Rect.adjusted(0, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, texto);
    else
        canvas->drawText(Rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, texto);
}

void EditarMemoLinea(TDataSet *Lineas, const QString &Campo, const QString &Sufijo)
{
    const QString titulo = QStringLiteral("Linea ") + Lineas->FieldByName(QStringLiteral("Linea"))->AsString() + Sufijo;
    Lineas->FieldByName(Campo)->SetAsString(VisualizarAsignarCampoTexto(Lineas, titulo, Campo));
}

} // namespace calidad
