// The reply report of a fiscal service: each "code|text|detail" line of the message with its
// code in bold and its text in red (purple for a warning), shown as HTML in the detail viewer.
// The service's codes and texts are escaped before they are marked up.
#include "fiscal/InformeRespuestaServicio.h"

#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/Form.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

namespace {

// Besides joining the lines it separates the viewer's options. The loop that trims the end of the
// body chops two characters, which is this text's length.
const QString kFinLineaInforme = QStringLiteral("\r\n");

// The default cursor while the report is built and shown.
struct CursorPorDefectoInforme
{
    // Decided once, so that the constructor and the destructor agree and each override is matched
    // by one restore. Without a GUI application the cursor is left alone.
    const bool puesto = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    CursorPorDefectoInforme()
    {
        if (puesto) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~CursorPorDefectoInforme()
    {
        if (puesto) QGuiApplication::restoreOverrideCursor();
    }
};

bool VentanaDeTicketsActiva()
{
    // There may be no MDI area or no active subwindow, and both cases count as not being in a
    // ticket form.
    QMdiArea *area = TForm::MDIArea();
    const QWidget *activo = area && area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
    return activo && (activo->objectName() == QLatin1String("fPUNTTICK") || activo->objectName() == QLatin1String("fPUNTTIC2"));
}

int EscaladoInforme(int valor)
{
    // The hook is optional; without it the pixel sizes are used unscaled.
    const auto &escala = HooksGenemodu().scaleValue;
    return escala ? escala(valor) : valor;
}

// The field of a "|"-separated line, from 1; empty beyond the last.
QString CampoLineaInforme(const QString &linea, int n)
{
    // section() counts from 0, hence n - 1: for "12|Text|More", n = 2 gives "Text" and n = 4 gives
    // an empty text.
    return linea.section(u'|', n - 1, n - 1);
}

} // namespace

void MostrarInformeServicio(const QString &Respuesta, const QString &Servicio, bool FiltrarTickets)
{
    // "\r\n" comes first in the pattern so that it counts as one break; otherwise it would split
    // twice and leave an empty line between two real ones.
    QStringList lineas = Respuesta.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // 1.
    if (FiltrarTickets && VentanaDeTicketsActiva())
        lineas.removeIf([](const QString &l) { return l.contains(QLatin1String("Recibido - ALTA")); });
    // 2.
    QString todo = lineas.join(kFinLineaInforme);
    if (QString(todo).remove(u'\r').remove(u'\n').trimmed().isEmpty()) return;
    // 3.
    const CursorPorDefectoInforme cursor;
    for (QString &linea : lineas) {
        // The mark is looked for in the whole line, not in one field, and it must be sought before
        // the line is replaced by its markup.
        const QString color = linea.contains(QLatin1String("Aviso:")) ? QStringLiteral("Color=Morado") : QStringLiteral("Color=Rojo");
        if (!linea.isEmpty())
            linea = QStringLiteral("<b>") + CampoLineaInforme(linea, 1).toHtmlEscaped() + QStringLiteral("</b>")
                  + TfGENEINIC::FmtTextoHTML(color, CampoLineaInforme(linea, 2).toHtmlEscaped()) + QStringLiteral(" - ")
                  + CampoLineaInforme(linea, 3).toHtmlEscaped();
        // A line without a third field, such as "12|Text", would end in a dangling " - ", so those
        // three characters are cut.
        if (linea.endsWith(QLatin1String(" - "))) linea.chop(3);
    }
    // 4.
    QString cuerpo = lineas.join(kFinLineaInforme);
    while (cuerpo.endsWith(kFinLineaInforme)) cuerpo.chop(2);
    // Line breaks become "<br>" only after the trailing ones have been dropped, so the page does
    // not end in blank lines.
    cuerpo.replace(kFinLineaInforme, QStringLiteral("<br>"));
    if (cuerpo.isEmpty()) cuerpo = QStringLiteral("<p>El envío de datos al servicio ha sido correcto.</p>");
    else cuerpo = todo.contains(QLatin1String("Aviso:"))
               ? QStringLiteral("<p>El envío de datos al servicio ha sido correcto, pero tiene los siguientes avisos:</p><p>") + cuerpo
                     + QStringLiteral("</p>")
               : QStringLiteral("<p>") + cuerpo + QStringLiteral("</p>");
    // 5.
    const QString pagina = QStringLiteral("<body style=\"font-size:%1px; font-family:Segoe UI;\">").arg(EscaladoInforme(12))
                         + QStringLiteral("  <p style=\"text-align:center; font-size:%1px; color:blue; font-weight: 700\">").arg(EscaladoInforme(13))
                         + QStringLiteral("    Informe de respuesta del servicio de<br>") + Servicio + QStringLiteral("<br><hr>") + QStringLiteral("  </p>")
                         + cuerpo + QStringLiteral("</body>");
    // 6.
    geneinic::Dialogo(DialogosNucleo().visualizarDetalle, "TfGENEDETA")(
        pagina, QStringLiteral("Informe de Respuesta"), QStringLiteral("Interprete=HTML") + kFinLineaInforme + QStringLiteral("Formato=500,400"));
}
