// TMDServiciosWeb: the shipment files of the carriers that take a text record from a folder
// (Dachser with ";", Argitrans RDA with "|"). The record's fields are not fixed here: each
// template line of the note's label configuration says where its value comes from and how it is
// written, and the fields follow in the lines' order.
//
// Invariants: every field of a template line takes its place in the record, an empty one too,
// so no field moves to another's position; a separator inside a value becomes ","; a record
// holds one line. An expression line runs one read-only SELECT over the note's row and nothing
// else. A file is written whole or not at all, under a name no earlier booking took.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>

#include <stdexcept>

namespace {

// A label configuration line that is a template line: a kind "C", "D" or "X" followed by at
// least its source. Other keys (TipoServicio=D, Modo=X …) are no fields.
bool EsLineaPlantilla(const QString &Valor)
{
    const QString tipo = ObtenerElemento(0, Valor, QStringLiteral("|"));
    return Valor.contains(u'|') && (tipo == QLatin1String("C") || tipo == QLatin1String("D") || tipo == QLatin1String("X"));
}

Variant VariantDe(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double: return Variant(v.toDouble());
    case QMetaType::Int: return Variant(v.toInt());
    default: return Variant(v.toString());
    }
}

// The property of the shipment data as text; a date-time as the regional short date followed,
// unless it is midnight, by the long time.
QString ValorPropiedad(const TMDServiciosWeb_DatosExpedicion &Datos, const QString &Nombre, const QString &Tipo)
{
    const QVariant v = TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&Datos, Nombre);
    if (Tipo != QLatin1String("ftDateTime")) return ConvertirVariantEnCadena(VariantDe(v));
    const TDateTime fecha = (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) ? v.toDouble()
                                                                                              : StrToDateTime(v.toString());
    return DateTimeToStr(fecha);
}

// The value of an expression over the note's row: one read-only query; refused or failing, it
// raises with the reason.
QString ValorExpresion(const QString &Campo, const QString &Expresion, int NumeroAlbaran)
{
    const QString r = TModuloDatos::EjecutarConsultaSoloLectura(QStringLiteral("SELECT ") + Expresion
                                                                    + QStringLiteral(" FROM ALBARAN WHERE NumeroAlbaran = ")
                                                                    + QString::number(NumeroAlbaran),
                                                                QStringLiteral("Database"), QString());
    if (r.startsWith(QLatin1String("Error"))) {
        const QString motivo = r.startsWith(QLatin1String("Error. ")) ? r.mid(7) : r;
        throw std::runtime_error((QStringLiteral("Campo ") + Campo + QStringLiteral(": ") + motivo).toStdString());
    }
    return r;
}

void ConstruirRegistro(TMDServiciosWeb &Modulo, const QString &CfgEtiqueta, int NumeroAlbaran, QChar Separador, QString &Registro)
{
    Registro.clear();
    TStringList lineas;
    lineas.setText(CfgEtiqueta);
    TMDServiciosWeb_DatosExpedicion datos;
    Modulo.ObtenerDatosExpedicionAlbaran(NumeroAlbaran, datos, QString());
    const QString barra = QStringLiteral("|");
    for (int i = 0; i < lineas.Count(); ++i) {
        const QString linea = lineas.Strings(i);
        const int igual = linea.indexOf(u'=');
        if (igual < 0) continue;
        const QString plantilla = linea.mid(igual + 1);
        if (!EsLineaPlantilla(plantilla)) continue;
        const QString campo = linea.left(igual);
        const QString tipo = ObtenerElemento(0, plantilla, barra);
        const QString origen = ObtenerElemento(1, plantilla, barra);
        const QString formato = ObtenerElemento(2, plantilla, barra);
        const QString longitud = ObtenerElemento(3, plantilla, barra);
        const QString patron = ObtenerElemento(4, plantilla, barra);
        QString valor;
        if (tipo == QLatin1String("D")) {
            valor = origen;
        } else {
            if (tipo == QLatin1String("X")) valor = ValorExpresion(campo, origen, NumeroAlbaran);
            else if (origen == QLatin1String("NumeroAlbaran")) valor = QString::number(NumeroAlbaran);
            else valor = ValorPropiedad(datos, origen, formato);
            valor = TMDServiciosWeb::FormatearValorCampo(valor, formato, patron, longitud);
        }
        // One record, one line: a line break inside a value would cut the carrier's record.
        valor.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        valor.replace(Separador, u',');
        Registro += valor + Separador;
    }
}

} // namespace

