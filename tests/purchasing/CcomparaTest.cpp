// The purchasing parameters form: the row of defaults before the form shows, saving with the
// restart question answered "NO", and cancelling.
#include "ComprasPrueba.h"

#include "purchasing/Ccompara.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/SpeedButton.h"

#include <QImage>
#include <QPointer>

namespace {

// Opens the TfCCOMPARA form on the parameters table PARACCOM and checks with SQL what the table
// holds once the form has filled in defaults, saved or cancelled. The tests change a combo as a
// user would, call the handler of a button and then deliver the deferred deletions, because no
// event loop runs here to do it. A QPointer that has become null is the proof that the form
// closed.
class ParametrosCompras : public Compras
{
protected:
    // A new form on the company's parameters, as the menu opens it.
    TfCCOMPARA *Abrir()
    {
        auto *f = new TfCCOMPARA(QCoreApplication::instance());
        f->setObjectName(QStringLiteral("fCCOMPARA"));
        return f;
    }
};

TEST_F(ParametrosCompras, UnaTablaVaciaRecibeLosValoresPorDefectoAntesDeMostrarse)
{
    // With the table empty, creating the form is what has to insert row 1. The form is not shown
    // before the query, so the defaults can't come from a show event.
    Ejecutar(QStringLiteral("DELETE FROM PARACCOM"));
    QPointer<TfCCOMPARA> f = Abrir();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Parámetros de Cartera de Compras"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoPortes, SituacionPedido, TipoPedido, CfgDescripcionEntrada, SeriesPedidosC, "
                                   "SeriesSolicitudes, AlertaAvisosHomologacion FROM PARACCOM WHERE IdRegistro = 1")),
              "Pagados|Pendiente|Normal|Descripcion+DescripcionAmpliada|NO|NO|NO");
    EXPECT_EQ(f->EditTipoPortes->currentText(), QStringLiteral("Pagados"));
    EXPECT_EQ(f->EditSeriesPedidosC->currentText(), QStringLiteral("NO"));
    EXPECT_EQ(f->EditCfgDescripcionPedidoC->count(), 5);
    // The form draws; KRM_CAPTURAS names a folder to keep the picture in.
    const QImage imagen = f->grab().toImage();
    EXPECT_FALSE(imagen.isNull());
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty())
        imagen.save(carpeta + QStringLiteral("/fCCOMPARA.png"));
    // No button closes the form in this test, so it is deleted by hand; as a child of the
    // application it would otherwise outlive the test.
    delete f.data();
}

TEST_F(ParametrosCompras, GrabarSeriesEnPedidosNumeraPorSerieSinReiniciar)
{
    PedidoDePrueba();
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (12, 6)"));
    // With series off the number carries no trace of series 12. The same call at the end gives
    // 120001: the series, then a counter padded to the 6 digits of the SERIE row.
    EXPECT_EQ(MDCompras->NuevoNumeroPedido(12), 13);
    QPointer<TfCCOMPARA> f = Abrir();
    const int si = f->EditSeriesPedidosC->findText(QStringLiteral("SI"));
    f->EditSeriesPedidosC->setCurrentIndex(si);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // sent by hand to make the combo write its field.
    emit f->EditSeriesPedidosC->activated(si);
    EXPECT_EQ(f->Table1->FieldByName(QStringLiteral("SeriesPedidosC"))->AsString(), QStringLiteral("SI"));
    // The count is kept so that the "NO" to the restart question can be seen to end nothing.
    const int terminacionesAntes = terminaciones;
    f->pbGrabarClick(f->pbGrabar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The restart question took its default answer and the form closed.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("¿Desea hacerlo ahora?"))) << dialogos.first().toStdString();
    EXPECT_EQ(terminaciones, terminacionesAntes);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT SeriesPedidosC FROM PARACCOM")), "SI");
    EXPECT_EQ(MDCompras->NuevoNumeroPedido(12), 120001);
}

TEST_F(ParametrosCompras, CancelarConservaLaFila)
{
    QPointer<TfCCOMPARA> f = Abrir();
    const int debidos = f->EditTipoPortes->findText(QStringLiteral("Debidos"));
    f->EditTipoPortes->setCurrentIndex(debidos);
    emit f->EditTipoPortes->activated(debidos);
    // Without an edit in progress the cancel would have nothing to discard, and the final check
    // would pass without proving anything.
    ASSERT_EQ(f->Table1->State(), TDataSetState::dsEdit);
    f->pbCancelarClick(f->pbCancelar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoPortes FROM PARACCOM")), "Pagados");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
