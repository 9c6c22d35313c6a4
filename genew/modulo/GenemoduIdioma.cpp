// Translated texts. The Spanish text is the key of TXIDIOMA (Idioma, ClaveTexto, Texto) in the
// general database. A text is looked up whole, then as a sentence template whose variable
// parts are "\X1", "\X2" …, then word by word; what has no translation stays as it is. Texts
// read once are served from CacheTraducciones afterwards.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "genew/datos/KRMDatabase.h"

#include <QStringList>
#include "platform/rtl/Crlf.h"

using namespace genemodu;

TStringList CacheTraducciones;

namespace {

constexpr int kMaximoLineasCache = 10000;
constexpr int kLineasDescartadasCache = 1001;

// True while a look-up statement runs: a message that its failure shows is not translated
// again (the message box translates its own texts), which would otherwise never end.
bool g_consultando = false;

bool BaseGeneralConectada()
{
    const TKRMDatabase *general = ConexionKernel(QStringLiteral("DatabaseGeneral"));
    return general && general->Connected();
}

// " COLLATE " and the collation of TXIDIOMA made accent-insensitive, or nothing when the
// collation is not known.
QString SufijoColacion()
{
    if (IntercalacionTextos.isEmpty()) return QString();
    QString colacion = IntercalacionTextos;
    const qsizetype as = colacion.indexOf(QLatin1String("_AS"));
    if (as >= 0) colacion.replace(as, 3, QStringLiteral("_AI"));
    return QStringLiteral(" COLLATE ") + colacion;
}

// The first column of the first row on the general database; empty when there is none or the
// statement failed (its failure is reported by the statement service).
QString Consultar(const QString &sentencia)
{
    g_consultando = true;
    QString r;
    try {
        r = TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("DatabaseGeneral"), QStringLiteral("XML"));
    } catch (...) {
        r.clear();
    }
    g_consultando = false;
    if (EsTextoError(r)) return QString();
    return r.section(kCRLF, 0, 0);
}

void AgregarACache(const QString &clave, const QString &valor)
{
    // A text with "=" cannot be a name of the list.
    if (clave.contains(u'=')) return;
    CacheTraducciones.Add(clave + u'=' + valor);
    if (CacheTraducciones.Count() > kMaximoLineasCache)
        for (int i = 0; i < kLineasDescartadasCache && CacheTraducciones.Count() > 0; ++i) CacheTraducciones.Delete(0);
}

bool EsTraduccionEnCache(const QString &texto)
{
    const QChar separador = CacheTraducciones.NameValueSeparator();
    for (int i = 0; i < CacheTraducciones.Count(); ++i) {
        // The value of each line without copying it: what follows its first separator.
        const QString &linea = CacheTraducciones[i];
        const qsizetype p = linea.indexOf(separador);
        if (p >= 0 && QStringView(linea).mid(p + 1) == texto) return true;
    }
    return false;
}

QString BuscarTraduccion(const QString &texto, const QString &idioma, const QString &opciones)
{
    if (texto.isEmpty()) return QString();
    const int indice = CacheTraducciones.IndexOfName(texto);
    if (indice < 0 && !texto.contains(u'=') && EsTraduccionEnCache(texto)) return texto;
    if (opciones.contains(QLatin1String("BuscarEnBD")) || indice < 0 || texto.contains(u'=')) {
        const QString respuesta = Consultar(QStringLiteral("SELECT TOP 1 Texto FROM TXIDIOMA   WHERE Idioma = ")
                                            + Entrecomillar(idioma) + QStringLiteral("    AND ClaveTexto = ")
                                            + Entrecomillar(texto) + SufijoColacion());
        if (!respuesta.isEmpty()) {
            AgregarACache(texto, respuesta);
            return respuesta;
        }
    }
    return CacheTraducciones.Values(texto);
}

// "Directo" puts a line break before and after every separator; "Inverso" undoes it.
QString AislarSeparador(const QString &texto, const QString &separador, const QString &modo)
{
    QString r = texto;
    const QString aislado = kCRLF + separador + kCRLF;
    if (modo == QLatin1String("Directo")) r.replace(separador, aislado);
    else if (modo == QLatin1String("Inverso")) r.replace(aislado, separador);
    return r;
}

// The tokens of a sentence: its words, and every "." on its own.
QStringList Tokens(const QString &texto)
{
    QString t = texto;
    t.replace(u' ', kCRLF);
    TStringList lineas;
    lineas.setText(AislarSeparador(t, QStringLiteral("."), QStringLiteral("Directo")));
    QStringList tokens;
    for (int i = 0; i < lineas.Count(); ++i) tokens << lineas[i];
    return tokens;
}

