// The reply report of the TicketBAI sending: the lines marked up with their code in bold and
// their text in red or purple, the warnings paragraph, the escaped service texts, and the
// point-of-sale window that drops the plain acknowledgements.
#include "../genew/AplicacionPrueba.h"

#include "fiscal/TBAIMODU.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/ui/Form.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// Feeds reply texts to the report and captures the HTML it would show, without opening a window.
// The fixture replaces the global detail dialog with a function that records text, title and
// options, and puts the earlier one back afterwards. A reply has one line per invoice with fields
// separated by '|', and the tests compare the complete markup that results. The last test makes a
// ticket window active in an MDI area, because the active window decides whether acknowledgements
// are shown.
const QString kCabecera =
    QStringLiteral("<body style=\"font-size:12px; font-family:Segoe UI;\">  <p style=\"text-align:center; font-size:13px; color:blue; "
                   "font-weight: 700\">    Informe de respuesta del servicio de<br>Ticket BAI<br><hr>  </p>");

class InformeTicketBAI : public ::testing::Test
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
    // The replacement captures this fixture, so it must not outlive it. The MDI area is a local of
    // one test, so its pointer is cleared as well.
    void TearDown() override
    {
        DialogosNucleo().visualizarDetalle = anterior;
        TForm::SetMDIArea(nullptr);
    }

    // Only the texts are cleared; the titles pile up over the calls of a test. An empty answer can
    // mean that no dialog was asked for, which mostrados tells apart.
    QString Mostrar(const QString &mensaje)
    {
        mostrados.clear();
        TMDTicketBAI().MostrarInformeRespuesta(mensaje);
        return mostrados.value(0);
    }

    std::function<void(const QString &, const QString &, const QString &)> anterior;
    QStringList mostrados, titulos;
};

} // namespace

TEST_F(InformeTicketBAI, LineasMarcadas)
{
    // An empty second field still gives its font element, while a missing third field leaves out
    // the " - ".
    EXPECT_EQ(Mostrar(QStringLiteral("Enviado-Correcto|")),
              kCabecera + QStringLiteral("<p><b>Enviado-Correcto</b><font color=\"red\"></font></p></body>"));
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Informe de Respuesta/Interprete=HTML\r\nFormato=500,400")});

    // The line break at the end adds no <br>: two lines have only one between them.
    EXPECT_EQ(Mostrar(QStringLiteral("120001|Rechazada|B4_2000001\r\n120002|Recibido|\r\n")),
              kCabecera + QStringLiteral("<p><b>120001</b><font color=\"red\">Rechazada</font> - B4_2000001<br><b>120002</b>"
                                         "<font color=\"red\">Recibido</font></p></body>"));

    // A warning: purple, in the warnings paragraph.
    EXPECT_EQ(Mostrar(QStringLiteral("120001|Aviso: revise el NIF|B4_1000001")),
              kCabecera + QStringLiteral("<p>El envío de datos al servicio ha sido correcto, pero tiene los siguientes avisos:</p><p>"
                                         "<b>120001</b><font color=\"purple\">Aviso: revise el NIF</font> - B4_1000001</p></body>"));
}

// Markup in the service's texts shows as text.
TEST_F(InformeTicketBAI, TextosDelServicioEscapados)
{
    // The fields are escaped one by one, so the report's own tags remain markup.
    EXPECT_EQ(Mostrar(QStringLiteral("<b>1</b>|Falta <NIF> & \"x\"|<script>")),
              kCabecera + QStringLiteral("<p><b>&lt;b&gt;1&lt;/b&gt;</b><font color=\"red\">Falta &lt;NIF&gt; &amp; &quot;x&quot;</font> - "
                                         "&lt;script&gt;</p></body>"));
}

TEST_F(InformeTicketBAI, NadaQueMostrar)
{
    EXPECT_EQ(Mostrar(QStringLiteral("\r\n  \r\n")), QString());
    EXPECT_TRUE(mostrados.isEmpty());

    // On the point-of-sale ticket window the acknowledgements are dropped.
    const QString acuse = QStringLiteral("120001|Recibido - ALTA|\r\n120002|Recibido - ALTA|");
    // The same text is shown while no ticket window is active, which proves that the window causes
    // the empty result below.
    ASSERT_FALSE(Mostrar(acuse).isEmpty());
    QMdiArea area;
    TForm::SetMDIArea(&area);
    area.show();
    // The window is recognised by the object name of the widget inside the subwindow. The area
    // takes ownership of both and frees them.
    auto *tickets = new QWidget;
    tickets->setObjectName(QStringLiteral("fPUNTTICK"));
    QMdiSubWindow *ventana = area.addSubWindow(tickets);
    ventana->show();
    area.setActiveSubWindow(ventana);
    // Without this the next checks could fail merely because the activation did not take effect.
    ASSERT_EQ(area.activeSubWindow(), ventana);
    EXPECT_EQ(Mostrar(acuse), QString());
    EXPECT_TRUE(mostrados.isEmpty());
    // Acknowledgements are dropped line by line, so a rejection among them still opens the report.
    EXPECT_TRUE(Mostrar(acuse + QStringLiteral("\r\n120003|Rechazada|")).contains(QStringLiteral("<b>120003</b>")));
}
