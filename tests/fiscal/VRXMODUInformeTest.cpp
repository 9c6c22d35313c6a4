// The VRX reply reports: the invoice report drops the plain acknowledgements on the
// point-of-sale window, the DeCA report never does; a DeCA error without "|" is all code; the
// service's texts show as text.
#include "../genew/AplicacionPrueba.h"

#include "fiscal/VRXMODU.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/ui/Form.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

const QString kCabeceraVRX =
    QStringLiteral("<body style=\"font-size:12px; font-family:Segoe UI;\">  <p style=\"text-align:center; font-size:13px; color:blue; "
                   "font-weight: 700\">    Informe de respuesta del servicio de<br>VRX<br><hr>  </p>");

class InformeVRX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AplicacionWidgetsPrueba();
        anterior = DialogosNucleo().visualizarDetalle;
        DialogosNucleo().visualizarDetalle = [this](const QString &texto, const QString &titulo, const QString &opciones) {
            mostrados << texto;
            titulos << titulo + u'/' + opciones;
        };
    }
    void TearDown() override
    {
        DialogosNucleo().visualizarDetalle = anterior;
        TForm::SetMDIArea(nullptr);
    }

    QString Mostrar(const QString &mensaje, bool deca = false)
    {
        mostrados.clear();
        TMDVRX vrx;
        if (deca) vrx.MostrarInformeRespuestaDeCA(mensaje);
        else vrx.MostrarInformeRespuesta(mensaje);
        return mostrados.value(0);
    }

    std::function<void(const QString &, const QString &, const QString &)> anterior;
    QStringList mostrados, titulos;
};

TEST_F(InformeVRX, LineasDeFacturaYDeDeCA)
{
    EXPECT_EQ(Mostrar(QStringLiteral("Correcto|")), kCabeceraVRX + QStringLiteral("<p><b>Correcto</b><font color=\"red\"></font></p></body>"));
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Informe de Respuesta/Interprete=HTML\r\nFormato=500,400")});
    EXPECT_EQ(Mostrar(QStringLiteral("AceptadoConErrores|Error: NIF Code: 1100")),
              kCabeceraVRX + QStringLiteral("<p><b>AceptadoConErrores</b><font color=\"red\">Error: NIF Code: 1100</font></p></body>"));
    EXPECT_EQ(Mostrar(QStringLiteral("Correcto|Aviso: revise la fecha")),
              kCabeceraVRX + QStringLiteral("<p>El envío de datos al servicio ha sido correcto, pero tiene los siguientes avisos:</p><p>"
                                            "<b>Correcto</b><font color=\"purple\">Aviso: revise la fecha</font></p></body>"));
    // A DeCA error has no "|": all of it is the code; the service's markup is text.
    EXPECT_EQ(Mostrar(QStringLiteral("Error: name: <script>x</script> Title: Bad, Status: 400"), true),
              kCabeceraVRX + QStringLiteral("<p><b>Error: name: &lt;script&gt;x&lt;/script&gt; Title: Bad, Status: 400</b><font color=\"red\"></font></p></body>"));
    EXPECT_EQ(Mostrar(QStringLiteral(" \r\n\r\n "), true), QString());
    EXPECT_TRUE(mostrados.isEmpty());
}

TEST_F(InformeVRX, AcusesEnLaVentanaDeTickets)
{
    const QString acuse = QStringLiteral("120001|Recibido - ALTA|");
    QMdiArea area;
    TForm::SetMDIArea(&area);
    area.show();
    auto *tickets = new QWidget;
    tickets->setObjectName(QStringLiteral("fPUNTTICK"));
    QMdiSubWindow *ventana = area.addSubWindow(tickets);
    ventana->show();
    area.setActiveSubWindow(ventana);
    ASSERT_EQ(area.activeSubWindow(), ventana);
    EXPECT_EQ(Mostrar(acuse), QString());
    EXPECT_TRUE(Mostrar(acuse, true).contains(QStringLiteral("<b>120001</b>")));
    tickets->setObjectName(QStringLiteral("fFACTFDCA"));
    EXPECT_TRUE(Mostrar(acuse).contains(QStringLiteral("<b>120001</b>")));
}

} // namespace
