// Environment services of the kernel form that business code and forms call: an open MDI
// window by name, program names of the program map, universal path names, the workstation's
// hardware address, ISO 8601 week dates, starting a program, section names of a configuration
// text, activating a page, the remote-support client, HTML to plain text and pictures as
// Base64 text.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTabWidget>

#include <iterator>
#include "platform/rtl/Crlf.h"

namespace {

const QString kDireccionCero = QStringLiteral("00-00-00-00-00-00");

// The installation settings of the remote-support client (section "Configuración" of the INI
// file) and their defaults.
const QString kSeccionConfiguracionEntorno = QStringLiteral("Configuración");
const QString kClaveClienteSoporte = QStringLiteral("ClienteSoporteRemoto");
const QString kClienteSoportePorDefecto = QStringLiteral("SoporteRemotoKRM");
const QString kClaveDescargaSoporte = QStringLiteral("URLDescargaSoporteRemoto");
const QString kDescargaSoportePorDefecto = QStringLiteral("https://www.dorvantix.com/soporte-remoto");

QString ValorInstalacion(const QString &clave, const QString &porDefecto)
{
    const QString valor = TModuloDatos::LeerValorArchivoINI(QString(), kSeccionConfiguracionEntorno, clave, QString()).trimmed();
    return valor.isEmpty() ? porDefecto : valor;
}

// Six bytes as two upper-case hexadecimal digits each joined by "-"; empty for an address of
// another length.
QString TextoDireccionHardware(const QString &direccion)
{
    QString digitos = direccion;
    digitos.remove(u':').remove(u'-');
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]{12}$"));
    if (!hexadecimal.match(digitos).hasMatch()) return QString();
    digitos = digitos.toUpper();
    QStringList bytes;
    for (int i = 0; i < 12; i += 2)
        bytes << digitos.mid(i, 2);
    return bytes.join(u'-');
}

QStringList DireccionesInterfaces()
{
    QStringList direcciones;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces())
        if (!i.flags().testFlag(QNetworkInterface::IsLoopBack) && !i.hardwareAddress().isEmpty())
            direcciones << i.hardwareAddress();
    return direcciones;
}

QDate FechaDe(double Fecha)
{
    return DateTimeToQDate(Fecha);
}

// ---- HTML character references ----------------------------------------------------------------

const QHash<QString, char16_t> &EntidadesHTML()
{
    static const QHash<QString, char16_t> entidades = [] {
        QHash<QString, char16_t> e{
            {QStringLiteral("quot"), u'"'}, {QStringLiteral("amp"), u'&'}, {QStringLiteral("apos"), u'\''},
            {QStringLiteral("lt"), u'<'}, {QStringLiteral("gt"), u'>'},
            {QStringLiteral("OElig"), 0x152}, {QStringLiteral("oelig"), 0x153}, {QStringLiteral("Scaron"), 0x160},
            {QStringLiteral("scaron"), 0x161}, {QStringLiteral("Yuml"), 0x178}, {QStringLiteral("fnof"), 0x192},
            {QStringLiteral("circ"), 0x2C6}, {QStringLiteral("tilde"), 0x2DC}, {QStringLiteral("ensp"), 0x2002},
            {QStringLiteral("emsp"), 0x2003}, {QStringLiteral("thinsp"), 0x2009}, {QStringLiteral("zwnj"), 0x200C},
            {QStringLiteral("zwj"), 0x200D}, {QStringLiteral("lrm"), 0x200E}, {QStringLiteral("rlm"), 0x200F},
            {QStringLiteral("ndash"), 0x2013}, {QStringLiteral("mdash"), 0x2014}, {QStringLiteral("lsquo"), 0x2018},
            {QStringLiteral("rsquo"), 0x2019}, {QStringLiteral("sbquo"), 0x201A}, {QStringLiteral("ldquo"), 0x201C},
            {QStringLiteral("rdquo"), 0x201D}, {QStringLiteral("bdquo"), 0x201E}, {QStringLiteral("dagger"), 0x2020},
            {QStringLiteral("Dagger"), 0x2021}, {QStringLiteral("bull"), 0x2022}, {QStringLiteral("hellip"), 0x2026},
            {QStringLiteral("permil"), 0x2030}, {QStringLiteral("lsaquo"), 0x2039}, {QStringLiteral("rsaquo"), 0x203A},
            {QStringLiteral("euro"), 0x20AC}, {QStringLiteral("trade"), 0x2122},
        };
        // The Latin-1 names, codes 160 to 255 in order.
        const char *const latin1[] = {
            "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf",
            "laquo", "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro",
            "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest",
            "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute",
            "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute",
            "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute",
            "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil",
            "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth", "ntilde",
            "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc",
            "uuml", "yacute", "thorn", "yuml"};
        static_assert(std::size(latin1) == 96);
        for (int i = 0; i < 96; ++i)
            e.insert(QString::fromLatin1(latin1[i]), char16_t(160 + i));
        return e;
    }();
    return entidades;
}

