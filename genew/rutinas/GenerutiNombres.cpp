#include "genew/rutinas/GenerutiNombres.h"

#include "platform/rtl/Exceptions.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

struct NombreTipo {
    const char *nombre;
    TFieldType tipo;
};

// Every member's own name, in the order of the enumeration.
const std::array kTiposCampo = {
    NombreTipo{"ftUnknown", TFieldType::ftUnknown},
    NombreTipo{"ftString", TFieldType::ftString},
    NombreTipo{"ftSmallint", TFieldType::ftSmallint},
    NombreTipo{"ftInteger", TFieldType::ftInteger},
    NombreTipo{"ftWord", TFieldType::ftWord},
    NombreTipo{"ftBoolean", TFieldType::ftBoolean},
    NombreTipo{"ftFloat", TFieldType::ftFloat},
    NombreTipo{"ftCurrency", TFieldType::ftCurrency},
    NombreTipo{"ftBCD", TFieldType::ftBCD},
    NombreTipo{"ftDate", TFieldType::ftDate},
    NombreTipo{"ftTime", TFieldType::ftTime},
    NombreTipo{"ftDateTime", TFieldType::ftDateTime},
    NombreTipo{"ftBytes", TFieldType::ftBytes},
    NombreTipo{"ftVarBytes", TFieldType::ftVarBytes},
    NombreTipo{"ftAutoInc", TFieldType::ftAutoInc},
    NombreTipo{"ftBlob", TFieldType::ftBlob},
    NombreTipo{"ftMemo", TFieldType::ftMemo},
    NombreTipo{"ftGraphic", TFieldType::ftGraphic},
    NombreTipo{"ftFmtMemo", TFieldType::ftFmtMemo},
    NombreTipo{"ftFixedChar", TFieldType::ftFixedChar},
    NombreTipo{"ftWideString", TFieldType::ftWideString},
    NombreTipo{"ftLargeint", TFieldType::ftLargeint},
    NombreTipo{"ftGuid", TFieldType::ftGuid},
    NombreTipo{"ftFMTBcd", TFieldType::ftFMTBcd},
    NombreTipo{"ftWideMemo", TFieldType::ftWideMemo},
};

struct ColorConNombre {
    int rojo, verde, azul;
    const char *constante;
    const char *nombre;
    const char *otros[2];
};

const std::array kColores = {
    ColorConNombre{0, 0, 0, "clBlack", "Negro", {}},
    ColorConNombre{128, 0, 0, "clMaroon", "Rojo Oscuro", {}},
    ColorConNombre{255, 0, 0, "clRed", "Rojo", {}},
    ColorConNombre{0, 128, 0, "clGreen", "Verde", {}},
    ColorConNombre{128, 128, 0, "clOlive", "Oliva", {}},
    ColorConNombre{0, 255, 0, "clLime", "Verde Claro", {}},
    ColorConNombre{255, 255, 0, "clYellow", "Amarillo", {}},
    ColorConNombre{0, 0, 128, "clNavy", "Azul Marino", {}},
    ColorConNombre{128, 0, 128, "clPurple", "Purpura", {}},
    ColorConNombre{0, 128, 128, "clTeal", "Esmeralda", {}},
    ColorConNombre{128, 128, 128, "clDkGray", "Gris Oscuro", {"Gris", "clGray"}},
    ColorConNombre{192, 192, 192, "clLtGray", "Gris Claro", {"Plateado", "clSilver"}},
    ColorConNombre{0, 0, 255, "clBlue", "Azul", {}},
    ColorConNombre{255, 0, 255, "clFuchsia", "Fucsia", {}},
    ColorConNombre{0, 255, 255, "clAqua", "Aguamarina", {}},
    ColorConNombre{255, 255, 255, "clWhite", "Blanco", {}},
    ColorConNombre{166, 202, 240, "clSkyBlue", "Azul Celeste", {}},
    ColorConNombre{192, 220, 192, "clMoneyGreen", "Verde Claro 2", {}},
    ColorConNombre{255, 251, 240, "clCream", "Crema", {}},
    ColorConNombre{160, 160, 164, "clMedGray", "Gris Medio", {}},
};

