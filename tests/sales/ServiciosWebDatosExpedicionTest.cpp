// The shipment data's properties read by name and the shared routines of the request builders.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"

#include <gtest/gtest.h>

TEST(DatosExpedicion, PropiedadesPorNombre)
{
    TMDServiciosWeb_DatosExpedicion datos;
    datos.SetDestinatario_Nombre(QStringLiteral("O'Brien"));
    datos.SetBultos(3);
    datos.SetPeso(12.5);
    datos.SetFechaTransporte(46082.5);
    EXPECT_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, QStringLiteral("Destinatario_Nombre")).toString(),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, QStringLiteral("Bultos")).toInt(), 3);
    EXPECT_DOUBLE_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, QStringLiteral("Peso")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, QStringLiteral("FechaTransporte")).toDouble(), 46082.5);
    // Unknown names, the empty name and no object read as the empty text.
    for (const QString &nombre : {QStringLiteral("NoExiste"), QString(), QStringLiteral("objectName")})
        EXPECT_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, nombre), QVariant(QString())) << nombre.toStdString();
    EXPECT_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(nullptr, QStringLiteral("Peso")), QVariant(QString()));
}

TEST(DatosExpedicion, RutinasDeLosTransportistas)
{
    const struct
    {
        const char *incoterms;
        int valor;
    } incoterms[] = {{"FCA (Free carrier)", 13}, {"fca", 5}, {"EXW", 11}, {" CFR ", 0}, {"DAP(Delivered)", 7}, {"", 5}, {"XYZ", 5}};
    for (const auto &c : incoterms)
        EXPECT_EQ(TMDServiciosWeb::ConvertirIncoterms(QString::fromUtf8(c.incoterms)), c.valor) << c.incoterms;

    EXPECT_TRUE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("gb"), QStringLiteral("SW1")));
    EXPECT_TRUE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("MC"), QString()));
    EXPECT_FALSE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("ES"), QStringLiteral("28001")));
    // Whole codes only.
    EXPECT_FALSE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("AT,BE"), QString()));
    EXPECT_FALSE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("T"), QString()));
    EXPECT_FALSE(TMDServiciosWeb::EsPaisComunitario(QString(), QString()));

    EXPECT_EQ(TMDServiciosWeb::QuitarCaracteresXML(QStringLiteral("A<b>&c")), QStringLiteral("Abc"));
    EXPECT_EQ(TMDServiciosWeb::QuitarCaracteresXML(QStringLiteral("Calle O'Donnell \"12\"")),
              QStringLiteral("Calle O'Donnell \"12\""));
}
