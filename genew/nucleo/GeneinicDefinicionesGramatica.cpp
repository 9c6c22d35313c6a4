// The table-definition grammar: lines, elements, blocks, SQL names and column definitions.
#include "genew/nucleo/GeneinicDefiniciones.h"

#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/server/SqlParser.h"

#include <algorithm>
#include <mutex>

namespace definiciones {

namespace {

bool EsLetraASCII(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool EsDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A size that a statement may carry: decimal digits, or MAX where the type allows it.
bool EsTamanoValido(const QString &tamano, bool admiteMax)
{
    if (admiteMax && tamano.compare(QLatin1String("MAX"), Qt::CaseInsensitive) == 0) return true;
    if (tamano.isEmpty() || tamano.size() > 9) return false;
    for (QChar c : tamano)
        if (!EsDigito(c)) return false;
    return true;
}

} // namespace

QString RutaDefiniciones(const QString &extension)
{
    const QString ruta = ObtenerRutaDatabaseTxt();
    const qsizetype separador = std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
    const qsizetype punto = ruta.lastIndexOf(u'.');
    return (punto > separador ? ruta.left(punto) : ruta) + extension;
}

QStringList Lineas(const QString &texto)
{
    return generuti::LeerLineas(texto);
}

QStringList LineasArchivoCfg(const QString &texto)
{
    static std::mutex cerrojo;
    static QString ultimoTexto;
    static QStringList ultimasLineas;
    {
        std::lock_guard<std::mutex> bloqueo(cerrojo);
        if (texto == ultimoTexto && !ultimoTexto.isNull()) return ultimasLineas;
    }
    QStringList lineas = Lineas(texto);
    std::lock_guard<std::mutex> bloqueo(cerrojo);
    ultimoTexto = texto;
    ultimasLineas = lineas;
    return lineas;
}

QString UnirLineas(const QStringList &lineas)
{
    return generuti::EscribirLineas(lineas);
}

QString Elemento(const QString &linea, int i)
{
    return ObtenerElemento(i, linea, QStringLiteral("/"));
}

QString FechaLinea(const QString &linea)
{
    const qsizetype barra = linea.indexOf(u'|');
    if (barra < 0) return QString();
    const qsizetype fin = linea.indexOf(u'|', barra + 1);
    return fin < 0 ? linea.mid(barra + 1) : linea.mid(barra + 1, fin - barra - 1);
}

QStringList BloqueTabla(const QStringList &lineas, const QString &tabla,
                        Qt::CaseSensitivity sensibilidad)
{
    QStringList bloque;
    bool dentro = false;
    for (const QString &linea : lineas) {
        const bool delaTabla = !linea.isEmpty()
            && Elemento(linea, 0).compare(tabla, sensibilidad) == 0;
        if (delaTabla) {
            dentro = true;
            bloque << linea;
        } else if (dentro) {
            break;
        }
    }
    return bloque;
}

QString NormalizarNombreCampoSQL(const QString &nombre)
{
    QString n = nombre;
    if (n.contains(u'ñ')) n.replace(u'ñ', u'_');
    else if (n.contains(u'-')) n.remove(u'-');
    return n;
}

bool EsNombreObjetoSQLValido(const QString &nombre)
{
    if (nombre.isEmpty() || nombre.size() > 128) return false;
    const QChar primera = nombre.at(0);
    if (EsDigito(primera) || primera == u'$' || primera == u'@') return false;
    for (QChar c : nombre) {
        const bool permitido = c.isLetter() || EsDigito(c) || c == u'_' || c == u'#' || c == u'$'
            || c == u'@';
        if (!permitido) return false;
    }
    return true;
}

QString NombreSQL(const QString &nombre)
{
    bool simple = !nombre.isEmpty() && !EsDigito(nombre.at(0))
        && !server::sql::isReservedWord(nombre);
    for (qsizetype i = 0; simple && i < nombre.size(); ++i) {
        const QChar c = nombre.at(i);
        simple = EsLetraASCII(c) || EsDigito(c) || c == u'_';
    }
    if (simple) return nombre;
    QString dentro = nombre;
    dentro.replace(u']', QLatin1String("]]"));
    return u'[' + dentro + u']';
}

QString CamposIndiceSQL(const QString &campos)
{
    QStringList lista;
    for (const QString &campo : campos.split(u';')) {
        const QString c = campo.trimmed();
        if (!c.isEmpty()) lista << NombreSQL(NormalizarNombreCampoSQL(c));
    }
    return lista.join(u',');
}

QString TipoDecimalSQL(const QString &nombreCampo)
{
    return nombreCampo == QLatin1String("Cambio") || nombreCampo.contains(QLatin1String("Factor"))
        ? QStringLiteral("DECIMAL(28,12)")
        : QStringLiteral("DECIMAL(28,8)");
}

QString DefinicionColumnaSQL(const QString &linea, const QString &fechaCero)
{
    if (Elemento(linea, 1) != QLatin1String("C")) return QString();
    const QString campo = NormalizarNombreCampoSQL(Elemento(linea, 3));
    if (campo.isEmpty()) return QString();
    const QString n = NombreSQL(campo);
    const QString s = Elemento(linea, 5).trimmed();
    const QString vacio = QStringLiteral("''");
    switch (ObtenerTipoCampo(Elemento(linea, 4))) {
    case TFieldType::ftString:
        return EsTamanoValido(s, true) ? n + QStringLiteral(" VARCHAR(") + s + QStringLiteral(") DEFAULT ") + vacio
                                       : QString();
    case TFieldType::ftWideString:
        return EsTamanoValido(s, true) ? n + QStringLiteral(" NVARCHAR(") + s + QStringLiteral(") DEFAULT ") + vacio
                                       : QString();
    case TFieldType::ftSmallint:
        return n + QStringLiteral(" SMALLINT DEFAULT 0");
    case TFieldType::ftInteger:
        return n + QStringLiteral(" INTEGER DEFAULT 0");
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return n + u' ' + TipoDecimalSQL(campo) + QStringLiteral(" DEFAULT 0");
    case TFieldType::ftDateTime:
    case TFieldType::ftDate:
        return n + QStringLiteral(" DATETIME DEFAULT ") + Entrecomillar(fechaCero);
    case TFieldType::ftBoolean:
        return n + QStringLiteral(" BIT DEFAULT 0");
    case TFieldType::ftAutoInc:
        return n + QStringLiteral(" INTEGER IDENTITY(1,1)");
    case TFieldType::ftBlob:
        if (s.toUpper() == QLatin1String("0")) return n + QStringLiteral(" IMAGE ");
        return EsTamanoValido(s, true) ? n + QStringLiteral(" VARBINARY(") + s + QStringLiteral(") ") : QString();
    case TFieldType::ftMemo:
        return n + QStringLiteral(" TEXT DEFAULT ") + vacio;
    case TFieldType::ftGraphic:
        return n + QStringLiteral(" IMAGE ");
    default:
        return QString();
    }
}

QString TipoCampoUsuario(const QString &tipoCampo)
{
    if (tipoCampo == QLatin1String("Alfanumerico")) return QStringLiteral("ftString");
    if (tipoCampo == QLatin1String("Numerico")) return QStringLiteral("ftFloat");
    if (tipoCampo == QLatin1String("Entero")) return QStringLiteral("ftInteger");
    if (tipoCampo == QLatin1String("Fecha")) return QStringLiteral("ftDateTime");
    if (tipoCampo == QLatin1String("Texto")) return QStringLiteral("ftMemo");
    return QString();
}

} // namespace definiciones
