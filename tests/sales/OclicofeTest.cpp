// The customer-offer consultation: the chain of revisions, the situations on the loaded rows,
// the amounts of the server's totals, the offer detail, the revision history opened by the
// offers module, the access to the offer entry and bad range input.
#include "ConsultasOfertasClientePrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"

#include <QRadioButton>

namespace {

// Tests the consultation of whole offers. The data comes from Cadena, which a test calls before
// opening the form so that the first run already finds the offers.
class ConsultaOfertasCliente : public ConsultasOfertasCliente
{
protected:
    void TearDown() override
    {
        delete consulta.data();
        ConsultasOfertasCliente::TearDown();
    }
    TfOCLICOFE &AbrirConsulta()
    {
        consulta = new TfOCLICOFE(QCoreApplication::instance());
        // The date boxes are filled first, since a run with a wrong date ends in a warning.
        Anio2026(consulta->EditDesdeFOferta, consulta->EditHastaFOferta, consulta->EditDesdeFSolicitud,
                 consulta->EditHastaFSolicitud);
        dialogos.clear();
        return *consulta;
    }
    // Offer 40 revised by 41 and 42; 43 resolved; 44 requested; 45 of another customer.
    void Cadena()
    {
        // 41 and 42 both name offer 40 as their head, not one another, so the group can be found
        // from any member through a single number. 44 is the only offer here of customer 6.
        Oferta(40, 5, QStringLiteral("Sustituida"));
        Oferta(41, 5, QStringLiteral("Sustituida"), 40);
        Oferta(42, 5, QStringLiteral("Ofertada"), 40);
        Oferta(43, 5, QStringLiteral("Resuelta"));
        Oferta(44, 6, QStringLiteral("Solicitada"));
        // The only line in the data: 10 units at 10 make a base of 100, and the 21 % set next
        // brings the offer's total to 121.
        LineaOferta(40, 1, QStringLiteral("Ofertada"), QStringLiteral("TORNILLO"), 10, 10);
        Ejecutar(QStringLiteral("UPDATE LOFERTA SET PorcentajeIVA = 21"));
        NombresEnLasOfertas();
    }

    QPointer<TfOCLICOFE> consulta;
};

TEST_F(ConsultaOfertasCliente, RevisionesYSituacionesSobreLasFilasCargadas)
{
    Cadena();
    TfOCLICOFE &f = AbrirConsulta();
    EXPECT_FALSE(f.HayFilasCargadas());
    f.Sustituidas->setChecked(true);
    f.pbAplicarClick(nullptr);
    // The asterisk marks all the members of the revision group, the head and the last revision
    // included; 44 has no revisions and leaves the field empty. 42 and 44 appear although the test
    // ticked only the replaced ones, as their boxes start ticked. 43 is missing because the
    // resolved box does not.
    EXPECT_EQ(FilasConsulta(f, "NumeroOferta;OfertaConRevisiones;EstadoGlobal"),
              (QStringList{"40 * Sustituida", "41 * Sustituida", "42 * Ofertada", "44  Solicitada"}));
    // Ticked after a load, the resolved offer shows at once, in red, without a new query: it
    // is gone from the table and still shows.
    Ejecutar(QStringLiteral("DELETE FROM OFERTA WHERE NumeroOferta = 43"));
    f.Resueltas->click();
    // 43 can only come from rows loaded earlier: the run brings offers of unticked situations too,
    // and the boxes choose among them afterwards.
    EXPECT_EQ(FilasConsulta(f, "NumeroOferta"), (QStringList{"40", "41", "42", "43", "44"}));
    // ColorFila depends on the current row, so each check locates its offer first: resolved is
    // red, requested green and replaced purple.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(43)));
    EXPECT_EQ(f.ColorFila(), QColor(255, 0, 0));
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(44)));
    EXPECT_EQ(f.ColorFila(), QColor(0, 128, 0));
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(41)));
    EXPECT_EQ(f.ColorFila(), QColor(128, 0, 128));
    const QImage imagen = CapturarWidget(f, QStringLiteral("OCLICOFE"), QSize(1180, 620));
    EXPECT_FALSE(imagen.isNull());
    // No situation: the warning, and the rows go.
    for (TCheckBox *b : {f.Solicitadas, f.Ofertadas, f.Resueltas}) b->click();
    dialogos.clear();
    // The clicks above have unticked the other three boxes; this one unticks the last.
    f.Sustituidas->click();
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos una Situación!"});
    EXPECT_TRUE(FilasConsulta(f, "NumeroOferta").isEmpty());
}

