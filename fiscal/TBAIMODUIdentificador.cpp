// The TicketBAI identifier of a signed invoice and the QR address of the territory's
// verification service, and the reader of a value of the stored document.
#include "fiscal/TBAIMODU.h"

#include "fiscal/CodigosTicketBAI.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "sales/Factmodu.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QFile>
#include <QMap>

#include <exception>

namespace {

// The stored document is at most this long; a longer file is not read.
constexpr qint64 kTamanoMaximoDocumentoQR = 16 * 1024 * 1024;

// The Name=Value lines of a row read with "FormatoINI" (its pairs joined by "·").
QMap<QString, QString> ValoresDeFila(const QString &fila)
{
    QMap<QString, QString> valores;
    QString texto = fila;
    texto.replace(QStringLiteral("·"), QStringLiteral("\n"));
    for (const QString &linea : texto.split(u'\n')) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual > 0) valores.insert(linea.left(igual).trimmed(), linea.mid(igual + 1).trimmed());
    }
    return valores;
}

// The invoice date read as a date (ISO as the server gives it, or day/month/year), ddmmyy.
QString FechaDDMMAA(const QString &texto)
{
    QString fecha = texto.trimmed().section(u' ', 0, 0).section(u'T', 0, 0);
    QDate d = QDate::fromString(fecha, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) {
        const QStringList partes = fecha.split(u'/');
        if (partes.size() == 3) d = QDate(partes[2].toInt(), partes[1].toInt(), partes[0].toInt());
    }
    return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QString();
}

QString AlineadoADerecha(const QString &texto, int ancho)
{
    return texto.left(ancho).rightJustified(ancho, u' ');
}

// The company's text of the general parameters.
QString ParametroGeneralQR(const char *nombre)
{
    return ModuloDatos ? ModuloDatos->ValorParamGenerales(QString::fromLatin1(nombre)) : QString();
}

QString TextoCfgOrganismoTributario()
{
    if (!MDFacturacion || !MDFacturacion->Parametros) return QString();
    const TField *campo = MDFacturacion->Parametros->FindField(QStringLiteral("CfgOrganismoTributario"));
    return campo ? campo->AsString() : QString();
}

} // namespace

QString TMDTicketBAI::BaseURLQR(const QString &Organismo)
{
    struct Base
    {
        const char *clave;
        const char *porDefecto;
    };
    Base base{nullptr, nullptr};
    if (Organismo.contains(QLatin1String("Bizkaia"))) base = {"URLQRBizkaia", "https://batuz.eus/QRTBAI/"};
    else if (Organismo == QLatin1String("Gipuzkoa")) base = {"URLQRGipuzkoa", "https://tbai.egoitza.gipuzkoa.eus/qr/"};
    else if (Organismo == QLatin1String("Araba")) {
        if (TextoCfgOrganismoTributario().contains(QLatin1String("Modo=Pruebas")))
            base = {"URLQRArabaPruebas", "https://pruebas-ticketbai.araba.eus/TBAI/QRTBAI/"};
        else base = {"URLQRAraba", "https://ticketbai.araba.eus/TBAI/QRTBAI/"};
    }
    if (!base.clave) return QString();
    // Without the invoicing's parameters (a program without invoicing) the published address.
    const bool conParametros = MDFacturacion && MDFacturacion->Parametros;
    const QString configurada = conParametros ? GetParametroTBAI(QString::fromLatin1(base.clave), true).trimmed() : QString();
    return configurada.isEmpty() ? QString::fromLatin1(base.porDefecto) : configurada;
}

