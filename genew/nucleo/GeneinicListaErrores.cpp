// The error and warning lines of a process shown as an HTML page in the detail viewer.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Crlf.h"
#include <QFont>

namespace {

const QString kSangria = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");

} // namespace

// Sorts the marked lines into errors and warnings, gives each non-empty group its heading, errors
// first, and joins the page with CR LF until one late replacement turns the breaks into HTML. With
// "$Warning$ B", "nota" and "$Error$ A", the page shows A, then B, and "nota" is dropped.
void TfGENEINIC::VerDetalleListaErrores(const QString &ListaErrores, const QString &Titulo)
{
    // 1. and 2.
    QString errores;
    QString avisos;
    for (const QString &linea : EliminarDuplicados(ListaErrores, kCRLF).split(kCRLF)) {
        // The mark must open the line and match in case; a line with a space before it lands in
        // neither group.
        if (linea.startsWith(QLatin1String("$Error$")))
            errores += kSangria + FmtTextoHTML(QStringLiteral("Color=Rojo"), linea) + kCRLF;
        else if (linea.startsWith(QLatin1String("$Warning$")))
            avisos += kSangria + QStringLiteral("<font color=\"orange\">") + linea + QStringLiteral("</font>") + kCRLF;
    }
    // 3. and 4.
    QString cuerpo;
    if (!errores.isEmpty())
        cuerpo += kCRLF + QStringLiteral("Los siguientes errores deben subsanarse antes de continuar con el proceso:") + kCRLF
                  + kCRLF + FmtTextoHTML(QStringLiteral("Color=Rojo"), errores);
    if (!avisos.isEmpty())
        cuerpo += kCRLF
                  + QStringLiteral("Los siguientes avisos puede que deban tenerse en cuenta antes de continuar con el proceso:")
                  + kCRLF + kCRLF + avisos;
    // 5.
    QString pagina;
    // Without a marked line the body is empty, so the page stays empty too, title included.
    if (!cuerpo.trimmed().isEmpty()) {
        const QString fuente = FuenteAplicacion.family();
        pagina = QStringLiteral("<div style=\"font-family:") + fuente + QStringLiteral("; font-size:140%;\"><center>")
                 + FmtTextoHTML(QStringLiteral("Color=Azul,Negrita"), Titulo) + QStringLiteral("</center><hr></div>")
                 + QStringLiteral("<div style=\"font-family:") + fuente + QStringLiteral(";\">") + cuerpo
                 + QStringLiteral("</div>");
        // HTML treats CR LF as plain space, so this must run after the whole page is joined.
        pagina.replace(kCRLF, QStringLiteral("<br>"));
    }
    // 6.
    pagina.remove(QStringLiteral("$Error$ "));
    // The mark goes only together with the space after it: "$Warning$ B" becomes "B", while
    // "$Warning$B" stays as it is.
    pagina.remove(QStringLiteral("$Warning$ "));
    // 7. The viewer shows nothing for an empty page.
    geneinic::Dialogo(DialogosNucleo().visualizarDetalle, "TfGENEDETA")(
        pagina, Titulo, QStringLiteral("Interprete=HTML") + kCRLF + QStringLiteral("Formato=640,480"));
}
