// TbcExcel::CrearDocumento_2: a formatted workbook of one sheet from its three texts. The texts
// are read and checked completely before anything is written, so that a fault leaves no file.
#include "platform/comlib/NotacionExcel.h"
#include "platform/comlib/bcExcel.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <xlsxwriter.h>

#include <algorithm>
#include <optional>

using notacionexcel::Valor;

namespace {

struct Fuente
{
    QString nombre = QStringLiteral("Calibri");
    double tamanio = 11;
    bool negrita = false, cursiva = false, subrayado = false;
    std::optional<lxw_color_t> color;
};

struct Relleno
{
    bool solido = false;
    lxw_color_t color = 0;
};

struct Borde
{
    bool izquierda = false, arriba = false, derecha = false, abajo = false;
};

struct FormatoCelda
{
    int formatoNumerico = 0, fuente = 0, relleno = 0, borde = 0;
    uint8_t alineado = LXW_ALIGN_NONE;
};

struct Celda
{
    int fila = 0, columna = 0; // from 0
    QString valor;
    int estilo = -1; // position in FormatosCelda; -1 without one
};

struct Rango
{
    int fila1 = 0, columna1 = 0, fila2 = 0, columna2 = 0;
    bool Contiene(int f, int c) const { return f >= fila1 && f <= fila2 && c >= columna1 && c <= columna2; }
    bool Cruza(const Rango &o) const
    {
        return fila1 <= o.fila2 && o.fila1 <= fila2 && columna1 <= o.columna2 && o.columna1 <= columna2;
    }
};

struct Libro
{
    QList<Fuente> fuentes;
    QList<Relleno> rellenos;
    QList<Borde> bordes;
    QList<FormatoCelda> formatos;
    QList<Celda> celdas;
    QList<Rango> agrupadas;
    bool autoAjuste = false;
};

// The checks of one text; the first fault keeps its reason.
class Comprobador
{
public:
    explicit Comprobador(const QString &Texto) : m_texto(Texto) {}

    bool Fallo(const QString &que)
    {
        if (error.isEmpty()) error = QStringLiteral("%1: %2.").arg(m_texto, que);
        return false;
    }

    // Only the names given are members of the object.
    bool SoloMiembros(const Valor &v, std::initializer_list<const char *> nombres)
    {
        if (v.tipo != Valor::Tipo::Objeto) return Fallo(QStringLiteral("se esperaba un objeto"));
        for (const auto &[n, m] : v.miembros) {
            if (std::none_of(nombres.begin(), nombres.end(), [&](const char *x) { return n == QLatin1String(x); }))
                return Fallo(QStringLiteral("miembro desconocido \"%1\"").arg(n));
        }
        return true;
    }

    bool Lista(const Valor &v, const char *nombre, const std::vector<Valor> *&elementos)
    {
        static const std::vector<Valor> vacia;
        elementos = &vacia;
        const Valor *m = v.Miembro(QLatin1String(nombre));
        if (!m) return true;
        if (m->tipo != Valor::Tipo::Lista) return Fallo(QStringLiteral("\"%1\" debe ser una lista").arg(QLatin1String(nombre)));
        elementos = &m->elementos;
        return true;
    }

    bool Entero(const Valor &v, const char *nombre, qint64 minimo, qint64 maximo, int &destino)
    {
        const Valor *m = v.Miembro(QLatin1String(nombre));
        if (!m) return true;
        if (m->tipo != Valor::Tipo::Numero || m->numero < minimo || m->numero > maximo)
            return Fallo(QStringLiteral("\"%1\" debe ser un número entre %2 y %3").arg(QLatin1String(nombre)).arg(minimo).arg(maximo));
        destino = int(m->numero);
        return true;
    }

    bool Texto(const Valor &v, const char *nombre, QString &destino, bool obligatorio = false)
    {
        const Valor *m = v.Miembro(QLatin1String(nombre));
        if (!m) return obligatorio ? Fallo(QStringLiteral("falta \"%1\"").arg(QLatin1String(nombre))) : true;
        if (m->tipo != Valor::Tipo::Texto) return Fallo(QStringLiteral("\"%1\" debe ser un texto").arg(QLatin1String(nombre)));
        destino = m->texto;
        return true;
    }

