// The consultation of request lines, and through it what every consultation shares: the
// optional second date range, the state boxes, sorting, the user's filters, the range edits
// and the bad input they refuse.
#include "ConsultasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "supplier_offers/OPROCSOL.h"
#include "supplier_offers/OPROSOLI.h"

#include <QApplication>
#include <QRadioButton>

namespace {

class ConsultaSolicitudes : public Consultas
{
protected:
    void SetUp() override
    {
        Consultas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Request 1 has no limit date, request 2 one in this year, request 3 one next year.
        Solicitud(1, 7);
        Solicitud(2, 8, Dia(6, 30));
        Solicitud(3, 7, Dia(1, 15, 1));
        LineaSolicitud(1, 1, QStringLiteral("TOR-10"), 10, QStringLiteral("Pendiente"), 7, QStringLiteral("O'NEILL-7"));
        LineaSolicitud(1, 2, QStringLiteral("OF:12/3"), 5, QStringLiteral("Pendiente"), 7);
        LineaSolicitud(2, 1, QStringLiteral("ARAND"), 4, QStringLiteral("Terminada"), 8);
        LineaSolicitud(3, 1, QStringLiteral("TUERCA"), 1, QStringLiteral("Pendiente"), 7);
        // Request 1's first line has two offers.
        OfertaConsulta(1, 7);
        LineaOfertaConsulta(1, 1, QStringLiteral("TOR-10"), 6, 2, QStringLiteral("Ofertada"), 1, 1);
        LineaOfertaConsulta(1, 2, QStringLiteral("TOR-10"), 1.5, 2, QStringLiteral("Ofertada"), 1, 1);
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *f = qobject_cast<TfOPROSOLI *>(w)) delete f;
        RegistrarClaseFormulario(QStringLiteral("TfOPROSOLI"), TFabricaFormulario());
        delete consulta.data();
        Consultas::TearDown();
    }
    TfOPROCSOL &Abrir()
    {
        consulta = new TfOPROCSOL(QCoreApplication::instance());
        dialogos.clear();
        return *consulta;
    }
    TfOPROCSOL &Aplicar()
    {
        TfOPROCSOL &f = consulta ? *consulta : Abrir();
        f.pbAplicarClick(nullptr);
        return f;
    }
    QStringList Lineas() { return Filas(*consulta, "NumeroSolicitud;Linea"); }

    QPointer<TfOPROCSOL> consulta;
};

TEST_F(ConsultaSolicitudes, LaCreacionPreparaLosRangos)
{
    TfOPROCSOL &f = Abrir();
    const QString y = QString::number(anio);
    EXPECT_EQ(f.EditDesdeFSolicitud->text(), "1/1/" + y);
    EXPECT_EQ(f.EditHastaFSolicitud->text(), "31/12/" + y);
    EXPECT_EQ(f.EditDesdeFLimite->text(), QString());
    EXPECT_EQ(f.EditHastaFLimite->text(), "31/12/" + y);
    EXPECT_EQ(f.EditDesdeProveedor->text(), "0");
    EXPECT_EQ(f.EditHastaProveedor->text(), "999999999");
    EXPECT_EQ(f.EditHastaArticulo->text(), QString(30, u'z'));
    EXPECT_EQ(f.EditHastaNuestraReferencia->text(), QString(20, u'z'));
    EXPECT_EQ(f.ProximaOrdenacion, "Ascendente");
    EXPECT_TRUE(f.GruposAnalisisSeleccionados.isEmpty());
    EXPECT_FALSE(f.HayFilasCargadas());
    EXPECT_EQ(f.windowTitle(), "Consulta de Solicitudes de Oferta");
}

