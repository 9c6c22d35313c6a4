// The certificate settings: the user's INI key over the company's general parameters, and the
// INI reading by section they use.
#include "tests/genew/GenemoduFixture.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMTable.h"
#include "platform/rtl/IniFile.h"
#include "tests/support/CertificadoPrueba.h"

#include <QDir>
#include <QFile>
#include <QSslCertificate>

namespace {

class Certificados : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        archivoINIPrevio = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        CrearTablaParamGenerales(database);
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, TipoUbicacionCertificado, HuellaDigitalCertificado, "
                                "HuellaDigitalCertifSII, HuellaDigitalCertifTrans) VALUES (1, 'Almacen', 'AA11', 'BB22', 'CC33')"));
        TKRMTable *p = modulo->ParamGenerales;
        p->Close();
        p->SetConnection(&database);
        p->SetTableName(QStringLiteral("PARAGENE"));
        p->Open();
    }
    void TearDown() override
    {
        ArchivoINI = archivoINIPrevio;
        GenemoduFixture::TearDown();
    }

    static QString Seccion() { return QStringLiteral("Configuración ") + GetNombreUsuarioWindows(); }

    QString archivoINIPrevio;
};

TEST_F(Certificados, UserKeyWinsOverTheCompanyColumn)
{
    struct Getter
    {
        const char *claveINI;
        QString (TModuloDatos::*leer)();
        const char *columna;
    };
    const Getter getters[] = {
        {"TipoUbicacionCertificado", &TModuloDatos::GetTipoUbicacionCertificadoFirmaElectronica, "Almacen"},
        {"CertificadoFirmaElectronica", &TModuloDatos::GetHuellaDigitalCertificadoFirmaElectronica, "AA11"},
        {"CertificadoOrganismoTributario", &TModuloDatos::GetHuellaDigitalCertificadoOrganismoTributario, "BB22"},
        {"CertificadoTransporte", &TModuloDatos::GetHuellaDigitalCertificadoTransporte, "CC33"},
    };

    // Without INI file every getter gives its column.
    for (const Getter &g : getters) EXPECT_EQ((modulo.get()->*g.leer)(), QLatin1String(g.columna)) << g.claveINI;

    QFile(ArchivoINI).open(QIODevice::WriteOnly);
    TIniFile ini(ArchivoINI);
    // Another user's section and the general section do not count.
    for (const Getter &g : getters) {
        ini.WriteString(QStringLiteral("Configuración otro"), QLatin1String(g.claveINI), QStringLiteral("OTRO"));
        ini.WriteString(QStringLiteral("Configuración"), QLatin1String(g.claveINI), QStringLiteral("GENERAL"));
    }
    for (const Getter &g : getters) EXPECT_EQ((modulo.get()->*g.leer)(), QLatin1String(g.columna)) << g.claveINI;

    // Each key of the user's section wins over its own column only.
    for (const Getter &g : getters) {
        ini.WriteString(Seccion(), QLatin1String(g.claveINI), QStringLiteral("USR-") + QLatin1String(g.claveINI));
        for (const Getter &o : getters) {
            const bool escrita = &o <= &g;
            EXPECT_EQ((modulo.get()->*o.leer)(), escrita ? QStringLiteral("USR-") + QLatin1String(o.claveINI)
                                                         : QLatin1String(o.columna))
                << g.claveINI << " / " << o.claveINI;
        }
    }

    // An empty user value gives the column back.
    ini.WriteString(Seccion(), QStringLiteral("CertificadoTransporte"), QString());
    EXPECT_EQ(modulo->GetHuellaDigitalCertificadoTransporte(), QStringLiteral("CC33"));

    // With the parameters closed only the INI remains.
    modulo->ParamGenerales->Close();
    EXPECT_EQ(modulo->GetHuellaDigitalCertificadoTransporte(), QString());
    EXPECT_EQ(modulo->GetHuellaDigitalCertificadoFirmaElectronica(), QStringLiteral("USR-CertificadoFirmaElectronica"));
}