    // A flag: absent is false; "true" or a number (0 is false).
    bool Marca(const Valor &v, const char *nombre, bool &destino)
    {
        const Valor *m = v.Miembro(QLatin1String(nombre));
        if (!m) return true;
        if (m->tipo == Valor::Tipo::Verdadero) destino = true;
        else if (m->tipo == Valor::Tipo::Numero && (m->numero == 0 || m->numero == 1)) destino = m->numero == 1;
        else return Fallo(QStringLiteral("\"%1\" debe ser true, 0 o 1").arg(QLatin1String(nombre)));
        return true;
    }

    bool Color(const Valor &v, const char *nombre, std::optional<lxw_color_t> &destino)
    {
        QString t;
        if (!Texto(v, nombre, t)) return false;
        if (t.isEmpty()) return true;
        static const QRegularExpression argb(QStringLiteral("^([0-9A-Fa-f]{2})?([0-9A-Fa-f]{6})$"));
        const QRegularExpressionMatch c = argb.match(t);
        if (!c.hasMatch()) return Fallo(QStringLiteral("color no válido \"%1\"").arg(t));
        destino = lxw_color_t(c.captured(2).toUInt(nullptr, 16));
        return true;
    }

    // A cell reference ("B7") to its row and column from 0.
    bool Referencia(const QString &ref, int &fila, int &columna)
    {
        static const QRegularExpression forma(QStringLiteral("^([A-Za-z]{1,3})([1-9][0-9]{0,6})$"));
        const QRegularExpressionMatch m = forma.match(ref.trimmed());
        if (!m.hasMatch()) return Fallo(QStringLiteral("referencia de celda no válida \"%1\"").arg(ref));
        int c = 0;
        for (const QChar ch : m.captured(1)) c = c * 26 + (ch.toUpper().unicode() - u'A' + 1);
        const int f = m.captured(2).toInt();
        if (c > TbcExcel::kMaxColumnas || f > TbcExcel::kMaxFilas)
            return Fallo(QStringLiteral("referencia de celda fuera de la hoja \"%1\"").arg(ref));
        fila = f - 1;
        columna = c - 1;
        return true;
    }