// Named, decimal and hexadecimal character references decoded in one pass; unknown names and
// impossible code points stay as written.
QString DecodificarReferencias(const QString &texto)
{
    static const QRegularExpression referencia(
        QStringLiteral("&(?:#([0-9]{1,7})|#[xX]([0-9A-Fa-f]{1,6})|([A-Za-z][A-Za-z0-9]{1,7}));"));
    QString resultado;
    qsizetype ultimo = 0;
    QRegularExpressionMatchIterator it = referencia.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString sustituto;
        if (m.hasCaptured(3)) {
            const auto e = EntidadesHTML().constFind(m.captured(3));
            if (e != EntidadesHTML().constEnd()) sustituto = QChar(*e);
        } else {
            const uint codigo = m.hasCaptured(1) ? m.captured(1).toUInt() : m.captured(2).toUInt(nullptr, 16);
            if (codigo > 0 && codigo <= 0x10FFFF && !(codigo >= 0xD800 && codigo <= 0xDFFF)) {
                const char32_t c = codigo;
                sustituto = QString::fromUcs4(&c, 1);
            }
        }
        if (sustituto.isEmpty()) continue;
        resultado += QStringView(texto).mid(ultimo, m.capturedStart() - ultimo);
        resultado += sustituto;
        ultimo = m.capturedEnd();
    }
    resultado += QStringView(texto).mid(ultimo);
    return resultado;
}

} // namespace

QWidget *TfGENEINIC::GetFormByName(const QString &NombreForm)
{
    QMdiArea *area = TForm::MDIArea();
    if (!area) return nullptr;
    // The platform's list of MDI children: the top-most first.
    const QList<QMdiSubWindow *> ventanas = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = ventanas.crbegin(); it != ventanas.crend(); ++it)
        if (QWidget *forma = (*it)->widget(); forma && forma->objectName() == NombreForm)
            return forma;
    return nullptr;
}

QString TfGENEINIC::GetEntradaKRMVEXMAP(int Id)
{
    for (const QString &entrada : MapaProgramas) {
        bool ok = false;
        const int numero = ObtenerElemento(1, entrada, QStringLiteral("=")).toInt(&ok);
        if ((ok ? numero : 0) == Id) return ObtenerElemento(0, entrada, QStringLiteral("="));
    }
    return QString();
}

QString TfGENEINIC::GetUNCName(const QString &LocalPath)
{
    // Network shares are reached through their mount points here: a path is its own
    // universal name.
    return LocalPath;
}

QString TfGENEINIC::GetMACAddress(const QString &Opciones)
{
    const QStringList direcciones = DireccionesHardware ? DireccionesHardware() : DireccionesInterfaces();
    QString texto;
    for (const QString &direccion : direcciones) {
        const QString formateada = TextoDireccionHardware(direccion);
        if (formateada.isEmpty()) continue;
        texto = formateada;
        if (texto != kDireccionCero) break;
    }
    if (Opciones.contains(QLatin1String("SinSeparadores"))) {
        texto.remove(u'-');
        if (texto.isEmpty()) texto = QStringLiteral("000000000000");
    }
    return texto;
}

int TfGENEINIC::DiaSemana(double Fecha)
{
    return FechaDe(Fecha).dayOfWeek();
}

int TfGENEINIC::Semana(double Fecha)
{
    return FechaDe(Fecha).weekNumber();
}

double TfGENEINIC::FechaSemana(int Ejercicio, int Semana, int DiaDeSemana)
{
    return FechaSemanaISO(Ejercicio, Semana, DiaDeSemana);
}

int TfGENEINIC::UltimaSemanaEjercicio(int ElEjercicio)
{
    return UltimaSemanaISO(ElEjercicio);
}

void TfGENEINIC::EjercicioYSemana(double Fecha, int &ElEjercicio, int &Semana)
{
    // The week-numbering year of ISO 8601: the year that holds the week's Thursday.
    int anio = 0;
    Semana = FechaDe(Fecha).weekNumber(&anio);
    ElEjercicio = anio;
}

void TfGENEINIC::ExecuteWindowsProgram(const QString &Programa, const QString &Modo)
{
    EjecutarAplicacion(Programa, Modo);
}

