// The filling rules of the request and offer documents: the composed line description, the
// address block, the supplier's own format and the work tables' scripts.
#include "supplier_offers/RellenoDocumento.h"

#include <gtest/gtest.h>
#include "platform/rtl/Crlf.h"

using namespace relleno_documento;

namespace {


TEST(RellenoDocumento, DescripcionCompuestaSegunLaConfiguracion)
{
    struct Caso
    {
        const char *configuracion, *descripcion, *ampliada, *gama;
        QString esperada;
    };
    const Caso casos[] = {
        // Both parameters empty: the default composition; the extended text is empty.
        {"", "Tornillo", "", "", QStringLiteral("Tornillo") + kCRLF},
        {"", "Tornillo", "Cabeza hexagonal", "", QStringLiteral("Tornillo") + kCRLF + QStringLiteral("Cabeza hexagonal")},
        // Without the item "Descripcion" the extended text falls back to the description.
        {"DescripcionAmpliada", "Tornillo", "", "", QStringLiteral("Tornillo")},
        {"DescripcionAmpliada", "Tornillo", "Largo", "", QStringLiteral("Largo")},
        {"Descripcion+GamaControl", "Tornillo", "", "G-7",
         QStringLiteral("Tornillo") + kCRLF + QStringLiteral("Documentación Aplicable: G-7")},
        // No article, or a gama of blanks: no control documentation.
        {"Descripcion+GamaControl", "Tuerca", "", "", QStringLiteral("Tuerca")},
        {"Descripcion+GamaControl", "Tuerca", "", " ", QStringLiteral("Tuerca")},
        // Items match exactly: blanks around "+" or another case match nothing.
        {"Descripcion + DescripcionAmpliada", "Tornillo", "Largo", "", QString()},
        {"descripcion", "Tornillo", "", "", QString()},
        {"Descripcion+DescripcionAmpliada+GamaControl", "Tornillo", "Largo", "G'1",
         QStringLiteral("Tornillo") + kCRLF + QStringLiteral("Largo") + kCRLF + QStringLiteral("Documentación Aplicable: G'1")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.configuracion) + " / " + c.descripcion);
        EXPECT_EQ(DescripcionCompuesta(QString::fromUtf8(c.configuracion), QString::fromUtf8(c.descripcion),
                                       QString::fromUtf8(c.ampliada), QString::fromUtf8(c.gama)),
                  c.esperada);
    }
}

TEST(RellenoDocumento, MembreteSinLineasVaciasSueltas)
{
    struct Caso
    {
        QStringList partes;
        QString separador, esperado;
    };
    const Caso casos[] = {
        {{"Aceros O'Neil", "Aceros O'Neil S.L.", "Calle \"Mayor\" 1", "28001", "Madrid", "Madrid", "España"}, QString(),
         QStringLiteral("Aceros O'Neil\r\nAceros O'Neil S.L.\r\nCalle \"Mayor\" 1\r\n28001 Madrid\r\nMadrid España")},
        // An empty company name leaves no empty line; with an empty street too, one stays.
        {{"Aceros", "", "Calle Mayor 1", "28001", "Madrid", "Madrid", "España"}, QString(),
         QStringLiteral("Aceros\r\nCalle Mayor 1\r\n28001 Madrid\r\nMadrid España")},
        {{"Aceros", "", "", "28001", "Madrid", "Madrid", "España"}, QString(),
         QStringLiteral("Aceros\r\n\r\n28001 Madrid\r\nMadrid España")},
        // The separator breaks a field over two lines.
        {{"Aceros", "", "Polígono Norte#Nave 4", "28001", "Madrid", "Madrid", "España"}, QStringLiteral("#"),
         QStringLiteral("Aceros\r\nPolígono Norte\r\nNave 4\r\n28001 Madrid\r\nMadrid España")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        EXPECT_EQ(Membrete(c.partes, c.separador), c.esperado);
    }
}

TEST(RellenoDocumento, FormatoDelProveedorPorClaveSufijoYSalida)
{
    const QString instrucciones = QStringLiteral(
        "ImpresoOfertaProveedor=OP\r\nImpresoOfertaProveedorAceptada=OPA\r\nImpresoOfertaProveedorEMail=OPE\r\n"
        "ImpresoOfertaProveedorEMailDenegada=OPED\r\nImpresoSolicitudProveedorEMail=");
    struct Caso
    {
        const char *clave, *sufijo;
        bool pdf;
        const char *formato;
    };
    const Caso casos[] = {
        {"ImpresoOfertaProveedor", "", false, "OP"},
        {"ImpresoOfertaProveedor", "Aceptada", false, "OPA"},
        // A key that is absent replaces the value with an empty one.
        {"ImpresoOfertaProveedor", "Denegada", false, ""},
        {"ImpresoOfertaProveedor", "", true, "OPE"},
        {"ImpresoOfertaProveedor", "Denegada", true, "OPED"},
        {"ImpresoOfertaProveedor", "Aceptada", true, ""},
        // An empty value: the dialog's format prints.
        {"ImpresoSolicitudProveedor", "", true, ""},
        {"ImpresoSolicitudProveedor", "", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.clave) + c.sufijo + (c.pdf ? " PDF" : ""));
        const QString clave = QString::fromLatin1(c.clave);
        EXPECT_EQ(FormatoProveedor(instrucciones, clave, clave + QStringLiteral("EMail"), QString::fromLatin1(c.sufijo), c.pdf),
                  QString::fromLatin1(c.formato));
    }
}

TEST(RellenoDocumento, ScriptDeTablaTemporal)
{
    EXPECT_EQ(ScriptTabla(QStringLiteral("Tabla Temporal 1"), {"NumeroOferta/ftInteger/0/*", "Linea/ftSmallint/0/*", "Precio/ftFloat/0/"},
                          QStringLiteral("NumeroOferta;Linea")),
              QStringLiteral("Tabla Temporal 1\r\n/C/1/NumeroOferta/ftInteger/0/*\r\n/C/2/Linea/ftSmallint/0/*\r\n"
                             "/C/3/Precio/ftFloat/0/\r\n/I/1/<Primary>/NumeroOferta;Linea"));
}

} // namespace