// The default limit range lists the requests without a limit date and those up to the end of
// this year; with both limit edits empty only the requests without one.
TEST_F(ConsultaSolicitudes, LaSegundaFechaOpcional)
{
    TfOPROCSOL &f = Abrir();
    Aplicar();
    EXPECT_EQ(Filas(f, "NumeroSolicitud;Linea"), (QStringList{"1 1", "1 2"})) << "only the pending box is ticked";
    f.Terminadas->click();
    EXPECT_EQ(Lineas(), (QStringList{"1 1", "1 2", "2 1"}));
    const QString y = QString::number(anio);
    struct Caso
    {
        QString desde, hasta;
        QStringList filas;
    };
    const Caso casos[] = {
        {QString(), QString(), {"1 1", "1 2"}},
        {"1/6/" + y, QString(), {"1 1", "1 2", "2 1", "3 1"}},
        {"1/6/" + y, "31/12/" + y, {"2 1"}},
        {QString(), "1/6/" + y, {"1 1", "1 2"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.desde + u'-' + c.hasta).toStdString());
        f.EditDesdeFLimite->setText(c.desde);
        f.EditHastaFLimite->setText(c.hasta);
        f.pbAplicarClick(nullptr);
        f.ClientDataSet1->SetIndexFieldNames(QStringLiteral("NumeroSolicitud;Linea"));
        EXPECT_EQ(Lineas(), c.filas);
    }
}

TEST_F(ConsultaSolicitudes, LasCajasDeEstadoFiltranLasFilasCargadas)
{
    TfOPROCSOL &f = Aplicar();
    ASSERT_EQ(f.ClientDataSet1->RecordCount(), 2);
    f.Pendientes->click();
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos un Estado!"});
    EXPECT_EQ(f.ClientDataSet1->RecordCount(), 0);
    EXPECT_TRUE(f.HayFilasCargadas());
    // Ticked again, a box shows the loaded rows of its state at once: nothing is run.
    Ejecutar(QStringLiteral("UPDATE LSOLICTD SET Estado = 'Pendiente'"));
    f.Terminadas->click();
    EXPECT_EQ(Lineas(), QStringList{"2 1"});
    EXPECT_EQ(dialogos.size(), 1);
    // With no box ticked the run itself is refused and the loaded rows stay.
    f.Terminadas->click();
    dialogos.clear();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos un Estado!"});
    f.Terminadas->setChecked(true);
    f.ClientDataSet1->SetFiltered(false);
    f.ClientDataSet1->SetFiltered(true);
    EXPECT_EQ(Lineas(), QStringList{"2 1"});
}

TEST_F(ConsultaSolicitudes, OrdenarPorTitulosYOpciones)
{
    TfOPROCSOL &f = Abrir();
    f.Terminadas->setChecked(true);
    TColumn *proveedor = f.DBGrid1->Columns()[10];
    ASSERT_EQ(proveedor->FieldName(), "CodigoProveedor");
    // Before any run a title does nothing, and an option runs the consultation.
    f.DBGrid1->OnTitleClick(proveedor);
    EXPECT_FALSE(f.HayFilasCargadas());
    EXPECT_EQ(f.ProximaOrdenacion, "Ascendente");
    f.PorFechaSolicitud->click();
    ASSERT_TRUE(f.HayFilasCargadas());
    EXPECT_EQ(f.NombreIndice, "PorFechaSolicitud");
    EXPECT_EQ(f.CamposIndice, "FechaSolicitud;NumeroSolicitud;Linea");
    EXPECT_EQ(f.ProximaOrdenacion, "Descendente");
    EXPECT_EQ(Lineas(), (QStringList{"1 1", "1 2", "2 1"}));
    // The first title click after the option sorts down; the next one up again.
    f.DBGrid1->OnTitleClick(proveedor);
    EXPECT_EQ(f.NombreIndice, "CodigoProveedorDescendente");
    EXPECT_EQ(f.CamposIndice, "CodigoProveedor;NumeroSolicitud;Linea");
    EXPECT_EQ(Lineas(), (QStringList{"2 1", "1 2", "1 1"}));
    f.DBGrid1->OnTitleClick(proveedor);
    EXPECT_EQ(f.NombreIndice, "CodigoProveedorAscendente");
    EXPECT_EQ(Lineas(), (QStringList{"1 1", "1 2", "2 1"}));
    EXPECT_EQ(f.ProximaOrdenacion, "Descendente");
    // A new run applies the option again.
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(f.NombreIndice, "PorFechaSolicitud");
    EXPECT_EQ(f.ClientDataSet1->IndexDefs().size(), 1);
}