TEST_F(ConsultaOfertasCliente, ImportesDelServidorYDetalleDeLaOferta)
{
    Cadena();
    TfOCLICOFE &f = AbrirConsulta();
    // The range is narrowed to offer 40, the one with a line and therefore with amounts. It is a
    // replaced offer, so its box has to be ticked as well.
    f.EditDesdeOferta->setText(QStringLiteral("40"));
    f.EditHastaOferta->setText(QStringLiteral("40"));
    f.Sustituidas->setChecked(true);
    f.ValoracionEnMonedaBase->setChecked(false);
    f.pbAplicarClick(nullptr);
    // In the offer's own currency, with its abbreviation.
    EXPECT_EQ(FilasConsulta(f, "NumeroOferta;AbreviaturaMoneda;BaseImponible;TotalOferta"), QStringList{"40 EUR 100 121"});
    EXPECT_EQ(f.EditTotalBaseImponible->Caption(), FormatFloat(PlantillasNumericas[3], 100) + u' ');
    EXPECT_EQ(f.EditTotalTotalOferta->Caption(), FormatFloat(PlantillasNumericas[3], 121) + u' ');
    // The popup menu: the detail and the history between the separators, then the layout.
    QStringList items;
    for (int i = 0; i < f.PopupMenu1->Items()->Count(); ++i) items << f.PopupMenu1->Items()->Items(i)->objectName();
    // The comparison starts at the separator N1; entries placed before it are not checked.
    EXPECT_EQ(items.mid(items.indexOf(QStringLiteral("N1"))),
              (QStringList{"N1", "VerDetalledeOferta", "VerRevisionesdeOferta", "N2", "RestaurarConfiguracionOriginalRejilla1"}));
    DetalleMostrado visto;
    // Has to be prepared before the click, because the detail is read at the moment it is shown.
    // Columns 1 and 4 give the article and the quantity, "TORNILLO 10".
    LeerDetalleAlMostrar(visto, {1, 4});
    f.VerDetalledeOferta->OnClick(f.VerDetalledeOferta);
    EXPECT_EQ(visto.titulo, "Detalle de la Oferta: 40 de Fecha: 02/11/2026");
    EXPECT_EQ(visto.filas, QStringList{"TORNILLO 10"});
    // Offers of two currencies in their own ones: their amounts are not added up.
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (2, 'Dólar', 'USD', 1.25, 2)"));
    // From here offers 40 and 41 are in different currencies, and with the base-currency valuation
    // off no common total exists: the caption must be empty, not 0.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET CodigoMoneda = 2 WHERE NumeroOferta = 41"));
    f.EditHastaOferta->setText(QStringLiteral("41"));
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(FilasConsulta(f, "NumeroOferta;AbreviaturaMoneda"), (QStringList{"40 EUR", "41 USD"}));
    EXPECT_TRUE(f.EditTotalBaseImponible->Caption().isEmpty());
}

