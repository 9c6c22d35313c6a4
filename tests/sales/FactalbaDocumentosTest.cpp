// The delivery-note entry's documents of the note on screen: the carrier expedition dialog.
#include "FactalbaPrueba.h"

#include "sales/FACTEXPT.h"

#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

TEST_F(LineasAlbaran, ExpedicionDeTransporteAbreElDialogoDelAlbaran)
{
    Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (3, 'Rápido')"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 3 WHERE NumeroAlbaran = 7"));
    TfFACTALBA &f = Abrir(7);
    int albaran = 0;
    QString transportista, titulo;
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *e = qobject_cast<TfFACTEXPT *>(&d)) {
            albaran = e->NumeroAlbaran;
            transportista = e->EditNombreTransporte->Text();
            titulo = e->windowTitle();
        }
        d.SetModalResult(TModalResult::mrCancel);
    };
    f.pbTransportar_GenerarExpedicionTransporte->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(albaran, 7);
    EXPECT_EQ(transportista, QStringLiteral("Rápido"));
    EXPECT_EQ(titulo, QStringLiteral("Generación de Etiquetas de Expedición"));
    EXPECT_EQ(f.pbTransportar_GenerarExpedicionTransporte->toolTip(), QStringLiteral("Generar Expedición de Transporte"));
}