TEST_F(Certificados, LeerValorArchivoINIConSeccion)
{
    const QString otro = dir.filePath(QStringLiteral("otro.ini"));
    QFile f(otro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Datos]\r\nClave=valor\r\nVacia=\r\n[Otra]\r\nSolo=aqui\r\n");
    f.close();
    QFile g(ArchivoINI);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("[Datos]\r\nClave=del archivo en uso\r\n");
    g.close();

    struct Caso
    {
        QString archivo, seccion, clave;
        const char *esperado;
    };
    const Caso casos[] = {
        {otro, QStringLiteral("Datos"), QStringLiteral("Clave"), "valor"},
        {otro, QStringLiteral("datos"), QStringLiteral("CLAVE"), "valor"},
        {otro, QStringLiteral("Datos"), QStringLiteral("Vacia"), "defecto"},
        {otro, QStringLiteral("Datos"), QStringLiteral("Solo"), "defecto"},
        {otro, QStringLiteral("Nada"), QStringLiteral("Clave"), "defecto"},
        {QString(), QStringLiteral("Datos"), QStringLiteral("Clave"), "del archivo en uso"},
        {dir.filePath(QStringLiteral("no.ini")), QStringLiteral("Datos"), QStringLiteral("Clave"), "defecto"},
        // A folder cannot be read as a file: the default, never an error.
        {dir.path(), QStringLiteral("Datos"), QStringLiteral("Clave"), "defecto"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TModuloDatos::LeerValorArchivoINI(c.archivo, c.seccion, c.clave, QStringLiteral("defecto")),
                  QLatin1String(c.esperado))
            << c.archivo.toStdString() << " " << c.seccion.toStdString() << " " << c.clave.toStdString();
}

// The user's personal store is the folder of his INI key "CarpetaCertificados"; the list is
// searched by the serial of the store's certificate with the thumbprint, then by the serial's
// bytes in reverse order.
TEST_F(Certificados, IndiceCertificadoDigitalPorHuella)
{
    const QString almacen = dir.filePath(QStringLiteral("almacen"));
    const QString otros = dir.filePath(QStringLiteral("otros"));
    ASSERT_TRUE(QDir().mkpath(almacen));
    ASSERT_TRUE(QDir().mkpath(otros));
    // Serial 0x010203 in the store; the list holds 0x0A0B, then 0x030201 (the same bytes
    // reversed), then a certificate with the serial itself only in the second case.
    const CertificadoPrueba propio = CrearCertificadoPrueba(almacen, QStringLiteral("propio"), QStringLiteral("x"), 0x010203);
    const CertificadoPrueba ajeno = CrearCertificadoPrueba(otros, QStringLiteral("ajeno"), QStringLiteral("x"), 0x0A0B);
    const CertificadoPrueba invertido = CrearCertificadoPrueba(otros, QStringLiteral("invertido"), QStringLiteral("x"), 0x030201);
    // The store keeps only certificates: the key and the bundle files are no certificates and
    // the DER copy of another one is read too.
    QFile::remove(propio.archivoClave);
    const QSslCertificate der = QSslCertificate::fromPath(ajeno.archivoCertificado).value(0);
    {
        QFile f(dir.filePath(QStringLiteral("almacen/ajeno.cer")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(der.toDer());
    }
    auto leer = [](const QString &ruta) { return QSslCertificate::fromPath(ruta).value(0); };
    const QList<QSslCertificate> lista = {leer(ajeno.archivoCertificado), leer(invertido.archivoCertificado)};

    QFile(ArchivoINI).open(QIODevice::WriteOnly);
    TIniFile(ArchivoINI).WriteString(Seccion(), QStringLiteral("CarpetaCertificados"), almacen);

    // Thumbprints compare as hex whatever the case and the blanks.
    QString huella = propio.huellaSha1.toLower();
    for (qsizetype i = huella.size() - 2; i > 0; i -= 2) huella.insert(i, u' ');
    EXPECT_EQ(modulo->GetIndiceCertificadoDigital(lista, huella), 1);
    EXPECT_EQ(modulo->GetIndiceCertificadoDigital(lista + QList<QSslCertificate>{leer(propio.archivoCertificado)}, propio.huellaSha1), 2);
    // The DER file of the store is found by its thumbprint, and its serial is first in the list.
    EXPECT_EQ(modulo->GetIndiceCertificadoDigital(lista, ajeno.huellaSha1), 0);
    EXPECT_EQ(modulo->GetIndiceCertificadoDigital(lista, QStringLiteral("00112233445566778899AABBCCDDEEFF00112233")), -1);
    EXPECT_EQ(modulo->GetIndiceCertificadoDigital(lista, QString()), -1);
    EXPECT_EQ(modulo->GetIndiceCertificadoDigital({}, propio.huellaSha1), -1);

    // A store that cannot be opened is an error, never "not found".
    TIniFile(ArchivoINI).WriteString(Seccion(), QStringLiteral("CarpetaCertificados"), dir.filePath(QStringLiteral("no")));
    try {
        modulo->GetIndiceCertificadoDigital(lista, propio.huellaSha1);
        ADD_FAILURE() << "a missing store must raise";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Error al obtener el certificado digital. ")));
    }
}

} // namespace
