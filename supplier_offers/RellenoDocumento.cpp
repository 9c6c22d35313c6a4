// The filling rules of the request and offer documents' work tables.
#include "supplier_offers/RellenoDocumento.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "warehouse/Almamodu.h"

#include <algorithm>
#include "platform/rtl/Crlf.h"

namespace relleno_documento {

namespace {


bool EsEntero(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftWord
        || t == TFieldType::ftLargeint || t == TFieldType::ftAutoInc;
}

bool EsReal(TFieldType t)
{
    return t == TFieldType::ftFloat || t == TFieldType::ftCurrency || t == TFieldType::ftBCD || t == TFieldType::ftFMTBcd;
}

bool EsFecha(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime;
}

// The element i of a look-up's answer; null when there is none.
Variant Elemento(const Variant &fila, int i)
{
    return fila.isArray() && i < fila.count() ? fila[i] : Variant::null();
}

} // namespace

QString ScriptTabla(const QString &Primera, const QList<const char *> &Columnas, const QString &Clave)
{
    QString script = Primera;
    int posicion = 0;
    for (const char *c : Columnas)
        script += kCRLF + QStringLiteral("/C/") + QString::number(++posicion) + u'/' + QString::fromLatin1(c);
    return script + kCRLF + QStringLiteral("/I/1/<Primary>/") + Clave;
}

void Copiar(TDataSet *Destino, const QString &Columna, const TField *Origen)
{
    TField *campo = Destino->FindField(Columna);
    if (!campo) return;
    try {
        if (!Origen || Origen->IsNull()) {
            campo->Clear();
            return;
        }
        const TFieldType tipo = campo->DataType();
        if (EsEntero(tipo)) campo->SetAsInteger(Origen->AsInteger());
        else if (EsReal(tipo)) campo->SetAsFloat(Origen->AsFloat());
        else if (EsFecha(tipo)) {
            if (Origen->AsDateTime() == 0) campo->Clear();
            else campo->SetAsDateTime(Origen->AsDateTime());
        } else CopiarValor(Destino, Columna, Origen->AsString());
    } catch (const std::exception &) {
        campo->Clear();
    }
}

void CopiarValor(TDataSet *Destino, const QString &Columna, const QString &Valor)
{
    TField *campo = Destino->FindField(Columna);
    if (!campo) return;
    const bool texto = campo->DataType() == TFieldType::ftString || campo->DataType() == TFieldType::ftWideString
        || campo->DataType() == TFieldType::ftFixedChar;
    try {
        if (Valor.isEmpty()) campo->Clear();
        else if (EsEntero(campo->DataType())) campo->SetAsInteger(Valor.toInt());
        else campo->SetAsString(texto && campo->Size() > 0 ? Valor.left(campo->Size()) : Valor);
    } catch (const std::exception &) {
        campo->Clear();
    }
}

QString Membrete(const QStringList &Partes, const QString &SeparadorCRLF)
{
    const auto c = [&Partes](int i) { return Partes.value(i); };
    QString texto = c(0) + kCRLF + c(1) + kCRLF + c(2) + kCRLF + c(3) + u' ' + c(4) + kCRLF + c(5) + u' ' + c(6);
    if (!SeparadorCRLF.isEmpty()) texto.replace(SeparadorCRLF, kCRLF);
    // One pass from the left: one empty part goes, three breaks in a row become two.
    texto.replace(kCRLF + kCRLF, kCRLF);
    return texto;
}

QString SeparadorCRLF()
{
    return ModuloDatos ? ModuloDatos->ValorParamGenerales(QStringLiteral("CaracterSeparadorCRLF")).left(1) : QString();
}

QString FormatoProveedor(const QString &Instrucciones, const QString &Clave, const QString &ClaveEMail,
                         const QString &Sufijo, bool Pdf)
{
    QString formato = ObtenerValorParametro(Clave, Instrucciones);
    if (!Sufijo.isEmpty()) formato = ObtenerValorParametro(Clave + Sufijo, Instrucciones);
    if (Pdf) {
        formato = ObtenerValorParametro(ClaveEMail, Instrucciones);
        if (!Sufijo.isEmpty()) formato = ObtenerValorParametro(ClaveEMail + Sufijo, Instrucciones);
    }
    return formato;
}

QString DescripcionCompuesta(QString Configuracion, const QString &Descripcion, const QString &DescripcionAmpliada,
                             const QString &Gama)
{
    if (Configuracion.isEmpty()) Configuracion = QStringLiteral("Descripcion+DescripcionAmpliada");
    const QStringList items = Configuracion.split(u'+');
    const bool conDescripcion = std::any_of(items.cbegin(), items.cend(), [](const QString &i) {
        return i.compare(QLatin1String("Descripcion"), Qt::CaseInsensitive) == 0;
    });
    const QString ampliada = !DescripcionAmpliada.isEmpty() ? DescripcionAmpliada
        : !conDescripcion                                   ? Descripcion
                                                            : QString();
    const bool conGama = Configuracion.contains(QLatin1String("GamaControl"));
    QString texto;
    for (const QString &item : items) {
        if (item == QLatin1String("Descripcion")) texto += Descripcion + kCRLF;
        else if (item == QLatin1String("DescripcionAmpliada")) texto += ampliada + kCRLF;
        else if (item == QLatin1String("GamaControl") && conGama && Gama > QLatin1String(" "))
            texto += QStringLiteral("Documentación Aplicable: ") + Gama + kCRLF;
    }
    if (texto.endsWith(kCRLF)) texto.chop(2);
    return texto;
}

QString GamaArticulo(const QString &CodigoArticulo)
{
    if (CodigoArticulo.isEmpty()) return QString();
    if (EsReferenciaOF(CodigoArticulo))
        return Mirar(QStringLiteral("OORDEN"),
                     ObtenerParteReferencia(QStringLiteral("OF"), CodigoArticulo) + u';'
                         + ObtenerParteReferencia(QStringLiteral("SEC"), CodigoArticulo),
                     QStringLiteral("CodigoGama"));
    return Mirar(QStringLiteral("ARTICULO"), CodigoArticulo, QStringLiteral("CodigoGama"));
}

void CodigosAlternativos(TDataSet *Lineas, int CodigoProveedor, const QString &CodigoArticulo)
{
    if (!ModuloDatos || CodigoArticulo.isEmpty()) return;
    const Variant articulo =
        ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), CodigoArticulo, QStringLiteral("Codigo;CodigoAlternativo"));
    if (!articulo.isArray()) return;
    QString alternativo;
    try {
        if (MDAlmacen)
            alternativo = Elemento(MDAlmacen->MirarEspecificacionProveedor(CodigoProveedor, CodigoArticulo,
                                                                           QStringLiteral("CodigoAlternativo"), 1),
                                   0)
                              .toString();
    } catch (const std::exception &) {
        alternativo.clear();
    }
    if (alternativo.isEmpty()) alternativo = Elemento(articulo, 1).toString();
    CopiarValor(Lineas, QStringLiteral("CodigoAlternativo"), alternativo);
    CopiarValor(Lineas, QStringLiteral("CodigoAlternativo2"), alternativo.isEmpty() ? Elemento(articulo, 0).toString() : alternativo);
}

