// The picker of a contract rebate's kind, over a recording double of the kernel's option picker.
#include "NominasPrueba.h"

#include "genew/nucleo/GeneinicDialogos.h"

namespace {

class Selectores : public Nominas
{
protected:
    QString parametros;
    QStringList lineas;
    int elegida = -1; // the line the user picks; -1 cancels

    void SetUp() override
    {
        Nominas::SetUp();
        DialogosNucleo().seleccionOpciones = [this](TfGENEINIC &, const QString &p, const QString &d) {
            parametros = p;
            lineas = d.split(QStringLiteral("\r\n"));
            // Every line ends with a line break: nothing follows the last one.
            EXPECT_EQ(lineas.last(), QString());
            lineas.removeLast();
            return elegida >= 0 ? lineas.value(elegida) : QString();
        };
    }

    void TearDown() override
    {
        DialogosNucleo().seleccionOpciones = nullptr;
        Nominas::TearDown();
    }
};

} // namespace

TEST_F(Selectores, TipoDeBonificacionConSuTituloYAnchura)
{
    TMDNominas &m = Crear();
    elegida = 0;
    EXPECT_EQ(m.SeleccionarTipoBonificacion(), QStringLiteral("06-Reduccion"));
    EXPECT_EQ(parametros, QStringLiteral("Titulo=Selección de Tipo de Bonificación\r\nFormato=0,0,400,0\r\nModo=Normal"));
    EXPECT_EQ(lineas.size(), 23);
    elegida = -1;
    EXPECT_EQ(m.SeleccionarTipoBonificacion(), QString());
}

TEST_F(Selectores, TiposDeBonificacionConUnaLineaVaciaAlFinal)
{
    TMDNominas &m = Crear();
    elegida = 14;
    EXPECT_EQ(m.SeleccionarTipoBonificacion(), QStringLiteral("28-Bonificaciones por Exped.Regulacion Empleo"));
    EXPECT_EQ(lineas.value(21), QStringLiteral("Exoneracion de Cuotas"));
    EXPECT_EQ(lineas.value(22), QString());
    elegida = 22;
    EXPECT_EQ(m.SeleccionarTipoBonificacion(), QString());
}
