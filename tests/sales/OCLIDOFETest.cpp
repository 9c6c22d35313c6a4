// The customer-offer line consultation: the states and denial reasons in the statement, the
// quantities taken into orders and the totals, every line of the consultation moved to another
// state, and bad range input.
#include "ConsultasOfertasClientePrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QListWidget>
#include <QRadioButton>

namespace {

// Loads seven lines in two offers, chosen so that state and denial reason can be told apart: offer
// 50 has three denied lines with reasons 1, 2 and 3 and two offered ones, while offer 51 has one
// accepted and one requested.
class ConsultaLineasOfertaCliente : public ConsultasOfertasCliente
{
protected:
    void SetUp() override
    {
        ConsultasOfertasCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO MOTDENOF (Codigo, Descripcion) VALUES (1, 'Precio'), (2, 'Plazo'), (3, 'Calidad')"));
        Oferta(50);
        Oferta(51, 6);
        const struct
        {
            int oferta, linea;
            const char *estado, *motivo;
        } lineas[] = {{50, 1, "Denegada", "1"}, {50, 2, "Denegada", "2"}, {50, 3, "Denegada", "3"},
                      {50, 4, "Ofertada", "0"}, {50, 5, "Ofertada", "NULL"}, {51, 1, "Aceptada", "0"},
                      {51, 2, "Solicitada", "0"}};
        for (const auto &l : lineas) {
            LineaOferta(l.oferta, l.linea, QString::fromLatin1(l.estado));
            Ejecutar(QStringLiteral("UPDATE LOFERTA SET CodigoMotivoDenegacion = %1 WHERE NumeroOferta = %2 AND Linea = %3")
                         .arg(QLatin1String(l.motivo))
                         .arg(l.oferta)
                         .arg(l.linea));
        }
        NombresEnLasOfertas();
    }
    void TearDown() override
    {
        // The form is deleted before the base fixture takes down its surroundings. If a test has
        // already deleted it, the QPointer is null and nothing happens.
        delete consulta.data();
        ConsultasOfertasCliente::TearDown();
    }
    TfOCLIDOFE &AbrirConsulta()
    {
        consulta = new TfOCLIDOFE(QCoreApplication::instance());
        // The date limits are filled before any run because an empty upper request date is refused
        // with a warning.
        Anio2026(consulta->EditDesdeFOferta, consulta->EditHastaFOferta, consulta->EditDesdeFSolicitud,
                 consulta->EditHastaFSolicitud);
        dialogos.clear();
        return *consulta;
    }
    // Ticks exactly the states named and selects exactly the reasons given (their codes).
    void Marcar(std::initializer_list<TCheckBox *> estados, std::initializer_list<int> motivos)
    {
        // All five boxes are set, so those not named end up unticked whatever the test did before.
        // Qt's setChecked does not emit clicked, so the caller starts the run itself, with
        // pbAplicarClick or a click.
        for (TCheckBox *b : {consulta->Solicitadas, consulta->Ofertadas, consulta->Aceptadas, consulta->Denegadas,
                             consulta->Sustituidas})
            b->setChecked(std::find(estados.begin(), estados.end(), b) != estados.end());
        for (int i = 0; i < consulta->ListaMotivos->count(); ++i) {
            QListWidgetItem *item = consulta->ListaMotivos->item(i);
            // The code is the text before the first blank: "2 - Plazo" gives "2" and then 2.
            item->setSelected(std::find(motivos.begin(), motivos.end(), item->text().section(u' ', 0, 0).toInt()) != motivos.end());
        }
    }
    QStringList Lineas() { return FilasConsulta(*consulta, "NumeroOferta;Linea"); }