TEST_F(ConsultaSolicitudes, FiltrosDelUsuarioYSuCancelacion)
{
    TfOPROCSOL &f = Aplicar();
    f.Terminadas->click();
    ASSERT_EQ(f.ClientDataSet1->RecordCount(), 3);
    // The filter by value asks for the value of the grid's current column.
    f.DBGrid1->SetSelectedIndex(10);
    respuestas = QStringList{"8"};
    f.FiltrarRegistrosporValorIgualA->OnClick(f.FiltrarRegistrosporValorIgualA);
    EXPECT_EQ(f.ClientDataSet1->Filter(), "(CodigoProveedor = '8')");
    EXPECT_EQ(Lineas(), QStringList{"2 1"});
    // The state boxes act beside the user's filter text.
    f.Terminadas->click();
    EXPECT_TRUE(Lineas().isEmpty());
    f.Terminadas->click();
    EXPECT_EQ(Lineas(), QStringList{"2 1"});
    // Cancelling runs the consultation again: a line written since shows.
    LineaSolicitud(1, 3, QStringLiteral("NUEVO"), 1, QStringLiteral("Pendiente"), 7);
    f.CancelarFiltros1->OnClick(f.CancelarFiltros1);
    EXPECT_TRUE(f.ClientDataSet1->Filter().isEmpty());
    EXPECT_EQ(Lineas(), (QStringList{"1 1", "1 2", "1 3", "2 1"}));
    // It runs even without a filter.
    LineaSolicitud(1, 4, QStringLiteral("OTRO"), 1, QStringLiteral("Pendiente"), 7);
    f.CancelarFiltros1->OnClick(f.CancelarFiltros1);
    EXPECT_EQ(f.ClientDataSet1->RecordCount(), 5);
}

TEST_F(ConsultaSolicitudes, ElProveedorInferiorPasaAlSuperior)
{
    TfOPROCSOL &f = Abrir();
    Teclear(f.EditDesdeProveedor, QStringLiteral("25"));
    EXPECT_EQ(f.EditHastaProveedor->text(), "25");
    f.EditHastaProveedor->setText(QStringLiteral("999"));
    Teclear(f.EditDesdeProveedor, QStringLiteral("0"));
    EXPECT_EQ(f.EditHastaProveedor->text(), "999");
    Teclear(f.EditDesdeArticulo, QStringLiteral("TOR"));
    EXPECT_EQ(f.EditHastaArticulo->text(), "TOR");
    Teclear(f.EditDesdeArticulo, QString());
    EXPECT_EQ(f.EditHastaArticulo->text(), "TOR");
}

// Input the statement cannot take gives the validation's warning and leaves the loaded rows; a
// quote in a text bound is part of the value.
TEST_F(ConsultaSolicitudes, EntradasIncorrectas)
{
    TfOPROCSOL &f = Aplicar();
    ASSERT_EQ(f.ClientDataSet1->RecordCount(), 2);
    ComprobarEntradasIncorrectas(
        f, dialogos,
        {
            {f.EditDesdeProveedor, "abc", "A|¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
            {f.EditHastaProveedor, "99999999999", "A|¡El valor de Hasta Proveedor es incorrecto! Repita por favor."},
            {f.EditHastaProveedor, "7; DROP TABLE LSOLICTD", "A|¡El valor de Hasta Proveedor es incorrecto! Repita por favor."},
            {f.EditDesdeFSolicitud, "31/02/2025", "A|¡La fecha de Desde Fecha Solicitud es incorrecta! Repita por favor."},
            {f.EditHastaFSolicitud, "", "A|¡La fecha de Hasta Fecha Solicitud es incorrecta! Repita por favor."},
            {f.EditHastaFLimite, "31/13/2025", "A|¡La fecha de Hasta Fecha Limite es incorrecta! Repita por favor."},
        },
        [this] { return Lineas(); });
    // A reference with a quote selects its own lines.
    f.EditDesdeNuestraReferencia->setText(QStringLiteral("O'NEILL-7"));
    f.EditHastaNuestraReferencia->setText(QStringLiteral("O'NEILL-7"));
    dialogos.clear();
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(), QStringList{"1 1"});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD")), "4");
}