int Valor(const ColorConNombre &c)
{
    return c.rojo + c.verde * 256 + c.azul * 65536;
}

const ColorConNombre *BuscarColor(int color)
{
    for (const ColorConNombre &c : kColores)
        if (Valor(c) == color)
            return &c;
    return nullptr;
}

struct Movimiento {
    const char *codigo;
    const char *descripcion;
};

const std::array kMovimientos = {
    Movimiento{"EC", "Entrada por Compra a Proveedor"},
    Movimiento{"EDE", "Entrada por Desperdicio"},
    Movimiento{"EDF", "Entrada por Defectuosas"},
    Movimiento{"EDV", "Entrada por Devolución de Venta"},
    Movimiento{"EEX", "Entrada por Operaciones en el Exterior"},
    Movimiento{"EI", "Entrada Interna"},
    Movimiento{"EOF", "Entrada por Orden de Fabricación"},
    Movimiento{"ET", "Entrada por Traspaso desde Almacén"},
    Movimiento{"I", "Inventario"},
    Movimiento{"R", "Regularización"},
    Movimiento{"SDC", "Salida por Devolución de Compra"},
    Movimiento{"SDF", "Salida por Defectuosas"},
    Movimiento{"SEX", "Salida por Operaciones en el Exterior"},
    Movimiento{"SI", "Salida Interna"},
    Movimiento{"SOF", "Salida por Orden de Fabricación"},
    Movimiento{"ST", "Salida por Traspaso a Almacén"},
    Movimiento{"SV", "Salida por Venta a Cliente"},
};

const std::array<const char *, 4> kEstilos = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeout"};
const std::array<const char *, 4> kEstilosEspanol = {"Negrita", "Italica", "Subrayado", "Tachado"};

// The classic Windows values of the system colours, by index, for when no application palette
// is there to ask.
constexpr std::array<int, 31> kColoresSistema = {
    0xC8C8C8, 0xA56E3A, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

// The palette role that plays each system colour here (-1: keep the classic value).
int RolSistema(int indice)
{
    switch (indice) {
    case 4: case 15: case 22: case 30: return QPalette::Button;      // menu, button face …
    case 5: return QPalette::Base;                                    // window
    case 7: case 8: return QPalette::Text;                            // menu and window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Mid;                                    // button shadow
    case 17: return QPalette::PlaceholderText;                        // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;                                  // button highlight
    case 21: return QPalette::Shadow;                                 // dark shadow
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    case 26: return QPalette::Link;                                   // hot light
    default: return -1;
    }
}

int LeerPar(const QString &texto, int desde)
{
    const QString par = texto.mid(desde - 1, 2);
    bool ok = par.size() == 2;
    const int valor = ok ? par.toInt(&ok, 16) : 0;
    if (!ok || par.startsWith(u'+') || par.startsWith(u'-') || par.contains(u' '))
        throw EConvertError(QStringLiteral("'$%1' is not a valid integer value").arg(par));
    return valor;
}

} // namespace

