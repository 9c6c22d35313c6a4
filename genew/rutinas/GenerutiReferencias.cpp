#include "genew/rutinas/GenerutiReferencias.h"

#include "genew/rutinas/GenerutiTextos.h"

namespace {

bool Contiene(const QString &texto, const char *codigo)
{
    return texto.contains(QLatin1String(codigo), Qt::CaseSensitive);
}

// Item `item` of the reference from its fourth character on (past its code), cut at "/".
QString ValorTrasCodigo(int item, const QString &referencia)
{
    return ObtenerElemento(item, referencia.mid(3), QStringLiteral("/"));
}

// Everything after the first "/" of the reference; empty when it has none.
QString TrasPrimeraBarra(const QString &referencia)
{
    const qsizetype barra = referencia.indexOf(u'/');
    return barra < 0 ? QString() : referencia.mid(barra + 1);
}

} // namespace

bool EsReferenciaOF(const QString &texto) { return Contiene(texto, "OF:"); }
bool EsReferenciaII(const QString &texto) { return Contiene(texto, "II:"); }
bool EsReferenciaOT(const QString &texto) { return Contiene(texto, "OT:"); }
bool EsReferenciaUC(const QString &texto) { return Contiene(texto, "UC:"); }
bool EsReferenciaUE(const QString &texto) { return Contiene(texto, "UE:"); }
bool EsReferenciaUI(const QString &texto) { return Contiene(texto, "UI:"); }
bool EsReferenciaPP(const QString &texto) { return Contiene(texto, "PP:"); }
bool EsReferenciaRE(const QString &texto) { return Contiene(texto, "RE:"); }
bool EsReferenciaPC(const QString &texto) { return Contiene(texto, "PC:"); }
bool EsReferenciaAL(const QString &texto) { return Contiene(texto, "AL:"); }
bool EsReferenciaRU(const QString &texto) { return Contiene(texto, "RU:"); }
bool EsReferenciaOE(const QString &texto) { return Contiene(texto, "OE:"); }

bool EsArticuloSinPrefijo(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const char *codigo : {"OF:", "UC:", "UE:", "UI:", "OT:", "OE:", "II:", "RE:", "PP:",
                               "PC:", "RU:"}) {
        if (Contiene(texto, codigo))
            return false;
    }
    return true;
}

QString ObtenerParteReferencia(const QString &parte, const QString &destino)
{
    QString r = destino;
    if (r.contains(u',')) {
        const bool delPedido = parte == QLatin1String("PP") || parte == QLatin1String("LPP");
        r = ObtenerElemento(delPedido ? 0 : 1, r, QStringLiteral(","));
    }

    if (parte.compare(QLatin1String("DOC"), Qt::CaseInsensitive) == 0) {
        const QString documento = ObtenerElemento(0, r, QStringLiteral("/"));
        if (documento.contains(u':'))
            return ObtenerElemento(1, documento, QStringLiteral(":"));
        return documento;
    }
    if (parte.compare(QLatin1String("LIN"), Qt::CaseInsensitive) == 0
        || parte == QLatin1String("LPP"))
        return ObtenerElemento(1, r, QStringLiteral("/"));

    struct Parte
    {
        const char *nombre;
        const char *codigo;
        int item; // -1: everything after the first "/"
    };
    static const Parte partes[] = {
        {"OF", "OF:", 0}, {"SEC", "OF:", 1}, {"OE", "OE:", 0}, {"LEX", "OE:", 1},
        {"PP", "PP:", 0}, {"RE", "RE:", 0},  {"II", "II:", 0}, {"UC", "UC:", -1},
        {"UE", "UE:", -1}, {"UI", "UI:", -1}, {"PC", "PC:", 0}, {"AL", "AL:", 0},
    };
    if (parte == QLatin1String("OT")) {
        if (EsReferenciaOT(r) || EsReferenciaUC(r) || EsReferenciaUE(r) || EsReferenciaUI(r))
            return ValorTrasCodigo(0, r);
        return {};
    }
    for (const Parte &p : partes) {
        if (parte != QLatin1String(p.nombre))
            continue;
        if (!Contiene(r, p.codigo))
            return {};
        return p.item < 0 ? TrasPrimeraBarra(r) : ValorTrasCodigo(p.item, r);
    }
    return {};
}