TEST_F(ConsultaOfertasCliente, HistorialDeRevisionesDesdeElModuloDeOfertas)
{
    Cadena();
    // The head offer's dates start the ranges: the revisions come whatever their dates.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET FechaOferta = '2026-10-05', FechaSolicitud = '2026-10-04' WHERE NumeroOferta = 40"));
    // 41 is put out of reach of an ordinary consultation: its date is before the lower limit of
    // 05/10/2026 and its customer is another one. It must still appear in the history.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET FechaOferta = '2025-01-01', CodigoCliente = 6 WHERE NumeroOferta = 41"));
    // Asked on a revision, 42, the module goes back to the head: the title and both offer limits
    // show 40.
    MDOfertas->VerHistorialRevisionesOferta(42, QStringLiteral("Tag1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The module creates the form itself and hands back no pointer, so the test finds it by class
    // name.
    const QList<QWidget *> formas = Formas("TfOCLICOFE");
    ASSERT_EQ(formas.size(), 1);
    auto &h = *qobject_cast<TfOCLICOFE *>(formas.first());
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Consulta de Ofertas a Cliente (Historial de Revisiones de la Oferta N. 40)"));
    EXPECT_TRUE(h.VerSoloRevisionesOferta);
    EXPECT_FALSE(h.PanelFiltro->isEnabled());
    EXPECT_EQ(h.EditDesdeFOferta->text() + u'|' + h.EditDesdeFSolicitud->text() + u'|' + h.EditDesdeOferta->text() + u'|'
                  + h.EditHastaOferta->text(),
              QStringLiteral("05/10/2026|04/10/2026|40|40"));
    EXPECT_TRUE(h.PorNumeroOferta->isChecked());
    // In the history the revision mark is empty for all three offers, hence the blank at the end.
    EXPECT_EQ(FilasConsulta(h, "NumeroOferta;OfertaConRevisiones"), (QStringList{"40 ", "41 ", "42 "}));
    CapturarWidget(h, QStringLiteral("OCLICOFE_historial"), QSize(1180, 620));
    // Deleted here so that the search after the second request finds exactly one form.
    delete &h;
    // Asked on the head, the history is the same chain.
    MDOfertas->VerHistorialRevisionesOferta(40, QStringLiteral("Tag1"));
    const QList<QWidget *> otra = Formas("TfOCLICOFE");
    ASSERT_EQ(otra.size(), 1);
    EXPECT_EQ(FilasConsulta(*qobject_cast<TfOCLICOFE *>(otra.first()), "NumeroOferta"), (QStringList{"40", "41", "42"}));
}

TEST_F(ConsultaOfertasCliente, AccesoALaIntroduccionDeOfertas)
{
    Cadena();
    TfOCLICOFE &f = AbrirConsulta();
    f.pbAplicarClick(nullptr);
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(42)));
    // The button works on the current row of the consultation, so the offer is located first and
    // the entry must open on 42.
    f.pbAccederA_IntroduccionOfertas->click();
    QList<QWidget *> entradas = Formas("TfOCLIOFER");
    ASSERT_EQ(entradas.size(), 1);
    auto *entrada = qobject_cast<TfOCLIOFER *>(entradas.first());
    EXPECT_EQ(entrada->Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger(), 42);
    // Removed so that the second access starts without an entry form already open.
    delete entrada;
    // A row whose offer is gone opens the entry and closes it again.
    Ejecutar(QStringLiteral("DELETE FROM OFERTA WHERE NumeroOferta = 44"));
    // The row is still loaded although its offer has just been deleted from the table, which is
    // what lets the button be pressed on it.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(44)));
    f.pbAccederA_IntroduccionOfertas->click();
    // Qt runs deferred deletions from an event loop, and none is running in the test, so they are
    // delivered by hand. The loop then accepts either no form at all or a hidden one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : Formas("TfOCLIOFER")) EXPECT_FALSE(w->isVisible());
}

TEST_F(ConsultaOfertasCliente, EntradasIncorrectasAvisanSinSentencia)
{
    Cadena();
    TfOCLICOFE &f = AbrirConsulta();
    f.pbAplicarClick(nullptr);
    // Offer and customer limits must be whole numbers and date limits real dates: text after the
    // digits, a 31 February or a word gets the warning that names its box.
    ComprobarEntradasIncorrectas(f, dialogos,
                                 {{f.EditDesdeCliente, "5' OR 1=1", "A|¡El valor de Desde Cliente es incorrecto! Repita por favor."},
                                  {f.EditHastaOferta, "4x", "A|¡El valor de Hasta Nº Oferta es incorrecto! Repita por favor."},
                                  {f.EditDesdeFSolicitud, "31/02/2026",
                                   "A|¡La fecha de Desde Fecha Solicitud es incorrecta! Repita por favor."},
                                  {f.EditHastaFOferta, "mañana", "A|¡La fecha de Hasta Fecha Oferta es incorrecta! Repita por favor."}},
                                 [&] { return FilasConsulta(f, "NumeroOferta"); });
    // With no situation ticked either, its warning follows the range's.
    for (TCheckBox *b : {f.Solicitadas, f.Ofertadas}) b->setChecked(false);
    f.EditDesdeOferta->setText(QStringLiteral("x"));
    dialogos.clear();
    f.pbAplicarClick(nullptr);
    // A wrong range does not stop the checks: both warnings appear in one run, in this order.
    EXPECT_EQ(dialogos, (QStringList{"A|¡El valor de Desde Nº Oferta es incorrecto! Repita por favor.",
                                     "A|¡Debe seleccionar al menos una Situación!"}));
    for (TCheckBox *b : {f.Solicitadas, f.Ofertadas}) b->setChecked(true);
    f.EditDesdeOferta->setText(QStringLiteral("0"));
    // "Desde" copies into "Hasta" when it is not "0".
    f.EditDesdeCliente->setText(QStringLiteral("6"));
    f.EditDesdeCliente->OnExit(f.EditDesdeCliente);
    EXPECT_EQ(f.EditHastaCliente->text(), QStringLiteral("6"));
    f.pbAplicarClick(nullptr);
    // With the customer range now from 6 to 6, only 44 is left, as 40 to 43 belong to customer 5.
    EXPECT_EQ(FilasConsulta(f, "NumeroOferta"), QStringList{"44"});
}

} // namespace
