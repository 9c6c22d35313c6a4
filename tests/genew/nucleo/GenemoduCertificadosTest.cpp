// The certificate settings: the user's INI key over the company's general parameters, and the
// INI reading by section they use.
#include "tests/genew/GenemoduFixture.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMTable.h"
#include "platform/rtl/IniFile.h"

#include <QDir>
#include <QFile>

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

} // namespace