    QString error;

private:
    QString m_texto;
};

bool LeerTexto(const QString &Texto, const QString &Nombre, Valor &v, QString &msgError)
{
    if (notacionexcel::Leer(Texto, v, msgError)) return true;
    msgError = Nombre + QStringLiteral(": ") + msgError;
    return false;
}

bool LeerEstilos(const Valor &v, Libro &l, Comprobador &k)
{
    if (!k.SoloMiembros(v, {"Fuentes", "Rellenos", "Bordes", "FormatosCelda"})) return false;
    const std::vector<Valor> *fuentes, *rellenos, *bordes, *formatos;
    if (!k.Lista(v, "Fuentes", fuentes) || !k.Lista(v, "Rellenos", rellenos) || !k.Lista(v, "Bordes", bordes)
        || !k.Lista(v, "FormatosCelda", formatos))
        return false;
    for (const Valor &e : *fuentes) {
        Fuente f;
        int tamanio = 11;
        if (!k.SoloMiembros(e, {"Nombre", "Tamanio", "Negrita", "Cursiva", "Subrayado", "Color"}) || !k.Texto(e, "Nombre", f.nombre)
            || !k.Entero(e, "Tamanio", 1, 409, tamanio) || !k.Marca(e, "Negrita", f.negrita) || !k.Marca(e, "Cursiva", f.cursiva)
            || !k.Marca(e, "Subrayado", f.subrayado) || !k.Color(e, "Color", f.color))
            return false;
        f.tamanio = tamanio;
        l.fuentes << f;
    }
    for (const Valor &e : *rellenos) {
        QString patron = QStringLiteral("Ninguno");
        std::optional<lxw_color_t> color;
        if (!k.SoloMiembros(e, {"Patron", "Color"}) || !k.Texto(e, "Patron", patron) || !k.Color(e, "Color", color)) return false;
        if (patron != QLatin1String("Ninguno") && patron != QLatin1String("Solido"))
            return k.Fallo(QStringLiteral("patrón de relleno desconocido \"%1\"").arg(patron));
        l.rellenos << Relleno{patron == QLatin1String("Solido"), color.value_or(0xFFFFFF)};
    }
    for (const Valor &e : *bordes) {
        Borde b;
        if (!k.SoloMiembros(e, {"Izquierda", "Arriba", "Derecha", "Abajo"}) || !k.Marca(e, "Izquierda", b.izquierda)
            || !k.Marca(e, "Arriba", b.arriba) || !k.Marca(e, "Derecha", b.derecha) || !k.Marca(e, "Abajo", b.abajo))
            return false;
        l.bordes << b;
    }
    for (const Valor &e : *formatos) {
        FormatoCelda f;
        QString alineado;
        if (!k.SoloMiembros(e, {"IdFormatoNumerico", "IdFuente", "IdRelleno", "IdBorde", "Alineado"})
            || !k.Entero(e, "IdFormatoNumerico", 0, 49, f.formatoNumerico) || !k.Entero(e, "IdFuente", 0, l.fuentes.size() - 1, f.fuente)
            || !k.Entero(e, "IdRelleno", 0, l.rellenos.size() - 1, f.relleno) || !k.Entero(e, "IdBorde", 0, l.bordes.size() - 1, f.borde)
            || !k.Texto(e, "Alineado", alineado))
            return false;
        if (alineado == QLatin1String("Izquierda")) f.alineado = LXW_ALIGN_LEFT;
        else if (alineado == QLatin1String("Centro")) f.alineado = LXW_ALIGN_CENTER;
        else if (alineado == QLatin1String("Derecha")) f.alineado = LXW_ALIGN_RIGHT;
        else if (!alineado.isEmpty()) return k.Fallo(QStringLiteral("alineación desconocida \"%1\"").arg(alineado));
        l.formatos << f;
    }
    return true;
}

bool LeerDatos(const Valor &v, Libro &l, Comprobador &k)
{
    if (!k.SoloMiembros(v, {"Celdas"})) return false;
    const std::vector<Valor> *celdas;
    if (!k.Lista(v, "Celdas", celdas)) return false;
    for (const Valor &e : *celdas) {
        Celda c;
        QString id;
        if (!k.SoloMiembros(e, {"Id", "Valor", "Estilo"}) || !k.Texto(e, "Id", id, true) || !k.Referencia(id, c.fila, c.columna)
            || !k.Texto(e, "Valor", c.valor) || !k.Entero(e, "Estilo", 0, l.formatos.size() - 1, c.estilo))
            return false;
        if (c.valor.size() > TbcExcel::kMaxTexto) return k.Fallo(QStringLiteral("texto demasiado largo en la celda %1").arg(id));
        l.celdas << c;
    }
    return true;
}

bool LeerOpciones(const Valor &v, Libro &l, Comprobador &k)
{
    if (!k.SoloMiembros(v, {"CeldasAgrupadas", "ColumnasAutoFit"}) || !k.Marca(v, "ColumnasAutoFit", l.autoAjuste)) return false;
    const std::vector<Valor> *agrupadas;
    if (!k.Lista(v, "CeldasAgrupadas", agrupadas)) return false;
    for (const Valor &e : *agrupadas) {
        QString desde, hasta;
        Rango r;
        if (!k.SoloMiembros(e, {"Desde", "Hasta"}) || !k.Texto(e, "Desde", desde, true) || !k.Texto(e, "Hasta", hasta, true)
            || !k.Referencia(desde, r.fila1, r.columna1) || !k.Referencia(hasta, r.fila2, r.columna2))
            return false;
        if (r.fila2 < r.fila1 || r.columna2 < r.columna1 || (r.fila1 == r.fila2 && r.columna1 == r.columna2))
            return k.Fallo(QStringLiteral("rango agrupado no válido %1:%2").arg(desde, hasta));
        for (const Rango &o : l.agrupadas)
            if (o.Cruza(r)) return k.Fallo(QStringLiteral("el rango agrupado %1:%2 se cruza con otro").arg(desde, hasta));
        l.agrupadas << r;
    }
    return true;
}

// The workbook's formats, one per cell format, registered in their order so that a cell
// format's position is its style number in the file wherever an earlier one does not equal it.
QList<lxw_format *> CrearFormatos(lxw_workbook *wb, const Libro &l)
{
    QList<lxw_format *> out;
    for (const FormatoCelda &f : l.formatos) {
        lxw_format *x = workbook_add_format(wb);
        if (f.formatoNumerico != 0) format_set_num_format_index(x, uint8_t(f.formatoNumerico));
        if (f.fuente < l.fuentes.size()) {
            const Fuente &fu = l.fuentes[f.fuente];
            const QByteArray nombre = fu.nombre.toUtf8();
            // The workbook's default font is left as it is, so that a format equal to the
            // default one is the default style.
            if (!nombre.isEmpty() && fu.nombre != QLatin1String("Calibri")) format_set_font_name(x, nombre.constData());
            if (fu.tamanio != 11) format_set_font_size(x, fu.tamanio);
            if (fu.negrita) format_set_bold(x);
            if (fu.cursiva) format_set_italic(x);
            if (fu.subrayado) format_set_underline(x, LXW_UNDERLINE_SINGLE);
            if (fu.color) format_set_font_color(x, *fu.color);
        }
        if (f.relleno < l.rellenos.size() && l.rellenos[f.relleno].solido) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, l.rellenos[f.relleno].color);
        }
        if (f.borde < l.bordes.size()) {
            const Borde &b = l.bordes[f.borde];
            if (b.izquierda) format_set_left(x, LXW_BORDER_THIN);
            if (b.arriba) format_set_top(x, LXW_BORDER_THIN);
            if (b.derecha) format_set_right(x, LXW_BORDER_THIN);
            if (b.abajo) format_set_bottom(x, LXW_BORDER_THIN);
        }
        if (f.alineado != LXW_ALIGN_NONE) format_set_align(x, f.alineado);
        lxw_format_get_xf_index(x);
        out << x;
    }
    return out;
}