QString TMDTicketBAI::GetIdentificadorYURLQR(int NumeroFactura, QString &Identificador, QString &URLQR)
{
    Identificador.clear();
    URLQR.clear();
    // 1.
    if (NumeroFactura == 0) return QString();
    const QString numero = QString::number(NumeroFactura);
    bool fallida = false;
    const QString fila = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Fecha, FirmaFactura, TotalFactura, NumeroFacturaAuxiliar, EsFacturaTerceros   FROM FACTURA   WHERE NumeroFactura = ")
            + Entrecomillar(numero),
        QStringLiteral("Database"), QStringLiteral("FormatoINI,Silenciosa"), fallida);
    if (fallida) return QString();
    const QMap<QString, QString> valores = ValoresDeFila(fila);

    // 2.
    const QString firma = valores.value(QStringLiteral("FirmaFactura"));
    if (firma.isEmpty()) return QString();

    // 3. and 4.
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetDatosEmpresaContable");
    const QMap<QString, QString> empresa = ValoresDeFila(modulo.GetDatosEmpresaContable(NumeroFactura).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QString nif = AlineadoADerecha(empresa.value(QStringLiteral("CIF")), 9);

    // 5.
    const QString sinCRC = QStringLiteral("TBAI-") + nif + u'-' + FechaDDMMAA(valores.value(QStringLiteral("Fecha"))) + u'-'
                         + AlineadoADerecha(firma, 13) + u'-';
    Identificador = sinCRC + CalcularCRC8(sinCRC);

    // 6.
    const int codigoSerie = modulo.GetSerie(NumeroFactura, QStringLiteral("Facturas"));
    QString serie = codigoSerie > 0 ? QString::number(codigoSerie) : QString();
    QString numeroQR = numero;
    if (codigoSerie > 0 && numeroQR.startsWith(serie)) numeroQR.remove(0, serie.size());
    if (valores.value(QStringLiteral("EsFacturaTerceros")) == QLatin1String("SI")) {
        numeroQR = valores.value(QStringLiteral("NumeroFacturaAuxiliar"));
        serie.clear();
    }

    // 7.
    QString total = LeerValorTicketBAIAlmacenado(QStringLiteral("TBAI"), numero, QStringLiteral("<ImporteTotalFactura>"),
                                                 QStringLiteral("</ImporteTotalFactura>"));
    if (total.startsWith(QLatin1String("Error:"))) total.clear();

    // 8.
    const QString url = BaseURLQR(ParametroGeneralQR("OrganismoTributario")) + QStringLiteral("?id=") + CodificarURL(Identificador)
                      + QStringLiteral("&s=") + serie + QStringLiteral("&nf=") + numeroQR + QStringLiteral("&i=") + total;
    URLQR = url + QStringLiteral("&cr=") + CalcularCRC8(url);
    return QString();
}

QString TMDTicketBAI::LeerValorTicketBAIAlmacenado(const QString &Objeto, const QString &NumeroFactura, const QString &Inicio,
                                                   const QString &Fin)
{
    const QString carpeta = CarpetaTemporal.isEmpty() ? ObtenerCarpetaTemporal() : generuti::AnadirSeparador(CarpetaTemporal);
    const QString propuesta = carpeta + GenerarIdentificadorUnico() + u'_' + NumeroFactura + QStringLiteral(".xml");
    QString ruta;
    QString resultado;
    try {
        TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetArchivoEnBLOBTAB");
        ruta = modulo.GetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), NumeroFactura, Objeto, propuesta);
        QFile archivo(ruta.isEmpty() ? propuesta : ruta);
        if (archivo.size() > kTamanoMaximoDocumentoQR) throw std::runtime_error("El archivo es demasiado grande.");
        if (!archivo.open(QIODevice::ReadOnly))
            throw std::runtime_error(("No se puede abrir el archivo " + archivo.fileName().toStdString()));
        resultado = ExtraerEntre(QString::fromUtf8(archivo.readAll()), Inicio, Fin);
    } catch (const std::exception &e) {
        resultado = QStringLiteral("Error: No ha sido posible cargar el archivo. Motivo: ") + QString::fromUtf8(e.what());
    }
    QFile::remove(propuesta);
    if (!ruta.isEmpty()) QFile::remove(ruta);
    return resultado;
}
