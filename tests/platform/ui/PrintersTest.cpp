// Jobs that carry a whole document to a printer: the replaceable sink receives the job as
// sent, and without it the print system answers with an error for a printer it does not have.
#include "platform/ui/Printers.h"

#include <gtest/gtest.h>

namespace {

// Puts the printer replacements back after each case.
class TrabajosImpresion : public ::testing::Test
{
protected:
    void TearDown() override { ServiciosImpresoras() = TServiciosImpresoras{}; }
};

TEST_F(TrabajosImpresion, APdfJobReachesTheReplacedSinkAsSentOnTheNamedOrDefaultPrinter)
{
    QStringList recibidos;
    QByteArray datos;
    ServiciosImpresoras().porDefecto = [] { return QStringLiteral("Oficina"); };
    ServiciosImpresoras().trabajoPDF = [&](const QString &impresora, const QString &titulo, const QByteArray &documento) {
        recibidos << impresora + u'|' + titulo;
        datos += documento;
        return impresora == QLatin1String("Llena") ? QStringLiteral("Sin papel") : QString();
    };
    const QByteArray pdf("%PDF-1.4\n\x00\xff binario\n%%EOF\n", 27);
    EXPECT_EQ(EnviarTrabajoPDF(QStringLiteral("Almacén"), QStringLiteral("oferta.pdf"), pdf), QString());
    EXPECT_EQ(EnviarTrabajoPDF(QStringLiteral("Llena"), QStringLiteral("b.pdf"), QByteArray()), QStringLiteral("Sin papel"));
    // The sink is given the name as the caller gave it; the platform resolves an empty one.
    EXPECT_EQ(recibidos, (QStringList{QStringLiteral("Almacén|oferta.pdf"), QStringLiteral("Llena|b.pdf")}));
    EXPECT_EQ(datos, pdf);
}

TEST_F(TrabajosImpresion, WithoutASinkThePrintSystemRefusesAPrinterItDoesNotHave)
{
    ServiciosImpresoras().porDefecto = [] { return QString(); };
    struct Caso
    {
        QString impresora;
        bool sinImpresora; // the answer names the missing printer
    };
    const Caso casos[] = {{QString(), true}, {QStringLiteral("krm-impresora-que-no-existe"), false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.impresora.toStdString());
        const QString pdf = EnviarTrabajoPDF(c.impresora, QStringLiteral("t.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"));
        const QString crudo = EnviarTrabajoCrudo(c.impresora, QStringLiteral("t"), QByteArray("\x1b@"));
        EXPECT_FALSE(pdf.isEmpty());
        EXPECT_FALSE(crudo.isEmpty());
        if (c.sinImpresora) EXPECT_EQ(pdf, QStringLiteral("No hay ninguna impresora instalada"));
    }
}

} // namespace