// The width a text takes in its font, in the sheet's character units.
double AnchoTexto(const QString &texto, const Fuente &f)
{
    qsizetype largo = 0;
    for (const QString &linea : texto.split(u'\n')) largo = std::max(largo, linea.size());
    return double(largo) * (f.tamanio / 11.0) * (f.negrita ? 1.1 : 1.0) + 2;
}

bool Escribir(lxw_workbook *wb, const Libro &l, QString &msgError)
{
    lxw_worksheet *hoja = workbook_add_worksheet(wb, "Hoja1");
    if (!hoja) {
        msgError = QStringLiteral("No se ha podido crear la hoja del libro.");
        return false;
    }
    const QList<lxw_format *> formatos = CrearFormatos(wb, l);
    const auto formato = [&](int estilo) { return estilo >= 0 ? formatos[estilo] : nullptr; };
    const auto comprobar = [&](lxw_error e) {
        if (e == LXW_NO_ERROR) return true;
        msgError = QString::fromUtf8(lxw_strerror(e));
        return false;
    };
    QHash<quint64, int> ultima; // cell → its last item: a repeated reference keeps the last
    for (int i = 0; i < l.celdas.size(); ++i) ultima[quint64(l.celdas[i].fila) << 20 | quint64(l.celdas[i].columna)] = i;
    QMap<int, double> anchos;
    for (int i = 0; i < l.celdas.size(); ++i) {
        const Celda &c = l.celdas[i];
        if (ultima.value(quint64(c.fila) << 20 | quint64(c.columna)) != i) continue;
        const QByteArray utf8 = c.valor.toUtf8();
        const lxw_error e = c.valor.isEmpty()
                                ? worksheet_write_blank(hoja, lxw_row_t(c.fila), lxw_col_t(c.columna), formato(c.estilo))
                                : worksheet_write_string(hoja, lxw_row_t(c.fila), lxw_col_t(c.columna), utf8.constData(), formato(c.estilo));
        if (!comprobar(e)) return false;
        const bool agrupada = std::any_of(l.agrupadas.begin(), l.agrupadas.end(),
                                          [&](const Rango &r) { return r.Contiene(c.fila, c.columna); });
        if (l.autoAjuste && !agrupada && !c.valor.isEmpty()) {
            const int fu = c.estilo >= 0 ? l.formatos[c.estilo].fuente : 0;
            const double ancho = AnchoTexto(c.valor, fu < l.fuentes.size() ? l.fuentes[fu] : Fuente());
            anchos[c.columna] = std::max(anchos.value(c.columna), ancho);
        }
    }
    for (const Rango &r : l.agrupadas) {
        // The range takes the value and format of its first cell.
        QString valor;
        int estilo = -1;
        const auto it = ultima.constFind(quint64(r.fila1) << 20 | quint64(r.columna1));
        if (it != ultima.constEnd()) {
            valor = l.celdas[*it].valor;
            estilo = l.celdas[*it].estilo;
        }
        const QByteArray utf8 = valor.toUtf8();
        if (!comprobar(worksheet_merge_range(hoja, lxw_row_t(r.fila1), lxw_col_t(r.columna1), lxw_row_t(r.fila2),
                                             lxw_col_t(r.columna2), utf8.constData(), formato(estilo))))
            return false;
    }
    for (auto it = anchos.cbegin(); it != anchos.cend(); ++it)
        if (!comprobar(worksheet_set_column(hoja, lxw_col_t(it.key()), lxw_col_t(it.key()),
                                            std::min(it.value(), TbcExcel::kMaxAncho), nullptr)))
            return false;
    return true;
}

} // namespace

