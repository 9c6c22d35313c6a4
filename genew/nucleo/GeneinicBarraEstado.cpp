// Texts in status bars: one simple text, or one text panel per "|"-separated item, each as wide
// as its text.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduServicios.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/StatusBar.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>

namespace {

QString TextoBarra(const QString &texto, const QStringList &valores, bool traducir)
{
    if (!traducir || texto.isEmpty()) return texto;
    const auto &traduccion = ServiciosModuloDatos().getMsgIdioma;
    return traduccion ? traduccion(texto, valores.join(QStringLiteral("\r\n")), QString()) : texto;
}

} // namespace

void TfGENEINIC::MensajeStatusBar(TStatusBar *StatusBar, const QString &Mensaje, const QStringList &Valores,
                                  const QString &Opciones)
{
    if (!StatusBar) return;
    QFont fuente = StatusBar->font();
    const int puntos = FuenteAplicacion.pointSize() > 0 ? FuenteAplicacion.pointSize() - 1 : fuente.pointSize();
    if (puntos > 0) fuente.setPointSize(qMax(1, ScaleValue(puntos)));
    StatusBar->setFont(fuente);
    StatusBar->ClearPanels();
    const bool traducir = !Opciones.contains(QLatin1String("SinTraducir"));
    if (StatusBar->SimplePanel()) {
        StatusBar->SetSimpleText(TextoBarra(Mensaje, Valores, traducir));
    } else {
        const QFontMetrics medidas(fuente);
        for (int i = 0;; ++i) {
            const QString item = ObtenerElemento(i, Mensaje, QStringLiteral("|"));
            if (i > 0 && item.isEmpty()) break;
            TStatusPanel &panel = StatusBar->AddPanel();
            panel.SetText(TextoBarra(item, Valores, traducir));
            panel.SetWidth(ScaleValue(medidas.horizontalAdvance(panel.Text())));
        }
    }
    StatusBar->repaint();
    QCoreApplication::processEvents();
}