QString TMDServiciosWeb::FormatearValorCampo(const QString &Valor, const QString &Tipo, const QString &Formato,
                                             const QString &Longitud)
{
    if (Tipo == QLatin1String("ftString")) return Valor.left(qMax(0, StrToInt(Longitud)));
    if (Tipo == QLatin1String("ftFloat")) return FormatFloat(Formato, ConvertirTextoEnReal(Valor, QString()));
    if (Tipo == QLatin1String("ftDateTime")) return FormatDateTime(Formato, StrToDateTime(Valor));
    if (Tipo == QLatin1String("ftInteger")) {
        const int n = qMax(0, StrToInt(Longitud));
        return Valor.size() >= n ? Valor.left(n) : Valor.rightJustified(n, u'0');
    }
    return Valor;
}

void TMDServiciosWeb::ObtenerDatosEnvioDACHSER(const QString &CfgEtiqueta, int NumeroAlbaran, QString &Registro)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioDACHSER"))) {
        MDServiciosWebExt->ObtenerDatosEnvioDACHSER(CfgEtiqueta, NumeroAlbaran, Registro);
        return;
    }
    ConstruirRegistro(*this, CfgEtiqueta, NumeroAlbaran, u';', Registro);
}

void TMDServiciosWeb::ObtenerDatosEnvioARGITRANSRDA(const QString &CfgEtiqueta, int NumeroAlbaran, QString &Registro)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioARGITRANSRDA"))) {
        MDServiciosWebExt->ObtenerDatosEnvioARGITRANSRDA(CfgEtiqueta, NumeroAlbaran, Registro);
        return;
    }
    ConstruirRegistro(*this, CfgEtiqueta, NumeroAlbaran, u'|', Registro);
}

void TMDServiciosWeb::ComprobarCarpetaExpedicion(const QString &Carpeta)
{
    if (Carpeta.trimmed().isEmpty())
        throw std::runtime_error("No se ha configurado la carpeta de los ficheros de expedición.");
    if (!QFileInfo(Carpeta).isDir())
        throw std::runtime_error((QStringLiteral("La carpeta ") + Carpeta + QStringLiteral(" no existe.")).toStdString());
    QTemporaryFile prueba(QDir(Carpeta).filePath(QStringLiteral("krmXXXXXX.tmp")));
    if (!prueba.open())
        throw std::runtime_error((QStringLiteral("No se puede escribir en la carpeta ") + Carpeta + u'.').toStdString());
}

QString TMDServiciosWeb::EscribirFicheroExpedicion(const QString &Carpeta, int NumeroAlbaran, const QString &Registro,
                                                   const QString &Extension)
{
    ComprobarCarpetaExpedicion(Carpeta);
    const QDir carpeta(Carpeta);
    QString ruta;
    // The name carries the time to the millisecond; a booking in the same millisecond waits
    // for the next one rather than replace the earlier file.
    for (int intento = 0; intento < 1000; ++intento) {
        ruta = carpeta.filePath(QString::number(NumeroAlbaran) + u'_' + FormatDateTime(QStringLiteral("yyyymmddhhnnsszzz"), Now())
                                + Extension);
        if (!QFileInfo::exists(ruta)) break;
        QThread::msleep(1);
    }
    QSaveFile archivo(ruta);
    // A template without fields gives an empty file, not an empty line.
    const QByteArray contenido = Registro.isEmpty() ? QByteArray() : Cp1252::encode(Registro + QStringLiteral("\r\n"));
    if (QFileInfo::exists(ruta) || !archivo.open(QIODevice::WriteOnly) || archivo.write(contenido) != contenido.size()
        || !archivo.commit())
        throw EFCreateError(QStringLiteral("No se puede crear el archivo ") + ruta);
    return ruta;
}

QString TMDServiciosWeb::EscribirExpedicionFichero(ConstructorRegistroExpedicion Constructor, const QString &CfgEtiqueta,
                                                   const QString &Carpeta, int NumeroAlbaran, const QString &Extension)
{
    ComprobarCarpetaExpedicion(Carpeta);
    QString registro;
    (this->*Constructor)(CfgEtiqueta, NumeroAlbaran, registro);
    return EscribirFicheroExpedicion(Carpeta, NumeroAlbaran, registro, Extension);
}

QString TMDServiciosWeb::ErrorExpedicionFichero(const QString &Motivo, const QString &RutaFichero)
{
    QString texto = QStringLiteral("Error: ") + Motivo;
    if (!RutaFichero.isEmpty()) texto += QStringLiteral(" El fichero ") + RutaFichero + QStringLiteral(" se ha guardado.");
    return texto;
}