QString TfGENEINIC::GetSeccionesTexto(const QString &Texto)
{
    static const QRegularExpression seccion(QStringLiteral("\\[.*\\]"));
    QString secciones;
    QRegularExpressionMatchIterator it = seccion.globalMatch(Texto);
    while (it.hasNext())
        secciones += it.next().captured(0) + kCRLF;
    secciones.remove(u'[');
    secciones.remove(u']');
    return secciones;
}

void TfGENEINIC::SetActiveTab(QWidget *PageControl, QWidget *Pagina)
{
    auto *paginas = qobject_cast<QTabWidget *>(PageControl);
    if (!paginas) return;
    const int indice = Pagina ? paginas->indexOf(Pagina) : -1;
    if (indice >= 0 && paginas->isTabVisible(indice)) {
        paginas->setCurrentIndex(indice);
        return;
    }
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->isTabVisible(i)) {
            paginas->setCurrentIndex(i);
            return;
        }
}

void TfGENEINIC::AccesoSoporteRemotoClick(QObject *)
{
    const QString cliente = generuti::UnirRuta(CarpetaPrograma,
                                               ValorInstalacion(kClaveClienteSoporte, kClienteSoportePorDefecto));
    if (QFileInfo(cliente).isFile())
        AbrirConProgramaDelUsuario(cliente);
    else
        AbrirConProgramaDelUsuario(DireccionDescargaSoporteRemoto());
}

QString TfGENEINIC::HtmlToText(const QString &Html)
{
    struct Paso { QRegularExpression patron; QString sustituto; };
    static const QList<Paso> pasos = [] {
        auto re = [](const char *p) { return QRegularExpression(QString::fromLatin1(p)); };
        return QList<Paso>{
            // 1. Line breaks.
            {re("(?i)<\\s*br\\s*/?\\s*>"), QStringLiteral("\r\n")},
            {re("(?i)<\\s*hr\\s*?\\s*>"), QStringLiteral("\r\n")},
            // 2. Block tags go without a replacement.
            {re("(?i)<\\s*/\\s*(p|div|h[1-6]|tr)\\s*>"), QString()},
            {re("(?i)<\\s*/\\s*(li)\\s*>"), QString()},
            {re("(?i)<\\s*(p|div|ul|ol|table|tr|li|h[1-6])(\\s[^>]*)?>"), QString()},
            // 3. Scripts and styles with their content.
            {re("(?is)<\\s*script\\b.*?</\\s*script\\s*>"), QString()},
            {re("(?is)<\\s*style\\b.*?</\\s*style\\s*>"), QString()},
            // 4. Every other tag.
            {re("(?s)<[^>]*>"), QString()},
        };
    }();
    QString texto = Html;
    for (const Paso &p : pasos)
        texto.replace(p.patron, p.sustituto);
    // 5. and 6. Character references; no-break spaces become blanks.
    texto = DecodificarReferencias(texto);
    texto.replace(QChar(0x00A0), u' ');
    texto.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // 7. to 9. Blank runs, blank lines, more than one empty line.
    static const QRegularExpression blancos(QStringLiteral("[ \\t]+"));
    static const QRegularExpression lineaEnBlanco(QStringLiteral("(\\r\\n)\\s+(\\r\\n)"));
    static const QRegularExpression saltos(QStringLiteral("(\\r\\n){3,}"));
    texto.replace(blancos, QStringLiteral(" "));
    texto.replace(lineaEnBlanco, QStringLiteral("\\1\\2"));
    texto.replace(saltos, QStringLiteral("\r\n\r\n"));
    // 10.
    return generuti::RecortarBlancos(texto);
}

QString TfGENEINIC::ImagenAStringBase64(const QString &NombreArchivo)
{
    if (!QFileInfo(NombreArchivo).isFile())
        throw EFileNotFoundException(QStringLiteral("No se encuentra el archivo: %1").arg(NombreArchivo));
    QFile archivo(NombreArchivo);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(NombreArchivo, archivo.errorString()));
    const QByteArray codigo = archivo.readAll().toBase64();
    QString texto;
    texto.reserve(codigo.size() + codigo.size() / 76 * 2);
    for (qsizetype i = 0; i < codigo.size(); i += 76) {
        if (i > 0) texto += kCRLF;
        texto += QLatin1String(codigo.mid(i, 76));
    }
    return texto;
}

QString TfGENEINIC::DireccionDescargaSoporteRemoto()
{
    return ValorInstalacion(kClaveDescargaSoporte, kDescargaSoportePorDefecto);
}
