// The writer of the platform's own XML layout.
#include "edi/ODETMODUXmlPropio.h"

#include "platform/rtl/DateTime.h"

#include <QFile>

#include <cmath>

QString NumeroXmlPropio(double Valor)
{
    if (!std::isfinite(Valor) || Valor == 0) return QStringLiteral("0");
    // The layout fixes "." whatever the regional settings: Qt's C-locale form.
    return QString::number(Valor, 'g', 15);
}

QString FechaXmlPropio(TDateTime Fecha)
{
    if (Fecha == 0) return QString();
    int a = 0, m = 0, d = 0;
    DecodeDate(Fecha, a, m, d);
    return QStringLiteral("%1-%2-%3").arg(a, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

TEscritorXmlPropio::TEscritorXmlPropio()
{
    m_lineas << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

QString TEscritorXmlPropio::Escapar(const QString &Texto)
{
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        const char16_t u = c.unicode();
        if (u == u'&') r += QStringLiteral("&amp;");
        else if (u == u'<') r += QStringLiteral("&lt;");
        else if (u == u'>') r += QStringLiteral("&gt;");
        else if (u == u'"') r += QStringLiteral("&quot;");
        else if (u == u'\'') r += QStringLiteral("&apos;");
        else if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue; // not allowed in XML
        else if (u == 0xFFFE || u == 0xFFFF) continue;
        else r += c;
    }
    return r;
}

QString TEscritorXmlPropio::Etiqueta(const QString &Elemento, const Atributos &Attrs) const
{
    QString t = u'<' + Elemento;
    for (const auto &a : Attrs) t += u' ' + a.first + QStringLiteral("=\"") + Escapar(a.second) + u'"';
    return t + u'>';
}

void TEscritorXmlPropio::Abrir(const QString &Elemento, const Atributos &Attrs)
{
    m_lineas << Sangria() + Etiqueta(Elemento, Attrs);
    m_abiertos << Elemento;
}

void TEscritorXmlPropio::Cerrar()
{
    if (m_abiertos.isEmpty()) return;
    const QString elemento = m_abiertos.takeLast();
    m_lineas << Sangria() + QStringLiteral("</") + elemento + u'>';
}

void TEscritorXmlPropio::Valor(const QString &Elemento, const QString &Texto, const Atributos &Attrs)
{
    m_lineas << Sangria() + Etiqueta(Elemento, Attrs) + Escapar(Texto) + QStringLiteral("</") + Elemento + u'>';
}

void TEscritorXmlPropio::Direccion(const TDireccionXmlPropio &D, bool ConPais)
{
    Abrir(QStringLiteral("Direccion"));
    Valor(QStringLiteral("NombreEntidad"), D.NombreEntidad);
    Valor(QStringLiteral("Direccion"), D.Direccion);
    Valor(QStringLiteral("CodigoPostal"), D.CodigoPostal);
    if (ConPais) Valor(QStringLiteral("Pais"), D.Pais);
    Valor(QStringLiteral("Region"), D.Region);
    Valor(QStringLiteral("Ciudad"), D.Ciudad);
    Cerrar();
}

void TEscritorXmlPropio::Entidad(const QString &Elemento, const QString &CIF, const TDireccionXmlPropio &D,
                                 bool ConPais)
{
    Abrir(Elemento);
    Abrir(QStringLiteral("ListIdentificadores"));
    Valor(QStringLiteral("Identificador"), CIF, {{QStringLiteral("tipo"), QStringLiteral("NIF")}});
    Cerrar();
    Direccion(D, ConPais);
    Cerrar();
}

void TEscritorXmlPropio::DescuentoCargo(bool Descuento, const QString &Tipo, int Secuencia, double Base,
                                        double Porcentaje, double Importe)
{
    Abrir(QStringLiteral("DescuentoCargo"), {{QStringLiteral("descuento"), Descuento ? QStringLiteral("true") : QStringLiteral("false")},
                                             {QStringLiteral("tipo"), Tipo},
                                             {QStringLiteral("secuencia"), QString::number(Secuencia)}});
    Numero(QStringLiteral("BaseImponible"), Base);
    Numero(QStringLiteral("Porcentaje"), Porcentaje);
    Numero(QStringLiteral("Importe"), Importe);
    Cerrar();
}

void TEscritorXmlPropio::Impuesto(const QString &Tipo, double Base, double Porcentaje, double Importe)
{
    Abrir(QStringLiteral("Impuesto"), {{QStringLiteral("tipo"), Tipo}});
    Numero(QStringLiteral("BaseImponible"), Base);
    Numero(QStringLiteral("Porcentaje"), Porcentaje);
    Numero(QStringLiteral("Importe"), Importe);
    Cerrar();
}

void TEscritorXmlPropio::DescuentoLinea(int Secuencia, double Porcentaje)
{
    Abrir(QStringLiteral("DescuentoCargo"), {{QStringLiteral("descuento"), QStringLiteral("true")},
                                             {QStringLiteral("tipo"), QStringLiteral("TD")},
                                             {QStringLiteral("secuencia"), QString::number(Secuencia)}});
    Numero(QStringLiteral("Porcentaje"), Porcentaje);
    Cerrar();
}

void TEscritorXmlPropio::ImpuestoLinea(const QString &Tipo, double Porcentaje)
{
    Abrir(QStringLiteral("Impuesto"), {{QStringLiteral("tipo"), Tipo}});
    Numero(QStringLiteral("Porcentaje"), Porcentaje);
    Cerrar();
}

bool TEscritorXmlPropio::Guardar(const QString &Path) const
{
    QString texto = Texto();
    texto.remove(QStringLiteral("\r\n"));
    texto += QStringLiteral("\r\n");
    QFile f(Path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray datos = QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
    return f.write(datos) == datos.size();
}