    QPointer<TfOCLIDOFE> consulta;
};

TEST_F(ConsultaLineasOfertaCliente, EstadosYMotivosDeDenegacion)
{
    TfOCLIDOFE &f = AbrirConsulta();
    EXPECT_EQ(f.ListaMotivos->count(), 3);
    EXPECT_EQ(f.ListaMotivos->item(1)->text(), QStringLiteral("2 - Plazo"));
    // The reasons start all selected but the list is disabled: it only becomes available once the
    // denied state is ticked. Opening the form loads nothing.
    EXPECT_EQ(f.ListaMotivos->selectedItems().size(), 3);
    EXPECT_FALSE(f.ListaMotivos->isEnabled());
    EXPECT_FALSE(f.HayFilasCargadas());
    f.Denegadas->setChecked(true);
    EXPECT_TRUE(f.ListaMotivos->isEnabled());
    const struct
    {
        const char *caso;
        std::initializer_list<TCheckBox *> estados;
        std::initializer_list<int> motivos;
        QStringList lineas;
    } casos[] = {
        {"solo denegadas de dos motivos", {f.Denegadas}, {1, 2}, {"50 1", "50 2"}},
        {"y ofertadas: las de motivo 0, no las de ninguno", {f.Denegadas, f.Ofertadas}, {1, 2}, {"50 1", "50 2", "50 4"}},
        {"denegadas sin motivo elegido: fuera, y las demás siguen", {f.Denegadas, f.Ofertadas}, {}, {"50 4", "50 5"}},
        {"solo denegadas sin motivo elegido", {f.Denegadas}, {}, {}},
        {"aceptadas y solicitadas", {f.Aceptadas, f.Solicitadas}, {1, 2, 3}, {"51 1", "51 2"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Marcar(c.estados, c.motivos);
        dialogos.clear();
        f.pbAplicarClick(nullptr);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // True also for the case that expects no lines: it tells that a consultation has run, not
        // that it found anything.
        EXPECT_TRUE(f.HayFilasCargadas());
        EXPECT_EQ(Lineas(), c.lineas);
        // An empty list in parentheses is not valid standard SQL, so the cases without reasons
        // must leave the condition out or write it in another way.
        EXPECT_FALSE(f.Query->SQLText().contains(QStringLiteral("IN ()"))) << f.Query->SQLText().toStdString();
    }
    // A state box runs the consultation again.
    Marcar({f.Ofertadas}, {});
    f.Aceptadas->click();
    EXPECT_EQ(Lineas(), (QStringList{"50 4", "50 5", "51 1"}));
    // ColorFila answers for the current row, so the row has to be located first. The only loaded
    // line of offer 51 is the accepted one.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(51)));
    EXPECT_EQ(f.ColorFila(), QColor(255, 0, 0));
    // No state: the warning, and the query does not run.
    Marcar({f.Aceptadas}, {});
    dialogos.clear();
    // Here the box is the only one ticked, so the click leaves no state at all.
    f.Aceptadas->click();
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos un Estado!"});
}

// F9 runs a new consultation; a title click sorts its column descending, then ascending, the
// offer and the line breaking ties.
TEST_F(ConsultaLineasOfertaCliente, F9YOrdenPorTitulos)
{
    TfOCLIDOFE &f = AbrirConsulta();
    Marcar({f.Ofertadas, f.Aceptadas, f.Solicitadas}, {});
    int tecla = Qt::Key_F9;
    f.OnKeyDown(&f, tecla, Qt::NoModifier);
    EXPECT_EQ(Lineas(), (QStringList{"50 4", "50 5", "51 1", "51 2"}));
    TColumn *oferta = nullptr;
    // The column is looked up by its field, so the test does not depend on its position in the
    // grid.
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
        if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String("NumeroOferta")) oferta = f.DBGrid1->Columns()[i];
    ASSERT_NE(oferta, nullptr);
    f.DBGrid1->OnTitleClick(oferta);
    // The clicked field is put in front of the fixed pair NumeroOferta;Linea, which is why the
    // offer appears twice when its own title is clicked.
    EXPECT_EQ(f.CamposIndice, QStringLiteral("NumeroOferta;NumeroOferta;Linea"));
    // The descending order reaches the tie-breaking line too: 51 2 comes before 51 1.
    EXPECT_EQ(Lineas(), (QStringList{"51 2", "51 1", "50 5", "50 4"}));
    f.DBGrid1->OnTitleClick(oferta);
    EXPECT_EQ(Lineas(), (QStringList{"50 4", "50 5", "51 1", "51 2"}));
}

TEST_F(ConsultaLineasOfertaCliente, CantidadesAceptadasYTotales)
{
    // Two order lines take from the same offer line, so its accepted quantity is 3 + 1 = 4 and its
    // accepted amount 4 x 2.5 = 10.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, NumeroOferta, LineaOferta) VALUES "
                            "(7, 1, 'TORNILLO', 3, 51, 1), (8, 1, 'TORNILLO', 1, 51, 1)"));
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET Cantidad = 5, Precio = 2.5, Importe = 12.5 WHERE NumeroOferta = 51"));
    TfOCLIDOFE &f = AbrirConsulta();
    Marcar({f.Aceptadas, f.Solicitadas}, {});
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(FilasConsulta(f, "NumeroOferta;Linea;CantidadAceptada;ImporteAceptado"), (QStringList{"51 1 4 10", "51 2  "}));
    // Offered totals add both lines: 5 + 5 = 10 units and 12.5 + 12.5 = 25. The expected captions
    // are built with the application's own templates, 1 for quantities and 3 for amounts, so the
    // test holds whatever format they carry.
    EXPECT_EQ(f.PanelCantidadOfertada->Caption(), FormatFloat(PlantillasNumericas[1], 10) + u' ');
    EXPECT_EQ(f.PanelImporteOfertado->Caption(), FormatFloat(PlantillasNumericas[3], 25) + u' ');
    EXPECT_EQ(f.PanelCantidadAceptada->Caption(), FormatFloat(PlantillasNumericas[1], 4) + u' ');
    EXPECT_EQ(f.PanelImporteAceptado->Caption(), FormatFloat(PlantillasNumericas[3], 10) + u' ');
    EXPECT_EQ(f.PanelTotalLineas->Caption(), QStringLiteral("2"));
    CapturarWidget(f, QStringLiteral("OCLIDOFE"), QSize(1300, 620));
    // With the totals off, the line count still shows.
    f.pbTotales->click();
    // Switched off, a total shows a formatted 0 instead of a blank.
    EXPECT_EQ(f.PanelImporteAceptado->Caption(), FormatFloat(PlantillasNumericas[3], 0) + u' ');
    EXPECT_EQ(f.PanelTotalLineas->Caption(), QStringLiteral("2"));
}