// A manufacturing-order line shows its operation's component in blue, and the article range
// holds it to that component.
TEST_F(ConsultaSolicitudes, LineaDeOrdenDeFabricacion)
{
    TfOPROCSOL &f = Aplicar();
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("Linea"), Variant(2)));
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), "OF:12/3");
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("CodigoArticulo2"))->AsString(), "COMP-A");
    EXPECT_TRUE(f.ArticuloResaltado());
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("Linea"), Variant(1)));
    EXPECT_FALSE(f.ArticuloResaltado());
    struct Caso
    {
        const char *desde, *hasta;
        QStringList filas;
    };
    const Caso casos[] = {{"COMP-A", "COMP-A", {"1 2"}}, {"comp", "compz", {"1 2"}}, {"TOR-10", "TOR-10", {"1 1"}}, {"X", "Z", {}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.desde);
        f.EditDesdeArticulo->setText(QString::fromLatin1(c.desde));
        f.EditHastaArticulo->setText(QString::fromLatin1(c.hasta));
        f.pbAplicarClick(nullptr);
        EXPECT_EQ(Lineas(), c.filas);
    }
}

TEST_F(ConsultaSolicitudes, CantidadOfertadaColoresYTotales)
{
    TfOPROCSOL &f = Abrir();
    f.Terminadas->setChecked(true);
    Aplicar();
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroSolicitud;Linea"), Variant::fromArray({1, 1})));
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("CantidadOfertada"))->AsFloat(), 7.5);
    EXPECT_FALSE(f.ColorFila().isValid());
    // No offer yet: the column stays empty.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroSolicitud;Linea"), Variant::fromArray({1, 2})));
    EXPECT_TRUE(f.ClientDataSet1->FieldByName(QStringLiteral("CantidadOfertada"))->IsNull());
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroSolicitud;Linea"), Variant::fromArray({2, 1})));
    EXPECT_EQ(f.ColorFila(), QColor(Qt::red));
    // The quantities are summed with the quantity template.
    EXPECT_EQ(f.PanelCantidadSolicitada->Caption(), FormatFloat(QStringLiteral("#,###.##"), 19) + u' ');
    EXPECT_EQ(f.PanelCantidadOfertada->Caption(), FormatFloat(QStringLiteral("#,###.##"), 7.5) + u' ');
    // Off, every sum is zero.
    f.pbTotales->setChecked(false);
    f.pbTotalesClick(nullptr);
    EXPECT_EQ(f.PanelCantidadSolicitada->Caption(), FormatFloat(QStringLiteral("#,###.##"), 0) + u' ');
    Capturar(f, QStringLiteral("OPROCSOL"));
}

TEST_F(ConsultaSolicitudes, AccesoALaSolicitud)
{
    RegistrarClaseFormulario<TfOPROSOLI>(QStringLiteral("TfOPROSOLI"));
    TfOPROCSOL &f = Aplicar();
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroSolicitud"), Variant(1)));
    f.pbAccederA_Introduccion->click();
    TfOPROSOLI *solicitudes = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *s = qobject_cast<TfOPROSOLI *>(w)) solicitudes = s;
    ASSERT_NE(solicitudes, nullptr) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(solicitudes->Table1->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger(), 1);
    delete solicitudes;

    // A user without the right gets the refusal and no form.
    nucleo->CreacionTablaSQLOk(QStringLiteral("USUARIO"), QStringLiteral("DatabaseGeneral"), QString());
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, Categoria, ProgramasNoAccesibles) "
                                                      "VALUES (20, 'Comprador', 'Normal', 'Introducción de Solicitudes de Oferta')"),
                                       QStringLiteral("DatabaseGeneral"), QString());
    CodigoUsuarioActual = 20;
    dialogos.clear();
    f.pbAccederA_Introduccion->click();
    EXPECT_EQ(dialogos, QStringList{"I|Vd. no tiene acceso al programa Introducción de Solicitudes de Oferta"});
    for (QWidget *w : QApplication::allWidgets()) EXPECT_EQ(qobject_cast<TfOPROSOLI *>(w), nullptr);
}

} // namespace