namespace generuti {

int ResolverColor(int color)
{
    if (color >= 0)
        return color;
    const int indice = color & 0xFF;
    if (indice >= int(kColoresSistema.size()))
        return 0;
    const int rol = RolSistema(indice);
    if (rol >= 0 && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QColor c = QGuiApplication::palette().color(QPalette::ColorRole(rol));
        return c.red() + c.green() * 256 + c.blue() * 65536;
    }
    return kColoresSistema[indice];
}

int LeerEntero(const QString &texto, int defecto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        negativo = texto.at(i++) == u'-';
    int base = 10;
    if (texto.mid(i, 1) == u"$") {
        base = 16;
        i += 1;
    } else if (texto.mid(i, 2).compare(u"0x", Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    }
    const QString digitos = texto.mid(i);
    if (digitos.isEmpty())
        return defecto;
    for (const QChar c : digitos)
        if (!(base == 16 ? QStringLiteral("0123456789abcdefABCDEF").contains(c) : c.isDigit())
            || c.unicode() > 127)
            return defecto;
    bool ok = false;
    const quint64 magnitud = digitos.toULongLong(&ok, base);
    if (!ok)
        return defecto;
    if (base == 16) {
        if (magnitud > 0xFFFFFFFFull)
            return defecto;
        const int valor = int(quint32(magnitud));
        return negativo ? -valor : valor;
    }
    if (magnitud > (negativo ? 2147483648ull : 2147483647ull))
        return defecto;
    return negativo ? int(-qint64(magnitud)) : int(magnitud);
}

} // namespace generuti

TFieldType ObtenerTipoCampo(const QString &nombre)
{
    if (nombre == u"ftAnsiString")
        return TFieldType::ftString;
    if (nombre == u"ftSmallInt")
        return TFieldType::ftSmallint;
    for (const NombreTipo &t : kTiposCampo)
        if (nombre == QLatin1String(t.nombre))
            return t.tipo;
    return TFieldType::ftUnknown;
}

QString ObtenerNombreTipoCampo(TFieldType tipo)
{
    if (tipo == TFieldType::ftBCD)
        return QStringLiteral("ftFloat");
    // Only the members from ftString to the last of the original set are written by name.
    if (int(tipo) < int(TFieldType::ftString) || int(tipo) > int(TFieldType::ftFmtMemo))
        return QStringLiteral("ftUnknown");
    for (const NombreTipo &t : kTiposCampo)
        if (t.tipo == tipo)
            return QLatin1String(t.nombre);
    return QStringLiteral("ftUnknown");
}

QString ObtenerNombreColorVCL(int color)
{
    const ColorConNombre *c = BuscarColor(color);
    return c ? QString::fromLatin1(c->constante) : QString();
}

QString ObtenerNombreColor(int color)
{
    const ColorConNombre *c = BuscarColor(color);
    return c ? QString::fromUtf8(c->nombre) : QString::number(color);
}

int ObtenerColorPorNombre(const QString &nombre)
{
    for (const ColorConNombre &c : kColores) {
        if (nombre == QLatin1String(c.constante) || nombre == QString::fromUtf8(c.nombre))
            return Valor(c);
        for (const char *otro : c.otros)
            if (otro && nombre == QLatin1String(otro))
                return Valor(c);
    }
    return 0;
}

int ObtenerColor(const QString &texto)
{
    const int color = ObtenerColorPorNombre(texto);
    return color != 0 ? color : generuti::LeerEntero(texto, 0);
}

int ConvertirTextoEnColor(const QString &texto)
{
    if (!texto.startsWith(u'$'))
        return ObtenerColorPorNombre(texto);
    const int rojo = LeerPar(texto, 8);
    const int verde = LeerPar(texto, 6);
    const int azul = LeerPar(texto, 4);
    return rojo + verde * 256 + azul * 65536;
}

QString ConvertirColorEnHexadecimal(int color)
{
    const int rgb = generuti::ResolverColor(color);
    return QStringLiteral("%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString ObtenerNombreEstiloFuente(int estilos)
{
    for (int i = 0; i < int(kEstilos.size()); ++i)
        if ((estilos & 0xFF) == (1 << i))
            return QLatin1String(kEstilos[i]);
    return {};
}

int ObtenerEstiloFuente(const QString &nombre)
{
    for (int i = 0; i < int(kEstilos.size()); ++i)
        if (nombre == QLatin1String(kEstilos[i]) || nombre == QLatin1String(kEstilosEspanol[i]))
            return i;
    return kSinEstiloFuente;
}

QString ObtenerNombreTipoMovimiento(const QString &codigo)
{
    for (const Movimiento &m : kMovimientos)
        if (codigo == QLatin1String(m.codigo))
            return QString::fromUtf8(m.descripcion);
    return {};
}
