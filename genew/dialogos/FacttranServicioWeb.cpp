// The sections, field list and credentials of a carrier's web-service configuration.
#include "genew/dialogos/FacttranServicioWeb.h"

#include "genew/modulo/SecretosLineas.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QRegularExpression>

namespace {

// Takes a carrier's configuration text apart into its "[Configuracion]" and "[Plantilla]" sections
// and puts it together again. The section functions extract one part each, CamposServicioWeb
// derives the editor's field list from the first, and UnirServicioWeb writes both back under their
// headings. They work on the strings they are given and keep no state.
const QString kFacttranSaltoWeb = QStringLiteral("\r\n");

QStringList FacttranLineas(const QString &Texto)
{
    // CR LF has to be the first alternative: if CR were tried before it, "a\r\nb" would split into
    // three lines with an empty one in the middle.
    return Texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// The text of the lines, none empty at its end.
QString FacttranUnir(QStringList Lineas)
{
    while (!Lineas.isEmpty() && Lineas.last().isEmpty()) Lineas.removeLast();
    return Lineas.join(kFacttranSaltoWeb);
}

} // namespace

QStringList ClavesConocidasServicioWeb()
{
    return {QStringLiteral("ProveedorServicio"), QStringLiteral("URL"),          QStringLiteral("Usuario"),
            QStringLiteral("ClaveAcceso"),       QStringLiteral("Impresora"),    QStringLiteral("Copias"),
            QStringLiteral("HoraTransporte"),    QStringLiteral("LogActivado"),  QStringLiteral("ValidarTipoServicio")};
}

QString SeccionConfiguracionServicioWeb(const QString &Texto)
{
    QStringList lineas = FacttranLineas(ExtraerEntre(Texto, QStringLiteral("[Configuracion]"), QStringLiteral("[")));
    // The text after the heading begins with the heading's own line break, which yields one empty
    // first line.
    if (!lineas.isEmpty() && lineas.first().isEmpty()) lineas.removeFirst();
    return FacttranUnir(lineas);
}

QString SeccionPlantillaServicioWeb(const QString &Texto)
{
    QStringList lineas;
    // Blank lines are dropped wherever they are, while the configuration loses them only at its
    // end.
    for (const QString &l : FacttranLineas(ExtraerEntre(Texto, QStringLiteral("[Plantilla]"), QStringLiteral("["))))
        if (!l.trimmed().isEmpty()) lineas << l;
    return lineas.join(kFacttranSaltoWeb);
}

QString CamposServicioWeb(const QString &Configuracion)
{
    QString campos;
    for (const QString &clave : ClavesConocidasServicioWeb()) campos += clave + u'=' + kFacttranSaltoWeb;
    for (const QString &linea : FacttranLineas(Configuracion)) {
        const qsizetype igual = linea.indexOf(u'=');
        // Skips lines without "=" and lines with nothing before it.
        if (igual <= 0) continue;
        const QString campo = linea.left(igual + 1);
        // The first test covers the key that opens the list, the second the rest. Requiring the
        // line break before the key keeps "Acceso=" from being taken as present because of
        // "ClaveAcceso=".
        if (!campos.startsWith(campo) && !campos.contains(kFacttranSaltoWeb + campo)) campos += campo + kFacttranSaltoWeb;
    }
    return campos;
}

QString UnirServicioWeb(const QString &Configuracion, const QString &Plantilla)
{
    // Both headings are written even when a section is empty.
    return QStringLiteral("[Configuracion]") + kFacttranSaltoWeb + Configuracion + kFacttranSaltoWeb
        + QStringLiteral("[Plantilla]") + kFacttranSaltoWeb + Plantilla;
}

// The last two are not among the known keys, so the editor lists them only when the configuration
// already has them.
QStringList ClavesSecretasServicioWeb()
{
    return {QStringLiteral("ClaveAcceso"), QStringLiteral("ClaveAnulacion"), QStringLiteral("ClientSecret")};
}

QString ClaveAccesoServicioWeb(const QString &CfgServicioWeb)
{
    // Extracting the section first keeps a line of the same name in "[Plantilla]" from being
    // taken.
    return ValorSecretoLineas(QStringLiteral("ClaveAcceso"), SeccionConfiguracionServicioWeb(CfgServicioWeb));
}