TEST_F(ConsultaLineasOfertaCliente, PasoDeTodasLasLineasAOtroEstado)
{
    TfOCLIDOFE &f = AbrirConsulta();
    Marcar({f.Ofertadas, f.Solicitadas}, {});
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Lineas(), (QStringList{"50 4", "50 5", "51 2"}));
    // The user's filter hides a line: it changes all the same.
    f.ClientDataSet1->SetFilter(QStringLiteral("NumeroOferta = 50"));
    // The filter hides 51 2 from the grid but not from the change below, which works on the whole
    // consultation.
    EXPECT_EQ(Lineas().size(), 2);
    const QString pregunta = QStringLiteral("C|Todas las líneas de oferta de la consulta pasarán al estado de Aceptada a continuación. "
                                            "¿Desea continuar?");
    respuestas = QStringList{"NO"};
    f.pbConfirmar_PasarAAceptadas->click();
    EXPECT_EQ(dialogos, QStringList{pregunta});
    // After "NO" the only accepted line is still the one the fixture created, 51 1.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE Estado = 'Aceptada'")), QStringList{"1"});
    respuestas = QStringList{"SI"};
    dialogos.clear();
    f.pbConfirmar_PasarAAceptadas->click();
    // Only the first dialog is compared; value(0) gives an empty string, not an out-of-range
    // access, if none appeared.
    EXPECT_EQ(dialogos.value(0), pregunta);
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT NumeroOferta, Linea, Estado FROM LOFERTA WHERE Linea IN (2, 4, 5) ORDER BY NumeroOferta, Linea")),
              (QStringList{"50|2|Denegada", "50|4|Aceptada", "50|5|Aceptada", "51|2|Aceptada"}));
    // The offers follow their lines; the consultation shows what is left in its states.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT EstadoGlobal FROM OFERTA WHERE NumeroOferta = 51")),
              QStringList{"Resuelta"});
    // The consultation has been refreshed by the change itself: the boxes still ask for offered
    // and requested lines, and the three it had are now accepted.
    EXPECT_TRUE(Lineas().isEmpty());
    respuestas = QStringList{"SI"};
    Marcar({f.Aceptadas}, {});
    f.pbAplicarClick(nullptr);
    f.pbCancelar_PasarADenegadas->click();
    // Four lines were accepted by now, the original 51 1 and the three just moved, and the count
    // must reach 0.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE Estado = 'Aceptada'")), QStringList{"0"});
}

TEST_F(ConsultaLineasOfertaCliente, RangosDeTextoYEntradasIncorrectas)
{
    // The doubled quote is SQL's way of writing one apostrophe: the stored code is O'BRIEN.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('O''BRIEN', 'Pieza')"));
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET CodigoArticulo = 'O''BRIEN' WHERE NumeroOferta = 50 AND Linea = 4"));
    TfOCLIDOFE &f = AbrirConsulta();
    Marcar({f.Ofertadas}, {});
    f.EditDesdeArticulo->setText(QStringLiteral("O'BRIEN"));
    // Setting the text from code moves no focus, so the exit handler is called by hand; it copies
    // the lower limit into the upper one.
    f.EditDesdeArticulo->OnExit(f.EditDesdeArticulo);
    EXPECT_EQ(f.EditHastaArticulo->text(), QStringLiteral("O'BRIEN"));
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The apostrophe has to get through the range condition intact: one line carries this article,
    // and it alone must return.
    EXPECT_EQ(Lineas(), QStringList{"50 4"});
    // Each entry gives a box, a wrong text and the warning expected for it. February has no day 30
    // and there is no month 13; the upper request date is also refused when empty, while the lower
    // one is not.
    ComprobarEntradasIncorrectas(f, dialogos,
                                 {{f.EditHastaCliente, "9 OR 1=1", "A|¡El valor de Hasta Cliente es incorrecto! Repita por favor."},
                                  {f.EditDesdeFOferta, "30/02/2026", "A|¡La fecha de Desde Fecha Oferta es incorrecta! Repita por favor."},
                                  {f.EditHastaFSolicitud, "", "A|¡La fecha de Hasta Fecha Solicitud es incorrecta! Repita por favor."},
                                  {f.EditDesdeFSolicitud, "1/13/2026",
                                   "A|¡La fecha de Desde Fecha Solicitud es incorrecta! Repita por favor."}},
                                 [&] { return Lineas(); });
    // The lower request date may stay empty.
    dialogos.clear();
    f.EditDesdeFSolicitud->setText(QString());
    f.EditDesdeArticulo->setText(QString());
    // An empty lower limit and thirty z's open the article range again, so 50 5, whose article is
    // not O'BRIEN, comes back.
    f.EditHastaArticulo->setText(QString(30, u'z'));
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(), (QStringList{"50 4", "50 5"}));
}

} // namespace