bool TbcExcel::CrearDocumento_2(const QString &NombreArchivo, const QString &Estilos, const QString &Datos,
                                const QString &Opciones, QString &msgError)
{
    msgError.clear();
    if (QFileInfo(NombreArchivo).fileName().section(u'.', 0, 0).trimmed().isEmpty()) {
        msgError = QStringLiteral("Nombre de archivo no válido: \"%1\".").arg(NombreArchivo);
        return false;
    }
    // 1. The three texts, read and checked.
    Valor estilos, datos, opciones;
    if (!LeerTexto(Estilos, QStringLiteral("Estilos"), estilos, msgError) || !LeerTexto(Datos, QStringLiteral("Datos"), datos, msgError)
        || !LeerTexto(Opciones, QStringLiteral("Opciones"), opciones, msgError))
        return false;
    Libro libro;
    Comprobador ke(QStringLiteral("Estilos")), kd(QStringLiteral("Datos")), ko(QStringLiteral("Opciones"));
    if (!LeerEstilos(estilos, libro, ke)) return msgError = ke.error, false;
    if (!LeerDatos(datos, libro, kd)) return msgError = kd.error, false;
    if (!LeerOpciones(opciones, libro, ko)) return msgError = ko.error, false;
    // 2. The workbook, written under a work name beside the target.
    QString archivo, temporal;
    if (!PrepararDestino(NombreArchivo, archivo, temporal, msgError)) return false;
    const QByteArray ruta = QFile::encodeName(temporal);
    lxw_workbook *wb = workbook_new(ruta.constData());
    if (!wb) {
        msgError = QStringLiteral("No se ha podido crear el libro \"%1\".").arg(archivo);
        return false;
    }
    const bool escrito = Escribir(wb, libro, msgError);
    const lxw_error cierre = workbook_close(wb);
    if (!escrito || cierre != LXW_NO_ERROR) {
        if (escrito) msgError = QString::fromUtf8(lxw_strerror(cierre));
        QFile::remove(temporal);
        return false;
    }
    return InstalarArchivo(temporal, archivo, msgError);
}