void Responsabilidad(TDataSet *Cabecera, const QString &Tabla, const QString &Clave)
{
    if (!ModuloDatos) return;
    Variant valores;
    try {
        valores = ModuloDatos->MirarRegistroResponsabilidad(
            Tabla, Clave,
            QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;NombreAprobadoPor"));
    } catch (const std::exception &) {
        return;
    }
    const char *columnas[] = {"RealizadoPor", "FechaRealizacion", "AprobadoPor", "FechaAprobacion", "NombreRealizadoPor",
                              "NombreAprobadoPor"};
    for (int i = 0; i < 6; ++i) {
        TField *campo = Cabecera->FindField(QString::fromLatin1(columnas[i]));
        const Variant v = Elemento(valores, i);
        if (!campo || v.isNullOrEmpty()) continue;
        try {
            if (i == 0 || i == 2) {
                bool ok = false;
                const int n = v.toString().trimmed().toInt(&ok);
                if (ok) campo->SetAsInteger(n);
            } else if (i == 1 || i == 3) {
                const TDateTime fecha = v.toDateTime();
                if (fecha != 0) campo->SetAsDateTime(fecha);
            } else {
                CopiarValor(Cabecera, campo->FieldName(), v.toString());
            }
        } catch (const std::exception &) {
            // That column stays empty; the others are still written.
        }
    }
}

QString Mirar(const QString &Tabla, const QString &Clave, const QString &Campo)
{
    if (!ModuloDatos) return QString();
    try {
        return Elemento(ModuloDatos->MirarRegistroSinTabla(Tabla, Clave, Campo), 0).toString();
    } catch (const std::exception &) {
        return QString();
    }
}

} // namespace relleno_documento
