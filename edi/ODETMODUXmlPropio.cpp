// The writer of the platform's own XML layout.
#include "edi/ODETMODUXmlPropio.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"
#include "platform/rtl/DateTime.h"

#include <QFile>

#include <cmath>

// Builds an XML document as a list of text lines and saves it as one file. The free functions turn
// query columns and general parameters into trimmed text, numbers and dates, with empty text or 0
// for what is absent, and the writer's block methods put those values into elements. Abrir and
// Cerrar keep a stack of open element names that gives both the closing tags and the indentation,
// so each Abrir needs its own Cerrar. Guardar writes what has been built and does not close
// elements still open.
QString NumeroXmlPropio(double Valor)
{
    // Infinities and NaN have no numeric form in the layout, so they are written as 0. Negative
    // zero compares equal to 0 and takes the same way out.
    if (!std::isfinite(Valor) || Valor == 0) return QStringLiteral("0");
    // The layout fixes "." whatever the regional settings: Qt's C-locale form.
    return QString::number(Valor, 'g', 15);
}

QString FechaXmlPropio(TDateTime Fecha)
{
    // Day zero is also what FechaCampoXmlPropio returns for a null or absent column, so a missing
    // date gives an empty element and not a date in 1899.
    if (Fecha == 0) return QString();
    int a = 0, m = 0, d = 0;
    DecodeDate(Fecha, a, m, d);
    // Padded by hand, free of the regional settings: year 2024, month 3, day 7 gives "2024-03-07".
    return QStringLiteral("%1-%2-%3").arg(a, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

QString TextoCampoXmlPropio(const TKRMQuery &q, const QString &Campo)
{
    const TField *f = q.FindField(Campo);
    return f ? f->AsString().trimmed() : QString();
}

double NumeroCampoXmlPropio(const TKRMQuery &q, const QString &Campo)
{
    const TField *f = q.FindField(Campo);
    // A null, an absent column and a stored 0 all come back as 0, so callers cannot tell them
    // apart and treat each as "no entry".
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

TDateTime FechaCampoXmlPropio(const TKRMQuery &q, const QString &Campo)
{
    const TField *f = q.FindField(Campo);
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

TDireccionXmlPropio DireccionCamposXmlPropio(const TKRMQuery &q, const QString &Prefijo)
{
    auto t = [&](const char *c) { return TextoCampoXmlPropio(q, Prefijo + QLatin1String(c)); };
    // The values fill the structure by position and all are QString, so a swapped pair would still
    // compile. The order has to follow the fields: Provincia goes to Region and Poblacion to
    // Ciudad.
    return {t("Nombre"), t("Direccion"), t("CodigoPostal"), t("Pais"), t("Provincia"), t("Poblacion")};
}

namespace {
QString GeneralXmlPropio(const char *Campo)
{
    return ModuloDatos ? ModuloDatos->ValorParamGenerales(QString::fromLatin1(Campo)).trimmed() : QString();
}
} // namespace

QString CIFEmpresaXmlPropio()
{
    return GeneralXmlPropio("CIF");
}

TDireccionXmlPropio DireccionEmpresaXmlPropio()
{
    // The empty fourth value is the country. Passing this address with ConPais true would write an
    // empty Pais element.
    return {GeneralXmlPropio("RazonSocial"), GeneralXmlPropio("Direccion"), GeneralXmlPropio("CodigoPostal"), QString(), GeneralXmlPropio("Provincia"),
            GeneralXmlPropio("Poblacion")};
}

TEscritorXmlPropio::TEscritorXmlPropio()
{
    m_lineas << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

QString TEscritorXmlPropio::Escapar(const QString &Texto)
{
    QString r;
    r.reserve(Texto.size());
    // Going character by character keeps the "&" of an inserted entity from being escaped again:
    // "a<b & c" becomes "a&lt;b &amp; c". The two halves of a surrogate pair reach the last branch
    // in turn and stay together.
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
    // Only the attribute values are escaped. Element and attribute names go in as given, so
    // callers must pass valid XML names.
    for (const auto &a : Attrs) t += u' ' + a.first + QStringLiteral("=\"") + Escapar(a.second) + u'"';
    return t + u'>';
}

void TEscritorXmlPropio::Abrir(const QString &Elemento, const Atributos &Attrs)
{
    // The tag is written before its name is stacked, so it is indented at its parent's level: with
    // one element already open it gets 4 blanks and its children 8.
    m_lineas << Sangria() + Etiqueta(Elemento, Attrs);
    m_abiertos << Elemento;
}

void TEscritorXmlPropio::Cerrar()
{
    // A Cerrar with nothing open does nothing.
    if (m_abiertos.isEmpty()) return;
    // Taken off the stack before Sangria is called, which puts the closing tag in the same column
    // as its opening tag.
    const QString elemento = m_abiertos.takeLast();
    m_lineas << Sangria() + QStringLiteral("</") + elemento + u'>';
}

void TEscritorXmlPropio::Valor(const QString &Elemento, const QString &Texto, const Atributos &Attrs)
{
    // The element is complete on one line and never enters the stack, so it needs no Cerrar. Empty
    // text still writes the element.
    m_lineas << Sangria() + Etiqueta(Elemento, Attrs) + Escapar(Texto) + QStringLiteral("</") + Elemento + u'>';
}

void TEscritorXmlPropio::Direccion(const TDireccionXmlPropio &D, bool ConPais)
{
    // The block and one of its children share the name "Direccion". Only the outer one is stacked,
    // so the single Cerrar below closes the block.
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
    // Closes the identifier list, the last element opened. The Cerrar after the address closes the
    // entity itself.
    Cerrar();
    Direccion(D, ConPais);
    Cerrar();
}

void TEscritorXmlPropio::DescuentoCargo(bool Descuento, const QString &Tipo, int Secuencia, double Base,
                                        double Porcentaje, double Importe, bool EnEuros)
{
    // Without euros the list is empty and the amounts carry no currency attribute. The percentage
    // has none in either case.
    const Atributos moneda = EnEuros ? Atributos{{QStringLiteral("codeMoneda"), QStringLiteral("EUR")}} : Atributos{};
    Abrir(QStringLiteral("DescuentoCargo"), {{QStringLiteral("descuento"), Descuento ? QStringLiteral("true") : QStringLiteral("false")},
                                             {QStringLiteral("tipo"), Tipo},
                                             {QStringLiteral("secuencia"), QString::number(Secuencia)}});
    // Uses Valor with the number already formatted because Numero takes no attributes.
    Valor(QStringLiteral("BaseImponible"), NumeroXmlPropio(Base), moneda);
    Numero(QStringLiteral("Porcentaje"), Porcentaje);
    Valor(QStringLiteral("Importe"), NumeroXmlPropio(Importe), moneda);
    Cerrar();
}

void TEscritorXmlPropio::Impuesto(const QString &Tipo, double Base, double Porcentaje, double Importe, bool EnEuros)
{
    const Atributos moneda = EnEuros ? Atributos{{QStringLiteral("codeMoneda"), QStringLiteral("EUR")}} : Atributos{};
    Abrir(QStringLiteral("Impuesto"), {{QStringLiteral("tipo"), Tipo}});
    Valor(QStringLiteral("BaseImponible"), NumeroXmlPropio(Base), moneda);
    Numero(QStringLiteral("Porcentaje"), Porcentaje);
    Valor(QStringLiteral("Importe"), NumeroXmlPropio(Importe), moneda);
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

void TEscritorXmlPropio::DescuentosEImpuestosLinea(const TKRMQuery &Linea)
{
    const double dtos[3] = {NumeroCampoXmlPropio(Linea, QStringLiteral("Dto1")),
                            NumeroCampoXmlPropio(Linea, QStringLiteral("Dto2")),
                            NumeroCampoXmlPropio(Linea, QStringLiteral("Dto3"))};
    // The test is for "not 0", so a negative percentage counts as an entry as well.
    if (dtos[0] != 0 || dtos[1] != 0 || dtos[2] != 0) {
        Abrir(QStringLiteral("ListDescuentosCargos"));
        // The sequence is the column's position, not a running count: Dto1 = 0, Dto2 = 5 and Dto3
        // = 2 give entries with sequences 2 and 3.
        for (int i = 0; i < 3; ++i)
            if (dtos[i] != 0) DescuentoLinea(i + 1, dtos[i]);
        Cerrar();
    }
    const double iva = NumeroCampoXmlPropio(Linea, QStringLiteral("PorcentajeIVA"));
    const double rgo = NumeroCampoXmlPropio(Linea, QStringLiteral("PorcentajeRgo"));
    if (iva != 0 || rgo != 0) {
        Abrir(QStringLiteral("ListImpuestos"));
        if (iva != 0) ImpuestoLinea(QStringLiteral("VAT"), iva);
        if (rgo != 0) ImpuestoLinea(QStringLiteral("RE"), rgo);
        Cerrar();
    }
}

void TEscritorXmlPropio::Pago(const QString &FormaPago)
{
    if (FormaPago.isEmpty()) return;
    Abrir(QStringLiteral("Pago"));
    Valor(QStringLiteral("Forma"), FormaPago);
    Cerrar();
}

void TEscritorXmlPropio::ArticulosLineaCliente(const TKRMQuery &Linea, int CodigoCliente)
{
    const QString articulo = TextoCampoXmlPropio(Linea, QStringLiteral("CodigoArticulo"));
    Abrir(QStringLiteral("ListArticulos"));
    Valor(QStringLiteral("ArticuloID"), articulo, {{QStringLiteral("tipo"), QStringLiteral("CODIGO_VENDEDOR")}});
    const QString ean = TextoCampoXmlPropio(Linea, QStringLiteral("ARTICULO_CodigoEAN"));
    if (!ean.isEmpty()) Valor(QStringLiteral("ArticuloID"), ean, {{QStringLiteral("tipo"), QStringLiteral("EAN")}});
    // Unlike the missing data module in GeneralXmlPropio, which yields empty text, a missing
    // warehouse module stops the document. ListArticulos is still open at this point.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionCliente"));
    const Variant r = MDAlmacen->MirarEspecificacionCliente(CodigoCliente, articulo, QStringLiteral("CodigoAlternativo"));
    // The customer's code is the first value of the returned array. A result that is not an array
    // counts as no code, and the entry is left out.
    const QString comprador = r.isArray() ? r[0].toString().trimmed() : QString();
    if (!comprador.isEmpty())
        Valor(QStringLiteral("ArticuloID"), comprador, {{QStringLiteral("tipo"), QStringLiteral("CODIGO_COMPRADOR")}});
    Cerrar();
}

void TEscritorXmlPropio::PedidoVinculado(const TKRMQuery &Linea)
{
    // A null or absent order number reads as 0, so a line that comes from no order writes no
    // block.
    const int registro = int(NumeroCampoXmlPropio(Linea, QStringLiteral("NumeroRegistro")));
    if (registro == 0) return;
    Abrir(QStringLiteral("DocumentoVinculado"), {{QStringLiteral("tipo"), QStringLiteral("PEDIDO")}});
    // Order 1234 with SuPedido "A-7" gives "1234;A-7". The semicolon stays when SuPedido is empty.
    Valor(QStringLiteral("Identicador"),
          QString::number(registro) + u';' + TextoCampoXmlPropio(Linea, QStringLiteral("PEDIDO_SuPedido")));
    Valor(QStringLiteral("Fecha"), FechaXmlPropio(FechaCampoXmlPropio(Linea, QStringLiteral("PEDIDO_Fecha"))));
    Cerrar();
}

bool TEscritorXmlPropio::Guardar(const QString &Path) const
{
    QString texto = Texto();
    // Works on a copy, so Texto() still gives the document line by line. The removal covers the
    // whole text, including a CR LF inside a value, and has to come before the final line break is
    // added.
    texto.remove(QStringLiteral("\r\n"));
    texto += QStringLiteral("\r\n");
    QFile f(Path);
    // Truncate empties an existing file as soon as it is opened, before the new content is
    // written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray datos = QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
    // The size includes the three bytes of the mark. A failed write returns -1 and a partial one a
    // smaller count, and both give false.
    return f.write(datos) == datos.size();
}
