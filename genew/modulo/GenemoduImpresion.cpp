// Plain-text printing of the general data module.
#include "genew/modulo/GenemoduImpresion.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/Printers.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace genemodu {

QStringList LineasTextoImpreso(const QString &Texto, const QString &Titulo, const QString &Opciones)
{
    const int margen = std::max(0, ExtraerEntre(Opciones + u',', QStringLiteral("Margen="), QStringLiteral(","))
                                       .trimmed().toInt());
    const QString blancos = GenerarEspacios(margen);
    QStringList lineas;
    for (int i = 0; i < margen; ++i) lineas << QString();
    lineas << (blancos + Titulo + blancos).toUpper();
    lineas << QString();
    for (const QString &linea : generuti::LeerLineas(Texto)) lineas << blancos + linea + blancos;
    return lineas;
}

bool ImprimirLineas(const QStringList &Lineas, const QString &NombreTrabajo)
{
    QPrinter *dispositivo = DispositivoTrabajoImpresion();
    dispositivo->setDocName(NombreTrabajo);
    dispositivo->setFullPage(false);
    QPainter pintor;
    if (!pintor.begin(dispositivo)) return false;
    QFont fuente = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fuente.setPointSize(10);
    pintor.setFont(fuente);
    const QFontMetrics medidas(fuente, dispositivo);
    const int alto = dispositivo->pageRect(QPrinter::DevicePixel).toRect().height();
    const int paso = std::max(1, medidas.lineSpacing());
    int y = 0;
    bool escrito = true;
    for (const QString &linea : Lineas) {
        if (y > 0 && y + paso > alto) {
            if (!dispositivo->newPage()) {
                escrito = false;
                break;
            }
            y = 0;
        }
        pintor.drawText(0, y + medidas.ascent(), linea);
        y += paso;
    }
    // The job is closed in every case.
    return pintor.end() && escrito;
}

} // namespace genemodu

void TModuloDatos::ImprimirTexto(const QString &Texto, const QString &Titulo, const QString &Opciones)
{
    if (!genemodu::ImprimirLineas(genemodu::LineasTextoImpreso(Texto, Titulo, Opciones), Titulo))
        MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo el texto!"));
}