QString TraducirConPlantilla(const QString &texto, const QString &idioma, const QString &opciones)
{
    const QStringList tokens = Tokens(texto);
    const QString seleccion = QStringLiteral("FROM TXIDIOMA   WHERE Idioma = ") + Entrecomillar(idioma);

    // The key: the conditions that still find one, token by token.
    QString condiciones;
    QString clave;
    for (int i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens[i];
        if (token.isEmpty()) continue;
        const QString patron = i == 0 ? token + u'%' : i == tokens.size() - 1 ? u'%' + token : u'%' + token + u'%';
        const QString candidata = condiciones + QStringLiteral(" AND ClaveTexto LIKE ") + Entrecomillar(patron) + u' ';
        const QString encontrada = Consultar(QStringLiteral("SELECT TOP 1 ClaveTexto ") + seleccion + candidata + SufijoColacion());
        if (encontrada.isEmpty()) continue;
        condiciones = candidata;
        clave = encontrada;
    }
    if (clave.isEmpty() || !clave.contains(QLatin1String("\\X"))) return QString();

    // The text's tokens that the key does not hold, in runs, are the values 1, 2 …
    const QStringList tokensClave = Tokens(clave);
    QList<bool> claveCasada(tokensClave.size(), false);
    QList<bool> textoCasado(tokens.size(), false);
    for (int i = 0; i < tokens.size(); ++i) {
        for (int j = 0; j < tokensClave.size(); ++j) {
            if (claveCasada[j] || tokensClave[j] != tokens[i]) continue;
            claveCasada[j] = textoCasado[i] = true;
            break;
        }
    }
    QStringList valores;
    QStringList tramo;
    auto cerrarTramo = [&] {
        const QString valor = tramo.join(u' ').trimmed();
        tramo.clear();
        if (valor.isEmpty()) return;
        if (ValidarEntero(valor, QString()) || ValidarFecha(valor, QString()) || valor == texto) valores << valor;
        else valores << TModuloDatos::GetMsgIdiomaRecursivo(valor, QString(), idioma, opciones);
    };
    for (int i = 0; i < tokens.size(); ++i) {
        if (textoCasado[i]) cerrarTramo();
        else tramo << tokens[i];
    }
    cerrarTramo();

    // The translated template with the values in place of its placeholders.
    QString plantilla = Consultar(QStringLiteral("SELECT TOP 1 Texto ") + seleccion + condiciones + SufijoColacion());
    plantilla.replace(QLatin1String("\\ X"), QLatin1String("\\X"));
    QStringList tokensPlantilla = Tokens(plantilla);
    for (int n = 1; n <= valores.size(); ++n) {
        const QString marca = QStringLiteral("\\X") + QString::number(n);
        for (QString &token : tokensPlantilla) {
            if (!token.contains(marca)) continue;
            token = valores[n - 1];
            break;
        }
    }
    QString resultado = AislarSeparador(tokensPlantilla.join(kCRLF), QStringLiteral("."), QStringLiteral("Inverso"));
    resultado.replace(kCRLF, QLatin1String(" "));
    if (resultado.endsWith(u' ')) resultado.chop(1);
    return resultado;
}

} // namespace

QString TModuloDatos::GetMsgIdiomaRecursivo(const QString &ClaveTexto, const QString &Valores,
                                            const QString &Idioma, const QString &Opciones)
{
    QString resultado = ClaveTexto;
    if (ClaveTexto.isEmpty() || ClaveTexto.startsWith(QLatin1String("QR")) || ClaveTexto.startsWith(QLatin1String("LB"))
        || g_consultando || !BaseGeneralConectada())
        return resultado;
    const QString idioma = Idioma.isEmpty() ? IdiomaInterfaz : Idioma;
    if (!idioma.isEmpty()) {
        QString clave = ClaveTexto;
        clave.remove(u'&');
        clave = clave.trimmed();
        if (clave.size() < 2) return resultado;
        resultado = BuscarTraduccion(clave, idioma, Opciones);
        if (resultado.isEmpty()) resultado = TraducirConPlantilla(clave, idioma, Opciones);
        if (resultado.isEmpty()) {
            QStringList piezas;
            for (const QString &palabra : clave.split(u' ')) {
                const QString traduccion = BuscarTraduccion(palabra, idioma, Opciones);
                piezas << (traduccion.isEmpty() ? palabra : traduccion.left(palabra.size()));
            }
            resultado = piezas.join(u' ');
        }
        if (resultado.isEmpty()) resultado = clave;
    }
    if (!Valores.isEmpty()) {
        TStringList valores;
        valores.setText(Valores);
        for (int i = 0; i < valores.Count(); ++i) {
            const QString nombre = valores.Names(i);
            if (nombre.isEmpty()) continue;
            QString valor = valores.ValueFromIndex(i);
            // Values are translated only where texts are.
            if (!idioma.isEmpty()) {
                const QString traduccion = BuscarTraduccion(valor, idioma, Opciones);
                if (!traduccion.isEmpty()) valor = traduccion;
            }
            resultado.replace(u'$' + nombre, valor);
        }
    }
    return resultado;
}

QString TModuloDatos::GetMsgIdioma(const QString &ClaveTexto, const QString &Valores, const QString &Idioma)
{
    const QString resultado = GetMsgIdiomaRecursivo(ClaveTexto, Valores, Idioma, QString());
    if (!resultado.isEmpty() && resultado == ClaveTexto && CacheTraducciones.IndexOfName(ClaveTexto) < 0)
        AgregarACache(ClaveTexto, ClaveTexto);
    return resultado;
}

QString TModuloDatos::GetCamposIdioma(const QString &Campos, const QString &Idioma)
{
    QStringList traducidos;
    for (const QString &campo : Campos.split(u';')) traducidos << GetMsgIdioma(campo, QString(), Idioma);
    const QString resultado = traducidos.join(u';');
    return resultado.isEmpty() ? Campos : resultado;
}
