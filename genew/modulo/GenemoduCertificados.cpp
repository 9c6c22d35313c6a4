// The certificates used to sign documents and to talk to the tax authority and the carriers'
// services: a per-user setting of the INI file wins over the company's general parameters. The
// user's personal certificates are the files of the folder his INI section names.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSslCertificate>

#include <stdexcept>

namespace {

QString SeccionUsuario()
{
    return QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
}

// A thumbprint or serial as bare upper-case hex: blanks and ":" dropped.
QString HexNormalizado(QString texto)
{
    texto.remove(u' ');
    texto.remove(u':');
    texto.remove(u'\t');
    return texto.toUpper();
}

// The hex text's two-digit groups in reverse order.
QString InvertirBytesHex(const QString &hex)
{
    QString r;
    for (qsizetype i = hex.size() - 2; i >= 0; i -= 2) r += hex.mid(i, 2);
    if (hex.size() % 2) r += hex.left(1);
    return r;
}

[[noreturn]] void ErrorAlmacen(const QString &motivo)
{
    throw std::runtime_error((QStringLiteral("Error al obtener el certificado digital. ") + motivo).toStdString());
}

// The certificates of the user's personal store: every PEM or DER file of its folder.
QList<QSslCertificate> AlmacenPersonal()
{
    const QString carpeta =
        TModuloDatos::LeerValorArchivoINI(QString(), SeccionUsuario(), QStringLiteral("CarpetaCertificados"), QString());
    if (carpeta.isEmpty()) ErrorAlmacen(QStringLiteral("No se ha indicado la carpeta de certificados."));
    const QDir dir(carpeta);
    if (!dir.exists() || !dir.isReadable()) ErrorAlmacen(QStringLiteral("No es posible abrir la carpeta ") + carpeta);
    constexpr qint64 kTamanoMaximo = 1 << 20;
    QList<QSslCertificate> lista;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (info.size() > kTamanoMaximo) continue;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray datos = f.readAll();
        QList<QSslCertificate> leidos = QSslCertificate::fromData(datos, QSsl::Pem);
        if (leidos.isEmpty()) leidos = QSslCertificate::fromData(datos, QSsl::Der);
        for (const QSslCertificate &c : leidos)
            if (!c.isNull()) lista << c;
    }
    return lista;
}

int PosicionSerie(const QList<QSslCertificate> &lista, const QString &serie)
{
    for (int i = 0; i < lista.size(); ++i)
        if (HexNormalizado(QString::fromLatin1(lista[i].serialNumber())) == serie) return i;
    return -1;
}

// The INI key of the user's section ("Configuración " + the operating-system user name) of
// the INI file in use, else the column of the general parameters.
QString ValorCertificado(const TModuloDatos &modulo, const QString &claveINI, const QString &columna)
{
    const QString valor = TModuloDatos::LeerValorArchivoINI(QString(), SeccionUsuario(), claveINI, QString());
    return valor.isEmpty() ? modulo.ValorParamGenerales(columna) : valor;
}

} // namespace

QString TModuloDatos::ValorParamGenerales(const QString &NombreCampo) const
{
    const TField *campo = ParamGenerales && ParamGenerales->Active() ? ParamGenerales->FindField(NombreCampo) : nullptr;
    return campo ? campo->AsString() : QString();
}

QString TModuloDatos::GetTipoUbicacionCertificadoFirmaElectronica()
{
    return ValorCertificado(*this, QStringLiteral("TipoUbicacionCertificado"), QStringLiteral("TipoUbicacionCertificado"));
}

QString TModuloDatos::GetHuellaDigitalCertificadoFirmaElectronica()
{
    return ValorCertificado(*this, QStringLiteral("CertificadoFirmaElectronica"), QStringLiteral("HuellaDigitalCertificado"));
}

QString TModuloDatos::GetHuellaDigitalCertificadoOrganismoTributario()
{
    return ValorCertificado(*this, QStringLiteral("CertificadoOrganismoTributario"), QStringLiteral("HuellaDigitalCertifSII"));
}

QString TModuloDatos::GetHuellaDigitalCertificadoTransporte()
{
    return ValorCertificado(*this, QStringLiteral("CertificadoTransporte"), QStringLiteral("HuellaDigitalCertifTrans"));
}

int TModuloDatos::GetIndiceCertificadoDigital(const QList<QSslCertificate> &ACertificateList, const QString &HuellaDigital)
{
    const QString huella = HexNormalizado(HuellaDigital);
    if (huella.isEmpty()) return -1;
    QString serie;
    for (const QSslCertificate &c : AlmacenPersonal())
        if (QString::fromLatin1(c.digest(QCryptographicHash::Sha1).toHex()).toUpper() == huella) {
            serie = HexNormalizado(QString::fromLatin1(c.serialNumber()));
            break;
        }
    if (serie.isEmpty()) return -1;
    const int posicion = PosicionSerie(ACertificateList, serie);
    return posicion >= 0 ? posicion : PosicionSerie(ACertificateList, InvertirBytesHex(serie));
}
