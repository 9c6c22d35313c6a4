// The supplier-offer parameters form: it writes the default row of an empty PARAOPRO as it
// opens, saves a change that the numbering follows at once, and leaves the row alone when
// cancelled.
#include "../offers/OpromoduPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "supplier_offers/OPROPARA.h"

#include <QPointer>
#include <QTabWidget>

namespace {

// The letter before the bar is the kind of dialog as the fixture records it; C marks a question.
// The whole text is compared, so a changed wording fails GrabarSeries.
const QString kPreguntaReinicio = QStringLiteral(
    "C|Para hacer efectivos los cambios realizados puede ser necesario reiniciar la aplicación. ¿Desea hacerlo ahora?");

class FormularioParametrosOfertas : public ModuloOfertasProveedor
{
protected:
    QStringList FilaParametros()
    {
        // Filas gives one string per row with the columns joined by a bar, in the order of this
        // SELECT. In "1|NO|SI|..." the NO belongs to the requests and the SI to the offers.
        return Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro, SeriesSolicitudes, Series, "
                                                      "CfgDescripcionSolicitud, CfgDescripcionOferta FROM PARAOPRO"));
    }
    // Chooses an item of the list as the user does.
    static void Elegir(TDBComboBox *lista, const char *texto)
    {
        // findText gives -1 for a missing text. The ASSERT then leaves only this helper, and the
        // calling test goes on with its next line.
        const int i = lista->findText(QString::fromUtf8(texto));
        ASSERT_GE(i, 0) << texto;
        // Qt does not emit activated when the index is changed from code, so the signal is emitted
        // here to run whatever the form has connected to it.
        emit lista->activated(i);
    }
};

TEST_F(FormularioParametrosOfertas, AlAbrirSobreUnaTablaVaciaEscribeLaFilaPorDefecto)
{
    Ejecutar(QStringLiteral("DELETE FROM PARAOPRO"));
    // The QPointer turns null when the form is destroyed, so the delete at the end does nothing if
    // closing has already freed it.
    QPointer<TfOPROPARA> forma = new TfOPROPARA(QCoreApplication::instance());
    // Written before the form is shown, with nothing saved by the user.
    EXPECT_EQ(FilaParametros(),
              QStringList{"1|NO|NO|Descripcion+DescripcionAmpliada|Descripcion+DescripcionAmpliada"});
    EXPECT_EQ(forma->Caption(), QStringLiteral("Parámetros de Ofertas de Proveedor"));
    EXPECT_EQ(forma->cbSeries->currentText(), QStringLiteral("NO"));
    EXPECT_EQ(forma->cbCfgDescripcionOferta->currentText(), QStringLiteral("Descripcion+DescripcionAmpliada"));
    EXPECT_EQ(forma->cbCfgDescripcionSolicitud->count(), 5);
    EXPECT_EQ(forma->PageControl1->currentWidget(), forma->TabGeneral);
    EXPECT_EQ(forma->ActiveControl(), forma->pbGrabar);
    forma->pbCancelarClick(nullptr);
    EXPECT_EQ(FilaParametros().size(), 1);
    delete forma.data();
}

TEST_F(FormularioParametrosOfertas, GrabarSeriesHaceQueLaSiguienteOfertaSigaLaSerie)
{
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (5, 6)"));
    Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta) VALUES (7)"));
    // With Series at NO the series argument plays no part: the highest offer is 7, so the next is
    // 8. This is the value to compare with the one after saving.
    ASSERT_EQ(Modulo().NuevoNumeroOferta(5), 8);

    QPointer<TfOPROPARA> forma = new TfOPROPARA(QCoreApplication::instance());
    Elegir(forma->cbSeries, "SI");
    Elegir(forma->cbCfgDescripcionSolicitud, "Descripcion+GamaControl");
    // "NO" to the restart question: the program goes on.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    const int terminacionesAntes = terminaciones;
    forma->pbGrabar->Click();
    EXPECT_EQ(dialogos, QStringList{kPreguntaReinicio});
    EXPECT_EQ(terminaciones, terminacionesAntes);
    // No event loop runs in the test, so a deletion the form has deferred happens only when it is
    // sent here. Without it the pointer below would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    EXPECT_EQ(FilaParametros(),
              QStringList{"1|NO|SI|Descripcion+GamaControl|Descripcion+DescripcionAmpliada"});
    EXPECT_EQ(Modulo().Parametros->FieldByName(QStringLiteral("Series"))->AsString(), QStringLiteral("SI"));
    // Series 5 has six digits: the 5 followed by a counter filled with zeros, 500001. Offer 7 lies
    // outside the series, so the counter starts at 1.
    EXPECT_EQ(Modulo().NuevoNumeroOferta(5), 500001);
    // SeriesSolicitudes was left at NO, so requests keep the plain numbering even for series 5.
    EXPECT_EQ(Modulo().NuevoNumeroSolicitud(5), 1);
    delete forma.data();
}

TEST_F(FormularioParametrosOfertas, CancelarTrasUnCambioDejaLaFila)
{
    QPointer<TfOPROPARA> forma = new TfOPROPARA(QCoreApplication::instance());
    Elegir(forma->cbSeriesSolicitudes, "SI");
    Elegir(forma->cbCfgDescripcionOferta, "DescripcionAmpliada");
    forma->pbCancelar->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    // These are the defaults, not the two values chosen above, so nothing reached the table before
    // the cancel.
    EXPECT_EQ(FilaParametros(),
              QStringList{"1|NO|NO|Descripcion+DescripcionAmpliada|Descripcion+DescripcionAmpliada"});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    delete forma.data();
}

} // namespace
